// The till day's closing engine on both databases: the summaries by
// document type and payment kind and by article for the open and the
// closed review, the closing of shift 0 only, the cash takings entered
// into the trade book once (also when another workstation enters them
// while the question is open, and once beside the takings' transfer), the
// sales list of the report, the costing routine's call, and the fiscal
// printer's daily report through its component.
#include "testsupport/TestMain.h"
#include "KasaFixture.h"

#include "platform/ado/Command.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/ado/Recordset.h"
#include "platform/components/ComponentRegistry.h"
#include "platform/components/KasaPro.h"
#include "core/registry/Kontir.h"
#include "retail/takings/Pazari.h"
#include "retail/till/KasaKraj.h"
#include "retail/till/KnjizenjeKase.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;
namespace kk = vrk::retail::kasakraj;

namespace {

const QDate kDan(2024, 5, 2);

// Every row of a recordset as "a|b|c", amounts in their shortest form.
QStringList redovi(ado::Recordset& rs)
{
    QStringList out;
    if (!rs.isOpen() || (rs.bof() && rs.eof()))
        return out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QStringList r;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.value(i);
            bool broj = false;
            const double d = v.metaType() == QMetaType::fromType<Money>() ? (broj = true, v.value<Money>().toDouble())
                                                                          : v.toString().toDouble(&broj);
            r << (v.isNull() ? QStringLiteral("<null>") : broj ? QString::number(d) : v.toString());
        }
        out << r.join(u'|');
    }
    return out;
}

struct Kasa : components::KasaPro
{
    static inline QStringList pozivi;
    static inline bool otvara = true;
    bool installed() const override { return true; }
    bool Otvori(const QString& ime, const QString&) override
    {
        pozivi << QStringLiteral("Otvori ") + ime;
        return otvara;
    }
    void ZakljuciKasu() override { pozivi << QStringLiteral("ZakljuciKasu"); }
    void Zatvori() override { pozivi << QStringLiteral("Zatvori"); }
};

// The ledger's side of the till's posting, accepted and left out: the
// trade book and the stock are what the closing's line is checked against.
class KontirBezNaloga final : public app::Kontir
{
public:
    app::KontirIshod Knjizi(qint32, qint32, const QDate&, const QString&, const QString&, const QString&,
                            const QDate&, const QString&, const QString&, Money, Money, const QString&, Money) override
    {
        return false;
    }
    app::KontirIshod KnjiziRac(qint32, qint32, const QString&, const QDate&, const QString&, const QString&,
                               const QString&, const QDate&, const QString&, const QString&, Money, Money,
                               const QString&) override
    {
        return false;
    }
    app::KontirIshod KnjiziIzlMP(qint32, qint32, const QDate&, const QString&, const QString&, const QString&,
                                 const QDate&, const IznosiMP&) override
    {
        return true;
    }
    app::KontirIshod KnjiziIzlUslugeMP(qint32, qint32, const QDate&, const QString&, const QString&,
                                       const QString&, const QDate&, const IznosiMP&) override
    {
        return true;
    }
};

} // namespace

