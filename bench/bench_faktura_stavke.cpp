// Line entry speed on the goods invoice form: 500 lines of one invoice typed
// as the user types them, each article code entered in the article box over
// the grid and accepted, its quantity set in the grid, the line written and
// the invoice's totals refreshed after it.  Prints the median and the
// slowest time per line, and beside them the median of writing the same
// lines straight through a recordset as the baseline, with processor times
// and the ratio (see BenchFigures.h):
//   invoice_lines_median_ms     a line typed through the form (goal < 20 ms)
//   invoice_lines_slowest_ms
//   invoice_lines_recordset_median_ms
//   invoice_lines_ratio, invoice_lines_cpu_ratio
// SQLite always, PostgreSQL too when VRK_TEST_PG names a server (figures
// with the suffix _pg).
#include "BenchFigures.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "invoicing/documents/frmFaktura.h"
#include "invoicing/tests/InvoicingFixture.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace vrk;

namespace {

// Measures typing lines into an invoice by driving the real form without a screen, then writing
// comparable lines through a bare recordset. For each dialect, meri seeds a database, sets the
// global session state, opens the form, waits for its list and moves to invoice 1, whose lines it
// then enters one at a time. Invoice 2 has the same kind of head and takes the baseline lines, so
// both series start from an invoice without lines. Figures are printed after both series have
// succeeded; a failure on the way gives exit code 1.
constexpr int Linija = 500;

// Works on its own copy, so the caller's times keep their order. An even count gives the upper
// middle value, index 250 of 500, and an empty vector gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool pripremi(test::InvoicingFixture& f)
{
    QString why;
    if (!db::createWorkingDatabase(f.con(), &why) || !f.pripremiSve()) {
        std::fprintf(stderr, "database failed: %s\n", qPrintable(why));
        return false;
    }
    ado::Transaction tx(f.con());
    // The two heads differ in number and document alone: 1 is typed through the form and 2 serves
    // the baseline. The tax rates are cleared first, leaving P1, which all the articles use, as
    // the single rate.
    QStringList sql{
        QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, Zalihe, Interni, "
                       "KnjigaPDV, KFinansijsko, Duzina, Broj) VALUES (225, 'Faktura', 20, 'I', 0, 1, 0, 0, 0, 6, 0)"),
        QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('01', 'Magacin', 2, 0)"),
        QStringLiteral("DELETE FROM Tarife"),
        QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) VALUES ('P1', 'Opsta', "
                       "21, 21, 0)"),
        QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, Partner, Knjizeno, "
                       "Diskont) VALUES (1, 'F1', 225, '2024-03-01', '2024-03-08', 7, '01', '0001', 0, 0)"),
        QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, Partner, Knjizeno, "
                       "Diskont) VALUES (2, 'F2', 225, '2024-03-01', '2024-03-08', 7, '01', '0001', 0, 0)"),
    };
    // Articles run from 1000 to 1499 with codes B1000 to B1499, each with stock of 1000 at
    // location 01, far above the largest quantity typed, 7. Prices cycle from 10 to 22. arg()
    // replaces every %1 in a statement, so one call fills number, code and name alike.
    for (int i = 0; i < Linija; ++i) {
        const int sifra = 1000 + i;
        sql << QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tarifa, Jm, Pakovanje, Status) VALUES "
                              "(%1, 'B%1', 'Artikal %1', 'P1', 'kom', 0, 1)")
                   .arg(sifra)
            << QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe, Rezervacija) VALUES ('01', %1, %2, 1000, 0)")
                   .arg(sifra)
                   .arg(10 + i % 13);
    }
    return f.izvrsi(sql) && tx.commit();
}

