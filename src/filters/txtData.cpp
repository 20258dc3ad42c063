// Texts spoken into wave files, and the speech parameters a marked text carries.
#include "filters/txtData.h"

#include "filters/ConversionPipeline.h"
#include "filters/WaveOutput.h"
#include "filters/ZTVOCSpeech.h"
#include "util/AVUtf8.h"
#include "util/Z8Utility.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace S2P {

namespace {

// Turns Big5 text into one wave file by way of numbered part files. parsing() first tries
// decode(): a marked text only sets speech parameters, while other text goes through preProcess()
// and scanSentence(), and toWav() speaks each sentence into the next numbered file. m_count ties
// the steps together: it names the next file, tells finish() how many to join and tells the
// destructor how many to delete. finish() therefore comes after the last parsing().
constexpr std::size_t kSpeechSentenceCut = 128;
constexpr std::size_t kFileLine = 250;
constexpr std::size_t kSentenceBuffer = 4096;
constexpr short kMaxUnits = 256;

// Converted once and kept for the process, because parsing() hands the scanner a bare pointer into
// this string.
const std::string& speechEnds() {
    static const std::string ends = U8ToB5("，、。；");
    return ends;
}

// Big5 trail bytes can fall in the ASCII range or look like leads, so the loops that cut or trim
// step over whole characters with this test.
bool isLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Big5 punctuation and symbols of the first rows (A140..A3BF), the full-width blank among them.
bool isBig5Punctuation(const std::string& t, std::size_t i) {
    if (i + 1 >= t.size()) return false;
    const unsigned lead = static_cast<unsigned char>(t[i]), trail = static_cast<unsigned char>(t[i + 1]);
    const unsigned w = lead << 8 | trail;
    return w >= 0xA140 && w <= 0xA3BF;
}

bool isFullWidthBlank(const std::string& t, std::size_t i) {
    return i + 1 < t.size() && static_cast<unsigned char>(t[i]) == 0xA1 && static_cast<unsigned char>(t[i + 1]) == 0x40;
}

}  // namespace

txtData::txtData(std::string wavName) : m_wavName(std::move(wavName)) {}

txtData::~txtData() {
    for (int i = 0; i < m_count; ++i) std::remove(numberedWavName(m_wavName, i).c_str());
}

bool txtData::decode(std::string& text) {
    const std::size_t n = text.size();
    if (n < 2 || static_cast<unsigned char>(text[n - 1]) != 0xFE || static_cast<unsigned char>(text[n - 2]) != 0xFE)
        return false;
    std::string plain;
    // The two marker bytes stay out of the walk. A stored 0x6C gives 0x6C - 0x2B = 0x41, the
    // letter A.
    for (std::size_t i = 0; i + 2 < n; ++i) {
        unsigned char s = static_cast<unsigned char>(text[i]);
        if (s == 0xFE) return false;  // only the marker holds it unescaped
        if (s == 0xFD) {
            if (i + 3 >= n) return false;
            const char e = text[++i];
            if (e == '1') s = 0xFE;
            else if (e == '2') s = 0xFD;
            else if (e == '3') s = 0x00;
            else return false;
        }
        // Escapes are resolved before the shift is undone: 0xFD '1' stands for 0xFE, which becomes
        // 0xD3.
        plain.push_back(static_cast<char>(static_cast<unsigned char>(s - kMarkShift)));
    }
    // The text is replaced only here, so a false return above leaves it as it was, and parsing()
    // can go on to speak it.
    text = std::move(plain);
    return true;
}

std::string txtData::preProcess(const std::string& t) {
    std::size_t i = 0;
    while (i < t.size()) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c < 0x80 && (std::isspace(c) || std::ispunct(c) || c < 0x20)) ++i;
        else if (isBig5Punctuation(t, i)) i += 2;
        else break;
    }
    std::string out;
    while (i < t.size()) {
        const char c = t[i];
        // Pairs are copied whole, so their second byte is never tested as a blank or line break.
        if (isLead(static_cast<unsigned char>(c)) && i + 1 < t.size()) {
            out.append(t, i, 2);
            i += 2;
        } else if (c == '\r' || c == '\n') {
            const char other = c == '\r' ? '\n' : '\r';
            // CR LF and LF CR both count as one break, while two LFs give two stops.
            i += i + 1 < t.size() && t[i + 1] == other ? 2 : 1;
            out.push_back('.');
        } else {
            out.push_back(c == ' ' || c == '\t' ? ',' : c);
            ++i;
        }
    }
    // Trailing full-width blanks: walk the characters so a trail byte is never taken for a lead.
    std::size_t end = 0, keep = 0;
    // keep ends just past the last character that is not a full-width blank, so blanks inside the
    // text stay. In A4 A1 40 the bytes A1 40 are a trail byte and an at sign, not a blank.
    while (end < out.size()) {
        const bool blank = isFullWidthBlank(out, end);
        const std::size_t step = isLead(static_cast<unsigned char>(out[end])) && end + 1 < out.size() ? 2 : 1;
        end += step;
        if (!blank) keep = end;
    }
    out.resize(keep);
    return out;
}

