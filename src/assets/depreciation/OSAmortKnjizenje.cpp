/*
 * Posts a period's depreciation as one document into the asset history (OsDok, OSPromet), brings
 * the accumulated depreciation in Osn into line, and on request books the sums as a waiting order
 * in tPromet. The document's name is derived from the period's end, so a repeated posting finds
 * its earlier self and either refuses or replaces it. The history is written first because the
 * ledger step reads its amounts back from OSPromet by that name. Both posting functions take the
 * numbering lock, ask the same question about earlier bookings, and turn a refusal into a thrown
 * text, a rollback and false.
 */
#include "assets/depreciation/OSAmortKnjizenje.h"
#include "assets/depreciation/OSAmortStanje.h"

#include "assets/documents/OSDokumenti.h"
#include "core/schema/Konta.h"
#include "db/Ddl.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "ledger/AutomatskiNalog.h"
#include "platform/ado/Connection.h"

#include <QtCore/QMap>
#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>

#include <cstdlib>

namespace vrk::assets {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The ledger's kind "Ostala knjiženja" for the order and its lines.
constexpr int kVrstaNaloga = 55;

// Thrown to leave a posting from any depth, lambdas included, and caught at the end of the same
// function, so callers see only false and *why.
struct Odbijeno
{
    QString razlog;
};

} // namespace

QString ImeDokumentaAmortizacije(const QString& godina, const QDate& doDatuma)
{
    // doDatuma is the first day after the period, hence the step back. Year "2024" with doDatuma 1
    // January 2025 gives "AMG20241231". The start of the period is not in the name: two periods
    // with the same end share one document.
    return s("AMG") + godina.trimmed() + doDatuma.addDays(-1).toString(s("MMdd"));
}

int VrstaAmortizacije(const QDate& od, const QDate& doDatuma, bool mesecUnet)
{
    // Counts calendar months and ignores the days. From 1 January 2024 to 1 January 2025 the
    // difference is 12, so the kind is 100; from 1 March to 1 April it is 1, so the kind is 101. A
    // month entered by the user gives 101 whatever the dates.
    const int m = (doDatuma.year() * 12 + doDatuma.month()) - (od.year() * 12 + od.month());
    return mesecUnet || std::abs(m) <= 1 ? 101 : 100;
}

bool PostojiDokumentAmortizacije(ado::Connection& con, const QString& ime, bool* ok)
{
    // A failed query also ends in false, because an invalid value converts to 0. A caller has to
    // look at *ok before taking false as "not there".
    const QVariant n = con.scalar(s("SELECT COUNT(*) FROM OsDok WHERE Dokument = ?"), {ime});
    if (ok)
        *ok = n.isValid();
    return n.toInt() > 0;
}

// Returns the reason the document may not be posted, or an empty text when nothing is in the way.
// The text is also empty after a failed read, so *ok decides first. Lines already in Promet block
// any posting; lines waiting in tPromet block it unless they sit in the order now being written,
// where KnjiziAmortizacijuGk replaces them.
QString ZaprekaKnjizenjaAmortizacije(ado::Connection& con, const QString& dokument, const QString& nalog, bool* ok)
{
    if (ok)
        *ok = true;
    // Sets *ok to false on failure and never back to true, so a failed first query is still
    // reported after the second one succeeds.
    const auto nalozi = [&](const QString& sql, const QVariantList& p) {
        QStringList out;
        QSqlQuery q;
        q.setForwardOnly(true);
        if (!con.select(q, sql, p)) {
            if (ok)
                *ok = false;
            return out;
        }
        while (q.next())
            out << q.value(0).toString().trimmed();
        return out;
    };
    // Document and kind are compared together, so a line of another kind that happens to carry the
    // same document text does not count.
    const QStringList knjizeni = nalozi(s("SELECT DISTINCT Nalog FROM Promet WHERE Dokument = ? AND Promena = ? "
                                          "ORDER BY Nalog"),
                                        {dokument, kVrstaNaloga});
    if (!knjizeni.isEmpty())
        return s("Amortizacija %1 je već proknjižena u glavnu knjigu (nalog %2). Ponovni upis bi je knjižio dva puta, "
                 "pa nije upisana ni u istoriju OS ni u finansijsko.")
            .arg(dokument, knjizeni.join(s(", ")));
    // An empty text, never Null: no order of the posting leaves every
    // waiting one in the way.
    const QStringList cekaju = nalozi(s("SELECT DISTINCT Nalog FROM tPromet WHERE Dokument = ? AND Promena = ? "
                                        "AND Nalog <> ? ORDER BY Nalog"),
                                      {dokument, kVrstaNaloga, nalog.isNull() ? s("") : nalog});
    // With lines waiting in order "12", posting into "12" passes, while posting into "13", or into
    // the history alone, is refused: either would leave the old lines waiting beside a changed
    // document.
    if (!cekaju.isEmpty())
        return s("Amortizacija %1 čeka u automatskom nalogu %2. Ponovni upis zamenjuje te stavke samo knjiženjem u "
                 "finansijsko u isti nalog, pa nije upisana.")
            .arg(dokument, cekaju.join(s(", ")));
    return {};
}

