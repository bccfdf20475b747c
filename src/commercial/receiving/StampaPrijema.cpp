/*
 * Prepares the printing of terminal documents and announcements: the question of printing or
 * export, the choice of report, the recordset behind it and its title. Both recordset functions
 * build one SELECT from shared column fragments and open it read-only through otvoriStampu. A
 * receipt first needs a rate expression made from its items' tariffs, whose bound values must line
 * up with the question marks in the finished SQL. A null recordset means failure.
 */
#include "commercial/receiving/StampaPrijema.h"

#include "commercial/editor/StampaPorudzbe.h"
#include "core/settings/Opcije.h"
#include "core/util/StopaPdv.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtSql/QSqlQuery>

namespace vrk::commercial::prijem {

namespace stampa_prijema {

std::unique_ptr<ado::Recordset> otvoriStampu(ado::Connection& con, const QString& sql, const QVariantList& vrednosti,
                                             QString* greska)
{
    auto rs = std::make_unique<ado::Recordset>();
    if (rs->open(sql, con, ado::CursorType::Static, ado::LockType::ReadOnly, vrednosti))
        return rs;
    // The text is copied out before the list is cleared, as clearing would lose it. The caller may
    // pass null here if it does not want the reason.
    if (greska)
        *greska = con.lastErrorText();
    con.clearErrors();
    return nullptr;
}

// The VAT rate of each tariff the document's items carry, on the day, as
// a CASE over the item's tariff (the codes bound, in *vrednosti); an item
// without a tariff, or a line without an item, at the general rate.
bool stopaPoTarifi(ado::Connection& con, const QVariant& prijemId, const QDate& dan, QString* izraz,
                   QVariantList* vrednosti, QString* greska)
{
    // Only tariffs that occur in this document are fetched, so the expression has one branch for
    // each. Blank codes are dropped below and so fall to the general rate.
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT DISTINCT TRIM(a.Tarifa) FROM PrijemSt l INNER JOIN Artikli a ON l.Sifra = "
                                      "a.Sifra WHERE l.PrijemID = ? AND a.Tarifa IS NOT NULL"),
                    {prijemId})) {
        *greska = con.lastErrorText();
        con.clearErrors();
        return false;
    }
    QStringList tarife;
    while (q.next())
        if (const QString t = q.value(0).toString(); !t.isEmpty())
            tarife << t;
    q.finish();
    const QString opsta = app::opcije().Stopa.toString(4);
    // Without tariffs the expression is a plain number with no question marks, and *vrednosti
    // rightly stays empty.
    if (tarife.isEmpty()) {
        *izraz = opsta;
        return true;
    }
    QString slucajevi;
    for (const QString& t : std::as_const(tarife)) {
        bool ok = false;
        const Money stopa = Module1::DajStopuPdv(t, QDateTime(dan, QTime()), &ok);
        // Here *greska is left as it was, unlike after a failed query. stampaPrijema empties it
        // first, so a null recordset with an empty text means that the user has already been told.
        if (!ok)
            return false;   // told already
        // The code is bound while the rate is written into the SQL. Tariffs A and B give two WHEN
        // branches, with A and B added to the values in that same order.
        slucajevi += QStringLiteral(" WHEN ? THEN ") + stopa.toString(4);
        *vrednosti << t;
    }
    *izraz = QStringLiteral("(CASE TRIM(a.Tarifa)%1 ELSE %2 END)").arg(slucajevi, opsta);
    return true;
}

} // namespace stampa_prijema

IzborStampe pitajZaStampu(QWidget* parent)
{
    // The default choice is returned when the question is cancelled, and also when the column
    // choice that follows it is.
    IzborStampe izbor;
    // The two captions replace the usual button texts: Yes stands for printing and No for Excel.
    const int odgovor = MojModul::PrikaziPoruku(QStringLiteral("Štampa porudžbe ili export u Excel"), MsgYesNoCancel,
                                                QStringLiteral("Porudžbe od kupca"), QStringLiteral("Štampa;Excel"));
    if (odgovor == MsgNo) {
        izbor.radnja = IzborStampe::Excel;
    } else if (odgovor == MsgYes) {
        if (const std::optional<QString> p = izaberiKolone(parent)) {
            izbor.radnja = IzborStampe::Stampa;
            izbor.prekidaci = *p;
        }
    }
    return izbor;
}

