// Invoice totals and the purchase-price refresh of the lines.  The totals
// follow the document VAT rule (db/PdvDokumenta.h), so the form's footer,
// the posting, the VAT book and the print show the same amounts.
#include "invoicing/engine/Faktura.h"

#include "db/NextNumbers.h"
#include "db/PdvDokumenta.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtSql/QSqlQuery>

namespace vrk::invoicing {

std::optional<ZbirFakture> Faktura::ZbirFakt(qint32& lBroj)
{
    if (!m_konekcija || !m_konekcija->isOpen())
        return std::nullopt;
    ado::Connection& c = *m_konekcija;
    const QString tabela = db::checkedTable(c, m_tabela);
    if (tabela.isEmpty())
        return std::nullopt;
    const auto pdv = db::PdvDokumenta::procitaj(c, tabela, lBroj,
                                                m_rabatIznos ? QStringLiteral("IznosRabata") : QString());
    if (!pdv || pdv->prazan())
        return std::nullopt;
    const QVariant redBr = c.scalar(QStringLiteral("SELECT MAX(RedBroj) FROM %1 WHERE Broj = ?").arg(tabela), {lBroj});

    ZbirFakture z;
    z.Broj = lBroj;
    z.lRedBr = MojModul::NzCeo(redBr);
    z.Iznos = pdv->iznos();
    z.RabatIz = pdv->rabat();
    z.IznosPoreza = pdv->porez();
    for (const db::PdvDokumenta::Stopa& s : pdv->poStopama())
        z.poStopama << ZbirFakture::PoStopi{s.stopa, s.osnovica, s.porez};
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
