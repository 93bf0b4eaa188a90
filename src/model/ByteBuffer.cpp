#include "model/ByteBuffer.h"

#include "platform/fileio/FileDescriptor.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

// A loaded file, kept open: its bytes are read from it as they are needed
// (the rows on the screen, a copied stretch). Read, not mapped: another
// program may shorten the file, and a read then comes back short where a
// mapped page would end the program.
struct ByteBuffer::SourceFile {
    QFile file;
    qint64 size = 0;
    qint64 modified = 0; // ms since the epoch, when it was opened
};

ByteBuffer::ByteBuffer()
{
    clear();
}

ByteBuffer::~ByteBuffer() = default;

namespace {

constexpr qsizetype CopyBlock = qsizetype(1) << 20;

qint64 modifiedTime(const QFile &file)
{
    return QFileInfo(file).lastModified().toMSecsSinceEpoch();
}

// Copies length bytes of one file from offset into another at its current
// offset: 0, or the error number. The system copies where it can, a block
// at a time so that copied hears how far it got.
int copyRange(int from, qint64 offset, int to, qint64 length,
              const std::function<void(qint64)> &copied)
{
    constexpr qint64 SystemBlock = qint64(16) << 20;
    bool systemCopy = true;
    std::unique_ptr<char[]> buffer;
    while (length > 0) {
        if (systemCopy) {
            loff_t in = offset;
            const ssize_t done = ::copy_file_range(from, &in, to, nullptr,
                                                   size_t(std::min(length, SystemBlock)), 0);
            if (done > 0) {
                offset += done;
                length -= done;
                if (copied)
                    copied(done);
                continue;
            }
            if (done < 0 && errno == EINTR)
                continue;
            if (done < 0 && errno != EXDEV && errno != EINVAL && errno != ENOSYS
                && errno != EOPNOTSUPP && errno != EBADF && errno != EPERM)
                return errno;
            if (done == 0)
                return EIO; // the file is shorter than when it was loaded
            systemCopy = false;
        }
        if (!buffer)
            buffer.reset(new char[CopyBlock]);
        const ssize_t got = ::pread(from, buffer.get(), size_t(std::min<qint64>(length, CopyBlock)), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return EIO;
        if (const int error = writeAll(to, buffer.get(), got); error != 0)
            return error;
        offset += got;
        length -= got;
        if (copied)
            copied(got);
    }
    return 0;
}

// Skips length bytes of the output, leaving a hole that reads as zeros: 0,
// or the error number.
int skipOutput(int to, qint64 length)
{
    return ::lseek(to, off_t(length), SEEK_CUR) < 0 ? errno : 0;
}

// copyRange, but the source's holes (stretches the file system keeps no data
// for) become holes of the output instead of written zeros, so a sparse file
// stays sparse. Only for an output whose bytes from its offset on read as
// zeros (it ends there).
int copyRangeKeepingHoles(int from, qint64 offset, int to, qint64 length,
                          const std::function<void(qint64)> &copied)
{
    const qint64 end = offset + length;
    // A shortened file has no hole where its end was, only missing bytes.
    const auto shortened = [&] {
        struct stat info {};
        return ::fstat(from, &info) != 0 || info.st_size < end;
    };
    if (shortened())
        return EIO;
    while (offset < end) {
        off_t data = ::lseek(from, off_t(offset), SEEK_DATA);
        if (data < 0 && errno == ENXIO)
            data = off_t(end); // only a hole to the end of the file
        else if (data < 0) // no hole queries here: copy what is left
            return copyRange(from, offset, to, end - offset, copied);
        const qint64 hole = std::min<qint64>(data, end) - offset;
        if (hole > 0) {
            if (const int error = skipOutput(to, hole); error != 0)
                return error;
            offset += hole;
            if (copied)
                copied(hole);
        }
        if (offset >= end)
            break;
        off_t dataEnd = ::lseek(from, off_t(offset), SEEK_HOLE);
        if (dataEnd < 0)
            return copyRange(from, offset, to, end - offset, copied);
        const qint64 take = std::min<qint64>(dataEnd, end) - offset;
        if (take <= 0) // the file changed under us; copy plainly
            return copyRange(from, offset, to, end - offset, copied);
        if (const int error = copyRange(from, offset, to, take, copied); error != 0)
            return error;
        offset += take;
    }
    return shortened() ? EIO : 0;
}

// True when the file reads as zeros from its current offset on: what is
// skipped there becomes a hole, not old bytes.
bool endsAtItsOffset(int fd)
{
    struct stat info {};
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    return at >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= at;
}

} // namespace

bool ByteBuffer::load(const QString &path, QString *error)
{
    auto file = std::make_shared<SourceFile>();
    file->file.setFileName(path);
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        *error = info.isDir() ? QStringLiteral("To jest folder, nie plik.")
                              : QStringLiteral("To nie jest zwykły plik.");
        return false;
    }
    if (!file->file.open(QIODevice::ReadOnly)) {
        *error = file->file.errorString();
        return false;
    }
    file->size = file->file.size();
    file->modified = modifiedTime(file->file);
    clear();
    m_files.push_back(file);
    m_base = std::uint32_t(m_files.size());
    if (file->size > 0)
        m_pieces.push_back(Piece{m_base, 0, file->size});
    reindex();
    return true;
}

