// Zelto8Adapter: runs the conversion engine over a token vector and collects the engine's words for a token.
#pragma once

#include <string>
#include <vector>

#include "model/Candidate.h"
#include "model/TokenVector.h"
#include "phonetic/IZtph32Bridge.h"

/// Candidate words the engine offers at one cursor position at most.
constexpr int MAX_ZELTO8_CANDIDATE_COUNT = 100;

// Tokens carry UTF-8, the engine Big5: the adapter converts at this edge. It keeps no state of its
// own (what the engine learned of a token's word break is kept in the token); the engine's line
// holds the tokens of the last prediction until the next one empties it.
class Zelto8Adapter {
public:
    /// Bytes of the word buffer and of the kind buffer handed to the bridge for one cursor position.
    static constexpr int kWordBufferSize = 900;
    static constexpr int kKindBufferSize = 101;

    /// The bridge is not owned.
    explicit Zelto8Adapter(IZtph32Bridge* bridge);
    ~Zelto8Adapter() = default;

    /// Empties the engine's line, writes every token into it, converts, and writes each token's
    /// character and engine join back. When the line's characters do not match the tokens in
    /// number, the mismatch is logged and the tokens keep their words.
    void predictAndUpdateTokenVector(ZELTO::TokenVector& tokens);
    /// Writes every token into the engine's line, in order, each after its word break (restoreWordBreak);
    /// the tokens of the last prediction that lead the vector are settled (bridge settleZeltoLine).
    void prepareBuffer(IZtph32Bridge* bridge, ZELTO::TokenVector& tokens);
    /// Puts the token's word break into the line before the token: a break the engine learned is set
    /// again without a lesson (bridge restoreZeltoDisconnect); a break set since, or one taken away
    /// since the engine learned it, is toggled so that the engine learns it once.
    void restoreWordBreak(IZtph32Bridge* bridge, ZELTO::Token& token);
    /// Writes one token that is no syllable: a symbol entry, a typed byte, or the ideographic space.
    void insertAlphaNumSymbolToZelto8(IZtph32Bridge* bridge, ZELTO::Token& token);
    /// Writes the converted characters (Big5 text, one mark per byte) into the last tokens.
    void updateTokenVector(const std::string& b5Buffer, const std::string& boundary, ZELTO::TokenVector& tokens);
    /// One mark per character of the Big5 text; one blank per character when the lengths differ.
    std::string convertB5BoundaryToU16Boundary(const std::string& boundary, const std::string& b5Buffer) const;
    /// The engine's words that cover token index: from the positions index - 3 .. index, farthest first,
    /// each with its start as head position.
    std::vector<Candidate> GetMultiSyllabicHomophonesAcrossCursor(IZtph32Bridge* bridge, int index);
    /// The engine's words at the cursor (standing at position) that reach token index, at that position.
    std::vector<Candidate> GetMultiSyllabicHomophonesFromCursor(IZtph32Bridge* bridge, int position, int index);

    IZtph32Bridge* bridge() const { return m_ztph32Bridge; }

private:
    /// The diagnostic logged when the line's characters do not match the tokens.
    static std::string mismatchReport(const ZELTO::TokenVector& tokens, const std::string& b5Buffer);

    IZtph32Bridge* m_ztph32Bridge;
};
