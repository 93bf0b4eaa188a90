// The template list SynAC.txt, and expanding its abbreviations.
#include "FuzzSupport.h"

#include "document/Templates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    const QList<Template> loaded = Templates::load(fuzz::writeScratchFile(QStringLiteral("SynAC.txt"), bytes));
    const QString text = Templates::decode(bytes);
    FUZZ_CHECK(Templates::parse(text) == loaded);

    // Every abbreviation expands on a line that ends with it, wherever the
    // line's indentation puts it; the caret lands inside the expansion.
    const int tabWidth = size > 0 ? data[0] % 10 : 8;
    for (const Template &entry : loaded) {
        for (const QString &prefix : {QString(), QStringLiteral("\t  x("), QString(40, u' ')}) {
            const QString line = prefix + entry.abbreviation;
            const int caretColumn = int(line.size()) + 1;
            Templates::abbreviationBefore(line, caretColumn);
            for (const bool tabsToSpaces : {false, true}) {
                const auto expansion = Templates::expand(loaded, line, caretColumn, tabWidth, tabsToSpaces);
                if (!expansion)
                    continue;
                FUZZ_CHECK(expansion->startColumn >= 1 && expansion->startColumn <= caretColumn);
                FUZZ_CHECK(expansion->caretOffset >= 0 && expansion->caretOffset <= expansion->text.size());
                FUZZ_CHECK(expansion->caretLine >= 0 && expansion->caretColumn >= 1);
            }
        }
    }
    // Columns anywhere in and beyond a line of the file.
    const QStringView firstLine = QStringView(text).left(200);
    for (int column = -1; column <= firstLine.size() + 2; column += 7)
        Templates::expand(loaded, firstLine, column, tabWidth, false);
    return 0;
}
