/*
 * Moves the balance definitions between books as XML rowsets in an archive, and builds the balance
 * tables anew. Export writes a file per table into the definitions folder and packs them; import
 * unpacks into a temporary folder, reads the files completely, and then replaces the tables'
 * contents in one transaction. Both directions take the tables and file names from the same list,
 * whose order also decides the order of deleting and inserting. The private halves return the
 * outcome, and the public ones show the messages.
 */
#include "ledger/balance/clsAOP.h"

#include "core/settings/AppPaths.h"
#include "core/settings/IniVrednost.h"
#include "core/util/ModZipUnzip.h"
#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/template/BalanceTables.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/XmlRowset.h"
#include "platform/dialogs/MessageService.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>

namespace vrk::ledger {

namespace {

// Parents before children.
const QStringList& tabele()
{
    static const QStringList t{QStringLiteral("Bilansi"), QStringLiteral("AOP"), QStringLiteral("AOPBilans")};
    return t;
}

QString fajl(const QString& folder, const QString& tabela)
{
    return QDir(folder).filePath(tabela + QStringLiteral(".xml"));
}

} // namespace

// The setting wins when it holds more than blanks, otherwise the bilansi folder under the user's
// data is used. mkpath also succeeds when the folder exists, so an empty answer means it couldn't
// be made.
QString clsAOP::folderDefinicija()
{
    QString folder = MojModul::LokalniIniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"),
                                                  QStringLiteral("BilansiFolder"))
                         .trimmed();
    if (folder.isEmpty())
        folder = QDir(app::userDataFolder()).filePath(QStringLiteral("bilansi"));
    folder = QDir::cleanPath(folder);
    return QDir().mkpath(folder) ? folder : QString();
}

void clsAOP::ExportAOP(const QString& sFile)
{
    const QString folder = folderDefinicija();
    // Without a folder izvezi isn't called, and the user gets the same message as for a failed
    // export.
    if (!folder.isEmpty() && izvezi(folder, sFile))
        showMessage(QStringLiteral("Export je uspjesan."), MsgInformation);
    else
        showMessage(QStringLiteral("Greska prilikom exporta!"), MsgCritical);
}

bool clsAOP::izvezi(const QString& folder, const QString& sFile)
{
    QStringList fajlovi;
    for (const QString& t : tabele()) {
        const QString putanja = fajl(folder, t);
        // Removed before the query, so that a table that can't be read doesn't keep a file from an
        // earlier export.
        QFile::remove(putanja);
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT * FROM %1").arg(t), m_con, ado::CursorType::Static, ado::LockType::ReadOnly))
            return false;
        // QSaveFile puts the file in place at commit, so a write that breaks off leaves no
        // half-written rowset under this name.
        QSaveFile f(putanja);
        if (!f.open(QIODevice::WriteOnly) || !ado::XmlRowset::ofShownRows(rs).write(f) || !f.commit())
            return false;
        fajlovi << putanja;
    }
    // Made anew from exactly these files: an archive of an earlier export
    // never passes for this one.
    return ModZipUnzip::SpakujNovu(sFile, fajlovi);
}

void clsAOP::ImportAOP(const QString& sFile)
{
    // Unlike in the export, an unavailable definitions folder doesn't stop the work: the system's
    // temporary folder is used. QTemporaryDir deletes the unpacked files when the method ends.
    const QString folder = folderDefinicija();
    // A fresh folder for each package: no file of an earlier one is read.
    QTemporaryDir raspakovano(QDir(folder.isEmpty() ? QDir::tempPath() : folder).filePath(QStringLiteral("uvoz-XXXXXX")));
    if (!raspakovano.isValid() || !ModZipUnzip::Raspakuj(sFile, raspakovano.path())) {
        showMessage(QStringLiteral("Greska prilikom importa!"), MsgInformation);
        return;
    }
    QString greska;
    if (uvezi(raspakovano.path(), &greska))
        showMessage(QStringLiteral("Import bilansnih izvjestaja je uspjesan."), MsgInformation);
    else
        showMessage(greska, MsgCritical);
}

