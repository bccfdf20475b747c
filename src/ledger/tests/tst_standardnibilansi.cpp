// The standard balance sheet and income statement of a new firm-year: they
// count each account group once where the reports count it, every formula
// names a position of its own report; run over small books of either chart, the balance sheet balances before the
// year-end closing and after it, each line is its accounts' balances, and
// the income statement's result is what the closing takes off revenue and
// expense, whether it is run before the closing or after it.
#include "testsupport/TestMain.h"
#include "BilansFixture.h"
#include "db/template/BalanceTables.h"
#include "ledger/closing/ZatvaranjeGodine.h"

#include <QtCore/QRegularExpression>

#include <QtTest/QTest>

using namespace vrk;

namespace tst_standardnibilansi_detail {

// A ledger line and the balance-sheet line its account stands in.
struct Red
{
    const char* konto;
    const char* dug;
    const char* pot;
    const char* linija;
    int promena = 10;
};

// Books of one chart: fixed assets with their depreciation, goods bought
// and sold, a customer who paid more than his invoice (a receivable with a
// credit balance), VAT both ways, the equity of the opening.  `gubitak`
// adds an expense that turns the year into a loss.
QList<Red> knjige(bool novi, bool gubitak)
{
    QList<Red> r;
    if (novi) {
        r = {{"1440", "1000", "0", "A001", 0}, {"3000", "0", "1000", "A011", 0},
             {"1320", "500", "0", "A002"},     {"4330", "0", "500", "A016"},
             {"2020", "605", "0", "A003"},     {"6020", "0", "500", "A013"},     {"4700", "0", "105", "A016"},
             {"5012", "300", "0", "A013"},     {"1320", "0", "300", "A002"},
             {"5400", "50", "0", "A013"},      {"1449", "0", "50", "A001"},
             {"2410", "700", "0", "A005"},     {"2020", "0", "700", "A003"},
             {"2700", "21", "0", "A006"},      {"4330", "0", "21", "A016"},
             {"6620", "0", "30", "A013"},      {"2430", "30", "0", "A005"},
             {"56901", "12", "0", "A013"},     {"2432", "0", "12", "A005"},
             {"4100", "0", "80", "A015"},      {"2410", "80", "0", "A005"}};
        if (gubitak)
            r << Red{"5400", "400", "0", "A013"} << Red{"1449", "0", "400", "A001"};
    } else {
        r = {{"1440", "1000", "0", "A001", 0}, {"3000", "0", "1000", "A011", 0},
             {"2112", "500", "0", "A002"},     {"5111", "0", "500", "A016"},
             {"2210", "605", "0", "A003"},     {"6110", "0", "500", "A013"},     {"5430", "0", "105", "A016"},
             {"73101", "300", "0", "A013"},    {"2112", "0", "300", "A002"},
             {"7400", "50", "0", "A013"},      {"1449", "0", "50", "A001"},
             {"2410", "700", "0", "A005"},     {"2210", "0", "700", "A003"},
             {"28211", "21", "0", "A006"},     {"5111", "0", "21", "A016"},
             {"7750", "0", "30", "A013"},      {"2510", "30", "0", "A005"},
             {"4810", "0", "80", "A015"},      {"2410", "80", "0", "A005"}};
        if (gubitak)
            r << Red{"7400", "400", "0", "A013"} << Red{"1449", "0", "400", "A001"};
    }
    return r;
}


// The account prefixes an account list names: a range's whole numbers, and
// each other item as it stands.
QStringList prefiksi(const QString& formula)
{
    QStringList out;
    for (const QString& item : formula.split(u',')) {
        if (item.size() < 9) {
            out << item;
            continue;
        }
        const QStringList granice = item.split(u'-');
        for (int n = granice.value(0).toInt(); n <= granice.value(1).toInt(); ++n)
            out << QString::number(n);
    }
    return out;
}

// How many times each prefix is counted by the printed lines' sums of one
// report (each line counted once, by its debit sum).
QMap<QString, int> pokrivenost(const QList<db::templates::StandardnaPozicija>& pozicije, const QString& bilans)
{
    QMap<QString, int> out;
    for (const auto& p : pozicije)
        if (p.bilans == bilans && p.algoritam == QLatin1String("D"))
            for (const QString& k : prefiksi(p.formula))
                ++out[k];
    return out;
}

} // namespace tst_standardnibilansi_detail

