// Bytes from a terminal in raw mode turned into key names of the platform's key scripts and mouse reports.
#pragma once

#include <string>
#include <vector>

namespace ZeltoTerm {

/// One thing the terminal reported.
struct TermInput {
    enum class Kind { Key, Mouse };
    Kind kind = Kind::Key;
    std::string key;       ///< a KeyScript script of one key ("a", "C-q", "S-Left", "A-x", "KP5", "\"é\"")
    int button = 0;        ///< mouse: 0 left, 1 middle, 2 right, 64 and up the wheel
    bool press = false;    ///< mouse: a press (false: a release or a movement)
    bool motion = false;   ///< mouse: a movement
    int column = 0, row = 0;  ///< mouse: the cell, from 1
};

/// Decodes UTF-8 text, control characters, escape sequences (CSI and SS3 forms of the arrows, Home,
/// End, Page Up/Down, Delete, F1–F12 with their modifiers, the keypad in application mode, CSI u and
/// modifyOtherKeys), Alt as an ESC prefix and SGR mouse reports. A sequence cut short waits for
/// more bytes; flush() ends it (a lone ESC is Escape). Bytes that form nothing are dropped.
class TermKeyDecoder {
public:
    void feed(const std::string& bytes);
    /// What was decoded so far, in order; forgets it.
    std::vector<TermInput> take();
    /// Whether bytes wait for the rest of a sequence (the caller waits a little, then flushes).
    bool pending() const { return !m_buffer.empty(); }
    /// Ends a sequence cut short: a lone ESC becomes Escape, ESC and a byte Alt and the key.
    void flush();

private:
    // Decodes one input at the front of the buffer; the bytes used, 0 when more are needed.
    std::size_t decodeOne(bool final);
    std::size_t decodeEscape(bool final);
    std::size_t decodeCsi();
    void addKey(const std::string& key, int modifiers = 0);

    std::string m_buffer;
    std::vector<TermInput> m_out;
};

}  // namespace ZeltoTerm
