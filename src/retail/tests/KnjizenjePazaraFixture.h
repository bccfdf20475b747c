/*
 * Prepares the accounts and settings for posting daily takings, and reads the result back in a
 * form that can be compared. A test calls pripremiKnjizenje(), writes takings with red() or
 * triDana(), runs the posting, and then looks at the journal order through stavke() and saldo(),
 * the issued-invoice book through ira() and the takings' keys through kljucevi(). A separate book
 * writer that refuses its rows serves the failure path.
 */
#pragma once
// A 2025 book under the new chart for the takings posting: shop "02" with
// its own stock, margin, revenue and expense accounts, shop "03" for a
// second block, the three days of March the posting tests share, and the
// order's lines and book rows read back as text.

#include "PazariFixture.h"

#include "core/registry/KnjigePDV.h"
#include "core/registry/Motori.h"
#include "db/Formatiranje.h"
#include "vat/PDVPr.h"

namespace vrk::test {

class KnjizenjePazaraFixture : public PazariFixture
{
public:
    bool pripremiKnjizenje(int dialect)
    {
        if (!pripremiKasu(dialect))
            return false;
        // The year, chart, date format and accounts below are application-wide state, and this
        // class does not put the earlier values back. The date format is set in both the options
        // and the run state so that the two agree.
        app::appState().Godina = QStringLiteral("2025");
        app::appState().NoviKontniPlan = true;
        app::opcije().FormatDatuma = QStringLiteral("dd.MM.yy");
        db::runState().FormatDatuma = QStringLiteral("dd.MM.yy");
        app::konta().KontoPorez = QStringLiteral("4700");
        app::konta().KontoPorezUkalk = QStringLiteral("1344");
        vat::registrujKnjige();
        // Shop '02' already exists and is updated, while '03' is new. Their accounts differ in the
        // last digit, as in 13202 and 13203, so a line booked to the wrong shop shows in its
        // account.
        return izvrsi({
            QStringLiteral("UPDATE Objekat SET Konto = '13202', Ruc = '13292', Realizac = '60402', Trosak = '50102' "
                           "WHERE Objekat = '02'"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK, Konto, Ruc, Realizac, Trosak) "
                           "VALUES ('03', 'Prodavnica 3', 3, 0, 1, '13203', '13293', '60403', '50103')"),
        });
    }

    // A takings row by its cash parts; Ukupno their sum unless given.
    bool red(const QString& objekat, const QString& kasa, const QDate& datum, double iznos, double pdv, double iznosNS,
             double pdvNS, double iznos0, double popust = 0, std::optional<double> ukupno = std::nullopt,
             int protokol = 0)
    {
        const auto m = [](double x) { return QVariant::fromValue(Money::fromDouble(x)); };
        // The parts include their tax, so the tax is not added again: 1210 + 107 + 0 gives 1317,
        // with 217 in UkPdv. Passing ukupno makes a row whose parts do not add up to its total.
        const double u = ukupno ? *ukupno : iznos + iznosNS + iznos0;
        return con().execute(QStringLiteral("INSERT INTO Pazari (Objekat, Kasa, Datum, Pazar, Iznos, Pdv, IznosNS, PdvNS, "
                                            "Iznos0, Ukupno, UkPdv, Popust, Protokol, TKOk) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                                            "?, ?, ?, ?, ?, 0)"),
                             {objekat, kasa, datum, m(u), m(iznos), m(pdv), m(iznosNS), m(pdvNS), m(iznos0), m(u),
                              m(pdv + pdvNS), m(popust), protokol});
    }

    // 01.03 both rates, 02.03 two tills (general and zero rate), 03.03 a return.
    bool triDana(const QString& objekat = QStringLiteral("02"))
    {
        // The days come to 1317, 705 and -121, together 1901: 1694 at the general rate, 107 at the
        // lower and 100 at zero. The tax is 294 + 7 = 301. The second day is split over two rows,
        // so a posting by day has to add them up.
        return red(objekat, QStringLiteral("1"), QDate(2025, 3, 1), 1210, 210, 107, 7, 0)
               && red(objekat, QStringLiteral("1"), QDate(2025, 3, 2), 605, 105, 0, 0, 0)
               && red(objekat, QStringLiteral("2"), QDate(2025, 3, 2), 0, 0, 0, 0, 100)
               && red(objekat, QStringLiteral("1"), QDate(2025, 3, 3), -121, -21, 0, 0, 0);
    }

    static QString iznos(const QVariant& v) { return MojModul::NzIznos(v).toString(2); }

