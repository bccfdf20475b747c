// The write-off engine on SQLite and PostgreSQL, through the headless
// session over the real stock engine, automatic posting and VAT books: the
// tables and types of an older book, the numbers of new records under two
// connections, the footers, the record's VAT per rate in the goods ledger,
// the journal, the VAT book and the print, postings and re-postings that
// are all or nothing, and deletion with the un-posting.
#include "testsupport/TestMain.h"
#include "OtpisFixture.h"

#include "core/registry/Motori.h"
#include "costing/engine/BrisanjeKalkulacije.h"
#include "costing/engine/ProcedureKalkulacija.h"
#include "costing/engine/ZapisnikKalkulacije.h"
#include "db/Ddl.h"
#include "db/Vrednosti.h"
#include "goods/writeoff/OtpisPodaci.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;
using goods::IshodOtpisa;
using goods::OtpisPodaci;

namespace tst_otpis_detail {

using R = test::OtpisFixture::Red;

// An automatic posting that fails, as one with a broken chart would.
class KontirKojiPada : public app::Kontir
{
public:
    app::KontirIshod Knjizi(qint32, qint32, const QDate&, const QString&, const QString&, const QString&, const QDate&,
                            const QString&, const QString&, Money, Money, const QString&, Money) override
    {
        return app::KontirIshod::greska(7, QStringLiteral("Konto nije u kontnom planu"));
    }
    app::KontirIshod KnjiziRac(qint32, qint32, const QString&, const QDate&, const QString&, const QString&,
                               const QString&, const QDate&, const QString&, const QString&, Money, Money,
                               const QString&) override
    {
        return false;
    }
};

} // namespace tst_otpis_detail

using namespace tst_otpis_detail;

// A write-off of a type a new book keeps out of the ledger takes its goods
// off the warehouse's stock while the stock account keeps them, until the
// bookkeeper books the write-off by hand.
VRK_KNJIGA_SE_NE_SLAZE("postsToStockAndPostsAgain", "Zaliha 01 (konto 1320)",
                       "write-off 501 is out of the ledger as a new book has it, so the stock "
                       "is lower than its account by the goods written off");
VRK_KNJIGA_SE_NE_SLAZE("deleteTakesThePostingBack", "Zaliha 01 (konto 1320)",
                       "write-off 501, out of the ledger as a new book has it, stays posted "
                       "after its refused deletion, so the stock is lower than its account");

