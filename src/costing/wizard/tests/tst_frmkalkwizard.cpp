// The costing wizard headless on both databases: a delivery note sent to a
// shop with its till document, the consignment question, the till
// delivery's numbering store, and the copy into an open editor.
#include "testsupport/TestMain.h"
#include "costing/tests/KalkWizardFixture.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "costing/documents/frmKalkMp.h"
#include "costing/wizard/frmKalkWizard.h"
#include "db/DocumentNumbers.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using costing::frmKalkWizard;

class TstFrmKalkWizard : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KalkWizardFixture> f;
    // Registered by address in init and unregistered in cleanup, so the application never keeps
    // the pointer beyond a case.
    test::StatusPanelZaTest m_status;
    // What the editor stand-in was asked to open.
    QList<QVariantList> m_editor;
    // Guarded pointers, since an editor may already be gone when cleanup runs; deleting the null
    // that is left then does nothing.
    QList<QPointer<costing::frmKalkMp>> m_editori;

    // Runs the wizard's Prikaz with `korak` acting inside its modal show.
    QString pokreni(const QVariantList& argumenti, const std::function<void(frmKalkWizard*)>& korak,
                    QString* paragon = nullptr)
    {
        // The timer must be set before the form is opened, because the call below does not return
        // until the wizard closes. It fires inside the modal event loop, where the wizard is the
        // active modal widget.
        QTimer::singleShot(0, [korak] {
            auto* w = qobject_cast<frmKalkWizard*>(QApplication::activeModalWidget());
            QVERIFY(w);
            // A failed check inside korak returns only from korak, so the closing code after it
            // still runs and the modal loop cannot hang the test.
            korak(w);
            // Whatever the step left open ends here.
            if (w->isVisible())
                w->cmdIzlaz->click();
        });
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmKalkWizard.Prikaz"), argumenti, true);
        // A text that no costing number matches, so a wizard that failed to open is not mistaken
        // for one that was left without an answer, which gives an empty string.
        if (!i.forma)
            return QStringLiteral("<no form>");
        // Both answers are read through the form's properties before the form is deleted. The form
        // is handed back to the caller, so this function has to delete it.
        const QString kalk = i.forma->property("strBrojKalk").toString();
        if (paragon)
            *paragon = i.forma->property("strBrojParagona").toString();
        delete i.forma;
        return kalk;
    }
    QString predlog(int promena, const QString& objekat)
    {
        // Asks the document numbering directly for the retail header table KalkMP0. This gives an
        // expected number that does not come from the wizard itself.
        bool upis = false;
        qint32 b = 0;
        return MojModul::DajBrojDokumenta(promena, objekat, f->con(), upis, b, QStringLiteral("KalkMP0"), false);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        // The data rows are global, so every case below runs once for each database dialect.
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::KalkWizardFixture>();
        // A dialect that cannot be opened is skipped rather than failed. The fixture is dropped
        // first, so no half-opened one stays in f.
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiWizard());
        app::statusPanel() = &m_status;
        app::prava().PravoSuperuser = true;
        app::postaviProveruPrava({});
        app::opcije().OpcijaPluva = true;
        // Registration is repeated for each case because cleanup removes both form names again.
        frmKalkWizard::registruj();
        m_editor.clear();
        // Takes the place of the real editor for calls through the registry. It stores the
        // arguments and reports success without a form, so a case can check whether, and on what,
        // the wizard opened the editor.
        app::registrujFormu(QStringLiteral("frmKalkMp"), [this](const QVariantList& a, bool) {
            m_editor << a;
            return app::Ishod::ok();
        });
        // Delivery note O-7: coffee at the general rate with 10 % off, bread at the lower rate.
        QVERIFY(f->racun(1, QStringLiteral("O-7"), QDate(2024, 5, 2), QStringLiteral("0012"),
                         {{1, 2, 10, 10}, {3, 3, 1}}));
    }
    void cleanup()
    {
        // The editors go before the fixture, because they were opened on costings in its database.
        for (const QPointer<costing::frmKalkMp>& e : m_editori)
            delete e.data();
        m_editori.clear();
        app::odjaviFormu(QStringLiteral("frmKalkMp"));
        app::odjaviFormu(QStringLiteral("frmKalkWizard.Prikaz"));
        app::statusPanel() = nullptr;
        f.reset();
    }

    void deliveryNoteToShopWithTillDocument()
    {
        QString broj;
        // One answer is queued, for the question about creating the new costing. The till document
        // message and the opening of the editor use no further answer here.
        f->messages.answer(MsgYes);
        QString paragon;
        const QString kalk = pokreni(
            {4, QVariant(), QStringLiteral("O-7"), QStringLiteral("0012"), QDate(2024, 5, 2), QString(),
             QStringLiteral("01")},
            [&broj](frmKalkWizard* w) {
                QCOMPARE(w->windowTitle(), QStringLiteral("Kalkulacija na osnovu dostavnice/otpremnice"));
                // With the document number passed in, the wizard is already at step 2 with both
                // lines of O-7 selected; nobody pressed Next.
                QCOMPARE(w->Korak, 2);
                QCOMPARE(w->grid->selectedRows().size(), 2);
                QCOMPARE(w->xStavke->count(1), 2);
                QCOMPARE(w->txtObjekat->text(), QStringLiteral("1"));
                // The issuing store is the last argument of the call, while the receiving store in
                // txtObjekat was passed empty and is the wizard's own proposal.
                QCOMPARE(w->txtObjekat1->text(), QStringLiteral("01"));
                QVERIFY(!w->chkKasa->isHidden());
                QVERIFY(w->chkKasa->isChecked());
                // The proposed partner is the warehouse, 6600, and not partner 0012 that was
                // passed in with the delivery note.
                QCOMPARE(w->txtZagl[3]->text(), QStringLiteral("6600"));
                QCOMPARE(w->lblPartner[1]->text(), QStringLiteral("Magacin"));
                QCOMPARE(w->txtZagl[4]->text(), QStringLiteral("O-7"));
                QCOMPARE(w->txtZagl[1]->text(), QStringLiteral("02.05.2024"));
                QCOMPARE(w->txtZagl[7]->text(), QStringLiteral("0.00"));
                // This is the bread's tax: 3 pieces at 1.00 with 7 % on top give 3.21, of which
                // 0.21 is VAT.
                QCOMPARE(w->txtZagl[8]->text(), QStringLiteral("0.21"));
                // Invoice 23.00 less the discount 10 % x 10.89 x 2.
                QCOMPARE(w->txtZagl[6]->text(), QStringLiteral("20.82"));
                // The retail value of both lines. Coffee is 10.00 less 10 % plus 21 %, so 10.89 x
                // 2 = 21.78; bread is 1.07 x 3 = 3.21; together 24.99.
                QCOMPARE(w->txtZaglP->text(), QStringLiteral("24.99"));
                QCOMPARE(w->cmdNext->text(), QStringLiteral("&Kreiraj"));
                // The proposed number is kept because the wizard is deleted before the checks
                // below compare it with the answer and the stored header.
                broj = w->txtZagl[0]->text();
                QVERIFY(!broj.isEmpty());
                w->cmdNext->click();
                QVERIFY(!w->isVisible());
            },
            &paragon);
        QCOMPARE(kalk, broj);
        QVERIFY(f->messages.texts().contains(QStringLiteral("Kreiranje NOVE kalkulacije pod brojem ") + broj));
        // The amount stored is the 20.82 shown in step 2, the purchase side, not the retail value
        // of 24.99.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Promena, Objekat, U_Objekat, Partner, konto1, IznosPDV, IznosPDV2, "
                                          "Iznos FROM KalkMP0 WHERE Dokument = ?"),
                           {broj}),
                 QStringList({"107|1|01|6600|2112|0|0|20.82"}));
        QCOMPARE(f->redovi(QStringLiteral("SELECT l.RedBroj, l.Sifra, l.Kolicina, l.Cena, l.StopaPDV FROM KalkMP l "
                                          "JOIN KalkMP0 h ON h.Broj = l.Broj ORDER BY l.RedBroj")),
                 QStringList({"1|1|2|10.89|0", "2|3|3|1.07|0"}));
        // The till document of the new costing.
        QVERIFY(!paragon.isEmpty());
        QVERIFY(f->messages.texts().contains(QStringLiteral("Napravljen pragon blok br. ") + paragon));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Promena, Partner, Opis, Objekat FROM Izlaz0 WHERE Dokument = ?"),
                           {paragon}),
                 QStringList({"206|0000|Prenos iz VP|1"}));
        // The line amounts are quantity times retail price, 2 x 10.89 and 3 x 1.07, so the till
        // document adds up to the same 24.99 that step 2 showed.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Iznos, OKup FROM Izlaz ORDER BY RedBroj")),
                 QStringList({"1|21.78|-1", "3|3.21|-1"}));
        // The editor opens on it without asking.
        QCOMPARE(m_editor.size(), 1);
        // The editor gets the document type first and the new number second, the pair it needs to
        // find the costing.
        QCOMPARE(m_editor.first().value(0).toInt(), 107);
        QCOMPARE(m_editor.first().value(1).toString(), broj);
    }

    void consignmentAsksBeforeOpening()
    {
        // Both rounds run on the same database and m_editor is not cleared between them. No has to
        // come first: the count is then 0 after the first round and 1 after the second.
        for (int odgovor : {MsgNo, MsgYes}) {
            // Clearing the collected messages makes the last text below belong to this round.
            f->messages.clear();
            f->messages.answer(MsgYes);
            // The second answer goes to the question whether to open the costing; the first one
            // confirmed its creation.
            f->messages.answer(odgovor);
            QString broj;
            const QString kalk = pokreni({5, QVariant(), QStringLiteral("O-7"), QStringLiteral("0012"),
                                          QDate(2024, 5, 2), QString(), QString()},
                                         [&broj](frmKalkWizard* w) {
                                             QCOMPARE(w->windowTitle(),
                                                      QStringLiteral("Prenos robe iz magacina na konsignaciju"));
                                             // A consignment costing offers no till document,
                                             // which the empty Izlaz0 at the end of the case
                                             // confirms.
                                             QVERIFY(w->chkKasa->isHidden());
                                             QCOMPARE(w->txtObjekat->text(), QStringLiteral("010"));
                                             broj = w->txtZagl[0]->text();
                                             w->cmdNext->click();
                                         });
            QCOMPARE(kalk, broj);
            QVERIFY(!f->messages.texts().isEmpty());
            QCOMPARE(f->messages.texts().last(),
                     QStringLiteral("Napravljena je kalkulacija iz Magacina br. ") + broj
                         + QStringLiteral("\nDa li želite da otvorim kalkilaciju da bi je proknjižili"));
            // The costing is created either way. The answer decides only whether the editor is
            // called.
            QCOMPARE(m_editor.size(), odgovor == MsgYes ? 1 : 0);
        }
        // Wholesale lines without discount, the item id in its place.
        QCOMPARE(f->redovi(QStringLiteral("SELECT DISTINCT h.Promena, l.Sifra, l.Rabat, l.Cena FROM Kalk l "
                                          "JOIN Kalk0 h ON h.Broj = l.Broj ORDER BY l.Sifra")),
                 QStringList({"127|1|0|10", "127|3|0|1"}));
        // Each header has the way of payment the goods posting asks for.
        QCOMPARE(f->redovi(QStringLiteral("SELECT DISTINCT Placanje FROM Kalk0")), QStringList({"1"}));
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM Izlaz0")), QStringList({"0"}));
    }

    void omraStoreWithoutTillAndFocusColours()
    {
        // The options are shared by the whole process, so the case switches this one off again at
        // its end.
        app::opcije().OpcijaOmra = true;
        const QString kalk = pokreni({4, QVariant(), QStringLiteral("O-7"), QStringLiteral("0012"),
                                      QDate(2024, 5, 2), QString(), QString()},
                                     [](frmKalkWizard* w) {
                                         // With this option on, the proposed receiving store is
                                         // 50, where the same kind of call gave store 1 in the
                                         // case above.
                                         QCOMPARE(w->txtObjekat->text(), QStringLiteral("50"));
                                         QVERIFY(w->chkKasa->isHidden());
                                         QVERIFY(!w->chkKasa->isChecked());
                                         // The issuing store defaults to the firm's default store.
                                         QCOMPARE(w->txtObjekat1->text(), QStringLiteral("01"));
                                         // Entering a header box marks it; a date box that holds no
                                         // date keeps its colour, a good one turns white.
                                         QFocusEvent ulaz(QEvent::FocusIn), izlaz(QEvent::FocusOut);
                                         // The focus events are sent by hand, so the result does
                                         // not depend on whether a headless platform really moves
                                         // the focus.
                                         QApplication::sendEvent(w->txtZagl[1], &ulaz);
                                         QCOMPARE(w->txtZagl[1]->palette().color(QPalette::Base), QColor(Qt::cyan));
                                         w->txtZagl[1]->setText(QStringLiteral("abc"));
                                         // Leaving the box with "abc" fails the date check, so the
                                         // cyan mark stays and shows which box still needs a
                                         // value.
                                         QApplication::sendEvent(w->txtZagl[1], &izlaz);
                                         QCOMPARE(w->txtZagl[1]->palette().color(QPalette::Base), QColor(Qt::cyan));
                                         w->txtZagl[1]->setText(QStringLiteral("3.5.2024"));
                                         QApplication::sendEvent(w->txtZagl[1], &izlaz);
                                         // The accepted date is also rewritten in full form, from
                                         // 3.5.2024 to 03.05.2024.
                                         QCOMPARE(w->txtZagl[1]->text(), QStringLiteral("03.05.2024"));
                                         QCOMPARE(w->txtZagl[1]->palette().color(QPalette::Base), QColor(Qt::white));
                                         // Insert in the date box restores the proposal.
                                         QTest::keyClick(w->txtZagl[1], Qt::Key_Insert);
                                         QCOMPARE(w->txtZagl[1]->text(), QStringLiteral("02.05.2024"));
                                         w->cmdIzlaz->click();
                                     });
        // The wizard was left through Izlaz, so it answers no number although step 2 had proposed
        // one.
        QVERIFY(kalk.isEmpty());
        app::opcije().OpcijaOmra = false;
    }

    void tillDeliveryNumberedInStoreOne()
    {
        // A till delivery document of type 210 whose partner is 660002. The wizard is expected to
        // propose shop 002 for it, which matches the end of that partner number.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Izlaz0 (Broj, Dokument, Promena, Datum, Partner) "
                                          "VALUES (1, 'D-1', 210, '2024-05-02', '660002')"),
                           QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat) "
                                          "VALUES (1, 1, 1, 2, 12.10, 0)")}));
        // Asked before the wizard opens and for store 1, not shop 002. Nothing is written in
        // between, so the wizard's proposal has to be the same number.
        const QString jedan = predlog(105, QStringLiteral("1"));
        // Only five arguments are passed. The two stores are left out, and the wizard has to
        // manage without them.
        const QString kalk = pokreni({3, QVariant(), QStringLiteral("D-1"), QStringLiteral("660002"),
                                      QDate(2024, 5, 2)},
                                     [&jedan](frmKalkWizard* w) {
                                         QCOMPARE(w->txtObjekat->text(), QStringLiteral("002"));
                                         QVERIFY(w->txtObjekat1->isHidden());
                                         QCOMPARE(w->txtZagl[0]->text(), jedan);
                                         QCOMPARE(w->xStavke->count(1), 1);
                                         // Insert in the store box proposes again, still store 1's.
                                         w->txtZagl[4]->setText(QStringLiteral("x"));
                                         // The x typed over the document number proves that the
                                         // key really rebuilds the proposal: afterwards D-1 is
                                         // back, and the costing number has not moved on.
                                         QTest::keyClick(w->txtObjekat, Qt::Key_Insert);
                                         QCOMPARE(w->txtZagl[4]->text(), QStringLiteral("D-1"));
                                         QCOMPARE(w->txtZagl[0]->text(), jedan);
                                         w->cmdIzlaz->click();
                                     });
        // Leaving writes nothing and answers no number.
        QVERIFY(kalk.isEmpty());
        QVERIFY(m_editor.isEmpty());
        // A number that was only proposed leaves no header behind.
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM KalkMP0")), QStringList({"0"}));
    }

    // A wholesale editor on costing K-2 of supplier 0001, with its older
    // costing K-1 and an invoice F-100 to copy.
    costing::frmKalkMp* otvoriEditor()
    {
        // The steps are chained, so the first one that fails ends the set-up and the caller's
        // QVERIFY reports the null editor. The UPDATE has no condition and gives both costings the
        // same supplier, VAT rate and due date.
        if (!f->napravi({QStringLiteral("Placanje"), QStringLiteral("Period"), QStringLiteral("KalkZtr")})
            || !f->izvrsi({test::KalkWizardFixture::tip(125, "Kalkulacija VP", "U", "V"),
                           QStringLiteral("INSERT INTO Placanje (Placanje, VrstaPlacanja) VALUES (1, 'Račun')")})
            || !f->kalkulacija(QStringLiteral("Kalk"), 1, 125, QDate(2024, 3, 1), QStringLiteral("01"),
                               {{1, 10, 0, 0, 12}})
            || !f->kalkulacija(QStringLiteral("Kalk"), 2, 125, QDate(2024, 4, 1), QStringLiteral("01"),
                               {{2, 10, 0, 0, 12}, {3, 1, 0, 0, 2, 2}})
            || !f->izvrsi({QStringLiteral("UPDATE Kalk0 SET Partner = '0001', StopaPDV = 21, TipkPDV = 1, "
                                          "Dospece = '2024-05-20'")})
            || !f->racun(2, QStringLiteral("F-100"), QDate(2024, 5, 3), QStringLiteral("0001"), {{2, 4, 5}}))
            return nullptr;
        auto* editor = new costing::frmKalkMp;
        // Noted for cleanup before Prikaz is called, so the editor is deleted even if it fails to
        // open its costing.
        m_editori << editor;
        qint32 tip = 125, protokol = 0;
        QString dok = QStringLiteral("K-2");
        if (!editor->Prikaz(tip, dok, protokol))
            return nullptr;
        return editor;
    }

    void copyIntoOpenEditor()
    {
        costing::frmKalkMp* editor = otvoriEditor();
        QVERIFY(editor);
        QCOMPARE(editor->txtZagl[3]->text(), QStringLiteral("0001"));

        // The wizard lives on the stack and is shown by a direct call, so its state can still be
        // read after it closes.
        frmKalkWizard w;
        QTimer::singleShot(0, [&w] {
            // The checks sit in a lambda of their own. A failed QCOMPARE returns from that lambda
            // only, and the code after it can still close the wizard.
            const auto korak = [&w] {
                QCOMPARE(w.windowTitle(), QStringLiteral("Kopiranje kalkulacija od dobavljača"));
                QCOMPARE(w.Korak, 1);
                // "<< Nazad" at step 1 stays there and disables itself.
                w.cmdPrev->click();
                QCOMPARE(w.Korak, 1);
                QVERIFY(!w.cmdPrev->isEnabled());
                // The supplier's costings, newest first; moving reloads the lines.
                QVERIFY(!w.gridZaglavlje->isHidden());
                // Both costings belong to supplier 0001. K-2 stands first with its two lines; the
                // move to K-1 then leaves one line in the list.
                QCOMPARE(w.wRs0->recordCount(), 2);
                QCOMPARE(w.wRs0->value(QStringLiteral("Broj")).toInt(), 2);
                QCOMPARE(w.rsStavke->recordCount(), 2);
                QCOMPARE(w.iKolonaPDV, 10);
                // No control is clicked here: moving the recordset is enough, because its
                // moveComplete signal reloads the lines at step 1.
                w.wRs0->moveNext();
                QCOMPARE(w.rsStavke->recordCount(), 1);
                // An invoice number instead: its lines in the wholesale layout.
                w.txtFaktura[0]->setText(QStringLiteral("F-100"));
                w.cmdSelekt->click();
                QCOMPARE(w.rsStavke->recordCount(), 1);
                w.cmdStavka[1]->click();
                w.cmdNext->click();
                QCOMPARE(w.Korak, 2);
                QVERIFY(w.cmdPrev->isEnabled());
                // Column 6 of the chosen lines holds the item id, here item 2 from invoice F-100.
                QCOMPARE(w.xStavke->value(0, 6).toInt(), 2);
                QCOMPARE(w.txtZagl[3]->text(), QStringLiteral("0001"));
                QCOMPARE(w.txtZagl[4]->text(), QStringLiteral("F-100"));
                // The invoice has no due date in this set-up; 20.05.2024 is the one that
                // otvoriEditor wrote into the supplier's costings.
                QCOMPARE(w.txtZagl[2]->text(), QStringLiteral("20.05.2024"));
                // 4 x 5 = 20 with 21 % VAT on top.
                QCOMPARE(w.txtZagl[7]->text(), QStringLiteral("4.20"));
                QCOMPARE(w.txtZagl[6]->text(), QStringLiteral("24.20"));
                // Moving the header list no longer reloads the lines.
                const qint64 linija = w.rsStavke ? w.rsStavke->recordCount() : 0;
                if (w.wRs0 && w.wRs0->recordCount() > 0)
                    w.wRs0->moveFirst();
                QCOMPARE(w.xStavke->count(1), 1);
                QCOMPARE(w.rsStavke ? w.rsStavke->recordCount() : 0, linija);
                // A header date left empty cannot be left.
                w.txtZagl[1]->clear();
                // Validate returning false is what keeps the focus in the box; with a date filled
                // in again it lets go, and the costing can be written.
                QVERIFY(!w.txtZagl_Validate(1));
                w.txtZagl[1]->setText(QStringLiteral("03.05.2024"));
                QVERIFY(w.txtZagl_Validate(1));
                w.cmdNext->click();
            };
            korak();
            // Whatever a failed step left open ends here.
            if (w.isVisible())
                w.cmdIzlaz->click();
        });
        f->messages.answer(MsgYes);
        // Blocks until the timer's steps have closed the wizard, so the answer for the creation
        // question has to be queued before this call.
        w.Prikaz(1, editor, QString(), QString(), QVariant(), QString(), QString());
        QVERIFY(!w.strBrojKalk.isEmpty());
        // Copying into an editor makes no till document, so this answer stays empty.
        QVERIFY(w.strBrojParagona.isEmpty());
        // The new costing takes type 125 and store 01 from the calling editor's kind of document,
        // and quantity 4 of item 2 from the invoice.
        QCOMPARE(f->redovi(QStringLiteral("SELECT h.Promena, h.Objekat, h.Partner, l.Sifra, l.Kolicina, l.StopaPDV "
                                          "FROM Kalk0 h JOIN Kalk l ON l.Broj = h.Broj WHERE h.Dokument = ?"),
                           {w.strBrojKalk}),
                 QStringList({"125|01|0001|2|4|21"}));
        // The editor stands on the new costing.
        QCOMPARE(editor->rs0->value(QStringLiteral("Dokument")).toString(), w.strBrojKalk);
    }

    void otherBookkeepingAndLedgerNotes()
    {
        costing::frmKalkMp* editor = otvoriEditor();
        QVERIFY(editor);
        // Ten pieces of item 1 in store 01 are the starting point for the stock check at the end.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena) VALUES ('01', 1, 10, 12)")}));
        QVERIFY(f->otpremnica(1, QStringLiteral("O-1"), QStringLiteral("0001"), {{1, 2, 10}}));
        QVERIFY(f->otpremnica(2, QStringLiteral("O-2"), QStringLiteral("0001"), {{1, 3, 10}}));
        // This note shares the number O-2 with the one before but belongs to partner 0002. It must
        // be left out of both the search and the later deletion.
        QVERIFY(f->otpremnica(3, QStringLiteral("O-2"), QStringLiteral("0002"), {{1, 1, 10}}));
        frmKalkWizard w;
        QTimer::singleShot(0, [&w, this] {
            const auto korak = [&w, this] {
                // A bookkeeping without a database for the year.
                w.txtKnj->setText(QStringLiteral("9"));
                w.txtFaktura[2]->setText(QStringLiteral("03.05.2024"));
                w.cmdSelekt->click();
                QCOMPARE(f->messages.texts().last(),
                         QStringLiteral("Baza podataka za knjigovodstvo 9 nemoza da se otvori"));
                // The date search drops the old list before it opens the other bookkeeping, so
                // after the refusal there are no lines left from the supplier's costing either.
                QVERIFY(!w.rsStavke);
                // Step 2 without any line stays at step 1.
                w.cmdNext->click();
                QCOMPARE(w.Korak, 1);
                QVERIFY(f->messages.texts().last().startsWith(QStringLiteral("Selektujte artikle")));
                // The supplier's delivery notes O-1 to O-2 of the goods ledger.
                w.txtKnj->clear();
                // The date is cleared together with the bookkeeping, so that the next search goes
                // by the note numbers alone.
                w.txtFaktura[2]->clear();
                w.txtFaktura[0]->setText(QStringLiteral("O-1"));
                w.txtFaktura[1]->setText(QStringLiteral("O-2"));
                w.cmdSelekt->click();
                // Searching the ledger notes sets this flag, which later leads to the question
                // about deleting them.
                QVERIFY(w.bBrisiOtpremnice);
                // The two notes of supplier 0001 carry the same item and come back as one line
                // with 2 + 3 = 5 pieces.
                QCOMPARE(w.rsStavke->recordCount(), 1);
                w.cmdStavka[0]->click();
                w.cmdNext->click();
                QCOMPARE(w.Korak, 2);
                QCOMPARE(w.xStavke->value(0, 6).toInt(), 1);
                QCOMPARE(w.xStavke->value(0, 2).toDouble(), 5.0);
                // Quantities turned round and back; the item columns are locked.
                w.cmdMinus->click();
                QCOMPARE(w.xStavke->value(0, 2).toDouble(), -5.0);
                // The second click restores +5 before the costing is written; otherwise it would
                // be created with a negative quantity.
                w.cmdMinus->click();
                QVERIFY(w.gridUnos->column(0)->isLocked());
                // Both item columns are locked, but the first can still take the focus while the
                // second is skipped. Quantity and the summary rate stay open for typing.
                QVERIFY(w.gridUnos->column(0)->allowFocus());
                QVERIFY(w.gridUnos->column(1)->isLocked());
                QVERIFY(!w.gridUnos->column(1)->allowFocus());
                QVERIFY(!w.gridUnos->column(2)->isLocked());
                QCOMPARE(w.gridUnos->column(8)->caption(), QStringLiteral("ZbirnaStopa"));
                QVERIFY(!w.gridUnos->column(8)->isLocked());
                w.cmdNext->click();
            };
            korak();
            // Whatever a failed step left open ends here.
            if (w.isVisible())
                w.cmdIzlaz->click();
        });
        f->messages.answer(MsgYes);
        // The second answer confirms the deletion of the delivery notes, after the first one has
        // confirmed the new costing.
        f->messages.answer(MsgYes);
        w.Prikaz(1, editor, QString(), QString(), QVariant(), QString(), QString());
        QVERIFY(!w.strBrojKalk.isEmpty());
        QVERIFY(f->messages.texts().contains(QStringLiteral("Brisanje otpremnica na osnovu kojih je napravljena kalkulacija")));
        // The supplier's notes are un-posted, the other partner's stays.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Protokol FROM Robno")), QStringList({"3"}));
        // The stock equals the 10 pieces from the start less the single piece on partner 0002's
        // note. The 5 pieces of the two removed notes no longer count.
        QCOMPARE(f->redovi(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                 QStringList({"9"}));
    }
};

VRK_TEST_MAIN(TstFrmKalkWizard)
#include "tst_frmkalkwizard.moc"
