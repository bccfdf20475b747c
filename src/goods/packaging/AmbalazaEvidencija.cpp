/*
 * Opens the recordsets for packaging documents entered on their own and supplies their numbers,
 * labels, types and captions. The header and line lists are editable joins, so each names the one
 * table that takes the writes and a resync command that reads a single row back. The code list and
 * the print rows are opened read-only. Each opening function closes the recordset it is given
 * first, and on failure returns false with the provider's description in why.
 */
#include "goods/packaging/AmbalazaEvidencija.h"

#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods::ambalaza {

namespace {

// Partner exists in both tables, so the one from Partneri is renamed to PPartner. There is no
// WHERE here because the list and the resync command each append their own ending.
const QString kZaglavlja = QStringLiteral(
    "SELECT Ambal0.*, Partneri.NazivFirme, Partneri.Mesto, Partneri.Partner AS PPartner FROM Ambal0 LEFT JOIN "
    "Partneri ON Ambal0.Partner = Partneri.Partner");

// Already ends in a WHERE, so further conditions must be appended with AND.
const QString kStavke = QStringLiteral(
    "SELECT Ambal.*, Ambalaza.Sifra AS ASifra, Ambalaza.Naziv FROM Ambal LEFT JOIN Ambalaza ON Ambal.Sifra = "
    "Ambalaza.Sifra WHERE Ambal.Broj = ?");

bool otvori(ado::Recordset& rs, const QString& sql, ado::Connection& con, ado::LockType lock,
            const QVariantList& parametri, QString& why)
{
    if (rs.open(sql, con, ado::CursorType::Static, lock, parametri))
        return true;
    why = rs.lastError().description;
    return false;
}

} // namespace

QString OznakaDokumenta(qint32 broj)
{
    // Number 7 gives A-0007; 12345 is not cut and gives A-12345.
    return QStringLiteral("A-") + QStringLiteral("%1").arg(broj, 4, 10, QLatin1Char('0'));
}

int VrstaDokumenta(const QString& tekst)
{
    // The comparison is exact, so "121" with a space around it counts as 221.
    return tekst == QLatin1String("121") ? 121 : 221;
}

bool JeIzlaz(const QVariant& promena)
{
    return MojModul::NzCeo(promena) > 200;
}

Natpisi NatpisiKolicina(const QVariant& promena)
{
    if (JeIzlaz(promena))
        return {QStringLiteral("Vraćeno"), QStringLiteral("Isporučeno"), QStringLiteral("Otpremnica")};
    return {QStringLiteral("Isporučeno"), QStringLiteral("Vraćeno"), QStringLiteral("Prijemnica")};
}

// Only reads: two calls with no insert between them return the same number.
qint32 SledeciBroj(ado::Connection& con)
{
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT MAX(Broj) FROM Ambal0")))
        return -1;
    return !q.next() || q.value(0).isNull() ? 1 : q.value(0).toInt() + 1;
}

bool OtvoriZaglavlja(ado::Connection& con, ado::Recordset& rs, QString& why)
{
    rs.close();
    rs.setUniqueTable(QStringLiteral("Ambal0"));
    rs.setUpdateResync(15);
    // Its single placeholder is the header's key, Broj, so one row is read again and not the whole
    // list.
    rs.setResyncCommand(kZaglavlja + QStringLiteral(" WHERE Ambal0.Broj = ?"));
    return otvori(rs, kZaglavlja + QStringLiteral(" ORDER BY Ambal0.Dokument"), con, ado::LockType::Optimistic, {},
                  why);
}

bool OtvoriStavke(ado::Connection& con, qint32 broj, ado::Recordset& rs, QString& why)
{
    rs.close();
    rs.setUniqueTable(QStringLiteral("Ambal"));
    rs.setUpdateResync(15);
    // The list's own "Broj = ?" and the code: the key's two values, so a
    // line just written reads its name back.
    rs.setResyncCommand(kStavke + QStringLiteral(" AND Ambal.Sifra = ?"));
    return otvori(rs, kStavke + QStringLiteral(" ORDER BY Ambal.Sifra"), con, ado::LockType::Optimistic, {broj}, why);
}

bool OtvoriSifarnik(ado::Connection& con, ado::Recordset& rs, QString& why)
{
    rs.close();
    return otvori(rs, QStringLiteral("SELECT * FROM Ambalaza ORDER BY Sifra"), con, ado::LockType::ReadOnly, {}, why);
}

// The inner join means a document without lines gives no rows. A missing partner or code does not
// drop a line; its columns come back null.
bool OtvoriStampu(ado::Connection& con, qint32 broj, ado::Recordset& rs, QString& why)
{
    static const char* const kolone[] = {
        "Ambal.Broj",         "Ambalaza.Sifra",  "Ambalaza.Naziv",   "Ambalaza.Pakovanje", "Ambal.Ulaz",
        "Ambal.Izlaz",        "Ambal0.Dokument", "Ambal0.Datum",     "Ambal0.Partner",     "Partneri.NazivFirme",
        "Partneri.Mesto",     "Partneri.BrojPoste", "Partneri.Ulica", "Partneri.PIB",      "Partneri.RegBroj",
        "Ambal0.Objekat",     "Ambal0.Opis",     "Ambal0.Putnik",    "Ambal0.Promena"};
    // Every column under its own name, in its letter case, on both databases.
    QStringList izbor;
    // "Ambal.Ulaz" becomes Ambal.Ulaz AS "Ulaz". The part after the dot must stay unique in
    // kolone, which is why Broj and Sifra are each taken from one table only.
    for (const char* k : kolone)
        izbor << QStringLiteral("%1 AS \"%2\"").arg(QLatin1String(k), QString::fromLatin1(k).section(u'.', 1));
    rs.close();
    return otvori(rs,
                  QStringLiteral("SELECT ") + izbor.join(QStringLiteral(", "))
                      + QStringLiteral(" FROM (Ambal0 LEFT JOIN Partneri ON Ambal0.Partner = Partneri.Partner) INNER "
                                       "JOIN (Ambal LEFT JOIN Ambalaza ON Ambal.Sifra = Ambalaza.Sifra) ON Ambal0.Broj "
                                       "= Ambal.Broj WHERE Ambal0.Broj = ? ORDER BY Ambal.Sifra"),
                  con, ado::LockType::ReadOnly, {broj}, why);
}

} // namespace vrk::goods::ambalaza