std::vector<std::string> txtData::fileLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        while (line.size() > kFileLine) {
            std::size_t cut = 0;
            while (cut < kFileLine) cut += isLead(static_cast<unsigned char>(line[cut])) ? 2 : 1;
            // A pair starting at byte 249 brings cut to 251, so it steps back to 249. The cut is
            // never below 249, so each round shortens the line.
            if (cut > kFileLine) cut -= 2;  // the character across the end goes on
            lines.push_back(line.substr(0, cut));
            line.erase(0, cut);
        }
        lines.push_back(line);
    }
    return lines;
}

bool txtData::parsing(const std::string& big5) {
    std::string text = big5;
    if (decode(text)) {
        setSpParam(text.c_str());
        return true;
    }
    const std::string prepared = preProcess(text);
    SentenceRules rules;
    rules.cut = kSpeechSentenceCut;
    rules.extraEnds = speechEnds().c_str();
    std::size_t t = 0;
    // Only scanSentence() moves t. A scan that yields no bytes is skipped without using up a file
    // number.
    while (t < prepared.size()) {
        char sentence[kSentenceBuffer] = {};
        const std::size_t n = scanSentence(prepared.c_str(), prepared.size(), t, sentence, rules);
        if (n > 0 && !toWav(sentence, n)) return false;
    }
    return true;
}

bool txtData::toWav(const char* sentence, std::size_t n) {
    wavData2File out;
    if (!out.create(numberedWavName(m_wavName, m_count))) return false;
    // Counted as soon as the file exists, so the destructor removes it even if speaking fails
    // further on.
    ++m_count;
    const WaveSink sink = [&out](const std::uint8_t* samples, std::size_t size) { return out.output(samples, size); };
    // Pieces at line breaks, each analysed and played on its own.
    std::size_t start = 0;
    while (start < n) {
        std::size_t end = start;
        while (end < n && sentence[end] != '\n' && sentence[end] != '\r') end += isLead(static_cast<unsigned char>(sentence[end])) ? 2 : 1;
        // A lead in the last byte steps one past the end.
        if (end > n) end = n;
        if (end > start) {
            // Zero-filled so that the copied piece ends in a null byte, which needs n below
            // kSentenceBuffer.
            char work[kSentenceBuffer] = {};
            std::memcpy(work, sentence + start, end - start);
            voiceUnit units[kMaxUnits];
            const short got = zeltoParsing(work, units, kMaxUnits);
            // A piece that gives no units is skipped and is not a failure.
            if (got > 0 && !zeltoPlay(units, got, sink)) return false;
        }
        start = end + 1;
    }
    return out.close();
}

bool txtData::finish() {
    // With nothing spoken, one empty part is made so that MergeWav() still has a file to join.
    if (m_count == 0) {
        wavData2File out;
        if (!out.create(numberedWavName(m_wavName, 0)) || !out.close()) return false;
        m_count = 1;
    }
    const bool ok = MergeWav(m_count, m_wavName);
    // On failure the count stays, so the destructor still knows which files to remove.
    if (ok) m_count = 0;  // joined and gone
    return ok;
}

void setFreqRestEcho(const char* text) {
    if (!text || !*text) return;
    std::string upper = text;
    // The check above guarantees one character, so index 1 is at worst the terminator.
    Z8Utility::converToUpper(&upper[1]);
    const SpeechParameters& now = ZTVOC_speechParameters();
    // Starting from the current values leaves a key that is not found unchanged. The order matches
    // keys and the ZTVOC_setParam() arguments.
    int values[3] = {now.rest, now.frequency, now.echo};
    const char* const keys[3] = {"NREST", "NFREQ", "NECHO"};
    for (int k = 0; k < 3; ++k) {
        const std::size_t at = upper.find(keys[k]);
        if (at == std::string::npos) continue;
        const std::size_t sep = at + 5;
        // Exactly one separator is skipped, so "NREST = 5" is ignored: the number would have to
        // start at the equals sign.
        if (sep >= upper.size() || (upper[sep] != ' ' && upper[sep] != '=')) continue;
        const char* number = upper.c_str() + sep + 1;
        char* end = nullptr;
        const long v = std::strtol(number, &end, 10);
        if (end == number) continue;
        // strtol saturates on overflow, so huge numbers are clamped too: 150 becomes 100 and -3
        // becomes 0.
        values[k] = v < 0 ? 0 : v > 100 ? 100 : static_cast<int>(v);
    }
    ZTVOC_setParam(values[0], values[1], values[2]);
}

bool setSpParam(const char* text) {
    static bool applied = false;
    if (applied) return false;
    applied = true;
    setFreqRestEcho(text);
    return true;
}

}  // namespace S2P
