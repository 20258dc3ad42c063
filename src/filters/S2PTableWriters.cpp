// Writers of the text-to-phonetic engine's tables, checked against the limits their loaders rely on.
#include "filters/S2PTableWriters.h"

#include "filters/S2PCode.h"
#include "phonetic/EngineBytes.h"
#include "phonetic/PhoneticCode.h"
#include "phonetic/TableFileOutput.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace S2P {

namespace {

// Builds the three engine tables as byte strings in memory and writes a file only after the model
// has passed its checks; a failed check returns false with the reason in error. writeWordTable
// depends on finished files: the reading counts and wide list of B2P.TAB bound and pack its
// records, and the stamps of three files go into its header. B2P.TAB therefore has to be written
// first, and S2P.TAB again whenever B2P.TAB changes.
constexpr std::uint16_t kWideBase = 0xFA98;

bool readWhole(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// What S2P.TAB needs of B2P.TAB.
struct PolyphoneView {
    std::uint32_t stamp = 0;
    std::uint16_t firstCode = 0;
    std::vector<int> readingCount;  // by character index
    // Character indices in file order. The place in this list, not the index itself, goes into the
    // packed numbers.
    std::vector<std::uint16_t> wide;
};

bool readPolyphones(const std::string& path, PolyphoneView& view, std::string& error) {
    std::string file;
    if (!readWhole(path, file)) {
        error = path + ": cannot be read";
        return false;
    }
    const auto* p = reinterpret_cast<const std::uint8_t*>(file.data());
    if (file.size() < 12) {
        error = path + ": no B2P.TAB header";
        return false;
    }
    view.stamp = readLE32(p);
    view.firstCode = readLE16(p + 4);
    const std::uint16_t count = readLE16(p + 6);
    const std::uint16_t wide = readLE16(p + 8);
    const std::uint16_t body = readLE16(p + 10);
    const std::size_t bodyStart = 12 + 2u * wide;
    // Keeps the reads below inside the file: the wide list and the body must both be present, and
    // the body must hold at least one two-byte entry per character.
    if (wide > 32 || file.size() < bodyStart + body || body < 2u * count) {
        error = path + ": damaged B2P.TAB header";
        return false;
    }
    for (std::uint16_t i = 0; i < wide; ++i) view.wide.push_back(readLE16(p + 12 + 2 * i));
    view.readingCount.resize(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint16_t e = readLE16(p + bodyStart + 2 * i);
        // An entry below 0x4000 is the single reading itself. Above that, the top four bits hold
        // the count plus 2, so 0x5000 means 5 - 2 = 3 readings.
        view.readingCount[i] = e == 0 ? 0 : e < 0x4000 ? 1 : (e >> 12) - 2;
    }
    return true;
}

// Fetches four bytes at a given offset; writeWordTable asks at 0 in the camnPath file and at 12 in
// the envPath file.
bool readStamp(const std::string& path, std::size_t at, std::uint32_t& stamp, std::string& error) {
    std::string file;
    if (!readWhole(path, file) || file.size() < at + 4) {
        error = path + ": no stamp to read";
        return false;
    }
    stamp = readLE32(reinterpret_cast<const std::uint8_t*>(file.data()) + at);
    return true;
}

std::string charName(const WordRecordModel& r) {
    std::string s;
    for (std::uint16_t c : r.chars) {
        char hex[8];
        // The low byte comes first, as in the text: the word 0x40A4 shows as "A440".
        std::snprintf(hex, sizeof hex, "%02X%02X ", c & 0xFF, c >> 8);
        s += hex;
    }
    return s;
}

}  // namespace

// Gives each character one 16-bit entry: 0 for no reading, the code itself for one, or a count and
// an offset into a shared code list for more. The file holds the header, the wide list, the
// entries and then that code list.
bool writePolyphoneTable(const PolyphoneModel& model, const std::string& path, std::string& error) {
    const std::size_t count = model.readings.size();
    if (count > 0xFFFF || !isBig5(model.firstCode)) {
        error = "B2P.TAB: " + std::to_string(count) + " characters from a first code that is not Big5 or too many";
        return false;
    }
    std::string entries;
    std::string multi;
    std::vector<std::uint16_t> wide;
    for (std::size_t i = 0; i < count; ++i) {
        const std::vector<std::uint16_t>& r = model.readings[i];
        const std::string where = "B2P.TAB: character " + std::to_string(i);
        // The count plus 2 has to fit four bits, and 13 + 2 = 15 is the largest that does.
        if (r.size() > 13) {
            error = where + " has " + std::to_string(r.size()) + " readings, at most 13";
            return false;
        }
        for (std::uint16_t code : r) {
            // A code of 0 would read as "no reading", and one from 0x4000 up as a packed entry,
            // whose top four bits are at least 4.
            if (code == 0 || code >= 0x4000) {
                error = where + " has the reading code " + std::to_string(code);
                return false;
            }
        }
        if (r.empty()) {
            appendLE16(entries, 0);
        } else if (r.size() == 1) {
            appendLE16(entries, r[0]);
        } else {
            // Counts codes, not bytes, from the start of the shared list; the entry has twelve
            // bits for it.
            const std::size_t offset = multi.size() / 2;
            if (offset >= 4096) {
                error = where + ": its first reading lies at code " + std::to_string(offset) + ", at most 4095";
                return false;
            }
            // Three readings at offset 10 give (5 << 12) | 10 = 0x500A.
            appendLE16(entries, static_cast<std::uint16_t>(((r.size() + 2) << 12) | offset));
            for (std::uint16_t code : r) appendLE16(multi, code);
            // S2P.TAB normally has two bits for a further character's reading, enough for 0 to 3.
            // Characters on this list get eight numbers each instead. With nine or more readings a
            // character is not listed, so writeWordTable refuses its readings from 4 up anywhere
            // but at the start of a word.
            if (r.size() >= 5 && r.size() <= 8) wide.push_back(static_cast<std::uint16_t>(i));
        }
    }
    if (wide.size() > 32) {
        error = "B2P.TAB: " + std::to_string(wide.size()) + " characters with five to eight readings, at most 32";
        return false;
    }
    const std::size_t body = entries.size() + multi.size();
    if (body > 0xFFFF) {
        error = "B2P.TAB: a body of " + std::to_string(body) + " bytes, at most 65535";
        return false;
    }
    std::string file;
    appendLE32(file, model.stamp);
    appendLE16(file, model.firstCode);
    appendLE16(file, static_cast<std::uint16_t>(count));
    appendLE16(file, static_cast<std::uint16_t>(wide.size()));
    appendLE16(file, static_cast<std::uint16_t>(body));
    for (std::uint16_t w : wide) appendLE16(file, w);
    file += entries;
    file += multi;
    return writeTableFile(path, file, error);
}

// Works in two passes: records are checked and packed in groups by word length, then each group is
// sorted and written, with a bucket index that points into it.
bool writeWordTable(const WordTableModel& model, const std::string& camnPath, const std::string& b2pPath,
                    const std::string& envPath, const std::string& path, std::string& error) {
    PolyphoneView poly;
    std::uint32_t camnStamp = 0, envStamp = 0;
    if (!readPolyphones(b2pPath, poly, error) || !readStamp(camnPath, 0, camnStamp, error) ||
        !readStamp(envPath, 12, envStamp, error))
        return false;
    const int count = static_cast<int>(poly.readingCount.size());
    // A code that is not Big5 becomes -1 and fails the same range check as an index outside the
    // table.
    auto indexOf = [&](std::uint16_t c) { return isBig5(c) && isBig5(poly.firstCode) ? b5Diff(c, poly.firstCode) : -1; };

    // Keeps the sort keys beside the packed bytes, because the packed numbers do not follow
    // character order: readings on the wide list lie in a range of their own.
    struct Placed {
        int bucket;
        int position;
        int rest[3];
        std::size_t order;
        std::string bytes;
    };
    std::vector<Placed> byLength[4];
    for (std::size_t m = 0; m < model.records.size(); ++m) {
        const WordRecordModel& r = model.records[m];
        const int n = static_cast<int>(r.chars.size());
        const std::string where = "S2P.TAB: record " + std::to_string(m) + " (" + charName(r) + ")";
        if (n < 1 || n > 4 || r.readings.size() != r.chars.size()) {
            error = where + ": a word of 1 to 4 characters with one reading number each";
            return false;
        }
        if (r.score > 0xFFFFF || r.classBits > 7 || r.secondValue > 15) {
            error = where + ": score above 20 bits, class above 3 bits or second value above 15";
            return false;
        }
        Placed p{};
        p.order = m;
        std::uint16_t packed[3] = {};
        for (int k = 0; k < n; ++k) {
            const int ci = indexOf(r.chars[k]);
            if (ci < 0 || ci >= count) {
                error = where + ": character " + std::to_string(k + 1) + " lies outside B2P.TAB";
                return false;
            }
            if (r.readings[k] >= poly.readingCount[ci]) {
                error = where + ": reading " + std::to_string(r.readings[k]) + " of character " + std::to_string(k + 1) +
                        ", which has " + std::to_string(poly.readingCount[ci]);
                return false;
            }
            if (k == 0) {
                // Index 19 falls into bucket 2 at position 3. Only the position is stored in the
                // record; the bucket follows from the index table.
                p.bucket = ci / 8;
                p.position = ci % 8;
                continue;
            }
            p.rest[k - 1] = ci;
            if (r.readings[k] < 4) {
                // Reading 2 of the character at index 100 packs to 402.
                packed[k - 1] = static_cast<std::uint16_t>(ci * 4 + r.readings[k]);
            } else {
                const auto w = std::find(poly.wide.begin(), poly.wide.end(), static_cast<std::uint16_t>(ci));
                if (w == poly.wide.end() || r.readings[k] > 7) {
                    error = where + ": reading " + std::to_string(r.readings[k]) + " of character " +
                            std::to_string(k + 1) + ", which is not on the wide list";
                    return false;
                }
                // Each place on the wide list owns eight numbers. Place 2 with reading 5 gives
                // 0xFA98 + 16 + 5 = 0xFAAD, and the 32 places end at 0xFB97.
                packed[k - 1] = static_cast<std::uint16_t>(kWideBase + 8 * (w - poly.wide.begin()) + r.readings[k]);
            }
        }
        appendLE16(p.bytes, static_cast<std::uint16_t>(r.score & 0xFFFF));
        // From the lowest bit up: four high bits of the score, five for the first reading, three
        // for the position, three for the class. Reading 3, position 5 and class 1 with a score
        // below 65,536 give 0x1A30.
        appendLE16(p.bytes, static_cast<std::uint16_t>(((r.score >> 16) & 15) | (r.readings[0] << 4) |
                                                        (p.position << 9) | (r.classBits << 12)));
        // Records of one length all have the same size, 4 bytes for a single character and 10 for
        // a word of three, so the index can hold record numbers instead of byte offsets.
        if (n > 1) {
            appendLE16(p.bytes, static_cast<std::uint16_t>((r.firstValue << 4) | r.secondValue));
            for (int k = 1; k < n; ++k) appendLE16(p.bytes, packed[k - 1]);
        }
        byLength[n - 1].push_back(std::move(p));
    }
    const S2PRuleModel& rules = model.rules;
    if (rules.ruleData.size() > 0x7FFF || rules.ruleTable.size() > 0x7FFF || rules.ruleIndex.size() > 0xFFFF) {
        error = "S2P.TAB: general rules beyond their 16-bit sizes";
        return false;
    }
    std::string file;
    appendLE32(file, camnStamp);
    appendLE32(file, poly.stamp);
    appendLE32(file, envStamp);
    appendLE16(file, static_cast<std::uint16_t>(rules.ruleIndex.size()));
    appendLE16(file, static_cast<std::uint16_t>(rules.ruleTable.size()));
    appendLE16(file, static_cast<std::uint16_t>(rules.ruleData.size()));
    file.append(rules.ruleData.begin(), rules.ruleData.end());
    for (const auto& e : rules.ruleTable) file.append(e.begin(), e.end());
    for (const auto& e : rules.ruleIndex) file.append(e.begin(), e.end());
    // The four counts and the size of the rule area come before the records, which follow one
    // another without separators.
    for (int l = 0; l < 4; ++l) {
        if (byLength[l].size() > 0xFFFF) {
            error = "S2P.TAB: " + std::to_string(byLength[l].size()) + " records of " + std::to_string(l + 1) +
                    " characters, at most 65535";
            return false;
        }
        appendLE16(file, static_cast<std::uint16_t>(byLength[l].size()));
    }
    appendLE32(file, static_cast<std::uint32_t>(rules.ruleArea.size()));
    // One entry more than there are buckets, so the end of bucket b can be read from entry b + 1.
    // For 16 characters this is 31 / 8 = 3: two buckets and the end.
    const std::size_t buckets = (static_cast<std::size_t>(count) + 15) / 8;
    std::string indexTables;
    for (int l = 0; l < 4; ++l) {
        std::vector<Placed>& v = byLength[l];
        // The group number l is also the number of further characters to compare. The sort must be
        // stable, since equal words have to keep their model order.
        std::stable_sort(v.begin(), v.end(), [l](const Placed& a, const Placed& b) {
            if (a.bucket != b.bucket) return a.bucket < b.bucket;
            if (a.position != b.position) return a.position < b.position;
            for (int k = 0; k < l; ++k)
                if (a.rest[k] != b.rest[k]) return a.rest[k] < b.rest[k];
            return false;
        });
        std::size_t at = 0;
        // Each entry is the number of the first record in bucket b or later, so an empty bucket
        // repeats the next start. Records in buckets 0, 0 and 2 with four entries give 0, 2, 2, 3.
        for (std::size_t b = 0; b < buckets; ++b) {
            while (at < v.size() && static_cast<std::size_t>(v[at].bucket) < b) ++at;
            appendLE16(indexTables, static_cast<std::uint16_t>(at));
        }
        for (const Placed& p : v) file += p.bytes;
    }
    file.append(rules.ruleArea.begin(), rules.ruleArea.end());
    file += indexTables;
    return writeTableFile(path, file, error);
}

// base is the file offset of bytes[0]. A table can be handled in pieces as long as each piece is
// given its own offset.
void scrambleRareBytes(std::uint8_t* bytes, std::size_t count, std::size_t base) {
    // Byte at file offset i is XORed with ((i × 0x6D + 0x35) XOR (i >> 7)) & 0xFF: no key, and
    // its own inverse.
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = base + k;
        bytes[k] = static_cast<std::uint8_t>(bytes[k] ^ (((i * 0x6D + 0x35) ^ (i >> 7)) & 0xFF));
    }
}

