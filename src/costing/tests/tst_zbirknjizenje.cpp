// Totals of a costing and its posting into the journal order (through a
// recording posting engine), the input-VAT book and the trade book, on both
// databases: the figures of a two-rate retail costing, the recapitulation,
// re-posting, failures that leave every book as it was, and transfers with
// their counterpart in the sending store.
#include "testsupport/TestMain.h"
#include "KalkulacijaFixture.h"

#include "core/registry/Kontir.h"
#include "costing/engine/BrisanjeKalkulacije.h"
#include "costing/engine/PrikazRekapitulacije.h"
#include "db/template/WorkingTemplate.h"
#include "ledger/posting/Kontir.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "vat/PDVPr.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

using namespace vrk;
using costing::Kalkulacija;

namespace {

// Turns a literal into Money for the expected values. The parse result is dereferenced at once, so
// t must be a well-formed amount in plain Latin-1 with a decimal point, such as "1426.80".
Money m(const char* t) { return *Money::parse(QString::fromLatin1(t)); }

// What the posting engine was asked, and journal lines it writes as the
// real one would: the stock and supplier lines, and for a transfer a
// transit line on the transit account of the other side.
struct Poziv
{
    // KontirSnimac fills these fields by position, not by name, so their order is part of the
    // contract: a field added in the middle would shift the later values in each append. For the
    // two transfer calls the three VAT amounts are passed as empty braces and stay zero.
    QString clan;
    qint32 protokol = 0, promena = 0;
    Money prodVred, nabVred, porezDob, porezDob2, porezDob3;
    QString objekat, dokument, faktura, uObjekat;
};

// What the recording engine and the test methods share. The engine is made by a registered factory
// and never reaches the test as an object, so calls come out and the failure switch goes in
// through this record.
struct Snimak
{
    // In the order the calls were made: the costing's own posting comes first, the posting of its
    // pair or counterpart second.
    QList<Poziv> pozivi;
    // When set, KnjiziKalk still records the call but returns an error before it touches tPromet.
    bool kvar = false;
};
// One record for the whole process, created on first use. It outlives the single test, which is
// why init() assigns an empty one before each run; otherwise the counts of pozivi would include
// earlier tests.
Snimak& snimak()
{
    static Snimak s;
    return s;
}

// Stands in for the posting engine behind the app::Kontir interface. KnjiziKalk really writes
// journal lines, because the costing posting later looks for the transit line and removes or moves
// it; the two transfer members only record. Parameters a test has no use for are left unnamed.
class KontirSnimac final : public app::Kontir
{
public:
    // Keeps the connection for the later calls. KnjiziKalk and its helpers write through it, so it
    // has to be set before the first of them runs.
    void setKonekcija(ado::Connection* c) override { m_con = c; }
    // Not expected from a costing: it records nothing and answers false, so a posting routed here
    // would show up as a missing entry in pozivi.
    app::KontirIshod Knjizi(qint32, qint32, const QDate&, const QString&, const QString&, const QString&, const QDate&,
                            const QString&, const QString&, Money, Money, const QString&, Money) override
    {
        return false;
    }
    // Answers false without recording, in the same way as Knjizi.
    app::KontirIshod KnjiziRac(qint32, qint32, const QString&, const QDate&, const QString&, const QString&,
                               const QString&, const QDate&, const QString&, const QString&, Money, Money,
                               const QString&) override
    {
        return false;
    }
    // Records the call first, then decides the outcome, so refused and failed calls can be seen in
    // pozivi too. A successful call replaces the lines under key p instead of adding to them,
    // which is what lets the tests expect an unchanged line count after posting twice.
    app::KontirIshod KnjiziKalk(qint32 p, qint32 promena, Money prod, Money nab, Money, Money, Money, Money, Money,
                                Money dob, Money dob2, Money dob3, const QDate& datum, const QString& objekat,
                                const QString&, const QString& dokument, const QDate&, const QString& faktura,
                                const QString& uObjekat, qint16, const QDate&) override
    {
        // Of the amounts only the selling value, the purchase value and the three supplier VAT
        // amounts are kept; the five unnamed Money parameters between them are dropped.
        snimak().pozivi.append({QStringLiteral("KnjiziKalk"), p, promena, prod, nab, dob, dob2, dob3, objekat, dokument,
                                faktura, uObjekat});
        // This return must stay ahead of the DELETE: the failure test compares the books before
        // and after, and here the engine itself has changed nothing.
        if (snimak().kvar)
            return app::KontirIshod::greska(7, QStringLiteral("Konto dobavljača nije zadat"));
        // Without a key the lines could not be found again, so nothing is written.
        if (p == 0)
            return false;
        // The selling value goes in as a debit and the purchase value as a credit through its
        // minus sign. For type 110 the third line carries nab - prod, so the three amounts add up
        // to zero: prod - nab + (nab - prod). The && chain stops at the first statement that
        // fails, so the error text read below belongs to that statement.
        const bool ok = m_con->execute(QStringLiteral("DELETE FROM tPromet WHERE Protokol = ?"), {p})
                        && red(p, QStringLiteral("1340"), prod, datum) && red(p, QStringLiteral("4330"), -nab, datum)
                        && (promena != 110 || red(p, prelazni(uObjekat), nab - prod, datum));
        return ok ? app::KontirIshod(true) : app::KontirIshod::greska(1, m_con->lastErrorText());
    }
    // Records the sending side of a transfer and writes no journal line. The tests check this call
    // through pozivi alone.
    app::KontirIshod KnjiziIzlazPrenos(qint32 p, qint32 promena, const QDate&, const QString& objekat, const QString&,
                                       const QString& dokument, const QDate&, Money iznos, Money nabavna,
                                       const QString& faktura, const QString& uObjekat) override
    {
        snimak().pozivi.append({QStringLiteral("KnjiziIzlazPrenos"), p, promena, iznos, nabavna, {}, {}, {}, objekat,
                                dokument, faktura, uObjekat});
        return true;
    }
    // Records the receiving side, again without a journal line. A negative iznos is passed on as
    // it comes: the tests expect -150 here when goods leave a warehouse kept at selling prices.
    app::KontirIshod KnjiziUlazPrenos(qint32 p, qint32 promena, const QDate&, const QString& objekat, const QString&,
                                      const QString& dokument, const QDate&, Money iznos, Money nabavna,
                                      const QString& faktura, const QString& uObjekat) override
    {
        snimak().pozivi.append({QStringLiteral("KnjiziUlazPrenos"), p, promena, iznos, nabavna, {}, {}, {}, objekat,
                                dokument, faktura, uObjekat});
        return true;
    }

private:
    // Finds the transit account of a store from its own account: the store is loaded by its code,
    // then KontoObj goes through the interface's own prelazniKonto, so the account follows the
    // same rule as in the program.
    QString prelazni(const QString& objekat)
    {
        master::Objekat o(m_con);
        o.setObjekat(objekat);
        return app::Kontir::prelazniKonto(o.KontoObj);
    }
    // Writes one journal line from a signed amount. A positive amount goes to Duguje and a
    // negative one, with its sign turned, to Potrazuje, so -1196 becomes a credit of 1196; the
    // other column gets zero.
    bool red(qint32 p, const QString& konto, Money iznos, const QDate& datum)
    {
        // The number runs over the whole table, not per key. MAX over no rows is NULL, which NzCeo
        // turns into 0, so the first line gets 1. The rising number also lets a test pick the last
        // line written with ORDER BY RedBroj DESC.
        const int rb = MojModul::NzCeo(m_con->scalar(QStringLiteral("SELECT MAX(RedBroj) FROM tPromet"))) + 1;
        return m_con->execute(QStringLiteral("INSERT INTO tPromet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje, "
                                             "Protokol) VALUES ('1', ?, ?, ?, ?, ?, ?)"),
                              {rb, konto, datum, QVariant::fromValue(iznos > Money() ? iznos : Money()),
                               QVariant::fromValue(iznos < Money() ? -iznos : Money()), p});
    }
    // Borrowed from the caller and never deleted here.
    ado::Connection* m_con = nullptr;
};

} // namespace

