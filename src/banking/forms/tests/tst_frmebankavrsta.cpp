// The journal-type dialog of the statement window, headless on both
// databases: the list and its preview, accepting and cancelling, and a new
// type made on the spot.
#include "testsupport/TestMain.h"
#include "banking/tests/EBankaFixture.h"

#include "banking/engine/VrsteNalogaIzvoda.h"
#include "banking/forms/frmEBankaVrsta.h"

#include <QtGui/QCloseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

using namespace vrk;
using namespace vrk::banking;

// Runs the journal-type dialog without showing it: each test fills the fixture's VrstePromena
// table, prepares a dialog and calls its click handlers directly. The outcome is read from three
// places: the dialog's widgets, its rezultat field, and the messages the fixture collects in
// f->poruke. What a click writes is checked with plain SQL through jedan(). The fixture is rebuilt
// for every test and database, so types made in one test never reach another. Messages accumulate
// within a test, which is why some steps clear them before counting.
class TstFrmEBankaVrsta : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::EBankaFixture> f;
    // The account the statement belongs to, in normalised form. Type 21 in listaIPregled carries a
    // different account, and that difference produces the note about another account.
    const QString racun = VrsteNalogaIzvoda::NormalizujRacun(QStringLiteral("520-12345-56"));

    // Defaults to statement 19 with no proposed type; a prijedlog of 0 means nothing is proposed.
    // The mark HB passed here is also what the suggestions for a new type start from.
    void pripremi(frmEBankaVrsta& d, qint64 broj = 19, int prijedlog = 0)
    {
        d.Pripremi(QStringLiteral("Poruka"), QStringLiteral("Hipotekarna banka"), QStringLiteral("HB"), broj, prijedlog,
                   QStringLiteral("Zadnji"), racun);
    }
    // First row of a query as one string, its columns joined by "|" as the expected values below
    // show. A query without rows gives an empty string rather than an error.
    QString jedan(const QString& sql, const QVariantList& v = {})
    {
        return test::EBankaFixture::redovi(f->con(), sql, v).value(0);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::EBankaFixture>();
        if (!f->open(dialect)) {
            // Worked out before the reset, because QSKIP and QFAIL both return from init at once.
            // Only PostgreSQL with no server configured is skipped; every other failed opening
            // fails the test.
            const bool pg = dialect == 3 && test::postgresServerSpec().isEmpty();
            f.reset();
            if (pg)
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("the databases could not be made");
        }
    }
    void cleanup() { f.reset(); }

    void praznaLista()
    {
        frmEBankaVrsta d;
        pripremi(d);
        QVERIFY(d.optVrsta.isEmpty());
        QCOMPARE(d.lblNalog->text(), QStringLiteral("U šifarniku nema vrste naloga za izvode. Napravite novu."));
        QCOMPARE(d.lblPoruka->text(), QStringLiteral("Poruka"));
        // With nothing to choose, accepting only reports and leaves rezultat empty, which is how a
        // caller sees that no type was picked.
        d.cmdIzaberi_Click();
        QCOMPARE(f->poruke.last().text, QStringLiteral("Izaberite vrstu naloga ili kliknite „Odustani”."));
        QVERIFY(d.rezultat.isEmpty());
        // The close box cancels.
        d.rezultat = QStringLiteral("x");
        // The event goes straight to the dialog, since it is never shown. It comes back ignored,
        // yet the "x" planted in rezultat is gone, so the close handler itself did the cancelling.
        QCloseEvent e;
        QApplication::sendEvent(&d, &e);
        QVERIFY(!e.isAccepted());
        QVERIFY(d.rezultat.isEmpty());
    }

    void listaIPregled()
    {
        QVERIFY(f->vrsta(10, QStringLiteral("Opšti nalog"), QStringLiteral("ON")));
        QVERIFY(f->vrsta(19, QStringLiteral("Izvod Hipotekarna"), QStringLiteral("HB")));
        QVERIFY(f->vrsta(21, QStringLiteral("Izvod NLB"), QStringLiteral("HB2"), 6,
                         QStringLiteral("530000000000077788")));
        QVERIFY(f->vrsta(30, QStringLiteral("Kasa"), QStringLiteral("KA")));
        frmEBankaVrsta d;
        // Type 30 is a plain type like 10, but being proposed it joins the list as third and
        // starts out checked.
        pripremi(d, 19, 30);
        // Statement types and the proposed one; not the other plain type.
        QCOMPARE(d.optVrsta.size(), 3);
        QCOMPARE(d.optVrsta.at(0)->text(), QStringLiteral("19  ·  HB  ·  Izvod Hipotekarna"));
        QVERIFY(d.optVrsta.at(1)->text().endsWith(QStringLiteral("  ·  račun ")
                                                  + VrsteNalogaIzvoda::PrikazRacuna(QStringLiteral("530000000000077788"))));
        QVERIFY(d.optVrsta.at(2)->isChecked());
        // The template is 19 even though 30 is the checked one: the choice offered and the type to
        // copy settings from are separate.
        QCOMPARE(d.sablon, 19);
        d.optVrsta.at(0)->setChecked(true);
        // The preview pads the statement number with zeros to fill six characters: HB leaves four
        // digits, so 19 becomes 0019. Below, HB2 leaves three and gives HB2019.
        QCOMPARE(d.lblNalog->text(), QStringLiteral("Nalog za ovaj izvod: HB0019"));
        d.optVrsta.at(1)->setChecked(true);
        QCOMPARE(d.lblNalog->text(), QStringLiteral("Nalog za ovaj izvod: HB2019   Vrsta je vezana za drugi račun."));
        // Statement 1234 does not fit HB2 in six characters; accepting it
        // shows the refusal and keeps the dialog.
        frmEBankaVrsta d2;
        // HB2 plus 1234 would take seven characters, one over the limit. The preview says so
        // already, before anything is accepted.
        pripremi(d2, 1234, 21);
        QCOMPARE(d2.lblNalog->text(), QStringLiteral("Nalog za ovaj izvod ne staje u 6 znakova: oznaka HB2 je preduga."
                                                     "   Vrsta je vezana za drugi račun."));
        f->poruke.clear();
        d2.cmdIzaberi_Click();
        QVERIFY(d2.rezultat.isEmpty());
        QCOMPARE(f->poruke.texts().size(), 1);
        // The free type is taken.
        d2.optVrsta.at(0)->setChecked(true);
        d.optVrsta.at(0)->setChecked(true);
        d.cmdIzaberi_Click();
        QCOMPARE(d.rezultat, QStringLiteral("19"));
    }

    void novaVrsta()
    {
        QVERIFY(f->vrsta(19, QStringLiteral("Izvod Hipotekarna"), QStringLiteral("HB")));
        frmEBankaVrsta d;
        pripremi(d);
        d.cmdNova_Click();
        // isVisibleTo asks whether the frame would show if the dialog did; plain isVisible would
        // be false for a dialog that was never shown.
        QVERIFY(d.fraNova->isVisibleTo(&d));
        QCOMPARE(d.txtSifra->text(), QStringLiteral("70"));
        // HB is held by type 19, so the suggestion moves on to HB2, and the suggested name gets
        // the same 2.
        QCOMPARE(d.txtOznaka->text(), QStringLiteral("HB2"));
        QCOMPARE(d.txtNaziv->text(), QStringLiteral("Izvod Hipotekarna banka 2"));
        QCOMPARE(d.lblNovaInfo->text(), QStringLiteral("Ostala podešavanja se prepisuju sa vrste 19."));

        // A leading zero, a decimal, zero and an empty box are all refused with one message: the
        // number must be plainly written and within 1 to 99.
        for (const char* s : {"07", "7.5", "0", ""}) {
            d.txtSifra->setText(QString::fromLatin1(s));
            d.cmdNapravi_Click();
            QCOMPARE(f->poruke.last().text, QStringLiteral("Šifra vrste naloga je broj od 1 do 99."));
        }
        // From here each step repairs the previous box before spoiling the next, so the last
        // message can only come from the check being tested: number taken, mark with a space, mark
        // too long, blank name.
        d.txtSifra->setText(QStringLiteral("19"));
        d.cmdNapravi_Click();
        QCOMPARE(f->poruke.last().text, QStringLiteral("Vrsta naloga 19 već postoji. Upišite drugu šifru."));
        d.txtSifra->setText(QStringLiteral("70"));
        d.txtOznaka->setText(QStringLiteral("HB 2"));
        d.cmdNapravi_Click();
        QCOMPARE(f->poruke.last().text, QStringLiteral("Oznaka ima od 1 do 3 znaka, bez razmaka, npr. HB ili HB2."));
        d.txtOznaka->setText(QStringLiteral("HBXX"));
        d.cmdNapravi_Click();
        QVERIFY(f->poruke.last().text.startsWith(QStringLiteral("Oznaka može imati najviše ")));
        QVERIFY(f->poruke.last().text.contains(QStringLiteral(": broj naloga ima 6 znakova")));
        // Typed in small letters on purpose; the row read back below holds HB2.
        d.txtOznaka->setText(QStringLiteral("hb2"));
        d.txtNaziv->setText(QStringLiteral("  "));
        d.cmdNapravi_Click();
        QCOMPARE(f->poruke.last().text, QStringLiteral("Upišite naziv vrste naloga, npr. Izvod Hipotekarna banka."));
        // The apostrophe and the letter ć must reach the table unchanged on both databases.
        d.txtNaziv->setText(QStringLiteral("Izvod Lovćen d'oo"));
        d.cmdNapravi_Click();
        QVERIFY(!d.fraNova->isVisibleTo(&d));
        QCOMPARE(jedan(QStringLiteral("SELECT OpisPromene, Prefiks, Duzina, Broj FROM VrstePromena WHERE Promena = 70")),
                 QStringLiteral("Izvod Lovćen d'oo|HB2|6|0"));
        // The new type is added to the open list as its last entry and checked, ready to be
        // accepted.
        QVERIFY(d.optVrsta.last()->isChecked());
        QVERIFY(d.optVrsta.last()->text().startsWith(QStringLiteral("70  ·  HB2")));

        // The same prefix again asks; No makes nothing.
        d.cmdNova_Click();
        d.txtSifra->setText(QStringLiteral("71"));
        d.txtOznaka->setText(QStringLiteral("HB"));
        // The answer is set before the click, because the question is asked and answered inside
        // cmdNapravi_Click.
        f->poruke.answer(MsgNo);
        d.cmdNapravi_Click();
        QVERIFY(f->poruke.last().text.startsWith(QStringLiteral("Oznaku HB već ima vrsta naloga 19.")));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM VrstePromena WHERE Promena = 71")), QStringLiteral("0"));

        // A template of eight characters takes a four-character prefix.
        QVERIFY(f->izvrsi(f->con(), QStringLiteral("UPDATE VrstePromena SET Duzina = 8 WHERE Promena = 19")));
        frmEBankaVrsta d8;
        pripremi(d8);
        QCOMPARE(d8.sablon, 19);
        d8.cmdNova_Click();
        d8.txtSifra->setText(QStringLiteral("72"));
        d8.txtOznaka->setText(QStringLiteral("HBXY"));
        f->poruke.clear();
        d8.cmdNapravi_Click();
        // Looks only for the length refusal, so other messages would not fail this step. Four
        // characters of mark out of eight still leave four for the number.
        QVERIFY(f->poruke.texts().filter(QStringLiteral("najviše")).isEmpty());
    }

    // With only a plain type present there is no template, so sablon is 0 and the new type gets
    // default settings: a length of 6, the mark passed to Pripremi, and "Izvod banke" as the name
    // when the bank name is empty. The typed name is stored both as description and as document
    // description, quotes included.
    void bezSablona()
    {
        QVERIFY(f->vrsta(10, QStringLiteral("Opšti"), QStringLiteral("ON")));
        frmEBankaVrsta d;
        d.Pripremi(QString(), QString(), QStringLiteral("IZ"), 5, 0, QString(), QString());
        QCOMPARE(d.sablon, 0);
        d.cmdNova_Click();
        QCOMPARE(d.txtOznaka->text(), QStringLiteral("IZ"));
        QCOMPARE(d.txtNaziv->text(), QStringLiteral("Izvod banke"));
        d.txtNaziv->setText(QStringLiteral("Izvod 'moje' banke"));
        d.cmdNapravi_Click();
        QCOMPARE(jedan(QStringLiteral("SELECT OpisPromene, Prefiks, Duzina, OpisDokumenta FROM VrstePromena "
                                      "WHERE Promena = 70")),
                 QStringLiteral("Izvod 'moje' banke|IZ|6|Izvod 'moje' banke"));
    }
};

VRK_TEST_MAIN(TstFrmEBankaVrsta)
#include "tst_frmebankavrsta.moc"
