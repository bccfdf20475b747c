// The journal-order form meeting the open items, headless on both
// databases: an amount entered on a customer's line of an order being
// entered is matched to the partner's open invoice at once, and posting
// the order turns its links into payment records.
#include "testsupport/TestMain.h"
#include "core/schema/Konta.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "ledger/forms/frmFin.h"
#include "ledger/forms/modFinansijskoForme.h"
#include "ledger/tests/LedgerFixture.h"
#include "openitems/OpenItemsServices.h"
#include "openitems/engine/IosForme.h"
#include "openitems/forms/OpenItemsForme.h"
#include "openitems/forms/frmIOS.h"
#include "core/registry/Forme.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtCore/QAbstractItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace vrk;
using ledger::frmFin;

namespace {

// The open-items dialog answered with A for 60 and B for the 40 left.
struct Birac : openitems::IosForme
{
    // Counts the openings of the chooser: the tests expect 1 where a partner has several open
    // invoices and 0 where it has none.
    int pozvan = 0;
    // Both arguments are ignored and the same two rows come back whatever is offered. They add up
    // to 60 + 40 = 100, so a test that uses this answer has to enter a payment of exactly 100.
    std::unique_ptr<ado::Recordset> IOS(Money, ado::Recordset*) override
    {
        ++pozvan;
        auto rs = std::make_unique<ado::Recordset>();
        // The fields have to be complete before open(), because rows can be added only to an
        // opened recordset and its structure is fixed from then on.
        rs->appendField(QStringLiteral("Dokument"), 202, 15);
        rs->appendField(QStringLiteral("Iznos"), 6);
        rs->appendField(QStringLiteral("Valuta"), 7);
        rs->appendField(QStringLiteral("Status"), 3);
        rs->open();
        // The third value goes into Status and comes out unchanged in UplateK: 1 on A, which is
        // closed whole, and 3 on B, the line that reaches the payment.
        for (const auto& [d, i, st] : {std::tuple{"A", "60", 1}, std::tuple{"B", "40", 3}}) {
            rs->addNew();
            rs->setValue(QStringLiteral("Dokument"), QString::fromLatin1(d));
            rs->setValue(QStringLiteral("Iznos"), QVariant::fromValue(*Money::parse(QString::fromLatin1(i))));
            rs->setValue(QStringLiteral("Valuta"), QDate(2024, 3, 10));
            rs->setValue(QStringLiteral("Status"), st);
            // a row held in memory only
            (void)rs->update();
        }
        return rs;
    }
    // The remaining entries are here only to satisfy the interface. A recordset handed over by
    // value is destroyed on return, and the two calls that answer false leave the caller's array
    // and texts as they were.
    void IosSpec(std::unique_ptr<ado::Recordset>, const QString&, const QString&, const std::array<int, 6>&, bool,
                 const QString&, const QString&) override
    {
    }
    void IosSpecCF(std::unique_ptr<ado::Recordset>, const QString&, const QString&, const std::array<int, 6>&, bool,
                   const QString&, const QString&) override
    {
    }
    void IosKomp(std::unique_ptr<ado::Recordset>, const QString&, const QString&, const QString&) override {}
    bool IOSRasponSp(std::array<int, 6>&) override { return false; }
    bool IosTekst(QString&, QString&) override { return false; }
};

} // namespace

