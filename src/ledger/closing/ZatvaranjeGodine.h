#pragma once
// Year-end closing of revenue and expense: the closing lines computed from
// the ledger's balances up to the closing date, the profit tax by brackets,
// and the posting of the lines as a journal order being entered.  No widgets:
// the closing window shows the lines and hands them back for posting.

#include "db/Money.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::ledger {

// One closing line.  A line may leave the description or the document type
// unset; the posting writes an empty description and type 95 for them.
struct StavkaZatvaranja
{
    QString konto;
    QString partner;
    Money duguje;
    Money potrazuje;
    QString dokument;
    std::optional<QString> opis;
    QDate datum;
    std::optional<int> promena;
};

// The window's fields the computation reads, as texts.
struct ParametriZatvaranja
{
    QDate datum;
    bool noviKontniPlan = true;
    QString klasaPrihoda = QStringLiteral("6");
    QString klasaRashoda = QStringLiteral("5");
    QString prefiksi;
    QString prihod6990 = QStringLiteral("6990");
    QString rashod5990 = QStringLiteral("5990");
    QString rashodPrihod710 = QStringLiteral("710");
    QString preosRez712 = QStringLiteral("712");
    QString dobit7200 = QStringLiteral("7200");
    QString dobit7240 = QStringLiteral("7240");
    QString gubitak7201 = QStringLiteral("7201");
    QString gubitak7241 = QStringLiteral("7241");
    QString porez721 = QStringLiteral("721");
    QString obaveze4810 = QStringLiteral("4810");
    QString dobit = QStringLiteral("3410");
    QString gubitak = QStringLiteral("351");
    QString porezDobit = QStringLiteral("9");
    QString porezDobit12 = QStringLiteral("12");
    QString porezDobit15 = QStringLiteral("15");

    // The defaults of the chart in use, dated 31 December of the year.
    static ParametriZatvaranja podrazumevani(bool noviKontniPlan, int godina);
    // The accounts the closing posts to besides those it closes, for the
    // chart of the parameters.
    QStringList konta() const;
};

// A rate field in percent as a four-decimal fraction ("9" gives 0.09);
// nothing when the text is not a number.
std::optional<Money> stopaPoreza(const QString& tekst);

// Profit tax of the result by brackets: up to 100,000 the first rate, up to
// 1,500,000 the second above 100,000 plus 9,000, above that the third above
// 1,500,000 plus 177,000.  The percentage part is brought to two decimals
// (halves to even) before the fixed part is added.
Money porezNaDobit(Money rezultat, Money s1, Money s2, Money s3);

// Computes the closing order of revenue and expense from Promet on con.
// False with the reason in greska when a rate is not a number, the date is
// not set or a query fails; the list is then left untouched.
bool ZatvoriPrihodeRashode(ado::Connection& con, const ParametriZatvaranja& p, QList<StavkaZatvaranja>& stavke,
                           QString* greska = nullptr);

enum class IshodKnjizenja { Proknjizeno, Odustao, Greska, NistaZaKnjizenje };

// True when at least one line carries an amount: a set of lines that are all
// zero posts nothing.
bool imaIznosZaKnjizenje(const QList<StavkaZatvaranja>& stavke);

// Writes the lines as the order being entered: its header when missing, the
// order's earlier lines in Nalog and Promet removed, the new lines numbered
// after the highest earlier number (from 1 for a new order); lines with both
// amounts zero keep their number unused.  Everything in one transaction.
// When the order already has lines in the ledger the user is asked first
// (No posts nothing).  On failure brojGreske/greska say why and nothing is
// changed.  A set with no amount at all (every line zero, or none) writes
// nothing, not even the header, and answers NistaZaKnjizenje: an order
// header over no lines would stand in the journal window, and the earlier
// lines of the same number would be deleted for nothing.
IshodKnjizenja KnjiziNalogZatvaranja(ado::Connection& con, const QString& nalog, const QString& datumTekst,
                                     const QList<StavkaZatvaranja>& stavke, int* brojGreske = nullptr,
                                     QString* greska = nullptr);

// The message shown when the posting failed.
QString porukaNeproknjizeno(int brojGreske);
// The message shown when the closing has no amount to post.
QString porukaNistaZaKnjizenje(const QString& nalog);

} // namespace vrk::ledger