// Each test writes a costing with kalkulacija(), opens the engine on it with motor(), calls Zbir
// or Knjizi and then reads the engine's totals, the recorded calls and the book tables. init()
// builds a new database for every test and dialect, so numbers and keys may repeat from one test
// to another. The expected amounts are worked out by hand from the lines given, so a change to
// dveStope() or to the Zaglavlje defaults moves figures in several tests.
class TstZbirKnjizenje : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KalkulacijaFixture> f;
    // Title and rows of each recapitulation the engine asked to show, filled by the hook that
    // init() installs in place of a window. An empty list means none was shown.
    QList<QPair<QString, QList<costing::RedRekapitulacije>>> prikazano;

    // The fixture's connection, valid from a successful init() until cleanup() resets f.
    ado::Connection& con() { return f->con(); }
    // The first column of the first row, as the driver returns it; the other readers are built on
    // it.
    QVariant vr(const QString& sql, const QVariantList& p = {}) { return con().scalar(sql, p); }
    // Reads an amount and rounds it to four places, so that a value the database hands back as
    // floating point still compares equal to an exact Money literal.
    Money iz(const QString& sql, const QVariantList& p = {}) { return MojModul::ZaokruziIznos(vr(sql, p), 4); }
    int broj(const QString& sql, const QVariantList& p = {}) { return MojModul::NzCeo(vr(sql, p)); }
    // Uses the same rule as the recorder's prelazni(), so the account a test looks for is the
    // account KnjiziKalk has written to.
    QString prelazniKonto(const QString& objekat)
    {
        master::Objekat o(&con());
        o.setObjekat(objekat);
        return app::Kontir::prelazniKonto(o.KontoObj);
    }

    // A document type with its books.
    bool vrsta(int promena, bool fin, bool pdv, bool tk)
    {
        // Deletes before inserting, so a test can redefine a type that init() has already set up.
        // The flags are bound in the order of the columns (trade book, VAT book, journal), which
        // is the reverse of the parameter order.
        return con().execute(QStringLiteral("DELETE FROM VrstePromena WHERE Promena = ?"), {promena})
               && con().execute(QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, "
                                               "Zalihe, Interni, KnjigaPDV, KFinansijsko) VALUES (?, 'Kalk', 20, 'U', ?, 1, "
                                               "0, ?, ?)"),
                                {promena, tk ? 1 : 0, pdv ? 1 : 0, fin ? 1 : 0});
    }

    // The header of a costing, with defaults that fit dveStope(): VAT of 189 is 21 % of 900 and 7
    // is 7 % of 100.
    struct Zaglavlje
    {
        // Tests set these fields with designated initializers, which C++ accepts only in
        // declaration order; moving a field breaks those calls.
        int broj = 1;
        int promena = 100;
        QString objekat = QStringLiteral("02");
        QString uObjekat;
        QString dokument = QStringLiteral("K-1");
        QString brFakture = QStringLiteral("F-77");
        // The counterpart of a transfer carries "PRENOS" here.
        QString fakturaZtr;
        // Zero leaves the invoice amount to be worked out from the lines; a typed amount takes its
        // place in Zbir.
        double iznos = 0;
        double pdv = 189, pdv2 = 7, stopa = 21, stopa2 = 7;
        int tipk = 1, tipu = 1;
        // Tells that the supplier's prices already include VAT.
        bool ceneFazno = false;
        // The posting key; zero means that none has been given yet.
        int protokol = 0;
    };
    // One costing line, filled by position. Quantities, prices and dependent cost are per unit and
    // the discount is a percentage, while margin and the two VAT amounts are for the whole line.
    // The first line of dveStope() shows how they fit: 10 x 90 + 10 x 1.8 + 162 + 226.80 =
    // 1306.80, which is 10 x 130.68.
    struct Linija
    {
        double kol, fak, rabat, ztr, nab, cena, marza, rIzn, pdrIzn, stopaPdv, stopa;
        QString tarifa = QStringLiteral("P1");
    };
    // Writes a header into the table named t followed by 0 and its lines into t, so "Kalk" gives a
    // wholesale costing and "KalkMP" a retail one. The dates are fixed: document 2024-06-01,
    // supplier's invoice 2024-05-30. Tests rely on the two being different to see which one
    // reaches the VAT book.
    bool kalkulacija(const Zaglavlje& z, const QList<Linija>& linije, const QString& t = QStringLiteral("KalkMP"))
    {
        if (!con().execute(QStringLiteral("INSERT INTO %1 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, Partner, "
                                          "BrFakture, DatumFakture, Dospece, Iznos, IznosPDV, IznosPDV2, StopaPDV, "
                                          "StopaPDV2, TipkPDV, TipuPDV, CeneFazno, FakturaZtr, Protokol, Knjizeno, IznosZtr) "
                                          "VALUES (?, ?, ?, '2024-06-01', ?, ?, '000001', ?, '2024-05-30', '2024-07-01', ?, ?, "
                                          "?, ?, ?, ?, ?, ?, ?, ?, 0, 0)")
                               .arg(t + u'0'),
                           {z.broj, z.promena, z.dokument, z.objekat, z.uObjekat, z.brFakture, z.iznos, z.pdv, z.pdv2,
                            z.stopa, z.stopa2, z.tipk, z.tipu, z.ceneFazno ? 1 : 0, z.fakturaZtr, z.protokol})) {
            // A failed QVERIFY shows only that the call returned false, so the database's own
            // reason is printed here.
            qWarning("%s", qPrintable(con().lastErrorText()));
            return false;
        }
        // Serves as line number and as article code. Braced lists are evaluated from left to
        // right, so "++rb, rb" binds the same new number twice: 1 and 1, then 2 and 2.
        int rb = 0;
        for (const Linija& l : linije)
            if (!con().execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Tarifa, Stopa, StopaPDV, Kolicina, "
                                              "FakCena, Rabat, ZavTrosak, NabCena, Cena, Marza, r_izn, pdr_izn, Taksa, "
                                              "Komada, PrCenaKom, Protokol) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                              "?, 0, 0, 0, ?)")
                                   .arg(t),
                               // One article per line: a costing holds each once.
                               {z.broj, ++rb, rb, l.tarifa, l.stopa, l.stopaPdv, l.kol, l.fak, l.rabat, l.ztr, l.nab, l.cena,
                                l.marza, l.rIzn, l.pdrIzn, z.protokol})) {
                qWarning("%s", qPrintable(con().lastErrorText()));
                return false;
            }
        return true;
    }
    // The two-rate retail costing whose figures the bookkeeper checked.
    static QList<Linija> dveStope()
    {
        // The first line sells for 10 x 130.68 = 1306.80 and the second for 4 x 30 = 120, together
        // 1426.80. After the 10 % discount the purchase values are 900 and 100, so each supplier
        // rate has its own easily recognised base. The second line has its own tariff so that a
        // test can make just that one phased.
        return {{10, 100, 10, 1.8, 90, 130.68, 162, 226.80, 189, 21, 21},
                {4, 25, 0, 0.5, 25, 30, 10.15, 7.85, 7, 7, 7, QStringLiteral("P7")}};
    }
    // A goods-ledger row under a key (with its paired key).
    bool robno(int protokol, const QString& objekat, int protokol1 = 0)
    {
        // Promena is 110 whatever the type of the costing under test. A protokol1 of 0 means that
        // the document names no pair.
        return con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Dokument, Datum, Objekat, Protokol1) "
                                            "VALUES (?, 110, 'R', '2024-06-01', ?, ?)"),
                             {protokol, objekat, protokol1});
    }
    // Opens the engine for one document type, store and costing number, dated like the costings
    // that kalkulacija() writes. The result is null when the fixture cannot bind it. The structure
    // flag is switched on here because most tests expect two supplier rates; a test for an older
    // year has to switch it off afterwards.
    std::unique_ptr<Kalkulacija> motor(int tip = 100, const QString& objekat = QStringLiteral("02"), int b = 1)
    {
        auto k = f->vezi(tip, objekat, b, QDate(2024, 6, 1));
        if (k)
            k->bStruktura06 = true;
        return k;
    }
    // Everything a posting writes, to compare before and after a failure.
    QStringList stanje()
    {
        QStringList s;
        for (const QString& sql :
             {QStringLiteral("SELECT Protokol, Konto, Duguje, Potrazuje FROM tPromet ORDER BY Protokol, RedBroj"),
              QStringLiteral("SELECT Tip, RedBroj, Protokol, Osnovica, PorUku FROM ura ORDER BY Record"),
              QStringLiteral("SELECT Id, Objekat, Dokument, Zaduzenje, RedBroj, Protokol FROM TrgKnjiga ORDER BY Id"),
              QStringLiteral("SELECT Broj, Protokol, Knjizeno FROM KalkMP0 ORDER BY Broj"),
              QStringLiteral("SELECT Broj, RedBroj, Protokol FROM KalkMP ORDER BY Broj, RedBroj")}) {
            QSqlQuery q;
            if (!con().select(q, sql))
                return {QStringLiteral("greška: ") + con().lastErrorText()};
            while (q.next()) {
                QStringList red;
                for (int i = 0; i < q.record().count(); ++i)
                    red << MojModul::NzTekst(q.value(i));
                s << red.join(u'|');
            }
            // Marks the end of each table, so a row missing from one book cannot be made up for by
            // a row in the next.
            s << QStringLiteral("--");
        }
        return s;
    }

