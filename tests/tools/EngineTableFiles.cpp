// Readers of "p2b.tab" and "zelto.tab" straight from their bytes.
#include "EngineTableFiles.h"

#include "phonetic/PhoneticCode.h"
#include "util/AVUtf8.h"

#include <algorithm>

namespace ToolsTest {

// Decodes the two engine tables from raw bytes and checks their structure on the way.
// readSamePhonetic has to succeed first, because readDictionary turns the numbers in its records
// into syllables and characters through the codes, positions and characters it collected. Both
// stop at the first broken rule, put the reason in why and return false, leaving in the output
// what was read up to then.
std::uint16_t le16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
std::uint32_t le32(const std::string& b, std::size_t at) { return le16(b, at) | static_cast<std::uint32_t>(le16(b, at + 2)) << 16; }

int SamePhoneticFile::find(std::uint16_t code) const {
    auto it = std::find(codes.begin(), codes.end(), code);
    return it == codes.end() ? -1 : static_cast<int>(it - codes.begin());
}

bool readSamePhonetic(const std::string& bytes, SamePhoneticFile& f, std::string& why) {
    f = SamePhoneticFile();
    if (bytes.size() < 8) return why = "shorter than its header", false;
    f.stamp = le32(bytes, 0);
    const std::size_t body = le16(bytes, 4);
    // Read as signed, so a stored value of 0x8000 or more turns negative and fails the range
    // check.
    const int count = static_cast<std::int16_t>(le16(bytes, 6));
    if (count < 1 || count > 1501) return why = "entry count " + std::to_string(count), false;
    if (bytes.size() != 8 + body) return why = "body size does not match the file", false;
    // The body is count + 1 pairs of code and start, 4 bytes each, then 2 bytes per character: 2
    // entries and 5 characters take 12 + 10 = 22 bytes.
    if (body < 4u * (count + 1) || (body - 4u * (count + 1)) % 2) return why = "body does not fit the entries", false;
    for (int i = 0; i <= count; ++i) {
        f.codes.push_back(le16(bytes, 8 + 4 * i));
        f.start.push_back(le16(bytes, 10 + 4 * i));
    }
    if (f.codes.back() != 0) return why = "no sentinel", false;
    // Only codes loses the sentinel; start keeps its extra element, which size() reads as the end
    // of the last entry.
    f.codes.pop_back();
    const std::size_t chars = (body - 4u * (count + 1)) / 2;
    if (f.start.back() != chars) return why = "the sentinel does not count every character", false;
    for (std::size_t i = 1; i < f.start.size(); ++i)
        if (f.start[i] < f.start[i - 1]) return why = "positions fall", false;
    for (std::size_t k = 0; k < chars; ++k) f.chars.push_back(le16(bytes, 8 + 4 * (count + 1) + 2 * k));
    return true;
}

std::string zhuyinOf(std::uint16_t code) {
    char text[kPcodeStrSize];
    return B5ToU8(pcode2str14(code, text));
}

std::string characterOf(std::uint16_t value) {
    // The mask drops the two top bits, among them the principal mark in bit 15, leaving the index
    // to look up.
    const std::uint16_t big5 = DLL_b5Seek(value & 0x3FFF);
    return B5ToU8(std::string{static_cast<char>(big5 & 0xFF), static_cast<char>(big5 >> 8)});
}

std::string readingOf(const DictionaryWord& w) {
    std::string out;
    for (std::uint16_t c : w.codes) out += (out.empty() ? "" : " ") + zhuyinOf(c);
    return out;
}

bool readDictionary(const std::string& bytes, const SamePhoneticFile& p2b, std::vector<DictionaryWord>& words,
                    std::uint32_t& samePhoneticStamp, std::uint32_t& rulesStamp, std::string& why) {
    words.clear();
    if (bytes.size() < 20) return why = "shorter than its header", false;
    samePhoneticStamp = le32(bytes, 0);
    rulesStamp = le32(bytes, 4);
    const std::size_t count = p2b.codes.size();
    // A later character is stored as syllable * divisor + position in 16 bits, so the divisor
    // shrinks as entries grow: 1501 entries give 43, while 100 would give 655 and are capped at
    // 512. The table must have at least one entry, since its count divides here.
    const std::size_t divisor = std::min<std::size_t>(65536 / count, 512);
    std::size_t counts[4], size = 0;
    for (int L = 0; L < 4; ++L) {
        counts[L] = le16(bytes, 8 + 2 * L);
        // A record of L + 1 syllables takes 6 + 2 * L bytes: 6, 8, 10 or 12.
        size += counts[L] * (6 + 2 * L);
    }
    // The value at 16 is the length of a block lying between the records and the offset arrays.
    const std::size_t arrays = 20 + size + le32(bytes, 16);
    if (bytes.size() != arrays + 4 * 2 * (count + 1)) return why = "file size does not match its counts", false;
    std::size_t section = 20;
    for (int L = 0; L < 4; ++L) {
        const std::size_t array = arrays + static_cast<std::size_t>(L) * 2 * (count + 1);
        if (le16(bytes, array) != 0 || le16(bytes, array + 2 * count) != counts[L])
            return why = "an offset array does not span its records", false;
        for (std::size_t s = 0; s < count; ++s) {
            const std::size_t from = le16(bytes, array + 2 * s), to = le16(bytes, array + 2 * s + 2);
            if (from > to) return why = "an offset array falls", false;
            for (std::size_t r = from; r < to; ++r) {
                const std::size_t at = section + r * (6 + 2 * L);
                const std::uint32_t head = le32(bytes, at);
                DictionaryWord w;
                // The head packs 9 bits of position, 3 bits of tag count and 20 bits of source,
                // from the top down.
                const std::size_t first = head >> 23;
                if (first >= p2b.size(s)) return why = "a first character past its syllable", false;
                w.tags = (head >> 20) & 7;
                w.tagSource = static_cast<std::int32_t>(head & 0xFFFFF);
                // Bit 19 is the sign: 0xFFFFF becomes 1048575 - 1048576 = -1.
                if (w.tagSource & 0x80000) w.tagSource -= 0x100000;
                w.codes.push_back(p2b.codes[s]);
                w.text = characterOf(p2b.chars[p2b.start[s] + first]);
                w.scoreA = static_cast<unsigned char>(bytes[at + 4]);
                w.scoreB = static_cast<unsigned char>(bytes[at + 5]);
                for (int k = 1; k <= L; ++k) {
                    const std::size_t v = le16(bytes, at + 6 + 2 * (k - 1));
                    // With a divisor of 43, v = 100 is position 14 of syllable 2.
                    const std::size_t syllable = v / divisor, pos = v % divisor;
                    if (syllable >= count || pos >= p2b.size(syllable)) return why = "a character past its syllable", false;
                    w.codes.push_back(p2b.codes[syllable]);
                    w.text += characterOf(p2b.chars[p2b.start[syllable] + pos]);
                }
                words.push_back(w);
            }
        }
        section += counts[L] * (6 + 2 * L);
    }
    return true;
}

}  // namespace ToolsTest
