#pragma once
// The central till's sales of a year of business: every third month (from
// February) the shop's till sends a package of one cash sale of the day to
// the web database; the package routine receives it into the working book
// under the next document number and the till's run posts it, so the day's
// takings read it with the shop's own receipts.

#include "MesecPoslovanja.h"

#include "retail/tillclosings/PrijemPaketa.h"
#include "testsupport/TestDatabase.h"

namespace vrk::test {

struct GodinaKasa
{
    GodinaKasa(KontirFixture& fixture, MesecPoslovanja& mesec, std::unique_ptr<TestDatabase>& webBaza)
        : f(fixture), m(mesec), web(webBaza)
    {
    }

    KontirFixture& f;
    MesecPoslovanja& m;
    // The web database the terminals and the tills share.
    std::unique_ptr<TestDatabase>& web;
    static constexpr int kPromena = 212;

    struct Paket
    {
        QString id;
        int broj = 0;
        QDate datum;
        QMap<int, int> kolicine;
        Money iznos;
    };
    QList<Paket> paketi;

    bool pad(const QString& sta) { return m.pad(sta); }

    // The till's kind of sale as the kinds window leaves it.
    bool maticni()
    {
        return f.izvrsi({QStringLiteral("DELETE FROM VrstePromena WHERE Promena = 212"),
                         QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, UI, VrstaNaloga, KnjigaTK, Zalihe, "
                                        "Interni, KnjigaPDV, KFinansijsko, Duzina, Prefiks, Broj) VALUES (212, 'POS', 'I', "
                                        "21, 0, 1, 0, 0, 1, 6, 'K', 0)")})
               || pad(QStringLiteral("Vrsta kase"));
    }

    bool mesec(int mesec) { return mesec % 3 != 2 || paket(QStringLiteral("PK%1").arg(mesec, 2, 10, QLatin1Char('0')), m.dani()[7]); }

    bool paket(const QString& id, const QDate& datum)
    {
        ado::Connection& w = web->connection();
        Paket p{id, 0, datum};
        const int broj = 900 + datum.month();
        int rb = 0;
        for (auto it = m.zaliha.begin(); it != m.zaliha.end() && rb < 2; ++it) {
            if (it.key().first != MesecPoslovanja::kProdavnica || it.value() < 2)
                continue;
            const int s = it.key().second;
            const auto& t = MesecPoslovanja::kTarife[m.tarifaArtikla.value(s)];
            const Money cena = m.cenaArtikla.value(s)
                                   .multipliedBy(Money::fromInt(100 + t.stopa))
                                   .dividedBy(Money::fromInt(100))
                                   .rounded(2, Rounding::HalfEven);
            const Money iznos = cena.multipliedBy(Money::fromInt(2));
            p.kolicine[s] = 2;
            p.iznos += iznos;
            it.value() -= 2;
            if (!w.execute(QStringLiteral("INSERT INTO pos_PaketIzlaz (Paket, Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, "
                                          "Iznos, Stopa, Tarifa, OKup) VALUES (?, ?, ?, ?, 2, ?, 0, ?, ?, ?, 1)"),
                           {id, broj, ++rb, s, QVariant::fromValue(cena), QVariant::fromValue(iznos), double(t.stopa),
                            QLatin1String(t.sifra)}))
                return pad(QStringLiteral("pos_PaketIzlaz ") + w.lastErrorText());
        }
        if (rb == 0)
            return true;
        if (!w.execute(QStringLiteral("INSERT INTO pos_PaketIzlaz0 (Paket, Broj, Promena, Dokument, Datum, Valuta, Objekat, "
                                      "Partner, Placanje, Iznos, Kasa) VALUES (?, ?, ?, ?, ?, ?, ?, '0000', 2, ?, '1')"),
                       {id, broj, kPromena, QStringLiteral("B%1").arg(broj), datum, datum, MesecPoslovanja::kProdavnica,
                        QVariant::fromValue(p.iznos)})
            || !w.execute(QStringLiteral("INSERT INTO pos_Paketi (Paket, Objekat, Datum, OdDatuma, SysDatum, Preuzet, Firma) "
                                         "VALUES (?, ?, ?, ?, ?, 0, ?)"),
                          {id, MesecPoslovanja::kProdavnica, QDateTime(datum, QTime(22, 0)), QDateTime(datum, QTime(22, 0)),
                           QDateTime(datum, QTime(22, 0)), app::opcije().PosFirma}))
            return pad(QStringLiteral("pos_Paketi ") + w.lastErrorText());
        const retail::paketi::IshodPrijema ishod = retail::paketi::primiPaket(w, f.con(), id);
        if (ishod.stanje != retail::paketi::StanjePrijema::Primljen || ishod.dokumenata != 1)
            return pad(QStringLiteral("Paket %1 nije primljen: %2").arg(id, ishod.razlog));
        p.broj = f.con().scalar(QStringLiteral("SELECT Broj FROM Izlaz0 WHERE NacinOtpreme = ?"), {id}).toInt();
        if (p.broj <= 0 || !m.knjiziKasu(p.broj))
            return pad(QStringLiteral("Paket %1 nije proknjižen").arg(id));
        // The shop's own receipts number on after it.
        m.zadnjaKasa = std::max(m.zadnjaKasa, p.broj);
        paketi << p;
        return true;
    }
};

} // namespace vrk::test
