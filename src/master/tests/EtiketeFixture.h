/*
 * Fills an open MasterFixture database with the rows a label list is read from. Tables come first,
 * then the category views, then the rows, and a failure at any stage ends the work with false.
 * Each document is a header in a table ending in 0 and lines in its partner table, tied by Broj.
 * The numbers 10 to 50 differ by kind, so a number looked up in the wrong pair of tables finds
 * nothing.
 */
#pragma once
// A working database with items in categories and groups and one document
// of each kind the label list is built from: a retail costing of three
// lines, a wholesale costing, a goods invoice, a count and a wholesale
// levelling.

#include "MasterFixture.h"
#include "db/PoglediKategorija.h"

namespace vrk::test {

// Call it after the fixture's open, since con() needs the database. The only location added is 02,
// while the fixture's default location is 01, so a test that relies on the default has no Objekat
// row for it.
inline bool napraviDokumenteZaEtikete(MasterFixture& f)
{
    // The || order matters: the views are attempted only once the tables have been made.
    if (!f.napravi({QStringLiteral("Artikli"), QStringLiteral("Kategorije"), QStringLiteral("Objekat"),
                    QStringLiteral("KalkMP0"), QStringLiteral("KalkMP"), QStringLiteral("Kalk0"), QStringLiteral("Kalk"),
                    QStringLiteral("Racun0"), QStringLiteral("Racun"), QStringLiteral("Popis0"), QStringLiteral("Popis"),
                    QStringLiteral("Nivel0"), QStringLiteral("Nivel")})
        || !db::napraviPogledeKategorija(f.con()))
        return false;
    // Item 1 has its label fields filled, and its Kategorija 7 and Grupa 3 match the rows of Nivo
    // 4 and 2; items 2 and 3 name neither. The barcodes have 13 digits, 8 digits and a hyphen
    // among the digits. Item 3 appears only in costing 10, with quantity 0. In costing 20 the
    // first line gives 10 * 1.21 = 12.1, while the second keeps its own 5.5. The prices 1.005 and
    // 2.345 lie halfway between two cents, so a change in rounding can show there.
    return f.izvrsi({
        QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('02', 'Prodavnica Centar', 3)"),
        QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 7, 'Slatkiši')"),
        QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (2, 3, 'Prehrana')"),
        QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod, Cena, Sastav, ProizvodjacIme, Zemlja, "
                       "ZemljaUvoza, Grama, SifraKodDobavljaca, Kategorija, Grupa) VALUES (1, 'A1', 'Čokolada', "
                       "'5901234123457', 2.5, 'kakao', 'Fabrika', 'Srbija', 'Italija', 500, 'SKU-1', 7, 3)"),
        QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod, Cena, Sastav, Opis) "
                       "VALUES (2, 'A2', 'Keks', '96385074', 1.2, 'brašno', 'čuvati na suvom')"),
        QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod, Cena) VALUES (3, 'A3', 'Sok', '1234-567', 3)"),
        // Retail costing 10: lines written out of order, RedBroj gives the order.
        QStringLiteral("INSERT INTO KalkMP0 (Broj, Dokument, Datum, Objekat, DatumFakture) "
                       "VALUES (10, 'K-10', '2024-03-05', '02', '2024-03-04')"),
        QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina, Cena, PrCenaKom) VALUES (10, 2, 2, 5, 1.005, 1.2)"),
        QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina, Cena, PrCenaKom) VALUES (10, 1, 1, 3, 1.5, 1.99)"),
        QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina, Cena, PrCenaKom) VALUES (10, 3, 3, 0, 2, 3.5)"),
        // Wholesale costing 20: a line without a retail price takes the VAT on top.
        QStringLiteral("INSERT INTO Kalk0 (Broj, Dokument, Datum, Objekat) VALUES (20, 'V-20', '2024-03-05', '02')"),
        QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Kolicina, Cena, MPCena, Stopa) VALUES (20, 1, 1, 2, 10, 0, 21)"),
        QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Kolicina, Cena, MPCena, Stopa) VALUES (20, 2, 2, 1, 4, 5.5, 21)"),
        QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Datum, Objekat) VALUES (30, 'R-30', '2024-03-05', '02')"),
        QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (30, 1, 2, 4, 1.25)"),
        QStringLiteral("INSERT INTO Popis0 (Broj, Dokument, Datum, Objekat) VALUES (40, 'P-40', '2024-03-05', '02')"),
        QStringLiteral("INSERT INTO Popis (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (40, 1, 1, 7, 2.345)"),
        QStringLiteral("INSERT INTO Nivel0 (Broj, Dokument, Datum, Objekat) VALUES (50, 'N-50', '2024-03-05', '02')"),
        QStringLiteral("INSERT INTO Nivel (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (50, 1, 2, 1, 1.4)"),
    });
}

} // namespace vrk::test
