// Small text-to-phonetic tables for the tests, written with the table writers into a folder.
#pragma once

#include "filters/S2PTableModels.h"
#include "filters/WNDbase4s2p.h"
#include "phonetic/EngineTableModels.h"

#include <cstdint>
#include <string>
#include <vector>

namespace FiltersTest {

/// Big5 bytes of UTF-8 text.
std::string b5(const std::string& utf8);
/// Big5 word (lead byte low) of the first character of UTF-8 text.
std::uint16_t b5char(const std::string& utf8);
/// Phonetic code of one UTF-8 Zhuyin syllable.
std::uint16_t code(const std::string& zhuyinUtf8);
/// The UTF-8 Zhuyin of a code.
std::string zhuyin(std::uint16_t code);

/// Where the fixture's files lie.
struct S2PPaths {
    std::string folder;  ///< ends in "/"
    std::string b2p, camn, env, s2p;
};

/// The four tables of a small engine: CAMN.TAB and ENV.TAB by the conversion engine's writers,
/// B2P.TAB and S2P.TAB by ours. Characters get readings with setReadings; records are added with
/// addChar and addWord.
struct S2PFixture {
    SemanticTreeModel camn;
    EnvironmentTreeModel env;
    S2P::PolyphoneModel b2p;
    S2P::WordTableModel words;

    S2PFixture();
    /// Gives a character (UTF-8) its readings (UTF-8 Zhuyin, principal first).
    void setReadings(const std::string& character, const std::vector<std::string>& syllables);
    /// A one-character record for reading number r of character.
    S2P::WordRecordModel& addChar(const std::string& character, std::uint8_t r, std::uint32_t score = 100);
    /// A word record: characters (UTF-8) with one reading number each.
    S2P::WordRecordModel& addWord(const std::string& characters, const std::vector<std::uint8_t>& readings,
                                  std::uint8_t first = 10, std::uint8_t second = 5);
    /// Writes the four files (names as the engine spells them) into folder; fails the current test on
    /// a refused model.
    S2PPaths write(const std::string& folder) const;
    /// Writes CAMN.TAB, ENV.TAB and B2P.TAB only.
    S2PPaths writeTrees(const std::string& folder) const;
};

/// Loads the tables of paths into base with a user area of capacity units; the load result.
long loadInto(S2P::WNDbase4s2p& base, const S2PPaths& paths, long capacity = 6000);

}  // namespace FiltersTest
