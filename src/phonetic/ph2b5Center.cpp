// The same-phonetic table: loading and look-ups.
#include "phonetic/ph2b5Center.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "phonetic/EngineBytes.h"
#include "phonetic/PhoneticCode.h"

namespace {

// Loads the table that ties phonetic codes to Big5 characters and answers look-ups both ways.
// loadTable reads an 8-byte head, then a body of count + 1 four-byte entries (code and start
// position) followed by 16-bit character values. The extra entry closes the last run, so entry i
// owns the positions from its start up to the start of entry i + 1. Going from code to characters
// uses pcode and entryRange; getBlockPhon scans the characters to go back. After releaseTable the
// count is 0 and look-ups come back empty.
constexpr int kHeadSize = 8;

// Names of the symbol groups A..T (signName), five Big5 bytes each.
const char* const signName[20] = {
    "\xbc\xd0\xb0\x4f ",          // A 標記
    "\xac\x41\xa9\xb7 ",          // B 括弧
    "\xbd\x62\xc0\x59 ",          // C 箭頭
    "\xb9\xcf\xb6\xf4 ",          // D 圖塊
    "\xbc\xc6\xa6\x72" "1",       // E 數字1
    "\xbc\xc6\xa6\x72" "2",       // F 數字2
    "\xbc\xc6\xa6\x72" "3",       // G 數字3
    "\xa4\xe9\xa4\xe5" "1",       // H 日文1
    "\xa4\xe9\xa4\xe5" "2",       // I 日文2
    "\xa4\xe9\xa4\xe5" "3",       // J 日文3
    "\xa4\xe9\xa4\xe5" "4",       // K 日文4
    "\xa7\xc6\xc3\xbe" "L",       // L 希臘L
    "\xa7\xc6\xc3\xbe" "S",       // M 希臘S
    "\xad\x5e\xa4\xe5" "L",       // N 英文L
    "\xad\x5e\xa4\xe5" "S",       // O 英文S
    "\xaa\x60\xad\xb5 ",          // P 注音
    "\xb3\xe6\xa6\xec ",          // Q 單位
    "\xbc\xc6\xbe\xc7 ",          // R 數學
    "\xbc\xd0\xbd\x75 ",          // S 標線
    "\xbc\xd0\xc2\x49 ",          // T 標點
};

// Confusable initials and finals (errTol), as field values.
struct Partner {
    std::uint16_t a;
    std::uint16_t b;
};
constexpr Partner kInitialPartners[] = {{7, 8}, {15, 19}, {16, 20}, {17, 21}};  // ㄋㄌ ㄓㄗ ㄔㄘ ㄕㄙ
constexpr Partner kFinalPartners[] = {{2, 8}, {10, 12}};                         // ㄛㄡ ㄣㄥ

// Looks in both columns, so initial 7 gives 8 and 8 gives 7. The result 0 can mean "no partner"
// because neither table contains it.
std::uint16_t partnerOf(std::uint16_t value, const Partner* table, int n) {
    for (int i = 0; i < n; ++i) {
        if (table[i].a == value) return table[i].b;
        if (table[i].b == value) return table[i].a;
    }
    return 0;
}

bool isUpperLetter(int c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

short ph2b5Center::copyPhEntries(PHTABLE* destination, const std::uint8_t* entries, short count, short first, short n) {
    if (!entries || first < 0 || n <= 0 || first > count) return 0;
    // The closing entry may be copied too: with count 100 and first 99, a request for 5 yields 2
    // entries, 99 and 100.
    short copied = static_cast<short>(std::min<int>(n, count + 1 - first));
    const std::uint8_t* p = entries + 4 * first;
    for (short i = 0; i < copied; ++i, p += 4) {
        destination[i].code = static_cast<std::int16_t>(readLE16(p));
        destination[i].pos = readLE16(p + 2);
    }
    return copied;
}

int ph2b5Center::copyB5Chars(std::uint16_t* destination, const std::uint8_t* chars, int total, int first, int n) {
    if (!chars || first < 0 || n <= 0 || first >= total) return 0;
    int copied = std::min(n, total - first);
    const std::uint8_t* p = chars + 2 * first;
    for (int i = 0; i < copied; ++i, p += 2) destination[i] = readLE16(p);
    return copied;
}

short ph2b5Center::getPhTBL(PHTABLE* destination, short first, short n) const {
    // An empty body is passed as null, which makes the copy return 0.
    return copyPhEntries(destination, m_body.empty() ? nullptr : m_body.data(), m_count, first, n);
}

int ph2b5Center::getB5TBL(std::uint16_t* destination, int first, int n) const {
    // Characters start behind all entries, the closing one included: at byte 404 for a count of
    // 100.
    return copyB5Chars(destination, m_body.empty() ? nullptr : m_body.data() + 4 * (m_count + 1), charCount(), first, n);
}

void ph2b5Center::clearHead() {
    m_stamp = 0;
    m_count = 0;
    m_divisor = 0;
    m_bodySize = 0;
}

std::unique_ptr<bFile> ph2b5Center::loadHead(const std::string& path) {
    // Cleared before the file is opened, so a failed load does not leave the figures of an earlier
    // table.
    clearHead();
    auto file = std::make_unique<bFile>();
    if (file->open(path, bFile::Read) != 0) return nullptr;
    std::uint8_t head[kHeadSize];
    if (file->read(head, kHeadSize) != kHeadSize) return nullptr;
    std::uint16_t bodySize = readLE16(head + 4);
    // Read as signed, so stored values from 0x8000 up become negative and fail the next check.
    short count = static_cast<short>(readLE16(head + 6));
    if (count <= 0 || count > kMaxEntries) return nullptr;
    int entryBytes = 4 * (count + 1);
    // The entries must fit and the rest must be whole two-byte characters: a count of 100 needs at
    // least 404 bytes, and 405 would be refused.
    if (bodySize < entryBytes || (bodySize - entryBytes) % 2 != 0) return nullptr;
    m_stamp = readLE32(head);
    m_bodySize = bodySize;
    m_count = count;
    m_divisor = static_cast<short>(std::min(65536 / count, 512));
    // The file is left just behind the head, where loadTable goes on reading the body.
    return file;
}

bool ph2b5Center::loadTable(const std::string& path) {
    releaseTable();
    std::unique_ptr<bFile> file = loadHead(path);
    if (!file) return false;
    m_body.assign(m_bodySize, 0);
    // Both a short read and a body with inconsistent positions count as failure, and the table is
    // then released as a whole.
    bool ok = file->read(m_body.data(), m_bodySize) == m_bodySize && validateBody(m_body.data(), m_bodySize, m_count);
    if (!ok) {
        std::fprintf(stderr, "Fail read '%s'\a\n", path.c_str());
        releaseTable();
        return false;
    }
    return true;
}

void ph2b5Center::releaseTable() {
    // Swapping with an empty vector gives the memory back, whereas clear would keep the capacity.
    std::vector<std::uint8_t>().swap(m_body);
    clearHead();
}

bool ph2b5Center::validateBody(const std::uint8_t* body, std::uint16_t bodySize, short count) {
    if (count <= 0 || bodySize < 4 * (count + 1)) return false;
    int chars = (bodySize - 4 * (count + 1)) / 2;
    int previous = 0;
    for (int i = 0; i <= count; ++i) {
        int pos = readLE16(body + 4 * i + 2);
        // Equal neighbouring positions are accepted and mean an entry without characters; a
        // falling position would give a run of negative length.
        if (pos < previous || pos > chars) return false;
        previous = pos;
    }
    // The closing entry must end exactly at the last character, so no character is left outside a
    // run.
    return previous == chars;
}

bool ph2b5Center::entryRange(short index, int& begin, int& end) const {
    if (index < 0 || index >= m_count) return false;
    PHTABLE e[2];
    // Two entries are needed, this one and the next; for the last index the next is the closing
    // entry.
    if (getPhTBL(e, index, 2) != 2) return false;
    begin = e[0].pos;
    end = e[1].pos;
    return begin <= end;
}

short ph2b5Center::pcode(std::uint16_t code) const {
    // The binary search compares signed values, so the entries must ascend in signed order, with
    // codes from 0x8000 up before 0.
    std::int16_t key = static_cast<std::int16_t>(code);
    int lo = 0;
    int hi = m_count - 1;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        PHTABLE e;
        if (getPhTBL(&e, static_cast<short>(mid), 1) != 1) break;
        if (e.code == key) return static_cast<short>(mid);
        if (e.code < key)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return kNoIndex;
}

short ph2b5Center::pcode(const char* text, const char** rest) const { return pcode(str2pcode14(text, rest)); }

std::uint16_t ph2b5Center::pcode14(short index) const {
    if (index < 0 || index >= m_count) return 0;
    PHTABLE e;
    if (getPhTBL(&e, index, 1) != 1) return 0;
    return static_cast<std::uint16_t>(e.code);
}

short ph2b5Center::sameCodeSz(short index) const {
    int begin = 0;
    int end = 0;
    if (!entryRange(index, begin, end)) return 0;
    return static_cast<short>(end - begin);
}

short ph2b5Center::getBlockBig5Off(std::uint16_t* destination, short index, short start, short maximum) const {
    int begin = 0;
    int end = 0;
    // The test on begin + start keeps a start past the run from reading the characters of the next
    // entry.
    if (!entryRange(index, begin, end) || start < 0 || maximum <= 0 || begin + start >= end) return 0;
    int n = std::min<int>(maximum, end - begin - start);
    return static_cast<short>(getB5TBL(destination, begin + start, n));
}

short ph2b5Center::getBlockBig5(std::uint16_t* destination, short index, short start, short maximum) const {
    short n = getBlockBig5Off(destination, index, start, maximum);
    // Keeps just the index bits before converting to Big5. Callers that need the other stored bits
    // use getBlockBig5Off.
    for (short i = 0; i < n; ++i) destination[i] = DLL_b5Seek(destination[i] & kIndexMask);
    return n;
}

std::uint16_t ph2b5Center::getBig5(short index, short k) const {
    std::uint16_t value = 0;
    if (getBlockBig5(&value, index, k, 1) != 1) return 0;
    return value;
}

short ph2b5Center::getOffset(short index, std::uint16_t character) const {
    std::uint16_t values[kSearchWindow];
    // Only the first kSearchWindow characters of the run are searched; one further back gives -1,
    // as an absent one does.
    short n = getBlockBig5(values, index, 0, kSearchWindow);
    for (short k = 0; k < n; ++k)
        if (values[k] == character) return k;
    return -1;
}

std::uint16_t ph2b5Center::nextSpWord(short index, std::uint16_t character, short limit) const {
    short at = getOffset(index, character);
    if (at < 0) return 0;
    int next = at + 1;
    // Wraps to the first character at the end of the run or at limit, whichever comes first. With
    // 5 characters and limit 3, the one at 2 is followed by the one at 0.
    if (next >= std::min<int>(sameCodeSz(index), limit)) return getBig5(index, 0);
    return getBig5(index, static_cast<short>(next));
}

short ph2b5Center::strXlat(short* destination, short capacity, const char* text) const {
    short found = 0;
    const char* p = text;
    while (p && *p) {
        std::uint16_t code = str2pcode14(p, &p);
        if (code == 0) continue;
        short index = pcode(code);
        if (index == kNoIndex) continue;
        // Counting goes on when destination is full, so the result can exceed capacity and callers
        // must not take it as the number stored.
        if (found < capacity) destination[found] = index;
        if (found < 0x7FFF) ++found;
    }
    return found;
}

short ph2b5Center::key2code(int key) const {
    unsigned char byte = static_cast<unsigned char>(key);
    // Capital letters are refused here because they name symbol groups, not single keys.
    if (isUpperLetter(byte)) return -1;
    char text[3] = {'#', static_cast<char>(byte), 0};
    std::uint16_t code = str2pcode14(text);
    if (!isSymbolPcode(code)) return -1;
    return pcode(code);
}

bool ph2b5Center::isBreakPcode(short index) const {
    if (index < 0 || index >= m_count) return false;
    std::uint16_t code = pcode14(index);
    if (!isSymbolPcode(code)) return false;
    char key = static_cast<char>(code & 0xFF);
    // strchr also finds the terminating zero, so a zero key has to be excluded first.
    return key != 0 && std::strchr("!:;<>?", key) != nullptr;
}

char* ph2b5Center::pcode2str(short index, char* buffer) const {
    buffer[0] = 0;
    std::uint16_t code = pcode14(index);
    if (code == 0) return buffer;
    int key = code & 0xFF;
    if (isSymbolPcode(code) && key >= 'A' && key <= 'T') {
        // The names are copied at a fixed five bytes and ended here, so buffer needs room for at
        // least six.
        std::memcpy(buffer, signName[key - 'A'], 5);
        buffer[5] = 0;
        return buffer;
    }
    return pcode2str14(code, buffer);
}

short ph2b5Center::getBlockPhon(short* destination, short capacity, std::uint16_t character) const {
    if (!isBig5(character) || capacity <= 0) return 0;
    const std::uint16_t wanted = static_cast<std::uint16_t>(DLL_b5Diff(character));
    short found = 0;
    // Carried across blocks and never moved back: positions only rise during the scan, so the
    // owning entry can be followed without a new search for each hit.
    short entry = 0;
    PHTABLE next;
    int total = charCount();
    std::uint16_t block[256];
    for (int base = 0; base < total && found < capacity; base += 256) {
        int n = getB5TBL(block, base, 256);
        for (int k = 0; k < n && found < capacity; ++k) {
            if ((block[k] & kIndexMask) != wanted) continue;
            int pos = base + k;
            // Advance to the entry that holds this position.
            while (entry < m_count && getPhTBL(&next, static_cast<short>(entry + 1), 1) == 1 && pos >= next.pos) ++entry;
            if (entry >= m_count) break;
            std::uint16_t code = pcode14(entry);
            // Symbol entries are skipped unless their key is a capital letter, so single-key
            // symbols are not reported as readings.
            if (isSymbolPcode(code) && !isUpperLetter(code & 0xFF)) continue;
            // A reading marked principal goes to the front and the former first one moves to the
            // end: 5, 9 and then principal 12 gives 12, 9, 5.
            if ((block[k] & kPrincipalBit) && found > 0) {
                destination[found] = destination[0];
                destination[0] = entry;
            } else {
                destination[found] = entry;
            }
            ++found;
        }
    }
    return found;
}

short ph2b5Center::phonGuess(short* codes, short capacity) const {
    // codes[0] is the input and is overwritten by the first result, so it is read before anything
    // is stored.
    std::uint16_t code = static_cast<std::uint16_t>(codes[0]);
    if (code < 0x0200 || code > 0x2FFF || capacity <= 0) return 0;
    short found = 0;
    if (pcodeInitial(code) == kPcodeSymbolInitial) {
        for (int letter = 'A'; letter <= 'Z' && found < capacity; ++letter) {
            short index = pcode(static_cast<std::uint16_t>(kPcodeSymbolBase + letter));
            // The letters are expected without gaps, so the first missing one ends the list.
            if (index == kNoIndex) break;
            codes[found++] = index;
        }
        return found;
    }
    // Variants of the toneless syllable, doubled for each confusable symbol in text order.
    std::vector<std::uint16_t> variants{static_cast<std::uint16_t>(code & ~0x7)};
    // The initial sits in bits 9 to 13: 7 (0x0E00) becomes 8 (0x1000) while the other bits stay.
    if (std::uint16_t other = partnerOf(pcodeInitial(code), kInitialPartners, 4)) {
        for (std::size_t i = 0, n = variants.size(); i < n; ++i)
            variants.push_back(static_cast<std::uint16_t>((variants[i] & ~(0x1F << 9)) | (other << 9)));
    }
    if (std::uint16_t other = partnerOf(pcodeFinal(code), kFinalPartners, 2)) {
        // n is fixed before the loop, so added variants are not doubled again. With both parts
        // confusable there are 4 variants, and 5 tones make at most 20 look-ups.
        for (std::size_t i = 0, n = variants.size(); i < n; ++i)
            variants.push_back(static_cast<std::uint16_t>((variants[i] & ~(0xF << 3)) | (other << 3)));
    }
    constexpr std::uint16_t kTones[5] = {0, 1, 2, 3, 4};  // none, ˊ, ˇ, ˋ, ˙
    for (std::uint16_t variant : variants) {
        for (std::uint16_t tone : kTones) {
            std::uint16_t candidate = static_cast<std::uint16_t>(variant | tone);
            if (candidate == (kPcodeNoInitial << 9)) continue;  // no text form to look up
            short index = pcode(candidate);
            if (index == kNoIndex) continue;
            // Checked only once a further match exists, so nothing is written beyond capacity.
            if (found >= capacity) return found;
            codes[found++] = index;
        }
    }
    return found;
}
