// The goods invoice form headless on both databases: opening by the
// registered name for each type (and its refusals), the purchase-price
// upgrade that closes the form, rights by type, the list modes with their
// question, dialog and registry value, the return to a given invoice, the
// field rights and layout, closing with its question; and the filter dialog.
#include "testsupport/TestMain.h"
#include "invoicing/documents/frmFaktura.h"
#include "invoicing/documents/frmFakturaFilter.h"
#include "invoicing/tests/InvoicingFixture.h"

#include "core/registry/Forme.h"
#include "invoicing/engine/Faktura.h"
#include "core/session/FakturaOtvorena.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "core/settings/PodesiFont.h"
#include "core/settings/SettingsFiles.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "ui/util/MojModulForme.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/settings/Registry.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

using namespace vrk;
using invoicing::frmFaktura;

namespace {

// Answers the modal filter dialog once it is shown.
void odgovoriDijalogu(bool prihvati)
{
    // The dialog runs its own event loop, so the call that opens it does not return until it is
    // answered. The zero timer is therefore queued before that call and fires inside the dialog's
    // loop, where the dialog is the active modal widget. Call this helper first and the opening
    // action second; in the reverse order the test would hang.
    QTimer::singleShot(0, [prihvati] {
        auto* d = qobject_cast<invoicing::frmFakturaFilter*>(QApplication::activeModalWidget());
        // When no filter dialog is open at that moment nothing is clicked and there is no second
        // try, so a test that expects the dialog has to check its effect.
        if (!d)
            return;
        (prihvati ? d->OKButton : d->CancelButton)->click();
    });
}

} // namespace

