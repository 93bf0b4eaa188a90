#pragma once

#include "document/TfMDI.h"
#include "platform/editor/Editor.h"

#include <QCoreApplication>
#include <QFileInfo>

// A big file goes on loading after OpenFile returns: wait for the whole text.
inline bool openAndWait(TfMDI *doc, const QString &file)
{
    if (!doc->OpenFile(file))
        return false;
    while (doc->progress())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return doc->cEdit()->textLengthUtf8() > 0 || QFileInfo(file).size() == 0;
}
