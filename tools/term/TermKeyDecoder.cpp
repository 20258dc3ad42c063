// Terminal input decoding: xterm's sequences as terminals send them, mapped to key-script names.
#include "term/TermKeyDecoder.h"

#include <cstdlib>

namespace ZeltoTerm {

namespace {

// xterm modifier parameters are 1 + a bit word.
constexpr int kShift = 1, kAlt = 2, kControl = 4;

// Prefixes are added in one fixed order, S- then C- then A-, so bits 5 (Shift and Control) on
// "Left" give "S-C-Left". Bits outside these three are ignored.
std::string withModifiers(const std::string& key, int modifiers)
{
    std::string prefix;
    if (modifiers & kShift) prefix += "S-";
    if (modifiers & kControl) prefix += "C-";
    if (modifiers & kAlt) prefix += "A-";
    return prefix + key;
}

// The key name of a printable ASCII character, as the key scripts write it.
std::string asciiKey(char c)
{
    if (c == ' ') return "Space";
    // The hyphen is spelled out because it also joins the modifier prefixes to the key.
    if (c == '-') return "minus";
    // Yields a quoted text holding one backslash-escaped quote, since a bare quote would open a
    // text in the script.
    if (c == '"') return "\"\\\"\"";
    return std::string(1, c);
}

// The key of a character's code in CSI u or modifyOtherKeys; empty for none.
std::string codeKey(long code)
{
    switch (code) {
    case 9: return "Tab";
    case 13: return "Return";
    case 27: return "Esc";
    case 127: return "BS";
    default: break;
    }
    // Codes above 127 fall through to the empty name, which addKey drops.
    if (code > 32 && code < 127) return asciiKey(static_cast<char>(code));
    if (code == 32) return "Space";
    return "";
}

// The key of a control character (not ESC).
std::string controlKey(unsigned char c)
{
    switch (c) {
    case 0: return "C-`";
    case 9: return "Tab";
    case 13: return "Return";
    case 0x1C: return "C-\\";
    case 0x1D: return "C-]";
    case 0x1E: return "C-^";
    case 0x1F: return "C-minus";
    case 0x7F: return "BS";
    default: break;
    }
    // Letters by position: 0x11 is 17, giving 'a' + 16 and so "C-q". Bytes 9 and 13 were taken by
    // the switch, so they stay Tab and Return rather than C-i and C-m.
    if (c >= 1 && c <= 26) return std::string("C-") + static_cast<char>('a' + c - 1);
    return "";
}

// Splits on semicolons, with an empty field read as 0: "1;5" gives {1, 5}, "5;" gives {5, 0} and
// an empty text gives {0}. The result therefore has at least one element.
std::vector<long> parameters(const std::string& text)
{
    std::vector<long> out;
    std::size_t i = 0;
    while (i <= text.size()) {
        const std::size_t end = text.find(';', i);
        const std::string part = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
        out.push_back(part.empty() ? 0 : std::strtol(part.c_str(), nullptr, 10));
        if (end == std::string::npos) break;
        i = end + 1;
    }
    return out;
}

// Turns the parameter at the given index back into the bit word: 5 becomes 4, Control. A missing
// parameter, 0 and 1 all mean no modifier.
int modifierBits(const std::vector<long>& p, std::size_t at)
{
    return at < p.size() && p[at] > 1 ? static_cast<int>(p[at] - 1) : 0;
}

// Length of the UTF-8 sequence a lead byte starts; 0 for a byte that cannot lead.
std::size_t utf8Length(unsigned char c)
{
    if (c < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms; leads above 0xF4
    // would pass U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

}  // namespace

// Decodes from the front until the buffer is empty or decodeOne asks for more. What is left is the
// start of an unfinished sequence, and the next call decodes it again from its first byte, so a
// sequence may be split between reads at any point.
void TermKeyDecoder::feed(const std::string& bytes)
{
    m_buffer += bytes;
    while (!m_buffer.empty()) {
        const std::size_t used = decodeOne(false);
        if (used == 0) break;
        m_buffer.erase(0, used);
    }
}

void TermKeyDecoder::flush()
{
    while (!m_buffer.empty()) {
        std::size_t used = decodeOne(true);
        // Guarantees progress, as a zero here would loop forever.
        if (used == 0) used = 1;  // nothing can complete it any more
        m_buffer.erase(0, used);
    }
}

// The swap empties the queue but leaves m_buffer alone, so a half-received sequence survives the
// call.
std::vector<TermInput> TermKeyDecoder::take()
{
    std::vector<TermInput> out;
    out.swap(m_out);
    return out;
}

void TermKeyDecoder::addKey(const std::string& key, int modifiers)
{
    // Unmapped codes arrive here as an empty name; they queue nothing, while the caller still
    // consumes their bytes.
    if (key.empty()) return;
    TermInput input;
    input.key = withModifiers(key, modifiers);
    m_out.push_back(input);
}

// The result counts bytes to erase, whether or not an input was queued; 0 means wait. With final
// set no more bytes are expected, so a cut-off sequence has to be settled now.
std::size_t TermKeyDecoder::decodeOne(bool final)
{
    const unsigned char c = static_cast<unsigned char>(m_buffer[0]);
    if (c == 0x1B) return decodeEscape(final);
    if (c < 0x20 || c == 0x7F) {
        addKey(controlKey(c));
        return 1;
    }
    if (c < 0x80) {
        addKey(asciiKey(static_cast<char>(c)));
        return 1;
    }
    const std::size_t length = utf8Length(c);
    if (length == 0) return 1;  // a stray continuation byte
    if (m_buffer.size() < length) return final ? 1 : 0;
    for (std::size_t i = 1; i < length; ++i) {
        // Drops the lead byte alone, so the byte that broke the sequence is decoded in its own
        // right: 0xC3 followed by 'A' still types A.
        if ((static_cast<unsigned char>(m_buffer[i]) & 0xC0) != 0x80) return 1;
    }
    addKey("\"" + m_buffer.substr(0, length) + "\"");
    return length;
}

// The '[' and 'O' forms must be tried before the Alt prefix, otherwise ESC O P would come out as
// Alt+O and P instead of F1.
std::size_t TermKeyDecoder::decodeEscape(bool final)
{
    if (m_buffer.size() == 1) {
        // A lone ESC may be the Escape key or the start of a sequence; only flush() decides for
        // the key.
        if (!final) return 0;
        addKey("Esc");
        return 1;
    }
    const char next = m_buffer[1];
    if (next == '[') {
        const std::size_t used = decodeCsi();
        if (used > 0 || !final) return used;
        addKey("[", kAlt);  // ESC [ with nothing after it: Alt + [
        return 2;
    }
    if (next == 'O') {
        if (m_buffer.size() < 3) {
            if (!final) return 0;
            addKey("O", kAlt);
            return 2;
        }
        static const struct {
            char final;
            const char* key;
        } kSs3[] = {{'A', "Up"},  {'B', "Down"}, {'C', "Right"}, {'D', "Left"}, {'H', "Home"}, {'F', "End"},
                    {'P', "F1"},  {'Q', "F2"},   {'R', "F3"},    {'S', "F4"},   {'M', "KPEnter"}, {'p', "KP0"},
                    {'q', "KP1"}, {'r', "KP2"},  {'s', "KP3"},   {'t', "KP4"},  {'u', "KP5"},  {'v', "KP6"},
                    {'w', "KP7"}, {'x', "KP8"},  {'y', "KP9"},   {'j', "*"},    {'k', "+"},    {'m', "minus"},
                    {'n', "."},   {'o', "/"},    {'X', "="}};
        for (const auto& k : kSs3) {
            if (k.final == m_buffer[2]) {
                addKey(k.key);
                return 3;
            }
        }
        // An unlisted third byte is consumed with the sequence, so it is not typed as text.
        return 3;
    }
    if (next == 0x1B) {
        // Uses up just the first ESC, leaving the second to start its own sequence: ESC ESC [ A
        // gives Esc, then Up.
        addKey("Esc");
        return 1;
    }
    // Alt as an ESC prefix: the key that follows, with Alt.
    const std::size_t before = m_out.size();
    std::string rest = m_buffer.substr(1);
    // decodeOne reads from the start of m_buffer, so the text after ESC takes its place for the
    // call. The full buffer must be swapped back before returning, because the caller erases from
    // it.
    std::swap(m_buffer, rest);
    std::size_t used = decodeOne(final);
    std::swap(m_buffer, rest);
    if (used == 0) return 0;
    // Renames only what the nested call queued; ESC and byte 0x11 give "A-C-q". The extra 1
    // returned below is the ESC.
    for (std::size_t i = before; i < m_out.size(); ++i) m_out[i].key = "A-" + m_out[i].key;
    return used + 1;
}

std::size_t TermKeyDecoder::decodeCsi()
{
    // ESC [ parameters (0x30–0x3F) intermediates (0x20–0x2F) final (0x40–0x7E)
    std::size_t i = 2;
    while (i < m_buffer.size() && m_buffer[i] >= 0x20 && m_buffer[i] <= 0x3F) ++i;
    if (i >= m_buffer.size()) return 0;
    const char final = m_buffer[i];
    // The offending byte is not counted, so an ESC that interrupts a sequence begins a new one.
    if (final < 0x40 || final > 0x7E) return i;  // broken: drop what was read
    const std::string body = m_buffer.substr(2, i - 2);
    const std::size_t used = i + 1;
    if (!body.empty() && body[0] == '<' && (final == 'M' || final == 'm')) {
        const std::vector<long> p = parameters(body.substr(1));
        if (p.size() < 3) return used;
        TermInput input;
        input.kind = TermInput::Kind::Mouse;
        // Clears the Shift, Alt and Control bits (4, 8, 16) and the motion bit (32). A left drag
        // sends 32, giving button 0 with motion set; a wheel value of 65 stays 65.
        input.button = static_cast<int>(p[0] & ~(4 | 8 | 16 | 32));
        input.motion = (p[0] & 32) != 0;
        // Movements end in 'M' too, so the final byte alone does not make a press.
        input.press = final == 'M' && !input.motion;
        input.column = static_cast<int>(p[1]);
        input.row = static_cast<int>(p[2]);
        m_out.push_back(input);
        return used;
    }
    if (!body.empty() && (body[0] < '0' || body[0] > ';')) return used;  // private forms we do not use
    const std::vector<long> p = parameters(body);
    switch (final) {
    // Modifiers come second: ESC [ 1;5 A gives "C-Up". A plain ESC [ A has no second parameter and
    // gives "Up".
    case 'A': addKey("Up", modifierBits(p, 1)); return used;
    case 'B': addKey("Down", modifierBits(p, 1)); return used;
    case 'C': addKey("Right", modifierBits(p, 1)); return used;
    case 'D': addKey("Left", modifierBits(p, 1)); return used;
    case 'H': addKey("Home", modifierBits(p, 1)); return used;
    case 'F': addKey("End", modifierBits(p, 1)); return used;
    case 'P': addKey("F1", modifierBits(p, 1)); return used;
    case 'Q': addKey("F2", modifierBits(p, 1)); return used;
    case 'R': addKey("F3", modifierBits(p, 1)); return used;
    case 'S': addKey("F4", modifierBits(p, 1)); return used;
    // Back-tab: the final byte itself implies Shift, so the parameters are not read.
    case 'Z': addKey("Tab", kShift); return used;
    case 'u':
        addKey(codeKey(p.empty() ? 0 : p[0]), modifierBits(p, 1));
        return used;
    case '~': break;
    default: return used;
    }
    const long n = p.empty() ? 0 : p[0];
    if (n == 27 && p.size() >= 3) {  // modifyOtherKeys: 27 ; modifiers ; code ~
        // Here the code is third: 27;5;13~ gives "C-Return".
        addKey(codeKey(p[2]), modifierBits(p, 1));
        return used;
    }
    static const struct {
        long number;
        const char* key;
    } kTilde[] = {{1, "Home"}, {7, "Home"}, {4, "End"},  {8, "End"},  {3, "Del"},  {5, "PgUp"},
                  {6, "PgDn"}, {11, "F1"},  {12, "F2"},  {13, "F3"},  {14, "F4"},  {15, "F5"},
                  {17, "F6"},  {18, "F7"},  {19, "F8"},  {20, "F9"},  {21, "F10"}, {23, "F11"}, {24, "F12"}};
    // Numbers missing from the table queue nothing; 3;5~ gives "C-Del".
    for (const auto& k : kTilde) {
        if (k.number == n) {
            addKey(k.key, modifierBits(p, 1));
            break;
        }
    }
    return used;
}

}  // namespace ZeltoTerm
