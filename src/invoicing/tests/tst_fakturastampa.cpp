// The invoice engine's print data on both databases: the print options of
// setupf (made where missing, failures logged without a box) and their
// setting into the report, the service print views of the working year,
// and the list of the delivery notes one invoice billed ("Specifikacija").
#include "testsupport/TestMain.h"
#include "FakturaFixture.h"

#include "core/registry/Forme.h"
#include "core/schema/SystemSchema.h"
#include "db/ErrorReport.h"
#include "db/PoglediUsluga.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "reports/engine/ReportTypes.h"
#include "platform/dialogs/MessageService.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtTest/QTest>

using namespace vrk;

// Each test function runs once per dialect row, and init and cleanup run around every single data
// row. The tests drop setupf, count rows and insert fixed keys such as IDSetup 1, so they rely on
// init building a new fixture each time. Anything that must be undone belongs in cleanup, because
// a failed QVERIFY or QCOMPARE returns from the test at once.
class TstFakturaStampa : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::FakturaFixture> f;
    // Filled only by sistemska(); it stays null in tests that work without a system database.
    // runState().conSisBaza points into this object, so it has to live as long as a test may load
    // options through that pointer.
    std::unique_ptr<test::TestDatabase> sistem;

    // Gives the whole log as one string. A log that cannot be opened gives an empty string, so a
    // contains() check on it fails like an ordinary missing entry.
    QString logGresaka() const
    {
        QFile file(db::errorLogPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // A system database holding the template row of setupf, as the program's
    // administration makes it.
    bool sistemska()
    {
        // The same global row that init read, so the system database and the fixture's database
        // are of one dialect.
        QFETCH_GLOBAL(int, dialect);
        sistem = test::TestDatabase::create(dialect);
        if (!sistem || !app::SystemSchema::create(sistem->connection()))
            return false;
        // Only the address is handed over; ownership stays with sistem. A test must call this
        // before its first UcitajOpcije, which looks for the template row there.
        db::runState().conSisBaza = &sistem->connection();
        return true;
    }

private slots:
    // Global rows multiply with a test's own rows: copies() has four, so it runs four times for
    // each dialect.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::FakturaFixture>();
        if (!f->pripremi(dialect)) {
            // Dialect 3 is PostgreSQL, the only one that may be skipped.
            const bool pg = dialect == 3;
            // Released before the macros below, since QSKIP and QFAIL both return from init.
            f.reset();
            // Only a missing server setting skips. A PostgreSQL fixture that fails although the
            // setting is there is a real failure, as is any failure of another dialect.
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
    }
    void cleanup()
    {
        f.reset();
        sistem.reset();
        // The handler that deliveryNoteList registers captures that function's locals by
        // reference, so it must not stay registered once the function has returned. Done here, it
        // also happens when a check ends the test early.
        app::odjaviFormu(QStringLiteral("frmBrows"));
    }

    // An older database without setupf: the table is made, the system row
    // copied with the report names of the shared settings, and its texts printed.
    void missingTableTakesTheSystemRow()
    {
        QVERIFY(sistemska());
        // Values that differ from the built-in defaults show that the row was copied: Kopija is 2
        // here, while the local defaults give 1.
        QVERIFY(sistem->connection().execute(
            QStringLiteral("UPDATE setupf SET Potpis2 = 'Magacioner', TekstPosle = 'Hvala na poverenju', Kopija = 2")));
        // Must be written before the load, because the row takes its report names at the moment it
        // is made.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Faktura"), QStringLiteral("Report"),
                              QStringLiteral("Moja faktura"));
        QVERIFY(f->con().execute(QStringLiteral("DROP TABLE setupf")));
        invoicing::Faktura fa;
        fa.UcitajOpcije();
        QCOMPARE(fa.opcije().Potpis2, QStringLiteral("Magacioner"));
        QCOMPARE(fa.opcije().TekstPosle, QStringLiteral("Hvala na poverenju"));
        QCOMPARE(fa.opcije().Potpis1, QStringLiteral("Fakturisao:"));
        QCOMPARE(fa.opcije().Kopija, qint16(2));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM setupf")), 1);
        // The one "Report" setting lands in both Report and ReportUsluge, so both columns are read
        // back from the table.
        QCOMPARE(f->tekst(QStringLiteral("SELECT Report FROM setupf")), QStringLiteral("Moja faktura"));
        QCOMPARE(f->tekst(QStringLiteral("SELECT ReportUsluge FROM setupf")), QStringLiteral("Moja faktura"));
        QCOMPARE(f->tekst(QStringLiteral("SELECT Pagelen FROM setupf")), QStringLiteral("72"));
        // A second load finds the table and adds nothing.
        fa.UcitajOpcije();
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM setupf")), 1);
        QCOMPARE(f->messages.shown().size(), 0);
    }

    // English, with no row 2: the engine's English defaults are added and loaded.
    void englishDefaults()
    {
        QVERIFY(sistemska());
        invoicing::Faktura fa;
        // Must come before the load: the flag selects row IDSetup 2 in place of row 1.
        fa.setBEngleski(true);
        fa.UcitajOpcije();
        QCOMPARE(fa.opcije().Potpis1, QStringLiteral("Invoiced by"));
        QCOMPARE(fa.opcije().cUkupno, QStringLiteral("Netto Price:"));
        QCOMPARE(fa.opcije().cRabat, QStringLiteral("- Discount:"));
        QCOMPARE(fa.opcije().cPorez1, QStringLiteral("+ VAT:"));
        QCOMPARE(fa.opcije().cSvega, QStringLiteral("Total to pay:"));
        QCOMPARE(fa.opcije().Potpis2, QString());
        QCOMPARE(f->tekst(QStringLiteral("SELECT cTotal FROM setupf WHERE IDSetup = 2")), QStringLiteral("=Total amount:"));
        QCOMPARE(f->tekst(QStringLiteral("SELECT ReportUsluge FROM setupf WHERE IDSetup = 2")),
                 QStringLiteral("Faktura Usl"));
        // The empty table took the system's local row first.
        QCOMPARE(f->tekst(QStringLiteral("SELECT Potpis3 FROM setupf WHERE IDSetup = 1")), QStringLiteral("Kupac"));
    }

    // Without any system row the local defaults are added.
    void localDefaultsWithoutASystemRow()
    {
        // sistemska() is not called, so there is no template row to copy and the engine's own
        // texts have to fill row 1.
        invoicing::Faktura fa;
        fa.UcitajOpcije();
        QCOMPARE(fa.opcije().Potpis1, QStringLiteral("Fakturisao:"));
        QCOMPARE(fa.opcije().cPorez1, QStringLiteral("PDV:"));
        QCOMPARE(fa.opcije().Kopija, qint16(1));
        QCOMPARE(f->tekst(QStringLiteral("SELECT ReportMP FROM setupf WHERE IDSetup = 1")), QStringLiteral("Faktura MP1"));
    }

    void copies_data()
    {
        // A QVariant column lets the null case sit beside the numbers; an invalid QVariant stands
        // for SQL NULL.
        QTest::addColumn<QVariant>("kopija");
        QTest::addColumn<int>("ocekivano");
        QTest::newRow("null") << QVariant() << 1;
        QTest::newRow("0") << QVariant(0) << 1;
        QTest::newRow("-3") << QVariant(-3) << 1;
        QTest::newRow("3") << QVariant(3) << 3;
    }
    void copies()
    {
        QFETCH(QVariant, kopija);
        QFETCH(int, ocekivano);
        // The invalid variant is swapped for a null that carries the int type, so the parameter is
        // bound with a type even when it has no value.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO setupf (IDSetup, Potpis1, Kopija) VALUES (1, 'P', ?)"),
                                 {kopija.isValid() ? kopija : QVariant(QMetaType::fromType<int>())}));
        invoicing::Faktura fa;
        fa.UcitajOpcije();
        // Shows that the inserted row was the one loaded. Without this check the three rows
        // expecting 1 would also pass on the defaults, whose Kopija is 1 too.
        QCOMPARE(fa.opcije().Potpis1, QStringLiteral("P"));
        // Null and anything below 1 count as one copy, so -3 gives 1, while 3 stays 3.
        QCOMPARE(int(fa.opcije().Kopija), ocekivano);
    }

    // A table that cannot be read: the failure texts, a log line, no box;
    // the fourth signature and the copies stay as they were.
    void failureIsLoggedNotShown()
    {
        // A good load comes first, so that Potpis4 and Kopija hold values that can be told apart
        // from defaults when the second load fails.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO setupf (IDSetup, Potpis1, Potpis4, cSvega, Kopija) "
                                                "VALUES (1, 'Izdao', 'Vozac', 'Za uplatu', 4)")));
        invoicing::Faktura fa;
        fa.UcitajOpcije();
        QCOMPARE(fa.opcije().Potpis4, QStringLiteral("Vozac"));
        QVERIFY(f->con().execute(QStringLiteral("DROP TABLE setupf")));
        // The table exists again, so it is not made anew, but it has none of the expected columns
        // and reading it fails.
        QVERIFY(f->con().execute(QStringLiteral("CREATE TABLE setupf (Nesto INTEGER)")));
        fa.UcitajOpcije();
        const invoicing::OpcijeStampe& o = fa.opcije();
        // These are the failure texts, not the defaults of a new row: "Fakturisao" has no colon
        // here, and the loaded "Izdao" and "Za uplatu" are replaced.
        QCOMPARE(QStringList({o.Potpis1, o.Potpis2, o.Potpis3, o.cUkupno, o.cRabat, o.cPorez1, o.cSvega, o.TekstPre}),
                 QStringList({"Fakturisao", "Robu izdao", "Kupac", "Ukupno:", "- Rabat", "+ Porez", "Svega:", ""}));
        QCOMPARE(o.Potpis4, QStringLiteral("Vozac"));
        QCOMPARE(int(o.Kopija), 4);
        QVERIFY(logGresaka().contains(QStringLiteral("cFaktura::UcitajOpcije")));
        QCOMPARE(f->messages.shown().size(), 0);
    }

    // The options set into the report's fields.
    void renderedIntoTheReport()
    {
        // The user name goes on a second line under the first signature, as the Potpis1 check
        // below expects.
        app::appState().KorisnikIme = QStringLiteral("Petar Petrović");
        // Two columns are empty on purpose, because they act differently: an empty Potpis2 clears
        // its field and hides its line, while an empty cRabat leaves the label of the report
        // definition alone.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO setupf (IDSetup, TekstPosle, Potpis1, Potpis2, Potpis3, "
                                                "Direktor, cRabat, cSvega) VALUES (1, 'Dno', 'Izdao', '', 'Kupac', "
                                                "'Marko', '', 'Za uplatu')")));
        QVERIFY(f->glava(1, QStringLiteral("F-1")));
        QVERIFY(f->glava(2, QStringLiteral("F-2")));
        // Set before the heads are opened, so that the recordset carries type 4 for the second
        // one.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET TipuPDV = 4 WHERE Broj = 2")));
        QVERIFY(f->otvori(1));
        reports::Report r(QStringLiteral("Faktura"));
        // No "Direktor" field: that change is passed over.
        for (const char* ime : {"TekstDnofix", "Potpis1", "linPotpis1", "Potpis2", "linPotpis2", "Potpis3", "linPotpis3",
                                "RabatLabel", "SvegaLabel", "FSvega", "FUkupno"})
            r.addField(QString::fromLatin1(ime), reports::SectionNo::Detail)->setText(QStringLiteral("def"));
        f->faktura->setInstrukcija(QStringLiteral("IBAN ME25"));
        f->faktura->UcitajOpcijeuVsr(&r);
        // Ask only for names added in the loop above, as the field is used without a check.
        auto tekst = [&r](const char* ime) { return r.field(QString::fromLatin1(ime))->text(); };
        QCOMPARE(tekst("TekstDnofix"), QStringLiteral("Dno\r\nIBAN ME25"));
        QCOMPARE(tekst("Potpis1"), QStringLiteral("Izdao\nPetar Petrović"));
        QVERIFY(r.field(QStringLiteral("linPotpis1"))->visible);
        QCOMPARE(tekst("Potpis2"), QString());
        QVERIFY(!r.field(QStringLiteral("linPotpis2"))->visible);
        QCOMPARE(tekst("Potpis3"), QStringLiteral("Kupac"));
        QCOMPARE(tekst("RabatLabel"), QStringLiteral("def"));
        QCOMPARE(tekst("SvegaLabel"), QStringLiteral("Za uplatu"));
        // A goods invoice keeps the definition's totals.
        QCOMPARE(tekst("FSvega"), QStringLiteral("def"));

        // Output-VAT type 4: no bottom text, no instruction.
        f->rs0->moveNext();
        QCOMPARE(f->rs0->value(QStringLiteral("Broj")).toInt(), 2);
        f->faktura->UcitajOpcijeuVsr(&r);
        QCOMPARE(tekst("TekstDnofix"), QString());
    }

    // Service invoices: the totals from the lines' prices with VAT from 2013 on.
    void serviceTotalsByYear_data()
    {
        QTest::addColumn<QString>("godina");
        QTest::addColumn<QString>("svega");
        // The two years lie on either side of the change: 2012 keeps the definition's text, 2013
        // gets the formula.
        QTest::newRow("2012") << QStringLiteral("2012") << QStringLiteral("def");
        QTest::newRow("2013") << QStringLiteral("2013") << QStringLiteral("=SUM(IznosSaPdv)");
    }
    void serviceTotalsByYear()
    {
        QFETCH(QString, godina);
        QFETCH(QString, svega);
        // Godina is text, and it is set before the fields are filled because it decides which
        // totals apply.
        app::appState().Godina = godina;
        invoicing::Faktura fa;
        fa.setRacunUsluge(true);
        reports::Report r(QStringLiteral("Faktura Usl"));
        for (const char* ime : {"FSvega", "FUkupno"})
            r.addField(QString::fromLatin1(ime), reports::SectionNo::ReportFooter)->setText(QStringLiteral("def"));
        fa.UcitajOpcijeuVsr(&r);
        QCOMPARE(r.field(QStringLiteral("FSvega"))->text(), svega);
        // The formula gives the amount before discount and without VAT. With 118 including VAT, 18
        // of VAT and 20 of discount it is 118 - 18 + 20 = 120. The texts are compared exactly,
        // upper and lower case included.
        if (godina == QLatin1String("2013"))
            QCOMPARE(r.field(QStringLiteral("FUkupno"))->text(),
                     QStringLiteral("=Sum(IznosSaPDV) - Sum(IznosPoreza) + Sum(RabatIz)"));
    }

    // The service views of the working year's generation; the 2013 ones
    // bring the marker and the titles of untitled heads.
    void serviceViewsByYear()
    {
        ado::Connection& c = f->con();
        // A head with neither items nor a title, for the title and row count checks below.
        QVERIFY(c.execute(QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument, Promena, Datum, Partner, Objekat, Iznos) "
                                         "VALUES (1, 'U-1', 229, ?, '000002', '01', 0)"),
                          {QDate(2013, 2, 1)}));
        // The older year has to run first: the check that the marker is absent can only hold
        // before the 2013 views are made.
        app::appState().Godina = QStringLiteral("2012");
        invoicing::Faktura fa;
        fa.KreirajUpitRacuniSviUsluge();
        const QString stari = db::pogledStavkiUsluga(db::OblikUsluga::Stari);
        QVERIFY(db::catalogHasRelation(c, stari, db::RelationKind::TableOrView));
        QVERIFY(!db::catalogHasRelation(c, db::oznakaUsluga2013(), db::RelationKind::TableOrView));
        // The 2012 generation leaves the title alone; tekst gives "null" for the value the insert
        // left out.
        QCOMPARE(f->tekst(QStringLiteral("SELECT Naslov FROM RacunU0")), QStringLiteral("null"));

        // The object made under 2012 is kept, so this also shows that the year is read at each
        // call and not once at construction.
        app::appState().Godina = QStringLiteral("2013");
        fa.KreirajUpitRacuniSviUsluge();
        for (const QString& v : db::poglediUsluga(db::OblikUsluga::Od2013))
            QVERIFY2(db::catalogHasRelation(c, v, db::RelationKind::TableOrView), qPrintable(v));
        QVERIFY(db::catalogHasRelation(c, db::oznakaUsluga2013(), db::RelationKind::TableOrView));
        // The title is filled in with the head's Promena, 229.
        QCOMPARE(f->tekst(QStringLiteral("SELECT Naslov FROM RacunU0")), QStringLiteral("Vrsta 229"));
        // Twice the same: made again without a fault; the head without
        // items is one row with its title.
        fa.KreirajUpitRacuniSviUsluge2();
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::pogledStavkiUsluga(db::OblikUsluga::Od2013))),
                 1);
    }

    // The delivery notes of one invoice, by date then number, with their total.
    void deliveryNoteList()
    {
        ado::Connection& c = f->con();
        // Only partner 000002 is entered, so the note of 999999 finds no partner and drops out of
        // the list.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('000002', 'Kupac A')")}));
        // Amounts are text so that novac can turn them into money values, and a null pointer
        // becomes SQL NULL. The faktura member goes into the Profaktura column, which ties a note
        // to its invoice.
        struct Glava
        {
            int broj;
            const char* dokument;
            int promena;
            QDate datum;
            const char* partner;
            const char* iznos;
            const char* faktura;
        };
        // Rows 1, 2, 3 and 7 belong in the list; each of the others misses it by one condition.
        // The apostrophe in O'12 checks that the number is quoted properly when it reaches the
        // SQL, and O12 must not match it.
        const QList<Glava> glave = {
            {1, "O-3", 222, QDate(2024, 5, 2), "000002", "49.5", "O'12"},
            {2, "O-1", 222, QDate(2024, 5, 3), "000002", "250.5", "O'12"},
            {3, "O-2", 222, QDate(2024, 5, 2), "000002", "100", "O'12"},
            {4, "O-4", 222, QDate(2024, 5, 2), "999999", "1000", "O'12"},  // unknown partner
            {5, "F-9", 225, QDate(2024, 5, 2), "000002", "1000", "O'12"},  // an invoice, not a note
            {6, "O-5", 222, QDate(2024, 5, 2), "000002", "7", "O12"},      // another invoice's note
            {7, "O-6", 222, QDate(2024, 5, 4), "000002", nullptr, "O'12"}, // no amount
        };
        for (const Glava& g : glave)
            QVERIFY2(c.execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Partner, Objekat, "
                                              "Iznos, Profaktura) VALUES (?, ?, ?, ?, ?, '01', ?, ?)"),
                               {g.broj, QString::fromLatin1(g.dokument), g.promena, g.datum,
                                QString::fromLatin1(g.partner),
                                g.iznos ? test::FakturaFixture::novac(QString::fromLatin1(g.iznos))
                                        : QVariant(QMetaType::fromType<double>()),
                                QString::fromUtf8(g.faktura)}),
                     qPrintable(c.lastErrorText()));
        QStringList dokumenti;
        QString naslov;
        int otvaranja = 0;
        // Stands in for the browse window: argument 0 is the recordset and argument 1 the title.
        // It reads the rows during the call and keeps only copies of the texts.
        app::registrujFormu(QStringLiteral("frmBrows"), [&](const QVariantList& a, bool modalno) {
            ++otvaranja;
            auto* rs = qobject_cast<ado::Recordset*>(a.value(0).value<QObject*>());
            for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                dokumenti << rs->value(QStringLiteral("Dokument")).toString();
            naslov = a.value(1).toString();
            Q_UNUSED(modalno);
            return app::Ishod::ok();
        });

        // Cancel: the view is made, nothing is shown.
        invoicing::Faktura fa;
        const QString dok = QStringLiteral("O'12");
        // The answer is set before the call, since the question is asked inside it.
        f->messages.answer(MsgCancel);
        fa.SpecifikacijaOtpremnica(dok);
        QVERIFY(db::catalogHasRelation(c, QStringLiteral("SpecifikacijaOtpremnica"), db::RelationKind::TableOrView));
        QCOMPARE(otvaranja, 0);
        QCOMPARE(f->messages.last().title, QStringLiteral("Otpremnice"));
        QCOMPARE(f->messages.last().text, QStringLiteral("Štampa specifikacije otpremnica po fakturi br. O'12"));

        // "Excel": the browse window with the list; the view is used as it is.
        f->messages.answer(MsgNo);
        fa.SpecifikacijaOtpremnica(dok);
        QCOMPARE(otvaranja, 1);
        // 2 May has O-2 and O-3, put in order by number although O-3 was inserted first; then come
        // O-1 of 3 May and O-6 of 4 May. The note without an amount is still listed.
        QCOMPARE(dokumenti, QStringList({"O-2", "O-3", "O-1", "O-6"}));
        // 49.5 + 250.5 + 100 = 400, with the missing amount adding nothing. The decimal sign
        // follows the default locale, so the expected text is built with it.
        const QString ukupno = QStringLiteral("400") + QLocale().decimalPoint() + QStringLiteral("00");
        QCOMPARE(naslov, QStringLiteral("Specifikacija otpremnica po fakturi br. O'12 Ukupno: ") + ukupno);

        // An invoice that billed no note: no window, no message.
        const int kutija = int(f->messages.shown().size());
        f->messages.answer(MsgNo);
        fa.SpecifikacijaOtpremnica(QStringLiteral("X-1"));
        QCOMPARE(otvaranja, 1);
        QCOMPARE(int(f->messages.shown().size()), kutija + 1);
    }
};

// The .moc include below is needed because a class with Q_OBJECT is declared in a .cpp file, and
// it must follow the class.
VRK_TEST_MAIN(TstFakturaStampa)
#include "tst_fakturastampa.moc"
