#pragma once
// A working database for the daily takings: the till fixture's shop "02",
// till documents of a day added with their lines, and takings rows and
// trade-book lines written directly.

#include "KasaFixture.h"

#include "db/Vrednosti.h"

namespace vrk::test {

class PazariFixture : public KasaFixture
{
public:
    // A till document with one line (amount with VAT, discount %, rate %).
    bool dokument(int broj, int promena, int placanje, double iznos, double rabat, double stopa,
                  const QDate& datum = QDate(2025, 3, 5), const QString& objekat = QStringLiteral("02"),
                  const QString& partner = QStringLiteral("0000"))
    {
        return con().execute(QStringLiteral("INSERT INTO Izlaz0 (Broj, Promena, Dokument, Datum, Objekat, Partner, Placanje) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                             {broj, promena, QString::number(broj), QDateTime(datum, QTime(10, 30)), objekat, partner,
                              placanje})
               && con().execute(QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Stopa) "
                                               "VALUES (?, 1, 1, 1, ?, ?, ?, ?)"),
                                {broj, QVariant::fromValue(Money::fromDouble(iznos)), rabat,
                                 QVariant::fromValue(Money::fromDouble(iznos)), stopa});
    }
    // A retail invoice to the named buyer "0012", of a type the till posts
    // to the ledger itself.
    bool racunKupcu(int broj, int placanje, double iznos, double stopa)
    {
        return izvrsi({QStringLiteral("UPDATE VrstePromena SET KFinansijsko = 1 WHERE Promena = 205")})
               && dokument(broj, 205, placanje, iznos, 0, stopa, QDate(2025, 3, 5), QStringLiteral("02"),
                           QStringLiteral("0012"));
    }
    // The day the tests copy: cash at both rates with a discount, a named
    // buyer's credit, a cash dispatch note to retail and a type left out of
    // the takings.
    bool danKase()
    {
        return dokument(1, 206, 2, 121.00, 10, 21) && dokument(2, 206, 2, 107.00, 0, 7) && racunKupcu(3, 4, 242.00, 21)
               && dokument(4, 207, 2, 60.50, 0, 21) && dokument(5, 204, 2, 1000.00, 0, 21);
    }
    // A takings row with its cash parts (Ukupno their sum unless given).
    bool pazar(const QString& objekat, const QString& kasa, const QDate& datum, double iznos, double iznosNS,
               int protokol = 0, int tkok = 0, std::optional<double> ukupno = std::nullopt)
    {
        const auto m = [](double x) { return QVariant::fromValue(Money::fromDouble(x)); };
        return con().execute(QStringLiteral("INSERT INTO Pazari (Objekat, Kasa, Datum, Pazar, Iznos, IznosNS, Iznos0, Ukupno, "
                                            "Protokol, TKOk) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"),
                             {objekat, kasa, datum, m(iznos + iznosNS), m(iznos), m(iznosNS),
                              m(ukupno ? *ukupno : iznos + iznosNS), protokol, tkok});
    }
};

} // namespace vrk::test
