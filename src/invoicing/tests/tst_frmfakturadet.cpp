// The pre-print dialog headless on both databases: the bottom text a head
// gets from the print set-up by its kind, the packages and weights
// template, the bank accounts and their remembered choice, the article
// code, the locked posting boxes, the text-only opening, the close box
// that drops the edit, and the print run driven through the real dialog.
#include "testsupport/TestMain.h"
#include "FakturaFixture.h"

#include "core/registry/Forme.h"
#include "core/session/OpcijeStampe.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "db/PoglediRacuna.h"
#include "invoicing/InvoicingServices.h"
#include "invoicing/print/widgets/frmFakturaDet.h"
#include "platform/shell/DetachedProcess.h"
#include "reports/window/frmIzvestaji.h"

#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using invoicing::frmFakturaDet;

// One fixture per test, built in init(), with the dialogs working on its head recordset rs0. The
// remembered accounts, print options, firm data, module switches and form registry belong to the
// whole process, so init() and cleanup() put back what the tests change.
class TstFrmFakturaDet : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::FakturaFixture> f;

    // Reads the bottom text from the table, so a check on it proves what was saved and not merely
    // what the dialog shows.
    QString posle(int broj)
    {
        return f->tekst(QStringLiteral("SELECT TekstPosle FROM Racun0 WHERE Broj = ?"), {broj});
    }
    // Writes the remembered choice of account box i; box 2, for instance, is kept under the key
    // Zr2 of the section Faktura.
    void zr(int i, const QString& v)
    {
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Faktura"), QStringLiteral("Zr%1").arg(i), v);
    }
    // Reads the same key back, to see what the dialog itself stored.
    QString zr(int i)
    {
        return MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Faktura"), QStringLiteral("Zr%1").arg(i));
    }
    // Opens the dialog's data for one head in the ordinary print mode. The dialog must be a fresh
    // one in the caller's scope, because loading is where the defaults are filled in.
    void pripremiZa(frmFakturaDet& d, int broj)
    {
        // Tests change Racun0 directly through the connection after the recordset was opened, so
        // it is read again before the head is looked up.
        f->rs0->requery();
        f->rs0->find(QStringLiteral("Broj = %1").arg(broj), 0, ado::SearchDirection::Forward, ado::FindStart::First);
        d.pripremi(broj, f->rs0.get(), QStringLiteral("Faktura br."), false, false);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::FakturaFixture>();
        if (!f->pripremi(dialect)) {
            // Remembered before the fixture is dropped: a failure on dialect 3 without a
            // configured server is a skip, any other failure is an error.
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        // Each text of the set-up row is different, so the text found in a head shows which column
        // it was taken from.
        QVERIFY(f->izvrsi({test::FakturaFixture::vrsta(239, 0, 6),
                           QStringLiteral("INSERT INTO setupf (IDSetup, TekstPre, TekstMP, TekstVPSaPP, TekstUsluge, "
                                          "NacinOtpreme) VALUES (1, 'Pre', 'Maloprodaja', 'Sa porezom', 'Usluge', "
                                          "'Kamion')")}));
        // The keys are emptied because a choice remembered by an earlier test would otherwise
        // decide which boxes start out checked.
        for (int i = 1; i <= 3; ++i)
            zr(i, QString());
        // The dialog replaces a 0 here with the firm's mode, and that value would stay for the
        // following tests.
        app::opcijeStampe().IzborSifreArtikla = 0;
        // The first account and bank fill box 0 as "510-1 CKB", the second pair fills box 2 as
        // "530-2 NLB".
        app::appState().ZiroRacunFirme = QStringLiteral("510-1");
        app::appState().BankaFirme = QStringLiteral("CKB");
        app::appState().ZiroRacun2Firme = QStringLiteral("530-2");
        app::appState().Banka2Firme = QStringLiteral("NLB");
    }
    void cleanup()
    {
        f.reset();
        app::prekidaci() = app::ModulskiPrekidaci{};
        app::odjaviFormu(QStringLiteral("frmFakturaDet"));
        app::odjaviFormu(QStringLiteral("frmAmbal0"));
    }

    void registered()
    {
        invoicing::registerServices();
        QVERIFY(app::imaFormu(QStringLiteral("frmFakturaDet")));
        // The text-only opening has a registry entry of its own beside the printing one.
        QVERIFY(app::imaFormu(QStringLiteral("frmFakturaDet.PrikazNoPrint")));
    }

    // A head opened for the first time takes its bottom text by its kind;
    // a second opening keeps what the head holds.
    void bottomTextByKind_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<int>("diskont");
        QTest::addColumn<int>("saPorezom");
        QTest::addColumn<QString>("tekst");
        // Both marks are set, so this row also shows that Diskont is looked at before SaPorezom.
        QTest::newRow("discount shop") << 225 << 1 << 1 << "Maloprodaja";
        QTest::newRow("prices with VAT") << 225 << 0 << 1 << "Sa porezom";
        QTest::newRow("otherwise") << 225 << 0 << 0 << "Usluge";
        // The same marks as in the first row, yet kind 239 wins over both.
        QTest::newRow("239 in any case") << 239 << 1 << 1 << "Usluge";
    }
    void bottomTextByKind()
    {
        QFETCH(int, promena);
        QFETCH(int, diskont);
        QFETCH(int, saPorezom);
        QFETCH(QString, tekst);
        QVERIFY(f->glava(1, QStringLiteral("F-1"), promena));
        // TekstPre is emptied so that finding 'Pre' there afterwards proves the dialog wrote it
        // from the set-up.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET Diskont = ?, SaPorezom = ?, TekstPre = NULL"),
                                 {diskont, saPorezom}));
        QVERIFY(f->otvori(1));
        {
            frmFakturaDet d;
            pripremiZa(d, 1);
            // The set-up text is stored with a line end added, for example "Usluge" becomes
            // "Usluge\r\n".
            QCOMPARE(posle(1), tekst + QStringLiteral("\r\n"));
            QCOMPARE(f->tekst(QStringLiteral("SELECT TekstPre FROM Racun0")), QStringLiteral("Pre"));
            QCOMPARE(f->tekst(QStringLiteral("SELECT NacinOtpreme FROM Racun0")), QStringLiteral("Kamion"));
            // QPlainTextEdit turns the stored \r\n into a single \n, so the widget and the table
            // are compared with different line ends.
            QCOMPARE(qobject_cast<QPlainTextEdit*>(d.polje(QStringLiteral("TekstPosle")))->toPlainText(),
                     tekst + QStringLiteral("\n"));
        }
        // A text unlike any in the set-up, so overwriting it on the second opening could not go
        // unnoticed.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET TekstPosle = 'Moj tekst'")));
        frmFakturaDet d;
        pripremiZa(d, 1);
        QCOMPARE(posle(1), QStringLiteral("Moj tekst"));
    }

    // Type 4 of VAT: the packages and weights template in the workstation's
    // decimal sign; a head with no lines gets zero weights.
    void weightsTemplate()
    {
        QVERIFY(db::napraviPogledeRacuna(f->con()));
        // Net and gross weight per piece differ, so swapping them in the template would be seen.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Artikli SET Tezina = 1.375, NetoTezina = 1.25 WHERE Sifra = 7")));
        QVERIFY(f->glava(1, QStringLiteral("F-1")));
        QVERIFY(f->glava(2, QStringLiteral("F-2")));
        // The quantities 6 and 4 make 10 pieces: net 10 x 1.25 = 12.500 kg and gross 10 x 1.375 =
        // 13.750 kg.
        QVERIFY(f->redovi(1, {{6, QStringLiteral("1.00")}, {4, QStringLiteral("1.00")}}));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET TipuPDV = 4")));
        QVERIFY(f->otvori(1));
        // The expected text is built with the sign of the current locale, so the test holds on a
        // machine with a comma as well as on one with a point.
        const QString z = QLocale().decimalPoint();
        const QString kraj = QStringLiteral(" kg.\r\nPARITET: \r\nVOZAČ: \r\nBR.RG: \r\n");
        {
            frmFakturaDet d;
            pripremiZa(d, 1);
        }
        QCOMPARE(posle(1), QStringLiteral("BROJ KOLETA 0 Neto 12") + z + QStringLiteral("500 kg. BRUTO 13") + z + QStringLiteral("750") + kraj);
        frmFakturaDet d;
        pripremiZa(d, 2);
        // A sum over no lines is NULL in SQL; the template must still show 0.000 and not a gap.
        QCOMPARE(posle(2), QStringLiteral("BROJ KOLETA 0 Neto 0") + z + QStringLiteral("000 kg. BRUTO 0") + z + QStringLiteral("000") + kraj);
        // The loading went on to the bank accounts.
        QVERIFY(d.chkZiro(0)->isChecked());
    }

    // Box 0 always; a missing key written as "0"; the choice of a box
    // remembered from one dialog to the next; the text of each checked box.
    void bankAccounts()
    {
        QVERIFY(f->glava(1, QStringLiteral("F-1")));
        QVERIFY(f->otvori(1));
        {
            frmFakturaDet d;
            pripremiZa(d, 1);
            // init() left the key empty; loading the dialog alone has written the "0".
            QCOMPARE(zr(2), QStringLiteral("0"));
            QVERIFY(d.chkZiro(0)->isChecked());
            QVERIFY(!d.chkZiro(2)->isChecked());
            QVERIFY(d.txtZiro(2)->isReadOnly());
            QCOMPARE(d.txtZiro(0)->text(), QStringLiteral("510-1 CKB"));
            // The text passed on to the print is the content of each checked box followed by a
            // line end, in box order.
            QCOMPARE(d.ZiroRacuni, QStringLiteral("510-1 CKB\n"));
            // Clicking box 0 cannot clear it, so at least the first account is always printed.
            d.chkZiro(0)->click();
            QVERIFY(d.chkZiro(0)->isChecked());
            d.chkZiro(2)->click();
            QVERIFY(!d.txtZiro(2)->isReadOnly());
            // Called directly in place of the focus leaving the box. The list of accounts and the
            // stored key are checked only after it.
            d.chkZiro_Validate(2);
            QCOMPARE(d.ZiroRacuni, QStringLiteral("510-1 CKB\n530-2 NLB\n"));
            // Only "not 0" is required, which leaves the stored form of a checked box open.
            QVERIFY(zr(2) != QLatin1String("0"));
        }
        {
            // A new dialog on the same head: its box 2 can be checked only because the key was
            // stored by the previous one.
            frmFakturaDet d;
            pripremiZa(d, 1);
            QVERIFY(d.chkZiro(2)->isChecked());
            QCOMPARE(d.ZiroRacuni, QStringLiteral("510-1 CKB\n530-2 NLB\n"));
            // The way back: unchecking and validating must store "0" again, which the third dialog
            // confirms.
            d.chkZiro(2)->click();
            d.chkZiro_Validate(2);
        }
        frmFakturaDet d;
        pripremiZa(d, 1);
        QVERIFY(!d.chkZiro(2)->isChecked());
        QCOMPARE(zr(2), QStringLiteral("0"));
    }

    // The article code: 0 takes the firm's mode; a choice sets the run-wide value.
    void articleCode()
    {
        QVERIFY(f->glava(1, QStringLiteral("F-1")));
        QVERIFY(f->otvori(1));
        // The firm's mode is shared by the whole run. It is put back right after loading, before
        // the first comparison, so a failed check cannot leave it changed.
        const qint16 firma = app::konfiguracija().ArtikalBarkodSifra;
        app::konfiguracija().ArtikalBarkodSifra = 2;
        frmFakturaDet d;
        pripremiZa(d, 1);
        app::konfiguracija().ArtikalBarkodSifra = firma;
        // The run-wide value was 0 from init(), so the dialog took over the firm's 2.
        QCOMPARE(app::opcijeStampe().IzborSifreArtikla, qint16(2));
        QCOMPARE(d.cmbSifra()->currentText(), QStringLiteral("Šifra"));
        QCOMPARE(d.cmbSifra()->itemText(6), QStringLiteral("Šifra + Barkod"));
        d.cmbSifra()->setCurrentIndex(6);
        // Setting the index from code does not emit activated(), which Qt keeps for a user's
        // choice, so the signal is sent by hand.
        emit d.cmbSifra()->activated(6);
        QCOMPARE(app::opcijeStampe().IzborSifreArtikla, qint16(6));
        app::opcijeStampe().IzborSifreArtikla = 0;
    }

    // Presets, the lock, the promotional box, the packaging button and F7,
    // and what "Štam&pa" answers.
    void presetsAndPrint()
    {
        QVERIFY(f->glava(1, QStringLiteral("F-1")));
        QVERIFY(f->otvori(1));
        int ambalaza = 0;
        app::registrujFormu(QStringLiteral("frmAmbal0"), [&](const QVariantList&, bool) {
            ++ambalaza;
            return app::Ishod::ok();
        });
        {
            frmFakturaDet d;
            // Both fields are inputs and must be set before pripremi(), which turns them into the
            // state of the boxes: the goods box checked, and both posting boxes locked.
            d.bKnjiziRobno = true;
            d.bZabraniKnjizenje = true;
            f->rs0->requery();
            // The two closing true arguments appear below as the promotional box and the bEngleski
            // mark; the second half of the test passes false for both.
            d.pripremi(1, f->rs0.get(), QStringLiteral("Račun br."), true, true);
            QCOMPARE(d.windowTitle(), QStringLiteral("Faktura"));
            QVERIFY(d.chkRobno()->isChecked() && !d.chkRobno()->isEnabled());
            QVERIFY(!d.chkFin()->isChecked() && !d.chkFin()->isEnabled());
            QVERIFY(!d.chkPromo()->isHidden() && d.chkPromo()->isChecked() && d.bIzlazPromoMat);
            QVERIFY(d.bEngleski && d.bFiskalizacija && d.chkFiskalizacija()->isChecked());
            QVERIFY(d.cmdAmbalaza()->isHidden());
            QCOMPARE(d.txtNaslov()->text(), QString());  // bound to the head's Null Naslov
            // The title handed in stays in the field Naslov even though the bound edit box shows
            // the head's empty value.
            QCOMPARE(d.Naslov, QStringLiteral("Račun br."));
            // F7 opens the packaging form although its button is hidden, as the Ambalaza switch is
            // off here.
            QTest::keyClick(d.polje(QStringLiteral("Opis")), Qt::Key_F7);
            QCOMPARE(ambalaza, 1);
            int podloga = 0;
            app::registrujFormu(QStringLiteral("frmFakturaPodloga"), [&](const QVariantList&, bool) {
                ++podloga;
                return app::Ishod::ok();
            });
            d.cmdPodloga()->click();
            app::odjaviFormu(QStringLiteral("frmFakturaPodloga"));
            QCOMPARE(podloga, 1);
            d.chkKopija()->click();
            d.chkInstrukcija()->click();
            d.cmdStampa()->click();
            // The print button copies the boxes into the result fields. The locked goods box still
            // answers true, so a lock keeps the preset instead of clearing it.
            QVERIFY(d.OK && d.bKnjiziRobno && !d.bKnjiziFin && d.bKopija && d.bFiskalizacija && d.bInstrukcija);
        }
        // The switch is set before a new dialog is prepared, and its packaging button is now
        // shown.
        app::prekidaci().Ambalaza = true;
        frmFakturaDet d;
        // With mozeFiskalizacija off before loading, the fiscalisation box starts unchecked,
        // unlike in the first dialog.
        d.mozeFiskalizacija = false;
        d.pripremi(1, f->rs0.get(), QStringLiteral("Račun br."), false, false);
        QVERIFY(!d.cmdAmbalaza()->isHidden());
        QVERIFY(d.chkPromo()->isHidden());
        QVERIFY(!d.chkFiskalizacija()->isChecked());
        QVERIFY(d.chkRobno()->isEnabled());
        // Leaving by the close button must leave OK and the posting and fiscalisation answers
        // false, so a caller has nothing to act on.
        d.cmdZatvori()->click();
        QVERIFY(!d.OK && !d.bKnjiziRobno && !d.bFiskalizacija);
    }

    // The text-only opening: no posting boxes or print button, "&Upis"
    // saves; the close box drops the edit.
    void textsOnlyAndCloseBox()
    {
        QVERIFY(f->glava(1, QStringLiteral("F-1")));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET TekstPosle = 'Dno', Naslov = 'Moj naslov'")));
        QVERIFY(f->otvori(1));
        {
            frmFakturaDet d;
            d.pripremiNoPrint(1, f->rs0.get());
            QVERIFY(d.cmdStampa()->isHidden() && d.chkRobno()->isHidden() && d.chkFin()->isHidden());
            QCOMPARE(d.cmdZatvori()->text(), QStringLiteral("&Upis"));
            QCOMPARE(d.txtNaslov()->text(), QString());  // unbound, empty
            auto* opis = qobject_cast<QPlainTextEdit*>(d.polje(QStringLiteral("Opis")));
            // QPlainTextEdit has no maximum length of its own, so the limit of the column is
            // carried in a property; the single-line boxes use maxLength.
            QCOMPARE(opis->property("duzina").toInt(), 255);
            QCOMPARE(qobject_cast<QLineEdit*>(d.polje(QStringLiteral("Otpremnica")))->maxLength(), 30);
            QCOMPARE(qobject_cast<QLineEdit*>(d.polje(QStringLiteral("DatumOtpremnice")))->maxLength(), 10);
            opis->setPlainText(QStringLiteral("Upisan opis"));
            d.cmdZatvori()->click();
        }
        QCOMPARE(f->tekst(QStringLiteral("SELECT Opis FROM Racun0")), QStringLiteral("Upisan opis"));
        // The title box was empty and unbound in this mode, so saving must not wipe the title the
        // head already had.
        QCOMPARE(f->tekst(QStringLiteral("SELECT Naslov FROM Racun0")), QStringLiteral("Moj naslov"));

        frmFakturaDet d;
        pripremiZa(d, 1);
        QCOMPARE(d.txtNaslov()->text(), QStringLiteral("Moj naslov"));
        qobject_cast<QPlainTextEdit*>(d.polje(QStringLiteral("Opis")))->setPlainText(QStringLiteral("Izgubljen"));
        // Typing into a bound box has put the recordset into edit mode; without this check the
        // test could pass with nothing to drop.
        QVERIFY(f->rs0->editMode() != ado::EditMode::None);
        // The window is shown first so that close() acts on a visible dialog, as the close box
        // does.
        d.show();
        d.close();
        QVERIFY(f->rs0->editMode() == ado::EditMode::None);
        // Both the recordset's current row and the table must hold the text saved by the first
        // dialog, not "Izgubljen".
        QCOMPARE(f->rs0->value(QStringLiteral("Opis")).toString(), QStringLiteral("Upisan opis"));
        QCOMPARE(f->tekst(QStringLiteral("SELECT Opis FROM Racun0")), QStringLiteral("Upisan opis"));
    }

    // The engine's text command opens the dialog without printing; "&Upis"
    // keeps what was typed.
    void textCommandThroughTheRegistry()
    {
        invoicing::registerServices();
        QVERIFY(f->glava(1, QStringLiteral("F-1")));
        QVERIFY(f->otvori(1));
        bool videno = false;
        // FaktureDet() does not return while the modal dialog is open, so the answer is queued
        // beforehand and runs inside the dialog's own event loop.
        QTimer::singleShot(0, this, [&] {
            auto* d = qobject_cast<frmFakturaDet*>(QApplication::activeModalWidget());
            // If another window is active, videno stays false and the check after the call fails.
            if (!d)
                return;
            videno = d->cmdStampa()->isHidden();
            qobject_cast<QPlainTextEdit*>(d->polje(QStringLiteral("Opis")))->setPlainText(QStringLiteral("Preko menija"));
            d->cmdZatvori()->click();
        });
        f->faktura->FaktureDet();
        QVERIFY(videno);
        QCOMPARE(f->tekst(QStringLiteral("SELECT Opis FROM Racun0")), QStringLiteral("Preko menija"));
    }

    // The print run through the registered dialog, answered by its own
    // button: the title typed is printed; a firm without fiscalisation
    // prints the invoice rather than handing it over.
    void printRunWithTheDialog()
    {
        invoicing::registerServices();
        QVERIFY(f->glava(1, QStringLiteral("F-1")));
        QVERIFY(f->redovi(1, {{2, QStringLiteral("10.00")}}));
        QVERIFY(f->otvori(1));
        QList<shell::DetachedRequest> pokrenuti;
        // Requests to start a separate process are collected instead of carried out, and reported
        // as started.
        shell::setDetachedRequestStarter([&](const shell::DetachedRequest& r) {
            pokrenuti << r;
            return true;
        });
        bool videno = false;
        QTimer::singleShot(0, this, [&] {
            auto* d = qobject_cast<frmFakturaDet*>(QApplication::activeModalWidget());
            if (!d)
                return;
            videno = true;
            d->txtNaslov()->setText(QStringLiteral("Račun"));
            // setText() does not emit textEdited(), which Qt sends only for typing, so the signal
            // is raised by hand to make the change count as the user's.
            Q_EMIT d->txtNaslov()->textEdited(QStringLiteral("Račun"));
            // Both posting boxes are cleared so that the run only prints.
            d->chkRobno()->setChecked(false);
            d->chkFin()->setChecked(false);
            d->cmdStampa()->click();
        });
        f->faktura->setRacunBr(1);
        f->faktura->Stampa();
        // The starter refers to the local list, so it is taken out before the checks, any of which
        // may leave the function early.
        shell::setDetachedRequestStarter({});
        QVERIFY(videno);
        auto* w = f->faktura->prozorStampe();
        QVERIFY(w && w->bUcitan);
        QCOMPARE(w->NaslovDokumenta, QStringLiteral("Račun"));
        // An empty list shows that the invoice was not handed to another program.
        QVERIFY(pokrenuti.isEmpty());
        QCOMPARE(f->tekst(QStringLiteral("SELECT Naslov FROM Racun0")), QStringLiteral("Račun"));
        // The print window is still there after Stampa() has returned, so the test deletes it
        // before cleanup() drops the fixture.
        delete w;
    }
};

VRK_TEST_MAIN(TstFrmFakturaDet)
#include "tst_frmfakturadet.moc"
