// The invoice form around its navigator, headless on both databases: the
// defaults and proposed numbers of a new head by type and option, the save
// with its year check and final numbers under the numbering lock, the
// prefixed and discount series, changing and deleting posted invoices, the
// locks of the lines and the customer's previous debt.
#include "testsupport/TestMain.h"
#include "invoicing/documents/frmFaktura.h"
#include "invoicing/tests/InvoicingFixture.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/util/StopaPdv.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "db/DocumentNumbers.h"
#include "db/Vrednosti.h"
#include "master/doctypes/Promene.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridSource.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

using namespace vrk;
using invoicing::frmFaktura;

// Runs each test against every database dialect the fixture offers, on a fresh database that init
// fills and cleanup drops. A test stores heads and lines by SQL, opens the form through the form
// registry, and drives its navigator by actions or real mouse clicks. It then compares two views:
// the row held by the form, read by tekst, and the stored data, read by jedan or linije. Answers
// to message boxes are queued before the action that asks for them. Options, rights and settings
// are process-wide, so they are reset around each test.
class TstFrmFakturaNavigator : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::InvoicingFixture> f;
    // Forms opened by the current test. A QPointer turns null when its form is destroyed, so
    // cleanup can skip a form that is already gone instead of deleting it twice.
    QList<QPointer<frmFaktura>> forme;

    // Opens the form by its registered name, so initTestCase must have registered it first.
    // Returns null when no form of this class came back, which is why callers check the result
    // with QVERIFY. A list that does not arrive in time is only warned about, and the form is
    // still returned.
    frmFaktura* otvori(int promena = 225)
    {
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {promena});
        auto* forma = qobject_cast<frmFaktura*>(i.forma);
        // The cast gives null both for a failed opening and for a form of another class. The
        // message texts collected by the fixture are printed because they may hold the reason.
        if (!forma) {
            qWarning("%s", qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
            return nullptr;
        }
        forme << forma;
        // qWaitFor keeps the event loop running while it polls, so a list that is loaded through
        // events can arrive. Tests that search rs0 right after opening depend on this wait.
        if (!QTest::qWaitFor([forma] { return forma->bUcitano; }, 5000))
            qWarning("lista nije stigla");
        return forma;
    }
    // Stores a head straight by SQL, past the form and its numbering, so a test decides Broj and
    // Dokument itself. The head is not posted and not a discount document until a test updates it.
    // Extra columns come as two text fragments that must each begin with a comma and match in
    // number, for example ", Putnik" with ", '07'".
    bool glava(int broj, const QString& dokument, int promena = 225, const QString& dodatno = {},
               const QString& vrednosti = {})
    {
        // The two-argument arg fills %1 and %2 in one pass, so text put in for %1 is not searched
        // again for markers. The question marks remain for the bound values. The due date of 8
        // March is the head's date of 1 March plus the 7 days in Dana.
        const bool ok = f->con().execute(
            QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, Partner, "
                           "Knjizeno, Diskont%1) VALUES (?, ?, ?, ?, ?, 7, '01', '0001', 0, 0%2)")
                .arg(dodatno, vrednosti),
            {broj, dokument, promena, QDate(2024, 3, 1), QDate(2024, 3, 8)});
        if (!ok)
            qWarning("%s", qPrintable(f->con().lastErrorText()));
        return ok;
    }
    // Adds a line of article 10 to the invoice with this Broj. Its stored amount agrees with its
    // parts, 2 x 5 = 10, and emptyListShowsNothingOfTheInvoiceBefore relies on that when it
    // expects a total of 10,00.
    bool stavka(int broj, int redBroj)
    {
        return f->con().execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Porez, "
                                               "Iznos, Tarifa) VALUES (?, ?, 10, 2, 5, 0, 1, 10, 'P1')"),
                                {broj, redBroj});
    }
    // True only when the navigator really entered entry mode. The form may ask something on the
    // way, so an answer has to be queued before this call.
    static bool novi(frmFaktura* forma)
    {
        forma->Navigator->doAction(RecordNavigator::AddNew);
        return forma->Navigator->formMode() == RecordNavigator::EntryMode;
    }
    // The head typed as a user would and saved; true when it was written.
    static bool sacuvaj(frmFaktura* forma, const QString& datum = QStringLiteral("05.03.2024"),
                        const QString& partner = QStringLiteral("0001"))
    {
        // The document number is left alone here, so a test that wants a certain number writes
        // txtZagl[0] before calling. After a refused save the entry stays open, and calling this
        // again retries the same head with new values, as saveChecksTheYearAndNumbers does.
        forma->txtZagl[1]->setText(partner);
        forma->mskDatum[0]->setText(datum);
        forma->Navigator->doAction(RecordNavigator::Save);
        return forma->Navigator->formMode() == RecordNavigator::BrowseMode;
    }
    // Searches from the first row, so the result does not depend on where the list stood before.
    // The search also makes the found row current, and the navigator actions that follow work on
    // that row. The number goes between plain quotes, so callers pass numbers without an
    // apostrophe.
    static bool naDokument(frmFaktura* forma, const QString& dokument)
    {
        return forma->rs0->find(QStringLiteral("Dokument = '%1'").arg(dokument), 0, ado::SearchDirection::Forward,
                                ado::FindStart::First);
    }
    // Reads the form's current row, including values of a new head that is not saved yet; jedan
    // would not find those in the table. A null comes back as "<null>" so that it cannot pass for
    // an empty text, a difference that matters where an empty Dokument is expected.
    static QString tekst(frmFaktura* forma, const char* kolona)
    {
        const QVariant v = forma->rs0->value(QLatin1String(kolona));
        return v.isNull() ? QStringLiteral("<null>") : MojModul::NzTekst(v);
    }
    QString jedan(const QString& sql) { return f->jedan(sql); }
    // The text the fixture's panel received, which stands in for the status bar of the main
    // window.
    QString status() const { return f->panel.tekst; }
    // Turns off the options that tests here switch on. It runs both before and after each test
    // because the options outlive the form and the fixture. A test that sets a further option
    // needs it added here, or the setting carries over into the next test.
    static void ponistiOpcije()
    {
        app::Opcije& o = app::opcije();
        o.OpcijaOmra = o.OpcijaDelmir = o.OpcijaPluva = o.OpcijaKorvena = false;
        o.BrojacObjekatPrefix = o.PrethodniDug = o.Pekar = o.Zabrana = false;
    }
    static bool zakljucana(frmFaktura* forma, int kolona) { return forma->grdStavke->column(kolona)->isLocked(); }

    // The transfer dialog as a stand-in: it offers the rows of PrenosProba
    // and answers confirmed or not; what it was handed is kept.
    struct Prenos
    {
        // Handed back to the form as the bModalResult property of the record set: true means the
        // user confirmed the rows.
        bool potvrdi = true;
        // Counts the openings of the dialog, so a test can also prove that it was not opened at
        // all.
        int pozvan = 0;
        // The arguments of the last opening. The tests check position 1 for the customer, 2 for
        // the order's number and 3 for the connection; position 4 carries the record set the
        // dialog has to fill.
        QVariantList argumenti;
    };
    // Shared with the registered function, which keeps its own reference. The record therefore
    // stays alive as long as either the test or the registration needs it.
    std::shared_ptr<Prenos> prenos;
    bool pripremiPrenos(const QList<QVariantList>& redovi)
    {
        QFETCH_GLOBAL(int, dialect);
        // Dialect 3 is PostgreSQL, where REAL has only four bytes. DOUBLE PRECISION gives the
        // eight bytes that REAL has in SQLite, so quantities and prices are equally exact on both.
        const QString broj = dialect == 3 ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL");
        // Order P-1 of customer 0001 is the one order stored here, so an invoice naming another
        // order finds none. The two updates of Artikli must keep their order: all articles get P1
        // at 21 percent first, then article 11 gets P2 at 7 percent. Swapped, the general update
        // would wipe out the exception.
        QStringList sql{QStringLiteral("CREATE TABLE PrenosProba (Red INTEGER, Sifra INTEGER, Kolicina %1, Cena %1, "
                                       "Rabat %1)")
                            .arg(broj),
                        QStringLiteral("INSERT INTO PorudzbaKupca0 (Broj, Dokument, Partner) VALUES (1, 'P-1', '0001')"),
                        QStringLiteral("DELETE FROM TarifeStope"),
                        QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P1', 21, "
                                       "'2018-01-01', NULL)"),
                        QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P2', 7, "
                                       "'2018-01-01', NULL)"),
                        QStringLiteral("UPDATE Artikli SET Tarifa = 'P1'"),
                        QStringLiteral("UPDATE Artikli SET Tarifa = 'P2' WHERE Sifra = 11")};
        // Incremented before use, so the rows are numbered from 1 in the order of the list. The
        // dialog reads them back by Red, which lets a test decide which article comes last.
        int red = 0;
        for (const QVariantList& r : redovi)
            sql << QStringLiteral("INSERT INTO PrenosProba VALUES (%1, %2, %3, %4, %5)")
                       .arg(++red)
                       .arg(r[0].toInt())
                       .arg(r[1].toString(), r[2].toString(), r[3].toString());
        // The rates' table is made on first use.
        Module1::DajStopuPdv(QStringLiteral("P1"), QDateTime(QDate(2024, 3, 1), QTime()));
        // These statements empty and refill TarifeStope, so they can run only after the rate
        // lookup above. A failure returns before anything is registered, and the caller's QVERIFY
        // stops the test.
        if (!f->izvrsi(sql))
            return false;
        prenos = std::make_shared<Prenos>();
        // The function receives its own copy of the shared pointer besides this, so its notes go
        // to the record made for the current test. The registration lasts until cleanup removes
        // it.
        app::registrujFormu(QStringLiteral("frmPrenosPon.Prikaz"), [p = prenos, this](const QVariantList& a, bool) {
            ++p->pozvan;
            p->argumenti = a;
            // value(4) gives an empty variant when the list is too short, and the cast then yields
            // null. Wrong arguments therefore end in an error result and not in a crash.
            auto* rs = qobject_cast<ado::Recordset*>(a.value(4).value<QObject*>());
            if (!rs || !rs->open(QStringLiteral("SELECT Sifra, Kolicina, Cena, Rabat FROM PrenosProba ORDER BY Red"),
                                 f->con(), ado::CursorType::Static, ado::LockType::ReadOnly))
                return app::Ishod::greska(1, QStringLiteral("prenos"));
            // Set after the rows were opened, so a dialog that was not confirmed still hands over
            // a filled record set. A test with potvrdi false thus proves that the answer, not a
            // lack of rows, keeps the invoice unchanged.
            rs->setProperty("bModalResult", p->potvrdi);
            return app::Ishod::ok();
        });
        return true;
    }
    // Sifra, Kolicina, Iznos, Rabat, Tarifa, Stopa of the invoice's lines by RedBroj.
    QStringList linije(int broj)
    {
        QStringList out;
        QSqlQuery q;
        // A failed query gives a list with one error word. It matches no expected line, so the
        // comparison fails visibly and does not pass for an invoice without lines.
        if (!f->con().select(q, QStringLiteral("SELECT RedBroj, Sifra, Kolicina, Iznos, Rabat, Tarifa, Stopa, Operater "
                                               "FROM Racun WHERE Broj = ? ORDER BY RedBroj"),
                             {broj}))
            return {QStringLiteral("greška")};
        // Builds one text per line, such as "1: 10 x 2.5 = 10.00 -7.5% P1 21% op 4". Quantity,
        // discount and rate go through a double, which drops trailing zeros, so both databases
        // give the same text. The amount is formatted with two decimals.
        while (q.next())
            out << QStringLiteral("%1: %2 x %3 = %4 -%5% %6 %7% op %8")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toInt())
                       .arg(q.value(2).toDouble())
                       .arg(MojModul::NzIznos(q.value(3)).toString(2))
                       .arg(q.value(4).toDouble())
                       .arg(q.value(5).toString())
                       .arg(q.value(6).toDouble())
                       .arg(q.value(7).toInt());
        return out;
    }
    // Opens the type 225 form and switches on its handling of customer orders directly on the
    // form. Without the flag, opening the lines would not be expected to offer the order's
    // articles.
    frmFaktura* otvoriPorudzbu()
    {
        frmFaktura* forma = otvori(225);
        if (forma)
            forma->bPorudzba = true;
        return forma;
    }

