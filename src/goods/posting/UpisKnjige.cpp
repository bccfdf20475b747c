// The invoice book: one row per posted document that goes to the ledger,
// received invoices at purchase value, issued ones at the value they moved
// at; and a shop's trade-book row of the document.  The row of a key is
// replaced as a whole: the delete and the insert are one transaction, so a
// failed insert leaves the earlier row in place.
#include "goods/posting/clsRobno.h"

#include "db/Savepoint.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods {

namespace {

QVariant datum(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

} // namespace

void clsRobno::UpisKnjige(qint32& mProtokol, qint32& mPromena)
{
    UcitajPromenu(mPromena);
    // A type that never reaches the ledger has no invoice-book row.
    if (m_vrstaNaloga == 0)
        return;
    // The posting left the document's own totals; without them the lines
    // give them, an output's at the price it was sold at (a location kept
    // at selling prices gives its goods at its own).
    const bool izStavki = m_nabVred.isZero() && m_prodVred.isZero();
    if (izStavki)
        Zbir(mProtokol, mPromena);
    ado::Connection& c = con();
    const bool ulaz = m_ulaz;
    QSqlQuery q;
    if (!c.select(q,
                  QStringLiteral("SELECT BrFakture, Promena, Datum, Dospece, Partner, Placanje, Dokument, Objekat "
                                 "FROM Robno WHERE Protokol = ?"),
                  {m_protokol})
        || !q.next())
        return;
    qint32 protokol = m_protokol;
    const QString partner = q.value(4).toString();
    const QDate dat = MojModul::NzDatum(q.value(2));
    const QDate dospece = MojModul::NzDatum(q.value(3));
    const qint32 promena = q.value(1).toInt();
    const qint16 placanje = qint16(q.value(5).toInt());
    if (ulaz)
        RacunUKnjige(protokol, partner, m_nabVred, q.value(0).toString(), dat, dospece, q.value(6).toString(), promena,
                     placanje, true);
    else
        RacunUKnjige(protokol, partner, izStavki ? m_prodajnaVred : m_prodVred, q.value(6).toString(), dat, dospece,
                     QString(), promena, placanje, false);
    q.finish();
    if (m_knjigaTk)
        UpisKnjigeTrgovine(protokol);
}

void clsRobno::UpisKnjigeTrgovine(qint32 protokol)
{
    // A shop that keeps the trade book holds the document there, as the
    // stock posting gives a row to every document it posts for a shop:
    // inserted once under its key, its amounts refreshed when posted again.
    // A location that keeps no book is passed over by the row's writer.
    ado::Connection& c = con();
    QSqlQuery q;
    if (!c.select(q, QStringLiteral("SELECT Objekat, Promena FROM Robno WHERE Protokol = ?"), {protokol}) || !q.next()) {
        c.clearErrors();
        return;
    }
    const QString objekat = q.value(0).toString().trimmed();
    qint32 promena = q.value(1).toInt();
    q.finish();
    const bool ulaz = UcitajPromenu(promena) || (promena > 0 && promena < 200);
    // The row's amounts are the document's values.
    if (m_nabVred.isZero() && m_prodVred.isZero()) {
        qint32 kljuc = protokol;
        Zbir(kljuc, promena);
    }
    ado::Transaction t(c);
    if (t.isActive()) {
        UpisTrgKnjige(objekat, 0, protokol, ulaz, c, QString());
        if (!t.commit())
            t.rollback();
    }
    c.clearErrors();
}

bool clsRobno::RacunUKnjige(qint32& lProtokol, const QString& mPartner, Money mIznos, const QString& mDokument,
                            const QDate& mDatum, const QDate& mDospece, const QString& mOpis, qint32 mPromena,
                            qint16 mPlacanje, bool bDobavljaci)
{
    ado::Connection& c = con();
    const bool imaKljuc = m_protokol != 0;
    const QString insert = QStringLiteral("INSERT INTO Racuni (Dobavljaci, Protokol, Partner, Iznos, Dokument, Datum, "
                                          "Dospece, Promena, Placanje, Opis) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QVariantList vrednosti = {bDobavljaci ? -1 : 0,
                                    imaKljuc ? QVariant(lProtokol) : QVariant(QMetaType(QMetaType::Int)),
                                    mPartner,
                                    QVariant::fromValue(mIznos),
                                    mDokument,
                                    datum(mDatum),
                                    datum(mDospece),
                                    mPromena,
                                    mPlacanje,
                                    mOpis};
    const QString brisi = QStringLiteral("DELETE FROM Racuni WHERE Protokol = ?");

    const ado::BeginResult b = c.beginTrans();
    if (b == ado::BeginResult::Failed) {
        c.clearErrors();
        return false;
    }
    const bool ownTx = b == ado::BeginResult::Started;
    std::unique_ptr<db::Savepoint> okvir;
    if (!ownTx) {
        okvir = std::make_unique<db::Savepoint>(c);
        if (!okvir->isActive()) {
            c.clearErrors();
            return false;
        }
    }
    const auto zavrsi = [&](bool ok) {
        if (ok)
            ok = ownTx ? c.commitTrans() : okvir->release();
        if (!ok) {
            if (ownTx)
                c.rollbackTrans();
            else
                okvir->rollback();
        }
        c.clearErrors();
        return ok;
    };
    // One try of the insert, undone alone when it fails.
    const auto upisi = [&]() -> bool {
        db::Savepoint sp(c);
        if (!sp.isActive())
            return false;
        qint64 n = 0;
        if (c.execute(insert, vrednosti, &n) && n >= 1)
            return sp.release();
        const ado::AdoErrors e = c.errors();
        sp.rollback();
        c.clearErrors();
        for (const ado::AdoError& x : e)
            c.addError(x);
        return false;
    };

    if (imaKljuc) {
        db::Savepoint sp(c);
        if (sp.isActive() && c.execute(brisi, {lProtokol}))
            sp.release();
        c.clearErrors();
    }
    if (upisi())
        return zavrsi(true);
    if (c.errors().isEmpty())
        return zavrsi(false);
    const ado::AdoError e = c.errors().first();
    c.clearErrors();
    if (e.kind == ado::ErrorKind::DuplicateKey || e.sqlState == QLatin1String("23000")) {
        // Another row took the key meanwhile: it gives way to this one.
        if (!c.execute(brisi, {lProtokol}))
            return zavrsi(false);
        c.clearErrors();
        return zavrsi(upisi());
    }
    if (e.kind == ado::ErrorKind::MissingColumn || e.sqlState == QLatin1String("42S22")) {
        zavrsi(false);
        showMessage(QStringLiteral("Knjiga ulaznih/izlaznih racuna nema odgovarajucu strukturu"), MsgOkOnly | MsgCritical);
        return false;
    }
    return zavrsi(false);
}

} // namespace vrk::goods
