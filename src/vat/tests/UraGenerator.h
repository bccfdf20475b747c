#pragma once
// Seeded rows of the book of received invoices for the tests and
// benchmarks: the same seed gives the same rows on every run.  Rows spread
// over a year and over the kinds (most of them goods and services, kind 1),
// each numbered within its kind in date order; most at the general rate,
// some at the lower and the reduced rates, a few with non-deductible VAT.
// Suppliers come from a small partner list.

#include "platform/ado/Connection.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <algorithm>
#include <array>
#include <vector>

namespace vrk::test {

struct UraGenerator
{
    explicit UraGenerator(quint32 seed) : g(seed) {}
    QRandomGenerator g;

    Money iznos(int doCenti) { return Money::fromUnits(qint64(g.bounded(doCenti)) * (Money::Scale / 100)); }

    // `n` rows dated in `godina`, in one transaction, ten to a statement,
    // every value bound.
    bool redovi(ado::Connection& c, int n, int godina = 2025, int partnera = 50)
    {
        struct Red
        {
            int tip;
            QDate datum;
        };
        const QDate pocetak(godina, 1, 1);
        const int dana = pocetak.daysInYear();
        std::vector<Red> r(static_cast<size_t>(n));
        for (Red& x : r) {
            const int k = int(g.bounded(100));
            x.tip = k < 80 ? 1 : k < 84 ? 2 : k < 87 ? 3 : k < 92 ? 4 : k < 95 ? 5 : k < 98 ? 6 : 7;
            x.datum = pocetak.addDays(g.bounded(dana));
        }
        std::stable_sort(r.begin(), r.end(), [](const Red& a, const Red& b) { return a.datum < b.datum; });
        std::array<int, 8> brojevi{};
        static const QString glava = QStringLiteral(
            "INSERT INTO ura (Tip, RedBroj, Dokument, Datum, DatumPrijema, DatumFakture, Partner, Naziv, PIB, "
            "IznosRn, Osnovica, PorUku, PorOdbi, PorNeodbi, OsnovicaOS, PdvOS, OsnovicaNS, PdvNS, OsnovicaSS, PdvSS, "
            "Konto, Objekat, Protokol) VALUES ");
        static const QString mesto =
            QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
        constexpr int uNaredbi = 10;
        ado::Transaction t(c);
        QStringList mesta;
        QVariantList v;
        const auto upisi = [&] {
            if (mesta.isEmpty())
                return true;
            const bool ok = c.execute(glava + mesta.join(QStringLiteral(", ")), v);
            mesta.clear();
            v.clear();
            return ok;
        };
        const auto m = [](Money x) { return QVariant::fromValue(x); };
        for (const Red& x : r) {
            const int p = 1 + int(g.bounded(partnera));
            Money osnOs, pdvOs, osnNs, pdvNs, osnSs, pdvSs;
            const int vrsta = int(g.bounded(100));
            if (vrsta < 70) {
                osnOs = iznos(1000000);
                pdvOs = osnOs.multipliedBy(0.21).rounded(2, Rounding::HalfEven);
            } else if (vrsta < 85) {
                osnNs = iznos(200000);
                pdvNs = osnNs.multipliedBy(0.07).rounded(2, Rounding::HalfEven);
            } else {
                osnSs = iznos(300000);
                pdvSs = osnSs.multipliedBy(0.15).rounded(2, Rounding::HalfEven);
            }
            const Money osnovica = osnOs + osnNs + osnSs;
            const Money pdv = pdvOs + pdvNs + pdvSs;
            const Money neOdbi = g.bounded(20) == 0 ? pdv : Money();
            mesta << mesto;
            v << x.tip << ++brojevi[size_t(x.tip)] << QStringLiteral("F-%1").arg(1 + g.bounded(n * 2)) << x.datum
              << x.datum << x.datum << QStringLiteral("%1").arg(p, 6, 10, QLatin1Char('0'))
              << QStringLiteral("Dobavljač %1 - Podgorica").arg(p) << QStringLiteral("02%1").arg(p, 6, 10, QLatin1Char('0'))
              << m(osnovica + pdv) << m(osnovica) << m(pdv) << m(pdv - neOdbi) << m(neOdbi) << m(osnOs) << m(pdvOs)
              << m(osnNs) << m(pdvNs) << m(osnSs) << m(pdvSs) << QStringLiteral("5120") << QStringLiteral("01");
            if (mesta.size() == uNaredbi && !upisi())
                return false;
        }
        return upisi() && t.commit();
    }
};

} // namespace vrk::test
