// The invoice form's table work on both databases: payment kinds of an
// empty table, the purchase-price, discount-amount and price-with-VAT
// columns, the price-list code kept as text (also after the upgrade of an
// older book, and untouched when that upgrade fails), the opening list mode
// and the list statements by mode.
#include "testsupport/TestMain.h"
#include "invoicing/documents/FakturaTabele.h"
#include "invoicing/tests/InvoicingFixture.h"

#include "db/SchemaUpgrade.h"
#include "db/TableColumns.h"
#include "platform/ado/Recordset.h"

#include <QtTest/QTest>

using namespace vrk;

// Each test gets a new fixture from init and loses it in cleanup, so tables dropped or altered in
// one test do not reach the next.
class TstFakturaTabele : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::InvoicingFixture> f;

    // Gives the type code of the column, or -1 when the table has no such column. Names are
    // compared without regard to case because PostgreSQL folds unquoted names to lower case.
    int tipKolone(const QString& tabela, const char* kolona)
    {
        for (const db::TableColumn& k : db::tableColumns(f->con(), tabela))
            if (k.name.compare(QLatin1String(kolona), Qt::CaseInsensitive) == 0)
                return k.type;
        return -1;
    }
    // Adds one invoice head with just the columns the list conditions look at. The date is given
    // in ISO form, and objekat is read as UTF-8 while the other texts are taken as Latin-1.
    bool glava(int broj, const char* dokument, int promena, const char* datum, const char* objekat,
               const char* partner)
    {
        return f->con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat, Partner) "
                                               "VALUES (?, ?, ?, ?, ?, ?)"),
                                {broj, QLatin1String(dokument), promena, QDate::fromString(QLatin1String(datum), Qt::ISODate),
                                 QString::fromUtf8(objekat), QLatin1String(partner)});
    }
    // Rows as "a|b" texts, amounts with their four decimals.
    QStringList redovi(const QString& sql)
    {
        QStringList out;
        ado::Recordset rs;
        // A statement that fails returns the database's error text as its only row, so the
        // comparison in the test fails and shows the reason.
        if (!rs.open(sql, f->con()))
            return {f->con().lastErrorText()};
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QVariant v = rs.value(i);
                // The exact type is checked besides canConvert, since other types may convert to
                // Money too and would then also print with four decimals. An integer 7 therefore
                // reads "7", while an amount of 12.1 reads "12.1000".
                r << (v.isNull() ? QStringLiteral("<null>")
                                 : v.canConvert<Money>() && v.typeId() == qMetaTypeId<Money>() ? v.value<Money>().toString(4)
                                                                                                : v.toString());
            }
            out << r.join(u'|');
        }
        return out;
    }
    // Runs the statement twice, first with bound parameters and then as the finished text with its
    // values written in. A failure or a difference between the two returns a marker that matches
    // no expected list, so every mode checked through here tests both forms.
    QStringList lista(const invoicing::UpitListe& u)
    {
        QStringList out[2];
        for (int i = 0; i < 2; ++i) {
            ado::Recordset rs;
            const bool ok = i == 0 ? rs.open(u.sql, f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, u.parametri)
                                   : rs.open(u.tekst, f->con());
            if (!ok) {
                qWarning("%s: %s", qPrintable(u.sql), qPrintable(f->con().lastErrorText()));
                return {QStringLiteral("<greška>")};
            }
            // Documents are collected in the order the database returns them, so the expected
            // lists check the sorting as well as the selection.
            for (; !rs.eof(); rs.moveNext())
                out[i] << rs.value(QStringLiteral("Dokument")).toString();
        }
        // Bound and quoted, the statement lists the same heads.
        if (out[0] != out[1])
            return {QStringLiteral("<razlika>")};
        return out[0];
    }

