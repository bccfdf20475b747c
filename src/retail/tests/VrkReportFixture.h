/*
 * Fills a working database with a small, fixed set of goods invoices whose dates, posting marks
 * and customers differ just enough to tell a report's filters and groupings apart. A test asks for
 * the fixture by dialect; it is built on first use, kept in the test's own array and made the
 * active database again on each request. Preparation runs from the schema additions through the
 * lookup rows and the category views to the invoices, since the later rows refer to the earlier
 * ones. Any failed step ends it with false.
 */
#pragma once
// A working database of goods invoices for the commercial sales report:
// three salesmen (AB, ABC, XY), two items in two categories of one
// program, four posted invoices of March 2025 in three locations (one
// written at 23:00 of 10 March), one unposted, and two January invoices a
// day apart across the first week's end.  Invoice 1 is the example line:
// 1 × 100.00 less 10 % and 10 % extra at 21 %.

#include "master/tests/MasterFixture.h"

#include "db/Ddl.h"
#include "db/Money.h"
#include "db/PoglediKategorija.h"
#include "platform/dialogs/MessageService.h"

#include <QtCore/QDateTime>

namespace vrk::test {

class VrkReportFixture : public MasterFixture
{
public:
    // The period runs from 1 to 10 March with both ends meant to count. Invoices 6 and 7 of
    // January lie outside it.
    static QDate od() { return QDate(2025, 3, 1); }
    static QDate doDana() { return QDate(2025, 3, 10); }

    // The run state and the message service are global, so they must be pointed at this fixture
    // again whenever a test changes database. Clearing the messages keeps those of an earlier test
    // out of the next one's checks.
    void aktiviraj(int dialect)
    {
        db::runState().conBaza = &database->connection();
        db::runState().KonekcijaBaze = database->spec();
        db::runState().TipBaze = dialect;
        MessageService::install(&messages);
        messages.clear();
    }

    using Baze = std::unique_ptr<VrkReportFixture>[2];
    // Dialect 1 uses slot 0 and any other dialect slot 1. The array owns the fixtures and the
    // returned pointer is only borrowed. Null means the database could not be opened, which a test
    // can treat as a reason to skip.
    static VrkReportFixture* zaDijalekt(Baze& baze, int dialect)
    {
        auto& baza = baze[dialect == 1 ? 0 : 1];
        if (!baza) {
            auto nova = std::make_unique<VrkReportFixture>();
            if (!nova->pripremi(dialect)) {
                // With a database open, a failure means that the rows themselves were refused, so
                // the whole run stops with the database's error text.
                if (nova->database)
                    qFatal("the invoice fixture could not be written: %s", qPrintable(nova->con().lastErrorText()));
                return nullptr;
            }
            // Stored only after full preparation, so a half-filled fixture is never handed out and
            // the next call tries again.
            baza = std::move(nova);
        }
        baza->aktiviraj(dialect);
        return baza.get();
    }

