// The layouts of the preferences window and its panes: controls in rows, a label to the left of each.
#include "host/PreferencesLayouts.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/MVPConfigHandler.h"
#include "host/MVPGeneralViewController.h"
#include "host/MVPOtherViewController.h"
#include "host/MVPWindowController.h"
#include "host/MVPWindowViewController.h"
#include "host/OVAppDelegate.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/LayoutRegistry.h"
#include "platform/PopUpButton.h"
#include "platform/RadioGroup.h"
#include "platform/TextField.h"
#include "platform/Toolbar.h"
#include "platform/Window.h"

using namespace ZeltoPlatform;

namespace PreferencesLayouts {

namespace {

// Builds the preferences window and its three panes in code and registers a builder for each under
// its layout name. A pane builder takes the pane controller that owns the load, stacks controls
// from the top with PaneBuilder, stores pointers to them in the controller's fields and finally
// hands over the finished view, which owns the controls. The row count given to paneHeight() must
// equal the rows then added, because positions are worked out from a height fixed at the start.
// The window builder makes its own controller and gives it panes whose views come from the other
// builders.
std::string localized(const char* key) { return Bundle::main().localizedString(key); }

// A row takes 22 points plus a gap of 8, so successive single rows start 30 points apart.
const double kMargin = 20, kLabelWidth = 200, kRowHeight = 22, kRowGap = 8;

// Rows from the top of a pane whose coordinates grow upward; the pane's height is known up front.
class PaneBuilder {
public:
    // m_top is the distance already used from the top edge, starting at the margin; add() moves it
    // down.
    PaneBuilder(double height) : m_view(std::make_unique<View>(Rect(0, 0, kPaneWidth, height))), m_top(kMargin) {}

