#include "ledger/KontniPlanPodaci.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/TableTransfer.h"
#include "db/template/WorkingTemplate.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/XmlRowset.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QXmlStreamReader>

namespace vrk::ledger::KontniPlanPodaci {

namespace {
bool greska(QString* why, const QString& tekst)
{
    if (why)
        *why = tekst;
    return false;
}

bool izvrsi(ado::Connection& con, const QString& sql, QString* why, const QVariantList& p = {})
{
    return con.execute(sql, p) || greska(why, con.lastErrorText());
}

qint64 brojRedova(ado::Connection& con, const QString& tabela)
{
    return con.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toLongLong();
}
} // namespace

Upit upitKontnogPlana(const QString& klasa, bool sva, bool samoSaPrometom)
{
    const QString promet = QStringLiteral("Konto IN (SELECT DISTINCT Konto FROM Promet)");
    QStringList uslovi;
    Upit u;
    // The class is typed by the user: bound, never spliced into the text.
    if (!klasa.isEmpty()) {
        uslovi << QStringLiteral("SUBSTR(Konto, 1, %1) = ?").arg(klasa.size());
        u.params << klasa;
    }
    if (!sva)
        uslovi << (samoSaPrometom ? promet : QStringLiteral("Aktivan <> 0"));
    u.sql = QStringLiteral("SELECT * FROM KontniPlan");
    if (!uslovi.isEmpty())
        u.sql += QStringLiteral(" WHERE ") + uslovi.join(QStringLiteral(" AND "));
    u.sql += QStringLiteral(" ORDER BY Konto");
    return u;
}

bool imaKnjizenja(ado::Connection& con, const QString& konto)
{
    return con.scalar(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Konto = ?"), {konto}).toLongLong() > 0;
}

QString porukaKnjizenja()
{
    return QStringLiteral("Nije dozviljeno menjati ili brisati ovaj konto jer na njemu postoje knjiženja u glavnoj knjizi");
}

bool godinaNovogKontnogPlana(const QString& godina, bool noviKontniPlan)
{
    return !noviKontniPlan && godina.trimmed() == QLatin1String("2011");
}

QString fajlKontnogPlana(const QString& programFolder)
{
    return db::transferFilePath(programFolder, QStringLiteral("KontniPlan"));
}

QString fajlNovogKontnogPlana(const QString& putBaze)
{
    return db::transferFilePath(putBaze, QStringLiteral("KP11"));
}

bool snimiXml(ado::Recordset& rs, const QString& putanja, QString* why)
{
    // The rows the window shows, its own position left alone.
    const ado::XmlRowset out = ado::XmlRowset::ofShownRows(rs);
    if (QFileInfo::exists(putanja))
        QFile::remove(putanja);
    QSaveFile file(putanja);
    if (!file.open(QIODevice::WriteOnly) || !out.write(file) || !file.commit())
        return greska(why, QStringLiteral("Ne mogu da upišem fajl %1").arg(putanja));
    return true;
}

bool proveriXml(const QString& putanja, QString* why)
{
    QFile f(putanja);
    if (!f.open(QIODevice::ReadOnly))
        return greska(why, QStringLiteral("Ne mogu da otvorim fajl %1").arg(putanja));
    ado::XmlRowset rs;
    QString opis;
    if (rs.read(f, &opis))
        return true;
    // Where it went wrong, for whoever mends the file.
    f.seek(0);
    QXmlStreamReader xml(&f);
    while (!xml.atEnd() && !xml.hasError())
        xml.readNext();
    const qint64 red = xml.hasError() ? xml.lineNumber() : 0;
    return greska(why, QStringLiteral("Fajl %1 nije ispravan (red %2): %3")
                           .arg(QDir::toNativeSeparators(putanja))
                           .arg(red)
                           .arg(xml.hasError() ? xml.errorString() : opis));
}

namespace {
// The import of a file into a table inside the caller's transaction: false
// when it added nothing.
bool uvezi(ado::Connection& con, const QString& tabela, const QString& putanja, QString* why)
{
    const QFileInfo fi(putanja);
    ado::Connection* c = &con;
    const qint64 prije = brojRedova(con, tabela);
    ModSQLBuild::UveziTabeluIzXml(fi.completeBaseName(), fi.absolutePath(), c);
    if (brojRedova(con, tabela) > prije)
        return true;
    return greska(why, QStringLiteral("Iz fajla %1 nije prenet nijedan konto.").arg(QDir::toNativeSeparators(putanja)));
}
} // namespace

bool uveziKontniPlan(ado::Connection& con, const QString& putanja, bool obrisiBezPrometa, QString* why)
{
    if (!proveriXml(putanja, why))
        return false;
    ado::Transaction t(con);
    if (!t.isActive())
        return greska(why, con.lastErrorText());
    if (obrisiBezPrometa
        && !izvrsi(con, QStringLiteral("DELETE FROM KontniPlan WHERE NOT EXISTS "
                                       "(SELECT Konto FROM Promet WHERE Promet.Konto = KontniPlan.Konto)"),
                   why))
        return false;
    if (!uvezi(con, QStringLiteral("KontniPlan"), putanja, why))
        return false;
    return t.commit() || greska(why, con.lastErrorText());
}

bool uveziNoviKontniPlan(ado::Connection& con, const QString& putanja, QString* why)
{
    if (!proveriXml(putanja, why))
        return false;
    ado::Transaction t(con);
    if (!t.isActive())
        return greska(why, con.lastErrorText());
    if (!izvrsi(con, QStringLiteral("DELETE FROM Kp11"), why) || !uvezi(con, QStringLiteral("Kp11"), putanja, why))
        return false;
    return t.commit() || greska(why, con.lastErrorText());
}

bool postojiNoviKontniPlan(ado::Connection& con)
{
    return db::catalogHasRelation(con, QStringLiteral("Kp11"), db::RelationKind::TableOrView);
}

NoviKp otvoriNoviKontniPlan(ado::Connection& con, const QString& putBaze, bool uvoz, QString* why)
{
    if (postojiNoviKontniPlan(con))
        return NoviKp::Postoji;
    const QString fajl = fajlNovogKontnogPlana(putBaze);
    if (!QFileInfo(fajl).isFile())
        return NoviKp::NemaFajla;
    if (uvoz && !proveriXml(fajl, why))
        return NoviKp::Greska;
    ado::Transaction t(con);
    if (!t.isActive()) {
        greska(why, con.lastErrorText());
        return NoviKp::Greska;
    }
    const QString kp = QStringLiteral("KontniPlan");
    bool ok = db::createTableIfMissing(con, db::templates::kp11Table())
              && db::addColumnIfMissing(con, kp, db::ColumnDef::text(QStringLiteral("KontoNovi"), 10))
              && db::addColumnIfMissing(con, kp, db::ColumnDef::text(QStringLiteral("KontoStari"), 10));
    if (!ok)
        greska(why, con.lastErrorText());
    if (ok && uvoz) {
        ok = izvrsi(con, QStringLiteral("DELETE FROM Kp11"), why) && uvezi(con, QStringLiteral("Kp11"), fajl, why);
    }
    // SQLite keeps names of any length; a server column narrower than the
    // new chart's names is widened in place.
    if (ok && con.dialect() == ado::Dialect::Postgres) {
        const int sirina = con.scalar(QStringLiteral("SELECT character_maximum_length FROM information_schema.columns "
                                                     "WHERE table_schema = current_schema() AND lower(table_name) = "
                                                     "'kontniplan' AND lower(column_name) = 'opis'"))
                               .toInt();
        if (sirina > 0 && sirina < 150)
            ok = izvrsi(con, QStringLiteral("ALTER TABLE KontniPlan ALTER COLUMN Opis TYPE VARCHAR(150)"), why);
    }
    if (ok)
        ok = izvrsi(con, QStringLiteral("UPDATE KontniPlan SET KontoNovi = (SELECT MIN(Kp11.Konto) FROM Kp11 "
                                        "WHERE Kp11.KontoStari = KontniPlan.Konto) WHERE EXISTS (SELECT 1 FROM Kp11 "
                                        "WHERE Kp11.KontoStari = KontniPlan.Konto)"),
                    why);
    if (ok && t.commit())
        return NoviKp::Napravljen;
    if (ok)
        greska(why, con.lastErrorText());
    return NoviKp::Greska;
}

bool ModiStruKP(ado::Connection& con, QString* why)
{
    ado::Transaction t(con);
    if (!t.isActive())
        return greska(why, con.lastErrorText());
    for (const QString& tabela : {QStringLiteral("KontniPlan"), QStringLiteral("Promet")}) {
        if (!db::addColumnIfMissing(con, tabela, db::ColumnDef::text(QStringLiteral("KontoNovi"), 10))
            || !db::addColumnIfMissing(con, tabela, db::ColumnDef::text(QStringLiteral("KontoStari"), 10)))
            return greska(why, con.lastErrorText());
        if (!izvrsi(con, QStringLiteral("UPDATE %1 SET KontoStari = Konto").arg(tabela), why))
            return false;
    }
    return t.commit() || greska(why, con.lastErrorText());
}

bool PostojiUNovomKP(ado::Recordset* rsAcc, const QString& konto)
{
    if (!rsAcc || !rsAcc->isOpen())
        return true;
    const int k = rsAcc->fields().indexOf(QStringLiteral("Konto"));
    const qint64 n = rsAcc->recordCount();
    for (qint64 i = 0; k >= 0 && i < n; ++i)
        if (MojModul::NzTekst(rsAcc->valueAt(i, k)) == konto)
            return true;
    return false;
}

bool prepisiUNoviKP(ado::Recordset& rsAcc, const QString& noviKonto, ado::Recordset& staro)
{
    if (!rsAcc.addNew())
        return false;
    rsAcc.setValue(QStringLiteral("Konto"), noviKonto);
    for (const char* polje : {"Opis", "Analitika", "Objekti", "Kupci", "ZiroRacun"}) {
        const QString p = QLatin1String(polje);
        QVariant v = staro.value(p);
        // The new chart's flags are not null.
        if (v.isNull() && p != QLatin1String("Opis") && p != QLatin1String("ZiroRacun"))
            v = 0;
        rsAcc.setValue(p, v);
    }
    rsAcc.setValue(QStringLiteral("KontoStari"), staro.value(QStringLiteral("Konto")));
    if (rsAcc.update())
        return true;
    rsAcc.cancelUpdate();
    return false;
}

} // namespace vrk::ledger::KontniPlanPodaci
