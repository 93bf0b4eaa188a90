#pragma once

#include "export/ExportJob.h"

#include <QByteArray>
#include <QStringList>

class TokenSource;

// A Rich Text Format document: a font table with the job's font, a colour
// table of the colours the looks use, the title in the information group,
// and the text with each token in a group of its look. The file is plain
// ASCII: other characters are written as \uN with a Windows-1250 (or '?')
// stand-in for readers that do not know Unicode, so it is valid UTF-8 too.
QByteArray exportRtf(const ExportJob &job, const QStringList &lines, const TokenSource &source);

// Appends text escaped for RTF: \ { } escaped, tabs as \tab, anything
// outside ASCII as \uN and its stand-in.
void appendRtfText(QByteArray &out, QStringView text);
