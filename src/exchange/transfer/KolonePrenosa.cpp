#include "exchange/transfer/KolonePrenosa.h"

#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"

#include <QtCore/QRegularExpression>

namespace vrk::exchange {

namespace {

bool jeBroj(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return v.userType() == qMetaTypeId<Money>();
    }
}

bool jeDatum(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return true;
    // The embedded database keeps dates as ISO text.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?)?$"));
    return v.typeId() == QMetaType::QString && iso.match(v.toString()).hasMatch();
}

} // namespace

QStringList zajednickeKolone(ado::Connection& izvor, ado::Connection& cilj, const QString& tabela)
{
    const QStringList ciljne = db::catalogColumns(cilj, tabela);
    QStringList r;
    for (const QString& k : db::catalogColumns(izvor, tabela))
        for (const QString& c : ciljne)
            if (c.compare(k, Qt::CaseInsensitive) == 0) {
                r << c;
                break;
            }
    return r;
}

bool razlicito(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull() || !a.isValid() || !b.isValid())
        return false;
    if (jeBroj(a) || jeBroj(b)) {
        const auto x = MojModul::ProcitajIznos(a);
        const auto y = MojModul::ProcitajIznos(b);
        if (x && y && (a.typeId() != QMetaType::Double || b.typeId() != QMetaType::Double))
            return *x != *y;
        bool okA = false, okB = false;
        const double da = a.toDouble(&okA), dbl = b.toDouble(&okB);
        if (okA && okB)
            return da != dbl;
    }
    if (jeDatum(a) && jeDatum(b)) {
        const auto x = MojModul::ProcitajDatum(a);
        const auto y = MojModul::ProcitajDatum(b);
        if (x && y)
            return *x != *y;
    }
    return a.toString() != b.toString();
}

bool upisiRed(ado::Connection& cilj, const QString& tabela, const QStringList& kolone, const QVariantList& vrednosti)
{
    QStringList imena, znaci;
    QVariantList v;
    for (int i = 0; i < kolone.size() && i < vrednosti.size(); ++i) {
        if (vrednosti[i].isNull() || !vrednosti[i].isValid())
            continue;
        imena << kolone[i];
        znaci << QStringLiteral("?");
        v << vrednosti[i];
    }
    return cilj.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(tabela, imena.join(QStringLiteral(", ")), znaci.join(QStringLiteral(", "))),
                        v);
}

QVariant vrednost(const ado::Recordset& rs, const QString& kolona)
{
    for (int i = 0; i < rs.fieldCount(); ++i)
        if (rs.field(i).name().compare(kolona, Qt::CaseInsensitive) == 0)
            return rs.value(i);
    return QVariant();
}

} // namespace vrk::exchange
