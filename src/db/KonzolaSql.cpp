#include "db/KonzolaSql.h"

#include "db/SqlSkripta.h"
#include "db/SqliteKopija.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/LegacyText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/dialogs/PorukaUTransakciji.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <sqlite3.h>

namespace vrk::db {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The number the data access layer gave every error the database reported.
constexpr qint64 kGreskaBaze = -2147217900;

QString prvaRec(const QString& komanda)
{
    static const QRegularExpression razmak(QStringLiteral("[\\s(]"));
    const QString t = komanda.trimmed();
    const qsizetype kraj = t.indexOf(razmak);
    return (kraj < 0 ? t : t.left(kraj)).toUpper();
}

// The embedded database asks here while it prepares each statement of the
// console's connection, nested ones included (a trigger's, VACUUM's own):
// another database file, an extension library or a pragma that points the
// database at other files is refused, and what was refused is noted for
// the console's message.
int ovlascenje(void* odbijeno, int akcija, const char* a, const char* b, const char*, const char*)
{
    QString sta;
    switch (akcija) {
    case SQLITE_ATTACH:
        // The nameless database is VACUUM's own temporary copy.
        if (a && *a)
            sta = QStringLiteral("ATTACH");
        break;
    case SQLITE_DETACH: sta = QStringLiteral("DETACH"); break;
    case SQLITE_FUNCTION:
        if (b && qstricmp(b, "load_extension") == 0)
            sta = QStringLiteral("load_extension");
        break;
    case SQLITE_PRAGMA:
        for (const char* p : {"temp_store_directory", "data_store_directory", "writable_schema"})
            if (a && qstricmp(a, p) == 0)
                sta = QStringLiteral("PRAGMA ") + QString::fromLatin1(p);
        break;
    default: break;
    }
    if (sta.isEmpty())
        return SQLITE_OK;
    *static_cast<QString*>(odbijeno) = sta;
    return SQLITE_DENY;
}

// The words, literals and signs of a server command, comments dropped; the
// body of a dollar-quoted block (a DO block, a function's body) is read as
// words too, literals included, since it is code the server runs.
struct Znak
{
    enum Vrsta { Rec, Literal, Ostalo } vrsta;
    QString tekst;       // a word in lower case; a literal's text
    bool telo = false;  // read from a body of code
};

void citajZnake(const QString& t, QList<Znak>& znaci, bool telo)
{
    const qsizetype n = t.size();
    qsizetype i = 0;
    auto recZnak = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    while (i < n) {
        const QChar c = t.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && t.at(i + 1) == u'-') {
            while (i < n && t.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && t.at(i + 1) == u'*') {
            int dubina = 0;
            do {
                if (t.mid(i, 2) == u"/*") {
                    ++dubina;
                    i += 2;
                } else if (t.mid(i, 2) == u"*/") {
                    --dubina;
                    i += 2;
                } else {
                    ++i;
                }
            } while (i < n && dubina > 0);
        } else if (c == u'\'') {
            // E'...' takes backslash escapes; '' is a quote either way.
            const bool e = !znaci.isEmpty() && i > 0 && (t.at(i - 1) == u'E' || t.at(i - 1) == u'e')
                           && znaci.last().vrsta == Znak::Rec && znaci.last().tekst == u"e";
            if (e)
                znaci.removeLast();
            QString lit;
            ++i;
            while (i < n) {
                if (e && t.at(i) == u'\\' && i + 1 < n) {
                    lit += t.at(i + 1);
                    i += 2;
                } else if (t.at(i) == u'\'') {
                    if (i + 1 < n && t.at(i + 1) == u'\'') {
                        lit += u'\'';
                        i += 2;
                    } else {
                        ++i;
                        break;
                    }
                } else {
                    lit += t.at(i++);
                }
            }
            if (telo)
                citajZnake(lit, znaci, true);
            znaci.append({Znak::Literal, lit, telo});
        } else if (c == u'"') {
            QString ime;
            ++i;
            while (i < n) {
                if (t.at(i) == u'"') {
                    if (i + 1 < n && t.at(i + 1) == u'"') {
                        ime += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ime += t.at(i++);
            }
            znaci.append({Znak::Rec, ime.toLower(), telo});
        } else if (c == u'$') {
            // $tag$ ... $tag$: a body of code.
            qsizetype k = i + 1;
            while (k < n && (t.at(k).isLetterOrNumber() || t.at(k) == u'_'))
                ++k;
            if (k < n && t.at(k) == u'$') {
                const QString oznaka = t.mid(i, k - i + 1);
                const qsizetype kraj = t.indexOf(oznaka, k + 1);
                const QString sadrzaj = t.mid(k + 1, (kraj < 0 ? n : kraj) - k - 1);
                citajZnake(sadrzaj, znaci, true);
                znaci.append({Znak::Literal, sadrzaj, telo});
                i = kraj < 0 ? n : kraj + oznaka.size();
            } else {
                znaci.append({Znak::Ostalo, QString(c), telo});
                ++i;
            }
        } else if (recZnak(c)) {
            const qsizetype p = i;
            while (i < n && recZnak(t.at(i)))
                ++i;
            znaci.append({Znak::Rec, t.mid(p, i - p).toLower(), telo});
        } else {
            znaci.append({Znak::Ostalo, QString(c), telo});
            ++i;
        }
    }
}

// What of a server command reaches past the working database: the server's
// files or programs (COPY to or from a file or program, the large-object
// and file functions, LOAD), another database (dblink, foreign servers,
// subscriptions, extensions that bring them) or another role's rights
// (SET ROLE, SET SESSION AUTHORIZATION, set_config of the role), and code
// the server would run as its own (DO, CREATE FUNCTION, CREATE PROCEDURE).
// Empty when nothing does.
QString izlazIzServerskeBaze(const QString& komanda)
{
    QList<Znak> z;
    citajZnake(komanda, z, false);
    auto rec = [&z](qsizetype i) {
        return i < z.size() && z.at(i).vrsta == Znak::Rec ? z.at(i).tekst : QString();
    };
    const QString prva = rec(0);
    if (prva == u"copy")
        return QStringLiteral("COPY");
    if (prva == u"load")
        return QStringLiteral("LOAD");
    if (prva == u"set") {
        qsizetype i = 1;
        while (rec(i) == u"session" || rec(i) == u"local")
            ++i;
        if (rec(i) == u"role" || rec(i) == u"authorization")
            return QStringLiteral("SET ROLE");
    }
    if (prva == u"import" && rec(1) == u"foreign")
        return QStringLiteral("IMPORT FOREIGN SCHEMA");
    // Code the server keeps and runs (an anonymous block, a function or a
    // procedure) is refused whatever it says: its body can be quoted in many
    // ways and can build its commands from pieces at run time, so no reading
    // of the text tells what it will do.
    if (prva == u"do")
        return QStringLiteral("DO");
    if (prva == u"create" || prva == u"alter" || prva == u"drop") {
        qsizetype i = 1;
        if (rec(i) == u"or" && rec(i + 1) == u"replace")
            i += 2;
        const QString vrsta = rec(i);
        if (prva == u"create" && (vrsta == u"function" || vrsta == u"procedure"))
            return QStringLiteral("CREATE ") + vrsta.toUpper();
        if (vrsta == u"extension" || vrsta == u"server" || vrsta == u"subscription" || vrsta == u"foreign"
            || (vrsta == u"user" && rec(i + 1) == u"mapping"))
            return prva.toUpper() + u' ' + vrsta.toUpper();
    }
    static const QStringList funkcije{QStringLiteral("lo_import"),         QStringLiteral("lo_export"),
                                      QStringLiteral("pg_read_file"),      QStringLiteral("pg_read_binary_file"),
                                      QStringLiteral("pg_ls_dir"),         QStringLiteral("pg_stat_file"),
                                      QStringLiteral("pg_file_write"),     QStringLiteral("pg_file_rename"),
                                      QStringLiteral("pg_file_unlink"),    QStringLiteral("pg_logdir_ls")};
    for (qsizetype i = 0; i < z.size(); ++i) {
        if (z.at(i).vrsta != Znak::Rec)
            continue;
        const QString& w = z.at(i).tekst;
        if (w.startsWith(u"dblink"))
            return QStringLiteral("dblink");
        if (funkcije.contains(w))
            return w;
        // set_config('role', ...) takes another role as SET ROLE does.
        if (w == u"set_config" && i + 2 < z.size() && z.at(i + 2).vrsta == Znak::Literal) {
            const QString param = z.at(i + 2).tekst.trimmed().toLower();
            if (param == u"role" || param == u"session_authorization")
                return QStringLiteral("SET ROLE");
        }
        // A block of code runs its statements as its own: a COPY or a SET
        // ROLE there is the same as typed.
        if (z.at(i).telo && w == u"copy")
            return QStringLiteral("COPY");
        if (z.at(i).telo && w == u"set") {
            qsizetype k = i + 1;
            while (rec(k) == u"session" || rec(k) == u"local")
                ++k;
            if (rec(k) == u"role" || rec(k) == u"authorization")
                return QStringLiteral("SET ROLE");
        }
    }
    return QString();
}

// VACUUM INTO writes the whole book into another file.  The guard never
// hears of it while the statement is prepared (the copy is attached when it
// runs), so it is known by its words.
QString izlazIzUgradjeneBaze(const QString& komanda)
{
    QList<Znak> z;
    citajZnake(komanda, z, false);
    if (z.isEmpty() || z.first().tekst != u"vacuum")
        return QString();
    for (const Znak& x : std::as_const(z))
        if (x.vrsta == Znak::Rec && x.tekst == u"into")
            return QStringLiteral("VACUUM INTO");
    return QString();
}

} // namespace

bool jeUpit(const QString& komanda)
{
    const QString rec = prvaRec(komanda);
    return rec == u"SELECT" || rec == u"WITH";
}

bool citajVrq(const QString& putanja, QString& tekst, QString* greska)
{
    QFile f(putanja);
    if (!f.open(QIODevice::ReadOnly)) {
        if (greska)
            *greska = f.errorString();
        return false;
    }
    tekst = decodeLegacyText(f.readAll());
    return true;
}

bool snimiVrq(const QString& putanja, const QString& tekst, QString* greska)
{
    // Lines end in CR LF whatever the text box gave; one more ends the file.
    QString t = tekst;
    t.replace(kCrLf, QStringLiteral("\n"));
    t.replace(u'\n', kCrLf);
    t += kCrLf;
    bool celo = true;
    QByteArray bajtovi = encodeCp1250(t, &celo);
    if (!celo)
        bajtovi = t.toUtf8();
    QSaveFile f(putanja);
    if (!f.open(QIODevice::WriteOnly) || f.write(bajtovi) != bajtovi.size() || !f.commit()) {
        if (greska)
            *greska = f.errorString();
        return false;
    }
    return true;
}

KonzolaSql::KonzolaSql(std::unique_ptr<ado::Connection> conBsql, QObject* parent)
    : QObject(parent), m_con(std::move(conBsql))
{
    // A console command waits as long as it takes.
    m_con->setCommandTimeout(0);
    cuvajBazu(true);
}

KonzolaSql::~KonzolaSql()
{
    m_rs0.reset();
    if (m_con && m_con->inTransaction())
        m_con->rollbackTrans();
    if (m_con)
        cuvajBazu(false);
}

void KonzolaSql::cuvajBazu(bool da)
{
    sqlite3* h = sqliteRucka(*m_con);
    if (!h)
        return;
    sqlite3_set_authorizer(h, da ? ovlascenje : nullptr, da ? &m_odbijeno : nullptr);
    // No database besides the working one (and the temporary), whatever
    // the guard lets through.
    if (da)
        sqlite3_limit(h, SQLITE_LIMIT_ATTACHED, 0);
}

void KonzolaSql::odbij(const QString& komanda, const QString& sta)
{
    m_odbijeno.clear();
    if (m_con->inTransaction()) {
        m_con->rollbackTrans();
        emit poruka(QStringLiteral("RollBack transakcije"));
    }
    m_con->clearErrors();
    const QString tekst = QStringLiteral("Komanda nije dozvoljena: SQL Upit radi samo sa aktivnom bazom podataka (")
                          + sta + QStringLiteral(").");
    emit poruka(tekst + kCrLf);
    showMessage(tekst + kCrLf + QStringLiteral("Komanda:") + komanda, MsgExclamation);
}

int KonzolaSql::NivoTransakcije() const
{
    return m_con && m_con->inTransaction() ? 1 : 0;
}

bool KonzolaSql::dohvata() const
{
    return m_rs0 && m_rs0->isFetching();
}

void KonzolaSql::zaustavi()
{
    if (m_rs0 && m_rs0->isFetching())
        m_rs0->cancelFetch();
}

void KonzolaSql::zavrsiTransakciju(bool upis)
{
    if (!m_con->inTransaction())
        return;
    if (upis) {
        if (m_con->commitTrans()) {
            emit poruka(QStringLiteral("CommitTransComplete") + kCrLf);
            return;
        }
        // A commit the database refused leaves nothing written: say so.
        prijaviGresku(QStringLiteral("COMMIT"));
        return;
    }
    m_con->rollbackTrans();
    emit poruka(QStringLiteral("RollBack transakcije"));
}

void KonzolaSql::pitajOtvorenu()
{
    if (!m_con->inTransaction())
        return;
    int odgovor = MsgNo;
    {
        // The console's own question about the user's transaction.
        PitanjeOKorisnikovojTransakciji pitanje;
        odgovor = showMessage(QStringLiteral("Postoji otvorena transakcija. Da li da uradim Commit Trans - da "
                                             "upišem podatke u bazu"),
                              MsgYesNo | MsgQuestion);
    }
    zavrsiTransakciju(odgovor == MsgYes);
}

void KonzolaSql::prijaviGresku(const QString& komanda)
{
    // A statement the guard refused is told as a refusal, not as an error.
    if (!m_odbijeno.isEmpty()) {
        const QString sta = m_odbijeno;
        odbij(komanda, sta);
        return;
    }
    QString tekst = QString::number(kGreskaBaze) + u' ';
    const auto& greske = m_con->errors();
    tekst += (greske.isEmpty() ? QStringLiteral("Greška baze podataka.") : greske.first().description) + kCrLf;
    for (const auto& g : greske)
        tekst += g.sqlState + QStringLiteral(" br ") + g.nativeCode + QStringLiteral(": ") + g.description + kCrLf;
    for (const auto& g : greske)
        emit poruka(g.description + QStringLiteral(" Greška ") + g.sqlState + kCrLf);
    if (m_con->inTransaction()) {
        m_con->rollbackTrans();
        emit poruka(QStringLiteral("RollBack transakcije"));
    }
    showMessage(QStringLiteral("Greska u upitu: ") + tekst + kCrLf + QStringLiteral("Komanda:") + komanda);
    m_con->clearErrors();
}

void KonzolaSql::samoCitanje(bool da)
{
    // A query runs outside any transaction, so one that writes after all (a
    // WITH that updates) would be written without a question: while its rows
    // are read the session refuses writes, and the refusal is reported.
    const bool pg = m_con->dialect() == ado::Dialect::Postgres;
    const QString sql = pg ? (da ? QStringLiteral("SET default_transaction_read_only = on")
                                 : QStringLiteral("SET default_transaction_read_only = off"))
                           : (da ? QStringLiteral("PRAGMA query_only = ON") : QStringLiteral("PRAGMA query_only = OFF"));
    const ado::AdoErrors greske = m_con->errors();
    // A switch the database does not take changes nothing of the rule: the
    // console runs a query outside any transaction all the same.
    (void)m_con->execute(sql);
    m_con->clearErrors();
    for (const auto& g : greske)
        m_con->addError(g);
}

bool KonzolaSql::otvoriUpit(const QString& upit)
{
    auto rs = std::make_unique<ado::Recordset>();
    connect(rs.get(), &ado::Recordset::fetchProgress, this, &KonzolaSql::napredak);
    // Writes are allowed again before anyone hears the rows are in (the
    // grid edits them then).
    connect(rs.get(), &ado::Recordset::fetchComplete, this, [this] { samoCitanje(false); });
    connect(rs.get(), &ado::Recordset::fetchComplete, this, &KonzolaSql::dohvatZavrsen);
    samoCitanje(true);
    if (!rs->openAsync(upit, *m_con, ado::LockType::Optimistic, m_parce)) {
        if (m_con->errors().isEmpty())
            m_con->addError(ado::AdoError::make(ado::ErrorKind::Other, rs->lastError().description));
        samoCitanje(false);
        prijaviGresku(upit);
        return false;
    }
    m_rs0 = std::move(rs);
    return true;
}

KonzolaSql::Ishod KonzolaSql::izvrsi(const QString& tekst)
{
    // The rows of the last run go first: a fetch still running is stopped.
    if (m_rs0) {
        const bool citao = m_rs0->isFetching();
        m_rs0.reset();
        if (citao)
            samoCitanje(false);
    }
    m_con->clearErrors();
    m_odbijeno.clear();
    const QStringList komande = splitSqlCommands(tekst);
    if (komande.isEmpty() || komande.first().isEmpty())
        return Ishod::Nista;
    // A transaction left open from before is never dropped without asking.
    pitajOtvorenu();
    // The server has no guard of ours inside, and the embedded database's
    // guard does not see VACUUM INTO: every command of the text is looked
    // at before the first one runs.
    const bool server = m_con->dialect() == ado::Dialect::Postgres;
    for (const QString& k : komande)
        if (const QString sta = server ? izlazIzServerskeBaze(k) : izlazIzUgradjeneBaze(k); !sta.isEmpty()) {
            odbij(k, sta);
            return Ishod::Greska;
        }

    qint64 ukupno = 0;
    bool izmena = false;
    // Only row commands ran: none of them changed a row, so the
    // transaction holds nothing worth a question.
    bool samoRedovi = true;
    QString upit;
    QStringList preskocene;
    for (const QString& k : komande) {
        if (!upit.isEmpty()) {
            if (!k.isEmpty())
                preskocene << k;
            continue;
        }
        if (k.isEmpty())
            break;
        if (jeUpit(k)) {
            upit = k;
            continue;
        }
        // Changing commands run inside one transaction of the console; a
        // text that starts with a query begins none.
        if (!m_con->inTransaction() && m_con->beginTrans() == ado::BeginResult::Failed) {
            prijaviGresku(k);
            return Ishod::Greska;
        }
        qint64 n = 0;
        if (!m_con->execute(k, {}, &n)) {
            emit poruka(QStringLiteral("0 RecordsAffected") + kCrLf);
            prijaviGresku(k);
            return Ishod::Greska;
        }
        emit poruka(QString::number(n) + QStringLiteral(" RecordsAffected") + kCrLf);
        ukupno += n;
        izmena = true;
        const QString rec = prvaRec(k);
        if (rec != u"UPDATE" && rec != u"DELETE" && rec != u"INSERT")
            samoRedovi = false;
    }
    // The commit questions are the console's own about the transaction the
    // user's commands opened; anything else is told once it is over.
    auto pitaj = [](const QString& tekst) {
        PitanjeOKorisnikovojTransakciji pitanje;
        return showMessage(tekst, MsgYesNo);
    };
    auto preskoceno = [&] {
        if (!preskocene.isEmpty())
            showMessage(QStringLiteral("Posle upita se ostale komande ne izvršavaju. Nisu izvršene:") + kCrLf +
                            preskocene.join(kCrLf),
                        MsgInformation);
    };
    if (!izmena)
        preskoceno();
    if (izmena) {
        if (ukupno >= 1) {
            const int odgovor =
                pitaj(QStringLiteral("Obrada ") + QString::number(ukupno) + QStringLiteral(" zapisa i upis u bazu podataka"));
            zavrsiTransakciju(odgovor == MsgYes);
            preskoceno();
        } else if (m_con->inTransaction() && !samoRedovi) {
            const int odgovor = pitaj(QStringLiteral("Upis transakcije u bazu podataka "));
            zavrsiTransakciju(odgovor == MsgYes);
            preskoceno();
        } else {
            zavrsiTransakciju(false);
            preskoceno();
            showMessage(QStringLiteral("Ni jedan zapis ne ispunjava zadati kriterijum ili je tabela prazna"));
        }
    }
    if (upit.isEmpty())
        return izmena ? Ishod::Izmene : Ishod::Nista;
    return otvoriUpit(upit) ? Ishod::Upit : Ishod::Greska;
}

void KonzolaSql::zatvori()
{
    if (m_rs0) {
        m_rs0->cancelFetch();
        if (m_rs0->isOpen() && m_rs0->editMode() != ado::EditMode::None)
            m_rs0->cancelUpdate();
        m_rs0.reset();
    }
    m_con->clearErrors();
    pitajOtvorenu();
    m_con->close();
}

} // namespace vrk::db
