// The invoice form's header boxes, keys and credit check, headless on both
// databases: what the partner brings into a new, an edited and a browsed
// row, the dates and VAT book kinds, salesman, vehicle, customer order and
// payment kind, the location's document number, the credit levels with
// their messages, and the keys of the window.
#include "testsupport/TestMain.h"
#include "invoicing/documents/frmFaktura.h"
#include "invoicing/tests/InvoicingFixture.h"

#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "core/util/StopaPdv.h"
#include "db/DocumentNumbers.h"
#include "db/Vrednosti.h"
#include "invoicing/credit/StanjeKupaca.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/LeaveCheck.h"

#include <QtTest/QTest>
#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using invoicing::frmFaktura;

namespace {

// The parse result is dereferenced unchecked, so the literal must be a well-formed amount with a
// decimal point, such as "1005.01".
Money m(const char* v) { return *Money::parse(QLatin1String(v)); }
// Amounts as the credit messages show them, in the system's decimal mark.
QString iznos(const char* v) { return VbFormat::money(m(v), QStringLiteral("0.00")); }

} // namespace

// Each test slot gets a fresh database from init() and opens the real form through the registry.
// It then sets boxes by code and runs their leave checks, or sends keys and clicks. Results are
// read from the form's recordset, the boxes, the caught messages and the status panel. cleanup()
// destroys the forms before the fixture, since they work on its data.
class TstFrmFakturaZaglavlje : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::InvoicingFixture> f;
    // Forms opened by the running test, for cleanup() to destroy. The pointers turn null when a
    // form is deleted earlier, so such an entry is skipped there instead of being deleted twice.
    QList<QPointer<frmFaktura>> forme;
    QStringList porPartPozvan;
    QString porPartIzbor;

    // Opens the form as the program would and waits until its list has arrived and its window is
    // active. Without an active window the focus checks and key tests could not work. A form that
    // does not open gives null, with the caught messages printed, so callers verify the pointer
    // first. A timeout only prints a warning, and the test then goes on to its own checks.
    frmFaktura* otvori()
    {
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {});
        auto* forma = qobject_cast<frmFaktura*>(i.forma);
        if (!forma) {
            qWarning("%s", qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
            return nullptr;
        }
        // Noted before the waits, so that cleanup() closes the form even if the test stops at its
        // next check.
        forme << forma;
        if (!QTest::qWaitFor([forma] { return forma->bUcitano; }, 5000))
            qWarning("lista nije stigla");
        forma->activateWindow();
        if (!QTest::qWaitForWindowActive(forma))
            qWarning("prozor nije aktivan");
        return forma;
    }
    // Writes an invoice header straight into the table, past the form and its checks. The fixed
    // values are what later comparisons rely on: location 01, 7 days to pay, place Kotor, address
    // Obala 1 and price list C9. A header dated 1 March 2024 thus falls due on 8 March. The tests
    // call it before opening the form, so that the row is in the first list loaded.
    bool glava(int broj, const char* dokument, const QDate& datum, const char* partner = "0001")
    {
        const bool ok = f->con().execute(
            QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, Partner, Mesto, "
                           "Adresa, CenovnikID, Knjizeno) VALUES (?, ?, 225, ?, ?, 7, '01', ?, 'Kotor', 'Obala 1', 'C9', 0)"),
            {broj, QLatin1String(dokument), datum, datum.addDays(7), QLatin1String(partner)});
        if (!ok)
            qWarning("%s", qPrintable(f->con().lastErrorText()));
        return ok;
    }
    // A new header on the form, its date typed and checked.
    static bool novi(frmFaktura* forma, const QString& datum = QStringLiteral("05.03.2024"))
    {
        // A fixed date replaces the one a new row starts with, which is today's. With today's date
        // the working-year check would make the result depend on the day the tests are run.
        forma->Navigator->doAction(RecordNavigator::AddNew);
        if (forma->Navigator->formMode() != RecordNavigator::EntryMode)
            return false;
        forma->mskDatum[0]->setText(datum);
        // The date's own check is called directly, without the leave check around it. Its answer
        // becomes the result, so a refused date fails the caller's QVERIFY.
        return forma->mskDatum_Validate(0);
    }
    // Puts the form into editing on the header with this document number, searching from the first
    // row whatever row is current. The number is set into the criterion between apostrophes, so it
    // must not contain one itself. False means the row was not found or the navigator did not go
    // into entry mode.
    static bool izmena(frmFaktura* forma, const char* dokument)
    {
        if (!forma->rs0->find(QStringLiteral("Dokument = '%1'").arg(QLatin1String(dokument)), 0,
                              ado::SearchDirection::Forward, ado::FindStart::First))
            return false;
        forma->Navigator->doAction(RecordNavigator::Edit);
        return forma->Navigator->formMode() == RecordNavigator::EntryMode;
    }
    // Asks the check that guards leaving the widget, without moving the focus. True means the user
    // would be let go. The check also does its work on the row, which is why the tests read the
    // row right after it.
    static bool napusti(QWidget* w) { return LeaveCheck::of(w)->check(); }
    // Reads a column of the current row, not the box that shows it, so a test can tell a value
    // that was stored from one merely displayed. A null comes back as "<null>" and so cannot be
    // mistaken for an empty text or a zero.
    static QString tekst(frmFaktura* forma, const char* kolona)
    {
        const QVariant v = forma->rs0->value(QLatin1String(kolona));
        // The type is tested as well as the parse, so a text or a number that happens to read as a
        // date is not turned into one. Real dates come out in ISO form, which makes the
        // comparisons the same on both databases.
        if (const auto d = MojModul::ProcitajDatum(v); d && (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime))
            return d->date().toString(Qt::ISODate);
        return v.isNull() ? QStringLiteral("<null>") : MojModul::NzTekst(v);
    }
    QString status() const { return f->panel.tekst; }

