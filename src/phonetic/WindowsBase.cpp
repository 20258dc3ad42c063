// The engine database: table loading, the image readers and the block storage of custom words.
#include "phonetic/WindowsBase.h"

#include <algorithm>
#include <cstring>

#include "phonetic/EngineBytes.h"
#include "phonetic/EngineMessages.h"

namespace {

// Builds the engine's image in one memory block from six table files, then answers every later
// question by bounded copies out of that block. loadTable has to succeed first: until then the
// readers find a null pointer and report nothing. Main dictionary look-ups take two calls,
// initGetIndVoca to select a group and getIndVoca to fetch its records, and share the selected
// group as state. Custom words live in separate blocks that are read, written and shifted in whole
// elements and grown on request. Each change to those words or to a learned record sets bit 1 of
// m_changed.
const char kDatabaseBlock[] = "ZeltoPhDatabasShareMem";
const char kHeaderBlock[] = "ZeltoPhCusPhrzShareMem";
const char kIndexBlock[] = "ZeltoPhCustIdxShareMem";
const char kBodyBlock[] = "ZeltoPhCustVocShareMem";

// Never destroyed: the bridge is a static too, made before the first block, so its destructor,
// which saves what was learned from the image, runs after theirs would have freed the image.
mapMem& databaseBlock() {
    static mapMem& block = *new mapMem;
    return block;
}
mapMem& headerBlock() {
    static mapMem& block = *new mapMem;
    return block;
}
mapMem& indexBlock() {
    static mapMem& block = *new mapMem;
    return block;
}
mapMem& bodyBlock() {
    static mapMem& block = *new mapMem;
    return block;
}

constexpr std::size_t kUnit = 2;        // bytes of a body unit
constexpr std::size_t kEntry = 8;       // bytes of an index entry
constexpr std::size_t kRecord = sizeof(learnRecord);

// Bounded copies within a custom store of count elements of size bytes (the body's units, the
// index's entries); each returns the elements it copied, 0 for a range outside the store.
int readElements(void* destination, const std::uint8_t* store, int count, std::size_t size, int first, int n) {
    if (first < 0 || n <= 0 || first >= count) return 0;
    int copied = std::min(n, count - first);
    hmemmove(destination, store + size * static_cast<std::size_t>(first), size * static_cast<std::size_t>(copied));
    return copied;
}

int writeElements(std::uint8_t* store, int count, std::size_t size, int first, const void* source, int n) {
    if (first < 0 || n <= 0 || first >= count) return 0;
    int written = std::min(n, count - first);
    hmemmove(store + size * static_cast<std::size_t>(first), source, size * static_cast<std::size_t>(written));
    return written;
}

// The length is cut for both ends. With count 10, to 3, from 2 and n 20 it becomes min(20, 7, 8) =
// 7, so the last element drops off the end instead of being written past it.
int moveElements(std::uint8_t* store, int count, std::size_t size, int to, int from, int n) {
    if (to < 0 || from < 0 || n <= 0 || to >= count || from >= count) return 0;
    n = std::min({n, count - to, count - from});
    hmemmove(store + size * static_cast<std::size_t>(to), store + size * static_cast<std::size_t>(from),
             size * static_cast<std::size_t>(n));
    return n;
}

}  // namespace

WindowsBase::~WindowsBase() = default;

// Nulling the pointers is what makes the readers refuse. With m_custHeader and the two block
// pointers null, bodyUnits and indexEntries return 0 and every block operation becomes a no-op.
void WindowsBase::resetLoad() {
    gnRuleManager::releaseTable();
    releaseSemn();
    releaseEnv();
    ph2b5Center::releaseTable();
    m_image = nullptr;
    m_imageSize = 0;
    m_custIndex = nullptr;
    m_custBody = nullptr;
    m_custHeader = nullptr;
    m_groupStart = 0;
    m_groupCount = 0;
    m_groupRecordSize = 0;
    m_learnCount = 0;
    m_changed = 0;
    m_userBaseName.clear();
}

short WindowsBase::loadTable(const EngineTablePaths& paths, std::string& message) {
    return loadTable(paths.p2b, paths.camn, paths.phrase, paths.env, paths.gnrule, paths.zelto, message);
}

