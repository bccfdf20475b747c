#include "ledger/years/PrazniBazu.h"

#include "core/session/Izdanje.h"
#include "db/ExistenceTests.h"
#include "db/Savepoint.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace vrk::ledger {

namespace {

QString putanjaFajla(const QString& path)
{
    const QFileInfo f(path);
    const QString c = f.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(f.absoluteFilePath()) : c;
}

} // namespace

PrazniBazu::PrazniBazu(ado::Connection& nova) : m_con(nova) {}

void PrazniBazu::zabrani(const QString& konekcija)
{
    if (!konekcija.isEmpty())
        m_zabranjene << konekcija;
}

bool PrazniBazu::istaBaza(const QString& a, const QString& b)
{
    const ado::ConnectionSpec x = ado::ConnectionSpec::parse(a);
    const ado::ConnectionSpec y = ado::ConnectionSpec::parse(b);
    if (x.dialect != y.dialect || x.database.isEmpty() || y.database.isEmpty())
        return false;
    if (x.dialect == ado::Dialect::Sqlite)
        return putanjaFajla(x.database) == putanjaFajla(y.database);
    const int px = x.port ? x.port : 5432;
    const int py = y.port ? y.port : 5432;
    const auto host = [](const QString& h) {
        return h.isEmpty() || h == QLatin1String("localhost") || h == QLatin1String("127.0.0.1") ? QString() : h;
    };
    return x.database == y.database && px == py && host(x.host) == host(y.host);
}

bool PrazniBazu::postoji(const QString& tabela)
{
    return db::catalogHasRelation(m_con, tabela, db::RelationKind::Table);
}

