// The moving-average purchase price of outputs along the stock card, on
// both databases: the prices written back, what is left alone, and the
// location's stock values staying what a rebuild gives.
#include "testsupport/TestMain.h"
#include "PostingFixture.h"
#include "core/launch/RunControls.h"
#include "goods/GoodsServices.h"
#include "goods/modRobno.h"
#include "goods/posting/clsRobno.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Command.h"
#include "platform/ado/ProcedureRegistry.h"
#include "ui/dialogs/frmDialog.h"

#include <QtTest/QTest>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using goods::clsRobno;

namespace {

// A progress bar that remembers what it was told.
class Traka : public app::ProgresBar
{
public:
    // Each setter just stores its value, so a test can read afterwards how far the bar was driven
    // and whether it was left visible. No widget is involved.
    void setVisible(bool v) override { vidljiva = v; ++prikaza; }
    bool isVisible() const override { return vidljiva; }
    void setMax(int m) override { maks = m; }
    int max() const override { return maks; }
    void setValue(int v) override { vrednost = v; }
    int value() const override { return vrednost; }
    bool vidljiva = false;
    int prikaza = 0;
    int maks = 0;
    int vrednost = 0;
};

} // namespace

// Most tests here follow one path: red() writes a card line by line, obnovi() builds the stock
// from the stored prices, NabCeneDaj() walks the card, and izlazi() reads back what the outputs
// now carry. A second obnovi() must then leave the Stanje snapshot unchanged, which shows that the
// walk corrected the stock along with the prices. The last two tests go through the modRobno menu
// jobs instead and answer their dialogs with odgovori().
class TstAveragePrice : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::PostingFixture> f;
    // Last document key handed out. red() increments it before use, so the first document of a
    // test is 101; init() sets it back for the next one.
    int m_protokol = 100;

    // The engine works on the fixture's connection through a plain pointer, so it must be gone
    // before cleanup() resets the fixture. Engines are local to the tests or temporaries, which
    // keeps that order.
    std::unique_ptr<clsRobno> motor(const QString& objekat)
    {
        // No end date is set here; dateAndLocationLimits() sets its own with setDoDat().
        auto r = std::make_unique<clsRobno>();
        r->setKonekcija(&f->con());
        r->setObjekat(objekat);
        return r;
    }
    // One document a day: a header and one line (input when ulaz is not 0).
    bool red(const QString& objekat, int dan, int sifra, double ulaz, double izlaz, double nabCena, double cena = 10,
             double prodCena = 10, double iznosUlaz = 0)
    {
        // One number serves as key, document number and the tail of the document name: the first
        // call of a test writes 101, 101 and "D-101".
        const int p = ++m_protokol;
        // The header goes in before its line, and && stops at a failed header so that no line is
        // tried without one. The date is 1 March 2024 plus dan, so dan 10 is 11 March. Mind the
        // arguments: nabCena comes before cena and prodCena in the signature but is bound last,
        // after both of them.
        return f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum, Dokument, Partner) "
                                               "VALUES (?, ?, ?, ?, ?, ?, '000001')"),
                                {p, p, ulaz != 0 ? 125 : 225, objekat, QDate(2024, 3, 1).addDays(dan),
                                 QStringLiteral("D-%1").arg(p)})
               && f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                                  "IznosUlaz, IznosIzlaz, Cena, ProdCena, NabCena) "
                                                  "VALUES (?, 1, ?, ?, ?, ?, ?, 0, ?, ?, ?)"),
                                   {p, objekat, sifra, ulaz, izlaz, iznosUlaz, cena, prodCena, nabCena});
    }
    // The item's output lines at the location in card order: the named column to four decimals.
    QStringList izlazi(const QString& objekat, int sifra, const QString& kolona = QStringLiteral("NabCena"))
    {
        // Rows are ordered by date alone, so the result is only well defined while an item has no
        // two outputs on the same day at a location. The column name is put into the text because
        // SQL cannot bind an identifier as a parameter.
        QSqlQuery q;
        QStringList out;
        // A failed query gives "?" rather than an empty list, so it cannot pass for a card without
        // outputs.
        if (!f->con().select(q,
                             QStringLiteral("SELECT rs.%1 FROM RobnoStavke rs INNER JOIN Robno r ON r.Protokol = rs.Protokol "
                                            "WHERE r.Objekat = ? AND rs.Sifra = ? AND COALESCE(rs.Izlaz, 0) <> 0 "
                                            "ORDER BY r.Datum")
                                 .arg(kolona),
                             {objekat, sifra}))
            return {QStringLiteral("?")};
        // The value is rounded by the program's own rule before it is formatted, so 'f' with four
        // decimals just pads: 5 reads as "5.0000".
        while (q.next())
            out << QString::number(MojModul::ZaokruziIznos(q.value(0), 4).toDouble(), 'f', 4);
        return out;
    }
    // Answers the next parameter dialog: its fields in order, then OK or Cancel.
    static void odgovori(const QStringList& polja, bool ok = true)
    {
        // Must be called before the code that opens the dialog: the timer fires once an event loop
        // runs, which here is the dialog's own. By then this function has returned, hence the
        // captures by value.
        QTimer::singleShot(0, [polja, ok] {
            frmDialog* d = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* x = qobject_cast<frmDialog*>(w); x && x->isVisible())
                    d = x;
            // With no visible frmDialog nothing is clicked and the answer is used up; it does not
            // wait for a later dialog.
            if (!d)
                return;
            // Entry i goes to the field named Text1_i, so {"3", "01"} fills Text1_0 and Text1_1.
            // An entry without a matching field is skipped.
            for (int i = 0; i < polja.size(); ++i)
                if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i)))
                    e->setText(polja[i]);
            // Fields are filled even when the answer is Cancel, so a cancelled dialog can still
            // hold valid input.
            d->findChild<QPushButton*>(ok ? QStringLiteral("OKButton") : QStringLiteral("CancelButton"))->click();
        });
    }
    QString poslednjaPoruka() const
    {
        // Title and text are joined by '|' so that one comparison covers both; the result is empty
        // when no message has been shown.
        const auto& s = f->messages.shown();
        return s.isEmpty() ? QString() : s.last().title + u'|' + s.last().text;
    }
    // Take this snapshot after the walk and before the next obnovi(). If the walk changed a line's
    // price without correcting Stanje, the rebuild would produce a different table.
    QStringList stanjeTabela() { return f->snimak({QStringLiteral("Stanje")}); }
    // Runs on a fresh engine, so nothing kept by the engine under test can influence the rebuild.
    bool obnovi(const QString& objekat) { return motor(objekat)->AzurirajLager(0, false); }

