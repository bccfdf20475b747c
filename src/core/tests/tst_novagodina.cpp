// A new fiscal year made by the administration program and opened as the
// program opens it: stamped, with its period row and dated VAT rates.
#include "testsupport/TestMain.h"
#include "core/session/AppState.h"
#include "core/session/FirmYearConnections.h"
#include "core/settings/Opcije.h"
#include "core/schema/Konta.h"
#include "core/schema/RadnaBaza.h"
#include "core/util/StopaPdv.h"
#include "core/schema/SystemAdministration.h"
#include "db/DbInfo.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "SettingsFixture.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

using namespace vrk;

// Creates firm 01 and year 2025 through the administration code, opens that year through
// OpenDatabaseVRK and checks what a user would find in it. Each test builds its own year on its
// own settings fixture, then puts the firm, the year and both connection texts into the global
// application and run state, because the opening call is given none of them as arguments. After a
// successful open, the tests query the database through the run state's conBaza, and they close it
// as their last step. One test checks the year's starting rows and VAT rates, the other checks
// that account numbers used by those rows exist in the charts.
class TstNovaGodina : public QObject
{
    Q_OBJECT

private slots:
    void adminYearOpens()
    {
        test::SettingsFixture f;
        QStringList out;
        // The callback holds out by reference, so the list is declared first and outlives admin.
        app::SystemAdministration admin(f.shared, QString(), [&](const QString& line) { out << line; });
        // QVERIFY2 leaves the test on failure, so addFirm runs only after a successful init, and
        // addYear only once firm 01 has been added. The message shown is admin's own error text.
        QVERIFY2(admin.init(), qPrintable(admin.error()));
        QVERIFY2(admin.addFirm(QStringLiteral("01"), QStringLiteral("Mesara")), qPrintable(admin.error()));
        QVERIFY2(admin.addYear(QStringLiteral("01"), QStringLiteral("2025")), qPrintable(admin.error()));

        // These codes must equal the ones given to addFirm and addYear above, as must the
        // arguments of KonekcijaFirmeGodine below.
        app::appState().SifraFirme = QStringLiteral("01");
        app::appState().Godina = QStringLiteral("2025");
        db::runState().SisKonekcija = admin.systemConnectionText();
        db::runState().KonekcijaBaze = MojModul::KonekcijaFirmeGodine(QStringLiteral("01"), QStringLiteral("2025"));
        QVERIFY(!db::runState().KonekcijaBaze.isEmpty());
        bool kraj = false;
        QVERIFY(MojModul::OpenDatabaseVRK(false, kraj));
        // Dereferenced only here, after the QVERIFY above has ended the test if the open failed.
        ado::Connection& con = *db::runState().conBaza;
        QCOMPARE(con.scalar(QStringLiteral("SELECT VerzijaPrograma FROM Verzija WHERE Id = 1")).toString(),
                 QString::fromLatin1(db::programVersion()));
        // Exactly one row is expected: a missing period gives 0 and a doubled one gives 2, and
        // both fail.
        QCOMPARE(con.scalar(QStringLiteral("SELECT COUNT(*) FROM Period WHERE Godina = 2025")).toInt(), 1);
        // June 30 and July 1, 2013 are the two sides of one rate change, 17 before and 19 from the
        // day itself. A null QTime becomes midnight in QDateTime, so the second date also tests
        // the first instant of the new rate.
        QCOMPARE(Module1::DajStopuPdv(QStringLiteral("P1"), QDateTime(QDate(2013, 6, 30), QTime())), Money::fromInt(17));
        QCOMPARE(Module1::DajStopuPdv(QStringLiteral("P1"), QDateTime(QDate(2013, 7, 1), QTime())), Money::fromInt(19));
        QCOMPARE(Module1::DajStopuPdv(QStringLiteral("P1"), QDateTime(QDate(2018, 1, 1), QTime())), Money::fromInt(21));
        // A date far past the last change must still find a rate: 2050 gives the same 21 as 2018.
        QCOMPARE(Module1::DajStopuPdv(QStringLiteral("P1"), QDateTime(QDate(2050, 1, 1), QTime())), Money::fromInt(21));
        QCOMPARE(app::opcije().Stopa3, Money::fromInt(15));
        // The year can be worked in at once: every standard document type,
        // the old chart's default accounts (no version stamp switched it)
        // and the default location.
        QCOMPARE(con.scalar(QStringLiteral("SELECT COUNT(*) FROM VrstePromena")).toInt(),
                 int(db::templates::standardneVrstePromena().size()));
        // Counting with == 1 catches a doubled account as well as a missing one, and k.konto as
        // the message names the account that failed.
        for (const auto& k : db::templates::standardniKontniPlan(false))
            QVERIFY2(con.scalar(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = ?"),
                                {QString::fromLatin1(k.konto)})
                             .toInt()
                         == 1,
                     k.konto);
        // The loop above proves only that the old accounts are present. This count fails if 1320
        // was added beside them.
        QCOMPARE(con.scalar(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = '1320'")).toInt(), 0);
        QCOMPARE(con.scalar(QStringLiteral("SELECT Naziv FROM Objekat WHERE Objekat = '01'")).toString(),
                 QStringLiteral("Magacin"));
        app::zatvoriRadnuBazu();
    }

    // Every account the standard rows of a new year name is in its chart:
    // the tariffs' VAT accounts, the cash-voucher kinds, the items', the
    // location's and the default posting accounts, and the bank account the
    // demo links the firm's giro account to.  The year keeps the old chart;
    // the new chart, which a firm switches to later, is walked from the
    // same rows against its own list.
    void everyStandardAccountIsInTheChart()
    {
        test::SettingsFixture f;
        app::SystemAdministration admin(f.shared, QString(), [](const QString&) {});
        QVERIFY2(admin.init(), qPrintable(admin.error()));
        QVERIFY2(admin.addFirm(QStringLiteral("01"), QStringLiteral("Mesara")), qPrintable(admin.error()));
        QVERIFY2(admin.addYear(QStringLiteral("01"), QStringLiteral("2025")), qPrintable(admin.error()));
        app::appState().SifraFirme = QStringLiteral("01");
        app::appState().Godina = QStringLiteral("2025");
        db::runState().SisKonekcija = admin.systemConnectionText();
        db::runState().KonekcijaBaze = MojModul::KonekcijaFirmeGodine(QStringLiteral("01"), QStringLiteral("2025"));
        bool kraj = false;
        QVERIFY(MojModul::OpenDatabaseVRK(false, kraj));
        ado::Connection& con = *db::runState().conBaza;

        // Distinct account numbers gathered from the rows of the new year; citaj adds to it on
        // each call.
        QStringList izRedova;
        // Takes every column of every row as an account number, so a column added to a SELECT
        // below is checked without further code. NULL and blank values become empty text and are
        // skipped, as are repeats. QVERIFY2 returns from the lambda only: after a failed select
        // the test is marked failed but goes on to the next query.
        const auto citaj = [&](const QString& sql) {
            QSqlQuery q;
            QVERIFY2(con.select(q, sql), qPrintable(con.lastErrorText()));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    if (const QString k = q.value(i).toString().trimmed(); !k.isEmpty() && !izRedova.contains(k))
                        izRedova << k;
        };
        citaj(QStringLiteral("SELECT KontoR, KontoR_MP, KontoR_VP, KontoR_Prenet, KontoR_KOM, KontoO_KOM FROM Tarife"));
        citaj(QStringLiteral("SELECT Konto FROM VrstePromBl"));
        citaj(QStringLiteral("SELECT Konto, KontoPrelazniGotovina, KontoPrelazniCek, KontoPrelazniKartica, "
                             "KontoPrelazniKredit FROM Objekat"));
        citaj(QStringLiteral("SELECT Konto FROM Artikli"));
        // These two accounts must have come from the rows. Without such a check, selects that
        // returned nothing would leave the chart comparisons below with almost nothing to compare.
        QVERIFY(izRedova.contains(QStringLiteral("744030")));
        QVERIFY(izRedova.contains(QStringLiteral("4700")));
        // This account is in none of the columns read above, so it is added by hand to both
        // comparisons.
        const QStringList banka{QStringLiteral("2410")};

        // Missing accounts are collected instead of failing at the first, so one run names them
        // all.
        QStringList nema;
        for (const QString& k : izRedova + Module1::PodrazumevanaKonta(false) + banka)
            if (con.scalar(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = ?"), {k}).toInt() != 1)
                nema << k;
        // Past this line nema is empty, which lets the second loop use it again.
        QVERIFY2(nema.isEmpty(), qPrintable(QStringLiteral("stari kontni plan nema: ") + nema.join(u' ')));

        QStringList novi;
        for (const auto& k : db::templates::standardniKontniPlan(true))
            novi << QString::fromLatin1(k.konto);
        // The flag passed here must match the one used to fill novi: true for the new chart, false
        // for the old one above.
        for (const QString& k : izRedova + Module1::PodrazumevanaKonta(true) + banka)
            if (!novi.contains(k))
                nema << k;
        QVERIFY2(nema.isEmpty(), qPrintable(QStringLiteral("novi kontni plan nema: ") + nema.join(u' ')));
        app::zatvoriRadnuBazu();
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included after
// it.
VRK_TEST_GUILESS_MAIN(TstNovaGodina)
#include "tst_novagodina.moc"
