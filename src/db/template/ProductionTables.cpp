// Production: the norms (bills of materials) of the products, the
// compositions of articles that a retail costing reclassifies, and the work
// orders with their material and cost lines.  Location columns hold the
// full location code.
#include "db/SirinaObjekta.h"
#include "db/template/WorkingTemplate.h"

namespace vrk::db::templates {

namespace {

// The product code is indexed but not unique, so one product may have several norms, told apart by
// the generated NormativID. Code that looks up a norm by product must be ready for more than one
// row.
TableDef normativ()
{
    // Kolicina starts at 1 while the prices start at 0, so a norm saved without a quantity is a
    // norm for one unit. The defaults apply only when an insert leaves a column out; an explicit
    // null is still accepted.
    return TableDef(QStringLiteral("Normativ"))
        .counter(QStringLiteral("NormativID"))
        .integer(QStringLiteral("SifraProizvoda"))
        .money(QStringLiteral("PlCena")).defaultValue(0)
        .money(QStringLiteral("CenaSaPdv")).defaultValue(0)
        .money(QStringLiteral("Cena")).defaultValue(0)
        .real(QStringLiteral("Kolicina")).defaultValue(1)
        .text(QStringLiteral("Opis"), 50)
        .index({QStringLiteral("SifraProizvoda")});
}

// A material stands once in a norm.
TableDef normativMatSpec()
{
    // Magacin is outside the key, so the same material cannot be listed once per warehouse: with
    // norm 7 and material 120 already stored, a second row for another warehouse is refused. No
    // foreign key ties the lines to Normativ, so code that deletes a norm has to delete its lines
    // too.
    return TableDef(QStringLiteral("NormativMatSpec"))
        .integer(QStringLiteral("NormativID")).notNull()
        .integer(QStringLiteral("SifraMaterijala")).notNull()
        .text(QStringLiteral("Magacin"), kSirinaObjekta)
        .real(QStringLiteral("Kolicina")).defaultValue(0)
        .money(QStringLiteral("Cena")).defaultValue(0)
        .primaryKey({QStringLiteral("NormativID"), QStringLiteral("SifraMaterijala")});
}

// A cost type stands once in a norm.
TableDef normativRezSpec()
{
    // Quantity, price and percentage each default to 0, so a line that fills only one of them
    // leaves 0, not null, in the others. RezTrosakID has no foreign key, and the schema accepts a
    // cost type that RezTrosak does not hold.
    return TableDef(QStringLiteral("NormativRezSpec"))
        .integer(QStringLiteral("NormativID")).notNull()
        .integer(QStringLiteral("RezTrosakID")).notNull()
        .text(QStringLiteral("Opis"), 50)
        .real(QStringLiteral("Kolicina")).defaultValue(0)
        .money(QStringLiteral("Cena")).defaultValue(0)
        .real(QStringLiteral("Procenat")).defaultValue(0)
        .primaryKey({QStringLiteral("NormativID"), QStringLiteral("RezTrosakID")});
}

TableDef rezTrosak()
{
    // The key is a plain integer and not a counter: whoever adds a cost type must supply an unused
    // number.
    return TableDef(QStringLiteral("RezTrosak"))
        .integer(QStringLiteral("RezTrosakID")).notNull()
        .text(QStringLiteral("NazivRezTroska"), 50)
        .primaryKey({QStringLiteral("RezTrosakID")});
}

// Sifra alone is the key, so an article has at most one composition, and its components are found
// in SastavSt under the same Sifra.
TableDef sastav()
{
    return TableDef(QStringLiteral("Sastav"))
        .integer(QStringLiteral("Sifra")).notNull()
        .text(QStringLiteral("Opis"), 50)
        .money(QStringLiteral("NabCena")).defaultValue(0)
        .money(QStringLiteral("Cena")).defaultValue(0)
        .money(QStringLiteral("CenaStavke")).defaultValue(0)
        .primaryKey({QStringLiteral("Sifra")});
}

// A component stands once in a composition; a coefficient of 0 leaves the
// line out of reclassifications.
TableDef sastavSt()
{
    // Because Koeficijent defaults to 0, a component added without a coefficient stays out of
    // reclassifications until one is set. Sifra is the composed article and SifraSastav the
    // component; the key takes both, so a component may appear in many compositions.
    return TableDef(QStringLiteral("SastavSt"))
        .integer(QStringLiteral("Sifra")).notNull()
        .integer(QStringLiteral("SifraSastav")).notNull()
        .money(QStringLiteral("Koeficijent")).defaultValue(0)
        .real(QStringLiteral("Kolicina")).defaultValue(0)
        .money(QStringLiteral("NabCena")).defaultValue(0)
        .money(QStringLiteral("Cena")).defaultValue(0)
        .primaryKey({QStringLiteral("Sifra"), QStringLiteral("SifraSastav")});
}

TableDef rNalog()
{
    // Broj is supplied by the writer, not generated. Partner, Magacin, Objekat and Sifra are
    // required and have no default, so an insert that omits one of them fails, while the
    // quantities and prices may be left out and start at 0.
    return TableDef(QStringLiteral("RNalog"))
        .integer(QStringLiteral("Broj")).notNull()
        .text(QStringLiteral("Partner"), 6).notNull()
        .text(QStringLiteral("RNalog"), 15)
        .date(QStringLiteral("Datum"))
        .text(QStringLiteral("Narucilac"), 30)
        .date(QStringLiteral("RokIzrade"))
        .text(QStringLiteral("Magacin"), kSirinaObjekta).notNull()
        .text(QStringLiteral("Objekat"), kSirinaObjekta).notNull()
        .integer(QStringLiteral("Sifra")).notNull()
        .real(QStringLiteral("Naruceno")).defaultValue(0)
        .real(QStringLiteral("Kolicina")).defaultValue(0)
        .money(QStringLiteral("Cena")).defaultValue(0)
        .money(QStringLiteral("ProdCena")).defaultValue(0)
        .date(QStringLiteral("DatumZav"))
        .integer(QStringLiteral("Status")).defaultValue(0)
        .integer(QStringLiteral("Operater"))
        .timestamp(QStringLiteral("SysDatum")).defaultNow()
        .primaryKey({QStringLiteral("Broj")})
        .primaryKeyName(QStringLiteral("PKRNalog"));
}

// One line per material, warehouse and product (0: the order's own product).
TableDef rNalog1()
{
    // ProizvodId is part of the key and so cannot be null; 0 fills its place for the order's own
    // product. Order 12 can thus hold material 300 from one warehouse twice, once with ProizvodId
    // 0 and once with 45. The foreign key needs the RNalog row to exist first, and no cascade is
    // declared, so lines go before their order.
    return TableDef(QStringLiteral("RNalog1"))
        .integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("Sifra")).notNull()
        .text(QStringLiteral("Magacin"), kSirinaObjekta).notNull()
        .integer(QStringLiteral("ProizvodId")).notNull().defaultValue(0)
        .real(QStringLiteral("Norma")).notNull().defaultValue(0)
        .real(QStringLiteral("Kolicina")).notNull().defaultValue(0)
        .money(QStringLiteral("Cena")).notNull().defaultValue(0)
        .integer(QStringLiteral("Operater"))
        .timestamp(QStringLiteral("SysDatum")).defaultNow()
        .primaryKey({QStringLiteral("Broj"), QStringLiteral("Sifra"), QStringLiteral("Magacin"),
                     QStringLiteral("ProizvodId")})
        .primaryKeyName(QStringLiteral("PKRNalog1"))
        .foreignKey({QStringLiteral("Broj")}, QStringLiteral("RNalog"), {QStringLiteral("Broj")},
                    QStringLiteral("FKRNalog1"));
}

// Lines are keyed by their number within the order, so the same Sifra may be entered more than
// once, unlike the materials in RNalog1.
TableDef rNalogR()
{
    // Iznos is a stored column that the table does not derive from Kolicina and Cena; code that
    // changes either must write the amount as well.
    return TableDef(QStringLiteral("RNalogR"))
        .integer(QStringLiteral("Broj")).notNull()
        .integer(QStringLiteral("RedBroj")).notNull()
        .integer(QStringLiteral("Sifra")).notNull()
        .real(QStringLiteral("Kolicina")).notNull().defaultValue(0)
        .money(QStringLiteral("Cena")).notNull().defaultValue(0)
        .money(QStringLiteral("Iznos")).notNull().defaultValue(0)
        .integer(QStringLiteral("Operater"))
        .timestamp(QStringLiteral("SysDatum")).defaultNow()
        .primaryKey({QStringLiteral("Broj"), QStringLiteral("RedBroj")})
        .primaryKeyName(QStringLiteral("PKRNalogRad"))
        .foreignKey({QStringLiteral("Broj")}, QStringLiteral("RNalog"), {QStringLiteral("Broj")},
                    QStringLiteral("FKRNalogRad"));
}

// The products of a collective order; Cena the unit cost, six decimals.
TableDef rNalogProizvod()
{
    // Cena is a real here, where the other tables of this group keep it as money, to hold the
    // finer unit cost. A product stands once in an order, so a further quantity of it has to go
    // into the existing row.
    return TableDef(QStringLiteral("RNalogProizvod"))
        .integer(QStringLiteral("RNalogId")).notNull()
        .integer(QStringLiteral("Sifra")).notNull()
        .text(QStringLiteral("Opis"), 100)
        .real(QStringLiteral("Naruceno")).defaultValue(0)
        .real(QStringLiteral("Kolicina")).defaultValue(0)
        .real(QStringLiteral("Cena")).defaultValue(0)
        .money(QStringLiteral("ProdCena")).defaultValue(0)
        .primaryKey({QStringLiteral("RNalogId"), QStringLiteral("Sifra")})
        .primaryKeyName(QStringLiteral("PKRNalogProizvod"));
}

// The quantities of a day's orders as one operator types them.
TableDef rNalogDan()
{
    // The operator leads the key, so two operators can type the same product without touching each
    // other's rows. Datum is not in the key: an operator who has product 45 entered for one day
    // must change or remove that row before entering it for another.
    return TableDef(QStringLiteral("RNalogDan"))
        .integer(QStringLiteral("Operater")).notNull()
        .integer(QStringLiteral("SifraProizvoda")).notNull()
        .text(QStringLiteral("Naziv"), 100)
        .text(QStringLiteral("JM"), 3)
        .real(QStringLiteral("Kolicina")).defaultValue(0)
        .text(QStringLiteral("RNalog"), 15)
        .date(QStringLiteral("Datum"))
        .text(QStringLiteral("Magacin"), kSirinaObjekta)
        .text(QStringLiteral("Objekat"), kSirinaObjekta)
        .primaryKey({QStringLiteral("Operater"), QStringLiteral("SifraProizvoda")})
        .primaryKeyName(QStringLiteral("PKRNalogDan"));
}

} // namespace

QList<TableDef> productionTables()
{
    // RNalog stands before RNalog1 and RNalogR, whose foreign keys refer to it, so creating the
    // tables in list order finds the parent in place. The functions above are local to this
    // source, and a new table leaves it only through this list.
    return {normativ(), normativMatSpec(), normativRezSpec(), rezTrosak(), sastav(), sastavSt(),
            rNalog(),   rNalog1(),         rNalogR(),
            rNalogProizvod(), rNalogDan()};
}

} // namespace vrk::db::templates
