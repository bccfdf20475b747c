// The authorisations register headless, on both databases: the table made
// at the first opening, the order by number, the print of the current one,
// banks and accounts, the checks as a box is left, a duplicate number.
#include "testsupport/TestMain.h"
#include "banking/tests/VirmanFixture.h"

#include "banking/forms/RegistarBankarskihFormi.h"
#include "banking/forms/frmOvlascenja.h"
#include "core/registry/Forme.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/template/BankingTables.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/LeaveCheck.h"
#include "reports/window/frmIzvestaji.h"

#include <QtTest/QTest>
#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

using namespace vrk;
using banking::frmOvlascenja;

// Drives the authorisations window through its own widgets, recordset and navigator, and checks
// the effect with SQL on the fixture's connection. Each test calls pripremi() first, since it
// builds the fixture, and then opens windows that are kept in prozori until cleanup. Rows are
// either inserted behind the window with ovlascenje(), followed by opening or requerying it, or
// entered through the boxes and saved by the navigator. Printing is caught by a receiver function
// set on the form class, so the report call can be compared as text.
class TstFrmOvlascenja : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::VirmanFixture> f;
    // Guarded pointers: a window already destroyed by the time of cleanup reads as null, and
    // deleting null does nothing.
    QList<QPointer<frmOvlascenja>> prozori;

    // Called from the test body instead of an init slot, so the caller can skip itself. Without a
    // PostgreSQL server it returns before the fixture is made, and f stays null.
    bool pripremi()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            return false;
        f = std::make_unique<test::VirmanFixture>();
        return f->pripremiVirmane(dialect);
    }
    frmOvlascenja* prozor()
    {
        auto* w = new frmOvlascenja;
        // Stored before Prikaz is called, so a window that refuses to open is still deleted in
        // cleanup.
        prozori << w;
        if (!w->Prikaz())
            return nullptr;
        return w;
    }
    // Inserts a row past the form and its checks. A bank left out is passed as an invalid QVariant
    // and bound as NULL. The result of the insert is returned, so a test can also expect a
    // refusal.
    bool ovlascenje(const QString& broj, const QVariant& bankaD = QVariant(), const QVariant& bankaP = QVariant())
    {
        return f->con().execute(QStringLiteral("INSERT INTO Ovlascenja (Broj, Duznik, Povjerilac, BankaD, BankaP, Iznos) "
                                               "VALUES (?, ?, ?, ?, ?, ?)"),
                                {broj, QStringLiteral("ALFA"), QStringLiteral("BETA"), bankaD, bankaP,
                                 test::VirmanFixture::iznos("100")});
    }
    QString prviBanka()
    {
        return f->jedan(QStringLiteral("SELECT MIN(IDBanke) FROM Banke"));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    // Registered once for the whole run; firstOpeningMakesTheTable opens the form by name and
    // depends on it.
    void initTestCase() { banking::registrujForme(); }
    void cleanup()
    {
        // The windows go first because their recordsets work on the fixture's database, and the
        // fixture goes last. The report receiver is cleared in between, as it is kept on the class
        // and captures a local list of the finished test.
        for (const auto& p : std::as_const(prozori))
            delete p.data();
        prozori.clear();
        frmOvlascenja::postaviPrijemIzvestaja({});
        f.reset();
    }

    void firstOpeningMakesTheTable()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // The table must be missing here, otherwise finding it after the opening would prove
        // nothing.
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("Ovlascenja"), &f->con()));
        // Through the registry: a new window for every call.
        auto prvi = app::otvoriFormu(QStringLiteral("frmOvlascenja"));
        auto drugi = app::otvoriFormu(QStringLiteral("frmOvlascenja"));
        auto* w = qobject_cast<frmOvlascenja*>(prvi.forma);
        QVERIFY(w);
        // Windows from the registry do not pass through prozor(), so they are added by hand to be
        // deleted in cleanup.
        prozori << w << qobject_cast<frmOvlascenja*>(drugi.forma);
        QVERIFY(prvi.forma != drugi.forma);
        QVERIFY(MojModul::PostojiTabela(QStringLiteral("Ovlascenja"), &f->con()));
        QCOMPARE(w->rs0->recordCount(), 0);
        // One entry for each row of Banke.
        QCOMPARE(w->cboBanka->count(), f->jedan(QStringLiteral("SELECT COUNT(*) FROM Banke")).toInt());
        // The unique index refuses a second number.
        QVERIFY(ovlascenje(QStringLiteral("1")));
        QVERIFY(!ovlascenje(QStringLiteral("1")));
    }

    void orderByNumberAndBanks()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // The table is made up front, so that rows can be inserted before the window opens for the
        // first time.
        QVERIFY(db::createTableIfMissing(f->con(), db::templates::ovlascenjaTable()));
        QVERIFY(f->partner({{"Partner", "ALFA"}, {"NazivFirme", "Alfa doo"}}));
        QVERIFY(f->partner({{"Partner", "BETA"}, {"NazivFirme", "Beta doo"}}));
        // Bank 99999 is there to be absent from the bank list. The numbers are text, so "10" comes
        // before "9" although it is inserted second; an order by value or by insertion would put 9
        // first.
        QVERIFY(ovlascenje(QStringLiteral("9"), 510, 99999));
        QVERIFY(ovlascenje(QStringLiteral("10"), 505, 510));
        frmOvlascenja* w = prozor();
        QVERIFY(w);
        QCOMPARE(w->rs0->value(QStringLiteral("Broj")).toString(), QStringLiteral("10"));
        // Both names come from the partner table: NazivFirme for the debtor, NazivFirme1 for the
        // creditor.
        QCOMPARE(w->rs0->value(QStringLiteral("NazivFirme")).toString(), QStringLiteral("Alfa doo"));
        QCOMPARE(w->rs0->value(QStringLiteral("NazivFirme1")).toString(), QStringLiteral("Beta doo"));
        QCOMPARE(w->txt[1]->text(), QStringLiteral("Alfa doo"));
        QCOMPARE(w->cboBanka->currentData().toInt(), 505);
        QCOMPARE(w->cboBanka2->currentData().toInt(), 510);
        // A bank that is not in the list shows the first bank.
        w->rs0->moveNext();
        QCOMPARE(w->rs0->value(QStringLiteral("Broj")).toString(), QStringLiteral("9"));
        QCOMPARE(w->cboBanka->currentData().toInt(), 510);
        QCOMPARE(w->cboBanka2->currentIndex(), 0);
        // A missing bank is treated like an unknown one: index 0.
        QCOMPARE(frmOvlascenja::PostaviBanku(w->cboBanka, QVariant()), 0);
        // A heading sorts by its column.
        emit w->grid->headClick(0);
        QCOMPARE(w->rs0->sort(), QStringLiteral("Broj"));
    }

    void printTheCurrentOne()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QStringList pozivi;
        // Each call becomes one string of report, filter, XML name, title and whether a recordset
        // came along (1 or 0), so a single comparison covers them all.
        frmOvlascenja::postaviPrijemIzvestaja([&](reports::frmIzvestaji& r, const QString& izvestaj,
                                                  ado::Recordset* rs, const QString& filter, const QString& xml) {
            pozivi << QStringList{izvestaj, filter, xml, r.NaslovDokumenta, QString::number(rs != nullptr)}.join(u'|');
        });
        frmOvlascenja* w = prozor();
        QVERIFY(w);
        w->Navigator1->doAction(RecordNavigator::Print);
        // With no current row the filter uses the key -1, which matches nothing. The report is
        // still handed over, and the panel tells the user there is no data.
        QCOMPARE(pozivi, QStringList{QStringLiteral("Ovlascenja|IDOvlascenja=-1|Finansijsko.xml|Ovlascenja|1")});
        QCOMPARE(f->panel.tekst, QStringLiteral("Nema podataka za prikaz"));
        QVERIFY(ovlascenje(QStringLiteral("A-1")));
        // The row was inserted past the window, so its recordset has to be read again before it
        // has a current record.
        QVERIFY(w->rs0->requery());
        // Cleared so that the empty text checked at the end shows that this print reported
        // nothing.
        f->panel.tekst.clear();
        w->Stampa();
        QCOMPARE(pozivi.last(), QStringLiteral("Ovlascenja|IDOvlascenja=%1|Finansijsko.xml|Ovlascenja|1")
                                    .arg(f->jedan(QStringLiteral("SELECT IDOvlascenja FROM Ovlascenja"))));
        QVERIFY(f->panel.tekst.isEmpty());
    }

    void leaveChecksAndAccounts()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->partner({{"Partner", "ALFA"}, {"NazivFirme", "Alfa doo"}, {"ZiroRacun", "510-0000000000111-22"}}));
        QVERIFY(f->partner({{"Partner", "GAMA"}, {"NazivFirme", "Gama doo"}}));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO ZiroR (IDBanke, ZiroRacun, Partner) VALUES (?, ?, ?)"),
                                 {505, QStringLiteral("505-0000000000333-44"), QStringLiteral("ALFA")}));
        frmOvlascenja* w = prozor();
        QVERIFY(w);
        // Box index, text typed, and whether leaving the box is allowed. Boxes 2 and 3 take dates,
        // 7 an amount, 0 and 4 a partner. "15.3" passes without a year, while month 13 does not.
        // The order matters: box 0 ends on ALFA and box 4 on GAMA, and the steps after the loop
        // rely on both.
        const struct
        {
            int kutija;
            const char* tekst;
            bool prolazi;
        } slucajevi[] = {{2, "", false},        {2, "32.13.2024", false}, {2, "05.03.2024", true},
                         {3, "abc", false},     {3, "15.3", true},        {7, "", false},
                         {7, "12x", false},     {7, "1.234,50", true},    {0, "NEMA", false},
                         {0, "ALFA", true},     {4, "", false},           {4, "GAMA", true}};
        for (const auto& s : slucajevi) {
            w->txt[s.kutija]->setText(QString::fromUtf8(s.tekst));
            // The check attached to the box is called directly, so no focus has to move; on
            // failure the message names the box and the text.
            QVERIFY2(LeaveCheck::of(w->txt[s.kutija])->check() == s.prolazi,
                     qPrintable(QStringLiteral("%1 '%2'").arg(s.kutija).arg(QLatin1String(s.tekst))));
        }
        QCOMPARE(w->txt[1]->text(), QStringLiteral("Alfa doo"));
        // Changing the code alone empties the name beside it, without the box being left.
        w->txt[0]->setText(QStringLiteral("NEMA"));
        QVERIFY(w->txt[1]->text().isEmpty());
        // The debtor's accounts: the partner's own, then the register's.
        w->txt[0]->setText(QStringLiteral("ALFA"));
        // Emptied so that the account found in it later must have been put there by the focus
        // handler.
        w->cboRacun->setEditText(QString());
        w->show();
        w->cboRacun->setFocus();
        // Sent by hand, so the list is filled even where a headless platform delivers no focus
        // event of its own.
        QFocusEvent ulaz(QEvent::FocusIn);
        QCoreApplication::sendEvent(w->cboRacun, &ulaz);
        // ALFA has one account in its partner row and one in ZiroR. The partner's own comes first
        // and is also placed in the empty box.
        QCOMPARE(w->cboRacun->count(), 2);
        QCOMPARE(w->cboRacun->itemText(1), QStringLiteral("505-0000000000333-44"));
        QCOMPARE(w->cboRacun->currentText(), QStringLiteral("510-0000000000111-22"));
        // A partner without accounts: the combo keeps its text.
        w->cboRacun2->setEditText(QStringLiteral("907-1-1"));
        QFocusEvent fokus(QEvent::FocusIn);
        QCoreApplication::sendEvent(w->cboRacun2, &fokus);
        QCOMPARE(w->cboRacun2->count(), 0);
        QCOMPARE(w->cboRacun2->currentText(), QStringLiteral("907-1-1"));
    }

    void addAndDuplicateNumber()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->partner({{"Partner", "ALFA"}, {"NazivFirme", "Alfa doo"}}));
        QVERIFY(f->partner({{"Partner", "BETA"}, {"NazivFirme", "Beta doo"}}));
        frmOvlascenja* w = prozor();
        QVERIFY(w);
        QStringList greske;
        // Save failures arrive as a navigator signal, so they are collected here and counted after
        // each attempt.
        connect(w->Navigator1, &RecordNavigator::actionError, this,
                [&](const QString& code, const QString& opis, const QString&, const QString&) { greske << code + opis; });
        // Enters one complete authorisation the way a user would. Only the number varies, so a
        // second call with the same one can be refused for nothing else. The grid is hidden while
        // the record is being entered.
        auto dodaj = [&](const QString& broj) {
            w->Navigator1->doAction(RecordNavigator::AddNew);
            QVERIFY(w->grid->isHidden());
            w->txt[8]->setText(broj);
            w->txt[0]->setText(QStringLiteral("ALFA"));
            w->txt[4]->setText(QStringLiteral("BETA"));
            w->txt[2]->setText(QStringLiteral("05.03.2024"));
            w->txt[3]->setText(QStringLiteral("05.04.2024"));
            w->txt[7]->setText(QStringLiteral("1.234,50"));
            w->txt[6]->setText(QStringLiteral("Zakup"));
            w->cboBanka2->setCurrentIndex(1);
            // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the
            // user, so the signal is sent separately.
            emit w->cboBanka2->activated(1);
            w->Navigator1->doAction(RecordNavigator::Save);
        };
        dodaj(QStringLiteral("1/24"));
        QVERIFY2(greske.isEmpty(), qPrintable(greske.join(u'/')));
        QVERIFY(!w->grid->isHidden());
        // The bank is compared with the data behind entry 1 of the combo, not its visible text,
        // since the key is what gets stored.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Broj, Duznik, Povjerilac, Opis, BankaP FROM Ovlascenja")),
                 QStringLiteral("1/24|ALFA|BETA|Zakup|") + w->cboBanka2->itemData(1).toString());
        // After the save the current record already holds its key and the creditor's joined name,
        // with no requery made by the test.
        QVERIFY(!w->rs0->value(QStringLiteral("IDOvlascenja")).isNull());
        QCOMPARE(w->rs0->value(QStringLiteral("NazivFirme1")).toString(), QStringLiteral("Beta doo"));
        // The same number again is refused and nothing is saved.
        dodaj(QStringLiteral("1/24"));
        QCOMPARE(greske.size(), 1);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Ovlascenja")), QStringLiteral("1"));
        // The refused record is still being edited; cancelling drops it before cleanup deletes the
        // window.
        w->Navigator1->cancelEdit();
    }
};

VRK_TEST_MAIN(TstFrmOvlascenja)
#include "tst_frmovlascenja.moc"
