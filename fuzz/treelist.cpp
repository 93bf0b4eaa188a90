// The snippet tree files pHTML.lst and pCSS.lst.
#include "FuzzSupport.h"

#include "panels/TreeListFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    const auto tree = TreeListFile::read(fuzz::bytesOf(data, size), &error);
    if (!tree) {
        // A file that is refused says why.
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    // A tree as read is written and read back unchanged, and the writing is
    // stable: the file written from it reads to the same text again.
    const QByteArray written = TreeListFile::write(*tree);
    const auto again = TreeListFile::read(written, &error);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(*again == *tree);
    FUZZ_CHECK(TreeListFile::write(*again) == written);
    return 0;
}
