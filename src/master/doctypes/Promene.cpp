/*
 * Loads one row of VrstePromena into the fields of Promene, either a goods type or a journal type,
 * and proposes the journal order number through setVrstaNaloga. A goods load runs through
 * ucitajRobnu, which may upgrade the table or insert a missing row and then reads again;
 * setPromena repeats it once when the connection was lost and obnoviVezu got it back. A code that
 * is not found still leaves usable default values, with PromenaOK false. Callers set date,
 * document and group before the load or list that uses them, since the number and the list bounds
 * are computed at the moment of the call.
 */
#include "master/doctypes/Promene.h"

#include "core/registry/DeljeniObjekti.h"
#include "core/registry/Forme.h"
#include "core/settings/IniVrednost.h"
#include "db/ConnectionHelpers.h"
#include "db/Ddl.h"
#include "db/PuniListu.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "master/doctypes/VrstePromenaNadogradnje.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"

namespace vrk::master {

namespace {

// Codes from 100 up are goods types and those below 100 journal types; the two queries split the
// table at that point, so a load never finds a code of the other kind.
const QString kRobne = QStringLiteral("SELECT * FROM VrstePromena WHERE Promena >= 100 ORDER BY Promena");
const QString kFinansijske = QStringLiteral("SELECT * FROM VrstePromena WHERE Promena < 100 ORDER BY Promena");

// Leaves the recordset standing on the found row, and the readers below take their columns from
// that position. A row with a Null code is skipped, because toInt would turn it into 0 and match a
// search for code 0.
bool nadji(ado::Recordset& rs, qint32 promena)
{
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (!rs.isNull(QStringLiteral("Promena")) && rs.field(QStringLiteral("Promena")).toInt() == promena)
            return true;
    return false;
}

// A missing column reads the same as Null, as an empty text.
QString tekst(const ado::Recordset& rs, const char* kolona)
{
    const ado::Field f = rs.field(QLatin1String(kolona));
    return f.isValid() && !f.isNull() ? f.toString() : QString();
}

// Reads through text and double so that a column delivered as text or as a decimal works too: "
// 6.0 " gives 6 and 12.7 is cut to 12. Null, a missing column and text that is no number give
// zaNull.
qint32 broj(const ado::Recordset& rs, const char* kolona, qint32 zaNull)
{
    const ado::Field f = rs.field(QLatin1String(kolona));
    if (!f.isValid() || f.isNull())
        return zaNull;
    bool ok = false;
    const double v = f.value().toString().trimmed().toDouble(&ok);
    return ok ? qint32(v) : zaNull;
}

// Null counts as no. The table upgrade leaves Null in yes/no columns of some rows, so this is an
// ordinary value here.
bool daNe(const ado::Recordset& rs, const char* kolona)
{
    const ado::Field f = rs.field(QLatin1String(kolona));
    return f.isValid() && !f.isNull() && f.toBool();
}

// Cuts white space at the end only; leading blanks stay, unlike with trimmed().
QString bezRepa(const QString& t)
{
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1).isSpace())
        --n;
    return t.left(n);
}

// Must be asked right after the failed call, before another statement or clearErrors replaces the
// connection's last error.
bool prekinutaVeza(const ado::Connection& con)
{
    return con.lastErrorKind() == ado::ErrorKind::LostConnection;
}

} // namespace

Promene::Promene(ado::Connection* con) : m_con(con)
{
    const QString sekcija = QStringLiteral("Finansijsko");
    const QString kljuc = QStringLiteral("NaloziBrojac");
    m_naloziBrojac = MojModul::IniVrednost(QStringLiteral("GET"), sekcija, kljuc);
    if (m_naloziBrojac.isEmpty()) {
        // The value has to match no journal type: jeBrojac compares the list with plain numbers,
        // so "XX" names none. Writing it back makes the key visible in the settings.
        m_naloziBrojac = QStringLiteral("XX");
        MojModul::IniVrednost(QStringLiteral("WRITE"), sekcija, kljuc, m_naloziBrojac);
    }
}

// Asked for anew in every method, so an object made without a connection follows the run when its
// working connection is replaced.
ado::Connection* Promene::konekcija() const
{
    return m_con ? m_con : db::runState().conBaza;
}

// Tip29 of the loaded type, held in m_brojac, makes every journal type a counter, whatever the
// settings list says.
bool Promene::jeBrojac(qint16 vrsta) const
{
    if (m_brojac)
        return true;
    // The list names whole types: "10,20" makes neither 1 nor 2 a counter type.
    const QString trazena = QString::number(vrsta);
    const QStringList vrste = m_naloziBrojac.split(QLatin1Char(','));
    for (const QString& v : vrste)
        if (v.trimmed() == trazena)
            return true;
    return false;
}

// ---------------------------------------------------------------- goods types