QString izvestajPrijema(const QString& prekidaci)
{
    // Only the last switch decides: "110" gives the first report, "101" the second. An empty text
    // also gives the second.
    return prekidaci.endsWith(u'0') ? QStringLiteral("Faktura 1 Pluva") : QStringLiteral("OtpremnicaVP");
}

std::unique_ptr<ado::Recordset> stampaNajave(ado::Connection& prs, const QVariant& broj, QString* greska)
{
    // The note column is looked for in the table itself, and a table without it gets NULL in its
    // place, since naming an absent column would make the whole query fail.
    const bool napomena = db::catalogColumns(prs, QStringLiteral("Najava0")).contains(QStringLiteral("Napomena"),
                                                                                      Qt::CaseInsensitive);
    // Row numbers are computed in the order of Id, the same order the rows come in, so they run 1,
    // 2, 3 even where Ids have gaps. The rate is a constant 0, so nothing needs binding but the
    // document number. Lines whose item is unknown are kept by the left join, while a document
    // without lines gives no rows.
    const QString sql =
        QStringLiteral("SELECT l.Broj, a.Sifra AS Artikal, a.Sifra, NULL AS Barkod, a.NazivArtikla, a.JM, l.Kolicina, "
                       "l.Cena, NULL AS OpisArtikla, ROW_NUMBER() OVER (ORDER BY l.Id) AS RedBroj, ")
        + iznosiStampe(QStringLiteral("l.Kolicina"), QStringLiteral("l.Cena"), QStringLiteral("COALESCE(l.Rabat, 0)"),
                       QStringLiteral("0"))
        + QStringLiteral(", ")
        + kupacStampe(QStringLiteral("'0'"), napomena ? QStringLiteral("h.Napomena") : QStringLiteral("NULL"))
        + QStringLiteral("FROM Najava0 h LEFT JOIN Partneri r ON h.Partner = r.Partner "
                         "INNER JOIN NajavaSt l ON h.Broj = l.Broj LEFT JOIN Artikli a ON l.Sifra = a.Sifra "
                         "WHERE l.Broj = ? ORDER BY l.Id");
    return stampa_prijema::otvoriStampu(prs, sql, {broj}, greska);
}

std::unique_ptr<ado::Recordset> stampaPrijema(ado::Connection& con, const QVariant& prijemId, const QVariant& datum,
                                              QString* greska)
{
    greska->clear();
    // The date selects the VAT rates, so a document without one is printed with today's.
    const QDate dan = MojModul::JePrazno(datum) ? QDate::currentDate() : datum.toDate();
    QString stopa;
    QVariantList tarife;
    if (!stampa_prijema::stopaPoTarifi(con, prijemId, dan, &stopa, &tarife, greska))
        return nullptr;
    // The bound values must follow the marks from left to right. With two tariffs there are five:
    // both codes for the first use of the rate, both again for the second, then the document
    // number for WHERE.
    const QString sql =
        QStringLiteral("SELECT h.PrijemID AS Broj, a.Artikal, a.Sifra, a.Barkod, a.NazivArtikla, a.JM, l.Kolicina, "
                       "l.Cena, NULL AS OpisArtikla, l.PrijemStID AS RedBroj, ")
        + iznosiStampe(QStringLiteral("l.Kolicina"), QStringLiteral("l.Cena"), QStringLiteral("COALESCE(l.Rabat, 0)"),
                       stopa)
        + QStringLiteral(", ") + kupacStampe(QStringLiteral("r.BrojPoste"), QStringLiteral("h.Opis"))
        + QStringLiteral("FROM Prijem h LEFT JOIN Partneri r ON h.Partner = r.Partner "
                         "INNER JOIN PrijemSt l ON h.PrijemID = l.PrijemID LEFT JOIN Artikli a ON l.Sifra = a.Sifra "
                         "WHERE h.PrijemID = ? ORDER BY l.PrijemStID");
    // The rate stands in the Stopa column and again in the VAT amount.
    return stampa_prijema::otvoriStampu(con, sql, tarife + tarife + QVariantList{prijemId}, greska);
}

QString naslovPrijema(const QVariant& naslov, const QVariant& tip)
{
    // Trimming serves only the test for blank; a title with text is returned with its spaces.
    const QString n = MojModul::NzTekst(naslov);
    if (!n.trimmed().isEmpty())
        return n;
    // "P", "p" and " P " all give the receipt title; any other type, an empty one included, gives
    // the requisition title.
    return MojModul::NzTekst(tip).trimmed().compare(QLatin1String("P"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("Prijemnica")
               : QStringLiteral("Trebovanje");
}

} // namespace vrk::commercial::prijem
