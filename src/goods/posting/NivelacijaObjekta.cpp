#include "goods/posting/NivelacijaObjekta.h"

#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

namespace vrk::goods {

bool objekatPoNabavnimCenama(ado::Connection& c, const QString& objekat)
{
    const QVariant tip = c.scalar(QStringLiteral("SELECT TipCene FROM Objekat WHERE UPPER(Objekat) = ?"),
                                  {objekat.trimmed().toUpper()});
    c.clearErrors();
    // An older text column holds no price type: selling prices, as the
    // location object reads it.
    return tip.typeId() != QMetaType::QString && MojModul::NzCeo(tip) == 1;
}

QString porukaNivelacijePoNabavnim(const QString& objekat)
{
    return QStringLiteral("Nivelacija nije moguća u objektu %1: objekat vodi zalihe po nabavnim cenama, a nabavnu cenu "
                          "menja samo ulaz robe.")
        .arg(objekat.trimmed());
}

} // namespace vrk::goods