private slots:
    // Global data: Qt Test runs every test method once for each dialect row, on top of the
    // method's own rows.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        // Builds the state in layers: connection, tables, stores and partner, document types, then
        // the process-wide hooks. The rows need the tables, and the test bodies need all of it.
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::KalkulacijaFixture>();
        if (!f->open(dialect)) {
            // QSKIP returns from init() at once, so the fixture that could not be opened has to be
            // dropped before it.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        db::runState().conSisBaza = &f->con();
        QVERIFY(f->pripremi());
        QVERIFY(f->napravi({QStringLiteral("VrstePromena"), QStringLiteral("ura"), QStringLiteral("TrgKnjiga"),
                            QStringLiteral("tPromet"), QStringLiteral("tPrometBr"), QStringLiteral("Partneri"),
                            QStringLiteral("Autoincrement")}));
        // Four stores take part: "02" and "06" are shops, "03" is made a warehouse kept at
        // purchase prices and "01" serves as the one kept at selling prices. All have the trade
        // book switched on. The partner's name holds an apostrophe because the VAT book is
        // expected to store it without one.
        QVERIFY(f->izvrsi({
            QStringLiteral("UPDATE Objekat SET KnjigaTK = 1"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice, KnjigaTK) "
                           "VALUES ('06', 'Prodavnica 2', 3, 0, 1, 1)"),
            QStringLiteral("UPDATE Objekat SET Tip = 2, TipCene = 1, KnjigaTK = 1 WHERE Objekat = '03'"),
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, PIB) VALUES ('000001', 'D''Oro doo', '02345678')"),
        }));
        // Type 100 goes to all three books. Type 110, the transfer, has no VAT-book row, as no
        // supplier is involved.
        QVERIFY(vrsta(100, true, true, true));
        QVERIFY(vrsta(110, true, false, true));
        snimak() = {};
        // The factory hands out a new engine for each request; what the engines record still meets
        // in snimak().
        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<KontirSnimac>(); });
        vat::registrujKnjige();
        prikazano.clear();
        // The lambda holds this test object, so cleanup() takes the hook away again.
        costing::postaviPrikazRekapitulacije([this](const QString& n, const QList<costing::RedRekapitulacije>& r) {
            prikazano.append({n, r});
        });
    }
    void cleanup()
    {
        // The hook, the posting engines, the shared partner and article objects and the options
        // belong to the process, not to the fixture, and would carry over into the next test. The
        // fixture goes last, so that the shared objects are released while its connection still
        // exists.
        costing::postaviPrikazRekapitulacije({});
        app::odjaviMotor(app::Kontir::ime());
        app::odjaviMotor(app::KnjigePDV::ime());
        master::oslobodiCPartner();
        master::oslobodiCArtikal();
        app::opcije() = app::Opcije{};
        f.reset();
    }

    // Follows one costing through Zbir: plain totals, then a typed invoice amount, then a phased
    // tariff. Each step changes the database and totals again with the same engine, so it also
    // shows that Zbir reads the tables anew.
    void totalsOfTwoRateRetailCosting()
    {
        QVERIFY(kalkulacija({}, dveStope()));
        auto k = motor();
        QVERIFY(k);
        // An invalid result, not a zero count, is expected: ZbirKalkMP3 does not exist yet, and
        // the query itself fails. Zbir creates it.
        QCOMPARE(con().scalar(QStringLiteral("SELECT COUNT(*) FROM ZbirKalkMP3")).isValid(), false);
        QVERIFY2(k->Zbir(0, true), qPrintable(k->greska().opis));
        // Before discount: 10 x 100 + 4 x 25 = 1100. The discount is 10 % of the first line's
        // 1000.
        QCOMPARE(k->IznosFaktura0, m("1100"));
        QCOMPARE(k->IznosRabat, m("100"));
        QCOMPARE(k->IznosPorezDob, m("189"));
        QCOMPARE(k->IznosPorezDob2, m("7"));
        QCOMPARE(k->IznosPorezDob3, Money());
        // The amount owed to the supplier: 1100 - 100 + 189 + 7 = 1196.
        QCOMPARE(k->IznosFaktura, m("1196"));
        // Dependent cost per unit times quantity: 10 x 1.8 + 4 x 0.5 = 20.
        QCOMPARE(k->IznosZavTr, m("20"));
        QCOMPARE(k->IznosNabavna, m("1000"));
        QCOMPARE(k->IznosPorez, m("234.65"));
        QCOMPARE(k->Iznos, m("1426.80"));
        QCOMPARE(k->IznosSaPdv, m("1426.80"));
        QCOMPARE(k->IznosKom, m("1426.80"));
        // What remains of the selling value: 1426.80 - 234.65 VAT - 1000 purchase value - 20
        // dependent costs = 172.15.
        QCOMPARE(k->IznosMarza, m("172.15"));
        QCOMPARE(k->IznosMarzaF, Money());
        QCOMPARE(k->UkKolicina, m("14"));
        QCOMPARE(k->maxRedBroj, 2);
        QCOMPARE(k->StopaPDV(), 21.0f);
        QCOMPARE(k->Dokument(), QStringLiteral("K-1"));
        // The fresh database got its summary on the way.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM ZbirKalkMP3")), 1);

        QCOMPARE(prikazano.size(), 1);
        QCOMPARE(prikazano[0].first, QStringLiteral("Rekapitulacija kalkulacije broj K-1"));
        // Two supplier rates and no import give 11 rows; the checks below depend on their
        // positions. recapitulationRows() covers the other row counts.
        QCOMPARE(prikazano[0].second.size(), 11);
        QCOMPARE(prikazano[0].second[2].opis, QStringLiteral("Osnovica za PDV:"));
        QCOMPARE(prikazano[0].second[2].iznos, m("1000"));
        QCOMPARE(prikazano[0].second[8].opis, QStringLiteral("Marža"));
        QCOMPARE(prikazano[0].second[8].iznos, m("172.15"));

        // A supplier amount typed on the header is the invoice amount.
        QVERIFY(con().execute(QStringLiteral("UPDATE KalkMP0 SET Iznos = 1200 WHERE Broj = 1")));
        QVERIFY(k->Zbir(1));
        QCOMPARE(k->IznosFaktura, m("1200"));
        // The invoice is now 1200 instead of 1196, and the extra 4 comes out of the margin: 172.15
        // - 4 = 168.15.
        QCOMPARE(k->IznosMarza, m("168.15"));

        // A phased tariff's margin is kept apart; the recapitulation shows the whole.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) "
                                          "VALUES ('P7', 'Snizena', 7, 7, 1)")}));
        QVERIFY(k->Zbir(1, true));
        // The second line's margin of 10.15 moves to IznosMarzaF and leaves 168.15 - 10.15 = 158.
        // The recapitulation adds the two together again.
        QCOMPARE(k->IznosMarzaF, m("10.15"));
        QCOMPARE(k->IznosMarza, m("158"));
        QCOMPARE(prikazano.last().second[8].iznos, m("168.15"));
    }

    void totalsEdgeCases()
    {
        // Dependent costs are rounded per line half to even: 0.2505 x 10 is 2.50.
        QVERIFY(kalkulacija({.broj = 2, .dokument = QStringLiteral("K-2")},
                            {{10, 1, 0, 0.2505, 1, 2, 0, 0, 0, 21, 21}}));
        // A costing without lines: zeros, no window even when asked.
        QVERIFY(kalkulacija({.broj = 3, .dokument = QStringLiteral("K-3")}, {}));
        // A supplier whose prices include VAT: the invoice leaves it out.
        QVERIFY(kalkulacija({.broj = 4, .dokument = QStringLiteral("K-4"), .ceneFazno = true}, dveStope()));
        // The engine is opened on costing 2 but totals 3 and 4 as well: Zbir goes by the number it
        // is given.
        auto k = motor(100, QStringLiteral("02"), 2);
        QVERIFY(k->Zbir(2));
        QCOMPARE(k->IznosZavTr, m("2.50"));
        // Marks that tell whether Zbir touched these members. For the costing without lines
        // IznosSaPdv must still be 5 afterwards, while Iznos goes to zero. The flag must turn true
        // only with costing 4, whose header says that prices include VAT.
        k->IznosSaPdv = m("5");
        k->bNabCeneAlkohol = false;
        QVERIFY(k->Zbir(3, true));
        QCOMPARE(k->Iznos, Money());
        QCOMPARE(k->IznosFaktura, Money());
        QCOMPARE(k->maxRedBroj, 0);
        QCOMPARE(k->StopaPDV(), 0.0f);
        QCOMPARE(k->IznosSaPdv, m("5"));
        QVERIFY(prikazano.isEmpty());
        QVERIFY(k->Zbir(4));
        QVERIFY(k->bNabCeneAlkohol);
        // 1100 less the discount of 100; the 189 and 7 of VAT are not added on top. The same lines
        // without this setting give 1196.
        QCOMPARE(k->IznosFaktura, m("1000"));
        // A header rate left empty counts as the general rate.
        QVERIFY(con().execute(QStringLiteral("UPDATE KalkMP0 SET StopaPDV = NULL WHERE Broj = 4")));
        // The option holds a rate other than the 21 in the test data, so the 20 read back can only
        // have come from it.
        app::opcije().Stopa = m("20");
        QVERIFY(k->Zbir(4));
        QCOMPARE(k->StopaPDV(), 20.0f);
        // A line without its margin cannot be totalled: the caller is told.
        QVERIFY(con().execute(QStringLiteral("UPDATE KalkMP SET Marza = NULL WHERE Broj = 2")));
        QVERIFY(!k->Zbir(2));
        QVERIFY(k->greska().opis.contains(QStringLiteral("IznosMarza")));
    }

    void recapitulationRows_data()
    {
        QTest::addColumn<bool>("struktura25");
        QTest::addColumn<bool>("uvozna");
        QTest::addColumn<int>("redova");
        // The third rate adds one row and an import adds six, independently of each other: 11, 12,
        // 17 and 11 + 1 + 6 = 18.
        QTest::newRow("two rates") << false << false << 11;
        QTest::newRow("three rates") << true << false << 12;
        QTest::newRow("import") << false << true << 17;
        QTest::newRow("import, three rates") << true << true << 18;
    }
    void recapitulationRows()
    {
        QFETCH(bool, struktura25);
        QFETCH(bool, uvozna);
        QFETCH(int, redova);
        if (struktura25)
            app::appState().Godina = QStringLiteral("2025");
        // A wholesale costing with one line at 21 % and one at 15 %. The header gives no amount
        // for a third rate, so the 2.25 expected later comes from the second line: 15 % of 15.
        QVERIFY(kalkulacija({.broj = 5, .promena = 125, .objekat = QStringLiteral("01"), .dokument = QStringLiteral("V-5"),
                             .pdv = 21, .pdv2 = 0, .stopa = 21, .stopa2 = 0},
                            {{10, 10, 0, 0, 10, 12, 20, 25.20, 21, 21, 21}, {1, 15, 0, 0, 15, 20, 5, 3, 2.25, 15, 15}},
                            QStringLiteral("Kalk")));
        // Sets 3 on both lines. PrevozIznos is expected to be 6, which is the plain sum: the
        // amount is per line and is not multiplied by the quantity of 10.
        QVERIFY(con().execute(QStringLiteral("UPDATE Kalk SET Prevoz = 3 WHERE Broj = 5")));
        auto k = motor(125, QStringLiteral("01"), 5);
        k->bStruktura25 = struktura25;
        k->bUvoznaKalk = uvozna;
        QVERIFY2(k->Zbir(5, true), qPrintable(k->greska().opis));
        QCOMPARE(prikazano.size(), 1);
        QCOMPARE(prikazano[0].second.size(), redova);
        // Without the three-rate structure the 15 % line is still there, but its supplier VAT is
        // not shown as a third amount.
        QCOMPARE(k->IznosPorezDob3, struktura25 ? m("2.25") : Money());
        // Wholesale: the selling value with VAT adds each line's rate.
        QCOMPARE(k->IznosSaPdv, m("168.20"));
        if (uvozna)
            QCOMPARE(k->PrevozIznos, m("6"));
    }

    // The input VAT book names the supplier whatever role the shared
    // partner object is narrowed to (an open costing editor keeps it on
    // suppliers; this partner is not marked one), and the narrowing stays.
    // The supplier is taken as it now stands: a tax number changed since the
    // shared list was read goes into the book.
    void bookNamesThePartnerWhateverTheRoleFilter()
    {
        QVERIFY(kalkulacija({}, dveStope()));
        QVERIFY(robno(300, QStringLiteral("02")));
        auto k = motor();
        // The full edition's partner list, which carries the roles.
        app::opcije().Lite = false;
        // The shared object is dropped and made again after the option has changed, so that its
        // list is built for the edition now set.
        master::oslobodiCPartner();
        master::Partner* p = master::napraviCPartner();
        QVERIFY(p);
        p->setPartner(QStringLiteral("000001"));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Partneri SET Dobavljac = 0, Kupac = 1 WHERE Partner = '000001'")}));
        // The refresh picks up the new roles. The tax number is changed only later, with no
        // refresh, so p still holds the old 02345678 while the book must get 02345679.
        p->Refresh();
        p->setFilter(3);
        QCOMPARE(p->Filter(), 3);
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Partneri SET PIB = '02345679' WHERE Partner = '000001'")}));
        QVERIFY2(k->Knjizi(1, 300), qPrintable(k->greska().opis));
        const QString ura = QStringLiteral("SELECT %1 FROM ura WHERE Protokol = 300");
        const QString naziv = vr(ura.arg(QStringLiteral("Naziv"))).toString();
        QVERIFY2(naziv.startsWith(QStringLiteral("DOro doo")), qPrintable(naziv));
        QCOMPARE(vr(ura.arg(QStringLiteral("PIB"))).toString().trimmed(), QStringLiteral("02345679"));
        // Posting may look past the narrowing to find the partner, but it has to leave the shared
        // object as it found it.
        QCOMPARE(master::cPartner()->Filter(), 3);
    }

    // Posts the same costing three times under key 300: first into books that already hold other
    // rows, then after a change, then with a kind that has no VAT-book row. Seeded neighbours make
    // each serial number tell whether it was drawn or kept.
    void postingWritesTheBooks()
    {
        QVERIFY(kalkulacija({}, dveStope()));
        db::runState().WinKorisnik = QStringLiteral("ana");
        QVERIFY(f->izvrsi({
            // The opening of a year adds the fiscal code to the costing headers.
            QStringLiteral("ALTER TABLE KalkMP0 ADD COLUMN Ikof VARCHAR(32)"),
            QStringLiteral("UPDATE KalkMP0 SET Ikof = 'a1b2c3' WHERE Broj = 1"),
            QStringLiteral("INSERT INTO ura (Tip, RedBroj, Datum, Protokol) VALUES (1, 41, '2024-01-05', 9)"),
            QStringLiteral("INSERT INTO ura (Tip, RedBroj, Datum, Protokol) VALUES (2, 70, '2024-01-05', 8)"),
            QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Datum, Dokument, RedBroj, Protokol) "
                           "VALUES ('02', '2024-01-05', 'Stari', 7, 9)"),
        }));
        QVERIFY(robno(300, QStringLiteral("02")));
        auto k = motor();
        // With 41 as the last number of kind 1 and 70 of kind 2, the new VAT-book row must get 42:
        // the serial runs per kind. In the trade book the store's last number is 7, so 8 follows.
        QVERIFY2(k->Knjizi(1, 300), qPrintable(k->greska().opis));

        QCOMPARE(snimak().pozivi.size(), 1);
        // A reference into the recorded list, good only until the next call is appended. It is
        // therefore read completely before the costing is posted again.
        const Poziv& p = snimak().pozivi[0];
        QCOMPARE(p.protokol, 300);
        QCOMPARE(p.prodVred, m("1426.80"));
        QCOMPARE(p.nabVred, m("1196"));
        QCOMPARE(p.porezDob, m("189"));
        QCOMPARE(p.porezDob2, m("7"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = 300")), 2);

        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM ura WHERE Protokol = 300")), 1);
        const QString ura = QStringLiteral("SELECT %1 FROM ura WHERE Protokol = 300");
        QCOMPARE(broj(ura.arg(QStringLiteral("RedBroj"))), 42);
        // The bases are worked back from the header's VAT: 189 / 0.21 = 900 and 7 / 0.07 = 100.
        // Their sum is the Osnovica of 1000.
        QCOMPARE(iz(ura.arg(QStringLiteral("OsnovicaOS"))), m("900"));
        QCOMPARE(iz(ura.arg(QStringLiteral("OsnovicaNS"))), m("100"));
        QCOMPARE(iz(ura.arg(QStringLiteral("Osnovica"))), m("1000"));
        QCOMPARE(iz(ura.arg(QStringLiteral("PorUku"))), m("196"));
        QCOMPARE(iz(ura.arg(QStringLiteral("PorOdbi"))), m("196"));
        QCOMPARE(iz(ura.arg(QStringLiteral("PorNeodbi"))), Money());
        // The name is stored as D'Oro doo; the book has it without the apostrophe.
        QCOMPARE(vr(ura.arg(QStringLiteral("Naziv"))).toString(), QStringLiteral("DOro doo"));
        QCOMPARE(vr(ura.arg(QStringLiteral("Dokument"))).toString(), QStringLiteral("F-77"));
        QCOMPARE(vr(ura.arg(QStringLiteral("Napomena"))).toString(), QStringLiteral("K-1"));
        QCOMPARE(vr(ura.arg(QStringLiteral("Ikof"))).toString(), QStringLiteral("a1b2c3"));
        QCOMPARE(vr(ura.arg(QStringLiteral("Kreirao"))).toString(), QStringLiteral("ana"));
        QCOMPARE(vr(ura.arg(QStringLiteral("DatumPrijema"))).toDate(), QDate(2024, 6, 1));
        QCOMPARE(vr(ura.arg(QStringLiteral("DatumFakture"))).toDate(), QDate(2024, 5, 30));

        const QString tk = QStringLiteral("SELECT %1 FROM TrgKnjiga WHERE Protokol = 300");
        QCOMPARE(iz(tk.arg(QStringLiteral("Zaduzenje"))), m("1426.80"));
        // The selling value without its VAT: 1426.80 - 234.65 = 1192.15.
        QCOMPARE(iz(tk.arg(QStringLiteral("ZaduzenjeBezPdv"))), m("1192.15"));
        QCOMPARE(broj(tk.arg(QStringLiteral("RedBroj"))), 8);
        QCOMPARE(broj(tk.arg(QStringLiteral("Promena"))), 100);
        QCOMPARE(vr(tk.arg(QStringLiteral("Dokument"))).toString(), QStringLiteral("K-1"));
        // Kept so that posting again can be shown to update this row and not to replace it with a
        // new one.
        const int id = broj(tk.arg(QStringLiteral("Id")));

        // Posting again after a change: the same rows, their numbers kept.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO ura (Tip, RedBroj, Datum, Protokol) VALUES (1, 43, '2024-01-06', 10)"),
            QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Datum, Dokument, RedBroj, Protokol) "
                           "VALUES ('02', '2024-01-06', 'Novi', 9, 10)"),
            QStringLiteral("UPDATE KalkMP0 SET IznosPDV = 210, TipkPDV = 2 WHERE Broj = 1"),
        }));
        // Rows 43 and 9 now stand after the costing's own, so a newly drawn number would be
        // neither 42 nor 8. The kind changes from 1 to 2 as well, and the row keeps 42 although it
        // moves to another series.
        QVERIFY2(k->Knjizi(1, 300), qPrintable(k->greska().opis));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM ura WHERE Protokol = 300")), 1);
        QCOMPARE(broj(ura.arg(QStringLiteral("RedBroj"))), 42);
        QCOMPARE(broj(ura.arg(QStringLiteral("Tip"))), 2);
        // The base follows the changed header: 210 / 0.21 = 1000.
        QCOMPARE(iz(ura.arg(QStringLiteral("OsnovicaOS"))), m("1000"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga WHERE Protokol = 300")), 1);
        QCOMPARE(broj(tk.arg(QStringLiteral("Id"))), id);
        QCOMPARE(broj(tk.arg(QStringLiteral("RedBroj"))), 8);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = 300")), 2);

        // A kind that has no VAT-book row leaves the existing one alone.
        QVERIFY(con().execute(QStringLiteral("UPDATE KalkMP0 SET TipkPDV = 4, IznosPDV = 189 WHERE Broj = 1")));
        QVERIFY(k->Knjizi(1, 300));
        QCOMPARE(broj(ura.arg(QStringLiteral("Tip"))), 2);
        QCOMPARE(iz(ura.arg(QStringLiteral("OsnovicaOS"))), m("1000"));
    }

    // The expected amounts come from dveStope(): the base is 1000 for two rates, 900 when only the
    // 21 % rate counts, and 1100 with the added line of 100 at 15 %. For wholesale the store is
    // charged 1306.80 x 1.21 + 120 x 1.07 = 1709.628, rounded to 1709.63.
    void bookRowsByYearAndKind_data()
    {
        QTest::addColumn<QString>("godina");
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("tkPrvi");         // trade-book Dokument of the first posting
        QTest::addColumn<QString>("tkDrugi");        // ... and of posting again
        QTest::addColumn<QString>("zaduzenje");
        QTest::addColumn<QString>("bezPdv");
        QTest::addColumn<QDate>("uraDatum");
        QTest::addColumn<QString>("osnovica");
        QTest::addColumn<QString>("porUku");
        // Before 2013 the trade book has no serial number and no amount without VAT.
        QTest::newRow("2012 retail") << QStringLiteral("2012") << 100 << QStringLiteral("Kalk. K-1") << QStringLiteral("K-1")
                                     << QStringLiteral("1426.80") << QStringLiteral("0") << QDate(2024, 6, 1)
                                     << QStringLiteral("1000") << QStringLiteral("196");
        // One supplier rate: the short book row, dated by the supplier's invoice.
        QTest::newRow("2005 retail") << QStringLiteral("2005") << 100 << QStringLiteral("Kalk. K-1") << QStringLiteral("K-1")
                                     << QStringLiteral("1426.80") << QStringLiteral("0") << QDate(2024, 5, 30)
                                     << QStringLiteral("900") << QStringLiteral("189");
        // Three rates: a line at 15 % adds the third base.
        QTest::newRow("2025 retail") << QStringLiteral("2025") << 100 << QStringLiteral("K-1") << QStringLiteral("K-1")
                                     << QStringLiteral("1541.80") << QStringLiteral("1292.15") << QDate(2024, 6, 1)
                                     << QStringLiteral("1100") << QStringLiteral("211");
        // Wholesale prices carry no VAT: the store is charged with it added.
        QTest::newRow("2024 wholesale") << QStringLiteral("2024") << 125 << QStringLiteral("K-1") << QStringLiteral("K-1")
                                        << QStringLiteral("1709.63") << QStringLiteral("1426.80") << QDate(2024, 6, 1)
                                        << QStringLiteral("1000") << QStringLiteral("196");
    }
    void bookRowsByYearAndKind()
    {
        QFETCH(QString, godina);
        QFETCH(int, promena);
        QFETCH(QString, tkPrvi);
        QFETCH(QString, tkDrugi);
        QFETCH(QString, zaduzenje);
        QFETCH(QString, bezPdv);
        QFETCH(QDate, uraDatum);
        QFETCH(QString, osnovica);
        QFETCH(QString, porUku);
        // The year is set before the engine is made. The structure flags further down are set to
        // match it by hand, because motor() always starts from the two-rate structure.
        app::appState().Godina = godina;
        const bool tri = godina == QLatin1String("2025");
        // The type decides the tables: below 122 the retail pair, from 122 the wholesale pair.
        const QString t = promena < 122 ? QStringLiteral("KalkMP") : QStringLiteral("Kalk");
        QVERIFY(vrsta(promena, true, true, true));
        QList<Linija> linije = dveStope();
        // One unit at 100, sold at 115 with no margin: 15 of VAT on both the buying and the
        // selling side. It adds 115 to the charge and 100 to the amount without VAT.
        if (tri)
            linije.append({1, 100, 0, 0, 100, 115, 0, 15, 15, 15, 15});
        QVERIFY(kalkulacija({.promena = promena}, linije, t));
        if (tri)
            QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkMP0 SET StopaPDV3 = 15, IznosPDV3 = 15")}));
        auto k = motor(promena);
        // Years are compared as text, which gives the right order because all of them have four
        // digits.
        k->bStruktura06 = godina >= QLatin1String("2006");
        k->bStruktura25 = tri;
        QVERIFY2(k->Knjizi(1, 400), qPrintable(k->greska().opis));
        const QString tk = QStringLiteral("SELECT %1 FROM TrgKnjiga WHERE Protokol = 400");
        QCOMPARE(vr(tk.arg(QStringLiteral("Dokument"))).toString(), tkPrvi);
        QCOMPARE(iz(tk.arg(QStringLiteral("Zaduzenje"))), *Money::parse(zaduzenje));
        QCOMPARE(iz(tk.arg(QStringLiteral("ZaduzenjeBezPdv"))), *Money::parse(bezPdv));
        QCOMPARE(broj(tk.arg(QStringLiteral("RedBroj"))), godina >= QLatin1String("2013") ? 1 : 0);
        const QString ura = QStringLiteral("SELECT %1 FROM ura WHERE Protokol = 400");
        QCOMPARE(vr(ura.arg(QStringLiteral("Datum"))).toDate(), uraDatum);
        QCOMPARE(iz(ura.arg(QStringLiteral("Osnovica"))), *Money::parse(osnovica));
        QCOMPARE(iz(ura.arg(QStringLiteral("PorUku"))), *Money::parse(porUku));
        // 15 / 0.15 = 100, worked back from the header's third VAT amount in the same way as the
        // other bases.
        QCOMPARE(iz(ura.arg(QStringLiteral("OsnovicaSS"))), tri ? m("100") : Money());
        QCOMPARE(iz(ura.arg(QStringLiteral("PdvSS"))), tri ? m("15") : Money());
        // Posting again under the same key must find the first row, even where its Dokument was
        // written with the "Kalk. " prefix; the count below would otherwise be 2.
        QVERIFY(k->Knjizi(1, 400));
        QCOMPARE(vr(tk.arg(QStringLiteral("Dokument"))).toString(), tkDrugi);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga")), 1);
    }

    // The line has 2 units at 12.10, which is 24.20. Where prices include VAT, the base is 24.20 /
    // 1.21 = 20.00; where they do not, the 24.20 is the base itself.
    void postingBasesByPriceMode_data()
    {
        QTest::addColumn<bool>("ceneFazno");
        QTest::addColumn<QString>("osnovica");
        QTest::newRow("prices with VAT") << true << QStringLiteral("20.00");
        QTest::newRow("prices without VAT") << false << QStringLiteral("24.20");
    }
    void postingBasesByPriceMode()
    {
        QFETCH(bool, ceneFazno);
        QFETCH(QString, osnovica);
        // The line bases themselves go into the book with this option.
        app::opcije().OpcijaPelva = true;
        QVERIFY(kalkulacija({.ceneFazno = ceneFazno}, {{2, 12.10, 0, 0, 10, 15, 4, 5.21, 4.20, 21, 21}}));
        auto k = motor();
        QVERIFY2(k->Knjizi(1, 301), qPrintable(k->greska().opis));
        QCOMPARE(iz(QStringLiteral("SELECT OsnovicaOS FROM ura WHERE Protokol = 301")), *Money::parse(osnovica));
        // Posting leaves the costing's price mode in the shared option as well; cleanup() resets
        // it with the other options.
        QCOMPARE(app::opcije().CeneAlkoholMpKalk, ceneFazno);
    }

    // Each row gives the fault to set up and a piece of the message that the caller must get to
    // see.
    void postingFailureLeavesEverything_data()
    {
        QTest::addColumn<QString>("kvar");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("trade book refuses") << QStringLiteral("trgknjiga") << QStringLiteral("trgovačke knjige");
        QTest::newRow("posting engine fails") << QStringLiteral("kontir") << QStringLiteral("Konto dobavljača");
        QTest::newRow("no posting engine") << QStringLiteral("bez kontira")
                                           << QStringLiteral("knjiženje u finansijsko nije dostupno");
        QTest::newRow("empty header value") << QStringLiteral("zaglavlje") << QStringLiteral("StopaPDV");
        QTest::newRow("invoice number too long") << QStringLiteral("dokument") << QStringLiteral("Dokument");
    }
    // The costing is posted once without a fault, then altered so that a second posting would
    // change every book, and then the fault is set. The second posting must fail, give its reason,
    // and leave the tables and the transaction state as they were.
    void postingFailureLeavesEverything()
    {
        QFETCH(QString, kvar);
        QFETCH(QString, poruka);
        QVERIFY(kalkulacija({}, dveStope()));
        QVERIFY(robno(300, QStringLiteral("02")));
        {
            auto k = motor();
            QVERIFY(k->Knjizi(1, 300));
        }
        // The next posting would draw a new key and change every book.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkMP0 SET Protokol = 0, IznosPDV = 100 WHERE Broj = 1"),
                           QStringLiteral("UPDATE KalkMP SET Protokol = 0, Cena = 140 WHERE Broj = 1")}));
        if (kvar == QLatin1String("trgknjiga")) {
            // PostgreSQL needs a function behind the trigger but takes both events in one trigger;
            // SQLite raises the error inside the trigger and needs one trigger per event. Both
            // events are blocked because the posting may insert or update the row.
            if (f->postgres())
                QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION zabrana() RETURNS trigger AS $$ BEGIN "
                                                  "RAISE EXCEPTION 'zabranjeno'; END $$ LANGUAGE plpgsql"),
                                   QStringLiteral("CREATE TRIGGER zabrana BEFORE INSERT OR UPDATE ON TrgKnjiga FOR EACH ROW "
                                                  "EXECUTE FUNCTION zabrana()")}));
            else
                QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER zabrana BEFORE INSERT ON TrgKnjiga "
                                                  "BEGIN SELECT RAISE(ABORT, 'zabranjeno'); END"),
                                   QStringLiteral("CREATE TRIGGER zabrana2 BEFORE UPDATE ON TrgKnjiga "
                                                  "BEGIN SELECT RAISE(ABORT, 'zabranjeno'); END")}));
        } else if (kvar == QLatin1String("kontir")) {
            snimak().kvar = true;
        } else if (kvar == QLatin1String("bez kontira")) {
            // Unlike a failing engine, there is no engine to ask at all; the costing posting has
            // to report this by itself.
            app::odjaviMotor(app::Kontir::ime());
        } else if (kvar == QLatin1String("zaglavlje")) {
            QVERIFY(con().execute(QStringLiteral("UPDATE KalkMP0 SET StopaPDV = NULL WHERE Broj = 1")));
        } else {
            QVERIFY(con().execute(QStringLiteral("UPDATE KalkMP0 SET BrFakture = '2024-000012345-77' WHERE Broj = 1")));
        }
        // Read only after the fault is set up, since some faults change the header themselves.
        const QStringList pre = stanje();
        auto k = motor();
        // The 0 asks for a new key. Together with the zeroed header and lines it means that the
        // key, too, must be taken back.
        QVERIFY(!k->Knjizi(1, 0));
        QVERIFY2(k->greska().opis.contains(poruka), qPrintable(k->greska().opis));
        // An empty value is reported with the document's number, so the user can find the costing
        // it belongs to.
        if (kvar == QLatin1String("zaglavlje"))
            QVERIFY(k->greska().opis.contains(QStringLiteral("K-1")));
        QCOMPARE(stanje(), pre);
        QVERIFY(!con().inTransaction());
    }

    // The posting fails on the empty rate while the caller's transaction is open. The transaction
    // must remain usable: the rate is mended, the posting repeated and everything committed
    // together.
    void postingInsideTheCallersTransaction()
    {
        QVERIFY(kalkulacija({}, dveStope()));
        QVERIFY(robno(300, QStringLiteral("02")));
        auto k = motor();
        QVERIFY(con().beginTrans() == ado::BeginResult::Started);
        QVERIFY(con().execute(QStringLiteral("UPDATE KalkMP0 SET Knjizeno = 1 WHERE Broj = 1")));
        QVERIFY(con().execute(QStringLiteral("UPDATE KalkMP0 SET StopaPDV = NULL WHERE Broj = 1")));
        QVERIFY(!k->Knjizi(1, 300));
        // Only the posting is undone: the caller's change and transaction stay.
        QVERIFY(con().inTransaction());
        QVERIFY(con().execute(QStringLiteral("UPDATE KalkMP0 SET StopaPDV = 21 WHERE Broj = 1")));
        QVERIFY2(k->Knjizi(1, 300), qPrintable(k->greska().opis));
        QVERIFY(con().commitTrans());
        // Knjizeno was set before the failed posting. Finding 1 after the commit shows that
        // undoing the posting did not go back to the start of the caller's transaction.
        QCOMPARE(broj(QStringLiteral("SELECT Knjizeno FROM KalkMP0 WHERE Broj = 1")), 1);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM ura WHERE Protokol = 300")), 1);
    }

    // Two cases of posting with key 0: one where a key can be drawn and one where the tables
    // needed for it are gone.
    void newKeyOrNone()
    {
        QVERIFY(kalkulacija({}, dveStope()));
        {
            // No key given or stored: a new one, in the header and every line.
            QVERIFY(robno(500, QStringLiteral("02")));
            auto k = motor();
            QVERIFY2(k->Knjizi(1, 0), qPrintable(k->greska().opis));
            // The key's value is not fixed by the test, only that it is positive and the same in
            // the header, in both lines and in the VAT book.
            const int p = broj(QStringLiteral("SELECT Protokol FROM KalkMP0 WHERE Broj = 1"));
            QVERIFY(p > 0);
            QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = 1 AND Protokol = ?"), {p}), 2);
            QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM ura WHERE Protokol = ?"), {p}), 1);
        }
        // PostgreSQL matches a quoted name exactly and folds an unquoted one to lower case, hence
        // the two spellings. None of the dropped tables is read by stanje(), so the comparison
        // below still works.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkMP0 SET Protokol = 0"), f->postgres() ? QStringLiteral("DROP TABLE autoincrement") : QStringLiteral("DROP TABLE \"Autoincrement\""),
                           QStringLiteral("DROP TABLE RobnoStavke"), QStringLiteral("DROP TABLE Robno")}));
        const QStringList pre = stanje();
        auto k = motor();
        QVERIFY(!k->Knjizi(1, 0));
        // The engine leaves the reason to its caller, who shows it once the
        // posting's transaction is gone.
        QCOMPARE(k->greska().opis,
                 QStringLiteral("Greška u knjiženju dokumenta. Nemoguće pronaći sledeći slobodan protokol!!!"));
        // The reason stands in greska() only. If the engine showed it as well, the user would see
        // it twice.
        QVERIFY(!f->messages.texts().contains(
            QStringLiteral("Greška u knjiženju dokumenta. Nemoguće pronaći sledeći slobodan protokol!!!")));
        QCOMPARE(stanje(), pre);
    }

    // The expected journal lines depend on how the sending store keeps its goods and on whether
    // transfers go into separate orders.
    void transfers_data()
    {
        QTest::addColumn<QString>("posiljalac");
        QTest::addColumn<bool>("odvojeno");
        QTest::newRow("from a shop, one order") << QStringLiteral("02") << false;
        QTest::newRow("from a shop, orders apart") << QStringLiteral("02") << true;
        QTest::newRow("from a warehouse kept at purchase prices") << QStringLiteral("03") << false;
        QTest::newRow("from a warehouse kept at selling prices") << QStringLiteral("01") << false;
        QTest::newRow("from a warehouse kept at selling prices, orders apart") << QStringLiteral("01") << true;
    }
    // Posts a transfer into "06" under key 700 whose goods-ledger document names 701 as its pair.
    // The test checks that the counterpart in the sending store is found, tied to 701 and entered
    // in that store's trade book.
    void transfers()
    {
        QFETCH(QString, posiljalac);
        QFETCH(bool, odvojeno);
        app::opcije().KnjiziPrenoseOdvojeno = odvojeno;
        const bool izProdavnice = posiljalac == QLatin1String("02");
        // The transfer into "06" and its counterpart in the sending store.
        QVERIFY(kalkulacija({.broj = 1, .promena = 110, .objekat = QStringLiteral("06"), .uObjekat = posiljalac,
                             .dokument = QStringLiteral("P-1"), .brFakture = QStringLiteral("O-9"), .tipk = 0},
                            {{10, 10, 0, 0, 10, 15, 50, 26.03, 0, 21, 21}}));
        // The two name each other: this one's Dokument is the transfer's invoice number and the
        // other way round, and the stores are swapped. Its quantity is negative because the goods
        // leave the store.
        QVERIFY(kalkulacija({.broj = 2, .promena = 110, .objekat = posiljalac, .uObjekat = QStringLiteral("06"),
                             .dokument = QStringLiteral("O-9"), .brFakture = QStringLiteral("P-1"),
                             .fakturaZtr = QStringLiteral("PRENOS"), .iznos = 0, .tipk = 0},
                            {{-10, 10, 0, 0, 10, 12, -20, -20.83, 0, 21, 21}}));
        // A costing of another store under the same number stays as it was.
        QVERIFY(kalkulacija({.broj = 3, .promena = 110, .objekat = QStringLiteral("06"), .uObjekat = posiljalac,
                             .dokument = QStringLiteral("O-9"), .brFakture = QStringLiteral("X"),
                             .fakturaZtr = QStringLiteral("PRENOS"), .tipk = 0},
                            {}));
        QVERIFY(robno(700, QStringLiteral("06"), 701));
        QVERIFY(robno(701, posiljalac));
        auto k = motor(110, QStringLiteral("06"), 1);
        QVERIFY2(k->Knjizi(1, 700), qPrintable(k->greska().opis));

        // Out of a shop its counterpart posts the shop's side; out of a
        // warehouse kept at selling prices the pair posts the warehouse's
        // side at the value it gives the goods at, against the transit line.
        const bool poProdajnim = posiljalac == QLatin1String("01");
        // From "03" only the transfer itself is posted; there the transit line is moved onto the
        // warehouse's account and no second call is needed.
        QCOMPARE(snimak().pozivi.size(), izProdavnice || poProdajnim ? 2 : 1);
        QCOMPARE(snimak().pozivi[0].protokol, 700);
        // 10 x 15, the value at the receiving shop's price.
        QCOMPARE(snimak().pozivi[0].prodVred, m("150"));
        const QString tranzitne = QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = ? AND Konto = ?");
        if (izProdavnice) {
            const Poziv& p = snimak().pozivi[1];
            QCOMPARE(p.protokol, 701);
            QCOMPARE(p.objekat, posiljalac);
            QCOMPARE(p.uObjekat, QStringLiteral("06"));
            QCOMPARE(p.dokument, QStringLiteral("O-9"));
            QCOMPARE(p.faktura, QStringLiteral("P-1"));
            // The sending shop gives the goods off at its own price: -10 x 12 = -120.
            QCOMPARE(p.prodVred, m("-120"));
            // Posted apart, both sides keep their transit line, each on the account of the other
            // store. In one order the two lines are removed.
            QCOMPARE(broj(tranzitne, {700, prelazniKonto(posiljalac)}), odvojeno ? 1 : 0);
            QCOMPARE(broj(tranzitne, {701, prelazniKonto(QStringLiteral("06"))}), odvojeno ? 1 : 0);
        } else if (poProdajnim) {
            const Poziv& p = snimak().pozivi[1];
            QCOMPARE(p.clan, QStringLiteral("KnjiziUlazPrenos"));
            QCOMPARE(p.protokol, 701);
            QCOMPARE(p.objekat, posiljalac);
            // The warehouse's side is valued at the transfer's 150 with the sign turned, not at
            // the -120 of the counterpart costing.
            QCOMPARE(p.prodVred, m("-150"));
            QCOMPARE(broj(tranzitne, {700, prelazniKonto(posiljalac)}), 1);
        } else {
            master::Objekat magacin;
            magacin.setObjekat(posiljalac);
            QCOMPARE(broj(tranzitne, {700, prelazniKonto(posiljalac)}), 0);
            // The transit line is the last one the recorder writes, so the highest RedBroj shows
            // which account it has been moved to.
            QCOMPARE(vr(QStringLiteral("SELECT Konto FROM tPromet WHERE Protokol = 700 ORDER BY RedBroj DESC")).toString(),
                     magacin.KontoObj);
        }
        // The counterpart is tied to the paired document.
        QCOMPARE(broj(QStringLiteral("SELECT Protokol FROM KalkMP0 WHERE Broj = 2")), 701);
        QCOMPARE(broj(QStringLiteral("SELECT Knjizeno FROM KalkMP0 WHERE Broj = 2")), 1);
        QCOMPARE(broj(QStringLiteral("SELECT Protokol FROM KalkMP WHERE Broj = 2")), 701);
        QCOMPARE(broj(QStringLiteral("SELECT Protokol FROM KalkMP0 WHERE Broj = 3")), 0);
        QCOMPARE(k->BrojPrenosa(), 2);
        // The engine holds the transfer's own totals afterwards.
        QCOMPARE(k->Iznos, m("150"));

        // The sending store's trade book: the counterpart's number, its own serial.
        const QString tk = QStringLiteral("SELECT %1 FROM TrgKnjiga WHERE Protokol = 701");
        QCOMPARE(vr(tk.arg(QStringLiteral("Objekat"))).toString(), posiljalac);
        QCOMPARE(vr(tk.arg(QStringLiteral("Dokument"))).toString(), QStringLiteral("O-9"));
        QCOMPARE(iz(tk.arg(QStringLiteral("Zaduzenje"))), m("-120"));
        // The serial runs per store, so the sending store's first row gets 1 although the transfer
        // has a row of its own in "06".
        QCOMPARE(broj(tk.arg(QStringLiteral("RedBroj"))), 1);
        QCOMPARE(vr(QStringLiteral("SELECT Dokument FROM TrgKnjiga WHERE Protokol = 700")).toString(),
                 QStringLiteral("P-1"));
        // Posting again finds both rows by their keys. The counterpart's Dokument gets a prefix
        // the second time, while the count stays at 2.
        QVERIFY(k->Knjizi(1, 700));
        QCOMPARE(vr(tk.arg(QStringLiteral("Dokument"))).toString(), QStringLiteral("Kalk.prenos O-9"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga")), 2);
    }

    // The same transfers through the program's own automatic posting: the
    // transit lines it writes are the ones the costing posting removes (from
    // a shop) or moves onto the warehouse's account; deleting the posted
    // transfer leaves no line of it in the automatic orders.
    void transfersWithLedgerPosting_data()
    {
        QTest::addColumn<QString>("posiljalac");
        QTest::newRow("from a shop") << QStringLiteral("02");
        QTest::newRow("from a warehouse kept at purchase prices") << QStringLiteral("03");
        QTest::newRow("from a warehouse kept at selling prices") << QStringLiteral("01");
    }
    // Runs the transfers with ledger::Kontir in place of the recorder, so the lines it writes and
    // the ones the costing posting looks for have to agree on key and account.
    void transfersWithLedgerPosting()
    {
        QFETCH(QString, posiljalac);
        const bool izProdavnice = posiljalac == QLatin1String("02");
        QString why;
        // The real engine needs more tables than init() creates, so the working database is built
        // here first.
        QVERIFY2(db::createWorkingDatabase(con(), &why), qPrintable(why));
        app::Konta& konta = app::konta();
        konta.KontoDobavljaci = QStringLiteral("4330");
        konta.KontoPorez = QStringLiteral("4700");
        konta.KontoZavTrosak = QStringLiteral("4942");
        // Registered under the same name, it takes the place of the recorder set up by init();
        // cleanup() removes it by that name.
        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<ledger::Kontir>(); });
        // A transfer is an internal movement: no supplier, a transit account.
        QVERIFY(con().execute(QStringLiteral("UPDATE VrstePromena SET Interni = 1 WHERE Promena = 110")));
        QVERIFY(kalkulacija({.broj = 1, .promena = 110, .objekat = QStringLiteral("06"), .uObjekat = posiljalac,
                             .dokument = QStringLiteral("P-1"), .brFakture = QStringLiteral("O-9"), .tipk = 0},
                            {{10, 10, 0, 0, 10, 15, 50, 26.03, 0, 21, 21}}));
        QVERIFY(kalkulacija({.broj = 2, .promena = 110, .objekat = posiljalac, .uObjekat = QStringLiteral("06"),
                             .dokument = QStringLiteral("O-9"), .brFakture = QStringLiteral("P-1"),
                             .fakturaZtr = QStringLiteral("PRENOS"), .iznos = 0, .tipk = 0},
                            {{-10, 10, 0, 0, 10, 12, -20, -20.83, 0, 21, 21}}));
        // The transfer names its pair; the pair, as the goods posting
        // writes it, names none.
        QVERIFY(robno(700, QStringLiteral("06"), 701));
        QVERIFY(robno(701, posiljalac));
        // The pair's line as the goods posting writes it: the warehouse gives
        // the goods at its selling price, at their purchase price.
        QVERIFY2(con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                              "Cena, NabCena) SELECT 701, 1, ?, MIN(Sifra), -10, 0, 15, 12.1 FROM Artikli"),
                               {posiljalac}),
                 qPrintable(con().lastErrorText()));
        auto k = motor(110, QStringLiteral("06"), 1);
        QVERIFY2(k->Knjizi(1, 700), qPrintable(k->greska().opis));
        const QString tranzitne = QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol IN (700, 701) "
                                                 "AND Konto IN (?, ?)");
        const QVariantList prelazni{prelazniKonto(posiljalac), prelazniKonto(QStringLiteral("06"))};
        QVERIFY(broj(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = 700")) > 0);

        // Out of a warehouse kept at selling prices the pair's own lines
        // take the goods off its account at their selling value, against a
        // transit line that cancels the receiving side's.
        const bool poProdajnim = posiljalac == QLatin1String("01");
        // From "01" one transit line stands under each of the two keys; from the other stores none
        // is left.
        QCOMPARE(broj(tranzitne, prelazni), poProdajnim ? 2 : 0);
        // The two lines have to cancel each other across both accounts. With no lines the sum is
        // NULL, and NzIznos makes that zero too.
        QCOMPARE(MojModul::NzIznos(vr(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Protokol IN "
                                                    "(700, 701) AND Konto IN (?, ?)"),
                                     prelazni)),
                 Money());
        if (!izProdavnice) {
            master::Objekat magacin(&con());
            magacin.setObjekat(posiljalac);
            // The warehouse's account is found under its own key 701 when the pair posts its side,
            // and under the transfer's key 700 when the transit line was moved onto it.
            QVERIFY(broj(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = ? AND Konto = ?"),
                         {poProdajnim ? 701 : 700, magacin.KontoObj})
                    > 0);
        }

        // Deleted after un-posting: nothing of it stays in the automatic orders.
        QVERIFY(con().execute(QStringLiteral("UPDATE KalkMP0 SET Protokol = 700, Knjizeno = 1 WHERE Broj = 1")));
        app::opcije().Zabrana = false;
        // Answers the message that comes up on the way with Cancel; the costing is still expected
        // to be deleted.
        f->messages.answer(MsgCancel);
        costing::BrisanjeKalkulacije brisanje(con(), QStringLiteral("KalkMP"), 110);
        QCOMPARE(brisanje.BrisiKalkulaciju(1), costing::BrisanjeKalkulacije::Ishod::Obrisana);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = 700")), 0);
        // Checks both keys: the transit line of the pair under 701 must go together with the lines
        // of the transfer.
        QCOMPARE(broj(tranzitne, prelazni), 0);
    }

    // An empty clan means that no second call is expected, and the amount is then not looked at.
    void pairedDocumentsPostedApart_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<bool>("odvojeno");
        QTest::addColumn<QString>("clan");
        QTest::addColumn<QString>("iznos");
        QTest::newRow("127 in one order") << 127 << false << QString() << QString();
        QTest::newRow("127 apart") << 127 << true << QStringLiteral("KnjiziIzlazPrenos") << QStringLiteral("150");
        QTest::newRow("111 apart") << 111 << true << QStringLiteral("KnjiziUlazPrenos") << QStringLiteral("-150");
    }
    // Covers document types whose pair is another goods document and not a counterpart costing.
    // Only the calls to the posting engine are checked, so the type is set up without the VAT book
    // and the trade book.
    void pairedDocumentsPostedApart()
    {
        QFETCH(int, promena);
        QFETCH(bool, odvojeno);
        QFETCH(QString, clan);
        QFETCH(QString, iznos);
        app::opcije().KnjiziPrenoseOdvojeno = odvojeno;
        QVERIFY(vrsta(promena, true, false, false));
        // Types from 122 are wholesale costings.
        QVERIFY(kalkulacija({.broj = 1, .promena = promena, .objekat = QStringLiteral("02"),
                             .uObjekat = QStringLiteral("01"), .tipk = 0},
                            {{10, 10, 0, 0, 10, 15, 50, 26.03, 0, 21, 21}},
                            promena < 122 ? QStringLiteral("KalkMP") : QStringLiteral("Kalk")));
        QVERIFY(robno(800, QStringLiteral("02"), 801));
        QVERIFY(robno(801, QStringLiteral("01")));
        auto k = motor(promena, QStringLiteral("02"), 1);
        QVERIFY2(k->Knjizi(1, 800), qPrintable(k->greska().opis));
        QCOMPARE(snimak().pozivi.size(), clan.isEmpty() ? 1 : 2);
        if (!clan.isEmpty()) {
            // The second call speaks for the pair: key 801 and the two stores swapped. Its value
            // is the costing's 10 x 15 = 150, positive for type 127 and negative for type 111.
            const Poziv& p = snimak().pozivi[1];
            QCOMPARE(p.clan, clan);
            QCOMPARE(p.protokol, 801);
            QCOMPARE(p.objekat, QStringLiteral("01"));
            QCOMPARE(p.uObjekat, QStringLiteral("02"));
            QCOMPARE(p.prodVred, *Money::parse(iznos));
        }
    }
};

// Expands to the program's entry point. The .moc include after it is needed because a Q_OBJECT
// class declared in a .cpp file has no header from which its meta-object code could be built.
VRK_TEST_MAIN(TstZbirKnjizenje)
#include "tst_zbirknjizenje.moc"
