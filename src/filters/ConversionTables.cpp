// Bisection over the conversion tables.
#include "filters/ConversionTables.h"

#include <cstdlib>

// Looks characters up in sorted {key, value} tables by bisection; the two directions differ in key
// width, so each has its own comparison and search.
int VXHCCompare(const void* a, const void* b) {
    const std::uint16_t x = *static_cast<const std::uint16_t*>(a), y = *static_cast<const std::uint16_t*>(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

int VXHCCompareInt(const void* a, const void* b) {
    const std::uint32_t x = *static_cast<const std::uint32_t*>(a), y = *static_cast<const std::uint32_t*>(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

std::uint16_t VXHCFind(std::uint16_t key, const std::uint16_t (*table)[2], std::size_t rows) {
    // bsearch passes a pointer to a row, which the comparison reads as its first element, the key.
    const void* row = std::bsearch(&key, table, rows, sizeof table[0], VXHCCompare);
    return row ? static_cast<const std::uint16_t*>(row)[1] : 0;
}

std::uint32_t VXHCFindInt(std::uint32_t key, const std::uint32_t (*table)[2], std::size_t rows) {
    const void* row = std::bsearch(&key, table, rows, sizeof table[0], VXHCCompareInt);
    return row ? static_cast<const std::uint32_t*>(row)[1] : 0;
}

std::uint32_t VXUCS2TradToSimpChinese(std::uint32_t key) { return VXHCFindInt(key, vxTC2SCTable, vxTC2SCTableRows); }

// Takes a code unit, 0x56FD for 国, whereas the other direction takes packed UTF-8 bytes, 0xE59C8B
// for 國.
std::uint16_t VXUCS2SimpToTradChinese(std::uint16_t key) { return VXHCFind(key, vxSC2TCTable, vxSC2TCTableRows); }
