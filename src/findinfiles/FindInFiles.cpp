/*
 * Drives the search in files from the dialog to the replacement. showDialog builds a query from
 * saved settings and the host, remember stores it, and start sends FindInFilesRun a request that
 * carries copies of matching open documents' texts. When the run ends, searchDone may go on to
 * replaceFound. That edits open documents in their windows and passes the other files to a
 * one-thread pool, ending in replaceOnDiskDone. A running search or m_replacing makes isBusy
 * refuse another dialog or start.
 */
#include "findinfiles/FindInFiles.h"

#include "findinfiles/FileReplace.h"
#include "findinfiles/FindInFilesSettings.h"
#include "findinfiles/SearchResultsPanel.h"
#include "findinfiles/SearchSummary.h"
#include "findinfiles/TfFindInFiles.h"
#include "model/TextDocument.h"
#include "panels/FileMasks.h"
#include "platform/editor/DocumentText.h"
#include "platform/fileio/SafeWrite.h"
#include "platform/ini/IniFile.h"
#include "program/ProgramContext.h"
#include "search/ReplaceAll.h"
#include "search/SearchHistory.h"
#include "ui/Prompts.h"

#include <QDir>
#include <QFileInfo>

namespace {

SearchOptions optionsOf(const FindInFilesQuery &q)
{
    SearchOptions o;
    o.matchCase = q.matchCase;
    o.wholeWord = q.wholeWords;
    o.regex = q.regex;
    return o;
}

// Any save mode other than UTF-8 and ISO 8859-2 counts as Windows-1250.
FileCodePage codePageOf(const TextDocument &document)
{
    switch (document.saveMode()) {
    case SaveModeUtf8:
        return FileCodePage::Utf8;
    case SaveModeIso88592:
        return FileCodePage::Iso88592;
    default:
        return FileCodePage::Windows1250;
    }
}

// canonicalFilePath is empty for a path that does not exist; the absolute path then stands in, so
// names still compare.
QString canonical(const QString &path)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    return real.isEmpty() ? QFileInfo(path).absoluteFilePath() : real;
}

} // namespace

FindInFiles::FindInFiles(ProgramContext &context, SearchResultsPanel &panel, FindInFilesHost host,
                         QWidget *window)
    : QObject(window), m_context(context), m_panel(panel), m_host(std::move(host)), m_window(window)
{
    // One thread: the replacement on disk runs as a single task, off the main thread.
    m_pool.setMaxThreadCount(1);
    connect(&m_run, &FindInFilesRun::found, &m_panel, &SearchResultsPanel::add);
    connect(&m_run, &FindInFilesRun::progress, &m_panel, &SearchResultsPanel::setProgress);
    connect(&m_run, &FindInFilesRun::finished, this, &FindInFiles::searchDone);
    // Stopping from the panel sets the run's stop flag; the workers end after their current file.
    connect(&m_panel, &SearchResultsPanel::cancelRequested, &m_run, &FindInFilesRun::cancel);
}

FindInFiles::~FindInFiles()
{
    // The pool's task captures this, so waiting here keeps it from outliving the object.
    m_run.cancel();
    m_pool.waitForDone();
}

FindInFilesQuery FindInFiles::startingQuery(const QString &folder) const
{
    // Options come from the kept find-in-files settings, the texts from the program's search
    // settings. The folder is chosen in order: the one given, the active document's, the
    // explorer's, then home.
    const FindInFilesSettings kept = readFindInFilesSettings(m_context.store.open());
    FindInFilesQuery q;
    q.searchText = m_context.settings.search.searchText;
    q.replaceText = m_context.settings.search.replaceText;
    q.folder = folder;
    if (q.folder.isEmpty() && m_host.activeDocumentFolder)
        q.folder = m_host.activeDocumentFolder();
    if (q.folder.isEmpty() && m_host.explorerFolder)
        q.folder = m_host.explorerFolder();
    if (q.folder.isEmpty())
        q.folder = QDir::homePath();
    // The mask used last, else the one the explorer shows.
    q.mask = kept.mask;
    if (q.mask.isEmpty() && m_host.explorerMask)
        q.mask = m_host.explorerMask();
    if (q.mask.isEmpty())
        q.mask = QStringLiteral("*.*");
    q.subfolders = kept.subfolders;
    q.matchCase = kept.matchCase;
    q.wholeWords = kept.wholeWords;
    q.regex = kept.regex;
    return q;
}

