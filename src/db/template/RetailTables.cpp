// The till's sale documents: one header per document (Izlaz0) and its
// lines (Izlaz).  The till window upgrades an older line table that lacks
// the name columns or the mark; a new firm-year has them from the start.
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

TableDef izlaz0Table()
{
    return TableDef(QStringLiteral("Izlaz0"))
        .integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("Promena"))
        .text(QStringLiteral("Dokument"), 30)
        .date(QStringLiteral("Datum"))
        .date(QStringLiteral("Valuta"))
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .text(QStringLiteral("U_Objekat"), kSirinaObjekta)
        .text(QStringLiteral("Partner"), 6)
        .integer(QStringLiteral("Placanje")).defaultValue(1)
        .yesNo(QStringLiteral("Placeno")).defaultValue(0)
        .money(QStringLiteral("Iznos")).defaultValue(0)
        .yesNo(QStringLiteral("Knjizeno")).defaultValue(0)
        .integer(QStringLiteral("Protokol")).defaultValue(0)
        .integer(QStringLiteral("OK")).defaultValue(0)
        .integer(QStringLiteral("Smena")).defaultValue(0)
        .memo(QStringLiteral("TekstPre"))
        .memo(QStringLiteral("TekstPosle"))
        .text(QStringLiteral("Opis"), 255)
        .integer(QStringLiteral("Operater"))
        .integer(QStringLiteral("TipkPDV")).defaultValue(0)
        .integer(QStringLiteral("TipuPDV")).defaultValue(0)
        .text(QStringLiteral("NacinOtpreme"), 50)
        .timestamp(QStringLiteral("SysDatum"))
        .text(QStringLiteral("Kasa"), 10)
        .text(QStringLiteral("Kartica"), 30)
        .money(QStringLiteral("Iznos2"))
        .primaryKey({QStringLiteral("Broj")})
        .index({QStringLiteral("Promena"), QStringLiteral("Dokument")});
}

TableDef izlazTable()
{
    return TableDef(QStringLiteral("Izlaz"))
        .integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("RedBroj")).notNull()
        .integer(QStringLiteral("Sifra"))
        .real(QStringLiteral("Kolicina")).defaultValue(0)
        .money(QStringLiteral("Cena")).defaultValue(0)
        .real(QStringLiteral("Rabat")).defaultValue(0)
        .money(QStringLiteral("Iznos")).defaultValue(0)
        .real(QStringLiteral("Stopa")).defaultValue(0)
        .text(QStringLiteral("Tarifa"), 4)
        .yesNo(QStringLiteral("OKup")).defaultValue(0)
        .text(QStringLiteral("Naziv"), 100)
        .text(QStringLiteral("Jm"), 3)
        .text(QStringLiteral("Barkod"), 13)
        .text(QStringLiteral("Artikal"), 13)
        .integer(QStringLiteral("Operater"))
        .money(QStringLiteral("NabCena")).defaultValue(0)
        // A till line's amount already holds its VAT: the stock posting adds
        // none to it.
        .integer(QStringLiteral("Porez")).defaultValue(0)
        .integer(QStringLiteral("Protokol")).defaultValue(0)
        .yesNo(QStringLiteral("Knjizeno")).defaultValue(0)
        .timestamp(QStringLiteral("SysDatum"))
        .primaryKey({QStringLiteral("Broj"), QStringLiteral("RedBroj")});
}

// The takings at the middle rate (cash and invoices, each with its VAT),
// which came after the table's first shape: an older book gets them from
// its upgrade, 0 in every row.
QList<ColumnDef> pazariSrednjaStopaColumns()
{
    return {ColumnDef::money(QStringLiteral("IznosSS")).byDefault(0), ColumnDef::money(QStringLiteral("PDVSs")).byDefault(0),
            ColumnDef::money(QStringLiteral("RacuniSS")).byDefault(0),
            ColumnDef::money(QStringLiteral("PDVRacuniSs")).byDefault(0)};
}

// The daily takings of the shops: one row per store, till and day, split
// by payment and VAT class, with the key of its trade-book line.
TableDef pazariTable()
{
    return TableDef(QStringLiteral("Pazari"))
        .text(QStringLiteral("Objekat"), kSirinaObjekta).notNull()
        .text(QStringLiteral("Kasa"), 3).notNull().defaultValue(QStringLiteral("1"))
        .date(QStringLiteral("Datum")).notNull()
        .money(QStringLiteral("Pazar")).defaultValue(0)
        .money(QStringLiteral("UKPdv")).defaultValue(0)
        .money(QStringLiteral("Ukupno")).defaultValue(0)
        .money(QStringLiteral("Iznos")).defaultValue(0)
        .money(QStringLiteral("Iznos0")).defaultValue(0)
        .money(QStringLiteral("Pdv")).defaultValue(0)
        .money(QStringLiteral("Popust")).defaultValue(0)
        .money(QStringLiteral("Racuni")).defaultValue(0)
        .money(QStringLiteral("Racuni0")).defaultValue(0)
        .money(QStringLiteral("PDVRacuni")).defaultValue(0)
        .money(QStringLiteral("PopustRn")).defaultValue(0)
        .money(QStringLiteral("IznosNS"))
        .money(QStringLiteral("PDVNs")).defaultValue(0)
        .money(QStringLiteral("RacuniNS")).defaultValue(0)
        .money(QStringLiteral("PDVRacuniNs")).defaultValue(0)
        .money(QStringLiteral("Storno")).defaultValue(0)
        .integer(QStringLiteral("Protokol")).defaultValue(0)
        .yesNo(QStringLiteral("TKOk")).defaultValue(0)
        .integer(QStringLiteral("Operater"))
        .timestamp(QStringLiteral("SysDatum"))
        .column(pazariSrednjaStopaColumns().at(0))
        .column(pazariSrednjaStopaColumns().at(1))
        .column(pazariSrednjaStopaColumns().at(2))
        .column(pazariSrednjaStopaColumns().at(3))
        .primaryKey({QStringLiteral("Objekat"), QStringLiteral("Kasa"), QStringLiteral("Datum")})
        .primaryKeyName(QStringLiteral("PKPazari"));
}

