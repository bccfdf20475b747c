// Invoices filled from others and sent on, on both databases: the invoice
// from a customer order, the retail costing and consignment of a delivery
// note, the copy to another bookkeeping, and the posting control.
#include "testsupport/TestMain.h"
#include "FakturaFixture.h"

#include "core/registry/Forme.h"
#include "invoicing/engine/KontrolaFaktura.h"
#include "platform/ado/Command.h"
#include "platform/ado/ProcedureRegistry.h"
#include "ui/dialogs/frmDialog.h"

#include <QtTest/QTest>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;

namespace {

// The costing wizard as the costing library would register it: it records
// how it was called and answers the numbers the test gives.
struct LazniKalkWizard
{
    // Arguments of the last call, with the modal flag appended as one more element. After the
    // seven arguments of a costing call the flag is at index 7.
    QVariantList argumenti;
    // Counts the calls, so a refusal shows as a number that does not rise.
    int poziva = 0;
    // The numbers the next call answers with. An empty kalk plays a wizard that was closed without
    // making a costing.
    QString kalk, paragon;
    void registruj()
    {
        // The lambda holds this, so the object must exist whenever the form may be called.
        // cleanup() takes the registration out after each test.
        app::registrujFormu(QStringLiteral("frmKalkWizard.Prikaz"), [this](const QVariantList& a, bool modalno) {
            ++poziva;
            argumenti = a;
            argumenti << modalno;
            // The caller reads the two numbers as dynamic properties of the returned object, so
            // the property names must match those it asks for.
            auto* w = new QObject;
            w->setProperty("strBrojKalk", kalk);
            w->setProperty("strBrojParagona", paragon);
            app::Ishod i;
            i.forma = w;
            return i;
        });
    }
};

} // namespace

// The invoices' posting control is shown on posted invoices that reached
// only some of their books on purpose (missing from the ledger, the goods
// ledger or the VAT book, a customer debit beside its book row): its orders
// carry the customer's side alone, and its VAT book is narrowed to the
// columns the control reads, which the books check cannot read.
VRK_KNJIGA_SE_NE_SLAZE("postingControl", "Nalog K1:",
                       "the control's findings need an invoice posted to only some of its books, on purpose: order K1 "
                       "carries only its debit side");

