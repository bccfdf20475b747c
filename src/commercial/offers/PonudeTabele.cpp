/*
 * Creates the header and line tables of an offer or a supplier order, and brings older line tables
 * up to their template. The Dokument value picks the pair of tables at each call. Creation runs in
 * one transaction that is either committed or undone when it goes out of scope. The upgrade step
 * opens no transaction of its own and passes over a line table the book does not have.
 */
#include "commercial/offers/PonudeTabele.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"

namespace vrk::commercial::ponude {

namespace {

db::TableDef tabelaZaglavlja(Dokument d)
{
    return d == Dokument::Ponuda ? db::templates::ponuda0Table() : db::templates::porudzba0Table();
}

db::TableDef tabelaStavki(Dokument d)
{
    return d == Dokument::Ponuda ? db::templates::ponudaTable() : db::templates::porudzbaTable();
}

QStringList kasnijeKolone(Dokument d)
{
    if (d == Dokument::Ponuda)
        return {QStringLiteral("Tarifa"), QStringLiteral("Iznos")};
    return {QStringLiteral("Stopa"), QStringLiteral("Tarifa"), QStringLiteral("Iznos")};
}

} // namespace

bool KreirajTabele(ado::Connection& con, Dokument d)
{
    ado::Transaction t(con);
    if (!t.isActive())
        return false;
    const QList<db::TableDef> tabele{tabelaZaglavlja(d), tabelaStavki(d)};
    for (const db::TableDef& tabela : tabele) {
        const QStringList naredbe = tabela.createStatements(con.dialect());
        // No statements for this dialect counts as a failure; otherwise the commit below would
        // leave a book with only one of its tables.
        if (naredbe.isEmpty())
            return false;
        for (const QString& sql : naredbe)
            if (!con.execute(sql))
                return false;
    }
    // The table name has to be put into the text, since SQL binds values only; the title goes in
    // as a bound value.
    if (!con.execute(QStringLiteral("INSERT INTO %1 (Broj, Dokument, Partner, Naslov) VALUES (1, '0001', '0000', ?)")
                         .arg(oblik(d).zaglavlja),
                     {oblik(d).naslov}))
        return false;
    return t.commit();
}

bool dopuniKoloneStavki(ado::Connection& con, Dokument d)
{
    const db::TableDef tabela = tabelaStavki(d);
    for (const QString& ime : kasnijeKolone(d)) {
        const db::ColumnDef* kolona = tabela.findColumn(ime);
        // A column named in kasnijeKolone but absent from the template stops the work here, before
        // the null pointer is used.
        if (!kolona || !db::addColumnIfMissing(con, tabela.name(), *kolona))
            return false;
    }
    return true;
}

db::UpgradeStep koloneStavkiStep()
{
    db::UpgradeStep step;
    step.name = QStringLiteral("KoloneStavkiPonuda");
    step.run = [](ado::Connection& con, QString& why) {
        for (Dokument d : {Dokument::Ponuda, Dokument::Porudzba}) {
            if (!db::catalogHasRelation(con, oblik(d).stavke, db::RelationKind::Table))
                continue;
            if (!dopuniKoloneStavki(con, d)) {
                // The table name goes in front because one step serves both documents and the
                // connection's text alone may not tell which.
                why = oblik(d).stavke + QStringLiteral(": ") + con.lastErrorText();
                return false;
            }
        }
        return true;
    };
    return step;
}

} // namespace vrk::commercial::ponude
