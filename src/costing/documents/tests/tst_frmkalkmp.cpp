// The costing editor headless on both databases: opening by type, rights
// and the posting button, positioning, payment kinds, new headers and their
// numbers, the header checks, the operations menu and the VAT lock.
#include "testsupport/TestMain.h"
#include "../../tests/KalkulacijaFixture.h"

#include "core/launch/RunControls.h"
#include "core/schema/Konta.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "costing/documents/frmKalkMp.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/LeaveCheck.h"
#include "platform/widgets/Twips.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

using namespace vrk;
using costing::frmKalkMp;

using Status = test::StatusPanelZaTest;

// Drives the costing editor against a fresh database for each test, once per database kind. init()
// opens the fixture, creates the tables and sets the program-wide settings; otvori() then opens a
// window on them, and cleanup() deletes the windows before the fixture they read from. Some tests
// call the checks and navigator actions directly, others show the window and use real clicks and
// keys, because the order of focus, leave check and save is what they test. Results are read from
// the row, the status text, the recorded messages and the database itself.
class TstFrmKalkMp : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KalkulacijaFixture> f;
    // app::statusPanel() points at this member from init() to cleanup(), so the text a check puts
    // in the status bar can be compared.
    Status m_status;
    // Guarded pointers, because a window can delete itself when closed; the entry then turns null
    // and cleanup() deletes nothing twice.
    QList<QPointer<frmKalkMp>> m_forme;

    // Opens the editor on a type and, if given, on a document number or posting key. Null means
    // that Prikaz refused; the window is still listed, so cleanup() removes it in that case too.
    frmKalkMp* otvori(int tip, const QString& broj = QString(), int protokol = 0)
    {
        auto* w = new frmKalkMp;
        m_forme << w;
        qint32 t = tip, p = protokol;
        QString b = broj;
        if (!w->Prikaz(t, b, p))
            return nullptr;
        return w;
    }
    // Stores a bare unposted header without lines, at location 02 and for supplier 0001. The
    // invoice number is made from broj, so costing 1 carries F-1, which headerChecks relies on for
    // its duplicate.
    bool zaglavlje(const QString& tabela, int broj, int promena, const QString& dokument, const QDate& datum,
                   const QVariant& protokol = QVariant())
    {
        return f->con().execute(QStringLiteral("INSERT INTO %1 (Broj, Promena, Dokument, Datum, Objekat, Partner, "
                                               "BrFakture, Protokol, Knjizeno) VALUES (?, ?, ?, ?, '02', '0001', ?, ?, 0)")
                                    .arg(tabela + QLatin1Char('0')),
                                {broj, promena, dokument, datum, QStringLiteral("F-%1").arg(broj), protokol});
    }
    // Leaves a header box as the user would: types the text and tabs out.
    bool napusti(frmKalkMp* w, int box, const QString& tekst)
    {
        // The check is called directly, with no focus and no event loop, so the result is the
        // answer of the check itself: false means the box would be kept.
        w->txtZagl[box]->setText(tekst);
        return w->txtZagl_Validate(box);
    }
    // Reads through the fixture's connection, so the tests see what was stored and not what the
    // window shows.
    QVariant kolona(const QString& sql, const QVariantList& p = {}) { return f->con().scalar(sql, p); }

