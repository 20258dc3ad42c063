// The engine's globals, its counted installs and the flat conversion functions.
#include "filters/ZTVOC.h"
#include "filters/ZTVOCSpeech.h"

#include "filters/BrailleReading.h"
#include "filters/ConversionPipeline.h"
#include "filters/S2PMessages.h"
#include "filters/S2PSettings.h"
#include "filters/WNDbase4s2p.h"
#include "filters/analysisIntegrator.h"
#include "filters/b5EFakeB5.h"
#include "filters/S2PFile.h"
#include "util/AVFolder.h"

#include <climits>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

namespace {

// Keeps one process-wide engine behind flat functions. The first install loads the tables, the
// analysis and the speech files, later installs only count, and the last release unloads. Text
// conversion runs through ZTVOC_text2phSources, which copies the text and passes it to the
// conversion pipeline; the other reading functions build on it. The folder has to be set before
// the install that loads, because the file paths are joined there.
constexpr std::size_t kVoiceWorkArea = 48088;
constexpr std::size_t kConversionBuffer = 10000;
constexpr short kMaxSentenceChars = 64;
constexpr long kUserCapacity = 6000;
const char kLongestName[] = "B5EFAKEB5.TBL";

struct Engine {
    std::string path;
    std::string userDic;
    // At 0 the text conversions give no items, though path and userDic keep their values for the
    // next install.
    int installs = 0;
    std::unique_ptr<S2P::WNDbase4s2p> tables;
    std::unique_ptr<S2P::analysisIntegrator> analysis;
    S2P::b5EFakeB5 rare;
    std::vector<char> voiceWork;
    std::string voiceIndex;  // OKMAIN.NDX, 10-byte records
    std::FILE* recordings = nullptr;
    std::vector<char> waveBuffer;
};

// Never destroyed: the bridge's static, made before the engine's first use, ends the engine at
// exit after a function-local Engine would already be gone.
Engine& engine() {
    static Engine* const e = new Engine();
    return *e;
}

// Runs against the order of loading: the pipeline gives up its pointers before the analysis and
// the rare table go, and the analysis goes before the tables it was handed. installs is left
// alone, so each caller sets the count itself.
void unload(Engine& e) {
    S2P::setConversionEngine(S2P::ConversionEngine());
    e.analysis.reset();
    if (e.tables) e.tables->releaseBase();
    e.tables.reset();
    e.rare.release();
    e.voiceWork.clear();
    e.voiceIndex.clear();
    if (e.recordings) std::fclose(e.recordings);
    e.recordings = nullptr;
    e.waveBuffer.clear();
}

// Stops at the first failing step and keeps what was loaded before it; unload frees the rest
// later.
long loadSpeech(Engine& e) {
    std::FILE* index = S2P::openTableFile(e.path + "OKMAIN.NDX");
    if (!index) return S2P::engineErrorCode() = -61;
    const long size = S2P::bytesLeft(index);
    e.voiceIndex.assign(static_cast<std::size_t>(size), '\0');
    // An empty index counts as read, without calling fread for zero bytes.
    const bool read = size == 0 || std::fread(&e.voiceIndex[0], 1, e.voiceIndex.size(), index) == e.voiceIndex.size();
    std::fclose(index);
    if (!read) return S2P::engineErrorCode() = -63;
    e.recordings = S2P::openTableFile(e.path + "OKMAIN.WAV");
    if (!e.recordings) return S2P::engineErrorCode() = -64;
    e.waveBuffer.assign(400000, 0);
    return 0;
}

}  // namespace

// A digit followed by one two-byte character needs 16 + 9 = 25 bytes; null or empty text starts
// from 0.
long ZTVOC_estimate(const char* text, int extra) {
    long n = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); p && *p; ++p) {
        if (*p >= 0x80) {
            n += 9;
            // A lead byte that ends the text still counts 9, but the step is skipped so the loop
            // meets the terminator.
            if (p[1]) ++p;
        } else {
            n += *p >= '0' && *p <= '9' ? 16 : 2;
        }
    }
    if (S2P::engineErrorCode() < 0) n += extra;
    return n;
}

void ZTVOC_setPath(const char* path) {
    std::string p = path ? path : "";
    if (p.empty() || (p.back() != '/' && p.back() != '\\')) p += "/";
    // sizeof counts the terminator, so the name takes 14 bytes and a folder of PATH_MAX - 14 bytes
    // still passes.
    if (p.size() + sizeof kLongestName > PATH_MAX) {
        std::cerr << "text-to-phonetic engine: the folder " << p << " leaves no room for its file names\n";
        return;
    }
    engine().path = p;
}

const std::string& ZTVOC_path() { return engine().path; }

int ZTVOC_installCount() { return engine().installs; }

