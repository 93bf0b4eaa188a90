/*
 * Defines the private URL scheme the preview page is loaded through and maps a local path to and
 * from it. It also defines a handler that answers only for the one file it was told to serve,
 * replying with that file and the given charset.
 */
#include "preview/PreviewScheme.h"

#include <QFile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace PreviewScheme {

QByteArray name()
{
    return QByteArrayLiteral("kalvero-preview");
}

void registerScheme()
{
    QWebEngineUrlScheme scheme(name());
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // A local page, as the file is: it may show the user's other files.
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl urlOf(const QString &localFile)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(name()));
    url.setPath(localFile);
    return url;
}

QString localFileOf(const QUrl &url)
{
    // Any other scheme gives an empty string, which callers read as "not a preview address".
    return url.scheme() == QLatin1String(name()) ? url.path() : QString();
}

} // namespace PreviewScheme

void PreviewSchemeHandler::serve(const QString &localFile, const QByteArray &charset)
{
    m_file = localFile;
    m_charset = charset;
}

void PreviewSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    if (m_file.isEmpty() || PreviewScheme::localFileOf(job->requestUrl()) != m_file) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The job owns the QFile, so the file is closed when the request ends.
    auto *file = new QFile(m_file, job);
    if (!file->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    job->reply("text/html;charset=" + m_charset, file);
}