// The register closings (Z reports) of the central till system: one row
// per store, register, closing day and closing number.
TableDef zakKasaTable()
{
    TableDef t(QStringLiteral("ZakKasa"));
    t.text(QStringLiteral("Objekat"), kSirinaObjekta).notNull()
        .text(QStringLiteral("Kasa"), 10).notNull()
        .timestamp(QStringLiteral("Datum"))
        .date(QStringLiteral("ZakDan")).notNull()
        .integer(QStringLiteral("Zakljucenje")).notNull()
        .money(QStringLiteral("Total")).defaultValue(0)
        .money(QStringLiteral("Porez")).defaultValue(0);
    for (const char* g : {"A", "B", "C"})
        t.money(QStringLiteral("Promet") + QLatin1String(g)).defaultValue(0)
            .money(QStringLiteral("Iznos") + QLatin1String(g)).defaultValue(0)
            .money(QStringLiteral("Porez") + QLatin1String(g)).defaultValue(0);
    return t.integer(QStringLiteral("BrRacuna")).defaultValue(0)
        .integer(QStringLiteral("BrProdaja")).defaultValue(0)
        .integer(QStringLiteral("BrPopusta")).defaultValue(0)
        .money(QStringLiteral("Popusti")).defaultValue(0)
        .integer(QStringLiteral("BrStorna")).defaultValue(0)
        .money(QStringLiteral("Storna")).defaultValue(0)
        .money(QStringLiteral("Gotovina")).defaultValue(0)
        .money(QStringLiteral("Kartice")).defaultValue(0)
        .money(QStringLiteral("Kredit")).defaultValue(0)
        .money(QStringLiteral("Cek")).defaultValue(0)
        .text(QStringLiteral("PosSerijskiBroj"), 30)
        .text(QStringLiteral("PosFM"), 30)
        .primaryKey({QStringLiteral("Objekat"), QStringLiteral("Kasa"), QStringLiteral("ZakDan"),
                     QStringLiteral("Zakljucenje")});
}

// The fiscal receipts of the till, filled by the till side.
TableDef kasaFPTable()
{
    return TableDef(QStringLiteral("KasaFP"))
        .text(QStringLiteral("Objekat"), kSirinaObjekta).notNull()
        .text(QStringLiteral("Dokument"), 30).notNull()
        .timestamp(QStringLiteral("Datum"))
        .money(QStringLiteral("Iznos")).defaultValue(0)
        .money(QStringLiteral("Gotovina")).defaultValue(0)
        .money(QStringLiteral("Kartica")).defaultValue(0)
        .money(QStringLiteral("Racun")).defaultValue(0)
        .text(QStringLiteral("Partner"), 6)
        .primaryKey({QStringLiteral("Objekat"), QStringLiteral("Dokument")});
}

// A day's takings prepared from the till documents: per store, payment
// kind, partner, document and card, the VAT groups' amounts.  The counter
// keys a row for editing and tells the day prepared last.
TableDef pazarKaseDanTable()
{
    TableDef t(QStringLiteral("PazarKaseDan"));
    t.counter(QStringLiteral("Id"))
        .date(QStringLiteral("Datum")).notNull()
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .text(QStringLiteral("Partner"), 6)
        .text(QStringLiteral("Dokument"), 30)
        .text(QStringLiteral("VrstaPlacanja"), 50)
        .text(QStringLiteral("Kartica"), 30)
        .integer(QStringLiteral("Placanje"));
    for (const char* g : {"A", "B", "C"})
        t.money(QStringLiteral("Iznos") + QLatin1String(g)).defaultValue(0)
            .money(QStringLiteral("Porez") + QLatin1String(g)).defaultValue(0);
    for (const char* g : {"A", "B", "C"})
        t.money(QStringLiteral("Popust") + QLatin1String(g)).defaultValue(0);
    return t.money(QStringLiteral("Svega")).defaultValue(0)
        .money(QStringLiteral("Iznos2"))
        .index({QStringLiteral("Datum"), QStringLiteral("Objekat")});
}

QList<TableDef> retailTables()
{
    return {izlaz0Table(), izlazTable(), pazariTable(), zakKasaTable(), kasaFPTable(), pazarKaseDanTable()};
}

} // namespace vrk::db::templates
