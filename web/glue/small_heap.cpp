// A small heap for the page's PCF module, in place of the C library's (which is most of a
// kilobyte of code per kilobyte saved here: every byte of the module is fetched on the first
// visit). Blocks come in powers of two from 32 bytes; a freed block goes on the free list of
// its size and is handed out again for the next request of that size. Memory is never given
// back to the system: the module reads a file at a time and keeps little, so the lists stay
// short and the waste is at most half of each block.
#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace {

// A block's header: its size class, padded so that what follows keeps max_align_t's alignment.
struct alignas(alignof(std::max_align_t)) Header {
    unsigned sizeClass;
};

struct FreeBlock {
    FreeBlock* next;
};

constexpr unsigned kSmallestClass = 5;  // 32 bytes
constexpr unsigned kLargestClass = 31;  // 2 GiB
constexpr std::size_t kPageBytes = 65536;

FreeBlock* g_free[kLargestClass + 1];
std::uintptr_t g_top;    // the first byte not yet handed out
std::uintptr_t g_limit;  // the end of the memory

extern "C" unsigned char __heap_base;

unsigned SizeClassFor(std::size_t bytes)
{
    unsigned sizeClass = kSmallestClass;
    while ((std::size_t{1} << sizeClass) < bytes) ++sizeClass;
    return sizeClass;
}

// A fresh block of 2^sizeClass bytes from the top of the heap; null when memory cannot grow.
void* Carve(unsigned sizeClass)
{
    if (g_top == 0) {
        g_top = reinterpret_cast<std::uintptr_t>(&__heap_base);
        g_top = (g_top + alignof(Header) - 1) & ~std::uintptr_t{alignof(Header) - 1};
        g_limit = __builtin_wasm_memory_size(0) * kPageBytes;
    }
    const std::size_t bytes = std::size_t{1} << sizeClass;
    if (g_limit - g_top < bytes) {
        const std::size_t pages = (bytes - (g_limit - g_top) + kPageBytes - 1) / kPageBytes;
        if (__builtin_wasm_memory_grow(0, pages) == SIZE_MAX) return nullptr;
        g_limit += pages * kPageBytes;
    }
    void* block = reinterpret_cast<void*>(g_top);
    g_top += bytes;
    return block;
}

Header* HeaderOf(void* payload) { return static_cast<Header*>(payload) - 1; }

} // namespace

extern "C" {

void* malloc(std::size_t bytes)
{
    if (bytes > (std::size_t{1} << kLargestClass) - sizeof(Header)) return nullptr;
    const unsigned sizeClass = SizeClassFor(bytes + sizeof(Header));
    void* block = g_free[sizeClass];
    if (block) {
        g_free[sizeClass] = g_free[sizeClass]->next;
    } else {
        block = Carve(sizeClass);
        if (!block) return nullptr;
    }
    Header* header = static_cast<Header*>(block);
    header->sizeClass = sizeClass;
    return header + 1;
}

void free(void* payload)
{
    if (!payload) return;
    Header* header = HeaderOf(payload);
    FreeBlock* block = reinterpret_cast<FreeBlock*>(header);
    const unsigned sizeClass = header->sizeClass;
    block->next = g_free[sizeClass];
    g_free[sizeClass] = block;
}

void* calloc(std::size_t count, std::size_t size)
{
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    void* payload = malloc(count * size);
    if (payload) __builtin_memset(payload, 0, count * size);
    return payload;
}

void* realloc(void* payload, std::size_t bytes)
{
    if (!payload) return malloc(bytes);
    const std::size_t room = (std::size_t{1} << HeaderOf(payload)->sizeClass) - sizeof(Header);
    if (bytes <= room) return payload;
    void* moved = malloc(bytes);
    if (!moved) return nullptr;
    __builtin_memcpy(moved, payload, room);
    free(payload);
    return moved;
}

// Only the header's alignment is kept; the module asks for no more (C++'s aligned new would
// fail rather than hand out a misaligned block).
int posix_memalign(void** payload, std::size_t alignment, std::size_t bytes)
{
    if (alignment > alignof(Header)) return ENOMEM;
    *payload = malloc(bytes);
    return *payload ? 0 : ENOMEM;
}

} // extern "C"
