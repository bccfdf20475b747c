/*
 * Opens the register's code lists and, when the table behind one is missing, creates it with its
 * rows and opens it again. OtvoriSifarnik drives this: the SQLSTATE of the failed open decides
 * whether creation is tried, and the table name then picks the declaration and the default rows.
 * Every creation, that of the movement table included, runs through napravi as one transaction.
 * The shared combo list supplies the queries, table names and columns for loading.
 */
#include "assets/register/OSSifarnici.h"

#include "db/Ddl.h"
#include "db/template/AssetsTables.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace vrk::assets {

namespace {

// The ODBC state for a base table or view that was not found. Any other state is treated as a real
// failure and leads to no creation.
const QString kNedostaje = QStringLiteral("42S02");

// Matches the name in any case. An unknown name yields a declaration without a name, which napravi
// refuses before it touches the database.
db::TableDef deklaracija(const QString& tabela)
{
    const QString t = tabela.toLower();
    if (t == QLatin1String("osporgrupa"))
        return db::templates::osPorGrupaTable();
    if (t == QLatin1String("osamgrupa"))
        return db::templates::osAmGrupaTable();
    if (t == QLatin1String("oskomgrupa"))
        return db::templates::osKomGrupaTable();
    if (t == QLatin1String("oskonta"))
        return db::templates::osKontaTable();
    if (t == QLatin1String("oslokacije"))
        return db::templates::osLokacijeTable();
    if (t == QLatin1String("ospromet"))
        return db::templates::osPrometTable();
    return db::TableDef(QString());
}

// Runs in a fixed order: the table first, then its rows, then the statements in posle, which may
// rely on both.
bool napravi(ado::Connection& con, const db::TableDef& tabela, const QList<db::TemplateRow>& redovi,
             const QStringList& posle, QString* why)
{
    if (tabela.name().isEmpty()) {
        if (why)
            *why = QStringLiteral("Nepoznat šifarnik");
        return false;
    }
    // The failed read that led here left its error on the connection; clearing it makes
    // lastErrorText speak of this attempt.
    con.clearErrors();
    ado::Transaction tr(con);
    // Without an active transaction ok starts false and not one statement is executed.
    bool ok = tr.isActive();
    for (const QString& sql : tabela.createStatements(con.dialect()))
        ok = ok && con.execute(sql);
    for (const db::TemplateRow& r : redovi)
        ok = ok && con.execute(r.sql, r.params);
    for (const QString& sql : posle)
        ok = ok && con.execute(sql);
    ok = ok && tr.commit();
    if (!ok) {
        // The text is read before the rollback, which uses the same connection and could change
        // it.
        if (why)
            *why = con.lastErrorText();
        tr.rollback();
    }
    return ok;
}

} // namespace

bool NedostajeTabela(const ado::RecordsetError& greska) { return greska.sqlState == kNedostaje; }

bool NedostajeTabela(const ado::Connection& con)
{
    // The list is tested for being empty first, because first() needs an element.
    return !con.errors().isEmpty() && con.errors().first().sqlState == kNedostaje;
}

bool KreirajSifarnik(ado::Connection& con, const QString& tabela, QString* why)
{
    return KreirajSifarnik(con, tabela, db::templates::osSifarnikRows(tabela), why);
}

bool KreirajSifarnik(ado::Connection& con, const QString& tabela, const QList<db::TemplateRow>& redovi, QString* why)
{
    // These statements run after the rows, inside the same transaction, so a failed update fails
    // the whole creation.
    QStringList posle;
    // A new commercial list puts every asset into its one group.
    if (tabela.compare(QLatin1String("OSKomGrupa"), Qt::CaseInsensitive) == 0)
        posle << QStringLiteral("UPDATE Osn SET GrupaKom = '000'");
    return napravi(con, deklaracija(tabela), redovi, posle, why);
}

bool KreirajPromet(ado::Connection& con, QString* why)
{
    return napravi(con, db::templates::osPrometTable(), {}, {}, why);
}

const QList<SifarnikKombo>& sifarniciKomba()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and callers may hold on to it.
    static const QList<SifarnikKombo> lista = {
        {"cboPg", 1, "OSPORGRUPA", "OSPorGrupa", "SELECT Grupa, Naziv, Stopa FROM OSPorGrupa ORDER BY Grupa", "Grupa",
         {QStringLiteral("Grupa"), QStringLiteral("Naziv"), QStringLiteral("Stopa")}},
        {"cboObjekat", 4, "OBJEKAT", "", "SELECT Objekat, Naziv FROM Objekat ORDER BY Objekat", "Objekat",
         {QStringLiteral("Objekat"), QStringLiteral("Naziv")}},
        {"cboAmGrupa", 2, "OSAMGRUPA", "OSAmGrupa", "SELECT GrupaAm, Naziv, Stopa FROM OSAmGrupa ORDER BY GrupaAm",
         "GrupaAm", {QStringLiteral("GrupaAm"), QStringLiteral("Naziv"), QStringLiteral("Stopa")}},
        {"cboGrupa", 0, "OSKOMGRUPA", "OSKomGrupa", "SELECT GrupaKom, Naziv, Stopa FROM OSKomGrupa ORDER BY GrupaKom",
         "GrupaKom", {QStringLiteral("GrupaKom"), QStringLiteral("Naziv"), QStringLiteral("Stopa")}},
        {"cboLokacija", 5, "OSLOKACIJE", "OsLokacije",
         "SELECT Objekat, Lokacija, Naziv FROM OsLokacije ORDER BY Objekat, Lokacija", "Lokacija",
         {QStringLiteral("Lokacija"), QStringLiteral("Naziv")}},
        {"cboKonto", 3, "OSKONTA", "OSKonta", "SELECT Konto, Opis FROM OSKonta ORDER BY Konto", "Konto",
         {QStringLiteral("Konto"), QStringLiteral("Opis")}},
    };
    return lista;
}

// There is at most one creation and one repeated open, so a list that still cannot be read ends as
// Greska instead of looping. Only GreskaKreiranja comes with a text in why.
Ucitavanje OtvoriSifarnik(ado::Connection& con, const SifarnikKombo& s, ado::Recordset& rs, QString* why)
{
    const QString upit = QLatin1String(s.upit);
    rs.close();
    if (rs.open(upit, con, ado::CursorType::Static, ado::LockType::ReadOnly))
        return Ucitavanje::Otvoren;
    // Each list decides for its own table: a missing location table is
    // not taken for a missing code list.
    if (!NedostajeTabela(rs.lastError()) || !*s.tabela)
        return Ucitavanje::Greska;
    if (!KreirajSifarnik(con, QLatin1String(s.tabela), why))
        return Ucitavanje::GreskaKreiranja;
    if (!rs.open(upit, con, ado::CursorType::Static, ado::LockType::ReadOnly))
        return Ucitavanje::Greska;
    return Ucitavanje::Napravljen;
}

} // namespace vrk::assets
