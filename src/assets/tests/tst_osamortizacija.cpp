// The accounting depreciation without a window, on both databases: the
// months of use, the straight-line amounts to the cent with the rest of the
// base taken in the last period, the recapitulation over the calculation,
// the posting into the asset history and into an automatic journal order,
// all or nothing.
#include "testsupport/TestMain.h"
#include "AmortizacijaPodaci.h"
#include "assets/depreciation/OSAmortKnjizenje.h"
#include "assets/depreciation/OSAmortRekapitulacija.h"
#include "assets/depreciation/OSAmortStanje.h"
#include "assets/depreciation/OSAmortizacija.h"
#include "core/schema/Konta.h"
#include "db/Vrednosti.h"
#include "platform/ado/Command.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>


using namespace vrk;
using namespace vrk::assets;

namespace tst_osamortizacija_detail {

using test::iznos;

// Expects ISO text such as 2024-03-10. Qt returns an invalid QDate for text it cannot parse, so a
// mistyped literal would act as an absent date in the tests below.
QDate d(const char* t) { return QDate::fromString(QLatin1String(t), Qt::ISODate); }

// The rows of a statement, each as its columns joined by '|', amounts to
// the given decimals.
QStringList redovi(ado::Connection& con, const QString& sql, int decimala = 2)
{
    // Every result goes through text so that one expected list serves both databases, whatever
    // column type each of them reports for an amount or a date. The price is that the column order
    // in the SELECT is part of the expected value.
    ado::Recordset rs;
    // A statement that fails comes back as one row holding the error text, so a QCOMPARE against
    // real rows fails and prints the cause.
    if (!rs.open(sql, con))
        return {QStringLiteral("greška: ") + con.lastErrorText()};
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QStringList r;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            // NULL becomes an empty column and not a zero, so an asset with no months and one with
            // 0 months stay distinguishable. Amounts are rounded half to even to the requested
            // decimals, dates are written as ISO, and other values are trimmed so that padded text
            // compares equal to plain text.
            const QVariant v = rs.value(i);
            const int t = rs.field(i).type();
            if (v.isNull())
                r << QString();
            else if (t == int(ado::DataType::Currency) || t == int(ado::DataType::Numeric) || t == int(ado::DataType::Double))
                r << MojModul::NzIznos(v).rounded(decimala, Rounding::HalfEven).toString(decimala);
            else if (t == int(ado::DataType::Date) || t == int(ado::DataType::DBDate) || t == int(ado::DataType::DBTimeStamp))
                r << MojModul::NzDatum(v).toString(Qt::ISODate);
            else
                r << v.toString().trimmed();
        }
        out << r.join(u'|');
    }
    return out;
}

} // namespace tst_osamortizacija_detail

using namespace tst_osamortizacija_detail;

// Each test starts from the register that init() prepares and reads the effects back through
// upit(). Many expected values rest on the five assets 000001 to 000005 of that register, whose
// year 2024 comes to 333.34 + 100.12 + 333.32 + 120.19 + 0.00 = 886.97. A change to the fixture's
// assets therefore moves the totals in most of the tests.
class TstOSAmortizacija : public QObject
{
    Q_OBJECT
    test::BazePoVrsti baze;
    // Set by init() before each test and not deleted here. con() dereferences it, so neither con()
    // nor upit() may be called before init() has got a fixture.
    test::AssetsFixture* f = nullptr;

    ado::Connection& con() { return f->con(); }
    QStringList upit(const QString& sql, int decimala = 2) { return redovi(con(), sql, decimala); }

