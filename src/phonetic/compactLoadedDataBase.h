// compactLoadedDataBase: the compact load that reads the table headers in order and the bodies into one image.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "phonetic/bFile.h"
#include "phonetic/superBase.h"

/// Paths of the six engine tables (UTF-8).
struct EngineTablePaths {
    std::string p2b;
    std::string camn;
    std::string phrase;
    std::string env;
    std::string gnrule;
    std::string zelto;

    /// The six files "p2b.tab" ... "zelto.tab" in folder.
    static EngineTablePaths inFolder(const std::string& folder);
};

/// The three files whose bodies go into the image.
struct EngineBodyFiles {
    std::unique_ptr<bFile> samePhonetic;
    std::unique_ptr<bFile> environment;
    std::unique_ptr<bFile> mainDictionary;
};

class compactLoadedDataBase : public superBase {
public:
    compactLoadedDataBase() = default;
    ~compactLoadedDataBase() override = default;

    /// Reads, in order, the semantic tree (-249), the phrase tree (-248), the header of "p2b.tab"
    /// (-251), the header of "env.tab" (-247), the general rules (-247), opens "zelto.tab" (-255),
    /// matches its stamps (-254) and reads its header (-246, also when the file is shorter than its
    /// header says). On success the three body files stay open in files. Returns 0 or the code, with
    /// the Big5 message set.
    short initCompactLoad(const EngineTablePaths& paths, EngineBodyFiles& files, std::uint16_t& envBodySize,
                          std::uint32_t& dictionarySize, std::string& message);
    /// Reads the same-phonetic body (-251), the environment body (-250) and mainBodySize bytes of the
    /// main body (-246) into the image, checking each; closes every file. Returns 0 or the code.
    short bodyRead(EngineBodyFiles& files, std::uint16_t envBodySize, std::uint32_t mainBodySize, std::string& message);

    /// Reads n bytes from file into the image at offset; returns the bytes read, 0 without an image.
    virtual std::size_t baseRead(std::uint32_t offset, std::size_t n, bFile& file) = 0;
    /// The image, null when none is loaded.
    virtual const std::uint8_t* image() const = 0;

protected:
    std::uint32_t m_phBodyOffset = 0;      // same-phonetic body
    std::uint32_t m_phCharOffset = 0;      // its character array
    std::uint32_t m_envEntryOffset = 0;    // environment entries
    std::uint32_t m_envStringOffset = 0;   // environment strings
    std::uint32_t m_learnOffset = 0;       // learned-record area
};
