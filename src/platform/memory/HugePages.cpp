/*
 * On Linux, advises the kernel to use huge pages for the whole 2 MiB pages inside blocks of 8 MiB
 * or more.
 */
#include "platform/memory/HugePages.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

void preferHugePages([[maybe_unused]] const void *block, [[maybe_unused]] std::size_t size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t kLargeBlock = std::size_t(8) << 20;
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    if (size < kLargeBlock)
        return;
    // Start rounds up and end rounds down to a 2 MiB boundary: 9 MiB at 1 MiB gives the range 2
    // MiB to 10 MiB.
    const auto start = (reinterpret_cast<std::uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + size) & ~(kHugePage - 1);
    if (end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
#endif
}
