/*
 * Reads and keeps the general ledger for one working object: balances, line numbers, header
 * totals, renumbering, copying of orders and the finance settings. napravi opens the object's own
 * connection, attaches an account object and loads the settings before handing the object out.
 * Tabela0 picks the line table, and its header table is the same name with "Br" added. The order
 * number, period, business unit and caller's recordsets are kept as state, so they must be set
 * before the methods that read them. RedBroj and KopirajNalog work on the program's shared
 * connection in db::runState(), while Zakljuci and Prenumer take a connection as argument.
 */
#include "ledger/Finansijsko.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "core/settings/SettingsFiles.h"
#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/SqlLiterals.h"
#include "db/Vrednosti.h"
#include "db/Views.h"
#include "db/template/WorkingTemplate.h"
#include "ledger/Konto.h"
#include "ledger/modFinansijsko.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/settings/Registry.h"
#include "ui/dialogs/PrikaziPoruku.h"

namespace vrk::ledger {

namespace {

// One hook serves every Finansijsko object. The static inside the function is built on first use,
// so the hook can be set however early the program starts registering it.
Finansijsko::IosKuka& iosKuka()
{
    static Finansijsko::IosKuka k;
    return k;
}

// Only the three line tables of the ledger are ever named in SQL.
bool dozvoljenaTabela(const QString& t)
{
    // A table name cannot be bound as a value and has to be spliced into the statement text, so
    // the methods that build SQL from Tabela0 or from an argument ask here first. Case is ignored:
    // "promet" passes as well as "Promet", while the header name "PrometBr" does not.
    for (const char* ime : {"Nalog", "tPromet", "Promet"})
        if (t.compare(QLatin1String(ime), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Turns null or an unreadable amount into zero. SaldoK and SaldoK1 read their main sums with
// ProcitajIznos itself, because there an unreadable amount must end in false and not in a zero
// balance.
Money iznos(const QVariant& v) { return MojModul::ProcitajIznos(v).value_or(Money()); }

Money apsolutno(Money m) { return m < Money() ? -m : m; }

// The period's condition on a ledger line's date.  The embedded database
// gives a date column numeric affinity, so every comparison with the bound
// date text first tries to read that text as a number, for each line of a
// balance; the column taken without its affinity compares as text at once.
// A date text is never a number, so the answer is the same.
QString uslovPerioda(const ado::Connection& c)
{
    // The two placeholders are the first and the last moment of the period, in that order; a
    // caller appends both dates to its values right after adding this text, or the later values
    // shift.
    return c.dialect() == ado::Dialect::Sqlite ? QStringLiteral(" AND +Datum >= ? AND +Datum <= ?")
                                               : QStringLiteral(" AND Datum >= ? AND Datum <= ?");
}

} // namespace

Finansijsko::Finansijsko() = default;

// Creation can fail, and a constructor could not answer with a reason, so the object is built here
// step by step. Null comes back when the connection or the account object cannot be made; why may
// be null when the caller needs no text.
std::unique_ptr<Finansijsko> Finansijsko::napravi(QString* why, ado::Connection* radna)
{
    std::unique_ptr<Finansijsko> f(new Finansijsko());
    f->m_con = std::make_unique<ado::Connection>();
    if (db::runState().KonekcijaBaze.isEmpty() || !f->m_con->open(db::runState().KonekcijaBaze)) {
        // A server away is told in the connection's own words.
        if (why)
            *why = ado::Connection::isServerAwayText(f->m_con->lastErrorText()) ? f->m_con->lastErrorText()
                                                                              : tekstGreskeOtvaranja();
        return nullptr;
    }
    f->m_konto = Konto::napravi(why);
    if (!f->m_konto)
        return nullptr;
    // The account object is also published for the whole program through a bare pointer; ownership
    // stays in m_konto, and the destructor withdraws the pointer.
    postaviCKonto(f->m_konto.get());
    connect(f->m_konto.get(), &Konto::Promenjen, f.get(), &Finansijsko::PromenjenKonto);
    // Loading the settings may create SetupFin or insert its first row. With radna given, those
    // writes go through the caller's connection and belong to whatever transaction is open on it.
    f->OpcijeFinUcitaj(radna ? *radna : *f->m_con);
    return f;
}

Finansijsko::~Finansijsko()
{
    // Another Finansijsko may have published its own account object since, so the pointer is
    // cleared only while it still names this one.
    if (m_konto && cKonto() == m_konto.get())
        postaviCKonto(nullptr);
}

// Brings UplateK to the current layout without losing data: a missing table is created, an old
// layout is replaced only when it holds no rows, and any other table stays as found.
void Finansijsko::KreirajUplateK()
{
    ado::Connection& c = *m_con;
    const QStringList kolone = db::catalogColumns(c, QStringLiteral("UplateK"));
    if (!kolone.isEmpty()) {
        // The fourth column tells the layouts apart. A table with fewer than four columns gives an
        // empty name here, so it counts as the old layout and its rows are counted next.
        if (kolone.value(3).compare(QStringLiteral("Konto"), Qt::CaseInsensitive) == 0
            || MojModul::NzCeo(c.scalar(QStringLiteral("SELECT COUNT(*) FROM UplateK"))) > 0) {
            c.clearErrors();
            return;
        }
        // A table that will not go keeps its layout, which the caller's probe tells again.
        (void)c.execute(QStringLiteral("DROP TABLE UplateK"));
    }
    db::createTableIfMissing(c, db::templates::uplateKTable());
    c.clearErrors();
}

void Finansijsko::postaviIosKuku(IosKuka k) { iosKuka() = std::move(k); }

// The hook gets this object and the member's name, so one function can serve all the calls below.
// With no hook set, each of them answers false.
bool Finansijsko::ioskuka(const QString& clan) { return iosKuka() ? iosKuka()(*this, clan) : false; }
bool Finansijsko::Ios2() { return ioskuka(QStringLiteral("Ios2")); }
bool Finansijsko::Ios2(const QString& sKonto, const QString& sOdPartnera, const QString& sDoPartnera,
                       const QDate& dOdd, const QDate& dDod, const QDate& dVal, int Zatvara)
{
    // The hook's signature has no room for arguments, so they travel in this field and must be
    // stored before the call. Ios2() without arguments leaves the field as the last call set it.
    Ios2Argumenti = {sKonto, sOdPartnera, sDoPartnera, dOdd, dDod, dVal, Zatvara};
    return ioskuka(QStringLiteral("Ios2"));
}
bool Finansijsko::IOS() { return ioskuka(QStringLiteral("IOS")); }
bool Finansijsko::IOSN() { return ioskuka(QStringLiteral("IOSN")); }
bool Finansijsko::IOSPoveziUplate() { return ioskuka(QStringLiteral("IOSPoveziUplate")); }

bool Finansijsko::IOS(const Money& dug, const Money& pot)
{
    // As with Ios2, the amounts reach the hook through fields of the object, and they keep their
    // values after the call.
    IosDuguje = dug;
    IosPotrazuje = pot;
    return IOS();
}

bool Finansijsko::IOSN(const Money& dug, const Money& pot, bool bIos_)
{
    IosDuguje = dug;
    IosPotrazuje = pot;
    IosbIos = bIos_;
    return IOSN();
}

void Finansijsko::setRecordset(std::unique_ptr<ado::Recordset> rs) { m_recordset = std::move(rs); }

// ---- account, partner, name ------------------------------------------------------------

void Finansijsko::setKonto(const QString& v)
{
    m_kontoSifra = v;
    // An object can also get its account here and not from napravi, so the new one is published
    // and connected in the same way.
    if (!m_konto) {
        m_konto = std::make_unique<Konto>();
        postaviCKonto(m_konto.get());
        connect(m_konto.get(), &Konto::Promenjen, this, &Finansijsko::PromenjenKonto);
    }
    // Naziv comes through here on each call with a code set, so an account already loaded under
    // the same code is left alone. An empty name counts as not loaded, and the code is set again.
    if (m_konto->konto() != m_kontoSifra || m_konto->NazivKonta().isEmpty())
        m_konto->setKonto(m_kontoSifra);
}

void Finansijsko::setPartner(const QString& v)
{
    m_partnerSifra = v;
    if (!m_partner) {
        // Two partner objects take part: the program's shared one and this object's own. When the
        // shared one changes, the own one is refreshed before the signal goes out, so that
        // listeners read fresh data. The guard keeps the connection from being made twice, and
        // with this as its context it ends together with the object.
        if (!m_lokPartner) {
            m_lokPartner = master::cPartner();
            if (m_lokPartner)
                connect(m_lokPartner.data(), &master::Partner::promenjen, this, [this] {
                    if (m_partner)
                        m_partner->Refresh(QString());
                    emit PromenjenPartner();
                });
        }
        m_partner = master::Partner::napravi();
        if (m_partner)
            connect(m_partner.get(), &master::Partner::promenjen, this, &Finansijsko::PromenjenPartner);
    }
    if (m_partner) {
        m_partner->setPartner(m_partnerSifra);
        // The code is read back from the partner object, so what is kept here is the form that
        // object settled on, which may differ from the text passed in.
        m_partnerSifra = m_partner->partner();
    }
}

// Gives the code cut to the configured length, without changing the stored one. With DuzinaPartner
// 5, "1234567" is answered as "12345"; a length of zero, or the option OpcijaOmra, gives the whole
// code.
QString Finansijsko::partner() const
{
    if (app::opcije().OpcijaOmra)
        return m_partnerSifra;
    const int n = app::konfiguracija().DuzinaPartner;
    return n > 0 ? m_partnerSifra.left(n) : m_partnerSifra;
}

QString Finansijsko::Naziv()
{
    if (m_kontoSifra.isEmpty()) {
        m_naziv.clear();
        return m_naziv;
    }
    setKonto(m_kontoSifra);
    // On an account kept by partner the name shown is the partner's. When no partner code is set,
    // control falls through to the account's own name below.
    if (m_konto->Analitika()) {
        if (!m_partner)
            m_partner = master::Partner::napravi();
        if (!m_partner)
            return QStringLiteral("?");
        if (!m_partnerSifra.isEmpty()) {
            if (m_partner->partner() != m_partnerSifra)
                m_partner->setPartner(m_partnerSifra);
            m_naziv = m_partner->NazivPartnera();
            return m_naziv;
        }
    }
    m_naziv = m_konto->NazivKonta();
    return m_naziv;
}

// Sets the object up from the rows its two recordsets stand on. The order number and date come
// from the header even for a new line; account and partner are then emptied. Without a header row,
// or with a null number in it, the former number and date stay and account and partner are emptied
// too.
void Finansijsko::StavkaIni(bool Nova)
{
    bool greska = !rsPrometBr || rsPrometBr->eof() || rsPrometBr->bof();
    if (!greska) {
        const QVariant nalog = rsPrometBr->value(QStringLiteral("Nalog"));
        greska = nalog.isNull();
        if (!greska) {
            m_brojNaloga = nalog.toString();
            m_datumNaloga = MojModul::NzDatum(rsPrometBr->value(QStringLiteral("DatumNaloga")));
        }
    }
    if (greska || !rsPromet || rsPromet->eof() || rsPromet->bof() || Nova) {
        setKonto(QString());
        setPartner(QString());
        return;
    }
    setKonto(MojModul::NzTekst(rsPromet->value(QStringLiteral("Konto"))));
    setPartner(MojModul::NzTekst(rsPromet->value(QStringLiteral("Partner"))));
}

void Finansijsko::Stavka(bool Nova)
{
    // The fields must be filled before the form opens, since the form gets this object itself and
    // reads its state.
    StavkaIni(Nova);
    // The pointers travel as void*, so the form has to take them out in the same order and cast
    // them back to exactly these types.
    app::otvoriFormu(QStringLiteral("frmFinStavkeNaloga"),
                     {QVariant::fromValue<void*>(this), QVariant::fromValue<void*>(rsPromet), Nova}, true);
}

void Finansijsko::PrikazKartice()
{
    // The form gets a bare pointer while this object keeps the ownership. setRecordset destroys
    // the recordset it replaces, so it must not be called while the form still reads this one.
    app::otvoriFormu(QStringLiteral("frmBrows"), {QVariant::fromValue<void*>(m_recordset.get()), NaslovKartice}, false);
}

// ---- business unit -----------------------------------------------------------------

ado::Recordset* Finansijsko::rsObjekat()
{
    // The list of locations is opened once and kept; later calls get the same recordset until it
    // is closed. A failed open stores nothing, so the next call tries again. setRj reads columns 0
    // and 3 by position, so the order of the columns in this SELECT matters.
    if (!m_objekat || !m_objekat->isOpen()) {
        auto rs = std::make_unique<ado::Recordset>();
        if (!rs->open(QStringLiteral("SELECT Objekat, Naziv, Tip, PrCentar FROM Objekat ORDER BY Objekat"), *m_con,
                      ado::CursorType::Static, ado::LockType::ReadOnly))
            return nullptr;
        m_objekat = std::move(rs);
    }
    return m_objekat.get();
}

QString Finansijsko::Rj()
{
    // A code means nothing without the list of locations, so when the list cannot be opened the
    // stored code is dropped too.
    if (!rsObjekat()) {
        m_rj.clear();
        return QString();
    }
    return m_rj;
}

// Sets the unit's code and all that follows from it. The profit centre mark and the member list
// are reset first, so they are filled only for a row found with Tip 11. An empty or unknown code
// leaves a warning text in RJNaziv, and an ordinary location takes its centre from PrCentar.
void Finansijsko::setRj(const QString& v)
{
    ado::Recordset* rs = rsObjekat();
    m_rj = v;
    bjeProfitniCentar = false;
    m_objektiPC.clear();
    if (v.trimmed().isEmpty()) {
        m_rj.clear();
        RJNaziv = QStringLiteral("-! nije unet !!!");
        RJProfitniCentar = QStringLiteral(".");
        return;
    }
    if (!rs) {
        MojModul::PrijaviGresku(QStringLiteral("RJ:PropertyLet"), 0, m_con->lastErrorText(), true, false);
        return;
    }
    bool nadjen = false;
    // The break leaves the recordset standing on the row found, and the name, type and centre
    // below are read from that row.
    if (rs->recordCount() > 0)
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            if (MojModul::NzTekst(rs->value(QStringLiteral("Objekat"))) == m_rj) {
                nadjen = true;
                break;
            }
    if (!nadjen) {
        RJNaziv = QStringLiteral("-! neispravna sifra PJ/PC !-");
        RJProfitniCentar.clear();
        return;
    }
    RJNaziv = MojModul::NzTekst(rs->value(QStringLiteral("Naziv")));
    if (MojModul::NzCeo(rs->value(QStringLiteral("Tip"))) == 11) {
        RJProfitniCentar = m_rj;
        bjeProfitniCentar = true;
    } else {
        RJProfitniCentar = MojModul::NzTekst(rs->value(QStringLiteral("PrCentar")));
        return;
    }
    // The profit centre first, then its member locations by code.
    auto navod = [](QString s) { return QLatin1Char('\'') + s.replace(u'\'', QStringLiteral("''")) + QLatin1Char('\''); };
    // The list is meant to stand inside an SQL IN condition, so each code is quoted and inner
    // quotes are doubled. Centre 10 with locations 11 and 12 gives '10','11','12'.
    QStringList lista{navod(m_rj)};
    for (qint64 i = 0; i < rs->recordCount(); ++i) {
        const QString obj = MojModul::NzTekst(rs->valueAt(i, 0));
        // The centre opened the list already, so a centre that names itself in PrCentar is not
        // added a second time.
        if (MojModul::NzTekst(rs->valueAt(i, 3)) == m_rj && obj != m_rj)
            lista << navod(obj);
    }
    m_objektiPC = lista.join(u',');
}

// ---- period ---------------------------------------------------------------------------

namespace {
QDate datumIli(const QDateTime& v, const QDate& inace)
{
    // A bare time (the zero date) or an invalid value takes the default.
    if (!v.isValid() || !v.date().isValid() || v.date() == QDate(1899, 12, 30))
        return inace;
    return v.date();
}
} // namespace

// A missing limit becomes a far date, so the balance queries can always bind both ends of the
// period and need no form without dates.
void Finansijsko::setOdDat(const QDateTime& v) { m_odDat = datumIli(v, QDate(1990, 1, 1)); }
void Finansijsko::setDoDat(const QDateTime& v) { m_doDat = datumIli(v, QDate(2090, 12, 31)); }
void Finansijsko::setDoValute(const QDateTime& v)
{
    m_doValute = datumIli(v, QDate(2090, 12, 31));
    // The SQL text of this date is made once, here, so m_doValute must not be changed without it.
    // The texts of the period's two ends are built on each call instead.
    m_strDoValute = MojModul::SqlDatum(m_doValute, false, 0);
}
QString Finansijsko::strOdd() const { return MojModul::SqlDatum(m_odDat, false, 0); }
QString Finansijsko::strDod() const { return MojModul::SqlDatum(m_doDat, true, 0); }

// ---- balances -------------------------------------------------------------------------

bool Finansijsko::SaldoK(const QString& sKonto, const QString& sPartner, bool bPocSt, const QString& mvRJ,
                         const QString& mvRjDo)
{
    Q_UNUSED(mvRjDo);
    // Zeroed before anything can fail, so false never leaves the sums of an earlier account
    // behind. An account without lines in the period answers true with both sums zero.
    cDuguje = cPotrazuje = Money();
    if (!dozvoljenaTabela(Tabela0))
        return false;
    // Dates bound: SQLite keeps them as ISO text, so the day's end carries the last second.
    // Every account whose code begins with sKonto, as a range of codes so
    // that the account index serves it (a trial balance asks for each
    // account of the chart); codes compare as bytes on both databases.
    QString sql = QStringLiteral("SELECT SUM(Duguje), SUM(Potrazuje) FROM %1 WHERE Konto >= ?").arg(Tabela0);
    QVariantList p{sKonto};
    if (!sKonto.isEmpty()) {
        QString gornja = sKonto;
        // The last character raised by one gives the first code past the prefix. For "204" the
        // range is from "204" up to but without "205", so 204, 2040 and 20499 are in and 205 is
        // out. An empty code has no last character and takes no upper limit.
        gornja.back() = QChar(gornja.back().unicode() + 1);
        sql += QStringLiteral(" AND Konto < ?");
        p << gornja;
    }
    // The partner comes first: when one is given, the business unit plays no part. The code is a
    // prefix here too, so "12" also takes "123".
    if (!sPartner.isEmpty()) {
        sql += QStringLiteral(" AND Partner LIKE ?");
        p << sPartner + QLatin1Char('%');
    } else if (!mvRJ.isEmpty()) {
        // The object's own range, as the report members use it.
        sql += QStringLiteral(" AND RJ >= ? AND RJ <= ?");
        p << m_rj << (m_rjDo.isEmpty() ? m_rj : m_rjDo);
    }
    sql += uslovPerioda(*m_con);
    // The values must follow the order of the placeholders: accounts, partner or unit, then the
    // period. The end is the last second of the day, so lines that carry a time on that day are
    // still counted.
    p << m_odDat << QDateTime(m_doDat, QTime(23, 59, 59));
    // Without the opening balance, lines with Promena 0 are left out. COALESCE keeps the lines
    // where Promena is null: a plain comparison with null is not true, and they would drop out of
    // the sum.
    if (!bPocSt)
        sql += QStringLiteral(" AND COALESCE(Promena, -1) <> 0");
    ado::Recordset rs;
    if (!rs.open(sql, *m_con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, p))
        return false;
    if (rs.eof())
        return true;
    const QVariant d = rs.value(0), c = rs.value(1);
    // A SUM over no rows still returns one row, holding nulls, so the eof test above does not
    // catch an account without lines.
    if (d.isNull() && c.isNull())
        return true;
    const auto md = MojModul::ProcitajIznos(d), mc = MojModul::ProcitajIznos(c);
    if (!md || !mc)
        return false;
    cDuguje = *md;
    cPotrazuje = *mc;
    return true;
}

// The balance of exactly one account and, if given, exactly one partner, where SaldoK takes all
// codes with the given beginning. With a partner and the opening balance included, it also fills
// cDugujeUValuti; in other cases that field keeps its earlier value.
bool Finansijsko::SaldoK1(const QString& sKonto, const QString& sPartner, bool bPocSt)
{
    const Money staroD = cDuguje;
    Q_UNUSED(staroD);
    cDuguje = cPotrazuje = Money();
    if (!dozvoljenaTabela(Tabela0))
        return false;
    QString sql = QStringLiteral("SELECT SUM(Duguje), SUM(Potrazuje) FROM %1 WHERE Konto = ?").arg(Tabela0);
    QVariantList p{sKonto};
    if (!sPartner.isEmpty()) {
        sql += QStringLiteral(" AND Partner = ?");
        p << sPartner;
    }
    sql += uslovPerioda(*m_con);
    p << m_odDat << QDateTime(m_doDat, QTime(23, 59, 59));
    if (!bPocSt)
        sql += QStringLiteral(" AND COALESCE(Promena, -1) <> 0");
    {
        // The inner block closes this recordset before the second query opens on the same
        // connection.
        ado::Recordset rs;
        if (!rs.open(sql, *m_con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, p))
            return false;
        if (rs.eof() || (rs.value(0).isNull() && rs.value(1).isNull()))
            return true;
        const auto md = MojModul::ProcitajIznos(rs.value(0)), mc = MojModul::ProcitajIznos(rs.value(1));
        if (!md || !mc)
            return false;
        cDuguje = *md;
        cPotrazuje = *mc;
    }
    if (!sPartner.isEmpty() && bPocSt) {
        // Overdue: what falls due before today, the same on both databases.
        ado::Recordset rs;
        // The overdue debit is measured against today and not against the period set in the
        // object, so the period's dates are not bound here. A line due today is not overdue yet.
        if (!rs.open(QStringLiteral("SELECT SUM(Duguje) FROM %1 WHERE Konto = ? AND Partner = ? AND Valuta < ?")
                         .arg(Tabela0),
                     *m_con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly,
                     {sKonto, sPartner, QDate::currentDate()})) {
            // The balances were already read, but false must not come with half a result, so they
            // go back to zero.
            cDuguje = cPotrazuje = Money();
            return false;
        }
        cDugujeUValuti = rs.eof() ? Money() : iznos(rs.value(0));
    }
    return true;
}

// ---- line numbers, header totals, renumbering ----------------------------------------------

qint32 Finansijsko::RedBroj(bool)
{
    // The shared connection is preferred because it also sees lines it has itself written and not
    // yet committed; m_con would miss them and give out a number in use.
    ado::Connection* con = db::runState().conBaza ? db::runState().conBaza : m_con.get();
    ado::Recordset rs;
    if (!dozvoljenaTabela(Tabela0)
        || !rs.open(QStringLiteral("SELECT MAX(RedBroj) FROM %1 WHERE Nalog = ?").arg(Tabela0), *con,
                    ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {m_brojNaloga})) {
        // When the table cannot be read, numbering goes on from the last number this object gave.
        return ++m_poslednjiRedBroj;
    }
    // An order without lines starts at 1; with a highest number of 7 the answer is 8. Nothing is
    // reserved: until a line is stored, the next call gives the same number.
    if (rs.eof() || rs.value(0).isNull())
        m_poslednjiRedBroj = 1;
    else
        m_poslednjiRedBroj = rs.value(0).toInt() + 1;
    return m_poslednjiRedBroj;
}

// Recomputes the totals of order m_brojNaloga from its lines and writes them to the header. The
// return value is the closed mark, not success: false can mean an open difference or a failure,
// and only upisano tells the two apart.
bool Finansijsko::Zakljuci(ado::Connection* con, bool* upisano)
{
    if (upisano)
        *upisano = false;
    ado::Connection& c = con ? *con : *m_con;
    if (!dozvoljenaTabela(Tabela0))
        return false;
    Money dug, pot;
    qint32 stavki = 0;
    {
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT COUNT(RedBroj), SUM(Duguje), SUM(Potrazuje) FROM %1 WHERE Nalog = ?")
                         .arg(Tabela0),
                     c, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {m_brojNaloga})) {
            MojModul::PrijaviGresku(QStringLiteral("Finansijsko.Zakljuci"), 0, c.lastErrorText(), true, false);
            return false;
        }
        if (rs.eof())
            return false;
        stavki = MojModul::NzCeo(rs.value(0));
        // With no lines both sums are null, so the totals stay zero. The difference is then zero
        // as well, and an empty order is marked closed.
        if (stavki > 0) {
            dug = MojModul::ZaokruziIznos(rs.value(1), 2);
            pot = MojModul::ZaokruziIznos(rs.value(2), 2);
        }
    }
    const Money saldo = dug - pot;
    // The difference counts in either direction and the limit itself is outside: 900 units close
    // the order, 1000 do not.
    const bool knjizeno = apsolutno(saldo) < Money::fromUnits(1000);
    // Written by key: the caller's header rows may stand on another order.
    qint64 n = 0;
    if (!c.execute(QStringLiteral("UPDATE %1Br SET UkupnoDuguje = ?, UkupnoPotrazuje = ?, Saldo = ?, Stavki = ?, "
                                  "Knjizeno = ? WHERE Nalog = ?")
                       .arg(Tabela0),
                   {QVariant::fromValue(dug), QVariant::fromValue(pot), QVariant::fromValue(saldo), stavki,
                    knjizeno ? 1 : 0, m_brojNaloga},
                   &n)) {
        MojModul::PrijaviGresku(QStringLiteral("Finansijsko.Zakljuci"), 0, c.lastErrorText(), true, false);
        return false;
    }
    // The statement can succeed and still change nothing when the order has no header, and upisano
    // then stays false.
    if (n == 0)
        return false;
    if (upisano)
        *upisano = true;
    // The update went past the caller's open header rows, so the current row is read again to show
    // the new totals. Without a current row there is nothing to refresh.
    if (rsPrometBr && rsPrometBr->isOpen() && !rsPrometBr->eof() && !rsPrometBr->bof())
        rsPrometBr->resync();
    return knjizeno;
}

// Gives the lines of an order consecutive numbers from PocetniBroj + 1. Each line first moves to a
// temporary number and then to its final one, since a direct change could hit a number another
// line still holds.
void Finansijsko::Prenumer(const QString& Tabela, const QString& mNalog, qint32 PocetniBroj, ado::Connection* mConn1,
                           const QString& sRedosled, bool pomeriVeze)
{
    ado::Connection& c = mConn1 ? *mConn1 : *m_con;
    if (!dozvoljenaTabela(Tabela))
        return;
    QString redosled = QStringLiteral("RedBroj");
    qint32 start = PocetniBroj;
    // The content of sRedosled is not used: any text in it only makes the method ask for the
    // order, and numbering then starts from 1. The ORDER BY is always one of the fixed texts
    // below, and an answer other than 6 or 7 keeps the present order.
    if (!sRedosled.isEmpty()) {
        const int odg = MojModul::PrikaziPoruku(QStringLiteral("Koji redosled Vam treba"), 3,
                                                QStringLiteral("Renumeracija naloga"),
                                                QStringLiteral("Objekat + dok;Konto + dok"));
        if (odg == 6)
            redosled = QStringLiteral("RJ, Protokol, RedBroj");
        else if (odg == 7)
            redosled = QStringLiteral("Konto, Dokument, RedBroj");
        start = 0;
    }
    // The old numbers are read into a list first, so no query is open on the lines while they are
    // changed. The place in this list decides the new number.
    QList<qint32> brojevi;
    {
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT RedBroj FROM %1 WHERE Nalog = ? ORDER BY %2").arg(Tabela, redosled), c,
                     ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {mNalog}))
            return;
        for (; !rs.eof(); rs.moveNext())
            brojevi << rs.value(0).toInt();
    }
    if (!brojevi.isEmpty()) {
        qint32 najveci = 0;
        for (qint32 b : brojevi)
            najveci = qMax(najveci, b);
        // Temporary numbers above every existing one keep the key free of
        // clashes; all of it in one transaction, so a failure changes nothing.
        const qint32 privremeni = qMax(najveci, qMax(start, 0) + qint32(brojevi.size())) + 1;
        ado::Transaction t(c);
        bool ok = t.isActive();
        const QString upd = QStringLiteral("UPDATE %1 SET RedBroj = ? WHERE Nalog = ? AND RedBroj = ?").arg(Tabela);
        for (int i = 0; ok && i < brojevi.size(); ++i)
            ok = c.execute(upd, {privremeni + i, mNalog, brojevi[i]});
        for (int i = 0; ok && i < brojevi.size(); ++i)
            ok = c.execute(upd, {start + 1 + i, mNalog, privremeni + i});
        // The payment links prepared while the order was entered name its
        // lines by number: they follow their lines, or the posting would
        // find none and leave the invoices open.
        if (ok && (pomeriVeze || Tabela.compare(QLatin1String("Nalog"), Qt::CaseInsensitive) == 0)
            && db::catalogHasRelation(c, QStringLiteral("UplateK"), db::RelationKind::Table)) {
            const QString veze = QStringLiteral("UPDATE UplateK SET RedBroj = ? WHERE Nalog = ? AND RedBroj = ?");
            // The links take the same two passes with the same numbers, within the same
            // transaction, so lines and links change together or not at all.
            for (int i = 0; ok && i < brojevi.size(); ++i)
                ok = c.execute(veze, {privremeni + i, mNalog, brojevi[i]});
            for (int i = 0; ok && i < brojevi.size(); ++i)
                ok = c.execute(veze, {start + 1 + i, mNalog, privremeni + i});
        }
        if (ok)
            ok = t.commit();
        if (!ok)
            t.rollback();
    }
    // Runs after a failure too, so the caller's rows show what the table really holds.
    if (rsPromet && rsPromet->isOpen())
        rsPromet->requery();
}