private slots:
    // The rows are global test data, so every test below runs once for each dialect, and init
    // reads the current one with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::InvoicingFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // A failed check in init keeps the test function from running, so the tests can count on
        // these tables being there.
        QVERIFY(f->pripremiSve());
        QVERIFY(f->napravi({QStringLiteral("Racun0"), QStringLiteral("Racun"), QStringLiteral("Placanje"),
                            QStringLiteral("RacunU0"), QStringLiteral("Objekat")}));
    }
    void cleanup() { f.reset(); }

    // The kinds are filled in only when the table is empty. With the single row 7 already present,
    // the second call must add none of the five, which would otherwise appear beside it.
    void placanje()
    {
        QVERIFY(invoicing::PopuniPlacanje(f->con()));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Placanje, VrstaPlacanja FROM Placanje ORDER BY Placanje")),
                 QStringList({"0|INTERNO", "1|Račun", "2|Gotovina", "3|Kompenzacija", "4|Kredit"}));
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Placanje"),
                           QStringLiteral("INSERT INTO Placanje (Placanje, VrstaPlacanja) VALUES (7, 'Ček')")}));
        QVERIFY(invoicing::PopuniPlacanje(f->con()));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Placanje, VrstaPlacanja FROM Placanje")), QStringList({"7|Ček"}));
    }

    // Dropping the three columns imitates an older table, and the two lines are inserted before
    // the columns return, so the test shows what existing rows receive.
    void koloneStavki()
    {
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Racun DROP COLUMN NabCena"),
                           QStringLiteral("ALTER TABLE Racun DROP COLUMN Kategorija"),
                           QStringLiteral("ALTER TABLE Racun DROP COLUMN CenaSaPdv"),
                           QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Cena, Stopa) VALUES (1, 1, 3.3333, 21)"),
                           QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Cena, Stopa) VALUES (1, 2, 10, 21)")}));
        QVERIFY(invoicing::DodajNabCene(f->con()));
        QVERIFY(invoicing::DodajRabatIzn(f->con()));
        QVERIFY(invoicing::DopuniCenuSaPdv(f->con()));
        // The price with VAT comes from Cena and Stopa and is rounded to four decimals: 3.3333 *
        // 1.21 = 4.033293 gives 4.0333, and 10 * 1.21 gives 12.1000.
        QCOMPARE(redovi(QStringLiteral("SELECT NabCena, Kategorija, IznosRabata, CenaSaPdv FROM Racun ORDER BY RedBroj")),
                 QStringList({"0.0000|0|0.0000|4.0333", "0.0000|0|0.0000|12.1000"}));
        // A price with VAT that is set stays; a new line takes the defaults.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun SET CenaSaPdv = 99 WHERE RedBroj = 2"),
                           QStringLiteral("UPDATE Racun SET CenaSaPdv = NULL WHERE RedBroj = 1"),
                           QStringLiteral("INSERT INTO Racun (Broj, RedBroj) VALUES (1, 3)")}));
        QVERIFY(invoicing::DopuniCenuSaPdv(f->con()));
        QCOMPARE(redovi(QStringLiteral("SELECT CenaSaPdv, NabCena, Kategorija, IznosRabata FROM Racun ORDER BY RedBroj")),
                 QStringList({"4.0333|0.0000|0|0.0000", "99.0000|0.0000|0|0.0000", "0.0000|0.0000|0|0.0000"}));
    }

    // Here the column already takes text, as storing 'VP1' shows, and CenovnikKaoTekst must still
    // report success when there is nothing to convert.
    void cenovnikTekst()
    {
        QVERIFY(glava(1, "F1", 225, "2024-03-05", "01", "0001"));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun0 SET CenovnikID = 'VP1'")}));
        QCOMPARE(f->jedan(QStringLiteral("SELECT CenovnikID FROM Racun0")), QStringLiteral("VP1"));
        QString why;
        QVERIFY(invoicing::CenovnikKaoTekst(f->con(), why));
    }

    // The heads table is built again with an integer CenovnikID holding 7. RacunU0 is dropped and
    // not created again, so the step must also succeed without it.
    void cenovnikStaraKnjiga()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Racun0"), QStringLiteral("DROP TABLE RacunU0"),
                           QStringLiteral("CREATE TABLE Racun0 (Broj INTEGER NOT NULL PRIMARY KEY, Dokument VARCHAR(30), "
                                          "CenovnikID INTEGER)"),
                           QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, CenovnikID) VALUES (1, 'F1', 7)")}));
        db::SchemaUpgrade up(f->con());
        up.add(invoicing::cenovnikTekstKorak());
        QVERIFY(up.run());
        // This is the code reported for the text column; the failure test below expects 3 for the
        // column still declared as INTEGER.
        QCOMPARE(tipKolone(QStringLiteral("Racun0"), "CenovnikID"), 202);
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, CenovnikID) VALUES (2, 'F2', 'VP1')")}));
        // The old number must come through as the text "7", next to a code that an integer column
        // could not hold.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, CenovnikID FROM Racun0 ORDER BY Broj")),
                 QStringList({"1|7", "2|VP1"}));
    }

    void cenovnikNeuspeh()
    {
        // A change that cannot be made fails the step (the server keeps a
        // column a view reads; the embedded database cannot drop a table
        // whose rows another table refers to): the heads stay as they were.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Racun0"), QStringLiteral("DROP TABLE RacunU0"),
                           QStringLiteral("CREATE TABLE Racun0 (Broj INTEGER NOT NULL PRIMARY KEY, Dokument VARCHAR(30), "
                                          "CenovnikID INTEGER)"),
                           QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, CenovnikID) VALUES (1, 'F1', 7)"),
                           QStringLiteral("CREATE VIEW RacunPogled AS SELECT * FROM Racun0"),
                           QStringLiteral("CREATE TABLE RacunDete (Broj INTEGER REFERENCES Racun0 (Broj))"),
                           QStringLiteral("INSERT INTO RacunDete (Broj) VALUES (1)")}));
        // Both obstacles are set up on either database, so the same test body serves the two
        // dialects even though each is stopped by a different one.
        db::SchemaUpgrade up(f->con());
        db::UpgradeStep k = invoicing::cenovnikTekstKorak();
        // The failure is expected here, so the step's report is replaced by one that ignores the
        // message. It is set before the step is added.
        k.report = [](const QString&) {};
        up.add(k);
        QVERIFY(!up.run());
        QCOMPARE(tipKolone(QStringLiteral("Racun0"), "CenovnikID"), 3);
        // The type and the row are checked separately, since a step undone halfway could restore
        // one and lose the other.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, Dokument, CenovnikID FROM Racun0")), QStringList({"1|F1|7"}));
    }

    void pocetniFilter_data()
    {
        QTest::addColumn<QString>("sacuvan");
        QTest::addColumn<bool>("omra");
        QTest::addColumn<int>("broj");
        QTest::addColumn<int>("ocekivan");
        QTest::newRow("prazno") << "" << false << 10 << 4;
        QTest::newRow("prazno omra") << "" << true << 10 << 5;
        // This row and the next mark the limit of 10000 passed in the test: exactly 10000 heads
        // keep the saved mode 2, and one more forces mode 5.
        QTest::newRow("sacuvan 2") << "2" << false << 10000 << 2;
        QTest::newRow("10001 glava") << "2" << false << 10001 << 5;
        // A saved 7 gives mode 5 even with only 3 heads, so it is the saved value and not the size
        // of the book that decides here.
        QTest::newRow("sacuvan 7") << "7" << false << 3 << 5;
    }
    void pocetniFilter()
    {
        QFETCH(QString, sacuvan);
        QFETCH(bool, omra);
        QFETCH(int, broj);
        QFETCH(int, ocekivan);
        QCOMPARE(invoicing::PocetniFilter(sacuvan, omra, broj, 10000), ocekivan);
    }

    // The heads differ in Promena, date, Objekat and Partner so that each mode picks a different
    // set. The quote in 0'1 is deliberate: it breaks the finished text of a statement unless it is
    // escaped there.
    void listePoModu()
    {
        QVERIFY(glava(1, "A1", 225, "2024-03-01", "01", "0001"));
        QVERIFY(glava(2, "A2", 231, "2024-03-10", "01", "0002"));
        QVERIFY(glava(3, "A3", 234, "2024-03-12", "0'1", "0001"));
        QVERIFY(glava(4, "A4", 235, "2024-02-01", "0'1", "0003"));
        QVERIFY(glava(5, "P1", 224, "2024-03-12", "01", "0001"));
        QVERIFY(glava(6, "O1", 222, "2024-03-12", "01", "0001"));
        const int tip = f->postgres() ? 3 : 1;
        // The single head with Promena 225 is dated 2024-03-01, and ten days back across the
        // leap-year February gives 2024-02-20. No head has 226, so that call falls back to today.
        const QDate prvi = invoicing::PrviDatumListe(f->con(), QStringLiteral("Racun"), 225, 10);
        QCOMPARE(prvi, QDate(2024, 2, 20));
        QCOMPARE(invoicing::PrviDatumListe(f->con(), QStringLiteral("Racun"), 226, 10), QDate::currentDate());
        invoicing::FilterFakture fl;
        // The lambda holds fl by reference, so changes made to the filter further down apply to
        // the next call without building a new lambda.
        auto upit = [&](int mod, const QString& obj = {}) {
            return invoicing::UpitListeFaktura(mod, QStringLiteral("Racun"), 225, 10000, QDate(2024, 3, 5), obj, fl, tip);
        };
        // Mode 0 lists just the head with 224. Neither P1 nor O1 appears in the later modes,
        // although their date, 2024-03-12, would pass.
        QCOMPARE(lista(upit(0)), QStringList({"P1"}));
        // The date 2024-03-05 leaves out A1 and A4. Mode 2 adds the object to that condition,
        // while mode 3 keeps the object and ignores the date, which brings A4 back.
        QCOMPARE(lista(upit(1)), QStringList({"A2", "A3"}));
        QCOMPARE(lista(upit(2, QStringLiteral("0'1"))), QStringList({"A3"}));
        QCOMPARE(lista(upit(3, QStringLiteral("0'1"))), QStringList({"A3", "A4"}));
        QCOMPARE(lista(upit(4)), QStringList({"A1", "A2", "A3", "A4"}));
        fl.OdDatuma = QDate(2024, 2, 1);
        // A partial code is enough: 000 finds partners 0001, 0002 and 0003. The start date equals
        // the date of A4, which shows that the first day is included.
        fl.Partner = QStringLiteral("000");
        QCOMPARE(lista(upit(5)), QStringList({"A1", "A2", "A3", "A4"}));
        fl.Partner = QStringLiteral("0001");
        fl.Objekat = QStringLiteral("0'1");
        QCOMPARE(lista(upit(5)), QStringList({"A3"}));
        // As an SQL wildcard the underscore would match 0001 and bring back A3. The empty result
        // shows that it is taken literally.
        fl.Partner = QStringLiteral("0_01");
        QCOMPARE(lista(upit(5)), QStringList());
        QVERIFY(!upit(4).sql.contains(QLatin1String("LIMIT")));
        QVERIFY(upit(1).sql.endsWith(QLatin1String(" LIMIT 10000")));
        // The re-read of one head carries the same conditions.
        fl.Partner = QStringLiteral("0001");
        const invoicing::UpitListe u = upit(5);
        ado::Recordset rs;
        // The parameter is the head's Broj. Head 3 meets both filter conditions, partner 0001 and
        // object 0'1, so it is found.
        QVERIFY(rs.open(u.resync, f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, {3}));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.value(QStringLiteral("NazivFirme")).toString(), QStringLiteral("abc prodaja"));
        rs.close();
        // Head 1 has the right partner but object 01, so the re-read must not return it even
        // though the row exists.
        QVERIFY(rs.open(u.resync, f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, {1}));
        QCOMPARE(rs.recordCount(), 0);
    }
};

// The moc output is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
VRK_TEST_GUILESS_MAIN(TstFakturaTabele)
#include "tst_fakturatabele.moc"
