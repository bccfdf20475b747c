/*
 * Seeds one database per test and then lets the test add documents row by row. pripremiPopis has
 * to succeed first, because the insert helpers run on the connection and tables it prepares. Each
 * helper returns whether its SQL succeeded, so callers can wrap it in a check. A header and its
 * lines are tied together only by the number passed to both, and the caller names the table, so
 * the same two helpers fill counts, warehouse levellings and retail levellings.
 */
#pragma once
// A working database for counts and levellings: the posting fixture's
// warehouse "01" and shop "02", a warehouse "03" kept at purchase prices,
// items 5, 6 (a code of 20 characters) and 7, two tariffs (21 % and 7 %),
// and helpers for count headers and lines and for ledger lines of an item.

#include "../../tests/PostingFixture.h"

#include "platform/ado/Recordset.h"

#include <QtCore/QDate>

namespace vrk::test {

class PopisFixture : public PostingFixture
{
public:
    bool pripremiPopis(int dialect)
    {
        if (!pripremi(dialect))
            return false;
        // The count and levelling types with their numbering, as a new book has them.
        for (int promena : {100, 103, 104, 120, 123, 124, 223})
            if (const auto* r = db::templates::standardnaPromena(promena); !r || !db::upisiVrstuPromene(con(), *r))
                return false;
        // Item 7 is given no barcode, unlike 5 and 6. The prices matter to tests that compare
        // amounts: item 5 sells at 12 and is bought at 8.
        return izvrsi({
                   QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES ('03', 'Magacin NC', 2, 1, 1)"),
                   QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Barkod, Tip, Tarifa, Cena, NabCena, FakCena) "
                                  "VALUES (5, 'A5', 'Sapun', 'kom', '8600000000005', 0, 'T21', 12, 8, 0)"),
                   QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Barkod, Tip, Tarifa, Cena, NabCena, FakCena) "
                                  "VALUES (6, 'ABCDEFGHIJKLMNOPQRST', 'Sampon', 'l', '86000000000061234567', 0, 'T7', 20, 10, 0)"),
                   QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tip, Tarifa, Cena, NabCena, FakCena) "
                                  "VALUES (7, 'C7', 'Krema', 'kom', 0, 'T21', 9, 5, 0)"),
                   QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa, Republicki, KontoR_MP) VALUES ('T21', 21, 20, '4700')"),
                   QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa, Republicki, KontoR_MP) VALUES ('T7', 7, 7, '4701')"),
               });
    }
    // The table name is spliced into the text because a placeholder cannot stand for an
    // identifier; the values are bound. The document text follows from the number, so header 1
    // becomes "D-1".
    bool zaglavlje(const QString& tabela, int broj, int promena, const QString& objekat, const QDate& datum,
                   int knjizeno = 0, int protokol = 0)
    {
        return con().execute(QStringLiteral("INSERT INTO %1 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno, Protokol) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?)")
                                 .arg(tabela),
                             {broj, promena, QStringLiteral("D-%1").arg(broj), datum, objekat, knjizeno, protokol});
    }
    // Tests fill this by position: {1, 5, 2, "12.10", "11.90"} is row 1, item 5, quantity 2, cena
    // 12.10 and kCena 11.90, with defaults for the rest. A member inserted in the middle would
    // shift those values.
    struct Linija
    {
        int redBroj;
        int sifra;
        double kolicina;
        QString cena = QStringLiteral("0");
        QString kCena = QStringLiteral("0");
        QString iznos = QStringLiteral("0");
        QString tarifa = QStringLiteral("T21");
        // Independent of tarifa: a test that sets 19 here still writes T21 unless it changes both.
        double stopa = 21;
        double kKolicina = 0;
        QString nabCena = QStringLiteral("0");
    };
    bool linija(const QString& tabela, int broj, const Linija& l)
    {
        // The parsed value is dereferenced at once, so each amount must be text that Money can
        // parse, written with a decimal point.
        auto m = [](const QString& t) { return QVariant::fromValue(*Money::parse(t)); };
        return con().execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, Cena, KCena, Iznos, Tarifa, Stopa, "
                                            "KKolicina, NabCena) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                 .arg(tabela),
                             {broj, l.redBroj, l.sifra, l.kolicina, m(l.cena), m(l.kCena), m(l.iznos), l.tarifa, l.stopa,
                              l.kKolicina, m(l.nabCena)});
    }
    // One ledger document of one line of the item: ulaz in, izlaz out.
    bool knjizenje(int protokol, int promena, const QDate& datum, const QString& objekat, int sifra, double ulaz, double izlaz)
    {
        // The line is inserted only when the header went in; it is row 1 at the fixed price 12.
        return con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Dokument, Datum, Objekat) VALUES (?, ?, ?, ?, ?)"),
                             {protokol, promena, QStringLiteral("R-%1").arg(protokol), datum, objekat})
               && con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Sifra, Ulaz, Izlaz, Cena) "
                                               "VALUES (?, 1, ?, ?, ?, 12)"),
                                {protokol, sifra, ulaz, izlaz});
    }
    // A stock row of the item at the location: price 3, purchase price 1.
    bool zaliha(const QString& objekat, int sifra, double zalihe)
    {
        return con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, NabCena) VALUES (?, ?, ?, 3, 1)"),
                             {objekat, sifra, zalihe});
    }
    QVariant skalar(const QString& sql, const QVariantList& p = {}) { return con().scalar(sql, p); }
};

} // namespace vrk::test
