/*
 * Decides whether the day of a till document may still be changed, and words the refusal when it
 * may not. stanjeDokumenta reads a document's header, settles whether the daily takings count it
 * and, if they do, passes its shop and date to stanjeDana, which asks the database. Both answer
 * with a StanjeDana, which danDozvoljava turns into true, or into a message and false. A failed
 * read travels in the same value as Nepoznat, so it refuses like a posted day. Both readers clear
 * the connection's errors first, so that what they find there afterwards comes from their own
 * queries.
 */
#include "retail/till/KasaPazar.h"
#include "retail/till/KnjizenjeKase.h"

#include "db/ExistenceTests.h"
#include "db/Formatiranje.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtSql/QSqlQuery>

namespace vrk::retail::kasa {

namespace {

constexpr int kNeBroji = 204;
constexpr int kOtpremnica = 207;

QString oznakaDana(const QString& objekat, const QDate& datum)
{
    return MojModul::FormatDatum(datum) + QStringLiteral(" obj.") + objekat;
}

StanjeDana nepoznat(ado::Connection& con, const QString& dan)
{
    StanjeDana s;
    s.stanje = StanjeDana::Nepoznat;
    s.dan = dan;
    // The text is taken before the errors are cleared; afterwards the reason is to be read from
    // greska, not from the connection.
    s.greska = con.lastErrorText();
    con.clearErrors();
    return s;
}

} // namespace

StanjeDana stanjeDana(ado::Connection& con, const QString& objekat, const QDate& datum)
{
    const QString dan = oznakaDana(objekat.trimmed(), datum);
    if (!datum.isValid())
        return {};
    con.clearErrors();
    const bool imaPazare = db::catalogHasRelation(con, QStringLiteral("Pazari"), db::RelationKind::Table);
    // Errors are looked at before imaPazare: a failed catalogue read taken for a missing table
    // would answer that the day is open.
    if (!con.errors().isEmpty())
        return nepoznat(con, dan);
    if (!imaPazare)
        return {};
    // A takings row with Protokol NULL or 0 does not count as posted. A row with Protokol 512 and
    // a matching line in Promet gives a count of 1, hence Proknjizen. The output book is matched
    // by partner and key, without the shop.
    const QVariant n = con.scalar(
        QStringLiteral("SELECT COUNT(*) FROM Pazari p WHERE p.Objekat = ? AND p.Datum = ? AND COALESCE(p.Protokol, 0) <> 0 "
                       "AND (EXISTS (SELECT 1 FROM tPromet t WHERE t.RJ = p.Objekat AND t.Protokol = p.Protokol) "
                       "OR EXISTS (SELECT 1 FROM Promet g WHERE g.RJ = p.Objekat AND g.Protokol = p.Protokol) "
                       "OR EXISTS (SELECT 1 FROM ira i WHERE i.Partner = 'PAZAR' AND i.Protokol = p.Protokol))"),
        {objekat.trimmed(), datum});
    if (!con.errors().isEmpty() || !n.isValid())
        return nepoznat(con, dan);
    StanjeDana s;
    s.dan = dan;
    s.stanje = MojModul::NzCeo(n) > 0 ? StanjeDana::Proknjizen : StanjeDana::Otvoren;
    return s;
}

StanjeDana stanjeDokumenta(ado::Connection& con, qint32 broj)
{
    con.clearErrors();
    QString objekat, partner;
    int promena = 0, placanje = 0;
    QDate datum;
    {
        // q ends with this block, so the header query is closed before further statements run on
        // the connection.
        QSqlQuery q;
        if (!con.select(q, QStringLiteral("SELECT Objekat, Datum, Promena, Placanje, Partner FROM Izlaz0 WHERE Broj = ?"),
                        {broj}))
            return nepoznat(con, QStringLiteral("dokumenta %1").arg(broj));
        if (!q.next())
            return {};
        objekat = MojModul::NzTekst(q.value(0)).trimmed();
        datum = MojModul::NzDatum(q.value(1));
        promena = MojModul::NzCeo(q.value(2));
        placanje = MojModul::NzCeo(q.value(3));
        partner = MojModul::NzTekst(q.value(4));
    }
    // The takings count the document as their copy from the till does: a
    // sale the till posts to the ledger itself stays out of their own amounts.
    bool svoj = false;
    // Type 207 counts with Placanje 2; with Placanje 1 it is open whatever its date. Type 204
    // enters neither branch and leaves svoj false.
    if (promena == kOtpremnica) {
        svoj = placanje == 2;
    } else if (promena != kNeBroji) {
        const QVariant uFinansijsko =
            con.scalar(QStringLiteral("SELECT COUNT(*) FROM VrstePromena WHERE Promena = ? AND COALESCE(VrstaNaloga, 0) "
                                      "<> 0 AND COALESCE(KFinansijsko, 0) <> 0"),
                       {promena});
        if (!con.errors().isEmpty())
            return nepoznat(con, oznakaDana(objekat, datum));
        svoj = !(MojModul::NzCeo(uFinansijsko) > 0 && kasaKnjiziProdaju(promena, placanje, partner));
    }
    if (!svoj)
        return {};
    return stanjeDana(con, objekat, datum);
}

QString porukaProknjizenogPazara(const QString& dan)
{
    return QStringLiteral("Dokument nije moguće brisati jer je pazar dana %1 već proknjižen. Prodaju poništite "
                          "povratom na neki kasniji dan.")
        .arg(dan);
}

QString porukaZatvorenogDana(Radnja radnja, const StanjeDana& s)
{
    if (s.stanje == StanjeDana::Nepoznat) {
        const QString sta = radnja == Radnja::Novi      ? QStringLiteral("dodati")
                            : radnja == Radnja::Izmena ? QStringLiteral("menjati")
                                                       : QStringLiteral("brisati");
        // The three-argument arg fills the places in one pass, so a percent sign and digit inside
        // greska are not taken for a place.
        return QStringLiteral("Dokument nije moguće %1 jer nije moguće proveriti da li je pazar dana %2 već "
                              "proknjižen.\n%3")
            .arg(sta, s.dan, s.greska);
    }
    switch (radnja) {
    case Radnja::Novi:
        return QStringLiteral("Dokument nije moguće dodati jer je pazar dana %1 već proknjižen. Prodaju unesite na "
                              "neki kasniji dan.")
            .arg(s.dan);
    case Radnja::Izmena:
        return QStringLiteral("Dokument nije moguće menjati jer je pazar dana %1 već proknjižen. Prodaju ispravite "
                              "povratom na neki kasniji dan.")
            .arg(s.dan);
    case Radnja::Brisanje:
        break;
    }
    return porukaProknjizenogPazara(s.dan);
}

// The message waits for the user, so a caller inside a transaction rolls back first, as
// sacuvajZaglavlje does.
bool danDozvoljava(const StanjeDana& s, Radnja radnja)
{
    if (!s.zatvoren())
        return true;
    MojModul::PrikaziPoruku(porukaZatvorenogDana(radnja, s), MsgCritical,
                            radnja == Radnja::Brisanje ? QStringLiteral("Brisanje dokumenta") : QStringLiteral("Kasa"));
    return false;
}

} // namespace vrk::retail::kasa
