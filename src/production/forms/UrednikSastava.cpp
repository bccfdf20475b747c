/*
 * Builds the editors' grids, checks the item code and quantity typed into a line, and sets the
 * column width and print margins. The two checks tell their own refusal, so a caller only has to
 * stop on false. The price check works on the shared item object, which procitajSifruArtikla
 * leaves on the item found.
 */
#include "production/forms/UrednikSastava.h"
#include "production/forms/SifraArtikla.h"

#include "core/launch/RunControls.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/engine/TableDocument.h"

namespace vrk::production {

DataGrid* mrezaUrednika(QWidget* roditelj, const char* ime, const QString& natpis,
                        std::initializer_list<KolonaUrednika> kolone)
{
    auto* g = new DataGrid(roditelj);
    g->setObjectName(QLatin1String(ime));
    g->setCaption(natpis);
    // The item finder writes the picked item into this grid's item column.
    g->setProperty("Tag", QStringLiteral("Grid/Artikal"));
    g->setAllowAddNew(true);
    g->setAllowUpdate(true);
    g->setAllowDelete(true);
    for (const KolonaUrednika& k : kolone) {
        DataGridColumn* c = g->addColumn(QString::fromUtf8(k.natpis), QLatin1String(k.polje));
        // The first character is read, so format must not be null; an empty string means no number
        // format.
        if (*k.format)
            c->setNumberFormat(QLatin1String(k.format));
        c->setLocked(!k.izmena);
        if (k.skrivena)
            c->setVisible(false);
    }
    return g;
}

bool nabavnaCenaUnetog(const QString& tekst, const QString& objekat, const QString& poruka, Money& cena,
                       const QString& naslov)
{
    master::clsArtikal* art = master::cArtikal();
    // The shared object may still stand on another window's location, so it is switched before the
    // item is loaded.
    if (art && art->Objekat() != objekat)
        art->setObjekat(objekat);
    // An empty code is refused as before, on the status bar; a code that
    // names no item is told with what was typed.
    if (!art || tekst.trimmed().isEmpty()) {
        app::statusText(poruka);
        return false;
    }
    if (!procitajSifruArtikla(tekst, poruka, naslov))
        return false;
    // Reached only with a valid code; on a refusal cena keeps the caller's value.
    cena = art->NabCena(QString(), 0);
    return true;
}

bool kolicinaUneta(const QString& tekst)
{
    bool broj = false;
    QString t = tekst.trimmed();
    t.replace(u',', u'.').toDouble(&broj);
    if (!broj)
        app::statusText(QStringLiteral("Količina se mora uneti"));
    return broj;
}

void lineNisuOtvorene(ado::Connection& con, const ado::Recordset& rs)
{
    // SQLSTATE 42S02 means that the table does not exist. It is looked for before the errors are
    // cleared.
    const bool nema = rs.lastError().sqlState == u"42S02"
                      || (!con.errors().isEmpty() && con.errors().first().sqlState == u"42S02");
    con.clearErrors();
    if (nema)
        MojModul::PrikaziPoruku(QStringLiteral("Ne postoje tabele za unos normativa"), MsgCritical);
}

void rastegniKolonu(DataGrid* g, int kolona, int rezerva)
{
    if (!g || kolona >= g->columnCount())
        return;
    // Twips of a 96-dpi screen.
    int ostatak = g->width() * 15 - rezerva;
    // For example, a grid 600 pixels wide has 9000 twips; with a reserve of 500 and other visible
    // columns of 3000, the column gets 5500.
    for (int i = 0; i < g->columnCount(); ++i)
        if (i != kolona && g->column(i)->isVisible())
            ostatak -= g->column(i)->width();
    // With 300 twips (20 pixels) or less to spare the column keeps its present width.
    if (ostatak > 300)
        g->column(kolona)->setWidth(ostatak);
}

void marginePrintaUrednika(reports::TableDocument& d)
{
    // In twips, about 567 to the centimetre; the right margin is left as it was.
    d.page.marginLeft = 567;
    d.page.marginTop = d.page.marginBottom = 850;
}

} // namespace vrk::production
