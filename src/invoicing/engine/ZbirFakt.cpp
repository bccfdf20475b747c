// Invoice totals, the purchase-price refresh of the lines and their
// tariffs brought to the items'.  The totals
// follow the document VAT rule (db/PdvDokumenta.h), so the form's footer,
// the posting, the VAT book and the print show the same amounts.
#include "invoicing/engine/Faktura.h"

#include "db/NextNumbers.h"
#include "db/PdvDokumenta.h"
#include "db/SqlNames.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "core/settings/CeneUsluga.h"
#include "core/util/StopaPdv.h"

#include <QtSql/QSqlQuery>

namespace vrk::invoicing {

std::optional<ZbirFakture> Faktura::ZbirFakt(qint32& lBroj)
{
    if (!m_konekcija || !m_konekcija->ensureOpen())
        return std::nullopt;
    ado::Connection& c = *m_konekcija;
    // The table is the form's own; a name that is no plain name is refused,
    // and a table that is not there fails the one read below.
    const QString tabela = db::quoteName(m_tabela, c.dialect());
    if (tabela.isEmpty())
        return std::nullopt;
    // Service lines may carry their price with VAT: the VAT is then taken
    // out of their gross, not added to the net price stored beside it.
    const db::CeneDokumenta cene = m_racunUsluge ? app::ceneUsluga() : db::CeneDokumenta::BezPdv;
    qint32 redBr = 0;
    const auto pdv = db::PdvDokumenta::procitaj(c, tabela, lBroj,
                                                m_rabatIznos ? QStringLiteral("IznosRabata") : QString(), {}, {}, cene,
                                                &redBr);
    if (!pdv || pdv->prazan())
        return std::nullopt;

    ZbirFakture z;
    z.Broj = lBroj;
    z.lRedBr = redBr;
    z.Iznos = pdv->iznos();
    z.RabatIz = pdv->rabat();
    z.IznosPoreza = pdv->porez();
    for (const db::PdvDokumenta::Stopa& s : pdv->poStopama())
        z.poStopama << ZbirFakture::PoStopi{s.stopa, s.osnovica, s.porez};
    return z;
}

namespace {

// The first price above zero of the chain; the last one as it is.
Money prvaPozitivna(std::initializer_list<Money> cene)
{
    Money poslednja;
    for (Money c : cene) {
        if (c.units() > 0)
            return c;
        poslednja = c;
    }
    return poslednja;
}

} // namespace

bool Faktura::izmeniStavke(const std::function<bool(ado::Recordset&)>& izmena)
{
    std::unique_ptr<ado::Recordset> stavke = m_rs1->clone(ado::LockType::Optimistic);
    if (!stavke)
        return false;
    bool uspeh = false;
    {
        ado::Transaction tr(*m_konekcija);
        uspeh = tr.isActive() && izmena(*stavke) && tr.commit();
    }
    if (!uspeh) {
        // The rows of the recordset took values the database has not kept:
        // they are read again, so the grid shows what is stored.
        stavke.reset();
        m_rs1->requery();
    }
    return uspeh;
}

bool Faktura::AzurirajNabCene(BezNabavne bez)
{
    if (!vezan() || !m_rs1 || !m_rs1->isOpen() || !naRedu() || m_rs1->recordCount() <= 0)
        return true;
    auto* artikal = master::cArtikal();
    if (!artikal)
        return false;
    const QString objekat = glava(QStringLiteral("Objekat")).toString();
    artikal->setObjekat(objekat);
    artikal->mDod = glava(QStringLiteral("Datum")).toDate();
    ado::Connection& c = *m_konekcija;
    // The prices are read first and written after in one transaction: a
    // look-up that fails on the way must not end the writes' transaction.
    std::unique_ptr<ado::Recordset> citanje = m_rs1->clone(ado::LockType::ReadOnly);
    if (!citanje)
        return false;
    QList<Money> cene;
    for (citanje->moveFirst(); !citanje->eof(); citanje->moveNext()) {
        const qint32 sifra = MojModul::NzCeo(citanje->value(QStringLiteral("Sifra")));
        const Money cenaReda = MojModul::NzIznos(citanje->value(QStringLiteral("Cena")));
        artikal->setSifra(sifra);
        Money nab = artikal->NabCena(QString(), 0);
        if (nab.units() <= 0) {
            nab = cenaReda;
            if (bez == BezNabavne::PoZalihama) {
                // The stock of the line's own item at the invoice's location,
                // whatever item was looked up last.
                ado::Recordset zalihe;
                if (!zalihe.open(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = ? AND Sifra = ?"), c,
                                 ado::CursorType::Static, ado::LockType::ReadOnly, {objekat, sifra}))
                    return false;
                const bool naStanju = !zalihe.eof() && MojModul::NzBroj(zalihe.value(0)) > 0;
                if (!naStanju)
                    nab = artikal->Sifra() == sifra
                              ? prvaPozitivna({artikal->ZadnjaNabCena, artikal->FakCena, cenaReda})
                              : cenaReda;
            }
        }
        cene << nab;
    }
    citanje.reset();
    return izmeniStavke([&](ado::Recordset& stavke) {
        int i = 0;
        for (stavke.moveFirst(); !stavke.eof() && i < cene.size(); stavke.moveNext(), ++i)
            if (!stavke.setValue(QStringLiteral("NabCena"), QVariant::fromValue(cene[i])) || !stavke.update())
                return false;
        return true;
    });
}

bool Faktura::ProveriTarife()
{
    if (!vezan() || !m_rs1 || !m_rs1->isOpen() || !naRedu())
        return true;
    ado::Connection& c = *m_konekcija;
    const QString tabela = db::checkedTable(c, m_tabela);
    if (tabela.isEmpty())
        return false;
    const qint32 broj = MojModul::NzCeo(glava(QStringLiteral("Broj")));
    const QDateTime datum(MojModul::NzDatum(glava(QStringLiteral("Datum"))), QTime(0, 0));
    ado::Recordset razlike;
    if (!razlike.open(QStringLiteral("SELECT r.RedBroj, r.Sifra, r.Tarifa, a.Tarifa AS TarifaA FROM %1 r INNER JOIN "
                                     "Artikli a ON r.Sifra = a.Sifra WHERE a.Tarifa <> r.Tarifa AND r.Broj = ? "
                                     "ORDER BY r.RedBroj")
                          .arg(tabela),
                      c, ado::CursorType::Static, ado::LockType::ReadOnly, {broj}))
        return false;
    struct Izmena
    {
        qint32 red;
        QString tarifa;
        Money stopa;
    };
    // The rates are read before the transaction, for the same reason as
    // the purchase prices.
    QList<Izmena> izmene;
    for (razlike.moveFirst(); !razlike.eof(); razlike.moveNext()) {
        const QString tarifa = MojModul::NzTekst(razlike.value(QStringLiteral("TarifaA")));
        bool ok = true;
        const Money stopa = Module1::DajStopuPdv(tarifa, datum, &ok);
        if (!ok)
            return false;
        izmene << Izmena{MojModul::NzCeo(razlike.value(QStringLiteral("RedBroj"))), tarifa, stopa};
    }
    if (izmene.isEmpty())
        return true;
    return izmeniStavke([&](ado::Recordset& stavke) {
        for (const Izmena& iz : izmene) {
            // A line written since the lines were read is not in them: passed over.
            if (!stavke.find(QStringLiteral("RedBroj = %1").arg(iz.red), 0, ado::SearchDirection::Forward,
                             ado::FindStart::First))
                continue;
            if (!stavke.setValue(QStringLiteral("Tarifa"), iz.tarifa)
                || !stavke.setValue(QStringLiteral("Stopa"), QVariant::fromValue(iz.stopa)) || !stavke.update())
                return false;
        }
        return true;
    });
}

} // namespace vrk::invoicing
