// The recorded system services.
#include "platform/SystemServices.h"

#include <atomic>

namespace ZeltoPlatform {

namespace {

// Keeps the modifier flags, the beep count, the pasteboard's text and the opened addresses and
// files in process memory, so callers can read back what was set or asked for.
std::atomic<std::uint64_t> g_modifierFlags{0};
std::atomic<int> g_beeps{0};

}  // namespace

std::uint64_t HardwareState::currentModifierFlags() { return g_modifierFlags.load(); }

void HardwareState::setCurrentModifierFlags(std::uint64_t flags) { g_modifierFlags.store(flags); }

Pasteboard& Pasteboard::general() {
    // Made on first use and never deleted, so it stays usable while other statics are destroyed at
    // exit.
    static Pasteboard* pasteboard = new Pasteboard();
    return *pasteboard;
}

void beep() { ++g_beeps; }

int beepCount() { return g_beeps.load(); }

void resetBeepCount() { g_beeps.store(0); }

Workspace& Workspace::shared() {
    // Never deleted, for the same reason as the pasteboard.
    static Workspace* workspace = new Workspace();
    return *workspace;
}

bool Workspace::openURL(const std::string& url) {
    m_urls.push_back(url);
    return true;
}

bool Workspace::openFile(const std::string& path) {
    m_files.push_back(path);
    return true;
}

void Workspace::reset() {
    m_urls.clear();
    m_files.clear();
}

}  // namespace ZeltoPlatform
