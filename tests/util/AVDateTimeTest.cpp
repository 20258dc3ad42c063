// Calendar time: whole seconds, local-time texts under a fixed time zone, differences.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "ScopedEnv.h"
#include "util/AVDateTime.h"

namespace {

// A fixed zone for the test's life; POSIX zone texts need no zone database.
class FixedZone : public ::testing::Test {
protected:
    FixedZone() : m_tz("TZ", "UTC0") { tzset(); }
    ~FixedZone() override { restore(); }
    // Changes TZ and makes the C library read it again, so one test can go through several zones.
    // POSIX offsets count westward: "CST-8" is eight hours ahead of UTC, "EST5" five hours behind.
    void use(const char* zone) {
        ::setenv("TZ", zone, 1);
        tzset();
    }
    static void restore() { tzset(); }

    ZeltoTest::ScopedEnv m_tz;
};

// Exactly 19676 days of 86400 seconds, so one second less falls on the day before in UTC.
const std::time_t kMidnight = 1700006400;  // 2023-11-15 00:00:00 UTC

TEST_F(FixedZone, WholeSecondsCutTowardZero) {
    EXPECT_EQ(AVDateTime(1.9).getTime(), 1);
    EXPECT_EQ(AVDateTime(-1.9).getTime(), -1);
    EXPECT_EQ(AVDateTime(0.0).getTime(), 0);
}

TEST_F(FixedZone, TextsAreLocalTime) {
    const struct {
        const char* zone;
        std::time_t time;
        const char* stamp;
        const char* date;
    } cases[] = {
        {"UTC0", kMidnight, "20231115000000", "20231115"},
        {"UTC0", kMidnight - 1, "20231114235959", "20231114"},
        {"CST-8", kMidnight, "20231115080000", "20231115"},
        {"EST5", kMidnight, "20231114190000", "20231114"},
        {"UTC0", 0, "19700101000000", "19700101"},
    };
    for (const auto& c : cases) {
        use(c.zone);
        AVDateTime t(static_cast<double>(c.time));
        EXPECT_EQ(t.timestamp(), c.stamp) << c.zone << " " << c.time;
        EXPECT_EQ(t.getDate(), c.date) << c.zone << " " << c.time;
    }
}

TEST_F(FixedZone, DifferentDatesAreJudgedByLocalDay) {
    AVDateTime before(static_cast<double>(kMidnight - 1)), after(static_cast<double>(kMidnight));
    AVDateTime sameDayLater(static_cast<double>(kMidnight + 86399));
    EXPECT_TRUE(before.isDiffDate(after));
    EXPECT_FALSE(after.isDiffDate(sameDayLater));
    // The same objects are judged again, so the zone in force at the call decides. Here they read
    // 07:59:59 and 08:00:00.
    use("CST-8");  // both fall on the 15th there
    EXPECT_FALSE(before.isDiffDate(after));
}

TEST_F(FixedZone, UnconvertibleTimeGivesEmptyTexts) {
    // The value still fits a 64-bit time_t, but its year is far too large for the int in tm_year,
    // so the conversion must fail.
    AVDateTime far(9.0e18);
    std::tm out{};
    // A marker that shows a failed conversion leaves the caller's structure as it was.
    out.tm_year = 42;
    std::time_t t = far.getTime();
    EXPECT_FALSE(AVDateTime::mylocaltime(out, &t));
    EXPECT_EQ(out.tm_year, 42);
    EXPECT_EQ(far.timestamp(), "");
    EXPECT_EQ(far.getDate(), "");
    AVDateTime farToo(9.0e18);
    // Two times without a date text count as the same date, while one of them against a real date
    // counts as different.
    EXPECT_FALSE(far.isDiffDate(farToo));
    EXPECT_TRUE(far.isDiffDate(AVDateTime(0.0)));
}

TEST_F(FixedZone, DifferencesInSecondsAndDays) {
    AVDateTime t(static_cast<double>(kMidnight));
    EXPECT_EQ(t.diffTimeInDay(kMidnight + 86399), 0);
    EXPECT_EQ(t.diffTimeInDay(kMidnight + 86400), 1);
    // Days are cut toward zero like seconds: -86401 / 86400 gives -1, where rounding down would
    // give -2.
    EXPECT_EQ(t.diffTimeInDay(kMidnight - 86401), -1);
    EXPECT_EQ(t.diffTime(kMidnight + 5), 5.0);
    EXPECT_EQ(t.diffTime(AVDateTime(static_cast<double>(kMidnight - 7))), -7.0);
    // The form with two times subtracts the second from the first, 10 - 3, and does not use the
    // time held in t.
    EXPECT_EQ(t.diffTime(10, 3), 7.0);
}

TEST_F(FixedZone, RenewTimeLetsTheClockWriteInPlace) {
    AVDateTime t(0.0);
    std::time_t now = t.renewTime(&std::time);
    EXPECT_EQ(t.getTime(), now);
    EXPECT_GT(now, kMidnight);
}

}  // namespace