short WindowsBase::loadTable(const std::string& p2bPath, const std::string& camnPath, const std::string& phrasePath,
                             const std::string& envPath, const std::string& gnrulePath, const std::string& zeltoPath,
                             std::string& message) {
    message.clear();
    resetLoad();
    EngineTablePaths paths{p2bPath, camnPath, phrasePath, envPath, gnrulePath, zeltoPath};
    EngineBodyFiles files;
    std::uint16_t envBodySize = 0;
    std::uint32_t dictionarySize = 0;
    // Runs before any memory is taken because it supplies dictionarySize, from which the image
    // size and the length of the main body are computed.
    short rc = initCompactLoad(paths, files, envBodySize, dictionarySize, message);
    if (rc != 0) {
        resetLoad();
        return rc;
    }

    // The learned records follow the dictionary directly: a dictionary of 100000 bytes gives a
    // block of 109000, with record 0 at offset 100000.
    std::size_t size = static_cast<std::size_t>(dictionarySize) + kLearnAreaSize;
    void* block = databaseBlock().openMem(kDatabaseBlock, size);
    if (!block) {
        message = EngineMessages::kNoMemory;
        resetLoad();
        return -252;
    }
    std::memset(block, 0, size);  // the image starts zeroed even when the block is reused
    // baseRead copies nothing while m_image is null and clamps to m_imageSize, so both must be set
    // before the body files are read.
    m_image = static_cast<std::uint8_t*>(block);
    m_imageSize = size;
    m_learnOffset = dictionarySize;
    rc = bodyRead(files, envBodySize, dictionarySize - m_mainBodyOffset, message);
    if (rc != 0) {
        resetLoad();
        return rc;
    }

    auto* header = static_cast<customHeader*>(headerBlock().openMem(kHeaderBlock, kCustomHeaderSize));
    // Only a fresh header gets these starting sizes, one index entry and four body units. On a
    // later load in the same process, the sizes that earlier growth stored here are kept, and the
    // two blocks below are opened with them.
    if (header && header->initialized == 0) {
        header->indexCapacity = 1;
        header->indexCount = 0;
        header->indexSize = kEntry;
        header->bodySize = 8;
        header->initialized = 1;
    }
    // A null header gives a null index, and a null index gives a null body, so the single test of
    // body covers a failure of any of the three blocks.
    void* index = header ? indexBlock().openMem(kIndexBlock, static_cast<std::size_t>(header->indexSize)) : nullptr;
    void* body = index ? bodyBlock().openMem(kBodyBlock, static_cast<std::size_t>(header->bodySize)) : nullptr;
    if (!body) {
        message = EngineMessages::kCustomInit;
        gnRuleManager::releaseTable();
        m_image = nullptr;
        return -245;
    }
    m_custHeader = header;
    m_custIndex = static_cast<std::uint8_t*>(index);
    m_custBody = static_cast<std::uint8_t*>(body);
    // The capacity may exceed what the block holds: a new body has 8 / 2 = 4 units. Reads and
    // writes are still bounded by bodyUnits, which takes the real size from the header.
    m_capacity = std::max(static_cast<int>(header->bodySize / kUnit), kMinBlock);
    clear();
    m_userBaseName.clear();
    return 0;
}

bool WindowsBase::lock() const { return m_image && m_custIndex && m_custBody; }

// Only the rule table goes; the image and the custom blocks stay in place and lock() keeps its
// answer.
void WindowsBase::releaseBase() { gnRuleManager::releaseTable(); }

// The limit is the end of the whole image, and an offset equal to its size leaves n at 0. The
// result is what the file delivered, so a short file shows as a smaller count.
std::size_t WindowsBase::baseRead(std::uint32_t offset, std::size_t n, bFile& file) {
    if (!m_image || offset > m_imageSize) return 0;
    n = std::min(n, m_imageSize - offset);
    return file.read(m_image + offset, n);
}

// The offset is added only when there is an image, so the copy helper receives a true null and not
// a small invalid address. The three getters below follow the same pattern.
short WindowsBase::getPhTBL(PHTABLE* destination, short first, short n) const {
    return copyPhEntries(destination, m_image ? m_image + m_phBodyOffset : nullptr, count(), first, n);
}

int WindowsBase::getB5TBL(std::uint16_t* destination, int first, int n) const {
    return copyB5Chars(destination, m_image ? m_image + m_phCharOffset : nullptr, charCount(), first, n);
}

short WindowsBase::getEnvPtr(ENV_NO* destination, short node, short n) const {
    return copyEnvEntries(destination, m_image ? m_image + m_envEntryOffset : nullptr, envCount(), node, n);
}

