#pragma once
// The consignment of a year of business: at the year's start a supplier's
// assortment of four of the shop's goods, with their purchase prices and
// discounts, written as the consignment form saves it; at the end of June
// and of December the consignor's sales report of the half-year, filled
// by the report's routine from the posted till sales of its period.

#include "MesecPoslovanja.h"

#include "goods/consignment/KomisionPodaci.h"
#include "goods/consignment/OdjavaPodaci.h"

namespace vrk::test {

struct GodinaKomision
{
    GodinaKomision(KontirFixture& fixture, MesecPoslovanja& mesec) : f(fixture), m(mesec) {}

    KontirFixture& f;
    MesecPoslovanja& m;
    int komision = 0;
    QString komitent;
    QList<int> asortiman;
    struct Odjava
    {
        int broj = 0;
        QDate od, doDana;
    };
    QList<Odjava> odjave;

    bool pad(const QString& sta) { return m.pad(sta); }

    bool maticni()
    {
        QString why;
        if ((!goods::komision::PostojeTabele(f.con()) && !goods::komision::KreirajTabele(f.con(), why))
            || (!goods::odjava::PostojeTabele(f.con()) && !goods::odjava::KreirajTabele(f.con(), why)))
            return pad(QStringLiteral("Komision: ") + why);
        komision = goods::komision::SledeciBroj(f.con());
        komitent = MesecPoslovanja::sifraPartnera(1);
        if (komision <= 0
            || !f.con().execute(QStringLiteral("INSERT INTO Komision0 (Komision, Partner, OdDatuma, Period) VALUES (?, ?, ?, "
                                               "6)"),
                                {komision, komitent, QDate(m.prvi.year(), 1, 1)}))
            return pad(QStringLiteral("Komision0"));
        for (int s = 1; s <= 4; ++s) {
            if (!f.con().execute(QStringLiteral("INSERT INTO Komision (Komision, Sifra, NabCena, Rabat, Stanje) VALUES (?, ?, "
                                                "?, ?, 0)"),
                                 {komision, s, QVariant::fromValue(Money::fromInt(10 + s)), QVariant::fromValue(Money::fromInt(s))}))
                return pad(QStringLiteral("Komision"));
            asortiman << s;
        }
        return true;
    }

    bool mesec(int mesec)
    {
        if (mesec % 6 != 0)
            return true;
        const int broj = goods::odjava::SledeciBroj(f.con());
        const QDate od(m.prvi.year(), mesec - 5, 1), doDana = m.prvi.addMonths(1).addDays(-1);
        QString why;
        if (broj <= 0
            || !f.con().execute(QStringLiteral("INSERT INTO Odjava0 (Broj, Odjava, Datum, Partner, OdDatuma, DoDatuma, "
                                               "Komision) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                {broj, QStringLiteral("OD-%1").arg(broj), doDana, komitent, od, doDana, komision})
            || !goods::odjava::UpisKomision(f.con(), broj, why))
            return pad(QStringLiteral("Odjava komisiona: ") + why);
        odjave << Odjava{broj, od, doDana};
        return true;
    }
};

} // namespace vrk::test
