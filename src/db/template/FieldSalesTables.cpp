// Sales representatives, their routes and item programmes, and the
// customer-order headers the order picker reads: the least of them the
// partner forms need; the subsystems that own them add their columns to
// these same declarations.
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

namespace {

// Declares the tables of field sales as TableDef values, each built by a chain of column and key
// calls. The builders sit in the unnamed namespace, so other sources reach them only through the
// three functions at the end: one gives the visit tables, one the representatives alone, one the
// whole set with the visit tables appended. The tables refer to each other by matching columns,
// such as the three-character Putnik, and no foreign keys are declared between them.
TableDef putnici()
{
    return TableDef(QStringLiteral("Putnici"))
        .text(QStringLiteral("Putnik"), 3).notNull()
        .text(QStringLiteral("Ime"), 30)
        .text(QStringLiteral("Sufiks"), 2)
        .text(QStringLiteral("KontoPrihoda"), 10)
        .primaryKey({QStringLiteral("Putnik")});
}

TableDef rute()
{
    return TableDef(QStringLiteral("Rute"))
        .integer(QStringLiteral("Ruta")).notNull()
        .text(QStringLiteral("NazivRute"), 50)
        .primaryKey({QStringLiteral("Ruta")});
}

// The key spans all three columns, so a customer may stand on several routes or with several
// representatives, but only once for the same representative and route.
TableDef rutnaMapa()
{
    return TableDef(QStringLiteral("RutnaMapa"))
        .text(QStringLiteral("Putnik"), 3).notNull()
        .integer(QStringLiteral("Ruta")).notNull()
        .text(QStringLiteral("Partner"), 6).notNull()
        .yesNo(QStringLiteral("Aktivan"))
        .primaryKey({QStringLiteral("Putnik"), QStringLiteral("Ruta"), QStringLiteral("Partner")});
}

// Rows are told apart by the counter Id; no unique rule is declared on Putnik with Kategorija.
TableDef putniciArt()
{
    return TableDef(QStringLiteral("PutniciArt"))
        .counter(QStringLiteral("Id"))
        .text(QStringLiteral("Putnik"), 3).notNull()
        .integer(QStringLiteral("Kategorija")).notNull()
        .yesNo(QStringLiteral("Aktivan"));
}

TableDef porudzbaKupca0()
{
    return TableDef(QStringLiteral("PorudzbaKupca0"))
        .integer(QStringLiteral("Broj")).notNull()
        .text(QStringLiteral("Dokument"), 20)
        .text(QStringLiteral("Partner"), 6)
        .date(QStringLiteral("Datum"))
        .integer(QStringLiteral("Overa")).defaultValue(0)
        .text(QStringLiteral("Naslov"), 100)
        .memo(QStringLiteral("Opis"))
        .primaryKey({QStringLiteral("Broj")});
}

// The items of an older customer order, beside their head.
TableDef porudzbaKupca()
{
    // Broj repeats for each item of an order, so its index is a plain one. No foreign key ties the
    // items to PorudzbaKupca0, so deleting a head does not by itself remove them.
    return TableDef(QStringLiteral("PorudzbaKupca"))
        .integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("Sifra"))
        .real(QStringLiteral("Paketa"))
        .real(QStringLiteral("Kolicina"))
        .money(QStringLiteral("Cena"))
        .real(QStringLiteral("Rabat"))
        .text(QStringLiteral("Tarifa"), 4)
        .index({QStringLiteral("Broj")}, QStringLiteral("PorudzbaKupca_Broj"));
}

// The daily field visits: salesmen's (TerenskiIzvKom) and service
// technicians' (TerenskiIzv) share one shape, one visit per person, date
// and customer; TerenskiAparati keeps each customer's current equipment.
TableDef terenskaPosjeta(const QString& ime, const QString& kljuc, int sirinaPartnera, bool aparati)
{
    TableDef t = TableDef(ime)
                     .text(QStringLiteral("Teren"), 2)
                     .timestamp(QStringLiteral("Datum")).notNull()
                     .text(QStringLiteral("Putnik"), 3).notNull()
                     .text(QStringLiteral("Partner"), sirinaPartnera).notNull()
                     .text(QStringLiteral("Vrsta"), 3);
    // The salesmen's counts; the technicians' table keeps them at its end.
    const auto materijal = [&t] {
        // The lambda holds t by reference and appends to it at the point of the call, so the place
        // of the call sets where these six columns stand.
        t.integer(QStringLiteral("Naruceno"))
            .integer(QStringLiteral("Materijal1"))
            .integer(QStringLiteral("Materijal2"))
            .text(QStringLiteral("PVK"), 2)
            .integer(QStringLiteral("Materijal3"))
            .integer(QStringLiteral("Materijal4"));
    };
    // Exactly one of the two calls runs for either value of aparati: TerenskiIzvKom gets 5 + 6 + 6
    // = 17 columns, TerenskiIzv the same 17 and six for equipment, 23 in all.
    if (!aparati)
        materijal();
    t.text(QStringLiteral("Napomena"), 200)
        .text(QStringLiteral("Ocena"), 1)
        .timestamp(QStringLiteral("SledeciOb"))
        .text(QStringLiteral("Zateceno"), 200)
        .text(QStringLiteral("Intervencije"), 200)
        .text(QStringLiteral("PotMaterijal"), 200);
    if (aparati) {
        for (const char* k : {"Aparat", "Mlin", "Deporator", "BrojAparat", "BrojMlin", "BrojDeporator"})
            t.text(QLatin1String(k), 15);
        materijal();
    }
    return t.primaryKey({QStringLiteral("Putnik"), QStringLiteral("Datum"), QStringLiteral("Partner")})
        .primaryKeyName(kljuc);
}

TableDef terenskiAparati()
{
    TableDef t = TableDef(QStringLiteral("TerenskiAparati")).text(QStringLiteral("Partner"), 8).notNull();
    // The order differs from the visit table's, where the three names precede the three numbers,
    // so copy between the two by column name, not by position.
    for (const char* k : {"Aparat", "BrojAparat", "Mlin", "BrojMlin", "Deporator", "BrojDeporator"})
        t.text(QLatin1String(k), 15);
    // Partner alone is the key, which leaves room for one row per customer.
    return t.primaryKey({QStringLiteral("Partner")}).primaryKeyName(QStringLiteral("PkTerApar"));
}

} // namespace

QList<TableDef> fieldVisitTables()
{
    // The customer code is 6 wide for salesmen and 8 for technicians, the latter matching
    // TerenskiAparati.
    return {terenskaPosjeta(QStringLiteral("TerenskiIzvKom"), QStringLiteral("PkTerIzvSer"), 6, false),
            terenskaPosjeta(QStringLiteral("TerenskiIzv"), QStringLiteral("PkTerIzv"), 8, true), terenskiAparati()};
}

TableDef putniciTable()
{
    return putnici();
}

QList<TableDef> fieldSalesTables()
{
    // The list type is spelled out because a bare braced list cannot be an operand of +.
    return QList<TableDef>{putnici(), rute(), rutnaMapa(), putniciArt(), porudzbaKupca0(), porudzbaKupca()} + fieldVisitTables();
}

} // namespace vrk::db::templates
