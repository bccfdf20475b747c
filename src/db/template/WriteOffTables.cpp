// Receipt records of wholesale (KalkZ) and retail (KalkMPZ) costings: per
// item of the costing Broj, what was received and how much was over or
// short.  The receipt-record editor writes them; the stock posting books
// the shortages and surpluses.  The delivery record of goods invoices
// (RacunZ) has the same shape: what the customer received of each line.
// Consignment assortments and their sales reports follow, and the
// write-off records (Otpis0, Otpis) with their lines, and the returnable
// packaging's documents and code list.
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

namespace {

TableDef zapisnik(const QString& name)
{
    return TableDef(name)
        .integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("RedBroj")).notNull()
        .integer(QStringLiteral("Sifra"))
        .real(QStringLiteral("Kolicina")).defaultValue(0)
        .real(QStringLiteral("Primljeno")).defaultValue(0)
        .real(QStringLiteral("Visak")).defaultValue(0)
        .real(QStringLiteral("Manjak")).defaultValue(0)
        .money(QStringLiteral("Cena")).defaultValue(0)
        .text(QStringLiteral("Razlog"), 100)
        .primaryKey({QStringLiteral("Broj"), QStringLiteral("RedBroj")});
}

} // namespace

// A consignment (Komision0) names the consignor whose items it covers;
// its assortment (Komision) holds each item once with the price and
// discount agreed for it.  Lines are deleted with their header by the
// program itself, in one transaction, so the key has no cascade.
TableDef komision0Table()
{
    return TableDef(QStringLiteral("Komision0"))
        .integer(QStringLiteral("Komision")).notNull()
        .text(QStringLiteral("Partner"), 6).notNull()
        .date(QStringLiteral("OdDatuma"))
        .integer(QStringLiteral("Period"))
        .primaryKey({QStringLiteral("Komision")})
        .primaryKeyName(QStringLiteral("PKAsort0"));
}

TableDef komisionTable()
{
    return TableDef(QStringLiteral("Komision"))
        .integer(QStringLiteral("Komision")).notNull()
        .integer(QStringLiteral("Sifra")).notNull()
        .money(QStringLiteral("NabCena"))
        .money(QStringLiteral("Rabat"))
        .money(QStringLiteral("Stanje"))
        .primaryKey({QStringLiteral("Komision"), QStringLiteral("Sifra")})
        .primaryKeyName(QStringLiteral("PKAsort"))
        .foreignKey({QStringLiteral("Komision")}, QStringLiteral("Komision0"), {QStringLiteral("Komision")},
                    QStringLiteral("FKKomis"));
}

// A consignment sales report (Odjava0) of one consignment and period, and
// its lines (Odjava): what was sold of each assortment item and at what
// average price.
TableDef odjava0Table()
{
    return TableDef(QStringLiteral("Odjava0"))
        .integer(QStringLiteral("Broj")).notNull()
        .text(QStringLiteral("Odjava"), 10).notNull()
        .date(QStringLiteral("Datum"))
        .text(QStringLiteral("Partner"), 6).notNull()
        .date(QStringLiteral("OdDatuma"))
        .date(QStringLiteral("DoDatuma"))
        .integer(QStringLiteral("Komision"))
        .primaryKey({QStringLiteral("Broj")})
        .primaryKeyName(QStringLiteral("PKOdjava0"));
}

TableDef odjavaTable()
{
    return TableDef(QStringLiteral("Odjava"))
        .integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("Sifra")).notNull()
        .money(QStringLiteral("Kolicina"))
        .money(QStringLiteral("Cena"))
        .money(QStringLiteral("NabCena"))
        .money(QStringLiteral("Rabat"))
        .primaryKey({QStringLiteral("Broj"), QStringLiteral("Sifra")})
        .primaryKeyName(QStringLiteral("PKOdjava"))
        .foreignKey({QStringLiteral("Broj")}, QStringLiteral("Odjava0"), {QStringLiteral("Broj")},
                    QStringLiteral("FKOdjava"));
}

QList<TemplateRow> komisionRows()
{
    // Consignment 1 of the partner "0000" (various suppliers).
    return {{QStringLiteral("Komision0"), QStringLiteral("INSERT INTO Komision0 (Komision, Partner) VALUES (?, ?)"),
             {1, QStringLiteral("0000")}}};
}

QList<TemplateRow> odjavaRows()
{
    // The report header 0 belongs to no consignment; it keeps the user's
    // first report at number 1.
    return {{QStringLiteral("Odjava0"),
             QStringLiteral("INSERT INTO Odjava0 (Broj, Odjava, Partner, Komision) VALUES (?, ?, ?, ?)"),
             {0, QStringLiteral("0"), QStringLiteral("0000"), 0}}};
}

