/*
 * Builds the data that consignment tests work on and reads results back, with SQL run directly on
 * the connection. pripremiKomision comes first, since it prepares the base fixture and adds the
 * partners and items that later rows refer to. The inserting helpers return false when a statement
 * fails. Reading goes through skalar, which gives an empty value instead of an error.
 */
#pragma once
// A working database for consignments: the template's tables with their
// first rows, the consignor "000007" (Dobavljac doo) and a second supplier,
// the items 10 to 14 (10 and 11 supplied by the consignor) and small
// helpers for assortment lines, retail costings, stock and till sales.

#include "../../tests/PostingFixture.h"

#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QDate>

namespace vrk::test {

class KomisionFixture : public PostingFixture
{
public:
    bool pripremiKomision(int dialect)
    {
        if (!pripremi(dialect))
            return false;
        return izvrsi({
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('000007', 'Dobavljac doo')"),
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('000008', 'Drugi doo')"),
            artikal(10, "A10", "Sapun", "000007", "5.5", "2", "12"),
            artikal(11, "B11", "Sampon", "000007", "7.25", "3", "15"),
            artikal(12, "X12", "Krema", "000008", "4", "0", "9"),
            artikal(13, "C13", "Pasta", "", "1.5", "1", "3.5"),
            // Code "12" on another id: a typed 12 finds the id first.
            artikal(41, "12", "Cetka", "", "2", "0", "4"),
            artikal(42, "14", "Konac", "", "2", "0", "4"),
        });
    }
    // The purchase price comes before the retail price in the arguments, but after it in the
    // column list, so the order of the replacements matters. For item 13 the text gets Cena 3.5,
    // NabCena 1.5 and, from the empty supplier, a NULL in Dobavljac. Texts are put between quotes
    // as they are, so they must not contain an apostrophe.
    static QString artikal(int sifra, const char* kod, const char* naziv, const char* dobavljac, const char* nabCena,
                           const char* rabat, const char* cena)
    {
        return QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tip, Tarifa, Cena, NabCena, "
                              "FakCena, Rabat, Dobavljac) VALUES (%1, '%2', '%3', 'kom', 0, 'P1', %4, %5, 0, %6, %7)")
            .arg(sifra)
            .arg(QLatin1String(kod), QLatin1String(naziv), QLatin1String(cena), QLatin1String(nabCena),
                 QLatin1String(rabat))
            .arg(*dobavljac ? QStringLiteral("'%1'").arg(QLatin1String(dobavljac)) : QStringLiteral("NULL"));
    }
    // Adds the header only, dated 1 January 2024 with a period of 30; its lines come from
    // stavka().
    bool komision(int broj, const QString& partner)
    {
        return con().execute(QStringLiteral("INSERT INTO Komision0 (Komision, Partner, OdDatuma, Period) VALUES (?, ?, ?, 30)"),
                             {broj, partner, QDate(2024, 1, 1)});
    }
    // Both amounts must be texts that Money::parse accepts, as its result is dereferenced at once.
    bool stavka(int komision, int sifra, const QString& nabCena, const QString& rabat)
    {
        return con().execute(QStringLiteral("INSERT INTO Komision (Komision, Sifra, NabCena, Rabat) VALUES (?, ?, ?, ?)"),
                             {komision, sifra, QVariant::fromValue(*Money::parse(nabCena)),
                              QVariant::fromValue(*Money::parse(rabat))});
    }
    // A retail costing of the partner with one line of the item.
    bool kalkMp(int broj, const QVariant& datum, const QString& partner, int sifra, const QVariant& fakCena,
                const QVariant& rabat)
    {
        // The line is inserted only if the header was. Number 5 gives the document "MP-5", at
        // location '02'. Date, invoice price and discount are variants, so a test can also pass a
        // null for them.
        return con().execute(QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Partner) "
                                            "VALUES (?, 105, ?, ?, '02', ?)"),
                             {broj, QStringLiteral("MP-%1").arg(broj), datum, partner})
               && con().execute(QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina, FakCena, Rabat) "
                                               "VALUES (?, 1, ?, 1, ?, ?)"),
                                {broj, sifra, fakCena, rabat});
    }
    // Price 3 and purchase price 1 are fixed; only the location, the item and the quantity vary.
    bool zaliha(const QString& objekat, int sifra, double zalihe)
    {
        return con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, NabCena) VALUES (?, ?, ?, 3, 1)"),
                             {objekat, sifra, zalihe});
    }
    // A till document with its lines (item, quantity, price).
    struct Prodaja
    {
        int sifra;
        double kolicina;
        QString cena;
    };
    // Writes the header, then the lines, numbered from 1 in list order: two sales get RedBroj 1
    // and 2. No transaction is opened here, so a failing line does not by itself take back the
    // rows before it.
    bool kasa(int broj, const QVariant& datum, const QString& objekat, bool knjizeno, const QList<Prodaja>& stavke)
    {
        if (!con().execute(QStringLiteral("INSERT INTO Izlaz0 (Broj, Dokument, Datum, Objekat, Partner, Knjizeno) "
                                          "VALUES (?, ?, ?, ?, '000002', ?)"),
                           {broj, QStringLiteral("K-%1").arg(broj), datum, objekat, knjizeno ? 1 : 0}))
            return false;
        int rb = 0;
        for (const Prodaja& s : stavke)
            if (!con().execute(QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (?, ?, ?, ?, ?)"),
                               {broj, ++rb, s.sifra, s.kolicina, QVariant::fromValue(*Money::parse(s.cena))}))
                return false;
        return true;
    }
    // A query that fails and one that finds no row both give an invalid variant. broj() turns that
    // into 0, so an expected 0 does not prove that the query ran.
    QVariant skalar(const QString& sql, const QVariantList& p = {})
    {
        ado::Recordset rs;
        if (!rs.open(sql, con(), ado::CursorType::Static, ado::LockType::ReadOnly, p) || rs.eof())
            return {};
        return rs.value(0);
    }
    int broj(const QString& sql, const QVariantList& p = {}) { return skalar(sql, p).toInt(); }
    Money iznos(const QString& sql, const QVariantList& p = {}) { return MojModul::NzIznos(skalar(sql, p)); }
    // Makes every later write of the table's rows that match the condition
    // fail, on either database.
    bool odbij(const QString& tabela, const QString& dogadjaj, const QString& uslov)
    {
        // PostgreSQL needs a function for the trigger to call, while SQLite takes the body in the
        // trigger itself. The names are fixed and nothing is replaced, so a second call on the
        // same database fails while the first trigger exists. The condition is placed in the WHEN
        // clause as given, so it names columns through NEW or OLD.
        if (postgres())
            return izvrsi({QStringLiteral("CREATE FUNCTION odbij_red() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                          "'odbijeno'; END $$ LANGUAGE plpgsql"),
                           QStringLiteral("CREATE TRIGGER odbij BEFORE %1 ON %2 FOR EACH ROW WHEN (%3) EXECUTE "
                                          "FUNCTION odbij_red()")
                               .arg(dogadjaj, tabela, uslov)});
        return izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, "
                                      "'odbijeno'); END")
                           .arg(dogadjaj, tabela, uslov)});
    }
};

} // namespace vrk::test
