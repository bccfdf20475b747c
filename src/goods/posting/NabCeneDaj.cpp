// The purchase price of outputs: goods leave at the moving weighted average
// of the inputs before them.  Output lines carry the price known when they
// were posted; this walks each item's stock card and writes back the price
// the card gives.  Each item is one transaction, so a run that stops part
// way keeps the items already done, and the location's purchase value in
// Stanje moves with every rewritten line so it stays what a rebuild gives.
#include "goods/posting/clsRobno.h"

#include "core/launch/RunControls.h"
#include "db/Savepoint.h"
#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlQuery>

namespace vrk::goods {

namespace {

Money iznos(const ado::Recordset& rs, const char* kolona)
{
    return MojModul::NzIznos(rs.value(QLatin1String(kolona)));
}

// The line's own share of the location's stock, taken out (-) before the
// line is rewritten and put back (+) after it, by the stock rule's sums;
// lines of types that do not move the stock are left out as the rule does.
bool pomeriStanje(ado::Connection& c, const QString& znak, qint32 protokol, qint32 redBroj)
{
    return c.execute(QStringLiteral("UPDATE Stanje SET Vrednost = round_he(COALESCE(Vrednost, 0) %1 d.v, 4), "
                                    "NabavnaVrednost = round_he(COALESCE(NabavnaVrednost, 0) %1 d.nv, 4) "
                                    "FROM (SELECT Objekat, Sifra, %2 FROM RobnoStavke "
                                    "WHERE Protokol = ? AND RedBroj = ? AND EXISTS (SELECT 1 FROM Robno r "
                                    "LEFT JOIN VrstePromena vp ON vp.Promena = r.Promena "
                                    "WHERE r.Protokol = RobnoStavke.Protokol AND COALESCE(vp.Zalihe, 1) = 1) "
                                    "GROUP BY Objekat, Sifra) AS d "
                                    "WHERE Stanje.Objekat = d.Objekat AND Stanje.Sifra = d.Sifra")
                         .arg(znak, clsRobno::effectSums()),
                     {protokol, redBroj});
}

} // namespace

bool clsRobno::NabCeneDaj()
{
    ado::Connection& c = con();
    if (!c.ensureOpen() && !m_connectString.isEmpty())
        c.open(m_connectString);
    const QString objekat = Objekat();
    const QDate doDana = (m_doDat.isValid() ? m_doDat : QDate(9999, 12, 30)).addDays(1);

    QList<QString> artikli;
    {
        QSqlQuery q;
        if (!c.select(q,
                      QStringLiteral("SELECT a.Artikal, a.Sifra FROM Artikli a WHERE EXISTS (SELECT 1 FROM RobnoStavke rs "
                                     "INNER JOIN Robno r ON r.Protokol = rs.Protokol WHERE rs.Sifra = a.Sifra "
                                     "AND r.Objekat = ? AND r.Datum < ?) ORDER BY a.Artikal"),
                      {objekat, c.toDbValue(doDana)})) {
            c.clearErrors();
            return false;
        }
        while (q.next())
            artikli << q.value(0).toString();
    }

    app::ProgresBar* pb = app::progresBar();
    if (pb) {
        pb->setValue(0);
        if (!artikli.isEmpty())
            pb->setMax(int(artikli.size()));
        pb->setVisible(true);
    }
    int uradjeno = 0;
    for (const QString& artikal : artikli) {
        // The card keeps the engine's location; an unread card has nothing to walk.
        m_objekat = objekat;
        if (!NabCeneDajArtikla(artikal))
            return false;
        ++uradjeno;
        if (pb)
            pb->setValue(uradjeno);
        QCoreApplication::processEvents();
    }
    if (pb)
        pb->setVisible(false);
    return true;
}

namespace {

// One line of a card as the walk keeps it.
clsRobno::RedKartice redKartice(const ado::Recordset& rs)
{
    clsRobno::RedKartice r;
    r.Datum = rs.value(QStringLiteral("Datum")).toDate();
    r.Dokument = rs.value(QStringLiteral("Dokument")).toString();
    r.u_obj = rs.value(QStringLiteral("u_obj")).toString();
    r.Partner = rs.value(QStringLiteral("Partner")).toString();
    r.Ulaz = iznos(rs, "Ulaz");
    r.Izlaz = iznos(rs, "Izlaz");
    r.Stanje = iznos(rs, "Stanje");
    r.NabCena = iznos(rs, "NabCena");
    r.VrUlazaNab = iznos(rs, "VrUlazaNab");
    r.VrIzlazaNab = iznos(rs, "VrIzlazaNab");
    r.SaldoNab = iznos(rs, "SaldoNab");
    r.ProdCena = iznos(rs, "ProdCena");
    r.PVrUlaza = iznos(rs, "PVrUlaza");
    r.PVrIzlaza = iznos(rs, "PVrIzlaza");
    r.PSaldo = iznos(rs, "PSaldo");
    r.Protokol = rs.value(QStringLiteral("Protokol")).toInt();
    r.RedBroj = rs.value(QStringLiteral("RedBroj")).toInt();
    return r;
}

} // namespace

bool clsRobno::NabCeneDajArtikla(const QString& artikal)
{
    m_artikal = artikal;
    if (!Kartica() || !m_recordset)
        return true;
    m_kartNiz.clear();
    ado::Recordset& rs = *m_recordset;
    if (!rs.isOpen())
        return false;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        m_kartNiz.push_back(redKartice(rs));
    PreracunajNabCeneArtikla();
    return true;
}

bool clsRobno::NabCeneDajDokumenta(qint32 protokol)
{
    const std::shared_ptr<ado::Recordset> rs = KarticeDokumenta(protokol);
    if (!rs)
        return false;
    // The cards come item after item, each in its own order.
    std::vector<RedKartice> karta;
    qint32 sifra = 0;
    const auto prodji = [&] {
        if (!karta.empty() && !PreracunajNabCene(karta))
            return false;
        karta.clear();
        return true;
    };
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const qint32 s = rs->value(QStringLiteral("Sifra")).toInt();
        if (s != sifra && !prodji())
            return false;
        sifra = s;
        karta.push_back(redKartice(*rs));
    }
    return prodji();
}

