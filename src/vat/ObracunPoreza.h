#pragma once
// The VAT calculation of a period from the two books: the sums, and the
// lines of the printout under the row numbers of the monthly return.  The
// printout itself (fonts, gaps, the report window) is the forms' part.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::vat {

// The sums the calculation reads (a sum over no rows is 0).
struct SumeObracuna
{
    Money iznos, nePodl, oslob, nulta, osnObvez, porObvez, osnPotr, porPotr;
    Money osnObvezNS, porObvezNS, osnPotrNS, porPotrNS, osnovicaNS;
    // The 15% rate of 2025 books.
    bool ss = false;
    Money osnovicaSS, osnObvezSS, porObvezSS, osnPotrSS, porPotrSS;
    Money uvoz, porOdbi, porNeOdbi;
};

// The period the two date texts stand for: both given, that range; only the
// from-date, its month; neither, the month before today's.  The month is
// taken in the working year.  False when the from-date is not a date; a
// to-date that is not a date gives a period nobody's rows fall in
// (*prazan set).
struct PeriodObracuna
{
    QDate od;
    QDate doDatuma;   // inclusive
    bool prazan = false;
};
bool PeriodIzTeksta(const QString& od, const QString& doDatuma, const QString& godina, const QDate& danas,
                    PeriodObracuna& p);

// Reads the sums of the period; false on a failure of the database.
// dvaStope reads the reduced-rate columns, the 15% ones too when the book
// has them and the year is after 2024.
bool CitajSume(ado::Connection& con, const PeriodObracuna& p, bool dvaStope, const QString& godina, SumeObracuna& s);

// A line of the printout: its text, bold, and the gap before it in twips.
struct LinijaObracuna
{
    QString tekst;
    bool bold = false;
    double razmakPre = 0;
};

// The rows of the calculation (from the turnover rows to the payable and
// the credit).  Rate labels: the general, reduced and 15% rates in percent.
QList<LinijaObracuna> RedoviObracuna(const SumeObracuna& s, bool dvaStope, int opsta = 17, int nizaStopa = 7,
                                     int stopa15 = 15);

} // namespace vrk::vat
