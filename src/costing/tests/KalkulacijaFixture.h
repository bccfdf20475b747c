/*
 * Puts the costing tables into a known state and lets tests write costings and read their columns
 * back. pripremi() resets the application settings, creates the tables and seeds locations,
 * tariffs and items; it has to succeed before the other methods are used. kalkulacija() then
 * writes a header and lines as raw rows without running the engine, and radnaKalkulacija() uses it
 * to build a fuller document with supplier and payment data. vezi() hands out an engine on the
 * same connection, so what it stores can be checked with kolona() and iznos().
 */
#pragma once
// A working database for the costing engine: locations of every price kind,
// a 21 % tariff and a zero tariff, a few items, the costing tables, and the
// settings in a temporary home, with every box answered by a script.

#include "master/tests/MasterFixture.h"

#include "costing/engine/Kalkulacija.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "db/StrukturaBaze.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"

namespace vrk::test {

struct KalkulacijaFixture : MasterFixture
{
    bool pripremi()
    {
        // Formats, rights and module switches sit in application-wide state, so they are set anew
        // here; otherwise a value changed by one test could reach the next one in the same
        // process.
        app::appState().SifraFirme = QStringLiteral("F1");
        app::opcije().FormatNabCena = QStringLiteral("#,##0.00");
        app::opcije().FormatPrCena = QStringLiteral("#,##0.00");
        app::opcije().FormatMPCena = QStringLiteral("#,##0.00");
        app::prava() = app::PravaKorisnika{};
        app::prekidaci() = app::ModulskiPrekidaci{};
        if (!napravi({QStringLiteral("Objekat"), QStringLiteral("Tarife"), QStringLiteral("Artikli"),
                      QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                      QStringLiteral("Cenovnici"), QStringLiteral("Cenovnik"), QStringLiteral("KalkMP0"),
                      QStringLiteral("KalkMP"), QStringLiteral("Kalk0"), QStringLiteral("Kalk")}))
            return false;
        // TarifeStope is created from the dialect's own statements rather than by napravi(), and
        // it must exist before the P1 rate is inserted below.
        for (const QString& sql : db::StrukturaBaze::tarifeStopeTable().createStatements(con().dialect()))
            if (!con().execute(sql))
                return false;
        // Location 03 has TipCene 1 where 01 has 0, and 04 has Kartice 0, so a test picks its case
        // by the location code. The P1 rate runs from 2000 with no end date; tariff 0 gets no
        // TarifeStope row. Item 1 sells at 12.10, which is 10 x 1.21.
        return izvrsi({
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice) VALUES ('01', 'Magacin', 2, 0, 1)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice) VALUES ('02', 'Prodavnica', 3, 0, 1)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice) VALUES ('03', 'Nabavni', 2, 1, 1)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice) VALUES ('04', 'Bez kartica', 2, 0, 0)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice) VALUES ('05', 'Materijal', 51, 1, 1)"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) "
                           "VALUES ('P1', 'Opsta', 21, 21, 0)"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) "
                           "VALUES ('0', 'Nulta', 0, 0, 0)"),
            QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) "
                           "VALUES ('P1', 21, '2000-01-01 00:00:00', NULL)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena, NabCena, FakCena, Grama, "
                           "Carina) VALUES (1, '000100', 'Kafa', 'kg', 'P1', 12.10, 8, 10, 250, 10)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena, NabCena, FakCena, Grama, "
                           "Carina) VALUES (2, '000200', 'Sok', 'KOM', 'P1', 2, 1, 1.5, 0, 0)"),
        });
    }

    // A costing header with lines of (quantity, supplier price, discount,
    // dependent %, selling price); the rest of each line as the editor
    // leaves a new one.
    struct Red
    {
        double kolicina;
        double fakCena;
        double rabat;
        double zavPr;
        double cena;
        // From here on the fields have defaults: a row of five values is item 1, not posted, with
        // NabCena 0.
        int sifra = 1;
        bool knjizeno = false;
        double nabCena = 0;
    };
    // The argument tabela names the line table; the header goes into the same name with 0 added,
    // so KalkMP fills KalkMP0 and KalkMP. Document numbers follow the key, K-1 for 1.
    bool kalkulacija(const QString& tabela, int broj, int promena, const QDate& datum, const QString& objekat,
                     const QList<Red>& redovi)
    {
        if (!con().execute(QStringLiteral("INSERT INTO ") + tabela
                               + QStringLiteral("0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, IznosZtr) "
                                                "VALUES (?, ?, ?, ?, ?, '01', 0)"),
                           {broj, promena, QStringLiteral("K-%1").arg(broj), datum, objekat})) {
            qWarning("%s", qPrintable(con().lastErrorText()));
            return false;
        }
        int rb = 0;
        // Tariff P1 and rate 21 are written for each line whatever its item. The posted flag marks
        // the line alone; the header's own Knjizeno is not set here.
        for (const Red& r : redovi)
            if (!con().execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Tarifa, StopaPDV, Kolicina, FakCena, "
                                              "Rabat, ZavTrosakPr, Cena, Taksa, Komada, Gramaza, PrCenaKom, NabCena, "
                                              "Knjizeno, MarzaPr) VALUES (?, ?, ?, 'P1', 21, ?, ?, ?, ?, ?, 0, 0, 0, 0, ?, ?, 0)")
                                   .arg(tabela),
                               {broj, ++rb, r.sifra, r.kolicina, r.fakCena, r.rabat, r.zavPr, r.cena, r.nabCena,
                                r.knjizeno ? 1 : 0})) {
                qWarning("%s", qPrintable(con().lastErrorText()));
                return false;
            }
        return true;
    }

    // The costing the editor's tests open: retail type 105 "K-1" into
    // location 02 from supplier 0001, lines 5 x 130.68 and 3 x 13.91, with
    // the tables the editor reads and those named.
    bool radnaKalkulacija(const QStringList& josTabela = {})
    {
        return napravi(QStringList{QStringLiteral("VrstePromena"), QStringLiteral("Partneri"),
                                   QStringLiteral("Autoinc"), QStringLiteral("Brojac"), QStringLiteral("Placanje"),
                                   QStringLiteral("Period"), QStringLiteral("KalkZtr")}
                       + josTabela)
               && izvrsi({QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, Zalihe, "
                                         "Interni, KnjigaTK, KnjigaPDV, KFinansijsko, Duzina) VALUES (105, "
                                         "'Kalkulacija MP', 20, 'U', 1, 0, 0, 0, 0, 6)"),
                          QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, PIB, RegBroj, Rok) "
                                         "VALUES ('0001', 'Dobavljac', '02000001', '30/31-00001-1', 15)"),
                          QStringLiteral("INSERT INTO Placanje (Placanje, VrstaPlacanja) VALUES (1, 'Račun')")})
               && kalkulacija(QStringLiteral("KalkMP"), 1, 105, QDate(2025, 3, 10), QStringLiteral("02"),
                              {{5, 100, 10, 0, 130.68}, {3, 10, 0, 0, 13.91, 2}})
               && izvrsi({QStringLiteral("UPDATE KalkMP0 SET Partner = '0001', Placanje = 1, StopaPDV = 21, "
                                         "BrFakture = 'F-1', Knjizeno = 0, TipkPDV = 1, TipuPDV = 1")});
    }

    // A column of one line.
    QVariant kolona(const QString& tabela, int broj, int redBroj, const QString& ime)
    {
        // Table and column names cannot be bound as parameters, so they are spliced into the text;
        // the two keys are bound.
        return con().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Broj = ? AND RedBroj = ?").arg(ime, tabela),
                            {broj, redBroj});
    }
    Money iznos(const QString& tabela, int broj, int redBroj, const QString& ime)
    {
        return MojModul::ZaokruziIznos(kolona(tabela, broj, redBroj, ime), 4);
    }

    // An engine bound as the editor binds one.
    std::unique_ptr<costing::Kalkulacija> vezi(int tip, const QString& objekat, int broj, const QDate& datum)
    {
        auto k = costing::Kalkulacija::napravi();
        if (!k)
            return nullptr;
        // The engine is given a plain pointer to this fixture's connection, so it must be
        // destroyed before the fixture.
        k->setTip(tip);
        k->conKalk = &con();
        k->setObjekat(objekat);
        k->setU_Objekat(QStringLiteral("01"));
        // A refused number gives a warning, not a null: the engine still comes back, and its
        // greska() can be examined.
        if (!k->setBroj(broj))
            qWarning("%s", qPrintable(k->greska().opis));
        k->setDatum(datum);
        return k;
    }
};

} // namespace vrk::test
