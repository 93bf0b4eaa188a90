/*
 * Keeps a text document in an Editor control. It loads the text a slice at a time through
 * DocumentLoading and saves it and its compressed copies as LongWork. The journal gets either
 * whole entries or the stretch changed since the last one. While a load or long work runs,
 * canSave() is false, and during work edits are refused. loadingFinished() takes the read format
 * and follows the file only after a successful load.
 */
#include "model/TextDocument.h"

#include "highlight/ScintillaLexer.h"
#include "model/DocumentLoading.h"
#include "model/FileWatch.h"
#include "model/LongWork.h"
#include "model/SlicedTextCopy.h"
#include "platform/editor/Editor.h"
#include "platform/memory/MemoryLimit.h"
#include "program/Settings.h"
#include "program/textfile/TextReader.h"

#include <QDir>
#include <QFileInfo>

TextDocument::TextDocument(const QString &untitledName, const Settings &settings, QObject *parent)
    : Document(untitledName, parent), m_settings(settings), m_editor(new Editor),
      m_loadSliceBytes(DocumentLoading::kSliceBytes),
      m_loadBuildAsideFrom(DocumentLoading::kBuildAsideBytes)
{
    m_editor->setObjectName(QStringLiteral("cEdit"));
    m_format.withBom = false;
    connect(m_editor, &Editor::textAboutToChange, this,
            [this](qint64 position, qint64 removed, qint64 inserted) {
                m_journalSpan.note(position, removed, inserted, m_editor->textLength());
            });
    connect(m_editor, &Editor::changed, this, [this] {
        setModified(true);
        emit contentChanged();
    });
    // While long work reads the text where it lies, nothing may change it.
    connect(&work(), &LongWork::runningChanged, this, [this](bool running) {
        if (running) {
            // The state before the work is kept so that its end puts back a read-only text as
            // read-only rather than opening it to edits.
            m_readOnlyBeforeWork = m_editor->isReadOnly();
            m_editor->setEditsRefused(true);
        } else {
            m_editor->setEditsRefused(m_readOnlyBeforeWork);
        }
        // canSave() reads work().running(), so the signal carries the new state both when work
        // begins and when it ends.
        emit canSaveChanged(canSave());
    });
}

TextDocument::~TextDocument()
{
    // A window that showed the control took it over and deletes it itself.
    if (m_editor && !m_editor->parent())
        delete m_editor;
}

DocumentText &TextDocument::text() const
{
    return *m_editor;
}

Editor &TextDocument::editor() const
{
    return *m_editor;
}

QString TextDocument::extension() const
{
    return fileExtension(fileName());
}

bool TextDocument::canSave() const
{
    return !m_loading && !work().running();
}

bool TextDocument::open(const QString &fileName, QString *error)
{
    // m_readPath is kept apart from the file name so that errors of a compressed load, which stays
    // untitled, still name the file read.
    m_readPath = fileName;
    return startLoading(textFileReader(fileName), fileName, error);
}

bool TextDocument::openCompressed(const QString &fileName, QString *error)
{
    m_readPath = fileName;
    // The text stays untitled.
    return startLoading(compressedFileReader(fileName, memoryAvailable()), QString(), error);
}

QString TextDocument::readError(const QString &reason) const
{
    // Every error of a load names its file, whatever gave it (zlib, the memory left).
    if (reason.isEmpty() || reason.contains(QDir::toNativeSeparators(m_readPath)))
        return reason;
    return fileErrorText(QStringLiteral("Nie można wczytać pliku"), m_readPath, reason);
}

bool TextDocument::startLoading(std::unique_ptr<TextReader> reader, const QString &fileName,
                                QString *error)
{
    if (!reader->open(error)) {
        *error = readError(*error);
        return false;
    }
    const std::optional<qint64> available = memoryAvailable();
    // The load is refused before any slice when the editor would need more memory than is known to
    // be free; with no known figure the check is skipped.
    if (available && editorMemoryFor(reader->textSizeEstimate()) > *available) {
        *error = readError(insufficientMemoryText());
        return false;
    }
    m_loading = new DocumentLoading(m_editor, std::move(reader), this);
    // These take effect only when set before start(), so they are copied here from the document's
    // own settings.
    m_loading->setSliceBytes(m_loadSliceBytes);
    m_loading->setBuildAsideFrom(m_loadBuildAsideFrom);
    m_loading->setPlainText(m_loadPlainText);
    connect(m_loading, &DocumentLoading::progressed, this, &Document::progressChanged);
    connect(m_loading, &DocumentLoading::finished, this,
            [this, fileName](bool ok, const TextFileFormat &read, const QString &error) {
                loadingFinished(ok, read, error, fileName);
            });
    // A compressed load passes an empty name, so the shown name falls back to the document's
    // current one.
    m_loadingName = QFileInfo(fileName.isEmpty() ? this->fileName() : fileName).fileName();
    // The text becomes the file's; what the user types meanwhile changes it.
    setModified(false);
    emit canSaveChanged(false);
    m_loading->start();
    // start() may finish a small file at once, and loadingFinished() then clears m_loading, so
    // progress is told only while the load still runs.
    if (m_loading)
        emit progressChanged();
    return true;
}

void TextDocument::loadingFinished(bool ok, const TextFileFormat &read, const QString &error,
                                   const QString &fileName)
{
    // deleteLater rather than delete: this runs from the loader's own finished signal.
    m_loading->deleteLater();
    m_loading = nullptr;
    emit canSaveChanged(canSave());
    emit progressChanged();
    if (!ok) {
        // The document stays as it was: untitled, empty and unchanged.
        setModified(false);
        emit loaded(false, readError(error));
        return;
    }
    // The highlighter heard nothing of the filling: its lines start afresh.
    restyle();
    // Line format and UTF-16 stream come from the read either way; the byte order mark is taken
    // only for a named file, so a compressed copy keeps the document's setting.
    m_format.lineFormat = read.lineFormat;
    m_format.streamUtf16 = read.streamUtf16;
    if (!fileName.isEmpty()) {
        m_format.withBom = read.withBom;
        setFileName(fileName);
        watch().follow(fileName);
    }
    emit modifiedChanged();
    emit loaded(true, QString());
}

