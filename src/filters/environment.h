// The context tree as the text-to-phonetic engine reads ENV.TAB, and the user's chosen environments.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// ENV.TAB (integers little-endian): a 20-byte header (byte 0 environment count E, bytes 1-8 kept,
// 12-15 u32 stamp, 16-17 u16 body size), then the body: E 4-byte records (parent, 0, u16 name
// offset in the low 12 bits and English name length in the top 4), 4 closing bytes (the end of
// the last names), then the names (English, then Chinese in Big5) of every environment.

namespace S2P {

class environment {
public:
    static constexpr std::size_t kHeadSize = 20;
    static constexpr int kMaxUserEnv = 4;

    virtual ~environment() = default;

    /// Opens ENV.TAB and reads its header (the file stays at its body); null, with message 140,
    /// when it cannot be opened. headOk false when the header is short.
    std::FILE* loadHead(const std::string& path, short* bodySize, bool& headOk);
    /// Reads ENV.TAB with its body into a block of the tree's own; false when it cannot be read whole.
    bool loadTable(const std::string& path);
    /// Points the tree at its body (count records, 4 closing bytes, names) in the loaded image.
    void attachEnvBody(const std::uint8_t* body, std::size_t size);

    /// Whether env is one of the user's environments or an ancestor of one (the list is empty here).
    bool checkUserAncient(std::uint8_t env) const;
    /// Whether env is one of the user's environments.
    bool checkUserEnv(std::uint8_t env) const;
    /// Adds a user environment (at most 4); false when full or not an environment.
    bool setUserEnv(std::uint8_t env);
    bool removeUserEnv(std::uint8_t env);
    /// True when ancestor is env or lies on its path to the root.
    bool envBranchTo(std::uint8_t ancestor, std::uint8_t env) const;
    /// The number of the environment with this English name (ASCII case ignored), 0 if none.
    std::uint8_t str2env(const std::string& english) const;
    std::string getEnvEngName(std::uint8_t env) const;
    /// The Chinese name (Big5).
    std::string getEnvChiName(std::uint8_t env) const;
    /// Both names as stored, English then Chinese.
    std::string getEnvStr(std::uint8_t env) const;
    /// The 4-byte record of env, null when env is no environment.
    const std::uint8_t* getEnvPtr(std::uint8_t env) const;
    /// The 32 header bytes this tree keeps (count, kept bytes, stamp, body size, user list).
    std::string pack() const;
    void releaseEnv();

    std::uint32_t envStamp() const { return m_envStamp; }
    std::uint16_t envCount() const { return m_envCount; }

private:
    bool names(std::uint8_t env, std::size_t& start, std::size_t& english, std::size_t& end) const;

    std::uint16_t m_envCount = 0;
    std::uint8_t m_kept[8] = {};
    std::uint32_t m_envStamp = 0;
    std::uint16_t m_envBodySize = 0;
    const std::uint8_t* m_body = nullptr;
    std::size_t m_size = 0;
    std::string m_ownBody;
    std::uint8_t m_user[kMaxUserEnv] = {};
    std::uint8_t m_userCount = 0;
};

}  // namespace S2P