bool meri(int dialect, const std::string& sufiks)
{
    test::InvoicingFixture f;
    // A database that does not open is an error for SQLite but a normal skip for PostgreSQL,
    // reported as success.
    if (!f.open(dialect))
        return dialect == 3;  // no server: the PostgreSQL figures are left out
    if (!pripremi(f))
        return false;
    // These objects are global and outlast a run, so they are set before the form opens. The
    // rights are first put back to their defaults so that nothing is carried over from earlier
    // use.
    app::prava() = app::PravaKorisnika{};
    app::prava().PravoSuperuser = true;
    app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
    app::konfiguracija().ArtikalBarkodSifra = 0;
    app::prekidaci().KreditKontrola = 0;

    // The form is opened by its registered name, so registruj() must have run. The cast gives null
    // both when no form came back and when it is of another class.
    const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {225});
    auto* w = qobject_cast<invoicing::frmFaktura*>(i.forma);
    if (!w) {
        std::fprintf(stderr, "form failed\n");
        return false;
    }
    QElapsedTimer cekanje;
    cekanje.start();
    // The form loads while events are processed, so they are pumped until bUcitano is set or ten
    // seconds have passed. Running out of time is not reported here; the find below fails if the
    // invoice has not arrived.
    while (!w->bUcitano && cekanje.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!w->rs0->find(QStringLiteral("Broj = 1"), 0, ado::SearchDirection::Forward, ado::FindStart::First)) {
        std::fprintf(stderr, "invoice not listed\n");
        return false;
    }
    if (master::cArtikal())
        master::cArtikal()->setObjekat(QStringLiteral("01"));
    // Takes the form from the heads to the lines before anything is typed.
    w->Navigator->doAction(RecordNavigator::Lines);
    DataGrid* g = w->grdStavke;

    std::vector<double> ms, msCpu;
    QElapsedTimer sve;
    sve.start();
    for (int n = 0; n < Linija; ++n) {
        const QString kod = QStringLiteral("B%1").arg(1000 + n);
        bench::Stopwatch t;
        // The index rowCount() is one past the last row, where the new line is entered.
        g->setCurrentRow(g->rowCount());
        bool uBox = false;
        // The handler is given the first key of the code, here B, and has to set uBox. If it does
        // not, the line counts as refused and the box is not validated.
        w->grdStavke_BeforeColEdit(0, kod.at(0).unicode(), &uBox);
        w->txtArtikal->setText(kod);
        if (!uBox || !w->txtArtikal_Validate()) {
            std::fprintf(stderr, "article %s refused\n", qPrintable(kod));
            return false;
        }
        // Quantities cycle from 1 to 7: n = 6 gives 7 and n = 7 gives 1 again.
        g->column(3)->setValue(1 + n % 7);
        if (!g->commitRow()) {
            std::fprintf(stderr, "line %d not written: %s\n", n + 1, qPrintable(w->Rs1->lastError().description));
            return false;
        }
        // Runs what the written line has left in the event queue before the lap is taken, so that
        // work counts towards this line.
        QCoreApplication::processEvents();
        const bench::Lap l = t.lap();
        ms.push_back(l.wallMs());
        msCpu.push_back(l.cpuMs());
    }
    const double ukupno = double(sve.elapsed());
    // Checks in the database itself that all 500 lines were stored, so that the figures cannot
    // describe lines that were lost.
    if (f.jedan(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = 1")) != QString::number(Linija)) {
        std::fprintf(stderr, "lines missing\n");
        return false;
    }

    // Baseline: the same lines written straight through a recordset.
    ado::Recordset rs;
    // Invoice 2 has no lines yet, so this opens an empty recordset that serves for adding rows.
    if (!rs.open(QStringLiteral("SELECT * FROM Racun WHERE Broj = 2"), f.con(), ado::CursorType::Static,
                 ado::LockType::Optimistic))
        return false;
    std::vector<double> osnova, osnovaCpu;
    for (int n = 0; n < Linija; ++n) {
        bench::Stopwatch t;
        rs.addNew();
        rs.setValue(QStringLiteral("Broj"), 2);
        rs.setValue(QStringLiteral("RedBroj"), n + 1);
        rs.setValue(QStringLiteral("Sifra"), 1000 + n);
        rs.setValue(QStringLiteral("Kolicina"), 1 + n % 7);
        // The same price pripremi gave the article's stock row: n = 14 gives 10 + 1 = 11.
        rs.setValue(QStringLiteral("Cena"), QVariant::fromValue(Money::fromInt(10 + n % 13)));
        if (!rs.update()) {
            std::fprintf(stderr, "baseline failed\n");
            return false;
        }
        const bench::Lap l = t.lap();
        osnova.push_back(l.wallMs());
        osnovaCpu.push_back(l.cpuMs());
    }

    std::printf("%s: %d lines typed through the invoice form in %.0f ms\n", sufiks.empty() ? "SQLite" : "PostgreSQL",
                Linija, ukupno);
    bench::figure("invoice_lines_median_ms" + sufiks, median(ms), "ms");
    bench::figure("invoice_lines_median_cpu_ms" + sufiks, median(msCpu), "ms");
    bench::figure("invoice_lines_slowest_ms" + sufiks, *std::max_element(ms.begin(), ms.end()), "ms");
    bench::figure("invoice_lines_recordset_median_ms" + sufiks, median(osnova), "ms");
    bench::figure("invoice_lines_recordset_median_cpu_ms" + sufiks, median(osnovaCpu), "ms");
    bench::ratio("invoice_lines_ratio" + sufiks, median(ms), median(osnova));
    bench::ratio("invoice_lines_cpu_ratio" + sufiks, median(msCpu), median(osnovaCpu));
    w->Navigator->setFormMode(RecordNavigator::BrowseMode);
    // Keeps close() from arranging the deletion itself, so the delete below is the one that frees
    // the form. That happens while f, which owns the database, is still alive.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->close();
    delete w;
    // The shared article object is released after the form and before the fixture goes, so the
    // next dialect does not start with one from this database.
    master::oslobodiCArtikal();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform name when QApplication is constructed, so it must be set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    invoicing::frmFaktura::registruj();
    if (!meri(1, ""))
        return 1;
    // Also returns true when there is no PostgreSQL server, so a machine without one still ends
    // with 0.
    if (!meri(3, "_pg"))
        return 1;
    return 0;
}
