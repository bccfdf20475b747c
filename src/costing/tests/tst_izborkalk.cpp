// The costing picker, headless: the two lists, the search by the start of
// the document number, the answers of its buttons, and the receipt record
// the goods menus open through it.
#include "testsupport/TestMain.h"
#include "../../goods/tests/PostingFixture.h"

#include "core/registry/Forme.h"
#include "costing/dialogs/frmIzborKalk.h"
#include "platform/grid/DataGrid.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmPrint.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <functional>

using namespace vrk;
using costing::frmIzborKalk;

namespace {

// Runs the step on the picker as soon as it shows.
void kadSePokaze(std::function<void(frmIzborKalk*)> korak)
{
    // Each test queues its step before the call that opens the picker, because that call returns
    // only once the picker is closed. The zero timer fires when the picker's own event loop
    // starts. If no visible picker is found, the step is not run at all.
    QTimer::singleShot(0, [korak] {
        // The application's list of top-level widgets also holds hidden ones, so visibility is
        // checked along with the type.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmIzborKalk*>(w); d && d->isVisible()) {
                korak(d);
                return;
            }
    });
}

// The record dialog of the goods documents, as the registry hands it back.
class ZapisnikZamena : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList Redovi MEMBER redovi)
    Q_PROPERTY(bool Kreirano MEMBER kreirano)
public:
    // One QVariantMap per record line, with the values under column names such as Sifra, Primljeno
    // and Manjak. The property publishes the list by name, so it can be read without knowing this
    // class.
    QVariantList redovi;
    bool kreirano = true;
};

} // namespace

