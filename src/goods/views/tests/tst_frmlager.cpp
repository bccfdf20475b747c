// The lager list window headless on both databases: the date rule, the
// opening, the location and supplier fields, the option interplay, the
// choice lists, the grid's columns and widths, the empty list's message,
// the footers and the panel toggle.
#include "testsupport/TestMain.h"
#include "../../tests/PostingFixture.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/session/OpcijeStampe.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "core/settings/SettingsFiles.h"
#include "core/launch/ProgramInfo.h"
#include "platform/settings/Registry.h"
#include "goods/views/frmLager.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportField.h"

#include <QtCore/QTemporaryDir>

#include <QtTest/QTest>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>

using namespace vrk;
using goods::frmLager;

// Drives a real lager window through its widgets and methods and reads the results back from the
// same widgets, the fixture's recorded messages and the print jobs it collects. Before each test
// init builds a fresh database for the current dialect, seeds the master data, resets the global
// settings and installs the hooks. A typical test adds stock rows, opens the window, runs the
// selection and compares captions, footers or texts. For printing, the window hands its job to a
// hook instead of a printer, and the test renders that job itself to see which texts reach the
// pages.
class TstFrmLager : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;
    // The pointer turns null when the window is destroyed, so cleanup can delete it whether a test
    // opened a window, replaced it or never had one.
    QPointer<frmLager> w;

    // Returns false when the insert fails, so callers wrap it in QVERIFY. The row has to be there
    // before the list is selected, not before the window opens: optionInterplay adds its row with
    // the window already open.
    bool stanje(const QString& objekat, int sifra, double zalihe, double cena)
    {
        return f->con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija, Cena, NabCena, MPCena) "
                                               "VALUES (?, ?, ?, 0, ?, 1, 0)"),
                                {objekat, sifra, zalihe, cena});
    }
    // Overwrites w without deleting what it held, so a test that needs a second window deletes the
    // first one itself, as opening does.
    frmLager* otvori()
    {
        w = new frmLager();
        w->resize(1000, 700);
        // The window must be shown, because isVisible() of a child widget stays false while its
        // window is hidden, and many checks rest on it.
        w->show();
        return w;
    }
    // Filled by the hook set in init, one entry for each print request in the order of the clicks.
    // It is a member of the test object, which outlives a single test, so init empties it.
    QList<frmLager::Stampa> m_stampano;

    // Renders the chosen report over the rows handed over into a PDF; the
    // texts of its pages.
    static QStringList odstampaj(const frmLager::Stampa& s)
    {
        reports::ReportError greska;
        auto r = reports::DefinitionLoader::load(QStringLiteral(VRK_REPORT_DEFINITIONS "/Robno.xml"), s.izvestaj,
                                                 &greska);
        // Failures come back as a one-element list. The caller's search for an item name then
        // fails, and QVERIFY2 shows the reason in its message.
        if (!r)
            return {QStringLiteral("greska: ") + greska.message()};
        // Both fields are optional in a report definition, so a missing one is passed over. Their
        // texts have to be set before render() lays out the pages.
        if (reports::ReportField* f = r->field(QStringLiteral("lblUslov")))
            f->setText(s.uslov);
        if (reports::ReportField* f = r->field(QStringLiteral("Vidljivo")))
            f->setText(s.vidljivo);
        // The report receives a plain pointer to the rows; the job passed in has to keep them
        // alive until the rendering is over.
        r->setRecordset(s.podaci.get());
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
        // An empty file counts as a failure too, even when the writer reports success. The
        // directory and the PDF vanish when dir goes out of scope.
        if (!reports::writePdf(doc, dir.path() + QStringLiteral("/l.pdf"), &zasto)
            || QFileInfo(dir.path() + QStringLiteral("/l.pdf")).size() <= 0)
            return {QStringLiteral("pdf: ") + zasto};
        return tekstovi;
    }
    QStringList natpisi() const
    {
        QStringList out;
        for (int i = 0; i < w->gridStanje->columnCount(); ++i)
            out << w->gridStanje->column(i)->caption();
        return out;
    }

