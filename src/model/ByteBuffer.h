#pragma once

#include "model/BufferPatch.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The bytes of a hex document: the file itself, kept open and read only
// where its bytes are wanted, never copied, under a list of pieces that say which stretch of the file or of the
// added bytes comes next. An edit changes a few pieces, never the file's
// bytes, so memory grows with what was typed, not with the file.
//
// Every edit is one undo step. A byte counts as changed while it comes from
// the added bytes rather than from the file last loaded or saved.
class ByteBuffer {
public:
    ByteBuffer();
    ~ByteBuffer();
    ByteBuffer(const ByteBuffer &) = delete;
    ByteBuffer &operator=(const ByteBuffer &) = delete;

    // Opens the file and makes it the whole content, without undo steps.
    // False with *error (the system's reason) when it cannot be read.
    bool load(const QString &path, QString *error);
    // Empty content, no file, no undo steps.
    void clear();

    qint64 size() const { return m_size; }
    // Copies length bytes from offset into out (clamped to the content);
    // changed, when given, gets one flag per byte. Returns the count copied:
    // fewer when a file under the content was shortened by another program
    // (then sourceShortened() turns true).
    qint64 read(qint64 offset, qint64 length, char *out, bool *changed = nullptr) const;
    // The bytes that could be read, as read() does.
    QByteArray bytes(qint64 offset, qint64 length) const;
    // A read came back short: another program shortened the file.
    bool sourceShortened() const { return m_sourceShortened; }
    bool isChanged(qint64 offset) const;

    // Replaces removeLength bytes at offset by the given bytes, as one undo
    // step. Insert, overwrite and delete are all this.
    void replace(qint64 offset, qint64 removeLength, QByteArrayView bytes,
                 const QString &description = QString());

    // Puts byte at offset as part of the last step, when that step is the
    // one that put the byte there (the second half of a typed hex byte):
    // one typed byte is one undo step. False, and nothing changed, otherwise.
    bool retypeLastByte(qint64 offset, char byte);

    struct Step {
        qint64 offset = 0;
        qint64 length = 0; // the bytes the step leaves in place at offset
    };
    bool canUndo() const { return m_undone < m_steps.size(); }
    bool canRedo() const { return m_undone > 0; }
    QString undoDescription() const;
    Step undo();
    Step redo();

    // Writes the whole content to an open file from its current offset:
    // 0, or the error number. The file's own stretches are copied by the
    // system from the mapped file's descriptor, not through the map.
    // progress, when given, hears the bytes written so far.
    int writeTo(int fd, const std::function<void(qint64)> &progress = {}) const;

    // After a save the written file becomes the content: nothing counts as
    // changed any more. The undo steps stay; the old file stays open for them.
    bool rebase(const QString &path, QString *error);

    // The content as edits on the file last loaded or saved, for the
    // crash-recovery journal. Stretches of that file are named, not copied;
    // stretches of an older file (brought back by undoing past a save) come
    // as added bytes, like the bytes typed.
    BufferPatch patch() const;
    // Makes the patch the content, without undo steps: loads its file and
    // takes its stretches from there. False with *error when a stretch is
    // needed and the file is gone or no longer the one the patch was made on
    // (its size or time differ); the content is then empty.
    bool applyPatch(const BufferPatch &patch, QString *error);
    // The file the content counts as unchanged against, or empty.
    QString baseFile() const;

    // How many bytes the edits have added so far, and into how many pieces
    // the content is cut: both grow with the edits, never with the file.
    qint64 addedBytes() const { return m_added.size(); }
    std::size_t pieceCount() const { return m_pieces.size(); }

private:
    struct Piece {
        std::uint32_t source; // 0: the added bytes; else an index into m_files + 1
        qint64 start;
        qint64 length;
    };
    struct SourceFile;

    // Replaces removeLength bytes at offset by the pieces; returns the pieces taken out.
    std::vector<Piece> splice(qint64 offset, qint64 removeLength, const std::vector<Piece> &insert);
    // Cuts the piece holding offset so that a piece starts there; returns its index.
    std::size_t splitAt(qint64 offset);
    void mergeAround(std::size_t first, std::size_t last);
    void reindex();
    std::size_t pieceIndexAt(qint64 offset) const;
    // Reads length bytes of a piece from skip on into out; fewer when its
    // file was shortened.
    qint64 readPiece(const Piece &piece, qint64 skip, qint64 length, char *out) const;
    static qint64 lengthOf(const std::vector<Piece> &pieces);

    struct UndoStep {
        qint64 offset;
        std::vector<Piece> removed;
        std::vector<Piece> inserted;
        QString description;
    };

    std::vector<std::shared_ptr<SourceFile>> m_files;
    std::uint32_t m_base = 0; // the source that counts as unchanged (none while empty)
    QByteArray m_added;
    std::vector<Piece> m_pieces;
    std::vector<qint64> m_starts; // offset of every piece
    qint64 m_size = 0;
    std::vector<UndoStep> m_steps;
    std::size_t m_undone = 0; // steps at the end of m_steps that are undone
    mutable bool m_sourceShortened = false;
};