bool PrazniBazu::imaKolonu(const QString& tabela, const QString& kolona)
{
    for (const QString& k : db::catalogColumns(m_con, tabela))
        if (k.compare(kolona, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A statement whose failure ends the emptying: without stock, goods ledger
// or counters the new year would start on the old year's numbers.
bool PrazniBazu::obavezna(const QString& sql)
{
    if (m_con.execute(sql))
        return true;
    m_greska = m_con.lastErrorText();
    return false;
}

// A statement that may fail alone (a table an older database lacks); a
// savepoint keeps the failure from spoiling the transaction on the server.
void PrazniBazu::neobavezna(const QString& sql, const QVariantList& vrednosti)
{
    db::Savepoint sp(m_con);
    if (m_con.execute(sql, vrednosti))
        sp.release();
    else
        sp.rollback();
    m_con.clearErrors();
}

// Documents of other years go with their lines: a header dated outside the
// year, then every line whose header is gone.  A header without a date stays.
void PrazniBazu::poGodini(const QString& zaglavlje, const QString& datum, const QString& stavke,
                          const QString& kljuc)
{
    if (!postoji(zaglavlje) || !imaKolonu(zaglavlje, datum))
        return;
    db::Savepoint sp(m_con);
    bool ok = m_con.execute(QStringLiteral("DELETE FROM %1 WHERE %2 < ? OR %2 >= ?").arg(zaglavlje, datum), m_granice);
    if (ok && !stavke.isEmpty() && postoji(stavke) && imaKolonu(stavke, kljuc) && imaKolonu(zaglavlje, kljuc))
        ok = m_con.execute(QStringLiteral("DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM %2 WHERE %2.%3 = %1.%3)")
                               .arg(stavke, zaglavlje, kljuc));
    if (ok)
        sp.release();
    else
        sp.rollback();
    m_con.clearErrors();
}

bool PrazniBazu::grupaA()
{
    return obavezna(QStringLiteral("UPDATE Stanje SET Zalihe = 0, Vrednost = 0, NabavnaVrednost = 0"))
           && obavezna(QStringLiteral("DELETE FROM RobnoStavke"))
           && obavezna(QStringLiteral("DELETE FROM Robno"));
}

void PrazniBazu::grupaB()
{
    const auto sve = [this](const QString& tabela) {
        if (postoji(tabela))
            neobavezna(QStringLiteral("DELETE FROM ") + tabela);
    };
    sve(QStringLiteral("TrgKnjiga"));
    poGodini(QStringLiteral("Racuni"), QStringLiteral("Datum"), QString(), QString());
    poGodini(QStringLiteral("PrometBr"), QStringLiteral("DatumNaloga"), QStringLiteral("Promet"), QStringLiteral("Nalog"));
    poGodini(QStringLiteral("tPrometBr"), QStringLiteral("DatumNaloga"), QStringLiteral("tPromet"),
             QStringLiteral("Nalog"));
    poGodini(QStringLiteral("NalogBr"), QStringLiteral("DatumNaloga"), QStringLiteral("Nalog"), QStringLiteral("Nalog"));
    for (const char* t : {"UplateKup", "UplateDob", "UplateK", "Pazari"})
        sve(QString::fromLatin1(t));
    for (const char* t : {"GkBak", "KpBak"})
        if (postoji(QString::fromLatin1(t)))
            neobavezna(QStringLiteral("DROP TABLE ") + QString::fromLatin1(t));
    sve(QStringLiteral("Kp11"));
    // The cash desk goes whole, lines first so none outlives its header.
    if (postoji(QStringLiteral("Blagajne0"))) {
        sve(QStringLiteral("Blagajne"));
        sve(QStringLiteral("Blagajne0"));
    }
    const struct
    {
        const char *zaglavlje, *stavke;
    } dokumenti[] = {{"KalkMP0", "KalkMP"}, {"Kalk0", "Kalk"},     {"Izlaz0", "Izlaz"},   {"Racun0", "Racun"},
                     {"RacunU0", "RacunU"}, {"Nivel0", "Nivel"},   {"NivelMP0", "NivelMP"}, {"Popis0", "Popis"}};
    for (const auto& d : dokumenti)
        poGodini(QString::fromLatin1(d.zaglavlje), QStringLiteral("Datum"), QString::fromLatin1(d.stavke),
                 QStringLiteral("Broj"));
    for (const char* t : {"KRashoda", "KPrihoda", "PK_1"})
        poGodini(QString::fromLatin1(t), QStringLiteral("Datum"), QString(), QString());
}

// The counters' table has a name SQLite keeps as a keyword: quoted, in the
// lower case PostgreSQL folds it to.
bool PrazniBazu::grupaC()
{
    return obavezna(QStringLiteral("UPDATE VrstePromena SET Broj = 0"))
           && obavezna(QStringLiteral("UPDATE \"autoincrement\" SET Protokol = 0, KalkMp = 0, Kalk = 0, Ulaz = 0, "
                                      "Izlaz = 0, Racun = 0, RacunMp = 0"))
           && obavezna(QStringLiteral("UPDATE Brojac SET Broj = 0"))
           && obavezna(QStringLiteral("UPDATE Autoinc SET Brojac = 0 WHERE NOT Tabela IN ('Artikli', 'Partneri')"));
}

void PrazniBazu::grupaD()
{
    for (const char* t : {"Pos1", "Pos0", "KalkZ", "KalkZtr", "KalkMPZ", "KalkMPZtr"})
        if (postoji(QString::fromLatin1(t)))
            neobavezna(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    // The delivery records go with the invoices they describe: the numbers
    // start again, and an old record would be laid over a new invoice.
    if (postoji(QStringLiteral("RacunZ")))
        neobavezna(QStringLiteral("DELETE FROM RacunZ WHERE Broj NOT IN (SELECT Broj FROM Racun0)"));
}

void PrazniBazu::grupaE()
{
    for (const char* t : {"ura", "ura_1", "UraSt", "ira", "ira_1", "pdvobr", "Porudzba", "Porudzba0", "PorudzbaKupca",
                          "PorudzbaKupca0", "Ponuda", "Ponuda0", "Zakljucenja"})
        if (postoji(QString::fromLatin1(t)))
            neobavezna(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
}

bool PrazniBazu::izvrsi(int godina)
{
    m_greska.clear();
    if (!m_con.ensureOpen()) {
        m_greska = QStringLiteral("Baza nove godine nije otvorena.");
        return false;
    }
    for (const QString& z : m_zabranjene)
        if (istaBaza(m_con.connectionString(), z)) {
            m_greska = QStringLiteral("Baza nove godine je ista kao baza prethodne godine ili radna baza: ")
                       + m_con.spec().displayName();
            return false;
        }
    if (godina < 1900 || godina > 2199) {
        m_greska = QStringLiteral("Neispravna godina %1.").arg(godina);
        return false;
    }
    // The year as a range of days: an index on the date serves it, and a
    // stored time of day keeps its day in the year.
    if (m_con.dialect() == ado::Dialect::Sqlite)
        m_granice = {QStringLiteral("%1-01-01").arg(godina), QStringLiteral("%1-01-01").arg(godina + 1)};
    else
        m_granice = {QDate(godina, 1, 1), QDate(godina + 1, 1, 1)};
    const int timeout = m_con.commandTimeout();
    m_con.setCommandTimeout(0);
    ado::Transaction tr(m_con);
    if (!tr.ownsTransaction()) {
        m_greska = QStringLiteral("Transakcija nije započeta: ") + m_con.lastErrorText();
        m_con.setCommandTimeout(timeout);
        return false;
    }
    bool ok = true;
    if (!app::samoKnjigePdv()) {
        ok = grupaA();
        if (ok) {
            grupaB();
            m_con.clearErrors();
            ok = grupaC();
        }
        if (ok)
            grupaD();
    }
    if (ok) {
        grupaE();
        m_con.clearErrors();
        ok = tr.commit();
        if (!ok)
            m_greska = m_con.lastErrorText();
    }
    if (!ok)
        tr.rollback();
    m_con.setCommandTimeout(timeout);
    return ok;
}

} // namespace vrk::ledger
