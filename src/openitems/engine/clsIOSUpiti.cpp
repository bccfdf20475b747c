// The open-item lists of the engine: one partner's open invoices and open
// payment records, the statement of a partner range, the editable card and
// the editable list of payment records; and the ledger object's statement.
#include "openitems/engine/IosUpiti.h"
#include "openitems/engine/clsIOS.h"

#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "ledger/Finansijsko.h"
#include "ledger/OstaciRacuna.h"
#include "ledger/modFinansijsko.h"
#include "platform/ado/AdoError.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QTimer>
#include <algorithm>

namespace vrk::openitems {

namespace {

// Ends with a blank because greskaUpita appends the provider's own description directly to it.
const QString kNemaIos = QStringLiteral("Ne postoji odgovarajuca tabela ili procedura za evidenciju IOS/a ");
const QString kNemaIos2 = QStringLiteral("Ne postoji odgovarajuca tabela tj. procedura za evidenciju IOS/a. "
                                         "Sačekajte momenat da se kreiraju potrebne tabele ");

// Gives an invalid QDate for text that cannot be read as a date, so callers have to test isValid()
// before they bind the result.
QDate uDatum(const QString& s)
{
    if (const auto d = MojModul::ProcitajUnetiDatum(s.trimmed()))
        return *d;
    return QDate();
}

// The session's year, or the calendar year of today when the session holds only blanks.
QString radnaGodina()
{
    const QString g = app::appState().Godina.trimmed();
    return g.isEmpty() ? QString::number(QDate::currentDate().year()) : g;
}

// The procedure a list is read through; a database that lacks it answers
// as a missing table would.
bool imaProceduru(ado::Connection& c, const QString& ime)
{
    if (ado::ProcedureRegistry::contains(ime))
        return true;
    // greskaUpita stays silent when the connection holds no error, so the lack of the procedure is
    // entered there as one. A caller therefore has to clear old errors before this test, not after
    // it.
    c.addError(ado::AdoError::make(ado::ErrorKind::MissingTable,
                                   QStringLiteral("Procedura %1 ne postoji u bazi.").arg(ime)));
    return false;
}

} // namespace

// A given partner becomes both ends of the partner range; an empty argument keeps the range as it
// was. An empty upper end then takes the lower one, so a range with only a lower end shrinks to
// that single partner.
void clsIOS::primeniPartnera(const QString& sPart)
{
    if (!sPart.isEmpty()) {
        setPartner(sPart);
        m_partner2 = sPart;
    }
    if (m_partner2.isEmpty())
        m_partner2 = m_partner;
}

// Returns false on each path, so that a reader can end with "return greskaUpita(...)". Without a
// connection or a recorded error nothing is reported.
bool clsIOS::greskaUpita(const QString& izvor, const QString& tekst)
{
    if (!con || con->errors().isEmpty())
        return false;
    const ado::AdoError e = con->errors().first();
    // For these states the caller's text about a missing table or procedure goes in front of the
    // description; for others the description stands alone.
    const bool nema = e.sqlState == u"42000" || e.sqlState == u"3078" || e.sqlState == u"42S02";
    MojModul::PrijaviGresku(izvor, 0, nema ? tekst + e.description : e.description, true, true);
    return false;
}

// The new list replaces the current one only after it has opened; when the open fails, the
// engine's recordset is left as it was.
bool clsIOS::otvoriIzUpita(const QString& sql, const QVariantList& params)
{
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(sql, *con, ado::CursorType::Static, ado::LockType::Optimistic, params))
        return false;
    setRecordset(std::move(rs));
    return true;
}

// Reads the partner's payment records with Status 0 into rsUpl. The cursor is opened for writing
// because DodajUplatu and RazdvojUplatu add and change rows through it. A failed open keeps the
// previous rsUpl.
bool clsIOS::otvoriRsUpl(const QString& partner)
{
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(QStringLiteral("SELECT * FROM %1 WHERE Konto = ? AND Partner = ? AND Status = 0 "
                                 "ORDER BY Datum, Dokument, Dnevnik, IOS")
                      .arg(tabelaUplata()),
                  *con, ado::CursorType::Static, ado::LockType::Optimistic, {m_konto, partner}))
        return false;
    rsUpl = std::move(rs);
    return true;
}

