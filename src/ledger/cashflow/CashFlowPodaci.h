#pragma once
// The data side of the cash-flow report: the setting tables the report
// makes in an older book, the view CashFlow over the ledger lines of the
// listed document kinds (made from a text the user confirms), the seven
// views the displays read, the statements of the displays and the figures
// of the summary box.  No widgets: the window shows what it answers.

#include "platform/core/Money.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace vrk::ado {
class Connection;
class Recordset;
enum class Dialect : int;
}

namespace vrk::ledger {

// The displays of the report window.
enum class PrikazCashFlow { Lista, PivotKonta, PivotPartneri, Stavke, Mesecni };

// The figures of the summary box.
struct SumaCashFlow
{
    Money pocetno;
    Money priliv;
    Money odliv;
    Money ukupno() const { return priliv - odliv; }
    Money saPocetnim() const { return ukupno() + pocetno; }
};

class CashFlowPodaci
{
public:
    // How asking for the view CashFlow ended.
    enum class Pogled {
        Postoji,    // it was there and is used as it stands
        Napravljen, // made from the confirmed text
        Odustao,    // the text was emptied: no view, nothing runs
        Odbijen     // not one query, or the database refused it (reported)
    };

    explicit CashFlowPodaci(ado::Connection& con);

    // Both setting tables with their default rows where CashFlowKonto is
    // missing, in one transaction; false (reported) when that failed.
    bool napraviTabele();
    // The proposed text of CashFlow for the chart in use.
    static QString predlozeniUpit(bool noviKontniPlan, ado::Dialect dialect);
    // The month number of a date column in the dialect.
    static QString mesec(const QString& kolona, ado::Dialect dialect);
    bool postojiPogled(const QString& ime) const;
    // Where CashFlow is missing, shows the text for confirmation (the
    // confirmed text replaces `tekst`) and makes the view; the seven views
    // over it follow.
    Pogled osigurajCashFlow(QString& tekst);
    // The seven views of the displays that are missing, made over CashFlow
    // when it stands; an existing one is never replaced.
    bool napraviPoglede();
    // The statement of a display: the outflow or inflow variant, the month
    // (1 to 12; anything else all months).
    QString naredba(PrikazCashFlow prikaz, bool odliv, int mesec) const;
    // The summary figures; nullopt when a statement failed (reported).
    std::optional<SumaCashFlow> suma();

    // The sums of the columns over every row of the set, without moving its
    // current row; nullopt at the first null or missing field.
    static std::optional<QList<Money>> saberi(const ado::Recordset& rs, const QList<int>& kolone);

private:
    std::optional<Money> iznos(const QString& sql);
    ado::Connection& m_con;
};

} // namespace vrk::ledger
