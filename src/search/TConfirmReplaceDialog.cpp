/*
 * Builds the replace-confirmation dialog with fixed geometry: an icon, a word-wrapped question and
 * four buttons. Each button ends the dialog through done with its own Answer value, so exec
 * returns that value. setSearchText puts the search text into the question.
 */
#include "search/TConfirmReplaceDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TConfirmReplaceDialog::TConfirmReplaceDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ConfirmReplaceDialog"));
    setWindowTitle(QStringLiteral("Potwierdź zamianę"));
    setFixedSize(345, 98);

    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    icon->setGeometry(8, 8, 32, 32);
    lblConfirmation = new QLabel(this);
    lblConfirmation->setObjectName(QStringLiteral("lblConfirmation"));
    lblConfirmation->setWordWrap(true);
    lblConfirmation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblConfirmation->setGeometry(52, 8, 285, 48);

    // With autoDefault off, a focused button does not become the default. btnReplace stays the
    // only default, so Enter answers Replace.
    auto button = [this](const char *name, const QString &text, int answer, int left, int width) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setGeometry(left, 64, width, 26);
        // answer is captured by value, so each button closes with its own Answer. Cancel is 0, the
        // same as QDialog::Rejected, so Escape also ends with Cancel.
        connect(b, &QPushButton::clicked, this, [this, answer] { done(answer); });
        return b;
    };
    btnReplace = button("btnReplace", QStringLiteral("&Tak"), Replace, 6, 68);
    btnSkip = button("btnSkip", QStringLiteral("&Nie"), Skip, 78, 68);
    btnCancel = button("btnCancel", QStringLiteral("Anuluj"), Cancel, 150, 68);
    btnReplaceAll = button("btnReplaceAll", QStringLiteral("T&ak na wszystkie"), ReplaceAll, 222, 117);
    btnReplace->setDefault(true);
    btnReplace->setFocus();
}

void TConfirmReplaceDialog::setSearchText(const QString &searchText)
{
    lblConfirmation->setText(QStringLiteral("Zamienić to wystąpienie frazy \"%1\"?").arg(searchText));
}
