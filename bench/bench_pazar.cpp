// The day's takings of the shops from the central till, shown as the
// bookkeeper asks for them: 20 shops, 40,000 till lines on 10,000 receipts
// (cash and cards, the three VAT groups, some discounts) and 40 register
// closings, from a seeded generator.  Measured:
//   pazar_prikaz_ms   "&Prikaz" of the takings window for all shops: the
//                     day prepared from the documents, the takings rows, the
//                     recap and the closings read and shown with their
//                     totals and footers;
// beside its processor time and its ratio to the bare grouped SELECT of the
// day's recap in the same run (goal: at most 3).  Best of three runs each.
// PostgreSQL is measured too when VRK_TEST_PG names a server.
//
//   bench_pazar [receipts]

#include "BenchFigures.h"
#include "Punjac.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "core/settings/Opcije.h"
#include "platform/ado/Connection.h"
#include "platform/grid/DataGrid.h"
#include "retail/tillclosings/PazarKase.h"
#include "retail/tillclosings/frmPazariSaKaseZakljicenja.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cstdio>

using namespace vrk;

namespace {

// Seeds one business day into a new database, then times a click on the takings window against a
// plain read of the recap query. The row count of that read is carried into the check of the
// window's grid, so a display that is fast because it is incomplete fails the run. Connection,
// database kind and date format reach the window through global state, which has to be set before
// it is created. The whole course runs once for each database, and the first failure ends the
// program with code 1.
constexpr quint32 Seed = 3105;
constexpr int Objekata = 20;
const QDate Dan(2025, 3, 5);

// Returns false so that a caller can report and leave in one statement.
bool greska(const char* sta)
{
    std::fprintf(stderr, "bench_pazar: %s\n", sta);
    return false;
}

// Pads to two digits, so shop 3 is P03; documents and closings find their shop by this same text.
QString sifra(int o)
{
    return QStringLiteral("P%1").arg(o, 2, 10, QLatin1Char('0'));
}

// Fills shops, payment kinds, receipts and closings in one transaction; on false nothing has been
// committed.
bool napuni(ado::Connection& c, int racuna)
{
    QRandomGenerator r(Seed);
    ado::Transaction t(c);
    for (int o = 1; o <= Objekata; ++o)
        if (!c.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES (?, ?, 3)"),
                       {sifra(o), QStringLiteral("Prodavnica %1").arg(o)}))
            return false;
    // The table is emptied first because a new working database may bring its own rows, and the
    // keys 2 and 3 are the ones the receipts below refer to.
    if (!c.execute(QStringLiteral("DELETE FROM Placanje"))
        || !c.execute(QStringLiteral("INSERT INTO Placanje (Placanje, VrstaPlacanja) VALUES (2, 'Gotovina'), (3, 'Kartica')")))
        return false;
    bench::Punjac glave(c, QStringLiteral("INSERT INTO Izlaz0 (Broj, Promena, Dokument, Datum, Objekat, Partner, Placanje, Kartica, "
                                 "Knjizeno) VALUES "),
               9);
    bench::Punjac stavke(c, QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Stopa) VALUES "), 8);
    const double stope[] = {21, 7, 0};
    const char* const kartice[] = {"VISA", "MASTER", "MAESTRO"};
    for (int b = 1; b <= racuna; ++b) {
        // The upper bound is exclusive, so one receipt in four on average is a card receipt.
        const bool kartica = r.bounded(4) == 0;
        // Hours run from 8 to 19, which keeps every receipt inside the day: receipt 100 gets
        // 12:40. Cash receipts carry a null Kartica. Values in a braced list are evaluated left to
        // right, so the shop is drawn before the card and the same seed repeats the same data.
        if (!glave.dodaj({b, kartica ? 213 : 212, QStringLiteral("R%1").arg(b), QDateTime(Dan, QTime(8 + b % 12, b % 60)),
                          sifra(1 + int(r.bounded(Objekata))), QStringLiteral("0000"), kartica ? 3 : 2,
                          kartica ? QVariant(QLatin1String(kartice[r.bounded(3)])) : QVariant(), 0}))
            return false;
        for (int s = 1; s <= 4; ++s) {
            const double kolicina = 1 + r.bounded(3);
            const Money cena = Money::fromUnits(qint64(r.bounded(50, 20000)) * 100);
            const double rabat = r.bounded(10) == 0 ? 10 : 0;
            // Rabat is stored beside the amount and not taken off it: 3 pieces at 2.00 with Rabat
            // 10 give an Iznos of 6.00.
            const Money iznos = cena.multipliedBy(kolicina).rounded(2, Rounding::HalfEven);
            if (!stavke.dodaj({b, s, 1 + int(r.bounded(50)), kolicina, QVariant::fromValue(cena), rabat,
                               QVariant::fromValue(iznos), stope[r.bounded(3)]}))
                return false;
        }
    }
    bench::Punjac zak(c, QStringLiteral("INSERT INTO ZakKasa (Objekat, Kasa, Datum, ZakDan, Zakljucenje, Total, Gotovina, Kartice) VALUES "),
             8);
    // Two registers in each of the 20 shops make the 40 closings that meri expects in the grid.
    // Their amounts are fixed, 800 + 200 = 1000, and do not follow from the receipts.
    for (int o = 1; o <= Objekata; ++o)
        for (int k = 1; k <= 2; ++k)
            if (!zak.dodaj({sifra(o), QString::number(k), QDateTime(Dan, QTime(21, 0)), Dan, 100 + k,
                            QVariant::fromValue(Money::fromInt(1000)), QVariant::fromValue(Money::fromInt(800)),
                            QVariant::fromValue(Money::fromInt(200))}))
                return false;
    // Rows can still be waiting in the three fillers, so each is sent before the commit; the
    // receipt heads go ahead of their lines.
    return glave.posalji() && stavke.posalji() && zak.posalji() && t.commit();
}

