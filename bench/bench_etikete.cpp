// The label list of a large costing: a seeded retail costing of 2,000 lines
// (2,000 items with barcodes, categories and weights), its list built into
// the work tables, the barcode-font texts written and the "Barkod" labels
// rendered to PDF.  The goal is under 10 s on SQLite; the baseline is a
// plain read of the same lines.
//
//   bench_etikete [lines]
#include "BenchFigures.h"
#include "db/PoglediKategorija.h"
#include "db/Ddl.h"
#include "db/template/WorkingTemplate.h"
#include "master/labels/EtiketeSpisak.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "testsupport/TestDatabase.h"

#include <QtGui/QGuiApplication>

#include <random>

using namespace vrk;

namespace {

// Makes a 13-digit barcode from the prefix 860, nine random digits and a check digit. Nothing
// keeps two articles from drawing the same code.
QString ean13(std::mt19937& rng)
{
    std::uniform_int_distribution<int> d(0, 9);
    QString s = QStringLiteral("860");
    while (s.size() < 12)
        s += QChar(u'0' + d(rng));
    int sum = 0;
    // The weights run 1, 3, 1, 3 from the left. For 860000000000 the sum is 8 + 18 = 26, so the
    // check digit is 4.
    for (int i = 0; i < 12; ++i)
        sum += s[i].digitValue() * ((12 - i) % 2 ? 3 : 1);
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten; without it the code
    // would get a fourteenth digit.
    return s + QString::number((10 - sum % 10) % 10);
}

bool seed(ado::Connection& c, int lines)
{
    // Only these four tables are taken from the working template, and the category views are made
    // once they exist.
    const QStringList tables{QStringLiteral("Artikli"), QStringLiteral("Kategorije"), QStringLiteral("KalkMP0"),
                             QStringLiteral("KalkMP")};
    for (const db::TableDef& t : db::workingTemplateTables())
        if (tables.contains(t.name()) && !db::createTableIfMissing(c, t))
            return false;
    if (!db::napraviPogledeKategorija(c))
        return false;
    std::mt19937 rng(20240305);
    std::uniform_int_distribution<int> price(50, 99999), grams(0, 2000), qty(1, 24);
    ado::Transaction t(c);
    // The two rows share number 1 but differ in level; the articles below point at them through
    // Kategorija and Grupa.
    bool ok = c.execute(QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (4, 1, 'Kategorija')"))
              && c.execute(QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime) VALUES (2, 1, 'Grupa')"))
              && c.execute(QStringLiteral("INSERT INTO KalkMP0 (Broj, Dokument, Datum, Objekat) "
                                          "VALUES (1, 'K-1', '2024-03-05', '02')"));
    // The loop stops at the first failed insert because ok is part of its condition. Article and
    // line get the same price p, and line i refers to article i.
    for (int i = 1; i <= lines && ok; ++i) {
        const Money p = Money::fromUnits(qint64(price(rng)) * 100);
        ok = c.execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod, Cena, Sastav, "
                                      "ProizvodjacIme, Zemlja, Grama, Kategorija, Grupa) "
                                      "VALUES (?, ?, ?, ?, ?, 'sastav', 'Proizvođač', 'Crna Gora', ?, 1, 1)"),
                       {i, QStringLiteral("A%1").arg(i), QStringLiteral("Artikal čšž %1").arg(i), ean13(rng),
                        QVariant::fromValue(p), grams(rng)})
             && c.execute(QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina, Cena, PrCenaKom) "
                                         "VALUES (1, ?, ?, ?, ?, ?)"),
                          {i, i, qty(rng), QVariant::fromValue(p), QVariant::fromValue(p)});
    }
    // Commits only if every insert succeeded.
    return ok && t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 2000;
    auto db = test::TestDatabase::create(1);
    ado::Connection& c = db->connection();
    if (!seed(c, lines)) {
        std::fprintf(stderr, "seeding failed: %s\n", qPrintable(c.lastErrorText()));
        return 1;
    }

    // Baseline: the lines read as they are.
    bench::Stopwatch base;
    {
        // The inner block closes the recordset before the lap, so its release counts in the
        // baseline.
        ado::Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM KalkMP WHERE Broj = 1 ORDER BY RedBroj"), c);
    }
    const bench::Lap b = base.lap();

    // This stopwatch is not restarted between its two laps: the first is taken once the list is
    // built and opened, the second after the PDF is written.
    bench::Stopwatch sw;
    bool vp = false;
    // The {1} is the number of the one costing that seed writes.
    if (!master::Etikete::NapraviSpisak(c, master::Etikete::UpitDokumenta(QStringLiteral("KalkMP"), &vp), {1}, {})) {
        std::fprintf(stderr, "list failed\n");
        return 1;
    }
    ado::Recordset list;
    // Opened for updating, unlike a read-only list, because the barcode texts are written through
    // it next.
    list.open(QStringLiteral("SELECT * FROM SpisakEt1 ORDER BY Id"), c, ado::CursorType::Static, ado::LockType::Optimistic);
    const bench::Lap built = sw.lap();
    master::Etikete::KodirajBarkodove(list);
    auto labels = master::Etikete::PripremiEtikete(list, false, true);
    reports::ReportError error;
    // VRK_REPORT_DEFINITIONS must be a string literal, since it is joined to the file name at
    // compile time.
    auto r = reports::DefinitionLoader::load(QStringLiteral(VRK_REPORT_DEFINITIONS "/Etiketen.xml"),
                                             QStringLiteral("Barkod"), &error);
    if (!r) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    r->setConnection(&c);
    // The report gets a plain pointer, so labels has to outlive the rendering.
    r->setRecordset(labels.get());
    reports::Document doc;
    r->render(doc);
    QString why;
    // Writing the file is part of the measured work, and it goes into the test database's folder.
    if (!reports::writePdf(doc, db->folder() + QStringLiteral("/Barkod.pdf"), &why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    const bench::Lap all = sw.lap();

    std::printf("%d lines: list %.2f s, list with font texts and \"Barkod\" to PDF (%d pages) %.2f s; "
                "plain read %.3f s\n",
                lines, built.wallS, doc.pageCount(), all.wallS, b.wallS);
    // The figure names say 2000 whatever line count was given, so only runs with the default count
    // are comparable.
    bench::figure("labels_list_2000_s", built.wallS, "s", 3);
    bench::figure("labels_2000_s", all.wallS, "s", 3);
    bench::figure("labels_2000_cpu_s", all.cpuS, "s", 3);
    bench::ratio("labels_2000_ratio", all.wallS, b.wallS);
    // Exit code 2 means the labels were made but took 10 s or more; 1 is kept for a step that
    // failed.
    return all.wallS < 10.0 ? 0 : 2;
}
