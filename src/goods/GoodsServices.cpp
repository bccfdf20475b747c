#include "goods/GoodsServices.h"
#include "goods/StanjeArtikala.h"
#include "goods/posting/PoglediZaliha.h"
#include "goods/posting/VezaStorna.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/PoglediKategorija.h"
#include "db/SchemaUpgrade.h"
#include "platform/ado/Connection.h"

namespace vrk::goods {

QList<db::UpgradeStep> goodsUpgradeSteps()
{
    db::UpgradeStep s;
    s.name = QStringLiteral("Robno.KoloneTrgKnjige");
    s.run = [](ado::Connection& con, QString&) {
        const QString tk = QStringLiteral("TrgKnjiga");
        if (!MojModul::PostojiTabela(tk, &con))
            return true;
        return db::addColumnIfMissing(con, tk, db::ColumnDef::real(QStringLiteral("Kurs")))
               && db::addColumnIfMissing(con, tk, db::ColumnDef::money(QStringLiteral("IznosUplate")).byDefault(0));
    };
    // The goods-ledger posted flag and the work order of a document, which
    // the document form reads and writes; documents made before them count
    // as not posted.
    db::UpgradeStep r;
    r.name = QStringLiteral("Robno.KnjizenoRNalog");
    r.run = [](ado::Connection& con, QString&) {
        const QString robno = QStringLiteral("Robno");
        if (!MojModul::PostojiTabela(robno, &con))
            return true;
        return db::addColumnIfMissing(con, robno, db::ColumnDef::yesNo(QStringLiteral("Knjizeno")).byDefault(0))
               && db::addColumnIfMissing(con, robno, db::ColumnDef::text(QStringLiteral("RNalog"), 15));
    };
    // The group and category views the lager list and the sales reports
    // join; books made before them get them here.
    db::UpgradeStep k;
    k.name = QStringLiteral("Robno.PoglediKategorija");
    k.run = [](ado::Connection& con, QString& why) {
        if (!MojModul::PostojiTabela(QStringLiteral("Kategorije"), &con) || db::napraviPogledeKategorija(con))
            return true;
        why = QStringLiteral("Pogledi Kateg2 i Kateg4 nisu napravljeni.");
        return false;
    };
    // The mark of a goods-window document posted to the ledger; documents
    // made before it count as never posted there.
    db::UpgradeStep f;
    f.name = QStringLiteral("Robno.KnjizenoFin");
    f.run = [](ado::Connection& con, QString&) {
        const QString robno = QStringLiteral("Robno");
        if (!MojModul::PostojiTabela(robno, &con))
            return true;
        return db::addColumnIfMissing(con, robno, db::ColumnDef::yesNo(QStringLiteral("KnjizenoFin")).byDefault(0));
    };
    // The document a storno typed in the goods documents reverses; the
    // documents made before it reverse none.
    db::UpgradeStep v;
    v.name = QStringLiteral("Robno.") + kolonaVezeStorna();
    v.run = [](ado::Connection& con, QString&) {
        const QString robno = QStringLiteral("Robno");
        if (!MojModul::PostojiTabela(robno, &con) || MojModul::PostojiPolje(db::catalogColumns(con, robno), kolonaVezeStorna()))
            return true;
        return db::addColumnIfMissing(con, robno, db::ColumnDef::integer(kolonaVezeStorna()).byDefault(0))
               && con.execute(QStringLiteral("UPDATE Robno SET %1 = 0 WHERE %1 IS NULL").arg(kolonaVezeStorna()));
    };
    // The stock views: a book made by an earlier build holds them at the
    // text that build made them by, which may count the stock by another
    // rule than the postings now apply.
    db::UpgradeStep z;
    z.name = QStringLiteral("Robno.PoglediZaliha");
    z.run = [](ado::Connection& con, QString& why) {
        for (const QString& t : {QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("VrstePromena")})
            if (!MojModul::PostojiTabela(t, &con))
                return true;
        if (napraviPogledeZaliha(con, true))
            return true;
        why = QStringLiteral("Pogledi stanja zaliha nisu napravljeni.");
        return false;
    };
    // A book whose views cannot be made now gets them at its next rebuild
    // of the stock; that holds back no other change.
    z.optional = true;
    return {s, r, k, f, v, z};
}

void registerServices()
{
    db::registerWorkingUpgrade(QStringLiteral("Robno"), [](const QString&) { return goodsUpgradeSteps(); });
    registerPriceRoutines();
    registerStockRoutines();
}

} // namespace vrk::goods