// ---- copying an order ---------------------------------------------------------------

void Finansijsko::KopirajNalog(const QString& stariBroj, const QString& noviBroj, const QDate& Datum)
{
    // The target's lines are deleted before the copy, so with equal numbers in the ledger the
    // order would delete its own source.
    if (stariBroj == noviBroj) {
        MojModul::PrikaziPoruku(QStringLiteral("Nemoguće kopirati nalog na isti broj naloga"), 16);
        return;
    }
    if (MojModul::PrikaziPoruku(QStringLiteral("Kopiranje naloga \nAko novi nalog postoji onda će sve stavke naloga "
                                               "koji se kopiraju biti prethodno izbrisani pa tek onda prenete!"),
                                4 + 32, QStringLiteral("Kopiranje naloga"))
        != 6)
        return;
    ado::Connection* con = db::runState().conBaza;
    if (!con || !dozvoljenaTabela(Tabela0))
        return;
    ado::Connection& c = *con;
    QVariant vrsta;
    {
        ado::Recordset rs;
        // The source is read from the posted orders, whatever table Tabela0 names as the target.
        // An unknown number ends here, before anything is deleted.
        if (!rs.open(QStringLiteral("SELECT Vrsta FROM PrometBr WHERE Nalog = ?"), c, ado::CursorType::ForwardOnly,
                     ado::LockType::ReadOnly, {stariBroj})
            || rs.eof())
            return;
        vrsta = rs.value(0);
    }
    // Lines on accounts missing from the chart are left behind, each told.
    {
        ado::Recordset rs;
        if (rs.open(QStringLiteral("SELECT Konto FROM Promet WHERE Nalog = ? AND Konto IS NOT NULL AND Konto NOT IN "
                                   "(SELECT Konto FROM KontniPlan) ORDER BY RedBroj"),
                    c, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {stariBroj}))
            for (; !rs.eof(); rs.moveNext())
                MojModul::PrikaziPoruku(QStringLiteral("Konto %1 ne postoji u kontnom planu. Stavka ce biti preskocena")
                                            .arg(MojModul::NzTekst(rs.value(0))),
                                        64);
    }
    QStringList kolone, izrazi;
    QVariantList vrednosti;
    // Only columns found in both tables are copied. Date and number become placeholders, and the
    // other columns are taken from the old line. With Nalog, RedBroj and Datum the list is "?,
    // RedBroj, ?" and the values are the new number and the new date.
    for (QString k : ModSQLBuild::ZajednickeKolone(QStringLiteral("Promet"), Tabela0).split(u',', Qt::SkipEmptyParts)) {
        k = k.trimmed();
        k.remove(u'"');
        kolone << k;
        if (k.compare(QLatin1String("Datum"), Qt::CaseInsensitive) == 0) {
            izrazi << QStringLiteral("?");
            vrednosti << Datum;
        } else if (k.compare(QLatin1String("Nalog"), Qt::CaseInsensitive) == 0) {
            izrazi << QStringLiteral("?");
            vrednosti << noviBroj;
        } else {
            izrazi << k;
        }
    }
    // The WHERE clause comes after the column list, so its value has to be the last one added.
    vrednosti << stariBroj;
    ado::Transaction t(c);
    const QString hdr = Tabela0 + QStringLiteral("Br");
    // The chain stops at the first step that fails. The target's old lines and header go first,
    // then the header is entered with zero totals, which Zakljuci fills once the lines are in.
    bool ok = t.isActive() && !kolone.isEmpty()
              && c.execute(QStringLiteral("DELETE FROM %1 WHERE Nalog = ?").arg(Tabela0), {noviBroj})
              && c.execute(QStringLiteral("DELETE FROM %1 WHERE Nalog = ?").arg(hdr), {noviBroj})
              && c.execute(QStringLiteral("INSERT INTO %1 (Nalog, Vrsta, DatumNaloga, UkupnoDuguje, UkupnoPotrazuje, "
                                          "Saldo, Stavki, Knjizeno) VALUES (?, ?, ?, 0, 0, 0, 0, 0)")
                               .arg(hdr),
                           {noviBroj, vrsta, Datum})
              && c.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM Promet WHERE Nalog = ? AND (Konto IS NULL "
                                          "OR Konto IN (SELECT Konto FROM KontniPlan))")
                               .arg(Tabela0, kolone.join(QStringLiteral(", ")), izrazi.join(QStringLiteral(", "))),
                           vrednosti);
    // Zakljuci works on m_brojNaloga and refreshes rsPrometBr, so the new number is lent to it and
    // the caller's recordset is set aside. Both must be put back before leaving. It gets the same
    // connection because the new lines are not committed yet.
    if (ok) {
        const QString stariBrojNaloga = m_brojNaloga;
        ado::Recordset* stariRs = rsPrometBr;
        rsPrometBr = nullptr;
        m_brojNaloga = noviBroj;
        Zakljuci(&c);
        m_brojNaloga = stariBrojNaloga;
        rsPrometBr = stariRs;
        // Zakljuci answers with the closed mark, so its result cannot tell of a failed write; the
        // state of the connection is asked instead.
        ok = !c.isRollbackOnly() && t.commit();
    }
    if (!ok) {
        // The text is taken before the rollback, which runs on the same connection and could
        // replace it.
        const QString opis = c.lastErrorText();
        t.rollback();
        MojModul::PrijaviGresku(QStringLiteral("Finansijsko.KopirajNalog"), 0, opis, true, true, &c);
        return;
    }
    MojModul::PrikaziPoruku(QStringLiteral("Završeno kopiranje naloga. Obavezno osvežite podatke ili izadjite iz forme i "
                                           "ponovo uđite kako bi videli novi nalog!"),
                            64, QStringLiteral("Finansijsko"));
}

