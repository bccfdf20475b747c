// The goods document form's bulk work over the lines of the document shown,
// headless on both databases: the footer totals, the recapitulation and the
// purchase-price costing against a stand-in dependent-cost dialog.
#include "testsupport/TestMain.h"
#include "../../tests/PostingFixture.h"

#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "goods/documents/frmRobno.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "testsupport/ScriptedMessageService.h"
#include "ui/dialogs/frmRekapitulacije.h"

#include <QtTest/QTest>
#include <QtCore/QAbstractItemModel>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace vrk;
using goods::frmRobno;

namespace {

// One line of a document as the data rows write it, filled by position, so the field order is part
// of every brace list below. A negative rabat or planCena stands for a database NULL, but the two
// are handled in different places: linija() converts rabat, while planCena is stored as given and
// only kalkulacija() turns it into NULL.
struct Linija
{
    double ulaz, izlaz, cena, nabCena, prodCena, planCena, iznosUlaz, rabat, stopa;
};

// What the dependent-cost dialog answers, and what it was handed.
struct Troskovi
{
    // Defaults mean a confirmed dialog with zero cost; cleanup() restores them after each test.
    bool ok = true;
    double iznos = 0, procenat = 0;
};
Troskovi g_troskovi;
// One entry per dialog opened, so its size shows whether and how often the form asked for costs.
// Each entry holds the arguments in order with the modal flag appended last.
QList<QVariantList> g_dijalozi;

// Registers a factory that answers at once with a plain QObject carrying three dynamic properties,
// so no window opens and nothing waits for input. g_troskovi is read when the factory runs, not
// when it is registered, which lets a test set the answer after this call.
void registrujDijalog()
{
    app::registrujFormu(QStringLiteral("frmKalkMPUvoz"), [](const QVariantList& a, bool modalno) {
        g_dijalozi << (a + QVariantList{modalno});
        auto* d = new QObject;
        d->setProperty("ztrOK", g_troskovi.ok);
        d->setProperty("ztrIznos", QVariant::fromValue(Money::fromDouble(g_troskovi.iznos)));
        d->setProperty("ztrProcenat", float(g_troskovi.procenat));
        app::Ishod i;
        i.forma = d;
        return i;
    });
}

} // namespace

// Both types travel through QTest data columns, which store them as QVariant, so they need to be
// metatypes. The declaration has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Linija)
Q_DECLARE_METATYPE(Troskovi)

class TstFrmRobnoZbirovi : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;

    // Protokol also serves as Broj, so two documents in one test differ in both. Partner '000001'
    // and amount 100 are fixed; a test that needs other header values updates the row afterwards,
    // as kalkulacija() does.
    bool dokument(int protokol, int promena, const QString& broj = QStringLiteral("D-1"))
    {
        return f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, "
                                               "Partner, Iznos, IznosPDV) VALUES (?, ?, ?, '01', ?, ?, '000001', 100, 0)"),
                                {protokol, protokol, promena, broj, QDate(2024, 3, 5)});
    }
    // Writes one line of article 1 with IznosIzlaz always 0, so an outgoing line never carries an
    // amount of its own.
    bool linija(int protokol, int rb, const Linija& l)
    {
        // Only rabat goes through this: -1 becomes NULL, while 0 stays a real zero rebate.
        const auto nula = [](double v) { return v < 0 ? QVariant() : QVariant(v); };
        return f->con().execute(
            QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, NabCena, "
                           "ProdCena, PlanCena, IznosUlaz, IznosIzlaz, Rabat, Stopa, Porez) "
                           "VALUES (?, ?, '01', 1, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 1)"),
            {protokol, rb, l.ulaz, l.izlaz, l.cena, l.nabCena, l.prodCena, l.planCena, l.iznosUlaz, nula(l.rabat),
             l.stopa});
    }
    // Opens the form on the given document without showing it. The form has no parent and is not
    // deleted here, even when Prikaz refuses; cleanup() finds it among the top-level widgets.
    frmRobno* otvori(qint16 prom, qint32 protokol)
    {
        auto* w = new frmRobno;
        QString b;
        qint32 tip = 0;
        if (!w->Prikaz(prom, tip, b, protokol))
            return nullptr;
        return w;
    }
    static QString podnozje(frmRobno* w, int kolona) { return w->grdStavke->column(kolona)->footerText(); }

