// The register-closings browser headless on both databases, driven by
// keys and clicks: stores, registers and their first and last days, the
// day and interval filters with the footers' sums, the synthetic and
// analytic views, the date fields, the period posting of at most 31 days,
// and the receipt sheet of one closing.
#include "testsupport/TestMain.h"
#include "ZakljucenjaFixture.h"

#include "core/settings/IniVrednost.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/shell/DesktopOpener.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "retail/tillclosings/PazarKase.h"
#include "retail/tillclosings/frmBon.h"
#include "retail/tillclosings/frmZak.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>

using namespace vrk;
using retail::frmZak;

// Checks the browser against closings whose amounts and days are chosen so that each filter gives
// a different sum. For every test init builds a new fixture with five closings; the test opens the
// window itself, types into the date fields, clicks and reads labels, footers and recorded
// messages. Posting is observed by putting a recorder in place of the registered procedure
// KnjizenjePazaraDan, which fills m_pozivi. The cleanup deletes the window first, then registers
// the real routines again and drops the fixture.
class TstFrmZak : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ZakljucenjaFixture> f;
    QPointer<frmZak> w;
    // One entry for each posting call, as date|store|1 or 0, the last part being @RazduziObjekat.
    QStringList m_pozivi;

    // Called by the tests and not by init, so that a test can change the closings before the
    // window reads them. If Prikaz fails, null is returned but w keeps the window, and cleanup
    // still deletes it.
    frmZak* otvori()
    {
        w = new frmZak;
        if (!w->Prikaz())
            return nullptr;
        QApplication::setActiveWindow(w);
        return w;
    }
    void klik(QWidget* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Replaces the text and leaves the field with Tab, since the date is checked and rewritten on
    // leaving: 5.3.2025 becomes 05.03.2025.
    void upisi(QLineEdit* e, const QString& t)
    {
        QTest::mouseClick(e, Qt::LeftButton);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Tab);
        // Lets the event loop run briefly, so that work queued by the focus change is done before
        // the caller checks text or focus.
        QTest::qWait(5);
    }
    // A closing of a store's register on a day; its amounts from the total.
    bool zak(const QString& objekat, const QString& kasa, const QDate& d, double total, int brRacuna = 1, int broj = 1)
    {
        // The whole total is entered as cash and as the A amount, which is why fiskalniBon expects
        // 50,00 in both PrometA and IznosA.
        test::ZakljucenjaFixture::Zak z;
        z.objekat = objekat;
        z.kasa = kasa;
        z.zakDan = d;
        z.broj = broj;
        z.total = total;
        z.gotovina = total;
        z.iznosA = total;
        z.brRacuna = brRacuna;
        return f->zakljucenje(z);
    }
    QString footer(const QString& polje)
    {
        for (int i = 0; i < w->grdZak()->columnCount(); ++i)
            if (w->grdZak()->column(i)->dataField() == polje)
                return w->grdZak()->column(i)->footerText();
        return QStringLiteral("<nema>");
    }
    // Registers a recorder under the name of the real posting, so nothing is posted while it is in
    // place. It has to be set before the click on Knjiži; registrujRutineKase brings the real one
    // back.
    void snimajKnjizenje()
    {
        m_pozivi.clear();
        ado::ProcedureRegistry::add(QStringLiteral("KnjizenjePazaraDan"), [this](ado::ProcedureCall& c) {
            m_pozivi << c.value(QStringLiteral("@DatumProdaje")).toDate().toString(QStringLiteral("yyyy-MM-dd")) + u'|'
                            + c.value(QStringLiteral("@Obj")).toString() + u'|'
                            + (c.value(QStringLiteral("@RazduziObjekat")).toBool() ? u'1' : u'0');
            // Reports success, so the run goes on to the next day.
            return true;
        });
    }

