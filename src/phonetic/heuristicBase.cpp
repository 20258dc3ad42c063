// The learned-record store: lessons, their merging and promotion, and USER.LRN.
#include "phonetic/heuristicBase.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "phonetic/EngineBytes.h"
#include "phonetic/UserFileOutput.h"

namespace {

// Maintains a store of learned words with signed scores that lessons push up or down. learn merges
// lessons into matching records, makes room, appends the results at the end and hands at most one
// word that reached +4 or -4 to promote, which changes the custom words. Removal has two stages:
// records are flagged dead in place and compact reclaims their slots later, so loops over the
// store must skip dead ones. In memory the codes are table indexes; loading and saving convert
// them from and to phonetic codes.
constexpr std::uint16_t kUnknownCode = 0x8000;  // a code the same-phonetic table lacks, kept as it was

bool sameWord(const learnRecord& a, const learnRecord& b) {
    if (a.length() != b.length()) return false;
    for (short i = 0; i < a.length(); ++i)
        if (a.codes[i] != b.codes[i] || a.chars[i] != b.chars[i]) return false;
    return true;
}

// Zero is opposite to nothing, which learn relies on when a score lands on 0.
bool opposite(int a, int b) { return (a < 0 && b > 0) || (a > 0 && b < 0); }

}  // namespace

learnRecord heuristicBase::recordAt(short index) {
    learnRecord r{};
    readLearnRec(&r, index);
    return r;
}

void heuristicBase::storeAt(short index, const learnRecord& record) { writeLearnRec(index, &record); }

int heuristicBase::cmpLearnVoc(const learnRecord& a, const learnRecord& b) {
    if (a.length() != b.length()) return a.length() - b.length();
    const short n = std::min<short>(a.length(), kMaxWordLength);
    const int d = int16cmp(reinterpret_cast<const std::int16_t*>(a.codes), reinterpret_cast<const std::int16_t*>(b.codes), n);
    if (d != 0) return d;
    // Writing the low byte first fixes the order on any machine: 0xA4E5 sorts after 0xA540,
    // because E5 is compared with 40.
    std::uint8_t ab[8], bb[8];
    for (short i = 0; i < n; ++i) {
        writeLE16(ab + 2 * i, a.chars[i]);
        writeLE16(bb + 2 * i, b.chars[i]);
    }
    return std::memcmp(ab, bb, 2 * static_cast<std::size_t>(n));
}

// Records of equal length have only offset 0 to test, so they match when their codes agree,
// whatever their characters.
bool heuristicBase::phonInclude(const learnRecord& a, const learnRecord& b) {
    const short la = a.length(), lb = b.length();
    if (la < lb || lb < 1 || la > kMaxWordLength) return false;
    for (short offset = 0; offset <= la - lb; ++offset)
        for (short i = 0; i < lb; ++i)
            if (a.codes[offset + i] != b.codes[i]) return false;
    return true;
}

// A homophone with other characters counts as a rival too. The records are only flagged here, so
// indexes held by a caller stay valid.
void heuristicBase::killRivals(const learnRecord* lesson) {
    for (short i = 0; i < m_learnCount; ++i) {
        learnRecord r = recordAt(i);
        if (r.isDead() || !(phonInclude(r, *lesson) || phonInclude(*lesson, r))) continue;
        r.flags |= learnRecord::kDead;
        storeAt(i, r);
    }
}

void heuristicBase::compact() {
    ++m_changeStamp;
    short kept = 0;
    for (short i = 0; i < m_learnCount; ++i) {
        const learnRecord r = recordAt(i);
        if (r.isDead()) continue;
        // Moving records down in order keeps the oldest first, which the eviction priority and the
        // file depend on.
        if (kept != i) storeAt(kept, r);
        ++kept;
    }
    m_learnCount = kept;
}

