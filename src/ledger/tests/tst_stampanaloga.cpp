// The print of one journal order on both databases: the rows handed to the
// report (names joined from the lines' side, only the order asked, in line
// order, from the ledger or from the orders being entered), the message when
// the statement cannot be opened, and the report "Nalog" of the shipped
// definitions through the real report window.
#include "testsupport/TestMain.h"
#include "testsupport/IzlazIzvestaja.h"
#include "LedgerFixture.h"
#include "core/settings/IzvozniFolder.h"
#include "ledger/KnjizenjeNaloga.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/Report.h"
#include "reports/window/frmPrint.h"

#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

using namespace vrk;
using ledger::KnjizenjeNaloga;

// The tests replace the printer KnjizenjeNaloga hands its recordset to. init installs one that
// copies title, condition, columns and rows into the fields below, a test calls StampajNalog and
// then compares the fields. This works because the printer runs inside that call. Two tests swap
// it again: one renders the shipped definition, the other clears it to reach the real window.
class TstStampaNaloga : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::LedgerFixture> f;

    // What reached the report.
    int stampano = 0;
    // These hold the last print only, while stampano counts the prints since init.
    QString naslov, uslov;
    // A row is kept as "order|line|account|account name|partner name|debit", so the credit side
    // isn't compared through it.
    QStringList kolone, redovi;

    // The chain stops at the first insert that fails, and init then fails with it. Order 8 is
    // there to show that other orders stay out. Order 7 exists in both Promet and Nalog with
    // different dates and amounts, so reading the wrong pair of tables changes the result.
    bool knjige()
    {
        using M = QVariantMap;
        return f->konto(QStringLiteral("2020"), QStringLiteral("Kupci u zemlji"), true)
               && f->konto(QStringLiteral("2410"), QStringLiteral("Tekući račun"))
               && f->partner({{"Partner", "0012"}, {"NazivFirme", "Alfa"}})
               && f->zaglavlje(QStringLiteral("Promet"), QStringLiteral("7"), 10, QDate(2024, 3, 5))
               // Stored out of order: the print follows the line numbers.
               && f->stavka(QStringLiteral("Promet"), QStringLiteral("7"), 2, QStringLiteral("2410"), QStringLiteral("0"),
                            QStringLiteral("1234.5"), M{{"Dokument", "R-15"}})
               && f->stavka(QStringLiteral("Promet"), QStringLiteral("7"), 1, QStringLiteral("2020"),
                            QStringLiteral("1234.5"), QStringLiteral("0"),
                            M{{"Partner", "0012"}, {"Dokument", "R-15"}, {"Opis", "Račun 15"}})
               // An account missing from the chart still prints, without a name.
               && f->stavka(QStringLiteral("Promet"), QStringLiteral("7"), 3, QStringLiteral("9999"), QStringLiteral("10"),
                            QStringLiteral("0"), M{{"Partner", "0099"}})
               && f->zaglavlje(QStringLiteral("Promet"), QStringLiteral("8"))
               && f->stavka(QStringLiteral("Promet"), QStringLiteral("8"), 1, QStringLiteral("2410"), QStringLiteral("5"),
                            QStringLiteral("0"))
               && f->zaglavlje(QStringLiteral("Nalog"), QStringLiteral("7"), 10, QDate(2024, 4, 1))
               && f->stavka(QStringLiteral("Nalog"), QStringLiteral("7"), 1, QStringLiteral("2410"), QStringLiteral("77"),
                            QStringLiteral("0"));
    }

