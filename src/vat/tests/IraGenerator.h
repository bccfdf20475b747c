#pragma once
// Seeded rows of the book of issued invoices for the tests and benchmarks:
// the same seed gives the same rows on every run.  Rows of one kind spread
// over a year, their numbers shuffled (so renumbering has work to do), most
// at the general rate, some at the reduced and the 15% rates, a few exempt,
// zero-rated or outside VAT.  Customers come from a small partner list.

#include "platform/ado/Connection.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <algorithm>
#include <numeric>
#include <vector>

namespace vrk::test {

struct IraGenerator
{
    explicit IraGenerator(quint32 seed) : g(seed) {}
    QRandomGenerator g;

    // Amounts in whole cents below `doCenti`.
    Money iznos(int doCenti) { return Money::fromUnits(qint64(g.bounded(doCenti)) * (Money::Scale / 100)); }

    // `n` rows of kind `tip` dated in `godina`, in one transaction; rows go
    // ten to a statement, every value bound (the embedded database's cost of
    // a bound value grows with their number in the statement).
    bool redovi(ado::Connection& c, int tip, int n, int godina = 2025, int partnera = 50)
    {
        auto brojevi = std::vector<int>(size_t(n));
        std::iota(brojevi.begin(), brojevi.end(), 1);
        for (int i = n - 1; i > 0; --i)
            std::swap(brojevi[size_t(i)], brojevi[size_t(g.bounded(i + 1))]);
        static const QString glava = QStringLiteral(
            "INSERT INTO ira (Tip, RedBroj, Dokument, Datum, Partner, Naziv, PIB, IznosRn, NePodl, Oslob, Nulta, "
            "OsnObvez, PorObvez, OsnovicaNS, OsnObvezNS, PorObvezNS, OsnovicaSS, OsnObvezSS, PorObvezSS, Konto, "
            "Objekat) VALUES ");
        static const QString mesto = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        constexpr int uNaredbi = 10;
        ado::Transaction t(c);
        QStringList mesta;
        QVariantList v;
        const QDate pocetak(godina, 1, 1);
        const int dana = pocetak.daysInYear();
        const auto upisi = [&] {
            if (mesta.isEmpty())
                return true;
            const bool ok = c.execute(glava + mesta.join(QStringLiteral(", ")), v);
            mesta.clear();
            v.clear();
            return ok;
        };
        const auto m = [](Money x) { return QVariant::fromValue(x); };
        for (int i = 0; i < n; ++i) {
            const int p = 1 + int(g.bounded(partnera));
            Money nePodl, oslob, nulta, osn, por, osnNs, porNs, osnSs, porSs;
            const int vrsta = int(g.bounded(100));
            if (vrsta < 70) {
                osn = iznos(1000000);
                por = osn.multipliedBy(0.21).rounded(2, Rounding::HalfAwayFromZero);
            } else if (vrsta < 85) {
                osnNs = iznos(200000);
                porNs = osnNs.multipliedBy(0.07).rounded(2, Rounding::HalfAwayFromZero);
            } else if (vrsta < 93) {
                osnSs = iznos(300000);
                porSs = osnSs.multipliedBy(0.15).rounded(2, Rounding::HalfAwayFromZero);
            } else if (vrsta < 96) {
                oslob = iznos(100000);
            } else if (vrsta < 98) {
                nulta = iznos(100000);
            } else {
                nePodl = iznos(50000);
            }
            const Money ukupno = nePodl + oslob + nulta + osn + por + osnNs + porNs + osnSs + porSs;
            mesta << mesto;
            v << tip << brojevi[size_t(i)] << QString::number(1 + g.bounded(n * 2))
              << pocetak.addDays(g.bounded(dana)) << QStringLiteral("%1").arg(p, 6, 10, QLatin1Char('0'))
              << QStringLiteral("Kupac %1 - Podgorica").arg(p) << QStringLiteral("02%1").arg(p, 6, 10, QLatin1Char('0'))
              << m(ukupno) << m(nePodl) << m(oslob) << m(nulta) << m(osn) << m(por) << m(osnNs) << m(osnNs)
              << m(porNs) << m(osnSs) << m(osnSs) << m(porSs) << QStringLiteral("6120") << QStringLiteral("01");
            if (mesta.size() == uNaredbi && !upisi())
                return false;
        }
        return upisi() && t.commit();
    }
};

} // namespace vrk::test
