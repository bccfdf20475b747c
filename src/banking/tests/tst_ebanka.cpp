// The statement import's engine on both databases: the helpers, the
// journal type per giro account, partner and account by giro account, the
// learned rules and the accounts per giro account.
#include "testsupport/TestMain.h"
#include "EBankaFixture.h"

#include "banking/engine/EBankaBaza.h"
#include "banking/engine/PravilaEBanke.h"
#include "banking/engine/RacuniPartnera.h"
#include "banking/engine/VrsteNalogaIzvoda.h"
#include "core/schema/SystemSchema.h"
#include "db/ErrorReport.h"
#include "db/TemplateUpgrade.h"
#include "platform/dialogs/MessageService.h"

#include <QtCore/QFile>
#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::banking;

namespace {

// The 18 digits split into a bank code of 3, an account number of 13 padded with zeros on the
// left, and 2 check digits: 520, 0000000012345, 56. The tests use three written forms of the same
// number: these bare digits, the full dashed 520-0000000012345-56 and the short 520-12345-56.
const QString kR = QStringLiteral("520000000001234556");  // 520-12345-56, the firm's account
const QString kR2 = QStringLiteral("510000000000098743");  // 510-987-43

} // namespace

// The cases share nothing but the fixture pointer, which is remade before and dropped after each
// run, so every test starts from its own set of rows. The engine classes are built on the
// firm-year connection f->con(), while what they remember or learn lands in the system database
// f->sis(). Most results are therefore read back from there with plain SQL, as rows whose fields
// are joined by "|" and whose NULLs read "<null>".
class TstEBanka : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::EBankaFixture> f;

    // Opens the pair of databases for the dialect of the current global data row. QSKIP and QFAIL
    // return only from the function they stand in, so this must remain the last step of init():
    // statements added after the call would still run, with f empty.
    void otvori()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::EBankaFixture>();
        if (!f->open(dialect)) {
            // Only a missing server setting for dialect 3 counts as a skip; a failed open in any
            // other case is a real test failure. The fixture is dropped before either macro
            // returns, so cleanup() finds an empty pointer.
            const bool pg = dialect == 3 && test::postgresServerSpec().isEmpty();
            f.reset();
            if (pg)
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("the databases could not be made");
        }
    }
    // Reads the whole error log anew at each call. A log that cannot be opened gives an empty
    // string, so a check that something was not logged also holds when no log was written.
    QString log() const
    {
        QFile fl(db::errorLogPath());
        return fl.open(QIODevice::ReadOnly) ? QString::fromUtf8(fl.readAll()) : QString();
    }

