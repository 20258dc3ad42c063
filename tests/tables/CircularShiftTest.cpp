// Tests of the byte rotation of the detail log.
#include "tables/circularShift.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// The cap compares the amount as unsigned, so -1 and -100 become huge values and end at 8, the
// same as 9, while 0 to 8 pass through unchanged.
TEST(CircularShift, AmountIsCappedAtEightComparedUnsigned)
{
    const struct {
        int given;
        unsigned amount;
    } cases[] = {{0, 0}, {1, 1}, {3, 3}, {8, 8}, {9, 8}, {-1, 8}, {-100, 8}};
    for (const auto& c : cases) EXPECT_EQ(circularShift(c.given).amount(), c.amount) << c.given;
}

TEST(CircularShift, RotatesWithinEachByte)
{
    const struct {
        int amount;
        // 0x81 is 1000 0001; moved left by one, its top bit comes back in at the bottom and gives
        // 0000 0011, or 0x03. Amounts 0 and 8 both give the byte back.
        unsigned char in, left;
    } cases[] = {{1, 0x81, 0x03}, {3, 0xE0, 0x07}, {4, 0xAB, 0xBA}, {8, 0x5C, 0x5C}, {0, 0x5C, 0x5C}, {7, 0x02, 0x01}};
    for (const auto& c : cases) {
        const circularShift shift(c.amount);
        const std::string in(1, static_cast<char>(c.in));
        EXPECT_EQ(static_cast<unsigned char>(shift.circularShiftLeft(in)[0]), c.left) << c.amount;
        EXPECT_EQ(shift.circularShiftRight(std::string(1, static_cast<char>(c.left))), in) << c.amount;
    }
}

TEST(CircularShift, RightUndoesLeftForEveryByteAndAmount)
{
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    for (int amount = 0; amount <= 8; ++amount) {
        const circularShift shift(amount);
        const std::string left = shift.circularShiftLeft(all);
        ASSERT_EQ(left.size(), all.size());
        EXPECT_EQ(left[0], '\0');
        // The search starts at 1 because byte 0 rotates to itself. Rotation keeps the number of
        // set bits, so a non-zero byte cannot turn into zero.
        EXPECT_EQ(left.find('\0', 1), std::string::npos) << amount;  // no other byte becomes zero
        EXPECT_EQ(shift.circularShiftRight(left), all) << amount;
    }
}

}  // namespace
