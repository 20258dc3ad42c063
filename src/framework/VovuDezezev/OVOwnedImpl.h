// The implementation pointer behind the framework's value handles, with its copy and delete rule.
#pragma once

namespace VovuDezezev {

/// Holds one implementation (may be null) and deletes it at the end when its shouldDelete() says
/// so; a copy holds the implementation's copy(). Impl needs shouldDelete() and copy().
template <class Impl>
class OVOwnedImpl {
public:
    explicit OVOwnedImpl(Impl* impl = nullptr) : m_impl(impl) {}
    OVOwnedImpl(const OVOwnedImpl& other) : m_impl(other.m_impl ? other.m_impl->copy() : nullptr) {}
    /// Releases the held implementation, then holds a copy of the other's.
    OVOwnedImpl& operator=(const OVOwnedImpl& other)
    {
        if (this != &other) {
            // Copied first, so that a failing copy() leaves this holder as it was.
            Impl* copied = other.m_impl ? other.m_impl->copy() : nullptr;
            release();
            m_impl = copied;
        }
        return *this;
    }
    ~OVOwnedImpl() { release(); }

    /// The held implementation, possibly null.
    Impl* get() const { return m_impl; }
    Impl* operator->() const { return m_impl; }
    Impl& operator*() const { return *m_impl; }
    explicit operator bool() const { return m_impl != nullptr; }

private:
    void release()
    {
        if (m_impl && m_impl->shouldDelete()) {
            delete m_impl;
        }
        m_impl = nullptr;
    }

    Impl* m_impl;
};

}  // namespace VovuDezezev
