/*
 * Holds the real modal dialogs of the search commands behind SearchDialogs, plus a switch that
 * routes every call to a test replacement when one is installed.
 */
#include "search/SearchDialogs.h"

#include "search/ConfirmPlacement.h"
#include "search/TConfirmReplaceDialog.h"
#include "search/TfBracket.h"
#include "search/TfMultiReplace.h"
#include "tools/TfPassNum.h"

#include <QCheckBox>
#include <QPointer>

#include <memory>

namespace {

class RealSearchDialogs : public SearchDialogs {
public:
    std::optional<SearchDialogState> askSearch(QWidget *parent, const SearchDialogState &state,
                                               bool replacing) override
    {
        // The replace dialog is created through the search dialog's type, so one code path sets
        // the state and reads it back.
        std::unique_ptr<TTextSearchDialog> dialog;
        if (replacing)
            dialog = std::make_unique<TTextReplaceDialog>(parent);
        else
            dialog = std::make_unique<TTextSearchDialog>(parent);
        dialog->setState(state);
        if (dialog->exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog->state();
    }

    ReplaceAction askReplace(QWidget *parent, const QString &searchText, QPoint occurrenceTop,
                             int lineHeight, const QRect &client) override
    {
        // The question box is created once and reused for every question of a run. The QPointer
        // becomes null once the box is deleted.
        if (!m_box)
            m_box = new TConfirmReplaceDialog(parent);
        m_box->setSearchText(searchText);
        // The box is placed by confirmBoxPlace from the occurrence, line height and client
        // rectangle, so it sits beside the occurrence.
        m_box->move(confirmBoxPlace(occurrenceTop, lineHeight, client, m_box->frameGeometry().size()));
        switch (m_box->exec()) {
        case TConfirmReplaceDialog::Replace:
            return ReplaceAction::Replace;
        case TConfirmReplaceDialog::Skip:
            return ReplaceAction::Skip;
        case TConfirmReplaceDialog::ReplaceAll:
            return ReplaceAction::ReplaceAll;
        // Any other result, closing the box included, counts as Cancel.
        default:
            return ReplaceAction::Cancel;
        }
    }

    // Deleting the box nulls the QPointer, so the next run creates a fresh one. Deleting null when
    // no box was made does nothing.
    void endReplaceRun() override { delete m_box.data(); }

    std::optional<int> askLine(QWidget *parent) override
    {
        TfPassNum dialog(parent);
        dialog.setWindowTitle(QStringLiteral("Idź do linii"));
        dialog.setValue(0);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.value();
    }

    std::optional<Enclosure> askEnclosure(QWidget *parent) override
    {
        TfBracket dialog(parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.enclosure();
    }

    std::optional<SeriesChoice> askSeries(QWidget *parent, bool keepList) override
    {
        TfMultiReplace dialog(keepList, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        SeriesChoice choice;
        choice.rows = dialog.rows();
        choice.caseSensitive = dialog.cCaseSensitive->isChecked();
        choice.prompt = dialog.cPrompt->isChecked();
        choice.selectedOnly = dialog.cSelOnly->isChecked();
        choice.fromCaret = dialog.cFromCaret->isChecked();
        choice.backward = dialog.cBackward->isChecked();
        choice.keepList = dialog.cSaveOpt->isChecked();
        return choice;
    }

private:
    QPointer<TConfirmReplaceDialog> m_box;
};

// While set, current() returns this object instead of the real dialogs.
SearchDialogs *installed = nullptr;

} // namespace

SearchDialogs &SearchDialogs::current()
{
    // The real dialogs are created on the first call to current() and live to program exit.
    static RealSearchDialogs real;
    return installed ? *installed : real;
}

void SearchDialogs::install(SearchDialogs *dialogs)
{
    installed = dialogs;
}
