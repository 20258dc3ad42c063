// Open and save panels: the user picks a file through the modal responder; 1 (OK) with a path, or 0.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ModalResponder.h"

namespace ZeltoPlatform {

class Window;

constexpr int kFileHandlingPanelCancelButton = 0;
constexpr int kFileHandlingPanelOKButton = 1;

/// What open and save panels share.
class FilePanel {
public:
    virtual ~FilePanel() = default;
    void setMessage(const std::string& message) { m_request.message = message; }
    /// Extensions without the dot; empty allows every file.
    void setAllowedFileTypes(const std::vector<std::string>& types) { m_request.allowedFileTypes = types; }
    const ModalRequest& request() const { return m_request; }

    /// Shows the panel; kFileHandlingPanelOKButton with path() set, or kFileHandlingPanelCancelButton.
    int runModal();
    /// The same as a sheet over parent, calling handler with the result.
    void beginSheetModalForWindow(Window* parent, std::function<void(int result)> handler);
    /// The chosen file; empty until a panel was answered with OK.
    const std::string& path() const { return m_path; }

protected:
    explicit FilePanel(ModalKind kind) { m_request.kind = kind; }
    /// The path the panel accepts for the answer; empty refuses it (the panel is then cancelled).
    virtual std::string accept(const std::string& path) const = 0;
    ModalRequest m_request;

private:
    std::string m_path;
};

/// Picks an existing file of an allowed type; an answer of another type is refused.
class OpenPanel : public FilePanel {
public:
    OpenPanel() : FilePanel(ModalKind::OpenPanel) {}

protected:
    std::string accept(const std::string& path) const override;
};

/// Names a file to write; a name without an allowed type gets the first allowed type's extension.
class SavePanel : public FilePanel {
public:
    SavePanel() : FilePanel(ModalKind::SavePanel) {}
    /// The proposed file name.
    void setNameFieldStringValue(const std::string& name) { m_request.proposedName = name; }

protected:
    std::string accept(const std::string& path) const override;
};

}  // namespace ZeltoPlatform