void WindowsBase::getEnvStr(char* destination, int offset, int n) const {
    copyEnvStrings(destination, m_image ? m_image + m_envStringOffset : nullptr, envStringSize(), offset, n);
}

// The index is an array of 16-bit running starts: slot first holds the group's begin and slot
// first + 1 its end. Values 40 and 43 select three records, starting 40 record sizes into this
// word length. For the last syllable the end comes from slot count(), so the array needs one slot
// more than there are syllables. An empty or refused group still returns the record size, with
// records 0; only a bad length returns 0.
std::uint16_t WindowsBase::initGetIndVoca(short lengthMinus1, short first, std::int32_t& records) {
    m_groupCount = 0;
    records = 0;
    if (lengthMinus1 < 0 || lengthMinus1 > 3) return 0;
    m_groupRecordSize = VcphSave[lengthMinus1];
    if (!m_image || first < 0 || first >= count()) return m_groupRecordSize;
    const std::uint8_t* array = m_image + m_vcphHoff[lengthMinus1] + 2 * first;
    int begin = readLE16(array);
    int end = readLE16(array + 2);
    // Starts that run backwards or past the number of records leave the group empty, so getIndVoca
    // cannot be led outside this length's records.
    if (end < begin || end > m_vcphCount[lengthMinus1]) return m_groupRecordSize;
    m_groupStart = m_vcphStart[lengthMinus1] + static_cast<std::uint32_t>(begin) * m_groupRecordSize;
    m_groupCount = end - begin;
    records = m_groupCount;
    return m_groupRecordSize;
}

// Reads from the group chosen by the latest initGetIndVoca call, so a second selection in between
// changes what i refers to.
bool WindowsBase::getIndVoca(std::int32_t i, mainVocRecord& record) {
    if (!m_image || i < 0 || i >= m_groupCount) return false;
    const std::uint8_t* p = m_image + m_groupStart + static_cast<std::uint32_t>(i) * m_groupRecordSize;
    record = mainVocRecord{readLE32(p), p[4], p[5], {0, 0, 0}};
    // The record size decides how many follow values exist: a 10-byte record fills follow[0] and
    // follow[1] from bytes 6 and 8 and leaves follow[2] at 0.
    for (int k = 0; 6 + 2 * k < m_groupRecordSize; ++k) record.follow[k] = readLE16(p + 6 + 2 * k);
    return true;
}

std::int32_t WindowsBase::readRuleData(std::uint8_t* destination, std::int32_t offset, std::int32_t n) {
    if (!m_image || offset < 0 || n <= 0 || static_cast<std::uint32_t>(offset) >= m_ruleSize) return 0;
    // offset is already known to be below m_ruleSize, so the unsigned subtraction cannot wrap.
    // With 1000 bytes of rules, offset 990 and n 64, ten bytes are copied.
    std::int32_t copied = static_cast<std::int32_t>(std::min<std::uint32_t>(static_cast<std::uint32_t>(n), m_ruleSize - offset));
    hmemmove(destination, m_image + m_ruleStart + offset, static_cast<std::size_t>(copied));
    return copied;
}

short WindowsBase::getCamnVirtual(ruleInfo* tags, short number, std::int32_t offset) {
    if (number <= 0) return 0;
    std::uint8_t buffer[kCamnReadSize];
    // Near the end of the rule data fewer bytes than the buffer holds may arrive, so the parser is
    // given the real size; the rest of the buffer is uninitialized.
    std::int32_t size = readRuleData(buffer, offset, kCamnReadSize);
    if (size <= 0) return 0;
    return getCamnInfo(tags, number, buffer, size, offset);
}

// True says only that the index is in range. Since loading zeroes the image, a slot nobody has
// written comes back as zeros and the caller has to recognise it.
bool WindowsBase::readLearnRec(learnRecord* record, short index) {
    if (!m_image || index < 0 || index >= kLearnCapacity) return false;
    hmemmove(record, m_image + m_learnOffset + kRecord * static_cast<std::size_t>(index), kRecord);
    return true;
}

// The change bit is set even when the new record equals the old one.
bool WindowsBase::writeLearnRec(short index, const learnRecord* record) {
    if (!m_image || index < 0 || index >= kLearnCapacity) return false;
    hmemmove(m_image + m_learnOffset + kRecord * static_cast<std::size_t>(index), record, kRecord);
    m_changed |= 1;
    return true;
}