// ---- finance settings ------------------------------------------------------------------

void Finansijsko::OpcijeFinIzRegistra()
{
    const settings::Registry reg = app::userRegistry();
    const QString app = app::appState().NaslovAplikacije;
    // Reads the words True and False in any case, and otherwise a number, where anything but zero
    // is yes: "-1" gives true. Only the number's conversion touches ok, so the caller sets it to
    // true beforehand.
    auto daNe = [](const QString& t, bool* ok) {
        const QString s = t.trimmed();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        const double d = s.toDouble(ok);
        return d != 0;
    };
    struct K { const char* kljuc; const char* podr; bool* cilj; bool akoPodr; };
    const K kljucevi[] = {{"PrikazRJ", "00", &bRjPrikaz, false},
                          {"PrikazIOS", "11", &bIos, true},
                          {"PrikazIzvod", "00", &bIzvod, false},
                          {"KnjiziPazar", "00", &bPazar, false}};
    for (const K& k : kljucevi) {
        const QString v = reg.value(app, QStringLiteral("Finansijsko"), QLatin1String(k.kljuc), QLatin1String(k.podr));
        // The default text doubles as the sign that the key is not set, and the setting then takes
        // akoPodr. A stored value equal to that text is treated the same way.
        if (v == QLatin1String(k.podr)) {
            *k.cilj = k.akoPodr;
            continue;
        }
        bool ok = true;
        const bool b = daNe(v, &ok);
        if (!ok && v.compare(QLatin1String("True"), Qt::CaseInsensitive) != 0
            && v.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0)
            return;   // a value that cannot be read ends the reading
        *k.cilj = b;
    }
    // Here "99" stands for a key not set and is replaced by the same codes OpcijeFinUcitaj starts
    // from. These two are reached only when the loop above read all its values.
    const QString izv = reg.value(app, QStringLiteral("Finansijsko"), QStringLiteral("PromenaIzvoda"), QStringLiteral("99"));
    jeIzvod = izv == QLatin1String("99") ? QStringLiteral("10") : izv;
    const QString paz = reg.value(app, QStringLiteral("Finansijsko"), QStringLiteral("PromenaPazar"), QStringLiteral("99"));
    jePazar = paz == QLatin1String("99") ? QStringLiteral("40") : paz;
}