bool meri(int dialect, int racuna, const std::string& sufiks)
{
    auto db = test::TestDatabase::create(dialect);
    if (!db)
        return greska("no database");
    ado::Connection& c = db->connection();
    QString why;
    if (!db::createWorkingDatabase(c, &why))
        return greska(qPrintable(why));
    if (!napuni(c, racuna))
        return greska(qPrintable(c.lastErrorText()));
    // Cleared first so that nothing from the previous database's run carries over, above all its
    // connection pointer.
    db::runState() = db::RunState{};
    db::runState().conBaza = &c;
    db::runState().KonekcijaBaze = db->spec();
    db::runState().TipBaze = dialect;
    app::opcije().FormatDatuma = QStringLiteral("dd.MM.yyyy");
    test::ScriptedMessageService poruke;
    // Both preparations run once, ahead of the rounds, so their cost falls in neither figure.
    retail::zakljucenja::registrujRutineKase();
    if (!retail::zakljucenja::KreirajPogledeKase(c))
        return greska(qPrintable(c.lastErrorText()));

    bench::Lap osnova = bench::noRun(), prikaz = bench::noRun();
    int redova = 0;
    for (int krug = 0; krug < 3; ++krug) {
        // The baseline: the day's grouped recap, read plainly.
        bench::Stopwatch s0;
        {
            QSqlQuery q;
            // The bounds are the day and the one after it, 5 and 6 March, because the receipts
            // carry a time of day.
            if (!c.select(q, retail::zakljucenja::UpitPazaraDana(), {Dan, Dan.addDays(1)}))
                return greska(qPrintable(c.lastErrorText()));
            const int kolona = q.record().count();
            redova = 0;
            while (q.next()) {
                ++redova;
                // Reading each value makes the baseline pay for fetching the data and not just for
                // stepping over rows.
                for (int i = 0; i < kolona; ++i)
                    q.value(i);
            }
        }
        bench::keepBest(osnova, s0.lap());

        // A new window for each round, so no round profits from rows already loaded. Creating and
        // opening it, and the events this leaves behind, are finished before the stopwatch starts.
        auto* w = new retail::frmPazariSaKaseZakljicenja;
        if (!w->Prikaz())
            return greska("the window did not open");
        // Written in the same pattern as FormatDatuma above, here 05.03.2025.
        w->txtDatum()->setText(Dan.toString(QStringLiteral("dd.MM.yyyy")));
        QApplication::processEvents();
        bench::Stopwatch s;
        w->cmdOk()->click();
        // Events queued by the click are handled before the lap is taken, so the work they bring
        // counts as part of the display.
        QApplication::processEvents();
        bench::keepBest(prikaz, s.lap());
        // The recap must have as many rows as the baseline just read, the first total must be
        // labelled, and the closings must number 2 x 20 = 40. On a mismatch the collected messages
        // are printed, since no one sees a message box here.
        if (w->grdSpec()->rowCount() != redova || !w->lblPazar(0)->text().startsWith(QStringLiteral("Pazar: "))
            || w->grdTrake()->rowCount() != 2 * Objekata)
        {
            std::fprintf(stderr, "%d of %d rows, %d closings: %s\n", w->grdSpec()->rowCount(), redova,
                         w->grdTrake()->rowCount(), qPrintable(poruke.texts().join(u'|')));
            return greska("the display is not whole");
        }
        delete w;
    }
    std::printf("%s: %d receipts, %d recap rows, display %.1f ms, grouped select %.1f ms\n",
                sufiks.empty() ? "sqlite" : "postgres", racuna, redova, prikaz.wallMs(), osnova.wallMs());
    bench::figure("pazar_prikaz" + sufiks + "_ms", prikaz.wallMs(), "ms");
    bench::figure("pazar_prikaz" + sufiks + "_cpu_ms", prikaz.cpuMs(), "ms");
    bench::figure("pazar_prikaz" + sufiks + "_baseline_ms", osnova.wallMs(), "ms");
    // Both sides are in seconds, so the unit cancels out and the result matches the milliseconds
    // above.
    bench::ratio("pazar_prikaz" + sufiks + "_ratio", prikaz.wallS, osnova.wallS);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Declared first and so destroyed last, after the application object that may still use the
    // folders.
    QTemporaryDir dom;
    qputenv("XDG_DATA_HOME", dom.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dom.filePath(QStringLiteral("config")).toLocal8Bit());
    // The platform plugin is chosen when QApplication is constructed, so this has to come before
    // it. A value set from outside is kept, which allows a run on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is not a number converts to 0 and is raised to 100 receipts; 500000 is cut to
    // 100000.
    const int racuna = argc > 1 ? std::clamp(QString::fromLocal8Bit(argv[1]).toInt(), 100, 100000) : 10000;
    if (!meri(1, racuna, ""))
        return 1;
    if (!test::postgresServerSpec().isEmpty() && !meri(3, racuna, "_pg"))
        return 1;
    return 0;
}
