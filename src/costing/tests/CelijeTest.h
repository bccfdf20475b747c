#pragma once
// The cells of one costing line without a grid: the values the rules wrote,
// and the row's other columns beside them.

#include "costing/engine/KoloneStavki.h"
#include "db/Vrednosti.h"
#include "platform/core/VbFormat.h"

#include <QtCore/QHash>

namespace vrk::test {

struct CelijeTest : costing::CelijeStavke
{
    QHash<int, QVariant> v;
    QHash<QString, QVariant> polja;

    QVariant vrednost(int k) const override { return v.value(k); }
    QString tekst(int k) const override { return VbFormat::value(v.value(k), QString()); }
    void postavi(int k, const QVariant& x) override { v[k] = x; }
    void postaviPolje(const QString& ime, const QVariant& x) override { polja[ime] = x; }

    Money iznos(int k) const { return MojModul::NzIznos(v.value(k)); }
    double broj(int k) const { return MojModul::NzBroj(v.value(k)); }
};

} // namespace vrk::test
