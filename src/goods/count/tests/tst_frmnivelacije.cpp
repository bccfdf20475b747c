// The editor's levelling menu driven by mouse clicks and typed dialog
// answers, on both databases: the menu's items, the automatic levelling
// with its checks of the typed values, the levelling to the last selling
// prices after its question, the VAT-change levellings and their years,
// the prints chosen by the mark, the location and the pump question, the
// copy into the price list with its refusals, and the shelf labels.
#include "testsupport/TestMain.h"
#include "PopisFixture.h"
#include "PopisForme.h"
#include "../../../core/tests/SettingsFixture.h"

#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "goods/count/Nivelacije.h"
#include "goods/count/StampaNivelacije.h"
#include "goods/count/frmPopis.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/ado/Recordset.h"
#include "reports/engine/Report.h"
#include "platform/navigator/RecordNavigator.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolButton>

using namespace vrk;
using goods::frmPopis;

namespace tst_frmnivelacije_detail {

// What the dialog showed when it was answered.
struct Dijalog
{
    QString naslov;
    QStringList vrednosti;
};

// Answers the next input dialog as the user does: each row given is
// selected whole and typed over, then OK (or Cancel) is clicked.
void odgovori(const QMap<int, QString>& unos, Dijalog* video, bool potvrdi = true)
{
    // This has to be called before the click that opens the dialog: the dialog is modal, so the
    // answer must come from a timer that fires while it is up. One call answers one dialog.
    auto* t = new QTimer;
    t->setInterval(5);
    // The answers are captured by value because this function returns before the timer fires.
    // video is only a pointer, so the caller's Dijalog must live until the dialog has been
    // answered.
    QObject::connect(t, &QTimer::timeout, [t, unos, video, potvrdi] {
        QWidget* m = QApplication::activeModalWidget();
        // Any other modal window, such as the print's output dialog, is left alone and the polling
        // goes on.
        if (!m || m->objectName() != QLatin1String("frmDialog"))
            return;
        // Stopped before any key or click is sent, so that a further tick cannot answer the same
        // dialog twice. The timer is deleted later because its own signal is still being
        // delivered.
        t->stop();
        t->deleteLater();
        if (video) {
            video->naslov = m->windowTitle();
            // The rows are read until the first missing index, so they must be numbered from 0
            // without gaps. Values are appended while the title is replaced: a Dijalog used for
            // two dialogs holds the rows of both.
            for (int i = 0; auto* e = m->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i)); ++i)
                video->vrednosti << e->text();
        }
        // Keys are row indexes and must exist in the dialog. A row that is not listed keeps the
        // value the dialog proposed, so an empty map with OK accepts the defaults.
        for (auto it = unos.begin(); it != unos.end(); ++it) {
            auto* e = m->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(it.key()));
            e->setFocus();
            // Real key events rather than setText, so the field reacts as it does to a user's
            // typing.
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(e, Qt::Key_Delete);
            QTest::keyClicks(e, it.value());
        }
        QTest::mouseClick(m->findChild<QPushButton*>(potvrdi ? QStringLiteral("OKButton") : QStringLiteral("CancelButton")),
                          Qt::LeftButton);
    });
    t->start();
}

} // namespace tst_frmnivelacije_detail

using namespace tst_frmnivelacije_detail;
using test::izvestaji;
using test::naIzlazu;
using test::pusti;
using test::zatvoriIzvestaje;

