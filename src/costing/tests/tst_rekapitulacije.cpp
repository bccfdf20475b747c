// The costing recapitulations on both databases: the rows and totals of the
// reports, which lines each report leaves out, the filter's bound values and
// the item-price table.
#include "testsupport/TestMain.h"
#include "../../goods/tests/PostingFixture.h"

#include "costing/reports/UpitiRekapitulacije.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"

#include <QtTest/QTest>

using namespace vrk;
using namespace vrk::costing;

// Checks the statements that UpitiRekapitulacije builds for report tabs 1 to 9 by running them on
// a small, hand-calculated set of costings. init() loads three headers and two lines afresh for
// each test, and the tests add to these or narrow them by a filter. A built query carries a main
// and a totals statement, each with its own parameter list, and redovi() runs one of them and
// turns the rows into text. For tabs 8 and 9 the opened recordset goes through CeneArtikala first,
// and redoviIz() reads the table it returns.
class TstRekapitulacije : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;

    // The rows as text, each value as the database gives it, numbers to
    // four decimals, so that both databases can be compared with one text.
    static QString tekst(const QVariant& v)
    {
        if (v.isNull())
            return QStringLiteral("-");
        // The time part is dropped, so a date and a date with time compare equal.
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return v.toDate().toString(Qt::ISODate);
        // Money is a type of its own inside the QVariant, so it is unwrapped before the general
        // number conversion is tried.
        if (v.typeId() == qMetaTypeId<Money>())
            return QString::number(v.value<Money>().toDouble(), 'f', 4);
        bool ok = false;
        const double d = v.toDouble(&ok);
        // Text that happens to look like a number stays text: supplier '0001' must not become
        // 1.0000.
        if (ok && v.typeId() != QMetaType::QString)
            return QString::number(d, 'f', 4);
        const QString s = v.toString();
        // A date may also arrive as text; "2025-03-10 00:00:00" is cut to "2025-03-10". The length
        // is tested first, so positions 4 and 7 exist when they are read.
        return s.length() >= 10 && s.at(4) == u'-' && s.at(7) == u'-' ? s.left(10) : s;
    }
    // A statement that fails gives one marker row instead of an empty list. Tests that expect no
    // rows at all would otherwise pass on a broken statement.
    QStringList redovi(const QString& sql, const QVariantList& p, const QStringList& polja)
    {
        ado::Recordset rs;
        if (!rs.open(sql, f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, p)) {
            qWarning("%s\n%s", qPrintable(sql), qPrintable(f->con().lastErrorText()));
            return {QStringLiteral("<greška>")};
        }
        return redoviIz(rs, polja);
    }
    // Expects an open recordset, starts from its first row wherever it stood, and leaves it at the
    // end. Values are looked up by column name, so the order in the SELECT does not matter.
    static QStringList redoviIz(ado::Recordset& rs, const QStringList& polja)
    {
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (const QString& p : polja)
                r << tekst(rs.value(p));
            out << r.join(u'|');
        }
        return out;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    // Builds a new database before every test, so rows added by one test cannot reach the totals
    // of another.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            f.reset();
            if (dialect == 3 && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        // The values passed in must follow this column order. The first line below is 10 pieces
        // invoiced at 4 with 10 percent discount, 0.40 of costs per piece and a selling price of
        // 6.05.
        const QString linija = QStringLiteral(
            "INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Kolicina, FakCena, Rabat, ZavTrosak, Cena, r_izn, "
            "pdr_izn, Marza) VALUES (%1)");
        // Costing 1 is the complete case. Costing 3 is the only one with U_Objekat set, and its
        // line names tariff 'ZZ', which has no row in Tarife.
        QVERIFY(f->izvrsi(
            {QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa) VALUES ('P1', 'Opsta', 21)"),
             QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, PIB) VALUES ('0001', 'Dobavljac', '1')"),
             QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Partner) "
                            "VALUES (1, 105, 'R-1', '2025-03-10', '02', '0001')"),
             // A header without lines.
             QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Partner) "
                            "VALUES (2, 105, 'R-2', '2025-03-11', '02', '0001')"),
             // A line whose tariff is missing.
             QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Partner, U_Objekat) "
                            "VALUES (3, 105, 'R-3', '2025-04-02', '02', '0001', '01')"),
             linija.arg(QStringLiteral("1, 1, 1, 'P1', 10, 4, 10, 0.40, 6.05, 10.50, 0, 10")),
             linija.arg(QStringLiteral("3, 1, 2, 'ZZ', 2, 5, 0, 0, 8, 1, 0, 15"))}));
    }
    void cleanup() { f.reset(); }

    void retailLineThroughTheReports()
    {
        FilterRekapitulacije filter;
        filter.doDatuma = QDate(2025, 12, 31);
        // Tab 7: a costing without lines shows as a row without an item.
        UpitRekapitulacije u = UpitiRekapitulacije(7, false, filter);
        const QStringList polja7{QStringLiteral("Sifra"), QStringLiteral("FaktVr"), QStringLiteral("RabatIzn"),
                                 QStringLiteral("ZavTros"), QStringLiteral("Prodajna"), QStringLiteral("NazivArtikla")};
        QStringList r = redovi(u.glavni, u.parametri, polja7);
        // Sorted here, so the comparison does not depend on the order in which a database returns
        // the rows.
        r.sort();
        // Item 1: 10 × 4 = 40 invoiced, 10 percent of it is 4, costs are 10 × 0.40 = 4 and sales
        // 10 × 6.05 = 60.50. The row of dashes comes from header 2, which has no lines.
        QCOMPARE(r, (QStringList{QStringLiteral("-|-|-|-|-|-"),
                                 QStringLiteral("1.0000|40.0000|4.0000|4.0000|60.5000|Artikal 1"),
                                 QStringLiteral("2.0000|10.0000|0.0000|0.0000|16.0000|Artikal 2")}));
        // The totals row uses 9999 in place of an item number, and its sums are 40 + 10 and 60.50
        // + 16.
        QCOMPARE(redovi(u.ukupno, u.parametriUkupno, polja7),
                 QStringList{QStringLiteral("9999.0000|50.0000|4.0000|4.0000|76.5000|Svi artikli")});

        // Tab 8: the item-price table skips the row without an item.
        u = UpitiRekapitulacije(8, false, filter);
        // Tab 8 has no totals statement, so callers must not try to run one.
        QVERIFY(u.ukupno.isEmpty());
        ado::Recordset rs;
        QVERIFY(rs.open(u.glavni, f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, u.parametri));
        auto cene = CeneArtikala(rs, false);
        QVERIFY(cene);
        // The cost share is taken on the discounted price: 4 less 10 percent is 3.60, and 0.40 /
        // 3.60 gives 11.111 percent, kept to three decimals. The purchase price is 3.60 + 0.40 =
        // 4.
        QCOMPARE(redoviIz(*cene, {QStringLiteral("Ident"), QStringLiteral("FaktCijena"), QStringLiteral("Rabat%"),
                                  QStringLiteral("ZavTroskovi%"), QStringLiteral("NabCijena"), QStringLiteral("Marza%"),
                                  QStringLiteral("ProdCijena")}),
                 (QStringList{QStringLiteral("1.0000|4.0000|10.0000|11.1110|4.0000|25.0000|6.0500"),
                              // Its margin's base is zero: that share stays empty.
                              QStringLiteral("2.0000|5.0000|0.0000|0.0000|5.0000|-|8.0000")}));

        // Tab 9 by supplier.
        u = UpitiRekapitulacije(9, false, filter);
        // The recordset is used a second time, so it is closed before the next statement is opened
        // on it.
        rs.close();
        QVERIFY2(rs.open(u.glavni, f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, u.parametri),
                 qPrintable(f->con().lastErrorText()));
        cene = CeneArtikala(rs, true);
        // With true as second argument the table has supplier columns, and the item stands under
        // Artikal as text: it prints as 1, where Ident above printed as 1.0000.
        QStringList r9 = redoviIz(*cene, {QStringLiteral("Dobavljac"), QStringLiteral("NazivFirme"),
                                          QStringLiteral("Artikal"), QStringLiteral("NabCijena")});
        r9.sort();
        QCOMPARE(r9, (QStringList{QStringLiteral("0001|Dobavljac|1|4.0000"), QStringLiteral("0001|Dobavljac|2|5.0000")}));
    }

    void whichLinesEachReportKeeps()
    {
        FilterRekapitulacije filter;
        filter.doDatuma = QDate(2025, 12, 31);
        // Tab 1: one row per costing with lines; the totals row's labels and date.
        UpitRekapitulacije u = UpitiRekapitulacije(1, false, filter);
        // The caller adds the ORDER BY, so the main statement has to end where one can follow. R-2
        // is missing because it has no lines. Nabavna for R-1 is 10 × (4 + 0.40) = 44.
        QCOMPARE(redovi(u.glavni + QStringLiteral(" ORDER BY KalkMp0.Dokument"), u.parametri,
                        {QStringLiteral("Dokument"), QStringLiteral("Prodajna"), QStringLiteral("Nabavna")}),
                 (QStringList{QStringLiteral("R-1|60.5000|44.0000"), QStringLiteral("R-3|16.0000|10.0000")}));
        // The date in the totals row is the filter's end date, not that of a document.
        QCOMPARE(redovi(u.ukupno, u.parametriUkupno,
                        {QStringLiteral("Objekat"), QStringLiteral("Dokument"), QStringLiteral("Datum"),
                         QStringLiteral("Prodajna")}),
                 QStringList{QStringLiteral("svi|Ukupno|2025-12-31|76.5000")});
        // Tabs 2 and 3 leave out the line without a tariff; 4 and 5 keep it.
        u = UpitiRekapitulacije(2, false, filter);
        QCOMPARE(redovi(u.glavni, u.parametri, {QStringLiteral("Dokument"), QStringLiteral("Osnovica")}),
                 QStringList{QStringLiteral("R-1|60.5000")});
        u = UpitiRekapitulacije(3, false, filter);
        // Osnovni is the r_izn of R-1's line, 10.50; the 1 on the line with tariff 'ZZ' is not in
        // it.
        QCOMPARE(redovi(u.glavni, u.parametri, {QStringLiteral("Tarifa"), QStringLiteral("Osnovni")}),
                 QStringList{QStringLiteral("P1|10.5000")});
        QCOMPARE(redovi(u.ukupno, u.parametriUkupno, {QStringLiteral("Tarifa"), QStringLiteral("Osnovica")}),
                 QStringList{QStringLiteral("Sum|60.5000")});
        u = UpitiRekapitulacije(5, false, filter);
        // Both costings have the same supplier, so 60.50 and 16 come together in one row.
        QCOMPARE(redovi(u.glavni, u.parametri, {QStringLiteral("NazivFirme"), QStringLiteral("Prodajna")}),
                 QStringList{QStringLiteral("Dobavljac|76.5000")});
        u = UpitiRekapitulacije(4, false, filter);
        QCOMPARE(redovi(u.ukupno, u.parametriUkupno, {QStringLiteral("Ime"), QStringLiteral("Fakturna")}),
                 QStringList{QStringLiteral("Sve kategorije ukupno|50.0000")});
        // Tab 6: only costings made from another store.
        u = UpitiRekapitulacije(6, false, filter);
        // This leaves costing 3 alone, with 2 × 8 = 16.
        QCOMPARE(redovi(u.glavni, u.parametri, {QStringLiteral("Objekat"), QStringLiteral("Prodajna")}),
                 QStringList{QStringLiteral("02|16.0000")});
    }

    // Tab 1 sums the lines per costing and then per store, document and
    // date: two costings sharing all three are one row, and the lines whose
    // header is gone are one row without them.
    void reportPerCostingGroups()
    {
        const QString linija = QStringLiteral(
            "INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Kolicina, FakCena, Rabat, ZavTrosak, Cena, r_izn, "
            "pdr_izn, Marza) VALUES (%1)");
        // Costing 4 repeats the store, document and date of costing 1. Numbers 98 and 99 have
        // lines but no header.
        QVERIFY(f->izvrsi(
            {QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Partner) "
                            "VALUES (4, 105, 'R-1', '2025-03-10', '02', '0001')"),
             linija.arg(QStringLiteral("4, 1, 1, 'P1', 1, 2, 0, 0, 3, 0, 0, 0")),
             linija.arg(QStringLiteral("98, 1, 1, 'P1', 1, 1, 0, 0, 1.25, 0, 0, 0")),
             linija.arg(QStringLiteral("99, 1, 2, 'P1', 2, 1, 0, 0.5, 2, 0, 0, 0"))}));
        // No date is set here. Lines without a header have no Datum that could meet a date
        // condition, so an end date would remove the very row this test looks for.
        const UpitRekapitulacije u = UpitiRekapitulacije(1, false, FilterRekapitulacije());
        QStringList r = redovi(u.glavni, u.parametri,
                               {QStringLiteral("Dokument"), QStringLiteral("Prodajna"), QStringLiteral("Nabavna"),
                                QStringLiteral("ZavTr")});
        r.sort();
        // Sales for the lines without a header are 1.25 + 2 × 2 = 5.25 and purchases 1 + 2 × (1 +
        // 0.5) = 4. R-1 joins two costings: 60.50 + 3 = 63.50.
        QCOMPARE(r, (QStringList{QStringLiteral("-|5.2500|4.0000|1.0000"), QStringLiteral("R-1|63.5000|46.0000|4.0000"),
                                 QStringLiteral("R-3|16.0000|10.0000|0.0000")}));
        // The totals must include the row without a header: 5.25 + 63.50 + 16 = 84.75.
        QCOMPARE(redovi(u.ukupno, u.parametriUkupno, {QStringLiteral("Prodajna"), QStringLiteral("Nabavna")}),
                 QStringList{QStringLiteral("84.7500|60.0000")});
    }

    void filterValues()
    {
        FilterRekapitulacije filter;
        // Falls between R-2 on 11 March and R-3 on 2 April, so the date alone decides that R-3 is
        // out.
        filter.doDatuma = QDate(2025, 3, 31);
        QVariantList p;
        // The condition starts with a space because it is appended to a statement. The date is
        // written into the text itself, which is why no bound value is expected next.
        QVERIFY(FormirajUslov(filter, p).startsWith(QLatin1String(" where KalkMp0.Datum <= ")));
        QVERIFY(p.isEmpty());
        UpitRekapitulacije u = UpitiRekapitulacije(1, false, filter);
        QCOMPARE(redovi(u.glavni, u.parametri, {QStringLiteral("Dokument")}), QStringList{QStringLiteral("R-1")});

        // A typed supplier or location is a bound value, never statement text.
        filter.dobavljac = QStringLiteral("O'B");
        // The supplier set just before holds an apostrophe, which would end the literal early if
        // it were pasted into the statement.
        filter.objekat = QStringLiteral("02");
        u = UpitiRekapitulacije(1, false, filter);
        QVERIFY(!u.glavni.contains(QLatin1String("O'B")));
        // The location comes before the supplier, whatever order the filter was filled in. Bound
        // values go by position, so this order has to match the placeholders.
        QCOMPARE(u.parametri, (QVariantList{QStringLiteral("02"), QStringLiteral("O'B")}));
        QCOMPARE(redovi(u.glavni, u.parametri, {QStringLiteral("Dokument")}), QStringList());
        // The totals statement of tab 1 needs one value more than its main statement, while tab 7
        // needs two, so the two lists cannot stand in for each other.
        QCOMPARE(u.parametriUkupno.size(), 3);
        QCOMPARE(UpitiRekapitulacije(7, false, filter).parametriUkupno.size(), 2);

        // Wholesale runs the same texts on its own tables.
        FilterRekapitulacije svi;
        // Runs all nine tabs, because a table name left unreplaced in one of them would not show
        // in the others.
        for (int tab = 1; tab <= 9; ++tab) {
            const UpitRekapitulacije vp = UpitiRekapitulacije(tab, true, svi);
            // The wholesale table is given the retail name as alias, so column references written
            // for KalkMP0 stay valid.
            QVERIFY(vp.glavni.contains(QLatin1String("Kalk0 AS KalkMP0")));
            QVERIFY(!vp.glavni.contains(QLatin1String("KalkMP0 AS")));
            // PostgreSQL does not accept names quoted in square brackets.
            QVERIFY(!vp.glavni.contains(u'['));
            // init() fills the retail tables only. An empty result thus shows that the statement
            // ran and that it read no retail rows.
            QCOMPARE(redovi(vp.glavni, vp.parametri, {QStringLiteral("Prodajna")}), QStringList());
        }
    }
};

VRK_TEST_MAIN(TstRekapitulacije)
#include "tst_rekapitulacije.moc"
