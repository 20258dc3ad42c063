// The input-line entity: installing the line's memory, resizing it and growing its stores.
#include "phonetic/winAnalysisEntity.h"

#include <exception>
#include <limits>

#include "phonetic/superBase.h"

namespace {

// Capacities are kept as short, so growth past 32767 has to be refused before bindMemory narrows
// the sizes, or they would turn negative.
constexpr std::int64_t kMaxShort = std::numeric_limits<short>::max();

// Grows v to n elements, new ones zeroed; false (v unchanged) when memory is refused.
template <typename T>
bool grow(std::vector<T>& v, std::size_t n, const T& fill = T{}) {
    try {
        v.resize(n, fill);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

winAnalysisEntity::winAnalysisEntity() { m_sendKeyMode = true; }

winAnalysisEntity::~winAnalysisEntity() { uninstall(); }

// Derives every raw pointer and capacity from the vectors. It has to run after a vector changes
// size, because resizing may move the elements and leave the old pointers dangling. An empty
// vector gives null and capacity 0.
void winAnalysisEntity::bindMemory() {
    m_au = m_unitStore.empty() ? nullptr : m_unitStore.data();
    m_auCapacity = static_cast<short>(m_unitStore.size());
    m_text = m_textStore.empty() ? nullptr : m_textStore.data();
    m_fixed = m_fixedStore.empty() ? nullptr : m_fixedStore.data();
    m_attr = m_attrStore.empty() ? nullptr : m_attrStore.data();
    m_bufSize = static_cast<short>(m_textStore.size());
    m_cuts = m_cutStore.empty() ? nullptr : m_cutStore.data();
    m_cutCapacity = static_cast<short>(m_cutStore.size());
    setLinkStore(m_linkStore.empty() ? nullptr : m_linkStore.data(), static_cast<short>(m_linkStore.size()));
    setSemnStore(m_semnStore.empty() ? nullptr : m_semnStore.data(), static_cast<short>(m_semnStore.size()));
}

short winAnalysisEntity::install(superBase& base, zeltoApBase* app) {
    // Emptying the stores first means that grow, which zeroes only new elements, hands a
    // reinstalled line fully zeroed memory.
    uninstall();
    m_lineLimit = kInstallLimit;
    m_linkSize = kStoreStep;
    m_semnSize = kStoreStep;
    // 4096 bytes make 146 records of 28 bytes, with 8 bytes left over, and 2048 semantic entries.
    const short records = static_cast<short>(m_linkSize / kRecordBytes);
    const short entries = static_cast<short>(m_semnSize / 2);
    if (!grow(m_unitStore, kInstallUnits) || !resizeBuffers(kInstallBuffer) || !grow(m_cutStore, kInstallRegistry) ||
        !grow(m_linkStore, static_cast<std::size_t>(records)) || !grow(m_semnStore, static_cast<std::size_t>(entries))) {
        uninstall();
        return -1;
    }
    bindMemory();
    m_app = app;
    m_spWordMode = 3;
    if (candidateBase::install(base, records, entries) != 0) {
        uninstall();
        return -1;
    }
    m_installed = true;
    reset();
    return 0;
}

void winAnalysisEntity::uninstall() {
    m_unitStore = {};
    m_textStore = {};
    m_fixedStore = {};
    m_attrStore = {};
    m_cutStore = {};
    m_linkStore = {};
    m_semnStore = {};
    // The vectors are empty by now, so this sets the line's pointers to null and its capacities to
    // 0.
    bindMemory();
    m_auCount = 0;
    m_cutCount = 0;
    m_linkSize = 0;
    m_semnSize = 0;
    m_head = m_cursor = m_cursorOffset = m_bufNow = 0;
    m_installed = false;
}

// Assigning the vectors copies their elements, so the two lines share no store afterwards.
// bindMemory comes last because it needs the final addresses of this line's own vectors.
void winAnalysisEntity::copyLineFrom(const winAnalysisEntity& other) {
    if (this == &other) return;
    // The scalars of every layer, then the memory; the copied pointers still name other's memory.
    editableTranslator::operator=(other);
    m_linkSize = other.m_linkSize;
    m_semnSize = other.m_semnSize;
    m_app = other.m_app;
    m_installed = other.m_installed;
    m_unitStore = other.m_unitStore;
    m_textStore = other.m_textStore;
    m_fixedStore = other.m_fixedStore;
    m_attrStore = other.m_attrStore;
    m_cutStore = other.m_cutStore;
    m_linkStore = other.m_linkStore;
    m_semnStore = other.m_semnStore;
    bindMemory();
}

bool winAnalysisEntity::resizeBuffers(std::size_t bytes) {
    // All three or none.
    const std::size_t before = m_textStore.size();
    if (grow(m_textStore, bytes) && grow(m_fixedStore, bytes) && grow(m_attrStore, bytes)) return true;
    // Shrinking back needs no allocation, and a buffer that never grew already has this size. The
    // three sizes must stay equal because m_bufSize is taken from the text buffer alone.
    m_textStore.resize(before);
    m_fixedStore.resize(before);
    m_attrStore.resize(before);
    return false;
}

// A unit is counted as two bytes of text with four units to spare, and the buffers keep 12 spare
// bytes. Just after install, n = 60 exceeds 28 * 2 - 8 = 48, so the units grow to 60 / 2 + 4 = 34
// and the buffers from 54 to 72 bytes. A smaller n releases no memory and only lowers the limit.
short winAnalysisEntity::adjustSize(short n) {
    if (!m_installed) return -1;
    if (n < 0) n = 0;
    if (n + 12 > kMaxShort) return -1;
    if (m_auCapacity * 2 - 8 < n) {
        if (!grow(m_unitStore, static_cast<std::size_t>((n & ~1) / 2 + 4))) return -1;
    }
    if (m_bufSize < n + 12) {
        if (!resizeBuffers(static_cast<std::size_t>(n + 12))) {
            // The unit array may already have grown and moved, so the pointers are refreshed even
            // though the call fails.
            bindMemory();
            return -1;
        }
    }
    bindMemory();
    m_lineLimit = n;
    // Runs only once the new limit and the pointers are in place, since it commits the words that
    // no longer fit.
    delOverMax();
    return 0;
}

short winAnalysisEntity::sendKey(short key, short code, short flag) {
    return m_app ? m_app->sendKey(key, code, flag) : 0;
}

void winAnalysisEntity::shareCpuTime() {
    if (m_app) m_app->shareCpuTime();
}

int winAnalysisEntity::linkIncrement(short n) {
    if (!m_installed) return -1;
    // A positive n is the wanted total size, not an amount to add, and a size already reached
    // counts as success.
    const std::int64_t size = n > 0 ? n : m_linkSize + kStoreStep;
    if (size <= m_linkSize) return 0;
    const std::int64_t records = size / kRecordBytes;
    if (records > kMaxShort || !grow(m_linkStore, static_cast<std::size_t>(records))) return -1;
    // Keeps the byte size rather than records * 28, so remainders are not lost: 16384 bytes give
    // 585 records, not 4 * 146 = 584.
    m_linkSize = size;
    bindMemory();
    return 0;
}

int winAnalysisEntity::semnIncrement(short n) {
    if (!m_installed) return -1;
    const std::int64_t size = n > 0 ? n : m_semnSize + kStoreStep;
    if (size <= m_semnSize) return 0;
    const std::int64_t entries = size / 2;
    // Growing by steps ends at 61440 bytes, or 30720 entries, because 65536 bytes would need 32768
    // entries, one more than a short holds.
    if (entries > kMaxShort || !grow(m_semnStore, static_cast<std::size_t>(entries))) return -1;
    m_semnSize = size;
    bindMemory();
    return 0;
}

// The array may move, so a unit pointer taken before a successful call must be fetched again from
// m_au.
short winAnalysisEntity::incrementAu() {
    if (!m_installed || m_auCapacity + 2 > kMaxShort) return -1;
    if (!grow(m_unitStore, static_cast<std::size_t>(m_auCapacity + 2))) return -1;
    bindMemory();
    return 0;
}

short winAnalysisEntity::incrementAuCut() {
    if (!m_installed || m_cutCapacity + 8 > kMaxShort) return -1;
    if (!grow(m_cutStore, static_cast<std::size_t>(m_cutCapacity + 8))) return -1;
    bindMemory();
    return 0;
}

short winAnalysisEntity::incrementBuf() {
    if (!m_installed || m_bufSize + 4 > kMaxShort) return -1;
    if (!resizeBuffers(static_cast<std::size_t>(m_bufSize + 4))) return -1;
    bindMemory();
    return 0;
}