private slots:
    // These are global data rows: Qt Test repeats every test function for each of them, and a test
    // that branches on the database reads the row with QFETCH_GLOBAL. A test with its own data
    // rows, such as partnerPoRacunu, runs for every combination of the two.
    void initTestCase_data() { test::addDialectRows(); }
    void init() { otvori(); }
    void cleanup() { f.reset(); }

    // --- database helpers -------------------------------------------------

    void pomocnici()
    {
        QVERIFY(f->izvrsi(f->sis(), QStringLiteral("CREATE TABLE Stara (Id INTEGER, Naziv VARCHAR(10))")));
        QVERIFY(f->izvrsi(f->sis(), QStringLiteral("CREATE VIEW StaraPogled AS SELECT Id, Naziv FROM Stara")));
        // A view takes no ALTER TABLE: true here means none was sent.
        QVERIFY(DodajKolonu(f->sis(), QStringLiteral("StaraPogled"), QStringLiteral("Naziv"), 100));
        QVERIFY(DodajKolonu(f->sis(), QStringLiteral("Stara"), QStringLiteral("NazivIzvoda"), 100));
        // A value of exactly 100 characters uses the full width asked for, so a database that
        // enforces VARCHAR lengths would refuse it if the column had been added narrower.
        QVERIFY(f->izvrsi(f->sis(), QStringLiteral("INSERT INTO Stara (Id, NazivIzvoda) VALUES (1, ?)"),
                          {QString(100, QLatin1Char('x'))}));
        // A missing table and a name that is no plain identifier both end in false. The caller
        // learns of it from the return value alone, since the connection is left with no error
        // set.
        QVERIFY(!DodajKolonu(f->sis(), QStringLiteral("Nema"), QStringLiteral("NazivIzvoda"), 100));
        QVERIFY(!DodajKolonu(f->sis(), QStringLiteral("Stara; DROP TABLE Stara"), QStringLiteral("X"), 10));
        QCOMPARE(f->sis().lastErrorKind(), ado::ErrorKind::None);

        // A null text parameter stores NULL, not empty text.
        Komanda k = NovaKomanda(f->sis(), QStringLiteral("INSERT INTO Stara (Id, Naziv) VALUES (2, ?)"));
        DodajParametar(k, QVariant(), 10);
        QVERIFY(k.izvrsi());
        QCOMPARE(test::EBankaFixture::redovi(f->sis(), QStringLiteral("SELECT Naziv FROM Stara WHERE Id = 2")),
                 QStringList{QStringLiteral("<null>")});

        // The firm's key is its tax number while the application state holds one, and the account
        // passed in is then ignored. A tax number of blanks counts as none, and the key falls back
        // to the account as written, trimmed but with its dashes kept. Keys of the two kinds never
        // mix for one firm unless its tax number is added or removed.
        QCOMPARE(KljucFirme(QStringLiteral("520-12345-56")), QStringLiteral("02345678"));
        app::appState().PibFirme = QStringLiteral("   ");
        QCOMPARE(KljucFirme(QStringLiteral(" 520-12345-56 ")), QStringLiteral("520-12345-56"));

        // The system connection closed by the program is opened again.
        QFETCH_GLOBAL(int, dialect);
        QCOMPARE(JeAccessBaza(f->sis()), dialect == 1);
        // The connection string has to be in the run state before the connection is closed, as
        // DajSisBazu() reopens from it.
        db::runState().SisKonekcija = f->sistem->spec();
        f->sis().close();
        ado::Connection* sis = DajSisBazu();
        QVERIFY(sis && sis->isOpen());
        // The same object is reopened, not replaced, so references and pointers to the system
        // connection taken earlier remain usable.
        QVERIFY(sis == &f->sis());
    }

    void indeksiZiroRacuna()
    {
        const bool pg = f->con().dialect() == ado::Dialect::Postgres;
        // Counts how many of the three indexes exist. Names are compared in lower case because
        // PostgreSQL folds unquoted identifiers to lower case while SQLite keeps them as they were
        // written.
        auto indeksa = [&] {
            const QString sql = pg ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE lower(indexname) IN "
                                                    "('partneri_ziroracun', 'ziror_ziroracun', 'kontniplan_ziroracun')")
                                   : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                                    "lower(name) IN ('partneri_ziroracun', 'ziror_ziroracun', "
                                                    "'kontniplan_ziroracun')");
            return f->con().scalar(sql).toInt();
        };
        // A new firm-year has them; an older one gets them from its upgrade,
        // which passes over a table it lacks and may run again.
        QCOMPARE(indeksa(), 3);
        for (const char* ime : {"Partneri_ZiroRacun", "ZiroR_ZiroRacun", "KontniPlan_ZiroRacun"})
            QVERIFY(f->izvrsi(f->con(), QStringLiteral("DROP INDEX %1").arg(QLatin1String(ime))));
        // Dropping the table leaves an upgrade with only two of its three targets: the step has to
        // succeed, make the indexes on Partneri and KontniPlan, and thus bring the count from 0 to
        // 2.
        QVERIFY(f->izvrsi(f->con(), QStringLiteral("DROP TABLE ZiroR")));
        QCOMPARE(indeksa(), 0);
        const db::UpgradeStep korak = db::ziroRacunIndexesStep();
        QString why;
        QVERIFY2(korak.run(f->con(), why), qPrintable(why));
        QCOMPARE(indeksa(), 2);
        // The second run meets indexes that are already there; it must report success and leave
        // the count at 2.
        QVERIFY(korak.run(f->con(), why));
        QCOMPARE(indeksa(), 2);
    }

    void sistemskeTabele()
    {
        // Made on first use, with the review columns, and again without harm.
        VrsteNalogaIzvoda v(f->con());
        PravilaEBanke p(f->con());
        // The second pass finds the tables and their columns in place, and the ready flags must
        // hold after it just as after the first.
        for (int i = 0; i < 2; ++i) {
            v.ProvjeriTabeluRacuna();
            p.ProvjeriTabeluPravila();
            p.ProvjeriTabeluKontaPoRacunu();
            QVERIFY(v.tabelaSpremna() && p.pravilaSpremna() && p.kontaSpremna());
            QVERIFY(p.kolonePregledaPravila() && p.kolonePregledaKonta());
        }
        // The unique keys hold.
        QVERIFY(f->izvrsi(f->sis(), QStringLiteral("INSERT INTO EBankaRacuni (Firma, ZiroRacun, Promena, Azurirano) "
                                                   "VALUES ('1', ?, 3, ?)"),
                          {kR, QDateTime::currentDateTime()}));
        // Same firm and same account with another journal type, 4 instead of 3: the key covers
        // Firma and ZiroRacun, not Promena, so this must be refused. The error has to be classed
        // as DuplicateKey; the collision staged in dvaRadnaMjesta comes from this same key.
        QVERIFY(!f->sis().execute(QStringLiteral("INSERT INTO EBankaRacuni (Firma, ZiroRacun, Promena, Azurirano) "
                                                 "VALUES ('1', ?, 4, ?)"),
                                  {kR, QDateTime::currentDateTime()}));
        QCOMPARE(f->sis().lastErrorKind(), ado::ErrorKind::DuplicateKey);
    }

    void tabelaBezSistemskeBaze()
    {
        // Takes away the open system connection and leaves a connection string into a folder that
        // does not exist. SQLite creates a missing file but not a missing folder, so reopening
        // fails on both dialect rows.
        db::runState().conSisBaza = nullptr;
        db::runState().SisKonekcija = QStringLiteral("Provider=SQLITE;Data Source=") + f->home.filePath(QStringLiteral("nema/nema.db"));
        VrsteNalogaIzvoda v(f->con());
        v.ProvjeriTabeluRacuna();
        PravilaEBanke p(f->con());
        p.ProvjeriTabeluPravila();
        QVERIFY(!v.tabelaSpremna());
        QVERIFY(!p.pravilaSpremna());
        QVERIFY(log().contains(QStringLiteral("ProvjeriTabeluRacuna")));
        QVERIFY(log().contains(QStringLiteral("ProvjeriTabeluPravila")));
        // Without the system database the import loses its memory, not its ability to run: the
        // failure goes to the log, the ready flags stay false and the user is shown no message.
        QVERIFY(f->poruke.shown().isEmpty());
        QString konto = QStringLiteral("x"), partner;
        // A lookup against a table that is not ready answers false and leaves the output argument
        // as it was, so a caller may pass in an account it wants to keep.
        QVERIFY(!p.TraziPravilo(QStringLiteral("Firma"), QString(), true, konto, partner));
        QCOMPARE(konto, QStringLiteral("x"));
    }

    // --- journal type per giro account ---------------------------------------

    void provjeraVrste()
    {
        // The binding is stored here in the full dashed form and for type 8 in the short one. Both
        // must be recognised as the account of the 18 digits, and the messages below show the
        // short form in either case.
        QVERIFY(f->vrsta(7, QStringLiteral("Izvod HB"), QStringLiteral("HB2"), 6, QStringLiteral("520-0000000012345-56")));
        QVERIFY(f->vrsta(8, QStringLiteral("Izvod CKB"), QStringLiteral("HB2"), 6, QStringLiteral("510-987-43")));
        // Type 9 is stored with a length of 0, which is read as the default of 6 further down.
        QVERIFY(f->vrsta(9, QStringLiteral("Izvod"), QStringLiteral("HB3"), 0));
        VrsteNalogaIzvoda v(f->con());
        QVERIFY(v.ProvjeriKolonuZiroRacun());

        QCOMPARE(v.ProvjeriVrstuZaIzvod(44, kR, 5),
                 QStringLiteral("Vrsta naloga 44 ne postoji u šifarniku (Finansijsko > Vrste promena)."));
        // The checks stop at the first obstacle: a type that does not exist, then a type bound to
        // another account, then a prefix shared with another account's type, then the length of
        // the number. Each obstacle has its own text, and an empty string means the type may be
        // used.
        QCOMPARE(v.ProvjeriVrstuZaIzvod(7, kR2, 5),
                 QStringLiteral("Vrsta naloga 7 (HB2) je vezana za račun 520-12345-56.\r\n"
                                "Izvodi dva računa na istoj vrsti dobili bi iste brojeve naloga.\r\n\r\n"
                                "Za račun 510-987-43 izaberite drugu vrstu ili kliknite „Nova vrsta naloga...”."));
        // Type 9 is bound to no account; type 8 with the same prefix is.
        QVERIFY(f->izvrsi(f->con(), QStringLiteral("UPDATE VrstePromena SET Prefiks = 'HB2' WHERE Promena = 9")));
        // Type 7 carries HB2 as well, but it is bound to kR, the very account being checked, so it
        // is not the one reported. Only type 8, which belongs to 510-987-43, stands in the way.
        QCOMPARE(v.ProvjeriVrstuZaIzvod(9, kR, 5),
                 QStringLiteral("Vrsta naloga 9 ima istu oznaku (HB2) kao vrsta 8 računa 510-987-43, pa bi brojevi "
                                "naloga bili isti.\r\n\r\nIzaberite drugu vrstu, kliknite „Nova vrsta naloga...” ili "
                                "promijenite oznaku u Finansijsko > Vrste promena."));
        // Length: HB2 and 6 places take 999, not 1000; statement 0 never fails.
        QVERIFY(f->izvrsi(f->con(), QStringLiteral("UPDATE VrstePromena SET Prefiks = 'CK' WHERE Promena = 8")));
        QCOMPARE(v.ProvjeriVrstuZaIzvod(7, kR, 999), QString());
        QCOMPARE(v.ProvjeriVrstuZaIzvod(7, kR, 0), QString());
        // With no account given, the binding of type 7 to kR is not held against it, and the check
        // goes on to the length: HB2 and 1000 make 7 characters where 6 are allowed.
        QCOMPARE(v.ProvjeriVrstuZaIzvod(7, QString(), 1000),
                 QStringLiteral("Broj naloga za izvod br. 1000 ne staje u 6 znakova, jer je oznaka HB2 preduga.\r\n"
                                "Program ne skraćuje broj naloga, jer bi dva izvoda dobila isti nalog.\r\n\r\n"
                                "Skratite oznaku vrste 7 na najviše 3 znaka (Finansijsko > Vrste promena) ili "
                                "izaberite drugu vrstu."));
        QString prefiks;
        int duzina = 0;
        QVERIFY(v.OznakaIDuzinaVrste(9, prefiks, duzina));
        QCOMPARE(duzina, 6);
        // A type that does not exist gives false and also clears the prefix, which still held HB2
        // from the call for type 9. The caller never sees the prefix of an earlier type.
        QVERIFY(!v.OznakaIDuzinaVrste(44, prefiks, duzina));
        QCOMPARE(prefiks, QString());

        // Two bound types without a prefix collide.
        QVERIFY(f->izvrsi(f->con(), QStringLiteral("UPDATE VrstePromena SET Prefiks = NULL WHERE Promena IN (7, 8)")));
        // The type asked about, 8, is left out of the search, so the answer is the other type
        // without a prefix, 7, bound to kR. A NULL prefix in the table and an empty one in the
        // argument compare as equal.
        QCOMPARE(v.VrstaSaIstomOznakom(QString(), 8, kR2), 7);
    }

    void vezivanje()
    {
        QVERIFY(f->vrsta(7, QStringLiteral("Izvod HB"), QStringLiteral("HB"), 6, QStringLiteral("520-12345-56")));
        QVERIFY(f->vrsta(12, QStringLiteral("Izvod 2"), QStringLiteral("H2"), 6, QStringLiteral("510-987-43")));
        VrsteNalogaIzvoda v(f->con());
        QVERIFY(v.ProvjeriKolonuZiroRacun());
        QCOMPARE(v.VrstaVezanaZaRacun(kR, 0), 7);
        // An account belongs to one type at a time. Binding kR to type 12 removes it from type 7
        // and replaces the account 12 had before. Whatever form was read, the column is written in
        // the full dashed form, with all 13 middle digits.
        QVERIFY(v.UpisiRacunVrsti(12, kR));
        QCOMPARE(test::EBankaFixture::redovi(f->con(), QStringLiteral("SELECT Promena, ZiroRacun FROM VrstePromena "
                                                                      "ORDER BY Promena")),
                 (QStringList{QStringLiteral("7|<null>"), QStringLiteral("12|520-0000000012345-56")}));
        // Reading the binding back gives the 18 digits again, so the result can be compared
        // directly with the account from a statement.
        QCOMPARE(v.RacunVrste(12), kR);
        QCOMPARE(v.RacunVrste(7), QString());
        // Refused are a type that does not exist and an account not given as 18 digits. The dashed
        // form is accepted when read from the column but not as an argument here.
        QVERIFY(!v.UpisiRacunVrsti(100, kR));
        QVERIFY(!v.UpisiRacunVrsti(7, QStringLiteral("520-12345-56")));
    }

    void zapamcenaVrsta()
    {
        QVERIFY(f->vrsta(7, QStringLiteral("Izvod HB"), QStringLiteral("HB")));
        VrsteNalogaIzvoda v(f->con());
        v.setRacunIzvoda(QStringLiteral("520-12345-56"));
        v.ProvjeriTabeluRacuna();
        // Without the binding column only the remembered row speaks.
        v.ZapamtiVrstu(kR, 7);
        // The prefix is stored next to the type code as a check on it: codes can be given to
        // another type later, and the remembered row counts only while the prefix still matches.
        QCOMPARE(test::EBankaFixture::redovi(f->sis(), QStringLiteral("SELECT Firma, ZiroRacun, Promena, Prefiks "
                                                                      "FROM EBankaRacuni")),
                 QStringList{QStringLiteral("02345678|") + kR + QStringLiteral("|7|HB")});
        QCOMPARE(v.ZapamcenaVrsta(kR), 7);
        // A change of letter case is no change of prefix, so type 7 is still returned; HB2 instead
        // of HB is one, and the lookup answers 0, meaning nothing is remembered.
        QVERIFY(f->izvrsi(f->con(), QStringLiteral("UPDATE VrstePromena SET Prefiks = 'hb' WHERE Promena = 7")));
        QCOMPARE(v.ZapamcenaVrsta(kR), 7);
        QVERIFY(f->izvrsi(f->con(), QStringLiteral("UPDATE VrstePromena SET Prefiks = 'HB2' WHERE Promena = 7")));
        QCOMPARE(v.ZapamcenaVrsta(kR), 0);
        QCOMPARE(v.ZapamcenaVrsta(QString()), 0);

        // With the column, looking up binds a free type; remembering anew
        // updates the one row.
        QVERIFY(v.ProvjeriKolonuZiroRacun());
        // The prefix has to be put back first, or the remembered row would be rejected as above
        // and there would be nothing to bind.
        QVERIFY(f->izvrsi(f->con(), QStringLiteral("UPDATE VrstePromena SET Prefiks = 'HB' WHERE Promena = 7")));
        QCOMPARE(v.ZapamcenaVrsta(kR), 7);
        // The lookup has a side effect: type 7 was bound to no account, so finding it through the
        // remembered row also writes the account into VrstePromena.
        QCOMPARE(v.RacunVrste(7), kR);
        QVERIFY(f->vrsta(9, QStringLiteral("Izvod novi"), QStringLiteral("N")));
        // Remembering type 9 moves the binding as well as the row, which is why type 7 ends up
        // without an account at the end of the test.
        v.ZapamtiVrstu(kR, 9);
        QCOMPARE(v.ZapamcenaVrsta(kR), 9);
        QCOMPARE(test::EBankaFixture::redovi(f->sis(), QStringLiteral("SELECT Promena, Prefiks FROM EBankaRacuni")),
                 QStringList{QStringLiteral("9|N")});
        QCOMPARE(v.RacunVrste(7), QString());
    }

    void vrstaIzNaloga()
    {
        QVERIFY(f->vrsta(7, QStringLiteral("Izvod HB"), QStringLiteral("HB")));
        QVERIFY(f->stavkaNaloga(QStringLiteral("Nalog"), QStringLiteral("HB0019"), 1, QStringLiteral("2410"), 7,
                                QStringLiteral("Izvod br. 19")));
        VrsteNalogaIzvoda v(f->con());
        v.setRacunIzvoda(QStringLiteral("520-12345-56"));
        v.ProvjeriTabeluRacuna();
        // The type is taken from the posted journal itself, by its number and the statement's
        // account. HB0019 has no line on 2411, so nothing is remembered; with 2410 the line is
        // found and its type 7 is stored for the account set by setRacunIzvoda, written as 18
        // digits.
        v.ZapamtiVrstuIzNaloga(QStringLiteral("2411"), QStringLiteral("HB0019"));
        QCOMPARE(test::EBankaFixture::redovi(f->sis(), QStringLiteral("SELECT Promena FROM EBankaRacuni")), QStringList{});
        v.ZapamtiVrstuIzNaloga(QStringLiteral("2410"), QStringLiteral("HB0019"));
        QCOMPARE(test::EBankaFixture::redovi(f->sis(), QStringLiteral("SELECT ZiroRacun, Promena FROM EBankaRacuni")),
                 QStringList{kR + QStringLiteral("|7")});
    }

    void dvaRadnaMjesta()
    {
        QFETCH_GLOBAL(int, dialect);
        QVERIFY(f->vrsta(7, QStringLiteral("Izvod HB"), QStringLiteral("HB")));
        VrsteNalogaIzvoda a(f->con());
        a.ProvjeriTabeluRacuna();
        if (dialect == 1) {
            // The embedded database writes one transaction at a time: two
            // workstations remembering one account meet no collision.
            VrsteNalogaIzvoda b(f->con());
            b.ProvjeriTabeluRacuna();
            // The second instance meets the row the first one wrote and must leave one row, not
            // two.
            a.ZapamtiVrstu(kR, 7);
            b.ZapamtiVrstu(kR, 7);
        } else {
            // The other workstation inserts between this one's update and insert.
            ado::Connection druga;
            // The rival row has to come from a connection of its own, opened on the same system
            // database, to be the work of another session.
            QVERIFY(druga.open(f->sistem->spec()));
            bool umetnuto = false;
            // The hook runs after the update has found no row and before the insert. The row
            // slipped in there carries the same firm key, 02345678, and the same account, so the
            // insert that follows hits the unique key. A different firm value would cause no
            // collision and the test would prove nothing.
            VrsteNalogaIzvoda::prijeUpisaZaTest() = [&] {
                umetnuto = true;
                QVERIFY(druga.execute(QStringLiteral("INSERT INTO EBankaRacuni (Firma, ZiroRacun, Promena, Prefiks, "
                                                     "Azurirano) VALUES ('02345678', ?, 3, 'X', ?)"),
                                      {kR, QDateTime::currentDateTime()}));
            };
            a.ZapamtiVrstu(kR, 7);
            // The hook is static and its lambda refers to locals of this block, so it must be
            // cleared before they go out of scope; a later ZapamtiVrstu in another test would
            // otherwise call into dead variables.
            VrsteNalogaIzvoda::prijeUpisaZaTest() = nullptr;
            QVERIFY(umetnuto);
        }
        // The last writer wins: the rival's 3 and X are overwritten by 7 and HB in the same row.
        // The collision is an expected event and leaves no entry in the log.
        QCOMPARE(test::EBankaFixture::redovi(f->sis(), QStringLiteral("SELECT Promena, Prefiks FROM EBankaRacuni")),
                 QStringList{QStringLiteral("7|HB")});
        QVERIFY(!log().contains(QStringLiteral("ZapamtiVrstu")));
    }

    void predloziVrste()
    {
        QVERIFY(f->vrsta(3, QStringLiteral("Izvod Lovćen banka"), QStringLiteral("LB")));
        QVERIFY(f->vrsta(4, QStringLiteral("Izvodi ostali"), QStringLiteral("IO")));
        QVERIFY(f->vrsta(5, QStringLiteral("Nalog blagajne"), QStringLiteral("NB")));
        QVERIFY(f->vrsta(6, QStringLiteral("IZVOD CKB"), QStringLiteral("CK")));
        VrsteNalogaIzvoda v(f->con());
        // Letter case and diacritics are ignored in the comparison: LOVCEN finds "Izvod Lovćen
        // banka". An empty bank name must give 0 rather than match every type.
        QCOMPARE(v.VrstaPoNazivuBanke(QStringLiteral("LOVCEN")), 3);
        QCOMPARE(v.VrstaPoNazivuBanke(QStringLiteral("CKB")), 6);
        QCOMPARE(v.VrstaPoNazivuBanke(QString()), 0);

        // 2410: type 5 has most lines but is no statement type; 4 and 6 tie
        // at two lines, the lower code wins.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(f->stavkaNaloga(QStringLiteral("Nalog"), QStringLiteral("NB0001"), i, QStringLiteral("2410"), 5,
                                    QStringLiteral("Blagajna")));
        // One line of type 6 goes into Nalog and the other into Promet. The tie with type 4 at two
        // lines comes about only if both tables are counted; from Promet alone type 4 would lead
        // by 2 to 1.
        QVERIFY(f->stavkaNaloga(QStringLiteral("Nalog"), QStringLiteral("CK0001"), 1, QStringLiteral("2410"), 6,
                                QStringLiteral("Izvod br. 1")));
        QVERIFY(f->stavkaNaloga(QStringLiteral("Promet"), QStringLiteral("CK0002"), 1, QStringLiteral("2410"), 6,
                                QStringLiteral("Izvod br. 2")));
        QVERIFY(f->stavkaNaloga(QStringLiteral("Promet"), QStringLiteral("IO0001"), 1, QStringLiteral("2410"), 4,
                                QStringLiteral("Izvod br. 1")));
        QVERIFY(f->stavkaNaloga(QStringLiteral("Promet"), QStringLiteral("IO0001"), 2, QStringLiteral("2410"), 4,
                                QStringLiteral("Izvod br. 1")));
        // The account is trimmed before the search, and an account without lines or an empty one
        // gives 0.
        QCOMPARE(v.NajcescaVrstaZaKonto(QStringLiteral(" 2410 ")), 4);
        QCOMPARE(v.NajcescaVrstaZaKonto(QStringLiteral("2411")), 0);
        QCOMPARE(v.NajcescaVrstaZaKonto(QString()), 0);

        // Answers which other account a statement journal was posted on. CK0002 stands on 2410, so
        // asking with 2411 returns 2410, while asking with 2410 finds no difference and returns an
        // empty string. NB0001 is on 2410 too but is of the cash type 5, so it is not reported.
        QCOMPARE(v.KontoIzvodaUNalogu(QStringLiteral("CK0002"), QStringLiteral("2411")), QStringLiteral("2410"));
        QCOMPARE(v.KontoIzvodaUNalogu(QStringLiteral("CK0002"), QStringLiteral("2410")), QString());
        QCOMPARE(v.KontoIzvodaUNalogu(QStringLiteral("NB0001"), QStringLiteral("2411")), QString());

        QString zadnji;
        // The count takes in both tables, CK0001 from Nalog and CK0002 from Promet, and the last
        // journal is handed back through the argument.
        QCOMPARE(v.NaloziIzvodaVrste(6, zadnji), 2);
        QCOMPARE(zadnji, QStringLiteral("CK0002"));
    }

    void potvrdaPromjene()
    {
        QVERIFY(f->vrsta(6, QStringLiteral("Izvod CKB"), QStringLiteral("CK")));
        QVERIFY(f->vrsta(8, QStringLiteral("Izvod novi"), QString()));
        QVERIFY(f->vrsta(9, QStringLiteral("Izvod prazni"), QStringLiteral("P")));
        QVERIFY(f->stavkaNaloga(QStringLiteral("Nalog"), QStringLiteral("CK0001"), 1, QStringLiteral("2410"), 6,
                                QStringLiteral("Izvod br. 1")));
        VrsteNalogaIzvoda v(f->con());
        // Silent: old type 0, the same type, an old type without statements.
        QVERIFY(v.PotvrdiPromjenuVrste(kR, 0, 8, QStringLiteral("E-Banka")));
        QVERIFY(v.PotvrdiPromjenuVrste(kR, 6, 6, QStringLiteral("E-Banka")));
        QVERIFY(v.PotvrdiPromjenuVrste(kR, 9, 8, QStringLiteral("E-Banka")));
        QVERIFY(f->poruke.shown().isEmpty());

        // The answer is queued before the call because the message service stands in for the user
        // and must have it ready when the question comes.
        f->poruke.answer(MsgNo);
        QVERIFY(!v.PotvrdiPromjenuVrste(kR, 6, 8, QStringLiteral("E-Banka")));
        // value(0) gives an empty string if no message was shown, so a missing question fails the
        // comparison instead of ending the program on an index out of range. The new type has no
        // prefix, which the text puts as "bez oznake".
        QCOMPARE(f->poruke.texts().value(0),
                 QStringLiteral("Izvodi računa 520-12345-56 ove godine su knjiženi na vrstu naloga 6 (1 izvod, zadnji "
                                "nalog CK0001).\r\nOd sljedećeg knjiženja idu na vrstu 8 (bez oznake). Raniji izvodi "
                                "ostaju u svojim nalozima.\r\n\r\nDa li ipak želite da promijenite vrstu naloga?"));
        QCOMPARE(f->poruke.titles().value(0), QStringLiteral("E-Banka"));
        f->poruke.answer(MsgYes);
        QVERIFY(v.PotvrdiPromjenuVrste(kR, 6, 8, QStringLiteral("E-Banka")));
    }

    // --- partner and account by giro account ---------------------------------

    void partnerPoRacunu_data()
    {
        QTest::addColumn<QString>("racun");
        QTest::addColumn<QString>("uplata");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QString>("konto");
        QTest::addColumn<QString>("izvor");
        // The payment amount chooses the account: money received, here 10, makes the partner a
        // customer on 2020, and an amount of 0 in the next row means money paid out and a supplier
        // on 4330. The source text also tells whether the stored form matched exactly or only the
        // number did.
        QTest::newRow("18 digits, full dashed form stored") << "510-12345-67" << "10" << "P1" << "2020"
                                                              << "Partner po žiro računu 510-12345-67 (isti broj računa, Partneri, ZiroR)";
        QTest::newRow("short form stored exactly") << "520-711-11" << "0" << "P2" << "4330"
                                                     << "Partner po žiro računu 520-711-11 (tačan zapis, Partneri)";
        // The stored IBAN loses its country code, check digits and blanks before the comparison:
        // ME25 5300 0000 0000 0555 01 becomes 530000000000055501, which is 530-555-01.
        QTest::newRow("IBAN with blanks stored") << "530-555-01" << "5" << "P3" << "2020"
                                                   << "Partner po žiro računu 530-555-01 (isti broj računa, Partneri, ZiroR)";
        // P5 holds the same account in ZiroR, and P4 holds it in Partneri. The partner's main
        // account is preferred over the list of further ones.
        QTest::newRow("Partneri beats ZiroR") << "535-201-01" << "5" << "P4" << "2020"
                                                << "Partner po žiro računu 535-201-01 (tačan zapis, Partneri)";
        QTest::newRow("further account") << "540-301-01" << "5" << "P6" << "2020"
                                           << "Partner po žiro računu 540-301-01 (tačan zapis, ZiroR)";
        // P7 has this account stored letter for letter, but under bank id 900, and such a row must
        // never lead to a partner.
        QTest::newRow("bank id 900 never") << "555-401-01" << "5" << "" << "" << "";
        // No partner holds the account, so the chart of accounts is asked last; it gives an
        // account and leaves the partner empty.
        QTest::newRow("account in the chart") << "560-501-01" << "5" << "" << "2415"
                                                << "Konto vezan za žiro račun 560-501-01 u kontnom planu (isti broj računa)";
        // The field keeps its width of 18 blanks. It must not be matched with the partners and the
        // chart account that are stored with an empty account, which the test adds for this
        // purpose.
        QTest::newRow("blank field") << "                  " << "5" << "" << "" << "";
    }
    void partnerPoRacunu()
    {
        QFETCH(QString, racun);
        QFETCH(QString, uplata);
        // The file holds 18 digits; the reader makes the short form of them.
        const QString polje = racun.trimmed().isEmpty() ? racun : VrsteNalogaIzvoda::NormalizujRacun(racun);
        QVERIFY(polje.size() == 18);
        QFETCH(QString, partner);
        QFETCH(QString, konto);
        QFETCH(QString, izvor);
        // All records are added for every data row, so each lookup has to pick its one match from
        // among the others, not from a table with a single candidate.
        QVERIFY(f->partner(QStringLiteral("P1"), QStringLiteral("510-0000000012345-67")));
        QVERIFY(f->partner(QStringLiteral("P2"), QStringLiteral("520-711-11")));
        QVERIFY(f->partner(QStringLiteral("P3"), QStringLiteral("ME25 5300 0000 0000 0555 01")));
        QVERIFY(f->partner(QStringLiteral("P4"), QStringLiteral("535-201-01")));
        QVERIFY(f->partner(QStringLiteral("P5")));
        QVERIFY(f->partner(QStringLiteral("P6"), QStringLiteral("")));
        QVERIFY(f->partner(QStringLiteral("P7"), QStringLiteral("")));
        const QString ziroR = QStringLiteral("INSERT INTO ZiroR (Partner, IDBanke, ZiroRacun) VALUES (?, ?, ?)");
        QVERIFY(f->izvrsi(f->con(), ziroR, {QStringLiteral("P5"), 1, QStringLiteral("535-201-01")}));
        QVERIFY(f->izvrsi(f->con(), ziroR, {QStringLiteral("P6"), 2, QStringLiteral("540-301-01")}));
        QVERIFY(f->izvrsi(f->con(), ziroR, {QStringLiteral("P7"), 900, QStringLiteral("555-401-01")}));
        QVERIFY(f->izvrsi(f->con(), ziroR, {QStringLiteral("P7"), 901, QStringLiteral("555000000000000401")}));
        QVERIFY(f->konto(QStringLiteral("2415"), QStringLiteral("560-0000000000501-01")));
        QVERIFY(f->konto(QStringLiteral("2416"), QStringLiteral("")));

        RacuniPartnera r(f->con());
        const auto d = r.DodijeliPartnerIKonto(polje, *Money::parse(uplata));
        QCOMPARE(d.ZiroRacun, racun.trimmed());
        QCOMPARE(d.Partner, partner);
        QCOMPARE(d.Konto, konto);
        QCOMPARE(d.izvor.tekst(), izvor);
        // A proposal must always say where it came from; only a line with neither partner nor
        // account may lack a source.
        QVERIFY(!d.izvor.tekst().isEmpty() || (partner.isEmpty() && konto.isEmpty()));
    }

    void recnici()
    {
        QVERIFY(f->partner(QStringLiteral("A1"), QStringLiteral("510-12345-67")));
        QVERIFY(f->partner(QStringLiteral("A2"), QStringLiteral("510000000001234567")));
        QVERIFY(f->partner(QStringLiteral("A3"), QStringLiteral("51012")));
        QVERIFY(f->izvrsi(f->con(), QStringLiteral("INSERT INTO ZiroR (Partner, IDBanke, ZiroRacun) VALUES ('B1', 1, ?)"),
                          {QStringLiteral("510 0000000012345 67")}));
        RacuniPartnera r(f->con());
        // The dictionaries are read on first need, not in the constructor: the pointer is null
        // until a lookup finds no exact match and has to compare numbers.
        QVERIFY(!r.RecnikPartnera());
        // Not exactly stored: the first partner by code holds the number.
        QCOMPARE(r.PartnerPoZiroRacunu(QStringLiteral("510-0000000012345-67")), QStringLiteral("A1"));
        QVERIFY(r.RecnikPartnera() && r.RecnikKonta());
        // A1, A2 and the ZiroR row of B1 are three spellings of one number and share one entry,
        // held by A1. The text 51012 of A3 has no 18-digit form and gets no entry.
        QCOMPARE(r.RecnikPartnera()->size(), 1);
        // A stored text with no 18-digit form is found only as written.
        QCOMPARE(r.PartnerPoZiroRacunu(QStringLiteral("51012")), QStringLiteral("A3"));
        // Here 000000 is the code for no partner, so callers must compare with it and not test for
        // an empty string.
        QCOMPARE(r.PartnerPoZiroRacunu(QStringLiteral("510-12")), QStringLiteral("000000"));
        // Added later: reached by the exact match now, by the dictionary
        // only at the next read.
        QVERIFY(f->partner(QStringLiteral("C1"), QStringLiteral("520-1-11")));
        // C1 is stored in the short form and asked for in the full one, so only the dictionary
        // could connect them, and that was read before C1 existed. After reset() the next lookup
        // reads it again and finds C1.
        QCOMPARE(r.PartnerPoZiroRacunu(QStringLiteral("520-0000000000001-11")), QStringLiteral("000000"));
        r.reset();
        QCOMPARE(r.PartnerPoZiroRacunu(QStringLiteral("520-0000000000001-11")), QStringLiteral("C1"));
    }

    // --- learned rules ---------------------------------------------------------

    void pravilaSnimanje()
    {
        QVERIFY(f->konto(QStringLiteral("5530")));
        QVERIFY(f->konto(QStringLiteral("4330")));
        QVERIFY(f->partner(QStringLiteral("P1")));
        PravilaEBanke p(f->con());
        p.setRacunIzvoda(QStringLiteral("520-12345-56"));
        p.ProvjeriTabeluPravila();
        auto stavka = [](const QString& konto, const QString& partner, const QString& naziv, const QString& opis,
                         const QString& uplata) {
            StavkaIzvoda s;
            s.Konto = konto;
            s.Partner = partner;
            s.Naziv = naziv;
            s.Opis = opis;
            s.Uplata = *Money::parse(uplata);
            return s;
        };
        // The first two lines fall together: case and dots in the name, digits in the purpose, the
        // blank after 5530 and the partner code 000000 make no difference. They give one rule with
        // a count of 2 and the original texts of the later line. Not learned are 4330 without a
        // partner, the placeholder account 0000, 9999, which this test never adds to the chart,
        // and a name of dots that leaves no text.
        p.SnimiPravila({
            stavka(QStringLiteral("5530"), QString(), QStringLiteral("Banka d.o.o."), QStringLiteral("Naknada 12"),
                   QStringLiteral("0")),
            stavka(QStringLiteral("5530 "), QStringLiteral("000000"), QStringLiteral("BANKA DOO"),
                   QStringLiteral("naknada 13"), QStringLiteral("0")),
            stavka(QStringLiteral("4330"), QString(), QStringLiteral("Dobavljač"), QStringLiteral("Račun"),
                   QStringLiteral("0")),
            stavka(QStringLiteral("4330"), QStringLiteral("P1"), QStringLiteral("Dobavljač"), QStringLiteral("Račun"),
                   QStringLiteral("0")),
            stavka(QStringLiteral("0000"), QString(), QStringLiteral("Neko"), QString(), QStringLiteral("1")),
            stavka(QStringLiteral("9999"), QString(), QStringLiteral("Neko"), QString(), QStringLiteral("1")),
            stavka(QStringLiteral("5530"), QString(), QStringLiteral("..."), QString(), QStringLiteral("1")),
        });
        const QString upit = QStringLiteral("SELECT Firma, Naziv, Smjer, Svrha, Konto, Partner, BrojPrimjena, "
                                            "NazivIzvoda, SvrhaIzvoda FROM EBankaPravila ORDER BY Naziv");
        QCOMPARE(test::EBankaFixture::redovi(f->sis(), upit),
                 (QStringList{QStringLiteral("02345678|BANKA DOO|I|NAKNADA|5530|<null>|2|BANKA DOO|naknada 13"),
                              QStringLiteral("02345678|DOBAVLJAČ|I|RAČUN|4330|P1|1|Dobavljač|Račun")}));
        // Another account for the same name and purpose starts again at 1.
        p.SnimiPravila({stavka(QStringLiteral("4330"), QString(), QStringLiteral("Banka doo"),
                               QStringLiteral("Naknada"), QStringLiteral("0")),
                        stavka(QStringLiteral("4330"), QStringLiteral("P1"), QStringLiteral("Banka doo"),
                               QStringLiteral("Naknada"), QStringLiteral("0"))});
        QCOMPARE(test::EBankaFixture::redovi(f->sis(), upit).value(0),
                 QStringLiteral("02345678|BANKA DOO|I|NAKNADA|4330|P1|1|Banka doo|Naknada"));
    }

    void pravilaSveIliNista()
    {
        PravilaEBanke p(f->con());
        p.ProvjeriTabeluPravila();
        StavkaIzvoda a;
        a.Konto = QStringLiteral("5530");
        a.Naziv = QStringLiteral("Prva");
        StavkaIzvoda b = a;
        b.Naziv = QStringLiteral("Druga");
        StavkaIzvoda c = a;
        c.Naziv = QStringLiteral("Treca");
        c.Konto = QStringLiteral("55301234567");  // longer than the column: the third line fails
        p.SnimiPravila({a});
        const QString upit = QStringLiteral("SELECT Naziv, BrojPrimjena FROM EBankaPravila ORDER BY Naziv");
        const QStringList prije = test::EBankaFixture::redovi(f->sis(), upit);
        QCOMPARE(prije, QStringList{QStringLiteral("PRVA|1")});
        // Before the third line fails, the first would raise PRVA to 2 and the second would add
        // DRUGA. The rows afterwards must equal those before, so a batch is one transaction and a
        // failure undoes the lines already written.
        p.SnimiPravila({a, b, c});
        QCOMPARE(test::EBankaFixture::redovi(f->sis(), upit), prije);
        QVERIFY(log().contains(QStringLiteral("SnimiPravila")));
        QVERIFY(f->poruke.shown().isEmpty());
    }

    void pravilaTrazenje()
    {
        QVERIFY(f->konto(QStringLiteral("5530")));
        QVERIFY(f->konto(QStringLiteral("5540")));
        QVERIFY(f->konto(QStringLiteral("5550")));
        QVERIFY(f->partner(QStringLiteral("P1")));
        PravilaEBanke p(f->con());
        p.ProvjeriTabeluPravila();
        const QString ins = QStringLiteral("INSERT INTO EBankaPravila (Firma, Naziv, Smjer, Svrha, Konto, Partner, "
                                           "BrojPrimjena, Azurirano) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        // Every rule gets the same time, so the time of the last change cannot decide between them
        // and the result depends on purpose and count alone.
        const QDateTime t(QDate(2024, 3, 5), QTime(10, 0));
        // A null of type string rather than an untyped QVariant, so the parameter keeps its text
        // type and the column receives NULL.
        const QVariant nul(QMetaType::fromType<QString>());
        auto pravilo = [&](const QString& firma, const QString& naziv, const QString& svrha, const QString& konto,
                           const QVariant& partner, int broj) {
            return f->izvrsi(f->sis(), ins, {firma, naziv, QStringLiteral("I"), svrha, konto, partner, broj, t});
        };
        QVERIFY(pravilo("02345678", "BANKA", "ISPLATA", "5530", nul, 3));
        QVERIFY(pravilo("02345678", "BANKA", "NAKNADA", "5540", QStringLiteral("P1"), 1));
        QString konto, partner;
        IzvorPredloga izvor;
        // The same purpose outranks the number of confirmations: NAKNADA with a count of 1 wins
        // over ISPLATA with 3.
        QVERIFY(p.TraziPravilo(QStringLiteral("Banka"), QStringLiteral("naknada"), false, konto, partner, &izvor));
        QCOMPARE(konto + "|" + partner, QStringLiteral("5540|P1"));
        QVERIFY(izvor.tekst().contains(QStringLiteral("ista svrha")));
        // No rule has the purpose KAMATA, so the most confirmed one for the name is used. It has
        // no partner, and the P1 left in the argument by the previous call must be emptied, not
        // kept.
        QVERIFY(p.TraziPravilo(QStringLiteral("Banka"), QStringLiteral("kamata"), false, konto, partner, &izvor));
        QCOMPARE(konto + "|" + partner, QStringLiteral("5530|"));
        QVERIFY(izvor.tekst().contains(QStringLiteral("najčešće potvrđeno")));
        QVERIFY(!p.izDrugihFirmi());
        // The direction is part of the rule: what was learned for outgoing payments is not
        // proposed for an incoming one, even as a second choice.
        QVERIFY(!p.TraziPravilo(QStringLiteral("Banka"), QStringLiteral("kamata"), true, konto, partner));

        // Other firms: 3 against 1 agree; 2 against 2 and a lone 1 do not;
        // rules with a partner do not count.
        for (const char* firma : {"A", "B", "C"})
            QVERIFY(pravilo(firma, "OSIGURANJE", "POLISA", "5550", nul, 1));
        QVERIFY(pravilo("D", "OSIGURANJE", "POLISA", "5530", nul, 1));
        for (const char* firma : {"E", "F", "G"})
            QVERIFY(pravilo(firma, "OSIGURANJE", "POLISA", "5540", QStringLiteral("P1"), 1));
        for (const char* firma : {"A", "B"})
            QVERIFY(pravilo(firma, "STRUJA", "RACUN", "5530", nul, 1));
        for (const char* firma : {"C", "D"})
            QVERIFY(pravilo(firma, "STRUJA", "RACUN", "5540", nul, 1));
        QVERIFY(pravilo("A", "VODA", "RACUN", "5530", nul, 1));
        konto.clear();
        // The firm itself has no rule for this name, so the rules of others are asked. The digit
        // in "Polisa 7" is dropped, and the three firms on 5550 outweigh the one on 5530.
        QVERIFY(p.TraziPravilo(QStringLiteral("Osiguranje"), QStringLiteral("Polisa 7"), false, konto, partner, &izvor));
        QCOMPARE(konto + "|" + partner, QStringLiteral("5550|"));
        QVERIFY(p.izDrugihFirmi());
        QCOMPARE(izvor.tekst(), QStringLiteral("Pravila drugih firmi: 3 se slažu"));
        QVERIFY(!p.TraziPravilo(QStringLiteral("Struja"), QStringLiteral("Racun"), false, konto, partner));
        // The flag describes the latest lookup only: it was true after the one for Osiguranje and
        // has to be false again after one that found nothing.
        QVERIFY(!p.izDrugihFirmi());
        QVERIFY(!p.TraziPravilo(QStringLiteral("Voda"), QStringLiteral("Racun"), false, konto, partner));

        // A removed account fails the lookup; a removed partner empties it.
        QVERIFY(f->izvrsi(f->con(), QStringLiteral("DELETE FROM Partneri WHERE Partner = 'P1'")));
        QVERIFY(p.TraziPravilo(QStringLiteral("Banka"), QStringLiteral("Naknada"), false, konto, partner));
        QCOMPARE(konto + "|" + partner, QStringLiteral("5540|"));
        QVERIFY(f->izvrsi(f->con(), QStringLiteral("DELETE FROM KontniPlan WHERE Konto = '5540'")));
        konto = QStringLiteral("stari");
        // The rule with the matching purpose points to the deleted 5540, and the lookup ends
        // there. It does not go on to the ISPLATA rule, although 5530 is still in the chart, and
        // the caller's account stays untouched.
        QVERIFY(!p.TraziPravilo(QStringLiteral("Banka"), QStringLiteral("Naknada"), false, konto, partner));
        QCOMPARE(konto, QStringLiteral("stari"));
    }

    // --- accounts per giro account ---------------------------------------------

    void kontaPoRacunu()
    {
        QVERIFY(f->konto(QStringLiteral("5530")));
        QVERIFY(f->konto(QStringLiteral("5540")));
        PravilaEBanke p(f->con());
        p.setRacunIzvoda(QStringLiteral("520-12345-56"));
        p.ProvjeriTabeluKontaPoRacunu();
        auto stavka = [](const QString& konto, const QString& racun, const QString& opis, bool zbirna = false) {
            StavkaIzvoda s;
            s.Konto = konto;
            s.ZiroRacun = racun;
            s.Naziv = QStringLiteral("Elektroprivreda");
            s.Opis = opis;
            s.zbirna = zbirna;
            return s;
        };
        // The account of the other side is stored as 18 digits, the purpose without digits and
        // signs: "Struja 1/2024" becomes STRUJA. Each purpose gets a row of its own, so one
        // account can hold several rows, and it is their agreement that the lookups below rely on.
        p.SnimiKontaPoRacunu({
            stavka(QStringLiteral("5530"), QStringLiteral("510-987-43"), QStringLiteral("Struja 1/2024")),
            stavka(QStringLiteral("5530"), QStringLiteral("510-987-43"), QStringLiteral("Priključak")),
            stavka(QStringLiteral("5540"), QStringLiteral("530-55-01"), QStringLiteral("Voda")),
            stavka(QStringLiteral("5540"), QStringLiteral("530-55-01"), QStringLiteral("Kanal")),
            stavka(QStringLiteral("5540"), QStringLiteral("535-7-01"), QStringLiteral("Kanal")),
            // Not learned: collective, partner account, own account, undashed, no account.
            stavka(QStringLiteral("5540"), QStringLiteral("540-9-01"), QStringLiteral("Zbirna"), true),
            stavka(QStringLiteral("2020"), QStringLiteral("540-8-01"), QStringLiteral("Kupac")),
            stavka(QStringLiteral("5540"), QStringLiteral("520-12345-56"), QStringLiteral("Prenos")),
            stavka(QStringLiteral("5540"), QStringLiteral("540000000000000701"), QStringLiteral("Bez crta")),
            stavka(QStringLiteral("0000"), QStringLiteral("540-6-01"), QStringLiteral("Nema")),
        });
        QCOMPARE(test::EBankaFixture::redovi(f->sis(), QStringLiteral("SELECT ZiroRacun, Smjer, Svrha, Konto, "
                                                                      "BrojPrimjena, SvrhaIzvoda FROM "
                                                                      "EBankaKontaPoRacunu ORDER BY ZiroRacun, Svrha")),
                 (QStringList{QStringLiteral("510000000000098743|I|PRIKLJUČAK|5530|1|Priključak"),
                              QStringLiteral("510000000000098743|I|STRUJA|5530|1|Struja 1/2024"),
                              QStringLiteral("530000000000005501|I|KANAL|5540|1|Kanal"),
                              QStringLiteral("530000000000005501|I|VODA|5540|1|Voda"),
                              QStringLiteral("535000000000000701|I|KANAL|5540|1|Kanal")}));
        // Purpose C: both rows agree (any written form of the account).
        for (const QString& oblik : {QStringLiteral("510-987-43"), QStringLiteral("510000000000098743"),
                                     QStringLiteral("ME25 5100 0000 0000 0987 43")}) {
            IzvorPredloga izvor;
            // KAMATA has no row yet, so the proposal rests on PRIKLJUČAK and STRUJA both naming
            // 5530. At least two rows in agreement are needed for a purpose that was never seen.
            QCOMPARE(p.TraziKontoPoRacunu(oblik, false, QStringLiteral("Kamata"), &izvor), QStringLiteral("5530"));
            QCOMPARE(izvor.tekst(), QStringLiteral("Naučeni konto za žiro račun 510-987-43, 2 reda sa istim kontom"));
        }
        // One row of another purpose is not enough; another direction is not asked.
        QCOMPARE(p.TraziKontoPoRacunu(QStringLiteral("535-7-01"), false, QStringLiteral("Voda")), QString());
        QCOMPARE(p.TraziKontoPoRacunu(QStringLiteral("510-987-43"), true, QStringLiteral("Struja")), QString());
        // The exact purpose wins over the most confirmed row.
        p.SnimiKontaPoRacunu({stavka(QStringLiteral("5530"), QStringLiteral("510-987-43"), QStringLiteral("Struja")),
                              stavka(QStringLiteral("5540"), QStringLiteral("510-987-43"), QStringLiteral("Kamata"))});
        IzvorPredloga izvor;
        // STRUJA now has a count of 2 and KAMATA only 1, yet the row with the asked purpose
        // decides. That new row also ends the agreement: the account now has two rows on 5530 and
        // one on 5540, so the next lookup, for "Ostalo", finds no common answer.
        QCOMPARE(p.TraziKontoPoRacunu(QStringLiteral("510-987-43"), false, QStringLiteral("Kamata"), &izvor),
                 QStringLiteral("5540"));
        QVERIFY(izvor.tekst().contains(QStringLiteral("ista svrha")));
        // Rows that disagree propose nothing for a new purpose.
        QCOMPARE(p.TraziKontoPoRacunu(QStringLiteral("510-987-43"), false, QStringLiteral("Ostalo")), QString());
        // A removed account is not proposed.
        QVERIFY(f->izvrsi(f->con(), QStringLiteral("DELETE FROM KontniPlan WHERE Konto = '5540'")));
        // The row for VODA still exists and matches exactly; only its account 5540 is gone from
        // the chart, which is checked at lookup and not when the account is deleted.
        QCOMPARE(p.TraziKontoPoRacunu(QStringLiteral("530-55-01"), false, QStringLiteral("Voda")), QString());
        QCOMPARE(p.TraziKontoPoRacunu(QString(), false, QStringLiteral("Voda")), QString());
    }

    void bezPibaPoRacunuIzvoda()
    {
        app::appState().PibFirme.clear();
        QVERIFY(f->konto(QStringLiteral("5530")));
        PravilaEBanke p(f->con());
        p.setRacunIzvoda(QStringLiteral("520-12345-56"));
        p.ProvjeriTabeluPravila();
        StavkaIzvoda s;
        s.Konto = QStringLiteral("5530");
        s.Naziv = QStringLiteral("Banka");
        p.SnimiPravila({s});
        // With no tax number, the key is the firm's own account in the dashed form given to
        // setRacunIzvoda, not the 18 digits.
        QCOMPARE(test::EBankaFixture::redovi(f->sis(), QStringLiteral("SELECT Firma FROM EBankaPravila")),
                 QStringList{QStringLiteral("520-12345-56")});
        // The rules follow the account: another account of the firm has none.
        QString konto, partner;
        QVERIFY(p.TraziPravilo(QStringLiteral("Banka"), QString(), false, konto, partner));
        p.setRacunIzvoda(QStringLiteral("510-987-43"));
        // The rule saved under the first account now counts as another firm's, and a single such
        // rule is not enough for a proposal.
        QVERIFY(!p.TraziPravilo(QStringLiteral("Banka"), QString(), false, konto, partner));
        // Neither a tax number nor an own account: nothing is kept under an
        // empty key that every such firm would share.
        p.setRacunIzvoda(QStringLiteral("  "));
        p.SnimiPravila({s});
        QVERIFY(!p.TraziPravilo(QStringLiteral("Banka"), QString(), false, konto, partner));
        // The one row from before is still the only one, so the second save was refused as a whole
        // and noted in the log.
        QCOMPARE(test::EBankaFixture::redovi(f->sis(), QStringLiteral("SELECT Firma FROM EBankaPravila")),
                 QStringList{QStringLiteral("520-12345-56")});
        QVERIFY(log().contains(QStringLiteral("SnimiPravila")));
        QVERIFY(f->vrsta(7, QStringLiteral("Izvod HB"), QStringLiteral("HB")));
        // No setRacunIzvoda call is made here on purpose: the account passed to ZapamtiVrstu says
        // whose statement it is, but it does not replace the missing firm key. Nothing is written,
        // and the lookup gives 0 although type 7 exists.
        VrsteNalogaIzvoda v(f->con());
        v.ProvjeriTabeluRacuna();
        v.ZapamtiVrstu(kR, 7);
        QCOMPARE(v.ZapamcenaVrsta(kR), 0);
        QCOMPARE(test::EBankaFixture::redovi(f->sis(), QStringLiteral("SELECT Firma FROM EBankaRacuni")), QStringList{});
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the output of moc
// has to be included below it; without that the build lacks the meta-object through which Qt Test
// finds the slots.
VRK_TEST_MAIN(TstEBanka)
#include "tst_ebanka.moc"
