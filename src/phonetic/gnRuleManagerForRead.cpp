// Loading of the general rules.
#include "phonetic/gnRuleManagerForRead.h"

#include "phonetic/EngineBytes.h"
#include "phonetic/EngineMessages.h"
#include "phonetic/bFile.h"
#include "util/AVUtf8.h"

namespace {

// Reads the rule file, accepts it only if its stamps equal those of the semantic, phrase and
// environment trees in this object, and checks its indexes before keeping it. Those trees must
// therefore be loaded first. The body is built in a local buffer and swapped in last, so a
// rejected file leaves no rules behind.
constexpr int kHeadSize = 24;

// Every list of the indexes must start inside the rule area.
bool listInside(std::uint32_t offset, std::uint32_t count, std::uint32_t saveTop) {
    // An empty list may start right at the end: with saveTop 100, offset 100 passes for count 0
    // and fails for count 1.
    return count == 0 ? offset <= saveTop : offset < saveTop;
}

}  // namespace

short gnRuleManagerForRead::loadTable(const std::string& path, std::string& message) {
    std::vector<std::uint8_t>().swap(m_ruleBody);
    m_nrTotal = m_prTotal = m_saveTop = 0;
    m_classRuleCount = 0;
    bFile file;
    if (file.open(path, bFile::Read) != 0) {
        std::string shown = areAllLegalBig5Chars(path) ? U8ToB5(path) : path;
        message = std::string(EngineMessages::kRuleFile) + shown + EngineMessages::kOpenFailed;
        return 1;
    }
    std::uint8_t head[kHeadSize];
    if (file.read(head, kHeadSize) != kHeadSize) return 1;
    if (readLE32(head) != semnStamp()) {
        message = EngineMessages::kRulesVsSemantic;
        return 1;
    }
    if (readLE32(head + 4) != phraseStamp()) {
        message = EngineMessages::kRulesVsPhrase;
        return 1;
    }
    if (readLE32(head + 8) != envStamp()) {
        message = EngineMessages::kRulesVsEnvironment;
        return 1;
    }
    std::uint32_t nrTotal = readLE16(head + 16);
    std::uint32_t prTotal = readLE16(head + 18);
    std::uint32_t saveTop = readLE16(head + 20);
    std::uint32_t classes = static_cast<std::uint32_t>(semnNodeCount()) + 1;
    // The file's 16-bit sum would wrap; the real size is what must be present.
    std::uint32_t bodySize = nrTotal * 8 + prTotal * 6 + classes * 12 + saveTop;
    // m_nrTotal holds the doubled count in 16 bits, so the file's count may be at most 32767.
    if (2 * nrTotal > 0xFFFF) return 1;
    std::vector<std::uint8_t> body(bodySize);
    if (file.read(body.data(), bodySize) != bodySize) return 1;
    const std::uint8_t* p = body.data();
    // p runs on through the three tables without being reset, so the loops must keep the order of
    // the regions in the body.
    for (std::uint32_t i = 0; i < 2 * nrTotal; ++i, p += 4)
        if (!listInside(readLE16(p), p[2], saveTop)) return 1;
    for (std::uint32_t i = 0; i < prTotal; ++i, p += 6)
        if (!listInside(readLE16(p), readLE16(p + 2), saveTop)) return 1;
    // Each class entry is three offset and count pairs, hence three steps of 4 bytes per class.
    for (std::uint32_t i = 0; i < classes * 3; ++i, p += 4)
        if (!listInside(readLE16(p), readLE16(p + 2), saveTop)) return 1;
    m_stampSemn = readLE32(head);
    m_stampPhrase = readLE32(head + 4);
    m_stampEnv = readLE32(head + 8);
    m_stampOwn = readLE32(head + 12);
    m_nrTotal = static_cast<std::uint16_t>(2 * nrTotal);
    m_prTotal = static_cast<std::uint16_t>(prTotal);
    m_saveTop = static_cast<std::uint16_t>(saveTop);
    m_classRuleCount = static_cast<int>(classes);
    m_ruleBody.swap(body);
    return 0;
}
