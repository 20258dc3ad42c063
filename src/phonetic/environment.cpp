// The environment tree.
#include "phonetic/environment.h"

#include <algorithm>
#include <cstring>

#include "phonetic/EngineBytes.h"
#include "util/Z8Utility.h"

namespace {
// Reads an environment tree from disk into one byte block and answers questions about its nodes,
// parents and names. loadTable has loadHead check and store the header, then reads the body behind
// it and keeps it only if validateBody accepts it. The look-ups fetch entries and text through the
// virtual getEnvPtr and getEnvStr, so a derived class can supply the bytes from elsewhere. Without
// a body no entry can be fetched, so names come out empty.
constexpr int kHeadSize = 20;
}

// The extra entry after the last node can be requested too, so node may be count + 1. With count
// 5, node 5 and n 3, min(3, 2) gives 2: node 5 and the end entry.
short environment::copyEnvEntries(ENV_NO* destination, const std::uint8_t* entries, short count, short node, short n) {
    if (!entries || node < 1 || n <= 0 || node > count + 1) return 0;
    short copied = static_cast<short>(std::min<int>(n, count + 2 - node));
    const std::uint8_t* p = entries + 4 * (node - 1);
    for (short i = 0; i < copied; ++i, p += 4) destination[i] = ENV_NO{p[0], p[1], readLE16(p + 2)};
    return copied;
}

void environment::copyEnvStrings(char* destination, const std::uint8_t* strings, int size, int offset, int n) {
    if (n < 0) return;
    // Clearing n + 1 bytes first supplies the closing NUL and the zeros for whatever part of the
    // range lies outside the area, so destination must hold n + 1 bytes.
    std::memset(destination, 0, static_cast<std::size_t>(n) + 1);
    if (!strings || offset < 0 || offset >= size) return;
    int copied = std::min(n, size - offset);
    std::memcpy(destination, strings + offset, static_cast<std::size_t>(copied));
}

short environment::getEnvPtr(ENV_NO* destination, short node, short n) const {
    return copyEnvEntries(destination, m_envBody.empty() ? nullptr : m_envBody.data(), m_envCount, node, n);
}

void environment::getEnvStr(char* destination, int offset, int n) const {
    const std::uint8_t* strings = m_envBody.empty() ? nullptr : m_envBody.data() + 4 * (m_envCount + 1);
    copyEnvStrings(destination, strings, envStringSize(), offset, n);
}

void environment::clearEnvHead() {
    m_envStamp = 0;
    m_envCount = 0;
    m_envBodySize = 0;
    std::memset(m_envKept, 0, sizeof m_envKept);
}

std::unique_ptr<bFile> environment::loadHead(const std::string& path, std::uint16_t& bodySize) {
    clearEnvHead();
    bodySize = 0;
    auto file = std::make_unique<bFile>();
    if (file->open(path, bFile::Read) != 0) return nullptr;
    std::uint8_t head[kHeadSize];
    if (file->read(head, kHeadSize) != kHeadSize) return nullptr;
    short count = head[0];
    std::uint16_t size = readLE16(head + 16);
    // The entries for count nodes plus the end entry must fit: 10 nodes need 44 bytes. The fields
    // are set after this test, so a failed load leaves them cleared.
    if (size < 4 * (count + 1)) return nullptr;
    m_envCount = count;
    std::memcpy(m_envKept, head + 1, 8);
    m_envStamp = readLE32(head + 12);
    m_envBodySize = size;
    bodySize = size;
    return file;
}

bool environment::loadTable(const std::string& path) {
    releaseEnv();
    std::uint16_t size = 0;
    std::unique_ptr<bFile> file = loadHead(path, size);
    if (!file) return false;
    m_envBody.assign(size, 0);
    if (file->read(m_envBody.data(), size) != size || !validateBody(m_envBody.data(), size, m_envCount)) {
        releaseEnv();
        return false;
    }
    return true;
}

void environment::releaseEnv() {
    std::vector<std::uint8_t>().swap(m_envBody);
    clearEnvHead();
}

bool environment::validateBody(const std::uint8_t* body, std::uint16_t bodySize, short count) {
    if (count < 0 || bodySize < 4 * (count + 1)) return false;
    int strings = bodySize - 4 * (count + 1);
    for (int k = 1; k <= count; ++k) {
        const std::uint8_t* e = body + 4 * (k - 1);
        // A parent below its node makes every climb towards the root end, which branchTo relies
        // on; node 1 can have only parent 0.
        if (e[0] >= k) return false;
        int offset = readLE16(e + 2) & 0xFFF;
        int length = readLE16(e + 2) >> 12;
        int next = readLE16(e + 6) & 0xFFF;  // the next entry's English name ends the Chinese name
        if (offset + length > next) return false;
    }
    // Each name was shown to end no later than the next one starts, so testing the end entry's
    // offset bounds them all.
    int end = readLE16(body + 4 * count + 2) & 0xFFF;
    return end <= strings;
}

bool environment::branchTo(short ancestor, short node) const {
    if (ancestor == node) return true;
    // Parents have smaller numbers, so the climb can stop at or below ancestor: going from 7
    // through 4 to 1 has passed ancestor 2, and the answer is false.
    while (node > ancestor) {
        ENV_NO e;
        if (node > m_envCount || !entry(node, e)) return false;
        node = e.parent;
    }
    return node == ancestor;
}

short environment::str2env(const char* name) const {
    std::string english;
    for (short k = 1; k <= m_envCount; ++k) {
        getEnvEngName(english, k);
        if (Z8Utility::compareStringIngoreCase(english.c_str(), name)) return k;
    }
    return 0;
}

void environment::getEnvEngName(std::string& out, short node) const {
    out.clear();
    ENV_NO e;
    if (node < 1 || node > m_envCount || !entry(node, e)) return;
    int length = e.engName >> 12;
    char buffer[16];
    getEnvStr(buffer, e.engName & 0xFFF, length);
    out.assign(buffer, static_cast<std::size_t>(length));
}

void environment::getEnvChiName(std::string& out, short node) const {
    out.clear();
    ENV_NO e[2];
    if (node < 1 || node > m_envCount || getEnvPtr(e, node, 2) != 2) return;
    // With engName 0x3005 the English name takes offsets 5 to 7, so the Chinese name starts at 8;
    // a next offset of 12 gives it 4 bytes.
    int start = (e[0].engName & 0xFFF) + (e[0].engName >> 12);
    int end = e[1].engName & 0xFFF;
    if (end <= start) return;
    std::vector<char> buffer(static_cast<std::size_t>(end - start) + 1);
    getEnvStr(buffer.data(), start, end - start);
    out.assign(buffer.data(), static_cast<std::size_t>(end - start));
}