// Runs each test function on a fresh fixture, once per database row. Tests open forms through
// otvori, which records them, and cleanup closes and deletes them before the fixture goes. Rights,
// options and the invoice filter are global to the process, so init puts the rights and the filter
// back to a known state.
class TstFrmFaktura : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::InvoicingFixture> f;
    // Guarded pointers, because a form may already be gone when cleanup runs; a deleted form reads
    // as null there and is skipped.
    QList<QPointer<frmFaktura>> forme;

    // Opens the form through the registry of forms, as a menu would, and returns null when the
    // opening is refused. On success it waits up to five seconds for bUcitano, since the list
    // arrives after the form itself. An empty argument list opens kind 225.
    frmFaktura* otvori(const QVariantList& a = {})
    {
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), a);
        auto* forma = qobject_cast<frmFaktura*>(i.forma);
        // Prints the messages, the row of kind 225 and the last database error to help with an
        // unexpected refusal. A refusal without a message, as in bezNabavneCene, prints nothing.
        if (!forma && !f->messages.shown().isEmpty())
            qWarning("%s | %s | %s", qPrintable(f->messages.texts().join(QStringLiteral(" / "))),
                     qPrintable(f->redovi(QStringLiteral("SELECT Promena, OpisPromene FROM VrstePromena WHERE Promena = 225")).join(u',')),
                     qPrintable(f->con().lastErrorText()));
        if (forma) {
            forme << forma;
            // A list that does not arrive in time gives a warning and not a failure here; the form
            // is still returned and the caller's own comparisons have to fail.
            if (!QTest::qWaitFor([forma] { return forma->bUcitano; }, 5000))
                qWarning("lista nije stigla");
        }
        return forma;
    }
    // Reads the document numbers by row index in list order, without moving through the recordset,
    // so a test can still check which invoice is current.
    QStringList dokumenti(frmFaktura* forma)
    {
        QStringList out;
        for (qint64 i = 0; i < forma->rs0->recordCount(); ++i)
            out << forma->rs0->valueAt(i, forma->rs0->field(QStringLiteral("Dokument")).index()).toString();
        return out;
    }
    QString registar(const char* kljuc)
    {
        return app::userRegistry().value(QCoreApplication::applicationName(), QStringLiteral("Fakturisanje"),
                                         QLatin1String(kljuc));
    }
    // Stores one invoice head for partner 0001, who is entered in init. The values are bound, so
    // the location 0'1 goes in as it stands. The date is today, which keeps the heads inside any
    // list limited to the last days.
    bool glava(int broj, const char* dokument, int promena, const char* objekat = "01")
    {
        return f->con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat, Partner) "
                                               "VALUES (?, ?, ?, ?, ?, '0001')"),
                                {broj, QLatin1String(dokument), promena, QDate::currentDate(), QString::fromUtf8(objekat)});
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase() { frmFaktura::registruj(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::InvoicingFixture>();
        if (!f->openWorking(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremi({}));
        // Kind 229 is registered so that its opening gets past the check of kinds and fails on the
        // location instead; 999 is left out for the other refusal. Kinds 231, 234 and 235 have
        // heads below but no row here.
        for (int p : {222, 224, 225, 226, 229})
            QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, "
                                              "Zalihe, Interni, KnjigaPDV, KFinansijsko, Duzina, Broj) VALUES "
                                              "(%1, 'Vrsta %1', 20, 'I', 0, 1, 0, 0, 0, 6, 0)")
                                   .arg(p)}));
        QVERIFY(f->partner(QVariantMap{{"Partner", "0001"}, {"NazivFirme", "abc prodaja"}, {"Kupac", 1}}));
        // The doubled quote is SQL escaping: the stored location is 0'1, four characters in the
        // literal and three in the table. Both locations have Tip 2, on which the refusal of kind
        // 229 rests.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('01', 'Magacin', 2, 0)"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('0''1', 'Drugi', 2, 0)")}));
        // Six heads in all, the number quoted by the question in sviIliDijalog. The four F
        // documents are what a form of kind 225 lists, P1 is for the mode that shows kind 224, and
        // O1 is in neither list.
        QVERIFY(glava(1, "F1", 225) && glava(2, "F2", 231) && glava(3, "F3", 234, "0'1") && glava(4, "F4", 235)
                && glava(5, "P1", 224) && glava(6, "O1", 222));
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::postaviProveruPrava({});
        invoicing::filterFaktura() = invoicing::FilterFakture{};
    }
    void cleanup()
    {
        // Forms go first because closing one still works with the registry, the messages and the
        // database, and the fixture behind them is released last.
        for (auto& p : forme)
            if (p) {
                // With delete-on-close left on, close would schedule a deletion of its own and the
                // explicit delete below would compete with it. The attribute is cleared so that
                // exactly one deletion happens, at a known point.
                p->setAttribute(Qt::WA_DeleteOnClose, false);
                p->close();
                delete p;
            }
        forme.clear();
        app::postaviProveruPrava({});
        app::prava() = app::PravaKorisnika{};
        f.reset();
    }

    void otvaranjePoVrstama()
    {
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        QCOMPARE(forma->lPromenaForme, 225);
        QCOMPARE(forma->Tabela0, QStringLiteral("Racun"));
        QCOMPARE(forma->Tabela00, QStringLiteral("Racun0"));
        // Return reasons only with the bakery option; the payment kinds always.
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("TipPovrata"), &f->con()));
        QCOMPARE(forma->cboTipPovrata->count(), 0);
        QCOMPARE(forma->cboPlacanje->count(), 5);
        // The open flag must follow the form both ways: set after a successful opening and cleared
        // by close. The refusal tests check that a failed opening does not leave it set.
        QVERIFY(app::FakturaOtvorena());
        QVERIFY(forma->close());
        QVERIFY(!app::FakturaOtvorena());
        // The goods menus pass 1, 4 or 5 arguments.
        for (const QVariantList& a : {QVariantList{222}, QVariantList{224, QStringLiteral("Racun"), QString(), 0},
                                      QVariantList{226, QStringLiteral("Racun"), QString(), 0, 0}})
            QVERIFY2(otvori(a), qPrintable(a.value(0).toString()));
    }

    void odbijanja()
    {
        // Two refusals at different steps: kind 999 has no row in VrstePromena, while 229 has one
        // but finds no location of a suitable type.
        QVERIFY(!otvori({999}));
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Dokument koji ste tražili nije instaliran u bazi podataka. Nazovite VRK !!!"));
        QVERIFY(!app::FakturaOtvorena());
        QVERIFY(!otvori({229}));
        QCOMPARE(f->messages.last().text, QStringLiteral("Nemate definisan ni jedan objekat odgovarajućeg tipa. Udjite u "
                                                         "šifarnik objekata i dodajte jedan"));
        QVERIFY(!app::FakturaOtvorena());
    }

    void bezNabavneCene()
    {
        // With the columns gone the first opening adds them back and ends without a form and
        // without a message. The second opening finds the table complete and succeeds, so the user
        // has to open the form twice.
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Racun DROP COLUMN NabCena"),
                           QStringLiteral("ALTER TABLE Racun DROP COLUMN Kategorija")}));
        // The count is taken before the opening and compared after it, so messages shown earlier
        // do not disturb the check for silence.
        const int poruka = int(f->messages.shown().size());
        QVERIFY(!otvori());
        QCOMPARE(int(f->messages.shown().size()), poruka);
        QVERIFY(f->kolone(QStringLiteral("Racun")).contains(QStringLiteral("Kategorija"), Qt::CaseInsensitive));
        QVERIFY(!app::FakturaOtvorena());
        QVERIFY(otvori());
    }

    void prava()
    {
        frmFaktura* forma = otvori({222});
        QVERIFY(forma);
        QVERIFY(forma->bPravoBrisanje && forma->bPravoIzmena && forma->bPravoUnos);
        QVERIFY(!forma->bZabranaMinus);
        // With every right granted by the check function, the ban on negative stock still
        // separates the kinds: off for 224, on for 225. A superuser is not put under it.
        app::prava().PravoSuperuser = false;
        app::postaviProveruPrava([](const QString&, int) { return true; });
        forma = otvori({224});
        QVERIFY(forma && !forma->bZabranaMinus);
        forma = otvori({225});
        QVERIFY(forma && forma->bZabranaMinus);
        // Grants one right alone, "VP Faktura" at level 2, which must give entry without change or
        // deletion. The navigator is checked too, since the flags have to reach its buttons.
        app::postaviProveruPrava([](const QString& k, int n) { return k == QLatin1String("VP Faktura") && n == 2; });
        forma = otvori({225});
        QVERIFY(forma);
        QVERIFY(!forma->bPravoBrisanje && !forma->bPravoIzmena && forma->bPravoUnos);
        QVERIFY(!forma->Navigator->allowDelete() && forma->Navigator->allowAdd());
    }

    void listaPoModovima()
    {
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        QCOMPARE(forma->iFilter, 4);
        QCOMPARE(dokumenti(forma), QStringList({"F1", "F2", "F3", "F4"}));
        // Triggering a mode reloads the list, marks the menu entry and stores the mode in the
        // registry as text. Mode 0 switches the form to kind 224, so P1 is the one row left.
        // bUcitano is awaited before the rows are read.
        forma->mnuFilt[0]->trigger();
        QTRY_VERIFY(forma->bUcitano);
        QCOMPARE(dokumenti(forma), QStringList({"P1"}));
        QCOMPARE(forma->lPromena, 224);
        QVERIFY(forma->mnuFilt[0]->isChecked() && !forma->mnuFilt[4]->isChecked());
        QCOMPARE(registar("Filter"), QStringLiteral("0"));
        // A location with an apostrophe is matched as typed.
        forma->txtObjekat->setText(QStringLiteral("0'1"));
        forma->mnuFilt_Click(3);
        QTRY_VERIFY(forma->bUcitano);
        QCOMPARE(dokumenti(forma), QStringList({"F3"}));
        // The answer is scripted before the trigger because the question is asked inside it. Entry
        // 7 is not a mode of its own: it asks for a number of days and then selects mode 1, so
        // iFilter ends as 1 and entry 1 is the checked one.
        f->messages.answerText(QStringLiteral("30"));
        forma->mnuFilt[7]->trigger();
        QTRY_VERIFY(forma->bUcitano);
        QCOMPARE(forma->iBrojDana, 30);
        QCOMPARE(forma->iFilter, 1);
        QVERIFY(forma->mnuFilt[1]->isChecked());
        QCOMPARE(dokumenti(forma), QStringList({"F1", "F2", "F3", "F4"}));
    }

    void sviIliDijalog()
    {
        // The option has to be on before the form opens, as the return reasons are filled then:
        // the opening creates TipPovrata with four rows and the combo box shows the same four.
        app::opcije().OpcijaOmra = true;
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), QStringLiteral("Faktura"), QStringLiteral("BrojFakturaPrikaz"),
                                     QStringLiteral("1"));
        // More heads than the display limit: the list opens through the dialog.
        odgovoriDijalogu(false);
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        QCOMPARE(forma->iFilter, 1);
        QCOMPARE(registar("Filter"), QStringLiteral("1"));
        QCOMPARE(forma->cboTipPovrata->count(), 4);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM TipPovrata")), QStringLiteral("4"));
        // Answering No to the question about showing all six invoices leads to the filter dialog,
        // which the queued click accepts. Mode 4 is then kept and stored. Both answers are
        // prepared before the call, because the call blocks on each in turn.
        f->messages.answer(MsgNo);
        odgovoriDijalogu(true);
        forma->mnuFilt_Click(4);
        QTRY_VERIFY(forma->bUcitano);
        QVERIFY2(f->messages.last().text.startsWith(QStringLiteral("U Bazi postoji 6 računa")),
                 qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        QCOMPARE(f->messages.last().title, QStringLiteral("Otvaranje Računa"));
        QCOMPARE(registar("Filter"), QStringLiteral("4"));
        QCOMPARE(dokumenti(forma), QStringList({"F1"}));
        // Returning to an invoice shows no dialog and lands on it.
        forma->lBrojFakturaPrikaz = 10000;
        forma->FakturaPostaviBroj(4);
        forma->FakturaPostaviBroj(0);
        QCOMPARE(forma->lPovratniBroj, 4);
        forma->mnuFilt_Click(5);
        QTRY_VERIFY(forma->bUcitano);
        QCOMPARE(forma->lPovratniBroj, 0);
        QCOMPARE(forma->rs0->value(QStringLiteral("Broj")).toInt(), 4);
        app::opcije().OpcijaOmra = false;
    }

    void trazeniDokument()
    {
        frmFaktura* forma = otvori({225, QStringLiteral("Racun"), QStringLiteral("F3"), 0});
        QVERIFY(forma);
        QCOMPARE(forma->rs0->value(QStringLiteral("Dokument")).toString(), QStringLiteral("F3"));
        // A document that is not found does not refuse the form: the status panel says so and the
        // list stands on F4, its last row. The apostrophe in the number also has to pass through
        // the search unharmed.
        forma = otvori({225, QStringLiteral("Racun"), QStringLiteral("X'9"), 0});
        QVERIFY(forma);
        QCOMPARE(f->panel.tekst, QStringLiteral("Traženi dokument nije pronađen"));
        QCOMPARE(forma->rs0->value(QStringLiteral("Dokument")).toString(), QStringLiteral("F4"));
        // The engine names an invoice and has the tables reopened while its
        // member still runs: the form keeps its recordset objects.
        ado::Recordset* lista = forma->rs0.get();
        invoicing::Faktura* motor = forma->pripremiCFakturu();
        motor->postaviBrojForme(2);
        motor->otvoriBazuForme();
        QCOMPARE(forma->rs0.get(), lista);
        QTRY_VERIFY(forma->bUcitano);
        QCOMPARE(forma->rs0->value(QStringLiteral("Broj")).toInt(), 2);
        QCOMPARE(motor->rs0(), lista);
    }

    void pravaPolja()
    {
        app::prava().PravoSuperuser = false;
        app::postaviProveruPrava([](const QString& k, int) { return k != QLatin1String("FaktureCena"); });
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        DataGrid* g = forma->grdStavke;
        QVERIFY(!g->column(6)->allowFocus() && !g->column(11)->allowFocus());
        QVERIFY(!g->column(8)->isVisible() && !g->column(10)->isVisible());
        QVERIFY(g->column(16)->isVisible() && g->column(16)->isLocked() && !g->column(16)->allowFocus());
        // A new form is opened because the field rights are applied at opening.
        app::prava().PravoSuperuser = true;
        forma = otvori();
        QVERIFY(forma->grdStavke->column(6)->allowFocus() && forma->grdStavke->column(8)->isVisible());
        // A delivery note with the meat option for a holder of "Fakture" level 2.
        app::prava().PravoSuperuser = false;
        app::opcije().OpcijaPluva = true;
        app::postaviProveruPrava([](const QString& k, int n) { return k != QLatin1String("Fakture") || n == 2; });
        forma = otvori({222});
        QVERIFY(forma);
        // Of entries 6 to 31, separators aside, 15 alone stays enabled; 32 and 33 lie outside that
        // range and are checked separately.
        for (int i = 6; i <= 31; ++i)
            if (!forma->mnuRac[size_t(i)]->isSeparator())
                QCOMPARE(forma->mnuRac[size_t(i)]->isEnabled(), i == 15);
        QVERIFY(forma->mnuRac[32]->isEnabled() && forma->mnuRac[33]->isEnabled());
        // The form is not shown in this test, so isVisible would be false for anything on it.
        // isVisibleTo tells whether the box would appear if the form did.
        QVERIFY(!forma->mskDatum[1]->isVisibleTo(forma) && !forma->grdStavke->column(4)->isVisible());
        QVERIFY(forma->grdStavke->column(16)->isVisible());
        app::opcije().OpcijaPluva = false;
    }

    // The goods ledger and costing-line checks run when a book of 2012 or
    // earlier opens its invoices; later books had them at the database's
    // opening.  The ledger check remakes the retail trade-book view, the
    // costing check the item name of the costing lines.
    void nadogradnjePoGodini()
    {
        const QString godina = app::appState().Godina;
        for (const char* g : {"2012", "2013"}) {
            // Both are removed before each opening, so finding them afterwards proves that the
            // opening made them. The 2012 pass comes first: it restores Kalk.Naziv, without which
            // the second DROP COLUMN would fail.
            QVERIFY(f->izvrsi({QStringLiteral("DROP VIEW IF EXISTS kepuRobnoMP"), QStringLiteral("ALTER TABLE Kalk DROP COLUMN Naziv")}));
            app::appState().Godina = QLatin1String(g);
            frmFaktura* forma = otvori();
            // The year is put back straight after the opening and before any check, since a
            // failing check leaves the function at once.
            app::appState().Godina = godina;
            QVERIFY2(forma, g);
            const bool starija = QLatin1String(g) == QLatin1String("2012");
            QCOMPARE(db::catalogHasRelation(f->con(), QStringLiteral("kepuRobnoMP"), db::RelationKind::View), starija);
            QCOMPARE(f->kolone(QStringLiteral("Kalk")).contains(QStringLiteral("Naziv"), Qt::CaseInsensitive), starija);
            QVERIFY(forma->close());
            if (!starija)
                break;
        }
    }

    // The opening gives the item grid its saved font and the table style of
    // the options; a new line starts with quantity 1 and discount 0.
    void izgledStavki()
    {
        app::appState().FontIme = QStringLiteral("Courier New");
        app::appState().FontVelicina = 13;
        app::appState().FontBold = -1;
        // Saves the current font under the grid's key. The name in the application state is then
        // cleared, so Courier New can reach the grid from the saved setting alone.
        MojModul::PodesiFont(true, QStringLiteral("Font grdStavke"));
        app::appState().FontIme.clear();
        app::opcije().XpStil = false;
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        QCOMPARE(forma->grdStavke->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(forma->grdStavke->font().pointSize(), 13);
        QVERIFY(forma->grdStavke->font().bold());
        QCOMPARE(forma->grdStavke->appearance(), int(DataGrid::Appearance3D));
        QCOMPARE(forma->grdStavke->column(3)->defaultValue().toString(), QStringLiteral("1"));
        QCOMPARE(forma->grdStavke->column(4)->defaultValue().toString(), QStringLiteral("0"));
        QVERIFY(!forma->grdStavke->column(5)->defaultValue().isValid());
        if (!MojModul::ImeFontaPrograma().isEmpty())
            QCOMPARE(forma->txtObjekat->font().family(), MojModul::ImeFontaPrograma());
        app::opcije().XpStil = true;
        forma = otvori();
        QVERIFY(forma);
        QCOMPARE(forma->grdStavke->appearance(), int(DataGrid::AppearanceThemed));
        app::appState().FontIme.clear();
    }

    void rasporedIZatvaranje()
    {
        // The limit itself counts as narrow: 800 is not wide, 801 is.
        QVERIFY(frmFaktura::sirokEkran(801));
        QVERIFY(!frmFaktura::sirokEkran(800));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        forma->tbsOpcije->setCurrentIndex(0);
        forma->resize(900, 700);
        // Called by hand because Qt holds back the resize event of a window that is not shown. At
        // width 900 the form must move the tab from the first one to "Detalji".
        forma->Form_Resize();
        QCOMPARE(forma->tbsOpcije->tabData(forma->tbsOpcije->currentIndex()).toString(), QStringLiteral("Detalji"));
        // Closing while a header is open asks; No keeps the form.
        forma->Navigator->setFormMode(RecordNavigator::EntryMode);
        f->messages.answer(MsgNo);
        QVERIFY(!forma->close());
        QCOMPARE(f->messages.last().text, QStringLiteral("Morate zaključiti dokument pre zatvaranja,  hoćete li ipak da "
                                                         "izadjete iz ove maske"));
        QVERIFY(app::FakturaOtvorena());
        f->messages.answer(MsgYes);
        QVERIFY(forma->close());
        QVERIFY(!app::FakturaOtvorena());
        // What the location box held as the window closed is remembered: the
        // box is bound to the invoices, so it is one of their locations.
        QVERIFY(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Racun0 WHERE Objekat = ?"), {registar("Objekat")}).toInt()
                > 0);
    }

    void dijalogFiltera()
    {
        invoicing::frmFakturaFilter d;
        d.Pripremi(QDate(2024, 3, 5), QString(), QString(), QString(), QString());
        QCOMPARE(d.txtDatum->text(), QStringLiteral("05.03.2024"));
        QVERIFY(d.txtPartner->text().isEmpty());
        d.show();
        d.activateWindow();
        // Validation accepts a short date and rewrites it in the full form, 5.3.2024 becoming
        // 05.03.2024; text that is no date makes it return false.
        d.txtDatum->setText(QStringLiteral("5.3.2024"));
        QVERIFY(d.txtDatum_Validate());
        QCOMPARE(d.txtDatum->text(), QStringLiteral("05.03.2024"));
        d.txtDatum->setText(QStringLiteral("abc"));
        QVERIFY(!d.txtDatum_Validate());
        d.txtPartner->setFocus();
        QTest::keyClick(d.txtPartner, Qt::Key_PageDown);
        QCOMPARE(d.focusWidget(), d.OKButton);
        QCOMPARE(d.OKButton->text(), QStringLiteral("Prihvati (PageDown)"));
        // An empty date does not clear OdDatuma, which keeps 5 March 2024. The partner text is
        // handed over with its spaces, not trimmed.
        d.txtDatum->setText(QString());
        d.txtPartner->setText(QStringLiteral(" 00 "));
        d.OKButton->click();
        QVERIFY(!d.bPrekid);
        QCOMPARE(d.sPartner, QStringLiteral(" 00 "));
        QCOMPARE(d.OdDatuma, QDate(2024, 3, 5));
        QTest::keyClick(&d, Qt::Key_Escape);
        // The dialog is shown again after OK had closed it, and Escape pressed in a text box must
        // set bPrekid, which OK had left false.
        d.show();
        QTest::keyClick(d.txtPartner, Qt::Key_Escape);
        QVERIFY(d.bPrekid);
    }
};

VRK_TEST_MAIN(TstFrmFaktura)
#include "tst_frmfaktura.moc"
