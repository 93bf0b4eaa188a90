// The compressed-file reader: a KVZ file's zlib stream and its content.
#include "FuzzSupport.h"

#include "program/textfile/Kvz.h"
#include "program/textfile/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    const EditorTextSink ignore = [](const char *, qsizetype n) { FUZZ_CHECK(n >= 0); };

    // The bytes as a file: mostly damaged streams.
    QByteArray content;
    QString error;
    const bool inflates = kvzInflate(bytes, &content, &error);
    QByteArray text;
    if (inflates)
        decodeKvzContent(content, [&text](const char *piece, qsizetype n) { text.append(piece, n); });
    else
        FUZZ_CHECK(!error.isEmpty());

    // The bytes as content: every content compresses and inflates back.
    decodeKvzContent(bytes, ignore);
    QByteArray compressed;
    FUZZ_CHECK(kvzCompress(bytes, &compressed, &error));
    QByteArray inflated;
    FUZZ_CHECK(kvzInflate(compressed, &inflated, &error));
    FUZZ_CHECK(inflated == bytes);

    // The file as the program opens it, a slice at a time: the same text as
    // inflating and decoding it at once.
    const QString path = fuzz::writeScratchFile(QStringLiteral("fuzz.kvz"), bytes);
    QByteArray read;
    TextReceiver receiver{[](qsizetype expected) { FUZZ_CHECK(expected >= 0); },
                          [&read](const char *piece, qsizetype n) { read.append(piece, n); }};
    const bool opened = readCompressedFile(path, receiver, &error).has_value();
    FUZZ_CHECK(opened == inflates);
    if (opened)
        FUZZ_CHECK(read == text);
    return 0;
}
