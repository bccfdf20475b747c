/*
 * Fills the trade book TrgKnjiga with a small, fixed set of charges and takings. pripremiKnjige()
 * sets the business year, prepares the document types, adds the master rows and then writes the
 * four lines through linija(), stopping at the first failure. Tests can call linija() themselves
 * to add further lines.
 */
#pragma once
// A working database with a shop's trade book: shop "02" (type 3),
// warehouse "01" (type 2), a location "51" of type 51, document type 107
// (short name "Kalk"), supplier "00123" ("Dobavljač", "Bar") and four
// lines of 2025: two charges of 107 and two cash takings.

#include "KasaFixture.h"

#include "db/StrukturaBaze.h"
#include "db/Vrednosti.h"

namespace vrk::test {

class KnjigeFixture : public KasaFixture
{
public:
    bool pripremiKnjige(int dialect)
    {
        // The base preparation is called directly, not pripremiKasu(), so the till's types and
        // partners are not added by this method.
        if (!pripremi(dialect))
            return false;
        app::appState().Godina = QStringLiteral("2025");
        db::StrukturaBaze s(con(), QStringLiteral("2025"));
        if (!s.VrstePromenaSkr())
            return false;
        // Charges are 500 in January and 100 in February, takings 200 and 50, so the book stands
        // at 300 after January and 350 after February.
        return izvrsi({
            QStringLiteral("UPDATE VrstePromena SET OpisSkracen = 'Kalk' WHERE Promena = 107"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES ('51', 'Skladište', 51, 0, 1)"),
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('00123', 'Dobavljač', 'Bar')"),
        }) && linija(QDate(2025, 1, 15), QStringLiteral("1"), 107, QStringLiteral("00123"), QStringLiteral("F-9"), 500, 0, 1)
               && linija(QDate(2025, 1, 20), QStringLiteral("Pazar gotovina"), 0, QStringLiteral("0000"), {}, 0, 200, 2,
                         QDate(2025, 1, 21), 200)
               && linija(QDate(2025, 2, 5), QStringLiteral("2"), 107, QStringLiteral("00123"), QStringLiteral("F-10"), 100, 0, 3)
               && linija(QDate(2025, 2, 6), QStringLiteral("Pazar gotovina"), 0, QStringLiteral("0000"), {}, 0, 50, 4);
    }

    bool linija(const QDate& datum, const QString& dokument, int promena, const QString& partner, const QString& faktura,
                double zaduzenje, double pazar, int redBroj, const QDate& datumUplate = {}, double uplata = 0,
                const QString& objekat = QStringLiteral("02"), int protokol = 0)
    {
        // An empty invoice, a type of 0 and an invalid payment date are stored as typed nulls,
        // while amounts of 0 stay 0. The takings of 6 February thus have a null payment date
        // beside a payment of 0. The caller gives redBroj; nothing here numbers the lines or
        // checks for duplicates.
        const bool ok = con().execute(
            QStringLiteral("INSERT INTO TrgKnjiga (Objekat, RedBroj, Datum, Dokument, Partner, FakturaDobavljaca, Promena, "
                           "Protokol, Zaduzenje, Pazar, DatumUplate, IznosUplate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {objekat, redBroj, datum, dokument, partner, faktura.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : faktura,
             promena == 0 ? QVariant(QMetaType::fromType<int>()) : promena, protokol,
             QVariant::fromValue(Money::fromDouble(zaduzenje)), QVariant::fromValue(Money::fromDouble(pazar)), datumUplate.isValid() ? QVariant(datumUplate) : QVariant(QMetaType::fromType<QDate>()),
             QVariant::fromValue(Money::fromDouble(uplata))});
        if (!ok)
            qWarning("%s", qPrintable(con().lastErrorText()));
        return ok;
    }
};

} // namespace vrk::test
