// Korvath is built without exceptions (-fno-exceptions): nothing in it throws. The C++
// runtime could still throw in two places only, when the heap is exhausted and when a string
// would outgrow max_size(), and neither can be handled better than by ending the process.
// These replacements do that at once, so that the runtime's exception machinery (the
// throw/catch support, its unwinder and the thread library it locks with, about 150 KB)
// stays out of the executable.
#include <cstdlib>
#include <new>

void* operator new(std::size_t size)
{
    if (void* block = std::malloc(size != 0 ? size : 1)) return block;
    std::abort();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

// The runtime's own throw helpers, which the inlined string code calls. Their reserved
// names are the point: these definitions take the place of the runtime's.
// NOLINTBEGIN(bugprone-reserved-identifier)
namespace std {

void __throw_bad_alloc()
{
    std::abort();
}

void __throw_bad_array_new_length()
{
    std::abort();
}

void __throw_length_error(const char*)
{
    std::abort();
}

void __throw_logic_error(const char*)
{
    std::abort();
}

void __throw_out_of_range_fmt(const char*, ...)
{
    std::abort();
}

}  // namespace std
// NOLINTEND(bugprone-reserved-identifier)