private slots:
    // This is the global data table: every test function runs once for each dialect row, and init
    // reads the row with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            // Dialect 3 is PostgreSQL. Its failed preparation is a skip only when no server is
            // configured; with a server given, the same failure fails the test, as it does for the
            // other dialect.
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        // Location 07 has type 4 and exists to be left out of the location list. Category 12 on
        // level 2 and 1201 on level 4 feed the two category lists, and partner 000007 is the
        // supplier that the supplier and title checks look up.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa) VALUES ('P1', 'Opsta', 21)"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('07', 'Proizvodnja', 4, 0)"),
                           QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (2, 12, 'Pica')"),
                           QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 1201, 'Sokovi')"),
                           QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('000007', 'Dobavljac doo')"),
                           QStringLiteral("UPDATE Artikli SET Dobavljac = '000007' WHERE Sifra = 1")}));
        // These settings are shared by the whole process and tests change them. The opening test
        // leaves 07 as the default location, and without this reset the next window would open
        // with no location chosen.
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
        app::konfiguracija().ArtikalBarkodSifra = 0;
        app::konfiguracija().MaskaArtikal = QString();
        // With the current year the date rule yields today, which the opening test expects in the
        // date box.
        app::appState().Godina = QString::number(QDate::currentDate().year());
        app::appState().NazivFirme = QStringLiteral("Firma");
        app::opcije().PdvAktivan = true;
        app::prava() = app::PravaKorisnika{};
        // Every right is granted here; withoutStockRight replaces this before it opens its window.
        app::postaviProveruPrava([](const QString&, int) { return true; });
        frmLager::postaviIzborDobavljaca({});
        m_stampano.clear();
        frmLager::postaviStampac([this](const frmLager::Stampa& s) { m_stampano << s; });
    }
    void cleanup()
    {
        // The window goes first, while its hooks and the database it lists from still exist.
        delete w;
        app::postaviProveruPrava({});
        frmLager::postaviIzborDobavljaca({});
        frmLager::postaviStampac({});
        f.reset();
    }

    // Today is fixed at 15 March 2024, so the clock has no influence. The same year runs from 1
    // January to today. A later year, 2025, runs to its own 31 December and the proposed date is
    // its first day, since today lies before it. An earlier year, 2022, starts on its 1 January
    // but still ends today.
    void dateRule_data()
    {
        QTest::addColumn<QString>("godina");
        QTest::addColumn<QDate>("od");
        QTest::addColumn<QDate>("doDana");
        QTest::addColumn<QDate>("vrednost");
        QTest::newRow("ova") << "2024" << QDate(2024, 1, 1) << QDate(2024, 3, 15) << QDate(2024, 3, 15);
        QTest::newRow("sledeca") << "2025" << QDate(2025, 1, 1) << QDate(2025, 12, 31) << QDate(2025, 1, 1);
        QTest::newRow("ranija") << "2022" << QDate(2022, 1, 1) << QDate(2024, 3, 15) << QDate(2024, 3, 15);
    }
    void dateRule()
    {
        QFETCH(QString, godina);
        QDate od, doDana, vrednost;
        frmLager::PraviloDatuma(QDate(2024, 3, 15), godina, od, doDana, vrednost);
        QTEST(od, "od");
        QTEST(doDana, "doDana");
        QTEST(vrednost, "vrednost");
    }

    // Opening: the default location chosen and written, the lists filled,
    // the VAT column shown and ticked, print and till disabled.
    void opening()
    {
        otvori();
        QCOMPARE(w->Text1->text(), QStringLiteral("01"));
        QCOMPARE(w->cboObj->currentText(), QStringLiteral("01 Magacin"));
        QCOMPARE(w->cboObj->itemText(1), QStringLiteral("VELEPRODAJA"));
        // colObjekti runs parallel to the combo box. Its first three entries are not locations and
        // carry "-1", so the first real code, 01, sits at index 3 and 02 at index 4.
        QCOMPARE(w->colObjekti.mid(0, 4), (QStringList{"-1", "-1", "-1", "01"}));
        QVERIFY(!w->colObjekti.contains(QStringLiteral("07")));
        // The entry has the code on both sides of the name, and the print title later takes it
        // over in this form.
        QCOMPARE(w->cboKat[0]->itemText(1), QStringLiteral("12 Pica 12"));
        QCOMPARE(w->cboKat[1]->currentText(), QStringLiteral("Sve kategorije"));
        QCOMPARE(w->txtKat[1]->text(), QStringLiteral("0"));
        QVERIFY(w->chkKolone[5]->isVisible() && w->chkKolone[5]->isChecked());
        // The index of a box matters throughout: 0 is the stock, 2 the selling price, 3 the value
        // and 5 the price with VAT. The same index gives the box its bit in the print mask.
        QVERIFY(w->chkKolone[0]->isChecked() && w->chkKolone[2]->isChecked() && w->chkKolone[3]->isChecked());
        QVERIFY(!w->chkKolone[1]->isEnabled());
        QVERIFY(!w->cmdStampa->isEnabled());
        QVERIFY(!w->gridStanje->isVisible());
        // Before the first list the options panel stands along the top edge,
        // not in the middle of the empty window.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The position is settled only once the window has been exposed, so the wait has to come
        // before this check.
        QCOMPARE(w->picLager->geometry().top(), 0);
        QCOMPARE(w->lblDobavljac->text(), QString());
        QCOMPARE(w->DTPicker1->date(), QDate::currentDate());

        // A production location as the default is not in the list.
        delete w;
        // The default location is applied while a window opens, so changing it calls for a new
        // window.
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("07");
        otvori();
        QCOMPARE(w->cboObj->currentIndex(), -1);
        QCOMPARE(w->Text1->text(), QString());
    }

    // The location field and list follow each other; leaving the field
    // capitalises it and refuses what is neither a group, a code nor a list.
    void locationField()
    {
        otvori();
        w->Text1->setText(QStringLiteral("vp"));
        // The lower-case text matches no entry until the validation has capitalised it, so the
        // list loses its selection in between.
        QCOMPARE(w->cboObj->currentIndex(), -1);
        // The result says whether the input is refused: false lets the user leave the field, true
        // holds him there.
        QVERIFY(!w->Text1_Validate());
        QCOMPARE(w->Text1->text(), QStringLiteral("VP"));
        QCOMPARE(w->cboObj->currentText(), QStringLiteral("VELEPRODAJA"));
        // A comma-separated list of codes is accepted although no single entry of the combo box
        // can stand for it.
        w->Text1->setText(QStringLiteral("001,002"));
        QVERIFY(!w->Text1_Validate());
        QCOMPARE(w->cboObj->currentIndex(), -1);
        // Refused are an empty field, the "-1" that marks the entries without a location, and a
        // code that does not exist.
        for (const QString& t : {QString(), QStringLiteral("-1"), QStringLiteral("999")}) {
            w->Text1->setText(t);
            QVERIFY2(w->Text1_Validate(), qPrintable(t));
        }
        w->cboObj->setCurrentIndex(2);
        w->cboObj_Click();
        QCOMPARE(w->Text1->text(), QStringLiteral("MP"));
        w->cboObj->setCurrentIndex(4);
        w->cboObj_Click();
        QCOMPARE(w->Text1->text(), QStringLiteral("02"));
    }

    // The supplier's name or the hint; the pick list's cancel clears the box.
    void supplierField()
    {
        otvori();
        w->txtDobavljac->setText(QStringLiteral("000007"));
        QCOMPARE(w->lblDobavljac->text(), QStringLiteral("Dobavljac doo"));
        // An apostrophe in the typed code must end as an unknown partner with the hint, not as an
        // error of the lookup.
        w->txtDobavljac->setText(QStringLiteral("O'B"));
        QCOMPARE(w->lblDobavljac->text(), QStringLiteral("Neispravna šifra poslovnog partnera, F4 za prikaz i traženje"));
        int pitano = 0;
        // The hook replaces the pick list. It answers with an empty value, meaning cancel, only
        // when the rows offered are exactly one; otherwise it returns "x", which makes the check
        // for an empty field fail.
        frmLager::postaviIzborDobavljaca([&pitano](ado::Recordset* rs) {
            ++pitano;
            return rs && rs->recordCount() == 1 ? QVariant() : QVariant(QStringLiteral("x"));
        });
        w->cmdList->click();
        QCOMPARE(pitano, 1);
        QCOMPARE(w->txtDobavljac->text(), QString());
        QCOMPARE(w->lblDobavljac->text(), QStringLiteral("Svi dobavljači"));
    }

    // The option boxes' rules.
    void optionInterplay()
    {
        otvori();
        // click() emits clicked as a user's click does, while setChecked() does not, so the rules
        // between the boxes are tried with click().
        w->chkLagerGrupe->click();
        QVERIFY(w->chkZbirno->isChecked());
        QVERIFY(!w->chkLagerKategorije->isChecked() && !w->chkKolone[2]->isChecked() && !w->chkKolone[5]->isChecked());
        // The rule works in one direction: grouping switches the summary on, but taking the
        // grouping back leaves the summary ticked.
        w->chkLagerGrupe->click();
        QVERIFY(w->chkZbirno->isChecked());
        w->chkPoObj->click();
        QVERIFY(!w->chkNeGrupe->isEnabled());
        // The box is released again but does not come back ticked.
        w->chkPoObj->click();
        QVERIFY(w->chkNeGrupe->isEnabled() && !w->chkNeGrupe->isChecked());
        w->chkLagerTarife->click();
        QVERIFY(w->chkKolone[4]->isChecked() && w->chkKolone[5]->isChecked());
        w->chkDan->click();
        QVERIFY(w->DTPicker1->isEnabled());

        // The price list keeps the selling price alone and selects at once.
        QVERIFY(stanje("01", 1, 4, 10));
        // Summary and date are taken back first, so the price list starts from a plain list.
        w->chkZbirno->setChecked(false);
        w->chkDan->click();
        w->chkCijenik->click();
        for (int i = 0; i < 8; ++i)
            QCOMPARE(w->chkKolone[i]->isChecked(), i == 2);
        QVERIFY(!w->Frame1->isEnabled() && !w->chkPoObj->isEnabled());
        QVERIFY(w->gridStanje->isVisible());
        QCOMPARE(natpisi(), (QStringList{"Artikal", "Naziv Artikla", "Jm", "Pak", "Cijena"}));
        w->chkCijenik->click();
        QVERIFY(w->Frame1->isEnabled() && w->chkPoObj->isEnabled());
        // Leaving the price list unlocks the frames but does not restore the columns ticked before
        // it; the selling price stays the only one of the two.
        QVERIFY(w->chkKolone[2]->isChecked() && !w->chkKolone[0]->isChecked());
    }

    // The grid's columns for the default options and as of a date; the
    // footers hold the count and the value; the name takes what remains.
    void gridAndTotals()
    {
        // The rows are worth 4 x 10 = 40 and 1 x 5 = 5, which gives the 45,00 expected in the
        // footer.
        QVERIFY(stanje("01", 1, 4, 10) && stanje("01", 2, 1, 5));
        otvori();
        w->cmdIzbor->click();
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(natpisi(), (QStringList{"Artikal", "Naziv Artikla", "Jm", "Pak", "Zalihe", "Cijena", "Cena sa PDV",
                                         "Vrednost"}));
        QCOMPARE(w->gridStanje->rowCount(), 2);
        // The first column's footer holds the number of rows, not a sum of the codes.
        QCOMPARE(w->gridStanje->column(0)->footerText(), QStringLiteral("2"));
        // The value stands under "Vrednost"; a price column sums nothing.
        QCOMPARE(w->gridStanje->column(7)->footerText(), QStringLiteral("45,00"));
        QVERIFY(w->gridStanje->column(5)->footerText().isEmpty());
        QVERIFY(w->cmdStampa->isEnabled());

        // Code choice "Šifra": the first column shows and is captioned Sifra.
        w->cboArt->setCurrentIndex(2);
        w->cboArt_Click();
        // The column is bound to the new field at once, before the next selection. The choice also
        // goes into the shared print options.
        QCOMPARE(w->gridStanje->column(0)->dataField(), QStringLiteral("Sifra"));
        QCOMPARE(app::opcijeStampe().IzborSifreArtikla, qint16(2));
        w->chkKolone[5]->setChecked(false);
        w->cmdIzbor->click();
        QCOMPARE(w->gridStanje->column(0)->width(), 840);
        // Both widths are passed in, so the exact result does not depend on the size of the test
        // window.
        w->PostaviSirinuNaziva(11000, 600);
        QCOMPARE(w->gridStanje->column(1)->width(), 5430);

        w->chkDan->click();
        w->cmdIzbor->click();
        // A list as of a date adds receipts and issues before the stock and two category columns
        // at the end. The price with VAT is missing because its box was cleared above.
        QCOMPARE(natpisi(), (QStringList{"Sifra", "Naziv Artikla", "Jm", "Pak", "Ulaz", "Izlaz", "Zalihe", "Cijena",
                                         "Vrednost", "Kategorija", "KategorijaIme"}));
        w->chkPoObj->click();
        w->cmdIzbor->click();
        // Listing by location puts its column between the unit and the package.
        QCOMPARE(natpisi().mid(2, 3), (QStringList{"Jm", "Obj", "Pak"}));
    }

    // An empty list: the message, print disabled, the grid left alone.
    void emptyList()
    {
        otvori();
        w->cmdIzbor->click();
        // The whole list of messages is compared, so a second message would fail the test as well.
        QCOMPARE(f->messages.texts(), QStringList{"Na ovom objektu nemate nista na zalihama"});
        QVERIFY(!w->cmdStampa->isEnabled());
        QVERIFY(!w->gridStanje->isVisible());
    }

    // PageUp collapses and restores the panel with its frames and the card.
    void panelToggleAndKeys()
    {
        QVERIFY(stanje("01", 1, 4, 10));
        otvori();
        // Focus belongs to the active window only, and the check of focusWidget() further down
        // depends on it.
        QApplication::setActiveWindow(w);
        w->Text1->setFocus();
        QTest::keyClick(w->Text1, Qt::Key_PageUp);
        // The constant is divided by 15 to get the pixels in which maximumHeight() counts.
        QCOMPARE(w->picLager->maximumHeight(), frmLager::kVisinaZatvoreno / 15);
        QVERIFY(!w->OpcijeOtvorene && !w->cmdExtra[3]->isEnabled());
        // The button does the same as the key and opens the panel again.
        w->cmdExtra[5]->click();
        // Opened: the designed height, or more where the options' rows need it.
        QCOMPARE(w->picLager->maximumHeight(), w->visinaOtvorenihOpcija());
        QVERIFY(w->picLager->maximumHeight() >= frmLager::kVisinaOtvoreno / 15);
        QVERIFY(w->OpcijeOtvorene && w->cmdExtra[3]->isEnabled() && w->Frame1->isEnabled());

        // PageDown in the field runs the selection and moves the focus into the grid, where the
        // keypad's plus then enlarges the font by one point.
        QTest::keyClick(w->Text1, Qt::Key_PageDown);
        QVERIFY(w->gridStanje->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->gridStanje->view()));
        const int pre = w->gridStanje->font().pointSize();
        QTest::keyClick(w->gridStanje->view(), Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(w->gridStanje->font().pointSize(), pre + 1);
    }

    // Without the right "Zalihe" the stock stays chosen and the card closed.
    void withoutStockRight()
    {
        app::postaviProveruPrava([](const QString&, int) { return false; });
        otvori();
        QVERIFY(w->chkKolone[0]->isChecked() && !w->chkKolone[0]->isEnabled());
        QVERIFY(!w->cmdExtra[3]->isEnabled());
        // Two calls close and reopen the panel. Reopening normally enables the card button again,
        // and that must not bypass the missing right.
        w->PrikaziSkloniOpcije();
        w->PrikaziSkloniOpcije();
        QVERIFY(!w->cmdExtra[3]->isEnabled());
    }

    // The print: the column mask, the report the options choose, the title
    // of the filters; the report renders the list's rows into a PDF.
    void print()
    {
        QVERIFY(stanje("01", 1, 4, 10) && stanje("01", 2, 1, 5));
        otvori();
        w->chkKolone[5]->setChecked(false);
        // Each ticked box adds 2 to the power of its index: boxes 0, 2 and 3 give 1 + 4 + 8 = 13,
        // and all eight give 255. With no box ticked the mask is an empty text, not "0".
        QCOMPARE(w->Vidljivo(), QStringLiteral("13"));
        for (QCheckBox* c : w->chkKolone)
            c->setChecked(true);
        QCOMPARE(w->Vidljivo(), QStringLiteral("255"));
        for (QCheckBox* c : w->chkKolone)
            c->setChecked(false);
        QCOMPARE(w->Vidljivo(), QString());

        QCOMPARE(w->IzvestajStampe(), QStringLiteral("Lager lista"));
        // Several boxes are ticked at once to fix which one wins. The box for the N report
        // outranks the tariffs, and the price list outranks tariffs, date and location together.
        // The date decides when it is left alone.
        w->chkNeGrupe->setChecked(true);
        w->chkLagerTarife->setChecked(true);
        QCOMPARE(w->IzvestajStampe(), QStringLiteral("Lager listaN"));
        w->chkNeGrupe->setChecked(false);
        QCOMPARE(w->IzvestajStampe(), QStringLiteral("Lager lista po Tarifama"));
        w->chkCijenik->setChecked(true);
        w->chkDan->setChecked(true);
        w->chkPoObj->setChecked(true);
        QCOMPARE(w->IzvestajStampe(), QStringLiteral("Lager cijenik"));
        w->chkCijenik->setChecked(false);
        w->chkLagerTarife->setChecked(false);
        w->chkPoObj->setChecked(false);
        QCOMPARE(w->IzvestajStampe(), QStringLiteral("Lager lista Stanje"));
        w->chkDan->setChecked(false);

        // The blank at the end belongs to the title; the search in the printed texts below needs
        // the exact string.
        QCOMPARE(w->NaslovStampe(), QStringLiteral("Za objekat: 01 Magacin "));
        w->txtArt[1]->setText(QStringLiteral("5"));
        w->cboKat[0]->setCurrentIndex(1);
        w->txtDobavljac->setText(QStringLiteral("000007"));
        QCOMPARE(w->NaslovStampe(), QStringLiteral("Za objekat: 01 Magacin , Dobavljac: 000007 Dobavljac doo Grupa: 12 Pica 12 artikli do 5"));
        // A supplier without a name in the partner table is left out of the title altogether, code
        // included.
        w->txtDobavljac->setText(QStringLiteral("999999"));
        QVERIFY(!w->NaslovStampe().contains(QStringLiteral("Dobavljac")));
        // The filters are emptied again so that the list covers both items and the title is back
        // to the location alone.
        w->txtDobavljac->clear();
        w->cboKat[0]->setCurrentIndex(0);
        w->txtArt[1]->clear();

        // All boxes were cleared above, so the default columns are ticked again to get the mask
        // 13.
        for (int i : {0, 2, 3})
            w->chkKolone[i]->setChecked(true);
        // The print button is disabled until a selection has found rows, so this click has to come
        // first.
        w->cmdIzbor->click();
        w->cmdStampa->click();
        QCOMPARE(m_stampano.size(), 1);
        // A copy is taken because the later print appends to m_stampano.
        const frmLager::Stampa s = m_stampano.first();
        QCOMPARE(s.izvestaj, QStringLiteral("Lager lista"));
        QCOMPARE(s.vidljivo, QStringLiteral("13"));
        const QStringList tekst = odstampaj(s);
        QVERIFY2(tekst.contains(QStringLiteral("Artikal 1")) && tekst.contains(QStringLiteral("Artikal 2")),
                 qPrintable(tekst.join(u'|')));
        // This shows the mask at work on the page: the heading of a ticked column is printed, that
        // of an unticked one is not.
        QVERIFY(tekst.contains(QStringLiteral("Zalihe")) && !tekst.contains(QStringLiteral("Nab. cijena")));
        QVERIFY(tekst.contains(QStringLiteral("Za objekat: 01 Magacin ")));

        // Every lager report renders the list's rows with its columns.
        for (const char* ime : {"Lager listaN", "Lager lista po Tarifama", "Lager lista po objektima", "Lager cijenik",
                                "Lager cijenikN", "Popisna Lista Blanko"}) {
            // Only the report name changes; rows, mask and title stay those of the first print, so
            // the same rows must render again and again.
            frmLager::Stampa t = s;
            t.izvestaj = QString::fromLatin1(ime);
            const QStringList x = odstampaj(t);
            QVERIFY2(x.contains(QStringLiteral("Artikal 2")), qPrintable(t.izvestaj + u':' + x.join(u'|')));
        }

        // The blank count list prints the window's own rows.
        w->cmdExtra[0]->click();
        QCOMPARE(m_stampano.size(), 2);
        QCOMPARE(m_stampano.last().izvestaj, QStringLiteral("Popisna Lista Blanko"));
        QCOMPARE(m_stampano.last().uslov, QStringLiteral("Objekat 01"));
        // isNull() is stricter than isEmpty(): this list gets no mask at all, unlike a lager list
        // with every box cleared.
        QVERIFY(m_stampano.last().vidljivo.isNull());
    }

    // The HTML export writes the file of the setting and names it.
    void htmlExport()
    {
        QVERIFY(stanje("01", 1, 4, 10));
        otvori();
        w->cmdIzbor->click();
        QTemporaryDir dir;
        const QString fajl = dir.filePath(QStringLiteral("lager.htm"));
        // The export takes its path from this user setting, which steers it into the temporary
        // directory.
        app::userRegistry().setValue(app::programTitle(), QStringLiteral("Lager"), QStringLiteral("HtmlFajl"), fajl);
        w->cmdExtra[1]->click();
        QFile h(fajl);
        QVERIFY(h.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(h.readAll());
        QVERIFY(html.contains(QStringLiteral("Lager lista za objekat 01")) && html.contains(QStringLiteral("Artikal 1")));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Lager lista exportovana u fajl ") + fajl});
        // The setting outlives the test, so it is emptied again. An empty value makes HtmlFajl()
        // fall back to a default path ending in Lager.htm.
        app::userRegistry().setValue(app::programTitle(), QStringLiteral("Lager"), QStringLiteral("HtmlFajl"), QString());
        QVERIFY(frmLager::HtmlFajl().endsWith(QStringLiteral("Lager.htm")));
    }

    // The registered name opens a new window each time.
    void registeredName()
    {
        // The name has to be registered before otvoriFormu can find it.
        frmLager::registruj();
        const app::Ishod a = app::otvoriFormu(QStringLiteral("frmLager"));
        const app::Ishod b = app::otvoriFormu(QStringLiteral("frmLager"));
        QVERIFY(a.forma && b.forma && a.forma != b.forma);
        // These windows are not held in w, so cleanup would not remove them; they are deleted here
        // while the database is still open.
        delete a.forma;
        delete b.forma;
    }
};

VRK_TEST_MAIN(TstFrmLager)
#include "tst_frmlager.moc"
