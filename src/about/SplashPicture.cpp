/*
 * Loads the resource file and takes its splash picture. A non-empty error from either step goes to
 * the error box, and a failed load leaves the picture null.
 */
#include "about/SplashPicture.h"

#include "ui/Prompts.h"
#include "program/Resources.h"

QPixmap loadSplashPicture()
{
    QString error;
    QPixmap pixmap;
    if (Resources::load(&error)) {
        pixmap = QPixmap(Resources::splashPicture());
        if (pixmap.isNull())
            error = QStringLiteral("Brak obrazu SPLASH w pliku zasobów");
    }
    if (!error.isEmpty())
        Prompts::current().standardError(nullptr, error);
    return pixmap;
}
