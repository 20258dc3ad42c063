// The rule-holding tree object.
#include "phonetic/gnRuleManager.h"

// Drops the rule body together with its stamps and region sizes, so hasRules turns false.
void gnRuleManager::releaseTable() {
    freePhrase();
    std::vector<std::uint8_t>().swap(m_ruleBody);
    m_stampSemn = m_stampPhrase = m_stampEnv = m_stampOwn = 0;
    m_nrTotal = m_prTotal = m_saveTop = 0;
    m_classRuleCount = 0;
}
