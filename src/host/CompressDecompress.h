// The personal pack's zip archive: deflated entries under the traditional PKWARE encryption (minizip).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// What Compress packs.
struct CompressRequest {
    std::string folder;              ///< where the files are (UTF-8)
    std::vector<std::string> names;  ///< bare file names, in the archive's order
    std::string archivePath;         ///< the archive to write (UTF-8); replaced atomically
    std::string password;            ///< never logged
};

/// What Decompress unpacks.
struct DecompressRequest {
    std::string archivePath;                ///< the archive to read (UTF-8)
    std::string folder;                     ///< an existing private folder the entries go to
    std::vector<std::string> allowedNames;  ///< the only entry names written; others are skipped
    std::string password;                   ///< never logged
    std::uint64_t maxEntryBytes = 256ull << 20;  ///< most bytes one entry may hold
    std::uint64_t maxTotalBytes = 512ull << 20;  ///< most bytes of all entries together
};

/// Writes and reads the archive. Entry names are bare file names; each entry is deflated (raw
/// deflate, 15-bit window, memory level 8, default level and strategy), encrypted with the
/// password (the CRC-32 of the whole file goes into the encryption header), and dated with the
/// file's modification time in local calendar fields. No comments, no extra fields.
class CompressDecompress {
public:
    /// Packs the named regular files of the folder. False, leaving no archive at the path (nor
    /// touching one that was there), when the folder is empty text, a file is missing or not a
    /// regular file, or any step of the archive fails.
    bool Compress(const CompressRequest& request);
    /// Writes each allowed entry (a regular file within the request's size bounds)
    /// into the folder with the entry's date; every other entry (another name, a folder, a path)
    /// is skipped with a diagnostic that names it. False when the archive is missing or
    /// unreadable, an entry cannot be read (a wrong password fails the check of its CRC), a size
    /// is exceeded, a file cannot be written, or no allowed entry was found.
    bool Decompress(const DecompressRequest& request);

    /// True for "" or text of white space and line breaks only. Logs nothing.
    static bool isStringEmpty(const std::string& text);

private:
    void* m_archive = nullptr;  // the zip or unzip handle of the call under way
};
