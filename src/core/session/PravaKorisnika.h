#pragma once
// The logged-in user's right flags that the chooser of firms and the
// document forms read for administration, price and stock decisions.  All
// False when the program starts; every login sets them from the new user's
// own rights before anything is shown to him (postaviPrava), the menu rights
// (Module1::PodesiMeniPoPravima) set them again with each opened firm, and
// for a run without a security component they all go False.

#include <QtCore/QString>

#include <functional>

namespace vrk::app {

struct PravaKorisnika
{
    // Wholesale sale below zero stock is forbidden ("VP ZabranaMinus", 4).
    bool PravoZabranaMinusVP = false;
    // May edit retail prices ("CeneMP", 1).
    bool PravoCeneMP = false;
    // May edit wholesale prices ("CeneVP", 1).
    bool PravoCeneVP = false;
    // May change purchase prices in wholesale and in retail documents
    // ("CenePromenaNabCeneVP" / "CenePromenaNabCeneMP", 1; forced on by the
    // price-change switch and for a superuser).
    bool PravoPromenaNabCeneVP = false;
    bool PravoPromenaNabCeneMP = false;
    // May edit prices in goods documents ("CeneRobno", 1).
    bool PravoCeneRobno = false;
    // Is a shop manager ("SefProdavnice", 1).
    bool PravoSefProdavnice = false;
    // Is a superuser ("SUPERUSER", 4).
    bool PravoSuperuser = false;
    // May see purchase prices ("Nabavne cene", 1; on for a superuser).
    bool PravoNabavneCene = false;
};

// The run's flags: one instance.
PravaKorisnika& prava();

// Asks the logged-in user's security component one right by key and level
// (1 open, 2 add, 3 change, 4 delete); an empty function is no component.
using ProveraPrava = std::function<bool(const QString& kljuc, int nivo)>;

// The check the program uses: the run's security component, or the one a
// test installs (an empty function gives the component back).
void postaviProveruPrava(ProveraPrava provera);
// The check in force; empty when there is neither a component nor one installed.
ProveraPrava proveraPrava();
// One right; false without a component.
bool imaPravo(const QString& kljuc, int nivo);

// The flags from a rights check (empty: no component, every flag False).
// The firm's switch of purchase-price changes is not read here: the menu
// rights apply it once a firm is open.
void postaviPrava(const ProveraPrava& provera);

} // namespace vrk::app
