/*
 * Holds what every document shares: its name, the modified flag and saving. saveAs() writes
 * through the subclass's write(), then takes the path as its name and counts as clean; long work's
 * progress is passed on from LongWork.
 */
#include "model/Document.h"

#include "model/FileWatch.h"
#include "model/LongWork.h"
#include "program/ProgramValues.h"

Document::Document(const QString &untitledName, QObject *parent)
    : QObject(parent), m_fileName(untitledName), m_work(new LongWork(this)), m_watch(new FileWatch(this))
{
    // Each step of long work reaches listeners as progressChanged(), read back through progress().
    connect(m_work, &LongWork::progressed, this, &Document::progressChanged);
}

Document::~Document() = default;

bool Document::isUntitled() const
{
    return ::isUntitled(m_fileName);
}

void Document::setModified(bool modified)
{
    // Told every time: the frame's mark and the journal follow each edit.
    m_modified = modified;
    emit modifiedChanged();
}

void Document::setFileName(const QString &fileName)
{
    if (fileName == m_fileName)
        return;
    m_fileName = fileName;
    emit fileNameChanged();
}

bool Document::saveAs(const QString &path, QString *error)
{
    emit saveStarting();
    // The program's own write is not another program's change.
    m_watch->pause();
    if (!write(path, error)) {
        // A failed write leaves the name, the flag and the watched file as they were.
        m_watch->resume();
        return false;
    }
    // The written path may differ from the file watched so far.
    m_watch->follow(path);
    setFileName(path);
    setModified(false);
    return true;
}

std::optional<Document::Progress> Document::progress() const
{
    if (const auto shown = m_work->shown())
        return Progress{shown->what, shown->percent};
    return std::nullopt;
}

void Document::cancelWork()
{
    m_work->cancel();
}

bool Document::mayClose() const
{
    return !m_work->running();
}
