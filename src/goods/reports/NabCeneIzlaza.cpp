// Each document's lines are priced from the item's card, then written in
// one transaction: its stock effect taken back, the lines saved, the effect
// applied again with the new prices, the till copy; a failure anywhere
// takes the whole document back.
#include "goods/reports/NabCeneIzlaza.h"

#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "goods/posting/clsRobno.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace vrk::goods {

namespace {

const QString kIzvor = QStringLiteral("NabCeneIzlaza.AzurirajNabCene");

struct Stavka
{
    int redBroj;
    qint32 sifra;
    CeneIzlaza cene;
    double stopa;
};

// The column as the template's table declares it.
bool dodajKolonu(const QList<db::TableDef>& grupa, const QString& tabela, const QString& kolona)
{
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return false;
    const db::TableDef* t = nullptr;
    for (const db::TableDef& d : grupa)
        if (d.name().compare(tabela, Qt::CaseInsensitive) == 0)
            t = &d;
    const db::ColumnDef* c = t ? t->findColumn(kolona) : nullptr;
    if (!c)
        return false;
    QSqlQuery q;
    if (!con->select(q, QStringLiteral("select * from %1 where 1 = 0").arg(tabela)))
        return false;
    if (MojModul::PostojiPolje(q.record(), kolona))
        return true;
    q.finish();
    {
        ado::Transaction tr(*con);
        if (!tr.isActive() || !db::addColumnIfMissing(*con, t->name(), *c)
            || !con->execute(QStringLiteral("UPDATE %1 SET %2 = 0").arg(t->name(), kolona)) || !tr.commit())
            return false;
    }
    MojModul::PrikaziPoruku(QStringLiteral("Molim Vas obavezno uključite ažuriranje nabavnih cena !!"), 64);
    return true;
}

} // namespace

CeneIzlaza obracunajCeneIzlaza(CeneIzlaza s, double stopa, Money p, const std::function<Money()>& ulaznaCena,
                               bool marevanka)
{
    if (p > Money()) {
        s.nabCena = p;
        if (marevanka) {
            s.cena = p;
            s.prodCena = p.multipliedBy(1.0 + stopa / 100.0, 4);
        }
    } else if (marevanka) {
        s.cena = s.prodCena = s.nabCena = Money();
    } else {
        s.nabCena = s.cena;
    }
    if (s.nabCena > s.cena) {
        const Money u = ulaznaCena ? ulaznaCena() : Money();
        if (u != Money()) {
            if (s.cena == Money())
                s.cena = s.nabCena = u;
            else if (s.cena < u)
                s.nabCena = s.cena;
            else
                s.nabCena = u;
        } else {
            s.nabCena = s.cena.multipliedBy(0.9, 3);
        }
    }
    return s;
}

NabCeneIzlaza::NabCeneIzlaza(master::clsArtikal& artikal, bool marevanka, bool opcijaUstar)
    : m_artikal(artikal), m_marevanka(marevanka), m_opcijaUstar(opcijaUstar)
{
}

bool NabCeneIzlaza::AzurirajNabCene(qint32 lProtokol)
{
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return false;
    if (azuriraj(lProtokol))
        return true;
    MojModul::PrijaviGresku(kIzvor, 0,
                            QStringLiteral("Nabavne cene dokumenta (protokol %1) nisu ažurirane.").arg(lProtokol), true,
                            false, con);
    return false;
}

bool NabCeneIzlaza::azuriraj(qint32 lProtokol)
{
    ado::Connection& con = *db::runState().conBaza;
    const QVariant promena = con.scalar(QStringLiteral("SELECT Promena FROM Robno WHERE Protokol = ?"), {lProtokol});
    if (!promena.isValid() || promena.isNull())
        return false;
    // A location kept at selling prices gives its goods at its own price,
    // which its output lines carry; they are weighed against what they were
    // sold at, and their price stays that of the stock.
    bool poCeniZalihe = false;
    if (!m_marevanka) {
        master::Objekat objekat(&con);
        objekat.setObjekat(con.scalar(QStringLiteral("SELECT Objekat FROM Robno WHERE Protokol = ?"), {lProtokol})
                               .toString());
        poCeniZalihe = objekat.TipCeneObj == 0;
    }
    QList<Stavka> stavke;
    QList<Money> ceneZalihe;
    {
        QSqlQuery q;
        if (!con.select(q,
                        QStringLiteral("SELECT RedBroj, Sifra, Cena, ProdCena, NabCena, Stopa FROM RobnoStavke "
                                       "WHERE Izlaz <> 0 AND Protokol = ? ORDER BY RedBroj"),
                        {lProtokol}))
            return false;
        while (q.next()) {
            const Money cena = MojModul::NzIznos(q.value(2)), prodCena = MojModul::NzIznos(q.value(3));
            stavke << Stavka{q.value(0).toInt(), q.value(1).toInt(),
                             {poCeniZalihe ? prodCena : cena, prodCena, MojModul::NzIznos(q.value(4))},
                             q.value(5).toDouble()};
            ceneZalihe << cena;
        }
    }
    // The prices first: the item's card is read outside the transaction,
    // whose writes follow in one go.
    for (Stavka& s : stavke) {
        QCoreApplication::processEvents();
        m_artikal.setSifra(s.sifra);
        const Money p = m_artikal.NabCena(QString(), 0);
        s.cene = obracunajCeneIzlaza(s.cene, s.stopa, p, [this] { return m_artikal.UlaznaCena(); }, m_marevanka);
    }
    ado::Transaction t(con);
    if (!t.isActive())
        return false;
    clsRobno robno;
    robno.setKonekcija(&con);
    const int zalihe = robno.UticajPromene(promena.toInt());
    if (!robno.PrimeniUticaj(lProtokol, -1, zalihe))
        return false;
    for (qsizetype i = 0; i < stavke.size(); ++i) {
        const Stavka& s = stavke[i];
        if (!con.execute(QStringLiteral("UPDATE RobnoStavke SET Cena = ?, ProdCena = ?, NabCena = ? "
                                        "WHERE Protokol = ? AND RedBroj = ?"),
                         {QVariant::fromValue(poCeniZalihe ? ceneZalihe[i] : s.cene.cena),
                          QVariant::fromValue(s.cene.prodCena), QVariant::fromValue(s.cene.nabCena), lProtokol,
                          s.redBroj}))
            return false;
    }
    if (!robno.PrimeniUticaj(lProtokol, 1, zalihe))
        return false;
    // Every ledger line of the document, also those not rewritten above.
    if (m_opcijaUstar
        && !con.execute(QStringLiteral("UPDATE Izlaz SET NabCena = r.NabCena FROM RobnoStavke AS r "
                                       "WHERE Izlaz.Protokol = r.Protokol AND Izlaz.Sifra = r.Sifra AND r.Protokol = ?"),
                        {lProtokol}))
        return false;
    return t.commit();
}

bool DodajKolonuNCena()
{
    return dodajKolonu(db::templates::costingTables(), QStringLiteral("KalkMP"), QStringLiteral("NCena"));
}

bool DodajKolonuNabCena()
{
    return dodajKolonu(db::templates::retailTables(), QStringLiteral("Izlaz"), QStringLiteral("NabCena"));
}

} // namespace vrk::goods