private slots:
    // Rows added here are global data: each test below is repeated for each of them.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::KalkulacijaFixture>();
        // A database that cannot be opened skips the test and does not fail it.
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremi());
        QVERIFY(f->napravi({QStringLiteral("VrstePromena"), QStringLiteral("Partneri"), QStringLiteral("Autoinc"),
                            QStringLiteral("Brojac"), QStringLiteral("Placanje"), QStringLiteral("Period")}));
        // Builds one document type row. The flag interni is the one that matters to the tests: it
        // decides about the fixed supplier, the second location box and the menu.
        auto vrsta = [](int p, const char* naziv, int interni) {
            return QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, Zalihe, Interni, "
                                  "KnjigaTK, KnjigaPDV, KFinansijsko, Duzina) VALUES (%1, '%2', 20, 'U', 1, %3, 0, 0, 0, 6)")
                .arg(p)
                .arg(QString::fromUtf8(naziv))
                .arg(interni);
        };
        // Types 105 and 125 are the ordinary purchases, retail and wholesale; the others are
        // internal transfers. The supplier's term of 15 days and the single payment kind are both
        // counted on by tests below.
        QVERIFY(f->izvrsi({vrsta(105, "Kalkulacija MP", 0), vrsta(106, "Prenos u diskont", 1),
                           vrsta(107, "Prenos iz magacina", 1), vrsta(110, "Prenos MP", 1),
                           vrsta(111, "Prenos iz prodavnice u magacin", 1), vrsta(125, "Kalkulacija VP", 0),
                           vrsta(127, "Kalkulacija iz magacina", 1), vrsta(130, "Dostavnica u drugi magacin", 1),
                           vrsta(137, "Prenos po nabavnim cenama", 1),
                           QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, PIB, RegBroj, Rok) "
                                          "VALUES ('0001', 'Dobavljac', '02000001', '30/31-00001-1', 15)"),
                           QStringLiteral("INSERT INTO Placanje (Placanje, VrstaPlacanja) VALUES (1, 'Račun')")}));
        // The working year is fixed while new headers propose today's date, so tests that save a
        // new header type a date of 2025 first.
        app::appState().Godina = QStringLiteral("2025");
        // The default location is what a save fills into an empty location box.
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("02");
        app::konfiguracija().DuzinaPartner = 4;
        app::konta().KontoDobavljaci = QStringLiteral("4330");
        // Most tests run with full rights; those about rights set a check function of their own.
        app::prava().PravoSuperuser = true;
        app::postaviProveruPrava({});
        app::statusPanel() = &m_status;
        m_status.tekst.clear();
        // The partner object is shared by the whole program. Freeing it here and in cleanup()
        // keeps one test's partner out of the next.
        master::oslobodiCPartner();
    }
    void cleanup()
    {
        // The windows go first: their recordsets work on the connection that f.reset() closes at
        // the end.
        for (const QPointer<frmKalkMp>& w : m_forme)
            delete w.data();
        m_forme.clear();
        master::oslobodiCPartner();
        app::statusPanel() = nullptr;
        // Settings changed by single tests are put back here, where it happens even after a failed
        // check has ended the test early.
        app::prava() = app::PravaKorisnika{};
        app::postaviProveruPrava({});
        app::opcije().Zakljucaj = false;
        f.reset();
    }

    void opensByMode_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("naslov");
        // Type 105 belongs to the retail table and 125 to the wholesale one; the title joins the
        // mode with the name stored for the type in init().
        QTest::newRow("retail 105") << 105 << "KalkMP" << "Maloprodaja - Kalkulacija MP";
        QTest::newRow("wholesale 125") << 125 << "Kalk" << "Veleprodaja - Kalkulacija VP";
    }
    void opensByMode()
    {
        QFETCH(int, tip);
        QFETCH(QString, tabela);
        QFETCH(QString, naslov);
        frmKalkMp* w = otvori(tip);
        QVERIFY(w);
        QCOMPARE(w->Tabela0, tabela);
        QCOMPARE(w->windowTitle(), naslov);
        QCOMPARE(w->Label1[0]->text(), QStringLiteral("Kalkulacija br."));
        QVERIFY(w->bSpreman);
        // isVisibleTo asks whether the button itself is hidden within the window, so the answer
        // does not depend on the window being on the screen.
        QVERIFY(w->cmdUpis->isVisibleTo(w));
        // The header table carries the columns the editor writes.
        const QStringList kolone = f->kolone(tabela + QLatin1Char('0'));
        // These columns are looked up in the database, not in the window: postaviPolje silently
        // skips a column that the table lacks.
        for (const char* k : {"Opis", "Operater", "SysDatum", "StopaPDV3", "IznosPDV3"})
            QVERIFY2(MojModul::PostojiPolje(kolone, QLatin1String(k)), k);
    }

    void postingButtonFollowsRights_data()
    {
        QTest::addColumn<bool>("nivo4");
        QTest::addColumn<bool>("nivo2");
        QTest::addColumn<int>("pomak");
        // The shift is in twips, counted to the left from the place the button has with all
        // rights: 0 with both levels, 715 with level 2 alone, 2145 with neither.
        QTest::newRow("all rights") << true << true << 0;
        QTest::newRow("level 2 only") << false << true << 715;
        QTest::newRow("neither") << false << false << 2145;
    }
    void postingButtonFollowsRights()
    {
        QFETCH(bool, nivo4);
        QFETCH(bool, nivo2);
        QFETCH(int, pomak);
        // init() makes the user a superuser; that is taken away so that the two levels answered
        // below decide.
        app::prava().PravoSuperuser = false;
        QStringList pitano;
        // The answer depends on the level alone. The keys are recorded, so the test can also tell
        // that the right was asked under the retail name.
        app::postaviProveruPrava([&](const QString& kljuc, int nivo) {
            pitano << kljuc;
            return (nivo == 4 && nivo4) || (nivo == 2 && nivo2);
        });
        frmKalkMp* w = otvori(105);
        QVERIFY(w);
        QVERIFY(pitano.contains(QStringLiteral("MP Kalk")));
        // Level 2 governs posting and adding, level 4 deleting; the three checks together would
        // notice if the levels were swapped.
        QCOMPARE(w->cmdUpis->isVisibleTo(w), nivo2);
        // Both sides are in pixels. The twips are converted by the same function the layout uses,
        // so the test does not depend on the screen's resolution.
        QCOMPARE(w->xUpis - w->cmdUpis->x(), twipsToPixelsX(pomak));
        QCOMPARE(w->Navigator->allowDelete(), nivo4);
        QCOMPARE(w->Navigator->allowAdd(), nivo2);
    }

    void positionsOnRequestedCosting()
    {
        const QDate d(2025, 3, 10);
        // The posting keys are 101, 102 and 103, so that none of them can be taken for a costing
        // number.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(zaglavlje(QStringLiteral("KalkMP"), i, 105, QStringLiteral("K-%1").arg(i), d, 100 + i));
        frmKalkMp* w = otvori(105, QStringLiteral("K-2"));
        QVERIFY(w);
        QCOMPARE(w->lBroj, 2);
        QCOMPARE(w->txtZagl[0]->text(), QStringLiteral("K-2"));
        // The posting key wins over the number.
        QVERIFY((w = otvori(105, QStringLiteral("K-2"), 101)));
        QCOMPARE(w->lBroj, 1);
        // An unknown number still opens the window: it reports the miss and stands on the last
        // costing, 3.
        QVERIFY((w = otvori(105, QStringLiteral("NEMA"))));
        QCOMPARE(m_status.tekst, QStringLiteral("Traženi dokument nije pronađen"));
        QCOMPARE(w->lBroj, 3);
        // The lines of the costing shown are bound to the grid.
        QVERIFY(w->rs1);
        QVERIFY(w->rs1->isOpen());
    }

    void seedsPaymentKindsOnlyIntoAnEmptyTable()
    {
        frmKalkMp* w = otvori(105);
        QVERIFY(w);
        // init() stored one payment kind, and opening must add nothing to a table that is not
        // empty.
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM Placanje")).toInt(), 1);
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Placanje")}));
        // A second window is needed, because the table is filled while a window opens. Four kinds
        // are expected, with the list standing on the first.
        QVERIFY((w = otvori(105)));
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM Placanje")).toInt(), 4);
        QCOMPARE(kolona(QStringLiteral("SELECT VrstaPlacanja FROM Placanje WHERE Placanje = 3")).toString(),
                 QStringLiteral("Kartica"));
        QCOMPARE(w->cboPlacanje->count(), 4);
        QCOMPARE(w->cboPlacanje->currentData().toInt(), 1);
    }

    void newHeaderIsSavedWithItsNumbers()
    {
        frmKalkMp* w = otvori(105);
        QVERIFY(w);
        w->Navigator->doAction(RecordNavigator::AddNew);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QCOMPARE(w->lBroj, 1);
        // A header not yet stored cannot be posted, so the button is off until the save has gone
        // through.
        QVERIFY(!w->cmdUpis->isEnabled());
        QVERIFY(!w->txtZagl[0]->text().isEmpty());
        // The type is a supplier's costing, so the invoice date lies two days back; internal types
        // are covered by newHeaderProposesTheDeliveryNoteDate.
        QCOMPARE(w->rs0->value(QStringLiteral("DatumFakture")).toDate(), QDate::currentDate().addDays(-2));
        QCOMPARE(w->rs0->value(QStringLiteral("konto1")).toString(), QStringLiteral("4330"));
        // The proposed date is today's; a date of the working year has to replace it before the
        // save can pass.
        QVERIFY(napusti(w, 1, QStringLiteral("10.03.2025")));
        // Without a location the first save fills the default one and stops.
        w->Navigator->doAction(RecordNavigator::Save);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QCOMPARE(w->txtObjekat->text(), QStringLiteral("02"));
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM KalkMP0")).toInt(), 0);
        // The second save finds the location filled and goes through. The queries after it check
        // the stored row, not the boxes.
        w->Navigator->doAction(RecordNavigator::Save);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(kolona(QStringLiteral("SELECT Objekat FROM KalkMP0 WHERE Broj = 1")).toString(), QStringLiteral("02"));
        QCOMPARE(kolona(QStringLiteral("SELECT Datum FROM KalkMP0 WHERE Broj = 1")).toDate(), QDate(2025, 3, 10));
        QCOMPARE(kolona(QStringLiteral("SELECT Promena FROM KalkMP0 WHERE Broj = 1")).toInt(), 105);
        QCOMPARE(kolona(QStringLiteral("SELECT Placanje FROM KalkMP0 WHERE Broj = 1")).toInt(), 1);
        // The counter is expected to follow the stored number: one header saved, counter at 1.
        QCOMPARE(kolona(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'KalkMP'")).toInt(), 1);
        QVERIFY(w->cmdUpis->isEnabled());
    }

    void numberSkipsTakenOnesAndCancelCountsNothing()
    {
        const QDate d(2025, 3, 10);
        for (int i = 1; i <= 3; ++i)
            QVERIFY(zaglavlje(QStringLiteral("KalkMP"), i, 105, QStringLiteral("K-%1").arg(i), d));
        // The counter is left behind on purpose: it stands at 1 while the numbers 1 to 3 are in
        // use. The next number must be 4, not 2.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Autoinc (Tabela, Brojac) VALUES ('KalkMP', 1)")}));
        frmKalkMp* w = otvori(105);
        QVERIFY(w);
        w->Navigator->doAction(RecordNavigator::AddNew);
        QCOMPARE(w->lBroj, 4);
        // Leaving without a location takes one request: nothing is filled
        // into a header being dropped.
        w->Navigator->doAction(RecordNavigator::Cancel);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM KalkMP0")).toInt(), 3);
        // A dropped header must not move the counter, so it still stands at 1 and the next attempt
        // gets 4 again.
        QCOMPARE(kolona(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'KalkMP'")).toInt(), 1);
        w->Navigator->doAction(RecordNavigator::AddNew);
        QCOMPARE(w->lBroj, 4);
        w->txtObjekat->setText(QStringLiteral("02"));
        QVERIFY(napusti(w, 1, QStringLiteral("10.03.2025")));
        w->Navigator->doAction(RecordNavigator::Save);
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM KalkMP0 WHERE Broj = 4")).toInt(), 1);
        // Saving brings the counter level with the number used: it jumps from 1 to 4.
        QCOMPARE(kolona(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'KalkMP'")).toInt(), 4);
    }

    void twoEditorsSavingGetDistinctNumbers()
    {
        frmKalkMp* a = otvori(105);
        frmKalkMp* b = otvori(105);
        QVERIFY(a && b);
        a->Navigator->doAction(RecordNavigator::AddNew);
        b->Navigator->doAction(RecordNavigator::AddNew);
        // Both windows propose the same number, since neither has stored anything yet. The
        // equality is the starting point of the test, not a fault in it.
        QCOMPARE(a->lBroj, b->lBroj);
        for (frmKalkMp* w : {a, b}) {
            w->txtObjekat->setText(QStringLiteral("02"));
            QVERIFY(napusti(w, 1, QStringLiteral("10.03.2025")));
        }
        a->Navigator->doAction(RecordNavigator::Save);
        b->Navigator->doAction(RecordNavigator::Save);
        // The number shown during entry is only a proposal: the second save finds it taken and
        // moves on by one, and its window, the table and the counter must all show the new number.
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(DISTINCT Broj) FROM KalkMP0")).toInt(), 2);
        QCOMPARE(b->lBroj, a->lBroj + 1);
        QCOMPARE(kolona(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'KalkMP'")).toInt(), b->lBroj);
    }

    void internalHeaderTakesTheFixedSupplier()
    {
        frmKalkMp* w = otvori(107);
        QVERIFY(w);
        QVERIFY(w->txtObjekat1->isVisibleTo(w));
        // An internal document has no supplier to choose, so its box is hidden and the second
        // location box takes part in the header.
        QVERIFY(w->txtZagl[3]->isHidden());
        QCOMPARE(w->Label1[5]->text(), QStringLiteral("otpremnica br."));
        w->Navigator->doAction(RecordNavigator::AddNew);
        // For an internal type the supplier and the account are fixed values; 4330, set in init()
        // for suppliers, must not appear here.
        QCOMPARE(w->rs0->value(QStringLiteral("Partner")).toString(), QStringLiteral("6600"));
        QCOMPARE(w->rs0->value(QStringLiteral("konto1")).toString(), QStringLiteral("1320"));
        QCOMPARE(w->rs0->value(QStringLiteral("U_Objekat")).toString(), QStringLiteral("02"));
        QVERIFY(napusti(w, 1, QStringLiteral("10.03.2025")));
        w->txtObjekat->setText(QStringLiteral("02"));
        // The new header starts with 02 as the sending location too. It is changed to 01 so that
        // the transfer does not go into its own location.
        w->txtObjekat1->setText(QStringLiteral("01"));
        // Setting the text of the box does not pass through its leave check, so the row is given
        // the same value directly.
        w->rs0->setValue(QStringLiteral("U_Objekat"), QStringLiteral("01"));
        // An internal transfer carries no input VAT. The amount is put in the box to prove that
        // the save clears it, along with the book type and the payment kind.
        w->txtZagl[7]->setText(QStringLiteral("17"));
        w->Navigator->doAction(RecordNavigator::Save);
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM KalkMP0")).toInt(), 1);
        QCOMPARE(MojModul::NzIznos(kolona(QStringLiteral("SELECT IznosPDV FROM KalkMP0"))), Money());
        QCOMPARE(kolona(QStringLiteral("SELECT TipkPDV FROM KalkMP0")).toInt(), 0);
        QCOMPARE(kolona(QStringLiteral("SELECT Placanje FROM KalkMP0")).toInt(), 0);
    }

    void headerChecks()
    {
        // This stored costing owns invoice F-1 of supplier 0001, the duplicate looked for further
        // down.
        QVERIFY(zaglavlje(QStringLiteral("KalkMP"), 1, 105, QStringLiteral("K-1"), QDate(2025, 3, 1)));
        frmKalkMp* w = otvori(105);
        QVERIFY(w);
        w->Navigator->doAction(RecordNavigator::AddNew);
        // A date without a year takes the year of the clock, so the refusal can be expected only
        // when that is not the working year 2025.
        if (QDate::currentDate().year() != 2025) {
            QVERIFY(!napusti(w, 1, QStringLiteral("5/3")));
            QCOMPARE(m_status.tekst, QStringLiteral("Niste u tekućoj godini"));
        }
        QVERIFY(napusti(w, 1, QStringLiteral("5/3/2025")));
        QCOMPARE(w->rs0->value(QStringLiteral("Datum")).toDate(), QDate(2025, 3, 5));
        // Leaving the date box of a new header fills the book types; 1 is the value for a date
        // with VAT in force.
        QCOMPARE(w->rs0->value(QStringLiteral("TipkPDV")).toInt(), 1);
        QVERIFY(!napusti(w, 2, QStringLiteral("abc")));

        // Units are ten-thousandths, so 1001200 is 100,12. The first two rows are halves that go
        // to the even cent, one down and one up; the third is no amount and counts as zero.
        const struct
        {
            const char* upis;
            qint64 jedinice;
        } iznosi[] = {{"100,125", 1001200}, {"100,135", 1001400}, {"abc", 0}};
        for (const auto& i : iznosi) {
            QVERIFY(napusti(w, 6, QString::fromLatin1(i.upis)));
            QCOMPARE(w->rs0->value(QStringLiteral("Iznos")).value<Money>().units(), i.jedinice);
        }
        // Box 16 must round like box 6: 2,345 lies halfway and goes to the even cent, 2,34, or
        // 23400 units.
        QVERIFY(napusti(w, 16, QStringLiteral("2,345")));
        QCOMPARE(w->rs0->value(QStringLiteral("IznosPDV3")).value<Money>().units(), 23400);

        // The amount of 21 is entered first so that the zero found after book type 4 is known to
        // come from clearing and not from an empty header.
        QVERIFY(napusti(w, 7, QStringLiteral("21")));
        QVERIFY(napusti(w, 8, QStringLiteral("4")));
        QCOMPARE(w->rs0->value(QStringLiteral("IznosPDV")).value<Money>(), Money());
        QCOMPARE(w->rs0->value(QStringLiteral("StopaPDV")).value<Money>(), Money());

        // The supplier's invoice already booked on another costing.
        QVERIFY(napusti(w, 3, QStringLiteral("0001")));
        QCOMPARE(w->rs0->value(QStringLiteral("Partner")).toString(), QStringLiteral("0001"));
        QCOMPARE(w->txtZagl[11]->text(), QStringLiteral("02000001"));
        // The header is new and not in the table, so the single stored F-1 is enough to refuse it.
        // The added stroke makes it another number.
        QVERIFY(!napusti(w, 4, QStringLiteral("F-1")));
        QCOMPARE(m_status.tekst, QStringLiteral("Postoji faktura dobavljaca br.F-1, ako radite ispravku stavite neki "
                                              "znak iza broja /-+..."));
        QVERIFY(napusti(w, 4, QStringLiteral("F-1/")));

        // Box 5 with the partner's term of payment.
        QVERIFY(napusti(w, 5, QStringLiteral("01.03.2025")));
        QCOMPARE(w->rs0->value(QStringLiteral("Dospece")).toDate(), QDate(2025, 3, 16));
    }

    // A new costing proposes today's date, of another year than the
    // working one: a click on "Upis" that never was in the date box stores
    // nothing, and the status bar names the reason, not the date box's
    // help, as the focus goes there.
    void proposedDateOfAnotherYearOnSave()
    {
        QVERIFY(zaglavlje(QStringLiteral("KalkMP"), 1, 105, QStringLiteral("K-1"), QDate(2025, 3, 1)));
        // The case exists only while the clock shows another year than the working one; in 2025
        // this line itself would fail.
        QVERIFY(QDate::currentDate().year() != 2025);
        frmKalkMp* w = otvori(105);
        QVERIFY(w);
        // Focus can be followed only in an active window, so it is shown and waited for before the
        // first click.
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto klik = [](QWidget* b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QCoreApplication::processEvents();
        };
        auto dugme = [w](const char* ime) { return w->Navigator->findChild<QToolButton*>(QLatin1String(ime)); };
        klik(dugme("cmdNovi"));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        // The date box must not have been entered, or its ordinary leave check could refuse the
        // date and the check on save would go untested.
        QVERIFY(QApplication::focusWidget() != w->txtZagl[1]);
        m_status.tekst.clear();
        klik(dugme("cmdUpis"));
        // The text is compared twice. Once the focus arrives, txtZagl_GotFocus writes the help of
        // the box, and the second comparison proves that the reason was put back over it.
        QCOMPARE(m_status.tekst, QStringLiteral("Niste u tekućoj godini"));
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[1]);
        QCOMPARE(m_status.tekst, QStringLiteral("Niste u tekućoj godini"));
        // The one row is the costing stored at the start.
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM KalkMP0")).toInt(), 1);
        klik(dugme("cmdOdustani"));
    }

    // "Odustani" clicked once while the costing's number box has the
    // keyboard, on a new costing and on one being changed: the entry ends
    // at that one click, nothing stored.
    void cancelByOneClickFromTheNumberBox_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("dugme");
        QTest::newRow("MP, Novi") << 105 << QStringLiteral("cmdNovi");
        QTest::newRow("MP, Izmena") << 105 << QStringLiteral("cmdIzmena");
        QTest::newRow("VP, Novi") << 125 << QStringLiteral("cmdNovi");
        QTest::newRow("VP, Izmena") << 125 << QStringLiteral("cmdIzmena");
    }
    void cancelByOneClickFromTheNumberBox()
    {
        QFETCH(int, tip);
        QFETCH(QString, dugme);
        // Types below 122 are kept in the retail table, the others in the wholesale one.
        const QString tabela = tip < 122 ? QStringLiteral("KalkMP") : QStringLiteral("Kalk");
        QVERIFY(zaglavlje(tabela, 1, tip, QStringLiteral("K-1"), QDate(2025, 3, 1)));
        frmKalkMp* w = otvori(tip);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto klik = [](QWidget* b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            // Several rounds are run, because an event handled in one round can post another, such
            // as a focus change that follows a click.
            for (int i = 0; i < 6; ++i)
                QCoreApplication::processEvents();
        };
        auto* taster = w->Navigator->findChild<QToolButton*>(dugme);
        QVERIFY(taster);
        klik(taster);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        klik(w->txtZagl[0]);
        QCOMPARE(QApplication::focusWidget(), w->txtZagl[0]);
        // Messages shown so far are noted, so the check after the cancel finds out whether that
        // click brought up a new one.
        const QStringList pre = f->messages.texts();
        klik(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdOdustani")));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->messages.texts(), pre);
        // For a new costing the count proves that nothing was added; for a changed one the number
        // read below proves that the stored row was left alone.
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela + u'0')).toInt(), 1);
        QCOMPARE(kolona(QStringLiteral("SELECT Dokument FROM %1 WHERE Broj = 1").arg(tabela + u'0')).toString(),
                 QStringLiteral("K-1"));
    }

    // The date typed into a costing being changed, then a click on "Upis"
    // while its box still has the focus: a date outside the working year
    // stores nothing and keeps the box; one of the year is stored.
    void dateCheckedOnSave_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QDate>("uBazi");
        // An empty status marks the row that must be accepted. The last column is the date
        // expected in the table: 1 March where the save is refused, the new date where it passes.
        QTest::newRow("next year") << "05.01.2026" << "Niste u tekućoj godini" << QDate(2025, 3, 1);
        QTest::newRow("year before") << "31.12.2024" << "Niste u tekućoj godini" << QDate(2025, 3, 1);
        QTest::newRow("not a date") << "abc" << "Nepravilan format datuma" << QDate(2025, 3, 1);
        // Blanks between the parts are typed on purpose: the save has to read the date by the same
        // rules as leaving the box.
        QTest::newRow("working year") << "6 3 2025" << "" << QDate(2025, 3, 6);
    }
    void dateCheckedOnSave()
    {
        QFETCH(QString, datum);
        QFETCH(QString, status);
        QFETCH(QDate, uBazi);
        QVERIFY(zaglavlje(QStringLiteral("KalkMP"), 1, 105, QStringLiteral("K-1"), QDate(2025, 3, 1)));
        frmKalkMp* w = otvori(105);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto klik = [](QWidget* b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QCoreApplication::processEvents();
        };
        auto dugme = [w](const char* ime) { return w->Navigator->findChild<QToolButton*>(QLatin1String(ime)); };
        klik(dugme("cmdIzmena"));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        klik(w->txtZagl[1]);
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[1]);
        // Selecting everything first makes the typed text replace the date that stands in the box.
        QTest::keyClick(w->txtZagl[1], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->txtZagl[1], datum);
        m_status.tekst.clear();
        // The box is not left before this click, so the date can be caught only by the check made
        // on save.
        klik(dugme("cmdUpis"));
        const QString sql = QStringLiteral("SELECT Datum FROM KalkMP0 WHERE Broj = 1");
        QCOMPARE(MojModul::NzDatum(kolona(sql)), uBazi);
        if (status.isEmpty()) {
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
            return;
        }
        // Only the beginning is compared, since the message about the format goes on after the
        // words given in the row.
        QVERIFY2(m_status.tekst.startsWith(status), qPrintable(m_status.tekst));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[1]);
        // After the refusal the window must still be usable: a corrected date typed into the kept
        // box is stored by a single click.
        QTest::keyClick(w->txtZagl[1], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->txtZagl[1], QStringLiteral("07.03.2025"));
        klik(dugme("cmdUpis"));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(MojModul::NzDatum(kolona(sql)), QDate(2025, 3, 7));
    }

    // "Novi" clicked: a supplier's invoice date is proposed two days back,
    // an internal type's delivery note, the firm's own, on the transfer's
    // day, whatever the type.
    void newHeaderProposesTheDeliveryNoteDate_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("unazad");
        QTest::newRow("105 supplier's invoice") << 105 << 2;
        // All four are internal in the types stored by init(), so their note is dated the day of
        // entry, with no days taken off.
        for (int t : {106, 107, 110, 111})
            QTest::newRow(qPrintable(QStringLiteral("%1 delivery note").arg(t))) << t << 0;
    }
    void newHeaderProposesTheDeliveryNoteDate()
    {
        QFETCH(int, tip);
        QFETCH(int, unazad);
        frmKalkMp* w = otvori(tip);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QToolButton* novi = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdNovi"));
        QVERIFY(novi);
        QTest::mouseClick(novi, Qt::LeftButton, {}, novi->rect().center());
        QCoreApplication::processEvents();
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        const QDate datum = QDate::currentDate().addDays(-unazad);
        QCOMPARE(w->rs0->value(QStringLiteral("DatumFakture")).toDate(), datum);
        // The box is compared as well as the row, because the user sees the date in the program's
        // format.
        QCOMPARE(w->txtZagl[5]->text(), datum.toString(QStringLiteral("dd.MM.yyyy")));
    }

    // A new header's location picked from the list by the mouse is taken as
    // a typed one: the box shows its code, the row holds it and the number
    // is the one a typed code gives.
    void locationPickedFromTheListIsTakenAsTyped()
    {
        frmKalkMp* w = otvori(125);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto klik = [](QWidget* b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QCoreApplication::processEvents();
        };
        auto dugme = [w](const char* ime) { return w->Navigator->findChild<QToolButton*>(QLatin1String(ime)); };
        // The number a typed code gives, on a header then dropped.
        klik(dugme("cmdNovi"));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        klik(w->txtObjekat);
        QTest::keyClick(w->txtObjekat, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->txtObjekat, QStringLiteral("03"));
        QTest::keyClick(w->txtObjekat, Qt::Key_Tab);
        // This number is the measure for the second half of the test, where the same location is
        // picked from the list.
        const QString otkucan = MojModul::NzTekst(w->rs0->value(QStringLiteral("Dokument")));
        QVERIFY(!otkucan.isEmpty());
        // The header is dropped so that its number is free again; otherwise the second header
        // would get the next one and the comparison would fail.
        klik(dugme("cmdOdustani"));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));

        klik(dugme("cmdNovi"));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QComboBox* lista = w->cboObjekat;
        // Entries begin with the code and a blank. The blank keeps a longer code that starts with
        // 03 from matching.
        const int cilj = lista->findText(QStringLiteral("03 "), Qt::MatchStartsWith);
        QVERIFY(cilj >= 0);
        // If the list already stood on the entry, picking it would change nothing and the test
        // would prove nothing.
        QVERIFY(lista->currentIndex() != cilj);
        klik(lista);
        QTRY_VERIFY(lista->view()->isVisible());
        QAbstractItemView* pogled = lista->view();
        // The mouse opens the list and the arrow keys walk to the entry, up or down as needed. The
        // count of entries limits the walk, so a list that does not move ends in a failed check
        // and not in an endless loop.
        for (int i = 0; i < lista->count() && pogled->currentIndex().row() != cilj; ++i)
            QTest::keyClick(pogled, pogled->currentIndex().row() < cilj ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(pogled->currentIndex().row(), cilj);
        QTest::keyClick(pogled, Qt::Key_Return);
        // The picked code reaches the box, and after it the number reaches the row, possibly
        // through later events, so both are waited for.
        QTRY_COMPARE(w->txtObjekat->text(), QStringLiteral("03"));
        QCOMPARE(MojModul::NzTekst(w->rs0->value(QStringLiteral("Objekat"))), QStringLiteral("03"));
        QTRY_COMPARE(MojModul::NzTekst(w->rs0->value(QStringLiteral("Dokument"))), otkucan);
        klik(dugme("cmdOdustani"));
    }

    // A transfer whose header names its own location as the one the goods
    // come from is refused when the header is saved, clicked or with the
    // keys: the user corrects it in the header, and no line is ever typed
    // into it.
    void transferIntoItsOwnLocationRefusedAtTheHeader_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("tipkama");
        // Every type whose header names the location the goods come from.
        for (int t : {106, 107, 110, 111, 127, 130, 137})
            for (bool k : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(t).arg(k ? QStringLiteral("keys") : QStringLiteral("mouse"))))
                    << t << k;
    }
    void transferIntoItsOwnLocationRefusedAtTheHeader()
    {
        QFETCH(int, tip);
        QFETCH(bool, tipkama);
        const QString zaglavlja = tip < 122 ? QStringLiteral("KalkMP0") : QStringLiteral("Kalk0");
        // The location the window offers as the receiving one (a shop for a
        // retail costing, a warehouse for a wholesale one), and another one
        // to correct the sending location to.
        const QString ovaj = tip < 122 ? QStringLiteral("02") : QStringLiteral("01");
        const QString drugi = tip < 122 ? QStringLiteral("01") : QStringLiteral("03");
        frmKalkMp* w = otvori(tip);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto klik = [](QWidget* b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QCoreApplication::processEvents();
        };
        auto dugme = [w](const char* ime) { return w->Navigator->findChild<QToolButton*>(QLatin1String(ime)); };
        // Enters a text as a user does, ending with Tab, so that the leave check of the box runs,
        // unlike with setText.
        auto upisi = [&](QLineEdit* e, const QString& tekst) {
            klik(e);
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, tekst);
            QTest::keyClick(e, Qt::Key_Tab);
        };
        auto sacuvaj = [&]() { klik(dugme("cmdUpis")); };
        klik(dugme("cmdNovi"));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        // The date is put right first; otherwise the save would be refused for the year and the
        // location would not be reached.
        upisi(w->txtZagl[1], QStringLiteral("10.03.2025"));
        f->messages.clear();
        if (tipkama) {
            // With the keys the user meets the other location's box on the
            // way to the save button, and does not get past it with the
            // location the goods go to.
            upisi(w->txtObjekat, ovaj);
            // The number of boxes on the way depends on the type, so Tab is pressed until the box
            // is reached, at most 40 times.
            for (int i = 0; i < 40 && QApplication::focusWidget() != w->txtObjekat1; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w->txtObjekat1);
            QTest::keyClick(w->txtObjekat1, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w->txtObjekat1, ovaj);
            // The Tab must fail to leave: the box keeps the focus, the status bar says why, and
            // nothing has been stored.
            QTest::keyClick(w->txtObjekat1, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w->txtObjekat1);
            QVERIFY2(m_status.tekst.startsWith(QStringLiteral("NEMOGUĆA KOMBINACIJA")), qPrintable(m_status.tekst));
            QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM %1").arg(zaglavlja)).toInt(), 0);
            QTest::keyClick(w->txtObjekat1, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w->txtObjekat1, drugi);
            // Corrected, it is saved by the keys as well: Tab on to "Upis"
            // and one Space saves, as a click does.
            QToolButton* upis = dugme("cmdUpis");
            for (int i = 0; i < 60 && QApplication::focusWidget() != upis; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), upis);
            QTest::keyClick(upis, Qt::Key_Space);
            QCoreApplication::processEvents();
            // The corrected header must be saved without a question or a warning.
            QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'/')));
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
            QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Objekat = ? AND U_Objekat = ?").arg(zaglavlja), {ovaj, drugi})
                         .toInt(),
                     1);
            // The way with the keys ends here; the rest of the test belongs to the mouse.
            return;
        }
        // With the sending location's box left empty the goods would come
        // from nowhere: the save asks for it in its box, and nothing is
        // stored.
        // The other box names where the goods come from, but where they go
        // for a 137 and for a 111, which this window types at the shop that
        // gives them (its box lists the warehouses).
        const QString smer = tip == 137 || tip == 111 ? QStringLiteral("u koji") : QStringLiteral("iz kojeg");
        upisi(w->txtObjekat, ovaj);
        klik(w->txtObjekat1);
        QTest::keyClick(w->txtObjekat1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w->txtObjekat1, Qt::Key_Delete);
        QTest::keyClick(w->txtObjekat1, Qt::Key_Tab);
        QCOMPARE(w->txtObjekat1->text(), QString());
        f->messages.clear();
        sacuvaj();
        {
            // The message quotes the caption of the box without its colon. It is read from the
            // label, because the caption differs between types.
            const QString drugoPolje = w->Label1[3]->text().remove(u':').trimmed();
            QVERIFY2(f->messages.texts().join(u'/').contains(
                         QStringLiteral("nema upisan objekat %1 se roba prenosi. Upišite ga u polje \"%2\".")
                             .arg(smer, drugoPolje)),
                     qPrintable(drugoPolje + u'/' + f->messages.texts().join(u'/')));
            // The refused save stays in entry, stores nothing and puts the cursor into the box
            // that has to be filled.
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
            QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM %1").arg(zaglavlja)).toInt(), 0);
            QTRY_COMPARE(QApplication::focusWidget(), w->txtObjekat1);
        }
        // With the mouse the sending location typed first, then the same one
        // as the receiving location: only the save can see it.
        upisi(w->txtObjekat1, ovaj);
        upisi(w->txtObjekat, ovaj);
        f->messages.clear();
        sacuvaj();
        QVERIFY2(f->messages.texts().join(u'/').contains(QStringLiteral("Prenos u isti objekat nije dozvoljen")),
                 qPrintable(m_status.tekst + u'/' + f->messages.texts().join(u'/')));
        // The refusal names the two boxes as the header captions them.
        const QString drugoPolje = w->Label1[3]->text().remove(u':').trimmed();
        QVERIFY2(f->messages.texts().join(u'/').contains(
                     QStringLiteral("u poljima \"%1\" i \"%2\" je isti objekat %3. U polje \"%2\" upišite objekat "
                                    "%4 se roba prenosi.")
                         .arg(w->Label1[4]->text().remove(u':').trimmed(), drugoPolje, ovaj, smer)),
                 qPrintable(drugoPolje + u'/' + f->messages.texts().join(u'/')));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM %1").arg(zaglavlja)).toInt(), 0);
        // Corrected, it is saved.
        upisi(w->txtObjekat1, drugi);
        f->messages.clear();
        sacuvaj();
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        // The stored pair is checked and not just the count, so swapped locations would be
        // noticed.
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Objekat = ? AND U_Objekat = ?").arg(zaglavlja), {ovaj, drugi})
                     .toInt(),
                 1);
    }

    // A book that does not keep the type as internal hides the sending
    // location's box: the default location standing in it unseen is no
    // transfer into the document's own location, and the header is saved.
    void hiddenSendingLocationIsNoTransferIntoItself()
    {
        // The type is changed before the window opens, as the window reads it at that time to
        // decide which boxes to show.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE VrstePromena SET Interni = 0 WHERE Promena = 137")));
        // The new header takes the default location into the hidden box.
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
        frmKalkMp* w = otvori(137);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The whole case rests on the box being hidden, so that is made certain first.
        QVERIFY(w->txtObjekat1->isHidden());
        auto klik = [](QWidget* b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QCoreApplication::processEvents();
        };
        auto dugme = [w](const char* ime) { return w->Navigator->findChild<QToolButton*>(QLatin1String(ime)); };
        auto upisi = [&](QLineEdit* e, const QString& tekst) {
            klik(e);
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, tekst);
            QTest::keyClick(e, Qt::Key_Tab);
        };
        klik(dugme("cmdNovi"));
        upisi(w->txtZagl[1], QStringLiteral("10.03.2025"));
        // The same code as the default location, so a comparison with the hidden box would find
        // the two equal.
        upisi(w->txtObjekat, QStringLiteral("01"));
        f->messages.clear();
        klik(dugme("cmdUpis"));
        // The save must pass without any message about a transfer into the same location.
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'/')));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        // The hidden location must not be stored either. COALESCE accepts a null as well as an
        // empty text.
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM Kalk0 WHERE Promena = 137 AND Objekat = '01' AND "
                                       "COALESCE(U_Objekat, '') = ''"))
                     .toInt(),
                 1);
    }

    // The header's amount shows the program's decimal comma, shown from the
    // row and as typed: a point after the digits types the comma, and the
    // amount lands in the header to the cent.
    void amountsShowTheDecimalComma()
    {
        QVERIFY(zaglavlje(QStringLiteral("KalkMP"), 1, 105, QStringLiteral("K-1"), QDate(2025, 3, 1)));
        // The amount is written straight into the table, so what the box shows comes from reading
        // the row and not from typing.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE KalkMP0 SET Iznos = 478.5 WHERE Broj = 1")));
        frmKalkMp* w = otvori(105);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The stored 478.5 is shown with a comma and two decimals.
        QCOMPARE(w->txtZagl[6]->text(), QStringLiteral("478,50"));
        auto klik = [](QWidget* b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QCoreApplication::processEvents();
        };
        auto dugme = [w](const char* ime) { return w->Navigator->findChild<QToolButton*>(QLatin1String(ime)); };
        klik(dugme("cmdIzmena"));
        klik(w->txtZagl[6]);
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[6]);
        QTest::keyClick(w->txtZagl[6], Qt::Key_A, Qt::ControlModifier);
        // The point is turned into a comma while typing. The second decimal appears only after the
        // box is left, when the amount is written to the row and shown again from it.
        QTest::keyClicks(w->txtZagl[6], QStringLiteral("1234.5"));
        QCOMPARE(w->txtZagl[6]->text(), QStringLiteral("1234,5"));
        QTest::keyClick(w->txtZagl[6], Qt::Key_Tab);
        QCOMPARE(w->txtZagl[6]->text(), QStringLiteral("1234,50"));
        klik(dugme("cmdUpis"));
        // Units are ten-thousandths: 1234,50 is 12345000.
        QCOMPARE(MojModul::NzIznos(kolona(QStringLiteral("SELECT Iznos FROM KalkMP0 WHERE Broj = 1"))),
                 Money::fromUnits(12345000));
    }

    void boxesAreCheckedOnlyWhileAHeaderIsEntered()
    {
        QVERIFY(zaglavlje(QStringLiteral("KalkMP"), 1, 105, QStringLiteral("K-1"), QDate(2025, 3, 1)));
        frmKalkMp* w = otvori(105);
        QVERIFY(w);
        // Browsing: leaving a box neither refuses nor changes the row.
        w->txtZagl[2]->setText(QStringLiteral("abc"));
        // The check is run through the one attached to the box, so this also proves that the box
        // is wired to txtZagl_Validate and not just that the method works.
        QVERIFY(LeaveCheck::of(w->txtZagl[2])->check());
        w->txtZagl[6]->setText(QStringLiteral("5"));
        QVERIFY(LeaveCheck::of(w->txtZagl[6])->check());
        // Setting a text in a box while browsing must not start an edit of the row.
        QCOMPARE(w->rs0->editMode(), ado::EditMode::None);
        // Entering: the same leave is refused.
        w->Navigator->doAction(RecordNavigator::Edit);
        w->txtZagl[2]->setText(QStringLiteral("abc"));
        QVERIFY(!LeaveCheck::of(w->txtZagl[2])->check());
        QCOMPARE(m_status.tekst, QStringLiteral("Nepravilan format datuma (kucajte dd/mm tj. razmak ili tacku izmedju "
                                              "dana i meseca)"));
    }

    // The window narrows the shared partner list to suppliers for its
    // header and gives the whole list back when it goes.
    void closingGivesThePartnerListBack()
    {
        // The guard puts the setting back even when a failed check leaves the test early;
        // cleanup() does not restore this one.
        const auto lite = qScopeGuard([l = app::opcije().Lite] { app::opcije().Lite = l; });
        app::opcije().Lite = false;
        // Without a partner object left from before, the filter found below is known to be set by
        // this window.
        master::oslobodiCPartner();
        QPointer<frmKalkMp> w = otvori(125);
        QVERIFY(w);
        QVERIFY(master::cPartner());
        // Filter 3 is the list narrowed to suppliers, 1 the whole list.
        QCOMPARE(master::cPartner()->Filter(), 3);
        w->close();
        // The window deletes itself some time after it is closed, so the pointer is waited for.
        // The filter may be read only after that, as giving it back belongs to the closing.
        QTRY_VERIFY(w.isNull());
        QCOMPARE(master::cPartner()->Filter(), 1);
    }

    void listFilter()
    {
        QVERIFY(zaglavlje(QStringLiteral("KalkMP"), 1, 105, QStringLiteral("K-1"), QDate(2025, 3, 1)));
        // The costing gets book type 1, so that the filter can be tried with a value that matches
        // and one that does not.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkMP0 SET TipkPDV = 1")}));
        frmKalkMp* w = otvori(105);
        QVERIFY(w);
        w->txtTipkPdvFilt->setText(QStringLiteral("2"));
        // The value 2 is outside the accepted ones, so the box is kept before any filter is set.
        QVERIFY(!w->txtTipkPdvFilt_Validate());
        QCOMPARE(m_status.tekst, QStringLiteral("Neispravan filter za tip knjige ulaznih računa"));
        w->txtTipkPdvFilt->setText(QStringLiteral("4"));
        QVERIFY(w->txtTipkPdvFilt_Validate());
        // Without a store an empty list is a valid answer to the type filter, so the box is left
        // and nothing is shown.
        QCOMPARE(w->rs0->recordCount(), 0);
        w->txtTipkPdvFilt->setText(QStringLiteral("1"));
        QVERIFY(w->txtTipkPdvFilt_Validate());
        QCOMPARE(w->rs0->recordCount(), 1);
        // A store with no costing keeps the focus and leaves the list whole.
        w->txtObj0->setText(QStringLiteral("01"));
        QVERIFY(!w->txtObj0_Validate());
        // PostaviFilter set the filter, found no rows and lifted it again, which brings the
        // costing back.
        QCOMPARE(w->rs0->recordCount(), 1);
        w->txtObj0->setText(QStringLiteral("02"));
        QVERIFY(w->txtObj0_Validate());
        // The store is remembered under the table's name; clearing the box below must replace it
        // with the mark for no filter.
        QCOMPARE(MojModul::LokalniIniVrednost(QStringLiteral("GET"), QStringLiteral("KalkMP"), QStringLiteral("Filter")),
                 QStringLiteral("02"));
        w->txtObj0->clear();
        QVERIFY(w->txtObj0_Validate());
        QCOMPARE(MojModul::LokalniIniVrednost(QStringLiteral("GET"), QStringLiteral("KalkMP"), QStringLiteral("Filter")),
                 QStringLiteral("NE"));
    }

    void menuNodesByType_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QStringList>("kljucevi");
        // The keys are those kept in the items' data, and their order counts too, since the lists
        // are compared whole.
        QTest::newRow("retail") << 105 << QStringList{"R0", "R1", "R2", "R4", "R5", "R6", "R8", "R9", "R10"};
        // The transfer has no R1 and no R6, which both purchases have, and R19 in addition.
        QTest::newRow("transfer") << 110 << QStringList{"R0", "R2", "R4", "R5", "R8", "R9", "R10", "R19"};
        QTest::newRow("wholesale") << 125
                                   << QStringList{"R0", "R1", "R2", "R4", "R5", "R6", "R7", "R9", "R10", "R13", "R16"};
    }
    void menuNodesByType()
    {
        QFETCH(int, tip);
        QFETCH(QStringList, kljucevi);
        frmKalkMp* w = otvori(tip);
        QVERIFY(w);
        QStringList imaju;
        for (int i = 0; i < w->twMeni->topLevelItemCount(); ++i)
            imaju << w->twMeni->topLevelItem(i)->data(0, Qt::UserRole).toString();
        QCOMPARE(imaju, kljucevi);
        // A command runs once and hides the menu; an operation not yet
        // available says so.
        w->PrikaziMeni();
        // The menu must be open first, or finding it hidden after the command would prove nothing.
        QVERIFY(w->twMeni->isVisible());
        w->twMeni->setCurrentItem(w->twMeni->findItems(QStringLiteral("2. Kontrola"), Qt::MatchExactly).value(0));
        f->messages.clear();
        w->IzvrsiKomandu();
        QVERIFY(!w->twMeni->isVisible());
        QCOMPARE(m_status.tekst, QStringLiteral("2. Kontrola"));
        // Exactly one message shows that the command ran once and that its form is not registered
        // in the test.
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Opcija trenutno nije dostupna")});
    }

    // The items by type, option and database; the price-list right is asked
    // whatever the database.
    void menuTableByTypeAndOptions_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("wms");
        QTest::addColumn<QStringList>("sqlite");
        QTest::addColumn<QStringList>("postgres");
        // The part shared by the types that are not internal; the internal one below is written
        // out in full because it lacks R1 and R6.
        const QStringList osnova{"R0", "R1", "R2", "R4", "R5", "R6"};
        QTest::newRow("122") << 122 << false << osnova + QStringList{"R8", "R9", "R10"}
                             << osnova + QStringList{"R8", "R9", "R10", "R17", "R20"};
        // R17 appears only on PostgreSQL. Its place differs by type: the order is the one in which
        // the items stand in the menu.
        QTest::newRow("123") << 123 << false << osnova + QStringList{"R7", "R9", "R10"}
                             << osnova + QStringList{"R7", "R9", "R10", "R17"};
        QTest::newRow("125") << 125 << false << osnova + QStringList{"R7", "R9", "R10", "R13", "R16"}
                             << osnova + QStringList{"R7", "R9", "R10", "R13", "R16", "R17"};
        QTest::newRow("125 WMS") << 125 << true << osnova + QStringList{"R7", "R9", "R10", "R13", "R14", "R16"}
                                 << osnova + QStringList{"R7", "R9", "R10", "R13", "R14", "R16", "R17"};
        QTest::newRow("114") << 114 << false << osnova + QStringList{"R8", "R9", "R10", "R15", "R18"}
                             << osnova + QStringList{"R8", "R9", "R10", "R15", "R18", "R17"};
        QTest::newRow("internal 110") << 110 << false
                                      << QStringList{"R0", "R2", "R4", "R5", "R8", "R9", "R10", "R19"}
                                      << QStringList{"R0", "R2", "R4", "R5", "R8", "R9", "R10", "R17", "R19"};
    }
    void menuTableByTypeAndOptions()
    {
        QFETCH(int, tip);
        QFETCH(bool, wms);
        QFETCH(QStringList, sqlite);
        QFETCH(QStringList, postgres);
        auto vrsta = [](int p) {
            return QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, Zalihe, Interni, "
                                  "KnjigaTK, KnjigaPDV, KFinansijsko, Duzina) VALUES (%1, 'Vrsta', 20, 'U', 1, 0, 0, 0, "
                                  "0, 6)")
                .arg(p);
        };
        // These three types are not among those stored by init(). They are all stored as not
        // internal, so the menus differ by type alone.
        QVERIFY(f->izvrsi({vrsta(114), vrsta(122), vrsta(123)}));
        QStringList pitano;
        // The key and the level are recorded joined, so "CeneVP4" below stands for the right
        // CeneVP asked at level 4, the one right that is granted.
        app::postaviProveruPrava([&pitano](const QString& kljuc, int nivo) {
            pitano << kljuc + QString::number(nivo);
            return kljuc == QLatin1String("CeneVP") && nivo == 4;
        });
        // The option is needed only while the window opens and builds its menu. It is taken back
        // at once, before any check could end the test.
        app::opcije().OpcijaOmraWMS = wms;
        frmKalkMp* w = otvori(tip);
        app::opcije().OpcijaOmraWMS = false;
        QVERIFY(w);
        QStringList imaju, natpisi;
        for (int i = 0; i < w->twMeni->topLevelItemCount(); ++i) {
            imaju << w->twMeni->topLevelItem(i)->data(0, Qt::UserRole).toString();
            natpisi << w->twMeni->topLevelItem(i)->text(0);
            QCOMPARE(w->twMeni->topLevelItem(i)->background(0).color(), QColor(0xC0, 0xFF, 0xC0));
        }
        // One expected list per database: the same type has more operations on PostgreSQL.
        QCOMPARE(imaju, f->con().dialect() == ado::Dialect::Postgres ? postgres : sqlite);
        QVERIFY(pitano.contains(QStringLiteral("CeneVP4")));
        // The caption is looked at beside the key, since the same number 7 stands for different
        // operations in types 122 and 123.
        if (tip == 122)
            QVERIFY(natpisi.contains(QStringLiteral("7. Unos barkodova")));
        if (tip == 123)
            QVERIFY(natpisi.contains(QStringLiteral("7. Popis ostata VP")));
        QCOMPARE(w->twMeni->toolTip(),
                 QStringLiteral("Selektujte stavku pa pritisnite Enter ili dva puta kliknite na stavku"));
        QCOMPARE(w->twMeni->font().family(), QStringLiteral("Tahoma"));
        QVERIFY(w->twMeni->editTriggers() == QAbstractItemView::NoEditTriggers);

        // Shown at its final place with the focus and its hint in the status bar.
        w->resize(twipsToPixelsX(9000), twipsToPixelsY(7000));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->PrikaziMeni();
        QVERIFY(w->twMeni->isVisible());
        QCOMPARE(w->twMeni->size(), QSize(twipsToPixelsX(2400), twipsToPixelsY(4125)));
        // The place is compared only where a pixel is 15 twips or more; on a finer scale the check
        // is left out.
        if (pixelsToTwipsX(1000) / 1000 >= 15)
            QCOMPARE(w->twMeni->x(), twipsToPixelsX(6720));
        QCOMPARE(m_status.tekst, w->twMeni->toolTip());
        // The same call opens the menu and, when it is open, closes it.
        w->PrikaziMeni();
        QVERIFY(!w->twMeni->isVisible());
    }

    void menuCommandsRefuseWhatTheyMayNotDo()
    {
        // Set before the windows open, as the operations tried below belong to this mode; the
        // switches are put back at the end.
        app::prekidaci().Supermarket = true;
        QVERIFY(zaglavlje(QStringLiteral("KalkMP"), 1, 105, QStringLiteral("K-1"), QDate(2025, 3, 1)));
        QVERIFY(zaglavlje(QStringLiteral("KalkMP"), 2, 110, QStringLiteral("P-2"), QDate(2025, 3, 1)));
        QVERIFY(zaglavlje(QStringLiteral("KalkMP"), 3, 110, QStringLiteral("P-3"), QDate(2025, 3, 2)));
        // Both transfers go from 02 to 01. Number 2 is also marked as made by another transfer,
        // the one difference between the two that decides below.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkMP0 SET Objekat = '01', U_Objekat = '02' WHERE Promena = 110"),
                           QStringLiteral("UPDATE KalkMP0 SET FakturaZtr = 'PRENOS' WHERE Broj = 2")}));
        // Chooses the item by its exact caption and runs it, as Enter on the menu would.
        auto izvrsi = [](frmKalkMp* w, const QString& natpis) {
            w->twMeni->setCurrentItem(w->twMeni->findItems(natpis, Qt::MatchExactly).value(0));
            w->IzvrsiKomandu();
        };
        frmKalkMp* w = otvori(105);
        QVERIFY(w);
        f->messages.clear();
        // The stored costing is not posted, so the command must stop with its explanation.
        izvrsi(w, QStringLiteral("3. Pošalji na kasu"));
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Na kasu možete slati samo proknjižene dokumente, PROKNJIŽITE KALKULACIJU "
                                            "PA JE ONDA POŠALJITE NA KASU")});

        // A transfer that a transfer made is not split again; another asks first.
        QVERIFY((w = otvori(110, QStringLiteral("P-2"))));
        QCOMPARE(w->sU_Objekat, QStringLiteral("02"));
        f->messages.clear();
        izvrsi(w, QStringLiteral("Kreiraj razduženje - kopiraj"));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Nije dozvoljena komanda")});
        QVERIFY((w = otvori(110, QStringLiteral("P-3"))));
        f->messages.clear();
        // The answer is prepared before the command, since the question is put while it runs. With
        // No the test ends at the question and no document is made.
        f->messages.answer(MsgNo);
        izvrsi(w, QStringLiteral("Kreiraj razduženje - kopiraj"));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Napravi razduženje objekta iz ovog dokumenta")});
        app::prekidaci() = app::ModulskiPrekidaci{};
    }

    void vatLockFollowsTheCostingDate()
    {
        QVERIFY(zaglavlje(QStringLiteral("KalkMP"), 1, 105, QStringLiteral("K-1"), QDate(2025, 3, 10)));
        // One day on each side of the limit: VAT is closed up to 10 March, costing 1 carries that
        // very date and stays open, costing 2 is a day older and is locked.
        QVERIFY(zaglavlje(QStringLiteral("KalkMP"), 2, 105, QStringLiteral("K-2"), QDate(2025, 3, 9)));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Period (Godina, DatumOd, DatumDo, PdvDatumDo) "
                                                "VALUES (2025, ?, ?, ?)"),
                                 {QDateTime(QDate(2025, 1, 1), QTime()), QDateTime(QDate(2025, 12, 31), QTime()),
                                  QDateTime(QDate(2025, 3, 10), QTime())}));
        // The lock works only with this option on; cleanup() turns it off.
        app::opcije().Zakljucaj = true;
        frmKalkMp* w = otvori(105, QStringLiteral("K-1"));
        QVERIFY(w);
        QVERIFY(!w->bZakljucana);
        QVERIFY(w->cmdUpis->isEnabled());
        // The recordset is moved directly, so the window has to follow the row by itself and set
        // the lock and the button again.
        w->rs0->moveNext();
        QCOMPARE(w->lBroj, 2);
        QVERIFY(w->bZakljucana);
        QVERIFY(!w->cmdUpis->isEnabled());
        // Reading the list again refreshes only the posted mark.
        QVERIFY(w->rs0->requery());
        QCOMPARE(w->lBroj, 2);
        QVERIFY(w->bZakljucana);
    }

    void olderHeaderTableGetsItsColumns()
    {
        // The columns are removed before the window opens, so a table of an older shape is what it
        // finds; opening has to add them.
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE KalkMP0 DROP COLUMN Opis"),
                           QStringLiteral("ALTER TABLE KalkMP0 DROP COLUMN SysDatum"),
                           QStringLiteral("ALTER TABLE KalkMP DROP COLUMN ProdCenaMag")}));
        QVERIFY(zaglavlje(QStringLiteral("KalkMP"), 1, 105, QStringLiteral("K-1"), QDate(2025, 3, 10)));
        QVERIFY(f->kalkulacija(QStringLiteral("KalkMP"), 2, 105, QDate(2025, 3, 10), QStringLiteral("02"),
                               {{1, 10, 0, 0, 12.10}}));
        // The stock price is stored at 01 while the costing stands at 02. If the new column holds
        // 11.5, the price was taken from the sending location.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena) VALUES ('01', 1, 11.5)")}));
        frmKalkMp* w = otvori(105);
        QVERIFY(w);
        // The row the window works on must already have the added column, not just the table, or
        // writes to it would be skipped.
        QVERIFY(w->rs0->field(QStringLiteral("Opis")).isValid());
        QVERIFY(MojModul::PostojiPolje(f->kolone(QStringLiteral("KalkMP0")), QStringLiteral("SysDatum")));
        // A new stock-price column starts from the stock at the sending location.
        QCOMPARE(MojModul::NzIznos(f->kolona(QStringLiteral("KalkMP"), 2, 1, QStringLiteral("ProdCenaMag"))),
                 Money::fromDouble(11.5));
    }
};

VRK_TEST_MAIN(TstFrmKalkMp)
#include "tst_frmkalkmp.moc"
