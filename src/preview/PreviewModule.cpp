// The entry of the preview module (see PreviewModule.h).
#include "preview/PreviewModule.h"
#include "preview/PreviewScheme.h"
#include "preview/TfWebBrowser.h"

#include <QByteArray>
#include <QUrl>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <type_traits>

extern "C" Q_DECL_EXPORT void kalveroShowPreview(QWidget *parent, const QUrl &file, const QByteArray &charset)
{
    // The engine is set up the first time, after the application has started:
    // it makes its OpenGL context now rather than at every start of the
    // program (it warns that it would rather have been told before).
    static const bool initialized = [] {
        PreviewScheme::registerScheme();
        QtWebEngineQuick::initialize();
        return true;
    }();
    Q_UNUSED(initialized);

    TfWebBrowser window(parent);
    window.showFile(file, charset);
    window.showModally();
}

// The program calls it through this type.
static_assert(std::is_same_v<decltype(&kalveroShowPreview), PreviewModule::ShowFunction>);
