#include "commercial/editor/OkvirUrednika.h"

#include "core/settings/Konfiguracija.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "platform/widgets/Twips.h"
#include "ui/grid/UnosArtikla.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QTabBar>

#include <cstdlib>

namespace vrk::commercial {

void rasporediUrednik(const DeloviUrednika& d, int detalji, const std::function<void()>& izborJezicka)
{
    QWidget* forma = d.forma;
    int navigator = 0;
    korak([&] {
        d.traka->setGeometry(0, 0, forma->width(), d.traka->sizeHint().height());
        navigator = d.traka->height();
    });
    const int razmak = twipsToPixelsY(60);
    korak([&] {
        d.tabovi->setGeometry(0, navigator + razmak, forma->width(), std::abs(forma->height() - navigator - razmak));
    });
    // The tab strip's client area: below its tabs.
    const int vrhTabova = d.tabovi->y() + d.tabovi->sizeHint().height();
    const QRect klijent(0, vrhTabova, forma->width(), std::max(0, forma->height() - vrhTabova));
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
    korak([&] {
        if (DataGridColumn* naziv = d.stavke->column(QStringLiteral("Naziv Artikla"))) {
            const int sirina = preostaloZaNaziv(d.stavke);
            if (sirina > 0)
                naziv->setWidth(sirina);
        }
        d.stavke->update();
    });
    korak([&] {
        if (d.tabovi->currentIndex() != detalji)
            d.tabovi->setCurrentIndex(detalji);  // runs the tab switch
        else if (izborJezicka)
            izborJezicka();
        prvi->move(twipsToPixelsX(kVanPogleda), prvi->y());
        drugi->move(twipsToPixelsX(60), drugi->y());
    });
}

void prikaziJezicak(const DeloviUrednika& d)
{
    const int izabran = d.tabovi->currentIndex();
    for (int i = 0; i < d.tabovi->count(); ++i)
        korak([&] {
            const bool ovaj = izabran == i;
            d.okviri[i]->move(twipsToPixelsX(ovaj ? 60 : kVanPogleda), d.okviri[i]->y());
            d.okviri[i]->setEnabled(ovaj);
            d.okviri[i]->setVisible(ovaj);
        });
}

int preostaloZaNaziv(const DataGrid* g)
{
    DataGridColumn* naziv = g->column(QStringLiteral("Naziv Artikla"));
    if (!naziv)
        return 0;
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
    const bool barkod = c->caption() != QLatin1String("Barkod");
    c->setCaption(barkod ? QStringLiteral("Barkod") : QStringLiteral("Sifra"));
    c->setDataField(barkod ? QStringLiteral("Barkod") : QStringLiteral("Sifra"));
    c->setEditMask(QString());
    c->setNumberFormat(QString());
    c->setWidth(barkod ? 1680 : 950);
    app::konfiguracija().ArtikalBarkodSifra = barkod ? 1 : 2;
    txtArtikal->resize(twipsToPixelsX(barkod ? 1690 : 960), txtArtikal->height());
    txtArtikal->setMask(QString());
    txtArtikal->setMaxLength(13);
    Module1::SakrijUnosArtikla(forma);
}

void tasteriStavki(QWidget* forma, DataGrid* g, MaskedLineEdit* txtArtikal, QKeyEvent* e, bool* proguta,
                   int porukaPrekid, const std::function<void()>& trazi)
{
    if (e->key() == Qt::Key_B && e->modifiers() == Qt::ControlModifier) {
        if (!app::konfiguracija().Barkod)
            return;
        *proguta = true;
        QCoreApplication::processEvents();
        promeniNacinSifre(forma, g, txtArtikal);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        g->postMessage(porukaPrekid);
        return;
    }
    if (e->text() == QLatin1String("+")) {
        *proguta = true;
        return;
    }
    if (e->key() == Qt::Key_F && e->modifiers() == Qt::ControlModifier) {
        *proguta = true;
        trazi();
    }
}

void odbaciStavku(QWidget* forma, DataGrid* g, ado::Recordset* rs, QWidget* navigator)
{
    const bool bilo = g->isEditing() || g->isRowChanged();
    g->cancelEdit();
    if (!rs || !rs->isOpen())
        return;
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

} // namespace vrk::commercial
