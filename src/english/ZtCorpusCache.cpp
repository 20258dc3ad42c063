// Packing one group of the English system dictionary, and its cache file.
#include "english/ZtCorpusCache.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

#include "util/AVString.h"

namespace {

// Flattens the words collected for one group into index-linked arrays and a string pool, and moves
// these to and from a file. The stamp is set by needGenerateFileCache, so that call has to come
// before pack, which saves the stamp with the data. A build then runs preparePack, addCorpus for
// the words, pack and finishPack; later use goes through loadForManager. Reading accepts a file
// only after its size and its indexes are checked, because the accessors do no checks of their
// own. The header is the stamp and six counts, 52 bytes.
constexpr std::size_t kHeader = 4 + 6 * 8;

// The low byte goes first whatever the host's byte order: 0x01020304 is written as 04 03 02 01.
void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Keeps a reference to the bytes, which must outlive it, and checks no bounds: callers compare the
// size with what they will read beforehand.
class Reader {
public:
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}
    std::uint32_t u32() {
        std::uint32_t v = 0;
        // The step through unsigned char stops sign extension; a byte of 0x80 could otherwise set
        // all the higher bits too.
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_bytes[m_at + i])) << (8 * i);
        m_at += 4;
        return v;
    }
    std::uint64_t u64() {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_bytes[m_at + i])) << (8 * i);
        m_at += 8;
        return v;
    }
    char byte() { return m_bytes[m_at++]; }

private:
    const std::string& m_bytes;
    std::size_t m_at = 0;
};

bool readFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// a * b + c without wrapping; false when it would.
bool addProduct(std::uint64_t& total, std::uint64_t count, std::uint64_t size) {
    // Dividing avoids the overflow that multiplying first would cause. With total 52 and size 16,
    // a count of 2^60 would wrap back to 52 and look valid; here it is refused. The size must not
    // be 0.
    if (count > (~0ULL - total) / size) return false;
    total += count * size;
    return true;
}

}  // namespace

bool ZtCorpusCache::needGenerateFileCache(std::uint32_t stamp) {
    // Stored before any early return, since a rebuild that follows writes this stamp into the new
    // file.
    m_stamp = stamp;
    std::string bytes;
    if (!readFile(m_path, bytes) || bytes.size() < 4) return true;
    Reader r(bytes);
    if (r.u32() != stamp) return true;
    // A file whose stamp matches is still read in full: a damaged one is rebuilt rather than trusted.
    const bool wasLoaded = m_loaded;
    // A loaded group is not checked again: read(false) releases the arrays when it is done and
    // would empty a group in use.
    if (wasLoaded) return false;
    const bool ok = read(false);
    return !ok;
}

void ZtCorpusCache::preparePack() {
    m_building.clear();
    // The reserve only saves reallocations; a group may hold more words.
    m_building.reserve(4096);
}

// Swapping with an empty vector gives the memory back, which clear() need not do.
void ZtCorpusCache::finishPack() { std::vector<ZtCorpus>().swap(m_building); }

