#include "production/forms/SifraArtikla.h"
#include "production/forms/OdbijanjeNaStatusu.h"

#include "core/launch/RunControls.h"
#include "master/items/clsArtikal.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QTableView>

namespace vrk::production {

QString porukaNeispravneSifre(const QString& neispravna, const QString& tekst)
{
    return QStringLiteral("%1: \"%2\" nije šifra nijednog artikla. Upišite šifru artikla (broj iz šifarnika artikala).")
        .arg(neispravna, tekst);
}

std::optional<qint32> procitajSifruArtikla(const QString& tekst, const QString& neispravna, const QString& naslov,
                                           bool uKutiji)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return 0;
    bool broj = false;
    const qint32 id = t.toInt(&broj);
    master::clsArtikal* art = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    if (broj && id > 0 && art) {
        art->setSifraIzBaze(id);
        // The item's name replaces the words of an earlier refusal.
        if (art->Sifra() == id) {
            app::statusText(art->NazivArtikla);
            return id;
        }
    }
    // The status bar keeps the window's own words; the box says what was
    // typed and what a code is.  A cell left by a press of the mouse is told
    // on the status bar alone: a box would swallow the click (a button, the
    // window's close), and the way out asks again, in a box.
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        uKutiji = false;
    app::statusText(uKutiji ? neispravna : porukaNeispravneSifre(neispravna, t));
    if (uKutiji)
        MojModul::PrikaziPoruku(porukaNeispravneSifre(neispravna, t), MsgExclamation, naslov);
    return std::nullopt;
}

void recimoNeispravnuSifru(DataGrid* g, int kolona, const QString& neispravna)
{
    skidajOdbijanjaGrida(g);
    QObject::connect(g, &DataGrid::error, g, [g, kolona, neispravna](int broj, bool* prikazi, const QString&) {
        if (broj != DataGrid::ErrUnfitValue || !*prikazi || g->currentColumn() != kolona)
            return;
        // The text is still in the cell's editor, which keeps it.
        for (auto* e : g->view()->findChildren<MaskedLineEdit*>())
            if (e->isVisible()) {
                *prikazi = false;
                app::statusText(neispravna);
                MojModul::PrikaziPoruku(porukaNeispravneSifre(neispravna, e->text().trimmed()), MsgExclamation,
                                        g->window()->windowTitle());
                return;
            }
    });
}

void kolonaSifreArtikla(DataGrid* g, int kolona, const QString& neispravna)
{
    QObject::connect(g, &DataGrid::beforeColUpdate, g,
                     [g, kolona, neispravna](int c, const QVariant&, const QVariant& nova, bool* cancel) {
                         if (c == kolona && !*cancel
                             && !procitajSifruArtikla(nova.toString(), neispravna, g->window()->windowTitle()))
                             *cancel = true;
                     });
    recimoNeispravnuSifru(g, kolona, neispravna);
}

} // namespace vrk::production
