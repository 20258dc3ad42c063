// Acronym recall over the Chinese search-typing engine.
#include "chinese/AcronymMode.h"

#include "search_typing/SearchTypingDLLCh.h"

// Adapts the engine's acronym query and its append call to the recall-mode interface, passing the
// configured input method's name with each call. Without an engine a query gives an empty list and
// an added word is dropped silently.
AcronymMode::AcronymMode(const SpecialModeConfig& config, SearchTypingDLLCh* engine)
    : ChineseRecallMode("記憶快打", config, engine)
{
    m_isAcronym = true;
}

AcronymMode::~AcronymMode() = default;

std::vector<CandidateInfo> AcronymMode::generateCandidates(const std::string& keys)
{
    if (!m_engine) return {};
    return CandidateInfo::FromStringVectorToDisplaycandidate(
        m_engine->acronymQuerySequencesChinese(keys, m_config.imeName), keys, CandidateSourceSpecialMode);
}

void AcronymMode::commitCustomWordToDB(const ProfileManagerEventArg& arg)
{
    if (m_engine) m_engine->appendTextChinese(arg.word, arg.keys, m_config.imeName);
}
