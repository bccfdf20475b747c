// The statement window headless, on both databases: the bank format from
// the per-user settings, the line colours, tips and status line as the
// user edits accounts and partners, the legend's layout, Esc, and a
// posting from the window.
#include "testsupport/TestMain.h"
#include "banking/tests/EBankaFixture.h"

#include "banking/engine/IzvodEBanke.h"
#include "banking/engine/KnjizenjeIzvoda.h"
#include "banking/forms/frmEBanka.h"
#include "core/registry/Forme.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/SettingsFiles.h"
#include "ledger/cashdesk/frmBlagajnaFin.h"
#include "master/partners/Partner.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/window/frmIzvestaji.h"
#include "platform/settings/Registry.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtCore/QAbstractItemModel>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace vrk;
using namespace vrk::banking;
using K = IzvodEBanke;

// Every test function runs once per database dialect and builds its own window over a fresh
// fixture. Statements do not come from a bank file: a test puts its own function in citacIzvoda
// and presses import, so the window goes through its usual steps with known lines.
class TstFrmEBanka : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::EBankaFixture> f;

    // What a reader leaves: four lines, the second one learned.
    static void citaj(frmEBanka& w, int)
    {
        // The calls follow the order of a real import: clear the statement, add the header, size
        // the lines, fill them, then show them. The own account is typed into txtKonto first
        // because the header takes it from there.
        IzvodEBanke& iz = w.izvod();
        iz.PripremiIzvod();
        w.txtKonto->setText(QStringLiteral("2410"));
        // The amounts 5 and 100 agree with the lines below: 5 on the second line, and 40 + 30 + 30
        // on the other three.
        iz.DodajZaglavlje(QStringLiteral("520"), w.txtKonto->text(), QStringLiteral("520-12345-56"),
                          QStringLiteral("Firma doo"), 19, QDate(2024, 3, 5), Money(), Money::fromDouble(5),
                          Money::fromDouble(100), Money(), 1, 1);
        iz.NapraviStavke(4);
        const QDate d(2024, 3, 5);
        // The four lines differ in what they lack: this one has a partner but the account 0000,
        // which counts as no account; the second has a learned account; the third has an account
        // but no partner; the fourth has both.
        iz.PostaviStavku(0, QStringLiteral("0000"), QStringLiteral("000012"), QStringLiteral("A"), QString(),
                         Money::fromDouble(40), Money(), {}, {}, d, {}, {}, 19);
        iz.PostaviStavku(1, QStringLiteral("5530"), QString(), QStringLiteral("Banka"), QString(), Money(),
                         Money::fromDouble(5), {}, {}, d, {}, {}, 19);
        iz.PostaviStavku(2, QStringLiteral("2020"), QString(), QStringLiteral("C"), QString(), Money::fromDouble(30),
                         Money(), {}, {}, d, {}, {}, 19);
        iz.PostaviStavku(3, QStringLiteral("2020"), QStringLiteral("000012"), QStringLiteral("D"), QString(),
                         Money::fromDouble(30), Money(), {}, {}, d, {}, {}, 19);
        // Sets by hand what learning from earlier postings would leave. The source text later
        // shows up as the line's tip, and the two counters feed the status label.
        iz.NaucenKonto[1] = QStringLiteral("5530");
        iz.IzvorKonta[1] = QStringLiteral("Pravilo: BANKA / naknada");
        iz.BrojNaucenih = 1;
        iz.BrojDrugihFirmi = 1;
        iz.ObradiZbirneRacune();
        w.PrikaziStavke();
    }
    // Asks the grid's view model directly, so colours and tips can be checked without painting
    // anything.
    QVariant uloga(frmEBanka& w, int red, int kolona, int role)
    {
        QAbstractItemModel* m = w.grdStavke->viewModel();
        return m->data(m->index(red, kolona), role);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    // Runs before each test and each data row, so no test sees what another one has posted or
    // typed.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::EBankaFixture>();
        if (!f->open(dialect)) {
            // Only dialect 3 without a configured server is skipped; any other failure to open is
            // an error. The reason is noted and the fixture dropped first, because both macros
            // return from this function.
            const bool pg = dialect == 3 && test::postgresServerSpec().isEmpty();
            f.reset();
            if (pg)
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("the databases could not be made");
        }
        for (const db::TableDef& t : db::workingTemplateTables())
            if (QStringList{QStringLiteral("NalogBr"), QStringLiteral("tPromet")}.contains(t.name()))
                QVERIFY(db::createTableIfMissing(f->con(), t));
        // Partner codes are six characters long with leading zeros. This is why "12" typed in
        // bojeIUnos has to come out as 000012, the one partner created below.
        app::konfiguracija().DuzinaPartner = 6;
        app::konfiguracija().DajNulePartner = true;
        // These four accounts are the ones the tests count on. 7777 and 9'9 are left out on
        // purpose, as bojeIUnos needs accounts that do not exist.
        QVERIFY(f->konto(QStringLiteral("2410")));
        QVERIFY(f->konto(QStringLiteral("2020")));
        QVERIFY(f->konto(QStringLiteral("5530")));
        QVERIFY(f->konto(QStringLiteral("5531")));
        QVERIFY(f->partner(QStringLiteral("000012")));
    }
    void cleanup()
    {
        // Comes before the fixture is dropped, while its databases are still there.
        master::oslobodiCPartner();
        f.reset();
    }

    // The setting counts formats from 0 and TipIzvoda from 1, so a stored "2" gives 3. The last
    // row has no setting and expects 3 as well.
    void formatIzPodesavanja_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("tipIzvoda");
        QTest::newRow("Halkom") << "0" << 1;
        QTest::newRow("E-mon") << "2" << 3;
        QTest::newRow("HbKlik") << "3" << 4;
        QTest::newRow("CKB") << "1" << 2;
        QTest::newRow("nista") << "" << 3;
    }
    void formatIzPodesavanja()
    {
        QFETCH(QString, tip);
        QFETCH(int, tipIzvoda);
        settings::Registry reg = app::userRegistry();
        // The value is removed, not written as empty, so that the default for a missing setting is
        // what gets tested.
        if (tip.isEmpty())
            reg.remove(QStringLiteral("VrkPro"), QStringLiteral("Ebanka"), QStringLiteral("Tip"));
        else
            reg.setValue(QStringLiteral("VrkPro"), QStringLiteral("Ebanka"), QStringLiteral("Tip"), tip);
        frmEBanka w;
        // The window lives on the stack, and a delete on close would free memory that was never
        // allocated with new.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.Prikaz();
        QCOMPARE(w.TipIzvoda, tipIzvoda);
        const int oznacen = tip.isEmpty() ? 2 : tip.toInt();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(w.mnuOpc[i]->isChecked(), i == oznacen);
        // The second format is hidden from the menu, yet a stored "1" still has to select it, as
        // the row expecting type 2 shows.
        QVERIFY(!w.mnuOpc[1]->isVisible());
        // Nothing has been read yet, so the buttons that need a statement are off while import is
        // available.
        for (int i : {1, 2, 5, 6, 7})
            QVERIFY(!w.cmdSnimi[i]->isEnabled());
        QCOMPARE(w.cmdVrsta->text(), QStringLiteral("&Vrsta naloga"));
        QVERIFY(w.cmdUvoz->isEnabled());
        // Choosing a format stores its number.
        w.IzaberiFormat(0);
        QCOMPARE(w.TipIzvoda, 1);
        QCOMPARE(reg.value(QStringLiteral("VrkPro"), QStringLiteral("Ebanka"), QStringLiteral("Tip")),
                 QStringLiteral("0"));
        // The label follows the format: format 0 asks for a path, format 2 for a folder of
        // statements.
        QCOMPARE(w.Label2->text(), QStringLiteral("Putanja:"));
        w.IzaberiFormat(2);
        QCOMPARE(w.Label2->text(), QStringLiteral("Folder izvoda:"));
    }

    void bojeIUnos()
    {
        frmEBanka w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.Prikaz();
        w.citacIzvoda = citaj;
        w.cmdUvoz_Click();
        QVERIFY(w.cmdSnimi[2]->isEnabled());
        // This test creates no order type for the statement's account, so the button must say that
        // none is chosen; knjizenjeIzProzora covers the other case.
        QCOMPARE(w.cmdVrsta->text(), QStringLiteral("&Vrsta naloga\n(nije izabrana)"));
        QCOMPARE(uloga(w, 0, 2, Qt::BackgroundRole).value<QColor>(), QColor(255, 192, 192));
        QCOMPARE(uloga(w, 2, 2, Qt::BackgroundRole).value<QColor>(), QColor(255, 192, 192));
        QCOMPARE(uloga(w, 1, 2, Qt::BackgroundRole).value<QColor>(), QColor(200, 225, 255));
        QCOMPARE(uloga(w, 1, 2, Qt::ToolTipRole).toString(), QStringLiteral("Pravilo: BANKA / naknada"));
        QCOMPARE(uloga(w, 3, 2, Qt::BackgroundRole).value<QColor>(), QColor(192, 255, 192));
        QCOMPARE(w.lblPravila->text(),
                 QStringLiteral(" Konto po ranijem knjiženju: 1 (drugih firmi: 1) – provjerite plave redove "));
        QCOMPARE(w.lblBezKonta->text(), QStringLiteral(" Bez konta: 1 "));
        QVERIFY(w.lblPravila->isVisibleTo(&w));
        QVERIFY(w.lblBezKonta->isVisibleTo(&w));
        QCOMPARE(w.lblKontoNaziv->text(), QStringLiteral("Konto 2410"));

        QAbstractItemModel* m = w.grdStavke->viewModel();
        // The blue line's account changed: green, nothing learned left.
        QVERIFY(m->setData(m->index(1, K::kKonto), QStringLiteral("5531")));
        QCOMPARE(uloga(w, 1, 2, Qt::BackgroundRole).value<QColor>(), QColor(192, 255, 192));
        // The count of learned lines has dropped from 1 to 0, and the label disappears with it.
        QVERIFY(!w.lblPravila->isVisibleTo(&w));
        // An account the chart lacks is refused.
        QVERIFY(!m->setData(m->index(1, K::kKonto), QStringLiteral("9'9")));
        // A refused value must leave the account entered before it in place.
        QCOMPARE(w.izvod().tekst(1, K::kKonto), QStringLiteral("5531"));
        // A partner typed short is stored zero-filled; an unknown one refused.
        w.grdStavke->setCurrentRow(2);
        QVERIFY(m->setData(m->index(2, K::kPartner), QStringLiteral("12")));
        // Pending events run before the check, so a padded code that is written back by a queued
        // call is seen too.
        QCoreApplication::processEvents();
        QCOMPARE(w.izvod().tekst(2, K::kPartner), QStringLiteral("000012"));
        // The partner was all this line lacked, so it turns from red to green.
        QCOMPARE(uloga(w, 2, 2, Qt::BackgroundRole).value<QColor>(), QColor(192, 255, 192));
        QVERIFY(!m->setData(m->index(3, K::kPartner), QStringLiteral("77")));
        QCOMPARE(w.izvod().tekst(3, K::kPartner), QStringLiteral("000012"));

        // An unknown own account turns the box red.
        w.txtKonto->setText(QStringLiteral("7777"));
        QCOMPARE(w.lblKontoNaziv->text(), QStringLiteral("ne postoji – F6"));
        // An empty box has its own text, different from that of an account that does not exist.
        w.txtKonto->clear();
        QCOMPARE(w.lblKontoNaziv->text(), QStringLiteral("nije izabran – F6"));
    }

    void legendaIEsc()
    {
        frmEBanka w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.Prikaz();
        // Leaves a maximised state, if there is one, so that the widths set below take effect.
        w.showNormal();
        w.resize(500, 400);
        QCoreApplication::processEvents();
        // At 500 pixels the legend has no room and is hidden; at 1400 every label must be back.
        // Events are processed before each call so that the layout works with the new size.
        w.rasporedi();
        QVERIFY(!w.lblLegenda[0]->isVisibleTo(&w));
        w.resize(1400, 400);
        QCoreApplication::processEvents();
        w.rasporedi();
        for (QLabel* l : w.lblLegenda)
            QVERIFY(l->isVisibleTo(&w));
        QVERIFY(w.isVisible());
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // A long statement: a footer on every page, the hidden columns left
    // off, the screen's widths as they were.
    void stampa()
    {
        frmEBanka w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.Prikaz();
        // 150 lines are enough to fill three pages or more. The header's total of 1,234,567.50 is
        // deliberately not the sum of the lines, which is 12,675, so finding it in the print
        // proves that it was taken from the header.
        w.citacIzvoda = [](frmEBanka& p, int) {
            IzvodEBanke& iz = p.izvod();
            iz.PripremiIzvod();
            iz.DodajZaglavlje(QStringLiteral("520"), QStringLiteral("2410"), QStringLiteral("520-12345-56"),
                              QStringLiteral("Firma doo"), 19, QDate(2024, 3, 5), Money::fromDouble(1000),
                              Money::fromDouble(0), Money::fromDouble(1234567.5), Money(), 0, 150);
            iz.NapraviStavke(150);
            for (int i = 0; i < 150; ++i)
                iz.PostaviStavku(i, QStringLiteral("5530"), QString(), QStringLiteral("Uplatilac %1").arg(i),
                                 QString(), Money::fromDouble(10 + i), Money(), {}, QStringLiteral("Svrha %1").arg(i),
                                 QDate(2024, 3, 5), {}, {}, 19);
            p.PrikaziStavke();
        };
        w.cmdUvoz_Click();
        // Widths are noted before printing and compared at the end, since printing must not leave
        // the grid on the screen changed.
        QList<int> sirine;
        for (int c = 0; c < 12; ++c)
            sirine << w.grdStavke->column(c)->width();
        w.cmdSnimi[1]->click();
        reports::frmIzvestaji* izv = w.findChild<reports::frmIzvestaji*>();
        QVERIFY(izv);
        const auto dok = izv->document();
        QVERIFY(dok);
        QVERIFY(dok->pageCount() >= 3);
        // Pages of the found text count from 0 and the printed page numbers from 1, hence s - 1.
        for (int s = 1; s <= dok->pageCount(); ++s) {
            bool naStrani = false;
            for (const auto& h : dok->find(QStringLiteral("520-12345-56 izvod:19")))
                naStrani = naStrani || h.page == s - 1;
            QVERIFY2(naStrani, qPrintable(QString::number(s)));
            QVERIFY(!dok->find(QStringLiteral("Strana %1").arg(s)).empty());
        }
        QVERIFY(dok->find(QStringLiteral("Partner")).empty());
        QVERIFY(dok->find(QStringLiteral("Konto")).empty());
        QVERIFY(!dok->find(QStringLiteral("IZVOD br. 19 za datum:")).empty());
        // Either way of writing thousands and decimals is accepted.
        QVERIFY(!dok->find(QStringLiteral("Uplate:   1,234,567.50 (150)")).empty()
                || !dok->find(QStringLiteral("1.234.567,50")).empty());
        QTemporaryDir dir;
        QString greska;
        QVERIFY2(reports::writePdf(*dok, dir.filePath(QStringLiteral("izvod.pdf")), &greska), qPrintable(greska));
        for (int c = 0; c < 12; ++c)
            QCOMPARE(w.grdStavke->column(c)->width(), sirine[c]);
        QVERIFY(w.grdStavke->column(0)->isVisible());
        izv->close();
    }

    void knjizenjeIzProzora()
    {
        ledger::frmBlagajnaFin::registruj();
        // The type is stored under the normalised form of the statement's own account number. That
        // is how the window finds type 19 by itself after the import, without the user choosing
        // it.
        QVERIFY(f->vrsta(19, QStringLiteral("Izvod Hipotekarna banka"), QStringLiteral("HB"), 6,
                         VrsteNalogaIzvoda::NormalizujRacun(QStringLiteral("520-12345-56"))));
        frmEBanka w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.Prikaz();
        w.citacIzvoda = citaj;
        w.cmdUvoz_Click();
        QCOMPARE(w.cmdVrsta->text(), QStringLiteral("&Vrsta naloga\n19  ·  HB"));
        // Posting opens a modal window, and the click below does not return until that window
        // closes. The timer, started beforehand, keeps firing inside the modal loop, waits until
        // frmBlagajnaFin is the active window, stops itself and presses OK.
        auto* t = new QTimer(&w);
        t->setInterval(10);
        connect(t, &QTimer::timeout, [t] {
            QWidget* d = QApplication::activeModalWidget();
            if (d && d->objectName() == QLatin1String("frmBlagajnaFin")) {
                t->stop();
                d->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
            }
        });
        t->start();
        f->poruke.answer(MsgYes);  // the lines without account
        w.cmdSnimi[2]->click();
        // The order's name is the type's short name HB followed by 19 padded to four digits.
        QCOMPARE(w.lblStatus->text(), QStringLiteral("Proknjižen u nalog HB0019."));
        // The button goes off after posting, so the same statement cannot be posted again from it.
        QVERIFY(!w.cmdSnimi[2]->isEnabled());
        // Four statement lines give six rows, so the count is not simply one row per line.
        QCOMPARE(test::EBankaFixture::redovi(f->con(), QStringLiteral("SELECT COUNT(*) FROM Nalog")).value(0),
                 QStringLiteral("6"));
    }
};

VRK_TEST_MAIN(TstFrmEBanka)
#include "tst_frmebanka.moc"
