// The cost splits of one received invoice, headless: the first line, the
// difference label and "OK", lines of 0 dropped, refused saves shown with
// the dialog kept open, "Poništi" writing nothing, the oldest ura_1 brought
// up to date, and the detailed split with customer and programme.
#include "testsupport/TestMain.h"
#include "platform/grid/DataGridColumn.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"
#include "vat/forms/frmK_UF2.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace vrk;
using vat::frmK_UF2;
using vat::frmK_UF2ex;
using vat::frmK_UF2Osnova;

// The tests pair zatim, which plays the user while the modal dialog is open, with redovi, which
// reads the tables once Prikaz has returned. Helpers such as iznos and dodaj work on the dialog's
// recordset instead of typing into the grid, so the label, the footer and "OK" are seen reacting
// to changes in the data.
class TstFrmKUF2 : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<test::ScriptedMessageService> m_poruke;

    ado::Connection& con() { return m_db->connection(); }
    // Returns the Record of the invoice just inserted, taken as the greatest one in the table, or
    // 0 when the insert fails. Calling it again adds another invoice with the same kind and
    // number, so only Record tells the two apart.
    int racun(const char* konto = "*")
    {
        if (!con().execute(QStringLiteral("INSERT INTO ura (Tip, RedBroj, Datum, Konto, IznosRn) "
                                          "VALUES (1, 1, '2025-03-15', ?, 121)"),
                           {QLatin1String(konto)}))
            return 0;
        QSqlQuery q;
        // a failed query answers 0, which the test's comparison shows
        (void)con().select(q, QStringLiteral("SELECT MAX(Record) FROM ura"));
        return q.next() ? q.value(0).toInt() : 0;
    }
    // Runs any query and joins the fields of each row with a bar. Null appears as <null>, which
    // keeps it apart from empty text. A column named Iznos, in upper or lower case, is shown with
    // two decimals, so a stored 60 reads 60.00 in both dialects. A failed query returns one marker
    // row with the database's error text.
    QStringList redovi(const QString& sql)
    {
        QStringList l;
        QSqlQuery q;
        if (!con().select(q, sql))
            return {QStringLiteral("<greška> ") + con().lastErrorText()};
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                r << (v.isNull() ? QStringLiteral("<null>")
                      : q.record().fieldName(i).compare(QLatin1String("Iznos"), Qt::CaseInsensitive) == 0
                          ? MojModul::NzIznos(v).toString(2)
                          : v.toString());
            }
            l << r.join(QLatin1Char('|'));
        }
        return l;
    }
    // Changes the amount of the current line.
    static void iznos(frmK_UF2Osnova& d, const char* novo)
    {
        d.stavke()->setValue(QStringLiteral("Iznos"), QVariant::fromValue(*Money::parse(QLatin1String(novo))));
        // A failed check in a helper returns from the helper alone; the script that called it goes
        // on, with the failure recorded.
        QVERIFY(d.stavke()->update());
    }
    // Adds a line and leaves it current, so a following iznos or setValue changes this line.
    // Passing a null as objekat makes a line without a location.
    static void dodaj(frmK_UF2Osnova& d, const char* novo, const char* konto, const QVariant& objekat)
    {
        ado::Recordset* rs = d.stavke();
        rs->addNew();
        rs->setValue(QStringLiteral("Konto"), QLatin1String(konto));
        rs->setValue(QStringLiteral("Objekat"), objekat);
        rs->setValue(QStringLiteral("Iznos"), QVariant::fromValue(*Money::parse(QLatin1String(novo))));
        QVERIFY(rs->update());
    }
    // The red style is how the tests see that the dialog holds the lines to be out of balance,
    // which the rounded text alone may not show.
    static bool crveno(frmK_UF2Osnova& d) { return d.lblSuma()->styleSheet().contains(QLatin1String("red")); }
    // Runs the script once the dialog shows; a failed check closes it.
    static void zatim(QDialog& d, std::function<void()> skripta)
    {
        // The dialog is the timer's context, so the script is dropped if the dialog is destroyed
        // first. The script is copied into the lambda because the caller's function object is gone
        // by the time it runs. Rejecting a dialog that is still open lets Prikaz return; scripts
        // that only look at the dialog rely on this too.
        QTimer::singleShot(0, &d, [&d, skripta] {
            skripta();
            if (d.isVisible())
                d.reject();
        });
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::createWorking(dialect);
        VRK_REQUIRE_DB(m_db);
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", m_home->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home->filePath(QStringLiteral("config")).toLocal8Bit());
        QDir().mkpath(m_home->filePath(QStringLiteral("data/vrk")));
        db::runState() = db::RunState{};
        db::runState().PutBaze = m_home->filePath(QStringLiteral("data/vrk"));
        db::runState().conBaza = &con();
        app::appState() = app::AppState{};
        app::appState().Godina = QStringLiteral("2025");
        app::opcije() = app::Opcije{};
        // The customer code used below, 000123, has six characters.
        app::konfiguracija().DuzinaPartner = 6;
        m_poruke = std::make_unique<test::ScriptedMessageService>();
        // The two locations that the lines of the splits refer to; failedOpening drops this table
        // to make the opening fail.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('001', 'Centrala'), "
                                             "('002', 'Magacin')")));
    }
    void cleanup()
    {
        // Released while the database still stands. The global connection pointer is cleared next,
        // before m_db destroys the connection it points to.
        master::oslobodiCPartner();
        db::runState().conBaza = nullptr;
        m_poruke.reset();
        m_db.reset();
        m_home.reset();
    }

    // The invoice's account becomes the first line; the label follows the
    // lines and "OK" stores them when they add up, without the zero line.
    void splitAddsUpAndStores()
    {
        const int r = racun();
        frmK_UF2 d;
        zatim(d, [&] {
            QCOMPARE(d.windowTitle(), QStringLiteral("Unos specifikacije računa (U-RAČ sa više troškova)"));
            QCOMPARE(d.stavke()->recordCount(), 1);
            QCOMPARE(d.stavke()->value(QStringLiteral("Konto")).toString(), QStringLiteral("6110"));
            QCOMPARE(d.stavke()->value(QStringLiteral("Objekat")).toString(), QStringLiteral("001"));
            // The whole 100 of the invoice is on the first line, so nothing is left to split and
            // "OK" is enabled at once.
            QCOMPARE(d.lblSuma()->text(), QStringLiteral("0,00"));
            QVERIFY(d.cmdStavke(0)->isEnabled());
            // 100 - 60 leaves 40,00 in the label, while the footer of the grid shows the sum of
            // the lines, 60,00.
            iznos(d, "60");
            QCOMPARE(d.lblSuma()->text(), QStringLiteral("40,00"));
            QCOMPARE(d.gridStavke()->column(QStringLiteral("Iznos"))->footerText(), QStringLiteral("60,00"));
            QVERIFY(crveno(d));
            QVERIFY(!d.cmdStavke(0)->isEnabled());
            // 60 + 39.9999 leaves 0.0001, which the label rounds to 0,00. Red and a disabled "OK"
            // must remain, so the balance is judged on the full amount and not on the text shown.
            dodaj(d, "39.9999", "6120", QStringLiteral("002"));
            QCOMPARE(d.lblSuma()->text(), QStringLiteral("0,00"));
            QVERIFY(crveno(d));
            QVERIFY(!d.cmdStavke(0)->isEnabled());
            // Changes the line just added, which is still current: 60 + 40 = 100.
            iznos(d, "40");
            QCOMPARE(d.lblSuma()->text(), QStringLiteral("0,00"));
            QCOMPARE(d.gridStavke()->column(QStringLiteral("Iznos"))->footerText(), QStringLiteral("100,00"));
            QVERIFY(!crveno(d));
            QVERIFY(d.cmdStavke(0)->isEnabled());
            // A line of 0 keeps the sum at 100, so "OK" still works, but only two rows may reach
            // the table.
            dodaj(d, "0", "6130", QStringLiteral("001"));
            d.cmdStavke(0)->click();
            QVERIFY(!d.isVisible());
        });
        d.Prikaz(r, Money::fromInt(100), QStringLiteral("6110"), QStringLiteral("001"));
        // The bar at the end of each row is followed by nothing and not by <null>: the note is
        // stored as empty text.
        QCOMPARE(redovi(QStringLiteral("SELECT Broj, Konto, Objekat, Iznos, Opis FROM ura_1 ORDER BY Konto")),
                 QStringList({QStringLiteral("%1|6110|001|60.00|").arg(r), QStringLiteral("%1|6120|002|40.00|").arg(r)}));
        QVERIFY(m_poruke->shown().isEmpty());
    }

    // A split opened again shows its lines and adds none; a duplicate is
    // refused with the database's words and the dialog stays with its
    // lines; "Poništi" then writes nothing.
    void duplicateRefusedAndCancel()
    {
        const int r = racun();
        QVERIFY(con().execute(QStringLiteral("INSERT INTO ura_1 (Broj, Konto, Objekat, Iznos, Opis) VALUES "
                                             "(?, '6110', '001', 60, ''), (?, '6120', '002', 40, '')"),
                              {r, r}));
        frmK_UF2 d;
        zatim(d, [&] {
            QCOMPARE(d.stavke()->recordCount(), 2);
            d.stavke()->moveFirst();
            // 55 + 40 + 5 is again 100, so "OK" is enabled and the repeated pair 6110 and 001 is
            // the only thing that can stop the save.
            iznos(d, "55");
            dodaj(d, "5", "6110", QStringLiteral("001"));
            QVERIFY(d.cmdStavke(0)->isEnabled());
            d.cmdStavke(0)->click();
            QVERIFY(d.isVisible());
            QCOMPARE(m_poruke->shown().size(), 1);
            QVERIFY(m_poruke->last().text.startsWith(QStringLiteral("Nije dozvoljeno dupliranje ")));
            QCOMPARE(m_poruke->last().title, QStringLiteral("Nije dozvoljeno dupliranje"));
            // The refused line is still among the three, so the user can correct it without typing
            // the split again.
            QCOMPARE(d.stavke()->recordCount(), 3);
            d.cmdStavke(1)->click();
        });
        d.Prikaz(r, Money::fromInt(100), QStringLiteral("*"), QString());
        // The changed 55 and the added 5 are both gone; the table holds the amounts it had before
        // opening.
        QCOMPARE(redovi(QStringLiteral("SELECT Konto, Iznos FROM ura_1 ORDER BY Konto")),
                 QStringList({QStringLiteral("6110|60.00"), QStringLiteral("6120|40.00")}));

        // A new split cancelled leaves no line, not even the first.
        const int r2 = racun();
        frmK_UF2 d2;
        zatim(d2, [&] { d2.cmdStavke(1)->click(); });
        d2.Prikaz(r2, Money::fromInt(100), QStringLiteral("6110"), QStringLiteral("001"));
        // The first line was shown in the dialog but never stored, so the count for this invoice
        // is 0.
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM ura_1 WHERE Broj = %1").arg(r2)),
                 QStringList{QStringLiteral("0")});
    }

    // The oldest ura_1, without locations, is brought up to date on opening.
    void oldestLayoutUpgraded()
    {
        const int r = racun();
        // The table made next has no Objekat column, and its key is only invoice and account, so
        // the dialog has to add the location itself.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE ura_1")));
        QVERIFY(con().execute(QStringLiteral("CREATE TABLE ura_1 (Broj INTEGER NOT NULL, Konto VARCHAR(10) NOT NULL, "
                                             "Iznos NUMERIC(19,4), Opis VARCHAR(50), "
                                             "CONSTRAINT PkUra_1 PRIMARY KEY (Broj, Konto))")));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO ura_1 (Broj, Konto, Iznos) VALUES (?, '6110', 100)"), {r}));
        frmK_UF2 d;
        zatim(d, [&] {
            QCOMPARE(d.stavke()->recordCount(), 1);
            // A line that had no location gets 000 in the upgrade. Its 100 equals the total, so
            // the split opens in balance.
            QCOMPARE(d.stavke()->value(QStringLiteral("Objekat")).toString(), QStringLiteral("000"));
            QVERIFY(d.cmdStavke(0)->isEnabled());
        });
        d.Prikaz(r, Money::fromInt(100), QStringLiteral("*"), QString());
        QVERIFY(m_poruke->shown().isEmpty());
    }

    // An opening that fails is reported; the dialog then stores nothing.
    void failedOpening()
    {
        const int r = racun();
        // With the table of locations gone the opening fails. The dialog must then have no
        // recordset, and "Poništi" must still close it.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE Objekat")));
        frmK_UF2 d;
        zatim(d, [&] {
            QVERIFY(!d.stavke());
            QVERIFY(!d.cmdStavke(0)->isEnabled());
            // The button is disabled, so this click does nothing; the next one, on "Poništi",
            // closes the dialog.
            d.cmdStavke(0)->click();
            d.cmdStavke(1)->click();
            QVERIFY(!d.isVisible());
        });
        d.Prikaz(r, Money::fromInt(100), QStringLiteral("6110"), QStringLiteral("001"));
        QCOMPARE(m_poruke->titles(), QStringList{QStringLiteral("Izvestaj o gresci")});
        // The query must succeed with 0, not with the marker row: ura_1 is still there and the
        // first line was not written.
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM ura_1")), QStringList{QStringLiteral("0")});
    }

    // The detailed split: customer and programme on the first line, none
    // when the invoice has none, a line without a location refused with
    // the stored lines left as they were.
    void detailedSplit()
    {
        // Adds what the detailed split needs beyond the base tables: customer and programme
        // columns on the invoice, one programme and one customer. A failing statement is shown as
        // the failure text.
        for (const char* sql : {"ALTER TABLE ura ADD COLUMN KupacSifra VARCHAR(6)", "ALTER TABLE ura ADD COLUMN ProgramId INTEGER",
                                "CREATE TABLE Programi (Id INTEGER NOT NULL, Naziv VARCHAR(50))",
                                "INSERT INTO Programi (Id, Naziv) VALUES (4, 'Program 4')",
                                "INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('000123', 'Kupac', 'Bar')"})
            QVERIFY2(con().execute(QLatin1String(sql)), sql);
        const int r = racun();
        {
            frmK_UF2ex d;
            zatim(d, [&] {
                QCOMPARE(d.objectName(), QStringLiteral("frmK_UF2ex"));
                QCOMPARE(d.stavke()->recordCount(), 1);
                d.cmdStavke(0)->click();
            });
            // Here Prikaz also takes a customer and a programme. The single line of 250 already
            // equals the total, so the script can press "OK" at once.
            d.Prikaz(r, Money::fromInt(250), QStringLiteral("6110"), QStringLiteral("001"), QStringLiteral("000123"), 4);
        }
        QCOMPARE(redovi(QStringLiteral("SELECT UraId, Konto, Objekat, KupacSifra, ProgramId, Iznos FROM UraSt")),
                 QStringList{QStringLiteral("%1|6110|001|000123|4|250.00").arg(r)});

        const int r2 = racun();
        {
            frmK_UF2ex d;
            zatim(d, [&] {
                iznos(d, "200");
                // A null of the string type, so the location is missing and not an empty text. 200
                // + 50 = 250 keeps "OK" enabled, which leaves the database to refuse the batch.
                dodaj(d, "50", "6120", QVariant(QMetaType::fromType<QString>()));
                QVERIFY(d.cmdStavke(0)->isEnabled());
                d.cmdStavke(0)->click();
                QVERIFY(d.isVisible());
                // The message starts like the one for a duplicate, although the cause here is the
                // missing location.
                QVERIFY(m_poruke->last().text.startsWith(QStringLiteral("Nije dozvoljeno dupliranje ")));
                // Given a location, the lines are stored.
                d.stavke()->setValue(QStringLiteral("Objekat"), QStringLiteral("002"));
                // The added line is still current after the refused save, so the location 002 goes
                // to account 6120, as the stored rows below show.
                QVERIFY(d.stavke()->update());
                d.cmdStavke(0)->click();
                QVERIFY(!d.isVisible());
            });
            d.Prikaz(r2, Money::fromInt(250), QStringLiteral("6110"), QStringLiteral("001"), QString(), QVariant());
        }
        // Rows come in order of Id, so the first invoice's line stands first. An empty customer
        // code and an empty programme are stored as null, not as empty text or 0.
        QCOMPARE(redovi(QStringLiteral("SELECT UraId, Konto, Objekat, KupacSifra, ProgramId, Iznos FROM UraSt "
                                       "ORDER BY Id")),
                 QStringList({QStringLiteral("%1|6110|001|000123|4|250.00").arg(r),
                              QStringLiteral("%1|6110|001|<null>|<null>|200.00").arg(r2),
                              QStringLiteral("%1|6120|002|<null>|<null>|50.00").arg(r2)}));

        // A refused batch changes none of the stored lines.
        {
            frmK_UF2ex d;
            zatim(d, [&] {
                QCOMPARE(d.stavke()->recordCount(), 1);
                // 240 + 10 = 250 keeps the balance. The change to 240 would be valid alone, while
                // the added line has no location.
                iznos(d, "240");
                dodaj(d, "10", "6120", QVariant(QMetaType::fromType<QString>()));
                d.cmdStavke(0)->click();
                QVERIFY(d.isVisible());
                d.cmdStavke(1)->click();
            });
            d.Prikaz(r, Money::fromInt(250), QStringLiteral("*"), QString(), QString(), QVariant());
        }
        // Still 250.00: the valid change to 240 was not kept when the other line of the batch was
        // refused.
        QCOMPARE(redovi(QStringLiteral("SELECT Iznos FROM UraSt WHERE UraId = %1").arg(r)),
                 QStringList{QStringLiteral("250.00")});
    }
};

VRK_TEST_MAIN(TstFrmKUF2)
#include "tst_frmkuf2.moc"
