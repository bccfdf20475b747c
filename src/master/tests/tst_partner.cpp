// The partner object on both databases: code normalisation and the loaded
// values, role filter, default partner, the writes of tax numbers and bank
// accounts, and the ledger balance.
#include "testsupport/TestMain.h"
#include "master/partners/Partner.h"
#include "PartnerFixture.h"
#include "core/registry/DeljeniObjekti.h"
#include "core/registry/Forme.h"
#include "master/MasterServices.h"

#include <QtTest/QTest>
#include <QtTest/QSignalSpy>

using namespace vrk;
using master::Partner;

// Each test runs once per dialect row, with a new fixture made by init. Tests prepare the tables
// they need themselves, then create the partner object, because it cannot be made without the
// partner table.
class TstPartner : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PartnerFixture> f;

    // Logs the reason and returns null when the object cannot be made, so callers check the result
    // before using it.
    std::unique_ptr<Partner> novi()
    {
        QString why;
        auto p = Partner::napravi(&why);
        if (!p)
            qWarning("%s", qPrintable(why));
        return p;
    }

    // Partners of the lookup cases.
    bool osnovniPartneri()
    {
        using M = QVariantMap;
        // The rows differ where the lookup has a rule: 0012 has trailing spaces and an empty
        // KontoK, 00123 shares its first four characters with 0012, 001301 is a branch of 0013,
        // and 0013 names 9999 as Partner2 without having the branch role. 0013 is both customer
        // and supplier, so it counts under both filters.
        return f->partner(M{{"Partner", "0012"}, {"NazivFirme", "Alfa  "}, {"Telefon", "123"}, {"KontoK", ""},
                            {"Kupac", 1}, {"Rok", 15}, {"Popust", 2.5}, {"Limit", 1000}, {"PIB", "02012345 "},
                            {"DatumIzjave", QDate(2024, 1, 31)}, {"Putnik", "07"}})
               && f->partner(M{{"Partner", "AB"}, {"NazivFirme", "Beta"}, {"Mesto", ""}, {"Pozivni", "020"},
                               {"Telefon", "11"}, {"Mobilni", "069"}, {"Dobavljac", 1}, {"KontoK", "2041"}})
               && f->partner(M{{"Partner", "00123"}, {"NazivFirme", "Gama"}, {"Mesto", "Bar "}, {"Kupac", 1}})
               && f->partner(M{{"Partner", "001301"}, {"NazivFirme", "Gama filijala"}, {"Partner2", "0013"},
                               {"Poslovnica", 1}})
               && f->partner(M{{"Partner", "0013"}, {"NazivFirme", "Gama centrala"}, {"Partner2", "9999"},
                               {"Kupac", 1}, {"Dobavljac", 1}});
    }

