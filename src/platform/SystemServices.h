// Small system services with nothing real behind them here: the hardware modifier state, the
// general pasteboard, the beep and the workspace's opening of addresses and files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ZeltoPlatform {

/// The keyboard's modifier state as the hardware reports it; drivers and key scripts set it.
class HardwareState {
public:
    HardwareState() = delete;
    /// The modifier word (the event modifier bits, Caps Lock 0x10000 and so on).
    static std::uint64_t currentModifierFlags();
    static void setCurrentModifierFlags(std::uint64_t flags);
};

/// The general pasteboard: plain text in memory.
class Pasteboard {
public:
    static Pasteboard& general();
    /// The plain text; none when the pasteboard holds no text.
    std::optional<std::string> string() const { return m_text; }
    /// Replaces the contents with the UTF-8 text.
    void setString(const std::string& text) { m_text = text; }
    void clear() { m_text.reset(); }

private:
    std::optional<std::string> m_text;
};

/// Sounds the system beep; here it is counted.
void beep();
/// How many beeps sounded since the process started (or the last reset).
int beepCount();
void resetBeepCount();

/// Opening addresses and files: recorded, nothing is launched.
class Workspace {
public:
    static Workspace& shared();
    /// Records the address; true.
    bool openURL(const std::string& url);
    /// Records the path; true.
    bool openFile(const std::string& path);
    const std::vector<std::string>& openedURLs() const { return m_urls; }
    const std::vector<std::string>& openedFiles() const { return m_files; }
    void reset();

private:
    std::vector<std::string> m_urls;
    std::vector<std::string> m_files;
};

}  // namespace ZeltoPlatform
