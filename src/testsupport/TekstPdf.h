#pragma once
// The text of a written PDF laid out as on its pages (poppler's pdftotext),
// so a test reads what a print put on paper.  Empty when the tool is not
// installed or the file cannot be read; imaPdfText() tells the first case.

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>

namespace vrk::test {

inline bool imaPdfText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

inline QString tekstPdf(const QString& fajl)
{
    if (!imaPdfText())
        return {};
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), fajl, QStringLiteral("-")});
    if (!p.waitForFinished())
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Whether one line of a PDF's text holds both texts: a table's row with
// its name and its amount, not the two anywhere on the page.
inline bool imaRed(const QString& tekst, const QString& a, const QString& b)
{
    for (QStringView r : QStringView(tekst).split(u'\n'))
        if (r.contains(a) && r.contains(b))
            return true;
    return false;
}

} // namespace vrk::test
