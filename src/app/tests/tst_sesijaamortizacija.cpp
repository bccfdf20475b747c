// The year's depreciation posted through the headless session over a new
// firm-year, by the real asset, ledger and journal-order engines: the
// history and the automatic order in one step, then the order into the
// general ledger.  Each value-adjustment account carries exactly its
// assets' lines and their change of accumulated depreciation, the trial
// balance balances, to the cent; a failure forced on the third history
// line or in the ledger step leaves every table as it was.
#include "testsupport/TestMain.h"
#include "SesijaGodine.h"

#include "assets/depreciation/OSAmortKnjizenje.h"
#include "core/schema/Konta.h"
#include "db/Vrednosti.h"
#include "ledger/Finansijsko.h"
#include "ledger/KnjizenjeNaloga.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

using namespace vrk;

// Seeds a small set of assets in a fresh 2024 firm-year, posts the year's depreciation through the
// asset engine and reads the result back with SQL. Before each test, init builds the database,
// opens the year, sets the expense account and inserts the assets, so both tests start from the
// same state. One test follows the amounts from the history through the journal order into the
// general ledger. The other plants a refusing trigger first and compares snapshots taken before
// and after the failed call. Each test posts the same request, built by godina().
class TstSesijaAmortizacija : public QObject, public test::SesijaGodine
{
    Q_OBJECT
    QString iznos(const QString& sql, const QVariantList& p = {})
    {
        // The sum is rounded half to even before it becomes text, so the comparisons are between
        // cents and not between the finer decimals a database may return.
        return MojModul::NzIznos(c().scalar(sql, p)).rounded(2, Rounding::HalfEven).toString(2);
    }
    QStringList snimak()
    {
        QStringList out;
        // The tables the posting step may write: the asset documents, their history and cards, and
        // the journal orders. A new table written in that step has to be added here, or a leftover
        // row in it would go unseen.
        for (const char* t : {"OsDok", "OSPromet", "Osn", "tPrometBr", "tPromet"}) {
            QSqlQuery q;
            // A table that cannot be read gives one marker line such as "Osn: ?" and the snapshot
            // goes on, so a table readable at just one of the two moments shows up as a
            // difference.
            if (!c().select(q, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)))) {
                out << QLatin1String(t) + QStringLiteral(": ?");
                continue;
            }
            QStringList redovi;
            while (q.next()) {
                QStringList v;
                for (int i = 0; i < q.record().count(); ++i)
                    v << q.value(i).toString();
                redovi << QLatin1String(t) + u':' + v.join(u'|');
            }
            // SELECT without ORDER BY promises no order, so the rows are sorted within their
            // table; otherwise an untouched table could compare as changed.
            redovi.sort();
            out << redovi;
        }
        return out;
    }
    // Three assets on two value-adjustment accounts, one of them with the
    // year before already depreciated.
    void sredstva()
    {
        // Figures behind the expected sums: 1000.00 over 36 months is 27.778 a month, times 12
        // gives 333.34. 600.75 over 60 months is 10.0125, to even 10.012, and the ten months from
        // March give 100.12. 245.10 over 48 months, for the seven months from June, gives 35.74.
        const struct { const char* inv; const char* vr; int god; QDate akt; const char* konto; const char* otpis; } s[] = {
            {"000001", "1000.00", 3, QDate(2024, 1, 1), "1440", "1449"},
            {"000002", "600.75", 5, QDate(2024, 3, 1), "1450", "1459"},
            {"000003", "1000.00", 3, QDate(2023, 1, 1), "1440", "1449"},
            {"000004", "245.10", 4, QDate(2024, 6, 15), "1450", "1459"}};
        for (const auto& a : s)
            QVERIFY2(c().execute(QStringLiteral("INSERT INTO Osn (InvBroj, Naziv, NabCena, NabavnaVr, VijekGodina, "
                                                "DatumAktiviranja, Konto, KontoOtpis, Objekat) VALUES (?, 'Sredstvo', ?, ?, "
                                                "?, ?, ?, ?, '01')"),
                                 {QLatin1String(a.inv), QLatin1String(a.vr), QLatin1String(a.vr), a.god, a.akt,
                                  QLatin1String(a.konto), QLatin1String(a.otpis)}),
                     qPrintable(c().lastErrorText()));
        // The 2023 document, its history line and the card's OtpisanaVr below have to agree on
        // 333.34, because the test later subtracts that same amount from the cards to isolate the
        // change of 2024.
        QVERIFY(c().execute(QStringLiteral("INSERT INTO OsDok (Broj, Dokument, Datum, Promena) VALUES (1, 'AMG20231231', ?, 100)"),
                            {QDate(2023, 12, 31)}));
        QVERIFY(c().execute(QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Datum, OtpisanaVr) VALUES "
                                           "(1, 1, '000003', 100, ?, 333.34)"),
                            {QDate(2023, 12, 31)}));
        QVERIFY(c().execute(QStringLiteral("UPDATE Osn SET OtpisanaVr = 333.34 WHERE InvBroj = '000003'")));
    }
    assets::KnjizenjeAmortizacije godina()
    {
        assets::KnjizenjeAmortizacije k;
        // The second date is the first day after the year, while the document this posting writes
        // is looked up as AMG20241231, the last day inside it.
        k.obracun = {QDate(2024, 1, 1), QDate(2025, 1, 1), {}, {}};
        k.godina = QStringLiteral("2024");
        k.uGlavnuKnjigu = true;
        // The same order name is what the test hands to KnjiziNalog and then looks for in tPromet,
        // so the places change together.
        k.nalog = QStringLiteral("OS");
        return k;
    }
    // A line that the database refuses while it is written.
    bool kvar(const QString& tabela, int redBroj)
    {
        // Postgres needs a trigger function before the trigger that calls it, while the other
        // dialect takes the RAISE in the trigger's body. Both raise the text 'kvar', which the
        // failure test searches for in the returned reason.
        if (c().dialect() == ado::Dialect::Postgres)
            return c().execute(QStringLiteral("CREATE FUNCTION kvar() RETURNS trigger AS $$ BEGIN IF NEW.RedBroj = %1 THEN "
                                              "RAISE EXCEPTION 'kvar'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                                   .arg(redBroj))
                   && c().execute(QStringLiteral("CREATE TRIGGER kvar BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION kvar()")
                                      .arg(tabela));
        return c().execute(QStringLiteral("CREATE TRIGGER kvar BEFORE INSERT ON %1 WHEN NEW.RedBroj = %2 BEGIN "
                                          "SELECT RAISE(ABORT, 'kvar'); END")
                               .arg(tabela)
                               .arg(redBroj));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        VRK_NEW_WORKING_DB(db);
        QString why;
        // The value-adjustment and expense accounts are in the new chart.
        QVERIFY2(pripremi(&why) && db::upisiStandardnoKnjigovodstvo(db->connection(), true, &why), qPrintable(why));
        QVERIFY2(otvori(QStringLiteral("2024"), &why), qPrintable(why));
        // Set before any posting, since the debit of the whole year is later expected on 5400.
        app::konta().KontoAmortizacija = QStringLiteral("5400");
        sredstva();
    }
    void cleanup() { zatvori(); }

    void godinaUIstorijuIGlavnuKnjigu()
    {
        QString why;
        QVERIFY2(assets::KnjiziAmortizaciju(c(), godina(), &why), qPrintable(why));
        auto fin = ledger::Finansijsko::napravi(&why);
        QVERIFY2(fin, qPrintable(why));
        ledger::KnjizenjeNaloga kn(c(), *fin, QStringLiteral("tPromet"));
        // Moves the order from tPromet into Promet, which is why the sums below read Promet and
        // the last check finds no 'OS' line left in tPromet.
        QVERIFY2(kn.KnjiziNalog(QStringLiteral("OS")), qPrintable(poruke.texts().join(u'\n')));
        // 333.34 twice, and 100.12 + 35.74 (7 months of 5.106, the monthly
        // 5.10625 to even).
        const struct { const char* konto; const char* pre; const char* iznos; } ocekivano[] = {
            {"1449", "333.34", "666.68"}, {"1459", "0.00", "135.86"}};
        for (const auto& o : ocekivano) {
            const QString konto = QLatin1String(o.konto);
            QCOMPARE(iznos(QStringLiteral("SELECT SUM(Potrazuje) FROM Promet WHERE Konto = ?"), {konto}),
                     QLatin1String(o.iznos));
            // Joining on the document's name keeps the 2023 line of asset 000003 out of the sum,
            // which would otherwise be 1000.02 on 1449 instead of 666.68.
            QCOMPARE(iznos(QStringLiteral("SELECT SUM(p.OtpisanaVr) FROM OSPromet p JOIN Osn o ON o.InvBroj = p.InvBroj "
                                          "JOIN OsDok d ON d.Broj = p.Broj WHERE d.Dokument = 'AMG20241231' AND "
                                          "o.KontoOtpis = ?"),
                           {konto}),
                     QLatin1String(o.iznos));
            // The cards hold accumulated depreciation, so the opening amount comes off first: on
            // 1449 that is 333.34 + 666.68 = 1000.02, less 333.34, giving 666.68.
            const Money promena = MojModul::NzIznos(c().scalar(QStringLiteral("SELECT SUM(OtpisanaVr) FROM Osn WHERE KontoOtpis = ?"),
                                                               {konto}))
                                  - *Money::parse(QLatin1String(o.pre));
            QCOMPARE(promena.rounded(2, Rounding::HalfEven).toString(2), QLatin1String(o.iznos));
        }
        // The expense is the two accounts together, 666.68 + 135.86 = 802.54, and stands under
        // unit '01', the Objekat given to the assets.
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje) FROM Promet WHERE Konto = '5400' AND RJ = '01'")),
                 QStringLiteral("802.54"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje) - SUM(Potrazuje) FROM Promet")), QStringLiteral("0.00"));
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Nalog = 'OS'")).toInt(), 0);
    }

    void kvarOstavljaSveKakoJe_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<int>("red");
        QTest::newRow("treća stavka istorije") << "OSPromet" << 3;
        QTest::newRow("nalog glavne knjige") << "tPromet" << 2;
    }
    void kvarOstavljaSveKakoJe()
    {
        QFETCH(QString, tabela);
        QFETCH(int, red);
        // The trigger is planted after init has inserted the 2023 history, so it acts on the
        // posting's own lines.
        QVERIFY2(kvar(tabela, red), qPrintable(c().lastErrorText()));
        const QStringList pre = snimak();
        QString why;
        QVERIFY(!assets::KnjiziAmortizaciju(c(), godina(), &why));
        // A refusal for some other reason, such as a missing account, would also leave the tables
        // alone; the trigger's text proves that the planted failure was reached.
        QVERIFY2(why.contains(QStringLiteral("kvar")), qPrintable(why));
        QCOMPARE(snimak(), pre);
    }
};

VRK_TEST_MAIN(TstSesijaAmortizacija)
#include "tst_sesijaamortizacija.moc"
