/*
 * Fills a test database for the service-invoice tests with plain SQL and reads amounts back from
 * it. A test opens the connection, calls pripremiUsluge once, then writes heads and lines with the
 * two insert helpers, which bypass the form and its checks. Each step reports failure by returning
 * false, so a test should check the result before going on.
 */
#pragma once
// A working book for the service invoices: partners and items of the
// invoicing fixture, the goods-invoice tables, document types, tariffs with
// dated rates (P1 21 %, P2 10 %, T15 15 %) and the payment table.  Service
// heads and lines are written by the helpers below.
#include "invoicing/tests/InvoicingFixture.h"

#include "db/TabeleUsluga.h"
#include "platform/core/Money.h"

namespace vrk::test {

struct UslugeFixture : InvoicingFixture
{
    // The working year is shared application state, set here because most test documents are dated
    // 2024. A test with documents of another year sets it again before opening the form.
    UslugeFixture() { app::appState().Godina = QStringLiteral("2024"); }

    // An amount of the first row, as the program reads it.
    Money iznos(const QString& sql, const QVariantList& vrednosti = {})
    {
        ado::Recordset rs;
        // A failed query and an empty result both give -999999, so a comparison with an expected
        // amount fails instead of matching a genuine 0.
        if (!rs.open(sql, con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, vrednosti) || rs.eof())
            return Money::fromInt(-999999);
        const QVariant v = rs.value(0);
        return v.typeId() == qMetaTypeId<Money>() ? v.value<Money>() : Money::fromDouble(v.toDouble());
    }

    // The steps build on each other and stop at the first failure. With saTabelamaUsluga false the
    // last one, preparing the service tables, is left out.
    bool pripremiUsluge(bool saTabelamaUsluga = true)
    {
        if (!pripremiSve())
            return false;
        if (!napravi({QStringLiteral("Racun0"), QStringLiteral("Racun"), QStringLiteral("VrstePromena"),
                      QStringLiteral("Tarife"), QStringLiteral("Placanje"), QStringLiteral("Objekat"),
                      QStringLiteral("Stanje"), QStringLiteral("Putnici")}))
            return false;
        // The UPDATEs need items 10 to 12 to exist already, since matching no row is no SQL error.
        // Tests rest on these values: item 10 at 100 with 21 % gives 121 with VAT, item 11 at 0
        // has its line refused.
        if (!izvrsi({QStringLiteral("CREATE TABLE TarifeStope (Tarifa VARCHAR(4), Stopa NUMERIC(19,4), DatumOd TIMESTAMP, "
                                    "DatumDo TIMESTAMP, DrzavaId INTEGER)"),
                     QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife) VALUES ('P1', 'Opsta')"),
                     QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife) VALUES ('P2', 'Posebna')"),
                     QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife) VALUES ('T15', 'Petnaest')"),
                     QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('01', 'Magacin', 2)"),
                     QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('40', 'Usluge', 5)"),
                     QStringLiteral("UPDATE Artikli SET Tarifa = 'P1', Cena = 100, Barkod = '12345678' WHERE Sifra = 10"),
                     QStringLiteral("UPDATE Artikli SET Tarifa = 'P1', Cena = 0, Barkod = '7654321' WHERE Sifra = 11"),
                     QStringLiteral("UPDATE Artikli SET Tarifa = 'P2', Cena = 10 WHERE Sifra = 12")}))
            return false;
        // The start in 2000 lies before every document date the tests use; DatumDo stays NULL,
        // leaving the rate without an end.
        for (const auto& [t, s] : {std::pair{"P1", 21}, std::pair{"P2", 10}, std::pair{"T15", 15}})
            if (!con().execute(QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd) VALUES (?, ?, ?)"),
                               {QLatin1String(t), s, QDateTime(QDate(2000, 1, 1), QTime(0, 0))}))
                return false;
        // A type with no standard template is skipped silently; only a failed write ends the
        // setup.
        for (int p : {224, 229, 230, 237})
            if (const auto* r = db::templates::standardnaPromena(p); r && !db::upisiVrstuPromene(con(), *r))
                return false;
        if (!saTabelamaUsluga)
            return true;
        QString why;
        if (!db::pripremiTabeleUsluga(con(), why)) {
            qWarning("%s", qPrintable(why));
            return false;
        }
        return true;
    }

    bool glavaUsluge(int broj, const QString& dokument, int promena, const QDate& datum, const QString& objekat = "40",
                     const QString& partner = "0001", int knjizeno = 0, const QVariant& jikr = {})
    {
        // The date is bound twice, so Valuta equals Datum. Without a jikr a null string is bound,
        // which stores NULL rather than empty text.
        const bool ok = con().execute(
            QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument, Promena, Datum, Valuta, Objekat, Partner, Knjizeno, "
                           "Placanje, SaPorezom, TipkPDV, TipuPDV, Jikr) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, 1, 1, 1, ?)"),
            {broj, dokument, promena, datum, datum, objekat, partner, knjizeno,
             jikr.isValid() ? jikr : QVariant(QMetaType::fromType<QString>())});
        if (!ok)
            qWarning("%s", qPrintable(con().lastErrorText()));
        return ok;
    }

    // Iznos is price times quantity without the discount: 2 at "10.00" stores 20.00 whatever rabat
    // is. The tariff is P1 even when stopa is not 21.
    bool stavkaUsluge(int broj, int redBroj, double kolicina, const char* cena, double stopa, int sifra = 10,
                      const char* cenaSaPdv = "0", double rabat = 0)
    {
        const Money c = *Money::parse(QLatin1String(cena));
        const bool ok = con().execute(
            QStringLiteral("INSERT INTO RacunU (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Stopa, Porez, Iznos, "
                           "Tarifa, CenaSaPdv, Opis) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, 'P1', ?, 'usluga')"),
            {broj, redBroj, sifra, kolicina, QVariant::fromValue(c), rabat, stopa,
             QVariant::fromValue(c.multipliedBy(kolicina, 2)),
             QVariant::fromValue(*Money::parse(QLatin1String(cenaSaPdv)))});
        if (!ok)
            qWarning("%s", qPrintable(con().lastErrorText()));
        return ok;
    }
};

} // namespace vrk::test
