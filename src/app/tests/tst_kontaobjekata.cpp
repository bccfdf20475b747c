// The accounts a new firm posts to without set-up, in either chart: every
// account a location's empty fields fall back to is in the year's chart,
// for the year alone and with the demo's shop; an invoice with a line at
// each VAT rate writes an automatic order that balances and books; and an
// order left without an account for one of its lines says which setting or
// field gave none, and waits.
#include "testsupport/TestMain.h"
#include "PocetniSifarnici.h"
#include "SesijaGodine.h"

#include "app/administration/DemoDokumenti.h"
#include "app/administration/DemoModuli.h"
#include "core/registry/Kontir.h"
#include "core/schema/Konta.h"
#include "core/settings/Konfiguracija.h"
#include "db/Vrednosti.h"
#include "goods/posting/clsRobno.h"
#include "ledger/Finansijsko.h"
#include "ledger/KnjizenjeNaloga.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;

VRK_KNJIGE_SE_NE_SLAZU("anOrderWithoutAnAccountSaysWhy",
                       "Automatski nalozi: a key or field without an account leaves the order out of balance by the line "
                       "it could not write, and the posting says so; that half posting is what the test checks");

class TstKontaObjekata : public QObject, public test::SesijaGodine
{
    Q_OBJECT

    const QString godina = QString::number(QDate::currentDate().year());

    int broj(const QString& sql, const QVariantList& p = {}) { return MojModul::NzCeo(c().scalar(sql, p)); }
    QString iznos(const QString& sql, const QVariantList& p = {})
    {
        return MojModul::NzIznos(c().scalar(sql, p)).rounded(2, Rounding::HalfEven).toString(2);
    }

    // A new working database of the row's kind; none where the server is not set.
    bool napraviBazu()
    {
        QFETCH_GLOBAL(int, dialect);
        db = test::TestDatabase::createWorking(dialect);
        return bool(db);
    }
    // The year in the chart of the row, opened as the program opens it.
    bool otvoriGodinu(bool novi, QString* why)
    {
        if (!db::upisiStandardnoKnjigovodstvo(db->connection(), novi, why))
            return false;
        s = std::make_unique<test::SettingsFixture>();
        sis = test::TestDatabase::create(1);
        return sis && app::SystemSchema::create(sis->connection(), why) && otvori(godina, why);
    }