    // The end of the period is the first day after it: 2025-01-01 stands for a year whose document
    // is dated 2024-12-31. The order name is filled in even when gk is false. zameni is the leave
    // to replace a document of the same name; without it a second posting of the year is refused.
    KnjizenjeAmortizacije godina2024(bool gk = false, bool zameni = false)
    {
        KnjizenjeAmortizacije k;
        k.obracun = {d("2024-01-01"), d("2025-01-01"), QString(), QString()};
        k.godina = QStringLiteral("2024");
        k.uGlavnuKnjigu = gk;
        k.zameni = zameni;
        k.nalog = QStringLiteral("OS");
        return k;
    }
    // Assets whose accumulated depreciation is not the sum of their
    // depreciation lines.
    QStringList neuskladjeno()
    {
        // The left join keeps assets that have no depreciation line, and COALESCE gives them a sum
        // of 0, so such an asset must have 0 in the register too. Kinds 100 and 101 are the two
        // that the posting writes.
        QStringList out;
        for (const QString& r : upit(QStringLiteral("SELECT o.InvBroj, o.OtpisanaVr, COALESCE(SUM(p.OtpisanaVr), 0) "
                                                    "FROM Osn o LEFT JOIN OSPromet p ON p.InvBroj = o.InvBroj AND "
                                                    "p.Promena IN (100, 101) GROUP BY o.InvBroj, o.OtpisanaVr "
                                                    "ORDER BY o.InvBroj"))) {
            // Both sums are compared as whole cents, so the binary form of a value such as 100.12
            // cannot make equal amounts differ. A row without three columns is reported as well,
            // which lets the error row of a failed statement through to the test's message.
            const QStringList k = r.split(u'|');
            if (k.size() != 3 || qRound64(k[1].toDouble() * 100) != qRound64(k[2].toDouble() * 100))
                out << r;
        }
        return out;
    }
    // What the posting may change, to compare before and after a refusal.
    QStringList stanje()
    {
        // Covers document headers, their lines, the register, and the headers and lines of the
        // automatic order. The general ledger itself is not in the list; a test that needs it adds
        // Promet on its own. Each part is ordered, since two snapshots are compared position by
        // position.
        return upit(QStringLiteral("SELECT Broj, Dokument, Promena FROM OsDok ORDER BY Broj"))
               + upit(QStringLiteral("SELECT Broj, RedBroj, InvBroj, OtpisanaVr FROM OSPromet ORDER BY Broj, RedBroj"))
               + upit(QStringLiteral("SELECT InvBroj, OtpisanaVr FROM Osn ORDER BY InvBroj"))
               + upit(QStringLiteral("SELECT Nalog, Stavki, UkupnoDuguje FROM tPrometBr ORDER BY Nalog"))
               + upit(QStringLiteral("SELECT Nalog, RedBroj, Konto, Duguje, Potrazuje FROM tPromet ORDER BY RedBroj"));
    }

private slots:
    // Global data: Qt runs every test function once for each dialect row, and within that once for
    // each row of the function's own data.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        // Qt calls init() before every data row, so a posting made by one row is followed by a new
        // call of pripremi() before the next. A null fixture means that the PostgreSQL case has no
        // server to run on, and QSKIP in init() leaves out the test it was called for.
        QFETCH_GLOBAL(int, dialect);
        f = baze.pripremi(dialect);
        if (!f)
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        registrujRutineAmortizacije();
    }
    void cleanupTestCase() { baze.clear(); }

    // The rows fix the counting rule: whole calendar months, the month of activation included and
    // the month of the end date excluded. Activated on 10 March with the end on 1 July gives March
    // to June, 4. The end on 31 December gives 11, on 1 January 12, because the day within the
    // month does not count.
    void meseci_data()
    {
        QTest::addColumn<QDate>("aktivirano");
        QTest::addColumn<QDate>("prodato");
        QTest::addColumn<QDate>("od");
        QTest::addColumn<QDate>("do_");
        QTest::addColumn<int>("meseci");  // -1: empty
        const QDate jan = d("2024-01-01");
        QTest::newRow("aktivirano 10. marta") << d("2024-03-10") << QDate() << jan << d("2024-07-01") << 4;
        QTest::newRow("do 31. decembra") << d("2023-05-01") << QDate() << jan << d("2024-12-31") << 11;
        QTest::newRow("do 1. januara") << d("2023-05-01") << QDate() << jan << d("2025-01-01") << 12;
        QTest::newRow("posle kraja") << d("2024-08-01") << QDate() << jan << d("2024-07-01") << 0;
        QTest::newRow("bez datuma") << QDate() << QDate() << jan << d("2025-01-01") << -1;
        // The month of disposal counts: sold on 20 May in a period from January gives 5. Sold
        // before the period gives 0, not an empty result.
        QTest::newRow("otudjeno ranije") << d("2020-01-01") << d("2023-11-20") << jan << d("2025-01-01") << 0;
        QTest::newRow("otudjeno u periodu") << d("2020-01-01") << d("2024-05-20") << jan << d("2025-01-01") << 5;
    }
    void meseci()
    {
        QFETCH(QDate, aktivirano);
        QFETCH(QDate, prodato);
        QFETCH(QDate, od);
        QFETCH(QDate, do_);
        QFETCH(int, meseci);
        // The function returns an optional, and value_or(-1) turns the empty one into the -1 of
        // the data row. Without an activation date the count is unknown, which differs from 0
        // months of use.
        QCOMPARE(MeseciKoriscenja(aktivirano, prodato, od, do_).value_or(-1), meseci);
        // A life of 0 depreciates nothing whatever the months.
        UlazAmortizacije u;
        u.aktivirano = aktivirano;
        u.prodato = prodato;
        u.nabavnaVr = Money::fromInt(1000);
        const RezultatAmortizacije r = IzracunajAmortizaciju(u, od, do_);
        // The distinction between unknown and zero must survive into the result: the amount is
        // absent when the months are, and present but zero otherwise.
        QCOMPARE(r.amortizacija.has_value(), meseci >= 0);
        QVERIFY(r.amortizacija.value_or(Money()).isZero() && r.amortizMes.isZero() && r.amortizGod.isZero());
    }

    // The year 2024 through the routine as the window calls it; the
    // recapitulation by account reads the same rows.
    void godinaDoCenta()
    {
        // Calls the calculation by its routine name with named parameters, where the other tests
        // call ObracunajAmortizaciju directly. It relies on init() having registered the routines
        // on this run.
        ado::Command cmd(&con(), QStringLiteral("OSAmortizacijaKS"), ado::CommandType::StoredProcedure);
        // A single space as account or location means no filter: all five assets come back below.
        // The end date is again the first day after the period.
        const struct { const char* ime; ado::DataType tip; QVariant v; } p[] = {
            {"@datOd", ado::DataType::DBDate, d("2024-01-01")},
            {"@datDo", ado::DataType::DBDate, d("2025-01-01")},
            {"@Konto", ado::DataType::VarWChar, QStringLiteral(" ")},
            {"@Objekat", ado::DataType::VarWChar, QStringLiteral(" ")}};
        for (const auto& x : p) {
            ado::Parameter par;
            par.name = QLatin1String(x.ime);
            par.type = int(x.tip);
            par.size = 10;
            par.setValue(x.v);
            QVERIFY(cmd.appendParameter(par));
        }
        QVERIFY2(cmd.execute(), qPrintable(con().lastErrorText()));
        // AmortizGod to 4 decimals, AmortizMes to 3: 600.75 / 60 = 10.0125
        // goes to the even 10.012 (away from zero it would be 10.013).
        QCOMPARE(upit(QStringLiteral("SELECT InvBroj, Meseci, AmortizGod, OtpisanaVrPg FROM OsObrAm ORDER BY InvBroj"), 4),
                 QStringList({"000001|12|333.3333|0.0000", "000002|10|120.1500|0.0000", "000003|12|333.3333|666.6800",
                              "000004|12|120.1500|480.5600", "000005|12|250.0000|500.0000"}));
        // The monthly amount is the one that the period is built from, so its third decimal
        // matters: 1000.00 / 36 gives 27.778, and twelve of those give 333.336, not the 333.3333
        // of the yearly column.
        QCOMPARE(upit(QStringLiteral("SELECT InvBroj, AmortizMes FROM OsObrAm ORDER BY InvBroj"), 3),
                 QStringList({"000001|27.778", "000002|10.012", "000003|27.778", "000004|10.012", "000005|20.833"}));
        // 000001 takes 12 x 27.778 = 333.336, so 333.34. 000002 takes 10 x 10.012 = 100.12. 000003
        // has only 1000.00 - 666.68 = 333.32 left and takes that. 000004 would take 12 x 10.012 =
        // 120.14 and leave 0.05 behind, so in its last period it takes the whole rest, 600.75 -
        // 480.56 = 120.19. 000005 is already written off and takes nothing.
        QCOMPARE(upit(QStringLiteral("SELECT InvBroj, Amortizacija, OtpisanaVr, SadasnjaVr, AmortizacijaTG FROM OsObrAm "
                                     "ORDER BY InvBroj")),
                 QStringList({"000001|333.34|333.34|666.66|333.34", "000002|100.12|100.12|500.63|100.12",
                              "000003|333.32|1000.00|0.00|333.32", "000004|120.19|600.75|0.00|120.19",
                              "000005|0.00|500.00|0.00|0.00"}));
        ado::Recordset rs;
        // Has to follow the calculation, since it reads the working table that the routine filled.
        // Account 1440 sums 333.34 + 333.32 + 0.00 = 666.66 and 1450 sums 100.12 + 120.19 =
        // 220.31. The count includes 000005 although its amount is zero.
        QVERIFY(rs.open(Rekapitulacija(0, true, false).sql, con()));
        QStringList rek;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            rek << rs.value(QStringLiteral("Konto")).toString() + u'|' + rs.value(QStringLiteral("broj")).toString() + u'|'
                       + iznos(rs.value(QStringLiteral("Amortizacija"))) + u'|' + iznos(rs.value(QStringLiteral("OtpisanaVr")));
        QCOMPARE(rek, QStringList({"1440|3|666.66|1833.34", "1450|2|220.31|700.87"}));
    }

    // The calculation over the register gives, asset by asset, what the
    // rule gives for the same values: disposals before and inside the
    // period, a life in months ending inside it, no life, no activation,
    // a residual value, depreciation already past the base and lines of the
    // period already posted.
    void obracunKaoPravilo()
    {
        // Six months, March to August, with the period starting in the middle of a year. The
        // opening accumulated amount therefore cannot simply be the year's opening.
        const QDate od = d("2024-03-01"), doDatuma = d("2024-09-01");
        // The literals feed both sides, the database row and the input of the rule, so the two
        // cannot drift apart. A nullptr date becomes NULL in the table and an invalid QDate in the
        // rule; a nullptr in posle means that no line of the period exists. The entries must stay
        // in rising order of inventory number, because the result is read in that order.
        const struct { const char* inv; const char* nab; const char* rez; const char* otp; int god; int mj;
                       const char* akt; const char* prod; const char* posle; } a[] = {
            {"B01", "1234.57", "34.57", "150.00", 0, 17, "2023-06-15", nullptr, "50.00"},
            {"B02", "999.99", "0", "0", 4, 0, "2022-02-01", "2024-05-20", nullptr},
            {"B03", "800.00", "0", "100.00", 3, 0, "2022-02-01", "2024-01-10", nullptr},
            {"B04", "700.01", "0", "600.00", 0, 28, "2022-05-01", nullptr, nullptr},
            {"B05", "500.00", "0", "0", 0, 0, "2023-01-01", nullptr, nullptr},
            {"B06", "500.00", "0", "0", 2, 0, nullptr, nullptr, nullptr},
            {"B07", "300.00", "0", "310.00", 1, 0, "2023-01-01", nullptr, nullptr},
            {"B08", "600.75", "0.25", "12.35", 5, 0, "2024-04-30", "2024-08-31", "12.35"}};
        QStringList ocekivano;
        for (const auto& x : a) {
            const QVariant prod = x.prod ? QVariant(d(x.prod)) : QVariant();
            // Location 02 holds none of the fixture's assets, so the calculation filtered to it
            // returns exactly these eight rows.
            QVERIFY2(con().execute(QStringLiteral("INSERT INTO Osn (InvBroj, NabavnaVr, RezidVr, OtpisanaVr, VijekGodina, "
                                                  "VijekMjeseci, DatumAktiviranja, DatumProdaje, Konto, Objekat) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '1440', '02')"),
                                   {QLatin1String(x.inv), QLatin1String(x.nab), QLatin1String(x.rez), QLatin1String(x.otp),
                                    x.god, x.mj, x.akt ? QVariant(d(x.akt)) : QVariant(), prod}),
                     qPrintable(con().lastErrorText()));
            if (x.posle)
                QVERIFY(con().execute(QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Datum, Iznos, "
                                                     "OtpisanaVr, OtpisanaVr1) VALUES (1, 100 + ?, ?, 101, ?, 0, ?, 0)"),
                                      {int(ocekivano.size()), QLatin1String(x.inv), d("2024-04-30"), QLatin1String(x.posle)}));
            // The optionals from Money::parse are dereferenced unchecked, so every amount in the
            // table above has to be a valid number. posleOd is zero when there is no line, the
            // same as what an empty sum in the database has to amount to.
            UlazAmortizacije u;
            u.aktivirano = x.akt ? d(x.akt) : QDate();
            u.prodato = x.prod ? d(x.prod) : QDate();
            u.nabavnaVr = *Money::parse(QLatin1String(x.nab));
            u.rezidVr = *Money::parse(QLatin1String(x.rez));
            u.otpisanaVr = *Money::parse(QLatin1String(x.otp));
            u.posleOd = x.posle ? *Money::parse(QLatin1String(x.posle)) : Money();
            u.vijekGodina = x.god;
            u.vijekMjeseci = x.mj;
            const RezultatAmortizacije r = IzracunajAmortizaciju(u, od, doDatuma);
            // The order of the columns repeats the SELECT after the calculation, and an absent
            // value becomes an empty text as redovi() writes NULL. Four decimals on both sides
            // show a difference in rounding that two would hide.
            ocekivano << QStringList{QLatin1String(x.inv), r.meseci ? QString::number(*r.meseci) : QString(),
                                     r.amortizacija ? r.amortizacija->toString(4) : QString(), r.amortizGod.toString(4),
                                     r.amortizMes.toString(4), r.otpisanaVrPg.toString(4), r.otpisanaVr.toString(4),
                                     r.sadasnjaVr.toString(4), r.osnovica.toString(4)}
                             .join(u'|');
        }
        QString why;
        // The expected rows were worked out before this call and from the literals alone, so
        // nothing the database calculates can leak into them.
        QVERIFY2(ObracunajAmortizaciju(con(), {od, doDatuma, QString(), QStringLiteral("02")}, &why), qPrintable(why));
        QCOMPARE(upit(QStringLiteral("SELECT InvBroj, Meseci, Amortizacija, AmortizGod, AmortizMes, OtpisanaVrPg, OtpisanaVr, "
                                     "SadasnjaVr, Osnovica FROM OsObrAm ORDER BY InvBroj"),
                      4),
                 ocekivano);
    }

    // The account and location narrow the assets calculated.
    void filteri_data()
    {
        QTest::addColumn<QString>("konto");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<int>("redova");
        // The account filter works on the beginning of the account: 145 finds the two assets on
        // 1450. An empty text and a single space both mean no filter.
        QTest::newRow("konto 145") << "145" << "" << 2;
        QTest::newRow("konto 1440") << "1440" << " " << 3;
        QTest::newRow("objekat 01") << "" << "01" << 5;
        QTest::newRow("drugi objekat") << "" << "02" << 0;
        // The percent sign is taken literally. Read as a wildcard, 1% would match 1440 and 1450
        // and return all five assets.
        QTest::newRow("konto sa znakom %") << "1%" << "" << 0;
    }
    void filteri()
    {
        QFETCH(QString, konto);
        QFETCH(QString, objekat);
        QFETCH(int, redova);
        QString why;
        QVERIFY2(ObracunajAmortizaciju(con(), {d("2024-01-01"), d("2025-01-01"), konto, objekat}, &why), qPrintable(why));
        QCOMPARE(con().scalar(QStringLiteral("SELECT COUNT(*) FROM OsObrAm")).toInt(), redova);
    }

    void imeIVrsta_data()
    {
        QTest::addColumn<QString>("godina");
        QTest::addColumn<QDate>("od");
        QTest::addColumn<QDate>("do_");
        QTest::addColumn<bool>("mesec");
        QTest::addColumn<QString>("ime");
        QTest::addColumn<int>("vrsta");
        // The name joins AMG, the year as entered, and the month and day of the last day of the
        // period, one day before the end date: 2024-04-01 gives 0331 and 2024-02-20 gives 0219.
        // The year comes from the field and not from the dates, as the last row shows with 2025
        // over dates in 2024.
        QTest::newRow("godina") << "2024" << d("2024-01-01") << d("2025-01-01") << false << "AMG20241231" << 100;
        QTest::newRow("mesec 3") << "2024" << d("2024-03-01") << d("2024-04-01") << true << "AMG20240331" << 101;
        QTest::newRow("drugi datumi") << "2024" << d("2024-01-15") << d("2024-02-20") << false << "AMG20240219" << 101;
        // Half a year that starts on 1 January without a month entered is still kind 100. The rows
        // of kind 101 either have the month entered or start on another day.
        QTest::newRow("pola godine") << "2024" << d("2024-01-01") << d("2024-07-01") << false << "AMG20240630" << 100;
        QTest::newRow("godina polja") << "2025" << d("2024-03-01") << d("2024-04-01") << false << "AMG20250331" << 101;
    }
    void imeIVrsta()
    {
        QFETCH(QString, godina);
        QFETCH(QDate, od);
        QFETCH(QDate, do_);
        QFETCH(bool, mesec);
        QFETCH(QString, ime);
        QFETCH(int, vrsta);
        QCOMPARE(ImeDokumentaAmortizacije(godina, do_), ime);
        QCOMPARE(VrstaAmortizacije(od, do_, mesec), vrsta);
    }

    // The year into the history: one document, lines numbered in the order
    // of the inventory numbers, the register's accumulated depreciation the
    // sum of its lines; a second posting replaces it only when asked.
    void uIstoriju()
    {
        // Adds an asset whose number is not numeric, to fix the order of the lines as text: A-12
        // comes after 000004. It is used from July, so it takes 6 x 10.00 = 60.00 of its 120.00.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Osn (InvBroj, Naziv, NabavnaVr, VijekGodina, DatumAktiviranja, "
                                          "Konto, KontoOtpis, Objekat) VALUES ('A-12', 'Polica', 120, 1, '2024-07-01', "
                                          "'1440', '1449', '01')")}));
        QString why;
        IshodKnjizenjaAmortizacije ishod;
        QVERIFY2(KnjiziAmortizaciju(con(), godina2024(), &why, &ishod), qPrintable(why));
        QCOMPARE(ishod.dokument, QStringLiteral("AMG20241231"));
        // The fixture already has document 1, so this one gets number 2. The total is the
        // fixture's 886.97 plus 60.00 for A-12.
        QCOMPARE(ishod.broj, 2);
        QCOMPARE(ishod.ukupno.toString(2), QStringLiteral("946.97"));
        QCOMPARE(upit(QStringLiteral("SELECT Broj, Dokument, Datum, Promena FROM OsDok WHERE Broj = 2")),
                 QStringList{"2|AMG20241231|2024-12-31|100"});
        // Datum is the last day of the period, while DatumDo carries its first day. 000005 has
        // nothing left to depreciate and gets no line, so the numbering runs on without a gap.
        QCOMPARE(upit(QStringLiteral("SELECT RedBroj, InvBroj, Promena, Datum, DatumDo, Iznos, OtpisanaVr FROM OSPromet "
                                     "WHERE Broj = 2 ORDER BY RedBroj")),
                 QStringList({"1|000001|100|2024-12-31|2024-01-01|0.00|333.34",
                              "2|000002|100|2024-12-31|2024-01-01|0.00|100.12",
                              "3|000003|100|2024-12-31|2024-01-01|0.00|333.32",
                              "4|000004|100|2024-12-31|2024-01-01|0.00|120.19",
                              "5|A-12|100|2024-12-31|2024-01-01|0.00|60.00"}));
        // The register moves by exactly the posted lines: 000003 goes from 666.68 to 1000.00 and
        // 000004 from 480.56 to 600.75.
        QCOMPARE(upit(QStringLiteral("SELECT InvBroj, OtpisanaVr FROM Osn ORDER BY InvBroj")),
                 QStringList({"000001|333.34", "000002|100.12", "000003|1000.00", "000004|600.75", "000005|500.00",
                              "A-12|60.00"}));
        // Again without leave to replace: refused, nothing changed.
        const QStringList prije = stanje();
        // The message has to name the document that stands in the way, since that is what the user
        // must decide to replace.
        QVERIFY(!KnjiziAmortizaciju(con(), godina2024(), &why));
        QVERIFY2(why.contains(QStringLiteral("AMG20241231")), qPrintable(why));
        QCOMPARE(stanje(), prije);
        // Replaced: one document of the name, a new number, the same values.
        QVERIFY2(KnjiziAmortizaciju(con(), godina2024(false, true), &why, &ishod), qPrintable(why));
        QCOMPARE(upit(QStringLiteral("SELECT Broj FROM OsDok WHERE Dokument = 'AMG20241231'")), QStringList{"3"});
        QCOMPARE(ishod.ukupno.toString(2), QStringLiteral("946.97"));
        // The old lines are taken back before the new ones count. If they were not, 000001 would
        // stand at 666.68 after the second posting, or the new calculation would start from the
        // wrong opening value.
        QCOMPARE(upit(QStringLiteral("SELECT InvBroj, OtpisanaVr FROM Osn ORDER BY InvBroj")),
                 QStringList({"000001|333.34", "000002|100.12", "000003|1000.00", "000004|600.75", "000005|500.00",
                              "A-12|60.00"}));
        // A month: kind 101, named by its last day.
        KnjizenjeAmortizacije m = godina2024();
        // January also starts on the first day of a year, so the dates alone would not tell it
        // from a yearly posting; mesecUnet is what makes it kind 101.
        m.obracun.od = d("2025-01-01");
        m.obracun.doDatuma = d("2025-02-01");
        m.godina = QStringLiteral("2025");
        m.mesecUnet = true;
        QVERIFY2(KnjiziAmortizaciju(con(), m, &why, &ishod), qPrintable(why));
        QCOMPARE(upit(QStringLiteral("SELECT Dokument, Promena FROM OsDok WHERE Broj = 4")),
                 QStringList{"AMG20250131|101"});
        // One month each: 27.778 becomes 27.78 and 10.012 becomes 10.01. 000003 and 000004 reached
        // their base with the year before and drop out, as 000005 did earlier.
        QCOMPARE(upit(QStringLiteral("SELECT InvBroj, OtpisanaVr FROM OSPromet WHERE Broj = 4 ORDER BY RedBroj")),
                 QStringList({"000001|27.78", "000002|10.01", "A-12|10.00"}));
    }

    // The year into the history and the ledger: a credit per value
    // adjustment account and location, a debit on the expense per
    // location; posted again, the order's lines are replaced.
    void uGlavnuKnjigu()
    {
        QString why;
        QVERIFY2(KnjiziAmortizaciju(con(), godina2024(true), &why), qPrintable(why));
        // The credits come first, by account: 1449 gets 333.34 + 333.32 = 666.66 and 1459 gets
        // 100.12 + 120.19 = 220.31. The single debit on 5400 is their sum, 886.97, so the order
        // balances.
        const QStringList ocekivano{"OS|1|1449|01|AMG20241231|2024-12-31|0.00|666.66",
                                    "OS|2|1459|01|AMG20241231|2024-12-31|0.00|220.31",
                                    "OS|3|5400|01|AMG20241231|2024-12-31|886.97|0.00"};
        const QString sql = QStringLiteral("SELECT Nalog, RedBroj, Konto, RJ, Dokument, Datum, Duguje, Potrazuje FROM tPromet "
                                           "ORDER BY RedBroj");
        QCOMPARE(upit(sql), ocekivano);
        // The header's count and totals must agree with the lines; they are stored and not derived
        // when read.
        QCOMPARE(upit(QStringLiteral("SELECT Nalog, DatumNaloga, Stavki, UkupnoDuguje, UkupnoPotrazuje FROM tPrometBr")),
                 QStringList{"OS|2024-12-31|3|886.97|886.97"});
        // Each value-adjustment account equals its assets' lines.
        QCOMPARE(upit(QStringLiteral("SELECT o.KontoOtpis, SUM(p.OtpisanaVr) FROM OSPromet p JOIN Osn o ON o.InvBroj = p.InvBroj "
                                     "JOIN OsDok d ON d.Broj = p.Broj WHERE d.Dokument = 'AMG20241231' GROUP BY o.KontoOtpis "
                                     "ORDER BY o.KontoOtpis")),
                 QStringList({"1449|666.66", "1459|220.31"}));
        QVERIFY2(KnjiziAmortizaciju(con(), godina2024(true, true), &why), qPrintable(why));
        // The new line numbers are left open: the expression cuts the number after the order name
        // on both sides, while ORDER BY RedBroj still holds the sequence. replaceInStrings changes
        // the list in place, hence the copy of the constant ocekivano.
        QCOMPARE(upit(sql).replaceInStrings(QRegularExpression(QStringLiteral("^OS\\|\\d+")), QStringLiteral("OS")),
                 QStringList(ocekivano).replaceInStrings(QRegularExpression(QStringLiteral("^OS\\|\\d+")), QStringLiteral("OS")));
    }

    // Posted again while the earlier lines stand in the general ledger, or
    // wait in an order this posting would not replace: refused, naming the
    // order, with every book as it was; the ledger step alone as well.
    void ponovoPosleNaloga_data()
    {
        QTest::addColumn<bool>("uGlavnoj");
        QTest::addColumn<bool>("gk");
        QTest::addColumn<QString>("nalog");
        QTest::addColumn<QString>("poruka");
        // Only the beginning of the message is compared, so further advice after it may change
        // freely.
        const QString knjizeno = QStringLiteral("Amortizacija AMG20241231 je već proknjižena u glavnu knjigu (nalog OS).");
        const QString ceka = QStringLiteral("Amortizacija AMG20241231 čeka u automatskom nalogu OS.");
        QTest::newRow("u glavnoj, u isti nalog") << true << true << "OS" << knjizeno;
        QTest::newRow("u glavnoj, u drugi nalog") << true << true << "OS2" << knjizeno;
        QTest::newRow("u glavnoj, bez finansijskog") << true << false << "OS" << knjizeno;
        // The waiting case has no row for the same order OS with the ledger step, because that
        // posting is allowed and replaces the order's lines, as uGlavnuKnjigu shows.
        QTest::newRow("čeka, u drugi nalog") << false << true << "OS2" << ceka;
        QTest::newRow("čeka, bez finansijskog") << false << false << "OS" << ceka;
    }
    void ponovoPosleNaloga()
    {
        QFETCH(bool, uGlavnoj);
        QFETCH(bool, gk);
        QFETCH(QString, nalog);
        QFETCH(QString, poruka);
        QString why;
        QVERIFY2(KnjiziAmortizaciju(con(), godina2024(true), &why), qPrintable(why));
        // Stands in for the transfer of the automatic order into the general ledger. Header and
        // lines are copied first and deleted from the waiting tables last, since the copies are
        // read from those tables.
        if (uGlavnoj)
            QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO PrometBr (Nalog, DatumNaloga, Stavki, UkupnoDuguje, "
                                              "UkupnoPotrazuje) SELECT Nalog, DatumNaloga, Stavki, UkupnoDuguje, "
                                              "UkupnoPotrazuje FROM tPrometBr"),
                               QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Datum, Konto, RJ, Dokument, Duguje, "
                                              "Potrazuje, Promena) SELECT Nalog, RedBroj, Datum, Konto, RJ, Dokument, "
                                              "Duguje, Potrazuje, Promena FROM tPromet"),
                               QStringLiteral("DELETE FROM tPromet"), QStringLiteral("DELETE FROM tPrometBr")}));
        // The general ledger is added to the snapshot here because the refused posting must not
        // touch the transferred lines either.
        const auto knjige = [this] {
            return stanje() + upit(QStringLiteral("SELECT Nalog, RedBroj, Konto, Duguje, Potrazuje FROM Promet "
                                                  "ORDER BY RedBroj"));
        };
        const QStringList prije = knjige();
        // Leave to replace is given, so a refusal cannot come from the name being taken; it has to
        // come from where the ledger lines stand.
        KnjizenjeAmortizacije k = godina2024(gk, true);
        k.nalog = nalog;
        QVERIFY(!KnjiziAmortizaciju(con(), k, &why));
        QVERIFY2(why.startsWith(poruka), qPrintable(why));
        QCOMPARE(knjige(), prije);
        // The check asked on its own gives the same text as the refused posting. An empty order
        // name stands for a posting without the ledger step, which would replace no order.
        QCOMPARE(ZaprekaKnjizenjaAmortizacije(con(), QStringLiteral("AMG20241231"), gk ? nalog : QString()), why);
        // The ledger step can be called separately for a document already in the history, so it
        // has to make the same check itself. It takes the end of the period as the day after its
        // last one.
        if (gk) {
            QVERIFY(!KnjiziAmortizacijuGk(con(), nalog, d("2025-01-01"), QStringLiteral("AMG20241231"), &why));
            QVERIFY2(why.startsWith(poruka), qPrintable(why));
            QCOMPARE(knjige(), prije);
        }
    }

    // A refusal of the ledger step by name leaves the history as well as
    // the ledger as they were.
    void odbijenoGlavnaKnjiga_data()
    {
        // Each row breaks one thing that the ledger step needs: an asset's value adjustment
        // account, that account's place in the chart, or the expense account's place in it.
        QTest::addColumn<QString>("kvar");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("bez konta otpisa") << "UPDATE Osn SET KontoOtpis = NULL WHERE InvBroj = '000002'"
                                          << "Sredstvo 000002 nema konto ispravke vrednosti";
        QTest::newRow("konto van plana") << "UPDATE Osn SET KontoOtpis = '1499' WHERE InvBroj = '000004'"
                                         << "Konto 1499 ne postoji u kontnom planu.";
        QTest::newRow("trošak van plana") << "DELETE FROM KontniPlan WHERE Konto = '5400'"
                                          << "Konto 5400 ne postoji u kontnom planu.";
    }
    void odbijenoGlavnaKnjiga()
    {
        QFETCH(QString, kvar);
        QFETCH(QString, poruka);
        QVERIFY(f->izvrsi({kvar}));
        // Taken after the damage is done, so the comparison at the end shows only what the refused
        // posting left behind. The history part of the posting must be undone together with the
        // ledger part.
        const QStringList prije = stanje();
        QString why;
        QVERIFY(!KnjiziAmortizaciju(con(), godina2024(true), &why));
        QVERIFY2(why.contains(poruka), qPrintable(why));
        QCOMPARE(stanje(), prije);
        // One of the rows deletes account 5400 from the chart, so the standard bookkeeping data is
        // written again before other tests post to the ledger.
        QVERIFY(db::upisiStandardnoKnjigovodstvo(con(), true));
    }

    // The posting takes the window's calculation as it stands only while
    // nothing has been written since: a register, a line or the working
    // table changed in between, on this connection or by another
    // workstation, is calculated again, and the posted lines are always
    // the calculation of the book as it stands.
    void tekuciObracun_data()
    {
        // vrednosti are bound to the question marks in izmena, tekuci is whether the calculation
        // still counts as current after the change, and ukupno is the total posted in the end.
        QTest::addColumn<QString>("izmena");
        QTest::addColumn<QVariantList>("vrednosti");
        QTest::addColumn<bool>("drugiRacunar");
        QTest::addColumn<bool>("tekuci");
        QTest::addColumn<QString>("ukupno");
        const QString registar = QStringLiteral("UPDATE Osn SET NabavnaVr = 1200 WHERE InvBroj = '000001'");
        const QString stavka = QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Datum, Iznos, "
                                              "OtpisanaVr, OtpisanaVr1) VALUES (1, 9, '000003', 101, ?, 0, 100, 0)");
        // 000001 at 1200.00 takes 400.00 instead of 333.34; 000003, its
        // rest raised by the line of the period, 433.32 instead of 333.32.
        QTest::newRow("ništa upisano") << QString() << QVariantList() << false << true << "886.97";
        QTest::newRow("registar") << registar << QVariantList() << false << false << "953.63";
        QTest::newRow("registar, drugi računar") << registar << QVariantList() << true << false << "953.63";
        // The line's 100.00 belongs to the period and so leaves the opening amount, which falls
        // from 666.68 to 566.68. The total rises by the same 100.00, to 986.97.
        QTest::newRow("stavka u periodu, drugi računar")
            << stavka << QVariantList{d("2024-06-30")} << true << false << "986.97";
        // Here the working table itself is spoiled while the register is intact. The total of
        // 886.97 shows that the zeros were not posted.
        QTest::newRow("obračun drugog računara")
            << QStringLiteral("UPDATE OsObrAm SET Amortizacija = 0") << QVariantList() << true << false << "886.97";
    }
    void tekuciObracun()
    {
        QFETCH(QString, izmena);
        QFETCH(QVariantList, vrednosti);
        QFETCH(bool, drugiRacunar);
        QFETCH(bool, tekuci);
        QFETCH(QString, ukupno);
        const KnjizenjeAmortizacije k = godina2024();
        QString why;
        // Leaves the mark that ObracunJeTekuci compares against. The change has to come after it,
        // or there would be nothing to detect.
        QVERIFY2(ObracunajAmortizaciju(con(), k.obracun, &why), qPrintable(why));
        if (drugiRacunar) {
            // A second connection plays the other workstation, so a check that watched only its
            // own connection's writes would miss this change.
            ado::Connection drugi;
            QVERIFY2(drugi.open(db::runState().KonekcijaBaze), qPrintable(drugi.lastErrorText()));
            QVERIFY2(drugi.execute(izmena, vrednosti), qPrintable(drugi.lastErrorText()));
        } else if (!izmena.isEmpty()) {
            QVERIFY2(con().execute(izmena, vrednosti), qPrintable(con().lastErrorText()));
        }
        {
            // The question is asked inside a transaction and the transaction is rolled back and
            // out of scope before the posting begins, so the check leaves nothing open or written
            // behind.
            ado::Transaction t(con());
            QCOMPARE(ObracunJeTekuci(con(), k.obracun), tekuci);
            // Another period or filter is never taken for it.
            QVERIFY(!ObracunJeTekuci(con(), {k.obracun.od, d("2024-07-01"), QString(), QString()}));
            QVERIFY(!ObracunJeTekuci(con(), {k.obracun.od, k.obracun.doDatuma, QStringLiteral("1440"), QString()}));
            t.rollback();
        }
        IshodKnjizenjaAmortizacije ishod;
        QVERIFY2(KnjiziAmortizaciju(con(), k, &why, &ishod), qPrintable(why));
        // Four lines in every case, since 000005 has nothing left to take whichever change was
        // made.
        QCOMPARE(ishod.stavki, 4);
        QCOMPARE(ishod.ukupno.toString(2), ukupno);
        // The lines are the working table's rows, which the recapitulation
        // after the posting reads.
        QCOMPARE(upit(QStringLiteral("SELECT InvBroj, OtpisanaVr FROM OSPromet WHERE Broj = %1 ORDER BY InvBroj")
                          .arg(ishod.broj)),
                 upit(QStringLiteral("SELECT InvBroj, Amortizacija FROM OsObrAm WHERE Amortizacija <> 0 "
                                     "ORDER BY InvBroj")));
        const QStringList n = neuskladjeno();
        QVERIFY2(n.isEmpty(), qPrintable(n.join(QStringLiteral(", "))));
    }

    // Posted again for one account over the window's calculation: the
    // assets of the other account lose their lines of the period, and
    // their accumulated depreciation goes back to their remaining lines.
    void zamenaZaJedanKonto()
    {
        QString why;
        QVERIFY2(KnjiziAmortizaciju(con(), godina2024(), &why), qPrintable(why));
        // The narrower filter is calculated first, as the window does, and the posting then
        // replaces the document of the whole year. The name of the document does not contain the
        // account, so both postings carry AMG20241231.
        KnjizenjeAmortizacije k = godina2024(false, true);
        k.obracun.konto = QStringLiteral("1440");
        QVERIFY2(ObracunajAmortizaciju(con(), k.obracun, &why), qPrintable(why));
        IshodKnjizenjaAmortizacije ishod;
        QVERIFY2(KnjiziAmortizaciju(con(), k, &why, &ishod), qPrintable(why));
        QCOMPARE(ishod.ukupno.toString(2), QStringLiteral("666.66"));
        // 000002 and 000004 are on account 1450 and fall back to 0.00 and 480.56, their amounts
        // before the year. The assets on 1440 keep the year's lines: 333.34 + 333.32 = 666.66.
        QCOMPARE(upit(QStringLiteral("SELECT InvBroj, OtpisanaVr FROM Osn ORDER BY InvBroj")),
                 QStringList({"000001|333.34", "000002|0.00", "000003|1000.00", "000004|480.56", "000005|500.00"}));
        const QStringList n = neuskladjeno();
        QVERIFY2(n.isEmpty(), qPrintable(n.join(QStringLiteral(", "))));
    }

    // On the server, with the list of writing transactions dropped, the
    // register is still written and the posting calculates again; the next
    // calculation makes the list anew.
    void bezListeIzmena()
    {
        if (con().dialect() != ado::Dialect::Postgres)
            QSKIP("the list is kept on the server only");
        const KnjizenjeAmortizacije k = godina2024();
        QString why;
        QVERIFY2(ObracunajAmortizaciju(con(), k.obracun, &why), qPrintable(why));
        // Dropped after a calculation has been marked, so the mark exists but can no longer be
        // checked. The doubt must count as not current.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE OsIzmene")));
        // The register is changed through an ordinary UPDATE, which must succeed even though the
        // list that records such writes is gone.
        QVERIFY2(con().execute(QStringLiteral("UPDATE Osn SET NabavnaVr = 1200 WHERE InvBroj = '000001'")),
                 qPrintable(con().lastErrorText()));
        {
            ado::Transaction t(con());
            QVERIFY(!ObracunJeTekuci(con(), k.obracun));
            t.rollback();
        }
        IshodKnjizenjaAmortizacije ishod;
        QVERIFY2(KnjiziAmortizaciju(con(), k, &why, &ishod), qPrintable(why));
        // 953.63 holds the 400.00 of the raised value; the calculation made before the change
        // would have given 886.97.
        QCOMPARE(ishod.ukupno.toString(2), QStringLiteral("953.63"));
        // Calculating again is enough to restore the list, which the check right after it confirms
        // by finding this calculation current.
        QVERIFY2(ObracunajAmortizaciju(con(), k.obracun, &why), qPrintable(why));
        ado::Transaction t(con());
        QVERIFY(ObracunJeTekuci(con(), k.obracun));
        t.rollback();
    }

    // A calculation inside a caller's transaction, which may still roll
    // back, leaves no mark, and forgets the one before it.
    void obracunUTransakcijiBezZnaka()
    {
        // Two calculations over the same dates that differ in the account alone, so the test can
        // tell which of them a surviving mark would belong to.
        const ParametriObracuna sve{d("2024-01-01"), d("2025-01-01"), QString(), QString()};
        const ParametriObracuna konto{sve.od, sve.doDatuma, QStringLiteral("1440"), QString()};
        QString why;
        QVERIFY2(ObracunajAmortizaciju(con(), sve, &why), qPrintable(why));
        {
            // The inner calculation overwrites the working table and is then rolled back. Had it
            // left a mark, a later posting could take rows that no longer exist for current.
            ado::Transaction t(con());
            QVERIFY2(ObracunajAmortizaciju(con(), konto, &why), qPrintable(why));
            t.rollback();
        }
        ado::Transaction t(con());
        // Neither counts: the rolled back one because its rows are gone, and the first because its
        // mark was dropped when the second began. The cost is one more calculation at the next
        // posting.
        QVERIFY(!ObracunJeTekuci(con(), konto));
        QVERIFY(!ObracunJeTekuci(con(), sve));
        t.rollback();
    }
};

// Supplies the program's entry point for the test class. As the Q_OBJECT class is defined in a
// source file and not in a header, the generated .moc has to be included after its definition.
VRK_TEST_MAIN(TstOSAmortizacija)
#include "tst_osamortizacija.moc"
