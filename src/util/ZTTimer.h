// Stopwatch of the processor time used by the process.
#pragma once

#include <cstdint>

class ZTTimer {
public:
    virtual ~ZTTimer() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    /// Processor-clock ticks between start and the last stop.
    virtual std::uint64_t tick() = 0;
    /// Seconds between start and the last stop.
    virtual double sec() = 0;
    virtual bool isNoOp() = 0;
};

class ZTTimerReal : public ZTTimer {
public:
    ZTTimerReal() = default;
    /// Zeroes the measurement and takes the clock.
    void start() override;
    /// Measures from the same start on every call.
    void stop() override;
    std::uint64_t tick() override;
    /// tick() / 1,000,000.
    double sec() override;
    bool isNoOp() override;

private:
    std::uint64_t m_start = 0;
    std::uint64_t m_ticks = 0;
    double m_seconds = 0;
};
