#include "ui/grid/MojModulGrid.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/PodesiFont.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/FooterHeader.h"
#include "ui/grid/GridAlat.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <cmath>

namespace MojModulGrid {

namespace {
FontChooser& chooser()
{
    static FontChooser c = [](QFont& font) {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, font, QApplication::activeWindow());
        if (ok)
            font = f;
        return ok;
    };
    return c;
}

void applyFont(QWidget* control, const QString& name, double size, bool bold)
{
    QFont f = control->font();
    f.setFamily(name);
    if (size > 0)
        f.setPointSizeF(size);
    f.setBold(bold);
    control->setFont(f);
}
}

void postaviIzborFonta(FontChooser c)
{
    chooser() = std::move(c);
}

void UkljuciFilterGrida(bool bTrazi, QWidget* control, vrk::ado::Recordset* rs)
{
    auto& tool = cGrid();
    tool = GridAlat::napravi();
    if (!tool)
        return;
    auto* grid = qobject_cast<vrk::DataGrid*>(control);
    if (!grid)
        return; // not a grid: the new tool stays unbound
    if (rs)
        tool->setRsGrid(rs);
    tool->setGrdTabela(grid);
    tool->setBTrazi(bTrazi);
    tool->FilterBar();
}

void UkljuciFilterGridaTrazi(QWidget* grid, vrk::ado::Recordset* rs)
{
    UkljuciFilterGrida(true, grid, rs);
}

void BrisiRedAktivnogGrida()
{
    vrk::DataGrid* grid = vrk::DataGrid::fromWidget(QApplication::focusWidget());
    if (!grid)
        return;
    auto& tool = cGrid();
    if (!tool)
        tool = GridAlat::napravi();
    if (!tool)
        return;
    tool->setGrdTabela(grid);
    tool->Delete();
}

void PodesiSirineKolona(vrk::DataGrid* grid)
{
    if (grid && grid->model())
        grid->autoSizeColumns();
}

void PostaviFontKontrole(QWidget* control, bool choose)
{
    if (!control)
        return;
    auto& s = vrk::app::appState();
    const QString section = QStringLiteral("Font ") + control->objectName();
    if (choose) {
        QFont f = control->font();
        if (!chooser() || !chooser()(f))
            return;
        s.FontIme = f.family();
        s.FontVelicina = float(f.pointSizeF());
        s.FontBold = f.bold() ? -1 : 0;
        applyFont(control, s.FontIme, s.FontVelicina, s.FontBold != 0);
        MojModul::PodesiFont(true, section);
        return;
    }
    MojModul::PodesiFont(false, section);
    if (s.FontIme.isEmpty())
        return;
    applyFont(control, s.FontIme, s.FontVelicina, s.FontBold != 0);
    // The grid's headings and footers stay small.
    if (auto* grid = qobject_cast<vrk::DataGrid*>(control)) {
        QFont small = grid->view()->horizontalHeader()->font();
        small.setPointSize(8);
        grid->view()->horizontalHeader()->setFont(small);
        for (vrk::FooterHeader* footer : grid->findChildren<vrk::FooterHeader*>()) {
            QFont f = footer->font();
            f.setPointSize(8);
            footer->setFont(f);
        }
    }
}

void PostaviKolonuArtikla(vrk::DataGridColumn* column, bool formatOnly)
{
    const auto& k = vrk::app::konfiguracija();
    const int mode = k.ArtikalBarkodSifra;
    if (!formatOnly) {
        struct Mode { const char* field; const char* caption; bool mask; };
        static const Mode modes[5] = {{"Artikal", "Artikal", true}, {"Barkod", "Barkod", false},
                                      {"Sifra", "Sifra", false}, {"SifraKodDobavljaca", "SKU", false},
                                      {"KatBroj", "Kat.Broj", false}};
        if (mode >= 0 && mode <= 4) {
            column->setDataField(QLatin1String(modes[mode].field));
            column->setCaption(QLatin1String(modes[mode].caption));
            column->setEditMask(modes[mode].mask ? k.MaskaArtikal : QString());
        }
    }
    const QString editMask = QStringLiteral("Edit Mask");
    int width = 0;
    if (formatOnly) {
        column->setEditMask(mode == 0 ? k.MaskaArtikal : QString());
        column->setNumberFormat(mode == 0 ? editMask : QString());
        width = 840;
    } else if (mode == 1) {
        column->setNumberFormat(QString());
        width = 1680;
    } else if (!k.MaskaArtikal.isEmpty()) {
        column->setNumberFormat(mode == 0 ? editMask : QString());
        width = int(k.MaskaArtikal.size() + 1) * 130;
    } else {
        column->setNumberFormat(QString());
        width = (k.DuzinaSifre + 1) * 120;
    }
    column->setAlignment(vrk::DataGridColumn::Left);
    column->setVisible(true);
    column->setWidth(std::max(width, 600));
}

QVariantList DajSelektovaneRedove(vrk::ado::Recordset* rs, vrk::DataGrid* grid)
{
    QVariantList out;
    if (!rs || !grid)
        return out;
    auto clone = rs->clone();
    for (const QVariant& b : grid->selectedBookmarks())
        if (clone->setBookmark(b.toLongLong()))
            out << QVariant::fromValue(clone->bookmark());
    return out;
}

} // namespace MojModulGrid
