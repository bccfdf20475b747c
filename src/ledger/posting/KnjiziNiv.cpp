// Posting of price levelling: the value change between the location's stock
// and margin accounts and, for a retail levelling, the VAT it contains on
// each tariff's VAT-in-stock account.
#include "ledger/posting/Kontir.h"
#include "ledger/posting/Redovi.h"

#include "core/schema/Konta.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/PoglediNivelacije.h"
#include "master/doctypes/Promene.h"
#include "platform/ado/Connection.h"

namespace vrk::ledger {

namespace {

// Posts a price change as a stock line for the full value, VAT lines by tariff for the retail
// kind, a margin line for the remainder and a closing rounding line. The posting must be opened
// first, since the accounts and the document kind are read from members afterwards. The VAT step
// hands its total back through m_nivelacijaPdv, so it has to run before the margin line is
// written.
constexpr qint32 kNivelacijaMP = 103;

} // namespace

app::KontirIshod Kontir::KnjiziNiv(qint32 mProtokol, qint32 mPromena, Money pProdVred, const QDate& mDatum,
                                   const QString& mObjekat, const QString& mDokument)
{
    return izvrsiClan(QStringLiteral("Kontir.KnjiziNiv"), [&]() -> app::KontirIshod {
        Otvaranje o;
        o.protokol = mProtokol;
        o.promena = mPromena;
        o.datum = mDatum;
        o.objekat = mObjekat;
        o.dokument = mDokument;
        o.trazeKFinansijsko = false;
        o.brojPoDokumentu = true;
        if (!otvori(o))
            return false;
        m_iznosi.mvProdVred = pProdVred;
        m_iznosi.mvNabVred = Money();
        m_iznosi.mvPorez = Money();
        const QString naziv = m_vrsta->Naziv();
        m_opis = naziv;
        // An empty number is written as such, not left out.
        m_dokument = mDokument.isNull() ? QStringLiteral("") : mDokument;
        UpisStavke(m_racuni.KontoObj, pProdVred, Money());
        // Cleared for each posting because the tariff rows add to it. With a change of 120 holding
        // 20 of VAT, stock takes 120, the VAT accounts 20 and margin 100. If no VAT row is posted
        // it stays zero and margin takes the full 120.
        m_nivelacijaPdv = Money();
        if (m_vrsta->Promena() == kNivelacijaMP)
            PoreziNivelacije();
        UpisStavke(m_racuni.KontoRuc, Money(), pProdVred - m_nivelacijaPdv);
        UpisZaokruzenja(m_racuni.KontoRuc, naziv);
        return true;
    });
}

bool Kontir::PoreziNivelacije()
{
    QString sufiks;
    // This option takes precedence over the per-location suffix; when neither case applies, the
    // accounts are used without a suffix.
    if (app::opcije().OpcijaDelmir)
        sufiks = m_racuni.Racunopolagac;
    else if (m_kontaPoObjektima && m_racuni.AnalitikaP.isEmpty())
        sufiks = BrojcanaSifra(m_objekat);

    ado::Connection& c = con();
    QList<QSqlRecord> glava;
    if (!redovi::procitaj(c, QStringLiteral("SELECT Broj, Protokol FROM NivelMP0 WHERE Protokol = ?"), {m_protokol},
                          glava)
        || glava.isEmpty())
        return false;
    if (!db::napraviPorezNivMP(c))
        return false;
    QList<QSqlRecord> rows;
    // Rows are matched by the header's Broj, the first column selected above, not by Protokol.
    if (!redovi::procitaj(c, QStringLiteral("SELECT * FROM PorezNivMp WHERE Broj = ?"),
                          {glava.first().value(0)}, rows)
        || rows.isEmpty())
        return false;
    const QString ukalk = app::konta().KontoPorezUkalk;
    for (const QSqlRecord& r : rows) {
        const Money rIzn = redovi::iznos(r, QStringLiteral("R_izn"));
        if (rIzn.isZero())
            continue;
        QString konto = redovi::tekst(r, QStringLiteral("KontoR_Mp"));
        // The suffix is still appended to this fallback: base 134 with suffix 5 gives 13405.
        if (konto.isEmpty())
            konto = ukalk + QLatin1Char('0');
        const Money iznos = redovi::r2(rIzn);
        // Total the same amount that is posted, so the margin line offsets the VAT lines exactly.
        m_nivelacijaPdv += iznos;
        UpisStavke(konto + sufiks, Money(), iznos);
    }
    return true;
}

} // namespace vrk::ledger
