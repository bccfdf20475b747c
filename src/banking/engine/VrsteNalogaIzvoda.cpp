/*
 * Chooses and guards the journal type whose prefix and length form an account's statement order
 * numbers. The choice has two stores: the ZiroRacun column of VrstePromena, asked first, and
 * EBankaRacuni in the system database, which also keeps the prefix as it was when remembered.
 * ProvjeriTabeluRacuna and ProvjeriKolonuZiroRacun set the flags that switch these stores on.
 * setRacunIzvoda has to come before ZapamcenaVrsta and ZapamtiVrstu, because both build the firm
 * key from it. Most failed reads clear the connection's error and answer as if nothing was found,
 * while failed writes are shown through prijavi.
 */
#include "banking/engine/VrsteNalogaIzvoda.h"

#include "banking/engine/EBankaBaza.h"
#include "core/schema/SystemSchema.h"
#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "master/doctypes/VrstePromenaNadogradnje.h"
#include "master/doctypes/ZiroRacunVrste.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/modPorukeSr.h"

#include <QtSql/QSqlQuery>

#include <array>

namespace vrk::banking {

namespace {

const QString kNl = QStringLiteral("\r\n");

// An empty description is replaced by a general text, so the user does not get a blank message.
// Callers read the error text and report it before they clear the connection's errors.
void prijavi(const QString& izvor, const QString& opis, const ado::Connection* con = nullptr)
{
    MojModul::PrijaviGresku(izvor, 0, opis.isEmpty() ? QStringLiteral("Greška baze podataka.") : opis, true, false,
                            con);
}

// Bank code, the 13-digit number with its zeros, control number.
QString oblikVezivanja(const QString& racun)
{
    // Needs the full 18 characters, which UpisiRacunVrsti checks first: 510000000000012359 becomes
    // 510-0000000000123-59. RacunVrste turns the stored form back into the normal one before it is
    // compared.
    return racun.left(3) + QLatin1Char('-') + racun.mid(3, 13) + QLatin1Char('-') + racun.mid(16, 2);
}

QString tekstIzvoda(qint64 n)
{
    return QString::number(n) + (n == 1 ? QStringLiteral(" izvod") : QStringLiteral(" izvoda"));
}

} // namespace

// Only the reference is kept, so the connection must outlive this object.
VrsteNalogaIzvoda::VrsteNalogaIzvoda(ado::Connection& con) : m_con(con) {}

// One hook shared by all instances and empty until a test sets it. It is returned by reference so
// that a test can assign it and has to empty it again afterwards.
std::function<void()>& VrsteNalogaIzvoda::prijeUpisaZaTest()
{
    static std::function<void()> hook;
    return hook;
}

void VrsteNalogaIzvoda::ProvjeriTabeluRacuna()
{
    // Cleared first, so each early return leaves remembering switched off. Binding through the
    // ZiroRacun column does not depend on this flag.
    m_tabelaSpremna = false;
    ado::Connection* sis = DajSisBazu();
    if (!sis) {
        prijavi(QStringLiteral("ProvjeriTabeluRacuna"), QStringLiteral("Sistemska baza nije dostupna."));
        return;
    }
    if (!db::ensureTable(*sis, app::SystemSchema::eBankaRacuni())) {
        prijavi(QStringLiteral("ProvjeriTabeluRacuna"), sis->lastErrorText(), sis);
        sis->clearErrors();
        return;
    }
    m_tabelaSpremna = true;
}

bool VrsteNalogaIzvoda::ProvjeriKolonuZiroRacun()
{
    // A missing column only turns binding off; an error the probe may leave is dropped so that it
    // does not show up in a later report.
    m_kolonaPostoji = master::VrstePromenaZiroRacun(m_con);
    m_con.clearErrors();
    return m_kolonaPostoji;
}

QString VrsteNalogaIzvoda::NormalizujRacun(const QString& tekst)
{
    return master::ZiroRacunVrste::Normalizuj(tekst);
}

QString VrsteNalogaIzvoda::PrikazRacuna(const QString& racun)
{
    return master::ZiroRacunVrste::Prikaz(racun);
}

bool VrsteNalogaIzvoda::OznakaIDuzinaVrste(int promena, QString& prefiks, int& duzina)
{
    // Both outputs are reset before the query, so they hold defined values even when the method
    // returns false. PotvrdiPromjenuVrste relies on this, as it ignores the result.
    prefiks.clear();
    duzina = 0;
    QSqlQuery q;
    if (!m_con.select(q, QStringLiteral("SELECT Prefiks, Duzina FROM VrstePromena WHERE Promena = ?"), {promena})) {
        m_con.clearErrors();
        return false;
    }
    if (!q.next())
        return false;
    prefiks = q.value(0).toString().trimmed();
    duzina = q.value(1).toInt();
    if (duzina <= 0)
        duzina = 6;
    return true;
}

// Pads the statement number with zeros to fill what the prefix leaves: prefix IZ, length 6 and
// statement 45 give IZ0045. Statement 12345 would be cut to IZ1234, which is why
// ProvjeriVrstuZaIzvod refuses a number that does not fit.
QString VrsteNalogaIzvoda::BrojNalogaZaIzvod(const QString& prefiks, int duzina, qint64 brojIzvoda)
{
    if (duzina <= 0)
        duzina = 6;
    const int mjesta = duzina - int(prefiks.size());
    QString broj = QString::number(brojIzvoda);
    if (mjesta > 0)
        broj = broj.rightJustified(mjesta, QLatin1Char('0'));
    return (prefiks + broj).left(duzina);
}

// A negative answer from the search means it failed; it is cleared and becomes 0, the same as no
// match. Passing 0 as preskoci leaves out no type, since types start at 1.
int VrsteNalogaIzvoda::VrstaVezanaZaRacun(const QString& racun, int preskoci)
{
    if (racun.isEmpty())
        return 0;
    QString why;
    const int v = master::ZiroRacunVrste::VrstaSaRacunom(m_con, racun, preskoci, why);
    if (v < 0)
        m_con.clearErrors();
    return qMax(v, 0);
}

// Returns the normal form, so the result can be compared directly with an account from
// NormalizujRacun. A failed read, as on books without the column, answers like an unbound type.
QString VrsteNalogaIzvoda::RacunVrste(int promena)
{
    QSqlQuery q;
    if (!m_con.select(q, QStringLiteral("SELECT ZiroRacun FROM VrstePromena WHERE Promena = ?"), {promena})) {
        m_con.clearErrors();
        return QString();
    }
    return q.next() ? NormalizujRacun(q.value(0).toString()) : QString();
}

// Does not look at m_kolonaPostoji itself; the callers here test it first. The unbinding and the
// new binding share one transaction, so a failure does not leave the account without its earlier
// type.
bool VrsteNalogaIzvoda::UpisiRacunVrsti(int promena, const QString& racun)
{
    if (racun.size() != 18 || promena < 1 || promena > 99)
        return false;
    ado::Transaction tx(m_con);
    bool ok = tx.isActive();
    // Each round unbinds one other type; the bound keeps a table whose rows
    // cannot be unbound from looping.
    for (int krug = 0; ok && krug < 100; ++krug) {
        // The target type is passed as the one to skip, so a binding it already has does not count
        // as a conflict.
        const int druga = VrstaVezanaZaRacun(racun, promena);
        if (druga == 0)
            break;
        ok = m_con.execute(QStringLiteral("UPDATE VrstePromena SET ZiroRacun = NULL WHERE Promena = ?"), {druga});
    }
    if (ok)
        ok = m_con.execute(QStringLiteral("UPDATE VrstePromena SET ZiroRacun = ? WHERE Promena = ?"),
                           {oblikVezivanja(racun), promena});
    if (ok)
        ok = tx.commit();
    if (!ok) {
        // The error text has to be read before the rollback and clearErrors, which could lose it.
        prijavi(QStringLiteral("UpisiRacunVrsti"), m_con.lastErrorText(), &m_con);
        tx.rollback();
        m_con.clearErrors();
    }
    return ok;
}

// Works like VrstaVezanaZaRacun: a failed search is cleared and gives 0.
int VrsteNalogaIzvoda::VrstaSaIstomOznakom(const QString& prefiks, int promena, const QString& racun)
{
    QString why;
    const int v = master::ZiroRacunVrste::VrstaSaOznakom(m_con, prefiks, racun, promena, why);
    if (v < 0)
        m_con.clearErrors();
    return qMax(v, 0);
}

QString VrsteNalogaIzvoda::OznakaZaPrikaz(const QString& prefiks)
{
    return prefiks.isEmpty() ? QStringLiteral("bez oznake") : prefiks;
}

// Picks the Serbian plural from the last digit, with the teens as exceptions. 1 and 21 take
// "znak", 3 and 22 take "znaka", while 11, 12 and 5 take "znakova". A negative count is shown as
// 0.
QString VrsteNalogaIzvoda::BrojZnakova(int broj)
{
    const int n = qMax(broj, 0);
    const int d = n % 10, s = n % 100;
    QString rijec = QStringLiteral(" znakova");
    if (d == 1 && s != 11)
        rijec = QStringLiteral(" znak");
    else if (d >= 2 && d <= 4 && (s < 12 || s > 14))
        rijec = QStringLiteral(" znaka");
    return QString::number(n) + rijec;
}

// Runs its checks in order and returns the text of the first one that fails: the type exists, it
// is not bound to another account, its prefix is not used by another account's type, and the
// number fits. An empty racun skips the two account checks, and a brojIzvoda of 0 or less skips
// the last one.
QString VrsteNalogaIzvoda::ProvjeriVrstuZaIzvod(int promena, const QString& racun, qint64 brojIzvoda)
{
    const QString t = QString::number(promena);
    QString p;
    int l = 0;
    if (!OznakaIDuzinaVrste(promena, p, l))
        return QStringLiteral("Vrsta naloga ") + t + QStringLiteral(" ne postoji u šifarniku (Finansijsko > Vrste promena).");
    const QString pp = OznakaZaPrikaz(p);
    if (!racun.isEmpty()) {
        const QString a = RacunVrste(promena);
        // The bound account is in normal form, so racun must be too; with dashes the same account
        // would look like a different one.
        if (!a.isEmpty() && a != racun)
            return QStringLiteral("Vrsta naloga ") + t + QStringLiteral(" (") + pp + QStringLiteral(") je vezana za račun ")
                   + PrikazRacuna(a) + QStringLiteral(".") + kNl
                   + QStringLiteral("Izvodi dva računa na istoj vrsti dobili bi iste brojeve naloga.") + kNl + kNl
                   + QStringLiteral("Za račun ") + PrikazRacuna(racun)
                   + QStringLiteral(" izaberite drugu vrstu ili kliknite „Nova vrsta naloga...”.");
        const int c = VrstaSaIstomOznakom(p, promena, racun);
        if (c > 0)
            return QStringLiteral("Vrsta naloga ") + t + QStringLiteral(" ima istu oznaku (") + pp
                   + QStringLiteral(") kao vrsta ") + QString::number(c) + QStringLiteral(" računa ")
                   + PrikazRacuna(RacunVrste(c)) + QStringLiteral(", pa bi brojevi naloga bili isti.") + kNl + kNl
                   + QStringLiteral("Izaberite drugu vrstu, kliknite „Nova vrsta naloga...” ili promijenite oznaku u "
                                    "Finansijsko > Vrste promena.");
    }
    // The unpadded number and the prefix must fit together. With prefix IZ and length 6, statement
    // 1234 needs exactly 6 and passes, while 12345 needs 7 and is refused.
    if (brojIzvoda <= 0 || l >= QString::number(brojIzvoda).size() + p.size())
        return QString();
    return QStringLiteral("Broj naloga za izvod br. ") + QString::number(brojIzvoda) + QStringLiteral(" ne staje u ")
           + QString::number(l) + QStringLiteral(" znakova, jer je oznaka ") + pp + QStringLiteral(" preduga.") + kNl
           + QStringLiteral("Program ne skraćuje broj naloga, jer bi dva izvoda dobila isti nalog.") + kNl + kNl
           + QStringLiteral("Skratite oznaku vrste ") + t + QStringLiteral(" na najviše ") + BrojZnakova(l - 3)
           + QStringLiteral(" (Finansijsko > Vrste promena) ili izaberite drugu vrstu.");
}

// Zero stands both for no statement orders and for a count that could not be read, so
// PotvrdiPromjenuVrste asks nothing in either case.
int VrsteNalogaIzvoda::NaloziIzvodaVrste(int promena, QString& zadnji)
{
    zadnji.clear();
    QString why;
    const int n = master::ZiroRacunVrste::Izvodi(m_con, promena, zadnji, why);
    if (n < 0)
        m_con.clearErrors();
    return qMax(n, 0);
}

// True means the change may go ahead. The question is put only when there was an earlier,
// different type and it already holds statement orders.
bool VrsteNalogaIzvoda::PotvrdiPromjenuVrste(const QString& racun, int stara, int nova, const QString& naslov)
{
    if (stara <= 0 || stara == nova)
        return true;
    QString zadnji;
    const int k = NaloziIzvodaVrste(stara, zadnji);
    if (k == 0)
        return true;
    QString p;
    int l = 0;
    OznakaIDuzinaVrste(nova, p, l);
    const QString pitanje = QStringLiteral("Izvodi računa ") + PrikazRacuna(racun)
                            + QStringLiteral(" ove godine su knjiženi na vrstu naloga ") + QString::number(stara)
                            + QStringLiteral(" (") + tekstIzvoda(k) + QStringLiteral(", zadnji nalog ") + zadnji
                            + QStringLiteral(").") + kNl + QStringLiteral("Od sljedećeg knjiženja idu na vrstu ")
                            + QString::number(nova) + QStringLiteral(" (") + OznakaZaPrikaz(p)
                            + QStringLiteral("). Raniji izvodi ostaju u svojim nalozima.") + kNl + kNl
                            + QStringLiteral("Da li ipak želite da promijenite vrstu naloga?");
    // The second button is the default, so pressing Enter keeps the old type; any answer other
    // than Yes counts as a refusal.
    return modPorukeSr::PrikaziPorukuSr(pitanje, MsgYesNo | MsgQuestion | MsgDefaultButton2, naslov) == MsgYes;
}

// Expects the account in normal form. The lookup may also write: a remembered type that is still
// free gets bound on the way, so later calls find it in the first step.
int VrsteNalogaIzvoda::ZapamcenaVrsta(const QString& racun)
{
    if (racun.isEmpty())
        return 0;
    if (m_kolonaPostoji) {
        const int vezana = VrstaVezanaZaRacun(racun, 0);
        if (vezana > 0)
            return vezana;
    }
    // Without the table or a firm key there is nothing to look up, and the bound type above was
    // the only source.
    if (!m_tabelaSpremna || KljucFirme(m_racunIzvoda).isEmpty())
        return 0;
    ado::Connection* sis = DajSisBazu();
    if (!sis)
        return 0;
    int promena = 0;
    QString zapamceni;
    {
        Komanda k = NovaKomanda(*sis, QStringLiteral("SELECT Promena, Prefiks FROM EBankaRacuni WHERE Firma = ? AND "
                                                     "ZiroRacun = ?"));
        // The parameters are positional and must be added in the order of the question marks.
        DodajParametar(k, KljucFirme(m_racunIzvoda), 20);
        DodajParametar(k, racun, 18);
        QSqlQuery q;
        if (!k.otvori(q)) {
            sis->clearErrors();
            return 0;
        }
        if (!q.next())
            return 0;
        promena = q.value(0).toInt();
        zapamceni = q.value(1).toString().trimmed();
    }
    if (promena <= 0)
        return 0;
    QString prefiks;
    int duzina = 0;
    // A type whose prefix changed since would number orders differently.
    if (!OznakaIDuzinaVrste(promena, prefiks, duzina) || prefiks.compare(zapamceni, Qt::CaseInsensitive) != 0)
        return 0;
    // Books without the column have no bindings to conflict with, so the remembered type is taken
    // as it is.
    if (!m_kolonaPostoji)
        return promena;
    // The account itself was found unbound above, so an account on this type is another one, and
    // sharing the type would mix their order numbers. The answer is then 0, as it is when the
    // binding cannot be written.
    if (RacunVrste(promena).isEmpty() && UpisiRacunVrsti(promena, racun))
        return promena;
    return 0;
}

// Updates the row of this firm and account and inserts one only when the update touched none. It
// reports nothing itself: the error stays on sis for ZapamtiVrstu to show.
bool VrsteNalogaIzvoda::zapamti(ado::Connection& sis, const QString& racun, int promena, const QString& prefiks)
{
    const QString firma = KljucFirme(m_racunIzvoda);
    // Used twice, inside the transaction and again after a lost race. Its WHERE values come last,
    // unlike in the insert below, where the firm and the account come first.
    auto azuriraj = [&](qint64* redova) {
        Komanda k = NovaKomanda(sis, QStringLiteral("UPDATE EBankaRacuni SET Promena = ?, Prefiks = ?, Azurirano = ? "
                                                    "WHERE Firma = ? AND ZiroRacun = ?"));
        DodajParametarCijeli(k, promena);
        DodajParametar(k, prefiks, 10);
        DodajParametarVremena(k);
        DodajParametar(k, firma, 20);
        DodajParametar(k, racun, 18);
        return k.izvrsi(redova);
    };
    bool ok = false;
    bool dupli = false;
    {
        // The inner block ends this transaction before the second attempt below, which runs
        // outside it.
        ado::Transaction tx(sis);
        qint64 redova = 0;
        ok = tx.isActive() && azuriraj(&redova);
        if (ok && redova == 0) {
            if (prijeUpisaZaTest())
                prijeUpisaZaTest()();
            Komanda k = NovaKomanda(sis, QStringLiteral("INSERT INTO EBankaRacuni (Firma, ZiroRacun, Promena, Prefiks, "
                                                        "Azurirano) VALUES (?, ?, ?, ?, ?)"));
            DodajParametar(k, firma, 20);
            DodajParametar(k, racun, 18);
            DodajParametarCijeli(k, promena);
            DodajParametar(k, prefiks, 10);
            DodajParametarVremena(k);
            ok = k.izvrsi();
            // Only a duplicate key leads to a second attempt; after any other failure ok stays
            // false.
            dupli = !ok && sis.lastErrorKind() == ado::ErrorKind::DuplicateKey;
        }
        if (ok)
            ok = tx.commit();
    }
    // Another workstation remembered the account a moment earlier: its row
    // is there now and takes this type.
    if (!ok && dupli) {
        sis.clearErrors();
        qint64 redova = 0;
        // Exactly one row must change; if the other row has vanished again, the call fails instead
        // of claiming success.
        ok = azuriraj(&redova) && redova == 1;
    }
    return ok;
}

// Writes both stores independently: a failed binding is reported by UpisiRacunVrsti and does not
// stop the remembering. The current prefix is stored with the type so that ZapamcenaVrsta can
// notice a later change.
void VrsteNalogaIzvoda::ZapamtiVrstu(const QString& racun, int promena)
{
    if (racun.isEmpty() || promena <= 0)
        return;
    if (m_kolonaPostoji)
        UpisiRacunVrsti(promena, racun);
    if (!m_tabelaSpremna)
        return;
    QString prefiks;
    int duzina = 0;
    if (!OznakaIDuzinaVrste(promena, prefiks, duzina))
        return;
    if (KljucFirme(m_racunIzvoda).isEmpty()) {
        prijavi(QStringLiteral("ZapamtiVrstu"),
                QStringLiteral("Firma nema PIB, a izvod nema žiro račun: vrsta naloga se ne pamti."));
        return;
    }
    ado::Connection* sis = DajSisBazu();
    if (!sis) {
        prijavi(QStringLiteral("ZapamtiVrstu"), QStringLiteral("Sistemska baza nije dostupna."));
        return;
    }
    if (!zapamti(*sis, racun, promena, prefiks)) {
        prijavi(QStringLiteral("ZapamtiVrstu"), sis->lastErrorText(), sis);
        sis->clearErrors();
    }
}

// Reads the type from the order's first line on the statement's ledger account. An order without
// such a line changes nothing.
void VrsteNalogaIzvoda::ZapamtiVrstuIzNaloga(const QString& kontoIzvoda, const QString& nalog)
{
    Komanda k = NovaKomanda(m_con, QStringLiteral("SELECT Promena FROM Nalog WHERE Nalog = ? AND Konto = ? "
                                                  "ORDER BY RedBroj"));
    DodajParametar(k, nalog, 20);
    DodajParametar(k, kontoIzvoda, 10);
    QSqlQuery q;
    if (!k.otvori(q)) {
        prijavi(QStringLiteral("ZapamtiVrstuIzNaloga"), m_con.lastErrorText(), &m_con);
        m_con.clearErrors();
        return;
    }
    if (!q.next())
        return;
    const int promena = q.value(0).toInt();
    // Drops the open result before ZapamtiVrstu starts a transaction on the same connection.
    q = QSqlQuery();
    if (promena > 0)
        ZapamtiVrstu(NormalizujRacun(m_racunIzvoda), promena);
}

int VrsteNalogaIzvoda::NajcescaVrstaZaKonto(const QString& kontoTekst)
{
    const QString konto = kontoTekst.trimmed();
    if (konto.isEmpty())
        return 0;
    // Indexed directly by type number 1 to 99; entry 0 stays unused. The counts of both tables are
    // added up here, and if either cannot be read the answer is 0, not a choice from half the
    // lines.
    std::array<qint64, 100> brojac{};
    for (const char* tabela : {"Nalog", "Promet"}) {
        Komanda k = NovaKomanda(m_con, QStringLiteral("SELECT Promena, COUNT(*) AS N FROM %1 WHERE Konto = ? "
                                                      "GROUP BY Promena")
                                           .arg(QLatin1String(tabela)));
        DodajParametar(k, konto, 10);
        QSqlQuery q;
        if (!k.otvori(q)) {
            m_con.clearErrors();
            return 0;
        }
        while (q.next()) {
            const int p = q.value(0).toInt();
            if (p >= 1 && p <= 99)
                brojac[p] += q.value(1).toLongLong();
        }
    }
    QSqlQuery q;
    if (!m_con.select(q, QStringLiteral("SELECT Promena, OpisPromene FROM VrstePromena WHERE Promena > 0 AND "
                                        "Promena < 100 ORDER BY Promena"))) {
        m_con.clearErrors();
        return 0;
    }
    int najbolja = 0;
    qint64 najvise = 0;
    while (q.next()) {
        const int p = q.value(0).toInt();
        if (p < 1 || p > 99 || !q.value(1).toString().contains(QLatin1String("izvod"), Qt::CaseInsensitive))
            continue;
        // The strict comparison over rows sorted by type gives a tie to the lowest number: types 3
        // and 7 with 40 lines each yield 3. A type without lines is not chosen, as 0 is not
        // greater than 0.
        if (brojac[p] > najvise) {
            najvise = brojac[p];
            najbolja = p;
        }
    }
    return najbolja;
}

// Only the type's name is converted to upper case with C for Ć and Č, so the key must already come
// in that form. The lowest matching type number wins.
int VrsteNalogaIzvoda::VrstaPoNazivuBanke(const QString& kljucBanke)
{
    if (kljucBanke.isEmpty())
        return 0;
    QSqlQuery q;
    if (!m_con.select(q, QStringLiteral("SELECT Promena, OpisPromene FROM VrstePromena WHERE Promena > 0 AND "
                                        "Promena < 100 ORDER BY Promena"))) {
        m_con.clearErrors();
        return 0;
    }
    while (q.next()) {
        QString naziv = q.value(1).toString().toUpper();
        naziv.replace(QChar(0x0106), QLatin1Char('C')).replace(QChar(0x010C), QLatin1Char('C'));
        if (naziv.contains(kljucBanke) && naziv.contains(QLatin1String("IZVOD")))
            return q.value(0).toInt();
    }
    return 0;
}

// Looks at the orders being entered first and then at the ledger, and returns the first match by
// line number. Lines on the statement's own account are left out, so posting the same statement
// again does not count as a clash.
QString VrsteNalogaIzvoda::KontoIzvodaUNalogu(const QString& nalog, const QString& kontoIzvoda)
{
    for (const char* tabela : {"Nalog", "Promet"}) {
        // The percent sign of the LIKE pattern is followed by a quote, not a digit, so arg()
        // replaces only %1.
        Komanda k = NovaKomanda(m_con, QStringLiteral("SELECT Konto FROM %1 WHERE Nalog = ? AND Konto <> ? AND "
                                                      "UPPER(Opis) LIKE 'IZVOD BR%' ORDER BY RedBroj")
                                           .arg(QLatin1String(tabela)));
        DodajParametar(k, nalog, 20);
        DodajParametar(k, kontoIzvoda, 10);
        QSqlQuery q;
        if (!k.otvori(q)) {
            m_con.clearErrors();
            return QString();
        }
        if (q.next())
            return q.value(0).toString().trimmed();
    }
    return QString();
}

} // namespace vrk::banking
