// The layout of the card and stock grids (columns, formats, balance colours
// and column groups) and the rules of the criteria boxes.
#include "goods/views/frmKartica.h"

#include "core/settings/Opcije.h"
#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/grid/MojModulGrid.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace vrk::goods {

namespace {

// One column of a layout. The letters N and P are replaced by the formats from the settings while
// the grid is being built, and an empty format leaves the column's number format unset. saldo
// marks the balance columns that get the background colour.
struct Kolona
{
    const char* natpis;
    const char* format; // "N" purchase price, "P" selling price
    int poravnanje;
    bool saldo;
};

using C = DataGridColumn;

// Order matters in these tables: the column groups in FormirajGrid address columns by position, so
// adding or moving an entry means changing the group ranges too.
const Kolona kPocetakKartice[] = {
    {"Datum", "dd/MM", C::General, false},
    {"Dokument", "", C::General, false},
    {"U_Obj", "", C::Left, false},
    {"Partner", "", C::Left, false},
};
const Kolona kKolicine[] = {
    {"Ulaz", "", C::Right, false},
    {"Izlaz", "", C::Right, false},
    {"Stanje", "", C::Right, true},
};
// Used only by the server twin, for both card and stock. These eight columns follow four leading
// ones and three quantities, so they take positions 7 to 14.
const Kolona kVrednostiSql[] = {
    {"Nab.Cijena", "N", C::Right, false},  {"Duguje", "#,##0.00", C::Right, false},
    {"Potrazuje", "#,##0.00", C::Right, false}, {"Saldo", "#,##0.00", C::Right, true},
    {"Pr.Cijena", "P", C::Right, false},   {"DugujePr", "#,##0.00", C::Right, false},
    {"PotrazujePr", "#,##0.00", C::Right, false}, {"SaldoPr", "#,##0.00", C::Right, true},
};

} // namespace

// Builds the whole layout anew on each call, choosing among four: card or stock, for either twin.
// Anything set on the old columns, footers included, has to be set again afterwards.
void frmKartica::FormirajGrid(DataGrid* grid)
{
    const bool kartica = grid == gridKartice;
    const QColor boja = kartica ? QColor(0, 255, 255) : QColor(255, 255, 192);
    // Groups refer to columns by position, so they are removed before the columns they point to.
    grid->setColumnGroups({});
    grid->clearColumns();
    // Adds one locked column and returns it, so that a caller can adjust a single column, for
    // instance hide it.
    auto dodaj = [&](const Kolona& k) {
        DataGridColumn* c = grid->addColumn(QString::fromUtf8(k.natpis));
        const QString f = QString::fromLatin1(k.format);
        if (f == QLatin1String("N"))
            c->setNumberFormat(app::opcije().FormatNabCena);
        else if (f == QLatin1String("P"))
            c->setNumberFormat(app::opcije().FormatPrCena);
        else if (!f.isEmpty())
            c->setNumberFormat(f);
        c->setAlignment(k.poravnanje);
        if (k.saldo)
            c->setBackColor(boja);
        c->setLocked(true);
        return c;
    };
    auto sifra = [&] {
        DataGridColumn* c = dodaj({"Artikal", "", C::Left, false});
        MojModulGrid::PostaviKolonuArtikla(c, false);
    };
    QList<DataGrid::ColumnGroup> grupe;
    if (m_sql) {
        if (kartica) {
            for (const Kolona& k : kPocetakKartice)
                dodaj(k);
        } else {
            // The location column is added even though it starts hidden. It gives the stock four
            // leading columns like the card, so the same group ranges fit both.
            DataGridColumn* obj = dodaj({"Objekat", "", C::Left, false});
            obj->setVisible(false);
            sifra();
            dodaj({"Jm", "", C::Left, false});
            dodaj({"Naziv", "", C::Left, false});
        }
        for (const Kolona& k : kKolicine)
            dodaj(k);
        for (const Kolona& k : kVrednostiSql)
            dodaj(k);
        if (kartica)
            dodaj({"Protokol", "", C::Right, false});
        // With purchase prices on, the third value of the two purchase groups is 1 and 3, matching
        // the columns they span (7, and 8 to 10). With them off, both values are 0.
        const int n = bNabavneCene ? 1 : 0;
        // The last group runs to the end of the grid: 12 to 15 on the card, which has Protokol as
        // a sixteenth column, and 12 to 14 on the stock.
        grupe = {{kartica ? QStringLiteral("Dokument") : QStringLiteral("Artikal"), 0, 3, 0, 4},
                 {QStringLiteral("Količina"), 4, 6, 3, 0},
                 {QStringLiteral("nCijena"), 7, 7, n, 0},
                 {QStringLiteral("Nabavna Vrijednost"), 8, 10, 3 * n, 0},
                 {bNabavneCene ? QStringLiteral("PCijena") : QStringLiteral("Prod. Cijena"), 11, 11, 1, 0},
                 {QStringLiteral("Prodajna Vrijednost"), 12, grid->columnCount() - 1, 0, 3}};
        if (!kartica) {
            // The location shows only in the all-warehouses stock, narrow and locked.
            DataGridColumn* obj = grid->column(0);
            if (VrstaPrikaza == QLatin1String("mag")) {
                obj->setWidth(540);
                obj->setVisible(true);
            }
        }
    } else if (kartica) {
        for (const Kolona& k : kPocetakKartice)
            dodaj(k);
        for (const Kolona& k : kKolicine)
            dodaj(k);
        dodaj({"Cijena", "N", C::Right, false});
        dodaj({"Prodajna", "P", C::Right, false});
        // Hidden, not left out, when purchase prices are off, so Ulaza stays at position 10 and
        // the groups below hold either way.
        dodaj({"Nabavna", "N", C::Right, false})->setVisible(bNabavneCene);
        dodaj({"Ulaza", "#,##0.00", C::Right, false});
        dodaj({"Izlaza", "#,##0.00", C::Right, false});
        dodaj({"Saldo", "#,##0.00", C::Right, true});
        dodaj({"Protokol", "", C::Right, false});
        grupe = {{QStringLiteral("Dokument"), 0, 3, 0, 4},
                 {QStringLiteral("Količina"), 4, 6, 3, 0},
                 {QStringLiteral("Cijena"), 7, 9, 1, 0},
                 {QStringLiteral("Vrijednost"), 10, 13, 3, 0}};
    } else {
        // This stock has no location column, so everything after the three leading columns sits
        // one position lower than in the server twin: quantities at 3 to 5, not 4 to 6.
        sifra();
        dodaj({"Jm", "", C::Left, false});
        dodaj({"Naziv", "", C::Left, false});
        for (const Kolona& k : kKolicine)
            dodaj(k);
        dodaj({"Cijena", "N", C::Right, false});
        dodaj({"Ulaza", "#,##0.00", C::Right, false});
        dodaj({"Izlaza", "#,##0.00", C::Right, false});
        dodaj({"Saldo", "#,##0.00", C::Right, true});
        grupe = {{QStringLiteral("Artikal"), 0, 2, 0, 3},
                 {QStringLiteral("Količina"), 3, 5, 3, 0},
                 {QStringLiteral("Cijena"), 6, 6, 1, 0},
                 {QStringLiteral("Vrijednost"), 7, 9, 3, 0}};
    }
    if (kartica) {
        // The date (day and month), the other location's code and the
        // posting key need less than a column of amounts: at their own
        // widths the card fits a usual window and its last column, the key,
        // is not left beyond the right edge.
        for (const auto& [natpis, sirina] : {std::pair{"Datum", 750}, {"U_Obj", 750}, {"Protokol", 900}})
            if (DataGridColumn* c = grid->column(QLatin1String(natpis)))
                c->setWidth(sirina);
    }
    // The groups go on last, once every column they address exists.
    grid->setColumnGroups(grupe, true);
    grid->setVisible(true);
}

