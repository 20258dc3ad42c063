// The system next-word lists in their hash table.
#include "english/StringMasterDetail.h"

#include "util/AVString.h"

// Builds next-word lists in pooled memory and looks them up by hash. setMaster and addDetail
// gather one list in temporary members, then pack copies its texts to the arena and enters the
// record in the table.
StringMasterDetail::StringMasterDetail() : m_records(64), m_pointers(64), m_table(kBuckets) {}

void StringMasterDetail::setMaster(const std::string& text) {
    m_master = text;
    m_details.clear();
}

void StringMasterDetail::addDetail(const std::string& text) { m_details.push_back(text); }

// The gathered details stay until the next setMaster, which must therefore precede each new list.
bool StringMasterDetail::pack() {
    ZtDetailListOfMaster* record = m_records.newItem(1);
    record->mMaster = m_strings.newString(m_master.c_str());
    record->mDetailCount = m_details.size();
    record->mDetails = m_pointers.newItem(record->mDetailCount);
    for (std::size_t i = 0; i < m_details.size(); ++i) record->mDetails[i] = m_strings.newString(m_details[i].c_str());
    return m_table.put(record, AVString::hashcode(m_master.c_str()));
}

// A temporary record holding only the master serves as the search key.
const ZtDetailListOfMaster* StringMasterDetail::find(const std::string& master) const {
    ZtDetailListOfMaster key;
    key.mMaster = const_cast<char*>(master.c_str());
    return m_table.get(&key, AVString::hashcode(master.c_str()));
}

void StringMasterDetail::release() {
    // The table refers to the pooled records, so it is emptied first.
    m_table.clean();
    m_records.releaseAll();
    m_pointers.releaseAll();
    m_strings.clean();
    m_master.clear();
    m_details.clear();
}
