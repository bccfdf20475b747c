#pragma once
// Rows carried from one bookkeeping into another column by column name,
// without regard to letter case: the two databases may hold their columns
// in another order, or one may lack some that an upgrade added to the
// other.  An empty (Null) value is never carried and never a difference.

#include <QtCore/QHash>
#include <functional>
#include <map>
#include <memory>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace vrk::ado {
class Connection;
class PreparedStatement;
class Recordset;
}

namespace vrk::exchange {

// Column names compared as both databases compare them: without case.
inline bool ista(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The position of the named column in the list, -1 when it is not there.
inline int indeks(const QStringList& kolone, const char* ime)
{
    for (int i = 0; i < kolone.size(); ++i)
        if (ista(kolone[i], ime))
            return i;
    return -1;
}

// The columns of the source table that the target table has too, spelt as
// the target spells them, in the source's order.
QStringList zajednickeKolone(ado::Connection& izvor, ado::Connection& cilj, const QString& tabela);

// Two values differ when both are non-empty and unequal as typed values:
// text exactly, letter case included; numbers, amounts, yes/no and dates
// by value.
bool razlicito(const QVariant& a, const QVariant& b);

// Inserts one row: the named columns whose value is not Null (the target's
// defaults stay for the others).  False with the target's errors.
bool upisiRed(ado::Connection& cilj, const QString& tabela, const QStringList& kolone, const QVariantList& vrednosti);

// The same for many rows: each statement is prepared once per set of
// columns and bound anew for every row of that set.
class UpisRedova
{
public:
    explicit UpisRedova(ado::Connection& cilj);
    ~UpisRedova();
    bool upisi(const QString& tabela, const QStringList& kolone, const QVariantList& vrednosti);

private:
    ado::Connection& m_cilj;
    std::map<QString, std::unique_ptr<ado::PreparedStatement>> m_naredbe;
};

// Runs "<select> WHERE <kolona> IN (?, ...)" for the keys in chunks and
// hands each row read to uzmi.  False with the connection's errors.
bool citajPoKljucevima(ado::Connection& con, const QString& select, const QString& kolona, const QVariantList& kljucevi,
                       const std::function<void(const ado::Recordset&)>& uzmi);

// A value the source holds that its typed read could not keep: text or a
// value that is no number in a number column, text that is no date in a
// date column.  Carried on, it would arrive as nothing or as zero.
bool nestalo(const QVariant& sirova, const QVariant& procitana);

// The first value of a query's rows that the typed read lost, among those
// the copy carries (nosi; all when empty): the same query run again, its
// rows as the database holds them compared with the rows read (their
// columns in the order of `kolone`).  red is -1 when none was lost; false
// with the connection's errors when the query fails.
struct IzgubljenaVrednost
{
    qsizetype red = -1;
    int kolona = -1;
    QString vrednost;
};
bool prvaIzgubljena(ado::Connection& con, const QString& sql, const QVariantList& parametri, const QStringList& kolone,
                    const QList<QVariantList>& procitani, IzgubljenaVrednost& out,
                    const std::function<bool(qsizetype red, int kolona)>& nosi = {});

// The value of the named column of the recordset's current row; an invalid
// QVariant when it has no such column.
QVariant vrednost(const ado::Recordset& rs, const QString& kolona);

} // namespace vrk::exchange
