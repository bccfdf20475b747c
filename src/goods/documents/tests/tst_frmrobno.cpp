// The goods document form headless on both databases: opening on a type, a
// document key or a number, the rights of "Ulaz robe", and the posting
// command with a recording ledger engine in place of the real one.
#include "testsupport/KontrolaPosleTesta.h"
#include "testsupport/TestMain.h"
#include "../../tests/PostingFixture.h"
#include "../../../core/tests/SystemFixture.h"

#include "core/registry/Forme.h"
#include "core/registry/Kontir.h"
#include "core/registry/Motori.h"
#include "core/launch/RunControls.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "core/session/AppState.h"
#include "core/session/SystemDatabase.h"
#include "core/settings/IniVrednost.h"
#include "db/template/WorkingTemplate.h"
#include "goods/documents/KontrolaFin.h"
#include "goods/documents/frmRobno.h"
#include "goods/documents/modRobnoMeni.h"
#include "reports/engine/TableDocument.h"
#include "reports/window/frmIzvestaji.h"
#include "goods/posting/clsRobno.h"
#include "master/doctypes/Promene.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/security/Audit.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtTest/QTest>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace vrk;
using goods::frmRobno;

// The first argument names a test slot of this class as plain text, so a slot that is renamed has
// to be renamed here as well. The second gives the books that stay in disagreement after that test
// and the reason, which in four of the five entries is the recorder or planted rows, and not the
// form under test.
VRK_KNJIGE_SE_NE_SLAZU("knjizenje", "Robna dokumenta, Knjiga trgovine: the ledger engine is the test's recorder, which "
                                    "writes no order, so the 215 it posts stands without its automatic order and its "
                                    "lines in shop 02 without the trade-book row the ledger posting goes with");
VRK_KNJIGE_SE_NE_SLAZU("prenosUSvojObjekat", "Robna dokumenta: the 215 naming its own location is posted to the "
                                             "ledger by the test's recorder, which writes no order, so it stands "
                                             "without its automatic order");
VRK_KNJIGE_SE_NE_SLAZU("dokumentDrugogProzoraSeNeBrise",
                       "Robna dokumenta, Proknjižena dokumenta, Knjiga trgovine: plants another window's header (no "
                       "lines, no order) over a goods document posted to stock only, to see its delete refused; the "
                       "books stay as planted");
VRK_KNJIGE_SE_NE_SLAZU("drugiObjekatObavezan", "Robna dokumenta: the write-off row is posted to the ledger by the test's "
                                               "recorder, which writes no order");
VRK_KNJIGE_SE_NE_SLAZU("kontrolaFin", "Nalozi, Zalihe: plants ledger lines that differ from the goods documents, for "
                                      "the goods-against-ledger control to find");

namespace {

// One call of the ledger engine as the form made it. The recorder fills it by position, so the
// order of the members is part of the contract: the two dates stand side by side and have the same
// type, and exchanging them would still compile while knjizenje compared the wrong ones.
struct Poziv
{
    qint32 protokol = 0, promena = 0;
    QDate datum, dospece;
    QString objekat, partner, dokument;
    // The amount in the units of Money, ten thousand to one, which keeps the comparison in whole
    // numbers: the header amount 100.50 is expected as 1005000.
    qint64 iznos = 0;
};
// Kept outside the engine because the registry gets a factory that makes a new SnimacKontir on
// request, and a test never holds the instance that was called. init() empties the list, so its
// size is the number of calls made by the running test.
QList<Poziv> g_pozivi;
// What the recorder answers to the next call. A test assigns KontirIshod::greska to play an engine
// that refuses; init() puts it back to success, so a test that stops half way leaves no refusal
// behind for the next one.
app::KontirIshod g_odgovor = true;

// Stands in the registry under the name of the real ledger engine, so the form reaches it by its
// ordinary path. It writes no order and no ledger line, and a test that needs ledger rows plants
// them itself.
class SnimacKontir : public app::Kontir
{
public:
    // Notes the call before answering, so a refused posting is counted as well. Of the amounts
    // passed it keeps the first, and the unnamed texts are dropped; a test that wants to check one
    // of those has to add a member to Poziv and give the parameter a name.
    app::KontirIshod Knjizi(qint32 p, qint32 pr, const QDate& d, const QString& o, const QString& pa,
                            const QString& dok, const QDate& dosp, const QString&, const QString&, Money iznos, Money,
                            const QString&, Money) override
    {
        // The due date comes after the document number in the parameters but before the location
        // in Poziv, hence the changed order in the braces.
        g_pozivi << Poziv{p, pr, d, dosp, o, pa, dok, iznos.units()};
        return g_odgovor;
    }
    // Answers failure and records nothing, so a form that went this way instead of through Knjizi
    // would be seen neither as a success nor as an entry in g_pozivi.
    app::KontirIshod KnjiziRac(qint32, qint32, const QString&, const QDate&, const QString&, const QString&,
                               const QString&, const QDate&, const QString&, const QString&, Money, Money,
                               const QString&) override
    {
        return false;
    }
};

using Status = test::StatusPanelZaTest;

} // namespace

// Each slot runs once per dialect row, with a fresh fixture built by init() and dropped by
// cleanup(). The helpers before the slots write straight to the tables and by design do less than
// the program: dokument() gives a header, stavka() a line, proknjizi() the stock effect, and a
// test calls just those it needs, in that order.
class TstFrmRobno : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;
    // The form writes here through the global panel pointer that init() sets and cleanup() clears.
    // The text stays until something overwrites it, so a test that expects silence has to clear it
    // first.
    Status m_status;

    // Writes a header only: no lines, no stock effect, no other location. The key serves as the
    // running number too, the date is 5 March 2024 and the amount 100.50, values that the posting
    // and deleting tests rely on. An empty QVariant for partner or due date is stored as NULL.
    bool dokument(int protokol, int promena, const QString& objekat, const QString& broj, const QVariant& partner,
                  const QVariant& dospece)
    {
        return f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, "
                                               "Partner, Dospece, Iznos, IznosPDV) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                                {protokol, protokol, promena, objekat, broj, QDate(2024, 3, 5), partner, dospece,
                                 QStringLiteral("100.50")});
    }
    // Opens the form as a menu would and hands the window to the caller, who deletes it before
    // opening the next or leaves it to cleanup(). The arguments are the type, the kind of
    // location, the document number and the document key; 0 or an empty text leaves that one open.
    // Returns null when Prikaz refuses.
    frmRobno* otvori(qint16 prom, qint32 tip, const QString& broj, qint32 protokol, qint16* vraceno = nullptr)
    {
        auto* w = new frmRobno;
        QString b = broj;
        if (!w->Prikaz(prom, tip, b, protokol))
            return nullptr;
        // Read after Prikaz, which may change the type it was given: asked for type 0 and key 2,
        // it comes back with 145, the type of that document.
        if (vraceno)
            *vraceno = prom;
        return w;
    }
    // A line of a document; its stock effect is applied by proknjizi().
    bool stavka(int protokol, int rb, const QString& objekat, int sifra, double ulaz, double izlaz, double cena,
                double prodCena = 0)
    {
        // The price is bound twice, as Cena and as NabCena, so the purchase price equals the price
        // unless a test updates it afterwards, as parniIzlazPoCeniPosiljaoca does. The tax rate is
        // 21 on each line, and the amount columns are not written here.
        return f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, "
                                               "Izlaz, Cena, ProdCena, NabCena, Porez, Stopa) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 21)"),
                                {protokol, rb, objekat, sifra, ulaz, izlaz, cena, prodCena, cena});
    }
    // Puts a document's stock effect on with smer 1 and takes it off again with -1. The type is
    // passed apart from the key and decides which effect is applied, so it has to be the type
    // stored in the header.
    bool proknjizi(int protokol, int promena, int smer = 1)
    {
        goods::clsRobno r;
        r.setKonekcija(&f->con());
        return r.PrimeniUticaj(protokol, smer, r.UticajPromene(promena));
    }
    // A line's quantity changed as the lines grid changes it: its stock
    // effect taken off and put back with the new quantity.
    bool promeniKolicinu(int protokol, int promena, const char* kolona, double kolicina)
    {
        // The order matters: the old effect has to come off while the old quantity is still
        // stored. For 3 changed to 4 the stock goes down by 3 and up by 4; with the update first
        // it would go down by 4 and up by 4, and keep the old 3. The chain stops at the first step
        // that fails, and each line of the document gets the same quantity.
        return proknjizi(protokol, promena, -1)
               && f->con().execute(QStringLiteral("UPDATE RobnoStavke SET %1 = ? WHERE Protokol = ?").arg(QLatin1String(kolona)),
                                   {kolicina, protokol})
               && proknjizi(protokol, promena);
    }
    // A second warehouse, where a test moves goods between warehouses.
    bool magacin03()
    {
        // The location has TipCene 0, under which the pair of a transfer is priced at the selling
        // price of the stock; parniIzlazPoCeniPosiljaoca switches it to 1 for the purchase price.
        // It is not in the common fixture, so a test that moves goods to 03 calls this first.
        return f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) "
                                         "VALUES ('03', 'Magacin 3', 2, 0, 0)")});
    }
    // Ledger rows and the other books' rows under a key.
    bool knjige(int protokol)
    {
        // The three ledger tables have these columns in common, so one statement with the table
        // name filled in serves them all. The order number is made from the key, N10 for document
        // 10, which keeps rows planted for different documents apart.
        for (const char* t : {"Promet", "tPromet", "Nalog"})
            if (!f->con().execute(QStringLiteral("INSERT INTO %1 (Nalog, RedBroj, Konto, Duguje, Protokol) "
                                                 "VALUES (?, 1, '1320', 10, ?)")
                                      .arg(QLatin1String(t)),
                                  {QStringLiteral("N%1").arg(protokol), protokol}))
                return false;
        return f->con().execute(QStringLiteral("INSERT INTO Racuni (Dobavljaci, Protokol, Iznos) VALUES (-1, ?, 25)"),
                                {protokol});
    }
    // The whole content of seven tables as text, taken before an action and compared after it to
    // show that a refusal or a rollback left nothing behind. The trade book TrgKnjiga is not among
    // them; a test about it reads it itself, as interniDokumentUKnjiziTrgovine does.
    QStringList sveKnjige()
    {
        return f->snimak({QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                          QStringLiteral("Racuni"), QStringLiteral("Promet"), QStringLiteral("tPromet"),
                          QStringLiteral("Nalog")});
    }
    // The condition is put into the statement as it stands, so it has to bring its own WHERE;
    // without one the whole table is counted. Values go through p and are bound.
    int redova(const QString& tabela, const QString& uslov = QString(), const QVariantList& p = {})
    {
        return f->broj(QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(tabela, uslov), p);
    }

