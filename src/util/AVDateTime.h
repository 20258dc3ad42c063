// A point in calendar time to whole seconds, with its local-time texts.
#pragma once

#include <ctime>
#include <string>

/// Seconds since the epoch; texts are in the machine's local time (TZ), never UTC.
class AVDateTime {
public:
    /// Stores the seconds with the fraction cut off toward zero.
    explicit AVDateTime(double seconds);

    /// Calls clock with the stored time's address (so time() sets it to now); returns its result.
    std::time_t renewTime(std::time_t (*clock)(std::time_t*));
    /// The stored time.
    std::time_t getTime() const;
    /// Local broken-down time of *time into out; false, out untouched, when it cannot be converted.
    static bool mylocaltime(std::tm& out, const std::time_t* time);
    /// Local "%Y%m%d%H%M%S" (14 digits); "" when the time cannot be converted.
    std::string timestamp() const;
    /// Local "%Y%m%d" (8 digits); "" when the time cannot be converted.
    std::string getDate() const;
    /// t1 - t0 in seconds.
    double diffTime(long t1, long t0) const;
    /// t - the stored time, in seconds.
    double diffTime(long t) const;
    /// other's time - the stored time, in seconds.
    double diffTime(AVDateTime const& other) const;
    /// (t - the stored time) in whole days, cut toward zero.
    int diffTimeInDay(long t) const;
    /// True when the two local dates (getDate) differ as texts.
    bool isDiffDate(AVDateTime const& other) const;

private:
    std::string format(const char* pattern) const;

    std::time_t m_time;
};
