// The open items: payment records of customers (UplateKup) and suppliers
// (UplateDob), one row per payment or part of a payment that pays one
// invoice, and the links prepared while a journal order is entered (UplateK).
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

namespace {

// Dokument is as wide as the ledger's document, so a payment record can
// hold any document the ledger holds.
TableDef uplate(const QString& name)
{
    return TableDef(name)
        .text(QStringLiteral("Konto"), 10).notNull()
        .text(QStringLiteral("Partner"), 6).notNull()
        .text(QStringLiteral("Dokument"), 30).notNull()
        .counter(QStringLiteral("IOS"))
        .money(QStringLiteral("Iznos"))
        .date(QStringLiteral("Datum"))
        .date(QStringLiteral("Valuta"))
        .integer(QStringLiteral("Dnevnik"))
        .integer(QStringLiteral("Status")).notNull().defaultValue(0)
        .primaryKey({QStringLiteral("Konto"), QStringLiteral("Partner"), QStringLiteral("Dokument"), QStringLiteral("IOS")})
        .unique({QStringLiteral("IOS")})
        .index({QStringLiteral("Dnevnik")})
        .index({QStringLiteral("Konto"), QStringLiteral("Partner")})
        // A document's status is set over every account of the side.
        .index({QStringLiteral("Partner"), QStringLiteral("Dokument")});
}

} // namespace

// The fourth column must be Konto: the matching at entry takes a table
// laid out otherwise for an old one.
TableDef uplateKTable()
{
    return TableDef(QStringLiteral("UplateK"))
        .text(QStringLiteral("Nalog"), 6).notNull()
        .integer(QStringLiteral("RedBroj")).notNull()
        .counter(QStringLiteral("IOS"))
        .text(QStringLiteral("Konto"), 10).notNull()
        .text(QStringLiteral("Partner"), 8).notNull()
        .text(QStringLiteral("Dokument"), 30).notNull()
        .money(QStringLiteral("Iznos"))
        .date(QStringLiteral("Datum"))
        .date(QStringLiteral("Valuta"))
        .integer(QStringLiteral("Status")).notNull().defaultValue(0)
        .primaryKey({QStringLiteral("Nalog"), QStringLiteral("RedBroj"), QStringLiteral("IOS")});
}

QList<TableDef> openItemsTables()
{
    return {uplate(QStringLiteral("UplateKup")), uplate(QStringLiteral("UplateDob")), uplateKTable()};
}

} // namespace vrk::db::templates
