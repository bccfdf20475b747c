#pragma once
// The offers and supplier orders of a year of business.  In March and
// September the first wholesale location orders from the supplier of its
// first costing: the supplier's minimum-stock proposal read, quantities
// typed into two of its rows as the user types them, the lines written by
// the picked-list routine.  In the same months a customer gets an offer of
// three goods, one at the special rate, its lines written by the same
// routine with each item's tariff and rate of the offer's day.

#include "MesecPoslovanja.h"

#include "commercial/offers/OblikPonude.h"
#include "commercial/offers/PredlogPorudzbe.h"
#include "commercial/offers/PrenosStavki.h"
#include "platform/ado/Recordset.h"

namespace vrk::test {

struct GodinaPonude
{
    GodinaPonude(KontirFixture& fixture, MesecPoslovanja& mesec) : f(fixture), m(mesec) {}

    KontirFixture& f;
    MesecPoslovanja& m;
    using Dokument = commercial::ponude::Dokument;

    struct Ponuda
    {
        Dokument vrsta;
        int broj = 0;
        QDate datum;
        QList<commercial::ponude::NovaStavka> stavke;
    };
    QList<Ponuda> ponude;

    bool pad(const QString& sta) { return m.pad(sta); }

    bool mesec(int mesec)
    {
        if (mesec != 3 && mesec != 9)
            return true;
        const QDate datum = m.dani()[14];
        return porudzba(datum) && ponuda(datum);
    }

    // A new header as the editor saves it: the next number, its label.
    bool glava(Ponuda& p, const QString& partner)
    {
        const auto& o = commercial::ponude::oblik(p.vrsta);
        p.broj = f.con().scalar(QStringLiteral("SELECT COALESCE(MAX(Broj), 0) + 1 FROM %1").arg(o.zaglavlja)).toInt();
        return f.con().execute(QStringLiteral("INSERT INTO %1 (Broj, Dokument, Objekat, Datum, Partner, Naslov) VALUES (?, "
                                              "?, ?, ?, ?, ?)")
                                   .arg(o.zaglavlja),
                               {p.broj, commercial::ponude::oznakaDokumenta(p.vrsta, p.broj).right(10),
                                MesecPoslovanja::kObjekti[0], p.datum, partner, o.naslov})
               || pad(o.zaglavlja);
    }

    bool porudzba(const QDate& datum)
    {
        QString dobavljac;
        for (const auto& k : m.kalkulacije)
            if (k.objekat == MesecPoslovanja::kObjekti[0]) {
                dobavljac = k.partner;
                break;
            }
        if (dobavljac.isEmpty())
            return pad(QStringLiteral("Nema dobavljača"));
        Ponuda p{Dokument::Porudzba, 0, datum};
        if (!glava(p, dobavljac))
            return false;
        auto rezultat = commercial::ponude::UcitajArtikle(f.con(), dobavljac, MesecPoslovanja::kObjekti[0], false);
        auto lista = commercial::ponude::NapraviListu(rezultat.get());
        if (!lista || lista->recordCount() < 2)
            return pad(QStringLiteral("Predlog porudžbine"));
        // Packages on the first row, a quantity on the second.
        lista->moveFirst();
        if (!lista->setValue(QStringLiteral("Paketa"), 2) || !lista->update() || !lista->moveNext()
            || !lista->setValue(QStringLiteral("Kolicina"), 7) || !lista->update())
            return pad(QStringLiteral("Predlog porudžbine"));
        p.stavke = commercial::ponude::stavkeListe(Dokument::Porudzba, *lista);
        if (p.stavke.size() != 2 || !commercial::ponude::upisiStavke(f.con(), p.vrsta, p.broj, false, p.stavke, datum))
            return pad(QStringLiteral("Porudžbina dobavljaču %1").arg(p.broj));
        ponude << p;
        return true;
    }

    bool ponuda(const QDate& datum)
    {
        Ponuda p{Dokument::Ponuda, 0, datum};
        if (!glava(p, MesecPoslovanja::sifraPartnera(int(m.g.bounded(m.partnera)))))
            return false;
        // Two items of the general rate and one of the special.
        int opste = 0, posebne = 0;
        for (auto it = m.cenaArtikla.cbegin(); it != m.cenaArtikla.cend() && p.stavke.size() < 3; ++it) {
            const int stopa = MesecPoslovanja::kTarife[m.tarifaArtikla.value(it.key())].stopa;
            if ((stopa == 21 && opste < 2) || (stopa == 15 && posebne < 1)) {
                (stopa == 21 ? opste : posebne)++;
                commercial::ponude::NovaStavka s;
                s.sifra = it.key();
                s.kolicina = 3 + p.stavke.size();
                s.cena = it.value();
                s.rabat = 5;
                p.stavke << s;
            }
        }
        if (p.stavke.size() != 3 || !commercial::ponude::upisiStavke(f.con(), p.vrsta, p.broj, false, p.stavke, datum))
            return pad(QStringLiteral("Ponuda %1").arg(p.broj));
        ponude << p;
        return true;
    }
};

} // namespace vrk::test