// Runs on the text as it is being typed and only switches buttons. An unreadable date in the box
// being changed disables cmdOk; the text itself is rewritten later, in txtKartica_Validate.
void frmKartica::txtKartica_Change(int Index)
{
    if (Index == 1)
        cmdKartica->setEnabled(!txtKartica[1]->text().isEmpty());
    else if (Index == 2 || Index == 3)
        cmdOk->setEnabled(MojModul::ProcitajUnetiDatum(txtKartica[Index]->text()).has_value());
}

bool frmKartica::txtKartica_Validate(int Index)
{
    // The embedded twin checks nothing here and always lets the focus go.
    if (!m_sql)
        return false;
    switch (Index) {
    case 0: {
        const QString tekst = txtKartica[0]->text();
        if (!mObjekat)
            mObjekat = std::make_unique<master::Objekat>();
        // mObjekat remembers the last location looked up. If that one was valid and the text is
        // the same apart from case, there is no second lookup.
        if (mObjekat->ObjekatOk && tekst.compare(mObjekat->objekat(), Qt::CaseInsensitive) == 0)
            return false;
        // A kind word the tabs wrote stands for several locations.
        for (const char* vrsta : {"mag", "prod", "magb", "magd"})
            if (tekst == QLatin1String(vrsta))
                return false;
        // Setting the code makes the object check it, and ObjekatOk then holds the answer. An
        // unknown location keeps the focus in the box.
        mObjekat->setObjekat(tekst);
        return !mObjekat->ObjekatOk;
    }
    case 1: cmdKartica->setEnabled(!txtKartica[1]->text().isEmpty()); return false;
    case 2:
    case 3: {
        const auto d = MojModul::ProcitajUnetiDatum(txtKartica[Index]->text());
        if (!d)
            return true;
        // A readable date is written back in the format from the settings, so both date boxes look
        // alike however they were typed.
        txtKartica[Index]->setText(d->toString(app::opcije().FormatDatuma));
        return false;
    }
    default: return false;
    }
}

} // namespace vrk::goods
