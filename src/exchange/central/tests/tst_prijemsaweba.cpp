// Retail costings received from the web database on both databases: a
// shop takes its own waiting costings and marks them received, the central
// office takes the received ones; values as the web rows hold them with the
// local posting marks and users; nothing waiting, a "no", a number already
// here, an unknown location and a refused line each leave both databases
// as they were.
#include "testsupport/TestMain.h"
#include "CentralaFixture.h"

#include "db/TableColumns.h"
#include "db/SchemaUpgrade.h"
#include "db/Vrednosti.h"
#include "exchange/central/RegistarCentrale.h"
#include "exchange/central/PrijemSaWeba.h"

#include <QtCore/QDateTime>

#include <limits>
#include <QtTest/QTest>

using namespace vrk;
using exchange::central::StatusPrijema;
using exchange::central::VrstaPrijema;

namespace tst_prijemsaweba_detail {

struct Zaglavlje
{
    int broj;
    const char* objekat;
    int status;
    // Number of lines, at most 3 in these tests: line n names item 10 + n, and init stores only
    // items 11 to 13, so a fourth line would name an unknown item.
    int linija;
    const char* uObjekat = nullptr;
};

// A trigger that refuses KalkMP lines meeting the condition.
QStringList odbijStavku(ado::Dialect d, const QString& uslov)
{
    // Postgres needs a function and a trigger that calls it, so the statements must run in the
    // order returned. The embedded database takes the condition in the trigger itself. The
    // condition is put into the SQL as it stands and refers to the new row as NEW; the raised text
    // is what the tests look for in the message.
    if (d == ado::Dialect::Postgres)
        return {QStringLiteral("CREATE OR REPLACE FUNCTION odbij_stavku() RETURNS trigger AS $$ BEGIN IF %1 THEN RAISE "
                               "EXCEPTION 'odbijena stavka'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                    .arg(uslov),
                QStringLiteral("CREATE TRIGGER odbij_stavku BEFORE INSERT ON KalkMP FOR EACH ROW EXECUTE FUNCTION "
                               "odbij_stavku()")};
    return {QStringLiteral("CREATE TRIGGER odbij_stavku BEFORE INSERT ON KalkMP WHEN %1 BEGIN SELECT RAISE(ABORT, "
                           "'odbijena stavka'); END")
                .arg(uslov)};
}

// A trigger of the web database that refuses the status update of one
// costing, and the statement that takes it away.
QStringList odbijStatus(ado::Dialect d, int broj)
{
    // Fires on an update of any column of a header, but refuses only the given number. Other
    // costings can still be marked, so a receipt may fail after part of its marks went through.
    if (d == ado::Dialect::Postgres)
        return {QStringLiteral("CREATE OR REPLACE FUNCTION odbij_status() RETURNS trigger AS $$ BEGIN IF NEW.Broj = %1 THEN "
                               "RAISE EXCEPTION 'odbijen status'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                    .arg(broj),
                QStringLiteral("CREATE TRIGGER odbij_status BEFORE UPDATE ON KalkMP0 FOR EACH ROW EXECUTE FUNCTION "
                               "odbij_status()")};
    return {QStringLiteral("CREATE TRIGGER odbij_status BEFORE UPDATE ON KalkMP0 WHEN NEW.Broj = %1 BEGIN SELECT "
                           "RAISE(ABORT, 'odbijen status'); END")
                .arg(broj)};
}
QString skiniStatus(ado::Dialect d)
{
    // Postgres wants the table named when a trigger is dropped, the embedded database does not. On
    // Postgres the function stays behind; without the trigger nothing calls it.
    return d == ado::Dialect::Postgres ? QStringLiteral("DROP TRIGGER odbij_status ON KalkMP0")
                                       : QStringLiteral("DROP TRIGGER odbij_status");
}

} // namespace tst_prijemsaweba_detail

using namespace tst_prijemsaweba_detail;

class TstPrijemSaWeba : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::CentralaFixture> f;
    // Progress lines and the sign that the status display was asked for, both from the latest
    // receipt made through primi.
    QStringList linije;
    bool prikazan = false;

    ado::Connection& c() { return f->c(); }
    ado::Connection& w() { return f->w(); }

    // Fills the web database and stops with false at the first refused insert. The amounts are
    // fixed so that expected sums can be worked out by hand, and the rows come with posting marks,
    // protocol numbers and user 9, which makes it visible what the receipt changes on the way.
    bool web(const QList<Zaglavlje>& z)
    {
        for (const Zaglavlje& h : z) {
            if (!w().execute(QStringLiteral("INSERT INTO KalkMP0 (Broj, Dokument, Datum, Partner, Objekat, U_Objekat, Iznos, "
                                            "IznosZtr, DobavljacZtr, Knjizeno, Protokol, Operater, Opis, Status) VALUES "
                                            "(?, ?, ?, '000123', ?, ?, 1210.55, 20.10, '000777', 1, 7, 9, 'sa weba', ?)"),
                             {h.broj, QStringLiteral("K-%1").arg(h.broj), QDate(2025, 3, 5), QLatin1String(h.objekat),
                              h.uObjekat ? QVariant(QLatin1String(h.uObjekat)) : QVariant(), h.status}))
                return false;
            for (int rb = 1; rb <= h.linija; ++rb)
                if (!w().execute(QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Kolicina, FakCena, NabCena, "
                                                "Cena, ZavTrosak, r_izn, Knjizeno, Protokol, Operater) VALUES (?, ?, ?, 'P1', "
                                                "2, 100.05, 100.05, 121.10, 1.25, 242.20, 1, 3, 9)"),
                                 {h.broj, rb, 10 + rb}))
                    return false;
        }
        return true;
    }
    // Runs one receipt with callbacks that record into the members, cleared first so that checks
    // speak of this run alone. The role is passed as a local copy, so a change made to it inside
    // does not reach the caller.
    exchange::central::IshodPrijemaWeb primi(const QString& uloga, VrstaPrijema v = VrstaPrijema::Prodavnica)
    {
        linije.clear();
        prikazan = false;
        StatusPrijema s;
        s.prikazi = [this] { prikazan = true; };
        s.linija = [this](const QString& t) { linije << t; };
        QString u = uloga;
        return exchange::central::primiKalkulacijeSaWeba(c(), v, u, s);
    }
    QString iznos(const QString& sql)
    {
        // Rounds to the cent and prints two decimals, so the sums compare as text on both
        // databases: 2421.1 and 2421.10 both give "2421.10".
        return MojModul::NzIznos(c().scalar(sql)).rounded(2, Rounding::HalfEven).toString(2);
    }
    // One text per costing, number and status joined by a bar: "101|0" is costing 101 still
    // waiting.
    QStringList statusi()
    {
        return f->redovi(w(), QStringLiteral("SELECT Broj, Status FROM KalkMP0 ORDER BY Broj"));
    }
    // Header numbers first, then the lines as number and line number, for example "101", "102",
    // "101|1". An empty list means that neither table holds a row, so comparing it before and
    // after a refused receipt shows whether anything was left behind.
    QStringList lokalno()
    {
        return f->redovi(c(), QStringLiteral("SELECT Broj FROM KalkMP0 ORDER BY Broj"))
               + f->redovi(c(), QStringLiteral("SELECT Broj, RedBroj FROM KalkMP ORDER BY Broj, RedBroj"));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::CentralaFixture>();
        VRK_REQUIRE_DB(f->otvori(dialect) ? f.get() : nullptr);
        // The partners and items the web's costings name.
        QVERIFY(c().execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('000123', 'Dobavljač'), "
                                           "('000777', 'Prevoznik')")));
        // Items 11 to 13 are the ones that the lines made by web refer to.
        for (int sifra = 11; sifra <= 13; ++sifra)
            QVERIFY(c().execute(QStringLiteral("INSERT INTO Artikli (Sifra, NazivArtikla) VALUES (?, ?)"),
                                {sifra, QStringLiteral("Artikal %1").arg(sifra)}));
    }
    void cleanup() { f.reset(); }

    // Follows the same costings through both stages: status 0 becomes 1 when the shop takes them,
    // and 1 becomes 2 when the central office does.
    void prodavnicaPaCentrala()
    {
        // Only 101 and 102 are for shop 12 and still waiting. 201 belongs to another shop and 301
        // already has status 2, so the question must speak of two.
        QVERIFY(web({{101, "12", 0, 3}, {102, "12", 0, 1}, {201, "07", 0, 1}, {301, "12", 2, 1}}));
        f->poruke->answer(MsgYes);
        // One second of slack on each side, so that a time stored without its fraction still falls
        // inside the range checked below.
        const QDateTime pre = QDateTime::currentDateTime().addSecs(-1);
        QVERIFY(primi(QStringLiteral("12")).uspeh);
        QCOMPARE(f->poruke->texts(), QStringList{QStringLiteral("Prijem 2 Kalkulacija u lokalnu bazu podataka")});
        QVERIFY(!prikazan);
        QCOMPARE(linije, (QStringList{QStringLiteral("Kalkulacija: K-101 dobavljač: 000123"),
                                      QStringLiteral("Kalkulacija: K-102 dobavljač: 000123"),
                                      QStringLiteral("Momenat prenosim stavke kalkulacija ..."),
                                      QStringLiteral("Zavrsen prenos KALKULACIJA")}));
        // The web's posting mark 1 and protocol 7 arrive as 0, while the header keeps user 9.
        QCOMPARE(f->redovi(c(), QStringLiteral("SELECT Broj, Dokument, Objekat, Partner, Knjizeno, Protokol, Operater, "
                                               "DobavljacZtr, Opis FROM KalkMP0 ORDER BY Broj")),
                 (QStringList{"101|K-101|12|000123|0|0|9|000777|sa weba", "102|K-102|12|000123|0|0|9|000777|sa weba"}));
        // The lines, unlike the headers, change their user as well: 9 on the web, 5 here.
        QCOMPARE(f->redovi(c(), QStringLiteral("SELECT Broj, RedBroj, Sifra, Knjizeno, Protokol, Operater FROM KalkMP "
                                               "ORDER BY Broj, RedBroj")),
                 (QStringList{"101|1|11|0|0|5", "101|2|12|0|0|5", "101|3|13|0|0|5", "102|1|11|0|0|5"}));
        // Money to the cent as the web holds it.
        const QStringList iznosi = {iznos(QStringLiteral("SELECT SUM(Iznos) FROM KalkMP0")),
                                    iznos(QStringLiteral("SELECT SUM(IznosZtr) FROM KalkMP0")),
                                    iznos(QStringLiteral("SELECT SUM(Cena) FROM KalkMP")),
                                    iznos(QStringLiteral("SELECT SUM(r_izn) FROM KalkMP")),
                                    iznos(QStringLiteral("SELECT SUM(ZavTrosak) FROM KalkMP"))};
        // Two headers and four lines: 2 x 1210.55 = 2421.10, 2 x 20.10 = 40.20, 4 x 121.10 =
        // 484.40, 4 x 242.20 = 968.80 and 4 x 1.25 = 5.00.
        QCOMPARE(iznosi, (QStringList{"2421.10", "40.20", "484.40", "968.80", "5.00"}));
        QSqlQuery q;
        // Headers and lines are read together, so each row of both tables must carry the time of
        // this receipt.
        QVERIFY(c().select(q, QStringLiteral("SELECT SysDatum FROM KalkMP0 UNION ALL SELECT SysDatum FROM KalkMP")));
        while (q.next()) {
            const std::optional<QDateTime> d = MojModul::ProcitajDatum(q.value(0));
            QVERIFY(d && *d >= pre && *d <= QDateTime::currentDateTime().addSecs(1));
        }
        QCOMPARE(statusi(), (QStringList{"101|1", "102|1", "201|0", "301|2"}));

        // The central office takes what the shops received, each location.
        QVERIFY(c().execute(QStringLiteral("DELETE FROM KalkMP")) && c().execute(QStringLiteral("DELETE FROM KalkMP0")));
        // Stands for shop 07 having received its costing, so the central office has a second
        // location to collect from.
        QVERIFY(w().execute(QStringLiteral("UPDATE KalkMP0 SET Status = 1 WHERE Broj = 201")));
        f->uloga(QStringLiteral("CENTRALA"));
        f->poruke->answer(MsgYes);
        // Location 12 is passed, yet costing 201 of location 07 arrives too: for this kind of
        // receipt the stored setting decides, not the argument.
        QVERIFY(primi(QStringLiteral("12"), VrstaPrijema::Centrala).uspeh);
        QVERIFY(prikazan);
        QCOMPARE(linije.last(), QStringLiteral("Zavrsen prenos"));
        QCOMPARE(lokalno(), (QStringList{"101", "102", "201", "101|1", "101|2", "101|3", "102|1", "201|1"}));
        // 301 had status 2 from the start and was not copied; the other three move from 1 to 2.
        QCOMPARE(statusi(), (QStringList{"101|2", "102|2", "201|2", "301|2"}));
    }

    void nistaNeCekaIliNe()
    {
        // Costing 102 has status 1, so a role wrongly taken for the central office would find it
        // and ask a question.
        QVERIFY(web({{101, "12", 0, 1}, {102, "07", 1, 1}}));
        // Another letter case is a shop's code, not the central office.
        QVERIFY(primi(QStringLiteral("Centrala")).uspeh);
        QCOMPARE(f->panel.tekst, QStringLiteral("Nema novih kalkulacija"));
        QVERIFY(f->poruke->shown().isEmpty());
        QVERIFY(linije.isEmpty());

        f->poruke->answer(MsgNo);
        // A "no" is a success as well, but nothing is copied and the waiting costing keeps status
        // 0.
        QVERIFY(primi(QStringLiteral("12")).uspeh);
        QCOMPARE(f->poruke->texts(), QStringList{QStringLiteral("Prijem 1 Kalkulacija u lokalnu bazu podataka")});
        QVERIFY(lokalno().isEmpty());
        QCOMPARE(statusi(), (QStringList{"101|0", "102|1"}));

        // An empty setting: the default location, written back.
        f->uloga(QString());
        f->poruke->answer(MsgNo);
        // The setting ends as 12 although 07 is passed, so the default does not come from the
        // argument.
        QVERIFY(primi(QStringLiteral("07"), VrstaPrijema::Centrala).uspeh);
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("WebBaza"), QStringLiteral("Centar")),
                 QStringLiteral("12"));
        QCOMPARE(f->poruke->texts().last(), QStringLiteral("Prijem 1 Kalkulacija u lokalnu bazu podataka"));
    }

    // Each row names the role that receives and a part of the message expected. All rows share the
    // same web costings, and the role decides which of them is reached.
    void odbijenoBezUpisa_data()
    {
        QTest::addColumn<QString>("uloga");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("number here") << "12" << "Kalkulacija broj 102 (K-102) već postoji";
        QTest::newRow("unknown location") << "1001" << "Objekat 1001 ne postoji u šifarniku objekata.";
        // Location 07 itself is known; it is the target 99 of its costing 701 that is missing from
        // the list.
        QTest::newRow("unknown target") << "07" << "Objekat 99 ne postoji u šifarniku objekata.";
        QTest::newRow("refused line") << "12" << "odbijena stavka";
    }
    void odbijenoBezUpisa()
    {
        QFETCH(QString, uloga);
        QFETCH(QString, poruka);
        // 101 and 102 serve the two rows for shop 12, 1001 the unknown location, and 701 the
        // unknown target.
        QVERIFY(web({{101, "12", 0, 3}, {102, "12", 0, 1}, {1001, "1001", 0, 2}, {701, "07", 0, 1, "99"}}));
        QStringList pre;
        if (QByteArray(QTest::currentDataTag()) == "number here") {
            // The local 102 is document L-102, not K-102, and has no lines, so it cannot pass for
            // the web's costing received earlier.
            QVERIFY(c().execute(QStringLiteral("INSERT INTO KalkMP0 (Broj, Dokument, Objekat) VALUES (102, 'L-102', '12')")));
        } else if (QByteArray(QTest::currentDataTag()) == "refused line") {
            // The refusal hits the third line of 101, so the lines accepted before it have to be
            // taken back as well.
            for (const QString& s : odbijStavku(c().dialect(), QStringLiteral("NEW.Broj = 101 AND NEW.RedBroj = 3")))
                QVERIFY2(c().execute(s), qPrintable(c().lastErrorText()));
        }
        // Taken after the row's own preparation, because the clashing costing is part of the state
        // that must survive.
        pre = lokalno();
        const QStringList statusiPre = statusi();
        f->poruke->answer(MsgYes);
        QVERIFY(!primi(uloga).uspeh);
        const QString box = f->poruke->texts().last();
        // The box must hold both the name of the routine and the reason, whatever text stands
        // around them.
        QVERIFY2(box.contains(QStringLiteral("PrijemSaWeba")) && box.contains(poruka), qPrintable(box));
        QCOMPARE(lokalno(), pre);
        QCOMPARE(statusi(), statusiPre);

        if (uloga == u"1001") {
            // Once the location is in the list, its costing arrives.
            QVERIFY(c().execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv) VALUES ('1001', 'Market 1001')")));
            f->poruke->answer(MsgYes);
            QVERIFY(primi(uloga).uspeh);
            // Only the rows of this second run are there, so the refused attempt left nothing
            // behind.
            QCOMPARE(lokalno(), (QStringList{"1001", "1001|1", "1001|2"}));
            QCOMPARE(f->redovi(w(), QStringLiteral("SELECT Status FROM KalkMP0 WHERE Broj = 1001")), QStringList{"1"});
        }
    }

    // What the web sends is checked whole before anything is written:
    // each spoiled set is refused naming the costing and the field, with
    // nothing stored here and nothing marked on the web; the set as it was
    // sent is then received whole.
    void odbijenSkup_data()
    {
        // Each row is one statement that spoils an otherwise good set of costings 101 and 102, and
        // the message that must name the fault.
        QTest::addColumn<QString>("izmena");
        QTest::addColumn<QVariant>("vrednost");
        QTest::addColumn<int>("samoBaza");  // 0 both; 1 the embedded only (the server's web refuses it itself)
        QTest::addColumn<bool>("bezKljuca");  // the web's headers without their key, as a web database may hold them
        QTest::addColumn<QString>("poruka");
        // An invalid variant means that the statement has no parameter to bind.
        const QVariant bez;
        // The expected text ends at the opening quote mark, so the row does not depend on how each
        // database spells the value it stored.
        QTest::newRow("nan as amount") << "UPDATE KalkMP0 SET Iznos = 'nan' WHERE Broj = 102" << bez << 0 << false
                                       << "Kalkulacija K-102 (broj 102), polje Iznos: vrednost „";
        QTest::newRow("inf as quantity") << "UPDATE KalkMP SET Kolicina = 'inf' WHERE Broj = 101 AND RedBroj = 2" << bez
                                         << 0 << false << "Kalkulacija K-101 (broj 101), stavka 2, polje Kolicina: vrednost „";
        // Bound as a floating-point number instead of written as text, so that infinity also
        // arrives through the driver.
        QTest::newRow("infinity as a number")
            << "UPDATE KalkMP SET Kolicina = ? WHERE Broj = 102" << QVariant(std::numeric_limits<double>::infinity()) << 0
            << false << "Kalkulacija K-102 (broj 102), stavka 1, polje Kolicina: vrednost „";
        // Only the embedded database stores such text in a number or date column. The same goes
        // for the rows below that are marked 1.
        QTest::newRow("abc as price") << "UPDATE KalkMP SET Cena = 'abc' WHERE Broj = 101 AND RedBroj = 1" << bez << 1
                                      << false
                                      << "Kalkulacija K-101 (broj 101), stavka 1, polje Cena: vrednost „abc” nije ispravna.";
        QTest::newRow("abc as item") << "UPDATE KalkMP SET Sifra = 'abc' WHERE Broj = 102" << bez << 1 << false
                                     << "Kalkulacija K-102 (broj 102), stavka 1, polje Sifra: vrednost „abc” nije ispravna.";
        QTest::newRow("30 February") << "UPDATE KalkMP0 SET Datum = '2025-02-30' WHERE Broj = 101" << bez << 1 << false
                                     << "Kalkulacija K-101 (broj 101), polje Datum: vrednost „2025-02-30” nije ispravna.";
        QTest::newRow("juce as date") << "UPDATE KalkMP0 SET DatumFakture = 'juce' WHERE Broj = 102" << bez << 1 << false
                                      << "Kalkulacija K-102 (broj 102), polje DatumFakture: vrednost „juce” nije ispravna.";
        // A 32-bit signed number ends at 2147483647. The lines keep number 102, so the header has
        // lost them; the message about the field shows that the number is judged before the
        // missing lines are.
        QTest::newRow("number over 32 bits")
            << "UPDATE KalkMP0 SET Broj = 3000000000 WHERE Broj = 102" << bez << 1 << false
            << "Kalkulacija K-102 (broj 3000000000), polje Broj: vrednost „3000000000” nije ispravna.";
        QTest::newRow("no date") << "UPDATE KalkMP0 SET Datum = NULL WHERE Broj = 102" << bez << 0 << false
                                 << "Kalkulacija K-102 (broj 102) nema datum.";
        QTest::newRow("unknown item") << "UPDATE KalkMP SET Sifra = 999999 WHERE Broj = 101 AND RedBroj = 3" << bez << 0
                                      << false
                                      << "Kalkulacija K-101 (broj 101), stavka 3: artikal 999999 ne postoji u šifarniku "
                                         "artikala.";
        QTest::newRow("unknown partner") << "UPDATE KalkMP0 SET Partner = 'ZZZZZZ' WHERE Broj = 102" << bez << 0 << false
                                         << "Kalkulacija K-102 (broj 102), polje Partner: partner ZZZZZZ ne postoji u "
                                            "šifarniku partnera.";
        QTest::newRow("no lines") << "DELETE FROM KalkMP WHERE Broj = 102" << bez << 0 << false
                                  << "Kalkulacija K-102 (broj 102) nema stavki.";
        // The literal is split so that the escape ends after 01; unsplit, the digits that follow
        // would belong to it. The message shows a question mark in place of the character.
        QTest::newRow("control character") << "UPDATE KalkMP0 SET Dokument = ? WHERE Broj = 101"
                                           << QVariant(QStringLiteral("K-1\x01" "01")) << 0 << false
                                           << "Kalkulacija K-1?01 (broj 101): broj dokumenta ima nedozvoljen znak.";
        // A header without a number needs a table without its key. The message can name only the
        // document.
        QTest::newRow("no number") << "INSERT INTO KalkMP0 (Broj, Dokument, Datum, Objekat, Status) VALUES (NULL, 'K-900', "
                                      "'2025-03-05', '12', 0)"
                                   << bez << 0 << true << "Kalkulacija K-900 nema broj.";
        // Two headers share number 102, which the key would not allow. With one set of lines
        // between them, it could not be told whose the lines are.
        QTest::newRow("duplicate heads") << "INSERT INTO KalkMP0 (Broj, Dokument, Datum, Objekat, Status) VALUES (102, "
                                            "'K-102b', '2025-03-05', '12', 0)"
                                         << bez << 0 << true << "Kalkulacija broj 102 se na Web-u nalazi dva puta";
    }

    void odbijenSkup()
    {
        QFETCH_GLOBAL(int, dialect);
        QFETCH(QString, izmena);
        QFETCH(QVariant, vrednost);
        QFETCH(int, samoBaza);
        QFETCH(bool, bezKljuca);
        QFETCH(QString, poruka);
        // The embedded database is dialect 1, so rows marked 1 run there and are skipped on the
        // server.
        if (samoBaza != 0 && samoBaza != dialect)
            QSKIP("the server's web database refuses this value itself");
        // A table made from a SELECT takes over columns and rows but not the key. The swap is done
        // while the table is still empty, before the costings go in.
        if (bezKljuca)
            for (const char* sql : {"ALTER TABLE KalkMP0 RENAME TO KalkMP0_k", "CREATE TABLE KalkMP0 AS SELECT * FROM KalkMP0_k",
                                    "DROP TABLE KalkMP0_k"})
                QVERIFY2(w().execute(QLatin1String(sql)), qPrintable(w().lastErrorText()));
        QVERIFY(web({{101, "12", 0, 3}, {102, "12", 0, 1}}));
        // The good set is stored first and then changed, so the one spoiled value is the only
        // reason for a refusal.
        QVERIFY2(w().execute(izmena, vrednost.isValid() ? QVariantList{vrednost} : QVariantList{}),
                 qPrintable(w().lastErrorText()));
        const QStringList statusiPre = statusi();
        f->poruke->answer(MsgYes);
        QVERIFY(!primi(QStringLiteral("12")).uspeh);
        const QString box = f->poruke->texts().last();
        QVERIFY2(box.contains(QStringLiteral("PrijemSaWeba")) && box.contains(poruka), qPrintable(box));
        // Costing 101 is whole in several of these rows and still must not be stored: one bad
        // costing refuses the set.
        QCOMPARE(lokalno(), QStringList{});
        QCOMPARE(statusi(), statusiPre);

        // The set as it was sent.
        QVERIFY(w().execute(QStringLiteral("DELETE FROM KalkMP")) && w().execute(QStringLiteral("DELETE FROM KalkMP0")));
        QVERIFY(web({{101, "12", 0, 3}, {102, "12", 0, 1}}));
        f->poruke->answer(MsgYes);
        const auto ishod = primi(QStringLiteral("12"));
        QVERIFY(ishod.uspeh);
        // Both costings count as received, which shows that the refusal above left no trace that
        // would hinder or shorten this run.
        QCOMPARE(ishod.primljeno, 2);
        QCOMPARE(lokalno(), (QStringList{"101", "102", "101|1", "101|2", "101|3", "102|1"}));
        QCOMPARE(statusi(), (QStringList{"101|1", "102|1"}));
        QCOMPARE(f->redovi(c(), QStringLiteral("SELECT Dokument, Partner, Datum FROM KalkMP0 ORDER BY Broj")).size(), 2);
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Iznos) FROM KalkMP0")), QStringLiteral("2421.10"));
    }

    // A line the web gains while the set is being copied would never come
    // here once its costing is marked: the receipt is refused whole.
    void stavkaDodataUTokuPrijema()
    {
        // Dialect 3 is the server; the extra line has to be written while the receipt is under
        // way.
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("the embedded web database lets no other writer in while the receipt writes");
        QVERIFY(web({{101, "12", 0, 3}, {102, "12", 0, 1}}));
        f->poruke->answer(MsgYes);
        linije.clear();
        // Calls the receipt directly instead of through primi, because the progress callback must
        // do something here, not just record.
        StatusPrijema st;
        bool dodata = false;
        st.linija = [&](const QString&) {
            if (!dodata)
                dodata = w().execute(QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina) VALUES (102, 2, "
                                                    "12, 1)"));
        };
        QString uloga = QStringLiteral("12");
        QVERIFY(!exchange::central::primiKalkulacijeSaWeba(c(), VrstaPrijema::Prodavnica, uloga, st).uspeh);
        QVERIFY(dodata);
        QVERIFY2(f->poruke->texts().last().contains(QStringLiteral("Kalkulaciji K-102 (broj 102) su se u međuvremenu "
                                                                   "promenile stavke na Web-u.")),
                 qPrintable(f->poruke->texts().last()));
        QCOMPARE(lokalno(), QStringList{});
        // 101 was not touched by the change and yet stays unmarked: the receipt stands or falls as
        // one.
        QCOMPARE(statusi(), (QStringList{"101|0", "102|0"}));
        f->poruke->answer(MsgYes);
        QVERIFY(primi(QStringLiteral("12")).uspeh);
        // The second try takes 102 with both lines, the added one included.
        QCOMPARE(lokalno(), (QStringList{"101", "102", "101|1", "101|2", "101|3", "102|1", "102|2"}));
    }

    // A refused status update on the web leaves both sides as they were;
    // once it goes through, the same day's receipt takes each costing once.
    void odbijenStatusPaPonovo()
    {
        // 201 belongs to another shop and must keep status 0 through both runs.
        QVERIFY(web({{101, "12", 0, 3}, {102, "12", 0, 1}, {201, "07", 0, 1}}));
        // Only 102 is refused, so a mark already given to 101 has to be taken back.
        for (const QString& s : odbijStatus(w().dialect(), 102))
            QVERIFY2(w().execute(s), qPrintable(w().lastErrorText()));
        f->poruke->answer(MsgYes);
        QVERIFY(!primi(QStringLiteral("12")).uspeh);
        const QString box = f->poruke->texts().last();
        QVERIFY2(box.contains(QStringLiteral("PrijemSaWeba")) && box.contains(QStringLiteral("odbijen status")),
                 qPrintable(box));
        // The local copy was not at fault, but it may not stay either: with the web still at
        // status 0, the costings would be offered again.
        QCOMPARE(lokalno(), QStringList{});
        QCOMPARE(statusi(), (QStringList{"101|0", "102|0", "201|0"}));

        // With the trigger gone, the same costings go through without any repair by hand.
        QVERIFY(w().execute(skiniStatus(w().dialect())));
        f->poruke->answer(MsgYes);
        const auto ishod = primi(QStringLiteral("12"));
        QVERIFY(ishod.uspeh);
        QCOMPARE(ishod.primljeno, 2);
        QCOMPARE(lokalno(), (QStringList{"101", "102", "101|1", "101|2", "101|3", "102|1"}));
        QCOMPARE(statusi(), (QStringList{"101|1", "102|1", "201|0"}));
    }

    // Costings this book took in a receipt whose web marks were lost are
    // recognised and only marked; a new one beside them is copied.
    void vecPrimljeneSamoOznaci()
    {
        QVERIFY(web({{101, "12", 0, 3}, {102, "12", 0, 1}}));
        f->poruke->answer(MsgYes);
        QVERIFY(primi(QStringLiteral("12")).uspeh);
        // Copies stay here while the web says that they are waiting, as after a receipt that lost
        // its marks.
        QVERIFY(w().execute(QStringLiteral("UPDATE KalkMP0 SET Status = 0")));
        QVERIFY(web({{103, "12", 0, 2}}));
        // Clears the question of the first receipt, since the whole list of texts is compared
        // below.
        f->poruke->clear();
        f->poruke->answer(MsgYes);
        const auto ishod = primi(QStringLiteral("12"));
        QVERIFY(ishod.uspeh);
        // The question counts all three waiting costings, but the result counts only the one that
        // was copied.
        QCOMPARE(ishod.primljeno, 1);
        QCOMPARE(f->poruke->texts(), QStringList{QStringLiteral("Prijem 3 Kalkulacija u lokalnu bazu podataka")});
        // The recognised costings are not announced; the first progress line already belongs to
        // 103.
        QCOMPARE(linije.first(), QStringLiteral("Kalkulacija: K-103 dobavljač: 000123"));
        QCOMPARE(lokalno(), (QStringList{"101", "102", "103", "101|1", "101|2", "101|3", "102|1", "103|1", "103|2"}));
        QCOMPARE(statusi(), (QStringList{"101|1", "102|1", "103|1"}));
        // A costing here with the same number but fewer lines is another
        // document: refused, nothing written.
        QVERIFY(c().execute(QStringLiteral("DELETE FROM KalkMP WHERE Broj = 103 AND RedBroj = 2")));
        QVERIFY(w().execute(QStringLiteral("UPDATE KalkMP0 SET Status = 0 WHERE Broj = 103")));
        f->poruke->answer(MsgYes);
        QVERIFY(!primi(QStringLiteral("12")).uspeh);
        QVERIFY2(f->poruke->texts().last().contains(QStringLiteral("Kalkulacija broj 103 (K-103) već postoji")),
                 qPrintable(f->poruke->texts().last()));
        // 103 stays at 0, so a costing that differs is not marked as received.
        QCOMPARE(statusi(), (QStringList{"101|1", "102|1", "103|0"}));
    }

    // An older book without the supplier of the dependent costs gets the
    // column at its upgrade, its rows kept; a second run changes nothing.
    void starijaKnjiga()
    {
        // Dropping the column gives the book its older shape, and the row added next shows what
        // the upgrade does to existing data.
        QVERIFY(c().execute(QStringLiteral("ALTER TABLE KalkMP0 DROP COLUMN DobavljacZtr")));
        QVERIFY(c().execute(QStringLiteral("INSERT INTO KalkMP0 (Broj, Dokument, Objekat) VALUES (1, 'S-1', '12')")));
        exchange::central::registrujRazmenuCentrale();
        int nadjeno = 0;
        for (const db::UpgradeStep& s : db::registeredWorkingUpgrades(QStringLiteral("2025")))
            if (s.name == u"KalkMP0.DobavljacZtr")
                for (int i = 0; i < 2; ++i) {
                    QString why;
                    QVERIFY2(s.run(c(), why), qPrintable(why));
                    ++nadjeno;
                }
        // Two runs mean that exactly one step of this name is registered; none would give 0 and
        // two would give 4.
        QCOMPARE(nadjeno, 2);
        int kolona = 0;
        for (const auto& k : db::tableColumns(c(), QStringLiteral("KalkMP0")))
            kolona += k.name.compare(QStringLiteral("DobavljacZtr"), Qt::CaseInsensitive) == 0;
        QCOMPARE(kolona, 1);
        // The old row is intact, and its new column is shown as "-", having no value.
        QCOMPARE(f->redovi(c(), QStringLiteral("SELECT Broj, Dokument, DobavljacZtr FROM KalkMP0")), QStringList{"1|S-1|-"});
    }

    void webNedostupan()
    {
        // The folder "nema" does not exist and the embedded database creates no folders, so the
        // file can be neither opened nor made.
        app::WebKonekcija() = QStringLiteral("Provider=SQLITE;Data Source=") + f->home.filePath(QStringLiteral("nema/web.db"));
        QVERIFY(!primi(QStringLiteral("12")).uspeh);
        // The exact list shows that the receipt stops at the connection, before any question is
        // asked.
        QCOMPARE(f->poruke->texts(), QStringList{QStringLiteral("Nije moguće uspostaviti konekciju sa WebBazom podataka")});
    }
};

VRK_TEST_MAIN(TstPrijemSaWeba)
#include "tst_prijemsaweba.moc"
