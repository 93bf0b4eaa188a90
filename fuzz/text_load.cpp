// The text decoders and the line splitter: a file's bytes to the editor text.
#include "FuzzSupport.h"

#include "program/textfile/SliceDecoder.h"
#include "program/textfile/TextFile.h"
#include "program/textfile/TextLoad.h"

#include <algorithm>

namespace {

QByteArray collect(const std::function<LoadedText(const EditorTextSink &)> &decode,
                   LoadedText *loaded = nullptr)
{
    QByteArray text;
    const LoadedText result = decode([&text](const char *piece, qsizetype size) {
        FUZZ_CHECK(size >= 0);
        text.append(piece, size);
    });
    if (loaded)
        *loaded = result;
    return text;
}

// The editor text is UTF-8 with CR LF between lines: no lone CR or LF.
void checkEditorText(const QByteArray &text)
{
    FUZZ_CHECK(fuzz::isUtf8(text));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\r')
            FUZZ_CHECK(i + 1 < text.size() && text[i + 1] == '\n');
        if (text[i] == '\n')
            FUZZ_CHECK(i > 0 && text[i - 1] == '\r');
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes = fuzz::bytesOf(data, size);

    const DetectedEncoding detected = detectEncoding(bytes);
    FUZZ_CHECK(detected.markBytes >= 0 && detected.markBytes <= bytes.size());
    const DetectedEncoding kvzDetected = detectKvzContentEncoding(bytes);
    FUZZ_CHECK(kvzDetected.markBytes >= 0 && kvzDetected.markBytes <= bytes.size());
    looksLikeUtf8(bytes);

    LoadedText loaded;
    const QByteArray whole = collect([&](const EditorTextSink &s) { return decodeForEditor(bytes, s); },
                                     &loaded);
    checkEditorText(whole);

    // The estimate is a little over, never under, except for stray 8-bit
    // letters in a UTF-8 file.
    if (detected.encoding != TextEncoding::Utf8)
        FUZZ_CHECK(editorTextSizeEstimate(bytes) >= whole.size());

    // The file as the program opens it, a slice at a time: the same text.
    QByteArray read;
    QString error;
    const TextReceiver receiver{[](qsizetype expected) { FUZZ_CHECK(expected >= 0); },
                                [&read](const char *piece, qsizetype n) { read.append(piece, n); }};
    const auto format = readTextFile(fuzz::writeScratchFile(QStringLiteral("fuzz.txt"), bytes), receiver, &error);
    FUZZ_CHECK(format.has_value());
    FUZZ_CHECK(read == whole);
    FUZZ_CHECK(format->lineFormat == loaded.lineFormat);

    checkEditorText(collect([&](const EditorTextSink &s) { return decodeWindows1250ForEditor(bytes, s); }));
    checkEditorText(collect([&](const EditorTextSink &s) { return decodeUtf8ForEditor(bytes, s); }));
    checkEditorText(collect([&](const EditorTextSink &s) { return decodeUtf16ForEditor(bytes, false, s); }));
    checkEditorText(collect([&](const EditorTextSink &s) { return decodeUtf16ForEditor(bytes, true, s); }));

    // Fed in pieces (their sizes from the first byte), the slice decoder gives
    // the text and the line breaks of decoding the whole at once.
    if (size < 2)
        return 0;
    // At most 16 pieces: each feed takes a buffer of a megabyte, which
    // under the address sanitizer costs far more than the decoding.
    const qsizetype step = std::max<qsizetype>(1 + data[0] % 97, qsizetype(size) / 16 + 1);
    const DetectedEncoding bodyEncoding = detectEncoding(bytes.sliced(1));
    if (bodyEncoding.encoding != detected.encoding)
        return 0; // the first byte changed what the rest is taken for
    const QByteArrayView text = bytes.sliced(1 + bodyEncoding.markBytes);
    LoadedText atOnce;
    const QByteArray expected = collect(
        [&](const EditorTextSink &s) { return decodeForEditor(bytes.sliced(1), s); }, &atOnce);
    SliceDecoder slices(bodyEncoding.encoding);
    QByteArray pieces;
    const EditorTextSink sink = [&pieces](const char *piece, qsizetype n) { pieces.append(piece, n); };
    for (qsizetype at = 0; at < text.size(); at += step)
        slices.feed(text.sliced(at, std::min(step, text.size() - at)), false, sink);
    slices.feed({}, true, sink);
    FUZZ_CHECK(pieces == expected);
    FUZZ_CHECK(slices.breaks().lineFormat() == atOnce.lineFormat);
    return 0;
}