bool clsAOP::uvezi(const QString& folder, QString* greska)
{
    // The files are read in full before the transaction starts, so a missing or malformed one is
    // reported while the tables are untouched. skupovi keeps the order of tabele(), and the insert
    // loop pairs them by index.
    QList<ado::XmlRowset> skupovi;
    for (const QString& t : tabele()) {
        QFile f(fajl(folder, t));
        ado::XmlRowset r;
        QString zasto;
        if (!f.open(QIODevice::ReadOnly)) {
            *greska = QStringLiteral("Paket ne sadrži fajl %1.xml.").arg(t);
            return false;
        }
        if (!r.read(f, &zasto)) {
            *greska = QStringLiteral("Fajl %1.xml nije ispravan: %2").arg(t, zasto);
            return false;
        }
        skupovi << r;
    }
    ado::Transaction tr(m_con);
    if (!tr.isActive()) {
        *greska = m_con.lastErrorText();
        return false;
    }
    // Backwards through the list, children before parents: AOPBilans, AOP, Bilansi.
    for (qsizetype i = tabele().size() - 1; i >= 0; --i)
        if (!m_con.execute(QStringLiteral("DELETE FROM %1").arg(tabele()[i]))) {
            *greska = m_con.lastErrorText();
            return false;
        }
    for (qsizetype i = 0; i < tabele().size(); ++i) {
        const QString& t = tabele()[i];
        const ado::XmlRowset& r = skupovi[i];
        // The reverse case passes: a table column absent from the package isn't named in the
        // INSERT and gets the table's default.
        const QStringList kolone = db::catalogColumns(m_con, t);
        // Every field by its name: a field the table lacks would be lost.
        QStringList imena, znaci;
        for (const ado::XmlRowsetField& p : r.fields) {
            if (!kolone.contains(p.name, Qt::CaseInsensitive)) {
                *greska = QStringLiteral("Tabela %1 nema kolonu %2 iz paketa.").arg(t, p.name);
                return false;
            }
            imena << p.name;
            znaci << QStringLiteral("?");
        }
        // A rowset without fields leaves its table empty, as the rows were deleted above.
        if (imena.isEmpty())
            continue;
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(t, imena.join(QStringLiteral(", ")), znaci.join(QStringLiteral(", ")));
        for (int red = 0; red < r.rows.size(); ++red) {
            QVariantList vrednosti;
            for (int k = 0; k < r.fields.size(); ++k) {
                QVariant v;
                if (!r.typedValue(red, k, v)) {
                    *greska = QStringLiteral("Fajl %1.xml: neispravna vrednost kolone %2 u redu %3.")
                                  .arg(t, r.fields[k].name)
                                  .arg(red + 1);
                    return false;
                }
                vrednosti << v;
            }
            if (!m_con.execute(sql, vrednosti)) {
                *greska = m_con.lastErrorText();
                return false;
            }
        }
    }
    if (!tr.commit()) {
        *greska = m_con.lastErrorText();
        return false;
    }
    return true;
}

void clsAOP::KreirajStrukturu_AOPTabela()
{
    const QList<db::TableDef> sve{db::templates::bilansiTable(), db::templates::aopTable(),
                                  db::templates::aopBilansTable(), db::templates::bilansTable()};
    // Only the presence of Bilansi brings up the question; in a book without it the work starts at
    // once. It is asked before the transaction begins, so none stays open while the user decides.
    if (db::catalogHasRelation(m_con, QStringLiteral("Bilansi"), db::RelationKind::Table)
        && showMessage(QStringLiteral("Brisanje definicija izveštaja koje već postoje u bazi."),
                       MsgYesNo | MsgQuestion, QStringLiteral("Bilansi"))
               != MsgYes)
        return;
    ado::Transaction tr(m_con);
    bool ok = tr.isActive();
    // The layout before the positions it names.
    for (const char* t : {"Bilansi", "AOPBilans", "AOP", "Bilans"})
        if (ok && db::catalogHasRelation(m_con, QLatin1String(t), db::RelationKind::Table))
            ok = m_con.execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    for (const db::TableDef& t : sve)
        ok = ok && db::createTableIfMissing(m_con, t);
    // The error text is taken before the rollback, so that the report gives the reason of the step
    // that failed.
    if (!(ok && tr.commit())) {
        // Undone first: the report is shown with no lock held.
        const QString opis = m_con.lastErrorText();
        tr.rollback();
        MojModul::PrijaviGresku(QStringLiteral("clsAOP.KreirajStrukturu_AOPTabela"), 0, opis, true, true, &m_con);
    }
}

} // namespace vrk::ledger
