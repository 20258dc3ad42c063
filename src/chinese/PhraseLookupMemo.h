// The phraseologist's phrase lists remembered between the predictions of a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Vocabulary.h"
#include "util/LookupMemo.h"

class DAOIMTable;
class ProfileManager;

/// The phraseologist's list of the phrases starting at a span's first token and ending within it,
/// by the span's dash-joined codes. The lists hold while the table, its extra phrase databases,
/// the profile store and the store's answer stamp stay the same; begin with any other forgets them
/// all. Main thread only.
class PhraseLookupMemo {
public:
    /// Remembers at most capacity spans.
    explicit PhraseLookupMemo(std::size_t capacity = kCapacity) : m_lists(capacity) {}

    /// Forgets what does not hold for this table and store (refreshed by the caller); a null store
    /// has no learned words.
    void begin(DAOIMTable* table, ProfileManager* profiles);
    /// The list remembered for the span's codes; null when none. Valid until the next remember.
    const std::vector<Vocabulary>* find(const std::string& codes) const { return m_lists.find(codes); }
    /// Remembers the span's list.
    void remember(const std::string& codes, std::vector<Vocabulary> list) { m_lists.remember(codes, std::move(list)); }
    /// Forgets every list.
    void forget() { m_lists.forget(); }

    /// Spans of a line of some 25 syllables (325), and of the lines before it.
    static constexpr std::size_t kCapacity = 512;

private:
    LookupMemo<std::vector<Vocabulary>> m_lists;
    DAOIMTable* m_table = nullptr;
    std::size_t m_phraseDbs = 0;
    ProfileManager* m_profiles = nullptr;
    std::uint64_t m_stamp = 0;
};
