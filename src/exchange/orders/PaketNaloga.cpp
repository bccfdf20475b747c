/*
 * Writes the chosen orders as a package folder of three XML rowset files (headers, lines, chart of
 * accounts) and reads such a folder back. For headers and lines, writing goes from the query over
 * snimiUpit to snimi, and the lines are picked through the headers, so both files speak of the
 * same orders. Reading finds each file by name regardless of case, then has procitajFajl check its
 * form, its needed columns and their values. The first failure ends reading with a message and no
 * result.
 */
#include "exchange/orders/PaketNaloga.h"

#include "db/NextNumbers.h"
#include "db/TableTransfer.h"
#include "exchange/orders/IzvorNaloga.h"
#include "platform/shell/PrivateFiles.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace vrk::exchange {

namespace {

bool snimi(const ado::XmlRowset& rs, const QString& putanja, QString* zasto)
{
    QSaveFile f(putanja);
    // The chain stops at the first failure, and makePrivate is applied before a row is written.
    // QSaveFile puts the file at its real path only on commit, so a file already there stays whole
    // if an earlier step fails.
    if (!f.open(QIODevice::WriteOnly) || !shell::makePrivate(f) || !rs.write(f) || !f.commit()) {
        if (zasto)
            *zasto = QStringLiteral("Ne mogu da upišem fajl %1: %2").arg(putanja, f.errorString());
        return false;
    }
    return true;
}

bool snimiUpit(ado::Connection& con, const QString& sql, const QVariantList& v, const QString& putanja,
               QString* zasto)
{
    ado::Recordset rs;
    if (!rs.open(sql, con, ado::CursorType::Static, ado::LockType::ReadOnly, v)) {
        if (zasto)
            *zasto = con.lastErrorText();
        return false;
    }
    return snimi(ado::XmlRowset::ofShownRows(rs), putanja, zasto);
}

// The file of that name at the folder's root, without regard to case.
QString nadjiFajl(const QString& folder, const QString& ime, QString* dupli)
{
    // Three outcomes: a path, an empty string with dupli untouched when there is no such file, or
    // an empty string with dupli set when two names differ only in case. The caller must look at
    // dupli first.
    QString nadjen;
    for (const QFileInfo& fi : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (fi.fileName().compare(ime, Qt::CaseInsensitive) != 0)
            continue;
        if (!nadjen.isEmpty()) {
            *dupli = ime;
            return QString();
        }
        nadjen = fi.absoluteFilePath();
    }
    return nadjen;
}

bool procitajFajl(const QString& putanja, const QString& ime, const QStringList& kolone, ado::XmlRowset& rs,
                  QString* poruka)
{
    QFile f(putanja);
    QString greska;
    if (!f.open(QIODevice::ReadOnly) || !rs.read(f, &greska)) {
        *poruka = QStringLiteral("Fajl %1 iz paketa nije zapis redova (%2). Ništa nije upisano.")
                      .arg(ime, greska.isEmpty() ? f.errorString() : greska);
        return false;
    }
    for (const QString& k : kolone)
        if (rs.indexOf(k) < 0) {
            *poruka = QStringLiteral("Fajl %1 iz paketa nema kolonu %2. Ništa nije upisano.").arg(ime, k);
            return false;
        }
    QList<Slog> redovi;
    int red = 0;
    QString kolona;
    // The converted rows serve as a check of the values and are dropped at the end; the caller
    // gets the rowset itself.
    if (!sloganiRowseta(rs, redovi, &red, &kolona)) {
        *poruka = QStringLiteral("Fajl %1 iz paketa, red %2, kolona %3: vrijednost nije ispravna. Ništa nije upisano.")
                      .arg(ime)
                      .arg(red)
                      .arg(kolona);
        return false;
    }
    // A column may be there and still lack a value in some row, so null is looked for row by row;
    // r = 4 is reported as row 5.
    for (int r = 0; r < redovi.size(); ++r)
        for (const QString& k : kolone)
            if (redovi[r].vrijednost(k).isNull()) {
                *poruka = QStringLiteral("Fajl %1 iz paketa, red %2, kolona %3: vrijednost nedostaje. Ništa nije "
                                         "upisano.")
                              .arg(ime)
                              .arg(r + 1)
                              .arg(k);
                return false;
            }
    return true;
}

} // namespace

