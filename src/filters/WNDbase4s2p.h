// The loaded database of the text-to-phonetic engine: one image read from the four table files.
#pragma once

#include "filters/superBase4s2p.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The image, one allocation:
//   1. the B2P.TAB body (entries, then the multi-reading area)
//   2. the ENV.TAB body (records, 4 closing bytes, names)
//   3. the S2P.TAB body up to the main size (record arrays, rule area, index tables)
//   4. the user word area (2 × capacity bytes)
//   5. the scratch area (1,024 × extra kilobytes)

namespace S2P {

/// Table-load results.
namespace LoadCode {
constexpr long Open = 3841;
constexpr long PolyphoneStamp = 3842;
constexpr long SenseStamp = 3843;
constexpr long ContextStamp = 3844;
constexpr long PolyphoneBody = 3846;
constexpr long ContextBody = 3847;
constexpr long MainBody = 3848;
}  // namespace LoadCode

class WNDbase4s2p : public superBase4s2p {
public:
    WNDbase4s2p() = default;
    WNDbase4s2p(const WNDbase4s2p&) = delete;
    WNDbase4s2p& operator=(const WNDbase4s2p&) = delete;
    ~WNDbase4s2p() override;

    /// Loads the four tables (paths UTF-8, resolved case-blind) with a user area of userCapacity
    /// units. 0, or a LoadCode with its message on standard output; a failure closes every file
    /// and leaves the base empty.
    long loadTable(const std::string& b2pPath, const std::string& camnPath, const std::string& envPath,
                   const std::string& s2pPath, long userCapacity, unsigned short extraKB);
    bool loaded() const { return !m_image.empty(); }

    // The thirteen slots, in order.
    std::uint16_t getMultiPos(short charIndex) const override;
    void getMultiPcode(short* out, short offset, short count) const override;
    /// Reads size bytes of a file into the image at offset; the bytes read.
    long baseRead(long offset, long size, std::FILE* file);
    void initGetIndVoca(short length, short bucket, short* count) override;
    const std::uint8_t* getIndVoca(short i) override;
    /// Decodes count sense entries of the rule area at offset; the entries written.
    short getCamnVirtual(ruleInfo* out, short count, long offset) const;
    /// Copies size bytes of the rule area at offset into a zero-filled 2,048-byte buffer and
    /// writes its normal form (gnRuleManager::normalizeCluster) to out (2,048 bytes); the
    /// sections, -1 when the offset lies outside the rule area or the cluster is malformed.
    short getApplyRule(void* out, long offset, short size, short flags) const;
    /// The count tone modifiers that end at offset in the rule area; the number copied.
    short getToneModifiers(sparseToneElem* out, long offset, short count) const;
    void releaseBase();
    void readCustUnits(void* out, std::uint16_t unit, std::uint16_t count) const override;
    void writeCustUnits(std::uint16_t unit, const void* in, std::uint16_t count) override;
    /// Bytes of the scratch area; false outside it.
    bool bufferWrite(long offset, const void* in, unsigned long size);
    bool bufferRead(void* out, long offset, unsigned long size) const;

    std::size_t mainSize() const { return m_mainSize; }
    const std::vector<std::uint8_t>& image() const { return m_image; }

private:
    long fail(long code, std::FILE* a, std::FILE* b, std::FILE* c);
    const std::uint8_t* ruleArea() const { return m_image.data() + m_arrayOffset[4]; }

    std::vector<std::uint8_t> m_image;
    std::size_t m_mainSize = 0;
    std::size_t m_scratchOffset = 0;
    std::size_t m_scratchSize = 0;
    std::size_t m_selStart = 0;
    int m_selSize = 0;
    short m_selCount = 0;
    std::uint8_t m_record[12] = {};
};

/// Decodes count sense entries of rule-area bytes data (avail of them, which lie at offset in the
/// rule area); the entries written.
short getCamnInfo(ruleInfo* out, short count, const std::uint8_t* data, std::size_t avail, long offset);

}  // namespace S2P
