/*
 * Copies waiting documents from the web database into the local one, and leaves a mark on the
 * remote side for each that is settled. primi drives it: procitaj first reads the heads, the
 * per-head summary and the lines into memory, then each head is compared with its earlier local
 * copy and its summary, written by kopiraj and marked by oznaci. The reading order matters,
 * because a summary older than the lines is what exposes an upload still in progress. Table names,
 * statements and column positions come from m_oblik, while subclasses supply the lookup of earlier
 * copies and the row values.
 */
#include "commercial/presale/PrenosSaWeba.h"

#include "commercial/presale/PrijemPorudzbi.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace vrk::commercial {

namespace prenos_sa_weba {

// Lines to a statement when they go in: well under every database's limit
// of bound values.
constexpr qsizetype kRedovaUNaredbi = 400;

} // namespace prenos_sa_weba

PrenosSaWeba::PrenosSaWeba(ado::Connection& lokal, ado::Connection& web, Oblik oblik)
    : m_lokal(lokal), m_web(web), m_oblik(std::move(oblik))
{
}

// Returns false in every case, so a caller can report and leave with one statement. Number and
// text are taken from the connection that failed, while the report itself is handed the local
// connection even when the web one failed.
bool PrenosSaWeba::greska(ado::Connection& con)
{
    MojModul::PrijaviGresku(QStringLiteral("PrijemSaWeba"), brojGreske(con), con.lastErrorText(), true, true, &m_lokal);
    return false;
}

// The default accepts whatever was read. An override that returns false ends primi before any head
// is copied, and must have reported the error itself, since primi adds no report.
bool PrenosSaWeba::pripremi(const QList<Dokument>&)
{
    return true;
}

// The number goes in front because procitaj dropped it from the line's values; the result must
// match the placeholders of mestaStavke in count and order.
QVariantList PrenosSaWeba::stavkaZaUpis(qint64 id, const QVariantList& s) const
{
    return QVariantList{id} + s;
}

std::optional<int> PrenosSaWeba::brojNovih()
{
    // A COUNT yields a row even when nothing waits, so an invalid value means the read failed, and
    // zero waiting heads comes back as 0 rather than nullopt.
    const QVariant n = m_web.scalar(m_oblik.brojNovih, m_oblik.uslov);
    if (!n.isValid()) {
        greska(m_web);
        return std::nullopt;
    }
    return n.toInt();
}

bool PrenosSaWeba::oznaci(qint64 id, int status)
{
    // Table and column names cannot be bound, so they are put into the text, while the values stay
    // bound. With firma set, the number alone does not pick the remote row, hence the extra
    // condition. Reporting a failure is left to the caller.
    const QString sql = QStringLiteral("UPDATE %1 SET Status = ? WHERE %2 = ?").arg(m_oblik.zaglavlja, m_oblik.kljuc);
    if (m_oblik.firma.isValid())
        return m_web.execute(sql + QStringLiteral(" AND Firma = ?"), {status, id, m_oblik.firma});
    return m_web.execute(sql, {status, id});
}

QVariant PrenosSaWeba::brojStavki(ado::Connection& con, qint64 id, bool web)
{
    // The same table name serves both databases, but only the remote rows are narrowed by Firma,
    // so the flag has to agree with the connection passed.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(m_oblik.stavke, m_oblik.kljuc);
    if (web && m_oblik.firma.isValid())
        return con.scalar(sql + QStringLiteral(" AND Firma = ?"), {id, m_oblik.firma});
    return con.scalar(sql, {id});
}

