// The write-off window headless on both databases, driven by keys and
// clicks with scripted answers: opening on new and older books, the type
// list, a new record's numbers and the type change, lines typed through the
// code box with their prices and VAT, the code column toggle, posting,
// deletion and the printed record.
#include "testsupport/TestMain.h"
#include "master/items/clsArtikal.h"
#include "OtpisFixture.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "db/Vrednosti.h"
#include "goods/writeoff/frmOtpis.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportField.h"
#include "testsupport/IzborTipkama.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using goods::frmOtpis;

namespace tst_frmotpis_detail {

void pusti()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void klik(RecordNavigator* nav, const char* dugme)
{
    auto* b = nav->findChild<QToolButton*>(QLatin1String(dugme));
    QVERIFY2(b && b->isEnabled(), dugme);
    QTest::mouseClick(b, Qt::LeftButton);
    pusti();
}

// The texts of the report rendered over the rows, or the failure; a PDF is written too.
QStringList odstampaj(const frmOtpis::Stampa& s, ado::Recordset& rs)
{
    reports::ReportError greska;
    auto r = reports::DefinitionLoader::load(QStringLiteral(VRK_REPORT_DEFINITIONS "/Robno.xml"), s.izvestaj, &greska);
    if (!r)
        return {QStringLiteral("greska: ") + greska.message()};
    if (reports::ReportField* f = r->field(QStringLiteral("NaslovDokumenta")))
        f->setText(s.naslov);
    for (const auto& p : s.parametri)
        if (reports::ReportField* f = r->field(p.first)) {
            f->setCalculated(false);
            f->setText(p.second);
        }
    if (rs.recordCount() > 0)
        rs.moveFirst();
    r->setRecordset(&rs);
    reports::Document doc;
    if (r->render(doc) != reports::RenderStatus::Done)
        return {QStringLiteral("render")};
    QStringList tekstovi;
    for (const reports::Page& p : doc.pages)
        for (const reports::PageItem& i : p.items)
            if (i.kind == reports::PageItem::Text)
                tekstovi << i.text;
    QTemporaryDir dir;
    QString zasto;
    const QString pdf = dir.path() + QStringLiteral("/rashod.pdf");
    if (!reports::writePdf(doc, pdf, &zasto) || QFileInfo(pdf).size() <= 0)
        return {QStringLiteral("pdf: ") + zasto};
    return tekstovi;
}

} // namespace tst_frmotpis_detail

using namespace tst_frmotpis_detail;


// A write-off of a type a new book keeps out of the ledger takes its goods
// off the warehouse's stock while the stock account keeps them, until the
// bookkeeper books the write-off by hand.
VRK_KNJIGA_SE_NE_SLAZE("postingFromTheWindow", "Zaliha 01 (konto 1320)",
                       "write-off 501 is out of the ledger as a new book has it, so the stock "
                       "is lower than its account by the goods written off");

