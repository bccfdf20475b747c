/*
 * Adapts the amount-in-words component to the script object interface: the currency name set
 * through the property is kept and handed over with each method call.
 */
#include "reports/engine/SlovaObject.h"
#include "platform/components/Slova.h"

namespace vrk::reports {

namespace {
bool is(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}
} // namespace

SlovaObject::SlovaObject() = default;
SlovaObject::~SlovaObject() = default;

QString SlovaObject::words(const Value& amount, const QString& currency)
{
    // A new component for each call, so no currency is left over from an earlier one.
    components::Slova s;
    s.ImeValute = currency;
    switch (amount.type()) {
    // Null and empty amounts become a default Money; a string is passed on as text, without
    // conversion to Money.
    case Value::Type::Null:
    case Value::Type::Empty: return s.Slovima(Money());
    case Value::Type::String: return s.Slovima(amount.toString());
    default: return s.Slovima(amount.toMoney());
    }
}

Value SlovaObject::property(const QString& name)
{
    if (is(name, "ImeValute"))
        return Value(m_currency);
    raise(ErrNo::NoSuchMember, QStringLiteral("Slova nema osobinu %1").arg(name));
}

void SlovaObject::setProperty(const QString& name, const Value& value)
{
    if (!is(name, "ImeValute"))
        raise(ErrNo::NoSuchMember, QStringLiteral("Slova nema osobinu %1").arg(name));
    m_currency = value.isNull() ? QString() : value.toString();
}

Value SlovaObject::call(const QString& name, const std::vector<Value>& args)
{
    // Any other argument count is treated like an unknown method.
    if (is(name, "Slovima") && args.size() == 1)
        return Value(words(args[0], m_currency));
    return ScriptObject::call(name, args);
}

} // namespace vrk::reports