// Opens the two lists that are matched against each other: the open invoice lines as the engine's
// recordset and the open payments as rsUpl. Empty arguments keep the account and partner already
// set.
bool clsIOS::Ios1(const QString& sKonto, const QString& sPart)
{
    primeniPartnera(sPart);
    if (m_datum.isEmpty())
        m_datum = QStringLiteral("31/12");
    // Dropped before anything is read, so that a failed read does not leave the former partner's
    // invoices on show.
    setRecordset(nullptr);
    if (!sKonto.isEmpty())
        setKonto(sKonto);
    if (!con)
        return false;
    // The quick balance test repairs the partner's records before they are read.
    TestUplata();
    // greskaUpita reports the first error it finds, so anything TestUplata left behind has to go
    // before the two reads.
    con->clearErrors();
    if (!otvoriOstatke() || !otvoriRsUpl(m_partner))
        return greskaUpita(QStringLiteral("IOS.Ios1"), kNemaIos);
    return true;
}

// Once the rests are loaded they decide alone: a line missing from the map counts as zero open,
// not as bezOstataka. The caller's amount is used only before that.
Money clsIOS::otvorenoLinije(qint64 dnevnik, Money bezOstataka) const
{
    return m_ostaciUcitani ? m_otvorenoLinije.value(dnevnik) : bezOstataka;
}

// Works in two steps: procitajOstatke shares the open amounts out over ledger lines, then just the
// lines that got a share are opened, found by their Dnevnik.
bool clsIOS::otvoriOstatke()
{
    QVariantList linije;
    if (!procitajOstatke(&linije))
        return false;
    // One placeholder for each line number, so three lines give "?,?,?" and the numbers themselves
    // are bound.
    QStringList mesta;
    for (qsizetype i = 0; i < linije.size(); ++i)
        mesta << QStringLiteral("?");
    // An empty IN list is not valid SQL. The condition that is never true still opens a recordset
    // with all its columns and no rows, so a partner with nothing open counts as success.
    const QString uslov = linije.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("Dnevnik IN (%1)").arg(mesta.join(u','));
    // Copied before the list is replaced and put back afterwards, so the map ends up with the
    // rests of this reading whatever replacing the recordset does to it.
    const QHash<qint64, Money> ostaci = m_otvorenoLinije;
    if (!otvoriIzUpita(QStringLiteral("SELECT * FROM Promet WHERE %1 ORDER BY Valuta, Datum, Dokument, Nalog, RedBroj")
                           .arg(uslov),
                       linije))
        return false;
    m_otvorenoLinije = ostaci;
    m_ostaciUcitani = true;
    return true;
}

// Fills m_otvorenoLinije with the open amount per Dnevnik and, if asked, returns those line
// numbers in list order. An invoice's rest is spent line by line: a rest of 100 over lines with 70
// and 50 of their own gives 70 and 30, and a third line would get nothing and stay out of the
// list.
bool clsIOS::procitajOstatke(QVariantList* listaLinija)
{
    m_otvorenoLinije.clear();
    // What is open of each invoice is the ledger's one reading, which counts
    // the payment records, the paid mark and the links of orders still
    // being typed once each; a paid, overpaid or stornoed invoice is left out.
    const auto racuni = ledger::otvoreniRacuni(*con, bKupci, m_konto, m_partner);
    if (!racuni)
        return false;
    // Rests by document, rounded to two decimals with ties to the even digit. A rest that rounds
    // to zero, such as 0.004, is passed over in the loop below.
    QHash<QString, Money> ostatak;
    for (const ledger::OtvoreniRacun& r : *racuni)
        if (ledger::ponudjen(r))
            ostatak.insert(r.dokument, r.otvoreno.rounded(2, Rounding::HalfEven));
    const QString rac = kolonaRacuna();
    QVariantList linije;
    QHash<QString, qint64> prva;
    {
        // An invoice of several lines: its rest falls on its lines in list
        // order, each taking at most what it leaves open of itself.
        ado::Recordset rs;
        // The order is the same as in otvoriOstatke's query, so the shares fall on the lines in
        // the order the user sees them. A missing Uplata counts as zero, since a null would make
        // the whole difference null.
        if (!rs.open(QStringLiteral("SELECT Dnevnik, Dokument, %1, COALESCE(Uplata, 0) FROM Promet WHERE Konto = ? "
                                    "AND Partner = ? AND %1 <> 0 ORDER BY Valuta, Datum, Dokument, Nalog, RedBroj")
                         .arg(rac),
                     *con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {m_konto, m_partner}))
            return false;
        for (; !rs.eof(); rs.moveNext()) {
            // The hash compares text exactly, so blanks at the end of the column value are cut off
            // before the lookup.
            QString dok = MojModul::NzTekst(rs.value(1));
            while (!dok.isEmpty() && dok.back().isSpace())
                dok.chop(1);
            const auto it = ostatak.find(dok);
            if (it == ostatak.end() || it->isZero())
                continue;
            const Money svoje = MojModul::NzIznos(rs.value(2)) - MojModul::NzIznos(rs.value(3));
            // The sign of the rest picks the bounds, which keeps the lower one below the upper as
            // std::clamp requires. With a rest of -50 a line of -80 takes -50; with a rest of 50 a
            // line of -20 takes nothing.
            const Money deo = it.value() > Money() ? std::clamp(svoje, Money(), it.value())
                                                   : std::clamp(svoje, it.value(), Money());
            if (deo.isZero())
                continue;
            // Lowers the rest inside the hash, so the invoice's next line sees only what is still
            // to be shared out.
            it.value() -= deo;
            const qint64 d = rs.value(0).toLongLong();
            m_otvorenoLinije.insert(d, deo);
            // Remembers the first line that took a share, because what the lines could not absorb
            // is added to it after the loop: a rest of 100 over 70 and 20 ends as 80 and 20. An
            // invoice without any such line does not appear.
            if (!prva.contains(dok))
                prva.insert(dok, d);
            linije << d;
        }
    }
    // A rest its own lines do not leave open of themselves (a paid mark kept
    // on its storno's line) stays on the invoice's first listed line.
    for (auto it = ostatak.cbegin(); it != ostatak.cend(); ++it)
        if (!it->isZero() && prva.contains(it.key()))
            m_otvorenoLinije[prva.value(it.key())] += it.value();
    if (listaLinija)
        *listaLinija = linije;
    return true;
}

