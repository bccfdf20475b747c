// The journal form's invoice entry for its order, headless: the entry form
// (a stand-in under its registered name) opened with the order's number and
// date, the rows it saved posted into the order's lines after the last one,
// nothing while a line is being edited, and a refused line reported with
// the order and the book as they were.
#include "testsupport/TestMain.h"
#include "master/tests/MasterFixture.h"

#include "core/registry/Forme.h"
#include "core/settings/Opcije.h"
#include "db/Vrednosti.h"
#include "ledger/vatposting/KontaPdvNaloga.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "vat/forms/VatForme.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace vrk;

// The first argument is the name of a test slot below, kept as a string, so the compiler won't
// notice when a slot is renamed and this entry is not.
VRK_KNJIGA_SE_NE_SLAZE("aRefusedLineIsReportedAndLeavesNothing", "Knjiga ulaznih računa, ",
                       "the rows' lines go into the journal order being entered (its lines table Nalog), which reaches "
                       "the ledger only when the order is booked, so the VAT book is ahead of the VAT accounts until "
                       "then");
VRK_KNJIGA_SE_NE_SLAZE("issuedInvoicesOfTheOrder", "Knjiga izlaznih računa, ",
                       "the rows' lines go into the journal order being entered (its lines table Nalog), which reaches "
                       "the ledger only when the order is booked, so the VAT book is ahead of the VAT accounts until "
                       "then");
VRK_KNJIGA_SE_NE_SLAZE("receivedInvoicesEnteredAndPosted", "Knjiga ulaznih računa, ",
                       "the rows' lines go into the journal order being entered (its lines table Nalog), which reaches "
                       "the ledger only when the order is booked, so the VAT book is ahead of the VAT accounts until "
                       "then");

