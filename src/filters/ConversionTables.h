// The Traditional-Simplified conversion tables of the output filters (generated at build time from
// OpenCC's character dictionaries by tools/conversion-tables) and their look-ups.
#pragma once

#include <cstddef>
#include <cstdint>

/// Traditional to Simplified: {key, value}, each the UTF-8 bytes of one character packed
/// big-endian into the low bytes; sorted by key, keys unique.
extern const std::uint32_t vxTC2SCTable[][2];
extern const std::size_t vxTC2SCTableRows;
/// Simplified to Traditional: {key, value} code units of the Basic Multilingual Plane; sorted, unique.
extern const std::uint16_t vxSC2TCTable[][2];
extern const std::size_t vxSC2TCTableRows;

/// The value of the row with that key, 0 when there is none.
std::uint32_t VXUCS2TradToSimpChinese(std::uint32_t key);
std::uint16_t VXUCS2SimpToTradChinese(std::uint16_t key);

/// -1, 0 or 1 as a is below, equal to or above b (unsigned).
int VXHCCompare(const void* a, const void* b);
int VXHCCompareInt(const void* a, const void* b);
/// Bisection over rows of {key, value} given by the caller; the value, 0 when absent.
std::uint16_t VXHCFind(std::uint16_t key, const std::uint16_t (*table)[2], std::size_t rows);
std::uint32_t VXHCFindInt(std::uint32_t key, const std::uint32_t (*table)[2], std::size_t rows);
