#pragma once

#include "highlight/TokenSource.h"

#include <QString>

#include <vector>

// A highlighter for one language. The main window owns one of each kind and
// every document showing that language shares it, so a change of an
// attribute reaches all of them through the change listeners.
//
// A language implements tokenizeLine() and hands its attributes to the
// constructor sorted by storage name (compared without regard to case); the
// tokens name attributes by their index in that order. See README.md.
class Highlighter : public TokenSource {
public:
    struct Names {
        QString componentName; // "hlCPP": names the scheme file syntaxhlCPP.ini
        QString languageName;  // "CandCPlusPlus": orders the highlighter list
        QString defaultFilter; // "C++ Files (...)|*.c;..." or empty
    };

    Highlighter(Names names, std::vector<Attribute> attributes, QString sampleSource);

    const QString &componentName() const { return m_names.componentName; }
    const QString &languageName() const { return m_names.languageName; }
    const QString &defaultFilter() const { return m_names.defaultFilter; }
    // A short text that shows every attribute (the colour editor's preview).
    const QString &sampleSource() const { return m_sampleSource; }

    int attributeCount() const override;
    const Attribute &attribute(int index) const override;
    // The index of the attribute with this storage name (without regard to
    // case), or -1.
    int attributeIndex(QStringView storageName) const;

    // Each setter tells the listeners when the value really changes.
    void setForeground(int index, ColourValue colour);
    void setBackground(int index, ColourValue colour);
    void setStyle(int index, int styleBits); // bits beyond kAllStyleBits are dropped

private:
    void change(int index, Attribute changed);

    Names m_names;
    std::vector<Attribute> m_attributes;
    QString m_sampleSource;
};
