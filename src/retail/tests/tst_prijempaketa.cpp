// The shops' till sales packages received from the web database through
// the window "Prijem prodaje iz marketa", as a user drives it, over the
// real engines opened through the headless session: the waiting packages
// of the firm by date, a package refused whole with its reason while the
// others come in, marked and posted in date and type order; a package
// received before refused and marked, a failure in the middle leaving
// nothing, the empty and the unreachable server; and the shop's day that
// follows agreeing with the received documents to the cent.
#include "testsupport/TestMain.h"
#include "SesijaProdavniceFixture.h"

#include "core/registry/Forme.h"
#include "core/session/modPrs.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "db/template/WebTables.h"
#include "platform/ado/Command.h"
#include "platform/components/ComponentRegistry.h"
#include "platform/components/PrenosPodataka.h"
#include "retail/tillclosings/PazarKase.h"
#include "retail/tillclosings/PrenosPaketa.h"
#include "retail/tillclosings/PrijemPaketa.h"
#include "retail/tillclosings/frmPazariPrijem.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtCore/QTimer>

#include <limits>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

using namespace vrk;

namespace tst_prijempaketa_detail {

// One line of a test document as `dokument()` writes it. The price stays text until `Money::parse`
// reads it, so 60.50 enters as an exact decimal and not through a double.
struct StavkaPaketa
{
    int sifra;
    double kolicina;
    const char* cena;
    double stopa;
    const char* tarifa;
};

} // namespace tst_prijempaketa_detail

using namespace tst_prijempaketa_detail;