namespace {
db::TableDef setupFinDef()
{
    for (const db::TableDef& t : db::workingTemplateTables())
        if (t.name() == QLatin1String("SetupFin"))
            return t;
    return db::TableDef(QStringLiteral("SetupFin"));
}

// The settings are one row, the one with the lowest Id. OpcijeFinSnimi looks for the same row by
// MIN(Id) after an insert.
const QString kSelect = QStringLiteral("SELECT * FROM SetupFin ORDER BY Id LIMIT 1");
// Both INSERT statements list their values in this order, so a change here has to be made in each
// of them.
const QString kKolone = QStringLiteral("RjPrikaz, Izvod, Pazar, Ios, IosNovi, ZatvaraKupci, ZatvaraDobav, Izvodi, Pazari, Opcija1");
} // namespace

// Fills this object and the shared opcijeIos() from the settings row. False means either a failed
// read or an empty table; OpcijeFinUcitaj treats both as no row yet.
bool Finansijsko::ucitajRed(ado::Connection& c)
{
    ado::Recordset rs;
    if (!rs.open(kSelect, c, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly))
        return false;
    if (rs.eof())
        return false;
    OpcijeIos& g = opcijeIos();
    auto b = [&rs](const char* k) { return MojModul::NzDaNe(rs.value(QLatin1String(k))); };
    bRjPrikaz = b("RjPrikaz");
    bIzvod = b("Izvod");
    bPazar = b("Pazar");
    bIos = b("Ios");
    bIosNovi = b("IosNovi");
    bPazarSamoUplate = b("Opcija1");
    g.IosNovi = bIosNovi;
    // Zero means the code was never chosen and is replaced by a default, which for customers
    // depends on OpcijaOmra. The field of this object is then set from the shared value, so the
    // two agree after a load.
    g.IosZatvaraKupci = qint16(MojModul::NzCeo(rs.value(QStringLiteral("ZatvaraKupci"))));
    if (g.IosZatvaraKupci == 0)
        g.IosZatvaraKupci = app::opcije().OpcijaOmra ? 6 : 5;
    ZatvaraKupci = g.IosZatvaraKupci;
    g.IosZatvaraDobav = qint16(MojModul::NzCeo(rs.value(QStringLiteral("ZatvaraDobav"))));
    if (g.IosZatvaraDobav == 0)
        g.IosZatvaraDobav = 5;
    ZatvaraDobav = g.IosZatvaraDobav;
    jeIzvod = MojModul::NzTekst(rs.value(QStringLiteral("Izvodi")), QStringLiteral("10"));
    jePazar = MojModul::NzTekst(rs.value(QStringLiteral("Pazari")), QStringLiteral("40"));
    return true;
}

