// The document-type object on both databases: goods and journal loads,
// built-in and material types, older tables brought up to date, the list
// of a group, the list form opened through the registry, and the numbers of
// journal orders.
#include "testsupport/TestMain.h"
#include "core/registry/Forme.h"
#include "master/doctypes/Promene.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/ado/Recordset.h"
#include "testsupport/CuttingProxy.h"
#include "testsupport/TestDatabase.h"
#include "MasterFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>

using namespace vrk;
using master::Promene;

// Takes a Promene object through loads by code and checks both what it answers afterwards and what
// the load left in the database. initTestCase_data supplies global dialect rows, so init builds a
// new MasterFixture for each run of a test and cleanup drops it. Most tests prepare tables with
// napravi or izvrsi, call setPromena for goods codes or setPromenaFin for journal codes, then read
// the getters, vrednost and brojRedova. orderNumbers instead sets the fields by hand and lets
// setVrstaNaloga work out the number.
class TstPromene : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;

    // uslov goes into the SQL text as it is, so it has to be a complete condition. Without it the
    // WHERE is left out and the whole table is counted.
    int brojRedova(const QString& uslov = QString())
    {
        return f->con()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM VrstePromena") +
                    (uslov.isEmpty() ? QString() : QStringLiteral(" WHERE ") + uslov))
            .toInt();
    }
    // Reads a column straight from the table, past the Promene object, so a test can tell a stored
    // value from a default the object supplies. A column name cannot be bound as a parameter,
    // hence arg; the code is bound to the question mark.
    QVariant vrednost(const QString& kolona, int promena)
    {
        return f->con().scalar(QStringLiteral("SELECT %1 FROM VrstePromena WHERE Promena = ?").arg(kolona), {promena});
    }
    // The oldest layout: book flags, none of the posting columns.
    QStringList najstarijaTabela()
    {
        // The rows differ in what the upgrade has to tell apart: 5 is a journal type, 101 has
        // VrstaNaloga 20 and ends up posted, while 100 and 150 both have 0 yet come out internal
        // and external. listFormThroughRegistry also depends on the split of one row below 100 and
        // three from 100 up.
        return {QStringLiteral("CREATE TABLE VrstePromena (Promena INTEGER NOT NULL PRIMARY KEY, OpisPromene VARCHAR(30), "
                               "VrstaNaloga INTEGER, UI VARCHAR(1), Prefiks VARCHAR(3), Broj INTEGER, Duzina INTEGER, "
                               "KnjigaTK SMALLINT, KnjigaPK SMALLINT, KnjigaPrihoda SMALLINT, KnjigaRashoda SMALLINT)"),
                QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI) VALUES (5, 'Izvodi', 5, NULL)"),
                QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI) VALUES (100, 'Popis', 0, 'U')"),
                QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI) VALUES (101, 'Ulaz', 20, 'U')"),
                QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI) VALUES (150, 'Prijem', 0, 'U')")};
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        // The value comes from the global table filled by initTestCase_data, which repeats the
        // test functions for each dialect row.
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::MasterFixture>();
        if (!f->open(dialect)) {
            // QSKIP returns from init at once, so the fixture that did not open is dropped before
            // it.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
    }
    void cleanup() { f.reset(); }

    // ---- goods types

    void builtInTypesOnEmptyTable()
    {
        // The tables are created but left empty, so the rows seen later were written by setPromena
        // itself.
        QVERIFY(f->napravi({QStringLiteral("VrstePromena"), QStringLiteral("PrometBr")}));
        Promene p;
        p.setPromena(100);
        QVERIFY(p.PromenaOK());
        QCOMPARE(p.Prefiks(), QStringLiteral("PS"));
        QCOMPARE(int(p.duzina()), 7);
        QVERIFY(p.Ulaz() && p.Interni() && p.KnjigaTK() && !p.KFinansijsko());
        QCOMPARE(p.Naziv(), QStringLiteral("Popis MP"));

        p.setPromena(212);
        QVERIFY(p.PromenaOK());
        QCOMPARE(p.Naziv(), QStringLiteral("POS Gotovina"));
        // Loading 212 writes its whole group, 211 to 214, and not just the code asked for; 211 is
        // there although no load named it.
        QCOMPARE(brojRedova(QStringLiteral("Promena BETWEEN 211 AND 214")), 4);
        QCOMPARE(vrednost(QStringLiteral("OpisPromene"), 211).toString(), QStringLiteral("POS Račun/ček"));
        QVERIFY(!p.Ulaz());

        p.setPromena(227);
        // The built-in name ends in a blank and Naziv keeps it, unlike Izvestaj, which a goods
        // load trims at the end.
        QCOMPARE(p.Naziv(), QStringLiteral("Otpremnica/prenos "));
        QCOMPARE(int(p.VrstaNaloga()), 26);
        p.setPromena(114);
        QCOMPARE(int(p.duzina()), 9);
        QCOMPARE(p.Prefiks(), QStringLiteral("RE"));
        p.setPromena(137);
        QCOMPARE(p.Prefiks(), QStringLiteral("D/"));
        QCOMPARE(vrednost(QStringLiteral("OpisDokumenta"), 137).toString(), QStringLiteral("Dostavnica (minus ulaz)"));
        // The loads of 100, 212, 227, 114 and 137 add 1 + 4 + 1 + 1 + 1 = 8 rows, so none of them
        // brings in unrelated codes.
        QCOMPARE(brojRedova(), 8);
    }

    void materialTypes()
    {
        QVERIFY(f->napravi({QStringLiteral("VrstePromena"), QStringLiteral("PrometBr")}));
        Promene p;
        p.setPromena(145);
        QVERIFY(p.PromenaOK());
        QCOMPARE(int(p.VrstaNaloga()), 31);
        QCOMPARE(p.Prefiks(), QStringLiteral("NC"));
        QVERIFY(p.KnjigaPDV() && !p.Interni());
        // One load of 145 writes a set of ten rows. The same total after the load of 150 shows
        // that a code outside the set adds nothing.
        QCOMPARE(brojRedova(), 10);

        // A code of the material range that is still missing ends the load
        // with the values of a missing type.
        p.setPromena(150);
        QVERIFY(!p.PromenaOK());
        QCOMPARE(int(p.VrstaNaloga()), 55);
        QCOMPARE(int(p.duzina()), 6);
        QCOMPARE(int(p.Zalihe()), 1);
        QCOMPARE(brojRedova(), 10);
    }

    // Filling in the material set has to skip codes already in the table. Three are entered first
    // with their own names and a length of 5; the load of 243 brings the total to ten, so seven
    // were added, and the rows read back keep their old values.
    void materialRowsKeepExistingOnes()
    {
        QVERIFY(f->napravi({QStringLiteral("VrstePromena"), QStringLiteral("PrometBr")}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, Duzina) VALUES (140, 'Moj popis', 5)"),
                           QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, Duzina) VALUES (141, 'Moj prijem', 5)"),
                           QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, Duzina) VALUES (122, 'Moja', 5)")}));
        Promene p;
        p.setPromena(243);
        QVERIFY(p.PromenaOK());
        QCOMPARE(p.Naziv(), QStringLiteral("Otpis materijala"));
        QCOMPARE(brojRedova(), 10);
        QCOMPARE(vrednost(QStringLiteral("OpisPromene"), 141).toString(), QStringLiteral("Moj prijem"));
        QCOMPARE(vrednost(QStringLiteral("Duzina"), 122).toInt(), 5);
    }

    void rowValuesAndMissingTypes()
    {
        QVERIFY(f->napravi({QStringLiteral("VrstePromena"), QStringLiteral("PrometBr")}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, UI, Duzina, Zalihe, Izvestaj) "
                                          "VALUES (201, 'Faktura', 'U', NULL, NULL, 'faktura  ')"),
                           QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, UI) VALUES (202, 'Mala', 'u')")}));
        Promene p;
        p.setPromena(201);
        QVERIFY(p.PromenaOK());
        // A NULL Duzina turns into 6, but a NULL Zalihe turns into 0 and not into the 1 that a
        // missing type gets, as 230 shows further down.
        QCOMPARE(int(p.duzina()), 6);
        QCOMPARE(int(p.Zalihe()), 0);
        QCOMPARE(p.Izvestaj(), QStringLiteral("faktura"));
        QVERIFY(p.Ulaz());
        // A code without a row leaves the direction as the last load set it.
        p.setPromena(230);
        QVERIFY(!p.PromenaOK());
        QVERIFY(p.Ulaz());
        QCOMPARE(int(p.Zalihe()), 1);
        p.setPromena(202);
        // The direction is compared with regard to case: the small 'u' of row 202 does not count
        // as the 'U' that marks an input.
        QVERIFY(!p.Ulaz());
        // Below 100 nothing is a goods type.
        p.setDatumNaloga(QDate(2024, 3, 9));
        // The date is set before the load because the load works out the order number. The missing
        // type gets VrstaNaloga 55, and 9 March adds 0309, which gives 550309.
        p.setPromena(5);
        QVERIFY(!p.PromenaOK());
        QCOMPARE(p.BrojNaloga(), QStringLiteral("550309"));
    }

    void lostConnectionIsReopened()
    {
        if (!f->postgres())
            QSKIP("only the server database drops its connections");
        QVERIFY(f->napravi({QStringLiteral("VrstePromena"), QStringLiteral("PrometBr")}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, UI) VALUES (201, 'Faktura', 'U')")}));
        // A second connection ends the other sessions and spares its own through pg_backend_pid.
        // Table and row must be in place before this, so that the load under test is the first to
        // meet the dead session.
        ado::Connection admin;
        QVERIFY(admin.open(f->database->spec()));
        QVERIFY(admin.execute(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                             "WHERE datname = current_database() AND pid <> pg_backend_pid()")));
        Promene p;
        p.setPromena(201);
        QVERIFY(p.PromenaOK());
        QCOMPARE(p.Naziv(), QStringLiteral("Faktura"));
        // The reconnect has to be silent: the row is read and the user sees no message.
        QVERIFY(f->messages.texts().isEmpty());
    }

    // The answer of the types' read lost with the connection: when a new
    // session comes at once the load goes on without a word; while the
    // server keeps new sessions out the user reads the connection's own
    // words, never that the program must be left, and the next load after
    // the server is back works on the same connection.
    void lostAnswerIsToldAsTheConnectionTellsIt_data()
    {
        // How long new sessions are kept out after the cut, in milliseconds. These rows combine
        // with the global dialect rows, so each of them runs once per dialect.
        QTest::addColumn<int>("keepOutMs");
        QTest::newRow("a new session at once") << 0;
        QTest::newRow("no session for 3 s") << 3000;
    }
    void lostAnswerIsToldAsTheConnectionTellsIt()
    {
        if (!f->postgres())
            QSKIP("only the server database drops its connections");
        QFETCH(int, keepOutMs);
        QVERIFY(f->napravi({QStringLiteral("VrstePromena"), QStringLiteral("PrometBr")}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI) VALUES (201, 'Faktura', 20, 'U')")}));
        // Declared before c, and c before p, so that destruction runs the other way round: first
        // the object, then its connection, then the proxy that carries it.
        test::CuttingProxy proxy;
        QString why;
        QVERIFY2(proxy.start(test::postgresServerSpec(), &why), qPrintable(why));
        ado::ConnectionSpec spec = ado::ConnectionSpec::parse(f->database->spec());
        // Only the host changes; the other parts of the spec stay those of the fixture's database.
        // The fixture's own connection does not pass through the proxy, so the cut leaves it
        // alone.
        spec.host = proxy.host();
        ado::Connection c;
        QVERIFY2(c.open(spec), qPrintable(c.lastErrorText()));
        Promene p(&c);
        f->messages.clear();
        // Set up after c is open, so that the opening itself is not disturbed. The proxy waits for
        // this piece of SQL, which has to match the text the load sends, and cuts once the server
        // has answered: the read was done, but its result is lost.
        proxy.cutAt(QByteArrayLiteral("FROM VrstePromena WHERE Promena >= 100"), test::CuttingProxy::Cut::AfterAnswer,
                    keepOutMs);
        p.setPromena(201);
        // Without this check the case could pass with no cut at all, for instance after the SQL of
        // the load was reworded.
        QVERIFY(proxy.cutDone());
        const QString told = f->messages.texts().join(u'|');
        QVERIFY2(!told.contains(QStringLiteral("izadjite")), qPrintable(told));
        if (keepOutMs == 0) {
            QVERIFY2(told.isEmpty(), qPrintable(told));
            QVERIFY(p.PromenaOK());
        } else {
            QVERIFY2(f->messages.texts().size() == 1
                         && told.startsWith(QStringLiteral("Veza sa serverom baze podataka je prekinuta")),
                     qPrintable(told));
            // The extra half second lets the 3000 ms run out before the next load, and qWait keeps
            // the event loop running meanwhile. The messages are cleared afterwards so that only
            // the second load is judged.
            QTest::qWait(keepOutMs + 500);
            f->messages.clear();
            p.setPromena(201);
            QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        }
        QVERIFY(p.PromenaOK());
        QCOMPARE(p.Naziv(), QStringLiteral("Faktura"));
    }

    // ---- journal types

    void journalTypes()
    {
        QVERIFY(f->napravi({QStringLiteral("VrstePromena"), QStringLiteral("PrometBr")}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, Prefiks, Duzina, "
                                          "Izvestaj) VALUES (12, 'Blagajna', 12, 'U', 'BL', 5, 'blag ')")}));
        Promene p;
        // A marker value: a journal load that finds no row must leave Izvestaj alone. VrstaNaloga
        // does change, to 10 and not to the 55 of a missing goods type.
        p.setIzvestaj(QStringLiteral("ranije"));
        p.setPromenaFin(7);
        QVERIFY(!p.PromenaOK());
        QCOMPARE(int(p.VrstaNaloga()), 10);
        QCOMPARE(p.Izvestaj(), QStringLiteral("ranije"));
        p.setPromenaFin(12);
        QVERIFY(p.PromenaOK());
        QCOMPARE(p.Prefiks(), QStringLiteral("BL"));
        QCOMPARE(int(p.duzina()), 5);
        // The journal load keeps the blank at the end, where setPromena would cut it. It does not
        // take over the direction either: the row has UI 'U', yet Ulaz stays false.
        QCOMPARE(p.Izvestaj(), QStringLiteral("blag "));
        QVERIFY(!p.Ulaz());
    }

    // No table is prepared here, because the journal load has to create VrstePromena by itself.
    // Code 3 still counts as missing, since the new table gets no row for it.
    void journalLoadMakesMissingTable()
    {
        Promene p;
        p.setPromenaFin(3);
        QVERIFY(!p.PromenaOK());
        QVERIFY(MojModul::PostojiTabela(QStringLiteral("VrstePromena"), &f->con()));
    }

    // Asking for the list when nothing is set returns XX and also stores it, so this getter
    // changes the settings. orderNumbers writes the same XX for its cases without a list.
    void emptyCounterListIsWrittenBack()
    {
        Promene p;
        QCOMPARE(p.listaBrojaca(), QStringLiteral("XX"));
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Finansijsko"), QStringLiteral("NaloziBrojac")),
                 QStringLiteral("XX"));
    }

    void listOfGroup()
    {
        QVERIFY(f->napravi({QStringLiteral("VrstePromena"), QStringLiteral("PrometBr")}));
        // The codes lie on the edges of the group: 199 and 220 just outside, 200 and 219 just
        // inside. 207 is not inserted; the load writes it as a built-in type, and that is where
        // Otpremnica za MP comes from.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene) VALUES (5, 'Izvod')"),
                           QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene) VALUES (12, 'Blagajna')"),
                           QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene) VALUES (199, 'Kraj')"),
                           QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene) VALUES (200, 'Faktura')"),
                           QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene) VALUES (219, 'Zadnja')"),
                           QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene) VALUES (220, 'Sledeca')")}));
        Promene p;
        p.setPromena(207);
        QComboBox cbo;
        p.PuniListuVP(&cbo);
        // 207 / 10 gives 20, and the list runs over twenty codes from there, 200 to 219. So 219
        // belongs to it, although 219 / 10 is 21.
        QCOMPARE(int(p.Tip()), 20);
        QStringList stavke;
        for (int i = 0; i < cbo.count(); ++i)
            stavke << cbo.itemText(i);
        QCOMPARE(stavke, (QStringList{QStringLiteral("Faktura"), QStringLiteral("Otpremnica za MP"),
                                      QStringLiteral("Zadnja")}));
        QCOMPARE(cbo.currentText(), QStringLiteral("Otpremnica za MP"));

        Promene sve;
        // The same combo box is filled again, and six entries instead of nine show that the old
        // ones are removed first. Codes 12, 199, 200, 207, 219 and 220 are listed, 5 is not.
        sve.PuniListuVP(&cbo);
        QCOMPARE(cbo.count(), 6);  // every code above 10
        // With no type loaded there is nothing to select, whereas the load of 207 above made its
        // own entry the current one.
        QCOMPARE(cbo.currentIndex(), -1);
    }

    // ---- older tables

    void oldestLayout()
    {
        // Only PrometBr comes from the fixture's layout; VrstePromena is made in its old form so
        // that setPromena has to upgrade it.
        QVERIFY(f->napravi({QStringLiteral("PrometBr")}));
        QVERIFY(f->izvrsi(najstarijaTabela()));
        Promene p;
        p.setPromena(101);
        QVERIFY(p.PromenaOK());
        const QStringList kolone = f->kolone(QStringLiteral("VrstePromena"));
        // Of the four old book flags KnjigaTK is the one that stays; the check of p.KnjigaTK()
        // below still reads it.
        for (const char* stara : {"KnjigaPK", "KnjigaPrihoda", "KnjigaRashoda"})
            QVERIFY2(!MojModul::PostojiPolje(kolone, QLatin1String(stara)), stara);
        for (const char* nova : {"KFinansijsko", "KnjigaPDV", "Interni", "OsnovnaPromena", "OpisDokumenta", "Zalihe",
                                 "Izvestaj", "XmlFajl", "Tip29"})
            QVERIFY2(MojModul::PostojiPolje(kolone, QLatin1String(nova)), nova);
        // Journal type: internal, no books, no definition file.
        QCOMPARE(vrednost(QStringLiteral("Interni"), 5).toInt(), 1);
        QCOMPARE(vrednost(QStringLiteral("KFinansijsko"), 5).toInt(), 0);
        QCOMPARE(vrednost(QStringLiteral("XmlFajl"), 5).toString(), QString());
        // A goods type posted to the ledger, external.
        QVERIFY(p.KnjigaTK() && p.KFinansijsko() && p.KnjigaPDV() && !p.Interni());
        QCOMPARE(vrednost(QStringLiteral("XmlFajl"), 101).toString(), QStringLiteral("robno.xml"));
        // OpisDokumenta is a new column, and for this row it starts as a copy of OpisPromene.
        QCOMPARE(vrednost(QStringLiteral("OpisDokumenta"), 101).toString(), QStringLiteral("Ulaz"));
        // Not posted: no books; internal by the list, not by the journal type.
        QCOMPARE(vrednost(QStringLiteral("KFinansijsko"), 150).toInt(), 0);
        // 150 and 100 have the same VrstaNaloga 0 and the same UI, so the code decides. KnjigaPDV
        // comes out as the opposite of Interni: 150 gets Interni 0 and KnjigaPDV 1, while 100 gets
        // 1 and 0.
        QCOMPARE(vrednost(QStringLiteral("Interni"), 150).toInt(), 0);
        QCOMPARE(vrednost(QStringLiteral("KnjigaPDV"), 150).toInt(), 1);
        QCOMPARE(vrednost(QStringLiteral("Interni"), 100).toInt(), 1);
        QCOMPARE(vrednost(QStringLiteral("KnjigaPDV"), 100).toInt(), 0);
    }

    void intermediateLayout()
    {
        QVERIFY(f->napravi({QStringLiteral("PrometBr")}));
        // This table already has the posting columns but lacks Zalihe, Tip29 and XmlFajl, so the
        // upgrade cannot treat a table as simply old or new; it has to cope with one that is
        // partly changed.
        QVERIFY(f->izvrsi({QStringLiteral("CREATE TABLE VrstePromena (Promena INTEGER NOT NULL PRIMARY KEY, "
                                          "OpisPromene VARCHAR(30), VrstaNaloga INTEGER, UI VARCHAR(1), Prefiks VARCHAR(3), "
                                          "Broj INTEGER, Duzina INTEGER, KnjigaTK SMALLINT, KFinansijsko SMALLINT, "
                                          "KnjigaPDV SMALLINT, Interni SMALLINT, OsnovnaPromena INTEGER, "
                                          "OpisDokumenta VARCHAR(50))"),
                           QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene) VALUES (5, 'Izvod')"),
                           QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, UI) VALUES (201, 'Faktura', 'I')")}));
        Promene p;
        p.setPromena(201);
        QVERIFY(p.PromenaOK());
        QCOMPARE(int(p.Zalihe()), 1);
        QVERIFY(!p.Brojac());
        QCOMPARE(vrednost(QStringLiteral("XmlFajl"), 201).toString(), QStringLiteral("robno.xml"));
        // The fill of the new columns must not reach journal types: 201 gets its defaults, while
        // row 5 keeps NULL in these three.
        for (const char* kolona : {"Zalihe", "Tip29", "XmlFajl"})
            QVERIFY2(vrednost(QLatin1String(kolona), 5).isNull(), kolona);
    }

    void currentLayoutUntouched()
    {
        QVERIFY(f->napravi({QStringLiteral("VrstePromena"), QStringLiteral("PrometBr")}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, Zalihe, XmlFajl) "
                                          "VALUES (201, 'Faktura', 2, 'moj.xml')")}));
        // Comparing the whole column list shows an added, dropped or moved column. The values 2
        // and moj.xml differ from the 1 and robno.xml an upgrade fills in, so a needless fill
        // would show as well.
        const QStringList pre = f->kolone(QStringLiteral("VrstePromena"));
        Promene p;
        p.setPromena(201);
        QCOMPARE(f->kolone(QStringLiteral("VrstePromena")), pre);
        QCOMPARE(int(p.Zalihe()), 2);
        QCOMPARE(vrednost(QStringLiteral("XmlFajl"), 201).toString(), QStringLiteral("moj.xml"));
    }

    void failedUpgradeLeavesTableAsItWas()
    {
        QVERIFY(f->napravi({QStringLiteral("PrometBr")}));
        QVERIFY(f->izvrsi(najstarijaTabela()));
        // Updates of the table are refused, so the upgrade fails after its
        // columns were already dropped and added.
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN "
                                              "RAISE EXCEPTION 'zabranjeno'; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER odbij BEFORE UPDATE ON VrstePromena "
                                              "FOR EACH ROW EXECUTE FUNCTION odbij()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE UPDATE ON VrstePromena "
                                              "BEGIN SELECT RAISE(ABORT, 'zabranjeno'); END")}));
        // Taken after the trigger exists and before the load. The upgrade has to undo its column
        // changes when the updates fail; otherwise the list read after the load would differ from
        // this one.
        const QStringList pre = f->kolone(QStringLiteral("VrstePromena"));
        Promene p;
        p.setPromena(101);
        QVERIFY(!p.PromenaOK());
        QCOMPARE(f->kolone(QStringLiteral("VrstePromena")), pre);
        QCOMPARE(f->izvestajaOGresci(), 1);
        p.setPromena(101);  // no second report in this run
        QCOMPARE(f->izvestajaOGresci(), 1);
    }

    // ---- the list form

    void listFormThroughRegistry()
    {
        QVERIFY(f->napravi({QStringLiteral("PrometBr")}));
        QVERIFY(f->izvrsi(najstarijaTabela()));
        QList<QVariantList> pozivi;
        // -1 stands for a handler that has not run as well as for one that got no open recordset,
        // so neither can be mistaken for an empty list.
        int redova = -1;
        // The handler takes the place of the form: the recordset arrives as the first argument and
        // the flag given to Prikaz as the second. The rows are counted during the call and only
        // the number is kept, so nothing here needs the recordset afterwards.
        app::registrujFormu(QStringLiteral("frmPromene"), [&](const QVariantList& a, bool modalno) {
            auto* rs = qobject_cast<ado::Recordset*>(a.value(0).value<QObject*>());
            redova = rs && rs->isOpen() ? int(rs->recordCount()) : -1;
            pozivi << (QVariantList{a.value(1), modalno});
            return app::Ishod::ok();
        });
        Promene p;
        p.Prikaz(true);
        // True selects the journal types, here row 5 alone; false further down selects 100, 101
        // and 150. No type was loaded before, so Prikaz itself has brought the old table up to
        // date.
        QCOMPARE(redova, 1);
        QVERIFY(MojModul::PostojiPolje(f->kolone(QStringLiteral("VrstePromena")), QStringLiteral("ZiroRacun")));
        QVERIFY(!MojModul::PostojiPolje(f->kolone(QStringLiteral("VrstePromena")), QStringLiteral("KnjigaRashoda")));
        p.Prikaz(false);
        QCOMPARE(redova, 3);
        // The handler refers to the locals pozivi and redova, so it is taken out while they still
        // exist.
        app::odjaviFormu(QStringLiteral("frmPromene"));
        QCOMPARE(pozivi, (QList<QVariantList>{{true, true}, {false, true}}));
    }

    // ---- journal-order numbers

    void orderNumbers()
    {
        // VrstePromena is not needed, because the fields are set by hand and no type is loaded.
        QVERIFY(f->napravi({QStringLiteral("PrometBr")}));
        struct Slucaj
        {
            const char* ime;
            QString lista;
            bool tip29;
            // osnovna is the kind whose stored orders the counter continues, not the type passed
            // to setVrstaNaloga: type 28 with osnovna 1 goes on from the orders of Vrsta 1. With
            // the counter on and osnovna 0 the number is built from the document: type 7 and
            // document 123 give 070123.
            int osnovna, duzina;
            QString dokument;
            QDate datum;
            // Orders already stored under osnovna. With 41 stored and a length of 4 the next is
            // 0042, but with none stored the first is 000001, six digits even though the length is
            // 4.
            QStringList nalozi;
            int vrsta;
            QString broj;
        };
        const QDate jan5(2024, 1, 5);
        // Without a counter the number is the type and the date as month and day: 28 and 5 January
        // give 280105, 5 and 14 March give 50314. A listed type takes two digits and the last four
        // of the document: 9 and 12345 give 092345. Entries are matched whole, so 2 is not found
        // in 10,20 and gives 20105. The counter adds one to the highest number by value, not by
        // text: 99 and 000123 give 000124. A letter in front is ignored, so A00041 leads to
        // 000042.
        const Slucaj slucajevi[] = {
            {"day number", "", false, 0, 6, "", jan5, {}, 28, "280105"},
            {"one-digit type", "", false, 0, 6, "", QDate(2024, 3, 14), {}, 5, "50314"},
            {"no journal date", "", false, 0, 6, "", QDate(), {}, 12, "121230"},
            {"counter, letter before the digits", "", true, 1, 6, "", jan5, {"000041", "A00041"}, 28, "000042"},
            {"counter, only a letter number", "", true, 1, 6, "", jan5, {"A00041"}, 28, "000042"},
            {"counter, short length", "", true, 2, 4, "", jan5, {"41"}, 28, "0042"},
            {"counter, none yet", "", true, 1, 4, "", jan5, {}, 28, "000001"},
            {"counter, text order is not number order", "", true, 1, 6, "", jan5, {"99", "000123"}, 28, "000124"},
            {"counter with the document", "", true, 0, 6, "123", jan5, {}, 7, "070123"},
            {"listed type", "10,20", false, 0, 6, "5", jan5, {}, 20, "200005"},
            {"part of a listed type", "10,20", false, 0, 6, "5", jan5, {}, 2, "20105"},
            {"listed with blanks", " 7 , 9", false, 0, 6, "12345", jan5, {}, 9, "092345"},
        };
        for (const Slucaj& c : slucajevi) {
            // The cases share one table, so the orders of the case before are removed first.
            QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM PrometBr"),
                               // Orders of another kind do not count.
                               QStringLiteral("INSERT INTO PrometBr (Nalog, Vrsta) VALUES ('999999', 9)")}));
            for (const QString& n : c.nalozi)
                QVERIFY(f->con().execute(QStringLiteral("INSERT INTO PrometBr (Nalog, Vrsta) VALUES (?, ?)"),
                                         {n, c.osnovna}));
            // The list is kept in the settings and not in the object, so it is written anew for
            // each case; otherwise the list of an earlier case would still apply.
            MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Finansijsko"),
                                  QStringLiteral("NaloziBrojac"), c.lista.isEmpty() ? QStringLiteral("XX") : c.lista);
            Promene p;
            p.setBrojac(c.tip29);
            p.setOsnovnaPromena(c.osnovna);
            p.setDuzina(qint16(c.duzina));
            p.setDokument(c.dokument);
            // An invalid date is not passed on, so the object keeps the date it starts with, which
            // shows up as 1230 in 121230.
            if (c.datum.isValid())
                p.setDatumNaloga(c.datum);
            // Has to come after the other setters, because it works out the number from the values
            // they have set.
            QVERIFY2(p.setVrstaNaloga(qint16(c.vrsta)), c.ime);
            QVERIFY2(p.BrojNaloga() == c.broj,
                     qPrintable(QStringLiteral("%1: %2, expected %3").arg(c.ime, p.BrojNaloga(), c.broj)));
        }
    }

    void numberInsideLoadUsesPreviousType()
    {
        QVERIFY(f->napravi({QStringLiteral("VrstePromena"), QStringLiteral("PrometBr")}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, Tip29, "
                                          "OsnovnaPromena) VALUES (250, 'Brojac', 31, 1, 0)")}));
        Promene p;
        p.setDatumNaloga(QDate(2024, 2, 7));
        p.setDokument(QStringLiteral("9"));
        // The load works out the number before it takes over Tip29 from row 250, so the counter is
        // still off and the date is used: 31 and 7 February give 310207.
        p.setPromena(250);
        QCOMPARE(p.BrojNaloga(), QStringLiteral("310207"));
        // Setting the same type again repeats the calculation, now with the counter on and
        // OsnovnaPromena 0, so the document 9 is used: 31 and 0009 give 310009.
        p.setVrstaNaloga(p.VrstaNaloga());
        QCOMPARE(p.BrojNaloga(), QStringLiteral("310009"));
    }
};

// listOfGroup creates a QComboBox, and a widget needs a QApplication, so a main without one would
// not do here.
VRK_TEST_MAIN(TstPromene)
#include "tst_promene.moc"
