// The crash-recovery journal's files: a document's entry, and inside a hex
// window's entry its edits on the file.
#include "FuzzSupport.h"

#include "model/BufferPatch.h"
#include "program/recovery/JournalEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    QString error;
    if (const auto entry = decodeJournalEntry(bytes, &error)) {
        // An entry as read is written and read back the same.
        const auto again = decodeJournalEntry(encodeJournalEntry(*entry), &error);
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(again->kind == entry->kind && again->name == entry->name
                   && again->untitled == entry->untitled && again->text == entry->text
                   && again->format.lineFormat == entry->format.lineFormat
                   && again->format.streamUtf16 == entry->format.streamUtf16
                   && again->format.withBom == entry->format.withBom);
    } else {
        FUZZ_CHECK(!error.isEmpty());
    }

    // The same bytes as a hex window's edits.
    error.clear();
    if (const auto patch = decodeBufferPatch(bytes, &error)) {
        for (const BufferPatch::Span &span : patch->spans) {
            const qint64 limit = span.fromBase ? patch->baseSize : patch->added.size();
            FUZZ_CHECK(span.length > 0 && span.start >= 0 && span.start + span.length <= limit);
        }
        const auto again = decodeBufferPatch(encodeBufferPatch(*patch), &error);
        FUZZ_CHECK(again.has_value() && *again == *patch);
    } else {
        FUZZ_CHECK(!error.isEmpty());
    }
    return 0;
}
