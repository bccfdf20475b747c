// The two VAT books: received invoices (ura) and issued invoices and daily
// takings (ira), one row per invoice with a serial number within its kind,
// and the rate columns of the general, reduced and 15% rates.
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

namespace {

// Partner names as long as the partner list keeps them.
constexpr int kNaziv = 100;

TableDef& iznos(TableDef& t, const char* ime)
{
    return t.money(QLatin1String(ime)).notNull().defaultValue(0);
}

TableDef ura()
{
    TableDef t(QStringLiteral("ura"));
    t.counter(QStringLiteral("Record"))
        .integer(QStringLiteral("Tip")).notNull()
        .integer(QStringLiteral("RedBroj")).notNull()
        .text(QStringLiteral("Dokument"), 15)
        .date(QStringLiteral("Datum")).notNull()
        .date(QStringLiteral("Dospece"))
        .text(QStringLiteral("Partner"), 6)
        .text(QStringLiteral("Naziv"), kNaziv)
        .text(QStringLiteral("PIB"), 13)
        .text(QStringLiteral("Napomena"), 30)
        .text(QStringLiteral("Konto"), 10)
        .text(QStringLiteral("KontoKD"), 10)
        .text(QStringLiteral("Nalog"), 6)
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .yesNo(QStringLiteral("Placen")).notNull().defaultValue(0);
    for (const char* k : {"IznosRn", "Osnovica", "PorUku", "PorOdbi", "PorNeodbi"})
        iznos(t, k);
    t.integer(QStringLiteral("Protokol"));
    for (const char* k : {"OsnovicaOS", "OsnovicaNS", "PdvOS", "PdvNS", "Osnovica0", "OsnovicaSS", "PdvSS"})
        t.money(QLatin1String(k)).defaultValue(0);
    t.date(QStringLiteral("DatumPrijema"))
        .date(QStringLiteral("DatumFakture"))
        .integer(QStringLiteral("Operater"))
        .text(QStringLiteral("Ikof"), 32)
        .text(QStringLiteral("Kreirao"), 50)
        .text(QStringLiteral("Ws"), 30)
        .timestamp(QStringLiteral("SysDatum")).defaultNow()
        .index({QStringLiteral("Tip"), QStringLiteral("RedBroj")}, QStringLiteral("IndRedosled_ura"))
        .index({QStringLiteral("Protokol")}, QStringLiteral("IndProtokol_ura"))
        .index({QStringLiteral("Ikof")}, QStringLiteral("IX_Ura_Ikof"))
        // The monthly VAT return reads the book by booking date or by the
        // supplier's invoice date; the indexes carry what it sums, so a
        // month of a full year is read from the index alone.
        .index({QStringLiteral("Datum"), QStringLiteral("Tip"), QStringLiteral("PorOdbi"), QStringLiteral("PorNeodbi")},
               QStringLiteral("IndDatum_ura"))
        .index({QStringLiteral("DatumFakture"), QStringLiteral("Tip"), QStringLiteral("PorOdbi"),
                QStringLiteral("PorNeodbi")},
               QStringLiteral("IndDatumFakture_ura"));
    return t;
}

TableDef ira()
{
    TableDef t(QStringLiteral("ira"));
    t.counter(QStringLiteral("Record"))
        .integer(QStringLiteral("Tip")).notNull()
        .integer(QStringLiteral("RedBroj")).notNull()
        .text(QStringLiteral("Dokument"), 15)
        .date(QStringLiteral("Datum")).notNull()
        .date(QStringLiteral("Dospece"))
        .text(QStringLiteral("Partner"), 6)
        .text(QStringLiteral("Naziv"), kNaziv)
        .text(QStringLiteral("PIB"), 13)
        .memo(QStringLiteral("Napomena"))
        .yesNo(QStringLiteral("Placen")).notNull().defaultValue(0);
    for (const char* k : {"IznosRn", "NePodl", "Oslob", "Nulta", "OsnObvez", "PorObvez", "OsnObvez2", "PorObvez2",
                          "OsnPotr", "PorPotr", "OsnPotr2", "PorPotr2"})
        iznos(t, k);
    t.text(QStringLiteral("Konto"), 10)
        .text(QStringLiteral("KontoKD"), 10)
        .text(QStringLiteral("Nalog"), 6)
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .integer(QStringLiteral("Protokol"));
    for (const char* k : {"OsnovicaNS", "OsnObvezNS", "PorObvezNs", "OsnPotrNS", "PorPotrNS"})
        t.money(QLatin1String(k)).defaultValue(0);
    t.text(QStringLiteral("KontoPr7"), 10);
    for (const char* k : {"OsnovicaSs", "OsnObvezSs", "PorObvezSs", "OsnPotrSs", "PorPotrSs"})
        t.money(QLatin1String(k)).defaultValue(0);
    t.text(QStringLiteral("KontoPr15"), 10)
        .integer(QStringLiteral("Operater"))
        .text(QStringLiteral("Ikof"), 32)
        .text(QStringLiteral("Kreirao"), 50)
        .text(QStringLiteral("Ws"), 30)
        .timestamp(QStringLiteral("SysDatum")).defaultNow()
        .index({QStringLiteral("Tip"), QStringLiteral("RedBroj")}, QStringLiteral("IndRedosled_IRA"))
        .index({QStringLiteral("Protokol")}, QStringLiteral("IndProtokol_IRA"))
        .index({QStringLiteral("Ikof")}, QStringLiteral("IX_Ira_Ikof"))
        // The monthly VAT return sums these by booking date: read from the
        // index alone, a month costs about the same in a full year.
        .index({QStringLiteral("Datum"), QStringLiteral("IznosRn"), QStringLiteral("NePodl"), QStringLiteral("Nulta"),
                QStringLiteral("PorObvez"), QStringLiteral("PorPotr"), QStringLiteral("Oslob"),
                QStringLiteral("PorObvezNs"), QStringLiteral("PorPotrNS"), QStringLiteral("OsnovicaNS"),
                QStringLiteral("PorObvezSs"), QStringLiteral("PorPotrSs"), QStringLiteral("OsnovicaSs")},
               QStringLiteral("IndDatum_IRA"));
    return t;
}

// The split of one issued invoice over several revenue accounts.
TableDef ira1()
{
    TableDef t(QStringLiteral("ira_1"));
    t.integer(QStringLiteral("Broj")).notNull()
        .text(QStringLiteral("Konto"), 10).notNull()
        .money(QStringLiteral("Iznos")).defaultValue(0)
        .text(QStringLiteral("Opis"), 30);
    for (const char* k : {"Stopa", "IznosSaPdv", "PDV", "Provizija", "Prihod"})
        t.money(QLatin1String(k)).defaultValue(0);
    t.primaryKey({QStringLiteral("Broj"), QStringLiteral("Konto")});
    return t;
}

// How one issued invoice was paid: amounts and accounts by means of payment.
TableDef iraPlacanje()
{
    TableDef t(QStringLiteral("ira_placanje"));
    // The counter orders an invoice's rows: its first row is the one read.
    t.counter(QStringLiteral("Id"))
        .primaryKeyName(QStringLiteral("PK_IRA_PLACANJE"))
        .integer(QStringLiteral("IraId")).notNull();
    for (const char* k : {"Gotovina", "Kartica", "Kredit", "Cek"})
        iznos(t, k);
    for (const char* k : {"KontoGotovina", "KontoKartica", "KontoKredit", "KontoCek"})
        t.text(QLatin1String(k), 10);
    t.index({QStringLiteral("IraId")}, QStringLiteral("IndIraId_placanje"));
    return t;
}

// The accounts offered for a new split of an issued invoice, each once.
TableDef ira10()
{
    TableDef t(QStringLiteral("ira_10"));
    t.text(QStringLiteral("Konto"), 10).notNull()
        .text(QStringLiteral("Opis"), 30)
        .yesNo(QStringLiteral("Prihod")).notNull().defaultValue(0)
        .primaryKey({QStringLiteral("Konto")})
        .primaryKeyName(QStringLiteral("PkIra_10"));
    return t;
}

// The cost split of one received invoice over accounts and locations:
// one line per account, location and description of an invoice, gone
// with the invoice's row.
TableDef ura1()
{
    TableDef t(QStringLiteral("ura_1"));
    t.counter(QStringLiteral("Id"))
        .primaryKeyName(QStringLiteral("PK_ura_1"))
        .integer(QStringLiteral("Broj")).notNull()
        .text(QStringLiteral("Konto"), 10).notNull()
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .money(QStringLiteral("Iznos"))
        .text(QStringLiteral("Opis"), 50)
        .index({QStringLiteral("Broj")}, QStringLiteral("IX_ura_1_Broj"))
        .unique({QStringLiteral("Broj"), QStringLiteral("Konto"), QStringLiteral("Objekat"), QStringLiteral("Opis")},
                QStringLiteral("IX_ura_1_Broj_Konto_Objekat_Opis"))
        .foreignKey({QStringLiteral("Broj")}, QStringLiteral("ura"), {QStringLiteral("Record")},
                    QStringLiteral("FK_ura_1_Ura"))
        .onDeleteCascade();
    return t;
}

// The detailed cost split of the books that keep a customer and a programme
// on each received invoice.
TableDef uraSt()
{
    TableDef t(QStringLiteral("UraSt"));
    t.counter(QStringLiteral("Id"))
        .primaryKeyName(QStringLiteral("PkUraSt"))
        .integer(QStringLiteral("UraId")).notNull()
        .text(QStringLiteral("Konto"), 10).notNull()
        .text(QStringLiteral("Objekat"), kSirinaObjekta).notNull()
        .text(QStringLiteral("KupacSifra"), 20)
        .integer(QStringLiteral("ProgramId"));
    for (const char* k : {"Iznos", "IznosSaPdv", "Rabat", "PDV"})
        t.money(QLatin1String(k));
    t.text(QStringLiteral("Opis"), 30)
        .yesNo(QStringLiteral("Trosak"))
        .index({QStringLiteral("UraId")}, QStringLiteral("IndUraId_UraSt"));
    return t;
}

// The monthly VAT returns: one row per year and month, the firm's and the
// filer's data, the amount lines of the return, its lock and audit stamps.
// Every column allows null: a missing amount is a line nobody filled.
TableDef pdvobr()
{
    TableDef t(QStringLiteral("pdvobr"));
    t.counter(QStringLiteral("ID"))
        .text(QStringLiteral("Godina"), 4)
        .text(QStringLiteral("Mesec"), 2)
        .text(QStringLiteral("PIB"), 13)
        .text(QStringLiteral("Firma"), 50)
        .text(QStringLiteral("SifraDelatnosti"), 6)
        .text(QStringLiteral("Adresa"), 35)
        .text(QStringLiteral("Mesto"), 15)
        .text(QStringLiteral("Telefon"), 15)
        .text(QStringLiteral("OvlRadnik"), 25)
        .text(QStringLiteral("AdresaRadnika"), 25)
        .text(QStringLiteral("PIBRadnika"), 13)
        .text(QStringLiteral("TelRadnika"), 15)
        .text(QStringLiteral("RegBroj"), 13);
    for (const char* k : {"Polje10", "Polje10_7", "Polje11", "Polje12", "Polje13", "Polje13_7", "Polje14", "Polje15",
                          "Polje16", "Polje16_I", "Polje17", "Polje18", "Polje19", "Polje20", "Polje21", "Polje22",
                          "Polje23", "Polje10_15", "Polje13_15", "PoljeEl", "PoljeEl_Ulazni", "PoljeEl_Izlazni"})
        t.money(QLatin1String(k));
    t.yesNo(QStringLiteral("Zakljucen"))
        .timestamp(QStringLiteral("DatumObracuna"))
        .text(QStringLiteral("Kreirao"), 50)
        .text(QStringLiteral("Ws"), 50)
        .timestamp(QStringLiteral("DatumIzmene"))
        .text(QStringLiteral("Menjao"), 50)
        .text(QStringLiteral("WsMenjao"), 50)
        .unique({QStringLiteral("Godina"), QStringLiteral("Mesec")}, QStringLiteral("PKPdvObr"));
    return t;
}

} // namespace

QList<TableDef> vatTables()
{
    return {ura(), ira(), ira1(), ira10(), iraPlacanje(), ura1(), uraSt(), pdvobr()};
}

} // namespace vrk::db::templates