// Two databases take part: `f` holds the shop's working database and its session, `web` the
// database the packages wait in. Tests write packages through `w()`, receive them, and then check
// both sides: the books through `c()`, the marks on the packages through `w()`.
class TstPrijemPaketa : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::SesijaProdavniceFixture> f;
    std::unique_ptr<test::TestDatabase> web;
    // Stands in for the status bar. `tekst` is the text showing now and `istorija` the texts shown
    // so far, so a refusal replaced by a later receipt is looked up in `istorija`.
    test::StatusPanelZaTest panel;

    ado::Connection& c() { return f->con(); }
    ado::Connection& w() { return web->connection(); }

    // Turns a result into one text per row, columns joined with "|" and a null shown as "-", so
    // that a null and an empty text stay apart. A failed select gives a single row starting with
    // "? " and the database's error, which makes the comparison fail with the reason visible
    // instead of passing for an empty result.
    QStringList redovi(ado::Connection& con, const QString& sql, const QVariantList& p = {})
    {
        QSqlQuery q;
        if (!con.select(q, sql, p))
            return {QStringLiteral("? ") + con.lastErrorText()};
        QStringList out;
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i)
                r << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
            out << r.join(u'|');
        }
        return out;
    }
    // Reduces one sum to text with two decimals, so that results of either database compare alike
    // whatever numeric type the driver hands back. It serves for quantities as well as for money.
    QString iznos(const QString& sql, const QVariantList& p = {})
    {
        return MojModul::NzIznos(c().scalar(sql, p)).rounded(2, Rounding::HalfEven).toString(2);
    }
    // Adds a package header that is still waiting (Preuzet 0). The one date fills Datum, OdDatuma
    // and SysDatum. The default firm and location are the ones the tests receive for; another
    // value makes a package that is not offered or is refused.
    bool paket(const QString& id, const QDateTime& datum, const QString& firma = QStringLiteral("vrk"),
               const QString& objekat = QStringLiteral("S12"))
    {
        return w().execute(QStringLiteral("INSERT INTO pos_Paketi (Paket, Objekat, Datum, OdDatuma, SysDatum, Preuzet, Firma) "
                                          "VALUES (?, ?, ?, ?, ?, 0, ?)"),
                           {id, objekat, datum, datum, datum, firma});
    }
    // Writes the lines first, numbered from 1, and the header last with the total gathered from
    // them, so lines and header agree by construction. Document 101 of P1 gives 2 x 60.50 = 121.00
    // and 1 x 107.00, so its header carries 228.00. The first insert that fails ends the call with
    // false, before a header is written.
    bool dokument(const QString& id, int broj, int promena, int placanje, const QDate& dan, const QList<StavkaPaketa>& linije,
                  const QString& objekat = QStringLiteral("S12"))
    {
        Money ukupno;
        int rb = 0;
        for (const StavkaPaketa& l : linije) {
            const Money cena = *Money::parse(QLatin1String(l.cena));
            // The line is rounded before it is added, so the header total is the sum of the stored
            // line amounts and cannot differ from them by a cent.
            const Money iznos = cena.multipliedBy(l.kolicina).rounded(2, Rounding::HalfEven);
            ukupno += iznos;
            if (!w().execute(QStringLiteral("INSERT INTO pos_PaketIzlaz (Paket, Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, "
                                            "Iznos, Stopa, Tarifa, OKup) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 1)"),
                             {id, broj, ++rb, l.sifra, l.kolicina, QVariant::fromValue(cena), QVariant::fromValue(iznos),
                              l.stopa, QLatin1String(l.tarifa)}))
                return false;
        }
        // The document number is "B" and `broj`, so 101 becomes B101, the text by which the tests
        // find the document in the working database. The due date is the day of the document.
        return w().execute(QStringLiteral("INSERT INTO pos_PaketIzlaz0 (Paket, Broj, Promena, Dokument, Datum, Valuta, Objekat, "
                                          "Partner, Placanje, Iznos, Kasa) VALUES (?, ?, ?, ?, ?, ?, ?, '0000', ?, ?, '1')"),
                           {id, broj, promena, QStringLiteral("B%1").arg(broj), dan, dan, objekat, placanje,
                            QVariant::fromValue(ukupno)});
    }
    // Adds a closing of register 1 in S12, taken at 21:00, an hour before the packages of these
    // tests are dated. Of the amounts only Total is given, so `total` has to match the documents
    // by the caller's own sum.
    bool zakljucenje(const QString& id, const QDate& dan, int broj, const char* total)
    {
        return w().execute(QStringLiteral("INSERT INTO pos_PaketZakKasa (Paket, Objekat, Kasa, Datum, ZakDan, Zakljucenje, "
                                          "Total) VALUES (?, 'S12', '1', ?, ?, ?, ?)"),
                           {id, QDateTime(dan, QTime(21, 0)), dan, broj, QVariant::fromValue(*Money::parse(QLatin1String(total)))});
    }
    // P1: two documents of one day, the card sale of type 213 first by
    // number, and a closing; one document of P3.
    bool p1()
    {
        // The amounts the tests count on: 101 is 121.00 + 107.00 = 228.00 paid with method 3,
        // which ends up under Kartica; 102 is 50.00; the closing is their sum, 278.00.
        const QDate d(2025, 3, 5);
        return paket(QStringLiteral("P1"), QDateTime(d, QTime(22, 0)))
               && dokument(QStringLiteral("P1"), 101, 213, 3, d, {{1, 2, "60.50", 21, "P1"}, {2, 1, "107.00", 7, "P2"}})
               && dokument(QStringLiteral("P1"), 102, 212, 2, d, {{3, 1, "50.00", 0, "P0"}})
               && zakljucenje(QStringLiteral("P1"), d, 1, "278.00");
    }

    // The window opened modally by its name, as the exchange window opens
    // it; `radnja` runs inside it, then it is left with "Izlaz".
    void uProzoru(const std::function<void(retail::frmPazariPrijem&)>& radnja)
    {
        // Set from inside the window. Without it, a run in which the window was not found would
        // skip `radnja` unnoticed.
        bool otvoren = false;
        // Queued before the window opens, because the opening call returns only after the window
        // is left. The timer fires in the window's own event loop, when the window is already
        // visible.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<retail::frmPazariPrijem*>(w); p && p->isVisible()) {
                    otvoren = true;
                    radnja(*p);
                    // Ends the modal window so that the opening call below can return. `radnja`
                    // has run by then, so whatever a test needs from the window must be copied out
                    // inside it.
                    QTest::mouseClick(p->cmdIzlaz(), Qt::LeftButton);
                    return;
                }
        });
        // A failed QVERIFY here leaves this helper and not the test that called it; the failure is
        // recorded, yet the test goes on with its next line.
        QVERIFY(app::otvoriFormu(QStringLiteral("frmPazariPrijem")).uspeh);
        QVERIFY(otvoren);
    }
    // Copies the texts of the posted documents while the window is still open, for comparison
    // after it is closed.
    static QStringList lista(const retail::frmPazariPrijem& p)
    {
        QStringList out;
        for (int i = 0; i < p.lstDokumnti()->count(); ++i)
            out << p.lstDokumnti()->item(i)->text();
        return out;
    }
    // Reads the package names in the order the window offers them. The walk leaves the recordset
    // at its end.
    static QStringList paketiUListi(retail::frmPazariPrijem& p)
    {
        QStringList out;
        ado::Recordset* rs = p.paketi();
        for (rs->moveFirst(); rs && !rs->eof(); rs->moveNext())
            out << MojModul::NzTekst(rs->value(QStringLiteral("Paket")));
        return out;
    }
    // Formats a day of March 2025 with the session's own date format, so the expected list lines
    // do not depend on one fixed way of writing dates.
    QString dan(int d) { return MojModul::FormatDatum(QDate(2025, 3, d), db::runState().FormatDatuma); }

