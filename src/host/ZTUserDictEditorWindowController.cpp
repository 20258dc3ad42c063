// The user-dictionary editor window: four panes behind a toolbar, their buttons, and the personal pack's import and export.
#include "host/ZTUserDictEditorWindowController.h"

#include "host/EditorMessages.h"
#include "host/EnglishSeqEditorViewController.h"
#include "host/ImportExportHelper.h"
#include "host/PhraseEditorViewController.h"
#include "host/ProfileEditorViewController.h"
#include "host/SymbolEditorViewController.h"
#include "platform/Button.h"
#include "platform/FilePanel.h"
#include "platform/Toolbar.h"

using namespace ZeltoPlatform;

// Shows one editor pane at a time by lending the pane's view to a shared container, and routes the
// window's buttons to the pane found there. No field records the current pane: paneOnShow works it
// out from the container's first subview, and switching, the button actions and the destructor
// rely on that lookup. A toolbar identifier goes through changeView to setActiveView, which takes
// the old view back before the new one is lent. Import and export act in a file panel's completion
// handler and pass the chosen path to the helper.
const char* const ZTUserDictEditorWindowController::kLayoutName = "ZTUserDictEditor";

ZTUserDictEditorWindowController::ZTUserDictEditorWindowController()
    : m_importExportHelper(std::make_unique<ImportExportHelper>()) {}

ZTUserDictEditorWindowController::~ZTUserDictEditorWindowController() {
    // The pane lends its view to the container: it must come back before the window goes.
    if (BaseEditorViewController* pane = paneOnShow()) pane->takeViewBack();
}

bool ZTUserDictEditorWindowController::loadIfNeeded() {
    if (m_loaded) return true;
    // m_loaded is set only once the layout has loaded and a window exists, so after a failure the
    // next call tries again.
    if (loadWindowLayout(kLayoutName) != LayoutStatus::Loaded || window() == nullptr) return false;
    m_loaded = true;
    // windowDidLoad: the profile pane's item is the selected one.
    if (m_outlets.toolbar) m_outlets.toolbar->setSelectedItemIdentifier("ProfileEditor");
    return true;
}

void ZTUserDictEditorWindowController::show() {
    if (loadIfNeeded()) showWindow();
}

void ZTUserDictEditorWindowController::awakeFromNib() {
    // The pane put in here has to match the "ProfileEditor" item that loadIfNeeded selects in the
    // toolbar.
    if (m_outlets.profileEditor) setActiveView(*m_outlets.profileEditor);
}

// Compares the container's first subview by address with the views of the panes. The result is
// null for a missing or empty container, and also when that subview belongs to none of the four
// panes.
BaseEditorViewController* ZTUserDictEditorWindowController::paneOnShow() const {
    if (m_outlets.currentEditorView == nullptr || m_outlets.currentEditorView->subviews().empty()) return nullptr;
    const View* shown = m_outlets.currentEditorView->subviews().front().get();
    BaseEditorViewController* panes[] = {m_outlets.profileEditor, m_outlets.phraseEditor, m_outlets.englishSeqEditor,
                                         m_outlets.symbolEditor};
    for (BaseEditorViewController* pane : panes)
        if (pane && pane->isViewLoaded() && pane->view() == shown) return pane;
    return nullptr;
}

void ZTUserDictEditorWindowController::setActiveView(BaseEditorViewController& pane) {
    if (m_outlets.currentEditorView == nullptr) return;
    BaseEditorViewController* shown = paneOnShow();
    if (shown == &pane) return;
    // The old view leaves before the new one enters because paneOnShow looks at the first subview
    // only; with both inside, it could go on naming the old pane.
    if (shown) shown->takeViewBack();
    pane.showIn(*m_outlets.currentEditorView);
}

