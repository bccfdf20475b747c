// The warehouse-system form's routines in a firm-year opened through the
// headless session, their documents then posted only through the engines:
// the invoice of an order posts like any other, its amount, the customer's
// debit and the output VAT book agree to the cent; the internal-transfer
// costing of an own-warehouse customer moves the stock from the warehouse
// to the customer's location at the warehouse's prices, with a balanced
// journal and no VAT.
#include "testsupport/TestMain.h"
#include "PresaleKnjige.h"

#include "commercial/wms/PresaleRutine.h"
#include "core/registry/Motori.h"
#include "core/session/modPrs.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KnjizenjeKalkulacija.h"
#include "db/ConnectionHelpers.h"
#include "db/Ddl.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Command.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;


// Both tests take the same path: an order is written into the presale database, a routine turns it
// into a document of the firm-year, the engines post that document, and the journal, books and
// stock are read back and compared. Both connections come from the fixture that init prepares
// afresh.
class TstWmsKnjizenje : public QObject
{
    Q_OBJECT
    test::PresaleKnjige knjigePrs;
    // References to the fixture's own pointers, not copies, so they follow whatever pripremi() and
    // zatvori() put there. They must stay declared after knjigePrs, since members are initialised
    // in the order of declaration.
    std::unique_ptr<test::KontirFixture>& f = knjigePrs.f;
    std::unique_ptr<test::MesecPoslovanja>& m = knjigePrs.m;
    std::unique_ptr<test::TestDatabase>& prs = knjigePrs.prs;

