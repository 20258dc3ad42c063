// Reading whole source files, plain or bzip2-compressed, into memory.
#include "common/FileText.h"

#include <bzlib.h>

#include <fstream>
#include <sstream>

namespace DataBuild {

DataResult readWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return DataResult::failure(DataStatus::Unreadable, path + ": cannot be opened");
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets the fail bit on ss, not on in, so it passes this test and gives empty
    // bytes with success.
    if (in.bad()) return DataResult::failure(DataStatus::Unreadable, path + ": read error");
    bytes = ss.str();
    return DataResult::success();
}

bool bunzip2(const std::string& compressed, std::string& out, std::string& reason) {
    out.clear();
    std::size_t pos = 0;
    char buffer[1 << 16];
    // Debian's files are single streams, but bzip2 allows several back to back.
    do {
        // Zeroing the struct leaves the allocator pointers null, which makes bzlib use its default
        // allocation. Each stream needs a freshly initialised decompressor.
        bz_stream strm{};
        if (BZ2_bzDecompressInit(&strm, 0, 0) != BZ_OK) {
            reason = "decompressor cannot start";
            return false;
        }
        strm.next_in = const_cast<char*>(compressed.data() + pos);
        strm.avail_in = static_cast<unsigned>(compressed.size() - pos);
        int rc = BZ_OK;
        while (rc == BZ_OK) {
            strm.next_out = buffer;
            strm.avail_out = sizeof buffer;
            rc = BZ2_bzDecompress(&strm);
            out.append(buffer, sizeof buffer - strm.avail_out);
            // Input used up while the buffer still has room means the stream was cut short;
            // without this test the loop would never end. A full buffer goes round again, since
            // more output may be waiting. Empty input also ends here, because the outer loop runs
            // at least once.
            if (rc == BZ_OK && strm.avail_in == 0 && strm.avail_out != 0) {
                rc = BZ_UNEXPECTED_EOF;
                break;
            }
        }
        // What the decoder left unread belongs to the next stream: if 100 bytes remain and 40 are
        // left over, 60 were used and pos moves on by 60.
        std::size_t used = (compressed.size() - pos) - strm.avail_in;
        BZ2_bzDecompressEnd(&strm);
        if (rc != BZ_STREAM_END) {
            reason = rc == BZ_UNEXPECTED_EOF ? "truncated bzip2 stream" : "damaged bzip2 stream";
            return false;
        }
        pos += used;
    } while (pos < compressed.size());
    return true;
}

DataResult readTextFile(const std::string& path, std::string& text) {
    DataResult r = readWholeFile(path, text);
    if (!r.ok()) return r;
    const std::string suffix = ".bz2";
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
        std::string compressed;
        // The swap hands over the compressed bytes without copying them and frees text to receive
        // the output.
        compressed.swap(text);
        std::string reason;
        if (!bunzip2(compressed, text, reason)) return DataResult::failure(DataStatus::Damaged, path + ": " + reason);
    }
    return DataResult::success();
}

}  // namespace DataBuild
