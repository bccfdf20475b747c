// The monthly VAT return window, headless on SQLite and PostgreSQL: the
// layout by year, a month computed from the books and saved with its audit
// stamps, blank returns with the header copied, the totals as boxes are
// left, the VAT lock, print, posting, deleting and the closing question.
#include "testsupport/TestMain.h"
#include "testsupport/IzlazIzvestaja.h"
#include "testsupport/TekstPdf.h"
#include "vat/prijava/tests/PrijavaFixture.h"

#include "core/registry/Forme.h"
#include "db/StrukturaBaze.h"
#include "platform/ado/Recordset.h"
#include "vat/forms/VatForme.h"
#include "vat/forms/frmPrPdv2.h"
#include "vat/forms/frmPrPdv2Izgled.h"

#include "reports/window/frmPrint.h"

#include <functional>

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtTest/QTest>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;

// Each entry ties a test method, given as text, to the start of a reported disagreement and the
// reason it is expected. The name is a plain string, so the compiler does not notice a renamed
// test: rename the entry with it. The tests listed with this first text write rows into the output
// book through the fixture; invoiceDateBox writes input rows alone and has no entry.
VRK_KNJIGA_SE_NE_SLAZE("computedReturnWithStamps", "Knjiga izlaznih računa, ",
                       "the return is computed from VAT-book rows the fixture writes without posting them");
VRK_KNJIGA_SE_NE_SLAZE("layout2006UpgradesAndComputes", "Knjiga izlaznih računa, ",
                       "the return is computed from VAT-book rows the fixture writes without posting them");
VRK_KNJIGA_SE_NE_SLAZE("oldestLayout", "Knjiga izlaznih računa, ",
                       "the return is computed from VAT-book rows the fixture writes without posting them");
VRK_KNJIGA_SE_NE_SLAZE("posting2006", "Knjiga izlaznih računa, ",
                       "the return is computed from VAT-book rows the fixture writes without posting them");
VRK_KNJIGA_SE_NE_SLAZE("postingDialog", "Knjiga izlaznih računa, ",
                       "the return is computed from VAT-book rows the fixture writes without posting them");
VRK_KNJIGA_SE_NE_SLAZE("postingDialogByKeys", "Knjiga izlaznih računa, ",
                       "the return is computed from VAT-book rows the fixture writes without posting them");
VRK_KNJIGA_SE_NE_SLAZE("postingFromForm", "Knjiga izlaznih računa, ",
                       "the return is computed from VAT-book rows the fixture writes without posting them");
// The second entry for the same test covers the posted order itself. Its credit side is 102,50 +
// 42,00 + 120,00 = 264,50 against 260,00 on the debit side, so it is out by 4,50, the difference
// between the typed 120,00 and the computed 115,50.
VRK_KNJIGA_SE_NE_SLAZE("postingFromForm", "Automatski nalog PDV03:",
                       "the user types the VAT due (120,00 over the computed 115,50), so the return's order is apart by "
                       "what was typed, as posted");
using vat::frmPrPdv2;
using vat::IzgledPrijave;

namespace {

// Lets a book row be written as a short list of column and value pairs. The keys are read as
// Latin-1, and a column given twice keeps its last value, because insert replaces the earlier one.
QVariantMap m(std::initializer_list<std::pair<const char*, QVariant>> l)
{
    QVariantMap out;
    for (const auto& [k, v] : l)
        out.insert(QLatin1String(k), v);
    return out;
}

// What the replaced print hook saw in one call. An empty redovi stands both for a report run
// without a recordset and for a recordset without rows, so the two cannot be told apart here.
struct Izvestaj
{
    QString ime;
    QStringList redovi;  // Godina|Mesec|Polje10 of the rows handed over
    // The hook in init() starts this at false and raises it when it finds a visible return window,
    // so the default of true is not what the tests read.
    bool videoSeProzor = true;
};

} // namespace

