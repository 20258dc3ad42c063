// The manager window: its layout in code, the file load, and the install and removal flows.
#include "host/ZTCINManagerWindowController.h"

#include <algorithm>
#include <memory>
#include <type_traits>

#include "host/CinController.h"
#include "platform/Alert.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/FilePanel.h"
#include "platform/LayoutRegistry.h"
#include "platform/PopUpButton.h"
#include "platform/ProgressIndicator.h"
#include "platform/SessionControl.h"
#include "platform/Sheets.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "platform/Window.h"

using namespace ZeltoPlatform;

namespace {

std::string localized(const std::string& key) { return Bundle::main().localizedString(key); }

std::string lower(std::string s) {
    // Only ASCII letters change; the bytes of multi-byte UTF-8 characters lie outside A to Z and
    // pass through untouched.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Case-blind order; names equal without case keep their byte order.
bool caseBlindLess(const std::string& a, const std::string& b) {
    const std::string la = lower(a), lb = lower(b);
    // "a" sorts before "B" although its byte is larger. "A" and "a" are equal once lowered, so the
    // byte comparison decides and puts "A" first; only identical strings compare as equivalent.
    return la != lb ? la < lb : a < b;
}

// Hands the view to root, which owns it from then on, and returns a plain pointer of the view's
// own type for the outlets. The outlet name is set only on types derived from Control; for others
// that line is not compiled.
template <class T>
T* add(View* root, std::unique_ptr<T> view, const std::string& outlet) {
    if constexpr (std::is_base_of_v<Control, T>) view->setOutletName(outlet);
    return static_cast<T*>(root->addSubview(std::move(view)));
}

// One row of the form: a caption from x 20 to 130 and a read-only field from 140 to 340. Only the
// field is named and returned; the caption stays reachable through root alone.
TextField* addField(View* root, double y, const std::string& label, const std::string& outlet) {
    auto title = std::make_unique<TextField>(Rect(20, y, 110, 22));
    title->setStringValue(localized(label));
    title->setEditable(false);
    title->setBezeled(false);
    root->addSubview(std::move(title));
    auto field = std::make_unique<TextField>(Rect(140, y, 200, 22));
    field->setEditable(false);
    return add(root, std::move(field), outlet);
}

// The column identifiers "key" and "value" are the ones valueFor compares against, so both places
// must change together; the titles are localized and free to differ.
TableView* addTable(View* root, const Rect& frame, const std::string& outlet, ZTCINManagerWindowController* owner) {
    auto table = std::make_unique<TableView>(frame);
    table->addTableColumn({"key", localized("key"), frame.size.width / 2});
    table->addTableColumn({"value", localized("value"), frame.size.width / 2});
    TableView* added = add(root, std::move(table), outlet);
    // The table keeps a plain pointer to the owner in both roles, which is why the controller's
    // destructor clears them.
    added->setDelegate(owner);
    added->setDataSource(owner);
    return added;
}

Button* addButton(View* root, const Rect& frame, const std::string& title, const std::string& outlet, std::function<void()> action) {
    auto button = std::make_unique<Button>(frame, localized(title));
    // The control that was pressed is dropped, so the callers can pass lambdas without parameters.
    button->setAction([action = std::move(action)](Control&) { action(); });
    return add(root, std::move(button), outlet);
}

bool buildManagerWindow(LayoutLoad& load) {
    auto* owner = load.ownerAs<ZTCINManagerWindowController>();
    // A layout loaded for an owner of another class fails here, before a window is made.
    if (owner == nullptr) return false;
    const Rect content(0, 0, 600, 480);
    auto* window = load.make<Window>(content);
    window->setTitle(localized("Customized Input Method"));
    window->setContentView(std::make_unique<View>(content));
    View* root = window->contentView();
    ZTCINManagerWindowController::Outlets o;
    o.fieldEName = addField(root, 20, "English Name", "fieldEName");
    o.fieldCName = addField(root, 50, "Chinese Name", "fieldCName");
    o.fieldSelKey = addField(root, 80, "Selection Keys", "fieldSelKey");
    o.fieldEndKey = addField(root, 110, "End Keys", "fieldEndKey");
    o.tableViewKeyName = addTable(root, Rect(20, 150, 270, 270), "tableViewKeyName", owner);
    o.tableViewCharDef = addTable(root, Rect(310, 150, 270, 270), "tableViewCharDef", owner);
    // The button actions hold the owner as a plain pointer and call it on each press, so the owner
    // has to outlive the buttons' use.
    addButton(root, Rect(20, 436, 100, 28), "Load", "loadButton", [owner] { owner->loadAction(); });
    addButton(root, Rect(370, 436, 100, 28), "Install", "installButton", [owner] { owner->installAction(); });
    addButton(root, Rect(480, 436, 100, 28), "Remove", "removeButton", [owner] { owner->removeAction(); });
    // The progress sheet.
    const Rect progress(0, 0, 300, 60);
    // A second window of its own, so that it can be attached as a sheet to the manager window
    // while an install or removal runs.
    o.progressWindow = load.make<Window>(progress);
    o.progressWindow->setTitle(localized("Customized Input Method"));
    o.progressWindow->setContentView(std::make_unique<View>(progress));
    o.progressIndicator = add(o.progressWindow->contentView(), std::make_unique<ProgressIndicator>(Rect(20, 20, 260, 20)),
                              "progressIndicator");
    owner->setWindowOutlet(window);
    owner->setOutlets(o);
    return true;
}

}  // namespace

void ZTCINManagerWindowController::registerLayouts() {
    LayoutRegistry::shared().add(kLayoutName, buildManagerWindow);
    // removeAction loads the removal sheet by its layout name, so that layout must be registered
    // as well.
    RemoveCINWindowController::registerLayout();
}

ZTCINManagerWindowController::ZTCINManagerWindowController() = default;

ZTCINManagerWindowController::~ZTCINManagerWindowController() {
    // The table views of the window must not call back into a controller that is going.
    for (TableView* table : {m_outlets.tableViewKeyName, m_outlets.tableViewCharDef}) {
        // Both outlets are null when the window was never loaded.
        if (!table) continue;
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
    }
}

bool ZTCINManagerWindowController::ensureWindow() {
    // The layout is built only while there is no window; after a failed load the next call tries
    // again.
    return window() != nullptr || loadWindowLayout(kLayoutName) == LayoutStatus::Loaded;
}

void ZTCINManagerWindowController::setOutlets(const Outlets& outlets) { m_outlets = outlets; }

void ZTCINManagerWindowController::showManagerWindow() {
    if (ensureWindow()) showWindow();
}

void ZTCINManagerWindowController::loadAction() {
    if (!ensureWindow()) return;
    // Shared with the handler below, which reads the chosen path from the panel, while this local
    // pointer ends with the function.
    auto panel = std::make_shared<OpenPanel>();
    panel->setAllowedFileTypes({"cin"});
    panel->beginSheetModalForWindow(window(), [this, panel](int result) {
        // Closing the panel without choosing leaves the reader, both lists and the fields as they
        // were.
        if (result != kFileHandlingPanelOKButton) return;
        if (!m_cinFileReader.load(panel->path())) {
            showMessage("Wrong file format");
            return;
        }
        reload();
        m_isLoaded = true;
    });
}

void ZTCINManagerWindowController::showHeader() {
    const CinData& data = m_cinFileReader.cinData();
    // Each entry pairs an outlet with a pointer into the reader's data, so the texts are copied
    // only when a field takes them.
    const std::pair<TextField*, const std::string*> fields[] = {{m_outlets.fieldEName, &data.ename()},
                                                                {m_outlets.fieldCName, &data.cname()},
                                                                {m_outlets.fieldSelKey, &data.selkey()},
                                                                {m_outlets.fieldEndKey, &data.endkey()}};
    for (const auto& [field, text] : fields)
        if (field) field->setStringValue(*text);
}

void ZTCINManagerWindowController::reload() {
    const CinData& data = m_cinFileReader.cinData();
    m_arrayKeyName.clear();
    for (const auto& [key, text] : data.keyname()) m_arrayKeyName.emplace_back(key, text);
    std::stable_sort(m_arrayKeyName.begin(), m_arrayKeyName.end(),
                     [](const KeyValuePair& a, const KeyValuePair& b) { return caseBlindLess(a.key(), b.key()); });
    // The codes are sorted by themselves and expanded afterwards, so the values of one code stay
    // together in the order the reader holds them. A code "ab" with two values becomes two
    // neighbouring rows, both with the key "ab".
    std::vector<std::string> codes;
    for (const auto& entry : data.chardef()) codes.push_back(entry.first);
    std::stable_sort(codes.begin(), codes.end(), caseBlindLess);
    m_arrayCharDef.clear();
    for (const std::string& code : codes)
        for (const std::string& value : data.chardef().at(code)) m_arrayCharDef.emplace_back(code, value);
    showHeader();
    // Last, because the tables ask numberOfRows and valueFor, which answer from the two lists
    // rebuilt above.
    for (TableView* table : {m_outlets.tableViewKeyName, m_outlets.tableViewCharDef})
        if (table) table->reloadData();
}

void ZTCINManagerWindowController::installAction() {
    // The reader exists from the start but holds no table until a file was read, so there would be
    // no name to check.
    if (!m_isLoaded) {
        showMessage("Select the file");
        return;
    }
    // Refused before anything is copied: a name that collides would share or later drop a table.
    const std::string ename = m_cinFileReader.cinData().ename();
    switch (CinController::checkName(ename)) {
    case CinController::NameProblem::AlreadyExists:
        showMessage("Input method already exists");
        return;
    case CinController::NameProblem::Invalid:
        showMessage("Invalid table name");
        return;
    case CinController::NameProblem::None:
        break;
    }
    openProgressSheet();
    bool replaced = false;
    {
        CinController controller;
        // The chain stops at the first step that fails, so overWriteDB runs only after the import
        // and the table info step have both succeeded.
        replaced = controller.isReady() && controller.importIMTable(m_cinFileReader) &&
                   controller.createTSITableInfoFlow(ename) && controller.overWriteDB();
    }
    // Closed on success and failure alike, and before the modal alert that follows either way.
    closeProgressSheet();
    if (replaced) askRestart();
    else showMessage("Install failed");
}

void ZTCINManagerWindowController::removeAction() {
    if (!ensureWindow()) return;
    if (!m_removeLoaded) {
        // After a failed load m_removeLoaded stays false, so the next press loads the layout
        // again.
        if (m_removeCIN.loadWindowLayout(RemoveCINWindowController::kLayoutName) != LayoutStatus::Loaded) return;
        m_removeLoaded = true;
    } else {
        m_removeCIN.awakeFromNib();  // an install since the last time may have added a table
    }
    // Returns to the caller with the choice still open; the removal itself happens in sheetDidEnd
    // once the sheet ends.
    Sheets::begin(window(), m_removeCIN.window(), [this](int code) { sheetDidEnd(code); });
}

void ZTCINManagerWindowController::sheetDidEnd(int returnCode) {
    if (returnCode == kModalResponseContinue && m_removeCIN.buttonCustomIM()) {
        // The table to remove is identified by the title selected in the pop-up button, taken as a
        // copy before any work starts.
        const std::string name = m_removeCIN.buttonCustomIM()->titleOfSelectedItem();
        openProgressSheet();
        bool replaced = false;
        {
            CinController controller;
            // As with the install, the database is overwritten only when the removal before it
            // succeeded.
            replaced = controller.isReady() && controller.removeIMTable(name) && controller.overWriteDB();
        }
        closeProgressSheet();
        if (replaced) askRestart();
        else showMessage("Remove failed");
    }
    // Outside the condition, so the sheet is hidden for every return code, a cancelled one
    // included.
    if (m_removeCIN.window()) m_removeCIN.window()->orderOut();
}

void ZTCINManagerWindowController::openProgressSheet() {
    if (m_outlets.progressIndicator) m_outlets.progressIndicator->startAnimation();
    // No end handler is needed, since closeProgressSheet ends the sheet from code and the callers
    // carry on after it. Without a manager window only the indicator is started.
    if (m_outlets.progressWindow && window()) Sheets::begin(window(), m_outlets.progressWindow, nullptr);
}

void ZTCINManagerWindowController::closeProgressSheet() {
    if (m_outlets.progressWindow) {
        // Ending the sheet and hiding its window are separate steps here, as they are for the
        // removal sheet.
        Sheets::end(m_outlets.progressWindow, kModalResponseStop);
        m_outlets.progressWindow->orderOut();
    }
    if (m_outlets.progressIndicator) m_outlets.progressIndicator->stopAnimation();
}

void ZTCINManagerWindowController::showMessage(const std::string& text) {
    Alert alert;
    // The text passed in is a localization key, so callers give the fixed English wording.
    alert.setMessageText(localized(text));
    alert.addButtonWithTitle(localized("Confirmed"));
    alert.runModal();
}

void ZTCINManagerWindowController::askRestart() {
    Alert alert;
    alert.setMessageText(localized("Success. Restart ZELTO10 now?"));
    alert.addButtonWithTitle(localized("Confirmed"));
    alert.addButtonWithTitle(localized("Cancel"));
    // "Confirmed" was added first, so the first-button result stands for it; swapping the two
    // buttons would make "Cancel" restart. Declining leaves the changed tables in place.
    if (alert.runModal() == kAlertFirstButtonReturn)
        SessionControl::requestRestart("the installed input-method tables changed");
}

int ZTCINManagerWindowController::numberOfRows(const TableView& table) {
    // Both tables share this one data source, so the address of the asking table selects the list.
    if (&table == m_outlets.tableViewKeyName) return static_cast<int>(m_arrayKeyName.size());
    if (&table == m_outlets.tableViewCharDef) return static_cast<int>(m_arrayCharDef.size());
    return 0;
}

std::string ZTCINManagerWindowController::valueFor(const TableView& table, const std::string& column, int row) {
    const std::vector<KeyValuePair>* list = &table == m_outlets.tableViewKeyName   ? &m_arrayKeyName
                                            : &table == m_outlets.tableViewCharDef ? &m_arrayCharDef
                                                                                   : nullptr;
    // An unknown table, a negative row or a row past the end gives an empty text, so the index
    // below is in range.
    if (!list || row < 0 || static_cast<std::size_t>(row) >= list->size()) return "";
    const KeyValuePair& pair = (*list)[static_cast<std::size_t>(row)];
    return column == "key" ? pair.key() : column == "value" ? pair.value() : "";
}
