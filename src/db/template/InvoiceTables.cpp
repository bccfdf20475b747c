// Goods invoices, delivery notes and proformas (Racun0 heads, Racun lines)
// and service invoices (RacunU0 / RacunU, the same shape with the account of
// the service).  Lines belong to their head by Broj; the columns an older
// database may lack (the extra discount, the discount as an amount) are
// added by the invoice form's own upgrades, so they are not declared here.
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

namespace {

TableDef head(const QString& name)
{
    return TableDef(name)
        .integer(QStringLiteral("Broj")).notNull()
        .text(QStringLiteral("Dokument"), 30)
        .integer(QStringLiteral("Promena"))
        .date(QStringLiteral("Datum"))
        .date(QStringLiteral("Valuta"))
        .integer(QStringLiteral("Dana")).defaultValue(0)
        .text(QStringLiteral("Partner"), 6)
        .text(QStringLiteral("PartnerGk"), 6)
        .text(QStringLiteral("Putnik"), 3)
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .integer(QStringLiteral("Placanje")).defaultValue(1)
        .yesNo(QStringLiteral("Diskont"))
        .yesNo(QStringLiteral("SaPorezom"))
        .yesNo(QStringLiteral("CeneSaPdv"))
        .integer(QStringLiteral("TipkPDV")).defaultValue(0)
        .integer(QStringLiteral("TipuPDV")).defaultValue(0)
        .text(QStringLiteral("Opis"), 255)
        .memo(QStringLiteral("TekstPre"))
        .memo(QStringLiteral("TekstPosle"))
        .money(QStringLiteral("Iznos")).defaultValue(0)
        .yesNo(QStringLiteral("Knjizeno"))
        .integer(QStringLiteral("Protokol")).defaultValue(0)
        .yesNo(QStringLiteral("Placeno"))
        .yesNo(QStringLiteral("Izjava"))
        .integer(QStringLiteral("Operater"))
        .timestamp(QStringLiteral("SysDatum"))
        .text(QStringLiteral("Mesto"), 50)
        .text(QStringLiteral("Adresa"), 100)
        .text(QStringLiteral("Porudzba"), 30)
        .integer(QStringLiteral("OrderID"))
        .text(QStringLiteral("Vozilo"), 10)
        .text(QStringLiteral("CenovnikID"), 10)
        .integer(QStringLiteral("TipPovrataId"))
        .text(QStringLiteral("Konto"), 10)
        .text(QStringLiteral("NacinOtpreme"), 50)
        .text(QStringLiteral("Naslov"), 50)
        .date(QStringLiteral("DatumIzjave"))
        .text(QStringLiteral("Otpremnica"), 30)
        .date(QStringLiteral("DatumOtpremnice"))
        .text(QStringLiteral("Profaktura"), 30)
        .date(QStringLiteral("DatumProfakture"))
        .text(QStringLiteral("Ugovor"), 30)
        .date(QStringLiteral("DatumUgovora"))
        .text(QStringLiteral("Ikof"), 32)
        .text(QStringLiteral("Jikr"), 36)
        .text(QStringLiteral("IkofRef"), 32)
        .text(QStringLiteral("QrCode"), 255)
        .timestamp(QStringLiteral("DatumFiskal"))
        .text(QStringLiteral("TCRCODE"), 20)
        .text(QStringLiteral("BUCODE"), 20)
        .text(QStringLiteral("OPERATERCODE"), 20)
        .text(QStringLiteral("INVNUM"), 60)
        .integer(QStringLiteral("BrojNoCash")).defaultValue(0)
        .primaryKey({QStringLiteral("Broj")})
        .index({QStringLiteral("Promena"), QStringLiteral("Dokument")});
}

TableDef lines(const QString& name, bool konto)
{
    TableDef t = TableDef(name)
                     .integer(QStringLiteral("Broj")).notNull()
                     .integer(QStringLiteral("RedBroj")).notNull()
                     .integer(QStringLiteral("Sifra"))
                     .real(QStringLiteral("Kolicina")).defaultValue(0)
                     .money(QStringLiteral("Cena")).defaultValue(0)
                     .real(QStringLiteral("Rabat")).defaultValue(0)
                     .money(QStringLiteral("Iznos")).defaultValue(0)
                     .text(QStringLiteral("Tarifa"), 4)
                     .real(QStringLiteral("Stopa")).defaultValue(0)
                     .integer(QStringLiteral("Porez")).defaultValue(1)
                     .money(QStringLiteral("CenaSaPdv")).defaultValue(0)
                     .money(QStringLiteral("NabCena")).defaultValue(0)
                     .integer(QStringLiteral("Kategorija")).defaultValue(0)
                     .text(QStringLiteral("Opis"), 100)
                     .integer(QStringLiteral("Operater"))
                     .timestamp(QStringLiteral("SysDatum"))
                     .integer(QStringLiteral("Protokol")).defaultValue(0)
                     .yesNo(QStringLiteral("Knjizeno"))
                     .text(QStringLiteral("LOT"), 30)
                     .date(QStringLiteral("UpotrebljivoDo"))
                     .money(QStringLiteral("Akciza")).defaultValue(0);
    if (konto)
        t.text(QStringLiteral("Konto"), 10);
    return t.primaryKey({QStringLiteral("Broj"), QStringLiteral("RedBroj")});
}

// A service head also keeps its instalment and the payment instruction the
// print reads; no two service documents share a number, whatever their type.
TableDef serviceHead()
{
    return head(QStringLiteral("RacunU0"))
        .integer(QStringLiteral("Rata"))
        .text(QStringLiteral("Instrukcija"), 250)
        .unique({QStringLiteral("Dokument")});
}

// A service line names its item by code and carries its own location and
// analytic code; it goes with its head.
TableDef serviceLines()
{
    return lines(QStringLiteral("RacunU"), true)
        .text(QStringLiteral("Artikal"), 13)
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .text(QStringLiteral("Analitika"), 10)
        .foreignKey({QStringLiteral("Broj")}, QStringLiteral("RacunU0"), {QStringLiteral("Broj")},
                    QStringLiteral("FKRacunU"))
        .onDeleteCascade();
}

} // namespace

