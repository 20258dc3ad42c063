// The engine bridge: conversions between UTF-8 and Big5 around the flat functions.
#include "filters/Ztvc32Bridge.h"

#include "filters/ConversionPipeline.h"
#include "filters/ZTVOC.h"
#include "filters/ZTVOCSpeech.h"
#include "util/AVFolder.h"

#include <cstring>
#include <vector>

std::unique_ptr<Ztvc32Bridge> Ztvc32Bridge::s_instance;

Ztvc32Bridge* Ztvc32Bridge::getInstance() {
    if (!s_instance) s_instance.reset(new Ztvc32BridgeLIB());
    return s_instance.get();
}

void Ztvc32Bridge::releaseInstance() { s_instance.reset(); }

namespace {
// A zeroed buffer that holds the longest answer for the Big5 text.
std::vector<char> answerBuffer(const std::string& big5) {
    const long need = ZTVOC_estimate(big5.c_str()) + 1;
    return std::vector<char>(static_cast<std::size_t>(need > 1024 ? need : 1024), '\0');
}
}  // namespace


// Big5 of the text as far as Big5 spells it, the engine's answer in a buffer sized for it, and
// that answer as UTF-8; a failure on either side gives what was written so far.
template <typename Call>
std::string throughBig5(const avu8string& text, Call call) {
    std::string big5;
    try {
        big5 = U8ToB5WithException(text);
    } catch (...) {
        return std::string();
    }
    std::vector<char> out = answerBuffer(big5);
    try {
        call(big5.c_str(), out.data());
    } catch (...) {
    }
    out.back() = '\0';
    return B5ToU8(out.data());
}

std::string Ztvc32Bridge::text2ph(const avu8string& text) {
    return throughBig5(text, [this](const char* big5, char* out) { ztText2PH(big5, out); });
}

std::string Ztvc32Bridge::ph2MapCode(const avu8string& reading, bool tone, int type) {
    return throughBig5(reading, [&](const char* big5, char* out) { ztPH2MapCode(big5, out, tone, type); });
}

std::vector<CharacterReading> Ztvc32Bridge::text2phByCharacter(const avu8string& text) {
    std::string big5;
    try {
        big5 = U8ToB5WithException(text);
    } catch (...) {
        return {};
    }
    std::vector<char> out = answerBuffer(big5);
    S2P::ReadingSources sources;
    try {
        ztText2PHSources(big5.c_str(), out.data(), &sources);
    } catch (...) {
        return {};
    }
    out.back() = '\0';
    // The character of each Big5 byte: one code point each, two bytes from a lead byte on.
    std::vector<std::size_t> charOf(big5.size());
    std::size_t chars = 0;
    for (std::size_t b = 0; b < big5.size(); ++chars) {
        const std::size_t n = static_cast<unsigned char>(big5[b]) >= 0x81 && b + 1 < big5.size() ? 2 : 1;
        for (std::size_t k = 0; k < n; ++k) charOf[b + k] = chars;
        b += n;
    }
    if (chars != text.u8distance() || sources.group.size() != big5.size()) return {};
    std::vector<CharacterReading> readings(chars);
    for (std::size_t b = 0; b < big5.size(); ++b)
        if (sources.group[b] < b && charOf[sources.group[b]] != charOf[b]) readings[charOf[b]].joinsPrevious = true;
    std::size_t item = 0;
    for (const char* p = out.data(); *p && item < sources.item.size(); ++item) {
        const char* space = std::strchr(p, ' ');
        const std::size_t n = space ? static_cast<std::size_t>(space - p) : std::strlen(p);
        const std::size_t owner = sources.item[item];
        if (owner < charOf.size()) readings[charOf[owner]].items += B5ToU8(std::string(p, n)) + " ";
        p += space ? n + 1 : n;
    }
    return readings;
}

void Ztvc32Bridge::textOut(const std::string& text) {
    try {
        ztVocTextOut(U8ToB5WithException(text).c_str());
    } catch (...) {
    }
}

Ztvc32BridgeLIB::Ztvc32BridgeLIB() {
    // UTF-8, as the dictionary editor passes it: a Big5 path could not name every folder.
    ZTVOC_setPath(AVFolder::getInstance()->getInstalledFolder().addSubPath("Phtab").toU8().c_str());
    install();
}

Ztvc32BridgeLIB::~Ztvc32BridgeLIB() { ZTVOC_release(); }

int Ztvc32BridgeLIB::install() { return static_cast<int>(ZTVOC_install()); }
void Ztvc32BridgeLIB::release() { ZTVOC_release(); }
void Ztvc32BridgeLIB::setParam(int rest, int frequency, int echo) { ZTVOC_setParam(rest, frequency, echo); }
void Ztvc32BridgeLIB::setPercentOfWavLen(int percent) { ZTVOC_setPercentOfWavLen(percent); }
void Ztvc32BridgeLIB::setVolume(int zoom) { ZTVOC_setVolume(zoom); }
void Ztvc32BridgeLIB::setVoiceType(int type) { ZTVOC_setVoiceType(static_cast<char>(type)); }
void Ztvc32BridgeLIB::setSynchronize(bool on) { ZTVOC_setSynchronize(on); }
// The whole text is read: the engine cuts it into sentences itself.
void Ztvc32BridgeLIB::ztText2PH(const char* big5Text, char* out) { ZTVOC_text2ph(big5Text, out); }
void Ztvc32BridgeLIB::ztText2PHSources(const char* big5Text, char* out, S2P::ReadingSources* sources) {
    ZTVOC_text2phSources(big5Text, out, sources);
}
void Ztvc32BridgeLIB::ztPH2MapCode(const char* big5Reading, char* out, bool tone, int type) {
    ZTVOC_ph2MapCode(big5Reading, out, tone, type);
}
void Ztvc32BridgeLIB::ztVocTextOut(const char* big5Text) { ZTVOC_textOut(big5Text); }