    // The accounts of every location that the chart lacks, named.
    QStringList kontaVanPlana()
    {
        QStringList sifre, nema;
        QSqlQuery q;
        if (!c().select(q, QStringLiteral("SELECT Objekat FROM Objekat ORDER BY Objekat")))
            return {QStringLiteral("<Objekat>")};
        while (q.next())
            sifre << q.value(0).toString();
        for (const QString& sifra : std::as_const(sifre)) {
            master::Objekat o(&c());
            o.setObjekat(sifra);
            for (const auto& [ime, konto] : o.kontaObjekta())
                if (!konto.isEmpty() && broj(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = ?"), {konto}) != 1)
                    nema << QStringLiteral("%1.%2=%3").arg(sifra, ime, konto);
        }
        return nema;
    }

    // The partners and items a user enters first, and the demo's sample
    // books over them: stock in the warehouse and the shop.
    bool sifarniciIKnjige(QString* why)
    {
        for (const QString& sql : test::pocetniSifarnici())
            if (!c().execute(sql)) {
                *why = c().lastErrorText();
                return false;
            }
        return app::demoDokumenti(c(), why);
    }

    // Invoice 2 of the warehouse: 2 Kafa at 21 %, 5 Hleb at 7 %, 3 Ulje at
    // 15 %, to stock and to the automatic orders.
    app::KontirIshod racunSvihStopa()
    {
        const QDate datum(QDate::currentDate().year(), 1, 25);
        const bool upisan =
            c().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat, Partner, Placanje, "
                                       "Valuta, Dana, TipkPDV, TipuPDV, Knjizeno, Protokol, Operater) "
                                       "VALUES (2, 'F-2', 225, ?, '01', '000002', 1, ?, 30, 1, 1, 0, 0, 1)"),
                        {datum, datum.addDays(30)})
            && c().execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, NabCena, Rabat, Stopa, "
                                          "Tarifa, Porez, Operater, Iznos) VALUES "
                                          "(2, 1, 1, 2, 3.5, 2.8, 0, 21, 'P1', 1, 1, 7), "
                                          "(2, 2, 2, 5, 0.8, 0.6, 0, 7, 'P2', 1, 1, 4), "
                                          "(2, 3, 3, 3, 2, 1.6, 0, 15, 'P5', 1, 1, 6)"));
        if (!upisan)
            return app::KontirIshod::greska(-1, c().lastErrorText());
        goods::clsRobno robno;
        robno.setKonekcija(&c());
        const qint32 protokol = robno.Knjizi(2, 225, QStringLiteral("Racun"));
        if (protokol <= 0 || !c().execute(QStringLiteral("UPDATE Racun0 SET Protokol = ?, Knjizeno = 1 WHERE Broj = 2"),
                                          {protokol}))
            return app::KontirIshod::greska(-1, QStringLiteral("robno"));
        std::unique_ptr<app::Kontir> kontir = app::Kontir::napravi();
        if (!kontir)
            return app::KontirIshod::greska(-1, app::Kontir::porukaNedostupno());
        kontir->setKonekcija(&c());
        return kontir->Knjizi(protokol, 225, datum, QStringLiteral("01"), QStringLiteral("000002"), QStringLiteral("F-2"),
                              datum.addDays(30), QString(), QStringLiteral("F-2"), Money(), Money(), QString(), Money());
    }

    QString nalogRacuna()
    {
        return c().scalar(QStringLiteral("SELECT MIN(Nalog) FROM tPromet WHERE Protokol = "
                                         "(SELECT Protokol FROM Racun0 WHERE Broj = 2)"))
            .toString();
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void cleanup() { zatvori(); }

    void fallbackAccountsAreInTheChart_data()
    {
        QTest::addColumn<bool>("novi");
        QTest::addColumn<bool>("prodavnica");
        QTest::newRow("old chart, the year alone") << false << false;
        QTest::newRow("old chart, the demo's shop") << false << true;
        QTest::newRow("new chart, the year alone") << true << false;
        QTest::newRow("new chart, the demo's shop") << true << true;
    }
    void fallbackAccountsAreInTheChart()
    {
        QFETCH(bool, novi);
        QFETCH(bool, prodavnica);
        QString why;
        VRK_REQUIRE_DB(napraviBazu());
        QVERIFY2(otvoriGodinu(novi, &why), qPrintable(why));
        QCOMPARE(app::appState().NoviKontniPlan, novi);
        // Each rate and kind has its account, the old chart's 15 % ones
        // made from its reduced-rate ones.
        const app::Konta& k = app::konta();
        QCOMPARE(k.KontoRealizacijaSs, novi ? QStringLiteral("602015") : QStringLiteral("611015"));
        QCOMPARE(k.KontoRabatSs, k.KontoRealizacijaSs);
        if (prodavnica) {
            QVERIFY2(app::demoProdavnica(c(), &why) && app::demoKontaObjekata(c(), &why), qPrintable(why));
            QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Objekat")), 2);
            // The shop's own revenue at 15 %, and nothing written into its row.
            QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = ?"),
                          {k.KontoRealizacijaSs + QStringLiteral("02")}),
                     1);
            QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Objekat WHERE Objekat = '02' AND (Konto IS NOT NULL OR "
                                         "Realizac IS NOT NULL OR RealizacijaSs IS NOT NULL)")),
                     0);
        }
        const QStringList nema = kontaVanPlana();
        QVERIFY2(nema.isEmpty(), qPrintable(nema.join(u' ')));
    }

    // Every rate of the invoice has its revenue line; the order balances,
    // goes into the general ledger, and each rate's revenue and VAT are
    // there to the cent.
    void invoiceAtEveryRateBooks_data()
    {
        QTest::addColumn<bool>("novi");
        QTest::newRow("old chart") << false;
        QTest::newRow("new chart") << true;
    }
    void invoiceAtEveryRateBooks()
    {
        QFETCH(bool, novi);
        QString why;
        VRK_REQUIRE_DB(napraviBazu());
        QVERIFY2(otvoriGodinu(novi, &why), qPrintable(why));
        QVERIFY2(sifarniciIKnjige(&why), qPrintable(why));
        const app::KontirIshod r = racunSvihStopa();
        QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
        QVERIFY2(r.neuravnotezen.isEmpty(), qPrintable(r.neuravnotezen));
        const QString nalog = nalogRacuna();
        QVERIFY(!nalog.isEmpty());
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje) - SUM(Potrazuje) FROM tPromet WHERE Nalog = ?"), {nalog}),
                 QStringLiteral("0.00"));
        auto fin = ledger::Finansijsko::napravi(&why);
        QVERIFY2(fin, qPrintable(why));
        ledger::KnjizenjeNaloga kn(c(), *fin, QStringLiteral("tPromet"));
        QVERIFY2(kn.KnjiziNalog(nalog), qPrintable(poruke.texts().join(u'\n')));
        const app::Konta& k = app::konta();
        const struct
        {
            QString konto;
            const char* potrazuje;
        } ocekivano[] = {{k.KontoRealizacija, "7.00"}, {k.KontoRealizacijaNs, "4.00"},
                         {k.KontoRealizacijaSs, "6.00"}, {QStringLiteral("4700"), "1.47"},
                         {QStringLiteral("4710"), "0.28"},  {QStringLiteral("4715"), "0.90"}};
        for (const auto& o : ocekivano)
            QCOMPARE(iznos(QStringLiteral("SELECT SUM(p.Potrazuje) FROM Promet p JOIN Racun0 r ON r.Protokol = p.Protokol "
                                          "WHERE r.Broj = 2 AND p.Konto = ?"),
                           {o.konto}),
                     QLatin1String(o.potrazuje));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(p.Duguje) FROM Promet p JOIN Racun0 r ON r.Protokol = p.Protokol "
                                      "WHERE r.Broj = 2 AND p.Konto = ?"),
                       {k.KontoKupci}),
                 QStringLiteral("19.65"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM tPromet")), 0);
    }

    // A key or field without an account: the order is written and waits,
    // out of balance by the line it could not write, and the posting's
    // answer names what gave no account instead of calling it posted.
    void anOrderWithoutAnAccountSaysWhy_data()
    {
        QTest::addColumn<QString>("kljuc");
        QTest::addColumn<QString>("razlika");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("15 % revenue") << "RealizacijaSs" << "6,00"
                                      << "polje RealizacijaSs objekta 01 (KontoRealizacijaSs)";
        QTest::newRow("general revenue") << "Realizacija" << "7,00" << "polje Realizac objekta 01 (KontoRealizacija)";
    }
    void anOrderWithoutAnAccountSaysWhy()
    {
        QFETCH(QString, kljuc);
        QFETCH(QString, razlika);
        QFETCH(QString, poruka);
        QString why;
        VRK_REQUIRE_DB(napraviBazu());
        QVERIFY2(otvoriGodinu(false, &why), qPrintable(why));
        QVERIFY2(sifarniciIKnjige(&why), qPrintable(why));
        if (kljuc == QLatin1String("Realizacija"))
            app::konta().KontoRealizacija.clear();
        else
            app::konta().KontoRealizacijaSs.clear();
        const app::KontirIshod r = racunSvihStopa();
        QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
        QCOMPARE(r.neuravnotezen, QStringLiteral("Automatski nalog nije u ravnoteži (razlika %1) i čeka na knjiženje: "
                                                 "nema konta za %2.")
                                      .arg(razlika, poruka));
        const QString nalog = nalogRacuna();
        QVERIFY(!nalog.isEmpty());
        // The order lacks exactly the line it could not write.
        const Money nedostaje = *Money::parse(QString(razlika).replace(u',', u'.'));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje) - SUM(Potrazuje) FROM tPromet WHERE Nalog = ?"), {nalog}),
                 nedostaje.toString(2));
    }
};

VRK_TEST_MAIN(TstKontaObjekata)
#include "tst_kontaobjekata.moc"