// Opens the same two lists as Ios1, but leaves out the balance test and asks for the registered
// procedure first.
bool clsIOS::Ios11(const QString& sKonto, const QString& sPart)
{
    primeniPartnera(sPart);
    if (m_datum.isEmpty())
        m_datum = QStringLiteral("31/12");
    setRecordset(nullptr);
    if (!sKonto.isEmpty())
        setKonto(sKonto);
    if (!con)
        return false;
    con->clearErrors();
    if (!Ios11Otv())
        return greskaUpita(QStringLiteral("IOS.Ios11"), kNemaIos);
    return true;
}

bool clsIOS::Ios11Otv()
{
    if (!con)
        return false;
    // The name serves as a presence test only; the rows come from otvoriOstatke. The payments are
    // opened only if the invoices were.
    const QString ime = bKupci ? QStringLiteral("IOSKupciZ") : QStringLiteral("IOSDobavZ");
    if (!imaProceduru(*con, ime))
        return false;
    return otvoriOstatke() && otvoriRsUpl(m_partner);
}

// Statement for the partner range m_partner to m_partner2, up to a document date and a due date.
// The filters are gathered in UsloviIzvoda, and izvod turns them into SQL with its bound values.
bool clsIOS::Ios2(const QString& sKonto, const QString& sPart)
{
    primeniPartnera(sPart);
    // Unlike in Ios1, this date is parsed and used as a limit, so the default needs its year:
    // working year 2024 gives 31/12/2024.
    if (m_datum.isEmpty())
        setDatum(QStringLiteral("31/12/") + radnaGodina());
    if (m_valuta.isEmpty())
        setValuta(QStringLiteral("2099-12-31"));
    if (!con)
        return false;
    con->clearErrors();
    const QDate doDatuma = uDatum(m_datum), doValute = uDatum(m_valuta);
    // A date that cannot be read ends the call without a message, and the former list stays in
    // place.
    if (!doDatuma.isValid() || !doValute.isValid())
        return false;
    if (!sKonto.isEmpty())
        setKonto(sKonto);
    const QString ime = bKupci ? QStringLiteral("IosKupci") : QStringLiteral("IosDobavljaci");
    if (!imaProceduru(*con, ime))
        return greskaUpita(QStringLiteral("IOS.Ios2"), kNemaIos2);
    // Partner codes are cut to the configured width, or to 6 when none is set: with width 6,
    // "00001234" is looked up as "000012".
    const int duzina = app::konfiguracija().DuzinaPartner > 0 ? app::konfiguracija().DuzinaPartner : 6;
    UsloviIzvoda u;
    u.kupci = bKupci;
    u.konto = m_konto.left(10);
    u.partner = m_partner.left(duzina);
    u.partner2 = m_partner2.left(duzina);
    u.doDatuma = doDatuma;
    u.doValute = doValute;
    u.zaokr = Tolerancija_;
    u.putnik = m_putnik.left(3);
    u.mesto = Mesto.left(20);
    const Upit q = izvod(u);
    // The rows are read whole with their values bound: the chunked reader
    // takes no bound values, and partner codes are typed by users.
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(q.sql, *con, ado::CursorType::Static, ado::LockType::Optimistic, q.params))
        return greskaUpita(QStringLiteral("IOS.Ios2"), kNemaIos2);
    // Told once the caller is back in the event loop, so that a window that
    // connects after this call still hears it.
    ado::Recordset* p = rs.get();
    // The recordset is the timer's context object, so if it is destroyed before the event loop
    // runs, the call is dropped instead of reaching a dead pointer.
    QTimer::singleShot(0, p, [p] { emit p->fetchComplete(); });
    setRecordset(std::move(rs));
    return true;
}

