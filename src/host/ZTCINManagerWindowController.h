// The custom-table manager window: load a .cin file, see what it defines, install it as an input
// method, or remove one installed that way.
#pragma once

#include <string>
#include <vector>

#include "host/CinFileReader.h"
#include "host/KeyValuePair.h"
#include "host/RemoveCINWindowController.h"
#include "platform/TableView.h"
#include "platform/WindowController.h"

namespace ZeltoPlatform {
class ProgressIndicator;
class TextField;
class Window;
}  // namespace ZeltoPlatform

class ZTCINManagerWindowController : public ZeltoPlatform::WindowController,
                                     public ZeltoPlatform::TableDataSource,
                                     public ZeltoPlatform::TableDelegate {
public:
    static constexpr const char* kLayoutName = "ZTCINManager";
    /// Registers "ZTCINManager" and "RemoveCIN".
    static void registerLayouts();

    /// The outlets the layout sets.
    struct Outlets {
        ZeltoPlatform::TextField* fieldEName = nullptr;
        ZeltoPlatform::TextField* fieldCName = nullptr;
        ZeltoPlatform::TextField* fieldSelKey = nullptr;
        ZeltoPlatform::TextField* fieldEndKey = nullptr;
        ZeltoPlatform::TableView* tableViewKeyName = nullptr;
        ZeltoPlatform::TableView* tableViewCharDef = nullptr;
        ZeltoPlatform::Window* progressWindow = nullptr;
        ZeltoPlatform::ProgressIndicator* progressIndicator = nullptr;
    };

    /// The reader, both lists and the removal sheet's controller; no file loaded, no window yet.
    ZTCINManagerWindowController();
    ~ZTCINManagerWindowController() override;

    /// Loads the window on first use and brings it to the front.
    void showManagerWindow();
    /// An open panel for "cin" files as a sheet; the chosen file is read ("Wrong file format" when
    /// it cannot be) and shown.
    void loadAction();
    /// Both lists anew from the reader, ordered case-blind, and both views reloaded.
    void reload();
    /// Installs the loaded file (see the source for the steps and the messages).
    void installAction();
    /// Shows the removal sheet on the manager window.
    void removeAction();
    /// The removal sheet ended: with -1002 the selected table is removed.
    void sheetDidEnd(int returnCode);
    void openProgressSheet();
    void closeProgressSheet();
    /// A modal alert with the localized text and the one button "Confirmed".
    void showMessage(const std::string& text);
    /// "Success. Restart ZELTO10 now?": "Confirmed" asks for a restart.
    void askRestart();

    int numberOfRows(const ZeltoPlatform::TableView& table) override;
    std::string valueFor(const ZeltoPlatform::TableView& table, const std::string& column, int row) override;
    /// Both lists are read-only.
    bool shouldEdit(const ZeltoPlatform::TableView&, const std::string&, int) override { return false; }

    void setOutlets(const Outlets& outlets);
    const Outlets& outlets() const { return m_outlets; }
    const CinFileReader& cinFileReader() const { return m_cinFileReader; }
    bool isLoaded() const { return m_isLoaded; }
    const std::vector<KeyValuePair>& keyNameList() const { return m_arrayKeyName; }
    const std::vector<KeyValuePair>& charDefList() const { return m_arrayCharDef; }
    RemoveCINWindowController& removeSheet() { return m_removeCIN; }

private:
    bool ensureWindow();
    void showHeader();

    CinFileReader m_cinFileReader;
    std::vector<KeyValuePair> m_arrayKeyName;
    std::vector<KeyValuePair> m_arrayCharDef;
    bool m_isLoaded = false;
    Outlets m_outlets;
    RemoveCINWindowController m_removeCIN;
    bool m_removeLoaded = false;
};
