// The compact load of the engine tables.
#include "phonetic/compactLoadedDataBase.h"

#include "phonetic/EngineBytes.h"
#include "phonetic/EngineMessages.h"

namespace {

// The offset arrays must ascend within each record section, or look-ups would read other sections.
bool offsetArraysFit(const std::uint8_t* image, const std::uint32_t* arrays, const std::uint16_t* counts, int entries) {
    // Each array holds entries + 1 little-endian 16-bit offsets, the last one closing the final
    // range. Equal neighbours are an empty range and pass: with a count of 5, the offsets 0, 2, 2,
    // 5 fit, while 0, 3, 2 fails on the descent.
    for (int k = 0; k < 4; ++k) {
        int previous = 0;
        for (int s = 0; s <= entries; ++s) {
            int value = readLE16(image + arrays[k] + 2 * s);
            if (value < previous || value > counts[k]) return false;
            previous = value;
        }
    }
    return true;
}

}  // namespace

EngineTablePaths EngineTablePaths::inFolder(const std::string& folder) {
    // An empty folder gives bare file names, relative to the working directory.
    std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    return EngineTablePaths{base + "p2b.tab", base + "camn.tab", base + "phrase.tab",
                            base + "env.tab", base + "gnrule.tab", base + "zelto.tab"};
}

short compactLoadedDataBase::initCompactLoad(const EngineTablePaths& paths, EngineBodyFiles& files,
                                             std::uint16_t& envBodySize, std::uint32_t& dictionarySize,
                                             std::string& message) {
    if (semnTable::loadTable(paths.camn, false) != 0) {
        message = EngineMessages::kSemanticTree;
        return -249;
    }
    if (phraseTree::loadTable(paths.phrase) != 0) {
        message = EngineMessages::kPhraseTree;
        return -248;
    }
    files.samePhonetic = ph2b5Center::loadHead(paths.p2b);
    if (!files.samePhonetic) {
        message = EngineMessages::kSameCodeHead;
        return -251;
    }
    files.environment = environment::loadHead(paths.env, envBodySize);
    if (!files.environment) {
        message = EngineMessages::kEnvironmentTree;
        return -247;
    }
    // The image holds the same-phonetic body, then the environment body, then the main body. Each
    // of the first two starts with count + 1 four-byte entries, so with 3 syllables the characters
    // begin at byte 16. The sums need both heads loaded.
    m_phBodyOffset = 0;
    m_phCharOffset = 4u * (static_cast<std::uint32_t>(count()) + 1);
    m_envEntryOffset = ph2b5Center::bodySize();
    m_envStringOffset = m_envEntryOffset + 4u * (static_cast<std::uint32_t>(envCount()) + 1);
    m_mainBodyOffset = static_cast<std::uint32_t>(ph2b5Center::bodySize()) + envBodySize;
    if (gnRuleManagerForRead::loadTable(paths.gnrule, message) != 0) return -247;
    files.mainDictionary = std::make_unique<bFile>();
    if (files.mainDictionary->open(paths.zelto, bFile::Read) != 0) {
        message = EngineMessages::kMainOpen;
        return -255;
    }
    // Compares against the stamps of the same-phonetic table and the rules, so both must be loaded
    // by now.
    if (short rc = matchDate(*files.mainDictionary, message)) return rc;
    if (!setupLocal(*files.mainDictionary, dictionarySize)) {
        message = EngineMessages::kMainBody;
        return -246;
    }
    // Refuse a header that claims more than the file holds before the image is sized by it.
    long length = files.mainDictionary->size();
    // dictionarySize is measured from the image start, so the part filled from the other two files
    // is taken off before comparing with this file's length.
    if (length < 0 || static_cast<std::uint64_t>(length) < 20ull + (dictionarySize - m_mainBodyOffset)) {
        message = EngineMessages::kMainBody;
        return -246;
    }
    return 0;
}

// Needs the open files left by a successful initCompactLoad and an image already in place. The
// else-if chain stops at the first body that is short or fails its check, so the message and code
// name that one.
short compactLoadedDataBase::bodyRead(EngineBodyFiles& files, std::uint16_t envBodySize, std::uint32_t mainBodySize,
                                      std::string& message) {
    short rc = 0;
    std::uint16_t phBody = ph2b5Center::bodySize();
    if (baseRead(m_phBodyOffset, phBody, *files.samePhonetic) != phBody ||
        !ph2b5Center::validateBody(image() + m_phBodyOffset, phBody, count())) {
        message = EngineMessages::kSamePhoneticBody;
        rc = -251;
    } else if (baseRead(m_envEntryOffset, envBodySize, *files.environment) != envBodySize ||
               !environment::validateBody(image() + m_envEntryOffset, envBodySize, envCount())) {
        message = EngineMessages::kEnvironmentTree;
        rc = -250;
    } else if (baseRead(m_mainBodyOffset, mainBodySize, *files.mainDictionary) != mainBodySize ||
               !offsetArraysFit(image(), m_vcphHoff, m_vcphCount, count())) {
        message = EngineMessages::kMainBody;
        rc = -246;
    }
    // Reached on failure as well as success, so the files are closed either way.
    files.samePhonetic.reset();
    files.environment.reset();
    files.mainDictionary.reset();
    return rc;
}
