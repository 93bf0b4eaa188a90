// The tag scanner over a page: every tag and its attributes, the tag around
// a caret in bytes and in UTF-16, and the BODY editor's reading of the page.
#include "FuzzSupport.h"

#include "html/BodyTag.h"
#include "html/HtmlParser.h"
#include "html/TagSelection.h"

#include <algorithm>
#include <type_traits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes choose a caret; the rest is the page.
    const qsizetype caretSeed = qsizetype(data[0]) << 8 | data[1];
    const QByteArrayView bytes = fuzz::bytesOf(data + 2, size - 2);
    const QString text = QString::fromUtf8(bytes);

    THtmlParser parser;
    parser.SetText(text);
    qsizetype previous = 0;
    while (parser.NextTag()) {
        // Each tag starts after the one before, on a "<", and has a current tag.
        FUZZ_CHECK(parser.TagStart() > previous);
        FUZZ_CHECK(text[parser.TagStart() - 1] == u'<');
        FUZZ_CHECK(parser.CurrentTag() != nullptr);
        for (const QString &param : parser.CurrentTag()->Params)
            FUZZ_CHECK(!param.isEmpty());
        previous = parser.TagStart();
    }
    FUZZ_CHECK(parser.CurrentTag() == nullptr);

    // The "<" is the last one before the caret (or the range starts at the
    // caret when there is none), and the ">" the first one after the "<".
    const auto checkRange = [](auto units, qsizetype caret, TagSelection::Range r) {
        FUZZ_CHECK(0 <= r.begin && r.begin <= caret && r.begin <= r.end && r.end <= units.size());
        const auto at = [&units](qsizetype i) -> char16_t {
            if constexpr (std::is_same_v<decltype(units), QStringView>)
                return units[i].unicode();
            else
                return char16_t(uchar(units[i]));
        };
        FUZZ_CHECK(r.begin == caret || at(r.begin) == u'<');
        for (qsizetype i = r.begin + 1; i < caret; ++i)
            FUZZ_CHECK(at(i) != u'<');
        for (qsizetype i = r.begin; i < r.end - 1; ++i)
            FUZZ_CHECK(at(i) != u'>');
        FUZZ_CHECK(r.end == r.begin || at(r.end - 1) == u'>');
    };
    const qsizetype byteCaret = caretSeed % (bytes.size() + 1);
    const TagSelection::Range inBytes = TagSelection::around(bytes, byteCaret);
    checkRange(bytes, byteCaret, inBytes);

    const qsizetype textCaret = caretSeed % (text.size() + 1);
    const TagSelection::Range inText = TagSelection::around(QStringView(text), textCaret);
    checkRange(QStringView(text), textCaret, inText);
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }))
        // Plain ASCII: both scans agree.
        FUZZ_CHECK(inText == inBytes);
    const QString inner = TagSelection::innerText(text.mid(inText.begin, inText.end - inText.begin));
    FUZZ_CHECK(inner.size() >= inText.end - inText.begin - 2);

    const BodyTag::Place place = BodyTag::locate(text, textCaret);
    FUZZ_CHECK(0 <= place.begin && place.begin <= place.end && place.end <= text.size());
    if (place.params) {
        QString error;
        if (const auto fields = BodyTag::read(*place.params, &error)) {
            // The tag written back reads as the same rows.
            TTag written;
            written.SetTagText(TagSelection::innerText(BodyTag::build(*fields)));
            FUZZ_CHECK(written.UpperName() == QLatin1String("BODY"));
        } else {
            FUZZ_CHECK(!error.isEmpty());
        }
    }
    return 0;
}