    // A labelled control on the next row (rows tall); the label is also the control's title.
    template <class T>
    T* add(const char* outlet, const char* label, int rows = 1) {
        // A control of two rows is 2 * 22 + 8 = 52 high, exactly the space of two single rows and
        // the gap between them, so paneHeight() can count it as two.
        const double height = rows * kRowHeight + (rows - 1) * kRowGap;
        // Turns the distance from the top into a bottom edge: in a pane 362 high the first single
        // row lies at 362 - 20 - 22 = 320.
        const double y = m_view->frame().height() - m_top - height;
        // With a label the control starts at 220 and is 320 wide; without one it starts at the
        // margin and is 520 wide.
        const double x = label ? kMargin + kLabelWidth : kMargin;
        auto control = std::make_unique<T>(Rect(x, y, kPaneWidth - x - kMargin, height));
        control->setOutletName(outlet);
        if (label) {
            control->setTitle(localized(label));
            // Level with the control's top row, so beside a control of two rows the caption sits
            // 30 above the control's bottom edge. The 8 taken off the width keeps text and control
            // apart.
            auto caption = std::make_unique<TextField>(Rect(kMargin, y + height - kRowHeight, kLabelWidth - 8, kRowHeight));
            caption->setStringValue(localized(label));
            caption->setEditable(false);
            caption->setBezeled(false);
            m_view->addSubview(std::move(caption));
        }
        m_top += height + kRowGap;
        // The view owns the control from here on; the pointer returned is for setting it up and
        // for the controller's field, and lives as long as the view does.
        return static_cast<T*>(m_view->addSubview(std::move(control)));
    }
    // A check box across the row, its title its own.
    CheckBox* addCheckBox(const char* outlet, const char* title) {
        // The null label leaves out both caption and title, so the title has to be set afterwards.
        CheckBox* box = add<CheckBox>(outlet, nullptr);
        box->setTitle(localized(title));
        return box;
    }
    // The last call on a builder: m_view is null afterwards, and add() would dereference it.
    std::unique_ptr<View> take() { return std::move(m_view); }

private:
    std::unique_ptr<View> m_view;
    double m_top;
};

// Both margins, the rows and the gaps between them: 11 rows give 40 + 242 + 80 = 362, which puts
// the last row exactly on the bottom margin.
double paneHeight(int rows) { return 2 * kMargin + rows * kRowHeight + (rows - 1) * kRowGap; }

// Returns the group so that a row can be added, filled and assigned in one expression.
RadioGroup* cells(RadioGroup* group, const std::vector<std::pair<const char*, int>>& titlesAndTags) {
    for (const auto& cell : titlesAndTags) group->addCell(localized(cell.first), cell.second);
    return group;
}

// Cell tags are the values the input methods understand for each key.
bool buildGeneralView(LayoutLoad& load) {
    auto* pane = load.ownerAs<MVPGeneralViewController>();
    // The load fails when its owner is another kind of controller, as there would be no fields to
    // fill.
    if (pane == nullptr) return false;
    // Ten controls, but the space key's group takes two rows, which makes 11.
    PaneBuilder rows(paneHeight(11));
    // Here the first cell carries 1 and the second 0: the tag counts, not the position, so cells
    // can be reordered as long as each keeps its tag.
    pane->_fieldSwitchingAlphanumericModeByCapsLock =
        cells(rows.add<RadioGroup>("_fieldSwitchingAlphanumericModeByCapsLock", "Alphanumeric mode key"),
              {{"Caps Lock", 1}, {"Shift", 0}});
    pane->_fieldNotifyAlphanumericMode =
        cells(rows.add<RadioGroup>("_fieldNotifyAlphanumericMode", "Alphanumeric mode notice"),
              {{"Show a notice", 1}, {"Show nothing", 0}});
    pane->_fieldSpaceKeyFunc = cells(rows.add<RadioGroup>("_fieldSpaceKeyFunc", "Space key", 2),
                                     {{"Opens the candidates", 0}, {"Types a space", 1}, {"Rotates the top candidates", 2}});
    pane->_fieldShowCandidateBeforeCurrentCursor =
        cells(rows.add<RadioGroup>("_fieldShowCandidateBeforeCurrentCursor", "Candidates for the character"),
              {{"After the cursor", 0}, {"Before the cursor", 1}});
    pane->_fieldClearOnError = rows.addCheckBox("_fieldClearOnError", "Clear the keys of a syllable that cannot be typed");
    pane->_fieldWarningBeep = rows.addCheckBox("_fieldWarningBeep", "Beep on a key that cannot be typed");
    pane->_fieldSubSeqMode = rows.addCheckBox("_fieldSubSeqMode", "Sub-sequence mode (,,)");
    pane->_fieldAcronymMode = rows.addCheckBox("_fieldAcronymMode", "Acronym mode (,.)");
    pane->_fieldAlphanumericModeUsingSearchTyping =
        rows.addCheckBox("_fieldAlphanumericModeUsingSearchTyping", "English completion in alphanumeric mode");
    pane->_fieldPhraseMode = rows.addCheckBox("_fieldPhraseMode", "Phrase templates (`)");
    pane->setView(rows.take());
    return true;
}

bool buildWindowView(LayoutLoad& load) {
    auto* pane = load.ownerAs<MVPWindowViewController>();
    if (pane == nullptr) return false;
    PaneBuilder rows(paneHeight(4));
    pane->_fieldCandidateFontSize = rows.add<PopUpButton>("_fieldCandidateFontSize", "Candidate font size");
    // Both limits are offered, one item for each whole size.
    for (int size = MVPWindowViewController::kSmallestFontSize; size <= MVPWindowViewController::kLargestFontSize; ++size)
        pane->_fieldCandidateFontSize->addItemWithTitle(std::to_string(size));
    pane->_fieldCandidateMode = cells(rows.add<RadioGroup>("_fieldCandidateMode", "Candidate window"),
                                      {{"Vertical", 1}, {"Horizontal", 0}});
    pane->_fieldCandidateUpdownKey = cells(rows.add<RadioGroup>("_fieldCandidateUpdownKey", "Up and Down keys"),
                                           {{"Move by line", 1}, {"Move by page", 0}});
    pane->_fieldCandidateSelectKeys = rows.add<PopUpButton>("_fieldCandidateSelectKeys", "Selection keys");
    // The choices come from the controller's own list, so menu and controller share one source.
    pane->_fieldCandidateSelectKeys->addItemsWithTitles(MVPWindowViewController::selectionKeySets());
    pane->setView(rows.take());
    return true;
}

bool buildOtherView(LayoutLoad& load) {
    auto* pane = load.ownerAs<MVPOtherViewController>();
    if (pane == nullptr) return false;
    // The five choices of the first group share two rows; three single rows follow.
    PaneBuilder rows(paneHeight(5));
    pane->_fieldMappingCodeType = cells(rows.add<RadioGroup>("_fieldMappingCodeType", "Show how the word is typed in", 2),
                                        {{"Off", 0}, {"Cangjie", 1}, {"Hanyu Pinyin", 2}, {"Tongyong Pinyin", 3},
                                         {"Bopomofo", 4}});
    pane->_fieldTypeAndSpeak = rows.addCheckBox("_fieldTypeAndSpeak", "Speak each word as it is typed");
    pane->_fieldSpeech = rows.addCheckBox("_fieldSpeech", "Speak the text sent to the application");
    pane->_buttonTestSpeech = rows.add<Button>("_buttonTestSpeech", nullptr);
    pane->_buttonTestSpeech->setTitle(localized("Test Speech"));
    // add() made the button as wide as the row. Narrowing it keeps the height, so the row spacing
    // still holds.
    pane->_buttonTestSpeech->setFrameSize(Size{140, kRowHeight});
    pane->setView(rows.take());
    return true;
}

// The window controller, its window with the toolbar and the three panes; any owner will do.
bool buildPreferences(LayoutLoad& load) {
    auto* controller = load.make<MVPWindowController>();
    // Sized for the general pane, the tallest of the three at 11 rows against 4 and 5.
    auto window = std::make_unique<Window>(Rect(0, 0, kPaneWidth, paneHeight(11) + MVPWindowController::kTitleAndToolbarHeight),
                                           kWindowTitled | kWindowClosable);
    auto toolbar = std::make_unique<Toolbar>();
    // Each identifier doubles as the key of its localized label. The action holds a plain pointer
    // to the controller, which in turn owns the window and its toolbar.
    for (const std::string& identifier : controller->toolbarSelectableItemIdentifiers())
        toolbar->addItem(identifier, localized(identifier.c_str()),
                         [controller](const std::string& item) { controller->changeView(item); });
    toolbar->setSelectableItemIdentifiers(controller->toolbarSelectableItemIdentifiers());
    window->setToolbar(std::move(toolbar));
    controller->setWindow(std::move(window));
    controller->setPanes(std::make_unique<MVPGeneralViewController>(), std::make_unique<MVPWindowViewController>(),
                         std::make_unique<MVPOtherViewController>());
    return true;
}

}  // namespace

// Builds nothing itself; it has to run before any of these layouts is loaded by name.
void registerPreferencesLayouts() {
    LayoutRegistry& registry = LayoutRegistry::shared();
    registry.add(OVAppDelegate::kPreferencesLayoutName, buildPreferences);
    registry.add(MVPGeneralViewController::kLayoutName, buildGeneralView);
    registry.add(MVPWindowViewController::kLayoutName, buildWindowView);
    registry.add(MVPOtherViewController::kLayoutName, buildOtherView);
}

}  // namespace PreferencesLayouts