private slots:
    // Global data: every test below runs once for each dialect row, on top of its own data rows.
    void initTestCase_data() { test::addDialectRows(); }
    // Builds a fresh fixture before every data row, so protocol numbers can start at 1 each time.
    // A PostgreSQL row without a configured server is skipped; any other failed preparation is a
    // test failure.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        // Adds document kinds 145 as incoming ('U') and 215 as outgoing ('I').
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(145, 'U', 1), test::PostingFixture::vrsta(215, 'I', 1)}));
        // The rights are shared by the whole process, so they are reset to their defaults before
        // the two needed here are granted.
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::prava().PravoNabavneCene = true;
    }
    void cleanup()
    {
        // topLevelWidgets() returns a list of its own, so deleting forms does not disturb the
        // loop. The forms go before the fixture is reset, because they display data from its
        // database.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmRobno*>(w))
                delete w;
        app::prava() = app::PravaKorisnika{};
        app::odjaviFormu(QStringLiteral("frmKalkMPUvoz"));
        g_dijalozi.clear();
        g_troskovi = {};
        f.reset();
    }

    // The footers by direction and layout.  Amounts fall back to quantity
    // times price where the lines carry none; a line with no rebate still
    // counts its VAT.
    void podnozja_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<bool>("marevanka");
        QTest::addColumn<QList<Linija>>("linije");
        // column: "iznos", "nabavna", "prodajna", "plan", "rabat", "pdv" -> footer text
        QTest::addColumn<QStringList>("ocekivano");
        //                      ulaz izlaz cena nab prod plan iznU rabat stopa
        QTest::newRow("ulaz") << 107 << false << QList<Linija>{{2, 0, 50, 50, 60, 0, 0, 10, 21}}
                              << QStringList{"iznos=100,00", "nabavna=100,00", "rabat=10,00", "pdv=18,90"};
        // The amount footer adds the carried 101,50 and 10. The rebate and VAT still start from
        // quantity times price: 10 % of 100 is 10, and VAT is 18,90 for the first line plus 2,10
        // for the second, whose rebate is NULL.
        QTest::newRow("ulaz sa iznosom i bez rabata")
            << 107 << false << QList<Linija>{{2, 0, 50, 50, 60, 0, 101.5, 10, 21}, {1, 0, 10, 10, 12, 0, 10, -1, 21}}
            << QStringList{"iznos=111,50", "nabavna=110,00", "rabat=10,00", "pdv=21,00"};
        // The selling footer is 2 x 50 from cena, not 2 x 60 from prodCena; rebate and VAT follow
        // from that 100.
        QTest::newRow("izlaz pod prodajnom cenom") << 215 << false << QList<Linija>{{0, 2, 50, 40, 60, 0, 0, 10, 21}}
                                                   << QStringList{"prodajna=100,00", "rabat=10,00", "pdv=18,90"};
        // The costs footer sums the line amounts, 10 + 5. The purchase footer is 90, which is 2 x
        // 40 + 1 x 10 at planCena, or the 105 at nabCena less those 15 of costs. The rebate is 10
        // % of the first line's 80, and VAT stays zero despite the 21 % rate.
        QTest::newRow("145 zavisni troskovi")
            << 145 << false << QList<Linija>{{2, 0, 45, 45, 45, 40, 10, 10, 21}, {1, 0, 15, 15, 15, 10, 5, 0, 21}}
            << QStringList{"Iznos Zav.tr=15,00", "nabavna=90,00", "rabat=8,00", "pdv=0,00"};
        // In this layout the plan value is 2 x 50 = 100 and the purchase value 2 x 45 = 90, the
        // rebate being the 10 between them. VAT is 21 % of 90, and 90 + 18,90 gives the selling
        // value 108,90.
        QTest::newRow("Marevanka ulaz")
            << 107 << true << QList<Linija>{{2, 0, 45, 45, 54.45, 50, 0, 10, 21}}
            << QStringList{"iznos=90,00", "nabavna=90,00", "prodajna=108,90", "plan=100,00", "rabat=10,00",
                           "pdv=18,90"};
    }
    void podnozja()
    {
        QFETCH(int, promena);
        QFETCH(bool, marevanka);
        QFETCH(QList<Linija>, linije);
        QFETCH(QStringList, ocekivano);
        QVERIFY(dokument(1, promena));
        int rb = 0;
        for (const Linija& l : linije)
            QVERIFY(linija(1, ++rb, l));
        frmRobno* w = otvori(qint16(promena), 1);
        QVERIFY(w);
        if (marevanka) {
            // The switch is read at opening; lay the grid out again under it.
            w->bMarevankaIni = true;
            // Forgetting which kind was laid out, then moving to the first record, is what brings
            // about the second layout. The column indexes read below belong to that new layout.
            w->mPromenaPrikaz = 0;
            w->rs0->moveFirst();
        }
        QVERIFY(w->grdStavke->columnFooters());
        for (const QString& o : ocekivano) {
            // Splits at the first '=' only: the name before it, the expected footer after it.
            const QString kolona = o.section(u'=', 0, 0), tekst = o.section(u'=', 1);
            int i = -1;
            if (kolona == QLatin1String("iznos"))
                i = w->iKolIznosUlaz;
            else if (kolona == QLatin1String("nabavna"))
                i = w->iKolNabCena;
            else if (kolona == QLatin1String("prodajna"))
                i = w->iKolProdCena;
            else if (kolona == QLatin1String("plan"))
                i = w->iKolPlanCena;
            else if (kolona == QLatin1String("rabat"))
                i = w->iKolRabat;
            else if (kolona == QLatin1String("pdv"))
                i = w->iKolStopa;
            else
                for (int k = 0; k < w->grdStavke->columnCount(); ++k)
                    if (w->grdStavke->column(k)->caption() == kolona)
                        i = k;
            // Still -1 means the current layout has no such column; the message names it.
            QVERIFY2(i >= 0, qPrintable(kolona));
            QCOMPARE(podnozje(w, i), tekst);
        }
    }

    // A document without lines shows no footers; the next one with lines
    // shows them again.
    void bezStavki()
    {
        QVERIFY(dokument(1, 107, QStringLiteral("A")));
        QVERIFY(dokument(2, 107, QStringLiteral("B")));
        QVERIFY(linija(1, 1, {2, 0, 50, 50, 60, 0, 0, 10, 21}));
        frmRobno* w = otvori(107, 2);
        QVERIFY(w);
        // Confirms that the form stands on the empty document, so the missing footers below are
        // not those of document 1.
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 2);
        QVERIFY(!w->grdStavke->columnFooters());
        // Document 1 comes first in the form's recordset, and it is the one with a line.
        w->rs0->moveFirst();
        QVERIFY(w->grdStavke->columnFooters());
        QCOMPARE(podnozje(w, w->iKolStopa), QStringLiteral("18,90"));
    }

    // A new document, begun by the mouse on a document with lines, shows
    // none of that document's totals: every footer is empty.
    void noviDokumentBezZbirova()
    {
        QVERIFY(dokument(1, 215));
        QVERIFY(linija(1, 1, {0, 2, 50, 40, 60, 0, 0, 10, 21}));
        frmRobno* w = otvori(215, 1);
        QVERIFY(w);
        // The click below is a real mouse event, so unlike the other tests this one shows the form
        // and waits until it is active.
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Checked beforehand so that empty footers at the end prove they were cleared, not that
        // they were never filled.
        QCOMPARE(podnozje(w, w->iKolProdCena), QStringLiteral("100,00"));
        auto* novi = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdNovi"));
        QVERIFY(novi && novi->isEnabled());
        QTest::mouseClick(novi, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        // Collects each footer still filled as "caption=text", so a failure names the columns that
        // kept a total.
        QStringList podnozja;
        for (int k = 0; k < w->grdStavke->columnCount(); ++k)
            if (!w->grdStavke->column(k)->footerText().isEmpty())
                podnozja << w->grdStavke->column(k)->caption() + u'=' + w->grdStavke->column(k)->footerText();
        QCOMPARE(podnozja, QStringList());
    }

    // Five rows in their order; the price difference is the selling value
    // less the purchase value, before the rebate.
    void rekapitulacija()
    {
        QVERIFY(dokument(1, 107, QStringLiteral("U-7")));
        QVERIFY(linija(1, 1, {2, 0, 60, 50, 60, 0, 0, 10, 21}));
        frmRobno* w = otvori(107, 1);
        QVERIFY(w);
        QString naslov;
        QStringList redovi;
        // Queued before the call because the recapitulation is modal: the lambda runs inside the
        // dialog's own event loop while RekapitulacijaDokumenta() is still waiting. The captured
        // locals stay alive throughout.
        QTimer::singleShot(0, this, [&] {
            auto* r = qobject_cast<frmRekapitulacije*>(QApplication::activeModalWidget());
            if (!r)
                return;
            naslov = r->windowTitle();
            const QAbstractItemModel* m = r->grid()->viewModel();
            // Rows with an empty first cell are passed over, so blank rows in the grid do not
            // count.
            for (int i = 0; i < m->rowCount(); ++i)
                if (!m->index(i, 0).data().toString().isEmpty())
                    redovi << m->index(i, 0).data().toString() + u'=' + m->index(i, 1).data().toString();
            // Closes the dialog; without it the call below would not return.
            r->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        });
        w->RekapitulacijaDokumenta();
        QCOMPARE(naslov, QStringLiteral("Rekapitulacija dokumenta broj U-7"));
        // 2 x 50 is 100 and 2 x 60 is 120, so the difference is 20. With the rebate of 10 taken
        // off the purchase value it would be 30. VAT is 21 % of 100 - 10.
        QCOMPARE(redovi, (QStringList{"Nabavna Vrednost:=100,00", "Rabata:=10,00", "Razlika u ceni=20,00",
                                      "Porez=18,90", "Prodajna Vrednost:=120,00"}));

        // A document gone meanwhile: the message, and no window.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM RobnoStavke WHERE Protokol = 1"),
                           QStringLiteral("DELETE FROM Robno WHERE Protokol = 1")}));
        naslov.clear();
        f->messages.clear();
        QObject straza;   // no window comes: the check must not outlive the test
        // Should a window come after all, it is closed so the test cannot hang, and its title
        // makes the last check fail.
        QTimer::singleShot(0, &straza, [&] {
            if (auto* r = qobject_cast<frmRekapitulacije*>(QApplication::activeModalWidget())) {
                naslov = r->windowTitle();
                r->reject();
            }
        });
        w->RekapitulacijaDokumenta();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Azuriranje nije uspelo")});
        QVERIFY(naslov.isEmpty());
    }

    // The lines of document 1 as "IznosUlaz NabCena ProdCena Cena" each.
    QStringList cene()
    {
        QStringList out;
        QSqlQuery q;
        if (!f->con().select(q, QStringLiteral("SELECT IznosUlaz, NabCena, ProdCena, Cena FROM RobnoStavke "
                                               "WHERE Protokol = 1 ORDER BY RedBroj")))
            return {QStringLiteral("?")};
        while (q.next()) {
            QStringList l;
            // NULL is kept apart from zero, and amounts are printed with four decimals so both
            // databases yield the same text.
            for (int i = 0; i < 4; ++i)
                l << (q.value(i).isNull() ? QStringLiteral("null")
                                          : MojModul::ZaokruziIznos(q.value(i), 4).toString(4));
            out << l.join(u' ');
        }
        return out;
    }

    // The costs spread evenly over the quantity: each unit's invoice price
    // plus the rounded unit cost.  The rounding remainder stays unspread; no
    // percentage resets the lines to their invoice prices; a cancelled
    // dialog changes nothing.
    void kalkulacija_data()
    {
        QTest::addColumn<Troskovi>("troskovi");
        QTest::addColumn<QList<Linija>>("linije");
        QTest::addColumn<QStringList>("ocekivano");
        //                                ulaz izlaz cena nab prod plan iznU rabat stopa
        const QList<Linija> dve{{3, 0, 1, 1, 1, 40, 7, 0, 21}, {1, 0, 1, 1, 1, 10, 7, 0, 21}};
        // 100 over 3 + 1 units is 25 each: the first line takes 75 and its price becomes 40 + 25 =
        // 65, the second takes 25 and becomes 10 + 25 = 35.
        QTest::newRow("100 na 3 i 1") << Troskovi{true, 100, 10} << dve
                                      << QStringList{"75.0000 65.0000 65.0000 65.0000",
                                                     "25.0000 35.0000 35.0000 35.0000"};
        // 10 / 3 rounds to 3.3333, and three times that is 9.9999, leaving 0.0001 unassigned.
        QTest::newRow("10 na 3 komada") << Troskovi{true, 10, 1} << QList<Linija>{{3, 0, 1, 1, 1, 40, 7, 0, 21}}
                                        << QStringList{"9.9999 43.3333 43.3333 43.3333"};
        // The amount of 100 is ignored when the percentage is 0: line amounts drop to zero and all
        // three prices return to planCena.
        QTest::newRow("bez procenta") << Troskovi{true, 100, 0} << dve
                                      << QStringList{"0.0000 40.0000 40.0000 40.0000",
                                                     "0.0000 10.0000 10.0000 10.0000"};
        // The line still receives its share, 4 x 25 = 100, but a NULL planCena makes all three
        // prices NULL.
        QTest::newRow("bez fakturne cene") << Troskovi{true, 100, 10} << QList<Linija>{{4, 0, 1, 1, 1, -1, 7, 0, 21}}
                                           << QStringList{"100.0000 null null null"};
        QTest::newRow("ponisteno") << Troskovi{false, 100, 10} << dve
                                   << QStringList{"7.0000 1.0000 1.0000 1.0000", "7.0000 1.0000 1.0000 1.0000"};
    }
    void kalkulacija()
    {
        QFETCH(Troskovi, troskovi);
        QFETCH(QList<Linija>, linije);
        QFETCH(QStringList, ocekivano);
        QVERIFY(dokument(1, 145, QStringLiteral("Z-1")));
        // The dialog is to receive the invoice number and total, so both are given values that
        // dokument() does not write.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Robno SET BrFakture = 'F-9', Iznos = 1000 WHERE Protokol = 1")));
        int rb = 0;
        for (Linija l : linije) {
            QVERIFY(linija(1, ++rb, l));
            // The -1 written by linija() is replaced by a real NULL. RedBroj alone identifies the
            // line because this test has one document.
            if (l.planCena < 0)
                QVERIFY(f->con().execute(QStringLiteral("UPDATE RobnoStavke SET PlanCena = NULL WHERE RedBroj = ?"), {rb}));
        }
        registrujDijalog();
        g_troskovi = troskovi;
        frmRobno* w = otvori(145, 1);
        QVERIFY(w);
        // isHidden() is asked instead of isVisible(), since a button on a form never shown is not
        // visible in any case.
        QVERIFY(!w->cmdZtr->isHidden());
        w->cmdZtr->click();
        QCOMPARE(g_dijalozi.size(), 1);
        const QVariantList& a = g_dijalozi.first();
        // The arguments in order: protocol, document kind, partner, invoice number and invoice
        // amount, then the modal flag added by the registered factory.
        QCOMPARE(a.value(0).toInt(), 1);
        QCOMPARE(a.value(1).toInt(), 145);
        QCOMPARE(a.value(2).toString(), QStringLiteral("000001"));
        QCOMPARE(a.value(3).toString(), QStringLiteral("F-9"));
        QCOMPARE(a.value(4).value<Money>(), Money::fromInt(1000));
        QVERIFY(a.value(5).toBool());
        QCOMPARE(cene(), ocekivano);
        // The grid must still have its model once the lines have been rewritten.
        QVERIFY(w->grdStavke->model());
        QCOMPARE(f->izvestajaOGresci(), 0);
    }

    // No lines: the message and no dialog.  No dialog registered: the
    // registry's own answer and no change.  A line that cannot be written
    // leaves every line as it was and is reported.
    void kalkulacijaGreske()
    {
        QVERIFY(dokument(1, 145, QStringLiteral("Z-1")));
        QVERIFY(dokument(2, 145, QStringLiteral("Z-2")));
        QVERIFY(linija(1, 1, {3, 0, 1, 1, 1, 40, 7, 0, 21}));
        QVERIFY(linija(1, 2, {1, 0, 1, 1, 1, 10, 7, 0, 21}));
        const QStringList pre = cene();
        frmRobno* w = otvori(145, 2);
        QVERIFY(w);
        // Registered even though no dialog is expected, so an empty g_dijalozi shows that the
        // check for lines came first.
        registrujDijalog();
        f->messages.clear();
        w->KalkulacijaNabavnihCena();
        QVERIFY(g_dijalozi.isEmpty());
        QCOMPARE(f->messages.texts().value(0),
                 QStringLiteral("Prvo morate uneti artikle pa tek onda uraditi kalkulaciju nabavnih cijena"));

        w->rs0->moveFirst();
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 1);
        // Taken out again so the same call, now on a document with lines, gets as far as the
        // registry and finds nothing.
        app::odjaviFormu(QStringLiteral("frmKalkMPUvoz"));
        f->messages.clear();
        w->KalkulacijaNabavnihCena();
        QCOMPARE(f->messages.texts().value(0), app::porukaNedostupno());
        QCOMPARE(cene(), pre);

        registrujDijalog();
        g_troskovi = {true, 100, 10};
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION zabrani() RETURNS trigger AS $$ BEGIN "
                                              "IF NEW.RedBroj = 2 THEN RAISE EXCEPTION 'zabranjeno'; END IF; "
                                              "RETURN NEW; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER zabrana BEFORE UPDATE ON RobnoStavke FOR EACH ROW "
                                              "EXECUTE FUNCTION zabrani()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER zabrana BEFORE UPDATE ON RobnoStavke "
                                              "WHEN NEW.RedBroj = 2 BEGIN SELECT RAISE(ABORT, 'zabranjeno'); END")}));
        w->KalkulacijaNabavnihCena();
        // The two earlier calls opened no dialog, so this is the first. The costs were confirmed,
        // and the failure comes from writing the lines.
        QCOMPARE(g_dijalozi.size(), 1);
        QCOMPARE(f->izvestajaOGresci(), 1);
        QCOMPARE(cene(), pre);
        QVERIFY(w->grdStavke->model());
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it.
VRK_TEST_MAIN(TstFrmRobnoZbirovi)
#include "tst_frmrobnozbirovi.moc"