void FindInFiles::showDialog(const QString &folder)
{
    // While a search or replacement runs, the dialog does not open.
    if (isBusy())
        return;
    TfFindInFiles dialog(m_window);
    dialog.setQuery(startingQuery(folder), m_context.searchHistory, m_context.replaceHistory,
                    m_host.explorerMasks ? m_host.explorerMasks() : QStringList());
    if (dialog.exec() != QDialog::Accepted || dialog.choice() == TfFindInFiles::Choice::Cancelled)
        return;
    const FindInFilesQuery query = dialog.query();
    // Stored before the search starts, so texts and options are kept even when start then fails.
    remember(query);
    start(query, dialog.choice() == TfFindInFiles::Choice::ReplaceAll);
}

void FindInFiles::remember(const FindInFilesQuery &q)
{
    m_context.settings.search.searchText = q.searchText;
    m_context.settings.search.replaceText = q.replaceText;
    m_context.searchHistory = SearchHistory::withText(m_context.searchHistory, q.searchText);
    m_context.replaceHistory = SearchHistory::withText(m_context.replaceHistory, q.replaceText);
    // Only the options go to the settings file; the texts were set on m_context above.
    IniFile ini = m_context.store.open();
    writeFindInFilesSettings(ini, {q.mask, q.subfolders, q.matchCase, q.wholeWords, q.regex});
    // A settings file that cannot be written is told at the program's end.
    SettingsStore::save(ini, nullptr);
}

TextDocument *FindInFiles::openDocument(const QString &path) const
{
    if (!m_host.openDocuments)
        return nullptr;
    // Canonical paths match a document with a file reached by a symlink or another spelling of its
    // name; untitled documents are never matched.
    const QString wanted = canonical(path);
    for (TextDocument *document : m_host.openDocuments())
        if (!document->isUntitled() && canonical(document->fileName()) == wanted)
            return document;
    return nullptr;
}

void FindInFiles::start(const FindInFilesQuery &query, bool thenReplace)
{
    if (isBusy())
        return;
    FindInFilesRun::Request request;
    request.folder = QDir::cleanPath(query.folder);
    request.mask = query.mask;
    request.subfolders = query.subfolders;
    request.searchText = query.searchText;
    request.options = optionsOf(query);
    // What a window shows is what is searched (and changed) in a file open in one.
    // Only those the walk may reach are copied.
    const QString under = canonical(request.folder) + u'/';
    if (m_host.openDocuments) {
        for (TextDocument *document : m_host.openDocuments()) {
            if (document->isUntitled() || document->isLoading())
                continue;
            const QString path = canonical(document->fileName());
            // The mask is tested on the file name alone; an empty mask takes every file.
            if (!path.startsWith(under) || (!request.mask.isEmpty() && !FileMasks::matches(request.mask, QFileInfo(path).fileName())))
                continue;
            const QByteArrayView text = document->text().textView();
            // A deep copy, so workers read stable bytes while the window may go on changing. The
            // copy is keyed by the document's own name; the run then matches it to walked files by
            // device and inode.
            request.openTexts.insert(document->fileName(), OpenText{QByteArray(text.data(), text.size()),
                                                                    codePageOf(*document)});
        }
    }
    // Kept for replaceFound, which builds its matcher again from it.
    m_query = query;
    m_replaceAfter = thenReplace;
    m_panel.begin(request.folder);
    QString error;
    // A run that cannot start (for example an invalid regular expression) closes the panel with no
    // summary and shows the error.
    if (!m_run.start(request, &error)) {
        m_panel.finish(QString());
        Prompts::current().errorBox(m_window, error);
    }
}

void FindInFiles::searchDone(const SearchTally &tally)
{
    m_panel.finish(summaryText(tally));
    emit searchFinished();
    // A stopped search replaces nothing.
    const bool replace = m_replaceAfter && !tally.cancelled;
    // Cleared so a later plain search does not inherit the replacement.
    m_replaceAfter = false;
    if (replace)
        replaceFound();
}

