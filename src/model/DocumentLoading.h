#pragma once

#include "program/textfile/TextFile.h"

#include <QObject>
#include <QByteArray>
#include <QPointer>
#include <QString>

#include <algorithm>
#include <memory>

class Editor;
class QTimer;
class TextReader;

// Fills a document's editor from a reader a slice at a time, between turns
// of the event loop, so that the window paints and answers while a big file
// loads, shows how far it is, and can be stopped. Meanwhile the user may
// read and type; a failed or stopped load leaves the editor empty.
//
// A big text is built on a worker thread instead, whole, while the editor
// shows its first slice; what the user types into that meanwhile is made
// again on the whole text when it is shown.
class DocumentLoading : public QObject {
    Q_OBJECT
public:
    // File bytes read between two turns of the event loop, unless set
    // otherwise before start() (a test's small file loads in slices too).
    static constexpr qsizetype kSliceBytes = qsizetype(4) << 20;
    static constexpr qsizetype kFirstSliceBytes = qsizetype(1) << 20;
    // A text of this size (or a file, when the text's size is not known) is
    // built on a worker thread, unless set otherwise before start().
    static constexpr qsizetype kBuildAsideBytes = qsizetype(16) << 20;
    // A bigger text goes without the style byte per byte of text that
    // colouring needs: text and styles would take twice the file.
    static constexpr qsizetype kUncolouredBytes = qsizetype(256) << 20;
    // A plain text (nothing to colour but words and spaces) of this size
    // goes without them too.
    static constexpr qsizetype kUncolouredPlainBytes = qsizetype(32) << 20;

    DocumentLoading(Editor *editor, std::unique_ptr<TextReader> reader, QObject *parent);
    ~DocumentLoading() override;

    void setSliceBytes(qsizetype bytes) { m_sliceBytes = std::max<qsizetype>(1, bytes); }
    void setBuildAsideFrom(qsizetype bytes) { m_buildAsideFrom = bytes; }
    void setPlainText(bool plain) { m_plainText = plain; }
    // Begins with the first slice; the rest follow from the event loop, or
    // at once when the file is no bigger than one slice.
    void start();
    // Stops between two slices; finished() follows with no error.
    void cancel();
    bool running() const { return m_running; }
    int percent() const;

signals:
    void progressed();
    // ok: the whole text is in the editor with its format. Otherwise the
    // editor is empty; error is empty when the load was stopped.
    void finished(bool ok, const TextFileFormat &format, const QString &error);

private:
    struct Aside;
    static void buildAside(const std::shared_ptr<Aside> &aside);

    void readSlice(qsizetype bytes, QByteArray *keep = nullptr);
    void startAside(QByteArray first);
    void checkAside();
    void end(bool ok, const QString &error);

    QPointer<Editor> m_editor;
    std::unique_ptr<TextReader> m_reader;
    QTimer *m_timer;
    bool m_running = false;
    qsizetype m_sliceBytes = kSliceBytes;
    qsizetype m_buildAsideFrom = kBuildAsideBytes;
    bool m_plainText = false;
    // The worker's part; it owns the reader until it is done.
    std::shared_ptr<Aside> m_aside;
};
