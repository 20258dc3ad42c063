// WindowsBase: the engine database, whose loaded image holds the same-phonetic body, the environment tree, the main dictionary and the learned records.
#pragma once

#include <cstdint>
#include <string>

#include "phonetic/compactLoadedDataBase.h"
#include "phonetic/mapMem.h"

// The image (block "ZeltoPhDatabasShareMem"), one zeroed block of dictionary size + 9000 bytes:
//   0                  same-phonetic body of "p2b.tab" (character array at 4 * count + 4)
//   its end            environment entries and strings of "env.tab"
//   main body offset   main dictionary body of "zelto.tab", up to the dictionary size
//   dictionary size    500 learned records of 18 bytes
// The custom words use three further blocks: "ZeltoPhCusPhrzShareMem" (56-byte header),
// "ZeltoPhCustIdxShareMem" (index) and "ZeltoPhCustVocShareMem" (body). The blocks belong to the
// process: every database object of the process uses the same four blocks, so loading one
// database object replaces what another loaded (the engine keeps one).
//
// The user-word and learned-word look-ups, the binary store of the custom words and the rule
// expansion behind getApplyRule are supplied by the layers that keep those stores.

class WindowsBase : public compactLoadedDataBase {
public:
    static constexpr std::size_t kLearnAreaSize = 9000;
    static constexpr std::size_t kCustomHeaderSize = 56;
    /// Step by which the custom blocks grow, in bytes.
    static constexpr std::size_t kGrowStep = 4096;

    WindowsBase() = default;
    ~WindowsBase() override;

    /// Loads the six tables in the fixed order into the image and prepares the custom blocks.
    /// Returns 0, or -249 camn.tab, -248 phrase.tab, -251 p2b.tab, -247 env.tab or gnrule.tab,
    /// -255 zelto.tab missing, -254 stamps, -252 no memory for the image, -250 env.tab body,
    /// -246 zelto.tab body, -245 custom blocks; message receives the Big5 status text.
    short loadTable(const std::string& p2bPath, const std::string& camnPath, const std::string& phrasePath,
                    const std::string& envPath, const std::string& gnrulePath, const std::string& zeltoPath,
                    std::string& message);
    /// loadTable over EngineTablePaths.
    short loadTable(const EngineTablePaths& paths, std::string& message);

    /// True when the image and both custom blocks exist.
    bool lock() const;
    /// Does nothing.
    void unlock() const {}

    // Image readers.
    short getPhTBL(PHTABLE* destination, short first, short n) const override;
    int getB5TBL(std::uint16_t* destination, int first, int n) const override;
    short getEnvPtr(ENV_NO* destination, short node, short n) const override;
    void getEnvStr(char* destination, int offset, int n) const override;
    std::uint16_t initGetIndVoca(short lengthMinus1, short first, std::int32_t& count) override;
    bool getIndVoca(std::int32_t i, mainVocRecord& record) override;
    short getCamnVirtual(ruleInfo* tags, short number, std::int32_t offset) override;
    void releaseBase() override;
    std::int32_t readRuleData(std::uint8_t* destination, std::int32_t offset, std::int32_t n) override;
    std::size_t baseRead(std::uint32_t offset, std::size_t n, bFile& file) override;
    const std::uint8_t* image() const override { return m_image; }

    // Learned records.
    bool readLearnRec(learnRecord* record, short index) override;
    bool writeLearnRec(short index, const learnRecord* record) override;

    // Block storage of the custom words.
    void readHoleMark(holeMark<int>& mark, int offset) override;
    void writeHoleMark(int offset, const holeMark<int>& mark) override;
    int blockRead(void* destination, int offset, int n) override;
    int blockWrite(int offset, const void* source, int n) override;
    void blockMove(int to, int from, int n) override;
    int incrementCustIndBody(std::size_t bytes) override;
    int spaceIncrement(int bytes) override;
    void moveVocIndices(int to, int from, int n) override;
    int readVocIndices(userVocIndex* destination, int first, int n) override;
    int writeVocIndices(int first, const userVocIndex* source, int n) override;

    /// Size of the image in bytes (0 without one).
    std::size_t imageSize() const { return m_image ? m_imageSize : 0; }
    /// Size of the dictionary part of the image (the start of the learned records).
    std::uint32_t dictionarySize() const { return m_learnOffset; }

private:
    /// Forgets everything loaded before (the named blocks stay with the process).
    void resetLoad();
    /// Units of the custom body block and entries of the index block.
    int bodyUnits() const;
    int indexEntries() const;
    /// New size of a custom block asked to hold bytes.
    static std::size_t grownSize(std::size_t present, std::size_t bytes);

    std::uint8_t* m_image = nullptr;
    std::uint8_t* m_custIndex = nullptr;
    std::uint8_t* m_custBody = nullptr;
    std::size_t m_imageSize = 0;
    std::uint32_t m_groupStart = 0;   // selected record group
    std::int32_t m_groupCount = 0;
    std::uint16_t m_groupRecordSize = 0;
};