const std::string& ZTVOC_voiceIndex() { return engine().voiceIndex; }
std::FILE* ZTVOC_recordings() { return engine().recordings; }

long ZTVOC_install() {
    Engine& e = engine();
    // Later installs answer 0 even when the first one returned a speech file code.
    if (e.installs > 0) {
        ++e.installs;
        return 0;
    }
    e.voiceWork.assign(kVoiceWorkArea, 0);
    // The default applies only when no name was set, so a ZTVOC_setUserDic call made before the
    // install wins.
    if (e.userDic.empty()) e.userDic = AVFolder::getInstance()->userDataDir().toU8() + "/USER.DIC";
    e.tables.reset(new S2P::WNDbase4s2p());
    const long loaded = e.tables->loadTable(e.path + "B2P.TAB", e.path + "CAMN.TAB", e.path + "ENV.TAB",
                                            e.path + "S2P.TAB", kUserCapacity, 0);
    // installs is still 0 here, so after this failure the next call tries the whole load again.
    if (loaded != 0) {
        S2P::showAppMsg(160);
        S2P::engineErrorCode() = -70;
        unload(e);
        return -70;
    }
    e.analysis.reset(new S2P::analysisIntegrator());
    e.analysis->install(e.tables.get(), kConversionBuffer, kMaxSentenceChars);
    if (e.tables->loadCustomBase(e.userDic) == 0) S2P::showAppMsg(170);
    e.rare.setFolder(e.path);
    e.rare.loadTBL();
    // The pipeline gets bare pointers into the engine, which stay valid until unload clears them.
    S2P::setConversionEngine(S2P::ConversionEngine{e.analysis.get(), &e.rare});
    const long speech = loadSpeech(e);
    // Counted even when the speech files failed: the conversions work, and the caller owes a
    // release.
    e.installs = 1;
    return speech;
}

void ZTVOC_release() {
    Engine& e = engine();
    // A release without an install is ignored, so the count never drops below 0.
    if (e.installs == 0) return;
    if (--e.installs == 0) unload(e);
}

const char* ZTVOC_setUserDic(const char* name, bool reload) {
    Engine& e = engine();
    if (!name || !*name) return name;
    e.userDic = name;
    if (reload && e.installs > 0) {
        // ZTVOC_install sets the count to 1, so the old one is kept for the holders' later
        // releases: 3 installs go to 0, then 1, then back to 3. If the tables fail to load it
        // stays 0.
        const int count = e.installs;
        unload(e);
        e.installs = 0;
        ZTVOC_install();
        e.installs = e.tables && e.tables->loaded() ? count : 0;
    }
    return e.userDic.c_str();
}

long ZTVOC_autoConvertTone23(long on) {
    S2P::settings().toneChange = on ? 1 : 0;
    return S2P::settings().toneChange;
}

void ZTVOC_setProunceNumber2(long value) { S2P::settings().numberTwo = value; }
void ZTVOC_setProunceDigit(long value) { S2P::settings().digitReading = value; }

namespace {
// -1 means not chosen yet. The first conversion fixes the value, 0 for readings and 1 for the
// 14-bit codes, and later conversions keep it.
void toneDefault(short value) {
    if (S2P::settings().toneChange == -1) S2P::settings().toneChange = value;
}
}  // namespace

long ZTVOC_text2ph(const char* text, char* out) { return ZTVOC_text2phSources(text, out, nullptr); }

long ZTVOC_text2phSources(const char* text, char* out, S2P::ReadingSources* sources) {
    // Filled before the early returns, so sources is valid on each of them: three bytes give
    // groups 0, 1, 2 and no items.
    if (sources) {
        const std::size_t n = text ? std::strlen(text) : 0;
        sources->item.clear();
        sources->group.resize(n);
        for (std::size_t k = 0; k < n; ++k) sources->group[k] = k;
    }
    if (!text || !*text) return 0;
    toneDefault(0);
    // The text is copied before out is cleared, so the conversion's input survives even if both
    // share memory.
    CNeedBuf need(text, 32, 2);
    if (!out) return 0;
    out[0] = '\0';
    if (engine().installs == 0) return 0;
    const long capacity = need.estimate() > 0 ? need.estimate() : 1;
    const long n = S2P::convert2Ph(need.buffer(1), out, capacity, false, false, sources);
    return n < 0 ? 0 : n;
}

long ZTVOC_ph2MapCode(const char* reading, char* out, bool, long type) {
    if (!reading || !*reading || !out) return 0;
    toneDefault(0);
    CNeedBuf need(reading, 32, 2);
    const std::string converted = S2P::convt2String(reading, type, true);
    // Buffer 0 grows to fit the converted text, but the estimate still comes from the reading. The
    // copy below is therefore cut to the size the caller was told to provide for out.
    need.AllocBuff(converted.c_str(), 0, static_cast<int>(converted.size() + 1));
    need.CopyTo(out, static_cast<std::size_t>(need.estimate() > 0 ? need.estimate() : 1), 0);
    return 1;
}

