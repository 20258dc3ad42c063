// The terminal client's home folder.
#include "term/TermHome.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace ZeltoTerm {

std::string defaultTermHome()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/zelto10";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/zelto10";
    return "";
}

// Works in three steps: make the path, check that it is a folder, then point HOME at its resolved
// form. HOME is left alone unless the earlier steps succeed.
bool prepareTermHome(const std::string& folder, std::string& error)
{
    if (folder.empty()) {
        error = "no home folder: set HOME or give --home";
        return false;
    }
    // Each missing parent is made in turn; only the home itself must end up private.
    for (std::size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
        // Parts grow from the left: "/a/b" gives "/a", then "/a/b". An existing part is no error
        // here; a plain file at the end of the path is caught by the stat below.
        const std::string part = slash == std::string::npos ? folder : folder.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot make " + part + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos) break;
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = folder + " is not a folder";
        return false;
    }
    // A relative folder becomes absolute, so HOME keeps naming the same place if the working
    // directory changes later.
    char resolved[PATH_MAX];
    if (::realpath(folder.c_str(), resolved) == nullptr) {
        error = "cannot resolve " + folder + ": " + std::strerror(errno);
        return false;
    }
    ::setenv("HOME", resolved, 1);
    return true;
}

}  // namespace ZeltoTerm
