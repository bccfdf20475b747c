#pragma once
// What the consignment and the sales-report tables have alike: a header
// table and a line table tied by one number.  Both are made where an older
// book lacks them (the header's first rows with a header table made now),
// the next number is one above the highest, a header goes together with
// its lines, and a recordset over them writes one table only and reads a
// written row again by its key.

#include "db/template/WorkingTemplate.h"

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::goods::zaglavlje {

struct Tabele
{
    db::TableDef zaglavlje;
    db::TableDef stavke;
    QList<db::TemplateRow> prviRedovi;
    QString kljuc;  // the number column, in both tables
};

bool postoje(ado::Connection& con, const Tabele& t);
// All or nothing.
bool kreiraj(ado::Connection& con, const Tabele& t, QString& why);
// One above the highest number, 1 for none; -1 when it cannot be read.
int sledeciBroj(ado::Connection& con, const Tabele& t);
// The header and its lines in one transaction; a failure deletes nothing.
bool obrisi(ado::Connection& con, const Tabele& t, int broj, QString& why);
// Opens `upit + uslov` with the parameters, written to `tabela` only and a
// changed row read again by `upit + ponovo` (its key as the parameters).
bool otvori(ado::Connection& con, ado::Recordset& rs, const QString& tabela, const QString& upit, const QString& uslov,
            const QVariantList& parametri, const QString& ponovo, QString& why);

} // namespace vrk::goods::zaglavlje