std::optional<QStringList> napisiFajlovePaketa(ado::Connection& con, const QString& tabela, const IzborNaloga& izbor,
                                              const QString& folder, QString* zasto)
{
    const QString stavke = db::checkedTable(con, tabela);
    const QString zaglavlja = db::checkedTable(con, tabela + QStringLiteral("Br"));
    if (stavke.isEmpty() || zaglavlja.isEmpty()) {
        if (zasto)
            *zasto = QStringLiteral("Tabele %1 i %1Br ne postoje.").arg(tabela);
        return std::nullopt;
    }
    if (!shell::makePrivateFolder(folder)) {
        if (zasto)
            *zasto = QStringLiteral("Ne mogu da napravim folder %1").arg(folder);
        return std::nullopt;
    }
    // Only the package's own files of an older run go; the folder is shared.
    for (const QString& ime : {kFajlZaglavlja, kFajlStavki, kFajlKonta})
        for (const QFileInfo& fi : QDir(folder).entryInfoList(QDir::Files))
            if (fi.fileName().compare(ime, Qt::CaseInsensitive) == 0)
                QFile::remove(fi.absoluteFilePath());
    const QDir d(folder);
    QVariantList v;
    // The condition occurs once in each of the two queries below, so the values it puts into v fit
    // both unchanged.
    const QString uslov = izbor.uslov(v);
    // Each step runs only if the one before it succeeded. The line query keeps the condition
    // inside the sub-select, where it applies to the header table just as in the first query.
    if (!snimiUpit(con, QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY Nalog").arg(zaglavlja, uslov), v,
                   d.filePath(kFajlZaglavlja), zasto)
        || !snimiUpit(con,
                      QStringLiteral("SELECT * FROM %1 WHERE Nalog IN (SELECT Nalog FROM %2 WHERE %3) ORDER BY Nalog, "
                                     "RedBroj")
                          .arg(stavke, zaglavlja, uslov),
                      v, d.filePath(kFajlStavki), zasto)
        || !db::IzveziTabeluUXml(con, QStringLiteral("KontniPlan"), folder, zasto))
        return std::nullopt;
    const QString konta = db::transferFilePath(folder, QStringLiteral("KontniPlan"));
    return QStringList{d.filePath(kFajlZaglavlja), d.filePath(kFajlStavki), konta};
}

std::optional<SadrzajPaketa> procitajPaket(const QString& folder, OdbijenPaket* razlog)
{
    SadrzajPaketa s;
    struct Deo
    {
        // Kept as a reference because the missing-file test below compares its address with that
        // of kFajlZaglavlja; a copy would never match.
        const QString& ime;
        QStringList kolone;
        // Refers into s, so reading a part fills the result directly, even through a const Deo; s
        // must outlive the list.
        ado::XmlRowset& rs;
    };
    const QList<Deo> delovi{{kFajlZaglavlja, {QStringLiteral("Nalog")}, s.zaglavlja},
                            {kFajlStavki, {QStringLiteral("Nalog"), QStringLiteral("RedBroj"), QStringLiteral("Konto")},
                             s.stavke},
                            {kFajlKonta, {QStringLiteral("Konto")}, s.konta}};
    for (const Deo& d : delovi) {
        QString dupli;
        const QString putanja = nadjiFajl(folder, d.ime, &dupli);
        if (!dupli.isEmpty()) {
            razlog->poruka = QStringLiteral("Paket ima više fajlova imena %1 koja se razlikuju samo po velikim i malim "
                                            "slovima. Ništa nije upisano.")
                                 .arg(dupli);
            return std::nullopt;
        }
        if (putanja.isEmpty()) {
            razlog->nemaZaglavlja = &d.ime == &kFajlZaglavlja;
            razlog->poruka = QStringLiteral("U paketu nema fajla %1. Ništa nije upisano.").arg(d.ime);
            return std::nullopt;
        }
        if (!procitajFajl(putanja, d.ime, d.kolone, d.rs, &razlog->poruka))
            return std::nullopt;
    }
    return s;
}

QString podrazumijevaniPaket(const QString& folder, const QDate& dan)
{
    // 7 March gives Nalozi0307.zip; the year isn't in the name, so the same day of another year
    // gives the same one.
    return QDir(folder).filePath(QStringLiteral("Nalozi") + dan.toString(QStringLiteral("MMdd")) + QStringLiteral(".zip"));
}

} // namespace vrk::exchange
