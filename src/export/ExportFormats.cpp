/*
 * Builds each of the three export formats once, as a function-local static made on the first call
 * and then shared by reference, and gives the helpers that pick the written file's name and skip
 * documents with no text.
 */
#include "export/ExportFormats.h"

#include "export/HtmlExport.h"
#include "export/RtfExport.h"
#include "export/TexExport.h"

const ExportFormat &htmlFormat()
{
    static const ExportFormat f{"mExportHTML", QStringLiteral("HTML..."),
                                QStringLiteral("HTML Documents (*.htm,*.html)|*.htm;*.html"),
                                QStringLiteral(".html"),
                                QStringLiteral("Plik wyeksportowany do HTML"), &exportHtml};
    return f;
}

const ExportFormat &rtfFormat()
{
    static const ExportFormat f{"mExportRTF", QStringLiteral("RTF..."),
                                QStringLiteral("Rich Text Format Documents (*.rtf)|*.rtf"),
                                QStringLiteral(".rtf"),
                                QStringLiteral("Plik wyeksportowany do RTF"), &exportRtf};
    return f;
}

const ExportFormat &texFormat()
{
    static const ExportFormat f{"mExportTeX", QStringLiteral("TeX..."),
                                QStringLiteral("TeX Files (*.tex)|*.tex"), QStringLiteral(".tex"),
                                QStringLiteral("Plik wyeksportowany do TeX"), &exportTex};
    return f;
}

QString exportFileName(const QString &chosen, const QString &defaultExtension)
{
    // The extension is what follows the last dot of the last path part.
    const qsizetype slash = chosen.lastIndexOf(u'/');
    const qsizetype dot = chosen.lastIndexOf(u'.');
    // A dot counts only after the first character of the last path part: for "dir/.hidden" the dot
    // sits at slash+1, so ".html" is appended, giving "dir/.hidden.html"; with no slash, slash is
    // -1 and a dot at index 0 also counts as no extension.
    if (dot > slash + 1)
        return chosen;
    return chosen + defaultExtension;
}

bool hasExportableText(const QStringList &lines)
{
    return !(lines.isEmpty() || (lines.size() == 1 && lines.front().isEmpty()));
}
