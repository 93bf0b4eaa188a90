#pragma once

class QMenu;
class QWidget;
class TextDocument;

// Creates the menu "Narzędzia" (`mTools`) with the text tools: the submenus
// "Szyfrowanie", "Morse", "Liczby rzymskie" and "Konwersja systemów" (with
// its four submenus), "Słownie", and the character transforms. Its commands
// act on the given document's text; parent owns the menu, and their
// questions stand over it. Every item and submenu is named after its command
// (mROT13, mCoding, mBinToHex, ...).
QMenu *createToolsMenu(TextDocument &document, QWidget *parent);
