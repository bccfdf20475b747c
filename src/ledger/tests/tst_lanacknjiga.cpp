// The chain of books over the real engines, on SQLite and PostgreSQL: an
// invoice's footer, header amount, customer debit, output VAT book row and
// print view agree to the cent; a three-rate costing posts the same with or
// without its editor; un-posting leaves every order header equal to its
// remaining lines; and a whole flow (costing, invoice, automatic orders,
// general ledger, storno, un-posting) leaves the books as they were.
#include "testsupport/TestMain.h"
#include "KontirFixture.h"
#include "../../invoicing/tests/FakturaFixture.h"

#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KnjizenjeKalkulacija.h"
#include "db/PoglediRacuna.h"
#include "db/StrukturaBaze.h"
#include "goods/posting/clsRobno.h"
#include "invoicing/engine/Faktura.h"
#include "invoicing/engine/IznosReda.h"
#include "ledger/Finansijsko.h"
#include "ledger/KnjizenjeNaloga.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QTest>

using namespace vrk;

VRK_KNJIGA_SE_NE_SLAZE("automaticOrderHeadersFollowTheirLines", "Nabavna vrednost 01/1:",
                       "the transfer's value is changed by a direct write to its lines (as a document changed after "
                       "posting), so the stock's purchase value at 01 misses the 32,00 of its line");
VRK_KNJIGA_SE_NE_SLAZE("ledgerStepFailingAfterTheGoodsStepIsShown", "Dokument R-1 (vrsta 225, protokol 1) proknjižen je bez automatskog naloga",
                       "the ledger step is made to fail after the goods step, so the invoice is posted to stock without "
                       "its automatic order, which the test checks is told");
namespace {

const QDate kDan(2025, 3, 5);

QString novac(Money v)
{
    return v.toString(2);
}

// One invoice line: quantity, price, discount %, tariff, rate, VAT factor.
struct Red
{
    double kolicina;
    const char* cena;
    double rabat;
    const char* tarifa;
    double stopa;
    int porez = 1;
};

} // namespace

Q_DECLARE_METATYPE(Red)

