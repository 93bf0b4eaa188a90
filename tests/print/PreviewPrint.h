#pragma once

#include "document/TfMDI.h"
#include "print/DocumentPrinting.h"
#include "print/TTestPrintPreviewDlg.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

// "Podgląd wydruku..." of a document, its print button once it shows, then
// "Zamknij". Returns whether the preview was shown.
inline bool printFromPreview(TfMDI &document)
{
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        auto *preview = qobject_cast<TTestPrintPreviewDlg *>(QApplication::activeModalWidget());
        if (!preview)
            return;
        shown = true;
        preview->PrintCmd->trigger();
        preview->CloseCmd->trigger();
    });
    document.printing()->mPrintPreview->trigger();
    return shown;
}