void Promene::setPromena(qint32 v)
{
    // The code is stored before anything is read, so Promena() returns the requested code even
    // when the load fails. If the table cannot be read, the descriptive fields and PromenaOK keep
    // the values of the earlier load.
    m_promena = v;
    if (!m_con && !MojModul::OtvoriRadnuBazu())
        showMessage(QStringLiteral("Baza podataka nije pravilno otvorena. Probajte da izađete iz programa i ponovo uđete"),
                    MsgCritical);
    ado::Connection* con = konekcija();
    if (!con)
        return;
    // One repeat at most: the second result is not looked at, so a server that goes away again
    // cannot cause a loop. The connection is fetched again because obnoviVezu may have opened the
    // working database in between.
    if (ucitajRobnu(*con) == Ishod::VezaPrekinuta && obnoviVezu()) {
        con = konekcija();
        if (con)
            ucitajRobnu(*con);
    }
}

// Reads until the code is found or nothing is left to insert. The two flags allow each kind of
// insertion once, which ends the loop after three passes at most. For a missing 212 the first pass
// inserts the till types and the second finds the row.
Promene::Ishod Promene::ucitajRobnu(ado::Connection& con)
{
    const auto greska = [&con] { return prekinutaVeza(con) ? Ishod::VezaPrekinuta : Ishod::Prekinuto; };
    const qint32 v = m_promena;
    bool materijal = false;
    bool ugradjena = false;
    for (;;) {
        ado::Recordset rs;
        if (!rs.open(kRobne, con, ado::CursorType::Static, ado::LockType::ReadOnly))
            return greska();
        // Has to come before the search: the columns read below exist only in the current layout,
        // and an upgrade closes and reopens the recordset, which loses its position.
        if (!uskladiRasporedPromena(con, rs))
            return greska();
        if (!nadji(rs, v)) {
            // Closed before rows are inserted; the next pass opens a fresh recordset, since a
            // static one would not show them.
            rs.close();
            // The result of the insertion is not checked here: the next pass shows whether the row
            // is there, and if not, the search goes on to the built-in types.
            if (((v >= 141 && v <= 199) || v > 240) && !materijal) {
                materijal = true;
                VrstePromenaMaterijal(con);
                continue;
            }
            // A built-in type inserted now is read back in this same load.
            if (jeUgradjenaPromena(v) && !ugradjena) {
                ugradjena = true;
                if (!VrstePromenaUgradjene(con, v))
                    return greska();
                continue;
            }
            nemaRobne();
            return Ishod::Gotovo;
        }
        // The journal number comes first, because it can fail when the ledger is unreadable. The
        // load then ends before the name, prefix, books and the other fields below change.
        if (!setVrstaNaloga(qint16(broj(rs, "VrstaNaloga", 0))))
            return greska();
        m_naziv = tekst(rs, "OpisPromene");
        m_prefiks = tekst(rs, "Prefiks");
        m_knjigaTk = daNe(rs, "KnjigaTK");
        m_knjigaPdv = daNe(rs, "KnjigaPDV");
        m_kFinansijsko = daNe(rs, "KFinansijsko");
        m_interni = daNe(rs, "Interni");
        m_osnovnaPromena = broj(rs, "OsnovnaPromena", 0);
        m_duzina = qint16(broj(rs, "Duzina", 6));
        m_zalihe = broj(rs, "Zalihe", 0);
        m_izvestaj = bezRepa(tekst(rs, "Izvestaj"));
        m_brojac = daNe(rs, "Tip29");
        // Exactly "U" marks a receipt; any other text, a blank or Null makes the type no receipt.
        m_ulaz = tekst(rs, "UI") == QLatin1String("U");
        m_promenaOk = true;
        return Ishod::Gotovo;
    }
}

// Default values for a code the table lacks. A requested code stays in m_promena, while Tip goes
// back to 0, so PuniListuVP works out the group from the code again.
void Promene::nemaRobne()
{
    // The posting engines still get a journal number, under the type that
    // collects documents of unknown types.
    setVrstaNaloga(55);
    m_naziv.clear();
    m_tip = 0;
    m_knjigaTk = m_knjigaPdv = m_interni = m_kFinansijsko = false;
    m_promenaOk = false;
    m_prefiks.clear();
    m_duzina = 6;
    m_izvestaj.clear();
    m_osnovnaPromena = 0;
    m_zalihe = 1;
    m_brojac = false;
}

bool Promene::obnoviVezu()
{
    ado::Connection* con = konekcija();
    // Inside a transaction the caller's work went with the session: it
    // fails whole and says so itself; a new session under it would let the
    // rest of its writes run outside their transaction.
    if (!con || con->inTransaction())
        return false;
    // The item and partner lists hold rows of the lost connection: their
    // users make them again on next use.
    app::cArtikalVeza().Oslobodi();
    app::cPartnerVeza().Oslobodi();
    con->clearErrors();
    // The connection opens its session again by itself, now or, while the
    // server is away, at its next use: the user reads what it says, never
    // that the program must be left.
    bool ok = con->ensureOpen();
    // A working database never opened yet is opened as the program opens it.
    if (!ok && !m_con && con->lastErrorText().isEmpty())
        ok = MojModul::OtvoriRadnuBazu();
    // The message appears here, so setPromena just gives up on false. A lost session inside a
    // transaction returned earlier and shows nothing from this method.
    if (!ok) {
        const QString zasto = con->lastErrorText();
        showMessage(zasto.isEmpty() ? QStringLiteral("Veza sa serverom baze podataka je prekinuta. Kada server "
                                                     "ponovo bude dostupan, ponovite radnju.")
                                    : zasto,
                    MsgInformation);
    }
    return ok;
}

