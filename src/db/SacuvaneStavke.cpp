/*
 * Reads the document's stored lines with one SELECT and the window's lines from a clone, turns
 * each line into one comparable text, sorts both lists and compares them. A missing input or a
 * failed read ends the work with true; false comes only from a different count or content.
 */
#include "db/SacuvaneStavke.h"

#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtSql/QSqlError>
#include <optional>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <memory>

namespace vrk::db {

namespace {

// One value as both sides compare it: a number to the ten-thousandth
// whatever type it was read or typed as, anything else as its trimmed text.
QString vrednost(const QVariant& v)
{
    // A null gives empty text, so a missing amount does not match a stored zero.
    if (v.isNull() || !v.isValid())
        return {};
    if (const std::optional<Money> iznos = MojModul::ProcitajIznos(v))
        return iznos->toString(4);
    return v.toString().trimmed();
}

QString red(const QList<QVariant>& vrednosti)
{
    QStringList out;
    for (const QVariant& v : vrednosti)
        out << vrednost(v);
    // The separator keeps the column borders: without it "1", "23" and "12", "3" would both read
    // 123.
    return out.join(QChar(0x1f));
}

} // namespace

bool stavkeKaoSacuvane(ado::Connection& connection, const ado::Recordset& lines, const StavkeDokumenta& stavke)
{
    if (stavke.tabela.isEmpty() || stavke.kolone.isEmpty() || !lines.isOpen())
        return true;
    QStringList uslov;
    QVariantList vrednosti;
    // Conditions and values grow together, so each ? meets its own value.
    for (const auto& [kolona, v] : stavke.dokument) {
        uslov << kolona + QStringLiteral(" = ?");
        vrednosti << v;
    }
    QString upit = QStringLiteral("SELECT %1 FROM %2").arg(stavke.kolone.join(QStringLiteral(", ")), stavke.tabela);
    if (!uslov.isEmpty())
        upit += QStringLiteral(" WHERE ") + uslov.join(QStringLiteral(" AND "));
    QSqlQuery q;
    if (!connection.select(q, upit, vrednosti))
        return true;
    QStringList sacuvano;
    while (q.next()) {
        QList<QVariant> r;
        for (int i = 0; i < stavke.kolone.size(); ++i)
            r << q.value(i);
        sacuvano << red(r);
    }
    // next() also answers false on an error, so a broken read must not pass for a short list.
    if (q.lastError().isValid())
        return true;
    // Every line read, whatever filter the window shows them through: a
    // clone starts without it.
    const std::unique_ptr<ado::Recordset> rs = lines.clone(ado::LockType::ReadOnly);
    if (!rs)
        return true;
    if (sacuvano.size() != rs->recordCount())
        return false;
    QStringList prikazano;
    for (bool ok = rs->moveFirst(); ok && !rs->eof(); ok = rs->moveNext()) {
        QList<QVariant> r;
        // The same column order as in the SELECT, or equal lines would give different texts.
        for (const QString& kolona : stavke.kolone)
            r << rs->value(kolona);
        prikazano << red(r);
    }
    // Sorting keeps duplicates: stored A, A, B differs from shown A, B, B though both have three
    // lines.
    std::ranges::sort(sacuvano);
    std::ranges::sort(prikazano);
    return sacuvano == prikazano;
}

bool stavkeKaoSacuvane(ado::Connection& connection, const ado::Recordset& lines, const QString& table, qint32 broj)
{
    return stavkeKaoSacuvane(connection, lines,
                             {table, {{QStringLiteral("Broj"), broj}}, {QStringLiteral("Kolicina"), QStringLiteral("Iznos")}});
}

} // namespace vrk::db