// The heads, the line summary and the lines, each read once.
bool PrenosSaWeba::procitaj(QList<Dokument>& dokumenti, std::map<qint64, Zbir>& zbir)
{
    // Maps a head's number to its position in the list, so that lines can be attached without
    // searching the list for each one.
    std::map<qint64, qsizetype> poBroju;
    {
        QSqlQuery q;
        if (!m_web.select(q, m_oblik.novi, m_oblik.uslov))
            return greska(m_web);
        while (q.next()) {
            Dokument d;
            d.id = q.value(0).toLongLong();
            // The number itself stays at index 0 of zaglavlje, so kolonaStatusa and kolonaPartnera
            // both count from the start of the select.
            for (int i = 0; i < q.record().count(); ++i)
                d.zaglavlje << q.value(i);
            d.partner = MojModul::NzTekst(q.value(m_oblik.kolonaPartnera));
            poBroju[d.id] = dokumenti.size();
            dokumenti << d;
        }
    }
    {
        QSqlQuery q;
        if (!m_web.select(q, m_oblik.zbir, m_oblik.uslov))
            return greska(m_web);
        while (q.next())
            zbir[q.value(0).toLongLong()] = Zbir{q.value(1).toInt(), MojModul::NzIznos(q.value(2))};
    }
    if (posleZbira)
        posleZbira();
    QSqlQuery q;
    if (!m_web.select(q, m_oblik.linije, m_oblik.uslov))
        return greska(m_web);
    while (q.next()) {
        // A head that began waiting after the heads were read can already have lines here. They
        // are passed over, and the head is taken whole by a later run.
        const auto it = poBroju.find(q.value(0).toLongLong());
        if (it == poBroju.end())
            continue;
        QVariantList s;
        // Column 0 is the head's number and is left out, so kolonaKolicine counts from the column
        // after it: quantity in select column 3 means index 2.
        for (int i = 1; i < q.record().count(); ++i)
            s << q.value(i);
        dokumenti[it->second].stavke << s;
    }
    return true;
}

// An earlier copy goes with its lines, the head and its lines come in, all
// or nothing.
bool PrenosSaWeba::kopiraj(const Dokument& d, bool postoji, bool bezStavki)
{
    ado::Transaction t(m_lokal);
    // The copy is undone before the report is shown: no lock is held while
    // the user reads it.
    const auto neuspeh = [&] {
        t.rollback();
        return greska(m_lokal);
    };
    if (!t.isActive())
        return greska(m_lokal);
    // Lines are deleted before their head, so no line is left pointing to a missing head at any
    // step.
    if (postoji
        && (!m_lokal.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_oblik.stavke, m_oblik.kljuc), {d.id})
            || !m_lokal.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_oblik.zaglavlja, m_oblik.kljuc),
                                {d.id})))
        return neuspeh();
    // The status is changed on a copy, because the caller still uses the document as it was read.
    // A head without lines gets 99 locally, the same value primi then sets remotely.
    Dokument glava = d;
    if (bezStavki)
        glava.zaglavlje[m_oblik.kolonaStatusa] = 99;
    if (!m_lokal.execute(m_oblik.upisZaglavlja, zaUpis(glava)))
        return neuspeh();
    // Lines go in by groups, one INSERT each: 1000 lines make statements of 400, 400 and 200. A
    // document without lines skips the loop, so no INSERT with an empty VALUES list is sent.
    for (qsizetype od = 0; od < d.stavke.size(); od += prenos_sa_weba::kRedovaUNaredbi) {
        QStringList redovi;
        QVariantList vrednosti;
        for (qsizetype i = od; i < std::min(od + prenos_sa_weba::kRedovaUNaredbi, d.stavke.size()); ++i) {
            redovi << m_oblik.mestaStavke;
            vrednosti << stavkaZaUpis(d.id, d.stavke.at(i));
        }
        if (!m_lokal.execute(m_oblik.upisStavki + redovi.join(QStringLiteral(", ")), vrednosti))
            return neuspeh();
    }
    if (!t.commit())
        return neuspeh();
    return true;
}