private slots:
    // Global rows: Qt runs each slot once for every dialect added here, on top of the slot's own
    // data rows, and init() picks the current one with QFETCH_GLOBAL.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 1 && qstrcmp(QTest::currentTestFunction(), "meni") == 0)
            QSKIP("the menus do not depend on the database");
        f = std::make_unique<test::PostingFixture>();
        // A fixture that cannot be prepared is a failure, with one exception: dialect 3 without a
        // configured server, which is skipped. When a server is configured and does not answer,
        // the test fails, so a broken setup is not taken for a missing one.
        if (!f->pripremi(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        // The types 107, 110 and 207 are not inserted here; they are only used or updated, so they
        // have to come with the fixture. 145, 215 and 110 are marked for the ledger, and 110 as
        // internal as well, which gives knjizenje one type of each sort to post.
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(145, 'U', 1), test::PostingFixture::vrsta(215, 'I', 1),
                           test::PostingFixture::vrsta(227, 'I', 1), test::PostingFixture::vrsta(133, 'U', 1),
                           test::PostingFixture::vrsta(233, 'I', 1), test::PostingFixture::vrsta(122, 'U', 1),
                           QStringLiteral("UPDATE VrstePromena SET KFinansijsko = 1 WHERE Promena IN (145, 215, 110)"),
                           QStringLiteral("UPDATE VrstePromena SET Interni = 1 WHERE Promena = 110")}));
        // The four documents that the expected counts rest on. Location 01 has keys 1, 4 and 2
        // (types 107, 110, 145) and location 02 has key 3 (type 215), so a list of all locations
        // has 4 rows and ends on key 3. Another document added here shifts the counts and last
        // rows checked in several slots.
        QVERIFY(dokument(1, 107, QStringLiteral("01"), QStringLiteral("U-1"), QStringLiteral("000001"), QDate(2024, 4, 1)));
        QVERIFY(dokument(2, 145, QStringLiteral("01"), QStringLiteral("Z-1"), QVariant(), QVariant()));
        QVERIFY(dokument(3, 215, QStringLiteral("02"), QStringLiteral("I-1"), QVariant(), QVariant()));
        QVERIFY(dokument(4, 110, QStringLiteral("01"), QStringLiteral("N-1"), QVariant(), QVariant()));
        // The rights and options are global and start each test at their widest: superuser, no
        // lock. A test about rights narrows them before it opens a window.
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::opcije().Zabrana = false;
        app::statusPanel() = &m_status;
        m_status.tekst.clear();
        g_pozivi.clear();
        g_odgovor = true;
        // Registered anew for each test because knjizenje removes the engine half way to see the
        // form without one.
        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<SnimacKontir>(); });
    }
    void cleanup()
    {
        // A failed check returns from the slot before its own delete, so the window would live on
        // into the next test. Windows go first, while the database behind their recordsets is
        // still there; the list walked is a copy, so deleting while walking it does no harm to the
        // loop.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmRobno*>(w))
                delete w;
        app::odjaviMotor(app::Kontir::ime());
        app::postaviProveruPrava({});
        app::prava() = app::PravaKorisnika{};
        app::statusPanel() = nullptr;
        // Last, since the steps above may still touch the form or the global state that lean on
        // the fixture.
        f.reset();
    }

    // A key finds its document whatever the type and location asked for; an
    // unknown key or number leaves every location listed, on the last row.
    void otvaranje()
    {
        test::ScriptedMessageService poruke;
        qint16 prom = 0;
        // Key 2 is asked for with type 0 and no kind of location. The single row shows that the
        // list is narrowed to the document's own type as well as its location: location 01 alone
        // would give 3 rows.
        frmRobno* w = otvori(0, 0, QString(), 2, &prom);
        QVERIFY(w);
        QCOMPARE(prom, qint16(145));
        // The button for dependent costs is visible for type 145 and hidden when the form stands
        // on no single type, as the second opening shows.
        QVERIFY(!w->cmdZtr->isHidden());
        QCOMPARE(w->cmdZtr->statusTip(), QStringLiteral("Kalkulacija zavisnih troskova"));
        QCOMPARE(w->rs0->value(QStringLiteral("Dokument")).toString(), QStringLiteral("Z-1"));
        QCOMPARE(w->rs0->recordCount(), 1);
        QVERIFY(m_status.text().isEmpty());
        delete w;

        // An unknown key is no error: the window opens all the same, the type comes back as 0, the
        // location is empty and the status line tells the user. No message box appears, which the
        // last check of the slot confirms.
        w = otvori(0, 0, QString(), 999, &prom);
        QVERIFY(w);
        QCOMPARE(prom, qint16(0));
        QVERIFY(w->cmdZtr->isHidden());
        QCOMPARE(w->mObjekat, QString());
        QCOMPARE(w->rs0->recordCount(), 4);
        QCOMPARE(m_status.text(), QStringLiteral("Traženi dokument nije pronađen"));
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 3);   // last by location, type, number
        delete w;

        // By number, within the first location of the kind and the type.
        m_status.tekst.clear();
        // The second argument is the Tip of the location: 2 leads to warehouse 01 here, while
        // knjizenje passes 3 to reach shop 02.
        w = otvori(107, 2, QStringLiteral("U-1"), 0);
        QVERIFY(w);
        QCOMPARE(w->mObjekat, QStringLiteral("01"));
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 1);
        QVERIFY(m_status.text().isEmpty());
        // A quote in the number is a plain character of the search.
        delete w;
        w = otvori(0, 0, QStringLiteral("X'1"), 0);
        QVERIFY(w);
        QCOMPARE(m_status.text(), QStringLiteral("Traženi dokument nije pronađen"));
        QVERIFY(poruke.shown().isEmpty());
    }

    // The number of decimals is the count of digits after the point in the format: "#,##0.000"
    // gives 3 and "0.0000" gives 4. A format without a point gives 2, and the second row also
    // shows that the comma for thousands is not taken for a point.
    void decimaleNabCene_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("decimale");
        QTest::newRow("tri") << QStringLiteral("#,##0.000") << 3;
        QTest::newRow("bez tacke") << QStringLiteral("#,##0") << 2;
        QTest::newRow("cetiri") << QStringLiteral("0.0000") << 4;
    }
    void decimaleNabCene()
    {
        QFETCH(QString, format);
        QFETCH(int, decimale);
        // Set before the window is opened, since the form has worked out iDecNabCena by the time
        // Prikaz returns.
        app::opcije().FormatNabCena = format;
        frmRobno* w = otvori(0, 0, QString(), 0);
        QVERIFY(w);
        QCOMPARE(w->iDecNabCena, decimale);
    }

    // The lines grid by the kind of document: the visible captions after
    // the article code, name and unit, and the positions the handlers use
    // (quantity, price, purchase price, selling price, rebate, VAT, item).
    void rasporedKolona_data()
    {
        // The rows cover the four layouts that their names call A to D, chosen by input or output,
        // by the switch bMarevanka and by the type. Positions are the same within a layout
        // whatever is hidden, so handlers can address a column by its number without asking for
        // the user's rights.
        QTest::addColumn<bool>("ulaz");
        QTest::addColumn<bool>("marevanka");
        QTest::addColumn<int>("promena");
        QTest::addColumn<bool>("nabavna");
        QTest::addColumn<QString>("vidljive");
        QTest::addColumn<QString>("pozicije");
        // Layout A with the right to see purchase prices. Without it the next row loses "Fakturna
        // Cijena" and "Nabavna Cijena" from the visible captions, while the positions stay 3 4 5 9
        // 7 10 14: the columns are hidden, not left out.
        const QString a = QStringLiteral("Kolicina|Cijena|Fakturna Cijena|Iznos Zav.tr|Rabat|Nabavna Cijena|% PDV");
        QTest::newRow("145 uvek A, i pod Marevankom") << true << true << 145 << true << a << QStringLiteral("3 4 5 9 7 10 14");
        QTest::newRow("145 bez prava nabavne cene")
            << true << false << 145 << false << QStringLiteral("Kolicina|Cijena|Iznos Zav.tr|Rabat|% PDV")
            << QStringLiteral("3 4 5 9 7 10 14");
        QTest::newRow("ulaz pod Marevankom B")
            << true << true << 107 << true
            << QStringLiteral("Kolicina|Fakturna Cijena|Rabat|Nabavna Cijena|NC sa PDV|% PDV") << QStringLiteral("3 4 7 8 6 10 14");
        // Type 121 is the exception to the right: the purchase price stays visible although the
        // row withholds it, and the captions equal those of type 107 with the right granted.
        QTest::newRow("B bez prava, 121 ipak vidi nabavnu")
            << true << true << 121 << false << QStringLiteral("Kolicina|Fakturna Cijena|Rabat|Nabavna Cijena|NC sa PDV|% PDV")
            << QStringLiteral("3 4 7 8 6 10 14");
        QTest::newRow("C bez prava") << true << false << 107 << false
                                     << QStringLiteral("Kolicina|Rabat|Prodajna Cijena|Iznos|% PDV") << QStringLiteral("3 4 5 7 6 9 13");
        // An internal type hides the rebate and the tax rate, yet both keep their positions 6 and
        // 9, the same as in the row before.
        QTest::newRow("C interni bez rabata i PDV")
            << true << false << 110 << true << QStringLiteral("Kolicina|Nabavna Cijena|Prodajna Cijena|Iznos")
            << QStringLiteral("3 4 5 7 6 9 13");
        QTest::newRow("izlaz D pod Marevankom")
            << false << true << 215 << true << QStringLiteral("Kolicina|Cijena|Cijena sa PDV|Rabat|% PDV")
            << QStringLiteral("3 4 5 6 8 9 13");
        // With the switch off only the caption at the selling price changes, from "Cijena sa PDV"
        // to "Prodajna Cijena"; the positions of layout D are the same in both rows.
        QTest::newRow("izlaz D") << false << false << 215 << false
                                 << QStringLiteral("Kolicina|Cijena|Prodajna Cijena|Rabat|% PDV") << QStringLiteral("3 4 5 6 8 9 13");
    }
    void rasporedKolona()
    {
        QFETCH(bool, ulaz);
        QFETCH(bool, marevanka);
        QFETCH(int, promena);
        QFETCH(bool, nabavna);
        QFETCH(QString, vidljive);
        QFETCH(QString, pozicije);
        // Type 121 is not among those init() adds, and one of the rows selects it in the type box.
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(121, 'U', 1)}));
        app::prava().PravoNabavneCene = nabavna;
        frmRobno* w = otvori(0, 0, QString(), 0);
        QVERIFY(w);
        // The layout is driven directly through the form's fields instead of through documents, so
        // combinations with no document in the fixture can be tried. The fields have to be set
        // before PostaviKoloneStavki, which reads them.
        w->bUlaz = ulaz;
        w->bMarevanka = marevanka;
        w->mPromena = promena;
        w->cPromena->setPromena(promena);
        w->PostaviKoloneStavki();

        DataGrid* g = w->grdStavke;
        QCOMPARE(g->column(1)->caption(), QStringLiteral("Naziv Artikla"));
        QCOMPARE(g->column(2)->caption(), QStringLiteral("Jm"));
        QStringList v;
        // Starts at 3 because columns 0 to 2 are the article code, its name and its unit, which
        // are the same in each layout.
        for (int i = 3; i < g->columnCount(); ++i)
            if (g->column(i)->isVisible())
                v << g->column(i)->caption();
        QCOMPARE(v.join(u'|'), vidljive);
        // The order here has to match the order of the numbers in the "pozicije" strings:
        // quantity, price, purchase price, selling price, rebate, rate, item. For layout A that
        // reads 3 4 5 9 7 10 14.
        const QList<int> p{w->iKolKolicina, w->iKolCena, w->iKolNabCena, w->iKolProdCena, w->iKolRabat, w->iKolStopa,
                           w->iKolSifra};
        QStringList ps;
        for (int i : p)
            ps << QString::number(i);
        QCOMPARE(ps.join(u' '), pozicije);
        QCOMPARE(g->column(w->iKolSifra)->dataField(), QStringLiteral("Sifra"));
        QCOMPARE(g->column(w->iKolStopa)->allowFocus(), promena != 110);
        // The item column is followed by three more, so the count is its position plus four: 18
        // columns when it stands at 14, 17 when it stands at 13.
        QCOMPARE(g->columnCount(), w->iKolSifra + 4);
        // A freshly opened window is browsing, so the grid takes no change of its own until the
        // lines are opened through the navigator.
        QVERIFY(!g->allowAddNew() && !g->allowUpdate() && !g->allowDelete());
        QVERIFY(g->columnFooters());
    }

    // A list of every type lays the grid out again at each change of type;
    // an output layout leaves the input amount's position as it was, and a
    // 120 input is never priced with VAT.
    void rasporedPoDokumentu()
    {
        // Adds a fifth document so that one list passes through 107, 110, 120 and 145 in location
        // 01 and 215 in location 02. The rows are sorted by location and then type, which is why
        // two steps from the first row reach 120.
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(120, 'U', 1)}));
        QVERIFY(dokument(5, 120, QStringLiteral("01"), QStringLiteral("M-1"), QVariant(), QVariant()));
        test::ScriptedMessageService poruke;
        frmRobno* w = otvori(0, 0, QString(), 999);   // unknown key: every location
        QVERIFY(w);
        QCOMPARE(w->rs0->recordCount(), 5);
        w->rs0->moveLast();
        QCOMPARE(w->rs0->value(QStringLiteral("Promena")).toInt(), 215);
        QCOMPARE(w->grdStavke->column(w->iKolKolicina)->dataField(), QStringLiteral("Izlaz"));

        // Changed on an open form: the setting takes effect at the next change of type, when the
        // grid is laid out again, and not at once.
        w->bMarevankaIni = true;
        w->rs0->moveFirst();   // 107
        QCOMPARE(w->rs0->value(QStringLiteral("Promena")).toInt(), 107);
        QCOMPARE(w->grdStavke->column(w->iKolProdCena)->caption(), QStringLiteral("NC sa PDV"));
        // The position of the input amount tells the layouts apart: 9 under the switch, 8 without
        // it. The last two checks lean on this, as the 8 left by type 120 has to survive the
        // output layout, whose own amount stands at 7.
        QCOMPARE(w->iKolIznosUlaz, 9);
        w->rs0->moveNext();   // 110
        w->rs0->moveNext();   // 120: never under the switch
        QCOMPARE(w->rs0->value(QStringLiteral("Promena")).toInt(), 120);
        QCOMPARE(w->grdStavke->column(w->iKolProdCena)->caption(), QStringLiteral("Prodajna Cijena"));
        QCOMPARE(w->iKolIznosUlaz, 8);
        w->rs0->moveLast();   // 215
        QCOMPARE(w->grdStavke->column(w->iKolProdCena)->caption(), QStringLiteral("Cijena sa PDV"));
        QCOMPARE(w->iKolIznosIzlaz, 7);
        QCOMPARE(w->iKolIznosUlaz, 8);
    }

    // The window opened on a type with no document lays its header frame at
    // the top of the document's page, where a type with documents has it,
    // not in the middle of the empty page.
    void zaglavljeBezDokumentaNaVrhu()
    {
        // Two windows are compared, one on type 107 with a document and one on type 233, which has
        // none at this point. Comparing the frames with each other avoids fixed coordinates, which
        // would depend on the style and the font.
        test::ScriptedMessageService poruke;
        frmRobno* sa = otvori(107, 2, QString(), 0);
        QVERIFY(sa);
        QVERIFY(sa->rs0->recordCount() > 0);
        frmRobno* bez = otvori(233, 2, QString(), 0);
        QVERIFY(bez);
        QCOMPARE(bez->rs0->recordCount(), 0);
        // Without a main window each opens maximised, as every document
        // window does; the two are compared at one size of their own.
        for (frmRobno* w : {sa, bez}) {
            // Back from maximised before the resize, so that both windows really get the same 900
            // by 700 and the layout is worked out for that size.
            w->showNormal();
            w->resize(900, 700);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
        QCoreApplication::processEvents();
        QCOMPARE(bez->Frame1->geometry(), sa->Frame1->geometry());
        // Where the lines show, they take the rest of the page.
        QVERIFY(bez->grdStavke->isHidden());
        QVERIFY(sa->grdStavke->isVisible());
        // The lines grid has to end less than 12 pixels above the bottom of its page; the margin
        // leaves room for the spacing of the layout.
        QVERIFY2(sa->picOkvir[1]->height() - sa->grdStavke->geometry().bottom() < 12,
                 qPrintable(QStringLiteral("page %1, lines end at %2")
                                .arg(sa->picOkvir[1]->height())
                                .arg(sa->grdStavke->geometry().bottom())));
        delete sa;
        delete bez;
    }

    // Without the adding right the command is hidden and the navigator
    // neither adds nor changes; the delete right follows level 4.
    void prava()
    {
        // The superuser flag from init() is cleared so that the callback is what decides. It is
        // asked with a name and a level: level 2 is the right to add and level 4 the right to
        // delete, and each of the two windows is granted just one of them, which shows that
        // neither right stands in for the other.
        app::prava().PravoSuperuser = false;
        app::postaviProveruPrava([](const QString& k, int n) { return k == QLatin1String("Ulaz robe") && n == 4; });
        frmRobno* w = otvori(0, 0, QString(), 0);
        QVERIFY(w);
        QVERIFY(w->cmdKnjizi->isHidden());
        QVERIFY(!w->bPravoUlaz2);
        QVERIFY(w->bPravoUlaz4);
        delete w;
        app::postaviProveruPrava([](const QString& k, int n) { return k == QLatin1String("Ulaz robe") && n == 2; });
        // A new window, since the rights under test are looked at after opening; the one opened
        // under the first callback has been deleted.
        w = otvori(0, 0, QString(), 0);
        QVERIFY(w);
        QVERIFY(!w->cmdKnjizi->isHidden());
        QVERIFY(!w->bPravoUlaz4);
    }

    // The ledger engine gets the header's values, "0000" for no partner and
    // the date for no due date; an internal type writes no invoice-book row.
    void knjizenje()
    {
        // The line adds up to the header: 2 pieces at 50.25 make 100.5, the amount dokument()
        // stored for key 3. The purchase price 40 differs on purpose from both, so it could not
        // pass for the amount sent to the engine.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                                "IznosUlaz, IznosIzlaz, Cena, ProdCena, NabCena) "
                                                "VALUES (3, 1, '02', 1, 0, 2, 0, 100.5, 50.25, 50.25, 40)")));
        test::ScriptedMessageService poruke;
        frmRobno* w = otvori(215, 3, QString(), 0);
        QVERIFY(w);
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 3);
        w->cmdKnjizi_Click();
        QCOMPARE(g_pozivi.size(), 1);
        QCOMPARE(g_pozivi[0].protokol, 3);
        QCOMPARE(g_pozivi[0].promena, 215);
        // Document 3 was stored with neither partner nor due date, so both values come from the
        // form: "0000" for the partner and the document date, 5 March 2024, for the due date.
        QCOMPARE(g_pozivi[0].partner, QStringLiteral("0000"));
        QCOMPARE(g_pozivi[0].dospece, QDate(2024, 3, 5));
        QCOMPARE(g_pozivi[0].objekat, QStringLiteral("02"));
        QCOMPARE(g_pozivi[0].iznos, qint64(1005000));
        QCOMPARE(poruke.last().text, QStringLiteral("Knjiženje završeno"));
        // Type 215 is not internal, so a successful posting adds its row to the invoice book. The
        // transfer further down is of type 110, which init() marks as internal, and is posted to
        // the engine with no such row.
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM Racuni WHERE Protokol = 3")).toInt(), 1);

        // The transfer names the location it takes its goods from.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Robno SET U_Objekat = '02' WHERE Protokol = 4")}));
        delete w;
        w = otvori(0, 0, QString(), 4);
        QVERIFY(w);
        w->cmdKnjizi_Click();
        QCOMPARE(g_pozivi.size(), 2);
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM Racuni WHERE Protokol = 4")).toInt(), 0);

        // An engine that did not post is never reported as done: the user
        // reads its reason, and the invoice book gets no row of its own.
        g_odgovor = app::KontirIshod::greska(1, QStringLiteral("Nalog ne bi bio u ravnoteži."));
        delete w;
        w = otvori(215, 3, QString(), 0);
        QVERIFY(w);
        // The first posting of document 3 left its row in the invoice book. It has to go before
        // the refused posting, or the count of 0 below could not tell whether that posting wrote
        // one.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Racuni WHERE Protokol = 3")}));
        w->cmdKnjizi_Click();
        // The engine's own reason stands on the second line of the message, after the fixed
        // sentence, so the user reads why the order was not made.
        QCOMPARE(poruke.last().text, QStringLiteral("Knjiženje u finansijsko nije uspelo\nNalog ne bi bio u ravnoteži."));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM Racuni WHERE Protokol = 3")).toInt(), 0);
        g_odgovor = true;

        // No engine: refused before the invoice book is written.
        app::odjaviMotor(app::Kontir::ime());
        delete w;
        w = otvori(0, 0, QString(), 2);
        QVERIFY(w);
        // Document 2 has type 145, which goes to the ledger, so the form does look for an engine
        // and finds none registered.
        w->cmdKnjizi_Click();
        QCOMPARE(poruke.last().text, app::Kontir::porukaNedostupno());
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM Racuni WHERE Protokol = 2")).toInt(), 0);
    }

    // A delivery note (an internal type) whose other location is its own
    // moves nothing and would still take its goods off the warehouse: the
    // header naming it is not saved, a document stored so cannot close its
    // lines or be posted, and the stock and the books stay as they were.  A
    // document of a type that is not internal may name its own location.
    void prenosUSvojObjekat()
    {
        // Type 207 becomes internal here, which is what makes the check of the two locations
        // apply. Of the three documents, 20 starts with a proper target and is spoilt by typing,
        // 21 is stored with its own location already, and 22 is of type 215, not internal, and has
        // to pass.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE VrstePromena SET Interni = 1, Zalihe = 1 WHERE Promena = 207")}));
        QVERIFY(dokument(20, 207, QStringLiteral("01"), QStringLiteral("O-20"), QVariant(), QVariant()));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Robno SET U_Objekat = '02' WHERE Protokol = 20")}));
        QVERIFY(stavka(20, 1, QStringLiteral("01"), 1, 0, 2, 0.8));
        QVERIFY(dokument(21, 207, QStringLiteral("01"), QStringLiteral("O-21"), QVariant(), QVariant()));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Robno SET U_Objekat = '01' WHERE Protokol = 21")}));
        QVERIFY(stavka(21, 1, QStringLiteral("01"), 1, 0, 2, 0.8));
        QVERIFY(dokument(22, 215, QStringLiteral("01"), QStringLiteral("I-22"), QVariant(), QVariant()));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Robno SET U_Objekat = '01' WHERE Protokol = 22")}));
        QVERIFY(stavka(22, 1, QStringLiteral("01"), 1, 0, 1, 0.8));
        // Taken once all three documents are planted; the refusals for documents 20 and 21 are
        // compared with this one snapshot.
        const QStringList pre = sveKnjige();
        // The delivery note's other box is "U Objekat", where the goods go.
        const QString poruka = QStringLiteral("Prenos u isti objekat nije dozvoljen: u poljima \"Objekat\" i \"U Objekat\" "
                                              "je isti objekat 01. U polje \"U Objekat\" upišite objekat u koji se roba "
                                              "prenosi.");
        test::ScriptedMessageService poruke;
        // A real click at the middle of the widget, so a disabled button fails the test instead of
        // being passed over. Events are processed before returning, so the next check sees what
        // the click set off. A failed check in here returns from the lambda only; the steps after
        // the click still run, with the test already marked as failed.
        const auto klik = [](QWidget* b) {
            QVERIFY(b && b->isEnabled());
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QCoreApplication::processEvents();
        };
        // Finds the navigator's button by its object name. A wrong name gives null, which klik()
        // catches.
        const auto dugme = [](frmRobno* w, const char* ime) {
            return w->Navigator->findChild<QToolButton*>(QLatin1String(ime));
        };

        // The header: "U Objekat" changed to the document's own location.
        frmRobno* w = otvori(0, 0, QString(), 20);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        klik(dugme(w, "cmdIzmena"));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        klik(w->txtObjekat1);
        // Selects the old content first: without it the typed 01 would be added to the 02 already
        // in the box instead of replacing it.
        QTest::keyClick(w->txtObjekat1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->txtObjekat1, QStringLiteral("01"));
        klik(dugme(w, "cmdUpis"));
        QCOMPARE(poruke.texts(), QStringList{poruka});
        // The navigator stays in entry mode after the refusal, so the user can correct the box
        // without losing the rest of the header.
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QCOMPARE(sveKnjige(), pre);
        delete w;

        // A document stored so: its lines do not close, it does not post.
        poruke.clear();
        w = otvori(0, 0, QString(), 21);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The same button opens the lines and, pressed again, closes them. The check sits at the
        // closing: the first click passes without a message, the second is refused and the lines
        // stay open.
        klik(dugme(w, "cmdStavke"));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        klik(dugme(w, "cmdStavke"));
        QCOMPARE(poruke.texts(), QStringList{poruka});
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QCOMPARE(sveKnjige(), pre);
        delete w;
        poruke.clear();
        // Opened again because the previous window was left with its lines open, and posting is to
        // be tried from browsing.
        w = otvori(0, 0, QString(), 21);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        klik(w->cmdKnjizi);
        QCOMPARE(poruke.texts(), QStringList{poruka});
        // No call was recorded, so the refusal comes before the engine is asked and there is
        // nothing to undo in the ledger.
        QVERIFY(g_pozivi.isEmpty());
        QCOMPARE(sveKnjige(), pre);
        delete w;

        // Not an internal type: posted as any other document.
        poruke.clear();
        w = otvori(0, 0, QString(), 22);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        klik(w->cmdKnjizi);
        QCOMPARE(g_pozivi.size(), 1);
        QCOMPARE(poruke.last().text, QStringLiteral("Knjiženje završeno"));
    }

    // Under the lock a document already in the general ledger is not posted again.
    void zakljucan()
    {
        // The lock needs three things together, and the test sets them all: a ledger row under the
        // document's key, the option Zabrana, and a user who is not a superuser. The callback
        // grants every right, so it is the lock and not a missing right that refuses.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Protokol) VALUES ('N1', 1, 3)")));
        app::opcije().Zabrana = true;
        app::prava().PravoSuperuser = false;
        app::postaviProveruPrava([](const QString&, int) { return true; });
        test::ScriptedMessageService poruke;
        frmRobno* w = otvori(0, 0, QString(), 3);
        QVERIFY(w);
        w->cmdKnjizi_Click();
        // This refusal goes to the status line only; the recorder stays empty, no box is shown and
        // no invoice-book row is written.
        QCOMPARE(m_status.text(), QStringLiteral("DOKUMENT JE ZAKLJUČAN I NIJE DOZVOLJENO PONOVNO KNJIŽENJE"));
        QVERIFY(g_pozivi.isEmpty());
        QVERIFY(poruke.shown().isEmpty());
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM Racuni WHERE Protokol = 3")).toInt(), 0);
    }

    // The payment kinds of a new firm-year, key 1 chosen.
    void vrstePlacanja()
    {
        // The documents from init() name no payment kind, so the text shown is the one the form
        // falls back on. A document that does name one is checked in kontrole.
        frmRobno* w = otvori(0, 0, QString(), 0);
        QVERIFY(w);
        QCOMPARE(w->cboPlacanje->count(), 5);
        QCOMPARE(w->cboPlacanje->currentText(), QStringLiteral("Račun"));
    }

    // Delete through the navigator: an input document leaves no trace in
    // any book at once and drops out of the list; a refusing database
    // leaves everything; a locked document offers only its storno.
    void brisanje()
    {
        // One input of 10 pieces at 2.50 with its stock effect applied and rows planted in the
        // ledger tables and the invoice book, so that the delete has something to remove in each
        // place. The stock text reads quantity, value, purchase value: 10, 25 and 25.
        QVERIFY(dokument(10, 107, QStringLiteral("01"), QStringLiteral("U-10"), QStringLiteral("000001"), QVariant()));
        QVERIFY(stavka(10, 1, QStringLiteral("01"), 1, 10, 0, 2.5));
        QVERIFY(proknjizi(10, 107));
        QVERIFY(knjige(10));
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("10.0000/25.0000/25.0000"));
        QTemporaryDir dir;
        // The application state holds the address of this local object, which is why the pointer
        // is set back to null once the log has been read.
        security::Audit audit;
        audit.setFileName(dir.filePath(QStringLiteral("audit.log")));
        app::appState().cAudit = &audit;
        app::appState().KorisnikIme = QStringLiteral("Pera Perić");
        const QStringList pre = sveKnjige();

        // The database refuses to let the ledger rows go: nothing changes.
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION ne_brisi() RETURNS trigger AS $$ BEGIN "
                                              "RAISE EXCEPTION 'zabranjeno'; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER ne_brisi BEFORE DELETE ON Nalog FOR EACH ROW "
                                              "EXECUTE FUNCTION ne_brisi()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER ne_brisi BEFORE DELETE ON Nalog BEGIN "
                                              "SELECT RAISE(ABORT, 'zabranjeno'); END")}));
        frmRobno* w = otvori(0, 0, QString(), 10);
        QVERIFY(w);
        {
            // The trigger stops the delete at the rows of Nalog. Whatever was removed before that
            // point has to be rolled back, which is what the comparison of all seven tables shows.
            // The boxes are two questions and then the failure, so three in all.
            test::ScriptedMessageService poruke;
            // The first question offers deleting with 6 and a storno with 7; the second is a plain
            // yes or no with the same codes. Answers are consumed in order, so leaving one out
            // would shift the meaning of the next.
            poruke.answer(6);   // Brisanje
            poruke.answer(6);   // sure about an input
            w->Navigator->doAction(RecordNavigator::Delete);
            QCOMPARE(poruke.shown().size(), 3);
            QCOMPARE(poruke.shown()[0].title, QStringLiteral("Robno/Materijalno"));
            QCOMPARE(poruke.shown()[1].title, QStringLiteral("Prodaja"));
            QVERIFY(poruke.last().text.startsWith(QStringLiteral("Brisanje nije uspelo.\n")));
        }
        QCOMPARE(sveKnjige(), pre);
        // The window still stands on the document that was not deleted.
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 10);
        // PostgreSQL ties a trigger to its table and wants the table named when dropping it;
        // SQLite does not take that part.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TRIGGER ne_brisi") + (f->postgres() ? QStringLiteral(" ON Nalog")
                                                                                    : QString())}));

        // Declined at the question about an input: nothing changes either.
        {
            test::ScriptedMessageService poruke;
            poruke.answer(6);
            poruke.answer(7);
            w->Navigator->doAction(RecordNavigator::Delete);
            QCOMPARE(sveKnjige(), pre);
        }
        {
            test::ScriptedMessageService poruke;
            poruke.answer(6);
            poruke.answer(6);
            w->Navigator->doAction(RecordNavigator::Delete);
            QCOMPARE(poruke.shown().size(), 2);
        }
        // Nothing may be left under key 10 in any of the six tables that carry it. The stock row
        // itself stays, at zero in quantity and value, since the stock belongs to the item and the
        // location and not to the document.
        for (const char* t : {"Robno", "RobnoStavke", "Promet", "tPromet", "Nalog", "Racuni"})
            QCOMPARE(redova(QLatin1String(t), QStringLiteral("WHERE Protokol = 10")), 0);
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("0.0000/0.0000/0.0000"));
        // The list was opened on location 01 and type 107, which had documents 1 and 10; document
        // 1 is what remains.
        QCOMPARE(w->rs0->recordCount(), 1);
        QVERIFY(w->rs0->find(QStringLiteral("Protokol = 10"), 0, ado::SearchDirection::Forward, ado::FindStart::First)
                == false);
        QFile log(audit.FileName());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString linija = QString::fromUtf8(log.readAll());
        QVERIFY(linija.contains(QStringLiteral("Brisanje dokumenta iz robnog")));
        // The log line has to identify a document that can no longer be looked up: its number,
        // date and key, and the user who deleted it.
        QVERIFY2(linija.contains(QStringLiteral(" rn.U-10 od 05.03.2024 protokol:10 korisnik Pera Perić")),
                 qPrintable(linija));
        app::appState().cAudit = nullptr;
        delete w;

        // Locked for a user who is not a superuser: the storno question only.
        app::opcije().Zabrana = true;
        // All rights are granted and only the lock stands in the way, so a single question is
        // expected, with the title of the storno. Answer 7 declines it and the books have to stay
        // as they are.
        app::prava().PravoSuperuser = false;
        app::postaviProveruPrava([](const QString&, int) { return true; });
        w = otvori(0, 0, QString(), 1);
        QVERIFY(w);
        const QStringList sada = sveKnjige();
        test::ScriptedMessageService poruke;
        poruke.answer(7);
        w->Navigator->doAction(RecordNavigator::Delete);
        QCOMPARE(poruke.shown().size(), 1);
        QCOMPARE(poruke.last().title, QStringLiteral("Storno dokumenta"));
        QCOMPARE(sveKnjige(), sada);
    }

    // A transfer's paired document, opened on its own, is neither deleted
    // nor stornoed alone: the box names the document it goes with, and
    // every book stays as it was.
    void parniDokumentSeNeBriseSam()
    {
        // Document 50 is the leading one: its Protokol1 holds 51, the key of the pair. Document 51
        // has no link back, so the form has to look for whoever points at it. Both bear the number
        // KM-50, which is why the message names that number twice and tells them apart by location
        // 02.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Objekat, U_Objekat, Dokument, "
                                                "Datum, Protokol1) VALUES (50, 107, '02', '01', 'KM-50', ?, 51)"),
                                 {QDate(2024, 3, 8)}));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Objekat, U_Objekat, Dokument, "
                                                "Datum) VALUES (51, 207, '01', '02', 'KM-50', ?)"),
                                 {QDate(2024, 3, 8)}));
        frmRobno* w = otvori(0, 0, QString(), 51);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 51);
        const QStringList pre = sveKnjige();
        test::ScriptedMessageService poruke;
        auto* brisanje = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdBrisanje"));
        // The button stays enabled for a paired document. The refusal comes as a message after the
        // click, so the user learns where the document can be changed.
        QVERIFY(brisanje && brisanje->isEnabled());
        QTest::mouseClick(brisanje, Qt::LeftButton, {}, brisanje->rect().center());
        // A single box, and it is the refusal: the usual question about deleting or reversing is
        // not asked at all.
        QCOMPARE(poruke.shown().size(), 1);
        QCOMPARE(poruke.last().text,
                 QStringLiteral("Dokument KM-50 je parni dokument dokumenta KM-50 (objekat 02) i ne briše se i ne stornira "
                                "sam. Obrišite ili stornirajte dokument KM-50 u njegovom prozoru: njegov parni dokument "
                                "ide s njim."));
        QCOMPARE(sveKnjige(), pre);
        // Nor are its lines opened for a change, nor is it posted alone.
        const QString izmena = QStringLiteral("Dokument KM-50 je parni dokument dokumenta KM-50 (objekat 02) i ne menja "
                                              "se i ne knjiži sam. Promenite i knjižite dokument KM-50 u njegovom "
                                              "prozoru: njegov parni dokument ide s njim.");
        // Cleared before each attempt, so that the exact comparison of the texts covers that
        // attempt alone.
        poruke.clear();
        auto* stavke = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        QVERIFY(stavke && stavke->isEnabled());
        QTest::mouseClick(stavke, Qt::LeftButton, {}, stavke->rect().center());
        QCOMPARE(poruke.texts(), QStringList{izmena});
        // The lines did not open, which the unchanged browse mode shows; the same is asked of the
        // header further down.
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        poruke.clear();
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton, {}, w->cmdKnjizi->rect().center());
        QCOMPARE(poruke.texts(), QStringList{izmena});
        QVERIFY(g_pozivi.isEmpty());
        poruke.clear();
        auto* izmenaDugme = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdIzmena"));
        QVERIFY(izmenaDugme && izmenaDugme->isEnabled());
        QTest::mouseClick(izmenaDugme, Qt::LeftButton, {}, izmenaDugme->rect().center());
        QCOMPARE(poruke.texts(), QStringList{izmena});
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(sveKnjige(), pre);
        delete w;
    }

    // A return "from a consumption place" typed here naming a shop would
    // credit the shop's account and take nothing off its stock: refused at
    // the header's save, the transfer costing named.
    void povratIzProdavniceSeOdbija()
    {
        // Type 131 is added and marked internal here. The document is stored in warehouse 01
        // without another location, and the shop 02 is then typed into the box as a user would.
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(131, 'U', 1),
                           QStringLiteral("UPDATE VrstePromena SET Interni = 1 WHERE Promena = 131")}));
        QVERIFY(dokument(90, 131, QStringLiteral("01"), QStringLiteral("PPM-90"), QVariant(), QVariant()));
        test::ScriptedMessageService poruke;
        frmRobno* w = otvori(0, 0, QString(), 90);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* izmena = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdIzmena"));
        QTest::mouseClick(izmena, Qt::LeftButton, {}, izmena->rect().center());
        QTest::mouseClick(w->txtObjekat1, Qt::LeftButton, {}, w->txtObjekat1->rect().center());
        QTest::keyClick(w->txtObjekat1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->txtObjekat1, QStringLiteral("02"));
        auto* upis = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdUpis"));
        QTest::mouseClick(upis, Qt::LeftButton, {}, upis->rect().center());
        QCOMPARE(poruke.texts(),
                 QStringList{QStringLiteral("Objekat 02 je prodavnica: robu iz prodavnice u objekat 01 prenosi \"Prenos iz "
                                            "prodavnice u magacin\" (vrsta 111), upisan u prodavnici 02, koji sam pravi "
                                            "ovaj prijem. U polje \"Iz Objekta\" upišite potrošačko mesto sa kojeg se "
                                            "roba vraća.")});
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        // Read from the database and not from the box: the typed 02 is still on the screen, but
        // the stored header has no other location.
        QVERIFY(f->con().scalar(QStringLiteral("SELECT U_Objekat FROM Robno WHERE Protokol = 90")).isNull());
        delete w;
    }

    // An internal document at a shop that keeps the trade book (a write-off
    // typed in the goods window): its row is written when it is posted,
    // once, and refreshed when it is posted again after a change, so the
    // shop's trade book holds what its stock holds.
    void interniDokumentUKnjiziTrgovine()
    {
        // The type is internal and not meant for the ledger, so the trade-book row cannot come as
        // a by-product of a ledger order; posting has to write it on its own.
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(108, 'U', 1, true),
                           QStringLiteral("UPDATE VrstePromena SET Interni = 1, KFinansijsko = 0 WHERE Promena = 108")}));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, "
                                                "Partner) VALUES (80, 80, 108, '02', 'OM-80', ?, '0000')"),
                                 {QDate(2024, 3, 8)}));
        // The write-off is an input with a negative quantity: -2 at a selling price of 2.50 gives
        // the -5 expected in the trade book, and -3 after the change gives -7.50.
        QVERIFY(stavka(80, 1, QStringLiteral("02"), 1, -2, 0, 2.5, 2.5));
        QVERIFY(proknjizi(80, 108));
        test::ScriptedMessageService poruke;
        frmRobno* w = otvori(0, 0, QString(), 80);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton, {}, w->cmdKnjizi->rect().center());
        QCOMPARE(poruke.last().text, QStringLiteral("Knjiženje završeno"));
        QCOMPARE(redova(QStringLiteral("TrgKnjiga"), QStringLiteral("WHERE Protokol = 80")), 1);
        QCOMPARE(f->iznos(QStringLiteral("SELECT SUM(Zaduzenje - Pazar) FROM TrgKnjiga WHERE Protokol = 80")),
                 QStringLiteral("-5.0000"));
        // Changed and posted again: the same one row, at the new value.
        QVERIFY(promeniKolicinu(80, 108, "Ulaz", -3));
        // The same open window posts again after its lines were changed in the database, so the
        // posting has to read them anew. A second row would bring the sum to -12.50 and the count
        // to 2.
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton, {}, w->cmdKnjizi->rect().center());
        QCOMPARE(redova(QStringLiteral("TrgKnjiga"), QStringLiteral("WHERE Protokol = 80")), 1);
        QCOMPARE(f->iznos(QStringLiteral("SELECT SUM(Zaduzenje - Pazar) FROM TrgKnjiga WHERE Protokol = 80")),
                 QStringLiteral("-7.5000"));
        delete w;
    }

    // The goods document another window posted and keeps marked posted
    // under its key (a costing, an invoice, a write-off, a till sale) is
    // neither deleted nor stornoed here: the box names the window where it
    // is, and every book stays as it was.  Deleted there, its goods
    // document goes with it.
    void dokumentDrugogProzoraSeNeBrise_data()
    {
        // The costing has its own sentence because it is a feminine noun in the message and the
        // others are masculine. In the second text %1 and %2 are two cases of the same noun, %2 is
        // used more than once, and %3 is the place where the document can be deleted.
        QTest::addColumn<QString>("zaglavlje");
        QTest::addColumn<QString>("poruka");
        QTest::addColumn<int>("odgovor");
        const QString k = QStringLiteral("Dokument KM-60 je robni dokument kalkulacije KM-60 (objekat 02) i ne briše se "
                                         "i ne stornira ovde: kalkulacija KM-60 bi ostala proknjižena bez svog dokumenta. "
                                         "Obrišite ili stornirajte kalkulaciju KM-60 %1; robni dokument i nalog idu uz to "
                                         "brisanje ili storno.");
        const QString r = QStringLiteral("Dokument KM-60 je robni dokument %1 KM-60 (objekat 02) i ne briše se i ne "
                                         "stornira ovde: %2 KM-60 bi ostao proknjižen bez svog dokumenta. Obrišite ili "
                                         "stornirajte %2 KM-60 %3; robni dokument i nalog idu uz to brisanje ili storno.");
        // Both ways out are tried for the costings: 6 asks for a delete and 7 for a storno, and
        // each has to end in the same refusal.
        for (const int odgovor : {6, 7}) {
            const char* kako = odgovor == 6 ? "delete" : "storno";
            QTest::newRow(qPrintable(QStringLiteral("retail costing, %1").arg(QLatin1String(kako))))
                << QStringLiteral("KalkMP0") << k.arg(QStringLiteral("u prozoru kalkulacija maloprodaje")) << odgovor;
            QTest::newRow(qPrintable(QStringLiteral("wholesale costing, %1").arg(QLatin1String(kako))))
                << QStringLiteral("Kalk0") << k.arg(QStringLiteral("u prozoru kalkulacija veleprodaje")) << odgovor;
        }
        QTest::newRow("service invoice") << QStringLiteral("RacunU0")
                                 << r.arg(QStringLiteral("računa usluga"), QStringLiteral("račun usluga"),
                                          QStringLiteral("u prozoru računa usluga"))
                                 << 6;
        QTest::newRow("write-off") << QStringLiteral("Otpis0")
                                   << r.arg(QStringLiteral("otpisa"), QStringLiteral("otpis"),
                                            QStringLiteral("u prozoru otpisa robe"))
                                   << 6;
        QTest::newRow("till sale") << QStringLiteral("Izlaz0")
                                   << r.arg(QStringLiteral("računa kase"), QStringLiteral("račun kase"),
                                            QStringLiteral("u kasi"))
                                   << 7;
    }
    void dokumentDrugogProzoraSeNeBrise()
    {
        QFETCH(QString, zaglavlje);
        QFETCH(QString, poruka);
        QFETCH(int, odgovor);
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Objekat, Dokument, Datum) "
                                                "VALUES (60, 145, '02', 'KM-60', ?)"),
                                 {QDate(2024, 3, 8)}));
        QVERIFY(stavka(60, 1, QStringLiteral("02"), 1, 4, 0, 2.5));
        QVERIFY(proknjizi(60, 145));
        // The link from the other window is this header row: its Protokol is the key of the goods
        // document and Knjizeno is 1. The table name cannot be bound as a value, so it is put into
        // the text; the five tables have these columns in common.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO %1 (Broj, Dokument, Objekat, Promena, Datum, Protokol, "
                                                "Knjizeno) VALUES (9, 'KM-60', '02', 145, ?, 60, 1)")
                                     .arg(zaglavlje),
                                 {QDate(2024, 3, 8)}));
        frmRobno* w = otvori(0, 0, QString(), 60);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 60);
        const QStringList pre = sveKnjige();
        test::ScriptedMessageService poruke;
        // Two answers are prepared although no question is expected. If the refusal were missing,
        // they would carry the delete or storno through, and the comparisons below would show the
        // damage.
        poruke.answer(odgovor);
        poruke.answer(MsgYes);
        auto* brisanje = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdBrisanje"));
        QVERIFY(brisanje && brisanje->isEnabled());
        QTest::mouseClick(brisanje, Qt::LeftButton, {}, brisanje->rect().center());
        QCOMPARE(poruke.texts(), QStringList{poruka});
        QCOMPARE(sveKnjige(), pre);
        // The planted header still points at key 60, so the refused action did not touch the other
        // window's mark either.
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol FROM %1 WHERE Broj = 9").arg(zaglavlje)), 60);
        delete w;
    }

    // A document that moves goods to or from another location names it: the
    // header without it is not saved, and one stored so neither closes its
    // lines nor posts.  A write-off or an internal output to an expense
    // names no other location and is saved and posted without one.
    void drugiObjekatObavezan_data()
    {
        // An empty message stands for a type that has to be accepted without another location. The
        // rest are split by direction: types from 200 up name the box "U Objekat", those below it
        // "Iz Objekta".
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("poruka");
        const QString u = QStringLiteral("Dokument D-70 nema upisan objekat u koji se roba prenosi. Upišite ga u polje "
                                         "\"U Objekat\".");
        const QString iz = QStringLiteral("Dokument D-70 nema upisan objekat iz kojeg se roba prenosi. Upišite ga u polje "
                                          "\"Iz Objekta\".");
        QTest::newRow("delivery note to a shop (207)") << 207 << u;
        QTest::newRow("delivery note to a warehouse (227)") << 227 << u;
        QTest::newRow("output into another location (233)") << 233 << u;
        QTest::newRow("transfer from a warehouse (127)") << 127 << iz;
        QTest::newRow("internal receipt (133)") << 133 << iz;
        QTest::newRow("write-off (232)") << 232 << QString();
    }
    void drugiObjekatObavezan()
    {
        QFETCH(int, promena);
        QFETCH(QString, poruka);
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(127, 'U', 1), test::PostingFixture::vrsta(232, 'I', 1),
                           QStringLiteral("UPDATE VrstePromena SET Interni = 1, KFinansijsko = 1, Zalihe = 1 "
                                          "WHERE Promena IN (207, 227, 233, 127, 133, 232)")}));
        QVERIFY(dokument(70, promena, QStringLiteral("01"), QStringLiteral("D-70"), QVariant(), QVariant()));
        // The line follows the direction of the type: below 200 the 2 pieces are an input,
        // otherwise an output. Type 133 gets 2 and 0, type 207 gets 0 and 2.
        QVERIFY(stavka(70, 1, QStringLiteral("01"), 1, promena < 200 ? 2 : 0, promena < 200 ? 0 : 2, 0.8));
        const QStringList pre = sveKnjige();
        test::ScriptedMessageService poruke;
        const auto klik = [](QWidget* b) {
            QVERIFY(b && b->isEnabled());
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QCoreApplication::processEvents();
        };
        const auto dugme = [](frmRobno* w, const char* ime) {
            return w->Navigator->findChild<QToolButton*>(QLatin1String(ime));
        };
        frmRobno* w = otvori(0, 0, QString(), 70);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The header saved again with the box left empty.
        klik(dugme(w, "cmdIzmena"));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QVERIFY(w->txtObjekat1->isVisible());
        klik(dugme(w, "cmdUpis"));
        // The write-off leaves here: its header is saved without a word, the navigator is back to
        // browsing and the posting reaches the engine. The steps after this block are about
        // refusals and do not apply to it.
        if (poruka.isEmpty()) {
            QVERIFY2(poruke.texts().isEmpty(), qPrintable(poruke.texts().join(u'|')));
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
            klik(w->cmdKnjizi);
            QCOMPARE(g_pozivi.size(), 1);
            QCOMPARE(poruke.last().text, QStringLiteral("Knjiženje završeno"));
            delete w;
            return;
        }
        QCOMPARE(poruke.texts(), QStringList{poruka});
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QTest::keyClick(w, Qt::Key_Escape);
        delete w;
        // Stored so: the lines stay open, the posting is refused.
        poruke.clear();
        // A new window on the document as it is stored, still without the other location, to try
        // the two later points at which it has to be stopped: closing the lines and posting.
        w = otvori(0, 0, QString(), 70);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        klik(dugme(w, "cmdStavke"));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        klik(dugme(w, "cmdStavke"));
        QCOMPARE(poruke.texts(), QStringList{poruka});
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        delete w;
        poruke.clear();
        w = otvori(0, 0, QString(), 70);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        klik(w->cmdKnjizi);
        QCOMPARE(poruke.texts(), QStringList{poruka});
        QVERIFY(g_pozivi.isEmpty());
        QCOMPARE(sveKnjige(), pre);
        delete w;
    }

    // A levelling's posting deleted here, where only its goods document is
    // seen, takes the levelling's own mark with it: the levelling stands as
    // not posted, under no key, and its stock and prices are as before it.
    void brisanjeNivelacije_data()
    {
        // The table holds the lines of the levelling; its header table has the same name with a 0
        // at the end, which the test puts together itself.
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("tabela");
        QTest::newRow("103 prodavnica 02") << 103 << QStringLiteral("02") << QStringLiteral("NivelMP");
        QTest::newRow("123 magacin 01") << 123 << QStringLiteral("01") << QStringLiteral("Nivel");
    }
    void brisanjeNivelacije()
    {
        QFETCH(int, promena);
        QFETCH(QString, objekat);
        QFETCH(QString, tabela);
        const QString glava = tabela + u'0';
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(promena, 'U', 1)}));
        // The levelled stock: 10 pieces at 12,10.
        QVERIFY(dokument(10, 107, objekat, QStringLiteral("U-10"), QStringLiteral("000001"), QVariant()));
        QVERIFY(stavka(10, 1, objekat, 1, 10, 0, 12.1, 12.1));
        QVERIFY(proknjizi(10, 107));
        // The price on the stock row is set by hand, so there is a known 12.10 for the deleted
        // levelling to return to.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Stanje SET Cena = 12.1 WHERE Objekat = '%1' AND Sifra = 1").arg(objekat)}));
        const QString pre = f->stanje(objekat, 1);
        const QString cena = QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = ? AND Sifra = 1");
        const QVariant cenaPre = f->con().scalar(cena, {objekat});
        // The levelling starts unposted, with mark 0 and key 0. Its line raises 10 pieces from
        // 12.10 to 13.31, a difference of 1.21 each, which makes the amount 12.10.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO %1 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno, Protokol) "
                                          "VALUES (1, %2, 'N-1', '2024-03-06', '%3', 0, 0)")
                               .arg(glava)
                               .arg(promena)
                               .arg(objekat),
                           QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, KCena, Cena, Iznos, Tarifa, Stopa) "
                                          "VALUES (1, 1, 1, 10, 12.1, 13.31, 12.1, 'P1', 21)")
                               .arg(tabela)}));
        qint32 protokol = 0;
        {
            test::ScriptedMessageService poruke;
            goods::clsRobno r;
            r.setKonekcija(&f->con());
            protokol = r.KnjiziNivel(1, promena, tabela);
        }
        QVERIFY(protokol > 0);
        // Packs the mark and the key into one number, so one query checks both: posted under key
        // 11 would read 1000011. Missing values count as 0, so the result is 0 just when neither a
        // mark nor a key is left.
        const QString oznaka = QStringLiteral("SELECT COALESCE(Knjizeno, 0) * 1000000 + COALESCE(Protokol, 0) FROM %1 "
                                              "WHERE Broj = 1")
                                   .arg(glava);
        QCOMPARE(f->broj(oznaka), 1000000 + protokol);
        // Makes sure that the posting did change the stock; otherwise finding the old stock after
        // the delete would prove nothing.
        QVERIFY(f->stanje(objekat, 1) != pre);

        frmRobno* w = otvori(0, 0, QString(), protokol);
        QVERIFY(w);
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), protokol);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* brisanje = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdBrisanje"));
        QVERIFY(brisanje && brisanje->isEnabled());
        {
            test::ScriptedMessageService poruke;
            poruke.answer(6);   // Brisanje
            poruke.answer(6);   // sure about an input
            QTest::mouseClick(brisanje, Qt::LeftButton);
            QCoreApplication::processEvents();
            QCOMPARE(poruke.shown().size(), 2);
        }
        QCOMPARE(redova(QStringLiteral("Robno"), QStringLiteral("WHERE Protokol = ?"), {protokol}), 0);
        QCOMPARE(redova(QStringLiteral("RobnoStavke"), QStringLiteral("WHERE Protokol = ?"), {protokol}), 0);
        QCOMPARE(f->broj(oznaka), 0);
        // The packed number cannot tell a key of 0 from no key. This asks for NULL in the lines
        // table, so the lines too have let go of the deleted document.
        QCOMPARE(redova(tabela, QStringLiteral("WHERE Broj = 1 AND Protokol IS NULL")), 1);
        QCOMPARE(f->stanje(objekat, 1), pre);
        QCOMPARE(f->con().scalar(cena, {objekat}).toString(), cenaPre.toString());
        delete w;

        // The receipt goes as well, so that the books end as they began.
        goods::clsRobno r;
        // Undoes the stock effect of the receipt as well as removing it, the last of what this
        // test brought in.
        r.setKonekcija(&f->con());
        QVERIFY(r.BrisiStanje(10, false));
    }

    // A storno reverses every line and amount; with its document it leaves
    // the stock as before; a storno of a storno is the document again.
    void storno()
    {
        const QString pre = QStringLiteral("0.0000/0.0000/0.0000 0.0000/0.0000/0.0000");
        // The header is uneven on purpose: the amount is NULL and the tax 4.2. The reversal has to
        // keep the first as NULL, not turn it into 0, and make the second -4.2. The invoice number
        // is to be carried over and the description replaced by "Storno".
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Objekat, U_Objekat, Dokument, "
                                                "Datum, Partner, Iznos, IznosPDV, BrFakture, Opis) VALUES (20, 107, "
                                                "'01', '02', 'D-20', ?, '000001', NULL, 4.2, 'F-9', 'x')"),
                                 {QDate(2024, 3, 7)}));
        // One input and one output line in the same document, so a reversal that handled a single
        // direction would be caught: 10 in has to become -10 in, and 4 out has to become -4 out.
        QVERIFY(stavka(20, 1, QStringLiteral("01"), 1, 10, 0, 2.5, 3));
        QVERIFY(stavka(20, 2, QStringLiteral("01"), 2, 0, 4, 1.25, 2));
        QVERIFY(proknjizi(20, 107));
        QVERIFY(f->stanje(QStringLiteral("01"), 1) != QStringLiteral("0.0000/0.0000/0.0000"));
        // The tariff and discount a line carries go with it.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE RobnoStavke SET Tarifa = 'P5', Rabat = 5 WHERE Protokol = 20 "
                                                "AND RedBroj = 1")));

        frmRobno* w = otvori(0, 0, QString(), 20);
        QVERIFY(w);
        test::ScriptedMessageService poruke;
        // Answer 7 picks the storno at the first question; answer 6 at the second opens the new
        // document, so the window moves on to it.
        poruke.answer(7);   // Storno
        poruke.answer(6);   // open it
        w->Navigator->doAction(RecordNavigator::Delete);
        QCOMPARE(poruke.last().text, QStringLiteral("Kreiran Storno dokument D-20st, Da otvorim novi dokument"));
        const int st = f->broj(QStringLiteral("SELECT Protokol FROM Robno WHERE Dokument = 'D-20st'"));
        QVERIFY(st > 20);
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), st);
        QSqlQuery q;
        QVERIFY(f->con().select(q, QStringLiteral("SELECT RedBroj, Sifra, Ulaz, Izlaz, Cena, ProdCena, Objekat, "
                                                  "COALESCE(Tarifa, '-'), COALESCE(Rabat, 0) FROM RobnoStavke WHERE "
                                                  "Protokol = ? ORDER BY RedBroj"),
                                {st}));
        QStringList linije;
        while (q.next())
            linije << QStringLiteral("%1:%2:%3:%4:%5:%6:%7:%8:%9")
                          .arg(q.value(0).toInt())
                          .arg(q.value(1).toInt())
                          .arg(q.value(2).toDouble())
                          .arg(q.value(3).toDouble())
                          .arg(q.value(4).toDouble())
                          .arg(q.value(5).toDouble())
                          .arg(q.value(6).toString(), q.value(7).toString().trimmed())
                          .arg(q.value(8).toDouble());
        // Quantities change sign while prices, location, tariff and discount stay. The second line
        // has no tariff and no discount, which the query shows as "-" and 0.
        QCOMPARE(linije,
                 (QStringList{QStringLiteral("1:1:-10:0:2.5:3:01:P5:5"), QStringLiteral("2:2:0:-4:1.25:2:01:-:0")}));
        QVERIFY(f->con().select(q, QStringLiteral("SELECT Promena, Objekat, U_Objekat, Partner, BrFakture, Opis, "
                                                  "Iznos, IznosPDV FROM Robno WHERE Protokol = ?"),
                                {st}));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 107);
        QCOMPARE(q.value(2).toString(), QStringLiteral("02"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("000001"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("F-9"));
        QCOMPARE(q.value(5).toString(), QStringLiteral("Storno"));
        QVERIFY(q.value(6).isNull());
        QCOMPARE(q.value(7).toDouble(), -4.2);
        q.finish();   // an open read would keep this connection on an old snapshot
        // The document and its storno cancel out for both items: 10 and -10 in for the first, 4
        // and -4 out for the second.
        QCOMPARE(f->stanje(QStringLiteral("01"), 1) + u' ' + f->stanje(QStringLiteral("01"), 2), pre);

        // The storno of the storno stands where the document stood.
        const qint32 stst = w->StornoDokumenta();
        QVERIFY(stst > st);
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Dokument FROM Robno WHERE Protokol = ?"), {stst}).toString(),
                 QStringLiteral("D-20stst"));
        QCOMPARE(f->broj(QStringLiteral("SELECT SUM(Ulaz) FROM RobnoStavke WHERE Protokol = ?"), {stst}), 10);
        QVERIFY(f->stanje(QStringLiteral("01"), 1) != pre.section(u' ', 0, 0));

        // Not opened: the list stays on the reversed document.
        delete w;
        w = otvori(0, 0, QString(), 20);
        QVERIFY(w);
        // Storno once more, but the second answer is 7, so the window stays on document 20. A
        // second storno of the same document is allowed and gets the same number, hence the count
        // of 2.
        poruke.answer(7);
        poruke.answer(7);
        w->Navigator->doAction(RecordNavigator::Delete);
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 20);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Dokument = 'D-20st'")), 2);

        // A document without lines gets no storno.
        delete w;
        w = otvori(0, 0, QString(), 2);
        QVERIFY(w);
        const int robno = redova(QStringLiteral("Robno"));
        // Document 2 has only a header. The answer 0 means that no document was made, and the
        // unchanged number of headers shows that none was left behind.
        QCOMPARE(w->StornoDokumenta(), 0);
        QCOMPARE(redova(QStringLiteral("Robno")), robno);
    }

    // An input written again as an output by the copy fields.
    void kopija()
    {
        QVERIFY(dokument(30, 107, QStringLiteral("01"), QStringLiteral("U-30"), QStringLiteral("000001"), QVariant()));
        QVERIFY(stavka(30, 1, QStringLiteral("01"), 1, 10, 0, 2.5, 4));
        QVERIFY(proknjizi(30, 107) && magacin03());
        frmRobno* w = otvori(0, 0, QString(), 30);
        QVERIFY(w);
        // Choosing this page prepares the copy: the fields are enabled, the date is taken from the
        // document and the type is proposed as 227. The boxes are, by index, location, date, type
        // and number.
        w->tbsOpcije_Click(2);
        QVERIFY(w->fraKopija->isEnabled());
        QCOMPARE(w->txtKopija[1]->text(), QStringLiteral("05.03.2024"));
        QCOMPARE(w->txtKopija[2]->text(), QStringLiteral("227"));
        w->txtKopija[0]->setText(QStringLiteral("02"));
        QVERIFY(w->txtKopija_Validate(0));
        QCOMPARE(w->lblObj11->text(), QStringLiteral("Prodavnica"));
        // A location that does not exist is refused, and the good one has to be typed again before
        // the copy is made.
        w->txtKopija[0]->setText(QStringLiteral("77"));
        QVERIFY(!w->txtKopija_Validate(0));
        w->txtKopija[0]->setText(QStringLiteral("02"));
        w->txtKopija[1]->setText(QStringLiteral("x"));
        QVERIFY(!w->txtKopija_Validate(1));
        // A date in another notation is accepted and rewritten in the form the box uses; text that
        // is no date was refused just before.
        w->txtKopija[1]->setText(QStringLiteral("2024-03-09"));
        QVERIFY(w->txtKopija_Validate(1));
        QCOMPARE(w->txtKopija[1]->text(), QStringLiteral("09.03.2024"));
        w->txtKopija[3]->setText(QStringLiteral("K-1"));

        // A failure writing the lines writes nothing at all.
        const QStringList pre = sveKnjige();
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION ne_upisuj() RETURNS trigger AS $$ BEGIN "
                                              "RAISE EXCEPTION 'zabranjeno'; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER ne_upisuj BEFORE INSERT ON RobnoStavke FOR EACH ROW "
                                              "EXECUTE FUNCTION ne_upisuj()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER ne_upisuj BEFORE INSERT ON RobnoStavke BEGIN "
                                              "SELECT RAISE(ABORT, 'zabranjeno'); END")}));
        {
            // The trigger refuses the lines, and the snapshot includes the headers, so a header
            // saved without its lines would show up in the comparison that follows.
            test::ScriptedMessageService poruke;
            w->cmdOpc[2]->click();
            QCOMPARE(poruke.last().title, QStringLiteral("Izvestaj o gresci"));
        }
        QCOMPARE(sveKnjige(), pre);
        QVERIFY(f->izvrsi({QStringLiteral("DROP TRIGGER ne_upisuj") + (f->postgres() ? QStringLiteral(" ON RobnoStavke")
                                                                                      : QString())}));

        test::ScriptedMessageService poruke;
        // Answer 7 leaves the new document unopened, so the window is expected on document 30 at
        // the end of this part.
        poruke.answer(7);
        w->cmdOpc[2]->click();
        QCOMPARE(poruke.last().text, QStringLiteral("Kreiran dokument K-1 Da otvorim novi dokument"));
        QSqlQuery q;
        QVERIFY(f->con().select(q, QStringLiteral("SELECT r.Promena, r.Objekat, r.U_Objekat, r.BrFakture, r.Datum, "
                                                  "s.Ulaz, s.Izlaz, s.Cena, s.ProdCena, s.Objekat FROM Robno r JOIN "
                                                  "RobnoStavke s ON s.Protokol = r.Protokol WHERE r.Dokument = 'K-1'")));
        QVERIFY(q.next());
        // The input of 10 has become an output of 10 from 01 into 02, at the same prices. The
        // number of the original, U-30, is kept as the invoice number of the copy.
        QCOMPARE(q.value(0).toInt(), 227);
        QCOMPARE(q.value(1).toString(), QStringLiteral("01"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("02"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("U-30"));
        QCOMPARE(q.value(5).toDouble(), 0.0);
        QCOMPARE(q.value(6).toDouble(), 10.0);
        QCOMPARE(q.value(7).toDouble(), 2.5);
        QCOMPARE(q.value(8).toDouble(), 4.0);
        QCOMPARE(q.value(9).toString(), QStringLiteral("01"));
        q.finish();
        // The 10 pieces that came in have gone out again, which leaves the stock at zero, while
        // the price on the stock row stays at 2.50.
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("0.0000/0.0000/0.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                 QStringLiteral("2.5000"));
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 30);

        // From a 122 the output stands in the typed location; Yes opens it.
        delete w;
        // 131 is the key of this document, not a type. For type 122 the roles of the locations
        // turn round: the copy stands in the typed location 03 and names 01 as the other one.
        QVERIFY(dokument(131, 122, QStringLiteral("01"), QStringLiteral("G-31"), QVariant(), QVariant()));
        QVERIFY(stavka(131, 1, QStringLiteral("01"), 2, 6, 0, 1.5));
        QVERIFY(proknjizi(131, 122));
        w = otvori(0, 0, QString(), 131);
        QVERIFY(w);
        w->tbsOpcije_Click(2);
        w->txtKopija[0]->setText(QStringLiteral("03"));
        w->txtKopija[3]->setText(QStringLiteral("K-2"));
        const QString stanje01 = f->stanje(QStringLiteral("01"), 2);
        poruke.answer(6);
        w->cmdOpc[2]->click();
        const int novi = f->broj(QStringLiteral("SELECT Protokol FROM Robno WHERE Dokument = 'K-2'"));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Objekat FROM Robno WHERE Protokol = ?"), {novi}).toString(),
                 QStringLiteral("03"));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT U_Objekat FROM Robno WHERE Protokol = ?"), {novi}).toString(),
                 QStringLiteral("01"));
        // 6 pieces at 1.50 leave location 03, which had none, so its stock goes to -6 and -9; the
        // copy is not held back by missing goods. Location 01 keeps what it had.
        QCOMPARE(f->stanje(QStringLiteral("03"), 2), QStringLiteral("-6.0000/-9.0000/-9.0000"));
        QCOMPARE(f->stanje(QStringLiteral("01"), 2), stanje01);
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), novi);
        // Opening the copy also switches the window from the type it was opened on to 227, so its
        // list is now that of the new document.
        QCOMPARE(w->mPromenaPocetna, 227);

        // A location kept at purchase price: the item's average purchase price.
        delete w;
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Objekat SET TipCene = 1 WHERE Objekat = '01'")}));
        w = otvori(0, 0, QString(), 30);
        QVERIFY(w);
        w->tbsOpcije_Click(2);
        w->txtKopija[0]->setText(QStringLiteral("02"));
        w->txtKopija[3]->setText(QStringLiteral("K-3"));
        poruke.answer(7);
        w->cmdOpc[2]->click();
        auto artikal = master::clsArtikal::napravi();
        QVERIFY(artikal);
        // The expected price is asked of the same class the program uses, as of the document date,
        // instead of being written down as a number. The selling price is not touched by this rule
        // and stays 4.
        artikal->mDod = QDate(2024, 3, 5);
        artikal->setSifra(1);
        const double prosek = artikal->NabCena(QString(), 0).toDouble();
        QVERIFY(f->con().select(q, QStringLiteral("SELECT s.Cena, s.NabCena, s.ProdCena FROM Robno r JOIN RobnoStavke s "
                                                  "ON s.Protokol = r.Protokol WHERE r.Dokument = 'K-3'")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), prosek);
        QCOMPARE(q.value(1).toDouble(), prosek);
        QCOMPARE(q.value(2).toDouble(), 4.0);
        q.finish();
    }

    // A transfer's input in the receiving location, replaced on a new save,
    // left alone once it is in the general ledger.
    void prenosUUlaz()
    {
        // The output has its own number, T-40, and an invoice number, P-17. The input made from it
        // takes them crosswise: it is numbered P-17 and has T-40 as its invoice number, and the
        // two locations change places in the same way.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Objekat, U_Objekat, Dokument, "
                                                "Datum, BrFakture) VALUES (40, 233, '01', '03', 'T-40', ?, 'P-17')"),
                                 {QDate(2024, 3, 8)}));
        QVERIFY(magacin03());
        QVERIFY(stavka(40, 1, QStringLiteral("01"), 1, 0, 5, 3));
        frmRobno* w = otvori(233, 2, QString(), 0);
        QVERIFY(w);
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 40);
        // Written after the navigator saved and is back to browsing.
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        // Plays the end of a save by sending the navigator's signal, without going through entry
        // mode. The input is made by whatever the form has connected to that signal.
        emit w->Navigator->afterAction(RecordNavigator::Save);
        QCOMPARE(m_status.text(), QStringLiteral("Kreiran dokument P-17 kao ulaz"));
        const int ulaz = f->broj(QStringLiteral("SELECT Protokol FROM Robno WHERE Promena = 133"));
        QVERIFY(ulaz > 40);
        QSqlQuery q;
        QVERIFY(f->con().select(q, QStringLiteral("SELECT Dokument, Objekat, U_Objekat, BrFakture FROM Robno "
                                                  "WHERE Protokol = ?"),
                                {ulaz}));
        QVERIFY(q.next());
        QCOMPARE(QStringList({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString()}),
                 QStringList({QStringLiteral("P-17"), QStringLiteral("03"), QStringLiteral("01"),
                              QStringLiteral("T-40")}));
        q.finish();
        // The 5 pieces at 3 arrive as 5, 15 and 15. The output's own effect on location 01 is not
        // applied in this test, so only the receiving side is checked.
        QCOMPARE(f->stanje(QStringLiteral("03"), 1), QStringLiteral("5.0000/15.0000/15.0000"));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '03' AND Sifra = 1")),
                 QStringLiteral("3.0000"));
        // The link runs one way: the output holds the key of the input, and the input holds none.
        // The block below relies on that when it expects 0 for the input.
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = 40")), ulaz);
        // The input shown in its own window is the output's pair: it makes
        // no sending side of its own there.
        {
            frmRobno* u = otvori(133, 2, QString(), ulaz);
            QVERIFY(u);
            QCOMPARE(u->rs0->value(QStringLiteral("Protokol")).toInt(), ulaz);
            emit u->Navigator->afterAction(RecordNavigator::Save);
            QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 233")), 1);
            QCOMPARE(f->broj(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {ulaz}), 0);
            delete u;
        }

        // Saved again with another quantity: the same key, the input replaced.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE RobnoStavke SET Izlaz = 6 WHERE Protokol = 40")}));
        delete w;
        w = otvori(233, 2, QString(), 0);
        QVERIFY(w);
        // Called directly this time. The input keeps its key, and its old effect comes off before
        // the new one goes on: the stock reads 6 and 18, where simply adding would have given 11.
        w->KopijaDokumentauUlaz();
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 133")), 1);
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol FROM Robno WHERE Promena = 133")), ulaz);
        QCOMPARE(f->stanje(QStringLiteral("03"), 1), QStringLiteral("6.0000/18.0000/18.0000"));

        // In the general ledger: refused, nothing changed.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Protokol) VALUES ('N9', 1, ?)"),
                                 {ulaz}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE RobnoStavke SET Izlaz = 7 WHERE Protokol = 40")}));
        delete w;
        w = otvori(233, 2, QString(), 0);
        QVERIFY(w);
        // Taken after the quantity was changed to 7, so the comparison shows that the refused copy
        // left both the input of 6 and its stock alone.
        const QStringList pre = sveKnjige();
        w->KopijaDokumentauUlaz();
        QCOMPARE(m_status.text(), QStringLiteral("DOKUMENT JE ZAKLJUČAN I NIJE DOZVOLJENO PONOVNO KNJIŽENJE"));
        QCOMPARE(sveKnjige(), pre);

        // No receiving location: only the status text.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Robno SET U_Objekat = NULL WHERE Protokol = 40")}));
        const QStringList bez = sveKnjige();
        delete w;
        w = otvori(233, 2, QString(), 0);
        QVERIFY(w);
        w->KopijaDokumentauUlaz();
        QCOMPARE(m_status.text(), QStringLiteral("Nema objekta za prenos"));
        QCOMPARE(sveKnjige(), bez);
    }

    // The same transfer's lines opened and closed in the window that lists
    // every type ("9. Robno"): its input in the receiving location is made
    // there too, so that location's stock takes what the sender gave.
    void prenosUUlazUProzoruSvihVrsta()
    {
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Objekat, U_Objekat, Dokument, "
                                                "Datum, BrFakture) VALUES (40, 233, '01', '03', 'T-40', ?, 'P-17')"),
                                 {QDate(2024, 3, 8)}));
        QVERIFY(magacin03());
        QVERIFY(stavka(40, 1, QStringLiteral("01"), 1, 0, 5, 3));
        frmRobno* w = otvori(0, 2, QString(), 0);
        QVERIFY(w);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The click goes to the navigator's button by name, and the name is printed when the
        // button is missing or disabled.
        const auto klik = [w](const char* ime) {
            auto* b = w->Navigator->findChild<QToolButton*>(QLatin1String(ime));
            QVERIFY2(b && b->isEnabled(), ime);
            QTest::mouseClick(b, Qt::LeftButton);
            QCoreApplication::processEvents();
        };
        // The window opens on location 01 with documents of several types. The last row is
        // document 40, since 233 is the highest type there.
        klik("cmdPoslednji");
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 40);
        // The first click opens the lines and the second closes them without a change. It is the
        // closing that makes the input in location 03.
        klik("cmdStavke");
        klik("cmdStavke");
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(m_status.text(), QStringLiteral("Kreiran dokument P-17 kao ulaz"));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 133 AND Objekat = '03'")), 1);
        QCOMPARE(f->stanje(QStringLiteral("03"), 1), QStringLiteral("5.0000/15.0000/15.0000"));
    }

    // A transfer between warehouses typed as its receipt (127) takes the
    // goods out of the sending warehouse by a paired output linked from
    // it, at the value the receipt's lines carry; saved again it is made
    // again under the same key, deleted with the receipt it leaves nothing.
    void prenosIzMagacinaImaParniIzlaz()
    {
        // The type 127 of the receipt and the type 227 of its pair are both made internal. Type
        // 121 is needed only for the opening stock in location 03.
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(127, 'U', 1), test::PostingFixture::vrsta(121, 'U', 1),
                           QStringLiteral("UPDATE VrstePromena SET Interni = 1 WHERE Promena IN (127, 227)")}));
        // The sending warehouse holds 10 at 2.00.
        QVERIFY(magacin03());
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Objekat, Dokument, Datum) "
                                                "VALUES (30, 121, '03', 'U-30', ?)"),
                                 {QDate(2024, 3, 1)}));
        QVERIFY(stavka(30, 1, QStringLiteral("03"), 1, 10, 0, 2));
        QVERIFY(proknjizi(30, 121));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Objekat, U_Objekat, Dokument, "
                                                "Datum, BrFakture) VALUES (41, 127, '01', '03', 'KV-41', ?, 'O-5')"),
                                 {QDate(2024, 3, 8)}));
        QVERIFY(stavka(41, 1, QStringLiteral("01"), 1, 3, 0, 2));
        QVERIFY(proknjizi(41, 127));
        frmRobno* w = otvori(127, 2, QString(), 0);
        QVERIFY(w);
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 41);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        // The pair is made at this signal. The receipt then holds its key in Protokol1, and the
        // pair stands in the sending warehouse 03 as type 227.
        emit w->Navigator->afterAction(RecordNavigator::Save);
        const int par = f->broj(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = 41"));
        QVERIFY(par > 41);
        QCOMPARE(f->broj(QStringLiteral("SELECT Promena FROM Robno WHERE Protokol = ?"), {par}), 227);
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Objekat FROM Robno WHERE Protokol = ?"), {par}).toString().trimmed(),
                 QStringLiteral("03"));
        // From 10 pieces worth 20 the pair takes 3 at 2, which leaves 7 and 14. After the receipt
        // is raised to 4 the old pair is taken back first, so 6 and 12 are left, not 3 and 6.
        QCOMPARE(f->stanje(QStringLiteral("03"), 1), QStringLiteral("7.0000/14.0000/14.0000"));

        // Saved again with another quantity: the same key, the pair made again.
        QVERIFY(promeniKolicinu(41, 127, "Ulaz", 4));
        delete w;
        w = otvori(127, 2, QString(), 0);
        QVERIFY(w);
        emit w->Navigator->afterAction(RecordNavigator::Save);
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = 41")), par);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 227")), 1);
        QCOMPARE(f->stanje(QStringLiteral("03"), 1), QStringLiteral("6.0000/12.0000/12.0000"));
    }

    // The sending warehouse gives its goods at the price it holds them at:
    // one kept at selling prices at its own selling price, whatever the
    // receipt takes them at, so that its stock stays its quantity times its
    // price; one kept at purchase prices at the receipt's value.  Both at
    // their own average purchase price.
    void parniIzlazPoCeniPosiljaoca_data()
    {
        // Both rows start with 10 pieces bought at 2. Kept at a selling price of 3, the stock goes
        // from 10/30/20 to 7/21/14, as the pair takes 3 at 3 and, at purchase price, 3 at 2. Kept
        // at purchase prices it goes from 10/20/20 to 7/14/14.
        QTest::addColumn<int>("tipCene");
        QTest::addColumn<QString>("cenaPara");
        QTest::addColumn<QString>("posle");
        QTest::newRow("selling prices") << 0 << QStringLiteral("3.0000") << QStringLiteral("7.0000/21.0000/14.0000");
        QTest::newRow("purchase prices") << 1 << QStringLiteral("2.0000") << QStringLiteral("7.0000/14.0000/14.0000");
    }
    void parniIzlazPoCeniPosiljaoca()
    {
        QFETCH(int, tipCene);
        QFETCH(QString, cenaPara);
        QFETCH(QString, posle);
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(127, 'U', 1), test::PostingFixture::vrsta(121, 'U', 1),
                           QStringLiteral("UPDATE VrstePromena SET Interni = 1 WHERE Promena IN (127, 227)")}));
        QVERIFY(magacin03());
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Objekat SET TipCene = ? WHERE Objekat = '03'"), {tipCene}));
        // 03 holds 10 bought at 2.00, at a selling price of 3.00 where it
        // keeps its stock at selling prices.
        const double cena = tipCene == 0 ? 3 : 2;
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Objekat, Dokument, Datum) "
                                                "VALUES (30, 121, '03', 'U-30', ?)"),
                                 {QDate(2024, 3, 1)}));
        QVERIFY(stavka(30, 1, QStringLiteral("03"), 1, 10, 0, cena));
        // stavka() stored the price as the purchase price as well; with selling prices that would
        // be 3, so it is put back to 2 before the stock effect is applied.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE RobnoStavke SET NabCena = 2 WHERE Protokol = 30")));
        QVERIFY(proknjizi(30, 121));
        // The pair is priced from the price on the stock row, so the test sets it explicitly to
        // the one this warehouse keeps.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Stanje SET Cena = ? WHERE Objekat = '03' AND Sifra = 1"), {cena}));
        QCOMPARE(f->stanje(QStringLiteral("03"), 1),
                 QStringLiteral("10.0000/%1/20.0000").arg(QString::number(10 * cena, 'f', 4)));
        // The receipt into 01 takes 3 at their purchase price 2.00.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Objekat, U_Objekat, Dokument, "
                                                "Datum, BrFakture) VALUES (41, 127, '01', '03', 'KV-41', ?, 'O-5')"),
                                 {QDate(2024, 3, 8)}));
        QVERIFY(stavka(41, 1, QStringLiteral("01"), 1, 3, 0, 2));
        QVERIFY(proknjizi(41, 127));
        frmRobno* w = otvori(127, 2, QString(), 0);
        QVERIFY(w);
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 41);
        emit w->Navigator->afterAction(RecordNavigator::Save);
        delete w;
        const int par = f->broj(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = 41"));
        QVERIFY(par > 41);
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM RobnoStavke WHERE Protokol = ?"), {par}), cenaPara);
        QCOMPARE(f->iznos(QStringLiteral("SELECT NabCena FROM RobnoStavke WHERE Protokol = ?"), {par}),
                 QStringLiteral("2.0000"));
        QCOMPARE(f->stanje(QStringLiteral("03"), 1), posle);
        // The receiving side is the same in both rows: 3 pieces at the receipt's own price of 2,
        // however the sender values its stock.
        QCOMPARE(f->stanje(QStringLiteral("01"), 1), QStringLiteral("3.0000/6.0000/6.0000"));
    }

    // The storno of a transfer typed here reverses its pair with it: the
    // sending warehouse gets its goods back at the price its pair took them
    // off at, so both locations stand as before the transfer.
    void stornoPrenosaVracaObaObjekta()
    {
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(127, 'U', 1), test::PostingFixture::vrsta(121, 'U', 1),
                           QStringLiteral("UPDATE VrstePromena SET Interni = 1 WHERE Promena IN (127, 227)")}));
        QVERIFY(magacin03());
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Objekat, Dokument, Datum) "
                                                "VALUES (30, 121, '03', 'U-30', ?)"),
                                 {QDate(2024, 3, 1)}));
        QVERIFY(stavka(30, 1, QStringLiteral("03"), 1, 10, 0, 2));
        QVERIFY(proknjizi(30, 121));
        {
            // The input's prices on 03's stock, as its posting sets them:
            // 03 keeps the item at 2.
            goods::clsRobno r;
            r.setKonekcija(&f->con());
            r.setObjekat(QStringLiteral("03"));
            QVERIFY(r.AzurirajLager(30, true));
        }
        // 01 has held no item 1 yet: no stock row stands for none.
        const QString pre = QString(f->stanje(QStringLiteral("01"), 1) + u' ' + f->stanje(QStringLiteral("03"), 1))
                                .replace(QStringLiteral("null"), QStringLiteral("0.0000"));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Objekat, U_Objekat, Dokument, "
                                                "Datum, BrFakture) VALUES (41, 127, '01', '03', 'KV-41', ?, 'O-5')"),
                                 {QDate(2024, 3, 8)}));
        // The receipt takes the goods at 2.50 while the sender holds them at 2. The difference is
        // deliberate: it shows below that the sender gets them back at its own 2 and not at the
        // receipt's price.
        QVERIFY(stavka(41, 1, QStringLiteral("01"), 1, 3, 0, 2.5));
        QVERIFY(proknjizi(41, 127));
        frmRobno* w = otvori(127, 2, QString(), 0);
        QVERIFY(w);
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 41);
        emit w->Navigator->afterAction(RecordNavigator::Save);
        const int par = f->broj(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = 41"));
        QVERIFY(par > 41);
        const QString posle = f->stanje(QStringLiteral("01"), 1) + u' ' + f->stanje(QStringLiteral("03"), 1);
        QCOMPARE(f->stanje(QStringLiteral("03"), 1).section(u'/', 0, 0), QStringLiteral("7.0000"));
        delete w;

        w = otvori(127, 2, QString(), 0);
        QVERIFY(w);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* brisanje = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdBrisanje"));
        QVERIFY(brisanje && brisanje->isEnabled());
        {
            test::ScriptedMessageService poruke;
            poruke.answer(7);   // Storno
            poruke.answer(7);   // stay on the document
            QTest::mouseClick(brisanje, Qt::LeftButton);
            QCoreApplication::processEvents();
            QCOMPARE(poruke.last().text, QStringLiteral("Kreiran Storno dokument KV-41st, Da otvorim novi dokument"));
        }
        const int st = f->broj(QStringLiteral("SELECT Protokol FROM Robno WHERE Dokument = 'KV-41st' AND Promena = 127"));
        // The storno is made first and its pair after it, and the storno links to that pair as the
        // transfer does to its own.
        QVERIFY(st > par);
        const int stPar = f->broj(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {st});
        QVERIFY(stPar > st);
        QSqlQuery q;
        QVERIFY(f->con().select(q, QStringLiteral("SELECT r.Promena, r.Objekat, r.Dokument, s.Ulaz, s.Izlaz, s.NabCena FROM "
                                                  "Robno r INNER JOIN RobnoStavke s ON s.Protokol = r.Protokol "
                                                  "WHERE r.Protokol = ?"),
                                {stPar}));
        QVERIFY(q.next());
        // The pair's storno is an output of -3 in warehouse 03, which brings the goods back there:
        // 7 becomes 10 again. Its number is that of the receipt's storno, and it has a single
        // line.
        QCOMPARE(q.value(0).toInt(), 227);
        QCOMPARE(q.value(1).toString().trimmed(), QStringLiteral("03"));
        QCOMPARE(q.value(2).toString().trimmed(), QStringLiteral("KV-41st"));
        QCOMPARE(q.value(3).toDouble(), 0.0);
        QCOMPARE(q.value(4).toDouble(), -3.0);
        QCOMPARE(MojModul::NzIznos(q.value(5)), Money::fromInt(2));
        QVERIFY(!q.next());
        q.finish();
        QCOMPARE(f->stanje(QStringLiteral("01"), 1) + u' ' + f->stanje(QStringLiteral("03"), 1), pre);

        // Deleted, the storno takes its pair with it: the transfer stands again.
        {
            // Removes the storno by its key alone. That the pair goes too, and that both locations
            // return to the state after the transfer, is checked below.
            goods::clsRobno r;
            r.setKonekcija(&f->con());
            QVERIFY(r.BrisiStanje(st, false));
        }
        QCOMPARE(redova(QStringLiteral("Robno"), QStringLiteral("WHERE Protokol IN (?, ?)"), {st, stPar}), 0);
        QCOMPARE(f->stanje(QStringLiteral("01"), 1) + u' ' + f->stanje(QStringLiteral("03"), 1), posle);
        delete w;
    }

    // Goods against the general ledger: what is missing on either side,
    // what differs by more than the tolerance, by number or by key.
    void kontrolaFin()
    {
        goods::registrujSpUporediRobnoGK();
        const QDate d(2024, 3, 5);
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Objekat SET Konto = '1320' WHERE Objekat = '01'")}));
        // dokument() gives each header the amount 100.50, yet the amounts expected below are 100,
        // 50 and 10: the control goes by the lines and not by the header. The number GK-2 of
        // document 64 is the one the ledger uses under another key.
        for (int p : {60, 62, 63, 64})
            QVERIFY(dokument(p, 107, QStringLiteral("01"), p == 64 ? QStringLiteral("GK-2") : QStringLiteral("D-%1").arg(p),
                             QVariant(), QVariant()));
        QVERIFY(stavka(60, 1, QStringLiteral("01"), 1, 40, 0, 2.5));   // 100.00
        QVERIFY(stavka(62, 1, QStringLiteral("01"), 1, 20, 0, 2.5));   // 50.00
        QVERIFY(stavka(63, 1, QStringLiteral("01"), 1, 20, 0, 2.5));   // 50.00
        QVERIFY(stavka(64, 1, QStringLiteral("01"), 2, 4, 0, 2.5));    // 10.00
        // Plants one ledger line for location 01 with the whole amount on the debit side, so the
        // second figure of each pair in the results is 0.00.
        auto gk = [&](const QString& nalog, const QString& konto, const QString& dok, int protokol, double duguje) {
            return f->con().execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, RJ, Dokument, Datum, "
                                                   "Protokol, Duguje, Potrazuje) VALUES (?, 1, ?, '01', ?, ?, ?, ?, 0)"),
                                    {nalog, konto, dok, d, protokol, duguje});
        };
        QVERIFY(gk(QStringLiteral("N1"), QStringLiteral("1320"), QStringLiteral("GK-1"), 61, 100));  // no document
        QVERIFY(gk(QStringLiteral("N2"), QStringLiteral("1320"), QStringLiteral("D-62"), 62, 50.01)); // at the tolerance
        QVERIFY(gk(QStringLiteral("N3"), QStringLiteral("1320"), QStringLiteral("D-63"), 63, 40));    // 10.00 short
        QVERIFY(gk(QStringLiteral("N4"), QStringLiteral("2020"), QStringLiteral("GK-2"), 99, 10));    // number, other key

        goods::KontrolaFinUslovi u;
        u.objekat = QStringLiteral("01");
        u.konto = QStringLiteral("1320");
        // 100 units of Money are 0.01. A difference of exactly this size is still accepted:
        // document 62 has 50.00 against 50.01 and is not expected in either table.
        u.tolerancija = Money::fromUnits(100);
        goods::KontrolaFinNalaz n;
        QVERIFY(goods::KontrolaFin(f->con(), u, n));
        const QStringList gkRed{QStringLiteral("GK-1"), QStringLiteral("05.03.2024"), QStringLiteral("61"),
                                QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("100.00"),
                                QStringLiteral("0.00"), QStringLiteral("-100.00"), QStringLiteral("0.00")};
        // The first table holds two lists: goods documents with no ledger line, then two empty
        // rows and a caption row, then ledger lines with no goods document. GK-2 is in neither,
        // because by number the two sides find each other in spite of the different keys.
        QCOMPARE(n.tabela1,
                 (QList<QStringList>{{QStringLiteral("D-60"), QStringLiteral("05.03.2024"), QStringLiteral("60"),
                                      QStringLiteral("100.00"), QStringLiteral("0.00"), QStringLiteral("0"),
                                      QStringLiteral("0"), QStringLiteral("100.00"), QStringLiteral("0.00")},
                                     {},
                                     {},
                                     {QStringLiteral("gk"), QStringLiteral("robno")},
                                     gkRed}));
        QCOMPARE(n.tabela2.size(), 1);
        // Only document 63 is found on both sides with a difference above the tolerance: 50.00 in
        // goods against 40.00 in the ledger, 10.00 apart.
        QCOMPARE(n.tabela2[0].mid(0, 3), (QStringList{QStringLiteral("D-63"), QStringLiteral("05.03.2024"),
                                                      QStringLiteral("63")}));
        QCOMPARE(n.tabela2[0].mid(3), (QStringList{QStringLiteral("50.00"), QStringLiteral("0.00"),
                                                   QStringLiteral("40.00"), QStringLiteral("0.00"),
                                                   QStringLiteral("10.00"), QStringLiteral("0.00")}));
        // The missing document and the line without one cancel; the difference remains.
        QCOMPARE(n.ukupnoUlaz.toString(2), QStringLiteral("10.00"));

        // By key: the document whose number stands under another key is listed.
        u.po = 1;
        QVERIFY(goods::KontrolaFin(f->con(), u, n));
        QCOMPARE(n.tabela1.first()[0], QStringLiteral("D-60"));
        QCOMPARE(n.tabela1[1][0], QStringLiteral("GK-2"));
        // A from-date that is not a date lets no document through.
        u.odDatuma = QStringLiteral("x");
        QVERIFY(goods::KontrolaFin(f->con(), u, n));
        QCOMPARE(n.tabela1.first(), QStringList());
        QCOMPARE(n.tabela1[2], (QStringList{QStringLiteral("gk"), QStringLiteral("robno")}));

        reports::frmIzvestaji izv;
        goods::StampajKontroluFin(izv.dokument(), n, u.objekat, u.konto);
        QCOMPARE(izv.dokument().header, QStringLiteral("Pregled dokumenata Robnog koji ne postoje u Glavnoj Knjizi"));
        QCOMPARE(izv.dokument().footer, QStringLiteral("Objekat: 01|Konto: 1320"));
    }

    // A kitchen dispatch arrives in the other bookkeeping's kitchen
    // warehouse; first use only writes the settings; a second run replaces.
    void kopijaUKuhinju()
    {
        QFETCH_GLOBAL(int, dialect);
        // This slot works on a set of its own: a system database with two working databases, one
        // for each bookkeeping. The run state is turned to the first of them, while the fixture
        // from init() is left alone.
        test::SystemFixture s;
        QVERIFY(s.setUp(dialect, true));
        app::sistemskaKonekcija();
        // Both bookkeepings get the same locations, item and types. The codes '01' and '1' are two
        // different locations, the warehouse and the kitchen, so a comparison by number would
        // confuse them.
        for (test::TestDatabase* t : {s.work01.get(), s.work02.get()}) {
            ado::Connection& c = t->connection();
            for (const QString& sql :
                 {QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('01', 'Magacin', 2, 0)"),
                  QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('1', 'Kuhinja', 2, 0)"),
                  QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                                 "VALUES (1, '1', 'Artikal 1', 0, 'P1', 0, 0, 0)"),
                  test::PostingFixture::vrsta(227, 'I', 1), test::PostingFixture::vrsta(121, 'U', 1)})
                QVERIFY2(c.execute(sql), qPrintable(c.lastErrorText()));
        }
        ado::Connection& c1 = s.work01->connection();
        QVERIFY(c1.execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Objekat, U_Objekat, Dokument, Datum) "
                                          "VALUES (5, 227, '01', '1', 'K-5', ?)"),
                           {QDate(2025, 2, 3)}));
        QVERIFY(c1.execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, "
                                          "NabCena) VALUES (5, 1, '01', 1, 0, 6, 2, 2)")));
        // From here on the form works on the first bookkeeping, with 01 as its own code. The
        // connection belongs to the local fixture, so the pointer is cleared at the end of the
        // slot.
        db::runState().conBaza = &c1;
        db::runState().KonekcijaBaze = s.work01->spec();
        db::runState().TipBaze = dialect;
        app::appState().SifraFirme = QStringLiteral("01");
        app::appState().Godina = QStringLiteral("2025");
        app::prava().PravoSuperuser = true;
        app::statusPanel() = &m_status;
        auto plx = [](const char* k) {
            return MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("PLX"), QLatin1String(k));
        };
        ado::Connection& c2 = s.work02->connection();
        auto kopije = [&c2] {
            return c2.scalar(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 121")).toInt();
        };

        test::ScriptedMessageService poruke;
        auto* w = new frmRobno;
        qint16 prom = 227;
        qint32 tip = 0, protokol = 0;
        QString broj;
        QVERIFY(w->Prikaz(prom, tip, broj, protokol));
        // The first run finds no settings: it writes its defaults, with "xx" in place of a
        // bookkeeping, and makes no copy.
        w->KopijaDokumentau05();
        QCOMPARE(QStringList({plx("Knjigovodstvo"), plx("MagacinKuhinja"), plx("ObjekatKuhinja"), plx("PromenaUlaz")}),
                 QStringList({QStringLiteral("xx"), QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("121")}));
        QCOMPARE(kopije(), 0);

        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("PLX"), QStringLiteral("Knjigovodstvo"),
                              QStringLiteral("02"));
        // Run twice on the same document. One copy is expected afterwards, and the stock in the
        // other bookkeeping is 6 and not 12, so the first copy is taken back together with its
        // effect.
        for (int i = 0; i < 2; ++i) {
            w->KopijaDokumentau05();
            QCOMPARE(m_status.text(), QStringLiteral("Kreirana kopija dokumenta kao ulaz na knjigovodstvu 02"));
        }
        QCOMPARE(kopije(), 1);
        QSqlQuery q;
        QVERIFY(c2.select(q, QStringLiteral("SELECT r.Dokument, r.Objekat, r.BrFakture, s.Ulaz, s.Izlaz FROM Robno r "
                                            "JOIN RobnoStavke s ON s.Protokol = r.Protokol WHERE r.Promena = 121")));
        QVERIFY(q.next());
        // The output of 6 has become an input of 6 in warehouse 01 of the other bookkeeping, under
        // the number it had, which serves as its invoice number too.
        QCOMPARE(q.value(0).toString(), QStringLiteral("K-5"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("01"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("K-5"));
        QCOMPARE(q.value(3).toDouble(), 6.0);
        QVERIFY(!q.next());
        q.finish();
        QCOMPARE(c2.scalar(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '01' AND Sifra = 1")).toDouble(), 6.0);
        QCOMPARE(c2.scalar(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '01' AND Sifra = 1")).toDouble(), 2.0);
        // This bookkeeping's own code: no copy.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("PLX"), QStringLiteral("Knjigovodstvo"),
                              QStringLiteral("01"));
        // The text of the earlier copy is still in the panel; it is cleared so that an empty panel
        // can show that this run did nothing.
        m_status.tekst.clear();
        w->KopijaDokumentau05();
        QVERIFY(m_status.text().isEmpty());
        QCOMPARE(kopije(), 1);
        delete w;
        db::runState().conBaza = nullptr;
    }

    // Every menu item opens its form with the item's type and location
    // kind; separators and switched-off items open nothing.
    void meni_data()
    {
        // A row gives the dispatcher, its arguments, a setting, the form expected and the
        // arguments that form should get. An empty form means that nothing may open. The setting
        // is a small code read by meni(): a fixed word switches an option on, "f7:" sets the text
        // of the F7 option and "firma:" the company name.
        QTest::addColumn<QString>("dispecer");
        QTest::addColumn<QVariantList>("argumenti");
        QTest::addColumn<QString>("podesavanje");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QVariantList>("ocekivano");
        const QVariantList bez;
        auto red = [](const char* naziv, const char* d, QVariantList a, const char* p, const char* f, QVariantList o) {
            QTest::newRow(naziv) << QString::fromLatin1(d) << a << QString::fromLatin1(p) << QString::fromLatin1(f) << o;
        };
        // The expected values stand in the order Prikaz takes them: type, kind of location,
        // number, key. Item 11 therefore opens type 207 on locations of kind 2, with neither
        // number nor key.
        red("dostavnica u prodavnicu", "OtvoriDokumentUlazIzlaz", {11}, "", "frmRobno", {207, 2, QString(), 0});
        red("kalkulacija iz magacina", "OtvoriDokumentUlazIzlaz", {0}, "", "frmKalkMp", {127});
        red("povratnica kupca", "OtvoriDokumentUlazIzlaz", {9}, "", "frmFaktWizard", {0, QVariant()});
        red("zapisnik", "OtvoriDokumentUlazIzlaz", {12}, "", "frmZapisnik.ZapisnikKalk", bez);
        red("prijemnica gotovih", "OtvoriDokumentUlazIzlaz", {20}, "", "frmKalkMp", {122});
        red("separator", "OtvoriDokumentUlazIzlaz", {3}, "", "", bez);
        red("separator 14", "OtvoriDokumentUlazIzlaz", {14}, "", "", bez);
        red("ziro knjiga 3", "OtvoriKnjiguVP", {3}, "", "frmK_ZR", bez);
        red("ziro knjiga 4", "OtvoriKnjiguVP", {4}, "", "frmK_ZR", bez);
        red("etu", "OtvoriKnjiguVP", {1}, "", "frmK_TK", {5});
        red("materijalni dokumenti", "OtvoriProizvodnju", {5}, "", "frmRobno", {0, 51, QString(), 0});
        red("kalkulacija materijala", "OtvoriProizvodnju", {0}, "", "frmKalkMp", {125, QString(), 0, 51});
        red("fakturisanje gotovih", "OtvoriProizvodnju", {11}, "", "frmFaktura.Prikaz",
            {225, QStringLiteral("Racun"), QString(), 0, 0});
        red("izlaz u drugi objekat", "OtvoriMaterijalno", {7}, "", "frmRobno", {233, 2, QString(), 0});
        red("popis mesecni", "OtvoriMaterijalno", {13}, "", "frmPopis", {223});
        red("robno svi", "OtvoriDokumentRobnog", {11}, "", "frmRobno", {0, 2, QString(), 0});
        red("nivelacije", "OtvoriPopisNivelaciju", {3}, "", "frmPopis", {123});
        red("uvozna kalkulacija", "OtvoriKalkulacijuRobnog", {2}, "", "frmRobno", {126, 2, QString(), 0});
        red("F7 otpremnice", "OtvoriRobno", {6}, "f7:OTPREMNICE", "frmFaktura.Prikaz", {222});
        // The F7 option is compared with regard to case: written in small letters it is not
        // recognised, and type 225 opens instead of 222.
        red("F7 malim slovima", "OtvoriRobno", {6}, "f7:otpremnice", "frmFaktura.Prikaz", {225});
        red("porudzbe Omra", "OtvoriRobno", {2}, "firma:Omra d.o.o", "frmPorudzbaPrs", bez);
        // One letter more in the company name leads to the other form. Together with the row
        // before, this rules out a test that only looks at how the name begins without regard to
        // case.
        red("porudzbe OMRAX", "OtvoriRobno", {2}, "firma:OMRAX", "frmPorudzbaKup", bez);
        red("kartica sqlite", "OtvoriIzvestajRobnog", {1, false}, "", "frmKartica", bez);
        // The second argument turns the same menu into that of the material books, and the index
        // is read against it: here item 3 opens the report and item 2 is a separator.
        red("rekapitulacija materijal", "OtvoriIzvestajRobnog", {3, true}, "", "frmIzvMp", {false});
        red("separator materijal", "OtvoriIzvestajRobnog", {2, true}, "", "", bez);
        red("ponuda Omra bez WMS", "OtvoriKomercijalu", {6}, "omra", "", bez);
        red("ponuda", "OtvoriKomercijalu", {6}, "", "frmPonuda", bez);
        red("najava bez Omra", "OtvoriKomercijalu", {11}, "", "", bez);
        red("kartica dobavljaca", "OtvoriIzvestajFinansijskog", {4}, "", "frmFinKartica.KarticaKD", {true});
        red("akcije bez Omra", "OtvoriSupervizor", {3}, "", "", bez);
        red("fakturisanje podrazumevano", "OtvoriFakturisanje", {0}, "", "frmFaktura.Prikaz",
            {225, QStringLiteral("Racun"), QString(), 0, 0});
        red("usluge bez fiskalizacije", "OtvoriFakturuUsluga", {0}, "", "frmFakturaUsluge",
            {229, QStringLiteral("RacunU"), QString(), 0});
        red("sifarnik ambalaze", "OtvoriAmbalazu", {1}, "", "frmAmbal0.Sifarnik", bez);
        red("ignorisi", "IgnorisiMeni", {0}, "", "", bez);
    }
    void meni()
    {
        QFETCH(QString, dispecer);
        QFETCH(QVariantList, argumenti);
        QFETCH(QString, podesavanje);
        QFETCH(QString, forma);
        QFETCH(QVariantList, ocekivano);
        // The dispatchers are reached by name through the registry, as the menus reach them, so a
        // name missing from the registration shows up here too.
        modRobno::registrujMeni();
        // Each option is set for each row, on or off, so nothing is carried over from the row
        // before.
        app::opcije().OpcijaOmra = podesavanje == QLatin1String("omra");
        app::opcije().OpcijaOmraWMS = false;
        app::opcije().TasterF7 = podesavanje.startsWith(QLatin1String("f7:")) ? podesavanje.mid(3) : QString();
        app::appState().NazivFirme = podesavanje.startsWith(QLatin1String("firma:")) ? podesavanje.mid(6) : QString();
        QList<QPair<QString, QVariantList>> otvoreno;
        // Wider than the forms the rows expect: the neighbouring branches are listed as well, so a
        // dispatcher that takes the wrong one is caught by the name of the form it opened.
        const QStringList ciljevi = {
            "frmRobno", "frmKalkMp", "frmFaktWizard", "frmZapisnik.ZapisnikKalk", "frmK_ZR", "frmK_TK",
            "frmFaktura.Prikaz", "frmPopis", "frmPorudzbaPrs", "frmPorudzbaPrsWMS", "frmPorudzbaKup", "frmKartica",
            "frmKarticaSql", "frmIzvMp", "frmProdaja", "frmPonuda", "frmPrijemNajava", "frmFinKartica.KarticaKD",
            "MojModul.PrikaziAkcije", "frmFakturaUsluge", "frmFakturaUslugeEfi", "frmAmbal0.Sifarnik", "frmAmbal"};
        for (const QString& c : ciljevi)
            app::registrujFormu(c, [&otvoreno, c](const QVariantList& a, bool) {
                // The list is captured by reference and the name by value, as the loop variable is
                // gone by the time the form is opened.
                otvoreno << qMakePair(c, a);
                return app::Ishod::ok();
            });
        test::ScriptedMessageService poruke;
        app::otvoriFormu(QStringLiteral("modRobno.") + dispecer, argumenti);
        // Taken out again before the first check. A failed check returns at once, and the registry
        // would keep functions that refer to a list no longer there.
        for (const QString& c : ciljevi)
            app::odjaviFormu(c);
        QVERIFY2(poruke.shown().isEmpty(), qPrintable(poruke.texts().join(u'|')));
        if (forma.isEmpty()) {
            QVERIFY(otvoreno.isEmpty());
            return;
        }
        // Exactly one form: a dispatcher that ran on into the next item would open two.
        QCOMPARE(otvoreno.size(), 1);
        QCOMPARE(otvoreno[0].first, forma);
        QCOMPARE(otvoreno[0].second, ocekivano);
    }

    // The location box reloads the list; the row's payment kind is chosen;
    // the copy's type gives the next number; adding needs the right.
    void kontrole()
    {
        // Gives document 3 a payment kind other than the default and type 227 a prefix and a
        // length, so the boxes below have something particular to show.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Robno SET Placanje = 3 WHERE Protokol = 3"),
                           QStringLiteral("UPDATE VrstePromena SET Prefiks = 'I', Duzina = 6 WHERE Promena = 227")}));
        frmRobno* w = otvori(0, 0, QString(), 0);
        QVERIFY(w);
        QCOMPARE(w->mObjekat, QStringLiteral("01"));
        w->show();
        w->txtObjekat->setFocus();
        QApplication::setActiveWindow(w);
        w->txtObjekat->setText(QStringLiteral("02"));
        QVERIFY(w->txtObjekat_Validate());
        QCOMPARE(w->mObjekat, QStringLiteral("02"));
        // Location 02 holds only document 3, so the list falls from the documents of 01 to a
        // single row and the payment kind follows that row.
        QCOMPARE(w->rs0->recordCount(), 1);
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 3);
        QCOMPARE(w->cboPlacanje->currentText(), QStringLiteral("Kompenzacija"));
        // A code that is no location is refused and lists nothing new.
        w->txtObjekat->setText(QStringLiteral("0'1"));
        // The quote has to reach the search as a character like any other; the code is then simply
        // unknown. The refused box leaves the location and the list at 02.
        QVERIFY(!w->txtObjekat_Validate());
        QCOMPARE(w->mObjekat, QStringLiteral("02"));

        w->tbsOpcije_Click(2);
        w->txtKopija[0]->setText(QStringLiteral("01"));
        w->txtKopija[2]->setText(QStringLiteral("227"));
        QVERIFY(w->txtKopija_Validate(2));
        // Validating the type fills in the next number. The check asks for the prefix followed by
        // a zero, which is the padding to the length of 6, and does not tie the test to a
        // particular number.
        QVERIFY(w->txtKopija[3]->text().contains(QStringLiteral("I0")));
        delete w;

        app::prava().PravoSuperuser = false;
        // Grants level 4 only, so the right to add, level 2, is missing.
        app::postaviProveruPrava([](const QString&, int n) { return n == 4; });
        // A form for every type: one opened on a document's type adds without the test.
        w = otvori(0, 0, QString(), 0);
        QVERIFY(w);
        test::ScriptedMessageService poruke;
        // Called directly, as the navigator would before it adds. The refusal is a message box
        // here, while the lock in zakljucan speaks through the status line.
        w->Navigator_BeforeAction(RecordNavigator::AddNew);
        QCOMPARE(poruke.last().text, QStringLiteral("Nemate ovlašćenja za unos novih dokumenata"));
    }
};

// Supplies the program's entry point. The include after it is needed because the class with
// Q_OBJECT is declared in this source file and not in a header; its generated code has to be
// compiled where the class is visible.
VRK_TEST_MAIN(TstFrmRobno)
#include "tst_frmrobno.moc"