void ZTUserDictEditorWindowController::changeView(const std::string& identifier) {
    BaseEditorViewController* pane = nullptr;
    if (identifier == "ProfileEditor") pane = m_outlets.profileEditor;
    if (identifier == "PhraseEditor") pane = m_outlets.phraseEditor;
    if (identifier == "EnglishSeqEditor") pane = m_outlets.englishSeqEditor;
    if (identifier == "SymbolEditor") pane = m_outlets.symbolEditor;
    // An identifier that matches no pane, or one whose outlet is null, leaves the container as it
    // is. The button states below depend on the identifier alone: "SymbolEditor" enables add,
    // modify and restore, while "EnglishSeqEditor" disables all three.
    if (pane) setActiveView(*pane);
    const bool english = identifier == "EnglishSeqEditor";
    if (m_outlets.addButton) m_outlets.addButton->setEnabled(!english);
    if (m_outlets.modifyButton) m_outlets.modifyButton->setEnabled(!english);
    const bool symbols = identifier == "SymbolEditor";
    if (m_outlets.restoreButton) {
        m_outlets.restoreButton->setEnabled(symbols);
        m_outlets.restoreButton->setAlphaValue(symbols ? 1.0 : 0.0);
    }
}

void ZTUserDictEditorWindowController::addAction() {
    BaseEditorViewController* pane = paneOnShow();
    // The English pane is refused here as well, so the action has no effect on it even when it is
    // called without going through the disabled button.
    if (pane && pane != static_cast<BaseEditorViewController*>(m_outlets.englishSeqEditor)) pane->addData();
}

void ZTUserDictEditorWindowController::modifyAction() {
    BaseEditorViewController* pane = paneOnShow();
    if (pane && pane != static_cast<BaseEditorViewController*>(m_outlets.englishSeqEditor)) pane->modifyData();
}

void ZTUserDictEditorWindowController::deleteAction() {
    if (BaseEditorViewController* pane = paneOnShow()) pane->deleteData();
}

void ZTUserDictEditorWindowController::restoreAction() {
    BaseEditorViewController* pane = paneOnShow();
    // Testing pane first matters: with nothing on show and no symbol outlet, both pointers would
    // be null and compare equal.
    if (pane && pane == static_cast<BaseEditorViewController*>(m_outlets.symbolEditor)) pane->restoreData();
}

void ZTUserDictEditorWindowController::ImportAction() {
    OpenPanel panel;
    panel.setAllowedFileTypes({"ztx", "zt10", "zt9"});
    // The handler holds the local panel by reference, so it has to finish before this method
    // returns.
    panel.beginSheetModalForWindow(window(), [this, &panel](int result) {
        if (result != kFileHandlingPanelOKButton) return;
        const ImportExportHelper::ImportOutcome outcome = m_importExportHelper->importPack(panel.path());
        if (!outcome.unpacked) {
            showOKMessage("Wrong File Format");
            return;
        }
        // An empty message from the helper stands for plain success; any other text is shown in
        // its place. Both cases go on to the reload, unlike a pack that was not unpacked.
        if (outcome.message.empty()) {
            showOKMessage("Import Done");
        } else {
            EditorMessages::showOKMessage(outcome.message);
        }
        reloadPanes();
    });
}

void ZTUserDictEditorWindowController::ExportAction() {
    SavePanel panel;
    panel.setAllowedFileTypes({"ztx", "zt10"});
    panel.setNameFieldStringValue("PersonalPack.ztx");
    panel.beginSheetModalForWindow(window(), [this, &panel](int result) {
        if (result != kFileHandlingPanelOKButton) return;
        showOKMessage(m_importExportHelper->Export(panel.path()) ? "Export Done" : "Export Failed");
    });
}

void ZTUserDictEditorWindowController::DownloadAction() {
    showAlertMessage("Restore to Local");
}

void ZTUserDictEditorWindowController::UploadAction() {
    showAlertMessage("Backup to Cloud");
}

void ZTUserDictEditorWindowController::showOKMessage(const std::string& key) {
    EditorMessages::showOKMessage(key);
}

bool ZTUserDictEditorWindowController::showAlertMessage(const std::string& key) {
    return EditorMessages::showAlertMessage(key);
}

// Does not ask whether a pane's view is loaded, as paneOnShow does, so a pane's reload must also
// work before it has been shown.
void ZTUserDictEditorWindowController::reloadPanes() {
    BaseEditorViewController* panes[] = {m_outlets.profileEditor, m_outlets.phraseEditor, m_outlets.englishSeqEditor,
                                         m_outlets.symbolEditor};
    for (BaseEditorViewController* pane : panes)
        if (pane) pane->reload();
}
