#pragma once
// The register's code lists and its movement table in a book that lacks
// them: the missing-table test after a failed read, and the creation of a
// code list with its default rows (and, for the commercial groups, every
// asset put into the default group) or of the movement table, each all or
// nothing.

#include "db/template/WorkingTemplate.h"

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
class Recordset;
struct RecordsetError;
}

namespace vrk::assets {

// The failed read's first error says its table does not exist.
bool NedostajeTabela(const ado::RecordsetError& greska);
bool NedostajeTabela(const ado::Connection& con);

// Makes the code list (OSPorGrupa, OSAmGrupa, OSKomGrupa, OSKonta,
// OsLokacije; any case) with the given rows, the template's when none are
// given; for OSKomGrupa then every asset gets the group "000".  One
// transaction: on failure nothing is left and *why says why.
bool KreirajSifarnik(ado::Connection& con, const QString& tabela, QString* why = nullptr);
bool KreirajSifarnik(ado::Connection& con, const QString& tabela, const QList<db::TemplateRow>& redovi,
                     QString* why);
// Makes the movement table OSPromet, with no rows.
bool KreirajPromet(ado::Connection& con, QString* why = nullptr);

// One of the register's six code-list combos.
struct SifarnikKombo
{
    const char* kombo;   // cboPg ...
    int polje;           // index of the code field txtPg
    const char* tag;     // the list name its picker opens ("OSPORGRUPA")
    const char* tabela;  // the table the list is made in when missing; empty for Objekat
    const char* upit;
    const char* kljuc;
    QStringList kolone;  // listed columns
};
// In loading order: tax groups, count places, accounting groups,
// commercial groups, locations, accounts.
const QList<SifarnikKombo>& sifarniciKomba();

enum class Ucitavanje { Otvoren, Napravljen, Greska, GreskaKreiranja };
// Opens the list's query read-only into rs; a missing code list is made
// with its rows and read again (Napravljen).  Greska: another failure, the
// loading stops without a word; GreskaKreiranja: the list could not be
// made, *why says why.
Ucitavanje OtvoriSifarnik(ado::Connection& con, const SifarnikKombo& s, ado::Recordset& rs, QString* why);

} // namespace vrk::assets
