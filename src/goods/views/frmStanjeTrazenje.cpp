// The article finder's tabs, search boxes, search field and filters: a
// search moves the shown list to the first matching row, a filter narrows
// the lists.  Typed text reaches a criterion only as a value.
#include "goods/views/frmStanje.h"

#include "core/launch/ProgramInfo.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "core/settings/SettingsFiles.h"
#include "core/util/FormUtilities.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "platform/ado/Connection.h"
#include "db/PuniListu.h"
#include "db/RunState.h"
#include "db/SqlLiterals.h"
#include "master/items/clsArtikal.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridMerge.h"
#include "platform/settings/Registry.h"
#include "ui/util/SearchModule.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>

namespace vrk::goods {

namespace {

// One field offered for searching. The position in kPolja is the index of the entry in cboTrazi,
// so both must keep the same order.
struct PoljeTrazenja
{
    // Used as the column name in the criterion and in the sort.
    const char* polje;
    const char* kolona;   // nullptr: no extra column
    // True compares the value as a number with "="; false searches it as text with a Like pattern.
    bool broj;
};
const PoljeTrazenja kPolja[] = {
    {"ISBN", "Kat.broj", false},       {"SifraKodDobavljaca", "SifraKodDobavljaca", false},
    {"Opis", "Opis", false},           {"Dobavljac", "Dobavljac", false},
    {"Cena", nullptr, true},           {"MPCena", "MPCena", true},
    {"PLU", "PLU", true},              {"Grupa", "Grupa", true},
    {"Kategorija", "Kategorija", true}, {"Velicina", "Velicina", false},
    {"Boja", "Boja", false},           {"Pisac", "Pisac", false},
    {"Izdavac", "Izdavac", false},     {"ProizvodjacIme", "ProizvodjacIme", false},
    {"Brend", "Brend", false},         {"PluFp", "PluFp", true},
};

// Doubles single quotes so that typed text stays inside its literal: D'Arc becomes D''Arc. Values
// joined into a criterion as text have to pass through here.
QString vrednost(QString t)
{
    t.replace(u'\'', QLatin1String("''"));
    return t;
}

// A typed text as a find pattern: the text's beginning, or anywhere after a
// leading "*".
QString uzorak(const QString& polje, const QString& tekst)
{
    QString t = tekst;
    // Only a star in first place is translated. For the field Opis, "*vino" gives Opis Like
    // '%vino%' and finds it anywhere, while "vino" gives Opis Like 'vino%' and finds only
    // beginnings.
    if (t.startsWith(u'*'))
        t = QStringLiteral("%") + t.mid(1);
    return polje + QStringLiteral(" Like '") + vrednost(t) + QStringLiteral("%'");
}

// Reads the number by the C locale, so the decimal sign is a point whatever the system's settings
// are. Blanks around it are allowed and an empty text is no number. The value is stored even on
// failure, so callers must go by the result.
bool jeBroj(const QString& t, double* v = nullptr)
{
    bool ok = false;
    const double d = QLocale::c().toDouble(t.trimmed(), &ok);
    if (v)
        *v = d;
    return ok && !t.trimmed().isEmpty();
}

} // namespace

void frmStanje::tbsOpcije_Click()
{
    // The branch is chosen by the key stored with the tab, while TabSelekt at the end is the tab's
    // position plus one. The values 1 and 2 set below therefore agree with it only while Trazi is
    // the first tab and Stanje the second.
    const QString kljuc = tbsOpcije->tabData(tbsOpcije->currentIndex()).toString();
    if (kljuc == QLatin1String("Trazi") || kljuc == QLatin1String("Stanje")) {
        picLager->show();
        picLager->setEnabled(true);
        picFilter->hide();
        picFilter->setEnabled(false);
    }
    if (kljuc == QLatin1String("Trazi")) {
        // Read from the stock row before loading, so the article list can open on the same
        // article. Zero means there is nothing to look for.
        qint64 sifra = 0;
        if (rsStanje && rsStanje->isOpen() && !rsStanje->eof() && !rsStanje->bof())
            sifra = rsStanje->value(QStringLiteral("Sifra")).toLongLong();
        TabSelekt = 1;
        UcitajPodatke(QString());
        // An article missing from the list leads to the first row. The count is tested because an
        // empty recordset has no row to move to.
        if (sifra != 0 && rsArtikli && !nadjiOd(rsArtikli, QStringLiteral("Sifra = %1").arg(sifra))
            && rsArtikli->recordCount() > 0)
            rsArtikli->moveFirst();
        cboTrazi->setEnabled(true);
        cmdKartica->setEnabled(false);
        Check1->hide();
        txtObj[0]->hide();
        lblObj->hide();
    } else if (kljuc == QLatin1String("Stanje")) {
        TabSelekt = 2;
        UcitajPodatke(QStringLiteral("Sifra"));
        // The reverse of the other tab: the article list's row is looked up in the stock list,
        // falling back to the first stock row.
        if (rsArtikli && rsArtikli->isOpen() && !rsArtikli->eof() && !rsArtikli->bof() && rsStanje
            && rsStanje->isOpen()) {
            dovrsi(rsStanje.get());
            const qint64 sifra = rsArtikli->value(QStringLiteral("Sifra")).toLongLong();
            if (!nadjiOd(rsStanje.get(), QStringLiteral("Sifra = %1").arg(sifra)) && rsStanje->recordCount() > 0)
                rsStanje->moveFirst();
        }
        Check1->show();
        txtObj[0]->show();
        lblObj->show();
        cboTrazi->setEnabled(false);
        // The button follows the right to see stock, and cmdKartica_Click tests the same right
        // again because F9 reaches it without the button.
        cmdKartica->setEnabled(PravoZalihe);
    } else {
        picLager->hide();
        picLager->setEnabled(false);
        picFilter->show();
        picFilter->setEnabled(true);
        // The lists are filled on the first visit to the filter tab. If they stayed empty, the
        // next visit tries again.
        if (cboGrupa->count() == 0)
            PuniGrupeIKategorije();
        // The filter shown is the stock list's when that list is open, otherwise the article
        // list's.
        ado::Recordset* rs = rsStanje && rsStanje->isOpen() ? rsStanje.get() : rsArtikli;
        if (rs && rs->hasFilter())
            status(QStringLiteral("Postoji filter: ") + rs->filter().toString());
        else
            status(QStringLiteral("Filter nije postavljen"));
        txtFilter[0]->setFocus();
    }
    // On the filter tab picLager has just been disabled, so this leaves the focus in the first
    // filter box.
    QWidget* fokus = app::konfiguracija().Barkod ? Text1[0] : mskArtikal;
    if (fokus->isVisibleTo(this) && fokus->isEnabled() && picLager->isEnabled())
        fokus->setFocus();
    TabSelekt = tbsOpcije->currentIndex() + 1;
}

// Moves the shown list to the first row matching one search box: -1 is the article code, 0 the
// field chosen in cboTrazi, 1 the name, 2 the barcode and 3 the numeric code. The criterion stays
// in UslovTrazenja for cmdDalje_Click to repeat.
void frmStanje::Trazi(int box)
{
    // Text put into the boxes while the window is loading must not start a search.
    if (m_ucitavanje || !m_ucitan)
        return;
    QLineEdit* e = box < 0 ? mskArtikal : Text1[box];
    const bool stanjeZatvoreno = !rsStanje || !rsStanje->isOpen();
    if (TabSelekt == 2 && stanjeZatvoreno)
        return;
    if (box < 0 && TabSelekt == 3 && stanjeZatvoreno)
        return;
    // An empty box 0 leaves the list where it stands, whereas emptying another box goes to the
    // first row further down.
    if (box == 0 && e->text().isEmpty())
        return;
    ado::Recordset* rs = TabSelekt == 1 ? rsArtikli : rsStanje.get();
    if (!rs || !rs->isOpen())
        return;
    dovrsi(rs);
    if (rs->recordCount() == 0)
        return;
    // Emptied before any early return that follows, so after a cleared box there is no old
    // criterion left to repeat.
    UslovTrazenja.clear();
    const bool naRedu = !rs->bof() && !rs->eof();
    // A bookmark exists only on a real row, so naRedu must be tested before this one is used.
    const ado::Bookmark zapamcen = naRedu ? rs->bookmark() : ado::Bookmark();
    // The article code is searched exactly as typed, blanks included; the other boxes are trimmed.
    const QString tekst = box < 0 ? e->text() : e->text().trimmed();
    if (tekst.isEmpty() || tekst == QLatin1String("*")) {
        rs->moveFirst();
        return;
    }
    const char* kljucevi[] = {"", "Naziv", "Barkod", "Sifra"};
    const QString kljuc = box < 0 ? QStringLiteral("Artikal") : QLatin1String(kljucevi[box]);
    // Sorting happens once per key, not on each typed letter. Box 0 has an empty key and so keeps
    // the order set by cboTrazi_Click.
    if (!kljuc.isEmpty() && kljuc != KljucSortiranja) {
        KljucSortiranja = kljuc;
        sortiraj(rs, kljuc);
    }
    bool greska = false;
    switch (box) {
    case -1: {
        // The code box follows the grid: when the first column is captioned "Artikal" the text is
        // a pattern on that field, otherwise it must be a number and is compared with Sifra.
        const DataGridColumn* prva = gridStanje->column(0);
        if (prva && prva->caption() == QLatin1String("Artikal"))
            UslovTrazenja = uzorak(QStringLiteral("Artikal"), tekst);
        else if (jeBroj(tekst))
            UslovTrazenja = QStringLiteral("Sifra = ") + QString::number(tekst.trimmed().toLongLong());
        else
            greska = true;
        break;
    }
    case 1: UslovTrazenja = uzorak(QStringLiteral("NazivArtikla"), tekst); break;
    case 2: UslovTrazenja = uzorak(QStringLiteral("Barkod"), tekst); break;
    case 3:
        if (jeBroj(tekst))
            UslovTrazenja = QStringLiteral("Sifra = ") + QString::number(tekst.toLongLong());
        else
            greska = true;
        break;
    default: {
        const int i = cboTrazi->currentIndex();
        if (i < 0 || PoljeTrazenja.isEmpty())
            break;
        double v = 0;
        // A numeric field takes only a number. With "abc" typed for MPCena the criterion stays
        // empty, no error is raised and the list keeps its row.
        if (kPolja[i].broj) {
            if (jeBroj(tekst, &v))
                UslovTrazenja = PoljeTrazenja + QStringLiteral(" = ") + MojModul::SqlIznos(QVariant(v));
        } else {
            UslovTrazenja = uzorak(PoljeTrazenja, tekst);
        }
    }
    }
    if (greska) {
        // A non-number where a number is compared: the find fails quietly
        // and the list stays where the search started.
        if (naRedu)
            rs->setBookmark(zapamcen);
        return;
    }
    // Starts as found, so an empty criterion skips the search and just selects the row the list
    // stands on.
    bool nadjen = true;
    if (!UslovTrazenja.isEmpty()) {
        nadjen = nadjiOd(rs, UslovTrazenja);
        // A find that ended in an error counts as not found, whatever it returned.
        if (rs->lastError().number != 0)
            nadjen = false;
    }
    gridStanje->clearSelection();
    // Only the barcode box has this second chance. The whole typed text is looked up as a barcode
    // in the other table, and the article found there must still be in the shown list.
    if (!nadjen && box == 2 && NadjiUArt3x(tekst)) {
        nadjen = nadjiOd(rs, QStringLiteral("Artikal = '") + vrednost(NadjeniArtikal) + u'\'');
    }
    // Without a match the list returns to the row the search began on, or to the first row if
    // there was none, and nothing stays selected.
    if (!nadjen) {
        if (naRedu)
            rs->setBookmark(zapamcen);
        else
            rs->moveFirst();
        gridStanje->clearSelection();
        return;
    }
    gridStanje->selectRow(gridStanje->currentRow(), false);
}

void frmStanje::Text1_Fokus(int Index)
{
    MojModul::OznaciTekst(Text1[Index], false);
    switch (Index) {
    case 1: status(QStringLiteral("Unesite Deo naziva artikla,  * na početku ako je reč koju tražite u sredini")); break;
    case 2:
        status(QStringLiteral("Unesite BARKOD ili pritisnite taster INSERT za očitavanje sa skenera, CTRL+INSERT za "
                              "unos barkoda na artikal"));
        break;
    case 3: {
        status(QStringLiteral("Unesite numeričku ŠIFRU artikla"));
        // The eighth column is turned to Sifra so that the code being searched can be seen. The
        // count is tested first because index 7 needs at least eight columns, and a column already
        // showing Sifra is left alone.
        if (gridStanje->columnCount() > 7) {
            DataGridColumn* c = gridStanje->column(7);
            if (c->dataField() != QLatin1String("Sifra")) {
                // Caption and number format change together with the field, so the old field's
                // heading and formatting do not remain on the codes.
                c->setDataField(QStringLiteral("Sifra"));
                c->setCaption(QStringLiteral("Sifra"));
                c->setNumberFormat(QString());
            }
        }
        break;
    }
    default:
        // The default case serves box 0, whose hint names the field chosen in cboTrazi; the price
        // field has wording of its own.
        if (PoljeTrazenja.compare(QStringLiteral("CENA"), Qt::CaseInsensitive) == 0)
            status(QStringLiteral("Unesite cenu artikla"));
        else
            status(QStringLiteral("Unesite vrednost za traženje po polju ") + PoljeTrazenja.toUpper());
    }
}

// Choosing a search field does three things: it sets the column for the criterion, swaps the extra
// grid column and sorts the article list by the field.
void frmStanje::cboTrazi_Click()
{
    const int i = cboTrazi->currentIndex();
    if (i < 0 || i >= int(std::size(kPolja)))
        return;
    PoljeTrazenja = QLatin1String(kPolja[i].polje);
    const int zadnja = gridStanje->columnCount() - 1;
    // The column captioned "Cijena" closes the fixed part of the grid. Another column in last
    // place is taken as the extra one of the previous choice and removed, so extra columns do not
    // pile up.
    if (zadnja >= 0 && gridStanje->column(zadnja)->caption() != QLatin1String("Cijena"))
        gridStanje->removeColumn(zadnja);
    // The new column is added only when "Cijena" is last again. Going from Opis to Boja replaces
    // the extra column, while going to Cena removes it and adds none, as that entry has a null
    // kolona.
    if (kPolja[i].kolona && gridStanje->columnCount() > 0
        && gridStanje->column(gridStanje->columnCount() - 1)->caption() == QLatin1String("Cijena")) {
        DataGridColumn* c = gridStanje->addColumn(QLatin1String(kPolja[i].kolona), PoljeTrazenja);
        c->setAlignment(DataGridColumn::Left);
        c->setVisible(true);
    }
    if (rsArtikli && rsArtikli->isOpen()) {
        // The field is looked up first, so no sort is attempted on a missing one. A missing field
        // or a refused sort leaves the list without any sort instead of in the previous field's
        // order.
        if (rsArtikli->fields().indexOf(PoljeTrazenja) < 0 || !rsArtikli->setSort(PoljeTrazenja))
            rsArtikli->setSort(QString());
    }
}

void frmStanje::chkMerge_Click()
{
    SpajanjeRedova = chkMerge->isChecked();
    // Merging applies to the first three columns, or to fewer when the grid has fewer.
    for (int i = 0; i < 3 && i < gridStanje->columnCount(); ++i)
        postaviSpajanje(gridStanje, i, SpajanjeRedova ? 1 : 0);
    sacuvajTrazi(QStringLiteral("Merge"), SpajanjeRedova ? QStringLiteral("1") : QStringLiteral("0"));
}

// Reopens the article list for the chosen option, Index 1 passing true to Reopen. The grid is
// unbound before and bound again after, because the recordset it was showing is reopened
// underneath it.
void frmStanje::optStat_Click(int Index)
{
    master::clsArtikal* a = master::napraviCArtikal();
    if (!a)
        return;
    // Qt stacks override cursors, so this call needs exactly one restore. The return for a missing
    // article object comes before it, and none follows until the cursor is restored.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    gridStanje->setModel(nullptr);
    m_model.reset();
    a->Reopen(Index == 1);
    // Taken again after the reopening, since the pointer held before need not be the recordset now
    // in use.
    rsArtikli = a->Recordset();
    vezi(rsArtikli);
    QApplication::restoreOverrideCursor();
    // Recorded as the current key, so a following search by article code does not sort the list a
    // second time.
    KljucSortiranja = QStringLiteral("Artikal");
    UcitajPodatke(KljucSortiranja);
}

// Refreshing is the same reopening with the option that is already chosen.
void frmStanje::cmdRefresh_Click() { optStat_Click(optStat[1]->isChecked() ? 1 : 0); }

// Takes over the location typed for the stock list. On tabs other than the stock tab the value is
// only remembered and nothing is reloaded.
void frmStanje::txtObj_Validate()
{
    ObjekatStanja = txtObj[0]->text().trimmed();
    if (TabSelekt != 2)
        return;
    gridStanje->setModel(nullptr);
    m_model.reset();
    if (rsStanje && rsStanje->isOpen()) {
        // Rows still arriving belong to the old location, so the fetch is stopped before the
        // recordset is closed.
        if (rsStanje->isFetching())
            rsStanje->cancelFetch();
        rsStanje->close();
    }
    UcitajPodatke(QStringLiteral("Artikal"));
}

// ---- filters ---------------------------------------------------------------------------------------

void frmStanje::PuniGrupeIKategorije()
{
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    dovrsi(rsStanje.get());
    const bool lite = app::opcije().Lite;
    // Our books keep the groups as level-2 categories; a Grupe table is
    // read only where one exists.
    const bool grupe = lite && MojModul::PostojiTabela(QStringLiteral("Grupe"), con);
    // One recordset serves both lists in turn, so it is closed after the groups before the
    // categories are opened on it.
    ado::Recordset rs;
    if (grupe) {
        if (!rs.open(QStringLiteral("SELECT * FROM Grupe ORDER BY Sifra"), *con))
            return;
        // An empty Grupe table first gets a catch-all group. The recordset is then opened again,
        // because the one already read does not contain the new row.
        if (rs.recordCount() == 0) {
            if (!con->execute(QStringLiteral("INSERT INTO Grupe (Sifra, Naziv, Duzina, Autoinc) VALUES (1, 'Ostali artikli', 0, 0)")))
                return;
            rs.close();
            if (!rs.open(QStringLiteral("SELECT * FROM Grupe ORDER BY Sifra"), *con))
                return;
        }
        // The number comes first among the fields, here and for the categories. txtFilter_Validate
        // and cboGrupa_Click both rely on list entries that begin with the number and a blank.
        MojModul::PuniListu(cboGrupa, QStringLiteral("Sifra"), &rs, 0,
                            {QStringLiteral("Sifra"), QStringLiteral("Naziv"), QStringLiteral("Autoinc")});
    } else {
        if (!rs.open(QStringLiteral("SELECT * FROM Kategorije WHERE Nivo = 2 ORDER BY Kategorija"), *con))
            return;
        MojModul::PuniListu(cboGrupa, QStringLiteral("Kategorija"), &rs, 0,
                            {QStringLiteral("Kategorija"), QStringLiteral("Ime"), QStringLiteral("Autoinc")});
    }
    rs.close();
    // With a Grupe table in use, categories of every level are listed; otherwise only level 4, as
    // level 2 already serves as the groups.
    const QString kat = lite && grupe ? QStringLiteral("SELECT * FROM Kategorije ORDER BY Kategorija")
                                      : QStringLiteral("SELECT * FROM Kategorije WHERE Nivo = 4 ORDER BY Kategorija");
    if (!rs.open(kat, *con))
        return;
    if (rs.recordCount() == 0) {
        // An empty category list gets the catch-all category, at the level
        // the list reads (the level has no default in our books).
        rs.close();
        if (!con->execute(QStringLiteral("INSERT INTO Kategorije (Nivo, Kategorija, Ime, Duzina, Autoinc) "
                                         "VALUES (4, 1, 'Ostali artikli', 4, ?)"),
                          {true})
            || !rs.open(kat, *con))
            return;
    }
    MojModul::PuniListu(cboKategorija, QStringLiteral("Kategorija"), &rs, 0,
                        {QStringLiteral("Kategorija"), QStringLiteral("Ime"), QStringLiteral("Autoinc")});
    rs.close();
}

// Follows up a filter box when it is left: box 1 shows the supplier's name, and boxes 2 and 3
// select the matching group or category. The other boxes need nothing here.
void frmStanje::txtFilter_Validate(int Index)
{
    const QString t = txtFilter[Index]->text().trimmed();
    if (Index == 1) {
        if (t.isEmpty())
            return;
        dovrsi(rsStanje.get());
        master::Partner* p = master::napraviCPartner();
        if (!p)
            return;
        p->setPartner(t);
        lblDobavljac->setText(p->NazivPartnera());
        status(QStringLiteral("Dobavljac:") + p->NazivPartnera());
        return;
    }
    if (Index != 2 && Index != 3)
        return;
    QComboBox* lista = Index == 2 ? cboGrupa : cboKategorija;
    if (t.isEmpty()) {
        lista->setCurrentIndex(-1);
        return;
    }
    int nadjen = -1;
    for (int i = 0; i < lista->count() && nadjen < 0; ++i)
        if (lista->itemText(i).startsWith(t + u' '))
            nadjen = i;
    // An unknown number gives -1 and clears the choice in the list. The number stays in its box,
    // and the box is what cmdFilter_Click reads.
    lista->setCurrentIndex(nadjen);
}

// The other direction of txtFilter_Validate: the number before the first blank goes into the
// filter box, so "4 Sokovi" gives "4". An entry without a blank, or no choice at all, empties the
// box.
void frmStanje::cboGrupa_Click(bool kategorija)
{
    QComboBox* lista = kategorija ? cboKategorija : cboGrupa;
    const QString t = lista->currentText();
    const int blank = t.indexOf(u' ');
    txtFilter[kategorija ? 3 : 2]->setText(blank < 0 ? QString() : t.left(blank).trimmed());
}

// Index 1 removes the filters and empties the boxes. Any other Index builds one condition from the
// filled boxes and sets it on both lists, the location going only to the stock list.
void frmStanje::cmdFilter_Click(int Index)
{
    if (Index == 1) {
        if (rsArtikli && rsArtikli->isOpen() && rsArtikli->hasFilter())
            rsArtikli->clearFilter();
        if (rsStanje && rsStanje->isOpen() && rsStanje->hasFilter())
            rsStanje->clearFilter();
        FilterTekst.clear();
        for (QLineEdit* e : txtFilter)
            e->clear();
        return;
    }
    QStringList delovi;
    QString greska;
    // Adds "field = number" for a filled box; an empty box adds nothing. Text that is not a whole
    // number, such as "12a", is noted in greska, and the condition is then never applied. With
    // several wrong boxes the last one checked is reported.
    auto broj = [&](int i, const char* polje) {
        const QString t = txtFilter[i]->text().trimmed();
        if (t.isEmpty())
            return;
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (!ok)
            greska = QStringLiteral("Neispravan broj '%1' za polje %2").arg(t, QLatin1String(polje));
        delovi << QStringLiteral("%1 = %2").arg(QLatin1String(polje)).arg(n);
    };
    const QString dob = txtFilter[1]->text().trimmed();
    // The supplier is compared as text, unlike the numeric boxes. Supplier 15 with group 3 gives:
    // Dobavljac = '15' and Grupa = 3.
    if (!dob.isEmpty())
        delovi << QStringLiteral("Dobavljac = '") + vrednost(dob) + u'\'';
    broj(4, "Tip");
    broj(2, "Grupa");
    broj(3, "Kategorija");
    const QString uslov = delovi.join(QStringLiteral(" and "));
    if (!greska.isEmpty()) {
        // A list whose condition fails stays unfiltered.
        if (rsArtikli && rsArtikli->isOpen())
            rsArtikli->clearFilter();
        if (rsStanje && rsStanje->isOpen())
            rsStanje->clearFilter();
        MojModul::PrijaviGresku(QStringLiteral("Postavljanje Filtera"), 13, greska, true, false);
        return;
    }
    // The article list gets the condition without the location, which is added below for the stock
    // list alone.
    if (rsArtikli && rsArtikli->isOpen()) {
        rsArtikli->clearFilter();
        if (!uslov.isEmpty() && !rsArtikli->setFilter(uslov)) {
            rsArtikli->clearFilter();
            MojModul::PrijaviGresku(QStringLiteral("Postavljanje Filtera"), rsArtikli->lastError().number,
                                    rsArtikli->lastError().description, true, false);
        }
    }
    QString stanje = uslov;
    const QString obj = txtFilter[0]->text().trimmed();
    // The location is put in front of the shared condition: location 2 with group 3 gives Objekat
    // = '2' and Grupa = 3. With no other box filled the " and " is left out.
    if (!obj.isEmpty())
        stanje = QStringLiteral("Objekat = '") + vrednost(obj) + u'\''
                 + (uslov.isEmpty() ? QString() : QStringLiteral(" and ") + uslov);
    // Kept before testing whether the stock list is open, so the text is recorded even when there
    // is no list to filter yet.
    FilterTekst = stanje;
    if (rsStanje && rsStanje->isOpen()) {
        rsStanje->clearFilter();
        if (!stanje.isEmpty() && !rsStanje->setFilter(stanje)) {
            rsStanje->clearFilter();
            MojModul::PrijaviGresku(QStringLiteral("Postavljanje Filtera"), rsStanje->lastError().number,
                                    rsStanje->lastError().description, true, false);
        }
    }
}

void frmStanje::Check1_Click()
{
    if (!rsStanje || !rsStanje->isOpen())
        return;
    if (Check1->isChecked()) {
        const QString sada = rsStanje->hasFilter() ? rsStanje->filter().toString() : QString();
        // The stock condition is joined to the filter already set, so "Grupa = 3" becomes "Grupa =
        // 3 and Zalihe <> 0". Rows with negative stock remain, as only zero is excluded.
        rsStanje->setFilter(sada.isEmpty() ? QStringLiteral("Zalihe <> 0") : sada + QStringLiteral(" and Zalihe <> 0"));
    } else {
        rsStanje->clearFilter();
    }
}

// Sets a box from code and then runs its handler directly, because Qt's setChecked emits no
// clicked signal.
void frmStanje::postaviCheck(QCheckBox* box, bool stanje)
{
    // A box already in the wanted state is left alone. Running Check1's handler again would join
    // the Zalihe condition to the filter a second time.
    if (box->isChecked() == stanje)
        return;
    box->setChecked(stanje);
    if (box == Check1)
        Check1_Click();
    else if (box == chkRezerv)
        chkRezerv_Click();
    else if (box == chkMerge)
        chkMerge_Click();
}

} // namespace vrk::goods