// A write-off record: goods taken out of a location's stock without a sale
// (expired, shrinkage, shortage, representation).  Its lines go with it
// when it is deleted.
TableDef otpis0Table()
{
    return TableDef(QStringLiteral("Otpis0"))
        .integer(QStringLiteral("Broj")).notNull()
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .text(QStringLiteral("Dokument"), 10).notNull()
        .date(QStringLiteral("Datum"))
        .money(QStringLiteral("Iznos"))
        .text(QStringLiteral("Opis"), 100)
        .yesNo(QStringLiteral("Knjizeno"))
        .yesNo(QStringLiteral("SaPorezom"))
        .integer(QStringLiteral("Protokol"))
        .integer(QStringLiteral("Promena"))
        .integer(QStringLiteral("Operater"))
        .integer(QStringLiteral("TipKPdv"))
        .integer(QStringLiteral("TipUPDV"))
        .integer(QStringLiteral("StopaPdv"))
        .primaryKey({QStringLiteral("Broj")})
        .primaryKeyName(QStringLiteral("PKOtpis0"));
}

TableDef otpisTable()
{
    return TableDef(QStringLiteral("Otpis"))
        .integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("RedBroj")).notNull()
        .integer(QStringLiteral("Sifra"))
        .money(QStringLiteral("Kolicina")).defaultValue(0)
        .money(QStringLiteral("Cena")).defaultValue(0)
        .money(QStringLiteral("Iznos")).defaultValue(0)
        .text(QStringLiteral("Tarifa"), 4)
        .yesNo(QStringLiteral("Porez")).defaultValue(0)
        .real(QStringLiteral("Stopa")).defaultValue(0)
        .money(QStringLiteral("IznosPoreza")).defaultValue(0)
        .money(QStringLiteral("NabCena")).defaultValue(0)
        .integer(QStringLiteral("Protokol")).defaultValue(0)
        .integer(QStringLiteral("Operater"))
        .primaryKey({QStringLiteral("Broj"), QStringLiteral("RedBroj")})
        .primaryKeyName(QStringLiteral("PKOtpis"))
        .foreignKey({QStringLiteral("Broj")}, QStringLiteral("Otpis0"), {QStringLiteral("Broj")},
                    QStringLiteral("FKOtpis"))
        .onDeleteCascade();
}

QList<TableDef> writeOffTables()
{
    return QList<TableDef>{zapisnik(QStringLiteral("KalkZ")), zapisnik(QStringLiteral("KalkMPZ")),
                           zapisnik(QStringLiteral("RacunZ")).primaryKeyName(QStringLiteral("PK_RacunZ")),
                           komision0Table(), komisionTable(), odjava0Table(), odjavaTable(), otpis0Table(),
                           otpisTable()}
           + packagingTables();
}

QList<TemplateRow> writeOffRows()
{
    return komisionRows() << odjavaRows();
}

// Returnable packaging: the documents that move it (Ambal0 headers, Ambal
// lines) and its code list (Ambalaza).  A packaging document is either
// written beside a goods document (its type and number in Promena and
// Broj1) or entered on its own (type 121 receipt, 221 delivery).
TableDef ambal0Table()
{
    return TableDef(QStringLiteral("Ambal0"))
        .integer(QStringLiteral("Broj")).notNull()
        // As long as the goods documents' numbers it copies.
        .text(QStringLiteral("Dokument"), 30).notNull()
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .date(QStringLiteral("Datum"))
        .text(QStringLiteral("Partner"), 6)
        .text(QStringLiteral("Opis"), 50)
        .integer(QStringLiteral("Broj1"))
        .text(QStringLiteral("BrFakture"), 15)
        .date(QStringLiteral("DatumFakture"))
        .integer(QStringLiteral("Promena"))
        .integer(QStringLiteral("Operater"))
        .text(QStringLiteral("Putnik"), 3)
        .primaryKey({QStringLiteral("Broj")})
        .primaryKeyName(QStringLiteral("PKAmbal0"))
        .index({QStringLiteral("Promena"), QStringLiteral("Broj1")}, QStringLiteral("IXAmbal0Dok"));
}

// One line per packaging code of a document; a header with lines cannot
// be deleted (no cascade), so its lines are never lost by accident.
TableDef ambalTable()
{
    return TableDef(QStringLiteral("Ambal"))
        .integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("Sifra")).notNull()
        .integer(QStringLiteral("Ulaz"))
        .integer(QStringLiteral("Izlaz"))
        .primaryKey({QStringLiteral("Broj"), QStringLiteral("Sifra")})
        .primaryKeyName(QStringLiteral("PKAbal"))
        .foreignKey({QStringLiteral("Broj")}, QStringLiteral("Ambal0"), {QStringLiteral("Broj")},
                    QStringLiteral("FKAmbal"));
}

TableDef ambalazaTable()
{
    return TableDef(QStringLiteral("Ambalaza"))
        .integer(QStringLiteral("Sifra")).notNull()
        .text(QStringLiteral("Naziv"), 40)
        .integer(QStringLiteral("Pakovanje"))
        .integer(QStringLiteral("SifraGajbe"))
        .primaryKey({QStringLiteral("Sifra")})
        .primaryKeyName(QStringLiteral("PKAbalaza"));
}

QList<TableDef> packagingTables()
{
    return {ambal0Table(), ambalTable(), ambalazaTable()};
}

} // namespace vrk::db::templates
