// What the acronym and sub-sequence modes share.
#include "chinese/ChineseRecallMode.h"

#include "search_typing/SearchTypingDLLCh.h"
#include "util/AVUtf8.h"

// Forwards the shared recall operations to the engine, adding the configuration's store path or
// input method name where the call needs them. Each one checks for a null engine first and then
// reports failure or an empty text.
ChineseRecallMode::ChineseRecallMode(const char* name, const SpecialModeConfig& config, SearchTypingDLLCh* engine)
    : SpecialMode(U8ToB5(name), engine, config), m_engine(engine)
{
    m_displayPrefix = name;
}

ChineseRecallMode::~ChineseRecallMode() = default;

std::string ChineseRecallMode::KeystrokesRepresentation(const std::string&, const std::string& representation)
{
    return representation;
}

bool ChineseRecallMode::preSearch()
{
    // True means stop, so a null engine ends the search just as a failed read does.
    return !m_engine || m_engine->readDBChinese(m_config.userDbPath, m_config.imeName) == -1;
}

int ChineseRecallMode::selectCandidate(const std::string& text, const std::string& keys)
{
    return m_engine ? m_engine->writeDBChineseSingle(text, keys, m_config.imeName) : -1;
}

void ChineseRecallMode::endContext() {}

std::string ChineseRecallMode::keystrokeOfResult(const std::string& text) const
{
    return m_engine ? m_engine->resultKeystroke(text) : std::string();
}
