// Replacing files the user consented to, all of them or none.
#include "platform/PrivilegedFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Alert.h"
#include "platform/AtomicFile.h"

namespace ZeltoPlatform {

namespace {

// Replaces a set of files in two phases, so that failures come early, while the targets are still
// untouched. After consent, the first phase writes a temporary and links a backup for each target,
// recording them as a Step; the second renames the temporaries into place. If either phase fails,
// putBack undoes the renames already done, and a final loop removes leftover temporaries and
// backups. The renames in both directions go through one replaceable function held in a static.
PrivilegedFiles::RenameFunction& renameFunction() {
    static PrivilegedFiles::RenameFunction fn;
    return fn;
}

int renameFile(const std::string& from, const std::string& to) {
    if (renameFunction()) return renameFunction()(from, to);
    return ::rename(from.c_str(), to.c_str());
}

// Reads errno as it stands, so it has to be called before another system call can overwrite it.
std::string reason() { return std::strerror(errno); }

struct Step {
    std::string target;
    std::string temporary;
    std::string backup;  // empty when the target did not exist
    bool replaced = false;
};

bool consent(const std::vector<PrivilegedFiles::Pair>& pairs) {
    Alert alert;
    alert.setMessageText("Replace these files?");
    std::string files;
    for (const auto& pair : pairs) files += (files.empty() ? "" : "\n") + pair.target + " <- " + pair.source;
    alert.setInformativeText(files);
    alert.addButtonWithTitle(PrivilegedFiles::kReplaceButton);
    alert.addButtonWithTitle(PrivilegedFiles::kCancelButton);
    alert.setAlertStyle(AlertStyle::Critical);
    // Replace is added first and is therefore the first button; any other answer counts as a
    // refusal.
    return alert.runModal() == kAlertFirstButtonReturn;
}

// A fresh name beside target that nothing uses.
std::string backupName(const std::string& target) {
    for (int n = 0; n < 1000; ++n) {
        std::string name = target + ".backup-" + std::to_string(::getpid()) + "-" + std::to_string(n);
        struct stat st;
        // lstat also sees dangling symbolic links, which stat would report as missing. Only ENOENT
        // proves the name is free; another error moves on to the next number, and after 1000 tries
        // the empty name signals failure.
        if (::lstat(name.c_str(), &st) != 0 && errno == ENOENT) return name;
    }
    return std::string();
}

void putBack(std::vector<Step>& steps, PrivilegedFiles::Result& result) {
    // Undone in reverse order: if A and B were replaced and C failed, B is restored first, then A.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (!it->replaced) continue;
        // No backup means there was no target before, so undoing the step means deleting the new
        // file.
        if (it->backup.empty()) {
            if (::unlink(it->target.c_str()) != 0) result.errors.push_back(it->target + ": cannot remove the new file: " + reason());
        } else if (renameFile(it->backup, it->target) != 0) {
            result.errors.push_back(it->target + ": cannot put the old file back from " + it->backup + ": " + reason());
            it->backup.clear();  // keep it on disk: it is the only copy
        } else {
            // The rename consumed the backup name, so the cleanup in replace has nothing left to
            // unlink for this step.
            it->backup.clear();
        }
    }
}

}  // namespace

void PrivilegedFiles::setRenameFunction(RenameFunction rename) { renameFunction() = std::move(rename); }

PrivilegedFiles::Result PrivilegedFiles::replace(const std::vector<Pair>& pairs) {
    Result result;
    if (pairs.empty()) {
        result.ok = true;
        return result;
    }
    if (!consent(pairs)) {
        result.refused = true;
        result.errors.push_back("the user did not allow the files to be replaced");
        return result;
    }

    std::vector<Step> steps;
    bool failed = false;
    // New files first, each whole and synced beside its target; no target is touched yet.
    for (const auto& pair : pairs) {
        std::string bytes;
        if (!readWholeFile(pair.source, bytes)) {
            result.errors.push_back(pair.source + ": cannot read: " + reason());
            failed = true;
            break;
        }
        Step step;
        step.target = pair.target;
        struct stat st;
        const bool exists = ::stat(pair.target.c_str(), &st) == 0;
        const mode_t mode = st.st_mode & 0777;
        // An existing target passes its permission bits on to the new file; for a new target no
        // mode is given.
        step.temporary = writeTemporaryBeside(pair.target, bytes, exists ? &mode : nullptr);
        if (step.temporary.empty()) {
            result.errors.push_back(pair.target + ": cannot write the new file beside it: " + reason());
            failed = true;
            break;
        }
        if (exists) {
            step.backup = backupName(pair.target);
            // A hard link keeps the old file under the target's name until the rename.
            if (step.backup.empty() || ::link(pair.target.c_str(), step.backup.c_str()) != 0) {
                result.errors.push_back(pair.target + ": cannot keep a backup: " + reason());
                ::unlink(step.temporary.c_str());
                failed = true;
                break;
            }
        }
        // Only a complete step is recorded. One that fails to get its backup unlinks its own
        // temporary above, since the cleanup loop never sees it.
        steps.push_back(step);
    }

    for (auto& step : steps) {
        // A failure while preparing skips every rename, and putBack then finds no step marked as
        // replaced.
        if (failed) break;
        if (renameFile(step.temporary, step.target) != 0) {
            result.errors.push_back(step.target + ": cannot replace: " + reason());
            failed = true;
            break;
        }
        step.replaced = true;
    }

    if (failed) putBack(steps, result);
    for (const auto& step : steps) {
        // A replaced step's temporary has become the target, so its old name no longer exists.
        if (!step.replaced) ::unlink(step.temporary.c_str());
        // After success this drops the old contents. After a failure, the names still set belong
        // to steps that were never replaced, whose targets still hold the same file.
        if (!step.backup.empty()) ::unlink(step.backup.c_str());
    }
    result.ok = !failed;
    return result;
}

}  // namespace ZeltoPlatform
