// Price lists on both databases: the tables made on first use (and an old
// price table taken over as the basic list), the chooser's entries, saving
// a price into the list shown and the form over it, headless.
#include "testsupport/TestMain.h"
#include "master/RegistarFormi.h"
#include "master/items/CenovnikPodaci.h"
#include "master/items/clsArtikal.h"
#include "master/items/frmCenovnik.h"
#include "ArtikalFixture.h"

#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "ui/grid/GridAlat.h"

#include <QtTest/QTest>
#include <QtCore/QAbstractItemModel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
namespace cen = vrk::master::cenovnik;

namespace {

// Checks the price-list functions and the form above them against a real database, once per
// dialect row. Each slot starts from a new fixture with items, and some first remove the
// price-list tables so that PripremiTabele, called directly or through the form, has to build
// them. Results are read back with separate SQL through skalar, not from the recordset that wrote
// them. The form slots call the click handlers and fill the named widgets without showing a
// window. User rights, configuration, the shared item and the grid tool are global state, which
// the slots set and reset.
Money m(const char* t)
{
    return *Money::parse(QString::fromLatin1(t));
}

// Text that does not parse becomes -1, a price no case expects, so the comparison fails with a
// readable value instead of dereferencing an empty result.
Money uNovac(const QString& t)
{
    // The box shows the price in the system's number format.
    return Money::parse(t).value_or(Money::fromInt(-1));
}

// A price may arrive as Money or as a plain number, and both are brought to Money. An invalid
// variant, such as skalar returns when there is no row, becomes 0; the database prices compared
// this way are all nonzero, so a missing row still fails.
Money uNovac(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>() : Money::fromDouble(v.toDouble());
}

// Records what a form hands the grid tool for an export.
struct Izvoz
{
    vrk::ado::Recordset* rs = nullptr;
    vrk::DataGrid* grid = nullptr;
    QString naslov;
    int puta = 0;
};

class AlatIzvoza : public GridAlat
{
public:
    explicit AlatIzvoza(Izvoz& i) : m_i(i) {}
    bool bTrazi() const override { return false; }
    void setBTrazi(bool) override {}
    vrk::ado::Recordset* rsGrid() const override { return m_i.rs; }
    void setRsGrid(vrk::ado::Recordset* rs) override { m_i.rs = rs; }
    QString FilterStr() override { return QString(); }
    void setGrdTabela(vrk::DataGrid* g) override { m_i.grid = g; }
    vrk::DataGrid* grdTabela() const override { return m_i.grid; }
    void FilterChange() override {}
    void MoveFirst() override {}
    void MoveLast() override {}
    void Delete() override {}
    void FilterBar() override {}
    void Sort(const QString&) override {}
    void Stampa(const QString&) override {}
    void ExportUHtml() override {}
    void ExportUExcel(const QString& naslov) override
    {
        m_i.naslov = naslov;
        ++m_i.puta;
    }
    void ExportUExcelNet(const QString&, const QString&) override {}
    void ExportUooCalc(const QString&) override {}
    void gStampaGrida(vrk::DataGrid*, const QString&, bool, int, const QString&) override {}
    bool MultiSelekt() override { return false; }
    void CopytoClipp() override {}

private:
    Izvoz& m_i;
};

} // namespace