// The words' texts are read through the pointers given to addCorpus, so they must still be alive
// here. Children are appended before their parent is pushed: an array's size is thus the first
// index of the children to come, and the parent array's size is the index the parent will get.
bool ZtCorpusCache::pack(AVHashTable<std::string>& demoted) {
    release();
    for (const ZtCorpus& corpus : m_building) {
        // The 4-bit counts of the format hold at most 15 of each.
        bool fits = corpus.mTextCount <= kMaxCount;
        for (std::uint64_t t = 0; fits && t < corpus.mTextCount; ++t) {
            const ZtCorpusText& text = corpus.mTexts[t];
            // A negative count turns into a huge unsigned number here and is refused as well.
            fits = static_cast<std::uint64_t>(text.mSyllableCount) <= kMaxCount;
            for (std::int32_t s = 0; fits && s < text.mSyllableCount; ++s)
                fits = text.mSyllables[s].mVariantCount <= kMaxCount && text.mSyllables[s].mCharCount <= kMaxCount;
        }
        if (!fits) {
            std::cerr << "ZtCorpusCache: " << (corpus.mTextCount ? corpus.mTexts[0].mWord : "?")
                      << " has more forms, syllables, variants or letters than a packed entry holds; left out\n";
            continue;
        }
        Entry entry;
        // The low four bits hold the count and the rest the first index: 3 texts starting at index
        // 5 give 5 * 16 + 3 = 83.
        entry.texts = static_cast<std::uint32_t>((m_texts.size() << 4) | corpus.mTextCount);
        entry.freq = static_cast<std::uint32_t>(corpus.mFreq);
        entry.type = corpus.mType;
        bool lowered = false;
        for (std::uint64_t t = 0; t < corpus.mTextCount; ++t) {
            const ZtCorpusText& source = corpus.mTexts[t];
            const std::string word = source.mWord ? source.mWord : "";
            // One demoted form lowers the whole entry, and only once however many forms match. The
            // division drops the remainder, so 125 becomes 12.
            if (!lowered && demoted.get(&word, AVString::hashcode(word.c_str()))) {
                entry.freq = static_cast<std::uint32_t>(corpus.mFreq / 10);
                lowered = true;
            }
            Text text;
            text.syllables = static_cast<std::uint32_t>((m_syllables.size() << 4) | static_cast<std::uint64_t>(source.mSyllableCount));
            text.owner = m_entries.size();
            text.code = source.mCode;
            text.keystroke = m_pool.size();
            const char* keys = source.mKeystroke ? source.mKeystroke : "";
            // The terminating zero is copied too, so a missing keystroke still gets a valid offset
            // to an empty string.
            m_pool.insert(m_pool.end(), keys, keys + std::strlen(keys) + 1);
            text.word = m_pool.size();
            m_pool.insert(m_pool.end(), word.c_str(), word.c_str() + word.size() + 1);
            for (std::int32_t s = 0; s < source.mSyllableCount; ++s) {
                const SyllableInfo& info = source.mSyllables[s];
                Syllable syllable;
                syllable.owner = m_texts.size();
                std::uint64_t variants = 0;
                const std::uint64_t firstVariant = m_syllableTexts.size();
                // A null variant ends the list early, so the number actually stored goes into the
                // record, not mVariantCount.
                for (; variants < info.mVariantCount && info.mVariants[variants]; ++variants) {
                    SyllableText v;
                    v.offset = m_pool.size();
                    v.owner = m_syllables.size();
                    const char* variant = info.mVariants[variants];
                    m_pool.insert(m_pool.end(), variant, variant + std::strlen(variant) + 1);
                    m_syllableTexts.push_back(v);
                }
                // The letters are appended after this line, so m_letters.size() is still the index
                // of the first one.
                syllable.info = variants | (firstVariant << 4) | (info.mCharCount << 32) |
                                (static_cast<std::uint64_t>(m_letters.size()) << 36);
                for (std::uint64_t c = 0; c < info.mCharCount; ++c) m_letters.push_back(info.mChars[c]);
                m_syllables.push_back(syllable);
            }
            m_texts.push_back(text);
        }
        m_entries.push_back(entry);
    }
    m_keyOrder.resize(m_texts.size());
    for (std::uint64_t i = 0; i < m_keyOrder.size(); ++i) m_keyOrder[i] = i;
    // The pool is complete by now, so the string pointers stay put during the sort. Equal
    // keystrokes keep their packing order, and strcmp matches the comparison used by the search
    // comparators.
    std::stable_sort(m_keyOrder.begin(), m_keyOrder.end(), [&](std::uint64_t a, std::uint64_t b) {
        return std::strcmp(string(m_texts[a].keystroke), string(m_texts[b].keystroke)) < 0;
    });
    m_syllableOrder.resize(m_syllableTexts.size());
    for (std::uint64_t i = 0; i < m_syllableOrder.size(); ++i) m_syllableOrder[i] = i;
    std::stable_sort(m_syllableOrder.begin(), m_syllableOrder.end(), [&](std::uint64_t a, std::uint64_t b) {
        return std::strcmp(string(m_syllableTexts[a].offset), string(m_syllableTexts[b].offset)) < 0;
    });
    // The arrays can be used even if saving fails; the result only tells whether the file was
    // written.
    m_loaded = true;
    return save();
}

