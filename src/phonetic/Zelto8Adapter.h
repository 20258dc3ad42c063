// Zelto8Adapter: runs the conversion engine over a token vector and collects the engine's words for a token.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Candidate.h"
#include "model/TokenVector.h"
#include "phonetic/IZtph32Bridge.h"

/// Candidate words the engine offers at one cursor position at most.
constexpr int MAX_ZELTO8_CANDIDATE_COUNT = 100;

// Tokens carry UTF-8, the engine Big5: the adapter converts at this edge. What the engine learned of
// a token's word break is kept in the token. Every prediction gives what rebuilding the whole line
// gives; when the last prediction's tokens lead the vector unchanged, the line is not rebuilt but put
// back as the bridge kept it before converting (keepZeltoLine), and only the tokens after them are
// written.
class Zelto8Adapter {
public:
    /// Bytes of the word buffer and of the kind buffer handed to the bridge for one cursor position.
    static constexpr int kWordBufferSize = 900;
    static constexpr int kKindBufferSize = 101;

    /// The bridge is not owned.
    explicit Zelto8Adapter(IZtph32Bridge* bridge);
    ~Zelto8Adapter() = default;

    /// Empties the engine's line (or puts back the kept line of the last prediction's leading tokens),
    /// writes every token (after those) into it, converts, and writes each token's character and
    /// engine join back. When the line's characters do not match the tokens in
    /// number, the mismatch is logged and the tokens keep their words.
    void predictAndUpdateTokenVector(ZELTO::TokenVector& tokens);
    /// Writes every token into the engine's line, in order, each after its word break;
    /// the tokens of the last prediction that lead the vector are settled (bridge settleZeltoLine).
    void prepareBuffer(IZtph32Bridge* bridge, ZELTO::TokenVector& tokens);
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
    /// What writing one token into the line does: the ops on its word break, then its insertion.
    struct LineStep {
        enum class Break : std::uint8_t { None, Restore, Toggle, RestoreThenToggle };
        enum class Kind : std::uint8_t { Syllable, Fixed, Symbol, Ascii, Space };
        Break wordBreak = Break::None;
        Kind kind = Kind::Syllable;
        short code = 0;           ///< syllable or symbol index, or the typed byte
        std::uint16_t big5 = 0;   ///< the fixed character
        bool operator==(const LineStep& o) const {
            return wordBreak == o.wordBreak && kind == o.kind && code == o.code && big5 == o.big5;
        }
        /// Toggles teach the engine: writing the step again would teach again.
        bool teaches() const { return wordBreak == Break::Toggle || wordBreak == Break::RestoreThenToggle; }
    };
    using LineSteps = std::vector<LineStep>;

    /// Decides the token's step and makes the token's own changes that writing it makes.
    LineStep planStep(IZtph32Bridge* bridge, ZELTO::Token& token);
    /// The token's word break before it: a break the engine learned is set again without a lesson
    /// (bridge restoreZeltoDisconnect); a break set since, or one taken away since the engine learned
    /// it, is toggled so that the engine learns it once.
    static LineStep::Break planWordBreak(ZELTO::Token& token);
    LineStep planAlphaNumSymbol(IZtph32Bridge* bridge, ZELTO::Token& token);
    static void writeWordBreak(IZtph32Bridge* bridge, LineStep::Break wordBreak);
    static void writeStep(IZtph32Bridge* bridge, const LineStep& step);
    /// Writes the steps from index from on; the line is settled before the first token of this
    /// prediction (firstNew), or at the end when there is none.
    static void writeSteps(IZtph32Bridge* bridge, const LineSteps& steps, std::size_t from, std::size_t firstNew);
    /// Plans every token; firstNew receives the index of the first that the last prediction did not hold.
    LineSteps planLine(IZtph32Bridge* bridge, ZELTO::TokenVector& tokens, std::size_t& firstNew);

    /// The diagnostic logged when the line's characters do not match the tokens.
    static std::string mismatchReport(const ZELTO::TokenVector& tokens, const std::string& b5Buffer);

    IZtph32Bridge* m_ztph32Bridge;
    /// The steps of the line the bridge kept at the last prediction, and that line's number; empty
    /// and 0 when it kept none.
    LineSteps m_keptSteps;
    std::uint64_t m_keptNumber = 0;
};
