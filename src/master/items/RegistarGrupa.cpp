/*
 * Connects design names to the dialogs for categories, goods groups, subgroups and item pictures,
 * so that a caller opens a form by its name with a list of variant arguments. The lambdas unpack
 * the arguments by position through tekst, build the dialog on the stack above the active window
 * and run it before they return. Forms that let the user choose a code send it back through vrati
 * into an object the caller passed after the code. The outcome tells whether the form could be
 * shown, not what the user chose.
 */
#include "master/items/RegistarGrupa.h"

#include "core/registry/Forme.h"
#include "master/items/frmArtRobneGrupe.h"
#include "master/items/frmArtRobneGrupeLista.h"
#include "master/items/frmArtSlike.h"
#include "master/items/frmKateg.h"
#include "master/items/frmPodgrupeUnos.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QVariant>
#include <QtWidgets/QApplication>

namespace vrk::master {

namespace {

// A missing argument reads as empty text, so a form may be opened with fewer arguments than it
// knows.
QString tekst(const QVariantList& a, int i)
{
    return i < a.size() ? a[i].toString() : QString();
}

// A caller that wants the chosen code back passes an object as the last
// argument; the code goes into its property "Podgrupa".
void vrati(const QVariantList& a, int i, const QString& podgrupa)
{
    // Without an argument at this place, or with one that holds no QObject, the chosen code is
    // dropped.
    if (i < a.size())
        if (QObject* o = a[i].value<QObject*>())
            o->setProperty("Podgrupa", podgrupa);
}

} // namespace

void registrujFormeGrupa()
{
    app::registrujFormu(QStringLiteral("frmKateg"), [](const QVariantList&, bool) {
        frmKateg::Prikaz();
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("PrikaziPodgrupe"), [](const QVariantList& a, bool) {
        // The subgroup explorer gets the starting code from argument 0; its result goes to the
        // object in argument 1.
        vrati(a, 1, PrikaziPodgrupe(tekst(a, 0)));
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("frmArtRobneGrupe"), [](const QVariantList& a, bool) {
        QString s = tekst(a, 0);
        frmArtRobneGrupe f(QApplication::activeWindow());
        // The form gets the address of s, so s must outlive the call; whatever it holds afterwards
        // is what vrati hands back.
        f.Prikaz(&s);
        vrati(a, 1, s);
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("frmArtPodgrupe"), [](const QVariantList& a, bool) {
        QString s = tekst(a, 0);
        frmArtPodgrupe f(QApplication::activeWindow());
        f.Prikaz(&s);
        vrati(a, 1, s);
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("frmRobneGrupeUnos"), [](const QVariantList& a, bool) {
        frmRobneGrupeUnos f(QApplication::activeWindow());
        f.Prikaz(tekst(a, 0));
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("frmPodgrupeUnos"), [](const QVariantList& a, bool) {
        frmPodgrupeUnos f(QApplication::activeWindow());
        f.Prikaz(tekst(a, 0), tekst(a, 1));
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("frmArtRobneGrupeLista"), [](const QVariantList&, bool) {
        frmArtRobneGrupeLista f(QApplication::activeWindow());
        // The table is loaded before the dialog runs, so a failed load ends in an error outcome
        // instead of an empty window.
        if (!f.Ucitaj())
            return app::Ishod::greska(0, QStringLiteral("Tabela nije otvorena."));
        f.exec();
        return app::Ishod::ok();
    });
    app::registrujFormu(QStringLiteral("frmArtSlike"), [](const QVariantList& a, bool) {
        frmArtSlike f(QApplication::activeWindow());
        // The cast gives null for an object that is no recordset, and Prikaz then runs with the
        // item id alone, which is 0 when no argument came.
        auto* rs = a.size() > 1 ? qobject_cast<ado::Recordset*>(a[1].value<QObject*>()) : nullptr;
        f.Prikaz(a.isEmpty() ? 0 : a[0].toInt(), rs);
        return app::Ishod::ok();
    });
}

} // namespace vrk::master
