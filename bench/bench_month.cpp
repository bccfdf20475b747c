// A month of business posted through the real engines at 250 times the
// test's size, about 20,000 documents (or the size given as the first
// argument), on a SQLite working
// database: costings, invoices, the shop's till and the cash journals, then
// every automatic order into the general ledger; then the VAT return
// computed from the books, the trial balance and the customers' open items
// with their ageing over them.
//
// Baselines from the same run: the month at the test's size (the posting
// time per document should not grow with the books), a plain sum of the
// output book (the return reads both books once), the trial balance's
// grouping query read raw and a plain read of the customers account.
#include "BenchFigures.h"
#include "platform/ado/DriverAccess.h"
#include "app/tests/MesecPoslovanja.h"
#include "core/registry/Motori.h"
#include "core/session/PravaKorisnika.h"
#include "ledger/Finansijsko.h"
#include "master/items/clsArtikal.h"
#include "openitems/engine/IosForme.h"
#include "openitems/engine/IosUpiti.h"
#include "openitems/engine/StrukturaIos.h"
#include "openitems/engine/clsIOS.h"
#include "platform/core/ProcessHeap.h"
#include "testsupport/StatusPanelZaTest.h"
#include "vat/prijava/ObracunPdv.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <cstdio>

namespace {

// The ageing window keeps the count of its rows; the limits dialog is
// confirmed as offered.
struct Forme : vrk::openitems::IosForme
{
    qint64 redova = -1;
    std::unique_ptr<vrk::ado::Recordset> IOS(vrk::Money, vrk::ado::Recordset*) override { return nullptr; }
    void IosSpec(std::unique_ptr<vrk::ado::Recordset> rs, const QString&, const QString&, const std::array<int, 6>&,
                 bool, const QString&, const QString&) override
    {
        redova = rs->recordCount();
    }
    void IosSpecCF(std::unique_ptr<vrk::ado::Recordset>, const QString&, const QString&, const std::array<int, 6>&,
                   bool, const QString&, const QString&) override
    {
    }
    void IosKomp(std::unique_ptr<vrk::ado::Recordset>, const QString&, const QString&, const QString&) override {}
    bool IOSRasponSp(std::array<int, 6>&) override { return true; }
    bool IosTekst(QString&, QString&) override { return false; }
};

struct Mesec
{
    vrk::bench::Lap knjizenje, glavna;
    int dokumenata = 0;
};

// One month of the given size in a fresh database; `ostavi` keeps the
// fixture for the reports.
bool mesec(int velicina, Mesec& out, std::unique_ptr<vrk::test::KontirFixture>* ostavi = nullptr)
{
    using namespace vrk;
    auto f = std::make_unique<test::KontirFixture>();
    if (!f->pripremiKontir(1)) {
        std::fprintf(stderr, "fixture failed\n");
        return false;
    }
    app::prava() = app::PravaKorisnika{};
    // The firm's date mask keeps four-digit years: the open-items statement
    // below is asked up to 31.12.2099.
    MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Maska"), QStringLiteral("FormatDatuma"),
                          QStringLiteral("dd.MM.yyyy"));
    test::MesecPoslovanja m(*f, 20250301, velicina);
    m.pripremiOdgovor = [&f] { f->messages.answer(MsgYes); };
    if (!m.maticni()) {
        std::fprintf(stderr, "masters failed: %s\n", qPrintable(m.greska));
        return false;
    }
    bench::Stopwatch sw;
    if (!m.mesec()) {
        std::fprintf(stderr, "month failed: %s\n", qPrintable(m.greska));
        return false;
    }
    out.knjizenje = sw.lap();
    out.dokumenata = int(m.kalkulacije.size() + m.racuni.size() + m.kase.size() + m.blagajne.size());
    bench::Stopwatch gl;
    if (!m.glavnaKnjiga()) {
        std::fprintf(stderr, "general ledger failed: %s\n", qPrintable(m.greska));
        return false;
    }
    out.glavna = gl.lap();
    if (ostavi)
        *ostavi = std::move(f);
    else {
        app::odjaviMotor(app::Kontir::ime());
        app::odjaviMotor(app::KnjigePDV::ime());
        master::oslobodiCArtikal();
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace vrk;
    // The program's own allocator setting (see its main).
    keepFreedHeapMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication a(argc, argv);
    test::StatusPanelZaTest panel;
    app::statusPanel() = &panel;
    const int velicina = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 250;

    Mesec osnova, veliki;
    std::unique_ptr<test::KontirFixture> f;
    if (!mesec(1, osnova) || !mesec(velicina, veliki, &f))
        return 1;
    const double poDok = veliki.knjizenje.wallS / veliki.dokumenata;
    const double poDokOsnova = osnova.knjizenje.wallS / osnova.dokumenata;
    std::printf("month x%d: %d documents posted in %.2f s (%.2f ms each; x1: %d in %.2f s, %.2f ms each), "
                "general ledger %.2f s\n",
                velicina, veliki.dokumenata, veliki.knjizenje.wallS, poDok * 1e3, osnova.dokumenata,
                osnova.knjizenje.wallS, poDokOsnova * 1e3, veliki.glavna.wallS);
    bench::figure("month_documents", veliki.dokumenata, "documents", 0);
    bench::figure("month_posting_s", veliki.knjizenje.wallS, "s");
    bench::figure("month_posting_cpu_s", veliki.knjizenje.cpuS, "s");
    bench::figure("month_posting_per_document_ms", poDok * 1e3, "ms");
    bench::figure("month_posting_per_document_baseline_ms", poDokOsnova * 1e3, "ms");
    bench::ratio("month_posting_per_document_ratio", poDok, poDokOsnova);
    bench::ratio("month_posting_per_document_cpu_ratio", veliki.knjizenje.cpuS / veliki.dokumenata,
                 osnova.knjizenje.cpuS / osnova.dokumenata);
    bench::figure("month_general_ledger_s", veliki.glavna.wallS, "s");
    bench::figure("month_general_ledger_cpu_s", veliki.glavna.cpuS, "s");

    // The VAT return from the books against one plain sum of the output book.
    {
        bench::Stopwatch b;
        f->con().scalar(QStringLiteral("SELECT SUM(IznosRn) + SUM(PorObvez) + SUM(OsnovicaNS) FROM ira WHERE Datum "
                                       "BETWEEN '2025-03-01' AND '2025-03-31 23:59:59'"));
        const bench::Lap osnovaPdv = b.lap();
        vat::UlazObracuna u;
        u.godina = QStringLiteral("2025");
        u.mesec = QStringLiteral("3");
        vat::ObracunPdv o;
        bench::Stopwatch sw;
        if (!o.ObracunajIzKnjiga(f->con(), u)) {
            std::fprintf(stderr, "VAT return failed\n");
            return 1;
        }
        const bench::Lap pdv = sw.lap();
        std::printf("VAT return %.1f ms (plain sum %.1f ms)\n", pdv.wallMs(), osnovaPdv.wallMs());
        bench::figure("month_vat_return_ms", pdv.wallMs(), "ms");
        bench::figure("month_vat_return_cpu_ms", pdv.cpuMs(), "ms");
        bench::figure("month_vat_return_baseline_ms", osnovaPdv.wallMs(), "ms");
        bench::ratio("month_vat_return_ratio", pdv.wallS, osnovaPdv.wallS);
    }

    // The trial balance against its grouping query read raw.
    {
        QString why;
        auto fin = ledger::Finansijsko::napravi(&why);
        if (!fin) {
            std::fprintf(stderr, "%s\n", qPrintable(why));
            return 1;
        }
        bench::Stopwatch b;
        int sirovo = 0;
        {
            QSqlQuery q;
            if (f->con().select(q, QStringLiteral("SELECT Konto, COALESCE(Partner, '') AS Partner, Promena, SUM(Duguje), "
                                                  "SUM(Potrazuje) FROM Promet GROUP BY Konto, COALESCE(Partner, ''), "
                                                  "Promena ORDER BY 1, 2, 3")))
                while (q.next())
                    ++sirovo;
        }
        const bench::Lap osnovaTb = b.lap();
        QString klasa;
        bench::Stopwatch sw;
        if (!fin->ZakljucniList(10, false, 0, klasa, QDate(2025, 1, 1), QDate(2025, 12, 31))) {
            std::fprintf(stderr, "trial balance failed\n");
            return 1;
        }
        const bench::Lap tb = sw.lap();
        std::printf("trial balance %.1f ms, %d rows (grouping query %.1f ms, %d rows)\n", tb.wallMs(),
                    fin->Recordset() ? fin->Recordset()->recordCount() : 0, osnovaTb.wallMs(), sirovo);
        bench::figure("month_trial_balance_ms", tb.wallMs(), "ms");
        bench::figure("month_trial_balance_cpu_ms", tb.cpuMs(), "ms");
        bench::figure("month_trial_balance_baseline_ms", osnovaTb.wallMs(), "ms");
        bench::ratio("month_trial_balance_ratio", tb.wallS, osnovaTb.wallS);
    }
    // The customers' open items: the payments registered against the
    // invoices, then the statement of every customer and its ageing, against
    // a plain read of the customers account.
    {
        bench::Stopwatch b;
        int linija = 0;
        {
            QSqlQuery q(vrk::ado::detail::DriverAccess::database(f->con()));
            q.setForwardOnly(true);
            q.exec(QStringLiteral("SELECT * FROM Promet WHERE Konto = '2020' ORDER BY Partner, Datum, Dokument"));
            while (q.next())
                ++linija;
        }
        const bench::Lap osnovaIos = b.lap();
        // The open-items store of the database, as its first use makes it,
        // and the statement's procedures, as the program's start registers them.
        openitems::registrujProcedureIos();
        QString why;
        if (!openitems::dodajStrukturuIos(f->con(), why)) {
            std::fprintf(stderr, "open items store: %s\n", qPrintable(why));
            return 1;
        }
        openitems::clsIOS o;
        o.con = &f->con();
        o.setKonto(QStringLiteral("2020"));
        bench::Stopwatch sw;
        o.KreirajUpl();
        const bench::Lap kreiraj = sw.lap();
        o.setPartner(MojModul::NzTekst(f->con().scalar(QStringLiteral("SELECT MIN(Partner) FROM Promet WHERE Konto = "
                                                                      "'2020'"))));
        o.setPartner2(MojModul::NzTekst(f->con().scalar(QStringLiteral("SELECT MAX(Partner) FROM Promet WHERE Konto = "
                                                                       "'2020'"))));
        o.setDatum(QStringLiteral("31.12.2099"));
        o.setValuta(QStringLiteral("31.12.2099"));
        sw.restart();
        if (!o.Ios2()) {
            std::fprintf(stderr, "statement failed: %s\n", qPrintable(f->messages.texts().join(QStringLiteral("; "))));
            return 1;
        }
        while (o.Recordset()->isFetching())
            QCoreApplication::processEvents();
        Forme forme;
        openitems::postaviIosForme(&forme);
        o.Specifikacija();
        const bench::Lap starost = sw.lap();
        openitems::postaviIosForme(nullptr);
        std::printf("open items: payments registered %.1f ms, statement and ageing %.1f ms (%lld customers; plain read "
                    "of %d lines %.1f ms)\n",
                    kreiraj.wallMs(), starost.wallMs(), static_cast<long long>(forme.redova), linija,
                    osnovaIos.wallMs());
        bench::figure("month_open_items_payments_ms", kreiraj.wallMs(), "ms");
        bench::figure("month_open_items_payments_cpu_ms", kreiraj.cpuMs(), "ms");
        bench::figure("month_open_items_ageing_ms", starost.wallMs(), "ms");
        bench::figure("month_open_items_ageing_cpu_ms", starost.cpuMs(), "ms");
        bench::figure("month_open_items_baseline_ms", osnovaIos.wallMs(), "ms");
        bench::ratio("month_open_items_ageing_ratio", starost.wallS, osnovaIos.wallS);
    }
    app::odjaviMotor(app::Kontir::ime());
    app::odjaviMotor(app::KnjigePDV::ime());
    master::oslobodiCArtikal();
    f.reset();
    app::statusPanel() = nullptr;
    return 0;
}
