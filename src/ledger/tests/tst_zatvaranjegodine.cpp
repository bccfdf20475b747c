// Year-end closing of revenue and expense: the closing lines computed from
// the ledger and their posting as the order being entered, on both databases.
#include "testsupport/TestMain.h"
#include "LedgerFixture.h"
#include "ledger/KnjizenjeNaloga.h"
#include "ledger/closing/ZatvaranjeGodine.h"

#include <QtTest/QTest>

using namespace vrk;
using ledger::ParametriZatvaranja;
using ledger::StavkaZatvaranja;

namespace {

// "konto|partner|duguje|potrazuje|dokument|opis|promena", unset as "-".
QStringList tekst(const QList<StavkaZatvaranja>& st)
{
    // An opis that holds an empty string prints as nothing, and only an unset one prints as "-".
    // Lines built by linija() therefore never show "-", as they always set opis.
    QStringList out;
    for (const StavkaZatvaranja& s : st)
        out << QStringList{s.konto,
                           s.partner,
                           s.duguje.toString(2),
                           s.potrazuje.toString(2),
                           s.dokument,
                           s.opis.value_or(QStringLiteral("-")),
                           s.promena ? QString::number(*s.promena) : QStringLiteral("-")}
                   .join(QLatin1Char('|'));
    return out;
}

// Only for literals that are valid amounts: the result of parse is dereferenced without a test.
Money m(const char* t) { return *Money::parse(QLatin1String(t)); }

// A closing line as the posting takes it, with the year-end date and promena 95 filled in. The
// partner stays at its default, which the posting stores as NULL, while the default opis is stored
// as an empty string.
StavkaZatvaranja linija(const QString& konto, const char* dug, const char* pot, const QString& opis = QString())
{
    StavkaZatvaranja s;
    s.konto = konto;
    s.duguje = m(dug);
    s.potrazuje = m(pot);
    s.dokument = QStringLiteral("Zatvaranje ");
    s.opis = opis;
    s.datum = QDate(2024, 12, 31);
    s.promena = 95;
    return s;
}

} // namespace

// The tests share no data: init() builds a fixture before a test row and cleanup() drops it. Tests
// that compare accounts fill Promet through promet(), run izracunaj() and compare the lines;
// posting tests mostly hand their own short lists to KnjiziNalogZatvaranja and read the tables
// back.
class TstZatvaranjeGodine : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::LedgerFixture> f;
    // The last RedBroj given out in order 100, so that two calls of promet() in one test never
    // share a number.
    int m_rb = 0;

    // A ledger line of order 100, dated in the year unless told.
    bool promet(const QString& konto, const char* dug, const char* pot, const QVariantMap& ostalo = {})
    {
        // Columns named in ostalo, such as Partner, Promena or Datum, go to the fixture along with
        // the fixed ones; a QVariant() there stands for NULL.
        return f->stavka(QStringLiteral("Promet"), QStringLiteral("100"), ++m_rb, konto, QLatin1String(dug),
                         QLatin1String(pot), ostalo);
    }
    QList<StavkaZatvaranja> izracunaj(const ParametriZatvaranja& p)
    {
        // A failed computation only warns here. The comparison in the calling test then fails on
        // the list, and the reason stands in the log above it.
        QList<StavkaZatvaranja> st;
        QString why;
        if (!ledger::ZatvoriPrihodeRashode(f->con(), p, st, &why))
            qWarning("%s", qPrintable(why));
        return st;
    }
    // Rows with amounts to two decimals, whole numbers as they are.
    QStringList redovi(const QString& sql, const QVariantList& p = {})
    {
        QStringList out;
        ado::Recordset rs;
        // A query that fails gives one marker row, so it can't pass for an empty table.
        if (!rs.open(sql, f->con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, p))
            return {QStringLiteral("<greška>")};
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QVariant v = rs.value(i);
                const int tip = v.typeId();
                const bool ceo = tip == QMetaType::Int || tip == QMetaType::LongLong || tip == QMetaType::Short;
                const auto m = MojModul::ProcitajIznos(v);
                // The order of the tests matters. NULL comes first, then whole numbers, so that
                // RedBroj prints as 1 and not 1.00. Texts and dates are kept out of the amount
                // case, so that konto 6010 stays 6010.
                r << (v.isNull()                                    ? QStringLiteral("<null>")
                      : ceo                                         ? QString::number(v.toLongLong())
                      : m && tip != QMetaType::QString && tip != QMetaType::QDate ? m->toString(2)
                                                                    : v.toString());
            }
            out << r.join(u'|');
        }
        return out;
    }
    QStringList nalog(const QString& n)
    {
        // Ordered by RedBroj, because the expected rows are compared by position.
        return redovi(QStringLiteral("SELECT RedBroj, Konto, Partner, RJ, Duguje, Potrazuje, Dokument, Opis, "
                                        "Datum, Promena FROM Nalog WHERE Nalog = ? ORDER BY RedBroj"),
                         {n});
    }
    // Every row the posting may touch, to prove a refusal changed nothing.
    QStringList sve()
    {
        // The three lists are joined without separators; that is enough for comparing a state
        // before with a state after.
        return f->redovi(QStringLiteral("SELECT Nalog, RedBroj, Konto, Duguje, Potrazuje, Opis FROM Nalog "
                                        "ORDER BY Nalog, RedBroj"))
               + f->redovi(QStringLiteral("SELECT Nalog, Vrsta, DatumNaloga FROM NalogBr ORDER BY Nalog"))
               + f->redovi(QStringLiteral("SELECT Nalog, RedBroj, Konto, Duguje FROM Promet ORDER BY Nalog, RedBroj"));
    }

