// The phraseologist's phrase lists remembered between the predictions of a line.
#include "chinese/PhraseLookupMemo.h"

#include "tables/DAOIMTable.h"
#include "tables/ProfileManager.h"

// Compares the four identifying values with those of the previous call before overwriting them, so
// a single difference empties the memo; a null table counts as 0 databases and a null store as
// stamp 0.
void PhraseLookupMemo::begin(DAOIMTable* table, ProfileManager* profiles)
{
    const std::uint64_t stamp = profiles ? profiles->answerStamp() : 0;
    const std::size_t phraseDbs = table ? table->extraPhraseDbCount() : 0;
    if (table != m_table || phraseDbs != m_phraseDbs || profiles != m_profiles || stamp != m_stamp) m_lists.forget();
    m_table = table;
    m_phraseDbs = phraseDbs;
    m_profiles = profiles;
    m_stamp = stamp;
}
