// Sub-sequence recall over the Chinese search-typing engine.
#include "chinese/SubSeqMode.h"

#include "search_typing/SearchTypingDLLCh.h"

// Passes recall queries and deletions to the search-typing engine under the configured input
// method's name, while an added word takes the inherited selection path.
SubSeqMode::SubSeqMode(const SpecialModeConfig& config, SearchTypingDLLCh* engine)
    : ChineseRecallMode("成語快打", config, engine)
{
    m_isSubSeq = true;
}

SubSeqMode::~SubSeqMode() = default;

std::vector<CandidateInfo> SubSeqMode::generateCandidates(const std::string& keys)
{
    // Without an engine a query finds nothing instead of failing.
    if (!m_engine) return {};
    return CandidateInfo::FromStringVectorToDisplaycandidate(
        m_engine->subSeqQuerySequencesChinese(keys, m_config.imeName), keys, CandidateSourceSpecialMode);
}

void SubSeqMode::commitCustomWordToDB(const ProfileManagerEventArg& arg) { selectCandidate(arg.word, arg.keys); }

void SubSeqMode::deleteCustomWordFromDB(const ProfileManagerEventArg& arg) { deleteWordFromDB(arg.word); }

int SubSeqMode::deleteWordFromDB(const std::string& text)
{
    // -1 reports that there is no engine; otherwise the caller gets the engine's own result.
    return m_engine ? m_engine->removeDBChinese(m_config.userDbPath, text, m_config.imeName) : -1;
}
