/*
 * Fills the tariff and category lists, proposes a code for an item, and lays out and prints the
 * item grid. PuniKategorije leaves the opened category set with its caller, and FormirajSifru
 * needs such an open set, whose current row it moves to find the numbering settings. PodesiGrid
 * and StampajSifarnik are tied by column order and captions: printing sets widths by position and
 * hides columns by caption.
 */
#include "master/items/ArtikliLite.h"

#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/PuniListu.h"
#include "master/items/ArtikalSifra.h"
#include "master/items/ArtikliPodaci.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/engine/TableDocument.h"
#include "reports/window/frmIzvestaji.h"

#include <QtWidgets/QComboBox>

namespace vrk::master::ArtikliLite {

bool PuniTarife(QComboBox* cboTarifa, ado::Connection& con)
{
    // The set lives only for this call. When it cannot be opened, the list keeps what it had.
    std::unique_ptr<ado::Recordset> rs = artikli::otvoriTarife(con);
    if (!rs)
        return false;
    MojModul::PuniListu(cboTarifa, QStringLiteral("Tarifa"), rs.get(), 0,
                        {QStringLiteral("Tarifa"), QStringLiteral("NazivTarife"), QStringLiteral("ZbirnaStopa")});
    return true;
}

void FormirajSifru(ado::Connection& con, ado::Recordset& rsKategorije, const QString& tekstKategorije,
                   ado::Recordset& rs0, int duzinaSifre)
{
    // The item set must stand on a row and the category set must have at least one; otherwise
    // nothing is proposed and neither set is moved.
    if (!rs0.isOpen() || rs0.bof() || rs0.eof() || !rsKategorije.isOpen() || rsKategorije.recordCount() == 0)
        return;
    const auto broj = sifra::brojKategorije(tekstKategorije);
    bool nadjena = false;
    rsKategorije.moveFirst();
    if (broj)
        for (; !rsKategorije.eof(); rsKategorije.moveNext())
            if (rsKategorije.value(QStringLiteral("Kategorija")).toLongLong() == *broj) {
                nadjena = true;
                break;
            }
    // A text without a category number, or with one that is not in the set, falls back to the
    // first category, whose settings are then used below.
    if (!nadjena)
        rsKategorije.moveFirst();
    sifra::Predlog p;
    // At length 10 the proposal comes from the category text alone, whatever the row's flag or the
    // edit mode. At other lengths it takes both a category with Autoinc set and an item being
    // added, so an existing item keeps its code.
    if (duzinaSifre == 10) {
        p = sifra::liteKategorija(con, tekstKategorije);
    } else if (rsKategorije.value(QStringLiteral("Autoinc")).toBool() && rs0.editMode() == ado::EditMode::Add) {
        p = sifra::litePoKategoriji(con, {rsKategorije.value(QStringLiteral("Prefiks")),
                                          rsKategorije.value(QStringLiteral("Brojac")),
                                          rsKategorije.value(QStringLiteral("Duzina")), true});
    }
    // Only the field is set; saving the row stays with the caller. Without a proposal the code
    // already in the row is left alone.
    if (p.uspeh)
        rs0.setValue(QStringLiteral("Artikal"), p.artikal);
}

bool PuniKategorije(QComboBox* cboKategorija, QComboBox* cboPg, bool osnovnaSredstva, ado::Connection& con,
                    std::unique_ptr<ado::Recordset>& rsKategorije, QString* why)
{
    // The caller's previous set is replaced even when opening fails, so pointers taken from it
    // earlier must not be used afterwards. On that failure why is not filled.
    rsKategorije = artikli::otvoriKategorijeLite(con);
    if (!rsKategorije)
        return false;
    PuniListuKategorija(cboKategorija, rsKategorije.get(), true);
    if (!osnovnaSredstva || !cboPg)
        return true;
    std::unique_ptr<ado::Recordset> grupe = artikli::otvoriPoreskeGrupe(con, why);
    // By now the category list is filled and its set is open, so false here does not mean that
    // nothing was loaded.
    if (!grupe)
        return false;
    MojModul::PuniListu(cboPg, QStringLiteral("Grupa"), grupe.get(), 0,
                        {QStringLiteral("Grupa"), QStringLiteral("Naziv"), QStringLiteral("Stopa")});
    return true;
}

// The numbering flag is a yes/no column kept as a small integer, which the
// generic list filling would show as a number.
void PuniListuKategorija(QComboBox* lista, ado::Recordset* rs, bool saBrojemIOznakom)
{
    // Clearing comes first, so a missing or closed set leaves an empty list rather than old
    // entries.
    lista->clear();
    if (!rs || !rs->isOpen())
        return;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QVariant k = rs->value(QStringLiteral("Kategorija"));
        const QString ime = rs->value(QStringLiteral("Ime")).toString();
        // Category 3 named "PICE" with numbering on reads "3 PICE  +", with two blanks before the
        // sign. The number is also stored as the entry's data, so it can be read without taking
        // the text apart.
        const QString tekst = saBrojemIOznakom
                                  ? k.toString() + u' ' + ime + u' '
                                        + (rs->value(QStringLiteral("Autoinc")).toInt() != 0 ? QStringLiteral(" +")
                                                                                              : QStringLiteral(" -"))
                                  : ime;
        lista->addItem(tekst, k.toInt());
    }
    // The loop ends past the last row, so the set is put back on its first one for whoever uses it
    // next.
    if (rs->recordCount() > 0)
        rs->moveFirst();
    // Qt makes the first entry added to an empty combo box current, so the selection has to be
    // removed explicitly.
    lista->setCurrentIndex(-1);
}

