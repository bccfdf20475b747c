#pragma once
// Criteria text as users and forms type it for a filter or a find, evaluated
// on the rows in memory (it never becomes SQL):
//
//   Naziv Like 'ab*' And Iznos >= 1.5
//   (Sifra = 12 Or Sifra = 15) And Not Partner In ('0001', '0002')
//   [Datum] >= #03/05/2024#        month first inside #...#, as written by code
//   Datum >= '05.03.2024'          quoted dates: yyyy-MM-dd, dd.MM.yyyy, MM/dd/yyyy
//   Naziv = 'O''Brien'  Napomena = Null  Napomena <> Null  Napomena Is Not Null
//
// Operators = <> < > <= >= Like (wildcards * and % anywhere) In, joined by
// And, Or, Not and parentheses.  Keywords and field names are compared
// without case, and so is text.  Numbers are written with a point.  A literal
// is converted to the type of its field once, when the criteria are bound;
// a value that does not fit is error 3001, an unknown field error 3265.

#include "platform/ado/RecordsetTypes.h"

#include <QtCore/QString>
#include <memory>

namespace vrk::ado::detail {

class RowStore;
struct CriteriaNode;

class Criteria
{
public:
    ~Criteria();
    // Parses the text and binds it to the store's fields.  nullptr and the
    // reason in `error` when the text is not valid criteria for them.
    static std::unique_ptr<Criteria> compile(const QString& text, const RowStore& store,
                                             RecordsetError& error);
    bool matches(const RowStore& store, qint32 row) const;
    const QString& text() const { return m_text; }

private:
    Criteria() = default;
    QString m_text;
    std::unique_ptr<CriteriaNode> m_root;
};

// One key of a sort order.
struct SortKey
{
    int column = -1;
    bool descending = false;
};

// Parses "A ASC, [B] DESC" against the store's fields; false and the reason
// in `error` on an unknown field or a bad direction.  Empty text gives no keys.
bool parseSortText(const QString& text, const RowStore& store, std::vector<SortKey>& keys,
                   RecordsetError& error);

} // namespace vrk::ado::detail
