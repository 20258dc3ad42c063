// Allocations of one size placed at a page end, so that reading past them faults at once.
#pragma once

#include <cstddef>

namespace ZeltoTest {

/// While one lives, every allocation of exactly `size` bytes through operator new and new[] (also
/// those of libraries, such as TinyXML, that AddressSanitizer does not instrument) ends at the end of
/// a page whose next page can be neither read nor written. The size must be a multiple of 16, so that
/// the block stays aligned. Only one lives at a time; main thread only.
class PageEndAllocations {
public:
    explicit PageEndAllocations(std::size_t size);
    ~PageEndAllocations();
    PageEndAllocations(const PageEndAllocations&) = delete;
    PageEndAllocations& operator=(const PageEndAllocations&) = delete;

    /// How many allocations were placed so since this one began.
    std::size_t placed() const;
};

/// The size from `least` up that a page-end allocation takes: the next multiple of 16.
std::size_t pageEndSize(std::size_t least);

}  // namespace ZeltoTest
