#include "db/TableTransfer.h"
#include "db/ProgressDisplay.h"
#include "db/RunState.h"
#include "db/Savepoint.h"
#include "db/SqlNames.h"
#include "db/TableColumns.h"
#include "db/TipoviPolja.h"
#include "db/UserFolders.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/PreparedStatement.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/XmlRowset.h"
#include "platform/shell/PrivateFiles.h"
#include "platform/core/Money.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QSaveFile>
#include <QtCore/QXmlStreamReader>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <cmath>
#include <optional>
#include <vector>

namespace vrk::db {

QString transferFilePath(const QString& folder, const QString& table)
{
    QString dir = folder.isEmpty() ? defaultTransferFolder() : folder;
    if (!dir.endsWith(u'/') && !dir.endsWith(u'\\'))
        dir += u'/';
    const QString path = dir + table + QStringLiteral(".xml");
    if (QFileInfo::exists(path))
        return path;
    // Packages made elsewhere may spell the file name in another case.
    const QFileInfo info(path);
    const QStringList entries = info.dir().entryList(QDir::Files);
    for (const QString& name : entries)
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return info.dir().filePath(name);
    return path;
}

namespace {

bool writeRows(ado::Connection& connection, ado::Recordset& rs, const QString& table, const QString& folder,
               QString* why)
{
    auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    const QList<TableColumn> columns = tableColumns(connection, table);
    ado::XmlRowset out = ado::XmlRowset::ofShownRows(rs);
    // An exchange file of a table also says where each field comes from and
    // which one the database numbers itself.
    for (int i = 0; i < out.fields.size(); ++i) {
        ado::XmlRowsetField& x = out.fields[i];
        const ado::Field f = rs.field(i);
        x.baseTable = f.baseTableName();
        x.baseColumn = f.baseColumnName();
        for (const TableColumn& c : columns)
            if (c.name.compare(x.name, Qt::CaseInsensitive) == 0)
                x.autoIncrement = c.autoIncrement;
    }
    const QString dir = folder.isEmpty() ? defaultTransferFolder() : folder;
    if (!shell::makePrivateFolder(dir))
        return fail(QStringLiteral("Ne mogu da napravim folder %1").arg(dir));
    // The rows are the books' own: the file is as private as they are.
    QSaveFile file(transferFilePath(dir, table));
    if (!file.open(QIODevice::WriteOnly) || !shell::makePrivate(file) || !out.write(file) || !file.commit())
        return fail(QStringLiteral("Ne mogu da upišem fajl %1").arg(file.fileName()));
    return true;
}

} // namespace

bool procitajFajlTabele(const QString& putanja, ado::XmlRowset& redovi, QString* why)
{
    QFile f(putanja);
    if (!f.open(QIODevice::ReadOnly)) {
        if (why)
            *why = QStringLiteral("Ne mogu da otvorim fajl %1").arg(QDir::toNativeSeparators(putanja));
        return false;
    }
    QString opis;
    if (redovi.read(f, &opis))
        return true;
    // Where it went wrong, for whoever mends the file.
    f.seek(0);
    QXmlStreamReader xml(&f);
    while (!xml.atEnd() && !xml.hasError())
        xml.readNext();
    if (why)
        *why = QStringLiteral("Fajl %1 nije ispravan (red %2): %3")
                   .arg(QDir::toNativeSeparators(putanja))
                   .arg(xml.hasError() ? xml.lineNumber() : 0)
                   .arg(xml.hasError() ? xml.errorString() : opis);
    return false;
}

bool IzveziTabeluUXml(ado::Connection& connection, const QString& table, const QString& folder, QString* why)
{
    ado::Recordset rs;
    if (!rs.openTable(table, connection)) {
        if (why)
            *why = QStringLiteral("Ne mogu da otvorim tabelu %1").arg(table);
        return false;
    }
    return writeRows(connection, rs, table, folder, why);
}

bool IzveziUpitUXml(ado::Connection& connection, const QString& sql, const QVariantList& params,
                    const QString& table, const QString& folder, QString* why)
{
    ado::Recordset rs;
    if (!rs.open(sql, connection, ado::CursorType::Static, ado::LockType::ReadOnly, params)) {
        if (why)
            *why = QStringLiteral("Ne mogu da pročitam tabelu %1: %2").arg(table, connection.lastErrorText());
        return false;
    }
    return writeRows(connection, rs, table, folder, why);
}

} // namespace vrk::db

