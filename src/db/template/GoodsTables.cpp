// The goods ledger (headers and lines under the posting key Protokol) and
// the stock per location and item.  A line belongs to its header and names
// an item of Artikli; neither reference cascades, so a document's lines are
// deleted explicitly before its header.  Stock amounts are never null: the
// rebuild and the reports add them up.
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

// A location's minimum and maximum stock of an item, which came after the
// table's first shape: an older book gets them from its upgrade.
QList<ColumnDef> stanjeMinMaxColumns()
{
    return {ColumnDef::money(QStringLiteral("MinZalihe")).byDefault(0),
            ColumnDef::money(QStringLiteral("MaxZalihe")).byDefault(0)};
}

namespace {

TableDef robno()
{
    return TableDef(QStringLiteral("Robno"))
        .integer(QStringLiteral("Protokol")).notNull()
        .integer(QStringLiteral("Broj"))
        .integer(QStringLiteral("Promena"))
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .text(QStringLiteral("U_Objekat"), kSirinaObjekta)
        .text(QStringLiteral("Dokument"), 30)
        .date(QStringLiteral("Datum"))
        .text(QStringLiteral("Partner"), 6)
        .text(QStringLiteral("BrFakture"), 30)
        .date(QStringLiteral("DatumFakture"))
        .date(QStringLiteral("Dospece"))
        .integer(QStringLiteral("Placanje"))
        .integer(QStringLiteral("Protokol1")).defaultValue(0)
        .integer(QStringLiteral("TipkPDV"))
        .integer(QStringLiteral("TipuPDV"))
        .money(QStringLiteral("Iznos"))
        .money(QStringLiteral("IznosPDV"))
        .money(QStringLiteral("StopaPDV"))
        .integer(QStringLiteral("StopaPDV2")).defaultValue(7)
        .money(QStringLiteral("IznosPDV2")).defaultValue(0)
        .integer(QStringLiteral("StopaPDV3")).defaultValue(15)
        .money(QStringLiteral("IznosPDV3")).defaultValue(0)
        .text(QStringLiteral("Putnik"), 3)
        .integer(QStringLiteral("Operater"))
        .timestamp(QStringLiteral("SysDatum"))
        .text(QStringLiteral("Opis"), 50)
        .text(QStringLiteral("RNalog"), 15)
        .yesNo(QStringLiteral("Knjizeno")).defaultValue(0)
        // Posted to the general ledger by the goods documents window's
        // "Knjiži" (the other windows post a document and its order at
        // once): a document once posted whose order is gone is a
        // disagreement, not one waiting for its posting.
        .yesNo(QStringLiteral("KnjizenoFin")).defaultValue(0)
        // The document a storno typed in the goods documents reverses (its
        // Protokol; 0 for every other document).
        .integer(QStringLiteral("StorniraProtokol")).defaultValue(0)
        .primaryKey({QStringLiteral("Protokol")})
        .index({QStringLiteral("Promena"), QStringLiteral("Broj")});
}

TableDef robnoStavke()
{
    return TableDef(QStringLiteral("RobnoStavke"))
        .integer(QStringLiteral("Protokol")).notNull()
        .integer(QStringLiteral("RedBroj")).notNull()
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .integer(QStringLiteral("Sifra"))
        .real(QStringLiteral("Ulaz")).defaultValue(0)
        .real(QStringLiteral("Izlaz")).defaultValue(0)
        .money(QStringLiteral("IznosUlaz")).defaultValue(0)
        .money(QStringLiteral("IznosIzlaz")).defaultValue(0)
        .money(QStringLiteral("Cena"))
        .money(QStringLiteral("ProdCena"))
        .money(QStringLiteral("NabCena"))
        .money(QStringLiteral("PlanCena"))
        .real(QStringLiteral("Rabat"))
        .real(QStringLiteral("RabatEx"))
        .real(QStringLiteral("Stopa"))
        .integer(QStringLiteral("Porez"))
        .text(QStringLiteral("Tarifa"), 4)
        .money(QStringLiteral("IznosNab")).defaultValue(0)
        .money(QStringLiteral("CenaSaPdv")).defaultValue(0)
        .integer(QStringLiteral("Operater"))
        .timestamp(QStringLiteral("SysDatum"))
        .unique({QStringLiteral("Protokol"), QStringLiteral("RedBroj")})
        .index({QStringLiteral("Objekat"), QStringLiteral("Sifra")})
        // One item's card reads its lines by item, whatever location the
        // documents name.
        .index({QStringLiteral("Sifra")})
        .foreignKey({QStringLiteral("Protokol")}, QStringLiteral("Robno"), {QStringLiteral("Protokol")},
                    QStringLiteral("FK_RobnoStavke_Robno"))
        .foreignKey({QStringLiteral("Sifra")}, QStringLiteral("Artikli"), {QStringLiteral("Sifra")},
                    QStringLiteral("FK_RobnoStavke_Artikli"));
}

TableDef stanje()
{
    return TableDef(QStringLiteral("Stanje"))
        .text(QStringLiteral("Objekat"), kSirinaObjekta).notNull()
        .integer(QStringLiteral("Sifra")).notNull()
        .real(QStringLiteral("Zalihe")).defaultValue(0)
        .real(QStringLiteral("Rezervacija")).defaultValue(0)
        .money(QStringLiteral("Vrednost")).notNull().defaultValue(0)
        .money(QStringLiteral("NabavnaVrednost")).notNull().defaultValue(0)
        .money(QStringLiteral("Cena")).notNull().defaultValue(0)
        .money(QStringLiteral("MPCena")).defaultValue(0)
        .money(QStringLiteral("NabCena")).notNull().defaultValue(0)
        .money(QStringLiteral("FakturnaCena")).notNull().defaultValue(0)
        .column(stanjeMinMaxColumns().at(0))
        .column(stanjeMinMaxColumns().at(1))
        .primaryKey({QStringLiteral("Objekat"), QStringLiteral("Sifra")});
}

// The invoice book: one row per posted document that goes to the ledger,
// received invoices (Dobavljaci -1) and issued ones (0).  A row is found by
// its key; a row written without a key has none.
TableDef racuni()
{
    return TableDef(QStringLiteral("Racuni"))
        .integer(QStringLiteral("Dobavljaci")).notNull().defaultValue(0)
        .integer(QStringLiteral("Protokol"))
        .text(QStringLiteral("Partner"), 6)
        .money(QStringLiteral("Iznos")).defaultValue(0)
        .text(QStringLiteral("Dokument"), 30)
        .date(QStringLiteral("Datum"))
        .date(QStringLiteral("Dospece"))
        .integer(QStringLiteral("Promena"))
        .integer(QStringLiteral("Placanje"))
        .text(QStringLiteral("Opis"), 50)
        .unique({QStringLiteral("Protokol")});
}

// The payment kinds a document header names by key.
TableDef placanje()
{
    return TableDef(QStringLiteral("Placanje"))
        .integer(QStringLiteral("Placanje")).notNull()
        .text(QStringLiteral("VrstaPlacanja"), 50)
        .primaryKey({QStringLiteral("Placanje")});
}

} // namespace

QList<TableDef> goodsTables()
{
    return {robno(), robnoStavke(), stanje(), racuni(), placanje()};
}

QList<TemplateRow> goodsRows()
{
    // The kinds an invoice writes into an empty table; the editors that
    // seed their own find the table filled and leave it alone.
    QList<TemplateRow> rows;
    const QStringList vrste = {QStringLiteral("INTERNO"), QStringLiteral("Račun"), QStringLiteral("Gotovina"),
                               QStringLiteral("Kompenzacija"), QStringLiteral("Kredit")};
    for (int i = 0; i < vrste.size(); ++i)
        rows.append({QStringLiteral("Placanje"),
                     QStringLiteral("INSERT INTO Placanje (Placanje, VrstaPlacanja) VALUES (?, ?)"), {i, vrste[i]}});
    return rows;
}

} // namespace vrk::db::templates