void heuristicBase::demandExtraLearn(short n) {
    if (n < 1) return;
    short dead = 0;
    for (short i = 0; i < m_learnCount; ++i)
        if (recordAt(i).isDead()) ++dead;
    if (dead < n) {
        const short need = static_cast<short>(n - dead);
        struct ranked {
            long priority;
            short index;
        };
        std::vector<ranked> lowest;
        for (short i = 0; i < m_learnCount; ++i) {
            const learnRecord r = recordAt(i);
            if (r.isDead()) continue;
            // Low values go first. In a store of 500, a two-character record at index 0 with score
            // 1 gets 2 + 0 + 250 = 252, while one at index 200 with score 0 gets 202 and is
            // evicted sooner.
            const long priority = r.length() + i + (static_cast<long>(std::abs(r.score)) * m_learnCount) / 2;
            // An equal priority goes before the ones already listed: the later record is evicted first.
            auto at = std::find_if(lowest.begin(), lowest.end(), [priority](const ranked& x) { return x.priority >= priority; });
            lowest.insert(at, ranked{priority, i});
            if (lowest.size() > static_cast<std::size_t>(need)) lowest.pop_back();
        }
        for (const ranked& x : lowest) {
            learnRecord r = recordAt(x.index);
            r.flags |= learnRecord::kDead;
            storeAt(x.index, r);
        }
    }
    compact();
}

short heuristicBase::getHeurVocs(vocaIndexInfo* out, short room, const pcodeArray* readings, short n) {
    short found = 0;
    for (short i = 0; i < m_learnCount && found < room; ++i) {
        const learnRecord r = recordAt(i);
        // Records with score 0 or below stay in the store for learning but are not offered.
        if (r.isDead() || r.length() != n || r.score <= 0) continue;
        vocaIndexInfo v{};
        bool all = true;
        for (short u = 0; u < n && all; ++u) {
            all = false;
            for (short a = 0; a < readings[u].count && !all; ++a) {
                if (readings[u].codes[a] != static_cast<std::int16_t>(r.codes[u])) continue;
                // The tag is the position of the matching reading: for readings 12 and 40, a
                // record code of 40 gives tag 1.
                v.chars[u] = taggedVocWord{r.chars[u], static_cast<std::uint8_t>(a)};
                all = true;
            }
        }
        if (!all) continue;
        v.chosenTag = kNoChosenTag;
        v.wordByte = static_cast<std::uint8_t>(n | kWordSourceMask | kWordAgreesFixed | kWordLearningMark | kWordLearned);
        v.baseB = n == 1 ? 3 : 21;
        v.baseA = n == 1 ? 0 : 22;
        v.tagSource = -1;
        out[found++] = v;
    }
    return found;
}

bool heuristicBase::existHeurVoc(const std::int16_t* codes, const std::uint16_t* big5, short n) {
    for (short i = 0; i < m_learnCount; ++i) {
        const learnRecord r = recordAt(i);
        if (r.isDead() || r.score <= 0 || r.length() != n) continue;
        bool same = true;
        for (short k = 0; k < n && same; ++k)
            same = static_cast<std::int16_t>(r.codes[k]) == codes[k] && r.chars[k] == big5[k];
        if (same) return true;
    }
    return false;
}

// The last argument of the custom calls picks the user words (0) or the suppressed words (1). An
// earlier decision is undone before a new one is made: a suppressed word is first released, not
// added as a user word, and a user word is first removed, not suppressed.
short heuristicBase::promote(const learnRecord& candidate) {
    const short n = candidate.length();
    const auto* syllables = reinterpret_cast<const std::int16_t*>(candidate.codes);
    const std::uint16_t* word = candidate.chars;
    if (candidate.score >= 4) {
        if (existCustVoc(syllables, word, n, 1)) {
            killRivals(&candidate);
            delCustVoc(syllables, word, n, 1);
            return kRestored;
        }
        if (existCustVoc(syllables, word, n, 0)) return kNothingPromoted;
        killRivals(&candidate);
        addCustVoc(syllables, word, n, 0);
        return kBecameUserWord;
    }
    if (candidate.score <= -4) {
        if (existCustVoc(syllables, word, n, 0)) {
            killRivals(&candidate);
            delCustVoc(syllables, word, n, 0);
            return kUserWordRemoved;
        }
        if (existCustVoc(syllables, word, n, 1)) return kNothingPromoted;
        if (existMainVoc(syllables, word, n)) {
            killRivals(&candidate);
            addCustVoc(syllables, word, n, 1);
            return kSuppressed;
        }
    }
    return kNothingPromoted;
}

