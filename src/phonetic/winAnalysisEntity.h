// winAnalysisEntity: the concrete input line the bridge owns, with the memory of the line and its growth.
#pragma once

#include <cstdint>
#include <vector>

#include "phonetic/editableTranslator.h"
#include "phonetic/zeltoApBase.h"

class superBase;

// Memory of an installed line, all owned here: the unit array (14-byte units), the text, fixed and
// attribute buffers (the buffer size each), the monopoly-phrase registry, the word-record store
// (28-byte records) and the semantic store (16-bit entries). Stores only grow while the line lives.
class winAnalysisEntity : public editableTranslator {
public:
    /// Line limit, units, buffer bytes and registry entries that install sets.
    static constexpr short kInstallLimit = 48;
    static constexpr short kInstallUnits = 28;
    static constexpr short kInstallBuffer = 54;
    static constexpr short kInstallRegistry = 8;
    /// Bytes of each candidate store after install, and the step by which they grow.
    static constexpr std::int64_t kStoreStep = 4096;
    static constexpr std::int64_t kRecordBytes = 28;

    /// Nothing allocated; send-key mode on.
    winAnalysisEntity();
    ~winAnalysisEntity() override;
    winAnalysisEntity(const winAnalysisEntity&) = delete;
    winAnalysisEntity& operator=(const winAnalysisEntity&) = delete;

    /// Allocates the line over the database (app may be null) and empties it; 0, or -1 (nothing kept)
    /// when memory or the candidate store's capacities are refused.
    short install(superBase& base, zeltoApBase* app);
    /// Frees all memory of the line.
    void uninstall();
    /// Makes this line an exact copy of other: its units, buffers, stores and every state of the line,
    /// over its own memory. Copying back what was copied puts the line as it was.
    void copyLineFrom(const winAnalysisEntity& other);
    bool isInstalled() const { return m_installed; }
    /// Always 1: the bridge's database lock guards the line.
    short lock() { return 1; }
    void unlock() {}
    /// Makes the line hold n bytes of text (n < 0 counts as 0), growing units and buffers as needed,
    /// then commits head words beyond the new limit. 0, or -1 (line unchanged) when n is too large
    /// for the 16-bit buffers or memory is refused.
    short adjustSize(short n);

    /// The application object's sendKey, or 0 without one.
    short sendKey(short key, short code, short flag) override;
    /// Gives the application object processor time; nothing without one.
    void shareCpuTime() override;

    // Growth operations: 0 on success, -1 when the store cannot grow (contents are kept either way).
    /// Word-record store to n bytes (n = 0: by 4096 bytes); capacity = bytes / 28 records.
    int linkIncrement(short n) override;
    /// Semantic store to n bytes (n = 0: by 4096 bytes); capacity = bytes / 2 entries.
    int semnIncrement(short n) override;
    /// Unit capacity + 2.
    short incrementAu() override;
    /// Registry capacity + 8.
    short incrementAuCut() override;
    /// The three buffers grow by 4 bytes.
    short incrementBuf();

    std::int64_t linkStoreSize() const { return m_linkSize; }
    std::int64_t semnStoreSize() const { return m_semnSize; }
    short unitCapacity() const { return m_auCapacity; }
    short registryCapacity() const { return m_cutCapacity; }
    zeltoApBase* application() const { return m_app; }

private:
    /// Points the translator and the candidate store at the vectors.
    void bindMemory();
    bool resizeBuffers(std::size_t bytes);

    std::int64_t m_linkSize = 0;
    std::int64_t m_semnSize = 0;
    zeltoApBase* m_app = nullptr;
    bool m_installed = false;

    std::vector<au> m_unitStore;
    std::vector<char> m_textStore, m_fixedStore, m_attrStore;
    std::vector<auCut> m_cutStore;
    std::vector<candidateSlot> m_linkStore;
    std::vector<std::int16_t> m_semnStore;
};
