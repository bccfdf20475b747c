#pragma once
// Announcements of the warehouse system written into the presale database
// as the announcement window saves them, the warehouse's answer, and the
// working database's routines called as the window calls them.  Shared by
// the tests that post what the routines make.

#include "MesecPoslovanja.h"

#include "core/session/modPrs.h"
#include "db/ConnectionHelpers.h"
#include "platform/ado/Command.h"

#include <QtCore/QSet>
#include <QtSql/QSqlQuery>

namespace vrk::test {

// The customer return numbered as the returns made from announcements are.
inline QStringList vrstaPovrataNajave()
{
    return {QStringLiteral("DELETE FROM VrstePromena WHERE Promena = 231"),
            KontirFixture::vrsta(231, "Povrat robe", 21, 'I', true, true),
            QStringLiteral("UPDATE VrstePromena SET Duzina = 6, Broj = 0, Prefiks = 'PK' WHERE Promena = 231")};
}

// The routine's answer: the document's number, or "!" and the error.
inline QString pozoviRutinuNajave(ado::Connection& con, const QString& rutina, qint32 broj,
                                  const QString& dokument = QString())
{
    ado::Command cmd(&con, rutina, ado::CommandType::StoredProcedure);
    MojModul::ParamAdd(cmd, 3, broj, QStringLiteral("@Broj"));
    if (!dokument.isEmpty()) {
        MojModul::ParamAdd(cmd, 129, dokument, QStringLiteral("@Dokument"), 10);
        MojModul::ParamAdd(cmd, 3, 125, QStringLiteral("@Promena"));
    }
    QSqlQuery rows;
    if (!cmd.select(rows))
        return u'!' + con.lastErrorText();
    return rows.next() ? rows.value(0).toString() : QString();
}

struct NovaNajava
{
    int tip = 0;  // 0 goods receipt, 1 customer return
    QString partner;
    QDate datum;
    QString objekat = QStringLiteral("1001");
    // 3 as the warehouse system leaves it processed, each line received
    // whole; below it nothing received yet.
    int status = 3;
    // The rates of MesecPoslovanja::kTarife whose items it may hold.
    QList<int> tarife = {0, 1, 2};
};

// An announcement at n.objekat of one item of each of n.tarife that the
// month holds at least four of, four announced of each at a price of cents
// and a discount; its number, 0 when the stock has no such items or a
// write failed.  The items in *sifre.
inline qint32 upisiNajavu(ado::Connection& prs, const MesecPoslovanja& m, const NovaNajava& n, QList<int>* sifre)
{
    QSqlQuery q;
    if (!prs.select(q,
                    QStringLiteral("INSERT INTO Najava0 (Dokument, Datum, Objekat, Partner, Tip, TipWms, Centar, FirmaId, "
                                   "Status, BrFakture, DatumFakture) VALUES ('1', ?, ?, ?, ?, '0', 1, 10, ?, 'UF-9', ?) "
                                   "RETURNING Broj"),
                    {QDateTime(n.datum, QTime()), n.objekat, n.partner, n.tip, n.status, n.datum})
        || !q.next())
        return 0;
    const qint32 broj = q.value(0).toInt();
    q.finish();
    QSet<int> stope;
    for (auto it = m.zaliha.cbegin(); it != m.zaliha.cend(); ++it) {
        const int sifra = it.key().second;
        const int t = m.tarifaArtikla.value(sifra);
        if (it.key().first != n.objekat || it.value() < 4 || !n.tarife.contains(t) || stope.contains(t))
            continue;
        stope << t;
        *sifre << sifra;
        if (!prs.execute(QStringLiteral("INSERT INTO NajavaSt (Broj, Sifra, Najavljeno, Kolicina, Cena, Rabat, RabatEx) "
                                        "VALUES (?, ?, 4, ?, ?, 2.5, 0)"),
                         {broj, sifra, n.status == 3 ? 4 : 0,
                          QVariant::fromValue(m.cenaArtikla.value(sifra) + Money::fromUnits(Money::Scale / 100 * 33))}))
            return 0;
    }
    return stope.size() == n.tarife.size() ? broj : 0;
}

// The warehouse system's answer to an announcement sent to it: every line
// received as announced and the announcement processed.
inline bool obradiNajavuUSkladistu(ado::Connection& prs, qint32 broj)
{
    return prs.execute(QStringLiteral("UPDATE NajavaSt SET Kolicina = Najavljeno WHERE Broj = ?"), {broj})
           && prs.execute(QStringLiteral("UPDATE Najava0 SET Status = 3 WHERE Broj = ? AND Status = 1"), {broj});
}

} // namespace vrk::test
