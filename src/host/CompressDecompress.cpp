// The personal pack's zip archive: deflated entries under the traditional PKWARE encryption (minizip).
#include "host/CompressDecompress.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "host/PkwareCipher.h"
#include "platform/AtomicFile.h"
#include "util/AVSystemUtility.h"
#include "util/GeneralUtility.h"

namespace fs = std::filesystem;

namespace {

// Used both for the compression itself and for the parameters given to minizip, so the two stay in
// step.
constexpr int kDeflateMemoryLevel = 8;
constexpr std::size_t kReadPiece = 4096;

std::string join(const std::string& folder, const std::string& name) {
    // The path operator drops the folder when the name is absolute. Callers therefore settle the
    // name first: Compress through isSafeFileName, Decompress by its list of allowed names.
    return (fs::path(folder) / name).string();
}

// The whole regular file (never through a link) and its modification time.
bool readRegularFile(const std::string& path, std::string& bytes, std::time_t& modified) {
    // With O_NOFOLLOW the open fails when the last path component is a symbolic link; links among
    // the parent folders are still followed.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    // Asks the open descriptor and not the path, so the type and time belong to the very file that
    // is read below.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok) {
        modified = info.st_mtime;
        bytes.clear();
        char piece[kReadPiece];
        for (;;) {
            const ssize_t got = ::read(fd, piece, sizeof piece);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) ok = false;
            if (got <= 0) break;
            bytes.append(piece, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return ok;
}

// A write may take only part of the data: if 1000 of 4096 bytes go out, the next round continues
// with the other 3096. An interrupted call is repeated, and any other failure ends the loop.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

zip_fileinfo entryInfo(std::time_t modified) {
    zip_fileinfo info{};
    // Zip dates hold local time without a zone, so the conversion is local here and entryTime
    // turns it back with mktime. The format counts in steps of two seconds, so an odd second is
    // not kept exactly.
    std::tm local{};
    localtime_r(&modified, &local);
    info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
    // std::tm counts years from 1900, so 124 becomes 2024; months run from 0 in both structures
    // and need no shift.
    info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    return info;
}

std::time_t entryTime(const tm_unz& date) {
    std::tm local{};
    local.tm_sec = static_cast<int>(date.tm_sec);
    local.tm_min = static_cast<int>(date.tm_min);
    local.tm_hour = static_cast<int>(date.tm_hour);
    local.tm_mday = static_cast<int>(date.tm_mday);
    local.tm_mon = static_cast<int>(date.tm_mon);
    local.tm_year = static_cast<int>(date.tm_year) - 1900;
    // A negative value lets mktime work out whether daylight saving time applied on that date.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// Archives made on Unix keep the file's type in the upper half of the external attributes; a
// link or device there is no file of the pack.
bool isRegularFileEntry(const unz_file_info& info) {
    constexpr uLong kMadeOnUnix = 3;
    // The high byte of the version names the system that made the archive. Entries from addEntry
    // pass here, because it gives minizip 0 as the version made by.
    if ((info.version >> 8) != kMadeOnUnix) return true;
    const uLong type = (info.external_fa >> 16) & S_IFMT;
    // A type of 0 means that the archiver recorded none, and such an entry is taken as a file.
    return type == 0 || type == S_IFREG;
}

bool deflateRaw(const std::string& bytes, std::string& out) {
    z_stream stream{};
    // Negative window bits give a bare deflate stream without zlib header and trailer, the form
    // that zip entries hold.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, kDeflateMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // deflateBound is the worst case for these settings, so a single Z_FINISH call has room to
    // reach the end of the stream. Even empty input yields a few bytes, so the buffer is not empty
    // either.
    out.resize(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    // Trims the buffer to what was really produced; the count is read before deflateEnd releases
    // the stream.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return done;
}

// One entry: deflated, then encrypted behind its header, written raw so minizip's own cipher
// stays out of it; the sizes and CRC go into the headers when the entry closes.
bool addEntry(zipFile archive, const std::string& name, const std::string& bytes, std::time_t modified,
              const std::string& password) {
    // Taken over the plain bytes, before compression and encryption, because the zip format
    // defines it so and extractCurrent compares it with the inflated output.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()),
                            static_cast<uInt>(bytes.size()));
    std::string compressed;
    if (!deflateRaw(bytes, compressed)) return false;
    PkwareCipher cipher(password);
    // The cipher's keys change with each byte it handles, so the header must be produced first and
    // the data encrypted next with the same object.
    std::string payload = cipher.header(static_cast<std::uint32_t>(crc));
    cipher.encrypt(&compressed[0], compressed.size());
    payload += compressed;
    const zip_fileinfo info = entryInfo(modified);
    constexpr int kRaw = 1;
    constexpr uLong kEncryptedFlag = 1;
    // No password is given to minizip because the payload is already encrypted; the flag alone
    // marks the entry as encrypted for readers.
    if (zipOpenNewFileInZip4(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                             Z_DEFAULT_COMPRESSION, kRaw, -MAX_WBITS, kDeflateMemoryLevel, Z_DEFAULT_STRATEGY, nullptr,
                             0, 0, kEncryptedFlag) != ZIP_OK)
        return false;
    // The result is kept rather than returned at once, so that the entry is closed even after a
    // failed write.
    const bool written = zipWriteInFileInZip(archive, payload.data(), static_cast<unsigned>(payload.size())) == ZIP_OK;
    return zipCloseFileInZipRaw(archive, static_cast<uLong>(bytes.size()), crc) == ZIP_OK && written;
}

// Reads exactly size raw bytes of the open entry; false at its end or on an error.
bool readRaw(unzFile archive, char* data, std::size_t size) {
    while (size > 0) {
        const int got = unzReadCurrentFile(archive, data, static_cast<unsigned>(size));
        if (got <= 0) return false;
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// Writes the open entry (opened raw) to a new file at path: decrypts it when it is encrypted,
// inflates or copies it, and checks its size and CRC. False, with the file removed, on a wrong
// password, a damaged entry, a size past the request's bounds or a failed write.
bool extractCurrent(unzFile archive, const unz_file_info& info, int method, const std::string& path,
                    const DecompressRequest& request, std::uint64_t& total) {
    // Refuses other methods before the target file is opened, so nothing on disk changes.
    if (method != 0 && method != Z_DEFLATED) return false;
    const bool encrypted = (info.flag & 1) != 0;
    PkwareCipher cipher(request.password);
    if (encrypted) {
        char header[PkwareCipher::kHeaderSize];
        // With a data descriptor the CRC is not known up front, and the time stands in for it.
        const unsigned char check = (info.flag & 8) ? static_cast<unsigned char>((info.dosDate >> 8) & 0xff)
                                                     : static_cast<unsigned char>((info.crc >> 24) & 0xff);
        if (!readRaw(archive, header, sizeof header) || !cipher.acceptHeader(header, check)) return false;
    }
    // Comes after the password check, so a password rejected there leaves an existing file
    // untouched. From here on the old contents are gone, and a failure removes the file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    z_stream stream{};
    bool ok = method == 0 || inflateInit2(&stream, -MAX_WBITS) == Z_OK;
    // Stored data has no end mark, so it counts as ended from the start and is judged by size and
    // CRC alone.
    bool ended = method == 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    std::uint64_t written = 0;
    char piece[kReadPiece];
    char plain[kReadPiece];
    // Takes one piece of output: counts it against the bounds, sums its CRC and writes it.
    auto take = [&](const char* data, std::size_t size) {
        // Counts the bytes actually produced, whatever size the entry declares, and does so before
        // writing. With a bound of 10000 and full pieces of 4096, the third piece brings the count
        // to 12288 and is refused unwritten. The total runs on across the entries of one
        // Decompress call.
        written += size;
        total += size;
        if (written > request.maxEntryBytes || total > request.maxTotalBytes) return false;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(size));
        return writeAll(fd, data, size);
    };
    while (ok) {
        const int got = unzReadCurrentFile(archive, piece, sizeof piece);
        if (got < 0) ok = false;
        if (got <= 0) break;
        // Decrypts in place and in reading order, continuing from the key state that the header
        // left behind.
        if (encrypted) cipher.decrypt(piece, static_cast<std::size_t>(got));
        if (method == 0) {
            ok = take(piece, static_cast<std::size_t>(got));
            continue;
        }
        stream.next_in = reinterpret_cast<Bytef*>(piece);
        stream.avail_in = static_cast<uInt>(got);
        while (ok && stream.avail_in > 0 && !ended) {
            stream.next_out = reinterpret_cast<Bytef*>(plain);
            stream.avail_out = sizeof plain;
            const int status = inflate(&stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END) ok = false;
            if (status == Z_STREAM_END) ended = true;
            // Only the filled part of the buffer is passed on: with 1000 bytes left free, 3096 are
            // taken.
            if (ok) ok = take(plain, sizeof plain - stream.avail_out);
        }
    }
    if (method != 0) inflateEnd(&stream);
    // A deflate stream that stops before its end mark fails here even if no call reported an
    // error. minizip checks no CRC for an entry opened raw, so this comparison is the one that
    // counts.
    if (!ended || crc != info.crc || written != info.uncompressed_size) ok = false;
    // fsync and close can report write errors that the earlier writes did not show, so either one
    // makes the extraction fail.
    if (::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (!ok) ::unlink(path.c_str());
    return ok;
}

}  // namespace

bool CompressDecompress::isStringEmpty(const std::string& text) {
    // An empty text also counts as empty, since all_of is true for an empty range.
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; });
}

bool CompressDecompress::Compress(const CompressRequest& request) {
    if (isStringEmpty(request.folder) || request.names.empty() || request.archivePath.empty()) return false;
    // Built beside the files, then copied over the target in one rename.
    const std::string building = join(request.folder, ".pack-building");
    zipFile archive = zipOpen(building.c_str(), APPEND_STATUS_CREATE);
    if (archive == nullptr) return false;
    // The member holds the handle only while the archive is open and is cleared after the close,
    // so it does not point to a released archive.
    m_archive = archive;
    bool ok = true;
    for (const std::string& name : request.names) {
        std::string bytes;
        std::time_t modified = 0;
        // The name is checked before it is joined to the folder. One bad name or unreadable file
        // gives up the whole archive, so a pack is complete or is not made.
        if (!ZeltoPlatform::isSafeFileName(name) || !readRegularFile(join(request.folder, name), bytes, modified)) {
            ok = false;
            break;
        }
        if (!addEntry(archive, name, bytes, modified, request.password)) {
            ok = false;
            break;
        }
    }
    // Runs after a failure too, because it releases the handle. It also writes the central
    // directory, so its success is required and the copy must wait for it.
    if (zipClose(archive, nullptr) != ZIP_OK) ok = false;
    m_archive = nullptr;
    if (ok) ok = AVSystemUtility::copyFile(building, request.archivePath);
    ::unlink(building.c_str());
    return ok;
}

bool CompressDecompress::Decompress(const DecompressRequest& request) {
    std::error_code error;
    if (!fs::is_regular_file(request.archivePath, error)) return false;
    // symlink_status does not follow a link, so a folder that is itself a symbolic link is
    // refused, even when it leads to a directory.
    if (isStringEmpty(request.folder) || !fs::is_directory(fs::symlink_status(request.folder, error))) return false;
    unzFile archive = unzOpen(request.archivePath.c_str());
    if (archive == nullptr) return false;
    m_archive = archive;
    bool ok = true;
    int found = 0;
    std::uint64_t total = 0;
    for (int status = unzGoToFirstFile(archive); ok && status == UNZ_OK; status = unzGoToNextFile(archive)) {
        unz_file_info info{};
        char nameBuffer[512] = {};
        // One byte of the zeroed buffer is held back because minizip adds no terminator when a
        // name fills the space it is given.
        if (unzGetCurrentFileInfo(archive, &info, nameBuffer, sizeof nameBuffer - 1, nullptr, 0, nullptr, 0) != UNZ_OK) {
            ok = false;
            break;
        }
        const std::string name(nameBuffer);
        // The whole entry name must match, case included, so an entry that carries a path, such as
        // "x/a" where "a" is allowed, is skipped and nothing is written for it.
        if (std::find(request.allowedNames.begin(), request.allowedNames.end(), name) == request.allowedNames.end()) {
            _grumbleOnly("personal pack: entry \"%s\" skipped (not one of the pack's files)", name.c_str());
            continue;
        }
        if (!isRegularFileEntry(info)) {
            _grumbleOnly("personal pack: entry \"%s\" skipped (not a regular file)", name.c_str());
            continue;
        }
        // An early refusal by the declared size, before anything is opened; the size really
        // produced is counted again during extraction.
        if (info.uncompressed_size > request.maxEntryBytes) {
            _grumbleOnly("personal pack: entry \"%s\" is too large", name.c_str());
            ok = false;
            break;
        }
        int method = 0;
        int level = 0;
        // The final 1 opens the entry raw: minizip hands out the bytes as stored, and decryption
        // and inflation are left to extractCurrent.
        if (unzOpenCurrentFile2(archive, &method, &level, 1) != UNZ_OK) {
            ok = false;
            break;
        }
        const std::string path = join(request.folder, name);
        ok = extractCurrent(archive, info, method, path, request, total);
        if (unzCloseCurrentFile(archive) != UNZ_OK) ok = false;
        // Files extracted from earlier entries stay in the folder when a later one fails; only the
        // failing entry's own file is removed.
        if (!ok) break;
        const std::time_t when = entryTime(info.tmu_date);
        // Sets access and modification time alike, once the file is closed, since later writes
        // would change them again. The result is not checked, so a time that cannot be set does
        // not fail the extraction.
        const struct timespec times[2] = {{when, 0}, {when, 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
        ++found;
    }
    unzClose(archive);
    m_archive = nullptr;
    // An archive in which every entry was skipped counts as a failure, even though no step went
    // wrong.
    return ok && found > 0;
}
