// The trade-book row of a posted document: inserted once per posting key,
// its amounts refreshed on every posting.  Runs inside the posting's
// transaction; its failures are the book's, not the posting's, so each
// part runs under a savepoint that undoes only itself.
#include "goods/posting/clsRobno.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/Savepoint.h"
#include "db/TradeBookCopy.h"
#include "db/Vrednosti.h"
#include "goods/ModStr.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>

namespace vrk::goods {

void clsRobno::UpisTrgKnjige(const QString& objekat, qint32 broj, qint32 protokol, bool ulaz, ado::Connection& c,
                             const QString& mTabela)
{
    // 1.
    std::unique_ptr<master::Objekat> drugi;
    master::Objekat* obj = m_obj.get();
    if (!obj || obj->objekat().compare(objekat, Qt::CaseInsensitive) != 0) {
        drugi = std::make_unique<master::Objekat>(&c);
        drugi->setObjekat(objekat);
        obj = drugi.get();
    }
    if (!obj->KnjigaTK)
        return;
    // 2.
    const bool novi = app::appState().Godina.toInt() >= 2013;
    const bool robno = mTabela.isEmpty();
    const QString hdr = robno ? QStringLiteral("Robno") : db::checkedTable(c, mTabela + u'0');
    const QString kljucZaglavlja = robno ? QStringLiteral("Protokol") : QStringLiteral("Broj");
    if (hdr.isEmpty()) {
        c.clearErrors();
        return;
    }
    const bool popis = mTabela.compare(QStringLiteral("POPIS"), Qt::CaseInsensitive) == 0;

    Money zadBez, popust, zad, razBez, raz;
    {
        db::Savepoint sp(c);
        if (!sp.isActive()) {
            c.clearErrors();
            return;
        }
        // 3.
        const QVariant postoji = c.scalar(QStringLiteral("SELECT Protokol FROM TrgKnjiga WHERE Protokol = ?"), {protokol});
        if (!c.errors().isEmpty()) {
            c.clearErrors();
            return;
        }
        const bool nov = !postoji.isValid();
        // 4.
        qint32 redBr = 0;
        if (novi) {
            if (nov)
                redBr = ModStr::RedBrTrgKnjige(objekat, c, 0);
            const bool mp = obj->Tip() == 3;
            QSqlQuery q;
            const QString sql =
                mp ? QStringLiteral("SELECT SUM(Zaduzenje), SUM(RabatIz), SUM(Zaduzenje - RabatSaPdvIz), SUM(Razduzenje), "
                                    "SUM(Razduzenje - RabatIz) FROM kepuRobnoMP WHERE Protokol = ?")
                   : QStringLiteral("SELECT SUM(Zaduzenje), SUM(RabatIz), SUM(Zaduzenje + PorezUlaz - RabatSaPdvIz), "
                                    "SUM(Razduzenje), SUM(Razduzenje - RabatIz + PorezIzlaz) FROM kepuRobno WHERE Protokol = ?");
            if (!db::catalogHasRelation(c, db::kepuViewName(mp), db::RelationKind::View))
                db::kreirajKepuView(c, mp);
            if (!c.select(q, sql, {protokol})) {
                c.clearErrors();
                return;
            }
            if (q.next()) {
                const auto m = [&q](int i) { return MojModul::ZaokruziIznos(q.value(i), 4); };
                zadBez = m(0);
                popust = m(1);
                zad = m(2);
                razBez = m(3);
                raz = m(4);
            }
            q.finish();
            // A shop's book holds what its stock holds.  Its goods leave the
            // stock at the shop's own price, which the book's takings need
            // not be (an invoice or a receipt at another price): what lies
            // between the two is the book's price change on the same row,
            // as a discount is.
            if (mp && !ulaz) {
                const QVariant razlika = c.scalar(
                    QStringLiteral("SELECT round_he(SUM(round_he(COALESCE(Izlaz, 0) * COALESCE(Cena, 0), 4)), 2) - "
                                   "SUM(round_he(COALESCE(Izlaz, 0) * COALESCE(ProdCena, 0), 2)) FROM RobnoStavke "
                                   "WHERE Protokol = ? AND COALESCE(Izlaz, 0) <> 0"),
                    {protokol});
                if (!c.errors().isEmpty()) {
                    c.clearErrors();
                    return;
                }
                zad -= MojModul::ZaokruziIznos(razlika, 4);
            }
        }
        // 5.
        if (nov) {
            const QStringList hdrCols = db::catalogColumns(c, robno ? hdr : mTabela + u'0');
            const bool kurs = !popis && hdrCols.contains(QStringLiteral("Kurs"), Qt::CaseInsensitive)
                              && db::catalogColumns(c, QStringLiteral("TrgKnjiga")).contains(QStringLiteral("Kurs"), Qt::CaseInsensitive);
            QStringList cols{QStringLiteral("Objekat"), QStringLiteral("Datum"), QStringLiteral("Dokument"),
                             QStringLiteral("Protokol")};
            QStringList vals{novi ? QStringLiteral("CAST(? AS VARCHAR(10))") : QStringLiteral("t0.Objekat"),
                             QStringLiteral("t0.Datum"), QStringLiteral("t0.Dokument"), QStringLiteral("CAST(? AS INTEGER)")};
            QVariantList params;
            if (novi)
                params << objekat;
            params << protokol;
            if (!popis) {
                cols << QStringLiteral("Partner");
                vals << QStringLiteral("t0.Partner");
            }
            if (kurs) {
                cols << QStringLiteral("Kurs");
                vals << QStringLiteral("t0.Kurs");
            }
            if (novi) {
                cols << QStringLiteral("RedBroj") << QStringLiteral("Promena");
                vals << QStringLiteral("CAST(? AS INTEGER)") << QStringLiteral("CAST(? AS INTEGER)");
                params << redBr << m_promena;
            }
            params << (robno ? protokol : broj);
            if (!c.execute(QStringLiteral("INSERT INTO TrgKnjiga (%1) SELECT %2 FROM %3 AS t0 WHERE t0.%4 = ?")
                               .arg(cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")), hdr, kljucZaglavlja),
                           params)) {
                c.clearErrors();
                return;
            }
        }
        sp.release();
    }
    // 6.
    if (m_prodVred.isZero())
        return;
    QString sets;
    QVariantList params;
    const auto v = [](Money m) { return QVariant::fromValue(m); };
    if (novi && ulaz) {
        sets = QStringLiteral("Zaduzenje = ?, ZaduzenjeBezPdv = ?");
        params << v(zad) << v(zadBez);
    } else if (novi) {
        sets = QStringLiteral("Pazar = ?, RazduzenjeBezPdv = ?, Zaduzenje = ?, Popust = ?");
        params << v(raz) << v(razBez) << v(zad) << v(popust);
    } else if (ulaz) {
        sets = QStringLiteral("Zaduzenje = ?");
        params << v(m_prodVred);
    } else {
        sets = QStringLiteral("Pazar = ?");
        params << v(m_prodVred);
        if (db::catalogColumns(c, QStringLiteral("TrgKnjiga")).contains(QStringLiteral("IznosUplate"), Qt::CaseInsensitive))
            sets += QStringLiteral(", IznosUplate = 0");
        if (!m_rabat.isZero()) {
            sets += QStringLiteral(", Zaduzenje = ?");
            params << v(-m_rabat);
        }
    }
    params << protokol;
    db::Savepoint sp(c);
    if (sp.isActive() && c.execute(QStringLiteral("UPDATE TrgKnjiga SET %1 WHERE Protokol = ?").arg(sets), params)) {
        sp.release();
        return;
    }
    c.clearErrors();
    QApplication::beep();
    app::statusText(QStringLiteral("Nije dobro upisana stavka u TK"));
}

} // namespace vrk::goods
