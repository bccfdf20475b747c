/*
 * Builds a command bound to a connection, and the text of the grouped sum query over ZakKasa.
 * KoloneSuma holds the summed columns and SqlSumeZakljucenja makes its select list from them, so a
 * column added to the list enters the query as well. The query is only composed here; running it
 * is up to the caller.
 */
#include "retail/tillclosings/modCCR.h"

#include "db/SqlLiterals.h"

#include <QtCore/QStringList>

namespace modCCR {

void KreirajKomandu(std::unique_ptr<vrk::ado::Command>& komanda, vrk::ado::Connection* konekcija,
                    vrk::ado::CommandType tip, const std::optional<QString>& tekst)
{
    komanda = std::make_unique<vrk::ado::Command>();
    komanda->setActiveConnection(konekcija);
    komanda->setCommandType(tip);
    // An omitted text sets nothing, whereas an empty text that is given is still set.
    if (tekst)
        komanda->setCommandText(*tekst);
}

const QStringList& KoloneSuma()
{
    static const QStringList kolone{
        QStringLiteral("Total"),     QStringLiteral("Porez"),     QStringLiteral("PrometA"),  QStringLiteral("IznosA"),
        QStringLiteral("PorezA"),    QStringLiteral("PrometB"),   QStringLiteral("IznosB"),   QStringLiteral("PorezB"),
        QStringLiteral("PrometC"),   QStringLiteral("IznosC"),    QStringLiteral("PorezC"),   QStringLiteral("BrRacuna"),
        QStringLiteral("BrProdaja"), QStringLiteral("BrPopusta"), QStringLiteral("Popusti"),  QStringLiteral("BrStorna"),
        QStringLiteral("Storna"),    QStringLiteral("Gotovina"),  QStringLiteral("Kartice"),  QStringLiteral("Kredit"),
        QStringLiteral("Cek")};
    return kolone;
}

QString SqlSumeZakljucenja(bool poKasi, const std::optional<QDate>& dan, const std::optional<QDate>& od,
                           const std::optional<QDate>& doDana, int dialekt)
{
    QStringList sume;
    // Both placeholders take the name, so the sum keeps its column's name: Total gives SUM(Total)
    // AS Total.
    for (const QString& k : KoloneSuma())
        sume << QStringLiteral("SUM(%1) AS %1").arg(k);
    QString sql = QStringLiteral("SELECT ") + sume.join(QStringLiteral(", ")) + QStringLiteral(", Objekat")
                  + (poKasi ? QStringLiteral(", Kasa") : QString()) + QStringLiteral(" FROM ZakKasa");
    const auto lit = [dialekt](const QDate& d) { return MojModul::SqlDatum(d, false, dialekt); };
    // BETWEEN includes both ends, so an interval from a day to that same day selects what dan
    // alone would.
    if (dan)
        sql += QStringLiteral(" Where ZakDan=") + lit(*dan);
    else if (od && doDana)
        sql += QStringLiteral(" Where ZakDan BETWEEN ") + lit(*od) + QStringLiteral(" And ") + lit(*doDana);
    else if (od)
        sql += QStringLiteral(" Where ZakDan >= ") + lit(*od);
    else if (doDana)
        sql += QStringLiteral(" Where ZakDan <= ") + lit(*doDana);
    // Kasa has to be grouped whenever it is selected above, as it is not a sum.
    sql += QStringLiteral(" GROUP BY Objekat") + (poKasi ? QStringLiteral(", Kasa") : QString());
    return sql;
}

} // namespace modCCR