    // The order's lines: number|account|shop|text|day|debit|credit|kind|key.
    QStringList stavke(const QString& nalog = QStringLiteral("290331"))
    {
        // The default order number has the shape the posting form proposes, the kind followed by
        // month and day: 29 and 0331. A tenth field follows the nine named above, "opis" when the
        // line has a description and empty when it is null. An order without lines gives an empty
        // list, a failed query the marker.
        QStringList out;
        QSqlQuery q;
        if (!con().select(q, QStringLiteral("SELECT RedBroj, Konto, RJ, Dokument, Datum, Duguje, Potrazuje, Promena, "
                                            "Protokol, Opis FROM tPromet WHERE Nalog = ? ORDER BY RedBroj"),
                          {nalog}))
            return {QStringLiteral("<greška>")};
        while (q.next())
            out << QStringList{q.value(0).toString(), MojModul::NzTekst(q.value(1)), MojModul::NzTekst(q.value(2)),
                               MojModul::NzTekst(q.value(3)), MojModul::NzDatum(q.value(4)).toString(QStringLiteral("dd.MM")),
                               iznos(q.value(5)), iznos(q.value(6)), q.value(7).toString(), q.value(8).toString(),
                               q.value(9).isNull() ? QString() : QStringLiteral("opis")}
                       .join(u'|');
        return out;
    }

    // Debit and credit sums of the order's lines on one account.
    QString saldo(const QString& konto, const QString& nalog = QStringLiteral("290331"))
    {
        // A sum without grouping returns one row even when no line matches, so an account without
        // lines is not reported as an error.
        QSqlQuery q;
        if (!con().select(q, QStringLiteral("SELECT SUM(Duguje), SUM(Potrazuje) FROM tPromet WHERE Nalog = ? AND Konto = ?"),
                          {nalog, konto})
            || !q.next())
            return QStringLiteral("<greška>");
        return iznos(q.value(0)) + u'/' + iznos(q.value(1));
    }

    QStringList ira()
    {
        // Rows come by shop and then by Record. The fifth to eleventh fields are amounts; the date
        // carries its year here, unlike in stavke().
        QStringList out;
        QSqlQuery q;
        if (!con().select(q, QStringLiteral("SELECT Tip, Partner, Dokument, Naziv, IznosRn, OsnovicaNS, OsnPotr, PorPotr, "
                                            "OsnPotrNS, PorPotrNS, Oslob, Protokol, Datum, RedBroj, Objekat FROM ira "
                                            "ORDER BY Objekat, Record")))
            return {QStringLiteral("<greška>")};
        while (q.next())
            out << QStringList{q.value(0).toString(), MojModul::NzTekst(q.value(1)), MojModul::NzTekst(q.value(2)),
                               MojModul::NzTekst(q.value(3)), iznos(q.value(4)), iznos(q.value(5)), iznos(q.value(6)),
                               iznos(q.value(7)), iznos(q.value(8)), iznos(q.value(9)), iznos(q.value(10)),
                               q.value(11).toString(), MojModul::NzDatum(q.value(12)).toString(QStringLiteral("dd.MM.yyyy")),
                               q.value(13).toString(), MojModul::NzTekst(q.value(14))}
                       .join(u'|');
        return out;
    }

    QStringList kljucevi()
    {
        // Ordering by day before till makes the result of triDana() predictable: before posting it
        // is 02|1|0, 02|1|0, 02|2|0, 02|1|0.
        return redovi(QStringLiteral("SELECT Objekat, Kasa, Protokol FROM Pazari ORDER BY Objekat, Datum, Kasa"));
    }
};

// A book writer that refuses every row, to force a failure at the book row.
class KnjigePdvOdbija : public app::KnjigePDV
{
public:
    app::KontirIshod UpisIra(ado::Connection&, const app::UpisIraPodaci&) override
    {
        // The refusal carries its own text, so a test can tell this failure from another one.
        return app::KontirIshod::greska(-1, QStringLiteral("knjiga zaključana"));
    }
    app::KontirIshod UpisUra(ado::Connection&, const app::UpisUraPodaci&, app::OdgovorUra, QString*) override
    {
        // The plain false converts to an outcome without the text that UpisIra gives.
        return false;
    }
    // Numbering still succeeds, so a caller that asks for a number first gets as far as the
    // refused write.
    qint32 DajRedBroj(ado::Connection&, const QString&, const QString&, int) override { return 1; }
};

} // namespace vrk::test