// The order of the steps matters. Lock and refusals come before any change; the calculation runs
// while the old lines still stand; the replaced document's sums are gathered in OsAmortZamena
// before its lines are deleted, as they could not be read afterwards. That temporary table may
// survive from an earlier posting on the same connection, so it is emptied before it is filled.
bool KnjiziAmortizaciju(ado::Connection& con, const KnjizenjeAmortizacije& k, QString* why,
                        IshodKnjizenjaAmortizacije* ishod)
{
    const QString ime = ImeDokumentaAmortizacije(k.godina, k.obracun.doDatuma);
    const QDate D = k.obracun.doDatuma.addDays(-1);
    const int vrsta = VrstaAmortizacije(k.obracun.od, k.obracun.doDatuma, k.mesecUnet);
    con.clearErrors();
    ado::Transaction t(con);
    try {
        // Throws each time it is called, so the code after a failed check is not reached. It reads
        // the connection's last error and therefore has to follow the failed call directly.
        const auto greska = [&con](const QString& sta) { throw Odbijeno{sta + s(": ") + con.lastErrorText()}; };
        if (!t.isActive())
            greska(s("Knjiženje nije započeto"));
        // The document number and the ledger's line numbers are drawn once
        // at a time across workstations.
        if (!db::lockNumbering(con))
            greska(s("Knjiženje je zauzeto na drugom računaru"));
        bool ok = true;
        if (PostojiDokumentAmortizacije(con, ime, &ok) && !k.zameni)
            throw Odbijeno{s("Amortizacija %1 je već upisana u istoriju OS.").arg(ime)};
        // A failed look reads as "no such document" and slips past the test above; this check
        // catches it.
        if (!ok)
            greska(s("Dokumenti OS"));
        // Read under the lock: no other workstation books the order between
        // this look and the commit.
        const QString zapreka = ZaprekaKnjizenjaAmortizacije(con, ime, k.uGlavnuKnjigu ? k.nalog : QString(), &ok);
        if (!ok)
            greska(s("Ranija knjiženja amortizacije"));
        if (!zapreka.isEmpty())
            throw Odbijeno{zapreka};
        // The period's calculation first: the register still holds the
        // replaced document's lines, which it leaves out as lines of the
        // period.  The window's calculation of the same period and filters
        // is taken as it stands while nothing has been written since.
        QString razlog;
        // OsObrAm must hold this very period before the first change, since the new lines and the
        // register updates below are all taken from it. The calculation runs only when the present
        // one no longer counts as current.
        if (!ObracunJeTekuci(con, k.obracun) && !ObracunajAmortizaciju(con, k.obracun, &razlog))
            throw Odbijeno{razlog};
        // The new document takes the next number, never the replaced one's.
        const int broj = SledeciBrojZaglavlja(con, &ok);
        if (!ok)
            greska(s("Broj dokumenta"));
        // The replaced documents' assets with their depreciation in them,
        // which leaves the sums the calculation found; an asset the new
        // calculation leaves out is brought in line from its other lines.
        if (!con.execute(s("CREATE TEMPORARY TABLE IF NOT EXISTS OsAmortZamena (InvBroj VARCHAR(13), "
                           "OtpisanaVr %1)").arg(db::decimalTypeSql(19, 4, con.dialect())))
            || !con.execute(s("DELETE FROM OsAmortZamena"))
            || !con.execute(s("INSERT INTO OsAmortZamena (InvBroj, OtpisanaVr) SELECT InvBroj, SUM(CASE WHEN Promena "
                              "IN (100, 101) THEN OtpisanaVr ELSE 0 END) FROM OSPromet WHERE Broj IN (SELECT Broj "
                              "FROM OsDok WHERE Dokument = ?) AND InvBroj IS NOT NULL GROUP BY InvBroj"),
                            {ime})
            || !con.execute(s("DELETE FROM OSPromet WHERE Broj IN (SELECT Broj FROM OsDok WHERE Dokument = ?)"), {ime})
            || !con.execute(s("DELETE FROM OsDok WHERE Dokument = ?"), {ime}))
            greska(s("Ranija amortizacija nije obrisana"));
        if (!con.execute(s("INSERT INTO OsDok (Broj, Dokument, Datum, Promena) VALUES (?, ?, ?, ?)"), {broj, ime, D, vrsta}))
            greska(s("Zaglavlje dokumenta"));
        // Lines numbered 1, 2, 3 ... in the order of the inventory numbers,
        // whatever those hold.
        qint64 stavki = 0;
        // An asset with zero depreciation gets no line. The period's last day goes into Datum and
        // its first into DatumDo. The number of rows inserted comes back in stavki for the
        // caller's result.
        if (!con.execute(s("INSERT INTO OSPromet (Broj, RedBroj, InvBroj, Promena, Datum, DatumDo, Iznos, OtpisanaVr, "
                           "OtpisanaVr1) SELECT ?, ROW_NUMBER() OVER (ORDER BY InvBroj), InvBroj, ?, ?, ?, 0, "
                           "Amortizacija, 0 FROM OsObrAm WHERE Amortizacija <> 0"),
                         {broj, vrsta, D, k.obracun.od}, &stavki))
            greska(s("Stavke dokumenta"));
        // Each posted asset's accumulated depreciation becomes the sum of
        // its depreciation lines: those the calculation found, less the
        // replaced ones, plus the new one.  Rows that already hold it are
        // not written again.
        if (!con.execute(s("UPDATE Osn SET OtpisanaVr = x.Suma FROM (SELECT o.InvBroj, "
                           "round_he(COALESCE(o.AmortizacijaStavki, 0) - COALESCE(z.OtpisanaVr, 0) + o.Amortizacija, 2) "
                           "AS Suma FROM OsObrAm o LEFT JOIN OsAmortZamena z ON z.InvBroj = o.InvBroj "
                           "WHERE o.Amortizacija <> 0) x WHERE Osn.InvBroj = x.InvBroj "
                           "AND (Osn.OtpisanaVr IS NULL OR Osn.OtpisanaVr <> x.Suma)")))
            greska(s("Otpisana vrednost sredstava"));
        // The update above serves assets with a new line: 500 found, less 120 replaced, plus 130
        // new, makes 510. This one serves assets that were in the replaced document but have no
        // new line: they take the sum of their remaining depreciation lines, or 0 when none is
        // left. It needs the old lines deleted already and OsAmortZamena still filled.
        if (!con.execute(s("UPDATE Osn SET OtpisanaVr = COALESCE((SELECT round_he(SUM(p.OtpisanaVr), 2) FROM OSPromet p "
                           "WHERE p.InvBroj = Osn.InvBroj AND p.Promena IN (100, 101)), 0) WHERE InvBroj IN "
                           "(SELECT z.InvBroj FROM OsAmortZamena z WHERE NOT EXISTS (SELECT 1 FROM OsObrAm o "
                           "WHERE o.InvBroj = z.InvBroj AND o.Amortizacija <> 0))"))
            || !con.execute(s("DELETE FROM OsAmortZamena")))
            greska(s("Otpisana vrednost sredstava"));
        // Reads the lines just inserted, over the same connection. A refusal there is thrown on
        // here, so the history is rolled back together with the ledger.
        if (k.uGlavnuKnjigu && !KnjiziAmortizacijuGk(con, k.nalog, k.obracun.doDatuma, ime, &razlog))
            throw Odbijeno{razlog};
        // Filled before the commit, from the rows as written; the values hold only when the
        // function returns true.
        if (ishod) {
            ishod->dokument = ime;
            ishod->broj = broj;
            ishod->stavki = int(stavki);
            ishod->ukupno = MojModul::ZaokruziIznos(
                con.scalar(s("SELECT round_he(SUM(OtpisanaVr), 2) FROM OSPromet WHERE Broj = ?"), {broj}), 2);
        }
        if (!t.commit())
            greska(s("Knjiženje nije upisano"));
        return true;
    } catch (const Odbijeno& o) {
        t.rollback();
        if (why)
            *why = o.razlog;
        return false;
    }
}

