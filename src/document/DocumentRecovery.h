#pragma once

#include "program/recovery/JournalEntry.h"

#include <functional>

class DocumentWindow;
class QWidget;

// Offers, one by one, the documents an earlier run left unsaved when it
// ended without closing (a crash, a kill, a power cut): "Tak" brings the
// document back into a window of its kind that makeDocument gives, "Nie"
// lets it go, "Anuluj" keeps it and the rest for the next start. Files of
// the journal that cannot be read are named in an error box; they were moved
// aside, as is an entry its window could not bring back (a hex window's file
// changed since). Returns how many documents came back.
int offerLeftBehindDocuments(QWidget *parent,
                             const std::function<DocumentWindow *(JournalEntry::Kind)> &makeDocument);

// Settles what saves stopped by a crash left (see program/recovery/
// InterruptedSaves.h): our temporary files go, and for each file that was
// being rewritten where it stands the question "Zapis pliku "…" został
// przerwany. Przywrócić poprzednią treść?" — "Tak" writes the old content
// back, "Nie" lets the copy go, "Anuluj" asks again at the next start.
// A restore that fails is named in an error box, with the copy kept.
// Returns how many files got their old content back.
int offerInterruptedSaves(QWidget *parent);
