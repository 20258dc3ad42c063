// The platform's run loop turned inside a GLib main loop, so its timers keep their times there.
#pragma once

typedef struct _GMainContext GMainContext;
typedef struct _GSource GSource;

namespace ZeltoPlatform {

class RunLoop;

/// While it lives, a GLib source on the main context waits for the run loop's descriptors (posts
/// from other threads, file sources) and its next timer, and runs whatever of the loop is ready.
/// Main thread only; the loop must outlive it.
class GLibRunLoopSource {
public:
    /// Attaches to the context; the default main context when null.
    explicit GLibRunLoopSource(RunLoop& loop, GMainContext* context = nullptr);
    ~GLibRunLoopSource();
    GLibRunLoopSource(const GLibRunLoopSource&) = delete;
    GLibRunLoopSource& operator=(const GLibRunLoopSource&) = delete;

private:
    GSource* m_source;
};

}  // namespace ZeltoPlatform
