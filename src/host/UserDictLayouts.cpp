// The layouts of the user-dictionary editor and its three entry sheets, built in code.
#include "host/UserDictLayouts.h"

#include <memory>
#include <string>
#include <vector>

#include "host/EditorMessages.h"
#include "host/EnglishSeqEditorViewController.h"
#include "host/NewDictEditorWindowController.h"
#include "host/NewPhraseEditorWindowController.h"
#include "host/NewSymbolEditorWindowController.h"
#include "host/PhraseEditorViewController.h"
#include "host/ProfileEditorViewController.h"
#include "host/SymbolEditorViewController.h"
#include "host/ZTUserDictEditorWindowController.h"
#include "platform/Button.h"
#include "platform/LayoutRegistry.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "platform/Toolbar.h"
#include "platform/Window.h"

using namespace ZeltoPlatform;
using EditorMessages::localized;

namespace UserDictLayouts {

namespace {

// Sizes and positions share one unit, and y grows upward from the bottom edge: sheet buttons sit
// at y 12, with the fields above them at larger values.
constexpr double kEditorWidth = 680;
constexpr double kEditorHeight = 480;
constexpr double kMargin = 20;
constexpr double kButtonHeight = 28;
constexpr double kFieldHeight = 22;

// The parent view owns the button and the returned pointer only refers to it. The untranslated key
// doubles as the outlet name, so finding a button by name does not depend on the language. The
// action is copied into the handler, which drops the Control argument; whatever the action
// captures must live as long as the button can be pressed.
Button* addButton(View& parent, const Rect& frame, const std::string& titleKey, std::function<void()> action) {
    auto* button = static_cast<Button*>(parent.addSubview(std::make_unique<Button>(frame, localized(titleKey))));
    button->setOutletName(titleKey);
    button->setAction([action](Control&) { action(); });
    return button;
}

// A label is a text field with editing, selection and bezel switched off. It gets no outlet name,
// which leaves the name to the field beside it that addField() creates with the same key.
TextField* addLabel(View& parent, const Rect& frame, const std::string& key) {
    auto* label = static_cast<TextField*>(parent.addSubview(std::make_unique<TextField>(frame)));
    label->setStringValue(localized(key));
    label->setEditable(false);
    label->setSelectable(false);
    label->setBezeled(false);
    return label;
}

// An editable field, found by the name of its label.
TextField* addField(View& parent, const Rect& frame, const std::string& name) {
    auto* field = static_cast<TextField*>(parent.addSubview(std::make_unique<TextField>(frame)));
    field->setOutletName(name);
    return field;
}

// The identifier is the key a pane uses to look up a cell's value, as in recordValue(), so it must
// match the record's key exactly; titleKey only selects the localized heading.
struct ColumnSpec {
    const char* identifier;
    const char* titleKey;
    double width;
};

// A pane's view: its table filling the container, with the given columns.
void buildPane(BaseEditorViewController& pane, const Rect& bounds,
               const std::vector<ColumnSpec>& columns, bool changeOnDoubleClick) {
    // The table pointer is taken while the view is still held here. Moving the unique_ptr into the
    // pane does not move the view itself, so the pointer stays valid for setTableView().
    auto view = std::make_unique<View>(bounds);
    auto* table = static_cast<TableView*>(view->addSubview(std::make_unique<TableView>(bounds)));
    for (const ColumnSpec& column : columns) table->addTableColumn({column.identifier, localized(column.titleKey), column.width});
    // The handler holds a reference to the pane, so the pane must outlive any double-click on this
    // table.
    if (changeOnDoubleClick) table->setDoubleAction([&pane](Control&) { pane.modifyData(); });
    pane.setView(std::move(view));
    pane.setTableView(table);
}

bool buildEditor(LayoutLoad& load) {
    auto* owner = load.ownerAs<ZTUserDictEditorWindowController>();
    // An owner of another type ends the load before anything is created.
    if (owner == nullptr) return false;
    ZTUserDictEditorWindowController::Outlets outlets;
    // The width is 680 - 2 * 20 = 640. The 90 taken from the height is the 70 below the container,
    // where the buttons go, plus 20 between it and the toolbar band. The origin is 0, 0 because a
    // pane is placed relative to its container.
    const Rect paneBounds(0, 0, kEditorWidth - 2 * kMargin, kEditorHeight - Window::kToolbarBandHeight - 90);
    outlets.profileEditor = load.make<ProfileEditorViewController>();
    // The widths add up to 580 of the 640 available; the phrase and English tables below also
    // total 580.
    buildPane(*outlets.profileEditor, paneBounds,
              {{"pattern", "Word", 240}, {"keystrokes", "Reading", 260}, {"hits", "Hits", 80}}, true);
    outlets.phraseEditor = load.make<PhraseEditorViewController>();
    buildPane(*outlets.phraseEditor, paneBounds, {{"key", "Key", 120}, {"text", "Text", 460}}, true);
    outlets.englishSeqEditor = load.make<EnglishSeqEditorViewController>();
    buildPane(*outlets.englishSeqEditor, paneBounds, {{"key", "No.", 60}, {"word", "English Word", 520}}, false);
    outlets.symbolEditor = load.make<SymbolEditorViewController>();
    // Only the category column is given, and no double-click action, because
    // SymbolEditorViewController::awakeFromNib() adds the symbol columns and sets that action
    // itself.
    buildPane(*outlets.symbolEditor, paneBounds, {{"category", "Category", 80}}, false);

    auto* window = load.make<Window>(Rect(0, 0, kEditorWidth, kEditorHeight), kWindowTitled | kWindowClosable);
    window->setTitle(localized("User Dictionary Editor"));
    auto toolbar = std::make_unique<Toolbar>();
    // These strings serve as item identifier, title key and the argument of changeView(), so
    // renaming one here also changes what the owner receives.
    const std::vector<std::string> items = {"ProfileEditor", "PhraseEditor", "EnglishSeqEditor", "SymbolEditor"};
    for (const std::string& item : items)
        toolbar->addItem(item, localized(item), [owner](const std::string& identifier) { owner->changeView(identifier); });
    toolbar->setSelectableItemIdentifiers(items);
    // The plain pointer has to be taken before the move on the next line empties the unique_ptr.
    outlets.toolbar = toolbar.get();
    window->setToolbar(std::move(toolbar));

    View& content = *window->contentView();
    // This view starts empty and has the size of paneBounds, so a pane laid out with those bounds
    // fits it exactly.
    outlets.currentEditorView = content.addSubview(
        std::make_unique<View>(Rect(kMargin, 70, paneBounds.size.width, paneBounds.size.height)));
    constexpr double row = 28;
    double x = kMargin;
    // Each call returns the current slot and then advances x by the width plus a gap of 8, so the
    // order of the calls is the order on screen. The left group starts at 20, 92, 164 and 236.
    const auto next = [&x](double width) {
        const Rect frame(x, row, width, kButtonHeight);
        x += width + 8;
        return frame;
    };
    outlets.addButton = addButton(content, next(64), "Add", [owner] { owner->addAction(); });
    outlets.modifyButton = addButton(content, next(64), "Modify", [owner] { owner->modifyAction(); });
    outlets.deleteButton = addButton(content, next(64), "Delete", [owner] { owner->deleteAction(); });
    outlets.restoreButton = addButton(content, next(100), "Restore", [owner] { owner->restoreAction(); });
    // Restore begins disabled as well as fully transparent: its slot stays reserved, and the
    // invisible button does not react to clicks.
    outlets.restoreButton->setEnabled(false);
    outlets.restoreButton->setAlphaValue(0.0);
    // The second group is aligned to the right: 680 - 20 - 288 - 24 = 348, and its last button
    // ends at 660, the right margin. Restore ends at 336, so only 12 units separate the groups;
    // widening a button on either side by more than that makes them overlap.
    x = kEditorWidth - kMargin - 4 * 72 - 3 * 8;
    addButton(content, next(72), "Import", [owner] { owner->ImportAction(); });
    addButton(content, next(72), "Export", [owner] { owner->ExportAction(); });
    addButton(content, next(72), "Download", [owner] { owner->DownloadAction(); });
    addButton(content, next(72), "Upload", [owner] { owner->UploadAction(); });

    // The outlets are collected in a local struct, so every pointer in it must be set before this
    // call.
    owner->setOutlets(outlets);
    owner->setWindowOutlet(window);
    return true;
}

// The confirm and cancel buttons at the bottom right of a sheet.
void addSheetButtons(View& content, double width, EditorSheetController* owner) {
    // Positions are counted back from the right edge. For a width of 380, Cancel starts at 192 and
    // Confirmed at 288, ending at 368, which leaves a margin of 12.
    addButton(content, Rect(width - 2 * (80 + 8) - 12, 12, 80, kButtonHeight), "Cancel", [owner] { owner->cancel(); });
    addButton(content, Rect(width - 80 - 12, 12, 80, kButtonHeight), "Confirmed", [owner] { owner->confirm(); });
}

bool buildNewDictEditor(LayoutLoad& load) {
    auto* owner = load.ownerAs<NewDictEditorWindowController>();
    if (owner == nullptr) return false;
    const double width = 380, height = 150;
    auto* window = load.make<Window>(Rect(0, 0, width, height), kWindowTitled);
    window->setTitle(localized("New Word"));
    View& content = *window->contentView();
    addLabel(content, Rect(12, 104, 80, kFieldHeight), "Word");
    TextField* word = addField(content, Rect(96, 104, 180, kFieldHeight), "Word");
    // The button starts 3 lower than the field because it is 6 taller, so both are centred at y
    // 115. Its right edge, 284 + 84 = 368, lines up with that of the reading field below.
    addButton(content, Rect(284, 101, 84, kButtonHeight), "Convert", [owner] { owner->convertButtonAction(); });
    addLabel(content, Rect(12, 68, 80, kFieldHeight), "Reading");
    TextField* reading = addField(content, Rect(96, 68, 272, kFieldHeight), "Reading");
    addSheetButtons(content, width, owner);
    // The buttons act through the owner, which learns here which two fields belong to it; word
    // comes first, then reading.
    owner->setFields(word, reading);
    owner->setWindowOutlet(window);
    return true;
}

bool buildNewPhraseEditor(LayoutLoad& load) {
    auto* owner = load.ownerAs<NewPhraseEditorWindowController>();
    if (owner == nullptr) return false;
    const double width = 420, height = 260;
    auto* window = load.make<Window>(Rect(0, 0, width, height), kWindowTitled);
    window->setTitle(localized("New Phrase"));
    View& content = *window->contentView();
    addLabel(content, Rect(12, 220, 60, kFieldHeight), "Key");
    TextField* key = addField(content, Rect(76, 220, 200, kFieldHeight), "Key");
    // A key is typed as its letters, which phrase mode matches.
    key->setUsesInputMethod(false);
    addLabel(content, Rect(12, 190, 60, kFieldHeight), "Text");
    // The text view spans y 52 to 212, so it clears the sheet buttons, which end at 40, and the
    // key field, which starts at 220. Its label at 190 is 22 high and therefore lines up with the
    // top of the view.
    auto* text = static_cast<TextView*>(content.addSubview(std::make_unique<TextView>(Rect(76, 52, 332, 160))));
    text->setOutletName("Text");
    addSheetButtons(content, width, owner);
    owner->setFields(key, text);
    owner->setWindowOutlet(window);
    return true;
}

bool buildNewSymbolEditor(LayoutLoad& load) {
    auto* owner = load.ownerAs<NewSymbolEditorWindowController>();
    if (owner == nullptr) return false;
    const double width = 640, height = 150;
    auto* window = load.make<Window>(Rect(0, 0, width, height), kWindowTitled);
    window->setTitle(localized("New Symbol Category"));
    View& content = *window->contentView();
    addLabel(content, Rect(12, 110, 80, kFieldHeight), "Category");
    TextField* category = addField(content, Rect(96, 110, 200, kFieldHeight), "Category");
    // The table is created without columns, 616 wide for margins of 12, and fills y 50 to 100
    // between the buttons and the category field.
    auto* table = static_cast<TableView*>(content.addSubview(std::make_unique<TableView>(Rect(12, 50, width - 24, 50))));
    addSheetButtons(content, width, owner);
    owner->setOutlets(category, table);
    owner->setWindowOutlet(window);
    return true;
}

}  // namespace

void registerLayouts() {
    // Only builder functions are handed over here; no window is created yet. Name and builder must
    // stay paired, since each builder accepts just its own controller type as owner and otherwise
    // returns false.
    LayoutRegistry& registry = LayoutRegistry::shared();
    registry.add(ZTUserDictEditorWindowController::kLayoutName, buildEditor);
    registry.add(NewDictEditorWindowController::kLayoutName, buildNewDictEditor);
    registry.add(NewPhraseEditorWindowController::kLayoutName, buildNewPhraseEditor);
    registry.add(NewSymbolEditorWindowController::kLayoutName, buildNewSymbolEditor);
}

}  // namespace UserDictLayouts