private slots:
    // Each row is one database, and the whole set of tests runs once per row.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::LedgerFixture>();
        if (!f->open(dialect)) {
            // Released first because QSKIP returns from init at once.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // The partner codes in the books, "0012" and "0099", are four characters long.
        app::konfiguracija().DuzinaPartner = 4;
        QVERIFY(f->pripremiKnjige());
        QVERIFY(knjige());
        // One test object serves all the tests, so the count would otherwise carry over from the
        // previous one.
        stampano = 0;
        KnjizenjeNaloga::postaviStampac([this](const QString& n, const QString& u, std::shared_ptr<ado::Recordset> rs) {
            ++stampano;
            naslov = n;
            uslov = u;
            kolone.clear();
            redovi.clear();
            // PostgreSQL folds unquoted names to lower case, so names are compared in lower case
            // on both databases.
            for (int i = 0; i < rs->fieldCount(); ++i)
                kolone << rs->field(i).name().toLower();
            // A null name becomes "<null>", which keeps a failed join distinct from an empty name.
            for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                redovi << QStringList{MojModul::NzTekst(rs->value(QStringLiteral("Nalog"))),
                                      MojModul::NzTekst(rs->value(QStringLiteral("RedBroj"))),
                                      MojModul::NzTekst(rs->value(QStringLiteral("Konto"))),
                                      MojModul::NzTekst(rs->value(QStringLiteral("NazivKonta")), QStringLiteral("<null>")),
                                      MojModul::NzTekst(rs->value(QStringLiteral("NazivFirme")), QStringLiteral("<null>")),
                                      MojModul::NzIznos(rs->value(QStringLiteral("Duguje"))).toString(2)}
                                  .join(u'|');
        });
    }
    void cleanup()
    {
        // The printer is set on the class, not on the fixture, so it would outlive this test if it
        // weren't cleared here.
        KnjizenjeNaloga::postaviStampac({});
        f.reset();
    }

    void rowsOfTheOrder()
    {
        KnjizenjeNaloga::StampajNalog(QStringLiteral("7"), QStringLiteral("Promet"));
        QCOMPARE(stampano, 1);
        QCOMPARE(naslov, QStringLiteral("Nalog za knjiženje br. "));
        QCOMPARE(uslov, QStringLiteral(" datum naloga 05.03.2024"));
        QCOMPARE(kolone, (QStringList{"nalog", "datumnaloga", "redbroj", "konto", "partner", "dokument", "opis", "datum",
                                      "promena", "duguje", "potrazuje", "rj", "nazivkonta", "nazivfirme"}));
        QCOMPARE(redovi, (QStringList{"7|1|2020|Kupci u zemlji|Alfa|1234.50", "7|2|2410|Tekući račun|<null>|0.00",
                                      "7|3|9999|<null>|<null>|10.00"}));

        // The orders being entered print from their own pair of tables.
        KnjizenjeNaloga::StampajNalog(QStringLiteral("7"), QStringLiteral("nalog"));
        // The name was passed as "nalog", so its case doesn't matter. The April date comes from
        // the header in Nalog; the Promet order 7 has 5 March.
        QCOMPARE(uslov, QStringLiteral(" datum naloga 01.04.2024"));
        QCOMPARE(redovi, QStringList{"7|1|2410|Tekući račun|<null>|77.00"});

        // An order without lines still reaches the report, without a date.
        KnjizenjeNaloga::StampajNalog(QStringLiteral("x'1"), QStringLiteral("Promet"));
        // The quote in the order number must reach the database as part of the value. Spliced in
        // bare it would end the literal, and a message would appear instead of a third print.
        QCOMPARE(stampano, 3);
        QCOMPARE(uslov, QStringLiteral(" datum naloga "));
        QVERIFY(redovi.isEmpty());
        QVERIFY(f->messages.shown().isEmpty());
    }

    void statementThatCannotOpen()
    {
        // Only the three line tables are ever named; a missing table is an error too.
        KnjizenjeNaloga::StampajNalog(QStringLiteral("7"), QStringLiteral("Robno"));
        // The line table tPromet stays, so the second failure comes from the header table the
        // statement also reads.
        QVERIFY(f->con().execute(QStringLiteral("DROP TABLE tPrometBr")));
        KnjizenjeNaloga::StampajNalog(QStringLiteral("7"), QStringLiteral("tPromet"));
        QCOMPARE(stampano, 0);
        // One message per failed call, and the printer isn't reached in either case.
        QCOMPARE(f->messages.texts(), (QStringList{QStringLiteral("Greška u otvaranju izveštaja za štampu naloga"),
                                                   QStringLiteral("Greška u otvaranju izveštaja za štampu naloga")}));
    }

    // The shipped report over the rows: every line, both names, the totals.
    void reportDefinition()
    {
        KnjizenjeNaloga::postaviStampac([](const QString&, const QString&, std::shared_ptr<ado::Recordset> rs) {
            reports::ReportError greska;
            auto r = reports::DefinitionLoader::load(QStringLiteral(VRK_REPORT_DEFINITIONS "/Finansijsko.xml"),
                                                     QStringLiteral("Nalog"), &greska);
            QVERIFY2(r, qPrintable(greska.message()));
            // The report gets a bare pointer; the shared pointer parameter keeps the rows alive
            // until rendering ends.
            r->setRecordset(rs.get());
            reports::Document doc;
            QCOMPARE(int(r->render(doc)), int(reports::RenderStatus::Done));
            QStringList t;
            for (const reports::Page& p : doc.pages)
                for (const reports::PageItem& i : p.items)
                    if (i.kind == reports::PageItem::Text)
                        t << i.text;
            // The list is searched for whole texts, so "7" must stand alone in an item and isn't
            // met by a longer number.
            for (const char* s : {"Nalog za knjiženje br. ", "7", "Kupci u zemlji", "Alfa", "9999", "R-15", "Račun 15",
                                  "05.03.2024", "Stavki: 3"})
                QVERIFY2(t.contains(QString::fromUtf8(s)), s);
            // Debit 1,244.50 against credit 1,234.50: the balance shows 10.
            QVERIFY2(t.filter(QRegularExpression(QStringLiteral("^1.244,50$|^1,244.50$"))).size() == 1,
                     qPrintable(t.join(u'/')));
            QVERIFY(t.filter(QRegularExpression(QStringLiteral("^10[.,]00$"))).size() == 2);
        });
        KnjizenjeNaloga::StampajNalog(QStringLiteral("7"), QStringLiteral("Promet"));
    }

    // The real report window: the title, the order number and the date in
    // the file written from the output dialog.
    void throughReportWindow()
    {
        KnjizenjeNaloga::postaviStampac({});
        const QString fajl = QDir(app::IzvozniFolder()).filePath(QStringLiteral("Nalog.htm"));
        // A file left by an earlier run would let the checks pass without anything being written.
        QFile::remove(fajl);
        // Set up before the print, because the file is opened as soon as StampajNalog returns.
        test::izlazUHtml();
        KnjizenjeNaloga::StampajNalog(QStringLiteral("7"), QStringLiteral("Promet"));
        QFile in(fajl);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(in.readAll());
        // Here a substring is enough, since the texts stand among HTML markup.
        for (const char* s : {"Nalog za knjiženje br.", "datum naloga 05.03.2024", "Tekući račun", "Alfa"})
            QVERIFY2(html.contains(QString::fromUtf8(s)), s);
        QVERIFY(f->messages.shown().isEmpty());
    }
};

VRK_TEST_MAIN(TstStampaNaloga)
#include "tst_stampanaloga.moc"