short heuristicBase::learn(learnRecord* lessons, short n) {
    if (n < 1 || !lessons) return kNothingPromoted;
    m_learnFlags |= 1;
    ++m_changeStamp;
    std::sort(lessons, lessons + n, [](const learnRecord& a, const learnRecord& b) { return cmpLearnVoc(a, b) < 0; });
    std::vector<char> merged(static_cast<std::size_t>(n), 0), dropped(static_cast<std::size_t>(n), 0);
    bool haveCandidate = false;
    learnRecord candidate{};
    short unmerged = n;
    for (short i = 0; i < m_learnCount && unmerged > 0; ++i) {
        learnRecord stored = recordAt(i);
        if (stored.isDead()) continue;
        short j = 0;
        while (j < n && (merged[j] || dropped[j] || !sameWord(stored, lessons[j]))) ++j;
        if (j == n) continue;
        const learnRecord lesson = lessons[j];
        // The old record is retired even when its score lives on; the merged lesson is appended
        // later, which makes the word the youngest and harder to evict.
        stored.flags |= learnRecord::kDead;
        storeAt(i, stored);
        const std::int8_t sum = static_cast<std::int8_t>(stored.score + lesson.score);
        int t;
        if (opposite(stored.score, lesson.score)) {
            // Counting the opposing lesson twice lets it win early: stored 3 and lesson -1 give
            // sum 2 and t 1, and the word stays with 2; stored 1 and lesson -1 give t -1, and it
            // is dropped.
            t = sum + lesson.score;
        } else if (sum < -3 || sum > 3) {
            // One word can be promoted per call; the longest wins, and on a tie the one stored
            // earlier.
            if (!haveCandidate || stored.length() > candidate.length()) {
                candidate = stored;
                candidate.score = sum;
                haveCandidate = true;
            }
            // The reversed sign forces the drop below: stored 3 and lesson 1 give sum 4 and t -5.
            t = -(sum + 1);
        } else {
            t = sum;
        }
        --unmerged;
        if (opposite(t, stored.score)) {
            dropped[j] = 1;  // opposite lessons cancel; a promoted word leaves the learned store
        } else {
            lessons[j] = stored;
            lessons[j].score = sum;
            merged[j] = 1;
        }
    }
    std::vector<learnRecord> remaining;
    for (short j = 0; j < n; ++j) {
        if (dropped[j]) continue;
        learnRecord l = lessons[j];
        const short len = l.length();
        if (len < 1 || len > kMaxWordLength || l.score == 0) continue;
        const auto* syllables = reinterpret_cast<const std::int16_t*>(l.codes);
        if (l.score > 0 && existCustVoc(syllables, l.chars, len, 0)) continue;
        if (l.score < 0 && (existCustVoc(syllables, l.chars, len, 0) || existCustVoc(syllables, l.chars, len, 1) ||
                            existMainVoc(syllables, l.chars, len)))
            continue;
        if (!merged[j] && l.isTentative()) l.score = 0;  // offers nothing until a later lesson raises it
        // A merged lesson was copied from its record after that was flagged dead; with the bit
        // left on, compact would discard it.
        l.flags = static_cast<std::uint8_t>(l.flags & ~learnRecord::kDead);
        remaining.push_back(l);
    }
    // Dead slots are part of m_learnCount: 495 records, 3 of them dead, and 10 to add ask for 5
    // slots, so 2 live ones are evicted and 490 remain.
    demandExtraLearn(static_cast<short>(m_learnCount + static_cast<short>(remaining.size()) - kLearnCapacity));
    for (const learnRecord& l : remaining)
        if (m_learnCount < kLearnCapacity) storeAt(m_learnCount++, l);
    // Promotion comes after the append so that killRivals reaches the new records too.
    const short result = haveCandidate ? promote(candidate) : static_cast<short>(kNothingPromoted);
    m_lessonsSinceSave += n;
    if (m_lessonsSinceSave >= kSaveEveryLessons) {
        // The counter restarts even if the save fails; the dirty bit stays set then, so a later
        // save still writes.
        m_lessonsSinceSave = 0;
        saveHeuristic();
    }
    return result;
}

