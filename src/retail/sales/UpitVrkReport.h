#pragma once
// The commercial sales report as one SELECT over the goods invoices
// (Racun0 heads, Racun lines): the window's choices in a plain struct, the
// condition text with every typed value bound in order, then the column,
// sum, join and grouping parts.  The text is the same for SQLite and
// PostgreSQL; aliases are double-quoted so that both name the result's
// columns in our letter case.

#include "platform/ado/Dialect.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <array>

namespace vrk::ado {
class Connection;
}

namespace vrk::retail {

// The period buttons by index.
enum GranulacijaVrk { VrkDnevni = 0, VrkNedjeljni = 1, VrkMjesecni = 2, VrkKvartalni = 3, VrkZbirni = 4 };

// The column boxes by index; 5 is the posted-only box, not a column.
enum KolonaVrk {
    VrkPrs = 0, VrkKategorija = 1, VrkMesto = 2, VrkKupac = 3, VrkArtikal = 4, VrkProknjizene = 5,
    VrkPodgrupe = 6, VrkKanal = 7, VrkTipKupca = 8, VrkRegion = 9, VrkProgram = 10, VrkDivizija = 11
};

// The filter boxes by index.
enum UslovVrk {
    VrkUslovPrs = 0, VrkUslovKategorija = 1, VrkUslovKupac = 2, VrkUslovObjekat = 3, VrkUslovTip = 4,
    VrkUslovOd = 5, VrkUslovDo = 6, VrkUslovPodgrupa = 7, VrkUslovProgram = 8, VrkUslovDivizija = 9
};

struct UlazVrkReport
{
    int granulacija = VrkDnevni;
    std::array<bool, 12> kolone{true, true, false, false, false, true, false, false, false, false, true, false};
    // The customer code width chosen: 6 (per delivery place), 4 (per firm)
    // or 0 when neither option is selected.
    int sirinaKupca = 6;
    bool placanje = false, tezina = false, zapremina = false, pdv = false;
    int food = 2;  // 0 Food, 1 No Food, 2 every line
    std::array<QString, 10> uslov;
    QString mesec;
    QDate odDatuma, doDatuma;
    QString godina;
    bool imaRabatEx = false;  // Racun has RabatEx
    ado::Dialect dialect = ado::Dialect::Sqlite;
};

struct UpitVrkReport
{
    // Set when the run must not go on; poruka is what the user is told.
    bool odbijeno = false;
    QString poruka;
    QString uslov;  // " where ..." or empty
    QString sql;
    QVariantList parametri;
    bool saKupcima = false, poArtiklima = false;
};

inline const QString kVrkSirinaKupca = QStringLiteral("-Pritisnite jedno od dva dugmeta za broj cifara za Kupce !");

// The condition step: fills uslov and parametri, may raise poArtiklima, and
// refuses a numeric filter that holds no number.
void NapraviUslov(const UlazVrkReport& u, UpitVrkReport& r);

// Both steps from cleared flags: the same choices give the same statement.
UpitVrkReport sastaviUpitVrkReport(const UlazVrkReport& u);

// Whether the invoice line table carries the extra discount column.
bool racunImaRabatEx(ado::Connection& con);

} // namespace vrk::retail
