#pragma once

#include "model/Document.h"
#include "program/recovery/ChangedSpan.h"
#include "program/textfile/TextFile.h"

#include <QPointer>

#include <memory>
#include <optional>

class DocumentLoading;
class SlicedTextCopy;
class DocumentText;
class Editor;
struct Settings;
class TextReader;

// A text file open in the program: the text in its editor control, the
// format the file was read in (kept for saving), loading a slice at a time,
// saving in the program's save mode, a compressed copy, and the journal's
// copy. Features reach the text through text(); only the window that shows
// the document places the control (editor()).
class TextDocument : public Document {
    Q_OBJECT
public:
    // settings gives the program-wide save mode and line ends.
    TextDocument(const QString &untitledName, const Settings &settings, QObject *parent = nullptr);
    ~TextDocument() override;

    DocumentText &text() const;
    // The control that holds and shows the text; the window lays it out.
    Editor &editor() const;

    // What the file's bytes said besides the text, kept for saving.
    const TextFileFormat &format() const { return m_format; }
    void setWithBom(bool on) { m_format.withBom = on; }
    // The code page this document is saved in: the program's save mode,
    // unless the document was given its own (a text that only UTF-8 holds).
    SaveMode saveMode() const;
    void setOwnSaveMode(std::optional<SaveMode> mode) { m_ownSaveMode = mode; }
    // How a save writes the text: the save mode, the program's line ends,
    // the document's mark and line breaks.
    SaveOptions saveOptions() const;
    // The file name's extension, lower case with its dot (".html").
    QString extension() const;

    // Starts loading the file (the compressed one stays untitled); loaded()
    // tells how it ended, at once for a small file. False with *error when
    // the load cannot even begin (the file cannot be opened, the memory left
    // cannot hold its text); the document is unchanged then.
    bool open(const QString &fileName, QString *error);
    bool openCompressed(const QString &fileName, QString *error);
    bool isLoading() const { return m_loading != nullptr; }
    // The file bytes a load reads between two turns of the event loop.
    void setLoadSliceBytes(qsizetype bytes) { m_loadSliceBytes = bytes; }
    // A text of this many bytes is built on a worker thread while it loads.
    void setLoadBuildAsideFrom(qsizetype bytes) { m_loadBuildAsideFrom = bytes; }
    // The next file opened is plain text: a big one is held without colours.
    void setLoadPlainText(bool plain) { m_loadPlainText = plain; }
    // The bytes of the file still to come (a half-loaded text cannot be saved).
    bool canSave() const;

    bool write(const QString &fileName, QString *error) override;
    // A KVZ copy of the text; the user may stop it, which leaves no file
    // and no *error.
    bool writeCompressed(const QString &fileName, QString *error);

    JournalEntry journalEntry() const override;
    std::optional<JournalEntry> readyJournalEntry() override;
    void dropJournalCopy() override;
    // A text of this many bytes is copied for the journal in slices.
    static constexpr qsizetype kSlicedJournalBytes = qsizetype(64) << 20;
    void setSlicedJournalFrom(qsizetype bytes) { m_slicedJournalFrom = bytes; }
    void markJournaled() override;
    std::optional<JournalChange> takeJournalChange() override;
    bool restore(const JournalEntry &entry, QString *error) override;

    std::optional<Progress> progress() const override;
    void cancelWork() override;

signals:
    // A load ended: on success the text, format and (for a file) name are
    // the file's; otherwise the document is empty and unchanged, and error
    // says why (empty when the user stopped it).
    void loaded(bool ok, const QString &error);
    // Saving became possible or impossible (a load or a save runs).
    void canSaveChanged(bool canSave);

private:
    // A text entry of this document with the given text.
    JournalEntry entryWith(QByteArray text) const;
    bool startLoading(std::unique_ptr<TextReader> reader, const QString &fileName, QString *error);
    void loadingFinished(bool ok, const TextFileFormat &read, const QString &error,
                         const QString &fileName);
    void restyle();
    QString readError(const QString &reason) const;
    // Runs a write of the whole text as long work.
    bool writeText(const QString &what, bool cancellable,
                   const std::function<bool(QByteArrayView, const WriteProgress &)> &write);

    const Settings &m_settings;
    QPointer<Editor> m_editor;
    ChangedSpan m_journalSpan; // the text's changes since the journal took it
    TextFileFormat m_format;
    DocumentLoading *m_loading = nullptr;
    QString m_loadingName;
    QString m_readPath; // the file a load reads
    qsizetype m_loadSliceBytes;
    qsizetype m_loadBuildAsideFrom;
    qsizetype m_slicedJournalFrom = kSlicedJournalBytes;
    bool m_loadPlainText = false;
    QPointer<SlicedTextCopy> m_journalCopy;
    std::optional<SaveMode> m_ownSaveMode;
    bool m_readOnlyBeforeWork = false;
};
