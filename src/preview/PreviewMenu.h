#pragma once

#include <functional>

class Editor;
class QAction;
class QWidget;
struct Settings;
struct TextFileFormat;

// "Podgląd HTML..." for the menu "Narzędzia" (mViewHTML) and the tools bar
// (TBXItem5, icon only); format tells the document's current file format.
struct PreviewItems {
    QAction *mViewHTML = nullptr;
    QAction *TBXItem5 = nullptr;
};

PreviewItems createPreviewItems(Editor *editor, const Settings &settings,
                                std::function<TextFileFormat()> format, QWidget *parent);