// Every test runs once per database dialect, each time with new settings and a new database from
// init. Rights, switches, options and the year are process-wide, so a test may change them freely
// only because cleanup puts them back.
class TstFrmNivelacije : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::SettingsFixture> podesavanja;
    std::unique_ptr<test::PopisFixture> f;
    test::StatusPanelZaTest panel;
    // Becomes null by itself when the editor is deleted, which lets zatvori be called again after
    // a test has already closed the editor.
    QPointer<frmPopis> w;
    QTemporaryDir dir;

    // The assignment is also the result: otvoriEditor gives a null pointer when the editor did not
    // open or its window did not become active, and that reads as false.
    bool otvori(int vrsta) { return (w = test::otvoriEditor(vrsta)); }
    void zatvori()
    {
        if (w) {
            // With the attribute off, closing does not schedule a second deletion. The explicit
            // delete destroys the editor at once, before the database it works on is taken down.
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w;
        }
    }
    void izMenija(QMenu* m, const QString& ime) { test::izMenija(w, m, ime); }
    // The navigator's print, the output answered with a PDF file: the report
    // printed, empty when none.
    QString stampaj(const QString& ime)
    {
        const QString pdf = dir.filePath(ime + QStringLiteral(".pdf"));
        // The file name and the output choice are both prepared before the click, since the print
        // asks for them while the click is still being handled.
        f->messages.answerText(pdf);
        naIzlazu(3);
        QTest::mouseClick(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStampa")), Qt::LeftButton);
        pusti();
        const QList<reports::frmIzvestaji*> r = izvestaji();
        // A name is returned only when exactly one report window is open, it has loaded and the
        // PDF is not empty. A comparison with the expected name therefore checks all of these at
        // once.
        const QString izvestaj = r.size() == 1 && r.first()->bUcitan && QFileInfo(pdf).size() > 0 ? r.first()->imeIzvestaja()
                                                                                                 : QString();
        // Closed here so that the next print again finds a single window.
        zatvoriIzvestaje();
        return izvestaj;
    }
    QString n2(const QString& sql, const QVariantList& p = {})
    {
        // Amounts are compared as text with two decimals, so 10.15 and 10.1500 read alike
        // whichever database returned them.
        return QString::number(MojModul::NzIznos(f->skalar(sql, p)).toDouble(), 'f', 2);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // Settings come up before the database, and cleanup takes the two down in the reverse
        // order.
        podesavanja = std::make_unique<test::SettingsFixture>();
        f = std::make_unique<test::PopisFixture>();
        if (!f->pripremiPopis(dialect)) {
            // Only PostgreSQL (dialect 3) without a configured server is skipped; any other failed
            // preparation fails the test. The fixtures are released first because both macros
            // return from init.
            const bool pg = dialect == 3;
            f.reset();
            podesavanja.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        frmPopis::registruj();
        app::statusPanel() = &panel;
        // Keeps the rights checks out of the way; the price list test switches this off to reach
        // them.
        app::prava().PravoSuperuser = true;
        // This number comes back as Operater on the lines the automatic levelling writes.
        app::appState().KorisnikId = 7;
        // Item 11 has stock in "01" at price 10, while its own Cena is 15 and MPCena 16, so a
        // result shows which price was used. The location "1" is a different one from "01" and
        // serves the pump prints.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Tarife (Tarifa, ZbirnaStopa, Republicki, KontoR_MP) VALUES ('P1', 20, 20, '4700')"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Barkod, Tip, Tarifa, Cena, MPCena) "
                           "VALUES (11, 'B11', 'Mleko', 'l', '111', 0, 'P1', 15, 16)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, NabCena) VALUES ('01', 11, 5, 10, 1)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES ('1', 'Pumpa', 3, 0, 1)"),
        }));
    }
    void cleanup()
    {
        // Windows go before the database, because the reports and the editor hold recordsets on
        // its connection.
        zatvoriIzvestaje();
        zatvori();
        app::prava() = app::PravaKorisnika{};
        app::postaviProveruPrava({});
        app::prekidaci().Pumpa = false;
        app::opcije().MPCena = false;
        app::appState().Godina.clear();
        // The pointer refers to a member of this object, so it is cleared rather than left for
        // code that runs later.
        app::statusPanel() = nullptr;
        f.reset();
        podesavanja.reset();
    }

    void menuAndAutomaticLevelling()
    {
        // A header with no lines: the automatic levelling creates the lines itself and refuses a
        // document that already has some.
        QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), 1, 123, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(otvori(123));
        QVERIFY(w->mnuNivelacije->menuAction()->isVisible());
        QStringList natpisi;
        for (QAction* a : w->mnuNivelacije->actions())
            natpisi << a->text();
        // The items clicked in these tests are named by their position in this list, counted from
        // 0: mnuNivel_0 is the automatic levelling and mnuNivel_7 the copy into the price list.
        QCOMPARE(natpisi, (QStringList{"&1. Automatska nivelacija", "&2. Nivelacija na poslednje prodajne cene",
                                       "&3. Nivelacija za Promenu Stope Poreza", "&4. Štampa Nivelacije za promenu stope PDV-a",
                                       "&5. Ažuriraj tarife poreza", "&6. Etikete", "&7. Etiketa sa barkodom",
                                       "Prepis u Cenovnik"}));
        // A percentage that is no number: the row named, nothing written.
        Dijalog video;
        // In this dialog row 3 is the category, row 4 the percentage and row 6 the question about
        // the retail price.
        odgovori({{4, QStringLiteral("abc")}}, &video);
        izMenija(w->mnuNivelacije, QStringLiteral("mnuNivel_0"));
        QCOMPARE(video.naslov, QStringLiteral("Auto nivelacija za sve artikle"));
        QCOMPARE(video.vrednosti, (QStringList{"", "", "P1", "", "0", "2", "N", "N", "N"}));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Neispravan unos: Procenat:")});
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Nivel")), 0);
        // A cancelled dialog and a percentage of 0 write nothing, silently.
        f->messages.clear();
        // -10 is a usable percentage, so only the Cancel button can be the reason that nothing is
        // written.
        odgovori({{4, QStringLiteral("-10")}}, nullptr, false);
        izMenija(w->mnuNivelacije, QStringLiteral("mnuNivel_0"));
        // Accepts the proposals, among them the percentage 0.
        odgovori({}, nullptr);
        izMenija(w->mnuNivelacije, QStringLiteral("mnuNivel_0"));
        QVERIFY(f->messages.texts().isEmpty());
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Nivel")), 0);
        // A category is a whole number: 12 is one (no item has it), "x" is not.
        odgovori({{3, QStringLiteral("12")}, {4, QStringLiteral("5")}}, nullptr);
        izMenija(w->mnuNivelacije, QStringLiteral("mnuNivel_0"));
        QVERIFY(f->messages.texts().isEmpty());
        odgovori({{3, QStringLiteral("x")}, {4, QStringLiteral("5")}}, nullptr);
        izMenija(w->mnuNivelacije, QStringLiteral("mnuNivel_0"));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Neispravan unos: Kategorija:")});
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Nivel")), 0);
        f->messages.clear();
        // A decimal comma; the new lines are shown at once.
        odgovori({{4, QStringLiteral("1,5")}}, nullptr);
        izMenija(w->mnuNivelacije, QStringLiteral("mnuNivel_0"));
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        // Counted in the editor's own recordset, which shows that it was refreshed without
        // reopening the window.
        QCOMPARE(w->Rs1()->recordCount(), 1);
        // The stock price is the base: 10 raised by 1.5 % is 10.15. The item's own price of 15
        // would have given about 15.23.
        QCOMPARE(n2(QStringLiteral("SELECT Cena FROM Nivel WHERE Broj = 1")), QStringLiteral("10.15"));
        QCOMPARE(f->broj(QStringLiteral("SELECT Operater FROM Nivel WHERE Broj = 1")), 7);
        // Levelling 1 has a line now. No dialog answer is prepared, because the refusal has to
        // come before the dialog opens.
        izMenija(w->mnuNivelacije, QStringLiteral("mnuNivel_0"));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Morate otvoriti novu nivelaciju (ne sme imati stavki u sebi)")});
        // To the retail price without the routine: its message.
        QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), 2, 123, QStringLiteral("01"), QDate(2024, 6, 11)));
        // Header 2 was inserted behind the editor's back, so the editor is closed and opened again
        // to have it among its records.
        w->close();
        zatvori();
        QVERIFY(otvori(123));
        w->rs0()->moveLast();
        pusti();
        // Makes sure that the clicks below act on the empty levelling 2 and not on 1, which would
        // be refused for its line.
        QCOMPARE(w->lBrojDokumenta, 2);
        // The registry belongs to the process and not to this test's database, so the routine has
        // to be registered again afterwards.
        ado::ProcedureRegistry::remove(QStringLiteral("NivelacijaNaMpCena"));
        f->messages.clear();
        // "Y" is no (and the percentage 0 leaves nothing to do), "d" is yes.
        odgovori({{6, QStringLiteral("Y")}}, nullptr);
        izMenija(w->mnuNivelacije, QStringLiteral("mnuNivel_0"));
        QVERIFY(f->messages.texts().isEmpty());
        odgovori({{6, QStringLiteral("d")}}, nullptr);
        izMenija(w->mnuNivelacije, QStringLiteral("mnuNivel_0"));
        // Put back before the checks: a failed QCOMPARE leaves the test at once and would leave
        // the routine missing for the tests that follow.
        goods::registrujNivelacijuNaMpCenu();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Ne postoji procedura za Nivelaciju dbo.NivelacijaNaMpCena")});
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Nivel WHERE Broj = 2")), 0);
        // A statement that fails goes to the error report under the tool's name.
        QVERIFY(f->con().execute(QStringLiteral("ALTER TABLE Stanje RENAME TO StanjeDrugde")));
        f->messages.clear();
        // The levelling needs the stock table, which is renamed away at this point, so a valid
        // percentage now ends in a failing statement.
        odgovori({{4, QStringLiteral("-10")}}, nullptr);
        izMenija(w->mnuNivelacije, QStringLiteral("mnuNivel_0"));
        QVERIFY(f->con().execute(QStringLiteral("ALTER TABLE StanjeDrugde RENAME TO Stanje")));
        // value(0) gives an empty text when no message came, so the check then fails normally
        // instead of reading past the end of the list.
        QVERIFY2(f->messages.texts().value(0).contains(QStringLiteral("<AutomatskaNivelacija>")),
                 qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Nivel WHERE Broj = 2")), 0);
    }

    void lastSellingPricesAfterTheQuestion()
    {
        // Received 5 at 8 and then 5 at 12: the value 100.00 against 120.00
        // at the last price.
        for (int p : {1, 2}) {
            // p serves as both the protocol number and the day in June, so the receipt at 12 is
            // the later one and both precede the levelling of 10 June.
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Dokument, Datum, Objekat) VALUES (?, 107, ?, ?, '01')"),
                                     {p, QStringLiteral("R-%1").arg(p), QDate(2024, 6, p)}));
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, ProdCena, "
                                                    "NabCena) VALUES (?, 1, '01', 5, 5, 0, ?, ?, 8)"),
                                     {p, p == 1 ? 8 : 12, p == 1 ? 8 : 12}));
        }
        QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), 1, 123, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(otvori(123));
        // The answer is queued before the click that raises the question. After No there must be
        // no line at all.
        f->messages.answer(MsgNo);
        izMenija(w->mnuNivelacije, QStringLiteral("mnuNivel_1"));
        QVERIFY(f->messages.texts().value(0).startsWith(QStringLiteral("Nivelacija na poslednje prodajne cene znaci svodjenje")));
        QCOMPARE(f->messages.titles(), QStringList{QStringLiteral("Nivelacije")});
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Nivel")), 0);
        f->messages.answer(MsgYes);
        izMenija(w->mnuNivelacije, QStringLiteral("mnuNivel_1"));
        // Item 11 has a stock row but no ledger lines here, and it gets no levelling line; the
        // single line is for item 5.
        QCOMPARE(w->Rs1()->recordCount(), 1);
        // 5 × 8 + 5 × 12 = 100.00 was received, and 10 pieces at the last price 12 are worth
        // 120.00, so the line carries the difference of 20.00.
        QCOMPARE(n2(QStringLiteral("SELECT Iznos FROM Nivel WHERE Broj = 1")), QStringLiteral("20.00"));
    }

    void vatChangeOnlyInItsYears()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), 1, 123, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(otvori(123));
        app::appState().Godina = QStringLiteral("2012");
        // The year is checked before the dialog appears, so no answer is prepared here.
        izMenija(w->mnuNivelacije, QStringLiteral("mnuNivel_2"));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Ovo možete raditi samo u 2013 godini")});
        // Operater -1 marks a header as a VAT-change levelling; a refused year must leave the
        // header unmarked.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Nivel0 WHERE Operater = -1")), 0);
        f->messages.clear();
        app::appState().Godina = QStringLiteral("2024");
        Dijalog video;
        odgovori({{5, QStringLiteral("x")}}, &video);
        izMenija(w->mnuNivelacije, QStringLiteral("mnuNivel_2"));
        // 1.6807 is the rise in a price with tax when the rate goes from 19 to 21 %: 121 / 119 =
        // 1.016807, or 1.6807 %.
        QCOMPARE(video.vrednosti, (QStringList{"N", "19", "21", "P1", "1.6807", "2", "D"}));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Neispravan unos: Zaokruženje:")});
        f->messages.clear();
        odgovori({{6, QStringLiteral("N")}}, nullptr);
        izMenija(w->mnuNivelacije, QStringLiteral("mnuNivel_2"));
        QVERIFY(f->messages.texts().isEmpty());
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Nivel")), 0);
        // The header carries the mark although this run wrote no lines.
        QCOMPARE(f->broj(QStringLiteral("SELECT Operater FROM Nivel0 WHERE Broj = 1")), -1);
        // The editor on levellings is closed before otvori is called for counts, since w keeps
        // track of one editor only.
        zatvori();

        // From a shop count, only in 2018.
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 104, QStringLiteral("02"), QDate(2018, 6, 30)));
        test::PopisFixture::Linija l{1, 5, 3, QStringLiteral("11.90")};
        // 11.90 is 10.00 with 19 % tax, so the line has to carry the old rate for the change to 21
        // % to make sense.
        l.stopa = 19;
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, l));
        QVERIFY(otvori(104));
        app::appState().Godina = QStringLiteral("2017");
        izMenija(w->mnuPopis, QStringLiteral("mnuPopis_11"));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Ovo možete raditi samo u 2018 godini")});
        f->messages.clear();
        app::appState().Godina = QStringLiteral("2018");
        // The proposals are accepted as they are. video still holds the rows of the earlier
        // dialog, so only its title is compared afterwards.
        odgovori({}, &video);
        izMenija(w->mnuPopis, QStringLiteral("mnuPopis_11"));
        QCOMPARE(video.naslov, QStringLiteral("Prepis popisa u Nivelaciju za promenu tarife poreza"));
        // The new document's text is read back because the message must name exactly that
        // document; trimming keeps column padding out of the comparison.
        const QString dokument = f->skalar(QStringLiteral("SELECT Dokument FROM NivelMP0 WHERE Broj = 1")).toString().trimmed();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Kreirana nivelacija za promenu stope PDV-a broj: ") + dokument});
        // 11.90 / 1.19 = 10.00 without tax, and 10.00 × 1.21 = 12.10.
        QCOMPARE(n2(QStringLiteral("SELECT Cena FROM NivelMP WHERE Broj = 1")), QStringLiteral("12.10"));
        // The count stays as it was.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Popis")), 1);
    }

    void printsByMarkLocationAndPump()
    {
        // Warehouse "01": the VAT-change mark with 1 July 2013, the mark
        // with another date, and the VAT-change report from the menu.
        QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), 1, 123, QStringLiteral("01"), QDate(2013, 7, 1)));
        QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), 2, 123, QStringLiteral("01"), QDate(2013, 7, 2)));
        // Both headers get the mark, so their dates are all that can make the two prints differ.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Nivel0 SET Operater = -1")));
        for (int b : {1, 2})
            QVERIFY(f->linija(QStringLiteral("Nivel"), b, {1, 5, 2, QStringLiteral("12.10"), QStringLiteral("11.90")}));
        QVERIFY(otvori(123));
        w->rs0()->moveFirst();
        pusti();
        QCOMPARE(stampaj(QStringLiteral("pdv")), QStringLiteral("NivelacijaPdv"));
        w->rs0()->moveNext();
        pusti();
        QCOMPARE(stampaj(QStringLiteral("vp")), QStringLiteral("Nivelacija VP"));
        // stampaj is not used here because it closes the report window, and this test looks inside
        // it. The editor still stands on levelling 2, dated 2 July, yet the menu item prints the
        // VAT-change report.
        f->messages.answerText(dir.filePath(QStringLiteral("meni.pdf")));
        naIzlazu(3);
        izMenija(w->mnuNivelacije, QStringLiteral("mnuNivel_3"));
        QCOMPARE(izvestaji().size(), 1);
        QCOMPARE(izvestaji().first()->imeIzvestaja(), QStringLiteral("NivelacijaPdv"));
        QCOMPARE(izvestaji().first()->NaslovDokumenta, QStringLiteral("Nivelacija VP br."));
        ado::Recordset* rs = izvestaji().first()->vsr()->recordset();
        QVERIFY(rs && rs->recordCount() == 1);
        // The new price 12.10 with 21 % tax is 14.641, rounded to 14.64.
        QCOMPARE(MojModul::NzIznos(rs->value(QStringLiteral("nova_cena_sa_porezom"))), *Money::parse(QStringLiteral("14.64")));
        zatvoriIzvestaje();
        // The database's own view of the VAT change, when it has one.
        QString pogled = goods::upitNivelacijePdv(true, false);
        // The view is the program's own query without its document condition, so it has the
        // columns the report expects. The changed note is the sign by which the print can be seen
        // to have read the view.
        pogled = pogled.left(pogled.indexOf(QStringLiteral(" WHERE "))).replace(QStringLiteral("'Promena poreskih stopa'"),
                                                                               QStringLiteral("'iz pogleda'"));
        QVERIFY(f->con().execute(QStringLiteral("CREATE VIEW NivelacijaVP19 AS ") + pogled));
        f->messages.answerText(dir.filePath(QStringLiteral("pogled.pdf")));
        naIzlazu(3);
        izMenija(w->mnuNivelacije, QStringLiteral("mnuNivel_3"));
        QCOMPARE(izvestaji().size(), 1);
        // Fetched again, because the earlier recordset went away with its report window.
        rs = izvestaji().first()->vsr()->recordset();
        // The view holds lines of both levellings, so one record means that the print still
        // selects by document.
        QVERIFY(rs && rs->recordCount() == 1);
        QCOMPARE(rs->value(QStringLiteral("napomena")).toString(), QStringLiteral("iz pogleda"));
        zatvoriIzvestaje();
        zatvori();

        // A retail levelling of the location "1" with the pump module: the
        // question only after 1 April 2015; the retail tables are read for
        // any location that is no warehouse.
        app::prekidaci().Pumpa = true;
        // 1 April is the last day without the question and 2 April the first with it, so the pair
        // fixes the boundary exactly.
        QVERIFY(f->zaglavlje(QStringLiteral("NivelMP0"), 1, 103, QStringLiteral("1"), QDate(2015, 4, 1)));
        QVERIFY(f->zaglavlje(QStringLiteral("NivelMP0"), 2, 103, QStringLiteral("1"), QDate(2015, 4, 2)));
        for (int b : {1, 2})
            QVERIFY(f->linija(QStringLiteral("NivelMP"), b, {1, 5, 2, QStringLiteral("12.10"), QStringLiteral("11.90")}));
        QVERIFY(otvori(103));
        w->rs0()->moveFirst();
        pusti();
        f->messages.clear();
        QCOMPARE(stampaj(QStringLiteral("mp")), QStringLiteral("Nivelacija MP"));
        QVERIFY(!f->messages.titles().contains(QStringLiteral("Pumpa")));
        w->rs0()->moveNext();
        pusti();
        f->messages.clear();
        // Queued ahead of the file name that stampaj adds, in the order the print asks for them:
        // the pump question is its first message.
        f->messages.answer(MsgYes);
        QCOMPARE(stampaj(QStringLiteral("pumpa")), QStringLiteral("Nivelacija MPPumpa"));
        QCOMPARE(f->messages.texts().value(0), QStringLiteral("Štampa nivelacije sa naknadom za gorivo"));
        f->messages.clear();
        f->messages.answer(MsgNo);
        QCOMPARE(stampaj(QStringLiteral("bez")), QStringLiteral("Nivelacija MP"));
        QCOMPARE(f->messages.titles().value(0), QStringLiteral("Pumpa"));
        // The retail VAT view of levellings was made for the print.
        QVERIFY(f->con().execute(QStringLiteral("SELECT * FROM PorezNivMP WHERE Broj = 0")));
    }

    void priceListCopyAndItsRefusals()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), 1, 123, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(f->linija(QStringLiteral("Nivel"), 1, {1, 5, 2, QStringLiteral("12.50")}));
        // Item 7 is not in the price list. The copy must neither add it nor count it, which the
        // last check of one row confirms.
        QVERIFY(f->linija(QStringLiteral("Nivel"), 1, {2, 7, 2, QStringLiteral("9")}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Cenovnik (CenovnikID, Sifra, Cena) VALUES ('C1', 5, 10)")}));
        QVERIFY(otvori(123));
        const QString kraj = QStringLiteral("Završen prepis cena u cenovnik - artikala: ");
        // The rights function set next is there to decide, so the superuser right must not settle
        // the matter first.
        app::prava().PravoSuperuser = false;
        // Refuses one single right, level 4 on "CeneVP", and grants the rest, so the refusal shows
        // exactly which right the copy asks for.
        app::postaviProveruPrava([](const QString& k, int n) { return !(k == u"CeneVP" && n == 4); });
        izMenija(w->mnuNivelacije, QStringLiteral("mnuNivel_7"));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Nemate pravo za upis u cenovnik")});
        app::postaviProveruPrava([](const QString&, int) { return true; });
        f->messages.clear();
        izMenija(w->mnuNivelacije, QStringLiteral("mnuNivel_7"));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Ovaj objekat nema cenovnik")});
        // Until now the location had no price list, which was the second refusal; from here on the
        // copy gets as far as its questions.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Objekat SET CenovnikID = 'C1' WHERE Objekat = '01'")));
        // Pass 0 answers No to the first question; pass 1 answers Yes and then No to the second.
        // That makes ne + 1 messages, and the price stays at 10.00 both times.
        for (int ne : {0, 1}) {
            f->messages.clear();
            if (ne == 1)
                f->messages.answer(MsgYes);
            f->messages.answer(MsgNo);
            izMenija(w->mnuNivelacije, QStringLiteral("mnuNivel_7"));
            QCOMPARE(f->messages.texts().size(), ne + 1);
            // The second button is the default, so pressing Enter without reading does not start
            // the copy.
            QVERIFY(f->messages.last().style & MsgDefaultButton2);
            QCOMPARE(n2(QStringLiteral("SELECT Cena FROM Cenovnik WHERE Sifra = 5")), QStringLiteral("10.00"));
        }
        // The same copy is run twice. The first run changes item 5 from 10 to 12.50 and reports 1;
        // the second finds the price already equal and reports 0.
        for (const QString& n : {QStringLiteral("1"), QStringLiteral("0")}) {
            f->messages.clear();
            f->messages.answer(MsgYes);
            f->messages.answer(MsgYes);
            izMenija(w->mnuNivelacije, QStringLiteral("mnuNivel_7"));
            // Messages 0 and 1 are the two questions, so the closing report is at index 2.
            QCOMPARE(f->messages.texts().value(2), kraj + n);
            QCOMPARE(f->messages.titles().value(2), QStringLiteral("Cenovnik"));
        }
        QCOMPARE(n2(QStringLiteral("SELECT Cena FROM Cenovnik WHERE Sifra = 5")), QStringLiteral("12.50"));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Cenovnik")), 1);
    }

    void shelfLabelsOfCountsAndLevellings()
    {
        QVERIFY(f->zaglavlje(QStringLiteral("Popis0"), 1, 104, QStringLiteral("02"), QDate(2024, 6, 10)));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {1, 5, 2, QStringLiteral("13")}));
        QVERIFY(f->linija(QStringLiteral("Popis"), 1, {2, 5, 1, QStringLiteral("13")}));
        QVERIFY(f->zaglavlje(QStringLiteral("Nivel0"), 1, 123, QStringLiteral("01"), QDate(2024, 6, 10)));
        QVERIFY(f->linija(QStringLiteral("Nivel"), 1, {1, 7, 2, QStringLiteral("9")}));
        // Expected back as the report parameter lblFirma.
        app::appState().NazivFirme = QStringLiteral("Firma d.o.o.");
        struct Slucaj
        {
            int vrsta;
            const char* stavka;
            const char* izvestaj;
        };
        // The count is reached through its own menu and the levelling through the other, and each
        // kind has its own report layout.
        for (const Slucaj& s : {Slucaj{104, "mnuPopis_8", "Etikete Kalkulacija"},
                                Slucaj{123, "mnuNivel_5", "Etikete KalkulacijaVP"}}) {
            QVERIFY(otvori(s.vrsta));
            const QString pdf = dir.filePath(QLatin1String(s.stavka) + QStringLiteral(".pdf"));
            f->messages.answerText(pdf);
            naIzlazu(3);
            izMenija(s.vrsta == 104 ? w->mnuPopis : w->mnuNivelacije, QLatin1String(s.stavka));
            QCOMPARE(izvestaji().size(), 1);
            reports::frmIzvestaji* r = izvestaji().first();
            QCOMPARE(r->imeIzvestaja(), QLatin1String(s.izvestaj));
            // A label per line (item 5 twice on the count); a warehouse
            // document without the retail-price option has no second price.
            ado::Recordset* rs = r->vsr()->recordset();
            QVERIFY(rs);
            QCOMPARE(rs->recordCount(), s.vrsta == 104 ? 2 : 1);
            rs->moveFirst();
            // The null test must be false for the count (104) and true for the warehouse levelling
            // (123), so a single comparison covers both.
            QCOMPARE(rs->value(QStringLiteral("aCena")).isNull(), s.vrsta != 104);
            QVERIFY2(r->bUcitan, qPrintable(f->messages.texts().join(u'|')));
            QVERIFY(QFileInfo(pdf).size() > 0);
            QStringList parametri;
            // The parameters are numbered from 0, and an empty name marks the end. Comparing the
            // whole list also catches one that is extra or out of order.
            for (int i = 0; !r->parametarIme(i).isEmpty(); ++i)
                parametri << r->parametarIme(i) + u'=' + r->parametarVrednost(i);
            QCOMPARE(parametri, (QStringList{QStringLiteral("lblFirma=Firma d.o.o."),
                                             QStringLiteral("lblProdavnica=") + w->txtObjekat->text()}));
            // Both windows close before the next pass, which expects a single report window and
            // stores a new editor in w.
            zatvoriIzvestaje();
            zatvori();
        }
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its generated meta-object code is included
// below, after the class definition.
VRK_TEST_MAIN(TstFrmNivelacije)
#include "tst_frmnivelacije.moc"
