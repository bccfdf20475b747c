// A row of the book of issued invoices and daily takings: the debit of the
// total (customer, takings or the means of payment), then the output VAT by
// rate and the revenue in the variant the options choose.  Every variant
// leaves the row balanced.
#include "core/settings/Opcije.h"
#include "ledger/vatposting/KnjizenjeKnjigaPDV.h"
#include "ledger/vatposting/RedKnjige.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>

namespace vrk::ledger {

namespace {

QString K(const char* ime)
{
    return QLatin1String(ime);
}

// Letter case doesn't matter, but the whole value must match; a partner that merely begins with
// this word is not takings.
bool jePazar(const KnjizenjeKnjigaPDV::Red& r)
{
    return r.t(K("Partner")).toUpper() == QLatin1String("PAZAR");
}

} // namespace

// KontoKD decides: unset takes a default account from the settings, "*" splits the total by means
// of payment, and another value is the account itself. The row's current number is used here, and
// knjiziPrihod() draws new ones for its lines.
void KnjizenjeKnjigaPDV::knjiziKupca(const Red& r)
{
    const bool pazar = jePazar(r);
    const bool pelva = app::opcije().OpcijaPelva;
    const QDate datum = r.d(K("Datum"));
    const QDate valuta = r.jeNull(K("Dospece")) ? datum : r.d(K("Dospece"));
    const QString dok = r.t(K("Dokument")), rj = r.t(K("Objekat")), opis = r.t(K("Napomena"));
    const Money iznos = r.m(K("IznosRn"));
    const qint32 n = m_brojac;
    if (r.jeNull(K("KontoKD"))) {
        // Takings with OpcijaPelva on get no line here. Their VAT credits are offset in
        // knjiziPrihod() by equal debits, so the row balances without a debit of the total.
        if (!pazar)
            UpisStavke(n, polje(5), r.t(K("Partner")), rj, dok, opis, datum, iznos, {}, valuta);
        else if (!pelva)
            UpisStavke(n, polje(7), QString(), rj, dok, opis, datum, iznos, {});
        return;
    }
    const QString kontoKD = r.t(K("KontoKD"));
    if (kontoKD != QLatin1String("*")) {
        // Takings have no customer to charge, so the partner is left out unless OpcijaPelva is on.
        const QString partner = !pazar || pelva ? r.t(K("Partner")) : QString();
        UpisStavke(n, kontoKD, partner, rj, dok, opis, datum, iznos, {}, valuta);
        return;
    }
    // Split by means of payment: the first payment record of the invoice.
    QVariantList placanje;
    {
        QSqlQuery q;
        if (!m_con->select(q,
                           QStringLiteral("SELECT Gotovina, Kartica, Kredit, Cek, KontoGotovina, KontoKartica, "
                                          "KontoKredit, KontoCek FROM ira_placanje WHERE IraId = ? ORDER BY Id"),
                           {r.v(K("Record"))}))
            greskaBaze(*m_con, QStringLiteral("plaćanja računa nije moguće pročitati"));
        // Positions 0 to 3 are the amounts and 4 to 7 their accounts in the same order, so the
        // account of means i stands at i + 4. A change to the column list must keep this.
        if (q.next())
            for (int i = 0; i < 8; ++i)
                placanje << q.value(i);
    }
    if (placanje.isEmpty())
        return;
    // Cash takes the row's own number, every further means the next one.
    qint32 broj = n;
    // Means with a zero amount use no number. With cash 30, card 20, credit 0 and cheque 5, cash
    // takes n and card and cheque the next two.
    for (int i = 0; i < 4; ++i) {
        const Money iznosNacina = MojModul::NzIznos(placanje[i]);
        if (iznosNacina.isZero())
            continue;
        if (i > 0)
            broj = sledeci();
        UpisStavke(broj, MojModul::NzTekst(placanje[i + 4]), QString(), rj, dok, opis, datum, iznosNacina, {},
                   valuta);
    }
}

// Credits the VAT by rate, then the revenue in exactly one variant, each ending in a return except
// the last. For an invoice the credits less the debits must come to the IznosRn debited by
// knjiziKupca().
void KnjizenjeKnjigaPDV::knjiziPrihod(const Red& r)
{
    const QDate datum = r.d(K("Datum"));
    const QString dok = r.t(K("Dokument")), rj = r.t(K("Objekat")), opis = r.t(K("Napomena"));
    const auto linija = [&](const QString& konto, Money duguje, Money potrazuje) {
        UpisStavke(sledeci(), konto, QString(), rj, dok, opis, datum, duguje, potrazuje);
    };
    const Money I = r.m(K("IznosRn"));
    const Money G = r.m(K("PorObvez")) + r.m(K("PorPotr"));
    const Money R = m_imaNS ? r.m(K("PorObvezNS")) + r.m(K("PorPotrNS")) : Money();
    const Money S = m_imaSS ? r.m(K("PorObvezSS")) + r.m(K("PorPotrSS")) : Money();
    const Money ONS = m_imaNS ? r.m(K("OsnovicaNS")) : Money();
    const Money OSS = m_imaSS ? r.m(K("OsnovicaSS")) : Money();
    const QString Kp = r.t(K("Konto"));
    // Without an account of its own the rate gets the revenue account with a digit added: 601
    // gives 6017 here and 6015 for K15.
    QString K7 = r.t(K("KontoPr7"));
    if (K7.isEmpty())
        K7 = Kp + QLatin1String("7");
    QString K15;
    if (m_imaSS) {
        K15 = r.t(K("KontoPr15"));
        if (K15.isEmpty())
            K15 = Kp + QLatin1String("5");
    }

    linija(polje(6), {}, G);
    if (m_imaNS)
        linija(polje(9), {}, R);
    if (m_imaSS)
        linija(polje(18), {}, S);

    const app::Opcije& o = app::opcije();
    if (o.OpcijaPelva && jePazar(r)) {
        // Takings: the revenue accounts give back the VAT credited above.
        const Money Rp = r.m(K("PorObvezNS")) + r.m(K("PorPotrNS"));
        // With equal accounts the separate debits fall into one line of the same total.
        if (Kp != K7) {
            linija(Kp, G, {});
            linija(K7, Rp, {});
            if (m_imaSS)
                linija(K15, S, {});
        } else {
            linija(Kp, G + Rp + S, {});
        }
        return;
    }
    // The amounts are posted as they stand in ira_1, so the row balances only if they add up to
    // the total less VAT.
    if (Kp == QLatin1String("*")) {
        struct Stavka
        {
            QString konto, opis;
            Money iznos;
        };
        QList<Stavka> stavke;
        {
            QSqlQuery q;
            if (!m_con->select(q, QStringLiteral("SELECT Konto, Iznos, Opis FROM ira_1 WHERE Broj = ?"),
                               {r.v(K("Record"))}))
                greskaBaze(*m_con, QStringLiteral("stavke raspodele nije moguće pročitati"));
            while (q.next())
                stavke.append({MojModul::NzTekst(q.value(0)), MojModul::NzTekst(q.value(2)),
                               MojModul::NzIznos(q.value(1))});
        }
        if (stavke.isEmpty())
            greskaReda(QStringLiteral("nema stavki raspodele."));
        for (const Stavka& s : stavke)
            UpisStavke(sledeci(), s.konto, QString(), rj, dok, s.opis, datum, {}, s.iznos);
        return;
    }
    if (!m_imaNS) {
        linija(Kp, {}, I - G);
        return;
    }
    if (o.OpcijaPelva && o.KnjiziIzlazMPUkalkulisaniPDV) {
        // Gross revenue; the VAT leaves it through the tariffs' retail tax accounts.
        if (Kp != K7) {
            linija(Kp, {}, I - (ONS + R) - (OSS + S));
            linija(K7, {}, ONS + R);
            if (m_imaSS)
                linija(K15, {}, OSS + S);
        } else {
            linija(Kp, {}, I);
        }
        izracunatiPdv(r, G, R, S);
        return;
    }
    if (o.OpcijaPelva) {
        // Gross revenue debited with the VAT of its rate.
        const auto kontoReda = [&](const char* kolona, const QString& inace) {
            const QString k = r.ima(K(kolona)) ? r.t(K(kolona)) : QString();
            return k.isEmpty() ? inace : k;
        };
        if (Kp != K7) {
            linija(Kp, G, I - (ONS + R) - (OSS + S));
            linija(kontoReda("Konto7", K7), R, ONS + R);
            if (m_imaSS)
                linija(kontoReda("Konto15", K15), S, OSS + S);
        } else {
            linija(Kp, G + R + S, I);
        }
        return;
    }
    // The bases only divide the revenue between accounts and cancel out in the sum: with K15
    // below, the credits come to I - G - R - S in both cases. A change to one line must be matched
    // in the others.
    if (Kp != K7) {
        linija(Kp, {}, I - (ONS + G + OSS));
        linija(K7, {}, ONS - R);
    } else {
        linija(Kp, {}, I - G - R - OSS);
    }
    if (m_imaSS)
        linija(K15, {}, OSS - S);
}

// Debits the VAT contained in the gross revenue, one line for each tariff found. It balances only
// when each nonzero VAT amount is met by exactly one tariff.
void KnjizenjeKnjigaPDV::izracunatiPdv(const Red& r, Money G, Money R, Money S)
{
    struct Tarifa
    {
        Money stopa;
        QString konto;
    };
    QList<Tarifa> tarife;
    {
        QSqlQuery q;
        // A zero rate has to stay out: being below 10, it would take R a second time.
        if (!m_con->select(q, QStringLiteral("SELECT Tarifa, ZbirnaStopa AS Stopa, KontoR_MP FROM Tarife "
                                             "WHERE Tarifa IN ('P1', 'P2', 'P5') AND ZbirnaStopa <> 0 ORDER BY Tarifa")))
            greskaBaze(*m_con, QStringLiteral("tarife nije moguće pročitati"));
        while (q.next())
            tarife.append({MojModul::NzIznos(q.value(1)), MojModul::NzTekst(q.value(2))});
    }
    const QDate datum = r.d(K("Datum"));
    const QString dok = r.t(K("Dokument")), rj = r.t(K("Objekat")), opis = r.t(K("Napomena"));
    for (const Tarifa& t : tarife) {
        // A rate of 8 takes R, exactly 15 takes S, and the rest, such as 20, take G.
        const Money iznos = t.stopa < Money::fromInt(10) ? R : t.stopa == Money::fromInt(15) ? S : G;
        // The account is completed with the unit: 1340 and unit 2 give 13402.
        UpisStavke(sledeci(), t.konto + rj, QString(), rj, dok, opis, datum, iznos, {});
    }
}

} // namespace vrk::ledger
