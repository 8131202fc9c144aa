// The C library's memcpy, memmove and memset, as the WebAssembly instructions that do the
// same (memory.copy, memory.fill; the bulk memory operations, in every browser since 2021):
// the library's own are loops unrolled for speed, some 2.7 KB of the module that every first
// visit fetches. Built with -mbulk-memory, the compiler turns each builtin below into its one
// instruction rather than a call back here; memory.copy handles overlapping ranges.
#include <cstddef>

extern "C" {

void* memcpy(void* destination, const void* source, std::size_t count) {
    __builtin_memmove(destination, source, count);
    return destination;
}

void* memmove(void* destination, const void* source, std::size_t count) {
    __builtin_memmove(destination, source, count);
    return destination;
}

void* memset(void* destination, int value, std::size_t count) {
    __builtin_memset(destination, value, count);
    return destination;
}

}
