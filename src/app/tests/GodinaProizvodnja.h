#pragma once
// The production of a year of business: two materials received into the
// material warehouse at changing prices, one product made by its norm
// (both materials and a cost), and a work order at the end of each
// quarter: its lines exploded from the norm, its cost lines valued as the
// order's editor values them, and the order posted (the requisitions out
// of the material warehouse at their moving-average price with their
// journal lines, the finished goods into their warehouse at the order's
// cost price).

#include "MesecPoslovanja.h"
#include "../../production/tests/ProizvodnjaFixture.h"

#include "production/engine/KnjizenjeNaloga.h"
#include "production/engine/RadniNalog.h"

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
    static inline const QString kMagacin = QStringLiteral("03");
    static inline const QString kGotovi = QStringLiteral("P1");
    QList<int> nalozi;

    bool pad(const QString& sta) { return m.pad(sta); }

    // The items (the month's masters replace the item list) and the norm:
    // 1.5 of the first material and 0.25 of the second a unit, and a cost
    // of 2.40 a unit.
    bool maticni()
    {
        if (!f.izvrsi({ProizvodnjaFixture::artikal(901, "M901", "Brasno"), ProizvodnjaFixture::artikal(902, "M902", "Kvasac"),
                       ProizvodnjaFixture::artikal(950, "P950", "Hleb")}))
            return pad(QStringLiteral("Artikli proizvodnje"));
        return f.normativ(kProizvod, {{901, 1.5, kMagacin}, {902, 0.25, kMagacin}}, {{1, 1, 2.4}}) != 0
               || pad(QStringLiteral("Normativ"));
    }

    bool mesec(int mesec)
    {
        // Materials come every other month at a price that moves.
        if (mesec % 2 == 1)
            for (int s : kMaterijali)
                if (!f.ulaz(kMagacin, s, 200 * velicina, double(2 + mesec % 5) + (s == 902 ? 0.35 : 0.15),
                            QDate(m.prvi.year(), mesec, 2)))
                    return pad(QStringLiteral("Ulaz materijala %1").arg(s));
        if (mesec % 3 != 0)
            return true;
        const int broj = mesec / 3;
        const double kolicina = 40 * velicina + 7 * broj;
        production::RadniNalog n(f.con());
        if (!f.nalog(broj, kolicina, kolicina, kProizvod, m.dani().last()) || !n.KreirajStavkeIzNormativa(broj)
            || !f.con().execute(QStringLiteral("UPDATE RNalogR SET Iznos = round_he(Kolicina * Cena, 2) WHERE Broj = ?"),
                                {broj})
            || !production::RNalogKnjizi(f.con(), broj))
            return pad(QStringLiteral("Radni nalog %1 %2").arg(broj).arg(n.poruka()));
        nalozi << broj;
        return true;
    }
};

} // namespace vrk::test