private slots:
    // Global data rows: Qt Test repeats each test function for every row, and QFETCH_GLOBAL reads
    // the dialect of the current one.
    void initTestCase_data() { test::addDialectRows(); }
    // Done once for the whole run, because otvori reaches the form only by its registered name.
    void initTestCase() { frmFaktura::registruj(); }
    // Order matters here: the fixture and its tables come first, then the types, locations and
    // salesmen, then the process-wide settings. The forms are opened later by the tests and read
    // all of this.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::InvoicingFixture>();
        if (!f->openWorking(dialect)) {
            // QSKIP returns from this function at once, so the fixture that could not be opened is
            // released before it.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiSve());
        QStringList vrste;
        // Each type gets a number length of 6 and its own counter at 0. The single arg replaces
        // both places of %1, so type 225 is also described as "Vrsta 225". prefixedSeries later
        // changes the length and prefix of type 225.
        for (int p : {222, 224, 225, 226, 232, 235})
            vrste << QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, Zalihe, "
                                    "Interni, KnjigaPDV, KFinansijsko, Duzina, Broj) VALUES (%1, 'Vrsta %1', 20, 'I', 0, 1, "
                                    "0, 0, 0, 6, 0)")
                         .arg(p);
        QVERIFY(f->izvrsi(vrste));
        // The differences between the rows are what the tests use. Location 02 numbers its own
        // documents with prefix B while 01 does not, and salesman 07 has the suffix PS while 05
        // has none.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('01', 'Magacin', 2, 0)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Prefiks, BrojacObjekat) "
                           "VALUES ('02', 'Magacin dva', 2, 0, 'B', 1)"),
            QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES ('05', 'Ana')"),
            QStringLiteral("INSERT INTO Putnici (Putnik, Ime, Sufiks) VALUES ('07', 'Marko', 'PS')"),
            QStringLiteral("UPDATE Partneri SET Rok = 30"),
        }));
        // Every test starts as a superuser with otherwise default rights. A test about missing
        // rights must first take PravoSuperuser away, since a superuser may change a posted
        // invoice even with bPravoIzmena off.
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        ponistiOpcije();
        // Set here because ponistiOpcije does not cover this option.
        app::opcije().Zakljucaj = false;
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
        // Credit control stays off so that a customer's balance does not stop an ordinary save;
        // refusedSavesWriteNothing turns it on for its own case.
        app::prekidaci().KreditKontrola = 0;
        invoicing::filterFaktura() = invoicing::FilterFakture{};
    }
    void cleanup()
    {
        for (auto& p : forme)
            if (p) {
                // The form is deleted explicitly below, so closing it must not schedule a deletion
                // of its own. The entry is cancelled and browse mode forced first, so that close
                // does not meet a head left open by a test that stopped halfway.
                p->setAttribute(Qt::WA_DeleteOnClose, false);
                p->Navigator->cancelEdit();
                p->Navigator->setFormMode(RecordNavigator::BrowseMode);
                p->close();
                delete p;
            }
        forme.clear();
        // Runs after each test, also after those that registered no dialog and after
        // orderLinesNotTaken, which removes it itself.
        app::odjaviFormu(QStringLiteral("frmPrenosPon.Prikaz"));
        prenos.reset();
        app::prava() = app::PravaKorisnika{};
        ponistiOpcije();
        app::konfiguracija().PodrazumevaniObjekat.clear();
        f.reset();
    }

    // ---- a new head ---------------------------------------------------------------

    void newHeadTakesTheFormsTypeAndDefaults()
    {
        // The existing pro forma is there so that the filter below has a row of type 224 to show.
        // It also takes Broj 1, which makes 2 the number proposed further down.
        QVERIFY(glava(1, QStringLiteral("P1"), 224));
        frmFaktura* forma = otvori(225);
        QVERIFY(forma);
        // Switches the list, and with it lPromena, to type 224. The new head must still get 225,
        // the type the form was opened with, and not the type last shown. The list is loaded anew,
        // so bUcitano is awaited a second time.
        forma->mnuFilt_Click(0);
        QVERIFY(QTest::qWaitFor([forma] { return forma->bUcitano; }, 5000));
        QCOMPARE(forma->lPromena, 224);
        QVERIFY(novi(forma));
        QCOMPARE(forma->lPromena, 225);
        QCOMPARE(tekst(forma, "Promena"), QStringLiteral("225"));
        QCOMPARE(tekst(forma, "Partner"), QStringLiteral("0000"));
        QCOMPARE(tekst(forma, "Putnik"), QStringLiteral("00"));
        QCOMPARE(tekst(forma, "Objekat"), QStringLiteral("01"));
        QCOMPARE(tekst(forma, "Placanje"), QStringLiteral("1"));
        QCOMPARE(tekst(forma, "TipkPDV"), QStringLiteral("1"));
        QCOMPARE(tekst(forma, "TipuPDV"), QStringLiteral("1"));
        QCOMPARE(tekst(forma, "Broj"), QStringLiteral("2"));
        QVERIFY(!tekst(forma, "Dokument").isEmpty());
        QVERIFY(forma->bNoviDokument);
        // During entry the box is detached from the row and empty, because the head being typed
        // does not yet supply its text. Cancelling must bind it again, which is checked below;
        // otherwise it would no longer follow the invoices being browsed.
        QVERIFY(!forma->Navigator->isBound(forma->txtZagl[9]));
        QVERIFY(forma->txtZagl[9]->text().isEmpty());
        // Entry of a head: the buttons and menus of browsing are off.
        QVERIFY(!forma->mnuRacun->isEnabled());
        QVERIFY(!forma->cmdPdf->isEnabled());
        forma->Navigator->doAction(RecordNavigator::Cancel);
        QVERIFY(forma->Navigator->isBound(forma->txtZagl[9]));
        QVERIFY(!forma->bNoviDokument);
        QVERIFY(forma->mnuRacun->isEnabled());
        QVERIFY(forma->grdStavke->column(9)->isLocked());
        QCOMPARE(forma->grdStavke->column(9)->defaultValue().toInt(), 1);
    }

    // "Novi" clicked with the mouse while the keyboard is still in the
    // location box the user typed in begins the document (a click leaves
    // the keyboard where it was); the add key "+" pressed there is for the
    // box and begins none.
    void newClickedFromTheLocationBox_data()
    {
        QTest::addColumn<int>("promena");
        QTest::newRow("invoice") << 225;
        QTest::newRow("discount delivery note") << 226;
        QTest::newRow("delivery note") << 222;
    }
    void newClickedFromTheLocationBox()
    {
        QFETCH(int, promena);
        frmFaktura* forma = otvori(promena);
        QVERIFY(forma);
        forma->show();
        QVERIFY(QTest::qWaitForWindowExposed(forma));
        QLineEdit* objekat = forma->txtObjekat;
        QTest::mouseClick(objekat, Qt::LeftButton, {}, objekat->rect().center());
        objekat->setFocus();
        // Focus may arrive only after pending events, so it is awaited. Without it the plus key
        // below would prove nothing about a press made in this box.
        QTRY_COMPARE(QApplication::focusWidget(), objekat);
        QTest::keyClick(objekat, Qt::Key_Plus);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        // The real button is looked up by its object name, since the case concerns a mouse click.
        // noNewHeadFromTheLocationBox starts the same action without a click while the keyboard is
        // in the box, and there no head may begin.
        auto* dugme = forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdNovi"));
        QVERIFY(dugme && dugme->isVisible() && dugme->isEnabled());
        // Queued before the click because a question would be shown, and has to be answered, while
        // the click is still being handled.
        f->messages.answer(MsgYes);
        QTest::mouseClick(dugme, Qt::LeftButton);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        forma->Navigator->doAction(RecordNavigator::Cancel);
    }

    void discountAndDeliveryNotes()
    {
        // No discount document yet: the first of the series, paid in cash.
        frmFaktura* forma = otvori(226);
        QVERIFY(forma);
        // The series is empty, so the proposal is its first number. Discount flag, check box and
        // payment 2 have to agree, in the row as well as in the boxes on screen.
        QVERIFY(novi(forma));
        QCOMPARE(tekst(forma, "Dokument"), QStringLiteral("K0001"));
        QCOMPARE(MojModul::NzDaNe(forma->rs0->value(QStringLiteral("Diskont"))), true);
        QVERIFY(forma->chkZagl[1]->isChecked());
        QCOMPARE(tekst(forma, "Placanje"), QStringLiteral("2"));
        QCOMPARE(forma->cboPlacanje->currentData().toInt(), 2);
        forma->Navigator->doAction(RecordNavigator::Cancel);

        // A delivery note asks wholesale or retail: retail and Esc take the
        // discount series, wholesale the type's number.
        app::opcije().OpcijaPluva = true;
        // A second form, opened with the option already on. Type 222 without the option asks
        // nothing about the sale and takes the type's own number, as the "222" row of
        // newHeadByTypeAndOption shows.
        frmFaktura* otp = otvori(222);
        QVERIFY(otp);
        struct Slucaj { int odgovor; bool diskont; };
        // The answers follow the order of the captions: Yes is Veleprodaja, No is Maloprodaja, and
        // Cancel is treated like No. Each round is cancelled and nothing is stored, so K0001 stays
        // the next discount number throughout.
        for (const Slucaj s : {Slucaj{MsgNo, true}, Slucaj{MsgCancel, true}, Slucaj{MsgYes, false}}) {
            f->messages.answer(s.odgovor);
            QVERIFY(novi(otp));
            const MessageRequest pitanje = f->messages.last();
            QCOMPARE(pitanje.text, QStringLiteral("Unos otprenice za Veleprodaju ili Maloprodaju"));
            QCOMPARE(pitanje.title, QStringLiteral("Nova otpremnica"));
            QCOMPARE(pitanje.captions, QStringLiteral("Veleprodaja;Maloprodaja"));
            // Compares two truth values, so it also fails when a wholesale note wrongly takes the
            // discount number.
            QCOMPARE(tekst(otp, "Dokument") == QLatin1String("K0001"), s.diskont);
            QCOMPARE(tekst(otp, "Placanje"), s.diskont ? QStringLiteral("2") : QStringLiteral("1"));
            otp->Navigator->doAction(RecordNavigator::Cancel);
        }
    }

    void internalDocumentsByOption()
    {
        // Set once the form is open: its list then opens as usual.
        frmFaktura* forma = otvori(232);
        QVERIFY(forma);
        app::opcije().OpcijaOmra = true;
        // With the option the number is only the letter R, to be completed on saving. Customer,
        // tax types and the three-digit salesman code also differ from an ordinary head, which has
        // 0000, 1 and 00.
        QVERIFY(novi(forma));
        QCOMPARE(tekst(forma, "Dokument"), QStringLiteral("R"));
        QCOMPARE(tekst(forma, "Partner"), QStringLiteral("1120"));
        QCOMPARE(tekst(forma, "TipkPDV"), QStringLiteral("3"));
        QCOMPARE(tekst(forma, "TipuPDV"), QStringLiteral("3"));
        QCOMPARE(tekst(forma, "Putnik"), QStringLiteral("000"));
        forma->Navigator->doAction(RecordNavigator::Cancel);

        app::opcije().OpcijaOmra = false;
        // A new form for the case without the option; the first one stays open and cleanup closes
        // both.
        frmFaktura* bez = otvori(232);
        QVERIFY(bez);
        QVERIFY(novi(bez));
        QCOMPARE(tekst(bez, "Partner"), QStringLiteral("6602"));
        // More than one character means a complete number was proposed, not just the letter of the
        // series.
        QVERIFY(tekst(bez, "Dokument").size() > 1);
        bez->Navigator->doAction(RecordNavigator::Cancel);
    }

    void newHeadByTypeAndOption_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("opcija");
        QTest::addColumn<QString>("dokument"); // "*" for the type's full number
        QTest::addColumn<QString>("partner");
        QTest::addColumn<int>("tipk");
        QTest::addColumn<int>("tipu");
        QTest::addColumn<int>("diskont");
        // Under either option type 235 gets the letter M, but the customer differs: 4011 with Omra
        // and 6601 with Delmir. Without an option the customer is again 6601, with a full number.
        // Omra for type 232 is covered by internalDocumentsByOption.
        QTest::newRow("235 Omra") << 235 << "Omra" << "M" << "4011" << 3 << 1 << 0;
        QTest::newRow("235 Delmir") << 235 << "Delmir" << "M" << "6601" << 3 << 1 << 0;
        QTest::newRow("235") << 235 << "" << "*" << "6601" << 3 << 1 << 0;
        QTest::newRow("232 Delmir") << 232 << "Delmir" << "R" << "6602" << 3 << 3 << 0;
        QTest::newRow("225 Delmir") << 225 << "Delmir" << "1" << "0000" << 1 << 1 << 0;
        // An empty number is intended here: the prefix is asked for on saving, which
        // clientSeriesAskTheirPrefixOnSaving follows to the end.
        QTest::newRow("225 Omra") << 225 << "Omra" << "" << "0000" << 1 << 1 << 0;
        // With Korvena a discount note is numbered like an ordinary type, with the discount flag 0
        // and payment 1. Without the option the same type gives K0001, flag 1 and payment 2.
        QTest::newRow("226 Korvena") << 226 << "Korvena" << "*" << "0000" << 1 << 1 << 0;
        QTest::newRow("222") << 222 << "" << "*" << "0000" << 1 << 1 << 0;
    }
    void newHeadByTypeAndOption()
    {
        QFETCH(int, promena);
        QFETCH(QString, opcija);
        QFETCH(QString, dokument);
        QFETCH(QString, partner);
        QFETCH(int, tipk);
        QFETCH(int, tipu);
        QFETCH(int, diskont);
        frmFaktura* forma = otvori(promena);
        QVERIFY(forma);
        app::Opcije& o = app::opcije();
        // The options are set only after the form is open, and at most one of the three is on. An
        // empty name leaves them all off.
        o.OpcijaOmra = opcija == QLatin1String("Omra");
        o.OpcijaDelmir = opcija == QLatin1String("Delmir");
        o.OpcijaKorvena = opcija == QLatin1String("Korvena");
        QVERIFY(novi(forma));
        if (dokument == QLatin1String("*")) {
            bool upis = false;
            qint32 b = 0;
            // The expected number comes from the program's own numbering, asked again after the
            // head was begun, so the proposal must not have used it up. Only the beginning is
            // compared, because the form may add a salesman's suffix such as "/PS".
            const QString broj
                = MojModul::DajBrojDokumenta(promena, QString(), *forma->conn1, upis, b, forma->rs0.get(), false);
            QVERIFY(!broj.isEmpty());
            QVERIFY2(tekst(forma, "Dokument").startsWith(broj), qPrintable(tekst(forma, "Dokument") + " / " + broj));
        } else {
            QCOMPARE(tekst(forma, "Dokument"), dokument);
        }
        QCOMPARE(tekst(forma, "Partner"), partner);
        QCOMPARE(tekst(forma, "TipkPDV"), QString::number(tipk));
        QCOMPARE(tekst(forma, "TipuPDV"), QString::number(tipu));
        QCOMPARE(MojModul::NzCeo(forma->rs0->value(QStringLiteral("Diskont"))), diskont);
        QCOMPARE(tekst(forma, "Placanje"), QStringLiteral("1"));
        forma->Navigator->doAction(RecordNavigator::Cancel);
    }

    void salesmanSuffixAndLocationCounter()
    {
        QVERIFY(glava(1, QStringLiteral("F1"), 225, QStringLiteral(", Putnik"), QStringLiteral(", '07'")));
        frmFaktura* forma = otvori(225);
        QVERIFY(forma);
        // The suffix comes from the salesman of the invoice on screen when the new head is begun,
        // so the list must stand on F1, whose salesman is 07.
        QVERIFY(naDokument(forma, QStringLiteral("F1")));
        QVERIFY(novi(forma));
        QVERIFY2(tekst(forma, "Dokument").endsWith(QLatin1String("/PS")), qPrintable(tekst(forma, "Dokument")));
        forma->Navigator->doAction(RecordNavigator::Cancel);

        // A salesman without a suffix: no "/".
        QVERIFY(glava(2, QStringLiteral("F2"), 225, QStringLiteral(", Putnik"), QStringLiteral(", '05'")));
        // F2 was stored by SQL after the list had been read, so the list must be read again before
        // the search can find it.
        forma->rs0->requery();
        QVERIFY(naDokument(forma, QStringLiteral("F2")));
        QVERIFY(novi(forma));
        QVERIFY(!tekst(forma, "Dokument").contains(u'/'));
        forma->Navigator->doAction(RecordNavigator::Cancel);

        // A location numbering its own documents: its number, bare.
        app::opcije().BrojacObjekatPrefix = true;
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("02");
        frmFaktura* svoj = otvori(225);
        QVERIFY(svoj);
        // F1 is chosen on purpose: its salesman has a suffix, and the location's own number must
        // still come out without it. For that reason the comparison below is for equality and not
        // only for the beginning.
        QVERIFY(naDokument(svoj, QStringLiteral("F1")));
        QVERIFY(novi(svoj));
        QCOMPARE(tekst(svoj, "Objekat"), QStringLiteral("02"));
        bool upis = false;
        qint32 b = 0;
        // Calculated with the location and its prefix B, unlike newHeadByTypeAndOption, which
        // passes an empty location.
        const QString ocekivan
            = MojModul::DajBrojDokumenta(225, QStringLiteral("02"), *svoj->conn1, upis, b, svoj->rs0.get(), false,
                                         QStringLiteral("B"));
        QVERIFY(!ocekivan.isEmpty());
        QCOMPARE(tekst(svoj, "Dokument"), ocekivan);
        svoj->Navigator->doAction(RecordNavigator::Cancel);
    }

    void noNewHeadFromTheLocationBox()
    {
        QVERIFY(glava(1, QStringLiteral("F1")));
        frmFaktura* forma = otvori(225);
        QVERIFY(forma);
        // hasFocus is true only in the active window, so the window is activated and awaited
        // before the focus is set.
        forma->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(forma));
        forma->txtObjekat->setFocus();
        QVERIFY(QTest::qWaitFor([forma] { return forma->txtObjekat->hasFocus(); }, 2000));
        // Called directly and not through novi, because here staying in browse mode is the right
        // result. The row count shows that no half-begun row was left in the list either.
        forma->Navigator->doAction(RecordNavigator::AddNew);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(forma->rs0->recordCount(), 1);
        // The same action works once the keyboard has left the box, so the focus alone made the
        // difference.
        forma->Navigator->setFocus();
        QVERIFY(QTest::qWaitFor([forma] { return !forma->txtObjekat->hasFocus(); }, 2000));
        QVERIFY(novi(forma));
    }

    void cancelInAOneRowListRequeries()
    {
        QVERIFY(glava(1, QStringLiteral("F1")));
        frmFaktura* forma = otvori(225);
        QVERIFY(forma);
        QCOMPARE(forma->rs0->recordCount(), 1);
        // Stored behind the form's back after its list had been read. The count of 2 at the end
        // can therefore come only from reading the list again on Cancel.
        QVERIFY(glava(2, QStringLiteral("F2")));
        QVERIFY(novi(forma));
        forma->Navigator->doAction(RecordNavigator::Cancel);
        QCOMPARE(forma->rs0->recordCount(), 2);
    }

    // ---- saving ---------------------------------------------------------------------

    void saveChecksTheYearAndNumbers()
    {
        QVERIFY(glava(1, QStringLiteral("F1")));
        // Gives series A a last number, so that the single letter typed below has something to
        // continue from: A00007 leads to A00008.
        QVERIFY(glava(2, QStringLiteral("A00007")));
        frmFaktura* forma = otvori(225);
        QVERIFY(forma);

        // Outside the working year: said, and the head stays in entry.
        QVERIFY(novi(forma));
        // One day before the working year 2024 begins, the closest date that must be refused.
        QVERIFY(!sacuvaj(forma, QStringLiteral("31.12.2023")));
        QCOMPARE(f->messages.last().text, QStringLiteral("Neispravan datum! Datum mora biti u godini 2024"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Greška kod unosa"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Racun0")), QStringLiteral("2"));

        // One letter: the next number of its series.
        forma->txtZagl[0]->setText(QStringLiteral("A"));
        QVERIFY(sacuvaj(forma));
        QCOMPARE(jedan(QStringLiteral("SELECT Dokument FROM Racun0 WHERE Broj = 3")), QStringLiteral("A00008"));
        // The counter has to follow the Broj just given out, 3 after the two stored heads;
        // otherwise later numbers would be taken from an old value.
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Racun0'")), QStringLiteral("3"));
        QCOMPARE(jedan(QStringLiteral("SELECT Partner FROM Racun0 WHERE Broj = 3")), QStringLiteral("0001"));
        QVERIFY(forma->Navigator->isBound(forma->txtZagl[9]));

        // A number already taken: the location's series.
        QVERIFY(novi(forma));
        // F1 belongs to the first head. The save does not fail on it but takes a number from the
        // location's series, 01 followed by 00001.
        forma->txtZagl[0]->setText(QStringLiteral("F1"));
        QVERIFY(sacuvaj(forma));
        QCOMPARE(jedan(QStringLiteral("SELECT Dokument FROM Racun0 WHERE Broj = 4")), QStringLiteral("0100001"));
    }

    void clientSeriesAskTheirPrefixOnSaving()
    {
        QVERIFY(glava(1, QStringLiteral("F1")));
        frmFaktura* forma = otvori(225);
        QVERIFY(forma);
        app::opcije().OpcijaOmra = true;
        QVERIFY(novi(forma));
        // Empty but not null: tekst would return "<null>" for a missing value.
        QCOMPARE(tekst(forma, "Dokument"), QString());
        f->messages.answerText(QStringLiteral("a"));
        // The typed "a" is raised to a capital and filled up to the length of 6 set in init, one
        // letter and five digits.
        QVERIFY(sacuvaj(forma));
        QCOMPARE(jedan(QStringLiteral("SELECT Dokument FROM Racun0 WHERE Broj = 2")), QStringLiteral("A00001"));

        // A number taken: the next of its first letter's series.
        QVERIFY(novi(forma));
        forma->txtZagl[0]->setText(QStringLiteral("A00001"));
        QVERIFY(sacuvaj(forma));
        QCOMPARE(jedan(QStringLiteral("SELECT Dokument FROM Racun0 WHERE Broj = 3")), QStringLiteral("A00002"));
    }

    void takenDiscountNumberMovesOn()
    {
        QVERIFY(glava(1, QStringLiteral("K0001"), 226));
        // glava stores heads without the discount flag, and the discount series counts only
        // flagged ones. Without this update the proposal would be K0001 again.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET Diskont = 1")}));
        frmFaktura* forma = otvori(226);
        QVERIFY(forma);
        QVERIFY(novi(forma));
        QCOMPARE(tekst(forma, "Dokument"), QStringLiteral("K0002"));
        // Another workstation stores the proposed number meanwhile, and the
        // user types one already taken: the series moves past both.
        QVERIFY(glava(5, QStringLiteral("K0002"), 226));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET Diskont = 1")}));
        forma->txtZagl[0]->setText(QStringLiteral("K0001"));
        // The new head ends as Broj 6, one above the foreign Broj 5, and as K0003, one above the
        // foreign K0002. Both numbers are thus settled at the save and not kept from the moment
        // the entry began.
        QVERIFY(sacuvaj(forma));
        QCOMPARE(jedan(QStringLiteral("SELECT Dokument FROM Racun0 WHERE Broj = 6")), QStringLiteral("K0003"));
        QCOMPARE(jedan(QStringLiteral("SELECT Placanje FROM Racun0 WHERE Broj = 6")), QStringLiteral("2"));
    }

    void twoFormsSavingAtOnceGetDifferentNumbers()
    {
        QVERIFY(glava(1, QStringLiteral("F1")));
        frmFaktura* a = otvori(225);
        frmFaktura* b = otvori(225);
        QVERIFY(a && b);
        QVERIFY(novi(a));
        QVERIFY(novi(b));
        // Both were offered the same numbers.
        QCOMPARE(tekst(a, "Broj"), tekst(b, "Broj"));
        QCOMPARE(tekst(a, "Dokument"), tekst(b, "Dokument"));
        QVERIFY(sacuvaj(a));
        // The second save finds its offered numbers taken and must move on: the heads end as Broj
        // 2 and 3 beside the stored 1. That makes three different values in both columns and
        // leaves the counter at 3.
        QVERIFY(sacuvaj(b));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(DISTINCT Broj) FROM Racun0")), QStringLiteral("3"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(DISTINCT Dokument) FROM Racun0")), QStringLiteral("3"));
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Racun0'")), QStringLiteral("3"));
    }

    void refusedSavesWriteNothing()
    {
        QVERIFY(glava(1, QStringLiteral("F1")));
        frmFaktura* forma = otvori(225);
        QVERIFY(forma);
        // The first new head starts the table's counter row.
        QVERIFY(novi(forma));
        forma->Navigator->doAction(RecordNavigator::Cancel);
        // Read after the first new head, because the counter row does not exist before it. Taken
        // earlier, the value could not be compared with the later readings.
        const QString brojac = jedan(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Racun0'"));
        // The three signs of a refused save: the entry is still open, the table still holds one
        // head, and the counter has not moved. The last one matters because a counter raised by a
        // refused save would leave a gap.
        auto nistaNovo = [&] {
            return forma->Navigator->formMode() == RecordNavigator::EntryMode
                   && jedan(QStringLiteral("SELECT COUNT(*) FROM Racun0")) == QLatin1String("1")
                   && jedan(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Racun0'")) == brojac;
        };

        // A user who lost the entry right while the form was open.
        app::prava().PravoSuperuser = false;
        // The form keeps the right in a flag of its own, so it is changed there. PravoSuperuser is
        // taken away first, because a superuser is not held by these flags.
        forma->bPravoUnos = false;
        QVERIFY(novi(forma));
        QVERIFY(!sacuvaj(forma));
        QCOMPARE(status(), QStringLiteral("Nemate pravo unosa dokumenta"));
        QVERIFY(nistaNovo());
        forma->Navigator->doAction(RecordNavigator::Cancel);

        // A customer over the credit limit: the control's message, no head.
        forma->bPravoUnos = true;
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Partneri SET %1 = 1000 WHERE Partner = '0002'")
                               .arg(f->postgres() ? QStringLiteral("\"limit\"") : QStringLiteral("\"Limit\""))}));
        // One debit of 1005.01 against the limit of 1000 puts customer 0002 over it by 5.01.
        QVERIFY(f->promet(QStringLiteral("0002"), QDate(2024, 2, 1), QDate(2024, 2, 10), "1005.01", "0"));
        app::prekidaci().KreditKontrola = 1;
        QVERIFY(novi(forma));
        // Clears earlier messages, so that the one checked below must come from this save.
        f->messages.clear();
        QVERIFY(!sacuvaj(forma, QStringLiteral("05.03.2024"), QStringLiteral("0002")));
        QCOMPARE(f->messages.last().title, QStringLiteral("Kupac BLOKIRAN!"));
        QVERIFY(nistaNovo());
        // The same entry for a customer within the limit is saved.
        QVERIFY(sacuvaj(forma, QStringLiteral("05.03.2024"), QStringLiteral("0001")));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Racun0")), QStringLiteral("2"));
    }

    // "Upis" of a new delivery note whose proposed customer is no partner:
    // refused with the status text, nothing stored, and the keyboard waits
    // in the customer box with its text selected, so what is typed next
    // replaces the code there and not the location.
    void unknownCustomerAtUpisKeepsTheKeyboardInItsBox()
    {
        frmFaktura* forma = otvori(222);
        QVERIFY(forma);
        // The test follows the keyboard focus, which is settled only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(forma));
        // This test types no date, unlike those that use sacuvaj. The form gets a day within the
        // working year 2024, so the year check does not refuse the save before the customer is
        // looked at.
        forma->danasZaTest = QDate(2024, 3, 5);
        QTest::mouseClick(forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdNovi")), Qt::LeftButton);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        // The proposed code 0000 has no row among the partners, so saving it unchanged is the
        // refused case.
        QCOMPARE(forma->txtZagl[1]->text(), QStringLiteral("0000"));
        QTest::mouseClick(forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdUpis")), Qt::LeftButton);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QCOMPARE(status(), QStringLiteral("Neispravna šifra poslovnog partnera, F4 za prikaz i traženje"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Racun0")), QStringLiteral("0"));
        QTRY_COMPARE(QApplication::focusWidget(), forma->txtZagl[1]);
        // The keys go to whichever box has the focus and not to a named one, so a wrong focus
        // would show as a changed location. The result "0001" and not "00000001" proves that the
        // old code was selected and replaced.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0001"));
        QCOMPARE(forma->txtZagl[1]->text(), QStringLiteral("0001"));
        QCOMPARE(forma->txtObjekat->text(), QStringLiteral("01"));
        QTest::mouseClick(forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdUpis")), Qt::LeftButton);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(jedan(QStringLiteral("SELECT Partner || '/' || Objekat FROM Racun0")), QStringLiteral("0001/01"));
    }

    void refusedChangeAndDeleteWithoutTheRight()
    {
        QVERIFY(glava(1, QStringLiteral("F1")));
        frmFaktura* forma = otvori(225);
        QVERIFY(forma);
        app::prava().PravoSuperuser = false;
        QVERIFY(naDokument(forma, QStringLiteral("F1")));
        // The form's own flags are cleared after it was opened, so the refusal is that of the form
        // at the moment of the action.
        forma->bPravoIzmena = false;
        forma->Navigator->doAction(RecordNavigator::Edit);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(status(), QStringLiteral("Nemate pravo izmene dokumenta"));

        forma->bPravoBrisanje = false;
        // The refusal must come before anything is removed, so both the table and the form's list
        // are checked to still hold the invoice.
        forma->Navigator->doAction(RecordNavigator::Delete);
        QCOMPARE(status(), QStringLiteral("Nemate pravo brisanja dokumenta"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Racun0")), QStringLiteral("1"));
        QCOMPARE(forma->rs0->recordCount(), 1);
    }

    void aFailureAtTheCounterWritesNothing()
    {
        QFETCH_GLOBAL(int, dialect);
        QVERIFY(glava(1, QStringLiteral("F1")));
        frmFaktura* forma = otvori(225);
        QVERIFY(forma);
        QVERIFY(novi(forma));
        // Taken after novi, which creates the counter row if there is none, and before the trigger
        // that forbids changing it.
        const QString brojac = jedan(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Racun0'"));
        // A trigger makes the counter update fail in the middle of the save, in the wording each
        // database needs: PostgreSQL calls a function, SQLite raises the error in the trigger
        // body. Head and counter must stand or fall together.
        if (dialect == 3)
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION zabrani_brojac() RETURNS trigger AS $$ BEGIN RAISE "
                                              "EXCEPTION 'brojac zakljucan'; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER t_brojac BEFORE UPDATE ON Autoinc FOR EACH ROW EXECUTE "
                                              "FUNCTION zabrani_brojac()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER t_brojac BEFORE UPDATE ON Autoinc BEGIN SELECT "
                                              "RAISE(ABORT, 'brojac zakljucan'); END")}));
        QVERIFY(!sacuvaj(forma));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        // The record set is still adding, so what the user typed is kept and the same entry can be
        // saved again further down.
        QCOMPARE(forma->rs0->editMode(), ado::EditMode::Add);
        QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Greška u pristupu podacima.")));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Racun0")), QStringLiteral("1"));
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Racun0'")), brojac);

        // Once the counter can be written, the same entry is saved.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TRIGGER t_brojac") + (dialect == 3 ? QStringLiteral(" ON Autoinc") : QString())}));
        // The first attempt must leave no open transaction or half-written row behind; otherwise
        // this second save of the same head could not succeed.
        QVERIFY(sacuvaj(forma));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Racun0")), QStringLiteral("2"));
    }

    void duplicateKeyRenumbersAndTells()
    {
        QVERIFY(glava(1, QStringLiteral("F1")));
        QVERIFY(glava(9, QStringLiteral("F9")));
        frmFaktura* forma = otvori(225);
        QVERIFY(forma);
        // The handler is called directly, with the SQLSTATE first. 23000 is the standard state for
        // a violated integrity rule, here in the role of a key that already exists.
        forma->Navigator_Greska(QStringLiteral("23000"), QStringLiteral("duplikat"), QStringLiteral("0"));
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Prethodni dokument nije pravilno upisan. Ponovite unos novog dokumenta."));
        // The highest stored Broj is 9, so the form moves on to 10 and writes the same value into
        // the counter, which stops the repeated entry from hitting the same key.
        QCOMPARE(forma->lBrojRacuna, 10);
        QCOMPARE(jedan(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Racun0'")), QStringLiteral("10"));
        forma->Navigator_Greska(QStringLiteral("42000"), QStringLiteral("ograničenje"), QStringLiteral("0"));
        QCOMPARE(f->messages.last().text, QStringLiteral("Baza podataka vraća grešku ograničenja: ograničenje"));
        // Anything else goes to the error report, with its cause.
        forma->Navigator_Greska(QStringLiteral("HY000"), QStringLiteral("disk pun"), QStringLiteral("13"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Izvestaj o gresci"));
        QVERIFY2(f->messages.last().text.contains(QStringLiteral("<frmFaktura.Navigator>")), qPrintable(f->messages.last().text));
        QVERIFY(f->messages.last().text.contains(QStringLiteral("Greska u pristupu podacima. \r\ndisk pun\r\nUzrok greske 13")));
        // The two later errors were not duplicates, so neither may change the number set by the
        // first.
        QCOMPARE(forma->lBrojRacuna, 10);
    }

    // ---- numbers ------------------------------------------------------------------

    void prefixedSeries()
    {
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE VrstePromena SET Duzina = 4, Prefiks = 'Z' WHERE Promena = 225")}));
        frmFaktura* forma = otvori(225);
        QVERIFY(forma);
        // Broj starts above 100 and rises with each stored document. These tests are about
        // Dokument, and Broj only has to be unique.
        int broj = 100;
        // Returns the next number for a prefix without storing it. Each upisi that follows makes a
        // number real, so the series moves only when the test moves it.
        auto sledeci = [&](const char* prefiks) {
            QString p = QString::fromUtf8(prefiks);
            return forma->DajBrojSaPrefiksom(p);
        };
        auto upisi = [&](const QString& dokument) { return glava(++broj, dokument); };

        // The type's length of 4 leaves three digits after one letter, and the small letter is
        // raised.
        QCOMPARE(sledeci("a"), QStringLiteral("A001"));
        QVERIFY(upisi(QStringLiteral("A001")));
        QCOMPARE(sledeci("a"), QStringLiteral("A002"));
        // The first number of a series has three digits whatever the prefix is, so AB001 is longer
        // than the set length of 4. Numbers after the first are fitted to that length, which gives
        // AB02 next.
        QCOMPARE(sledeci("AB"), QStringLiteral("AB001"));
        QVERIFY(upisi(QStringLiteral("AB001")));
        QCOMPARE(sledeci("AB"), QStringLiteral("AB02"));
        QVERIFY(upisi(QStringLiteral("X999")));
        // The three digits are used up, so the letter moves on from X to Y and the digits restart
        // at 000.
        QCOMPARE(sledeci("X"), QStringLiteral("Y000"));
        // After a rollover the new series goes on from its own numbers.
        QVERIFY(upisi(QStringLiteral("Y000")));
        QCOMPARE(sledeci("X"), QStringLiteral("Y001"));

        // Discount documents have their own series, except in the client
        // variants that number everything together.
        QVERIFY(upisi(QStringLiteral("Q005")));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET Diskont = 1 WHERE Dokument = 'Q005'")}));
        // Q005 carries the discount flag and is ignored, so the plain series starts at 1. With
        // OpcijaDelmir the same row counts and the answer is Q006.
        QCOMPARE(sledeci("Q"), QStringLiteral("Q001"));
        app::opcije().OpcijaDelmir = true;
        QCOMPARE(sledeci("Q"), QStringLiteral("Q006"));
        app::opcije().OpcijaDelmir = false;

        // The apostrophe is a quote character in SQL, so this prefix checks that it survives the
        // search for the last number. With a prefix of three characters and a length of 4, one
        // digit remains: A'B001 is followed by A'B2.
        QCOMPARE(sledeci("A'B"), QStringLiteral("A'B001"));
        QVERIFY(upisi(QStringLiteral("A'B001")));
        QCOMPARE(sledeci("A'B"), QStringLiteral("A'B2"));

        // The salesman's suffix, not on a series' first number.
        QVERIFY(upisi(QStringLiteral("S017")));
        QVERIFY(forma->rsPutnici->find(QStringLiteral("Putnik = '07'"), 0, ado::SearchDirection::Forward,
                                       ado::FindStart::First));
        // The suffix belongs to the salesman on whom rsPutnici stands. S017 exists, so its
        // follower carries "/PS", while D001 below opens a new series and does not.
        QCOMPARE(sledeci("S"), QStringLiteral("S018/PS"));
        QCOMPARE(sledeci("D"), QStringLiteral("D001"));

        // No prefix given: the type's own offered; cancelled: zeros.
        f->messages.answerText(QString(), false);
        QCOMPARE(sledeci(""), QStringLiteral("0000"));
        QCOMPARE(f->messages.last().text, QStringLiteral("Unesite prefiks za broj dokumenta"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Broj Dokumenta"));
        QCOMPARE(status(), QStringLiteral("Nije pravilno unet broj dokumenta"));
        // This time the question is answered, and the typed "e" goes the same way as a prefix
        // passed in directly.
        f->messages.answerText(QStringLiteral("e"));
        QCOMPARE(sledeci(""), QStringLiteral("E001"));

        QVERIFY(f->izvrsi({QStringLiteral("UPDATE VrstePromena SET Duzina = 6 WHERE Promena = 225")}));
        // The length is changed in the table and in the object the form already holds, which is
        // not read again by itself.
        forma->cPromene->setDuzina(6);
        QCOMPARE(sledeci("R"), QStringLiteral("R00001"));
    }

    void discountSeries()
    {
        frmFaktura* forma = otvori(226);
        QVERIFY(forma);
        QCOMPARE(forma->DajBrojDiskonta(), QStringLiteral("K0001"));
        struct Slucaj { const char* najveci; const char* sledeci; };
        int broj = 0;
        // The documents stay stored from round to round. In the last round K9999 and K10000 are
        // both there, and as text K9999 is the greater one. K10001 therefore shows that the digits
        // are compared as a number, and that a series may outgrow its four digits.
        for (const Slucaj s : {Slucaj{"K0099", "K0100"}, Slucaj{"K9999", "K10000"}, Slucaj{"K10000", "K10001"}}) {
            QVERIFY(glava(++broj, QLatin1String(s.najveci), 226));
            QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET Diskont = 1 WHERE Broj = %1").arg(broj)}));
            QCOMPARE(forma->DajBrojDiskonta(), QLatin1String(s.sledeci));
        }
        // A plain document of the type does not count.
        QVERIFY(glava(++broj, QStringLiteral("K50000"), 226));
        QCOMPARE(forma->DajBrojDiskonta(), QStringLiteral("K10001"));

        // The letter of the highest number stays, or K with OpcijaPluva; a
        // typed suffix after the digits does not stop the count.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Racun0")}));
        // K0041/PS alone is flagged at first, so 41 is the highest and K0042 follows, without the
        // suffix. Once M0120 is flagged too, 120 is the highest and its letter comes with it.
        // Under OpcijaPluva the count of 121 stays but the letter is K.
        QVERIFY(glava(++broj, QStringLiteral("K0041/PS"), 226));
        QVERIFY(glava(++broj, QStringLiteral("M0120"), 226));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET Diskont = 1 WHERE Dokument = 'K0041/PS'")}));
        QCOMPARE(forma->DajBrojDiskonta(), QStringLiteral("K0042"));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET Diskont = 1")}));
        QCOMPARE(forma->DajBrojDiskonta(), QStringLiteral("M0121"));
        app::opcije().OpcijaPluva = true;
        QCOMPARE(forma->DajBrojDiskonta(), QStringLiteral("K0121"));
    }

    // ---- changing, deleting, the lines -----------------------------------------------

    void postedInvoiceInTheLedger()
    {
        // Protokol 5 ties the invoice to the two ledger rows stored below, which balance at 10
        // debit and 10 credit. Knjizeno is set separately, as glava writes 0.
        QVERIFY(glava(1, QStringLiteral("F1"), 225, QStringLiteral(", Protokol"), QStringLiteral(", 5")));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET Knjizeno = 1"),
                           QStringLiteral("UPDATE Partneri SET PIB = '02000001' WHERE Partner = '0001'"),
                           QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje, Protokol) "
                                          "VALUES ('N1', 1, '2020', '2024-03-01', 10, 0, 5)"),
                           QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje, Protokol) "
                                          "VALUES ('N1', 2, '6120', '2024-03-01', 0, 10, 5)")}));
        // Taken away before the form opens, since a superuser is exempt from the refusals checked
        // here.
        app::prava().PravoSuperuser = false;
        frmFaktura* forma = otvori(225);
        QVERIFY(forma);
        QVERIFY(naDokument(forma, QStringLiteral("F1")));
        forma->bPravoIzmena = false;
        forma->Navigator->doAction(RecordNavigator::Edit);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(status(), QStringLiteral("IZMENE PROKNJIŽENIH DOKUMENATA NISU DOZVOLJENE"));

        forma->bPravoIzmena = true;
        // The navigator keeps permissions of its own beside the form's flags. Both must allow the
        // change before the edit can begin.
        forma->Navigator->setPermissions(true, true, true);
        forma->Navigator->doAction(RecordNavigator::Edit);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        // The tax numbers are typed apart from the row; what they showed stays.
        QVERIFY(!forma->Navigator->isBound(forma->txtZagl[9]));
        QCOMPARE(forma->txtZagl[9]->text(), QStringLiteral("02000001"));
        forma->Navigator->doAction(RecordNavigator::Cancel);
        QVERIFY(forma->Navigator->isBound(forma->txtZagl[9]));

        // Its lines: with Zabrana closed to everyone but a superuser.
        app::opcije().Zabrana = true;
        forma->bPravoUnos = forma->bPravoBrisanje = true;
        forma->Navigator->setAllowLines(true);
        // The action works as a switch: once opens the lines, the next call closes them. Each case
        // here closes the lines again before the setting is changed for the next one.
        forma->Navigator->doAction(RecordNavigator::Lines);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        // The lines can still be opened for viewing, but all three ways of changing them are off
        // even though the form's rights were just granted.
        QVERIFY(!forma->grdStavke->allowAddNew() && !forma->grdStavke->allowDelete() && !forma->grdStavke->allowUpdate());
        QCOMPARE(status(), QStringLiteral("DOKUMENT JE ZAKLJUCEN I NISU DOZVOLJENE NIKAKVE IZMENE"));
        forma->Navigator->doAction(RecordNavigator::Lines);
        // Without Zabrana the user's rights hold.
        app::opcije().Zabrana = false;
        forma->Navigator->doAction(RecordNavigator::Lines);
        QVERIFY(forma->grdStavke->allowAddNew() && forma->grdStavke->allowUpdate());
        forma->Navigator->doAction(RecordNavigator::Lines);

        app::prava().PravoSuperuser = true;
        forma->bPravoIzmena = false;
        forma->Navigator->doAction(RecordNavigator::Edit);
        // The right to change is off again, yet the edit begins: a superuser may change a posted
        // invoice without it.
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        forma->Navigator->doAction(RecordNavigator::Cancel);
    }

    // A posted delivery note in the ledger, "Izmena" by the mouse: refused
    // in words without the change right, its lines staying in the grid;
    // granted with it, the lines are closed while the header is changed
    // and "Odustani" shows them again, the note's own.
    void postedNoteAtIzmenaRefusedOrGranted_data()
    {
        QTest::addColumn<bool>("pravo");
        QTest::newRow("bez prava izmene") << false;
        QTest::newRow("sa pravom izmene") << true;
    }
    void postedNoteAtIzmenaRefusedOrGranted()
    {
        QFETCH(bool, pravo);
        QVERIFY(glava(1, QStringLiteral("OT1"), 222, QStringLiteral(", Protokol"), QStringLiteral(", 5")));
        QVERIFY(stavka(1, 1));
        QVERIFY(stavka(1, 2));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET Knjizeno = 1"),
                           QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje, Protokol) "
                                          "VALUES ('N1', 1, '2020', '2024-03-01', 20, 0, 5)"),
                           QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje, Protokol) "
                                          "VALUES ('N1', 2, '6120', '2024-03-01', 0, 20, 5)")}));
        app::prava().PravoSuperuser = false;
        frmFaktura* forma = otvori(222);
        QVERIFY(forma);
        QVERIFY(naDokument(forma, QStringLiteral("OT1")));
        // The form's flag differs between the two rows while the navigator is allowed everything
        // in both. The button can thus be clicked either way, and the refusal comes from the form.
        forma->bPravoIzmena = pravo;
        forma->Navigator->setPermissions(true, true, true);
        // Gives the number of lines the user can see. Besides being open, Rs1 must be the record
        // set the grid really shows; otherwise the answer is -1, so a grid cut off from its lines
        // is not mistaken for one that shows them.
        auto redova = [forma] {
            return forma->Rs1 && forma->Rs1->isOpen() && gridsource::recordsetOf(forma->grdStavke->model()) == forma->Rs1.get()
                       ? forma->Rs1->recordCount()
                       : -1;
        };
        QCOMPARE(redova(), 2);
        QTest::mouseClick(forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdIzmena")), Qt::LeftButton);
        QCOMPARE(forma->Navigator->formMode(),
                 int(pravo ? RecordNavigator::EntryMode : RecordNavigator::BrowseMode));
        if (!pravo) {
            QCOMPARE(status(), QStringLiteral("IZMENE PROKNJIŽENIH DOKUMENATA NISU DOZVOLJENE"));
            QCOMPARE(redova(), 2);
        } else {
            // While the header is being changed the lines are closed, which differs from an
            // invoice that simply has none: that would give 0.
            QCOMPARE(redova(), -1);
            QTest::mouseClick(forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdOdustani")), Qt::LeftButton);
            QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
            QCOMPARE(redova(), 2);
        }
        QCOMPARE(tekst(forma, "Dokument"), QStringLiteral("OT1"));
        // Closing and reopening the lines concerns only the display, so the two stored rows must
        // still be there in both cases.
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = 1")), QStringLiteral("2"));
    }

    // A posted invoice's head changed by "Izmena" and "Upis" (the mouse, the
    // customer typed by keys): saved, and the window says that its postings
    // now differ and how to post it again; a save that changes nothing the
    // postings carry, and the head of an invoice not posted, say nothing.
    void postedHeadChangedIsTold()
    {
        QVERIFY(glava(1, QStringLiteral("F1")));
        QVERIFY(glava(2, QStringLiteral("F2")));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET Knjizeno = 1 WHERE Broj = 1")}));
        frmFaktura* forma = otvori(225);
        QVERIFY(forma);
        QVERIFY(QTest::qWaitForWindowActive(forma));
        // Changes one head by mouse and keys. An empty partner saves the head as it is. A failed
        // check in here leaves only this function and not the test, but it is still recorded as a
        // failure.
        auto izmeni = [&](const char* dokument, const QString& partner) {
            QVERIFY(naDokument(forma, QLatin1String(dokument)));
            // Cleared before the edit, so the texts examined afterwards all belong to this one
            // change.
            f->messages.clear();
            QTest::mouseClick(forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdIzmena")), Qt::LeftButton);
            QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
            if (!partner.isEmpty()) {
                QTest::mouseClick(forma->txtZagl[1], Qt::LeftButton);
                // Selects the old code, so that the typed one replaces it. The Tab below then
                // leaves the box as a user would before pressing the save button.
                QTest::keyClick(forma->txtZagl[1], Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(forma->txtZagl[1], partner);
                QTest::keyClick(forma->txtZagl[1], Qt::Key_Tab);
            }
            QTest::mouseClick(forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdUpis")), Qt::LeftButton);
            QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        };
        const QString rekao = QStringLiteral("Račun F1 je proknjižen, a njegovo zaglavlje je sada izmenjeno: knjiženja "
                                             "računa (robno, finansijsko, knjiga PDV) se razlikuju od njega. Proknjižite ga "
                                             "ponovo dugmetom \"Knjiži\" i izborom \"Knjiži\".");
        izmeni("F1", QStringLiteral("0002"));
        QTRY_COMPARE(jedan(QStringLiteral("SELECT Partner FROM Racun0 WHERE Broj = 1")), QStringLiteral("0002"));
        QVERIFY2(f->messages.texts().contains(rekao), qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        // F1 is still posted and already has customer 0002, so this save changes nothing. Silence
        // here shows that the message depends on a difference and not on the posting alone.
        izmeni("F1", QString());
        // Looks for a piece of the sentence, so the check also catches the message with another
        // document number in it.
        QVERIFY(f->messages.texts().filter(QStringLiteral("zaglavlje je sada izmenjeno")).isEmpty());
        izmeni("F2", QStringLiteral("0002"));
        QTRY_COMPARE(jedan(QStringLiteral("SELECT Partner FROM Racun0 WHERE Broj = 2")), QStringLiteral("0002"));
        // F2 really was changed, but it is not posted, so there are no postings it could differ
        // from.
        QVERIFY(f->messages.texts().filter(QStringLiteral("zaglavlje je sada izmenjeno")).isEmpty());
    }

    // The list's filter finding no invoice ("Filter", "1. Samo profakture"
    // by the mouse and its key): the window shows no invoice, so nothing of
    // the one shown before, neither its lines nor its customer, totals,
    // stock or posted mark; "5. Prikaz Svih Faktura" brings the invoice back
    // with its own.
    void emptyListShowsNothingOfTheInvoiceBefore()
    {
        QVERIFY(glava(1, QStringLiteral("F1")));
        QVERIFY(stavka(1, 1));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET Knjizeno = 1")}));
        frmFaktura* forma = otvori(225);
        QVERIFY(forma);
        QVERIFY(QTest::qWaitForWindowExposed(forma));
        QVERIFY(naDokument(forma, QStringLiteral("F1")));
        QCOMPARE(forma->Rs1->recordCount(), 1);
        QVERIFY(!forma->lblKupac[1]->text().isEmpty());
        // Kept so that the total can be compared once the invoice is back, beyond the fixed value
        // expected here.
        const QString svega = forma->lblStanje1[6]->text();
        QCOMPARE(svega, QStringLiteral("10,00"));
        // isHidden tells whether the label itself was hidden, independent of its parents'
        // visibility, so it suits checks on a single label.
        QVERIFY(!forma->lblKnjizeno->isHidden());
        auto* traka = forma->findChild<QMenuBar*>();
        QVERIFY(traka);
        // The menu's title has no widget of its own; its place is taken from the menu bar's
        // geometry for that action. The entry is then chosen by the digit key in front of its
        // text.
        QTest::mouseClick(traka, Qt::LeftButton, {}, traka->actionGeometry(forma->mnuFilt0->menuAction()).center());
        QTRY_VERIFY(forma->mnuFilt0->isVisible());
        QTest::keyClick(forma->mnuFilt0, Qt::Key_1);
        QTRY_VERIFY(!forma->mnuFilt0->isVisible());
        // Choosing the entry loads the list again, so the empty result is read only after the load
        // has finished.
        QTRY_VERIFY(forma->bUcitano);
        QCOMPARE(forma->rs0->recordCount(), 0);
        // Lines that are closed and lines that were never opened both count as showing nothing;
        // the pointer is tested first because it may be null.
        QVERIFY(!forma->Rs1 || !forma->Rs1->isOpen());
        QCOMPARE(forma->lblKupac[1]->text(), QString());
        QCOMPARE(forma->lblStanje1[6]->text(), QStringLiteral("0,00"));
        QCOMPARE(forma->lblStanje1[3]->text(), QStringLiteral("0,00"));
        QCOMPARE(forma->lblStanje1[0]->text(), QString());
        QVERIFY(forma->lblKnjizeno->isHidden());
        QTest::mouseClick(traka, Qt::LeftButton, {}, traka->actionGeometry(forma->mnuFilt0->menuAction()).center());
        QTRY_VERIFY(forma->mnuFilt0->isVisible());
        QTest::keyClick(forma->mnuFilt0, Qt::Key_5);
        // Waits for the load and the row together, because bUcitano may still be true from the
        // empty list before.
        QTRY_VERIFY(forma->bUcitano && forma->rs0->recordCount() == 1);
        QCOMPARE(tekst(forma, "Dokument"), QStringLiteral("F1"));
        QCOMPARE(forma->Rs1->recordCount(), 1);
        QCOMPARE(forma->lblStanje1[6]->text(), svega);
        QVERIFY(!forma->lblKupac[1]->text().isEmpty());

        // The list's only invoice deleted by "Brisanje": the same.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET Knjizeno = 0")}));
        // The posted mark was removed by SQL, so the form reads its list again before the
        // deletion; it would otherwise still hold the invoice as posted.
        forma->rs0->requery();
        QVERIFY(naDokument(forma, QStringLiteral("F1")));
        QTest::mouseClick(forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdBrisanje")), Qt::LeftButton);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Racun0")), QStringLiteral("0"));
        QVERIFY(!forma->Rs1 || !forma->Rs1->isOpen() || forma->Rs1->recordCount() == 0);
        QCOMPARE(forma->lblKupac[1]->text(), QString());
        QCOMPARE(forma->lblStanje1[6]->text(), QStringLiteral("0,00"));
    }

    void deleteRemovesLinesWithTheHead()
    {
        QVERIFY(glava(1, QStringLiteral("F1"), 225, QStringLiteral(", Protokol"), QStringLiteral(", 5")));
        // Has no condition, and needs none at this point: F1 is the only head yet. F2 is stored
        // afterwards and so stays unposted.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET Knjizeno = 1")}));
        QVERIFY(glava(2, QStringLiteral("F2")));
        QVERIFY(stavka(2, 1) && stavka(2, 2));
        frmFaktura* forma = otvori(225);
        QVERIFY(forma);

        // Refused by the engine: the invoice stays.
        QVERIFY(naDokument(forma, QStringLiteral("F1")));
        f->messages.answer(MsgYes);
        f->messages.answer(MsgNo);
        forma->Navigator->doAction(RecordNavigator::Delete);
        QCOMPARE(f->messages.last().text, QStringLiteral("RAČUN NIJE IZBRISAN ZBOG OGRANIČENJA ILI GREŠKE"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Upozorenje"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Racun0 WHERE Broj = 1")), QStringLiteral("1"));

        // Allowed: head and lines go together.
        QVERIFY(naDokument(forma, QStringLiteral("F2")));
        // F2 has two lines and is not posted. Both tables are checked, because lines left without
        // a head would stay unnoticed in the list.
        forma->Navigator->doAction(RecordNavigator::Delete);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Racun0 WHERE Broj = 2")), QStringLiteral("0"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = 2")), QStringLiteral("0"));
        QCOMPARE(forma->rs0->recordCount(), 1);

        // The next invoice takes that Broj and shows no lines of its own.
        QVERIFY(novi(forma));
        // Broj is one above the highest remaining, so the new invoice gets the 2 that F2 had. Any
        // line left over from F2 would now turn up under F3, which the last check would reveal.
        forma->txtZagl[0]->setText(QStringLiteral("F3"));
        QVERIFY(sacuvaj(forma));
        QCOMPARE(jedan(QStringLiteral("SELECT Broj FROM Racun0 WHERE Dokument = 'F3'")), QStringLiteral("2"));
        QVERIFY(!forma->Rs1->isOpen() || forma->Rs1->recordCount() == 0);
    }

    void linesOfFiscalisedAndOrderedInvoices()
    {
        // Three heads, one for each state: Jikr filled makes F1 fiscalised, F2 is plain, and
        // OrderID makes F3 come from an order. Each has a line, so the locks are tried on a real
        // row.
        QVERIFY(glava(1, QStringLiteral("F1"), 225, QStringLiteral(", Jikr"), QStringLiteral(", 'JIKR-1'")));
        QVERIFY(glava(2, QStringLiteral("F2")));
        QVERIFY(glava(3, QStringLiteral("F3"), 225, QStringLiteral(", OrderID"), QStringLiteral(", 15")));
        for (int b : {1, 2, 3})
            QVERIFY(stavka(b, 1));
        frmFaktura* forma = otvori(225);
        QVERIFY(forma);
        // Quantity and price columns as the layout leaves them, noted before any lines are opened.
        // F2 is later compared with these, which shows that the locks set for F1 were taken off
        // again.
        const bool kolicina = zakljucana(forma, 3), cena = zakljucana(forma, 6);
        QVERIFY(!kolicina && !cena);
        // Closes lines that are still open before moving on, because the action is a switch and
        // would otherwise close them instead of opening those of the wanted invoice. False means
        // the invoice was not found or its lines did not open.
        auto stavke = [forma](const QString& dokument) {
            if (forma->Navigator->formMode() == RecordNavigator::LinesMode)
                forma->Navigator->doAction(RecordNavigator::Lines);
            if (!naDokument(forma, dokument))
                return false;
            forma->Navigator->doAction(RecordNavigator::Lines);
            return forma->Navigator->formMode() == RecordNavigator::LinesMode;
        };

        // Fiscalised: batch, excise and best-before date only.
        QVERIFY(stavke(QStringLiteral("F1")));
        QVERIFY(!forma->grdStavke->allowAddNew());
        QVERIFY(!forma->grdStavke->allowDelete());
        QVERIFY(forma->grdStavke->allowUpdate());
        // Hidden columns are passed over, since which ones are shown depends on the layout and a
        // hidden one cannot be typed into.
        for (int i = 0; i <= 19; ++i)
            if (forma->grdStavke->column(i)->isVisible())
                QVERIFY2(zakljucana(forma, i), qPrintable(QString::number(i)));
        for (int i : {20, 21, 22})
            if (forma->grdStavke->column(i)->isVisible())
                QVERIFY(!zakljucana(forma, i));
        QCOMPARE(status(), QStringLiteral("DOKUMENT JE FISKALIZOVAN I ZAKLJUCEN I NISU DOZVOLJENE IZMJENE"));
        // The lines closed, the next invoice on screen: the status bar no
        // longer speaks of the fiscalised one.
        forma->Navigator->doAction(RecordNavigator::Lines);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QTest::mouseClick(forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdSledeci")), Qt::LeftButton);
        QCOMPARE(tekst(forma, "Dokument"), QStringLiteral("F2"));
        QCOMPARE(status(), QString());

        // The next plain invoice is open as the layout has it.
        QVERIFY(stavke(QStringLiteral("F2")));
        // F1 left adding and deleting off and its columns locked. All of it must be set anew for
        // each invoice and not just tightened.
        QVERIFY(forma->grdStavke->allowAddNew() && forma->grdStavke->allowDelete() && forma->grdStavke->allowUpdate());
        QCOMPARE(zakljucana(forma, 3), kolicina);
        QCOMPARE(zakljucana(forma, 6), cena);
        QVERIFY(status() != QStringLiteral("DOKUMENT JE FISKALIZOVAN I ZAKLJUCEN I NISU DOZVOLJENE IZMJENE"));

        // From a presale order: prices yes, quantities no, no lines added or removed.
        QVERIFY(stavke(QStringLiteral("F3")));
        QVERIFY(!forma->grdStavke->allowAddNew() && !forma->grdStavke->allowDelete());
        QVERIFY(forma->grdStavke->allowUpdate());
        // Column 3 is the quantity, fixed by the order, and column 6 the price, which may still
        // change.
        QVERIFY(zakljucana(forma, 3));
        QVERIFY(!zakljucana(forma, 6));
        QVERIFY(!forma->fraStanje->isHidden());

        // Browsing: no line may change; the totals stay in view, the
        // current article's stock goes with the lines.
        forma->Navigator->doAction(RecordNavigator::Lines);
        QVERIFY(!forma->grdStavke->allowAddNew() && !forma->grdStavke->allowUpdate());
        QVERIFY(!forma->fraStanje->isHidden());
        // Index 6 of both label rows belongs to the totals and index 0 to the current article.
        // Opening the lines again has to bring the article's labels back, as the last check
        // asserts.
        QVERIFY(!forma->lblStanje1[6]->isHidden() && !forma->lblStanje[6]->isHidden());
        QVERIFY(forma->lblStanje1[0]->isHidden() && forma->lblStatus->isHidden());
        forma->Navigator->doAction(RecordNavigator::Lines);
        QVERIFY(!forma->lblStanje1[0]->isHidden() && !forma->lblStatus->isHidden());
    }

    void orderLinesAskOnlyWhenTheInvoiceHasLines()
    {
        QVERIFY(glava(1, QStringLiteral("F1"), 225, QStringLiteral(", Porudzba"), QStringLiteral(", 'P-1'")));
        QVERIFY(glava(2, QStringLiteral("F2"), 225, QStringLiteral(", Porudzba"), QStringLiteral(", 'P-2'")));
        QVERIFY(stavka(2, 1));
        frmFaktura* forma = otvori(225);
        QVERIFY(forma);
        forma->bPorudzba = true;

        QVERIFY(naDokument(forma, QStringLiteral("F1")));
        // The number of messages shown so far. Comparing counts proves that nothing was asked,
        // which looking at the last message could not show.
        const int pre = int(f->messages.shown().size());
        forma->Navigator->doAction(RecordNavigator::Lines);
        QCOMPARE(int(f->messages.shown().size()), pre);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        forma->Navigator->doAction(RecordNavigator::Lines);

        // No stands for Stavke and Cancel for Odustani. Both end with the lines open for ordinary
        // changes; only Yes, the first caption, asks for the order's articles.
        for (int odgovor : {MsgNo, MsgCancel}) {
            QVERIFY(naDokument(forma, QStringLiteral("F2")));
            f->messages.answer(odgovor);
            forma->Navigator->doAction(RecordNavigator::Lines);
            QCOMPARE(f->messages.last().text,
                     QStringLiteral("Da li zelite dodavanje artikala iz porudžbe ili izmenu unetih stavki"));
            QCOMPARE(f->messages.last().captions, QStringLiteral("Porudžbe;Stavke;Odustani"));
            QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
            forma->Navigator->doAction(RecordNavigator::Lines);
        }
    }

    // ---- lines from a customer order --------------------------------------------------

    void orderLinesWrittenIntoTheInvoice()
    {
        QVERIFY(glava(1, QStringLiteral("F1"), 225, QStringLiteral(", Porudzba"), QStringLiteral(", 'P-1'")));
        // 0 skipped; the same article twice makes one line; the 7 % article keeps its rate.
        QVERIFY(pripremiPrenos({{10, "0", "4", "0"}, {10, "2.5", "4", "7.5"}, {11, "1", "3", "0"}, {11, "2", "3", "0"}}));
        // The user's id is written to the Operater column of each line, seen below as "op 4".
        app::appState().KorisnikId = 4;
        frmFaktura* forma = otvoriPorudzbu();
        QVERIFY(forma);
        QVERIFY(naDokument(forma, QStringLiteral("F1")));
        forma->Navigator->doAction(RecordNavigator::Lines);
        // Opened without a question, because the invoice has no lines yet.
        QCOMPARE(prenos->pozvan, 1);
        QCOMPARE(prenos->argumenti.value(1).toString(), QStringLiteral("0001"));
        QCOMPARE(prenos->argumenti.value(2).toString(), QStringLiteral("P-1"));
        QCOMPARE(prenos->argumenti.value(3).value<void*>(), static_cast<void*>(forma->conn1.get()));
        // Article 10 has 2.5 x 4 = 10.00, with its 7.5 percent kept beside the amount and not
        // taken off it. Article 11 adds 1 and 2 to one line of 3 x 3 = 9.00.
        QCOMPARE(linije(1), (QStringList{QStringLiteral("1: 10 x 2.5 = 10.00 -7.5% P1 21% op 4"),
                                         QStringLiteral("2: 11 x 3 = 9.00 -0% P2 7% op 4")}));
        // The invoice is shown again with its new lines, open for changes.
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QVERIFY(forma->Rs1->isOpen());
        QCOMPARE(forma->Rs1->recordCount(), 2);
        // Tries the lookup on an article that was just written and on one that was not, so it is
        // shown to follow the lines as reloaded.
        QVERIFY(forma->postoji_artikal(QStringLiteral("11")));
        QVERIFY(!forma->postoji_artikal(QStringLiteral("12")));
        forma->Navigator->doAction(RecordNavigator::Lines);

        // An invoice with lines asks; its new lines number on after the
        // highest, and an article already there gets the quantity.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM PrenosProba"),
                           QStringLiteral("INSERT INTO PrenosProba VALUES (1, 12, 1, 2, 0)"),
                           QStringLiteral("INSERT INTO PrenosProba VALUES (2, 10, 1, 4, 0)"),
                           QStringLiteral("INSERT INTO PrenosProba VALUES (3, 50, 2, 1.5, 0)")}));
        // Yes is the first caption, Porudžbe, which takes the articles from the order.
        f->messages.answer(MsgYes);
        forma->Navigator->doAction(RecordNavigator::Lines);
        QCOMPARE(f->messages.last().text, QStringLiteral("Da li zelite dodavanje artikala iz porudžbe ili izmenu unetih stavki"));
        // Article 10 grows from 2.5 to 3.5, so its amount becomes 3.5 x 4 = 14.00, and it keeps
        // the discount of 7.5 although the new row has 0. Articles 12 and 50 get the numbers 3 and
        // 4, after the highest existing 2.
        QCOMPARE(linije(1), (QStringList{QStringLiteral("1: 10 x 3.5 = 14.00 -7.5% P1 21% op 4"),
                                         QStringLiteral("2: 11 x 3 = 9.00 -0% P2 7% op 4"),
                                         QStringLiteral("3: 12 x 1 = 2.00 -0% P1 21% op 4"),
                                         QStringLiteral("4: 50 x 2 = 3.00 -0% P1 21% op 4")}));
        QCOMPARE(forma->Rs1->recordCount(), 4);
        // The id is process-wide and not among the values cleanup restores, so it is put back
        // here. orderLinesNumberOnAndFailWhole expects its lines with operator 0.
        app::appState().KorisnikId = 0;
    }

    void orderLinesNumberOnAndFailWhole()
    {
        QFETCH_GLOBAL(int, dialect);
        QVERIFY(glava(1, QStringLiteral("F1"), 225, QStringLiteral(", Porudzba"), QStringLiteral(", 'P-1'")));
        // Lines 1 to 3 there, the article 12 on two of them: the new lines
        // are 4 and 5, and 12 gets its quantity once, on its first line.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Tarifa, Stopa) VALUES (1, 1, 12, 1, 2, 2, 'P1', 21)"),
                           QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Tarifa, Stopa) VALUES (1, 2, 12, 1, 2, 2, 'P1', 21)"),
                           QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Tarifa, Stopa) VALUES (1, 3, 50, 1, 2, 2, 'P1', 21)")}));
        // Article 11 stands last on purpose. The trigger below rejects only that one, so by then
        // the addition to 12 and the new line for 10 have already been attempted.
        QVERIFY(pripremiPrenos({{12, "1", "2", "0"}, {10, "1", "4", "0"}, {11, "1", "3", "0"}}));
        frmFaktura* forma = otvoriPorudzbu();
        QVERIFY(forma);
        QVERIFY(naDokument(forma, QStringLiteral("F1")));

        // A failure at the last line: none is written, and it is said.
        if (dialect == 3)
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION zabrani_stavku() RETURNS trigger AS $$ BEGIN IF NEW.Sifra = 11 "
                                              "THEN RAISE EXCEPTION 'stavka odbijena'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER t_stavka BEFORE INSERT ON Racun FOR EACH ROW EXECUTE "
                                              "FUNCTION zabrani_stavku()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER t_stavka BEFORE INSERT ON Racun WHEN NEW.Sifra = 11 BEGIN "
                                              "SELECT RAISE(ABORT, 'stavka odbijena'); END")}));
        f->messages.answer(MsgYes);
        forma->Navigator->doAction(RecordNavigator::Lines);
        QCOMPARE(prenos->pozvan, 1);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = 1")), QStringLiteral("3"));
        // The row count alone would miss a changed quantity. Three lines of 1 give 3; had the
        // addition to article 12 stayed, the sum would be 4.
        QCOMPARE(jedan(QStringLiteral("SELECT SUM(Kolicina) FROM Racun WHERE Broj = 1")).toDouble(), 3.0);
        // All texts are searched together, because the sentence need not be the last message or
        // stand alone in it.
        QVERIFY2(f->messages.texts().join(u'|').contains(QStringLiteral("Stavke porudžbe nisu prenete u fakturu")),
                 qPrintable(f->messages.texts().join(u'|')));
        forma->Navigator->doAction(RecordNavigator::Lines);

        QVERIFY(f->izvrsi({QStringLiteral("DROP TRIGGER t_stavka") + (dialect == 3 ? QStringLiteral(" ON Racun") : QString())}));
        f->messages.answer(MsgYes);
        forma->Navigator->doAction(RecordNavigator::Lines);
        QCOMPARE(linije(1), (QStringList{QStringLiteral("1: 12 x 2 = 4.00 -0% P1 21% op 0"),
                                         QStringLiteral("2: 12 x 1 = 2.00 -0% P1 21% op 0"),
                                         QStringLiteral("3: 50 x 1 = 2.00 -0% P1 21% op 0"),
                                         QStringLiteral("4: 10 x 1 = 4.00 -0% P1 21% op 0"),
                                         QStringLiteral("5: 11 x 1 = 3.00 -0% P2 7% op 0")}));
    }

    void orderLinesNotTaken()
    {
        QVERIFY(glava(1, QStringLiteral("F1"), 225, QStringLiteral(", Porudzba"), QStringLiteral(", 'P-1'")));
        // P-9 is not stored as an order, unlike P-1. F3 below does name P-1, so only its Jikr can
        // be what keeps the dialog away.
        QVERIFY(glava(2, QStringLiteral("F2"), 225, QStringLiteral(", Porudzba"), QStringLiteral(", 'P-9'")));
        QVERIFY(glava(3, QStringLiteral("F3"), 225, QStringLiteral(", Porudzba, Jikr"), QStringLiteral(", 'P-1', 'JIKR-3'")));
        QVERIFY(pripremiPrenos({{10, "1", "4", "0"}}));
        frmFaktura* forma = otvoriPorudzbu();
        QVERIFY(forma);
        auto stavke = [&](const char* dokument) {
            if (forma->Navigator->formMode() == RecordNavigator::LinesMode)
                forma->Navigator->doAction(RecordNavigator::Lines);
            if (!naDokument(forma, QLatin1String(dokument)))
                return false;
            forma->Navigator->doAction(RecordNavigator::Lines);
            return forma->Navigator->formMode() == RecordNavigator::LinesMode;
        };
        // Cancelled in the dialog: nothing written.
        prenos->potvrdi = false;
        // Giving up in the dialog does not close the lines: the invoice still reaches lines mode,
        // ready for typing by hand.
        QVERIFY(stavke("F1"));
        QCOMPARE(prenos->pozvan, 1);
        // No such order of the customer: no dialog.
        prenos->potvrdi = true;
        QVERIFY(stavke("F2"));
        // The count remains 1 from the cancelled case, here and for F3, so neither invoice opened
        // the dialog.
        QCOMPARE(prenos->pozvan, 1);
        // A fiscalised invoice takes no lines.
        QVERIFY(stavke("F3"));
        QCOMPARE(prenos->pozvan, 1);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Racun")), QStringLiteral("0"));

        // No dialog in this installation: its standard answer, nothing written.
        app::odjaviFormu(QStringLiteral("frmPrenosPon.Prikaz"));
        // The dialog has just been unregistered, so the next message must come from the attempt to
        // open it. The lines still open afterwards.
        f->messages.clear();
        QVERIFY(stavke("F1"));
        QCOMPARE(f->messages.last().text, app::porukaNedostupno());
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Racun")), QStringLiteral("0"));
    }

    // ---- previous debt -------------------------------------------------------------

    void previousDebtInTheClosingText()
    {
        app::opcije().PrethodniDug = true;
        QVERIFY(glava(1, QStringLiteral("F1")));
        // A closing text of the user's own, so that it can be seen when the text stays and when
        // the debt takes its place.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET TekstPosle = 'Hvala'")}));
        frmFaktura* forma = otvori(225);
        QVERIFY(forma);
        // Saves the head with its own date, so only the closing text can change. The same date
        // appears in the text as the day of the debt.
        auto izmeni = [&] {
            if (!naDokument(forma, QStringLiteral("F1")))
                return false;
            forma->Navigator->doAction(RecordNavigator::Edit);
            return sacuvaj(forma, QStringLiteral("01.03.2024"));
        };
        // No balance: the text stays.
        QVERIFY(izmeni());
        QCOMPARE(jedan(QStringLiteral("SELECT TekstPosle FROM Racun0 WHERE Broj = 1")), QStringLiteral("Hvala"));

        // A balance not yet due: the debt without the overdue part.
        QVERIFY(f->promet(QStringLiteral("0001"), QDate(2024, 2, 20), QDate(2024, 4, 30), "120.50", "0"));
        // The 120.50 falls due on 30 April, after the invoice date of 1 March, so it is owed but
        // not overdue.
        QVERIFY(izmeni());
        const QString t = jedan(QStringLiteral("SELECT TekstPosle FROM Racun0 WHERE Broj = 1"));
        // The text now begins with the debt and ends right after the amount, so "Hvala" no longer
        // stands at either end.
        QVERIFY2(t.startsWith(QStringLiteral("Vaš prethodni dug na dan 01.03.2024 iznosi: ")), qPrintable(t));
        QVERIFY2(t.endsWith(QStringLiteral(" € ")), qPrintable(t));
        QVERIFY(t.contains(QLatin1String("120")));
        QVERIFY(!t.contains(QLatin1String("dug u valuti")));

        // Part of it overdue: said after the balance.
        QVERIFY(f->promet(QStringLiteral("0001"), QDate(2024, 1, 10), QDate(2024, 1, 20), "50.25", "0"));
        // The 50.25 was due on 20 January, before the invoice date. The overdue part names this
        // sum alone, not the whole 170.75 owed.
        QVERIFY(izmeni());
        const QString s = jedan(QStringLiteral("SELECT TekstPosle FROM Racun0 WHERE Broj = 1"));
        // The end is compared, so the sentence of the earlier save must have been replaced and not
        // left standing behind the new one.
        QVERIFY2(s.endsWith(QStringLiteral(" €  dug u valuti: 50,25")), qPrintable(s));
    }

    void bakeryOffersTheAssortmentForAnEmptyInvoice()
    {
        QVERIFY(glava(1, QStringLiteral("F1")));
        QVERIFY(stavka(1, 1));
        frmFaktura* forma = otvori(225);
        QVERIFY(forma);
        // Switched on after F1 and the form are in place, so the question can come only from the
        // two saves below.
        app::opcije().Pekar = true;
        const QString pitanje = QStringLiteral("Unos robe iz asortimana");
        // A new invoice has no lines yet: asked.
        QVERIFY(novi(forma));
        forma->txtZagl[0]->setText(QStringLiteral("F2"));
        // Queued before the save, because the question appears while it runs. Declining the
        // assortment does not undo the head, which is already written.
        f->messages.answer(MsgNo);
        QVERIFY(sacuvaj(forma));
        QCOMPARE(f->messages.last().text, pitanje);
        // A changed invoice that has lines: not asked.
        f->messages.clear();
        QVERIFY(naDokument(forma, QStringLiteral("F1")));
        forma->Navigator->doAction(RecordNavigator::Edit);
        QVERIFY(sacuvaj(forma, QStringLiteral("01.03.2024")));
        // The whole list is searched, since another message after the question would hide it from
        // a look at the last one alone.
        QVERIFY(!f->messages.texts().contains(pitanje));
    }
};

// Supplies the program's entry point for this class. The class with its Q_OBJECT stands in this
// source file and not in a header, so the matching moc file is included right after.
VRK_TEST_MAIN(TstFrmFakturaNavigator)
#include "tst_frmfakturanavigator.moc"
