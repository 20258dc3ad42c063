// Byte rotation that scrambles the texts of the profile store's detail log.
#pragma once

#include <cstdint>
#include <string>

/// Rotates every byte of a text within its 8 bits by a fixed amount.
class circularShift {
public:
    /// The amount is the given value or 8, whichever is smaller (compared unsigned: a negative value gives 8).
    explicit circularShift(int amount);

    /// A copy with every byte rotated left; zero bytes stay zero and no other byte becomes zero.
    std::string circularShiftLeft(const std::string& text) const;
    /// The inverse of circularShiftLeft.
    std::string circularShiftRight(const std::string& text) const;
    /// The rotation in bits (0 to 8).
    std::uint32_t amount() const { return m_amount; }

private:
    std::uint32_t m_amount;
};
