// One syllable or code of the key sequence as the table splits it.
#pragma once

#include <string>

/// One syllable or shape code as six texts; the table fills all six (UTF-8 or ASCII keys).
struct SequencePackage {
    std::string keystrokes;           ///< The keys passed to the table's splitter.
    std::string typedCode;            ///< The code of the keys as typed.
    std::string typedRepresentation;  ///< A display form of the keys as typed.
    std::string legalKeystrokes;      ///< The keys in the table's legal form.
    std::string code;                 ///< The code a token of the sentence receives.
    std::string representation;       ///< What the composing buffer shows for the syllable.

    bool operator==(const SequencePackage& o) const
    {
        return keystrokes == o.keystrokes && typedCode == o.typedCode &&
               typedRepresentation == o.typedRepresentation && legalKeystrokes == o.legalKeystrokes &&
               code == o.code && representation == o.representation;
    }
    bool operator!=(const SequencePackage& o) const { return !(*this == o); }
};
