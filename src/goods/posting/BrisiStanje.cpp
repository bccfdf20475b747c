// Taking a posted document back out of the books: its stock effect, its
// goods-ledger rows and every row the other books keep under its key, with
// its paired document, all in one transaction (or in the caller's, undone
// to a savepoint on failure), so that a failure leaves every book as it was.
#include "goods/posting/clsRobno.h"

#include "core/registry/Kontir.h"
#include "core/settings/Opcije.h"
#include "db/NextNumbers.h"
#include "db/Savepoint.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"

#include <QtSql/QSqlQuery>
#include <utility>

namespace vrk::goods {

namespace {

// A delete whose table a firm may lack: its failure is not the un-posting's.
void brisiAkoIma(ado::Connection& c, const QString& sql, const QVariantList& params)
{
    db::Savepoint sp(c);
    if (sp.isActive() && c.execute(sql, params))
        sp.release();
    c.clearErrors();
}

} // namespace

bool clsRobno::BrisiStanje(qint32 mProtokol, bool NeBrisi)
{
    m_odbijenoSaRazlogom = false;
    const bool zaPonovno = std::exchange(m_brisiZaPonovno, false);
    if (mProtokol == 0)
        return false;
    // A database that keeps the stock by its own delete trigger un-posts itself.
    if (m_trigerBris)
        return true;
    ado::Connection& c = con();
    if (!c.ensureOpen() && !m_connectString.isEmpty())
        c.open(m_connectString);

    qint32 promena = 0;
    qint32 protokol1 = 0;
    qint32 broj = 0;
    {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT Promena, Protokol1, Broj FROM Robno WHERE Protokol = ?"), {mProtokol})) {
            c.clearErrors();
            return false;
        }
        if (q.next()) {
            promena = q.value(0).isNull() ? 0 : q.value(0).toInt();
            protokol1 = q.value(1).isNull() ? 0 : q.value(1).toInt();
            broj = q.value(2).isNull() ? 0 : q.value(2).toInt();
        } else {
            // Neither header nor lines: there is nothing to un-post.
            const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = ?"), {mProtokol});
            c.clearErrors();
            if (!n.isValid() || n.toInt() == 0)
                return false;
        }
    }
    // The type's flags stay loaded in the engine, as after a posting.
    if (promena != 0) {
        qint32 t = promena;
        UcitajPromenu(t);
        c.clearErrors();
    }

