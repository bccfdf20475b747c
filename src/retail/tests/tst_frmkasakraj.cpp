// The till day's closing window headless on both databases: what each
// review shows, the closing with and without its print, the shift box, the
// cash takings entered once, the warehouse costing's outcomes, the fiscal
// report through the till program or the printer's component, and every
// report of the closing rendered.
#include "testsupport/TestMain.h"
#include "KasaFixture.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/shell/DetachedProcess.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/window/DefinicijeIzvestaja.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmPrint.h"
#include "retail/till/KasaKraj.h"
#include "retail/till/RegistarKase.h"
#include "retail/till/frmKasaKraj.h"
#include "testsupport/OdseceniNatpisi.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using retail::frmKasaKraj;

namespace {

const QDate kDan(2024, 5, 2);

// The output dialog answers "screen"; the preview that follows is closed
// once its report is noted.
struct NaEkran
{
    QStringList izvestaji, naslovi;
    QTimer t;
    NaEkran()
    {
        t.setInterval(5);
        QObject::connect(&t, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (auto* d = qobject_cast<reports::frmPrint*>(m)) {
                d->findChild<QPushButton*>(QStringLiteral("cmdStampa_1"))->click();
            } else if (auto* w = qobject_cast<reports::frmIzvestaji*>(m)) {
                izvestaji << w->imeIzvestaja();
                naslovi << w->NaslovDokumenta;
                w->close();
            }
        });
        t.start();
    }
};

} // namespace

