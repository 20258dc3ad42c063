// Fixtures of the translator tests.
#include "TranslatorFixture.h"

#include "PhoneticFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <sstream>

#include "phonetic/PhoneticCode.h"
#include "phonetic/superBase.h"
#include "util/AVUtf8.h"

namespace TranslatorTest {

using PhoneticTest::b5chars;
using PhoneticTest::code;
using PhoneticTest::utf8Of;

// Characters after the first are ignored, so a whole word can be passed to get its first
// character, as the learned-word tests do. Text that converts to no characters gives 0.
std::uint16_t big5Of(const std::string& utf8) {
    const std::vector<std::uint16_t> c = b5chars(utf8);
    return c.empty() ? 0 : c[0];
}

std::vector<std::uint8_t> tagData(std::uint8_t semClass, bool clusterClass1, const std::vector<std::uint8_t>& firstCluster,
                                  const std::vector<std::uint8_t>& secondCluster) {
    // The second byte tells what follows: bit 0 is the cluster class, 4 a first cluster, 2 a
    // second one. With a true cluster class and only a first cluster it is 1 | 4 = 5. The clusters
    // are appended without a length, the first before the second.
    std::vector<std::uint8_t> out{semClass, static_cast<std::uint8_t>((clusterClass1 ? 1 : 0) | (firstCluster.empty() ? 0 : 4) |
                                                                      (secondCluster.empty() ? 0 : 2))};
    out.insert(out.end(), firstCluster.begin(), firstCluster.end());
    out.insert(out.end(), secondCluster.begin(), secondCluster.end());
    return out;
}

std::vector<std::uint8_t> tagDataWith(std::uint8_t semClass, bool clusterClass1, bool second,
                                      const std::vector<std::uint8_t>& cluster) {
    // The cluster passed as empty leaves its presence bit clear, so the flag byte holds 2 when
    // second is true and 4 otherwise, plus the cluster class bit.
    return second ? tagData(semClass, clusterClass1, {}, cluster) : tagData(semClass, clusterClass1, cluster);
}

// Lets a failed comparison print lessons readably, for example {八趴, 2} or {八媽, -2, tentative}.
std::ostream& operator<<(std::ostream& out, const Lesson& l) {
    return out << "{" << l.word << ", " << l.score << (l.tentative ? ", tentative" : "") << "}";
}

// --- tables ---

Tables::Tables() {
    p2b.stamp = 20250101;
    camn.stamp = 11;
    camn.categoryCount = 2;
    // Each node is its parent's number and its name, and its own number is its position counted
    // from 1. So {1, "person"} in third place is class 3 under class 1. The class constants in the
    // header rely on this order, and the two categories come first, with parent 0.
    camn.nodes = {{0, "Thing"}, {0, "Act"},   {1, "person"}, {3, "surname"},
                  {2, "act"},   {3, "given"}, {1, "steady"}, {1, "loose"}};
    // Here the position is the number of the special class, counted from 0: kLoose has to stay at
    // 6 and kSurname at 7. The zeros keep the later entries in place.
    camn.specialClasses = {kSteady, kThing, 0, 0, kActClass, 0, kLoose, kSurname, kGiven};
    phrase.stamp = 33;
    // Numbered like the class nodes: NAME is kind 3 and lies under kind 1, NP.
    phrase.nodes = {{0, "NP"}, {0, "VP"}, {1, "NAME"}};
    env.stamp = 22;
    env.nodes = {{0, "time", U8ToB5("時間")}, {1, "day", U8ToB5("白天")}, {1, "night", U8ToB5("夜晚")}};
    gnrule.stamp = 44;
    // "!" is a sentence break, "," is not.
    syllable("#!", "！");
    syllable("#,", "，");
}

// One call fills two models that have to agree: the syllable's character list in p2b and one
// single-character word per character in zelto. For ㄅㄚ with 八巴, both words get the code of ㄅㄚ, and
// 八, being first, is the principal character.
std::string Tables::syllable(const std::string& zhuyin, const std::string& characters) {
    SamePhoneticEntry e;
    e.code = code(zhuyin);
    bool principal = true;
    for (std::uint16_t c : b5chars(characters)) {
        e.chars.push_back(SamePhoneticChar{c, principal});
        principal = false;
        MainDictionaryWord w;
        w.codes = {e.code};
        w.chars = {c};
        zelto.words.push_back(w);
    }
    p2b.entries.push_back(e);
    return zhuyin;
}

// A count above 8 is cut to 8, and zero or less adds nothing. Each call starts again from the
// first syllable, so a second call would enter the same syllables twice.
void Tables::addSyllables(int count) {
    static const char* const syllables[] = {"ㄅㄚ", "ㄆㄚ", "ㄇㄚ", "ㄈㄚ", "ㄉㄚ", "ㄊㄚ", "ㄋㄚ", "ㄌㄚ"};
    static const char* const characters[] = {"八巴", "趴爬", "媽麻", "發罰", "搭達", "他塔", "拿那", "拉啦"};
    for (int i = 0; i < count && i < 8; ++i) syllable(syllables[i], characters[i]);
}

// Returns the first match, so a character listed under two syllables gives the word added earlier.
// The pointer leads into the word list and is meant for immediate use, as adding words may move
// them. A missing character fails the test without stopping it, so callers must check for null.
MainDictionaryWord* Tables::singleWord(const std::string& character) {
    const std::uint16_t c = big5Of(character);
    for (MainDictionaryWord& w : zelto.words)
        if (w.chars.size() == 1 && w.chars[0] == c) return &w;
    ADD_FAILURE() << "no single-character word " << character;
    return nullptr;
}

// Changes the model only, so the character's syllable has to be added before this call and load
// has to come after it.
void Tables::charTags(const std::string& character, std::uint8_t tagCount, const std::vector<std::uint8_t>& ruleData) {
    if (MainDictionaryWord* w = singleWord(character)) {
        w->tagCount = tagCount;
        w->ruleData = ruleData;
    }
}

void Tables::charClasses(const std::string& character, const std::vector<std::uint8_t>& classes) {
    // Replaces the word's class list rather than adding to it.
    if (MainDictionaryWord* w = singleWord(character)) w->classes = classes;
}

MainDictionaryWord& Tables::word(const std::string& syllables, const std::string& characters, std::uint8_t scoreA,
                                 std::uint8_t scoreB) {
    return PhoneticTest::addDictionaryWord(zelto, syllables, characters, scoreA, scoreB);
}

// The models are written out as they stand at this moment, so later changes need another load.
// Loading again destroys the previous base, and a Line keeps a reference to its base, so lines
// made on the old one must not be used afterwards.
WindowsBase& Tables::load() {
    const EngineTablePaths paths = PhoneticTest::writeTables(m_dir.path(), p2b, camn, phrase, env, gnrule, zelto);
    m_base = std::make_unique<WindowsBase>();
    std::string message;
    // The loader's message is Big5 and is converted for the test output. A fatal assertion cannot
    // be used in a function that returns a value, so the test runs on after a failure here.
    EXPECT_EQ(0, m_base->loadTable(paths, message)) << B5ToU8(message);
    return *m_base;
}

// Needs load first, because the index comes from the loaded tables and not from the syllable's
// code alone.
short Tables::index(const std::string& zhuyin) const { return m_base->pcode(code(zhuyin)); }

// --- line ---

namespace {
// One unit is taken by the end unit, which leaves room for 69. At two bytes a syllable those use
// 138 of the 160 buffer bytes, so a line of syllables runs out of units first.
constexpr short kUnits = 70;
constexpr short kBufferBytes = 160;
constexpr short kEntries = 2048;
}  // namespace

Line::Line(WindowsBase& base, short records, bool growth)
    : m_base(base),
      m_growth(growth),
      m_units(kUnits),
      m_textBuf(kBufferBytes),
      m_fixedBuf(kBufferBytes),
      m_attrBuf(kBufferBytes, ' '),
      m_cutBuf(8),
      m_slots(records),
      m_entries(kEntries) {
    // The translator works through raw pointers while the vectors own the memory. Pointers and
    // capacities are set before install and reset run, and have to be set again whenever a vector
    // is resized.
    m_au = m_units.data();
    m_auCapacity = kUnits;
    m_text = m_textBuf.data();
    m_fixed = m_fixedBuf.data();
    m_attr = m_attrBuf.data();
    m_bufSize = kBufferBytes;
    m_cuts = m_cutBuf.data();
    m_cutCapacity = static_cast<short>(m_cutBuf.size());
    setLinkStore(m_slots.data(), records);
    setSemnStore(m_entries.data(), kEntries);
    EXPECT_EQ(0, install(base, records, kEntries));
    reset();
    // Learned words are left out by default; tests about lessons set a mask that includes
    // kSourceLearned.
    setSourceWord(kSourceMain | kSourceCustom);
}

// The unit after the last one is an end unit whose pos is the length of the text. The new unit
// takes over its place and position, and the end unit moves up by one. Two syllables typed into an
// empty line get pos 0 and 2, with the end at 4.
short Line::appendUnit(short code, short readings, short bytes) {
    const short u = m_auCount;
    // Copied by value because its place is cleared in the next step.
    const au end = m_au[u];
    m_au[u] = au{};
    m_au[u].code = code;
    m_au[u].setReadings(readings);
    m_au[u].pos = end.pos;
    m_au[u].length = 1;
    m_au[u + 1] = end;
    m_au[u + 1].pos = static_cast<short>(end.pos + bytes);
    ++m_auCount;
    for (short b = 0; b < bytes; ++b) {
        m_text[end.pos + b] = 0;
        m_fixed[end.pos + b] = 0;
        m_attr[end.pos + b] = ' ';
    }
    pruneRelatedLink(u);
    return u;
}

short Line::type(const std::string& zhuyin, const std::string& fixed) {
    std::vector<std::int16_t> codes;
    std::istringstream in(zhuyin);
    std::string one;
    while (std::getline(in, one, '|')) codes.push_back(m_base.pcode(code(one)));
    // Sorting makes the stored readings independent of the order in which they were typed.
    std::sort(codes.begin(), codes.end());
    short code = codes[0];
    // A single reading is stored in the unit itself. Several go into a block of m_semn, and the
    // unit's code is then the block's index. m_semn is read after the allocation, since a store
    // that grows gets a new address.
    if (codes.size() > 1) {
        code = blockRealloc(0, 0, static_cast<short>(codes.size()));
        std::copy(codes.begin(), codes.end(), m_semn + code);
    }
    const short u = appendUnit(code, static_cast<short>(codes.size()), 2);
    // The fixed character has to be in place before getRelatedLink looks up the words around the
    // unit.
    if (!fixed.empty()) fix(u, fixed);
    return getRelatedLink(u);
}

void Line::fix(short unit, const std::string& character) {
    const std::uint16_t c = big5Of(character);
    // The low byte is stored first: a value of 0x1234 becomes 0x34, 0x12. Two bytes are written,
    // so the unit has to be a syllable.
    m_fixed[m_au[unit].pos] = static_cast<char>(c & 0xFF);
    m_fixed[m_au[unit].pos + 1] = static_cast<char>(c >> 8);
}

void Line::typeAll(const std::string& syllables) {
    std::istringstream in(syllables);
    std::string s;
    while (in >> s) type(s);
}

short Line::mark() {
    // A mark takes no bytes, so the text and the attribute line stay as they are, yet it counts as
    // a unit. In "ㄅㄚ ㄆㄚ | ㄇㄚ" the mark is unit 2 and ㄇㄚ is unit 3.
    const short u = appendUnit(kAuOtherRun, 1, 0);
    m_au[u].length = 0;
    getRelatedLink(u);
    return u;
}

void Line::letters(const std::string& text) {
    const short u = appendUnit(kAuLetterRun, 1, static_cast<short>(text.size()));
    m_au[u].length = static_cast<short>(text.size());
    m_au[u].runClass = kThing;
    // Copied after appendUnit, which zeroes the bytes of the new unit. The whole run is one unit
    // whose length counts bytes.
    std::memcpy(m_text + m_au[u].pos, text.data(), text.size());
    getRelatedLink(u);
}

std::string Line::shown() const { return B5ToU8(std::string(m_text, m_text + m_au[m_auCount].pos)); }

// There is one attribute per byte, thus two per syllable: a two-syllable word reads "[--]".
std::string Line::marks() const { return std::string(m_attr, m_attr + m_au[m_auCount].pos); }

std::vector<std::string> Line::wordsAt(short unit, bool validOnly) const {
    std::vector<std::string> out;
    // Record number 0 ends the list. Phrase records share the list with words and are skipped.
    for (short r = m_au[unit].first; r > 0; r = voc(r).next) {
        if (voc(r).isPhrase() || (validOnly && !voc(r).isValid())) continue;
        std::string w;
        for (short i = 0; i < voc(r).length(); ++i) w += utf8Of(voc(r).chars[i].big5);
        out.push_back(w);
    }
    return out;
}

short Line::recordOf(short unit, const std::string& word) const {
    const std::vector<std::uint16_t> chars = b5chars(word);
    for (short r = m_au[unit].first; r > 0; r = voc(r).next) {
        // Comparing lengths first keeps 八 from matching 八趴. If the same text occurs twice, the
        // record nearer the head of the list is returned.
        if (voc(r).isPhrase() || voc(r).length() != static_cast<short>(chars.size())) continue;
        bool same = true;
        for (short i = 0; i < voc(r).length() && same; ++i) same = voc(r).chars[i].big5 == chars[i];
        if (same) return r;
    }
    return 0;
}

std::vector<short> Line::champion(std::vector<competingPhrase>& list, short& score) {
    // The search works on static members, so the results of an earlier call are cleared first and
    // the champion is copied out before another call can overwrite it. The list has to stay
    // unchanged while the search runs.
    s_phrOvrlap = list.data();
    s_phrOvrlapN = static_cast<short>(list.size());
    s_champScore = 0;
    s_phrChampN = 0;
    travelPhraseComb(0, 0, 0);
    score = s_champScore;
    return std::vector<short>(s_phrChamp, s_phrChamp + s_phrChampN);
}

short Line::freeRecords() const { return static_cast<short>(recordCapacity() - freshIndex()); }

short Line::delOneVocaFromHead() {
    if (m_auCount == 0) return 0;
    const au& head = m_au[0];
    // A syllable leaves with its whole word, a mark together with the unit after it, and a letter
    // run alone. The next line limits this to the units present, for a mark that ends the line.
    const short n = head.code >= 0 ? std::max<short>(head.length, 1) : (head.length == 0 ? 2 : 1);
    const short count = std::min(n, m_auCount);
    const short bytes = m_au[count].pos;
    m_committed += B5ToU8(std::string(m_text, m_text + bytes));
    // Links, phrases and reading blocks are released while the units still have their old numbers.
    // Only a syllable with several readings owns a block.
    for (short u = 0; u < count; ++u) {
        pruneAuLink(u, 1);
        clearPhrases(u);
        if (m_au[u].code >= 0 && m_au[u].readings() > 1) blockRealloc(m_au[u].code, m_au[u].readings(), 0);
    }
    // The end unit moves along, hence the + 1 here and the <= below. If a two-syllable word leaves
    // a line of five syllables, the end position falls from 10 to 6.
    std::copy(m_au + count, m_au + m_auCount + 1, m_au);
    for (short u = 0; u <= m_auCount - count; ++u) m_au[u].pos = static_cast<short>(m_au[u].pos - bytes);
    for (char* buffer : {m_text, m_fixed, m_attr}) std::copy(buffer + bytes, buffer + m_bufSize, buffer);
    m_auCount = static_cast<short>(m_auCount - count);
    // The update range moves with the units and stops at 0 when it began inside the removed part.
    m_updStart = static_cast<short>(std::max(0, m_updStart - count));
    m_updEnd = static_cast<short>(std::max(0, m_updEnd - count));
    return count;
}

short Line::incrementAuCut() {
    if (!registryGrows) return translator::incrementAuCut();
    m_cutBuf.resize(m_cutBuf.size() + 8);
    m_cuts = m_cutBuf.data();
    m_cutCapacity = static_cast<short>(m_cutBuf.size());
    return 0;
}

int Line::semnIncrement(short n) {
    if (!m_growth) return -1;
    // A positive n adds n / 2 entries, so 100 adds 50; otherwise 2048 are added. Resizing can move
    // the vector, so the store is registered again.
    m_entries.resize(m_entries.size() + (n > 0 ? n / 2 : 2048));
    setSemnStore(m_entries.data(), static_cast<short>(m_entries.size()));
    return 0;
}

int Line::linkIncrement(short n) {
    if (!m_growth) return -1;
    // The division rounds down: 56 adds two slots and a value from 1 to 27 adds none. Zero or less
    // adds 146.
    m_slots.resize(m_slots.size() + (n > 0 ? n / 28 : 146));
    setLinkStore(m_slots.data(), static_cast<short>(m_slots.size()));
    return 0;
}

std::string Line::textOf(const learnRecord& r) const {
    std::string out;
    for (short i = 0; i < r.length(); ++i) out += utf8Of(r.chars[i]);
    return out;
}

short Line::teach(learnRecord* lessonArray, short n) {
    // Lessons are captured as text before anything is passed on, so tests see them even when
    // passLessons is off and the store stays unchanged.
    for (short i = 0; i < n; ++i) lessons.push_back(Lesson{textOf(lessonArray[i]), lessonArray[i].score, lessonArray[i].isTentative()});
    return passLessons ? translator::teach(lessonArray, n) : 0;
}

}  // namespace TranslatorTest