void Finansijsko::OpcijeFinUcitaj() { OpcijeFinUcitaj(*m_con); }

void Finansijsko::OpcijeFinUcitaj(ado::Connection& c)
{
    // The defaults come first, so that a failure further down still leaves the object with
    // complete settings.
    bRjPrikaz = false;
    bIos = true;
    bIosNovi = true;
    bIzvod = false;
    bPazar = false;
    bPazarSamoUplate = false;
    jeIzvod = QStringLiteral("10");
    jePazar = QStringLiteral("40");
    if (!MojModul::PostojiTabela(QStringLiteral("SetupFin"), &c)
        && !db::createTableIfMissing(c, setupFinDef())) {
        MojModul::PrijaviGresku(QStringLiteral("Finansijsko::OpcijeFinUcitaj"), 0, c.lastErrorText(), true, false);
        return;
    }
    if (ucitajRed(c))
        return;
    // No row yet: the old registry values are taken over and stored as the first row, so later
    // loads stop at the read above.
    OpcijeFinIzRegistra();
    const OpcijeIos& g = opcijeIos();
    if (!c.execute(QStringLiteral("INSERT INTO SetupFin (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(kKolone),
                        {int(bRjPrikaz), int(bIzvod), int(bPazar), int(bIos), int(bIosNovi), int(g.IosZatvaraKupci),
                         int(g.IosZatvaraDobav), jeIzvod, jePazar, int(bPazarSamoUplate)})) {
        MojModul::PrijaviGresku(QStringLiteral("Finansijsko::OpcijeFinUcitaj"), 0, c.lastErrorText(), true, false);
        return;
    }
    // The row is read back because ucitajRed also replaces zero closing codes by their defaults
    // and carries the settings into opcijeIos().
    ucitajRed(c);
}

void Finansijsko::OpcijeFinSnimi()
{
    auto prijavi = [this] {
        MojModul::PrijaviGresku(QStringLiteral("cFin::OpcijeFinSnimi"), 0, m_con->lastErrorText(), true, false);
    };
    QVariant id;
    {
        ado::Recordset rs;
        if (!rs.open(kSelect, *m_con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly))
            return prijavi();
        if (!rs.eof())
            id = rs.value(QStringLiteral("Id"));
    }
    if (id.isNull()) {
        OpcijeFinIzRegistra();
        if (!m_con->execute(QStringLiteral("INSERT INTO SetupFin (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(kKolone),
                            {int(bRjPrikaz), int(bIzvod), int(bPazar), int(bIos), int(bIosNovi), int(ZatvaraKupci),
                             int(ZatvaraDobav), jeIzvod, jePazar, int(bPazarSamoUplate)}))
            return prijavi();
        // The update below goes by Id, and the row just inserted got its Id from the database.
        id = m_con->scalar(QStringLiteral("SELECT MIN(Id) FROM SetupFin"));
    }
    OpcijeIos& g = opcijeIos();
    if (g.IosZatvaraKupci == 0)
        g.IosZatvaraKupci = 5;
    if (g.IosZatvaraDobav == 0)
        g.IosZatvaraDobav = 10;
    // The closing codes are written from the shared opcijeIos(), so a caller that changes them
    // sets them there before saving. The other values come from this object.
    if (!m_con->execute(QStringLiteral("UPDATE SetupFin SET RjPrikaz = ?, Izvod = ?, Pazar = ?, Ios = ?, IosNovi = ?, "
                                       "ZatvaraKupci = ?, ZatvaraDobav = ?, Izvodi = ?, Pazari = ?, Opcija1 = ? "
                                       "WHERE Id = ?"),
                        {int(bRjPrikaz), int(bIzvod), int(bPazar), int(bIos), int(bIosNovi), int(g.IosZatvaraKupci),
                         int(g.IosZatvaraDobav), jeIzvod, jePazar, int(bPazarSamoUplate), id}))
        prijavi();
}

} // namespace vrk::ledger
