#include "retail/till/KasaPazar.h"
#include "retail/till/KnjizenjeKase.h"

#include "db/ExistenceTests.h"
#include "db/Formatiranje.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::retail::kasa {

namespace {

constexpr int kNeBroji = 204;
constexpr int kOtpremnica = 207;

} // namespace

QString proknjizenPazarDokumenta(ado::Connection& con, qint32 broj, bool* ok)
{
    if (ok)
        *ok = false;
    QString objekat, partner;
    int promena = 0, placanje = 0;
    QDate datum;
    {
        QSqlQuery q(con.database());
        if (!con.select(q, QStringLiteral("SELECT Objekat, Datum, Promena, Placanje, Partner FROM Izlaz0 WHERE Broj = ?"),
                        {broj}))
            return {};
        if (!q.next()) {
            if (ok)
                *ok = true;
            return {};
        }
        objekat = MojModul::NzTekst(q.value(0)).trimmed();
        datum = MojModul::NzDatum(q.value(1));
        promena = MojModul::NzCeo(q.value(2));
        placanje = MojModul::NzCeo(q.value(3));
        partner = MojModul::NzTekst(q.value(4));
    }
    // The takings count the document as their copy from the till does: a
    // sale the till posts to the ledger itself stays out of their own amounts.
    bool svoj = false;
    if (promena == kOtpremnica) {
        svoj = placanje == 2;
    } else if (promena != kNeBroji) {
        const QVariant uFinansijsko =
            con.scalar(QStringLiteral("SELECT COUNT(*) FROM VrstePromena WHERE Promena = ? AND COALESCE(VrstaNaloga, 0) "
                                      "<> 0 AND COALESCE(KFinansijsko, 0) <> 0"),
                       {promena});
        if (!con.errors().isEmpty())
            return {};
        svoj = !(MojModul::NzCeo(uFinansijsko) > 0 && kasaKnjiziProdaju(promena, placanje, partner));
    }
    if (!svoj || !datum.isValid() || !db::catalogHasRelation(con, QStringLiteral("Pazari"), db::RelationKind::Table)) {
        con.clearErrors();
        if (ok)
            *ok = true;
        return {};
    }
    // Posted: the day's takings key has lines in an automatic order or the
    // general ledger, or a row in the output book.
    const QVariant n = con.scalar(
        QStringLiteral("SELECT COUNT(*) FROM Pazari p WHERE p.Objekat = ? AND p.Datum = ? AND COALESCE(p.Protokol, 0) <> 0 "
                       "AND (EXISTS (SELECT 1 FROM tPromet t WHERE t.RJ = p.Objekat AND t.Protokol = p.Protokol) "
                       "OR EXISTS (SELECT 1 FROM Promet g WHERE g.RJ = p.Objekat AND g.Protokol = p.Protokol) "
                       "OR EXISTS (SELECT 1 FROM ira i WHERE i.Partner = 'PAZAR' AND i.Protokol = p.Protokol))"),
        {objekat, datum});
    if (!con.errors().isEmpty())
        return {};
    if (ok)
        *ok = true;
    return MojModul::NzCeo(n) > 0 ? MojModul::FormatDatum(datum) + QStringLiteral(" obj.") + objekat : QString();
}

QString porukaProknjizenogPazara(const QString& dan)
{
    return QStringLiteral("Dokument nije moguće brisati jer je pazar dana %1 već proknjižen. Prodaju poništite "
                          "povratom na neki kasniji dan.")
        .arg(dan);
}

} // namespace vrk::retail::kasa
