// An owned, zero-terminated array of characters.
#pragma once

/// Null until the first assign. Not copied (it owns its array).
template <typename C>
class AVCharString {
public:
    AVCharString() = default;
    ~AVCharString() { delete[] m_text; }
    AVCharString(const AVCharString&) = delete;
    AVCharString& operator=(const AVCharString&) = delete;

    /// Holds count characters of source from index start, ended by a zero character; the caller keeps
    /// start + count within the source. A null source gives an empty text.
    void assign(const C* source, unsigned long start, unsigned long count) {
        C* fresh = new C[count + 1];
        for (unsigned long i = 0; source && i < count; ++i) fresh[i] = source[start + i];
        fresh[source ? count : 0] = C();
        delete[] m_text;
        m_text = fresh;
    }
    /// The held characters, null before the first assign.
    const C* c_str() const { return m_text; }

private:
    C* m_text = nullptr;
};