private slots:
    // Data given at this level is global in Qt Test: the functions below are repeated for each
    // row, and init reads the row with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PartnerFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // The expected codes rest on these two settings: with length 4 and zero-filling on, 12
        // becomes 0012. They are set before each test, so lookup may leave zero-filling switched
        // off.
        app::konfiguracija().DuzinaPartner = 4;
        app::konfiguracija().DajNulePartner = true;
        // The account a found partner gets when its own KontoK is empty.
        app::konta().KontoKupci = QStringLiteral("2020");
    }
    void cleanup()
    {
        // The shared partner object goes before the fixture, while the database it was made on is
        // still there.
        master::oslobodiCPartner();
        f.reset();
    }

    void lookup()
    {
        QVERIFY(f->pripremi());
        QVERIFY(osnovniPartneri());
        auto p = novi();
        QVERIFY(p);

        // kucano is the code as typed; the other fields are what the object must return after it
        // is loaded.
        struct Slucaj
        {
            const char* kucano;
            const char* sifra;
            const char* naziv;
            const char* telefon;
            const char* kontoK;
            qint32 uloge;
        };
        // 12 and 012 are filled to 0012, but ab only turns to capitals. A place follows the name
        // after a dash: the empty Mesto of AB gives "Beta - ", while 0012, given no Mesto, shows
        // the bare name. The phone joins area code, number and mobile, as in 020/11 069, and keeps
        // the separating space when there is no mobile. The roles read 2 for a customer, 4 for a
        // supplier and 16 for a branch.
        const Slucaj slucajevi[] = {
            {"12", "0012", "Alfa", "123 ", "2020", 2},
            {"012", "0012", "Alfa", "123 ", "2020", 2},
            {"0012", "0012", "Alfa", "123 ", "2020", 2},
            {"ab", "AB", "Beta - ", "020/11 069", "2041", 4},
            // Four characters or more are never padded; the stored code is cut.
            {"00123", "0012", "Gama - Bar", "", "2020", 2},
            {"001301", "001301", "Gama filijala", "", "2020", 16},
        };
        // One object serves all the cases, so each lookup must also replace what the previous one
        // loaded.
        for (const Slucaj& s : slucajevi) {
            p->setPartner(QLatin1String(s.kucano));
            QCOMPARE(p->partner(), QLatin1String(s.sifra));
            QCOMPARE(p->NazivPartnera(), QString::fromUtf8(s.naziv));
            QCOMPARE(p->Telefon(), QLatin1String(s.telefon));
            QCOMPARE(p->KontoK(), QLatin1String(s.kontoK));
            QCOMPARE(p->TipPartnera, s.uloge);
        }

        p->setPartner(QStringLiteral("12"));
        QCOMPARE(p->Rok(), qint16(15));
        QCOMPARE(p->Popust(), 2.5f);
        QCOMPARE(p->Limit(), Money::fromInt(1000));
        QCOMPARE(p->PIB(), QStringLiteral("02012345"));
        // The row gives no registration number of its own, so the tax number is returned in its
        // place.
        QCOMPARE(p->PDVReg(), QStringLiteral("02012345"));
        QCOMPARE(p->DatumIzjave(), QDate(2024, 1, 31));
        // Only DatumIzjave is set in the row, and the contract date reads the same.
        QCOMPARE(p->DatumUgovora(), QDate(2024, 1, 31));
        QCOMPARE(p->Putnik(), QStringLiteral("07"));
        QCOMPARE(p->Mesto(), QString());

        // A partner without the branch role has no head office, also later.
        p->setPartner(QStringLiteral("0013"));
        // The stored 9999 is ignored because the row is not marked as a branch.
        QCOMPARE(p->Partner2(), QString());
        QCOMPARE(p->partner(), QStringLiteral("0013"));
        p->setPartner(QStringLiteral("001301"));
        QCOMPARE(p->Partner2(), QStringLiteral("0013"));
        // The branch has no branches itself; its head office has one, because 001301 names it.
        QVERIFY(!p->PostojePoslovnice());
        p->setPartner(QStringLiteral("13"));
        QVERIFY(p->PostojePoslovnice());

        // Not found: everything empty, the sales rep "00", the zero date.
        for (const char* kod : {"9999", ""}) {
            // The partner held before was 0013, which has a name, an account and branches, so a
            // value that is not cleared would show here.
            p->setPartner(QLatin1String(kod));
            QCOMPARE(p->NazivPartnera(), QString());
            QCOMPARE(p->Putnik(), QStringLiteral("00"));
            QCOMPARE(p->DatumIzjave(), Partner::nultiDatum());
            QCOMPARE(p->TipPartnera, 0);
            QCOMPARE(p->KontoK(), QString());
            QCOMPARE(p->Limit(), Money());
            QCOMPARE(p->Telefon(), QString());
        }
        QVERIFY(!p->PostojePoslovnice());

        // The client option Omra hands the code back uncut.
        app::opcije().OpcijaOmra = true;
        // The same code came back as 0012 in the table above.
        p->setPartner(QStringLiteral("00123"));
        QCOMPARE(p->partner(), QStringLiteral("00123"));
        // The option is shared by the whole program, so it is switched off again at once.
        app::opcije().OpcijaOmra = false;

        // Without zero-filling 12 is looked for as 12; an apostrophe is data.
        app::konfiguracija().DajNulePartner = false;
        p->setPartner(QStringLiteral("12"));
        QCOMPARE(p->NazivPartnera(), QString());
        p->setPartner(QStringLiteral("A'B"));
        QCOMPARE(p->NazivPartnera(), QString());
    }

    void listAndFilter()
    {
        QVERIFY(f->pripremi());
        QVERIFY(osnovniPartneri());
        auto p = novi();
        QVERIFY(p);
        // The list is read later, from the event loop, so a spy attached after creation still
        // catches the signal. StatusRs is false until then.
        QSignalSpy otvoren(p.get(), &Partner::POtvoren);
        QVERIFY(!p->StatusRs());
        QTRY_VERIFY(p->StatusRs());
        QCOMPARE(otvoren.count(), 1);
        QCOMPARE(p->Recordset()->recordCount(), 5);

        // Each pair is a filter and its row count. Filter numbers are not the role values of
        // TipPartnera: suppliers are filter 3 but role 4. Filter 2 finds 0012, 00123 and 0013;
        // filter 3 finds AB and 0013.
        const std::pair<qint32, int> filteri[] = {{2, 3}, {3, 2}, {5, 1}, {4, 0}, {7, 5}, {1, 5}};
        for (const auto& [filter, redova] : filteri) {
            p->setFilter(filter);
            QCOMPARE(p->Filter(), filter);
            QCOMPARE(p->Recordset()->recordCount(), qint64(redova));
        }
        // Customers only: a supplier is not found.
        p->setFilter(2);
        // AB is in the table, but the lookup goes by the filtered list.
        p->setPartner(QStringLiteral("AB"));
        QCOMPARE(p->NazivPartnera(), QString());
        // Without lifting the filter, the lookup of AB below would fail as well.
        p->setFilter(1);

        // A partner added elsewhere is found after Refresh, which keeps the row.
        p->setPartner(QStringLiteral("AB"));
        // Written straight to the table, past the list the object already holds.
        QVERIFY(f->partner({{"Partner", "0200"}, {"NazivFirme", "Nova"}}));
        p->Refresh();
        QCOMPARE(p->Recordset()->value(QStringLiteral("Partner")).toString(), QStringLiteral("AB"));
        p->setPartner(QStringLiteral("200"));
        QCOMPARE(p->NazivPartnera(), QStringLiteral("Nova"));

        // Without a working connection there is no list: the filter reads 1.
        ado::Connection* radna = db::runState().conBaza;
        // The working connection is shared state. It is kept in radna and put back at the end of
        // this block.
        db::runState().conBaza = nullptr;
        auto bez = Partner::napravi();
        QVERIFY(bez);
        QVERIFY(!bez->Recordset());
        bez->setFilter(3);
        QCOMPARE(bez->Filter(), 1);
        bez->setPartner(QStringLiteral("12"));
        // The code is still filled with zeros, as that needs no database.
        QCOMPARE(bez->partner(), QStringLiteral("0012"));
        db::runState().conBaza = radna;

        // A number that is refused gives false; a negative one is accepted and kept.
        QVERIFY(!p->setOperater(70000));
        QVERIFY(p->setOperater(-5));
        QCOMPARE(p->Operater(), -5);
    }

    void defaultPartner()
    {
        QVERIFY(f->pripremi());
        {
            auto p = novi();
            QVERIFY(p);
            // No filter has been set on this object, and looking up the default code then finds
            // nothing and adds no row.
            p->setPartner(QStringLiteral("0000"));
            QCOMPARE(p->NazivPartnera(), QString());
            QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Partneri")), QStringLiteral("0"));
        }
        auto p = novi();
        QVERIFY(p);
        p->setFilter(1);
        // With filter 1 set, 0 is filled to 0000, and the lookup itself creates the missing
        // default partner, in the table as well as in the object.
        p->setPartner(QStringLiteral("0"));
        QCOMPARE(p->NazivPartnera(), QStringLiteral("Razni kupci/dobavljaci"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Partner, NazivFirme FROM Partneri")),
                 QStringList{QStringLiteral("0000|Razni kupci/dobavljaci")});
    }

    // The shared instance behind the main window's hook: made once, its
    // listeners told at creation and when the list has been read.
    void sharedInstanceAndTurnover()
    {
        // Turnover is looked for in the ledger and in the goods table, so both are needed beside
        // the partners. 0001 has a line in the first, 0002 in the second and 0003 in neither.
        QVERIFY(f->pripremi({QStringLiteral("Partneri"), QStringLiteral("Promet"), QStringLiteral("Robno")}));
        QVERIFY(f->partner({{"Partner", "0001"}, {"NazivFirme", "Knjizen"}}));
        QVERIFY(f->partner({{"Partner", "0002"}, {"NazivFirme", "Robni"}}));
        QVERIFY(f->partner({{"Partner", "0003"}, {"NazivFirme", "Bez prometa"}}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Partner) VALUES ('1', 1, '0001')"),
                           QStringLiteral("INSERT INTO Robno (Protokol, Partner) VALUES (1, '0002')")}));
        // Set before the instance is made, which then reads only partners with turnover.
        app::opcije().PartneriSamoSaPrometom = true;
        master::registerServices();
        app::DeljeniObjekat& veza = app::cPartnerVeza();
        int javljeno = 0;
        // The callback holds a reference to a local counter, so the hook must be emptied before
        // this test ends.
        veza.POtvoren = [&] { ++javljeno; };
        veza.Napravi();
        // A second call must neither make another object nor notify again; the count stays 1.
        veza.Napravi();
        Partner* p = master::cPartner();
        QVERIFY(p);
        QCOMPARE(javljeno, 1);
        QVERIFY(!veza.Spreman());
        QTRY_VERIFY(veza.Spreman());
        // The first notice came at creation, the second once the list was read.
        QCOMPARE(javljeno, 2);
        QVERIFY(p->SamoSaPrometom());
        QCOMPARE(p->Recordset()->recordCount(), 2);
        // 0003 is in the table but not in the list, so it counts as not found.
        p->setPartner(QStringLiteral("3"));
        QCOMPARE(p->NazivPartnera(), QString());
        veza.Oslobodi();
        QVERIFY(!master::cPartner());
        // The hook is global; emptying it drops the callback that refers to the counter above.
        veza = app::DeljeniObjekat{};
        app::opcije().PartneriSamoSaPrometom = false;
    }

    // The forms are reached by name: the entry form by the Lite setting, the
    // browser over this very list, its choice loaded afterwards.
    void formsByName()
    {
        QVERIFY(f->pripremi());
        QVERIFY(osnovniPartneri());
        auto p = novi();
        QVERIFY(p);
        QStringList otvorene;
        QVariantList argumenti;
        // Both names are registered with the same kind of handler, which notes the form that was
        // opened and the arguments of the latest call.
        for (const char* ime : {"frmPartner", "frmPartnerLite"})
            app::registrujFormu(QLatin1String(ime), [&otvorene, &argumenti, ime](const QVariantList& a, bool) {
                otvorene << QLatin1String(ime);
                argumenti = a;
                return app::Ishod::ok();
            });
        p->Prikaz(QStringLiteral("0012"));
        // The first call ran with Lite on and opened the Lite form; from here on the full form is
        // expected.
        app::opcije().Lite = false;
        p->Prikaz(QStringLiteral("AB"));
        QCOMPARE(otvorene, (QStringList{QStringLiteral("frmPartnerLite"), QStringLiteral("frmPartner")}));
        QCOMPARE(argumenti, QVariantList{QStringLiteral("AB")});

        QObject* lista = nullptr;
        app::registrujFormu(QStringLiteral("frmPartneriTr"), [&lista](const QVariantList& a, bool modalno) {
            lista = a.value(0).value<QObject*>();
            auto* forma = new QObject;
            forma->setProperty("Partner", QStringLiteral("AB"));
            app::Ishod i;
            // The form is handed back only for a modal call, so Trazi has to open the browser
            // modally to be able to read the choice from its Partner property.
            i.forma = modalno ? forma : nullptr;
            return i;
        });
        p->setPartner(QStringLiteral("12"));
        p->Trazi();
        // The browser gets the object's own list and not a copy, so moving in one moves the other.
        QCOMPARE(lista, static_cast<QObject*>(p->Recordset()));
        QCOMPARE(p->partner(), QStringLiteral("AB"));
        QCOMPARE(p->NazivPartnera(), QStringLiteral("Beta - "));
        // The handlers refer to locals of this test, so they are taken out before it ends.
        for (const char* ime : {"frmPartner", "frmPartnerLite", "frmPartneriTr"})
            app::odjaviFormu(QLatin1String(ime));
    }

    void openingFailure()
    {
        // No partner table: the instance cannot be made.
        QString why;
        // This call only returns the reason. The report to the user comes from napraviCPartner,
        // which is why exactly one report is counted after both attempts.
        QVERIFY(!Partner::napravi(&why));
        QVERIFY(!why.isEmpty());
        QVERIFY(!master::napraviCPartner());
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.texts().join(u'\n').contains(QStringLiteral("Greska u pristupu tabeli poslovnih partnera")));
    }

    void taxNumbersAndAccounts()
    {
        QVERIFY(f->pripremi());
        // A001 starts without a bank account and A002 with one, which decides where their next
        // account is written.
        QVERIFY(f->partner({{"Partner", "A001"}, {"NazivFirme", "Prvi"}, {"PIB", "111"}}));
        QVERIFY(f->partner({{"Partner", "A002"}, {"NazivFirme", "Drugi"}, {"ZiroRacun", "505-1-11"}}));
        auto p = novi();
        QVERIFY(p);
        // Reads the table itself, so a check can tell the stored value from the one the object
        // holds.
        auto pib = [&](const char* s) {
            return f->jedan(QStringLiteral("SELECT PIB FROM Partneri WHERE Partner = ?"), {QLatin1String(s)});
        };

        p->setPartner(QStringLiteral("A001"));
        p->setPIB(QStringLiteral("123456789012345"));
        // Fifteen digits were given; thirteen are stored.
        QCOMPARE(pib("A001"), QStringLiteral("1234567890123"));
        p->setPIB(QString());
        // An empty number clears the value in the object, while the table keeps what it had.
        QCOMPARE(p->PIB(), QString());
        QCOMPARE(pib("A001"), QStringLiteral("1234567890123"));
        // The list holds the stored value for the next lookup.
        p->setPartner(QStringLiteral("A001"));
        // No Refresh was called: the write must have updated the list too, or the old 111 would
        // come back.
        QCOMPARE(p->PIB(), QStringLiteral("1234567890123"));

        // The browser moved the list: the write still lands on the held partner.
        p->Recordset()->moveLast();
        p->setPDVReg(QStringLiteral("RB-1"));
        // A002 still has no registration number, so the write went by the held code and not by the
        // current row of the list.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Partner, RegBroj FROM Partneri ORDER BY Partner")),
                 (QStringList{QStringLiteral("A001|RB-1"), QStringLiteral("A002|<null>")}));
        // Now that the partner has a registration number, it is returned and not the tax number.
        QCOMPARE(p->PDVReg(), QStringLiteral("RB-1"));

        // The first account of a partner goes into Partneri.
        p->setZiroRacun(QStringLiteral("520-1-22"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT ZiroRacun FROM Partneri WHERE Partner = 'A001'")),
                 QStringLiteral("520-1-22"));

        const QString ziroR = QStringLiteral("SELECT Partner, IDBanke, ZiroRacun FROM ZiroR ORDER BY Partner, IDBanke");
        p->setPartner(QStringLiteral("A002"));
        // None of these adds a row: 505-1-11 is already the account of A002 in Partneri, and the
        // last one is empty.
        for (const char* nista : {"910-1-11", "505-1-11", ""})
            p->setZiroRacun(QLatin1String(nista));
        QCOMPARE(f->redovi(ziroR), QStringList());
        // The part before the first dash is the bank, and a partner has one row per bank. So
        // 510-3-33 replaces 510-2-22, 515-2-22 gets its own row, and two rows remain.
        p->setZiroRacun(QStringLiteral("510-2-22"));
        p->setZiroRacun(QStringLiteral("515-2-22"));
        p->setZiroRacun(QStringLiteral("510-3-33"));
        QCOMPARE(f->redovi(ziroR), (QStringList{QStringLiteral("A002|510|510-3-33"), QStringLiteral("A002|515|515-2-22")}));
        QCOMPARE(f->jedan(QStringLiteral("SELECT ZiroRacun FROM Partneri WHERE Partner = 'A002'")),
                 QStringLiteral("505-1-11"));

        // Cleared first, so that the text checked below can come only from the refused account.
        f->panel.tekst.clear();
        p->setZiroRacun(QStringLiteral("ABC-1"));
        QCOMPARE(f->panel.tekst, QStringLiteral("Neispravan upis žiro računa"));
        QCOMPARE(f->redovi(ziroR).size(), 2);

        // A code that is not found writes nothing.
        p->setPartner(QStringLiteral("Z999"));
        // Z999 is no partner, so there is no row for the number to go to.
        p->setPIB(QStringLiteral("777"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Partneri WHERE PIB = '777'")), QStringLiteral("0"));
    }

    void balance()
    {
        QVERIFY(f->pripremi({QStringLiteral("Partneri"), QStringLiteral("KontniPlan"), QStringLiteral("Promet")}));
        QVERIFY(f->partner({{"Partner", "A001"}, {"NazivFirme", "Prvi"}}));
        // 2020 is marked as a customer account and 4350 is not. 9999, used in a ledger line below,
        // is left out of the chart of accounts.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KontniPlan (Konto, Analitika, Kupci) VALUES ('2020', 1, 1)"),
                           QStringLiteral("INSERT INTO KontniPlan (Konto, Analitika, Kupci) VALUES ('4350', 1, 0)")}));
        // The line of the limit day carries a time where the database keeps one.
        const QVariant dan = f->postgres() ? QVariant(QDate(2024, 3, 5)) : QVariant(QStringLiteral("2024-03-05 15:00:00"));
        const QString red = QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Partner, Datum, Duguje, Potrazuje) "
                                           "VALUES ('N1', ?, ?, ?, ?, ?, ?)");
        const QList<QVariantList> redovi = {
            {1, "2020", "A001", QDate(2024, 3, 1), 100.10, 0}, {2, "2020", "A001", dan, 0, 40.05},
            {3, "2020", "A001", QDate(2024, 3, 6), 7, 0},      {4, "4350", "A001", QDate(2024, 2, 1), 0, 50},
            {5, "9999", "A001", QDate(2024, 2, 1), 5, 0},      {6, "2020", "A002", QDate(2024, 2, 1), 1000, 0},
            {7, "2020", "A001", QDate(2024, 3, 2), 0.20, 0.10},
        };
        for (const QVariantList& r : redovi)
            QVERIFY2(f->con().execute(red, r), qPrintable(f->con().lastErrorText()));

        auto p = novi();
        QVERIFY(p);
        p->setPartner(QStringLiteral("A001"));
        // A null recordset gives one marker entry and an empty one gives no entries, so the two
        // cannot be confused.
        auto tekst = [](ado::Recordset* rs) {
            QStringList out;
            if (!rs)
                return QStringList{QStringLiteral("<none>")};
            for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                out << QStringLiteral("%1 %2 %3 %4")
                           .arg(rs->value(QStringLiteral("konto")).toString(),
                                rs->value(QStringLiteral("Duguje")).value<Money>().toString(),
                                rs->value(QStringLiteral("Potrazuje")).value<Money>().toString(),
                                rs->value(QStringLiteral("Saldo")).value<Money>().toString());
            return out;
        };
        // The zero date sets no limit. 9999 is listed although the chart of accounts lacks it, and
        // a balance in the partner's favour is negative.
        QCOMPARE(tekst(p->Stanje(Partner::nultiDatum(), QString(), false).get()),
                 (QStringList{QStringLiteral("2020 107.3000 40.1500 67.1500"), QStringLiteral("4350 0.0000 50.0000 -50.0000"),
                              QStringLiteral("9999 5.0000 0.0000 5.0000")}));
        // The limit includes 5 March and drops the 7 of the next day: 100.30 - 40.15 = 60.15. The
        // last argument keeps only the customer account, so 4350 and 9999 are gone.
        QCOMPARE(tekst(p->Stanje(QDate(2024, 3, 5), QString(), true).get()),
                 QStringList{QStringLiteral("2020 100.3000 40.1500 60.1500")});
        // An invalid date sets no limit either; here the named account alone narrows the result.
        QCOMPARE(tekst(p->Stanje(QDate(), QStringLiteral("4350"), false).get()),
                 QStringList{QStringLiteral("4350 0.0000 50.0000 -50.0000")});
        p->setPartner(QStringLiteral("A003"));
        // A partner that does not exist still gets a recordset, only without rows; a null one
        // would show as the marker.
        QCOMPARE(tekst(p->Stanje(QDate(), QString(), false).get()), QStringList());
    }
};

VRK_TEST_MAIN(TstPartner)
#include "tst_partner.moc"
