// The item master form on 100,000 items in SQLite: opening it (the shared
// item object's list read whole, the lookup lists filled, the first item
// shown) as a ratio to opening a plain static recordset over the same query
// (goal: at most 2).  Then the till names of all 100,000 items filled, and
// the in-store barcodes of 20,000 scale items formed (goal: each under 10 s).  Items come from a seeded generator, so every run
// measures the same data.  Beside each, the same from processor time (see
// BenchFigures.h).

#include "BenchFigures.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "master/items/ArtikliKasa.h"
#include "master/items/clsArtikal.h"
#include "master/items/frmArtikli.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DriverAccess.h"
#include "platform/ado/Recordset.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <cstdio>

using namespace vrk;

namespace {

// This is both the number of rows generated and the number the form must show, because main fails
// unless the form's record count equals it. The insert does not name Status, so the rows pass the
// filter `Status <> 0` only through that column's default.
constexpr int Items = 100000;

bool fill(ado::Connection& c)
{
    // Only the seven tables named here are created, before the transaction opens; a form that
    // starts to read another table needs its name added to the list.
    for (const db::TableDef& t : db::workingTemplateTables())
        if (QStringList{QStringLiteral("Artikli"), QStringLiteral("Tarife"), QStringLiteral("Objekat"),
                        QStringLiteral("Partneri"), QStringLiteral("Kategorije"), QStringLiteral("Podgrupe"),
                        QStringLiteral("Autoinc")}
                .contains(t.name())
            && !db::createTableIfMissing(c, t))
            return false;
    // SQLite commits each statement on its own outside a transaction, so without this one the
    // 100,000 inserts would take far longer to set up.
    ado::Transaction tx(c);
    // The statement is prepared once and run for each item. It has to use the same connection as
    // the transaction above, or its rows would fall outside it.
    QSqlQuery q(vrk::ado::detail::DriverAccess::database(c));
    q.prepare(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Barkod, Cena, NabCena, "
                             "Pakovanje, Dobavljac, Kategorija, Grupa) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"));
    // Seven values are drawn per item, in the order of the bindings below. Adding, dropping or
    // moving a draw shifts the later values, and the figures then no longer compare with earlier
    // runs.
    QRandomGenerator gen(20241218);
    for (int i = 1; i <= Items; ++i) {
        q.addBindValue(i);
        // The code has six digits, as DuzinaSifre in main says: item 42 becomes 000042.
        q.addBindValue(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("Artikal %1").arg(gen.bounded(1000000)));
        q.addBindValue(i % 3 ? QStringLiteral("KOM") : QStringLiteral("KG"));
        q.addBindValue(QStringLiteral("P1"));
        // The prefix and ten digits make 13 characters, and the running number keeps each barcode
        // unique: item 42 gets 8600000000042.
        q.addBindValue(QStringLiteral("860%1").arg(i, 10, 10, QLatin1Char('0')));
        // Prices run from 0.00 to 999.99 in steps of 0.01.
        q.addBindValue(double(gen.bounded(100000)) / 100.0);
        q.addBindValue(double(gen.bounded(100000)) / 100.0);
        q.addBindValue(double(gen.bounded(24)));
        q.addBindValue(QStringLiteral("%1").arg(1 + gen.bounded(500), 4, 10, QLatin1Char('0')));
        q.addBindValue(int(gen.bounded(20)));
        q.addBindValue(int(gen.bounded(10)));
        if (!q.exec())
            return false;
    }
    // P1 is the tariff every generated item carries. The commit stands last in the chain, so it is
    // reached only when both inserts succeeded.
    return c.execute(QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki) "
                                    "VALUES ('P1', 'Opsta', 21, 21)"))
           && c.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('01', 'Magacin', 2)"))
           && tx.commit();
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so the environment must be
    // set before that; offscreen lets the form open without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Configuration and data paths point into a temporary folder, so settings saved on the machine
    // cannot change the measurement. It is declared before the application object and therefore
    // outlives it.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    QApplication app(argc, argv);
    test::ScriptedMessageService poruke;
    auto db = test::TestDatabase::create(1);
    if (!db || !fill(db->connection())) {
        std::fprintf(stderr, "cannot build the items\n");
        return 1;
    }
    db::runState().conBaza = &db->connection();
    db::runState().TipBaze = 1;
    app::appState().Godina = QStringLiteral("2024");
    app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
    app::konfiguracija().DuzinaSifre = 6;
    app::opcije().Lite = false;
    app::prava().PravoSuperuser = true;

    const QString upit = QStringLiteral("SELECT * FROM Artikli WHERE Status <> 0");
    // The lap is taken before the recordset is destroyed, so closing it is not part of the time.
    const bench::Lap plainLap = bench::best(3, [&] {
        bench::Stopwatch t;
        ado::Recordset rs;
        rs.open(upit, db->connection(), ado::CursorType::Static, ado::LockType::Optimistic);
        return t.lap();
    });
    qint64 redova = 0;
    bool naPrvom = true;
    const bench::Lap formLap = bench::best(3, [&] {
        // The shared item and partner objects are released before the stopwatch starts. Otherwise
        // the second and third rounds would find them already built, and the best time would leave
        // out reading the list.
        master::oslobodiCArtikal();
        master::oslobodiCPartner();
        bench::Stopwatch t;
        master::frmArtikli frm;
        frm.ucitaj();
        // The time is fixed here, so the checks below and the destruction of the form stay out of
        // it.
        const bench::Lap l = t.lap();
        redova = frm.rs0 ? frm.rs0->recordCount() : 0;
        // One round that does not stand on the first record keeps this false for good.
        naPrvom = naPrvom && frm.rs0 && frm.rs0->absolutePosition() == 1;
        return l;
    });
    std::printf("plain open %.1f ms, item form %.1f ms, %lld items read\n", plainLap.wallS * 1e3, formLap.wallS * 1e3,
                static_cast<long long>(redova));
    std::printf("figure item_form_open_100k_s %.3f s\n", formLap.wallS);
    bench::ratio("item_form_open_ratio", formLap.wallS, plainLap.wallS, 3);
    bench::figure("item_form_open_cpu_ms", formLap.cpuMs(), "ms", 1);
    bench::ratio("item_form_open_cpu_ratio", formLap.cpuS, plainLap.cpuS, 3);
    // The shared objects are dropped before the steps below change Artikli and before their
    // connection goes away.
    master::oslobodiCArtikal();
    master::oslobodiCPartner();

    // Till names: every item is without one.
    bench::Stopwatch tn;
    QString greska;
    const bool naziviUpisani = master::kasa::prepisPlu(db->connection(), 0, &greska);
    const bench::Lap tillLap = tn.lap();
    const qint64 bezNaziva =
        db->connection().scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli WHERE NazivKasa IS NULL")).toLongLong();
    std::printf("figure till_names_100k_s %.3f s\n", tillLap.wallS);
    if (!naziviUpisani)
        std::fprintf(stderr, "till names: %s\n", qPrintable(greska));

    // Scale codes: 20,000 items over the three scales, each with its PLU.
    constexpr int Vaga = 20000;
    // The types cycle through 1 to 3: item 3 gets 1, item 4 gets 2, item 5 gets 3. This
    // preparation runs before the stopwatch starts.
    const bool vage = db->connection().execute(
        QStringLiteral("UPDATE Artikli SET Tip = 1 + Sifra % 3, Plu = Sifra WHERE Sifra <= ?"), {Vaga});
    master::kasa::PodesavanjaVage podesavanja;
    int odbijenih = 0;
    bench::Stopwatch sb;
    // If the update above failed, the short circuit skips the forming of codes and barkodovi is
    // false.
    const bool barkodovi = vage && master::kasa::upisBarkodovaZaVage(
                                       db->connection(), podesavanja, [&](const QString&, const QString&) { ++odbijenih; },
                                       &greska);
    const bench::Lap scaleLap = sb.lap();
    const qint64 kodova =
        db->connection()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli WHERE Tip BETWEEN 1 AND 3 AND Barkod IS NOT NULL"))
            .toLongLong();
    std::printf("scale codes: %lld formed, %d refused as another item's\n", static_cast<long long>(kodova), odbijenih);
    std::printf("figure scale_barcodes_20k_s %.3f s\n", scaleLap.wallS);
    if (!barkodovi)
        std::fprintf(stderr, "scale codes: %s\n", qPrintable(greska));

    db::runState().conBaza = nullptr;
    // Codes and refusals must add up to exactly 20,000: 19,998 codes with 2 refusals pass, with 1
    // refusal they fail.
    const bool kasaUspela = naziviUpisani && bezNaziva == 0 && tillLap.wallS < 10 && barkodovi && kodova > 0
                            && kodova + odbijenih == Vaga && scaleLap.wallS < 10;
    // The ratio to the plain open is only printed; the two limits of 10 s do decide the exit code.
    return redova == Items && naPrvom && kasaUspela ? 0 : 1;
}
