/*
 * Each helper forwards to a hook in one process-wide struct; while that std::function is empty, it
 * does nothing or answers a default.
 */
#include "core/registry/GlavniProzor.h"

#include <QtWidgets/QWidget>

namespace vrk::app {

GlavniProzorVeze& glavniProzor()
{
    static GlavniProzorVeze veze;
    return veze;
}

void Tajmer100()
{
    if (auto& f = glavniProzor().Tajmer100)
        f();
}

void prikaziLogo(bool vidljiv)
{
    if (auto& f = glavniProzor().PrikaziLogo)
        f(vidljiv);
}

bool pregledPreStampe()
{
    auto& f = glavniProzor().PregledPreStampe;
    return f ? f() : true;
}

void dugmeTabela(const QString& kljucSlike)
{
    if (auto& f = glavniProzor().DugmeTabela)
        f(kljucSlike);
}

QMenu* mnuTabela0()
{
    auto& f = glavniProzor().mnuTabela0;
    return f ? f() : nullptr;
}

QWidget* aktivnaForma()
{
    auto& f = glavniProzor().AktivnaForma;
    return f ? f() : nullptr;
}

void prikaziFormu(QWidget* forma)
{
    // A null form is dropped here, before the hook or showMaximized could receive it.
    if (!forma)
        return;
    if (auto& f = glavniProzor().PrikaziFormu)
        f(forma);
    else
        forma->showMaximized();
}

} // namespace vrk::app
