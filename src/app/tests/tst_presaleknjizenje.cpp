// An invoice made from a presale order, in a firm-year opened through the
// headless session with every library's engines: the order of three rates
// becomes an invoice that the invoice object totals and posts like any
// other; its totals, head amount, the customer's debit in the ledger and
// the output VAT book agree to the cent, and a posting the database refuses
// leaves every book as it was.
#include "testsupport/TestMain.h"
#include "PresaleKnjige.h"

#include "commercial/presale/PresaleFaktura.h"
#include "core/registry/Motori.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "db/Ddl.h"
#include "db/template/WorkingTemplate.h"
#include "master/items/clsArtikal.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

using namespace vrk;


class TstPresaleKnjizenje : public QObject
{
    Q_OBJECT
    test::PresaleKnjige knjigePrs;
    std::unique_ptr<test::KontirFixture>& f = knjigePrs.f;
    std::unique_ptr<test::MesecPoslovanja>& m = knjigePrs.m;
    std::unique_ptr<test::TestDatabase>& prs = knjigePrs.prs;

    QString zbir(const QString& sql, const QVariantList& p = {}) { return knjigePrs.zbir(sql, p); }
    // Every book a posting reaches, row by row.
    QStringList knjige()
    {
        return knjigePrs.knjige({QStringLiteral("Racun0"), QStringLiteral("Racun"), QStringLiteral("tPromet"),
                                 QStringLiteral("Promet"), QStringLiteral("ira"), QStringLiteral("Robno"),
                                 QStringLiteral("RobnoStavke"), QStringLiteral("Stanje")});
    }
    bool odbijaj(const QString& tabela) { return knjigePrs.odbijaj(tabela); }
    bool skini(const QString& tabela) { return knjigePrs.skini(tabela); }
    // An approved order at location 1001: two items in stock of each of the
    // three taxed rates, with discounts, some of them empty.
    qint32 porudzba(const QString& partner)
    {
        ado::Connection& p = prs->connection();
        const qint32 id = 1000001;
        if (!p.execute(QStringLiteral("INSERT INTO Porudzbe0 (OrderID, Dokument, Datum, Valuta, Partner, Putnik, Objekat, "
                                      "Status) VALUES (?, '1', '2025-03-31', '2025-04-30', ?, '007', '1001', 3)"),
                       {id, partner}))
            return 0;
        QMap<int, int> poStopi;
        int red = 0;
        for (auto it = m->zaliha.cbegin(); it != m->zaliha.cend(); ++it) {
            const int sifra = it.key().second;
            const int t = m->tarifaArtikla.value(sifra);
            if (it.key().first != QLatin1String("1001") || it.value() < 3 || test::MesecPoslovanja::kTarife[t].stopa == 0
                || poStopi[t] >= 2)
                continue;
            ++poStopi[t];
            ++red;
            const QVariant prazno(QMetaType::fromType<double>());
            if (!p.execute(QStringLiteral("INSERT INTO Porudzbe (OrderID, Sifra, Poruceno, Kolicina, Cijena, Rabat, "
                                          "RabatEx, Stopa) VALUES (?, ?, 3, 3, ?, ?, ?, ?)"),
                           {id, sifra, QVariant::fromValue(m->cenaArtikla.value(sifra) + Money::fromUnits(red * 33)),
                            red % 2 ? QVariant(2.5) : prazno, red % 3 ? prazno : QVariant(1.0),
                            test::MesecPoslovanja::kTarife[t].stopa}))
                return 0;
        }
        return poStopi.size() == 3 ? id : 0;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (!knjigePrs.pripremi(dialect))
            return;
    }
    void cleanup() { knjigePrs.zatvori(); }

    void threeRatesAgreeInEveryBook()
    {
        const QString kupac = test::MesecPoslovanja::sifraPartnera(1);
        const qint32 id = porudzba(kupac);
        QVERIFY2(id, "no stock of three rates at 1001");
        commercial::PresaleFaktura pf(prs->connection(), f->con());
        const commercial::PresaleFakturaIshod r = pf.napravi(id, 3, QStringLiteral("F"));
        QVERIFY2(r.uspela(), qPrintable(r.poruka));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(DISTINCT Stopa) FROM Racun WHERE Broj = ?"), {r.broj}).toInt(),
                 3);

        // A posting the database refuses in the goods ledger: every book as
        // it was, and nothing stands in the way of posting it afterwards.
        QVERIFY(odbijaj(QStringLiteral("RobnoStavke")));
        const QStringList pre = knjige();
        QVERIFY(!m->knjiziRacun(r.broj));
        QCOMPARE(knjige(), pre);
        QVERIFY(skini(QStringLiteral("RobnoStavke")));
        f->messages.clear();

        auto fm = m->forma(r.broj);
        QVERIFY(fm);
        qint32 broj = r.broj;
        const auto z = fm->faktura->ZbirFakt(broj);
        QVERIFY(z);
        const QString ukupno = (z->Iznos - z->RabatIz + z->IznosPoreza).rounded(2, Rounding::HalfEven).toString(2);
        fm.reset();
        QVERIFY2(m->knjiziRacun(r.broj), qPrintable(f->messages.texts().join(u'|')));
        const QVariant protokol = f->con().scalar(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = ?"), {r.broj});
        QCOMPARE(zbir(QStringLiteral("SELECT Iznos FROM Racun0 WHERE Broj = ?"), {r.broj}), ukupno);
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Duguje) FROM tPromet WHERE Protokol = ? AND Partner = ?"),
                      {protokol, kupac}),
                 ukupno);
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(IznosRn) FROM ira WHERE Protokol = ?"), {protokol}), ukupno);
        // The general, the lower and the special rate's VAT.
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(COALESCE(PorObvez, 0) + COALESCE(PorObvezNs, 0) + COALESCE(PorObvezSs, "
                                     "0)) FROM ira WHERE Protokol = ?"),
                      {protokol}),
                 z->IznosPoreza.rounded(2, Rounding::HalfEven).toString(2));
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Protokol = ?"), {protokol}),
                 QStringLiteral("0.00"));
    }
};

VRK_TEST_MAIN(TstPresaleKnjizenje)
#include "tst_presaleknjizenje.moc"
