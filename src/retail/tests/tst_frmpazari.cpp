// The daily takings register headless on both databases: the table made
// and upgraded by the first loads, the grid's panes, computed column and
// footers, rows edited and refused in place, the entry dialog, the copy of
// a day from the till, the transfer, the check, the two-question delete
// and the posting frame's order number.
#include "testsupport/TestMain.h"
#include "PazariFixture.h"

#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/Formatiranje.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "retail/takings/RegistarPazara.h"
#include "retail/takings/frmPazariPDVU.h"
#include "retail/takings/frmPazariPDVns.h"
#include "retail/till/KasaKraj.h"
#include "ui/grid/clsGrid.h"

#include <QtTest/QTest>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

using namespace vrk;
using retail::frmPazariPDVns;
using retail::frmPazariPDVU;

class TstFrmPazari : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PazariFixture> f;
    // The register can delete itself when it refuses to open, and this pointer then turns null
    // instead of dangling.
    QPointer<frmPazariPDVns> w;

    ado::Connection& con() { return f->con(); }
    QStringList redovi(const QString& sql, const QVariantList& v = {}) { return f->redovi(sql, v); }
    // Returns null when the register declines to open; w still points at that window, so cleanup
    // can delete it. A window already open has to be deleted first, because w is overwritten here.
    frmPazariPDVns* otvori()
    {
        w = new frmPazariPDVns;
        if (!w->Prikaz())
            return nullptr;
        return w;
    }
    // Types a cell of the new-row line or the current row.
    void upisi(int red, int kolona, const QVariant& v)
    {
        // The row equal to the row count is the new-row line. The value passes through the view
        // model as a typed one would, and the tests call commitRow to store it. A failing QVERIFY
        // here leaves just this helper, though the test is still marked failed.
        DataGrid* g = w->gridKnjige();
        g->setCurrentRow(red);
        QVERIFY(g->viewModel()->setData(g->viewModel()->index(red, kolona), v, Qt::EditRole));
    }
    QString celija(int red, int kolona)
    {
        // Reads the display text, so formatting and the "greska" of a computed column are what the
        // test sees.
        DataGrid* g = w->gridKnjige();
        return g->viewModel()->index(red, kolona).data(Qt::DisplayRole).toString();
    }
    void izaberiObjekat(const QString& objekat, const QString& od)
    {
        // Setting a box's text from code does not count as the user finishing an edit, so the
        // validations that apply the filter are called by hand. The store option is chosen first;
        // an empty od means no from-date.
        w->option1(1)->click();
        w->txtObjekat()->setText(objekat);
        w->txtObjekat_Validate();
        w->txtDatum(0)->setText(od);
        w->txtDatum_Validate(0);
    }

