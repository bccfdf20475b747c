/*
 * Checks the books of a list of firm-years from the command line and turns the outcome into an
 * exit code. kontrolaKnjiga opens the system database, loads the shared settings into Podesavanja,
 * then reads the years and each firm's configuration name; the loop over the years needs all of
 * these, so a failure in the settings or the years ends the run with 2. Each year's own database
 * is then opened in turn, and the checks get it together with the system connection and a settings
 * lookup for that firm. A year that cannot be read is reported and the loop goes on to the next.
 */
#include "app/administration/KontrolaKnjigaKomanda.h"

#include "checks/KontrolaKnjiga.h"
#include "core/schema/SystemAdministration.h"
#include "core/session/OpenConnection.h"
#include "platform/ado/Connection.h"
#include "platform/settings/IniDocument.h"
#include "platform/settings/IniFile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtSql/QSqlQuery>

#include <algorithm>

namespace vrk::app {

namespace {

// Opens a database and keeps the connection from writing: a check must not
// change the books it reads, nor bring an older one up to date.
bool otvoriZaCitanje(ado::Connection& con, const QString& tekst, QString* why)
{
    const ado::ConnectionSpec spec = ado::ConnectionSpec::parse(tekst);
    // SQLite by default creates a database file that is missing, so the file is looked for before
    // opening; a wrong path then gives a message and not a new empty database.
    if (spec.dialect == ado::Dialect::Sqlite && !QFileInfo::exists(spec.database)) {
        *why = QStringLiteral("baza ne postoji: %1").arg(spec.database);
        return false;
    }
    if (!openWithCredentials(con, tekst)) {
        *why = con.lastErrorText();
        return false;
    }
    // Both statements hold for the connection they run on, so they must come before any other use
    // of it. SQLite then refuses writes, and the other dialect gets the PostgreSQL form, which
    // makes the session's later transactions read only. If the statement fails, the connection is
    // reported as unusable.
    const QString samoCitanje = spec.dialect == ado::Dialect::Sqlite
                                    ? QStringLiteral("PRAGMA query_only = ON")
                                    : QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY");
    if (!con.execute(samoCitanje)) {
        *why = con.lastErrorText();
        return false;
    }
    return true;
}

bool imaTabelu(ado::Connection& con, const QString& tabela)
{
    // The condition is never true, so an existing table answers with no rows and a missing one
    // makes the select fail. That failure is an expected answer, hence the errors are cleared and
    // do not turn up in a later message. The name goes into the SQL text itself, as a table name
    // cannot be bound: pass only fixed names.
    QSqlQuery q;
    const bool ok = con.select(q, QStringLiteral("SELECT 1 FROM %1 WHERE 1 = 0").arg(tabela));
    con.clearErrors();
    return ok;
}

struct FirmaGodina
{
    QString firma, godina, baza;
};

// The shared settings as the program reads them: the system database's
// table where it has one (the firm's configuration over the base rows),
// else the shared folder's vrk.ini.
class Podesavanja
{
public:
    bool ucitaj(ado::Connection& sistem, const QString& folder, QString* why)
    {
        m_ini = QDir(folder).filePath(QStringLiteral("vrk.ini"));
        // Without the table m_uBazi stays false, which is success here: firme() then reads the
        // vrk.ini named above.
        if (!imaTabelu(sistem, QStringLiteral("Ini"))) return true;
        QSqlQuery q;
        if (!sistem.select(q, QStringLiteral("SELECT Konfiguracija, Sekcija, Kljuc, Vrednost FROM Ini"))) {
            *why = sistem.lastErrorText();
            return false;
        }
        // Set before the rows are read, so a table that exists but is empty still counts as the
        // source and vrk.ini is not consulted. Of two rows with the same key the one read last
        // stays.
        m_uBazi = true;
        while (q.next())
            m_redovi.insert(kljuc(q.value(0).toString(), q.value(1).toString(), q.value(2).toString()),
                            q.value(3).toString());
        return true;
    }

