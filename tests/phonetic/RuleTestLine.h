// Test doubles of the rule engine: the fixture trees with chosen general rules, and a line of units and candidates.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PhoneticFixture.h"
#include "RuleCompiler.h"
#include "phonetic/gnRuleManagerForRead.h"
#include "phonetic/ruleClusterForRead.h"
#include "phonetic/ruleLine.h"
#include "support/TestSupport.h"

namespace RuleTest {

// Semantic classes of the fixture tree: 1 Thing, 2 Act (categories); 3 person (under 1),
// 4 surname (under 3), 5 act (under 2), 6 given (under 3). Special class 8 (given names) is 6.
// Phrase kinds: 1 NP, 2 VP, 3 NAME (under 1). Environments: 1 time, 2 day and 3 night (under 1).
enum : std::uint8_t { kThing = 1, kAct = 2, kPerson = 3, kSurname = 4, kActClass = 5, kGiven = 6 };
enum : std::uint8_t { kNP = 1, kVP = 2, kNAME = 3 };

/// The fixture's semantic, phrase and environment trees and the given general rules, loaded.
class RuleTables {
public:
    explicit RuleTables(const GeneralRuleModel& rules = GeneralRuleModel{});
    gnRuleManagerForRead& tables() { return *m_tables; }
    /// Status of the general rules' load (0 when loaded).
    short status() const { return m_status; }

private:
    ZeltoTest::TempDir m_dir;
    std::unique_ptr<gnRuleManagerForRead> m_tables;
    short m_status = 0;
};

struct TestUnit {
    short code = 0;  ///< >= 0 a syllable, -1000 the end, -1005 a run of other characters
    bool isBreak = false;
    short length = 1;
    short first = 0;
    std::uint8_t runClass = 0;
    std::vector<short> readings{0};
    std::uint16_t fixed = 0;
};

struct PhraseCall {
    std::uint8_t kind;
    std::uint8_t semClass;
    short level;
    short monopoly;
    std::vector<short> stops;
};

/// A line whose units the test lays out; candidate records are appended at the end of each unit's list.
class TestLine : public ruleLine {
public:
    explicit TestLine(const gnRuleManager& tables, short records = 64, short entries = 1024);

    /// A syllable unit with these reading codes; returns its index.
    short addSyllable(std::vector<short> readings = {0});
    /// A run unit of a semantic class.
    short addRun(std::uint8_t semClass);
    /// A word-boundary mark (a run of length 0).
    short addMark();
    /// The end unit.
    void end();
    /// A word record at unit (characters with reading index 0 unless given), with one tag per class.
    short addWord(short unit, const std::vector<std::uint16_t>& chars, const std::vector<std::uint8_t>& classes = {},
                  bool valid = true, int source = 0, const std::vector<std::uint8_t>& readingIndex = {});
    /// A phrase record at unit with part ends (entry 0 is 0) and tags.
    short addPhrase(short unit, std::uint8_t kind, const std::vector<std::uint8_t>& ends,
                    const std::vector<std::uint8_t>& classes = {});
    /// Records at unit, in list order.
    std::vector<short> recordsAt(short unit) const;
    /// Runs a normalised cluster for the word [wordStart, wordEnd) of the sentence [sentenceStart, sentenceEnd).
    std::uint16_t runCluster(const Bytes& cluster, std::uint8_t semClass, short sentenceStart, short wordStart,
                             short wordEnd, short sentenceEnd);

    std::vector<TestUnit> units;
    std::vector<std::uint8_t> userEnvironments;
    std::vector<PhraseCall> phraseCalls;
    int overflows = 0;

    short auCode(short unit) const override;
    bool auIsBreak(short unit) const override;
    short auLength(short unit) const override;
    short auFirstRecord(short unit) const override;
    std::uint8_t auRunClass(short unit) const override;
    short auReadingCount(short unit) const override;
    short auPcode(short unit, short reading) const override;
    std::uint16_t auFixedChar(short unit) const override;
    std::uint8_t defaultWeight() const override { return 10; }
    const gnRuleManager& ruleTables() const override { return m_tables; }
    bool checkUserAncient(std::uint8_t env) const override;
    short newPhraseNode(std::uint8_t kind, std::uint8_t semClass, short level, short monopoly, const short* stops,
                        short n) override;
    void noteStoreOverflow() override { ++overflows; }

protected:
    int semnIncrement(short) override { return -1; }
    int linkIncrement(short) override { return -1; }

private:
    short addUnit(const TestUnit& u);
    // A fresh record with one valid tag per class.
    short newTaggedRecord(const std::vector<std::uint8_t>& classes);
    void link(short unit, short record);
    const gnRuleManager& m_tables;
    std::vector<candidateSlot> m_slots;
    std::vector<std::int16_t> m_entries;
};

}  // namespace RuleTest