namespace {

DataGridColumn* kolona(DataGrid* grid, const QString& naslov, const QString& polje, int poravnanje, int sirina,
                       const QString& format = QString())
{
    DataGridColumn* c = grid->addColumn(naslov, polje);
    c->setAlignment(poravnanje);
    c->setWidth(sirina);
    if (!format.isEmpty())
        c->setNumberFormat(format);
    return c;
}

} // namespace

void dodajArtikalKolonu(DataGrid* grid)
{
    // The width follows the mask at 120 units a character, so a mask of 8 gives 960; without a
    // mask it is 850.
    const QString maska = app::konfiguracija().MaskaArtikalOpcija;
    DataGridColumn* c = kolona(grid, QStringLiteral("Artikal"), QStringLiteral("Artikal"), DataGridColumn::General,
                               maska.isEmpty() ? 850 : 120 * int(maska.size()));
    if (!maska.isEmpty()) {
        c->setEditMask(maska);
        c->setNumberFormat(QStringLiteral("Edit Mask"));
    }
}

void PodesiGrid(DataGrid* grid)
{
    if (!grid)
        return;
    // Old columns are removed first, so calling this again does not double them. Artikal and Naziv
    // must stay first and second, because StampajSifarnik widens columns 0 and 1 by position.
    grid->clearColumns();
    dodajArtikalKolonu(grid);
    kolona(grid, QStringLiteral("Naziv"), QStringLiteral("NazivArtikla"), DataGridColumn::General, 2250);
    kolona(grid, QStringLiteral("Jm"), QStringLiteral("Jm"), DataGridColumn::General, 450);
    kolona(grid, QStringLiteral("Tarifa"), QStringLiteral("Tarifa"), DataGridColumn::General, 494);
    kolona(grid, QStringLiteral("Cijena"), QStringLiteral("Cena"), DataGridColumn::Right, 900, app::opcije().FormatPrCena);
    kolona(grid, QStringLiteral("Kategorija"), QStringLiteral("Kategorija"), DataGridColumn::General, 824);
    grid->setAllowUpdate(true);
}

void StampajSifarnik(DataGrid* grid)
{
    if (!grid)
        return;
    auto* izv = new reports::frmIzvestaji;
    // The window deletes itself when closed and nothing here keeps a pointer to it, so it must not
    // be deleted elsewhere.
    izv->setAttribute(Qt::WA_DeleteOnClose);
    izv->Ekran = true;
    reports::TableDocument& d = izv->dokument();
    // 1.5 cm
    d.page.marginLeft = d.page.marginTop = d.page.marginBottom = 850;
    d.header = QStringLiteral("Šifarnik artikala||Strana %d");
    d.headerFont.name = QStringLiteral("Arial Narrow");
    d.headerFont.size = 8;
    // More than 15 columns turn the page before the title is written.
    if (grid->columnCount() > 15)
        d.page.landscape = true;
    d.start();
    // The font is a running state of the document: each paragraph takes what is set at that
    // moment, so these lines cannot be reordered freely.
    d.font.bold = true;
    d.font.size = 10;
    d.paragraph(QStringLiteral("Firma: ") + app::appState().NazivFirme);
    d.font.bold = false;
    d.paragraph(QStringLiteral("Mesto: ") + app::appState().MestoFirme);
    d.paragraph(QString());
    d.font.bold = true;
    d.font.size = 16;
    d.paragraph(QStringLiteral("Šifarnik artikala"));
    d.font.size = 10;
    d.paragraph(QString());
    d.font.bold = false;
    d.font.name = QStringLiteral("Arial Narrow");
    d.font.size = 10;
    // This and the hiding below act on the caller's own grid and are not undone here, so the
    // screen shows them too. Both have to come before the grid is written to the document.
    if (grid->columnCount() > 0)
        grid->column(0)->setWidth(1000);
    if (grid->columnCount() > 1)
        grid->column(1)->setWidth(3000);
    for (int i = 0; i < grid->columnCount(); ++i) {
        // Captions are compared in upper case, so "Kategorija" from PodesiGrid is hidden; renaming
        // that caption would bring the column into print. Hidden columns still counted towards the
        // 15 above.
        const QString ime = grid->column(i)->caption().toUpper();
        if (ime == QLatin1String("GRAMA") || ime == QLatin1String("KATEGORIJA") || ime == QLatin1String("GRUPA"))
            grid->column(i)->setVisible(false);
    }
    izv->grid(grid, false);
    d.end();
    // Modality is set before show because Qt does not apply a change to a window that is already
    // visible.
    izv->setWindowModality(Qt::ApplicationModal);
    izv->prikaziDokument();
    izv->show();
}

} // namespace vrk::master::ArtikliLite
