// The controlling terminal in raw mode on the alternate screen, always given back as it was found.
#pragma once

#include <string>

namespace ZeltoTerm {

/// The terminal of /dev/tty. enter() saves its modes and switches to raw mode, the alternate
/// screen, the keypad's application mode and mouse reports; leave() restores them, and so do the
/// process's exit and SIGINT, SIGTERM, SIGHUP and the fatal signals, each then raised again so the
/// process ends as it would have. One terminal at a time.
class TermTerminal {
public:
    TermTerminal() = default;
    ~TermTerminal();
    TermTerminal(const TermTerminal&) = delete;
    TermTerminal& operator=(const TermTerminal&) = delete;

    /// Opens /dev/tty and checks it before anything is changed: the locale must be UTF-8 and the
    /// terminal at least 40 × 10. False with a message for the user when not.
    bool open(std::string& error);
    /// The terminal's size now.
    void size(int& columns, int& rows) const;
    /// Raw mode and the alternate screen; false with the reason when the modes cannot be set.
    bool enter(std::string& error);
    /// Restores the modes and the main screen; safe to call more than once.
    void leave();
    int fd() const { return m_fd; }
    /// Writes all of the bytes.
    void write(const std::string& bytes) const;
    /// True once after each SIGWINCH.
    static bool takeResized();

private:
    int m_fd = -1;
    bool m_entered = false;
};

}  // namespace ZeltoTerm
