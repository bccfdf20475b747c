#pragma once
// The production of a year of business: two materials received into the
// material warehouse at changing prices, two products made by their norms,
// a work order of the first product at the end of each quarter (its lines
// exploded from the norm, its cost lines valued as the order's editor
// values them), a collective order of both products in May and November
// (its material computed from the norms) and the day's orders of August's
// last day (the operator's table of the day's products filled in and its
// orders made); each order posted (the
// requisitions out of the material warehouse at their moving-average price
// with their journal lines, the finished goods into their warehouse at the
// order's cost price).

#include "MesecPoslovanja.h"
#include "../../production/tests/ProizvodnjaFixture.h"

#include "production/engine/DnevniNalozi.h"
#include "production/engine/KnjizenjeNaloga.h"
#include "production/engine/RadniNalog.h"
#include "production/engine/ZbirniNalog.h"

#include <QtSql/QSqlQuery>

namespace vrk::test {

struct GodinaProizvodnja
{
    GodinaProizvodnja(ProizvodnjaFixture& fixture, MesecPoslovanja& mesec, int velicina)
        : f(fixture), m(mesec), velicina(velicina)
    {
    }

    ProizvodnjaFixture& f;
    MesecPoslovanja& m;
    int velicina;
    // Codes after the month's goods.
    static constexpr int kMaterijali[] = {901, 902};
    static constexpr int kProizvod = 950;
    static constexpr int kProizvod2 = 951;
    static inline const QString kMagacin = QStringLiteral("03");
    static inline const QString kGotovi = QStringLiteral("P1");
    // The materials' supplier, whose invoices the year's books leave aside.
    static inline const QString kDobavljac = QStringLiteral("000009");
    QList<int> nalozi, zbirni, dnevni;

    bool pad(const QString& sta) { return m.pad(sta); }

    // The items (the month's masters replace the item list) and the norms:
    // 1.5 of the first material and 0.25 of the second a unit and a cost of
    // 2.40 a unit, and 0.3333 of the first material alone.
    bool maticni()
    {
        if (!f.izvrsi({ProizvodnjaFixture::artikal(901, "M901", "Brasno"), ProizvodnjaFixture::artikal(902, "M902", "Kvasac"),
                       ProizvodnjaFixture::artikal(950, "P950", "Hleb"), ProizvodnjaFixture::artikal(951, "P951", "Kifla"),
                       QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) VALUES ('%1', "
                                      "'Dobavljac materijala', 'Budva', '100000009')")
                           .arg(kDobavljac)})
            || !f.prijemUKnjige())
            return pad(QStringLiteral("Artikli proizvodnje"));
        return (f.normativ(kProizvod, {{901, 1.5, kMagacin}, {902, 0.25, kMagacin}}, {{1, 1, 2.4}}) != 0
                && f.normativ(kProizvod2, {{901, 0.3333, kMagacin}}) != 0)
               || pad(QStringLiteral("Normativ"));
    }

    bool mesec(int mesec)
    {
        // Materials come every other month at a price that moves, each
        // input in the ledger.
        if (mesec % 2 == 1)
            for (int s : kMaterijali)
                if (!f.ulaz(kMagacin, s, 200 * velicina, double(2 + mesec % 5) + (s == 902 ? 0.35 : 0.15),
                            QDate(m.prvi.year(), mesec, 2), kDobavljac))
                    return pad(QStringLiteral("Ulaz materijala %1").arg(s));
        if (mesec == 5 || mesec == 11)
            return zbirniNalog(mesec);
        if (mesec == 8)
            return dnevniNalozi();
        if (mesec % 3 != 0)
            return true;
        const int broj = production::ZbirniNalog(f.con()).SledeciBroj();
        const double kolicina = 40 * velicina + 7 * (mesec / 3);
        production::RadniNalog n(f.con());
        if (!f.nalog(broj, kolicina, kolicina, kProizvod, m.dani().last()) || !n.KreirajStavkeIzNormativa(broj)
            || !f.con().execute(QStringLiteral("UPDATE RNalogR SET Iznos = round_he(Kolicina * Cena, 2) WHERE Broj = ?"),
                                {broj})
            || !production::RNalogKnjizi(f.con(), broj))
            return pad(QStringLiteral("Radni nalog %1 %2").arg(broj).arg(n.poruka()));
        nalozi << broj;
        return true;
    }

