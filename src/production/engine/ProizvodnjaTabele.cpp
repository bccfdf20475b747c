#include "production/engine/ProizvodnjaTabele.h"

#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/TemplateUpgrade.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"

namespace vrk::production {

namespace {

QList<db::TableDef> poImenu(const QStringList& imena)
{
    QList<db::TableDef> out;
    const QList<db::TableDef> sve = db::templates::productionTables();
    for (const QString& ime : imena)
        for (const db::TableDef& t : sve)
            if (t.name().compare(ime, Qt::CaseInsensitive) == 0)
                out << t;
    return out;
}

// The price columns of the norms: the planned price from the product's
// purchase price, the selling price with VAT from its price and the one
// without VAT from that through the product's tariff.
bool ceneNormativa(ado::Connection& con, QString& why)
{
    const QString normativ = QStringLiteral("Normativ");
    if (!db::catalogHasRelation(con, normativ, db::RelationKind::Table))
        return true;
    const QStringList ima = db::catalogColumns(con, normativ);
    const auto nema = [&ima](const char* k) { return !ima.contains(QLatin1String(k), Qt::CaseInsensitive); };
    bool ok = true;
    if (nema("PlCena"))
        ok = db::addColumnIfMissing(con, normativ, db::ColumnDef::money(QStringLiteral("PlCena")).byDefault(0))
             && con.execute(QStringLiteral("UPDATE Normativ SET PlCena = round_he(a.NabCena, 4) FROM Artikli a "
                                           "WHERE Normativ.SifraProizvoda = a.Sifra"));
    if (ok && nema("CenaSaPdv"))
        ok = db::addColumnIfMissing(con, normativ, db::ColumnDef::money(QStringLiteral("CenaSaPdv")).byDefault(0))
             && db::addColumnIfMissing(con, normativ, db::ColumnDef::money(QStringLiteral("Cena")).byDefault(0))
             && con.execute(QStringLiteral("UPDATE Normativ SET CenaSaPdv = round_he(a.Cena, 2) FROM Artikli a "
                                           "WHERE Normativ.SifraProizvoda = a.Sifra"))
             && con.execute(QStringLiteral("UPDATE Normativ SET Cena = round_he(Normativ.CenaSaPdv / "
                                           "(1 + t.ZbirnaStopa / 100.0), 4) FROM Artikli a JOIN Tarife t "
                                           "ON a.Tarifa = t.Tarifa WHERE Normativ.SifraProizvoda = a.Sifra"));
    if (!ok)
        why = con.lastErrorText();
    return ok;
}

} // namespace

QList<db::TableDef> tabeleNormativa()
{
    return poImenu({QStringLiteral("Normativ"), QStringLiteral("NormativMatSpec"), QStringLiteral("NormativRezSpec"),
                    QStringLiteral("RezTrosak"), QStringLiteral("Sastav"), QStringLiteral("SastavSt")});
}

QList<db::TableDef> tabeleRadnihNaloga()
{
    return poImenu({QStringLiteral("RNalog"), QStringLiteral("RNalog1"), QStringLiteral("RNalogR")});
}

QString porukaKreiranihNaloga()
{
    return QStringLiteral("Tabele za obradu radnih naloga kreirane. Ponovo udjite u ovu opciju");
}

bool KreirajRNaloge(ado::Connection& con)
{
    con.clearErrors();
    ado::Transaction t(con);
    bool ok = t.isActive();
    for (const db::TableDef& tabela : tabeleRadnihNaloga()) {
        if (!ok)
            break;
        for (const QString& sql : tabela.createStatements(con.dialect()))
            if (!(ok = con.execute(sql)))
                break;
    }
    // The seed order: its finished goods go to "02", unlike a new order's.
    ok = ok
         && con.execute(QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Magacin, Objekat, Sifra) "
                                       "VALUES (1, '0000', '001', '03', '02', 0)"))
         && t.commit();
    if (!ok) {
        const QString opis = con.lastErrorText();
        t.rollback();
        MojModul::PrijaviGresku(QStringLiteral("KreirajRNaloge"), -1, opis, true, false, nullptr);
        con.clearErrors();
    }
    return ok;
}

bool dodajKoeficijent(ado::Connection& con)
{
    const QString st = QStringLiteral("SastavSt");
    if (db::catalogColumns(con, st).contains(QStringLiteral("Koeficijent"), Qt::CaseInsensitive))
        return true;
    return db::addColumnIfMissing(con, st, db::ColumnDef::money(QStringLiteral("Koeficijent")).byDefault(0));
}

QList<db::UpgradeStep> proizvodnjaUpgradeSteps()
{
    db::UpgradeStep cene;
    cene.name = QStringLiteral("Proizvodnja.CeneNormativa");
    cene.run = ceneNormativa;
    return {db::missingTablesStep(QStringLiteral("Proizvodnja.Normativi"), tabeleNormativa()), cene};
}

} // namespace vrk::production
