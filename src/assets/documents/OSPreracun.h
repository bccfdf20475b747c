#pragma once
// The register values that follow from one asset document: investment,
// disposal (sale, shortage, write-off: the line itself is rewritten with
// the depreciation written off and the value taken out), suspension and
// depreciation.  Opening, acquisition and hand-over lines change nothing.

#include <QtCore/QString>

#include <functional>

namespace vrk::ado {
class Connection;
}

namespace vrk::assets {

// Called after each line with the lines done and their number.
using NapredakPreracuna = std::function<void(int uradjeno, int ukupno)>;

// One transaction for the whole document: a failure leaves the register
// and the lines as they were and *why says why.
bool PreracunajOsnovnaSredstva(ado::Connection& con, int broj, QString* why = nullptr,
                               const NapredakPreracuna& napredak = {});

} // namespace vrk::assets
