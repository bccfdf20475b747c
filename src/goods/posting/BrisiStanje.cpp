// Taking a posted document back out of the books: its stock effect, its
// goods-ledger rows and every row the other books keep under its key, with
// its paired document, all in one transaction (or in the caller's, undone
// to a savepoint on failure), so that a failure leaves every book as it was.
#include "goods/posting/clsRobno.h"

#include "core/registry/Kontir.h"
#include "core/settings/Opcije.h"
#include "db/Savepoint.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"

#include <QtSql/QSqlQuery>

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

bool clsRobno::brisiDokument(qint32 protokol, qint32 promena, qint32 broj, bool prvi, bool NeBrisi)
{
    ado::Connection& c = con();
    // The same line effect the posting applied, taken back at each line's location.
    if (!PrimeniUticaj(protokol, -1, UticajPromene(promena)))
        return false;
    c.clearErrors();
    if (!NeBrisi) {
        if (!c.execute(QStringLiteral("DELETE FROM RobnoStavke WHERE Protokol = ?"), {protokol})
            || !c.execute(QStringLiteral("DELETE FROM Robno WHERE Protokol = ?"), {protokol}))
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