    // Answers a lookup by section and key for one configuration. The returned function holds its
    // own copy of the settings, so it does not depend on this object's lifetime.
    std::function<QString(const QString&, const QString&)> firme(const QString& konfiguracija) const
    {
        if (!m_uBazi) {
            const settings::IniDocument doc = settings::IniFile(m_ini).document();
            return [doc](const QString& s, const QString& k) { return doc.value(s, k).value_or(QString()).trimmed(); };
        }
        const QHash<QString, QString> redovi = m_redovi;
        return [redovi, konfiguracija](const QString& s, const QString& k) {
            // Presence decides, not content: a firm's own row with an empty value still wins over
            // the base row. For configuration "f1" the key is sought under "f1" first, then under
            // "vrk", and a key found in neither gives an empty string.
            const auto own = redovi.constFind(kljuc(konfiguracija, s, k));
            if (own != redovi.cend()) return *own;
            return redovi.value(kljuc(QStringLiteral("vrk"), s, k));
        };
    }

private:
    static QString kljuc(const QString& konfiguracija, const QString& s, const QString& k)
    {
        // The separator keeps the parts apart, so "ab" with "c" and "a" with "bc" stay different
        // keys. Lowering the case of the whole makes configuration, section and key match however
        // they are typed.
        return (konfiguracija + u'\x1f' + s + u'\x1f' + k).toLower();
    }
    QString m_ini;
    bool m_uBazi = false;
    QHash<QString, QString> m_redovi;
};

} // namespace

int kontrolaKnjiga(const ZahtevKontrole& zahtev, const std::function<void(const QString&)>& izlaz,
                   const std::function<void(const QString&)>& greska)
{
    if (!zahtev.server.isEmpty()) {
        const QString problem = SystemAdministration::serverTextProblem(zahtev.server);
        if (!problem.isEmpty()) {
            greska(problem);
            return 2;
        }
    }
    const SystemAdministration admin(zahtev.folder, zahtev.server, [](const QString&) {});
    ado::Connection sistem;
    QString why;
    if (!otvoriZaCitanje(sistem, admin.systemConnectionText(), &why)) {
        greska(QStringLiteral("Sistemska baza se ne čita: %1").arg(why));
        return 2;
    }
    Podesavanja podesavanja;
    if (!podesavanja.ucitaj(sistem, zahtev.folder, &why)) {
        greska(QStringLiteral("Podešavanja se ne čitaju iz sistemske baze: %1").arg(why));
        return 2;
    }
    QList<FirmaGodina> godine;
    QHash<QString, QString> konfiguracije;
    {
        QSqlQuery q;
        // Each filter is a pair: an empty firm binds 1 and lets every row through, while firm "5"
        // binds 0 and leaves only Sifra = '5'. The order groups the output by firm, then year.
        if (!sistem.select(q, QStringLiteral("SELECT Sifra, Godina, Baza FROM Godine WHERE (? = 1 OR Sifra = ?) "
                                             "AND (? = 1 OR Godina = ?) ORDER BY Sifra, Godina"),
                           {int(zahtev.firma.isEmpty()), zahtev.firma, int(zahtev.godina.isEmpty()), zahtev.godina})) {
            greska(QStringLiteral("Godine firmi se ne čitaju iz sistemske baze: %1").arg(sistem.lastErrorText()));
            return 2;
        }
        while (q.next())
            godine.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString()});
        QSqlQuery f;
        // Optional, unlike the years above: if this read fails, the errors are cleared and the
        // loop uses "vrk" for every firm.
        if (sistem.select(f, QStringLiteral("SELECT Sifra, Konfiguracija FROM Firma")))
            while (f.next())
                konfiguracije.insert(f.value(0).toString().trimmed(), f.value(1).toString().trimmed());
        sistem.clearErrors();
    }
    // Nothing to check answers 2 and not 0, so a mistyped firm or year is not mistaken for books
    // that agree.
    if (godine.isEmpty()) {
        greska(zahtev.firma.isEmpty() && zahtev.godina.isEmpty()
                   ? QStringLiteral("Sistemska baza nema nijednu poslovnu godinu.")
                   : QStringLiteral("Sistemska baza nema poslovnu godinu%1%2.")
                         .arg(zahtev.firma.isEmpty() ? QString() : QStringLiteral(" firme %1").arg(zahtev.firma),
                              zahtev.godina.isEmpty() ? QString() : QStringLiteral(" %1").arg(zahtev.godina)));
        return 2;
    }
    // The code only rises: a difference sets 1 only while it is 0, so an unreadable year's 2
    // survives the years checked after it.
    int kod = 0;
    for (const FirmaGodina& g : std::as_const(godine)) {
        ado::Connection radna;
        QVector<checks::RazlikaKnjiga> razlike;
        checks::PodesavanjaKnjiga p;
        const QString konfiguracija = konfiguracije.value(g.firma, QStringLiteral("vrk"));
        // Each step runs only if the one before succeeded. The connection belongs to this turn of
        // the loop and ends with it, so the years' databases are not held open together.
        bool procitano = otvoriZaCitanje(radna, admin.workingConnectionText(g.baza), &why);
        if (procitano)
            procitano = checks::procitajPodesavanja(radna, &sistem, g.firma, g.godina,
                                                    podesavanja.firme(konfiguracija), &p, &why)
                        && checks::proveriKnjige(radna, g.firma, g.godina, p, &razlike, &why);
        // Printed before the failure is looked at, so differences collected up to a failure are
        // still shown.
        for (const checks::RazlikaKnjiga& r : std::as_const(razlike))
            izlaz(r.opis);
        if (!procitano) {
            greska(QStringLiteral("Firma %1, godina %2: knjige se ne čitaju: %3").arg(g.firma, g.godina, why));
            kod = 2;
            continue;
        }
        // A document waiting for its posting to the ledger is told, and
        // the books agree with it.
        const qsizetype n = std::count_if(razlike.cbegin(), razlike.cend(),
                                          [](const checks::RazlikaKnjiga& r) { return !r.cekaKnjizenje; });
        if (n == 0) {
            izlaz(QStringLiteral("Knjige se slažu: firma %1, godina %2").arg(g.firma, g.godina));
        } else {
            // Serbian counts: 1 razlika, 2-4 razlike, 5 and more (and 11-14) razlika.
            const qsizetype d = n % 10, s = n % 100;
            // Traced: 21 has d = 1 and s = 21, "razlika"; 23 has d = 3, "razlike"; 12 has d = 2
            // but s = 12, so it falls through to "razlika".
            const QString rec = d == 1 && s != 11 ? QStringLiteral("razlika")
                                : d >= 2 && d <= 4 && (s < 12 || s > 14) ? QStringLiteral("razlike")
                                                                          : QStringLiteral("razlika");
            izlaz(QStringLiteral("Firma %1, godina %2: %3 %4").arg(g.firma, g.godina).arg(n).arg(rec));
            if (kod == 0) kod = 1;
        }
    }
    return kod;
}

} // namespace vrk::app
