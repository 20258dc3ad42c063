// Frequencies are 16-bit in the records; stored values outside that range are clamped, never wrapped.
#pragma once

#include <cstdint>

namespace FrequencyValue {
/// value limited to 0..65535.
inline std::uint16_t clamp(long long value) {
    if (value < 0) return 0;
    if (value > 65535) return 65535;
    return static_cast<std::uint16_t>(value);
}
}  // namespace FrequencyValue
