// The entry window of one issued invoice, headless: numbering and saving of
// new rows, the lock date, the journal-order call, the layouts, the VAT
// arithmetic as the boxes are left, the customer and VAT-number rules and
// the keys.
#include "testsupport/TestMain.h"
#include "core/registry/Forme.h"
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "db/StrukturaBaze.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"
#include "vat/forms/VatForme.h"
#include "vat/forms/frmK_IRAC1.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;

// The first argument repeats the name of the test method as text, so renaming journalOrderCall()
// means changing it here too; the compiler doesn't check the match.
VRK_KNJIGA_SE_NE_SLAZE("journalOrderCall", "Knjiga izlaznih računa, ",
                       "the rows entered in the invoice window stay in the book until the VAT-book posting posts them, "
                       "which the test does not run");
// Tied by its name to newRowsNumberedStoredAndTakings(), which leaves two rows in ira.
VRK_KNJIGA_SE_NE_SLAZE("newRowsNumberedStoredAndTakings", "Knjiga izlaznih računa, ",
                       "the rows entered in the invoice window stay in the book until the VAT-book posting posts them, "
                       "which the test does not run");
using vat::frmK_IRAC1;

// Drives the real window through its numbered boxes. A test queues a script with zatim(), then
// calls Prikaz(), which runs the window until the script closes it; the stored rows are read back
// afterwards with redovi(). Each test starts from a new database and fresh global state set up in
// init(), so tests don't depend on each other's rows or order.
class TstFrmKIRAC1 : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_home;
    // Declared before m_rs, so that even without cleanup() the recordset is destroyed before the
    // connection it was opened on.
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<test::ScriptedMessageService> m_poruke;
    // Owns the rows handed to the window; knjiga() returns a bare pointer into it.
    std::unique_ptr<ado::Recordset> m_rs;

    // Valid only between init() and cleanup(), as it dereferences m_db.
    ado::Connection& con() { return m_db->connection(); }
    ado::Recordset* knjiga(int tip = 1)
    {
        // Replaces the previous recordset, so a pointer from an earlier call dangles from here on.
        // No window may still be using it.
        m_rs = std::make_unique<ado::Recordset>();
        // Sorting by RedBroj matters to lockDateAndYear(), which reaches its two rows by
        // moveFirst() and moveNext().
        if (!m_rs->open(QStringLiteral("SELECT * FROM ira WHERE Tip = ? ORDER BY RedBroj"), con(),
                        ado::CursorType::Static, ado::LockType::Optimistic, {tip}))
            return nullptr;
        return m_rs.get();
    }
    // Leaves box i with the text; true when the box kept the focus (Cancel).
    static bool napusti(frmK_IRAC1& f, int i, const QString& tekst)
    {
        f.txtURac(i)->setText(tekst);
        // Calls the validation directly instead of moving the focus, so the boxes can be left in
        // whatever order a test needs. The return value is the Cancel flag: tests write !napusti()
        // for accepted text and napusti() for refused text.
        return f.txtURac_Validate(i);
    }
    // Runs the script once the window shows; a failed check closes it.
    static void zatim(frmK_IRAC1& f, std::function<void()> skripta)
    {
        // A zero timer fires only once an event loop runs, which here is the loop started by
        // Prikaz(); so zatim() must be called before it. With f as context, the timer is dropped
        // if the window is destroyed first. The script may capture locals by reference because
        // they outlive that loop.
        QTimer::singleShot(0, &f, [&f, skripta] {
            // A failed QVERIFY or QCOMPARE returns only from the script, not from the test method.
            // Without the reject() that follows, the window would stay open and Prikaz() would
            // never return.
            skripta();
            if (f.isVisible())
                f.reject();
        });
    }
    static QString polje(frmK_IRAC1& f, int i) { return f.txtURac(i)->text(); }
    static QPushButton* dugme(frmK_IRAC1& f, const char* ime)
    {
        // Gives null when no button has that object name, and the callers dereference the result
        // unchecked, so the names must match those set by the window.
        return f.findChild<QPushButton*>(QLatin1String(ime));
    }
    QStringList redovi(const QString& kolone, const QString& gde = QStringLiteral("1 = 1"))
    {
        // Each row becomes one text with its columns joined by "|", in a form that doesn't depend
        // on how the database driver returns amounts and dates.
        QStringList l;
        QSqlQuery q;
        // A failed query yields a marker row instead of an empty list; otherwise a check such as
        // redovi(...).isEmpty() would pass on an SQL error.
        if (!con().select(q, QStringLiteral("SELECT %1 FROM ira WHERE %2 ORDER BY Tip, RedBroj").arg(kolone, gde)))
            return {QStringLiteral("<greška>")};
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                const QString ime = q.record().fieldName(i).toLower();
                // Amounts are recognised by column name: the prefixes osn and por, and iznosrn.
                // They are printed with two decimals, so a driver's 21 and 21.00 both read
                // "21.00". An amount column named otherwise would come out in the driver's own
                // form.
                const bool iznos = ime.startsWith(QLatin1String("osn")) || ime.startsWith(QLatin1String("por")) ||
                                   ime == QLatin1String("iznosrn");
                const QString t = v.toString();
                // Null is tested first, so a missing amount shows as "<null>" and not as 0.00. A
                // midnight timestamp is cut to its date: "2024-03-15 00:00:00" gives "2024-03-15".
                r << (v.isNull() ? QStringLiteral("<null>")
                      : iznos    ? MojModul::NzIznos(v).toString(2)
                      : t.endsWith(QLatin1String(" 00:00:00")) ? t.left(10)
                                                               : t);
            }
            l << r.join(QLatin1Char('|'));
        }
        return l;
    }
    void dodajRed(int redBroj, const QDate& datum)
    {
        // Writes straight to the table, past the window's own checks, so a row can be dated before
        // the lock date. A failed QVERIFY leaves only this helper; the calling test goes on.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO ira (Tip, RedBroj, Datum, Dokument, IznosRn, KontoKD, Konto) "
                                             "VALUES (1, ?, ?, 'R-1', 10, '2020', '6010')"),
                              {redBroj, datum}));
    }

