/*
 * Builds and converts the dialogs' filter strings, in which each description is paired with a
 * ';'-separated mask list and all parts are joined by '|'. highlighterFilters() supplies the
 * built-in pairs. filterFromList() and openFilter() join them, and openFilter() adds the catch-all
 * entry. toNameFilters() rewrites the joined string into the "Description (masks)" entries that
 * Qt's file dialogs take.
 */
#include "program/FileFilters.h"

#include <QRegularExpression>

namespace FileFilters {

QStringList highlighterFilters()
{
    return {
        QStringLiteral("C++ Files (*.c,*.cpp,*.h,*.hpp)|*.c;*.cpp;*.h;*.hpp"),
        QStringLiteral("Cascading Stylesheets (*.css)|*.css"),
        QStringLiteral("Fortran Files (*.f,*.f77,*.f90,*.for)|*.f;*.f77;*.f90;*.for"),
        QStringLiteral("HTML Documents (*.htm,*.html)|*.htm;*.html"),
        QStringLiteral("Java Files (*.java)|*.java"),
        QStringLiteral("Javascript Files (*.js)|*.js"),
        QStringLiteral("Pascal Files (*.pas;*.pp;*.dpr;*.dpk;*.inc)|*.pas;*.pp;*.dpr;*.dpk;*.inc"),
        QStringLiteral("PHP Files (*.php,*.php3,*.phtml,*.inc)|*.php;*.php3;*.phtml;*.inc"),
        QStringLiteral("TeX Files (*.tex)|*.tex"),
    };
}

QString filterFromList(const QStringList &filters)
{
    QString result;
    for (const QString &f : filters) {
        // Empty filters are dropped so they leave no empty '||' pair.
        if (f.isEmpty())
            continue;
        result += f;
        // A filter that already ends in '|' gets no second one, so "A|*.a|" and "A|*.a" join the
        // same way.
        if (!result.endsWith(u'|'))
            result += u'|';
    }
    return result;
}

QString openFilter(const QStringList &filters)
{
    QString result = filterFromList(filters);
    // An empty list yields only the All files entry.
    if (!result.isEmpty() && !result.endsWith(u'|'))
        result += u'|';
    return result + QStringLiteral("All files (*.*)|*.*");
}

QStringList toNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList result;
    // Parts are read two at a time, and a last description with no masks after it is dropped. For
    // example, "A (*.a)|*.a;*.b|All files (*.*)|*.*" gives "A (*.a *.b)" and "All files (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        // Qt reads the masks from the last parentheses, so the description's
        // own list ("(*.c,*.cpp)") is replaced by the real masks.
        const qsizetype paren = description.lastIndexOf(u'(');
        // paren > 0 keeps a description that is nothing but a parenthesised list.
        if (paren > 0 && description.endsWith(u')'))
            description = description.left(paren).trimmed();
        QStringList masks = parts.at(i + 1).split(u';', Qt::SkipEmptyParts);
        // "*.*" means every file, also one without a dot; Qt reads it literally.
        masks.replaceInStrings(QRegularExpression(QStringLiteral("^\\*\\.\\*$")),
                               QStringLiteral("*"));
        result << QStringLiteral("%1 (%2)").arg(description, masks.join(u' '));
    }
    return result;
}

} // namespace FileFilters
