/*
 * Sets up the open-items engine and holds what its lists and prints work from: a private
 * connection opened at construction, the account, the partner, the sales agent and the dates. The
 * account decides the side, bKupci, and the side gives the names of the payment table and amount
 * columns. Setting the account or partner also moves the ledger's and the partners' own objects.
 * After a caller swaps in another connection, the account must be set again so that the side is
 * read from that database. Without a connection con stays null, and the methods here that query
 * test for it.
 */
#include "openitems/engine/clsIOS.h"
#include "openitems/engine/IosForme.h"
#include "openitems/engine/StrukturaIos.h"

#include "core/registry/Forme.h"
#include "core/schema/Konta.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "ledger/Finansijsko.h"
#include "ledger/Konto.h"
#include "ledger/modFinansijsko.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QDate>

namespace vrk::openitems {

namespace {
// Keeps the pointer in a function-local static, so it exists from the first call. The forms object
// is not owned here and may be null; the prints test for that.
IosForme*& forme()
{
    static IosForme* f = nullptr;
    return f;
}
} // namespace

void postaviIosForme(IosForme* f) { forme() = f; }
IosForme* iosForme() { return forme(); }

clsIOS::clsIOS()
{
    Tolerancija_ = Money::fromUnits(100);
    // Runs while con is still null, so the side comes from the ledger's account object and not
    // from a query.
    setKonto(app::konta().KontoKupci);
    const QString f = db::runState().FormatDatuma;
    m_datum = QDate::currentDate().toString(f);
    // QDate cuts the day to the length of the target month: 31 October plus four months gives the
    // last day of February.
    m_valuta = QDate::currentDate().addMonths(4).toString(f);
    m_vlastita = std::make_unique<ado::Connection>();
    if (db::runState().KonekcijaBaze.isEmpty() || !m_vlastita->open(db::runState().KonekcijaBaze))
        return;
    con = m_vlastita.get();
    ado::Recordset rs;
    // Opened for the description of its column, not for rows: the defined size of Dokument becomes
    // the document length. If the query fails or gives no size, the default of 20 stays.
    if (rs.open(QStringLiteral("SELECT Dokument FROM Promet WHERE Dnevnik < 0"), *con) && rs.fieldCount() > 0) {
        const int n = rs.field(0).definedSize();
        if (n > 0)
            m_duzinaDok = n;
    }
    con->clearErrors();
    m_zatvaraNa = bKupci ? ledger::opcijeIos().IosZatvaraKupci : ledger::opcijeIos().IosZatvaraDobav;
    if (auto fin = ledger::Finansijsko::napravi()) {
        ledger::opcijeIos().IosZatvaraDobav = fin->ZatvaraDobav;
        ledger::opcijeIos().IosZatvaraKupci = fin->ZatvaraKupci;
    }
}

QString clsIOS::greskaVeze() const
{
    // Gives a text only while con is null, so a caller's connection set later silences it.
    return !con && m_vlastita ? m_vlastita->lastErrorText() : QString();
}

clsIOS::~clsIOS()
{
    // The recordsets go before the connection is closed. A connection set by a caller is left
    // open, since it belongs to the caller.
    rsUpl.reset();
    m_rs.reset();
    if (m_vlastita)
        m_vlastita->close();
}

void clsIOS::postaviKonekciju(ado::Connection* c)
{
    con = c;
    // The side of the account follows the chart of the database now read:
    // the next account set is looked up again.
    m_konto.clear();
}

// These three follow bKupci: on a customers account invoices stand in Duguje and payments in
// Potrazuje, on any other account the other way round.
QString clsIOS::tabelaUplata() const { return bKupci ? QStringLiteral("UplateKup") : QStringLiteral("UplateDob"); }
QString clsIOS::kolonaRacuna() const { return bKupci ? QStringLiteral("Duguje") : QStringLiteral("Potrazuje"); }
QString clsIOS::kolonaUplate() const { return bKupci ? QStringLiteral("Potrazuje") : QStringLiteral("Duguje"); }

// ---- properties --------------------------------------------------------------

void clsIOS::setRecordset(std::unique_ptr<ado::Recordset> rs)
{
    if (m_rs && m_rs->isOpen()) {
        // The filter and the open state belong to the outgoing list, and so do the rests kept by
        // Dnevnik, which are dropped below so that they are not read against the new list.
        m_rs->clearFilter();
        m_rs->close();
    }
    m_rs = std::move(rs);
    m_otvorenoLinije.clear();
    m_ostaciUcitani = false;
}

void clsIOS::setKonto(const QString& sKto)
{
    if (sKto == m_konto)
        return;
    m_konto = sKto;
    ledger::Konto* k = ledger::cKonto();
    if (!k)
        k = ledger::napraviCKonto();
    bKupci = false;
    if (k) {
        k->setKonto(sKto);
        bKupci = k->KontoOk && k->Kupci();
    }
    // Another year's database (the opening transfer reads the old year):
    // its own chart tells whether the account is a customers' account, as
    // the working year's chart may not hold it, or not alike.
    if (con && con != m_vlastita.get()) {
        // Errors left from earlier calls are cleared first, because an empty error list is the
        // proof below that this query ran. If it fails or finds no such account, the side given by
        // the ledger's object stands.
        con->clearErrors();
        const QVariant kupci = con->scalar(QStringLiteral("SELECT Kupci FROM KontniPlan WHERE Konto = ?"), {sKto});
        if (con->errors().isEmpty() && kupci.isValid())
            bKupci = MojModul::NzDaNe(kupci);
        con->clearErrors();
    }
    m_zatvaraNa = bKupci ? ledger::opcijeIos().IosZatvaraKupci : ledger::opcijeIos().IosZatvaraDobav;
}

namespace {
QString kaoDatum(const QString& s)
{
    // Kept in the program's date format, but with the whole year: a
    // two-digit year read back would take 2030 for 1930 and so drop every
    // document due before it.
    QString f = db::runState().FormatDatuma;
    // Tested first because replace acts on each pair: yyyy would become eight letters. With the
    // test, dd.MM.yy becomes dd.MM.yyyy.
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    const std::optional<QDate> d = MojModul::ProcitajUnetiDatum(s.trimmed());
    // Text that cannot be read as a date gives an empty string, so Datum and Valuta can be empty
    // after their setters.
    return d && d->isValid() ? d->toString(f) : QString();
}
} // namespace

void clsIOS::setDatum(const QString& sDatum) { m_datum = kaoDatum(sDatum); }
void clsIOS::setValuta(const QString& sDatum) { m_valuta = kaoDatum(sDatum); }

void clsIOS::setPartner(const QString& sPart)
{
    if (sPart == m_partner)
        return;
    m_partner = sPart;
    master::Partner* p = master::cPartner();
    if (!p)
        p = master::napraviCPartner();
    if (p)
        p->setPartner(sPart);
}

void clsIOS::setPutnik(const QString& sPut)
{
    if (sPut == m_putnik)
        return;
    m_putnik = sPut;
    if (sPut.isEmpty()) {
        m_putnikIme = QStringLiteral(".");
        return;
    }
    // One character means a region, matched on the first character of the codes, and any one agent
    // found confirms it. Thus 3 finds 312 and gives the name Regija 3. A code not found, or a
    // missing connection, puts the error text into the name itself.
    const bool regija = sPut.size() == 1;
    ado::Recordset rs;
    const QString sql = regija ? QStringLiteral("SELECT Ime FROM Putnici WHERE substr(Putnik, 1, 1) = ?")
                               : QStringLiteral("SELECT Ime FROM Putnici WHERE Putnik = ?");
    if (!con || !rs.open(sql, *con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {sPut}) || rs.eof())
        m_putnikIme = QStringLiteral("-1- Neispravna šifra komercijaliste");
    else if (regija)
        m_putnikIme = QStringLiteral("Regija ") + sPut;
    else
        m_putnikIme = rs.value(0).toString();
}

// ---- forms -------------------------------------------------------------------

namespace {
QVariant ja(clsIOS* o) { return QVariant::fromValue<QObject*>(o); }
} // namespace

void clsIOS::Prikaz() { app::otvoriFormu(QStringLiteral("frmIOSNovi"), {ja(this)}); }

void clsIOS::RucnoZatvaranje(const QString& stKonto, const QString& sPart)
{
    app::otvoriFormu(QStringLiteral("frmIOSNoviZat"), {stKonto, sPart, ja(this)}, true);
}

void clsIOS::RucnoZatvaranjeKart(const QString& stKonto, const QString& sPart, const QString& sDok00)
{
    // The form reads its arguments by position, so the empty values and the null object hold their
    // places.
    app::otvoriFormu(QStringLiteral("frmIos1"),
                     {QVariant(), stKonto, sPart, m_zatvaraNa, QString(),
                      QVariant::fromValue<QObject*>(static_cast<QObject*>(nullptr)), sDok00, ja(this)},
                     false);
}

void clsIOS::IzborStavke(const QString& stKonto, const QString& sPart)
{
    app::otvoriFormu(QStringLiteral("frmIOSNoviZat.Izbor"), {stKonto, sPart, ja(this)}, true);
}


// ---- structure ---------------------------------------------------------------

bool clsIOS::KreirajStru()
{
    // False also when UplateKup already exists, so it does not by itself mean a failure.
    if (!con || db::catalogHasRelation(*con, QStringLiteral("UplateKup"), db::RelationKind::Table))
        return false;
    QString why;
    return dodajStrukturuIos(*con, why);
}

bool clsIOS::ModiStruUpl()
{
    if (!con)
        return false;
    QString why;
    ado::Transaction tr(*con);
    // Commit is reached only if the transaction began and dodajUplatu succeeded; otherwise the
    // change is rolled back before the error is reported.
    if (tr.isActive() && dodajUplatu(*con, why) && tr.commit())
        return true;
    tr.rollback();
    MojModul::PrijaviGresku(QStringLiteral("clsIOS.ModiStruUpl"), 0,
                            QStringLiteral("Greska kod izmene strukture glavne knjige"), true, true, con);
    return false;
}

// ---- progress ----------------------------------------------------------------

void clsIOS::pokaziNapredak(int max)
{
    if (!pbPuniIos)
        return;
    pbPuniIos->setMax(max);
    pbPuniIos->setValue(0);
    pbPuniIos->setVisible(true);
}

void clsIOS::korakNapretka()
{
    if (!pbPuniIos)
        return;
    // The maximum is an estimate and grows in steps of five: at 10 of 10 it becomes 15 before the
    // value moves to 11.
    if (pbPuniIos->Value() + 1 > pbPuniIos->Max())
        pbPuniIos->setMax(pbPuniIos->Max() + 5);
    pbPuniIos->setValue(pbPuniIos->Value() + 1);
}

void clsIOS::sakrijNapredak()
{
    if (pbPuniIos)
        pbPuniIos->setVisible(false);
}

} // namespace vrk::openitems
