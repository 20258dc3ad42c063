// Loading the table files into one image, and the bounded accessors over it.
#include "filters/WNDbase4s2p.h"

#include "filters/RuleRecords.h"
#include "filters/S2PFile.h"
#include "filters/S2PMessages.h"
#include "phonetic/EngineBytes.h"

#include <cstring>

namespace S2P {

// Holds the four tables in memory and serves bounded reads over them. loadTable checks the
// declared sizes against the open files, allocates the image once, reads three bodies into it one
// after another and checks the index tables; the first table goes to its own base class. The word
// look-up then runs in two steps, initGetIndVoca to select a bucket and getIndVoca to fetch its
// records, while the rule getters decode from the rule area. Until a load succeeds the accessors
// return zero, null, -1 or false, because a failure runs through fail, which empties the base
// again.
WNDbase4s2p::~WNDbase4s2p() = default;

// Closes the handles still open and hands the code back, so a caller can clean up and return in
// one expression. Pass null for a file not yet opened or already closed; a closed handle passed
// here would be closed twice.
long WNDbase4s2p::fail(long code, std::FILE* a, std::FILE* b, std::FILE* c) {
    for (std::FILE* f : {a, b, c})
        if (f) std::fclose(f);
    releaseBase();
    return code;
}

long WNDbase4s2p::loadTable(const std::string& b2pPath, const std::string& camnPath, const std::string& envPath,
                            const std::string& s2pPath, long userCapacity, unsigned short extraKB) {
    // The former tables go first, so a load that fails leaves an empty base and not the old one.
    releaseBase();
    if (!semnTable::loadTable(camnPath)) return fail(LoadCode::Open, nullptr, nullptr, nullptr);

    bool headOk = false;
    std::FILE* b2p = multiPcodeBase::loadHead(b2pPath, headOk);
    if (!b2p) return fail(LoadCode::Open, nullptr, nullptr, nullptr);
    // The body must hold every character's entry and be in the file.
    if (!headOk || m_bodySize < 2u * m_charCount || bytesLeft(b2p) < m_bodySize) {
        showAppMsg(130);
        return fail(LoadCode::PolyphoneBody, b2p, nullptr, nullptr);
    }
    short envSize = 0;
    std::FILE* env = environment::loadHead(envPath, &envSize, headOk);
    if (!env) return fail(LoadCode::Open, b2p, nullptr, nullptr);
    // The size arrives in a signed short; going through 16 unsigned bits keeps large values, so
    // -25536 becomes 40000 again.
    const std::size_t envBytes = static_cast<std::uint16_t>(envSize);
    // The body needs 4 bytes per record and the 4 closing bytes: with 10 records, at least 44.
    if (!headOk || envBytes < 4u * envCount() + 4 || bytesLeft(env) < static_cast<long>(envBytes)) {
        showAppMsg(131);
        return fail(LoadCode::ContextBody, b2p, env, nullptr);
    }
    std::FILE* s2p = openTableFile(s2pPath);
    if (!s2p) return fail(LoadCode::Open, b2p, env, nullptr);
    // A non-zero result of the stamp check is itself the load code that goes back to the caller.
    if (const long stamps = matchDate(s2p)) return fail(stamps, b2p, env, s2p);

    // The third body starts where the first two end. setupLocal receives that start and returns
    // the end, both as image offsets: a start of 1200 and a main size of 5200 mean that 4000 bytes
    // must still be in the file.
    const std::size_t s2pStart = m_bodySize + envBytes;
    std::size_t mainSize = 0;
    if (!setupLocal(s2p, s2pStart, mainSize)) {
        showAppMsg(132, static_cast<unsigned long>(bytesLeft(s2p)), 0ul);
        return fail(LoadCode::MainBody, b2p, env, s2p);
    }
    const long s2pExpected = static_cast<long>(mainSize - s2pStart);
    const long s2pThere = bytesLeft(s2p);
    if (s2pThere < s2pExpected) {
        showAppMsg(132, static_cast<unsigned long>(s2pThere), static_cast<unsigned long>(s2pExpected));
        return fail(LoadCode::MainBody, b2p, env, s2p);
    }

    const long userBytes = initBounds(userCapacity);
    m_mainSize = mainSize;
    m_scratchOffset = mainSize + static_cast<std::size_t>(userBytes);
    m_scratchSize = 1024u * extraKB;
    // One allocation after all size checks: baseRead clips to the image, so the image must have
    // its full length before the first read. The zero fill also gives the user and scratch areas
    // their starting content.
    m_image.assign(m_scratchOffset + m_scratchSize, 0);

    if (baseRead(0, m_bodySize, b2p) != m_bodySize) {
        showAppMsg(130);
        return fail(LoadCode::PolyphoneBody, b2p, env, s2p);
    }
    std::fclose(b2p);
    b2p = nullptr;
    if (baseRead(m_bodySize, static_cast<long>(envBytes), env) != static_cast<long>(envBytes)) {
        showAppMsg(131);
        return fail(LoadCode::ContextBody, nullptr, env, s2p);
    }
    std::fclose(env);
    env = nullptr;
    const long got = baseRead(static_cast<long>(s2pStart), s2pExpected, s2p);
    if (got != s2pExpected) {
        showAppMsg(132, static_cast<unsigned long>(got), static_cast<unsigned long>(s2pExpected));
        return fail(LoadCode::MainBody, nullptr, nullptr, s2p);
    }
    std::fclose(s2p);
    // The index tables must rise within their arrays, or a look-up would read outside them.
    for (int k = 0; k < 4; ++k) {
        // Equal neighbours are allowed and mean an empty bucket: with 7 records, 0, 3, 3, 7 passes
        // and 0, 5, 4 is refused. initGetIndVoca takes two adjacent entries as start and end and
        // relies on this check.
        std::uint16_t last = 0;
        for (std::size_t b = 0; b < bucketEntries(); ++b) {
            const std::uint16_t v = readLE16(m_image.data() + m_indexOffset[k] + 2 * b);
            if (v < last || v > m_counts[k]) {
                showMsgf("%s: index table %d is damaged\n", s2pPath.c_str(), k + 1);
                return fail(LoadCode::MainBody, nullptr, nullptr, nullptr);
            }
            last = v;
        }
    }
    // Comes after the last read and check; the pointer leads into the image, which must not be
    // resized while it is in use.
    attachEnvBody(m_image.data() + m_bodySize, envBytes);
    return 0;
}

std::uint16_t WNDbase4s2p::getMultiPos(short charIndex) const {
    if (charIndex < 0 || charIndex >= m_charCount || 2u * charIndex + 2 > m_bodySize || m_image.empty()) return 0;
    return readLE16(m_image.data() + 2 * charIndex);
}

void WNDbase4s2p::getMultiPcode(short* out, short offset, short count) const {
    for (short k = 0; k < count; ++k) {
        // The readings follow the 2-byte entries of the characters, and offset counts 2-byte
        // units: with 100 characters, offset 5 lies at byte 210. The bounds are tested per
        // reading, so a run that crosses the end gives its valid part and then zeros.
        const std::size_t at = 2u * m_charCount + 2u * static_cast<std::size_t>(offset + k);
        out[k] = offset >= 0 && at + 2 <= m_bodySize && !m_image.empty()
                     ? static_cast<short>(readLE16(m_image.data() + at))
                     : 0;
    }
}

// Reads from the file's current position, without seeking, and clips to the image: 20 bytes asked
// at offset 90 of a 100-byte image read 10. Callers must compare the result with the size they
// asked for.
long WNDbase4s2p::baseRead(long offset, long size, std::FILE* file) {
    if (size < 1 || offset < 0 || static_cast<std::size_t>(offset) >= m_image.size()) return 0;
    const std::size_t room = m_image.size() - static_cast<std::size_t>(offset);
    const std::size_t want = static_cast<std::size_t>(size) < room ? static_cast<std::size_t>(size) : room;
    return static_cast<long>(std::fread(m_image.data() + offset, 1, want, file));
}

// Selects the records of one bucket for getIndVoca. The length is zero-based, so 0 selects records
// of recordSize(1). The count is cleared first, so after a refused request getIndVoca returns null
// and not records of the former selection.
void WNDbase4s2p::initGetIndVoca(short length, short bucket, short* count) {
    m_selCount = 0;
    if (count) *count = 0;
    if (m_image.empty() || length < 0 || length > 3 || bucket < 0 ||
        static_cast<std::size_t>(bucket) + 1 >= bucketEntries())
        return;
    const std::uint8_t* index = m_image.data() + m_indexOffset[length];
    const std::uint16_t start = readLE16(index + 2 * bucket);
    const std::uint16_t end = readLE16(index + 2 * (bucket + 1));
    m_selSize = recordSize(length + 1);
    // Index entries count records, not bytes: start 3 and end 7 select four records, the first at
    // three record sizes into the array.
    m_selStart = m_arrayOffset[length] + static_cast<std::size_t>(start) * m_selSize;
    m_selCount = static_cast<short>(end > start ? end - start : 0);
    if (count) *count = m_selCount;
}

// The result points to the one m_record buffer, which the next call overwrites; copy what must
// last. Only the selected record size is refreshed, so bytes past it are left from earlier calls.
const std::uint8_t* WNDbase4s2p::getIndVoca(short i) {
    if (i < 0 || i >= m_selCount) return nullptr;
    std::memcpy(m_record, m_image.data() + m_selStart + static_cast<std::size_t>(i) * m_selSize,
                static_cast<std::size_t>(m_selSize));
    return m_record;
}

// Entries vary in length, so they are walked from the front: a first byte, a byte whose low four
// bits give k, k elements of 3 bytes, then the cluster. With k = 2 the cluster starts at byte 8,
// and a cluster of 5 bytes puts the next entry at 13. The walk stops at the first entry that does
// not fit, so the result can be below count.
short getCamnInfo(ruleInfo* out, short count, const std::uint8_t* data, std::size_t avail, long offset) {
    std::size_t pos = 0;
    std::uint8_t classBits = 0;
    short written = 0;
    for (short e = 0; e < count; ++e) {
        if (pos + 2 > avail) break;
        const std::uint8_t k = data[pos + 1] & 15;
        const std::size_t cluster = pos + 2 + 3u * k;
        if (cluster >= avail) break;
        const std::size_t size = ruleClusterSize(data + cluster, avail - cluster);
        if (size == 0) break;
        const std::uint8_t h = data[cluster];
        // A cluster with a zero first byte keeps the class bits of the entry before it, so entries
        // must be decoded in order. A first byte of 6 gives class bits 12, and with k = 2 the
        // flags are 0x2C.
        if (h != 0) classBits = static_cast<std::uint8_t>(((h >> 1) & 3) << 2);
        ruleInfo& r = out[written++];
        r.first = data[pos];
        r.clusterOffset = static_cast<std::uint32_t>(offset + static_cast<long>(cluster)) & 0xFFFFFF;
        // A zero first byte is reported as size 0, though the walk still advances by the real
        // size. getApplyRule answers -1 for such an entry.
        r.clusterSize = static_cast<std::uint16_t>(h == 0 ? 0 : size);
        r.flags = static_cast<std::uint8_t>((k << 4) | classBits);
        pos = cluster + size;
    }
    return written;
}

short WNDbase4s2p::getCamnVirtual(ruleInfo* out, short count, long offset) const {
    if (m_image.empty() || offset < 0 || static_cast<std::uint32_t>(offset) >= m_ruleSize) return 0;
    std::uint8_t buffer[kClusterArea] = {};
    std::size_t avail = m_ruleSize - static_cast<std::size_t>(offset);
    // Decoding sees one buffer's length at most; an entry that runs past it ends the list. The
    // rule-area offset is passed along so that clusterOffset counts from the area and not from
    // this copy.
    if (avail > sizeof buffer) avail = sizeof buffer;
    std::memcpy(buffer, ruleArea() + offset, avail);
    return getCamnInfo(out, count, buffer, avail, offset);
}

short WNDbase4s2p::getApplyRule(void* out, long offset, short size, short flags) const {
    if (m_image.empty() || offset < 0 || size < 1 || static_cast<std::uint64_t>(offset) + size > m_ruleSize) return -1;
    std::uint8_t buffer[kClusterArea] = {};
    const std::size_t n = static_cast<std::size_t>(size) < sizeof buffer ? static_cast<std::size_t>(size) : sizeof buffer;
    std::memcpy(buffer, ruleArea() + offset, n);
    return normalizeCluster(buffer, n, static_cast<std::uint8_t*>(out), kClusterArea, flags);
}

// The modifiers are the 3-byte elements just before a cluster, so clusterOffset and the upper four
// bits of flags from getCamnInfo locate them: offset 108 with count 2 reads bytes 102 to 107. As
// offset is an exclusive end, it may equal the size of the rule area.
short WNDbase4s2p::getToneModifiers(sparseToneElem* out, long offset, short count) const {
    if (m_image.empty() || offset < 0 || count <= 0 || static_cast<std::uint32_t>(offset) > m_ruleSize) return 0;
    if (offset < 3L * count) return 0;
    const std::uint8_t* p = ruleArea() + offset - 3L * count;
    for (short k = 0; k < count; ++k) {
        out[k].value = readLE16(p + 3 * k);
        out[k].place = p[3 * k + 2];
    }
    return count;
}

void WNDbase4s2p::releaseBase() {
    m_image.clear();
    m_image.shrink_to_fit();
    m_mainSize = 0;
    m_scratchOffset = 0;
    // bufferWrite and bufferRead test only this size and not the image, so it must fall to zero
    // together with the image.
    m_scratchSize = 0;
    m_selCount = 0;
    clearPolyphones();
    clearLayout();
    releaseSemn();
    releaseEnv();
    releaseRules();
    initBounds(0);
}

void WNDbase4s2p::readCustUnits(void* out, std::uint16_t unit, std::uint16_t count) const {
    std::uint8_t* o = static_cast<std::uint8_t*>(out);
    for (std::uint16_t k = 0; k < count; ++k) {
        const std::size_t u = static_cast<std::size_t>(unit) + k;
        std::uint16_t v = 0;
        // Units past the capacity read as zero, so out is always filled. The image keeps them
        // little-endian; the caller gets the machine's own order, copied bytewise because out need
        // not be aligned.
        if (u < m_capacity && !m_image.empty()) v = readLE16(m_image.data() + m_mainSize + 2 * u);
        std::memcpy(o + 2 * k, &v, 2);
    }
}

void WNDbase4s2p::writeCustUnits(std::uint16_t unit, const void* in, std::uint16_t count) {
    const std::uint8_t* p = static_cast<const std::uint8_t*>(in);
    for (std::uint16_t k = 0; k < count; ++k) {
        const std::size_t u = static_cast<std::size_t>(unit) + k;
        // Stops without a report at the capacity; the units before it stay written.
        if (u >= m_capacity || m_image.empty()) return;
        std::uint16_t v;
        std::memcpy(&v, p + 2 * k, 2);
        writeLE16(m_image.data() + m_mainSize + 2 * u, v);
    }
}

bool WNDbase4s2p::bufferWrite(long offset, const void* in, unsigned long size) {
    // All or nothing, unlike the user units: a range that sticks out of the scratch area copies no
    // byte.
    if (offset < 0 || static_cast<std::size_t>(offset) + size > m_scratchSize) return false;
    if (size) std::memcpy(m_image.data() + m_scratchOffset + offset, in, size);
    return true;
}

bool WNDbase4s2p::bufferRead(void* out, long offset, unsigned long size) const {
    if (offset < 0 || static_cast<std::size_t>(offset) + size > m_scratchSize) return false;
    if (size) std::memcpy(out, m_image.data() + m_scratchOffset + offset, size);
    return true;
}

}  // namespace S2P
