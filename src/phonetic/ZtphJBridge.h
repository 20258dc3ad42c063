// ZtphJBridge: the process-wide engine bridge that owns the engine database, the input line and its own syllable table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "phonetic/IZtph32Bridge.h"
#include "phonetic/NewZtph32.h"
#include "phonetic/WindowsBase.h"
#include "phonetic/winAnalysisEntity.h"

/// The kernel configuration the bridge fills and hands to the line. Paths are UTF-8.
struct ZeltoKernelConfig {
    /// Lowest version the bridge accepts.
    static constexpr short kVersion = 788;
    short version = kVersion;
    /// Option 1 (unused), option 2 (limit of cycled homophones) and option 3 (lookup sources).
    short options[3] = {0, 3, 3};
    std::string name;
    /// Path of the user files without extension: the user-data folder + "USER".
    std::string userBasePath;
    /// The table folder + "ZELTO.INI"; stored, never opened.
    std::string configPath;
};

class ZtphJBridge : public IZtph32Bridge {
public:
    /// Line limit the bridge sets, in bytes of text (64 syllables).
    static constexpr short kLineBytes = 128;

    /// The instance over the installed "PhTab" folder and the user-data folder, created (and its
    /// tables and user files loaded) on the first call.
    static ZtphJBridge* getInstance();
    /// Deletes the instance; the next getInstance makes a new one.
    static void release();

    /// A bridge over the six tables in tableFolder and the user files in userDataFolder (both
    /// UTF-8). Failures do not stop construction: the bridge then answers -4096 or -4099.
    ZtphJBridge(std::string tableFolder, std::string userDataFolder);
    /// Saves the learned words when they changed, then deletes the line.
    ~ZtphJBridge() override;
    ZtphJBridge(const ZtphJBridge&) = delete;
    ZtphJBridge& operator=(const ZtphJBridge&) = delete;

    std::uint16_t str2pcode14(const char* big5, const char** rest) override;
    short icode14to11(std::uint16_t code) override;
    std::string icode2strz11(short index) override;
    bool isIcode11(short index) override;
    bool isSymbolIcode11(short index) override;
    short symbolToIcode11(short key) override;
    short getDefaultKernelConfig() override;
    short customizeZeltoBase() override;
    short openZeltoInputLine() override;
    short insertIcode11(short index) override;
    short insertWhiteBig5Code() override;
    short insertAscii(std::int32_t key) override;
    short stableInsertFocus(short index, std::uint16_t big5) override;
    short toggleZeltoDisconnect() override;
    short restoreZeltoDisconnect() override;
    short settleZeltoLine() override;
    std::uint64_t keepZeltoLine() override;
    bool restoreZeltoLine(std::uint64_t kept) override;
    short updateZeltoBuffer() override;
    ZeltoBufferInfo getZeltoBufWhole() override;
    short clearBuffer() override;
    bool adjustZeltoBufSize(short size) override;
    short byteLengthOfWholeBuffer() override;
    short getFocusVocs(short& index, char* words, int wordsCapacity, char* kinds, int kindsCapacity) override;
    short getFocusIcode11() override;
    short locateZeltoCursor(short n) override;
    short moveZeltoCursor(short n) override;
    short moveZeltoCursorEnd() override;
    short moveZeltoCursorHome() override;
    short convertBig5SyllableToIcode11(const std::string& big5) override;
    void setLearning(short onOff) override;

    /// Loads the six tables once; 0, or the load error with its Big5 message in status.
    short openZeltoKernel(std::string& status);
    /// True when the database has its tables and the input line is installed.
    bool bothLock();
    /// Does nothing.
    void bothUnLock() {}

    bool isKernelOpen() const { return m_kernelOpen; }
    /// Result of the last attempt to load the tables (0 once they are loaded).
    short kernelLoadResult() const { return m_loadResult; }
    /// Outcome of the last kernel, user-base or line step (Big5 lines).
    const std::string& statusText() const { return m_status; }
    const ZeltoKernelConfig& kernelConfig() const { return m_config; }
    WindowsBase& database() { return m_base; }
    /// The input line; null after a failed opening.
    winAnalysisEntity* inputLine() { return m_line.get(); }
    /// Times restoreZeltoLine put the kept line back.
    int restoredLines() const { return m_restoredLines; }

private:
    bool lineReady() const { return m_line && m_line->isInstalled(); }
    /// The kept line no longer stands for what a rebuild would give.
    void dropKeptLine() { m_keptValid = false; }

    std::string m_tableFolder;
    std::string m_userDataFolder;
    WindowsBase m_base;
    std::unique_ptr<winAnalysisEntity> m_line;
    std::string m_status;
    ZeltoKernelConfig m_config;
    NewZtph32 m_table;
    bool m_kernelOpen = false;
    short m_loadResult = 0;
    // The line as it stood when kept, and the user's words it was looked up under.
    std::unique_ptr<winAnalysisEntity> m_keptLine;
    std::uint32_t m_keptStamp = 0;
    std::uint64_t m_keptNumber = 0;
    bool m_keptValid = false;
    int m_restoredLines = 0;

    static std::unique_ptr<ZtphJBridge> s_instance;
};
