// The depreciation window headless on both databases, driven with the mouse
// and the keyboard: the stored calculation at opening with its filter and
// totals, the month field, the recapitulation choice, the recapitulations
// in both grids, the posting with its three questions, print and export.
#include "testsupport/TestMain.h"
#include "AlatZaTest.h"
#include "AmortizacijaPodaci.h"
#include "assets/AssetsServices.h"
#include "assets/depreciation/OSAmortizacija.h"
#include "assets/depreciation/frmOSAmort.h"
#include "assets/depreciation/frmOSSal.h"
#include "core/registry/Forme.h"
#include "core/schema/Konta.h"
#include "core/settings/IzvozniFolder.h"
#include "db/Vrednosti.h"
#include "ledger/Finansijsko.h"
#include "ledger/KnjizenjeNaloga.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmPrint.h"
#include "ui/grid/GridAlat.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>


using namespace vrk;
using namespace vrk::assets;

namespace tst_frmosamort_detail {

using test::AlatZaTest;
using test::kadSePojavi;

} // namespace tst_frmosamort_detail

using namespace tst_frmosamort_detail;

// Each test runs once for every database row: init prepares the data and the stored calculation,
// the test opens the window with otvori and works it through klik and upisi, and cleanup takes the
// window and the message service down again. The databases outlive the single test, so a test may
// rely only on what init puts back.
class TstFrmOSAmort : public QObject
{
    Q_OBJECT
    test::BazePoVrsti baze;
    // Borrowed from baze and set anew by init for the row under way; null when that database is
    // skipped.
    test::AssetsFixture* f = nullptr;
    // A QPointer, because the window may be destroyed by its own closing; it then turns null by
    // itself and cleanup sees that.
    QPointer<frmOSAmort> w;
    // The boxes of the test under way: the newest service answers them,
    // whichever database's fixture is in use.
    std::unique_ptr<test::ScriptedMessageService> poruke;

