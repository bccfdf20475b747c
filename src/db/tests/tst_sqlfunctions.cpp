// round_he, the half-to-even rounding of SQL statements: the same answers
// as the program's own rounding on SQLite and PostgreSQL, for literals, for
// doubles read back from a column and for a whole table of amounts; a
// server database made before the function gets it.
#include "testsupport/TestMain.h"
#include "db/SqlFunctions.h"
#include "db/template/WorkingTemplate.h"
#include "platform/core/Money.h"
#include "platform/core/RoundHalfEven.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

#include <cmath>

using namespace vrk;

namespace {
// Doubles compared to the last bit (QCOMPARE of doubles is fuzzy).
QString bits(double v)
{
    return QString::number(v, 'g', 17);
}
} // namespace

class TstSqlFunctions : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

    ado::Connection& con() { return m_db->connection(); }
    bool isPostgres() const { return m_db->dialect() == ado::Dialect::Postgres; }
    bool functionsPresent()
    {
        return con().scalar(QStringLiteral("SELECT to_regprocedure('round_he(numeric,integer)') IS NOT NULL "
                                           "AND to_regprocedure('round_he(double precision,integer)') IS NOT NULL"))
            .toBool();
    }
    void dropFunctions()
    {
        QVERIFY(con().execute(QStringLiteral("DROP FUNCTION round_he(numeric, integer)")));
        QVERIFY(con().execute(QStringLiteral("DROP FUNCTION round_he(double precision, integer)")));
        QVERIFY(!functionsPresent());
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_db);
    }
    void cleanup() { m_db.reset(); }

    // Each case three ways: the program's rounding of the double, the
    // function over a literal (numeric on the server) and over the double
    // stored in a column and read back.
    void sameAsTheProgram_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("factor");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tie down to even") << "2.345" << 1 << 2 << "2.34";
        QTest::newRow("tie up to even") << "2.355" << 1 << 2 << "2.36";
        QTest::newRow("negative tie") << "-2.345" << 1 << 2 << "-2.34";
        QTest::newRow("stored below the tie") << "1.005" << 1 << 2 << "1.00";
        QTest::newRow("exact binary tie") << "0.125" << 1 << 2 << "0.12";
        QTest::newRow("just below a tie") << "17.6549999" << 1 << 2 << "17.65";
        QTest::newRow("product with binary error") << "0.2505" << 10 << 2 << "2.50";
        QTest::newRow("large amount") << "1234567.8950" << 1 << 2 << "1234567.90";
        QTest::newRow("whole units") << "2.5" << 1 << 0 << "2";
        QTest::newRow("whole units up") << "3.5" << 1 << 0 << "4";
        QTest::newRow("four decimals") << "0.00015" << 1 << 4 << "0.0002";
        QTest::newRow("small negative to zero") << "-0.001" << 1 << 2 << "0";
        QTest::newRow("fewer than zero decimals") << "2.5" << 1 << -1 << "2";
        QTest::newRow("no tie") << "2.3451" << 1 << 2 << "2.35";
    }
    void sameAsTheProgram()
    {
        QFETCH(QString, value);
        QFETCH(int, factor);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        const double want = expected.toDouble();
        const double input = value.toDouble() * factor;

        const double program = roundHalfEven(input, decimals);
        QCOMPARE(bits(program), bits(want));
        if (program == 0)
            QVERIFY(!std::signbit(program));

        const QVariant literal =
            con().scalar(QStringLiteral("SELECT round_he(%1 * %2, %3)").arg(value).arg(factor).arg(decimals));
        QVERIFY2(literal.isValid(), qPrintable(con().lastErrorText()));
        QCOMPARE(bits(literal.toDouble()), bits(want));

        QVERIFY(con().execute(QStringLiteral("CREATE TABLE Iznosi (Vrednost DOUBLE PRECISION)")));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Iznosi (Vrednost) VALUES (?)"), {input}));
        const QVariant stored =
            con().scalar(QStringLiteral("SELECT round_he(Vrednost, %1) FROM Iznosi").arg(decimals));
        QVERIFY2(stored.isValid(), qPrintable(con().lastErrorText()));
        QCOMPARE(bits(stored.toDouble()), bits(program));
    }

    void nullGivesNull()
    {
        QSqlQuery q;
        QVERIFY2(con().select(q, QStringLiteral("SELECT round_he(CAST(NULL AS numeric), 2), "
                                                "round_he(CAST(NULL AS double precision), 2), "
                                                "round_he(2.345, CAST(NULL AS integer))")),
                 qPrintable(con().lastErrorText()));
        QVERIFY(q.next());
        for (int i = 0; i < 3; ++i)
            QVERIFY2(q.value(i).isNull(), qPrintable(QString::number(i)));
    }

    // Money reads a double on the same 15 digits before it rounds: an
    // amount stored as REAL and rounded by the function is the amount the
    // program rounds.
    void moneyAgrees_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("decimals");
        QTest::newRow("2.345") << "2.345" << 2;
        QTest::newRow("2.355") << "2.355" << 2;
        QTest::newRow("-2.345") << "-2.345" << 2;
        QTest::newRow("1.005") << "1.005" << 2;
        QTest::newRow("0.125") << "0.125" << 2;
        QTest::newRow("1234567.895") << "1234567.895" << 2;
        QTest::newRow("to whole units") << "-12.5" << 0;
    }
    void moneyAgrees()
    {
        QFETCH(QString, value);
        QFETCH(int, decimals);
        const Money m = *Money::parse(value);
        QCOMPARE(Money::fromDouble(value.toDouble()), m);
        QVERIFY(con().execute(QStringLiteral("CREATE TABLE Iznosi (Iznos NUMERIC(19,4))")));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Iznosi (Iznos) VALUES (?)"), {QVariant::fromValue(m)}));
        const QVariant rounded = con().scalar(QStringLiteral("SELECT round_he(Iznos, %1) FROM Iznosi").arg(decimals));
        QVERIFY2(rounded.isValid(), qPrintable(con().lastErrorText()));
        QCOMPARE(*Money::parse(rounded.toString()), m.rounded(decimals, Rounding::HalfEven));
    }

    // Quantities in tenths times prices in cents: about one line in ten is a
    // tie at the cent, where half away from zero would differ.
    void amountsOfAWholeTable()
    {
        QVERIFY(con().execute(QStringLiteral("CREATE TABLE Stavke (Id INTEGER PRIMARY KEY, Kolicina DOUBLE PRECISION, "
                                             "Cena NUMERIC(19,4), Iznos NUMERIC(19,4))")));
        QRandomGenerator random(20241216);
        Money expected;
        int ties = 0;
        {
            ado::Transaction tr(con());
            for (int id = 1; id <= 10000; ++id) {
                const double kolicina = double(random.bounded(1, 1000)) / 10;
                const Money cena = Money::fromUnits(qint64(random.bounded(1, 100000)) * 100);
                QVERIFY(con().execute(QStringLiteral("INSERT INTO Stavke (Id, Kolicina, Cena) VALUES (?, ?, ?)"),
                                      {id, kolicina, QVariant::fromValue(cena)}));
                const double product = kolicina * cena.toDouble();
                const Money line = Money::fromDouble(roundHalfEven(product, 2));
                expected += line;
                if (line != Money::fromDouble(product).rounded(2, Rounding::HalfAwayFromZero))
                    ++ties;
            }
            QVERIFY(tr.commit());
        }
        QVERIFY(ties > 200);
        QVERIFY2(con().execute(QStringLiteral("UPDATE Stavke SET Iznos = round_he(Kolicina * Cena, 2)")),
                 qPrintable(con().lastErrorText()));
        const QVariant sum = con().scalar(QStringLiteral("SELECT round_he(SUM(Iznos), 2) FROM Stavke"));
        QVERIFY2(sum.isValid(), qPrintable(con().lastErrorText()));
        QCOMPARE(*Money::parse(sum.toString()), expected);
    }

    // Doubles on both sides of every tie and of the bounds where the
    // function changes its way (1e12 scaled, 1e-2 from one half, nine
    // decimals), ties of fifteen digits where the binary value lies farther
    // from one half than the margin, and values whose scaling would
    // overflow; each compared to the last bit with the program's rounding
    // and with the rounding on the printed digits.
    void nearTiesAndBounds()
    {
        QVERIFY(con().execute(QStringLiteral("CREATE TABLE Vrednosti (Id INTEGER PRIMARY KEY, "
                                             "Vrednost DOUBLE PRECISION, Decimala INTEGER)")));
        struct Slucaj
        {
            double vrednost;
            int decimala;
        };
        QList<Slucaj> slucajevi;
        QRandomGenerator random(20261219);
        const double pomaci[] = {0, 1e-12, -1e-12, 5e-3, -5e-3, 9.9e-3, -9.9e-3, 1.01e-2, -1.01e-2, 0.1, -0.1, 0.25};
        for (int d = -1; d <= 11; ++d) {
            const double p = std::pow(10.0, std::max(d, 0));
            for (int i = 0; i < 300; ++i) {
                const double celo = double(random.bounded(0, 2000000)) * (i % 7 == 0 ? 1e6 : 1.0);
                for (double pomak : pomaci) {
                    const double v = (celo + 0.5 + pomak) / p;
                    slucajevi.append({i % 2 ? -v : v, d});
                }
                // Fifteen digits ending in 5 just past the last decimal kept.
                const double dugo = (double(random.bounded(100000000, 999999999)) * 100000
                                     + double(random.bounded(0, 99999)) + 0.5) / std::pow(10.0, random.bounded(0, 4));
                slucajevi.append({dugo / p, d});
            }
            for (double granica : {1e12, 1e12 - 0.5, 1e12 + 0.5, 999999999999.49, 999999999999.51})
                slucajevi.append({granica / p, d});
            slucajevi.append({1e300, d});
            slucajevi.append({-1e300, d});
        }
        for (int i = 0; i < 2000; ++i)
            slucajevi.append({double(random.bounded(1, 5000)) / 1000 * (double(random.bounded(1, 100000)) / 100),
                              2});
        {
            ado::Transaction tr(con());
            for (int id = 0; id < slucajevi.size(); ++id)
                QVERIFY(con().execute(QStringLiteral("INSERT INTO Vrednosti (Id, Vrednost, Decimala) VALUES (?, ?, ?)"),
                                      {id, slucajevi[id].vrednost, slucajevi[id].decimala}));
            QVERIFY(tr.commit());
        }
        QSqlQuery q;
        QVERIFY2(con().select(q, QStringLiteral("SELECT Id, round_he(Vrednost, Decimala), round_he(Vrednost, 2) "
                                                "FROM Vrednosti ORDER BY Id")),
                 qPrintable(con().lastErrorText()));
        int redova = 0;
        while (q.next()) {
            const Slucaj& s = slucajevi[q.value(0).toInt()];
            const double program = roundHalfEven(s.vrednost, s.decimala);
            QCOMPARE(bits(program), bits(vrk::detail::roundHalfEvenByDigits(s.vrednost, s.decimala)));
            const QString kako = bits(s.vrednost) + QStringLiteral(" na ") + QString::number(s.decimala);
            QVERIFY2(bits(q.value(1).toDouble()) == bits(program), qPrintable(kako));
            QVERIFY2(bits(q.value(2).toDouble()) == bits(roundHalfEven(s.vrednost, 2)), qPrintable(kako));
            if (program == 0)
                QVERIFY2(!std::signbit(q.value(1).toDouble()), qPrintable(kako));
            ++redova;
        }
        QCOMPARE(redova, slucajevi.size());
    }

    // A server database made before the function: the opening's check and
    // the template both make it, and a second check changes nothing.
    void madeWhereMissing()
    {
        if (!isPostgres()) {
            QString why;
            QVERIFY(db::ensureSqlFunctions(con(), &why));
            return;
        }
        QVERIFY(functionsPresent());
        dropFunctions();
        QVERIFY(!con().execute(QStringLiteral("SELECT round_he(2.345, 2)")));
        QString why;
        QVERIFY2(db::ensureSqlFunctions(con(), &why), qPrintable(why));
        QVERIFY(functionsPresent());
        QVERIFY2(db::ensureSqlFunctions(con(), &why), qPrintable(why));
        QCOMPARE(con().scalar(QStringLiteral("SELECT round_he(2.345, 2)")).toString(), QStringLiteral("2.34"));

        dropFunctions();
        QVERIFY2(db::createWorkingDatabase(con(), &why), qPrintable(why));
        QVERIFY(functionsPresent());
    }

    // A server book made with an earlier form, the strict one or the one
    // that cast every double: the check replaces both functions, and the
    // planner then inlines them (a call left in the plan costs every line of
    // a report the function machinery).
    void earlierFormReplaced_data()
    {
        QTest::addColumn<bool>("strict");
        QTest::newRow("strict") << true;
        QTest::newRow("every double cast") << false;
    }
    void earlierFormReplaced()
    {
        if (!isPostgres())
            QSKIP("the embedded database has the function built in");
        QFETCH(bool, strict);
        const QString d = strict ? QStringLiteral("greatest(d, 0)") : QStringLiteral("CASE WHEN d < 0 THEN 0 ELSE d END");
        const QString body = QStringLiteral("CASE WHEN abs(mod(%1 * (10::numeric ^ %2), 2)) = 0.5 "
                                            "THEN trunc(%1, %2) ELSE round(%1, %2) END")
                                 .arg(QStringLiteral("%1"), d);
        const QString kind = strict ? QStringLiteral("IMMUTABLE STRICT") : QStringLiteral("IMMUTABLE PARALLEL SAFE");
        QVERIFY(con().execute(QStringLiteral("CREATE OR REPLACE FUNCTION round_he(v numeric, d integer) RETURNS numeric "
                                             "LANGUAGE sql %1 AS $$ SELECT %2 $$")
                                  .arg(kind, body.arg(QStringLiteral("v")))));
        QVERIFY(con().execute(QStringLiteral("CREATE OR REPLACE FUNCTION round_he(v double precision, d integer) "
                                             "RETURNS double precision LANGUAGE sql %1 AS "
                                             "$$ SELECT CAST(%2 AS double precision) $$")
                                  .arg(kind, body.arg(QStringLiteral("CAST(v AS numeric)")))));
        const auto strogih = [this] {
            return con()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_proc WHERE proname = 'round_he' AND proisstrict"))
                .toInt();
        };
        const auto sPrecicom = [this] {
            return con()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_proc WHERE proname = 'round_he' AND prosrc LIKE '%floor%'"))
                .toInt();
        };
        QCOMPARE(strogih(), strict ? 2 : 0);
        QCOMPARE(sPrecicom(), 0);
        QString why;
        QVERIFY2(db::ensureSqlFunctions(con(), &why), qPrintable(why));
        QCOMPARE(strogih(), 0);
        QCOMPARE(sPrecicom(), 1);
        QVERIFY(functionsPresent());

        QVERIFY(con().execute(QStringLiteral("CREATE TEMP TABLE he (q numeric, c numeric, x double precision)")));
        for (const char* izraz : {"round_he(q * c, 2)", "round_he(x, 2)", "round_he(SUM(q * c), 4)"}) {
            QSqlQuery q;
            QVERIFY2(con().select(q, QStringLiteral("EXPLAIN VERBOSE SELECT %1 FROM he").arg(QLatin1String(izraz))),
                     qPrintable(con().lastErrorText()));
            QString plan;
            while (q.next())
                plan += q.value(0).toString() + u'\n';
            QVERIFY2(!plan.contains(QLatin1String("round_he")), qPrintable(plan));
        }
    }
};

VRK_TEST_GUILESS_MAIN(TstSqlFunctions)
#include "tst_sqlfunctions.moc"