void TextDocument::restyle()
{
    if (auto *lexer = qobject_cast<ScintillaLexer *>(m_editor->lexer()))
        lexer->restyleAll();
}

std::optional<Document::Progress> TextDocument::progress() const
{
    // Long work comes first; a load's progress shows only when no work runs.
    if (const auto running = Document::progress())
        return running;
    if (m_loading)
        return Progress{QStringLiteral("Wczytywanie pliku ") + m_loadingName, m_loading->percent()};
    return std::nullopt;
}

void TextDocument::cancelWork()
{
    Document::cancelWork();
    // Long work stops only if started as cancellable; a load is always asked to stop.
    if (m_loading)
        m_loading->cancel();
}

bool TextDocument::writeText(const QString &what, bool cancellable,
                             const std::function<bool(QByteArrayView, const WriteProgress &)> &write)
{
    // The worker reads the editor's text where it lies; the edits are
    // refused until it is done.
    // Very long lines are shown in pieces; the file gets them whole.
    const QByteArray joined = m_editor->hasSoftBreaks() ? m_editor->textWithoutSoftBreaks() : QByteArray();
    const QByteArrayView text = joined.isNull() ? m_editor->textView() : QByteArrayView(joined);
    return work().run(what, text.size(), cancellable,
                      [&](const LongWork::Progress &progress) { return write(text, progress); });
}

SaveMode TextDocument::saveMode() const
{
    // A saving mode set for this document wins over the one in the settings.
    return m_ownSaveMode.value_or(m_settings.saveMode);
}

SaveOptions TextDocument::saveOptions() const
{
    return {saveMode(), m_settings.unixLineEnds, m_format.withBom, m_format.lineFormat};
}

bool TextDocument::write(const QString &fileName, QString *error)
{
    const SaveOptions options = saveOptions();
    // A save cannot be stopped once begun; a compressed copy, which passes true, can.
    return writeText(QStringLiteral("Zapisywanie pliku ") + QFileInfo(fileName).fileName(), false,
                     [&](QByteArrayView text, const WriteProgress &progress) {
                         return writeTextFile(fileName, text, options, error, progress);
                     });
}

bool TextDocument::writeCompressed(const QString &fileName, QString *error)
{
    return writeText(QStringLiteral("Zapisywanie kopii ") + QFileInfo(fileName).fileName(), true,
                     [&](QByteArrayView text, const WriteProgress &progress) {
                         return writeCompressedFile(fileName, text, m_format, error, progress);
                     });
}

JournalEntry TextDocument::journalEntry() const
{
    return entryWith(m_editor->textWithoutSoftBreaks());
}

JournalEntry TextDocument::entryWith(QByteArray text) const
{
    return JournalEntry{JournalEntry::Kind::Text, fileName(), isUntitled(), m_format, std::move(text)};
}

std::optional<JournalEntry> TextDocument::readyJournalEntry()
{
    // Very long lines are taken out of their pieces in one go.
    if (m_editor->textLengthUtf8() < m_slicedJournalFrom || m_editor->hasSoftBreaks()) {
        dropJournalCopy();
        return journalEntry();
    }
    if (!m_journalCopy) {
        // The copy is made once and kept across calls; until it is done each call answers nothing,
        // and done() queues journalEntryReady so the journal asks again.
        m_journalCopy = new SlicedTextCopy(m_editor, this);
        connect(m_journalCopy, &SlicedTextCopy::done, this, &Document::journalEntryReady,
                Qt::QueuedConnection);
    }
    if (!m_journalCopy->isDone())
        return std::nullopt;
    // take() empties the copy, and the copy object is then dropped so the next entry starts from a
    // fresh one.
    JournalEntry entry = entryWith(m_journalCopy->take());
    dropJournalCopy();
    return entry;
}

void TextDocument::dropJournalCopy()
{
    // The QPointer turns null once the object is deleted; with no copy this deletes nothing.
    delete m_journalCopy.data();
}

void TextDocument::markJournaled()
{
    m_journalSpan.reset(m_editor->textLength());
}

std::optional<JournalChange> TextDocument::takeJournalChange()
{
    // The journal keeps the file's text; the pieces of long lines are
    // taken out of it whole.
    if (m_editor->hasSoftBreaks())
        return std::nullopt;
    const qint64 length = m_editor->textLength();
    // With no recorded change an empty JournalChange is answered; otherwise the inserted bytes are
    // read from the editor at the stretch's start.
    const auto stretch = m_journalSpan.stretch(length);
    if (!stretch)
        return JournalChange{};
    JournalChange change{stretch->start, stretch->removed,
                         m_editor->bytes(stretch->start, stretch->inserted)};
    m_journalSpan.reset(length);
    return change;
}

bool TextDocument::restore(const JournalEntry &entry, QString *)
{
    // Wrapping lays out every line as it comes (16 s for 50 MB); the window
    // chooses the wrapping again for the whole text.
    m_editor->setWrapMode(QsciScintilla::WrapNone);
    m_editor->loadUtf8(entry.text);
    restyle();
    m_format = entry.format;
    if (!entry.untitled) {
        setFileName(entry.name);
        watch().follow(entry.name);
    }
    // The restored text is marked modified even when it matches the file; this restore always
    // answers true.
    setModified(true);
    return true;
}