// Every test gets its own fixture from init(), and the window's two static hooks, for the report
// and for the posting dialog, are replaced there by recorders. A test that needs the real report
// or dialog puts the saved function back itself, and the next init() replaces it again. The
// windows are locals of the tests, so they are gone before cleanup() drops the fixture they work
// on.
class TstFrmPrPdv2 : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PrijavaFixture> f;
    // Filled by the print hook, one entry for each call, in call order; init() empties it.
    QList<Izvestaj> izvestaji;
    // Copies of the values the window offered, taken before anything could change them. Its size
    // also tells how often the posting step was reached, so an empty list shows that the window
    // stopped earlier.
    QList<vat::DijalogKnjizenja> dijalozi;
    // True makes the replaced dialog answer as if the user had left it by "Izlaz". A test may
    // switch it between two clicks, as postingFromForm does.
    bool odustaniOdKnjizenja = false;

    // The month of March in both books: the return of the engine's own
    // example (Polje10 1,000.00 ... Polje22 115.50).
    void knjige(int godina)
    {
        // Output VAT: 210 + 14 + 15 from the sales rows plus 21 from the last purchase row (18.90
        // + 2.10) gives Polje18 = 260.00. Input VAT: 63 + 12.60 + 42 + 8 + 18.90 = 144.50 in
        // Polje21, and 260.00 - 144.50 = 115.50 in Polje22. Changing a row here moves the expected
        // amounts of the computing and posting tests together. A failing QVERIFY leaves this
        // helper alone; the calling test goes on, already marked as failed.
        const QDate d(godina, 3, 15);
        QVERIFY(f->red("ira", 1, d, m({{"IznosRn", "1210"}, {"OsnObvez", "1000"}, {"PorObvez", "210"}})));
        QVERIFY(f->red("ira", 1, d, m({{"IznosRn", "214"}, {"OsnovicaNS", "214"}, {"OsnPotrNS", "200"}, {"PorPotrNS", "14"}})));
        // The 15 of this row counts in the 2025 layout alone: there Polje18 is 260.00, while the
        // 2006 layout, which has no column for it, gets 245.00 from the same books.
        QVERIFY(f->red("ira", 2, d, m({{"IznosRn", "115"}, {"OsnovicaSS", "115"}, {"OsnObvezSS", "100"}, {"PorObvezSS", "15"}})));
        QVERIFY(f->red("ira", 1, d, m({{"IznosRn", "50"}, {"Oslob", "50"}})));
        QVERIFY(f->red("ira", 1, d, m({{"IznosRn", "30"}, {"NePodl", "30"}})));
        QVERIFY(f->red("ira", 1, d, m({{"IznosRn", "20"}, {"Nulta", "20"}})));
        QVERIFY(f->red("ura", 1, d, m({{"PorOdbi", "63"}, {"PorNeodbi", "0"}})));
        // The part that may not be deducted, 8.40, stays out of the return: 12.60 is what reaches
        // the input side.
        QVERIFY(f->red("ura", 3, d, m({{"PorOdbi", "12.60"}, {"PorNeodbi", "8.40"}})));
        QVERIFY(f->red("ura", 4, d, m({{"PorOdbi", "42"}})));
        QVERIFY(f->red("ura", 5, d, m({{"PorOdbi", "8"}})));
        // This row works on both sides: the whole 21.00 is added to the output VAT, and 18.90 of
        // it is deducted as input VAT.
        QVERIFY(f->red("ura", 6, d, m({{"PorOdbi", "18.90"}, {"PorNeodbi", "2.10"}})));
    }
    void period(const QDate& pdvDatumDo)
    {
        // The lock date is put both in the Period row and in the options held in memory, since the
        // tests check the two separately and they must start equal. The date is the first open
        // day: 2025-04-01 locks March and leaves April open.
        QVERIFY(db::createTableIfMissing(f->con(), db::StrukturaBaze::periodTable()));
        QVERIFY(f->sql(QStringLiteral("INSERT INTO Period (Godina, DatumOd, DatumDo, PdvDatumDo) VALUES (2025, ?, ?, ?)"),
                       {QDateTime(QDate(2025, 1, 1), QTime(0, 0)), QDateTime(QDate(2025, 12, 31), QTime(0, 0)),
                        QDateTime(pdvDatumDo, QTime(0, 0))}));
        app::opcije().PdvDatumDo = pdvDatumDo;
    }
    // Reads the stored date without a condition, so it relies on period() having written the
    // single row of the table. Compare it with app::opcije().PdvDatumDo to see whether the stored
    // date and the one in memory moved together.
    QString lock() { return f->vrednost(QStringLiteral("SELECT PdvDatumDo FROM Period")).toDateTime().date().toString(Qt::ISODate); }

    // A saved return of the month with a firm name of its own.
    void obracun(const QString& godina, const QString& mesec, const QString& firma, const char* polje10 = "100")
    {
        // Address and filer are built from the firm's name, so a test can see from the text alone
        // which return a header was copied from. The output and input VAT are stored as 0, and the
        // columns not named here are left to the table. The text in polje10 is dereferenced right
        // after parsing, so it must be a valid amount.
        QVERIFY(f->sql(QStringLiteral("INSERT INTO pdvobr (Godina, Mesec, Firma, Adresa, OvlRadnik, Polje10, Polje13, Polje14) "
                                      "VALUES (?, ?, ?, ?, ?, ?, 0, 0)"),
                       {godina, mesec, firma, firma + QStringLiteral(" adresa"), firma + QStringLiteral(" lice"),
                        QVariant::fromValue(*Money::parse(QLatin1String(polje10)))}));
    }

    // Opens the window as Prikaz does, without its modal loop.
    std::unique_ptr<frmPrPdv2> otvori(IzgledPrijave izgled = IzgledPrijave::Od2025)
    {
        // The year box is filled for the newer layouts, and that change of text already makes the
        // window open its rows, so skup() can be checked right after this call. The year comes
        // from the program state: a test of another year must set Godina before calling. The
        // window is not shown, which is why the tests ask isVisibleTo() instead of isVisible().
        auto w = std::make_unique<frmPrPdv2>(izgled);
        if (w->obrazac().novije)
            w->txtZagl(1)->setText(app::appState().Godina);
        return w;
    }
    // Types year and month and leaves both boxes.
    static void mesec(frmPrPdv2& w, const QString& m, const QString& godina = QString())
    {
        // The handlers are called directly, so no focus or shown window is needed. The year goes
        // first because the month is looked up within it. The results, which say whether the focus
        // stays in the box, are dropped here. A month without a stored return brings up the
        // question "Obračunaj;Blanko", so its answer must be queued before this call.
        if (!godina.isEmpty())
            w.txtZagl(1)->setText(godina);
        w.txtZagl_Validate(1);
        w.txtZagl(0)->setText(m);
        w.txtZagl_Validate(0);
    }
    static void upisi(frmPrPdv2& w, int i, const QString& tekst)
    {
        // The number is the box's index and not the column's: 2 and 3 feed the output and input
        // sums, 12 shows Polje22 and 21 writes PoljeEl. The order of the three calls is that of a
        // user entering, typing and leaving; it is the leaving that can recompute the totals.
        w.txtPolje_GotFocus(i);
        w.txtPolje(i)->setText(tekst);
        w.txtPolje_LostFocus(i);
    }
    QString polje(const QString& kolona, const QString& mesec = QStringLiteral("03"))
    {
        // Reads what is stored, past the window's recordset, so an edit not yet saved does not
        // show. The year is fixed at 2025; tests of other years query the table themselves. The
        // column name is put into the SQL text and must be a constant, while the month is bound.
        return test::PrijavaFixture::iznos(
            f->vrednost(QStringLiteral("SELECT %1 FROM pdvobr WHERE Godina = '2025' AND Mesec = ?").arg(kolona), {mesec}));
    }
    QString tekst(const QString& kolona, const QString& mesec = QStringLiteral("03"))
    {
        // A null is spelled out because QVariant turns it into an empty text, and the stamp checks
        // must tell a column that was not written from one holding an empty text.
        const QVariant v =
            f->vrednost(QStringLiteral("SELECT %1 FROM pdvobr WHERE Godina = '2025' AND Mesec = ?").arg(kolona), {mesec});
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    // The counter of a table written by an older version.
    QString kljuc() const
    {
        // The two databases spell a self-numbering key differently, and the tests that rebuild
        // pdvobr by hand run on both.
        return f->postgres() ? QStringLiteral("ID INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                             : QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    static QString rs(frmPrPdv2& w, const char* kolona)
    {
        // The counterpart of polje(): this reads the window's own row with its pending edits. A
        // test that needs to show "typed but not stored" compares the two. The rows must be open,
        // since skup() is used without a check.
        const QVariant v = w.skup()->value(QLatin1String(kolona));
        return v.isNull() ? QStringLiteral("<null>") : test::PrijavaFixture::iznos(v);
    }

    // Runs the user's part on the posting dialog once it is up and active.
    static void naDijalogu(std::function<void(QDialog*)> radnja, int pokusaja = 200)
    {
        // Must be called before the click that opens the dialog: that click blocks in the dialog's
        // own loop, and the timer runs inside it. The dialog is known by its first box, Text1_0.
        // While it is not up yet the helper tries again every 10 ms, counting down from 200, about
        // two seconds in all. The action is captured by value because this function has returned
        // long before the timer fires.
        QTimer::singleShot(10, [radnja, pokusaja] {
            for (QWidget* t : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<QDialog*>(t);
                if (d && d->isVisible() && d->findChild<QLineEdit*>(QStringLiteral("Text1_0"))) {
                    d->activateWindow();
                    // Key presses and focus checks need an active window. If it does not become
                    // active the dialog is rejected, so that its loop ends and the test can go on
                    // to fail on its checks instead of hanging.
                    if (QTest::qWaitForWindowActive(d))
                        radnja(d);
                    else
                        d->reject();
                    return;
                }
            }
            if (pokusaja > 0)
                naDijalogu(radnja, pokusaja - 1);
        });
    }

    // The window's own report and dialog functions, kept so that postingDialog,
    // postingDialogByKeys and reportsRender can put them back.
    frmPrPdv2::PrikazIzvestaja pravaStampa;
    frmPrPdv2::DijalogZaKnjizenje praviDijalog;

private slots:
    // The rows added here are global: Qt Test runs every test once for each of them, and init()
    // picks the dialect up with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        // Saved once, before the first init() runs. Saving them in init() would pick up the
        // recorder left by the test before.
        pravaStampa = frmPrPdv2::prikazIzvestaja;
        praviDijalog = frmPrPdv2::dijalogKnjizenja;
    }

    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // The fixture goes into f after its setup has succeeded. When the case is skipped, f stays
        // empty and the reset in cleanup() does nothing.
        auto fx = std::make_unique<test::PrijavaFixture>();
        if (!fx->pripremiPrijavu(dialect))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        f = std::move(fx);
        auto& a = app::appState();
        // The firm's data are the source of the header for computed and blank returns, and the
        // tests compare these exact texts. They live in a state shared by the whole program, so
        // they are set anew for every test.
        a.NazivFirme = QStringLiteral("Firma doo");
        a.PibFirme = QStringLiteral("02000001");
        a.RegBrojFirme = QStringLiteral("30/31-00001-1");
        a.AdresaFirme = QStringLiteral("Njegoševa 1");
        a.MestoFirme = QStringLiteral("Podgorica");
        a.TelefonFirme = QStringLiteral("020 111 222");
        a.DirektorFirme = QStringLiteral("Marko Marković");
        a.SifraDelatnosti = QStringLiteral("4711");
        a.PibRadnika = QStringLiteral("1234567890123");
        // User and workstation end up in the stamps Kreirao, Ws, Menjao and WsMenjao. Tests change
        // the user between two saves to see which stamp a save wrote.
        db::runState().WinKorisnik = QStringLiteral("ana");
        db::runState().ImeRacunara = QStringLiteral("racunar1");
        izvestaji.clear();
        dijalozi.clear();
        odustaniOdKnjizenja = false;
        // Stands in for the report viewer. It looks for a visible return window at the moment of
        // the call, since printing is expected to hide it first, and then walks the recordset from
        // its first row to the end. Without a recordset the list of rows stays empty.
        frmPrPdv2::prikazIzvestaja = [this](const QString& ime, ado::Recordset* podaci) {
            Izvestaj i{ime, {}, false};
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<frmPrPdv2*>(w) && w->isVisible())
                    i.videoSeProzor = true;
            if (podaci)
                for (podaci->moveFirst(); podaci && !podaci->eof(); podaci->moveNext())
                    i.redovi << QStringLiteral("%1|%2|%3").arg(podaci->value(QStringLiteral("Godina")).toString(),
                                                               podaci->value(QStringLiteral("Mesec")).toString(),
                                                               test::PrijavaFixture::iznos(podaci->value(QStringLiteral("Polje10"))));
            izvestaji << i;
        };
        // Stands in for the modal dialog. The values are copied as offered and handed back
        // unchanged, so an accepted posting uses the window's own suggestions.
        frmPrPdv2::dijalogKnjizenja = [this](vat::DijalogKnjizenja& d) {
            dijalozi << d;
            return !odustaniOdKnjizenja;
        };
    }
    void cleanup() { f.reset(); }

    void layoutByYear_data()
    {
        QTest::addColumn<QString>("godina");
        QTest::addColumn<QString>("ime");
        QTest::addColumn<QString>("naslov");
        QTest::addColumn<QString>("godinaUKutiji");
        QTest::newRow("2025") << "2025" << "frmPrPdv2_25" << "Mesečna prijava za obračun PDV / PR PDV-2 od 2025 godine"
                              << "2025";
        QTest::newRow("2024") << "2024" << "frmPrPdv2_06" << "Mesečna prijava za obračun PDV / PR PDV-2" << "2024";
        QTest::newRow("2005") << "2005" << "frmPrPdv2" << "Mesečna prijava za obračun PDV / PR PDV-2" << "";
    }
    // The menu's choice by year opens the layout's window; the oldest one
    // opens with empty boxes and without the lock, XML and posting buttons.
    void layoutByYear()
    {
        QFETCH(QString, godina);
        QFETCH(QString, ime);
        QFETCH(QString, naslov);
        QFETCH(QString, godinaUKutiji);
        app::appState().Godina = godina;
        vat::registrujForme();
        QString vidjen, kutija;
        QStringList dugmad;
        // Runs inside the modal loop that app::otvoriFormu starts. The findings are stored and
        // compared after the window is gone: a failed comparison in here would return from the
        // lambda before the closing click, and the loop would not end. Button 1 closes the window
        // and lets otvoriFormu return.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<frmPrPdv2*>(QApplication::activeModalWidget());
            if (!w)
                return;
            vidjen = w->objectName() + u'|' + w->windowTitle();
            kutija = w->txtZagl(1)->text() + u'|' + w->txtZagl(0)->text();
            for (int i = 0; i < frmPrPdv2::kBrojDugmadi; ++i)
                if (w->cmdPr(i)->isVisibleTo(w))
                    dugmad << QString::number(i);
            w->cmdPr_Click(1);
        });
        QVERIFY(app::otvoriFormu(vat::izgledZaGodinu(godina) == IzgledPrijave::Od2025   ? "frmPrPdv2_25"
                                 : vat::izgledZaGodinu(godina) == IzgledPrijave::Od2006 ? "frmPrPdv2_06"
                                                                                        : "frmPrPdv2",
                                 {}, true)
                    .uspeh);
        QCOMPARE(vidjen, ime + u'|' + naslov);
        QCOMPARE(kutija, godinaUKutiji + u'|');
        // Buttons 4, 6 and 7 are hidden on opening in all three layouts: deleting, posting and
        // locking come up later, if at all. Button 5, the XML one, is what separates the newer
        // layouts from the oldest in this list.
        QCOMPARE(dugmad, godina == u"2005" ? QStringList({"0", "1", "2", "3"}) : QStringList({"0", "1", "2", "3", "5"}));
        // The registry of forms outlives the test, so the three names registered above are taken
        // out again.
        for (const char* n : {"frmPrPdv2_25", "frmPrPdv2_06", "frmPrPdv2"})
            app::odjaviFormu(QLatin1String(n));
    }

    // "Obračunaj" for March: the engine's return shown and saved with the
    // creation stamps; a second save in the same visit stamps them again;
    // a return entered again stamps the change columns.
    void computedReturnWithStamps()
    {
        knjige(2025);
        auto w = otvori();
        QVERIFY(w->skup());
        // The question's two buttons are renamed: Yes stands for "Obračunaj" and No for "Blanko".
        // Every test that enters a new month queues one of them, or Cancel, first.
        f->messages.answer(MsgYes);
        mesec(*w, QStringLiteral("3"));
        QCOMPARE(w->txtZagl(0)->text(), QStringLiteral("03"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Obračun obaveza PDV"));
        QCOMPARE(f->messages.last().captions, QStringLiteral("Obračunaj;Blanko"));
        QVERIFY(w->bNoviObracun());
        QCOMPARE(polje("Polje10"), QStringLiteral("1000.00"));
        QCOMPARE(polje("Polje10_15"), QStringLiteral("100.00"));
        QCOMPARE(polje("Polje18"), QStringLiteral("260.00"));
        QCOMPARE(polje("Polje21"), QStringLiteral("144.50"));
        // 260.00 - 144.50 = 115.50. The credit stays null here, because the computed return leaves
        // the side that does not apply unwritten; the totals recomputed while typing write 0.00
        // there instead.
        QCOMPARE(polje("Polje22"), QStringLiteral("115.50"));
        QCOMPARE(polje("Polje23"), QStringLiteral("<null>"));
        QCOMPARE(polje("PoljeEl"), QStringLiteral("<null>"));
        QCOMPARE(tekst("Kreirao") + u'|' + tekst("Ws") + u'|' + tekst("Menjao"), QStringLiteral("ana|racunar1|<null>"));
        QCOMPARE(tekst("Firma") + u'|' + tekst("OvlRadnik") + u'|' + tekst("PIBRadnika"),
                 QStringLiteral("Firma doo|Marko Marković|1234567890123"));
        QVERIFY(!f->vrednost(QStringLiteral("SELECT DatumObracuna FROM pdvobr")).isNull());
        // The boxes show the row with two decimals.
        QCOMPARE(w->txtPolje(12)->text(), QStringLiteral("115,50"));
        QVERIFY(w->cmdPr(6)->isVisibleTo(w.get()));

        // A different user makes the next save visible. The return still counts as new, so Kreirao
        // is overwritten with "bojan" and Menjao stays null.
        db::runState().WinKorisnik = QStringLiteral("bojan");
        upisi(*w, 21, QStringLiteral("12"));
        w->cmdPr_Click(3);
        QCOMPARE(polje("PoljeEl"), QStringLiteral("12.00"));
        QCOMPARE(tekst("Kreirao") + u'|' + tekst("Menjao"), QStringLiteral("bojan|<null>"));

        // Entered again: an older return now.
        mesec(*w, QStringLiteral("03"));
        QVERIFY(!w->bNoviObracun());
        db::runState().WinKorisnik = QStringLiteral("ceca");
        upisi(*w, 21, QStringLiteral("13"));
        w->cmdPr_Click(3);
        QCOMPARE(tekst("Kreirao") + u'|' + tekst("Menjao") + u'|' + tekst("WsMenjao"),
                 QStringLiteral("bojan|ceca|racunar1"));
        QVERIFY(!f->vrednost(QStringLiteral("SELECT DatumIzmene FROM pdvobr")).isNull());
        QCOMPARE(f->izvestajaOGresci(), 0);
    }

    // "Blanko": June after March and May copies May's header; January with
    // only February takes the firm's data; nothing is stored until saved.
    void blankCopiesHeader()
    {
        // March, May and February are stored and two of them deleted, then March is stored again.
        // This leaves March as the row added last while May is the later month, so a header taken
        // from the newest row instead of the latest month would show "Mart doo".
        obracun("2025", "03", "Mart doo");
        obracun("2025", "05", "Maj doo");
        obracun("2025", "02", "Februar doo");
        QVERIFY(f->sql("DELETE FROM pdvobr WHERE Mesec = '03'") && f->sql("DELETE FROM pdvobr WHERE Mesec = '02'"));
        obracun("2025", "03", "Mart doo");
        auto w = otvori();
        f->messages.answer(MsgNo);
        mesec(*w, QStringLiteral("6"));
        // A blank return does not count as a new computed one, and this flag is what decides
        // between the creation and the change stamps when it is saved below.
        QVERIFY(!w->bNoviObracun());
        QCOMPARE(w->txtFirma(0)->text(), QStringLiteral("Maj doo"));
        QCOMPARE(w->txtFirma(5)->text(), QStringLiteral("Maj doo adresa"));
        QCOMPARE(w->txtFirma(7)->text(), QStringLiteral("Maj doo lice"));
        QCOMPARE(w->txtPolje(10)->text(), QString());
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM pdvobr WHERE Mesec = '06'").toInt(), 0);
        w->cmdPr_Click(3);
        QCOMPARE(tekst("Firma", "06"), QStringLiteral("Maj doo"));
        // A blank return is no computed one: its save stamps the change.
        QCOMPARE(tekst("Menjao", "06"), QStringLiteral("ana"));

        // With February as the sole return, January has nothing before it to copy from. The header
        // then comes from the program state, and the firm's address and phone also fill boxes 10
        // and 9.
        QVERIFY(f->sql("DELETE FROM pdvobr"));
        obracun("2025", "02", "Februar doo");
        auto w2 = otvori();
        f->messages.answer(MsgNo);
        mesec(*w2, QStringLiteral("01"));
        QCOMPARE(w2->txtFirma(0)->text(), QStringLiteral("Firma doo"));
        QCOMPARE(w2->txtFirma(7)->text(), QStringLiteral("Marko Marković"));
        QCOMPARE(w2->txtFirma(10)->text(), QStringLiteral("Njegoševa 1"));
        QCOMPARE(w2->txtFirma(9)->text(), QStringLiteral("020 111 222"));
        // Cancel: nothing added (January, left for July, is stored as the
        // move away from it stores it).
        f->messages.answer(MsgCancel);
        mesec(*w2, QStringLiteral("07"));
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM pdvobr WHERE Mesec = '07'").toInt(), 0);
    }

    void headerBoxes()
    {
        auto w = otvori();
        // An empty box and a month that is none keep the focus.
        QVERIFY(w->txtZagl_Validate(0));
        w->txtZagl(0)->setText(QStringLiteral("13"));
        QVERIFY(w->txtZagl_Validate(0));
        w->txtZagl(0)->setText(QStringLiteral("x"));
        QVERIFY(w->txtZagl_Validate(0));
        w->txtZagl(0)->setText(QStringLiteral("+5"));
        QVERIFY(w->txtZagl_Validate(0));
        QCOMPARE(f->messages.last().text, QStringLiteral("Mesec mora biti broj od 1 do 12."));
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM pdvobr").toInt(), 0);
        // Panels and the delete button.
        QVERIFY(w->picObracun()->isVisibleTo(w.get()) && !w->picPodaciFirme()->isVisibleTo(w.get()));
        // The two panels take turns: the hidden one is disabled too, and the button's text names
        // the panel the next click will bring up.
        w->cmdPr_Click(2);
        QVERIFY(!w->picObracun()->isVisibleTo(w.get()) && w->picPodaciFirme()->isVisibleTo(w.get()));
        QCOMPARE(w->cmdPr(2)->text(), QStringLiteral("obracun"));
        w->cmdPr_Click(2);
        QCOMPARE(w->cmdPr(2)->text(), QStringLiteral("Firma"));
        QVERIFY(w->picObracun()->isEnabled() && !w->picPodaciFirme()->isEnabled());
        // No rows yet: the top panel does not offer deleting.
        w->picVrh_Click();
        QVERIFY(!w->cmdPr(4)->isVisibleTo(w.get()));
    }

    // A table that cannot be brought up to its columns: reported, no rows,
    // and nothing that needs them does anything; the next change of a
    // header box tries again.
    void openingFailsThenRetries()
    {
        // A view under the table's name can be read, but ALTER TABLE cannot add columns to it.
        // That gives a failure in the middle of opening on both databases without damaging the
        // connection.
        QVERIFY(f->sql("DROP TABLE pdvobr"));
        QVERIFY(f->sql("CREATE VIEW pdvobr AS SELECT '2025' AS Godina, '03' AS Mesec, 1 AS Polje23, 1 AS Polje10_7, "
                       "1 AS Polje10_15"));
        auto w = otvori();
        QVERIFY(!w->skup());
        QCOMPARE(f->izvestajaOGresci(), 1);
        // Each change of a header box while no rows are open tries to open them again, so the
        // second failure brings the count of reports to 2.
        w->txtZagl(0)->setText(QStringLiteral("03"));
        QCOMPARE(f->izvestajaOGresci(), 2);
        f->messages.clear();
        // Without rows the month box may be left: false lets the focus go. Saving, deleting,
        // posting and locking, and Shift with the right button, must then stay silent, so the
        // messages were cleared just before.
        QVERIFY(!w->txtZagl_Validate(0));
        for (int i : {3, 4, 6, 7})
            w->cmdPr_Click(i);
        w->picVrh_MouseUp(Qt::RightButton, Qt::ShiftModifier);
        QVERIFY(f->messages.shown().isEmpty());
        QVERIFY(f->sql("DROP VIEW pdvobr"));
        // The text need not be a full year; the change alone triggers the retry. There is now no
        // pdvobr at all, and the opening still has to succeed without a report.
        w->txtZagl(1)->setText(QStringLiteral("202"));
        QVERIFY(w->skup());
        QCOMPARE(f->izvestajaOGresci(), 0);
    }

    void totals_data()
    {
        QTest::addColumn<QStringList>("unos");   // index=value
        QTest::addColumn<QString>("ocekivano"); // Polje18..23 without 20
        // Traced: Polje18 = 100 + 10 + 2 + 5 = 117; Polje19 = 40 + 20 + 2 + 0 = 62; Polje21 = 62 -
        // 12 = 50; Polje22 = 117 - 50 = 67 and Polje23 = 0. Box 2 comes last because it triggers
        // the sums, while boxes 9, 16 and 17 do not: values typed into those wait for such a box
        // to be left.
        QTest::newRow("payable") << QStringList{"17=5", "16=2", "3=40", "4=20", "5=2", "6=0", "9=12", "15=10", "2=100"}
                                 << "117.00|62.00|50.00|67.00|0.00";
        QTest::newRow("equal") << QStringList{"9=0", "3=50", "2=50"} << "50.00|50.00|50.00|0.00|0.00";
        // 80 of input against 50 of output leaves a credit of 30.00 in Polje23, and Polje22
        // becomes 0.00 rather than -30.00.
        QTest::newRow("credit") << QStringList{"9=0", "3=80", "2=50"} << "50.00|80.00|80.00|0.00|30.00";
    }
    void totals()
    {
        QFETCH(QStringList, unos);
        QFETCH(QString, ocekivano);
        auto w = otvori();
        f->messages.answer(MsgNo);
        mesec(*w, QStringLiteral("03"));
        for (const QString& u : unos)
            upisi(*w, u.section(u'=', 0, 0).toInt(), u.section(u'=', 1));
        QCOMPARE(QStringList({rs(*w, "Polje18"), rs(*w, "Polje19"), rs(*w, "Polje21"), rs(*w, "Polje22"),
                              rs(*w, "Polje23")})
                     .join(u'|'),
                 ocekivano);
        // The bound boxes show them.
        QCOMPARE(w->txtPolje(7)->text(), ocekivano.section(u'|', 0, 0).replace(u'.', u','));
    }

    // A stored operand of 0.125 counts 0.12 (and 0.135 counts 0.14); a box
    // that triggers nothing leaves the totals until a trigger box is left.
    void totalsRoundAndWaitForTrigger()
    {
        obracun("2025", "03", "Mart doo");
        // Sets every column the totals read, so that the two odd amounts alone decide the result.
        // Both lie exactly between two cents, and each goes to the even one: 0.125 to 0.12 and
        // 0.135 to 0.14.
        QVERIFY(f->sql("UPDATE pdvobr SET Polje13 = 0.125, Polje14 = 0.135, Polje15 = 0, Polje16 = 0, Polje17 = 0, "
                       "Polje20 = 0, Polje13_7 = 0, Polje13_15 = 0, Polje16_I = 0"));
        auto w = otvori();
        mesec(*w, QStringLiteral("03"));
        // Leaving the box without typing is enough to recompute from the stored amounts. The
        // credit is 0.14 - 0.12 = 0.02, taken from the rounded values.
        w->txtPolje_LostFocus(2);
        QCOMPARE(rs(*w, "Polje18"), QStringLiteral("0.12"));
        QCOMPARE(rs(*w, "Polje19"), QStringLiteral("0.14"));
        QCOMPARE(rs(*w, "Polje23"), QStringLiteral("0.02"));
        upisi(*w, 17, QStringLiteral("5"));
        QCOMPARE(rs(*w, "Polje18"), QStringLiteral("0.12"));
        upisi(*w, 16, QStringLiteral("1"));
        upisi(*w, 9, QStringLiteral("1"));
        QCOMPARE(rs(*w, "Polje18"), QStringLiteral("0.12"));
        // Now the three waiting values count at once: Polje18 = 0.12 + 5 + 1 = 6.12, Polje21 =
        // 0.14 - 1 = -0.86, and Polje22 = 6.12 + 0.86 = 6.98. The input side may go below zero,
        // and it then adds to the VAT due.
        w->txtPolje_LostFocus(14);
        QCOMPARE(rs(*w, "Polje18"), QStringLiteral("6.12"));
        QCOMPARE(rs(*w, "Polje21"), QStringLiteral("-0.86"));
        QCOMPARE(rs(*w, "Polje22"), QStringLiteral("6.98"));
        QCOMPARE(rs(*w, "Polje23"), QStringLiteral("0.00"));
    }

    // The VAT lock: March locked before 1 April, April open; the lock
    // button moves the period on; a failing write leaves all as it was.
    void periodLock()
    {
        period(QDate(2025, 4, 1));
        app::opcije().Zakljucaj = true;
        obracun("2025", "03", "Mart doo");
        obracun("2025", "04", "April doo");
        obracun("2025", "12", "Decembar doo");
        auto w = otvori();
        mesec(*w, QStringLiteral("03"));
        QVERIFY(w->bZakljucan());
        QVERIFY(w->txtPolje(10)->isReadOnly());
        QVERIFY(!w->cmdPr(4)->isEnabled());
        QVERIFY(!w->cmdPr(7)->isEnabled() && !w->cmdPr(7)->isVisibleTo(w.get()));
        // Leaving a trigger box in a locked month computes nothing.
        QVERIFY(f->sql("UPDATE pdvobr SET Polje18 = 9 WHERE Mesec = '03'"));
        QVERIFY(w->skup()->resync());
        w->txtPolje_LostFocus(2);
        QCOMPARE(rs(*w, "Polje18"), QStringLiteral("9.00"));
        mesec(*w, QStringLiteral("04"));
        QVERIFY(!w->bZakljucan());
        QVERIFY(!w->txtPolje(10)->isReadOnly());
        QVERIFY(w->cmdPr(4)->isEnabled() && w->cmdPr(7)->isVisibleTo(w.get()));

        // A failing write of the lock date: reported, nothing changes.
        const bool pg = f->postgres();
        // A trigger refuses updates of Period, so the lock fails at its write. PostgreSQL needs a
        // function for the trigger to call, while SQLite takes the statement in the trigger
        // itself.
        QVERIFY(pg ? f->sql("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'zabranjeno'; END $$ "
                            "LANGUAGE plpgsql")
                         && f->sql("CREATE TRIGGER odbij BEFORE UPDATE ON Period FOR EACH ROW EXECUTE FUNCTION odbij()")
                   : f->sql("CREATE TRIGGER odbij BEFORE UPDATE ON Period BEGIN SELECT RAISE(ABORT, 'zabranjeno'); END"));
        mesec(*w, QStringLiteral("04"));
        w->cmdPr_Click(7);
        QCOMPARE(f->izvestajaOGresci(), 1);
        // After the refusal three places must agree with the state before the click: the stored
        // date, the date in memory and the row, which must have no pending mark of being locked.
        QCOMPARE(lock(), QStringLiteral("2025-04-01"));
        QCOMPARE(app::opcije().PdvDatumDo, QDate(2025, 4, 1));
        QVERIFY(w->skup()->editMode() == ado::EditMode::None);
        QVERIFY(pg ? f->sql("DROP TRIGGER odbij ON Period") : f->sql("DROP TRIGGER odbij"));

        // The same click now succeeds. The lock date becomes the first day after the shown month,
        // and the message names the day before it: for April, 2025-05-01 and 30.04.2025.
        w->cmdPr_Click(7);
        QCOMPARE(lock(), QStringLiteral("2025-05-01"));
        QCOMPARE(app::opcije().PdvDatumDo, QDate(2025, 5, 1));
        QCOMPARE(f->messages.last().text, QStringLiteral("Zaključano - sada možete knjižiti samo datume posle 30.04.2025"));
        QCOMPARE(f->messages.last().title, QString());
        // The row's mark is written by the next save.
        QVERIFY(f->vrednost("SELECT Zakljucen FROM pdvobr WHERE Mesec = '04'").isNull()
                || f->vrednost("SELECT Zakljucen FROM pdvobr WHERE Mesec = '04'").toInt() == 0);
        w->cmdPr_Click(3);
        QCOMPARE(f->vrednost("SELECT Zakljucen FROM pdvobr WHERE Mesec = '04'").toInt(), 1);
        // The shown month stays open until it is entered again.
        QVERIFY(!w->bZakljucan());
        // December checks the turn of the year: the first day after it is 2026-01-01. The jump
        // from May also closes the months in between, since one date serves as the whole lock.
        mesec(*w, QStringLiteral("12"));
        w->cmdPr_Click(7);
        QCOMPARE(lock(), QStringLiteral("2026-01-01"));
        QCOMPARE(f->messages.last().text, QStringLiteral("Zaključano - sada možete knjižiti samo datume posle 31.12.2025"));
        // Lock off: the button does nothing.
        app::opcije().Zakljucaj = false;
        const int poruka = f->messages.shown().size();
        w->cmdPr_Click(7);
        QCOMPARE(f->messages.shown().size(), poruka);
    }

    void printChoosesReport_data()
    {
        QTest::addColumn<int>("izgled");
        QTest::addColumn<QString>("godina");
        QTest::addColumn<QString>("mesec");
        QTest::addColumn<QString>("ime");
        // The layouts go through the data table as int, and printChoosesReport casts them back.
        const int i06 = int(IzgledPrijave::Od2006), i25 = int(IzgledPrijave::Od2025), i05 = int(IzgledPrijave::Pre2006);
        QTest::newRow("2012") << i06 << "2012" << "11" << "PRPDV2_06";
        QTest::newRow("2013/06") << i06 << "2013" << "06" << "PRPDV2_06";
        // The report changes within a year here: June 2013 still takes the old one and July the
        // next. The other limits tested are January 2018 and, on the 2025 layout, the year 2025.
        QTest::newRow("2013/07") << i06 << "2013" << "07" << "PRPDV2_13_17";
        QTest::newRow("2014") << i06 << "2014" << "01" << "PRPDV2_13_17";
        QTest::newRow("2017") << i06 << "2017" << "12" << "PRPDV2_13_17";
        QTest::newRow("2018") << i06 << "2018" << "01" << "PRPDV2_18";
        QTest::newRow("2024") << i06 << "2024" << "05" << "PRPDV2_18";
        QTest::newRow("2025 on the older form") << i06 << "2025" << "05" << "PRPDV2_18";
        QTest::newRow("2025") << i25 << "2025" << "05" << "PRPDV2_25";
        QTest::newRow("2024 on the 2025 form") << i25 << "2024" << "05" << "PRPDV2_18";
        QTest::newRow("2013/07 on the 2025 form") << i25 << "2013" << "07" << "PRPDV2_13_17";
        QTest::newRow("before 2006") << i05 << "2005" << "1" << "PRPDV2";
        // On the oldest layout neither year nor month matters, which is why a 2025 date still
        // gives PRPDV2.
        QTest::newRow("before 2006, any year") << i05 << "2025" << "12" << "PRPDV2";
    }
    void printChoosesReport()
    {
        QFETCH(int, izgled);
        QFETCH(QString, godina);
        QFETCH(QString, mesec);
        QFETCH(QString, ime);
        QCOMPARE(frmPrPdv2::izvestajZa(IzgledPrijave(izgled), godina, mesec), ime);
    }

    // Print saves the row, hands the report the row of the boxes with the
    // window out of sight, and the window shows the working year again.
    void printHandsRow()
    {
        obracun("2025", "03", "Mart doo", "100");
        obracun("2025", "04", "April doo", "200");
        auto w = otvori();
        // The window has to be really shown here: otherwise finding it out of sight during the
        // report would prove nothing.
        w->show();
        mesec(*w, QStringLiteral("04"));
        // The edit is left unsaved on purpose. Both the row handed to the report and the stored
        // one must hold 250.00, which needs the save to come before the report.
        upisi(*w, 10, QStringLiteral("250"));
        w->txtZagl(1)->setText(QStringLiteral("2025"));
        w->cmdPr_Click(0);
        QCOMPARE(izvestaji.size(), 1);
        QCOMPARE(izvestaji[0].ime, QStringLiteral("PRPDV2_25"));
        QCOMPARE(izvestaji[0].redovi, QStringList{"2025|04|250.00"});
        QVERIFY(!izvestaji[0].videoSeProzor);
        QCOMPARE(polje("Polje10", "04"), QStringLiteral("250.00"));
        QCOMPARE(w->txtZagl(1)->text(), QStringLiteral("2025"));
        // Without rows the report still runs, without data.
        auto prazan = std::make_unique<frmPrPdv2>(IzgledPrijave::Od2025);
        // Without a connection the window gets no rows when its year box changes. The pointer
        // belongs to the shared run state and is put back before anything else queries the
        // database.
        db::runState().conBaza = nullptr;
        prazan->txtZagl(1)->setText(QStringLiteral("2025"));
        prazan->cmdPr_Click(0);
        db::runState().conBaza = &f->con();
        QCOMPARE(izvestaji.size(), 2);
        QCOMPARE(izvestaji[1].redovi, QStringList());
    }

    // "&Knjiži": an edit saved first, the rows read again (a change of
    // another workstation is there), the dialog's values posted, the row
    // marked and stamped; "Izlaz" in the dialog writes nothing.
    void postingFromForm()
    {
        // The lock starts at the first of March, so the month is open and may be posted.
        period(QDate(2025, 3, 1));
        app::opcije().Zakljucaj = true;
        knjige(2025);
        auto w = otvori();
        f->messages.answer(MsgYes);
        mesec(*w, QStringLiteral("03"));
        QCOMPARE(polje("Polje22"), QStringLiteral("115.50"));
        // Another workstation fills the gas line meanwhile.
        QVERIFY(f->sql("UPDATE pdvobr SET PoljeEl_Ulazni = 7 WHERE Mesec = '03'"));
        // The typed amount goes into Polje22 and is not saved by the test. The other change was
        // made to a different column, so the save does not collide with it, and both have to
        // survive.
        upisi(*w, 12, QStringLiteral("120"));
        odustaniOdKnjizenja = true;
        // The dialog is refused, yet the save before it stands: Polje22 is 120.00, no ledger line
        // exists and the foreign change, 7.00, is visible in the window's row.
        w->cmdPr_Click(6);
        QVERIFY2(f->izvestajaOGresci() == 0, qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(polje("Polje22"), QStringLiteral("120.00"));
        QCOMPARE(dijalozi.size(), 1);
        // The order of the offered values: the date, which is the month's last day, then the order
        // number, the document and four accounts.
        QCOMPARE(QStringList(dijalozi[0].begin(), dijalozi[0].end()),
                 QStringList({"31.03.2025", "PDV03", "PDV 03/2025", "4700", "2700", "4790", "2790"}));
        QCOMPARE(f->stavke("PDV03"), QStringList());
        QCOMPARE(rs(*w, "PoljeEl_Ulazni"), QStringLiteral("7.00"));

        odustaniOdKnjizenja = false;
        db::runState().WinKorisnik = QStringLiteral("knjigovodja");
        w->cmdPr_Click(6);
        // Each line reads ordinal, account, debit, credit and protocol. The input VAT is split: 63
        // + 12.60 + 8 + 18.90 = 102.50 goes to 2700, and the 42.00 of the fourth purchase kind
        // goes to 2740. The last line is the typed 120.00, not the computed amount.
        QCOMPARE(f->stavke("PDV03"), QStringList({"1|2700|0.00|102.50|879000001", "2|4700|260.00|0.00|879000001",
                                                   "3|2740|0.00|42.00|879000001", "4|4790|0.00|120.00|879000001"}));
        QCOMPARE(f->vrednost("SELECT Zakljucen FROM pdvobr").toInt(), 1);
        // Posting moves the lock as well, to the day after the order's date.
        QCOMPARE(lock(), QStringLiteral("2025-04-01"));
        QCOMPARE(f->messages.last().text, QStringLiteral("Kreiran nalog za knjiženje PDV03"));
        QCOMPARE(polje("PoljeEl_Ulazni"), QStringLiteral("7.00"));
        QVERIFY(w->skup()->editMode() == ado::EditMode::None);
        QCOMPARE(f->izvestajaOGresci(), 0);
    }

    // The posting dialog itself: its caption, description and seven rows;
    // the order number typed there is the one posted.
    void postingDialog()
    {
        knjige(2025);
        auto w = otvori();
        f->messages.answer(MsgYes);
        mesec(*w, QStringLiteral("03"));
        frmPrPdv2::dijalogKnjizenja = praviDijalog;
        QStringList vidjeno;
        // Set up before the click, because the click does not return until the dialog is closed.
        // The texts are gathered here and compared afterwards.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            vidjeno << d->windowTitle();
            for (int i = 0; i < 7; ++i) {
                auto* e = d->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i));
                // One entry per row in the form caption=text/longest input, so "Broj
                // Naloga:=PDV03/6" also fixes that the number takes at most six characters.
                vidjeno << d->findChild<QLabel*>(QStringLiteral("Label1_%1").arg(i))->text() + u'=' + e->text() + u'/'
                               + QString::number(e->maxLength());
            }
            d->findChild<QLineEdit*>(QStringLiteral("Text1_1"))->setText(QStringLiteral("PDV3X"));
            d->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        });
        w->cmdPr_Click(6);
        QCOMPARE(vidjeno, QStringList({"Knjiženje obračuna u finansijsko",
                                       "Datum naloga:=31.03.2025/10", "Broj Naloga:=PDV03/6", "Dokument:=PDV 03/2025/15",
                                       "Izlazni PDV:=4700/10", "Ulazni PDV:=2700/10", "Konto Obaveze:=4790/10",
                                       "Konto Pdv Krdit:=2790/10"}));
        QCOMPARE(f->stavke("PDV3X").size(), 4);
        QCOMPARE(f->messages.last().text, QStringLiteral("Kreiran nalog za knjiženje PDV3X"));
    }

    // The program's own date format has a two-digit year: the dialog shows
    // the date so once it is left, and what it gives back still posts, the
    // offered date and typed ones alike; a text that is no date keeps the
    // dialog open and "Izlaz" then writes nothing.
    void postingDialogByKeys_data()
    {
        QTest::addColumn<QString>("kucano");  // empty: the offered date as it stands
        QTest::addColumn<QString>("prikazano");
        QTest::addColumn<QDate>("datum");
        QTest::newRow("offered") << QString() << QStringLiteral("31.03.25") << QDate(2025, 3, 31);
        QTest::newRow("typed in full") << QStringLiteral("30.03.2025") << QStringLiteral("30.03.25") << QDate(2025, 3, 30);
        QTest::newRow("typed with slashes") << QStringLiteral("31/03/2025") << QStringLiteral("31.03.25")
                                            << QDate(2025, 3, 31);
        QTest::newRow("two-digit year") << QStringLiteral("29.3.25") << QStringLiteral("29.03.25") << QDate(2025, 3, 29);
    }
    void postingDialogByKeys()
    {
        QFETCH(QString, kucano);
        QFETCH(QString, prikazano);
        QFETCH(QDate, datum);
        // The format is kept in two shared places and both are changed. The scope guard puts them
        // back even when a failed check returns from the test early; otherwise the later tests
        // would run with two-digit years.
        const QString stariFormat = db::runState().FormatDatuma;
        db::runState().FormatDatuma = QStringLiteral("dd.MM.yy");
        app::opcije().FormatDatuma = QStringLiteral("dd.MM.yy");
        const auto vrati = qScopeGuard([&] {
            db::runState().FormatDatuma = stariFormat;
            app::opcije().FormatDatuma = stariFormat;
        });
        period(QDate(2025, 3, 1));
        app::opcije().Zakljucaj = true;
        knjige(2025);
        auto w = otvori();
        f->messages.answer(MsgYes);
        mesec(*w, QStringLiteral("03"));
        frmPrPdv2::dijalogKnjizenja = praviDijalog;

        // First a text that is no date: the dialog keeps it and its focus,
        // and leaving by Esc posts nothing.
        QString ostalo;
        // Ctrl+A selects the offered date so that the typed keys replace it. Tab then tries to
        // leave the box, and the text is recorded if the focus is still there; otherwise a marker
        // is stored that cannot match.
        naDijalogu([&](QDialog* d) {
            auto* e = d->findChild<QLineEdit*>(QStringLiteral("Text1_0"));
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, QStringLiteral("32.03.2025"));
            QTest::keyClick(e, Qt::Key_Tab);
            ostalo = QApplication::focusWidget() == e ? e->text() : QStringLiteral("<otišao>");
            QTest::keyClick(e, Qt::Key_Escape);
        });
        w->cmdPr_Click(6);
        QCOMPARE(ostalo, QStringLiteral("32.03.2025"));
        QVERIFY(f->stavke("PDV03").isEmpty());
        // The refused dialog must leave the row unmarked as well. A null also counts here, since
        // it converts to 0.
        QCOMPARE(f->vrednost("SELECT Zakljucen FROM pdvobr").toInt(), 0);

        QString vidjeno;
        naDijalogu([&](QDialog* d) {
            auto* e = d->findChild<QLineEdit*>(QStringLiteral("Text1_0"));
            QCOMPARE(QApplication::focusWidget(), e);
            if (!kucano.isEmpty()) {
                QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(e, kucano);
            }
            // Enter leaves the box, and this rewrites the date in the program's format. The text
            // is read after it, so that what the user sees just before pressing OK is what gets
            // compared.
            QTest::keyClick(e, Qt::Key_Return);
            vidjeno = e->text();
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
        });
        w->cmdPr_Click(6);
        QCOMPARE(vidjeno, prikazano);
        QVERIFY2(f->izvestajaOGresci() == 0, qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(f->messages.last().text, QStringLiteral("Kreiran nalog za knjiženje PDV03"));
        // With the computed amount left alone the order balances: 102.50 + 42.00 + 115.50 =
        // 260.00.
        QCOMPARE(f->stavke("PDV03"), QStringList({"1|2700|0.00|102.50|879000001", "2|4700|260.00|0.00|879000001",
                                                   "3|2740|0.00|42.00|879000001", "4|4790|0.00|115.50|879000001"}));
        // The two-digit year must come back as the full date, in the lines as well as in the
        // order's header.
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM tPromet WHERE Nalog = 'PDV03' AND Datum = ?",
                             {datum}).toInt(), 4);
        QCOMPARE(f->vrednost("SELECT DatumNaloga FROM tPrometBr WHERE Nalog = 'PDV03'").toDate(), datum);
        QCOMPARE(f->vrednost("SELECT Zakljucen FROM pdvobr").toInt(), 1);
        // The lock follows the date of the order and not the end of the month: an order dated 29
        // March moves it to 2025-03-30.
        QCOMPARE(lock(), datum.addDays(1).toString(Qt::ISODate));
    }

    // Through Prikaz: print hides the window and it comes back after the
    // report, with the invoice-date box shown for OpcijaKuf.
    void printBringsWindowBack()
    {
        app::opcije().OpcijaKuf = true;
        obracun("2025", "03", "Mart doo");
        frmPrPdv2 w(IzgledPrijave::Od2025);
        int prikazano = 0;
        bool kutija = false;
        QTimer t;
        t.setInterval(10);
        // Ticks every 10 ms inside the modal loop and counts the times it finds the window up. The
        // first time it prints, which hides the window. The second count can come only once the
        // window is visible again, and then the timer stops and the window is closed.
        connect(&t, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() != &w || !w.isVisible())
                return;
            ++prikazano;
            if (prikazano == 1) {
                kutija = w.chkDatumRacuna()->isVisibleTo(&w);
                w.txtZagl(1)->setText(QStringLiteral("2025"));
                w.txtZagl(0)->setText(QStringLiteral("03"));
                w.txtZagl_Validate(0);
                // Runs the recorded report at once, so the hook sees the window in its hidden
                // state while this tick is still on the stack.
                w.cmdPr_Click(0);
            } else {
                t.stop();
                w.cmdPr_Click(1);
            }
        });
        t.start();
        w.Prikaz();
        QCOMPARE(prikazano, 2);
        QVERIFY(kutija);
        QCOMPARE(izvestaji.size(), 1);
        QCOMPARE(izvestaji[0].redovi, QStringList{"2025|03|100.00"});
        QVERIFY(!izvestaji[0].videoSeProzor);
    }

    // The invoice-date box: an input invoice booked in March for February
    // is left out of March when it is ticked.
    void invoiceDateBox()
    {
        app::opcije().OpcijaKuf = true;
        // Both invoices are booked in March, but the first is dated 27 February. With the box
        // ticked the input VAT is 4.00 instead of 14.00. The box has to be ticked before the month
        // is entered, because the return is computed at that point.
        QVERIFY(f->red("ura", 1, QDate(2025, 3, 5), m({{"PorOdbi", "10"}, {"DatumFakture", QDate(2025, 2, 27)}})));
        QVERIFY(f->red("ura", 1, QDate(2025, 3, 6), m({{"PorOdbi", "4"}, {"DatumFakture", QDate(2025, 3, 2)}})));
        auto w = otvori();
        w->chkDatumRacuna()->setChecked(true);
        f->messages.answer(MsgYes);
        mesec(*w, QStringLiteral("03"));
        QCOMPARE(polje("Polje14"), QStringLiteral("4.00"));
    }

    // A failing save is reported and leaves the row pending.
    void failedSaveKeepsRow()
    {
        obracun("2025", "03", "Mart doo");
        auto w = otvori();
        mesec(*w, QStringLiteral("03"));
        upisi(*w, 10, QStringLiteral("777"));
        // Changes the same column after the window has read the row. The save finds that the
        // amount it read, 100, is gone, and refuses instead of overwriting the other user's 2.
        QVERIFY(f->sql("UPDATE pdvobr SET Polje10 = 2 WHERE Mesec = '03'"));
        w->cmdPr_Click(3);
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.last().text.contains(QStringLiteral("PrPdv2:SnimiObracun")));
        QVERIFY(w->skup()->editMode() != ado::EditMode::None);
        QCOMPARE(rs(*w, "Polje10"), QStringLiteral("777.00"));
        QCOMPARE(polje("Polje10"), QStringLiteral("2.00"));
        // Nothing is posted while the shown return cannot be stored.
        w->cmdPr_Click(6);
        QVERIFY(dijalozi.isEmpty());
        QCOMPARE(f->izvestajaOGresci(), 2);
    }

    // Leaving the year box unchanged keeps the return shown; another year
    // filters anew.
    void yearBoxLeftAgain()
    {
        // January is there so that a needless new filter, which could land on another row, would
        // show in the firm's name.
        obracun("2025", "01", "Januar doo");
        obracun("2025", "03", "Mart doo");
        auto w = otvori();
        mesec(*w, QStringLiteral("03"));
        QVERIFY(!w->txtZagl_Validate(1));
        QCOMPARE(w->txtFirma(0)->text(), QStringLiteral("Mart doo"));
        w->txtZagl(1)->setText(QStringLiteral("2024"));
        QVERIFY(!w->txtZagl_Validate(1));
        QCOMPARE(w->skup()->recordCount(), 0);
    }

    // Enter moves on to the next box, Esc to "Izlaz"; the window stays.
    void keys()
    {
        frmPrPdv2 w(IzgledPrijave::Od2025);
        w.txtZagl(1)->setText(QStringLiteral("2025"));
        w.show();
        QApplication::setActiveWindow(&w);
        // The key presses go to real widgets and need the window active. The focus checks retry,
        // since the focus may move a little after the key is handled.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.txtZagl(1)->setFocus();
        QTRY_VERIFY(w.txtZagl(1)->hasFocus());
        QTest::keyClick(w.txtZagl(1), Qt::Key_Return);
        QTRY_VERIFY(w.txtZagl(0)->hasFocus());
        QTest::keyClick(w.txtZagl(0), Qt::Key_Escape);
        QTRY_VERIFY(w.cmdPr(1)->hasFocus());
        QVERIFY(w.isVisible());
        // Enter on a button moves on too, and presses nothing.
        QTest::keyClick(w.cmdPr(1), Qt::Key_Return);
        QVERIFY(w.isVisible());
        QVERIFY(!w.cmdPr(1)->hasFocus());
    }

    // "&XML" saves first; No starts nothing; with the posting setting on
    // the posting dialog follows Yes.
    void handOverSavesFirst()
    {
        obracun("2025", "03", "Mart doo");
        auto w = otvori();
        mesec(*w, QStringLiteral("03"));
        upisi(*w, 10, QStringLiteral("333"));
        // No refuses the sending and not the save, so the typed 333 is stored all the same.
        f->messages.answer(MsgNo);
        w->cmdPr_Click(5);
        QCOMPARE(polje("Polje10"), QStringLiteral("333.00"));
        QCOMPARE(f->messages.last().text, QStringLiteral("Snimanje obrasca u XML za slanje u poresku"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Snimanje PDV prijave"));
        QVERIFY(dijalozi.isEmpty());
        // The companion is not installed: said so with its path.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("VrkPro.Net"),
                              f->home.filePath(QStringLiteral("nema/vrkizvestaji")));
        app::opcije().KnjiziObracunPdva = true;
        // The dialog is counted and refused, so the test adds nothing to the ledger. It opens
        // although the companion program was missing: the two steps do not depend on each other.
        odustaniOdKnjizenja = true;
        f->messages.answer(MsgYes);
        w->cmdPr_Click(5);
        QVERIFY(f->messages.texts().contains(QStringLiteral("Ne postoji instalirana komponenta za Slanje PDV obrasca ")
                                             + f->home.filePath(QStringLiteral("nema/vrkizvestaji"))));
        QCOMPARE(dijalozi.size(), 1);
    }

    // Deleting asks first; Yes shows the latest remaining return; the right
    // button with Shift deletes a locked month too.
    void deleting()
    {
        period(QDate(2025, 4, 1));
        app::opcije().Zakljucaj = true;
        obracun("2025", "01", "Januar doo");
        obracun("2025", "03", "Mart doo");
        obracun("2025", "05", "Maj doo");
        auto w = otvori();
        mesec(*w, QStringLiteral("05"));
        // The delete button is hidden until the top panel is clicked, and a second click hides it
        // again.
        w->picVrh_Click();
        QVERIFY(w->cmdPr(4)->isVisibleTo(w.get()) && w->cmdPr(4)->isEnabled());
        // With every button shown the window laid out at its narrowest
        // still shows the whole year and month.
        w->show();
        w->resize(w->minimumSizeHint());
        QCoreApplication::processEvents();
        for (int i : {0, 1})
            QVERIFY2(w->txtZagl(i)->width() >= w->txtZagl(i)->fontMetrics().horizontalAdvance(w->txtZagl(i)->text()) + 8,
                     qPrintable(w->txtZagl(i)->text() + u' ' + QString::number(w->txtZagl(i)->width())));
        w->hide();
        w->picVrh_Click();
        QVERIFY(!w->cmdPr(4)->isVisibleTo(w.get()));
        f->messages.answer(MsgNo);
        w->cmdPr_Click(4);
        QCOMPARE(f->messages.last().text, QStringLiteral("Brisanje obračuna iz evidencije"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Obračun PDV"));
        // The style is compared because of its default button: with No preset, an Enter pressed by
        // habit deletes nothing.
        QCOMPARE(f->messages.last().style, int(MsgYesNo | MsgQuestion | MsgDefaultButton2));
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM pdvobr").toInt(), 3);
        f->messages.answer(MsgYes);
        w->cmdPr_Click(4);
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM pdvobr").toInt(), 2);
        // May is gone, and March is shown as the latest of the remaining two.
        QCOMPARE(w->txtZagl(0)->text() + u'|' + w->txtZagl(1)->text() + u'|' + w->txtFirma(0)->text(),
                 QStringLiteral("03|2025|Mart doo"));
        // March is locked; the delete button is off, the right button with
        // Shift deletes all the same.
        mesec(*w, QStringLiteral("03"));
        QVERIFY(!w->cmdPr(4)->isEnabled());
        // The right button alone does nothing: the count stays at 2 and no answer had to be
        // queued. It needs Shift, or Alt as further down.
        w->picVrh_MouseUp(Qt::RightButton, Qt::NoModifier);
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM pdvobr").toInt(), 2);
        f->messages.answer(MsgYes);
        w->picVrh_MouseUp(Qt::RightButton, Qt::ShiftModifier);
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM pdvobr WHERE Mesec = '03'").toInt(), 0);
        QCOMPARE(w->txtZagl(0)->text(), QStringLiteral("01"));
        // The only return left goes: the boxes keep their text, no row.
        f->messages.answer(MsgYes);
        w->picVrh_MouseUp(Qt::RightButton, Qt::AltModifier);
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM pdvobr").toInt(), 0);
        QCOMPARE(w->txtZagl(0)->text(), QStringLiteral("01"));
        QCOMPARE(w->txtFirma(0)->text(), QString());
    }

    // A posted return, deleted to be computed again after a late entry,
    // takes its posting out of the ledger with it, after a question that
    // says so; refused, nothing changes.
    void deletingPostedReturn()
    {
        // obracun() does not set the row's Zakljucen, so the question about the posting has to
        // come from the ledger lines written below. They carry the protocol number seen on the
        // lines that the posting tests check.
        obracun("2025", "03", "Mart doo");
        QVERIFY(f->sql("INSERT INTO PrometBr (Nalog, Vrsta, DatumNaloga, UkupnoDuguje, UkupnoPotrazuje, Stavki) "
                       "VALUES ('PDV03', 5, ?, 260, 260, 2)",
                       {QDateTime(QDate(2025, 3, 31), QTime(0, 0))}));
        QVERIFY(f->sql("INSERT INTO Promet (Nalog, RedBroj, Konto, Duguje, Potrazuje, Protokol) VALUES "
                       "('PDV03', 1, '2700', 0, 260, 879000001), ('PDV03', 2, '4700', 260, 0, 879000001)"));
        auto w = otvori();
        w->show();
        // Real mouse clicks follow, and they need the window on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        mesec(*w, QStringLiteral("03"));
        auto* vrh = w->findChild<QFrame*>(QStringLiteral("picVrh"));
        // A point close to the corner, so that the click lands on the panel itself and not on a
        // box or button lying on it.
        QTest::mouseClick(vrh, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(w->cmdPr(4)->isVisible());
        f->messages.answer(MsgNo);
        QTest::mouseClick(w->cmdPr(4), Qt::LeftButton);
        QCOMPARE(f->messages.last().text, QStringLiteral("Brisanje obračuna iz evidencije\nObračun je proknjižen "
                                                         "(nalog PDV03): briše se i njegovo knjiženje."));
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM Promet").toInt(), 2);
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM pdvobr").toInt(), 1);
        // The same click, now confirmed, has to remove three things together: the return, its
        // ledger lines and the order's header.
        f->messages.answer(MsgYes);
        QTest::mouseClick(w->cmdPr(4), Qt::LeftButton);
        QCOMPARE(f->izvestajaOGresci(), 0);
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM pdvobr").toInt(), 0);
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM Promet").toInt(), 0);
        // The order left without lines loses its header, as after any un-posting.
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM PrometBr WHERE Nalog = 'PDV03'").toInt(), 0);
    }

    // Closing with a pending row: Yes writes it without stamps, No drops
    // it; a failing write keeps the window open and the row pending.
    void closingQuestion()
    {
        obracun("2025", "03", "Mart doo");
        {
            // Each block has a window of its own, destroyed at the end of the block, so no pending
            // row carries over into the next case.
            auto w = otvori();
            mesec(*w, QStringLiteral("03"));
            upisi(*w, 10, QStringLiteral("444"));
            f->messages.answer(MsgYes);
            w->cmdPr_Click(1);
            QCOMPARE(f->messages.last().text, QStringLiteral("Snimi izmene"));
            QCOMPARE(f->messages.last().title, QStringLiteral("Obrazac PR PDV2"));
            QCOMPARE(polje("Polje10"), QStringLiteral("444.00"));
            // Here lies the difference from the save button: the closing question stores the
            // amount but leaves Menjao null.
            QCOMPARE(tekst("Menjao"), QStringLiteral("<null>"));
            QVERIFY(!w->skup());
        }
        {
            auto w = otvori();
            // The first No asks for a blank return and the second one, queued further down,
            // refuses to store it. One row remains, that of March.
            f->messages.answer(MsgNo);
            mesec(*w, QStringLiteral("04"));
            upisi(*w, 10, QStringLiteral("5"));
            f->messages.answer(MsgNo);
            w->cmdPr_Click(1);
            QCOMPARE(f->vrednost("SELECT COUNT(*) FROM pdvobr").toInt(), 1);
        }
        {
            auto w = otvori();
            mesec(*w, QStringLiteral("03"));
            upisi(*w, 10, QStringLiteral("555"));
            // Another workstation changed the same line meanwhile.
            QVERIFY(f->sql("UPDATE pdvobr SET Polje10 = 1 WHERE Mesec = '03'"));
            w->show();
            f->messages.answer(MsgYes);
            w->cmdPr_Click(1);
            QCOMPARE(f->izvestajaOGresci(), 1);
            QVERIFY(w->isVisible());
            QVERIFY(w->skup() && w->skup()->editMode() != ado::EditMode::None);
            QCOMPARE(polje("Polje10"), QStringLiteral("1.00"));
            f->messages.answer(MsgNo);
            w->cmdPr_Click(1);
            QVERIFY(!w->isVisible());
        }
    }

    void reportsRender_data()
    {
        // The last column holds a text taken from the layout of the expected report, so a wrong
        // choice of report shows up even though the amounts are the same in all five.
        QTest::addColumn<int>("izgled");
        QTest::addColumn<QString>("godina");
        QTest::addColumn<QString>("mesecObracuna");
        QTest::addColumn<QString>("linija");
        QTest::newRow("PRPDV2") << int(IzgledPrijave::Pre2006) << "2005" << "4" << "21. Ulazni PDV sa pravom na odbitak (19 - 20)";
        QTest::newRow("PRPDV2_06") << int(IzgledPrijave::Od2006) << "2012" << "04" << "opšta stopa 17%";
        QTest::newRow("PRPDV2_13_17") << int(IzgledPrijave::Od2006) << "2016" << "04" << "opšta stopa 19%";
        QTest::newRow("PRPDV2_18") << int(IzgledPrijave::Od2006) << "2024" << "04" << "18. PDV Plaćen na usluge inostranih lica";
        QTest::newRow("PRPDV2_25") << int(IzgledPrijave::Od2025) << "2025" << "04" << "29. PDV KREDIT (27 - 24)";
    }
    // Each report lays out its lines and the header of the row it gets.
    void reportsRender()
    {
        if (!test::imaPdfText())
            QSKIP("poppler-utils are not installed");
        QFETCH(int, izgled);
        QFETCH(QString, godina);
        QFETCH(QString, mesecObracuna);
        QFETCH(QString, linija);
        app::appState().Godina = godina;
        QVERIFY(f->sql(QStringLiteral("INSERT INTO pdvobr (Godina, Mesec, Firma, PIB, OvlRadnik, Polje10, Polje16, "
                                      "Polje21, Polje23) VALUES (?, ?, 'Firma za štampu', '02999999', 'Ana Anić', "
                                      "1234.5, 17.25, 88, 9.99)"),
                       {godina, mesecObracuna}));
        // Printing is real in this test, so the recorder from init() is replaced by the window's
        // own function.
        frmPrPdv2::prikazIzvestaja = pravaStampa;
        auto w = otvori(IzgledPrijave(izgled));
        mesec(*w, mesecObracuna, godina);
        const QString pdf = f->home.filePath(QStringLiteral("prijava.pdf"));
        // The path is queued as the answer to the question for a file name, and together with the
        // switch to PDF output it has to be in place before the click.
        f->messages.answerText(pdf);
        test::izlazUPdf();
        w->cmdPr_Click(0);
        QVERIFY2(QFile::exists(pdf), qPrintable(f->messages.texts().join(u'|')));
        const QString t = test::tekstPdf(pdf);
        // The amounts are looked for as printed, with a point for thousands and a comma for
        // decimals: the stored 1234.5 must appear as 1.234,50.
        for (const QString& ocekivano :
             {QStringLiteral("PR PDV-2 Mjesečna prijava za obračun PDV"), QStringLiteral("Firma za štampu"),
              QStringLiteral("02999999"), QStringLiteral("Ana Anić"), QStringLiteral("1.234,50"), QStringLiteral("17,25"),
              QStringLiteral("88,00"), QStringLiteral("9,99"), godina, linija})
            QVERIFY2(t.contains(ocekivano), qPrintable(ocekivano + QStringLiteral(" not in:\n") + t));
    }

    // ---- the 2006-2024 layout ------------------------------------------

    void layout2006Lines()
    {
        app::appState().Godina = QStringLiteral("2024");
        auto w = otvori(IzgledPrijave::Od2006);
        QCOMPARE(w->windowTitle(), QStringLiteral("Mesečna prijava za obračun PDV / PR PDV-2"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblPolje_14"))->text(),
                 QStringLiteral("11. Oporezivi promet po nižoj stopi"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblPolje_13"))->text(), QStringLiteral("25. PDV KREDIT (23 - 20)"));
        QCOMPARE(w->txtPolje(14)->property("Tag").toString(), QStringLiteral("Polje10_7"));
        // Boxes 17 to 21 do not exist in this layout, and txtPolje() returns null for them. Code
        // that walks over the boxes of all layouts has to check for that.
        for (int i : {17, 18, 19, 20, 21})
            QVERIFY(!w->txtPolje(i));
        QCOMPARE(w->obrazac().brojLinije(QStringLiteral("Polje16")), 18);
    }

    void totals2006_data()
    {
        QTest::addColumn<QStringList>("unos");
        QTest::addColumn<QString>("ocekivano");
        // Traced: Polje18 = 100 + 10 + 5 = 115; Polje19 = 40 + 20 + 5 + 0 = 65; Polje21 = 65 - 15
        // = 50; Polje22 = 115 - 50 = 65.
        QTest::newRow("payable") << QStringList{"15=10", "16=5", "3=40", "4=20", "5=5", "6=0", "9=15", "2=100"}
                                 << "115.00|65.00|50.00|65.00|0.00";
        QTest::newRow("equal") << QStringList{"9=0", "3=50", "2=50"} << "50.00|50.00|50.00|0.00|0.00";
        // The lower-rate VAT box triggers the totals too.
        QTest::newRow("lower rate triggers") << QStringList{"9=0", "3=50", "2=50", "15=10"}
                                             << "60.00|50.00|50.00|10.00|0.00";
        // The foreign services' output side and Polje20 do not.
        QTest::newRow("output side waits") << QStringList{"9=0", "3=50", "2=50", "16=10", "9=5"}
                                           << "50.00|50.00|50.00|0.00|0.00";
    }
    void totals2006()
    {
        QFETCH(QStringList, unos);
        QFETCH(QString, ocekivano);
        app::appState().Godina = QStringLiteral("2024");
        auto w = otvori(IzgledPrijave::Od2006);
        f->messages.answer(MsgNo);
        mesec(*w, QStringLiteral("03"), QStringLiteral("2024"));
        for (const QString& u : unos)
            upisi(*w, u.section(u'=', 0, 0).toInt(), u.section(u'=', 1));
        QCOMPARE(QStringList({rs(*w, "Polje18"), rs(*w, "Polje19"), rs(*w, "Polje21"), rs(*w, "Polje22"),
                              rs(*w, "Polje23")})
                     .join(u'|'),
                 ocekivano);
    }

    // A table of the oldest form gets the columns of this layout when the
    // window opens it, never the 2025 ones; a computed return is saved
    // with its stamps and the 2006-2024 lines.
    void layout2006UpgradesAndComputes()
    {
        app::appState().Godina = QStringLiteral("2024");
        QVERIFY(f->sql("DROP TABLE pdvobr"));
        // The table as the oldest form has it: the header and Polje10 to Polje23, without rates,
        // audit stamps or the lock mark. The key is written in the dialect's own form.
        QStringList kolone{kljuc(), "Godina VARCHAR(4)", "Mesec VARCHAR(2)", "PIB VARCHAR(13)",
                           "Firma VARCHAR(50)", "SifraDelatnosti VARCHAR(6)", "Adresa VARCHAR(35)", "Mesto VARCHAR(15)",
                           "Telefon VARCHAR(15)", "OvlRadnik VARCHAR(25)", "AdresaRadnika VARCHAR(25)",
                           "PIBRadnika VARCHAR(13)", "TelRadnika VARCHAR(15)", "RegBroj VARCHAR(13)"};
        for (int i = 10; i <= 23; ++i)
            kolone << QStringLiteral("Polje%1 NUMERIC(19,4)").arg(i);
        QVERIFY(f->sql(QStringLiteral("CREATE TABLE pdvobr (%1)").arg(kolone.join(QStringLiteral(", ")))));
        QVERIFY(f->sql("INSERT INTO pdvobr (Godina, Mesec, Polje10) VALUES ('2024', '01', 10)"));
        knjige(2024);
        auto w = otvori(IzgledPrijave::Od2006);
        QVERIFY(w->skup());
        const QStringList sada = f->kolone(QStringLiteral("pdvobr"));
        for (const char* k : {"Polje10_7", "Polje13_7", "Polje16_I", "Zakljucen", "Kreirao", "WsMenjao"})
            QVERIFY2(MojModul::PostojiPolje(sada, QLatin1String(k)), k);
        QVERIFY(!MojModul::PostojiPolje(sada, QStringLiteral("Polje10_15")));
        // The January row was there before the upgrade. Its new amounts are filled with 0.00
        // rather than left null.
        QCOMPARE(f->redovi("SELECT Polje10_7, Polje13_7 FROM pdvobr"), QStringList{"0.00|0.00"});
        f->messages.answer(MsgYes);
        mesec(*w, QStringLiteral("3"), QStringLiteral("2024"));
        // The same books as for 2025 give less here: 210 + 14 + 21 = 245.00, because the 15 of the
        // newer rate has no line. The VAT due is 245.00 - 144.50 = 100.50.
        QCOMPARE(f->redovi("SELECT Mesec, Polje10, Polje10_7, Polje13_7, Polje16_I, Polje16, Polje18, Polje22, Kreirao "
                           "FROM pdvobr WHERE Mesec = '03'"),
                 QStringList{"03|1000.00|200.00|14.00|21.00|18.90|245.00|100.50|ana"});
        // Its "&XML" saves first too.
        upisi(*w, 10, QStringLiteral("1400"));
        f->messages.answer(MsgNo);
        w->cmdPr_Click(5);
        // Menjao is still null after the second save: it took place in the same visit that
        // computed the return.
        QCOMPARE(f->redovi("SELECT Polje10, Menjao FROM pdvobr WHERE Mesec = '03'"), QStringList{"1400.00|<null>"});
        QCOMPARE(f->izvestajaOGresci(), 0);
    }

    // The older layout's posting keeps lines of other returns in the order
    // and reads nothing again before it posts.
    void posting2006()
    {
        app::appState().Godina = QStringLiteral("2024");
        knjige(2024);
        auto w = otvori(IzgledPrijave::Od2006);
        f->messages.answer(MsgYes);
        mesec(*w, QStringLiteral("03"), QStringLiteral("2024"));
        // Two lines with another protocol number already stand in the order. Four lines of the
        // return join them, which makes six, and the first of the old lines keeps its ordinal 1.
        QVERIFY(f->sql("INSERT INTO tPromet (Nalog, RedBroj, Konto, Duguje, Potrazuje, Protokol) VALUES "
                       "('PDV03', 1, '1200', 1, 0, 5), ('PDV03', 2, '2410', 0, 1, 5)"));
        QVERIFY(f->sql("INSERT INTO tPrometBr (Nalog, DatumNaloga, Vrsta) VALUES ('PDV03', ?, 5)",
                       {QDateTime(QDate(2024, 3, 31), QTime(0, 0))}));
        w->cmdPr_Click(6);
        QCOMPARE(dijalozi.size(), 1);
        QCOMPARE(dijalozi[0][0], QStringLiteral("31.03.2024"));
        const QStringList l = f->stavke("PDV03");
        QCOMPARE(l.size(), 6);
        QCOMPARE(l.first(), QStringLiteral("1|1200|1.00|0.00|5"));
        QCOMPARE(f->vrednost("SELECT Zakljucen FROM pdvobr").toInt(), 1);
    }

    // ---- the layout before 2006 ------------------------------------------

    // The month as typed, a computed return left unsaved for "&Upis", the
    // firm's data without the filer, no audit columns and no lock.
    void oldestLayout()
    {
        app::appState().Godina = QStringLiteral("2005");
        // The lock is switched on and lies long after January 2005. A window that knew about the
        // lock would have to treat the month as closed, so finding it open proves that this layout
        // leaves the lock out.
        period(QDate(2025, 12, 1));
        app::opcije().Zakljucaj = true;
        const QDate d(2005, 1, 15);
        // 970 + 170 + 30 = 1170. The return shows 970 in Polje10 and 30 in Polje12, and the VAT
        // due is 170 - 40 = 130.
        QVERIFY(f->red("ira", 1, d, m({{"IznosRn", "1170"}, {"OsnObvez", "970"}, {"PorObvez", "170"}, {"NePodl", "30"}})));
        QVERIFY(f->red("ura", 1, d, m({{"PorOdbi", "40"}})));
        auto w = otvori(IzgledPrijave::Pre2006);
        QCOMPARE(w->txtZagl(1)->text(), QString());
        // Empty boxes may be left.
        QVERIFY(!w->txtZagl_Validate(1));
        // With both boxes empty this layout has not opened its rows yet; it waits for something to
        // be typed.
        QVERIFY(!w->skup());
        f->messages.answer(MsgYes);
        mesec(*w, QStringLiteral("1"), QStringLiteral("2005"));
        QCOMPARE(w->txtZagl(0)->text(), QStringLiteral("1"));
        QCOMPARE(w->txtPolje(10)->text(), QStringLiteral("970,00"));
        QCOMPARE(rs(*w, "Polje22"), QStringLiteral("130.00"));
        QCOMPARE(rs(*w, "Polje23"), QStringLiteral("<null>"));
        QCOMPARE(w->txtFirma(0)->text() + u'|' + w->txtFirma(7)->text(), QStringLiteral("Firma doo|"));
        // Unlike the newer layouts, which store a computed return at once, this one holds it in
        // the window until button 3 is pressed.
        QCOMPARE(f->vrednost("SELECT COUNT(*) FROM pdvobr").toInt(), 0);
        QVERIFY(w->cmdPr(4)->isEnabled());
        QVERIFY(!w->bZakljucan());
        w->cmdPr_Click(3);
        QCOMPARE(f->redovi("SELECT Godina, Mesec, Polje10, Polje12, Polje18, Kreirao, DatumObracuna, Menjao FROM pdvobr"),
                 QStringList{"2005|1|970.00|30.00|170.00|<null>|<null>|<null>"});
        // No lock, posting or filing from this window, and no Period change.
        for (int i : {5, 6, 7})
            w->cmdPr_Click(i);
        QVERIFY(dijalozi.isEmpty());
        QCOMPARE(lock(), QStringLiteral("2025-12-01"));
        // The month is looked up as typed.
        mesec(*w, QStringLiteral("1"));
        QCOMPARE(w->txtFirma(0)->text(), QStringLiteral("Firma doo"));
        w->cmdPr_Click(0);
        QCOMPARE(izvestaji.last().ime, QStringLiteral("PRPDV2"));
        QCOMPARE(izvestaji.last().redovi, QStringList{"2005|1|970.00"});
        QCOMPARE(w->txtZagl(1)->text() + u'|' + w->txtZagl(0)->text(), QStringLiteral("2005|1"));
    }

    void oldestTotals_data()
    {
        QTest::addColumn<QStringList>("unos");
        QTest::addColumn<QString>("ocekivano");
        // With Polje20 empty the whole of Polje19 counts as deductible: 100 - 30 = 70 is due. In
        // the next row 130 - 100 = 30 is a credit, and Polje22 is 0.00.
        QTest::newRow("payable") << QStringList{"3=30", "2=100"} << "100.00|30.00|30.00|70.00|0.00";
        QTest::newRow("credit") << QStringList{"3=130", "2=100"} << "100.00|130.00|130.00|0.00|30.00";
        QTest::newRow("equal") << QStringList{"3=100", "2=100"} << "100.00|100.00|100.00|0.00|0.00";
    }
    // A blank return leaves Polje20 empty, counted as 0.
    void oldestTotals()
    {
        QFETCH(QStringList, unos);
        QFETCH(QString, ocekivano);
        app::appState().Godina = QStringLiteral("2005");
        auto w = otvori(IzgledPrijave::Pre2006);
        f->messages.answer(MsgNo);
        mesec(*w, QStringLiteral("2"), QStringLiteral("2005"));
        // Checked before typing, so that the totals below really start from a null and not from a
        // stored 0.
        QCOMPARE(rs(*w, "Polje20"), QStringLiteral("<null>"));
        for (const QString& u : unos)
            upisi(*w, u.section(u'=', 0, 0).toInt(), u.section(u'=', 1));
        QCOMPARE(QStringList({rs(*w, "Polje18"), rs(*w, "Polje19"), rs(*w, "Polje21"), rs(*w, "Polje22"),
                              rs(*w, "Polje23")})
                     .join(u'|'),
                 ocekivano);
    }

    // A table without Polje23: the first character typed upgrades it and
    // the window closes; the next opening finds the old amounts moved.
    void oldestUpgradeClosesWindow()
    {
        app::appState().Godina = QStringLiteral("2005");
        QVERIFY(f->sql("DROP TABLE pdvobr"));
        QStringList kolone{kljuc(), "Godina VARCHAR(4)", "Mesec VARCHAR(2)", "Firma VARCHAR(50)"};
        // The table stops at Polje21, so the newer numbering does not fit it: the amounts in its
        // last columns have to change places.
        for (int i = 10; i <= 21; ++i)
            kolone << QStringLiteral("Polje%1 NUMERIC(19,4)").arg(i);
        QVERIFY(f->sql(QStringLiteral("CREATE TABLE pdvobr (%1)").arg(kolone.join(QStringLiteral(", ")))));
        QVERIFY(f->sql("INSERT INTO pdvobr (Godina, Mesec, Polje19, Polje20, Polje21) VALUES ('2005', '3', 80, 50, 0)"));
        {
            frmPrPdv2 w(IzgledPrijave::Pre2006);
            w.show();
            // A single character is a change of the box, which opens the rows, finds the columns
            // missing, upgrades the table and closes the window.
            w.txtZagl(1)->setText(QStringLiteral("2"));
            QVERIFY(!w.isVisible());
        }
        // Traced: the old Polje20, 50, moves to Polje22 and the old Polje21, 0, to Polje23. The
        // freed Polje20 becomes 0.00, and Polje21 takes 80.00, the whole of Polje19.
        QCOMPARE(f->redovi("SELECT Polje20, Polje21, Polje22, Polje23 FROM pdvobr"), QStringList{"0.00|80.00|50.00|0.00"});
        auto w = otvori(IzgledPrijave::Pre2006);
        mesec(*w, QStringLiteral("3"), QStringLiteral("2005"));
        QCOMPARE(w->txtPolje(12)->text(), QStringLiteral("50,00"));
        // The older form's boxes for columns the table lacks are off.
        QVERIFY(!MojModul::PostojiPolje(f->kolone(QStringLiteral("pdvobr")), QStringLiteral("PIB")));
        // The table lacks PIB, so its box is switched off instead of failing when the row is
        // shown.
        QVERIFY(!w->txtFirma(1)->isEnabled());
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the code generated by moc has to be
// included after it, as the next line does.
VRK_TEST_MAIN(TstFrmPrPdv2)
#include "tst_frmprpdv2.moc"
