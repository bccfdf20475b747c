// The field-visit books on both databases without a window: the tables
// made where they are missing, a salesman's visit with its empty counts,
// a duplicate and a count that is no number, a technician's visit written
// with the customer's equipment or not at all, the equipment row made for
// a new customer, the entry lists and the two period reports.
#include "testsupport/TestMain.h"
#include "TerenFixture.h"

#include "retail/field/TerenskeTabele.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::retail;

// `m_baze` owns the databases and keeps them from one test to the next; `f` only points at the one
// of the current dialect. Since the tables are shared, `init()` has to bring them back to an empty
// state.
class TstTerenskeTabele : public QObject
{
    Q_OBJECT
    test::TerenFixture::Baze m_baze;
    test::TerenFixture* f = nullptr;

    // Rows as text joined with "|", a null as "null". A failed select gives one row with the
    // error, so a size of 0 in the tests also proves that the statement ran.
    QStringList redovi(const QString& sql, const QVariantList& p = {})
    {
        QSqlQuery q;
        if (!f->con().select(q, sql, p))
            return {QStringLiteral("<greška> ") + f->con().lastErrorText()};
        QStringList out;
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                // Dates may come back as a date type or as ISO text, depending on the database.
                // Both are brought to one form without the time: a text beginning with 2020-01-03
                // becomes 03.01.2020, and other texts stay as they are.
                r << (v.isNull() ? QStringLiteral("null")
                      : v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate
                          ? v.toDate().toString(QStringLiteral("dd.MM.yyyy"))
                          : v.toString().left(10).contains(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d")))
                              ? QDate::fromString(v.toString().left(10), Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy"))
                              : v.toString());
            }
            out << r.join(u'|');
        }
        return out;
    }
    // The least a visit is given in these tests; the counts, the note and the next date stay
    // unset. Field 01, salesman 12 and type HR are the values the lists and reports below filter
    // by or show.
    static PosjetaKomercijaliste posjeta(const char* partner, const QDate& datum)
    {
        PosjetaKomercijaliste p;
        p.teren = QStringLiteral("01");
        p.datum = datum;
        p.putnik = QStringLiteral("12");
        p.partner = QLatin1String(partner);
        p.vrsta = QStringLiteral("HR");
        return p;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = test::TerenFixture::zaDijalekt(m_baze, dialect);
        VRK_REQUIRE_DB(f);
        // Comes before the deletes, because some tests drop a table and a delete from a missing
        // table would fail.
        QVERIFY(pripremiTerenskeTabele(f->con(), {QStringLiteral("TerenskiIzvKom"), QStringLiteral("TerenskiIzv"),
                                                  QStringLiteral("TerenskiAparati")}));
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM TerenskiIzvKom"), QStringLiteral("DELETE FROM TerenskiIzv"),
                           QStringLiteral("DELETE FROM TerenskiAparati")}));
    }
    // Runs once after the last test, not after each one. The loop goes by reference, so it is the
    // kept databases that are released.
    void cleanupTestCase()
    {
        for (auto& b : m_baze)
            b.reset();
    }

    // Only the named missing tables are made; an existing one stays as it is.
    void tablesMadeWhereMissing()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE TerenskiIzv")}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO TerenskiAparati (Partner, Aparat) VALUES ('K1', 'A')")}));
        // TerenskiAparati is named too although it exists. Its row "A" must survive, which shows
        // that the table was not made again.
        QVERIFY(pripremiTerenskeTabele(f->con(), {QStringLiteral("TerenskiIzv"), QStringLiteral("TerenskiAparati")}));
        QVERIFY(f->ima("TerenskiIzv"));
        QCOMPARE(redovi(QStringLiteral("SELECT Aparat FROM TerenskiAparati")), QStringList{"A"});
        // The key refuses a second visit of one person, day and customer.
        const QString v = QStringLiteral("INSERT INTO TerenskiIzv (Datum, Putnik, Partner) VALUES (?, 'S1', 'K1')");
        QVERIFY(f->con().execute(v, {QDate(2020, 1, 3).startOfDay()}));
        QVERIFY(!f->con().execute(v, {QDate(2020, 1, 3).startOfDay()}));
        // The second insert was meant to fail. The connection is shared with the following tests,
        // so its error must not stay on it.
        f->con().clearErrors();
    }

    void salesmanVisit()
    {
        const QDate d(2020, 1, 3);
        PosjetaKomercijaliste p = posjeta("K1", d);
        p.napomena = QStringLiteral("Prvi");
        QCOMPARE(int(upisiPosjetuKomercijaliste(f->con(), p).ishod), int(IshodUpisa::Upisano));
        // Counts that were not entered are stored as 0, while the next date and Zateceno stay
        // null, which `redovi()` keeps apart.
        QCOMPARE(redovi(QStringLiteral("SELECT Teren, Datum, Putnik, Partner, Vrsta, Naruceno, Materijal1, Materijal2, "
                                       "Materijal3, Materijal4, Ocena, SledeciOb, Zateceno FROM TerenskiIzvKom")),
                 QStringList{"01|03.01.2020|12|K1|HR|0|0|0|0|0|0|null|null"});

        // The same salesman, day and customer again: the duplicate message,
        // the first visit unchanged.
        p.napomena = QStringLiteral("Drugi");
        const RezultatUpisa dup = upisiPosjetuKomercijaliste(f->con(), p);
        QCOMPARE(int(dup.ishod), int(IshodUpisa::Duplikat));
        QCOMPARE(dup.poruka, kDupliranjePosjete);
        QCOMPARE(redovi(QStringLiteral("SELECT Napomena FROM TerenskiIzvKom")), QStringList{"Prvi"});

        PosjetaKomercijaliste n = posjeta("K2", d);
        n.vitrina = QStringLiteral("x2");
        // "x2" is no number, so the write ends as an error and not as a duplicate, and the message
        // holds the error and its description.
        const RezultatUpisa los = upisiPosjetuKomercijaliste(f->con(), n);
        QCOMPARE(int(los.ishod), int(IshodUpisa::Greska));
        QVERIFY2(los.poruka.startsWith(QStringLiteral("Greška ")) && los.poruka.contains(QStringLiteral(" opis: ")),
                 qPrintable(los.poruka));
        // The same visit with its count corrected. That it is accepted also shows the failed
        // attempt left no row, which would now make it a duplicate.
        n.vitrina = QStringLiteral("2");
        n.sledeci = QDate(2020, 1, 10);
        QCOMPARE(int(upisiPosjetuKomercijaliste(f->con(), n).ishod), int(IshodUpisa::Upisano));

        // The entry list of the day for one salesman, and for all.
        const UpitTerena lista = upitPosjetaKomercijaliste(QStringLiteral("12"), d, f->con().dialect());
        // K1 and K2 of salesman 12. The code 123 below begins with 12 and still finds none of his
        // visits, so the code is compared whole.
        QCOMPARE(redovi(lista.sql, lista.parametri).size(), 2);
        const UpitTerena drugi = upitPosjetaKomercijaliste(QStringLiteral("123"), d, f->con().dialect());
        QCOMPARE(redovi(drugi.sql, drugi.parametri).size(), 0);
        // No salesman means all of them, but without a date the list is empty and not unlimited.
        const UpitTerena bezDatuma = upitPosjetaKomercijaliste({}, QDate(), f->con().dialect());
        QCOMPARE(redovi(bezDatuma.sql, bezDatuma.parametri).size(), 0);
    }

    void typedDates_data()
    {
        // The date as typed and the date read from it. Day 32 must give an invalid date and not
        // roll over into February; an empty text is also read as an invalid date, and the year 20
        // as 2020.
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QDate>("datum");
        QTest::newRow("no leading zeros") << "3.1.2020" << QDate(2020, 1, 3);
        QTest::newRow("full") << "03.01.2020" << QDate(2020, 1, 3);
        QTest::newRow("two-digit year") << "3.1.20" << QDate(2020, 1, 3);
        QTest::newRow("no date") << "32.1.2020" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void typedDates()
    {
        QFETCH(QString, tekst);
        QFETCH(QDate, datum);
        QCOMPARE(procitajDatum(tekst), datum);
    }

    // A new customer gets an empty equipment row at once; the visit stores
    // blank boxes as Null, the equipment as empty texts, and the next visit
    // overwrites the equipment.
    void technicianVisitWithEquipment()
    {
        // Reading the equipment of an unknown customer is what makes the row. Its columns are null
        // in the table and come back as empty texts.
        const std::optional<Aparati> prazno = aparatiKupca(f->con(), QStringLiteral("K1"));
        QVERIFY(prazno && prazno->aparat.isEmpty());
        QCOMPARE(redovi(QStringLiteral("SELECT Partner, Aparat FROM TerenskiAparati")), QStringList{"K1|null"});

        PosjetaServisera p;
        p.teren = QStringLiteral("01");
        p.datum = QDate(2020, 1, 3);
        p.putnik = QStringLiteral("S1");
        p.partner = QStringLiteral("K1");
        p.zateceno = QStringLiteral("Radi");
        // The two tables keep these differently. The visit stores "Gaggia  " with its spaces and
        // the blank mill as null; the equipment row stores "Gaggia" trimmed and the blanks as
        // empty texts.
        p.aparati = {QStringLiteral("Gaggia  "), QStringLiteral("123"), QStringLiteral(" "), {}, {}, {}};
        QCOMPARE(int(upisiPosjetuServisera(f->con(), p).ishod), int(IshodUpisa::Upisano));
        QCOMPARE(redovi(QStringLiteral("SELECT Teren, Putnik, Partner, Zateceno, Napomena, SledeciOb, Aparat, BrojAparat, "
                                       "Mlin FROM TerenskiIzv")),
                 QStringList{"01|S1|K1|Radi|null|null|Gaggia  |123|null"});
        QCOMPARE(redovi(QStringLiteral("SELECT Aparat, BrojAparat, Mlin, BrojMlin FROM TerenskiAparati")),
                 QStringList{"Gaggia|123||"});
        const std::optional<Aparati> sada = aparatiKupca(f->con(), QStringLiteral("K1"));
        QVERIFY(sada);
        QCOMPARE(sada->aparat, QStringLiteral("Gaggia"));

        // A new day is needed, since the same technician, day and customer would be refused as a
        // duplicate and the equipment would not change.
        p.datum = QDate(2020, 1, 10);
        p.aparati.aparat = QStringLiteral("Nova");
        p.sledeci = QStringLiteral("1.2.2020");
        QCOMPARE(int(upisiPosjetuServisera(f->con(), p).ishod), int(IshodUpisa::Upisano));
        // One row, so the customer's equipment was overwritten and not added to.
        QCOMPARE(redovi(QStringLiteral("SELECT Aparat FROM TerenskiAparati")), QStringList{"Nova"});
        QCOMPARE(redovi(QStringLiteral("SELECT SledeciOb FROM TerenskiIzv WHERE SledeciOb IS NOT NULL")),
                 QStringList{"01.02.2020"});

        // A failure in the equipment write leaves no visit either.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE TerenskiAparati")}));
        p.datum = QDate(2020, 1, 17);
        const RezultatUpisa r = upisiPosjetuServisera(f->con(), p);
        QCOMPARE(int(r.ishod), int(IshodUpisa::Greska));
        QVERIFY(r.poruka.startsWith(QStringLiteral("Greška ")));
        // No visit of the 17th: the visit and the equipment are stored together or not at all.
        QCOMPARE(redovi(QStringLiteral("SELECT Datum FROM TerenskiIzv ORDER BY Datum")),
                 (QStringList{"03.01.2020", "10.01.2020"}));
        // A duplicate leaves the equipment as it was.
        QVERIFY(pripremiTerenskeTabele(f->con(), {QStringLiteral("TerenskiAparati")}));
        // The visit of the 10th is already stored. The equipment table has just been made empty,
        // so a count of 0 shows that the refused duplicate wrote nothing there.
        p.datum = QDate(2020, 1, 10);
        QCOMPARE(int(upisiPosjetuServisera(f->con(), p).ishod), int(IshodUpisa::Duplikat));
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM TerenskiAparati")), QStringList{"0"});

        // The list from a day on, for one technician or all.
        const UpitTerena od = upitPosjetaServisera(QStringLiteral("S1"), QDate(2020, 1, 5), f->con().dialect());
        // Of the visits of the 3rd and the 10th only the later falls after the 5th. The next query
        // starts on the 1st, leaves the technician empty and finds both.
        QCOMPARE(redovi(od.sql, od.parametri).size(), 1);
        const UpitTerena svi = upitPosjetaServisera({}, QDate(2020, 1, 1), f->con().dialect());
        QCOMPARE(redovi(svi.sql, svi.parametri).size(), 2);
    }

    void periodReports()
    {
        for (const auto& [partner, dan] : {std::pair{"K1", 3}, std::pair{"K2", 3}, std::pair{"K1", 10}, std::pair{"K2", 11}})
            QCOMPARE(int(upisiPosjetuKomercijaliste(f->con(), posjeta(partner, QDate(2020, 1, dan))).ishod),
                     int(IshodUpisa::Upisano));
        // Both ends of the period count: the visits of the 3rd (two) and the 10th are in, that of
        // the 11th is out, which makes 3.
        FilterTerena fl{{}, {}, {}, QDate(2020, 1, 3), QDate(2020, 1, 10)};
        UpitTerena u = upitPregledaDevelopera(fl, f->con().dialect());
        QCOMPARE(redovi(u.sql, u.parametri).size(), 3);
        QCOMPARE(naslovPregledaDevelopera(fl), QStringLiteral("Pregled rada na terenu za period: 03.01.20 - 10.01.20"));
        fl.partner = QStringLiteral("K2");
        fl.teren = QStringLiteral("01");
        fl.putnik = QStringLiteral("12");
        u = upitPregledaDevelopera(fl, f->con().dialect());
        QStringList r = redovi(u.sql, u.parametri);
        // K2 was visited on the 3rd and the 11th, and the period still ends on the 10th, so one
        // visit is left.
        QCOMPARE(r.size(), 1);
        QVERIFY(r.first().startsWith(QStringLiteral("01|03.01.2020|12|Ana|K2|Kiosk Dva|Budva|")));
        // The title names just the filters that are set; with none of them it ended after the
        // period above.
        QCOMPARE(naslovPregledaDevelopera(fl), QStringLiteral("Pregled rada na terenu za period: 03.01.20 - 10.01.20; "
                                                              "Teren: 01; Developer: 12; Kupac: K2"));

        QSqlQuery q;
        // No technician's visit was entered, so the result has no rows and the test looks at its
        // columns alone, which the record gives even then.
        const UpitTerena s = upitPregledaServisera({{}, {}, {}, QDate(2020, 1, 1), QDate(2020, 1, 31)}, f->con().dialect());
        QVERIFY(f->con().select(q, s.sql, s.parametri));
        QCOMPARE(q.record().fieldName(2), QStringLiteral("Serviser"));
        QCOMPARE(q.record().count(), 18);
    }
};

// Supplies the program's main; the moc output has to follow the class, as it is defined in this
// .cpp file.
VRK_TEST_MAIN(TstTerenskeTabele)
#include "tst_terenskitabele.moc"
