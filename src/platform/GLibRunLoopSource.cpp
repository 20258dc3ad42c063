// A GSource over the run loop: its timeout is the loop's next timer, its descriptors the loop's own.
#include "platform/GLibRunLoopSource.h"

#include <glib.h>

#include <vector>

#include "platform/RunLoop.h"

namespace ZeltoPlatform {

namespace {

struct LoopState {
    RunLoop* loop;
    std::vector<int> fds;
    std::vector<gpointer> tags;
};

// GLib allocates the source; the C++ state lives beside it.
struct LoopSource {
    GSource base;
    LoopState* state;
};

LoopState& stateOf(GSource* source) { return *reinterpret_cast<LoopSource*>(source)->state; }

// File sources come and go: the watched descriptors follow the loop's before each wait.
void syncDescriptors(GSource* source, LoopState& state)
{
    std::vector<int> fds = state.loop->watchedDescriptors();
    if (fds == state.fds) return;
    for (gpointer tag : state.tags) g_source_remove_unix_fd(source, tag);
    state.tags.clear();
    for (int fd : fds) {
        state.tags.push_back(g_source_add_unix_fd(source, fd, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR)));
    }
    state.fds.swap(fds);
}

gboolean prepare(GSource* source, gint* timeout)
{
    LoopState& state = stateOf(source);
    syncDescriptors(source, state);
    *timeout = state.loop->millisecondsUntilNextTimer();
    return *timeout == 0;
}

gboolean check(GSource* source)
{
    LoopState& state = stateOf(source);
    for (gpointer tag : state.tags) {
        if (g_source_query_unix_fd(source, tag) != 0) return TRUE;
    }
    return state.loop->millisecondsUntilNextTimer() == 0;
}

gboolean dispatch(GSource* source, GSourceFunc, gpointer)
{
    stateOf(source).loop->runUntilIdle();
    return G_SOURCE_CONTINUE;
}

void finalize(GSource* source) { delete reinterpret_cast<LoopSource*>(source)->state; }

GSourceFuncs kFuncs = {prepare, check, dispatch, finalize, nullptr, nullptr};

}  // namespace

GLibRunLoopSource::GLibRunLoopSource(RunLoop& loop, GMainContext* context)
    : m_source(g_source_new(&kFuncs, sizeof(LoopSource)))
{
    reinterpret_cast<LoopSource*>(m_source)->state = new LoopState{&loop, {}, {}};
    g_source_attach(m_source, context);
}

GLibRunLoopSource::~GLibRunLoopSource()
{
    g_source_destroy(m_source);
    g_source_unref(m_source);
}

}  // namespace ZeltoPlatform
