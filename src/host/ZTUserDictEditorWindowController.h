// The user-dictionary editor window: four panes behind a toolbar, their buttons, and the personal pack's import and export.
#pragma once

#include <memory>
#include <string>

#include "platform/WindowController.h"

class BaseEditorViewController;
class EnglishSeqEditorViewController;
class ImportExportHelper;
class PhraseEditorViewController;
class ProfileEditorViewController;
class SymbolEditorViewController;

namespace ZeltoPlatform {
class Button;
class Toolbar;
class View;
}  // namespace ZeltoPlatform

/// Made once at start-up; its window (layout "ZTUserDictEditor") loads on first show and stays.
/// The toolbar's items "ProfileEditor", "PhraseEditor", "EnglishSeqEditor", "SymbolEditor" show
/// their panes; add and change work on the profile, phrase and symbol panes, delete on all four,
/// restore on the symbol pane only.
class ZTUserDictEditorWindowController : public ZeltoPlatform::WindowController {
public:
    static const char* const kLayoutName;  // "ZTUserDictEditor"

    ZTUserDictEditorWindowController();
    ~ZTUserDictEditorWindowController() override;

    /// Loads the window on first use, then selects "ProfileEditor"; false when it cannot load.
    bool loadIfNeeded();
    /// Loads when needed and brings the window to the front.
    void show();

    /// Shows the profile pane.
    void awakeFromNib() override;
    /// Takes the pane on show out of the container (when it is another) and puts pane's view in.
    void setActiveView(BaseEditorViewController& pane);
    /// The toolbar item's pane, with the buttons that apply to it.
    void changeView(const std::string& identifier);
    void addAction();
    void modifyAction();
    void deleteAction();
    void restoreAction();
    /// An open panel for "ztx", "zt10" and "zt9"; on OK the pack is imported, the result shown
    /// and every pane reloaded.
    void ImportAction();
    /// A save panel for "ztx" and "zt10" proposing "PersonalPack.ztx"; on OK the pack is written
    /// and "Export Done" or "Export Failed" shown.
    void ExportAction();
    /// Ask, and do nothing else.
    void DownloadAction();
    void UploadAction();
    void showOKMessage(const std::string& key);
    bool showAlertMessage(const std::string& key);
    /// Reloads the profile, phrase, English and symbol panes, in this order.
    void reloadPanes();

    /// The pane whose view is the container's first; null when none is shown.
    BaseEditorViewController* paneOnShow() const;

    /// The outlets the layout sets.
    struct Outlets {
        ZeltoPlatform::View* currentEditorView = nullptr;
        ProfileEditorViewController* profileEditor = nullptr;
        PhraseEditorViewController* phraseEditor = nullptr;
        EnglishSeqEditorViewController* englishSeqEditor = nullptr;
        SymbolEditorViewController* symbolEditor = nullptr;
        ZeltoPlatform::Toolbar* toolbar = nullptr;
        ZeltoPlatform::Button* addButton = nullptr;
        ZeltoPlatform::Button* modifyButton = nullptr;
        ZeltoPlatform::Button* deleteButton = nullptr;
        ZeltoPlatform::Button* restoreButton = nullptr;
    };
    void setOutlets(const Outlets& outlets) { m_outlets = outlets; }
    const Outlets& outlets() const { return m_outlets; }
    ImportExportHelper& importExportHelper() { return *m_importExportHelper; }

protected:
    void windowDidBecomeMain() override { reloadPanes(); }

private:
    std::unique_ptr<ImportExportHelper> m_importExportHelper;
    Outlets m_outlets;
    bool m_loaded = false;
};
