// Reading the context tree; its records and names are read in place in the loaded image.
#include "filters/environment.h"

#include "filters/S2PFile.h"
#include "filters/S2PMessages.h"
#include "phonetic/EngineBytes.h"

#include <cstring>

namespace S2P {

// Loads the tree and answers questions about parents, names and the user's chosen environments.
// loadHead sets the count and body size; the body then comes from loadTable, which reads it into
// m_ownBody, or from a caller's memory through attachEnvBody. Both routes end in m_body and
// m_size, and getEnvPtr checks numbers against them for the climbing, naming and adding methods.
// The count must therefore be set and a body attached before those give results.
std::FILE* environment::loadHead(const std::string& path, short* bodySize, bool& headOk) {
    headOk = false;
    std::FILE* f = openTableFile(path);
    if (!f) {
        showAppMsg(140, path.c_str());
        return nullptr;
    }
    std::uint8_t head[kHeadSize];
    // A short header still returns the open file, with headOk false, so the caller must close it
    // in both cases.
    if (std::fread(head, 1, sizeof head, f) != sizeof head) return f;
    m_envCount = head[0];
    std::memcpy(m_kept, head + 1, 8);
    m_envStamp = readLE32(head + 12);
    m_envBodySize = readLE16(head + 16);
    if (bodySize) *bodySize = static_cast<short>(m_envBodySize);
    headOk = true;
    return f;
}

bool environment::loadTable(const std::string& path) {
    short size = 0;
    bool headOk = false;
    std::FILE* f = loadHead(path, &size, headOk);
    if (!f) return false;
    // The size passes through a short and is cast back to unsigned: 40000 arrives as -25536 and
    // becomes 40000 again.
    m_ownBody.assign(static_cast<std::uint16_t>(size), '\0');
    const bool ok = headOk && (m_ownBody.empty() || std::fread(&m_ownBody[0], 1, m_ownBody.size(), f) == m_ownBody.size()) &&
                    m_ownBody.size() >= 4u * m_envCount + 4;
    std::fclose(f);
    if (!ok) {
        showAppMsg(131);
        releaseEnv();
        return false;
    }
    attachEnvBody(reinterpret_cast<const std::uint8_t*>(m_ownBody.data()), m_ownBody.size());
    return true;
}

// The memory is borrowed, not copied: it must stay in place until another body is attached or
// releaseEnv is called.
void environment::attachEnvBody(const std::uint8_t* body, std::size_t size) {
    m_body = body;
    m_size = size;
}

bool environment::checkUserAncient(std::uint8_t env) const {
    for (int i = 0; i < m_userCount; ++i)
        if (envBranchTo(env, m_user[i])) return true;
    return false;
}

bool environment::checkUserEnv(std::uint8_t env) const {
    for (int i = 0; i < m_userCount; ++i)
        if (m_user[i] == env) return true;
    return false;
}

bool environment::setUserEnv(std::uint8_t env) {
    // A duplicate counts as success and takes no second slot, even when the list is full.
    if (checkUserEnv(env)) return true;
    if (m_userCount >= kMaxUserEnv || !getEnvPtr(env)) return false;
    m_user[m_userCount++] = env;
    return true;
}

bool environment::removeUserEnv(std::uint8_t env) {
    for (int i = 0; i < m_userCount; ++i) {
        if (m_user[i] != env) continue;
        // Closes the gap and keeps the order: removing 5 from 3, 5, 7 leaves 3, 7.
        for (int j = i + 1; j < m_userCount; ++j) m_user[j - 1] = m_user[j];
        --m_userCount;
        return true;
    }
    return false;
}

// Numbers start at 1, so environment 3 has its record at bytes 8 to 11. Number 0 gives null, which
// also ends the climb in envBranchTo at the root.
const std::uint8_t* environment::getEnvPtr(std::uint8_t env) const {
    if (env == 0 || env > m_envCount || !m_body || 4u * env > m_size) return nullptr;
    return m_body + 4 * (env - 1);
}

bool environment::envBranchTo(std::uint8_t ancestor, std::uint8_t env) const {
    // Numbers are 8 bits wide, so 256 steps reach whatever lies on the path; the limit ends the
    // loop if parent links form a circle.
    for (int steps = 0; steps < 256; ++steps) {
        if (env == ancestor) return true;
        const std::uint8_t* r = getEnvPtr(env);
        if (!r) return false;
        env = r[0];
    }
    return false;
}

bool environment::names(std::uint8_t env, std::size_t& start, std::size_t& english, std::size_t& end) const {
    const std::uint8_t* r = getEnvPtr(env);
    // The end of the names is read from the record that follows, or from the closing bytes for the
    // last environment, so 4 more bytes must exist.
    if (!r || 4u * env + 4 > m_size) return false;
    const std::size_t strings = 4u * m_envCount + 4;
    const std::uint16_t w = readLE16(r + 2);
    // With 2 environments the names start at 12. A word of 0x5003 gives start 15 and English
    // length 5; if the next offset is 12, end is 24, so English fills bytes 15 to 19 and Chinese
    // 20 to 23.
    start = strings + (w & 0xFFF);
    english = w >> 12;
    end = strings + (readLE16(r + 6) & 0xFFF);
    return start <= end && end <= m_size && start + english <= end;
}

std::string environment::getEnvEngName(std::uint8_t env) const {
    std::size_t start, english, end;
    if (!names(env, start, english, end)) return "";
    return std::string(reinterpret_cast<const char*>(m_body + start), english);
}

std::string environment::getEnvChiName(std::uint8_t env) const {
    std::size_t start, english, end;
    if (!names(env, start, english, end)) return "";
    return std::string(reinterpret_cast<const char*>(m_body + start + english), end - start - english);
}

std::string environment::getEnvStr(std::uint8_t env) const { return getEnvEngName(env) + getEnvChiName(env); }

std::uint8_t environment::str2env(const std::string& english) const {
    // An int counter is needed: an 8-bit one would wrap from 255 to 0 and not end with 255
    // environments. The lowest matching number wins.
    for (int env = 1; env <= m_envCount && env < 256; ++env) {
        const std::string name = getEnvEngName(static_cast<std::uint8_t>(env));
        if (name.size() != english.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
            same = lower(name[i]) == lower(english[i]);
        }
        if (same) return static_cast<std::uint8_t>(env);
    }
    return 0;
}

std::string environment::pack() const {
    std::string out;
    appendLE16(out, m_envCount);
    out.append(reinterpret_cast<const char*>(m_kept), 8);
    appendLE32(out, m_envStamp);
    appendLE16(out, m_envBodySize);
    out.push_back(static_cast<char>(m_userCount));
    // All four slots are written whatever the count; the count byte before them tells how many are
    // in use.
    out.append(reinterpret_cast<const char*>(m_user), kMaxUserEnv);
    out.resize(32, '\0');
    return out;
}

void environment::releaseEnv() {
    m_envCount = 0;
    std::memset(m_kept, 0, sizeof m_kept);
    m_envStamp = 0;
    m_envBodySize = 0;
    // The pointer may refer to m_ownBody, so it is dropped together with that block.
    m_body = nullptr;
    m_size = 0;
    m_ownBody.clear();
    m_userCount = 0;
}

}  // namespace S2P
