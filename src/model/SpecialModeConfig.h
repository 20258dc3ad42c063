// The paths, capacities and switches that a special mode hands to its search-typing engine.
#pragma once

#include <cstdint>
#include <string>

/// A plain record, copied by value. Paths are UTF-8.
struct SpecialModeConfig {
    std::string userDbPath;      ///< The engine's per-user store.
    std::string systemDictPath;  ///< The engine's read-only dictionary.
    std::string logPath;         ///< The engine's diagnostic log; empty means none.
    std::string imeName;         ///< The input method whose records the modes read and write.
    std::string syncDbPath;      ///< The English engine's synchronisation store.
    std::int32_t learnDBCapacity = 0;     ///< Learned records the engine keeps.
    std::int32_t capacity = 500;          ///< Sentences the engine keeps.
    std::int32_t dictRecordCount = 0;     ///< Record count the dictionary must have; 0 accepts any.
    std::int16_t minSearchKeyLength = 0;  ///< Fewer typed keys (bytes) give no candidates; <= 0 no limit.
    std::int16_t relaxAcronymLength = 0;  ///< Handed to the Chinese engine's acronym search.
    /// The English engine's corpus-loading word (two bytes; the engine reads the low one);
    /// non-zero loads the system data on the engine's worker thread.
    std::uint16_t corpusHelperConfig = 0;
};