// ---------------------------------------------------------------- journal types

void Promene::setPromenaFin(qint32 v)
{
    // Unlike a goods load this one neither upgrades the layout nor repeats after a lost
    // connection. When the table cannot be opened, the earlier values stay and only m_promenaFin
    // is new.
    m_promenaFin = v;
    ado::Connection* con = konekcija();
    if (!con)
        return;
    ado::Recordset rs;
    if (!rs.open(kFinansijske, *con, ado::CursorType::Static, ado::LockType::ReadOnly)) {
        // Any other error ends the load; only a missing table can be put right here, by creating
        // it and opening the query a second time. The new table may well lack the code, which then
        // takes the branch below.
        if (con->lastErrorKind() != ado::ErrorKind::MissingTable)
            return;
        // A database without document types gets the table, as the template declares it.
        for (const db::TableDef& t : db::templates::masterTables())
            if (t.name() == QLatin1String("VrstePromena") && !db::createTableIfMissing(*con, t))
                return;
        if (!rs.open(kFinansijske, *con, ado::CursorType::Static, ado::LockType::ReadOnly))
            return;
    }
    if (!nadji(rs, v)) {
        setVrstaNaloga(10);
        m_naziv.clear();
        m_tip = 0;
        m_knjigaTk = m_knjigaPdv = m_interni = m_kFinansijsko = false;
        m_promenaOk = false;
        m_prefiks.clear();
        m_osnovnaPromena = 0;
        m_duzina = 6;
        m_zalihe = 1;
        m_brojac = false;
        return;
    }
    if (!setVrstaNaloga(qint16(broj(rs, "VrstaNaloga", 0))))
        return;
    m_naziv = tekst(rs, "OpisPromene");
    m_prefiks = tekst(rs, "Prefiks");
    m_knjigaTk = daNe(rs, "KnjigaTK");
    m_knjigaPdv = daNe(rs, "KnjigaPDV");
    m_kFinansijsko = daNe(rs, "KFinansijsko");
    m_interni = daNe(rs, "Interni");
    m_duzina = qint16(broj(rs, "Duzina", 6));
    m_osnovnaPromena = broj(rs, "OsnovnaPromena", 0);
    m_zalihe = broj(rs, "Zalihe", 0);
    m_izvestaj = tekst(rs, "Izvestaj");
    m_brojac = daNe(rs, "Tip29");
    // Journal types move no goods, so the receipt flag of an earlier goods load must not remain.
    m_ulaz = false;
    m_promenaOk = true;
}

// ---------------------------------------------------------------- lists

void Promene::PuniListuVP(QWidget* cboLista)
{
    // The group gives twenty codes: with Tip 0 and code 143 the group becomes 14 and the list runs
    // from 140 to 159. With neither group nor code the list takes everything above 10.
    ado::Connection* con = konekcija();
    if (!con)
        return;
    QString uslov;
    QVariantList granice;
    if (m_tip == 0 && m_promena == 0) {
        uslov = QStringLiteral("Promena > 10");
    } else {
        // The derived group is kept in m_tip, so later calls use it even after another code was
        // loaded, until setTip or a load that finds no row changes it.
        if (m_tip == 0)
            m_tip = m_promena / 10;
        uslov = QStringLiteral("Promena BETWEEN ? AND ?");
        granice << m_tip * 10 << m_tip * 10 + 19;
    }
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT * FROM VrstePromena WHERE %1 ORDER BY Promena").arg(uslov), *con,
                 ado::CursorType::Static, ado::LockType::ReadOnly, granice))
        return;
    MojModul::PuniListu(cboLista, QStringLiteral("Promena"), &rs, m_promena, {QStringLiteral("OpisPromene")});
}

// The recordset belongs to this method and the form gets a bare pointer to it, so it must stay
// alive until otvoriFormu returns.
void Promene::Prikaz(bool bpFin)
{
    ado::Connection* con = konekcija();
    if (!con)
        return;
    // The account column is made before the recordset opens, so that SELECT * includes it. When it
    // cannot be added, the form still opens and is told so by the false value.
    const bool racuni = bpFin && VrstePromenaZiroRacun(*con);
    // The list form edits the rows in place through this recordset.
    auto rs = std::make_unique<ado::Recordset>();
    if (rs->open(bpFin ? kFinansijske : kRobne, *con, ado::CursorType::Static, ado::LockType::Optimistic)
        && uskladiRasporedPromena(*con, *rs))
        app::otvoriFormu(QStringLiteral("frmPromene"), {QVariant::fromValue<QObject*>(rs.get()), racuni}, true);
    MojModul::ZatvoriRecordset(rs);
}

} // namespace vrk::master
