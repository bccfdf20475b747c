// The money totals of a posted document that the ledger posting needs: the
// value it moved at, the purchase value, the rebate, the VAT and (purchase-
// price costing) the dependent costs, summed by the database over the
// document's ledger lines and rounded per document, not per line; the VAT
// per rate on the rate's summed base, as every document's VAT is taken.
#include "goods/posting/clsRobno.h"

#include "db/PdvDokumenta.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods {

namespace {

// The purchase-price costing: valued at stock price, its value amounts are
// the dependent costs.
constexpr qint32 kKalkNabavna = 145;

// Sums rounded by the database are rounded half to even, as Money rounds.
const QString kZbirSql = QStringLiteral(
    "SELECT SUM(COALESCE(IznosUlaz, 0)) AS IznU, "
    "SUM(COALESCE(IznosIzlaz, 0)) AS IznI, "
    "round_he(SUM(Izlaz * Cena), 2) AS IznKCI, "
    "round_he(SUM(Izlaz * ProdCena), 2) AS IznPrKCI, "
    "round_he(SUM(Ulaz * NabCena), 2) AS IznNab, "
    "round_he(SUM(Ulaz * Cena), 2) AS IznKCU, "
    "round_he(SUM(Ulaz * NabCena * Rabat / 100), 2) AS IznRabU, "
    "SUM(Ulaz * PlanCena * Rabat / 100) AS IznRabUP, "
    "round_he(SUM(Izlaz * Cena * Rabat / 100), 2) AS IznRabI, "
    "round_he(SUM(Izlaz * ProdCena * Rabat / 100), 2) AS IznRabIPC, "
    "SUM(Izlaz * NabCena) AS IznNabIzlaz "
    "FROM RobnoStavke WHERE Protokol = ? GROUP BY Protokol");

// A line's base as the document shows it: amount and discount each to the cent.
QString osnovicaLinije(const QString& kolicina, const QString& cena)
{
    const QString iznos = QStringLiteral("round_he(%1 * %2, 2)").arg(kolicina, cena);
    return QStringLiteral("(%1 - round_he(%1 * COALESCE(Rabat, 0) / 100, 2))").arg(iznos);
}

// The taxed bases by rate, for the VAT of the document's rule: a line whose
// Porez says 0 carries none (an older line without the flag is taxed).
QString osnoviceStopaSql()
{
    return QStringLiteral("SELECT Stopa, SUM(%1) AS OsnU, SUM(%2) AS OsnI, SUM(%3) AS OsnIPC FROM RobnoStavke "
                          "WHERE Protokol = ? AND COALESCE(Porez, 1) <> 0 AND COALESCE(Stopa, 0) <> 0 GROUP BY Stopa")
        .arg(osnovicaLinije(QStringLiteral("Ulaz"), QStringLiteral("NabCena")),
             osnovicaLinije(QStringLiteral("Izlaz"), QStringLiteral("Cena")),
             osnovicaLinije(QStringLiteral("Izlaz"), QStringLiteral("ProdCena")));
}

// The VAT of each of the three bases by the document rule: per rate on the
// rate's summed base, rounded once, then added.  False when the lines cannot
// be read.
bool poreziPoStopama(ado::Connection& c, qint32 protokol, db::PdvDokumenta (&pdv)[3])
{
    for (db::PdvDokumenta& d : pdv)
        d = db::PdvDokumenta();
    QSqlQuery q;
    if (!c.select(q, osnoviceStopaSql(), {protokol}))
        return false;
    while (q.next()) {
        const Money stopa = MojModul::NzIznos(q.value(0));
        for (int i = 0; i < 3; ++i)
            pdv[i].dodaj(QString(), stopa, MojModul::ZaokruziIznos(q.value(i + 1), 2), Money());
    }
    return true;
}

Money iznos(const QSqlQuery& q, int i)
{
    return MojModul::ZaokruziIznos(q.value(i), 2);
}

} // namespace

void clsRobno::Zbir(qint32& mProtokol, qint32& mPromena)
{
    if (mProtokol != 0)
        m_protokol = mProtokol;
    if (mPromena != 0) {
        m_promena = mPromena;
        UcitajPromenu(mPromena);
    }
    ado::Connection& c = con();
    (void)c.ensureOpen(db::runState().KonekcijaBaze);

    m_prodVred = m_rabat = m_porez = m_nabVred = Money();
    m_prodajnaVred = m_prodajniRabat = m_prodajniPorez = Money();
    m_pdvStopa = m_prodajniPdvStopa = db::PdvDokumenta();
    m_zbirNeuspeo = false;
    const auto nule = [this, &c] {
        m_zbirNeuspeo = true;
        m_prodVred = m_rabat = m_porez = m_nabVred = Money();
        m_prodajnaVred = m_prodajniRabat = m_prodajniPorez = Money();
        m_pdvStopa = m_prodajniPdvStopa = db::PdvDokumenta();
        c.clearErrors();
    };

    // The document's location decides how outputs are valued.
    const QVariant objekat = c.scalar(QStringLiteral("SELECT Objekat FROM Robno WHERE Protokol = ?"), {mProtokol});
    if (!objekat.isValid())
        return nule();
    setObjekat(objekat.toString());
    const qint32 tipCene = m_obj ? m_obj->TipCeneObj : 0;

    QSqlQuery q;
    if (!c.select(q, kZbirSql, {m_protokol}))
        return nule();
    if (!q.next())
        return;
    db::PdvDokumenta pdv[3];  // purchase base, output at price, output at selling price
    if (!poreziPoStopama(c, m_protokol, pdv))
        return nule();
    const auto porezPo = [&](int i) {
        m_pdvStopa = std::move(pdv[i]);
        return m_pdvStopa.porez();
    };

    if (m_ulaz && m_promena == kKalkNabavna) {
        m_zavTr = iznos(q, 0);
        m_prodVred = iznos(q, 5);
        m_rabat = iznos(q, 7);
        m_nabVred = iznos(q, 4);
        m_porez = Money();
    } else if (m_ulaz) {
        m_prodVred = iznos(q, 0);
        if (m_prodVred.isZero())
            m_prodVred = iznos(q, 5);
        m_rabat = iznos(q, 6);
        m_nabVred = iznos(q, 4);
        m_porez = porezPo(0);
    } else if (tipCene == 1) {
        m_prodVred = iznos(q, 3);
        m_rabat = iznos(q, 9);
        m_porez = porezPo(2);
        m_nabVred = iznos(q, 10);
    } else {
        // The goods leave at the price the stock holds them at; what the
        // buyer was charged is their selling price.
        const bool vrednosniIznos = !iznos(q, 1).isZero();
        m_prodajnaVred = vrednosniIznos ? iznos(q, 1) : iznos(q, 3);
        m_prodajniRabat = vrednosniIznos ? iznos(q, 8) : iznos(q, 9);
        m_prodajniPdvStopa = vrednosniIznos ? pdv[1] : pdv[2];
        m_prodajniPorez = m_prodajniPdvStopa.porez();
        m_prodVred = iznos(q, 1);
        if (m_prodVred.isZero())
            m_prodVred = iznos(q, 2);
        m_rabat = iznos(q, 8);
        m_porez = porezPo(1);
        m_nabVred = iznos(q, 10);
        return;
    }
    m_prodajnaVred = m_prodVred;
    m_prodajniRabat = m_rabat;
    m_prodajniPorez = m_porez;
    m_prodajniPdvStopa = m_pdvStopa;
}

Money clsRobno::NabVrednostIzlaz(qint32)
{
    // The purchase value of outputs is not kept apart from the totals.
    return Money();
}

} // namespace vrk::goods