void ByteBuffer::clear()
{
    m_files.clear();
    m_base = 0xffffffffu;
    m_added.clear();
    m_pieces.clear();
    m_steps.clear();
    m_undone = 0;
    m_sourceShortened = false;
    reindex();
}

BufferPatch ByteBuffer::patch() const
{
    BufferPatch patch;
    if (m_base != 0 && m_base <= m_files.size()) {
        const SourceFile &base = *m_files[m_base - 1];
        // Absolute: the next start may run in another folder.
        patch.basePath = QFileInfo(base.file.fileName()).absoluteFilePath();
        patch.baseSize = base.size;
        patch.baseModified = base.modified;
    }
    for (const Piece &piece : m_pieces) {
        if (piece.source == m_base) {
            patch.spans.push_back({true, piece.start, piece.length});
            continue;
        }
        // Only the bytes in the content: the added bytes keep undone ones too.
        const qint64 at = patch.added.size();
        if (!patch.spans.empty() && !patch.spans.back().fromBase)
            patch.spans.back().length += piece.length;
        else
            patch.spans.push_back({false, at, piece.length});
        // (An older file's stretch, brought back by undoing past a save, is
        // read from that file.)
        patch.added.resize(at + qsizetype(piece.length));
        const qint64 got = readPiece(piece, 0, piece.length, patch.added.data() + at);
        patch.added.resize(at + qsizetype(got));
        if (got < piece.length && (patch.spans.back().length -= piece.length - got) == 0)
            patch.spans.pop_back();
    }
    return patch;
}

QString ByteBuffer::baseFile() const
{
    return m_base != 0 && m_base <= m_files.size() ? m_files[m_base - 1]->file.fileName() : QString();
}

bool ByteBuffer::applyPatch(const BufferPatch &patch, QString *error)
{
    clear();
    const bool needsBase = std::any_of(patch.spans.begin(), patch.spans.end(),
                                       [](const BufferPatch::Span &s) { return s.fromBase; });
    if (!patch.basePath.isEmpty()) {
        QString loadError;
        const bool same = load(patch.basePath, &loadError) && m_files[0]->size == patch.baseSize
                          && m_files[0]->modified == patch.baseModified;
        if (!same) {
            clear();
            if (needsBase) {
                *error = loadError.isEmpty()
                             ? QStringLiteral("Plik zmienił się od chwili zapisania zmian.")
                             : loadError;
                return false;
            }
        }
    } else if (needsBase) {
        *error = QStringLiteral("Brak pliku, do którego należą zmiany.");
        return false;
    }
    for (const BufferPatch::Span &span : patch.spans) {
        const qint64 limit = span.fromBase ? patch.baseSize : patch.added.size();
        if (span.length <= 0 || span.start < 0 || span.start > limit || span.length > limit - span.start) {
            clear();
            *error = QStringLiteral("Zapis zmian jest uszkodzony.");
            return false;
        }
    }
    m_pieces.clear();
    m_added = patch.added;
    for (const BufferPatch::Span &span : patch.spans)
        m_pieces.push_back(Piece{span.fromBase ? m_base : 0u, span.start, span.length});
    reindex();
    return true;
}

