/*
 * Dock widget holding one read-only plain-text box; showHint replaces the box's whole text, so
 * each hint overwrites the last one.
 */
#include "panels/HintPanel.h"

#include <QPlainTextEdit>

HintPanel::HintPanel(QWidget *parent) : QDockWidget(QStringLiteral("Hint"), parent)
{
    setObjectName(QStringLiteral("pnlHint"));
    cHintEdit = new QPlainTextEdit(this);
    cHintEdit->setObjectName(QStringLiteral("cHintEdit"));
    cHintEdit->setReadOnly(true);
    setWidget(cHintEdit);
}

void HintPanel::showHint(const QString &hint)
{
    cHintEdit->setPlainText(hint);
}
