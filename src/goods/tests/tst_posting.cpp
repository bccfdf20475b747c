// The stock-posting engine on both databases: inputs, outputs and their
// totals and trade-book rows, re-posting, transfers with their paired
// documents, merged lines and the price question, failures that leave
// nothing behind, and the rebuild that agrees with the postings.
#include "testsupport/TestMain.h"
#include "PostingFixture.h"

#include "core/session/AppState.h"
#include "core/session/SerijskaObrada.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/SchemaUpgrade.h"
#include "db/template/WorkingTemplate.h"
#include "goods/GoodsServices.h"
#include "goods/ModStr.h"
#include "goods/posting/clsRobno.h"
#include "goods/posting/UlazKojiSkida.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>
#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include <tuple>

using namespace vrk;
using goods::clsRobno;
using S = test::PostingFixture::Stavka;


VRK_KNJIGA_SE_NE_SLAZE("rebuildMatchesTheStockViews", "Lager lista ",
                       "the ledger is random lines at random prices, written by SQL at both locations so that the "
                       "rebuild is weighed against the stock views over every kind of line; no posting leaves an "
                       "item's pieces at a location kept at selling prices at more than one price");

class TstPosting : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;

    std::unique_ptr<clsRobno> motor()
    {
        auto r = std::make_unique<clsRobno>();
        r->setKonekcija(&f->con());
        return r;
    }
    QString m(Money v) { return QString::number(v.toDouble(), 'f', 4); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        app::prava() = app::PravaKorisnika{};
    }
    void cleanup()
    {
        f.reset();
        app::prava() = app::PravaKorisnika{};
    }

    void inputsOutputTotalsAndTradeBook()
    {
        auto r = motor();
        QVERIFY(f->kalk(1, 125, QStringLiteral("01"), {S{1, 10, 8.00, 5.00, 5.00}}));
        QCOMPARE(r->Knjizi(1, 125, QStringLiteral("Kalk")), 1);
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("10.0000/80.0000/50.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = 1")), QStringLiteral("8.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT NabCena FROM Stanje WHERE Objekat = '01' AND Sifra = 1")), QStringLiteral("5.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT FakturnaCena FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                 QStringLiteral("5.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT NabCena FROM Artikli WHERE Sifra = 1")), QStringLiteral("5.0000"));
        QCOMPARE(m(r->mvProdVred()), QStringLiteral("80.0000"));
        QCOMPARE(m(r->mvNabVred()), QStringLiteral("50.0000"));
        // The source is marked with the key.
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol FROM Kalk0 WHERE Broj = 1")), 1);
        QCOMPARE(f->broj(QStringLiteral("SELECT Knjizeno FROM Kalk WHERE Broj = 1")), 1);
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol FROM \"autoincrement\"")), 1);

        QVERIFY(f->kalk(2, 125, QStringLiteral("01"), {S{1, 10, 8.00, 7.00, 7.00}}));
        QCOMPARE(r->Knjizi(2, 125, QStringLiteral("Kalk")), 2);
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("20.0000/160.0000/120.0000"));

        QVERIFY(f->racun(1, QStringLiteral("01"), {S{1, 5, 10.00, 6.00, 0, 10, 21}}));
        QCOMPARE(r->Knjizi(1, 225, QStringLiteral("Racun")), 3);
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("15.0000/120.0000/90.0000"));
        QCOMPARE(m(r->mvProdVred()), QStringLiteral("54.4500"));
        QCOMPARE(m(r->mvRabat()), QStringLiteral("5.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Iznos FROM Racun0 WHERE Broj = 1")), QStringLiteral("54.4500"));
        const QString tk = QStringLiteral("SELECT %1 FROM TrgKnjiga WHERE Protokol = 3");
        QCOMPARE(f->broj(tk.arg(QStringLiteral("RedBroj"))), 1);
        QCOMPARE(f->iznos(tk.arg(QStringLiteral("Pazar"))), QStringLiteral("54.4500"));
        QCOMPARE(f->iznos(tk.arg(QStringLiteral("RazduzenjeBezPdv"))), QStringLiteral("50.0000"));
        QCOMPARE(f->iznos(tk.arg(QStringLiteral("Zaduzenje"))), QStringLiteral("-6.0500"));
        QCOMPARE(f->iznos(tk.arg(QStringLiteral("Popust"))), QStringLiteral("5.0000"));

        // Posted again: the same key, one header, one trade-book row, nothing else moves.
        const QStringList pre = f->snimak(f->sveTabele());
        QCOMPARE(r->Knjizi(1, 225, QStringLiteral("Racun")), 3);
        QCOMPARE(f->snimak(f->sveTabele()), pre);
        QVERIFY(f->messages.shown().isEmpty());
    }

    void oldYearTradeBook()
    {
        app::appState().Godina = QStringLiteral("2012");
        auto r = motor();
        QVERIFY(f->kalk(1, 125, QStringLiteral("01"), {S{1, 20, 8.00, 5.00, 5.00}}));
        QCOMPARE(r->Knjizi(1, 125, QStringLiteral("Kalk")), 1);
        QVERIFY(f->racun(1, QStringLiteral("01"), {S{1, 5, 10.00, 6.00, 0, 10, 21}}));
        QCOMPARE(r->Knjizi(1, 225, QStringLiteral("Racun")), 2);
        QCOMPARE(m(r->mvProdVred()), QStringLiteral("0.0000"));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga")), 0);
        QVERIFY(f->racun(2, QStringLiteral("01"), {S{1, 5, 10.00, 6.00, 0, 10, 21}}));
        QCOMPARE(r->Knjizi(2, 222, QStringLiteral("Racun")), 3);
        QCOMPARE(f->iznos(QStringLiteral("SELECT Pazar FROM TrgKnjiga WHERE Protokol = 3")), QStringLiteral("54.4500"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Zaduzenje FROM TrgKnjiga WHERE Protokol = 3")), QStringLiteral("-5.0000"));
        // Both outputs took their quantity.
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("10.0000/80.0000/40.0000"));
    }

    void transferMakesItsPair()
    {
        auto r = motor();
        QVERIFY(f->kalk(1, 125, QStringLiteral("01"), {S{1, 10, 8.00, 5.00, 5.00}}));
        QVERIFY(f->kalk(2, 125, QStringLiteral("01"), {S{1, 10, 8.00, 7.00, 7.00}}));
        QVERIFY(f->racun(1, QStringLiteral("01"), {S{1, 5, 10.00, 6.00, 0, 10, 21}}));
        QCOMPARE(r->Knjizi(1, 125, QStringLiteral("Kalk")), 1);
        QCOMPARE(r->Knjizi(2, 125, QStringLiteral("Kalk")), 2);
        QCOMPARE(r->Knjizi(1, 225, QStringLiteral("Racun")), 3);

        QVERIFY(f->kalk(3, 110, QStringLiteral("01"), {S{1, 4, 8.00, 7.00, 7.00}}, QStringLiteral("02")));
        QCOMPARE(r->Knjizi(3, 110, QStringLiteral("Kalk")), 4);
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = 4")), 5);
        // The shop's half in its trade book, as the transfer's costing writes it.
        QVERIFY(f->knjigaTrgovine(5));
        QSqlQuery q;
        QVERIFY(f->con().select(q, QStringLiteral("SELECT Objekat, U_Objekat, Promena, Dokument, BrFakture, Opis, Protokol1 "
                                                  "FROM Robno WHERE Protokol = 5")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("02"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("01"));
        QCOMPARE(q.value(2).toInt(), 110);
        QCOMPARE(q.value(3).toString(), QStringLiteral("F-3"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("K-3"));
        QCOMPARE(q.value(5).toString(), QStringLiteral("Interni prenos"));
        QVERIFY(q.value(6).isNull() || q.value(6).toInt() == 0);
        q = QSqlQuery();
        QCOMPARE(f->iznos(QStringLiteral("SELECT Ulaz FROM RobnoStavke WHERE Protokol = 5")), QStringLiteral("-4.0000"));
        QCOMPARE(f->stanje(QStringLiteral("02"), 1), QStringLiteral("-4.0000/-32.0000/-28.0000"));
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("19.0000/152.0000/118.0000"));
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol FROM \"autoincrement\"")), 5);

        const QStringList pre = f->snimak(f->sveTabele());
        QCOMPARE(r->Knjizi(3, 110, QStringLiteral("Kalk")), 4);
        QCOMPARE(f->snimak(f->sveTabele()), pre);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 110")), 2);
    }

    // A shop that keeps the trade book holds 20 pieces at 12,10 and sells
    // (or takes back) some at another price: its stock is what is left at
    // 12,10, and its trade book holds the same after the sale, after it is
    // posted again and after it is taken out; the book's takings are the
    // sale's own.
    void shopsTradeBookFollowsItsStock_data()
    {
        QTest::addColumn<double>("kolicina");
        QTest::addColumn<double>("cena");
        QTest::addColumn<QString>("zaliha");
        QTest::addColumn<QString>("pazar");
        QTest::newRow("sold above its price") << 5.0 << 14.0 << "15.0000/181.5000" << "70.0000";
        QTest::newRow("sold below its price") << 5.0 << 10.0 << "15.0000/181.5000" << "50.0000";
        QTest::newRow("taken back from a buyer") << -2.0 << 14.0 << "22.0000/266.2000" << "-28.0000";
    }
    void shopsTradeBookFollowsItsStock()
    {
        QFETCH(double, kolicina);
        QFETCH(double, cena);
        QFETCH(QString, zaliha);
        QFETCH(QString, pazar);
        auto r = motor();
        QVERIFY(f->kalk(1, 125, QStringLiteral("02"), {S{1, 20, 12.10, 5.00, 5.00}}));
        const qint32 ulaz = r->Knjizi(1, 125, QStringLiteral("Kalk"));
        QVERIFY(ulaz > 0);
        QVERIFY(f->knjigaTrgovine(ulaz));
        QVERIFY(f->racun(1, QStringLiteral("02"), {S{1, kolicina, cena, 6.00, 0, 0, 21}}));
        const auto knjiga = [&] {
            return f->iznos(QStringLiteral("SELECT SUM(Zaduzenje - Pazar) FROM TrgKnjiga WHERE Objekat = '02'"));
        };
        const auto vrednost = [&] { return f->stanje(QStringLiteral("02"), 1).section(u'/', 0, 1); };
        for (int i = 0; i < 2; ++i) {
            const qint32 p = r->Knjizi(1, 225, QStringLiteral("Racun"));
            QVERIFY(p > 0);
            QCOMPARE(vrednost(), zaliha);
            QCOMPARE(knjiga(), zaliha.section(u'/', 1));
            QCOMPARE(f->iznos(QStringLiteral("SELECT Pazar FROM TrgKnjiga WHERE Protokol = ?"), {p}), pazar);
            QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '02' AND Sifra = 1")),
                     QStringLiteral("12.1000"));
        }
        const qint32 p = f->broj(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = 1"));
        QVERIFY(r->BrisiStanje(p, false));
        QCOMPARE(vrednost(), QStringLiteral("20.0000/242.0000"));
        QCOMPARE(knjiga(), QStringLiteral("242.0000"));
        // Posted once more, as a document taken out and posted again is.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET Protokol = NULL, Knjizeno = 0 WHERE Broj = 1")));
        QVERIFY(r->Knjizi(1, 225, QStringLiteral("Racun")) > 0);
        QCOMPARE(vrednost(), zaliha);
        QCOMPARE(knjiga(), zaliha.section(u'/', 1));
    }

    // Goods bought at 4,90 into the warehouse, all 10 moved into the shop at
    // the warehouse's 6,20, 3 sold at the shop's till and the sale posted
    // again: each output takes its goods off at its location's average
    // purchase price, so each location's purchase value is its quantity at
    // that price, and the warehouse's card shows 4,90 on the transfer's line,
    // whatever price the warehouse keeps its stock at.
    void outputsTakeTheAveragePurchasePrice_data()
    {
        QTest::addColumn<int>("tipCene");
        QTest::newRow("warehouse at selling prices") << 0;
        QTest::newRow("warehouse at purchase prices") << 1;
    }
    void outputsTakeTheAveragePurchasePrice()
    {
        QFETCH(int, tipCene);
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Objekat SET TipCene = ? WHERE Objekat = '01'"), {tipCene}));
        // The transfer's output half moves stock, as the standard type does.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE VrstePromena SET Zalihe = 1 WHERE Promena = 207")));
        auto r = motor();
        QVERIFY(f->kalk(1, 125, QStringLiteral("01"), {S{1, 10, 6.20, 4.90, 4.90}}));
        QCOMPARE(r->Knjizi(1, 125, QStringLiteral("Kalk")), 1);
        QVERIFY(f->kalk(2, 107, QStringLiteral("02"), {S{1, 10, 7.50, 6.20, 6.20}}, QStringLiteral("01")));
        QCOMPARE(r->Knjizi(2, 107, QStringLiteral("Kalk")), 2);
        // The shop's input in its trade book, as its costing writes it.
        QVERIFY(f->knjigaTrgovine(2));
        QCOMPARE(f->iznos(QStringLiteral("SELECT NabavnaVrednost FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                 QStringLiteral("0.0000"));
        // Emptied, the warehouse holds no value either: kept at purchase
        // prices, its pair took the goods off at their purchase price.
        QCOMPARE(f->iznos(QStringLiteral("SELECT Vrednost FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                 QStringLiteral("0.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT NabavnaVrednost FROM Stanje WHERE Objekat = '02' AND Sifra = 1")),
                 QStringLiteral("62.0000"));

        QVERIFY(f->racun(1, QStringLiteral("02"), {S{1, 3, 7.50}}, QStringLiteral("Izlaz")));
        const qint32 kasa = r->Knjizi(1, 225, QStringLiteral("Izlaz"));
        QVERIFY(kasa > 0);
        QCOMPARE(f->iznos(QStringLiteral("SELECT NabCena FROM RobnoStavke WHERE Protokol = ?"), {kasa}),
                 QStringLiteral("6.2000"));
        QCOMPARE(f->stanje(QStringLiteral("02"), 1), QStringLiteral("7.0000/52.5000/43.4000"));
        QCOMPARE(r->Knjizi(1, 225, QStringLiteral("Izlaz")), kasa);
        QCOMPARE(f->stanje(QStringLiteral("02"), 1), QStringLiteral("7.0000/52.5000/43.4000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                 QStringLiteral("0.0000"));

        // The warehouse's card: the receipt at 4,90 and the transfer out at 4,90.
        auto k = motor();
        k->setObjekat(QStringLiteral("01"));
        k->setArtikal(QStringLiteral("1"));
        QVERIFY(k->Kartica());
        QVERIFY(k->Recordset());
        QStringList linije;
        for (ado::Recordset& rs = *k->Recordset(); !rs.eof(); rs.moveNext())
            linije << QStringLiteral("%1/%2/%3")
                          .arg(rs.value(QStringLiteral("Ulaz")).toDouble())
                          .arg(rs.value(QStringLiteral("Izlaz")).toDouble())
                          .arg(MojModul::ZaokruziIznos(rs.value(QStringLiteral("NabCena")), 2).toString(2));
        QCOMPARE(linije.join(u'|'), QStringLiteral("10/0/4.90|0/10/4.90"));
    }

    // The paired types moving 3 pieces between the warehouse 01 (selling
    // prices), the warehouse 03 (purchase prices) and the shop 02.  The
    // location that gives the goods up holds them at an average of 0,60
    // (10 at 0,50 and 10 at 0,70), the one that receives holds 10 at 1,00,
    // and the transfer's lines carry the giving side's 0,60: whichever half
    // brings the goods in, the purchase value one location gains is what the
    // other loses, and each location's stock is what its lines give.
    void pairedTransfersKeepThePurchaseValue_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("uObjekat");
        QTest::addColumn<double>("kolicina");
        // Rows: the document's location receives, its pair gives (a positive
        // quantity), or the document's location gives and its pair receives.
        QTest::newRow("107 from a warehouse at selling prices") << 107 << "02" << "01" << 3.0;
        QTest::newRow("107 from a warehouse at purchase prices") << 107 << "02" << "03" << 3.0;
        QTest::newRow("127 from selling into purchase prices") << 127 << "03" << "01" << 3.0;
        QTest::newRow("127 from purchase into selling prices") << 127 << "01" << "03" << 3.0;
        QTest::newRow("110 from a warehouse at selling prices") << 110 << "02" << "01" << 3.0;
        QTest::newRow("110 from a warehouse at purchase prices") << 110 << "02" << "03" << 3.0;
        QTest::newRow("110 from a shop") << 110 << "01" << "02" << 3.0;
        QTest::newRow("110 back out of the shop") << 110 << "02" << "01" << -3.0;
        QTest::newRow("111 shop into a warehouse at selling prices") << 111 << "02" << "01" << -3.0;
        QTest::newRow("111 shop into a warehouse at purchase prices") << 111 << "02" << "03" << -3.0;
        QTest::newRow("111 warehouse into a shop") << 111 << "01" << "02" << -3.0;
        QTest::newRow("125 another input from a warehouse") << 125 << "02" << "01" << 3.0;
    }
    void pairedTransfersKeepThePurchaseValue()
    {
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QFETCH(QString, uObjekat);
        QFETCH(double, kolicina);
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) "
                                          "VALUES ('03', 'Magacin NC', 2, 1, 0)"),
                           QStringLiteral("UPDATE VrstePromena SET Zalihe = 1 WHERE Promena = 207"),
                           test::PostingFixture::vrsta(227, 'I', 1), test::PostingFixture::vrsta(111, 'U', 1),
                           test::PostingFixture::vrsta(127, 'U', 1)}));
        const bool dajeDokument = kolicina < 0;
        const QString daje = dajeDokument ? objekat : uObjekat, prima = dajeDokument ? uObjekat : objekat;
        auto r = motor();
        QVERIFY(f->kalk(1, 125, daje, {S{1, 10, 0.90, 0.50, 0.50}}));
        QVERIFY(f->kalk(2, 125, daje, {S{1, 10, 0.90, 0.70, 0.70}}));
        QVERIFY(f->kalk(3, 125, prima, {S{1, 10, 1.50, 1.00, 1.00}}));
        // Each posting's rows in a shop's trade book, as the costing writes them.
        for (int b = 1; b <= 3; ++b) {
            const qint32 k = r->Knjizi(b, 125, QStringLiteral("Kalk"));
            QVERIFY(k > 0);
            QVERIFY(f->knjigaTrgovine(k));
        }
        const auto nabavna = [&](const QString& o) {
            return MojModul::ZaokruziIznos(
                f->con().scalar(QStringLiteral("SELECT NabavnaVrednost FROM Stanje WHERE Objekat = ? AND Sifra = 1"), {o}),
                2);
        };
        const Money dajePre = nabavna(daje), primaPre = nabavna(prima);
        QCOMPARE(dajePre.toString(2), QStringLiteral("12.00"));

        // The transfer's selling price is the one its receiving side keeps
        // the item at: a new one there would want a levelling first.
        QVERIFY(f->kalk(10, promena, objekat, {S{1, kolicina, dajeDokument ? 0.90 : 1.50, 0.60, 0.60}}, uObjekat));
        const qint32 p = r->Knjizi(10, promena, QStringLiteral("Kalk"));
        QVERIFY(p > 0);
        const int par = f->broj(QStringLiteral("SELECT COALESCE(Protokol1, 0) FROM Robno WHERE Protokol = ?"), {p});
        QVERIFY(par != 0);
        QVERIFY(f->knjigaTrgovine(p) && f->knjigaTrgovine(par));
        QCOMPARE((dajePre - nabavna(daje)).toString(2), QStringLiteral("1.80"));
        QCOMPARE((nabavna(prima) - primaPre).toString(2), QStringLiteral("1.80"));
        for (const QString& o : {daje, prima})
            QCOMPARE(nabavna(o).toString(2),
                     MojModul::ZaokruziIznos(
                         f->con().scalar(QStringLiteral("SELECT SUM(round_he((COALESCE(Ulaz, 0) - COALESCE(Izlaz, 0)) "
                                                        "* NabCena, 4)) FROM RobnoStavke WHERE Objekat = ? AND Sifra = 1"),
                                         {o}),
                         2)
                         .toString(2));
    }

    // A transfer's paired document moves the goods at the other location:
    // 10 of item 1 come in there at 4,00, the transfer moves 3, and a
    // levelling puts what that location holds at 5,00.  Posted again as it
    // was, the pair keeps the price it moved the goods at and nothing
    // moves; posted again with another quantity, or deleted, it would give
    // back or take pieces at 4,00 into a stock at 5,00: refused by the
    // levelling's name, nothing written.
    void pairAfterALevellingOfTheOtherLocation_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("uObjekat");
        QTest::addColumn<double>("kolicina");
        QTest::newRow("107 into the shop, the warehouse levelled") << 107 << "02" << "01" << 3.0;
        QTest::newRow("110 into the shop, the warehouse levelled") << 110 << "02" << "01" << 3.0;
        QTest::newRow("127 into a warehouse, the sender levelled") << 127 << "03" << "01" << 3.0;
        QTest::newRow("111 out of the shop, the warehouse levelled") << 111 << "02" << "01" << -3.0;
    }
    void pairAfterALevellingOfTheOtherLocation()
    {
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QFETCH(QString, uObjekat);
        QFETCH(double, kolicina);
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) "
                                          "VALUES ('03', 'Magacin 2', 2, 0, 0)"),
                           QStringLiteral("UPDATE VrstePromena SET Zalihe = 1 WHERE Promena = 207"),
                           test::PostingFixture::vrsta(227, 'I', 1), test::PostingFixture::vrsta(111, 'U', 1),
                           test::PostingFixture::vrsta(127, 'U', 1), test::PostingFixture::vrsta(123, 'U', 1)}));
        auto r = motor();
        // Both locations hold the item at 4,00.
        QVERIFY(f->kalk(1, 125, uObjekat, {S{1, 10, 4.00, 3.00, 3.00}}));
        QVERIFY(f->kalk(2, 125, objekat, {S{1, 10, 4.00, 3.00, 3.00}}));
        for (int b = 1; b <= 2; ++b) {
            const qint32 k = r->Knjizi(b, 125, QStringLiteral("Kalk"));
            QVERIFY(k > 0);
            QVERIFY(f->knjigaTrgovine(k));
        }
        QVERIFY(f->kalk(10, promena, objekat, {S{1, kolicina, 4.00, 3.00, 3.00}}, uObjekat));
        const qint32 p = r->Knjizi(10, promena, QStringLiteral("Kalk"));
        QVERIFY2(p > 0, qPrintable(f->messages.texts().join(u'|')));
        const qint32 par = f->broj(QStringLiteral("SELECT COALESCE(Protokol1, 0) FROM Robno WHERE Protokol = ?"), {p});
        QVERIFY(par != 0);
        QVERIFY(f->knjigaTrgovine(p) && f->knjigaTrgovine(par));
        const double drzi = f->con().scalar(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = ? AND Sifra = 1"),
                                            {uObjekat})
                                .toDouble();
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Nivel0 (Broj, Promena, Objekat, Dokument, Datum) "
                                          "VALUES (1, 123, '%1', 'N-1', '2024-07-01')")
                               .arg(uObjekat),
                           QStringLiteral("INSERT INTO Nivel (Broj, RedBroj, Sifra, Cena, KCena, Iznos, Stopa, Tarifa) "
                                          "VALUES (1, 1, 1, 5, 4, %1, 21, 'P1')")
                               .arg(drzi)}));
        const qint32 n = r->KnjiziNivel(1, 123, QStringLiteral("Nivel"));
        QVERIFY(n > p);
        QVERIFY(f->knjigaTrgovine(n));
        // Each location's value against its quantity at its price.
        const auto zaliha = [&] {
            QStringList out;
            for (const QString& o : {objekat, uObjekat})
                out << o + u':' + f->stanje(o, 1).section(u'/', 0, 1) + u'/'
                           + f->iznos(QStringLiteral("SELECT Zalihe * Cena FROM Stanje WHERE Objekat = ? AND Sifra = 1"), {o});
            return out.join(u' ');
        };
        const QString nivelisano = zaliha();
        QCOMPARE(nivelisano.section(u' ', 1).section(u'/', 1, 1), nivelisano.section(u' ', 1).section(u'/', 2, 2));
        const QString uvod = QStringLiteral("Dokument K-10 je proknjižen pre nivelacije N-1, kojom je artikal 1 Artikal 1 u "
                                            "objektu %1 dobio cenu 5,00 umesto 4,00.")
                                 .arg(uObjekat);
        const QString parDokument =
            f->con().scalar(QStringLiteral("SELECT Dokument FROM Robno WHERE Protokol = ?"), {par}).toString().trimmed();

        // Deleted, the pair would take its lines back at 4,00 out of a stock
        // at 5,00: refused, naming the pair, nothing written.
        QStringList pre = f->snimak(f->sveTabele());
        f->messages.clear();
        QVERIFY(!r->BrisiStanje(p, false));
        QCOMPARE(f->messages.texts(),
                 QStringList{uvod
                             + QStringLiteral(" Taj artikal u objektu %1 pomerio je njegov parni dokument %2. Obrisan, "
                                              "poništio bi svoje stavke tog artikla po ceni 4,00 u zalihi koja stoji po "
                                              "ceni 5,00, i vrednost zalihe razišla bi se od količine po ceni za 3,00. "
                                              "Dokument nije obrisan: umesto brisanja napravite njegov storno, koji robu "
                                              "vraća po sadašnjoj ceni.")
                                   .arg(uObjekat, parDokument)});
        QCOMPARE(f->snimak(f->sveTabele()), pre);

        // Posted again as it was: the pair keeps its price, nothing moves.
        f->messages.clear();
        f->messages.answer(MsgNo);
        QCOMPARE(r->Knjizi(10, promena, QStringLiteral("Kalk")), p);
        QCOMPARE(zaliha(), nivelisano);
        QCOMPARE(f->iznos(QStringLiteral("SELECT MAX(Cena) FROM RobnoStavke WHERE Protokol = ? AND Objekat = ?"),
                          {par, uObjekat}),
                 QStringLiteral("4.0000"));

        // One more typed: refused by the levelling's name, nothing written.
        const double jos = kolicina > 0 ? 1.0 : -1.0;
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Kalk SET Kolicina = Kolicina + ? WHERE Broj = 10"), {jos}));
        pre = f->snimak(f->sveTabele());
        f->messages.clear();
        f->messages.answer(MsgNo);
        QCOMPARE(r->Knjizi(10, promena, QStringLiteral("Kalk")), 0);
        const QString kom = [](double k) { return QString::number(k, 'f', 2).replace(u'.', u','); }(kolicina + jos);
        const QString bilo = QString::number(kolicina, 'f', 2).replace(u'.', u',');
        QCOMPARE(f->messages.texts().last(),
                 uvod
                     + QStringLiteral(" Knjižen ponovo sa %1 kom umesto %2 kom, vratio bi svoje stavke tog artikla po ceni "
                                      "4,00 u zalihu koja stoji po ceni 5,00, i vrednost zalihe razišla bi se od količine "
                                      "po ceni za 3,00. Vratite u dokumentu %2 kom i proknjižite ga ponovo, a razliku "
                                      "unesite novim dokumentom po ceni 5,00, ili dokument stornirajte i unesite nov.")
                           .arg(kom, bilo));
        QCOMPARE(f->snimak(f->sveTabele()), pre);
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Kalk SET Kolicina = Kolicina - ? WHERE Broj = 10"), {jos}));

        // With the levelling taken back first, the transfer goes with its pair.
        QVERIFY(r->BrisiStanje(n, false));
        QVERIFY(r->BrisiStanje(p, false));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol IN (?, ?)"), {p, par}), 0);
    }

    // A shop's costing posted again with its selling price changed: when
    // the shop holds pieces of the item from other documents, the price of
    // that posted stock is not changed by the re-post (its own pieces would
    // carry the new price, the others the old one, under one price); the
    // refusal names the levelling to make, and the stock stays as posted.
    // Alone with its pieces, or with its price as posted, it posts again.
    // Posted again at a new price with the prices kept ("Ne"), its pieces
    // would come in at a value of their own under the old price: refused.
    void repostAtANewPriceOverHeldStock_data()
    {
        QTest::addColumn<bool>("drugiDokument");
        QTest::addColumn<double>("novaCena");
        QTest::addColumn<QString>("poruka");  // the refusal (%1 the item), empty where it posts
        QTest::addColumn<QString>("stanje");  // Zalihe|Cena|Vrednost
        QTest::addColumn<bool>("cene");  // the answer to "are these the latest prices"
        QTest::newRow("other pieces held, price changed")
            << true << 4.50
            << "Dokument K-2 se knjiži ponovo sa novom cenom 4,50 artikla %1, a zalihu tog artikla u objektu 02 drugi "
               "dokumenti menjaju za 3,00 kom po ceni 4,24. Cena proknjižene zalihe menja se nivelacijom: vratite u "
               "dokumentu cenu 4,24, proknjižite ga, pa nivelišite 13,00 kom na cenu 4,50 (nivelacija 3,38)."
            << "13.00|4.24|55.12" << true;
        QTest::newRow("other pieces held, price as posted") << true << 4.24 << QString() << "13.00|4.24|55.12" << true;
        QTest::newRow("its own pieces only, price changed") << false << 4.50 << QString() << "10.00|4.50|45.00" << true;
        QTest::newRow("its own pieces only, price changed, No")
            << false << 4.50
            << "Dokument K-2 unosi artikal %1 po ceni 4,50, a objekat 02 drži taj artikal po ceni 4,24: vrednost zalihe "
               "razišla bi se od količine 10,00 kom po ceni 4,24 za 2,60. Knjižite dokument po ceni 4,24, a cenu zalihe "
               "menjajte nivelacijom."
            << "10.00|4.24|42.40" << false;
    }
    void repostAtANewPriceOverHeldStock()
    {
        QFETCH(bool, drugiDokument);
        QFETCH(double, novaCena);
        QFETCH(QString, poruka);
        QFETCH(QString, stanje);
        QFETCH(bool, cene);
        // Only a user with the right to prices is asked whether they are the latest.
        app::prava().PravoSuperuser = true;
        const auto vrati = qScopeGuard([] { app::prava().PravoSuperuser = false; });
        auto r = motor();
        if (drugiDokument) {
            QVERIFY(f->kalk(1, 125, QStringLiteral("02"), {S{1, 3, 4.24, 3.00, 3.00}}));
            const qint32 k = r->Knjizi(1, 125, QStringLiteral("Kalk"));
            QVERIFY(k > 0);
            QVERIFY(f->knjigaTrgovine(k));
        }
        QVERIFY(f->kalk(2, 125, QStringLiteral("02"), {S{1, 10, 4.24, 3.00, 3.00}}));
        const qint32 p = r->Knjizi(2, 125, QStringLiteral("Kalk"));
        QVERIFY(p > 0);
        QVERIFY(f->knjigaTrgovine(p));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk SET Cena = %1, ProdCenaMag = %1 WHERE Broj = 2").arg(novaCena)}));
        const QString stock = QStringLiteral("SELECT round_he(Zalihe, 2), round_he(Cena, 2), round_he(Vrednost, 2) "
                                             "FROM Stanje WHERE Objekat = '02' AND Sifra = 1");
        const QString knjiga = QStringLiteral("SELECT round_he(SUM(Ulaz * Cena), 2) FROM RobnoStavke WHERE Objekat = '02'");
        f->messages.clear();
        f->messages.answer(cene ? MsgYes : MsgNo);
        const qint32 ponovo = r->Knjizi(2, 125, QStringLiteral("Kalk"));
        const auto novac = [&](const QString& sql) {
            ado::Recordset rs;
            if (!rs.open(sql, f->con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly) || rs.eof())
                return QStringLiteral("<none>");
            QStringList d;
            for (int i = 0; i < rs.fieldCount(); ++i)
                d << MojModul::NzIznos(rs.value(i)).toString(2);
            return d.join(u'|');
        };
        QCOMPARE(novac(stock), stanje);
        // The goods ledger holds what the stock's value holds.
        QCOMPARE(novac(knjiga), stanje.section(u'|', 2));
        if (!poruka.isEmpty()) {
            QCOMPARE(ponovo, 0);
            const QString artikal = QStringLiteral("1 ")
                                    + f->con()
                                          .scalar(QStringLiteral("SELECT NazivArtikla FROM Artikli WHERE Sifra = 1"))
                                          .toString()
                                          .trimmed();
            QCOMPARE(f->messages.texts().last(), poruka.arg(artikal));
            // The user puts the price back, as told: the costing is its posting again.
            QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk SET Cena = 4.24, ProdCenaMag = 4.24 WHERE Broj = 2")}));
        } else {
            QCOMPARE(ponovo, p);
            QVERIFY(f->knjigaTrgovine(p));
        }
    }

    // Every standard type that brings goods into its document's location,
    // at a new price where the location holds the item at another one: a
    // shop and a warehouse kept at selling prices refuse it with the
    // levelling to make first, and nothing of it stays; a warehouse kept at
    // purchase prices posts it, and so do both others at the price they
    // hold the item at.  Counts and levellings post through their own
    // tables; the types whose lines the costing makes negative take goods
    // out of the document's location, bringing none in.
    void newPriceIntoHeldStockWantsALevelling()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) "
                                          "VALUES ('03', 'Magacin NC', 2, 1, 0)")}));
        QList<db::templates::StandardnaPromena> ulazi;
        for (const db::templates::StandardnaPromena& v : db::templates::standardneVrstePromena()) {
            if (v.promena >= 200 || QByteArray(v.ui) != "U" || v.zalihe != 1)
                continue;
            if (QList<int>{100, 103, 104, 111, 120, 123, 124, 137, 140}.contains(v.promena) || goods::skidaSaZaliha(v.promena))
                continue;
            QVERIFY(db::upisiVrstuPromene(f->con(), v));
            ulazi << v;
        }
        QVERIFY(ulazi.size() > 15);
        auto r = motor();
        int broj = 0;
        for (const QString& o : {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}) {
            QVERIFY(f->kalk(++broj, 125, o, {S{1, 3, 4.24, 3.00, 3.00}}));
            const qint32 k = r->Knjizi(broj, 125, QStringLiteral("Kalk"));
            QVERIFY(k > 0);
            QVERIFY(f->knjigaTrgovine(k));
        }
        const QString artikal = QStringLiteral("1 ") + f->con()
                                                           .scalar(QStringLiteral("SELECT NazivArtikla FROM Artikli WHERE Sifra = 1"))
                                                           .toString()
                                                           .trimmed();
        QStringList pogresni;
        for (const db::templates::StandardnaPromena& v : std::as_const(ulazi)) {
            // A transfer names the location its goods come from.
            const QString odakle = v.interni != 0 ? QStringLiteral("905") : QString();
            for (const QString& o : {QStringLiteral("01"), QStringLiteral("02")}) {
                const QStringList pre = f->snimak(f->sveTabele());
                f->messages.clear();
                QVERIFY(f->kalk(++broj, v.promena, o, {S{1, 2, 4.50, 3.00, 3.00}}, odakle));
                const qint32 k = r->Knjizi(broj, v.promena, QStringLiteral("Kalk"));
                const QString ocekivano =
                    QStringLiteral("Dokument K-%1 unosi artikal %2 po novoj ceni 4,50, a objekat %3 već drži 3,00 kom tog "
                                   "artikla po ceni 4,24. Cena zalihe menja se nivelacijom: nivelišite najpre 3,00 kom u "
                                   "objektu %3 na cenu 4,50 (nivelacija 0,78), pa proknjižite dokument.")
                        .arg(broj)
                        .arg(artikal, o);
                if (k != 0 || f->messages.texts() != QStringList{ocekivano})
                    pogresni << QStringLiteral("%1 u %2: %3 %4").arg(v.promena).arg(o).arg(k).arg(f->messages.texts().join(u'|'));
                QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Kalk WHERE Broj = %1").arg(broj),
                                   QStringLiteral("DELETE FROM Kalk0 WHERE Broj = %1").arg(broj)}));
                if (f->snimak(f->sveTabele()) != pre)
                    pogresni << QStringLiteral("%1 u %2: ostalo je zapisano").arg(v.promena).arg(o);
            }
        }
        QVERIFY2(pogresni.isEmpty(), qPrintable(pogresni.join(u'\n')));
        // At the price held, and into the warehouse kept at purchase prices,
        // the same inputs post.
        for (const auto& [promena, o, cena] : {std::tuple{125, QStringLiteral("02"), 4.24}, std::tuple{125, QStringLiteral("01"), 4.24},
                                               std::tuple{125, QStringLiteral("03"), 4.50}, std::tuple{125, QStringLiteral("03"), 4.60}}) {
            f->messages.clear();
            QVERIFY(f->kalk(++broj, promena, o, {S{1, 2, cena, 3.00, 3.00}}));
            const qint32 k = r->Knjizi(broj, promena, QStringLiteral("Kalk"));
            QVERIFY2(k > 0, qPrintable(f->messages.texts().join(u'|')));
            QVERIFY(f->knjigaTrgovine(k));
        }
        QCOMPARE(f->stanje(QStringLiteral("02"), 1), QStringLiteral("5.0000/21.2000/15.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '03' AND Sifra = 1")),
                 QStringLiteral("4.6000"));
    }

    // A transfer whose pair would stand in the document's own location is
    // refused before anything is written.
    void transferIntoItsOwnLocationIsRefused()
    {
        auto r = motor();
        QVERIFY(f->kalk(1, 125, QStringLiteral("01"), {S{1, 10, 8.00, 5.00, 5.00}}));
        QCOMPARE(r->Knjizi(1, 125, QStringLiteral("Kalk")), 1);
        const QStringList pre = f->snimak(f->sveTabele());
        for (int promena : {110, 107}) {
            f->messages.clear();
            QVERIFY(f->kalk(promena, promena, QStringLiteral("01"), {S{1, 2, 8.00, 5.00, 5.00}}, QStringLiteral("01")));
            QCOMPARE(r->Knjizi(promena, promena, QStringLiteral("Kalk")), 0);
            QCOMPARE(f->messages.texts(),
                     QStringList{QStringLiteral("Prenos u isti objekat nije dozvoljen: u poljima \"Objekat\" i \"Iz Objekta\" "
                                                "je isti objekat 01. U polje \"Iz Objekta\" upišite objekat iz kojeg se roba "
                                                "prenosi.")});
            QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Kalk WHERE Broj = %1").arg(promena),
                               QStringLiteral("DELETE FROM Kalk0 WHERE Broj = %1").arg(promena)}));
            QCOMPARE(f->snimak(f->sveTabele()), pre);
        }
        // One that names no other location at all would bring its goods
        // from nowhere: refused the same way, nothing written, where the
        // book keeps the type as a transfer between its own locations.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE VrstePromena SET Interni = 1 WHERE Promena IN (107, 110)")}));
        const QStringList kaoPrenos = f->snimak(f->sveTabele());
        for (int promena : {110, 107}) {
            f->messages.clear();
            QVERIFY(f->kalk(promena, promena, QStringLiteral("01"), {S{1, 2, 8.00, 5.00, 5.00}}));
            QCOMPARE(r->Knjizi(promena, promena, QStringLiteral("Kalk")), 0);
            QCOMPARE(f->messages.texts().size(), 1);
            QVERIFY2(f->messages.texts().constFirst().endsWith(
                         QStringLiteral(" nema upisan objekat iz kojeg se roba prenosi. Upišite ga u polje \"Iz Objekta\".")),
                     qPrintable(f->messages.texts().join(u'/')));
            QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Kalk WHERE Broj = %1").arg(promena),
                               QStringLiteral("DELETE FROM Kalk0 WHERE Broj = %1").arg(promena)}));
            QCOMPARE(f->snimak(f->sveTabele()), kaoPrenos);
        }
    }

    void consignmentRangeDecidesThePair_data()
    {
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<bool>("omra");
        QTest::addColumn<bool>("par");
        QTest::newRow("905 consignment") << QStringLiteral("905") << true << true;
        QTest::newRow("940 outside") << QStringLiteral("940") << true << false;
        QTest::newRow("905 without the option") << QStringLiteral("905") << false << false;
    }
    void consignmentRangeDecidesThePair()
    {
        QFETCH(QString, objekat);
        QFETCH(bool, omra);
        QFETCH(bool, par);
        app::opcije().OpcijaOmra = omra;
        auto r = motor();
        QVERIFY(f->kalk(1, 107, objekat, {S{1, 3, 8.00, 5.00, 5.00}}, QStringLiteral("01")));
        const qint32 p = r->Knjizi(1, 107, QStringLiteral("Kalk"));
        app::opcije().OpcijaOmra = false;
        QCOMPARE(p, 1);
        const int j = f->broj(QStringLiteral("SELECT COALESCE(Protokol1, 0) FROM Robno WHERE Protokol = 1"));
        QCOMPARE(j != 0, par);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno")), par ? 2 : 1);
        if (par) {
            QCOMPARE(f->broj(QStringLiteral("SELECT Promena FROM Robno WHERE Protokol = ?"), {j}), 207);
            // A type without stock effect moves no stock at the other location.
            QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("null/null/null"));
        }
        QCOMPARE(f->stanje(objekat, 1), QStringLiteral("3.0000/24.0000/15.0000"));
    }

    void repeatedItemsMergeAndCancel()
    {
        // Books whose costings already repeated an article keep no key on
        // it (the upgrade leaves it out): their postings still merge.
        QVERIFY(f->con().execute(QStringLiteral("DROP INDEX Kalk_Broj_Sifra")));
        auto r = motor();
        QVERIFY(f->kalk(1, 125, QStringLiteral("01"),
                        {S{1, 6, 8.00, 5.00, 5.00}, S{1, 4, 8.00, 6.00, 6.00}, S{2, 5, 3.00, 2.00, 2.00},
                         S{2, -5, 3.00, 2.00, 2.00}}));
        QCOMPARE(r->Knjizi(1, 125, QStringLiteral("Kalk")), 1);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = 1")), 1);
        QCOMPARE(f->iznos(QStringLiteral("SELECT Ulaz FROM RobnoStavke WHERE Protokol = 1 AND Sifra = 1")), QStringLiteral("10.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT NabCena FROM RobnoStavke WHERE Protokol = 1 AND Sifra = 1")),
                 QStringLiteral("5.4000"));
        QCOMPARE(f->broj(QStringLiteral("SELECT RedBroj FROM RobnoStavke WHERE Protokol = 1")), 1);
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("10.0000/80.0000/54.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT NabCena FROM Stanje WHERE Objekat = '01' AND Sifra = 1")), QStringLiteral("5.4000"));
        QCOMPARE(f->stanje(QStringLiteral("01"), 2), QStringLiteral("0.0000/0.0000/0.0000"));
    }

    void repostQuestionKeepsPrices_data()
    {
        QTest::addColumn<bool>("superuser");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QString>("cena");
        QTest::newRow("answered No") << true << int(MsgNo) << 1 << QStringLiteral("8.0000");
        QTest::newRow("answered Yes") << true << int(MsgYes) << 1 << QStringLiteral("9.0000");
        QTest::newRow("no rights") << false << int(MsgYes) << 0 << QStringLiteral("8.0000");
    }
    void repostQuestionKeepsPrices()
    {
        QFETCH(bool, superuser);
        QFETCH(int, answer);
        QFETCH(int, boxes);
        QFETCH(QString, cena);
        // A warehouse kept at purchase prices holds no stock value at its
        // selling price, so the answer alone decides that price; where the
        // stock is kept at selling prices a new price kept by "Ne" is
        // refused (repostAtANewPriceOverHeldStock).
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Objekat SET TipCene = 1 WHERE Objekat = '01'")));
        auto r = motor();
        QVERIFY(f->kalk(1, 125, QStringLiteral("01"), {S{1, 10, 8.00, 5.00, 5.00}}));
        QCOMPARE(r->Knjizi(1, 125, QStringLiteral("Kalk")), 1);
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Kalk SET Cena = 9, NabCena = 6, FakCena = 6 WHERE Broj = 1")));
        app::prava().PravoSuperuser = superuser;
        f->messages.answer(answer);
        QCOMPARE(r->Knjizi(1, 125, QStringLiteral("Kalk")), 1);
        QCOMPARE(int(f->messages.shown().size()), boxes);
        if (boxes)
            QCOMPARE(f->messages.last().title, QStringLiteral("Knjiženje"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = 1")), cena);
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Artikli WHERE Sifra = 1")), cena);
        // Quantities and values follow the document whatever the answer
        // (at purchase prices, its value is its purchase value).
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("10.0000/60.0000/60.0000"));
    }

    void batchAsksOnce()
    {
        auto r = motor();
        QVERIFY(f->kalk(1, 125, QStringLiteral("01"), {S{1, 10, 8.00, 5.00, 5.00}}));
        QVERIFY(f->kalk(2, 125, QStringLiteral("01"), {S{2, 10, 8.00, 5.00, 5.00}}));
        QCOMPARE(r->Knjizi(1, 125, QStringLiteral("Kalk")), 1);
        QCOMPARE(r->Knjizi(2, 125, QStringLiteral("Kalk")), 2);
        app::prava().PravoCeneRobno = true;
        app::SerijskaObrada() = true;
        f->messages.answer(MsgNo);
        QCOMPARE(r->Knjizi(1, 125, QStringLiteral("Kalk")), 1);
        QCOMPARE(r->Knjizi(2, 125, QStringLiteral("Kalk")), 2);
        app::SerijskaObrada() = false;
        QCOMPARE(int(f->messages.shown().size()), 1);
    }

    void unknownItemChangesNothing()
    {
        auto r = motor();
        QVERIFY(f->kalk(1, 125, QStringLiteral("01"), {S{1, 10, 8.00, 5.00, 5.00}}));
        QCOMPARE(r->Knjizi(1, 125, QStringLiteral("Kalk")), 1);
        QVERIFY(f->kalk(2, 125, QStringLiteral("01"), {S{1, 1, 8.00, 5.00, 5.00}, S{999, 1, 8.00, 5.00, 5.00}}));
        const QStringList pre = f->snimak(f->sveTabele());
        QCOMPARE(r->Knjizi(2, 125, QStringLiteral("Kalk")), 0);
        QCOMPARE(int(f->messages.shown().size()), 1);
        QVERIFY(f->messages.last().text.startsWith(
            QStringLiteral("Greska kod knjizenja u robno. Verovatno je uneta pogresna sifra poslovnog partnera ili artikla. ")));
        QCOMPARE(f->snimak(f->sveTabele()), pre);

        // Inside the caller's transaction: neither commit nor rollback, and
        // the caller's own work stays.
        f->messages.clear();
        QCOMPARE(f->con().beginTrans(), ado::BeginResult::Started);
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Artikli SET Opis = 'pozivalac' WHERE Sifra = 2")));
        QCOMPARE(r->Knjizi(2, 125, QStringLiteral("Kalk")), 0);
        QVERIFY(f->con().inTransaction());
        QVERIFY(!f->con().isRollbackOnly());
        QVERIFY(f->con().commitTrans());
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Opis FROM Artikli WHERE Sifra = 2")).toString(),
                 QStringLiteral("pozivalac"));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno")), 1);
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("10.0000/80.0000/50.0000"));
    }

    void postingInsideCallersTransaction()
    {
        auto r = motor();
        QVERIFY(f->kalk(1, 125, QStringLiteral("01"), {S{1, 10, 8.00, 5.00, 5.00}}));
        QCOMPARE(f->con().beginTrans(), ado::BeginResult::Started);
        QCOMPARE(r->Knjizi(1, 125, QStringLiteral("Kalk")), 1);
        QVERIFY(f->con().inTransaction());
        QVERIFY(f->con().rollbackTrans());
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno")), 0);
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("null/null/null"));
    }

    void noStockEffectOrMissingHeader()
    {
        auto r = motor();
        QVERIFY(f->racun(1, QStringLiteral("01"), {S{1, 1, 8.00}}));
        QCOMPARE(r->Knjizi(1, 299, QStringLiteral("Racun")), 0);
        QCOMPARE(r->Knjizi(42, 225, QStringLiteral("Racun")), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno")), 0);
        QVERIFY(f->con().scalar(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = 1")).isNull());
        QVERIFY(f->messages.shown().isEmpty());
        QVERIFY(!f->con().inTransaction());
        // An output of a type below 200 with another location is refused.
        QVERIFY(f->con().execute(test::PostingFixture::vrsta(150, 'I', 1)));
        QVERIFY(f->kalk(1, 150, QStringLiteral("01"), {S{1, 1, 8.00}}, QStringLiteral("02")));
        QCOMPARE(r->Knjizi(1, 150, QStringLiteral("Kalk")), 0);
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Greška kod knjiženja u robno. Izlazni dokument ne može imati drugi objekat."));
    }

    void tillLeavesServicesOut()
    {
        auto r = motor();
        QVERIFY(f->racun(1, QStringLiteral("01"), {S{1, 2, 10.00}, S{3, 1, 5.00}}, QStringLiteral("Izlaz")));
        QCOMPARE(r->Knjizi(1, 225, QStringLiteral("Izlaz")), 1);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke")), 1);
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("-2.0000/-20.0000/0.0000"));
        QCOMPARE(f->stanje(QStringLiteral("01"), 3), QStringLiteral("0.0000/0.0000/0.0000"));
        QCOMPARE(m(r->mvProdVred()), QStringLiteral("24.2000"));
    }

    void reservationCountsOnce()
    {
        auto r = motor();
        QVERIFY(f->racun(1, QStringLiteral("01"), {S{1, 3, 10.00}}));
        QCOMPARE(r->Knjizi(1, 230, QStringLiteral("Racun")), 1);
        QCOMPARE(r->Knjizi(1, 230, QStringLiteral("Racun")), 1);
        QCOMPARE(f->iznos(QStringLiteral("SELECT Rezervacija FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                 QStringLiteral("3.0000"));
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("0.0000/0.0000/0.0000"));
    }

    void storedKeyReusedOrReplaced()
    {
        auto r = motor();
        QVERIFY(f->kalk(1, 125, QStringLiteral("01"), {S{1, 1, 8.00, 5.00, 5.00}}));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Kalk0 SET Protokol = 7 WHERE Broj = 1")));
        QCOMPARE(r->Knjizi(1, 125, QStringLiteral("Kalk")), 7);
        // Another header that carries the chosen key fails the posting.
        QVERIFY(f->kalk(2, 125, QStringLiteral("01"), {S{1, 1, 8.00, 5.00, 5.00}}));
        QVERIFY(f->kalk(3, 125, QStringLiteral("01"), {S{1, 1, 8.00, 5.00, 5.00}}));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Kalk0 SET Protokol = 8 WHERE Broj = 3")));
        QCOMPARE(r->Knjizi(2, 125, QStringLiteral("Kalk")), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno")), 1);
        // A ledger row of the same type and number that the source no longer names: no second copy.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Kalk0 SET Protokol = NULL WHERE Broj = 1")));
        QCOMPARE(r->Knjizi(1, 125, QStringLiteral("Kalk")), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno")), 1);
    }

    void tradeBookNumbers()
    {
        QCOMPARE(ModStr::RedBrTrgKnjige(QString(), f->con(), 0), 1);
        QCOMPARE(ModStr::RedBrTrgKnjige(QStringLiteral("01"), f->con(), 0), 1);
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Protokol, RedBroj) VALUES ('01', 5, 4)")));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Protokol, RedBroj) VALUES ('01', 6, 9)")));
        QCOMPARE(ModStr::RedBrTrgKnjige(QStringLiteral("01"), f->con(), 0), 10);
        // A document posted again keeps its line's number.
        QCOMPARE(ModStr::RedBrTrgKnjige(QStringLiteral("01"), f->con(), 5), 4);
        QCOMPARE(ModStr::RedBrTrgKnjige(QStringLiteral("02"), f->con(), 5), 1);
    }

    void olderTradeBookGetsItsNewColumns()
    {
        QVERIFY(f->izvrsi({
            QStringLiteral("DROP TABLE TrgKnjiga"),
            QStringLiteral("CREATE TABLE TrgKnjiga (Objekat VARCHAR(3), Protokol INTEGER, Dokument VARCHAR(200), Datum DATE, "
                           "Partner VARCHAR(10), FakturaDobavljaca VARCHAR(30), DatumFakture DATE, Promena INTEGER, "
                           "ZaduzenjeBezPdv NUMERIC(19,4) DEFAULT 0, Popust NUMERIC(19,4) DEFAULT 0, "
                           "Zaduzenje NUMERIC(19,4) DEFAULT 0, RazduzenjeBezPdv NUMERIC(19,4) DEFAULT 0, "
                           "Pazar NUMERIC(19,4) DEFAULT 0, RedBroj INTEGER DEFAULT 0)"),
            QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Protokol, Dokument, RedBroj, Pazar) VALUES ('01', 77, 'Stari', 1, 10)"),
        }));
        const auto nadogradi = [this] {
            db::SchemaUpgrade up(f->con());
            for (const db::UpgradeStep& s : goods::goodsUpgradeSteps())
                up.add(s);
            return up.run();
        };
        // A second run finds the columns in place.
        QVERIFY(nadogradi());
        QVERIFY(nadogradi());
        const QStringList k = f->kolone(QStringLiteral("TrgKnjiga"));
        QVERIFY(k.contains(QStringLiteral("Kurs"), Qt::CaseInsensitive));
        QVERIFY(k.contains(QStringLiteral("IznosUplate"), Qt::CaseInsensitive));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Kurs FROM TrgKnjiga WHERE Protokol = 77")), QStringLiteral("null"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT IznosUplate FROM TrgKnjiga WHERE Protokol = 77")), QStringLiteral("0.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Pazar FROM TrgKnjiga WHERE Protokol = 77")), QStringLiteral("10.0000"));

        // The posting now writes the invoice's rate into its row.
        auto r = motor();
        QVERIFY(f->racun(1, QStringLiteral("01"), {S{1, 5, 10.00, 6.00, 0, 10, 21}}));
        const qint32 p = r->Knjizi(1, 225, QStringLiteral("Racun"));
        QVERIFY(p > 0);
        QCOMPARE(f->iznos(QStringLiteral("SELECT Kurs FROM TrgKnjiga WHERE Protokol = ?"), {p}), QStringLiteral("1.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Pazar FROM TrgKnjiga WHERE Protokol = ?"), {p}), QStringLiteral("54.4500"));

        // A year without a trade book is left as it is.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE TrgKnjiga")}));
        QVERIFY(nadogradi());
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("TrgKnjiga"), &f->con()));
    }

    void rebuildAgreesWithPostings()
    {
        auto r = motor();
        QRandomGenerator g(20241217);
        int kalk = 0, racun = 0;
        QList<QPair<int, QString>> posted;  // number, table
        for (int i = 0; i < 300; ++i) {
            const int vrsta = int(g.bounded(10));
            if (vrsta < 3 || posted.isEmpty()) {
                ++kalk;
                const bool transfer = vrsta == 0;
                QList<S> st;
                // Each item comes in at the one selling price 01 keeps it
                // at (a new one would want a levelling first); quantities
                // and purchase prices vary.
                for (int k = 0, n = 1 + int(g.bounded(3)); k < n; ++k) {
                    const int sifra = 1 + int(g.bounded(2));
                    const double kolicina = double(1 + g.bounded(9)) / 2;
                    (void)g.bounded(50);
                    const double nabavna = double(2 + g.bounded(30)) / 8;
                    st << S{sifra, kolicina, sifra == 1 ? 6.25 : 9.50, nabavna, double(2 + g.bounded(30)) / 8};
                }
                QVERIFY(f->kalk(kalk, transfer ? 110 : 125, QStringLiteral("01"), test::PostingFixture::poArtiklu(st),
                                transfer ? QStringLiteral("02") : QString()));
                QVERIFY2(r->Knjizi(kalk, transfer ? 110 : 125, QStringLiteral("Kalk")) > 0, qPrintable(f->messages.texts().join(u'|')));
                posted << qMakePair(kalk, QStringLiteral("Kalk"));
            } else if (vrsta < 7) {
                ++racun;
                QList<S> st;
                for (int k = 0, n = 1 + int(g.bounded(3)); k < n; ++k)
                    st << S{1 + int(g.bounded(2)), double(1 + g.bounded(5)), double(10 + g.bounded(40)) / 4,
                            double(2 + g.bounded(30)) / 8, double(g.bounded(3) * 5), 21};
                QVERIFY(f->racun(racun, QStringLiteral("01"), st));
                QVERIFY(r->Knjizi(racun, 225, QStringLiteral("Racun")) > 0);
                posted << qMakePair(racun, QStringLiteral("Racun"));
            } else {
                // Re-post a document with changed quantities.
                const auto& [broj, tabela] = posted.at(int(g.bounded(int(posted.size()))));
                QVERIFY(f->con().execute(QStringLiteral("UPDATE %1 SET Kolicina = Kolicina + 1 WHERE Broj = ?").arg(tabela),
                                         {broj}));
                const int promena = tabela == QLatin1String("Racun")
                    ? 225
                    : f->broj(QStringLiteral("SELECT Promena FROM Kalk0 WHERE Broj = ?"), {broj});
                QVERIFY(r->Knjizi(broj, promena, tabela) > 0);
            }
        }
        // The transfers' halves in shop 02's trade book, as their costing writes them.
        QVERIFY(f->knjigeTrgovine());
        for (const QString& o : {QStringLiteral("01"), QStringLiteral("02")}) {
            const QStringList pre = f->snimak({QStringLiteral("Stanje")});
            r->setObjekat(o);
            QVERIFY(r->AzurirajLager(0, false));
            QCOMPARE(f->snimak({QStringLiteral("Stanje")}), pre);
        }
        // With a key: only that document's items.
        QVERIFY(f->kalk(kalk + 1, 125, QStringLiteral("01"), {S{2, 1, 9.50, 2.00, 2.00}}));
        const qint32 p = r->Knjizi(kalk + 1, 125, QStringLiteral("Kalk"));
        QVERIFY2(p > 0, qPrintable(f->messages.texts().join(u'|')));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Stanje SET Zalihe = 999 WHERE Objekat = '01'")));
        r->setObjekat(QStringLiteral("01"));
        QVERIFY(r->AzurirajLager(p, false));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                 QStringLiteral("999.0000"));
        QVERIFY(f->iznos(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '01' AND Sifra = 2"))
                != QStringLiteral("999.0000"));
    }

    void rebuildMatchesTheStockViews()
    {
        // The rebuild reads the ledger itself; what it writes must be what
        // the stock views give for the location, for every price type, with
        // and without prices, whole or for one document.  The ledger mixes
        // every stock effect, a type the type table lacks, lines at another
        // location than their header, equal dates, keys out of date order,
        // missing prices and dates, value-only amounts.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Objekat SET TipCene = 1 WHERE Objekat = '02'")}));
        for (int s = 4; s <= 8; ++s)
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, "
                                                    "NabCena, FakCena) VALUES (?, ?, ?, 0, 'P1', 0, 0, 0)"),
                                     {s, QString::number(s), QStringLiteral("Artikal %1").arg(s)}));
        QRandomGenerator g(3107);
        const QList<int> vrste{125, 107, 110, 150, 225, 222, 250, 230, 207, 299};
        const QStringList objekti{QStringLiteral("01"), QStringLiteral("02")};
        const auto cena = [&g](int max) { return QVariant(double(1 + g.bounded(max * 10000)) / 10000); };
        for (int d = 0; d < 150; ++d) {
            const int protokol = 1000 - d * 6 + int(g.bounded(5));
            const QString objekat = objekti.at(int(g.bounded(2)));
            const QVariant datum = g.bounded(25) == 0 ? QVariant(QMetaType(QMetaType::QDate))
                                                     : QVariant(QDate(2024, 3, 1).addDays(int(g.bounded(20))));
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum, Partner) "
                                                    "VALUES (?, ?, ?, ?, ?, '000001')"),
                                     {protokol, d + 1, vrste.at(int(g.bounded(int(vrste.size())))), objekat, datum}));
            for (int l = 1, n = 1 + int(g.bounded(4)); l <= n; ++l) {
                const double q = double(1 + g.bounded(40)) / 4;
                const bool ulaz = g.bounded(2) == 0;
                QVERIFY(f->con().execute(
                    QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, IznosUlaz, "
                                   "IznosIzlaz, Cena, ProdCena, NabCena) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {protokol, l, g.bounded(6) == 0 ? objekti.at(int(g.bounded(2))) : objekat, 1 + int(g.bounded(8)),
                     ulaz ? q : 0.0, ulaz ? 0.0 : q, g.bounded(8) == 0 ? cena(20) : QVariant(0.0),
                     g.bounded(8) == 0 ? cena(20) : QVariant(0.0),
                     g.bounded(10) == 0 ? QVariant(QMetaType(QMetaType::Double)) : cena(50), cena(60), cena(40)}));
            }
        }
        auto r = motor();
        r->setObjekat(QStringLiteral("01"));
        QVERIFY(r->AzurirajLager(0, false));  // makes the views
        const qint32 jedan = f->broj(QStringLiteral("SELECT MIN(Protokol) FROM RobnoStavke WHERE Objekat = '02'"));
        for (const QString& o : objekti)
            for (const bool cene : {false, true})
                for (const qint32 kljuc : {0, jedan}) {
                    // Stored amounts and prices the rebuild must overwrite or keep.
                    QVERIFY(f->con().execute(QStringLiteral("UPDATE Stanje SET Zalihe = 7, Vrednost = 7, NabavnaVrednost = 7, "
                                                            "Cena = 3, NabCena = 2")));
                    const QString pogled = !cene ? QStringLiteral("StanjeZalihe")
                                           : o == QLatin1String("02") ? QStringLiteral("StanjeCeneZaliheNC")
                                                                     : QStringLiteral("StanjeCeneZalihe");
                    const QString cenaIz = o == QLatin1String("02") ? QStringLiteral("ProdCena") : QStringLiteral("Cena");
                    const QString zaDokument =
                        kljuc ? QStringLiteral(" AND Stanje.Sifra IN (SELECT Sifra FROM RobnoStavke WHERE Protokol = %1)")
                                    .arg(kljuc)
                              : QString();
                    QVERIFY(f->con().beginTrans() == ado::BeginResult::Started);
                    QVERIFY(kljuc || f->con().execute(QStringLiteral("UPDATE Stanje SET Zalihe = 0, Vrednost = 0, "
                                                                     "NabavnaVrednost = 0 WHERE Objekat = ?"),
                                                      {o}));
                    QVERIFY(f->con().execute(
                        QStringLiteral("INSERT INTO Stanje (Objekat, Sifra) SELECT DISTINCT rs.Objekat, rs.Sifra FROM "
                                       "RobnoStavke rs WHERE rs.Objekat = ? AND NOT EXISTS (SELECT 1 FROM Stanje s "
                                       "WHERE s.Objekat = rs.Objekat AND s.Sifra = rs.Sifra)%1")
                            .arg(kljuc ? QStringLiteral(" AND rs.Sifra IN (SELECT Sifra FROM RobnoStavke WHERE Protokol = %1)")
                                             .arg(kljuc)
                                       : QString()),
                        {o}));
                    QVERIFY(f->con().execute(
                        QStringLiteral("UPDATE Stanje SET Zalihe = round_he(v.Stanje, 4), Vrednost = round_he(v.Vrednost, 4), "
                                       "NabavnaVrednost = round_he(v.NabavnaVrednost, 4)%1 FROM (SELECT * FROM %2 "
                                       "WHERE Objekat = ?) AS v WHERE Stanje.Objekat = v.Objekat AND Stanje.Sifra = v.Sifra "
                                       "AND Stanje.Objekat = ?%3")
                            .arg(cene ? QStringLiteral(", Cena = COALESCE(v.%1, Stanje.Cena), "
                                                       "NabCena = COALESCE(v.NabCena, Stanje.NabCena)")
                                            .arg(cenaIz)
                                      : QString(),
                                 pogled, zaDokument),
                        {o, o}));
                    const QStringList izPogleda = f->snimak({QStringLiteral("Stanje")});
                    QVERIFY(f->con().rollbackTrans());
                    r->setObjekat(o);
                    QVERIFY(r->AzurirajLager(kljuc, cene));
                    QCOMPARE(f->snimak({QStringLiteral("Stanje")}), izPogleda);
                }
        // The stock left as the last case planted it, rebuilt whole, and the
        // shop's trade book beside the ledger the test wrote.
        QVERIFY(f->knjigeIzStavki());
    }

    // The price of the latest input line, by date (undated lines last), then
    // the document key and the line number as numbers.  A case: lines
    // "key:type:date:line:price" ("-" for no date); the price expected on the
    // embedded database, which keeps a time of day beside the date, and on
    // the server, whose date column keeps the day alone.
    void rebuildTakesTheLatestInputPrice_data()
    {
        QTest::addColumn<QString>("linije");
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QString>("server");
        QTest::newRow("greater key, same day") << "9:125:2024-03-05:1:8;10:125:2024-03-05:1:7" << "7.0000" << "7.0000";
        QTest::newRow("later day, smaller key") << "10:125:2024-03-04:1:7;9:125:2024-03-05:1:8" << "8.0000" << "8.0000";
        QTest::newRow("greater line number") << "5:125:2024-03-05:2:6;5:125:2024-03-05:10:4" << "4.0000" << "4.0000";
        QTest::newRow("dated before undated") << "3:125:2024-03-05:1:6;900:125:-:1:9" << "6.0000" << "6.0000";
        QTest::newRow("undated alone") << "30:125:-:1:6;200:125:-:1:9" << "9.0000" << "9.0000";
        QTest::newRow("an output is no input") << "3:125:2024-03-05:1:6;4:225:2024-03-09:1:9" << "6.0000" << "6.0000";
        QTest::newRow("time of day") << "8:125:2024-03-05 10:00:00:1:6;9:125:2024-03-05:1:9" << "6.0000" << "9.0000";
        // A levelling's line brings nothing in, but its price is the one all
        // the pieces are valued at after it.
        QTest::newRow("a later levelling") << "3:125:2024-03-05:1:6;4:123:2024-03-06:1:9" << "9.0000" << "9.0000";
        QTest::newRow("an earlier levelling") << "4:123:2024-03-04:1:9;3:125:2024-03-05:1:6" << "6.0000" << "6.0000";
    }
    void rebuildTakesTheLatestInputPrice()
    {
        QFETCH_GLOBAL(int, dialect);
        QFETCH(QString, linije);
        QFETCH(QString, sqlite);
        QFETCH(QString, server);
        QSet<int> glave;
        for (const QString& l : linije.split(u';')) {
            // The date may hold colons itself: the fields are counted from both ends.
            const QStringList d = l.split(u':');
            const int kljuc = d.first().toInt(), promena = d.at(1).toInt();
            const QString datum = d.mid(2, d.size() - 4).join(u':');
            if (!glave.contains(kljuc)) {
                glave.insert(kljuc);
                QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum) "
                                                        "VALUES (?, ?, ?, '01', ?)"),
                                         {kljuc, kljuc, promena,
                                          datum == QLatin1String("-") ? QVariant(QMetaType(QMetaType::QString)) : QVariant(datum)}));
            }
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                                    "Cena, ProdCena, NabCena) VALUES (?, ?, '01', 1, ?, ?, ?, ?, 1)"),
                                     {kljuc, d.at(d.size() - 2).toInt(), promena < 200 && promena != 123 ? 1 : 0,
                                      promena < 200 ? 0 : 1, d.last().toDouble(), d.last().toDouble()}));
        }
        // The books these lines stand for levelled the stock to the price
        // the rebuild gives it (a value-only line, no input of its own).
        const QString cena = dialect == 3 ? server : sqlite;
        // Undated and under the least key, it is the last candidate for the price.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat) "
                                                "VALUES (1, 1, 123, '01')")));
        QVERIFY(f->con().execute(
            QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, IznosUlaz, Cena, ProdCena, "
                           "PlanCena) SELECT 1, 1, '01', 1, 0, 0, SUM(Ulaz - Izlaz) * ? - SUM((Ulaz - Izlaz) * Cena), ?, ?, "
                           "0 FROM RobnoStavke WHERE Objekat = '01' AND Sifra = 1"),
            {cena.toDouble(), cena.toDouble(), cena.toDouble()}));
        auto r = motor();
        r->setObjekat(QStringLiteral("01"));
        QVERIFY(r->AzurirajLager(0, true));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = 1")), cena);
    }

    void rebuildResetsPrices()
    {
        auto r = motor();
        QVERIFY(f->kalk(1, 125, QStringLiteral("01"), {S{1, 10, 8.00, 5.00, 5.00}}));
        QVERIFY(f->kalk(2, 125, QStringLiteral("01"), {S{1, 10, 9.00, 6.00, 6.00}}));
        QCOMPARE(r->Knjizi(1, 125, QStringLiteral("Kalk")), 1);
        // The pieces held go to the new price by a levelling before goods
        // come in at it, as the posting asks.
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(123, 'U', 1),
                           QStringLiteral("INSERT INTO Nivel0 (Broj, Promena, Objekat, Dokument, Datum) "
                                          "VALUES (1, 123, '01', 'N-1', '2024-07-01')"),
                           QStringLiteral("INSERT INTO Nivel (Broj, RedBroj, Sifra, Cena, KCena, Iznos, Stopa, Tarifa) "
                                          "VALUES (1, 1, 1, 9, 8, 10, 21, 'P1')")}));
        QVERIFY(r->KnjiziNivel(1, 123, QStringLiteral("Nivel")) > 1);
        // Rebuilt with prices, the stock keeps the levelled price its value holds.
        r->setObjekat(QStringLiteral("01"));
        QVERIFY(r->AzurirajLager(0, true));
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("10.0000/90.0000/50.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = 1")), QStringLiteral("9.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT NabCena FROM Stanje WHERE Objekat = '01' AND Sifra = 1")), QStringLiteral("5.0000"));
        QVERIFY(r->Knjizi(2, 125, QStringLiteral("Kalk")) > 2);
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Stanje SET Cena = 1, NabCena = 1, Zalihe = 0")));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Artikli SET Cena = 1, NabCena = 1")));
        r->setObjekat(QStringLiteral("01"));
        QVERIFY(r->AzurirajLager(0, true));
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("20.0000/180.0000/110.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = 1")), QStringLiteral("9.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT NabCena FROM Artikli WHERE Sifra = 1")), QStringLiteral("6.0000"));
    }

    // 10 of item 1 come in at 4,00 (a shop's or a warehouse's selling
    // price), a document of each kind moves some, and a levelling puts what
    // the location holds at 5,00.  Posted again as it was, the document
    // keeps its lines at the price they moved at and nothing moves; posted
    // again with another quantity of the item it would give back or take
    // pieces at 4,00 into a stock at 5,00: refused by the levelling's name,
    // nothing written.  Till receipts, a customer's return, a write-off
    // costing (an input taking goods off) and the costing itself.
    void repostAfterALevelling_data()
    {
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<int>("promena");
        QTest::addColumn<double>("kolicina");  // as typed on the document
        QTest::addColumn<QString>("stanje");   // Zalihe/Vrednost after the levelling
        QTest::addColumn<QString>("poruka");   // the refusal with 2 more typed, after "Dokument %1 je proknjižen ..."
        QTest::newRow("till receipt in the shop")
            << "02" << "Izlaz" << 225 << 3.0 << "7.0000/35.0000"
            << " Knjižen ponovo sa 5,00 kom umesto 3,00 kom, vratio bi svoje stavke tog artikla po ceni 4,00 u zalihu koja "
               "stoji po ceni 5,00, i vrednost zalihe razišla bi se od količine po ceni za 3,00. Vratite u dokumentu 3,00 "
               "kom i proknjižite ga ponovo, a razliku unesite novim dokumentom po ceni 5,00, ili dokument stornirajte i "
               "unesite nov.";
        QTest::newRow("customer's return to the warehouse")
            << "01" << "Racun" << 225 << -2.0 << "12.0000/60.0000"
            << " Knjižen ponovo sa 0,00 kom umesto -2,00 kom, vratio bi svoje stavke tog artikla po ceni 4,00 u zalihu koja "
               "stoji po ceni 5,00, i vrednost zalihe razišla bi se od količine po ceni za 2,00. Vratite u dokumentu -2,00 "
               "kom i proknjižite ga ponovo, a razliku unesite novim dokumentom po ceni 5,00, ili dokument stornirajte i "
               "unesite nov.";
        QTest::newRow("write-off costing in the shop")
            << "02" << "Kalk" << 108 << -3.0 << "7.0000/35.0000"
            << " Knjižen ponovo sa -1,00 kom umesto -3,00 kom, vratio bi svoje stavke tog artikla po ceni 4,00 u zalihu "
               "koja stoji po ceni 5,00, i vrednost zalihe razišla bi se od količine po ceni za 3,00. Vratite u dokumentu "
               "-3,00 kom i proknjižite ga ponovo, a razliku unesite novim dokumentom po ceni 5,00, ili dokument "
               "stornirajte i unesite nov.";
        QTest::newRow("the costing that brought them in")
            << "01" << "Kalk" << 125 << 0.0 << "10.0000/50.0000"
            << " Knjižen ponovo sa 12,00 kom po ceni 4,00 umesto 10,00 kom po ceni 4,00, vratio bi svoje stavke tog artikla "
               "po ceni 4,00 u zalihu koja stoji po ceni 5,00, i vrednost zalihe razišla bi se od količine po ceni za 2,00. "
               "Vratite u dokumentu 10,00 kom po ceni 4,00 i proknjižite ga ponovo (na pitanje o cenama odgovorite \"Ne\"), "
               "a razliku unesite novim dokumentom po ceni 5,00, ili dokument stornirajte i unesite nov.";
    }
    void repostAfterALevelling()
    {
        QFETCH(QString, objekat);
        QFETCH(QString, tabela);
        QFETCH(int, promena);
        QFETCH(double, kolicina);
        QFETCH(QString, stanje);
        QFETCH(QString, poruka);
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(123, 'U', 1), test::PostingFixture::vrsta(108, 'U', 1)}));
        auto r = motor();
        QVERIFY(f->kalk(1, 125, objekat, {S{1, 10, 4.00, 3.00, 3.00}}));
        const qint32 ulaz = r->Knjizi(1, 125, QStringLiteral("Kalk"));
        QVERIFY(ulaz > 0);
        QVERIFY(f->knjigaTrgovine(ulaz));
        // The document, at the location's price; the costing is its own.
        int broj = 1;
        if (tabela != QLatin1String("Kalk"))
            QVERIFY(f->racun(broj, objekat, {S{1, kolicina, 4.00}}, tabela));
        else if (promena != 125)
            QVERIFY(f->kalk(++broj, promena, objekat, {S{1, kolicina, 4.00, 3.00, 3.00}}));
        const qint32 p = promena == 125 ? ulaz : r->Knjizi(broj, promena, tabela);
        QVERIFY2(p > 0, qPrintable(f->messages.texts().join(u'|')));
        QVERIFY(f->knjigaTrgovine(p));
        const double drzi = f->con().scalar(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = ? AND Sifra = 1"),
                                            {objekat})
                                .toDouble();
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Nivel0 (Broj, Promena, Objekat, Dokument, Datum) "
                                          "VALUES (1, 123, '%1', 'N-1', '2024-07-01')")
                               .arg(objekat),
                           QStringLiteral("INSERT INTO Nivel (Broj, RedBroj, Sifra, Cena, KCena, Iznos, Stopa, Tarifa) "
                                          "VALUES (1, 1, 1, 5, 4, %1, 21, 'P1')")
                               .arg(drzi)}));
        const qint32 n = r->KnjiziNivel(1, 123, QStringLiteral("Nivel"));
        QVERIFY(n > p);
        QVERIFY(f->knjigaTrgovine(n));
        const auto zaliha = [&] {
            return f->stanje(objekat, 1).section(u'/', 0, 1) + u'/'
                   + f->iznos(QStringLiteral("SELECT Zalihe * Cena FROM Stanje WHERE Objekat = ? AND Sifra = 1"), {objekat});
        };
        const QString nivelisano = stanje + u'/' + stanje.section(u'/', 1);
        QCOMPARE(zaliha(), nivelisano);

        // Posted again as it was ("Ne" to a costing's prices being the latest).
        f->messages.clear();
        f->messages.answer(MsgNo);
        QCOMPARE(r->Knjizi(broj, promena, tabela), p);
        QCOMPARE(zaliha(), nivelisano);
        QCOMPARE(f->iznos(QStringLiteral("SELECT MAX(Cena) FROM RobnoStavke WHERE Protokol = ?"), {p}), QStringLiteral("4.0000"));

        // Two more typed: refused, nothing written.
        const QString linije = tabela == QLatin1String("Kalk") ? QStringLiteral("Kalk") : tabela;
        QVERIFY(f->con().execute(QStringLiteral("UPDATE %1 SET Kolicina = Kolicina + 2 WHERE Broj = ?").arg(linije), {broj}));
        const QStringList pre = f->snimak(f->sveTabele());
        f->messages.clear();
        f->messages.answer(MsgNo);
        QCOMPARE(r->Knjizi(broj, promena, tabela), 0);
        const QString dokument =
            f->con().scalar(QStringLiteral("SELECT Dokument FROM %1 WHERE Broj = ?").arg(linije + u'0'), {broj}).toString();
        QCOMPARE(f->messages.texts().last(),
                 QStringLiteral("Dokument %1 je proknjižen pre nivelacije N-1, kojom je artikal 1 Artikal 1 u objektu %2 "
                                "dobio cenu 5,00 umesto 4,00.")
                         .arg(dokument, objekat)
                     + poruka);
        QCOMPARE(f->snimak(f->sveTabele()), pre);
        QVERIFY(f->con().execute(QStringLiteral("UPDATE %1 SET Kolicina = Kolicina - 2 WHERE Broj = ?").arg(linije), {broj}));

        // Deleted, it would take its lines back at 4,00 out of a stock at
        // 5,00: refused by the levelling's name whichever window deletes it,
        // nothing written.
        const QStringList posted = f->snimak(f->sveTabele());
        f->messages.clear();
        QVERIFY(!r->BrisiStanje(p, false));
        QVERIFY(r->odbijenoSaRazlogom());
        const double pomereno = promena == 125 ? 10.0 : std::abs(kolicina);
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Dokument %1 je proknjižen pre nivelacije N-1, kojom je artikal 1 Artikal 1 u "
                                            "objektu %2 dobio cenu 5,00 umesto 4,00. Obrisan, poništio bi svoje stavke "
                                            "tog artikla po ceni 4,00 u zalihi koja stoji po ceni 5,00, i vrednost zalihe "
                                            "razišla bi se od količine po ceni za %3,00. Dokument nije obrisan: umesto "
                                            "brisanja napravite njegov storno, koji robu vraća po sadašnjoj ceni.")
                                 .arg(dokument, objekat)
                                 .arg(int(pomereno))});
        QCOMPARE(f->snimak(f->sveTabele()), posted);
        // With the levelling taken back first, the document goes as before.
        QVERIFY(r->BrisiStanje(n, false));
        QVERIFY(r->BrisiStanje(p, false));
        QCOMPARE(f->iznos(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = ?"), {p}), QStringLiteral("0.0000"));
    }
};

VRK_TEST_MAIN(TstPosting)
#include "tst_posting.moc"
