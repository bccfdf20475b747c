// The partners' code lists and the columns the partner upgrade adds to the
// template's Partneri.  A new firm-year does not get them from the
// template: the partner upgrade makes them, with their first rows, on
// every database that lacks them (new or old), so one path lays them out.
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

namespace {

// The code is 6 characters, the same width as the Kategorija column that partneriUpgradeColumns
// adds, so any code listed here fits in a partner's row.
TableDef partKateg()
{
    return TableDef(QStringLiteral("PartKateg"))
        .text(QStringLiteral("Kategorija"), 6).notNull()
        .text(QStringLiteral("Naziv"), 30)
        .primaryKey({QStringLiteral("Kategorija")});
}

// Keyed by a plain integer, not a counter, so whoever inserts a row must supply Tip.
TableDef partneriTipovi()
{
    return TableDef(QStringLiteral("PartneriTipovi"))
        .integer(QStringLiteral("Tip")).notNull()
        .text(QStringLiteral("TipPartnera"), 50)
        .primaryKey({QStringLiteral("Tip")});
}

TableDef partBonitet()
{
    return TableDef(QStringLiteral("PartBonitet"))
        .integer(QStringLiteral("Bonitet")).notNull()
        .text(QStringLiteral("Naziv"), 30)
        .primaryKey({QStringLiteral("Bonitet")});
}

// Mesta.Regija has the same 2-character width; widen both together, or longer codes will not fit
// there.
TableDef regije()
{
    return TableDef(QStringLiteral("Regije"))
        .text(QStringLiteral("Regija"), 2).notNull()
        .text(QStringLiteral("Naziv"), 30)
        .primaryKey({QStringLiteral("Regija")});
}

TableDef drzave()
{
    return TableDef(QStringLiteral("Drzave"))
        .text(QStringLiteral("Drzava"), 3).notNull()
        .text(QStringLiteral("Naziv"), 30)
        .primaryKey({QStringLiteral("Drzava")});
}

// A place as wide as Partneri.Mesto, so that every place of the partners
// fits when the list is filled from them.
TableDef mesta()
{
    // The place name alone is the key, so two places of the same name cannot both be listed, even
    // in different regions. Regija and Drzava are required, so filling the list from partners must
    // supply a value for both.
    return TableDef(QStringLiteral("Mesta"))
        .text(QStringLiteral("Mesto"), 30).notNull()
        .text(QStringLiteral("Regija"), 2).notNull()
        .text(QStringLiteral("Drzava"), 3).notNull()
        .text(QStringLiteral("PTT"), 5)
        .text(QStringLiteral("Pozivni"), 4)
        .primaryKey({QStringLiteral("Mesto")});
}

TableDef banke()
{
    return TableDef(QStringLiteral("Banke"))
        .integer(QStringLiteral("IDBanke")).notNull()
        .text(QStringLiteral("NazivBanke"), 50).notNull()
        .text(QStringLiteral("Ekspozitura"), 50)
        .text(QStringLiteral("Adresa"), 50)
        .primaryKey({QStringLiteral("IDBanke")});
}

// The key allows a partner one account per bank: a second row with the same Partner and IDBanke is
// refused. The index on ZiroRacun is not unique, so two partners may share an account number.
TableDef ziroR()
{
    return TableDef(QStringLiteral("ZiroR"))
        .text(QStringLiteral("Partner"), 6).notNull()
        .integer(QStringLiteral("IDBanke")).notNull()
        .text(QStringLiteral("ZiroRacun"), 20).notNull()
        .text(QStringLiteral("Opis"), 20)
        .primaryKey({QStringLiteral("Partner"), QStringLiteral("IDBanke")})
        .index({QStringLiteral("ZiroRacun")}, QStringLiteral("ZiroR_ZiroRacun"));
}

} // namespace

// Builds all eight definitions on each call and returns a copy of the one whose name matches,
// ignoring case: "regije" finds Regije. A new code list must be added to this list to be found.
TableDef partnerCodeTable(const QString& name)
{
    for (const TableDef& t : {partKateg(), partneriTipovi(), partBonitet(), regije(), drzave(), mesta(), banke(), ziroR()})
        if (t.name().compare(name, Qt::CaseInsensitive) == 0)
            return t;
    // An unknown name is not reported as an error; the result is a definition with an empty name,
    // which the caller can test for.
    return TableDef(QString());
}

QList<ColumnDef> partneriUpgradeColumns()
{
    using C = ColumnDef;
    // Only four columns carry a default: Limit, Karton and Garancija start at 0, PravoPovrata at
    // 1. The codes are declared without foreign keys.
    return {C::integer(QStringLiteral("Tip")),
            C::text(QStringLiteral("Kategorija"), 6),
            C::text(QStringLiteral("Partner2"), 6),
            C::yesNo(QStringLiteral("Kupac")),
            C::yesNo(QStringLiteral("Dobavljac")),
            C::yesNo(QStringLiteral("Proizvodjac")),
            C::yesNo(QStringLiteral("Poslovnica")),
            C::integer(QStringLiteral("Bonitet")),
            C::money(QStringLiteral("Limit")).byDefault(0),
            C::integer(QStringLiteral("PravoPovrata")).byDefault(1),
            C::integer(QStringLiteral("Karton")).byDefault(0),
            C::integer(QStringLiteral("Garancija")).byDefault(0),
            C::text(QStringLiteral("Banka"), 20),
            C::text(QStringLiteral("Banka2"), 20),
            C::text(QStringLiteral("Banka3"), 20),
            C::text(QStringLiteral("Putnik"), 3),
            C::integer(QStringLiteral("Udaljen"))};
}

QList<ColumnDef> partneriKontaColumns()
{
    // As wide as Konto in the open-items tables, so an account code from there fits.
    return {ColumnDef::text(QStringLiteral("KontoK"), 10), ColumnDef::text(QStringLiteral("KontoD"), 10)};
}

} // namespace vrk::db::templates