    // Sums are compared as text with two decimals, such as "0.00", so the tests check to the cent
    // without any floating point.
    QString zbir(const QString& sql, const QVariantList& p = {}) { return knjigePrs.zbir(sql, p); }
    // The routine as the form runs it: its number, or "!" and the error.
    QString pozovi(const QString& rutina, qint32 id)
    {
        // The routine is called by name, like a stored procedure, and can be found because init
        // registered it. The result has three forms: the document's number, "!" with the error
        // text, or empty when no row came back; the tests therefore check for both of the last
        // two.
        ado::Command cmd(&f->con(), rutina, ado::CommandType::StoredProcedure);
        MojModul::ParamAdd(cmd, 3, id, QStringLiteral("@OrderID"));
        QSqlQuery rows;
        if (!cmd.select(rows))
            return u'!' + f->con().lastErrorText();
        return rows.next() ? rows.value(0).toString() : QString();
    }
    // An order at 1001 of two items in stock of each taxed rate, three of each.
    qint32 porudzba(qint32 id, const QString& partner)
    {
        // Writes the order's heading and lines straight into the presale database, with status 3.
        // The result is the order's number, or 0 when an insert fails or the stock does not offer
        // enough rates.
        ado::Connection& p = prs->connection();
        if (!p.execute(QStringLiteral("INSERT INTO Porudzbe0 (OrderID, Dokument, Datum, Valuta, Partner, Putnik, Objekat, "
                                      "Status, Centar, FirmaId) VALUES (?, '1', '2025-03-31', '2025-04-30', ?, '007', "
                                      "'1001', 3, 1, 10)"),
                       {id, partner}))
            return 0;
        // Counts the items taken for each tariff. An entry arises only in the last part of the
        // condition below, for a row that passed all the others and is then taken, so the number
        // of entries is the number of tariffs really used.
        QMap<int, int> poStopi;
        for (auto it = m->zaliha.cbegin(); it != m->zaliha.cend(); ++it) {
            const int sifra = it.key().second;
            const int t = m->tarifaArtikla.value(sifra);
            // Passes over other locations, items with fewer than the three pieces ordered, untaxed
            // tariffs and a tariff that already has its two items.
            if (it.key().first != QLatin1String("1001") || it.value() < 3 || test::MesecPoslovanja::kTarife[t].stopa == 0
                || poStopi[t] >= 2)
                continue;
            ++poStopi[t];
            if (!p.execute(QStringLiteral("INSERT INTO Porudzbe (OrderID, Sifra, Poruceno, Kolicina, Cijena, Rabat, "
                                          "RabatEx, Stopa) VALUES (?, ?, 3, 3, ?, 2.5, 0, ?)"),
                           {id, sifra, QVariant::fromValue(m->cenaArtikla.value(sifra) + Money::fromUnits(77)),
                            test::MesecPoslovanja::kTarife[t].stopa}))
                return 0;
        }
        // Each of three taxed tariffs must have given at least one item; a tariff with only one in
        // stock still counts. Otherwise the 0 stops the test at once with a message about the
        // stock, before any routine runs.
        return poStopi.size() == 3 ? id : 0;
    }
    // The quantity of one item at one location, read as Money so that it compares exactly with
    // Money::fromInt(3).
    Money zalihe(const QString& objekat, int sifra)
    {
        return MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = ? AND Sifra = ?"),
                                                 {objekat, sifra}));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // Location 002 is added to the fixture's own as the place that receives goods in
        // costingMovesStock. When the preparation returns false nothing more is done here, as the
        // next steps need its connections.
        if (!knjigePrs.pripremi(dialect, {test::KontirFixture::objekat("002", "Magacin Novi Sad", 2, 0, "1321", "1328",
                                                                        "6121", "6126", "5010", "9000", "")}))
            return;
        // The internal transfer between warehouses, numbered like the rest.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM VrstePromena WHERE Promena IN (127, 227)"),
                           test::KontirFixture::vrsta(127, "Kalk. VP iz magacina", 20, 'U', true, false, true),
                           test::KontirFixture::vrsta(227, "Otpremnica u magacin", 21, 'I', true, false, true),
                           QStringLiteral("UPDATE VrstePromena SET Duzina = 6, Broj = 0 WHERE Promena IN (127, 227)")}));
        // The orders lie in the presale database while the routines run on the firm-year's
        // connection, so the session must know the presale database, and the routines must be
        // registered, before pozovi() is called.
        app::PrsKonekcija() = prs->spec();
        commercial::wms::registrujRutine();
    }
    void cleanup() { knjigePrs.zatvori(); }

    void invoicePostsAndAgrees()
    {
        const QString kupac = test::MesecPoslovanja::sifraPartnera(1);
        QVERIFY2(porudzba(2000001, kupac), "no stock of three rates at 1001");
        const QString dokument = pozovi(QStringLiteral("PresaleRacun"), 2000001);
        QVERIFY2(!dokument.startsWith(u'!') && !dokument.isEmpty(), qPrintable(dokument));
        // The routine returns the document's number as text; the engines work with Broj, so it is
        // looked up here.
        const int broj = f->con().scalar(QStringLiteral("SELECT Broj FROM Racun0 WHERE Dokument = ?"), {dokument}).toInt();
        QVERIFY(broj > 0);
        auto fm = m->forma(broj);
        QVERIFY(fm);
        qint32 b = broj;
        const auto z = fm->faktura->ZbirFakt(b);
        QVERIFY(z);
        // The expected total comes from the form's own sums before posting: amount less discount
        // plus tax, so 100.00 - 2.50 + 19.50 gives 117.00. Half-even rounding takes 10.125 to
        // 10.12. The invoice, the customer's debit and the VAT book must all match this one text.
        const QString ukupno = (z->Iznos - z->RabatIz + z->IznosPoreza).rounded(2, Rounding::HalfEven).toString(2);
        fm.reset();
        QVERIFY2(m->knjiziRacun(broj), qPrintable(f->messages.texts().join(u'|')));
        // Read only after posting; it ties the journal lines and VAT rows below to this document.
        const QVariant protokol = f->con().scalar(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = ?"), {broj});
        QCOMPARE(zbir(QStringLiteral("SELECT Iznos FROM Racun0 WHERE Broj = ?"), {broj}), ukupno);
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Duguje) FROM tPromet WHERE Protokol = ? AND Partner = ?"),
                      {protokol, kupac}),
                 ukupno);
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(IznosRn) FROM ira WHERE Protokol = ?"), {protokol}), ukupno);
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Protokol = ?"), {protokol}),
                 QStringLiteral("0.00"));
        // The routine must also mark the order as done: it went in with status 3 and is 9 now.
        QCOMPARE(MojModul::NzCeo(prs->connection().scalar(QStringLiteral("SELECT Status FROM Porudzbe0 WHERE OrderID = "
                                                                          "2000001"))),
                 9);
    }

    void costingMovesStock()
    {
        QVERIFY2(porudzba(2000002, QStringLiteral("660002")), "no stock of three rates at 1001");
        QList<int> sifre;
        {
            QSqlQuery q;
            QVERIFY(prs->connection().select(q, QStringLiteral("SELECT Sifra FROM Porudzbe WHERE OrderID = 2000002")));
            while (q.next())
                sifre << q.value(0).toInt();
        }
        QMap<int, Money> pre;
        Money vrednost;
        // The stock and price are read before the routine runs, for posting changes the stock. The
        // price is rounded before it is multiplied: 10.126 becomes 10.13 and three pieces 30.39,
        // whereas rounding at the end would give 30.38.
        for (int s : std::as_const(sifre)) {
            pre[s] = zalihe(QStringLiteral("1001"), s);
            vrednost += MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '1001' "
                                                                         "AND Sifra = ?"),
                                                          {s}))
                            .rounded(2, Rounding::HalfEven)
                            .multipliedBy(Money::fromInt(3));
        }
        const QString dokument = pozovi(QStringLiteral("PresaleKalk"), 2000002);
        QVERIFY2(!dokument.startsWith(u'!') && !dokument.isEmpty(), qPrintable(dokument));
        // The kind of document is part of the condition because another kind, such as the dispatch
        // note 227, may bear the same number.
        const int broj = f->con().scalar(QStringLiteral("SELECT Broj FROM Kalk0 WHERE Dokument = ? AND Promena = 127"),
                                         {dokument})
                             .toInt();
        QVERIFY(broj > 0);
        // The document must already have the warehouse's value before anything is posted.
        QCOMPARE(zbir(QStringLiteral("SELECT Iznos FROM Kalk0 WHERE Broj = ?"), {broj}), vrednost.toString(2));

        // The costing gets its kind, connection and receiving location before the posting run is
        // built on it, as the form would have set them.
        auto k = costing::Kalkulacija::napravi();
        QVERIFY(k && k->setTip(127));
        k->conKalk = &f->con();
        k->setObjekat(QStringLiteral("002"));
        m->pripremiOdgovor();
        {
            costing::KnjizenjeKalkulacija run(f->con(), QStringLiteral("Kalk"), *k);
            QVERIFY2(run.Knjizi({broj}, costing::KnjizenjeKalkulacija::RobnoIFinansijsko, true),
                     qPrintable(f->messages.texts().join(u'|')));
        }
        const QVariant protokol = f->con().scalar(QStringLiteral("SELECT Protokol FROM Kalk0 WHERE Broj = ?"), {broj});
        QVERIFY(protokol.toInt() > 0);
        for (int s : std::as_const(sifre)) {
            // Location 002 must hold exactly the three pieces moved, and 1001 three fewer than
            // before, so a move posted twice or on one side only fails.
            QCOMPARE(zalihe(QStringLiteral("002"), s), Money::fromInt(3));
            QCOMPARE(zalihe(QStringLiteral("1001"), s), pre[s] - Money::fromInt(3));
        }
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Protokol = ?"), {protokol}),
                 QStringLiteral("0.00"));
        // An internal move is no purchase, so no row may stand in ura under this document's
        // Protokol.
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM ura WHERE Protokol = ?"), {protokol}).toInt(), 0);
    }
};

VRK_TEST_MAIN(TstWmsKnjizenje)
#include "tst_wmsknjizenje.moc"
