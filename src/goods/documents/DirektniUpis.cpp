#include "goods/documents/DirektniUpis.h"

#include "db/NextNumbers.h"
#include "db/Vrednosti.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/Connection.h"

#include <QtCore/QStringList>

namespace vrk::goods {

namespace {

bool umetni(ado::Connection& c, const QString& tabela, const QList<QPair<QString, QVariant>>& kolone)
{
    QStringList imena, mesta;
    QVariantList vrednosti;
    for (const auto& k : kolone) {
        imena << k.first;
        mesta << QStringLiteral("?");
        vrednosti << k.second;
    }
    return c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(tabela, imena.join(QStringLiteral(", ")), mesta.join(QStringLiteral(", "))),
                     vrednosti);
}

} // namespace

QVariant iznosIliNull(const QVariant& v, bool negiraj)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    const Money m = MojModul::NzIznos(v);
    return QVariant::fromValue(negiraj ? -m : m);
}

qint32 DirektniUpis::upisi(ado::Connection& c) const
{
    ado::Transaction t(c);
    if (!t.isActive())
        return 0;
    const qint32 kljuc = protokol != 0 ? protokol : MojModul::MaxProtokol(&c);
    if (kljuc <= 0)
        return 0;

    QList<QPair<QString, QVariant>> z = zaglavlje;
    z.prepend({QStringLiteral("Protokol"), kljuc});
    if (!umetni(c, QStringLiteral("Robno"), z))
        return 0;
    for (const Stavka& s : stavke) {
        QList<QPair<QString, QVariant>> k = s.kolone;
        k.prepend({QStringLiteral("Objekat"), objekat});
        k.prepend({QStringLiteral("Protokol"), kljuc});
        if (!umetni(c, QStringLiteral("RobnoStavke"), k))
            return 0;
    }
    // Every item of the document gets its stock row, even where the type
    // does not move the stock, so the price rule has a row to set.
    if (!c.execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, NabCena, FakturnaCena) "
                                  "SELECT DISTINCT ?, rs.Sifra, 0, 0, 0, 0 FROM RobnoStavke rs "
                                  "WHERE rs.Protokol = ? AND rs.Sifra IS NOT NULL AND NOT EXISTS "
                                  "(SELECT 1 FROM Stanje s WHERE s.Objekat = ? AND s.Sifra = rs.Sifra)"),
                   {objekat, kljuc, objekat}))
        return 0;
    // The same stock effect a posting of the type has, so that deleting the
    // document later takes back exactly what was added here.
    {
        clsRobno robno;
        robno.setKonekcija(&c);
        if (!robno.PrimeniUticaj(kljuc, 1, robno.UticajPromene(promena)))
            return 0;
    }
    for (const Stavka& s : stavke) {
        if (pravilo == Cena::AkoNema && s.izvorUlaz == 0)
            continue;
        const QString uslov = pravilo == Cena::AkoNema ? QStringLiteral(" AND COALESCE(Cena, 0) = 0") : QString();
        if (!c.execute(QStringLiteral("UPDATE Stanje SET Cena = ? WHERE Objekat = ? AND Sifra = ?") + uslov,
                       {QVariant::fromValue(MojModul::NzIznos(s.izvorCena)), objekat, s.sifra}))
            return 0;
        // Goods brought in set the purchase price the location keeps them
        // at, as a posted input does; a storno or an output sets none.
        if (pravilo != Cena::Uvek)
            continue;
        double ulaz = 0;
        Money nabavna;
        for (const auto& [ime, vrednost] : s.kolone) {
            if (ime == QLatin1String("Ulaz"))
                ulaz = vrednost.toDouble();
            else if (ime == QLatin1String("NabCena"))
                nabavna = MojModul::NzIznos(vrednost);
        }
        if (ulaz > 0 && !nabavna.isZero()
            && !c.execute(QStringLiteral("UPDATE Stanje SET NabCena = ? WHERE Objekat = ? AND Sifra = ?"),
                          {QVariant::fromValue(nabavna), objekat, s.sifra}))
            return 0;
    }
    return t.commit() ? kljuc : 0;
}

} // namespace vrk::goods
