// The posting run of costings on both databases: the progress a bookkeeper
// reads, the goods ledger and the marks it leaves, the locks that refuse a
// costing before anything is written, a selection with a refused costing
// in the middle, a goods posting that fails alone, and the receipt record.
#include "testsupport/TestMain.h"
#include "../../goods/tests/PostingFixture.h"

#include "core/launch/RunControls.h"
#include "core/registry/Kontir.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "costing/engine/BrisanjeKalkulacije.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KnjizenjeKalkulacija.h"
#include "costing/engine/ZapisnikKalkulacije.h"
#include "db/StrukturaBaze.h"
#include "master/items/clsArtikal.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtTest/QTest>

using namespace vrk;
using costing::KnjizenjeKalkulacija;
using S = test::PostingFixture::Stavka;

namespace {

using Panel = test::StatusPanelZaTest;

QStringList& pozivi()
{
    static QStringList p;
    return p;
}

// Set: the journal refuses the postings asked of Knjizi.
bool& odbija()
{
    static bool o = false;
    return o;
}

// Records the journal postings it is asked for; posts nothing itself.
class KontirSnimac : public app::Kontir
{
public:
    app::KontirIshod Knjizi(qint32 p, qint32 promena, const QDate&, const QString& objekat, const QString&,
                            const QString& dokument, const QDate&, const QString&, const QString& faktura, Money,
                            Money, const QString&, Money) override
    {
        pozivi() << QStringLiteral("Knjizi %1 %2 %3 %4 %5").arg(p > 0).arg(promena).arg(objekat, dokument, faktura);
        if (odbija())
            return app::KontirIshod::greska(3, QStringLiteral("Konto manjka nije zadat"));
        return true;
    }
    app::KontirIshod KnjiziRac(qint32, qint32, const QString&, const QDate&, const QString&, const QString&,
                               const QString&, const QDate&, const QString&, const QString&, Money, Money,
                               const QString&) override
    {
        return false;
    }
    app::KontirIshod KnjiziKalk(qint32, qint32, Money, Money, Money, Money, Money, Money, Money, Money, Money, Money,
                                const QDate&, const QString&, const QString&, const QString& dokument, const QDate&,
                                const QString&, const QString&, qint16, const QDate&) override
    {
        pozivi() << QStringLiteral("KnjiziKalk ") + dokument;
        return true;
    }
};

} // namespace

