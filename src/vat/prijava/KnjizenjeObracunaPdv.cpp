/*
 * Posts a monthly VAT return from pdvobr as lines of a ledger order in tPromet, and deletes a
 * return together with its posting. Pripremi loads the amounts and account settings, ponuda turns
 * them into the values a dialog offers, and KnjiziObracun takes the dialog's answers back and
 * writes the order. The number protokol derives from the return's ID is stored in every posted
 * line, and through it posting again, listing orders and deleting find the earlier lines. Posting
 * and deletion each run in one transaction under the numbering lock, so a failure at any step
 * leaves the database as it was.
 */
#include "vat/prijava/KnjizenjeObracunaPdv.h"

#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "ledger/AutomatskiNalog.h"
#include "vat/BrisanjeKnjizenja.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtSql/QSqlQuery>

#include <limits>

namespace vrk::vat {

namespace {

// Thrown to leave a chain of database steps at the first failure. The text is built at the throw,
// so it keeps the connection's error even after a rollback or clearErrors.
struct Prekid
{
    QString tekst;
};

// Keeps a NULL field apart from a zero amount, which lets procitajIzvor tell a missing operand
// from one that is 0.
std::optional<Money> iznos(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return MojModul::NzIznos(v);
}

// A setting with its default when empty; the default is stored only where
// the settings are meant to keep it.
QString podesavanje(const char* sekcija, const char* kljuc, const char* podrazumevano, bool upisi)
{
    QString v = MojModul::IniVrednost(QStringLiteral("GET"), QLatin1String(sekcija), QLatin1String(kljuc));
    if (v.isEmpty()) {
        v = QLatin1String(podrazumevano);
        if (upisi)
            MojModul::IniVrednost(QStringLiteral("WRITE"), QLatin1String(sekcija), QLatin1String(kljuc), v);
    }
    return v;
}

} // namespace

KnjizenjeObracunaPdv::KnjizenjeObracunaPdv(ado::Connection& con, IzgledPrijave izgled, const QString& godina,
                                           const QString& mesec)
    : m_con(con), m_izgled(izgled), m_godina(godina), m_mesec(mesec)
{
}

// Unreadable text gives an invalid QDate, which KnjiziObracun turns into NeispravanDatum.
QDate KnjizenjeObracunaPdv::citajDatum(const QString& tekst)
{
    // The dialog gives the date back in the program's date format, which may
    // carry a two-digit year: read it as every date box is read.
    const std::optional<QDateTime> d = MojModul::ProcitajDatum(tekst.trimmed());
    return d ? d->date() : QDate();
}

// An empty result means the return does not exist, while a failed read throws Prekid, so a caller
// must handle both. Values are taken by their position in the SELECT, so a column added in the
// middle shifts every index below, including the 9 and 10 in the loop.
std::optional<IzvorKnjizenja> KnjizenjeObracunaPdv::procitajIzvor()
{
    QSqlQuery q;
    if (!m_con.select(q,
                      QStringLiteral("SELECT 'PDV ' || Mesec || '/' || Godina AS Dokument, Mesec, ID, Polje18, Polje14, "
                                     "Polje20, Polje22, Polje23, Polje15, Polje16, Polje17 FROM pdvobr WHERE Godina = ? AND Mesec = ?"),
                      {m_godina, m_mesec}))
        throw Prekid{QStringLiteral("Obračun nije pročitan: ") + m_con.lastErrorText()};
    if (!q.next())
        return std::nullopt;
    IzvorKnjizenja r;
    r.Dokument = q.value(0).toString();
    r.Mesec = q.value(1).toString();
    r.Id = q.value(2).toInt();
    r.Izlazni = iznos(q.value(3));
    // The difference is taken only when both fields are filled. With Polje14 = 1000, Polje20 =
    // 200, Polje16 = 50 and Polje17 NULL, Ulazni becomes 800 and then 850.
    const std::optional<Money> p14 = iznos(q.value(4)), p20 = iznos(q.value(5));
    if (p14 && p20)
        r.Ulazni = *p14 - *p20;
    // The input VAT of foreign persons' services and the flat-rate
    // compensation were debited to the input VAT account as well: closed with
    // the domestic input VAT, so that the order balances as the return does
    // (output VAT less every input field but imports is the VAT due).
    for (const int i : {9, 10})
        if (const std::optional<Money> p = iznos(q.value(i)); p && !p->isZero())
            r.Ulazni = r.Ulazni.value_or(Money()) + *p;
    r.Obaveza = iznos(q.value(6));
    r.Kredit = iznos(q.value(7));
    r.Uvozni = iznos(q.value(8));
    return r;
}

// Returns false both when there is no return for the month and when reading fails, but only the
// failure is reported to the user here.
bool KnjizenjeObracunaPdv::Pripremi()
{
    // Cleared first, so that a failed reload cannot leave the previous amounts marked as ready.
    m_pripremljeno = false;
    try {
        const std::optional<IzvorKnjizenja> r = procitajIzvor();
        if (!r)
            return false;
        m_izvor = *r;
    } catch (const Prekid& p) {
        MojModul::PrijaviGresku(QStringLiteral("KnjiziObracun"), -2147217900, p.tekst, true, true, &m_con);
        m_con.clearErrors();
        return false;
    }
    m_pdv48 = podesavanje("Konta", "PDV48", "4700", false);
    m_pdv28 = podesavanje("Konta", "PDV28", "2700", false);
    m_porezObav = podesavanje("Konta", "PorezObav", "4790", true);
    m_porezPdvKrdit = podesavanje("Konta", "PorezPdvKrdit", "2790", true);
    m_vrstaPromene = podesavanje("PDV", "VrstaPromene", "5", true);
    m_pripremljeno = true;
    return true;
}

// The order of the seven values is a contract with KnjiziObracun, which reads them back by index:
// 0 date, 1 order, 2 document, 3 and 4 the output and input VAT accounts, 5 and 6 the accounts for
// VAT due and VAT credit. Call it after a successful Pripremi, which fills the members used here.
DijalogKnjizenja KnjizenjeObracunaPdv::ponuda() const
{
    // The last day of the return's month.
    const QDate prvi = QDate::fromString(m_godina + QLatin1Char('-') + m_izvor.Mesec + QStringLiteral("-01"),
                                         QStringLiteral("yyyy-MM-dd"));
    // Stepping a month forward and a day back handles months of any length: 2025-02-01 goes to
    // 2025-03-01 and then to 28.02.2025. If year and month form no date, the dialog is offered an
    // empty one.
    const QString datum = prvi.isValid() ? prvi.addMonths(1).addDays(-1).toString(QStringLiteral("dd.MM.yyyy")) : QString();
    return {datum,   QStringLiteral("PDV") + m_izvor.Mesec, m_izvor.Dokument, m_pdv48, m_pdv28, m_porezObav,
            m_porezPdvKrdit};
}

KrajKnjizenjaObracuna KnjizenjeObracunaPdv::KnjiziObracun(const DijalogKnjizenja& d)
{
    // Returns Greska so that a failing check can report and leave in a single statement.
    const auto prijavi = [this](const QString& tekst) {
        MojModul::PrijaviGresku(QStringLiteral("KnjiziObracun"), -2147217900,
                                QStringLiteral("Obračun nije proknjižen: ") + tekst, true, true, &m_con);
        m_con.clearErrors();
        return KrajKnjizenjaObracuna::Greska;
    };
    if (!m_pripremljeno && !Pripremi())
        return KrajKnjizenjaObracuna::NemaObracuna;
    const QDate datum = citajDatum(d[0]);
    if (!datum.isValid()) {
        MojModul::PrikaziPoruku(QStringLiteral("Neispravan datum"), MsgInformation);
        return KrajKnjizenjaObracuna::NeispravanDatum;
    }
    const QString nalog = d[1].trimmed();
    // The order number is kept in six characters.
    if (nalog.isEmpty() || nalog.size() > 6)
        return prijavi(QStringLiteral("broj naloga mora imati od 1 do 6 znakova."));
    bool ok = false;
    const int vrsta = m_vrstaPromene.trimmed().toInt(&ok);
    // The value must fit a signed 16-bit integer, so 32768 is refused just like text that is not a
    // number.
    if (!ok || vrsta < std::numeric_limits<qint16>::min() || vrsta > std::numeric_limits<qint16>::max())
        return prijavi(QStringLiteral("vrsta promene \"%1\" iz podešavanja PDV nije ceo broj.").arg(m_vrstaPromene));
    const qint32 kljuc = protokol(m_izvor.Id);
    const QDate L = datum.addDays(1);
    app::Opcije& o = app::opcije();
    // Decided once, before the transaction, because both the Period update and the remembered
    // option depend on it. The lock date only moves forward: posting on 28.02.2025 gives L =
    // 01.03.2025, and a PdvDatumDo already at 01.04.2025 stays.
    const bool pomeriZakljucavanje = o.Zakljucaj && L > o.PdvDatumDo;

    ado::Transaction t(m_con);
    try {
        // Never returns normally: the throw skips the remaining steps and lands in the catch
        // below, which rolls back.
        const auto greska = [this](const QString& sta) { throw Prekid{sta + QStringLiteral(": ") + m_con.lastErrorText()}; };
        if (!t.isActive())
            greska(QStringLiteral("knjiženje nije moguće započeti"));
        // Two workstations posting into one order must not take the same
        // line numbers.
        if (!db::lockNumbering(m_con))
            greska(QStringLiteral("knjiženje je zauzeto na drugom računaru"));
        // The amounts as they stand now, not as the dialog was offered.
        const std::optional<IzvorKnjizenja> r = procitajIzvor();
        if (!r)
            throw Prekid{QStringLiteral("obračun za mesec %1 više ne postoji.").arg(m_mesec)};
        m_izvor = *r;

        bool postojalo = false;
        if (!ledger::dodajZaglavljeNaloga(m_con, QStringLiteral("tPrometBr"), nalog, datum, vrsta, &postojalo))
            greska(QStringLiteral("zaglavlje naloga nije upisano"));
        // The newer layout takes the whole order over: none of its lines
        // has reached the ledger yet.
        if (postojalo && m_izgled == IzgledPrijave::Od2025
            && !m_con.execute(QStringLiteral("DELETE FROM tPromet WHERE Nalog = ?"), {nalog}))
            greska(QStringLiteral("stavke naloga nisu obrisane"));
        // Read before the return's earlier lines are deleted, so new numbers continue after those
        // too. If they held numbers 2 and 3 in this order and 3 was the highest, the new lines
        // start at 4.
        const std::optional<qint32> m = ledger::najveciRedBrojNaloga(m_con, QStringLiteral("tPromet"), nalog);
        if (!m)
            greska(QStringLiteral("redni brojevi naloga nisu pročitani"));
        // The orders an earlier posting of the return went into keep their
        // headers with the lines left to them.
        QStringList nalozi{nalog};
        {
            // Has to run before the DELETE below, which removes the very rows that name these
            // orders.
            QSqlQuery q;
            if (!m_con.select(q, QStringLiteral("SELECT DISTINCT Nalog FROM tPromet WHERE Protokol = ?"), {kljuc}))
                greska(QStringLiteral("ranije knjiženje obračuna nije pročitano"));
            while (q.next())
                if (!nalozi.contains(q.value(0).toString()))
                    nalozi << q.value(0).toString();
        }
        // Makes posting again replace the earlier lines instead of doubling them, even when they
        // sit in a different order.
        if (!m_con.execute(QStringLiteral("DELETE FROM tPromet WHERE Protokol = ?"), {kljuc}))
            greska(QStringLiteral("ranije knjiženje obračuna nije obrisano"));

        struct Red
        {
            std::optional<Money> iznos;
            QString konto;
            bool duguje;
        };
        // VAT accounts are closed on the side opposite to their balance, and the difference goes
        // to VAT due or VAT credit. With output 1000, input 600, import 100 and due 300, the debit
        // is 1000 and the credits are 600 + 100 + 300 = 1000.
        const Red redovi[] = {{m_izvor.Ulazni, d[4], false},
                              {m_izvor.Izlazni, d[3], true},
                              {m_izvor.Uvozni, QStringLiteral("2740"), false},
                              {m_izvor.Obaveza, d[5], false},
                              {m_izvor.Kredit, d[6], true}};
        qint32 redBroj = *m;
        for (const Red& red : redovi) {
            // Skipped before the number is raised, so empty amounts leave no gaps in the line
            // numbers.
            if (!red.iznos || red.iznos->isZero())
                continue;
            ledger::StavkaNaloga s;
            s.Nalog = nalog;
            s.RedBroj = ++redBroj;
            s.Datum = datum;
            s.Konto = red.konto.trimmed();
            s.Dokument = d[2];
            // The amount goes to one side and zero to the other; a negative amount keeps its side
            // and its sign.
            s.Duguje = red.duguje ? *red.iznos : Money();
            s.Potrazuje = red.duguje ? Money() : *red.iznos;
            s.Promena = vrsta;
            s.Protokol = kljuc;
            s.ostalo << qMakePair(QStringLiteral("Opis"), QVariant(QStringLiteral("Obračun PDV")));
            if (!ledger::upisiStavkuNaloga(m_con, QStringLiteral("tPromet"), s))
                greska(QStringLiteral("stavka %1 (konto %2) nije upisana").arg(redBroj).arg(s.Konto));
        }
        // Their headers stay, as the return's own does when it posts nothing.
        for (const QString& n : std::as_const(nalozi))
            if (!ledger::uskladiZaglavljeNaloga(m_con, QStringLiteral("tPrometBr"), n, false))
                greska(QStringLiteral("zaglavlje naloga %1 nije usklađeno sa stavkama").arg(n));
        if (!m_con.execute(QStringLiteral("UPDATE pdvobr SET Zakljucen = 1 WHERE ID = ?"), {m_izvor.Id}))
            greska(QStringLiteral("obračun nije zaključen"));
        if (pomeriZakljucavanje
            && !m_con.execute(QStringLiteral("UPDATE Period SET PdvDatumDo = ? WHERE Godina = ?"),
                              {QDateTime(L, QTime(0, 0)), app::appState().Godina.toInt()}))
            greska(QStringLiteral("datum zaključavanja PDV nije pomeren"));
        if (!t.commit())
            greska(QStringLiteral("knjiženje nije završeno"));
    } catch (const Prekid& p) {
        // A failed commit arrives here too. The rollback comes before the report, so the
        // transaction is not held open while the error is being handled.
        t.rollback();
        return prijavi(p.tekst);
    }
    // The remembered lock date follows only what was stored.
    if (pomeriZakljucavanje)
        o.PdvDatumDo = L;
    MojModul::PrikaziPoruku(QStringLiteral("Kreiran nalog za knjiženje ") + nalog, MsgInformation);
    return KrajKnjizenjaObracuna::Proknjizeno;
}

// Works from its arguments alone, so no prepared return is needed to ask which orders hold a
// posting.
std::optional<QStringList> KnjizenjeObracunaPdv::naloziKnjizenja(ado::Connection& con, qint32 id)
{
    return naloziKljuca(con, protokol(id));
}

// The first failing step clears ok and the later ones are skipped, so greska describes the step
// that stopped the deletion.
bool KnjizenjeObracunaPdv::BrisiObracun(ado::Connection& con, qint32 id)
{
    QString greska;
    ado::Transaction t(con);
    bool ok = t.isActive();
    if (!ok)
        greska = QStringLiteral("brisanje nije moguće započeti");
    if (ok && !db::lockNumbering(con)) {
        ok = false;
        greska = QStringLiteral("knjiženje je zauzeto na drugom računaru");
    }
    if (ok)
        ok = brisiKnjizenjeKljuca(con, protokol(id), &greska);
    qint64 obrisano = 0;
    // Exactly one row must go. If the return has already disappeared, obrisano is 0 and the
    // removal of its ledger lines is rolled back as well.
    if (ok && (!con.execute(QStringLiteral("DELETE FROM pdvobr WHERE ID = ?"), {id}, &obrisano) || obrisano != 1)) {
        ok = false;
        greska = QStringLiteral("obračun nije obrisan: ") + con.lastErrorText();
    }
    if (ok && !t.commit()) {
        ok = false;
        greska = QStringLiteral("brisanje nije završeno: ") + con.lastErrorText();
    }
    if (!ok) {
        t.rollback();
        MojModul::PrijaviGresku(QStringLiteral("BrisiObracun"), -2147217900,
                                QStringLiteral("Obračun nije obrisan: ") + greska, true, true, &con);
        con.clearErrors();
    }
    return ok;
}

} // namespace vrk::vat
