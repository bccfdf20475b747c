// The quick line entry of the invoice form, headless on both databases:
// the article lookup by code, id or barcode with its proposals and stock,
// the checks on leaving the boxes, the line written (new or onto the
// article's line), a price of 0 refused, the extra discount only where the
// lines keep it, Esc, the stock panel after a move and the opening from the
// form's open lines.
#include "testsupport/TestMain.h"
#include "invoicing/documents/frmFaktura.h"
#include "invoicing/documents/frmFakturaUnos.h"
#include "invoicing/discounts/RabatiTabela.h"
#include "invoicing/discounts/clsRabati.h"
#include "invoicing/tests/InvoicingFixture.h"

#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using invoicing::frmFaktura;
using invoicing::frmFakturaUnos;

// init builds a fresh fixture for each test. The test then opens the invoice form through otvori
// and hands the form's Rs1 to a local entry dialog with pripremi. Boxes are driven through unesi,
// and written lines are read back from the database by linije. cleanup destroys the forms before
// the fixture.
class TstFrmFakturaUnos : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::InvoicingFixture> f;
    // Guarded pointers, so a form that was deleted meanwhile reads as null in cleanup and is not
    // deleted twice.
    QList<QPointer<frmFaktura>> forme;

    // Returns null, after printing the collected messages, when no frmFaktura was opened, so
    // callers check the result first. The form is remembered in forme and cleanup deletes it.
    frmFaktura* otvori()
    {
        // 225 is the Promena of the row that init puts in VrstePromena and of the headers written
        // by glava, so the form finds invoice 1.
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {225});
        auto* forma = qobject_cast<frmFaktura*>(i.forma);
        if (!forma) {
            qWarning("%s", qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
            return nullptr;
        }
        forme << forma;
        // The list arrives through the event loop, which qWaitFor keeps running. A timeout after 5
        // seconds only warns, and the test goes on.
        if (!QTest::qWaitFor([forma] { return forma->bUcitano; }, 5000))
            qWarning("lista nije stigla");
        // The first invoice shown with its lines.
        forma->rs0->moveFirst();
        // The shared article object is pointed at location 01, where the Stanje rows from init
        // lie.
        if (master::cArtikal())
            master::cArtikal()->setObjekat(QStringLiteral("01"));
        return forma;
    }
    // The header is always for customer 0001 at location 01, dated 1 March 2024; the discount test
    // relies on that customer and date. Returns false when the insert fails.
    bool glava(int broj, const QString& dokument)
    {
        return f->con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, "
                                               "Partner, Knjizeno, Diskont) VALUES (?, ?, 225, ?, ?, 7, '01', '0001', 0, 0)"),
                                {broj, dokument, QDate(2024, 3, 1), QDate(2024, 3, 8)});
    }
    // Types the text into box i and leaves it; true when it keeps the focus.
    static bool unesi(frmFakturaUnos& d, int i, const QString& tekst)
    {
        // The handler is called directly, so no focus change and no visible window is needed.
        d.txtUnos[size_t(i)]->setText(tekst);
        return d.txtUnos_Validate(i);
    }
    // The lines of the invoice: "RedBroj: Sifra Kolicina x Cena = Iznos, Stopa, Rabat, Tarifa, Porez".
    QStringList linije(int broj, const QString& dodatno = {})
    {
        QStringList out;
        QSqlQuery q;
        // A failed query returns the database error as the only entry, so the comparison in the
        // test prints the reason instead of an empty list.
        if (!f->con().select(q, QStringLiteral("SELECT RedBroj, Sifra, Kolicina, Cena, Iznos, Stopa, Rabat, Tarifa, Porez%1 "
                                               "FROM Racun WHERE Broj = ? ORDER BY RedBroj")
                                    .arg(dodatno),
                             {broj}))
            return {f->con().lastErrorText()};
        while (q.next()) {
            QString l = QStringLiteral("%1: %2 %3 x %4 = %5, %6, %7, %8, %9")
                            .arg(q.value(0).toInt())
                            .arg(q.value(1).toInt())
                            .arg(q.value(2).toDouble())
                            .arg(MojModul::NzIznos(q.value(3)).toString(2))
                            .arg(MojModul::NzIznos(q.value(4)).toString(2))
                            .arg(q.value(5).toDouble())
                            .arg(q.value(6).toDouble())
                            .arg(q.value(7).toString())
                            .arg(q.value(8).toInt());
            // dodatno is pasted into the column list, so it must start with a comma and name one
            // column; only the value at index 9 is read.
            if (!dodatno.isEmpty())
                l += QStringLiteral(", %1").arg(q.value(9).toDouble());
            out << l;
        }
        return out;
    }
    // Labels show a decimal comma: "12.1" becomes "12,1".
    static QString zarez(const char* broj) { return QString::fromLatin1(broj).replace(u'.', u','); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    // The form is opened by name in otvori, so it has to be registered before the first test runs.
    void initTestCase() { frmFaktura::registruj(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::InvoicingFixture>();
        // The fixture is dropped before QSKIP, because QSKIP returns from init at once.
        if (!f->openWorking(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiSve());
        // The tests lean on these numbers. Article 10 has 5 in stock, 1 reserved, price 10 and a
        // pack of 12; article 12 has stock but price 0; article 13 costs 3.33; article 11 gets no
        // stock row here. All articles take the 21 rate of P1.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, Zalihe, Interni, "
                           "KnjigaPDV, KFinansijsko, Duzina, Broj) VALUES (225, 'Faktura', 20, 'I', 0, 1, 0, 0, 0, 6, 0)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('01', 'Magacin', 2, 0)"),
            QStringLiteral("DELETE FROM Tarife"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) "
                           "VALUES ('P1', 'Opsta', 21, 21, 0)"),
            QStringLiteral("UPDATE Artikli SET Tarifa = 'P1', Jm = 'kom', Pakovanje = 0"),
            QStringLiteral("UPDATE Artikli SET Pakovanje = 12, Barkod = '3870010' WHERE Sifra = 10"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe, Rezervacija) VALUES ('01', 10, 10, 5, 1)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe, Rezervacija) VALUES ('01', 12, 0, 5, 0)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe, Rezervacija) VALUES ('01', 13, 3.33, 9, 0)"),
        }));
        QVERIFY(glava(1, QStringLiteral("F1")));
        // Rights, configuration, switches and the invoice filter are shared by the whole program,
        // so they are set anew here and do not carry over from an earlier test.
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("01");
        app::konfiguracija().ArtikalBarkodSifra = 0;
        app::prekidaci().KreditKontrola = 0;
        invoicing::filterFaktura() = invoicing::FilterFakture{};
    }
    void cleanup()
    {
        for (auto& p : forme)
            if (p) {
                // With this attribute off, close leaves the form alive and the delete below alone
                // ends it.
                p->setAttribute(Qt::WA_DeleteOnClose, false);
                // openedFromTheOpenLines leaves the form with its lines open, so it goes back to
                // browsing before it is closed.
                p->Navigator->setFormMode(RecordNavigator::BrowseMode);
                p->close();
                delete p;
            }
        forme.clear();
        app::prava() = app::PravaKorisnika{};
        app::konfiguracija().PodrazumevaniObjekat.clear();
        app::konfiguracija().ArtikalBarkodSifra = 0;
        // The fixture goes last, after the forms whose recordsets work on its database.
        f.reset();
    }

    void lookupChecksAndANewLine()
    {
        frmFaktura* forma = otvori();
        QVERIFY(forma && forma->Rs1 && forma->Rs1->isOpen());
        // The dialog is a local, so it is gone before cleanup deletes the form whose recordset it
        // was given.
        frmFakturaUnos d;
        QVERIFY(d.pripremi(forma->Rs1.get(), 1, forma));
        QCOMPARE(d.lblUnos[0]->text(), QStringLiteral("&2. Artikal"));
        QVERIFY(!d.cmdDodaj->isEnabled());
        // isHidden is asked rather than isVisible: this dialog is never shown, so isVisible would
        // be false for each of its widgets.
        QVERIFY(d.fraStanje->isHidden());
        // The lines keep no extra discount: neither box nor caption.
        QVERIFY(d.txtUnos[7]->isHidden() && d.lblUnos[7]->isHidden());

        // The text code: the article with its pack as the quantity and the
        // plain price with VAT.
        QVERIFY(!unesi(d, 0, QStringLiteral("A10")));
        QCOMPARE(d.txtUnos[1]->text(), QStringLiteral("3870010"));
        QCOMPARE(d.txtUnos[4]->text(), QStringLiteral("Sok"));
        QCOMPARE(d.txtUnos[5]->text(), QStringLiteral("kom"));
        QCOMPARE(d.txtUnos[2]->text(), QStringLiteral("12"));
        QCOMPARE(d.txtUnos[6]->text(), QStringLiteral("21"));
        QCOMPARE(d.lblStanje1[0]->text(), QStringLiteral("5"));
        QCOMPARE(d.lblStanje1[1]->text(), QStringLiteral("1"));
        QCOMPARE(d.lblStanje1[2]->text(), QStringLiteral("10"));
        // 10 x 1.21 = 12.1, not padded to two places here, unlike the same label after a move
        // further down.
        QCOMPARE(d.lblStanje1[7]->text(), zarez("12.1"));
        QVERIFY(d.cmdDodaj->isEnabled());
        // A lookup by text code leaves the mode at 0; codeIdAndBarcodeModes gets 2 after an id and
        // 1 after a barcode.
        QCOMPARE(app::konfiguracija().ArtikalBarkodSifra, qint16(0));

        // More than stock and reservation, or no number: the box is kept.
        f->messages.clear();
        // The limit is 5 + 1 = 6, so 6.5 is held and 6 below passes. The proposed pack of 12 was
        // over it too, but the lookup does not refuse it.
        QVERIFY(unesi(d, 2, QStringLiteral("6.5")));
        QCOMPARE(f->messages.last().text, QStringLiteral("Nemate dovoljno na zalihama"));
        QVERIFY(unesi(d, 2, QStringLiteral("abc")));
        QVERIFY(!unesi(d, 2, QStringLiteral("6")));
        QVERIFY(!d.fraStanje->isHidden());
        // An empty discount box is no number.
        QVERIFY(unesi(d, 3, QString()));
        QVERIFY(!unesi(d, 3, QStringLiteral("5")));

        d.cmdDodaj_Click();
        // The amount is 6 x 10.00 = 60.00, before discount; the 5 is kept only in its own column.
        QCOMPARE(linije(1), QStringList{QStringLiteral("1: 10 6 x 10.00 = 60.00, 21, 5, P1, 1")});
        // The same price with VAT after a move onto the line: to two places.
        {
            // The new row was just written, so the recordset is read again before a second dialog
            // moves onto it.
            forma->Rs1->requery();
            frmFakturaUnos p;
            QVERIFY(p.pripremi(forma->Rs1.get(), 1, forma));
            QVERIFY(!unesi(p, 3, QStringLiteral("0")));
            QVERIFY(p.rs1()->moveFirst());
            QCOMPARE(p.lblStanje1[7]->text(), zarez("12.10"));
        }
        QCOMPARE(forma->Rs1->recordCount(), 1);
        // Cleared for the next line.
        for (QLineEdit* t : d.txtUnos)
            QVERIFY(t->text().isEmpty());
        QVERIFY(!d.cmdDodaj->isEnabled());

        // An article without a pack proposes 1; one without a stock row says so.
        QVERIFY(!unesi(d, 0, QStringLiteral("A11")));
        // Article 11 has Pakovanje 0, hence the 1. The missing stock row gives only a status text;
        // the code box is still left normally.
        QCOMPARE(d.txtUnos[2]->text(), QStringLiteral("1"));
        QCOMPARE(d.lblStatus->text(), QStringLiteral("NEMATE NISTA NA ZALIHAMA ili su zalihe pri kraju..."));

        // A price of 0 writes nothing.
        QVERIFY(!unesi(d, 0, QStringLiteral("A12")));
        QVERIFY(!unesi(d, 2, QStringLiteral("1")));
        QVERIFY(!unesi(d, 3, QStringLiteral("0")));
        // Quantity 1 fits the stock of 5 and the discount is a number, so each box is left without
        // complaint. The refusal shows on adding, and the invoice keeps its one line.
        d.cmdDodaj_Click();
        QCOMPARE(d.lblStatus->text(), QStringLiteral("Cena ne može biti 0"));
        QCOMPARE(linije(1).size(), 1);
    }

    void codeIdAndBarcodeModes()
    {
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        frmFakturaUnos d;
        QVERIFY(d.pripremi(forma->Rs1.get(), 1, forma));
        // The caption switches the code box between the text code and the id.
        d.lblUnos_Click(0);
        QCOMPARE(d.lblUnos[0]->text(), QStringLiteral("&1. Šifra"));
        // The answer is set before the lookup, which asks its question while unesi runs. In id
        // mode "A10" matches no article.
        f->messages.answer(MsgNo);
        QVERIFY(unesi(d, 0, QStringLiteral("A10")));
        QCOMPARE(f->messages.last().text, QStringLiteral("Pogrešna šifra, da li želite prikaz šifarnika (F3)"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Pogrešna šifra"));
        QCOMPARE(d.lblStatus->text(),
                 QStringLiteral("Artikal koji ste uneli ne postoji u šifarniku unesite potrebne podatke za ovaj artikal"));
        // The id finds the article, and the box is rewritten with its text code.
        QVERIFY(!unesi(d, 0, QStringLiteral("10")));
        QCOMPARE(d.txtUnos[0]->text(), QStringLiteral("A10"));
        // The mode the dialog set stays for the program's later lookups.
        QCOMPARE(app::konfiguracija().ArtikalBarkodSifra, qint16(2));
        d.lblUnos_Click(0);
        QCOMPARE(d.lblUnos[0]->text(), QStringLiteral("&2. Artikal"));

        // The barcode box: not left while both keys are empty.
        d.txtUnos[0]->clear();
        // The earlier lookup left A10 in the code box, so that box had to be emptied first for
        // both keys to be missing.
        QVERIFY(unesi(d, 1, QString()));
        QCOMPARE(d.lblStatus->text(), QStringLiteral("Unesite šifru ili barkod artikla"));
        QVERIFY(!unesi(d, 1, QStringLiteral("3870010")));
        QCOMPARE(d.txtUnos[0]->text(), QStringLiteral("A10"));
        QCOMPARE(app::konfiguracija().ArtikalBarkodSifra, qint16(1));
    }

    void duplicateArticleAddsToItsLine()
    {
        // The line is written before the form opens, so Rs1 already holds it. Row number 4 and
        // price 3 differ from what a new line would get, which shows what the merge keeps and what
        // it replaces.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Porez, Iznos, "
                                          "Tarifa, Stopa) VALUES (1, 4, 13, 0.5, 3, 0, 1, 1.5, 'P1', 21)")}));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        QCOMPARE(forma->Rs1->recordCount(), 1);
        frmFakturaUnos d;
        QVERIFY(d.pripremi(forma->Rs1.get(), 1, forma));
        // True when all three boxes were left; it stops at the first one that keeps the focus.
        auto kucaj = [&] {
            return !unesi(d, 0, QStringLiteral("A13")) && !unesi(d, 2, QStringLiteral("2")) && !unesi(d, 3, QStringLiteral("0"));
        };
        // Refused: nothing changes.
        QVERIFY(kucaj());
        f->messages.answer(MsgNo);
        d.cmdDodaj_Click();
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Dupliranje artikala u fakturi nije dozvoljeno, da li želite da dodate 2 na već postojeći "
                                "artikal"));
        QCOMPARE(linije(1), QStringList{QStringLiteral("4: 13 0.5 x 3.00 = 1.50, 21, 0, P1, 1")});
        // Taken: one line with the sum, the current price and the amount to
        // the cent, half to even (2.5 x 3.33 = 8.325).
        f->messages.answer(MsgYes);
        // Nothing is typed again: the refused add left the boxes filled, so the same entry can be
        // confirmed now.
        d.cmdDodaj_Click();
        // Quantity is 0.5 + 2 = 2.5. The new price holds for the whole line, not just the added
        // part, which would give 1.50 + 6.66 = 8.16. Row number 4 stays.
        QCOMPARE(linije(1), QStringList{QStringLiteral("4: 13 2.5 x 3.33 = 8.32, 21, 0, P1, 1")});
        QCOMPARE(forma->Rs1->recordCount(), 1);

        // The panel after a move shows the line's stock columns to two places.
        forma->Rs1->requery();
        frmFakturaUnos p;
        QVERIFY(p.pripremi(forma->Rs1.get(), 1, forma));
        // No article is looked up in this dialog, so the figures checked below come from the line
        // moved onto. Leaving the discount box makes the panel appear.
        QVERIFY(!unesi(p, 3, QStringLiteral("0")));
        QVERIFY(!p.fraStanje->isHidden());
        QVERIFY(p.rs1()->moveFirst());
        QCOMPARE(p.lblStanje1[0]->text(), zarez("9.00"));
        QCOMPARE(p.lblStanje1[2]->text(), zarez("3.33"));
        // 3.33 x 1.21 = 4.0293, shown as 4,03.
        QCOMPARE(p.lblStanje1[7]->text(), zarez("4.03"));
    }

    void extraDiscountWhereTheLinesKeepIt()
    {
        QFETCH_GLOBAL(int, dialect);
        // The column is added before the form opens, so the lines are read with it; bRabatEx1 and
        // the visible box 7 depend on it.
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Racun ADD RabatEx %1")
                               .arg(dialect == 3 ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL"))}));
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        QVERIFY(forma->bRabatEx1);
        frmFakturaUnos d;
        QVERIFY(d.pripremi(forma->Rs1.get(), 1, forma));
        QVERIFY(!d.txtUnos[7]->isHidden());
        QVERIFY(!unesi(d, 0, QStringLiteral("A10")));
        QVERIFY(!unesi(d, 2, QStringLiteral("2")));
        QVERIFY(!unesi(d, 3, QStringLiteral("1")));
        QVERIFY(unesi(d, 7, QStringLiteral("x")));
        QVERIFY(!unesi(d, 7, QStringLiteral("2.5")));
        d.cmdDodaj_Click();
        // The amount stays 2 x 10.00 = 20.00: neither the discount of 1 nor the extra 2.5 lowers
        // it. The last figure is the RabatEx column.
        QCOMPARE(linije(1, QStringLiteral(", RabatEx")), QStringList{QStringLiteral("1: 10 2 x 10.00 = 20.00, 21, 1, P1, 1, 2.5")});
    }

    void customersDiscountAndTheStockBrowser()
    {
        QVERIFY(invoicing::napraviRabati(f->con()));
        // The rule covers 2024 for customer 0001, which fits the invoice from glava. Table and
        // rule exist before the form opens, so its cRabat finds them.
        QVERIFY(f->pravilo(QStringLiteral("0001"), QVariant(), 10, QDate(2024, 1, 1), QDate(2024, 12, 31), 7.5));
        QStringList stanje;
        // Opening frmStanje only records the second argument, the location, and creates no window.
        app::registrujFormu(QStringLiteral("frmStanje"), [&stanje](const QVariantList& a, bool) {
            stanje << a.value(1).toString();
            return app::Ishod{};
        });
        frmFaktura* forma = otvori();
        QVERIFY(forma && forma->cRabat);
        QVERIFY(forma->cRabat->bRabati);
        frmFakturaUnos d;
        QVERIFY(d.pripremi(forma->Rs1.get(), 1, forma));
        // The invoice customer's discount comes with the article, and again
        // with the quantity, over what was typed.
        QVERIFY(!unesi(d, 0, QStringLiteral("A10")));
        QCOMPARE(d.txtUnos[3]->text(), zarez("7.5"));
        // Set without leaving the box, so it is the quantity check below that puts 7.5 back.
        d.txtUnos[3]->setText(QStringLiteral("1"));
        QVERIFY(!unesi(d, 2, QStringLiteral("2")));
        QCOMPARE(d.txtUnos[3]->text(), zarez("7.5"));

        // F3 anywhere opens the stock browser of the working location.
        d.show();
        QTest::keyClick(d.txtUnos[3], Qt::Key_F3);
        QCOMPARE(stanje, QStringList{QStringLiteral("01")});
        // A code not found offers it too.
        f->messages.answer(MsgYes);
        // Opening the browser does not settle the entry: the unknown code still holds the focus.
        QVERIFY(unesi(d, 0, QStringLiteral("NEMA")));
        QCOMPARE(stanje.size(), 2);
        // The registered function refers to the local list stanje, so it must not outlive this
        // test.
        app::odjaviFormu(QStringLiteral("frmStanje"));
    }

    void escClearsThenCloses()
    {
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        frmFakturaUnos d;
        QVERIFY(d.pripremi(forma->Rs1.get(), 1, forma));
        d.show();
        QVERIFY(!unesi(d, 0, QStringLiteral("A10")));
        // With an article in the boxes Esc only empties them; the second Esc finds them empty and
        // closes the dialog.
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        QVERIFY(d.txtUnos[0]->text().isEmpty() && d.txtUnos[4]->text().isEmpty());
        QVERIFY(!d.cmdDodaj->isEnabled());
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    void openedFromTheOpenLines()
    {
        frmFaktura* forma = otvori();
        QVERIFY(forma);
        // Browsing: the lines are closed, no dialog.
        int otvoren = 0;
        bool gridUgasen = false;
        // OtvoriUnosStavki does not return while its dialog is open, so the closing is queued
        // beforehand. The zero timer fires inside the dialog's own event loop, counts the dialog,
        // samples the grid's state and rejects it. One call serves one opening.
        auto zatvaraj = [&] {
            QTimer::singleShot(0, [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<frmFakturaUnos*>(w); d && d->isVisible()) {
                        ++otvoren;
                        gridUgasen = !forma->grdStavke->isEnabled() && !forma->grdStavke->allowAddNew()
                                     && !forma->grdStavke->allowUpdate();
                        d->reject();
                    }
            });
        };
        zatvaraj();
        forma->OtvoriUnosStavki();
        // No dialog ran an event loop here, so the queued timer is let run now; otherwise it would
        // still be pending at the next opening.
        QCoreApplication::processEvents();
        QCOMPARE(otvoren, 0);

        forma->Navigator->doAction(RecordNavigator::Lines);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QVERIFY(forma->grdStavke->allowAddNew() && forma->grdStavke->allowUpdate());
        zatvaraj();
        forma->OtvoriUnosStavki();
        QCOMPARE(otvoren, 1);
        QVERIFY(gridUgasen);
        // The grid as it was.
        QVERIFY(forma->grdStavke->isEnabled() && forma->grdStavke->allowAddNew() && forma->grdStavke->allowUpdate());
        // A click on a column's footer opens it too.
        zatvaraj();
        // The signal is emitted directly instead of clicking. The count of 2 right after it shows
        // that the dialog opened and closed within the emit.
        emit forma->grdStavke->footClick(3);
        QCOMPARE(otvoren, 2);
    }
};

// The class uses Q_OBJECT inside a .cpp, so the .moc include below is needed for the meta-object
// code through which Qt Test finds the slots.
VRK_TEST_MAIN(TstFrmFakturaUnos)
#include "tst_frmfakturaunos.moc"
