// IZtph32Bridge: the one door to the phonetic conversion engine, with the status codes its operations answer.
#pragma once

#include <cstdint>
#include <string>

/// Results the bridge's operations share.
enum : short {
    kZtphOk = 0,
    /// The engine has no tables loaded, or the input line is absent (0xF000 as 16 bits).
    kZtphNoKernel = -4096,
    /// A negative position.
    kZtphNegativePosition = -4097,
    /// The input line refused the operation or could not be opened.
    kZtphLineRefused = -4099,
};
/// Syllable index answered for text that is no syllable of the table (0xFFFF as 16 bits).
constexpr short kZtphInvalidSyllable = -1;
/// Focus index answered when the input line is absent (0xF000 as 16 bits).
constexpr short kZtphNoFocus = -4096;
/// Bytes of each of the two read-back buffers of getZeltoBufWhole.
constexpr int kZtphBufferSize = 1024;

/// The converted line as the engine shows it: Big5 text and one boundary mark per text byte.
struct ZeltoBufferInfo {
    std::string b5Buffer;  ///< Big5 text of the line, from its head to its end
    std::string boundary;  ///< one mark byte per byte of b5Buffer
};

/// Every text that crosses this interface is Big5; indices are syllable indices of "p2b.tab" and
/// codes 14-bit phonetic codes. Failures are the negative codes above; nothing throws.
class IZtph32Bridge {
public:
    /// Code of the syllable at the start of the Big5 Zhuyin text (0 when it holds none); rest, when
    /// given, receives where reading stopped.
    virtual std::uint16_t str2pcode14(const char* big5, const char** rest) = 0;
    /// Syllable index of a phonetic code; 2047 when the table lacks it.
    virtual short icode14to11(std::uint16_t code) = 0;
    /// Big5 Zhuyin text of a syllable index; empty for an invalid index.
    virtual std::string icode2strz11(short index) = 0;
    /// Whether 0 <= index < number of syllable entries.
    virtual bool isIcode11(short index) = 0;
    /// Whether the entry at index is a symbol entry (false for an invalid index).
    virtual bool isSymbolIcode11(short index) = 0;
    /// Index of the symbol entry of a key character; -1 for an upper-case letter, 2047 when absent.
    virtual short symbolToIcode11(short key) = 0;
    /// Fills the kernel configuration; 0, or -1 when its version is below 788.
    virtual short getDefaultKernelConfig() = 0;
    /// Opens the tables when needed and loads the user base; its load flags, or the load error.
    virtual short customizeZeltoBase() = 0;
    /// Opens the tables when needed and installs the input line; 0, -4099, or the load error.
    virtual short openZeltoInputLine() = 0;
    /// Inserts one syllable at the cursor; its provisional Big5 character, 0 for an invalid index,
    /// missing tables or a full line.
    virtual short insertIcode11(short index) = 0;
    /// Inserts the ideographic space as a character of a Big5 run at the cursor; 0, -4096, -4099.
    virtual short insertWhiteBig5Code() = 0;
    /// Types a key (its low byte is the character) at the cursor; 0, -4096, -4099.
    virtual short insertAscii(std::int32_t key) = 0;
    /// Inserts the syllable with the Big5 character fixed as the user's choice; 0, -4096, -4099
    /// (-4099 also for an invalid index, which callers never pass).
    virtual short stableInsertFocus(short index, std::uint16_t big5) = 0;
    /// Toggles the forced word break at the cursor; 0, -4096.
    virtual short toggleZeltoDisconnect() = 0;
    /// Sets the forced word break at the cursor again while the line is rebuilt, teaching nothing;
    /// nothing when one stands there. 0, -4096. A bridge whose line does not learn may keep this
    /// default, the plain toggle.
    virtual short restoreZeltoDisconnect() { return toggleZeltoDisconnect(); }
    /// Tells the line that what stands before the cursor was converted at an earlier prediction
    /// (the line is being rebuilt): conversions teach nothing again about the words lying wholly in
    /// it. 0, -4096. A bridge whose line does not learn may keep this default, which does nothing.
    virtual short settleZeltoLine() { return 0; }
    /// Keeps a copy of the line as it stands, for restoreZeltoLine: the copy's number (never 0), or 0
    /// when none could be kept. A bridge that keeps none may keep this default: its callers then
    /// rebuild the line every time.
    virtual std::uint64_t keepZeltoLine() { return 0; }
    /// Puts back the line kept as number kept, as a line rebuilt up to there would stand (nothing
    /// settled), when it is the last line kept, nothing its look-ups read has changed since (the
    /// user's words, the line's settings) and no head word was committed while it was built: true,
    /// and the kept line is used up. False, the line untouched, otherwise.
    virtual bool restoreZeltoLine(std::uint64_t /*kept*/) { return false; }
    /// Converts the whole line; the translator's result, 0 when the tables are not loaded.
    virtual short updateZeltoBuffer() = 0;
    /// The converted line and its marks (each at most 1,023 bytes); two empty strings without a line.
    virtual ZeltoBufferInfo getZeltoBufWhole() = 0;
    /// Empties the line; 0, -4096 without a line.
    virtual short clearBuffer() = 0;
    /// Sets the line's limit to size bytes of text; true when the line accepted it.
    virtual bool adjustZeltoBufSize(short size) = 0;
    /// Bytes of the line's text from its head to its end; 0 without a line.
    virtual short byteLengthOfWholeBuffer() = 0;
    /// Candidate words starting at the focus: NUL-separated Big5 words into words (wordsCapacity
    /// bytes), one source byte each into kinds (at most kindsCapacity words); index receives the
    /// focused syllable. The number of words, -1 without a line or without a syllable at the focus.
    virtual short getFocusVocs(short& index, char* words, int wordsCapacity, char* kinds, int kindsCapacity) = 0;
    /// Syllable index at the focus; 0xF000 without a line.
    virtual short getFocusIcode11() = 0;
    /// Moves the cursor left from the end until it is at most n bytes from the head; 0, -4097, -4096.
    virtual short locateZeltoCursor(short n) = 0;
    /// Moves the cursor |n| units, right for positive n; 0, -4096.
    virtual short moveZeltoCursor(short n) = 0;
    /// Cursor to the end of the line; the byte length of the line's text, -1 without tables.
    virtual short moveZeltoCursorEnd() = 0;
    /// Cursor to the head of the line; 0, -4096.
    virtual short moveZeltoCursorHome() = 0;
    /// Syllable index of Big5 Zhuyin text, or kZtphInvalidSyllable when the table lacks it.
    virtual short convertBig5SyllableToIcode11(const std::string& big5) = 0;
    virtual ~IZtph32Bridge() = default;
    /// Learning: negative toggles, 0 switches off, positive switches on.
    virtual void setLearning(short onOff) = 0;
};