    template <typename T = QWidget>
    T* c(const QString& ime) const
    {
        // An unknown name gives null after a warning that carries the name, so the log shows which
        // control was asked for. Apart from klik, the helpers use the result as it comes, so the
        // name has to exist.
        T* x = w->findChild<T*>(ime);
        if (!x)
            qWarning("no %s", qPrintable(ime));
        return x;
    }
    DataGrid* grid(const char* ime) const { return c<DataGrid>(QLatin1String(ime)); }
    void otvori()
    {
        w = frmOSAmort::Prikaz();
        QVERIFY(w);
        // Qt moves the keyboard focus only within an active window, and the fields react to being
        // left, so the typing must not begin before activation is done.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    void klik(const QString& ime)
    {
        QWidget* b = c<QWidget>(ime);
        // A user cannot click a hidden or disabled control, so the test fails here rather than at
        // some later comparison. QVERIFY returns from this helper only; the test is marked as
        // failed.
        QVERIFY(b && b->isVisible() && b->isEnabled());
        // Check boxes and radio buttons take clicks only on their mark and text. A point near the
        // left edge hits them even when the control is much wider than its text, where the centre
        // could miss.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, 4));
        QCoreApplication::processEvents();
    }
    // Clicks into the field, types over its text and leaves it with Tab.
    void upisi(const QString& polje, const QString& tekst)
    {
        QLineEdit* x = c<QLineEdit>(polje);
        // A message or another form may have taken the activation since otvori; without it Tab
        // would bring no focus change and the field's leaving code would not run.
        if (!w->isActiveWindow()) {
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
        }
        QTest::mouseClick(x, Qt::LeftButton);
        QCoreApplication::processEvents();
        // Select all and delete first, otherwise the new text would be added to what the field
        // already holds.
        QTest::keyClick(x, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(x, Qt::Key_Delete);
        QTest::keyClicks(x, tekst);
        QTest::keyClick(x, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // Reads the formatted text, so expected values have the decimal comma, as in "886,97"; the
    // column number counts from zero.
    QString footer(int kolona) const { return grid("grdStavke")->column(kolona)->footerText(); }
    // Returns one field of the rows the window shows, in their order and trimmed, so that padding
    // from a database does not matter.
    QStringList polje(const char* ime) const
    {
        QStringList out;
        // Walking a clone leaves the window's own current row alone. The filter is set on the
        // clone again so that hidden rows stay out: with "Aktivna" ticked InvBroj gives four
        // numbers, without it five.
        std::unique_ptr<ado::Recordset> k = w->rs0()->clone();
        if (w->rs0()->hasFilter())
            k->setFilter(w->rs0()->filter());
        for (k->moveFirst(); !k->eof(); k->moveNext())
            out << k->value(QLatin1String(ime)).toString().trimmed();
        return out;
    }
    QString jedan(const QString& sql) { return f->jedan(sql); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        // The row comes from initTestCase_data, so every test below is repeated for each database
        // without a data function of its own.
        QFETCH_GLOBAL(int, dialect);
        f = baze.pripremi(dialect);
        if (!f)
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // One asset sold in 2023, the stored calculation of 2024.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Osn SET ProdajnaVr = 10, DatumProdaje = '2023-06-01' "
                                          "WHERE InvBroj = '000005'")}));
        QString why;
        // Must be done before the window opens, since the first test expects rows without starting
        // a calculation. The second date is the first day after the period: a whole year runs from
        // 01.01.2024 to 01.01.2025.
        QVERIFY2(ObracunajAmortizaciju(f->con(), {QDate(2024, 1, 1), QDate(2025, 1, 1), {}, {}}, &why), qPrintable(why));
        registrujRutineAmortizacije();
        assets::registruj();
        // The log is static and shared by the whole class; emptied here so that zapis.last()
        // cannot be an entry of an earlier test.
        AlatZaTest::zapis.clear();
        // Grid tools made from here on are the recording ones, which let a test read an export
        // from the log.
        GridAlat::postaviProizvodjaca([] { return std::make_unique<AlatZaTest>(); });
        // Made after the fixture is ready, so that it is the newest service when the window starts
        // to ask.
        poruke = std::make_unique<test::ScriptedMessageService>();
    }
    void cleanup()
    {
        if (QTest::currentTestFailed())
            qWarning("messages: %s", qPrintable(poruke->texts().join(QStringLiteral(" / "))));
        // Closing first lets the window's closing code run while the message service still exists.
        // If that already destroyed the window, the pointer is null and nothing more is done.
        if (w) {
            w->close();
            delete w;
        }
        // The producer belongs to the whole process, not to this test object, so it is taken out
        // again.
        GridAlat::postaviProizvodjaca({});
        poruke.reset();
        // The report windows left open, closed as the user closes them.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (qobject_cast<reports::frmIzvestaji*>(t))
                t->close();
        // deleteLater works only when its event is delivered. Delivering it now destroys the
        // closed windows here, before the next test prepares the database or looks through the
        // top-level widgets.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Runs after the last row, when cleanup has already closed every window that used the
    // databases.
    void cleanupTestCase() { baze.clear(); }

    // The stored calculation at once, without the sold asset while
    // "Aktivna" is ticked; totals of amounts only.
    void otvaranjePrikazujeObracun()
    {
        otvori();
        QVERIFY(grid("grdStavke")->isVisible());
        QVERIFY(!grid("grdPivot")->isVisible());
        QVERIFY(c<QPushButton>(QStringLiteral("cmdAmort_1"))->isEnabled());
        QVERIFY(w->knjigovodstveniPrikaz());
        QCOMPARE(c<QLineEdit>(QStringLiteral("txtDatum_0"))->text(), QStringLiteral("01.01.2024"));
        // 000005 is absent because init gave it a sale date in 2023.
        QCOMPARE(polje("InvBroj"), QStringList({"000001", "000002", "000003", "000004"}));
        QCOMPARE(footer(7), QStringLiteral("886,97"));
        QCOMPARE(footer(11), QStringLiteral("2034,21"));
        // These columns hold no amounts to add, so their footers must be empty and not zero.
        for (int k : {6, 17, 18})
            QVERIFY2(footer(k).isEmpty(), qPrintable(footer(k)));
        QVERIFY(!grid("grdStavke")->column(23)->isVisible());
        klik(QStringLiteral("chkAktivna"));
        QCOMPARE(polje("InvBroj").size(), 5);
        // The sold asset adds 500,00: 2034,21 + 500,00 = 2534,21.
        QCOMPARE(footer(11), QStringLiteral("2534,21"));
        // A column of amounts that adds up to zero still shows its total, unlike the columns
        // without one.
        QCOMPARE(footer(14), QStringLiteral("0,00"));
        // The price that init wrote for the sold asset, visible only now that its row is shown.
        QCOMPARE(footer(13), QStringLiteral("10,00"));
        // Ticking again must bring the first total back, so the filter works both ways on the same
        // rows.
        klik(QStringLiteral("chkAktivna"));
        QCOMPARE(footer(11), QStringLiteral("2034,21"));
    }

    // The month fills both dates from the working year; a month outside
    // the year is refused; the account-and-location choice shows posting.
    void mesecIIzborGrupe()
    {
        otvori();
        // The year field is set apart from the working year on purpose for the checks below: the
        // month must ignore 2030 and take 2024, while the archive form must follow the field.
        upisi(QStringLiteral("txtGodina"), QStringLiteral("2030"));
        upisi(QStringLiteral("txtMesec"), QStringLiteral("12"));
        QCOMPARE(c<QLineEdit>(QStringLiteral("txtDatum_0"))->text(), QStringLiteral("01.12.2024"));
        // The end is the first day of the next month, so December runs over into January of the
        // next year.
        QCOMPARE(c<QLineEdit>(QStringLiteral("txtDatum_1"))->text(), QStringLiteral("01.01.2025"));
        upisi(QStringLiteral("txtMesec"), QStringLiteral("13"));
        QCOMPARE(poruke->last().text, QStringLiteral("Mesec mora biti od 1 do 12."));
        // The refused month leaves the date of the last accepted one in place.
        QCOMPARE(c<QLineEdit>(QStringLiteral("txtDatum_0"))->text(), QStringLiteral("01.12.2024"));
        // Leaving the field rewrites a short date in the full form with two-digit day and month.
        upisi(QStringLiteral("txtDatum_0"), QStringLiteral("5.3.2024"));
        QCOMPARE(c<QLineEdit>(QStringLiteral("txtDatum_0"))->text(), QStringLiteral("05.03.2024"));
        QVERIFY(!c<QPushButton>(QStringLiteral("cmdAmort_4"))->isVisible());
        klik(QStringLiteral("optGrupa_5"));
        QVERIFY(c<QPushButton>(QStringLiteral("cmdAmort_4"))->isVisible());
        QVERIFY(c<QLineEdit>(QStringLiteral("txtNalog"))->isVisible());
        QCOMPARE(c<QLineEdit>(QStringLiteral("txtNalog"))->text(), QStringLiteral("OS"));
        // Another choice must hide the posting button again, not just leave it as it was.
        klik(QStringLiteral("optGrupa_1"));
        QVERIFY(!c<QPushButton>(QStringLiteral("cmdAmort_4"))->isVisible());
        // The archive of the year before the year field's.
        QString godinaObrasca;
        // Set up before the click, because the form is answered while the click is still being
        // handled. The callback has to close the form itself, and its result is read right after
        // klik returns.
        kadSePojavi<frmOSSal>([&godinaObrasca](frmOSSal* d) {
            godinaObrasca = d->findChild<QLineEdit*>(QStringLiteral("txtGodina"))->text();
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdOdustani")), Qt::LeftButton);
        });
        klik(QStringLiteral("cmdOApg"));
        // One less than the 2030 typed into the year field; the working year would have given
        // 2023.
        QCOMPARE(godinaObrasca, QStringLiteral("2029"));
    }

    // Identical assets in one row; the two views of the history in the
    // pivot grid; the account recapitulation with the calculation's sums.
    void rekapitulacije()
    {
        // Makes 000002 and 000004 alike in name, partner, date and years of life, so that they can
        // fall into one row with quantity 2.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Osn SET Naziv = 'Stolica', Partner = '000001', Datum = '2024-03-01', "
                                          "VijekGodina = 5 WHERE InvBroj IN ('000002', '000004')")}));
        QString why;
        // The calculation stored by init was made from the old data, so it is repeated before the
        // window reads it.
        QVERIFY2(ObracunajAmortizaciju(f->con(), {QDate(2024, 1, 1), QDate(2025, 1, 1), {}, {}}, &why), qPrintable(why));
        otvori();
        klik(QStringLiteral("chkAktivna"));
        klik(QStringLiteral("optGrupa_8"));
        // A view takes two clicks here: the choice, then this button to fill the grid.
        klik(QStringLiteral("cmdAmort_1"));
        QCOMPARE(grid("grdStavke")->column(0)->caption(), QStringLiteral("Kolicina"));
        const QStringList nazivi = polje("Naziv"), kolicine = polje("Kolicina");
        // If the name is not found, indexOf gives -1 and value() an empty string, so the
        // comparison fails instead of reading out of range.
        QCOMPARE(kolicine.value(nazivi.indexOf(QStringLiteral("Stolica"))), QStringLiteral("2"));
        klik(QStringLiteral("optGrupa_0"));
        klik(QStringLiteral("cmdAmort_1"));
        QCOMPARE(polje("Konto"), QStringList({"1440", "1450"}));
        QCOMPARE(polje("Naziv").first(), QStringLiteral("Oprema (mašine i oprema)"));
        // Grouping by account must not change the sum: it is the 886,97 of the asset list at
        // opening.
        QCOMPARE(footer(7), QStringLiteral("886,97"));
        // The views read the history of the working year, whatever the period.
        app::appState().Godina = QStringLiteral("2023");
        // Each choice is paired with the asset numbers its view must show for 2023, joined by
        // commas into one text.
        const struct { const char* opcija; const char* redovi; } pivoti[] = {
            {"optGrupa_6", "000001,000002,000003,000004,000005"}, {"optGrupa_7", "000003,000004,000005"}};
        for (const auto& p : pivoti) {
            klik(QLatin1String(p.opcija));
            klik(QStringLiteral("cmdAmort_1"));
            // The two grids take turns: the one in use is visible and the other hidden, also when
            // going from one pivot view to the next.
            QVERIFY(grid("grdPivot")->isVisible());
            QVERIFY(!grid("grdStavke")->isVisible());
            QCOMPARE(polje("InvBroj").join(u','), QLatin1String(p.redovi));
            QCOMPARE(grid("grdPivot")->column(3)->numberFormat(), QStringLiteral("0.00"));
        }
        // The working year is application state that the window shares, so it goes back to 2024
        // before the export.
        app::appState().Godina = QStringLiteral("2024");
        klik(QStringLiteral("cmdExcel"));
        // section keeps the log entry up to its second colon, the kind and the start of the title;
        // the rest is not compared.
        QCOMPARE(AlatZaTest::zapis.last().section(u':', 0, 1), QStringLiteral("Excel:Obračun amortizacije (knjigovodstveni) za period od"));
    }

    // The posting with its questions: history and ledger at once; again,
    // No to the replacement changes nothing, a replacement that leaves the
    // waiting order's lines out is refused, Yes to all makes one new
    // document.
    // Its recapitulation prints by account and location.
    void knjizenjeIStampa()
    {
        otvori();
        // The document is named after the last day of the period, so an end of 01.01.2025 gives
        // AMG20241231.
        upisi(QStringLiteral("txtDatum_1"), QStringLiteral("01.01.2025"));
        klik(QStringLiteral("optGrupa_5"));
        // Answers are queued before the click and used up in the order of the questions: first the
        // history, then the ledger.
        poruke->answer(MsgYes);
        poruke->answer(MsgYes);
        klik(QStringLiteral("cmdAmort_4"));
        // Only the first two texts are questions; the closing message follows them and is checked
        // through last().
        QCOMPARE(poruke->texts().mid(0, 2),
                 QStringList({"Knjiženje obračuna u Istoriju OS?\nUpisuje se sredstava: 4, iznos 886,97.",
                              "Knjiženje obračuna u Finansijsko?"}));
        QVERIFY2(poruke->last().text.contains(QStringLiteral("AMG20241231")), qPrintable(poruke->last().text));
        // The order is an automatic one: the message names the window that books it.
        QVERIFY2(poruke->last().text.contains(QStringLiteral("nalog OS.")), qPrintable(poruke->last().text));
        QVERIFY2(poruke->last().text.contains(QStringLiteral("ulazi kroz \"Automatski nalozi\"")),
                 qPrintable(poruke->last().text));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Nalog = 'OS'")), QStringLiteral("3"));
        // The fixture already has one document, so the first posting gets number 2.
        QCOMPARE(jedan(QStringLiteral("SELECT Broj FROM OsDok WHERE Dokument = 'AMG20241231'")), QStringLiteral("2"));
        // After the posting the grid shows the recapitulation by account, with the location in the
        // second column.
        QCOMPARE(polje("Konto"), QStringList({"1440", "1450"}));
        QCOMPARE(grid("grdStavke")->column(1)->dataField(), QStringLiteral("Objekat"));

        // Empties the recorded texts, so that the next comparison sees only the questions of the
        // second attempt.
        poruke->clear();
        poruke->answer(MsgYes);
        poruke->answer(MsgNo);
        klik(QStringLiteral("cmdAmort_4"));
        // After No to the replacement the ledger question must not come at all, hence exactly two
        // texts.
        QCOMPARE(poruke->texts(), QStringList({"Knjiženje obračuna u Istoriju OS?\nUpisuje se sredstava: 4, iznos 886,97.",
                                                   "Postoji Amortizacija pod ovim datumom, da li želite brisanje i "
                                                   "ponovni upis u istoriju OS"}));
        QCOMPARE(jedan(QStringLiteral("SELECT Broj FROM OsDok WHERE Dokument = 'AMG20241231'")), QStringLiteral("2"));
        // Replaced without the ledger step, the order would keep the old
        // document's lines beside the new history: refused, nothing changed.
        poruke->clear();
        // This time the order is history yes, replacement yes, ledger no; the replacement question
        // comes in only when the document exists.
        poruke->answer(MsgYes);
        poruke->answer(MsgYes);
        poruke->answer(MsgNo);
        klik(QStringLiteral("cmdAmort_4"));
        QCOMPARE(poruke->last().text, QStringLiteral("Amortizacija AMG20241231 čeka u automatskom nalogu OS. Ponovni upis "
                                                     "zamenjuje te stavke samo knjiženjem u finansijsko u isti nalog, "
                                                     "pa nije upisana."));
        // Number 2 and the three lines prove that the refusal came before anything was deleted.
        QCOMPARE(jedan(QStringLiteral("SELECT Broj FROM OsDok WHERE Dokument = 'AMG20241231'")), QStringLiteral("2"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Nalog = 'OS'")), QStringLiteral("3"));
        poruke->answer(MsgYes);
        poruke->answer(MsgYes);
        poruke->answer(MsgYes);
        klik(QStringLiteral("cmdAmort_4"));
        // Still three lines and not six: the old ones were replaced in the waiting order.
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Nalog = 'OS'")), QStringLiteral("3"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM OsDok WHERE Dokument = 'AMG20241231'")), QStringLiteral("1"));
        // The replacement is a new document with the next number, 3; number 2 is not used again.
        QCOMPARE(jedan(QStringLiteral("SELECT Broj FROM OsDok WHERE Dokument = 'AMG20241231'")), QStringLiteral("3"));

        const QString pdf = QDir(app::IzvozniFolder()).filePath(QStringLiteral("amortizacija.pdf"));
        // A file left by an earlier run would satisfy the wait below before anything was printed.
        QFile::remove(pdf);
        poruke->answerText(pdf);
        QStringList parametri;
        // The report window of this print: one that was not there before.
        QList<QWidget*> ranije = QApplication::topLevelWidgets();
        // Runs when the print form appears during the click on cmdStampa. parametri is taken by
        // reference to bring the values out, ranije by value as the list of windows from before
        // the click.
        kadSePojavi<reports::frmPrint>([&parametri, ranije](reports::frmPrint* d) {
            // Skipping the windows in ranije leaves the report window of this print, whose first
            // four parameters are noted as name=value.
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* r = qobject_cast<reports::frmIzvestaji*>(t); r && !ranije.contains(t))
                    for (int i = 0; i < 4; ++i)
                        parametri << r->parametarIme(i) + u'=' + r->parametarVrednost(i);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdOpt")), Qt::LeftButton);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdStampa_3")), Qt::LeftButton);
        });
        klik(QStringLiteral("cmdStampa"));
        // Waits with a time limit, because the file may appear only after the click has returned.
        QTRY_VERIFY(QFile::exists(pdf));
        QCOMPARE(parametri, QStringList({"InvBrojLbl=Konto", "InvBrojCtl=Konto", "MeseciLbl=Objekat", "MeseciCtl=Objekat"}));
        QFile in(pdf);
        QVERIFY(in.open(QIODevice::ReadOnly));
        // A PDF begins with these four characters, so the check shows the file's kind and that
        // something was written, not its layout.
        QVERIFY(in.read(4) == "%PDF");
    }

    // December with an asset sold in it: "Aktivna" hides that asset, the
    // posting writes its month, so the grid shows every asset written and
    // the question their number and sum.  Once the order is in the general
    // ledger, another asset sold and December posted again is refused
    // before any question, naming the order: the history, the register
    // and the ledger keep the one posting and agree to the cent.
    void mesecPonovoPosleGlavneKnjige()
    {
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Osn SET ProdajnaVr = 300, DatumProdaje = '2024-12-20' "
                                          "WHERE InvBroj = '000003'")}));
        // Kept as the starting point: at the end the same sum less this one gives what the posting
        // added to the assets' register.
        const Money otpisanoPre = MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT SUM(OtpisanaVr) FROM Osn")));
        otvori();
        upisi(QStringLiteral("txtMesec"), QStringLiteral("12"));
        QCOMPARE(c<QLineEdit>(QStringLiteral("txtDatum_0"))->text(), QStringLiteral("01.12.2024"));
        klik(QStringLiteral("optGrupa_5"));
        const QString pitanje = QStringLiteral("Knjiženje obračuna u Istoriju OS?\nUpisuje se sredstava: 4, iznos 185,76.");
        // No ends the posting at its first question, yet the grid has been changed by then, which
        // is what the next checks look at.
        poruke->answer(MsgNo);
        klik(QStringLiteral("cmdAmort_4"));
        QCOMPARE(poruke->texts(), QStringList{pitanje});
        // The window itself unticks the box, because 000003, sold on 20.12.2024, would otherwise
        // stay hidden although it is posted.
        QVERIFY(!c<QCheckBox>(QStringLiteral("chkAktivna"))->isChecked());
        // 000005 is not listed even without the tick: it was sold in 2023 and gets nothing in
        // December.
        QCOMPARE(polje("InvBroj"), QStringList({"000001", "000002", "000003", "000004"}));
        QCOMPARE(footer(7), QStringLiteral("185,76"));
        // Only the fixture's own document, so the refused question wrote nothing.
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM OsDok")), QStringLiteral("1"));

        poruke->clear();
        poruke->answer(MsgYes);
        poruke->answer(MsgYes);
        klik(QStringLiteral("cmdAmort_4"));
        QCOMPARE(poruke->texts().mid(0, 2), QStringList({pitanje, "Knjiženje obračuna u Finansijsko?"}));
        QVERIFY2(poruke->last().text.contains(QStringLiteral("(stavki: 4, iznos 185,76)")), qPrintable(poruke->last().text));
        QString why;
        auto fin = ledger::Finansijsko::napravi(&why);
        QVERIFY2(fin, qPrintable(why));
        // Books the waiting order OS from tPromet into the general ledger, which the window leaves
        // to another step.
        ledger::KnjizenjeNaloga kn(f->con(), *fin, QStringLiteral("tPromet"));
        QVERIFY2(kn.KnjiziNalog(QStringLiteral("OS")), qPrintable(poruke->texts().join(u'\n')));
        // Booking moves the lines out of the waiting table, so the window can no longer find the
        // document there.
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet")), QStringLiteral("0"));

        // A second sale changes the data that a new calculation of December would use, so a
        // repeated posting could not pass unnoticed.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Osn SET ProdajnaVr = 50, DatumProdaje = '2024-12-28' "
                                          "WHERE InvBroj = '000004'")}));
        // Takes a picture of all books as a list of texts, one per row with fields joined by "|".
        // The fixed order of rows makes two pictures comparable item by item.
        const auto knjige = [this] {
            QStringList out;
            for (const char* sql : {"SELECT Broj, Dokument, Promena FROM OsDok ORDER BY Broj",
                                    "SELECT Broj, RedBroj, InvBroj, OtpisanaVr FROM OSPromet ORDER BY Broj, RedBroj",
                                    "SELECT InvBroj, OtpisanaVr FROM Osn ORDER BY InvBroj",
                                    "SELECT Nalog, RedBroj, Konto, Dokument, Duguje, Potrazuje FROM Promet ORDER BY Nalog, RedBroj",
                                    "SELECT Nalog, Stavki FROM PrometBr ORDER BY Nalog",
                                    "SELECT COUNT(*) FROM tPromet", "SELECT COUNT(*) FROM tPrometBr"})
            {
                QSqlQuery q;
                // A query that fails leaves its own text in the list, so it does not look like an
                // empty table in the output.
                if (!f->con().select(q, QLatin1String(sql)))
                    out << QLatin1String(sql) + QStringLiteral(": ?");
                while (q.next()) {
                    QStringList r;
                    for (int i = 0; i < q.record().count(); ++i)
                        r << q.value(i).toString();
                    out << r.join(u'|');
                }
            }
            return out;
        };
        // Taken after the second sale was written, so that the sale itself does not count as a
        // difference.
        const QStringList pre = knjige();
        poruke->clear();
        // No answer is queued, and the list below has exactly one text: the refusal comes in place
        // of the first question.
        klik(QStringLiteral("cmdAmort_4"));
        QCOMPARE(poruke->texts(), QStringList{QStringLiteral("Amortizacija AMG20241231 je već proknjižena u glavnu knjigu "
                                                             "(nalog OS). Ponovni upis bi je knjižio dva puta, pa nije "
                                                             "upisana ni u istoriju OS ni u finansijsko.")});
        QCOMPARE(poruke->last().title, QStringLiteral("Amortizacija"));
        QCOMPARE(knjige(), pre);

        // One posting of December, the same in all three books.
        const auto zbir = [this](const char* sql) {
            // Rounded and written with two decimals, since the databases may return a sum with a
            // different number of them.
            return MojModul::NzIznos(f->con().scalar(QLatin1String(sql))).rounded(2, Rounding::HalfEven).toString(2);
        };
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM OsDok WHERE Dokument = 'AMG20241231'")), QStringLiteral("1"));
        // Movements have no document name of their own, so they are tied to it through the
        // document number.
        QCOMPARE(zbir("SELECT SUM(p.OtpisanaVr) FROM OSPromet p JOIN OsDok d ON d.Broj = p.Broj "
                      "WHERE d.Dokument = 'AMG20241231'"),
                 QStringLiteral("185.76"));
        // The difference is the posting alone, because the two sale updates do not touch
        // OtpisanaVr.
        QCOMPARE((MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT SUM(OtpisanaVr) FROM Osn"))) - otpisanoPre)
                     .rounded(2, Rounding::HalfEven)
                     .toString(2),
                 QStringLiteral("185.76"));
        // The credits of the two accounts, 55.56 + 130.20, make the 185.76 debited to 5400, so the
        // ledger entry balances.
        QCOMPARE(zbir("SELECT SUM(Potrazuje) FROM Promet WHERE Dokument = 'AMG20241231' AND Konto = '1449'"),
                 QStringLiteral("55.56"));
        QCOMPARE(zbir("SELECT SUM(Potrazuje) FROM Promet WHERE Dokument = 'AMG20241231' AND Konto = '1459'"),
                 QStringLiteral("130.20"));
        QCOMPARE(zbir("SELECT SUM(Duguje) FROM Promet WHERE Dokument = 'AMG20241231' AND Konto = '5400'"),
                 QStringLiteral("185.76"));
    }
};

// The include below brings in the meta-object code, which Qt needs there because the class is
// declared in a .cpp file.
VRK_TEST_MAIN(TstFrmOSAmort)
#include "tst_frmosamort.moc"
