// environment: the environment (context) tree "env.tab".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "phonetic/bFile.h"

// "env.tab", integers little-endian:
//   0  1  nodes N          1  8  bytes kept with the tree     9  3  not read
//   12 4  stamp (checked by "gnrule.tab")   16 2  body size   18 2  not read
//   20    body: N + 1 ENV_NO entries (entry k - 1 is node k; the last one marks where the last
//         node's names end), then the string area. An entry: parent, a byte not read, and the
//         English name (bits 0-11 offset in the string area, bits 12-15 length). A node's Chinese
//         name follows its English name up to the next entry's English name; nothing is NUL-terminated.

/// One 4-byte entry of the environment body.
struct ENV_NO {
    std::uint8_t parent;
    std::uint8_t unused;
    std::uint16_t engName;  ///< bits 0-11 offset, bits 12-15 length
};

class environment {
public:
    environment() = default;
    virtual ~environment() = default;

    /// Copies up to n entries starting with node (node 1 is the first entry); returns the entries copied.
    virtual short getEnvPtr(ENV_NO* destination, short node, short n) const;
    /// Copies n bytes of the string area from offset (bytes outside it read as 0) and a NUL at position n.
    virtual void getEnvStr(char* destination, int offset, int n) const;

    /// Opens path (UTF-8) and reads the header (count, kept bytes, stamp, body size). Returns the
    /// file positioned at the body, or null when it cannot be opened, the header is short or the
    /// body size cannot hold the entries.
    std::unique_ptr<bFile> loadHead(const std::string& path, std::uint16_t& bodySize);
    /// Reads a whole tree into memory of its own. False (tree empty) when the file is missing, short or damaged.
    bool loadTable(const std::string& path);
    /// Empties the tree.
    void releaseEnv();
    /// True when a body of bodySize bytes for count nodes has parents below their nodes and names inside the string area.
    static bool validateBody(const std::uint8_t* body, std::uint16_t bodySize, short count);

    /// True when ancestor is node or lies on its parent chain.
    bool branchTo(short ancestor, short node) const;
    /// The node whose English name equals name (ASCII case ignored), else 0.
    short str2env(const char* name) const;
    /// English name of node (Big5 text), empty for a node outside 1..N.
    void getEnvEngName(std::string& out, short node) const;
    /// Chinese name of node (Big5 text), empty for a node outside 1..N.
    void getEnvChiName(std::string& out, short node) const;

    std::uint32_t envStamp() const { return m_envStamp; }
    short envCount() const { return m_envCount; }
    std::uint16_t envBodySize() const { return m_envBodySize; }
    const std::uint8_t* envKept() const { return m_envKept; }

protected:
    /// getEnvPtr over the count + 1 entries at entries (null when there is no tree); the image reader shares it.
    static short copyEnvEntries(ENV_NO* destination, const std::uint8_t* entries, short count, short node, short n);
    /// getEnvStr over a string area of size bytes at strings (null when there is no tree); the image reader shares it.
    static void copyEnvStrings(char* destination, const std::uint8_t* strings, int size, int offset, int n);
    /// Empties the header fields.
    void clearEnvHead();
    /// Bytes of the string area.
    int envStringSize() const { return m_envBodySize - 4 * (m_envCount + 1); }

    std::uint32_t m_envStamp = 0;
    short m_envCount = 0;
    std::uint16_t m_envBodySize = 0;
    std::uint8_t m_envKept[8] = {};
    std::vector<std::uint8_t> m_envBody;  // a tree loaded on its own

private:
    bool entry(short node, ENV_NO& e) const { return getEnvPtr(&e, node, 1) == 1; }
};
