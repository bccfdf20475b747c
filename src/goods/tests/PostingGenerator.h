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
    // Rows go in several hundred to a statement: a million lines load in
    // seconds.  The values are the generator's own numbers.
    bool knjiga(PostingFixture& f, int docs, int lines, int items, int first = 1)
    {
        ado::Transaction t(f.con());
        QStringList glave, stavke;
        const auto upisi = [&f](const QString& glava, QStringList& redovi) {
            if (redovi.isEmpty())
                return true;
            const bool ok = f.con().execute(glava + QStringLiteral(" VALUES (") + redovi.join(QStringLiteral("), ("))
                                            + u')');
            redovi.clear();
            return ok;
        };
        const QString glavaRobno = QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum)");
        const QString glavaStavke = QStringLiteral(
            "INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, ProdCena, NabCena)");
        for (int d = 0; d < docs; ++d) {
            const int p = first + d;
            const bool ulaz = g.bounded(3) != 0;
            glave << QStringLiteral("%1, %1, %2, '01', '%3'")
                         .arg(p)
                         .arg(ulaz ? 125 : 225)
                         .arg(QDate(2024, 1, 1).addDays(d % 360).toString(Qt::ISODate));
            for (int l = 1; l <= lines; ++l) {
                const int q = 1 + int(g.bounded(20));
                const int centi = 100 + int(g.bounded(5000));
                const QString c = QString::number(centi / 100.0, 'f', 2);
                stavke << QStringLiteral("%1, %2, '01', %3, %4, %5, %6, %6, %7")
                              .arg(p)
                              .arg(l)
                              .arg(1 + int(g.bounded(items)))
                              .arg(ulaz ? q : 0)
                              .arg(ulaz ? 0 : q)
                              .arg(c)
                              .arg(QString::number(centi / 130.0, 'f', 4));
            }
            // Headers go first: the lines refer to them.
            if (stavke.size() >= 400 && (!upisi(glavaRobno, glave) || !upisi(glavaStavke, stavke)))
                return false;
        }
        return upisi(glavaRobno, glave) && upisi(glavaStavke, stavke) && t.commit();
    }
};

} // namespace vrk::test
