// Wholesale (Kalk0/Kalk) and retail (KalkMP0/KalkMP) costings: a header and
// its lines tied by Broj.  The editor adds its later columns itself.
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

namespace {

TableDef header(const QString& name)
{
    return TableDef(name)
        .integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("Promena"))
        .text(QStringLiteral("Dokument"), 30)
        .date(QStringLiteral("Datum"))
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .text(QStringLiteral("U_Objekat"), kSirinaObjekta)
        .text(QStringLiteral("Partner"), 6)
        .text(QStringLiteral("konto1"), 10)
        .text(QStringLiteral("BrFakture"), 30)
        .date(QStringLiteral("DatumFakture"))
        .date(QStringLiteral("Dospece"))
        .money(QStringLiteral("Iznos")).defaultValue(0)
        .money(QStringLiteral("IznosPDV")).defaultValue(0)
        .money(QStringLiteral("IznosPDV2")).defaultValue(0)
        .money(QStringLiteral("StopaPDV"))
        .money(QStringLiteral("StopaPDV2"))
        .money(QStringLiteral("IznosPDV3")).defaultValue(0)
        .money(QStringLiteral("StopaPDV3"))
        .integer(QStringLiteral("TipkPDV"))
        .integer(QStringLiteral("TipuPDV"))
        .yesNo(QStringLiteral("CeneFazno"))
        .integer(QStringLiteral("Placanje"))
        .yesNo(QStringLiteral("Komision"))
        .money(QStringLiteral("IznosZtr")).defaultValue(0)
        .text(QStringLiteral("FakturaZtr"), 20)
        .integer(QStringLiteral("Protokol"))
        .yesNo(QStringLiteral("Knjizeno"))
        .text(QStringLiteral("Opis"), 50)
        .integer(QStringLiteral("Operater"))
        .timestamp(QStringLiteral("SysDatum"))
        .yesNo(QStringLiteral("Placeno")).defaultValue(0)
        // The posting of the costing a storno reverses; 0 for any other.
        .integer(QStringLiteral("StorniraProtokol")).defaultValue(0)
        .primaryKey({QStringLiteral("Broj")});
}

TableDef lines(const QString& name, bool wholesale)
{
    TableDef t(name);
    t.integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("RedBroj")).notNull()
        .integer(QStringLiteral("Sifra"))
        .text(QStringLiteral("Tarifa"), 4)
        .money(QStringLiteral("Stopa"))
        .money(QStringLiteral("StopaPDV"))
        .real(QStringLiteral("Kolicina")).defaultValue(0)
        .money(QStringLiteral("FakCena")).defaultValue(0)
        .real(QStringLiteral("Rabat"))
        .real(QStringLiteral("ZavTrosakPr"))
        .money(QStringLiteral("ZavTrosak")).defaultValue(0)
        .money(QStringLiteral("NabCena")).defaultValue(0)
        .money(QStringLiteral("NCena"))
        .real(QStringLiteral("MarzaPr"))
        .money(QStringLiteral("Marza")).defaultValue(0)
        .money(QStringLiteral("Cena")).defaultValue(0)
        .money(QStringLiteral("Taksa")).defaultValue(0)
        .money(QStringLiteral("Republicki"))
        .real(QStringLiteral("Komada"))
        .real(QStringLiteral("Gramaza"))
        .money(QStringLiteral("PrCenaKom"))
        .money(QStringLiteral("MPCena"));
    for (const char* amount : {"r_izn", "S_IZN", "Z_IZN", "O_IZN", "pdr_izn", "PDS_IZN", "PDZ_IZN", "PDO_IZN"})
        t.money(QLatin1String(amount)).defaultValue(0);
    t.money(QStringLiteral("KCena"));
    // The item as the line was made (cut to these widths) and its stock
    // price at the other location: the columns older books get on upgrade.
    t.money(QStringLiteral("KKolicina")).defaultValue(0)
        .text(QStringLiteral("Naziv"), 100)
        .text(QStringLiteral("Jm"), 3)
        .text(QStringLiteral("Artikal"), 13)
        .text(QStringLiteral("Barkod"), 13)
        .money(QStringLiteral("ProdCenaMag")).defaultValue(0);
    if (wholesale) {
        for (const char* cost : {"Prevoz", "Akciza", "Carina", "Carina1", "Prelevman", "OstaliTr"})
            t.money(QLatin1String(cost)).defaultValue(0);
        for (const char* share : {"Prevoz_Pr", "Akciza_pr", "Carina_pr", "Carina1_Pr", "Prelevman1", "OstaliTr_Pr"})
            t.real(QLatin1String(share)).defaultValue(0);
    }
    t.integer(QStringLiteral("Protokol"))
        .yesNo(QStringLiteral("Knjizeno"))
        .integer(QStringLiteral("Operater"))
        .timestamp(QStringLiteral("SysDatum"))
        .primaryKey({QStringLiteral("Broj"), QStringLiteral("RedBroj")})
        // One line per article: the editor's duplicate rule turns the
        // database's refusal of a second one into its question.
        .unique({QStringLiteral("Broj"), QStringLiteral("Sifra")});
    return t;
}

} // namespace

// The dependent costs of one costing (by its Broj) or goods document (by its
// posting key), one row per non-zero cost, numbered from 0 as the cost
// dialog lists them; the ledger posting credits Konto and debits KontoTrosak.
TableDef kalkZtr()
{
    return TableDef(QStringLiteral("KalkZtr"))
        .integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("Promena")).notNull()
        .integer(QStringLiteral("RedBroj")).notNull()
        .text(QStringLiteral("Opis"), 30)
        .money(QStringLiteral("Procenat"))
        .money(QStringLiteral("Iznos")).defaultValue(0)
        .text(QStringLiteral("Konto"), 10)
        .text(QStringLiteral("KontoTrosak"), 10)
        .text(QStringLiteral("Partner"), 6)
        .text(QStringLiteral("Dokument"), 30)
        .yesNo(QStringLiteral("PDV")).defaultValue(0)
        .index({QStringLiteral("Broj"), QStringLiteral("Promena"), QStringLiteral("RedBroj")});
}

// The dependent-cost rows each document type offers, with the accounts the
// posting of those rows uses; filled per type on the type's first use.
TableDef ztr0()
{
    return TableDef(QStringLiteral("Ztr0"))
        .integer(QStringLiteral("Promena")).notNull()
        .integer(QStringLiteral("RedBroj")).notNull()
        .text(QStringLiteral("Konto"), 10)
        .text(QStringLiteral("KontoTrosak"), 10)
        .text(QStringLiteral("Opis"), 30)
        .yesNo(QStringLiteral("Aktivan"))
        .yesNo(QStringLiteral("OsnovPDV"))
        .yesNo(QStringLiteral("OsnovCarina"))
        .yesNo(QStringLiteral("PDV"))
        .primaryKey({QStringLiteral("Promena"), QStringLiteral("RedBroj")})
        .primaryKeyName(QStringLiteral("PK_Ztr0"));
}

QList<TableDef> costingTables()
{
    // The supplier of a retail costing's dependent costs travels with the
    // costings the shops receive from the web database.
    TableDef kalkMp0 = header(QStringLiteral("KalkMP0"));
    kalkMp0.text(QStringLiteral("DobavljacZtr"), 6);
    return {kalkMp0, lines(QStringLiteral("KalkMP"), false),
            header(QStringLiteral("Kalk0")),   lines(QStringLiteral("Kalk"), true), kalkZtr(), ztr0()};
}

} // namespace vrk::db::templates
