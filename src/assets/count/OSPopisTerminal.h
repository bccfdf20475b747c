#pragma once
// The register window's two hand-overs before a count, each asking first:
// to the hand-held terminal (or, with the client option KUF, to the outside
// count program's code lists) and to two spreadsheets.

namespace vrk::ado {
class Connection;
}

namespace vrk::assets {

void PosaljiNaTerminalOS(ado::Connection& con);
void IzvozZaPopisUExcel(ado::Connection& con);

} // namespace vrk::assets