bool writeRareCharacterTable(const std::vector<RareCharacterPair>& pairs, const std::string& path, std::string& error) {
    if (pairs.size() > 32767) {
        error = "B5EFAKEB5.TBL: " + std::to_string(pairs.size()) + " pairs, at most 32767";
        return false;
    }
    // Sorting puts equal keys side by side, which the duplicate check below relies on.
    std::vector<RareCharacterPair> sorted = pairs;
    std::sort(sorted.begin(), sorted.end(), [](const RareCharacterPair& a, const RareCharacterPair& b) { return a.key < b.key; });
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i].key == sorted[i - 1].key) {
            error = "B5EFAKEB5.TBL: the key " + std::to_string(sorted[i].key) + " is listed twice";
            return false;
        }
    }
    std::string file;
    for (const RareCharacterPair& p : sorted) {
        file.push_back(static_cast<char>(p.key >> 8));
        file.push_back(static_cast<char>(p.key & 0xFF));
        file.push_back(static_cast<char>(p.value >> 8));
        file.push_back(static_cast<char>(p.value & 0xFF));
    }
    // Runs last, over the finished bytes, and starts at offset 0 because the table has no header.
    // With no pairs the count is 0 and nothing is touched.
    scrambleRareBytes(reinterpret_cast<std::uint8_t*>(&file[0]), file.size(), 0);
    return writeTableFile(path, file, error);
}

}  // namespace S2P
