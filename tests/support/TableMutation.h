// Random damage to binary table files, for the tests that feed damaged tables to the loaders.
#pragma once

#include <random>
#include <string>

namespace ZeltoTest {

/// One random edit of a table file: flipped bytes, an extreme 16-bit value, a cut or appended
/// bytes. Most edits land in the first bytes, where headers decide sizes and offsets. The same
/// generator state gives the same result.
std::string mutateTable(const std::string& original, std::mt19937& rng);

}  // namespace ZeltoTest