class TstFrmKasaKraj : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KasaFixture> f;
    std::unique_ptr<frmKasaKraj> w;

    bool init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            return false;
        f = std::make_unique<test::KasaFixture>();
        if (!f->pripremiKasu(dialect))
            return false;
        using L = test::KasaFixture::Linija;
        if (!(f->kasa(1, QStringLiteral("R00001"), 205, {L{1, 2, 12.10, 10}})
              && f->kasa(2, QStringLiteral("R00002"), 205, {L{2, 1, 10.70, 0, 1, 7}})
              && f->kasa(3, QStringLiteral("R00003"), 205, {L{1, 9, 1.00}})
              && f->izvrsi({QStringLiteral("UPDATE Izlaz0 SET Knjizeno = 1, Placanje = 2 WHERE Broj <> 3"),
                            QStringLiteral("UPDATE Izlaz0 SET Placanje = 1 WHERE Broj = 2")})))
            return false;
        w = std::make_unique<frmKasaKraj>();
        w->Form_Load();
        w->dtDatum->setDate(kDan);
        return true;
    }
    void smena(const QString& s) { w->txtSmena->setText(s); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void cleanup()
    {
        w.reset();
        ado::ProcedureRegistry::remove(QStringLiteral("KreirajKalkMPIzlaz"));
        shell::setDetachedRequestStarter({});
        app::opcije().PosInstaliran = false;
        app::opcije().VrkPosPutanja.clear();
        f.reset();
    }

    // The closing's date: typed part by part, Right moves from the day to
    // the month, and Tab leaves the box for the shift from whichever part,
    // with the date the review then uses.
    void dateBoxTabLeavesIt()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTest::mouseClick(w->dtDatum, Qt::LeftButton, {}, QPoint(6, w->dtDatum->height() / 2));
        QCOMPARE(QApplication::focusWidget(), w->dtDatum);
        QCOMPARE(w->dtDatum->currentSection(), QDateTimeEdit::DaySection);
        // The whole day typed moves on to the month, Left goes back to it.
        QTest::keyClicks(w->dtDatum, QStringLiteral("%1").arg(kDan.day(), 2, 10, QLatin1Char('0')));
        QCOMPARE(w->dtDatum->currentSection(), QDateTimeEdit::MonthSection);
        QTest::keyClick(w->dtDatum, Qt::Key_Left);
        QCOMPARE(w->dtDatum->currentSection(), QDateTimeEdit::DaySection);
        QTest::keyClick(w->dtDatum, Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() != w->dtDatum,
                 qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()));
        QCOMPARE(w->dtDatum->date(), kDan);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), w->dtDatum);
    }

    void opening()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QCOMPARE(w->windowTitle(), QStringLiteral("Zaključivanje kase"));
        QCOMPARE(w->cmbObj->currentText(), QStringLiteral("02"));
        QCOMPARE(w->txtSmena->text(), QStringLiteral("0"));
        QVERIFY(f->messages.texts().isEmpty());
        for (QWidget* c : std::initializer_list<QWidget*>{w->grdPlacanje, w->grdArtikli, w->fraStampa, w->cmdZakljuci,
                                                           w->cmdZ})
            QVERIFY(c->isHidden());
        QCOMPARE(w->cmdStampa[4]->toolTip(), QStringLiteral("Upis GOTOVINSKOG pazara u trgovačku knjigu"));

        // Nothing open at all: the window says so and stays for reviews.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Izlaz0 SET OK = 1")}));
        frmKasaKraj drugi;
        drugi.Form_Load();
        QCOMPARE(f->messages.texts(),
                 QStringList{"Nemate ništa za zaključivanje. Sve smene su već zaključene. Možete pogledati izveštaj o "
                             "ranije zaključenim smenama."});

        // The shift box takes 0 to 3 only.
        smena(QStringLiteral("5"));
        QCOMPARE(w->txtSmena->text(), QStringLiteral("0"));
        QCOMPARE(w->smena(), 0);
        w->UpDown1->setValue(2);
        QCOMPARE(w->smena(), 2);
        w->UpDown1->setValue(4);
        QCOMPARE(w->txtSmena->text(), QStringLiteral("0"));
        QTest::mouseDClick(w->Frame1, Qt::LeftButton);
        QVERIFY(!w->cmdZ->isHidden());
        QTest::mouseDClick(w->Frame1, Qt::LeftButton);
        QVERIFY(w->cmdZ->isHidden());
    }

    // The payments and items of the day, in the window as it opens: every
    // column's caption shows whole.
    void captionsShowWhole()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QVERIFY(w->grdPlacanje->isVisible() && w->grdArtikli->isVisible());
        const QStringList odseceni = test::odseceniNatpisiProzora(w.get());
        QVERIFY2(odseceni.isEmpty(), qPrintable(odseceni.join(u'\n')));
    }

    // Shift 0 shows the day's posted documents, yellow, with the prints and
    // no closing; a shift offers the closing of the open ones; after it the
    // shift has nothing and shift 0 still shows the day.
    void reviewsAndClosing()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        w->cmdOK->click();
        QVERIFY(!w->grdPlacanje->isHidden());
        QCOMPARE(w->grdPlacanje->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0x00));
        QCOMPARE(w->grdArtikli->palette().color(QPalette::Base), QColor(0x00, 0xFF, 0xFF));
        QVERIFY(w->cmdZakljuci->isHidden());
        QVERIFY(!w->fraStampa->isHidden());
        QCOMPARE(w->zbir()->recordCount(), 2);
        QCOMPARE(w->artikli()->recordCount(), 2);
        QVERIFY(f->messages.texts().isEmpty());

        smena(QStringLiteral("1"));
        w->cmdOK->click();
        QVERIFY(!w->cmdZakljuci->isHidden());
        QVERIFY(w->fraStampa->isHidden());
        QVERIFY(w->cmdZ->isHidden());

        // "Odustani" closes nothing and hides the prints.
        f->messages.answer(MsgCancel);
        w->cmdZakljuci->click();
        QCOMPARE(f->messages.last().captions, QStringLiteral("Stampa;Bez stampe;Odustani"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Zakljucivanje kase"));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz0 WHERE OK = 1")), 0);
        QVERIFY(w->fraStampa->isHidden());

        f->messages.answer(MsgNo);
        w->cmdZakljuci->click();
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, OK FROM Izlaz0 ORDER BY Broj")),
                 (QStringList{"1|1", "2|1", "3|0"}));
        QVERIFY(!w->fraStampa->isHidden());

        f->messages.clear();
        w->cmdOK->click();
        QCOMPARE(f->messages.texts(), QStringList{"Nemate podatke za traženi datum"});
        QVERIFY(w->cmdZakljuci->isHidden());
        smena(QStringLiteral("0"));
        w->cmdOK->click();
        QCOMPARE(w->zbir()->recordCount(), 2);
        QVERIFY(!w->fraStampa->isHidden());

        // A closed shift of its own is told as such.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Izlaz0 SET Smena = 2 WHERE Broj = 1")}));
        f->messages.clear();
        smena(QStringLiteral("2"));
        w->cmdOK->click();
        QCOMPARE(f->messages.texts(), QStringList{"Smena je već zaključena, možete je pregledati"});
        QCOMPARE(w->zbir()->recordCount(), 1);
    }

    // "Stampa" prints the closing titled with the day, shop and shift,
    // then closes; the other prints take their reports.
    void printsOfTheClosing()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        reports::frmIzvestaji::postaviStampac([](const reports::Document&, int, bool) { return true; });
        smena(QStringLiteral("1"));
        w->cmdOK->click();
        {
            NaEkran e;
            f->messages.answer(MsgYes);
            w->cmdZakljuci->click();
            QCOMPARE(e.izvestaji, QStringList{"Kasa Kraj Sub"});
            QCOMPARE(e.naslovi, QStringList{"Zaključenje kase na dan 02.05.2024 Objekat: 02 Smena: 1"});
        }
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz0 WHERE OK = 1")), 2);

        const QList<QWidget*> prije = QApplication::topLevelWidgets();
        w->cmdStampa[2]->click();
        reports::frmIzvestaji* izv = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!prije.contains(t))
                if (auto* x = qobject_cast<reports::frmIzvestaji*>(t))
                    izv = x;
        QVERIFY(izv);
        QCOMPARE(izv->imeIzvestaja(), QStringLiteral("Kasa Kraj"));
        QCOMPARE(izv->NaslovDokumenta, QStringLiteral("Pregled prodaje na dan 02.05.2024 Smena: 1"));
        izv->close();
        reports::frmIzvestaji::postaviStampac({});
    }

    // The cash takings: the question with the amount, one row, and a
    // second press writes nothing and asks nothing.
    void cashTakingsOnce()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        w->cmdStampa[4]->click();   // no review yet: nothing
        QVERIFY(f->messages.texts().isEmpty());
        w->cmdOK->click();
        f->messages.answer(MsgYes);
        w->cmdStampa[4]->click();
        QCOMPARE(f->messages.texts(), QStringList{"Upis 24.2000 u trgovačku knjigu "});
        // The payment is the cash; the line takes the day's whole takings
        // (the card sale too) less the discount, which it charges off.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Objekat, Dokument, Pazar, Zaduzenje, Popust, DatumUplate, "
                                          "IznosUplate FROM TrgKnjiga")),
                 QStringList{"02|PAZAR Gotivina|32.48|-2.42|2.42|2024-05-03|24.2"});
        f->messages.clear();
        w->cmdStampa[4]->click();
        QVERIFY(f->messages.texts().isEmpty());
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga")), 1);
    }

    // Without the routine the costing ends in the error report; with it the
    // number is told and put on the clipboard.
    void costingFromTheWarehouse()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        w->cmdOK->click();
        w->cmdStampa[3]->click();
        QVERIFY(f->messages.last().text.contains(QStringLiteral("Kalkulacija nije pravilno kreirana & ")));
        ado::ProcedureRegistry::add(QStringLiteral("KreirajKalkMPIzlaz"),
                                    [](ado::ProcedureCall& c) { return c.select(QStringLiteral("SELECT 77")); });
        w->cmdStampa[3]->click();
        QCOMPARE(f->messages.last().text, QStringLiteral("Napravljena kalkulacija br. 77"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("77"));
    }

    // With the till program the report is its command; without it and
    // without the printer's component the user is told.
    void fiscalReport()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            QSKIP("the database plays no part");
        if (!init())
            QFAIL("fixture");
        w->cmdZ->click();
        QCOMPARE(f->messages.texts(), QStringList{"Nije pravilno uspostavljena veza sa Fiskalnim printerom"});

        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("vrkpos"));
        QFile p(program);
        QVERIFY(p.open(QIODevice::WriteOnly));
        p.close();
        p.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        app::opcije().VrkPosPutanja = program;
        app::opcije().PosInstaliran = true;
        app::appState().KorisnikIme = QStringLiteral("Petar Petrović");
        QList<shell::DetachedRequest> pokrenuti;
        shell::setDetachedRequestStarter([&](const shell::DetachedRequest& r) {
            pokrenuti << r;
            return true;
        });
        f->messages.clear();
        w->cmdZ->click();
        QCOMPARE(pokrenuti.size(), 1);
        QVERIFY(pokrenuti.first().arguments.contains(QStringLiteral("/ZREPORT")));
        QVERIFY(f->messages.texts().isEmpty());
    }

    // The closing's reports render with the review's rows.
    void reportsRender()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        const QString fajl = reports::nadjiDefiniciju(reports::putanjaDefinicije(QStringLiteral("Robno.xml")));
        QVERIFY(!fajl.isEmpty());
        ado::Recordset zbir, prodaja;
        QVERIFY(retail::kasakraj::zbirPlacanja(f->con(), kDan, QStringLiteral("02"),
                                               retail::kasakraj::Izbor::SviDana, 0, zbir));
        QVERIFY(retail::kasakraj::prodajaPoArtiklima(f->con(), kDan, QStringLiteral("02"), 0, prodaja));
        QTemporaryDir dir;
        for (auto [ime, rs] : {std::pair{QStringLiteral("Kasa Kraj Sub"), &zbir},
                               std::pair{QStringLiteral("Kasa Kraj"), &prodaja}}) {
            reports::ReportError e;
            std::unique_ptr<reports::Report> r = reports::DefinitionLoader::load(fajl, ime, &e);
            QVERIFY2(r, qPrintable(ime + u' ' + e.text()));
            r->setConnection(&f->con());
            r->setRecordset(rs);
            reports::Document d;
            QVERIFY2(r->render(d) == reports::RenderStatus::Done, qPrintable(ime + u' ' + r->lastError().text()));
            QString greska;
            QVERIFY2(reports::writePdf(d, dir.filePath(QStringLiteral("k.pdf")), &greska), qPrintable(greska));
            QString sve;
            for (const auto& s : d.pages)
                for (const auto& i : s.items)
                    sve += i.text + u'|';
            QVERIFY2(sve.contains(QStringLiteral("24,20")) || sve.contains(QStringLiteral("24.20")), qPrintable(sve));
        }
    }

    void registeredByName()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            QSKIP("once");
        retail::registrujKasu();
        QVERIFY(app::imaFormu(QStringLiteral("frmKasaKraj")));
    }
};

VRK_TEST_MAIN(TstFrmKasaKraj)
#include "tst_frmkasakraj.moc"