private slots:
    void initTestCase()
    {
        clsGrid::registruj();
        retail::registrujPazare();
    }
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // A skip in init also skips the test function for this database.
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        f = std::make_unique<test::PazariFixture>();
        QVERIFY(f->pripremiKasu(dialect));
        // Rights and options are shared by the whole process, so they are set before each test and
        // no test depends on the one before it. The VAT figures below rest on these rates, 21 and
        // 7 percent.
        app::prava().PravoSuperuser = true;
        app::opcije().Stopa = Money::fromInt(21);
        app::opcije().Stopa2 = Money::fromInt(7);
        app::opcije().OpcijaUstar = false;
        app::opcije().OpcijaSorvinaj = false;
    }
    void cleanup()
    {
        // The hook is dropped first because it may hold references to locals of the finished test,
        // such as predlog in unos().
        frmPazariPDVU::odgovor = nullptr;
        // The window is deleted before the fixture whose database it shows.
        if (w)
            delete w.data();
        f.reset();
        app::opcije().OpcijaUstar = false;
    }

    void praznaTabelaIRedUGridu()
    {
        // The fixture made the table, so it is dropped to let the first opening create it.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE Pazari")));
        QVERIFY(app::imaFormu(QStringLiteral("frmPazariPDVns")));
        QVERIFY(otvori());
        QVERIFY(db::catalogHasRelation(con(), QStringLiteral("Pazari"), db::RelationKind::Table));
        DataGrid* g = w->gridKnjige();
        QCOMPARE(g->columnCount(), 21);
        const auto grupe = g->columnGroups();
        QCOMPARE(grupe.size(), 4);
        QCOMPARE(grupe[0].caption, QStringLiteral(" "));
        QCOMPARE(grupe[1].caption, QStringLiteral("Pazar u gotovini"));
        QCOMPARE(grupe[2].caption, QStringLiteral("Pazar od računa"));
        QCOMPARE(grupe[1].firstColumn, 5);
        QCOMPARE(grupe[2].firstColumn, 10);
        QCOMPARE(g->column(10)->caption(), QStringLiteral("Ukupno računi"));
        // The middle rate's amounts in a pane of their own after the others.
        QCOMPARE(grupe[3].caption, QStringLiteral("Srednja stopa"));
        QCOMPARE(g->column(17)->caption(), QStringLiteral("Iznos po SS"));
        QCOMPARE(g->rowCount(), 0);
        // With no rows the footer stays empty instead of showing 0,00.
        QVERIFY(g->column(3)->footerText().isEmpty());
        QVERIFY(!w->fraKnjizi()->isVisibleTo(w));
        // Copying from the till needs a store and a from-date, and neither is chosen yet.
        QVERIFY(!w->cmdPrepis()->isEnabled());

        // A row of store and day alone: the table fills the till and zeros.
        upisi(0, 0, QStringLiteral("02"));
        upisi(0, 2, QDate(2025, 3, 5));
        QVERIFY(g->commitRow());
        // The defaults come from the table itself: till 1 and zero amounts, while IznosNS and
        // Operater stay null. Code reading those two has to cope with null.
        QCOMPARE(redovi(QStringLiteral("SELECT Objekat, Kasa, Pazar, Ukupno, PDVNs, Protokol, TKOk, IznosNS, Operater FROM "
                                       "Pazari")),
                 QStringList{"02|1|0|0|0|0|0|<null>|<null>"});
        QCOMPARE(celija(0, 1), QStringLiteral("1"));
        QVERIFY(celija(0, 10) != QStringLiteral("greska"));
        // The same store, till and day again: refused with one message.
        upisi(1, 0, QStringLiteral("02"));
        upisi(1, 2, QDate(2025, 3, 5));
        // Messages are cleared before the commit, so the comparison below proves that the refusal
        // was reported exactly once.
        f->messages.clear();
        QVERIFY(!g->commitRow());
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Dupliranje stavki nije dozvoljeno, unesite drugu kasu ako "
                                                                 "unosite pazare sa više kasa")});
        // Esc drops the refused row and leaves the window open.
        w->cmdCancel_Click();
        QVERIFY(w->isVisible());
        QCOMPARE(g->rowCount(), 1);
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM Pazari")), QStringList{"1"});
        // An edit of a transferred row takes it back out of the book.
        QVERIFY(con().execute(QStringLiteral("UPDATE Pazari SET TKOk = 1, Racuni = NULL")));
        w->KreirajPazare();
        QCOMPARE(celija(0, 10), QStringLiteral("greska"));
        QVERIFY(g->column(3)->footerText().isEmpty());
        QVERIFY(con().execute(QStringLiteral("UPDATE Pazari SET Racuni = 0, IznosNS = 0")));
        w->KreirajPazare();
        // The row still has TKOk = 1 from the update above. Committing 12 in column 5 recalculates
        // Ukupno to 12 and resets TKOk to 0.
        upisi(0, 5, QStringLiteral("12"));
        QVERIFY(g->commitRow());
        QCOMPARE(redovi(QStringLiteral("SELECT Ukupno, TKOk FROM Pazari")), QStringList{"12|0"});
        QCOMPARE(g->column(5)->footerText(), QStringLiteral("12,00"));
    }

    void nadogradnjaTabele()
    {
        test::StatusPanelZaTest& s = f->panel;
        // An older layout: the lower rate's columns, Storno and the VAT total are absent. One row
        // is stored so that the upgrade has data to keep.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Pazari"),
                           QStringLiteral("CREATE TABLE Pazari (Objekat VARCHAR(3) NOT NULL, Kasa VARCHAR(3) NOT NULL, "
                                          "Datum DATE NOT NULL, Pazar NUMERIC(19,4), Ukupno NUMERIC(19,4), "
                                          "Iznos NUMERIC(19,4), Iznos0 NUMERIC(19,4), Pdv NUMERIC(19,4), Popust NUMERIC(19,4), "
                                          "Racuni NUMERIC(19,4), Racuni0 NUMERIC(19,4), PDVRacuni NUMERIC(19,4), "
                                          "Protokol INTEGER, TKOk SMALLINT, PRIMARY KEY (Objekat, Kasa, Datum))"),
                           QStringLiteral("INSERT INTO Pazari (Objekat, Kasa, Datum, Pazar, Ukupno, Iznos, Iznos0, Pdv, "
                                          "Popust, Racuni, Racuni0, PDVRacuni) VALUES ('02', '1', '2025-03-05', 100, 100, "
                                          "100, 0, 0, 0, 0, 0, 0)")}));
        w = new frmPazariPDVns;
        // An upgrade that changes the structure ends this opening: Prikaz returns false and the
        // status panel gives the reason.
        QVERIFY(!w->Prikaz());
        QCOMPARE(s.tekst, QStringLiteral("Struktura tabele pazara promenjena ..."));
        // A window removed with deleteLater goes when deferred deletes are processed, which does
        // not happen by itself between two lines of a test. They are run here so that w can turn
        // null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull() || !w->isVisible());
        // The added columns hold 0, not null, for the row that was already there.
        QCOMPARE(redovi(QStringLiteral("SELECT IznosNS, PdvNS, RacuniNS, PdvRacuniNS, Storno FROM Pazari")),
                 QStringList{"0|0|0|0|0"});
        // Reopened: the VAT total is added and the list opens at once.
        QVERIFY(otvori());
        // Names are compared without regard to case, because PostgreSQL folds unquoted names to
        // lower case.
        QVERIFY(f->kolone(QStringLiteral("Pazari")).contains(QStringLiteral("ukpdv"), Qt::CaseInsensitive));
        QCOMPARE(w->gridKnjige()->rowCount(), 1);
        QCOMPARE(w->gridKnjige()->column(3)->footerText(), QStringLiteral("100,00"));
    }

    void unos()
    {
        QVERIFY(otvori());
        izaberiObjekat(QStringLiteral("02"), QString());
        QString predlog;
        // Installs the answer for the next UnosPazara: amounts fill the boxes from index 0, and
        // upis chooses between OK and cancel. The arguments are captured by copy because the hook
        // runs after popuni has returned; predlog is captured by reference to bring the proposed
        // till back out.
        const auto popuni = [&](const QStringList& iznosi, const QString& datum, bool upis) {
            frmPazariPDVU::odgovor = [=, &predlog](frmPazariPDVU& d) {
                predlog = d.txtKasa()->text();
                QCOMPARE(d.txtObjekat()->text(), QStringLiteral("02"));
                // Boxes 6 and 7 belong to the Ustar option, which init switched off.
                QVERIFY(d.lblPazar(6)->isHidden() && d.txtPazar(7)->isHidden());
                d.txtDatum()->setText(datum);
                QVERIFY(d.txtDatum_Validate());
                for (int i = 0; i < iznosi.size(); ++i)
                    d.txtPazar(i)->setText(iznosi[i]);
                if (upis)
                    d.cmdOk_Click();
                else
                    d.cmdCancel_Click();
            };
        };
        // Esc writes nothing; an empty list proposes till 1.
        popuni({"1317"}, QStringLiteral("05.03.2025"), false);
        w->UnosPazara();
        QCOMPARE(predlog, QStringLiteral("1"));
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM Pazari")), QStringList{"0"});

        // P, V, R, VR, N in the workstation's way of writing amounts.
        popuni({"1317", "210", "0", "0", "7"}, QStringLiteral("05.03.2025"), true);
        w->UnosPazara();
        // Each rate's base is derived from its VAT: 210 / 0.21 = 1000, with VAT 1210, and 7 / 0.07
        // = 100, with VAT 107. What is left of the cash, 1317 - 1210 - 107 = 0, goes to the zero
        // rate, and the VAT total is 217.
        QCOMPARE(redovi(QStringLiteral("SELECT Kasa, Iznos, IznosNS, PDVNs, Iznos0, Ukupno, UkPDV, Protokol, TKOk FROM Pazari")),
                 QStringList{"1|1210|107|7|0|1317|217|0|0"});
        popuni({"2000,00", "294,00", "605,00", "105,00", "7,00"}, QStringLiteral("06.03.2025"), true);
        w->UnosPazara();
        QCOMPARE(predlog, QStringLiteral("1"));
        // Invoices are taken out first: cash VAT is 294 - 105 = 189, giving 900 + 189 = 1089, and
        // the cash total is 2000 - 605 = 1395. The zero rate gets 1395 - 1089 - 107 = 199. UkPDV
        // covers invoices too, so it is 294 + 7 = 301.
        QCOMPARE(redovi(QStringLiteral("SELECT PDV, Iznos, Iznos0, Racuni, IznosNS, Ukupno, UkPDV FROM Pazari WHERE Pazar = 2000")),
                 QStringList{"189|1089|199|605|107|1395|301"});
        // Column 3 sums the full takings with invoices, 1317 + 2000, and not the cash totals.
        QCOMPARE(w->gridKnjige()->column(3)->footerText(), QStringLiteral("3.317,00"));
        // The same till and day again: said and logged, nothing added.
        f->messages.clear();
        // The store is the chosen one and the till is the proposed 1, so repeating the date is
        // enough to make a duplicate.
        popuni({"10"}, QStringLiteral("06.03.2025"), true);
        w->UnosPazara();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Dupliranje stavki nije dozvoljeno, unesite drugu kasu ako "
                                                                 "unosite pazare sa više kasa")});
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM Pazari")), QStringList{"2"});

        // A closing at 21, 15, 7 and 0 %: the middle rate's VAT in its own
        // box, each rate in its own pair, the cash total the cash typed.
        f->messages.clear();
        // Values go in by box index, so 0,70 in box 4 is the lower rate's VAT and 0,60 in box 8
        // the middle rate's. That gives 100 + 21 = 121, 4 + 0,60 = 4,60 and 10 + 0,70 = 10,70; the
        // rest, 141,30 - 136,30 = 5, is the zero rate.
        popuni({"141,30", "21", "0", "0", "0,70", "0", "0", "0", "0,60", "0"}, QStringLiteral("07.03.2025"), true);
        w->UnosPazara();
        QCOMPARE(f->messages.texts(), QStringList());
        QCOMPARE(redovi(QStringLiteral("SELECT Iznos, PDV, IznosSS, PDVSs, IznosNS, PDVNs, Iznos0, Ukupno FROM Pazari "
                                       "WHERE Datum = ?"),
                        {QDate(2025, 3, 7)}),
                 QStringList{"121|21|4.6|0.6|10.7|0.7|5|141.3"});
        QCOMPARE(w->gridKnjige()->column(17)->footerText(), QStringLiteral("4,60"));
    }

    void dijalogUnosa()
    {
        // The dialog is used by itself here, without the register, so w stays null and cleanup
        // skips it.
        frmPazariPDVU d;
        QVERIFY(d.Otvori(QStringLiteral("02"), QStringLiteral("2")));
        QCOMPARE(d.windowTitle(), QStringLiteral("Pazari - Unos"));
        QCOMPARE(d.txtKasa()->text(), QStringLiteral("2"));
        // With no date given the dialog starts on today.
        QCOMPARE(d.txtDatum()->text(), MojModul::FormatDatum(QDate::currentDate()));
        // A cleared amount shows 0 at once; a left one shows two decimals.
        d.txtPazar(2)->setText(QStringLiteral("5"));
        d.txtPazar(2)->selectAll();
        QTest::keyClick(d.txtPazar(2), Qt::Key_Backspace);
        QCOMPARE(d.txtPazar(2)->text(), QStringLiteral("0"));
        // Amounts are shown and typed with the decimal comma: a point typed
        // after the digits becomes one, and the box left shows two decimals.
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.txtKasa()->setFocus();
        QTest::keyClick(d.txtKasa(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d.txtPazar(0));
        // Whatever the focus change posted has to run before the typing starts. The box then holds
        // just the typed characters and nothing of its earlier text.
        QCoreApplication::processEvents();
        QTest::keyClicks(d.txtPazar(0), QStringLiteral("1317.5"));
        QCOMPARE(d.txtPazar(0)->text(), QStringLiteral("1317,5"));
        QTest::keyClick(d.txtPazar(0), Qt::Key_Tab);
        QCOMPARE(d.txtPazar(0)->text(), QStringLiteral("1317,50"));
        QCoreApplication::processEvents();
        QTest::keyClicks(d.txtPazar(1), QStringLiteral("12,5"));
        // Enter moves on like Tab and formats the box it leaves. The next stop is box 4, not box
        // 2, because the order of the boxes differs from their numbers.
        QTest::keyClick(d.txtPazar(1), Qt::Key_Enter);
        QCOMPARE(d.txtPazar(1)->text(), QStringLiteral("12,50"));
        QCOMPARE(QApplication::focusWidget(), d.txtPazar(4));
        QCoreApplication::processEvents();
        QTest::keyClicks(d.txtPazar(4), QStringLiteral("60"));
        QTest::keyClick(d.txtPazar(4), Qt::Key_Tab);
        QCOMPARE(d.txtPazar(4)->text(), QStringLiteral("60,00"));
        d.txtDatum()->setText(QStringLiteral("nije datum"));
        QVERIFY(!d.txtDatum_Validate());
        // A short form of the date is accepted and rewritten in the program's own format.
        d.txtDatum()->setText(QStringLiteral("5.3.2025"));
        QVERIFY(d.txtDatum_Validate());
        QCOMPARE(d.txtDatum()->text(), MojModul::FormatDatum(QDate(2025, 3, 5)));
        // The boxes in the order the closing report gives them.
        const QStringList redosled{"txtPazar_0", "txtPazar_1", "txtPazar_4", "txtPazar_8", "txtPazar_2", "txtPazar_3",
                                   "txtPazar_5", "txtPazar_9", "txtPazar_6", "txtPazar_7"};
        // The focus chain runs through all of the window's widgets, hidden ones included, so
        // labels, buttons and line edits that take no focus are stepped over. Boxes 6 and 7
        // therefore show up at the end of the order although they are hidden here.
        QWidget* s = d.txtKasa();
        for (const QString& ime : redosled) {
            s = s->nextInFocusChain();
            while (!qobject_cast<QLineEdit*>(s) || s->focusPolicy() == Qt::NoFocus)
                s = s->nextInFocusChain();
            QCOMPARE(s->objectName(), ime);
        }
        d.cmdCancel_Click();
        // The caller tells OK from cancel by this flag, so cancelling must leave it false.
        QVERIFY(!d.bOk);
    }

    void unosUstar()
    {
        app::opcije().OpcijaUstar = true;
        QVERIFY(otvori());
        // Under this option the transfer to the trade book is not offered.
        QVERIFY(w->btnUpisTKDugme(0)->isHidden());
        frmPazariPDVU::odgovor = [](frmPazariPDVU& d) {
            QVERIFY(!d.txtPazar(6)->isHidden() && !d.lblPazar(7)->isHidden());
            // No store was chosen in the register, so this test types it in the dialog.
            d.txtObjekat()->setText(QStringLiteral("02"));
            d.txtDatum()->setText(QStringLiteral("05.03.2025"));
            d.txtPazar(0)->setText(QStringLiteral("1210"));
            d.txtPazar(1)->setText(QStringLiteral("210"));
            d.txtPazar(6)->setText(QStringLiteral("5"));
            d.txtPazar(7)->setText(QStringLiteral("3"));
            d.cmdOk_Click();
        };
        w->UnosPazara();
        // Boxes 6 and 7 are stored as Popust and Storno and do not touch the amounts: 210 / 0.21 +
        // 210 = 1210 is the whole cash total.
        QCOMPARE(redovi(QStringLiteral("SELECT Iznos, Ukupno, Popust, Storno FROM Pazari")), QStringList{"1210|1210|5|3"});
        // Sorvinaj or Ustar: the order date sets both periods.
        w->txtNalog(2)->setText(QStringLiteral("29"));
        w->txtDatum1(2)->setText(QStringLiteral("31.12.2025"));
        QVERIFY(w->txtDatum1_Validate(2));
        // The order number is the prefix from txtNalog(2) followed by month and day: "29" +
        // "1231".
        QCOMPARE(w->txtNalog(0)->text(), QStringLiteral("291231"));
        QCOMPARE(w->txtDatum(0)->text(), w->txtDatum1(2)->text());
        QCOMPARE(w->txtDatum1(1)->text(), w->txtDatum1(2)->text());
    }

    void prepisIUpisTK()
    {
        // Fills the till with one day's sales for two tills; the copy below has to reproduce their
        // totals.
        QVERIFY(f->danKase());
        QVERIFY(otvori());
        izaberiObjekat(QStringLiteral("02"), QStringLiteral("05.03.2025"));
        QVERIFY(w->cmdPrepis()->isEnabled());
        // Answers are queued before the call, because the question is asked while the method runs.
        f->messages.answer(MsgYes);
        w->PrepisPazaraIzKase();
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Prepisan pazar za 05.03.2025"));
        // One row per till. Till 1 took 470, of which 215.9 counts as the cash total; at till 2
        // both figures are 60.5. Each row has a protocol number of its own at this point.
        QCOMPARE(redovi(QStringLiteral("SELECT Kasa, Pazar, Ukupno, UkPDV, Protokol FROM Pazari ORDER BY Kasa")),
                 (QStringList{"1|470|215.9|67.9|401000001", "2|60.5|60.5|10.5|401000002"}));
        QCOMPARE(w->gridKnjige()->rowCount(), 2);
        // After the copy the recordset stands on the last till copied.
        QCOMPARE(MojModul::NzTekst(w->rs0->value(QStringLiteral("Kasa"))), QStringLiteral("2"));
        // Again: refused.
        f->messages.answer(MsgYes);
        w->PrepisPazaraIzKase();
        QCOMPARE(f->messages.texts().last(), QStringLiteral("Pazar za ovaj dan postoji i nije ga moguće ponovo prepisivati"));

        // Into the trade book.
        w->btnUpisTK_Click(0);
        // Both tills make a single line for the store and day, 215.9 + 60.5 = 276.4, so the book
        // takes the cash totals and not the full takings.
        QCOMPARE(redovi(QStringLiteral("SELECT Dokument, Partner, Pazar, IznosUplate, Protokol FROM TrgKnjiga")),
                 QStringList{"Pazar gotovina|0000|276.4|276.4|401000001"});
        // Till 2 gives up its own number for 401000001. The shared number ties both rows to the
        // one line in the book.
        QCOMPARE(redovi(QStringLiteral("SELECT Protokol, TKOk FROM Pazari")), (QStringList{"401000001|1", "401000001|1"}));
        QCOMPARE(w->gridKnjige()->rowCount(), 2);

        // After a further sale: No keeps the row, Yes replaces till 1's amounts.
        QVERIFY(f->dokument(9, 206, 2, 10, 0, 21));
        // Answers are used in the order queued: the first starts the copy, the second decides
        // about the existing row.
        f->messages.answer(MsgYes);
        f->messages.answer(MsgNo);
        w->PrepisPazaraIzKase();
        QCOMPARE(redovi(QStringLiteral("SELECT Pazar FROM Pazari WHERE Kasa = '1'")), QStringList{"470"});
        f->messages.answer(MsgYes);
        f->messages.answer(MsgYes);
        w->PrepisPazaraIzKase();
        // Replacing the amounts leaves TKOk at 1, and till 2 had no new sales, so it stays at
        // 60.5.
        QCOMPARE(redovi(QStringLiteral("SELECT Kasa, Pazar, TKOk FROM Pazari ORDER BY Kasa")),
                 (QStringList{"1|480|1", "2|60.5|1"}));

        // A transferred row: any No keeps both tables, two Yes remove both.
        DataGrid* g = w->gridKnjige();
        g->setCurrentRow(0);
        f->messages.clear();
        f->messages.answer(MsgYes);
        f->messages.answer(MsgNo);
        g->deleteCurrentRow();
        // Both questions were asked under the same title, and the No to the second was enough to
        // stop the delete.
        QCOMPARE(f->messages.titles(), (QStringList{"Unos pazara", "Unos pazara"}));
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM Pazari")), QStringList{"2"});
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga")), QStringList{"1"});
        // A single answer is queued here because a No to the first question ends it.
        f->messages.answer(MsgNo);
        g->deleteCurrentRow();
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM Pazari")), QStringList{"2"});
        f->messages.answer(MsgYes);
        f->messages.answer(MsgYes);
        g->setCurrentRow(0);
        g->deleteCurrentRow();
        // Just till 1's row is deleted, but the line in the book covered both tills, so the line
        // is removed as well and till 2 stays in the register.
        QCOMPARE(redovi(QStringLiteral("SELECT Kasa FROM Pazari")), QStringList{"2"});
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga")), QStringList{"0"});
        QCOMPARE(g->rowCount(), 1);
        // A row not in the book goes without a question.
        QVERIFY(con().execute(QStringLiteral("UPDATE Pazari SET TKOk = 0")));
        w->KreirajPazare();
        f->messages.clear();
        g->setCurrentRow(0);
        g->deleteCurrentRow();
        QVERIFY(f->messages.texts().isEmpty());
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM Pazari")), QStringList{"0"});
    }

    // The transfer clicked over a day whose till closing already took the
    // cash out of the store's book: no second line, the rows marked, and
    // the user told which day was passed over.
    void transferPassesOverADayTheTillClosingWrote()
    {
        const QDate dan(2025, 3, 5);
        // The first day's cash, 108.90 + 107.00 = 215.90, matches what the closing writes below.
        // The second day has no closing, so the transfer still has work to do.
        QVERIFY(f->pazar(QStringLiteral("02"), QStringLiteral("1"), dan, 108.90, 107.00));
        QVERIFY(f->pazar(QStringLiteral("02"), QStringLiteral("1"), dan.addDays(1), 5, 0));
        QCOMPARE(retail::kasakraj::upisiGotovinu(con(), QStringLiteral("02"), dan, Money::fromDouble(215.90), {}),
                 retail::kasakraj::UpisTK::Upisano);
        QVERIFY(otvori());
        // The button is clicked with a real mouse event, so the window has to be on screen first.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        f->messages.clear();
        QTest::mouseClick(w->btnUpisTKDugme(0), Qt::LeftButton);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Pazar objekta 02 za 05.03.2025 već je upisan u knjigu "
                                                                 "trgovine zaključenjem kase; ponovo nije upisan.")});
        // One line per day: the closing's own for the 5th, unchanged, and the transfer's for the
        // 6th. The document text shows which of the two wrote each line.
        QCOMPARE(redovi(QStringLiteral("SELECT Dokument, Pazar, Datum FROM TrgKnjiga ORDER BY Datum")),
                 (QStringList{"PAZAR Gotivina|215.9|2025-03-05", "Pazar gotovina|5|2025-03-06"}));
        // The day passed over is marked too, otherwise the next transfer would take it up again.
        QCOMPARE(redovi(QStringLiteral("SELECT TKOk FROM Pazari ORDER BY Datum")), (QStringList{"1", "1"}));
    }

    void greskeSeJavljajuJednom()
    {
        // Two stores on one day, so the transfer has one line it can write and one that the
        // trigger rejects.
        QVERIFY(f->pazar(QStringLiteral("02"), QStringLiteral("1"), QDate(2025, 3, 5), 100, 0));
        QVERIFY(f->pazar(QStringLiteral("03"), QStringLiteral("1"), QDate(2025, 3, 5), 40, 0));
        QVERIFY(otvori());
        // The transfer refused at the second store: one report, nothing
        // changed, the list back on its rows.
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION odbij_tk() RETURNS trigger AS $$ BEGIN IF NEW.Objekat = '03' THEN "
                                              "RAISE EXCEPTION 'odbijeno'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER odbij_tk BEFORE INSERT ON TrgKnjiga FOR EACH ROW EXECUTE FUNCTION "
                                              "odbij_tk()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER odbij_tk BEFORE INSERT ON TrgKnjiga WHEN NEW.Objekat = '03' "
                                              "BEGIN SELECT RAISE(ABORT, 'odbijeno'); END")}));
        f->messages.clear();
        w->btnUpisTK_Click(0);
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.texts().first().contains(QStringLiteral("UpisTK")));
        // No line for store 02 either: the transfer is one unit, and a failure at any store undoes
        // the rest.
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga")), QStringList{"0"});
        QCOMPARE(redovi(QStringLiteral("SELECT Protokol, TKOk FROM Pazari")), (QStringList{"0|0", "0|0"}));
        QCOMPARE(w->gridKnjige()->rowCount(), 2);

        // A till without its tables: the view cannot be made or read,
        // which is said once.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Izlaz")}));
        // Another day is chosen, one without rows in the register, so the copy is not turned away
        // as a repeat before it reaches the till's tables.
        izaberiObjekat(QStringLiteral("02"), QStringLiteral("06.03.2025"));
        f->messages.clear();
        f->messages.answer(MsgYes);
        w->PrepisPazaraIzKase();
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.texts().last().contains(QStringLiteral("PrepisPazaraIzKase")));
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM Pazari")), QStringList{"2"});
    }

    void kontrola()
    {
        QVERIFY(f->pazar(QStringLiteral("02"), QStringLiteral("1"), QDate(2025, 3, 5), 108.90, 107.00));
        // The last argument sets the stored total to 10.01 against amounts that add up to 10,
        // which makes this the one faulty row.
        QVERIFY(f->pazar(QStringLiteral("02"), QStringLiteral("2"), QDate(2025, 3, 5), 10, 0, 0, 0, 10.01));
        QVERIFY(f->pazar(QStringLiteral("02"), QStringLiteral("1"), QDate(2025, 3, 6), 5, 0));
        QVERIFY(otvori());
        // The list is narrowed to the 6th, a day without the fault, to show that the check is not
        // limited by the filter.
        izaberiObjekat(QStringLiteral("02"), QStringLiteral("06.03.2025"));
        QCOMPARE(w->gridKnjige()->rowCount(), 1);
        w->btnUpisTK_Click(2);
        QVERIFY(w->txtDatum(0)->text().isEmpty() && w->txtObjekat()->text().isEmpty());
        // The count is 1 as before, but it is a different row: the till in the next line proves it
        // is the faulty one.
        QCOMPARE(w->gridKnjige()->rowCount(), 1);
        QCOMPARE(MojModul::NzTekst(w->rs0->value(QStringLiteral("Kasa"))), QStringLiteral("2"));
        QVERIFY(con().execute(QStringLiteral("UPDATE Pazari SET Ukupno = 10 WHERE Kasa = '2'")));
        f->messages.clear();
        w->btnUpisTK_Click(2);
        // With nothing wrong the check says so and lists all three rows, since the filter was
        // cleared by the first check.
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Svi pazari su ispravno uneti")});
        QCOMPARE(w->gridKnjige()->rowCount(), 3);
    }

    // A shop's code of five characters is typed whole and lists its own
    // takings only; the grid's location column takes ten characters.
    void objekatOdPetZnakova()
    {
        // "404" is the beginning of "40410", so a match by prefix would list both. The amounts 3,
        // 5 and 7 differ, so the footer tells which rows were taken.
        QVERIFY(f->pazar(QStringLiteral("40410"), QStringLiteral("1"), QDate(2025, 3, 5), 3, 0));
        QVERIFY(f->pazar(QStringLiteral("404"), QStringLiteral("1"), QDate(2025, 3, 5), 5, 0));
        QVERIFY(f->pazar(QStringLiteral("02"), QStringLiteral("1"), QDate(2025, 3, 5), 7, 0));
        QVERIFY(otvori());
        QCOMPARE(w->gridKnjige()->column(0)->maxLength(), 10);
        QCOMPARE(w->gridKnjige()->column(1)->maxLength(), 3);
        QTest::mouseClick(w->option1(1), Qt::LeftButton);
        w->txtObjekat()->setFocus();
        // The code is typed key by key, as at the keyboard, and Return alone has to apply the
        // filter; no validation is called by hand.
        QTest::keyClicks(w->txtObjekat(), QStringLiteral("40410"));
        QCOMPARE(w->txtObjekat()->text(), QStringLiteral("40410"));
        QTest::keyClick(w->txtObjekat(), Qt::Key_Return);
        QCOMPARE(w->gridKnjige()->rowCount(), 1);
        QCOMPARE(MojModul::NzTekst(w->rs0->value(QStringLiteral("Objekat"))), QStringLiteral("40410"));
        QCOMPARE(w->gridKnjige()->column(3)->footerText(), QStringLiteral("3,00"));
    }

    void filterIOkvirKnjizenja()
    {
        // Amounts 1, 2 and 4 give a different sum for each choice of rows, so a footer identifies
        // the days listed.
        QVERIFY(f->pazar(QStringLiteral("02"), QStringLiteral("1"), QDate(2025, 3, 5), 1, 0));
        QVERIFY(f->pazar(QStringLiteral("02"), QStringLiteral("1"), QDate(2025, 3, 7), 2, 0));
        QVERIFY(f->pazar(QStringLiteral("02"), QStringLiteral("1"), QDate(2025, 3, 9), 4, 0));
        QVERIFY(otvori());
        QCOMPARE(w->gridKnjige()->rowCount(), 3);
        // A to-date alone lists up to that day; a text that is no date is
        // erased and the list stays.
        w->txtDatum(1)->setText(QStringLiteral("7.3.2025"));
        w->txtDatum_Validate(1);
        QCOMPARE(w->gridKnjige()->rowCount(), 2);
        // A to-date alone does not allow the copy from the till, which works on a chosen store and
        // day.
        QVERIFY(!w->cmdPrepis()->isEnabled());
        w->txtDatum(0)->setText(QStringLiteral("nije datum"));
        w->txtDatum_Validate(0);
        QVERIFY(w->txtDatum(0)->text().isEmpty());
        QCOMPARE(w->gridKnjige()->rowCount(), 2);
        // The posting period boxes set the list's.
        w->txtDatum1(0)->setText(QStringLiteral("6.3.2025"));
        QVERIFY(w->txtDatum1_Validate(0));
        QCOMPARE(w->txtDatum(0)->text(), w->txtDatum1(0)->text());
        QCOMPARE(w->gridKnjige()->rowCount(), 1);
        QCOMPARE(w->gridKnjige()->column(3)->footerText(), QStringLiteral("2,00"));
        w->txtDatum1(2)->setText(QStringLiteral("x"));
        // Here the bad date is reported by the return value, while txtDatum_Validate above just
        // erases it.
        QVERIFY(!w->txtDatum1_Validate(2));
        w->txtNalog(2)->setText(QStringLiteral("29"));
        w->txtDatum1(2)->setText(QStringLiteral("05.03.2025"));
        QVERIFY(w->txtDatum1_Validate(2));
        QCOMPARE(w->txtNalog(0)->text(), QStringLiteral("290305"));
        // Without Sorvinaj or Ustar the order date builds the number, "29" + "0305", but leaves
        // the periods alone: the to-date is still the 7th.
        QCOMPARE(w->txtDatum(1)->text(), MojModul::FormatDatum(QDate(2025, 3, 7)));
        // The posting options are for a superuser only.
        QVERIFY(!w->chkOpcijeKnj(0)->isHidden());
        // The first window goes before otvori() overwrites w. The right is then withdrawn and a
        // new window opened, so that it is built for an ordinary user.
        delete w.data();
        app::prava().PravoSuperuser = false;
        QVERIFY(otvori());
        QVERIFY(w->chkOpcijeKnj(5)->isHidden());
    }
};

VRK_TEST_MAIN(TstFrmPazari)
#include "tst_frmpazari.moc"
