#pragma once

#include "highlight/TokenSource.h"

#include <QString>
#include <QStringList>

#include <vector>

// What is wrong with a line's tokens (gaps, overlaps, empty tokens, unknown
// attributes), or an empty text when they cover the line exactly.
QString coverageFault(const std::vector<Token> &tokens, int lineLength, int attributeCount);

// The attribute of every UTF-16 unit of a line.
std::vector<int> attributePerUnit(const std::vector<Token> &tokens, int lineLength);

// A text's lines, split at CR LF, CR or LF.
QStringList splitLines(const QString &text);

// The golden form of a text: a legend of one letter per attribute, then
// each line ("> " and the line, tabs shown as '→', control characters as
// their pictures) above the letters of its units' attributes.
QString goldenText(const TokenSource &source, const QString &title, const QStringList &lines);

QString readTextFile(const QString &path);
bool writeTextFile(const QString &path, const QString &text);

// The storage name of the attribute of every unit of `needle`, found first
// in line `line` (from 0) of `text` tokenized from state 0; "mixed ..." when
// the units differ and "missing" when the needle is not there.
QString attributeOfText(const TokenSource &source, const QString &text, int line, const QString &needle);
