// The work order over the real engines, through the headless session, on
// both databases: the explosion of a norm, the cost price, the posting of
// requisitions and the receipt with their journal lines, posting again,
// the removal of an order, and failures that leave every table as it was.
#include "testsupport/TestMain.h"
#include "ProizvodnjaFixture.h"

#include "db/Vrednosti.h"
#include "goods/posting/clsRobno.h"
#include "production/engine/KnjizenjeNaloga.h"
#include "production/engine/RadniNalog.h"

#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::production;

namespace tst_radninalog_detail {

// The tables a posting touches, row by row (the moment of writing aside).
QString knjige(test::ProizvodnjaFixture& f)
{
    return QStringList{f.redovi(QStringLiteral("Robno"), QStringLiteral("Protokol, Promena, Objekat, Dokument, RNalog"),
                                QStringLiteral("Protokol")),
                       f.redovi(QStringLiteral("RobnoStavke"),
                                QStringLiteral("Protokol, RedBroj, Sifra, Ulaz, Izlaz, Cena, NabCena"),
                                QStringLiteral("Protokol, RedBroj")),
                       f.redovi(QStringLiteral("Stanje"),
                                QStringLiteral("Objekat, Sifra, Zalihe, Vrednost, NabavnaVrednost"),
                                QStringLiteral("Objekat, Sifra")),
                       f.redovi(QStringLiteral("tPromet"), QStringLiteral("Protokol, Konto, Duguje, Potrazuje"),
                                QStringLiteral("Protokol, Konto, Duguje")),
                       f.redovi(QStringLiteral("RNalog"), QStringLiteral("Broj, Cena, ProdCena"), QStringLiteral("Broj")),
                       f.redovi(QStringLiteral("RNalog1"), QStringLiteral("Broj, Sifra, Magacin, Norma, Kolicina, Cena"),
                                QStringLiteral("Broj, Sifra, Magacin")),
                       f.redovi(QStringLiteral("RNalogR"), QStringLiteral("Broj, RedBroj, Sifra, Kolicina, Iznos"),
                                QStringLiteral("Broj, RedBroj"))}
        .join(u'\n');
}

} // namespace tst_radninalog_detail

using namespace tst_radninalog_detail;