private slots:
    // These are global rows: the whole set of tests runs once for each of them, and init() fetches
    // the dialect from the current one.
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        // The form has to be in the registry before otvori() or a test can open it by name.
        frmFaktura::registruj();
        app::registrujFormu(QStringLiteral("frmPorPart"), [this](const QVariantList& a, bool) {
            porPartPozvan << a.value(0).toString();
            auto* o = new QObject;
            o->setProperty("sDokument", porPartIzbor);
            app::Ishod i;
            i.forma = o;
            return i;
        });
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // A new fixture for each test and data row, so that rows, altered tables and caught
        // messages do not carry over from one to the next.
        f = std::make_unique<test::InvoicingFixture>();
        if (!f->openWorking(dialect)) {
            // Dropped before the skip. cleanup() does no more with the fixture than reset it, so
            // an empty pointer is fine there.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiSve());
        // The seed the tests count on. Location 02 is the odd one out: it has its own counter, the
        // prefix B and price type 1, while 01 and 03 have neither counter nor prefix. Order P-1
        // belongs to partner 0001 and P-2 to 0002, so one can be refused for the other's customer.
        // Salesman 07 is given to the branch 000101 alone, after the column has been emptied for
        // everyone.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, Zalihe, Interni, "
                           "KnjigaPDV, KFinansijsko, Duzina, Broj) VALUES (225, 'Faktura', 20, 'I', 0, 1, 0, 0, 0, 6, 0)"),
            QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, Zalihe, Interni, "
                           "KnjigaPDV, KFinansijsko, Duzina, Broj) VALUES (232, 'Interna', 20, 'I', 0, 1, 0, 0, 0, 6, 0)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('01', 'Magacin', 2, 0)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Prefiks, BrojacObjekat) "
                           "VALUES ('02', 'Magacin dva', 2, 1, 'B', 1)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('03', 'Magacin tri', 2, 0)"),
            QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES ('07', 'Marko')"),
            QStringLiteral("INSERT INTO PorudzbaKupca0 (Broj, Dokument, Partner, Overa) VALUES (1, 'P-1', '0001', 1)"),
            QStringLiteral("INSERT INTO PorudzbaKupca0 (Broj, Dokument, Partner, Overa) VALUES (2, 'P-2', '0002', 1)"),
            QStringLiteral("CREATE TABLE Vozila (Vozilo VARCHAR(10), Registracija VARCHAR(20), Vozac VARCHAR(30))"),
            QStringLiteral("INSERT INTO Vozila (Vozilo, Registracija, Vozac) VALUES ('V1', 'PG-123', 'Janko')"),
            QStringLiteral("UPDATE Partneri SET Putnik = NULL"),
            QStringLiteral("UPDATE Partneri SET Kupac = 1, Rok = 30, PIB = '02000001', Putnik = '07' WHERE Partner = "
                           "'000101'"),
            QStringLiteral("UPDATE Partneri SET Rok = 30, Ulica = 'Njegoseva 5' WHERE Partner = '0001'"),
        }));
        // Rights, options and switches are shared by the whole program and outlive a form, so each
        // test starts by setting those it depends on. Credit level 0 asks nothing, which lets the
        // tests that are not about credit choose any partner. The tolerance of 14 days gives the
        // due dates in creditLevelOne_data their edge.
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::opcije().Zakljucaj = false;
        app::opcije().OpcijaOmra = false;
        app::opcije().BrojacObjekatPrefix = false;
        app::prekidaci().KreditKontrola = 0;
        app::prekidaci().KreditTolerancija = 14;
        // The list filter is shared as well. A location filter set in one test would otherwise
        // hide the headers written by the next.
        invoicing::filterFaktura() = invoicing::FilterFakture{};
        porPartPozvan.clear();
        porPartIzbor.clear();
    }
    void cleanup()
    {
        for (auto& p : forme)
            if (p) {
                // With the attribute off, close() does not schedule a deletion of its own, and the
                // delete below destroys the form at once, while the fixture still exists.
                p->setAttribute(Qt::WA_DeleteOnClose, false);
                // Tests often end in the middle of an entry. The edit is dropped first, so the
                // form is closed with no unsaved row.
                p->Navigator->cancelEdit();
                p->close();
                delete p;
            }
        forme.clear();
        app::prava() = app::PravaKorisnika{};
        app::opcije().BrojacObjekatPrefix = false;
        app::prekidaci().KreditKontrola = 0;
        // Last on purpose: the forms above were opened on the fixture's database and must be gone
        // before it is.
        f.reset();
    }

    // Follows one box, the partner's code, through three states of the form. A new row takes the
    // partner's terms, an edited row keeps what it already had, and a browsed row is not touched
    // at all.
    void partnerBringsItsValues()
    {
        QVERIFY(glava(1, "F1", QDate(2024, 3, 1), "0002"));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        QVERIFY(novi(forma));

        // Unknown code: said in the status bar, the row untouched.
        forma->txtZagl[1]->setText(QStringLiteral("77"));
        QVERIFY(!napusti(forma->txtZagl[1]));
        QCOMPARE(status(), QStringLiteral("Neispravna šifra poslovnog partnera, F4 za prikaz i traženje"));
        // 0000 and 0 are the values the new row started with, so the refused code left no trace in
        // it.
        QCOMPARE(tekst(forma, "Partner"), QStringLiteral("0000"));
        QCOMPARE(tekst(forma, "Dana"), QStringLiteral("0"));

        // A branch: posted to its head office; the new row takes its terms.
        forma->txtZagl[1]->setText(QStringLiteral("000101"));
        QVERIFY(napusti(forma->txtZagl[1]));
        QCOMPARE(forma->txtZagl[1]->text(), QStringLiteral("000101"));
        QCOMPARE(tekst(forma, "Partner"), QStringLiteral("000101"));
        QVERIFY(forma->lblKupac[1]->text().endsWith(QStringLiteral(" Knjiži se na: 0001")));
        QCOMPARE(tekst(forma, "PartnerGk"), QStringLiteral("0001"));
        QCOMPARE(forma->txtZagl[14]->text(), QStringLiteral("0001"));
        QCOMPARE(forma->txtZagl[9]->text(), QStringLiteral("02000001"));
        QCOMPARE(tekst(forma, "Putnik"), QStringLiteral("07"));
        QCOMPARE(tekst(forma, "Dana"), QStringLiteral("30"));
        // The due date is the typed date plus the partner's days: 5 March 2024 and 30 days give 4
        // April 2024. The row and the box are both compared, since either could be left behind.
        QCOMPARE(tekst(forma, "Valuta"), QStringLiteral("2024-04-04"));
        QCOMPARE(forma->mskDatum[1]->text(), QStringLiteral("04.04.2024"));
        QCOMPARE(forma->PopustKupca, 1.0f);

        // A changed PIB goes into the partner's master row.
        forma->txtZagl[9]->setText(QStringLiteral("02999999"));
        QVERIFY(napusti(forma->txtZagl[9]));
        QCOMPARE(f->jedan(QStringLiteral("SELECT PIB FROM Partneri WHERE Partner = '000101'")),
                 QStringLiteral("02999999"));

        // The delivery place of the partner fills an empty one only.
        forma->Navigator->cancelEdit();
        QVERIFY(izmena(forma, "F1"));
        // A short code is completed: "1" is stored as "0001". F1 already has a place and an
        // address, so Kotor and Obala 1 stay, although partner 0001 has an address of its own.
        forma->txtZagl[1]->setText(QStringLiteral("1"));
        QVERIFY(napusti(forma->txtZagl[1]));
        QCOMPARE(tekst(forma, "Partner"), QStringLiteral("0001"));
        QCOMPARE(tekst(forma, "Mesto"), QStringLiteral("Kotor"));
        QCOMPARE(tekst(forma, "Adresa"), QStringLiteral("Obala 1"));
        // An edited row keeps its payment days.
        QCOMPARE(tekst(forma, "Dana"), QStringLiteral("7"));
        QCOMPARE(tekst(forma, "PartnerGk"), QStringLiteral("0001"));
        forma->Navigator->cancelEdit();

        // Browsing: leaving a box changes nothing.
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        // The same unknown code that was refused in a new row passes here, because outside an edit
        // there is nothing to protect. The row still holds 0002, the partner F1 was written with.
        forma->txtZagl[1]->setText(QStringLiteral("77"));
        QVERIFY(napusti(forma->txtZagl[1]));
        QCOMPARE(tekst(forma, "Partner"), QStringLiteral("0002"));
    }

    // Shows which source wins for a new row's price list and place. The list goes from empty to
    // the location's C3 and then to the partner's C2, while a place that is already typed keeps
    // the partner's from coming in.
    void newRowFillsEmptyPlaceAndPriceList()
    {
        QVERIFY(f->izvrsi({
            QStringLiteral("ALTER TABLE Partneri ADD COLUMN CenovnikID VARCHAR(10)"),
            QStringLiteral("INSERT INTO Cenovnici (CenovnikID, Opis, Osnovni, SaPdv) VALUES ('C1', 'Osnovni', 1, 0)"),
            QStringLiteral("INSERT INTO Cenovnik (CenovnikID, Sifra, Cena) VALUES ('C1', 10, 5)"),
            QStringLiteral("UPDATE Partneri SET CenovnikID = 'C2' WHERE Partner = '0001'"),
            QStringLiteral("UPDATE Objekat SET CenovnikID = 'C3' WHERE Objekat = '02'"),
        }));
        // The partners' own price lists are read outside the small edition.
        app::opcije().Lite = false;
        // The shared article and partner objects are released after the new column and the edition
        // setting are in place and before the form opens. Objects kept from earlier would not know
        // of either.
        master::oslobodiCArtikal();
        master::oslobodiCPartner();
        QVERIFY(glava(1, "F1", QDate(2024, 3, 1), "0002"));
        // The invoice on screen has no list of its own, so none is carried
        // into the new one.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET CenovnikID = NULL")}));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        // With price lists not in use the form would hide the label and fill nothing, and the
        // checks below would fail for the wrong reason. The precondition is therefore stated
        // first.
        QVERIFY(forma->cArt && forma->cArt->Cenovnik());
        QVERIFY(!forma->lblCenovnik->isHidden());
        QVERIFY(novi(forma));
        // The location's list fills the empty list of a new row ...
        forma->txtObjekat->setText(QStringLiteral("02"));
        QVERIFY(napusti(forma->txtObjekat));
        QCOMPARE(tekst(forma, "CenovnikID"), QStringLiteral("C3"));
        // ... and the partner's own list wins over it.
        forma->txtZagl[1]->setText(QStringLiteral("1"));
        QVERIFY(napusti(forma->txtZagl[1]));
        QCOMPARE(tekst(forma, "CenovnikID"), QStringLiteral("C2"));
        QCOMPARE(forma->txtZagl[13]->text(), QStringLiteral("C2"));
        QCOMPARE(tekst(forma, "Mesto"), QStringLiteral("Bar"));
        QCOMPARE(tekst(forma, "Adresa"), QStringLiteral("Njegoseva 5"));

        // A place typed but not yet saved is the row's place.
        forma->Navigator->cancelEdit();
        QVERIFY(novi(forma));
        // Typed into the box without running its leave check, so at this moment the text is in the
        // box alone and not yet in the row.
        forma->txtZagl[2]->setText(QStringLiteral("Tivat"));
        forma->txtZagl[1]->setText(QStringLiteral("1"));
        QVERIFY(napusti(forma->txtZagl[1]));
        QCOMPARE(forma->txtZagl[2]->text(), QStringLiteral("Tivat"));
        // The address stays empty although partner 0001 has Njegoseva 5. Place and address come as
        // a pair, so a typed place keeps both of the partner's values out, and Tivat is not joined
        // to a street in Bar.
        QCOMPARE(forma->txtZagl[5]->text(), QString());
    }

    // One new invoice is taken through its dates in order, and later steps build on earlier ones:
    // the days are counted from the date accepted before them, and the book kinds are changed
    // after that date has set them.
    void dates()
    {
        QVERIFY(stopeIRate());
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        // The helper novi() is not used, because it would already type a good date, and the
        // refusals below need the untouched row.
        forma->Navigator->doAction(RecordNavigator::AddNew);

        // Not a date: refused, nothing written.
        forma->mskDatum[0]->setText(QStringLiteral("ab.cd.efgh"));
        QVERIFY(!napusti(forma->mskDatum[0]));
        QCOMPARE(tekst(forma, "Datum"), QDate::currentDate().toString(Qt::ISODate));
        QVERIFY(f->messages.texts().isEmpty());

        // Outside the working year: a box of its own; the date stays.
        forma->mskDatum[0]->setText(QStringLiteral("05.03.2023"));
        QVERIFY(!napusti(forma->mskDatum[0]));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Niste u tekućoj godini")});
        QCOMPARE(f->messages.last().title, QStringLiteral("Greška kod unosa"));
        QCOMPARE(f->messages.last().style, int(MsgCritical));
        QCOMPARE(status(), QStringLiteral("Niste u tekućoj godini"));
        // A new head starts with kind 1 already.
        QCOMPARE(tekst(forma, "TipkPDV"), QStringLiteral("1"));

        // A new invoice gets kinds 1 and 1, with tax; the rates of the day.
        forma->mskDatum[0]->setText(QStringLiteral("05.03.2024"));
        QVERIFY(napusti(forma->mskDatum[0]));
        QCOMPARE(tekst(forma, "Datum"), QStringLiteral("2024-03-05"));
        QCOMPARE(tekst(forma, "TipkPDV"), QStringLiteral("1"));
        QCOMPARE(tekst(forma, "TipuPDV"), QStringLiteral("1"));
        QCOMPARE(tekst(forma, "SaPorezom"), QStringLiteral("1"));
        // The position in the list equals the kind, with position 0 for none, so kind 1 selects
        // entry 1. The steps below rely on the same rule for 0 and 4.
        QCOMPARE(forma->cboPdv[0]->currentIndex(), 1);
        // 5 March 2024 falls in the period that starts on 1 January 2018, where P1 is 21. The
        // accepted date also goes to the article object, as the next line checks, so both work for
        // the same day.
        QCOMPARE(app::opcije().Stopa, m("21"));
        QCOMPARE(forma->cArt->mDod, QDate(2024, 3, 5));

        // The due date gives the days.
        forma->mskDatum[1]->setText(QStringLiteral("20.03.2024"));
        QVERIFY(napusti(forma->mskDatum[1]));
        QCOMPARE(tekst(forma, "Dana"), QStringLiteral("15"));
        QCOMPARE(forma->txtZagl[4]->text(), QStringLiteral("15"));
        forma->mskDatum[1]->setText(QStringLiteral("xx.03.2024"));
        QVERIFY(!napusti(forma->mskDatum[1]));
        // The last good due date is still in the row, so the refused text did not clear it.
        QCOMPARE(tekst(forma, "Valuta"), QStringLiteral("2024-03-20"));

        // Book kinds: "0" or empty stores 1; the list follows the box.
        forma->txtZagl[7]->setText(QStringLiteral("0"));
        // The list has moved before the box is left: it follows the text itself. Leaving then
        // stores 1 in place of 0.
        QCOMPARE(forma->cboPdv[0]->currentIndex(), 0);
        QVERIFY(napusti(forma->txtZagl[7]));
        QCOMPARE(tekst(forma, "TipkPDV"), QStringLiteral("1"));
        forma->txtZagl[8]->setText(QString());
        QVERIFY(napusti(forma->txtZagl[8]));
        QCOMPARE(tekst(forma, "TipuPDV"), QStringLiteral("1"));
        forma->cboPdv[1]->setCurrentIndex(4);
        QVERIFY(napusti(forma->cboPdv[1]));
        QCOMPARE(tekst(forma, "TipuPDV"), QStringLiteral("4"));

        // An older period's rates.
        app::appState().Godina = QStringLiteral("2017");
        forma->mskDatum[0]->setText(QStringLiteral("05.03.2017"));
        QVERIFY(napusti(forma->mskDatum[0]));
        QCOMPARE(app::opcije().Stopa, m("19"));
        QCOMPARE(app::opcije().Stopa2, m("6"));
        QCOMPARE(app::opcije().Stopa3, m("14"));
    }

    // A date check must not put the usual book kind over the one already set on an internal
    // document. The seeded rows of types 225 and 232 are alike but for number and description, so
    // no flag column in them tells the two apart.
    void internalTypeKeepsItsKinds()
    {
        // Opened here and not through otvori(), which passes no arguments, because the type 232
        // has to be given. The form is added to the list by hand so that cleanup() still closes
        // it.
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {232});
        auto* forma = qobject_cast<frmFaktura*>(i.forma);
        QVERIFY(forma);
        forme << forma;
        QVERIFY(QTest::qWaitFor([forma] { return forma->bUcitano; }, 5000));
        forma->Navigator->doAction(RecordNavigator::AddNew);
        // Kind 3 is set before the date is checked, since the check is what could overwrite it.
        // Tax is still switched on, as for an ordinary invoice.
        QVERIFY(forma->rs0->setValue(QStringLiteral("TipkPDV"), 3));
        forma->mskDatum[0]->setText(QStringLiteral("05.03.2024"));
        QVERIFY(forma->mskDatum_Validate(0));
        QCOMPARE(tekst(forma, "TipkPDV"), QStringLiteral("3"));
        QCOMPARE(tekst(forma, "SaPorezom"), QStringLiteral("1"));
    }

    // By keys and the mouse: with no salesman in the list the box lets the
    // user go on; with salesmen, a code not among them keeps the focus.
    void salesmanBoxLetsTheUserOn_data()
    {
        // The column names must match those fetched in the test. The last column is the expected
        // outcome, and it depends on the salesmen alone: Tab and a click have to give the same
        // answer for the same list.
        QTest::addColumn<bool>("saPutnicima");
        QTest::addColumn<bool>("tabom");
        QTest::addColumn<bool>("napusta");
        QTest::newRow("empty list, Tab") << false << true << true;
        QTest::newRow("empty list, a click") << false << false << true;
        QTest::newRow("unknown salesman, Tab") << true << true << false;
        QTest::newRow("unknown salesman, a click") << true << false << false;
    }
    void salesmanBoxLetsTheUserOn()
    {
        QFETCH(bool, saPutnicima);
        QFETCH(bool, tabom);
        QFETCH(bool, napusta);
        if (!saPutnicima)
            QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Putnici")}));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        QVERIFY(novi(forma));
        QLineEdit* putnik = forma->txtZagl[3];
        // Real clicks and keys are used here instead of napusti(), because the point is where the
        // focus ends up when the check refuses or agrees.
        QTest::mouseClick(putnik, Qt::LeftButton, {}, putnik->rect().center());
        QTRY_COMPARE(QApplication::focusWidget(), putnik);
        // Selects all, so the typed 00 replaces whatever the new row shows instead of being added
        // to it.
        QTest::keyClick(putnik, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(putnik, QStringLiteral("00"));
        QLineEdit* opis = forma->txtZagl[6];
        if (tabom)
            QTest::keyClick(putnik, Qt::Key_Tab);
        else
            QTest::mouseClick(opis, Qt::LeftButton, {}, opis->rect().center());
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget() != putnik, napusta);
        // Only a click has a known target. Where Tab lands depends on the tab order, so for Tab it
        // is enough that the salesman box was left.
        if (!tabom && napusta)
            QCOMPARE(QApplication::focusWidget(), opis);
        QCOMPARE(forma->lblPutnik->text(),
                 napusta ? QString() : QStringLiteral("... Kliknite ovde za trazenje ili pritisnite *"));
    }

    void salesmanVehicleOrderPayment()
    {
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        // init() creates the Vozila table and one vehicle in it; the vehicle box is checked
        // further down on the strength of this flag.
        QVERIFY(forma->bVozilo);
        QVERIFY(novi(forma));

        forma->txtZagl[3]->setText(QStringLiteral("99"));
        QVERIFY(!napusti(forma->txtZagl[3]));
        QCOMPARE(forma->lblPutnik->text(), QStringLiteral("... Kliknite ovde za trazenje ili pritisnite *"));
        forma->txtZagl[3]->setText(QStringLiteral("07"));
        QVERIFY(napusti(forma->txtZagl[3]));
        QCOMPARE(forma->lblPutnik->text(), QStringLiteral("Marko"));

        // "*" opens the salesman picker, whose pick lands in the row.
        int otvoreno = 0;
        app::registrujFormu(QStringLiteral("frmPutnici"), [&otvoreno](const QVariantList&, bool) {
            ++otvoreno;
            app::Ishod i;
            i.tekst = QStringLiteral("07");
            return i;
        });
        // The key must reach a box that really has the focus. The asterisk is taken as a command
        // and not typed, which the comparison of the box with "07" shows afterwards.
        forma->txtZagl[3]->setFocus();
        QTRY_VERIFY(forma->txtZagl[3]->hasFocus());
        forma->txtZagl[3]->selectAll();
        QTest::keyClick(forma->txtZagl[3], Qt::Key_Asterisk);
        app::odjaviFormu(QStringLiteral("frmPutnici"));
        QCOMPARE(otvoreno, 1);
        QCOMPARE(tekst(forma, "Putnik"), QStringLiteral("07"));
        QCOMPARE(forma->txtZagl[3]->text(), QStringLiteral("07"));

        // Blanks count as no vehicle: the box may be left and the label is cleared. An unknown
        // code is refused with its text in the same label.
        forma->txtZagl[11]->setText(QStringLiteral("  "));
        QVERIFY(napusti(forma->txtZagl[11]));
        QCOMPARE(forma->lblVozi->text(), QString());
        forma->txtZagl[11]->setText(QStringLiteral("V9"));
        QVERIFY(!napusti(forma->txtZagl[11]));
        QCOMPARE(forma->lblVozi->text(), QStringLiteral("... Neispravna šifra vozila"));
        forma->txtZagl[11]->setText(QStringLiteral("V1"));
        QVERIFY(napusti(forma->txtZagl[11]));
        QCOMPARE(forma->lblVozi->text(), QStringLiteral("PG-123 / Janko"));

        // Orders: empty passes, another partner's is refused, a quote
        // is only text.
        forma->txtZagl[1]->setText(QStringLiteral("0001"));
        QVERIFY(napusti(forma->txtZagl[1]));
        for (const auto& [broj, prolazi] : {std::pair{"", true}, std::pair{"P-1", true}, std::pair{"P-2", false},
                                            std::pair{"P-1' OR '1'='1", false}}) {
            forma->txtZagl[12]->setText(QLatin1String(broj));
            QCOMPARE(forma->txtZagl_Validate(12), prolazi);
        }

        // Enter in the empty order box offers the partner's orders.
        forma->txtZagl[12]->show();
        forma->txtZagl[12]->clear();
        forma->txtZagl[12]->setFocus();
        QTRY_VERIFY(forma->txtZagl[12]->hasFocus());
        porPartIzbor = QStringLiteral("P-1");
        QTest::keyClick(forma->txtZagl[12], Qt::Key_Return);
        QCOMPARE(porPartPozvan, QStringList{QStringLiteral("0001")});
        QCOMPARE(forma->txtZagl[12]->text(), QStringLiteral("P-1"));
        // After a pick the form moves on by itself. The focus is given back below to press Enter a
        // second time, now in a filled box.
        QTRY_VERIFY(!forma->txtZagl[12]->hasFocus());
        // A filled box is not offered again.
        forma->txtZagl[12]->setFocus();
        QTRY_VERIFY(forma->txtZagl[12]->hasFocus());
        QTest::keyClick(forma->txtZagl[12], Qt::Key_Return);
        QCOMPARE(porPartPozvan.size(), 1);

        // "Diskont" chooses the payment kind.
        QVERIFY(forma->cboPlacanje->count() >= 3);
        forma->chkZagl[1]->setChecked(true);
        QVERIFY(napusti(forma->chkZagl[1]));
        QCOMPARE(forma->cboPlacanje->currentIndex(), 2);
        forma->chkZagl[1]->setChecked(false);
        QVERIFY(napusti(forma->chkZagl[1]));
        QCOMPARE(forma->cboPlacanje->currentIndex(), 1);
    }

    // A document number is drawn from the location's own counter if it has one and from the
    // general one otherwise. Both expected numbers are worked out first and then looked for in the
    // row as the location changes.
    void locationNumbers()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Brojac (Promena, Objekat, Broj) VALUES (225, '02', 41)")}));
        app::opcije().BrojacObjekatPrefix = true;
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        QVERIFY(novi(forma));
        // Asks the same function the numbering rests on, so the test does not repeat how a number
        // is put together. Asking does not use a number up: the form still gets the same ones
        // afterwards, even on a second change to location 02.
        auto ocekivan = [&](const QString& objekat, const QString& prefiks) {
            bool upis = false;
            qint32 broj = 0;
            return MojModul::DajBrojDokumenta(225, objekat, *forma->conn1, upis, broj, forma->rs0.get(), false, prefiks);
        };
        const QString svoj = ocekivan(QStringLiteral("02"), QStringLiteral("B"));
        const QString opsti = ocekivan(QString(), QString());
        // Two equal or empty numbers would let every comparison below pass without showing which
        // counter was used.
        QVERIFY(!svoj.isEmpty() && !opsti.isEmpty() && svoj != opsti);

        forma->txtObjekat->setText(QStringLiteral("02"));
        QVERIFY(napusti(forma->txtObjekat));
        QCOMPARE(tekst(forma, "Dokument"), svoj);
        // Location 02 has price type 1 and 03 has price type 0. The flag has to go back to false
        // on the second change, not merely be set on the first.
        QVERIFY(forma->bNabavnaCena);
        forma->txtObjekat->setText(QStringLiteral("03"));
        QVERIFY(napusti(forma->txtObjekat));
        QCOMPARE(tekst(forma, "Dokument"), opsti);
        QVERIFY(!forma->bNabavnaCena);

        // The list draws only for a location with its own counter.
        forma->txtObjekat->setText(QStringLiteral("01"));
        QVERIFY(napusti(forma->cboObjekat));
        QCOMPARE(tekst(forma, "Dokument"), opsti);
        forma->txtObjekat->setText(QStringLiteral("02"));
        QVERIFY(napusti(forma->cboObjekat));
        QCOMPARE(tekst(forma, "Dokument"), svoj);

        forma->txtObjekat->setText(QStringLiteral("88"));
        QVERIFY(!napusti(forma->txtObjekat));
        QCOMPARE(status(), QStringLiteral("Neispravna sifra objekta"));

        // Without the option no number is drawn.
        app::opcije().BrojacObjekatPrefix = false;
        // X could come from no counter. Finding it still there after the location has changed
        // proves that nothing was drawn.
        forma->rs0->setValue(QStringLiteral("Dokument"), QStringLiteral("X"));
        forma->txtObjekat->setText(QStringLiteral("03"));
        QVERIFY(napusti(forma->txtObjekat));
        QCOMPARE(tekst(forma, "Dokument"), QStringLiteral("X"));
    }

    void locationListFollows()
    {
        QVERIFY(glava(1, "F1", QDate(2024, 3, 1), "0002"));
        QVERIFY(glava(2, "F2", QDate(2024, 3, 2), "0002"));
        // glava() writes location 01 for every header, so the second one is moved to 03
        // afterwards. Each location then has exactly one invoice, and the list shows at once which
        // of them is in force.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET Objekat = '03' WHERE Broj = 2")}));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        // Waits for the list to be loaded again and then collects its document numbers from the
        // first row to the end. This moves the form's current row past the last one. A list that
        // does not arrive gives a marker text, so the comparison fails with a reason and not with
        // an empty list.
        auto dokumenti = [forma] {
            QStringList d;
            if (!QTest::qWaitFor([forma] { return forma->bUcitano; }, 5000))
                return QStringList{QStringLiteral("<lista nije stigla>")};
            ado::Recordset* rs = forma->rs0.get();
            if (rs->recordCount() > 0 && rs->moveFirst())
                for (; !rs->eof(); rs->moveNext())
                    d << MojModul::NzTekst(rs->value(QStringLiteral("Dokument")));
            return d;
        };
        forma->txtObjekat->setText(QStringLiteral("01"));
        // Switches on the filter by location, which takes the one in the box. From here on a
        // change of location must load the list again.
        forma->mnuFilt_Click(3);
        QCOMPARE(dokumenti(), QStringList{QStringLiteral("F1")});

        // Leaving the box with another location lists that location's.
        forma->txtObjekat->setText(QStringLiteral("03"));
        QVERIFY(napusti(forma->txtObjekat));
        QCOMPARE(dokumenti(), QStringList{QStringLiteral("F2")});

        // A pick in the list does the same.
        forma->cboObjekat->setFocus();
        QTRY_VERIFY(forma->cboObjekat->hasFocus());
        // Entries begin with the code and a blank, so "01 " cannot match a longer code that starts
        // the same way.
        const int i = forma->cboObjekat->findText(QStringLiteral("01 "), Qt::MatchStartsWith);
        QVERIFY(i >= 0);
        forma->cboObjekat->setCurrentIndex(i);
        // Setting the index from code does not send activated(), which Qt keeps for a choice by
        // the user. It is sent by hand to run what a real pick would.
        emit forma->cboObjekat->activated(i);
        QCOMPARE(forma->txtObjekat->text(), QStringLiteral("01"));
        QCOMPARE(dokumenti(), QStringList{QStringLiteral("F1")});

        // Typing in the box itself waits for the box to be left.
        forma->txtObjekat->setFocus();
        QTRY_VERIFY(forma->txtObjekat->hasFocus());
        forma->txtObjekat->selectAll();
        QTest::keyClicks(forma->txtObjekat, QStringLiteral("03"));
        // 03 is already in the box, yet F1 of location 01 is still listed. Loading on each key
        // would look up half-typed codes.
        QCOMPARE(dokumenti(), QStringList{QStringLiteral("F1")});
    }

    void creditLevelOne_data()
    {
        // Two edges against a limit of 1000 on 31 March. The amount: 1005.00 is exactly 5 over and
        // passes, 1005.01 is refused. The due date: 14 days of tolerance back from the 31st give
        // the 17th, so a debt due on the 16th counts and one due on the 17th does not yet.
        QTest::addColumn<QString>("duguje");
        QTest::addColumn<QDate>("valuta");
        QTest::addColumn<bool>("odbijen");
        QTest::newRow("5 preko") << "1005.00" << QDate(2024, 3, 1) << false;
        QTest::newRow("5.01 preko") << "1005.01" << QDate(2024, 3, 1) << true;
        QTest::newRow("dospelo 16.3.") << "1005.01" << QDate(2024, 3, 16) << true;
        QTest::newRow("dospelo 17.3.") << "1005.01" << QDate(2024, 3, 17) << false;
    }
    void creditLevelOne()
    {
        QFETCH(QString, duguje);
        QFETCH(QDate, valuta);
        QFETCH(bool, odbijen);
        // The column's name is a reserved word in SQL and must be quoted. PostgreSQL takes quoted
        // names letter by letter, so there it is written in lower case.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Partneri SET %1 = 1000 WHERE Partner = '0002'")
                               .arg(f->postgres() ? QStringLiteral("\"limit\"") : QStringLiteral("\"Limit\""))}));
        QVERIFY(f->promet(QStringLiteral("0002"), QDate(2024, 2, 1), valuta, qPrintable(duguje), "0"));
        app::prekidaci().KreditKontrola = 1;
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        // The invoice date, not today's, is what the tolerance is counted back from. It is set
        // before the partner, whose check uses it.
        QVERIFY(novi(forma, QStringLiteral("31.03.2024")));
        forma->txtZagl[1]->setText(QStringLiteral("2"));
        // The credit check is part of leaving the partner's box. It comes after the partner has
        // been written into the row, which is why the code 0002 is there even when the user is
        // held back.
        QCOMPARE(napusti(forma->txtZagl[1]), !odbijen);
        // The values the partner brought stay either way.
        QCOMPARE(tekst(forma, "Partner"), QStringLiteral("0002"));
        if (!odbijen) {
            QVERIFY(f->messages.texts().isEmpty());
            return;
        }
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Kupac Duguje u valuti: ") + iznos("1005.01")
                             + QStringLiteral("\r\nKredit limit za kupca je: ") + iznos("1000.00")
                             + QStringLiteral("\r\nAko ipak želite da se roba izda kupac mora platiti dug ili mu se mora "
                                              "dati veći kredit limit!")});
        QCOMPARE(f->messages.last().title, QStringLiteral("Kupac BLOKIRAN!"));
        QCOMPARE(f->messages.last().style, int(MsgCritical));
        // Leaving again asks again.
        QVERIFY(!napusti(forma->txtZagl[1]));
        QCOMPARE(f->messages.texts().size(), 2);
        // The save's check answers the same.
        QVERIFY(!forma->KontrolaKredita());
    }

    // Calls the credit check directly, level by level, and then the save's check on top of it. The
    // branch 000101 stands for its head office throughout: it owes nothing itself and is still
    // refused for what 0001 owes.
    void creditBranchAndLevels()
    {
        // 0001 owes 900 overdue against a limit of 395; its branch owes nothing.
        QVERIFY(f->promet(QStringLiteral("0001"), QDate(2024, 1, 10), QDate(2024, 1, 20), "900", "0"));
        QVERIFY(glava(1, "F1", QDate(2024, 3, 1), "0002"));
        frmFaktura* forma = otvori();
        QVERIFY(forma);

        // Levels 0 and 4 ask nothing.
        for (int nivo : {0, 4}) {
            app::prekidaci().KreditKontrola = qint16(nivo);
            QVERIFY(forma->KreditDozvoljen(QStringLiteral("000101"), QDate(2024, 3, 31)));
        }
        QVERIFY(f->messages.texts().isEmpty());
        // Levels 0 and 4 must not even prepare the blocking list; the table is first needed at
        // level 2.
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("KupciBlokada"), &f->con()));

        app::prekidaci().KreditKontrola = 1;
        QVERIFY(!forma->KreditDozvoljen(QStringLiteral("000101"), QDate(2024, 3, 31)));
        QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Kupac Duguje u valuti: ") + iznos("900")
                                                   + QStringLiteral("\r\nKredit limit za kupca je: ") + iznos("395")));
        // The partner object is left on the branch.
        QCOMPARE(master::cPartner()->partner(), QStringLiteral("000101"));

        // Level 2: the blocking list decides.
        app::prekidaci().KreditKontrola = 2;
        // Builds the blocking list for 31 March, with 17 March as the tolerance limit. It has to
        // run before the updates below, since the table was not there until now.
        QVERIFY(invoicing::StanjeKupaca(f->con(), QDate(2024, 3, 31), QDate(2024, 3, 17)));
        // The flags are then set by hand, so that the answers can come from the list alone. 0001
        // is blocked with a balance of its own, 505.5 and not the real 900. 0002 is free, and 0003
        // has no row at all.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KupciBlokada SET Blokiran = 1, Saldo = 505.5 WHERE Partner = '0001'"),
                           QStringLiteral("UPDATE KupciBlokada SET Blokiran = 0 WHERE Partner = '0002'"),
                           QStringLiteral("DELETE FROM KupciBlokada WHERE Partner = '0003'")}));
        f->messages.clear();
        QVERIFY(!forma->KreditDozvoljen(QStringLiteral("000101"), QDate(2024, 3, 31)));
        QCOMPARE(f->messages.last().text, QStringLiteral("Kupac je BLOKIRAN Duguje u valuti: ") + iznos("505.5")
                                              + QStringLiteral("\r\nAko ipak želite da se roba izda kupac se mora "
                                                               "odblokirati. Pozovite Kontrolora"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Kupac BLOKIRAN!"));
        QVERIFY(forma->KreditDozvoljen(QStringLiteral("0002"), QDate(2024, 3, 31)));
        // A partner missing from the list is refused like a blocked one, and the message shows a
        // balance of 0.
        QVERIFY(!forma->KreditDozvoljen(QStringLiteral("0003"), QDate(2024, 3, 31)));
        QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Kupac je BLOKIRAN Duguje u valuti: ") + iznos("0")
                                                   + QStringLiteral("\r\n")));

        // A balance that cannot be read refuses, and says why.
        app::prekidaci().KreditKontrola = 1;
        // Renaming the table makes the balance query fail. The refusal keeps its usual three
        // lines, with 0 as the debt, and adds the reason as a fourth. The name is put back before
        // the next steps.
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Promet RENAME TO PrometStari")}));
        f->messages.clear();
        QVERIFY(!forma->KreditDozvoljen(QStringLiteral("0002"), QDate(2024, 3, 31)));
        const QStringList redovi = f->messages.last().text.split(QStringLiteral("\r\n"));
        QCOMPARE(redovi.size(), 4);
        QCOMPARE(redovi[0], QStringLiteral("Kupac Duguje u valuti: ") + iznos("0"));
        QVERIFY2(redovi[3].startsWith(QStringLiteral("Stanje kupca nije moguće proveriti")), qPrintable(redovi[3]));
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE PrometStari RENAME TO Promet")}));
        app::prekidaci().KreditKontrola = 2;

        // The save's check: an unknown partner in the box is refused quietly.
        QVERIFY(izmena(forma, "F1"));
        forma->txtZagl[1]->setText(QStringLiteral("77"));
        f->messages.clear();
        QVERIFY(!forma->KontrolaKredita());
        QCOMPARE(status(), QStringLiteral("Neispravna šifra poslovnog partnera, F4 za prikaz i traženje"));
        QVERIFY(f->messages.texts().isEmpty());
        // The save's check completes the code as leaving the box does, so "2" is accepted as 0002,
        // whose flag in the list is 0.
        forma->txtZagl[1]->setText(QStringLiteral("2"));
        QVERIFY(forma->KontrolaKredita());
        QCOMPARE(tekst(forma, "Partner"), QStringLiteral("0002"));
    }

    // Goes through the keys in both states of the form, since several mean different things while
    // browsing and while editing. The order matters: the entry opened by "+" is used for the
    // editing keys and then cancelled before the browsing part.
    void keys()
    {
        QVERIFY(glava(1, "F1", QDate(2024, 3, 1), "0002"));
        // The grid part at the end needs a line to put the cursor on.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Stopa, Porez, "
                                          "Iznos, Tarifa) VALUES (1, 1, 10, 1, 5, 0, 21, 1, 5, 'P1')")}));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        const int redova = forma->rs0->recordCount();

        // Browsing: "+" starts a new invoice.
        forma->Navigator->setFocus();
        // The navigator may hand the focus to one of its buttons, so either it or a child counts.
        // The key is sent to whichever widget really has it.
        QTRY_VERIFY(forma->Navigator->hasFocus() || forma->Navigator->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QCOMPARE(forma->rs0->editMode(), ado::EditMode::Add);

        // Editing: "+" is typed; Enter moves on as Tab does.
        forma->txtZagl[6]->setFocus();
        QTRY_VERIFY(forma->txtZagl[6]->hasFocus());
        QTest::keyClicks(forma->txtZagl[6], QStringLiteral("a+b"));
        QCOMPARE(forma->txtZagl[6]->text(), QStringLiteral("a+b"));
        // The expected target is worked out before Enter is pressed, by walking the focus chain as
        // Tab would: hidden, disabled and non-tab widgets are passed over. This keeps the test
        // independent of the form's layout.
        QWidget* sledeci = forma->txtZagl[6]->nextInFocusChain();
        while (sledeci && !(sledeci->focusPolicy() & Qt::TabFocus && sledeci->isVisible() && sledeci->isEnabled()))
            sledeci = sledeci->nextInFocusChain();
        QTest::keyClick(forma->txtZagl[6], Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), sledeci);

        // Page Down goes to the navigator while editing.
        forma->txtZagl[6]->setFocus();
        QTRY_VERIFY(forma->txtZagl[6]->hasFocus());
        QTest::keyClick(forma->txtZagl[6], Qt::Key_PageDown);
        QTRY_VERIFY(forma->Navigator->hasFocus() || forma->Navigator->isAncestorOf(QApplication::focusWidget()));

        // Esc anywhere but the article entry goes to the navigator.
        forma->txtZagl[6]->setFocus();
        QTRY_VERIFY(forma->txtZagl[6]->hasFocus());
        QTest::keyClick(forma->txtZagl[6], Qt::Key_Escape);
        QTRY_VERIFY(!forma->txtZagl[6]->hasFocus());
        QVERIFY(forma->Navigator->hasFocus() || forma->Navigator->isAncestorOf(QApplication::focusWidget()));
        forma->Navigator->cancelEdit();
        // The cancelled entry must leave no row behind; otherwise the browsing part would start on
        // an unfinished invoice.
        QCOMPARE(forma->rs0->recordCount(), redova);
        // Called by hand so that the form shows the current row with its lines again, which the
        // grid check further down relies on.
        forma->rs0_MoveComplete();

        // Browsing: Page Down stays where it is.
        forma->txtZagl[6]->setFocus();
        QTRY_VERIFY(forma->txtZagl[6]->hasFocus());
        QTest::keyClick(forma->txtZagl[6], Qt::Key_PageDown);
        QVERIFY(forma->txtZagl[6]->hasFocus());

        // F3 in a grid that may not take lines does nothing.
        QTableView* v = forma->grdStavke->view();
        QVERIFY(v->model() && v->model()->rowCount() > 0);
        // The article entry opens over the current cell, so there has to be one before F3 is
        // pressed.
        v->setCurrentIndex(v->model()->index(0, 0));
        forma->grdStavke->setAllowUpdate(false);
        forma->grdStavke->setAllowAddNew(false);
        v->setFocus();
        QTRY_VERIFY(v->hasFocus());
        QTest::keyClick(v, Qt::Key_F3);
        QVERIFY(forma->txtArtikal->isHidden());
        QVERIFY(v->hasFocus());
        // One that may: the article entry over the cell, Esc back to the grid.
        forma->grdStavke->setAllowUpdate(true);
        forma->grdStavke->setAllowAddNew(true);
        QTest::keyClick(v, Qt::Key_F3);
        QTRY_VERIFY(forma->txtArtikal->hasFocus());
        QTest::keyClick(forma->txtArtikal, Qt::Key_Escape);
        QTRY_VERIFY(forma->txtArtikal->isHidden());
        QVERIFY(forma->grdStavke->isAncestorOf(QApplication::focusWidget()) || forma->grdStavke->hasFocus());
    }

    // The customer's tax numbers shown while a new invoice is typed stay
    // in their boxes once it is saved ("Upis") and when it is browsed to
    // again: the VAT number, or the tax number for a customer without one,
    // as the partner gives it.
    void customerTaxNumbersStayAfterSaving_data()
    {
        // The first column is what the partner's row holds and the second what the box must show.
        // With no VAT number the box falls back on the tax number, 02000009.
        QTest::addColumn<QString>("regBroj");
        QTest::addColumn<QString>("pdvBroj");
        QTest::newRow("VAT number") << "30/31-00009-1" << "30/31-00009-1";
        QTest::newRow("tax number only") << "" << "02000009";
    }
    void customerTaxNumbersStayAfterSaving()
    {
        QFETCH(QString, regBroj);
        QFETCH(QString, pdvBroj);
        QVERIFY(glava(1, "F1", QDate(2024, 3, 1), "0002"));
        // An empty number is stored as null and not as an empty text, so the second data row
        // covers a partner who has none at all.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Partneri SET PIB = '02000009', RegBroj = ? WHERE Partner = '0001'"),
                                 {regBroj.isEmpty() ? QVariant() : QVariant(regBroj)}));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        auto dugme = [forma](const char* ime) { return forma->Navigator->findChild<QToolButton*>(QLatin1String(ime)); };
        // Fills a box as a user does: click, select from Home to End, type over, leave by Tab.
        // Leaving runs the box's check, so the values that the partner brings are there once this
        // returns.
        auto kucaj = [](QLineEdit* e, const QString& tekst) {
            QTest::mouseClick(e, Qt::LeftButton);
            QTest::keyClick(e, Qt::Key_Home);
            QTest::keyClick(e, Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClicks(e, tekst);
            QTest::keyClick(e, Qt::Key_Tab);
        };
        QVERIFY(dugme("cmdNovi") && dugme("cmdNovi")->isEnabled());
        QTest::mouseClick(dugme("cmdNovi"), Qt::LeftButton);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        // Digits alone are typed, since the box's mask supplies the dots; the result is
        // 05.03.2024.
        kucaj(forma->mskDatum[0], QStringLiteral("05032024"));
        kucaj(forma->txtZagl[1], QStringLiteral("0001"));
        QCOMPARE(forma->txtZagl[9]->text(), QStringLiteral("02000009"));
        QCOMPARE(forma->txtZagl[10]->text(), pdvBroj);
        QTest::mouseClick(dugme("cmdUpis"), Qt::LeftButton);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        // Number 1 is F1, so whatever else is in the table is the invoice just saved.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Partner FROM Racun0 WHERE Broj <> 1")), QStringLiteral("0001"));
        QCOMPARE(forma->txtZagl[9]->text(), QStringLiteral("02000009"));
        QCOMPARE(forma->txtZagl[10]->text(), pdvBroj);
        // Away and back: the same.
        QVERIFY(dugme("cmdPrvi")->isEnabled());
        // Moving to F1 and back makes the form fill the boxes again from a stored row. Without
        // this step they could simply still hold what was typed.
        QTest::mouseClick(dugme("cmdPrvi"), Qt::LeftButton);
        QCOMPARE(forma->txtZagl[1]->text(), QStringLiteral("0002"));
        QTest::mouseClick(dugme("cmdPoslednji"), Qt::LeftButton);
        QCOMPARE(forma->txtZagl[1]->text(), QStringLiteral("0001"));
        QCOMPARE(forma->txtZagl[10]->text(), pdvBroj);
        // The master row keeps what it had: nothing was written back.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COALESCE(RegBroj, '') FROM Partneri WHERE Partner = '0001'")), regBroj);
    }

    void focusShowsStatusText()
    {
        QVERIFY(glava(1, "F1", QDate(2024, 3, 1), "0002"));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        forma->Navigator->doAction(RecordNavigator::Edit);
        forma->txtZagl[1]->setFocus();
        QTRY_VERIFY(forma->txtZagl[1]->hasFocus());
        QCOMPARE(status(), QStringLiteral("Šifra kupca - za izbor iz šifarnika pritisnite * ili F4"));
        // Taking the focus selects the whole code, so typing replaces it.
        QCOMPARE(forma->txtZagl[1]->selectedText(), QStringLiteral("0002"));
        forma->cboPlacanje->setFocus();
        QTRY_COMPARE(status(), QStringLiteral("Način plaćanja - izaberite sa strelicama gore dole."));

        // A fiscalised invoice keeps its number, customer and date.
        forma->bFiskalizovano = true;
        for (QLineEdit* e : {forma->txtZagl[0], forma->txtZagl[1], forma->mskDatum[0]}) {
            e->setFocus();
            QTRY_VERIFY(e->hasFocus());
            QVERIFY(e->isReadOnly());
        }
        QVERIFY(!forma->txtZagl[6]->isReadOnly());

        // "*" in the partner box opens the partner search.
        forma->bFiskalizovano = false;
        // The lock stays on the box after the flag is cleared here, so it is taken off by hand
        // before the search key is tried.
        forma->txtZagl[1]->setReadOnly(false);
        QSignalSpy trazi(forma->mnuSif[1], &QAction::triggered);
        forma->txtZagl[1]->setFocus();
        QTRY_VERIFY(forma->txtZagl[1]->hasFocus());
        QTest::keyClick(forma->txtZagl[1], Qt::Key_Asterisk);
        QCOMPARE(trazi.count(), 1);
    }

