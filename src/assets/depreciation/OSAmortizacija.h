#pragma once
// The accounting depreciation of the register without a window: the
// straight-line calculation of a period into the working table OsObrAm,
// the two views of the depreciation recorded in the asset history, and the
// database-side routine under which the window and the posting call it.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::assets {

// What one asset brings to the calculation.
struct UlazAmortizacije
{
    QDate aktivirano, prodato;
    Money nabavnaVr, rezidVr, otpisanaVr;  // the register's values
    Money posleOd;                         // its depreciation lines dated on or after the start
    int vijekGodina = 0, vijekMjeseci = 0;
};

struct RezultatAmortizacije
{
    std::optional<int> meseci;          // none without an activation date
    std::optional<Money> amortizacija;  // none with the months
    Money osnovica, amortizGod, amortizMes, otpisanaVrPg, otpisanaVr, sadasnjaVr;
};

// Months of use from s to e (e the first day after the period): calendar
// months from the later of the activation and s, days ignored; a disposal
// before s gives 0, one inside the period counts through its month.
std::optional<int> MeseciKoriscenja(const QDate& aktivirano, const QDate& prodato, const QDate& s, const QDate& e);

// One asset over the period [s, e): the monthly amount rounded once, half
// to even, to 3 decimals; the period's amount to the cent, never below 0
// nor above what is left of the base, and exactly that rest once the
// period reaches the end of the life.
RezultatAmortizacije IzracunajAmortizaciju(const UlazAmortizacije& u, const QDate& s, const QDate& e);

struct ParametriObracuna
{
    QDate od, doDatuma;
    QString konto;    // prefix of the assets' account; blank: all
    QString objekat;  // the assets' location; blank: all
};

// Refills OsObrAm (made when missing) with the assets of the filters, in
// one transaction (joins the caller's); false with *why on failure.  Run in
// a transaction of its own it leaves the mark by which the posting takes
// these rows as they stand (OSAmortStanje.h).
bool ObracunajAmortizaciju(ado::Connection& con, const ParametriObracuna& p, QString* why = nullptr);

// OSAmortPivotKum (per asset: purchase value, depreciation before the
// working year, in it and in all) and OSAmortGodPogled (the working year's
// by month, with Ukupno), made when missing.
bool KreirajPogledeAmortizacije(ado::Connection& con, int godina);

// The routines OSAmortizacijaKS and KnjiziAmortizacijuGk in the registry of
// database-side procedures.
void registrujRutineAmortizacije();

} // namespace vrk::assets
