// The other location's side of a transfer between two locations of the
// firm, posted apart from the costing: its stock against its transfer
// account, at selling or purchase value by the location's price type.
#include "ledger/posting/Kontir.h"

#include "core/settings/Opcije.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

namespace vrk::ledger {

app::KontirIshod Kontir::KnjiziIzlazPrenos(qint32 mProtokol, qint32 mPromena, const QDate& mDatum,
                                           const QString& mObjekat, const QString& mPartner,
                                           const QString& mDokument, const QDate& mDospece, Money mIznos,
                                           Money mIznosNabavna, const QString&, const QString&)
{
    return izvrsiClan(QStringLiteral("Kontir.KnjiziIzlazPrenos"), [&]() -> app::KontirIshod {
        return knjiziPrenos(false, mProtokol, mPromena, mDatum, mObjekat, mPartner, mDokument, mDospece, mIznos,
                            mIznosNabavna);
    });
}

app::KontirIshod Kontir::KnjiziUlazPrenos(qint32 mProtokol, qint32 mPromena, const QDate& mDatum,
                                          const QString& mObjekat, const QString& mPartner, const QString& mDokument,
                                          const QDate& mDospece, Money mIznos, Money mIznosNabavna, const QString&,
                                          const QString&)
{
    return izvrsiClan(QStringLiteral("Kontir.KnjiziUlazPrenos"), [&]() -> app::KontirIshod {
        return knjiziPrenos(true, mProtokol, mPromena, mDatum, mObjekat, mPartner, mDokument, mDospece, mIznos,
                            mIznosNabavna);
    });
}

app::KontirIshod Kontir::knjiziPrenos(bool ulaz, qint32 mProtokol, qint32 mPromena, const QDate& mDatum,
                                      const QString& mObjekat, const QString& mPartner, const QString& mDokument,
                                      const QDate& mDospece, Money mIznos, Money mIznosNabavna)
{
    Otvaranje o;
    o.protokol = mProtokol;
    o.promena = mPromena;
    o.datum = mDatum;
    o.dospece = mDospece;
    o.objekat = mObjekat;
    o.partner = mPartner;
    o.dokument = mDokument;
    if (!otvori(o))
        return false;
    m_iznosi.mvProdVred = mIznos.rounded(2, Rounding::HalfEven);
    m_iznosi.mvNabVred = mIznosNabavna.rounded(2, Rounding::HalfEven);

    // The transfer account: the location's own, else one formed from its
    // stock account; the formed one stays with the loaded location.
    if (m_racuni.Konto9.isEmpty() || (ulaz && app::opcije().OpcijaKorvena))
        m_racuni.Konto9 = prelazniKonto(m_racuni.KontoObj);
    Money A = m_racuni.TipCeneObj == 0 ? m_iznosi.mvProdVred : m_iznosi.mvNabVred;
    // The location's stock moves by what the paired document's lines carry
    // there, at the prices the goods left or reached it at; the costing's
    // amounts are the receiving location's and stand in only where the
    // goods ledger has no lines of it.
    const QVariant vrednost = con().scalar(
        QStringLiteral("SELECT round_he(SUM(round_he(COALESCE(Ulaz, 0) * COALESCE(Cena, 0), 4) + COALESCE(IznosUlaz, 0) "
                       "- round_he(COALESCE(Izlaz, 0) * COALESCE(Cena, 0), 4) - COALESCE(IznosIzlaz, 0)), 2) "
                       "FROM RobnoStavke WHERE Protokol = ?"),
        {mProtokol});
    // The transfer account carries what the other side's order puts on it
    // (the purchase value at a location kept at selling prices); the margin
    // account of such a location takes the rest.
    Money prelaz = A;
    if (vrednost.isValid() && !vrednost.isNull()) {
        A = ulaz ? MojModul::ZaokruziIznos(vrednost, 2) : -MojModul::ZaokruziIznos(vrednost, 2);
        prelaz = m_racuni.TipCeneObj == 0 && !m_iznosi.mvNabVred.isZero() ? m_iznosi.mvNabVred : A;
    } else {
        con().clearErrors();
    }
    if (ulaz)
        UpisStavke(m_racuni.KontoObj, A, Money());
    else
        UpisStavke(m_racuni.KontoObj, Money(), A);
    // One number of the order stays unused between the two lines.
    ++m_zadnjiRb;
    if (ulaz)
        UpisStavke(m_racuni.Konto9, Money(), prelaz);
    else
        UpisStavke(m_racuni.Konto9, prelaz, Money());
    if (prelaz != A) {
        if (ulaz)
            UpisStavke(m_racuni.KontoRuc, Money(), A - prelaz);
        else
            UpisStavke(m_racuni.KontoRuc, A - prelaz, Money());
    }
    return true;
}

} // namespace vrk::ledger