class TstKasaKraj : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KasaFixture> f;

    bool init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            return false;
        f = std::make_unique<test::KasaFixture>();
        if (!f->pripremiKasu(dialect))
            return false;
        using L = test::KasaFixture::Linija;
        // 1 and 2 posted and open on shift 0, 3 posted on shift 1, 4 not
        // posted, 5 at the warehouse, 6 on the next day.
        return f->kasa(1, QStringLiteral("R00001"), 205, {L{1, 2, 12.10, 10}})
               && f->kasa(2, QStringLiteral("R00002"), 205, {L{2, 1, 10.70, 0, 1, 7}})
               && f->kasa(3, QStringLiteral("P00001"), 206, {L{1, 1, 5.00}})
               && f->kasa(4, QStringLiteral("R00003"), 205, {L{1, 9, 1.00}})
               && f->kasa(5, QStringLiteral("R00004"), 205, {L{1, 9, 1.00}}, QStringLiteral("01"))
               && f->kasa(6, QStringLiteral("R00005"), 205, {L{1, 9, 1.00}})
               && f->izvrsi({
                   QStringLiteral("UPDATE Izlaz0 SET Knjizeno = 1, Placanje = 2 WHERE Broj <> 4"),
                   QStringLiteral("UPDATE Izlaz0 SET Placanje = 1 WHERE Broj = 2"),
                   QStringLiteral("UPDATE Izlaz0 SET Smena = 1 WHERE Broj = 3"),
               })
               && f->con().execute(QStringLiteral("UPDATE Izlaz0 SET Datum = ? WHERE Broj = 6"), {kDan.addDays(1)});
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void cleanup()
    {
        ado::ProcedureRegistry::remove(QStringLiteral("KreirajKalkMPIzlaz"));
        components::ComponentRegistry::registerFactory(components::KasaPro::ProgId,
                                                       [] { return std::make_unique<components::KasaPro>(); });
        f.reset();
    }

    // The open review: posted open documents of the day and shop, each
    // line's sales, discount and contained VAT rounded before the sums.
    void summariesOfTheOpenDay()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(kk::imaOtvorenih(f->con()));
        QCOMPARE(kk::prodavnice(f->con()), QStringList{QStringLiteral("02")});
        ado::Recordset z;
        QVERIFY(kk::zbirPlacanja(f->con(), kDan, QStringLiteral("02"), kk::Izbor::Otvoreni, 0, z));
        QCOMPARE(redovi(z), (QStringList{"IRM|Gotovina|24.2|2.42|3.78", "IRM|Račun|10.7|0|0.7", "PB|Gotovina|5|0|0.87"}));
        QCOMPARE(kk::gotovina(z), Money::parse(QStringLiteral("29.20")).value());

        // Articles of the day whatever the shift, or of one shift.
        ado::Recordset a;
        QVERIFY(kk::zbirArtikala(f->con(), kDan, QStringLiteral("02"), 0, a));
        QCOMPARE(redovi(a), (QStringList{"1|<null>|Artikal 1|3|29.2|2.42", "2|<null>|Artikal 2|1|10.7|0"}));
        QVERIFY(kk::zbirArtikala(f->con(), kDan, QStringLiteral("02"), 1, a));
        QCOMPARE(redovi(a), (QStringList{"1|<null>|Artikal 1|1|5|0"}));
        QVERIFY(kk::zbirPlacanja(f->con(), kDan.addDays(5), QStringLiteral("02"), kk::Izbor::Otvoreni, 0, z));
        QVERIFY(redovi(z).isEmpty());
    }

    // Only shift 0 is closed; a second closing changes nothing; the
    // closed review of a shift sees only its closed documents, shift 0
    // every posted one of the day.
    void closingTakesShiftZeroOnly()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QCOMPARE(kk::zakljuci(f->con(), kDan, QStringLiteral("02")), 2);
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, OK FROM Izlaz0 ORDER BY Broj")),
                 (QStringList{"1|1", "2|1", "3|0", "4|0", "5|0", "6|0"}));
        QCOMPARE(kk::zakljuci(f->con(), kDan, QStringLiteral("02")), 0);

        ado::Recordset z;
        QVERIFY(kk::zbirPlacanja(f->con(), kDan, QStringLiteral("02"), kk::Izbor::ZakljuceniSmene, 1, z));
        QVERIFY(redovi(z).isEmpty());
        QVERIFY(kk::zbirPlacanja(f->con(), kDan, QStringLiteral("02"), kk::Izbor::SviDana, 0, z));
        QCOMPARE(redovi(z).size(), 3);
        QVERIFY(kk::zbirPlacanja(f->con(), kDan, QStringLiteral("02"), kk::Izbor::Otvoreni, 0, z));
        QCOMPARE(redovi(z), QStringList{"PB|Gotovina|5|0|0.87"});
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Izlaz0 SET OK = 1 WHERE Broj = 3")));
        QVERIFY(kk::zbirPlacanja(f->con(), kDan, QStringLiteral("02"), kk::Izbor::ZakljuceniSmene, 1, z));
        QCOMPARE(redovi(z), QStringList{"PB|Gotovina|5|0|0.87"});
    }

    // A closing refused on one document closes none.
    void failedClosingClosesNothing()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        const bool pg = f->con().dialect() == ado::Dialect::Postgres;
        QVERIFY(pg ? f->izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                               "IF NEW.Broj = 2 THEN RAISE EXCEPTION 'odbijeno'; END IF; RETURN NEW; "
                                               "END $$"),
                                QStringLiteral("CREATE TRIGGER odbij BEFORE UPDATE ON Izlaz0 FOR EACH ROW EXECUTE "
                                               "FUNCTION odbij()")})
                   : f->izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE UPDATE ON Izlaz0 WHEN NEW.Broj = 2 "
                                               "BEGIN SELECT RAISE(ABORT, 'odbijeno'); END")}));
        QCOMPARE(kk::zakljuci(f->con(), kDan, QStringLiteral("02")), -1);
        f->con().clearErrors();
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz0 WHERE OK <> 0")), 0);
    }

    // The cash takings go into the trade book once: dated on the day, paid
    // on the next; a No writes nothing; a payment entered meanwhile by
    // another workstation, while the question waited, is not doubled.
    void cashIntoTheTradeBookOnce()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        const Money m = Money::parse(QStringLiteral("29.20")).value();
        int pitano = 0;
        QCOMPARE(kk::upisiGotovinu(f->con(), QStringLiteral("02"), kDan, m, [&](Money) { return ++pitano, false; }),
                 kk::UpisTK::Odustao);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga")), 0);

        ado::Connection druga;
        QVERIFY(druga.open(f->database->spec()));
        const auto drugaUpisuje = [&](Money iznos) {
            return kk::upisiGotovinu(druga, QStringLiteral("02"), kDan, iznos, {}) == kk::UpisTK::Upisano;
        };
        QCOMPARE(kk::upisiGotovinu(f->con(), QStringLiteral("02"), kDan, m, drugaUpisuje), kk::UpisTK::VecUpisano);
        QCOMPARE(f->redovi(QStringLiteral("SELECT Objekat, Datum, Dokument, Pazar, DatumUplate, IznosUplate, RedBroj "
                                          "FROM TrgKnjiga")),
                 QStringList{"02|2024-05-02|PAZAR Gotivina|37.48|2024-05-03|29.2|1"});
        QCOMPARE(kk::upisiGotovinu(f->con(), QStringLiteral("02"), kDan, m, [&](Money) { return ++pitano, true; }),
                 kk::UpisTK::VecUpisano);
        QCOMPARE(pitano, 1);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga")), 1);
    }

    // A day of a cash sale at a discount and a card sale, posted and
    // closed: the closing's line takes the whole day out of the shop's
    // trade book, the discount charged off, so the book keeps the shop's
    // stock to the cent; the payment to the bank is the cash.
    void tillClosingTakesTheWholeDayOutOfTheTradeBook()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        f = std::make_unique<test::KasaFixture>();
        QVERIFY(f->pripremiKasu(dialect));
        using L = test::KasaFixture::Linija;
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {L{1, 2, 12.10, 10}}));
        QVERIFY(f->kasa(2, QStringLiteral("R00002"), 205, {L{2, 1, 10.70, 0, 1, 7}}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Izlaz0 SET Placanje = 2 WHERE Broj = 1")}));
        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<KontirBezNaloga>(); });
        const auto r = vrk::retail::kasa::knjiziDokumente(f->con(), {1, 2});
        app::odjaviMotor(app::Kontir::ime());
        QVERIFY2(!r.prekinuto, qPrintable(r.greska));
        QVERIFY2(r.proknjizeni == (QList<qint32>{1, 2}), qPrintable(r.status + u' ' + r.neproknjizeni.join(u';')));
        ado::Recordset zbir;
        QVERIFY(kk::zbirPlacanja(f->con(), kDan, QStringLiteral("02"), kk::Izbor::SviDana, 0, zbir));
        QCOMPARE(redovi(zbir), (QStringList{"IRM|Gotovina|24.2|2.42|3.78", "IRM|Račun|10.7|0|0.7"}));
        const Money gotovina = kk::gotovina(zbir);
        QCOMPARE(gotovina.toString(2), QStringLiteral("24.20"));
        QCOMPARE(kk::upisiGotovinu(f->con(), QStringLiteral("02"), kDan, gotovina, {}), kk::UpisTK::Upisano);
        QCOMPARE(f->redovi(QStringLiteral("SELECT Dokument, Zaduzenje, Pazar, Popust, IznosUplate FROM TrgKnjiga")),
                 QStringList{"PAZAR Gotivina|-2.42|32.48|2.42|24.2"});
        const QString knjiga = QStringLiteral("SELECT SUM(Zaduzenje - Pazar) FROM TrgKnjiga WHERE Objekat = '02'");
        const QString zaliha = QStringLiteral("SELECT SUM(round_he(COALESCE(Ulaz, 0) * COALESCE(Cena, 0), 4) + "
                                              "COALESCE(IznosUlaz, 0) - round_he(COALESCE(Izlaz, 0) * COALESCE(Cena, 0), "
                                              "4) - COALESCE(IznosIzlaz, 0)) FROM RobnoStavke WHERE Objekat = '02'");
        QCOMPARE(f->redovi(knjiga), QStringList{"-34.9"});
        QCOMPARE(f->redovi(knjiga), f->redovi(zaliha));
    }

    // The till closing and the takings' transfer each take a shop's day out
    // of its trade book; whichever runs second writes nothing: the closing
    // refuses a day the transfer wrote, the transfer passes over a day the
    // closing wrote, says so, and marks its takings as transferred.  A sale
    // whose type writes its own trade-book line is left out of the
    // transfer's line.  The book keeps the shop's stock to the cent.
    void tillClosingAndTakingsTransferChargeTheDayOnce_data()
    {
        QTest::addColumn<bool>("zakljucenjePrvo");
        QTest::addColumn<bool>("svojRed");
        QTest::addColumn<int>("tipDruge");
        QTest::addColumn<QStringList>("knjiga");
        QTest::newRow("closing, then transfer") << true << false << 205 << QStringList{"PAZAR Gotivina|-2.42|32.48"};
        QTest::newRow("transfer, then closing") << false << false << 205 << QStringList{"Pazar gotovina|-2.42|32.48"};
        // The discounted cash sale's type keeps its own line: the transfer
        // charges the card sale alone.
        QTest::newRow("a sale with its own line, transfer")
            << false << true << 206 << QStringList{"R00001|-2.42|21.78", "Pazar gotovina|0|10.7"};
        // Every sale has its own line: the closing's line records the cash
        // paid and charges nothing.
        QTest::newRow("every sale with its own line, closing, then transfer")
            << true << true << 205 << QStringList{"R00001|-2.42|21.78", "R00002|0|10.7", "PAZAR Gotivina|0|0"};
    }
    void tillClosingAndTakingsTransferChargeTheDayOnce()
    {
        QFETCH_GLOBAL(int, dialect);
        QFETCH(bool, zakljucenjePrvo);
        QFETCH(bool, svojRed);
        QFETCH(int, tipDruge);
        QFETCH(QStringList, knjiga);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        f = std::make_unique<test::KasaFixture>();
        QVERIFY(f->pripremiKasu(dialect));
        using L = test::KasaFixture::Linija;
        if (svojRed)
            QVERIFY(f->izvrsi({QStringLiteral("UPDATE VrstePromena SET KnjigaTK = 1 WHERE Promena = 205")}));
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {L{1, 2, 12.10, 10}}));
        QVERIFY(f->kasa(2, QStringLiteral("R00002"), tipDruge, {L{2, 1, 10.70, 0, 1, 7}}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Izlaz0 SET Placanje = 2 WHERE Broj = 1")}));
        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<KontirBezNaloga>(); });
        const auto r = vrk::retail::kasa::knjiziDokumente(f->con(), {1, 2});
        app::odjaviMotor(app::Kontir::ime());
        QVERIFY2(r.proknjizeni == (QList<qint32>{1, 2}), qPrintable(r.status + u' ' + r.greska));
        // The day's takings copied from the till, as "Prepis pazara iz kase" does.
        QVERIFY(retail::KreirajTabeluPazara(f->con()));
        retail::DanIzKase dan;
        QVERIFY2(retail::ProcitajDanIzKase(f->con(), QStringLiteral("02"), kDan, dan), qPrintable(f->con().lastErrorText()));
        QVERIFY(retail::UpisiDanIzKase(f->con(), QStringLiteral("02"), kDan, dan, false));

        const Money gotovina = Money::parse(QStringLiteral("24.20")).value();
        int linija = -1;
        QStringList preskoceni{QStringLiteral("?")};
        if (zakljucenjePrvo) {
            QCOMPARE(kk::upisiGotovinu(f->con(), QStringLiteral("02"), kDan, gotovina, {}), kk::UpisTK::Upisano);
            QVERIFY2(retail::UpisTK(f->con(), &linija, &preskoceni), qPrintable(f->con().lastErrorText()));
            QCOMPARE(linija, 0);
            QCOMPARE(preskoceni, QStringList{QStringLiteral("Pazar objekta 02 za 02.05.2024 već je upisan u knjigu "
                                                            "trgovine zaključenjem kase; ponovo nije upisan.")});
            QCOMPARE(f->redovi(QStringLiteral("SELECT TKOk FROM Pazari")), QStringList{QStringLiteral("1")});
            // Once marked, the day is not named again.
            QVERIFY(retail::UpisTK(f->con(), &linija, &preskoceni));
            QCOMPARE(preskoceni, QStringList{});
        } else {
            QVERIFY2(retail::UpisTK(f->con(), &linija, &preskoceni), qPrintable(f->con().lastErrorText()));
            QCOMPARE(linija, 1);
            QCOMPARE(preskoceni, QStringList{});
            QCOMPARE(kk::upisiGotovinu(f->con(), QStringLiteral("02"), kDan, gotovina, {}), kk::UpisTK::VecUpisano);
        }
        QCOMPARE(f->redovi(QStringLiteral("SELECT Dokument, Zaduzenje, Pazar FROM TrgKnjiga ORDER BY RedBroj")), knjiga);
        const QString saldo = QStringLiteral("SELECT SUM(Zaduzenje - Pazar) FROM TrgKnjiga WHERE Objekat = '02'");
        const QString zaliha = QStringLiteral("SELECT SUM(round_he(COALESCE(Ulaz, 0) * COALESCE(Cena, 0), 4) + "
                                              "COALESCE(IznosUlaz, 0) - round_he(COALESCE(Izlaz, 0) * COALESCE(Cena, 0), "
                                              "4) - COALESCE(IznosIzlaz, 0)) FROM RobnoStavke WHERE Objekat = '02'");
        QCOMPARE(f->redovi(saldo), QStringList{"-34.9"});
        QCOMPARE(f->redovi(saldo), f->redovi(zaliha));
    }

    // The report's sales per article and price; the costing routine gets
    // its three values by name and hands back the costing's number.
    void salesListAndCostingRoutine()
    {
        if (!init())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        ado::Recordset r;
        QVERIFY(kk::prodajaPoArtiklima(f->con(), kDan, QStringLiteral("02"), 0, r));
        QCOMPARE(r.recordCount(), 2);
        QCOMPARE(r.value(QStringLiteral("Artikal")).toString(), QStringLiteral("1"));
        QCOMPARE(r.value(QStringLiteral("Prodato")).toDouble(), 2.0);
        QCOMPARE(r.value(QStringLiteral("Prodajna Vrednost")).toDouble(), 24.2);

        QString broj, greska;
        QVERIFY(!kk::napraviKalkMpIzlaz(f->con(), kDan, QStringLiteral("02"), QStringLiteral("01"), &broj, &greska));
        QVERIFY(!greska.isEmpty());
        f->con().clearErrors();
        QVariantList dobio;
        ado::ProcedureRegistry::add(QStringLiteral("KreirajKalkMPIzlaz"), [&](ado::ProcedureCall& c) {
            dobio = {c.value(QStringLiteral("@ZaDan")), c.value(QStringLiteral("@Prodavnica")),
                     c.value(QStringLiteral("@Mag"))};
            return c.select(QStringLiteral("SELECT 1234"));
        });
        QVERIFY(kk::napraviKalkMpIzlaz(f->con(), kDan, QStringLiteral("02"), QStringLiteral("01"), &broj, &greska));
        QCOMPARE(broj, QStringLiteral("1234"));
        QCOMPARE(dobio.value(0).toDate(), kDan);
        QCOMPARE(dobio.value(1).toString(), QStringLiteral("02"));
        QCOMPARE(dobio.value(2).toString(), QStringLiteral("01"));
    }

    // Without the component nothing is called; with it, Otvori, the report
    // only when it opened, and Zatvori always.
    void fiscalDayThroughTheComponent()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1)
            QSKIP("no database needed");
        QVERIFY(!kk::fiskalniPrinterInstaliran());
        QVERIFY(!kk::zakljuciFiskalniDan(QStringLiteral("Ana Anić"), QStringLiteral("x")));
        components::ComponentRegistry::registerFactory(components::KasaPro::ProgId,
                                                       [] { return std::make_unique<Kasa>(); });
        QVERIFY(kk::fiskalniPrinterInstaliran());
        Kasa::pozivi.clear();
        Kasa::otvara = true;
        QVERIFY(kk::zakljuciFiskalniDan(QStringLiteral("Ana Anić"), QStringLiteral("x")));
        QCOMPARE(Kasa::pozivi, (QStringList{"Otvori Ana Anić", "ZakljuciKasu", "Zatvori"}));
        Kasa::pozivi.clear();
        Kasa::otvara = false;
        QVERIFY(kk::zakljuciFiskalniDan(QStringLiteral("Ana Anić"), QStringLiteral("x")));
        QCOMPARE(Kasa::pozivi, (QStringList{"Otvori Ana Anić", "Zatvori"}));
    }
};

VRK_TEST_MAIN(TstKasaKraj)
#include "tst_kasakraj.moc"
