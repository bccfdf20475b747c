// The entry window of one received invoice, headless: the journal-order
// call and "&Dodaj", the lock date, the supplier, VAT number, account and
// split rules, and the amounts derived as the money boxes are left.
#include "testsupport/TestMain.h"
#include "core/registry/Forme.h"
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "db/Ddl.h"
#include "db/StrukturaBaze.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "master/partners/Partner.h"
#include "master/partners/PartnerNadogradnje.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"
#include "vat/forms/VatForme.h"
#include "vat/forms/frmK_UF2.h"
#include "vat/forms/frmK_URAC1.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;

// The first string names a test slot of the class below, so a slot that is renamed needs its
// string changed here as well. The last string is the reason why the rows which that test stores
// stay in the book unposted.
VRK_KNJIGA_SE_NE_SLAZE("amountsAndRates", "Knjiga ulaznih računa, ",
                       "the rows entered in the invoice window stay in the book until the VAT-book posting posts them, "
                       "which the test does not run");
VRK_KNJIGA_SE_NE_SLAZE("customerAndProgrammeBook", "Knjiga ulaznih računa, ",
                       "the rows entered in the invoice window stay in the book until the VAT-book posting posts them, "
                       "which the test does not run");
VRK_KNJIGA_SE_NE_SLAZE("journalOrderAndAdd", "Knjiga ulaznih računa, ",
                       "the rows entered in the invoice window stay in the book until the VAT-book posting posts them, "
                       "which the test does not run");
VRK_KNJIGA_SE_NE_SLAZE("rateSplitKeptOnSaveAgain", "Knjiga ulaznih računa, ",
                       "the rows entered in the invoice window stay in the book until the VAT-book posting posts them, "
                       "which the test does not run");
VRK_KNJIGA_SE_NE_SLAZE("supplierAccountAndVatNumber", "Knjiga ulaznih računa, ",
                       "the rows entered in the invoice window stay in the book until the VAT-book posting posts them, "
                       "which the test does not run");
using vat::frmK_URAC1;

// A test here builds the window, queues a script for it and then calls Prikaz(), which returns
// only once the window is closed. The script therefore has to be queued before Prikaz(), and what
// was stored is read from the database afterwards. A failed QVERIFY or QCOMPARE in a script leaves
// only that lambda; the rest of the test still runs.
class TstFrmKURAC1 : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<test::ScriptedMessageService> m_poruke;
    // Declared after m_db, so that even without cleanup() the recordset is destroyed before the
    // connection it was opened on.
    std::unique_ptr<ado::Recordset> m_rs;

    ado::Connection& con() { return m_db->connection(); }
    // Opens the book of one kind afresh and keeps it in m_rs. A second call destroys the previous
    // recordset, so a pointer from an earlier call must not be used after it. Ordering by RedBroj
    // lets a test step to a known row with moveNext(). Returns null when the query fails.
    ado::Recordset* knjiga(int tip = 1)
    {
        m_rs = std::make_unique<ado::Recordset>();
        if (!m_rs->open(QStringLiteral("SELECT * FROM ura WHERE Tip = ? ORDER BY RedBroj"), con(),
                        ado::CursorType::Static, ado::LockType::Optimistic, {tip}))
            return nullptr;
        return m_rs.get();
    }
    // Puts a text in a box and runs its leave check directly, without moving the focus. True means
    // that the entry was refused, false that it was accepted, so QVERIFY(!napusti(...)) expects
    // acceptance. The text stays in the box after a refusal too. Tests that depend on real typing
    // or on Tab use QTest key events instead.
    static bool napusti(frmK_URAC1& f, int i, const QString& tekst)
    {
        f.txtURac(i)->setText(tekst);
        return f.txtURac_Validate(i);
    }
    // The zero timer fires once the window's own event loop runs, and having f as its context
    // drops it if the window is destroyed first. The script is copied into the timer, but what it
    // captures by reference must live until Prikaz() returns. The closing reject() also ends a
    // window whose script stopped at a failed check; otherwise Prikaz() would wait for ever.
    static void zatim(frmK_URAC1& f, std::function<void()> skripta)
    {
        QTimer::singleShot(0, &f, [&f, skripta] {
            skripta();
            if (f.isVisible())
                f.reject();
        });
    }
    static QString polje(frmK_URAC1& f, int i) { return f.txtURac(i)->text(); }
    // Gives null when no button has that object name, and the callers dereference the result at
    // once, so the names must match the form exactly.
    static QPushButton* dugme(QWidget& f, const char* ime) { return f.findChild<QPushButton*>(QLatin1String(ime)); }
    // Reads rows of ura as text, one string per row with the columns joined by "|", ordered by
    // kind and number. Both arguments go into the SQL as they are, so they are meant for literals
    // in the tests. A failed query gives "<greška>" and not an empty list, which a test expecting
    // no rows would take for success.
    QStringList redovi(const QString& kolone, const QString& gde = QStringLiteral("1 = 1"))
    {
        QStringList l;
        QSqlQuery q;
        if (!con().select(q, QStringLiteral("SELECT %1 FROM ura WHERE %2 ORDER BY Tip, RedBroj").arg(kolone, gde)))
            return {QStringLiteral("<greška>")};
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                const QString ime = q.record().fieldName(i).toLower();
                // Amount columns are recognised by name, in lower case so that the spelling a
                // driver returns does not matter. PorUku matches by its prefix "por", while
                // IznosRn has to match whole. They are then written with two decimals, so 121
                // compares as "121.00" whatever type the driver gives.
                const bool iznos = ime.startsWith(QLatin1String("osn")) || ime.startsWith(QLatin1String("por"))
                                   || ime.startsWith(QLatin1String("pdv")) || ime == QLatin1String("iznosrn");
                const QString t = v.toString();
                // The null test comes first, so that an amount never stored shows as "<null>" and
                // is not confused with 0.00. A date may arrive as a date, a date with time or
                // plain text: "2025-03-15 00:00:00" is cut to its first ten characters, and the
                // three forms compare alike.
                r << (v.isNull()                             ? QStringLiteral("<null>")
                      : iznos                                ? MojModul::NzIznos(v).toString(2)
                      : v.typeId() == QMetaType::QDate       ? v.toDate().toString(Qt::ISODate)
                      : v.typeId() == QMetaType::QDateTime   ? v.toDateTime().date().toString(Qt::ISODate)
                      : t.endsWith(QLatin1String(" 00:00:00")) ? t.left(10)
                                                               : t);
            }
            l << r.join(QLatin1Char('|'));
        }
        return l;
    }
    // Stores a row past the window, as one already in the book or added by someone else. A failed
    // insert is reported, but the QVERIFY returns only from this helper and the calling test goes
    // on.
    void dodajRed(int redBroj, const QDate& datum)
    {
        QVERIFY(con().execute(QStringLiteral("INSERT INTO ura (Tip, RedBroj, Datum, Dokument, IznosRn, KontoKD, Konto) "
                                             "VALUES (1, ?, ?, 'U-1', 10, '4330', '5510')"),
                              {redBroj, datum}));
    }

