// Invoice totals and the purchase-price refresh of the lines.  The totals
// are computed here with Money from one bound select, on every database the
// same way: the databases' own ROUND rounds half away from zero and SQLite
// keeps amounts as binary fractions, either of which would move a total by
// a cent now and then.
#include "invoicing/engine/Faktura.h"

#include "db/NextNumbers.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtSql/QSqlQuery>

#include <map>

namespace vrk::invoicing {

namespace {

// a x b / 100 to 4 decimals, half to even, without a binary fraction.
Money procenat(Money a, Money b)
{
    return Money::fromUnits(roundedDivide(__int128(a.units()) * b.units(), Money::Scale * 100, Rounding::HalfEven));
}

} // namespace

std::optional<ZbirFakture> Faktura::ZbirFakt(qint32& lBroj)
{
    if (!m_konekcija || !m_konekcija->isOpen())
        return std::nullopt;
    ado::Connection& c = *m_konekcija;
    const QString tabela = db::checkedTable(c, m_tabela);
    if (tabela.isEmpty())
        return std::nullopt;
    QSqlQuery q;
    if (!c.select(q,
                  QStringLiteral("SELECT RedBroj, Kolicina, Cena, Rabat, Stopa, Porez%1 FROM %2 WHERE Broj = ?")
                      .arg(m_rabatIznos ? QStringLiteral(", IznosRabata") : QString(), tabela),
                  {lBroj}))
        return std::nullopt;

    ZbirFakture z;
    z.Broj = lBroj;
    bool ima = false;
    Money iznos, rabat, porez;
    std::map<Money, ZbirFakture::PoStopi> stope;
    while (q.next()) {
        ima = true;
        z.lRedBr = std::max(z.lRedBr, q.value(0).toInt());
        const Money kolicina = MojModul::NzIznos(q.value(1));
        const Money cena = MojModul::NzIznos(q.value(2));
        const Money procRabata = MojModul::NzIznos(q.value(3));
        const Money stopa = MojModul::NzIznos(q.value(4));
        const qint64 faktor = std::abs(q.value(5).toLongLong());

        const Money red = kolicina.multipliedBy(cena);
        const Money rabatReda = m_rabatIznos ? MojModul::NzIznos(q.value(6)) : procenat(red, procRabata);
        const Money efektivna = Money::fromUnits(stopa.units() * faktor);
        const Money osnovica = red - rabatReda;
        const Money porezReda = procenat(osnovica, efektivna);

        iznos += red;
        rabat += rabatReda;
        porez += porezReda;
        ZbirFakture::PoStopi& s = stope[efektivna];
        s.stopa = efektivna;
        s.osnovica += osnovica;
        s.porez += porezReda;
    }
    if (!ima)
        return std::nullopt;
    z.Iznos = iznos.rounded(2, Rounding::HalfEven);
    z.RabatIz = m_rabatIznos ? rabat : rabat.rounded(2, Rounding::HalfEven);
    z.IznosPoreza = porez.rounded(2, Rounding::HalfEven);
    for (auto it = stope.rbegin(); it != stope.rend(); ++it)
        z.poStopama << it->second;
    return z;
}

void Faktura::AzurirajNabCene()
{
    if (!vezan() || !m_rs1 || !m_rs1->isOpen() || !naRedu())
        return;
    auto* artikal = master::cArtikal();
    if (!artikal)
        return;
    std::unique_ptr<ado::Recordset> stavke = m_rs1->clone(ado::LockType::Optimistic);
    if (!stavke || !stavke->moveFirst())
        return;
    artikal->setObjekat(glava(QStringLiteral("Objekat")).toString());
    artikal->mDod = glava(QStringLiteral("Datum")).toDate();
    while (!stavke->eof()) {
        artikal->setSifra(stavke->value(QStringLiteral("Sifra")).toInt());
        const Money nab = artikal->NabCena(QString(), 0);
        // An item without a purchase price yet is valued at the line's price.
        stavke->setValue(QStringLiteral("NabCena"),
                         QVariant::fromValue(nab.units() <= 0 ? MojModul::NzIznos(stavke->value(QStringLiteral("Cena")))
                                                              : nab));
        if (!stavke->update())
            return;
        stavke->moveNext();
    }
}

} // namespace vrk::invoicing
