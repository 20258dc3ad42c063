// Calendar time: local-time texts and differences in seconds and days.
#include "util/AVDateTime.h"

AVDateTime::AVDateTime(double seconds) : m_time(static_cast<std::time_t>(seconds)) {}

std::time_t AVDateTime::renewTime(std::time_t (*clock)(std::time_t*)) { return clock(&m_time); }

std::time_t AVDateTime::getTime() const { return m_time; }

bool AVDateTime::mylocaltime(std::tm& out, const std::time_t* time) {
    // Converting into a local first is what keeps out untouched on failure.
    std::tm local;
    if (!time || !localtime_r(time, &local)) return false;
    out = local;
    return true;
}

std::string AVDateTime::format(const char* pattern) const {
    std::tm local;
    if (!mylocaltime(local, &m_time)) return std::string();
    // Room for the 14 digits of timestamp and the terminator. A longer result, such as a
    // five-digit year there, makes strftime return 0 and the text empty.
    char buf[15];
    buf[0] = '\0';
    if (std::strftime(buf, sizeof buf, pattern, &local) == 0) return std::string();
    return buf;
}

std::string AVDateTime::timestamp() const { return format("%Y%m%d%H%M%S"); }

std::string AVDateTime::getDate() const { return format("%Y%m%d"); }

double AVDateTime::diffTime(long t1, long t0) const {
    return std::difftime(static_cast<std::time_t>(t1), static_cast<std::time_t>(t0));
}

double AVDateTime::diffTime(long t) const { return std::difftime(static_cast<std::time_t>(t), m_time); }

double AVDateTime::diffTime(AVDateTime const& other) const { return std::difftime(other.m_time, m_time); }

// 90000 seconds give 1 and -90000 give -1. Two times an hour apart across midnight give 0, though
// isDiffDate calls them different.
int AVDateTime::diffTimeInDay(long t) const { return static_cast<int>(diffTime(t) / 86400.0); }

// Two times that both fail to convert give equal empty texts, so they count as the same date.
bool AVDateTime::isDiffDate(AVDateTime const& other) const { return getDate() != other.getDate(); }
