/*
 * Looks a location code up in Objekat and refuses it as the place for finished goods only when its
 * row has the shop type, handing the caller a ready message.
 */
#include "production/engine/MagacinGotovih.h"

#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::production {

bool magacinGotovihPrima(ado::Connection& con, const QString& objekat, QString* zasto)
{
    const QString sifra = objekat.trimmed();
    if (sifra.isEmpty())
        return true;
    QSqlQuery q;
    // Both sides are upper-cased, so m1 finds M1. A failed read leaves no errors on the
    // connection, since true is answered for it too.
    if (!con.select(q, QStringLiteral("SELECT Tip, Naziv, Objekat FROM Objekat WHERE UPPER(Objekat) = UPPER(?)"), {sifra})) {
        con.clearErrors();
        return true;
    }
    if (!q.next() || MojModul::NzCeo(q.value(0)) != kTipProdavnice)
        return true;
    const QString naziv = MojModul::NzTekst(q.value(1)).trimmed();
    // The refusal shows the code as stored, not as typed, with the name in brackets only when
    // there is one.
    const QString stvarna = MojModul::NzTekst(q.value(2)).trimmed();
    if (zasto)
        *zasto = QStringLiteral("Magacin gotovih proizvoda: objekat %1%2 je prodavnica. Primopredajnica zadužuje "
                                "proizvod po ceni koštanja, bez PDV-a, a prodavnica vodi zalihu po maloprodajnim cenama "
                                "sa PDV-om, pa se gotovi proizvodi primaju u magacin. Upišite magacin gotovih proizvoda, "
                                "a proizvode u prodavnicu prenesite iz magacina.")
                     .arg(stvarna, naziv.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(naziv));
    return false;
}

} // namespace vrk::production
