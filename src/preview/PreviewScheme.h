#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

// The preview file reaches the page through an address of its own, served
// with the character set of its bytes: a charset given with the page counts
// over the one its META names, at every size (a page given as text is
// limited to about 2 MB, and a file address leaves the choice to the META).
namespace PreviewScheme {

QByteArray name(); // "kalvero-preview"
// Makes the scheme known to the web engine; before the engine starts.
void registerScheme();
// The preview file's address, and the file an address names (empty when it
// is not one of the preview's).
QUrl urlOf(const QString &localFile);
QString localFileOf(const QUrl &url);

} // namespace PreviewScheme

// Serves the one file given to it, with its character set; nothing else.
class PreviewSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void serve(const QString &localFile, const QByteArray &charset);
    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    QString m_file;
    QByteArray m_charset;
};
