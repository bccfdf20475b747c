// A row of the book of received invoices: the supplier's credit, the input
// VAT by book kind and settings, and the cost, on the row's account or
// split over its detail rows.
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "ledger/vatposting/KnjizenjeKnjigaPDV.h"
#include "ledger/vatposting/RedKnjige.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

#include <limits>

namespace vrk::ledger {

namespace {

QString K(const char* ime)
{
    return QLatin1String(ime);
}

} // namespace

// Advances the counter before returning it, and tests the limit first because overflow of a signed
// integer is undefined.
qint32 KnjizenjeKnjigaPDV::sledeci()
{
    if (m_brojac == std::numeric_limits<qint32>::max())
        greskaReda(QStringLiteral("redni broj stavke je izvan opsega."));
    return ++m_brojac;
}

// Credits the supplier with the whole invoice, then debits VAT and cost. With IznosRn 120, PorOdbi
// 20 and PorNeodbi 0 on an ordinary kind posted as one VAT line, that is 120 against 20 and 100.
void KnjizenjeKnjigaPDV::knjiziUlaz(const Red& r)
{
    QVariant kupac, program;
    if (m_imaProgramId) {
        kupac = r.v(K("KupacSifra"));
        program = r.v(K("ProgramId"));
    }
    // Only a null KontoKD falls back to the supplier account of the dialog; an empty text is taken
    // as it is, and UpisStavke() then refuses it if the amount is not zero.
    const QString kontoKD = r.jeNull(K("KontoKD")) ? polje(3) : r.t(K("KontoKD"));
    // Uses the number knjiziRedove() has already taken; sledeci() here would skip one. This is the
    // only line of a received invoice that carries the partner and the due date.
    UpisStavke(m_brojac, kontoKD, r.t(K("Partner")), r.t(K("Objekat")), r.t(K("Dokument")), r.t(K("Napomena")),
               m_datumStavke, {}, r.m(K("IznosRn")), r.d(K("Dospece")), m_imaProgramId ? &kupac : nullptr,
               m_imaProgramId ? &program : nullptr);
    ulazPdv(r, r.t(K("Napomena")));
    ulazTrosak(r, r.t(K("Napomena")));
}

// Takes one of several routes: kinds 5 and 6, a single VAT line, or off-balance bases followed by
// VAT either in total or by rate. The route has to agree with the cost that ulazTrosak() posts
// afterwards.
void KnjizenjeKnjigaPDV::ulazPdv(const Red& r, const QString& opis)
{
    const QString dok = r.t(K("Dokument")), rj = r.t(K("Objekat"));
    const auto linija = [&](const QString& konto, Money duguje, Money potrazuje) {
        UpisStavke(sledeci(), konto, QString(), rj, dok, opis, m_datumStavke, duguje, potrazuje);
    };
    const qint32 tip = m_p.tipKnjige;
    // Kind 4 uses its own accounts, boxes 12 and 16, in place of 4, 10 and 17.
    const bool uvoz = tip == 4;
    const Money odbi = r.m(K("PorOdbi")), neodbi = r.m(K("PorNeodbi"));
    // Purchases from farmers and services of foreign persons: the VAT is
    // both deducted and owed.
    if (tip == 5 || tip == 6) {
        // With 15 deductible and 5 not, box 4 is debited 15 and box 8 credited 20. The missing
        // debit of 5 is the second line ulazTrosak() posts for these kinds.
        linija(polje(4), odbi, {});
        linija(polje(8), {}, odbi + neodbi);
        return;
    }
    const app::Opcije& o = app::opcije();
    if (!o.OpcijaPelva && !o.KnjiziUlazniPdvPoStopama) {
        linija(polje(uvoz ? 12 : 4), odbi, {});
        return;
    }
    // The input-tax bases off balance, by tariff.
    struct Tarifa
    {
        QString sifra, konto;
    };
    QList<Tarifa> tarife;
    {
        QSqlQuery q;
        if (!m_con->select(q, QStringLiteral("SELECT Tarifa, KontoR_KOM FROM Tarife WHERE Republicki <> 0 ORDER BY Tarifa")))
            greskaBaze(*m_con, QStringLiteral("tarife nije moguće pročitati"));
        while (q.next())
            tarife.append({MojModul::NzTekst(q.value(0)), MojModul::NzTekst(q.value(1))});
    }
    Money osnovice;
    for (const Tarifa& t : tarife) {
        // A tariff without an account is left out of the sum as well, so the counter line matches
        // only what was debited.
        if (t.konto.trimmed().isEmpty())
            continue;
        const QString vrsta = t.sifra.left(2);
        const QString kolona = vrsta == QLatin1String("P1")   ? K("OsnovicaOS")
                               : vrsta == QLatin1String("P2") ? K("OsnovicaNS")
                               : vrsta == QLatin1String("P5") ? K("OsnovicaSS")
                                                              : K("Osnovica");
        // Rounded before summing, so the counter credit equals the debits exactly. Two bases of
        // 10.125 post 10.12 each and a credit of 20.24, where rounding their sum would give 20.25.
        const Money osnovica = r.m(kolona).rounded(2, Rounding::HalfEven);
        osnovice += osnovica;
        if (!osnovica.isZero())
            linija(t.konto, osnovica, {});
    }
    if (!osnovice.isZero())
        linija(app::konta().KontoPorezUlazOsnovice, {}, osnovice);
    // A row with non-deductible VAT is not divided by rate. For an invoice of 120 with 12
    // deductible and 8 not, box 11 gets 8; with KnjiziUlazniPdvZatvori the 8 is credited back at
    // once and the cost becomes 108 instead of 100.
    if (!neodbi.isZero()) {
        if (!polje(11).isEmpty()) {
            linija(polje(11), neodbi, {});
            if (o.KnjiziUlazniPdvZatvori)
                linija(polje(11), {}, neodbi);
        }
        linija(polje(uvoz ? 12 : 4), odbi, {});
        return;
    }
    linija(polje(uvoz ? 12 : 4), r.m(K("PdvOS")), {});
    linija(polje(uvoz ? 16 : 10), r.m(K("PdvNS")), {});
    // A text comparison, which orders four-digit years correctly; this line is posted from 2025
    // on.
    if (app::appState().Godina > QLatin1String("2024"))
        linija(polje(uvoz ? 16 : 17), r.m(K("PdvSS")), {});
}

// An account of "*" means the cost is divided over detail rows; otherwise it goes to the row's own
// account. None of these lines names a partner.
void KnjizenjeKnjigaPDV::ulazTrosak(const Red& r, const QString& opis)
{
    const QString dok = r.t(K("Dokument")), rj = r.t(K("Objekat"));
    const QString konto = r.t(K("Konto"));
    if (konto == QLatin1String("*")) {
        // The split: UraSt in books that keep a customer and programme per
        // invoice, ura_1 in the others.
        struct Stavka
        {
            QString konto, objekat, opis;
            Money iznos;
            QVariant kupac, program;
        };
        QList<Stavka> stavke;
        {
            QSqlQuery q;
            // Both queries return the first four columns in the same order, so the reading below
            // is shared; columns 4 and 5 exist only in the UraSt query.
            const QString sql = m_imaProgramId
                                    ? QStringLiteral("SELECT Konto, Objekat, Iznos, Opis, KupacSifra, ProgramId FROM UraSt "
                                                     "WHERE UraId = ?")
                                    : QStringLiteral("SELECT Konto, Objekat, Iznos, Opis FROM ura_1 WHERE Broj = ?");
            if (!m_con->select(q, sql, {r.v(K("Record"))}))
                greskaBaze(*m_con, QStringLiteral("stavke raspodele nije moguće pročitati"));
            while (q.next()) {
                // The initialisers follow the order of the struct's members, not of the columns,
                // which is why column 3 comes before column 2.
                Stavka s{MojModul::NzTekst(q.value(0)), MojModul::NzTekst(q.value(1)), MojModul::NzTekst(q.value(3)),
                         MojModul::NzIznos(q.value(2)), {}, {}};
                if (m_imaProgramId) {
                    s.kupac = q.value(4);
                    s.program = q.value(5);
                }
                stavke.append(s);
            }
        }
        // Without its split the row could not balance.
        if (stavke.isEmpty())
            greskaReda(QStringLiteral("nema stavki raspodele."));
        for (const Stavka& s : stavke)
            UpisStavke(sledeci(), s.konto, QString(), s.objekat, dok, s.opis, m_datumStavke, s.iznos, {}, QDate(),
                       m_imaProgramId ? &s.kupac : nullptr, m_imaProgramId ? &s.program : nullptr);
        return;
    }
    QVariant kupac, program;
    if (m_imaProgramId) {
        kupac = r.v(K("KupacSifra"));
        program = r.v(K("ProgramId"));
    }
    const auto linija = [&](Money duguje) {
        UpisStavke(sledeci(), konto, QString(), rj, dok, opis, m_datumStavke, duguje, {}, QDate(),
                   m_imaProgramId ? &kupac : nullptr, m_imaProgramId ? &program : nullptr);
    };
    const Money iznos = r.m(K("IznosRn")), odbi = r.m(K("PorOdbi")), neodbi = r.m(K("PorNeodbi"));
    // The invoice amount is posted whole, because for these kinds the VAT owed is credited
    // separately in ulazPdv().
    if (m_p.tipKnjige == 5 || m_p.tipKnjige == 6) {
        linija(iznos);
        linija(neodbi);
        return;
    }
    // When non-deductible VAT is closed on its own account it has to remain in the cost; otherwise
    // it is taken out along with the deductible part.
    linija(app::opcije().KnjiziUlazniPdvZatvori ? iznos - odbi : iznos - odbi - neodbi);
}

} // namespace vrk::ledger