// Each test prepares an invoice through the fixture, replaces the dialogs or the routine the
// invoice calls with its own lambdas, and checks both the arguments they received and what the
// database holds afterwards. The form and procedure registries are process-wide, so cleanup() must
// empty what a test put there.
class TstFakturaIzvori : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::FakturaFixture> f;

    QString opis(int broj) { return f->tekst(QStringLiteral("SELECT Opis FROM Racun0 WHERE Broj = ?"), {broj}); }
    int knjizeno(int broj)
    {
        // A head inserted without Knjizeno has NULL there, which counts as not posted.
        return f->broj(QStringLiteral("SELECT COALESCE(Knjizeno, 0) FROM Racun0 WHERE Broj = ?"), {broj});
    }
    // The invoice's lines as "RedBroj Sifra Kolicina Cena Rabat Iznos".
    QStringList stavke(int broj)
    {
        QSqlQuery q;
        QStringList out;
        // After Iznos come Tarifa, Stopa and Porez, nine fields in all. Fixed decimals make the
        // texts equal on both databases, for example "2 11 3.00 12.3450 5.00 37.04 P1 21 1". A
        // failed query gives "?", so it cannot pass for an invoice without lines.
        if (!f->con().select(q, QStringLiteral("SELECT RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Tarifa, Stopa, Porez "
                                               "FROM Racun WHERE Broj = ? ORDER BY RedBroj"),
                             {broj}))
            return {QStringLiteral("?")};
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toInt())
                       .arg(q.value(2).toDouble(), 0, 'f', 2)
                       .arg(MojModul::NzIznos(q.value(3)).toString(4))
                       .arg(q.value(4).toDouble(), 0, 'f', 2)
                       .arg(MojModul::NzIznos(q.value(5)).toString(2))
                       .arg(q.value(6).toString())
                       .arg(q.value(7).toDouble(), 0, 'f', 0)
                       .arg(q.value(8).toInt());
        return out;
    }

    static void odgovoriDijalog(const QStringList& polja)
    {
        // Must be called before the code that opens the dialog. The modal dialog blocks its
        // caller, and the timer fires in the dialog's own event loop, where it can be found,
        // filled in and confirmed.
        QTimer::singleShot(0, [polja] {
            frmDialog* d = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* x = qobject_cast<frmDialog*>(w); x && x->isVisible())
                    d = x;
            // No visible dialog, nothing to answer: the caller's later checks have to notice it.
            if (!d)
                return;
            // Field i is the line edit named Text1_i; an entry without such a field is passed
            // over.
            for (int i = 0; i < polja.size(); ++i)
                if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i)))
                    e->setText(polja[i]);
            d->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        });
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::FakturaFixture>();
        // PostgreSQL without a configured server is a skip, any other failed set-up an error. Both
        // macros return from init(), so the fixture is released before them.
        if (!f->pripremi(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
    }
    void cleanup()
    {
        f.reset();
        // The registered lambdas refer to local variables of the finished test, so none may stay
        // where a later test could call it.
        for (const char* ime : {"frmPonude.PrikazPorudzbe", "frmKalkWizard.Prikaz", "frmPrenosF"})
            app::odjaviFormu(QString::fromLatin1(ime));
        // Also removes nothing when the test registered no such routine, so it can run after each
        // test.
        ado::ProcedureRegistry::remove(QStringLiteral("KreirajKalkDiskont"));
    }

    void invoiceFromOrder()
    {
        // The customer's Popust of 2.5 is the discount for an order line that has none, and
        // ZbirnaStopa gives the line's rate: 21 for P1, 7 for P2.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Popust) VALUES ('000002', 'Kupac', 2.5)"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa) VALUES ('P1', 'Opšta', 21)"),
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa) VALUES ('P2', 'Niža', 7)"),
        }));
        // The items cost 9, a price that appears in no expected line because the orders bring
        // their own. Item 12 costs 2.025 and is the one whose order line has no price.
        for (int s : {10, 11, 12, 13, 14})
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, "
                                                    "NabCena, FakCena) VALUES (?, ?, 'A', 0, ?, ?, 0, 0)"),
                                     {s, QString::number(s), s == 12 ? QStringLiteral("P2") : QStringLiteral("P1"),
                                      test::FakturaFixture::novac(s == 12 ? QStringLiteral("2.025") : QStringLiteral("9"))}));
        // The order lines cover the cases: item 11 twice, item 12 without price and discount, item
        // 13 with quantity 0, and item 10, which the invoice already has.
        QVERIFY(f->izvrsi({QStringLiteral("CREATE TABLE PorudzbaTest (Id INTEGER, Sifra INTEGER, Kolicina DOUBLE PRECISION, "
                                          "cena NUMERIC(19,4), Rabat DOUBLE PRECISION)"),
                           QStringLiteral("INSERT INTO PorudzbaTest VALUES (1, 11, 2.005, 12.345, 5)"),
                           QStringLiteral("INSERT INTO PorudzbaTest VALUES (2, 12, 5, NULL, NULL)"),
                           QStringLiteral("INSERT INTO PorudzbaTest VALUES (3, 11, 1, 99, 1)"),
                           QStringLiteral("INSERT INTO PorudzbaTest VALUES (4, 13, 0, 1, 0)"),
                           QStringLiteral("INSERT INTO PorudzbaTest VALUES (5, 10, 1.5, 4, 0)"),
                           QStringLiteral("INSERT INTO PorudzbaTest VALUES (6, 14, 1, 1.00, 0)")}));
        // Taken before the first transfer and compared after two of them: filling an invoice must
        // leave the order unchanged.
        const QStringList porudzba = f->snimak({QStringLiteral("PorudzbaTest")});
        QVariantList pozvan;
        app::registrujFormu(QStringLiteral("frmPonude.PrikazPorudzbe"), [&](const QVariantList& a, bool) {
            pozvan = a;
            // The third argument is a recordset that the picker opens with the chosen lines; the
            // invoice then reads them from it. The picker returns nothing else.
            if (auto* rs = qobject_cast<ado::Recordset*>(a.value(2).value<QObject*>()))
                rs->open(QStringLiteral("SELECT Sifra, Kolicina, cena, Rabat FROM PorudzbaTest ORDER BY Id"), f->con());
            return app::Ishod::ok();
        });

        // A head without a customer opens no picker.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Objekat) VALUES (9, '9', 225, '01')")));
        QVERIFY(f->otvori(9));
        f->faktura->KreirajIzPorudzbe();
        QVERIFY(pozvan.isEmpty());
        f->pusti();

        QVERIFY(f->glava(1, QStringLiteral("100001")));
        QVERIFY(f->redovi(1, {{1, QStringLiteral("3.00"), 0, 21, 1, 1, 10}}));
        QVERIFY(f->otvori(1));
        // The answer is laid down before the call, since the question comes up in the middle of
        // it. No keeps the existing lines and adds to them.
        f->messages.answer(MsgNo);
        f->faktura->KreirajIzPorudzbe();
        QCOMPARE(pozvan.value(0).toString(), QStringLiteral("000002"));
        QCOMPARE(pozvan.value(1).toString(), QStringLiteral("01"));
        QCOMPARE(f->messages.last().text, QStringLiteral("Brisanje postojecih stavki prije prenosa?"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Izbor"));
        // Item 10 grows from 1 to 2.5 and keeps its price of 3. For item 11 2.005 is rounded to
        // 2.00 before 1 is added, and 3 times 12.345 is 37.035, so 37.04. For item 12 5 times
        // 2.025 is 10.125, which becomes 10.12: halves go to the even digit. The zero quantity of
        // item 13 gives no line. Numbers 4 and 5 are missing because an order line added to an
        // existing one still uses up a number.
        QCOMPARE(stavke(1), (QStringList{QStringLiteral("1 10 2.50 3.0000 0.00 7.50 P1 21 1"),
                                         QStringLiteral("2 11 3.00 12.3450 5.00 37.04 P1 21 1"),
                                         QStringLiteral("3 12 5.00 2.0250 2.50 10.12 P2 7 1"),
                                         QStringLiteral("6 14 1.00 1.0000 0.00 1.00 P1 21 1")}));
        // The form shows the new lines.
        QCOMPARE(f->rs1->recordCount(), 4);

        f->messages.answer(MsgYes);
        f->faktura->KreirajIzPorudzbe();
        // After Yes the numbering starts at 1 again. Number 3 is used up by the second line of
        // item 11, and item 10 now comes from the order alone, 1.5 times 4 = 6.
        QCOMPARE(stavke(1), (QStringList{QStringLiteral("1 11 3.00 12.3450 5.00 37.04 P1 21 1"),
                                         QStringLiteral("2 12 5.00 2.0250 2.50 10.12 P2 7 1"),
                                         QStringLiteral("4 10 1.50 4.0000 0.00 6.00 P1 21 1"),
                                         QStringLiteral("5 14 1.00 1.0000 0.00 1.00 P1 21 1")}));
        QCOMPARE(f->snimak({QStringLiteral("PorudzbaTest")}), porudzba);

        // A failure on a later line leaves the invoice as it was.
        const QStringList pre = stavke(1);
        // The last order line is the one that will fail, so the earlier ones have already been
        // written when it does.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE PorudzbaTest SET Sifra = 15 WHERE Id = 6")));
        // Item 13 now has a quantity and would be a new line, one more change that must be undone.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE PorudzbaTest SET Kolicina = 2 WHERE Id = 4")));
        // The database itself refuses item 15, by a constraint on PostgreSQL and by a trigger on
        // SQLite, so the error arises inside the transfer.
        QVERIFY(f->izvrsi({f->postgres() ? QStringLiteral("ALTER TABLE Racun ADD CONSTRAINT bez15 CHECK (Sifra <> 15)")
                                         : QStringLiteral("CREATE TRIGGER bez15 BEFORE INSERT ON Racun WHEN NEW.Sifra "
                                                          "= 15 BEGIN SELECT RAISE(ABORT, 'Sifra'); END")}));
        // With No the quantities are added up, so without a rollback item 11 would be left at 6
        // instead of 3.
        f->messages.answer(MsgNo);
        f->faktura->KreirajIzPorudzbe();
        QCOMPARE(stavke(1), pre);
        QCOMPARE(f->izvestajaOGresci(), 1);
    }

    void orderPickerWithoutLines()
    {
        QVERIFY(f->glava(1, QStringLiteral("100001")));
        QVERIFY(f->otvori(1));
        int pozvan = 0;
        // The picker reports success but leaves the recordset unopened. The invoice must take that
        // as no choice: no question about deleting, no error and no line.
        app::registrujFormu(QStringLiteral("frmPonude.PrikazPorudzbe"), [&](const QVariantList&, bool) {
            ++pozvan;
            return app::Ishod::ok();
        });
        f->faktura->KreirajIzPorudzbe();
        QCOMPARE(pozvan, 1);
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(stavke(1), QStringList());
    }

    void retailAndConsignmentFromNote()
    {
        LazniKalkWizard w;
        w.registruj();
        QVERIFY(f->glava(1, QStringLiteral("100001"), 222));
        QVERIFY(f->otvori(1));

        // The setting is missing: it is written "0" and the wizard is used.
        w.kalk = QStringLiteral("K-17");
        w.paragon = QStringLiteral("P-3");
        // The wizard runs inside this call, so its answers must be set before it.
        f->faktura->NapraviKalkMp();
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"), QStringLiteral("KalkDiskont")),
                 QStringLiteral("0"));
        QCOMPARE(w.poziva, 1);
        // The first argument tells the two uses apart: 4 for retail here, 5 for consignment below.
        QCOMPARE(w.argumenti.value(0).toInt(), 4);
        QVERIFY(w.argumenti.value(1).isNull());
        QCOMPARE(w.argumenti.value(2).toString(), QStringLiteral("100001"));
        QCOMPARE(w.argumenti.value(3).toString(), QStringLiteral("000002"));
        QCOMPARE(MojModul::NzDatum(w.argumenti.value(4)), QDate(2024, 5, 10));
        // The invoice passes document, customer, date and, for retail, the object. For consignment
        // the object at index 6 stays empty.
        QCOMPARE(w.argumenti.value(5).toString(), QString());
        QCOMPARE(w.argumenti.value(6).toString(), QStringLiteral("01"));
        QVERIFY(w.argumenti.value(7).toBool());
        // The marker is built from the wizard's answers: the costing number, then the receipt
        // number after an arrow. With an empty paragon the arrow goes too, as in "KK: K-18" below.
        QCOMPARE(opis(1), QStringLiteral("KM: K-17 -> P-3"));
        QCOMPARE(knjizeno(1), 1);
        // The open form must show the marker as well, not just the database.
        QCOMPARE(f->rs0->value(QStringLiteral("Opis")).toString(), QStringLiteral("KM: K-17 -> P-3"));

        // Refused a second time; the consignment is still allowed and its
        // marker replaces the retail one.
        f->faktura->NapraviKalkMp();
        // Still one call: the refusal comes before the wizard is opened, on the strength of the
        // marker in Opis.
        QCOMPARE(w.poziva, 1);
        QCOMPARE(f->messages.last().text, QStringLiteral("Ova otpremnica je već poslata u maloprodaju ..."));
        QCOMPARE(f->messages.last().style, int(MsgInformation));
        w.kalk = QStringLiteral("K-18");
        w.paragon.clear();
        f->faktura->NapraviKonsignaciju();
        QCOMPARE(w.argumenti.value(0).toInt(), 5);
        QCOMPARE(w.argumenti.value(5).toString(), QString());
        QCOMPARE(w.argumenti.value(6).toString(), QString());
        QCOMPARE(opis(1), QStringLiteral("KK: K-18"));
        f->faktura->NapraviKonsignaciju();
        // The second consignment was refused in the same way, so the count stays at the one retail
        // and one consignment call.
        QCOMPARE(w.poziva, 2);
        QCOMPARE(f->messages.last().text, QStringLiteral("Ova otpremnica je već poslata u konsignaciju ..."));

        // "KM:" later in the text does not stop a run; a wizard that made
        // nothing leaves the note as it was.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET Opis = 'Vidi KM: 5', Knjizeno = 0 WHERE Broj = 1")));
        f->rs0->requery();
        // An empty costing number means that nothing was made, so neither Opis nor Knjizeno may
        // change although the wizard did run.
        w.kalk.clear();
        f->faktura->NapraviKalkMp();
        QCOMPARE(w.poziva, 3);
        QCOMPARE(opis(1), QStringLiteral("Vidi KM: 5"));
        QCOMPARE(knjizeno(1), 0);
    }

    void retailThroughTheRoutine()
    {
        // With the setting at 1 the costing is made by the registered routine KreirajKalkDiskont
        // and not by the wizard. It must be written before the call that reads it.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("KalkDiskont"),
                              QStringLiteral("1"));
        QVERIFY(f->glava(1, QStringLiteral("100001"), 222));
        // A consignment marker does not stop the retail costing, and the routine, unlike the
        // wizard, leaves the text as it is.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET Opis = 'KK: 3' WHERE Broj = 1")));
        QVERIFY(f->otvori(1));
        // No routine: reported under the member's name, the note unmarked.
        f->faktura->NapraviKalkMp();
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.last().text.contains(QStringLiteral("Faktura:NapraviKalkMP")));
        QCOMPARE(knjizeno(1), 0);
        // The error has been reported and must not stay on the connection, where later work would
        // find it.
        QVERIFY(f->con().errors().isEmpty());

        qint32 primljen = 0;
        // The routine gets the invoice number as its first parameter, and true tells the caller
        // that it succeeded. It captures a local by reference, so cleanup() removes it.
        ado::ProcedureRegistry::add(QStringLiteral("KreirajKalkDiskont"), [&](ado::ProcedureCall& c) {
            primljen = c.parameters.value(0).value.toInt();
            return true;
        });
        f->faktura->NapraviKalkMp();
        QCOMPARE(primljen, 1);
        QCOMPARE(knjizeno(1), 1);
        QCOMPARE(opis(1), QStringLiteral("KK: 3"));
        // Still the one report from the first attempt: the second run added none.
        QCOMPARE(f->izvestajaOGresci(), 1);
    }

    void copyToAnotherBookkeeping()
    {
        QVariantList argumenti;
        bool modalno = false;
        app::registrujFormu(QStringLiteral("frmPrenosF"), [&](const QVariantList& a, bool m) {
            argumenti = a;
            modalno = m;
            return app::Ishod::ok();
        });
        // A Faktura of its own, with no invoice opened: the copy passes its arguments straight to
        // the registered form.
        invoicing::Faktura fk;
        fk.KopirajNaKnjF(QStringLiteral("123"));
        // The second argument separates goods from service invoices, false here and true below.
        // The document number is passed on as given, even when empty.
        QCOMPARE(argumenti, (QVariantList{true, false, QStringLiteral("123")}));
        QVERIFY(modalno);
        fk.KopirajNaKnjFakturaUsl(QString());
        QCOMPARE(argumenti, (QVariantList{true, true, QString()}));
    }

    void postingControl()
    {
        // The control takes ledger rows on this account as the customer's debit. The rows on 6020
        // further down show only that an invoice reached the ledger.
        app::konta().KontoKupci = QStringLiteral("2020");
        // The book narrowed to the columns the control reads.
        if (MojModul::PostojiTabela(QStringLiteral("ira"), &f->con()))
            QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE ira")}));
        QVERIFY(f->izvrsi({QStringLiteral("CREATE TABLE ira (Protokol INTEGER, Dokument VARCHAR(30), IznosRn NUMERIC(19,4))")}));
        // Posted invoices: A1 missing everywhere, B1 only from the book, C1
        // within the tolerance, D1 beyond it; E1 dated before the year.
        struct G
        {
            // The three flags say which books get a row for the invoice, and knjiga is the amount
            // its VAT book row carries, which may differ from iznos.
            int broj;
            QString dok;
            int protokol;
            QString iznos;
            QDate datum;
            bool promet, robno, ira;
            QString knjiga;
        };
        // With a tolerance of 0.02, C1 differs by 100.02 - 100.00 = 0.02 and passes, as the limit
        // itself is allowed. D1 differs by 0.03 and is reported.
        const QList<G> glave = {
            {1, QStringLiteral("A1"), 101, QStringLiteral("50.00"), QDate(2024, 3, 1), false, false, false, {}},
            {2, QStringLiteral("B1"), 102, QStringLiteral("60.00"), QDate(2024, 3, 2), true, true, false, {}},
            {3, QStringLiteral("C1"), 103, QStringLiteral("100.00"), QDate(2024, 3, 3), true, true, true,
             QStringLiteral("100.02")},
            {4, QStringLiteral("D1"), 104, QStringLiteral("100.03"), QDate(2024, 3, 4), true, true, true,
             QStringLiteral("100.00")},
            {5, QStringLiteral("E1"), 105, QStringLiteral("10.00"), QDate(2023, 12, 31), true, true, false, {}},
        };
        for (const G& g : glave) {
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Objekat, Partner, "
                                                    "Iznos, Knjizeno, Protokol, TipkPDV) VALUES (?, ?, 225, ?, '01', "
                                                    "'000002', ?, 1, ?, 1)"),
                                     {g.broj, g.dok, g.datum, test::FakturaFixture::novac(g.iznos), g.protokol}));
            if (g.promet)
                QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Protokol, Datum, Partner, "
                                                        "Dokument, Konto, Rj, Duguje) VALUES ('K1', ?, ?, ?, '000002', ?, "
                                                        "'6020', '01', ?)"),
                                         {g.broj, g.protokol, g.datum, g.dok, test::FakturaFixture::novac(g.iznos)}));
            if (g.robno)
                QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Dokument, Datum, Objekat) "
                                                        "VALUES (?, 225, ?, ?, '01')"),
                                         {g.protokol, g.dok, g.datum}));
            if (g.ira)
                QVERIFY(f->con().execute(QStringLiteral("INSERT INTO ira (Protokol, Dokument, IznosRn) VALUES (?, ?, ?)"),
                                         {g.protokol, g.dok, test::FakturaFixture::novac(g.knjiga)}));
        }
        // C1's customer debit agrees with the book within the tolerance.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Protokol, Datum, Partner, Dokument, "
                                                "Konto, Rj, Duguje) VALUES ('K1', 30, 103, ?, '000002', 'C1', '2020', '01', "
                                                "100.00)"),
                                 {QDate(2024, 3, 3)}));

        // Each call starts with empty findings. The filter has the same order as the dialog's
        // fields: a blank first field limits nothing, then come the two dates and the tolerance,
        // written with a decimal comma.
        auto kontrola = [&](const QString& od, bool usluge = false) {
            invoicing::NalaziKontrole n;
            QString greska;
            const bool ok = invoicing::kontrolisiFakture(
                f->con(), usluge, {QStringLiteral("  "), od, QStringLiteral("31.12.2024"), QStringLiteral("0,02")}, n,
                &greska);
            if (!ok)
                qWarning("%s", qPrintable(greska));
            return n;
        };
        // Expected dates go through the program's own format setting, because the findings are
        // text in that format.
        const QString d1 = QDate(2024, 3, 1).toString(app::opcije().FormatDatuma);
        const QString d2 = QDate(2024, 3, 2).toString(app::opcije().FormatDatuma);
        invoicing::NalaziKontrole n = kontrola(QStringLiteral("01.01.2024"));
        // After the protocol number an X marks each book without the invoice: ledger at index 5,
        // goods ledger at 7, VAT book at 8. B1 lacks just the last. C1 and D1 are in all three and
        // do not appear.
        QCOMPARE(n.nedostaje,
                 (QList<QStringList>{{"01", "A1", d1, "000002", "101", "X", "", "X", "X"},
                                     {"01", "B1", d2, "000002", "102", "", "", "", "X"}}));
        const QString d4 = QDate(2024, 3, 4).toString(app::opcije().FormatDatuma);
        // The row gives the invoice amount, the book amount, their difference and the pair
        // compared. D1 has no customer debit yet, so the invoice itself is set against the book:
        // if-ira.
        QCOMPARE(n.razlike, (QList<QStringList>{
                                {"01", "D1", d4, "000002", "104", "100.0300", "100.0000", "0.0300", "if-ira"}}));

        // A blank from-date sets no period: E1 of the year before is listed.
        n = kontrola(QString());
        // A1, B1 and E1. E1 comes last although it has the earliest date, so the list is not
        // ordered by date.
        QCOMPARE(n.nedostaje.size(), 3);
        QCOMPARE(n.nedostaje.last().value(1), QStringLiteral("E1"));

        // A customer debit of D1 replaces its row.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Protokol, Datum, Partner, Dokument, "
                                                "Konto, Rj, Duguje) VALUES ('K1', 40, 104, ?, '000002', 'D1', '2020', '02', "
                                                "100.05)"),
                                 {QDate(2024, 3, 4)}));
        // With a customer debit of 100.05 the ledger takes the invoice's place in the comparison:
        // the pair becomes gk-ira, the difference 0.05, and the first column shows 02, the Rj of
        // the debit row.
        n = kontrola(QStringLiteral("01.01.2024"));
        QCOMPARE(n.razlike, (QList<QStringList>{
                                {"02", "D1", d4, "000002", "104", "100.0500", "100.0000", "0.0500", "gk-ira"}}));

        // Service invoices: the goods-ledger column stays empty.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument, Promena, Datum, Objekat, Partner, "
                                                "Iznos, Knjizeno, Protokol, TipkPDV) VALUES (1, 'U1', 229, ?, '01', "
                                                "'000002', 5, 1, 78900001, 1)"),
                                 {QDate(2024, 3, 1)}));
        // The same period with the service flag set reads RacunU0 instead, so none of the goods
        // invoices is listed.
        n = kontrola(QStringLiteral("01.01.2024"), true);
        QCOMPARE(n.nedostaje, (QList<QStringList>{{"01", "U1", d1, "000002", "78900001", "X", "", "", "X"}}));

        // A tolerance that is not a number is refused with its reason.
        invoicing::NalaziKontrole prazno;
        QString greska;
        // Blank object and dates are accepted, so the tolerance is the one thing left to refuse.
        // The reason must name the field.
        QVERIFY(!invoicing::kontrolisiFakture(f->con(), false, {QString(), QString(), QString(), QStringLiteral("x")},
                                              prazno, &greska));
        QVERIFY(greska.contains(QStringLiteral("odstupanje")));

        // From the menu: the dialog, then the findings in a report window.
        QVERIFY(f->otvori(1));
        // Queued before the call because the dialog opens inside it and waits for an answer.
        odgovoriDijalog({QString(), QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"), QStringLiteral("0,02")});
        f->faktura->KontrolaFaktura();
        // The form keeps hold of the report window, which stays open after the call has returned,
        // so the test closes it itself.
        QWidget* prozor = qobject_cast<QWidget*>(f->faktura->kontrolaProzor());
        QVERIFY(prozor);
        QCOMPARE(prozor->windowTitle(), QStringLiteral("Izvestaji - Pregled nepravilno knjizenih Faktura"));
        QCOMPARE(f->izvestajaOGresci(), 0);
        prozor->close();
        // Here the unusable tolerance comes from the user: the reason goes out as an error report
        // naming KontrolaFaktura, the first one in this test.
        odgovoriDijalog({QString(), QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"), QStringLiteral("a,b")});
        f->faktura->KontrolaFaktura();
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.last().text.contains(QStringLiteral("KontrolaFaktura")));
    }
};

VRK_TEST_MAIN(TstFakturaIzvori)
#include "tst_fakturaizvori.moc"
