#pragma once

#include <cstddef>

// Asks the kernel to back the whole huge pages inside a fresh block of
// memory with huge pages, where it allows them only when asked: filling
// 100 MB in 4 KiB pages is a fault per page, which costs far more than the
// filling. Blocks under 8 MiB, and systems without huge pages, are left as
// they are; a refusal changes nothing.
void preferHugePages(const void *block, std::size_t size);