// The card of one partner's ledger lines. sPart is used for this query only and does not become
// the engine's partner; sKonto, when given, does become its account.
bool clsIOS::IosKart(const QString& sKonto, const QString& sPart, const QString& sPut)
{
    if (!con)
        return false;
    if (!sKonto.isEmpty())
        setKonto(sKonto);
    QString uslovi;
    // Values are bound by position, so each condition added below must append its values in the
    // order of its question marks.
    QVariantList p{m_konto, sPart};
    // An empty or unreadable date simply drops the condition here, whereas Ios2 gives up on one.
    if (const QDate d = uDatum(m_datum); !m_datum.isEmpty() && d.isValid()) {
        uslovi += QStringLiteral(" AND Promet.Datum <= ?");
        p << d;
    }
    if (const QDate d = uDatum(m_valuta); !m_valuta.isEmpty() && d.isValid()) {
        // A line without a due date counts as due long ago.
        uslovi += QStringLiteral(" AND COALESCE(Promet.Valuta, ?) <= ?");
        p << QDate(2000, 1, 1) << d;
    }
    if (!sPut.isEmpty()) {
        uslovi += QStringLiteral(" AND Promet.Putnik = ?");
        p << sPut;
    }
    const QString osnova = QStringLiteral(
        "SELECT Promet.Konto, Promet.Partner, Promet.Promena AS \"VP\", Promet.Dokument, Promet.Datum, Promet.Nalog, "
        "Promet.Duguje, Promet.Potrazuje, Promet.Valuta, CAST(NULL AS DATE) AS \"DatumUpl\", Promet.Zatv AS \"Status\", "
        "Promet.Protokol, Promet.AcNalog, Promet.RedBroj, Partneri.NazivFirme, Partneri.Mesto, Partneri.Telefon, "
        "Promet.Putnik FROM Promet LEFT JOIN Partneri ON Promet.Partner = Partneri.Partner ");
    // Documents that agree in their first m_zatvaraNa characters sort together, by date within the
    // group: with 5, "12345/1" and "12345/2" are neighbours. The length is kept at 1 or more.
    const QString sql = osnova + QStringLiteral("WHERE Promet.Konto = ? AND Promet.Partner = ?") + uslovi
                        + QStringLiteral(" ORDER BY Promet.Partner, SUBSTR(Promet.Dokument, 1, %1), Promet.Datum")
                              .arg(qMax(1, m_zatvaraNa));
    auto rs = std::make_unique<ado::Recordset>();
    // The query joins two tables, so edits are directed to Promet. After an update the row is read
    // back by Nalog and RedBroj; sharing osnova keeps its columns equal to the list's, and both
    // key columns have to stay in the select.
    rs->setUniqueTable(QStringLiteral("Promet"));
    rs->setResyncCommand(osnova + QStringLiteral("WHERE Promet.Nalog = ? AND Promet.RedBroj = ?"));
    rs->setUpdateResync(ado::ResyncAll);
    if (!rs->open(sql, *con, ado::CursorType::Static, ado::LockType::Optimistic, p))
        return false;
    setRecordset(std::move(rs));
    return true;
}