class TstFrmOtpis : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::OtpisFixture> f;
    QPointer<frmOtpis> w;

    frmOtpis* otvori()
    {
        const app::Ishod r = app::otvoriFormu(QStringLiteral("frmOtpis"), {});
        w = qobject_cast<frmOtpis*>(r.forma);
        if (!w)
            return nullptr;
        w->resize(1100, 650);
        w->showNormal();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("the window did not become active");
        pusti();
        return w;
    }
    QVariant sql(const QString& s, const QVariantList& p = {}) { return f->con().scalar(s, p); }
    // Chooses a type in the list with the keyboard.
    void izaberiVrstu(int promena)
    {
        QVERIFY(test::izaberiTipkama(w->cboPromena, promena));
        pusti();
    }
    // The item typed into the new line's code cell: its first character
    // opens the box over the cell, Enter leaves it.
    bool kucajArtikal(const QString& kod)
    {
        DataGrid* g = w->grdStavke;
        g->view()->setFocus();
        g->setCurrentRow(g->rowCount());
        g->setCurrentColumn(0);
        QTest::keyClick(g->view(), kod.at(0).toLatin1());
        if (!w->txtArtikal->isVisible())
            return false;
        QTest::keyClicks(w->txtArtikal, kod.mid(1));
        QTest::keyClick(w->txtArtikal, Qt::Key_Return);
        pusti();
        return true;
    }
    // Types into the current cell and leaves it with Enter.
    void kucajCeliju(const QString& tekst)
    {
        QTableView* v = w->grdStavke->view();
        QTest::keyClicks(v, tekst.left(1));
        QWidget* editor = QApplication::focusWidget();
        if (editor && editor != v)
            QTest::keyClicks(editor, tekst.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        pusti();
    }
    // Writes the current line by leaving it for the line below.
    void zapisiRed()
    {
        QTest::keyClick(w->grdStavke->view(), Qt::Key_Down);
        pusti();
    }
    // A line typed as the user types it: the code, then the quantity.
    void unesiRed(const QString& kod, const QString& kolicina)
    {
        QVERIFY(kucajArtikal(kod));
        QCOMPARE(w->grdStavke->currentColumn(), 4);
        kucajCeliju(kolicina);
        zapisiRed();
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::OtpisFixture>();
        if (!f->pripremiOtpis(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        frmOtpis::registruj();
    }
    void cleanup()
    {
        if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w;
        }
        frmOtpis::postaviStampac({});
        app::konfiguracija().ArtikalBarkodSifra = 0;
        app::konfiguracija().Barkod = false;
        f.reset();
    }

    void opensWithTheSevenTypes()
    {
        QVERIFY(otvori());
        QCOMPARE(w->windowTitle(), QStringLiteral("Zapisnik o Rashodu - Otpis robe ili Višku"));
        QCOMPARE(w->cboPromena->count(), 7);
        QCOMPARE(w->cboPromena->itemText(0), QStringLiteral("Otpis Robe"));
        for (int i = 0; i < 7; ++i)
            QCOMPARE(w->cboPromena->itemData(i).toInt(), 501 + i);
        QCOMPARE(w->grdStavke->column(1)->caption(), QStringLiteral("Naziv Artikla"));
        QCOMPARE(w->grdStavke->column(13)->caption(), QStringLiteral("IznosPoreza"));
        QCOMPARE(w->cmdUpis->toolTip(), QStringLiteral("Knjiži zapisnik u robno i finansijsko"));
        QCOMPARE(w->tbsOpcije->tabToolTip(1), QStringLiteral("Detaljni prikaz stavki"));
        for (int k : {5, 6, 7})
            QCOMPARE(w->grdStavke->column(k)->footerText(), QStringLiteral("0,00"));
    }

    void olderBooksAndBooksWithoutAWarehouse()
    {
        // A book with neither tables nor types: both made, the message, the window.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Otpis"), QStringLiteral("DROP TABLE Otpis0"),
                           QStringLiteral("DELETE FROM VrstePromena WHERE Promena >= 500")}));
        QVERIFY(otvori());
        QVERIFY(f->messages.texts().contains(QStringLiteral(
            "Odgovarajuce tabele za unos Otpis kreirane, molimo vas izadjite iz maske za unos i ponovo udjite.")));
        QCOMPARE(w->cboPromena->count(), 7);
        delete w;
        // Only a type of its own at 510: nothing inserted.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM VrstePromena WHERE Promena >= 500"),
                           QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, UI) VALUES (510, 'Moj otpis', 'I')")}));
        QVERIFY(otvori());
        QCOMPARE(w->cboPromena->count(), 1);
        QCOMPARE(w->cboPromena->itemText(0), QStringLiteral("Moj otpis"));
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM VrstePromena WHERE Promena >= 500")).toInt(), 1);
        delete w;
        // No warehouse: the message and no window.
        f->messages.clear();
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Objekat WHERE Tip IN (2, 51)")}));
        QVERIFY(!otvori());
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral(
            "Nemate definisan ni jedan objekat kao Magacin. Udjite u šifarnik objekata i dodajte jedan")});
    }

    // Tables made but the types refused: the second message, no window.
    void failedCreationShowsNoWindow()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Otpis"), QStringLiteral("DROP TABLE Otpis0"),
                           QStringLiteral("DELETE FROM VrstePromena WHERE Promena >= 500")}));
        if (f->con().dialect() == ado::Dialect::Sqlite)
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER BezVrsta BEFORE INSERT ON VrstePromena BEGIN "
                                              "SELECT RAISE(ABORT, 'zabranjeno'); END")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION bez_vrsta() RETURNS trigger AS $$ BEGIN "
                                              "RAISE EXCEPTION 'zabranjeno'; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER BezVrsta BEFORE INSERT ON VrstePromena "
                                              "FOR EACH ROW EXECUTE FUNCTION bez_vrsta()")}));
        QVERIFY(!otvori());
        QVERIFY2(f->messages.texts().contains(QStringLiteral(
                     "Tabele za unos Otpis nisu pravilno kreirane, molimo vas izadjite iz maske za unos i ponovo udjite.")),
                 qPrintable(f->messages.texts().join(u'|')));
    }

    void newRecordAndItsType()
    {
        QVERIFY(otvori());
        klik(w->Navigator, "cmdNovi");
        QCOMPARE(w->rs0()->value(QStringLiteral("Broj")).toInt(), 1);
        QCOMPARE(w->txtZagl[0]->text(), QStringLiteral("RA-0001"));
        QVERIFY(!w->chkPorez->isChecked());
        QCOMPARE(w->txtObjekat->text(), QStringLiteral("01"));
        QVERIFY(!w->cmdUpis->isEnabled());
        QVERIFY(!w->tbsOpcije->isEnabled());
        izaberiVrstu(503);
        QVERIFY(w->chkPorez->isChecked());
        izaberiVrstu(506);
        QCOMPARE(w->txtZagl[0]->text(), QStringLiteral("RE-0001"));
        QVERIFY(w->chkPorez->isChecked());
        izaberiVrstu(501);
        QCOMPARE(w->txtZagl[0]->text(), QStringLiteral("RA-0001"));
        QVERIFY(!w->chkPorez->isChecked());
        klik(w->Navigator, "cmdUpis");
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, Dokument, Promena, SaPorezom, Knjizeno, Objekat, Operater FROM Otpis0")),
                 QStringList{"1|RA-0001|501|0|0|01|1"});
        QVERIFY(w->cmdUpis->isEnabled());

        // A record being changed to another type of the same prefix still
        // gets the next number of the prefix, not its own.
        klik(w->Navigator, "cmdIzmena");
        izaberiVrstu(502);
        QCOMPARE(w->txtZagl[0]->text(), QStringLiteral("RA-0002"));
        // The date box cannot be left without a date; PageDown in a header
        // box goes to the navigator.
        w->txtZagl[1]->setFocus();
        w->txtZagl[1]->selectAll();
        QTest::keyClick(w->txtZagl[1], Qt::Key_Delete);
        QTest::keyClick(w->txtZagl[1], Qt::Key_Tab);
        pusti();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtZagl[1]));
        QTest::keyClicks(w->txtZagl[1], QStringLiteral("05.03.2025"));
        QTest::keyClick(w->txtZagl[1], Qt::Key_Tab);
        pusti();
        QVERIFY(QApplication::focusWidget() != w->txtZagl[1]);
        w->txtZagl[2]->setFocus();
        QTest::keyClick(w->txtZagl[2], Qt::Key_PageDown);
        pusti();
        QVERIFY(QApplication::focusWidget() == w->Navigator || w->Navigator->isAncestorOf(QApplication::focusWidget()));
        klik(w->Navigator, "cmdOdustani");
        QCOMPARE(f->redovi(QStringLiteral("SELECT Dokument, Promena FROM Otpis0")), QStringList{"RA-0001|501"});

        // After RA-0007 of another type of the prefix, the next one.
        QVERIFY(f->zapisnik(4, 502, QStringLiteral("RA-0007"), false, {}));
        QVERIFY(f->zapisnik(5, 501, QStringLiteral("RA-0003"), false, {}));
        klik(w->Navigator, "cmdNovi");
        QCOMPARE(w->txtZagl[0]->text(), QStringLiteral("RA-0008"));
        QCOMPARE(w->rs0()->value(QStringLiteral("Broj")).toInt(), 6);
        // Another workstation saves those numbers first: this one moves on.
        QVERIFY(f->zapisnik(6, 501, QStringLiteral("RA-0008"), false, {}));
        klik(w->Navigator, "cmdUpis");
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, Dokument FROM Otpis0 WHERE Broj > 6")), QStringList{"7|RA-0009"});

        // Browsing, a type chosen changes nothing.
        const QString pre = f->redovi(QStringLiteral("SELECT * FROM Otpis0 ORDER BY Broj")).join(u';');
        izaberiVrstu(506);
        QCOMPARE(f->redovi(QStringLiteral("SELECT * FROM Otpis0 ORDER BY Broj")).join(u';'), pre);
        QVERIFY(w->txtZagl[0]->text().startsWith(QStringLiteral("RA-")));
    }

    void linesTypedWithTheirPricesAndVat()
    {
        // An average purchase price of four decimals.
        QVERIFY(f->ulaz(QStringLiteral("01"), f->kA, 11, 1.2345));
        QVERIFY(f->zapisnik(1, 503, QStringLiteral("RA-0001"), true, {}));
        QVERIFY(otvori());
        klik(w->Navigator, "cmdStavke");
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        unesiRed(QStringLiteral("A"), QStringLiteral("3"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Kolicina, Cena, Iznos, Porez, Stopa, Tarifa "
                                          "FROM Otpis WHERE Broj = 1")),
                 QStringList{"10|3.00|10.00|30.00|1|21.00|T21"});
        QCOMPARE(MojModul::NzIznos(sql(QStringLiteral("SELECT IznosPoreza FROM Otpis WHERE Broj = 1"))).toString(4),
                 QStringLiteral("6.3000"));
        // (10 × 4.00 + 11 × 1.2345) / 21 = 2.55140…: the price as its format
        // shows it ("#,##0.00"), so that the purchase footer is what the
        // lines shown give: 3 × 2,55.
        QCOMPARE(MojModul::NzIznos(sql(QStringLiteral("SELECT NabCena FROM Otpis WHERE Broj = 1"))).toString(4),
                 QStringLiteral("2.5500"));
        QCOMPARE(w->grdStavke->column(5)->footerText(), QStringLiteral("7,65"));
        QCOMPARE(w->grdStavke->column(7)->footerText(), QStringLiteral("30,00"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Iznos FROM Otpis0 WHERE Broj = 1")), QStringLiteral("30.00"));
        QCOMPARE(sql(QStringLiteral("SELECT Operater FROM Otpis WHERE Broj = 1")).toInt(), 1);
    }

    // The same item at another location at another price: a record of
    // 01 writes it off at 01's own average (4,00), not at the average over
    // both locations, and one of the other location at that location's.
    void lineTakesItsLocationsOwnPurchasePrice_data()
    {
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("nabavna");
        QTest::newRow("the default location") << QStringLiteral("01") << QStringLiteral("4.0000");
        QTest::newRow("the other location") << QStringLiteral("A01") << QStringLiteral("1.0000");
    }
    void lineTakesItsLocationsOwnPurchasePrice()
    {
        QFETCH(QString, objekat);
        QFETCH(QString, nabavna);
        QVERIFY(f->ulaz(QStringLiteral("A01"), f->kA, 30, 1.00));
        QVERIFY(f->zapisnik(1, 501, QStringLiteral("RA-0001"), false, {}, objekat));
        QVERIFY(otvori());
        klik(w->Navigator, "cmdStavke");
        unesiRed(QStringLiteral("A"), QStringLiteral("2"));
        QCOMPARE(MojModul::NzIznos(sql(QStringLiteral("SELECT NabCena FROM Otpis WHERE Broj = 1"))).toString(4), nabavna);
    }

    // Another window frees the shared item object (a connection made
    // again) or reopens its list while the write-off is open: the write-off
    // takes the object anew at its next lookup, and the line typed is
    // stored with its item and prices.
    void sharedItemObjectMadeAgainWhileOpen_data()
    {
        QTest::addColumn<bool>("oslobodi");
        QTest::newRow("oslobodjen") << true;
        QTest::newRow("ponovo otvoren") << false;
    }
    void sharedItemObjectMadeAgainWhileOpen()
    {
        QFETCH(bool, oslobodi);
        QVERIFY(f->zapisnik(1, 503, QStringLiteral("RA-0001"), true, {}));
        QVERIFY(otvori());
        QVERIFY(master::cArtikal());
        klik(w->Navigator, "cmdStavke");
        if (oslobodi) {
            master::oslobodiCArtikal();
            QVERIFY(!master::cArtikal());
        } else
            master::cArtikal()->Reopen(true);
        unesiRed(QStringLiteral("A"), QStringLiteral("3"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Kolicina, Cena, Iznos FROM Otpis WHERE Broj = 1")),
                 QStringList{"10|3.00|10.00|30.00"});
        klik(w->Navigator, "cmdStavke");
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Iznos FROM Otpis0 WHERE Broj = 1")), QStringLiteral("30.00"));
    }

    // "Stavke" pressed while the list is shown: the lines' page comes up,
    // enabled, the focus in its grid; the line typed there is written and
    // "Stavke" leaves the lines with it stored.
    void linesFromTheListTab()
    {
        QVERIFY(f->zapisnik(1, 503, QStringLiteral("RA-0001"), true, {}));
        QVERIFY(otvori());
        QTest::mouseClick(w->tbsOpcije, Qt::LeftButton, {}, w->tbsOpcije->tabRect(0).center());
        pusti();
        QCOMPARE(w->tbsOpcije->currentIndex(), 0);
        QVERIFY(!w->grdStavke->isVisible());
        klik(w->Navigator, "cmdStavke");
        pusti();
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QCOMPARE(w->tbsOpcije->currentIndex(), 1);
        QVERIFY(w->grdStavke->isVisible() && w->grdStavke->view()->isEnabled());
        QVERIFY(w->grdStavke->isAncestorOf(QApplication::focusWidget()));
        unesiRed(QStringLiteral("A"), QStringLiteral("3"));
        klik(w->Navigator, "cmdStavke");
        pusti();
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Kolicina FROM Otpis WHERE Broj = 1")),
                 QStringList{"10|3.00"});
    }

    // A record made in the window as a user makes it: new, "Obračunaj PDV"
    // ticked, saved, then a line typed.  The line gets its VAT, and the
    // footers add it up as soon as it is written, without a move to
    // another record first.
    void newRecordsLineGetsItsVatAndTotals()
    {
        QVERIFY(f->ulaz(QStringLiteral("01"), f->kA, 11, 1.2345));
        QVERIFY(otvori());
        klik(w->Navigator, "cmdNovi");
        if (!w->chkPorez->isChecked())
            QTest::mouseClick(w->chkPorez, Qt::LeftButton, {}, QPoint(6, w->chkPorez->height() / 2));
        QVERIFY(w->chkPorez->isChecked());
        klik(w->Navigator, "cmdUpis");
        QCOMPARE(sql(QStringLiteral("SELECT SaPorezom FROM Otpis0 WHERE Broj = 1")).toInt(), 1);
        klik(w->Navigator, "cmdStavke");
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        // The code's name and unit stay over the line while it is typed.
        QVERIFY(kucajArtikal(QStringLiteral("A")));
        QVERIFY(w->txtArtikal->isVisible() && w->mskNaziv->isVisible());
        QVERIFY(w->mskNaziv->text().startsWith(QStringLiteral("Jabuka")));
        QCOMPARE(w->grdStavke->currentColumn(), 4);
        kucajCeliju(QStringLiteral("3"));
        // Enter on through the prices: past the last one the line is written.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            pusti();
        }
        QCOMPARE(w->grdStavke->currentRow(), 1);
        QCOMPARE(f->redovi(QStringLiteral("SELECT Kolicina, Cena, Iznos, Porez, Stopa FROM Otpis WHERE Broj = 1")),
                 QStringList{"3.00|10.00|30.00|1|21.00"});
        QCOMPARE(MojModul::NzIznos(sql(QStringLiteral("SELECT IznosPoreza FROM Otpis WHERE Broj = 1"))).toString(4),
                 QStringLiteral("6.3000"));
        QCOMPARE(w->grdStavke->column(7)->footerText(), QStringLiteral("30,00"));
        QCOMPARE(w->grdStavke->column(6)->footerText(), QStringLiteral("30,00"));
    }

    // A line written shows what it holds at once: its item's code and name
    // read back with it, and quantity × the price typed over the item's.
    void writtenLineShowsItsItemAndAmount()
    {
        QVERIFY(f->zapisnik(1, 501, QStringLiteral("RA-0001"), false, {}));
        QVERIFY(otvori());
        klik(w->Navigator, "cmdStavke");
        DataGrid* g = w->grdStavke;
        QVERIFY(kucajArtikal(QStringLiteral("A")));
        kucajCeliju(QStringLiteral("1"));
        g->setCurrentColumn(6);
        kucajCeliju(QStringLiteral("2"));
        // The amount follows the typed price before the line is left.
        QCOMPARE(g->view()->model()->index(0, 7).data().toString(), QStringLiteral("2,00"));
        zapisiRed();
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Kolicina, Cena, Iznos FROM Otpis WHERE Broj = 1")),
                 QStringList{"10|1.00|2.00|2.00"});
        const QAbstractItemModel* m = g->view()->model();
        QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("A"));
        QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("Jabuka"));
        QCOMPARE(m->index(0, 7).data().toString(), QStringLiteral("2,00"));
        QCOMPARE(g->column(7)->footerText(), QStringLiteral("2,00"));
        // A second line is numbered after it and shows its own.
        QVERIFY(kucajArtikal(QStringLiteral("B")));
        kucajCeliju(QStringLiteral("3"));
        QCOMPARE(m->index(1, 7).data().toString(), QStringLiteral("15,00"));
        zapisiRed();
        QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("Kruska"));
        QCOMPARE(m->index(1, 7).data().toString(), QStringLiteral("15,00"));
        QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("Jabuka"));
        QCOMPARE(g->column(7)->footerText(), QStringLiteral("17,00"));
    }

    // The footers give the stored lines: once the lines close, the
    // quantities' sum too, not the stock of the last item typed (which
    // shows under the quantities only while its line is being typed).
    void footersGiveTheStoredLines()
    {
        QVERIFY(f->zapisnik(1, 501, QStringLiteral("RA-0001"), false, {}));
        QVERIFY(otvori());
        klik(w->Navigator, "cmdStavke");
        DataGrid* g = w->grdStavke;
        unesiRed(QStringLiteral("A"), QStringLiteral("4"));
        QCOMPARE(g->column(4)->footerText(), QStringLiteral("4,00"));
        // The item accepted: its stock at the location while its line is typed.
        QVERIFY(kucajArtikal(QStringLiteral("B")));
        QCOMPARE(g->column(4)->footerText(), QStringLiteral("5"));
        kucajCeliju(QStringLiteral("3"));
        zapisiRed();
        // A third line's item accepted, then the line dropped with Esc.
        QVERIFY(kucajArtikal(QStringLiteral("A")));
        QCOMPARE(g->column(4)->footerText(), QStringLiteral("10"));
        QTest::keyClick(g->view(), Qt::Key_Escape);
        pusti();
        klik(w->Navigator, "cmdStavke");
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Kolicina, Iznos FROM Otpis WHERE Broj = 1 ORDER BY RedBroj")),
                 (QStringList{"10|4.00|40.00", "11|3.00|15.00"}));
        QCOMPARE(sql(QStringLiteral("SELECT SUM(Kolicina) FROM Otpis WHERE Broj = 1")).toDouble(), 7.0);
        QCOMPARE(g->column(4)->footerText(), QStringLiteral("7,00"));
        // 4 × 10,00 + 3 × 5,00 at selling prices; the purchase prices are the averages 4,00 and 2,00.
        QCOMPARE(g->column(6)->footerText(), QStringLiteral("55,00"));
        QCOMPARE(g->column(5)->footerText(), QStringLiteral("22,00"));
        QCOMPARE(g->column(7)->footerText(), QStringLiteral("55,00"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Iznos FROM Otpis0 WHERE Broj = 1")), QStringLiteral("55.00"));
    }

    // The lines' saves write the header's amount: a change of the header
    // on the same workstation afterwards ("Izmena", "Upis") is saved, not
    // refused as if another user had changed the record meanwhile.
    void headerChangedAfterItsLinesIsSaved()
    {
        QVERIFY(f->zapisnik(1, 501, QStringLiteral("RA-0001"), false, {}));
        QVERIFY(otvori());
        klik(w->Navigator, "cmdStavke");
        unesiRed(QStringLiteral("A"), QStringLiteral("7"));
        klik(w->Navigator, "cmdStavke");
        QCOMPARE(f->jedan(QStringLiteral("SELECT Iznos FROM Otpis0 WHERE Broj = 1")), QStringLiteral("70.00"));
        f->messages.clear();
        klik(w->Navigator, "cmdIzmena");
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QLineEdit* opis = w->txtZagl[2];
        QTest::mouseClick(opis, Qt::LeftButton);
        QTest::keyClicks(opis, QStringLiteral("kalo"));
        klik(w->Navigator, "cmdUpis");
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Opis FROM Otpis0 WHERE Broj = 1")), QStringLiteral("kalo"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Iznos FROM Otpis0 WHERE Broj = 1")), QStringLiteral("70.00"));
    }

    void purchasePriceLocationTakesThePurchasePrice()
    {
        QVERIFY(f->zapisnik(1, 501, QStringLiteral("RA-0001"), false, {}, QStringLiteral("02")));
        QVERIFY(otvori());
        klik(w->Navigator, "cmdStavke");
        unesiRed(QStringLiteral("A"), QStringLiteral("2"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Cena, NabCena, Porez FROM Otpis WHERE Broj = 1")),
                 QStringList{"4.00|4.00|0"});
    }

    void codeColumnToggle()
    {
        QVERIFY(f->zapisnik(1, 501, QStringLiteral("RA-0001"), false, {}));
        QVERIFY(otvori());
        w->grdStavke->view()->setFocus();
        // Without barcodes in use Ctrl+B does nothing.
        QTest::keyClick(w->grdStavke->view(), Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(w->grdStavke->column(0)->caption(), QStringLiteral("Artikal"));
        app::konfiguracija().Barkod = true;
        QTest::keyClick(w->grdStavke->view(), Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(w->grdStavke->column(0)->caption(), QStringLiteral("Barkod"));
        QCOMPARE(app::konfiguracija().ArtikalBarkodSifra, 1);
        QTest::keyClick(w->grdStavke->view(), Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(w->grdStavke->column(0)->caption(), QStringLiteral("Sifra"));
        QCOMPARE(app::konfiguracija().ArtikalBarkodSifra, 2);
    }

    void keysOfTheLines()
    {
        QVERIFY(f->zapisnik(1, 501, QStringLiteral("RA-0001"), false, {}));
        int lista = 0;
        app::registrujFormu(QStringLiteral("frmStanje"), [&lista](const QVariantList&, bool) {
            ++lista;
            return app::Ishod::ok();
        });
        QVERIFY(otvori());
        klik(w->Navigator, "cmdStavke");
        DataGrid* g = w->grdStavke;
        g->view()->setFocus();
        g->setCurrentRow(g->rowCount());
        g->setCurrentColumn(0);
        QCOMPARE(f->status.tekst,
                 QStringLiteral("Unesite šifru artikla ili pritisnite * (zvezdicu) ili F3 za prikaz šifarnika"));
        // "*" opens the code box and the item list.
        QTest::keyClick(g->view(), '*');
        pusti();
        QVERIFY(w->txtArtikal->isVisible());
        QCOMPARE(lista, 1);
        // Esc in the box closes it and gives the lines the focus.
        QTest::keyClick(w->txtArtikal, Qt::Key_Escape);
        pusti();
        QVERIFY(!w->txtArtikal->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g->view()));
        // "+" never reaches a cell.
        QTest::keyClick(g->view(), '+');
        pusti();
        QVERIFY(!g->isEditing() && !w->txtArtikal->isVisible());
        // Esc with nothing pending leaves for the navigator.
        QTest::keyClick(g->view(), Qt::Key_Escape);
        pusti();
        QVERIFY(QApplication::focusWidget() == w->Navigator || w->Navigator->isAncestorOf(QApplication::focusWidget()));
        app::odjaviFormu(QStringLiteral("frmStanje"));
    }

    // The code box belongs to its line: Esc in the quantity typed after it
    // hides it, and with the lines closed and the record before on screen
    // no line of either record changed.
    void articleBoxStaysWithItsLine()
    {
        QVERIFY(f->zapisnik(1, 501, QStringLiteral("RA-0001"), false, {{test::OtpisFixture::kA, 2, "4.00", 21}}));
        QVERIFY(f->zapisnik(2, 501, QStringLiteral("RA-0002"), false, {}));
        const QString upit = QStringLiteral("SELECT Broj, RedBroj, Sifra, Kolicina, Cena FROM Otpis ORDER BY Broj, RedBroj");
        const QStringList pre = f->redovi(upit);
        QVERIFY(otvori());
        if (w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdPoslednji"))->isEnabled())
            klik(w->Navigator, "cmdPoslednji");
        QCOMPARE(w->Navigator->recordset()->value(QStringLiteral("Broj")).toInt(), 2);
        klik(w->Navigator, "cmdStavke");
        QVERIFY(kucajArtikal(QStringLiteral("B")));
        QVERIFY(w->txtArtikal->isVisible());
        QTest::keyClicks(w->grdStavke->view(), QStringLiteral("3"));
        QVERIFY(w->grdStavke->isEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        pusti();
        QVERIFY(!w->txtArtikal->isVisible() && !w->mskNaziv->isVisible());
        klik(w->Navigator, "cmdStavke");
        if (w->Navigator->formMode() == RecordNavigator::LinesMode) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            pusti();
            klik(w->Navigator, "cmdStavke");
        }
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        klik(w->Navigator, "cmdPrethodni");
        QCOMPARE(w->Navigator->recordset()->value(QStringLiteral("Broj")).toInt(), 1);
        QVERIFY(!w->txtArtikal->isVisible());
        QStringList posle = f->redovi(upit);
        QCOMPARE(posle.value(0), pre.value(0));
        for (const QString& r : posle.mid(1))
            QVERIFY2(r.startsWith(QLatin1String("2|")) && !r.contains(QLatin1String("|3.00|")), qPrintable(r));
    }

    void searchFindsTheLineByItemCode()
    {
        QVERIFY(f->zapisnik(1, 501, QStringLiteral("RA-0001"), false, {{f->kA, 1, "1.00", 21}, {f->kB, 1, "1.00", 7}}));
        QVERIFY(otvori());
        w->grdStavke->view()->setFocus();
        w->grdStavke->setCurrentRow(0);
        f->messages.answerText(QStringLiteral("B"));
        QTest::keyClick(w->grdStavke->view(), Qt::Key_F, Qt::ControlModifier);
        pusti();
        QCOMPARE(w->grdStavke->currentRow(), 1);
        // A wildcard is looked for as it is typed.
        f->messages.answerText(QStringLiteral("%"));
        QTest::keyClick(w->grdStavke->view(), Qt::Key_F, Qt::ControlModifier);
        pusti();
        QCOMPARE(w->grdStavke->currentRow(), 1);
    }

    void postingFromTheWindow()
    {
        QVERIFY(f->zapisnik(1, 501, QStringLiteral("RA-0001"), false, {}));
        QVERIFY(otvori());
        QTest::mouseClick(w->cmdUpis, Qt::LeftButton);
        pusti();
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Dokument nema stavki pa ga nije moguće knjižiti"));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Otpis (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, NabCena) "
                                          "VALUES (1, 1, 10, 2, 10, 20, 4)")}));
        delete w;
        QVERIFY(otvori());
        // No: nothing posted.
        f->messages.answer(MsgNo);
        QTest::mouseClick(w->cmdUpis, Qt::LeftButton);
        pusti();
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Knjiženje dokumenta"));
        QCOMPARE(sql(QStringLiteral("SELECT COALESCE(Knjizeno, 0) FROM Otpis0 WHERE Broj = 1")).toInt(), 0);
        f->messages.answer(MsgYes);
        QTest::mouseClick(w->cmdUpis, Qt::LeftButton);
        pusti();
        QCOMPARE(f->status.tekst, QStringLiteral("Proknjizen u robno, Dokument nije proknjizen u finansijsko knjigovodstvo"));
        QCOMPARE(sql(QStringLiteral("SELECT Knjizeno FROM Otpis0 WHERE Broj = 1")).toInt(), 1);
        QVERIFY(w->chkKnjizeno->isChecked());
        QCOMPARE(f->zalihe(f->kA), 8.0);
    }

    // A selling price typed over the warehouse's own: the record keeps it
    // (its value and VAT), the goods leave the stock and its account at the
    // price the warehouse keeps them at (A 10,00), posted from the window
    // and posted again.
    void typedSellingPriceLeavesTheStockAtItsOwn()
    {
        QVERIFY(f->uKnjige(503));
        QVERIFY(f->zapisnik(1, 503, QStringLiteral("RA-0001"), true, {}));
        QVERIFY(otvori());
        klik(w->Navigator, "cmdStavke");
        QVERIFY(kucajArtikal(QStringLiteral("A")));
        kucajCeliju(QStringLiteral("2"));
        for (int i = 0; i < 4 && w->grdStavke->currentColumn() != 6; ++i) {
            QTest::keyClick(w->grdStavke->view(), Qt::Key_Right);
            pusti();
        }
        QCOMPARE(w->grdStavke->currentColumn(), 6);
        kucajCeliju(QStringLiteral("100"));
        zapisiRed();
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Kolicina, Cena, Iznos FROM Otpis WHERE Broj = 1")),
                 QStringList{"10|2.00|100.00|200.00"});
        klik(w->Navigator, "cmdStavke");
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        for (int put = 0; put < 2; ++put) {
            f->messages.answer(MsgYes);
            QTest::mouseClick(w->cmdUpis, Qt::LeftButton);
            pusti();
            QCOMPARE(f->status.tekst, QStringLiteral("Proknjizen u robno, Proknjizen u finansijsko knjigovodstvo"));
            const int protokol = sql(QStringLiteral("SELECT Protokol FROM Otpis0 WHERE Broj = 1")).toInt();
            QCOMPARE(f->redovi(QStringLiteral("SELECT Izlaz, Cena, ProdCena FROM RobnoStavke WHERE Protokol = ?"), {protokol}),
                     QStringList{"2.00|10.00|100.00"});
            QCOMPARE(f->redovi(QStringLiteral("SELECT Zalihe, Cena, Vrednost FROM Stanje WHERE Objekat = '01' AND Sifra = 10")),
                     QStringList{"8.00|10.00|80.00"});
            QCOMPARE(MojModul::NzIznos(sql(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Konto = '1320'")))
                         .toString(2),
                     QStringLiteral("105.00"));  // 8 × 10,00 of A, 5 × 5,00 of B
            QCOMPARE(MojModul::NzIznos(sql(QStringLiteral("SELECT SUM(Potrazuje) FROM tPromet WHERE Protokol = ? AND "
                                                          "Konto LIKE '4700%'"),
                                           {protokol}))
                         .toString(2),
                     QStringLiteral("42.00"));
        }
    }

    void deleteFromTheWindow()
    {
        QVERIFY(f->zapisnik(1, 501, QStringLiteral("RA-0001"), false, {{f->kA, 3, "4.00", 21}}));
        QVERIFY(goods::OtpisPodaci(f->con()).Knjizi(1).uspeh());
        QVERIFY(otvori());
        f->messages.answer(MsgNo);
        klik(w->Navigator, "cmdBrisanje");
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Brisanje dokumenta"));
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Otpis0")).toInt(), 1);
        QCOMPARE(f->zalihe(f->kA), 7.0);
        f->messages.answer(MsgYes);
        klik(w->Navigator, "cmdBrisanje");
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Otpis0")).toInt() + sql(QStringLiteral("SELECT COUNT(*) FROM Otpis")).toInt(), 0);
        QCOMPARE(f->zalihe(f->kA), 10.0);
        QCOMPARE(f->status.tekst, QStringLiteral("Dokument izbrisan iz robnog knjigovodstva"));
    }

    void printedRecord()
    {
        QVERIFY(f->uKnjige(503));
        QVERIFY(f->zapisnik(1, 503, QStringLiteral("RA-0001"), true, {{f->kA, 2, "100.00", 21}, {f->kB, 1, "50.00", 7}}));
        QVERIFY(f->zapisnik(2, 503, QStringLiteral("RA-0002"), true, {}));
        QList<QStringList> odstampano;
        frmOtpis::postaviStampac([&](const frmOtpis::Stampa& s, std::shared_ptr<ado::Recordset> rs) {
            QCOMPARE(s.izvestaj, QStringLiteral("Rashod"));
            odstampano << (QStringList{s.naslov, QString::number(rs->recordCount())} + odstampaj(s, *rs));
        });
        QVERIFY(otvori());
        klik(w->Navigator, "cmdPrvi");
        klik(w->Navigator, "cmdStampa");
        QCOMPARE(odstampano.size(), 1);
        const QStringList& t = odstampano.first();
        QCOMPARE(t.at(0), QStringLiteral("Rashod Robe"));
        QCOMPARE(t.at(1), QStringLiteral("2"));
        QVERIFY2(t.contains(QStringLiteral("Rashod Robe")), qPrintable(t.join(u'|')));
        QVERIFY2(t.contains(QStringLiteral("Magacin")), qPrintable(t.join(u'|')));
        QVERIFY2(t.contains(QStringLiteral("Marko")), qPrintable(t.join(u'|')));
        QVERIFY2(t.contains(QStringLiteral("45.50")), qPrintable(t.join(u'|')));
        QVERIFY2(t.contains(QStringLiteral("Jabuka")), qPrintable(t.join(u'|')));
        // A record without lines prints no rows.
        klik(w->Navigator, "cmdSledeci");
        klik(w->Navigator, "cmdStampa");
        QCOMPARE(odstampano.size(), 2);
        QCOMPARE(odstampano.at(1).at(1), QStringLiteral("0"));
        QVERIFY(!odstampano.at(1).contains(QStringLiteral("Jabuka")));
    }
};

VRK_TEST_MAIN(TstFrmOtpis)
#include "tst_frmotpis.moc"