namespace {

using vrk::ado::Connection;

const QString kCrLf = QStringLiteral("\r\n");

bool isNumericColumn(int type)
{
    return ModSQLBuild::JeNumerickiTip(type) && type != 72 && type != 128 && type != 204 && type != 205;
}

bool isIntegerType(int type)
{
    return ModSQLBuild::JeCelobrojniTip(type) && type != 11 && type != 139;
}

// A number written in the file: a decimal comma is read as a point.
std::optional<QVariant> numberFrom(const QString& text, int type)
{
    QString t = text.trimmed();
    if (t.contains(u','))
        t.replace(u',', u'.');
    bool ok = false;
    if (isIntegerType(type)) {
        const qlonglong v = t.toLongLong(&ok);
        if (ok && MojModul::CeoBrojStaje(type, double(v)))
            return QVariant(v);
        return std::nullopt;
    }
    if (type == 6) {
        if (const auto m = vrk::Money::parse(t))
            return QVariant::fromValue(*m);
        return std::nullopt;
    }
    // "nan" and "inf" read as numbers but are none: no quantity may hold them.
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return QVariant(v);
}

std::optional<QDate> dateFrom(const QString& text)
{
    const QString t = text.trimmed();
    // The form every rowset writes, read without the general parser: a
    // package holds a date in nearly every row.
    const qsizetype n = t.size();
    if ((n == 10 || n == 19 || n == 23) && t[4] == u'-' && t[7] == u'-' && (n == 10 || t[10] == u'T' || t[10] == u' ')) {
        bool y = false, m = false, d = false;
        const QDate date(QStringView(t).mid(0, 4).toInt(&y), QStringView(t).mid(5, 2).toInt(&m),
                         QStringView(t).mid(8, 2).toInt(&d));
        const bool time = n == 10
                          || QTime::fromString(t.mid(11), n == 19 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm:ss.zzz"))
                                 .isValid();
        if (y && m && d && date.isValid() && time)
            return date;
    }
    for (const auto* format : {"yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "dd.MM.yyyy",
                               "yyyy-MM-ddTHH:mm:ss.zzz"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(format));
        if (dt.isValid())
            return dt.date();
    }
    return std::nullopt;
}

struct Match
{
    vrk::db::TableColumn column;
    int field;
    bool posted = false;      // "Knjizeno"
    bool postingKey = false;  // "Protokol"
};

// One value of a row as the target column takes it; nullopt when it does
// not fit (the row is then an error).
std::optional<QVariant> valueFor(const vrk::ado::XmlRowset& file, int row, const Match& m, bool keepsPostingKey)
{
    const vrk::ado::XmlRowsetField& field = file.fields[m.field];
    if (m.posted)
        return QVariant(0);
    if (m.postingKey && !keepsPostingKey)
        return QVariant(0);
    const std::optional<QString>& cell = file.rows[row].value(m.field);
    if (!cell || cell->trimmed().isEmpty())
        return QVariant();
    QVariant value;
    if (field.type == 11) {
        if (!file.typedValue(row, m.field, value))
            return std::nullopt;
        value = value.toBool() ? 1 : 0;
    } else if (ModSQLBuild::JeNumerickiTip(field.type)) {
        if (field.type == 72) {
            value = cell->trimmed();
        } else if (!isNumericColumn(field.type)) {
            if (!file.typedValue(row, m.field, value))
                return std::nullopt;
        } else {
            const auto n = numberFrom(*cell, field.type);
            if (!n)
                return std::nullopt;
            value = *n;
        }
    } else if (ModSQLBuild::JeDatumskiTip(field.type)) {
        const auto d = dateFrom(*cell);
        if (!d)
            return std::nullopt;
        value = *d;
    } else {
        value = cell->trimmed();
    }
    // What the column holds decides too: a text that is no number never
    // lands in a numeric column, nor an over-long text in a short one.
    const int target = m.column.type;
    if (value.typeId() == QMetaType::QString) {
        if (isNumericColumn(target) || target == 11) {
            const auto n = numberFrom(value.toString(), target == 11 ? 3 : target);
            if (!n)
                return std::nullopt;
            value = *n;
        } else if (ModSQLBuild::JeDatumskiTip(target)) {
            const auto d = dateFrom(value.toString());
            if (!d)
                return std::nullopt;
            value = *d;
        } else if (m.column.length > 0 && value.toString().size() > m.column.length) {
            return std::nullopt;
        }
    } else if (isIntegerType(target) && value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        if (d != std::floor(d) || !MojModul::CeoBrojStaje(target, d))
            return std::nullopt;
        value = qlonglong(d);
    } else if (isIntegerType(target) && value.typeId() == QMetaType::LongLong
               && !MojModul::CeoBrojStaje(target, double(value.toLongLong()))) {
        return std::nullopt;
    }
    return value;
}

QString cellText(const vrk::ado::XmlRowset& file, int row, const QString& name)
{
    const int i = file.indexOf(name);
    return i < 0 ? QString() : file.rows[row].value(i).value_or(QString());
}

} // namespace

namespace ModSQLBuild {

QString& TekstPrenosa()
{
    static QString text;
    return text;
}

namespace {

void noteRefused(QString* odbijen, const QString& tabela, qint64 row, const QString& reason)
{
    if (odbijen && odbijen->isEmpty())
        *odbijen = row < 0 ? QStringLiteral("tabela %1: %2").arg(tabela, reason)
                           : QStringLiteral("tabela %1, red %2: %3").arg(tabela).arg(row + 1).arg(reason);
}

} // namespace

bool UveziTabeluIzXml(const QString& tabela, const QString& folder, Connection*& konekcija, qint64* greske,
                      QString* odbijen)
{
    if (greske)
        *greske = -1;
    QCoreApplication::processEvents();
    QString& report = TekstPrenosa();
    const QString path = vrk::db::transferFilePath(folder, tabela);
    if (!QFileInfo(path).isFile()) {
        report += QStringLiteral("Ne postoji tabela ") + path + kCrLf;
        return false;
    }
    vrk::ado::XmlRowset file;
    {
        QFile in(path);
        QString why;
        if (!in.open(QIODevice::ReadOnly) || !file.read(in, &why)) {
            report += QStringLiteral("Ne mogu da otvorim tabelu iz koje se kopira ") + path + kCrLf;
            noteRefused(odbijen, tabela, -1, QStringLiteral("fajl %1 nije čitljiva tabela (%2)").arg(path, why));
            return false;
        }
    }
    return UveziRedove(tabela, file, konekcija, greske, odbijen);
}

namespace {

// How the rows of a file go into a table: the columns of the table that the
// file carries, in the table's order, and the one statement that serves
// every row.
struct Plan
{
    QString table;
    QList<Match> matches;
    QString insert;
    bool keepsPostingKey = false;
};

bool planFor(const QString& tabela, const vrk::ado::XmlRowset& file, Connection& c, Plan& plan)
{
    plan.table = vrk::db::quoteName(tabela, c.dialect());
    const QList<vrk::db::TableColumn> columns = vrk::db::tableColumns(c, tabela);
    if (plan.table.isEmpty() || columns.isEmpty())
        return false;
    // Our databases keep column names without regard to case, so a file
    // from a database that folds them still matches.
    QStringList names, marks;
    for (const vrk::db::TableColumn& col : columns) {
        for (int i = 0; i < file.fields.size(); ++i) {
            const vrk::ado::XmlRowsetField& f = file.fields[i];
            if (f.name.compare(col.name, Qt::CaseInsensitive) != 0)
                continue;
            // A column the database numbers itself keeps its own numbers:
            // the sender's would collide with the target's rows.
            if (f.type != 128 && !f.autoIncrement && !col.autoIncrement
                && f.name.compare(u"upsize_ts", Qt::CaseInsensitive) != 0) {
                plan.matches << Match{col, i, f.name.compare(u"Knjizeno", Qt::CaseInsensitive) == 0,
                                      f.name.compare(u"Protokol", Qt::CaseInsensitive) == 0};
                names << vrk::db::quoteName(col.name, c.dialect());
                marks << QStringLiteral("?");
            }
            break;
        }
    }
    plan.insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(plan.table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    plan.keepsPostingKey = tabela.left(5).toUpper() == u"ROBNO";
    return true;
}

// Every row read as the table takes it, before anything is written: a
// file with a row that does not fit is refused whole.  The number of rows
// refused; the first is named.
qint64 stageRows(const QString& tabela, const vrk::ado::XmlRowset& file, const Plan& plan, Connection& c,
                 std::vector<QVariantList>& staged, QString* odbijen)
{
    qint64 refused = 0;
    staged.clear();
    staged.reserve(size_t(file.rows.size()));
    for (int row = 0; row < file.rows.size(); ++row) {
        QVariantList values;
        values.reserve(plan.matches.size());
        bool fits = true;
        for (const Match& m : plan.matches) {
            const std::optional<QVariant> v = valueFor(file, row, m, plan.keepsPostingKey);
            if (!v) {
                // The column as the file spells it: the user mends the file.
                const QString& polje = file.fields[m.field].name;
                noteRefused(odbijen, tabela, row,
                            QStringLiteral("vrednost \"%1\" ne odgovara koloni %2").arg(cellText(file, row, polje), polje));
                fits = false;
                break;
            }
            if (v->isNull() && m.column.notNull) {
                noteRefused(odbijen, tabela, row, QStringLiteral("kolona %1 nema vrednost").arg(file.fields[m.field].name));
                fits = false;
                break;
            }
            values << c.toDbValue(*v);
        }
        if (!fits)
            ++refused;
        staged.push_back(std::move(values));
    }
    return refused;
}

} // namespace

bool ProveriRedove(const QString& tabela, const vrk::ado::XmlRowset& redovi, Connection& konekcija, QString* odbijen)
{
    Plan plan;
    if (!konekcija.ensureOpen() || !planFor(tabela, redovi, konekcija, plan)) {
        noteRefused(odbijen, tabela, -1, QStringLiteral("tabela ne postoji u bazi u koju se kopira"));
        return false;
    }
    std::vector<QVariantList> staged;
    return stageRows(tabela, redovi, plan, konekcija, staged, odbijen) == 0;
}

bool UveziRedove(const QString& tabela, const vrk::ado::XmlRowset& file, Connection*& konekcija, qint64* greske,
                 QString* odbijen)
{
    if (greske)
        *greske = -1;
    const auto odbij = [&](qint64 row, const QString& reason) { noteRefused(odbijen, tabela, row, reason); };
    QString& report = TekstPrenosa();
    if (!konekcija)
        konekcija = vrk::db::runState().conBaza;
    Connection* c = konekcija;
    if (!c || !c->ensureOpen()) {
        odbij(-1, QStringLiteral("baza nije otvorena"));
        return false;
    }
    if (file.rows.isEmpty()) {
        report += QStringLiteral("Tabela prazna ") + tabela + kCrLf;
        if (greske)
            *greske = 0;
        return true;
    }
    vrk::db::ProgressDisplay* progress = vrk::db::progressDisplay();
    if (progress) {
        progress->setProgressVisible(true);
        progress->setProgressMaximum(int(file.rows.size()) + 1);
    }
    Plan plan;
    if (!planFor(tabela, file, *c, plan)) {
        report += QStringLiteral("Ne mogu da otvorim tabelu u koju se kopira ") + tabela + kCrLf;
        odbij(-1, QStringLiteral("tabela ne postoji u bazi u koju se kopira"));
        return false;
    }
    QCoreApplication::processEvents();
    const auto refusedReport = [&](qint64 duplicates, qint64 errors) {
        report += tabela + QStringLiteral(" nije nista preneto ignorisano zbog dupliranja: ") + QString::number(duplicates)
                  + QStringLiteral(" sa greskom: ") + QString::number(errors) + kCrLf;
        if (greske)
            *greske = errors;
        return false;
    };
    // The file goes in whole or not at all: a row that does not fit its
    // columns refuses it before anything is written.
    std::vector<QVariantList> staged;
    if (const qint64 refused = stageRows(tabela, file, plan, *c, staged, odbijen); refused > 0)
        return refusedReport(0, refused);
    const bool costingLines = tabela.toUpper() == u"KALKMP";

    vrk::ado::Transaction t(*c);
    if (!t.isActive()) {
        odbij(-1, QStringLiteral("transakcija nije započeta: %1").arg(c->lastErrorText()));
        return refusedReport(0, file.rows.size());
    }
    qint64 inserted = 0, duplicates = 0, errors = 0;
    // One statement serves every row.  SQLite undoes a refused insert by
    // itself and its transaction goes on; the server needs a savepoint per
    // row for that.  The statement is prepared before any savepoint, so the
    // undo of a step never touches it.
    const bool stepPerRow = c->dialect() != vrk::ado::Dialect::Sqlite;
    vrk::ado::PreparedStatement statement(*c, plan.insert);
    // Inside a caller's transaction the rows of a refused file are undone
    // alone, and the caller's work goes on.
    std::optional<vrk::db::Savepoint> whole;
    if (!t.ownsTransaction()) {
        whole.emplace(*c);
        if (!whole->isActive()) {
            odbij(-1, c->lastErrorText());
            return refusedReport(0, file.rows.size());
        }
    }
    for (int row = 0; row < file.rows.size() && errors == 0; ++row) {
        const QVariantList& values = staged[size_t(row)];
        std::optional<vrk::db::Savepoint> step;
        if (stepPerRow) {
            step.emplace(*c);
            if (!step->isActive()) {
                odbij(row, c->lastErrorText());
                ++errors;
                continue;
            }
        }
        if (statement.runFailingAlone(values)) {
            if (step)
                step->release();
            ++inserted;
        } else {
            const vrk::ado::AdoError refused = c->errors().isEmpty()
                                                   ? vrk::ado::AdoError::make(vrk::ado::ErrorKind::Other, c->lastErrorText())
                                                   : c->errors().first();
            if (step)
                step->rollback();
            c->clearErrors();
            c->addError(refused);
            if (refused.kind == vrk::ado::ErrorKind::DuplicateKey) {
                ++duplicates;
                if (costingLines)
                    report += kCrLf + QStringLiteral("STAVKE KALKULACIJE DUPLIRANE pogledaj artikal ")
                              + cellText(file, row, QStringLiteral("Sifra")) + QStringLiteral(" u kalkulaciji pod brojem ")
                              + cellText(file, row, QStringLiteral("Broj"));
            } else {
                odbij(row, c->lastErrorText());
                ++errors;
            }
        }
        if (progress)
            progress->setProgressValue(int(inserted));
    }
    c->clearErrors();
    if (errors == 0 && inserted > 0) {
        if (whole)
            whole->release();
        if (t.commit()) {
            if (greske)
                *greske = 0;
            report += kCrLf + tabela + QStringLiteral(" uspesno preneto ") + QString::number(inserted)
                      + QStringLiteral(" zapisa, ignorisano zbog dupliranja ") + QString::number(duplicates)
                      + QStringLiteral(" nije preneto 0") + kCrLf;
            return true;
        }
        // The rows did not stay: none of them went in.
        odbij(-1, QStringLiteral("upis nije potvrđen: %1").arg(c->lastErrorText()));
        return refusedReport(duplicates, inserted);
    }
    // Nothing stays, and a caller's transaction goes on.
    if (whole)
        whole->rollback();
    if (t.ownsTransaction())
        t.rollback();
    else
        (void)t.commit();  // joined: the caller's transaction goes on, this table added nothing
    return refusedReport(duplicates, errors);
}

bool UveziTabeluIzXml(const QString& tabela, const QString& folder)
{
    Connection* c = nullptr;
    return UveziTabeluIzXml(tabela, folder, c);
}

} // namespace ModSQLBuild
