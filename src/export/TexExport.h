#pragma once

#include "export/ExportJob.h"

#include <QByteArray>
#include <QStringList>

class TokenSource;

// A LaTeX document in Windows-1250 (declared with inputenc): article class
// on A4 paper, the typewriter font, colours defined with the color package,
// each line a paragraph of its own with every space kept, tabs turned into
// spaces to the next stop.
QByteArray exportTex(const ExportJob &job, const QStringList &lines, const TokenSource &source);

// Escapes text for LaTeX in Windows-1250: TeX's special characters
// (# $ % & _ { } ~ ^ \) as macros, spaces as control spaces so that none is
// lost, quotes and backquotes as typed, the signs inputenc would set as math
// (¬ ± µ × ÷) and ™ … as text commands, the typewriter font's ligatures
// (-- << ,, and the like) broken up, and
// characters the code page lacks, or that are control characters, as '?'.
// column counts the characters of the line so far, for tab stops.
void appendTexText(QByteArray &out, QStringView text, int tabWidth, int &column);
