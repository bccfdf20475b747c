/*
 * Builds an upgrade step that first adds missing stamp columns and then copies stamps from
 * RobnoStavke into rows that lack them. The two table lists drive the adding, and popuni does the
 * copying with one UPDATE per table. The order matters, because that UPDATE names both columns of
 * its target. The first failure ends the step with false.
 */
#include "db/KoloneOperatera.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "platform/ado/Connection.h"

namespace vrk::db {

QStringList tabeleSaOperaterom()
{
    return {QStringLiteral("Kalk0"),  QStringLiteral("Kalk"),     QStringLiteral("KalkMP0"),   QStringLiteral("KalkMP"),
            QStringLiteral("Nivel0"), QStringLiteral("Nivel"),    QStringLiteral("NivelMP0"),  QStringLiteral("NivelMP"),
            QStringLiteral("Izlaz"),  QStringLiteral("Racun"),    QStringLiteral("TrgKnjiga"), QStringLiteral("Popis0"),
            QStringLiteral("Popis"),  QStringLiteral("ura"),      QStringLiteral("ira"),       QStringLiteral("Robno"),
            QStringLiteral("TPromet"), QStringLiteral("Nalog"),   QStringLiteral("Promet")};
}

// The step looks these names up while walking tabeleSaOperaterom, so a table listed only here
// would never get SysDatum. The lookup is case-sensitive: spell a name alike in both lists.
QStringList tabeleSaSysDatumom()
{
    return {QStringLiteral("KalkMP0"), QStringLiteral("Kalk0"),  QStringLiteral("KalkMP"), QStringLiteral("Kalk"),
            QStringLiteral("Racun"),   QStringLiteral("Nivel0"), QStringLiteral("NivelMP0"), QStringLiteral("Nivel"),
            QStringLiteral("NivelMP"), QStringLiteral("Robno")};
}

namespace {

// The rows of a table posted under a key take the stamp of their goods-ledger
// lines; a row that already has a value keeps it.
bool popuni(ado::Connection& con, const QString& tabela, bool poArtiklu)
{
    const QStringList kolone = catalogColumns(con, tabela);
    // A table that is absent or lacks a key column cannot be matched to ledger lines; it is passed
    // over as success so that the other tables are still filled.
    if (kolone.isEmpty() || !MojModul::PostojiPolje(kolone, QStringLiteral("Protokol"))
        || (poArtiklu && !MojModul::PostojiPolje(kolone, QStringLiteral("Sifra"))))
        return true;
    // For Kalk by item this gives "r.Protokol = Kalk.Protokol AND r.Sifra = Kalk.Sifra".
    const QString veza = QStringLiteral("r.Protokol = %1.Protokol").arg(tabela)
                         + (poArtiklu ? QStringLiteral(" AND r.Sifra = %1.Sifra").arg(tabela) : QString());
    // Several ledger lines may share a key, and MAX reduces them to one value, ignoring nulls. The
    // two maxima are taken separately, so they may come from different lines. EXISTS leaves rows
    // without a ledger line untouched.
    const QString sql =
        QStringLiteral("UPDATE %1 SET Operater = COALESCE(Operater, (SELECT MAX(r.Operater) FROM RobnoStavke r WHERE %2)), "
                       "SysDatum = COALESCE(SysDatum, (SELECT MAX(r.SysDatum) FROM RobnoStavke r WHERE %2)) "
                       "WHERE (Operater IS NULL OR SysDatum IS NULL) AND EXISTS (SELECT 1 FROM RobnoStavke r WHERE %2)")
            .arg(tabela, veza);
    return con.execute(sql);
}

} // namespace

UpgradeStep operaterSysDatumStep()
{
    UpgradeStep s;
    s.name = QStringLiteral("DodajPoljeOperater");
    s.run = [](ado::Connection& con, QString&) {
        const QStringList sysDatum = tabeleSaSysDatumom();
        for (const QString& t : tabeleSaOperaterom()) {
            const QStringList kolone = catalogColumns(con, t);
            if (kolone.isEmpty())
                continue;
            if (!MojModul::PostojiPolje(kolone, QStringLiteral("Operater"))
                && !addColumnIfMissing(con, t, ColumnDef::integer(QStringLiteral("Operater"))))
                return false;
            if (sysDatum.contains(t) && !MojModul::PostojiPolje(kolone, QStringLiteral("SysDatum"))
                && !addColumnIfMissing(con, t, ColumnDef::timestamp(QStringLiteral("SysDatum"))))
                return false;
        }
        // The ledger lines are the source of both values; without either column there is nothing
        // to copy, and the step still succeeds.
        const QStringList stavke = catalogColumns(con, QStringLiteral("RobnoStavke"));
        if (!MojModul::PostojiPolje(stavke, QStringLiteral("Operater"))
            || !MojModul::PostojiPolje(stavke, QStringLiteral("SysDatum")))
            return true;
        // Line tables match by key and item, the header tables below by key alone. All six are in
        // both lists above, so the loop has already given them both columns.
        for (const char* t : {"KalkMP", "Kalk", "Racun"})
            if (!popuni(con, QLatin1String(t), true))
                return false;
        for (const char* t : {"KalkMP0", "Kalk0", "Robno"})
            if (!popuni(con, QLatin1String(t), false))
                return false;
        return true;
    };
    return s;
}

} // namespace vrk::db
