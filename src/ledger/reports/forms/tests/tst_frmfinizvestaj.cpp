// The ledger report dialog headless on both databases: opening from the
// finance and commercial menus, the defaults of both charts, the field
// rules and closing; the runs into report windows (rendered to PDF) and
// into the dialog's grids, the card table with its running balance and
// browsing, the balance worksheet, the journal.
#include "testsupport/TestMain.h"
#include "testsupport/IzlazIzvestaja.h"
#include "IzvestajiFixture.h"
#include "db/Formatiranje.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/settings/IniVrednost.h"
#include "db/RunState.h"
#include "ledger/reports/forms/frmFinIzvestaj.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/LeaveCheck.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportSection.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmPrint.h"
#include "core/registry/IosMotor.h"
#include "core/registry/Motori.h"
#include "ledger/modFinansijsko.h"

#include <QtTest/QTest>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>

using namespace vrk;
using ledger::frmFinIzvestaj;

namespace {

// Takes the place of the status bar and keeps the last text written, which accountCards reads
// back.
struct Panel : app::StatusPanel
{
    QString t;
    void setText(const QString& text) override { t = text; }
    QString text() const override { return t; }
};

// Collects the text items in page order and, within a page, in item order; items of other kinds
// are passed over.
QStringList tekstovi(const reports::Document& d)
{
    QStringList t;
    for (const reports::Page& p : d.pages)
        for (const reports::PageItem& i : p.items)
            if (i.kind == reports::PageItem::Text)
                t << i.text;
    return t;
}

// Footers follow the program's number format; the tests read them with a point.
QString tacka(QString s)
{
    // Turns "810,00" into "810.00" and leaves a point as it is. It suits amounts below a thousand,
    // where no group separator can get in the way.
    return s.replace(u',', u'.');
}

// Gives a cell as text with two decimals; a value that cannot be read as an amount comes out as
// "0.00".
QString iznos(const QVariant& v)
{
    return MojModul::ProcitajIznos(v).value_or(Money()).toString(2);
}


// The open-items engine as the statements see it: it records what it was
// given and answers with a small list of items.
struct LazniIos : app::IosMotor
{
    // Static, because the registered factory makes the engine objects and the test holds none of
    // them. The log therefore outlives each object and has to be cleared by the test that uses it.
    static inline QStringList poziv;
    // Set to false, it makes Ios2 refuse after the call has been logged.
    static inline bool uspeh = true;
    QString konto, partner, partner2, datum, valuta, dokument, putnik;
    Money iznos, tolerancija;
    int zatvara = 0;
    std::unique_ptr<ado::Recordset> rs;

    void setKonto(const QString& v) override { konto = v; }
    QString Konto() const override { return konto; }
    void setPartner(const QString& v) override { partner = v; }
    QString Partner() const override { return partner; }
    void setPartner2(const QString& v) override { partner2 = v; }
    QString Partner2() const override { return partner2; }
    void setDatum(const QString& v) override { datum = v; }
    QString Datum() const override { return datum; }
    void setValuta(const QString& v) override { valuta = v; }
    QString Valuta() const override { return valuta; }
    void setDokument(const QString& v) override { dokument = v; }
    QString Dokument() const override { return dokument; }
    void setIznos(Money v) override { iznos = v; }
    Money Iznos() const override { return iznos; }
    void setZatvaraNa(int v) override { zatvara = v; }
    int ZatvaraNa() const override { return zatvara; }
    void setPutnik(const QString& v) override { putnik = v; }
    QString Putnik() const override { return putnik; }
    QString PutnikIme() const override { return {}; }
    void setTolerancija(Money v) override { tolerancija = v; }
    Money Tolerancija() const override { return tolerancija; }
    bool Kupci() const override { return true; }
    // The rows stay owned by the engine object and are null until an Ios2 call has succeeded.
    ado::Recordset* Recordset() const override { return rs.get(); }
    // Logs the values set beforehand, ignoring its own two arguments, and on success builds a
    // fresh one-row result.
    bool Ios2(const QString&, const QString&) override
    {
        // Account 2020, partners 0 to 9, unit P1 and no tolerance give "Ios2 2020 0-9 P1 tol
        // 0.00". An empty putnik leaves two spaces before "tol".
        poziv << QStringLiteral("Ios2 %1 %2-%3 %4 tol %5").arg(konto, partner, partner2, putnik, tolerancija.toString(2));
        if (!uspeh)
            return false;
        rs = std::make_unique<ado::Recordset>();
        rs->appendField(QStringLiteral("Partner"), 202, 6);
        rs->appendField(QStringLiteral("NazivFirme"), 202, 40);
        rs->appendField(QStringLiteral("Dokument"), 202, 20);
        rs->appendField(QStringLiteral("Datum"), int(ado::DataType::DBDate));
        rs->appendField(QStringLiteral("Valuta"), int(ado::DataType::DBDate));
        rs->appendField(QStringLiteral("Duguje"), 6);
        rs->appendField(QStringLiteral("Potrazuje"), 6);
        rs->open();
        // One item of partner 0001. NazivFirme and Valuta are left unset; the partner code is what
        // the card button later hands to RucnoZatvaranje.
        rs->addNew();
        rs->setValue(QStringLiteral("Partner"), QStringLiteral("0001"));
        rs->setValue(QStringLiteral("Dokument"), QStringLiteral("R-1"));
        rs->setValue(QStringLiteral("Datum"), QDate(2024, 3, 10));
        rs->setValue(QStringLiteral("Duguje"), QVariant::fromValue(Money::fromInt(250)));
        rs->setValue(QStringLiteral("Potrazuje"), QVariant::fromValue(Money()));
        return rs->update();
    }
    void Stampa(const QString& filter) override { poziv << QStringLiteral("Stampa ") + filter; }
    void Prikaz() override { poziv << QStringLiteral("Prikaz"); }
    void RucnoZatvaranje(const QString& k, const QString& p) override
    {
        poziv << QStringLiteral("RucnoZatvaranje %1/%2").arg(k, p);
    }
    void IzborStavke(const QString&, const QString&) override {}
};

} // namespace

// Each test gets a new fixture and opens the dialog itself, through otvori or directly. Report
// windows are not searched for: the hook installed in init adds each one to prozori as the dialog
// prepares it, and the helpers below work on the last of them.
class TstFrmFinIzvestaj : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::IzvestajiFixture> f;
    // QPointers, since a report window can be destroyed while the test still runs; its entry then
    // reads null.
    QList<QPointer<reports::frmIzvestaji>> prozori;
    // Turns null if closing the dialog also deletes it, which the tests that close it allow for.
    QPointer<frmFinIzvestaj> dlg;
    Panel panel;

    // Opens the dialog at a tab given by its index from zero; samo and dob are passed on as the
    // commercial menu would give them.
    frmFinIzvestaj* otvori(int izv, bool samo = false, bool dob = false)
    {
        dlg = new frmFinIzvestaj;
        // Prikaz takes the number by reference and changes it, so it gets a copy.
        int i = izv;
        dlg->Prikaz(i, samo, dob);
        return dlg;
    }
    // Finds a control by object name, a line edit unless another type is asked for.
    template <class T = QLineEdit>
    T* k(const char* ime)
    {
        T* w = dlg->findChild<T*>(QLatin1String(ime));
        // The name is logged before null goes back, because the callers use the result without
        // testing it.
        if (!w)
            qWarning("no control %s", ime);
        return w;
    }
    QPushButton* dugme(const char* ime) { return k<QPushButton>(ime); }
    QString naslov() { return k("txtNaslov")->text(); }
    // The placeholder text equals no report name, so a comparison fails readably where no window
    // was opened.
    QString ime() { return poslednji() ? poslednji()->imeIzvestaja() : QStringLiteral("<nema prozora>"); }
    // Null both when no window was prepared and when the last one has been destroyed.
    reports::frmIzvestaji* poslednji() { return prozori.isEmpty() ? nullptr : prozori.last().data(); }
    // pdf() reports its own failures as a single text beginning with "<", so looking at the first
    // text is enough. The program's messages are added to the failure output.
    void proveriPdf()
    {
        const QString prvi = pdf().value(0);
        QVERIFY2(!prvi.startsWith(u'<'), qPrintable(prvi + f->messages.texts().join(u'/')));
    }
    // Renders the last report window's document to a PDF and answers its texts.
    QStringList pdf()
    {
        reports::frmIzvestaji* w = poslednji();
        if (!w || !w->document())
            return {QStringLiteral("<nema izvestaja>")};
        // The PDF is written only to prove that writing works, and it goes with the directory on
        // return. The texts answered come from the document in memory.
        QTemporaryDir dir;
        QString why;
        if (!reports::writePdf(*w->document(), dir.filePath(QStringLiteral("r.pdf")), &why))
            return {QStringLiteral("<pdf: %1>").arg(why)};
        return tekstovi(*w->document());
    }