private slots:
    // Global data rows: the whole set of tests runs once for each, and init() reads the row's
    // dialect column.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // A new working database for each test is what lets the tests expect serial number 1 and
        // an exact list of rows.
        m_db = test::TestDatabase::createWorking(dialect);
        VRK_REQUIRE_DB(m_db);
        m_home = std::make_unique<QTemporaryDir>();
        // Data and config directories point into the temporary home, which is new for each test,
        // so settings one test writes back are not found there by the next.
        qputenv("XDG_DATA_HOME", m_home->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home->filePath(QStringLiteral("config")).toLocal8Bit());
        QDir().mkpath(m_home->filePath(QStringLiteral("data/vrk")));
        // The global structures are replaced whole before their fields are set. Setting conBaza
        // before this line would lose it.
        db::runState() = db::RunState{};
        db::runState().PutBaze = m_home->filePath(QStringLiteral("data/vrk"));
        db::runState().conBaza = &con();
        app::appState() = app::AppState{};
        // The business year limits the dates the window accepts: the tests enter 2024 dates, and
        // lockDateAndYear() has one in 2023 refused.
        app::appState().Godina = QStringLiteral("2024");
        app::appState().KorisnikId = 5;
        app::opcije() = app::Opcije{};
        // New rows start with this account in box 19 until a takings entry replaces it.
        app::konta().KontoKupci = QStringLiteral("2020");
        // Matches the six-character code 000001 of the customer inserted below.
        app::konfiguracija().DuzinaPartner = 6;
        m_poruke = std::make_unique<test::ScriptedMessageService>();
        // The quote in the name checks that it survives the lookup; the PIB is what box 4 shows
        // once the customer is chosen.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) "
                                             "VALUES ('000001', 'O''Brien doo', 'Bar', '02111111')")));
        // The accounts the tests expect to be accepted: 6010 as typed, 2020 for customers, 24309
        // and 25109 for takings. 9999 is left out on purpose, as lowerAndFifteenPercentParts()
        // needs an unknown account.
        for (const char* k : {"6010", "2020", "24309", "25109"})
            QVERIFY(con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci) "
                                                 "VALUES (?, ?, 0, 0)"),
                                  {QLatin1String(k), QStringLiteral("Konto ") + QLatin1String(k)}));
        // The rates in force on the invoice dates of the tests.
        for (const QString& sql : db::StrukturaBaze::tarifeStopeTable().createStatements(con().dialect()))
            QVERIFY(con().execute(sql));
        // A null DatumDo leaves the rate without an end date. The expected amounts in these tests
        // rest on 21, 7 and 15 percent.
        for (const auto& [t, st] : {std::pair{"P1", 21}, std::pair{"P2", 7}, std::pair{"P5", 15}})
            QVERIFY(con().execute(QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) "
                                                 "VALUES (?, ?, '2000-01-01 00:00:00', NULL)"),
                                  {QLatin1String(t), st}));
        // journalOrderCall() opens the window by name, which needs the form to be registered.
        vat::registrujForme();
    }
    void cleanup()
    {
        // What hangs on the database goes before the database itself: the recordset is closed and
        // the global conBaza pointer cleared while m_db still exists, so neither is left pointing
        // at a destroyed connection.
        master::oslobodiCPartner();
        m_rs.reset();
        db::runState().conBaza = nullptr;
        m_poruke.reset();
        m_db.reset();
        m_home.reset();
    }

    // Serial numbers start at 1 and "&Dodaj" stores and goes on; takings
    // go to the final-consumption columns on the takings account, which an
    // empty setting makes 25109 and writes back.
    void newRowsNumberedStoredAndTakings()
    {
        frmK_IRAC1 f;
        // The lambda runs inside Prikaz() further down, not here. Its steps build on one another,
        // since each box left may recompute others.
        zatim(f, [&] {
            QCOMPARE(f.windowTitle(), QStringLiteral("Izlazni Račun (za PDV)"));
            QCOMPARE(polje(f, 0), QStringLiteral("1"));
            QCOMPARE(polje(f, 19), QStringLiteral("2020"));
            QVERIFY(!napusti(f, 5, QStringLiteral("R-1")));
            QVERIFY(!napusti(f, 1, QStringLiteral("15.03.2024")));
            // The short entry p is completed to PAZAR, which also moves box 19 from the customers'
            // account 2020 to the takings account.
            QVERIFY(!napusti(f, 2, QStringLiteral("p")));
            QCOMPARE(polje(f, 2), QStringLiteral("PAZAR"));
            QCOMPARE(polje(f, 19), QStringLiteral("25109"));
            QVERIFY(!dugme(f, "cmdStavkePlacanje")->isHidden());
            // 121 with VAT splits into 100 and 21. For takings the split lands in boxes 10 and 11,
            // while box 8, used for a known customer, stays at zero.
            QVERIFY(!napusti(f, 6, QStringLiteral("121")));
            QCOMPARE(polje(f, 10), QStringLiteral("100,00"));
            QCOMPARE(polje(f, 11), QStringLiteral("21,00"));
            QCOMPARE(polje(f, 8), QStringLiteral("0,00"));
            QVERIFY(!napusti(f, 15, QStringLiteral("6010")));
            QCOMPARE(f.findChild<QLabel*>(QStringLiteral("Label1_17"))->text(), QStringLiteral("Konto 6010"));
            // The window stays open after storing and moves to the next serial number, so the
            // second invoice is entered in the same script.
            dugme(f, "OKButton_1")->click();
            QVERIFY(f.isVisible());
            QCOMPARE(polje(f, 0), QStringLiteral("2"));
            QVERIFY(!napusti(f, 5, QStringLiteral("R-2")));
            QVERIFY(!napusti(f, 1, QStringLiteral("16.03.2024")));
            // A due date earlier than the invoice date is not refused but raised to it: 01.03.
            // becomes 16.03.2024.
            QVERIFY(!napusti(f, 18, QStringLiteral("01.03.2024")));
            QCOMPARE(polje(f, 18), QStringLiteral("16.03.2024"));
            QVERIFY(!napusti(f, 2, QStringLiteral("000001")));
            QCOMPARE(polje(f, 3), QStringLiteral("O'Brien doo - Bar"));
            QCOMPARE(polje(f, 4), QStringLiteral("02111111"));
            // 100 / 1.21 = 82.6446, so the base is 82.64; the VAT of 17.36 is the rest up to 100.
            QVERIFY(!napusti(f, 6, QStringLiteral("100")));
            QCOMPARE(polje(f, 8), QStringLiteral("82,64"));
            QCOMPARE(polje(f, 9), QStringLiteral("17,36"));
            // Leaving box 7 computes the VAT from the rounded base: 82.64 * 0.21 = 17.3544, so
            // 17.35. One cent differs from leaving the total, and since this box is left last,
            // 17.35 is what gets stored.
            QVERIFY(!napusti(f, 7, QStringLiteral("0")));
            QCOMPARE(polje(f, 8), QStringLiteral("82,64"));
            QCOMPARE(polje(f, 9), QStringLiteral("17,35"));
            QVERIFY(!napusti(f, 15, QStringLiteral("6010")));
            dugme(f, "OKButton_0")->click();
        });
        // Blocks until the script closes the window, so the checks after it see the final state.
        f.Prikaz(knjiga(), 1, true, true, true, QString());
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Konta"), QStringLiteral("Pazari")),
                 QStringLiteral("25109"));
        // The closing 5 is KorisnikId from init(). No due date was typed for the first row, and it
        // equals the invoice date.
        const QStringList ocekivano = {
            QStringLiteral("1|1|R-1|PAZAR|2024-03-15|2024-03-15|0.00|0.00|100.00|21.00|25109|5"),
            QStringLiteral("1|2|R-2|000001|2024-03-16|2024-03-16|82.64|17.35|0.00|0.00|2020|5")};
        QCOMPARE(redovi(QStringLiteral("Tip, RedBroj, Dokument, Partner, Datum, Dospece, OsnObvez, PorObvez, "
                                       "OsnPotr, PorPotr, KontoKD, Operater")),
                 ocekivano);
        // The caller's rows stand on the row stored last.
        QCOMPARE(m_rs->value(QStringLiteral("Dokument")).toString(), QStringLiteral("R-2"));
        // Neither raising the due date nor completing the short entry may bring up a message.
        QVERIFY(m_poruke->shown().isEmpty());
    }

    // Typed dates show whole once the boxes are left, at the window's size.
    void datesShowWhole()
    {
        frmK_IRAC1 f;
        QStringList krnje;
        zatim(f, [&] {
            // Boxes 1 and 18 hold the invoice date and the due date.
            for (int i : {1, 18}) {
                // Selecting all first makes the typed text replace the date already there. Real
                // keys and Tab are used instead of napusti(), so the box goes through its ordinary
                // focus change.
                QTest::keyClick(f.txtURac(i), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(f.txtURac(i), QStringLiteral("26.01.2026"));
                QTest::keyClick(f.txtURac(i), Qt::Key_Tab);
                QLineEdit* e = f.txtURac(i);
                // Asks for 8 pixels beyond the text width, to leave room for the box's frame and
                // margins. Boxes too narrow are collected with their text and width, and reported
                // once the window has closed.
                if (e->width() < e->fontMetrics().horizontalAdvance(e->text()) + 8)
                    krnje << e->text() + u' ' + QString::number(e->width());
            }
        });
        f.Prikaz(knjiga(), 1, true, true, true, QString());
        QVERIFY2(krnje.isEmpty(), qPrintable(krnje.join(u'|')));
    }

    // Lower rate 7% and 15% amounts take their part out of the general rate.
    void lowerAndFifteenPercentParts()
    {
        frmK_IRAC1 f;
        zatim(f, [&] {
            QVERIFY(!napusti(f, 2, QStringLiteral("000001")));
            QVERIFY(!napusti(f, 6, QStringLiteral("1000")));
            // 107 at 7% is 100 + 7. The general rate keeps 1000 - 107 = 893, and 893 / 1.21 gives
            // 738.02 with VAT of 154.98.
            QVERIFY(!napusti(f, 24, QStringLiteral("107")));
            QCOMPARE(polje(f, 20), QStringLiteral("100,00"));
            QCOMPARE(polje(f, 21), QStringLiteral("7,00"));
            QCOMPARE(polje(f, 8), QStringLiteral("738,02"));
            QCOMPARE(polje(f, 9), QStringLiteral("154,98"));
            // 115 at 15% is 100 + 15, leaving 893 - 115 = 778. The base is 642.98, and the VAT
            // taken from that rounded base is 642.98 * 0.21 = 135.0258, so 135.03.
            QVERIFY(!napusti(f, 30, QStringLiteral("115")));
            QCOMPARE(polje(f, 26), QStringLiteral("100,00"));
            QCOMPARE(polje(f, 27), QStringLiteral("15,00"));
            QCOMPARE(polje(f, 8), QStringLiteral("642,98"));
            QCOMPARE(polje(f, 9), QStringLiteral("135,03"));
            // The total left last keeps both parts out of the general rate.
            QVERIFY(!napusti(f, 6, QStringLiteral("1000")));
            QCOMPARE(polje(f, 24), QStringLiteral("107,00"));
            QCOMPARE(polje(f, 30), QStringLiteral("115,00"));
            // Leaving the total takes the VAT as the rest again: 778 - 642.98 = 135.02, one cent
            // below the value box 30 gave.
            QCOMPARE(polje(f, 9), QStringLiteral("135,02"));
            // The part not subject to VAT: exempt first, then the zero rate.
            QVERIFY(!napusti(f, 7, QStringLiteral("50")));
            QCOMPARE(polje(f, 12), QStringLiteral("50,00"));
            // Box 12 may take any share up to the 50 in box 7, and box 13 receives what is left:
            // 50 - 30 = 20.
            QVERIFY(!napusti(f, 12, QStringLiteral("30")));
            QCOMPARE(polje(f, 13), QStringLiteral("20,00"));
            // 60 exceeds the 50 available, so the box keeps the focus and turns red. The working
            // row still holds the last accepted 30, so refused text never reaches it.
            QVERIFY(napusti(f, 12, QStringLiteral("60")));
            QVERIFY(f.txtURac(12)->styleSheet().contains(QLatin1String("red")));
            QCOMPARE(f.radniSkup()->value(QStringLiteral("Oslob")).value<Money>(), Money::fromInt(30));
            QVERIFY(napusti(f, 6, QStringLiteral("abc")));
            // A customer who is nobody and an account not in the chart are refused.
            QVERIFY(napusti(f, 2, QStringLiteral("999")));
            // An empty account is refused as well, not just one missing from the chart.
            QVERIFY(napusti(f, 15, QString()));
            QVERIFY(napusti(f, 19, QStringLiteral("9999")));
            dugme(f, "CancelButton")->click();
        });
        f.Prikaz(knjiga(), 1, true, true, true, QString());
        // Cancelling stores nothing, although many boxes had been accepted.
        QVERIFY(redovi(QStringLiteral("RedBroj")).isEmpty());
    }

    // The date: another year beeps, a new row before the lock date is
    // refused with the message; a stored row before it opens locked, one on
    // the lock date opens editable and is stored.
    void lockDateAndYear()
    {
        app::opcije().Zakljucaj = true;
        // The lock date itself is still open for entry; the two rows below sit on either side of
        // that limit.
        app::opcije().PdvDatumDo = QDate(2024, 4, 1);
        dodajRed(1, QDate(2024, 3, 31));
        dodajRed(2, QDate(2024, 4, 1));
        {
            frmK_IRAC1 f;
            zatim(f, [&] {
                // The sound counter is static and may have been raised by earlier tests, so only
                // the difference is checked.
                const int zvuci = frmK_IRAC1::brojZvuka();
                // A wrong year is caught with a sound and no message. The next date lies in the
                // right year but before the lock, and that one does bring up a message.
                QVERIFY(napusti(f, 1, QStringLiteral("15.03.2023")));
                QCOMPARE(frmK_IRAC1::brojZvuka(), zvuci + 1);
                QVERIFY(m_poruke->shown().isEmpty());
                QVERIFY(napusti(f, 1, QStringLiteral("15.03.2024")));
                QCOMPARE(m_poruke->texts(),
                         QStringList{QStringLiteral("Datum nije ispravan, nije moguć unos stariji od 01.04.2024")});
                dugme(f, "CancelButton")->click();
            });
            f.Prikaz(knjiga(), 1, true, true, true, QString());
        }
        // Reads the table afresh for the opening of stored rows; the recordset given to the first
        // window is gone after this.
        knjiga();
        m_rs->moveFirst();
        {
            frmK_IRAC1 f;
            zatim(f, [&] {
                QCOMPARE(f.windowTitle(), QStringLiteral("Izlazni Račun (za PDV) - ZAKLJUČAN"));
                // A locked row hides both storing buttons and makes the boxes read-only, which
                // leaves closing as the only way out.
                QVERIFY(dugme(f, "OKButton_0")->isHidden());
                QVERIFY(dugme(f, "OKButton_1")->isHidden());
                QVERIFY(f.txtURac(6)->isReadOnly());
                f.reject();
            });
            f.Prikaz(m_rs.get(), 1, false, true, true, QString());
        }
        // Relies on the first window having left the recordset on the row it was given.
        m_rs->moveNext();
        {
            frmK_IRAC1 f;
            zatim(f, [&] {
                QCOMPARE(f.windowTitle(), QStringLiteral("Izlazni Račun (za PDV)"));
                QVERIFY(!napusti(f, 14, QStringLiteral("ispravka")));
                // Moved before the lock date, the row cannot be stored.
                QVERIFY(!napusti(f, 1, QStringLiteral("31.03.2024")));
                dugme(f, "OKButton_0")->click();
                QVERIFY(f.isVisible());
                QCOMPARE(m_poruke->last().text,
                         QStringLiteral("Neisprava datum knjiženja, datum ne sme biti pre 01.04.2024"));
                QCOMPARE(m_poruke->last().title, QStringLiteral("Pogrešan unos"));
                QVERIFY(!napusti(f, 1, QStringLiteral("01.04.2024")));
                dugme(f, "OKButton_0")->click();
            });
            f.Prikaz(m_rs.get(), 1, false, true, true, QString());
        }
        QCOMPARE(redovi(QStringLiteral("RedBroj, Napomena"), QStringLiteral("RedBroj = 2")),
                 QStringList{QStringLiteral("2|ispravka")});
    }

    // Opened by name from the journal-order form: the order's number and
    // date, the order box disabled; without the lower-rate layout its boxes
    // stay visible but disabled.
    void journalOrderCall()
    {
        // Selects the other chart of accounts, in which takings go to 24309 instead of 25109.
        app::appState().NoviKontniPlan = true;
        // zatim() can't be used because the window is created inside otvoriFormu(); the script
        // finds it as the active modal widget instead.
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<frmK_IRAC1*>(QApplication::activeModalWidget());
            QVERIFY(f);
            QCOMPARE(polje(*f, 16), QStringLiteral("N-7"));
            QVERIFY(!f->txtURac(16)->isEnabled());
            QCOMPARE(polje(*f, 1), QStringLiteral("20.05.2024"));
            // These twelve boxes, 20 to 31, belong to the lower and 15 percent parts.
            for (int i = 20; i < 32; ++i) {
                QVERIFY(!f->txtURac(i)->isEnabled());
                QVERIFY(!f->txtURac(i)->isHidden());
            }
            QVERIFY(!napusti(*f, 2, QStringLiteral("PAZAR")));
            QCOMPARE(polje(*f, 19), QStringLiteral("24309"));
            QVERIFY(!napusti(*f, 6, QStringLiteral("10")));
            QVERIFY(!napusti(*f, 15, QStringLiteral("6010")));
            dugme(*f, "OKButton_0")->click();
        });
        // Runs after the first timer and closes a window that a failed check there left open;
        // otherwise otvoriFormu() would not return. The inner timer has the window as context, so
        // it is dropped if the window is destroyed before it fires.
        QTimer::singleShot(0, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                QTimer::singleShot(0, w, [w] { w->close(); });
        });
        // The arguments travel as variants in the order of Prikaz(), with the recordset as a plain
        // void pointer and the order's date added at the end. The pointer must stay valid for the
        // whole call, so knjiga() may not be called again meanwhile.
        const app::Ishod i = app::otvoriFormu(
            QStringLiteral("frmK_IRAC1"),
            {QVariant::fromValue<void*>(knjiga()), 1, true, false, false, QStringLiteral("N-7"), QDate(2024, 5, 20)},
            true);
        QVERIFY(i.uspeh);
        QCOMPARE(redovi(QStringLiteral("Nalog, Datum, Dospece")),
                 QStringList{QStringLiteral("N-7|2024-05-20|2024-05-20")});
    }

    // A new VAT number typed for a known customer reaches the partner table.
    void vatNumberWrittenBack()
    {
        frmK_IRAC1 f;
        zatim(f, [&] {
            QVERIFY(!napusti(f, 2, QStringLiteral("000001")));
            QCOMPARE(polje(f, 2), QStringLiteral("000001"));
            // Leaving the box is what writes the number. The entry is then cancelled, so the
            // change in Partneri doesn't depend on the invoice being stored. This slashed number
            // goes to RegBroj, while the number shown for the customer at first came from PIB.
            QVERIFY(!napusti(f, 4, QStringLiteral("30/31-12345-6")));
            dugme(f, "CancelButton")->click();
        });
        f.Prikaz(knjiga(), 1, true, true, true, QString());
        QCOMPARE(con().scalar(QStringLiteral("SELECT RegBroj FROM Partneri WHERE Partner = '000001'")).toString(),
                 QStringLiteral("30/31-12345-6"));
    }

    // Keys: "+" only in the invoice number, F6 opens the chart at class 6,
    // the payment button only for takings from 2019.
    void keysAndPaymentButton()
    {
        QVariantList kontniPlan;
        // Stands in for the chart window: it records the arguments and reports success, so F6 can
        // be checked without opening another modal window. It captures a local by reference, which
        // is why the form is unregistered before the method ends.
        app::registrujFormu(QStringLiteral("frmKontniPlan"), [&](const QVariantList& a, bool) {
            kontniPlan = a;
            return app::Ishod::ok();
        });
        // Must be set before the window is built. It's the last year without the payment button;
        // init() puts 2024 back for the next test.
        app::appState().Godina = QStringLiteral("2018");
        frmK_IRAC1 f;
        zatim(f, [&] {
            f.txtURac(14)->setFocus();
            // Box 14, the note, swallows the key, while box 5 lets it through as text.
            QTest::keyClick(f.txtURac(14), '+');
            QVERIFY(polje(f, 14).isEmpty());
            f.txtURac(5)->setFocus();
            QTest::keyClick(f.txtURac(5), '+');
            QCOMPARE(polje(f, 5), QStringLiteral("+"));
            QTest::keyClick(f.txtURac(5), Qt::Key_F6);
            QCOMPARE(kontniPlan.value(0).toString(), QStringLiteral("6"));
            QVERIFY(!napusti(f, 2, QStringLiteral("p")));
            // The same entry shows the button in newRowsNumberedStoredAndTakings(), where the year
            // is 2024.
            QVERIFY(dugme(f, "cmdStavkePlacanje")->isHidden());
            // Escape closes the window from any box, here box 3, and must count as a rejection.
            QTest::keyClick(f.txtURac(3), Qt::Key_Escape);
        });
        f.Prikaz(knjiga(), 1, true, true, true, QString());
        QCOMPARE(f.result(), int(QDialog::Rejected));
        app::odjaviFormu(QStringLiteral("frmKontniPlan"));
    }
};

// The moc output is included after this line because the Q_OBJECT class is declared in this source
// file and not in a header.
VRK_TEST_MAIN(TstFrmKIRAC1)
#include "tst_frmkirac1.moc"
