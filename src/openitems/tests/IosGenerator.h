#pragma once
// Seeded customer cards for the open-items tests and benchmarks: invoices
// and the payments that pay them, in the shapes the registration meets:
// paid at once under the invoice's number, the same amount under the bank
// statement's number, paid in two parts, partly paid, unpaid, and now and
// then an advance that pays nothing.  The same seed writes the same lines
// on SQLite and PostgreSQL.

#include "platform/ado/Connection.h"

#include <QtCore/QDate>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStringList>

namespace vrk::test {

struct IosGenerator
{
    explicit IosGenerator(quint32 seed) : g(seed) {}
    QRandomGenerator g;

    qint64 linija = 0;      // ledger lines written
    qint64 racuna = 0;      // invoice lines written
    qint64 uplata = 0;      // payment lines written
    qint64 ukupnoUplata = 0; // the payments' sum, in cents

    static QString sifra(int partner) { return QStringLiteral("%1").arg(partner, 6, 10, QLatin1Char('0')); }

    // About `lines` ledger lines on the customers account `konto`, spread
    // over partners 000001 ... `partners`, in one transaction; the orders
    // are numbered from `prviNalog`, a thousand lines each.  Amounts are
    // whole cents, written as the generator's own numbers.
    bool kartice(ado::Connection& con, const QString& konto, int partners, qint64 lines, int prviNalog = 1)
    {
        ado::Transaction t(con);
        QStringList redovi;
        const auto upisi = [&] {
            if (redovi.isEmpty())
                return true;
            const bool ok = con.execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Promena, Konto, Partner, "
                                                       "Dokument, Datum, Valuta, Duguje, Potrazuje) VALUES (")
                                        + redovi.join(QStringLiteral("), (")) + u')');
            redovi.clear();
            return ok;
        };
        const auto iznos = [](qint64 centi) { return QString::number(centi / 100) + u'.'
                                                      + QStringLiteral("%1").arg(centi % 100, 2, 10, QLatin1Char('0')); };
        const auto dodaj = [&](int partner, const QString& dok, QDate datum, QDate valuta, qint64 dug, qint64 pot) {
            const qint64 n = linija++;
            redovi << QStringLiteral("'%1', %2, 10, '%3', '%4', '%5', '%6', %7, %8, %9")
                          .arg(prviNalog + n / 1000)
                          .arg(n % 1000 + 1)
                          .arg(konto, sifra(partner), dok, datum.toString(Qt::ISODate),
                               valuta.isValid() ? u'\'' + valuta.toString(Qt::ISODate) + u'\'' : QStringLiteral("NULL"),
                               iznos(dug), iznos(pot));
            if (pot != 0) {
                ++uplata;
                ukupnoUplata += pot;
            } else {
                ++racuna;
            }
            return redovi.size() < 500 || upisi();
        };
        const QDate pocetak(2024, 1, 1);
        qint64 broj = 0;
        while (linija < lines) {
            const int partner = 1 + int(g.bounded(partners));
            const QString dok = QStringLiteral("F-%1").arg(++broj);
            const QDate datum = pocetak.addDays(g.bounded(300));
            const QDate valuta = datum.addDays(15 + g.bounded(45));
            const qint64 a = 1000 + g.bounded(500000);
            if (!dodaj(partner, dok, datum, valuta, a, 0))
                return false;
            const int oblik = int(g.bounded(100));
            const QDate placeno = valuta.addDays(g.bounded(30));
            bool ok = true;
            if (oblik < 40) {
                ok = dodaj(partner, dok, placeno, QDate(), 0, a);
            } else if (oblik < 55) {
                ok = dodaj(partner, QStringLiteral("IZV-%1").arg(broj), placeno, QDate(), 0, a);
            } else if (oblik < 70) {
                const qint64 deo = a / 3;
                ok = dodaj(partner, dok, datum.addDays(5), QDate(), 0, deo)
                     && dodaj(partner, dok, placeno, QDate(), 0, a - deo);
            } else if (oblik < 80) {
                ok = dodaj(partner, dok, placeno, QDate(), 0, a / 2);
            } else if (oblik < 85) {
                ok = dodaj(partner, QStringLiteral("AV-%1").arg(broj), datum, QDate(), 0, 500 + g.bounded(20000));
            }
            if (!ok)
                return false;
        }
        return upisi() && t.commit();
    }
};

} // namespace vrk::test