bool ByteBuffer::rebase(const QString &path, QString *error)
{
    auto file = std::make_shared<SourceFile>();
    file->file.setFileName(path);
    if (!file->file.open(QIODevice::ReadOnly)) {
        *error = file->file.errorString();
        return false;
    }
    file->size = file->file.size();
    file->modified = modifiedTime(file->file);
    if (file->size != m_size) {
        *error = QStringLiteral("Zapisany plik ma inną długość niż dokument.");
        return false;
    }
    m_files.push_back(file);
    m_base = std::uint32_t(m_files.size());
    m_sourceShortened = false; // every byte now comes from the saved file
    m_pieces.clear();
    if (file->size > 0)
        m_pieces.push_back(Piece{m_base, 0, file->size});
    reindex();
    return true;
}

qint64 ByteBuffer::readPiece(const Piece &piece, qint64 skip, qint64 length, char *out) const
{
    if (piece.source == 0) {
        std::memcpy(out, m_added.constData() + piece.start + skip, size_t(length));
        return length;
    }
    const int fd = m_files[piece.source - 1]->file.handle();
    qint64 done = 0;
    while (done < length) {
        const ssize_t got = ::pread(fd, out + done, size_t(length - done), piece.start + skip + done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    if (done < length)
        m_sourceShortened = true;
    return done;
}

void ByteBuffer::reindex()
{
    m_starts.resize(m_pieces.size());
    qint64 at = 0;
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        m_starts[i] = at;
        at += m_pieces[i].length;
    }
    m_size = at;
}

std::size_t ByteBuffer::pieceIndexAt(qint64 offset) const
{
    // The last piece that starts at or before offset.
    const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
    return it == m_starts.begin() ? 0 : std::size_t(it - m_starts.begin()) - 1;
}

qint64 ByteBuffer::read(qint64 offset, qint64 length, char *out, bool *changed) const
{
    if (offset < 0 || offset >= m_size || length <= 0)
        return 0;
    length = std::min(length, m_size - offset);
    qint64 done = 0;
    for (std::size_t i = pieceIndexAt(offset); done < length && i < m_pieces.size(); ++i) {
        const Piece &piece = m_pieces[i];
        const qint64 skip = offset + done - m_starts[i];
        const qint64 take = std::min(piece.length - skip, length - done);
        const qint64 got = readPiece(piece, skip, take, out + done);
        if (changed)
            std::fill(changed + done, changed + done + got, piece.source != m_base);
        done += got;
        if (got < take)
            break; // the file is shorter than when it was loaded
    }
    return done;
}

QByteArray ByteBuffer::bytes(qint64 offset, qint64 length) const
{
    if (offset < 0 || offset >= m_size || length <= 0)
        return QByteArray();
    QByteArray result(qsizetype(std::min(length, m_size - offset)), Qt::Uninitialized);
    result.truncate(qsizetype(read(offset, result.size(), result.data())));
    return result;
}

bool ByteBuffer::isChanged(qint64 offset) const
{
    if (offset < 0 || offset >= m_size)
        return false;
    return m_pieces[pieceIndexAt(offset)].source != m_base;
}

qint64 ByteBuffer::lengthOf(const std::vector<Piece> &pieces)
{
    qint64 total = 0;
    for (const Piece &p : pieces)
        total += p.length;
    return total;
}

std::size_t ByteBuffer::splitAt(qint64 offset)
{
    if (offset >= m_size)
        return m_pieces.size();
    const std::size_t i = pieceIndexAt(offset);
    const qint64 skip = offset - m_starts[i];
    if (skip == 0)
        return i;
    Piece tail = m_pieces[i];
    tail.start += skip;
    tail.length -= skip;
    m_pieces[i].length = skip;
    m_pieces.insert(m_pieces.begin() + qsizetype(i) + 1, tail);
    m_starts.insert(m_starts.begin() + qsizetype(i) + 1, offset);
    return i + 1;
}

void ByteBuffer::mergeAround(std::size_t first, std::size_t last)
{
    // Pieces that continue each other (bytes typed one after another) become one.
    if (first > 0)
        --first;
    last = std::min(last + 1, m_pieces.size());
    for (std::size_t i = last; i-- > first + 1;) {
        if (i >= m_pieces.size())
            continue;
        Piece &before = m_pieces[i - 1];
        const Piece &after = m_pieces[i];
        if (before.source == after.source && before.start + before.length == after.start) {
            before.length += after.length;
            m_pieces.erase(m_pieces.begin() + qsizetype(i));
        }
    }
}

std::vector<ByteBuffer::Piece> ByteBuffer::splice(qint64 offset, qint64 removeLength,
                                                  const std::vector<Piece> &insert)
{
    const std::size_t first = splitAt(offset);
    const std::size_t end = splitAt(offset + removeLength);
    std::vector<Piece> removed(m_pieces.begin() + qsizetype(first), m_pieces.begin() + qsizetype(end));
    m_pieces.erase(m_pieces.begin() + qsizetype(first), m_pieces.begin() + qsizetype(end));
    m_pieces.insert(m_pieces.begin() + qsizetype(first), insert.begin(), insert.end());
    mergeAround(first, first + insert.size());
    reindex();
    return removed;
}

void ByteBuffer::replace(qint64 offset, qint64 removeLength, QByteArrayView bytes,
                         const QString &description)
{
    offset = std::clamp<qint64>(offset, 0, m_size);
    removeLength = std::clamp<qint64>(removeLength, 0, m_size - offset);
    if (removeLength == 0 && bytes.isEmpty())
        return;
    std::vector<Piece> inserted;
    if (!bytes.isEmpty()) {
        inserted.push_back(Piece{0, m_added.size(), bytes.size()});
        m_added.append(bytes.data(), bytes.size());
    }
    UndoStep step{offset, splice(offset, removeLength, inserted), inserted, description};
    // A new edit ends the steps that were undone.
    m_steps.resize(m_steps.size() - m_undone);
    m_undone = 0;
    m_steps.push_back(std::move(step));
}

bool ByteBuffer::retypeLastByte(qint64 offset, char byte)
{
    if (m_undone != 0 || m_steps.empty())
        return false;
    const UndoStep &last = m_steps.back();
    // The step's one new byte is the last added byte: every piece that shows
    // it, now or after an undo and redo, reads it from there.
    if (last.offset != offset || last.inserted.size() != 1)
        return false;
    const Piece &piece = last.inserted.front();
    if (piece.source != 0 || piece.length != 1 || piece.start != m_added.size() - 1)
        return false;
    m_added[piece.start] = byte;
    return true;
}

QString ByteBuffer::undoDescription() const
{
    return canUndo() ? m_steps[m_steps.size() - m_undone - 1].description : QString();
}

ByteBuffer::Step ByteBuffer::undo()
{
    if (!canUndo())
        return {};
    const UndoStep &step = m_steps[m_steps.size() - m_undone - 1];
    ++m_undone;
    splice(step.offset, lengthOf(step.inserted), step.removed);
    return Step{step.offset, lengthOf(step.removed)};
}

ByteBuffer::Step ByteBuffer::redo()
{
    if (!canRedo())
        return {};
    const UndoStep &step = m_steps[m_steps.size() - m_undone];
    --m_undone;
    splice(step.offset, lengthOf(step.removed), step.inserted);
    return Step{step.offset, lengthOf(step.inserted)};
}

int ByteBuffer::writeTo(int fd, const std::function<void(qint64)> &progress) const
{
    qint64 written = 0;
    const bool keepHoles = endsAtItsOffset(fd);
    const auto copy = keepHoles ? copyRangeKeepingHoles : copyRange;
    for (const Piece &piece : m_pieces) {
        const SourceFile *file = piece.source == 0 ? nullptr : m_files[piece.source - 1].get();
        int error = 0;
        if (file) {
            qint64 done = 0;
            error = copy(file->file.handle(), piece.start, fd, piece.length, [&](qint64 more) {
                done += more;
                if (progress)
                    progress(written + done);
            });
        } else {
            // The added bytes, in blocks so that progress moves.
            for (qint64 done = 0; error == 0 && done < piece.length;) {
                const qint64 take = std::min<qint64>(piece.length - done, CopyBlock);
                error = writeAll(fd, m_added.constData() + piece.start + done, take);
                done += take;
                if (progress && error == 0)
                    progress(written + done);
            }
        }
        if (error != 0)
            return error;
        written += piece.length;
        if (progress)
            progress(written);
    }
    // A hole at the end is only a length until the file is made that long.
    if (keepHoles) {
        const off_t end = ::lseek(fd, 0, SEEK_CUR);
        struct stat info {};
        if (end < 0 || ::fstat(fd, &info) != 0)
            return errno;
        if (info.st_size < end && ::ftruncate(fd, end) != 0)
            return errno;
    }
    return 0;
}
