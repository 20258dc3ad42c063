// A stand-in for the engine bridge that records what the adapter asks of it and answers from a script.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "phonetic/IZtph32Bridge.h"

namespace AdapterTest {

/// Calls are recorded as short texts: "clear", "insert 3", "stable 3 a7a1", "ascii 49", "white",
/// "toggle", "restore", "settle", "update", "read", "home", "move 1", "end", "focus 2" (the cursor position), ...
class BridgeDouble : public IZtph32Bridge {
public:
    /// Syllables the table knows: Big5 Zhuyin text -> index; indices below entryCount are valid.
    std::map<std::string, short> syllables;
    short entryCount = 0;
    /// Symbol entries: key byte -> index (such indices count as symbol entries).
    std::map<unsigned char, short> symbols;
    /// What getZeltoBufWhole answers.
    ZeltoBufferInfo readBack;
    /// Words (Big5) and the focused index at each cursor position; a missing position has no syllable.
    std::map<int, std::vector<std::string>> wordsAt;
    std::map<int, short> focusAt;
    /// When set, getFocusVocs copies these raw bytes and answers rawCount instead.
    bool useRawWords = false;
    std::string rawWords;
    short rawCount = 0;

    /// When set, the double keeps lines ("keep line") and puts them back ("restore line") while
    /// restores allows.
    bool keepsLines = false;
    bool restores = true;
    std::uint64_t keptLines = 0;

    std::vector<std::string> calls;
    int cursor = 0;
    /// Capacities the last getFocusVocs was given.
    int lastWordsCapacity = 0;
    int lastKindsCapacity = 0;

    std::uint16_t str2pcode14(const char* big5, const char** rest) override;
    short icode14to11(std::uint16_t code) override { return 2047; }
    std::string icode2strz11(short index) override { return std::string(); }
    bool isIcode11(short index) override { return index >= 0 && index < entryCount; }
    bool isSymbolIcode11(short index) override;
    short symbolToIcode11(short key) override;
    short getDefaultKernelConfig() override { return 0; }
    short customizeZeltoBase() override { return 0; }
    short openZeltoInputLine() override { return 0; }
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
    bool adjustZeltoBufSize(short size) override { return true; }
    short byteLengthOfWholeBuffer() override { return 0; }
    short getFocusVocs(short& index, char* words, int wordsCapacity, char* kinds, int kindsCapacity) override;
    short getFocusIcode11() override { return 0; }
    short locateZeltoCursor(short n) override { return 0; }
    short moveZeltoCursor(short n) override;
    short moveZeltoCursorEnd() override;
    short moveZeltoCursorHome() override;
    short convertBig5SyllableToIcode11(const std::string& big5) override;
    void setLearning(short onOff) override {}
};

}  // namespace AdapterTest