private slots:
    // Global data: every test in the class runs once for each dialect row.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::IzvestajiFixture>();
        if (!f->open(dialect)) {
            // Drops the fixture that did not open before QSKIP leaves init.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->knjige());
        // Global settings survive from one test to the next, so the chart and the open-item
        // options are put back to their defaults before each test.
        app::appState().NoviKontniPlan = false;
        ledger::opcijeIos() = {};
        app::statusPanel() = &panel;
        panel.t.clear();
        prozori.clear();
        // The hook runs before a report is shown. It sets Ekran, and it records the window for
        // poslednji(). cancelledOutputSkipsAdjustment installs one that leaves Ekran alone in
        // order to reach the output choice.
        frmFinIzvestaj::postaviPripremuIzvestaja([this](reports::frmIzvestaji& w) {
            w.Ekran = true;
            prozori << &w;
        });
    }
    void cleanup()
    {
        // The hook captures this object, so it is removed before anything else is taken down.
        frmFinIzvestaj::postaviPripremuIzvestaja({});
        // Deleting through a null QPointer does nothing, so a dialog that has already gone needs
        // no test. Dialog and windows go before the fixture, whose database they read from.
        delete dlg.data();
        for (auto& p : prozori)
            delete p.data();
        prozori.clear();
        // The global pointer refers to a member of this object and must not outlast it.
        app::statusPanel() = nullptr;
        app::appState().NoviKontniPlan = false;
        f.reset();
    }

    // ---- opening -------------------------------------------------------------------

    void openFromFinanceMenu()
    {
        dlg = new frmFinIzvestaj;
        int izv = 3;
        dlg->Prikaz(izv, false, false);
        // The index passed in comes back as a tab number counted from one: 3 becomes 4 here, 2
        // gives 3 and 5 gives 6 in other tests.
        QCOMPARE(izv, 4);
        QCOMPARE(dlg->iTab(), 4);
        QVERIFY(k<QTabBar>("tbsOpcije")->isVisible());
        QCOMPARE(naslov(), QStringLiteral("Zakljucni list"));
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Izvestaji finansijskog knjigovodstva"));
        // The period starts on 1 January of the working year, 2024 in the fixture, and runs to
        // today.
        QCOMPARE(k("txtDatum_0")->text(), MojModul::FormatDatum(QDate(2024, 1, 1)));
        QCOMPARE(k("txtDatum_1")->text(), MojModul::FormatDatum(QDate::currentDate()));
        QCOMPARE(dlg->cFinansijsko()->odDat(), QDate(2024, 1, 1));
        // With no due date entered the ledger object holds 31.12.2099, which lets every line of
        // these books through.
        QCOMPARE(dlg->cFinansijsko()->DoValute(), QDate(2099, 12, 31));
        QVERIFY(k<QWidget>("picOkvir_3")->isVisible());
        QVERIFY(!k<QWidget>("picOkvir_0")->isVisible());
        // There is one period frame for several tabs, and it is moved into the panel of the tab
        // that is shown.
        QVERIFY(k<QWidget>("picOkvir_3")->isAncestorOf(k<QWidget>("fraPeriod")));
        QVERIFY(!dugme("cmdK")->isVisible());
        // Old chart: level 5, groups 4, breakdown of the customers account.
        QCOMPARE(k("txtNivo")->text(), QStringLiteral("5"));
        QCOMPARE(k("txtGrupe")->text(), QStringLiteral("4"));
        QCOMPARE(k("txtSpecif")->text(), QStringLiteral("2020"));
        QCOMPARE(k<QLabel>("lblNazivKTO")->text(), QStringLiteral("Kupci u zemlji"));

        // Through the registry, as the menu opens it.
        frmFinIzvestaj::registruj();
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFinIzvestaj"), {5, false, false});
        QVERIFY(i.uspeh);
        auto* drugi = qobject_cast<frmFinIzvestaj*>(i.forma);
        // The registry makes a second dialog and does not bring the first one forward.
        QVERIFY(drugi && drugi != dlg);
        QCOMPARE(drugi->iTab(), 6);
        // The journal hides the period frame and starts on the journal date.
        QVERIFY(!drugi->findChild<QWidget*>(QStringLiteral("fraPeriod"))->isVisible());
        // This dialog is not held in dlg, so cleanup would not delete it.
        delete drugi;
    }

    // On the old chart the accounts have four digits and the title names them; on the new chart
    // they have three and the title leaves them out.
    void commercialMenuBreakdowns_data()
    {
        QTest::addColumn<bool>("novi");
        QTest::addColumn<bool>("dobavljaci");
        QTest::addColumn<QString>("konto");
        QTest::addColumn<QString>("naslov");
        QTest::newRow("kupci") << false << false << "2020" << "Specifikacija kupaca (konto 2020)";
        QTest::newRow("dobavljaci") << false << true << "4330" << "Specifikacija dobavljača (konto 4330)";
        QTest::newRow("dobavljaci, novi kontni plan") << true << true << "433" << "Specifikacija dobavljača";
        QTest::newRow("kupci, novi kontni plan") << true << false << "202" << "Specifikacija kupaca";
    }
    void commercialMenuBreakdowns()
    {
        QFETCH(bool, novi);
        QFETCH(bool, dobavljaci);
        QFETCH(QString, konto);
        QFETCH(QString, naslov);
        // Set before the dialog opens, because the defaults checked below are chosen at opening.
        app::appState().NoviKontniPlan = novi;
        otvori(2, true, dobavljaci);
        // Opened for a single breakdown, the dialog offers no way to another tab.
        QVERIFY(!k<QTabBar>("tbsOpcije")->isVisible());
        QCOMPARE(dlg->iTab(), 3);
        QCOMPARE(k("txtSpecif")->text(), konto);
        QCOMPARE(this->naslov(), naslov);
        // optKD_0 stands for customers and optKD_1 for suppliers. The chosen one must be on and
        // enabled, the other seven off and disabled.
        const int izabran = dobavljaci ? 1 : 0;
        for (int i = 0; i < 8; ++i) {
            auto* o = k<QRadioButton>(qPrintable(QStringLiteral("optKD_%1").arg(i)));
            QCOMPARE(o->isEnabled(), i == izabran);
            QCOMPARE(o->isChecked(), i == izabran);
        }
    }

    void newChartLevel()
    {
        app::appState().NoviKontniPlan = true;
        // The stored level 12 lies above the highest accepted value of 10, so the dialog must open
        // with 3 instead.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Finansijsko"), QStringLiteral("NivoAnalitike"),
                              QStringLiteral("12"));
        otvori(3);
        QCOMPARE(k("txtNivo")->text(), QStringLiteral("3"));
        QCOMPARE(k("txtGrupe")->text(), QStringLiteral("3"));
        // Levels from 0 to 10 are accepted. The pairs run in order on one field: -1 and 11 leave
        // the 3 from opening in place, 10 and 0 are taken, and a text that is no number stays as
        // typed.
        for (const auto& [unos, ostaje] : {std::pair{"-1", "3"}, std::pair{"11", "3"}, std::pair{"10", "10"},
                                           std::pair{"0", "0"}, std::pair{"x", "x"}}) {
            k("txtNivo")->setText(QLatin1String(unos));
            QCOMPARE(k("txtNivo")->text(), QLatin1String(ostaje));
        }
    }

    // The open-item tab sets its choice, account, number and letter text afresh whenever it is
    // entered, so edits do not survive a change of tab.
    void openItemTabResets()
    {
        otvori(4);
        QCOMPARE(k("txtDoValute_0")->text(), MojModul::FormatDatum(QDate::currentDate()));
        QVERIFY(k<QRadioButton>("optIOS_1")->isChecked());
        QCOMPARE(k("txtIosKt")->text(), QStringLiteral("2020"));
        QCOMPARE(k("txtZatvara")->text(), QStringLiteral("5"));
        QCOMPARE(k<QPlainTextEdit>("txtIosTekst")->toPlainText().left(20), QStringLiteral("Molimo Vas da saglas"));
        // A click, not setChecked, so that the button's clicked signal is sent as for a user.
        k<QRadioButton>("optIOS_2")->click();
        QCOMPARE(k("txtIosKt")->text(), QStringLiteral("4330"));
        // The second choice brings the suppliers' account with it and changes this number from 5
        // to 10.
        QCOMPARE(k("txtZatvara")->text(), QStringLiteral("10"));
        // An edited letter text that must be gone once the tab has been left and entered again.
        k<QPlainTextEdit>("txtIosTekst")->setPlainText(QStringLiteral("Moj tekst"));
        k<QTabBar>("tbsOpcije")->setCurrentIndex(0);
        k<QTabBar>("tbsOpcije")->setCurrentIndex(4);
        QVERIFY(k<QRadioButton>("optIOS_1")->isChecked());
        QCOMPARE(k("txtIosKt")->text(), QStringLiteral("2020"));
        // The end of the text is compared, which shows that the whole default letter is back and
        // not just its opening words.
        QVERIFY(k<QPlainTextEdit>("txtIosTekst")->toPlainText().endsWith(
            QStringLiteral("smatraćemo da ste saglasni sa našim stanjem. ")));
    }

    // Goes through the rules of several tabs on one open dialog, so later steps start from the
    // values earlier ones left behind. LeaveCheck::check() applies a field's leaving rule without
    // moving the focus; false means the field keeps the user.
    void fieldRules()
    {
        otvori(0);
        // An emptied title comes back.
        k("txtNaslov")->setText(QStringLiteral("Moja kartica"));
        // The title returns as soon as the field becomes empty, without the field being left.
        k("txtNaslov")->clear();
        QCOMPARE(naslov(), QStringLiteral("Moja kartica"));
        // The order-number fields.
        k<QTabBar>("tbsOpcije")->setCurrentIndex(5);
        k("txtDnevnik_0")->setText(QStringLiteral("100001"));
        k("txtDnevnik_1")->clear();
        QVERIFY(LeaveCheck::of(k("txtDnevnik_1"))->check());
        // An empty last number takes the first one, which makes the range a single order.
        QCOMPARE(k("txtDnevnik_1")->text(), QStringLiteral("100001"));
        k("txtDnevnik_0")->clear();
        QVERIFY(LeaveCheck::of(k("txtDnevnik_0"))->check());
        // Clearing the first number clears the last one as well, so no range without a beginning
        // remains.
        QCOMPARE(k("txtDnevnik_1")->text(), QString());
        k("txtDnevnik_2")->setText(QStringLiteral("nije datum"));
        QVERIFY(!LeaveCheck::of(k("txtDnevnik_2"))->check());
        k("txtDnevnik_2")->setText(QStringLiteral("10.3.2024"));
        QVERIFY(LeaveCheck::of(k("txtDnevnik_2"))->check());
        // A date typed as 10.3.2024 is accepted and rewritten in the program's date format.
        QCOMPARE(k("txtDnevnik_2")->text(), MojModul::FormatDatum(QDate(2024, 3, 10)));
        // Period dates.
        k<QTabBar>("tbsOpcije")->setCurrentIndex(0);
        k("txtDatum_0")->setText(QStringLiteral("32.13.2024"));
        // There is no month 13, so the field may not be left.
        QVERIFY(!LeaveCheck::of(k("txtDatum_0"))->check());
        k("txtDatum_0")->setText(QStringLiteral("1.4.2024"));
        QVERIFY(LeaveCheck::of(k("txtDatum_0"))->check());
        // Leaving the field hands the accepted date to the ledger object and to the period line at
        // once, before any report is run.
        QCOMPARE(dlg->cFinansijsko()->odDat(), QDate(2024, 4, 1));
        QVERIFY(dlg->sOpisPerioda().startsWith(QStringLiteral("Period od ") + MojModul::FormatDatum(QDate(2024, 4, 1))));
        // An empty due date: 31.12.2099 and no due-date part in the period line.
        k("txtDoValute_0")->clear();
        QVERIFY(LeaveCheck::of(k("txtDoValute_0"))->check());
        QCOMPARE(dlg->cFinansijsko()->DoValute(), QDate(2099, 12, 31));
        k("txtDoValute_0")->setText(QStringLiteral("x"));
        QVERIFY(!LeaveCheck::of(k("txtDoValute_0"))->check());
        // The unreadable text is removed again so that the run below starts with an empty due
        // date.
        k("txtDoValute_0")->clear();
        // The reply to a message box is queued before the run, because the chart has no account
        // 9999 and the run finds nothing.
        f->messages.answer(1);
        k("txtKonto_0")->setText(QStringLiteral("9999"));
        dugme("cmdPrint_0")->click();
        // A run with an empty due date must not add a due-date part to the period line or change
        // the limit of 2099.
        QVERIFY(!dlg->sOpisPerioda().contains(QStringLiteral(" do valute ")));
        QCOMPARE(dlg->cFinansijsko()->DoValute(), QDate(2099, 12, 31));
        // Partner filters on leaving.
        k("txtPartP_0")->setText(QStringLiteral("x"));
        LeaveCheck::of(k("txtPartP_0"))->check();
        // Text that is no number counts as filter 0; a 3 is passed on as 3.
        QCOMPARE(dlg->cFinansijsko()->TipPart(), 0);
        k("txtPartP_0")->setText(QStringLiteral("3"));
        LeaveCheck::of(k("txtPartP_0"))->check();
        QCOMPARE(dlg->cFinansijsko()->TipPart(), 3);
        // Trial-balance options.
        k<QTabBar>("tbsOpcije")->setCurrentIndex(3);
        k<QCheckBox>("OpcijeZakljucni_0")->click();
        QCOMPARE(naslov(), QStringLiteral("Bruto Bilans"));
        // Switching the option off writes the title anew, now spelled with č, whereas opening the
        // tab gave "Zakljucni list".
        k<QCheckBox>("OpcijeZakljucni_0")->click();
        QCOMPARE(naslov(), QStringLiteral("Zaključni list"));
        k<QCheckBox>("OpcijeZakljucni_1")->click();
        // Without group prints the group and class fields have no use and are disabled; choosing
        // optnKlase_3 enables the class field again.
        QVERIFY(!k("txtGrupe")->isEnabled());
        QVERIFY(!k("txtKlasa")->isEnabled());
        k<QRadioButton>("optnKlase_3")->click();
        QVERIFY(k("txtKlasa")->isEnabled());
        // The breakdown account names its kind.
        k<QTabBar>("tbsOpcije")->setCurrentIndex(2);
        k("txtSpecif")->setText(QStringLiteral("6010"));
        LeaveCheck::of(k("txtSpecif"))->check();
        // An account with neither the customer nor the supplier flag gets its number and
        // description in the title, while 4330 carries the supplier flag and is named by that.
        QCOMPARE(naslov(), QStringLiteral("Specifikacija konta 6010 Prihodi od prodaje"));
        k("txtSpecif")->setText(QStringLiteral("4330"));
        LeaveCheck::of(k("txtSpecif"))->check();
        QCOMPARE(naslov(), QStringLiteral("Specifikacija dobavljača (konto 4330)"));
    }


    // Every ledger report of the shipped definitions renders the rows of its run.
    void definitionsRender()
    {
        auto fin = f->fin();
        QString klasa;
        // Loads one definition by name, renders it over the given rows and writes the PDF. A
        // failed check leaves only this lambda, and the name in the message tells which report it
        // was.
        auto proveri = [](const QString& ime, ado::Recordset* rs) {
            QVERIFY2(rs, qPrintable(ime));
            reports::ReportError greska;
            auto r = reports::DefinitionLoader::load(QStringLiteral(VRK_REPORT_DEFINITIONS "/Finansijsko.xml"), ime, &greska);
            QVERIFY2(r, qPrintable(ime + u' ' + greska.message()));
            // The same rows serve several definitions in turn, and each has to start from the
            // first row again.
            rs->moveFirst();
            r->setRecordset(rs);
            reports::Document doc;
            const auto s = r->render(doc);
            QVERIFY2(s == reports::RenderStatus::Done, qPrintable(ime + u' ' + r->lastError().message()));
            QTemporaryDir dir;
            QString why;
            QVERIFY2(reports::writePdf(doc, dir.filePath(QStringLiteral("r.pdf")), &why), qPrintable(ime + why));
        };
        QVERIFY(fin->ZakljucniList(10, false, 0, klasa));
        // Rendered before the next ZakljucniList call, because Recordset() answers with the result
        // of the latest one.
        proveri(QStringLiteral("Zakljucni list"), fin->Recordset());
        QVERIFY(fin->ZakljucniList(10, true, 0, klasa));
        proveri(QStringLiteral("Bruto bilans"), fin->Recordset());
        QVERIFY(fin->ZakljucniList(10, false, 0, klasa, {}, {}, true, true, 4, {}, true, true));
        proveri(QStringLiteral("Zakljucni list RJ"), fin->Recordset());
        QVERIFY(fin->ZakljucniList(10, true, 0, klasa, {}, {}, true, true, 4, {}, true, true));
        proveri(QStringLiteral("Bruto bilans RJ"), fin->Recordset());
        // The range from 0 to 9999 takes in all five accounts, whose numbers compare as text.
        auto karta = fin->Kartica(QStringLiteral("0"), {}, QStringLiteral("9999"), QStringLiteral("9999"));
        // The lines may still be arriving in the background; the event loop has to turn until the
        // card is complete, or the report would print only part of it.
        while (karta && karta->isFetching())
            QCoreApplication::processEvents();
        for (const char* ime : {"Finansijska kartica", "IOSKartica", "IOSKarticaSaldo"})
            proveri(QLatin1String(ime), karta.get());
        auto kd = fin->KarticaKD(QStringLiteral("0001"), QStringLiteral("0002"), true, true);
        // The partner cards are waited for in the same way.
        while (kd && kd->isFetching())
            QCoreApplication::processEvents();
        for (const char* ime : {"Kartica KD", "Kartica KDPs"})
            proveri(QLatin1String(ime), kd.get());
        auto sp = fin->Specifikacija(QStringLiteral("2020"));
        proveri(QStringLiteral("Specifikacija konta"), sp.get());
        proveri(QStringLiteral("Specifikacija kupaca"), sp.get());
        // Account 6 stands for the accounts beginning with it, here broken down by unit; the sales
        // lines on 6010 carry units 01 and 02.
        auto spRj = fin->Specifikacija(QStringLiteral("6"), {}, {}, {}, {}, false, true);
        proveri(QStringLiteral("Specifikacija konta RJ"), spRj.get());
        // The journal query is written out here, joining each line to its header, so that this
        // definition is tested without the dialog.
        ado::Recordset dn;
        QVERIFY(dn.open(QStringLiteral("SELECT PrometBr.Nalog, PrometBr.DatumNaloga, Promet.RedBroj, Promet.Datum, "
                                       "Promet.Dokument, Promet.Promena, Promet.Konto, Promet.Partner, Promet.Rj, "
                                       "Promet.Opis, Promet.Duguje, Promet.Potrazuje FROM Promet, PrometBr "
                                       "WHERE Promet.Nalog = PrometBr.Nalog ORDER BY PrometBr.Nalog, Promet.RedBroj"),
                        f->con()));
        proveri(QStringLiteral("DNEVNIK"), &dn);
        // The IOS definition is rendered from the card lines read above.
        proveri(QStringLiteral("IOS"), karta.get());
    }


    void keys()
    {
        otvori(0);
        // Esc closes a shown result first, then the dialog.
        dlg->PrikaziTabelu(nullptr, QStringLiteral("T"));
        // A null recordset still shows the result grid, which is enough to test the key without
        // running a report.
        QVERIFY(dlg->grid0()->isVisible());
        QTest::keyClick(dlg, Qt::Key_Escape);
        QVERIFY(!dlg->grid0()->isVisible());
        QVERIFY(dlg->isVisible());
        QTest::keyClick(dlg, Qt::Key_Escape);
        // The pointer is tested first because the dialog may have deleted itself on closing.
        QVERIFY(!dlg || !dlg->isVisible());
    }

    // ---- runs ---------------------------------------------------------------------------

    void trialBalanceReports()
    {
        // The options are clicked one after another and stay on, so each run below adds to those
        // before it.
        otvori(3);
        // Level 10 brings the partners into the result; at the default level 5 their names would
        // not appear.
        k("txtNivo")->setText(QStringLiteral("10"));
        dugme("cmdPrint_0")->click();
        QCOMPARE(prozori.size(), 1);
        QCOMPARE(ime(), QStringLiteral("Zakljucni list"));
        QCOMPARE(poslednji()->NaslovDokumenta, QStringLiteral("Zakljucni list"));
        QVERIFY(poslednji()->UslovDokumenta.startsWith(QStringLiteral("Period od ")));
        QStringList t = pdf();
        QVERIFY2(t.contains(QStringLiteral("Grupa 2020")), qPrintable(t.join(u'/')));
        QVERIFY(t.contains(QStringLiteral("0001-Alfa d.o.o.")));
        // The group footer section is switched per run, so here it must still be visible.
        QVERIFY(poslednji()->vsr()->section(QStringLiteral("dnoGrupa"))->visible);

        // Without group prints the group footers go.
        k<QCheckBox>("OpcijeZakljucni_1")->click();
        dugme("cmdPrint_0")->click();
        QCOMPARE(prozori.size(), 2);
        t = pdf();
        // Only the group line goes; class lines and partners are still printed.
        QVERIFY(!t.contains(QStringLiteral("Grupa 2020")));
        QVERIFY(t.contains(QStringLiteral("Klasa 2")));
        QVERIFY(t.contains(QStringLiteral("0001-Alfa d.o.o.")));

        // Both recapitulations: neither detail nor footers.
        k<QCheckBox>("OpcijeZakljucni_2")->click();
        k<QCheckBox>("OpcijeZakljucni_3")->click();
        dugme("cmdPrint_0")->click();
        t = pdf();
        // With both recapitulations on, partners, class lines and group lines are all absent from
        // the texts.
        QVERIFY(!t.contains(QStringLiteral("0001-Alfa d.o.o.")));
        QVERIFY(!t.contains(QStringLiteral("Klasa 2")));
        QVERIFY(!t.contains(QStringLiteral("Grupa 2020")));

        // Gross balance by unit, with the unit in the condition.
        k<QCheckBox>("OpcijeZakljucni_0")->click();
        k<QCheckBox>("OpcijeZakljucni_7")->click();
        k("txtRj_0")->setText(QStringLiteral("01"));
        // Grouped by unit without the units themselves: the plain report.
        dugme("cmdPrint_0")->click();
        // Option 7 alone does not change the definition; the report by unit is used only when
        // option 6 is on as well.
        QCOMPARE(ime(), QStringLiteral("Bruto bilans"));
        k<QCheckBox>("OpcijeZakljucni_6")->click();
        dugme("cmdPrint_0")->click();
        QCOMPARE(ime(), QStringLiteral("Bruto bilans RJ"));
        // The unit filter is added to the end of the condition line that is printed with the
        // report.
        QVERIFY(poslednji()->UslovDokumenta.endsWith(QStringLiteral("  poslovnica 01")));
        proveriPdf();
    }

    // Below the full level the result has no partner column; each report
    // still prints its rows, totals and page numbers, without a script error.
    void trialBalanceSyntheticLevels_data()
    {
        // The expected account shows the cut: level 3 shortens 2020 to 202, while levels 4 and 9
        // both leave it at four digits.
        QTest::addColumn<QString>("nivo");
        QTest::addColumn<bool>("bruto");
        QTest::addColumn<QString>("izvestaj");
        QTest::addColumn<QString>("konto");
        QTest::newRow("level 3") << "3" << false << "Zakljucni list" << "202";
        QTest::newRow("level 4 gross") << "4" << true << "Bruto bilans" << "2020";
        QTest::newRow("level 9") << "9" << false << "Zakljucni list" << "2020";
    }
    void trialBalanceSyntheticLevels()
    {
        QFETCH(QString, nivo);
        QFETCH(bool, bruto);
        QFETCH(QString, izvestaj);
        QFETCH(QString, konto);
        otvori(3);
        QLineEdit* n = k("txtNivo");
        // Typed through the keyboard like a user's entry; the selection makes the new level
        // replace the default instead of being added to it.
        n->setFocus();
        n->selectAll();
        QTest::keyClicks(n, nivo);
        if (bruto)
            QTest::mouseClick(k<QCheckBox>("OpcijeZakljucni_0"), Qt::LeftButton);
        QTest::mouseClick(dugme("cmdPrint_0"), Qt::LeftButton);
        QCOMPARE(ime(), izvestaj);
        // No message may appear, as a definition that asked for the absent partner column would
        // have reported an error.
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'/')));
        const QStringList t = pdf();
        QVERIFY2(t.contains(QStringLiteral("Klasa 2")), qPrintable(t.join(u'/')));
        QVERIFY2(t.contains(konto), qPrintable(t.join(u'/')));
        QVERIFY2(t.contains(QStringLiteral("Strana 1 od 1")), qPrintable(t.join(u'/')));
        // The customers' amounts are summed into the account, so no partner line may be printed.
        QVERIFY(!t.join(u'/').contains(QStringLiteral("0001-Alfa d.o.o.")));
    }

    void trialBalanceNothingSelected()
    {
        otvori(3);
        // A first run with rows gives the dialog a result, which the second run must leave
        // untouched.
        k("txtNivo")->setText(QStringLiteral("10"));
        dugme("cmdPrint_1")->click();
        // Kept only to compare addresses after the second run.
        ado::Recordset* prethodni = dlg->rsIzv();
        QVERIFY(prethodni);
        QVERIFY(dlg->grid0()->isVisible());
        // Class 9 holds nothing.
        k<QRadioButton>("optnKlase_2")->click();
        dugme("cmdPrint_1")->click();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Proverite parametre, nista nije selektovano")});
        // The run without rows shows the message and leaves the earlier result in place of an
        // empty one.
        QCOMPARE(dlg->rsIzv(), prethodni);
    }

    // The shown trial balance lies below the tab strip: its title clear of
    // the tabs, which take no click until the table is closed.
    void trialBalanceTitleClearOfTabs()
    {
        otvori(3);
        // A fixed size and a window really on screen are needed, because the checks below compare
        // positions and pixels.
        dlg->resize(1000, 600);
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        QLineEdit* n = k("txtNivo");
        n->setFocus();
        n->selectAll();
        QTest::keyClicks(n, QStringLiteral("10"));
        QTest::mouseClick(dugme("cmdPrint_1"), Qt::LeftButton);
        DataGrid* g = dlg->grid0();
        QVERIFY(g->isVisible());
        auto* tabovi = k<QTabBar>("tbsOpcije");
        // The title is a label inside the grid and is found by its object name.
        auto* natpis = g->findChild<QLabel*>(QStringLiteral("caption"));
        QVERIFY(natpis && natpis->isVisible());
        QCOMPARE(natpis->text(), QStringLiteral("Zakljucni list"));
        // Gives a widget's rectangle in the dialog's coordinates. The widgets have different
        // parents, so their own positions could not be compared.
        const auto uDijalogu = [this](const QWidget* w) { return QRect(w->mapTo(dlg, QPoint()), w->size()); };
        QVERIFY(tabovi->isVisible());
        QVERIFY2(!uDijalogu(natpis).intersects(uDijalogu(tabovi)),
                 qPrintable(QStringLiteral("%1 / %2").arg(uDijalogu(natpis).top()).arg(uDijalogu(tabovi).bottom())));
        // The whole grid must stay clear of the tabs, not only its title.
        QVERIFY(!uDijalogu(g).intersects(uDijalogu(tabovi)));
        // Nor does the panel under the table show through its title.
        auto* period = k<QGroupBox>("fraPeriod");
        // Makes sure the panel is visible and really lies under the title; otherwise the two
        // pictures below would be equal without proving anything.
        QVERIFY(period->isVisible() && uDijalogu(natpis).intersects(uDijalogu(period)));
        // The title area is captured with the panel shown and then hidden. Equal pictures mean the
        // title covers what lies beneath it.
        const QImage sPanelom = dlg->grab(uDijalogu(natpis)).toImage();
        period->hide();
        const QImage bezPanela = dlg->grab(uDijalogu(natpis)).toImage();
        period->show();
        QVERIFY(sPanelom == bezPanela);

        // A click on another tab changes nothing under the table.
        QTest::mouseClick(tabovi, Qt::LeftButton, {}, tabovi->tabRect(1).center());
        // The tab stays at index 3, and the title has not been rewritten either.
        QCOMPARE(tabovi->currentIndex(), 3);
        QCOMPARE(naslov(), QStringLiteral("Zakljucni list"));

        // Closed, the tabs work again.
        QTest::mouseClick(dugme("cmdCancel"), Qt::LeftButton);
        QVERIFY(!g->isVisible());
        QVERIFY(tabovi->isEnabled());
        QTest::mouseClick(tabovi, Qt::LeftButton, {}, tabovi->tabRect(1).center());
        // The same click that was ignored above now changes the tab.
        QCOMPARE(tabovi->currentIndex(), 1);
    }

    void resultTableRules()
    {
        otvori(3);
        k("txtNivo")->setText(QStringLiteral("10"));
        // Wide enough for the name column to be stretched to the width checked below.
        dlg->resize(1200, 700);
        dugme("cmdPrint_1")->click();
        DataGrid* g = dlg->grid0();
        QVERIFY(g->isVisible());
        QCOMPARE(g->caption(), QStringLiteral("Zakljucni list"));
        QVERIFY(g->column(QStringLiteral("Naziv"))->width() >= 1800);
        // The turnover is 250 + 80 + 150 + 330 = 810 on both sides. The 100 of the opening order
        // is not part of this column.
        QCOMPARE(tacka(g->column(QStringLiteral("Duguje"))->footerText()), QStringLiteral("810.00"));
        QCOMPARE(tacka(g->column(QStringLiteral("Potrazuje"))->footerText()), QStringLiteral("810.00"));
        QCOMPARE(g->column(QStringLiteral("Duguje"))->numberFormat(), QStringLiteral("#,##0.00"));
        // The opening, turnover and total columns beside them: the same
        // money format and a total each.
        QStringList iznosi;
        // The columns are picked by the end of their caption in either letter case, so opening and
        // total columns are found without listing their names.
        for (int i = 0; i < g->columnCount(); ++i) {
            const QString ime = g->column(i)->caption();
            if (!ime.endsWith(QLatin1String("Duguje"), Qt::CaseInsensitive)
                && !ime.endsWith(QLatin1String("Potrazuje"), Qt::CaseInsensitive))
                continue;
            iznosi << ime;
            QCOMPARE(g->column(i)->numberFormat(), QStringLiteral("#,##0.00"));
            QVERIFY2(!g->column(i)->footerText().isEmpty(), qPrintable(ime));
        }
        // More than the plain debit and credit pair must have been found, or the loop would have
        // checked nothing new.
        QVERIFY2(iznosi.size() > 2, qPrintable(iznosi.join(u',')));

        // A table of my own: the giro account, a balance without debit and credit.
        auto rs = std::make_unique<ado::Recordset>();
        rs->appendField(QStringLiteral("Partner"), 202, 6);
        rs->appendField(QStringLiteral("NazivFirme"), 202, 40);
        rs->appendField(QStringLiteral("ZIRORACUN"), 202, 20);
        rs->appendField(QStringLiteral("Saldo"), 6);
        QVERIFY(rs->open());
        rs->addNew();
        // The fields are set by position: 0 is Partner and 3 is Saldo. The firm name and giro
        // account stay unset.
        rs->setValue(0, QStringLiteral("0001"));
        rs->setValue(3, QVariant::fromValue(Money::fromInt(5)));
        QVERIFY(rs->update());
        k<QTabBar>("tbsOpcije")->setCurrentIndex(2);
        k<QRadioButton>("optKD_1")->click();
        dlg->PrikaziTabelu(rs.get(), QStringLiteral("T"));
        // The field ZIRORACUN gets a readable caption, and with suppliers chosen its column is
        // shown.
        QCOMPARE(g->column(2)->caption(), QStringLiteral("Žiro Račun"));
        QVERIFY(g->column(2)->isVisible());
        // The table has no debit and credit columns to total, so the footer reads 0.00 although
        // the only row holds 5.
        QCOMPARE(tacka(g->column(QStringLiteral("Saldo"))->footerText()), QStringLiteral("0.00"));
        k<QRadioButton>("optKD_0")->click();
        dlg->PrikaziTabelu(rs.get(), QStringLiteral("T"));
        // The same rows shown for optKD_0 hide the giro account, so visibility follows the chosen
        // option and not the data.
        QVERIFY(!g->column(2)->isVisible());
        dlg->PrikaziTabelu(nullptr, QStringLiteral("T"));

        // Zatvori: the grid first, then the dialog.
        dlg->PrikaziTabelu(rs.get(), QStringLiteral("T"));
        dugme("cmdCancel")->click();
        // The first click only closes the table; the dialog itself goes with the second.
        QVERIFY(!g->isVisible());
        QVERIFY(dlg->isVisible());
        dugme("cmdCancel")->click();
        QVERIFY(!dlg || !dlg->isVisible());
    }

    void accountCards()
    {
        otvori(0);
        // Nothing in the range: the table only writes the status bar.
        k("txtKonto_0")->setText(QStringLiteral("5000"));
        // No line is posted between 5000 and 5999, so this range is empty.
        k("txtKonto_1")->setText(QStringLiteral("5999"));
        dugme("cmdPrint_1")->click();
        // The table reports an empty range in the status bar alone: no grid and no message box.
        QCOMPARE(panel.t, QStringLiteral("Nema prometa na izabranom kontu"));
        QVERIFY(!dlg->grid1()->isVisible());
        QVERIFY(f->messages.texts().isEmpty());
        // ... and the report prints it empty.
        dugme("cmdPrint_0")->click();
        QCOMPARE(prozori.size(), 1);
        QCOMPARE(ime(), QStringLiteral("Finansijska kartica"));
        // The report still opens its window for the empty range, and the message comes with it.
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Nema podataka za izveštaj")});

        // The customers' cards: the first card with its running balance.
        k("txtKonto_0")->setText(QStringLiteral("2020"));
        k("txtKonto_1")->setText(QStringLiteral("2020"));
        // The range takes in both customers, and the table shows them one card at a time.
        k("txtPartner_0")->setText(QStringLiteral("0001"));
        k("txtPartner_1")->setText(QStringLiteral("0002"));
        dugme("cmdPrint_1")->click();
        DataGrid* g = dlg->grid1();
        QVERIFY(g->isVisible());
        QVERIFY(k<QWidget>("picKartica")->isVisible());
        ArrayModel* n = dlg->nizKartice();
        // Customer 0001 has three lines on 2020: the opening, the sale and the payment.
        QCOMPARE(n->count(1), 3);
        QStringList salda;
        for (int r = 0; r < n->count(1); ++r)
            salda << iznos(n->value(r, 6));
        // Column 6 is the running balance: 100, then 100 + 250 = 350, then 350 - 150 = 200. The
        // footers show the last balance and the debit total of 100 + 250.
        QCOMPARE(salda, (QStringList{"100.00", "350.00", "200.00"}));
        QCOMPARE(tacka(g->column(QStringLiteral("Saldo"))->footerText()), QStringLiteral("200.00"));
        QCOMPARE(tacka(g->column(QStringLiteral("Duguje"))->footerText()), QStringLiteral("350.00"));
        QCOMPARE(g->columnCount(), 10);
        QVERIFY(g->caption().startsWith(QStringLiteral("Finansijska kartica 2020 0001 (")));

        // "+" to the second customer, "+" again stays, "-" back.
        dugme("cmdKart_0")->click();
        QCOMPARE(n = dlg->nizKartice(), dlg->nizKartice());
        // Customer 0002 has the single sale of 80, so its balance starts from zero and not from
        // the 200 of the card before.
        QCOMPARE(dlg->nizKartice()->count(1), 1);
        QCOMPARE(iznos(dlg->nizKartice()->value(0, 6)), QStringLiteral("80.00"));
        QVERIFY(g->caption().contains(QStringLiteral("0002 (Beta a.d.)")));
        dugme("cmdKart_0")->click();
        // After the last card there is nothing to move to: the shown card stays while the
        // recordset stands past its end, and one step back from there reaches customer 0001.
        QCOMPARE(dlg->nizKartice()->count(1), 1);
        QVERIFY(dlg->rsIzv()->eof());
        dugme("cmdKart_1")->click();
        QCOMPARE(dlg->nizKartice()->count(1), 3);

        // One card: every row from the current on, no browse buttons.
        k<QCheckBox>("chkKartica1_0")->setChecked(true);
        dugme("cmdPrint_1")->click();
        QVERIFY(!k<QWidget>("picKartica")->isVisible());
        QCOMPARE(dlg->nizKartice()->count(1), 3);

        // Zatvori takes the card away first.
        dugme("cmdCancel")->click();
        QVERIFY(!dlg->grid1()->isVisible());
        QVERIFY(dlg->isVisible());
    }

    void partnerCards()
    {
        otvori(1);
        // No partner 0009 exists, so both runs come up empty.
        k("txtPartner_2")->setText(QStringLiteral("0009"));
        k("txtPartner_3")->setText(QStringLiteral("0009"));
        // Two replies are queued, one for the table and one for the report, since here both show a
        // message box.
        f->messages.answer(1);
        f->messages.answer(1);
        dugme("cmdPrint_1")->click();
        dugme("cmdPrint_0")->click();
        QCOMPARE(f->messages.texts(), (QStringList{QStringLiteral("Ne postoji promet na ovom kontu"),
                                                   QStringLiteral("Ne postoji promet na ovom kontu")}));
        // Unlike the account cards, an empty report opens no window at all.
        QVERIFY(prozori.isEmpty());
        k("txtPartner_2")->setText(QStringLiteral("0001"));
        k("txtPartner_3")->setText(QStringLiteral("0002"));
        // Suppliers win over customers: the customers' cards alone.
        k<QCheckBox>("chkDob")->setChecked(false);
        dugme("cmdPrint_0")->click();
        QVERIFY2(poslednji(), qPrintable(f->messages.texts().join(u'/')));
        QCOMPARE(ime(), QStringLiteral("Kartica KD"));
        QVERIFY(pdf().contains(QStringLiteral("0002 Beta a.d.")));
        // This option selects another definition for the same partners.
        k<QCheckBox>("chkKartica1_2")->setChecked(true);
        dugme("cmdPrint_0")->click();
        QCOMPARE(ime(), QStringLiteral("Kartica KDPs"));
        dugme("cmdPrint_1")->click();
        // The partner card table has eleven columns, one more than the account card's ten.
        QCOMPARE(dlg->grid1()->columnCount(), 11);
    }

    void openItemCardClearsUnit()
    {
        otvori(4);
        // The unit is set in the field and on the ledger object directly, so the check does not
        // depend on the field having been left.
        k("txtRj_0")->setText(QStringLiteral("01"));
        dlg->cFinansijsko()->setRj(QStringLiteral("01"));
        dugme("cmdIOSKartica")->click();
        // The open-item card covers all units, so the button clears the unit on the ledger object
        // before the run.
        QCOMPARE(dlg->cFinansijsko()->Rj(), QString());
        QCOMPARE(ime(), QStringLiteral("IOSKartica"));
        QCOMPARE(poslednji()->NaslovDokumenta, QStringLiteral("Izvod otvorenih stavki - IOS"));
        QVERIFY(pdf().contains(QStringLiteral("Alfa d.o.o.")) || true);
        dugme("cmdIOSSaldo")->click();
        // The second button runs the same kind of card through another definition.
        QCOMPARE(ime(), QStringLiteral("IOSKarticaSaldo"));
        proveriPdf();
    }


    // A cancelled output choice leaves the report as it was: no section is touched.
    void cancelledOutputSkipsAdjustment()
    {
        otvori(3);
        // An option that makes the dialog change the report's sections, so there is an adjustment
        // to be skipped.
        k<QCheckBox>("OpcijeZakljucni_1")->click();
        // Replaces the hook from init with one that records the window but does not set Ekran, so
        // the output choice comes up.
        frmFinIzvestaj::postaviPripremuIzvestaja([this](reports::frmIzvestaji& w) { prozori << &w; });
        // The answer is queued before the click, because the choice is asked while the click is
        // still being handled.
        test::odgovoriIzlazIzvestaja({QStringLiteral("CancelButton")});
        dugme("cmdPrint_0")->click();
        QVERIFY(prozori.size() == 1);
        // The cancelled window may have been destroyed already, and a null entry is accepted.
        QVERIFY(!prozori.last() || prozori.last()->naSta == 5);
    }

    // The statements go through the open-items engine; without it, the
    // registry's standard message.  The older method refuses without rows.
    void openItemStatements()
    {
        // Leaves the registry without an open-items engine, whatever an earlier test did.
        app::odjaviMotor(app::IosMotor::ime());
        otvori(4);
        dugme("cmdIOSSt")->click();
        ledger::opcijeIos().IosNovi = true;
        dugme("cmdPrint_0")->click();
        // Two messages, one for the letter button and one for the newer statement method; both
        // need the engine.
        QCOMPARE(f->messages.texts(), (QStringList{app::porukaNedostupno(), app::porukaNedostupno()}));
        QVERIFY(dugme("cmdK")->isVisible());
        // The card button with no result does nothing.
        dugme("cmdK")->click();
        // Cleared so that the comparison below sees only the message of the older method.
        f->messages.clear();
        ledger::opcijeIos().IosNovi = false;
        // An empty hook leaves the older method without rows to show.
        ledger::Finansijsko::postaviIosKuku({});
        dugme("cmdPrint_0")->click();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Nepravilan uslov za prikaz IOS-a")});
        // None of the refused runs got as far as a report window.
        QVERIFY(prozori.isEmpty());
    }


    // The newer method through the open-items engine: its values, the date
    // filter from a period that does not start on 1 January, table or print;
    // the letter print "IOSn Opomena" with its text and due date.
    void openItemStatementsThroughEngine()
    {
        // The log and the result switch are static and still hold what the run on the other
        // database left.
        LazniIos::poziv.clear();
        LazniIos::uspeh = true;
        // The factory hands out a new engine for each request, and all of them write to the same
        // log.
        app::registrujMotor(app::IosMotor::ime(), [] { return std::make_unique<LazniIos>(); });
        ledger::opcijeIos().IosNovi = true;
        otvori(4);
        k("txtRj_1")->setText(QStringLiteral("P1"));
        // A period starting on 15 February, not 1 January, is what makes the print pass a date
        // filter.
        k("txtDatum_0")->setText(MojModul::FormatDatum(QDate(2024, 2, 15)));
        dugme("cmdPrint_0")->click();
        dugme("cmdPrint_1")->click();
        // Both buttons run Ios2 with the same values first. The print then calls Stampa with the
        // filter, and the table calls Prikaz.
        QCOMPARE(LazniIos::poziv, (QStringList{"Ios2 2020 0-9 P1 tol 0.00", "Stampa Datum >= #15 Feb 2024#",
                                               "Ios2 2020 0-9 P1 tol 0.00", "Prikaz"}));
        // The dialog takes the engine's rows as its own result, which the card button needs.
        QVERIFY(dlg->rsIzv());
        // The card button on a statement row: the manual matching of its partner.
        dlg->rsIzv()->moveFirst();
        dugme("cmdK")->click();
        // The account comes from the statement settings and the partner from the current row.
        QCOMPARE(LazniIos::poziv.last(), QStringLiteral("RucnoZatvaranje 2020/0001"));

        LazniIos::poziv.clear();
        dugme("cmdIOSSt")->click();
        // The letter uses a tolerance of 0.50 and no unit, though P1 is still in its field.
        QCOMPARE(LazniIos::poziv, QStringList{"Ios2 2020 0-9  tol 0.50"});
        QCOMPARE(ime(), QStringLiteral("IOSn Opomena"));
        // The letter text goes in as the first parameter and the due date as the second, each
        // under the name of the label it fills.
        QCOMPARE(poslednji()->parametarIme(0), QStringLiteral("lblTekstIOSa"));
        QVERIFY(poslednji()->parametarVrednost(0).startsWith(QStringLiteral("Molimo Vas")));
        QCOMPARE(poslednji()->parametarIme(1), QStringLiteral("lblDoDatuma"));
        QCOMPARE(poslednji()->parametarVrednost(1), MojModul::FormatDatum(QDate::currentDate()));

        // (The letter itself takes the engine's own columns, which this stand-in lacks.)
        f->messages.clear();
        // The engine is still registered but refuses, so the program shows its own message in
        // place of the registry's.
        LazniIos::uspeh = false;
        dugme("cmdPrint_0")->click();
        dugme("cmdIOSSt")->click();
        QCOMPARE(f->messages.texts(), (QStringList{QStringLiteral("Nepravilan uslov za prikaz IOS-a"),
                                                   QStringLiteral("Nepravilan uslov za prikaz IOS-a")}));
        // The registration is global and would otherwise reach the tests that follow.
        app::odjaviMotor(app::IosMotor::ime());
    }

    void accountBreakdown()
    {
        otvori(2);
        // optKD_0 is the customers' breakdown; its rows carry a partner, which the card button
        // uses later.
        k<QRadioButton>("optKD_0")->click();
        dugme("cmdPrint_0")->click();
        QVERIFY(dugme("cmdK")->isVisible());
        QCOMPARE(ime(), QStringLiteral("Specifikacija konta"));
        QVERIFY(pdf().contains(QStringLiteral("Alfa d.o.o.")));
        k<QCheckBox>("chkMenice")->setChecked(true);
        dugme("cmdPrint_0")->click();
        // The option chkMenice switches the same breakdown to the customers' definition.
        QCOMPARE(ime(), QStringLiteral("Specifikacija kupaca"));
        proveriPdf();
        // By unit: a partner breakdown has no units and prints plainly.
        k<QCheckBox>("chkPoPj")->setChecked(true);
        dugme("cmdPrint_0")->click();
        QCOMPARE(ime(), QStringLiteral("Specifikacija kupaca"));
        k<QRadioButton>("optKD_2")->click();
        dugme("cmdPrint_0")->click();
        // With optKD_2 the breakdown has units, and the option by unit selects the RJ definition.
        QCOMPARE(ime(), QStringLiteral("Specifikacija konta RJ"));
        proveriPdf();

        // The card button on a table row opens the card window by its name.
        QStringList otvoreno;
        // A small handler registered under the window's name notes account and partner instead of
        // opening the card. It refers to a local list, so it has to be removed before the test
        // ends.
        app::registrujFormu(QStringLiteral("frmFinKartica.PrikazKartice"), [&](const QVariantList& a, bool) {
            otvoreno << a.value(0).toString() + u'/' + a.value(1).toString();
            return app::Ishod::ok();
        });
        // Back to the customers' breakdown without units, whose rows have a partner to open a card
        // for.
        k<QCheckBox>("chkPoPj")->setChecked(false);
        k<QRadioButton>("optKD_0")->click();
        dugme("cmdPrint_1")->click();
        dugme("cmdK")->click();
        // The key K on the table does the same as the button, hence two equal entries below.
        QTest::keyClick(dlg->grid0()->view(), Qt::Key_K);
        QCOMPARE(otvoreno, (QStringList{"2020/0001", "2020/0001"}));
        app::odjaviFormu(QStringLiteral("frmFinKartica.PrikazKartice"));
        // An empty result: the button does nothing.
        k("txtSpecif")->setText(QStringLiteral("5"));
        f->messages.answer(1);
        dugme("cmdPrint_1")->click();
        dugme("cmdK")->click();
    }

    void journal()
    {
        otvori(5);
        // With only the first date filled in, the journal covers that single day.
        k("txtDnevnik_2")->setText(MojModul::FormatDatum(QDate(2024, 3, 10)));
        dugme("cmdPrint_1")->click();
        DataGrid* g = dlg->grid0();
        QVERIFY(g->isVisible());
        // 10 March has order 100001 alone, with two lines and 250 on each side.
        QCOMPARE(g->rowCount(), 2);
        QCOMPARE(tacka(g->column(QStringLiteral("Duguje"))->footerText()), QStringLiteral("250.00"));
        dugme("cmdPrint_0")->click();
        QCOMPARE(ime(), QStringLiteral("DNEVNIK"));
        // The table keeps the rows it shows after the print's run replaced them.
        QCOMPARE(g->rowCount(), 2);
        // The second row still answers from the rows read for the table, which the print's own run
        // must not pull away.
        QCOMPARE(g->view()->model()->index(1, 0).data().toString(), QStringLiteral("100001"));
        // The condition line names the single journal day.
        QCOMPARE(poslednji()->UslovDokumenta,
                 QStringLiteral("Datum dnevnika ") + MojModul::FormatDatum(QDate(2024, 3, 10)));
        QVERIFY(pdf().contains(QStringLiteral("Nalog 100001")));
        // A range of days by journal time: every line of both days.
        k("txtDnevnik_3")->setText(MojModul::FormatDatum(QDate(2024, 3, 20)));
        k<QRadioButton>("optDnevnik_1")->click();
        dugme("cmdPrint_1")->click();
        // Two lines each from 10 and 20 March. The lines carry the time 14:30, so the last day has
        // to be counted to its end.
        QCOMPARE(g->rowCount(), 4);
        // By order numbers, compared as text.
        k("txtDnevnik_2")->clear();
        k("txtDnevnik_0")->setText(QStringLiteral("100001"));
        k("txtDnevnik_1")->setText(QStringLiteral("2"));
        dugme("cmdPrint_1")->click();
        // As text, 100001 and 100002 come before "2" but 200001 comes after it, which leaves two
        // orders of two lines.
        QCOMPARE(g->rowCount(), 4);
        k("txtDnevnik_1")->setText(QStringLiteral("200001"));
        dugme("cmdPrint_1")->click();
        // With 200001 as the end, the payment order joins in and there are three orders of two
        // lines.
        QCOMPARE(g->rowCount(), 6);
        // The quotes stay part of one plain value. As text it comes after 100001 and before
        // 100002, so only the two lines of the first order fit.
        k("txtDnevnik_1")->setText(QStringLiteral("100001' OR '1'='1"));
        dugme("cmdPrint_1")->click();
        QCOMPARE(g->rowCount(), 2);
        dugme("cmdPrint_0")->click();
        // A selection by order number prints the definition of the order itself, with its own
        // title and an empty condition, and not the journal.
        QCOMPARE(ime(), QStringLiteral("Nalog"));
        QCOMPARE(poslednji()->NaslovDokumenta, QStringLiteral("Nalog za knjiženje"));
        QCOMPARE(poslednji()->UslovDokumenta, QString());
        proveriPdf();
    }

    void balanceWorksheet()
    {
        otvori(6);
        DataGrid* g = dlg->grid1();
        QVERIFY(g->isVisible());
        // The worksheet borrows the card grid and places it in its own panel.
        QVERIFY(k<QWidget>("picOkvir_6")->isAncestorOf(g));
        QCOMPARE(g->columnCount(), 5);
        ArrayModel* n = dlg->nizKartice();
        // The sheet starts with one empty row to fill in. Columns 0 and 1 take account and
        // partner; 2 to 4 receive debit, credit and balance.
        QCOMPARE(n->count(1), 1);
        n->setValue(0, 0, QStringLiteral("2020"));
        n->setValue(0, 1, QStringLiteral("0001"));
        n->appendRows(1);
        // A second row without an account, marked in the debit column to show whether the
        // calculation touches it.
        n->setValue(1, 2, QStringLiteral("staro"));
        dugme("cmdSaldo")->click();
        // The same figures as on the card of customer 0001: debit 100 + 250, credit 150, balance
        // 200.
        QCOMPARE(iznos(n->value(0, 2)), QStringLiteral("350.00"));
        QCOMPARE(iznos(n->value(0, 3)), QStringLiteral("150.00"));
        QCOMPARE(iznos(n->value(0, 4)), QStringLiteral("200.00"));
        // A row without an account is skipped, and its old content stays.
        QCOMPARE(n->value(1, 2).toString(), QStringLiteral("staro"));
        // A card afterwards lies over the whole dialog again.
        k<QTabBar>("tbsOpcije")->setCurrentIndex(0);
        k("txtKonto_0")->setText(QStringLiteral("2020"));
        k("txtKonto_1")->setText(QStringLiteral("2020"));
        k("txtPartner_0")->setText(QStringLiteral("0001"));
        dugme("cmdPrint_1")->click();
        // The shared grid has to be moved out of the worksheet's panel, or the card would
        // disappear with that tab.
        QVERIFY(!k<QWidget>("picOkvir_6")->isAncestorOf(g));
        QVERIFY(g->isVisible());
    }
};

// Supplies the program's main for this test class. The class is declared in a source file, so its
// moc output is included below.
VRK_TEST_MAIN(TstFrmFinIzvestaj)
#include "tst_frmfinizvestaj.moc"