// Books the document's lines, already in OSPromet, into one order. Everything that can be refused
// from the data alone (order number, date, accounts, empty document) is checked before the lock is
// taken and the first row written. It has its own transaction, lock and look at earlier bookings,
// so it does not depend on KnjiziAmortizaciju having made them.
bool KnjiziAmortizacijuGk(ado::Connection& con, const QString& nalog, const QDate& krajPerioda, const QString& dokument,
                          QString* why)
{
    ado::Transaction t(con);
    try {
        const auto greska = [&con](const QString& sta) { throw Odbijeno{sta + s(": ") + con.lastErrorText()}; };
        if (!t.isActive())
            greska(s("Knjiženje u finansijsko nije započeto"));
        // The number is measured as given, without trimming, so blanks count towards the six
        // characters.
        if (nalog.isEmpty() || nalog.size() > 6)
            throw Odbijeno{s("Broj naloga mora imati od 1 do 6 znakova.")};
        if (!krajPerioda.isValid())
            throw Odbijeno{s("Datum knjiženja nije ispravan.")};
        const QString trosak = app::konta().KontoAmortizacija.trimmed();
        if (trosak.isEmpty())
            throw Odbijeno{s("Konto troška amortizacije nije podešen (Konta, Amortizacija).")};
        // Credits per value-adjustment account and location, debits per
        // location, each a sum of lines already to the cent.
        QMap<QPair<QString, QString>, Money> potrazuje;
        // Each amount goes into both maps, so the order balances by construction. Lines of 100 on
        // account X and 50 on account Y at location 1, and 30 on X at location 2, give three
        // credits (100, 50, 30) and two debits (150, 30), 180 on either side.
        QMap<QString, Money> duguje;
        QSqlQuery q;
        q.setForwardOnly(true);
        // The outer join keeps a line whose asset is no longer in Osn. It arrives without an
        // account and refuses the booking below, where an inner join would silently drop its
        // amount.
        if (!con.select(q, s("SELECT p.InvBroj, o.KontoOtpis, o.Objekat, p.OtpisanaVr FROM OSPromet p JOIN OsDok d "
                             "ON d.Broj = p.Broj LEFT JOIN Osn o ON o.InvBroj = p.InvBroj WHERE d.Dokument = ? "
                             "AND p.Promena IN (100, 101) ORDER BY p.InvBroj"),
                        {dokument}))
            greska(s("Stavke amortizacije"));
        while (q.next()) {
            const QString konto = q.value(1).toString().trimmed(), objekat = q.value(2).toString().trimmed();
            if (konto.isEmpty())
                throw Odbijeno{s("Sredstvo %1 nema konto ispravke vrednosti (Konto otpis).").arg(q.value(0).toString())};
            // Rounded before adding, so both sides add up the same cents; rounding the totals
            // instead could leave them apart.
            const Money iznos = MojModul::ZaokruziIznos(q.value(3), 2);
            potrazuje[{konto, objekat}] += iznos;
            duguje[objekat] += iznos;
        }
        q.finish();
        if (potrazuje.isEmpty())
            throw Odbijeno{s("Dokument %1 nema stavki amortizacije.").arg(dokument)};
        // Starts with the expense account and adds each credit account once. An account can stand
        // under several locations in the map, but the chart of accounts is asked about it a single
        // time.
        QStringList konta{trosak};
        for (auto it = potrazuje.cbegin(); it != potrazuje.cend(); ++it)
            if (!konta.contains(it.key().first))
                konta << it.key().first;
        for (const QString& konto : konta) {
            const QVariant n = con.scalar(s("SELECT COUNT(*) FROM KontniPlan WHERE Konto = ?"), {konto});
            if (!n.isValid())
                greska(s("Kontni plan"));
            if (n.toInt() == 0)
                throw Odbijeno{s("Konto %1 ne postoji u kontnom planu.").arg(konto)};
        }
        // The last day of the period, the same date the history document carries.
        const QDate datum = krajPerioda.addDays(-1);
        const QString zaglavlja = s("tPrometBr"), stavke = s("tPromet");
        if (!db::lockNumbering(con))
            greska(s("Zaglavlje naloga"));
        // Asked with this order's number, so the document's own lines waiting in it do not block;
        // they are deleted a few steps further on.
        bool ok = true;
        const QString zapreka = ZaprekaKnjizenjaAmortizacije(con, dokument, nalog, &ok);
        if (!ok)
            greska(s("Ranija knjiženja amortizacije"));
        if (!zapreka.isEmpty())
            throw Odbijeno{zapreka};
        if (!ledger::dodajZaglavljeNaloga(con, zaglavlja, nalog, datum, kVrstaNaloga))
            greska(s("Zaglavlje naloga"));
        // The document posted again takes the place of its earlier lines.
        if (!con.execute(s("DELETE FROM tPromet WHERE Nalog = ? AND Dokument = ?"), {nalog, dokument}))
            greska(s("Ranije stavke dokumenta"));
        // Read after the delete, so numbering continues from the lines that remain: if the highest
        // is 4, the first new line gets 5. An empty optional means the read failed, which is not
        // the same as an order without lines.
        const std::optional<qint32> poslednji = ledger::najveciRedBrojNaloga(con, stavke, nalog);
        if (!poslednji)
            greska(s("Redni brojevi naloga"));
        qint32 redBroj = *poslednji;
        // Takes the next line number on each call and throws when the row is refused, so the loops
        // below need no checks. The location is written to the RJ column.
        auto upisi = [&](const QString& konto, const QString& objekat, Money d, Money p) {
            ledger::StavkaNaloga st;
            st.Nalog = nalog;
            st.RedBroj = ++redBroj;
            st.Datum = datum;
            st.Konto = konto;
            st.Dokument = dokument;
            st.Duguje = d;
            st.Potrazuje = p;
            st.Promena = kVrstaNaloga;
            st.ostalo = {{s("RJ"), objekat}};
            if (!ledger::upisiStavkuNaloga(con, stavke, st))
                greska(s("Stavka naloga"));
        };
        // QMap runs in key order, so the credits come sorted by account and then location,
        // followed by the debits by location. The same document thus gives its lines in the same
        // order each time.
        for (auto it = potrazuje.cbegin(); it != potrazuje.cend(); ++it)
            upisi(it.key().first, it.key().second, Money(), it.value());
        for (auto it = duguje.cbegin(); it != duguje.cend(); ++it)
            upisi(trosak, it.key(), it.value(), Money());
        // Totals the header only after the last line is in, since lines added later would be
        // missing from its sums.
        if (!ledger::zbirZaglavljaNaloga(con, zaglavlja, nalog))
            greska(s("Zbir naloga"));
        if (!t.commit())
            greska(s("Nalog nije upisan"));
        return true;
    } catch (const Odbijeno& o) {
        // Undoes the header, the deletion of earlier lines and the new lines together, so a
        // refused booking leaves the waiting order as it was.
        t.rollback();
        if (why)
            *why = o.razlog;
        return false;
    }
}

} // namespace vrk::assets