using namespace tst_standardnibilansi_detail;

class TstStandardniBilansi : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::BilansFixture> f;

    QString iznos(const char* aop, const QString& kod)
    {
        return f->iznosi(QStringLiteral("SELECT Iznos FROM Bilans WHERE Bilans = ? AND AOP = ?"),
                         {kod, QLatin1String(aop)})
            .value(0, QStringLiteral("<nema>"));
    }
    QString saldo(const QString& uslov, const QVariantList& p = {})
    {
        const QString s =
            f->iznosi(QStringLiteral("SELECT SUM(Duguje) - SUM(Potrazuje) FROM Promet WHERE ") + uslov, p).value(0);
        const std::optional<Money> m = Money::parse(s);
        return m ? m->toString(2) : s;
    }
    bool kreiraj(const QString& kod)
    {
        return f->kreiraj(f->ulaz(kod)) && ledger::primeniZnakBilansa(f->con(), kod);
    }

private slots:
    // Every account group of the balance sheet's classes counts in exactly
    // one of its lines, so that it balances on any books; the income
    // statement counts what the year-end closing closes, once, and leaves
    // out the closing's transfer accounts.
    void coverEachGroupOnce_data()
    {
        QTest::addColumn<bool>("novi");
        QTest::newRow("new chart") << true;
        QTest::newRow("old chart") << false;
    }
    void coverEachGroupOnce()
    {
        QFETCH(bool, novi);
        const auto pozicije = db::templates::standardnePozicijeBilansa(novi);
        const QMap<QString, int> bs = pokrivenost(pozicije, QStringLiteral("BS"));
        QStringList greske;
        for (int n = 1000; n <= 7999; ++n)
            if (bs.value(QString::number(n)) != 1)
                greske << QStringLiteral("BS %1: %2").arg(n).arg(bs.value(QString::number(n)));
        const ledger::ParametriZatvaranja z = ledger::ParametriZatvaranja::podrazumevani(novi, 2025);
        // The closing's own accounts shorter than a group count where the
        // run finds them, by their whole code.
        for (const QString& k : z.konta())
            if (k.size() < 4 && bs.value(k) != 1)
                greske << QStringLiteral("BS %1: %2").arg(k).arg(bs.value(k));
        for (auto it = bs.begin(); it != bs.end(); ++it)
            if (it.key().size() < 4 && !z.konta().contains(it.key()))
                greske << QStringLiteral("BS %1 nije konto zaključka").arg(it.key());

        const QMap<QString, int> bu = pokrivenost(pozicije, QStringLiteral("BU"));
        const QStringList prenosi{z.prihod6990, z.rashod5990};
        const QStringList prefiksiPrihoda = z.prefiksi.split(u',', Qt::SkipEmptyParts);
        for (int n = 1000; n <= 9999; ++n) {
            const QString k = QString::number(n);
            const bool zatvara = (k.startsWith(z.klasaPrihoda) || k.startsWith(z.klasaRashoda)
                                  || prefiksiPrihoda.contains(k))
                                 && !prenosi.contains(k);
            if (bu.value(k) != (zatvara ? 1 : 0))
                greske << QStringLiteral("BU %1: %2").arg(n).arg(bu.value(k));
        }
        QCOMPARE(greske.mid(0, 10).join(u'\n'), QString());

        // Each expression names positions of its own report, each plain
        // position has a debit and a credit sum and each line a layout.
        QMap<QString, QString> izvestaj;
        for (const auto& p : pozicije) {
            QVERIFY2(!izvestaj.contains(p.aop), qPrintable(p.aop));
            QVERIFY2(QRegularExpression(QStringLiteral("^A\\d{3}$")).match(p.aop).hasMatch(), qPrintable(p.aop));
            izvestaj.insert(p.aop, p.bilans);
        }
        static const QRegularExpression referenca(QStringLiteral("A\\d+"));
        for (const auto& p : pozicije) {
            QCOMPARE(db::templates::jePomocnaPozicija(p), p.algoritam != QLatin1String("S"));
            if (!p.formula.startsWith(u'('))
                continue;
            QVERIFY2(!p.oznaka.isEmpty() && !p.grupa.isEmpty() && p.kolona > 0, qPrintable(p.aop));
            for (const auto& m : referenca.globalMatch(p.formula))
                QVERIFY2(izvestaj.value(m.captured()) == p.bilans, qPrintable(p.aop + u' ' + m.captured()));
        }
    }

    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::BilansFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiBilanse());
    }
    void cleanup() { f.reset(); }

    void balancesAndAgreesWithTheClosing_data()
    {
        QTest::addColumn<bool>("novi");
        QTest::addColumn<bool>("gubitak");
        QTest::addColumn<QString>("ocekivano");
        // Revenue 500 less the goods sold 300 and depreciation 50 (and 400);
        // the new chart's other revenue 30 less its discount 12, the old
        // chart's revenue of class 7 30.
        QTest::newRow("new chart, profit") << true << false << QStringLiteral("168.00");
        QTest::newRow("new chart, loss") << true << true << QStringLiteral("-232.00");
        QTest::newRow("old chart, profit") << false << false << QStringLiteral("180.00");
        QTest::newRow("old chart, loss") << false << true << QStringLiteral("-220.00");
    }
    void balancesAndAgreesWithTheClosing()
    {
        QFETCH(bool, novi);
        QFETCH(bool, gubitak);
        QFETCH(QString, ocekivano);
        QString why;
        QVERIFY2(db::upisiStandardneBilanse(f->con(), novi, &why), qPrintable(why));
        const QList<Red> redovi = knjige(novi, gubitak);
        for (const Red& r : redovi)
            QVERIFY(f->promet(QLatin1String(r.konto), r.dug, r.pot, r.promena,
                              r.promena == 0 ? QDate(2024, 1, 1) : QDate(2024, 6, 1)));
        const QString bs = QStringLiteral("BS"), bu = QStringLiteral("BU");

        // Before the closing the year's result stands in equity unclosed.
        QVERIFY(kreiraj(bs));
        QCOMPARE(iznos("A009", bs), iznos("A019", bs));
        QVERIFY(iznos("A009", bs) != QLatin1String("0.00"));
        // The customer's credit balance lowers the receivables.
        QCOMPARE(iznos("A003", bs), QStringLiteral("-95.00"));

        QVERIFY(kreiraj(bu));
        const QString rezultat = iznos("A106", bu);
        // Each part of the result is its accounts' revenue less expense.
        QCOMPARE(iznos("A101", bu), QStringLiteral("500.00"));
        QCOMPARE(iznos("A102", bu), gubitak ? QStringLiteral("750.00") : QStringLiteral("350.00"));
        QCOMPARE(iznos("A104", bu), novi ? QStringLiteral("30.00") : QStringLiteral("0.00"));
        QCOMPARE(iznos("A105", bu), novi ? QStringLiteral("12.00") : QStringLiteral("-30.00"));
        QCOMPARE(rezultat, ocekivano);
        QCOMPARE(iznos("A107", bu), QStringLiteral("0.00"));

        // The closing as its window computes it, posted: what it takes off
        // revenue and expense is the statement's result.
        QList<ledger::StavkaZatvaranja> zatvaranje;
        QVERIFY2(ledger::ZatvoriPrihodeRashode(f->con(), ledger::ParametriZatvaranja::podrazumevani(novi, 2024),
                                               zatvaranje, &why),
                 qPrintable(why));
        Money skinuto, porez;
        for (const auto& s : zatvaranje) {
            if (s.duguje.isZero() && s.potrazuje.isZero())
                continue;
            QVERIFY(f->stavka(QStringLiteral("Promet"), QStringLiteral("95"), ++f->m_rb, s.konto,
                              s.duguje.toString(2), s.potrazuje.toString(2),
                              {{"Datum", QDate(2024, 12, 31)}, {"Promena", s.promena.value_or(95)}}));
            if (s.konto.startsWith(u'5') || s.konto.startsWith(u'6') || (!novi && s.konto.startsWith(u'7')))
                skinuto += s.duguje - s.potrazuje;
            // The tax the closing books is owed on its liability account.
            if (novi && s.konto == ledger::ParametriZatvaranja().obaveze4810)
                porez += s.potrazuje - s.duguje;
        }
        QCOMPARE(skinuto.toString(2), rezultat);

        // After the closing the statement, which leaves the closing order
        // out, is the same; the tax the closing booked comes off the result.
        QVERIFY(kreiraj(bu));
        QCOMPARE(iznos("A106", bu), rezultat);
        const Money t = ledger::porezNaDobit(*Money::parse(rezultat), *ledger::stopaPoreza(QStringLiteral("9")),
                                             *ledger::stopaPoreza(QStringLiteral("12")),
                                             *ledger::stopaPoreza(QStringLiteral("15")));
        QCOMPARE(porez.toString(2), novi && !gubitak ? t.toString(2) : QStringLiteral("0.00"));
        const QString tax = novi && !gubitak ? t.toString(2) : QStringLiteral("0.00");
        QCOMPARE(iznos("A107", bu), tax);
        QCOMPARE(Money::parse(iznos("A108", bu))->toString(2),
                 (*Money::parse(rezultat) - *Money::parse(tax)).toString(2));

        // The balance sheet after the closing: the totals agree, and each
        // line is the balances of the accounts that stand in it (assets as
        // debit less credit, the rest as credit less debit); the closing's
        // result and tax accounts in their lines.
        QVERIFY(kreiraj(bs));
        QCOMPARE(iznos("A009", bs), iznos("A019", bs));
        QMap<QString, Money> linije;
        for (const Red& r : redovi)
            linije[QLatin1String(r.linija)] += *Money::parse(QLatin1String(r.dug)) - *Money::parse(QLatin1String(r.pot));
        const Money r = *Money::parse(rezultat);
        const ledger::ParametriZatvaranja p = ledger::ParametriZatvaranja::podrazumevani(novi, 2024);
        // The result, less the tax, onto the profit or the loss account; the
        // tax owed among the short-term liabilities.
        const QString naRezultat = r > Money() ? p.dobit : p.gubitak;
        QCOMPARE(saldo(QStringLiteral("Konto = ?"), {naRezultat}), (porez - r).toString(2));
        linije[QStringLiteral("A012")] += porez - r;
        linije[QStringLiteral("A016")] -= porez;
        linije[QStringLiteral("A013")] = Money();  // the closing leaves nothing unclosed
        for (auto it = linije.begin(); it != linije.end(); ++it) {
            const bool aktiva = it.key() < QLatin1String("A010");
            QCOMPARE(it.key() + u' ' + iznos(it.key().toLatin1().constData(), bs),
                     it.key() + u' ' + (aktiva ? it.value() : -it.value()).toString(2));
        }
        QVERIFY(iznos("A009", bs) != QLatin1String("0.00"));
    }

    // The definitions stand in books that have none: a report the firm has
    // keeps its own positions, and a firm's position on a standard code
    // keeps the report that would use it from being written.
    void firmsOwnDefinitionsStay()
    {
        QVERIFY(f->bilans("BS", "Moj bilans"));
        QVERIFY(f->pozicija("A101", "2020", "S", "XX"));
        QString why;
        QVERIFY2(db::upisiStandardneBilanse(f->con(), true, &why), qPrintable(why));
        QCOMPARE(f->iznosi(QStringLiteral("SELECT Bilans, Opis FROM Bilansi ORDER BY Bilans")),
                 QStringList{QStringLiteral("BS|Moj bilans")});
        QCOMPARE(f->iznosi(QStringLiteral("SELECT AOP, Bilans FROM AOP")), QStringList{QStringLiteral("A101|XX")});
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM AOP")));
        QVERIFY2(db::upisiStandardneBilanse(f->con(), true, &why), qPrintable(why));
        QCOMPARE(f->iznosi(QStringLiteral("SELECT Bilans FROM Bilansi ORDER BY Bilans")),
                 (QStringList{QStringLiteral("BS"), QStringLiteral("BU")}));
        QCOMPARE(f->iznosi(QStringLiteral("SELECT COUNT(*) FROM AOP WHERE Bilans = 'BS'")), QStringList{QStringLiteral("0")});
        // Every line of the statement stands in its layout with its mark;
        // the sums it is computed from stand in none.
        QCOMPARE(f->iznosi(QStringLiteral("SELECT COUNT(*) FROM AOP a LEFT JOIN AOPBilans b ON b.AOP = a.AOP WHERE "
                                          "a.Bilans = 'BU' AND (b.AOP IS NULL) <> (a.Algoritam <> 'S')")),
                 QStringList{QStringLiteral("0")});
    }
};

VRK_TEST_MAIN(TstStandardniBilansi)
#include "tst_standardnibilansi.moc"