// Editable list of payment records, open or not, for the account.
bool clsIOS::IosUplate(const QString& sKonto, const QString& sPart)
{
    if (!con)
        return false;
    if (!sKonto.isEmpty())
        setKonto(sKonto);
    if (!sPart.isEmpty())
        setPartner(sPart);
    const QString tab = tabelaUplata();
    QString uslov;
    QVariantList p{m_konto};
    // Two ends give a range and a lower end alone gives one partner; without a lower end the whole
    // account is listed.
    if (!m_partner.isEmpty() && !m_partner2.isEmpty()) {
        uslov = QStringLiteral(" AND U.Partner BETWEEN ? AND ?");
        p << m_partner << m_partner2;
    } else if (!m_partner.isEmpty()) {
        uslov = QStringLiteral(" AND U.Partner = ?");
        p << m_partner;
    }
    // A payment without its ledger line stays in the list with Nalog and VP empty, while one whose
    // partner is not in Partneri drops out. Iznos is shown under the side it was booked on,
    // Potrazuje for customers and Duguje for suppliers.
    const QString osnova =
        QStringLiteral("SELECT U.Partner, P.Promena AS \"VP\", U.Dokument, U.Datum, P.Nalog, U.Iznos AS \"%1\", U.Valuta, "
                       "U.Datum AS \"DatumUpl\", U.Status, U.IOS, Partneri.NazivFirme, Partneri.Mesto, Partneri.Telefon "
                       "FROM (%2 U LEFT JOIN Promet P ON P.Dnevnik = U.Dnevnik) "
                       "INNER JOIN Partneri ON U.Partner = Partneri.Partner ")
            .arg(bKupci ? QStringLiteral("Potrazuje") : QStringLiteral("Duguje"), tab);
    auto rs = std::make_unique<ado::Recordset>();
    rs->setUniqueTable(tab);
    // The row is read back by the key its writer binds: the list reads no
    // Konto, so the payment's own unique IOS (the table's primary key needs
    // the account as well).
    rs->setResyncCommand(osnova + QStringLiteral("WHERE U.IOS = ?"));
    rs->setUpdateResync(ado::ResyncAll);
    if (!rs->open(osnova + QStringLiteral("WHERE U.Konto = ?") + uslov + QStringLiteral(" ORDER BY U.Partner, U.Datum"),
                  *con, ado::CursorType::Static, ado::LockType::Optimistic, p))
        return false;
    setRecordset(std::move(rs));
    return true;
}

// The same kind of statement for a ledger object, which receives the rows itself. Valid dates in
// Ios2Argumenti overwrite the object's own; invalid ones leave them alone, and a due date still
// missing becomes the end of 2090.
bool finansijskoIos2(ledger::Finansijsko& f)
{
    const ledger::Finansijsko::Ios2Arg& a = f.Ios2Argumenti;
    if (a.odd.isValid())
        f.setOdDat(a.odd.startOfDay());
    if (a.dod.isValid())
        f.setDoDat(a.dod.startOfDay());
    if (a.val.isValid())
        f.setDoValute(a.val.startOfDay());
    if (!f.DoValute().isValid())
        f.setDoValute(QDate(2090, 12, 31).startOfDay());
    // Zero means that the caller leaves the match length open: it then follows from whether the
    // account shares its first three characters with the customers' account.
    int zatvara = a.zatvara;
    if (zatvara == 0)
        zatvara = a.konto.left(3) == app::konta().KontoKupci.left(3) ? ledger::opcijeIos().IosZatvaraKupci
                                                                     : ledger::opcijeIos().IosZatvaraDobav;
    // From here on a failure leaves the ledger object without a list, not with an outdated one.
    f.setRecordset(nullptr);
    ado::Connection& c = f.conFin();
    if (!ado::ProcedureRegistry::contains(QStringLiteral("Ios2")))
        return false;
    const int duzina = app::konfiguracija().DuzinaPartner > 0 ? app::konfiguracija().DuzinaPartner : 6;
    const Upit q = finIos2(a.konto.left(5), a.odPartnera.left(duzina), a.doPartnera.left(duzina), f.odDat(), f.DoDat(),
                           f.DoValute(), zatvara);
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(q.sql, c, ado::CursorType::Static, ado::LockType::ReadOnly, q.params)) {
        // The errors are cleared without a report, so the caller learns of the failure from the
        // return value alone.
        c.clearErrors();
        return false;
    }
    f.setRecordset(std::move(rs));
    // The length really used is handed back only after success, so a zero stays zero when the
    // statement fails.
    f.Ios2Argumenti.zatvara = zatvara;
    return true;
}

} // namespace vrk::openitems
