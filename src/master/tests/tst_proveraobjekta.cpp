// The check of a location code that comes from outside rows: the list of
// the working database decides, on both databases.
#include "testsupport/TestMain.h"
#include "master/locations/ProveraObjekta.h"
#include "MasterFixture.h"

#include <QtTest/QTest>

using namespace vrk;

// Runs proveriObjekat over a table of codes against a small Objekat list and compares its result,
// its message and the code it hands back. The dialect rows belong to the single test function, so
// the fixture is built and opened inside it rather than in an init step.
class TstProveraObjekta : public QObject
{
    Q_OBJECT

private slots:
    void codesFromOutside_data() { test::addDialectRows(); }
    void codesFromOutside()
    {
        QFETCH(int, dialect);
        test::MasterFixture f;
        if (!f.open(dialect))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f.napravi({QStringLiteral("Objekat")}));
        QVERIFY(f.izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('1001', 'Magacin VP', 2)"),
                          QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('40410', 'Prodavnica', 3)"),
                          QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('MP1', 'Maloprodaja', 3)")}));
        struct Slucaj
        {
            const char* sifra;
            bool postoji;
            const char* uBazi;    // the code the caller writes
            const char* poruka;
        };
        // Blanks around a code are dropped and case is ignored, but the stored spelling is handed
        // back: mp1 gives MP1. The match is on the whole code, so 100 does not find 1001, and
        // quotes count as part of the code. A code of blanks leaves nothing between the two spaces
        // of the message.
        const Slucaj slucajevi[] = {
            {"1001", true, "1001", ""},
            {" 40410 ", true, "40410", ""},
            {"mp1", true, "MP1", ""},
            {"", false, "", "Objekat  ne postoji u šifarniku objekata."},
            {"   ", false, "", "Objekat  ne postoji u šifarniku objekata."},
            {"9999", false, "", "Objekat 9999 ne postoji u šifarniku objekata."},
            {"100", false, "", "Objekat 100 ne postoji u šifarniku objekata."},
            {"1001' OR '1'='1", false, "", "Objekat 1001' OR '1'='1 ne postoji u šifarniku objekata."},
        };
        for (const Slucaj& c : slucajevi) {
            // Both strings are new for each case, so text left by the one before cannot pass as a
            // result.
            QString poruka;
            QString uBazi;
            const bool ok = master::proveriObjekat(f.con(), QString::fromUtf8(c.sifra), &poruka, &uBazi);
            QVERIFY2(ok == c.postoji, c.sifra);
            QCOMPARE(poruka, QString::fromUtf8(c.poruka));
            QCOMPARE(uBazi, QString::fromUtf8(c.uBazi));
        }
    }
};

VRK_TEST_GUILESS_MAIN(TstProveraObjekta)
#include "tst_proveraobjekta.moc"
