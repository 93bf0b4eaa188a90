#pragma once

#include "highlight/Attribute.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <vector>

class TokenSource;

// How one kind of token looks in an exported file: its attribute's storage
// name and look, with system colours already turned into explicit ones.
struct ExportLook {
    QString name;
    ColourValue foreground = kNoColour; // kNoColour: the text colour
    ColourValue background = kNoColour; // kNoColour: none
    int style = 0;                      // StyleBit flags
};

// Everything an exporter writes besides the tokens.
struct ExportJob {
    QString title;
    std::vector<ExportLook> looks; // one per attribute of the token source
    QString fontFamily = QStringLiteral("Courier New");
    int fontPointSize = 10;
    ColourValue textColour = rgbColour(0, 0, 0);
    ColourValue pageColour = rgbColour(0xFF, 0xFF, 0xFF); // the system's window colour
    int tabWidth = 8; // TeX keeps no tabs: they become spaces to the next stop
    // Told the share of the lines written (0..100) now and then; false stops
    // the writer, whose text is then cut short and not to be used.
    std::function<bool(int percent)> progress = {};
};

// The looks of a source's attributes; resolve turns a system colour into an
// explicit one (kNoColour stays kNoColour).
std::vector<ExportLook> exportLooks(const TokenSource &source,
                                    const std::function<ColourValue(ColourValue)> &resolve);

// A look that changes nothing: its text is written without any markup.
bool isPlainLook(const ExportLook &look);
// A look that can be seen on spaces and tabs (a background, an underline or a
// line through them); other looks may leave blanks out of their markup.
bool showsOnBlanks(const ExportLook &look);

// Calls run(text, attribute) for every run of every line in order, and
// lineEnd() after each line but the last. The lines are tokenized one after
// another from state 0, as the editor does. A run joins the tokens of one
// attribute that follow each other, with the blanks between them when its
// look does not show on blanks; attribute is -1 for text in a plain look and
// for blanks that belong to no run, so the writers mark up only what shows.
// progress (when given) hears the share of lines done now and then; false
// from it stops the walk, and forEachRun answers false.
bool forEachRun(const QStringList &lines, const TokenSource &source, const std::vector<ExportLook> &looks,
                const std::function<void(QStringView text, int attribute)> &run,
                const std::function<void()> &lineEnd, const std::function<bool(int)> &progress = {});

// What a writer puts around a run of each attribute.
struct RunMarks {
    std::vector<QByteArray> opening;
    std::vector<QByteArray> closing;
};
// forEachRun for a writer: a marked run comes between its attribute's marks,
// its text through text(); lineEnd() between lines.
void writeRuns(QByteArray &out, const QStringList &lines, const TokenSource &source,
               const std::vector<ExportLook> &looks, const RunMarks &marks,
               const std::function<void(QStringView text)> &text, const std::function<void()> &lineEnd,
               const std::function<bool(int)> &progress = {});
