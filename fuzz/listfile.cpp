// The file of a series of replacements (multisrch.opt and saved lists).
#include "FuzzSupport.h"

#include "search/ListFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ListFile::Rows rows = ListFile::read(bytes);

    // Rows as read (one line each, letters of the code page only) are read
    // back from their file exactly as they were.
    FUZZ_CHECK(ListFile::read(ListFile::write(rows)) == rows);
    return 0;
}