    // The day's table made for the operator, a quantity typed for each
    // product as its grid saves it, the day's orders made from it, each
    // order made as ordered with its costs valued, and posted.
    bool dnevniNalozi()
    {
        const QDate dan = m.dani().last();
        const qint32 operater = 1;
        if (!production::RNalogDanKreiraj(f.con(), dan, kMagacin, kGotovi, operater)
            || !f.con().execute(QStringLiteral("UPDATE RNalogDan SET Kolicina = ? WHERE Operater = ? AND SifraProizvoda = ?"),
                                {25.0 * velicina, operater, kProizvod})
            || !f.con().execute(QStringLiteral("UPDATE RNalogDan SET Kolicina = ? WHERE Operater = ? AND SifraProizvoda = ?"),
                                {60.0 * velicina, operater, kProizvod2})
            || !production::RNalogeKreiraj(f.con()))
            return pad(QStringLiteral("Dnevni nalozi"));
        QSqlQuery q;
        if (!f.con().select(q, QStringLiteral("SELECT n.Broj FROM RNalog n JOIN RNalogDan d ON d.RNalog = n.RNalog WHERE "
                                              "d.Operater = ? ORDER BY n.Broj"),
                            {operater}))
            return pad(QStringLiteral("Dnevni nalozi"));
        QList<int> brojevi;
        while (q.next())
            brojevi << q.value(0).toInt();
        q.finish();
        if (brojevi.size() != 2)
            return pad(QStringLiteral("Dnevni nalozi: %1").arg(brojevi.size()));
        for (int broj : brojevi) {
            // Made as ordered, as the day's list writes the made quantity
            // typed: the header, then its lines and costs after it.
            production::RadniNalog n(f.con());
            production::OsnovStavki ranije;
            if (!n.CitajOsnov(broj, ranije)
                || !f.con().execute(QStringLiteral("UPDATE RNalog SET Kolicina = Naruceno WHERE Broj = ?"), {broj})
                || !n.StavkePremaZaglavlju(broj, ranije) || !production::RNalogKnjizi(f.con(), broj))
                return pad(QStringLiteral("Dnevni nalog %1 %2").arg(broj).arg(n.poruka()));
            dnevni << broj;
        }
        return true;
    }

    // The collective order of the month's last day: both products, their
    // material from the norms, posted.
    bool zbirniNalog(int mesec)
    {
        production::ZbirniNalog z(f.con());
        const int broj = z.SledeciBroj();
        if (broj <= 0
            || !f.con().execute(QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Datum, Magacin, Objekat, Sifra) "
                                               "VALUES (?, '0000', ?, ?, ?, ?, 0)"),
                                {broj, production::ZbirniNalog::tekstNaloga(broj, QString::number(m.prvi.year())),
                                 m.dani().last(), kMagacin, kGotovi}))
            return pad(QStringLiteral("Zbirni nalog %1").arg(mesec));
        for (const auto& [s, kolicina, cena] : {std::tuple{kProizvod, 10.0 * velicina + mesec, 9.0},
                                                std::tuple{kProizvod2, 30.0 * velicina, 3.0}})
            if (!f.con().execute(QStringLiteral("INSERT INTO RNalogProizvod (RNalogId, Sifra, Kolicina, Naruceno, "
                                                "ProdCena, Cena) VALUES (?, ?, ?, ?, ?, 0)"),
                                 {broj, s, kolicina, kolicina, cena}))
                return pad(QStringLiteral("RNalogProizvod"));
        if (z.KreirajMaterijal(broj) != production::ZbirniNalog::Obracun::Uradjen
            || !production::RNalogZbirniKnjizi(f.con(), broj))
            return pad(QStringLiteral("Zbirni nalog %1: %2").arg(broj).arg(z.poruka()));
        zbirni << broj;
        return true;
    }
};

} // namespace vrk::test
