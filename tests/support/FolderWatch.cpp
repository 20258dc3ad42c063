// inotify over one folder, read without blocking.
#include "support/FolderWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ZeltoTest {

FolderWatch::FolderWatch(const std::string& folder)
{
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Deletions too, though not counted: the kernel folds an event into an equal one queued just before
    // it, so a journal made, removed and made again would count once without them in between.
    if (m_fd >= 0) m_watch = inotify_add_watch(m_fd, folder.c_str(), IN_MOVED_TO | IN_CREATE | IN_DELETE);
}

FolderWatch::~FolderWatch()
{
    if (m_fd >= 0) ::close(m_fd);
}

void FolderWatch::collect()
{
    if (m_watch < 0) return;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        if (got <= 0) return;  // EAGAIN: nothing more queued
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0) {
                const std::string name(event->name, strnlen(event->name, event->len));
                if (event->mask & IN_MOVED_TO) ++m_renamed[name];
                if (event->mask & IN_CREATE) ++m_created[name];
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

int FolderWatch::renamedInto(const std::string& name) const
{
    const auto it = m_renamed.find(name);
    return it == m_renamed.end() ? 0 : it->second;
}

int FolderWatch::created(const std::string& name) const
{
    const auto it = m_created.find(name);
    return it == m_created.end() ? 0 : it->second;
}

}  // namespace ZeltoTest
