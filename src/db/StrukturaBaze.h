#pragma once
// Schema upgrades of a working database: each member is one self-contained
// check that finds out from the catalog whether its change is in place and,
// when it is not, makes it.  Running a member again on an upgraded database
// changes nothing.  The members work on the connection they are given (the
// opener runs each in its own transaction, see SchemaUpgrade) and answer
// false with greska() when a statement failed; a table a member works on
// that the database does not have is no failure: there is nothing to do.

#include <QtCore/QString>
#include <functional>

namespace vrk::ado {
class Connection;
}

namespace vrk::db {

class TableDef;

class StrukturaBaze
{
public:
    // godina: the working year, four digits.
    StrukturaBaze(ado::Connection& con, const QString& godina);

    // Status lines for the user ("Završeno kreiranje tabele TarifeStope").
    std::function<void(const QString&)> OnStatus;

    // Table Period with a row for the working year: created when missing,
    // missing columns added; rows of other years are kept.
    bool PeriodDatuma();
    // Short names of document types (VrstePromena.OpisSkracen).
    bool VrstePromenaSkr();
    // Fiscal-reference columns Ikof, Kreirao, Ws of the VAT books and costing headers.
    bool ProveriKalkIkof();
    // Tariffs P1 (general rate) and P2 (reduced rate 7) in Tarife.
    bool ProveriTarifeP1iP2();
    // Dated rates TarifeStope: created with the history of every tariff, or
    // completed with the rows an older table lacks.  *kreirana tells whether
    // the table was made now.
    bool KreirajTabeluTarifeStope(bool* kreirana = nullptr);
    // Per-rate revenue and discount accounts of the locations.
    bool ObjekatRealicacijaNS();
    // Tariff P5 (15 %) from 2025, its accounts and the 15 % columns of the VAT books.
    bool ProveriTarifeP5();

    QString greska() const { return m_greska; }

    // Table declarations shared with the opener.
    static TableDef periodTable();
    static TableDef tarifeStopeTable();

private:
    bool fail();
    bool hasTable(const QString& name);
    bool hasColumn(const QString& table, const QString& column);
    bool exec(const QString& sql, const QVariantList& params = {}, qint64* rows = nullptr);
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    ado::Connection& m_con;
    QString m_godina;
    QString m_greska;
};

} // namespace vrk::db
