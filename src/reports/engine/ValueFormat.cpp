#include "reports/engine/ValueFormat.h"
#include "reports/engine/Evaluator.h"
#include "platform/core/VbFormat.h"

namespace vrk::reports {

QString formatValue(const Value& v, const QString& picture)
{
    if (v.type() == Value::Type::Object)
        return formatValue(plainValue(v), picture);
    // A text picture (the item-code masks, ">", "<") shapes the value's text
    // whatever its type; the picture itself is never printed.
    if (!picture.isEmpty() && VbFormat::isTextPicture(picture)) {
        // A missing value prints nothing, unless the picture says what to
        // print for it in its second section.
        if (v.type() == Value::Type::Null || v.type() == Value::Type::Empty)
            return picture.contains(u';') ? VbFormat::text(QString(), picture) : QString();
        return VbFormat::text(formatValue(v, QString()), picture);
    }
    switch (v.type()) {
    case Value::Type::Object: return formatValue(plainValue(v), picture);
    case Value::Type::Empty:
    case Value::Type::Null: return VbFormat::value(QVariant(), picture);
    case Value::Type::Boolean:
        if (picture.isEmpty())
            return v.toString();
        return VbFormat::number(qint64(v.toBool() ? -1 : 0), picture);
    case Value::Type::Long: return VbFormat::number(v.toLong(), picture);
    case Value::Type::Double: return VbFormat::number(v.toDouble(), picture);
    case Value::Type::Currency: return VbFormat::money(v.toMoney(), picture);
    case Value::Type::Date: return VbFormat::date(v.toDate(), picture);
    case Value::Type::String: break;
    }
    const QString text = v.toString();
    // Without a picture a text prints as it is; most fields of a long
    // report are such texts, and asking whether they read as numbers would
    // parse every one.
    if (picture.isEmpty())
        return text;
    return VbFormat::value(QVariant(text), picture);
}

} // namespace vrk::reports
