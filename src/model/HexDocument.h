#pragma once

#include "model/ByteBuffer.h"
#include "model/Document.h"

// A file open as bytes: the buffer over the mapped file with the edits made
// to it, loading, saving with a backup of the loaded file, and the journal's
// copy of the edits. The hex control edits bytes() and tells edited().
class HexDocument : public Document {
    Q_OBJECT
public:
    explicit HexDocument(const QString &untitledName, QObject *parent = nullptr);
    ~HexDocument() override;

    ByteBuffer &bytes() { return m_buffer; }
    const ByteBuffer &bytes() const { return m_buffer; }

    // Maps the file; on failure the bytes stay as they were and *error is
    // the message to show.
    bool open(const QString &fileName, QString *error);
    // The control changed the bytes.
    void edited();

    // Writes the bytes; over the file it loaded, once they changed, the old
    // file stays as fileName + ".bak". A big file is written as long work.
    bool write(const QString &fileName, QString *error) override;

    JournalEntry journalEntry() const override;
    // Brings back the edits a journal kept on the file; fails when the file
    // changed since.
    bool restore(const JournalEntry &entry, QString *error) override;

    // The path a save would keep a backup of, or empty.
    const QString &loadedPath() const { return m_loadedPath; }

signals:
    // The bytes were replaced as a whole (a load, a restored journal): the
    // view starts again from the top.
    void replaced();
    // The bytes now come from the saved file: the view repaints.
    void rebased();

private:
    ByteBuffer m_buffer;
    QString m_loadedPath;
    bool m_dataChanged = false; // edited since loaded or saved
};