short heuristicBase::loadLearnFrom(const std::string& path) {
    std::string bytes;
    if (!readUserFile(path, bytes) || bytes.size() < 4) return -1;
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    short count = static_cast<short>(readLE32(p) & 0xFFFF);
    if (count > kLearnCapacity) count = kLearnCapacity;
    if (count < 1) return 0;
    // A file of 68 bytes holds (68 - 4) / 18 = 3 whole records, whatever its count claims.
    const std::size_t whole = (bytes.size() - 4) / learnRecord::kBytes;
    if (whole < static_cast<std::size_t>(count)) {
        std::fprintf(stderr, "%s: %d learned records announced, %zu present\n", path.c_str(), count, whole);
        count = static_cast<short>(whole);
    }
    for (short i = 0; i < count; ++i) {
        learnRecord r = learnRecord::fromBytes(p + 4 + learnRecord::kBytes * static_cast<std::size_t>(i));
        if (r.length() < 1 || r.length() > kMaxWordLength) continue;
        for (short k = 0; k < r.length(); ++k) {
            // The flag lets saving restore the code unchanged: an unknown 0x1234 is kept as 0x9234
            // and written as 0x1234.
            const short index = pcode(r.codes[k]);
            r.codes[k] = index == kNoIndex ? static_cast<std::uint16_t>(kUnknownCode | r.codes[k])
                                           : static_cast<std::uint16_t>(index);
        }
        storeAt(m_learnCount++, r);
    }
    return 1;
}

short heuristicBase::loadHeuristic(const std::string& basePath) {
    const short custom = loadCustomBase(basePath);
    ++m_changeStamp;
    m_learnFlags = static_cast<std::uint8_t>(m_learnFlags & ~1);
    m_learnCount = 0;
    m_lessonsSinceSave = 0;
    m_learnBasePath = m_userBaseName;
    if (m_learnBasePath.empty()) return custom;
    short r = loadLearnFrom(m_learnBasePath + ".LRN");
    // An empty store returns 0 and counts as loaded, so the fallback is for a file that is
    // missing, unreadable or under 4 bytes.
    if (r < 0) {
        m_learnCount = 0;
        r = loadLearnFrom(m_learnBasePath + ".~RN");  // left by a save that did not finish
    }
    if (r < 0) {
        m_learnCount = 0;
        return custom;
    }
    return static_cast<short>(custom | kLearnFileLoaded);
}

short heuristicBase::saveHeuristic() {
    if (!(m_learnFlags & 1)) return 0;
    if (m_learnBasePath.empty()) return kLearnFileFailed;
    // Compacting first makes the count in the file equal to the live records.
    compact();
    std::string bytes;
    appendLE32(bytes, static_cast<std::uint32_t>(m_learnCount));
    for (short i = 0; i < m_learnCount; ++i) {
        learnRecord r = recordAt(i);
        for (short k = 0; k < r.length() && k < kMaxWordLength; ++k)
            r.codes[k] = (r.codes[k] & kUnknownCode) ? static_cast<std::uint16_t>(r.codes[k] & ~kUnknownCode)
                                                     : pcode14(static_cast<short>(r.codes[k]));
        std::uint8_t raw[learnRecord::kBytes];
        r.toBytes(raw);
        bytes.append(reinterpret_cast<const char*>(raw), sizeof raw);
    }
    std::string error;
    if (!writeUserFile(m_learnBasePath + ".LRN", bytes, m_learnBasePath + ".~RN", error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kLearnFileFailed;
    }
    // Cleared last, since compact may set the bit again through storeAt and a failed write must
    // stay pending.
    m_learnFlags = static_cast<std::uint8_t>(m_learnFlags & ~1);
    return 0;
}