class TstRadniNalog : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ProizvodnjaFixture> f;

    ado::Connection& con() { return f->con(); }
    QString kolona(const QString& sql) { return MojModul::NzTekst(con().scalar(sql)); }
    Money iznos(const QString& sql) { return MojModul::ZaokruziIznos(con().scalar(sql), 4); }

    // The example order: A at "03" (10 at 5.00 and 10 at 7.00), B at "04"
    // (4 at 2.50); 3 made, 1.5 of A and 0.5 of B per unit, one cost of 10.00.
    void primer()
    {
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 5.00, QDate(2025, 3, 1)));
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 7.00, QDate(2025, 3, 2)));
        QVERIFY(f->ulaz(QStringLiteral("04"), 11, 4, 2.50, QDate(2025, 3, 3)));
        QVERIFY(f->normativ(20, {{10, 1.5, QStringLiteral("03")}, {11, 0.5, QStringLiteral("04")}}, {{1, 1, 10}}));
        QVERIFY(f->nalog(1, 3, 3));
        RadniNalog n(con());
        QVERIFY2(n.KreirajStavkeIzNormativa(1), qPrintable(n.poruka()));
        QVERIFY(con().execute(QStringLiteral("UPDATE RNalogR SET Iznos = 10 WHERE Broj = 1")));
        // The cost typed over the one the norm gave, then calculated again.
        QVERIFY2(n.ObracunajNalog(1), qPrintable(n.poruka()));
    }
    bool knjizi(qint32 broj)
    {
        const bool ok = RNalogKnjizi(con(), broj);
        if (!ok)
            qWarning("%s", qPrintable(con().lastErrorText()));
        return ok;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        bool nema = false;
        if (!(f = test::napraviProizvodnju(dialect, &nema))) {
            if (nema)
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("the books were not made");
        }
    }
    void cleanup() { f.reset(); }

    // Quantities to 3 decimals half to even, the ordered and the made
    // quantity each, the cost lines numbered in the norm's order.
    void explosionRoundsAndNumbers_data()
    {
        QTest::addColumn<double>("norma");
        QTest::addColumn<double>("naruceno");
        QTest::addColumn<double>("ostvareno");
        QTest::addColumn<QString>("linija");
        QTest::newRow("0.0625") << 0.0625 << 1.0 << 1.0 << QStringLiteral("0.062 0.062");
        QTest::newRow("0.1875") << 0.1875 << 1.0 << 1.0 << QStringLiteral("0.188 0.188");
        QTest::newRow("10 x 0.0125") << 0.0125 << 10.0 << 10.0 << QStringLiteral("0.125 0.125");
        QTest::newRow("ordered 10, made 8") << 0.5 << 10.0 << 8.0 << QStringLiteral("5 4");
    }
    void explosionRoundsAndNumbers()
    {
        QFETCH(double, norma);
        QFETCH(double, naruceno);
        QFETCH(double, ostvareno);
        QFETCH(QString, linija);
        QVERIFY(f->normativ(20, {{10, norma, QStringLiteral("03")}}, {{3, 0.5, 2}, {1, 0.25, 4}, {2, 1, 6}}));
        QVERIFY(f->nalog(1, naruceno, ostvareno));
        RadniNalog n(con());
        QVERIFY2(n.KreirajStavkeIzNormativa(1), qPrintable(n.poruka()));
        QCOMPARE(f->redovi(QStringLiteral("RNalog1"), QStringLiteral("Norma, Kolicina"), QStringLiteral("Sifra")), linija);
        QCOMPARE(f->redovi(QStringLiteral("RNalogR"), QStringLiteral("RedBroj, Sifra, Kolicina, Cena, Iznos"),
                           QStringLiteral("RedBroj")),
                 QStringLiteral("1 1 %1 4.00 %4|2 2 %2 6.00 %5|3 3 %3 2.00 %4")
                     .arg(QString::number(0.25 * ostvareno), QString::number(ostvareno), QString::number(0.5 * ostvareno),
                          QString::number(ostvareno, 'f', 2), QString::number(6 * ostvareno, 'f', 2)));
    }

    // Two norms of one product: the same material and warehouse is one
    // summed line; a norm line without its warehouse issues from the order's.
    void explosionOfTwoNorms()
    {
        QVERIFY(f->normativ(20, {{10, 1, QStringLiteral("03")}, {11, 2, QString()}}));
        QVERIFY(f->normativ(20, {{10, 0.5, QStringLiteral("03")}, {11, 1, QStringLiteral("04")}}, {{7, 1, 3}}));
        QVERIFY(f->nalog(1, 2, 2));
        RadniNalog n(con());
        QVERIFY(n.KreirajStavkeIzNormativa(1));
        QCOMPARE(f->redovi(QStringLiteral("RNalog1"), QStringLiteral("Sifra, Magacin, Kolicina"),
                           QStringLiteral("Sifra, Magacin")),
                 QStringLiteral("10 03 3|11 03 4|11 04 2"));
        QCOMPARE(f->redovi(QStringLiteral("RNalogR"), QStringLiteral("Sifra"), QStringLiteral("RedBroj")),
                 QStringLiteral("7"));
    }

    // Material 100.00 and costs 20.00 over 8 made: 15.0000 a unit; a made
    // quantity of 0 keeps the price.
    void costPrice()
    {
        QVERIFY(f->normativ(20, {{10, 1, QStringLiteral("03")}}, {{1, 1, 0}}));
        QVERIFY(f->nalog(1, 10, 8));
        RadniNalog n(con());
        QVERIFY(n.KreirajStavkeIzNormativa(1));
        QVERIFY(con().execute(QStringLiteral("UPDATE RNalog1 SET Cena = 12.5")));
        QVERIFY(con().execute(QStringLiteral("UPDATE RNalogR SET Iznos = 20")));
        ZbiroviNaloga z;
        QVERIFY(n.IzracunajZbirove(1, z));
        QCOMPARE(z.materijal, Money::fromInt(100));
        QCOMPARE(z.troskovi, Money::fromInt(20));
        QVERIFY(n.ObracunajNalog(1));
        QCOMPARE(iznos(QStringLiteral("SELECT Cena FROM RNalog WHERE Broj = 1")), Money::fromInt(15));
        QVERIFY(con().execute(QStringLiteral("UPDATE RNalog SET Kolicina = 0")));
        QVERIFY(con().execute(QStringLiteral("UPDATE RNalogR SET Iznos = 60")));
        QVERIFY(n.ObracunajNalog(1));
        QCOMPARE(iznos(QStringLiteral("SELECT Cena FROM RNalog WHERE Broj = 1")), Money::fromInt(15));
    }

    // No norm with materials: the selling price is written, no lines; a
    // failure on the second line keeps no line and the old selling price.
    void explosionWithoutNormOrFailing()
    {
        QVERIFY(con().execute(QStringLiteral("UPDATE Artikli SET Cena = 9 WHERE Sifra = 20")));
        QVERIFY(f->nalog(1, 1, 1));
        RadniNalog n(con());
        QVERIFY(!n.VidiNormu(20));
        QVERIFY(!n.KreirajStavkeIzNormativa(1));
        QCOMPARE(n.poruka(), QStringLiteral("Nije ispravan normativ"));
        QVERIFY(!iznos(QStringLiteral("SELECT ProdCena FROM RNalog WHERE Broj = 1")).isZero());
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM RNalog1")), QStringLiteral("0"));

        QVERIFY(con().execute(QStringLiteral("UPDATE RNalog SET ProdCena = 1")));
        QVERIFY(f->normativ(20, {{10, 1, QStringLiteral("03")}, {11, 1, QStringLiteral("04")}}, {{1, 1, 1}}));
        QVERIFY(n.VidiNormu(20));
        QVERIFY(test::kvar(con(), QStringLiteral("RNalog1"), QStringLiteral("NEW.Sifra = 11")));
        const QString pre = knjige(*f);
        QVERIFY(!n.KreirajStavkeIzNormativa(1));
        QVERIFY(!n.poruka().isEmpty());
        QCOMPARE(knjige(*f), pre);
    }

    // The quantities of an order's header changed after its lines were
    // made: the norm's material lines take norm × ordered and norm × made,
    // a cost line of the norm its quantity and amount, a cost whose
    // quantity or lump sum was typed keeps it, a line the norm does not
    // give stays; quantities unchanged or a collective order change nothing.
    void linesFollowTheQuantities()
    {
        QVERIFY(f->normativ(20, {{10, 0.0625, QStringLiteral("03")}, {11, 0.5, QStringLiteral("04")}},
                            {{1, 0.2, 3}, {2, 1, 1}, {3, 0.5, 0}}));
        QVERIFY(f->nalog(1, 10, 0));
        RadniNalog n(con());
        QVERIFY2(n.KreirajStavkeIzNormativa(1), qPrintable(n.poruka()));
        QVERIFY(con().execute(QStringLiteral("UPDATE RNalog1 SET Cena = 4")));
        // Cost 2's quantity and cost 3's lump sum typed (its quantity still
        // follows); a line by hand.
        QVERIFY(con().execute(QStringLiteral("UPDATE RNalogR SET Kolicina = 7, Iznos = 7 WHERE RedBroj = 2")));
        QVERIFY(con().execute(QStringLiteral("UPDATE RNalogR SET Iznos = 50 WHERE RedBroj = 3")));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO RNalogR (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos) "
                                             "VALUES (1, 4, 9, 1, 5, 5)")));
        const auto stavke = [&] {
            return f->redovi(QStringLiteral("RNalog1"), QStringLiteral("Sifra, Norma, Kolicina, Cena"),
                             QStringLiteral("Sifra"))
                   + u'/' + f->redovi(QStringLiteral("RNalogR"), QStringLiteral("RedBroj, Kolicina, Iznos"),
                                      QStringLiteral("RedBroj"))
                   + u'/' + f->redovi(QStringLiteral("RNalog"), QStringLiteral("Naruceno, Kolicina, Cena"),
                                      QStringLiteral("Broj"));
        };
        QCOMPARE(stavke(), QStringLiteral("10 0.625 0 4.00|11 5 0 4.00/1 0 0.00|2 7 7.00|3 0 50.00|4 1 5.00/10 0 0.00"));
        const QString pre = stavke();
        QVERIFY2(n.StavkePremaZaglavlju(1, {20, Money::fromInt(10), Money()}), qPrintable(n.poruka()));
        QCOMPARE(stavke(), pre);

        OsnovStavki ranije;
        QVERIFY(n.CitajOsnov(1, ranije));
        QVERIFY(con().execute(QStringLiteral("UPDATE RNalog SET Naruceno = 12, Kolicina = 8 WHERE Broj = 1")));
        QVERIFY2(n.StavkePremaZaglavlju(1, ranije), qPrintable(n.poruka()));
        // 0.0625 × 8 = 0.5, × 12 = 0.75; ((0.5 + 4) × 4 + 4.80 + 7 + 50 + 5) / 8.
        QCOMPARE(stavke(), QStringLiteral("10 0.75 0.5 4.00|11 6 4 4.00/1 1.6 4.80|2 7 7.00|3 4 50.00|4 1 5.00/"
                                          "12 8 10.60"));

        // The collective order's quantities are its products'.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Magacin, Objekat, Sifra, Naruceno, "
                                             "Kolicina) VALUES (2, '0000', '0002/25', '03', 'P1', 0, 5, 5)")));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO RNalog1 (Broj, Sifra, Magacin, ProizvodId, Norma, Kolicina, Cena) "
                                             "VALUES (2, 10, '03', 20, 1, 1, 1)")));
        QVERIFY(n.StavkePremaZaglavlju(2, {}));
        QCOMPARE(f->redovi(QStringLiteral("RNalog1 WHERE Broj = 2"), QStringLiteral("Norma, Kolicina"),
                           QStringLiteral("Sifra")),
                 QStringLiteral("1 1"));
    }

    // Another product typed over an order's: its lines made anew from that
    // product's norm (one without a norm leaves none, told); once a goods
    // document names the order, another product is refused by name.
    void anotherProductTakesItsNorm()
    {
        QVERIFY(f->izvrsi({test::ProizvodnjaFixture::artikal(21, "Q", "Kifla"),
                           test::ProizvodnjaFixture::artikal(22, "R", "Perec")}));
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 5.00, QDate(2025, 3, 1)));
        QVERIFY(f->ulaz(QStringLiteral("04"), 11, 10, 2.00, QDate(2025, 3, 1)));
        QVERIFY(f->normativ(20, {{10, 0.5, QStringLiteral("03")}}, {{1, 1, 2}}));
        QVERIFY(f->normativ(21, {{11, 0.25, QStringLiteral("04")}}, {{2, 0.5, 4}}));
        QVERIFY(f->nalog(1, 4, 4));
        RadniNalog n(con());
        QVERIFY2(n.KreirajStavkeIzNormativa(1), qPrintable(n.poruka()));
        const auto stavke = [&] {
            return f->redovi(QStringLiteral("RNalog1"), QStringLiteral("Sifra, Magacin, Norma, Kolicina, Cena"),
                             QStringLiteral("Sifra"))
                   + u'/' + f->redovi(QStringLiteral("RNalogR"), QStringLiteral("RedBroj, Sifra, Kolicina, Iznos"),
                                      QStringLiteral("RedBroj"))
                   + u'/' + f->redovi(QStringLiteral("RNalog"), QStringLiteral("Sifra, Cena"), QStringLiteral("Broj"));
        };
        QCOMPARE(stavke(), QStringLiteral("10 03 2 2 5.00/1 1 4 8.00/20 4.50"));

        const auto drugi = [&](int proizvod) {
            OsnovStavki ranije;
            return n.CitajOsnov(1, ranije) && n.SmeDrugiProizvod(1, ranije, proizvod)
                   && con().execute(QStringLiteral("UPDATE RNalog SET Sifra = ? WHERE Broj = 1"), {proizvod})
                   && n.StavkePremaZaglavlju(1, ranije);
        };
        QVERIFY2(drugi(21), qPrintable(n.poruka()));
        QVERIFY(n.poruka().isEmpty());
        QCOMPARE(stavke(), QStringLiteral("11 04 1 1 2.00/1 2 2 8.00/21 2.50"));
        QVERIFY2(drugi(22), qPrintable(n.poruka()));
        QCOMPARE(n.poruka(), QStringLiteral("Nije ispravan normativ"));
        QCOMPARE(stavke(), QStringLiteral("//22 2.50"));

        QVERIFY2(drugi(21), qPrintable(n.poruka()));
        QVERIFY(RNalogTrebovanjeKreiraj(con(), QStringLiteral("0001/25")));
        const QString dokument = kolona(QStringLiteral("SELECT Dokument FROM Robno WHERE Promena = 241"));
        OsnovStavki ranije;
        QVERIFY(n.CitajOsnov(1, ranije));
        QCOMPARE(ranije.proizvod, 21);
        QVERIFY(n.SmeDrugiProizvod(1, ranije, 21));
        QVERIFY(!n.SmeDrugiProizvod(1, ranije, 20));
        QVERIFY2(n.poruka().contains(dokument) && n.poruka().contains(QStringLiteral("proizvod ne može promeniti")),
                 qPrintable(n.poruka()));
    }

    // A requisition without lines (what an order with nothing made got
    // before) is filled under its own key, by the requisitions' creation or
    // by the posting; an order with nothing made gets no requisition.
    void requisitionWithoutLinesIsFilled_data()
    {
        QTest::addColumn<bool>("posting");
        QTest::newRow("kreiranje") << false;
        QTest::newRow("knjizenje") << true;
    }
    void requisitionWithoutLinesIsFilled()
    {
        QFETCH(bool, posting);
        QVERIFY(f->prijemUKnjige());
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 5.00, QDate(2025, 3, 1)));
        QVERIFY(f->normativ(20, {{10, 1.5, QStringLiteral("03")}}));
        QVERIFY(f->nalog(1, 2, 0));
        RadniNalog n(con());
        QVERIFY2(n.KreirajStavkeIzNormativa(1), qPrintable(n.poruka()));
        QVERIFY(!RNalogTrebovanjeKreiraj(con(), QStringLiteral("0001/25")));
        QVERIFY2(con().lastErrorText().contains(QStringLiteral("nemaju količine")), qPrintable(con().lastErrorText()));
        con().clearErrors();
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 241")), QStringLiteral("0"));

        goods::clsRobno r;
        r.setKonekcija(&con());
        const qint32 prazno = r.NoviDokument(kTrebovanje, QDate(2025, 3, 10), QStringLiteral("03"), 0,
                                             QStringLiteral("0000"), QString(), QVariant(), QVariant(),
                                             QStringLiteral("P1"), QString());
        QVERIFY(prazno != 0);
        QVERIFY(con().execute(QStringLiteral("UPDATE Robno SET RNalog = '0001/25' WHERE Protokol = ?"), {prazno}));
        OsnovStavki ranije;
        QVERIFY(n.CitajOsnov(1, ranije));
        QVERIFY(con().execute(QStringLiteral("UPDATE RNalog SET Kolicina = 2 WHERE Broj = 1")));
        QVERIFY(n.StavkePremaZaglavlju(1, ranije));
        QVERIFY(posting ? knjizi(1) : RNalogTrebovanjeKreiraj(con(), QStringLiteral("0001/25")));
        QCOMPARE(f->redovi(QStringLiteral("Robno r INNER JOIN RobnoStavke s ON s.Protokol = r.Protokol WHERE "
                                          "r.Promena = 241"),
                           QStringLiteral("r.Protokol, s.Sifra, s.Izlaz"), QStringLiteral("r.Protokol")),
                 QStringLiteral("%1 10 3").arg(prazno));
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 241")), QStringLiteral("1"));
        QCOMPARE(kolona(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '03' AND Sifra = 10")),
                 QStringLiteral("7"));
        if (posting)
            QCOMPARE(iznos(QStringLiteral("SELECT NabavnaVrednost FROM Stanje WHERE Objekat = 'P1' AND Sifra = 20")),
                     Money::fromInt(15));
    }

    // The example posted over the stock engine and the ledger, its receipt
    // going to the ledger: the materials to their warehouses' expense, the
    // product into its stock account at the receipt's whole value.
    void postingOverTheEngines()
    {
        QVERIFY(f->prijemUKnjige());
        primer();
        QCOMPARE(iznos(QStringLiteral("SELECT Cena FROM RNalog1 WHERE Sifra = 10")), Money::fromInt(6));
        QVERIFY(knjizi(1));
        QCOMPARE(f->redovi(QStringLiteral("Robno r INNER JOIN RobnoStavke s ON s.Protokol = r.Protokol WHERE r.RNalog IS NOT NULL"),
                           QStringLiteral("r.Promena, r.Objekat, r.RNalog, s.Sifra, s.Ulaz, s.Izlaz, s.NabCena"),
                           QStringLiteral("r.Promena DESC, r.Objekat")),
                 QStringLiteral("241 03 0001/25 10 0 4.5 6.00|241 04 0001/25 11 0 1.5 2.50|122 P1 0001/25 20 3 0 13.58"));
        QCOMPARE(iznos(QStringLiteral("SELECT NabCena FROM RobnoStavke WHERE Sifra = 20")),
                 Money::fromUnits(135833));
        QCOMPARE(iznos(QStringLiteral("SELECT Cena FROM RNalog WHERE Broj = 1")), Money::fromUnits(135833));
        QCOMPARE(iznos(QStringLiteral("SELECT Vrednost FROM Stanje WHERE Objekat = 'P1' AND Sifra = 20")),
                 Money::fromUnits(407499));
        QCOMPARE(f->redovi(QStringLiteral("RNalogR"), QStringLiteral("RedBroj, Sifra, Iznos"), QStringLiteral("RedBroj")),
                 QStringLiteral("1 1 10.00|2 0 0.00"));
        QCOMPARE(iznos(QStringLiteral("SELECT Iznos FROM RNalogR WHERE Sifra = 0")), -Money::fromUnits(1));
        // Requisitions and costs come to the receipt exactly.
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Izlaz * NabCena) FROM RobnoStavke WHERE Izlaz > 0"))
                     + iznos(QStringLiteral("SELECT SUM(Iznos) FROM RNalogR")),
                 Money::fromUnits(407499));
        QCOMPARE(f->redovi(QStringLiteral("RNalog1"), QStringLiteral("Sifra, Cena"), QStringLiteral("Sifra")),
                 QStringLiteral("10 6.00|11 2.50"));
        // Each requisition's journal lines carry its value, to the cent.
        for (const auto& [mag, vrednost] : {std::pair{"03", 2700}, std::pair{"04", 375}}) {
            const QString p = kolona(QStringLiteral("SELECT Protokol FROM Robno WHERE Promena = 241 AND Objekat = '%1'")
                                         .arg(QLatin1String(mag)));
            QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje) FROM tPromet WHERE Protokol = ") + p),
                     Money::fromUnits(vrednost * 100));
            QCOMPARE(iznos(QStringLiteral("SELECT SUM(Potrazuje) FROM tPromet WHERE Protokol = ") + p),
                     Money::fromUnits(vrednost * 100));
        }

        // The stock is what a rebuild gives; the moving-average job changes nothing.
        const QString posle = knjige(*f);
        goods::clsRobno r;
        r.setKonekcija(&con());
        for (const char* o : {"03", "04", "P1"}) {
            r.setObjekat(QLatin1String(o));
            QVERIFY(r.AzurirajLager(0, false));
            QVERIFY(r.NabCeneDaj());
        }
        QCOMPARE(knjige(*f), posle);

        // Posting again writes the same rows under the same keys.
        QVERIFY(knjizi(1));
        QCOMPARE(knjige(*f), posle);
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Konto = '1200'")),
                 Money::fromUnits(407500));
    }

    // A receipt kept out of the ledger (as an older book may keep its type)
    // leaves the finished-goods account with what the requisitions transfer
    // into it: an order whose product is worth more than its materials is
    // refused with the way out and nothing of it written; one worth its
    // materials posts, the account moving as the stock does.
    void receiptOutOfTheLedger()
    {
        primer();
        const QString pre = knjige(*f);
        QVERIFY(!RNalogKnjizi(con(), 1));
        QCOMPARE(con().lastErrorText(),
                 QStringLiteral("Radni nalog 0001/25 nije proknjižen: proizvod ulazi na zalihu po 40,75, a trebovanja na "
                                "konto zaliha gotovih proizvoda prenose samo materijal (30,75); razliku od 10,00 (troškovi "
                                "naloga i zaokruženje cene) ne bi preuzelo finansijsko, jer se primopredajnica (vrsta 122) "
                                "ne knjiži u finansijsko. U šifarniku \"Vrste promena\" (Sifarnici) upišite promeni 122 "
                                "\"Vrsta Naloga\" (na primer 32, kao trebovanje, vrsta 241) i označite \"Knjiži se u "
                                "Finansijsko\", pa ponovo knjižite nalog. Ništa nije proknjiženo."));
        con().clearErrors();
        QCOMPARE(knjige(*f), pre);

        QVERIFY(con().execute(QStringLiteral("DELETE FROM RNalogR")));
        RadniNalog n(con());
        QVERIFY(n.ObracunajNalog(1));
        QVERIFY(knjizi(1));
        QCOMPARE(iznos(QStringLiteral("SELECT Vrednost FROM Stanje WHERE Objekat = 'P1'")), Money::fromUnits(307500));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Konto = '1200'")),
                 Money::fromUnits(307500));
        // The same once its type goes to the ledger: the cost comes back
        // and the order posts whole.
        QVERIFY(f->prijemUKnjige());
        QVERIFY(con().execute(QStringLiteral("INSERT INTO RNalogR (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos) "
                                             "VALUES (1, 1, 1, 1, 10, 10)")));
        QVERIFY(n.ObracunajNalog(1));
        QVERIFY(knjizi(1));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Konto = '1200'")),
                 Money::fromUnits(407500));
    }

    // An input dated after the order does not price its requisition: the
    // card's walk gives the average before it, and the job changes nothing.
    void laterInputsDoNotPriceTheOrder()
    {
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 5.00, QDate(2025, 3, 1)));
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 7.00, QDate(2025, 3, 15)));
        QVERIFY(f->normativ(20, {{10, 2, QStringLiteral("03")}}));
        QVERIFY(f->nalog(1, 2, 2));
        RadniNalog n(con());
        QVERIFY(n.KreirajStavkeIzNormativa(1));
        QVERIFY(knjizi(1));
        QCOMPARE(iznos(QStringLiteral("SELECT s.NabCena FROM RobnoStavke s INNER JOIN Robno r ON r.Protokol = s.Protokol "
                                      "WHERE r.Promena = 241")),
                 Money::fromInt(5));
        QCOMPARE(iznos(QStringLiteral("SELECT Cena FROM RNalog")), Money::fromInt(10));
        const QString posle = knjige(*f);
        goods::clsRobno r;
        r.setKonekcija(&con());
        r.setObjekat(QStringLiteral("03"));
        QVERIFY(r.NabCeneDaj());
        QCOMPARE(knjige(*f), posle);
    }

    // A material its warehouse never took in would leave at 0, below zero
    // and out of the product's cost: the posting and the requisitions'
    // creation refuse it by name, nothing written; a service goes as it
    // always went; once the material comes in, it reaches the cost.
    void materialNeverTakenInIsRefused()
    {
        QVERIFY(f->prijemUKnjige());
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tip, Tarifa, Cena, "
                                          "NabCena, FakCena) VALUES (12, 'U', 'Pakovanje', 'kom', 7, 'P1', 0, 0, 0)")}));
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 5.00, QDate(2025, 3, 1)));
        // B has a price, but only at "03".
        QVERIFY(f->ulaz(QStringLiteral("03"), 11, 10, 2.00, QDate(2025, 3, 1)));
        QVERIFY(f->normativ(20, {{10, 1, QStringLiteral("03")}, {11, 0.5, QStringLiteral("04")},
                                 {12, 1, QStringLiteral("04")}}));
        QVERIFY(f->nalog(1, 10, 10));
        RadniNalog n(con());
        QVERIFY2(n.KreirajStavkeIzNormativa(1), qPrintable(n.poruka()));
        QCOMPARE(iznos(QStringLiteral("SELECT Cena FROM RNalog1 WHERE Sifra = 11")), Money::fromInt(2));

        const QString poruka = QStringLiteral(
            "Radni nalog 0001/25: magacin 04 nema ulaza materijala B Kutija (treba 5,000), pa bi trebovanje izašlo bez "
            "vrednosti: zaliha bi otišla u minus, a materijal ne bi ušao u cenu proizvoda. Proknjižite ulaz materijala u "
            "magacin 04 ili u nalogu upišite magacin koji ga ima, pa ponovite. Ništa nije proknjiženo.");
        const QString pre = knjige(*f);
        QVERIFY(!RNalogKnjizi(con(), 1));
        QCOMPARE(con().lastErrorText(), poruka);
        con().clearErrors();
        QCOMPARE(knjige(*f), pre);
        QVERIFY(!RNalogTrebovanjeKreiraj(con(), QStringLiteral("0001/25")));
        QCOMPARE(con().lastErrorText(), poruka);
        con().clearErrors();
        QCOMPARE(knjige(*f), pre);

        QVERIFY(f->ulaz(QStringLiteral("04"), 11, 2, 3.00, QDate(2025, 3, 2)));
        QVERIFY(knjizi(1));
        // A 10 × 5.00 and B 5 × 3.00 over 10 made; B at "04" below zero at its price.
        QCOMPARE(iznos(QStringLiteral("SELECT Cena FROM RNalog WHERE Broj = 1")), Money::fromUnits(65000));
        QCOMPARE(f->redovi(QStringLiteral("Stanje WHERE Objekat = '04'"), QStringLiteral("Sifra, Zalihe, NabavnaVrednost"),
                           QStringLiteral("Sifra")),
                 QStringLiteral("11 -3 -9.00|12 -10 0.00"));
        QCOMPARE(iznos(QStringLiteral("SELECT Vrednost FROM Stanje WHERE Objekat = 'P1' AND Sifra = 20")),
                 Money::fromInt(65));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Konto = '1200'")),
                 Money::fromInt(65));
    }

    // 1000 made for 1234.56: 1.2346 a unit, the rounding 0.0400 among the
    // costs; in a firm whose receipts go to the ledger the receipt's order
    // carries the rounded value into the stock account, to the cent.
    void roundingOfALargeOrder()
    {
        QVERIFY(f->prijemUKnjige());
        QVERIFY(f->ulaz(QStringLiteral("03"), 10, 10, 6.00, QDate(2025, 3, 1)));
        QVERIFY(f->normativ(20, {{10, 0.001, QStringLiteral("03")}}, {{1, 1, 0}}));
        QVERIFY(f->nalog(1, 1000, 1000));
        RadniNalog n(con());
        QVERIFY(n.KreirajStavkeIzNormativa(1));
        QVERIFY(con().execute(QStringLiteral("UPDATE RNalogR SET Iznos = 1228.56")));
        QVERIFY(knjizi(1));
        QCOMPARE(iznos(QStringLiteral("SELECT Cena FROM RNalog")), Money::fromUnits(12346));
        QCOMPARE(iznos(QStringLiteral("SELECT Iznos FROM RNalogR WHERE Sifra = 0")), Money::fromUnits(400));
        QCOMPARE(iznos(QStringLiteral("SELECT Vrednost FROM Stanje WHERE Objekat = 'P1'")), Money::fromUnits(12346000));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(t.Duguje - t.Potrazuje) FROM tPromet t JOIN Robno r ON r.Protokol = "
                                      "t.Protokol WHERE r.Promena = 122 AND t.Konto = '1200'")),
                 Money::fromUnits(12346000));
    }

    // Refusals and failures leave every table as it was.
    void refusalsAndFailures()
    {
        QVERIFY(f->prijemUKnjige());
        primer();
        const QString pre = knjige(*f);
        QVERIFY(con().execute(QStringLiteral("UPDATE RNalog SET Kolicina = 0")));
        QVERIFY(!RNalogKnjizi(con(), 1));
        QCOMPARE(con().lastErrorText(), QStringLiteral("Nalog nema ostvarenu količinu, ne može se knjižiti."));
        con().clearErrors();
        QVERIFY(con().execute(QStringLiteral("UPDATE RNalog SET Kolicina = 3")));
        QCOMPARE(knjige(*f), pre);

        QVERIFY(f->nalog(2, 1, 1));
        QVERIFY(!RNalogKnjizi(con(), 2));
        QCOMPARE(con().lastErrorText(), QStringLiteral("Nije ispravan normativ"));
        con().clearErrors();
        QVERIFY(con().execute(QStringLiteral("DELETE FROM RNalog WHERE Broj = 2")));

        // No automatic posting installed: nothing posted.
        app::odjaviMotor(app::Kontir::ime());
        QVERIFY(!RNalogKnjizi(con(), 1));
        QCOMPARE(con().lastErrorText(), app::Kontir::porukaNedostupno());
        con().clearErrors();
        test::KontirFixture::registrujMotore();
        QCOMPARE(knjige(*f), pre);

        // The receipt, or the ledger's lines, refused by the database.
        QVERIFY(test::kvar(con(), QStringLiteral("Robno"), QStringLiteral("NEW.Promena = 122")));
        QVERIFY(!RNalogKnjizi(con(), 1));
        con().clearErrors();
        QCOMPARE(knjige(*f), pre);
        QVERIFY(con().execute(con().dialect() == ado::Dialect::Postgres
                                  ? QStringLiteral("DROP TRIGGER kvar_Robno ON Robno")
                                  : QStringLiteral("DROP TRIGGER kvar_Robno")));
        QVERIFY(test::kvar(con(), QStringLiteral("tPromet"), QStringLiteral("1 = 1")));
        QVERIFY(!RNalogKnjizi(con(), 1));
        con().clearErrors();
        QCOMPARE(knjige(*f), pre);
    }

    // Removing a posted order gives back the stock and the journal; one
    // whose document is in the ledger is refused.
    // A material warehouse kept at selling prices (01: bought at 5.00,
    // held at 8.00): the requisition takes the material off at the price
    // the warehouse keeps it at, its margin with it, and hands the product
    // only the material's purchase value; posted, posted again and the
    // order removed, the warehouse's stock stays its quantity at its price
    // and its stock account with it.
    void requisitionFromAWarehouseAtSellingPrices()
    {
        QVERIFY(f->prijemUKnjige());
        QVERIFY(f->ulaz(QStringLiteral("01"), 10, 10, 5.00, QDate(2025, 3, 1), QString(), 8.00));
        QVERIFY(f->normativ(20, {{10, 1.5, QStringLiteral("01")}}));
        QVERIFY(f->nalog(1, 3, 3));
        RadniNalog n(con());
        QVERIFY2(n.KreirajStavkeIzNormativa(1), qPrintable(n.poruka()));
        QVERIFY2(n.ObracunajNalog(1), qPrintable(n.poruka()));
        // The warehouse's quantity, quantity at price, value, purchase
        // value, and its stock and margin accounts.
        const QString magacin = QStringLiteral(
            "Stanje s WHERE s.Objekat = '01' AND s.Sifra = 10");
        const QString stanje = QStringLiteral("s.Zalihe, s.Zalihe * s.Cena, s.Vrednost, s.NabavnaVrednost, "
                                              "(SELECT SUM(Duguje) - SUM(Potrazuje) FROM tPromet WHERE Konto = '1320'), "
                                              "(SELECT SUM(Potrazuje) - SUM(Duguje) FROM tPromet WHERE Konto = '1329')");
        QCOMPARE(f->redovi(magacin, stanje, QStringLiteral("s.Sifra")),
                 QStringLiteral("10 80 80.00 50.00 80 30"));
        for (int put = 0; put < 2; ++put) {
            QVERIFY(knjizi(1));
            QCOMPARE(f->redovi(magacin, stanje, QStringLiteral("s.Sifra")),
                     QStringLiteral("5.5 44 44.00 27.50 44 16.5"));
            QCOMPARE(f->redovi(QStringLiteral("Robno r INNER JOIN RobnoStavke s ON s.Protokol = r.Protokol "
                                              "WHERE r.RNalog IS NOT NULL"),
                               QStringLiteral("r.Promena, r.Objekat, s.Sifra, s.Ulaz, s.Izlaz, s.Cena, s.NabCena"),
                               QStringLiteral("r.Promena DESC")),
                     QStringLiteral("241 01 10 0 4.5 8.00 5.00|122 P1 20 3 0 7.50 7.50"));
            QCOMPARE(iznos(QStringLiteral("SELECT Cena FROM RNalog WHERE Broj = 1")), Money::fromUnits(75000));
            QCOMPARE(iznos(QStringLiteral("SELECT Vrednost FROM Stanje WHERE Objekat = 'P1' AND Sifra = 20")),
                     Money::fromUnits(225000));
            QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Konto = '1200'")),
                     Money::fromUnits(225000));
        }
        QVERIFY(RNalogBrisi(con(), 1));
        QCOMPARE(f->redovi(magacin, stanje, QStringLiteral("s.Sifra")),
                 QStringLiteral("10 80 80.00 50.00 80 30"));
        QCOMPARE(iznos(QStringLiteral("SELECT COALESCE(SUM(Duguje - Potrazuje), 0) FROM tPromet WHERE Konto = '1200'")),
                 Money());
    }

    void removal()
    {
        QVERIFY(f->prijemUKnjige());
        primer();
        QVERIFY(knjizi(1));
        QVERIFY(RNalogBrisi(con(), 1));
        QCOMPARE(f->redovi(QStringLiteral("Stanje"), QStringLiteral("Objekat, Sifra, Zalihe, Vrednost"),
                           QStringLiteral("Objekat, Sifra")).section(u'|', 0, 1),
                 QStringLiteral("03 10 20 120.00|04 11 4 10.00"));
        QCOMPARE(iznos(QStringLiteral("SELECT COALESCE(SUM(Zalihe), 0) + COALESCE(SUM(Vrednost), 0) FROM Stanje "
                                      "WHERE Objekat = 'P1'")),
                 Money());
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol NOT IN (SELECT Protokol FROM Robno "
                                       "WHERE Promena = 125)")),
                 QStringLiteral("0"));
        for (const char* t : {"RNalog", "RNalog1", "RNalogR"})
            QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), QStringLiteral("0"));
        QCOMPARE(kolona(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE RNalog IS NOT NULL")), QStringLiteral("0"));

        QVERIFY(f->nalog(1, 3, 3));
        RadniNalog n(con());
        QVERIFY(n.KreirajStavkeIzNormativa(1));
        // Its cost typed over the norm's: the product's stock takes the
        // materials and the cost, and so does its account.
        QVERIFY(con().execute(QStringLiteral("UPDATE RNalogR SET Iznos = 30 WHERE Broj = 1")));
        QVERIFY2(n.ObracunajNalog(1), qPrintable(n.poruka()));
        QVERIFY(knjizi(1));
        // The requisitions share their automatic order: posted into the
        // general ledger, both are there, and the first is named.
        const QString p = kolona(QStringLiteral("SELECT Protokol FROM Robno WHERE Promena = 241 AND Objekat = '03'"));
        const QString dok = kolona(QStringLiteral("SELECT Dokument FROM Robno WHERE Protokol = ") + p);
        QVERIFY(f->uGlavnuKnjigu(p.toInt()));
        QCOMPARE(iznos(QStringLiteral("SELECT Vrednost FROM Stanje WHERE Objekat = 'P1'")), Money::fromUnits(607500));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Konto = '1200'")),
                 Money::fromUnits(607500));
        const QString posle = knjige(*f);
        QVERIFY(!RNalogBrisi(con(), 1));
        QCOMPARE(con().lastErrorText(),
                 QStringLiteral("Dokument %1 je proknjižen u finansijsko knjigovodstvo, radni nalog se ne može obrisati.")
                     .arg(dok));
        con().clearErrors();
        QVERIFY(!RNalogKnjizi(con(), 1));
        con().clearErrors();
        QCOMPARE(knjige(*f), posle);
    }
};

VRK_TEST_MAIN(TstRadniNalog)
#include "tst_radninalog.moc"
