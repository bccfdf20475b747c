/*
 * Extends the costing fixture: pripremiWizard() runs the base set-up, adds the invoice, numbering,
 * partner and ledger tables, and seeds two more items and six document types. A test then plants
 * source documents, either with racun() as bare invoice rows or with otpremnica() as goods-ledger
 * rows whose stock effect is applied at once. Results are read back through redovi(), which
 * flattens a query into text that can be compared. All of it runs on the connection con() of the
 * base.
 */
#pragma once
// A working database for the costing wizard: the costing fixture's items
// and tariffs plus a lower-rate tariff and its item, invoices and delivery
// notes, till documents, the goods ledger and the ledger tables the
// un-posting reads, and the document types the wizard numbers.

#include "costing/tests/KalkulacijaFixture.h"

#include "goods/posting/clsRobno.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtCore/QRegularExpression>

namespace vrk::test {

struct KalkWizardFixture : KalkulacijaFixture
{
    bool pripremiWizard()
    {
        // The base comes first because the inserts below go into its Tarife and Artikli tables.
        if (!pripremi())
            return false;
        app::konta().KontoDobavljaci = QStringLiteral("4350");
        // The && chain makes the tables before it fills them, so a false from napravi() ends the
        // set-up with no insert tried. Item 3 shows its rate in its prices: FakCena 1 at 7 % gives
        // Cena 1.07.
        return napravi({QStringLiteral("Racun0"), QStringLiteral("Racun"), QStringLiteral("Izlaz0"),
                        QStringLiteral("Izlaz"), QStringLiteral("VrstePromena"), QStringLiteral("Brojac"),
                        QStringLiteral("Autoinc"), QStringLiteral("Partneri"), QStringLiteral("Promet"),
                        QStringLiteral("tPromet"), QStringLiteral("Nalog")})
               && izvrsi({
                   QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) "
                                  "VALUES ('P2', 'Niza', 7, 7, 0)"),
                   QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena, NabCena, "
                                  "FakCena, Grama, Carina) VALUES (3, '000300', 'Hleb', 'KOM', 'P2', 1.07, 0.8, 1, 0, 0)"),
                   QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena, NabCena, "
                                  "FakCena, Grama, Carina) VALUES (5000001, '500001', 'Interni', 'KOM', 'P1', 1, 1, 1, "
                                  "0, 0)"),
                   tip(105, "Kalkulacija MP", "U", "K"), tip(107, "Kalkulacija MP iz VP", "U", "M"),
                   tip(127, "Konsignacija", "U", "S"), tip(205, "IRM", "I", "R"), tip(206, "PB", "I", "P"),
                   tip(222, "Otpremnica", "I", "O"),
                   QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('0001', 'Dobavljac')"),
                   QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('6600', 'Magacin')"),
               });
    }

    static QString tip(int promena, const char* opis, const char* ui, const char* prefiks)
    {
        // The number fills %1, then the three-text arg() fills %2 to %4 in one pass, so a percent
        // sign inside a text is not expanded again. The texts land between SQL quotes and must
        // hold no apostrophe.
        return QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, UI, VrstaNaloga, KnjigaTK, Zalihe, "
                              "Interni, KnjigaPDV, KFinansijsko, Duzina, Prefiks, Broj) VALUES (%1, '%2', '%3', 20, 0, "
                              "1, 0, 0, 0, 5, '%4', 0)")
            .arg(promena)
            .arg(QLatin1String(opis), QLatin1String(ui), QLatin1String(prefiks));
    }

    // An invoice or delivery note with lines (item, quantity, price, discount).
    struct Linija
    {
        int sifra;
        double kolicina;
        double cena;
        // May be left out of the braces: {3, 2, 1.07} is item 3, quantity 2, price 1.07, no
        // discount.
        double rabat = 0;
    };
    // No transaction is opened here, so after a false result the header or earlier lines may
    // already be in the tables.
    bool racun(int broj, const QString& dokument, const QDate& datum, const QString& partner,
               const QList<Linija>& linije, const QString& objekat = QStringLiteral("01"))
    {
        if (!con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Partner, Objekat) "
                                          "VALUES (?, ?, 222, ?, ?, ?)"),
                           {broj, dokument, datum, partner, objekat})) {
            qWarning("%s", qPrintable(con().lastErrorText()));
            return false;
        }
        int rb = 0;
        for (const Linija& l : linije) {
            // Tariff and rate follow the item as seeded above: 3 gives P2 and 7, any other code P1
            // and 21.
            const QString tarifa = l.sifra == 3 ? QStringLiteral("P2") : QStringLiteral("P1");
            if (!con().execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Tarifa, "
                                              "Stopa) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                               {broj, ++rb, l.sifra, l.kolicina, l.cena, l.rabat, tarifa, l.sifra == 3 ? 7 : 21})) {
                qWarning("%s", qPrintable(con().lastErrorText()));
                return false;
            }
        }
        return true;
    }

    // A goods-ledger delivery note (type 222) out of location 01, its stock
    // effect applied as a posting applies it.
    bool otpremnica(int protokol, const QString& dokument, const QString& partner, const QList<Linija>& linije)
    {
        // The argument protokol serves twice, as the ledger key and as Broj, so pass a different
        // one for each note.
        if (!con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Dokument, Datum, Objekat, Partner, "
                                          "Broj) VALUES (?, 222, ?, ?, '01', ?, ?)"),
                           {protokol, dokument, QDate(2024, 5, 2), partner, protokol})) {
            qWarning("%s", qPrintable(con().lastErrorText()));
            return false;
        }
        int rb = 0;
        for (const Linija& l : linije)
            if (!con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Izlaz, "
                                              "Ulaz, Cena, Rabat) VALUES (?, ?, '01', ?, ?, 0, ?, ?)"),
                               {protokol, ++rb, l.sifra, l.kolicina, l.cena, l.rabat})) {
                qWarning("%s", qPrintable(con().lastErrorText()));
                return false;
            }
        // The stock step gets just the key, so header and lines have to be in the tables by now;
        // its result becomes the helper's.
        goods::clsRobno r;
        r.setKonekcija(&con());
        return r.PrimeniUticaj(protokol, 1, 1);
    }

    // The rows of a query as "a|b|c", numbers in their shortest form.
    QStringList redovi(const QString& sql, const QVariantList& vrednosti = {})
    {
        // An empty list means either no rows or a failed query; the warning tells the two apart.
        QStringList out;
        QSqlQuery q;
        if (!con().select(q, sql, vrednosti)) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(con().lastErrorText()));
            return out;
        }
        while (q.next()) {
            QStringList red;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                // Codes such as "0000" stay text; numbers (PostgreSQL gives
                // numerics as text) show in their shortest form.
                static const QRegularExpression brojcani(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?$"));
                // A leading zero keeps a value as text: 0000 and 02 fail the pattern, while 0 and
                // 7.0000 pass, the latter printed as 7. With up to 12 significant digits, -0.50
                // becomes -0.5.
                bool broj = brojcani.match(v.toString()).hasMatch();
                const double d = v.toString().toDouble();
                red << (v.isNull() ? QStringLiteral("null")
                        : broj     ? QString::number(d, 'g', 12)
                                   : v.toString());
            }
            out << red.join(QLatin1Char('|'));
        }
        return out;
    }
};

} // namespace vrk::test
