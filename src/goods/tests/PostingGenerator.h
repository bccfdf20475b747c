#pragma once
// Seeded documents for the posting tests and benchmarks: the same seed
// gives the same items, costings and ledger lines on every run.

#include "PostingFixture.h"

#include <QtCore/QRandomGenerator>

namespace vrk::test {

struct PostingGenerator
{
    explicit PostingGenerator(quint32 seed) : g(seed) {}
    QRandomGenerator g;

    // Items 1..n (beyond those the fixture has), in one transaction.
    bool artikli(PostingFixture& f, int n)
    {
        ado::Transaction t(f.con());
        for (int s = 4; s <= n; ++s)
            if (!f.con().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, "
                                                "NabCena, FakCena) VALUES (?, ?, ?, 0, 'P1', 0, 0, 0)"),
                                 {s, QString::number(s), QStringLiteral("Artikal %1").arg(s)}))
                return false;
        return t.commit();
    }

    // Costings 1..docs of the type at "01", each of `lines` distinct items
    // out of 1..items, quantities and prices in cents.
    bool kalkulacije(PostingFixture& f, int docs, int lines, int items, int promena = 125)
    {
        ado::Transaction t(f.con());
        for (int d = 1; d <= docs; ++d) {
            QList<PostingFixture::Stavka> st;
            const int start = 1 + int(g.bounded(items));
            for (int l = 0; l < lines; ++l) {
                const double nab = double(100 + g.bounded(5000)) / 100;
                st << PostingFixture::Stavka{1 + (start + l * 7) % items, double(1 + g.bounded(20)),
                                             nab * 1.3, nab, nab};
            }
            if (!f.kalk(d, promena, QStringLiteral("01"), st))
                return false;
        }
        return t.commit();
    }

    // Ledger documents written directly (no posting): `docs` headers of
    // `lines` lines at "01", inputs and outputs mixed, keys from `first`.
    bool knjiga(PostingFixture& f, int docs, int lines, int items, int first = 1)
    {
        ado::Transaction t(f.con());
        for (int d = 0; d < docs; ++d) {
            const int p = first + d;
            const bool ulaz = g.bounded(3) != 0;
            if (!f.con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum) "
                                                "VALUES (?, ?, ?, '01', ?)"),
                                 {p, p, ulaz ? 125 : 225, QDate(2024, 1, 1).addDays(d % 360)}))
                return false;
            for (int l = 1; l <= lines; ++l) {
                const double q = double(1 + g.bounded(20));
                const double c = double(100 + g.bounded(5000)) / 100;
                if (!f.con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                                    "Cena, ProdCena, NabCena) VALUES (?, ?, '01', ?, ?, ?, ?, ?, ?)"),
                                     {p, l, 1 + int(g.bounded(items)), ulaz ? q : 0.0, ulaz ? 0.0 : q, c, c,
                                      c / 1.3}))
                    return false;
            }
        }
        return t.commit();
    }
};

} // namespace vrk::test