class TstKnjizenjeKalkulacija : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;
    std::unique_ptr<costing::Kalkulacija> kalk;
    Panel panel;

    // Wholesale costings 1 to 3 of type 125 at "01", dated 02.03 to 04.03.2024.
    bool primer()
    {
        for (const QString& sql : db::StrukturaBaze::tarifeStopeTable().createStatements(f->con().dialect()))
            if (!f->con().execute(sql))
                return false;
        if (!f->izvrsi({QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) "
                                       "VALUES ('P1', 'Opsta', 21, 21, 0)"),
                        QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) "
                                       "VALUES ('P1', 21, '2000-01-01 00:00:00', NULL)")}))
            return false;
        for (int b = 1; b <= 3; ++b)
            if (!f->kalk(b, 125, QStringLiteral("01"), {S{1, 10, 8.00, 5.00, 5.00}, S{2, 4, 3.00, 2.00, 2.00}}))
                return false;
        if (!f->izvrsi({QStringLiteral("UPDATE Kalk0 SET StopaPDV = 21, StopaPDV2 = 7"),
                        QStringLiteral("UPDATE Kalk SET Taksa = 0, Komada = 0, Gramaza = 0, PrCenaKom = 0, "
                                       "ZavTrosakPr = 0, MarzaPr = 0, StopaPDV = 21")}))
            return false;
        kalk = costing::Kalkulacija::napravi();
        if (!kalk || !kalk->setTip(125))
            return false;
        kalk->conKalk = &f->con();
        kalk->setObjekat(QStringLiteral("01"));
        return true;
    }
    KnjizenjeKalkulacija motor() { return KnjizenjeKalkulacija(f->con(), QStringLiteral("Kalk"), *kalk); }
    QString red(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery q;
        if (!f->con().select(q, sql, params) || !q.next())
            return QStringLiteral("?");
        QStringList v;
        for (int i = 0; i < q.record().count(); ++i)
            v << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
        return v.join(u'|');
    }
    int posleKnjizenja(int broj)
    {
        return f->broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke rs JOIN Kalk0 k ON k.Protokol = rs.Protokol "
                                      "WHERE k.Broj = ?"),
                       {broj});
    }
    QStringList knjige()
    {
        return f->snimak({QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                          QStringLiteral("Kalk0"), QStringLiteral("Kalk")});
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            f.reset();
            if (dialect == 3 && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        QVERIFY(primer());
        app::prava() = app::PravaKorisnika{};
        panel = Panel{};
        app::statusPanel() = &panel;
        pozivi().clear();
        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<KontirSnimac>(); });
    }
    void cleanup()
    {
        app::odjaviMotor(app::Kontir::ime());
        app::statusPanel() = nullptr;
        kalk.reset();
        master::oslobodiCArtikal();
        f.reset();
    }

    void singleCostingPostedWithItsProgress()
    {
        KnjizenjeKalkulacija k = motor();
        QVERIFY(k.Knjizi({1}, KnjizenjeKalkulacija::RobnoIFinansijsko, true));
        QVERIFY2(f->messages.shown().isEmpty(), qPrintable(f->messages.texts().join(u'\n')));
        QCOMPARE(panel.istorija,
                 (QStringList{QStringLiteral("K-1 "), QStringLiteral("K-1  Kalkulacija proknjižena u robno "),
                              QStringLiteral("K-1  Kalkulacija proknjižena u robno "
                                             " Nije za finansijsko: vrsta promena 125 se ne knjiži u finansijsko (šifarnik vrsta promena, \"Knjiži se u Finansijsko\" nije označeno)")}));
        QCOMPARE(red(QStringLiteral("SELECT Knjizeno FROM Kalk0 WHERE Broj = 1")), QStringLiteral("1"));
        QVERIFY(red(QStringLiteral("SELECT Protokol FROM Kalk0 WHERE Broj = 1")).toInt() > 0);
        QCOMPARE(posleKnjizenja(1), 2);
        QCOMPARE(f->stanje(QStringLiteral("01"), 1).left(7), QStringLiteral("10.0000"));
        QCOMPARE(k.poslednji(), 1);
        QVERIFY(f->con().isOpen());
    }

    void locksRefuseBeforeAnythingIsWritten()
    {
        // The VAT lock: a costing dated before the limit; the limit itself passes.
        app::opcije().Zakljucaj = true;
        app::opcije().PdvDatumDo = QDate(2024, 3, 3);
        KnjizenjeKalkulacija k = motor();
        QCOMPARE(k.zabrana(k.zaglavlje(1)),
                 QStringLiteral("NIJE DOZVOLJENO KNJIŽENJE DOKUMENT DATUM JE PRE 03.03.2024"));
        QCOMPARE(k.zabrana(k.zaglavlje(2)), QString());
        const QStringList pre = knjige();
        QVERIFY(k.Knjizi({1}, KnjizenjeKalkulacija::RobnoIFinansijsko, true));
        QCOMPARE(knjige(), pre);
        app::opcije().Zakljucaj = false;

        // The ledger lock: posted, in the general ledger, no right.
        QVERIFY(k.Knjizi({1}, KnjizenjeKalkulacija::RobnoIFinansijsko, true));
        const int protokol = red(QStringLiteral("SELECT Protokol FROM Kalk0 WHERE Broj = 1")).toInt();
        // Its order in the general ledger carries the stock it brought, both sides.
        const QString vrednost = f->iznos(QStringLiteral("SELECT SUM(Ulaz * Cena) FROM RobnoStavke WHERE Protokol = ?"),
                                          {protokol});
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Duguje, Potrazuje, Protokol) "
                                          "VALUES ('N1', 1, '1320', %2, 0, %1)")
                               .arg(protokol)
                               .arg(vrednost),
                           QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Duguje, Potrazuje, Protokol) "
                                          "VALUES ('N1', 2, '4330', 0, %2, %1)")
                               .arg(protokol)
                               .arg(vrednost)}));
        app::opcije().Zabrana = true;
        QCOMPARE(k.zabrana(k.zaglavlje(1)), QStringLiteral("DOKUMENT JE ZAKLJUČEN I NIJE DOZVOLJENO PONOVNO KNJIŽENJE"));
        app::prava().PravoSuperuser = true;
        QCOMPARE(k.zabrana(k.zaglavlje(1)), QString());

        // A transfer's discharge goes with its original.
        KnjizenjeKalkulacija::Zaglavlje z;
        z.Promena = 110;
        z.FakturaZtr = QStringLiteral("PRENOS");
        z.BrFakture = QStringLiteral("P-7");
        QCOMPARE(KnjizenjeKalkulacija::zabranaPrenosa(z),
                 QStringLiteral("Kalkulacija se ne može knjižiti jer se knjiži zajedno sa originalnim dokumentom P-7"));
        z.Promena = 130;
        QCOMPARE(KnjizenjeKalkulacija::zabranaPrenosa(z), QString());
    }

    void financeOnlyStillPostsGoodsNeverPosted()
    {
        KnjizenjeKalkulacija k = motor();
        QVERIFY(k.Knjizi({2}, KnjizenjeKalkulacija::Finansijsko, true));
        QCOMPARE(posleKnjizenja(2), 2);
        // Posted once, finance only leaves the goods as they are.
        const QStringList pre = f->snimak({QStringLiteral("RobnoStavke"), QStringLiteral("Stanje")});
        panel.istorija.clear();
        QVERIFY(k.Knjizi({2}, KnjizenjeKalkulacija::Finansijsko, true));
        QCOMPARE(f->snimak({QStringLiteral("RobnoStavke"), QStringLiteral("Stanje")}), pre);
        QCOMPARE(panel.istorija.last(), QStringLiteral("K-2  Nije za finansijsko: vrsta promena 125 se ne knjiži u finansijsko (šifarnik vrsta promena, \"Knjiži se u Finansijsko\" nije označeno)"));
    }

    void selectionPassesOverARefusedCostingAndAFailedOne()
    {
        app::opcije().Zakljucaj = true;
        app::opcije().PdvDatumDo = QDate(2024, 3, 3);
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk0 SET Datum = '2024-03-20' WHERE Broj = 3"),
                           QStringLiteral("UPDATE Kalk0 SET Datum = '2024-03-01' WHERE Broj = 2"),
                           QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, Placanje) "
                                          "VALUES (4, 125, 'K-4', '2024-03-21', '01', 0)"),
                           QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Tarifa, Stopa, Kolicina, Cena) "
                                          "VALUES (4, 1, 99, 'P1', 21, 1, 1)")}));
        QStringList redovi;
        KnjizenjeKalkulacija k = motor();
        k.prozor = [&redovi](const QString& r) { redovi << r; };
        // Costing 1 is dated 02.03 (refused), 2 on 01.03 (refused), 3 posts,
        // 4 names an item that does not exist and its goods posting fails.
        // The failed one ends the run and the user is told which and why.
        QVERIFY(!k.Knjizi({3, 1, 4}, KnjizenjeKalkulacija::RobnoIFinansijsko, false));
        QCOMPARE(redovi.mid(0, 3), (QStringList{QStringLiteral("K-3 "), QStringLiteral("Proknjiženo u robno "),
                                                QStringLiteral(" Nije za finansijsko: vrsta promena 125 se ne knjiži u finansijsko (šifarnik vrsta promena, \"Knjiži se u Finansijsko\" nije označeno)")}));
        QCOMPARE(redovi.at(3), QStringLiteral("K-1 NIJE DOZVOLJENO KNJIŽENJE DOKUMENT DATUM JE PRE 03.03.2024"));
        QCOMPARE(redovi.mid(4), (QStringList{QStringLiteral("K-4 "), QStringLiteral(" NIJE proknjiženo u robno")}));
        QCOMPARE(f->messages.texts().last(),
                 QStringLiteral("Kalkulacija K-4 nije pravilno proknjižena: nije proknjižena u robno knjigovodstvo"));
        QCOMPARE(posleKnjizenja(3), 2);
        QCOMPARE(red(QStringLiteral("SELECT Protokol FROM Kalk0 WHERE Broj = 1")), QStringLiteral("null"));
        QCOMPARE(red(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Dokument = 'K-4'")), QStringLiteral("0"));
        QCOMPARE(k.poslednji(), 3);
    }

    // A wholesale costing whose header invoice amount its lines (58,00 net)
    // do not give is refused before anything is asked or written, with the
    // message leaving its lines shows; given, it posts.
    void invoiceAmountTheLinesDoNotGiveIsRefused()
    {
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk0 SET Iznos = 100, IznosPDV = 0, IznosPDV2 = 0 WHERE Broj = 1")}));
        const QStringList tabele{QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                                 QStringLiteral("Kalk0"), QStringLiteral("Kalk")};
        const QStringList pre = f->snimak(tabele);
        KnjizenjeKalkulacija k = motor();
        QVERIFY(!k.Knjizi({1}, KnjizenjeKalkulacija::RobnoIFinansijsko, true));
        QCOMPARE(f->snimak(tabele), pre);
        QVERIFY(pozivi().isEmpty());
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Dokument nije kompletiran ili niste uneli fakturnu vrednost u zaglavlje "
                                            "kalkulacije. \r\nDokument se ne moze knjiziti dok se ovo ne ispravi! "
                                            "\r\nIznos unetih stavki: 58\r\nIznos unetog računa: 100")});
        QCOMPARE(k.poslednji(), 0);

        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk0 SET Iznos = 70.18, IznosPDV = 12.18 WHERE Broj = 1")}));
        f->messages.clear();
        QVERIFY(k.Knjizi({1}, KnjizenjeKalkulacija::RobnoIFinansijsko, true));
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(posleKnjizenja(1), 2);
    }

    // A line of the costing that cannot be rewritten (a dependent cost
    // that takes its whole purchase value away leaves its margin without a
    // base): the costing is not posted with that line at its old purchase
    // price, the user is told which line and why, and nothing is written.
    void lineThatCannotBeRewrittenStopsThePosting()
    {
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk SET ZavTrosakPr = -100 WHERE Broj = 1 AND RedBroj = 2")}));
        const QStringList tabele{QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                                 QStringLiteral("Kalk0"), QStringLiteral("Kalk"), QStringLiteral("Protokol")};
        const QStringList pre = f->snimak(tabele);
        KnjizenjeKalkulacija k = motor();
        QVERIFY(!k.Knjizi({1}, KnjizenjeKalkulacija::RobnoIFinansijsko, true));
        QCOMPARE(f->snimak(tabele), pre);
        QVERIFY(pozivi().isEmpty());
        QCOMPARE(f->messages.texts().last(),
                 QStringLiteral("Kalkulacija K-1 nije pravilno proknjižena: stavke nisu preračunate (Stavka 2 "
                                "(artikal 2) nije preračunata: osnovica marže (nabavna vrednost sa zavisnim "
                                "troškovima) je 0)"));
        QCOMPARE(k.poslednji(), 0);
    }

    // A goods-ledger line the database refuses in the middle of a costing's
    // posting: false, the reason in the message, and every table as before,
    // the costing's recomputed lines too.
    void refusedGoodsLineLeavesEverythingAsBefore()
    {
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION odbij_stavku() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                              "BEGIN IF NEW.Sifra = 2 THEN RAISE EXCEPTION 'stavka odbijena'; END IF; "
                                              "RETURN NEW; END $$"),
                               QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON RobnoStavke FOR EACH ROW "
                                              "EXECUTE FUNCTION odbij_stavku()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON RobnoStavke WHEN NEW.Sifra = 2 "
                                              "BEGIN SELECT RAISE(ABORT, 'stavka odbijena'); END")}));
        const QStringList tabele{QStringLiteral("Robno"),  QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                                 QStringLiteral("Kalk0"),  QStringLiteral("Kalk"),        QStringLiteral("Protokol"),
                                 QStringLiteral("Autoinc")};
        const QStringList pre = f->snimak(tabele);
        KnjizenjeKalkulacija k = motor();
        QVERIFY(!k.Knjizi({1}, KnjizenjeKalkulacija::RobnoIFinansijsko, true));
        QCOMPARE(f->snimak(tabele), pre);
        QVERIFY(pozivi().isEmpty());
        QCOMPARE(f->messages.texts().last(),
                 QStringLiteral("Kalkulacija K-1 nije pravilno proknjižena: nije proknjižena u robno knjigovodstvo"));
        QCOMPARE(k.poslednji(), 0);
    }

    // A type the book keeps without a stock effect is not posted by the
    // goods ledger at all: the box says why, and nothing is written.
    void typeWithoutStockEffectIsToldWhy()
    {
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE VrstePromena SET Zalihe = 0 WHERE Promena = 125")}));
        const QStringList tabele{QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                                 QStringLiteral("Kalk0"), QStringLiteral("Protokol")};
        const QStringList pre = f->snimak(tabele);
        KnjizenjeKalkulacija k = motor();
        QVERIFY(!k.Knjizi({1}, KnjizenjeKalkulacija::RobnoIFinansijsko, true));
        QCOMPARE(f->snimak(tabele), pre);
        QCOMPARE(f->messages.texts().last(),
                 QStringLiteral("Kalkulacija K-1 nije pravilno proknjižena: nije proknjižena u robno knjigovodstvo: "
                                "vrsta dokumenta 125 u šifarniku vrsta promena ne menja zalihe (kolona \"Zalihe\" je 0)"));
    }

    // A type the code list gives no journal kind, or keeps out of the
    // ledger, stays out of the general ledger: the goods are posted, no
    // order line is written, and the status says so and where it is set
    // instead of "posted"; the books check after the test finds no
    // document waiting for its order.
    void typeWithoutJournalKindIsNotToldPostedToTheLedger_data()
    {
        QTest::addColumn<int>("vrstaNaloga");
        QTest::addColumn<int>("kFinansijsko");
        QTest::addColumn<QString>("zasto");
        QTest::newRow("no journal kind") << 0 << 1
                                         << QStringLiteral("nema vrstu naloga (šifarnik vrsta promena, kolona "
                                                           "\"VrstaNaloga\" je 0)");
        QTest::newRow("not for the ledger") << 26 << 0
                                            << QStringLiteral("se ne knjiži u finansijsko (šifarnik vrsta promena, "
                                                              "\"Knjiži se u Finansijsko\" nije označeno)");
    }
    void typeWithoutJournalKindIsNotToldPostedToTheLedger()
    {
        QFETCH(int, vrstaNaloga);
        QFETCH(int, kFinansijsko);
        QFETCH(QString, zasto);
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE VrstePromena SET KFinansijsko = %1, VrstaNaloga = %2 WHERE Promena = 125")
                               .arg(kFinansijsko)
                               .arg(vrstaNaloga)}));
        KnjizenjeKalkulacija k = motor();
        QVERIFY(k.Knjizi({1}, KnjizenjeKalkulacija::RobnoIFinansijsko, true));
        QVERIFY2(f->messages.shown().isEmpty(), qPrintable(f->messages.texts().join(u'\n')));
        QCOMPARE(panel.istorija.last(),
                 QStringLiteral("K-1  Kalkulacija proknjižena u robno  Nije za finansijsko: vrsta promena 125 ") + zasto);
        QCOMPARE(posleKnjizenja(1), 2);
        QCOMPARE(f->stanje(QStringLiteral("01"), 1).left(7), QStringLiteral("10.0000"));
    }

    // The finance step failing after the goods step: the goods posting goes too.
    void failedFinanceTakesTheGoodsBack()
    {
        app::registrujMotor(app::Kontir::ime(), [] {
            struct Odbija final : KontirSnimac
            {
                app::KontirIshod KnjiziKalk(qint32, qint32, Money, Money, Money, Money, Money, Money, Money, Money,
                                            Money, Money, const QDate&, const QString&, const QString&, const QString&,
                                            const QDate&, const QString&, const QString&, qint16, const QDate&) override
                {
                    return app::KontirIshod::greska(-1, QStringLiteral("Konto nije u kontnom planu"));
                }
            };
            return std::make_unique<Odbija>();
        });
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE VrstePromena SET KFinansijsko = 1 WHERE Promena = 125")}));
        const QStringList tabele{QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                                 QStringLiteral("Kalk0"), QStringLiteral("Kalk")};
        const QStringList pre = f->snimak(tabele);
        KnjizenjeKalkulacija k = motor();
        QVERIFY(!k.Knjizi({1}, KnjizenjeKalkulacija::RobnoIFinansijsko, false));
        QCOMPARE(f->snimak(tabele), pre);
        QVERIFY2(f->messages.texts().last().startsWith(QStringLiteral("Kalkulacija K-1 nije pravilno proknjižena: ")),
                 qPrintable(f->messages.texts().join(u'\n')));
    }

    // A costing posted again: the goods posting joins the costing's
    // transaction, so its price question comes before that begins; "Ne"
    // leaves the item's later price, "Da" brings the costing's back, and
    // the stock and the goods ledger hold the costing once either way.
    void postedAgainAsksBeforeItsTransaction_data()
    {
        QTest::addColumn<int>("odgovor");
        QTest::addColumn<QString>("cena");
        QTest::newRow("ne") << int(MsgNo) << QStringLiteral("9.0000");
        QTest::newRow("da") << int(MsgYes) << QStringLiteral("8.0000");
    }
    void postedAgainAsksBeforeItsTransaction()
    {
        QFETCH(int, odgovor);
        QFETCH(QString, cena);
        app::prava().PravoCeneRobno = true;
        KnjizenjeKalkulacija k = motor();
        QVERIFY(k.Knjizi({1}, KnjizenjeKalkulacija::RobnoIFinansijsko, true));
        QVERIFY2(f->messages.shown().isEmpty(), qPrintable(f->messages.texts().join(u'\n')));
        const QString protokol = red(QStringLiteral("SELECT Protokol FROM Kalk0 WHERE Broj = 1"));
        const QString stanje = f->stanje(QStringLiteral("01"), 1);
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Artikli WHERE Sifra = 1")), QStringLiteral("8.0000"));
        // A later price of the item, which a repeated posting must not undo unasked.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Cena = 9 WHERE Sifra = 1")}));

        f->messages.answer(odgovor);
        QVERIFY(k.Knjizi({1}, KnjizenjeKalkulacija::RobnoIFinansijsko, true));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Ponavljate knjiženje ulaznog dokumenta. Da li su cene na "
                                                                 "ovom dokumentu poslednje aktuelne cene ? (Ne ako nisu)")});
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Artikli WHERE Sifra = 1")), cena);
        QCOMPARE(red(QStringLiteral("SELECT Protokol FROM Kalk0 WHERE Broj = 1")), protokol);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Dokument = 'K-1'")), 1);
        QCOMPARE(posleKnjizenja(1), 2);
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), stanje);
        QCOMPARE(k.poslednji(), 1);
    }

    // A costing into a shop posted again at a new price, where other
    // documents moved the item's stock, is refused by the goods posting with
    // the levelling to make: that refusal is the one box the user gets, and
    // the status bar says once that it is not posted.
    void repostAtANewPriceRefusedInOneBox()
    {
        app::prava().PravoCeneRobno = true;
        for (int b : {4, 5})
            QVERIFY(f->kalk(b, 125, QStringLiteral("02"), {S{1, b == 4 ? 3.0 : 10.0, 4.24, 3.00, 3.00}}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk0 SET StopaPDV = 21, StopaPDV2 = 7 WHERE Broj IN (4, 5)"),
                           QStringLiteral("UPDATE Kalk SET Taksa = 0, Komada = 0, Gramaza = 0, PrCenaKom = 0, "
                                          "ZavTrosakPr = 0, MarzaPr = 0, StopaPDV = 21 WHERE Broj IN (4, 5)")}));
        kalk->setObjekat(QStringLiteral("02"));
        KnjizenjeKalkulacija k = motor();
        QVERIFY2(k.Knjizi({4, 5}, KnjizenjeKalkulacija::RobnoIFinansijsko, true), qPrintable(f->messages.texts().join(u'|')));
        // The journal here only records: the shop's trade book gets its rows as the ledger's posting writes them.
        for (int b : {4, 5})
            QVERIFY(f->knjigaTrgovine(f->broj(QStringLiteral("SELECT Protokol FROM Kalk0 WHERE Broj = ?"), {b})));
        const QString cena = f->iznos(QStringLiteral("SELECT Cena FROM Kalk WHERE Broj = 5"));
        const QStringList pre = knjige();
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk SET Cena = 4.50, ProdCenaMag = 4.50 WHERE Broj = 5")}));
        f->messages.clear();
        f->messages.answer(MsgYes);
        panel.tekst.clear();
        QVERIFY(!k.Knjizi({5}, KnjizenjeKalkulacija::RobnoIFinansijsko, true));
        const QStringList poruke = f->messages.texts();
        QCOMPARE(poruke.size(), 2);
        QVERIFY2(poruke.first().startsWith(QStringLiteral("Ponavljate knjiženje ulaznog dokumenta")), qPrintable(poruke.first()));
        QVERIFY2(poruke.last().startsWith(QStringLiteral("Dokument K-5 se knjiži ponovo sa novom cenom 4,50")),
                 qPrintable(poruke.last()));
        QVERIFY2(poruke.last().contains(QStringLiteral("nivelišite")), qPrintable(poruke.last()));
        QVERIFY2(panel.tekst.contains(QStringLiteral("nije pravilno proknjižen u robno")), qPrintable(panel.tekst));
        QVERIFY2(!panel.tekst.contains(QStringLiteral("NIJE proknjiženo")), qPrintable(panel.tekst));
        // Nothing of the refused posting stays.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk SET Cena = %1, ProdCenaMag = %1 WHERE Broj = 5").arg(cena)}));
        QCOMPARE(knjige(), pre);
    }

    void receiptRecordGoesToTheJournal()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KalkZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, Manjak, "
                                          "Cena) VALUES (1, 1, 1, 10, 9, 0, 1, 5)")}));
        KnjizenjeKalkulacija k = motor();
        QVERIFY(k.Knjizi({1}, KnjizenjeKalkulacija::RobnoIFinansijsko, true));
        QVERIFY2(pozivi().contains(QStringLiteral("Knjizi 1 135 01 K-1/Z F-1")), qPrintable(pozivi().join(u'\n')));
    }

    // A record cleared in the record window has its posting taken out by
    // the costing's next posting; the storno of the costing, posted,
    // reverses the record with the costing, so both items stand at nothing.
    void receiptRecordClearedThenStornoed()
    {
        const QString zapisnik = QStringLiteral("INSERT INTO KalkZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, "
                                                "Manjak, Cena) VALUES (1, 1, 1, 10, 9, 0, 1, 5)");
        QVERIFY(f->izvrsi({zapisnik}));
        KnjizenjeKalkulacija k = motor();
        QVERIFY(k.Knjizi({1}, KnjizenjeKalkulacija::RobnoIFinansijsko, true));
        const QString posle = f->stanje(QStringLiteral("01"), 1);
        QVERIFY2(posle.startsWith(QStringLiteral("9.0000/")), qPrintable(posle));

        costing::RedZapisnika slaze;
        slaze.sifra = 1;
        slaze.kolicina = slaze.primljeno = 10;
        QCOMPARE(costing::UpisiZapisnik(f->con(), QStringLiteral("KalkZ"), 1, {slaze}), 0);
        pozivi().clear();
        QVERIFY(k.Knjizi({1}, KnjizenjeKalkulacija::RobnoIFinansijsko, true));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 135")), 0);
        QVERIFY2(!pozivi().join(u'\n').contains(QStringLiteral(" 135 ")), qPrintable(pozivi().join(u'\n')));
        QVERIFY2(f->stanje(QStringLiteral("01"), 1).startsWith(QStringLiteral("10.0000/")),
                 qPrintable(f->stanje(QStringLiteral("01"), 1)));

        QVERIFY(f->izvrsi({zapisnik}));
        QVERIFY(k.Knjizi({1}, KnjizenjeKalkulacija::RobnoIFinansijsko, true));
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), posle);
        f->messages.answer(MsgOk);
        costing::BrisanjeKalkulacije b(f->con(), QStringLiteral("Kalk"), 125);
        const qint32 storno = b.StornirajKalkulaciju(1);
        QVERIFY(storno > 3);
        pozivi().clear();
        QVERIFY2(k.Knjizi({storno}, KnjizenjeKalkulacija::RobnoIFinansijsko, true),
                 qPrintable(f->messages.texts().join(u'|')));
        QVERIFY2(pozivi().contains(QStringLiteral("Knjizi 1 135 01 K-1Storno/Z F-1")), qPrintable(pozivi().join(u'\n')));
        for (int sifra : {1, 2})
            QCOMPARE(f->stanje(QStringLiteral("01"), sifra), QStringLiteral("0.0000/0.0000/0.0000"));
    }

    // A journal that refuses the record: the user reads why, and the
    // record's goods posting is taken back with it.
    void refusedReceiptRecordIsNotPosted()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KalkZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, Manjak, "
                                          "Cena) VALUES (1, 1, 1, 10, 9, 0, 1, 5)")}));
        odbija() = true;
        KnjizenjeKalkulacija k = motor();
        const bool proknjizeno = k.Knjizi({1}, KnjizenjeKalkulacija::RobnoIFinansijsko, true);
        odbija() = false;
        // The costing is posted; only its receipt record is not.
        QVERIFY(proknjizeno);
        QVERIFY2(pozivi().contains(QStringLiteral("Knjizi 1 135 01 K-1/Z F-1")), qPrintable(pozivi().join(u'\n')));
        QVERIFY2(f->messages.texts().contains(
                     QStringLiteral("Zapisnik o prijemu nije proknjižen u finansijsko: Konto manjka nije zadat")),
                 qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 135")), 0);
        // The costing itself stays posted.
        QCOMPARE(posleKnjizenja(1), 2);
    }
};

VRK_TEST_MAIN(TstKnjizenjeKalkulacija)
#include "tst_knjizenjekalkulacija.moc"
