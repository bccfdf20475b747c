// The output side of a goods invoice: one VAT line per tariff, the customer
// line, revenue and discount lines split by VAT rate, excise, the invoice
// total in its head and its row of the output VAT book, then the VAT lines
// of the tariffs of the sales-tax regime that preceded VAT.
#include "ledger/posting/Kontir.h"

#include "core/schema/Konta.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/PdvDokumenta.h"
#include "db/PoglediRacuna.h"
#include "db/Savepoint.h"
#include "db/Views.h"
#include "db/Vrednosti.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"

#include <QtCore/QSet>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlError>
#include <QtSql/QSqlRecord>

namespace vrk::ledger {

namespace {

// Used for any unreadable PorezRacuniPDV, absent or failing its select, except when the connection
// was lost, where the connection's own text is shown instead.
const QString kNemaPogleda = QStringLiteral(
    "Nije moguće knjižiti račun jer ne postoji odgovarajući pogled u bazi (PorezRacuniPDV) ili je neispravan");


// Ties go to the even cent: 2.345 becomes 2.34 and 2.355 becomes 2.36. Amounts are rounded tariff
// by tariff before they are summed, so group totals agree with the posted lines.
Money r2(Money v)
{
    return v.rounded(2, Rounding::HalfEven);
}

// Tax is rounded per invoice line and then summed. R_izn takes it out of a price that already
// holds it, R_izn1 puts it on top: for 100 with a 10 percent discount at rate 20, R_izn is
// 90*20/120 = 15.00 and R_izn1 is 90*20/100 = 18.00. The posting below reads R_izn1.
const QString kPorezRacuni = QStringLiteral(
    "SELECT Racun.Broj, Racun.Tarifa, Tarife.Republicki, Tarife.KontoR, Tarife.Fazni, Sum(Racun.Iznos) AS Osnov, "
    "Sum(round_he((Racun.Iznos*(1-Racun.Rabat/100))*Tarife.ZbirnaStopa/(Tarife.ZbirnaStopa+100),2)) AS R_izn, "
    "Sum(round_he((Racun.Iznos*(1-Racun.Rabat/100))*Tarife.ZbirnaStopa/100,2)) AS R_izn1, Tarife.KontoR_Prenet "
    " FROM Racun INNER JOIN Tarife ON Racun.Tarifa = Tarife.Tarifa Where Tarife.Fazni = 0 and Racun.Porez <> 0"
    " GROUP BY Racun.Broj, Racun.Tarifa, Tarife.Republicki, Tarife.KontoR_VP, Tarife.Fazni, Tarife.KontoR, "
    "Tarife.KontoR_Prenet ");

// A view made when it is missing; a failed creation leaves the transaction usable.
bool napraviAkoNema(ado::Connection& c, const QString& ime, const QString& tekst)
{
    // Only existence is tested, not the columns; a relation with an outdated shape passes here and
    // shows itself when it is selected from.
    if (db::catalogHasRelation(c, ime, db::RelationKind::TableOrView))
        return true;
    db::Savepoint sp(c);
    if (!sp.isActive() || !ModSQLBuild::KreirajView(ime, tekst, &c))
        return false;
    return sp.release();
}

// Opens the view's rows of one invoice in a savepoint: a failed select must
// not abort the posting's transaction on the server database.
// The rows are read whole before the savepoint is released: a statement
// run on the connection discards a server cursor still open.
bool otvoriPogled(ado::Connection& c, QList<QSqlRecord>& redovi, const QString& pogled, qint32 broj, QString* stanje)
{
    // The sales-tax pass calls this a second time with the same list, so rows from a failed
    // attempt must not remain in it.
    redovi.clear();
    db::Savepoint sp(c);
    if (!sp.isActive())
        return false;
    QSqlQuery q;
    // A relation name cannot be a bound parameter, so it is put into the text; the callers pass
    // fixed literals, and only the invoice number is bound.
    if (!c.select(q, QStringLiteral("SELECT * FROM %1 WHERE Broj = ?").arg(pogled), {broj})) {
        // The SQLSTATE is handed out only for a failed select. An error while fetching leaves it
        // empty, so the caller does not take that for a view of the wrong shape.
        if (stanje && !c.errors().isEmpty())
            *stanje = c.errors().first().sqlState;
        return false;
    }
    while (q.next())
        redovi << q.record();
    // next() returns false both at the end of the rows and on a fetch error; only lastError tells
    // them apart, and a partly read invoice must not count as success.
    if (!q.lastError().isValid() || q.lastError().type() == QSqlError::NoError) {
        q.finish();
        return sp.release();
    }
    return false;
}

// A column the view does not have reads as zero, so a view without Akciza_izn simply adds no
// excise.
Money iznos(const QSqlRecord& r, const char* kolona)
{
    const int i = r.indexOf(QLatin1String(kolona));
    if (i < 0)
        return Money();
    return MojModul::ZaokruziIznos(r.value(i), 4);
}

// Trimming makes a blank account count as empty, which triggers the default account, and lets
// tariff codes from the two views compare equal when one is padded.
QString tekst(const QSqlRecord& r, const char* kolona)
{
    const int i = r.indexOf(QLatin1String(kolona));
    return i < 0 ? QString() : r.value(i).toString().trimmed();
}

} // namespace

// Returns false only when no invoice head carries the protocol. Other failures leave through
// neuspeh, neuspehBaze or a thrown Neuspeh, and the code after those calls relies on their not
// returning, for example when it dereferences pdv.
bool Kontir::PoreziRacuni()
{
    ado::Connection& c = con();
    const app::Konta& k = app::konta();
    const app::Opcije& op = app::opcije();
    // Appended to the VAT accounts alone, in both tax passes; customer, revenue and discount
    // accounts are used without it.
    const QString sufiks = m_kontaPoObjektima ? BrojcanaSifra(m_objekat) : QString();

    const QVariant brojV = skalar(QStringLiteral("SELECT Broj FROM Racun0 WHERE Protokol = ?"), {m_protokol});
    if (!brojV.isValid() || brojV.isNull())
        return false;
    const qint32 broj = brojV.toInt();
    QSqlQuery glava;
    if (!c.select(glava, QStringLiteral("SELECT TipkPDV, TipuPDV, Placanje FROM Racun0 WHERE Broj = ?"), {broj})
        || !glava.next())
        neuspehBaze(QStringLiteral("Račun nije pročitan"));
    const int tipkPdv = glava.value(0).toInt();
    const int tipuPdv = glava.value(1).toInt();
    const int placanje = glava.value(2).toInt();
    glava.finish();

    // kupac is fetched before m_partner may change and still supplies the customer account below,
    // while the VAT book row carries the code from Partner2. The new m_partner stays set after
    // this method.
    master::Partner& kupac = partnerObjekat(m_partner);
    const QString sediste = kupac.Partner2();
    if (!sediste.isEmpty() && sediste != kupac.partner())
        m_partner = sediste;

    // The tax view of the invoice and the print views under it, made when missing.
    // A connection lost on the way is told in its own words, not as a
    // missing view.
    const auto bezPogleda = [&] {
        neuspeh(c.lastErrorKind() == ado::ErrorKind::LostConnection ? c.lastErrorText() : kNemaPogleda);
    };
    // Earlier errors are dropped so that bezPogleda judges only what happens from here on.
    c.clearErrors();
    db::napraviPogledeRacuna(c);
    if (!db::catalogHasRelation(c, QStringLiteral("PorezRacuniPDV"), db::RelationKind::TableOrView))
        bezPogleda();
    QList<QSqlRecord> pogled;
    if (!otvoriPogled(c, pogled, QStringLiteral("PorezRacuniPDV"), broj, nullptr))
        bezPogleda();
    // The presence of this column selects both where the discount is read from and, further down,
    // the branch that posts a second discount to accounts of its own.
    const bool rabatEx = MojModul::PostojiPolje(db::catalogColumns(c, QStringLiteral("PorezRacuniPDV")),
                                                QStringLiteral("RabatExIznos"));
    const char* kolonaRabata = rabatEx ? "Rabat1Iz" : "RabatIz";

    // One tariff of the invoice. rabatIz is the discount that reduces the base, d and rx are the
    // parts posted to discount accounts; without the extra column d equals rabatIz and rx is zero.
    struct Red
    {
        Money osnov, rabatIz, d, rx, rIzn, akciza, stopa;
        QString tarifa, kontoVP;
    };
    // Amounts, discounts and VAT by the document VAT rule, from the lines
    // themselves: the view gives the tariffs' accounts and extra columns.
    const auto pdv = db::PdvDokumenta::procitaj(c, QStringLiteral("Racun"), broj,
                                                MojModul::PostojiPolje(db::catalogColumns(c, QStringLiteral("Racun")),
                                                                       QStringLiteral("IznosRabata"))
                                                    ? QStringLiteral("IznosRabata")
                                                    : QString());
    if (!pdv)
        neuspehBaze(QStringLiteral("Račun nije pročitan"));
    QList<Red> redovi;
    // Amounts are looked up by tariff, not taken from the row, so the view has to give one row per
    // tariff: a repeated tariff would count its full amount twice.
    for (const QSqlRecord& rec : pogled) {
        Red red;
        red.tarifa = tekst(rec, "Tarifa");
        red.osnov = pdv->iznosTarife(red.tarifa);
        red.rabatIz = pdv->rabatTarife(red.tarifa);
        red.d = rabatEx ? iznos(rec, kolonaRabata) : red.rabatIz;
        red.rx = rabatEx ? iznos(rec, "RabatExIznos") : Money();
        red.rIzn = pdv->porezTarife(red.tarifa);
        red.akciza = iznos(rec, "Akciza_izn");
        red.stopa = iznos(rec, "Republicki");
        red.kontoVP = tekst(rec, "KontoR_VP");
        redovi << red;
    }

    // Plain names total the taxed rows of all rates, Ns those below 10, 15 those at exactly 15,
    // and 0 the rows without VAT. Other rates have no sum of their own and are found as the
    // remainder, A - ANs - A15.
    Money A, R, RX, N, P, E, T, ANs, RNs, RXNs, PNs, A15, R15, RX15, P15, N0, R0, RX0;
    const bool imaRedova = !redovi.isEmpty();
    // Tariffs whose VAT this pass credits: the sales-tax pass below must not
    // credit them again.
    QSet<QString> oporezovane;
    for (const Red& red : redovi) {
        const Money osnov = red.osnov, rabatIz = red.rabatIz, d = red.d, rx = red.rx, rIzn = red.rIzn;
        // The test is on the VAT amount, not the rate. Such a row touches only the three zero sums
        // and skips excise, the PP total and the VAT line.
        if (rIzn.isZero()) {
            N0 += osnov - rabatIz;
            R0 += d;
            RX0 += rx;
            continue;
        }
        A += osnov;
        R += d;
        RX += rx;
        N += osnov - rabatIz;
        P += rIzn;
        E += red.akciza;
        if (red.tarifa == QLatin1String("PP"))
            T += osnov;
        const Money stopa = red.stopa;
        // Gross and VAT are rounded here per tariff, whereas A and P add the unrounded values; the
        // remainder test further down allows for that.
        if (stopa < Money::fromInt(10)) {
            ANs += r2(osnov);
            RNs += d;
            RXNs += rx;
            PNs += r2(rIzn);
        } else if (stopa == Money::fromInt(15)) {
            A15 += r2(osnov);
            R15 += d;
            RX15 += rx;
            P15 += r2(rIzn);
        }
        QString konto = red.kontoVP;
        if (konto.isEmpty())
            konto = k.KontoPorez + QStringLiteral("0");
        UpisStavke(konto + sufiks, Money(), r2(rIzn));
        oporezovane.insert(red.tarifa);
    }

    // An invoice without rows in the tax view gets no customer line, total or book entry, but
    // still goes through the sales-tax pass.
    if (imaRedova) {
        // Customer.
        QString kontoKupca;
        if (m_racuni.Tip == 5) {
            kontoKupca = k.KontoKupcizaUsluge;
        } else {
            // The partner's own account wins over the general one; the OpcijaOmra case then
            // replaces either of them.
            kontoKupca = kupac.KontoK().trimmed().isEmpty() ? k.KontoKupci : kupac.KontoK();
            if (op.OpcijaOmra && placanje == 5)
                kontoKupca = k.KontoPromoMaterijal;
        }
        // Net plus VAT plus the untaxed net. With 1000 taxed, 100 discount, 180 VAT and 50
        // untaxed, the debit is 900 + 180 + 50 = 1130.
        UpisStavke(kontoKupca, N + P + N0, Money());

        // Revenue and discounts by rate.
        const Racuni& o = m_racuni;
        const bool deljeno = !ANs.isZero() || !A15.isZero();
        if (op.OpcijaPelva) {
            // This branch splits by the reduced group only; revenue at 15 without any below 10
            // stays together on KontoRealizac.
            if (!ANs.isZero()) {
                UpisStavke(o.KontoRealizac, Money(), A - ANs - A15 - E);
                UpisStavke(o.KontoRealizacF, R - RNs - R15, Money());
                UpisStavke(o.KontoRealizacNs, Money(), ANs);
                UpisStavke(o.KontoRealizacSs, Money(), A15);
                UpisStavke(o.KontoRabatNs, RNs, Money());
                UpisStavke(o.KontoRabatSs, R15, Money());
                // N0 is already net of discount, so R0 is added back: an untaxed 60 with 10
                // discount gives N0 = 50, a credit of 60 here and a debit of 10 on the discount
                // account.
                if (!N0.isZero())
                    UpisStavke(o.KontoRealizac0, Money(), N0 + R0);
                UpisStavke(o.KontoRabat0, R0, Money());
            } else {
                UpisStavke(o.KontoRealizac, Money(), N + R - E);
                UpisStavke(o.KontoRealizacF, R, Money());
                if (!N0.isZero()) {
                    UpisStavke(o.KontoRealizac0, Money(), N0 + R0);
                    UpisStavke(o.KontoRabat0, R0, Money());
                }
            }
        } else if (rabatEx) {
            // The object keeps the discount accounts it had to make up.
            if (m_racuni.KontoRabat.trimmed().isEmpty())
                m_racuni.KontoRabat = o.KontoRealizac + QStringLiteral("2");
            // o refers to m_racuni itself, so accounts filled in here are the ones the lines below
            // use; revenue account 600 would give 6002 and 6003.
            if (m_racuni.KontoRabatEx.trimmed().isEmpty())
                m_racuni.KontoRabatEx = o.KontoRealizac + QStringLiteral("3");
            if (deljeno) {
                UpisStavke(o.KontoRealizac, Money(), A - ANs - A15 - E);
                UpisStavke(o.KontoRabat, R - RNs - R15, Money());
                UpisStavke(o.KontoRabatEx, RX - RXNs, Money());
                if (!ANs.isZero()) {
                    UpisStavke(o.KontoRealizacNs, Money(), ANs);
                    UpisStavke(o.KontoRabatNs, RNs, Money());
                }
                UpisStavke(o.KontoRabatExNs, RXNs, Money());
                if (!A15.isZero()) {
                    UpisStavke(o.KontoRealizacSs, Money(), A15);
                    UpisStavke(o.KontoRabatSs, R15, Money());
                }
                if (!N0.isZero())
                    UpisStavke(o.KontoRealizac0, Money(), N0 + R0);
                UpisStavke(o.KontoRabat0, R0, Money());
            } else {
                UpisStavke(o.KontoRealizac, Money(), A - E);
                UpisStavke(o.KontoRabat, R, Money());
                UpisStavke(o.KontoRabatEx, RX, Money());
                if (!N0.isZero()) {
                    UpisStavke(o.KontoRealizac0, Money(), N0 + R0);
                    UpisStavke(o.KontoRabat0, R0, Money());
                    UpisStavke(o.KontoRabatEx0, RX0, Money());
                }
            }
        } else if (deljeno) {
            // A is rounded before the test because the group sums are. If a single reduced tariff
            // amounts to 100.004, ANs is 100.00 and the raw difference of 0.004 would otherwise
            // produce a line for nothing.
            if (!(r2(A) - ANs - A15 - E).isZero())
                UpisStavke(o.KontoRealizac, R - RNs - R15, A - ANs - A15 - E - T);
            // Without separate discount accounts, one line carries both sides: the discount as
            // debit, the gross revenue as credit.
            if (!A15.isZero())
                UpisStavke(o.KontoRealizacSs, R15, A15);
            if (!ANs.isZero())
                UpisStavke(o.KontoRealizacNs, RNs, ANs);
            if (!N0.isZero())
                UpisStavke(o.KontoRealizac0, R0, N0 + R0);
            if (!T.isZero())
                UpisStavke(k.KontoRealizPrevoz, Money(), T);
        } else {
            // Continuing the 1130 example, this posts 100 debit and 1000 credit. With the 50
            // untaxed and 180 VAT, credits are 1230, matching 1130 + 100 of debits.
            UpisStavke(o.KontoRealizac, R, N + R - E - T);
            if (!N0.isZero())
                UpisStavke(o.KontoRealizac0, R0, N0 + R0);
            if (!T.isZero())
                UpisStavke(o.KontoRealizac + QStringLiteral("1"), Money(), T);
        }
        // Every revenue branch above has subtracted E from its credit, so this line restores the
        // balance.
        if (!E.isZero())
            UpisStavke(k.KontoAkciza, Money(), E);
        // An extra pair that balances in itself: debits R and N - E equal the credit N + R - E,
        // for instance 100 + 900 against 1000.
        if (!op.OpcijaPelva && !rabatEx && o.KontoObj.startsWith(u'9')) {
            UpisStavke(o.KontoRealizacF, R, N + R - E);
            UpisStavke(o.Konto9, N - E, Money());
        }

        // The head receives the same sum as the customer's debit, so the two must be changed
        // together.
        izvrsi(QStringLiteral("UPDATE Racun0 SET Iznos = ? WHERE Broj = ?"), {QVariant::fromValue(N + P + N0), broj});
        if (tipkPdv != 0) {
            std::unique_ptr<app::KnjigePDV> knjige = app::KnjigePDV::napravi();
            if (!knjige)
                neuspeh(QStringLiteral("Knjiga izlaznih računa nije dostupna: dokument nije proknjižen."));
            app::UpisIraPodaci p;
            p.tip = quint8(tipkPdv);
            p.status = quint8(tipuPdv);
            p.datum = m_datumNaloga;
            p.dospece = m_valuta;
            p.dokument = m_dokument;
            p.partner = m_partner;
            p.objekat = m_objekat;
            // Covers the taxed net of all rates; the Ns and Ss fields below are portions of it,
            // not additions to it.
            p.osnovica = N;
            p.osnovica0 = N0;
            p.porez = P;
            p.protokol = m_protokol;
            // The group sums are gross, so both discounts come off here: 200 with discounts of 10
            // and 5 gives a base of 185.
            p.osnovicaNs = ANs - RNs - RXNs;
            p.porezNs = PNs;
            p.osnovicaSs = A15 - R15 - RX15;
            p.porezSs = P15;
            // The book reports failure by its return value; it is turned into the exception so
            // that the posting cannot go on to return true without its book row.
            const app::KontirIshod r = knjige->UpisIra(c, p);
            if (r.neuspeh())
                throw Neuspeh{r.broj, r.tekst, r.sqlState};
        }
    }

    // Tariffs of the sales-tax regime: none on current invoices.  The view
    // takes every tariff not flagged Fazni, so a VAT tariff left unflagged
    // appears there too; its VAT was credited above, once, by the document
    // rule, and a second credit would overstate the VAT owed.
    if (!napraviAkoNema(c, QStringLiteral("PorezRacuni"), kPorezRacuni))
        neuspeh(QStringLiteral("Pogled PorezRacuni nije moguće napraviti."));
    QList<QSqlRecord> stari;
    QString stanje;
    if (!otvoriPogled(c, stari, QStringLiteral("PorezRacuni"), broj, &stanje)) {
        // A view of an older shape is made again.
        db::Savepoint sp(c);
        // 42S22 is the SQLSTATE for an unknown column, the sign of an outdated view. Only then is
        // the view rebuilt, and its savepoint is released before the second read opens another;
        // any other state, or a failed retry, ends the posting.
        if (stanje != QLatin1String("42S22") || !ModSQLBuild::KreirajView(QStringLiteral("PorezRacuni"), kPorezRacuni, &c)
            || !sp.release() || !otvoriPogled(c, stari, QStringLiteral("PorezRacuni"), broj, nullptr))
            neuspehBaze(QStringLiteral("Pogled PorezRacuni nije moguće pročitati"));
    }
    for (const QSqlRecord& rec : stari) {
        if (oporezovane.contains(tekst(rec, "Tarifa")))
            continue;
        const Money rIzn1 = iznos(rec, "R_izn1");
        const QString kontoR = tekst(rec, "KontoR");
        if (rIzn1.isZero())
            continue;
        // Takes KontoR, not the KontoR_VP of the first pass, with the same default account when it
        // is empty.
        const QString konto = kontoR.isEmpty() ? k.KontoPorez + QStringLiteral("0") : kontoR;
        UpisStavke(konto + sufiks, Money(), r2(rIzn1));
    }
    return true;
}

} // namespace vrk::ledger
