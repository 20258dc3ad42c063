// The interface of work that a background thread repeats.
#pragma once

/// One pass of repeated work. Owners delete the concrete object through its own type (no virtual destructor).
/// A pass must return in bounded time and should look at its thread's end request often, because ending a
/// thread waits for the pass that is running.
class AVRunnable {
public:
    /// Runs one pass.
    virtual void runInLoop() = 0;

protected:
    ~AVRunnable() = default;
};
