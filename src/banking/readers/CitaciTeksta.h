#pragma once
// The banks' fixed-width text statements read into a ProcitaniIzvod:
// Halkom (a main file of lines and a cover file of figures), Hipotekarna
// (records of kinds 3, 5, 7 and 9), CKB and E-mon (a header line, item
// lines, a closing line).  A file is read whole or refused whole: a number
// or date field that holds none, a control character in a text field, a
// missing header record, a record cut short (a last record lacking only
// its line end is whole), or lines that do not give the header's counts,
// turnovers and closing balance refuse it with the file, record and field
// or figure named.  File names are only for the messages.

#include "banking/readers/ProcitaniIzvod.h"

namespace vrk::banking {

// Record lengths, line end included.
constexpr int kHalkomZapis = 282;
constexpr int kHalkomNaslovna = 149;
constexpr int kHipotekarnaZapis = 252;
// An E-mon text record, without its line end.
constexpr int kEmonZapis = 220;

// The main file's path for a chosen Halkom file (main or cover), and the
// cover's path for a main file: "_COV.TXT" in any letter case.
QString HalkomGlavniFajl(const QString& izabran);
QString HalkomNaslovniFajl(const QString& glavni);

ProcitaniIzvod CitajHalkom(const QByteArray& glavni, const QByteArray& naslovna, const QString& fajlGlavni,
                           const QString& fajlNaslovne);
ProcitaniIzvod CitajHipotekarnu(const QByteArray& sadrzaj, const QString& fajl);
ProcitaniIzvod CitajCkb(const QByteArray& sadrzaj, const QString& fajl);
ProcitaniIzvod CitajEmonTekst(const QByteArray& sadrzaj, const QString& fajl);

// The bank's own refusal of a header whose key figure is no number.
QString PorukaLosFormat();

} // namespace vrk::banking