class TstCenovnik : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ArtikalFixture> f;

    // Gives the first column of the first row. A failed open and an empty result both return an
    // invalid variant, which reads as 0 or as an empty text, so a wrong query shows up as a wrong
    // value and not as an error.
    QVariant skalar(const QString& sql, const QVariantList& p = {})
    {
        ado::Recordset rs;
        if (!rs.open(sql, f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, p) || rs.eof())
            return {};
        return rs.value(0);
    }
    // An older database: items and locations, no price lists at all.
    bool bezCenovnika()
    {
        // The column on Objekat goes too, so the preparation has to add it again and fill it for
        // the warehouses.
        return f->izvrsi({QStringLiteral("DROP TABLE Cenovnik"), QStringLiteral("DROP TABLE Cenovnici"),
                          QStringLiteral("ALTER TABLE Objekat DROP COLUMN CenovnikID")});
    }
    template<class T>
    T* deo(QWidget& w, const char* ime)
    {
        // Looks the widget up by its object name and returns null when there is none. The callers
        // dereference the result directly, so a widget renamed in the form has to be renamed here
        // as well.
        return w.findChild<T*>(QLatin1String(ime));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        // The row chosen in initTestCase_data: the whole set of slots repeats for each dialect.
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::ArtikalFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // Item codes are six characters long and padded with zeros, so "123" typed into the form
        // finds item 000123.
        app::konfiguracija().DuzinaSifre = 6;
        app::konfiguracija().DajNule = true;
        app::prava() = app::PravaKorisnika{};
        // An empty checker removes the one a previous slot installed; slots that need a right
        // install their own.
        app::postaviProveruPrava({});
        QVERIFY(f->pripremiArtikle());
    }
    void cleanup()
    {
        // The shared item goes before the fixture that provides the database connection.
        master::oslobodiCArtikal();
        app::postaviProveruPrava({});
        f.reset();
    }

    void firstUseMakesTheTablesOnce()
    {
        QVERIFY(bezCenovnika());
        QString why;
        QVERIFY2(cen::PripremiTabele(f->con(), why), qPrintable(why));
        QCOMPARE(skalar(QStringLiteral("SELECT COUNT(*) FROM Cenovnici")).toInt(), 1);
        // The conditions are part of the check: the list must be marked as basic and as without
        // tax, otherwise no row comes back and the description is empty.
        QCOMPARE(skalar(QStringLiteral("SELECT Opis FROM Cenovnici WHERE CenovnikID = 'VP' AND Osnovni <> 0 "
                                       "AND SaPdv = 0")).toString(),
                 QStringLiteral("Osnovni Cijenovnik VP"));
        QVERIFY(skalar(QStringLiteral("SELECT Datum FROM Cenovnici")).isValid());
        QCOMPARE(skalar(QStringLiteral("SELECT COUNT(*) FROM Cenovnik")).toInt(), 0);
        // Warehouses get the basic list, the shop none.
        QCOMPARE(skalar(QStringLiteral("SELECT CenovnikID FROM Objekat WHERE Objekat = '01'")).toString(),
                 QStringLiteral("VP"));
        QCOMPARE(skalar(QStringLiteral("SELECT CenovnikID FROM Objekat WHERE Objekat = '03'")).toString(),
                 QStringLiteral("VP"));
        QVERIFY(skalar(QStringLiteral("SELECT CenovnikID FROM Objekat WHERE Objekat = '02'")).isNull());

        // A second opening changes nothing, a list made since stays.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Cenovnici (CenovnikID, Opis) VALUES ('K', 'Kasa')"),
                           QStringLiteral("UPDATE Objekat SET CenovnikID = 'K' WHERE Objekat = '02'")}));
        QVERIFY2(cen::PripremiTabele(f->con(), why), qPrintable(why));
        QCOMPARE(skalar(QStringLiteral("SELECT COUNT(*) FROM Cenovnici")).toInt(), 2);
        QCOMPARE(skalar(QStringLiteral("SELECT CenovnikID FROM Objekat WHERE Objekat = '02'")).toString(),
                 QStringLiteral("K"));
    }

    void anOldPriceTableBecomesTheBasicList()
    {
        QVERIFY(bezCenovnika());
        // The older form of the table has the item as its sole key and no list column. The
        // preparation must keep both rows and mark them as belonging to VP.
        QVERIFY(f->izvrsi({QStringLiteral("CREATE TABLE Cenovnik (Sifra INTEGER NOT NULL PRIMARY KEY, "
                                          "Cena NUMERIC(19,4))"),
                           QStringLiteral("INSERT INTO Cenovnik (Sifra, Cena) VALUES (1, 2.5)"),
                           QStringLiteral("INSERT INTO Cenovnik (Sifra, Cena) VALUES (2, 11.25)")}));
        QString why;
        QVERIFY2(cen::PripremiTabele(f->con(), why), qPrintable(why));
        QCOMPARE(skalar(QStringLiteral("SELECT COUNT(*) FROM Cenovnik WHERE CenovnikID = 'VP'")).toInt(), 2);
        QCOMPARE(uNovac(skalar(QStringLiteral("SELECT Cena FROM Cenovnik WHERE Sifra = 2"))), m("11.25"));

        // The old table's rows show and take a new price.
        ado::Recordset rs;
        QVERIFY2(cen::OtvoriCenovnik(f->con(), QStringLiteral("VP"), rs, why), qPrintable(why));
        QCOMPARE(rs.recordCount(), 2);
        // Item 1 is already there at 2.5, so the price is changed in place.
        QVERIFY2(cen::UpisiCenu(rs, QStringLiteral("VP"), QStringLiteral("000123"), 1, m("3"), why), qPrintable(why));
        QCOMPARE(uNovac(skalar(QStringLiteral("SELECT Cena FROM Cenovnik WHERE Sifra = 1"))), m("3"));
    }

    void chooserEntries()
    {
        QCOMPARE(cen::StavkaBiraca({QStringLiteral("VP"), QStringLiteral("Osnovni Cijenovnik VP")}),
                 QStringLiteral("VP | Osnovni Cijenovnik VP"));
        // An empty description still leaves the separator and its closing space, and IdIzBiraca
        // has to read the id out of that form too.
        QCOMPARE(cen::StavkaBiraca({QStringLiteral("K"), QString()}), QStringLiteral("K | "));
        // The id is the part before the separator. Text without a separator gives an empty id, not
        // the whole text.
        const QList<QPair<QString, QString>> slucajevi = {
            {QStringLiteral("VP | Osnovni Cijenovnik VP"), QStringLiteral("VP")},
            {QStringLiteral("K | "), QStringLiteral("K")},
            {QStringLiteral("MALOP1 | Kasa"), QStringLiteral("MALOP1")},
            {QStringLiteral("bez crte"), QString()},
            {QString(), QString()},
        };
        for (const auto& [tekst, id] : slucajevi)
            QCOMPARE(cen::IdIzBiraca(tekst), id);
    }

    void savingAddsOrChangesOneRow()
    {
        QString why;
        // The lists overlap on purpose: VP has item 2 and K has item 1. Adding item 1 to VP and
        // changing item 2 can then be told apart from a write into the wrong list.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Cenovnici (CenovnikID, Opis, Osnovni) VALUES ('VP', 'Osnovni', 1)"),
                           QStringLiteral("INSERT INTO Cenovnici (CenovnikID, Opis, Osnovni) VALUES ('K', 'Kasa', 0)"),
                           QStringLiteral("INSERT INTO Cenovnik (CenovnikID, Sifra, Cena) VALUES ('VP', 2, 9)"),
                           QStringLiteral("INSERT INTO Cenovnik (CenovnikID, Sifra, Cena) VALUES ('K', 1, 7)")}));
        ado::Recordset rs;
        QVERIFY2(cen::OtvoriCenovnik(f->con(), QStringLiteral("VP"), rs, why), qPrintable(why));
        QCOMPARE(rs.recordCount(), 1);
        QVERIFY(!cen::NadjiArtikal(rs, QStringLiteral("123")));  // compared as typed

        // Missing from the list: a new row that shows the item's code and name.
        QVERIFY2(cen::UpisiCenu(rs, QStringLiteral("VP"), QStringLiteral("000123"), 1, m("12.5"), why), qPrintable(why));
        // The recordset must stand on the new row, with the item's columns filled in although
        // UpisiCenu was given neither the name nor the unit.
        QCOMPARE(rs.value(QStringLiteral("Artikal")).toString(), QStringLiteral("000123"));
        QCOMPARE(rs.value(QStringLiteral("NazivArtikla")).toString(), QStringLiteral("Mleko 1l"));
        QCOMPARE(rs.value(QStringLiteral("Jm")).toString(), QStringLiteral("KOM"));
        QCOMPARE(uNovac(skalar(QStringLiteral("SELECT Cena FROM Cenovnik WHERE CenovnikID = 'VP' AND Sifra = 1"))),
                 m("12.5"));

        // In the list: only that row changes; the other list keeps its price.
        QVERIFY2(cen::UpisiCenu(rs, QStringLiteral("VP"), QStringLiteral("000200"), 2, m("9.99"), why), qPrintable(why));
        // Two rows at the start plus the one added for item 1 make 3; the change to item 2 adds
        // none.
        QCOMPARE(skalar(QStringLiteral("SELECT COUNT(*) FROM Cenovnik")).toInt(), 3);
        QCOMPARE(uNovac(skalar(QStringLiteral("SELECT Cena FROM Cenovnik WHERE CenovnikID = 'VP' AND Sifra = 2"))),
                 m("9.99"));
        QCOMPARE(uNovac(skalar(QStringLiteral("SELECT Cena FROM Cenovnik WHERE CenovnikID = 'VP' AND Sifra = 1"))),
                 m("12.5"));
        // A save that matched on the item alone would have overwritten this 7 with 12.5.
        QCOMPARE(uNovac(skalar(QStringLiteral("SELECT Cena FROM Cenovnik WHERE CenovnikID = 'K' AND Sifra = 1"))),
                 m("7"));

        // Reopened: ordered by code.
        QVERIFY(cen::OtvoriCenovnik(f->con(), QStringLiteral("VP"), rs, why));
        QCOMPARE(rs.recordCount(), 2);
        QCOMPARE(rs.value(QStringLiteral("Artikal")).toString(), QStringLiteral("000123"));
    }

    void formShowsAndSavesPrices()
    {
        QVERIFY(bezCenovnika());
        // Grants CeneVP for levels up to 4 and refuses every other key. Without it the entry
        // buttons stay hidden, as withoutTheRightNoEntry shows.
        app::postaviProveruPrava([](const QString& k, int n) { return k == QLatin1String("CeneVP") && n <= 4; });
        master::registrujForme();
        QVERIFY(app::imaFormu(QStringLiteral("frmCenovnik")));

        {
            // The block ends the first form before the second list is added, so the form created
            // later reads both lists afresh.
            master::frmCenovnik frm;
            QVERIFY(frm.Pripremi(QStringLiteral("123")));
            QCOMPARE(f->izvestajaOGresci(), 0);
            QCOMPARE(frm.izabranaLista(), QStringLiteral("VP"));
            // The form also sets the list on the shared item object, so the two must agree after
            // opening and again after each choice.
            QCOMPARE(master::cArtikal()->CenovnikID(), QStringLiteral("VP"));
            QCOMPARE(deo<QLabel>(frm, "lblNaziv")->text(), QStringLiteral("Mleko 1l"));
            // VP was just created and has no prices, so the box shows zero.
            QCOMPARE(uNovac(deo<QLineEdit>(frm, "txtCena")->text()), m("0.00"));
            // The form is never shown, so isVisible() would be false in any case.
            // isVisibleTo(&frm) tells whether the box would appear together with the form.
            QVERIFY(!deo<QLineEdit>(frm, "txtCenaN")->isVisibleTo(&frm));
            QVERIFY(!deo<QPushButton>(frm, "cmdUpdate")->isEnabled());

            frm.cmdUnos_Click();
            QVERIFY(deo<QLineEdit>(frm, "txtCenaN")->isVisibleTo(&frm));
            QVERIFY(!deo<QPushButton>(frm, "cmdUnos")->isEnabled());
            // The code as typed is not in the grid, the item is found: a new row.
            deo<QLineEdit>(frm, "txtArt")->setText(QStringLiteral("000123"));
            // Typed with a decimal comma and stored as 12.5.
            deo<QLineEdit>(frm, "txtCenaN")->setText(QStringLiteral("12,50"));
            frm.cmdUpdate_Click();
            QCOMPARE(f->izvestajaOGresci(), 0);
            QCOMPARE(frm.rs0()->recordCount(), 1);
            QCOMPARE(frm.rs0()->value(QStringLiteral("NazivArtikla")).toString(), QStringLiteral("Mleko 1l"));
            QCOMPARE(uNovac(skalar(QStringLiteral("SELECT Cena FROM Cenovnik WHERE CenovnikID = 'VP' AND Sifra = 1"))),
                     m("12.5"));

            // A code that does not exist saves nothing; a price that is no number neither.
            deo<QLineEdit>(frm, "txtArt")->setText(QStringLiteral("999999"));
            deo<QLineEdit>(frm, "txtCenaN")->setText(QStringLiteral("3"));
            frm.cmdUpdate_Click();
            QCOMPARE(deo<QLabel>(frm, "lblNaziv")->text(), QStringLiteral("NEISPRAVNA ŠIFRA ARTIKLA!"));
            deo<QLineEdit>(frm, "txtArt")->setText(QStringLiteral("000200"));
            deo<QLineEdit>(frm, "txtCenaN")->setText(QStringLiteral("abc"));
            frm.cmdUpdate_Click();
            // Still the one row saved above: the unknown code and the unreadable price each left
            // the table as it was.
            QCOMPARE(skalar(QStringLiteral("SELECT COUNT(*) FROM Cenovnik")).toInt(), 1);
        }

        // A second list without description; choosing it with a code typed shows its price.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Cenovnici (CenovnikID, Opis, Osnovni, Datum) "
                                          "VALUES ('K', NULL, 0, '2999-01-01 00:00:00')"),
                           QStringLiteral("INSERT INTO Cenovnik (CenovnikID, Sifra, Cena) VALUES ('K', 2, 7)")}));
        master::frmCenovnik frm;
        QVERIFY(frm.Pripremi(QStringLiteral("000200")));
        auto* cbo = deo<QComboBox>(frm, "cboCenovnici");
        QCOMPARE(cbo->count(), 2);
        // K is second in the chooser although it sorts before VP by name; izaberi takes this
        // position, so a changed order would break the calls below. Its NULL description is shown
        // like an empty one.
        QCOMPARE(cbo->itemText(1), QStringLiteral("K | "));
        QCOMPARE(uNovac(deo<QLineEdit>(frm, "txtCena")->text()), m("0.00"));
        // The code 000200 stays in the box while the list changes: it has no price in VP, hence
        // 0.00 before, and costs 7 in K.
        frm.izaberi(1);
        QCOMPARE(frm.izabranaLista(), QStringLiteral("K"));
        QCOMPARE(master::cArtikal()->CenovnikID(), QStringLiteral("K"));
        QCOMPARE(uNovac(deo<QLineEdit>(frm, "txtCena")->text()), m("7.00"));
        QCOMPARE(frm.rs0()->recordCount(), 1);
        deo<QLineEdit>(frm, "txtArt")->setText(QStringLiteral("000123"));
        // Setting the text from code is followed by an explicit refresh. Item 000123 has a price
        // in VP but not in K, so the box goes to zero and must not keep the 7.
        frm.PrikaziCenu();
        QCOMPARE(uNovac(deo<QLineEdit>(frm, "txtCena")->text()), m("0.00"));
        // Going back to VP with 000123 still typed brings up the 12.50 saved by the first form.
        frm.izaberi(0);
        QCOMPARE(uNovac(deo<QLineEdit>(frm, "txtCena")->text()), m("12.50"));
    }

    void gridEntryTakesTheListShownAndExportNamesIt()
    {
        // VP exists but has no prices, and K has one. A row that landed in the wrong list would
        // therefore show in the VP count below.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Cenovnici (CenovnikID, Opis, Osnovni) VALUES ('VP', 'Osnovni', 1)"),
                           QStringLiteral("INSERT INTO Cenovnici (CenovnikID, Opis, Osnovni, Datum) "
                                          "VALUES ('K', 'Kasa', 0, '2999-01-01 00:00:00')"),
                           QStringLiteral("INSERT INTO Cenovnik (CenovnikID, Sifra, Cena) VALUES ('K', 1, 7)")}));
        app::postaviProveruPrava([](const QString& k, int n) { return k == QLatin1String("CeneVP") && n <= 4; });
        master::frmCenovnik frm;
        QVERIFY(frm.Pripremi(QString()));
        frm.izaberi(1);
        QCOMPARE(frm.izabranaLista(), QStringLiteral("K"));
        // Entry is switched on before anything is written into the grid.
        frm.cmdUnos_Click();

        // Typed into the grid's new line with only the item id and price: a row of the list shown.
        DataGrid* g = frm.gridStanje();
        QAbstractItemModel* vm = g->viewModel();
        // Row numbers start at 0, so the row count is the index of the empty line after the data.
        const int novi = g->rowCount();
        g->setCurrentRow(novi);
        g->setCurrentColumn(1);
        // Column 1 takes the item id and column 5 the price. The list id is left out on purpose,
        // as it has to come from the list chosen in the form.
        QVERIFY(vm->setData(vm->index(novi, 1), 2, Qt::EditRole));
        g->setCurrentColumn(5);
        QVERIFY(vm->setData(vm->index(novi, 5), QVariant::fromValue(m("4.5")), Qt::EditRole));
        // The row is written to the database here; on failure the recordset's own error text
        // becomes the message.
        QVERIFY2(g->commitRow(), qPrintable(frm.rs0()->lastError().description));
        QCOMPARE(uNovac(skalar(QStringLiteral("SELECT Cena FROM Cenovnik WHERE CenovnikID = 'K' AND Sifra = 2"))),
                 m("4.5"));
        QCOMPARE(skalar(QStringLiteral("SELECT COUNT(*) FROM Cenovnik WHERE CenovnikID = 'VP'")).toInt(), 0);
        // Just the id was typed, so the name shows that the item's data was fetched for the new
        // row.
        QCOMPARE(frm.rs0()->value(QStringLiteral("NazivArtikla")).toString(), QStringLiteral("Sir"));

        // The export works on the list shown, titled with the chooser's text.
        Izvoz izvoz;
        // The form makes its grid tool through this factory, which lets the export be recorded
        // without a spreadsheet program.
        GridAlat::postaviProizvodjaca([&izvoz] { return std::make_unique<AlatIzvoza>(izvoz); });
        frm.cmdExcel_Click();
        GridAlat::postaviProizvodjaca({});
        // The tool kept in cGrid holds a reference to the local izvoz, so it is destroyed here,
        // and the factory that captured it is cleared just before.
        MojModulGrid::cGrid().reset();
        QCOMPARE(izvoz.puta, 1);
        QCOMPARE(izvoz.naslov, QStringLiteral("Cenovnik: K | Kasa"));
        QCOMPARE(izvoz.rs, frm.rs0());
        QCOMPARE(izvoz.grid, g);
    }

    void withoutTheRightNoEntry()
    {
        master::frmCenovnik frm;
        QVERIFY(frm.Pripremi(QString()));
        // isHidden() is true for a child that was hidden explicitly, so this holds even though the
        // form itself is not shown.
        QVERIFY(deo<QPushButton>(frm, "cmdUnos")->isHidden());
        QVERIFY(deo<QPushButton>(frm, "cmdUpdate")->isHidden());
        // The handler is called directly, past the hidden button, and must refuse entry by itself.
        frm.cmdUnos_Click();
        QVERIFY(!deo<QLineEdit>(frm, "txtCenaN")->isVisibleTo(&frm));
        // The template's tables were there already: the basic list is not added again.
        QCOMPARE(deo<QComboBox>(frm, "cboCenovnici")->count(), 0);
        // With no list to choose, opening still succeeds but leaves exactly one error report.
        QCOMPARE(f->izvestajaOGresci(), 1);
    }
};

VRK_TEST_MAIN(TstCenovnik)
#include "tst_cenovnik.moc"