TableDef tipPovrataTable()
{
    return TableDef(QStringLiteral("TipPovrata"))
        .integer(QStringLiteral("Id")).notNull()
        .text(QStringLiteral("Naziv"), 50)
        .primaryKey({QStringLiteral("Id")})
        .primaryKeyName(QStringLiteral("PK_TipPovrata"));
}

// The invoice print set-up: row 1 local captions, row 2 English ones.
TableDef setupfTable()
{
    TableDef t(QStringLiteral("setupf"));
    t.integer(QStringLiteral("IDSetup")).notNull()
        .text(QStringLiteral("NacinOtpreme"), 20)
        .text(QStringLiteral("TekstPre"), 250)
        .text(QStringLiteral("TekstPosle"), 250)
        .text(QStringLiteral("TekstVPBezPP"), 250)
        .text(QStringLiteral("TekstVPSaPP"), 250)
        .text(QStringLiteral("TekstUsluge"), 250)
        .text(QStringLiteral("TekstMP"), 250);
    for (const char* k : {"Potpis1", "Potpis2", "Potpis3", "Potpis4"})
        t.text(QString::fromLatin1(k), 20);
    t.text(QStringLiteral("Direktor"), 40);
    for (const char* k : {"cUkupno", "cRabat", "cTotal", "cPorez1", "cSvega", "Report", "ReportMP", "ReportUsluge"})
        t.text(QString::fromLatin1(k), 25);
    return t.integer(QStringLiteral("Kopija"))
        .integer(QStringLiteral("Pagelen"))
        .text(QStringLiteral("Instrukcija"), 500)
        .primaryKey({QStringLiteral("IDSetup")})
        .primaryKeyName(QStringLiteral("PkSetupF"));
}

// The fiscal references of a credit note (its Broj in RacunU0): the
// invoices it corrects, by their IKOF, with the date and amount they were
// issued with.  The references of last year's invoices name heads of that
// year's book.
TableDef racunIkofRefTable()
{
    return TableDef(QStringLiteral("RacunIkofRef"))
        .counter(QStringLiteral("Id")).notNull()
        .integer(QStringLiteral("Broj"))
        .integer(QStringLiteral("BrojRacun0"))
        .integer(QStringLiteral("BrojRacunU0"))
        .text(QStringLiteral("Ikof"), 40)
        .date(QStringLiteral("Datum"))
        .money(QStringLiteral("Iznos"))
        .primaryKey({QStringLiteral("Id")})
        .primaryKeyName(QStringLiteral("PK_RacunIkofRef"));
}

QList<TableDef> invoiceTables()
{
    return {head(QStringLiteral("Racun0")), lines(QStringLiteral("Racun"), false), serviceHead(), serviceLines(),
            setupfTable(), racunIkofRefTable()};
}

QList<TableDef> serviceInvoiceTables()
{
    return {serviceHead(), serviceLines()};
}

} // namespace vrk::db::templates
