// The announcement routines in a firm-year opened through the headless
// session, their documents then posted only through the engines: the
// wholesale costing of a goods-receipt announcement through the costing
// posting, the customer return of a return announcement through the
// invoice's own posting.  Stock, journal and VAT book agree with each
// document to the cent; a posting that fails leaves every table as it was.
#include "testsupport/TestMain.h"
#include "NajaveZaKnjige.h"
#include "PresaleKnjige.h"

#include "commercial/receiving/NajavaPresale.h"
#include "db/Vrednosti.h"
#include "testsupport/SadrzajTabela.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;


class TstNajavaKnjizenje : public QObject
{
    Q_OBJECT
    test::PresaleKnjige knjigePrs;
    std::unique_ptr<test::KontirFixture>& f = knjigePrs.f;
    std::unique_ptr<test::MesecPoslovanja>& m = knjigePrs.m;
    std::unique_ptr<test::TestDatabase>& prs = knjigePrs.prs;

    QString zbir(const QString& sql, const QVariantList& p = {}) { return knjigePrs.zbir(sql, p); }
    Money zalihe(int sifra)
    {
        return MojModul::NzIznos(
            f->con().scalar(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '1001' AND Sifra = ?"), {sifra}));
    }
    QString pozovi(const QString& rutina, qint32 broj, const QString& dokument = QString())
    {
        return test::pozoviRutinuNajave(f->con(), rutina, broj, dokument);
    }
    // A processed announcement at 1001 of one stocked item of each taxed rate.
    qint32 najava(int tip, const QString& partner, QList<int>* sifre)
    {
        test::NovaNajava n;
        n.tip = tip;
        n.partner = partner;
        n.datum = QDate(2025, 3, 20);
        return test::upisiNajavu(prs->connection(), *m, n, sifre);
    }
    qint32 broj(const QString& tabela, const QString& dokument, int promena)
    {
        return f->con()
            .scalar(QStringLiteral("SELECT Broj FROM %1 WHERE Dokument = ? AND Promena = ?").arg(tabela), {dokument, promena})
            .toInt();
    }
    QStringList knjige()
    {
        return test::sadrzajTabela(f->con(), {QStringLiteral("Stanje"), QStringLiteral("Robno"), QStringLiteral("tPromet"),
                                              QStringLiteral("ura"), QStringLiteral("ira"), QStringLiteral("Kalk0"),
                                              QStringLiteral("Kalk"), QStringLiteral("Racun0"), QStringLiteral("Racun")});
    }
    // Every row of the table refused from now on.
    bool zabrani(const QString& tabela)
    {
        if (f->con().dialect() == ado::Dialect::Postgres)
            return f->izvrsi({QStringLiteral("CREATE OR REPLACE FUNCTION najava_zabrana() RETURNS trigger AS $$ BEGIN "
                                             "RAISE EXCEPTION 'upis zabranjen'; END $$ LANGUAGE plpgsql"),
                              QStringLiteral("CREATE TRIGGER najava_zabrana_%1 BEFORE INSERT ON %1 FOR EACH ROW EXECUTE "
                                             "FUNCTION najava_zabrana()")
                                  .arg(tabela)});
        return f->izvrsi({QStringLiteral("CREATE TRIGGER najava_zabrana_%1 BEFORE INSERT ON %1 BEGIN SELECT "
                                         "RAISE(ABORT, 'upis zabranjen'); END")
                              .arg(tabela)});
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (!knjigePrs.pripremi(dialect))
            return;
        QVERIFY(f->izvrsi(test::vrstaPovrataNajave()));
        app::PrsKonekcija() = prs->spec();
        commercial::najava::registrujRutineNajave();
    }
    void cleanup() { knjigePrs.zatvori(); }

    // The costing posted: the stock of each item up by what was received,
    // the supplier credited with the invoice, the input VAT book carrying
    // the invoice and its VAT, the journal balanced.
    void kalkulacijaKnjizena()
    {
        QList<int> sifre;
        const qint32 n = najava(0, test::MesecPoslovanja::sifraPartnera(0), &sifre);
        QVERIFY2(n, "no stock of three rates at 1001");
        QMap<int, Money> pre;
        for (int s : std::as_const(sifre))
            pre[s] = zalihe(s);
        const QString dokument = pozovi(QStringLiteral("dbo.PresaleKalkIzNajava"), n, QStringLiteral("KVN0001"));
        QCOMPARE(dokument, QStringLiteral("KVN0001"));
        const qint32 b = broj(QStringLiteral("Kalk0"), dokument, 125);
        QVERIFY(b > 0);
        QCOMPARE(MojModul::NzCeo(prs->connection().scalar(QStringLiteral("SELECT Status FROM Najava0 WHERE Broj = ?"), {n})),
                 9);
        m->pripremiOdgovor();
        QVERIFY2(m->knjiziKalkulaciju(b, QStringLiteral("1001")),
                 qPrintable(m->greska + u'|' + f->messages.texts().join(u'|') + u'|' + knjigePrs.panel.text()));
        const QVariant protokol = f->con().scalar(QStringLiteral("SELECT Protokol FROM Kalk0 WHERE Broj = ?"), {b});
        for (int s : std::as_const(sifre))
            QCOMPARE(zalihe(s), pre[s] + Money::fromInt(4));
        const QString iznos = zbir(QStringLiteral("SELECT Iznos FROM Kalk0 WHERE Broj = ?"), {b});
        const QString pdv = zbir(QStringLiteral("SELECT IznosPDV + IznosPDV2 + IznosPDV3 FROM Kalk0 WHERE Broj = ?"), {b});
        QVERIFY(MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT IznosPDV FROM Kalk0 WHERE Broj = ?"), {b})) > Money());
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(IznosRn) FROM ura WHERE Protokol = ?"), {protokol}), iznos);
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(PdvOS + PdvNS + PdvSS) FROM ura WHERE Protokol = ?"), {protokol}), pdv);
        // The input VAT of every rate reckoned in the lines, on the input
        // VAT accounts of the journal as in the book.
        QVERIFY(MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT IznosPDV2 FROM Kalk0 WHERE Broj = ?"), {b}))
                > Money());
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Protokol = ? AND Konto LIKE '27%'"),
                      {protokol}),
                 pdv);
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Potrazuje - Duguje) FROM tPromet WHERE Protokol = ? AND Partner = ?"),
                      {protokol, test::MesecPoslovanja::sifraPartnera(0)}),
                 iznos);
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Protokol = ?"), {protokol}),
                 QStringLiteral("0.00"));
        // Posted, it is not made again.
        QVERIFY(pozovi(QStringLiteral("PresaleKalkIzNajava"), n, dokument).startsWith(u'!'));
    }

    // The return posted by the invoice: its amount by the one VAT rule, the
    // customer's debit and the output VAT book the same, negative; the
    // goods back in stock.
    void povratKnjizen()
    {
        QList<int> sifre;
        const QString kupac = test::MesecPoslovanja::sifraPartnera(1);
        const qint32 n = najava(1, kupac, &sifre);
        QVERIFY2(n, "no stock of three rates at 1001");
        QMap<int, Money> pre;
        for (int s : std::as_const(sifre))
            pre[s] = zalihe(s);
        const QString dokument = pozovi(QStringLiteral("PresaleRacunNajava"), n);
        QVERIFY2(!dokument.startsWith(u'!') && !dokument.isEmpty(), qPrintable(dokument));
        const qint32 b = broj(QStringLiteral("Racun0"), dokument, 231);
        QVERIFY(b > 0);
        auto fm = m->forma(b);
        QVERIFY(fm);
        qint32 bb = b;
        const auto z = fm->faktura->ZbirFakt(bb);
        QVERIFY(z);
        const QString ukupno = (z->Iznos - z->RabatIz + z->IznosPoreza).rounded(2, Rounding::HalfEven).toString(2);
        QVERIFY(ukupno.startsWith(u'-'));
        fm.reset();
        QVERIFY2(m->knjiziRacun(b), qPrintable(f->messages.texts().join(u'|')));
        const QVariant protokol = f->con().scalar(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = ?"), {b});
        QCOMPARE(zbir(QStringLiteral("SELECT Iznos FROM Racun0 WHERE Broj = ?"), {b}), ukupno);
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Protokol = ? AND Partner = ?"),
                      {protokol, kupac}),
                 ukupno);
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(IznosRn) FROM ira WHERE Protokol = ?"), {protokol}), ukupno);
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Protokol = ?"), {protokol}),
                 QStringLiteral("0.00"));
        for (int s : std::as_const(sifre))
            QCOMPARE(zalihe(s), pre[s] + Money::fromInt(4));
    }

    // A posting that fails leaves the stock, the goods ledger, the journal,
    // both VAT books and both documents as they were: the costing's journal
    // refused, the return's goods ledger refused.  (The invoice's posting
    // keeps its goods step when only its ledger step fails, and says so.)
    void neuspeloKnjizenje()
    {
        QList<int> sifre, sifre2;
        const qint32 n = najava(0, test::MesecPoslovanja::sifraPartnera(0), &sifre);
        const qint32 r = najava(1, test::MesecPoslovanja::sifraPartnera(1), &sifre2);
        QVERIFY(n && r);
        const QString kalk = pozovi(QStringLiteral("PresaleKalkIzNajava"), n, QStringLiteral("KVN0002"));
        const QString povrat = pozovi(QStringLiteral("PresaleRacunNajava"), r);
        QVERIFY2(!kalk.startsWith(u'!') && !povrat.startsWith(u'!'), qPrintable(kalk + povrat));
        QVERIFY(zabrani(QStringLiteral("tPromet")));
        const QStringList pre = knjige();
        m->pripremiOdgovor();
        QVERIFY(!m->knjiziKalkulaciju(broj(QStringLiteral("Kalk0"), kalk, 125), QStringLiteral("1001")));
        QVERIFY2(f->messages.texts().join(u'|').contains(QStringLiteral("upis zabranjen")),
                 qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(knjige(), pre);
        QVERIFY(zabrani(QStringLiteral("Robno")));
        QVERIFY(!m->knjiziRacun(broj(QStringLiteral("Racun0"), povrat, 231)));
        QCOMPARE(knjige(), pre);
    }
};

VRK_TEST_MAIN(TstNajavaKnjizenje)
#include "tst_najavaknjizenje.moc"
