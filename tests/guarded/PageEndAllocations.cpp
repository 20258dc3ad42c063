// The program's operator new and delete: plain malloc and free, except the placed allocations.
#include "PageEndAllocations.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <new>
#include <stdexcept>

namespace {

// One slot of the table; a null block marks it as free.
struct Placed {
    void* block = nullptr;  // what the caller got
    void* base = nullptr;   // the mapping
    std::size_t length = 0;
};

// A fixed array, because a growing container would call operator new from within operator new.
// When all slots are taken, further requests fall back to malloc and are not counted.
constexpr std::size_t kMaxPlaced = 256;
Placed g_placed[kMaxPlaced];
std::size_t g_size = 0;  // 0: nothing is placed
std::size_t g_count = 0;

void* placeAtPageEnd(std::size_t size) {
    // Rounds up to whole pages and adds one as the guard. With 4096-byte pages a size of 48 needs
    // one page, so 8192 bytes are mapped, the guard starts at 4096 and the block at 4048.
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t pages = (size + page - 1) / page;
    const std::size_t length = (pages + 1) * page;
    void* base = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) return nullptr;
    char* guard = static_cast<char*>(base) + pages * page;
    if (::mprotect(guard, page, PROT_NONE) != 0) {
        ::munmap(base, length);
        return nullptr;
    }
    for (Placed& p : g_placed) {
        if (p.block) continue;
        p = Placed{guard - size, base, length};
        ++g_count;
        return p.block;
    }
    ::munmap(base, length);
    return nullptr;
}

// Does not look at g_size, so a block freed after its PageEndAllocations has ended is still
// unmapped and not handed to free.
bool releasePlaced(void* block) {
    if (!block) return false;
    for (Placed& p : g_placed) {
        if (p.block != block) continue;
        ::munmap(p.base, p.length);
        p = Placed{};
        return true;
    }
    return false;
}

void* allocate(std::size_t size) {
    if (g_size != 0 && size == g_size)
        if (void* block = placeAtPageEnd(size)) return block;
    // Also reached when placing fails. A request for zero bytes asks for one, since malloc(0) may
    // return null and operator new would take that for a failure.
    return std::malloc(size ? size : 1);
}

void release(void* block) {
    if (!releasePlaced(block)) std::free(block);
}

}  // namespace

namespace ZeltoTest {

PageEndAllocations::PageEndAllocations(std::size_t size) {
    // The block starts at the guard minus the size, so only a multiple of 16 keeps it aligned to
    // 16. A nonzero g_size means another one is still alive.
    if (size == 0 || size % 16 != 0 || g_size != 0) throw std::logic_error("PageEndAllocations: bad size or nested use");
    g_size = size;
    g_count = 0;
}

// Stops further placing only; blocks still in use keep their mappings and slots.
PageEndAllocations::~PageEndAllocations() { g_size = 0; }

std::size_t PageEndAllocations::placed() const { return g_count; }

// Gives 16 for 1 and for 16, and 32 for 17. Zero stays zero, which the constructor refuses.
std::size_t pageEndSize(std::size_t least) { return (least + 15) / 16 * 16; }

}  // namespace ZeltoTest

void* operator new(std::size_t size) {
    if (void* block = allocate(size)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
// Each form of delete goes through release, because a placed block comes from mmap and must not
// reach free. The sized forms can ignore the size, as the slot holds the mapping's length.
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }
