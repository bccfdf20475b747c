// The till's engine on both databases: settings and their defaults, the
// upgrade of an older line table, numbers of new documents and their save
// from two workstations, line amounts and totals, the stock less the
// document's own lines, and deletion with its un-posting as one whole.
#include "testsupport/TestMain.h"
#include "KasaFixture.h"

#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/Recordset.h"
#include "retail/till/KasaPodaci.h"
#include "platform/ado/WaitLimits.h"
#include "testsupport/CuttingProxy.h"

#include <QtTest/QTest>

using namespace vrk;
namespace kasa = vrk::retail::kasa;

// Drives the till's engine through real databases, each test on a fixture of its own. The global
// data rows name the dialect, so a test runs once per row and calls init() itself to build the
// till's tables there. Checks mostly go through f: plain SQL shows what was stored, and
// f->messages holds the texts shown and the answers prepared for them. Tests share no data through
// the fixture, because cleanup() drops it after every run.
class TstKasaPodaci : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KasaFixture> f;

    // Not a slot, so Qt Test doesn't call it on its own; a test that needs the database calls it
    // first. It returns a bool because QSKIP leaves only the function it stands in: used here, it
    // would return to the test, which would go on without a fixture.
    bool init()
    {
        // Comes from the global table filled in initTestCase_data(), not from a test's own rows.
        // Value 3 is the PostgreSQL case, which needs a server given from outside.
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            return false;
        f = std::make_unique<test::KasaFixture>();
        const bool ok = f->pripremiKasu(dialect);
        if (!ok)
            qWarning("the fixture could not be made");
        return ok;
    }
    // Reads the stored text itself, so a test can tell what is in the settings from what
    // procitajPodesavanja() makes of it.
    QString ini(const QString& sekcija, const QString& kljuc)
    {
        return MojModul::IniVrednost(QStringLiteral("GET"), sekcija, kljuc);
    }
    // An older line table: no name columns, no mark.
    bool staraTabela()
    {
        return f->izvrsi({QStringLiteral("DROP TABLE Izlaz"),
                          QStringLiteral("CREATE TABLE Izlaz (Broj INTEGER NOT NULL, RedBroj INTEGER NOT NULL, Sifra "
                                         "INTEGER, Kolicina DOUBLE PRECISION, Cena NUMERIC(19,4), Rabat DOUBLE "
                                         "PRECISION, Iznos NUMERIC(19,4), Stopa DOUBLE PRECISION, Tarifa VARCHAR(4), "
                                         "Operater INTEGER, Protokol INTEGER, Knjizeno SMALLINT, "
                                         "PRIMARY KEY (Broj, RedBroj))"),
                          QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tip, Cena, NabCena, "
                                         "FakCena, Barkod) VALUES (9, '9', 'Bez tarife', 'kg', 0, 0, 0, 0, '8600000000009')"),
                          QStringLiteral("UPDATE Artikli SET Jm = 'kom', Barkod = '3800000000017' WHERE Sifra = 1"),
                          QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Stopa, "
                                         "Tarifa) VALUES (1, 1, 1, 3, 1.15, 0, 0, 0, NULL)"),
                          QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Stopa, "
                                         "Tarifa) VALUES (1, 2, 9, 1, 2, 0, 2, 0, NULL)"),
                          QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Stopa, "
                                         "Tarifa) VALUES (1, 3, 2, 1, 2, 0, 2, 0, 'P2')"),
                          QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Stopa, "
                                         "Tarifa) VALUES (1, 4, 2, 1, 2, 0, 2, 0, 'P5')")});
    }
    // Case is ignored because PostgreSQL folds unquoted column names to lower case, while SQLite
    // keeps them as they were written.
    bool ima(const QString& kolona) { return f->kolone(QStringLiteral("Izlaz")).contains(kolona, Qt::CaseInsensitive); }

private slots:
    // Qt Test reads this once, before the first test, and repeats every test for each row. A test
    // with data of its own runs for each pair of rows.
    void initTestCase_data() { test::addDialectRows(); }
    // Runs after every test row, also a failed or skipped one. The test's local recordsets and
    // extra connections are already gone by then, so nothing still uses the fixture's database
    // when it is dropped.
    void cleanup() { f.reset(); }

    void settingsGetTheirDefaultsOnce()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // On a new database this reading both returns the defaults and leaves them stored; the
        // ini() checks below look at the stored side.
        kasa::Podesavanja p = kasa::procitajPodesavanja();
        QCOMPARE(p.promena, 206);
        QCOMPARE(p.defPromena, 205);
        QCOMPARE(p.reportMP, QStringLiteral("Faktura MP"));
        QVERIFY(!p.zabranaCena && !p.zabranaIzmena && !p.unosNaziva && !p.praviDostav && !p.prikazStanja);
        QCOMPARE(ini(QStringLiteral("Kasa"), QStringLiteral("Promena")), QStringLiteral("206"));
        QCOMPARE(ini(QStringLiteral("Kasa"), QStringLiteral("DefPromena")), QStringLiteral("205"));
        // The switches are stored as the number 0, although a reading also takes text such as
        // True.
        for (const char* k : {"ZabranaCena", "ZabranaIzmena", "UnosNaziva", "PraviDostav", "PrikazStanja"})
            QCOMPARE(ini(QStringLiteral("Kasa"), QLatin1String(k)), QStringLiteral("0"));
        QCOMPARE(ini(QStringLiteral("Faktura"), QStringLiteral("Report MP")), QStringLiteral("Faktura MP"));

        // Below 200 the default is used and the stored value kept; yes/no as text or number.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Kasa"), QStringLiteral("DefPromena"), QStringLiteral("150"));
        // True and -1 must both read as yes. Together with the 150 above and the 211 below this
        // makes one reading of four changed values: 150 is under 200 and gives 205, while 211 is
        // taken as it is.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Kasa"), QStringLiteral("ZabranaCena"), QStringLiteral("True"));
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Kasa"), QStringLiteral("UnosNaziva"), QStringLiteral("-1"));
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Kasa"), QStringLiteral("Promena"), QStringLiteral("211"));
        p = kasa::procitajPodesavanja();
        QCOMPARE(p.defPromena, 205);
        QCOMPARE(ini(QStringLiteral("Kasa"), QStringLiteral("DefPromena")), QStringLiteral("150"));
        QCOMPARE(p.promena, 211);
        QVERIFY(p.zabranaCena);
        QVERIFY(p.unosNaziva);
        // Checked by a new reading, since p is a copy read earlier and doesn't follow what is
        // written later.
        kasa::upisiPrikazStanja(true);
        QVERIFY(kasa::procitajPodesavanja().prikazStanja);
    }

    void upgradeWithoutNamesAsksNothing()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(staraTabela());
        // This flag goes in as the wish for names in the lines. With false the upgrade adds OKup
        // but no name columns, and has nothing to ask.
        bool unosNaziva = false;
        QString greska;
        QVERIFY2(kasa::nadogradiStavke(f->con(), unosNaziva, QStringLiteral("2013"), Money::fromInt(21),
                                       Money::fromInt(7), &greska),
                 qPrintable(greska));
        QVERIFY(f->messages.texts().isEmpty());
        QVERIFY(!ima(QStringLiteral("Naziv")));
        QVERIFY(ima(QStringLiteral("OKup")));
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, OKup, COALESCE(Tarifa, '-'), Stopa FROM Izlaz ORDER BY RedBroj")),
                 (QStringList{QStringLiteral("1|0|P1|0"), QStringLiteral("2|0|-|0"), QStringLiteral("3|0|P2|0"),
                              QStringLiteral("4|0|P5|0")}));
        // Names shown from the items when the lines have none.
        ado::Recordset rs;
        QVERIFY(rs.open(kasa::upitStavki(1, false), f->con()));
        QCOMPARE(rs.recordCount(), 4);
        QCOMPARE(rs.value(QStringLiteral("Naziv")).toString(), QStringLiteral("Artikal 1"));
        QCOMPARE(rs.value(QStringLiteral("Jm")).toString(), QStringLiteral("kom"));
        QCOMPARE(rs.value(QStringLiteral("Barkod")).toString(), QStringLiteral("3800000000017"));
    }

    void upgradeToNamesOnYesAndNo()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // One old table serves both answers. The Yes part only tests an upgrade if the No before
        // it has left the name columns out.
        QVERIFY(staraTabela());
        // No: nothing changes, names are off for this window only.
        f->messages.answer(MsgNo);
        bool unosNaziva = true;
        // Answering No is not a failure: the call returns true and reports the refusal by turning
        // unosNaziva off, so the till can still open.
        QVERIFY(kasa::nadogradiStavke(f->con(), unosNaziva, QStringLiteral("2013"), Money::fromInt(21),
                                      Money::fromInt(7)));
        QVERIFY(!unosNaziva);
        QCOMPARE(f->messages.texts().size(), 1);
        QCOMPARE(f->messages.texts().constFirst(),
                 QStringLiteral("Promena strukture tabele za unos naziva artikala direktno u stavke"));
        QVERIFY(!ima(QStringLiteral("Naziv")));

        // Yes: the columns come, lines carry their item, are marked and recomputed.
        f->messages.answer(MsgYes);
        // The No above has set the flag to false. Without setting it again the upgrade would not
        // ask, and the prepared Yes would stay unused.
        unosNaziva = true;
        QString greska;
        QVERIFY2(kasa::nadogradiStavke(f->con(), unosNaziva, QStringLiteral("2013"), Money::fromInt(21),
                                       Money::fromInt(7), &greska),
                 qPrintable(greska));
        QVERIFY(unosNaziva);
        for (const char* k : {"Naziv", "Jm", "Barkod", "Artikal", "OKup"})
            QVERIFY2(ima(QLatin1String(k)), k);
        QCOMPARE(f->redovi(QStringLiteral("SELECT Naziv, Jm, Artikal, COALESCE(Barkod, '-'), OKup, Iznos FROM Izlaz "
                                          "WHERE RedBroj <= 2 ORDER BY RedBroj")),
                 (QStringList{QStringLiteral("Artikal 1|kom|1|%1|1|3.45")
                                  .arg(f->postgres() ? QStringLiteral("3800000000017") : QStringLiteral("-")),
                              QStringLiteral("Bez tarife|kg|9|%1|1|2").arg(f->postgres() ? QStringLiteral("8600000000009")
                                                                                          : QStringLiteral("-"))}));
        // Asked once only: the next opening finds the columns.
        QVERIFY(kasa::nadogradiStavke(f->con(), unosNaziva, QStringLiteral("2013"), Money::fromInt(21),
                                      Money::fromInt(7)));
        // Texts add up over the whole test: one from the No, one from the Yes and none from the
        // third call.
        QCOMPARE(f->messages.texts().size(), 2);
    }

    void ratesAfter2013()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(staraTabela());
        bool unosNaziva = false;
        QVERIFY(kasa::nadogradiStavke(f->con(), unosNaziva, QStringLiteral("2014"), Money::fromInt(21),
                                      Money::fromInt(7)));
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, COALESCE(Tarifa, '-'), Stopa FROM Izlaz ORDER BY RedBroj")),
                 (QStringList{QStringLiteral("1|P1|21"), QStringLiteral("2|-|0"), QStringLiteral("3|P2|7"),
                              QStringLiteral("4|P5|0")}));
    }

    void failingStepStopsTheOpening()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // With no table to alter the upgrade can't do its work. It must return false and fill
        // greska, as the text for the cashier is made from it.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Izlaz")}));
        bool unosNaziva = false;
        QString greska;
        QVERIFY(!kasa::nadogradiStavke(f->con(), unosNaziva, QStringLiteral("2024"), Money::fromInt(21),
                                       Money::fromInt(7), &greska));
        QVERIFY(!greska.isEmpty());
        // Only the fixed beginning of the message is compared, not what follows the line break.
        QVERIFY(kasa::porukaOtvaranja(greska, 1).startsWith(
            QStringLiteral("Greska u pristupu podacima. Nije moguće otvoriti potrebne tabele baze podataka.\n")));
    }

    void newDocumentNumbersAndDefaults()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // The counter is behind the table: numbers used are skipped.
        QVERIFY(f->kasa(3, QStringLiteral("R00001"), 205));
        QVERIFY(f->kasa(4, QStringLiteral("R00002"), 205));
        // The counter says 2, so 3 would be next. Broj 3 and 4 are already in Izlaz0, and the
        // first free number is 5.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Autoinc (Tabela, Brojac) VALUES ('Izlaz0', 2)")}));
        // The signed-in user ends up as Operater in the saved header, the 7 in the row compared
        // below.
        app::appState().KorisnikId = 7;
        kasa::NoviBroj n;
        QVERIFY(kasa::noviDokument(f->con(), 205, QStringLiteral("02"), n));
        QCOMPARE(n.broj, 5);
        QVERIFY(!n.dokument.isEmpty());
        QVERIFY(n.dokument != QStringLiteral("R00001") && n.dokument != QStringLiteral("R00002"));
        // noviDokument() only proposes a number. The counter is still 2 here and becomes 5 with
        // the save, so a document given up before saving uses up no number.
        QCOMPARE(f->broj(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Izlaz0'")), 2);

        ado::Recordset rs;
        QVERIFY(rs.open(kasa::upitZaglavlja(), f->con(), ado::CursorType::Static, ado::LockType::Optimistic));
        // Names the one table that edits of this query's rows are written to, as ADO's Unique
        // Table does. It is set before addNew() so that the new row goes to Izlaz0.
        rs.setUniqueTable(QStringLiteral("Izlaz0"));
        QVERIFY(rs.addNew());
        // Fills the row that addNew() has opened and writes nothing yet; sacuvajZaglavlje() stores
        // it. The true there means a new document, and false is used for saving one again.
        kasa::postaviNoviDokument(rs, n, 205, QStringLiteral("02"), QDate(2024, 5, 3));
        QCOMPARE(kasa::sacuvajZaglavlje(rs, true, QStringLiteral("02")), kasa::Upis::Sacuvano);
        // The defaults of a new header: partner 0000, payment 1 for kind 205, not posted, amount
        // 0, and the object given in the call.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, Partner, Promena, Placanje, Operater, Knjizeno, OK, Iznos, Objekat "
                                          "FROM Izlaz0 WHERE Broj = 5")),
                 QStringList{QStringLiteral("5|0000|205|1|7|0|0|0|02")});
        QCOMPARE(f->broj(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Izlaz0'")), 5);
        // Payment follows the kind of document: 205 gave 1 in the row above, 206 gives 2 and 213
        // gives 3. Kind 210 has none of these and gives -1.
        QCOMPARE(kasa::placanjeZaVrstu(206), 2);
        QCOMPARE(kasa::placanjeZaVrstu(213), 3);
        QCOMPARE(kasa::placanjeZaVrstu(210), -1);
    }

    // The counter's write is cut after the document's row was written in
    // the save's transaction (on the server the connection goes; on SQLite
    // the write is refused): the save says Greska and keeps the row in
    // entry, and the next save writes the document, once.
    void saveCutAfterItsRowIsWrittenAgain()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // The counter's row exists from the start, so the last checks can compare it with the
        // number proposed to the document.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Autoinc (Tabela, Brojac) VALUES ('Izlaz0', 0)")}));
        kasa::NoviBroj n;
        QVERIFY(kasa::noviDokument(f->con(), 205, QStringLiteral("02"), n));
        ado::Recordset rs;
        QVERIFY(rs.open(kasa::upitZaglavlja(), f->con(), ado::CursorType::Static, ado::LockType::Optimistic));
        rs.setUniqueTable(QStringLiteral("Izlaz0"));
        QVERIFY(rs.addNew());
        kasa::postaviNoviDokument(rs, n, 205, QStringLiteral("02"), QDate(2024, 5, 3));
        QString why;
        // Set up only after noviDokument() and the filling of the row, so that the first write it
        // meets is the one in the save.
        QVERIFY2(test::cutWritesTo(f->con(), QStringLiteral("Autoinc"), &why), qPrintable(why));
        QString greska;
        QCOMPARE(kasa::sacuvajZaglavlje(rs, true, QStringLiteral("02"), &greska), kasa::Upis::Greska);
        QVERIFY(!greska.isEmpty());
        // Add means the recordset still holds the unsaved row with all that was entered. This lets
        // the caller repeat the save without addNew(), which would start an empty row.
        QCOMPARE(rs.editMode(), ado::EditMode::Add);
        // The document's row was written before the counter, so a count of 0 shows that it was
        // rolled back with the transaction.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz0")), 0);
        // The cut lasts until it is ended, and the second save would fail in the same way without
        // this.
        QVERIFY(test::endWriteCut(f->con(), QStringLiteral("Autoinc")));
        QCOMPARE(kasa::sacuvajZaglavlje(rs, true, QStringLiteral("02"), &greska), kasa::Upis::Sacuvano);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz0")), 1);
        // The counter holds the number proposed before the failed attempt: the retry used it and
        // did not skip to the next.
        QCOMPARE(f->broj(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Izlaz0'")), n.broj);
        QCOMPARE(rs.editMode(), ado::EditMode::None);
    }

    // The server's answer to the save's COMMIT is lost: committed, the
    // receipt is saved and a further save stores nothing twice; cut before
    // the server had it, the save says "nije upisan", the receipt stays in
    // entry, and the next save stores it once.  Committed with no session
    // for longer than the reopen's tries, the save says it is not known and
    // the receipt stays in entry; the save repeated later is told the
    // receipt was saved, and stores nothing.
    void lostCommitAnswerOfASave_data()
    {
        // committed tells on which side of the server the answer is lost, and keepOutMs for how
        // long new sessions are kept out afterwards.
        QTest::addColumn<bool>("committed");
        QTest::addColumn<int>("keepOutMs");
        QTest::newRow("committed") << true << 0;
        QTest::newRow("not committed") << false << 0;
        QTest::newRow("committed, no session for 3 s") << true << 3000;
    }
    void lostCommitAnswerOfASave()
    {
        QFETCH_GLOBAL(int, dialect);
        // SQLite runs inside the program, so there is no server whose answer to a COMMIT could be
        // lost.
        if (dialect != 3)
            QSKIP("server sessions only");
        QFETCH(bool, committed);
        QFETCH(int, keepOutMs);
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        ado::WaitLimits w;
        // Two seconds of trying must stay shorter than the 3000 ms of the third row. With a limit
        // above that, the connection would come back in time and that row would no longer end in
        // Greska.
        w.reopenSeconds = 2;
        ado::setWaitLimits(w);
        test::CuttingProxy proxy;
        QString why;
        QVERIFY2(proxy.start(test::postgresServerSpec(), &why), qPrintable(why));
        // Only this connection goes through the proxy. f->con() keeps its own way to the server,
        // so the counts below are read past the cut and show what is really stored.
        ado::ConnectionSpec spec = ado::ConnectionSpec::parse(f->database->spec());
        spec.host = proxy.host();
        ado::Connection con;
        QVERIFY2(con.open(spec), qPrintable(con.lastErrorText()));
        kasa::NoviBroj n;
        QVERIFY(kasa::noviDokument(con, 205, QStringLiteral("02"), n));
        ado::Recordset rs;
        QVERIFY(rs.open(kasa::upitZaglavlja(), con, ado::CursorType::Static, ado::LockType::Optimistic));
        rs.setUniqueTable(QStringLiteral("Izlaz0"));
        QVERIFY(rs.addNew());
        kasa::postaviNoviDokument(rs, n, 205, QStringLiteral("02"), QDate(2024, 5, 3));
        // Armed as the last step before the save, so the COMMIT it waits for is the save's.
        // AfterAnswer lets the server commit and loses the reply; with BeforeServer the COMMIT
        // never arrives and the server rolls the work back.
        proxy.cutAt(QByteArrayLiteral("COMMIT"),
                    committed ? test::CuttingProxy::Cut::AfterAnswer : test::CuttingProxy::Cut::BeforeServer,
                    keepOutMs);
        QString greska;
        // Only the first row ends in Sacuvano: the save gets a session again and can find out that
        // its COMMIT went through. In the other two the document was not stored, or that can't be
        // known yet.
        QCOMPARE(kasa::sacuvajZaglavlje(rs, true, QStringLiteral("02"), &greska),
                 committed && keepOutMs == 0 ? kasa::Upis::Sacuvano : kasa::Upis::Greska);
        // Without this check the first row would also pass if the proxy had cut nothing.
        QVERIFY(proxy.cutDone());
        if (keepOutMs > 0) {
            QCOMPARE(greska, ado::Connection::lostWriteText());
            QCOMPARE(rs.editMode(), ado::EditMode::Add);
            // Waits one second longer than sessions are kept out, 4 s in all, so the repeated save
            // can reach the server. It then learns that the row is there and returns Sacuvano.
            // Here greska carries a text although the save succeeded, so a filled greska alone
            // doesn't mean failure.
            QTest::qWait(keepOutMs + 1000);
            QCOMPARE(kasa::sacuvajZaglavlje(rs, true, QStringLiteral("02"), &greska), kasa::Upis::Sacuvano);
            QCOMPARE(greska, ado::Connection::alreadySavedText());
        }
        // Where the COMMIT never arrived the table is still empty here, and the save in the block
        // below stores the document for the first time.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz0")), committed ? 1 : 0);
        if (!committed) {
            QCOMPARE(greska, ado::Connection::lostInTransactionText());
            QCOMPARE(rs.editMode(), ado::EditMode::Add);
            QCOMPARE(kasa::sacuvajZaglavlje(rs, true, QStringLiteral("02"), &greska), kasa::Upis::Sacuvano);
        }
        QCOMPARE(rs.editMode(), ado::EditMode::None);
        // The header is no longer new, hence false. Saving it again must leave the count at 1 in
        // all three cases.
        QCOMPARE(kasa::sacuvajZaglavlje(rs, false, QStringLiteral("02"), &greska), kasa::Upis::Sacuvano);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz0")), 1);
    }

    void twoWorkstationsSaveOneNumber()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // A second connection to the same database plays the second till.
        ado::Connection druga;
        QVERIFY(druga.open(f->database->spec()));
        kasa::NoviBroj a, b;
        QVERIFY(kasa::noviDokument(f->con(), 205, QStringLiteral("02"), a));
        QVERIFY(kasa::noviDokument(druga, 205, QStringLiteral("02"), b));
        // Both tills are offered the same Broj and document number, since asking for a number
        // reserves nothing. The clash is settled only when they save.
        QCOMPARE(a.broj, b.broj);
        QCOMPARE(a.dokument, b.dokument);

        ado::Recordset ra, rb;
        QVERIFY(ra.open(kasa::upitZaglavlja(), f->con(), ado::CursorType::Static, ado::LockType::Optimistic));
        QVERIFY(rb.open(kasa::upitZaglavlja(), druga, ado::CursorType::Static, ado::LockType::Optimistic));
        ra.setUniqueTable(QStringLiteral("Izlaz0"));
        rb.setUniqueTable(QStringLiteral("Izlaz0"));
        QVERIFY(ra.addNew());
        kasa::postaviNoviDokument(ra, a, 205, QStringLiteral("02"));
        QVERIFY(rb.addNew());
        kasa::postaviNoviDokument(rb, b, 205, QStringLiteral("02"));
        // The second till saves too, under the next free Broj and document
        // number, and says nothing: what its cashier typed is kept.
        QCOMPARE(kasa::sacuvajZaglavlje(ra, true, QStringLiteral("02")), kasa::Upis::Sacuvano);
        QCOMPARE(kasa::sacuvajZaglavlje(rb, true, QStringLiteral("02")), kasa::Upis::Sacuvano);
        QVERIFY(f->messages.texts().isEmpty());
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz0")), 2);
        // The save writes the changed number back into the recordset, while b still holds the one
        // first offered. After a save the number must be read from the recordset, not from
        // NoviBroj.
        QCOMPARE(rb.value(QStringLiteral("Broj")).toInt(), a.broj + 1);
        QVERIFY(rb.value(QStringLiteral("Dokument")).toString() != a.dokument);
        QCOMPARE(f->broj(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Izlaz0'")), a.broj + 1);

        // The document number alone taken meanwhile: the second gets the next one.
        kasa::NoviBroj c, d;
        QVERIFY(kasa::noviDokument(f->con(), 205, QStringLiteral("02"), c));
        QVERIFY(kasa::noviDokument(druga, 205, QStringLiteral("02"), d));
        QCOMPARE(c.dokument, d.dokument);
        // Moves the second document to a free Broj, so that only the document number clashes. If
        // a.broj was 1, the first two saves took 1 and 2; c then gets 3, and d is set to 4.
        d.broj = c.broj + 1;
        QCOMPARE(c.broj, a.broj + 2);
        QVERIFY(ra.addNew());
        kasa::postaviNoviDokument(ra, c, 205, QStringLiteral("02"));
        QVERIFY(rb.addNew());
        kasa::postaviNoviDokument(rb, d, 205, QStringLiteral("02"));
        QCOMPARE(kasa::sacuvajZaglavlje(ra, true, QStringLiteral("02")), kasa::Upis::Sacuvano);
        QCOMPARE(kasa::sacuvajZaglavlje(rb, true, QStringLiteral("02")), kasa::Upis::Sacuvano);
        // Four documents were saved, so four distinct values in each column mean that no number
        // was given twice.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(DISTINCT Dokument) FROM Izlaz0")), 4);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(DISTINCT Broj) FROM Izlaz0")), 4);
    }

    // Amounts are rounded to two decimals, a half going to the even digit, and Money prints four.
    // These rows need no database, so lineAmounts() doesn't call init().
    void lineAmounts_data()
    {
        QTest::addColumn<double>("kolicina");
        QTest::addColumn<QString>("cena");
        QTest::addColumn<QString>("iznos");
        // 0.5 x 0.05 is 0.025, exactly half, and goes to the even 0.02; rounding halves up would
        // give 0.03.
        QTest::newRow("pola na parno") << 0.5 << "0.05" << "0.0200";
        QTest::newRow("2 x 1.99") << 2.0 << "1.99" << "3.9800";
        // 1.234 x 3.50 is 4.319, which is not a half and rounds up to 4.32.
        QTest::newRow("vaga") << 1.234 << "3.50" << "4.3200";
        // 0.1499 x 0.1 is 0.01499 and gives 0.01. Rounded in two steps it would first become 0.015
        // and then 0.02.
        QTest::newRow("jednom zaokruzeno") << 0.1499 << "0.1" << "0.0100";
        // A return follows the same rule below zero: -1.485 is a half and goes to the even -1.48.
        QTest::newRow("povrat") << -1.5 << "0.99" << "-1.4800";
    }
    void lineAmounts()
    {
        QFETCH(double, kolicina);
        QFETCH(QString, cena);
        QFETCH(QString, iznos);
        QCOMPARE(kasa::iznosStavke(kolicina, *Money::parse(cena)).toString(), iznos);
    }

    void totalsAndStock()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // A line is item, quantity, price, discount in percent and mark; the second line has mark
        // 0, the others are marked. Gross of the marked is 3.98 + 0.05 = 4.03. Ten percent off
        // 3.98 leaves 3.58, so net is 3.63 and the discount 0.40. The unmarked 3.00 counts only in
        // the total, 6.63.
        QVERIFY(f->kasa(1, QStringLiteral("R1"), 205, {{1, 2, 1.99, 10}, {1, 3, 1.0, 0, 0}, {2, 1, 0.05}}));
        kasa::Zbirovi z;
        QVERIFY(kasa::izracunajZbirove(f->con(), 1, z));
        QCOMPARE(z.oznaceniNeto.toString(2), QStringLiteral("3.63"));
        QCOMPARE(z.oznaceniBruto.toString(2), QStringLiteral("4.03"));
        QCOMPARE(z.oznaceniRabat.toString(2), QStringLiteral("0.40"));
        QCOMPARE(z.ukupno.toString(2), QStringLiteral("6.63"));
        QCOMPARE(z.poslednjiRedBroj, 3);
        // Marks cleared: the marked totals are 0, the document's stays.
        QVERIFY(kasa::ponistiOznake(f->con(), 1));
        QVERIFY(kasa::izracunajZbirove(f->con(), 1, z));
        QVERIFY(z.oznaceniNeto.isZero() && z.oznaceniBruto.isZero());
        QCOMPARE(z.ukupno.toString(2), QStringLiteral("6.63"));
        // A document without lines.
        QVERIFY(kasa::izracunajZbirove(f->con(), 99, z));
        QVERIFY(z.ukupno.isZero());
        QCOMPARE(z.poslednjiRedBroj, 0);

        // Stock 10 with 3 and 3 on the unposted document: 4; posted: 10.
        QVERIFY(f->kasa(2, QStringLiteral("R2"), 205, {{1, 3, 1}, {1, 3, 1}}));
        // Lines of an unposted document have not yet lowered the stock, so they are taken off
        // here: 10 - 3 - 3 = 4. Once posted they are already in the stock, and taking them off
        // again would count them twice. Item 1 is also on document 1, but other documents' lines
        // don't count. Item 2 is not on document 2 and keeps its 10.
        QCOMPARE(kasa::stanjeStavke(f->con(), 2, 1, Money::fromInt(10), false).toString(2), QStringLiteral("4.00"));
        QCOMPARE(kasa::stanjeStavke(f->con(), 2, 1, Money::fromInt(10), true).toString(2), QStringLiteral("10.00"));
        QCOMPARE(kasa::stanjeStavke(f->con(), 2, 2, Money::fromInt(10), false).toString(2), QStringLiteral("10.00"));
    }

    void deletionOfUnpostedAsksNothing()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("R1"), 205, {{1, 1, 2}, {2, 1, 3}}));
        // The last argument is the name of the document's kind as it appears in the question,
        // which only a posted document brings up.
        QVERIFY(kasa::brisiDokument(f->con(), 1, QStringLiteral("IRM")));
        QVERIFY(f->messages.texts().isEmpty());
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz0")), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz")), 0);
    }

    void deletionOfPosted()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        goods::clsRobno r;
        r.setKonekcija(&f->con());
        using S = test::PostingFixture::Stavka;
        // The goods are received and posted before the sale, so the invoice takes 2 from a stock
        // of 10 and its un-posting has a stock row to put right.
        QVERIFY(f->kalk(1, 125, QStringLiteral("01"), {S{1, 10, 8.00, 5.00, 5.00}}));
        QCOMPARE(r.Knjizi(1, 125, QStringLiteral("Kalk")), 1);
        QVERIFY(f->racun(1, QStringLiteral("01"), {S{1, 2, 10.00}}, QStringLiteral("Izlaz")));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Izlaz0 SET Promena = 205")}));
        const qint32 protokol = r.Knjizi(1, 225, QStringLiteral("Izlaz"));
        // The receipt took protocol 1, so the invoice has a later one of its own. The last check
        // finds the invoice's posting by it.
        QVERIFY(protokol > 1);
        const QStringList tabele{QStringLiteral("Izlaz0"), QStringLiteral("Izlaz"), QStringLiteral("Robno"),
                                 QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"), QStringLiteral("tPromet"),
                                 QStringLiteral("ira"), QStringLiteral("TrgKnjiga")};
        // A picture of the database, read anew at each call: row counts of eight tables and the
        // stock rows themselves. The counts alone would miss a quantity changed in a row that
        // stays.
        auto stanje = [&] {
            QStringList s;
            for (const QString& t : tabele)
                s << t + u'=' + QString::number(f->broj(QStringLiteral("SELECT COUNT(*) FROM ") + t));
            s << f->redovi(QStringLiteral("SELECT Objekat, Sifra, Zalihe FROM Stanje ORDER BY Objekat, Sifra"));
            return s;
        };
        const QStringList pre = stanje();

        // Locked posted documents, no superuser: refused, nothing asked.
        app::opcije().Zabrana = true;
        QVERIFY(!kasa::brisiDokument(f->con(), 1, QStringLiteral("IRM")));
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Dokument nije moguće brisati jer je već proknjižen i zaključen")});
        QCOMPARE(stanje(), pre);
        // The lock must be off again, or the next deletions would be refused before their
        // question.
        app::opcije().Zabrana = false;

        // No to the question: nothing happens.
        f->messages.clear();
        f->messages.answer(MsgNo);
        QVERIFY(!kasa::brisiDokument(f->con(), 1, QStringLiteral("IRM")));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Brisanje IRM iz robnog knjigovodstva")});
        QCOMPARE(stanje(), pre);

        // The un-posting does its work and then fails: all of it is undone.
        f->messages.clear();
        f->messages.answer(MsgYes);
        bool pozvano = false;
        // The fourth argument replaces the un-posting step. This one does the real work on the
        // connection it is given and then reports failure. An unchanged picture afterwards shows
        // that the un-posting belongs to the same transaction as the deletion and is rolled back
        // with it.
        QVERIFY(!kasa::brisiDokument(f->con(), 1, QStringLiteral("IRM"), [&](ado::Connection& c, qint32 p) {
            pozvano = true;
            return kasa::rasknjiziURobnom(c, p) && false;
        }));
        QVERIFY(pozvano);
        // Two texts: the question that was answered Yes, and the report of the failure.
        QCOMPARE(f->messages.texts().size(), 2);
        QVERIFY(f->messages.texts().last().startsWith(QStringLiteral("Brisanje nije uspelo.")));
        QCOMPARE(stanje(), pre);

        // Yes: the posting, the lines and the header go.
        f->messages.clear();
        f->messages.answer(MsgYes);
        // With no fourth argument the till's own un-posting runs. The attempts before left
        // everything as it was, so this one starts from a fully posted document.
        QVERIFY(kasa::brisiDokument(f->con(), 1, QStringLiteral("IRM")));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz0")), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz")), 0);
        // Looks only for the invoice's protocol, since the receipt has a posting of its own that
        // the deletion doesn't concern.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol = ?"), {protokol}), 0);
    }
};

// No window is needed, as f->messages answers the questions. The moc file is included after the
// class because a Q_OBJECT class declared in a .cpp file needs its generated code in the same
// unit.
VRK_TEST_GUILESS_MAIN(TstKasaPodaci)
#include "tst_kasapodaci.moc"
