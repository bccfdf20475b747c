/*
 * Turns cell values into numbers and back: brojIliNula relies on broj, which falls back on iznos,
 * where blank text ends as no value before any parsing.
 */
#include "costing/engine/StavkaVrednosti.h"

#include "db/Vrednosti.h"

namespace vrk::costing::celija {

std::optional<Money> iznos(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return std::nullopt;
        return MojModul::ProcitajIznos(t);
    }
    return MojModul::ProcitajIznos(v);
}

std::optional<double> broj(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return v.toDouble();
    if (const auto m = iznos(v))
        return m->toDouble();
    return std::nullopt;
}

double brojIliNula(const QVariant& v) { return broj(v).value_or(0.0); }

bool prazna(const QVariant& v) { return MojModul::JePrazno(v) || v.toString().trimmed().isEmpty(); }

// Seven significant digits drop the float's rounding tail, and parsing that text again gives the
// nearest double.
QVariant jednostruki(float v) { return QString::number(double(v), 'g', 7).toDouble(); }

QVariant novac(Money v) { return QVariant::fromValue(v); }

} // namespace vrk::costing::celija
