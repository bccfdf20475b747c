// The purchase-price update of output lines: the pricing rule as a table,
// and the update of posted documents through a headless session over the
// real posting engine on both databases: the stock stays what a rebuild
// from the ledger gives, a failing document stays as it was while the next
// is updated, and the till lines take the new prices.
#include "testsupport/TestMain.h"
#include "../../tests/PostingFixture.h"

#include "core/schema/SystemSchema.h"
#include "core/session/Sesija.h"
#include "core/settings/Opcije.h"
#include "goods/GoodsServices.h"
#include "goods/posting/clsRobno.h"
#include "goods/reports/NabCeneIzlaza.h"
#include "master/MasterServices.h"
#include "master/items/clsArtikal.h"

#include <QtTest/QTest>

using namespace vrk;
using goods::CeneIzlaza;
using S = test::PostingFixture::Stavka;

namespace tst_nabceneizlaza_detail {

Money m(const char* t)
{
    return *Money::parse(QLatin1String(t));
}

QString tri(const CeneIzlaza& c)
{
    return c.cena.toString(2) + u'/' + c.nabCena.toString(2) + u'/' + c.prodCena.toString(2);
}

} // namespace tst_nabceneizlaza_detail

using namespace tst_nabceneizlaza_detail;


class TstNabCeneIzlaza : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;
    std::unique_ptr<test::TestDatabase> sistem;

    bool otvoriSesiju()
    {
        QString why;
        sistem = test::TestDatabase::create(1);
        if (!sistem || !app::SystemSchema::create(sistem->connection(), &why))
            return false;
        app::postaviRegistracijuUsluga([] {
            master::registerServices();
            goods::registerServices();
        });
        app::PodaciSesije p;
        p.konekcija = f->database->spec();
        p.sistem = sistem->spec();
        p.firma = QStringLiteral("01");
        p.godina = QStringLiteral("2024");
        p.korisnik = QStringLiteral("ana");
        p.korisnikId = 1;
        p.poruke = &f->messages;
        if (!app::otvoriSesiju(p, &why)) {
            qWarning("%s", qPrintable(why));
            return false;
        }
        f->sesija = db::runState().conBaza;
        return true;
    }
    std::unique_ptr<goods::clsRobno> motor(const QString& objekat = QStringLiteral("01"))
    {
        auto r = std::make_unique<goods::clsRobno>();
        r->setKonekcija(&f->con());
        r->setObjekat(objekat);
        return r;
    }
    // The output lines of a document: price / purchase price / selling price.
    QStringList linije(int protokol)
    {
        QStringList out;
        QSqlQuery q;
        // a failed query leaves no rows, which the comparison shows
        (void)f->con().select(q, QStringLiteral("SELECT Cena, NabCena, ProdCena FROM RobnoStavke WHERE Protokol = ? ORDER BY RedBroj"),
                        {protokol});
        while (q.next())
            out << tri({MojModul::NzIznos(q.value(0)), MojModul::NzIznos(q.value(2)), MojModul::NzIznos(q.value(1))});
        return out;
    }
    // Runs the update of the documents as the margin window's pass does.
    void azuriraj(const QList<int>& protokoli, bool marevanka = false)
    {
        master::clsArtikal* art = master::napraviCArtikal();
        QVERIFY(art);
        goods::NabCeneIzlaza n(*art, marevanka, app::opcije().OpcijaUstar);
        for (int p : protokoli) {
            art->setObjekat(QStringLiteral("01"));
            art->mDod = f->con().scalar(QStringLiteral("SELECT Datum FROM Robno WHERE Protokol = ?"), {p}).toDate();
            n.AzurirajNabCene(p);
        }
    }
    QStringList stanjeSvih() { return {f->stanje(QStringLiteral("01"), 1), f->stanje(QStringLiteral("01"), 2)}; }

