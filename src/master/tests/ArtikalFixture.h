/*
 * Seeds an open test database and stands in for a document's line grid, so that item entry can be
 * checked without a real grid. A test opens the database first, runs pripremiArtikle next and then
 * adds goods documents with dokument, since the ledger lines refer to the seeded items. Both write
 * through con(), which needs the opened database. LazniGrid touches no database: it records what
 * is written to it, and the tests read its public fields.
 */
#pragma once
// A working database with items, locations, tariffs and dated rates, the
// goods ledger and price lists, and a line grid that keeps its cells in
// memory, for the item object's tests.

#include "PartnerFixture.h"
#include "db/StrukturaBaze.h"
#include "master/items/LineGrid.h"

#include <QtCore/QHash>

namespace vrk::test {

class LazniGrid : public master::LineGrid
{
public:
    explicit LazniGrid(const QStringList& kolone) : imena(kolone) {}
    // Case is ignored, so "sifra" finds "Sifra". The first match wins, and -1 makes both writers
    // below refuse the column.
    int polozajKolone(const QString& ime) const override
    {
        for (int i = 0; i < imena.size(); ++i)
            if (imena.at(i).compare(ime, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    QVariant vrednost(const QString& ime) const override { return celije.value(ime); }
    bool postaviVrednost(const QString& ime, const QVariant& v) override
    {
        if (polozajKolone(ime) < 0)
            return false;
        // Kept under the caller's spelling, so read it back with the same one. A column that was
        // not written gives an invalid QVariant.
        celije.insert(ime, v);
        return true;
    }
    bool postaviPodnozje(const QString& ime, const QString& tekst) override
    {
        if (polozajKolone(ime) < 0)
            return false;
        podnozja.insert(ime, tekst);
        return true;
    }
    QString tag() const override { return oznaka; }
    void fokus() override { ++fokusa; }
    int visinaRedaTwips() const override { return visina; }
    int tekucaKolona() const override { return kolona; }
    void postaviTekucuKolonu(int k) override { kolona = k; }
    void posaljiPoruku(int p) override { poruke << p; }

    QStringList imena;
    QHash<QString, QVariant> celije;
    QHash<QString, QString> podnozja;
    QString oznaka;
    int fokusa = 0;
    // 240 twips are 12 points. The entry test raises this to 1200 to get the tall-row case, which
    // ends in column 1.
    int visina = 240;
    int kolona = 0;
    QList<int> poruke;
};

struct ArtikalFixture : PartnerFixture
{
    bool pripremiArtikle()
    {
        // The order of names is free, because napravi walks the template and picks the tables
        // listed here. A name the template lacks is passed over without failing. Partneri is made
        // without the partner upgrade steps, which only pripremi runs.
        if (!napravi({QStringLiteral("Objekat"), QStringLiteral("Tarife"), QStringLiteral("Artikli"),
                      QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                      QStringLiteral("Cenovnici"), QStringLiteral("Cenovnik"), QStringLiteral("Partneri")}))
            return false;
        // Made from its own definition, in the dialect of the connection, and before the inserts
        // below that fill it.
        for (const QString& sql : db::StrukturaBaze::tarifeStopeTable().createStatements(con().dialect()))
            if (!con().execute(sql))
                return false;
        // The rows carry the edge cases the tests count on. P1 has 17 in Tarife but 21 in
        // TarifeStope from 2018, so the year and day decide the rate. P7 and P8 at 7.5 and 8.5
        // both come out as 8. Item 1 has no FakCena and falls back to its NabCena of 1, item 3 is
        // inactive, and item 5 has a ten-digit barcode that a thirteen-digit one with three
        // leading zeros must reach.
        return izvrsi({
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('01', 'Magacin', 2, 0)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('02', 'Prodavnica', 3, 0)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('03', 'Nabavni', 2, 1)"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) "
                           "VALUES ('P1', 'Opsta', 17, 17, 1)"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) "
                           "VALUES ('0', 'Nulta', 0, 0, 0)"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) "
                           "VALUES ('P7', 'Pola', 7.5, 7.5, 0)"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) "
                           "VALUES ('P8', 'Pola', 8.5, 8.5, 0)"),
            QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) "
                           "VALUES ('P1', 21, '2018-01-01 00:00:00', NULL)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Barkod, Cena, NabCena, "
                           "FakCena, Pakovanje, Grama, MPCena) VALUES (1, '000123', 'Mleko 1l', 'KOM', 'P1', "
                           "'8600000000017', 1.5, 1, NULL, 12, 500, 2)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Barkod, Cena, NabCena, "
                           "FakCena, Pakovanje, Grama, MPCena) VALUES (2, '000200', 'Sir', 'kg', 'P1', "
                           "'0001234567', 10, 8, 9, 0, 250, 12)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena, Status) "
                           "VALUES (3, '000300', 'Neaktivan', 'kom', 'P1', 4, 0)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena, Grama) "
                           "VALUES (4, 'O''Brien', 'Kafa', 'kom', 'P1', 3, 100)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Barkod, Cena) "
                           "VALUES (5, '000500', 'Hleb', 'KOM', 'P1', '1234567890', 1)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena, NabCena) "
                           "VALUES (7, '000700', 'Ulje', 'l', 'P1', 5, 4)"),
        });
    }

    // A goods document: header and its lines (item, in, out, purchase
    // price, value amount).
    struct Linija
    {
        int sifra;
        double ulaz;
        double izlaz;
        double nabCena;
        // A QVariant, so that a line can be stored with NULL instead of an amount. In the average,
        // 3 received at 3 with an amount of 1 give (3 * 3 + 1) / 3 = 3.333.
        QVariant iznosUlaz = 0;
    };
    // The protokol also serves as Broj and must be new. The partner may be a null QVariant, and an
    // empty list writes a header alone.
    bool dokument(int protokol, const QDate& datum, const QString& objekat, const QVariant& partner,
                  const QList<Linija>& linije)
    {
        // The header goes first, since the table refuses a line whose Protokol has no Robno row.
        if (!con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum, Partner) "
                                          "VALUES (?, ?, 100, ?, ?, ?)"),
                           {protokol, protokol, objekat, datum, partner})) {
            qWarning("%s", qPrintable(con().lastErrorText()));
            return false;
        }
        // Lines are numbered from 1 in list order; a number already taken in the document is
        // refused.
        int red = 0;
        for (const Linija& l : linije)
            if (!con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                              "NabCena, IznosUlaz) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                               {protokol, ++red, objekat, l.sifra, l.ulaz, l.izlaz, l.nabCena, l.iznosUlaz})) {
                qWarning("%s", qPrintable(con().lastErrorText()));
                // The header and the lines before the failing one stay in the table.
                return false;
            }
        return true;
    }
};

} // namespace vrk::test
