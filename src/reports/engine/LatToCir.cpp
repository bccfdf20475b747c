/*
 * Rewrites Serbian Latin text in Cyrillic with two lookup tables, built on first use and shared by
 * later calls. The text is first composed, then read from left to right, trying a pair of
 * characters before a single one. Thus "Ljubav" gives "Љубав", the first two letters becoming one.
 */
#include "reports/engine/LatToCir.h"

#include <QtCore/QHash>

namespace vrk::reports::LatToCir {

namespace {

struct Tables
{
    QHash<QString, QChar> digraphs;
    QHash<QChar, QChar> letters;
};

const Tables& tables()
{
    static const Tables t = [] {
        Tables r;
        // Capital and title-case digraphs both give the capital letter.
        const struct { const char16_t* latin; char16_t cyr; } pairs[] = {
            {u"LJ", u'Љ'}, {u"Lj", u'Љ'}, {u"lj", u'љ'},
            {u"NJ", u'Њ'}, {u"Nj", u'Њ'}, {u"nj", u'њ'},
            {u"DŽ", u'Џ'}, {u"Dž", u'Џ'}, {u"dž", u'џ'},
        };
        for (const auto& p : pairs)
            r.digraphs.insert(QString::fromUtf16(p.latin), QChar(p.cyr));
        // The two strings are read in parallel by index, so a letter added to one needs its
        // partner at the same place in the other.
        const QString latin = QStringLiteral("ABVGDĐEŽZIJKLMNOPRSTĆUFHCČŠ");
        const QString cyr = QStringLiteral("АБВГДЂЕЖЗИЈКЛМНОПРСТЋУФХЦЧШ");
        for (int i = 0; i < latin.size(); ++i) {
            r.letters.insert(latin[i], cyr[i]);
            r.letters.insert(latin[i].toLower(), cyr[i].toLower());
        }
        return r;
    }();
    return t;
}

} // namespace

QString UCirilicu(const QString& source)
{
    const Tables& t = tables();
    // Letters typed as a base letter and a combining caron read as one letter.
    const QString text = source.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i + 1 < text.size()) {
            const auto d = t.digraphs.constFind(text.mid(i, 2));
            if (d != t.digraphs.constEnd()) {
                out += *d;
                // Skips the second character of the pair; the loop itself steps over the first.
                ++i;
                continue;
            }
        }
        out += t.letters.value(text[i], text[i]);
    }
    return out;
}

} // namespace vrk::reports::LatToCir
