#pragma once
// The module switches of section "VRK" of the shared settings (and the
// three values that are read with them): which modules this installation
// runs.  Every key missing or empty gets its default written back.  A
// switch reads "0" and "False" as no, any other number and "True" as yes;
// a text that is neither leaves the switch as it was.

#include <QtCore/QString>
#include <optional>

namespace vrk::app {

struct ModulskiPrekidaci
{
    bool Fin = false, Mat = false, Rob = false, MP = false;
    bool Supermarket = false, Pumpa = false, Ambalaza = false, Proizvodnja = false;
    qint32 Boja = 0;                // a colour of printed reports
    qint16 KreditKontrola = 0;      // credit-control level
    qint16 KreditTolerancija = 14;  // overdue days the credit check tolerates
};

ModulskiPrekidaci& prekidaci();

// What the switches decide about the main window's menus; an empty value
// leaves that menu as the window was loaded.
struct MeniPoPrekidacima
{
    std::optional<bool> mnuFin0, mnuEBank, mnuOs0, mnuCashFlow, mnuMP_10, mnuRobno_15, mnuProizv0, mnuFin_5;
};

// Reads every switch in its order, sets prekidaci() (each value starts
// from its initial one) and answers the menus' visibility.
MeniPoPrekidacima ucitajModulskePrekidace();

// [Opsti] IzborFirmePriUlasku ("0" written when missing): true when the
// firm and year are to be chosen a second time at start.
bool izborFirmePriUlasku();

} // namespace vrk::app