private slots:
    // Average 10 unless given; the last input price is asked only when needed.
    void cene_data()
    {
        QTest::addColumn<QString>("prosecna");
        QTest::addColumn<QString>("cena");
        QTest::addColumn<QString>("ulazna");
        QTest::addColumn<bool>("marevanka");
        QTest::addColumn<QString>("rezultat");
        QTest::newRow("below average, last input above the price") << "10" << "8" << "9" << false << "8.00/8.00/20.00";
        QTest::newRow("below average, last input below the price") << "10" << "8" << "7" << false << "8.00/7.00/20.00";
        QTest::newRow("below average, no input") << "10" << "8" << "0" << false << "8.00/7.20/20.00";
        QTest::newRow("no price, last input") << "10" << "0" << "9" << false << "9.00/9.00/20.00";
        QTest::newRow("above average") << "10" << "12" << "9" << false << "12.00/10.00/20.00";
        QTest::newRow("no history") << "0" << "12" << "0" << false << "12.00/12.00/20.00";
        QTest::newRow("no history, switch") << "0" << "12" << "9" << true << "0.00/0.00/0.00";
        QTest::newRow("switch, 21 %") << "10" << "8" << "9" << true << "10.00/10.00/12.10";
    }
    void cene()
    {
        QFETCH(QString, prosecna);
        QFETCH(QString, cena);
        QFETCH(QString, ulazna);
        QFETCH(bool, marevanka);
        int pitano = 0;
        const CeneIzlaza c = goods::obracunajCeneIzlaza({*Money::parse(cena), m("20"), m("5")}, 21, *Money::parse(prosecna),
                                                        [&] {
                                                            ++pitano;
                                                            return *Money::parse(ulazna);
                                                        },
                                                        marevanka);
        QTEST(tri(c), "rezultat");
        // The fallback never applies under the switch.
        if (marevanka)
            QCOMPARE(pitano, 0);
    }

    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        if (QByteArray(QTest::currentTestFunction()) == "cene")
            return;
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        QVERIFY(otvoriSesiju());
    }
    void cleanup()
    {
        if (!f)
            return;
        master::oslobodiCArtikal();
        f->sesija = nullptr;
        app::zatvoriSesiju();
        app::postaviRegistracijuUsluga({});
        f.reset();
        sistem.reset();
        app::opcije() = app::Opcije{};
    }

    // A receipt dated before two posted invoices changes the average they
    // went out at.  The update rewrites their purchase prices and the stock
    // follows; a document failing on its second line stays as it was, the
    // next is updated, and the till lines of the key take the new prices.
    void azuriranje()
    {
        app::opcije().OpcijaUstar = true;
        auto r = motor();
        QVERIFY(f->kalk(1, 125, QStringLiteral("01"), {S{1, 10, 12.00, 5.00, 5.00}, S{2, 10, 12.00, 4.00, 4.00}}));
        QVERIFY(r->Knjizi(1, 125, QStringLiteral("Kalk")) > 0);
        QVERIFY(f->racun(1, QStringLiteral("01"), {S{1, 5, 10.00}, S{2, 2, 10.00}}));
        const int a = r->Knjizi(1, 225, QStringLiteral("Racun"));
        QVERIFY(f->racun(2, QStringLiteral("01"), {S{1, 3, 10.00}}));
        const int b = r->Knjizi(2, 225, QStringLiteral("Racun"));
        QVERIFY(a > 0 && b > 0);
        QVERIFY(f->kalk(2, 125, QStringLiteral("01"), {S{1, 10, 12.00, 7.00, 7.00}}));
        QVERIFY(r->Knjizi(2, 125, QStringLiteral("Kalk")) > 0);
        // The invoice carried no purchase price of its own; its goods left
        // the warehouse at the warehouse's own 12,00, sold at 10,00.
        QCOMPARE(linije(b), QStringList{"12.00/0.00/10.00"});
        // Till lines posted under the two keys.
        for (int i : {0, 1}) {
            QVERIFY(f->racun(50 + i, QStringLiteral("01"), {S{1, 1, 10.00}}, QStringLiteral("Izlaz")));
            QVERIFY(f->con().execute(QStringLiteral("UPDATE Izlaz SET Protokol = ?, NabCena = 0 WHERE Broj = ?"),
                                     {i == 0 ? a : b, 50 + i}));
        }

        // The first document cannot save its second line.
        QVERIFY(f->con().execute(
            f->postgres()
                ? QStringLiteral("CREATE FUNCTION zabrani() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'zabranjeno'; END $$ "
                                 "LANGUAGE plpgsql")
                : QStringLiteral("SELECT 1")));
        QVERIFY(f->con().execute(
            f->postgres()
                ? QStringLiteral("CREATE TRIGGER zabrana BEFORE UPDATE ON robnostavke FOR EACH ROW WHEN (OLD.protokol = %1 "
                                 "AND OLD.redbroj = 2) EXECUTE FUNCTION zabrani()")
                      .arg(a)
                : QStringLiteral("CREATE TRIGGER zabrana BEFORE UPDATE ON RobnoStavke WHEN OLD.Protokol = %1 AND "
                                 "OLD.RedBroj = 2 BEGIN SELECT RAISE(ABORT, 'zabranjeno'); END")
                      .arg(a)));
        const QStringList preA = linije(a);
        const QStringList stanjePre = stanjeSvih();
        azuriraj({a, b});
        QCOMPARE(linije(a), preA);
        // Item 1 now averages (10 x 5 + 10 x 7) / 20 = 6 as of the invoice.
        QCOMPARE(linije(b), QStringList{"12.00/6.00/10.00"});
        QCOMPARE(f->iznos(QStringLiteral("SELECT NabCena FROM Izlaz WHERE Broj = 50")), QStringLiteral("0.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT NabCena FROM Izlaz WHERE Broj = 51")), QStringLiteral("6.0000"));
        QCOMPARE(f->stanje(QStringLiteral("01"), 2), stanjePre[1]);
        QVERIFY(f->stanje(QStringLiteral("01"), 1) != stanjePre[0]);
        QCOMPARE(f->izvestajaOGresci(), 0);

        // Stock equals a rebuild from the ledger, to the cent.
        const QStringList posle = stanjeSvih();
        QVERIFY(motor()->AzurirajLager(0, false));
        QCOMPARE(stanjeSvih(), posle);

        // Without the obstacle the first document is updated as well.
        QVERIFY(f->con().execute(f->postgres() ? QStringLiteral("DROP TRIGGER zabrana ON robnostavke")
                                               : QStringLiteral("DROP TRIGGER zabrana")));
        azuriraj({a});
        QCOMPARE(linije(a), (QStringList{"12.00/6.00/10.00", "12.00/4.00/10.00"}));
        QCOMPARE(f->iznos(QStringLiteral("SELECT NabCena FROM Izlaz WHERE Broj = 50")), QStringLiteral("6.0000"));
        const QStringList jos = stanjeSvih();
        QVERIFY(motor()->AzurirajLager(0, false));
        QCOMPARE(stanjeSvih(), jos);
    }

    // A line with a negative quantity out is priced like any other; a
    // document without quantities out keeps its lines.
    void povratIPrazno()
    {
        auto r = motor();
        QVERIFY(f->kalk(1, 125, QStringLiteral("01"), {S{1, 10, 12.00, 5.00, 5.00}}));
        QVERIFY(r->Knjizi(1, 125, QStringLiteral("Kalk")) > 0);
        QVERIFY(f->racun(1, QStringLiteral("01"), {S{1, -2, 3.00}}));
        const int p = r->Knjizi(1, 225, QStringLiteral("Racun"));
        QVERIFY(p > 0);
        QVERIFY(f->con().execute(QStringLiteral("UPDATE RobnoStavke SET NabCena = 1 WHERE Protokol = ?"), {p}));
        QVERIFY(motor()->AzurirajLager(0, false));
        azuriraj({p});
        // Average 5 above the selling price 3, the last input 5 above it too:
        // the line's own selling price; the goods come back at the stock's 12,00.
        QCOMPARE(linije(p), QStringList{"12.00/3.00/3.00"});
        const QStringList s = stanjeSvih();
        QVERIFY(motor()->AzurirajLager(0, false));
        QCOMPARE(stanjeSvih(), s);
    }
};

VRK_TEST_MAIN(TstNabCeneIzlaza)
#include "tst_nabceneizlaza.moc"
