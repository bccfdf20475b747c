/*
 * Gives a test its own home folder, clean program-wide state and, after open(), two databases to
 * fill with rows. The constructor resets the global run state, application state and accounts;
 * open() creates the databases and points the run state at them; the destructor resets the globals
 * again. The insert helpers and con() need an open() that succeeded, since they go straight
 * through the database pointers. Because the globals are shared by the whole process, two of these
 * objects must not live at the same time.
 */
#pragma once
// Two fresh databases of one dialect: the books (journal types, chart,
// partners and their further accounts, journal lines) and the system
// database that keeps what the statement import learns; the run state
// points at both, as a firm opened in the program would.

#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "db/Ddl.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Recordset.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <memory>

namespace vrk::test {

class EBankaFixture
{
public:
    // home is a member and exists before this body runs, so its path can be used here. The
    // environment is redirected first, so that folders looked up through the XDG variables fall
    // inside the temporary folder.
    EBankaFixture()
    {
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", home.filePath(QStringLiteral("state")).toLocal8Bit());
        QDir().mkpath(home.filePath(QStringLiteral("data/vrk")));
        // Assigning fresh objects clears whatever an earlier test left in the globals; only the
        // fields set below differ from their defaults.
        db::runState() = db::RunState{};
        db::runState().PutBaze = home.filePath(QStringLiteral("data/vrk"));
        db::runState().ProgramFolder = home.path();
        app::appState() = app::AppState{};
        app::appState().Godina = QStringLiteral("2024");
        app::appState().PibFirme = QStringLiteral("02345678");
        app::Konta& k = app::konta();
        k = app::Konta{};
        k.KontoKupci = QStringLiteral("2020");
        k.KontoDobavljaci = QStringLiteral("4330");
        k.KontoKupcizaUsluge = QStringLiteral("2021");
    }
    // Runs before the members are destroyed, so the run state lets go of conBaza and conSisBaza
    // while the connections they point to still exist.
    ~EBankaFixture()
    {
        db::runState() = db::RunState{};
        app::appState() = app::AppState{};
        app::konta() = app::Konta{};
    }

    // Both databases, the books with the tables the import reads.
    bool open(int dialect)
    {
        // Either pointer may come back null, and nothing global has been changed yet when that
        // ends the call.
        knjige = TestDatabase::create(dialect);
        sistem = TestDatabase::create(dialect);
        if (!knjige || !sistem)
            return false;
        db::runState().conBaza = &knjige->connection();
        db::runState().conSisBaza = &sistem->connection();
        db::runState().TipBaze = dialect;
        // Only the five named tables are taken from the working template; the first one that
        // cannot be made ends the call with false. The system database gets no tables here.
        for (const db::TableDef& t : db::workingTemplateTables())
            if (QStringList{QStringLiteral("VrstePromena"), QStringLiteral("KontniPlan"), QStringLiteral("Partneri"),
                            QStringLiteral("Nalog"), QStringLiteral("Promet")}
                    .contains(t.name())
                && !db::createTableIfMissing(con(), t))
                return false;
        return db::createTableIfMissing(con(), db::templates::partnerCodeTable(QStringLiteral("ZiroR")));
    }
    ado::Connection& con() { return knjige->connection(); }
    ado::Connection& sis() { return sistem->connection(); }

    // Prints the statement and the database's error, so a failed insert shows its cause and not
    // just a false in the test.
    bool izvrsi(ado::Connection& c, const QString& sql, const QVariantList& v = {})
    {
        if (c.execute(sql, v))
            return true;
        qWarning("%s: %s", qPrintable(sql), qPrintable(c.lastErrorText()));
        return false;
    }
    bool vrsta(int promena, const QString& opis, const QString& prefiks, const QVariant& duzina = 6,
               const QVariant& racun = QVariant())
    {
        // A missing account is bound as a null that still has the string type, so the parameter is
        // not left without one; konto() and partner() do the same.
        return izvrsi(con(), QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, Prefiks, Duzina, ZiroRacun) "
                                            "VALUES (?, ?, ?, ?, ?)"),
                      {promena, opis, prefiks, duzina, racun.isNull() ? QVariant(QMetaType::fromType<QString>()) : racun});
    }
    bool konto(const QString& k, const QVariant& ziro = QVariant())
    {
        return izvrsi(con(), QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, ZiroRacun, Analitika, Kupci, Aktivan) "
                                            "VALUES (?, ?, ?, 1, 0, 1)"),
                      {k, QStringLiteral("Konto ") + k, ziro.isNull() ? QVariant(QMetaType::fromType<QString>()) : ziro});
    }
    bool partner(const QString& p, const QVariant& ziro = QVariant())
    {
        return izvrsi(con(), QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, ZiroRacun) VALUES (?, ?, ?)"),
                      {p, QStringLiteral("Partner ") + p,
                       ziro.isNull() ? QVariant(QMetaType::fromType<QString>()) : ziro});
    }
    bool stavkaNaloga(const QString& tabela, const QString& nalog, int rb, const QString& konto, int promena,
                      const QString& opis)
    {
        // A table name cannot be a bound parameter, so it is put into the text, while the values
        // stay bound. Each line is dated 5 March 2024.
        return izvrsi(con(), QStringLiteral("INSERT INTO %1 (Nalog, RedBroj, Konto, Promena, Opis, Datum) "
                                            "VALUES (?, ?, ?, ?, ?, ?)")
                                 .arg(tabela),
                      {nalog, rb, konto, promena, opis, QDate(2024, 3, 5)});
    }

    // The rows of a query as "a|b|c" texts, NULL as "<null>".
    static QStringList redovi(ado::Connection& c, const QString& sql, const QVariantList& v = {})
    {
        QStringList out;
        ado::Recordset rs;
        if (!rs.open(sql, c, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, v)) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(c.lastErrorText()));
            // A failed query gives this one row, so it cannot be mistaken for a query that found
            // nothing.
            return {QStringLiteral("<greška>")};
        }
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QVariant x = rs.value(i);
                // Trimmed, so padding from fixed-width text columns does not reach the comparison.
                r << (x.isNull() ? QStringLiteral("<null>") : x.toString().trimmed());
            }
            out << r.join(u'|');
        }
        return out;
    }

    // Members are destroyed from the last to the first: the databases go before the temporary
    // folder.
    QTemporaryDir home;
    ScriptedMessageService poruke;
    std::unique_ptr<TestDatabase> knjige;
    std::unique_ptr<TestDatabase> sistem;
};

} // namespace vrk::test