class TstLanacKnjiga : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KontirFixture> f;
    test::StatusPanelZaTest panel;

    bool pripremi(int dialect)
    {
        if (!f->pripremiKontir(dialect))
            return false;
        for (const QString& sql : db::StrukturaBaze::tarifeStopeTable().createStatements(f->con().dialect()))
            if (!db::catalogHasRelation(f->con(), QStringLiteral("TarifeStope"), db::RelationKind::TableOrView)
                && !f->con().execute(sql))
                return false;
        QStringList sql{QStringLiteral("DELETE FROM Tarife"), QStringLiteral("DELETE FROM TarifeStope")};
        // VAT tariffs are phased, each with its own output and input VAT
        // accounts, as a firm's tariff list holds them.
        const char* tarife[][4] = {{"P1", "21", "4700", "2700"}, {"P2", "7", "4710", "2710"},
                                   {"P3", "15", "4715", "2715"}, {"P0", "0", "", ""}, {"P5", "25", "4725", "2725"}};
        for (const auto& t : tarife) {
            sql << QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, Fazni, ZbirnaStopa, Republicki, KontoR_VP, "
                                  "KontoR_Prenet) VALUES ('%1', '%1', 1, %2, %2, '%3', '%4')")
                       .arg(QLatin1String(t[0]), QLatin1String(t[1]), QLatin1String(t[2]), QLatin1String(t[3]))
                << QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) "
                                  "VALUES ('%1', %2, '2000-01-01 00:00:00', NULL)")
                       .arg(QLatin1String(t[0]), QLatin1String(t[1]));
        }
        sql << QStringLiteral("UPDATE Artikli SET Tarifa = 'P1' WHERE Sifra = 1");
        for (int s = 2; s <= 4; ++s)
            sql << QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                                  "VALUES (%1, '%1', 'Artikal %1', 0, '%2', 0, 0, 0)")
                       .arg(s)
                       .arg(QLatin1String(tarife[s - 1][0]));
        sql << QStringLiteral("UPDATE VrstePromena SET Duzina = 6, Broj = 0");
        // The books opened as a tool outside the program opens them.
        return f->izvrsi(sql) && f->otvoriSesiju(QStringLiteral("2025"), &panel);
    }


    // An unposted goods invoice of the customer 000001 at location 01.
    bool racun(int broj, const QList<Red>& redovi, const QString& dokument = QString())
    {
        if (!f->con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, "
                                             "Partner, Placanje, TipkPDV, TipuPDV, Iznos, Knjizeno, Protokol, Operater) "
                                             "VALUES (?, ?, 225, ?, ?, 30, '01', '000001', 1, 1, 1, 0, 0, 0, 1)"),
                              {broj, dokument.isEmpty() ? QStringLiteral("R-%1").arg(broj) : dokument, kDan,
                               kDan.addDays(30)}))
            return false;
        int rb = 0;
        for (const Red& r : redovi) {
            const int sifra = QByteArray(r.tarifa) == "P1" ? 1 : QByteArray(r.tarifa) == "P2" ? 2
                                                           : QByteArray(r.tarifa) == "P3" ? 3 : 4;
            // The stored line amount, as the invoice form writes it: the views read it.
            const Money cena = *Money::parse(QLatin1String(r.cena));
            const Money iznos = invoicing::iznosReda(cena, Money::fromDouble(r.kolicina));
            if (!f->con().execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Rabat, "
                                                 "Tarifa, Stopa, Porez, Operater) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                                  {broj, ++rb, sifra, r.kolicina, QVariant::fromValue(cena), QVariant::fromValue(iznos),
                                   r.rabat, QLatin1String(r.tarifa), r.stopa, r.porez})) {
                qWarning("%s", qPrintable(f->con().lastErrorText()));
                return false;
            }
        }
        return true;
    }

    // The invoice form headless: its tables, the invoice object bound.
    struct Forma
    {
        test::TestForma forma;
        std::unique_ptr<ado::Recordset> rs0, rs1;
        std::unique_ptr<invoicing::Faktura> faktura;
        ~Forma()
        {
            // The form owns its tables and connection: the object lets go of them.
            if (faktura)
                faktura->Ini(nullptr, nullptr, nullptr, nullptr, QStringLiteral("Racun"));
        }
    };
    // Goods invoices in Racun, service invoices in RacunU.
    std::unique_ptr<Forma> forma(int broj, const QString& tabela = QStringLiteral("Racun"))
    {
        auto fm = std::make_unique<Forma>();
        fm->rs0 = std::make_unique<ado::Recordset>();
        fm->rs1 = std::make_unique<ado::Recordset>();
        if (!fm->rs0->open(QStringLiteral("SELECT * FROM %10 ORDER BY Broj").arg(tabela), f->con(),
                           ado::CursorType::Static, ado::LockType::Optimistic)
            || !fm->rs0->find(QStringLiteral("Broj = %1").arg(broj), 0, ado::SearchDirection::Forward,
                              ado::FindStart::First)
            || !fm->rs1->open(QStringLiteral("SELECT * FROM %1 WHERE Broj = ? ORDER BY RedBroj").arg(tabela), f->con(),
                              ado::CursorType::Static, ado::LockType::Optimistic, {broj}))
            return nullptr;
        fm->faktura = std::make_unique<invoicing::Faktura>();
        fm->faktura->Ini(&fm->forma, &f->con(), fm->rs0.get(), fm->rs1.get(), tabela);
        fm->faktura->setRacunUsluge(tabela == QLatin1String("RacunU"));
        return fm;
    }
    // Posts the invoice to goods and the ledger as "Knjiži" does.
    bool knjiziRacun(int broj, const QString& tabela = QStringLiteral("Racun"))
    {
        auto fm = forma(broj, tabela);
        if (!fm)
            return false;
        f->messages.answer(MsgYes);
        fm->faktura->Knjizi();
        return panel.tekst.contains(QStringLiteral("Proknjižena u finansijsko"));
    }
    int protokol(const QString& tabela0, int broj)
    {
        return f->con().scalar(QStringLiteral("SELECT Protokol FROM %1 WHERE Broj = ?").arg(tabela0), {broj}).toInt();
    }
    QString iznos(const QString& sql, const QVariantList& p = {})
    {
        const QVariant v = f->con().scalar(sql, p);
        return v.isNull() || !v.isValid() ? QStringLiteral("null") : novac(MojModul::ZaokruziIznos(v, 2));
    }

    // Closes every automatic order as the journal form's "Zaključi" does:
    // the header takes its totals and line count from its lines.
    bool zakljuciAutomatskeNaloge()
    {
        QString why;
        auto fin = ledger::Finansijsko::napravi(&why);
        if (!fin) {
            qWarning("%s", qPrintable(why));
            return false;
        }
        // The chart has every account the automatic postings chose.
        if (!f->izvrsi({QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Objekti) SELECT DISTINCT "
                                       "Konto, 'Konto', 0, 0, 0 FROM tPromet WHERE Konto NOT IN (SELECT Konto FROM "
                                       "KontniPlan)")}))
            return false;
        ledger::KnjizenjeNaloga kn(f->con(), *fin, QStringLiteral("tPromet"));
        for (const QString& n : f->redovi(QStringLiteral("SELECT Nalog FROM tPrometBr ORDER BY Nalog")))
            kn.ZakljuciNalog(n);
        return true;
    }

    // Every order header that differs from its lines, and every header
    // without lines, in the three order tables.
    QStringList neuskladjeniNalozi()
    {
        QStringList out;
        for (const char* t : {"tPromet", "Promet", "Nalog"}) {
            const QString tabela = QLatin1String(t);
            QSqlQuery q;
            if (!f->con().select(q, QStringLiteral("SELECT h.Nalog, h.UkupnoDuguje, h.UkupnoPotrazuje, h.Stavki, "
                                                   "(SELECT COUNT(*) FROM %1 l WHERE l.Nalog = h.Nalog), "
                                                   "(SELECT SUM(Duguje) FROM %1 l WHERE l.Nalog = h.Nalog), "
                                                   "(SELECT SUM(Potrazuje) FROM %1 l WHERE l.Nalog = h.Nalog) "
                                                   "FROM %1Br h")
                                        .arg(tabela))) {
                out << tabela + QStringLiteral(": ?");
                continue;
            }
            while (q.next()) {
                const QString glava = QStringLiteral("%1/%2/%3").arg(novac(MojModul::ZaokruziIznos(q.value(1), 2)),
                                                                     novac(MojModul::ZaokruziIznos(q.value(2), 2)))
                                          .arg(q.value(3).toInt());
                const QString linije = QStringLiteral("%1/%2/%3").arg(novac(MojModul::ZaokruziIznos(q.value(5), 2)),
                                                                      novac(MojModul::ZaokruziIznos(q.value(6), 2)))
                                           .arg(q.value(4).toInt());
                if (q.value(4).toInt() == 0 || glava != linije)
                    out << tabela + u' ' + q.value(0).toString() + u' ' + glava + QStringLiteral(" <> ") + linije;
            }
        }
        return out;
    }

    // A wholesale costing of supplier 000001 into 01 at three input-VAT
    // rates: 100.00 at 21 %, 200.00 at 7 %, 50.00 at 15 %.
    bool kalkulacija(int broj)
    {
        if (!f->con().execute(QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, "
                                             "IznosZtr, Partner, BrFakture, DatumFakture, Dospece, Iznos, IznosPDV, "
                                             "StopaPDV, IznosPDV2, StopaPDV2, IznosPDV3, StopaPDV3, TipkPDV, TipuPDV, "
                                             "CeneFazno, Knjizeno, Placanje) VALUES (?, 125, ?, ?, '01', '', 0, '000001', "
                                             "?, ?, ?, ?, ?, 21, ?, 7, ?, 15, 1, 1, 0, 0, 1)"),
                              {broj, QStringLiteral("K-%1").arg(broj), kDan, QStringLiteral("F-%1").arg(broj), kDan,
                               kDan.addDays(15), QVariant::fromValue(Money::fromUnits(3925000)),
                               QVariant::fromValue(Money::fromInt(21)), QVariant::fromValue(Money::fromInt(14)),
                               QVariant::fromValue(Money::fromUnits(75000))})) {
            qWarning("%s", qPrintable(f->con().lastErrorText()));
            return false;
        }
        struct L
        {
            int sifra;
            const char* tarifa;
            int stopa;
            double kolicina;
            double cena;
        };
        const L linije[] = {{1, "P1", 21, 10, 15}, {2, "P2", 7, 20, 13}, {3, "P3", 15, 5, 14}};
        int rb = 0;
        for (const L& l : linije)
            if (!f->con().execute(QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Tarifa, Stopa, StopaPDV, Kolicina, "
                                                 "FakCena, Rabat, ZavTrosakPr, Cena, Taksa, Komada, Gramaza, PrCenaKom, "
                                                 "NabCena, Knjizeno, MarzaPr) VALUES (?, ?, ?, ?, ?, ?, ?, 10, 0, 0, ?, 0, "
                                                 "0, 0, 0, 0, 0, 0)"),
                                  {broj, ++rb, l.sifra, QLatin1String(l.tarifa), l.stopa, l.stopa, l.kolicina, l.cena})) {
                qWarning("%s", qPrintable(f->con().lastErrorText()));
                return false;
            }
        return true;
    }
    // The costing engine as a caller without the editor has it.
    std::unique_ptr<costing::Kalkulacija> motorKalkulacije()
    {
        auto k = costing::Kalkulacija::napravi();
        if (!k || !k->setTip(125))
            return nullptr;
        k->conKalk = &f->con();
        k->setObjekat(QStringLiteral("01"));
        return k;
    }
    bool knjiziKalkulaciju(costing::Kalkulacija& k, int broj)
    {
        costing::KnjizenjeKalkulacija run(f->con(), QStringLiteral("Kalk"), k);
        return run.Knjizi({broj}, costing::KnjizenjeKalkulacija::RobnoIFinansijsko, true);
    }
    QString poruke() { return f->messages.texts().join(u'|') + u' ' + panel.tekst; }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::KontirFixture>();
        panel = test::StatusPanelZaTest{};
        if (!pripremi(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
    }
    void cleanup()
    {
        if (f)
            f->zatvoriSesiju();
        app::odjaviMotor(app::Kontir::ime());
        app::odjaviMotor(app::KnjigePDV::ime());
        master::oslobodiCArtikal();
        f.reset();
    }

    // ---- one VAT rule per invoice -------------------------------------------------

    void invoiceTotalsAgree_data()
    {
        QTest::addColumn<QList<Red>>("redovi");
        QTest::addColumn<QString>("ukupno");
        QTest::addColumn<QString>("pdv");
        // 152.50 and 12.50 at 21 %: 32.02 + 2.62 by line, 34.65 by rate.
        QTest::newRow("one rate") << QList<Red>{{1, "152.50", 0, "P1", 21}, {1, "12.50", 0, "P1", 21}} << "199.65"
                                  << "34.65";
        QTest::newRow("three rates") << QList<Red>{{2, "76.25", 0, "P1", 21}, {1, "12.50", 0, "P1", 21},
                                                   {3, "33.3333", 0, "P2", 7}, {1, "50.00", 0, "P3", 15}}
                                     << "364.15" << "49.15";
        QTest::newRow("many lines of one rate")
            << QList<Red>{{1, "0.10", 0, "P1", 21}, {1, "0.10", 0, "P1", 21}, {1, "0.10", 0, "P1", 21},
                          {1, "0.10", 0, "P1", 21}, {1, "0.10", 0, "P1", 21}, {1, "0.10", 0, "P1", 21},
                          {1, "0.10", 0, "P1", 21}}
            << "0.85" << "0.15";
        QTest::newRow("discounts") << QList<Red>{{1, "152.50", 10, "P1", 21}, {1, "12.50", 10, "P1", 21},
                                                 {4, "25.00", 5, "P2", 7}}
                                   << "281.33" << "37.83";
        QTest::newRow("zero-rate line") << QList<Red>{{1, "10.00", 0, "P1", 21}, {1, "40.00", 0, "P0", 0, 0}} << "52.10"
                                        << "2.10";
        // 0.025 twice: 0.02 + 0.02 line by line, 0.05 on the rate's sum.
        QTest::newRow("two lines of 0.10 at 25 %") << QList<Red>{{1, "0.10", 0, "P5", 25}, {1, "0.10", 0, "P5", 25}}
                                                   << "0.25" << "0.05";
        // Line VATs ending in half cents at 21, 7 and 15 %, amounts and
        // discounts each to the cent: 4.33, 2.08 and 1.57 give 0.91, 0.15
        // and 0.24 (line by line 0.91, 0.14 and 0.23).
        QTest::newRow("seven lines at three rates with discounts")
            << QList<Red>{{3, "0.35", 10, "P1", 21}, {1, "2.45", 5, "P1", 21}, {7, "0.15", 0, "P1", 21},
                          {1, "1.50", 10, "P2", 7},  {3, "0.25", 2.5, "P2", 7}, {1, "0.70", 0, "P3", 15},
                          {9, "0.10", 3, "P3", 15}}
            << "9.28" << "1.30";
    }
    void invoiceTotalsAgree()
    {
        QFETCH(QList<Red>, redovi);
        QFETCH(QString, ukupno);
        QFETCH(QString, pdv);
        QVERIFY(racun(1, redovi));
        {
            auto fm = forma(1);
            QVERIFY(fm);
            qint32 broj = 1;
            const auto z = fm->faktura->ZbirFakt(broj);
            QVERIFY(z);
            QCOMPARE(novac(z->IznosPoreza), pdv);
            QCOMPARE(novac(z->Iznos - z->RabatIz + z->IznosPoreza), ukupno);
        }
        QVERIFY2(knjiziRacun(1), qPrintable(panel.tekst + u' ' + f->messages.texts().join(u'|')));
        const int p = protokol(QStringLiteral("Racun0"), 1);
        QVERIFY(p > 0);
        QCOMPARE(iznos(QStringLiteral("SELECT Iznos FROM Racun0 WHERE Broj = 1")), ukupno);
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje) FROM tPromet WHERE Protokol = ? AND Konto = '2020'"), {p}),
                 ukupno);
        QCOMPARE(iznos(QStringLiteral("SELECT IznosRn FROM ira WHERE Protokol = ?"), {p}), ukupno);
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Osnov - RabatIz + R_izn) FROM PorezRacuniPDV WHERE Broj = 1")), ukupno);
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Potrazuje) FROM tPromet WHERE Protokol = ? AND Konto LIKE '47%'"), {p}),
                 pdv);
        // The printed recapitulation and the output VAT book carry the same VAT.
        QVERIFY(db::napraviPogledeRacuna(f->con()));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(R_izn) FROM RacuniRekPdv WHERE Broj = 1")), pdv);
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Osnov + R_izn) FROM RacuniRekPdv WHERE Broj = 1")), ukupno);
        // The goods posting's own header amount is the same before the ledger writes it.
        goods::clsRobno robno;
        robno.setKonekcija(&f->con());
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET Iznos = 0 WHERE Broj = 1")));
        QVERIFY(robno.Knjizi(1, 225, QStringLiteral("Racun")) > 0);
        QCOMPARE(iznos(QStringLiteral("SELECT Iznos FROM Racun0 WHERE Broj = 1")), ukupno);
    }

    // ---- un-posting keeps the order headers right -----------------------------------

    void unpostingRecomputesOrderHeaders()
    {
        QVERIFY(racun(1, {{1, "152.50", 0, "P1", 21}, {2, "25.00", 0, "P2", 7}}));
        QVERIFY(racun(2, {{1, "12.50", 0, "P1", 21}}));
        QVERIFY(knjiziRacun(1));
        QVERIFY(knjiziRacun(2));
        // The storno of invoice 1, posted.
        {
            auto fm = forma(1);
            QVERIFY(fm);
            f->messages.answer(MsgYes);
            fm->faktura->Storno();
            const int storno = fm->faktura->RacunBr();
            QVERIFY(storno != 1);
            fm.reset();
            QVERIFY(knjiziRacun(storno));
            QCOMPARE(iznos(QStringLiteral("SELECT Iznos FROM Racun0 WHERE Broj = ?"), {storno}), QStringLiteral("-238.02"));
        }
        const int p1 = protokol(QStringLiteral("Racun0"), 1), p2 = protokol(QStringLiteral("Racun0"), 2);
        const int ps = f->con().scalar(QStringLiteral("SELECT MAX(Protokol) FROM Racun0")).toInt();
        QVERIFY(ps != p1 && ps != p2);
        QVERIFY(zakljuciAutomatskeNaloge());
        QCOMPARE(neuskladjeniNalozi().join(u'|'), QString());

        // One invoice's order moved into the ledger: PrometBr gets its header.
        const QString nalog = f->con().scalar(QStringLiteral("SELECT MIN(Nalog) FROM tPromet")).toString();
        {
            QString why;
            auto fin = ledger::Finansijsko::napravi(&why);
            QVERIFY2(fin, qPrintable(why));
            ledger::KnjizenjeNaloga kn(f->con(), *fin, QStringLiteral("tPromet"));
            QVERIFY2(kn.KnjiziNalog(nalog), qPrintable(f->messages.texts().join(u'|')));
        }
        QCOMPARE(neuskladjeniNalozi().join(u'|'), QString());

        goods::clsRobno robno;
        robno.setKonekcija(&f->con());
        QVERIFY(robno.BrisiStanje(ps, false));
        QCOMPARE(neuskladjeniNalozi().join(u'|'), QString());
        QVERIFY(robno.BrisiStanje(p1, false));
        QCOMPARE(neuskladjeniNalozi().join(u'|'), QString());
        QVERIFY(robno.BrisiStanje(p2, false));
        QCOMPARE(neuskladjeniNalozi().join(u'|'), QString());
        for (const char* t : {"tPrometBr", "PrometBr", "tPromet", "Promet"})
            QCOMPARE(iznos(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), QStringLiteral("0.00"));
    }

    // Every posting that adds, replaces or takes away an automatic order's
    // lines leaves its header saying what the lines hold, with no closing
    // by the journal form in between: two costings into one order, a
    // transfer posted, changed and posted again, posted again on another
    // day (its lines move to that day's order), and the un-posting of a
    // costing.  An order left without lines loses its header.
    void automaticOrderHeadersFollowTheirLines()
    {
        QVERIFY(kalkulacija(1));
        QVERIFY(kalkulacija(2));
        auto kalk = motorKalkulacije();
        QVERIFY(kalk);
        QVERIFY2(knjiziKalkulaciju(*kalk, 1), qPrintable(poruke()));
        QCOMPARE(neuskladjeniNalozi().join(u'|'), QString());
        const QString nalogKalk = f->con().scalar(QStringLiteral("SELECT MIN(Nalog) FROM tPromet")).toString();
        const QString stavkiPrve = iznos(QStringLiteral("SELECT Stavki FROM tPrometBr WHERE Nalog = ?"), {nalogKalk});
        QVERIFY2(knjiziKalkulaciju(*kalk, 2), qPrintable(poruke()));
        QCOMPARE(neuskladjeniNalozi().join(u'|'), QString());
        QVERIFY(iznos(QStringLiteral("SELECT Stavki FROM tPrometBr WHERE Nalog = ?"), {nalogKalk}) != stavkiPrve);

        // The transfer into 01 from 02, then its value changed.
        QVERIFY(f->ulaz(50, 110, QStringLiteral("01"), 30, 20, 0, QStringLiteral("02")));
        const auto prenos = [&](const QDate& dan) {
            auto k = f->kontir();
            return k->Knjizi(50, 110, dan, QStringLiteral("01"), QStringLiteral("000001"), QStringLiteral("D-50"), dan,
                             QStringLiteral("02"), QString(), Money(), Money(), QString(), Money())
                .proknjizeno();
        };
        QVERIFY2(prenos(kDan), qPrintable(poruke()));
        QVERIFY(!f->stavke(50).isEmpty());
        QCOMPARE(neuskladjeniNalozi().join(u'|'), QString());
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE RobnoStavke SET Cena = 45, ProdCena = 45, NabCena = 32 WHERE Protokol = 50")}));
        QVERIFY2(prenos(kDan), qPrintable(poruke()));
        QCOMPARE(neuskladjeniNalozi().join(u'|'), QString());
        const QString nalogPrenosa =
            f->con().scalar(QStringLiteral("SELECT MIN(Nalog) FROM tPromet WHERE Protokol = 50")).toString();
        // Another day is another order: the first one keeps only what is left to it.
        QVERIFY2(prenos(kDan.addDays(1)), qPrintable(poruke()));
        QCOMPARE(neuskladjeniNalozi().join(u'|'), QString());
        const QString noviNalog =
            f->con().scalar(QStringLiteral("SELECT MIN(Nalog) FROM tPromet WHERE Protokol = 50")).toString();
        QVERIFY(noviNalog != nalogPrenosa);
        if (nalogPrenosa != nalogKalk)
            QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM tPrometBr WHERE Nalog = ?"), {nalogPrenosa}).toInt(), 0);

        // Un-posting the first costing takes its lines out of the order.
        goods::clsRobno robno;
        robno.setKonekcija(&f->con());
        QVERIFY(robno.BrisiStanje(protokol(QStringLiteral("Kalk0"), 1), false));
        QCOMPARE(neuskladjeniNalozi().join(u'|'), QString());
        QVERIFY(robno.BrisiStanje(protokol(QStringLiteral("Kalk0"), 2), false));
        QCOMPARE(neuskladjeniNalozi().join(u'|'), QString());
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM tPrometBr WHERE Nalog = ?"), {nalogKalk}).toInt(),
                 nalogKalk == noviNalog ? 1 : 0);
    }

    // A service invoice priced with VAT, posted, then its storno posted: the
    // customer, the VAT accounts and the output VAT book net to zero, and
    // each carries the rates' VAT, not the lines' own.
    void serviceInvoicePricedWithVatAndItsStorno()
    {
        QVERIFY(f->izvrsi({test::KontirFixture::vrsta(222, "Racun usluga", 21, 'I', true, true)}));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument, Promena, Datum, Valuta, Dana, "
                                                "Objekat, Partner, Placanje, TipkPDV, TipuPDV, Iznos, Knjizeno, Protokol, "
                                                "Operater, Opis) VALUES (1, 'U-1', 229, ?, ?, 30, '01', '000001', 1, 1, 1, "
                                                "0, 0, 0, 1, 'Usluge')"),
                                 {kDan, kDan.addDays(30)}));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE RacunU0 SET Promena = 222")));
        int rb = 0;
        for (const auto& [cena, saPdv, tarifa, stopa] :
             {std::tuple{"0.8264", "1.00", "P1", 21}, std::tuple{"0.8264", "1.00", "P1", 21},
              std::tuple{"10.00", "10.70", "P2", 7}})
            QVERIFY2(f->con().execute(QStringLiteral("INSERT INTO RacunU (Broj, RedBroj, Sifra, Konto, Kolicina, Cena, "
                                                     "CenaSaPdv, Rabat, Tarifa, Stopa, Porez, Operater) VALUES (1, ?, 1, "
                                                     "'6140', 1, ?, ?, 0, ?, ?, 1, 1)"),
                                      {++rb, QVariant::fromValue(*Money::parse(QString::fromLatin1(cena))),
                                       QVariant::fromValue(*Money::parse(QString::fromLatin1(saPdv))),
                                       QString::fromLatin1(tarifa), stopa}),
                     qPrintable(f->con().lastErrorText()));
        QVERIFY2(knjiziRacun(1, QStringLiteral("RacunU")), qPrintable(poruke()));
        const int p1 = protokol(QStringLiteral("RacunU0"), 1);
        QCOMPARE(iznos(QStringLiteral("SELECT Iznos FROM RacunU0 WHERE Broj = 1")), QStringLiteral("12.70"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje) FROM tPromet WHERE Protokol = ? AND Partner = '000001'"), {p1}),
                 QStringLiteral("12.70"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(PorObvez) + SUM(PorObvezNs) FROM ira WHERE Protokol = ?"), {p1}),
                 QStringLiteral("1.05"));
        int storno = 0;
        {
            auto fm = forma(1, QStringLiteral("RacunU"));
            QVERIFY(fm);
            f->messages.answer(MsgYes);
            fm->faktura->Storno();
            storno = fm->faktura->RacunBr();
        }
        QVERIFY(storno != 1);
        QVERIFY2(knjiziRacun(storno, QStringLiteral("RacunU")), qPrintable(poruke()));
        QCOMPARE(iznos(QStringLiteral("SELECT Iznos FROM RacunU0 WHERE Broj = ?"), {storno}), QStringLiteral("-12.70"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Partner = '000001'")),
                 QStringLiteral("0.00"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet")), QStringLiteral("0.00"));
        for (const char* k : {"IznosRn", "OsnObvez", "PorObvez", "OsnObvezNS", "PorObvezNs"})
            QCOMPARE(iznos(QStringLiteral("SELECT SUM(%1) FROM ira").arg(QLatin1String(k))), QStringLiteral("0.00"));
        QSqlQuery q;
        QVERIFY(f->con().select(q, QStringLiteral("SELECT Konto, SUM(Duguje - Potrazuje) FROM tPromet GROUP BY Konto")));
        while (q.next())
            QVERIFY2(MojModul::ZaokruziIznos(q.value(1), 2).isZero(), qPrintable(q.value(0).toString()));
    }
    // The goods step stays committed when the ledger step fails: the user
    // gets a box naming the invoice and the reason, not only the status bar.
    void ledgerStepFailingAfterTheGoodsStepIsShown()
    {
        QVERIFY(racun(1, {{1, "10.00", 0, "P1", 21}}));
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE VIEW PorezRacuniPDV AS SELECT Broj, 1 / (Broj - 1) AS Osnov "
                                              "FROM Racun0")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TABLE Nestaje (Broj INTEGER)"),
                               QStringLiteral("CREATE VIEW PorezRacuniPDV AS SELECT Broj FROM Nestaje"),
                               QStringLiteral("DROP TABLE Nestaje")}));
        QVERIFY(!knjiziRacun(1));
        QVERIFY(protokol(QStringLiteral("Racun0"), 1) > 0);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet")), QStringLiteral("0"));
        QVERIFY(panel.tekst.contains(QStringLiteral("Nije proknjižena u finansijsko")));
        const QString poruka = f->messages.texts().value(f->messages.texts().size() - 1);
        QVERIFY2(poruka.startsWith(QStringLiteral("Račun R-1 je proknjižen u robno knjigovodstvo, ali NIJE proknjižen u "
                                                  "finansijsko: ")),
                 qPrintable(poruka));
        QVERIFY(poruka.endsWith(QStringLiteral("Knjiženje u finansijsko ponovite opcijom \"Finansijsko\".")));
    }

    // ---- a three-rate costing, with or without its editor -------------------------

    void threeRateCostingPostsTheSameWithoutItsEditor()
    {
        QVERIFY(kalkulacija(1));
        auto kalk = motorKalkulacije();
        QVERIFY(kalk);
        QVERIFY(!kalk->bStruktura06 && !kalk->bStruktura25);
        QVERIFY2(knjiziKalkulaciju(*kalk, 1), qPrintable(poruke()));
        const int p = protokol(QStringLiteral("Kalk0"), 1);
        QVERIFY(p > 0);
        const QString uraSql = QStringLiteral("SELECT IznosRn, Osnovica, PorUku, PdvOS, PdvNS, PdvSS, OsnovicaOS, OsnovicaNS, "
                                              "OsnovicaSS FROM ura WHERE Protokol = ?");
        const QStringList ura = f->redovi(uraSql, {p});
        QCOMPARE(ura, QStringList{QStringLiteral("392.50|350.00|42.50|21.00|14.00|7.50|100.00|200.00|50.00")});
        const QStringList stavke = f->stavke(p);
        // The input VAT of all three rates is posted, none of it onto the stock.
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje) FROM tPromet WHERE Protokol = ?"), {p}),
                 iznos(QStringLiteral("SELECT SUM(Potrazuje) FROM tPromet WHERE Protokol = ?"), {p}));
        QVERIFY2(stavke.contains(QStringLiteral("4330 0.00 392.50 000001 01")), qPrintable(stavke.join(u',')));

        // As the editor posts it, with the structure it sets for the year.
        goods::clsRobno robno;
        robno.setKonekcija(&f->con());
        QVERIFY(robno.BrisiStanje(p, false));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk0 SET Knjizeno = 0"), QStringLiteral("UPDATE Kalk SET Knjizeno = 0")}));
        auto urednik = motorKalkulacije();
        QVERIFY(urednik);
        urednik->bStruktura06 = true;
        urednik->bStruktura25 = true;
        QVERIFY2(knjiziKalkulaciju(*urednik, 1), qPrintable(poruke()));
        QCOMPARE(protokol(QStringLiteral("Kalk0"), 1), p);
        QCOMPARE(f->stavke(p), stavke);
        QCOMPARE(f->redovi(uraSql, {p}), ura);
    }

    // ---- questions asked before the costing run's transaction -----------------------

    // A posted line in an unposted costing: the recompute's question is
    // asked before the run opens its transaction; "Da" recomputes the
    // posted line too, "Ne" leaves its purchase price, and the stock, its
    // ledger line and the input book follow that line.
    void recomputeQuestionComesBeforeTheRun_data()
    {
        QTest::addColumn<int>("odgovor");
        QTest::addColumn<QString>("nabCena");
        QTest::addColumn<QString>("robno");
        QTest::newRow("da") << int(MsgYes) << QStringLiteral("10.00")
                            << QStringLiteral("1|10.00|15.00,2|10.00|13.00,3|10.00|14.00");
        QTest::newRow("ne") << int(MsgNo) << QStringLiteral("7.00")
                            << QStringLiteral("1|7.00|15.00,2|10.00|13.00,3|10.00|14.00");
    }
    void recomputeQuestionComesBeforeTheRun()
    {
        QFETCH(int, odgovor);
        QFETCH(QString, nabCena);
        QFETCH(QString, robno);
        app::prava() = app::PravaKorisnika{};
        QVERIFY(kalkulacija(1));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk SET Knjizeno = 1, NabCena = 7 WHERE Broj = 1 AND RedBroj = 1")}));
        auto kalk = motorKalkulacije();
        QVERIFY(kalk);
        f->messages.answer(odgovor);
        QVERIFY2(knjiziKalkulaciju(*kalk, 1), qPrintable(poruke()));
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Ažuriranje stavki kalkulacije i preračunavanje marže i nabavnih cijena?")});
        const int p = protokol(QStringLiteral("Kalk0"), 1);
        QVERIFY(p > 0);
        QCOMPARE(iznos(QStringLiteral("SELECT NabCena FROM Kalk WHERE Broj = 1 AND RedBroj = 1")), nabCena);
        QCOMPARE(iznos(QStringLiteral("SELECT NabCena FROM Kalk WHERE Broj = 1 AND RedBroj = 2")), QStringLiteral("10.00"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Zalihe) FROM Stanje WHERE Objekat = '01'")), QStringLiteral("35.00"));
        // The goods ledger takes the line's purchase price; the journal
        // and the input book are posted from the invoice and sale values.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, NabCena, Cena FROM RobnoStavke WHERE Protokol = ? ORDER BY Sifra"),
                           {p}).join(u','),
                 robno);
        // Each rate's input VAT on its own account; the first line, kept
        // as it was posted, takes its rate's VAT from the invoice's header.
        QCOMPARE(f->stavke(p).join(u','), QStringLiteral("1320 480.00 0.00 - 01,4330 0.00 392.50 000001 01,"
                                                          "2700 21.00 0.00 - 01,2710 14.00 0.00 - 01,"
                                                          "2715 7.50 0.00 - 01,1329 0.00 130.00 - 01"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT IznosRn, Osnovica, PorUku FROM ura WHERE Protokol = ?"), {p}),
                 QStringList{QStringLiteral("392.50|350.00|42.50")});
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje) FROM tPromet WHERE Protokol = ?"), {p}),
                 iznos(QStringLiteral("SELECT SUM(Potrazuje) FROM tPromet WHERE Protokol = ?"), {p}));
    }

    // An import costing posted again: the input book holds the import VAT
    // and forwarding invoices of its dependent costs, and the ledger's
    // question about each comes before the run opens its transaction.
    // "Preskoči" leaves the book's rows as they are, "Knjiži" writes them
    // again; the journal lines are posted again either way.
    void inputInvoiceQuestionComesBeforeTheRun_data()
    {
        QTest::addColumn<int>("odgovor");
        QTest::addColumn<bool>("ponovo");
        QTest::newRow("preskoci") << int(MsgYes) << false;
        QTest::newRow("knjizi") << int(MsgNo) << true;
    }
    void inputInvoiceQuestionComesBeforeTheRun()
    {
        QFETCH(int, odgovor);
        QFETCH(bool, ponovo);
        app::prava() = app::PravaKorisnika{};
        QVERIFY(kalkulacija(1));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk0 SET TipkPDV = 4 WHERE Broj = 1")}));
        const auto trosak = [&](int rb, const char* opis, const char* dok, const char* konto, const char* protiv,
                                const char* iznos) {
            return f->con().execute(QStringLiteral("INSERT INTO KalkZtr (Broj, Promena, RedBroj, Opis, Dokument, Partner, "
                                                   "Konto, KontoTrosak, Iznos) VALUES (1, 125, ?, ?, ?, '000001', ?, ?, ?)"),
                                    {rb, QLatin1String(opis), QLatin1String(dok), QLatin1String(konto),
                                     QLatin1String(protiv), QVariant::fromValue(*Money::parse(QLatin1String(iznos)))});
        };
        QVERIFY(trosak(0, "Fakturna", "", "4335", "", "350"));
        QVERIFY(trosak(1, "PDV uvoz", "C-1", "4790", "27400", "73.50"));
        QVERIFY(trosak(3, "Spedicija", "S-1", "", "", "20"));
        QVERIFY(trosak(4, "PDV spedicija", "S-1", "4331", "2700", "4.20"));
        auto kalk = motorKalkulacije();
        QVERIFY(kalk);
        QVERIFY2(knjiziKalkulaciju(*kalk, 1), qPrintable(poruke()));
        QVERIFY2(f->messages.shown().isEmpty(), qPrintable(f->messages.texts().join(u'\n')));
        const int p = protokol(QStringLiteral("Kalk0"), 1);
        QVERIFY(p > 0);
        const QString uraSql = QStringLiteral("SELECT Tip, Dokument, Partner, IznosRn, Osnovica, PorOdbi, Napomena FROM ura "
                                              "WHERE Protokol IN (?, ?) ORDER BY Protokol");
        const QVariantList kljucevi{p, p + 123000000};
        const QStringList ura = f->redovi(uraSql, kljucevi);
        QCOMPARE(ura, (QStringList{QStringLiteral("4|C-1|000001|350.00|350.00|73.50|K-1"),
                                   QStringLiteral("1|S-1|000001|24.20|20.00|4.20|K-1")}));
        const QStringList stavke = f->stavke(p);
        QCOMPARE(stavke.join(u','), QStringLiteral("1320 480.00 0.00 - 01,4335 0.00 350.00 - 01,4790 0.00 73.50 - 01,"
                                                   "27400 73.50 0.00 - 01,4331 0.00 24.20 - 01,2700 4.20 0.00 - 01,"
                                                   "1329 0.00 130.00 - 01,1329 0.00 -20.00 - 01"));

        // The book's rows changed by hand since: what "Preskoči" keeps.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE ura SET PorOdbi = 1, Napomena = 'rucno' WHERE Protokol IN (%1, %2)")
                               .arg(p)
                               .arg(p + 123000000)}));
        const QStringList rucno = f->redovi(uraSql, kljucevi);
        f->messages.answer(odgovor);
        f->messages.answer(odgovor);
        QVERIFY2(knjiziKalkulaciju(*kalk, 1), qPrintable(poruke()));
        const QString pitanje = QStringLiteral("Postoji ulazna faktura sa brojem %1 od dobavljača Kupac - Bar. Da li da je "
                                               "ponovo knjižim ili preskočim");
        QCOMPARE(f->messages.texts(), (QStringList{pitanje.arg(QLatin1String("C-1")), pitanje.arg(QLatin1String("S-1"))}));
        QCOMPARE(protokol(QStringLiteral("Kalk0"), 1), p);
        QCOMPARE(f->redovi(uraSql, kljucevi), ponovo ? ura : rucno);
        QCOMPARE(f->stavke(p), stavke);
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Zalihe) FROM Stanje WHERE Objekat = '01'")), QStringLiteral("35.00"));
    }

    // ---- posted again after a levelling ---------------------------------------------

    // A wholesale levelling of 01: item 1, all it holds, from its price to `nova`.
    qint32 nivelisi(const QString& dokument, const Money& nova)
    {
        const double drzi = MojModul::NzBroj(
            f->con().scalar(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '01' AND Sifra = 1")));
        const Money stara =
            MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = 1")));
        const Money razlika = (nova - stara).multipliedBy(drzi, 2);
        const int broj = f->con().scalar(QStringLiteral("SELECT COALESCE(MAX(Broj), 0) + 1 FROM Nivel0")).toInt();
        if (!f->con().execute(QStringLiteral("INSERT INTO Nivel0 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno, "
                                             "Protokol) VALUES (?, 123, ?, ?, '01', 0, 0)"),
                              {broj, dokument, kDan})
            || !f->con().execute(QStringLiteral("INSERT INTO Nivel (Broj, RedBroj, Sifra, Kolicina, KKolicina, KCena, Cena, "
                                                "Iznos, Tarifa, Stopa) VALUES (?, 1, 1, ?, ?, ?, ?, ?, 'P1', 0)"),
                                 {broj, drzi, drzi, QVariant::fromValue(stara), QVariant::fromValue(nova),
                                  QVariant::fromValue(razlika)}))
            return 0;
        goods::clsRobno robno;
        robno.setKonekcija(&f->con());
        const qint32 k = robno.KnjiziNivel(broj, 123, QStringLiteral("Nivel"));
        if (k <= 0)
            return 0;
        auto kontir = app::Kontir::napravi();
        return kontir && kontir->KnjiziNiv(k, 123, razlika, kDan, QStringLiteral("01"), dokument).proknjizeno() ? k : 0;
    }
    // 01's item 1: quantity, its quantity at its price, the stock's value,
    // the goods ledger's value and its part of the stock account 1320, to
    // the cent.
    QString zaliha01()
    {
        return QStringList{iznos(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                           iznos(QStringLiteral("SELECT Zalihe * Cena FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                           iznos(QStringLiteral("SELECT Vrednost FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                           iznos(QStringLiteral("SELECT SUM(round_he(COALESCE(Ulaz, 0) * Cena, 4) + COALESCE(IznosUlaz, 0) - "
                                                "round_he(COALESCE(Izlaz, 0) * Cena, 4)) FROM RobnoStavke WHERE Objekat = "
                                                "'01' AND Sifra = 1")),
                           // The account carries the other items as well, at the value their stock holds.
                           iznos(QStringLiteral("SELECT (SELECT SUM(Duguje) - SUM(Potrazuje) FROM tPromet WHERE Konto = "
                                                "'1320') - (SELECT SUM(Vrednost) FROM Stanje WHERE Objekat = '01' AND "
                                                "Sifra <> 1)"))}
            .join(u'|');
    }

    // A costing brings 10 of item 1 into 01 at 15,00, an invoice takes 3
    // out, and a levelling puts the 7 left at 18,00.  The invoice posted
    // again as it was posted, and the costing posted again with the prices
    // kept, change nothing; an invoice or a costing posted again with
    // another quantity of the levelled item would give back its goods at
    // the price they had before the levelling into a stock that stands at
    // the new one: it is refused by name, and every book stays as it was.
    void repostAfterALevelling()
    {
        QVERIFY(f->izvrsi({test::KontirFixture::vrsta(123, "Nivelacija VP", 24, 'U', true, false)}));
        app::prava().PravoSuperuser = true;
        const auto vrati = qScopeGuard([] { app::prava().PravoSuperuser = false; });
        QVERIFY(kalkulacija(1));
        auto kalk = motorKalkulacije();
        QVERIFY(kalk);
        QVERIFY2(knjiziKalkulaciju(*kalk, 1), qPrintable(poruke()));
        QVERIFY(racun(1, {{3, "20.00", 0, "P1", 21}}));
        QVERIFY2(knjiziRacun(1), qPrintable(poruke()));
        QCOMPARE(zaliha01(), QStringLiteral("7.00|105.00|105.00|105.00|105.00"));
        QVERIFY(nivelisi(QStringLiteral("NV-1"), Money::fromInt(18)) > 0);
        const QString nivelisano = QStringLiteral("7.00|126.00|126.00|126.00|126.00");
        QCOMPARE(zaliha01(), nivelisano);

        // The invoice posted again as posted: its goods leave at the price
        // they left at, and nothing moves.
        f->messages.clear();
        QVERIFY2(knjiziRacun(1), qPrintable(poruke()));
        QCOMPARE(zaliha01(), nivelisano);
        const int pr = protokol(QStringLiteral("Racun0"), 1);
        QCOMPARE(iznos(QStringLiteral("SELECT Cena FROM RobnoStavke WHERE Protokol = ?"), {pr}), QStringLiteral("15.00"));

        const QString uvod = QStringLiteral("Dokument %1 je proknjižen pre nivelacije NV-1, kojom je artikal 1 Artikal 1 u "
                                            "objektu 01 dobio cenu 18,00 umesto 15,00.");
        // The invoice, the costing posted again "Da" as posted, the costing
        // with 2 more pieces of the item: each refused, each book as it was.
        struct Slucaj
        {
            const char* izmena;
            const char* vrati;
            bool racun;
            int odgovor;
            QString poruka;
        };
        const Slucaj slucajevi[] = {
            {"UPDATE Racun SET Kolicina = 2 WHERE Broj = 1", "UPDATE Racun SET Kolicina = 3 WHERE Broj = 1", true, MsgYes,
             uvod.arg(QLatin1String("R-1"))
                 + QStringLiteral(" Knjižen ponovo sa 2,00 kom umesto 3,00 kom, vratio bi svoje stavke tog artikla po ceni "
                                  "15,00 u zalihu koja stoji po ceni 18,00, i vrednost zalihe razišla bi se od količine po "
                                  "ceni za 9,00. Vratite u dokumentu 3,00 kom i proknjižite ga ponovo, a razliku unesite "
                                  "novim dokumentom po ceni 18,00, ili dokument stornirajte i unesite nov.")},
            {"", "", false, MsgYes,
             uvod.arg(QLatin1String("K-1"))
                 + QStringLiteral(" Cena 15,00 na dokumentu više nije cena zalihe: proknjižite ga ponovo i na pitanje da li "
                                  "su cene na njemu poslednje aktuelne odgovorite \"Ne\", pa zaliha ostaje po ceni 18,00.")},
            {"UPDATE Kalk SET Kolicina = 12 WHERE Broj = 1 AND Sifra = 1; UPDATE Kalk0 SET Iznos = 416.70, IznosPDV = "
             "25.20 WHERE Broj = 1",
             "UPDATE Kalk SET Kolicina = 10 WHERE Broj = 1 AND Sifra = 1; UPDATE Kalk0 SET Iznos = 392.50, IznosPDV = 21 "
             "WHERE Broj = 1",
             false, MsgNo,
             uvod.arg(QLatin1String("K-1"))
                 + QStringLiteral(" Knjižen ponovo sa 12,00 kom po ceni 15,00 umesto 10,00 kom po ceni 15,00, vratio bi "
                                  "svoje stavke tog artikla po ceni 15,00 u zalihu koja stoji po ceni 18,00, i vrednost "
                                  "zalihe razišla bi se od količine po ceni za 6,00. Vratite u dokumentu 10,00 kom po ceni "
                                  "15,00 i proknjižite ga ponovo (na pitanje o cenama odgovorite \"Ne\"), a razliku unesite "
                                  "novim dokumentom po ceni 18,00, ili dokument stornirajte i unesite nov.")},
        };
        const QStringList knjige{QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                                 QStringLiteral("tPromet"), QStringLiteral("ura"), QStringLiteral("ira")};
        for (const Slucaj& s : slucajevi) {
            const QStringList pre = f->snimak(knjige);
            QVERIFY(f->izvrsi(QString::fromUtf8(s.izmena).split(QStringLiteral("; "), Qt::SkipEmptyParts)));
            f->messages.clear();
            f->messages.answer(s.odgovor);
            if (s.racun)
                QVERIFY(!knjiziRacun(1));
            else
                QVERIFY(!knjiziKalkulaciju(*kalk, 1));
            QVERIFY2(f->messages.texts().contains(s.poruka), qPrintable(poruke()));
            QCOMPARE(f->snimak(knjige), pre);
            QVERIFY(f->izvrsi(QString::fromUtf8(s.vrati).split(QStringLiteral("; "), Qt::SkipEmptyParts)));
        }
        // As told: the costing posted again with the prices kept.
        f->messages.clear();
        f->messages.answer(MsgNo);
        QVERIFY2(knjiziKalkulaciju(*kalk, 1), qPrintable(poruke()));
        QCOMPARE(zaliha01(), nivelisano);
        // The invoice stornoed: its goods come back at the price the stock
        // stands at now, the levelling's part on them onto the margin.
        int storno = 0;
        {
            auto fm = forma(1);
            QVERIFY(fm);
            f->messages.answer(MsgYes);
            fm->faktura->Storno();
            storno = fm->faktura->RacunBr();
        }
        QVERIFY(storno != 1);
        QVERIFY2(knjiziRacun(storno), qPrintable(poruke()));
        QCOMPARE(zaliha01(), QStringLiteral("10.00|180.00|180.00|180.00|180.00"));
    }

    // ---- the whole chain -----------------------------------------------------------

    void chainLeavesTheBooksAsBefore()
    {
        const QStringList knjige{QStringLiteral("Robno"),   QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                                 QStringLiteral("tPromet"), QStringLiteral("tPrometBr"),   QStringLiteral("Promet"),
                                 QStringLiteral("PrometBr"), QStringLiteral("ura"),        QStringLiteral("ira")};
        // Receipt through the costing: goods, its automatic order and input VAT book.
        QVERIFY(kalkulacija(1));
        auto kalk = motorKalkulacije();
        QVERIFY(kalk);
        QVERIFY2(knjiziKalkulaciju(*kalk, 1), qPrintable(poruke()));
        const int pk = protokol(QStringLiteral("Kalk0"), 1);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM ura WHERE Protokol = ?"), {pk}), QStringLiteral("1"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Zalihe) FROM Stanje WHERE Objekat = '01'")), QStringLiteral("35.00"));

        // An invoice of part of it, at the three rates.
        QVERIFY(racun(1, {{4, "15.00", 0, "P1", 21}, {10, "13.00", 10, "P2", 7}, {1, "14.00", 0, "P3", 15}}));
        QVERIFY2(knjiziRacun(1), qPrintable(poruke()));
        const int pr = protokol(QStringLiteral("Racun0"), 1);
        // 60.00 at 21 % (12.60), 117.00 at 7 % (8.19), 14.00 at 15 % (2.10).
        QCOMPARE(iznos(QStringLiteral("SELECT Iznos FROM Racun0 WHERE Broj = 1")), QStringLiteral("213.89"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Zalihe) FROM Stanje WHERE Objekat = '01'")), QStringLiteral("20.00"));
        QVERIFY(zakljuciAutomatskeNaloge());
        QCOMPARE(neuskladjeniNalozi().join(u'|'), QString());

        // The automatic orders into the general ledger.
        {
            QString why;
            auto fin = ledger::Finansijsko::napravi(&why);
            QVERIFY2(fin, qPrintable(why));
            ledger::KnjizenjeNaloga kn(f->con(), *fin, QStringLiteral("tPromet"));
            const QStringList nalozi = f->redovi(QStringLiteral("SELECT Nalog FROM tPrometBr ORDER BY Nalog"));
            QVERIFY(!nalozi.isEmpty());
            for (const QString& n : nalozi)
                QVERIFY2(kn.KnjiziNalog(n), qPrintable(poruke()));
        }
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje) FROM Promet WHERE Protokol = ? AND Konto = '2020'"), {pr}),
                 QStringLiteral("213.89"));
        QCOMPARE(neuskladjeniNalozi().join(u'|'), QString());

        // The storno of the invoice takes the customer's debt and the stock back.
        int storno = 0;
        {
            auto fm = forma(1);
            QVERIFY(fm);
            f->messages.answer(MsgYes);
            fm->faktura->Storno();
            storno = fm->faktura->RacunBr();
        }
        QVERIFY(storno != 1);
        QVERIFY2(knjiziRacun(storno), qPrintable(poruke()));
        const int ps = protokol(QStringLiteral("Racun0"), storno);
        QCOMPARE(iznos(QStringLiteral("SELECT Iznos FROM Racun0 WHERE Broj = ?"), {storno}), QStringLiteral("-213.89"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Zalihe) FROM Stanje WHERE Objekat = '01'")), QStringLiteral("35.00"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(IznosRn) FROM ira")), QStringLiteral("0.00"));
        QVERIFY(zakljuciAutomatskeNaloge());
        QCOMPARE(neuskladjeniNalozi().join(u'|'), QString());

        // Un-posting the storno, the invoice and the costing leaves no trace.
        goods::clsRobno robno;
        robno.setKonekcija(&f->con());
        for (int p : {ps, pr, pk}) {
            QVERIFY(robno.BrisiStanje(p, false));
            QCOMPARE(neuskladjeniNalozi().join(u'|'), QString());
        }
        for (const QString& t : knjige)
            if (t != QLatin1String("Stanje"))
                QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)), QStringLiteral("0"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Zalihe) FROM Stanje")), QStringLiteral("0.00"));
    }
};

VRK_TEST_MAIN(TstLanacKnjiga)
#include "tst_lanacknjiga.moc"