// Each test gets a new fixture with three costings of type 105 in KalkMP0 and one in Kalk0. A
// modal picker is driven by a step queued through kadSePokaze, and answers to message boxes are
// set beforehand, since both are needed while the tested call is still running.
class TstIzborKalk : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            f.reset();
            // Only a PostgreSQL run without a configured server is skipped; any other failed setup
            // is an error. The fixture is dropped first because both macros return from init.
            if (dialect == 3 && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        // The document numbers are chosen so that text order differs from the order of Broj.
        // Partner NEMA has no row in this data, and the doubled quote stores the number O'B.
        QVERIFY(f->izvrsi(
            {QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, PIB) VALUES ('P1', 'Dobavljac Jedan', '1')"),
             QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Partner) "
                            "VALUES (7, 105, 'K-2', '2025-03-01', 'P1')"),
             QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Partner) "
                            "VALUES (8, 105, 'K-10', '2025-03-02', 'NEMA')"),
             QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Partner) "
                            "VALUES (9, 105, 'O''B', '2025-03-03', NULL)"),
             // Another document type in the same table stays out of the list.
             QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Partner) "
                            "VALUES (10, 106, 'K-100', '2025-03-04', 'P1')"),
             QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Partner) "
                            "VALUES (31, 125, 'V-1', '2025-04-01', 'P1')")}));
    }
    void cleanup() { f.reset(); }

    void listsAndSearch()
    {
        frmIzborKalk d;
        QVERIFY(d.Option1[0]->isChecked());
        QVERIFY(!d.jeVP);
        // Ordered by the document number; a supplier unknown or missing shows empty.
        QCOMPARE(d.grid->rowCount(), 3);
        auto celija = [&d](int r, int k) { return d.grid->model()->index(r, k).data().toString(); };
        // As text, "K-10" sorts before "K-2" because '1' comes before '2', although its Broj is 8
        // against 7.
        QCOMPARE(celija(0, 0), QStringLiteral("K-10"));
        QCOMPARE(celija(1, 0), QStringLiteral("K-2"));
        QCOMPARE(celija(1, 2), QStringLiteral("Dobavljac Jedan"));
        QCOMPARE(celija(0, 2), QString());
        QCOMPARE(celija(2, 2), QString());

        struct Slucaj
        {
            const char* unos;
            const char* oznaka;
        };
        // The typed text is matched literally from the start.
        const Slucaj slucajevi[] = {{"K-1", "K-10"}, {"K-2", "K-2"}, {"O'B", "O'B"}, {"X", ""},
                                    {"K-%", ""},     {"", "K-10"}};
        // "K-1" finds K-10 as a prefix. "K-%" finds nothing, so the percent sign is no wildcard,
        // and the quote in "O'B" is plain text. The empty text comes last, after a miss has
        // cleared the label, so K-10 shows that the search went back to the first row.
        for (const Slucaj& s : slucajevi) {
            d.txtKalk->setText(QString::fromUtf8(s.unos));
            QCOMPARE(d.lblKalk->text(), QString::fromUtf8(s.oznaka));
        }
        // The label follows the grid's current row as well.
        d.grid->setCurrentRow(2);
        // Nothing was typed since the label showed K-10, so the change comes from the grid alone.
        QCOMPARE(d.lblKalk->text(), QStringLiteral("O'B"));
    }

    void answers_data()
    {
        QTest::addColumn<QString>("unos");
        QTest::addColumn<bool>("veleprodaja");
        QTest::addColumn<QString>("dugme");
        // The expected answer is the key Broj, not the document number: "K-1" finds K-10, whose
        // Broj is 8. Zero means nothing was chosen.
        QTest::addColumn<int>("broj");
        QTest::newRow("prefix accepted") << "K-1" << false << "OKButton" << 8;
        QTest::newRow("unknown prefix") << "ZZ" << false << "OKButton" << 0;
        QTest::newRow("cancel") << "K-2" << false << "CancelButton" << 0;
        // An empty button name makes the step close the window instead of clicking.
        QTest::newRow("close box") << "K-2" << false << "" << 0;
        // With no text typed, the first row of the wholesale list is taken: V-1 with Broj 31.
        QTest::newRow("wholesale") << "" << true << "OKButton" << 31;
    }
    void answers()
    {
        QFETCH(QString, unos);
        QFETCH(bool, veleprodaja);
        QFETCH(QString, dugme);
        QFETCH(int, broj);
        frmIzborKalk d;
        kadSePokaze([&](frmIzborKalk* x) {
            // The list is switched before the text is set, so the search runs on the list the row
            // asks for.
            if (veleprodaja)
                x->Option1[1]->click();
            x->txtKalk->setText(unos);
            if (dugme.isEmpty())
                x->close();
            else
                x->findChild<QPushButton*>(dugme)->click();
        });
        QCOMPARE(d.Prikaz(), broj);
        // The chosen list can still be read after the picker has closed, which a caller needs
        // because Broj alone does not tell the table.
        QCOMPARE(d.jeVP, veleprodaja);
    }

    void receiptRecordOfThePickedCosting()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM KalkMPZ")}));
        QStringList trazeno;
        app::registrujFormu(QStringLiteral("frmZapisnik.Prikaz"), [&trazeno](const QVariantList& a, bool) {
            trazeno << a.value(0).toString() + u'|' + a.value(1).toString();
            auto* z = new ZapisnikZamena;
            QVariantMap m;
            m.insert(QStringLiteral("Sifra"), 1);
            m.insert(QStringLiteral("Kolicina"), 10.0);
            m.insert(QStringLiteral("Primljeno"), 8.0);
            m.insert(QStringLiteral("Visak"), 0.0);
            m.insert(QStringLiteral("Manjak"), 2.0);
            m.insert(QStringLiteral("Cena"), 5.0);
            m.insert(QStringLiteral("Razlog"), QStringLiteral("lom"));
            z->redovi << m;
            app::Ishod i;
            i.forma = z;
            return i;
        });
        frmIzborKalk::registruj();
        kadSePokaze([](frmIzborKalk* x) {
            x->txtKalk->setText(QStringLiteral("K-10"));
            x->OKButton->click();
        });
        // The stored record is offered for print; No prints nothing.
        f->messages.answer(MsgNo);
        // This pass goes through the registry name, while the later ones call ZapisnikKalk
        // directly. Declining the print still counts as success, because the record is already
        // stored.
        QVERIFY(app::otvoriFormu(QStringLiteral("frmZapisnik.ZapisnikKalk")).uspeh);
        QCOMPARE(trazeno, QStringList{QStringLiteral("8|KalkMP")});
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM KalkMPZ WHERE Broj = 8 AND Manjak = 2")), 1);
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Kreiran je zapisnik o prijemu robe. Da li želite štampu zapisnika?"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Zapisnik"));

        // Yes: the receipt record's report over the stored rows.
        QString izvestaj;
        // The print dialog opens inside ZapisnikKalk, after the picker has closed, so a single
        // shot could come too early. The timer keeps looking; while the picker is the active modal
        // window, the cast fails and the tick does nothing.
        QTimer t;
        t.setInterval(5);
        connect(&t, &QTimer::timeout, this, [&] {
            if (auto* d = qobject_cast<reports::frmPrint*>(QApplication::activeModalWidget())) {
                // Stopped before the dialog is closed, so no further tick handles it again.
                t.stop();
                for (QWidget* x : QApplication::topLevelWidgets())
                    if (auto* r = qobject_cast<reports::frmIzvestaji*>(x))
                        izvestaj = r->imeIzvestaja();
                // ZapisnikKalk can return only after this, so the report's name is read first.
                d->close();
            }
        });
        t.start();
        kadSePokaze([](frmIzborKalk* x) {
            QTest::keyClicks(x->txtKalk, QStringLiteral("K-10"));
            QTest::mouseClick(x->OKButton, Qt::LeftButton);
        });
        f->messages.answer(MsgYes);
        QVERIFY(frmIzborKalk::ZapisnikKalk());
        // Needed when no print dialog appeared, as the timer would otherwise still be running
        // during the cancelled pass.
        t.stop();
        QCOMPARE(izvestaj, QStringLiteral("ZapisnikPrijema"));
        const int pitanja = int(f->messages.texts().size());

        // Nothing chosen: no record dialog, no question.
        kadSePokaze([](frmIzborKalk* x) { x->CancelButton->click(); });
        QVERIFY(!frmIzborKalk::ZapisnikKalk());
        // The two entries come from the two accepted passes; cancelling adds none.
        QCOMPARE(trazeno.size(), 2);
        QCOMPARE(int(f->messages.texts().size()), pitanja);
        // The registered function refers to the local list, so it is removed before that list goes
        // out of scope.
        app::odjaviFormu(QStringLiteral("frmZapisnik.Prikaz"));
    }

    // Nothing left to keep: the stored record goes (its posting goes at the
    // costing's next posting), and nothing is asked.
    void nothingToKeepClearsTheStoredRecordAndAsksNothing()
    {
        // The costing starts with an older stored line, so the count of 0 at the end proves a
        // deletion and not just a missing insert.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM KalkMPZ"),
                           QStringLiteral("INSERT INTO KalkMPZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, Manjak, "
                                          "Cena, Razlog) VALUES (8, 1, 1, 10, 9, 0, 1, 5, 'staro')")}));
        app::registrujFormu(QStringLiteral("frmZapisnik.Prikaz"), [](const QVariantList&, bool) {
            auto* z = new ZapisnikZamena;
            QVariantMap m;
            m.insert(QStringLiteral("Sifra"), 1);
            m.insert(QStringLiteral("Kolicina"), 10.0);
            m.insert(QStringLiteral("Primljeno"), 10.0);
            m.insert(QStringLiteral("Visak"), 0.0);
            // Received equals the document quantity and there is no surplus. The negative shortage
            // does not make the line worth keeping, even though it is not zero.
            m.insert(QStringLiteral("Manjak"), -1.0);
            z->redovi << m;
            app::Ishod i;
            i.forma = z;
            return i;
        });
        kadSePokaze([](frmIzborKalk* x) {
            QTest::keyClicks(x->txtKalk, QStringLiteral("K-10"));
            QTest::mouseClick(x->OKButton, Qt::LeftButton);
        });
        // False although the picker was accepted: the result tells whether a record was stored,
        // not whether a costing was chosen.
        QVERIFY(!frmIzborKalk::ZapisnikKalk());
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM KalkMPZ WHERE Broj = 8")), 0);
        QVERIFY(f->messages.texts().isEmpty());
        app::odjaviFormu(QStringLiteral("frmZapisnik.Prikaz"));
    }

    void listThatCannotOpen()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE KalkMP0")}));
        // The list is opened in the constructor, so the message is there before the dialog is
        // shown.
        frmIzborKalk d;
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Greška kod otvaranja kalkulacija")});
        d.txtKalk->setText(QStringLiteral("K"));
        QCOMPARE(d.lblKalk->text(), QString());
        // OK without a list must still close the picker and answer 0, as a cancel does.
        kadSePokaze([](frmIzborKalk* x) { x->OKButton->click(); });
        QCOMPARE(d.Prikaz(), 0);
    }
};

VRK_TEST_MAIN(TstIzborKalk)
#include "tst_izborkalk.moc"
