#pragma once

#include <functional>

class QWidget;
class TfMDI;

// Offers, one by one, the documents an earlier run left unsaved when it
// ended without closing (a crash, a kill, a power cut): "Tak" brings the
// document back into a window makeDocument gives, "Nie" lets it go,
// "Anuluj" keeps it and the rest for the next start. Files of the journal
// that cannot be read are named in an error box; they were moved aside.
// Returns how many documents came back.
int offerLeftBehindDocuments(QWidget *parent, const std::function<TfMDI *()> &makeDocument);
