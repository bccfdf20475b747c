#pragma once
// The tax depreciation of one year by the tax groups, without a window:
// group I asset by asset on a base the depreciation leaves alone, the
// higher groups pooled on declining balances carried through the archive
// OSSAL; the working table OSAmortPor, its statements for the grid and
// the save of a calculation into the archive.

#include <QtCore/QString>

#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::assets {

// Refills OSAmortPor (made when missing) for the year, in one transaction:
// a year before the working year shows its archive rows; any other year is
// carried from the archive of the year before, gets the year's new assets
// and groups and its movements of kinds 1, 2 and 3.  On failure the
// previous table stays and *why tells the step.
bool ObracunajPoreskuAmortizaciju(ado::Connection& con, int godina, int radnaGodina, QString* why = nullptr);

// The grid's rows of the working table, and its eight totals in the order
// of the grid's columns 2 to 9.
QString UpitPoreskogObracuna();
QString UpitSumaPoreskogObracuna();
// One line per group of the code list with its name and present rate, and
// the ten totals of the rows whose asset is in the register.
QString UpitPoreskeRekapitulacije();
QString UpitSumaPoreskeRekapitulacije();

// The year the working table's rows carry; none when it is empty (or
// missing: *procitano false when it could not be read).
std::optional<int> GodinaPoreskogObracuna(ado::Connection& con, bool* procitano = nullptr);
// Whether the archive holds rows of the year.
bool PostojiArhivaOA(ado::Connection& con, int godina, bool* procitano = nullptr);
// Writes the working table into the archive (made when missing); with
// zameni the year's old rows go first, in the same transaction, so a
// refused insert keeps them.
bool UpisiArhivuOA(ado::Connection& con, int godina, bool zameni, QString* why = nullptr);

} // namespace vrk::assets