void FindInFiles::replaceFound()
{
    // The tally of the search that just finished, read before anything new can start.
    const SearchTally &tally = m_run.tally();
    if (tally.hits == 0) {
        emit replaceFinished();
        return;
    }
    // A refusal emits replaceFinished with nothing changed.
    if (!Prompts::current().ask(m_window, replaceQuestion(tally.hits, tally.withHits))) {
        emit replaceFinished();
        return;
    }
    // Stays set until replaceOnDiskDone, even when every file is open. The pool task always runs
    // and posts back, so isBusy holds until then.
    m_replacing = true;
    const TextMatcher matcher(m_query.searchText, optionsOf(m_query));
    const QString replacement = m_query.replaceText;
    ReplaceTally done;
    QList<QPair<QString, QString>> problems;
    QList<FileResult> onDisk;
    for (const FileResult &result : m_panel.results()) {
        TextDocument *document = openDocument(result.path);
        if (!document) {
            onDisk.append(result);
            continue;
        }
        // In its window, as one undo step, left modified: never behind its back.
        DocumentText &text = document->text();
        const QByteArrayView now = text.textView();
        bool same = false;
        // A file searched through its window is compared with the window's current text by hash
        // and size. A document opened since the search counts only if it is unmodified and the
        // file on disk still matches. A modified one keeps same false.
        if (result.openText) {
            same = contentHash(now) == result.contentHash && now.size() == result.size;
        } else if (!document->isModified()) {
            // Opened since the search: its text is the file's while neither changed.
            QByteArray bytes;
            bool vanished = false;
            QString reason;
            same = readWholeFile(result.path, &bytes, &vanished, &reason) && bytes.size() == result.size
                   && contentHash(bytes) == result.contentHash;
        }
        // A document that accepts no edits is reported like one changed since the search.
        if (!same || !document->text().acceptsEdits()) {
            ++done.changedSince;
            problems.append({result.path, QStringLiteral("zmieniony od wyszukania")});
            continue;
        }
        // Searches the whole current text. A result with no matches leaves the document untouched
        // but still counts the file.
        const ReplaceAllResult change = replaceAll(matcher, now, 0, now.size(), replacement, false);
        if (change.count > 0)
            text.replaceInPieces(long(change.start), long(change.end), change.text, change.cuts, {});
        done.replaced += change.count;
        ++done.files;
    }
    // The rest on a worker: read again, compare, replace, write.
    m_pool.start([this, matcher, replacement, onDisk, done, problems]() mutable {
        QByteArray buffer;
        for (const FileResult &result : onDisk) {
            bool vanished = false;
            QString reason;
            if (!readWholeFile(result.path, &buffer, &vanished, &reason)) {
                ++done.failed;
                problems.append({result.path, reason});
                continue;
            }
            // Size and hash taken at search time must both match; otherwise the file is left
            // alone.
            if (buffer.size() != result.size || contentHash(buffer) != result.contentHash) {
                ++done.changedSince;
                problems.append({result.path, QStringLiteral("zmieniony od wyszukania")});
                continue;
            }
            const FileReplacement change = replaceInFile(buffer, matcher, replacement);
            // A replacement the code page cannot hold leaves the whole file unwritten; the message
            // names the character and its line.
            if (!change.ok()) {
                ++done.unencodable;
                problems.append({result.path, QStringLiteral("znaku \u201E%1\u201D (wiersz %2) nie ma w stronie kodowej "
                                                             "pliku; plik nie został zmieniony")
                                                  .arg(change.unencodable)
                                                  .arg(change.unencodableLine)});
                continue;
            }
            // No matches now: nothing is written and the file is not counted.
            if (change.count == 0)
                continue;
            QString error;
            if (!writeFileSafely(result.path, change.bytes, &error)) {
                ++done.failed;
                problems.append({result.path, error});
                continue;
            }
            done.replaced += change.count;
            ++done.files;
        }
        // Queued to the main thread with this as context, so panel and flags are only touched
        // there.
        QMetaObject::invokeMethod(this, [this, done, problems] { replaceOnDiskDone(done, problems); },
                                  Qt::QueuedConnection);
    });
}

void FindInFiles::replaceOnDiskDone(const ReplaceTally &tally, const QList<QPair<QString, QString>> &problems)
{
    // Clearing the flag here, last, lets isBusy free the dialog again.
    m_replacing = false;
    m_panel.showReplacement(replaceSummaryText(tally), problems);
    emit replaceFinished();
}