bool PrenosSaWeba::primi(const std::function<void(const QString&)>& poruka)
{
    m_dodato = 0;
    QList<Dokument> dokumenti;
    std::map<qint64, Zbir> zbir;
    if (!procitaj(dokumenti, zbir) || !pripremi(dokumenti))
        return false;
    const QString& ime = m_oblik.imenica;
    for (const Dokument& d : std::as_const(dokumenti)) {
        const QString broj = QString::number(d.id);
        std::optional<QString> obradjen;
        ado::Connection* con = &m_lokal;
        // The override points con at the connection that failed, so the error is read from the
        // right database.
        if (!ranijaKopija(d.id, &obradjen, &con))
            return greska(*con);
        QString tekst;
        if (obradjen) {
            const QString postoji = m_oblik.vecPostoji.arg(broj);
            poruka(postoji);
            if (m_oblik.postojiDvaput)
                tekst = postoji;
            const QVariant udaljeno = brojStavki(m_web, d.id, true);
            if (!udaljeno.isValid())
                return greska(m_web);
            const QVariant lokalno = brojStavki(m_lokal, d.id, false);
            if (!lokalno.isValid())
                return greska(m_lokal);
            // Equal counts mean the earlier copy is complete, so the head is only marked 4 and not
            // written again. With 5 lines remotely and 3 locally it goes on to the checks below,
            // and kopiraj replaces the earlier copy.
            if (udaljeno.toLongLong() == lokalno.toLongLong()) {
                if (!oznaci(d.id, 4))
                    return greska(m_web);
                poruka(m_oblik.markirana.arg(broj));
                continue;
            }
            if (!obradjen->isEmpty()) {
                MojModul::PrikaziPoruku(porukaObradjene(broj, *obradjen, false), MsgCritical);
                tekst = porukaObradjene(broj, *obradjen, true);
            }
        }
        if (!tekst.isEmpty())
            poruka(tekst);

        // A head missing from the summary had no lines when the summary was read; it is taken as
        // empty only if the later read found none either.
        const auto z = zbir.find(d.id);
        const bool bezStavki = z == zbir.end();
        Money suma;
        for (const QVariantList& s : d.stavke)
            suma += MojModul::NzIznos(s.at(m_oblik.kolonaKolicine));
        const int n = int(d.stavke.size());
        // Lines that came after the summary was read: the head is still
        // arriving, not empty.
        if ((bezStavki && n > 0) || (!bezStavki && n != z->second.broj)) {
            poruka(QStringLiteral("%1: %2 nije pravilno preneta, ne poklapa se broj stavki pokusajte malo kasnije mozda "
                                  "se upravo sada prenosi na server...")
                       .arg(ime, broj));
            continue;
        }
        // The quantity sums may differ by less than 1 either way: 12.40 against 12.00 passes,
        // 13.00 against 12.00 does not. An empty head has nothing to compare and gets zero.
        const Money razlika = bezStavki ? Money() : suma - z->second.iznos;
        if (!(razlika < Money::fromInt(1) && -razlika < Money::fromInt(1))) {
            poruka(QStringLiteral("%1: %2 nije pravilno preneta, pokusajte malo kasnije mozda se upravo sada prenosi na "
                                  "server...")
                       .arg(ime, broj));
            continue;
        }

        if (!kopiraj(d, obradjen.has_value(), bezStavki))
            return false;
        // Counted once the commit has succeeded, so a failed remote mark below does not take the
        // head out of the total.
        ++m_dodato;
        if (posleKopije)
            posleKopije(d.id);
        // If this mark fails, the local copy stays and the head still waits remotely. The next run
        // meets it as an earlier copy with an equal line count and just marks it.
        if (!oznaci(d.id, bezStavki ? 99 : 2))
            return greska(m_web);
        poruka(bezStavki ? QStringLiteral("%1: %2 %3: %4 NEMA stavki pa je poništena").arg(ime, broj, m_oblik.partner, d.partner)
                         : QStringLiteral("%1: %2 %3: %4 stavki: %5").arg(ime, broj, m_oblik.partner, d.partner).arg(n));
    }
    return true;
}

} // namespace vrk::commercial
