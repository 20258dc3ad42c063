// Writer of "p2b.tab".
#include <algorithm>
#include <cstdio>
#include <set>

#include "phonetic/EngineBytes.h"
#include "phonetic/EngineTableWriters.h"
#include "phonetic/PhoneticCode.h"
#include "phonetic/TableFileOutput.h"
#include "phonetic/ph2b5Center.h"

namespace {

// Turns a model of phonetic codes and their characters into the bytes of a table file.
// orderSamePhonetic checks the whole model and sorts a copy of its entries; writeSamePhoneticTable
// then lays out header, entries and character lists and passes them to writeTableFile. No file is
// touched until the checks have passed, and the 16-bit sizes and positions in the layout rely on
// them.
std::string hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

// A code that the file can hold and that reads back from its text form.
bool isStorableCode(std::uint16_t code) {
    if (code & 0xC000) return false;
    std::uint16_t initial = pcodeInitial(code);
    // Bit 8 lies between the key byte and the initial field and must be clear: 0x2E41 passes,
    // 0x2F41 does not.
    if (initial == kPcodeSymbolInitial) return (code & 0xFF00) == kPcodeSymbolBase;
    if (initial < 1 || initial > kPcodeNoInitial) return false;
    if (pcodeFinal(code) > 13 || pcodeTone(code) > 4) return false;
    // 0x2C00 carries only the no-initial mark, so its text is empty and would read back as 0.
    return code != (kPcodeNoInitial << 9);
}

}  // namespace

// Storable codes have their top two bits clear, so this signed comparison orders them just as an
// unsigned one would.
bool cmpSamePh(const SamePhoneticEntry& a, const SamePhoneticEntry& b) {
    return static_cast<std::int16_t>(a.code) < static_cast<std::int16_t>(b.code);
}

bool orderSamePhonetic(const SamePhoneticModel& model, std::vector<SamePhoneticEntry>& ordered, std::string& error) {
    ordered.clear();
    if (model.entries.empty()) {
        error = "p2b.tab: no entries";
        return false;
    }
    if (model.entries.size() > static_cast<std::size_t>(ph2b5Center::kMaxEntries)) {
        error = "p2b.tab: " + std::to_string(model.entries.size()) + " entries, at most 1501";
        return false;
    }
    std::set<std::uint16_t> codes;
    std::size_t characters = 0;
    for (const SamePhoneticEntry& e : model.entries) {
        if (!isStorableCode(e.code)) {
            error = "p2b.tab: " + hex(e.code) + " is no syllable or symbol code";
            return false;
        }
        if (!codes.insert(e.code).second) {
            error = "p2b.tab: code " + hex(e.code) + " appears twice";
            return false;
        }
        for (const SamePhoneticChar& c : e.chars) {
            if (!isBig5(c.big5)) {
                error = "p2b.tab: character " + hex(c.big5) + " of " + hex(e.code) + " is not Big5";
                return false;
            }
        }
        characters += e.chars.size();
    }
    // An entry takes 4 bytes, the sentinel another 4 and a character 2: two entries with three
    // characters in all make 12 + 6 = 18.
    std::size_t body = 4 * (model.entries.size() + 1) + 2 * characters;
    if (body > 0xFFFF) {
        error = "p2b.tab: body of " + std::to_string(body) + " bytes, at most 65535";
        return false;
    }
    ordered = model.entries;
    std::stable_sort(ordered.begin(), ordered.end(), cmpSamePh);
    return true;
}

bool writeSamePhoneticTable(const SamePhoneticModel& model, const std::string& path, std::string& error) {
    std::vector<SamePhoneticEntry> ordered;
    if (!orderSamePhonetic(model, ordered, error)) return false;
    std::string entries;
    std::string chars;
    std::uint16_t position = 0;
    for (const SamePhoneticEntry& e : ordered) {
        appendLE16(entries, e.code);
        // Positions count characters, not bytes: lists of 2 and 3 characters start at 0 and 2, and
        // the sentinel then holds 5, which marks the end of the last list.
        appendLE16(entries, position);
        for (const SamePhoneticChar& c : e.chars) {
            // The stored index counts from A1 40: the character A3 74 gives 2 * 157 + 52 = 366
            // before the mask is applied.
            std::uint16_t value = static_cast<std::uint16_t>(DLL_b5Diff(c.big5)) & ph2b5Center::kIndexMask;
            if (c.principal) value |= ph2b5Center::kPrincipalBit;
            appendLE16(chars, value);
            ++position;
        }
    }
    appendLE16(entries, 0);  // sentinel
    appendLE16(entries, position);
    std::string file;
    appendLE32(file, model.stamp);
    appendLE16(file, static_cast<std::uint16_t>(entries.size() + chars.size()));
    // This count leaves out the sentinel, although the body size before it includes the sentinel's
    // 4 bytes.
    appendLE16(file, static_cast<std::uint16_t>(ordered.size()));
    file += entries;
    file += chars;
    return writeTableFile(path, file, error);
}
