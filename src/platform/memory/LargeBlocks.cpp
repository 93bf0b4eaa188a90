// Large blocks in huge pages.
//
// Opening a big text makes the editor allocate its whole buffer (and as much
// again for the styles) and fill it with zeros. In 4 KiB pages every page is
// a fault on first touch: on a virtual machine 100 MB took half a second,
// before the first screen could be painted. Asking the kernel for huge pages
// on the fresh block (where it allows them only when asked) makes that a
// few dozen milliseconds. Only the program itself links this: it replaces
// the global allocation function, which the libraries' allocations go
// through too.

#include <cstdint>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t kLargeBlock = std::size_t(8) << 20;
constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;

void preferHugePages([[maybe_unused]] void *block, [[maybe_unused]] std::size_t size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only the whole huge pages inside the block; a refusal changes nothing.
    const auto start = (reinterpret_cast<std::uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + size) & ~(kHugePage - 1);
    if (end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
#endif
}

void *allocate(std::size_t size)
{
    if (size == 0)
        size = 1;
    for (;;) {
        if (void *block = std::malloc(size)) {
            if (size >= kLargeBlock)
                preferHugePages(block, size);
            return block;
        }
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void *allocateOrNull(std::size_t size) noexcept
{
    try {
        return allocate(size);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

} // namespace

void *operator new(std::size_t size)
{
    return allocate(size);
}

void *operator new[](std::size_t size)
{
    return allocate(size);
}

void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    return allocateOrNull(size);
}

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return allocateOrNull(size);
}

// The matching releases: what came from malloc goes back to free, whatever
// the library's own operator delete would expect of its own operator new.
void operator delete(void *block) noexcept
{
    std::free(block);
}

void operator delete[](void *block) noexcept
{
    std::free(block);
}

void operator delete(void *block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void *block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete(void *block, const std::nothrow_t &) noexcept
{
    std::free(block);
}

void operator delete[](void *block, const std::nothrow_t &) noexcept
{
    std::free(block);
}