    bool pripremi(int dialect)
    {
        if (!openWorking(dialect))
            return false;
        // The added columns have to exist before the inserts below name them; RabatEx is filled by
        // racun().
        for (const db::ColumnDef& k : db::templates::partneriUpgradeColumns())
            if (!db::addColumnIfMissing(con(), QStringLiteral("Partneri"), k))
                return false;
        if (!db::addColumnIfMissing(con(), QStringLiteral("Racun"), db::ColumnDef::real(QStringLiteral("RabatEx"))))
            return false;
        // The item rows further down lose their closing bracket through chopped(1), so that the
        // unit, tariff and zero prices can be appended to each.
        QStringList sql;
        sql << QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (2, 10, 'Pica')")
            << QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Grupa, Klasa) VALUES (4, 101, 'Sokovi', 10, 7)")
            << QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Grupa, Klasa) VALUES (4, 1234, 'Vode', 10, 8)")
            << QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES ('AB', 'Ana')")
            << QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES ('ABC', 'Bojan')")
            << QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES ('XY', 'Ceca')")
            // The partner upgrades make the types table; a new book lacks it.
            << QStringLiteral("CREATE TABLE PartneriTipovi (Tip INTEGER NOT NULL PRIMARY KEY, TipPartnera VARCHAR(50))")
            << QStringLiteral("INSERT INTO PartneriTipovi (Tip, TipPartnera) VALUES (1, 'Veleprodaja')");
        for (const char* p : {"('K10001', 'Kupac A', 'Bar', 1, 'HR', 'R1')", "('K10002', 'Kupac A dva', 'Bar', 1, 'HR', 'R1')",
                              "('K200', 'Kupac B', 'Budva', 2, 'MP', 'R2')"})
            sql << QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, Tip, Kategorija, Ruta) VALUES ")
                       + QLatin1String(p);
        // Item 1: no package size, half a kilo; item 2: six to a package.
        for (const char* a : {"(1, 'A1', 'Sok', 10, 101, '123', 0.5, 0.6, 0, 1, 'S1')",
                              "(2, 'A2', 'Voda', 10, 1234, '1234', 0, 1, 6, 0, 'S2')"})
            sql << QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Grupa, Kategorija, Podgrupa, NetoTezina, "
                                  "Tezina, Pakovanje, Zapremina, SifraKodDobavljaca, JM, Tip, Tarifa, Cena, NabCena, FakCena) "
                                  "VALUES ")
                       + QString::fromLatin1(a).chopped(1) + QStringLiteral(", 'kom', 0, 'P1', 0, 0, 0)");
        sql << QStringLiteral("INSERT INTO Podgrupe (Podgrupa, Grupa, Naziv) VALUES ('123', '1', 'Sokovi robna')");
        if (!izvrsi(sql) || !db::napraviPogledeKategorija(con()))
            return false;
        // Late on the period's last day: a filter comparing with the bare date 10 March, which
        // means midnight, would lose invoice 5.
        const QDateTime kasno(QDate(2025, 3, 10), QTime(23, 0));
        // Invoice 2 is the one whose Partner (K10002) and PartnerGk (K10001) differ. Invoice 4 is
        // unposted and has 100 pieces, so counting it by mistake shows at once. 4 January 2025 is
        // a Saturday and 5 January a Sunday, so invoices 6 and 7 fall into different weeks when
        // weeks begin on Sunday.
        return racun(1, "F-1", QDate(2025, 3, 5), "01", "K10001", "K10001", "AB", 1, {1, 1, 100, 10, 10})
               && racun(2, "F-2", QDate(2025, 3, 5), "02", "K10002", "K10001", "ABC", 2, {2, 6, 10, 0, 0})
               && racun(3, "F-3", QDate(2025, 3, 6), "11", "K200", "K200", "XY", 1, {1, 2, 50, 0, 0})
               && racun(4, "F-4", QDate(2025, 3, 6), "01", "K200", "K200", "XY", 0, {1, 100, 1, 0, 0})
               && racun(5, "F-5", kasno, "02", "K200", "K200", "XY", 1, {2, 1, 5, 0, 0})
               && racun(6, "F-6", QDate(2025, 1, 4), "01", "K200", "K200", "XY", 1, {2, 1, 1, 0, 0})
               && racun(7, "F-7", QDate(2025, 1, 5), "01", "K200", "K200", "XY", 1, {2, 1, 1, 0, 0});
    }

    // Filled by position: {2, 6, 10, 0, 0} is six pieces of item 2 at 10.00 without discounts.
    struct Linija
    {
        int sifra;
        double kolicina, cena, rabat, rabatEx;
    };
    // Writes the header and then its single line, with type 231 and the rate 21 fixed. `datum` is
    // a QVariant so that a date with or without a time can be given. Iznos is quantity times price
    // before both discounts: invoice 2 gets 6 × 10 = 60.00. If the line fails, the header stays
    // written.
    bool racun(int broj, const char* dok, const QVariant& datum, const char* objekat, const char* partner,
               const char* partnerGk, const char* putnik, int knjizeno, const Linija& l)
    {
        return con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat, Partner, PartnerGk, "
                                            "Putnik, Placanje, Knjizeno) VALUES (?, ?, 231, ?, ?, ?, ?, ?, 1, ?)"),
                             {broj, QString::fromLatin1(dok), datum, QString::fromLatin1(objekat),
                              QString::fromLatin1(partner), QString::fromLatin1(partnerGk), QString::fromLatin1(putnik),
                              knjizeno})
               && con().execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, RabatEx, "
                                               "Iznos, Stopa) VALUES (?, 1, ?, ?, ?, ?, ?, ?, 21)"),
                                {broj, l.sifra, l.kolicina, QVariant::fromValue(Money::fromDouble(l.cena)), l.rabat,
                                 l.rabatEx, QVariant::fromValue(Money::fromDouble(l.kolicina * l.cena))});
    }
};

} // namespace vrk::test