bool clsRobno::PreracunajNabCeneArtikla()
{
    return PreracunajNabCene(m_kartNiz);
}

bool clsRobno::PreracunajNabCene(std::vector<RedKartice>& karta, const PravilaProzora* prozor, IshodKartice* ishod)
{
    ado::Connection& c = con();
    const bool poNabavnoj = m_obj && m_obj->ObjekatOk && m_obj->TipCeneObj == 1;

    Money ukUlaz, ukIzlaz, vrUlaza, vrIzlaza, prosecna, prodajna, poslednjaUlazna, preUlaza;
    bool ispraznjeno = false;
    if (prozor) {
        prosecna = prozor->pocetnaNabavna;
        prodajna = prozor->pocetnaProdajna;
    } else {
        // The seed: outputs before the first input go out at that input's price.
        for (std::size_t i = 0; i < karta.size(); ++i)
            if (karta[i].Ulaz > Money()) {
                if (i > 0) {
                    prosecna = karta[i].NabCena;
                    prodajna = karta[i].ProdCena;
                }
                break;
            }
    }

    const ado::BeginResult b = c.beginTrans();
    if (b == ado::BeginResult::Failed) {
        c.clearErrors();
        return false;
    }
    const bool ownTx = b == ado::BeginResult::Started;
    std::unique_ptr<db::Savepoint> sp;
    if (!ownTx) {
        sp = std::make_unique<db::Savepoint>(c);
        if (!sp->isActive()) {
            c.clearErrors();
            return false;
        }
    }
    const std::vector<RedKartice> pre = karta;
    bool ok = true;
    for (RedKartice& r : karta) {
        ukUlaz += r.Ulaz;
        ukIzlaz += r.Izlaz;
        const Money stanje = ukUlaz - ukIzlaz;
        if (prozor && r.Ulaz < Money()) {
            // A return to the supplier takes its value back at the price it left.
            vrUlaza += r.VrUlazaNab;
        } else if (r.Ulaz != Money()) {
            vrUlaza += r.VrUlazaNab;
            preUlaza = prosecna;
            poslednjaUlazna = r.NabCena;
            if (stanje != Money()) {
                // The first input after outputs starts the average at its own price.
                if (r.Ulaz == ukUlaz && ukIzlaz != Money())
                    prosecna = r.NabCena;
                else
                    prosecna = (vrUlaza - vrIzlaza).dividedBy(stanje);
            }
            prodajna = r.ProdCena;
            if (prozor && prosecna < Money()) {
                // An average below zero is no price: the inputs' own average serves.
                if (prozor->zvuk)
                        prozor->zvuk();
                prosecna = ukUlaz != Money() ? vrUlaza.dividedBy(ukUlaz).rounded(0, Rounding::HalfEven) : r.NabCena;
                if (prosecna < Money())
                    prosecna = r.NabCena;
            }
        } else if (r.Izlaz != Money()) {
            const Money stara = r.NabCena;
            bool menja = stara != prosecna;
            r.NabCena = prosecna;
            r.VrIzlazaNab = prosecna.multipliedBy(r.Izlaz, 2);
            if (stanje != Money()) {
                vrIzlaza += r.VrIzlazaNab;
            } else {
                // The output that empties the stock takes what value is left.
                prosecna = (vrUlaza - vrIzlaza).dividedBy(r.Izlaz);
                if (prozor && prosecna < Money()) {
                    if (prozor->zvuk)
                        prozor->zvuk();
                    prosecna = ukUlaz == Money() ? preUlaza : vrUlaza.dividedBy(ukUlaz).rounded(0, Rounding::HalfEven);
                    if (prosecna < Money())
                        prosecna = poslednjaUlazna;
                }
                r.NabCena = prosecna;
                r.VrIzlazaNab = prosecna.multipliedBy(r.Izlaz, 2);
                vrIzlaza += r.VrIzlazaNab;
                ispraznjeno = true;
                if (prozor)
                    menja = stara != r.NabCena;
            }
            // The window also gives a selling price to outputs posted without one.
            const bool prodNema = prozor && r.ProdCena == Money() && prodajna != Money();
            // Rewritten lines and the stock move together; an output already
            // at its price has nothing to move.
            if (menja || prodNema) {
                ok = pomeriStanje(c, QStringLiteral("-"), r.Protokol, r.RedBroj);
                if (ok && poNabavnoj)
                    ok = c.execute(QStringLiteral("UPDATE RobnoStavke SET Cena = ?, NabCena = ?, ProdCena = CASE "
                                                  "WHEN COALESCE(ProdCena, 0) = 0 THEN ? ELSE ProdCena END "
                                                  "WHERE Protokol = ? AND RedBroj = ?"),
                                   {QVariant::fromValue(prosecna), QVariant::fromValue(prosecna),
                                    QVariant::fromValue(prodajna), r.Protokol, r.RedBroj});
                else if (ok && prozor)
                    ok = c.execute(QStringLiteral("UPDATE RobnoStavke SET NabCena = ?, ProdCena = CASE "
                                                  "WHEN COALESCE(ProdCena, 0) = 0 THEN ? ELSE ProdCena END "
                                                  "WHERE Protokol = ? AND RedBroj = ?"),
                                   {QVariant::fromValue(prosecna), QVariant::fromValue(prodajna), r.Protokol,
                                    r.RedBroj});
                else if (ok)
                    ok = c.execute(QStringLiteral("UPDATE RobnoStavke SET NabCena = ? WHERE Protokol = ? AND RedBroj = ?"),
                                   {QVariant::fromValue(prosecna), r.Protokol, r.RedBroj});
                if (ok)
                    ok = pomeriStanje(c, QStringLiteral("+"), r.Protokol, r.RedBroj);
                if (!ok)
                    break;
                if (prodNema)
                    r.ProdCena = prodajna;
                if (ispraznjeno && !prozor) {
                    ispraznjeno = false;
                    prosecna = poslednjaUlazna;
                }
            }
            // The window starts again from the latest input's price after
            // every output that emptied the stock, rewritten or not.
            if (ispraznjeno && prozor) {
                ispraznjeno = false;
                prosecna = poslednjaUlazna;
            }
        }
        r.SaldoNab = vrUlaza - vrIzlaza;
    }

    if (ok)
        ok = ownTx ? c.commitTrans() : sp->release();
    if (!ok) {
        if (ownTx)
            c.rollbackTrans();
        else
            sp->rollback();
        // The card shows what the books hold again.
        karta = pre;
    } else if (ishod) {
        *ishod = {vrUlaza, vrIzlaza, vrUlaza - vrIzlaza, prosecna};
    }
    c.clearErrors();
    return ok;
}

} // namespace vrk::goods
