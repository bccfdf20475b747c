// The fixed-asset register's tables: the register itself (Osn), the asset
// documents (OsDok) and their lines (OSPromet), the five code lists with
// their default rows, the count table (OSPopis) and the service records
// (OSServis).  A new firm-year gets them all from here; in an older book the
// register makes a missing code list or movement table from the same
// declarations and rows on first use.
#include "db/template/AssetsTables.h"

#include "platform/core/Money.h"

namespace vrk::db::templates {

namespace {

const QString kOsn = QStringLiteral("Osn");

QString s(const char* t) { return QString::fromUtf8(t); }

} // namespace

TableDef osnTable()
{
    return TableDef(kOsn)
        .text(s("InvBroj"), 13).notNull()
        .counter(s("Sifra"))
        .text(s("Naziv"), 100)
        .text(s("Barkod"), 30)
        .integer(s("Kolicina"))
        .money(s("NabCena")).defaultValue(0)
        .money(s("NabavnaVr")).defaultValue(0)
        .money(s("Ulaganje")).defaultValue(0)
        .money(s("OtpisanaVr")).defaultValue(0)
        .money(s("OtpisanaVr1")).defaultValue(0)
        .money(s("RezidVr")).defaultValue(0)
        .money(s("ProdajnaVr")).defaultValue(0)
        .date(s("DatumProdaje"))
        .text(s("DokumentProdaje"), 20)
        .text(s("Partner"), 6)
        .text(s("Dobavljac"), 100)
        .text(s("Dokument"), 20)
        .date(s("Datum"))
        .date(s("DatumAktiviranja"))
        .integer(s("VijekGodina"))
        .integer(s("VijekMjeseci"))
        .date(s("DatumZavrsetkaAmort"))
        .text(s("KontoOtpis"), 10)
        .text(s("Konto"), 10)
        .text(s("Objekat"), kSirinaObjekta)
        .text(s("Lokacija"), 4)
        .integer(s("Grupa"))
        .text(s("GrupaAm"), 6)
        .text(s("GrupaKom"), 6)
        .money(s("AmortPG")).defaultValue(0)
        .money(s("AmortTG")).defaultValue(0)
        .integer(s("Status"))
        .text(s("Postoji"), 1)
        .integer(s("PopisKolicina"))
        .text(s("GrupaPor"), 6)
        .money(s("Reval")).defaultValue(0)
        .money(s("ZadrzanaDobit")).defaultValue(0)
        .primaryKey({s("InvBroj")})
        .primaryKeyName(s("PK_Osn"))
        // Every asset document rewrites its assets' rows (a depreciation
        // document all of them): room left on each page keeps the new row
        // versions there, so neither key index is written again.
        .storageParameter(s("fillfactor"), 80);
}

TableDef osDokTable()
{
    return TableDef(s("OsDok"))
        .integer(s("Broj")).notNull()
        .integer(s("Promena"))
        .text(s("Dokument"), 15)
        .timestamp(s("Datum"))
        .text(s("Objekat"), kSirinaObjekta)
        .text(s("Lokacija"), 6)
        .text(s("Partner"), 6)
        .text(s("BrojFakture"), 15)
        .timestamp(s("DatumFakture"))
        .text(s("U_Objekat"), kSirinaObjekta)
        .text(s("U_Lokacija"), 6)
        .text(s("Opis"), 200)
        .text(s("Nalog"), 6)
        .yesNo(s("Knjizeno")).defaultValue(0)
        .integer(s("Operater"))
        .timestamp(s("SysDatum"))
        .primaryKey({s("Broj")})
        .primaryKeyName(s("PKOsDok"));
}

TableDef osPrometTable()
{
    return TableDef(s("OSPromet"))
        .integer(s("Broj")).notNull().defaultValue(0)
        .integer(s("RedBroj")).notNull()
        .text(s("InvBroj"), 13)
        .integer(s("Promena")).defaultValue(0)
        .text(s("StOsn"), 1)
        .timestamp(s("Datum"))
        .timestamp(s("DatumDo"))
        .money(s("Iznos")).notNull().defaultValue(0)
        .money(s("OtpisanaVr")).notNull().defaultValue(0)
        .money(s("OtpisanaVr1")).notNull().defaultValue(0)
        .timestamp(s("SysDatum")).defaultNow()
        .integer(s("Kolicina"))
        .primaryKey({s("Broj"), s("RedBroj")})
        .primaryKeyName(s("PK_OSprom"))
        .foreignKey({s("InvBroj")}, kOsn, {s("InvBroj")}, s("FK_OSPromet_Osn"))
        // An asset's lines by kind and date, with the written-off amount:
        // its sums are read from the index alone.
        .index({s("InvBroj"), s("Promena"), s("Datum"), s("OtpisanaVr")}, s("OSPromet_InvBroj"));
}

TableDef osPorGrupaTable()
{
    // Stopa is exact: a rate such as 12.5 % is kept as typed.
    return TableDef(s("OSPorGrupa"))
        .integer(s("Grupa")).notNull()
        .text(s("Naziv"), 50)
        .money(s("Stopa")).defaultValue(0)
        .money(s("PocSaldo")).defaultValue(0)
        .money(s("Nabavka")).defaultValue(0)
        .money(s("Prodaja")).defaultValue(0)
        .money(s("Saldo")).defaultValue(0)
        .primaryKey({s("Grupa")})
        .primaryKeyName(s("PKPorGrupa"));
}

TableDef osAmGrupaTable()
{
    return TableDef(s("OSAmGrupa"))
        .text(s("GrupaAm"), 6).notNull()
        .text(s("Naziv"), 50)
        .money(s("Stopa"))
        .primaryKey({s("GrupaAm")})
        .primaryKeyName(s("PKAmGrupa"));
}

TableDef osKomGrupaTable()
{
    return TableDef(s("OSKomGrupa"))
        .text(s("GrupaKom"), 6).notNull()
        .text(s("Naziv"), 50)
        .money(s("Stopa"))
        .primaryKey({s("GrupaKom")})
        .primaryKeyName(s("PKKomGrupa"));
}

TableDef osKontaTable()
{
    return TableDef(s("OSKonta"))
        .text(s("Konto"), 10).notNull()
        .text(s("Opis"), 50)
        .primaryKey({s("Konto")})
        .primaryKeyName(s("PKOsKonta"));
}

TableDef osLokacijeTable()
{
    return TableDef(s("OsLokacije"))
        .text(s("Objekat"), kSirinaObjekta).notNull()
        .text(s("Lokacija"), 4).notNull()
        .text(s("Naziv"), 30)
        .text(s("Adresa"), 30)
        .text(s("Mesto"), 20)
        .text(s("Kontakt"), 50)
        .text(s("NALAZ"), 12)
        .primaryKey({s("Objekat"), s("Lokacija")})
        .primaryKeyName(s("PK_OsOdd"));
}

TableDef osPopisTable()
{
    // Nalaz: the place code read from the terminal, a location code of ten
    // characters, "000", two blanks and a four-character location.
    return TableDef(s("OSPopis"))
        .integer(s("Broj")).notNull().defaultValue(0)
        .text(s("InvBroj"), 13).notNull()
        .text(s("Nalaz"), 19)
        .text(s("Objekat"), kSirinaObjekta)
        .text(s("Lokacija"), 4)
        .timestamp(s("Datum")).defaultNow()
        .primaryKey({s("Broj"), s("InvBroj")})
        .primaryKeyName(s("PKOsPopis"));
}

TableDef osServisTable()
{
    return TableDef(s("OSServis"))
        .text(s("InvBroj"), 13).notNull()
        .counter(s("RedBroj"))
        .text(s("Promena"), 200)
        .timestamp(s("Datum"))
        .money(s("Iznos")).defaultValue(0)
        .primaryKey({s("InvBroj"), s("RedBroj")})
        .primaryKeyName(s("PK_OSServis"));
}

TableDef osObrAmTable()
{
    // The last accounting depreciation calculation, one row per asset; it
    // stays until the next calculation replaces it.
    TableDef t(s("OsObrAm"));
    t.text(s("InvBroj"), 13).notNull()
        .text(s("Objekat"), kSirinaObjekta)
        .text(s("Konto"), 10)
        .integer(s("Grupa"))
        .text(s("GrupaAm"), 6)
        .text(s("GrupaKom"), 6)
        .text(s("GrupaPor"), 6)
        .integer(s("Meseci"));
    for (const char* k : {"Amortizacija", "NabavnaVr", "Ulaganja", "OtpisanaVrPg", "OtpisanaVr", "SadasnjaVr",
                          "ProdajnaVrPg", "ProdajnaVr", "RezidVr", "Osnovica"})
        t.money(s(k));
    t.integer(s("VijekGodina")).integer(s("VijekMjeseci"));
    for (const char* k : {"AmortizGod", "AmortizMes", "AmortizacijaTG", "AmortizacijaOtudjenje", "Reval", "ZadrzanaDobit"})
        t.money(s(k));
    t.date(s("DatumAktiviranja")).date(s("DatumProd"));
    // The asset's depreciation lines of every date summed as the
    // calculation found them, from which the posting brings the register's
    // accumulated depreciation in line.
    t.money(s("AmortizacijaStavki"));
    return t.primaryKey({s("InvBroj")}).primaryKeyName(s("PK_OsObrAm"));
}

TableDef osAmortPorTable()
{
    // The last tax depreciation calculation: one row per group I asset and
    // one per pooled group; the archive save copies it into OSSAL.
    TableDef t(s("OSAmortPor"));
    t.integer(s("Godina")).integer(s("Grupa")).text(s("InvBroj"), 13);
    for (const char* k : {"NabavnaVr", "OtpisanaVr1", "Saldo", "Kupovina", "Ulaganja", "Prodaja", "Osnovica", "Stopa",
                          "Amortizacija", "Saldo Na Kraju"})
        t.money(s(k));
    return t.unique({s("Godina"), s("Grupa"), s("InvBroj")}, s("IndOsAmortPor"));
}

TableDef osSalTable()
{
    // The tax depreciation archive, year by year; the OA form reads its
    // columns by position, so their order stays.  STOPA is exact like the
    // groups' rates.
    TableDef t(s("OSSAL"));
    t.integer(s("GODINA")).notNull().integer(s("GRUPA")).notNull().text(s("INVBROJ"), 13).notNull().defaultValue(QString());
    for (const char* k : {"POC_SALDO", "KUPOVINA", "PRODAJA", "NEOTPIS", "STOPA", "AMORTIZ", "SALDO"})
        t.money(s(k)).defaultValue(0);
    return t.primaryKey({s("GODINA"), s("GRUPA"), s("INVBROJ")}).primaryKeyName(s("PK_OSSAL"));
}

QList<TableDef> assetsTables()
{
    return {osnTable(),        osDokTable(),      osPrometTable(),   osPorGrupaTable(), osAmGrupaTable(),
            osKomGrupaTable(), osKontaTable(),    osLokacijeTable(), osPopisTable(),    osServisTable(),
            osObrAmTable(), osAmortPorTable(), osSalTable()};
}

QList<TemplateRow> osSifarnikRows(const QString& tabela)
{
    QList<TemplateRow> rows;
    auto red = [&rows](const QString& t, const QString& sql, const QVariantList& p) { rows.append({t, sql, p}); };
    const QString t = tabela.toLower();
    if (t == QLatin1String("osporgrupa")) {
        const struct { int grupa; const char* naziv; int stopa; } grupe[] = {
            {1, "I Grupa", 5}, {2, "II Grupa", 10}, {3, "III Grupa", 15}, {4, "IV Grupa", 20}, {5, "V Grupa", 25}};
        for (const auto& g : grupe)
            red(s("OSPorGrupa"),
                s("INSERT INTO OSPorGrupa (Grupa, Naziv, Stopa, PocSaldo, Nabavka, Prodaja, Saldo) VALUES (?, ?, ?, 0, 0, 0, 0)"),
                {g.grupa, s(g.naziv), g.stopa});
    } else if (t == QLatin1String("osamgrupa")) {
        const struct { const char* grupa; const char* naziv; const char* stopa; } grupe[] = {
            {"000", "Neraspoređena oprema", "0"}, {"001", "Namještaj", "12.5"},
            {"002", "Računari i prateća oprema", "20"}, {"003", "Zgrade", "4"}};
        for (const auto& g : grupe)
            red(s("OSAmGrupa"), s("INSERT INTO OSAmGrupa (GrupaAm, Naziv, Stopa) VALUES (?, ?, ?)"),
                {s(g.grupa), s(g.naziv), QVariant::fromValue(*Money::parse(s(g.stopa)))});
    } else if (t == QLatin1String("oskomgrupa")) {
        red(s("OSKomGrupa"), s("INSERT INTO OSKomGrupa (GrupaKom, Naziv, Stopa) VALUES (?, ?, 0)"),
            {s("000"), s("Neraspoređena oprema")});
    } else if (t == QLatin1String("oskonta")) {
        const struct { const char* konto; const char* opis; } konta[] = {
            {"1210", "Nematerijalna imovina"},         {"1410", "Zemljište"},
            {"1430", "Građevinski objekti"},           {"1440", "Oprema (mašine i oprema)"},
            {"1441", "Specijalni i univerzalni alat"}, {"1442", "Alat i inventar"},
            {"1450", "Kancelarijska oprema"},          {"1460", "Namještaj i instalacije"},
            {"1470", "Vozila"},                        {"1480", "Ostala materijalna imovina"}};
        for (const auto& k : konta)
            red(s("OSKonta"), s("INSERT INTO OSKonta (Konto, Opis) VALUES (?, ?)"), {s(k.konto), s(k.opis)});
    } else if (t == QLatin1String("oslokacije")) {
        red(s("OsLokacije"), s("INSERT INTO OsLokacije (Objekat, Lokacija, Naziv) VALUES (?, ?, ?)"),
            {s("000"), s("000"), s("Zakednička lokacija")});
    }
    return rows;
}

QList<TemplateRow> assetsRows()
{
    QList<TemplateRow> rows;
    for (const char* t : {"OSPorGrupa", "OSAmGrupa", "OSKomGrupa", "OSKonta", "OsLokacije"})
        rows << osSifarnikRows(QLatin1String(t));
    return rows;
}

} // namespace vrk::db::templates
