// The rule engine's test doubles.
#include "RuleTestLine.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "phonetic/EngineTableWriters.h"
#include "phonetic/WindowsBase.h"

namespace RuleTest {

// The tables go through files in the test's own directory, so the tests use the same writers and
// loaders that handle table files. The three trees are loaded before the general rules, which
// refer to their classes, kinds and environments.
RuleTables::RuleTables(const GeneralRuleModel& rules) : m_tables(new gnRuleManagerForRead) {
    PhoneticTest::FixtureTables fixture;
    std::string error;
    const std::string camn = m_dir.file("camn.tab"), phrase = m_dir.file("phrase.tab"), env = m_dir.file("env.tab"),
                      gnrule = m_dir.file("gnrule.tab");
    EXPECT_TRUE(writeSemanticTree(fixture.camn, camn, error)) << error;
    EXPECT_TRUE(writePhraseTree(fixture.phrase, phrase, error)) << error;
    EXPECT_TRUE(writeEnvironmentTree(fixture.env, env, error)) << error;
    EXPECT_TRUE(writeGeneralRules(rules, fixture.camn, fixture.phrase, fixture.env, gnrule, error)) << error;
    // The qualified names pick the loader of one base class; a plain loadTable call means the
    // loader of the general rules.
    EXPECT_EQ(0, m_tables->semnTable::loadTable(camn, false));
    EXPECT_EQ(0, m_tables->phraseTree::loadTable(phrase));
    // This loader reports success with true, whereas the ones around it return 0.
    EXPECT_TRUE(m_tables->environment::loadTable(env));
    std::string message;
    // The status is kept in the object as well as checked here, because a constructor cannot
    // return it.
    m_status = m_tables->loadTable(gnrule, message);
    EXPECT_EQ(0, m_status) << message;
}

namespace {

// One database serves all test lines. It is built at the first call, and nothing is loaded into it
// here.
superBase& unloadedDatabase() {
    static WindowsBase database;
    return database;
}

}  // namespace

TestLine::TestLine(const gnRuleManager& tables, short records, short entries)
    : m_tables(tables), m_slots(static_cast<std::size_t>(records)), m_entries(static_cast<std::size_t>(entries)) {
    // The engine gets raw pointers into the two vectors, so they must not be resized while the
    // line lives. That is why both have their full size from the start.
    setLinkStore(m_slots.data(), records);
    setSemnStore(m_entries.data(), entries);
    EXPECT_EQ(0, install(unloadedDatabase(), records, entries));
}

short TestLine::addUnit(const TestUnit& u) {
    units.push_back(u);
    // The index stays valid as the line grows; a pointer into units would not, since push_back may
    // move the elements.
    return static_cast<short>(units.size() - 1);
}

short TestLine::addSyllable(std::vector<short> readings) {
    TestUnit u;
    // The code is the first reading, or 0 without readings. It must be set before the vector is
    // moved away in the next step.
    u.code = readings.empty() ? 0 : readings[0];
    u.readings = std::move(readings);
    return addUnit(u);
}

short TestLine::addRun(std::uint8_t semClass) {
    TestUnit u;
    // The negative code sets a run apart from syllables. It has no readings and no records, so its
    // class is what can match.
    u.code = -1005;
    u.runClass = semClass;
    return addUnit(u);
}

short TestLine::addMark() {
    TestUnit u;
    u.code = -1005;
    // Same code as a run; the zero length is what keeps a mark from using up room in a rule's
    // window.
    u.length = 0;
    return addUnit(u);
}

// Gives the position after the last unit a real entry of length 0. With three syllables the end is
// unit 3.
void TestLine::end() {
    TestUnit u;
    u.code = kAuEndOfLine;
    u.length = 0;
    addUnit(u);
}

short TestLine::newTaggedRecord(const std::vector<std::uint8_t>& classes) {
    const short r = newVoc(static_cast<short>(classes.size()));
    // Record 0 stands for no record in the chains, so a usable record must have a number above 0.
    EXPECT_GT(r, 0);
    for (std::size_t i = 0; i < classes.size(); ++i) {
        ruleInfo t;
        t.semClass = classes[i];
        t.tagFlags = kTagValid;
        writeTag(r, static_cast<short>(i), t);
    }
    return r;
}

void TestLine::link(short unit, short record) {
    // at points to the link itself and not to a record, so an empty chain needs no case of its
    // own: the new number goes into units[unit].first or into the last record's next.
    short* at = &units[unit].first;
    while (*at > 0) at = &voc(*at).next;
    *at = record;
    // Ends the chain. Appending keeps the order of the add calls, which the tests rely on when
    // they index recordsAt().
    voc(record).next = 0;
}

short TestLine::addWord(short unit, const std::vector<std::uint16_t>& chars, const std::vector<std::uint8_t>& classes,
                        bool valid, int source, const std::vector<std::uint8_t>& readingIndex) {
    const short r = newTaggedRecord(classes);
    vocaInfo& v = voc(r);
    v.setValid(valid);
    // One byte holds both values: the character count in the low bits and the word source from
    // kWordSourceShift upwards. The count must stay below the shifted part.
    v.wordByte = static_cast<std::uint8_t>(chars.size() | (source << kWordSourceShift));
    for (std::size_t i = 0; i < chars.size(); ++i)
        v.chars[i] = taggedVocWord{chars[i], i < readingIndex.size() ? readingIndex[i] : std::uint8_t{0}};
    // Linked last, when the record is complete.
    link(unit, r);
    return r;
}

short TestLine::addPhrase(short unit, std::uint8_t kind, const std::vector<std::uint8_t>& ends,
                          const std::vector<std::uint8_t>& classes) {
    // A phrase record holds at most kMaxPhraseEnds ends, the leading 0 included.
    const std::size_t count = ends.size();
    // Checked before a record is taken, so a refused phrase uses up no slot and leaves the unit's
    // chain as it was.
    if (count == 0 || count > static_cast<std::size_t>(kMaxPhraseEnds))
        throw std::invalid_argument("TestLine::addPhrase: 1 to kMaxPhraseEnds part ends");
    const short r = newTaggedRecord(classes);
    phraseInfo& p = phrase(r);
    // The new bits are added to those newTaggedRecord left in the flags, so they are not lost.
    p.flags = static_cast<std::uint16_t>(p.flags | kRecTypePhrase | kRecValid);
    p.kind = kind;
    // The ends include the leading 0, so there is one part fewer than ends: {0, 1} is one part
    // covering one unit.
    p.partCount = static_cast<std::uint8_t>(count - 1);
    // The count is read once: a byte written into the record could, for the compiler, be the vector's.
    for (std::size_t i = 0; i < count; ++i) p.partEnds[i] = ends[i];
    link(unit, r);
    return r;
}

std::vector<short> TestLine::recordsAt(short unit) const {
    std::vector<short> out;
    // The numbers are copied out, so a list taken before a run does not change when the run adds
    // records.
    for (short r = units[unit].first; r > 0; r = voc(r).next) out.push_back(r);
    return out;
}

// Ends are exclusive: a word on unit 1 is passed as wordStart 1 and wordEnd 2.
std::uint16_t TestLine::runCluster(const Bytes& cluster, std::uint8_t semClass, short sentenceStart, short wordStart,
                                   short wordEnd, short sentenceEnd) {
    return ruleClusterForRead::run(cluster.data(), cluster.size(), *this, semClass, sentenceStart, wordStart, wordEnd,
                                   sentenceEnd);
}

short TestLine::auCode(short unit) const {
    // Positions before the first or after the last unit answer as the end of the line. Windows may
    // therefore look beyond either side without a check of their own.
    return unit >= 0 && unit < static_cast<short>(units.size()) ? units[unit].code : kAuEndOfLine;
}
bool TestLine::auIsBreak(short unit) const { return unit >= 0 && unit < static_cast<short>(units.size()) && units[unit].isBreak; }
short TestLine::auLength(short unit) const {
    return unit >= 0 && unit < static_cast<short>(units.size()) ? units[unit].length : 0;
}
short TestLine::auFirstRecord(short unit) const {
    // Outside the line there is no record, so a walk over the chain ends at once.
    return unit >= 0 && unit < static_cast<short>(units.size()) ? units[unit].first : 0;
}
// This and the three accessors below index directly, so the unit, and for auPcode the reading too,
// must exist.
std::uint8_t TestLine::auRunClass(short unit) const { return units[unit].runClass; }
short TestLine::auReadingCount(short unit) const { return static_cast<short>(units[unit].readings.size()); }
short TestLine::auPcode(short unit, short reading) const { return units[unit].readings[reading]; }
std::uint16_t TestLine::auFixedChar(short unit) const { return units[unit].fixed; }

// The rule's environment goes first and the user's second, as the branch is followed from the
// general to the special: 1 holds for a user in 3, while 2 does not. An empty user list gives
// false.
bool TestLine::checkUserAncient(std::uint8_t env) const {
    for (std::uint8_t mine : userEnvironments)
        if (m_tables.environment::branchTo(env, mine)) return true;
    return false;
}

short TestLine::newPhraseNode(std::uint8_t kind, std::uint8_t semClass, short level, short monopoly, const short* stops,
                              short n) {
    // Notes the call instead of building a phrase. n parts have n + 1 stops, hence the extra
    // element, and they are copied so that the tests can read them after the run.
    phraseCalls.push_back(PhraseCall{kind, semClass, level, monopoly, std::vector<short>(stops, stops + n + 1)});
    return 2;
}

}  // namespace RuleTest