private slots:
    // Global data rows: Qt Test repeats every test function for each of them, and init() reads the
    // row's dialect.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // A new fixture for each test and each data row, so documents, triggers and stock from one
        // case do not reach the next through it.
        f = std::make_unique<test::PostingFixture>();
        m_protokol = 100;
        // Dialect 3 is PostgreSQL. Its case is skipped only when no server is configured; a
        // configured server that cannot be prepared is a failure, as is any other dialect. The
        // fixture is dropped before either exit.
        if (!f->pripremi(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        // Location '03' has TipCene 1, the purchase-price kind that purchasePriceLocation() needs;
        // recomputationJob() uses it as its second location.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) "
                                          "VALUES ('03', 'Prodavnica NC', 3, 1, 0)")}));
    }
    void cleanup()
    {
        // The registry outlives a test. Left in place, these routines would break the next
        // dialect's run, because both job tests begin by expecting the "Ne postoji procedura"
        // warning. The recorders of purchaseValuePostingJob() also refer to a local list that no
        // longer exists by now.
        for (const char* ime : {"robno_preracun_pnc", "robno_preracun_pncSviMagacini", "KnjiziNabVrMagacina",
                                "KnjiziNabVrMagacinaMesec"})
            ado::ProcedureRegistry::remove(QLatin1String(ime));
        // walkOfTheWorkedCard() points this at a Traka on its own stack, so the pointer must not
        // survive the test, even one that stopped early at a failed check.
        app::progresBar() = nullptr;
        master::oslobodiCArtikal();
        f.reset();
    }

    // Two receipts, an issue, a receipt with a value amount, an issue that
    // empties the stock and a last receipt.
    void walkOfTheWorkedCard()
    {
        const QString o = QStringLiteral("01");
        // The fourth document carries an IznosUlaz of 5 besides its price of 9.00. The expected
        // balances count it as 5 x 9.00 = 45, so the amount must not enter the purchase value.
        QVERIFY(red(o, 0, 1, 10, 0, 5.00) && red(o, 1, 1, 10, 0, 7.00) && red(o, 2, 1, 0, 5, 5.00)
                && red(o, 3, 1, 5, 0, 9.00, 10, 10, 5) && red(o, 4, 1, 0, 20, 7.00) && red(o, 5, 1, 4, 0, 8.00));
        QVERIFY(obnovi(o));
        Traka traka;
        app::progresBar() = &traka;

        // One engine is kept through the test because the card is read from it after the walk, and
        // because the second run is made on the same object.
        auto r = motor(o);
        QVERIFY(r->NabCeneDaj());
        QCOMPARE(izlazi(o, 1), QStringList({QStringLiteral("6.0000"), QStringLiteral("6.7500")}));
        QStringList saldo, vr;
        for (const auto& k : r->KarticaNiz()) {
            saldo << QString::number(k.SaldoNab.toDouble(), 'f', 2);
            if (k.Izlaz != Money())
                vr << QString::number(k.VrIzlazaNab.toDouble(), 'f', 2);
        }
        // Value after each line: 10 x 5 = 50; + 10 x 7 = 120, average 120 / 20 = 6; - 5 x 6 = 90;
        // + 45 = 135, average 135 / 20 = 6.75; - 20 x 6.75 = 0; + 4 x 8 = 32.
        QCOMPARE(saldo, QStringList({QStringLiteral("50.00"), QStringLiteral("120.00"), QStringLiteral("90.00"),
                                     QStringLiteral("135.00"), QStringLiteral("0.00"), QStringLiteral("32.00")}));
        QCOMPARE(vr, QStringList({QStringLiteral("30.00"), QStringLiteral("135.00")}));
        // Selling prices are not the walk's at a selling-price location.
        QCOMPARE(izlazi(o, 1, QStringLiteral("Cena")), QStringList({QStringLiteral("10.0000"), QStringLiteral("10.0000")}));
        // The stock row must agree with the last balance of the card, 4 x 8.00.
        QCOMPARE(f->iznos(QStringLiteral("SELECT NabavnaVrednost FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                 QStringLiteral("32.0000"));
        // Item 1 is the sole item with lines here, so the bar has a single step, and it must be
        // hidden again when the walk ends.
        QCOMPARE(traka.maks, 1);
        QCOMPARE(traka.vrednost, 1);
        QVERIFY(!traka.vidljiva);

        const QStringList posle = stanjeTabela();
        QVERIFY(obnovi(o));
        QCOMPARE(stanjeTabela(), posle);
        // A second run finds every output right.
        QVERIFY(r->NabCeneDaj());
        // Repeating the walk must not apply its stock corrections twice.
        QCOMPARE(stanjeTabela(), posle);
        QCOMPARE(izlazi(o, 1), QStringList({QStringLiteral("6.0000"), QStringLiteral("6.7500")}));
    }

    // At a location kept at purchase price the selling price follows, the
    // price on sale is filled only where there was none, and an output
    // already at the average is not touched at all.
    void purchasePriceLocation()
    {
        const QString o = QStringLiteral("03");
        // The average stays 5.00 throughout. The first output already has it, so its odd Cena of
        // 11 and missing ProdCena must survive. The second is rewritten from 4.00 and takes 12,
        // the receipt's ProdCena, in place of 0. The third is rewritten from 3.00 but keeps its
        // own 15.
        QVERIFY(red(o, 0, 1, 10, 0, 5.00, 5, 12) && red(o, 1, 1, 0, 4, 5.00, 11, 0) && red(o, 2, 1, 0, 2, 4.00, 4, 0)
                && red(o, 3, 1, 0, 1, 3.00, 3, 15));
        QVERIFY(obnovi(o));
        QVERIFY(motor(o)->NabCeneDaj());
        QCOMPARE(izlazi(o, 1), QStringList({QStringLiteral("5.0000"), QStringLiteral("5.0000"), QStringLiteral("5.0000")}));
        QCOMPARE(izlazi(o, 1, QStringLiteral("Cena")),
                 QStringList({QStringLiteral("11.0000"), QStringLiteral("5.0000"), QStringLiteral("5.0000")}));
        QCOMPARE(izlazi(o, 1, QStringLiteral("ProdCena")),
                 QStringList({QStringLiteral("0.0000"), QStringLiteral("12.0000"), QStringLiteral("15.0000")}));
        const QStringList posle = stanjeTabela();
        QVERIFY(obnovi(o));
        QCOMPARE(stanjeTabela(), posle);
    }

    // Cards of item 2 at "01": quantity in / out and the stored purchase
    // price of each line, one a day; the outputs' prices after the walk.
    void cardCases_data()
    {
        QTest::addColumn<QList<QList<double>>>("kartica");
        QTest::addColumn<QStringList>("ocekivano");
        using L = QList<QList<double>>;
        // The first output has no average yet and takes the price of the input that comes later.
        // Stock goes to -2 worth -10, then 8 worth 40, so the next output is again at 5.
        QTest::newRow("outputs before the first input") << L{{0, 2, 0}, {10, 0, 5}, {0, 3, 0}}
                                                        << QStringList{"5.0000", "5.0000"};
        // With no input to take a price from, the stored 4 is replaced by zero rather than kept.
        QTest::newRow("no input at all") << L{{0, 2, 4}} << QStringList{"0.0000"};
        // The outputs went at 10.00 and 5.00 (2 decimals): the mixed value
        // (25.0015 - 15.00) / 2 would give 5.0008.
        QTest::newRow("first input after outputs takes its own price")
            << L{{0, 2, 0}, {0, 1, 0}, {5, 0, 5.0003}, {0, 1, 0}} << QStringList{"5.0003", "5.0003", "5.0003"};
        // The output that empties the stock takes the value left (2.0009 / 2,
        // half to even), then the next output starts from the last input's price.
        QTest::newRow("emptying output rewritten")
            << L{{3, 0, 1.0003}, {0, 1, 0}, {0, 2, 0}, {0, 1, 0}} << QStringList{"1.0003", "1.0004", "1.0003"};
        // Already at the average: not rewritten, and the corrected average
        // goes on to the next output.
        QTest::newRow("emptying output already right")
            << L{{3, 0, 1.0003}, {0, 1, 0}, {0, 2, 1.0003}, {0, 1, 0}} << QStringList{"1.0003", "1.0003", "1.0004"};
        // 10 at 5 less 12 leaves -2 worth -10. The input of 2 at 9 brings the quantity to 0, where
        // value divided by quantity has no meaning, so the last output still goes at 5 and not at
        // 9.
        QTest::newRow("input bringing a negative stock to zero keeps the average")
            << L{{10, 0, 5}, {0, 12, 0}, {2, 0, 9}, {0, 1, 0}} << QStringList{"5.0000", "5.0000"};
    }
    void cardCases()
    {
        QFETCH(QList<QList<double>>, kartica);
        QFETCH(QStringList, ocekivano);
        const QString o = QStringLiteral("01");
        int dan = 0;
        // The running day puts the lines on the card in table order and gives each output its own
        // date, as izlazi() requires.
        for (const auto& k : kartica)
            QVERIFY(red(o, dan++, 2, k[0], k[1], k[2]));
        QVERIFY(obnovi(o));
        QVERIFY(motor(o)->NabCeneDaj());
        QCOMPARE(izlazi(o, 2), ocekivano);
        const QStringList posle = stanjeTabela();
        QVERIFY(obnovi(o));
        QCOMPARE(stanjeTabela(), posle);
    }

    // Only lines up to the engine's date and at its location are walked.
    void dateAndLocationLimits()
    {
        // The outputs start with a price of 1, which no average here equals, so an unchanged
        // 1.0000 means the line was not walked.
        QVERIFY(red(QStringLiteral("01"), 0, 1, 10, 0, 5) && red(QStringLiteral("01"), 1, 1, 10, 0, 7)
                && red(QStringLiteral("01"), 10, 1, 0, 2, 1) && red(QStringLiteral("02"), 1, 1, 0, 2, 1));
        QVERIFY(f->knjigeTrgovine());
        auto r = motor(QStringLiteral("01"));
        // 5 March takes in both receipts but not the output of 11 March.
        r->setDoDat(QDate(2024, 3, 5));
        QVERIFY(r->NabCeneDaj());
        QCOMPARE(izlazi(QStringLiteral("01"), 1), QStringList{QStringLiteral("1.0000")});
        QCOMPARE(izlazi(QStringLiteral("02"), 1), QStringList{QStringLiteral("1.0000")});
        // With the later date the same engine must reach the output: (50 + 70) / 20 = 6. Location
        // "02" still keeps its 1.
        r->setDoDat(QDate(2024, 3, 31));
        QVERIFY(r->NabCeneDaj());
        QCOMPARE(izlazi(QStringLiteral("01"), 1), QStringList{QStringLiteral("6.0000")});
        QCOMPARE(izlazi(QStringLiteral("02"), 1), QStringList{QStringLiteral("1.0000")});
    }

    // A write that fails takes back that item's lines and stock; the next item is still done.
    void failedItemIsRolledBack()
    {
        const QString o = QStringLiteral("01");
        QVERIFY(red(o, 0, 1, 10, 0, 5) && red(o, 1, 1, 0, 2, 1) && red(o, 0, 2, 10, 0, 5) && red(o, 1, 2, 0, 2, 1));
        QVERIFY(obnovi(o));
        // Both triggers refuse updates of item 1 alone. They fire on UPDATE, so rows already
        // inserted are unaffected. In PostgreSQL a BEFORE row trigger must return NEW for the
        // update of other items to go through.
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION odbij() RETURNS trigger AS $$ BEGIN IF NEW.Sifra = 1 THEN "
                                              "RAISE EXCEPTION 'odbijeno'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER odbij BEFORE UPDATE ON RobnoStavke FOR EACH ROW "
                                              "EXECUTE FUNCTION odbij()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER odbij BEFORE UPDATE ON RobnoStavke WHEN NEW.Sifra = 1 BEGIN "
                                              "SELECT RAISE(ABORT, 'odbijeno'); END")}));
        const QString pre = f->stanje(o, 1);
        // The walk reports success even though item 1 failed, so its result alone does not tell
        // that every item was rewritten.
        QVERIFY(motor(o)->NabCeneDaj());
        QCOMPARE(izlazi(o, 1), QStringList{QStringLiteral("1.0000")});
        QCOMPARE(f->stanje(o, 1), pre);
        QCOMPARE(izlazi(o, 2), QStringList{QStringLiteral("5.0000")});
        // Item 1 must still match a rebuild from its old price and item 2 one from its new price;
        // a half-undone item would show up here.
        const QStringList posle = stanjeTabela();
        QVERIFY(obnovi(o));
        QCOMPARE(stanjeTabela(), posle);
    }

    // The menu's recomputation: one location, or every one when the
    // location asked for is left empty; none without the routine.
    void recomputationJob()
    {
        QVERIFY(red(QStringLiteral("01"), 0, 1, 10, 0, 5) && red(QStringLiteral("01"), 1, 1, 10, 0, 7)
                && red(QStringLiteral("01"), 2, 1, 0, 2, 1) && red(QStringLiteral("03"), 0, 1, 4, 0, 3)
                && red(QStringLiteral("03"), 1, 1, 0, 1, 1));
        QString objekat = QStringLiteral("01");
        // Has to run before registerPriceRoutines(), since it checks the refusal when the routine
        // is absent.
        modRobno::AzururajNabCeneMagacina(objekat);
        QCOMPARE(poslednjaPoruka(),
                 QStringLiteral("Upozorenje|Ne postoji procedura za izračunavanje nabavnih cena robno_preracun_pnc"));
        QCOMPARE(izlazi(QStringLiteral("01"), 1), QStringList{QStringLiteral("1.0000")});

        goods::registerPriceRoutines();
        modRobno::AzururajNabCeneMagacina(objekat);
        QCOMPARE(poslednjaPoruka(), QStringLiteral("VrkPro|Završeno izračunavanje prosečnih nabavnih cena "));
        QCOMPARE(izlazi(QStringLiteral("01"), 1), QStringList{QStringLiteral("6.0000")});
        // A named location limits the job: "03" would get 3.0000 if it were walked too.
        QCOMPARE(izlazi(QStringLiteral("03"), 1), QStringList{QStringLiteral("1.0000")});

        // Cancelled: nothing runs, nothing is said.
        const int poruka = int(f->messages.shown().size());
        QString prazno;
        // An empty entry with OK would mean every location, so it is the Cancel button that has to
        // stop the job here.
        odgovori({QString()}, false);
        modRobno::AzururajNabCeneMagacina(prazno);
        QCOMPARE(int(f->messages.shown().size()), poruka);
        QCOMPARE(izlazi(QStringLiteral("03"), 1), QStringList{QStringLiteral("1.0000")});

        // Blanks count as an empty location: the variable ends up empty and "03" is now recomputed
        // as well, its output taking the receipt's 3.00.
        odgovori({QStringLiteral("   ")});
        modRobno::AzururajNabCeneMagacina(prazno);
        QCOMPARE(prazno, QString());
        QCOMPARE(izlazi(QStringLiteral("03"), 1), QStringList{QStringLiteral("3.0000")});
        QCOMPARE(poslednjaPoruka(), QStringLiteral("VrkPro|Završeno izračunavanje prosečnih nabavnih cena "));
    }

    // The month's purchase-value posting: which routine, with what, and
    // the journal order the closing message names.
    void purchaseValuePostingJob()
    {
        // No answer is queued, so the missing routine has to be reported before a dialog opens; a
        // modal one would leave the test waiting.
        modRobno::KnjiziNabVrMagacina();
        QCOMPARE(poslednjaPoruka(),
                 QStringLiteral("Upozorenje|Ne postoji procedura za knjiženje nabavnih vrednosti 'KnjiziNabVrMagacina'"));

        QStringList pozivi;
        const auto beleziPoziv = [&pozivi](const QString& ime) {
            return [&pozivi, ime](ado::ProcedureCall& call) {
                QStringList v{ime};
                for (const ado::Parameter& p : call.parameters)
                    v << p.name + u'=' + p.value.toString();
                pozivi << v.join(u' ');
                return true;
            };
        };
        ado::ProcedureRegistry::add(QStringLiteral("KnjiziNabVrMagacina"), beleziPoziv(QStringLiteral("obj")));
        ado::ProcedureRegistry::add(QStringLiteral("KnjiziNabVrMagacinaMesec"), beleziPoziv(QStringLiteral("mesec")));

        // The order name is NV, the month in two digits and the location as entered: 3 and "01"
        // give NV0301.
        odgovori({QStringLiteral("3"), QStringLiteral("01")});
        modRobno::KnjiziNabVrMagacina();
        QCOMPARE(poslednjaPoruka(),
                 QStringLiteral("VrkPro|Završeno knjiženje nabavnih vrednosti pogledajte nalog NV0301"));
        // "VP" goes to the monthly routine, which gets no @Obj, yet it still appears in the order
        // name.
        odgovori({QStringLiteral("3"), QStringLiteral("VP")});
        modRobno::KnjiziNabVrMagacina();
        QCOMPARE(poslednjaPoruka(),
                 QStringLiteral("VrkPro|Završeno knjiženje nabavnih vrednosti pogledajte nalog NV03VP"));
        // An empty location also selects the monthly routine, and the order name then ends with
        // the month.
        odgovori({QStringLiteral("11"), QString()});
        modRobno::KnjiziNabVrMagacina();
        QCOMPARE(poslednjaPoruka(), QStringLiteral("VrkPro|Završeno knjiženje nabavnih vrednosti pogledajte nalog NV11"));
        QCOMPARE(pozivi, QStringList({QStringLiteral("obj @Mesec=3 @Obj=01"), QStringLiteral("mesec @Mesec=3"),
                                      QStringLiteral("mesec @Mesec=11")}));

        // A month that is no month, or a cancelled dialog: nothing posted.
        for (const QString& m : {QStringLiteral("13"), QStringLiteral("0"), QStringLiteral("x")}) {
            // One above the range, one below it and one that is not a number; the valid location
            // makes the month the sole reason for refusal.
            odgovori({m, QStringLiteral("01")});
            modRobno::KnjiziNabVrMagacina();
            QCOMPARE(poslednjaPoruka(), QStringLiteral("Upozorenje|Mesec mora biti od 1 do 12."));
        }
        const int poruka = int(f->messages.shown().size());
        // The values would be accepted with OK, so an unchanged message count shows that Cancel
        // alone ends the job.
        odgovori({QStringLiteral("3"), QStringLiteral("01")}, false);
        modRobno::KnjiziNabVrMagacina();
        QCOMPARE(int(f->messages.shown().size()), poruka);
        // Still the three calls from the valid months: neither the refused months nor the
        // cancelled dialog reached a routine.
        QCOMPARE(pozivi.size(), 3);
    }
};

// The .moc include has to follow because the Q_OBJECT class is declared in this source file and
// not in a header.
VRK_TEST_MAIN(TstAveragePrice)
#include "tst_averageprice.moc"
