/*
 * Builds, lays out and drives the window of a document editor: panels under a tab strip, the
 * header list on the first, the header frame with the lines grid and a floating article box on the
 * second. The window holds the widgets and passes them in, mostly through DeloviUrednika. State
 * that outlives a call includes a property on the tab strip, the model of the list and the code
 * mode in the configuration. Key handlers tell by their result or `proguta` whether the key is
 * used up. Layout steps run inside korak, so one that throws does not stop the next.
 */
#include "commercial/editor/OkvirUrednika.h"

#include "commercial/editor/OblikPorudzbe.h"
#include "core/registry/StanjeArtikla.h"
#include "core/settings/Konfiguracija.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/FormKeys.h"
#include "platform/widgets/LeaveCheck.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "platform/widgets/Twips.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/grid/UnosArtikla.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <cstdlib>

namespace vrk::commercial {

DataGrid* napraviOkvire(QWidget* forma, QWidget** okviri, int broj)
{
    // `broj` must be at least 1, as the list goes on panel 0. The form is the parent of the panels
    // and deletes them; the array only borrows the pointers. A panel is disabled as well as moved
    // away so that Tab cannot reach controls out of view.
    for (int i = 0; i < broj; ++i) {
        okviri[i] = new QWidget(forma);
        okviri[i]->setObjectName(QStringLiteral("picOkvir_%1").arg(i));
        okviri[i]->move(twipsToPixelsX(kVanPogleda), 0);
        okviri[i]->setEnabled(false);
    }
    auto* lista = new DataGrid(okviri[0]);
    lista->setObjectName(QStringLiteral("grid"));
    lista->setAllowAddNew(false);
    lista->setAllowDelete(false);
    lista->setAllowUpdate(false);
    return lista;
}

void napraviPoljaStavki(QWidget* okvir, const QWidget* zaglavlje, DataGrid*& stavke, MaskedLineEdit*& txtArtikal,
                        QLineEdit*& mskNaziv)
{
    // The grid is created before the box and the name because later siblings stand above earlier
    // ones in Qt, and both must show over the grid. The 2500 twips are a starting height;
    // rasporediUrednik gives the real one.
    stavke = new DataGrid(okvir);
    stavke->setObjectName(QStringLiteral("grdStavke"));
    stavke->setGeometry(0, zaglavlje->height(), zaglavlje->width(), twipsToPixelsY(2500));
    txtArtikal = new MaskedLineEdit(okvir);
    txtArtikal->setObjectName(QStringLiteral("txtArtikal"));
    txtArtikal->hide();
    mskNaziv = new QLineEdit(okvir);
    mskNaziv->setObjectName(QStringLiteral("mskNaziv"));
    mskNaziv->setReadOnly(true);
    mskNaziv->setFocusPolicy(Qt::NoFocus);
    mskNaziv->hide();
}

void tasteriUrednika(QWidget* forma, const std::function<bool(QWidget*, QKeyEvent*)>& dole,
                     const std::function<bool(QWidget*, QKeyEvent*)>& pritisak)
{
    // Both handlers are captured by value, since the installed filter outlives this call. If
    // `dole` throws, `proguta` is still false and `pritisak` gets its turn at the key.
    installFormKeyHandler(forma, [dole, pritisak](QWidget* kontrola, QKeyEvent* e) {
        bool proguta = false;
        korak([&] { proguta = dole(kontrola, e); });
        if (!proguta && pritisak)
            korak([&] { proguta = pritisak(kontrola, e); });
        return proguta;
    });
}

void proveravajUnos(QObject* vlasnik, MaskedLineEdit* txtArtikal, const std::function<bool()>& proveri)
{
    // The flag is shared because the connection outlives this function. `proveri` may open a
    // message or move the focus, which makes the box fire validate again; that nested call returns
    // early and leaves `odustani` as it was.
    auto uProveri = std::make_shared<bool>(false);
    QObject::connect(LeaveCheck::of(txtArtikal), &LeaveCheck::validate, vlasnik, [uProveri, proveri](bool* odustani) {
        if (*uProveri)
            return;
        *uProveri = true;
        *odustani = !proveri();
        *uProveri = false;
    });
}

bool dugmeSpremno(const QList<QPushButton*>& dugmad, int i)
{
    // The range test comes first, so the -1 that dugmeFakture gives for "none" answers false
    // instead of indexing the list.
    return i >= 0 && i < dugmad.size() && dugmad[i]->isEnabled();
}

void rasporediUrednik(const DeloviUrednika& d, int detalji, const std::function<void()>& izborJezicka)
{
    QWidget* forma = d.forma;
    // Stays 0 if placing the bar throws; the tabs then start at the top, below the gap alone.
    int navigator = 0;
    korak([&] {
        d.traka->setGeometry(0, 0, forma->width(), d.traka->sizeHint().height());
        navigator = d.traka->height();
    });
    const int razmak = twipsToPixelsY(60);
    korak([&] {
        // std::abs keeps the height from going negative on a form shorter than the bar: form 20,
        // bar 30 and gap 4 give 14.
        d.tabovi->setGeometry(0, navigator + razmak, forma->width(), std::abs(forma->height() - navigator - razmak));
    });
    // The tab strip's client area: below its tabs.
    const int vrhTabova = d.tabovi->y() + d.tabovi->sizeHint().height();
    // The page shown stands 60 twips in from the left; it ends at the form's
    // right edge.
    const QRect klijent(0, vrhTabova, forma->width() - twipsToPixelsX(60), std::max(0, forma->height() - vrhTabova));
    // The count comes from the tab strip, so `okviri` needs a panel for each tab, and at least
    // two, as the first two are used below. The list, header and lines take their sizes from the
    // panels, so the panels are sized first.
    for (int i = d.tabovi->count() - 1; i >= 0; --i)
        korak([&] { d.okviri[i]->setGeometry(klijent); });
    QWidget* prvi = d.okviri[0];
    QWidget* drugi = d.okviri[1];
    korak([&] { d.lista->setGeometry(0, twipsToPixelsY(30), prvi->width(), prvi->height() - twipsToPixelsY(60)); });
    korak([&] { d.zaglavlje->resize(drugi->width(), d.zaglavlje->height()); });
    korak([&] {
        d.stavke->setGeometry(0, d.zaglavlje->height(), drugi->width(),
                              std::abs(drugi->height() - d.zaglavlje->height() - razmak));
    });
    // Runs after the lines have their new width, from which the remainder is worked out. A
    // remainder of zero or less leaves the name column as wide as it was.
    korak([&] {
        if (DataGridColumn* naziv = d.stavke->column(QStringLiteral("Naziv Artikla"))) {
            const int sirina = preostaloZaNaziv(d.stavke);
            if (sirina > 0)
                naziv->setWidth(sirina);
        }
        d.stavke->update();
    });
    // QTabBar signals a change only when the index really changes, so on an already selected tab
    // the switch is called by hand. The two moves come after it to have the last word on where the
    // panels stand.
    korak([&] {
        if (d.tabovi->currentIndex() != detalji)
            d.tabovi->setCurrentIndex(detalji);  // runs the tab switch
        else if (izborJezicka)
            izborJezicka();
        prvi->move(twipsToPixelsX(kVanPogleda), prvi->y());
        drugi->move(twipsToPixelsX(60), drugi->y());
    });
}

void rasporediSaStatusom(const DeloviUrednika& d, QWidget* status, const std::function<void()>& izborJezicka)
{
    // Must come first: the label is placed from the header width that this call sets.
    rasporediUrednik(d, 1, izborJezicka);
    korak([&] {
        status->move(d.zaglavlje->width() - twipsToPixelsX(200) - status->width(), status->y());
    });
}

void prikaziJezicak(const DeloviUrednika& d)
{
    // With no tab selected the index is -1, matches no panel, and all of them go away.
    const int izabran = d.tabovi->currentIndex();
    for (int i = 0; i < d.tabovi->count(); ++i)
        korak([&] {
            const bool ovaj = izabran == i;
            d.okviri[i]->move(twipsToPixelsX(ovaj ? 60 : kVanPogleda), d.okviri[i]->y());
            d.okviri[i]->setEnabled(ovaj);
            d.okviri[i]->setVisible(ovaj);
        });
}

bool stavkeUpisanePreJezicka(QTabBar* tabovi, DataGrid* stavke)
{
    // The property holds the last tab accepted here, since the strip already reports the new one.
    // It is invalid on the first call, when there is no tab to go back to.
    const QVariant bio = tabovi->property("vrkJezicakStavki");
    const int izabran = tabovi->currentIndex();
    if (bio.isValid() && bio.toInt() == izabran)
        return true;
    // The lines are still shown on the tab being left while its switch runs.
    if (stavke && stavke->isVisible()) {
        // The check of the focused box runs before the grid commits, so a refused article code
        // stops the line from being written.
        bool upisano = true;
        QWidget* fokus = QApplication::focusWidget();
        if (fokus && stavke->parentWidget() && stavke->parentWidget()->isAncestorOf(fokus))
            if (auto* provera = fokus->findChild<LeaveCheck*>(QString(), Qt::FindDirectChildrenOnly);
                provera && provera->isEnabled() && !provera->check())
                upisano = false;
        if (upisano)
            upisano = stavke->commitPendingEdit();
        // Example: tab 1 is recorded, the user picks 0 and the grid refuses the line; the strip
        // goes back to 1 and the property still says 1. Signals are blocked so that going back
        // does not start another switch.
        if (!upisano && bio.isValid()) {
            const QSignalBlocker tiho(tabovi);
            tabovi->setCurrentIndex(bio.toInt());
            return false;
        }
    }
    tabovi->setProperty("vrkJezicakStavki", izabran);
    return true;
}

void postaviKoloneStavki(DataGrid* g, const QList<KolonaStavke>& kolone)
{
    // Cleared first, so a second call replaces the columns instead of adding to them.
    g->clearColumns();
    for (int i = 0; i < kolone.size(); ++i) {
        const KolonaStavke& k = kolone[i];
        DataGridColumn* c = g->addColumn(k.naslov, k.polje);
        c->setWidth(k.sirina);
        c->setAlignment(k.poravnanje == 1 ? Qt::AlignRight : k.poravnanje == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
        c->setVisible(k.prikazana);
        c->setAllowFocus(k.ulaz);
        c->setLocked(k.samoCitanje);
        if (!k.format.isEmpty())
            c->setNumberFormat(k.format);
        // promeniNacinSifre also works on column 0, so the article column must stay first in
        // `kolone`.
        if (i == 0)
            MojModulGrid::PostaviKolonuArtikla(c, false);
    }
    g->setAllowAddNew(false);
    g->setAllowDelete(false);
    g->setAllowUpdate(false);
    g->setColumnFooters(true);
    g->setVisible(true);
    DataGridColumn* naziv = g->column(QStringLiteral("Naziv Artikla"));
    // Measured only now, when the widths and visibility of the other columns are set.
    const int sirina = preostaloZaNaziv(g);
    if (naziv && sirina > 0)
        naziv->setWidth(sirina);
    g->update();
}

int preostaloZaNaziv(const DataGrid* g)
{
    DataGridColumn* naziv = g->column(QStringLiteral("Naziv Artikla"));
    if (!naziv)
        return 0;
    // With a grid of 9000 twips and other shown columns of 950, 1200 and 1000, the name gets 9000
    // - (3150 + 600) = 5250. Hidden columns do not count. The result can be negative, so callers
    // test it before use.
    int ostale = 0;
    for (int i = 0; i < g->columnCount(); ++i)
        if (g->column(i)->isVisible() && g->column(i) != naziv)
            ostale += g->column(i)->width();
    return pixelsToTwipsX(g->width()) - (ostale + 600);
}

void promeniNacinSifre(QWidget* forma, DataGrid* g, MaskedLineEdit* txtArtikal)
{
    DataGridColumn* c = g->column(0);
    if (!c)
        return;
    // The caption is the mode: anything but "Barkod" switches to barcodes, so changing that
    // caption elsewhere would break the toggle.
    const bool barkod = c->caption() != QLatin1String("Barkod");
    c->setCaption(barkod ? QStringLiteral("Barkod") : QStringLiteral("Sifra"));
    c->setDataField(barkod ? QStringLiteral("Barkod") : QStringLiteral("Sifra"));
    // The mask and number format of one kind of code must not be applied to the other.
    c->setEditMask(QString());
    c->setNumberFormat(QString());
    c->setWidth(barkod ? 1680 : 950);
    app::konfiguracija().ArtikalBarkodSifra = barkod ? 1 : 2;
    // The box is kept 10 twips wider than the column it covers, so these widths change together
    // with those above.
    txtArtikal->resize(twipsToPixelsX(barkod ? 1690 : 960), txtArtikal->height());
    txtArtikal->setMask(QString());
    txtArtikal->setMaxLength(13);
    Module1::SakrijUnosArtikla(forma);
}

void tasteriStavki(QWidget* forma, DataGrid* g, MaskedLineEdit* txtArtikal, QKeyEvent* e, bool* proguta,
                   int porukaPrekid, const std::function<void()>& trazi)
{
    if (e->key() == Qt::Key_B && e->modifiers() == Qt::ControlModifier) {
        // Where barcodes are not in use the key is not eaten and goes on to the grid.
        if (!app::konfiguracija().Barkod)
            return;
        *proguta = true;
        QCoreApplication::processEvents();
        promeniNacinSifre(forma, g, txtArtikal);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // `proguta` stays false, so the grid still receives Escape itself; dropping the line is
        // left to whoever handles the posted message.
        g->postMessage(porukaPrekid);
        return;
    }
    // Compared by text, so the plus of the main keyboard and of the number pad both match.
    if (e->text() == QLatin1String("+")) {
        *proguta = true;
        return;
    }
    if (e->key() == Qt::Key_F && e->modifiers() == Qt::ControlModifier) {
        *proguta = true;
        trazi();
    }
}

void izaberiNadjenuStavku(DataGrid* g, int red)
{
    g->setFocus();
    // Only the first selected row is cleared, which relies on no more than one being selected.
    const QList<int> izabrani = g->selectedRows();
    if (!izabrani.isEmpty())
        g->selectRow(izabrani.first(), false);
    g->setCurrentRow(red);
    g->selectRow(red, true);
    g->update();
}

void odbaciStavku(QWidget* forma, DataGrid* g, ado::Recordset* rs, QWidget* navigator)
{
    // Read before cancelEdit, which ends the very state being asked about; the choice of focus at
    // the end depends on it.
    const bool bilo = g->isEditing() || g->isRowChanged();
    g->cancelEdit();
    if (!rs || !rs->isOpen())
        return;
    // cancelUpdate is called only on a current record with an edit or an added line pending.
    if (!rs->bof() && !rs->eof()
        && (rs->editMode() == ado::EditMode::InProgress || rs->editMode() == ado::EditMode::Add))
        rs->cancelUpdate();
    if (QWidget* box = forma->findChild<QWidget*>(QStringLiteral("txtArtikal")); box && box->isVisible())
        Module1::SakrijUnosArtikla(forma);
    if (bilo)
        g->setFocus();
    else
        navigator->setFocus();
}

void listaNaJezicku(bool tabela, DataGrid* lista, ado::Recordset* rs0, std::unique_ptr<ado::RecordsetModel>& model)
{
    if (tabela) {
        lista->setVisible(true);
        // The model is made once and belongs to the caller's pointer; the grid only borrows it, so
        // `model` must live as long as it is bound.
        if (!lista->model() && rs0) {
            model = std::make_unique<ado::RecordsetModel>(rs0);
            lista->setModel(model.get());
        }
    } else if (lista->model()) {
        // The grid lets go of the model before it is destroyed, or it would point at freed memory.
        lista->setModel(nullptr);
        model.reset();
    }
}

bool listaNaJezicku(const QString& kljuc, DataGrid* lista, ado::Recordset* rs0,
                    std::unique_ptr<ado::RecordsetModel>& model)
{
    const bool tabela = kljuc == QLatin1String("Tabela");
    if (!tabela && kljuc != QLatin1String("Detalji"))
        return false;
    listaNaJezicku(tabela, lista, rs0, model);
    return true;
}

bool pageDownNaNavigator(const QWidget* fokus, const DataGrid* stavke, QWidget* navigator)
{
    if (!fokus || jeU(fokus, stavke))
        return false;
    // With the navigator hidden the focus stays put, yet the key is still eaten.
    if (navigator->isVisible())
        navigator->setFocus();
    return true;
}

bool f3UnosArtikla(QWidget* forma, const QWidget* fokus, const DataGrid* stavke, MaskedLineEdit* txtArtikal)
{
    if (!jeU(fokus, stavke))
        return false;
    // A box already open is only focused, not opened again.
    if (!(txtArtikal->isVisible() && txtArtikal->isEnabled()))
        Module1::PrikaziUnosArtikla(forma, 0, false);
    txtArtikal->setFocus();
    return true;
}

bool enterIliEscape(QWidget* forma, const QWidget* fokus, DataGrid* stavke, MaskedLineEdit* txtArtikal,
                    QWidget* navigator, const QKeyEvent* e, bool nazadUStavke)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        MojModul::PosaljiTab();
        return true;
    }
    if (e->key() != Qt::Key_Escape)
        return false;
    // Tested before the lines because the box is a child of the panel, not of the grid: jeU would
    // put it outside the lines and send the focus to the navigator.
    if (fokus == txtArtikal) {
        Module1::SakrijUnosArtikla(forma);
        if (nazadUStavke)
            stavke->setFocus();
    } else if (!jeU(fokus, stavke)) {
        navigator->setFocus();
    }
    return false;
}

void unosArtiklaTasterom(QWidget* forma, MaskedLineEdit* txtArtikal, int taster)
{
    if (taster != '*') {
        Module1::PrikaziUnosArtikla(forma, taster, false);
        return;
    }
    // The box is open and focused before the search starts, as the search puts its result there.
    Module1::PrikaziUnosArtikla(forma, 0, false);
    txtArtikal->setFocus();
    Module1::PrikaziStanjeArtikla();
}

} // namespace vrk::commercial
