#pragma once

class Editor;
class QMenu;
class QWidget;

// Creates the menu "Narzędzia" (`mTools`) with the text tools: the submenus
// "Szyfrowanie", "Morse", "Liczby rzymskie" and "Konwersja systemów" (with
// its four submenus), "Słownie", and the character transforms. Its commands
// act on the given editor; parent owns the menu. Every item and submenu is
// named after its command (mROT13, mCoding, mBinToHex, ...).
QMenu *createToolsMenu(Editor *editor, QWidget *parent);
