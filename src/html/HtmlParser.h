#pragma once

#include <QString>
#include <QStringList>

// One tag as the scanner reads it: the name as written and the attributes,
// each exactly as written (quotes kept), in order, duplicates allowed.
class TTag {
public:
    // Parses the characters between a tag's "<" and ">". Only a space ends
    // the name; attributes split at spaces outside quotes and after a
    // closing quote.
    void SetTagText(const QString &text);

    QString Name;
    QStringList Params;
    // Name with a-z turned into A-Z, nothing else changed.
    QString UpperName() const;
};

// A simple tag scanner: the next "<" and the first ">" after it make a tag.
// It knows nothing of comments, scripts or entities. Positions are 1-based;
// 0 means none.
class THtmlParser {
public:
    void SetText(const QString &text);
    // Moves to the next tag; false when there is none (and no current tag).
    bool NextTag();
    // The current tag, or nullptr when there is none.
    const TTag *CurrentTag() const { return m_tagStart != 0 ? &m_tag : nullptr; }

    qsizetype ScanPos() const { return m_scanPos; }
    qsizetype TagStart() const { return m_tagStart; }

private:
    QString m_text;
    qsizetype m_scanPos = 0;
    qsizetype m_tagStart = 0;
    TTag m_tag;
};
