// The costing lines carry a copy of their item's name, unit, code and
// barcode, a second price and quantity, and the item's stock price at the
// costing's other location; the norms a planned price.
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/StrukturaBaze.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"

#include <QtSql/QSqlQuery>
#include <algorithm>

namespace vrk::db {

// Each column is added only when missing and filled from the data already
// there.  The copies are cut to the line's widths: the item list allows
// longer names, units, codes and barcodes, and both databases refuse a value
// longer than its column.
bool StrukturaBaze::kalkulacijeTabele(const QString& table, const QString& header, bool mp)
{
    const auto d = m_con.dialect();
    const QString ime = mp ? QStringLiteral("KalkMp") : table;
    const QString imeV = mp ? QStringLiteral("KalkMP") : table;
    QStringList have = catalogColumns(m_con, table);
    auto missing = [&](const char* column) { return !MojModul::PostojiPolje(have, QLatin1String(column)); };
    auto add = [&](const ColumnDef& c) {
        if (!MojModul::PostojiPolje(have, c.name)) {
            if (!exec(addColumnSql(table, c, d)))
                return false;
            have << c.name;
        }
        return true;
    };
    auto fill = [&](const QString& set) {
        return exec(QStringLiteral("UPDATE %1 AS k SET %2 FROM Artikli AS a WHERE k.Sifra = a.Sifra").arg(table, set));
    };

    if (missing("Naziv")) {
        OnStatus(QStringLiteral("Dodajem polje Naziv u tabeli ") + ime);
        if (!add(ColumnDef::text(QStringLiteral("Naziv"), 100)) || !add(ColumnDef::text(QStringLiteral("Jm"), 3))
            || !fill(QStringLiteral("Naziv = SUBSTR(a.NazivArtikla, 1, 100), Jm = SUBSTR(a.Jm, 1, 3)")))
            return false;
    }
    const bool barkod = !missing("Barkod");
    if (missing("Artikal")) {
        OnStatus(QStringLiteral("Dodajem polje Artikal u tabeli ") + ime);
        if (!add(ColumnDef::text(QStringLiteral("Artikal"), 13)))
            return false;
        OnStatus(QStringLiteral("Ažuriranje Artikal u tabeli ") + imeV);
        if (!fill(QStringLiteral("Artikal = SUBSTR(a.Artikal, 1, 13)")))
            return false;
        // A table that had its code before never gets the barcode here.
        if (!barkod) {
            OnStatus(QStringLiteral("Dodajem polje Barkod u tabeli ") + imeV);
            if (!add(ColumnDef::text(QStringLiteral("Barkod"), 13)))
                return false;
            if (!mp)
                OnStatus(QStringLiteral("Ažuriranje polja Barkod u tabeli ") + imeV);
            if (!fill(QStringLiteral("Barkod = SUBSTR(a.Barkod, 1, 13)")))
                return false;
        }
    }
    if (missing("KCena")) {
        OnStatus(QStringLiteral("Dodajem polje KCena u tabeli ") + imeV);
        if (!add(ColumnDef::money(QStringLiteral("KCena")).byDefault(0))
            || !add(ColumnDef::money(QStringLiteral("KKolicina")).byDefault(0))
            || !exec(QStringLiteral("UPDATE %1 SET KCena = Cena, KKolicina = 0").arg(table)))
            return false;
    } else if (!add(ColumnDef::money(QStringLiteral("KKolicina")).byDefault(0))) {
        // A table with the price but not the quantity (as new books have it).
        return false;
    }
    if (missing("ProdCenaMag")) {
        OnStatus(QStringLiteral("Dodajem polje ProdCenaMag u tabeli ") + imeV);
        // Lines whose item has no stock at the other location keep 0.
        if (!add(ColumnDef::money(QStringLiteral("ProdCenaMag")).byDefault(0))
            || !exec(QStringLiteral("UPDATE %1 AS k SET ProdCenaMag = s.Cena FROM %2 AS k0, Stanje AS s "
                                    "WHERE k.Broj = k0.Broj AND k.Sifra = s.Sifra AND k0.U_Objekat = s.Objekat")
                         .arg(table, header)))
            return false;
    }
    return true;
}

// The editor turns the database's refusal of a second line of an article
// into its duplicate question, so older books get the key new ones are made
// with.  Lines that already repeat an article are posted documents: they are
// neither merged nor dropped here, and the key waits until they are put right.
bool StrukturaBaze::KljucStavkiKalkulacija(const QString& tabela)
{
    m_greska.clear();
    const QList<TableDef> tables = templates::costingTables();
    const auto def = std::find_if(tables.begin(), tables.end(), [&tabela](const TableDef& t) {
        return t.name().compare(tabela, Qt::CaseInsensitive) == 0;
    });
    if (def == tables.end()) {
        m_greska = QStringLiteral("Nepoznata tabela kalkulacija: ") + tabela;
        return false;
    }
    if (!hasTable(def->name()))
        return true;
    const QStringList have = catalogColumns(m_con, def->name());
    for (const IndexDef& ix : def->indexes()) {
        if (!ix.unique)
            continue;
        QStringList filled;
        for (const QString& c : ix.columns) {
            // A layout without the columns has nothing the key could hold.
            if (!MojModul::PostojiPolje(have, c))
                return true;
            filled << c + QStringLiteral(" IS NOT NULL");
        }
        const QString kolone = ix.columns.join(QStringLiteral(", "));
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT 1 FROM %1 WHERE %2 GROUP BY %3 HAVING COUNT(*) > 1 LIMIT 1")
                                 .arg(def->name(), filled.join(QStringLiteral(" AND ")), kolone)))
            return fail();
        if (q.next()) {
            m_greska = QStringLiteral("Kalkulacije (tabela %1) sadrže ponovljene artikle; jedinstveni ključ (%2) nije dodat.")
                           .arg(def->name(), kolone);
            return false;
        }
        if (!exec(createIndexSql(def->name(), ix, m_con.dialect(), true))) {
            fail();
            m_greska = QStringLiteral("Jedinstveni ključ (%1) tabele %2 nije dodat: ").arg(kolone, def->name()) + m_greska;
            return false;
        }
    }
    return true;
}

bool StrukturaBaze::Kalkulacije()
{
    m_greska.clear();
    // Only after the goods ledger has been found upgraded or the user said Yes.
    if (m_odgovor != vrk::MsgYes)
        return false;
    if (!hasTable(QStringLiteral("Kalk")))
        return false;
    if (!kalkulacijeTabele(QStringLiteral("Kalk"), QStringLiteral("Kalk0"), false))
        return fail();
    if (hasTable(QStringLiteral("Normativ")) && !hasColumn(QStringLiteral("Normativ"), QStringLiteral("PlCena"))) {
        if (!exec(addColumnSql(QStringLiteral("Normativ"), ColumnDef::money(QStringLiteral("PlCena")), m_con.dialect()))
            || !exec(QStringLiteral("UPDATE Normativ SET PlCena = a.NabCena FROM Artikli AS a "
                                    "WHERE Normativ.SifraProizvoda = a.Sifra")))
            return fail();
    }
    if (hasTable(QStringLiteral("KalkMP")) && !kalkulacijeTabele(QStringLiteral("KalkMP"), QStringLiteral("KalkMP0"), true))
        return fail();
    ZavrsiStatus(QStringLiteral("ZAVRŠENA IZMENA STRUKTURE Kalkulacija"));
    return true;
}

} // namespace vrk::db
