#pragma once
// The amount-in-words component as report scripts reach it through
// CreateObject("VRKKonvert.Slova"): the property ImeValute and the method
// Slovima(amount).

#include "reports/engine/ScriptObject.h"

#include <memory>

namespace vrk::reports {

class SlovaObject : public ScriptObject
{
public:
    SlovaObject();
    ~SlovaObject() override;
    static constexpr const char* className = "VRKKonvert.Slova";

    Value property(const QString& name) override;
    void setProperty(const QString& name, const Value& value) override;
    Value call(const QString& name, const std::vector<Value>& args) override;
    QString typeName() const override { return QStringLiteral("Slova"); }

    // The words of an amount with the given currency name.
    static QString words(const Value& amount, const QString& currency);

private:
    QString m_currency;
};

} // namespace vrk::reports