// Each test starts from a new fixture holding one posted invoice, F-1 for 100, and an order 1
// whose second line belongs to the same partner and has no amount yet. The test enters a credit
// there, calls the grid's column handler as the form would, and then reads the tables back.
class TstFrmFinIos : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::LedgerFixture> f;

    // Opens the form on the given order and returns it once its header recordset has finished
    // loading, or nullptr when the form refuses or 5 seconds pass. The caller must check the
    // result. The form has no parent and is not owned by the caller: cleanup() finds it among the
    // top-level widgets, also after a failed opening.
    frmFin* otvori(const QString& nalog)
    {
        auto* w = new frmFin;
        if (!w->Prikaz(QString(), QStringLiteral("Nalog"), nalog))
            return nullptr;
        // Loading goes on while the event loop runs, so rs0 may be missing or still fetching when
        // Prikaz returns.
        if (!QTest::qWaitFor([w] { return w->rs0 && !w->rs0->isFetching(); }, 5000))
            return nullptr;
        // Lets the events queued by the end of the fetch run before a test touches the lines in
        // rs1.
        QCoreApplication::processEvents();
        return w;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        ledger::registrujForme();
        openitems::registerServices();
        frmFin::postaviSirinuEkrana(1280);
    }
    void init()
    {
        // The global data row picks the database, so every test runs once for each dialect.
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::LedgerFixture>();
        if (!f->open(dialect)) {
            // Dropped before QSKIP, which leaves the function at once; cleanup() then resets an
            // empty pointer, which does nothing.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // These settings are shared by the whole process, so they are set again before each test.
        // The length 4 fits partner numbers such as 0012, and KontoKupci has to be the same
        // account 2020 that the invoice and the customer's line use below.
        app::konfiguracija().DuzinaPartner = 4;
        ledger::opcijeIos() = ledger::OpcijeIos{};
        ledger::opcijeIos().IosNovi = true;
        app::opcije().StampaNalogaPosleKnjizenja = false;
        app::konta().KontoKupci = QStringLiteral("2020");
        QVERIFY(f->pripremiKnjige());
        // UplateK holds the links of an order still being entered; UplateKup receives the
        // customer's payment records when the order is posted.
        QVERIFY(f->napravi({QStringLiteral("VrstePromena"), QStringLiteral("UplateKup"), QStringLiteral("UplateDob"),
                            QStringLiteral("UplateK")}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, Prefiks, Duzina, Broj) VALUES "
                                          "(10, 'Nalog', '10', 4, 0)"),
                           QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, IosAktivan, Aktivan) VALUES "
                                          "('2020', 'Kupci', 1, 1, 1, 1), ('2410', 'Račun', 0, 0, 0, 1)")}));
        QVERIFY(f->partner({{"Partner", "0012"}, {"NazivFirme", "Alfa"}}));
        // The invoice, posted earlier, and the order 1 with the bank's line and the customer's.
        QVERIFY(f->stavka(QStringLiteral("Promet"), QStringLiteral("0"), 1, QStringLiteral("2020"), QStringLiteral("100"),
                          QStringLiteral("0"),
                          {{QStringLiteral("Partner"), QStringLiteral("0012")}, {QStringLiteral("Dokument"), QStringLiteral("F-1")},
                           {QStringLiteral("Valuta"), QDate(2024, 3, 10)}}));
        QVERIFY(f->zaglavlje(QStringLiteral("Nalog"), QStringLiteral("1")));
        QVERIFY(f->stavka(QStringLiteral("Nalog"), QStringLiteral("1"), 1, QStringLiteral("2410"), QStringLiteral("100"),
                          QStringLiteral("0")));
        // Both amounts are zero, so the credit each test enters is the first one on this line.
        QVERIFY(f->stavka(QStringLiteral("Nalog"), QStringLiteral("1"), 2, QStringLiteral("2020"), QStringLiteral("0"),
                          QStringLiteral("0"), {{QStringLiteral("Partner"), QStringLiteral("0012")}}));
    }
    void cleanup()
    {
        // The forms go before the fixture, since their recordsets work on the database it holds
        // open.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmFin*>(w))
                delete w;
        f.reset();
    }

    void iznosSeZatvaraIKnjizi()
    {
        // With a single open invoice the match needs no dialog, and this test registers none.
        frmFin* w = otvori(QStringLiteral("1"));
        QVERIFY(w);
        QCOMPARE(w->tekuciNalog(), QStringLiteral("1"));
        QVERIFY(w->rs1->moveLast());
        QCOMPARE(w->rs1->value(QStringLiteral("RedBroj")).toInt(), 2);
        // The credit typed into the line's cell.
        QVERIFY(w->rs1->setValue(QStringLiteral("Potrazuje"), QVariant::fromValue(*Money::parse("100"))));
        // Setting the value in the recordset bypasses the grid's editor, so its handler is called
        // by hand; 11 is the credit column.
        w->grdStavke_AfterColUpdate(11);
        QCOMPARE(w->rs1->value(QStringLiteral("Dokument")).toString(), QStringLiteral("F-1"));
        QCOMPARE(w->rs1->value(QStringLiteral("Zatv")).toInt(), 1);
        QCOMPARE(f->panel.tekst, QStringLiteral("Postoji jedna otvorena stavka. Zatvoren kompletan račun F-1"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog, RedBroj, Dokument, round_he(Iznos, 2), Status, Partner FROM UplateK")),
                 QStringList({QStringLiteral("1|2|F-1|100|1|0012")}));
        // Column 10 totals the bank's 100 and column 11 started at 0, so they agree only if the
        // footer was recalculated after the entry.
        QCOMPARE(w->grdStavke->column(11)->footerText(), w->grdStavke->column(10)->footerText());
        // The line was saved with its match.
        QCOMPARE(w->rs1->editMode(), ado::EditMode::None);
        QCOMPARE(f->izvestajaOGresci(), 0);

        // Posting the order makes the record and closes the invoice.
        QCOMPARE(f->jedan(QStringLiteral("SELECT Dokument FROM Nalog WHERE RedBroj = 2")), QStringLiteral("F-1"));
        w->Navigator->doAction(RecordNavigator::Lines);
        // Messages of the first action are dropped so that the posting question is number 0 in the
        // list. The answer is queued beforehand because the question is asked and answered inside
        // doAction.
        f->messages.clear();
        f->messages.answer(6);
        w->Navigator->doAction(RecordNavigator::Lines);
        QCOMPARE(f->messages.texts().value(0), QStringLiteral("Knjiženje naloga u glavnu knjigu"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT U.Partner, U.Dokument, round_he(U.Iznos, 2), U.Status, P.Nalog, P.RedBroj "
                                          "FROM UplateKup U JOIN Promet P ON P.Dnevnik = U.Dnevnik")),
                 QStringList({QStringLiteral("0012|F-1|100|1|1|2")}));
        // The invoice comes first with its 100 paid, then the payment line with nothing paid on
        // it; both are marked closed.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog, round_he(Uplata, 2), Zatv FROM Promet WHERE Konto = '2020' "
                                          "ORDER BY Dnevnik")),
                 QStringList({QStringLiteral("0|100|1"), QStringLiteral("1|0|1")}));
        // Posting used the links up: none may stay behind for an order that is now in the ledger.
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM UplateK")), QStringLiteral("0"));
    }

    // Several open invoices: the chooser's two, on an existing line with
    // the form's statement option on: one line, its description with the
    // amount, both links under it.
    void viseRacunaKrozBirac()
    {
        // F-1 for 100 and B for 70 are now both open, so the payment of 100 has to be divided by
        // choice.
        QVERIFY(f->stavka(QStringLiteral("Promet"), QStringLiteral("0"), 2, QStringLiteral("2020"), QStringLiteral("70"),
                          QStringLiteral("0"),
                          {{QStringLiteral("Partner"), QStringLiteral("0012")}, {QStringLiteral("Dokument"), QStringLiteral("B")},
                           {QStringLiteral("Valuta"), QDate(2024, 3, 20)}}));
        // The engine's forms reach the chooser by its registry name.
        Birac birac;
        openitems::registrujForme();
        Money ponudjeno;
        qint64 stavki = 0;
        // The arguments are the payment, the address of the open list, which stays the caller's,
        // and the address of the pointer that receives the answer. The void pointers are cast
        // without a check, so their types must match what the engine passes.
        app::registrujFormu(QStringLiteral("frmIOS.IOS"), [&](const QVariantList& a, bool modalno) {
            // The answer is written through the caller's pointer, which works only while the
            // caller waits for the dialog.
            if (!modalno)
                return app::Ishod::greska(1, QStringLiteral("nije modalno"));
            ponudjeno = a.value(0).value<Money>();
            auto* otvorene = static_cast<ado::Recordset*>(a.value(1).value<void*>());
            stavki = otvorene->recordCount();
            *static_cast<std::unique_ptr<ado::Recordset>*>(a.value(2).value<void*>()) = birac.IOS(ponudjeno, otvorene);
            return app::Ishod::ok();
        });
        frmFin* w = otvori(QStringLiteral("1"));
        QVERIFY(w);
        w->bIos = true;
        QVERIFY(w->rs1->moveLast());
        QVERIFY(w->rs1->setValue(QStringLiteral("Potrazuje"), QVariant::fromValue(*Money::parse("100"))));
        w->grdStavke_AfterColUpdate(11);
        // Unregistered before the checks, because a failed QCOMPARE leaves the function and the
        // lambda refers to local variables of this test.
        app::odjaviFormu(QStringLiteral("frmIOS.IOS"));
        openitems::postaviIosForme(nullptr);
        QCOMPARE(birac.pozvan, 1);
        QCOMPARE(ponudjeno, *Money::parse("100"));
        QCOMPARE(stavki, 2);
        // The amount is not split: the line keeps its 100 and takes the first chosen number, A,
        // while the description names both. The decimal mark follows the locale, and the bank's
        // line drops out of the query because its credit is zero.
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Dokument, round_he(Potrazuje, 2), Opis, Zatv FROM Nalog "
                                          "WHERE Potrazuje <> 0")),
                 QStringList({QStringLiteral("2|A|100|upl:100") + QLocale().decimalPoint() + QStringLiteral("00 A - B|1")}));
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Dokument, round_he(Iznos, 2), Status FROM UplateK ORDER BY IOS")),
                 QStringList({QStringLiteral("2|A|60|1"), QStringLiteral("2|B|40|3")}));
        QCOMPARE(f->izvestajaOGresci(), 0);
    }

    // A payment line of a partner with no open invoice, left being typed,
    // then the payment line of a partner with two: "Otvorene stavke" opens
    // for the second line, its amount matched as any other.
    void biracPosleUplateBezRacuna()
    {
        QVERIFY(f->stavka(QStringLiteral("Promet"), QStringLiteral("0"), 2, QStringLiteral("2020"), QStringLiteral("70"),
                          QStringLiteral("0"),
                          {{QStringLiteral("Partner"), QStringLiteral("0012")}, {QStringLiteral("Dokument"), QStringLiteral("B")},
                           {QStringLiteral("Valuta"), QDate(2024, 3, 20)}}));
        QVERIFY(f->partner({{"Partner", "0013"}, {"NazivFirme", "Beta"}}));
        QVERIFY(f->stavka(QStringLiteral("Nalog"), QStringLiteral("1"), 3, QStringLiteral("2020"), QStringLiteral("0"),
                          QStringLiteral("0"), {{QStringLiteral("Partner"), QStringLiteral("0013")}}));
        Birac birac;
        openitems::registrujForme();
        app::registrujFormu(QStringLiteral("frmIOS.IOS"), [&](const QVariantList& a, bool) {
            auto* otvorene = static_cast<ado::Recordset*>(a.value(1).value<void*>());
            *static_cast<std::unique_ptr<ado::Recordset>*>(a.value(2).value<void*>()) =
                birac.IOS(a.value(0).value<Money>(), otvorene);
            return app::Ishod::ok();
        });
        frmFin* w = otvori(QStringLiteral("1"));
        QVERIFY(w);
        QVERIFY(w->rs1->moveLast());
        QCOMPARE(w->rs1->value(QStringLiteral("RedBroj")).toInt(), 3);
        QVERIFY(w->rs1->setValue(QStringLiteral("Potrazuje"), QVariant::fromValue(*Money::parse("50"))));
        w->grdStavke_AfterColUpdate(11);
        QCOMPARE(birac.pozvan, 0);
        QVERIFY(w->rs1->update());
        QVERIFY(w->rs1->movePrevious());
        QCOMPARE(w->rs1->value(QStringLiteral("RedBroj")).toInt(), 2);
        QVERIFY(w->rs1->setValue(QStringLiteral("Potrazuje"), QVariant::fromValue(*Money::parse("100"))));
        w->grdStavke_AfterColUpdate(11);
        app::odjaviFormu(QStringLiteral("frmIOS.IOS"));
        openitems::postaviIosForme(nullptr);
        // The count rises from 0 to 1 only here: the unmatched entry before it neither opened the
        // chooser nor kept it from opening now.
        QCOMPARE(birac.pozvan, 1);
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Dokument, round_he(Iznos, 2), Status FROM UplateK ORDER BY IOS")),
                 QStringList({QStringLiteral("2|A|60|1"), QStringLiteral("2|B|40|3")}));
        QCOMPARE(f->izvestajaOGresci(), 0);
    }

    // The same line with the real "Otvorene stavke": B taken whole, then
    // F-1 reaches the payment and receives the 30 left of it.
    void viseRacunaKrozDijalog()
    {
        QVERIFY(f->stavka(QStringLiteral("Promet"), QStringLiteral("0"), 2, QStringLiteral("2020"), QStringLiteral("70"),
                          QStringLiteral("0"),
                          {{QStringLiteral("Partner"), QStringLiteral("0012")}, {QStringLiteral("Dokument"), QStringLiteral("B")},
                           {QStringLiteral("Valuta"), QDate(2024, 3, 20)}}));
        openitems::registrujForme();
        frmFin* w = otvori(QStringLiteral("1"));
        QVERIFY(w);
        w->bIos = true;
        QVERIFY(w->rs1->moveLast());
        QVERIFY(w->rs1->setValue(QStringLiteral("Potrazuje"), QVariant::fromValue(*Money::parse("100"))));
        bool prikazan = false;
        // Queued before the handler is called, since that call blocks in the dialog's own event
        // loop, and the timer fires there.
        QTimer::singleShot(0, [&prikazan] {
            openitems::frmIOS* d = nullptr;
            QTRY_VERIFY((d = qobject_cast<openitems::frmIOS*>(QApplication::activeModalWidget())));
            prikazan = true;
            // A failed check returns only from this inner lambda, so the code after it still
            // closes the dialog and the test cannot hang in it.
            const auto koraci = [d] {
                // Finds a row by the document number in the first column, or gives -1, so the
                // steps do not depend on how the list is sorted.
                const auto red = [d](const QString& dok) {
                    QAbstractItemModel* m = d->grdIOS->viewModel();
                    for (int r = 0; r < m->rowCount(); ++r)
                        if (m->index(r, 0).data().toString() == dok)
                            return r;
                    return -1;
                };
                // F-1 matches the payment, so it is current at the start.
                QCOMPARE(d->grdIOS->currentRow(), red(QStringLiteral("F-1")));
                d->grdIOS->setCurrentRow(red(QStringLiteral("B")));
                // B takes 70 of the 100, which leaves 30. F-1 is open for 100, more than the rest,
                // so it gets 30 and the status of the line that reaches the payment.
                QTest::keyClick(d->grdIOS->view(), Qt::Key_Return);
                d->grdIOS->setCurrentRow(red(QStringLiteral("F-1")));
                QTest::keyClick(d->grdIOS->view(), Qt::Key_Return);
                d->cmdOk->click();
            };
            koraci();
            if (d->isVisible())
                d->done(QDialog::Rejected);
        });
        w->grdStavke_AfterColUpdate(11);
        app::odjaviFormu(QStringLiteral("frmIOS.IOS"));
        openitems::postaviIosForme(nullptr);
        // Without this a dialog that never opened would show up only as missing links.
        QVERIFY(prikazan);
        // The links follow the order of choosing, B before F-1, although F-1 was posted first.
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Dokument, round_he(Iznos, 2), Status FROM UplateK ORDER BY IOS")),
                 QStringList({QStringLiteral("2|B|70|1"), QStringLiteral("2|F-1|30|3")}));
        QCOMPARE(f->izvestajaOGresci(), 0);
    }
};

VRK_TEST_MAIN(TstFrmFinIos)
#include "tst_frmfinios.moc"
