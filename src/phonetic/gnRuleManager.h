// gnRuleManager: holds the semantic tree, the phrase tree, the environment tree and the general-rule body in one object.
#pragma once

#include <cstdint>
#include <vector>

#include "phonetic/environment.h"
#include "phonetic/phraseTree.h"
#include "phonetic/semnTable.h"

// The general-rule body of "gnrule.tab" in memory, regions in order:
//   section table     nrTotal entries of 4 bytes (16-bit offset in the rule area, 8-bit section count, 8 reserved)
//   phrase-rule index prTotal entries of 6 bytes (16-bit offset, 16-bit section count, 8-bit kind, 8-bit class)
//   class-rule index  csCount + 1 entries of 12 bytes (three pairs: 16-bit offset, 16-bit section count)
//   rule area         saveTop bytes of rule sections
// nrTotal here is the doubled count of the file.

class gnRuleManager : public semnTable, public phraseTree, public environment {
public:
    gnRuleManager() = default;
    ~gnRuleManager() override = default;

    /// Frees the phrase tree's parents and the rule body.
    void releaseTable();

    std::uint32_t semnStampOfRules() const { return m_stampSemn; }
    std::uint32_t phraseStampOfRules() const { return m_stampPhrase; }
    std::uint32_t envStampOfRules() const { return m_stampEnv; }
    /// The rules' own stamp, which "zelto.tab" must carry.
    std::uint32_t ruleStamp() const { return m_stampOwn; }
    bool hasRules() const { return !m_ruleBody.empty(); }

    /// Entries of the section table (the doubled count).
    std::uint16_t nrTotal() const { return m_nrTotal; }
    std::uint16_t prTotal() const { return m_prTotal; }
    std::uint16_t saveTop() const { return m_saveTop; }
    /// Number of class-rule entries (csCount + 1 when loaded).
    int classRuleCount() const { return m_classRuleCount; }
    /// Start of each region inside the body; null without rules.
    const std::uint8_t* sectionTable() const { return region(0); }
    const std::uint8_t* phraseRuleIndex() const { return region(m_nrTotal * 4u); }
    const std::uint8_t* classRuleIndex() const { return region(m_nrTotal * 4u + m_prTotal * 6u); }
    const std::uint8_t* ruleArea() const { return region(m_nrTotal * 4u + m_prTotal * 6u + m_classRuleCount * 12u); }

protected:
    const std::uint8_t* region(std::size_t offset) const {
        return m_ruleBody.empty() ? nullptr : m_ruleBody.data() + offset;
    }

    std::uint32_t m_stampSemn = 0;
    std::uint32_t m_stampPhrase = 0;
    std::uint32_t m_stampEnv = 0;
    std::uint32_t m_stampOwn = 0;
    std::uint16_t m_nrTotal = 0;
    std::uint16_t m_prTotal = 0;
    std::uint16_t m_saveTop = 0;
    int m_classRuleCount = 0;
    std::vector<std::uint8_t> m_ruleBody;
};
