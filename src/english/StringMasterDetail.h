// The English system next-word lists: each master word with the words likely to follow it.
#pragma once

#include <string>
#include <vector>

#include "english/ZtDetailListOfMaster.h"
#include "util/AVAllocate.h"
#include "util/AVCharAllocate.h"
#include "util/AVHashTable.h"

/// Built one master at a time (setMaster, addDetail..., pack); the texts live in its own arena. Not copied.
class StringMasterDetail {
public:
    static constexpr unsigned long kBuckets = 4096;

    StringMasterDetail();
    StringMasterDetail(const StringMasterDetail&) = delete;
    StringMasterDetail& operator=(const StringMasterDetail&) = delete;

    /// Makes the text the current master and empties the detail list.
    void setMaster(const std::string& text);
    /// Appends a detail word to the current master.
    void addDetail(const std::string& text);
    /// Stores the current master with its details; false (nothing stored) when the master is there already.
    bool pack();
    /// The stored list of the master word; null when there is none.
    const ZtDetailListOfMaster* find(const std::string& master) const;
    /// Forgets every list and frees their memory.
    void release();

private:
    AVCharAllocate m_strings;
    AVAllocate<ZtDetailListOfMaster> m_records;
    AVAllocate<char*> m_pointers;
    AVHashTable<ZtDetailListOfMaster> m_table;
    std::string m_master;
    std::vector<std::string> m_details;
};
