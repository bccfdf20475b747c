// The retail costing of a terminal receipt on both databases: the
// numbering of its document by location, the header and lines written,
// the receipt marked, and the refusals that write nothing (an unknown
// location or item, a line the costing refuses).
#include "testsupport/TestMain.h"
#include "commercial/receiving/tests/PrijemFixture.h"

#include "commercial/receiving/PrijemKalkulacija.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/OpenTransactions.h"

#include <QtSql/QSqlQuery>

using namespace vrk;
using commercial::prijem::KalkulacijaPrijema;
using test::PrijemFixture;

class TstPrijemKalkulacija : public QObject
{
    Q_OBJECT
    std::unique_ptr<PrijemFixture> f;

    bool pripremi()
    {
        QFETCH_GLOBAL(int, dialect);
        if (!PrijemFixture::zaKlasu(f, dialect))
            return false;
        return f->isprazni()
               && f->izvrsi({QStringLiteral("DELETE FROM KalkMP"), QStringLiteral("DELETE FROM KalkMP0"),
                             QStringLiteral("DELETE FROM Stanje WHERE Objekat = '003'"),
                             QStringLiteral("UPDATE Artikli SET Status = 1 WHERE Sifra = 11"),
                             QStringLiteral("DELETE FROM Objekat WHERE Objekat IN ('003', '004')"),
                             QStringLiteral("DELETE FROM Tarife WHERE Tarifa = 'P1'"),
                             QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki) VALUES "
                                            "('P1', 'Opsta', 21, 21)"),
                             QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('003', "
                                            "'Market 3', 3, 0), ('004', 'Market 4', 3, 0)"),
                             QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Objekat) VALUES "
                                            "(5, 105, 'KMP0012', '003'), (40, 105, 'KMP0100', '01'), "
                                            "(41, 106, 'KMP0090', '003')")});
    }
    // An approved receipt at the location with lines of items 10 and 11.
    bool prijemnica(const QString& objekat)
    {
        return f->prijem(7, QStringLiteral("P"), 3, objekat)
               && f->izvrsi({QStringLiteral("UPDATE Prijem SET BrFakture = 'F-9', Iznos = 27 WHERE PrijemID = 7")})
               && f->prijemSt(7, 1, 10, "2", "4", nullptr) && f->prijemSt(7, 2, 11, "3", "5.5", "10");
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }

    void sledeciBroj_data()
    {
        QTest::addColumn<QString>("najveci");
        QTest::addColumn<QString>("sledeci");
        QTest::newRow("12") << "KMP0012" << "KMP0013";
        QTest::newRow("9999") << "KMP9999" << "KMP0000";
        QTest::newRow("prva") << "" << "KMP0001";
        QTest::newRow("bez brojeva") << "KMP00X2" << "-";
    }
    void sledeciBroj()
    {
        QFETCH(QString, najveci);
        QFETCH(QString, sledeci);
        QCOMPARE(commercial::prijem::sledeciDokumentKalk(najveci, QStringLiteral("KMP")).value_or(QStringLiteral("-")),
                 sledeci);
    }

    // KMP0012 at 003 is followed by KMP0013 under the highest Broj of all
    // plus 1; the header carries the receipt's date three times, its
    // supplier, invoice, amount and number; each line its price, a null
    // discount as 0 and the tariff's total rate in all three rates.
    void kalkulacija()
    {
        if (!pripremi())
            QSKIP("no database");
        QVERIFY(prijemnica(QStringLiteral("003")));
        KalkulacijaPrijema k(f->con(), 7);
        QCOMPARE(k.postojeca(), std::optional<QString>(QString()));
        const commercial::prijem::IshodKalkPrijema i = k.napravi(3);
        QVERIFY2(i.upisano, qPrintable(i.greska));
        QCOMPARE(i.dokument, QStringLiteral("KMP0013"));
        QCOMPARE(i.broj, 42);
        QCOMPARE(f->red(QStringLiteral("SELECT Dokument, Objekat, Promena, Partner, BrFakture, Datum, DatumFakture, Dospece, "
                                       "Opis, Operater, TipKPDV, TipuPDV, Iznos FROM KalkMP0 WHERE Broj = 42")),
                 QStringLiteral("KMP0013|003|105|0001|F-9|2025-03-01|2025-03-01|2025-03-01|7|3|1|1|27.00")
                     .replace(QStringLiteral("2025-03-01"), f->red(QStringLiteral("SELECT Datum FROM Prijem"))));
        QCOMPARE(f->red(QStringLiteral("SELECT Sifra, Kolicina, FakCena, Rabat, Tarifa, Stopa, Republicki, StopaPDV, Komada "
                                       "FROM KalkMP WHERE Broj = 42 AND RedBroj = 1")),
                 QStringLiteral("10|2|4.00|0|P1|21.00|21.00|21.00|2"));
        QCOMPARE(f->red(QStringLiteral("SELECT Sifra, FakCena, Rabat FROM KalkMP WHERE Broj = 42 AND RedBroj = 2")),
                 QStringLiteral("11|5.50|10"));
        QCOMPARE(f->red(QStringLiteral("SELECT Status, Kalkulacija FROM Prijem WHERE PrijemID = 7")),
                 QStringLiteral("9|KMP0013"));
        QCOMPARE(k.postojeca(), std::optional<QString>(QStringLiteral("KMP0013")));
    }

    // Lines left under the next costing's number: asked about before the
    // transaction begins; "Da" takes them away first, "Ne" leaves them.
    void zaostaleStavke_data()
    {
        QTest::addColumn<bool>("obrisati");
        QTest::addColumn<int>("stavki");
        QTest::newRow("da") << true << 2;
        QTest::newRow("ne") << false << 3;
    }
    void zaostaleStavke()
    {
        QFETCH(bool, obrisati);
        QFETCH(int, stavki);
        if (!pripremi())
            QSKIP("no database");
        QVERIFY(prijemnica(QStringLiteral("003")));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina) VALUES (42, 9, 12, 1)")}));
        QList<int> otvorene;
        const commercial::prijem::IshodKalkPrijema i = KalkulacijaPrijema(f->con(), 7).napravi(3, [&] {
            otvorene << ado::openTransactionCount();
            return obrisati;
        });
        QVERIFY2(i.upisano, qPrintable(i.greska));
        QCOMPARE(i.broj, 42);
        QCOMPARE(otvorene, QList<int>{0});
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = 42")), QString::number(stavki));
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = 42 AND RedBroj = 9")),
                 obrisati ? QStringLiteral("0") : QStringLiteral("1"));
    }

    // The selling price of a line.  While price lists are in use, the
    // list's; else the location's stock price to the cent, half to even,
    // and without a stock row (or at a stock price of 0) the master's.  An
    // item the master keeps as not active is costed with its own tariff and
    // price too.
    void cenaStavke_data()
    {
        QTest::addColumn<bool>("cenovnik");
        QTest::addColumn<QString>("izmena");
        QTest::addColumn<QString>("stavka");
        const QString zalihe = QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena) VALUES ('%1', 11, 2, %2)");
        QTest::newRow("cenovnik") << true << zalihe.arg(QStringLiteral("003"), QStringLiteral("7.255"))
                                  << "P1|21.00|6.00|6.00";
        QTest::newRow("cenovnik, neaktivan") << true << "UPDATE Artikli SET Status = 0 WHERE Sifra = 11"
                                             << "P1|21.00|5.00|5.00";
        QTest::newRow("bez zaliha") << false << "" << "P1|21.00|5.00|5.00";
        QTest::newRow("cena zaliha") << false << zalihe.arg(QStringLiteral("003"), QStringLiteral("7.255"))
                                     << "P1|21.00|7.26|7.26";
        QTest::newRow("zalihe bez cene") << false << zalihe.arg(QStringLiteral("003"), QStringLiteral("0"))
                                         << "P1|21.00|5.00|5.00";
        QTest::newRow("drugi objekat") << false << zalihe.arg(QStringLiteral("004"), QStringLiteral("9"))
                                       << "P1|21.00|5.00|5.00";
        QTest::newRow("neaktivan") << false << "UPDATE Artikli SET Status = 0 WHERE Sifra = 11" << "P1|21.00|5.00|5.00";
    }
    void cenaStavke()
    {
        QFETCH(bool, cenovnik);
        QFETCH(QString, izmena);
        QFETCH(QString, stavka);
        if (!pripremi())
            QSKIP("no database");
        const QStringList izmene = izmena.isEmpty() ? QStringList() : QStringList{izmena};
        QVERIFY(prijemnica(QStringLiteral("003")) && f->izvrsi({QStringLiteral("DELETE FROM Stanje WHERE Objekat = '004'"),
                                                                 QStringLiteral("UPDATE Cenovnik SET Cena = 6 WHERE Sifra = 11")})
                && f->izvrsi(izmene));
        // The item object sees whether the basic list has prices when it is made.
        const QString cene = QStringLiteral("SELECT CenovnikID, Sifra, Cena FROM Cenovnik");
        QSqlQuery q;
        QList<QVariantList> lista;
        QVERIFY(f->con().select(q, cene));
        while (q.next())
            lista << QVariantList{q.value(0), q.value(1), q.value(2)};
        if (!cenovnik)
            QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Cenovnik")}));
        master::oslobodiCArtikal();
        const commercial::prijem::IshodKalkPrijema i = KalkulacijaPrijema(f->con(), 7).napravi(1);
        master::oslobodiCArtikal();
        if (!cenovnik)
            for (const QVariantList& r : std::as_const(lista))
                QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Cenovnik (CenovnikID, Sifra, Cena) VALUES (?, ?, ?)"), r));
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Stanje WHERE Objekat = '004'"),
                           QStringLiteral("UPDATE Cenovnik SET Cena = 5 WHERE Sifra = 11")}));
        QVERIFY2(i.upisano, qPrintable(i.greska));
        QCOMPARE(f->red(QStringLiteral("SELECT Tarifa, Stopa, Cena, PrCenaKom FROM KalkMP WHERE Broj = ? AND Sifra = 11"),
                        {i.broj}),
                 stavka);
    }

    // The first costing of a location starts the type's numbering.
    void prvaUObjektu()
    {
        if (!pripremi())
            QSKIP("no database");
        QVERIFY(prijemnica(QStringLiteral("004")));
        const commercial::prijem::IshodKalkPrijema i = KalkulacijaPrijema(f->con(), 7).napravi(1);
        QVERIFY2(i.upisano, qPrintable(i.greska));
        QCOMPARE(i.dokument, QStringLiteral("KMP0001"));
    }

    // Refusals write nothing: a location the book lacks, an item the master
    // lacks, a second line of one item (refused on line 2), no supplier.
    void odbijeno_data()
    {
        QTest::addColumn<QString>("izmena");
        QTest::addColumn<QString>("razlog");
        QTest::newRow("objekat") << "UPDATE Prijem SET Objekat = '099'" << "Objekat 099 ne postoji u šifarniku objekata.";
        QTest::newRow("artikal") << "UPDATE PrijemSt SET Sifra = 999 WHERE PrijemStID = 2"
                                 << "Artikal 999 ne postoji u šifarniku artikala.";
        QTest::newRow("druga stavka") << "UPDATE PrijemSt SET Sifra = 10 WHERE PrijemStID = 2" << "Artikal 10";
        QTest::newRow("dobavljac") << "UPDATE Prijem SET Partner = ' '" << "Nije uneta šifra dobavljača";
    }
    void odbijeno()
    {
        QFETCH(QString, izmena);
        QFETCH(QString, razlog);
        if (!pripremi())
            QSKIP("no database");
        QVERIFY(prijemnica(QStringLiteral("003")) && f->izvrsi({izmena}));
        const commercial::prijem::IshodKalkPrijema i = KalkulacijaPrijema(f->con(), 7).napravi(1);
        f->con().clearErrors();
        QVERIFY(!i.upisano);
        QVERIFY2(i.greska.startsWith(razlog), qPrintable(i.greska));
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM KalkMP0")), QStringLiteral("3"));
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM KalkMP")), QStringLiteral("0"));
        QCOMPARE(f->red(QStringLiteral("SELECT Status, Kalkulacija FROM Prijem WHERE PrijemID = 7")),
                 QStringLiteral("3|<null>"));
    }
};

VRK_TEST_MAIN(TstPrijemKalkulacija)
#include "tst_prijemkalkulacija.moc"
