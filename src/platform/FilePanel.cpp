// Open and save panels answered through the modal responder.
#include "platform/FilePanel.h"

#include "platform/Modals.h"

namespace ZeltoPlatform {

// Turns a modal answer into a result code and a stored path. The old path is cleared before
// asking, and the subclass's accept vets the answer, an empty string counting as cancel; the sheet
// form calls its handler before it returns.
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
    return m_request.whyRefused(path).empty() ? path : std::string();
}

std::string SavePanel::accept(const std::string& path) const {
    if (!m_request.whyRefused(path).empty()) return std::string();
    if (m_request.hasAllowedType(path)) return path;
    // With "txt" first in the list, "note" comes back as "note.txt".
    return path + "." + m_request.allowedFileTypes.front();
}

}  // namespace ZeltoPlatform