private slots:
    // Rows added here are global test data: Qt Test runs the slots once for each of them, and
    // init() picks the current one up as "dialect".
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_db = test::TestDatabase::createWorking(dialect);
        // Has to stand before the first use of con(), which dereferences m_db unchecked.
        VRK_REQUIRE_DB(m_db);
        m_home = std::make_unique<QTemporaryDir>();
        // Points the XDG directories into this test's temporary folder, so that files looked up
        // through them do not come from the user's own home. Set before the application state
        // below is built.
        qputenv("XDG_DATA_HOME", m_home->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home->filePath(QStringLiteral("config")).toLocal8Bit());
        QDir().mkpath(m_home->filePath(QStringLiteral("data/vrk")));
        // The shared state outlives a single test, so it is replaced whole here. PutBaze and
        // conBaza must be set after that, or the assignment would wipe them. It also undoes what a
        // test leaves behind, such as the lock date set in lockDate().
        db::runState() = db::RunState{};
        db::runState().PutBaze = m_home->filePath(QStringLiteral("data/vrk"));
        db::runState().conBaza = &con();
        app::appState() = app::AppState{};
        app::appState().Godina = QStringLiteral("2025");
        app::appState().KorisnikId = 5;
        app::opcije() = app::Opcije{};
        app::konta().KontoDobavljaci = QStringLiteral("4330");
        // The supplier codes inserted below are six characters long to agree with this length.
        app::konfiguracija().DuzinaPartner = 6;
        m_poruke = std::make_unique<test::ScriptedMessageService>();
        // Both run before the insert that follows, which names KontoD among its columns.
        QVERIFY(master::NadogradiPartnere(con()));
        QVERIFY(master::DodajKontaPartnera(con()));
        // The two suppliers differ on purpose. 000001 has a registration number of 13 digits and
        // an account of class 5, so the window takes the account over and may update the number.
        // 000002 has a short number and an account of class 4, for which neither happens.
        QVERIFY(con().execute(QStringLiteral(
            "INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB, RegBroj, KontoD) VALUES "
            "('000001', 'Dobavljač doo', 'Bar', '02111111', '3011111111111', '5520'), "
            "('000002', 'Servis', 'Kotor', '02222222', '30222', '4330')")));
        // Only these accounts exist, which is why 9999 is refused in
        // supplierAccountAndVatNumber(). The description "Konto 5520" is what the label beside the
        // account box is expected to show.
        for (const char* k : {"5510", "5520", "4330"})
            QVERIFY(con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci) "
                                                 "VALUES (?, ?, 0, 0)"),
                                  {QLatin1String(k), QStringLiteral("Konto ") + QLatin1String(k)}));
        // The table may need more than one statement, and they depend on the dialect. The rates
        // stored after it are the source of the expected amounts: 21 % or 20 % for P1 by date, 7 %
        // for P2 and 15 % for P5. A null DatumDo marks a rate with no end.
        for (const QString& sql : db::StrukturaBaze::tarifeStopeTable().createStatements(con().dialect()))
            QVERIFY(con().execute(sql));
        // The general rate was 20 % until the end of February 2025.
        QVERIFY(con().execute(QStringLiteral(
            "INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES "
            "('P1', 20, '2000-01-01 00:00:00', '2025-02-28 00:00:00'), ('P1', 21, '2025-03-01 00:00:00', NULL), "
            "('P2', 7, '2000-01-01 00:00:00', NULL), ('P5', 15, '2000-01-01 00:00:00', NULL)")));
        // Needed by journalOrderAndAdd(), which opens the window by its name and not by its class.
        vat::registrujForme();
    }
    // Qt Test calls this after a failed test as well. The order matters: the partner object and
    // the recordset go before the database, the shared pointer to the connection is cleared before
    // the connection is destroyed, and the temporary folder goes last, after whatever was using
    // it.
    void cleanup()
    {
        master::oslobodiCPartner();
        m_rs.reset();
        db::runState().conBaza = nullptr;
        m_poruke.reset();
        m_db.reset();
        m_home.reset();
    }

    // Opened by name for a journal order: the order's date and number on
    // every new row, "&Dodaj" carries the supplier and account on, and
    // "Poništi (esc)" drops only the row not stored.
    // Dates typed and left show whole, also after the location's label
    // beside its box has said that the location is wrong.
    void datesShowWhole()
    {
        // The list lives outside the script and is checked after the window has closed, so one
        // failure message names every box that is too narrow, with its width.
        frmK_URAC1 f;
        QStringList krnje;
        zatim(f, [&] {
            napusti(f, 14, QStringLiteral("ZZ"));
            for (int i : {1, 22, 23, 15}) {
                // Ctrl+A selects the old text so that the typed date replaces it, and Tab leaves
                // the box as a user would. The width is measured only after that, on the text as
                // the window left it; the 8 pixels allow for the frame and margins of the box.
                QTest::keyClick(f.txtURac(i), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(f.txtURac(i), QStringLiteral("25.01.2026"));
                QTest::keyClick(f.txtURac(i), Qt::Key_Tab);
                QLineEdit* e = f.txtURac(i);
                if (e->width() < e->fontMetrics().horizontalAdvance(e->text()) + 8)
                    krnje << e->text() + u' ' + QString::number(e->width());
            }
        });
        // The third argument chooses between a new row (true) and the recordset's current row
        // (false), as the calls with false in lockDate() show.
        f.Prikaz(knjiga(), 1, true, true, true, QString());
        QVERIFY2(krnje.isEmpty(), qPrintable(krnje.join(u'|')));
    }

    void journalOrderAndAdd()
    {
        // The window is created inside otvoriFormu(), so there is no object to hand to zatim().
        // The script finds it as the active modal widget, and its timer must be queued before the
        // call that blocks.
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<frmK_URAC1*>(QApplication::activeModalWidget());
            QVERIFY(f);
            QCOMPARE(f->windowTitle(), QStringLiteral("Ulazni Račun (za PDV)"));
            QCOMPARE(polje(*f, 0), QStringLiteral("1"));
            QCOMPARE(polje(*f, 1), QStringLiteral("15.03.2025"));
            QCOMPARE(polje(*f, 13), QStringLiteral("300315"));
            QCOMPARE(polje(*f, 16), QStringLiteral("4330"));
            QCOMPARE(polje(*f, 6), QStringLiteral("0,00"));
            // The order number was given by the caller, so the user cannot change it here.
            QVERIFY(!f->txtURac(13)->isEnabled());
            QVERIFY(!napusti(*f, 5, QStringLiteral("F-1")));
            QVERIFY(!napusti(*f, 2, QStringLiteral("000001")));
            QCOMPARE(polje(*f, 2), QStringLiteral("000001"));
            QCOMPARE(polje(*f, 3), QStringLiteral("Dobavljač doo - Bar"));
            QCOMPARE(polje(*f, 4), QStringLiteral("3011111111111"));
            // The supplier's account of class 5 is the cost account.
            QCOMPARE(polje(*f, 12), QStringLiteral("5520"));
            QCOMPARE(f->findChild<QLabel*>(QStringLiteral("Label1_15"))->text(), QStringLiteral("Konto 5520"));
            QVERIFY(!napusti(*f, 6, QStringLiteral("121")));
            // "&Dodaj" stores the row and keeps the window open on the next number. Supplier, VAT
            // number, account, date and order stay; the amount returns to zero, the document
            // number is emptied, and the focus waits in that box.
            dugme(*f, "OKButton_1")->click();
            QVERIFY(f->isVisible());
            QCOMPARE(polje(*f, 0), QStringLiteral("2"));
            QCOMPARE(polje(*f, 1), QStringLiteral("15.03.2025"));
            QCOMPARE(polje(*f, 2), QStringLiteral("000001"));
            QCOMPARE(polje(*f, 4), QStringLiteral("3011111111111"));
            QCOMPARE(polje(*f, 12), QStringLiteral("5520"));
            QCOMPARE(polje(*f, 13), QStringLiteral("300315"));
            QCOMPARE(polje(*f, 6), QStringLiteral("0,00"));
            QCOMPARE(polje(*f, 5), QString());
            QCOMPARE(f->focusWidget(), f->txtURac(5));
            QVERIFY(!napusti(*f, 5, QStringLiteral("F-2")));
            // This second row is stored with no amount typed, hence its 0.00 values in the
            // expected list. F-3 is only typed and then cancelled, so it must not appear there.
            dugme(*f, "OKButton_1")->click();
            QVERIFY(!napusti(*f, 5, QStringLiteral("F-3")));
            dugme(*f, "CancelButton")->click();
        });
        // A failed check leaves the window open: it is closed then.
        QTimer::singleShot(0, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                QTimer::singleShot(0, w, [w] { w->close(); });
        });
        // The recordset travels through QVariant as void*, so its static type is lost and the
        // argument order has to match what the form's opener expects. knjiga() keeps ownership in
        // m_rs while the window is open.
        const app::Ishod i = app::otvoriFormu(
            QStringLiteral("frmK_URAC1"),
            {QVariant::fromValue<void*>(knjiga()), 1, true, true, true, QStringLiteral("300315"), QDate(2025, 3, 15)},
            true);
        QVERIFY(i.uspeh);
        // The number is 0 although two rows were stored, because the window was ended by
        // cancelling.
        QCOMPARE(i.broj, 0);
        QCOMPARE(redovi(QStringLiteral("Tip, RedBroj, Dokument, Datum, Partner, PIB, Konto, KontoKD, Nalog, IznosRn, "
                                       "Osnovica, PorUku, Operater, Placen")),
                 QStringList({QStringLiteral("1|1|F-1|2025-03-15|000001|3011111111111|5520|4330|300315|121.00|100.00|"
                                             "21.00|5|0"),
                              QStringLiteral("1|2|F-2|2025-03-15|000001|3011111111111|5520|4330|300315|0.00|0.00|0.00|5|0")}));
        QVERIFY(m_poruke->shown().isEmpty());
    }

    // The lock date: a stored row before it opens locked, one on it is
    // editable but cannot be moved before it; a new row cannot take such a
    // date at all; another year only beeps.
    void lockDate()
    {
        app::opcije().Zakljucaj = true;
        app::opcije().PdvDatumDo = QDate(2025, 3, 1);
        dodajRed(1, QDate(2025, 2, 28));
        dodajRed(2, QDate(2025, 3, 1));
        // Opened after both inserts so that it holds them, and positioned on row 1, the one before
        // the lock date. The moveNext() further down brings up row 2.
        knjiga();
        {
            frmK_URAC1 f;
            zatim(f, [&] {
                QCOMPARE(f.windowTitle(), QStringLiteral("Ulazni Račun (PDV knjiga) - ZAKLJUČAN"));
                QVERIFY(dugme(f, "OKButton_0")->isHidden());
                QVERIFY(dugme(f, "OKButton_1")->isHidden());
                QVERIFY(f.txtURac(6)->isReadOnly());
            });
            f.Prikaz(m_rs.get(), 1, false, true, true, QString());
            QCOMPARE(f.RecordNo, 0);
        }
        m_rs->moveNext();
        {
            frmK_URAC1 f;
            zatim(f, [&] {
                QCOMPARE(f.windowTitle(), QStringLiteral("Ulazni Račun (za PDV)"));
                // Nothing changed yet: only "&Dodaj".
                QVERIFY(!dugme(f, "OKButton_0")->isEnabled());
                // Sent as a key press, because setText() does not emit textEdited() as typing
                // does.
                QTest::keyClicks(f.txtURac(11), QStringLiteral("x"));
                QVERIFY(dugme(f, "OKButton_0")->isEnabled());
                QVERIFY(!napusti(f, 11, QStringLiteral("ispravka")));
                // With a stored row the early date passes when the box is left and is refused only
                // on saving, with the window kept open. The new row further down is refused
                // already on leaving, with a different message.
                QVERIFY(!napusti(f, 1, QStringLiteral("20.02.2025")));
                dugme(f, "OKButton_0")->click();
                QVERIFY(f.isVisible());
                QCOMPARE(m_poruke->last().text,
                         QStringLiteral("Neisprava datum knjiženja, datum ne sme biti pre 01.03.2025"));
                QCOMPARE(m_poruke->last().title, QStringLiteral("Pogrešan unos"));
                // The lock date itself is allowed, so the limit is inclusive: 01.03.2025 is stored
                // where 20.02.2025 was not.
                QVERIFY(!napusti(f, 1, QStringLiteral("01.03.2025")));
                dugme(f, "OKButton_0")->click();
            });
            f.Prikaz(m_rs.get(), 1, false, true, true, QString());
            QVERIFY(f.RecordNo > 0);
        }
        QCOMPARE(redovi(QStringLiteral("RedBroj, Napomena"), QStringLiteral("RedBroj = 2")),
                 QStringList{QStringLiteral("2|ispravka")});
        // Drops the message of the previous window; the checks below expect none at first and then
        // exactly one.
        m_poruke->clear();
        {
            frmK_URAC1 f;
            zatim(f, [&] {
                // The counter is static and runs on across windows, so only its difference is
                // compared.
                const int zvuci = frmK_URAC1::brojZvuka();
                QVERIFY(napusti(f, 1, QStringLiteral("20.02.2024")));
                QCOMPARE(frmK_URAC1::brojZvuka(), zvuci + 1);
                QVERIFY(m_poruke->shown().isEmpty());
                QVERIFY(napusti(f, 1, QStringLiteral("20.02.2025")));
                QCOMPARE(m_poruke->texts(),
                         QStringList{QStringLiteral("Datum nije ispravan, nije moguć unos stariji od 01.03.2025")});
                // A due date before the posting date becomes the posting date.
                QVERIFY(!napusti(f, 1, QStringLiteral("10.03.2025")));
                QCOMPARE(polje(f, 22), QStringLiteral("10.03.2025"));
                QVERIFY(!napusti(f, 15, QStringLiteral("01.03.2025")));
                QCOMPARE(polje(f, 15), QStringLiteral("10.03.2025"));
            });
            f.Prikaz(knjiga(), 1, true, true, true, QString());
        }
        // The third window was closed without saving, so only the two prepared rows remain.
        QCOMPARE(redovi(QStringLiteral("RedBroj")), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    }

    // Supplier, VAT number, account and location rules.
    void supplierAccountAndVatNumber()
    {
        frmK_URAC1 f;
        zatim(f, [&] {
            QVERIFY(napusti(f, 2, QStringLiteral("999")));
            QVERIFY(!napusti(f, 2, QStringLiteral("000002")));
            // An account of another class is not taken over.
            QCOMPARE(polje(f, 12), QString());
            QCOMPARE(polje(f, 4), QStringLiteral("30222"));
            // A shorter registration number is not replaced...
            QVERIFY(!napusti(f, 4, QStringLiteral("3029999999999")));
            // setPartner() is called again before a number is read, so that the check sees the
            // supplier's record after the box was left. The object is not released here; cleanup()
            // calls oslobodiCPartner().
            master::Partner* p = master::napraviCPartner();
            p->setPartner(QStringLiteral("000002"));
            QCOMPARE(p->PDVReg(), QStringLiteral("30222"));
            // ...a full one is.
            QVERIFY(!napusti(f, 2, QStringLiteral("000001")));
            QVERIFY(!napusti(f, 4, QStringLiteral("3019999999999")));
            p->setPartner(QStringLiteral("000001"));
            QCOMPARE(p->PDVReg(), QStringLiteral("3019999999999"));
            // An empty account and one that is not in the chart are both refused; 5510 is in it.
            QVERIFY(napusti(f, 12, QString()));
            QVERIFY(napusti(f, 12, QStringLiteral("9999")));
            QVERIFY(!napusti(f, 12, QStringLiteral("5510")));
            // An unknown location is accepted with a warning in the label while the entry is
            // optional, and refused once it is mandatory. The option is put back at once because
            // the box still holds "77" during the later steps.
            QVERIFY(!napusti(f, 14, QStringLiteral("77")));
            QCOMPARE(f.findChild<QLabel*>(QStringLiteral("lblObjekat"))->text(), QStringLiteral("Pogrešna RJ/Objekat"));
            app::opcije().ObavezanUnosRj = true;
            QVERIFY(napusti(f, 14, QStringLiteral("77")));
            app::opcije().ObavezanUnosRj = false;
            // "*" stores the row and opens the split over ura_1 for the
            // invoice total less the deductible VAT.
            QVERIFY(!napusti(f, 6, QStringLiteral("121")));
            // Queued before "*" is entered, since leaving the account box with it opens the split
            // modally and does not return until that closes. The single prepared row is 121.00
            // less 21.00 VAT, that is 100.00 on the account entered before.
            QTimer::singleShot(0, [] {
                auto* d = qobject_cast<vat::frmK_UF2*>(QApplication::activeModalWidget());
                QVERIFY(d);
                QCOMPARE(d->stavke()->recordCount(), 1);
                QCOMPARE(d->stavke()->value(QStringLiteral("Konto")).toString(), QStringLiteral("5510"));
                QCOMPARE(MojModul::NzIznos(d->stavke()->value(QStringLiteral("Iznos"))).toString(2),
                         QStringLiteral("100.00"));
                d->cmdStavke(0)->click();
            });
            // Closes the split if a check above failed and left it open. The cast keeps this from
            // closing the invoice window when the split has already gone.
            QTimer::singleShot(0, [] {
                if (auto* d = qobject_cast<vat::frmK_UF2*>(QApplication::activeModalWidget()))
                    QTimer::singleShot(0, d, [d] { d->reject(); });
            });
            QVERIFY(!napusti(f, 12, QStringLiteral("*")));
            QCOMPARE(polje(f, 12), QStringLiteral("*"));
            dugme(f, "CancelButton")->click();
        });
        f.Prikaz(knjiga(), 1, true, true, true, QString());
        // The split kept the row though the window was cancelled.
        QCOMPARE(redovi(QStringLiteral("Partner, Konto, IznosRn")),
                 QStringList{QStringLiteral("000001|*|121.00")});
        QSqlQuery q;
        // The split rows refer to the invoice by its Record and not by its number in the book, so
        // the join proves that the row belongs to the invoice just stored.
        QVERIFY(con().select(q, QStringLiteral("SELECT COUNT(*) FROM ura_1 u JOIN ura r ON r.Record = u.Broj "
                                               "WHERE u.Konto = '5510' AND u.Iznos = 100")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }

    // Kind 7 takes the tax number and hides the VAT frames.
    void controlStamps()
    {
        frmK_URAC1 f;
        zatim(f, [&] {
            // For the same supplier the other kinds take 3011111111111; here the box gets the PIB,
            // 02111111.
            QVERIFY(!napusti(f, 2, QStringLiteral("000001")));
            QCOMPARE(polje(f, 4), QStringLiteral("02111111"));
            QVERIFY(f.findChild<QWidget*>(QStringLiteral("Frame1"))->isHidden());
            QVERIFY(f.findChild<QWidget*>(QStringLiteral("fraPDV2006"))->isHidden());
            QCOMPARE(f.findChild<QLabel*>(QStringLiteral("lblURac_11"))->text(), QStringLiteral("Broj Markice"));
            // No VAT is taken out of the total for this kind: 1000 goes whole to the base.
            QVERIFY(!napusti(f, 6, QStringLiteral("1000")));
            QCOMPARE(polje(f, 8), QStringLiteral("0,00"));
            QCOMPARE(polje(f, 7), QStringLiteral("1000,00"));
        });
        f.Prikaz(knjiga(7), 7, true, true, true, QString());
    }

    // Amounts as the boxes are left, with the window's own rates.
    void amountsAndRates()
    {
        frmK_URAC1 f;
        zatim(f, [&] {
            // The date decides the rate: 15.03.2025 falls in the 21 % period, so 121 / 1.21 gives
            // a base of 100 and VAT of 21, all of it deductible.
            QVERIFY(!napusti(f, 1, QStringLiteral("15.03.2025")));
            QVERIFY(napusti(f, 6, QStringLiteral("abc")));
            QVERIFY(!napusti(f, 6, QStringLiteral("121")));
            QCOMPARE(QStringList({polje(f, 7), polje(f, 8), polje(f, 9), polje(f, 10), polje(f, 17), polje(f, 18)}),
                     QStringList({"100,00", "21,00", "21,00", "0,00", "100,00", "21,00"}));
            // A typed VAT may differ from the calculated one. Against 21.00, a difference of
            // exactly 1.00 is left unmarked and 1.01 turns the box red, but neither is refused.
            QVERIFY(!napusti(f, 8, QStringLiteral("22.00")));
            QVERIFY(!f.txtURac(8)->styleSheet().contains(QLatin1String("red")));
            QVERIFY(!napusti(f, 8, QStringLiteral("22.01")));
            QVERIFY(f.txtURac(8)->styleSheet().contains(QLatin1String("red")));
            // The same total again keeps the corrected VAT.
            QVERIFY(!napusti(f, 6, QStringLiteral("121")));
            QCOMPARE(polje(f, 8), QStringLiteral("22,01"));
            // Leaving a base fills in that rate's VAT: 100 at 7 % gives 7,00 and 200 at 15 % gives
            // 30,00. Leaving the VAT box then adds the rates up, 21 + 7 + 30 = 58,00, which
            // replaces the corrected 22,01.
            QVERIFY(!napusti(f, 19, QStringLiteral("100")));
            QCOMPARE(polje(f, 20), QStringLiteral("7,00"));
            QVERIFY(!napusti(f, 27, QStringLiteral("200")));
            QCOMPARE(polje(f, 26), QStringLiteral("30,00"));
            QVERIFY(!napusti(f, 26, QStringLiteral("30")));
            QCOMPARE(polje(f, 8), QStringLiteral("58,00"));
            // A posting date of February takes its 20 % for the next total,
            // in this window only.
            QVERIFY(!napusti(f, 22, QStringLiteral("20.02.2025")));
            // 120 / 1.20 gives 100 and 20. The new total leaves the boxes of the two lower rates
            // as they were, which is why 100/7 and 200/30 are still in the stored row. The shared
            // option must stay at 21, since other windows read it.
            QVERIFY(!napusti(f, 6, QStringLiteral("120")));
            QCOMPARE(polje(f, 7), QStringLiteral("100,00"));
            QCOMPARE(polje(f, 8), QStringLiteral("20,00"));
            QCOMPARE(app::opcije().Stopa, Money::fromInt(21));
            dugme(f, "OKButton_0")->click();
        });
        f.Prikaz(knjiga(), 1, true, true, true, QString());
        QVERIFY(f.RecordNo > 0);
        // No account was entered and its box was never left, so the row is stored with a null
        // account.
        QCOMPARE(redovi(QStringLiteral("IznosRn, Osnovica, PorUku, OsnovicaNS, PdvNS, OsnovicaSS, PdvSS, Konto")),
                 QStringList{QStringLiteral("120.00|100.00|20.00|100.00|7.00|200.00|30.00|<null>")});
        // After saving, the caller's recordset stands on the row just stored.
        QCOMPARE(m_rs->value(QStringLiteral("Record")).toInt(), f.RecordNo);
    }

    // An advance's row of 100.00 (82.64 and 17.36 at the general rate)
    // opened again, its base at the general rate typed again as it was and
    // left by Tab, then "Upis": the rate's VAT stays what the total gave, so
    // the book by rate still equals its total and the ledger.  A base typed
    // anew takes its own VAT, and the rate's VAT box left by Tab the total.
    void rateSplitKeptOnSaveAgain_data()
    {
        QTest::addColumn<QString>("osnovica");
        QTest::addColumn<QString>("red");   // OsnovicaOS|PdvOS|PorUku|PorOdbi
        // The two cases separate keeping from recalculating. 100 / 1.21 gives 82.64, and the
        // remainder is 17.36, but 82.64 x 21 % rounds to 17.35, so working the VAT out again would
        // lose 0.01. For 90 the recalculation is wanted: 18.90.
        QTest::newRow("the same base") << "82.64" << "82.64|17.36|17.36|17.36";
        QTest::newRow("another base") << "90" << "90.00|18.90|18.90|18.90";
    }
    void rateSplitKeptOnSaveAgain()
    {
        QFETCH(QString, osnovica);
        QFETCH(QString, red);
        QVERIFY(con().execute(QStringLiteral(
            "INSERT INTO ura (Tip, RedBroj, Datum, Dokument, IznosRn, Osnovica, PorUku, PorOdbi, PorNeOdbi, OsnovicaOS, "
            "PdvOS, KontoKD, Konto) VALUES (1, 1, ?, 'AV-1', 100, 82.64, 17.36, 17.36, 0, 82.64, 17.36, '4330', '5510')"),
            {QDate(2025, 3, 10)}));
        knjiga();
        frmK_URAC1 f;
        zatim(f, [&] {
            // Focus moves reliably only in an active window, and the Tab steps below depend on it.
            QVERIFY(QTest::qWaitForWindowActive(&f));
            QLineEdit* b = f.txtURac(17);
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QTRY_COMPARE(QApplication::focusWidget(), b);
            QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(b, osnovica);
            QTest::keyClick(b, Qt::Key_Tab);
            // Proves that Tab went from the base to its VAT box before the next Tab leaves that
            // one too; both leave checks have to run for the case to mean anything.
            QTRY_COMPARE(QApplication::focusWidget(), f.txtURac(18));
            QTest::keyClick(f.txtURac(18), Qt::Key_Tab);
            QCoreApplication::processEvents();
            QTest::mouseClick(dugme(f, "OKButton_0"), Qt::LeftButton);
        });
        f.Prikaz(m_rs.get(), 1, false, true, true, QString());
        // Checked before the rows, so that a refused save is reported with its own message and not
        // merely as wrong amounts.
        QVERIFY2(m_poruke->texts().isEmpty(), qPrintable(m_poruke->texts().join(u'/')));
        QCOMPARE(redovi(QStringLiteral("OsnovicaOS, PdvOS, PorUku, PorOdbi")), QStringList{red});
    }

    // The number shown is taken again when another workstation stored it
    // meanwhile; the keys: keypad "+" goes to "&Dodaj" outside the invoice
    // number, "+" stays in it, Page Down goes to "&Upis".
    void numberTakenMeanwhileAndKeys()
    {
        frmK_URAC1 f;
        zatim(f, [&] {
            QCOMPARE(polje(f, 0), QStringLiteral("1"));
            f.txtURac(5)->setFocus();
            // Without the keypad modifier this is an ordinary "+", which invoice numbers may
            // contain. The same key with the modifier, in the amount box, moves the focus and
            // leaves the 0,00 untouched.
            QTest::keyClick(f.txtURac(5), Qt::Key_Plus);
            QCOMPARE(polje(f, 5), QStringLiteral("+"));
            f.txtURac(6)->setFocus();
            QTest::keyClick(f.txtURac(6), Qt::Key_Plus, Qt::KeypadModifier);
            QCOMPARE(polje(f, 6), QStringLiteral("0,00"));
            QCOMPARE(f.focusWidget(), dugme(f, "OKButton_1"));
            f.txtURac(3)->setFocus();
            QTest::keyClick(f.txtURac(3), Qt::Key_PageDown);
            QCOMPARE(f.focusWidget(), dugme(f, "OKButton_0"));
            QVERIFY(!napusti(f, 5, QStringLiteral("F+1")));
            // Takes number 1 while the open window still shows it. Saving must therefore move to 2
            // and leave the other row alone.
            dodajRed(1, QDate(2025, 3, 10));
            dugme(f, "OKButton_0")->click();
        });
        f.Prikaz(knjiga(), 1, true, true, true, QString());
        QCOMPARE(redovi(QStringLiteral("RedBroj, Dokument")),
                 QStringList({QStringLiteral("1|U-1"), QStringLiteral("2|F+1")}));
    }

    // A book with customers and programmes shows their boxes and splits
    // over UraSt; one without hides them.
    void customerAndProgrammeBook()
    {
        {
            frmK_URAC1 f;
            zatim(f, [&] {
                QVERIFY(f.txtURac(24)->isHidden());
                QVERIFY(f.txtURac(25)->isHidden());
            });
            f.Prikaz(knjiga(), 1, true, true, true, QString());
        }
        // The columns are added only after the first window has been destroyed at the end of its
        // block, so that the next one finds them on opening. Nothing is undone afterwards, because
        // init() creates the database again for the next test.
        QVERIFY(con().execute(QStringLiteral("ALTER TABLE ura ADD COLUMN KupacSifra VARCHAR(6)")));
        QVERIFY(con().execute(QStringLiteral("ALTER TABLE ura ADD COLUMN ProgramId INTEGER")));
        frmK_URAC1 f;
        zatim(f, [&] {
            QVERIFY(!f.txtURac(24)->isHidden());
            QCOMPARE(f.txtURac(24)->maxLength(), 6);
            QVERIFY(!napusti(f, 24, QStringLiteral("000002")));
            QVERIFY(!napusti(f, 25, QStringLiteral("4")));
            QVERIFY(!napusti(f, 14, QStringLiteral("001")));
            QVERIFY(!napusti(f, 6, QStringLiteral("121")));
            QVERIFY(!napusti(f, 12, QStringLiteral("5510")));
            // Queued before the click on cmdTroskovi, which blocks while the split is open. The
            // customer and programme entered in the invoice window must already be in the split's
            // row.
            QTimer::singleShot(0, [] {
                auto* d = qobject_cast<vat::frmK_UF2ex*>(QApplication::activeModalWidget());
                QVERIFY(d);
                QCOMPARE(d->stavke()->value(QStringLiteral("KupacSifra")).toString(), QStringLiteral("000002"));
                QCOMPARE(d->stavke()->value(QStringLiteral("ProgramId")).toInt(), 4);
                d->cmdStavke(0)->click();
            });
            // The dialog is recognised by its object name and not by its class, so it is closed
            // even when the cast in the timer above is what failed.
            QTimer::singleShot(0, [] {
                if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                    d && d->objectName() == QLatin1String("frmK_UF2ex"))
                    QTimer::singleShot(0, d, [d] { d->reject(); });
            });
            dugme(f, "cmdTroskovi")->click();
            QCOMPARE(polje(f, 12), QStringLiteral("*"));
        });
        f.Prikaz(knjiga(), 1, true, true, true, QString());
        QVERIFY(m_poruke->shown().isEmpty());
        QSqlQuery q;
        // The split is in the table although zatim() then closed the invoice window without
        // saving.
        QVERIFY(con().select(q, QStringLiteral("SELECT Konto, KupacSifra, ProgramId, Iznos FROM UraSt")));
        QVERIFY(q.next());
        // The three fields are run together: account 5510, customer 000002 and programme 4. The
        // amount is again the total without VAT, 121 - 21 = 100.
        QCOMPARE(q.value(0).toString() + q.value(1).toString() + q.value(2).toString(), QStringLiteral("5510000002" "4"));
        QCOMPARE(MojModul::NzIznos(q.value(3)), Money::fromInt(100));
    }

    // Kind 3: the non-deductible share from the shared setting, written back.
    void ownConsumptionShare()
    {
        frmK_URAC1 f;
        zatim(f, [&] {
            QVERIFY(!f.txtProc()->isHidden());
            QCOMPARE(f.txtProc()->text(), QStringLiteral("0.00"));
            f.txtProc()->setText(QStringLiteral("40"));
            f.txtProc_Validate();
            // 40 % of the VAT of 21 is not deductible, 8,40 in box 10, and the remaining 12,60
            // goes to box 9. The share has to be left before the VAT box, as the split is made
            // from it.
            QVERIFY(!napusti(f, 18, QStringLiteral("21")));
            QCOMPARE(polje(f, 9), QStringLiteral("12,60"));
            QCOMPARE(polje(f, 10), QStringLiteral("8,40"));
        });
        f.Prikaz(knjiga(3), 3, true, true, true, QString());
        // The share is kept as a setting even though the window was closed without storing a row.
        // It is written with a point and two decimals, so the typed "40" comes back as "40.00".
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("PDV"), QStringLiteral("ProcStopa0")),
                 QStringLiteral("40.00"));
    }
};

VRK_TEST_MAIN(TstFrmKURAC1)
#include "tst_frmkurac1.moc"
