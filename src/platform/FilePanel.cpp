// Open and save panels answered through the modal responder.
#include "platform/FilePanel.h"

#include <sys/stat.h>

#include <strings.h>

#include "platform/Modals.h"

namespace ZeltoPlatform {

bool FilePanel::hasAllowedType(const std::string& path) const {
    if (m_request.allowedFileTypes.empty()) return true;
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    const std::string extension = path.substr(dot + 1);
    for (const auto& type : m_request.allowedFileTypes) {
        if (::strcasecmp(type.c_str(), extension.c_str()) == 0) return true;
    }
    return false;
}

int FilePanel::runModal() {
    m_path.clear();
    const ModalAnswer answer = Modals::ask(m_request);
    if (answer.isCancelled()) return kFileHandlingPanelCancelButton;
    m_path = accept(answer.path);
    return m_path.empty() ? kFileHandlingPanelCancelButton : kFileHandlingPanelOKButton;
}

void FilePanel::beginSheetModalForWindow(Window* parent, std::function<void(int result)> handler) {
    const int result = runModal();
    if (handler) handler(result);
}

std::string OpenPanel::accept(const std::string& path) const {
    struct stat st;
    if (!hasAllowedType(path) || ::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::string();
    return path;
}

std::string SavePanel::accept(const std::string& path) const {
    if (path.back() == '/') return std::string();
    if (hasAllowedType(path)) return path;
    return path + "." + m_request.allowedFileTypes.front();
}

}  // namespace ZeltoPlatform