private:
    // Replaces the VAT rates with two periods that meet without a gap: up to 31 December 2017 and,
    // with an open end, from 1 January 2018. In the older one P1, P2 and P5 are 19, 6 and 14, in
    // the newer 21, 7 and 15. A date therefore finds one rate per tariff, and a rate read for the
    // wrong period shows at once. False means a statement failed.
    bool stopeIRate()
    {
        Module1::DajStopuPdv(QStringLiteral("P1"), QDateTime(QDate(2024, 5, 20), QTime()));
        return f->izvrsi({
            QStringLiteral("DELETE FROM TarifeStope"),
            QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P1', 19, '2010-01-01', "
                           "'2017-12-31')"),
            QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P1', 21, '2018-01-01', NULL)"),
            QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P2', 6, '2010-01-01', "
                           "'2017-12-31')"),
            QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P2', 7, '2018-01-01', NULL)"),
            QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P5', 14, '2010-01-01', "
                           "'2017-12-31')"),
            QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P5', 15, '2018-01-01', NULL)"),
        });
    }
};

// The generated moc file is included after this because the Q_OBJECT class is defined in a source
// file, and its code needs the full class before it.
VRK_TEST_MAIN(TstFrmFakturaZaglavlje)
#include "tst_frmfakturazaglavlje.moc"
