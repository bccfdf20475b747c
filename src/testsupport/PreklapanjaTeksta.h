#pragma once
// Texts of a rendered page model that print over each other: two text
// boxes of one page whose places share more than a sliver.  A test that
// includes it links the report engine.

#include "reports/engine/Document.h"

#include <QtCore/QStringList>
#include <functional>

namespace vrk::test {

// Every pair of texts on one page whose boxes overlap, as "page: a / b";
// `uzmi` chooses the texts that count (all when empty).
inline QStringList preklapanjaTeksta(const reports::Document& d,
                                     const std::function<bool(const reports::PageItem&)>& uzmi = {})
{
    QStringList out;
    for (int p = 0; p < d.pageCount(); ++p) {
        std::vector<const reports::PageItem*> tekstovi;
        for (const reports::PageItem& i : d.pages[size_t(p)].items)
            if (i.kind == reports::PageItem::Text && !i.text.trimmed().isEmpty() && (!uzmi || uzmi(i)))
                tekstovi.push_back(&i);
        for (size_t a = 0; a < tekstovi.size(); ++a)
            for (size_t b = a + 1; b < tekstovi.size(); ++b) {
                const QRectF presek = tekstovi[a]->rect.intersected(tekstovi[b]->rect);
                if (presek.width() > 1 && presek.height() > 1)
                    out << QStringLiteral("%1: %2 / %3").arg(p + 1).arg(tekstovi[a]->text, tekstovi[b]->text);
            }
    }
    return out;
}

// The box of the first text of the model that equals `tekst`; an empty box
// when there is none.
inline QRectF mestoTeksta(const reports::Document& d, const QString& tekst, int* strana = nullptr)
{
    for (int p = 0; p < d.pageCount(); ++p)
        for (const reports::PageItem& i : d.pages[size_t(p)].items)
            if (i.kind == reports::PageItem::Text && i.text == tekst) {
                if (strana)
                    *strana = p;
                return i.rect;
            }
    return {};
}

} // namespace vrk::test
