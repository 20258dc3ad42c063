// The Cangjie shape table "cj", with its typo tolerance and similar-shape candidates.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tables/IMTableWithDefaultDbs.h"

/// Cangjie: up to five keys, each a radical symbol. A wrong second-to-last key or swapped keys
/// are corrected to the start of a real code; "*" and "?" are wildcards; digits type numbers.
class CJTable : public IMTableWithDefaultDbs {
public:
    /// Over the code table "cj" of the factory (null: the process-wide one); throws as IMTable does.
    explicit CJTable(DAOFactory* factory = nullptr);
    ~CJTable() override = default;

    /// True when Shift is held or the key is a digit.
    bool isAlphaNum(const OVInputCommand& key) override;
    /// True: plain digits are typed as numbers.
    bool allowTypingNumbers() override;
    /// One package: keys, their code twice, the corrected keys, their code twice.
    std::vector<SequencePackage> getSequencePackages(const std::string& keys) override;
    /// The key's symbol when the keys so far plus the key begin a code, or do after the
    /// corrections; empty (invalid) otherwise. Wildcard keys are always accepted.
    std::string isKeyValid(const std::string& typedSoFar, char key) override;
    /// One row of the characters whose code shares the first code's first and last radicals;
    /// empty for a code of fewer than two symbols. The index is not used.
    AVTwoDCandidateData getSimilarCandidates(const std::vector<std::string>& codes, std::size_t index) override;

    /// The keys when they begin a code (or hold a wildcard); else the code found with the
    /// second-to-last key as any key, or with swapped keys; else the keys without the last one.
    std::string convert2LegalKeystroke(const std::string& keys);
    /// The code spelled by the keys with the last two swapped, or for five keys with the third
    /// and fourth swapped; empty when neither is a code.
    std::string permutationForLegalKeystroke(const std::string& keys);

private:
    std::string findCode(const std::string& keys);
    bool beginsSomeCode(const std::string& keys);
    std::string findWithAnySecondToLast(const std::string& keys);
};
