// What a modal asks and the responder that refuses every modal.
#include "platform/ModalResponder.h"

#include <sys/stat.h>

#include <strings.h>

namespace ZeltoPlatform {

// Puts a modal request into words and judges paths offered to file panels, next to a responder
// that cancels whatever it is asked. whyRefused reports acceptance as an empty string and relies
// on hasAllowedType for the extension, so both must agree on what an empty type list means.
const char* modalKindName(ModalKind kind) {
    switch (kind) {
    case ModalKind::Alert: return "alert";
    case ModalKind::AlertSheet: return "alert sheet";
    case ModalKind::Sheet: return "sheet";
    case ModalKind::OpenPanel: return "open panel";
    case ModalKind::SavePanel: return "save panel";
    }
    return "modal";
}

std::string ModalRequest::describe() const {
    std::string text = std::string(modalKindName(kind)) + " \"" + message + "\"";
    if (!informativeText.empty()) text += " (" + informativeText + ")";
    if (!buttons.empty()) {
        text += " [";
        // The bar goes before each button but the first: OK and Cancel give [OK|Cancel].
        for (std::size_t i = 0; i < buttons.size(); ++i) text += (i ? "|" : "") + buttons[i];
        text += "]";
    }
    if (style == AlertStyle::Critical) text += " critical";
    return text;
}

bool ModalRequest::hasAllowedType(const std::string& path) const {
    if (allowedFileTypes.empty()) return true;
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory, so "/a.d/file" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    for (const auto& type : allowedFileTypes) {
        // Only the part after the last dot is compared, ignoring case: "x.tar.GZ" matches "gz" but
        // not "tar.gz".
        if (::strcasecmp(type.c_str(), path.c_str() + dot + 1) == 0) return true;
    }
    return false;
}

std::string ModalRequest::whyRefused(const std::string& path) const {
    if (path.empty() || path.back() == '/') return "\"" + path + "\" names no file";
    // A save panel's file need not exist yet, so its path is accepted before the type and disk
    // checks.
    if (kind != ModalKind::OpenPanel) return std::string();
    if (!hasAllowedType(path)) {
        std::string types;
        for (const auto& type : allowedFileTypes) types += (types.empty() ? "." : ", .") + type;
        return "\"" + path + "\" is not of a type the panel opens (" + types + ")";
    }
    struct stat st;
    // stat follows symbolic links: a link to a file passes, a dangling one is refused.
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return "\"" + path + "\" is no file to open";
    return std::string();
}

ModalAnswer DefaultResponder::answer(const ModalRequest&) { return ModalAnswer::cancelled(); }

}  // namespace ZeltoPlatform