private slots:
    // Global rows: the test functions run once for each database dialect, and `init()` reads the
    // current one.
    void initTestCase_data() { test::addDialectRows(); }
    // Runs before each test function and each of its data rows, and makes both databases anew. The
    // tests can therefore count on exact row counts and reuse the name P1.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        f = std::make_unique<test::SesijaProdavniceFixture>();
        QVERIFY(f->pripremiProdavnicu(dialect, &panel));
        web = test::TestDatabase::create(dialect);
        QVERIFY(web);
        for (const db::TableDef& t : db::templates::posPaketTables())
            QVERIFY2(db::createTableIfMissing(w(), t), qPrintable(w().lastErrorText()));
        // Points the program at the test's web database. The value is global to the process, so it
        // must be set before a window opens and is emptied again in `cleanup()`.
        app::WebKonekcija() = web->spec();
        // Cleared after the session is open, so that texts shown during the setup do not count in
        // the tests, which look at the first, the last or the number of messages.
        panel.tekst.clear();
        panel.istorija.clear();
        f->messages.clear();
    }
    void cleanup()
    {
        // The order matters: first the global connection text goes, then the session is closed
        // while its fixture still exists, and the two databases are dropped last. The check on `f`
        // covers an `init()` that stopped before making it.
        app::WebKonekcija().clear();
        if (f)
            f->zatvoriSesiju();
        f.reset();
        web.reset();
    }

    // Runs "receive all" over five packages, of which two must come in, two be refused and one not
    // even be offered. A refused package stands between the good ones, so the test also shows that
    // a refusal does not stop those after it.
    void sviPaketiPoRedu()
    {
        QVERIFY(p1());
        // P2 names an unknown item, P4 an unknown location; P3 is last by
        // date; P5 belongs to another firm.
        QVERIFY(paket(QStringLiteral("P2"), QDateTime(QDate(2025, 3, 6), QTime(22, 0))));
        QVERIFY(dokument(QStringLiteral("P2"), 201, 212, 2, QDate(2025, 3, 6), {{999, 1, "5.00", 21, "P1"}}));
        QVERIFY(paket(QStringLiteral("P4"), QDateTime(QDate(2025, 3, 7), QTime(22, 0)), QStringLiteral("vrk"),
                      QStringLiteral("1001")));
        QVERIFY(dokument(QStringLiteral("P4"), 401, 212, 2, QDate(2025, 3, 7), {{1, 1, "10.00", 21, "P1"}},
                         QStringLiteral("1001")));
        QVERIFY(paket(QStringLiteral("P3"), QDateTime(QDate(2025, 3, 8), QTime(22, 0))));
        QVERIFY(dokument(QStringLiteral("P3"), 301, 212, 2, QDate(2025, 3, 8), {{3, 2, "12.25", 0, "P0"}}));
        QVERIFY(paket(QStringLiteral("P5"), QDateTime(QDate(2025, 3, 4), QTime(22, 0)), QStringLiteral("drugi")));

        QStringList uListi, posted;
        uProzoru([&](retail::frmPazariPrijem& p) {
            // The waiting list is read before the click, because receiving changes which packages
            // are waiting.
            uListi = paketiUListi(p);
            QTest::mouseClick(p.cmdPrimiSve(), Qt::LeftButton);
            posted = lista(p);
        });
        // By date P1 is of the 5th, P2 of the 6th, P4 of the 7th and P3 of the 8th, which is not
        // the order of their names. P5, of the 4th, would come first if the firm were not looked
        // at. In the posted list B102 stands before B101 of the same day because type 212 goes
        // before 213, although its number is higher.
        QCOMPARE(uListi, (QStringList{"P1", "P2", "P4", "P3"}));
        // In date and type order, each with its day.
        QCOMPARE(posted, (QStringList{"B102 " + dan(5), "B101 " + dan(5), "B301 " + dan(8)}));
        // NacinOtpreme carries the name of the package a document came from. Rows for P2 or P4
        // would mean that part of a refused package was stored.
        QCOMPARE(redovi(c(), QStringLiteral("SELECT NacinOtpreme, Dokument, Promena, Objekat, Knjizeno FROM Izlaz0 ORDER BY Dokument")),
                 (QStringList{"P1|B101|213|S12|1", "P1|B102|212|S12|1", "P3|B301|212|S12|1"}));
        QCOMPARE(redovi(c(), QStringLiteral("SELECT h.Dokument, COUNT(*) FROM Izlaz i JOIN Izlaz0 h ON h.Broj = i.Broj "
                                            "GROUP BY h.Dokument ORDER BY h.Dokument")),
                 (QStringList{"B101|2", "B102|1", "B301|1"}));
        // P1 brings 278.00 and P3 2 x 12.25 = 24.50, together 302.50. The card part below is B101
        // alone, 228.00.
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Iznos) FROM KasaFP")), QStringLiteral("302.50"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Kartica) FROM KasaFP")), QStringLiteral("228.00"));
        // Only P1 was sent with a closing, so one row is all there may be.
        QCOMPARE(redovi(c(), QStringLiteral("SELECT Objekat, Kasa, Zakljucenje FROM ZakKasa")), QStringList{"S12|1|1"});
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Objekat = 'S12'")).toInt(), 3);
        const QString ja = db::runState().ImeRacunara;
        // A received package carries the name of the computer that took it. The refused P2 and P4
        // keep 0 and a null, so they are offered again once their cause is removed, and P5 of the
        // other firm is untouched.
        QCOMPARE(redovi(w(), QStringLiteral("SELECT Paket, Preuzet, Preuzeo FROM pos_Paketi ORDER BY Paket")),
                 (QStringList{"P1|1|" + ja, "P2|0|-", "P3|1|" + ja, "P4|0|-", "P5|0|-"}));
        // `contains` compares whole list entries, so this finds a null shown as "-" and is not
        // misled by the hyphens inside a stored date.
        QVERIFY(!redovi(w(), QStringLiteral("SELECT DatumPreuzimanja FROM pos_Paketi WHERE Paket = 'P3'")).contains("-"));
        // The refused ones with their reasons, the last received one in the status bar.
        QCOMPARE(panel.tekst, QStringLiteral("Primljen paket P3"));
        // P3 came in after P4 was refused and took over the status bar, so the refusal is looked
        // for in the history.
        QVERIFY(panel.istorija.contains(
            QStringLiteral("Paket P4 nije primljen: Objekat 1001 ne postoji u šifarniku objekata.")));
        // The last box gathers the refused packages with their reasons, so both must be found in
        // one text.
        const QString box = f->messages.last().text;
        QVERIFY2(box.contains(QStringLiteral("P2: artikal 999 ne postoji u šifarniku artikala"))
                     && box.contains(QStringLiteral("P4: Objekat 1001 ne postoji")),
                 qPrintable(box));
    }

    // Follows P1 and P6 through repeated openings of the window. "Primi" takes one package per
    // click, the earliest waiting, so each step depends on the marks left by the step before it.
    void ponovljenNeuspeoPrazanNedostupan()
    {
        QVERIFY(p1());
        const QDate d6(2025, 3, 6);
        QVERIFY(paket(QStringLiteral("P6"), QDateTime(d6, QTime(22, 0))));
        QVERIFY(dokument(QStringLiteral("P6"), 601, 212, 2, d6, {{1, 1, "12.10", 21, "P1"}}));
        QVERIFY(zakljucenje(QStringLiteral("P6"), d6, 1, "12.10"));
        uProzoru([](retail::frmPazariPrijem& p) { QTest::mouseClick(p.cmdPrimi(), Qt::LeftButton); });
        QCOMPARE(f->messages.texts().first(), QStringLiteral("Podaci primljeni"));
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Izlaz0 WHERE NacinOtpreme = 'P1'")).toInt(), 2);

        // The marking was lost: the package is offered again, refused as
        // received and marked now, nothing doubled.
        QVERIFY(w().execute(QStringLiteral("UPDATE pos_Paketi SET Preuzet = 0 WHERE Paket = 'P1'")));
        // Whole rows are kept and not just their count, so that lines rewritten by the second
        // receipt would show too.
        const QStringList izlaz = redovi(c(), QStringLiteral("SELECT * FROM Izlaz ORDER BY Broj, RedBroj"));
        uProzoru([](retail::frmPazariPrijem& p) { QTest::mouseClick(p.cmdPrimi(), Qt::LeftButton); });
        QCOMPARE(panel.tekst, QStringLiteral("Paket P1 nije primljen: paket je već primljen"));
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Izlaz0 WHERE NacinOtpreme = 'P1'")).toInt(), 2);
        QCOMPARE(redovi(c(), QStringLiteral("SELECT * FROM Izlaz ORDER BY Broj, RedBroj")), izlaz);
        // The mark matters for what follows: while P1 stayed at 0 it would be the first in the
        // list again and P6 would not get its turn.
        QCOMPARE(redovi(w(), QStringLiteral("SELECT Preuzet FROM pos_Paketi WHERE Paket = 'P1'")), QStringList{"1"});

        // A closing the working database refuses leaves nothing of P6.
        for (const QString& s :
             test::SesijaProdavniceFixture::odbijUnos(c().dialect(), QStringLiteral("ZakKasa"), QStringLiteral("NEW.Zakljucenje = 1"), QStringLiteral("odbij_zak")))
            QVERIFY2(c().execute(s), qPrintable(c().lastErrorText()));
        // Beside the row counts this keeps the counter of document numbers, so a receipt that
        // fails must give back the number it took. The closing of P1 is already stored when the
        // trigger is made, so the trigger meets only that of P6.
        const QStringList pre = redovi(c(), QStringLiteral("SELECT (SELECT COUNT(*) FROM Izlaz0), (SELECT COUNT(*) FROM Izlaz), "
                                                           "(SELECT COUNT(*) FROM KasaFP), (SELECT COUNT(*) FROM ZakKasa), "
                                                           "(SELECT Brojac FROM Autoinc WHERE Tabela = 'Izlaz0')"));
        f->messages.clear();
        uProzoru([](retail::frmPazariPrijem& p) { QTest::mouseClick(p.cmdPrimi(), Qt::LeftButton); });
        QCOMPARE(redovi(c(), QStringLiteral("SELECT (SELECT COUNT(*) FROM Izlaz0), (SELECT COUNT(*) FROM Izlaz), "
                                            "(SELECT COUNT(*) FROM KasaFP), (SELECT COUNT(*) FROM ZakKasa), "
                                            "(SELECT Brojac FROM Autoinc WHERE Tabela = 'Izlaz0')")),
                 pre);
        // Still waiting, which lets the same package be received further down when the trigger is
        // gone.
        QCOMPARE(redovi(w(), QStringLiteral("SELECT Preuzet FROM pos_Paketi WHERE Paket = 'P6'")), QStringList{"0"});
        // Only the beginning is compared, since what follows is the database's own wording and
        // differs between the two.
        QVERIFY2(f->messages.last().text.startsWith(QStringLiteral("Paket P6 nije primljen: ")),
                 qPrintable(f->messages.last().text));
        QVERIFY(panel.tekst.startsWith(QStringLiteral("Paket P6 nije primljen: ")));

        // Once the books take it, the package comes in and the refusal
        // before it leaves the status bar.
        QVERIFY(c().execute(c().dialect() == ado::Dialect::Postgres
                                ? QStringLiteral("DROP TRIGGER odbij_zak ON ZakKasa")
                                : QStringLiteral("DROP TRIGGER odbij_zak")));
        f->messages.clear();
        uProzoru([](retail::frmPazariPrijem& p) { QTest::mouseClick(p.cmdPrimi(), Qt::LeftButton); });
        // `value(0)` gives an empty text when no box was shown, so a missing message fails the
        // comparison instead of stopping the program on an empty list.
        QCOMPARE(f->messages.texts().value(0), QStringLiteral("Podaci primljeni"));
        QCOMPARE(panel.tekst, QStringLiteral("Primljen paket P6"));
        QCOMPARE(redovi(w(), QStringLiteral("SELECT Preuzet FROM pos_Paketi WHERE Paket = 'P6'")), QStringList{"1"});

        // Nothing waiting: the box, the receive buttons off, "..." lists the taken ones.
        QVERIFY(w().execute(QStringLiteral("UPDATE pos_Paketi SET Preuzet = 1 WHERE Paket = 'P6'")));
        f->messages.clear();
        // The starting values are the opposite of what is expected below, so they cannot pass if
        // the action in the window did not run.
        bool primi = true, sve = true, lista = false;
        QStringList preuzeti;
        int kutija = 0;
        uProzoru([&](retail::frmPazariPrijem& p) {
            primi = p.cmdPrimi()->isEnabled();
            sve = p.cmdPrimiSve()->isEnabled();
            lista = p.cmdLista()->isVisible();
            // Counted before "..." is clicked: the box belongs to the opening of the window. The
            // comparison of all texts afterwards shows that the click added no other.
            kutija = int(f->messages.shown().size());
            QTest::mouseClick(p.cmdLista(), Qt::LeftButton);
            preuzeti = paketiUListi(p);
        });
        // The expected text ends with a space and is compared exactly.
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Svi podaci su primljeni tj. nemate ništa na serveru ")});
        QCOMPARE(kutija, 1);
        QVERIFY(!primi && !sve && lista);
        QCOMPARE(preuzeti, (QStringList{"P1", "P6"}));

        // An unreachable server: the status bar says so, no box.
        f->messages.clear();
        // SQLite makes a missing file but not a missing folder, so this connection fails in the
        // same way whichever dialect the test runs on.
        app::WebKonekcija() = QStringLiteral("Provider=SQLITE;Data Source=/nema/takve/fascikle/web.db");
        uProzoru([](retail::frmPazariPrijem&) {});
        QCOMPARE(panel.tekst, QStringLiteral("Server za prijem podataka nije dostupan"));
        QCOMPARE(f->messages.shown().size(), 0);
    }

    // Takes the steps one by one without the window: receipt through the component, posting
    // through the stored procedure, then the day's takings. At each step the sums are compared
    // with the received documents. The last part returns to the window for a posting that fails
    // halfway.
    void danProdavnicePoslePrijema()
    {
        QVERIFY(p1());
        auto k = components::ComponentRegistry::createAs<components::PrenosPodataka>(components::PrenosPodataka::ProgId);
        QVERIFY(k && k->installed());
        k->ConnString = db::runState().KonekcijaBaze;
        QVERIFY(k->PrimiProdajuPOS(QStringLiteral("P1")));
        // Marked by hand, because P1 is earlier than P7 and, left waiting, would be the one taken
        // by the single click on "Primi" further down.
        QVERIFY(w().execute(QStringLiteral("UPDATE pos_Paketi SET Preuzet = 1 WHERE Paket = 'P1'")));
        QSqlQuery q;
        // The order in which the window posts: for the same day type 212 goes before 213, so B102
        // before B101.
        QVERIFY(c().select(q, QStringLiteral("SELECT Broj FROM Izlaz0 WHERE NacinOtpreme = 'P1' ORDER BY Datum, Promena")));
        QList<int> brojevi;
        while (q.next())
            brojevi << q.value(0).toInt();
        // Lets go of the finished select, so that no open result stays on the connection while the
        // procedure writes through it.
        q = QSqlQuery();
        for (int broj : brojevi) {
            // Takes the document's number in the working database, not the number it had in the
            // package, and answers with a row whose first column is the document's text, such as
            // B102.
            ado::Command cmd(&c(), QStringLiteral("dbo.posB_KnjiziProdaju"), ado::CommandType::StoredProcedure);
            ado::Parameter a;
            a.type = int(ado::DataType::Integer);
            a.setValue(broj);
            QVERIFY(cmd.appendParameter(a));
            QSqlQuery r;
            QVERIFY2(cmd.select(r) && r.next(), qPrintable(c().lastErrorText()));
            QCOMPARE(r.value(0).toString(),
                     c().scalar(QStringLiteral("SELECT Dokument FROM Izlaz0 WHERE Broj = ?"), {broj}).toString());
        }
        // Each document's stock output is its lines, in quantity and value.
        for (int broj : brojevi) {
            // Protokol ties a document to its stock entries. It is above 0 once the document is
            // posted; the refused B702 below keeps 0.
            const QVariant protokol = c().scalar(QStringLiteral("SELECT Protokol FROM Izlaz0 WHERE Broj = ?"), {broj});
            QVERIFY(protokol.toInt() > 0);
            // For B101 both sides give 228.00 in value, and 2 + 1 = 3.00 in quantity in the
            // comparison that follows.
            QCOMPARE(iznos(QStringLiteral("SELECT SUM(Izlaz * Cena) FROM RobnoStavke WHERE Protokol = ?"), {protokol}),
                     iznos(QStringLiteral("SELECT SUM(Iznos) FROM Izlaz WHERE Broj = ?"), {broj}));
            QCOMPARE(iznos(QStringLiteral("SELECT SUM(Izlaz) FROM RobnoStavke WHERE Protokol = ?"), {protokol}),
                     iznos(QStringLiteral("SELECT SUM(Kolicina) FROM Izlaz WHERE Broj = ?"), {broj}));
        }
        // The stock is the goods ledger; the day's takings are the documents.
        QCOMPARE(iznos(QStringLiteral("SELECT -SUM(Vrednost) FROM Stanje WHERE Objekat = 'S12'")),
                 iznos(QStringLiteral("SELECT SUM(Izlaz * Cena) FROM RobnoStavke")));
        // Fills PazarKaseDan for the day, so it must come before the sum below. The takings, the
        // document lines and the register's closing then reach 278.00 by three separate ways.
        QVERIFY(retail::zakljucenja::PripremiPazarDan(c(), QDate(2025, 3, 5)));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Svega) FROM PazarKaseDan WHERE Objekat = 'S12'")), QStringLiteral("278.00"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Iznos) FROM Izlaz")), QStringLiteral("278.00"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Total) FROM ZakKasa WHERE Objekat = 'S12'")), QStringLiteral("278.00"));

        // A refusal inside the second document's posting leaves it as it was
        // and lists why; the first is posted.
        const QDate d7(2025, 3, 7);
        QVERIFY(paket(QStringLiteral("P7"), QDateTime(d7, QTime(22, 0))));
        QVERIFY(dokument(QStringLiteral("P7"), 701, 212, 2, d7, {{1, 1, "12.10", 21, "P1"}}));
        QVERIFY(dokument(QStringLiteral("P7"), 702, 213, 3, d7, {{2, 3, "10.70", 7, "P2"}}));
        for (const QString& s :
             test::SesijaProdavniceFixture::odbijUnos(c().dialect(), QStringLiteral("Robno"), QStringLiteral("NEW.Dokument = 'B702'"), QStringLiteral("odbij_robno")))
            QVERIFY2(c().execute(s), qPrintable(c().lastErrorText()));
        // Taken after P1 was posted. B701 may add one row and B702 none, hence the + 1 below.
        const QStringList robnoPre = redovi(c(), QStringLiteral("SELECT COUNT(*) FROM Robno"));
        QStringList posted;
        uProzoru([&](retail::frmPazariPrijem& p) {
            QTest::mouseClick(p.cmdPrimi(), Qt::LeftButton);
            posted = lista(p);
        });
        // The document that failed has its own line in the list, so the user sees two entries for
        // two documents.
        QCOMPARE(posted.size(), 2);
        QCOMPARE(posted.first(), "B701 " + dan(7));
        // The line carries the database's own reason, the trigger's text.
        QVERIFY2(posted.last().startsWith(QStringLiteral("B702 nije proknjižen: ")), qPrintable(posted.last()));
        QVERIFY2(posted.last().contains(QStringLiteral("odbij_robno")), qPrintable(posted.last()));
        // The receipt stands although the posting failed: B702 is in the books with Knjizeno 0 and
        // no Protokol. Sorted by document it is the last row.
        QCOMPARE(redovi(c(), QStringLiteral("SELECT Dokument, Knjizeno, Protokol FROM Izlaz0 WHERE NacinOtpreme = 'P7' "
                                            "ORDER BY Dokument"))
                     .last(),
                 QStringLiteral("B702|0|0"));
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Robno")).toInt(), robnoPre.first().toInt() + 1);
        // Item 2 was sold once in B101 of P1. Had anything remained of B702, which sells 3 more,
        // the output would be 4.00 and not 1.00.
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Stanje WHERE Sifra = 2")).toInt(), 1);
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Izlaz) FROM RobnoStavke WHERE Sifra = 2")), QStringLiteral("1.00"));
    }

    // What is not a number, as text or as a number, and a control
    // character in a document number: the package is refused naming the
    // document, nothing of it is stored, and the same package sound is
    // then received whole.
    void nebrojeviSeOdbijaju_data()
    {
        // `izmena` spoils one value of P1 in the web database. `vrednost` is bound to its "?", or
        // is left invalid when the statement has none. `razlog` is the whole expected reason,
        // compared exactly.
        QTest::addColumn<QString>("izmena");
        QTest::addColumn<QVariant>("vrednost");
        QTest::addColumn<int>("samoBaza");  // 0 both, 1 embedded only, 3 server only
        QTest::addColumn<QString>("razlog");
        const QVariant bez;
        QTest::newRow("nan as text in the amount")
            << "UPDATE pos_PaketIzlaz0 SET Iznos = 'nan' WHERE Broj = 102" << bez << 0
            << "dokument B102 nema ispravan iznos";
        // The server's money column holds no infinity.
        QTest::newRow("inf as text in the amount")
            << "UPDATE pos_PaketIzlaz0 SET Iznos = 'inf' WHERE Broj = 101" << bez << 1
            << "dokument B101 nema ispravan iznos";
        QTest::newRow("infinity as text in a quantity")
            << "UPDATE pos_PaketIzlaz SET Kolicina = 'Infinity' WHERE Broj = 101 AND RedBroj = 2" << bez << 0
            << "stavka dokumenta 101 nema ispravan iznos";
        QTest::newRow("infinity as a number in a quantity")
            << "UPDATE pos_PaketIzlaz SET Kolicina = ? WHERE Broj = 102"
            << QVariant(-std::numeric_limits<double>::infinity()) << 0 << "stavka dokumenta 102 nema ispravan iznos";
        // No WHERE is needed, as P1 has a single closing. Gotovina is a column `zakljucenje()`
        // does not fill, so the check is shown to reach beyond Total.
        QTest::newRow("infinity as a number in a closing")
            << "UPDATE pos_PaketZakKasa SET Gotovina = ?" << QVariant(std::numeric_limits<double>::infinity()) << 1
            << "zaključenje 1 kase 1 nema ispravan iznos";
        QTest::newRow("nan as text in a closing")
            << "UPDATE pos_PaketZakKasa SET Total = 'NaN'" << bez << 0 << "zaključenje 1 kase 1 nema ispravan iznos";
        // The embedded database stores a NaN number as a null.
        QTest::newRow("NaN as a number in the amount")
            << "UPDATE pos_PaketIzlaz0 SET Iznos = ? WHERE Broj = 101" << QVariant(std::numeric_limits<double>::quiet_NaN())
            << 3 << "dokument B101 nema ispravan iznos";
        // The server's text holds no NUL.
        QTest::newRow("NUL in the document number")
            << "UPDATE pos_PaketIzlaz0 SET Dokument = 'B1' || char(0) || '02' WHERE Broj = 102" << bez << 1
            << "dokument B1?02 ima nedozvoljen znak u broju dokumenta";
        // The line feed is bound as a value. In the reason it appears as "?", so B101 followed by
        // a line feed is named "B101?" and the message stays on one line.
        QTest::newRow("line feed in the document number")
            << "UPDATE pos_PaketIzlaz0 SET Dokument = ? WHERE Broj = 101" << QVariant(QStringLiteral("B101\n")) << 0
            << "dokument B101? ima nedozvoljen znak u broju dokumenta";
    }

    void nebrojeviSeOdbijaju()
    {
        QFETCH_GLOBAL(int, dialect);
        QFETCH(QString, izmena);
        QFETCH(QVariant, vrednost);
        QFETCH(int, samoBaza);
        QFETCH(QString, razlog);
        // The numbers are those of the dialect rows, so a row with 1 or 3 runs on that database
        // alone and a row with 0 on both.
        if (samoBaza != 0 && samoBaza != dialect)
            QSKIP("this value cannot be stored in this database");
        QVERIFY(p1());
        // An invalid value means a statement without "?", for which the list must be empty. A NaN
        // or an infinity is still a valid QVariant and gets bound.
        QVERIFY2(w().execute(izmena, vrednost.isValid() ? QVariantList{vrednost} : QVariantList{}),
                 qPrintable(w().lastErrorText()));
        // The last count shows whether a counter row for Izlaz0 was left behind by the refused
        // receipt.
        const QString stanje = QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM Izlaz0), (SELECT COUNT(*) FROM Izlaz), (SELECT COUNT(*) FROM KasaFP), "
            "(SELECT COUNT(*) FROM ZakKasa), (SELECT COUNT(*) FROM Autoinc WHERE Tabela = 'Izlaz0')");
        const QStringList pre = redovi(c(), stanje);
        // Called directly with the web connection first and the working one second, so the outcome
        // and its reason are compared without the window or its boxes.
        const retail::paketi::IshodPrijema odbijen = retail::paketi::primiPaket(w(), c(), QStringLiteral("P1"));
        QCOMPARE(int(odbijen.stanje), int(retail::paketi::StanjePrijema::Odbijen));
        QCOMPARE(odbijen.razlog, razlog);
        QCOMPARE(redovi(c(), stanje), pre);

        // The package as it was sent: received whole.
        for (const char* t : {"pos_PaketIzlaz0", "pos_PaketIzlaz", "pos_PaketZakKasa", "pos_Paketi"})
            QVERIFY(w().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))));
        // The four tables are emptied first, otherwise the same documents would be there twice. P1
        // keeps its name on purpose: it would be refused as already received if the refusal had
        // left a trace in the books.
        QVERIFY(p1());
        const retail::paketi::IshodPrijema primljen = retail::paketi::primiPaket(w(), c(), QStringLiteral("P1"));
        QCOMPARE(int(primljen.stanje), int(retail::paketi::StanjePrijema::Primljen));
        QCOMPARE(primljen.dokumenata, 2);
        QCOMPARE(redovi(c(), QStringLiteral("SELECT Dokument, Iznos FROM Izlaz0 ORDER BY Dokument")).size(), 2);
        // One record for each document, 228.00 and 50.00.
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Iznos) FROM KasaFP")), QStringLiteral("278.00"));
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Izlaz")).toInt(), 3);
    }

    // Exchange with the head office answers false and tells the user which operation is missing.
    // The first message is compared with its full wording, the second with the text built from the
    // operation's name, so both must come from the same pattern.
    void centralaNijeDostupna()
    {
        auto k = components::ComponentRegistry::createAs<components::PrenosPodataka>(components::PrenosPodataka::ProgId);
        QVERIFY(k);
        QVERIFY(!k->PosaljiKalkulaciju(QStringLiteral("1"), QStringLiteral("S12"), QStringLiteral("9"), QString(), true,
                                       false));
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Razmena sa centralom (PosaljiKalkulaciju) nije dostupna na ovom računaru."));
        QVERIFY(!k->PrimiSaFtp(true, QStringLiteral("a.zip")));
        QCOMPARE(f->messages.last().text, retail::PrenosPaketa::porukaCentrale(QStringLiteral("PrimiSaFtp")));
    }
};

// Supplies the program's main for the class. The moc output is included after it because a
// Q_OBJECT class defined in a .cpp file needs it in the same file.
VRK_TEST_MAIN(TstPrijemPaketa)
#include "tst_prijempaketa.moc"
