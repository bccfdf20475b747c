/*
 * Makes an invoice in the main database from an order in the presale database. The two have no
 * common transaction, so napravi first reads and checks the order, then claims it by setting
 * status 9, writes head and lines in one transaction on m_baza, and last stores the invoice number
 * on the order. When the invoice cannot be written, the claim is undone by putting the shown
 * status back. The rates of the last day used and the presence of the RabatEx column are kept in
 * the object between calls.
 */
#include "commercial/presale/PresaleFaktura.h"

#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "invoicing/engine/Fiskalizovan.h"
#include "invoicing/engine/IznosReda.h"
#include "master/doctypes/Promene.h"
#include "master/locations/ProveraObjekta.h"
#include "platform/ado/Connection.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtSql/QSqlQuery>

namespace vrk::commercial {

namespace {

// Serves both ways: it is written to new heads and required of an existing head before lines may
// be added to it.
constexpr int kPromena = 225;
// Full length of a generated document number, prefix included.
constexpr int kDuzinaBroja = 6;

// The order's head. The QVariant fields keep a NULL from the order distinguishable, and datum and
// putnik are written to the invoice just as they were read.
struct Glava
{
    QString partner;
    QVariant datum;
    QVariant valuta;
    QVariant putnik;
    QString objekat;
};

struct Stavka
{
    qint32 sifra = 0;
    Money kolicina;
    Money cijena;
    Money rabat;
    Money rabatEx;
    Money stopa;
};

// An invoice of the typed number as Racun0 holds it.
struct Postojeca
{
    // Key of the head in Racun0; -1 stands for a failed read, so callers test for it before
    // looking at the other fields.
    qint32 broj = 0;
    bool slobodna = false;  // may take the order's lines
    // Number of lines already there; added lines continue the numbering from it.
    int stavki = 0;
};

// Shared by the check before the claim and the repeated one under the numbering lock, so both
// refusals read the same.
QString porukaZauzete(const QString& dokument)
{
    return QStringLiteral("Faktura br. %1 je proknjižena, fiskalizovana ili glasi na drugog kupca; stavke porudžbe "
                          "nisu prenete.")
        .arg(dokument);
}

// The first head of that document number; std::nullopt when there is
// none, broj -1 when Racun0 could not be read.
std::optional<Postojeca> postojeca(ado::Connection& c, const QString& dokument, const QString& partner)
{
    QSqlQuery q;
    if (!c.select(q, QStringLiteral("SELECT Broj, Promena, Knjizeno, Protokol, Jikr, Ikof, Partner FROM Racun0 WHERE "
                                    "Dokument = ? ORDER BY Broj"),
                  {dokument}))
        return Postojeca{-1, false, 0};
    if (!q.next())
        return std::nullopt;
    Postojeca p;
    p.broj = q.value(0).toInt();
    // All conditions must hold together: same kind of document, not posted, no protocol, not
    // fiscalized by either field, and the same partner. The partner passed in must already be
    // trimmed, since only the stored one is trimmed here.
    p.slobodna = MojModul::NzCeo(q.value(1)) == kPromena && !MojModul::NzDaNe(q.value(2))
                 && MojModul::NzCeo(q.value(3)) == 0 && !invoicing::jeFiskalizovan(q.value(4))
                 && MojModul::NzTekst(q.value(5)).trimmed().isEmpty()
                 && MojModul::NzTekst(q.value(6)).trimmed() == partner;
    // Ends the read before the next statement runs on the same connection.
    q.finish();
    p.stavki = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = ?"), {p.broj}).toInt();
    return p;
}

// The rate of each tariff on the day: the latest start that covers it.
// Tariffs in code order, so that a rate held by several names one.
QList<QPair<QString, Money>> stopeNaDan(ado::Connection& c, const QDate& dan, bool* ok)
{
    QList<QPair<QString, Money>> out;
    QSqlQuery q;
    *ok = c.select(q, QStringLiteral("SELECT Tarifa, Stopa FROM TarifeStope WHERE DatumOd <= ? AND (DatumDo IS NULL OR "
                                     "DatumDo >= ?) ORDER BY Tarifa, DatumOd DESC"),
                   {QDateTime(dan, QTime(0, 0)), QDateTime(dan, QTime(0, 0))});
    while (*ok && q.next()) {
        const QString t = MojModul::NzTekst(q.value(0)).trimmed();
        // Rows come grouped by tariff with the latest start first, so the first row of each group
        // is the valid one and comparing with the last entry is enough. With starts on 1 January
        // and 1 June, a day in July takes the June rate and skips the other.
        if (out.isEmpty() || out.last().first != t)
            out.append({t, MojModul::NzIznos(q.value(1))});
    }
    return out;
}

// The article's tariff when its rate on the day is the line's; else the
// tariff that has that rate; else the fixed pair by the rate.
QString tarifaReda(const QString& tarifaArtikla, Money stopa, const QList<QPair<QString, Money>>& stope)
{
    for (const auto& [t, s] : stope)
        if (t == tarifaArtikla && s == stopa)
            return t;
    for (const auto& [t, s] : stope)
        if (s == stopa)
            return t;
    // Reached when no tariff has the line's rate on that day: 7 gives P2, while 15 and 20 give P1.
    return stopa < Money::fromInt(15) ? QStringLiteral("P2") : QStringLiteral("P1");
}

} // namespace

// Next document number after the highest one with this prefix; an empty maximum starts the series
// at 1. Prefix "25" leaves four digits, so "250009" gives counter 9, then 10, padded to "0010",
// and the result is "250010". An empty result means the counter could not be read, which the
// caller must treat as a failure.
QString sledeciDokumentPrefiksa(const QString& prefiks, const QString& maksimum)
{
    const int n = kDuzinaBroja - int(prefiks.size());
    qint64 sledeci = 1;
    if (!maksimum.isEmpty()) {
        const QString brojac = maksimum.right(n);
        // A maximum shorter than the counter, or one with a letter in it, cannot be counted on
        // from, so it is refused instead of being converted to some number.
        bool ok = brojac.size() == n;
        for (QChar ch : brojac)
            ok = ok && ch >= u'0' && ch <= u'9';
        if (!ok)
            return {};
        sledeci = brojac.toLongLong() + 1;
    }
    return prefiks + (QStringLiteral("00000") + QString::number(sledeci)).right(n);
}

PresaleFaktura::PresaleFaktura(ado::Connection& prs, ado::Connection& baza)
    : m_prs(prs), m_baza(baza)
{
}

// Up to the claim nothing is written, so early exits need no cleanup; after it, a failure has to
// pass through vratiStatus. The text in unos selects the mode: three or more characters are an
// exact invoice number, one or two a prefix for the next number, and empty text takes the prefix
// of the document type.
PresaleFakturaIshod PresaleFaktura::napravi(qint32 orderId, const QVariant& prikazaniStatus, const QString& unos)
{
    PresaleFakturaIshod ishod;
    auto kraj = [&ishod](PresaleFakturaIshod::Vrsta v, const QString& poruka) {
        ishod.vrsta = v;
        ishod.poruka = poruka;
        return ishod;
    };

    // ---- the order, as the presale database holds it now ----------------------------------------
    Glava g;
    {
        QSqlQuery q;
        if (!m_prs.select(q, QStringLiteral("SELECT Partner, Datum, Valuta, Putnik, Objekat FROM Porudzbe0 WHERE "
                                            "OrderID = ?"),
                          {orderId}))
            return kraj(PresaleFakturaIshod::Greska, m_prs.lastErrorText());
        // A missing row is told to the user like an order already taken, not as a database error.
        if (!q.next())
            return kraj(PresaleFakturaIshod::Zauzeta, QStringLiteral("Porudžba je već fakturisana ili poništena."));
        g.partner = MojModul::NzTekst(q.value(0)).trimmed();
        g.datum = q.value(1);
        g.valuta = q.value(2);
        g.putnik = q.value(3);
        g.objekat = MojModul::NzTekst(q.value(4));
    }
    if (g.partner.isEmpty())
        return kraj(PresaleFakturaIshod::NemaKupca, QStringLiteral("Nije uneta šifra kupca"));
    QString poruka;
    // The same field is input and output, so the insert below uses the value as the check leaves
    // it.
    if (!master::proveriObjekat(m_baza, g.objekat, &poruka, &g.objekat))
        return kraj(PresaleFakturaIshod::Odbijena, poruka);
    QList<Stavka> stavke;
    {
        QSqlQuery q;
        // The order of Id becomes the order of RedBroj on the invoice.
        if (!m_prs.select(q, QStringLiteral("SELECT Sifra, Kolicina, Cijena, Rabat, RabatEx, Stopa FROM Porudzbe WHERE "
                                            "OrderID = ? ORDER BY Id"),
                          {orderId}))
            return kraj(PresaleFakturaIshod::Greska, m_prs.lastErrorText());
        while (q.next())
            stavke.append({MojModul::NzCeo(q.value(0)), MojModul::NzIznos(q.value(1)), MojModul::NzIznos(q.value(2)),
                           MojModul::NzIznos(q.value(3)), MojModul::NzIznos(q.value(4)),
                           MojModul::NzIznos(q.value(5))});
    }

    // ---- the number asked for -------------------------------------------------------------------
    QString tekst = unos.trimmed();
    if (tekst.isEmpty()) {
        master::Promene vrsta(&m_baza);
        vrsta.setPromena(kPromena);
        // Cut to two characters so that a default prefix cannot reach the length that means an
        // exact number.
        tekst = vrsta.Prefiks().trimmed().left(2);
        if (tekst.isEmpty())
            tekst = QStringLiteral("1");
    }
    const bool tacan = tekst.size() >= 3;
    // The order keeps the number in a column of 20 characters.
    if (tacan && tekst.size() > 20)
        return kraj(PresaleFakturaIshod::Odbijena, QStringLiteral("Broj fakture može imati najviše 20 znakova."));
    // The question is put to the user here, before the claim and outside the transaction, so
    // neither the order nor the numbering is held while waiting for an answer. Without a callback,
    // existing lines are kept.
    bool brisi = false;
    if (tacan) {
        const std::optional<Postojeca> p = postojeca(m_baza, tekst, g.partner);
        if (p && p->broj < 0)
            return kraj(PresaleFakturaIshod::Greska, m_baza.lastErrorText());
        if (p && !p->slobodna)
            return kraj(PresaleFakturaIshod::Odbijena, porukaZauzete(tekst));
        if (p && p->stavki > 0 && brisatiPostojece)
            brisi = brisatiPostojece();
    }

    // ---- the claim ------------------------------------------------------------------------------
    {
        qint64 uzeto = 0;
        // SQL's "= NULL" matches no row, so an order shown without a status needs its own IS NULL
        // condition.
        const bool bezStatusa = prikazaniStatus.isNull() || !prikazaniStatus.isValid();
        // The check and the change are one statement, so of two users invoicing the same order
        // only one gets a row. An order shown with status 2 that has meanwhile become 9 updates
        // nothing, and uzeto stays 0.
        const bool ok = m_prs.execute(
            QStringLiteral("UPDATE Porudzbe0 SET Status = 9 WHERE OrderID = ? AND %1 AND (Status IS NULL OR Status "
                           "NOT IN (9, 99))")
                .arg(bezStatusa ? QStringLiteral("Status IS NULL") : QStringLiteral("Status = ?")),
            bezStatusa ? QVariantList{orderId} : QVariantList{orderId, MojModul::NzCeo(prikazaniStatus)}, &uzeto);
        if (!ok)
            return kraj(PresaleFakturaIshod::Greska, m_prs.lastErrorText());
        // Nothing was claimed, so vratiStatus must not run here; the present status is read just
        // to choose the message.
        if (uzeto == 0) {
            const int sada = MojModul::NzCeo(
                m_prs.scalar(QStringLiteral("SELECT Status FROM Porudzbe0 WHERE OrderID = ?"), {orderId}), 9);
            return kraj(PresaleFakturaIshod::Zauzeta, sada == 9 || sada == 99
                                                          ? QStringLiteral("Porudžba je već fakturisana ili poništena.")
                                                          : QStringLiteral("Porudžba je u međuvremenu promenjena, "
                                                                           "prikaz je osvežen."));
        }
    }
    // The condition on status 9 keeps this from overwriting a status that someone set after the
    // claim. Its own failure is ignored, because the caller already has the original error to
    // report.
    auto vratiStatus = [&] {
        const bool bezStatusa = prikazaniStatus.isNull() || !prikazaniStatus.isValid();
        // Back to the status shown; an order left at 9 is offered again as taken.
        (void)m_prs.execute(QStringLiteral("UPDATE Porudzbe0 SET Status = ? WHERE OrderID = ? AND Status = 9"),
                      {bezStatusa ? QVariant(QMetaType::fromType<int>()) : QVariant(MojModul::NzCeo(prikazaniStatus)),
                       orderId});
    };

    // ---- head and lines in one transaction ------------------------------------------------------
    const QDate datum = MojModul::NzDatum(g.datum);
    bool ok = true;
    // An order without a valid date takes today's rates, though the invoice still gets the date as
    // stored.
    const QDate danStopa = datum.isValid() ? datum : QDate::currentDate();
    if (danStopa != m_danStopa) {
        m_stope = stopeNaDan(m_baza, danStopa, &ok);
        // A failed read leaves an invalid date here, which never equals danStopa, so the next call
        // reads the rates again.
        m_danStopa = ok ? danStopa : QDate();
    }
    const QList<QPair<QString, Money>>& stope = m_stope;
    QHash<qint32, QString> tarifeArtikala;
    // An order without lines skips this, since "IN ()" is not valid SQL. The codes are integers,
    // so they can be joined into the text without binding.
    if (ok && !stavke.isEmpty()) {
        QStringList sifre;
        for (const Stavka& s : std::as_const(stavke))
            sifre << QString::number(s.sifra);
        QSqlQuery q;
        ok = m_baza.select(q, QStringLiteral("SELECT Sifra, Tarifa FROM Artikli WHERE Sifra IN (%1)")
                                  .arg(sifre.join(u',')));
        while (ok && q.next())
            tarifeArtikala.insert(q.value(0).toInt(), MojModul::NzTekst(q.value(1)).trimmed());
    }
    // The catalog is asked once per object; later calls use the remembered answer.
    if (ok && !m_rabatEx)
        m_rabatEx = MojModul::PostojiPolje(db::catalogColumns(m_baza, QStringLiteral("Racun")), QStringLiteral("RabatEx"));
    const bool rabatEx = ok && m_rabatEx.value_or(false);
    QString dokument = tacan ? tekst : QString();
    qint32 broj = 0;
    // Separates a refusal from a database error: both prevent the commit, but they end with
    // different outcomes and messages.
    bool refused = false;
    {
        ado::Transaction tr(m_baza);
        // The lock comes before any number is read, so that another station using it cannot pick
        // the same number between the read and the insert. An earlier failure in ok skips it and
        // everything after.
        ok = ok && tr.isActive() && db::lockNumbering(m_baza);
        int stavki = 0;
        if (ok && tacan) {
            // Asked again under the lock, because the head may have been posted, fiscalized or
            // created since the first look. If there is none, broj stays 0 and a new head is made
            // below.
            const std::optional<Postojeca> p = postojeca(m_baza, tekst, g.partner);
            ok = !(p && p->broj < 0);
            refused = ok && p && !p->slobodna;
            if (ok && p && !refused) {
                broj = p->broj;
                stavki = p->stavki;
            }
        } else if (ok) {
            // Generated numbers share one width, so the greatest text is also the greatest number.
            // The length put into the statement is that of the prefix, one or two.
            const QVariant maks =
                m_baza.scalar(QStringLiteral("SELECT MAX(Dokument) FROM Racun0 WHERE SUBSTR(Dokument, 1, %1) = ?")
                                  .arg(tekst.size()),
                              {tekst});
            dokument = sledeciDokumentPrefiksa(tekst, MojModul::NzTekst(maks));
            if (dokument.isEmpty()) {
                ok = false;
                poruka = QStringLiteral("Broj fakture posle %1 nije moguće odrediti; unesite tačan broj fakture.")
                             .arg(MojModul::NzTekst(maks));
            }
        }
        ok = ok && !refused;
        if (ok && broj == 0) {
            broj = MojModul::DajSledeciBroj(m_baza, QStringLiteral("Racun0"));
            const QDate valuta = MojModul::NzDatum(g.valuta);
            // Days from the invoice date to the due date: 1 March to 15 March gives 14. NULL is
            // written when either date is missing.
            const QVariant dana = valuta.isValid() && datum.isValid() ? QVariant(int(datum.daysTo(valuta)))
                                                                      : QVariant(QMetaType::fromType<int>());
            ok = broj > 0
                 && m_baza.execute(
                     QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Datum, Partner, Valuta, Dana, Putnik, Objekat, "
                                    "TipkPDV, TipuPDV, Operater, SaPorezom, TekstPre, Promena, OrderID) VALUES (?, ?, "
                                    "?, ?, ?, ?, ?, ?, 1, 1, ?, ?, ?, ?, ?)"),
                     {broj, dokument, g.datum, g.partner,
                      valuta.isValid() ? QVariant(valuta) : QVariant(QMetaType::fromType<QDate>()), dana, g.putnik,
                      g.objekat, operater, true, QString::number(orderId), kPromena, orderId});
        }
        // The delete belongs to the same transaction as the new lines, so a later failure does not
        // lose the old ones. Numbering then starts again from 1.
        if (ok && brisi) {
            ok = m_baza.execute(QStringLiteral("DELETE FROM Racun WHERE Broj = ?"), {broj});
            stavki = 0;
        }
        const QString kolone = QStringLiteral("Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Tarifa, Porez, Stopa")
                               + (rabatEx ? QStringLiteral(", RabatEx") : QString());
        // The optional column sits last in both the column list and the placeholders, so the value
        // list below must append it last too. Porez is the constant 1 and has no bound value.
        const QString sql = QStringLiteral("INSERT INTO Racun (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?%2)")
                                .arg(kolone, rabatEx ? QStringLiteral(", ?") : QString());
        // Without deletion the order's lines follow the existing ones: with 3 on the invoice, the
        // first added gets 4.
        int redBroj = stavki;
        for (const Stavka& s : std::as_const(stavke)) {
            if (!ok)
                break;
            // Going over the limit fails the whole invoice; the lines already inserted are not
            // committed.
            if (++redBroj > 32767) {
                ok = false;
                poruka = QStringLiteral("Faktura ne može imati više od 32767 stavki.");
                break;
            }
            QVariantList v{broj,
                           redBroj,
                           s.sifra,
                           s.kolicina.toDouble(),
                           QVariant::fromValue(s.cijena),
                           s.rabat.toDouble(),
                           QVariant::fromValue(invoicing::iznosReda(s.cijena, s.kolicina)),
                           tarifaReda(tarifeArtikala.value(s.sifra), s.stopa, stope),
                           s.stopa.toDouble()};
            if (rabatEx)
                v << s.rabatEx.toDouble();
            ok = m_baza.execute(sql, v);
        }
        ok = ok && tr.commit();
        // A message set above is more precise than the connection's last error, so that is taken
        // only when none was set.
        if (!ok && poruka.isEmpty() && !refused)
            poruka = m_baza.lastErrorText();
    }
    if (!ok) {
        vratiStatus();
        if (refused)
            return kraj(PresaleFakturaIshod::Odbijena, porukaZauzete(tekst));
        return kraj(PresaleFakturaIshod::Greska, poruka);
    }
    // Runs after the commit on the other database, so a failure here cannot undo the invoice. The
    // outcome is then still Napravljena, with the error text in poruka for the caller to show.
    if (!m_prs.execute(QStringLiteral("UPDATE Porudzbe0 SET Faktura = ? WHERE OrderID = ?"), {dokument, orderId})) {
        // The invoice stands; the order keeps status 9 and is told about.
        ishod.poruka = m_prs.lastErrorText();
    }
    ishod.vrsta = PresaleFakturaIshod::Napravljena;
    ishod.dokument = dokument;
    ishod.broj = broj;
    return ishod;
}

} // namespace vrk::commercial
