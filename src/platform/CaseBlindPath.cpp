// Case-blind name resolution over a directory listing.
#include "platform/CaseBlindPath.h"

#include <dirent.h>
#include <sys/stat.h>

namespace ZeltoPlatform {

namespace {

// Walks a path one component at a time, trying the exact name first and listing the folder only
// when that fails. The spelling found on disk becomes the folder for the next component, so
// corrections carry down the path. A missing component stops the look-ups but not the walk, and an
// ambiguous one ends it at once.
bool sameIgnoringAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace

CaseBlindResult resolveCaseBlindEntry(const std::string& folder, const std::string& name, std::string& path) {
    path = join(folder, name);
    struct stat st;
    // lstat does not follow symbolic links, so a link whose target is gone still counts as an
    // existing entry.
    if (::lstat(path.c_str(), &st) == 0) return CaseBlindResult::Found;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return CaseBlindResult::Missing;
    std::string match;
    int matches = 0;
    while (const dirent* e = ::readdir(dir)) {
        const std::string entry = e->d_name;
        if (entry == "." || entry == "..") continue;
        if (sameIgnoringAsciiCase(entry, name)) {
            ++matches;
            match = entry;
        }
    }
    ::closedir(dir);
    // Only a single match is accepted; otherwise path keeps the joined name as given, set at the
    // top.
    if (matches == 1) {
        path = join(folder, match);
        return CaseBlindResult::Found;
    }
    return matches == 0 ? CaseBlindResult::Missing : CaseBlindResult::Ambiguous;
}

CaseBlindResult resolveCaseBlindPath(const std::string& folder, const std::string& relative, std::string& path,
                                     std::string* error) {
    std::string current = folder;
    CaseBlindResult result = CaseBlindResult::Found;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t slash = relative.find('/', start);
        if (slash == std::string::npos) slash = relative.size();
        const std::string part = relative.substr(start, slash - start);
        start = slash + 1;
        // Doubled and trailing slashes give empty parts, which are skipped: "a//b/" resolves as
        // "a/b".
        if (part.empty()) {
            if (slash == relative.size()) break;
            continue;
        }
        std::string next;
        // Below a missing component nothing can exist, so the rest is joined as written without
        // touching the disk.
        const CaseBlindResult r = result == CaseBlindResult::Found ? resolveCaseBlindEntry(current, part, next)
                                                                   : CaseBlindResult::Missing;
        if (r == CaseBlindResult::Ambiguous) {
            if (error) *error = "more than one entry named " + part + " (ignoring case) in " + current;
            // The spellings corrected so far are dropped here: path gets the whole relative path
            // as the caller gave it.
            path = join(folder, relative);
            return r;
        }
        if (r == CaseBlindResult::Missing) {
            result = CaseBlindResult::Missing;
            next = join(current, part);
        }
        current = next;
    }
    path = current;
    return result;
}

CaseBlindResult resolveCaseBlindFile(const std::string& fullPath, std::string& path, std::string* error) {
    // The root slash becomes the starting folder, and join adds no second slash after it.
    if (!fullPath.empty() && fullPath[0] == '/') return resolveCaseBlindPath("/", fullPath.substr(1), path, error);
    return resolveCaseBlindPath("", fullPath, path, error);
}

}  // namespace ZeltoPlatform
