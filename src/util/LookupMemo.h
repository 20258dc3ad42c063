// Remembered answers of look-ups whose data does not change while they are remembered.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>

/// Answers by key (bytes), at most a fixed number of them: when full, the memo forgets all at once
/// before it remembers the next. Typing a line asks again and again for the same few hundred keys,
/// so a rare fresh start costs little and the memory stays bounded.
template <typename Answer>
class LookupMemo {
public:
    /// Remembers at most capacity answers (at least one).
    explicit LookupMemo(std::size_t capacity) : m_capacity(capacity > 0 ? capacity : 1) {}

    /// The remembered answer of the key; null when there is none. Valid until the next remember or forget.
    const Answer* find(const std::string& key) const
    {
        const auto it = m_answers.find(key);
        return it == m_answers.end() ? nullptr : &it->second;
    }
    /// Remembers the key's answer (replacing one remembered before) and returns the kept copy, valid as find's.
    const Answer& remember(const std::string& key, Answer answer)
    {
        if (m_answers.size() >= m_capacity && m_answers.find(key) == m_answers.end()) m_answers.clear();
        return m_answers.insert_or_assign(key, std::move(answer)).first->second;
    }
    /// Forgets every answer.
    void forget() { m_answers.clear(); }
    /// Number of answers remembered.
    std::size_t size() const { return m_answers.size(); }

private:
    std::size_t m_capacity;
    std::unordered_map<std::string, Answer> m_answers;
};
