// The editor option file kalvero.edo.
#include "FuzzSupport.h"

#include "document/EditorOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    const EditorOptions loaded =
        EditorOptions::load(fuzz::writeScratchFile(QStringLiteral("kalvero.edo"), bytes));

    // Whatever the file held, the options are within their limits and
    // survive being written and read again.
    FUZZ_CHECK((loaded.Options & ~EditorOptions::kAllFlags) == 0);
    FUZZ_CHECK((loaded.BookMarkOptions & ~EditorOptions::kAllBookMarkFlags) == 0);
    FUZZ_CHECK(loaded.Font.size >= EditorOptions::kMinFontSize && loaded.Font.size <= EditorOptions::kMaxFontSize);
    FUZZ_CHECK(loaded.ExtraLineSpacing >= 0 && loaded.ExtraLineSpacing <= EditorOptions::kMaxExtraLineSpacing);
    FUZZ_CHECK(loaded.Gutter.digits >= EditorOptions::kMinGutterDigits
               && loaded.Gutter.digits <= EditorOptions::kMaxGutterDigits);
    FUZZ_CHECK(loaded.RightEdge >= 0 && loaded.RightEdge <= EditorOptions::kMaxRightEdge);
    FUZZ_CHECK(loaded.MaxUndo >= 0 && loaded.MaxUndo <= EditorOptions::kMaxUndoLimit);
    FUZZ_CHECK(loaded.TabWidth >= EditorOptions::kMinTabWidth && loaded.TabWidth <= EditorOptions::kMaxTabWidth);
    FUZZ_CHECK(EditorOptions::parse(loaded.serialize()) == loaded);

    // The bytes as text, without the file.
    const EditorOptions parsed = EditorOptions::parse(QString::fromUtf8(bytes));
    FUZZ_CHECK(EditorOptions::parse(parsed.serialize()) == parsed);
    return 0;
}