private slots:
    void initTestCase() { retail::zakljucenja::registrujRutineKase(); }
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        f = std::make_unique<test::ZakljucenjaFixture>();
        QVERIFY(f->pripremiZakljucenja(dialect));
        const QDate d = test::ZakljucenjaFixture::dan();
        // With dan() on 5 March, store 02 has 100 and 50 on that day, 10 on the 6th in register 1
        // and 7 on the 8th in register 2. The 999 of store 03 on the 3rd would show up in any sum
        // or first day that mixed the stores. The 1200 receipts bring a thousands separator into
        // the footer.
        QVERIFY(zak(QStringLiteral("02"), QStringLiteral("1"), d, 100, 1200) && zak(QStringLiteral("02"), QStringLiteral("2"), d, 50, 3)
                && zak(QStringLiteral("02"), QStringLiteral("1"), d.addDays(1), 10, 2)
                && zak(QStringLiteral("02"), QStringLiteral("2"), d.addDays(3), 7, 1)
                && zak(QStringLiteral("03"), QStringLiteral("1"), d.addDays(-2), 999, 9));
    }
    void cleanup()
    {
        if (w)
            delete w.data();
        // Takes out the recorder a test may have left, which refers to this object and would
        // swallow later postings.
        retail::zakljucenja::registrujRutineKase();
        f.reset();
    }

    void objektiKaseIFilteri()
    {
        QVERIFY(otvori());
        QCOMPARE(w->windowTitle(), QStringLiteral("Pregled Z traka sa kasa"));
        QCOMPARE(w->grdObjekti()->rowCount(), 2);
        QCOMPARE(w->grdKase()->rowCount(), 2);
        // Labels 2 and 3 hold the store's first and last day, labels 5 and 4 those of the selected
        // register: 5 to 8 March for store 02, 5 to 6 March for its register 1.
        QCOMPARE(w->lblZakDan(2)->text(), QStringLiteral("05.03.2025"));
        QCOMPARE(w->lblZakDan(3)->text(), QStringLiteral("08.03.2025"));
        QCOMPARE(w->lblZakDan(5)->text(), QStringLiteral("05.03.2025"));
        QCOMPARE(w->lblZakDan(4)->text(), QStringLiteral("06.03.2025"));
        QVERIFY(w->optOpcija(0)->isChecked());
        QVERIFY(w->optFilter(0)->isChecked());
        QVERIFY(!w->cmdKnjizi()->isEnabled());
        QVERIFY(!w->txtFilter(1)->isEnabled());
        // The second register of the store: its own days, not those of
        // register 1 of another store.
        w->grdKase()->view()->setFocus();
        QTest::keyClick(w->grdKase()->view(), Qt::Key_Down);
        QCOMPARE(w->lblZakDan(5)->text(), QStringLiteral("05.03.2025"));
        QCOMPARE(w->lblZakDan(4)->text(), QStringLiteral("08.03.2025"));

        // One day, the whole store: Knjiži hidden.
        upisi(w->txtFilter(0), QStringLiteral("5.3.2025"));
        QCOMPARE(w->txtFilter(0)->text(), QStringLiteral("05.03.2025"));
        klik(w->cmdPrikaz());
        QCOMPARE(w->grdZak()->rowCount(), 2);
        QCOMPARE(w->grdZak()->columnCount(), 28);
        QVERIFY(!w->cmdKnjizi()->isVisibleTo(w));
        QCOMPARE(footer(QStringLiteral("Total")), QStringLiteral("150,00"));
        // 1200 and 3 receipts of the two registers, with the thousands point.
        QCOMPARE(footer(QStringLiteral("BrRacuna")), QStringLiteral("1.203"));
        QCOMPARE(footer(QStringLiteral("Cek")), QStringLiteral("0,00"));

        // The analytic view narrows the grid and the sums to the register.
        klik(w->optOpcija(1));
        // Register 2 is still selected from the Down key above, so the 100 of register 1 drops out
        // and 50 remains.
        klik(w->cmdPrikaz());
        QCOMPARE(w->grdZak()->rowCount(), 1);
        QCOMPARE(footer(QStringLiteral("Total")), QStringLiteral("50,00"));

        // An interval with only its start leaves Knjiži as it was; with an end it shows.
        klik(w->optOpcija(0));
        klik(w->optFilter(1));
        QVERIFY(w->txtFilter(1)->isEnabled() && !w->txtFilter(0)->isEnabled());
        upisi(w->txtFilter(1), QStringLiteral("06.03.2025"));
        klik(w->cmdPrikaz());
        // Without an end the interval is open: 10 from the 6th and 7 from the 8th make 17.
        QCOMPARE(w->grdZak()->rowCount(), 2);
        QCOMPARE(footer(QStringLiteral("Total")), QStringLiteral("17,00"));
        QVERIFY(!w->cmdKnjizi()->isVisibleTo(w));
        upisi(w->txtFilter(2), QStringLiteral("06.03.2025"));
        klik(w->cmdPrikaz());
        // Start and end are both the 6th and its closing is found, so both bounds are inclusive.
        QCOMPARE(w->grdZak()->rowCount(), 1);
        QVERIFY(w->cmdKnjizi()->isVisibleTo(w));
        QVERIFY(w->cmdKnjizi()->isEnabled());

        // A date field left with no date gets its text back and keeps the focus.
        upisi(w->txtFilter(2), QStringLiteral("nije"));
        QCOMPARE(w->txtFilter(2)->text(), QStringLiteral("06.03.2025"));
        QCOMPARE(QApplication::focusWidget(), w->txtFilter(2));
        // Enter with no date: swallowed, the text back, all of it selected.
        QTest::keyClick(w->txtFilter(2), Qt::Key_A, Qt::ControlModifier);
        // Typed directly, because upisi would leave the field with Tab and Enter would never be
        // tried on the wrong text.
        QTest::keyClicks(w->txtFilter(2), QStringLiteral("x"));
        QTest::keyClick(w->txtFilter(2), Qt::Key_Return);
        QCOMPARE(w->txtFilter(2)->text(), QStringLiteral("06.03.2025"));
        QCOMPARE(w->txtFilter(2)->selectedText(), QStringLiteral("06.03.2025"));
    }

    // Forty closing days are cut to 31 calls with a warning; exactly 31 pass without one, so the
    // limit itself is still allowed.
    void knjizenjePerioda_data()
    {
        QTest::addColumn<int>("dana");
        QTest::addColumn<int>("poziva");
        QTest::addColumn<bool>("upozorenje");
        QTest::newRow("forty days") << 40 << 31 << true;
        QTest::newRow("a month") << 31 << 31 << false;
    }
    void knjizenjePerioda()
    {
        QFETCH(int, dana);
        QFETCH(int, poziva);
        QFETCH(bool, upozorenje);
        // Removes the closings entered by init, so that the number of calls depends on dana alone.
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM ZakKasa")));
        const QDate prvi(2025, 1, 1);
        // In reverse order of entry: the calls still go by date.
        for (int i = dana - 1; i >= 0; --i)
            QVERIFY(zak(QStringLiteral("02"), QStringLiteral("1"), prvi.addDays(i), 1));
        // Another store on the first day: a call for it would raise the count above poziva.
        QVERIFY(zak(QStringLiteral("03"), QStringLiteral("1"), prvi, 1));
        snimajKnjizenje();
        QVERIFY(otvori());
        klik(w->optFilter(1));
        upisi(w->txtFilter(1), QStringLiteral("01.01.2025"));
        upisi(w->txtFilter(2), QStringLiteral("28.02.2025"));
        klik(w->cmdPrikaz());
        QTest::mouseClick(w->chkRazduzi(), Qt::LeftButton);
        f->messages.clear();
        // The answer is set before the click, because the question comes up while the click is
        // being handled.
        f->messages.answer(MsgYes);
        klik(w->cmdKnjizi());
        QCOMPARE(m_pozivi.size(), poziva);
        QCOMPARE(m_pozivi.first(), QStringLiteral("2025-01-01|02|1"));
        // For both rows this is 31 January; with forty days, those from 1 to 9 February are not
        // posted.
        QCOMPARE(m_pozivi.last(), prvi.addDays(poziva - 1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("|02|1"));
        QStringList ocekivano{QStringLiteral("Knjiženje svih pazara za izabrami period")};
        if (upozorenje)
            ocekivano << QStringLiteral("Maksimanlo možete knjižiti jedan mesec ili 31 dan");
        ocekivano << QStringLiteral("Pazar proknjižen");
        QCOMPARE(f->messages.texts(), ocekivano);
        QVERIFY(!w->cmdKnjizi()->isEnabled());
        // The caption is back to its own text after a full run; a run that breaks off leaves the
        // day in it, as knjizenjeOdbijeno shows.
        QCOMPARE(w->cmdKnjizi()->text(), QStringLiteral("Knjiži"));
    }

    void knjizenjeOdbijeno()
    {
        snimajKnjizenje();
        QVERIFY(otvori());
        klik(w->optFilter(1));
        upisi(w->txtFilter(1), QStringLiteral("01.03.2025"));
        upisi(w->txtFilter(2), QStringLiteral("31.03.2025"));
        klik(w->cmdPrikaz());
        QVERIFY(w->cmdKnjizi()->isEnabled());
        // "Ne": nothing.
        f->messages.answer(MsgNo);
        klik(w->cmdKnjizi());
        QVERIFY(m_pozivi.isEmpty());
        QVERIFY(w->cmdKnjizi()->isEnabled());
        // An interval without its start: the refusal, no call.
        upisi(w->txtFilter(1), QString());
        // An emptied field stays empty, whereas text that is no date is replaced by the former
        // date.
        QVERIFY(w->txtFilter(1)->text().isEmpty());
        f->messages.clear();
        f->messages.answer(MsgYes);
        klik(w->cmdKnjizi());
        QVERIFY(m_pozivi.isEmpty());
        QVERIFY(f->messages.texts().contains(QStringLiteral("Za knjiženje unesite oba datuma intervala")));
        // No closing day in a complete interval: no call, still the closing message.
        upisi(w->txtFilter(1), QStringLiteral("01.04.2025"));
        upisi(w->txtFilter(2), QStringLiteral("30.04.2025"));
        f->messages.clear();
        f->messages.answer(MsgYes);
        // Prikaz was not clicked again, so the grid still has the closings of March; that no call
        // is made shows that the interval comes from the fields and not from the rows shown.
        klik(w->cmdKnjizi());
        QVERIFY(m_pozivi.isEmpty());
        QVERIFY(f->messages.texts().contains(QStringLiteral("Pazar proknjižen")));
        QVERIFY(!w->cmdKnjizi()->isEnabled());
        // A day the real posting refuses ends the run with the error report.
        retail::zakljucenja::registrujRutineKase();
        upisi(w->txtFilter(1), QStringLiteral("01.03.2025"));
        upisi(w->txtFilter(2), QStringLiteral("31.03.2025"));
        // The run before left Knjiži disabled; showing the interval again enables it.
        klik(w->cmdPrikaz());
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Pazari (Objekat, Kasa, Datum, Pazar, Protokol) VALUES ('02', '1', ?, 1, 401000001)"),
                                 {test::ZakljucenjaFixture::dan()}));
        // This row and the one in Pazari share a Protokol, so the takings of 5 March already have
        // an entry in tPromet when the real posting reaches that day.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO tPromet (Nalog, RedBroj, Datum, Konto, Promena, Protokol, RJ) VALUES "
                                                "('290001', 1, ?, '2430', 29, 401000001, '02')"),
                                 {test::ZakljucenjaFixture::dan()}));
        f->messages.clear();
        f->messages.answer(MsgYes);
        klik(w->cmdKnjizi());
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(!f->messages.texts().contains(QStringLiteral("Pazar proknjižen")));
        // The first closing day of the interval is the one that fails, and its date stays on the
        // button.
        QCOMPARE(w->cmdKnjizi()->text(), QStringLiteral("05.03"));
        QVERIFY(!w->cmdKnjizi()->isEnabled());
    }

    void izvozUExcel()
    {
        QTemporaryDir folder;
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("ExcelPutanjaDokumenta"),
                                     folder.path());
        QList<QUrl> otvoreni;
        shell::setDesktopOpener([&otvoreni](const QUrl& u) {
            otvoreni << u;
            return true;
        });
        QVERIFY(otvori());
        upisi(w->txtFilter(0), QStringLiteral("05.03.2025"));
        klik(w->cmdPrikaz());
        f->messages.clear();
        klik(w->cmdXls());
        // Put back before the comparisons, since a failed one returns at once and the opener would
        // keep a reference to the local list.
        shell::setDesktopOpener({});
        QCOMPARE(otvoreni.size(), 1);
        const QFileInfo fajl(otvoreni.first().toLocalFile());
        // The one message names the file written.
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Podaci izvezeni u fajl: ")
                                                  + QDir::toNativeSeparators(fajl.filePath())});
        QVERIFY(fajl.exists() && fajl.size() > 0);
        QCOMPARE(fajl.absolutePath(), QDir(folder.path()).absolutePath());
    }

    void fiskalniBon()
    {
        QVERIFY(otvori());
        upisi(w->txtFilter(0), QStringLiteral("05.03.2025"));
        klik(w->cmdPrikaz());
        w->grdZak()->view()->setFocus();
        QTest::keyClick(w->grdZak()->view(), Qt::Key_Down);
        QString promet, osnovica, kasa;
        // The receipt sheet is modal, so the click on cmdBon returns only after it closes. The
        // timer is therefore queued first and fires inside the sheet's event loop, where it copies
        // the values and rejects the sheet. If none opened, the strings stay empty and the
        // comparisons fail.
        QTimer::singleShot(0, this, [&] {
            if (auto* b = qobject_cast<retail::frmBon*>(QApplication::activeModalWidget())) {
                promet = b->vrednost(QStringLiteral("PrometA"));
                osnovica = b->vrednost(QStringLiteral("IznosA"));
                kasa = b->vrednost(QStringLiteral("Kasa"));
                QCOMPARE(b->windowTitle(), QStringLiteral("Fiskalni bon"));
                b->reject();
            }
        });
        klik(w->cmdBon());
        QCOMPARE(kasa, QStringLiteral("2"));
        QCOMPARE(promet, QStringLiteral("50,00"));
        QCOMPARE(osnovica, QStringLiteral("50,00"));
    }
};

VRK_TEST_MAIN(TstFrmZak)
#include "tst_frmzak.moc"
