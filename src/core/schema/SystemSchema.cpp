/*
 * Describes the tables of the system database in code, creates those that are missing and brings
 * older Firma and Godine tables up to date. The table functions only return definitions; a
 * database is touched when create() or ensureBankStatementTables() passes them to db::ensureTable.
 * create() makes the tables before it seeds rows, because the seeds count and insert in Opcije and
 * setupf. upgradeFirmaGodine() is a separate path for tables that already exist: it walks an
 * ordered list of column groups and runs those whose marker column is absent. Both paths stop at
 * the first failure and return false.
 */
#include "core/schema/SystemSchema.h"

#include "core/settings/VrkSettings.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "platform/security/SecuritySchema.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

namespace vrk::app::SystemSchema {

using db::ColumnDef;
using db::TableDef;

db::TableDef firma(bool withConfiguration)
{
    TableDef t(QStringLiteral("Firma"));
    // Id is a plain integer here, not a counter as in godine(), so the definition asks for no
    // automatic numbering of firms.
    t.integer(QStringLiteral("Id")).notNull()
        .text(QStringLiteral("Sifra"), 20).notNull()
        .text(QStringLiteral("Firma"), 150)
        .text(QStringLiteral("Ime"), 255)
        .text(QStringLiteral("Mesto"), 20)
        .text(QStringLiteral("Adresa"), 50)
        .text(QStringLiteral("ZiroRacun"), 50)
        .text(QStringLiteral("Telefon"), 50)
        .text(QStringLiteral("Slika"), 100)
        .text(QStringLiteral("Baza"), 250)
        .text(QStringLiteral("BazaVorad"), 250)
        .text(QStringLiteral("MaticniBroj"), 15)
        .text(QStringLiteral("RegBroj"), 15)
        .text(QStringLiteral("Registracija"), 30)
        .timestamp(QStringLiteral("DatumRegistracije"))
        .timestamp(QStringLiteral("DatumPdv"))
        .text(QStringLiteral("SifraDelatnosti"), 6)
        .text(QStringLiteral("Fax"), 20)
        .text(QStringLiteral("PIB"), 13)
        .text(QStringLiteral("SifraPoslovnice"), 3)
        .text(QStringLiteral("ZiroRacun1"), 22)
        .text(QStringLiteral("ZiroRacun2"), 22)
        .text(QStringLiteral("ZiroRacun3"), 22)
        .text(QStringLiteral("Banka"), 30)
        .text(QStringLiteral("Banka1"), 30)
        .text(QStringLiteral("Banka2"), 30)
        .text(QStringLiteral("Banka3"), 30)
        .text(QStringLiteral("Opstina"), 30)
        .text(QStringLiteral("Direktor"), 50)
        .text(QStringLiteral("PIBRadnika"), 13)
        .text(QStringLiteral("email"), 50)
        .yesNo(QStringLiteral("Aktivno")).defaultValue(1);
    // The chained calls change t in place, so the optional column can be appended after the shared
    // ones without a second copy of the list.
    if (withConfiguration)
        t.text(QStringLiteral("Konfiguracija"), 10).defaultValue(QStringLiteral("vrk"));
    t.primaryKey({QStringLiteral("Id")});
    return t;
}

// A year belongs to a firm by code: Sifra and Godina are required and unique together, while
// FirmaId may be null. "01"/"2024" can exist once, beside "01"/"2025" and "02"/"2024".
db::TableDef godine()
{
    TableDef t(QStringLiteral("Godine"));
    t.counter(QStringLiteral("Id"))
        .integer(QStringLiteral("FirmaId"))
        .text(QStringLiteral("Sifra"), 20).notNull()
        .text(QStringLiteral("Godina"), 4).notNull()
        .text(QStringLiteral("Baza"), 250)
        .text(QStringLiteral("Baza2"), 250)
        .text(QStringLiteral("BazaStara"), 250)
        .yesNo(QStringLiteral("Aktivno")).defaultValue(1)
        .text(QStringLiteral("Konekcija"), 250)
        .unique({QStringLiteral("Sifra"), QStringLiteral("Godina")});
    return t;
}

// One row per user and firm, so a user who may open firms "01" and "02" has two rows, and the same
// pair cannot be entered twice.
db::TableDef usersFirma()
{
    TableDef t(QStringLiteral("secUsersFirma"));
    t.text(QStringLiteral("UserId"), 50).notNull()
        .text(QStringLiteral("FirmaSifra"), 20).notNull()
        .primaryKey({QStringLiteral("UserId"), QStringLiteral("FirmaSifra")});
    return t;
}

// The configuration is part of the key, so the same Sekcija and Kljuc can hold a different value
// in each configuration. Vrednost is a memo and may be null.
db::TableDef ini()
{
    TableDef t(QStringLiteral("Ini"));
    t.text(QStringLiteral("Konfiguracija"), 50).notNull()
        .text(QStringLiteral("Sekcija"), 128).notNull()
        .text(QStringLiteral("Kljuc"), 128).notNull()
        .memo(QStringLiteral("Vrednost"))
        .primaryKey({QStringLiteral("Konfiguracija"), QStringLiteral("Sekcija"), QStringLiteral("Kljuc")});
    return t;
}

db::TableDef configurations(const QString& tableName)
{
    TableDef t(tableName);
    t.text(QStringLiteral("Konfiguracija"), 10)
        .text(QStringLiteral("Opis"), 100)
        .text(QStringLiteral("Objekat"), 10)
        .yesNo(QStringLiteral("BarKod"))
        .integer(QStringLiteral("artikal_barkod_sifra")).defaultValue(0)
        .integer(QStringLiteral("DuzinaSifre")).defaultValue(6)
        .yesNo(QStringLiteral("DajNule"))
        .text(QStringLiteral("MaskaArtikal"), 30)
        .text(QStringLiteral("MaskaArtikalIz"), 30)
        .text(QStringLiteral("MaskaPartner"), 30)
        .integer(QStringLiteral("DuzinaPartner")).defaultValue(6)
        .yesNo(QStringLiteral("DajnulePartner"))
        .yesNo(QStringLiteral("Kartice"))
        .integer(QStringLiteral("Memorandum")).defaultValue(0)
        .text(QStringLiteral("opcija1"), 10);
    // Opcije gets no unique key: it is the template table, and the row seeded there has no
    // Konfiguracija. Under any other table name a configuration may appear only once.
    if (tableName.compare(QLatin1String("Opcije"), Qt::CaseInsensitive) != 0)
        t.unique({QStringLiteral("Konfiguracija")});
    return t;
}

namespace {

// Always returns false, so that callers can report and leave in one statement. It reads the
// connection's last error, so call it before anything else runs on that connection. The text comes
// out as "Firma: " followed by that error; a null `error` skips it.
bool failed(ado::Connection& c, const QString& what, QString* error)
{
    if (error)
        *error = what + QStringLiteral(": ") + c.lastErrorText();
    return false;
}

// The configuration a new firm starts from: six-character article codes
// typed as they are, no barcodes.
bool seedTemplate(ado::Connection& c)
{
    // COUNT(*) yields a number even for an empty table, so an invalid value is taken as a failed
    // query and not as "no rows".
    const QVariant rows = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Opcije"));
    if (!rows.isValid())
        return false;
    // One row of any content is enough to skip the insert, so a template the user has edited
    // survives another run.
    if (rows.toInt() > 0)
        return true;
    // Konfiguracija is not in the column list and stays null. The six bound values fill the
    // question marks from left to right: Opis, Objekat, the three masks, opcija1. Each mask has
    // six "&" to agree with the lengths of 6 given as literals, so change masks and lengths
    // together.
    return c.execute(QStringLiteral("INSERT INTO Opcije (Opis, Objekat, BarKod, artikal_barkod_sifra, DuzinaSifre, "
                                    "DajNule, MaskaArtikal, MaskaArtikalIz, MaskaPartner, DuzinaPartner, "
                                    "DajnulePartner, Kartice, Memorandum, opcija1) "
                                    "VALUES (?, ?, 0, 0, 6, 0, ?, ?, ?, 6, 0, 1, 0, ?)"),
                     {QStringLiteral("Osnovna Konfiguracija"), QStringLiteral("01"), QStringLiteral(">&&&&&&"),
                      QStringLiteral(">&&&&&&"), QStringLiteral(">&&&&&&"), QStringLiteral("0")});
}

// The invoice print set-up row a working database copies when it has no
// setupf of its own: the local captions, one copy.
bool seedSetupf(ado::Connection& c)
{
    // Same test as in seedTemplate(): invalid means the query failed, and an existing row is left
    // as it is.
    const QVariant rows = c.scalar(QStringLiteral("SELECT COUNT(*) FROM setupf"));
    if (!rows.isValid())
        return false;
    if (rows.toInt() > 0)
        return true;
    // Eleven values are bound by position between the literal IDSetup at the front and Kopija and
    // Pagelen at the end: three signatures, five captions, three report names. A column added in
    // the middle must get its value at the same place in the list.
    return c.execute(QStringLiteral("INSERT INTO setupf (IDSetup, Potpis1, Potpis2, Potpis3, cUkupno, cRabat, cTotal, "
                                    "cPorez1, cSvega, Report, ReportMP, ReportUsluge, Kopija, Pagelen) "
                                    "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 72)"),
                     {QStringLiteral("Fakturisao:"), QStringLiteral("Robu izdao"), QStringLiteral("Kupac"),
                      QStringLiteral("Ukupno"), QStringLiteral("- Popust"), QStringLiteral("=Ukupno sa popustom"),
                      QStringLiteral("PDV:"), QStringLiteral("Svega:"), QStringLiteral("Faktura"),
                      QStringLiteral("Faktura MP1"), QStringLiteral("Faktura VRK")});
}

// One group of the upgrade: the column whose absence starts it, the
// columns it adds and what it then sets.
struct UpgradeGroup
{
    // The table examined for the marker column. The columns below name their own table, because
    // one group may add to Firma and Godine together.
    QString table;
    // Only this column is tested. It must be among the columns the group adds, otherwise the group
    // would run again on every start.
    QString missing;
    QList<QPair<QString, ColumnDef>> columns;
    QStringList then;
};

ColumnDef text(const QString& name, int length)
{
    return ColumnDef::text(name, length);
}

// The groups run in the order listed. Each is recognised by one marker: when Direktor is absent
// from Firma, the group adds Opstina, Direktor, PIBRadnika and email. A new group needs a marker
// that no older database has yet.
QList<UpgradeGroup> upgradeGroups()
{
    const QString firma = QStringLiteral("Firma");
    const QString godine = QStringLiteral("Godine");
    // The default serves rows inserted later; the UPDATE statements of the first group set the
    // rows already there. The same definition is used for both tables.
    const ColumnDef aktivno = ColumnDef::yesNo(QStringLiteral("Aktivno")).byDefault(1);
    return {
        {firma, QStringLiteral("Aktivno"), {{firma, aktivno}, {godine, aktivno}},
         {QStringLiteral("UPDATE Firma SET Aktivno = 1"), QStringLiteral("UPDATE Godine SET Aktivno = 1")}},
        {firma, QStringLiteral("ZiroRacun1"),
         {{firma, text(QStringLiteral("ZiroRacun1"), 22)}, {firma, text(QStringLiteral("ZiroRacun2"), 22)},
          {firma, text(QStringLiteral("ZiroRacun3"), 22)}, {firma, text(QStringLiteral("Banka"), 30)},
          {firma, text(QStringLiteral("Banka1"), 30)}, {firma, text(QStringLiteral("Banka2"), 30)},
          {firma, text(QStringLiteral("Banka3"), 30)}},
         {}},
        {firma, QStringLiteral("Direktor"),
         {{firma, text(QStringLiteral("Opstina"), 30)}, {firma, text(QStringLiteral("Direktor"), 50)},
          {firma, text(QStringLiteral("PIBRadnika"), 13)}, {firma, text(QStringLiteral("email"), 50)}},
         {}},
        {firma, QStringLiteral("Konfiguracija"),
         {{firma, text(QStringLiteral("Konfiguracija"), 10).byDefault(QStringLiteral("vrk"))}},
         {QStringLiteral("UPDATE Firma SET Konfiguracija = 'vrk'")}},
        {firma, QStringLiteral("Registracija"),
         {{firma, text(QStringLiteral("Registracija"), 20)},
          {firma, ColumnDef::timestamp(QStringLiteral("DatumRegistracije"))},
          {firma, text(QStringLiteral("BazaVorad"), 250)}},
         {}},
        {godine, QStringLiteral("Konekcija"), {{godine, text(QStringLiteral("Konekcija"), 250)}}, {}},
    };
}

// Adds the columns of one group and runs its updates inside one transaction. Every early return
// leaves before commit(), so a half-done group is never committed here.
bool runGroup(ado::Connection& c, const UpgradeGroup& g)
{
    ado::Transaction tx(c);
    if (!tx.isActive())
        return false;
    // A column that is already there is no error, so a group also works when only its marker is
    // missing, for example when Godine has Aktivno but Firma does not.
    for (const auto& [table, column] : g.columns)
        if (!db::addColumnIfMissing(c, table, column))
            return false;
    // The updates must follow the columns, since they write to them. They have no WHERE and set
    // every row of the table.
    for (const QString& sql : g.then)
        if (!c.execute(sql))
            return false;
    return tx.commit();
}

} // namespace

// Konto and Partner are outside the unique key, so a firm keeps one rule for each combination of
// name, direction and purpose; a changed account means updating that row, not adding another.
db::TableDef eBankaPravila()
{
    return TableDef(QStringLiteral("EBankaPravila"))
        .counter(QStringLiteral("Id")).primaryKey()
        .text(QStringLiteral("Firma"), 20).notNull()
        .text(QStringLiteral("Naziv"), 50).notNull()
        .text(QStringLiteral("Smjer"), 1).notNull()
        .text(QStringLiteral("Svrha"), 40).notNull()
        .text(QStringLiteral("Konto"), 10).notNull()
        .text(QStringLiteral("Partner"), 8)
        .integer(QStringLiteral("BrojPrimjena")).notNull()
        .timestamp(QStringLiteral("Azurirano")).notNull()
        .text(QStringLiteral("NazivIzvoda"), 100)
        .text(QStringLiteral("SvrhaIzvoda"), 100)
        .unique({QStringLiteral("Firma"), QStringLiteral("Naziv"), QStringLiteral("Smjer"), QStringLiteral("Svrha")},
                QStringLiteral("IX_EBankaPravila"))
        // The rules of the other firms are looked up by name, direction and
        // purpose without the firm: without this index every such lookup of
        // a statement line reads the whole table.
        .index({QStringLiteral("Naziv"), QStringLiteral("Smjer"), QStringLiteral("Svrha")},
               QStringLiteral("IX_EBankaPravila_Naziv"));
}

// Built like eBankaPravila(), but the giro account takes the place of the name in the key, and
// there is no Partner column.
db::TableDef eBankaKontaPoRacunu()
{
    return TableDef(QStringLiteral("EBankaKontaPoRacunu"))
        .counter(QStringLiteral("Id")).primaryKey()
        .text(QStringLiteral("Firma"), 20).notNull()
        .text(QStringLiteral("ZiroRacun"), 18).notNull()
        .text(QStringLiteral("Smjer"), 1).notNull()
        .text(QStringLiteral("Svrha"), 40).notNull()
        .text(QStringLiteral("Konto"), 10).notNull()
        .integer(QStringLiteral("BrojPrimjena")).notNull()
        .timestamp(QStringLiteral("Azurirano")).notNull()
        .text(QStringLiteral("NazivIzvoda"), 100)
        .text(QStringLiteral("SvrhaIzvoda"), 100)
        .unique({QStringLiteral("Firma"), QStringLiteral("ZiroRacun"), QStringLiteral("Smjer"),
                 QStringLiteral("Svrha")},
                QStringLiteral("IX_EBankaKontaPoRacunu"));
}

// One row for each firm and giro account. Promena is required, while Prefiks may be null.
db::TableDef eBankaRacuni()
{
    return TableDef(QStringLiteral("EBankaRacuni"))
        .counter(QStringLiteral("Id")).primaryKey()
        .text(QStringLiteral("Firma"), 20).notNull()
        .text(QStringLiteral("ZiroRacun"), 18).notNull()
        .integer(QStringLiteral("Promena")).notNull()
        .text(QStringLiteral("Prefiks"), 10)
        .timestamp(QStringLiteral("Azurirano")).notNull()
        .unique({QStringLiteral("Firma"), QStringLiteral("ZiroRacun")}, QStringLiteral("IX_EBankaRacuni"));
}

// Stops at the first table that fails and leaves the reason in the connection's errors; the tables
// before it are not undone here, and a later call passes over them.
bool ensureBankStatementTables(ado::Connection& c)
{
    for (const TableDef& t : {eBankaPravila(), eBankaKontaPoRacunu(), eBankaRacuni()})
        if (!db::ensureTable(c, t))
            return false;
    return true;
}

bool create(ado::Connection& c, QString* error)
{
    // setupf comes from the working database's template code, so both databases share one
    // definition of it.
    const QList<TableDef> tables = {firma(), godine(), usersFirma(), ini(),
                                    configurations(QStringLiteral("OpcijeVrk")),
                                    configurations(QStringLiteral("Opcije")), db::templates::setupfTable()};
    // No transaction is opened around these steps. After a failure, what was made remains, and
    // calling create() again continues from there, because tables are only completed and filled
    // seed tables are skipped.
    for (const TableDef& t : tables)
        if (!db::ensureTable(c, t))
            return failed(c, t.name(), error);
    if (!ensureVrkSettingsTable(c))
        return failed(c, QStringLiteral("VrkSettings"), error);
    // "secUsers" stands for the whole security component in the message; the connection's error
    // text has to tell which statement failed.
    if (!security::SecuritySchema::ensure(c))
        return failed(c, QStringLiteral("secUsers"), error);
    if (!seedTemplate(c))
        return failed(c, QStringLiteral("Opcije"), error);
    if (!seedSetupf(c))
        return failed(c, QStringLiteral("setupf"), error);
    // The label is that of the first table, also when one of the other two failed.
    if (!ensureBankStatementTables(c))
        return failed(c, QStringLiteral("EBankaPravila"), error);
    return true;
}

bool upgradeFirmaGodine(ado::Connection& c, int* added)
{
    if (added)
        *added = 0;
    for (const UpgradeGroup& g : upgradeGroups()) {
        // The columns are read anew for each group, so a later group sees what an earlier one has
        // added.
        const QStringList columns = db::catalogColumns(c, g.table);
        if (columns.isEmpty()) {
            // An empty column list is treated as a missing table. Older errors are cleared first,
            // so that the caller finds this message.
            c.clearErrors();
            c.addError(ado::AdoError::make(ado::ErrorKind::MissingTable,
                                           QStringLiteral("Tabela %1 ne postoji.").arg(g.table)));
            return false;
        }
        // The marker is present, so the group counts as done and its updates are not repeated;
        // values changed since then stay.
        if (MojModul::PostojiPolje(columns, g.missing))
            continue;
        // Each group commits by itself: when the third fails, the first two remain and are skipped
        // next time.
        if (!runGroup(c, g))
            return false;
        // Counted only after the commit. A database that lacks just Direktor and Konekcija ends
        // with 2.
        if (added)
            ++*added;
    }
    return true;
}

} // namespace vrk::app::SystemSchema
