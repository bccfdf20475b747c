/*
 * Finds goods documents whose ledger step is missing by comparing what should be in the ledger
 * with what is there. The document type decides whether ledger lines are expected, and the posting
 * key is then looked up in the automatic orders and the general ledger. The list of invoices
 * applies this same test to each posted head, so a single document and the list are judged alike.
 * Nothing is written; all reads run on the connection passed in.
 */
#include "goods/NedovrsenoKnjizenje.h"

#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "master/doctypes/Promene.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods {

namespace {

// Whether the type's documents go to the ledger.
bool uFinansijsko(ado::Connection& con, qint32 promena)
{
    master::Promene vrsta(&con);
    vrsta.setPromena(promena);
    return vrsta.KFinansijsko();
}

// Some line of the key in the automatic orders or the general ledger.
bool imaStavkiNaloga(ado::Connection& con, qint32 protokol, bool* greska)
{
    // One line in either table is enough, so the search stops at the first hit. The table name is
    // put into the text because a name cannot be bound; the key is bound.
    for (const char* tabela : {"tPromet", "Promet"}) {
        // The automatic orders' table is made by the first automatic posting.
        if (!MojModul::PostojiTabela(QLatin1String(tabela), &con))
            continue;
        QSqlQuery q;
        if (!con.select(q, QStringLiteral("SELECT Protokol FROM %1 WHERE Protokol = ? LIMIT 1").arg(QLatin1String(tabela)),
                        {protokol})) {
            *greska = true;
            return true;
        }
        if (q.next())
            return true;
    }
    return false;
}

} // namespace

// Key 0 means there is no goods posting to look for, and is answered without a query. The type is
// tested next, so the ledger tables are read only for documents that belong there.
bool robnoBezFinansijskog(ado::Connection& con, qint32 protokol, qint32 promena)
{
    if (protokol == 0 || !uFinansijsko(con, promena))
        return false;
    bool greska = false;
    // A failed read returns true and also sets greska, so either half of the condition keeps an
    // unreadable table from being reported as a missing posting.
    return !imaStavkiNaloga(con, protokol, &greska) && !greska;
}

// Works in two passes: the heads are collected first and the query is closed, then each candidate
// is tested with queries of its own on the same connection. A failed read of the heads gives an
// empty list, just as when nothing is found.
QList<RacunBezFinansijskog> racuniBezFinansijskog(ado::Connection& con)
{
    QList<RacunBezFinansijskog> kandidati;
    {
        QSqlQuery q;
        if (!con.select(q, QStringLiteral("SELECT Broj, Protokol, Promena, Dokument, Datum, Valuta, Objekat, Partner, "
                                          "Putnik, Diskont FROM Racun0 WHERE Knjizeno <> 0 AND Protokol > 0 "
                                          "ORDER BY Broj")))
            return {};
        const bool omra = app::opcije().OpcijaOmra;
        while (q.next()) {
            RacunBezFinansijskog r;
            // The indexes follow the column order of the SELECT, so a column added there in the
            // middle shifts them. Index 9, the discount, is used only for the test below and is
            // not kept in the record.
            r.broj = MojModul::NzCeo(q.value(0));
            r.protokol = MojModul::NzCeo(q.value(1));
            r.promena = MojModul::NzCeo(q.value(2));
            r.dokument = MojModul::NzTekst(q.value(3));
            r.datum = MojModul::NzDatum(q.value(4));
            r.valuta = MojModul::NzDatum(q.value(5));
            r.objekat = MojModul::NzTekst(q.value(6));
            r.partner = MojModul::NzTekst(q.value(7));
            r.putnik = MojModul::NzTekst(q.value(8));
            // The discount shop's invoices stay out of the ledger.
            if (omra && (r.partner == QLatin1String("2114") || MojModul::NzCeo(q.value(9)) != 0))
                continue;
            kandidati << r;
        }
    }
    QList<RacunBezFinansijskog> nadjeni;
    for (const RacunBezFinansijskog& r : kandidati)
        if (robnoBezFinansijskog(con, r.protokol, r.promena))
            nadjeni << r;
    return nadjeni;
}

QString porukaBezFinansijskog(const QString& dokument)
{
    return QStringLiteral("Račun %1 je proknjižen u robno knjigovodstvo, ali NIJE proknjižen u finansijsko: knjiženje "
                          "je prekinuto. Proknjižite ga u finansijsko (Knjiži, pa \"Finansijsko\", ili iz "
                          "automatskih naloga).")
        .arg(dokument);
}

} // namespace vrk::goods
