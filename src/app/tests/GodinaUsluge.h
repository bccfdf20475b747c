#pragma once
// The service invoices of a year of business: an invoice of two services
// (at the general and the reduced rate) every four months, written as the
// service invoice form saves it, posted by the invoice object's "Knjiži"
// and fiscalised through the fiscal stand-in; the August invoice is
// credited in its month (its deletion asked, the storno accepted as the
// deletion gate offers it), and the credit note posted and fiscalised.

#include "MesecPoslovanja.h"

#include "companions/support/Fiskalizacija.h"

namespace vrk::test {

struct GodinaUsluge
{
    GodinaUsluge(KontirFixture& fixture, MesecPoslovanja& mesec) : f(fixture), m(mesec) {}

    KontirFixture& f;
    MesecPoslovanja& m;
    static constexpr int kUsluge[] = {801, 802};
    static inline const QString kTabela = QStringLiteral("RacunU");

    struct Racun
    {
        int broj = 0;
        QString dokument, partner;
        int protokol = 0;
        // The credit note's number, when the invoice was credited.
        int storno = 0;
    };
    QList<Racun> racuni, storna;

    bool pad(const QString& sta) { return m.pad(sta); }

    // The two services and their revenue account.
    bool maticni()
    {
        QStringList sql{QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tip, Tarifa, Cena, NabCena, "
                                       "FakCena, Konto) VALUES (801, 'S801', 'Servis', 'kom', 1, 'P1', 0, 0, 0, '6140')"),
                        QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tip, Tarifa, Cena, NabCena, "
                                       "FakCena, Konto) VALUES (802, 'S802', 'Obuka', 'kom', 1, 'P2', 0, 0, 0, '6140')")};
        if (!f.con().scalar(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = '6140'")).toInt())
            sql << QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Objekti) VALUES ('6140', "
                                  "'Prihodi od usluga', 0, 0, 0)");
        return f.izvrsi(sql) || pad(QStringLiteral("Usluge"));
    }

    bool mesec(int mesec)
    {
        if (mesec % 4 != 0)
            return true;
        // The form's next number: after the credit notes too.
        const int broj = f.con().scalar(QStringLiteral("SELECT COALESCE(MAX(Broj), 0) + 1 FROM RacunU0")).toInt();
        if (!racun(broj, m.dani()[5]))
            return false;
        // The credit note of a closed year's book takes its invoice's date
        // (the year is behind the calendar), so it is made in the invoice's
        // own month, before the month's VAT return.
        return mesec != 8 || storno(racuni.last());
    }

    bool racun(int broj, const QDate& datum)
    {
        Racun r{broj, QStringLiteral("U-%1").arg(broj, 5, 10, QLatin1Char('0')),
                MesecPoslovanja::sifraPartnera(int(m.g.bounded(m.partnera)))};
        if (!f.con().execute(QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, "
                                            "Partner, Placanje, TipkPDV, TipuPDV, Iznos, Knjizeno, Protokol, Operater, "
                                            "Opis) VALUES (?, ?, 229, ?, ?, 30, '01', ?, 1, 1, 1, 0, 0, 0, 1, 'Usluge')"),
                             {broj, r.dokument, datum, datum.addDays(30), r.partner}))
            return pad(QStringLiteral("RacunU0"));
        int rb = 0;
        for (int s : kUsluge) {
            const bool opsta = s == kUsluge[0];
            const int stopa = opsta ? 21 : 7;
            const double kolicina = 1 + m.g.bounded(5);
            const Money cena = Money::fromUnits(qint64(1000 + m.g.bounded(20000)) * (Money::Scale / 100));
            if (!f.con().execute(QStringLiteral("INSERT INTO RacunU (Broj, RedBroj, Sifra, Konto, Kolicina, Cena, CenaSaPdv, "
                                                "Rabat, Tarifa, Stopa, Porez, Iznos, Operater) VALUES (?, ?, ?, '6140', ?, "
                                                "?, ?, 0, ?, ?, 1, ?, 1)"),
                                 {broj, ++rb, s, kolicina, QVariant::fromValue(cena),
                                  QVariant::fromValue(cena.multipliedBy(Money::fromInt(100 + stopa))
                                                          .dividedBy(Money::fromInt(100))
                                                          .rounded(4, Rounding::HalfEven)),
                                  opsta ? QStringLiteral("P1") : QStringLiteral("P2"), stopa,
                                  QVariant::fromValue(cena.multipliedBy(Money::fromDouble(kolicina)))}))
                return pad(QStringLiteral("RacunU"));
        }
        if (!knjiziIFiskalizuj(r))
            return false;
        racuni << r;
        return true;
    }

    bool knjiziIFiskalizuj(Racun& r)
    {
        if (!m.knjiziRacun(r.broj, kTabela))
            return pad(QStringLiteral("Račun usluga %1 nije proknjižen").arg(r.dokument));
        r.protokol = f.con().scalar(QStringLiteral("SELECT Protokol FROM RacunU0 WHERE Broj = ?"), {r.broj}).toInt();
        const int promena = f.con().scalar(QStringLiteral("SELECT Promena FROM RacunU0 WHERE Broj = ?"), {r.broj}).toInt();
        const auto ishod = companions::fiskalizuj(f.con(), companions::vrstaUsluge(promena), r.dokument);
        if (ishod.ishod != companions::RezultatFiskalizacije::Ishod::Fiskalizovan)
            return pad(QStringLiteral("Račun usluga %1 nije fiskalizovan: %2").arg(r.dokument, ishod.greska));
        return true;
    }

    // The invoice's deletion asked: the gate offers the storno instead, and
    // "Storno" is chosen; the credit note is then posted and fiscalised.
    bool storno(Racun& r)
    {
        int broj = 0;
        {
            auto fm = m.forma(r.broj, kTabela);
            if (!fm)
                return pad(QStringLiteral("Račun usluga %1").arg(r.dokument));
            f.messages.answer(MsgYes);  // the storno, not the deletion
            f.messages.answer(MsgYes);  // "Storno"
            if (!fm->faktura->BrisiRacun())
                return pad(QStringLiteral("Storno %1 nije napravljen").arg(r.dokument));
            broj = fm->faktura->RacunBr();
        }
        if (broj == r.broj || broj <= 0)
            return pad(QStringLiteral("Storno %1 nije napravljen").arg(r.dokument));
        Racun s{broj, f.con().scalar(QStringLiteral("SELECT Dokument FROM RacunU0 WHERE Broj = ?"), {broj}).toString(),
                r.partner};
        if (!knjiziIFiskalizuj(s))
            return false;
        r.storno = broj;
        storna << s;
        return true;
    }
};

} // namespace vrk::test