    // A document posted before a levelling of an item it moved, at a
    // location kept at selling prices: its lines would be taken back at the
    // price they moved at out of a stock that stands at the levelling's, and
    // the stock's value would part from its quantity at its price, in the
    // stock and in the ledger alike.  Refused before anything is written,
    // whichever window deletes it; a storno moves the goods back at the
    // current price.
    if (!zaPonovno) {
        bool ok = false;
        const QString razlog = brisanjePosleNivelacije(mProtokol, protokol1, &ok);
        if (!ok) {
            c.clearErrors();
            return false;
        }
        if (!razlog.isEmpty()) {
            c.clearErrors();
            poruka(razlog, MsgOkOnly | MsgExclamation, QStringLiteral("Brisanje dokumenta"));
            m_odbijenoSaRazlogom = true;
            return false;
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

    bool ok = brisiDokument(mProtokol, promena, broj, true, NeBrisi);
    if (ok && protokol1 != 0) {
        // The pair is followed once: its own Protokol1 is not.
        const QVariant t = c.scalar(QStringLiteral("SELECT Promena FROM Robno WHERE Protokol = ?"), {protokol1});
        if (t.isValid())
            ok = brisiDokument(protokol1, t.isNull() ? 0 : t.toInt(), broj, false, NeBrisi);
        else
            ok = c.errors().isEmpty();
    }

    if (ok) {
        if (ownTx)
            ok = c.commitTrans();
        else
            ok = sp->release();
    }
    if (!ok) {
        if (ownTx)
            c.rollbackTrans();
        else
            sp->rollback();
    }
    c.clearErrors();
    return ok;
}

bool clsRobno::zakljuciNaloge(const QString& tabela, const QStringList& nalozi)
{
    if (nalozi.isEmpty())
        return true;
    if (!m_kontirNaloga) {
        m_kontirNaloga = app::Kontir::napravi();
        // Without the ledger there is nobody to keep its order headers.
        if (!m_kontirNaloga)
            return true;
    }
    return m_kontirNaloga->ZakljuciNaloge(con(), tabela, nalozi);
}

bool clsRobno::vratiNivelaciju(qint32 protokol)
{
    ado::Connection& c = con();
    // The value change, as the levelling's posting added it whatever its
    // type's stock flag says.
    if (!c.execute(QStringLiteral("UPDATE Stanje SET Vrednost = round_he(COALESCE(Vrednost, 0) - d.iz, 4) "
                                  "FROM (SELECT Objekat, Sifra, SUM(COALESCE(IznosUlaz, 0)) AS iz FROM RobnoStavke "
                                  "WHERE Protokol = ? GROUP BY Objekat, Sifra) AS d "
                                  "WHERE Stanje.Objekat = d.Objekat AND Stanje.Sifra = d.Sifra"),
                   {protokol}))
        return false;
    // Per item: the old price of its first line, the new price of its last
    // one (the price the posting set).  A price changed since by another
    // document stays: it is no longer the levelling's.
    const QString poArtiklu = QStringLiteral(
        "(SELECT t.Objekat, t.Sifra, "
        "(SELECT t2.PlanCena FROM RobnoStavke t2 WHERE t2.Protokol = t.Protokol AND t2.Objekat = t.Objekat "
        "AND t2.Sifra = t.Sifra ORDER BY t2.RedBroj LIMIT 1) AS Stara, "
        "(SELECT t2.Cena FROM RobnoStavke t2 WHERE t2.Protokol = t.Protokol AND t2.Objekat = t.Objekat "
        "AND t2.Sifra = t.Sifra ORDER BY t2.RedBroj DESC LIMIT 1) AS Nova "
        "FROM RobnoStavke t WHERE t.Protokol = ? AND t.Sifra IS NOT NULL GROUP BY t.Protokol, t.Objekat, t.Sifra) AS n");
    if (!c.execute(QStringLiteral("UPDATE Stanje SET Cena = n.Stara FROM %1 WHERE Stanje.Objekat = n.Objekat "
                                  "AND Stanje.Sifra = n.Sifra AND n.Stara IS NOT NULL "
                                  "AND round_he(COALESCE(Stanje.Cena, 0) - COALESCE(n.Nova, 0), 4) = 0")
                       .arg(poArtiklu),
                   {protokol}))
        return false;
    // The item master's price, where the posting set it.
    const QVariant objekat = c.scalar(QStringLiteral("SELECT Objekat FROM Robno WHERE Protokol = ?"), {protokol});
    if (!c.errors().isEmpty())
        return false;
    if (objekat.isValid() && artikliPrateObjekat(MojModul::NzTekst(objekat))
        && !c.execute(QStringLiteral("UPDATE Artikli SET Cena = n.Stara FROM %1 WHERE Artikli.Sifra = n.Sifra "
                                     "AND n.Stara IS NOT NULL AND round_he(COALESCE(Artikli.Cena, 0) - COALESCE(n.Nova, 0), 4) = 0")
                          .arg(poArtiklu),
                      {protokol}))
        return false;
    return true;
}

bool clsRobno::oslobodiIzvor(qint32 protokol)
{
    ado::Connection& c = con();
    // A count or a levelling is kept in its own tables and marked posted
    // there under the key of its goods document.  With that document gone it
    // is no longer posted, whichever window took the posting away: it can be
    // changed and posted again as a new document.
    static const char* const izvori[][2] = {{"Popis0", nullptr}, {"Nivel0", "Nivel"}, {"NivelMP0", "NivelMP"}};
    for (const auto& t : izvori) {
        const QString glava = db::checkedTable(c, QLatin1String(t[0]));
        if (glava.isEmpty()) {
            c.clearErrors();
            continue;
        }
        if (!c.execute(QStringLiteral("UPDATE %1 SET Knjizeno = 0, Protokol = 0 WHERE Protokol = ?").arg(glava), {protokol}))
            return false;
        if (!t[1])
            continue;
        const QString stavke = db::checkedTable(c, QLatin1String(t[1]));
        if (stavke.isEmpty()) {
            c.clearErrors();
            continue;
        }
        if (!c.execute(QStringLiteral("UPDATE %1 SET Protokol = NULL WHERE Protokol = ?").arg(stavke), {protokol}))
            return false;
    }
    return true;
}

bool clsRobno::brisiDokument(qint32 protokol, qint32 promena, qint32 broj, bool prvi, bool NeBrisi)
{
    ado::Connection& c = con();
    // The same line effect the posting applied, taken back at each line's
    // location; a levelling's (a wholesale 123 or a retail 103) is its value
    // change and the prices it set.
    const bool nivelacija = promena == 103 || promena == 123;
    if (nivelacija ? !vratiNivelaciju(protokol) : !PrimeniUticaj(protokol, -1, UticajPromene(promena)))
        return false;
    c.clearErrors();
    if (!NeBrisi) {
        if (!c.execute(QStringLiteral("DELETE FROM RobnoStavke WHERE Protokol = ?"), {protokol})
            || !c.execute(QStringLiteral("DELETE FROM Robno WHERE Protokol = ?"), {protokol}))
            return false;
        if (!oslobodiIzvor(protokol))
            return false;
    }
    for (const char* t : {"TrgKnjiga", "ira", "ura"})
        brisiAkoIma(c, QStringLiteral("DELETE FROM %1 WHERE Protokol = ?").arg(QLatin1String(t)), {protokol});
    // A costing's dependent costs hang on its number; the pair's type with the
    // first document's number could name another costing's, so only the first.
    if (prvi)
        brisiAkoIma(c, QStringLiteral("DELETE FROM KalkZtr WHERE Broj = ? AND Promena = ?"),
                    {broj != 0 ? broj : protokol, promena});
    brisiAkoIma(c, QStringLiteral("DELETE FROM Racuni WHERE Protokol = ?"), {protokol});
    // A document kept with its orders gone is no longer posted to the ledger.
    if (NeBrisi)
        brisiAkoIma(c, QStringLiteral("UPDATE Robno SET KnjizenoFin = 0 WHERE Protokol = ?"), {protokol});
    for (const char* t : {"Promet", "tPromet", "Nalog"}) {
        const QString tabela = QLatin1String(t);
        // The orders that lose lines get their headers closed again from what is left.
        QStringList nalozi;
        {
            QSqlQuery q;
            if (!c.select(q, QStringLiteral("SELECT DISTINCT Nalog FROM %1 WHERE Protokol = ?").arg(tabela), {protokol}))
                return false;
            while (q.next())
                if (!q.value(0).isNull())
                    nalozi << q.value(0).toString();
        }
        if (!c.execute(QStringLiteral("DELETE FROM %1 WHERE Protokol = ?").arg(tabela), {protokol}))
            return false;
        if (!zakljuciNaloge(tabela, nalozi))
            return false;
    }
    c.clearErrors();

    // The bakery's material consumption of a dispatch note goes with it.
    const QString brisi = QStringLiteral("UtrosakPoOtpremniciBrisi");
    if (app::opcije().Pekar && promena == 222 && broj > 0 && ado::ProcedureRegistry::contains(brisi)) {
        ado::Command cmd(&c, brisi, ado::CommandType::StoredProcedure);
        ado::Parameter p;
        p.name = QStringLiteral("@Broj");
        p.type = int(ado::DataType::Integer);
        p.setValue(broj);
        if (!cmd.appendParameter(p) || !cmd.execute())
            return false;
    }
    return true;
}

} // namespace vrk::goods
