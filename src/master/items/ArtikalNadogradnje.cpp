/*
 * Adds columns that an existing Artikli table lacks and fills some of them from older data. The
 * column definitions come from the database templates, so an upgraded table gets the same
 * declarations as the template. The Dodaj functions do the work and return false with the reason
 * in why. Two routes lead to them: NadogradiArtikle runs the steps at once, while
 * artikalUpgradeSteps packs them for a later run. Both skip a step whose marker column already
 * exists.
 */
#include "master/items/ArtikalNadogradnje.h"

#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/SchemaUpgrade.h"
#include "db/template/WorkingTemplate.h"
#include "master/Nadogradnja.h"
#include "platform/ado/Connection.h"

namespace vrk::master {

namespace {

const QString kArtikli = QStringLiteral("Artikli");

// Returns a reference into a static list built on the first call, so the column pointers taken
// from it stay valid. An unknown table gives an empty definition, in which findColumn finds
// nothing and dodajKolone reports the column as not described.
const db::TableDef& deklaracija(const QString& tabela)
{
    static const QList<db::TableDef> tabele = db::templates::masterTables() + db::templates::goodsTables();
    for (const db::TableDef& t : tabele)
        if (t.name() == tabela)
            return t;
    static const db::TableDef prazna(QStringLiteral("x"));
    return prazna;
}

// Adds the template's columns the table lacks; false at the first failure.
bool dodajKolone(ado::Connection& con, const QString& tabela, const QStringList& imena, QString& why)
{
    // Read once before the loop, so a name must not be repeated within imena. Columns already
    // present are passed over, which lets a call that stopped halfway be repeated.
    const QStringList postojece = db::catalogColumns(con, tabela);
    for (const QString& ime : imena) {
        if (MojModul::PostojiPolje(postojece, ime))
            continue;
        const db::ColumnDef* kolona = deklaracija(tabela).findColumn(ime);
        if (!kolona) {
            why = QStringLiteral("Kolona %1.%2 nije opisana.").arg(tabela, ime);
            return false;
        }
        if (!db::addColumnIfMissing(con, tabela, *kolona)) {
            why = tabela + u'.' + ime + QStringLiteral(": ") + con.lastErrorText();
            return false;
        }
    }
    return true;
}

bool izvrsi(ado::Connection& con, const QString& sql, QString& why)
{
    if (con.execute(sql))
        return true;
    why = con.lastErrorText();
    return false;
}

// Queries the catalogue anew on each call, so columns added by an earlier step are seen by the
// next one.
bool imaKolonu(ado::Connection& con, const QString& kolona)
{
    return MojModul::PostojiPolje(db::catalogColumns(con, kArtikli), kolona);
}

void uLog(const QString& izvor, const QString& why)
{
    MojModul::PrijaviGresku(izvor, 0, why, true, false);
}

} // namespace

// The update of Artikli has no WHERE and sets every price to 0. Call it only while MPCena is
// missing, as both routes below do; on a table in use it would wipe the retail prices.
bool DodajMPCenu(ado::Connection& con, QString& why)
{
    if (!dodajKolone(con, kArtikli, {QStringLiteral("MPCena")}, why)
        || !izvrsi(con, QStringLiteral("UPDATE Artikli SET MPCena = 0"), why))
        return false;
    // Having no Stanje table counts as success, since the item table is already done.
    if (!MojModul::PostojiTabela(QStringLiteral("Stanje"), &con))
        return true;
    // Here only NULLs are filled: Stanje may have had the column before Artikli did, and its
    // prices must survive.
    return dodajKolone(con, QStringLiteral("Stanje"), {QStringLiteral("MPCena")}, why)
           && izvrsi(con, QStringLiteral("UPDATE Stanje SET MPCena = 0 WHERE MPCena IS NULL"), why);
}

bool DodajKoloneSastav(ado::Connection& con, QString& why)
{
    return dodajKolone(con, kArtikli,
                       {QStringLiteral("Sastav"), QStringLiteral("Zemlja"), QStringLiteral("Proizvodjac"),
                        QStringLiteral("Slika"), QStringLiteral("ProizvodjacIme"), QStringLiteral("ZemljaUvoza")},
                       why);
}

bool DodajKoloneTezina(ado::Connection& con, QString& why)
{
    // Status is NOT NULL DEFAULT 1: the rows present become active as they
    // are added, and a later insert that leaves it out is not hidden.
    return dodajKolone(con, kArtikli,
                       {QStringLiteral("Status"), QStringLiteral("Tezina"), QStringLiteral("NetoTezina"),
                        QStringLiteral("Zapremina"), QStringLiteral("TrPak"), QStringLiteral("Paleta"),
                        QStringLiteral("Carina"), QStringLiteral("Dimenzije"), QStringLiteral("Konto")},
                       why);
}

// Fills ProizvodjacIme in a fixed order: copy Pisac, overwrite with the partner's name, then clear
// Pisac. An item with Pisac "A" and Proizvodjac 7 ends with "B" if partner 7 is named "B", and
// with "A" if there is no partner 7. The IN condition does this; without it the subquery would
// write NULL over the author.
bool DodajKoloneProizvodjac(ado::Connection& con, QString& why)
{
    // Pisac is optional, and SQL naming a missing column would fail, so both statements that use
    // it depend on this flag.
    const bool imaPisca = imaKolonu(con, QStringLiteral("Pisac"));
    if (!dodajKolone(con, kArtikli,
                     {QStringLiteral("Proizvodjac"), QStringLiteral("ProizvodjacIme"), QStringLiteral("Brend"),
                      QStringLiteral("ZemljaUvoza"), QStringLiteral("PluFP")},
                     why))
        return false;
    if (imaPisca
        && !izvrsi(con, QStringLiteral("UPDATE Artikli SET ProizvodjacIme = Pisac WHERE Pisac IS NOT NULL"), why))
        return false;
    // A producer that is a partner gives its name, over the author.
    if (MojModul::PostojiTabela(QStringLiteral("Partneri"), &con)
        && !izvrsi(con,
                   QStringLiteral("UPDATE Artikli SET ProizvodjacIme = (SELECT SUBSTR(p.NazivFirme, 1, 50) "
                                  "FROM Partneri p WHERE p.Partner = Artikli.Proizvodjac) "
                                  "WHERE Proizvodjac IN (SELECT Partner FROM Partneri)"),
                   why))
        return false;
    // Comes last, so the author is not cleared until the statements that copy it have succeeded.
    if (imaPisca && !izvrsi(con, QStringLiteral("UPDATE Artikli SET Pisac = NULL WHERE Pisac IS NOT NULL"), why))
        return false;
    return true;
}

bool DodajPoreskuGrupu(ado::Connection& con, QString& why)
{
    return dodajKolone(con, kArtikli, {QStringLiteral("kGrupa")}, why);
}

// Slika is also in the list of DodajKoloneSastav; whichever runs second finds it present and does
// nothing.
bool DodajKolonuSlika(ado::Connection& con, QString& why)
{
    return dodajKolone(con, kArtikli, {QStringLiteral("Slika")}, why);
}

// Returns false when there is no Artikli table or when at least one step failed. The caller
// decides through mpCena whether the retail price belongs in the table.
bool NadogradiArtikle(ado::Connection& con, bool mpCena)
{
    if (!MojModul::PostojiTabela(kArtikli, &con))
        return false;
    // A step's name for the error log, the marker column that shows it is not needed, and its
    // function.
    struct Korak
    {
        const char* ime;
        const char* kolona;
        bool (*posao)(ado::Connection&, QString&);
    };
    const Korak koraci[] = {{"DodajMPCenu", "MPCena", &DodajMPCenu},
                            {"DodajKoloneSastav", "Sastav", &DodajKoloneSastav},
                            {"DodajKoloneTezina", "Tezina", &DodajKoloneTezina},
                            {"DodajKoloneProizvodjac", "ProizvodjacIme", &DodajKoloneProizvodjac},
                            {"DodajPoreskuGrupu", "kGrupa", &DodajPoreskuGrupu}};
    bool sve = true;
    for (const Korak& k : koraci) {
        if (k.posao == &DodajMPCenu && !mpCena)
            continue;
        if (imaKolonu(con, QLatin1String(k.kolona)))
            continue;
        QString why;
        // A failure is logged and the loop goes on: if the weight columns fail, the tax group is
        // still tried, and the result is false.
        if (!izvrsiNadogradnju(con, k.posao, why)) {
            uLog(QLatin1String(k.ime), why);
            sve = false;
        }
    }
    return sve;
}

// Differs from NadogradiArtikle in two ways: a missing Artikli table counts as success, and the
// price step follows the MPCena option instead of an argument.
QList<db::UpgradeStep> artikalUpgradeSteps()
{
    QList<db::UpgradeStep> lista;
    auto dodaj = [&](const char* ime, const char* kolona, bool (*posao)(ado::Connection&, QString&), bool mp) {
        db::UpgradeStep s;
        s.name = QLatin1String(ime);
        const QString k = QLatin1String(kolona);
        // Captures by value, because the step outlives this call and the local strings. The option
        // is read when the step runs, not when the list is built.
        s.run = [k, posao, mp](ado::Connection& con, QString& why) {
            if (mp && !app::opcije().MPCena)
                return true;
            if (!MojModul::PostojiTabela(kArtikli, &con) || imaKolonu(con, k))
                return true;
            return posao(con, why);
        };
        const QString izvor = s.name;
        s.report = [izvor](const QString& why) { uLog(izvor, why); };
        lista << s;
    };
    dodaj("DodajMPCenu", "MPCena", &DodajMPCenu, true);
    dodaj("DodajKoloneSastav", "Sastav", &DodajKoloneSastav, false);
    dodaj("DodajKoloneTezina", "Tezina", &DodajKoloneTezina, false);
    dodaj("DodajKoloneProizvodjac", "ProizvodjacIme", &DodajKoloneProizvodjac, false);
    dodaj("DodajPoreskuGrupu", "kGrupa", &DodajPoreskuGrupu, false);
    return lista;
}

} // namespace vrk::master