class TstOtpis : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::OtpisFixture> f;

    std::unique_ptr<OtpisPodaci> podaci() { return std::make_unique<OtpisPodaci>(f->con()); }
    QString jedan(const QString& sql, const QVariantList& v = {}) { return f->jedan(sql, v); }
    int broj(const QString& sql, const QVariantList& v = {}) { return f->con().scalar(sql, v).toInt(); }
    // Makes a delete of the goods ledger's lines fail, as a lock or a broken
    // table would.
    bool zabraniBrisanjeStavki()
    {
        if (f->con().dialect() == ado::Dialect::Sqlite)
            return f->izvrsi({QStringLiteral("CREATE TRIGGER ZabranaBrisanja BEFORE DELETE ON RobnoStavke BEGIN "
                                             "SELECT RAISE(ABORT, 'brisanje zabranjeno'); END")});
        return f->izvrsi({QStringLiteral("CREATE FUNCTION zabrana_brisanja() RETURNS trigger AS $$ BEGIN "
                                         "RAISE EXCEPTION 'brisanje zabranjeno'; END $$ LANGUAGE plpgsql"),
                          QStringLiteral("CREATE TRIGGER ZabranaBrisanja BEFORE DELETE ON RobnoStavke "
                                         "FOR EACH ROW EXECUTE FUNCTION zabrana_brisanja()")});
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::OtpisFixture>();
        if (!f->pripremiOtpis(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
    }
    void cleanup()
    {
        f.reset();
        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<ledger::Kontir>(); });
    }

    // An older book gets the tables from their declaration and keeps the
    // types it has; a header takes its lines with it.
    void tablesOfAnOlderBook()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Otpis"), QStringLiteral("DROP TABLE Otpis0")}));
        auto p = podaci();
        QVERIFY(p->KreirajTabele());
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM VrstePromena WHERE Promena BETWEEN 501 AND 507")), 7);
        QVERIFY(f->zapisnik(1, 501, QStringLiteral("RA-0001"), false, {{f->kA, 1, "2.00", 21}, {f->kB, 1, "3.00", 7}}));
        // A location code of ten characters fits.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Otpis0 SET Objekat = 'MAGACIN-10' WHERE Broj = 1")));
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM Otpis0 WHERE Broj = 1")));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Otpis")), 0);

        // A book with a type of its own at 510 gets none of the seven.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM VrstePromena WHERE Promena >= 500"),
                           QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, UI) VALUES (510, 'Moj otpis', 'I')")}));
        QVERIFY(p->KreirajTabele());
        QCOMPARE(f->redovi(QStringLiteral("SELECT Promena FROM VrstePromena WHERE Promena >= 500")), QStringList{"510"});
    }

    void numbersOfNewRecords()
    {
        auto p = podaci();
        QCOMPARE(p->predloziBroj(), 1);
        QCOMPARE(p->predloziDokument(501), QStringLiteral("RA-0001"));
        QVERIFY(f->zapisnik(4, 502, QStringLiteral("RA-0007"), false, {}));
        QVERIFY(f->zapisnik(5, 501, QStringLiteral("RA-0003"), false, {}));
        QCOMPARE(p->predloziBroj(), 6);
        // Types sharing a prefix share its numbers, whatever the type.
        QCOMPARE(p->predloziDokument(501), QStringLiteral("RA-0008"));
        QCOMPARE(p->predloziDokument(505), QStringLiteral("RA-0008"));
        QCOMPARE(p->predloziDokument(506), QStringLiteral("RE-0001"));

        // Two workstations propose the same numbers; the second to save gets
        // the next ones.
        const qint32 predlog = p->predloziBroj();
        const QString dokument = p->predloziDokument(501);
        ado::Connection druga;
        QVERIFY(druga.open(f->database->spec()));
        for (ado::Connection* c : {&f->con(), &druga}) {
            OtpisPodaci o(*c);
            ado::Transaction t(*c);
            QVERIFY(t.isActive());
            const auto b = o.uzmiBrojeve(predlog, 501, dokument);
            QVERIFY(b);
            QVERIFY(c->execute(QStringLiteral("INSERT INTO Otpis0 (Broj, Dokument, Promena) VALUES (?, ?, 501)"),
                               {b->broj, b->dokument}));
            QVERIFY(t.commit());
        }
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, Dokument FROM Otpis0 WHERE Broj >= 6 ORDER BY Broj")),
                 (QStringList{"6|RA-0008", "7|RA-0009"}));
    }

    void footersRoundHalfToEven_data()
    {
        QTest::addColumn<QString>("cena");
        QTest::addColumn<QString>("zbir");
        QTest::newRow("0.005") << "0.005" << "0.00";
        QTest::newRow("0.015") << "0.015" << "0.02";
    }
    void footersRoundHalfToEven()
    {
        QFETCH(QString, cena);
        QFETCH(QString, zbir);
        QVERIFY(f->zapisnik(1, 501, QStringLiteral("RA-0001"), false, {}));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Otpis (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, NabCena) "
                                                "VALUES (1, 1, ?, 1, ?, ?, ?)"),
                                 {f->kA, QVariant::fromValue(*Money::parse(cena)), QVariant::fromValue(*Money::parse(cena)),
                                  QVariant::fromValue(*Money::parse(cena))}));
        const auto z = podaci()->zbirovi(1);
        QVERIFY(z && z->imaStavki);
        QCOMPARE(z->nabavna.toString(2), zbir);
        QCOMPARE(z->prodajna.toString(2), zbir);
        QCOMPARE(z->iznos.toString(2), zbir);
        const auto prazan = podaci()->zbirovi(99);
        QVERIFY(prazan && !prazan->imaStavki && prazan->iznos.isZero());
    }

    // The built-in types post to stock only: one output document, a line per
    // item, the same key and stock when posted again.
    void postsToStockAndPostsAgain()
    {
        auto p = podaci();
        QVERIFY(f->zapisnik(1, 501, QStringLiteral("RA-0001"), false, {}));
        QCOMPARE(p->Knjizi(1).stanje, IshodOtpisa::NemaStavki);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Robno")), 2);

        QVERIFY(f->zapisnik(2, 501, QStringLiteral("RA-0002"), false,
                            {{f->kA, 2, "4.00", 21}, {f->kA, 1, "4.00", 21}, {f->kB, 1, "2.00", 7}}));
        const IshodOtpisa i = p->Knjizi(2);
        QVERIFY2(i.uspeh(), qPrintable(i.razlog));
        QCOMPARE(i.status, QStringLiteral("Proknjizen u robno, Dokument nije proknjizen u finansijsko knjigovodstvo"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Promena, Dokument, Objekat, Partner FROM Robno WHERE Protokol = ?"), {i.protokol}),
                 QStringList{"501|RA-0002|01|0000"});
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Izlaz FROM RobnoStavke WHERE Protokol = ? ORDER BY Sifra"), {i.protokol}),
                 (QStringList{"10|3.00", "11|1.00"}));
        QCOMPARE(f->zalihe(f->kA), 7.0);
        QCOMPARE(f->zalihe(f->kB), 4.0);
        QCOMPARE(f->redovi(QStringLiteral("SELECT Protokol, Knjizeno FROM Otpis0 WHERE Broj = 2")),
                 QStringList{QStringLiteral("%1|1").arg(i.protokol)});
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Otpis WHERE Broj = 2 AND Protokol = ?"), {i.protokol}), 3);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = ?"), {i.protokol}), 0);

        const IshodOtpisa opet = p->Knjizi(2);
        QVERIFY2(opet.uspeh(), qPrintable(opet.razlog));
        QCOMPARE(opet.protokol, i.protokol);
        QCOMPARE(f->zalihe(f->kA), 7.0);
        QCOMPARE(f->zalihe(f->kB), 4.0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol = ?"), {i.protokol}), 1);
    }

    // A journalled type: the record's VAT per rate, the same in the goods
    // ledger, the journal, the VAT book and the print; the stock as a
    // rebuild leaves it.
    void vatOfARecordAgreesEverywhere_data()
    {
        // Lines as "item quantity price rate", separated by ";".
        QTest::addColumn<QString>("redovi");
        QTest::addColumn<bool>("saPorezom");
        QTest::addColumn<QString>("pdv");
        // The output book's row: its total, then base and VAT of the general,
        // the reduced and the 15 % rate.  The purchase value (1.00 a piece)
        // is in none of them.  The lines are at the warehouse's own prices
        // (A 10, B 5), the prices its stock comes off at.
        QTest::addColumn<QString>("knjiga");
        QTest::newRow("two rates") << "10 8 10.00 21;11 4 5.00 7" << true << "18.20"
                                   << "118.20|80.00|16.80|20.00|1.40|0.00|0.00";
        // Rounded once over the whole it would be 0.21.
        QTest::newRow("per rate") << "10 0.05 10.00 21;11 0.3 5.00 7" << true << "0.20"
                                  << "2.20|0.50|0.10|1.50|0.10|0.00|0.00";
        QTest::newRow("15 and 7 %") << "10 2 10.00 15;11 2 5.00 7" << true << "3.70"
                                    << "33.70|0.00|0.00|10.00|0.70|20.00|3.00";
        QTest::newRow("tax off") << "10 8 10.00 21;11 4 5.00 7" << false << "0.00"
                                 << "0.00|0.00|0.00|0.00|0.00|0.00|0.00";
    }
    void vatOfARecordAgreesEverywhere()
    {
        QFETCH(QString, redovi);
        QFETCH(bool, saPorezom);
        QFETCH(QString, pdv);
        QFETCH(QString, knjiga);
        QList<QByteArray> cene;
        QList<R> linije;
        for (const QString& r : redovi.split(u';')) {
            const QStringList d = r.split(u' ');
            cene << d.at(2).toLatin1();
            linije << R{d.at(0).toInt(), d.at(1).toDouble(), nullptr, d.at(3).toDouble()};
        }
        for (qsizetype n = 0; n < linije.size(); ++n)
            linije[n].cena = cene.at(n).constData();
        QVERIFY(f->uKnjige(503));
        QVERIFY(f->zapisnik(1, 503, QStringLiteral("RA-0001"), saPorezom, linije));
        auto p = podaci();
        const IshodOtpisa i = p->Knjizi(1);
        QVERIFY2(i.uspeh(), qPrintable(i.razlog));
        QVERIFY(i.uFinansijsko);
        QCOMPARE(i.status, QStringLiteral("Proknjizen u robno, Proknjizen u finansijsko knjigovodstvo"));
        const auto racun = p->pdv(1);
        QVERIFY(racun);
        QCOMPARE(racun->porez().toString(2), pdv);
        // The journal credits the VAT account with it.
        const QString uKnjizi = MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT SUM(Potrazuje) FROM tPromet "
                                                                                 "WHERE Protokol = ? AND Konto LIKE '4700%'"),
                                                                  {i.protokol}))
                                    .toString(2);
        QCOMPARE(uKnjizi, pdv);
        if (saPorezom) {
            QCOMPARE(jedan(QStringLiteral("SELECT COALESCE(PorObvez, 0) + COALESCE(PorPotr, 0) + COALESCE(PorObvezNs, 0) + "
                                          "COALESCE(PorObvezSs, 0) FROM ira WHERE Tip = 3 AND Protokol = ?"),
                           {i.protokol}),
                     pdv);
        }
        // The book's row, rate by rate, is the record's VAT by the same rule.
        QSqlQuery red;
        QVERIFY(f->con().select(red,
                                QStringLiteral("SELECT IznosRn, OsnObvez, PorObvez, OsnObvezNS, PorObvezNs, OsnObvezSs, "
                                               "PorObvezSs FROM ira WHERE Tip = 3 AND Protokol = ?"),
                                {i.protokol}));
        QVERIFY(red.next());
        QStringList kolone;
        for (int k = 0; k < 7; ++k)
            kolone << MojModul::NzIznos(red.value(k)).toString(2);
        QCOMPARE(kolone.join(u'|'), knjiga);
        QVERIFY(!red.next());
        // The stock the posting left is what a rebuild of the location gives.
        const QStringList stanje = f->redovi(QStringLiteral("SELECT Sifra, Zalihe FROM Stanje WHERE Objekat = '01' ORDER BY Sifra"));
        goods::clsRobno r;
        r.setKonekcija(&f->con());
        r.setObjekat(QStringLiteral("01"));
        QVERIFY(r.AzurirajLager(0, false));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Zalihe FROM Stanje WHERE Objekat = '01' ORDER BY Sifra")), stanje);
    }

    // A journalled type without an automatic posting installed is refused
    // before anything is written.
    void journalledTypeNeedsTheLedger()
    {
        QVERIFY(f->uKnjige(503));
        QVERIFY(f->zapisnik(1, 503, QStringLiteral("RA-0001"), true, {{f->kA, 1, "4.00", 21}}));
        app::registrujMotor(app::Kontir::ime(), [] { return std::unique_ptr<app::Kontir>(); });
        const QStringList pre = f->knjige();
        const IshodOtpisa i = podaci()->Knjizi(1);
        QCOMPARE(i.stanje, IshodOtpisa::Greska);
        QVERIFY2(i.razlog.contains(app::Kontir::porukaNedostupno()), qPrintable(i.razlog));
        QVERIFY2(i.razlog.contains(QStringLiteral("RA-0001")), qPrintable(i.razlog));
        QCOMPARE(f->knjige(), pre);
    }

    // A failure in the ledger step, or on the second line of a re-posting,
    // leaves every table as it was, the earlier posting included.
    void failedPostingLeavesTheBooks()
    {
        QVERIFY(f->uKnjige(503));
        QVERIFY(f->zapisnik(1, 503, QStringLiteral("RA-0001"), true, {{f->kA, 2, "10.00", 21}, {f->kB, 1, "5.00", 7}}));
        auto p = podaci();
        const IshodOtpisa prvi = p->Knjizi(1);
        QVERIFY2(prvi.uspeh(), qPrintable(prvi.razlog));
        const QStringList posle = f->knjige();
        QVERIFY(!f->redovi(QStringLiteral("SELECT Konto FROM tPromet WHERE Protokol = ?"), {prvi.protokol}).isEmpty());

        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<KontirKojiPada>(); });
        const IshodOtpisa k = p->Knjizi(1);
        QCOMPARE(k.stanje, IshodOtpisa::Greska);
        QVERIFY2(k.razlog.contains(QStringLiteral("Konto nije u kontnom planu")), qPrintable(k.razlog));
        QCOMPARE(f->knjige(), posle);

        // The second line's item is gone from the code list meanwhile.
        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<ledger::Kontir>(); });
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Otpis SET Sifra = 99 WHERE Broj = 1 AND RedBroj = 2")));
        const QStringList izmenjeno = f->knjige();
        const IshodOtpisa s = p->Knjizi(1);
        QCOMPARE(s.stanje, IshodOtpisa::Greska);
        QVERIFY2(s.razlog.contains(QStringLiteral("99")), qPrintable(s.razlog));
        QCOMPARE(f->knjige(), izmenjeno);
        QCOMPARE(f->zalihe(f->kA), 8.0);
    }

    // Every document written into the goods ledger line by line that takes
    // goods off a location kept at selling prices takes them off at the
    // price the location keeps (A 10, B 5), whatever price it was written
    // at, at the warehouse and at the shop: the stock stays its quantity at
    // that price and the location's stock account follows the stock,
    // posted, posted again and taken back.
    // The price written stays the line's selling price; a write-off's VAT
    // is the record's own, as its footer and print show it.
    void lineByLineOutputsLeaveAtTheLocationsPrice_data()
    {
        QTest::addColumn<QString>("dokument");  // otpis, utrosak (a costing's consumption), zapisnik (receipt record)
        QTest::addColumn<QString>("objekat");    // the warehouse 01, or the shop S12 (its prices with VAT)
        QTest::addColumn<int>("promena");
        QTest::addColumn<bool>("saPorezom");
        QTest::addColumn<QString>("cenaA");
        QTest::addColumn<QString>("cenaB");
        // The record's VAT: the journal's and the book's.
        QTest::addColumn<QString>("pdv");
        QTest::newRow("write-off above the price") << "otpis" << "01" << 503 << true << "100.00" << "50.00" << "45.50";
        QTest::newRow("write-off below, tax off") << "otpis" << "01" << 502 << false << "4.00" << "2.00" << "0.00";
        QTest::newRow("write-off at the price") << "otpis" << "01" << 503 << true << "10.00" << "5.00" << "4.55";
        QTest::newRow("consumption of a costing") << "utrosak" << "01" << 227 << false << "100.00" << "50.00" << "0.00";
        QTest::newRow("receipt record's shortage") << "zapisnik" << "01" << 135 << false << "10.00" << "5.00" << "0.00";
        QTest::newRow("shop's write-off") << "otpis" << "S12" << 503 << true << "100.00" << "50.00" << "45.50";
        QTest::newRow("shop's consumption") << "utrosak" << "S12" << 227 << false << "4.00" << "2.00" << "0.00";
        QTest::newRow("shop's receipt record") << "zapisnik" << "S12" << 135 << false << "10.00" << "5.00" << "0.00";
    }
    void lineByLineOutputsLeaveAtTheLocationsPrice()
    {
        QFETCH(QString, dokument);
        QFETCH(QString, objekat);
        QFETCH(int, promena);
        QFETCH(bool, saPorezom);
        QFETCH(QString, cenaA);
        QFETCH(QString, cenaB);
        QFETCH(QString, pdv);
        const QDate datum(2025, 3, 5);
        const QString konto = objekat == QLatin1String("01") ? QStringLiteral("1320") : QStringLiteral("134012");
        if (objekat != QLatin1String("01"))
            QVERIFY(f->ulaz(objekat, f->kA, 10, 4) && f->ulaz(objekat, f->kB, 5, 2)
                    && f->izvrsi({QStringLiteral("UPDATE Stanje SET Cena = 10 WHERE Sifra = 10"),
                                  QStringLiteral("UPDATE Stanje SET Cena = 5 WHERE Sifra = 11")}));
        // Item A 2 pieces, B 1, at the prices written.
        qint32 protokol = 0;
        std::function<bool()> knjizi;
        if (dokument == QLatin1String("otpis")) {
            QVERIFY(f->uKnjige(promena));
            QVERIFY(f->zapisnik(1, promena, QStringLiteral("RA-0001"), saPorezom,
                                {{f->kA, 2, qPrintable(cenaA), 21}, {f->kB, 1, qPrintable(cenaB), 7}}, objekat));
            knjizi = [&] {
                const IshodOtpisa i = podaci()->Knjizi(1);
                if (!i.uspeh())
                    qWarning("%s", qPrintable(i.razlog));
                protokol = i.protokol;
                return i.uspeh() && i.uFinansijsko;
            };
        } else if (dokument == QLatin1String("utrosak")) {
            // An input costing of the warehouse, its lines at the prices
            // written; consumed on the cost centre 02.
            QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat) VALUES "
                                              "(7, 125, 'K-7', '2025-03-05', '%1')").arg(objekat),
                               QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Kolicina, Cena, NabCena, Stopa) VALUES "
                                              "(7, 1, %1, 2, %2, 4, 21)").arg(f->kA).arg(cenaA),
                               QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Kolicina, Cena, NabCena, Stopa) VALUES "
                                              "(7, 2, %1, 1, %2, 2, 7)").arg(f->kB).arg(cenaB)}));
            knjizi = [&] {
                const bool ok = costing::UtrosakPoKalk(f->con(), 7, QStringLiteral("UT-1"), QStringLiteral("02"), true);
                if (!ok)
                    qWarning("%s", qPrintable(f->con().lastErrorText()));
                protokol = broj(QStringLiteral("SELECT Protokol FROM Robno WHERE Promena = 227"));
                return ok;
            };
        } else {
            // A costing of the warehouse whose posted lines priced A and B
            // at its prices finds 2 of A and 1 of B short.
            goods::clsRobno r;
            r.setKonekcija(&f->con());
            const qint32 kalk = r.NoviDokument(125, QDate(2025, 1, 10), objekat, 0, QStringLiteral("000001"),
                                               QStringLiteral("F-8"), QVariant(), QVariant(), QString(),
                                               QStringLiteral("K-8"));
            QVERIFY(kalk > 0);
            qint32 a = f->kA, b = f->kB;
            QVERIFY(r.NovaStavka(a, Money(), Money::fromInt(4), 125, Money(), 0, 0, false, Money::fromInt(4),
                                 Money::fromInt(10)));
            QVERIFY(r.NovaStavka(b, Money(), Money::fromInt(2), 125, Money(), 0, 0, false, Money::fromInt(2),
                                 Money::fromInt(5)));
            QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, Partner, "
                                              "BrFakture, Protokol) VALUES (8, 125, 'K-8', '2025-01-10', '%2', '000001', "
                                              "'F-8', %1)").arg(kalk).arg(objekat),
                               QStringLiteral("INSERT INTO KalkZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, Manjak) "
                                              "VALUES (8, 1, %1, 10, 8, 0, 2)").arg(f->kA),
                               QStringLiteral("INSERT INTO KalkZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, Manjak) "
                                              "VALUES (8, 2, %1, 5, 4, 0, 1)").arg(f->kB)}));
            knjizi = [&] {
                goods::clsRobno r;
                r.setKonekcija(&f->con());
                qint32 b = 8, po = 0;
                QString tabela = QStringLiteral("Kalk");
                protokol = r.KnjiziZapisnik(b, tabela, po);
                std::unique_ptr<app::Kontir> k = app::Kontir::napravi();
                return protokol > 0 && k
                       && k->Knjizi(protokol, 135, datum, objekat, QStringLiteral("000001"),
                                    QStringLiteral("K-8/Z"), datum, QString(), QStringLiteral("F-8"), Money(), Money(),
                                    QString(), Money())
                              .proknjizeno();
            };
        }
        const QString stanjeSql = QStringLiteral("SELECT Sifra, Zalihe, Cena, Vrednost FROM Stanje WHERE Objekat = '%1' "
                                                 "ORDER BY Sifra")
                                      .arg(objekat);
        const QStringList pre{"10|10.00|10.00|100.00", "11|5.00|5.00|25.00"};
        QCOMPARE(f->redovi(stanjeSql), pre);
        const auto stanjeKonta = [&] {
            return MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT SUM(COALESCE(Duguje, 0) - COALESCE(Potrazuje, 0)) "
                                                                    "FROM tPromet WHERE Konto = ?"),
                                                     {konto}))
                .toString(2);
        };
        QCOMPARE(stanjeKonta(), QStringLiteral("125.00"));
        for (int put = 0; put < 2; ++put) {
            QVERIFY(knjizi());
            QVERIFY(protokol > 0);
            // The lines leave at the warehouse's prices and keep the ones written.
            QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, ABS(COALESCE(Izlaz, 0) - COALESCE(Ulaz, 0)), Cena, ProdCena "
                                              "FROM RobnoStavke WHERE Protokol = ? ORDER BY Sifra"),
                               {protokol}),
                     (QStringList{QStringLiteral("10|2.00|10.00|") + cenaA, QStringLiteral("11|1.00|5.00|") + cenaB}));
            QCOMPARE(f->redovi(stanjeSql), (QStringList{"10|8.00|10.00|80.00", "11|4.00|5.00|20.00"}));
            QCOMPARE(stanjeKonta(), QStringLiteral("100.00"));
            const QString porez = MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT SUM(COALESCE(Potrazuje, 0)) "
                                                                                    "FROM tPromet WHERE Protokol = ? AND "
                                                                                    "Konto LIKE '47%'"),
                                                                     {protokol}))
                                      .toString(2);
            QCOMPARE(porez, pdv);
            QCOMPARE(MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT SUM(COALESCE(Duguje, 0) - COALESCE(Potrazuje, 0)) "
                                                                      "FROM tPromet WHERE Protokol = ?"),
                                                       {protokol}))
                         .toString(2),
                     QStringLiteral("0.00"));
            if (dokument == QLatin1String("otpis")) {
                const auto racun = podaci()->pdv(1);
                QVERIFY(racun);
                QCOMPARE(racun->porez().toString(2), pdv);
                if (saPorezom)
                    QCOMPARE(jedan(QStringLiteral("SELECT COALESCE(PorObvez, 0) + COALESCE(PorObvezNs, 0) FROM ira "
                                                  "WHERE Tip = 3 AND Protokol = ?"),
                                   {protokol}),
                             pdv);
            }
            if (dokument == QLatin1String("utrosak"))
                break;
        }
        if (dokument == QLatin1String("otpis")) {
            const IshodOtpisa i = podaci()->Obrisi(1);
            QVERIFY2(i.uspeh(), qPrintable(i.razlog));
            QCOMPARE(f->redovi(stanjeSql), pre);
            QCOMPARE(stanjeKonta(), QStringLiteral("125.00"));
        }
    }

    void deleteTakesThePostingBack()
    {
        auto p = podaci();
        QVERIFY(f->zapisnik(1, 501, QStringLiteral("RA-0001"), false, {{f->kA, 1, "4.00", 21}}));
        const QStringList robno = f->snimak({QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Stanje")});
        IshodOtpisa i = p->Obrisi(1);
        QVERIFY2(i.uspeh(), qPrintable(i.razlog));
        QVERIFY(i.status.isEmpty());
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Otpis0")) + broj(QStringLiteral("SELECT COUNT(*) FROM Otpis")), 0);
        QCOMPARE(f->snimak({QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Stanje")}), robno);

        QVERIFY(f->zapisnik(2, 501, QStringLiteral("RA-0002"), false, {{f->kA, 3, "4.00", 21}}));
        const IshodOtpisa k = p->Knjizi(2);
        QVERIFY(k.uspeh());
        QCOMPARE(f->zalihe(f->kA), 7.0);
        i = p->Obrisi(2);
        QVERIFY2(i.uspeh(), qPrintable(i.razlog));
        QCOMPARE(i.status, QStringLiteral("Dokument izbrisan iz robnog knjigovodstva"));
        QCOMPARE(f->zalihe(f->kA), 10.0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol = ?"), {k.protokol})
                     + broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = ?"), {k.protokol}),
                 0);

        // An un-posting that fails deletes nothing.
        QVERIFY(f->zapisnik(3, 501, QStringLiteral("RA-0003"), false, {{f->kA, 1, "4.00", 21}}));
        QVERIFY(p->Knjizi(3).uspeh());
        QVERIFY(zabraniBrisanjeStavki());
        const QStringList pre = f->knjige();
        i = p->Obrisi(3);
        QCOMPARE(i.stanje, IshodOtpisa::Greska);
        QVERIFY(!i.razlog.isEmpty());
        QCOMPARE(f->knjige(), pre);
    }

    // A record writing off 3 of A at 01 (which holds A at 10,00), posted;
    // then a wholesale levelling puts the 7 left at 12,00.  Posted again as
    // it was, the record takes its goods off at the price it took them at,
    // and nothing moves; with 2 pieces it would bring one back at 10,00
    // into a stock at 12,00: refused by the levelling's name, every book
    // as it was.
    void repostAfterALevelling()
    {
        auto p = podaci();
        // Journalled, at the location's own price, as its stock holds the goods.
        QVERIFY(f->uKnjige(501));
        QVERIFY(f->zapisnik(2, 501, QStringLiteral("RA-0002"), false, {{f->kA, 3, "10.00", 21}}));
        const IshodOtpisa i = p->Knjizi(2);
        QVERIFY2(i.uspeh(), qPrintable(i.razlog));
        QVERIFY(f->izvrsi({test::KontirFixture::vrsta(123, "Nivelacija VP", 24, 'U', true, false),
                           QStringLiteral("INSERT INTO Nivel0 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno, Protokol) "
                                          "VALUES (1, 123, 'NV-1', '2025-03-06', '01', 0, 0)"),
                           QStringLiteral("INSERT INTO Nivel (Broj, RedBroj, Sifra, Kolicina, KKolicina, KCena, Cena, Iznos, "
                                          "Tarifa, Stopa) VALUES (1, 1, 10, 7, 7, 10, 12, 14, 'T21', 0)")}));
        {
            goods::clsRobno robno;
            robno.setKonekcija(&f->con());
            const qint32 k = robno.KnjiziNivel(1, 123, QStringLiteral("Nivel"));
            QVERIFY(k > 0);
            auto kontir = app::Kontir::napravi();
            QVERIFY(kontir);
            QVERIFY(kontir->KnjiziNiv(k, 123, Money::fromInt(14), QDate(2025, 3, 6), QStringLiteral("01"),
                                      QStringLiteral("NV-1"))
                        .proknjizeno());
        }
        // A's quantity, its quantity at its price, its value, and its part
        // of the stock account (B's stock holds the rest).
        const QString stanje = QStringLiteral("SELECT Zalihe, Zalihe * Cena, Vrednost, (SELECT SUM(Duguje) - SUM(Potrazuje) "
                                              "FROM tPromet WHERE Konto = '1320') - (SELECT Vrednost FROM Stanje WHERE "
                                              "Objekat = '01' AND Sifra = 11) FROM Stanje WHERE Objekat = '01' AND Sifra = 10");
        QCOMPARE(f->redovi(stanje), QStringList{"7.00|84.00|84.00|84.00"});

        const IshodOtpisa opet = p->Knjizi(2);
        QVERIFY2(opet.uspeh(), qPrintable(opet.razlog));
        QCOMPARE(f->redovi(stanje), QStringList{"7.00|84.00|84.00|84.00"});
        QCOMPARE(f->redovi(QStringLiteral("SELECT Izlaz, Cena FROM RobnoStavke WHERE Protokol = ?"), {i.protokol}),
                 QStringList{"3.00|10.00"});

        QVERIFY(f->con().execute(QStringLiteral("UPDATE Otpis SET Kolicina = 2, Iznos = 20 WHERE Broj = 2")));
        const QStringList pre = f->knjige();
        const IshodOtpisa izmenjen = p->Knjizi(2);
        QCOMPARE(izmenjen.stanje, IshodOtpisa::Greska);
        QCOMPARE(izmenjen.razlog,
                 QStringLiteral("Dokument RA-0002 je proknjižen pre nivelacije NV-1, kojom je artikal A Jabuka u objektu 01 "
                                "dobio cenu 12,00 umesto 10,00. Knjižen ponovo sa 2,00 kom umesto 3,00 kom, vratio bi "
                                "svoje stavke tog artikla po ceni 10,00 u zalihu koja stoji po ceni 12,00, i vrednost "
                                "zalihe razišla bi se od količine po ceni za 6,00. Vratite u dokumentu 3,00 kom i "
                                "proknjižite ga ponovo, a razliku unesite novim dokumentom po ceni 12,00, ili dokument "
                                "stornirajte i unesite nov."));
        QCOMPARE(f->knjige(), pre);
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Otpis SET Kolicina = 3, Iznos = 30 WHERE Broj = 2")));

        // Deleted, it would bring its 3 back at 10,00 into the stock at
        // 12,00: refused by the levelling's name, the record and every book
        // as they were.
        const QStringList stoji = f->knjige();
        const IshodOtpisa obrisan = p->Obrisi(2);
        QCOMPARE(obrisan.stanje, IshodOtpisa::Greska);
        QCOMPARE(obrisan.razlog,
                 QStringLiteral("Dokument RA-0002 je proknjižen pre nivelacije NV-1, kojom je artikal A Jabuka u objektu 01 "
                                "dobio cenu 12,00 umesto 10,00. Obrisan, poništio bi svoje stavke tog artikla po ceni 10,00 "
                                "u zalihi koja stoji po ceni 12,00, i vrednost zalihe razišla bi se od količine po ceni za "
                                "6,00. Dokument nije obrisan: umesto brisanja napravite njegov storno, koji robu vraća po "
                                "sadašnjoj ceni."));
        QCOMPARE(f->knjige(), stoji);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Otpis0 WHERE Broj = 2")), 1);
    }

    // A costing brings 5 of A into the warehouse at 10, a levelling then
    // prices all 15 at 12, and the costing's receipt record comes after
    // it: what it finds over comes in at the price the warehouse now keeps
    // (its purchase value the costing's, the difference on the margin as an
    // input's), what it finds short leaves at that price, posted, posted
    // again and taken back, so that the stock stays its quantity at 12 and
    // the stock account with it.
    void receiptRecordAfterALevelling()
    {
        QVERIFY(f->ulaz(QStringLiteral("01"), f->kA, 5, 4));
        const qint32 kalk = broj(QStringLiteral("SELECT MAX(Protokol) FROM Robno WHERE Promena = 125"));
        const QString dokument = f->con().scalar(QStringLiteral("SELECT Dokument FROM Robno WHERE Protokol = ?"), {kalk})
                                     .toString();
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, Partner, Protokol) "
                                          "VALUES (8, 125, '%1', '2025-01-10', '01', '000001', %2)")
                               .arg(dokument)
                               .arg(kalk),
                           test::KontirFixture::vrsta(123, "Nivelacija VP", 24, 'U', true, false),
                           QStringLiteral("INSERT INTO Nivel0 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno, Protokol) "
                                          "VALUES (1, 123, 'NV-1', '2025-03-06', '01', 0, 0)"),
                           QStringLiteral("INSERT INTO Nivel (Broj, RedBroj, Sifra, Kolicina, KKolicina, KCena, Cena, Iznos, "
                                          "Tarifa, Stopa) VALUES (1, 1, 10, 15, 15, 10, 12, 30, 'T21', 0)")}));
        {
            goods::clsRobno robno;
            robno.setKonekcija(&f->con());
            const qint32 k = robno.KnjiziNivel(1, 123, QStringLiteral("Nivel"));
            QVERIFY(k > 0);
            auto kontir = app::Kontir::napravi();
            QVERIFY(kontir);
            QVERIFY(kontir->KnjiziNiv(k, 123, Money::fromInt(30), QDate(2025, 3, 6), QStringLiteral("01"),
                                      QStringLiteral("NV-1"))
                        .proknjizeno());
        }
        // A's quantity, its quantity at its price, its value, and its part
        // of the stock account (B's stock holds the rest).
        const QString stanje = QStringLiteral("SELECT Zalihe, Zalihe * Cena, Vrednost, (SELECT SUM(Duguje) - SUM(Potrazuje) "
                                              "FROM tPromet WHERE Konto = '1320') - (SELECT Vrednost FROM Stanje WHERE "
                                              "Objekat = '01' AND Sifra = 11) FROM Stanje WHERE Objekat = '01' AND Sifra = 10");
        QCOMPARE(f->redovi(stanje), QStringList{"15.00|180.00|180.00|180.00"});
        qint32 zapisnik = 0;
        const auto knjizi = [&] {
            goods::clsRobno r;
            r.setKonekcija(&f->con());
            qint32 b = 8, po = 0;
            QString tabela = QStringLiteral("Kalk");
            zapisnik = r.KnjiziZapisnik(b, tabela, po);
            std::unique_ptr<app::Kontir> k = app::Kontir::napravi();
            const QDate datum(2025, 1, 10);
            return zapisnik > 0 && k
                   && k->Knjizi(zapisnik, 135, datum, QStringLiteral("01"), QStringLiteral("000001"),
                                dokument + QStringLiteral("/Z"), datum, QString(), QString(), Money(), Money(), QString(),
                                Money())
                          .proknjizeno();
        };
        const QString stavka = QStringLiteral("SELECT COALESCE(Ulaz, 0), Cena, NabCena FROM RobnoStavke WHERE Protokol = ?");
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KalkZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, Manjak) "
                                          "VALUES (8, 1, 10, 5, 7, 2, 0)")}));
        for (int put = 0; put < 2; ++put) {
            QVERIFY(knjizi());
            QCOMPARE(f->redovi(stanje), QStringList{"17.00|204.00|204.00|204.00"});
            QCOMPARE(f->redovi(stavka, {zapisnik}), QStringList{"2.00|12.00|4.00"});
        }
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkZ SET Primljeno = 4, Visak = 0, Manjak = 1 WHERE Broj = 8")}));
        QVERIFY(knjizi());
        QCOMPARE(f->redovi(stavka, {zapisnik}), QStringList{"-1.00|12.00|4.00"});
        QCOMPARE(f->redovi(stanje), QStringList{"14.00|168.00|168.00|168.00"});

        goods::clsRobno r;
        r.setKonekcija(&f->con());
        QVERIFY(r.BrisiStanje(zapisnik, false));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = ?"), {zapisnik}), 0);
        QCOMPARE(f->redovi(stanje), QStringList{"15.00|180.00|180.00|180.00"});
    }

    // A costing's receipt record short of 1, posted, cleared, posted again,
    // stored again and the costing reversed: after each step A's stock is
    // its quantity at its price and its part of the stock account with it;
    // costing and storno posted leave A as it was before them (10 at 10).
    void receiptRecordClearedAndStornoed()
    {
        const QString stanje = QStringLiteral("SELECT Zalihe, Zalihe * Cena, Vrednost, (SELECT SUM(Duguje) - SUM(Potrazuje) "
                                              "FROM tPromet WHERE Konto = '1320') - (SELECT COALESCE(SUM(Vrednost), 0) FROM "
                                              "Stanje WHERE Objekat = '01' AND Sifra <> 10) FROM Stanje WHERE Objekat = '01' "
                                              "AND Sifra = 10");
        QVERIFY(f->ulaz(QStringLiteral("01"), f->kA, 5, 4));
        const qint32 kalk = broj(QStringLiteral("SELECT MAX(Protokol) FROM Robno WHERE Promena = 125"));
        const QString dokument = f->con().scalar(QStringLiteral("SELECT Dokument FROM Robno WHERE Protokol = ?"), {kalk})
                                     .toString();
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, Partner, Protokol, "
                                          "Knjizeno) VALUES (8, 125, '%1', '2025-01-10', '01', '000001', %2, 1)")
                               .arg(dokument)
                               .arg(kalk),
                           QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (8, 1, 10, 5, 10)")}));
        QCOMPARE(f->redovi(stanje), QStringList{"15.00|150.00|150.00|150.00"});
        const auto knjizi = [&](qint32 broj) {
            goods::clsRobno r;
            r.setKonekcija(&f->con());
            qint32 b = broj, po = 0;
            QString tabela = QStringLiteral("Kalk");
            const qint32 zapisnik = r.KnjiziZapisnik(b, tabela, po);
            if (zapisnik == 0)
                return 0;
            const QString oznaka =
                f->con().scalar(QStringLiteral("SELECT Dokument FROM Kalk0 WHERE Broj = ?"), {broj}).toString();
            std::unique_ptr<app::Kontir> k = app::Kontir::napravi();
            const QDate datum(2025, 1, 10);
            return k && k->Knjizi(zapisnik, 135, datum, QStringLiteral("01"), QStringLiteral("000001"),
                                  oznaka + QStringLiteral("/Z"), datum, QString(), QString(), Money(), Money(),
                                  QString(), Money())
                            .proknjizeno()
                       ? zapisnik
                       : -1;
        };
        const auto upisi = [&](qint32 broj, double manjak) {
            costing::RedZapisnika r;
            r.sifra = 10;
            r.kolicina = 5;
            r.primljeno = 5 - manjak;
            r.manjak = manjak;
            r.cena = Money::fromInt(10);
            return costing::UpisiZapisnik(f->con(), QStringLiteral("KalkZ"), broj, {r});
        };
        QCOMPARE(upisi(8, 1), 1);
        for (int put = 0; put < 2; ++put) {
            QVERIFY(knjizi(8) > 0);
            QCOMPARE(f->redovi(stanje), QStringList{"14.00|140.00|140.00|140.00"});
        }
        // Cleared: its rows go, and posting it again takes its posting out.
        QCOMPARE(upisi(8, 0), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM KalkZ WHERE Broj = 8")), 0);
        QCOMPARE(knjizi(8), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 135")), 0);
        QCOMPARE(f->redovi(stanje), QStringList{"15.00|150.00|150.00|150.00"});

        QCOMPARE(upisi(8, 1), 1);
        const qint32 zapisnik = knjizi(8);
        QVERIFY(zapisnik > 0);
        QCOMPARE(f->redovi(stanje), QStringList{"14.00|140.00|140.00|140.00"});
        f->messages.answer(MsgOk);
        costing::BrisanjeKalkulacije b(f->con(), QStringLiteral("Kalk"), 125);
        const qint32 storno = b.StornirajKalkulaciju(8);
        QVERIFY(storno > 8);
        // The storno's goods posting, as the costing's posting run makes it.
        QVERIFY(f->ulaz(QStringLiteral("01"), f->kA, -5, 4));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk0 SET Protokol = %1, Knjizeno = 1 WHERE Broj = %2")
                               .arg(broj(QStringLiteral("SELECT MAX(Protokol) FROM Robno WHERE Promena = 125")))
                               .arg(storno)}));
        const qint32 zapisnikStorna = knjizi(storno);
        QVERIFY(zapisnikStorna > zapisnik);
        const QString stavka = QStringLiteral("SELECT COALESCE(Ulaz, 0), Cena, NabCena FROM RobnoStavke WHERE Protokol = ?");
        QCOMPARE(f->redovi(stavka, {zapisnik}), QStringList{"-1.00|10.00|4.00"});
        QCOMPARE(f->redovi(stavka, {zapisnikStorna}), QStringList{"1.00|10.00|4.00"});
        QCOMPARE(f->redovi(stanje), QStringList{"10.00|100.00|100.00|100.00"});
    }
};

VRK_TEST_MAIN(TstOtpis)
#include "tst_otpis.moc"