class TstUnosRacunaNaloga : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;
    // Both record sets are opened on this connection, while the helpers read through f->con(). It
    // is declared before rs0 and rs1 because members are destroyed in reverse order, so the sets
    // go before their connection.
    std::unique_ptr<ado::Connection> conNaloga;   // the journal form's own
    // rs0 is the order's header row and rs1 its lines. pokreni hands them on as raw pointers, so
    // ownership stays here.
    std::unique_ptr<ado::Recordset> rs0, rs1;
    std::unique_ptr<QWidget> frm;
    QLineEdit* grid = nullptr;
    QVariantList argumenti;   // of the last entry form opened
    int otvaranja = 0;
    QList<QVariantMap> noviRedovi;   // what the entry form saves

    // Needs the order to be in the database already, so nalog() comes first. The sets stay members
    // because the form under test works on them after this returns, and the tests then look at
    // rs1's position and edit mode.
    bool otvoriNalog(const QString& nalog)
    {
        rs0 = std::make_unique<ado::Recordset>();
        rs1 = std::make_unique<ado::Recordset>();
        if (!rs0->open(QStringLiteral("SELECT * FROM NalogBr WHERE Nalog = ?"), *conNaloga, ado::CursorType::Static,
                       ado::LockType::Optimistic, {nalog})
            || !rs1->open(QStringLiteral("SELECT * FROM Nalog WHERE Nalog = ? ORDER BY RedBroj"), *conNaloga,
                          ado::CursorType::Static, ado::LockType::Optimistic, {nalog}))
            return false;
        rs1->setUniqueTable(QStringLiteral("Nalog"));
        return true;
    }
    bool nalog(const QString& broj, int vrsta, int stavki)
    {
        if (!f->con().execute(QStringLiteral("INSERT INTO NalogBr (Nalog, Vrsta, DatumNaloga) VALUES (?, ?, ?)"),
                              {broj, vrsta, QDate(2025, 3, 15)}))
            return false;
        for (int i = 1; i <= stavki; ++i)
            if (!f->con().execute(QStringLiteral("INSERT INTO Nalog (Nalog, RedBroj, Konto, Duguje, Potrazuje) "
                                                 "VALUES (?, ?, '2410', 0, 0)"),
                                  {broj, i}))
                return false;
        return true;
    }
    // Opens the form under test by its registered name: received invoices for true, issued ones
    // for false. The arguments go by position: the journal window, the header set, the lines set
    // and the widget standing in for the grid. otvoriNalog has to run first, otherwise two of
    // these pointers are null.
    app::Ishod pokreni(bool bUra)
    {
        return app::otvoriFormu(bUra ? QStringLiteral("frmFin.UnosURac_GK") : QStringLiteral("frmFin.UnosIRac_GK"),
                                {QVariant::fromValue<QObject*>(frm.get()), QVariant::fromValue<QObject*>(rs0.get()),
                                 QVariant::fromValue<QObject*>(rs1.get()), QVariant::fromValue<QObject*>(grid)},
                                true);
    }
    QStringList stavke(const QString& nalog)
    {
        QStringList out;
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT RedBroj, Konto, Duguje, Potrazuje, Protokol FROM Nalog WHERE Nalog = ? "
                                    "AND RedBroj > 2 ORDER BY RedBroj"),
                     f->con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {nalog}))
            return {f->con().lastErrorText()};
        for (; !rs.eof(); rs.moveNext())
            out << QStringList{rs.value(0).toString(), MojModul::NzTekst(rs.value(1)),
                               MojModul::NzIznos(rs.value(2)).toString(2), MojModul::NzIznos(rs.value(3)).toString(2),
                               MojModul::NzTekst(rs.value(4))}
                       .join(u'|');
        return out;
    }
    // The entry form: saves the prepared rows into the book set it was given.
    void zamenaUnosa(const char* ime)
    {
        // The lambda reads noviRedovi when the form is opened and not when it is registered, so a
        // test can change the rows between two runs. It captures this, so the registration must
        // not outlive the test object.
        app::registrujFormu(QLatin1String(ime), [this](const QVariantList& a, bool) {
            ++otvaranja;
            argumenti = a;
            // The book set arrives as a void pointer, which carries no type to check: the cast
            // holds only if the pointer was made from an ado::Recordset*. The set still belongs to
            // the caller.
            auto* rs = static_cast<ado::Recordset*>(a.value(0).value<void*>());
            for (const QVariantMap& r : noviRedovi) {
                if (!rs->addNew())
                    return app::Ishod::greska(-1, QStringLiteral("addNew"));
                rs->setValue(QStringLiteral("Nalog"), a.value(5));
                rs->setValue(QStringLiteral("Datum"), a.value(6));
                // Zero marks the row as not yet posted. A null here would make the posting pass
                // the row over.
                rs->setValue(QStringLiteral("Protokol"), 0);
                rs->setValue(QStringLiteral("Tip"), a.value(1));
                rs->setValue(QStringLiteral("RedBroj"), 1);
                // The test's own columns are set after the defaults, so they win when both name
                // the same column. Doubles are turned into Money first, which lets the tests write
                // plain numbers such as 121.0.
                for (auto it = r.begin(); it != r.end(); ++it)
                    rs->setValue(it.key(), it.value().typeId() == QMetaType::Double
                                               ? QVariant::fromValue(Money::fromDouble(it.value().toDouble()))
                                               : it.value());
                if (!rs->update())
                    return app::Ishod::greska(-1, rs->activeConnection()->lastErrorText());
            }
            return app::Ishod::ok();
        });
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    // The real forms are registered once for the whole class; the two entry forms are put in place
    // and taken away around each test.
    void initTestCase() { vat::registrujForme(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::MasterFixture>();
        if (!f->openWorking(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        app::appState().Godina = QStringLiteral("2025");
        conNaloga = std::make_unique<ado::Connection>();
        QVERIFY(conNaloga->open(db::runState().KonekcijaBaze));
        frm = std::make_unique<QWidget>();
        // Just the accounts that these tests reach are filled in. The form hands them over as a
        // dynamic property, so the name KontaPdv and the type held in the variant must both match
        // what the reader asks for.
        ledger::KontaPdvNaloga k;
        k.KontoPDV28 = QStringLiteral("2700");
        k.KontoKupciPdv = QStringLiteral("2020");
        k.KontoPDV48 = QStringLiteral("4700");
        k.KontoPorez7 = QStringLiteral("4710");
        k.KontoPorez15 = QStringLiteral("4715");
        frm->setProperty("KontaPdv", QVariant::fromValue(k));
        auto* l = new QVBoxLayout(frm.get());
        // This field ahead of the grid gives the window another widget that can hold the focus, so
        // the later check that the grid has it proves something.
        l->addWidget(new QLineEdit);
        grid = new QLineEdit;
        l->addWidget(grid);
        frm->show();
        frm->activateWindow();
        // A widget reports focus only while its window is active, so the test waits for that
        // before it goes on.
        QVERIFY(QTest::qWaitForWindowActive(frm.get()));
        otvaranja = 0;
        argumenti.clear();
        noviRedovi.clear();
        zamenaUnosa("frmK_URAC1");
        zamenaUnosa("frmK_IRAC1");
    }
    void cleanup()
    {
        app::odjaviFormu(QStringLiteral("frmK_URAC1"));
        app::odjaviFormu(QStringLiteral("frmK_IRAC1"));
        // The record sets are closed before their connection, and both connections are done with
        // before the fixture goes. The grid is a child of the window and is deleted with it;
        // init() sets the pointer anew.
        rs0.reset();
        rs1.reset();
        frm.reset();
        conNaloga.reset();
        f.reset();
    }

    void receivedInvoicesEnteredAndPosted()
    {
        QVERIFY(nalog(QStringLiteral("300315"), 30, 12));
        QVERIFY(otvoriNalog(QStringLiteral("300315")));
        rs1->moveFirst();
        // A total of 121.00 with 21.00 of deductible VAT gives 121.00 to the supplier's credit,
        // 21.00 to VAT and the remaining 100.00 to cost.
        noviRedovi = {{{"IznosRn", 121.0}, {"PorOdbi", 21.0}, {"PdvOS", 21.0}, {"KontoKD", "4330"},
                       {"Konto", "5500"}, {"Partner", "0012"}}};
        QVERIFY(pokreni(true).uspeh);
        QCOMPARE(otvaranja, 1);
        // Argument 0 is the pointer to the book set and has no fixed value to compare, so the
        // check starts at argument 1, the Tip. The number and date at the end are those nalog()
        // stored in the header.
        QCOMPARE(argumenti.mid(1), (QVariantList{1, true, true, true, QStringLiteral("300315"), QDate(2025, 3, 15)}));
        const QString kljuc = MojModul::NzTekst(f->con().scalar(QStringLiteral("SELECT Protokol FROM ura")));
        // For Tip 1 the key is 800000000 + 30000000 + Record, so it starts with 83 whatever small
        // Record the database gave the row.
        QCOMPARE(kljuc.left(2), QStringLiteral("83"));
        QCOMPARE(stavke(QStringLiteral("300315")).mid(10),
                 (QStringList{"13|4330|0.00|121.00|" + kljuc, "14|2700|21.00|0.00|" + kljuc,
                              "15|5500|100.00|0.00|" + kljuc}));
        // The form's lines are read again and stand on the last one.
        QCOMPARE(rs1->recordCount(), 15);
        QCOMPARE(rs1->value(QStringLiteral("RedBroj")).toInt(), 15);
        QVERIFY(grid->hasFocus());
        QVERIFY(f->messages.shown().isEmpty());

        // The entry form closed without a save: nothing more.
        noviRedovi.clear();
        // The entry form does open here, which brings otvaranja to 2, but it saves no row, and the
        // invoice posted before is not posted again.
        QVERIFY(pokreni(true).uspeh);
        QCOMPARE(rs1->recordCount(), 15);

        // A line being edited: no entry form at all.
        rs1->moveFirst();
        // Setting a value without calling update() leaves the line in edit mode, the state in
        // which the run must do nothing.
        rs1->setValue(QStringLiteral("Opis"), QStringLiteral("u izmeni"));
        QVERIFY(rs1->editMode() != ado::EditMode::None);
        // Doing nothing counts as success. The count below is still 2, from the two earlier runs,
        // so the entry form was not opened a third time.
        QVERIFY(pokreni(true).uspeh);
        QCOMPARE(otvaranja, 2);
    }

    void issuedInvoicesOfTheOrder()
    {
        QVERIFY(nalog(QStringLiteral("250315"), 25, 0));
        QVERIFY(otvoriNalog(QStringLiteral("250315")));
        // No KontoKD is given, and the order ends with three lines: customer 121.00, output VAT
        // 21.00 and revenue 100.00. There are no lower-rate amounts, so the accounts with a suffix
        // get no lines.
        noviRedovi = {{{"IznosRn", 121.0}, {"PorObvez", 21.0}, {"Konto", "6020"}, {"Partner", "0012"}}};
        QVERIFY(pokreni(false).uspeh);
        QCOMPARE(otvaranja, 1);
        const QStringList s = stavke(QStringLiteral("250315"));
        QStringList bezKljuca;
        // Fields 0 to 3 are kept and the key is cut off, since it depends on the Record the
        // database gave the row.
        for (const QString& l : s)
            bezKljuca << l.section(u'|', 0, 3);
        // Lines 1 and 2 are hidden by the reader; the order had none before.
        QCOMPARE(bezKljuca, (QStringList{"3|6020|0.00|100.00"}));
        QCOMPARE(rs1->recordCount(), 3);
    }

    void aRefusedLineIsReportedAndLeavesNothing()
    {
        QVERIFY(nalog(QStringLiteral("300315"), 30, 2));
        QVERIFY(otvoriNalog(QStringLiteral("300315")));
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN "
                                              "IF NEW.Konto = 'XX' THEN RAISE EXCEPTION 'odbijena stavka'; END IF; "
                                              "RETURN NEW; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON Nalog FOR EACH ROW "
                                              "EXECUTE FUNCTION odbij()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON Nalog WHEN NEW.Konto = 'XX' "
                                              "BEGIN SELECT RAISE(ABORT, 'odbijena stavka'); END")}));
        // The first row gives three good lines. The second gets its supplier and VAT lines in
        // before its cost line on XX is refused, so five lines have to be undone, not just one.
        noviRedovi = {{{"IznosRn", 121.0}, {"PorOdbi", 21.0}, {"PdvOS", 21.0}, {"KontoKD", "4330"}, {"Konto", "5500"}},
                      {{"IznosRn", 60.5}, {"PorOdbi", 10.5}, {"PdvOS", 10.5}, {"KontoKD", "4330"}, {"Konto", "XX"}}};
        QVERIFY(!pokreni(true).uspeh);
        // Comparing the whole list of titles also shows that the failure was reported once and not
        // a second time.
        QCOMPARE(f->messages.titles(), QStringList{QStringLiteral("Izvestaj o gresci")});
        QVERIFY2(f->messages.texts().first().contains(QStringLiteral("Greška kod knjiženja ulaznih računa: ")),
                 qPrintable(f->messages.texts().first()));
        QVERIFY(stavke(QStringLiteral("300315")).isEmpty());
        // The entry form had saved both rows before the posting began, so they stay in the book,
        // and their zero keys leave them open for the next run.
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM ura WHERE Protokol = 0")).toInt(), 2);
        QCOMPARE(rs1->recordCount(), 2);

        // Mended, the next run posts both rows.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TRIGGER odbij%1").arg(f->postgres() ? " ON Nalog" : "")}));
        // With nothing new to save, the run has only the two rows left over from the failure. They
        // give three lines each, and with the two old ones the order has eight.
        noviRedovi.clear();
        QVERIFY(pokreni(true).uspeh);
        QCOMPARE(stavke(QStringLiteral("300315")).size(), 6);
        QCOMPARE(rs1->recordCount(), 8);
    }
};

VRK_TEST_MAIN(TstUnosRacunaNaloga)
#include "tst_unosracunanaloga.moc"
