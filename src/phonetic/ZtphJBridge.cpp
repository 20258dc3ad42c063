// The engine bridge: kernel and user-base opening, the input line's operations and the syllable conversions.
#include "phonetic/ZtphJBridge.h"

#include <cstdio>
#include <cstdlib>

#include "phonetic/InvariantLog.h"
#include "phonetic/PhoneticCode.h"
#include "util/AVFolder.h"
#include "util/AVUtf8.h"

// Forwards the bridge's calls to three parts it owns: the database m_base, the input line m_line
// and the syllable table m_table. The constructor sets the order of calls: default configuration
// first, then tables and user files, then the line, which is installed on the loaded database.
// Editing and cursor calls, clearBuffer aside, must pass bothLock before they touch the line,
// while reading back needs just an installed line. A copy of the line can be kept and swapped
// back; m_keptValid, a running number and the database's change stamp decide whether that copy
// still counts.
std::unique_ptr<ZtphJBridge> ZtphJBridge::s_instance;

namespace {

// An empty folder gives the bare name, hence a relative path; "/x" and "/x/" both give
// "/x/p2b.tab".
std::string joinPath(const std::string& folder, const char* name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Big5 form of UTF-8 text for the status lines; a character Big5 lacks becomes '?'.
std::string big5Text(const std::string& utf8) {
    std::string out;
    const avu8string text(utf8);
    // Each character is converted on its own, so one that fails costs a single '?' and the rest of
    // the text survives.
    for (auto it = text.u8begin(); it != text.u8end(); ++it) {
        const std::string one = it.toU8Char();
        const std::string b5 = one.empty() ? std::string() : U8ToB5(one);
        out += b5.empty() ? std::string("?") : b5;
    }
    return out;
}

// Status lines (UTF-8 here, Big5 in the status text).
const char kNoSave[] = "* 輔助辭典僅供線上測試，不回存\n";
const char kChangeFileFaulty[] = "* 輔助辭典異動檔有誤，請參看 ";
const char kAbbreviationFaulty[] = "* 略語辭典異動檔有誤，請參看 ";
const char kUserBaseFailed[] = "* 輔助辭典存取失敗\n";
const char kLineFailed[] = "* 新輸入行起始動作失敗\n";

// Load flags of the user base that the status reports.
constexpr short kChangeFileRejectedFlag = 0x20;
constexpr short kAbbreviationRejectedFlag = 0x200;

// Lookup-source bits that setLearning switches.
constexpr short kLearningOn = translator::kSourceCustom | translator::kSourceLearned;

}  // namespace

ZtphJBridge* ZtphJBridge::getInstance() {
    if (!s_instance) {
        AVFolder* folders = AVFolder::getInstance();
        s_instance.reset(new ZtphJBridge(folders->getInstalledFolder().addSubPath(std::string("PhTab")).toU8(),
                                         folders->userDataDir().toU8()));
    }
    return s_instance.get();
}

// Runs the destructor, which may save the learned words; pointers obtained from getInstance dangle
// afterwards.
void ZtphJBridge::release() { s_instance.reset(); }

ZtphJBridge::ZtphJBridge(std::string tableFolder, std::string userDataFolder)
    : m_tableFolder(std::move(tableFolder)),
      m_userDataFolder(std::move(userDataFolder)),
      m_line(std::make_unique<winAnalysisEntity>()),
      m_table(joinPath(m_tableFolder, "p2b.tab")) {
    // Must come first: customizeZeltoBase loads the user files from the path set here, and
    // openZeltoInputLine reads its options from the same configuration.
    getDefaultKernelConfig();
    customizeZeltoBase();
    // A negative argument flips learning relative to the sources the line has just received from
    // options[2].
    if (openZeltoInputLine() == 0) setLearning(-1);
    adjustZeltoBufSize(kLineBytes);
}

ZtphJBridge::~ZtphJBridge() {
    // What was learned below promotion would otherwise be lost at exit.
    if (m_kernelOpen && m_base.learnDirty() && !m_base.userBaseName().empty()) {
        if (m_base.saveHeuristic() != 0)
            std::fprintf(stderr, "zelto: cannot save the learned words to %s.LRN\n", m_base.userBaseName().c_str());
    }
    m_line.reset();
}

// --- syllable conversions ---

std::uint16_t ZtphJBridge::str2pcode14(const char* big5, const char** rest) {
    // Null text gives code 0 and leaves rest untouched.
    return big5 ? NewZtph32::str2pcode14(big5, rest) : 0;
}

short ZtphJBridge::icode14to11(std::uint16_t code) { return m_table.Icode14to11(code); }

std::string ZtphJBridge::icode2strz11(short index) { return m_table.icode2strz11(index); }

bool ZtphJBridge::isIcode11(short index) { return m_table.isIcode11(index); }

bool ZtphJBridge::isSymbolIcode11(short index) { return m_table.isSymbolIcode11(index); }

// Just the low byte of the key counts: 0x141 is looked up as 0x41.
short ZtphJBridge::symbolToIcode11(short key) { return m_table.symbolToIcode11(static_cast<unsigned char>(key & 0xFF)); }

short ZtphJBridge::convertBig5SyllableToIcode11(const std::string& big5) {
    const short index = icode14to11(str2pcode14(big5.c_str(), nullptr));
    // Checking the final index covers a failure in either conversion, so the caller has a single
    // value to test for.
    return isIcode11(index) ? index : kZtphInvalidSyllable;
}

// --- kernel, user base and line ---

short ZtphJBridge::getDefaultKernelConfig() {
    // A lower version is refused with the configuration untouched; a higher one is accepted and
    // set back to kVersion, so 700 gives -1 and 900 becomes 788.
    if (m_config.version < ZeltoKernelConfig::kVersion) return -1;
    m_config.version = ZeltoKernelConfig::kVersion;
    m_config.options[0] = 0;
    m_config.options[1] = 3;
    m_config.options[2] = 3;
    m_config.name.clear();
    // The user files belong to the user, never to the shared installed folder.
    m_config.userBasePath = joinPath(m_userDataFolder, "USER");
    m_config.configPath = joinPath(m_tableFolder, "ZELTO.INI");
    return 0;
}

short ZtphJBridge::openZeltoKernel(std::string& status) {
    // A failed load leaves m_kernelOpen false, so a later call tries again; after a success the
    // tables are not read a second time.
    if (m_kernelOpen) return 0;
    m_loadResult = m_base.loadTable(EngineTablePaths::inFolder(m_tableFolder), status);
    if (m_loadResult == 0) m_kernelOpen = true;
    return m_loadResult;
}

short ZtphJBridge::customizeZeltoBase() {
    // Dropped before any early return: the kept line was looked up under the user's words that are
    // about to be reloaded.
    dropKeptLine();
    if (!m_kernelOpen) {
        const short r = openZeltoKernel(m_status);
        if (r != 0) return r;
    }
    if (!m_base.lock()) {
        m_status += U8ToB5(kUserBaseFailed);
        return kZtphNoKernel;
    }
    const short flags = m_base.loadHeuristic(m_config.userBasePath);
    // Cleared only after loading, so that the early returns above leave their error message in the
    // status.
    m_status.clear();
    const std::string name = big5Text(m_base.userBaseName());
    // With an empty base name the destructor skips saving too.
    if (m_base.userBaseName().empty()) m_status += U8ToB5(kNoSave);
    // The two flags are tested independently: 0x220 yields both lines, the first naming the .DIC
    // file and the second the .BOX file.
    if (flags & kChangeFileRejectedFlag) m_status += U8ToB5(kChangeFileFaulty) + name + ".DIC\n";
    if (flags & kAbbreviationRejectedFlag) m_status += U8ToB5(kAbbreviationFaulty) + name + ".BOX\n";
    return flags;
}

short ZtphJBridge::openZeltoInputLine() {
    dropKeptLine();
    if (!m_kernelOpen) {
        const short r = openZeltoKernel(m_status);
        if (r != 0) return r;
    }
    m_status.clear();
    // A refused line is deleted and not created again here, so later openings of this bridge also
    // end in kZtphLineRefused.
    if (!m_line || m_line->install(m_base, nullptr) != 0) {
        m_line.reset();
        m_status = U8ToB5(kLineFailed);
        return kZtphLineRefused;
    }
    m_line->setSpWordMode(m_config.options[1]);
    m_line->setSourceWord(m_config.options[2]);
    clearBuffer();
    return kZtphOk;
}

bool ZtphJBridge::bothLock() { return m_base.lock() && lineReady(); }

void ZtphJBridge::setLearning(short onOff) {
    if (!lineReady()) return;
    short source = m_line->sourceWord();
    // Positive switches on, zero switches off, negative inverts the learned bit. Switching on sets
    // the custom and learned bits together, but switching off clears only the learned one, so
    // custom words stay in use.
    const bool on = onOff > 0 || (onOff < 0 && !(source & translator::kSourceLearned));
    source = on ? static_cast<short>(source | kLearningOn) : static_cast<short>(source & ~translator::kSourceLearned);
    // Other sources may give other words for the same syllables, so the kept line goes; an
    // unchanged setting leaves it usable.
    if (source != m_line->sourceWord()) dropKeptLine();
    m_line->setSourceWord(source);
}

bool ZtphJBridge::adjustZeltoBufSize(short size) {
    // The kept line was copied under the old size limit.
    dropKeptLine();
    return lineReady() && m_line->adjustSize(size) == 0;
}

// --- editing ---

short ZtphJBridge::insertIcode11(short index) {
    // A bad index and an unready line both give 0 here, whereas the other inserts report
    // kZtphNoKernel for the latter.
    if (!isIcode11(index) || !bothLock()) return 0;
    return m_line->insert(&index, 1);
}

short ZtphJBridge::insertWhiteBig5Code() {
    if (!bothLock()) return kZtphNoKernel;
    return m_line->insBig5(kBig5Space) < 0 ? kZtphLineRefused : kZtphOk;
}

short ZtphJBridge::insertAscii(std::int32_t key) {
    if (!bothLock()) return kZtphNoKernel;
    return (*m_line << static_cast<KEYIN>(key & 0xFFFF)) < 0 ? kZtphLineRefused : kZtphOk;
}

short ZtphJBridge::stableInsertFocus(short index, std::uint16_t big5) {
    if (!bothLock()) return kZtphNoKernel;
    if (!isIcode11(index)) {
        logBrokenInvariant("stableInsertFocus: no syllable has the index " + std::to_string(index));
        return kZtphLineRefused;
    }
    m_line->stableInsert(index, big5);
    return kZtphOk;
}

short ZtphJBridge::toggleZeltoDisconnect() {
    if (!bothLock()) return kZtphNoKernel;
    m_line->toggleDisconnect();
    return kZtphOk;
}

short ZtphJBridge::restoreZeltoDisconnect() {
    if (!bothLock()) return kZtphNoKernel;
    m_line->restoreDisconnect();
    return kZtphOk;
}

short ZtphJBridge::settleZeltoLine() {
    if (!bothLock()) return kZtphNoKernel;
    m_line->settleBeforeCursor();
    return kZtphOk;
}

std::uint64_t ZtphJBridge::keepZeltoLine() {
    // Done before the checks, so a refused keep also voids the number handed out earlier.
    dropKeptLine();
    // A commit analysed the line and taught what it learned while it was built: a rebuild may differ.
    if (!bothLock() || m_line->sentWordsSinceReset() != 0) return 0;
    if (!m_keptLine) m_keptLine = std::make_unique<winAnalysisEntity>();
    m_keptLine->copyLineFrom(*m_line);
    // The stamp ties the copy to the current user words; once it changes, restoreZeltoLine refuses
    // the copy.
    m_keptStamp = m_base.changeStamp();
    m_keptValid = true;
    // Numbers start at 1, which leaves 0 to mean that nothing was kept, and each new keep makes
    // the older numbers fail.
    return ++m_keptNumber;
}

bool ZtphJBridge::restoreZeltoLine(std::uint64_t kept) {
    // Another caller's line kept since is not this caller's.
    if (!m_keptValid || kept != m_keptNumber || m_keptStamp != m_base.changeStamp() || !bothLock()) return false;
    // The kept line becomes the line; the one it replaces is copied over at the next keep.
    std::swap(m_line, m_keptLine);
    // A keep serves one restore: after the swap m_keptLine holds the replaced line, which must not
    // be handed back.
    m_keptValid = false;
    m_line->setSettledUnits(0);
    ++m_restoredLines;
    return true;
}

short ZtphJBridge::updateZeltoBuffer() {
    if (!bothLock()) return 0;
    return m_line->translate();
}

short ZtphJBridge::clearBuffer() {
    // The kept line stays valid here, so a caller can clear the line and still restore the copy.
    if (!lineReady()) return kZtphNoKernel;
    m_line->reset();
    return kZtphOk;
}

// --- reading back ---

ZeltoBufferInfo ZtphJBridge::getZeltoBufWhole() {
    ZeltoBufferInfo info;
    if (!lineReady()) return info;
    char text[kZtphBufferSize];
    char marks[kZtphBufferSize];
    const short n = m_line->getDispBufToPos(m_line->endPosition(), text, marks, kZtphBufferSize);
    // The returned length bounds both copies, so text and marks come out equally long and need no
    // terminator.
    info.b5Buffer.assign(text, static_cast<std::size_t>(n));
    info.boundary.assign(marks, static_cast<std::size_t>(n));
    return info;
}

short ZtphJBridge::byteLengthOfWholeBuffer() { return lineReady() ? m_line->getTotal() : 0; }

short ZtphJBridge::getFocusVocs(short& index, char* words, int wordsCapacity, char* kinds, int kindsCapacity) {
    if (!lineReady() || !words || !kinds) return -1;
    return m_line->getFocusVocs(index, words, wordsCapacity, kinds, kindsCapacity);
}

short ZtphJBridge::getFocusIcode11() { return lineReady() ? m_line->focusPcode() : kZtphNoFocus; }

// --- cursor ---

short ZtphJBridge::locateZeltoCursor(short n) {
    if (n < 0) return kZtphNegativePosition;
    if (!bothLock()) return kZtphNoKernel;
    m_line->goEnd();
    // Positions need not start at 0: with an end position of 10 and a total of 6 the head is 4,
    // and n counts from there.
    const short head = static_cast<short>(m_line->endPosition() - m_line->getTotal());
    // Stops at the first place at most n bytes from the head: over 6 bytes in two-byte steps, n =
    // 3 goes 6, 4, 2. An n beyond the text leaves the cursor at the end.
    while (m_line->cursorBytePosition() - head > n) {
        const short unit = m_line->cursorUnit(), offset = m_line->cursorOffset();
        m_line->proceed(-1);
        // A step that changes neither unit nor offset means the cursor is stuck; without this exit
        // the loop would never end.
        if (m_line->cursorUnit() == unit && m_line->cursorOffset() == offset) break;
    }
    return kZtphOk;
}

short ZtphJBridge::moveZeltoCursor(short n) {
    if (!bothLock()) return kZtphNoKernel;
    // Held as int because -32768 has no positive counterpart in a 16-bit short.
    const int steps = n < 0 ? -static_cast<int>(n) : n;
    for (int i = 0; i < steps; ++i) m_line->proceed(n < 0 ? -1 : 1);
    return kZtphOk;
}

short ZtphJBridge::moveZeltoCursorEnd() {
    if (!bothLock()) return -1;
    return m_line->goEnd();
}

short ZtphJBridge::moveZeltoCursorHome() {
    if (!bothLock()) return kZtphNoKernel;
    m_line->goHome();
    return kZtphOk;
}
