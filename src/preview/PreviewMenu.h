#pragma once

class QAction;
class QWidget;
class TextDocument;
struct Settings;

// "Podgląd HTML..." for the menu "Narzędzia" (mViewHTML) and the tools bar
// (TBXItem5, icon only), on the document's text in its current file format;
// parent owns them and the preview stands over it.
struct PreviewItems {
    QAction *mViewHTML = nullptr;
    QAction *TBXItem5 = nullptr;
};

PreviewItems createPreviewItems(TextDocument &document, const Settings &settings, QWidget *parent);