long ZTVOC_text2MapCode(const char* text, char* out, bool tone, long type) {
    const long n = ZTVOC_text2ph(text, out);
    if (n <= 0) return n;
    // The second step writes into out, so its input is taken out of there first. The result stays
    // the item count of the first step.
    const std::string reading = out;
    ZTVOC_ph2MapCode(reading.c_str(), out, tone, type);
    return n;
}

const char* ZTVOC_convert2PhCSharp(const char* text, char* out) {
    if (!text || !*text) return "";
    ZTVOC_text2ph(text, out);
    return out;
}

long ZTVOC_text2Bril(const char*, char* out, char* marks) {
    if (out) out[0] = '\0';
    if (marks) marks[0] = '\0';
    return 0;
}

long ZTVOC_ph2Bril(const char*, char* out, char* marks) {
    if (out) out[0] = '\0';
    if (marks) marks[0] = '\0';
    return 0;
}

long ZTVOC_getMapCode(const char* syllable, char* out, int kind, int type) {
    if (!syllable || !out) return 0;
    const std::string s = S2P::getConvertMapCode(syllable, kind, type, true);
    // 31 bytes and the terminator fill the 32 bytes out must have.
    const std::size_t n = s.size() < 31 ? s.size() : 31;
    std::memcpy(out, s.data(), n);
    out[n] = '\0';
    return 0;
}

int ZTVOC_text2pcode14(const char* text, int* codes, int capacity) {
    if (!text || !*text || !codes || capacity <= 0 || engine().installs == 0) return 0;
    toneDefault(1);
    char sentence[4096] = {};
    std::strncpy(sentence, text, S2P::kSentenceCut);
    int all[256];
    const short n = S2P::zeltoParsing(sentence, all, false);
    int stored = 0;
    // Codes beyond capacity are dropped, and the result counts only those stored.
    for (short k = 0; k < n && stored < capacity; ++k) codes[stored++] = all[k];
    return stored;
}

bool ascii2Big5(const char* hex, char* out) {
    auto value = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
    // A short string fails at its terminator, before anything past it is read, and out is
    // untouched on failure.
    for (int k = 0; k < 4; ++k)
        if (!hex || value(hex[k]) < 0) return false;
    // "A440" gives the bytes 0xA4 and 0x40; no terminator is added.
    out[0] = static_cast<char>(value(hex[0]) << 4 | value(hex[1]));
    out[1] = static_cast<char>(value(hex[2]) << 4 | value(hex[3]));
    return true;
}

std::string getFullName(const char* name) { return engine().path + (name ? name : ""); }

void initialCodePage() { S2P::setCodePage(2); }

CNeedBuf::CNeedBuf(const char* text, int extra, int count) {
    m_estimate = ZTVOC_estimate(text, extra);
    m_buf[0].assign(static_cast<std::size_t>(m_estimate > 1024 ? m_estimate : 1024), '\0');
    // With a count below 2 buffer 1 stays empty, and buffer(1) then answers null.
    if (count >= 2) {
        const std::size_t n = text ? std::strlen(text) : 0;
        m_buf[1].assign(n + 1 > 1024 ? n + 1 : 1024, '\0');
        if (n) std::memcpy(&m_buf[1][0], text, n);
    }
}

CNeedBuf::CNeedBuf(const char* text) { AllocBuff(text, 0, 1024); }

void CNeedBuf::AllocBuff(const char* text, int index, int size) {
    if (index < 0 || index >= 3) return;
    // The old content is wiped before the copy, so text must not point into this same buffer. The
    // zero fill, with at most size - 1 bytes copied, keeps the result terminated.
    m_buf[index].assign(static_cast<std::size_t>(size > 1024 ? size : 1024), '\0');
    const std::size_t n = text ? std::strlen(text) : 0;
    const std::size_t keep = n < m_buf[index].size() - 1 ? n : m_buf[index].size() - 1;
    if (keep) std::memcpy(&m_buf[index][0], text, keep);
}

void CNeedBuf::CopyTo(char* dst, std::size_t dstSize, int index) const {
    if (!dst || dstSize == 0 || index < 0 || index >= 3 || m_buf[index].empty()) return;
    const std::size_t n = std::strlen(m_buf[index].c_str());
    // "abcdef" into 4 bytes gives "abc" and the terminator.
    const std::size_t keep = n < dstSize - 1 ? n : dstSize - 1;
    std::memcpy(dst, m_buf[index].data(), keep);
    dst[keep] = '\0';
}
