/*
 * Finds menu actions by object name in the given window and sets caption, visibility or check mark
 * from the loaded options; a name that is not found is skipped.
 */
#include "app/PrimeniOpcije.h"

#include "core/settings/Opcije.h"

#include <QtGui/QAction>
#include <QtWidgets/QMainWindow>

namespace Module1 {

void PrimeniOpcije(QMainWindow& glavna)
{
    const auto& o = vrk::app::opcije();
    auto akcija = [&glavna](const char* name) { return glavna.findChild<QAction*>(QLatin1String(name)); };
    if (o.OpcijaOmraWMS)
        if (QAction* a = akcija("mnuIzvKomerc_6"))
            a->setText(QStringLiteral("&6. Porudžba kupca (za WMS)"));
    // The comparison is exact: "fakturausluge" leaves the item as designed.
    if (o.TasterF7 == QLatin1String("FAKTURAUSLUGE"))
        if (QAction* a = akcija("mnuFin_9"))
            a->setVisible(true);
    const std::pair<const char*, bool> marks[] = {{"mnuUcitajArtikleStart", o.UcitajArtikleStart},
                                                  {"mnuUcitajPartnereStart", o.UcitajPartnereStart}};
    for (const auto& [name, checked] : marks)
        if (QAction* a = akcija(name)) {
            // Only a checkable action can be checked, so this comes first. setChecked emits
            // toggled on a change, but not triggered.
            a->setCheckable(true);
            a->setChecked(checked);
        }
}

} // namespace Module1
