#pragma once
// The books the exchange tests work on: the journal tables, the chart, the
// kinds and the partners of a working database on either database, every
// folder of the run in a temporary one, the scripted message service.

#include "core/session/AppState.h"
#include "db/Ddl.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/XmlRowset.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <zip.h>

namespace vrk::test {

// The tables an order copy or an import reads and writes.
inline bool napraviKnjige(ado::Connection& con)
{
    const QStringList imena{"KontniPlan", "Nalog",    "NalogBr",      "tPromet",  "tPrometBr",
                            "Promet",     "PrometBr", "VrstePromena", "Partneri"};
    for (const db::TableDef& t : db::workingTemplateTables())
        if (imena.contains(t.name()) && !db::createTableIfMissing(con, t))
            return false;
    return true;
}

inline bool izvrsi(ado::Connection& con, const QStringList& naredbe)
{
    for (const QString& s : naredbe)
        if (!con.execute(s)) {
            qWarning("%s: %s", qPrintable(s), qPrintable(con.lastErrorText()));
            return false;
        }
    return true;
}

// A trigger that refuses an insert into the table when the condition on
// the new row holds: as a broken database would (no state of its own), or
// as a related record that is required (an integrity error).
inline bool kvar(ado::Connection& con, const QString& tabela, const QString& uslov, bool integritet = false)
{
    if (con.dialect() == ado::Dialect::Postgres)
        return izvrsi(con, {QStringLiteral("CREATE FUNCTION kvar_%1() RETURNS trigger AS $$ BEGIN IF %2 THEN RAISE "
                                           "EXCEPTION 'kvar'%3; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                                .arg(tabela, uslov,
                                     integritet ? QStringLiteral(" USING ERRCODE = '23503'") : QString()),
                            QStringLiteral("CREATE TRIGGER kvar_%1 BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION "
                                           "kvar_%1()")
                                .arg(tabela)});
    // RAISE in a trigger is a constraint error here; a broken database is
    // played by a function the connection does not know.
    return izvrsi(con, {integritet ? QStringLiteral("CREATE TRIGGER kvar_%1 BEFORE INSERT ON %1 WHEN %2 BEGIN SELECT "
                                                    "RAISE(ABORT, 'kvar'); END")
                                         .arg(tabela, uslov)
                                   : QStringLiteral("CREATE TRIGGER kvar_%1 BEFORE INSERT ON %1 WHEN %2 BEGIN SELECT "
                                                    "kvar_nepoznata_funkcija(); END")
                                         .arg(tabela, uslov)});
}

// Every row of a table as text, ordered by its first columns, so that two
// states of the books compare whole.
inline QString redovi(ado::Connection& con, const QString& tabela, const QString& kolone, const QString& poredak)
{
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(kolone, tabela, poredak), con))
        return QStringLiteral("<greška %1>").arg(con.lastErrorText());
    QStringList r;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList polja;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.value(i);
            if (v.isNull())
                polja << QStringLiteral("-");
            else if (v.userType() == qMetaTypeId<Money>())
                polja << v.value<Money>().toString(2);
            else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
                polja << v.toDate().toString(Qt::ISODate);
            else
                polja << v.toString();
        }
        r << polja.join(u' ');
    }
    return r.join(u'|');
}

inline QString stavkeNaloga(ado::Connection& con, const QString& tabela)
{
    return redovi(con, tabela, QStringLiteral("Nalog, RedBroj, Konto, Partner, Datum, Opis, Duguje, Potrazuje, Protokol"),
                  QStringLiteral("Nalog, RedBroj"));
}

inline QString zaglavljaNaloga(ado::Connection& con, const QString& tabela)
{
    return redovi(con, tabela + QStringLiteral("Br"),
                  QStringLiteral("Nalog, Vrsta, DatumNaloga, UkupnoDuguje, UkupnoPotrazuje, Stavki"),
                  QStringLiteral("Nalog"));
}

// Writes a rowset file of text fields and rows.
inline bool pisiRowset(const QString& putanja, const QList<QPair<QString, int>>& polja,
                       const QList<QList<std::optional<QString>>>& redovi)
{
    ado::XmlRowset rs;
    for (const auto& [ime, tip] : polja) {
        ado::XmlRowsetField f;
        f.name = ime;
        f.type = tip;
        f.definedSize = tip == 202 ? 255 : 0;
        rs.fields << f;
    }
    for (const auto& r : redovi)
        rs.rows << r;
    QFile f(putanja);
    return f.open(QIODevice::WriteOnly) && rs.write(f);
}

// Writes a zip archive of the named entries as they are given (names
// that a packer would refuse included), for packages from elsewhere.
inline void pisiZip(const QString& putanja, const QList<QPair<QByteArray, QByteArray>>& stavke)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(putanja).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    QVERIFY(za);
    for (const auto& [ime, sadrzaj] : stavke) {
        zip_source_t* src = zip_source_buffer(za, sadrzaj.constData(), sadrzaj.size(), 0);
        QVERIFY(zip_file_add(za, ime.constData(), src, ZIP_FL_OVERWRITE) >= 0);
    }
    QCOMPARE(zip_close(za), 0);
}

class RazmjenaFixture
{
public:
    QTemporaryDir dir;
    std::unique_ptr<TestDatabase> db;
    ScriptedMessageService poruke;

    // False when the dialect's database is not available.
    bool postavi(int dialect)
    {
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_STATE_HOME", dir.filePath(QStringLiteral("state")).toUtf8());
        qputenv("HOME", dir.path().toUtf8());
        db = TestDatabase::create(dialect);
        if (!db)
            return false;
        db::runState() = db::RunState();
        db::runState().conBaza = &con();
        db::runState().TipBaze = dialect;
        auto& s = app::appState();
        s = app::AppState();
        s.SifraFirme = QStringLiteral("01");
        s.NazivFirme = QStringLiteral(" Test d.o.o. ");
        s.PibFirme = QStringLiteral("2345678");
        s.Godina = QStringLiteral("2025");
        return napraviKnjige(con());
    }
    ~RazmjenaFixture() { db::runState().conBaza = nullptr; }

    ado::Connection& con() { return db->connection(); }
    QString putanja(const QString& ime) const { return dir.filePath(ime); }
};

} // namespace vrk::test