// The size is taken from the header each time, so growth is seen at once. A size of 8 bytes gives
// 4 units.
int WindowsBase::bodyUnits() const {
    return m_custBody && m_custHeader ? static_cast<int>(m_custHeader->bodySize / kUnit) : 0;
}

int WindowsBase::indexEntries() const {
    return m_custIndex && m_custHeader ? static_cast<int>(m_custHeader->indexSize / kEntry) : 0;
}

// A mark takes four units, size first and then next, both little-endian. The buffer is zeroed
// because the read may be cut short: at offset 2 of a 4-unit body only size arrives and next stays
// 0.
void WindowsBase::readHoleMark(holeMark<int>& mark, int offset) {
    std::uint8_t raw[8] = {};
    blockRead(raw, offset, 4);
    mark.size = static_cast<int>(readLE32(raw));
    mark.next = static_cast<int>(readLE32(raw + 4));
}

// Needs four units from offset on; blockWrite cuts a mark that crosses the end of the body, and
// that is not reported here.
void WindowsBase::writeHoleMark(int offset, const holeMark<int>& mark) {
    std::uint8_t raw[8];
    writeLE32(raw, static_cast<std::uint32_t>(mark.size));
    writeLE32(raw + 4, static_cast<std::uint32_t>(mark.next));
    blockWrite(offset, raw, 4);
}

int WindowsBase::blockRead(void* destination, int offset, int n) {
    return readElements(destination, m_custBody, bodyUnits(), kUnit, offset, n);
}

// The result can be smaller than n when the range crosses the end, and a refused write leaves
// m_changed alone.
int WindowsBase::blockWrite(int offset, const void* source, int n) {
    int written = writeElements(m_custBody, bodyUnits(), kUnit, offset, source, n);
    if (written > 0) m_changed |= 1;
    return written;
}

void WindowsBase::blockMove(int to, int from, int n) {
    if (moveElements(m_custBody, bodyUnits(), kUnit, to, from, n) > 0) m_changed |= 1;
}

int WindowsBase::readVocIndices(userVocIndex* destination, int first, int n) {
    return readElements(destination, m_custIndex, indexEntries(), kEntry, first, n);
}

int WindowsBase::writeVocIndices(int first, const userVocIndex* source, int n) {
    int written = writeElements(m_custIndex, indexEntries(), kEntry, first, source, n);
    if (written > 0) m_changed |= 1;
    return written;
}

void WindowsBase::moveVocIndices(int to, int from, int n) {
    if (moveElements(m_custIndex, indexEntries(), kEntry, to, from, n) > 0) m_changed |= 1;
}

// The result is always larger than the present size. A request above it is granted exactly; any
// other moves to the next multiple of 4096, so 8 becomes 4096 and 4096 becomes 8192.
std::size_t WindowsBase::grownSize(std::size_t present, std::size_t bytes) {
    if (bytes > present) return bytes;
    return (present + kGrowStep) / kGrowStep * kGrowStep;
}

// Opening the block again may give another address, so pointers into the old index must not be
// used afterwards. Pointer and sizes change only after success; on -1 the header still describes
// the former block.
int WindowsBase::incrementCustIndBody(std::size_t bytes) {
    if (!m_custHeader) return -1;
    std::size_t size = grownSize(static_cast<std::size_t>(m_custHeader->indexSize), bytes);
    void* block = indexBlock().openMem(kIndexBlock, size);
    if (!block) return -1;
    m_custIndex = static_cast<std::uint8_t*>(block);
    m_custHeader->indexSize = size;
    m_custHeader->indexCapacity = static_cast<std::uint32_t>(size / kEntry);
    return 0;
}

// The negative test comes before the cast to size_t, which would turn -1 into an enormous request.
// A request of 0 simply grows the body by the next step.
int WindowsBase::spaceIncrement(int bytes) {
    if (!m_custHeader || bytes < 0) return -1;
    std::size_t size = grownSize(static_cast<std::size_t>(m_custHeader->bodySize), static_cast<std::size_t>(bytes));
    void* block = bodyBlock().openMem(kBodyBlock, size);
    if (!block) return -1;
    m_custBody = static_cast<std::uint8_t*>(block);
    m_custHeader->bodySize = size;
    // Capacity counts units, not bytes: a body of 4096 bytes gives 2048.
    m_capacity = static_cast<int>(size / kUnit);
    return 0;
}