private slots:
    // Global data: QtTest runs every test of the class once for each dialect row, and init() picks
    // the row up.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::LedgerFixture>();
        if (!f->open(dialect)) {
            // The fixture goes before the skip, so no half-opened one is left behind in f.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        m_rb = 0;
        // Runs after the database is open and before a test writes its first line.
        QVERIFY(f->pripremiKnjige());
    }
    void cleanup() { f.reset(); }

    void workedExampleNewChart()
    {
        // Revenue of 1000 on the credit side and expense of 600 on the debit side leave a profit
        // of 400.
        QVERIFY(promet("6010", "0", "1000"));
        QVERIFY(promet("5010", "600", "0"));
        const QList<StavkaZatvaranja> st = izracunaj(ParametriZatvaranja::podrazumevani(true, 2024));
        const QString z = QStringLiteral("Zatvaranje ");
        // The accounts are closed against 6990 and 5990, both sums move to 710, and the 400 passes
        // through 712 and 7200 to 7240. Tax is 9% of 400 = 36, charged on 721 against 4810, and
        // 400 - 36 = 364 ends on 3410. The lines that set up the tax and the final profit carry
        // promena 1, the others 95.
        const QStringList ocekivano{
            "6010||1000.00|0.00|" + z + "|-|95",
            "6990||0.00|1000.00|" + z + "|-|95",
            "5010||0.00|600.00|" + z + "|-|95",
            "5990||600.00|0.00|" + z + "|-|95",
            "5990||0.00|600.00|" + z + "|-|95",
            "710||600.00|0.00|Prenos rashoda|-|95",
            "6990||1000.00|0.00|Prenos |-|95",
            "710||0.00|1000.00|Prenos prihoda|-|95",
            "710||400.00|0.00||utvrdjivanje rezultata|95",
            "712||0.00|400.00||rezultat|95",
            "712||400.00|0.00||rezultat|95",
            "7200||0.00|400.00||Prenos dobitka|95",
            "7200||400.00|0.00||Prenos dobitka|95",
            "7240||0.00|400.00||Prenos dobitka|95",
            "721||36.00|0.00||Porez na dobit|1",
            "4810||0.00|36.00||Porez na dobit|1",
            "721||0.00|36.00||Porez na dobit|95",
            "7240||36.00|0.00||Porez na dobit|95",
            "7240||364.00|0.00||Prenos Neraspor. dobiti|95",
            "3410||0.00|364.00||Raspored dobiti|1",
        };
        QCOMPARE(tekst(st), ocekivano);
        // The date is not part of the text compared above, so it is checked apart.
        for (const StavkaZatvaranja& s : st)
            QCOMPARE(s.datum, QDate(2024, 12, 31));
    }

    void workedExampleOldChart()
    {
        // In this chart the expense stands in class 7. Revenue of 500 less expense of 800 is a
        // loss of 300, which goes to 33321, and no tax lines follow.
        QVERIFY(promet("6010", "0", "500"));
        QVERIFY(promet("7010", "800", "0"));
        const QList<StavkaZatvaranja> st = izracunaj(ParametriZatvaranja::podrazumevani(false, 2024));
        const QStringList ocekivano{
            "6010||500.00|0.00|Zatvaranje |-|95",
            "6990||0.00|500.00|Zatvaranje |-|95",
            "7010||0.00|800.00|Zatvaranje |-|95",
            "7990||800.00|0.00|Zatvaranje |-|-",
            "7990||0.00|800.00|Prenos |-|-",
            "6990||800.00|0.00|Prenos |-|-",
            "6990||0.00|300.00|Prenos na gub.|-|-",
            "33321||300.00|0.00|Prenos gubitka|-|-",
        };
        QCOMPARE(tekst(st), ocekivano);
        // Debit less credit over the four lines of 6990: -500 + 800 - 300 = 0, so the clearing
        // account ends empty.
        Money saldo6990;
        for (const StavkaZatvaranja& s : st)
            if (s.konto == QLatin1String("6990"))
                saldo6990 += s.duguje - s.potrazuje;
        QVERIFY(saldo6990.isZero());
    }

    void taxBrackets_data()
    {
        QTest::addColumn<QString>("r");
        QTest::addColumn<QString>("s1");
        QTest::addColumn<QString>("t");
        // The upper bound belongs to the lower bracket: 9% of 100,000 is 9,000.
        QTest::newRow("at 100,000") << "100000.00" << "9" << "9000.00";
        // The one para over the bound is taxed at 12%, 0.0012, which is lost in rounding to two
        // decimals.
        QTest::newRow("just above") << "100000.01" << "9" << "9000.00";
        // 9,000 + 12% of 1,400,000 = 9,000 + 168,000 = 177,000.
        QTest::newRow("at 1,500,000") << "1500000.00" << "9" << "177000.00";
        // 177,000 + 15% of the 500,000 above the second bound = 252,000.
        QTest::newRow("2,000,000") << "2000000.00" << "9" << "252000.00";
        // 9% of 50,000.50 is 4,500.045; the tie goes to the even digit, 4,500.04, where rounding
        // half up would give 4,500.05.
        QTest::newRow("half to even") << "50000.50" << "9" << "4500.04";
        // Above the first bound the lower bracket counts as a fixed 9,000 even when the first rate
        // is 10: 9,000 + 12% of 100,000 = 21,000, not 22,000.
        QTest::newRow("fixed part keeps 9,000") << "200000" << "10" << "21000.00";
    }
    void taxBrackets()
    {
        QFETCH(QString, r);
        QFETCH(QString, s1);
        QFETCH(QString, t);
        const Money porez = ledger::porezNaDobit(*Money::parse(r), *ledger::stopaPoreza(s1),
                                                 *ledger::stopaPoreza(QStringLiteral("12")),
                                                 *ledger::stopaPoreza(QStringLiteral("15")));
        QCOMPARE(porez.toString(2), t);
        // The same through the whole computation: the tax lines carry it.
        QVERIFY(promet("6010", "0", r.toLatin1().constData()));
        ParametriZatvaranja p = ParametriZatvaranja::podrazumevani(true, 2024);
        p.porezDobit = s1;
        const QList<StavkaZatvaranja> st = izracunaj(p);
        // One line fewer than the 20 of the worked example, because there is no expense account to
        // close. The 4810 line therefore moves from index 15 to 14.
        QCOMPARE(st.size(), 19);
        QCOMPARE(st.at(14).konto, QStringLiteral("4810"));
        QCOMPARE(st.at(14).potrazuje.toString(2), t);
    }

    void prefixesMoveAccountsBetweenClasses_data()
    {
        QTest::addColumn<QString>("prefiksi");
        QTest::addColumn<QStringList>("prihodi");
        QTest::addColumn<QStringList>("rashodi");
        // 7750 takes in 77501 but not 77510, as the match is on the leading digits. The listed
        // accounts are closed as revenue, on the debit side.
        QTest::newRow("listed") << "7750,7760" << QStringList{"77501|40.00", "77600|30.00"}
                                << QStringList{"77510|50.00"};
        // The second prefix is read with its leading blank and matches no account, so 77600 stays
        // an expense. Its credit balance of 30 then shows as a negative amount on the credit side.
        QTest::newRow("blank not trimmed") << "7750, 7760" << QStringList{"77501|40.00"}
                                           << QStringList{"77510|50.00", "77600|-30.00"};
        // An empty list matches nothing rather than everything: all three accounts are expenses,
        // those with a credit balance negative.
        QTest::newRow("none") << "" << QStringList{} << QStringList{"77501|-40.00", "77510|50.00", "77600|-30.00"};
    }
    void prefixesMoveAccountsBetweenClasses()
    {
        QFETCH(QString, prefiksi);
        QFETCH(QStringList, prihodi);
        QFETCH(QStringList, rashodi);
        // Balances to be closed: 77501 has 100 - 60 = 40 in credit, 77510 has 50 in debit, 77600
        // has 30 in credit.
        QVERIFY(promet("77501", "60", "100"));
        QVERIFY(promet("77510", "50", "0"));
        QVERIFY(promet("77600", "0", "30"));
        ParametriZatvaranja p = ParametriZatvaranja::podrazumevani(false, 2024);
        p.prefiksi = prefiksi;
        const QList<StavkaZatvaranja> st = izracunaj(p);
        QStringList pr, ra;
        for (const StavkaZatvaranja& s : st) {
            // Leaves out the clearing and result lines, which are not in group 77.
            if (!s.konto.startsWith(QLatin1String("77")))
                continue;
            // The side tells the class: a revenue account is closed by a debit, an expense account
            // by a credit.
            if (s.potrazuje.isZero() && !s.duguje.isZero())
                pr << s.konto + "|" + s.duguje.toString(2);
            else
                ra << s.konto + "|" + s.potrazuje.toString(2);
        }
        QCOMPARE(pr, prihodi);
        QCOMPARE(ra, rashodi);
    }

    void laterAndClosingLinesLeftOut()
    {
        // Only the plain lines of the year may count, 500 of revenue and 500 of expense. The 70 is
        // dated in the next year, and the lines with promena 95 and 90 are closing entries.
        // Counting the 95 line, for one, would bring revenue down to 0.
        QVERIFY(promet("6010", "0", "500"));
        QVERIFY(promet("6010", "0", "70", {{"Datum", QDate(2025, 1, 2)}}));
        QVERIFY(promet("6010", "500", "0", {{"Promena", 95}}));
        QVERIFY(promet("5010", "500", "0"));
        QVERIFY(promet("5010", "0", "9", {{"Promena", 90}}));
        const QList<StavkaZatvaranja> st = izracunaj(ParametriZatvaranja::podrazumevani(true, 2024));
        // R = 0 takes the loss lines, every amount zero.
        QCOMPARE(st.size(), 16);
        QCOMPARE(st.at(0).duguje.toString(2), QStringLiteral("500.00"));
        QCOMPARE(st.at(2).potrazuje.toString(2), QStringLiteral("500.00"));
        // The first eight lines close the accounts and move the sums to 710, so they still carry
        // 500. From index 8 on the lines carry the result, which is zero.
        for (int i = 8; i < st.size(); ++i) {
            QVERIFY(st.at(i).duguje.isZero() && st.at(i).potrazuje.isZero());
        }
        QCOMPARE(st.at(11).opis.value_or(QString()), QStringLiteral("Prenos gubitka"));
        QCOMPARE(st.last().konto, QStringLiteral("351"));
        QCOMPARE(*st.last().promena, 1);
    }

    void partnersOneLineEach()
    {
        // Partner 12 has 10 in credit and 5 in debit, so one line of 5 is expected for it, not
        // two.
        QVERIFY(promet("6010", "0", "10", {{"Partner", "12"}}));
        QVERIFY(promet("6010", "0", "20", {{"Partner", QVariant()}}));
        QVERIFY(promet("6010", "5", "0", {{"Partner", "12"}}));
        QVERIFY(promet("6010", "0", "7", {{"Partner", "7"}}));
        QVERIFY(promet("6020", "3", "3"));
        const QList<StavkaZatvaranja> st = izracunaj(ParametriZatvaranja::podrazumevani(true, 2024));
        // The unset partner comes first, and partners sort as text, 12 before 7. Account 6020 nets
        // to zero but still gets its line; it is the posting that drops zero lines.
        QCOMPARE(tekst(st.mid(0, 4)), (QStringList{"6010||20.00|0.00|Zatvaranje |-|95",
                                                   "6010|12|5.00|0.00|Zatvaranje |-|95",
                                                   "6010|7|7.00|0.00|Zatvaranje |-|95",
                                                   "6020||0.00|0.00|Zatvaranje |-|95"}));
    }

    void badRateKeepsTheList()
    {
        ParametriZatvaranja p = ParametriZatvaranja::podrazumevani(true, 2024);
        p.porezDobit = QStringLiteral("devet");
        // The list goes in with one line, to show that a refused rate neither clears nor extends
        // it.
        QList<StavkaZatvaranja> st{linija("6010", "1", "0")};
        QString why;
        QVERIFY(!ledger::ZatvoriPrihodeRashode(f->con(), p, st, &why));
        QCOMPARE(st.size(), 1);
        QVERIFY(!why.isEmpty());
    }

    void firstPostingAndRepost()
    {
        const QList<StavkaZatvaranja> st{linija("6010", "10", "0"), linija("6990", "0", "10", QStringLiteral("x"))};
        // There is no header yet, so the posting makes one. Its type 95 fits the order number, and
        // the date text becomes a date.
        QCOMPARE(ledger::KnjiziNalogZatvaranja(f->con(), "950000", "31.12.2024", st),
                 ledger::IshodKnjizenja::Proknjizeno);
        QCOMPARE(f->redovi("SELECT Nalog, Vrsta, DatumNaloga FROM NalogBr"),
                 QStringList{"950000|95|2024-12-31"});
        QCOMPARE(nalog("950000"), (QStringList{"1|6010|<null>||10.00|0.00|Zatvaranje ||2024-12-31|95",
                                               "2|6990|<null>||0.00|10.00|Zatvaranje |x|2024-12-31|95"}));
        // The order is not in the ledger, so nothing is asked.
        QVERIFY(f->messages.texts().isEmpty());

        // Again with lines 1-10 there: the header stays, the lines follow 10.
        QVERIFY(f->con().execute("DELETE FROM Nalog"));
        for (int rb = 1; rb <= 10; ++rb)
            QVERIFY(f->stavka("Nalog", "950000", rb, "2020", "1", "0"));
        // Posted with a different date on purpose: the header checked next must keep the 31st.
        QCOMPARE(ledger::KnjiziNalogZatvaranja(f->con(), "950000", "30.12.2024", st),
                 ledger::IshodKnjizenja::Proknjizeno);
        QCOMPARE(f->redovi("SELECT Nalog, Vrsta, DatumNaloga FROM NalogBr"),
                 QStringList{"950000|95|2024-12-31"});
        // The ten lines are replaced, not kept, yet the new ones take 11 and 12 instead of
        // starting again from 1.
        QCOMPARE(f->redovi("SELECT RedBroj, Konto FROM Nalog ORDER BY RedBroj"),
                 (QStringList{"11|6010", "12|6990"}));
    }

    void orderAlreadyInLedgerAsksFirst()
    {
        // The header and three lines stand in the ledger tables, while Nalog holds nothing for
        // this order.
        QVERIFY(f->zaglavlje("Promet", "950000", 95));
        for (int rb = 1; rb <= 3; ++rb)
            QVERIFY(f->stavka("Promet", "950000", rb, "6010", "1", "0"));
        const QList<StavkaZatvaranja> st{linija("6010", "10", "0"), linija("6990", "0", "10")};
        const QStringList pre = sve();
        // The answer has to be set before the call, since the question is asked inside it.
        f->messages.answer(MsgNo);
        QCOMPARE(ledger::KnjiziNalogZatvaranja(f->con(), "950000", "31.12.2024", st), ledger::IshodKnjizenja::Odustao);
        QCOMPARE(f->messages.texts(),
                 QStringList{"Nalog 950000 je već proknjižen u glavnu knjigu; knjiženje briše njegove stavke iz "
                             "glavne knjige. Nastaviti?"});
        QCOMPARE(sve(), pre);

        f->messages.answer(MsgYes);
        QCOMPARE(ledger::KnjiziNalogZatvaranja(f->con(), "950000", "31.12.2024", st),
                 ledger::IshodKnjizenja::Proknjizeno);
        QCOMPARE(f->redovi("SELECT COUNT(*) FROM Promet WHERE Nalog = '950000'"), QStringList{"0"});
        // No header of the ledger over no lines, until the order is posted again.
        QCOMPARE(f->redovi("SELECT COUNT(*) FROM PrometBr WHERE Nalog = '950000'"), QStringList{"0"});
        // Numbering follows the lines in Nalog, which had none; the three removed from the ledger
        // don't count, or the numbers would be 4 and 5.
        QCOMPARE(f->redovi("SELECT RedBroj FROM Nalog ORDER BY RedBroj"), (QStringList{"1", "2"}));
    }

    // The closing run twice, each time posted into the ledger: the second
    // run takes the first's lines and header out, and its posting leaves
    // one header whose totals are its lines', the balances as after one run.
    void closingRunTwiceKeepsOneHeaderWithItsLines()
    {
        // The accounts used by the closing lines are opened here because this test goes on to post
        // into the ledger through KnjizenjeNaloga. Tests that stop at Nalog do without them.
        for (const char* k : {"6010", "5010", "6990", "5990", "710", "712", "7200", "7240", "721", "4810", "3410"})
            QVERIFY(f->konto(QLatin1String(k), QStringLiteral("konto")));
        QVERIFY(f->zaglavlje("Promet", "100"));
        QVERIFY(promet("6010", "0", "1000"));
        QVERIFY(promet("5010", "600", "0"));
        auto fin = f->fin();
        QVERIFY(fin);
        // Puts the header's totals beside the count and the debit sum of its lines. Doubled lines
        // would change the last two parts, and a second header would give a second row.
        const QString zaglavlje = QStringLiteral(
            "SELECT h.Nalog || '|' || CAST(h.UkupnoDuguje AS NUMERIC(19,2)) || '|' || CAST(h.UkupnoPotrazuje AS "
            "NUMERIC(19,2)) || '|' || (SELECT COUNT(*) FROM Promet p WHERE p.Nalog = h.Nalog) || '|' || (SELECT "
            "SUM(p.Duguje) FROM Promet p WHERE p.Nalog = h.Nalog) FROM PrometBr h WHERE h.Nalog = '950000'");
        QStringList prvi;
        for (int run = 0; run < 2; ++run) {
            // On the second run the ledger already holds the first run's closing lines. They are
            // left out by their promena, so the same 1000 and 600 are found again.
            const QList<StavkaZatvaranja> st = izracunaj(ParametriZatvaranja::podrazumevani(true, 2024));
            // Needed on the second run, when order 950000 is in the ledger and the posting asks
            // before taking it out.
            f->messages.answer(MsgYes);
            QCOMPARE(ledger::KnjiziNalogZatvaranja(f->con(), "950000", "31.12.2024", st),
                     ledger::IshodKnjizenja::Proknjizeno);
            // Checked before the order goes back into the ledger: on the second run this shows
            // that the old header went with its lines.
            QCOMPARE(f->redovi("SELECT COUNT(*) FROM PrometBr WHERE Nalog = '950000'"), QStringList{"0"});
            ledger::KnjizenjeNaloga k(f->con(), *fin, QStringLiteral("Nalog"));
            QVERIFY(k.KnjiziNalog(QStringLiteral("950000")));
            const QStringList h = f->redovi(zaglavlje);
            QCOMPARE(h.size(), 1);
            // The first run's row is the measure for the second, so no fixed text of the totals is
            // needed for either database.
            if (run == 0)
                prvi = h;
            else
                QCOMPARE(h, prvi);
        }
        ado::Recordset rs;
        QVERIFY(rs.open("SELECT Konto, SUM(Duguje) - SUM(Potrazuje) FROM Promet GROUP BY Konto ORDER BY Konto",
                        f->con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly));
        QStringList ostaje;
        for (; !rs.eof(); rs.moveNext()) {
            const Money saldo = MojModul::NzIznos(rs.value(1));
            if (!saldo.isZero())
                ostaje << rs.value(0).toString() + "|" + saldo.toString(2);
        }
        // Debit less credit, so both are credit balances: 364 of profit and 36 of tax. A doubled
        // closing would leave other accounts open as well.
        QCOMPARE(ostaje, (QStringList{"3410|-364.00", "4810|-36.00"}));
    }

    // A set with no amount (all lines zero, or none) writes nothing and
    // asks nothing: no header is made, and an order of that number in the
    // ledger or being entered keeps its lines.
    void setWithNoAmountWritesNothing_data()
    {
        // An empty tabela means that no order 920001 exists beforehand; otherwise it names the
        // table that gets a header and one line. With prazan the list has no lines at all, without
        // it two zero lines.
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<bool>("prazan");
        QTest::newRow("no order yet, zero lines") << QString() << false;
        QTest::newRow("no order yet, no lines") << QString() << true;
        QTest::newRow("order being entered") << "Nalog" << false;
        QTest::newRow("order in the ledger") << "Promet" << false;
    }
    void setWithNoAmountWritesNothing()
    {
        QFETCH(QString, tabela);
        QFETCH(bool, prazan);
        if (!tabela.isEmpty()) {
            QVERIFY(f->zaglavlje(tabela, "920001", 92));
            // The line that must survive. A posting that cleared the old lines before looking at
            // the amounts would lose it.
            QVERIFY(f->stavka(tabela, "920001", 1, "1320", "0", "7"));
        }
        const QStringList pre = sve();
        QList<StavkaZatvaranja> st;
        if (!prazan)
            st = {linija("211203", "0", "0"), linija("735003", "0", "0")};
        QVERIFY(!ledger::imaIznosZaKnjizenje(st));
        QCOMPARE(ledger::KnjiziNalogZatvaranja(f->con(), "920001", "31.12.2024", st),
                 ledger::IshodKnjizenja::NistaZaKnjizenje);
        // Holds for the order in the ledger too, where a set with amounts would bring up the
        // question.
        QVERIFY(f->messages.texts().isEmpty());
        QCOMPARE(sve(), pre);
        // sve() doesn't read PrometBr, so the ledger's header is counted on its own.
        QCOMPARE(f->redovi("SELECT COUNT(*) FROM PrometBr WHERE Nalog = '920001'"),
                 QStringList{tabela == u"Promet" ? "1" : "0"});
        // One amount is enough to post.
        st << linija("1320", "0", "0.01") << linija("5010", "0.01", "0");
        QVERIFY(ledger::imaIznosZaKnjizenje(st));
    }

    void zeroLineSkipsItsNumberAndLongTextsAreCut()
    {
        const QString dug(QString(120, QLatin1Char('o')));
        // The third line is zero, and the others balance: 1 + 2 + 3 against 6.
        QList<StavkaZatvaranja> st{linija("6010", "1", "0"), linija("6020", "2", "0"), linija("6030", "0", "0"),
                                   linija("6040", "3", "0", dug), linija("6990", "0", "6")};
        st[1].dokument = QString(40, QLatin1Char('d'));
        st[1].partner = QStringLiteral("12");
        st[3].partner = QStringLiteral("PARTNER8");
        QCOMPARE(ledger::KnjiziNalogZatvaranja(f->con(), "950000", "31.12.2024", st),
                 ledger::IshodKnjizenja::Proknjizeno);
        // The zero line uses up number 3 without being written, so RedBroj keeps the position in
        // the list. A partner longer than six characters is cut, PARTNER8 to PARTNE.
        QCOMPARE(f->redovi("SELECT RedBroj, Partner FROM Nalog ORDER BY RedBroj"),
                 (QStringList{"1|<null>", "2|12", "4|PARTNE", "5|<null>"}));
        // Of the 120 characters 100 are kept, and of the 40 in Dokument 30; the cut is made
        // silently, the outcome still being Proknjizeno.
        QCOMPARE(f->redovi("SELECT Opis FROM Nalog WHERE RedBroj = 4"), QStringList{QString(100, QLatin1Char('o'))});
        QCOMPARE(f->redovi("SELECT Dokument FROM Nalog WHERE RedBroj = 2"), QStringList{QString(30, QLatin1Char('d'))});
    }

    void badInputsWriteNothing_data()
    {
        QTest::addColumn<QString>("broj");
        QTest::addColumn<QString>("datum");
        // The order type is read from the number, so a letter in front makes it unreadable.
        QTest::newRow("type not a number") << "X50000" << "31.12.2024";
        // There is no month 13.
        QTest::newRow("date not a date") << "950000" << "31.13.2024";
    }
    void badInputsWriteNothing()
    {
        QFETCH(QString, broj);
        QFETCH(QString, datum);
        const QList<StavkaZatvaranja> st{linija("6010", "10", "0"), linija("6990", "0", "10")};
        int greska = 0;
        QCOMPARE(ledger::KnjiziNalogZatvaranja(f->con(), broj, datum, st, &greska), ledger::IshodKnjizenja::Greska);
        // Both rows end with code 13, which the caller receives through the last argument and the
        // message repeats.
        QCOMPARE(ledger::porukaNeproknjizeno(greska), QStringLiteral("Obračun nije proknjizen, desila se greska:13"));
        // The tables start out empty, so not even a header may have been left by the refused call.
        QCOMPARE(sve(), QStringList{});
    }

    void failureOnThirdLineChangesNothing()
    {
        // A database rule that refuses one account stands in for any failure.
        if (f->postgres()) {
            QVERIFY(f->con().execute(
                "CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN IF NEW.Konto = '6666' THEN "
                "RAISE EXCEPTION 'odbijeno'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
            QVERIFY(f->con().execute("CREATE TRIGGER odbij BEFORE INSERT ON Nalog FOR EACH ROW EXECUTE FUNCTION odbij()"));
        } else {
            QVERIFY(f->con().execute("CREATE TRIGGER odbij BEFORE INSERT ON Nalog WHEN NEW.Konto = '6666' "
                                     "BEGIN SELECT RAISE(ABORT, 'odbijeno'); END"));
        }
        // The order stands in both places, so the posting has old lines in Nalog and in the ledger
        // to remove. The refusal must bring back both, besides undoing the new lines.
        QVERIFY(f->zaglavlje("Nalog", "950000", 95));
        QVERIFY(f->stavka("Nalog", "950000", 1, "2020", "1", "0"));
        QVERIFY(f->zaglavlje("Promet", "950000", 95));
        QVERIFY(f->stavka("Promet", "950000", 2, "2020", "1", "0"));
        const QStringList pre = sve();
        // The first two lines are accepted before 6666 is refused, so an unchanged state can't
        // come from a check made ahead of the writing.
        const QList<StavkaZatvaranja> st{linija("6010", "10", "0"), linija("6020", "0", "5"),
                                         linija("6666", "0", "5")};
        f->messages.answer(MsgYes);
        int greska = 0;
        QCOMPARE(ledger::KnjiziNalogZatvaranja(f->con(), "950000", "31.12.2024", st, &greska),
                 ledger::IshodKnjizenja::Greska);
        // Only that a code is given matters here; its value depends on the database.
        QVERIFY(greska != 0);
        QCOMPARE(sve(), pre);
    }

    void postedOrderLeavesTaxAndProfit()
    {
        for (const char* k : {"6010", "5010", "6990", "5990", "710", "712", "7200", "7240", "721", "4810", "3410"})
            QVERIFY(f->konto(QLatin1String(k), QStringLiteral("konto")));
        QVERIFY(f->zaglavlje("Promet", "100"));
        QVERIFY(promet("6010", "0", "1000"));
        QVERIFY(promet("5010", "600", "0"));
        const QList<StavkaZatvaranja> st = izracunaj(ParametriZatvaranja::podrazumevani(true, 2024));
        // The first posting puts the lines into Nalog, the second, further down, carries them into
        // the ledger. The balances are read after both.
        QCOMPARE(ledger::KnjiziNalogZatvaranja(f->con(), "950000", "31.12.2024", st),
                 ledger::IshodKnjizenja::Proknjizeno);
        auto fin = f->fin();
        QVERIFY(fin);
        ledger::KnjizenjeNaloga k(f->con(), *fin, QStringLiteral("Nalog"));
        QVERIFY(k.KnjiziNalog(QStringLiteral("950000")));
        // Every account's balance after the posting; only tax and profit remain.
        ado::Recordset rs;
        QVERIFY(rs.open("SELECT Konto, SUM(Duguje) - SUM(Potrazuje) FROM Promet GROUP BY Konto ORDER BY Konto",
                        f->con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly));
        QStringList ostaje;
        for (; !rs.eof(); rs.moveNext()) {
            const Money saldo = MojModul::NzIznos(rs.value(1));
            if (!saldo.isZero())
                ostaje << rs.value(0).toString() + "|" + saldo.toString(2);
        }
        // Both are credit balances, 36 of tax and 364 of profit after tax, together the 400 by
        // which revenue exceeded expense.
        QCOMPARE(ostaje, (QStringList{"3410|-364.00", "4810|-36.00"}));
    }
};

// The moc file has to be included below, because a class with Q_OBJECT is defined in this source
// file and not in a header.
VRK_TEST_GUILESS_MAIN(TstZatvaranjeGodine)
#include "tst_zatvaranjegodine.moc"
