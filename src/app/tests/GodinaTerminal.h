#pragma once
// The market's terminal receipts of a year of business: at the end of each
// quarter a supplier's delivery to the retail market, counted on the
// market's terminal, waits in the web database with the supplier's prices
// (one line without a discount, one with); the receiving window's routine
// copies it into the working book, the receipt is approved as its window
// approves it (the supplier known, status "Odobreno"), costed by the
// receipt's retail costing routine and posted by the costing posting.  The
// receipts carry four goods of their own, one of each rate, priced in the
// master as the item window leaves them, so the market's stock is theirs
// alone.

#include "MesecPoslovanja.h"

#include "commercial/receiving/OveraPrijema.h"
#include "commercial/receiving/PrijemKalkulacija.h"
#include "commercial/receiving/PrijemSaWeba.h"
#include "db/Ddl.h"
#include "db/template/WebTables.h"
#include "testsupport/TestDatabase.h"

namespace vrk::test {

struct GodinaTerminal
{
    GodinaTerminal(KontirFixture& fixture, MesecPoslovanja& mesec) : f(fixture), m(mesec) {}

    KontirFixture& f;
    MesecPoslovanja& m;
    std::unique_ptr<TestDatabase> web;
    static inline const QString kMarket = QStringLiteral("M03");
    // The goods, one of each rate, with the market's selling price.
    struct Roba
    {
        int sifra;
        const char* tarifa;
        const char* cena;
    };
    static constexpr Roba kRoba[] = {{971, "P1", "18.90"}, {972, "P2", "6.99"}, {973, "P5", "149.00"}, {974, "P0", "3.50"}};

    struct Prijem
    {
        qint32 id = 0;
        qint32 kalkulacija = 0;
        QString dokument;
        int protokol = 0;
        QMap<int, double> kolicine;
    };
    QList<Prijem> prijemi;

    bool pad(const QString& sta) { return m.pad(sta); }

    // The market with its accounts, the retail costing's kind of change as
    // the kinds window leaves it, the goods, and the web database beside
    // the books.
    bool maticni()
    {
        QStringList sql{KontirFixture::objekat("M03", "Market", 3, 0, "1340", "1349", "6040", "6045", "5010", "9000", ""),
                        QStringLiteral("DELETE FROM VrstePromena WHERE Promena = 105"),
                        KontirFixture::vrsta(105, "Kalkulacija MP", 20, 'U', true, true)};
        for (const Roba& r : kRoba)
            sql << QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tip, Tarifa, Cena, NabCena, "
                                  "FakCena) VALUES (%1, '%1', 'Roba %1', 'kom', 0, '%2', %3, 0, 0)")
                       .arg(r.sifra)
                       .arg(QLatin1String(r.tarifa), QLatin1String(r.cena));
        if (!f.izvrsi(sql))
            return pad(QStringLiteral("Market"));
        web = TestDatabase::create(int(f.database->dialect()));
        if (!web)
            return pad(QStringLiteral("Web baza"));
        for (const db::TableDef& t : db::templates::webTables())
            if (!db::createTableIfMissing(web->connection(), t))
                return pad(QStringLiteral("Web baza: ") + t.name());
        return true;
    }

    bool mesec(int mesec) { return mesec % 3 != 0 || prijem(7000 + mesec, m.dani()[10]); }

    // One receipt from the terminal to its posting.
    bool prijem(qint32 id, const QDate& datum)
    {
        Prijem p{id};
        ado::Connection& w = web->connection();
        const QString firma = app::opcije().PosFirma;
        const QString partner = MesecPoslovanja::sifraPartnera(int(m.g.bounded(m.partnera)));
        if (!w.execute(QStringLiteral("INSERT INTO Prijem (PrijemID, Tip, Status, Objekat, Partner, Datum, BrFakture, Iznos, "
                                      "Firma) VALUES (?, 'P', 1, ?, ?, ?, ?, 0, ?)"),
                       {id, kMarket, partner, datum, QStringLiteral("T-%1").arg(id), firma}))
            return pad(QStringLiteral("Web prijem ") + w.lastErrorText());
        int red = 0;
        for (const Roba& r : kRoba) {
            const double kolicina = 5 + m.g.bounded(20);
            const double cena = (200 + m.g.bounded(5000)) / 100.0 * (r.sifra == 973 ? 8 : 1);
            p.kolicine[r.sifra] = kolicina;
            if (!w.execute(QStringLiteral("INSERT INTO PrijemSt (PrijemID, PrijemStID, Sifra, Kolicina, Cena, Rabat, Barkod, "
                                          "Firma) VALUES (?, ?, ?, ?, ?, ?, '', ?)"),
                           {id, ++red, r.sifra, kolicina, cena, red % 2 ? QVariant(2.5) : QVariant(), firma}))
                return pad(QStringLiteral("Web stavka ") + w.lastErrorText());
        }
        commercial::PrijemSaWeba prenos(f.con(), w, firma);
        if (!prenos.primi([](const QString&) {}) || prenos.dodato() != 1)
            return pad(QStringLiteral("Prijem %1 nije prenet").arg(id));
        if (!commercial::overa::poznatPartner(f.con(), partner) || !commercial::overa::postaviStatus(f.con(), id, 3))
            return pad(QStringLiteral("Prijem %1 nije odobren").arg(id));
        const auto ishod = commercial::prijem::KalkulacijaPrijema(f.con(), id).napravi(1);
        if (!ishod.upisano)
            return pad(QStringLiteral("Kalkulacija prijema %1: %2").arg(id).arg(ishod.greska));
        p.kalkulacija = ishod.broj;
        p.dokument = ishod.dokument;
        auto k = motor();
        if (!k)
            return pad(QStringLiteral("Kalkulacija MP"));
        if (m.pripremiOdgovor)
            m.pripremiOdgovor();
        costing::KnjizenjeKalkulacija run(f.con(), QStringLiteral("KalkMP"), *k);
        if (!run.Knjizi({p.kalkulacija}, costing::KnjizenjeKalkulacija::RobnoIFinansijsko, true))
            return pad(QStringLiteral("Kalkulacija %1 nije proknjižena: %2").arg(p.dokument, run.razlog()));
        p.protokol = f.con().scalar(QStringLiteral("SELECT Protokol FROM KalkMP0 WHERE Broj = ?"), {p.kalkulacija}).toInt();
        if (p.protokol <= 0)
            return pad(QStringLiteral("Kalkulacija %1 nije proknjižena").arg(p.dokument));
        prijemi << p;
        return true;
    }

    // The costing engine of the market's retail costings.
    std::unique_ptr<costing::Kalkulacija> motor()
    {
        auto k = costing::Kalkulacija::napravi();
        if (!k || !k->setTip(105))
            return nullptr;
        k->conKalk = &f.con();
        k->setObjekat(kMarket);
        k->odrediStrukturu();
        return k;
    }
};

} // namespace vrk::test
