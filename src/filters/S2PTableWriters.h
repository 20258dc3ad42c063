// Writers of B2P.TAB, S2P.TAB and B5EFAKEB5.TBL over the models of S2PTableModels.h.
#pragma once

#include "filters/S2PTableModels.h"

#include <string>
#include <vector>

namespace S2P {

// Each writer emits the file byte for byte as the loaders read it, atomically (temporary file and
// rename). A model that breaks a limit is refused: false with a message in error, no file written.

/// Writes B2P.TAB.
bool writePolyphoneTable(const PolyphoneModel& model, const std::string& path, std::string& error);
/// Writes S2P.TAB for the tables in the given files: the stamps of CAMN.TAB, B2P.TAB and ENV.TAB,
/// and the characters and readings of B2P.TAB, are read from them.
bool writeWordTable(const WordTableModel& model, const std::string& camnPath, const std::string& b2pPath,
                    const std::string& envPath, const std::string& path, std::string& error);
/// Writes B5EFAKEB5.TBL: the pairs sorted by key (distinct keys, at most 32,767), scrambled.
bool writeRareCharacterTable(const std::vector<RareCharacterPair>& pairs, const std::string& path, std::string& error);

/// The position-dependent scramble of B5EFAKEB5.TBL, applied in place to bytes that lie at file
/// offsets base, base + 1, ...; applying it twice restores the bytes.
void scrambleRareBytes(std::uint8_t* bytes, std::size_t count, std::size_t base);

}  // namespace S2P
