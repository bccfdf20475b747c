// Printing a grid through its own print engine, with the preview window's
// texts in the program's language.
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridPrinter.h"
#include "ui/grid/MojModulGrid.h"

namespace MojModulGrid {

namespace {

// The preview's texts by number, in this order; false at the first the
// printer refuses (the rest stay in the engine's own words).
bool PostaviTekstove(vrk::GridPrinter& p)
{
    static const struct { int broj; const char* tekst; } tekstovi[] = {
        {0, "&Stampa"}, {30, "P&odesi stranu"}, {28, "&Otvori"}, {29, "&Snimi kao"}, {52, "&Zatvori"},
        {1, "Stam&pa"}, {2, "&Izlaz"}, {3, "Pre&gled"}, {4, "&Uvecaj"}, {5, "&Smanji"},
        {6, "Smesti u pro&zor"}, {57, "Smesti u pro&zor sirinu"}, {7, "Pr&va strana"},
        {8, "&Prethodna strana"}, {9, "&Naredna strana"}, {10, "Za&dnja strana"},
        {11, "Stampaj &odredjene strane"}, {12, "Stampaj &trenutnu stranu"}, {13, "Stampa strana"},
        {14, "Stampa odredjenih strana"}, {15, "U redu"}, {16, "Odustani"}, {17, "Stampa"}, {18, "Povecaj"},
        {19, "Smanji"}, {20, "Prilagodi velicinu prozoru"}, {55, "Prilagodi velicinu prozoru po sirini"},
        {21, "Faktor uvecanja"}, {22, "Prva strana"}, {23, "Prethodna strana"}, {24, "Naredna strana"},
        {25, "Poslednja strana"}, {26, "Trenutna strana"}, {27, "Zaustavi numerisanje strana"}};
    for (const auto& t : tekstovi)
        if (!p.setMenuText(t.broj, QString::fromUtf8(t.tekst)))
            return false;
    return true;
}

struct IzgledKolone
{
    QColor pozadina, tekst, pozadinaNaslova, tekstNaslova;
    bool svojFont = false;
    QFont font;
};

} // namespace

void StampajGrid(vrk::DataGrid* grid, const QString& naslov, bool pregled, qint16& kopije)
{
    if (!grid)
        return;
    // The print is black on white whatever colours the form gives its grid.
    QList<IzgledKolone> izgled;
    for (int c = 0; c < grid->columnCount(); ++c) {
        vrk::DataGridColumn* k = grid->column(c);
        izgled.append({k->backColor(), k->foreColor(), k->headBackColor(), k->headForeColor(), k->hasOwnFont(),
                       k->font()});
        k->setBackColor(Qt::white);
        k->setHeadBackColor(Qt::white);
        k->setForeColor(Qt::black);
        k->setHeadForeColor(Qt::black);
    }
    vrk::GridPrinter p(grid);
    PostaviTekstove(p);
    if (kopije > 0)
        p.setNumberOfCopies(kopije);
    p.setRepeatColumnHeaders(true);
    p.setPageHeader(naslov);
    QFont f = grid->font();
    f.setPointSizeF(16);
    p.setPageHeaderFont(f);
    p.setCountPages(true);
    p.setPageFooter(QStringLiteral("Strana \\p od \\P"));
    p.setMargins(570, 850, 570, 850);
    p.setPreviewMaximized(true);
    p.setPreviewCaption(naslov);
    const bool ok = pregled ? p.preview() : p.printDirect();
    // The grid looks as before, also after a failed print.
    for (int c = 0; c < grid->columnCount() && c < izgled.size(); ++c) {
        vrk::DataGridColumn* k = grid->column(c);
        const IzgledKolone& i = izgled.at(c);
        k->setBackColor(i.pozadina);
        k->setForeColor(i.tekst);
        k->setHeadBackColor(i.pozadinaNaslova);
        k->setHeadForeColor(i.tekstNaslova);
        if (i.svojFont)
            k->setFont(i.font);
    }
    if (!ok)
        vrk::showMessage(QStringLiteral("Greška u inicijalizaciji štampača. Tabelu nije moguće odštampati.\n")
                             + p.lastError() + QLatin1Char('\n') + QString::number(p.lastErrorNumber()),
                         vrk::MsgOkOnly);
}

} // namespace MojModulGrid