// Fields are written one by one, so struct padding and host byte order never reach the file. The
// order and widths must stay in step with read() and its record sizes.
bool ZtCorpusCache::save() const {
    std::string out;
    put32(out, m_stamp);
    for (std::uint64_t n : {static_cast<std::uint64_t>(m_entries.size()), static_cast<std::uint64_t>(m_texts.size()),
                            static_cast<std::uint64_t>(m_syllables.size()), static_cast<std::uint64_t>(m_letters.size()),
                            static_cast<std::uint64_t>(m_syllableTexts.size()), static_cast<std::uint64_t>(m_pool.size())})
        put64(out, n);
    for (const Entry& e : m_entries) {
        put32(out, e.texts);
        put32(out, e.freq);
        put32(out, e.type);
        put32(out, 0);
    }
    for (const Text& t : m_texts) {
        put32(out, t.syllables);
        put32(out, 0);
        put64(out, t.word);
        put64(out, t.keystroke);
        put64(out, t.owner);
        put32(out, t.code);
        put32(out, 0);
    }
    for (const Syllable& s : m_syllables) {
        put64(out, s.info);
        put64(out, s.owner);
    }
    for (const SyllableChar& c : m_letters) out.append({c.mLetter, c.mCoverLetter, c.mClusterFirst, c.mClusterSecond});
    for (const SyllableText& v : m_syllableTexts) {
        put64(out, v.offset);
        put64(out, v.owner);
    }
    out.append(m_pool.begin(), m_pool.end());
    for (std::uint64_t i : m_keyOrder) put64(out, i);
    for (std::uint64_t i : m_syllableOrder) put64(out, i);
    std::ofstream file(m_path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

bool ZtCorpusCache::loadForManager() { return m_loaded || read(true); }

bool ZtCorpusCache::read(bool keep) {
    std::string bytes;
    if (!readFile(m_path, bytes) || bytes.size() < kHeader) return false;
    Reader r(bytes);
    // The stamp is skipped, as comparing it is the job of needGenerateFileCache.
    r.u32();
    std::uint64_t n[6];
    for (std::uint64_t& count : n) count = r.u64();
    std::uint64_t size = kHeader;
    // The size is checked before anything is allocated, so false counts cannot cause huge arrays
    // or reads past the end. One entry with one text, no syllables and 6 pool bytes must give 52 +
    // 16 + 40 + 6 + 8 = 122. The last two products are the sort orders.
    if (!addProduct(size, n[0], 16) || !addProduct(size, n[1], 40) || !addProduct(size, n[2], 16) ||
        !addProduct(size, n[3], 4) || !addProduct(size, n[4], 16) || !addProduct(size, n[5], 1) ||
        !addProduct(size, n[1], 8) || !addProduct(size, n[4], 8) || size != bytes.size())
        return false;
    // Up to here a failure leaves the arrays as they were; from here on their old content is gone.
    release();
    m_entries.resize(n[0]);
    for (Entry& e : m_entries) {
        e.texts = r.u32();
        e.freq = r.u32();
        e.type = r.u32();
        e.reserved = r.u32();
    }
    m_texts.resize(n[1]);
    for (Text& t : m_texts) {
        t.syllables = r.u32();
        t.reserved = r.u32();
        t.word = r.u64();
        t.keystroke = r.u64();
        t.owner = r.u64();
        t.code = r.u32();
        t.reserved2 = r.u32();
    }
    m_syllables.resize(n[2]);
    for (Syllable& s : m_syllables) {
        s.info = r.u64();
        s.owner = r.u64();
    }
    m_letters.resize(n[3]);
    for (SyllableChar& c : m_letters) {
        c.mLetter = r.byte();
        c.mCoverLetter = r.byte();
        c.mClusterFirst = r.byte();
        c.mClusterSecond = r.byte();
    }
    m_syllableTexts.resize(n[4]);
    for (SyllableText& v : m_syllableTexts) {
        v.offset = r.u64();
        v.owner = r.u64();
    }
    m_pool.resize(n[5]);
    for (char& c : m_pool) c = r.byte();
    m_keyOrder.resize(n[1]);
    for (std::uint64_t& i : m_keyOrder) i = r.u64();
    m_syllableOrder.resize(n[4]);
    for (std::uint64_t& i : m_syllableOrder) i = r.u64();
    const bool ok = validate();
    if (!ok) std::cerr << "ZtCorpusCache: " << m_path << " is damaged; it is not used\n";
    // Without keep the arrays served only for the check, so they are freed and the verdict alone
    // is returned.
    if (!ok || !keep) {
        release();
        return ok;
    }
    m_loaded = true;
    return true;
}

bool ZtCorpusCache::validate() const {
    const std::uint64_t texts = m_texts.size(), syllables = m_syllables.size(), letters = m_letters.size(),
                        variants = m_syllableTexts.size(), pool = m_pool.size();
    // Every string ends inside the pool.
    if (pool > 0 && m_pool.back() != '\0') return false;
    const auto inPool = [&](std::uint64_t offset) { return offset < pool; };
    // First indexes have 28 bits and counts four, so the sums cannot wrap. An empty range may
    // start right at the end.
    for (const Entry& e : m_entries)
        if (firstOf(e.texts) + countOf(e.texts) > texts) return false;
    for (const Text& t : m_texts)
        if (firstOf(t.syllables) + countOf(t.syllables) > syllables || !inPool(t.word) || !inPool(t.keystroke) ||
            t.owner >= m_entries.size())
            return false;
    for (const Syllable& s : m_syllables) {
        // The first letter needs no mask, since it fills all the bits from 36 up.
        const std::uint64_t letterCount = (s.info >> 32) & 0xF, firstLetter = s.info >> 36;
        if (firstOf(s.info) + countOf(s.info) > variants || firstLetter + letterCount > letters || s.owner >= texts)
            return false;
    }
    for (const SyllableText& v : m_syllableTexts)
        if (!inPool(v.offset) || v.owner >= syllables) return false;
    for (std::uint64_t i : m_keyOrder)
        if (i >= texts) return false;
    for (std::uint64_t i : m_syllableOrder)
        if (i >= variants) return false;
    return true;
}

// The file shrinks to 4 bytes, less than a header, so read() refuses it too, not just the stamp
// comparison.
bool ZtCorpusCache::setDirty() {
    release();
    std::ofstream file(m_path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    std::string zero;
    put32(zero, 0);
    file.write(zero.data(), 4);
    return static_cast<bool>(file);
}

// The collected words, path and stamp stay: pack() calls this first and then still needs them.
void ZtCorpusCache::release() {
    m_loaded = false;
    std::vector<Entry>().swap(m_entries);
    std::vector<Text>().swap(m_texts);
    std::vector<Syllable>().swap(m_syllables);
    std::vector<SyllableChar>().swap(m_letters);
    std::vector<SyllableText>().swap(m_syllableTexts);
    std::vector<char>().swap(m_pool);
    std::vector<std::uint64_t>().swap(m_keyOrder);
    std::vector<std::uint64_t>().swap(m_syllableOrder);
}
