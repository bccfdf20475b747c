// Posting of service invoices: VAT per tariff, the customer, revenue per
// account and location and the output-book row from the service-invoice
// views; simple lines from the given amounts when the invoice is not found.
#include "ledger/posting/Kontir.h"
#include "ledger/posting/Redovi.h"

#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/CeneUsluga.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/PdvDokumenta.h"
#include "db/PoglediUsluga.h"
#include "master/doctypes/Promene.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QLocale>
#include <QtCore/QSet>

namespace vrk::ledger {

namespace {

using redovi::r2;

// Four decimals are written and the trailing zeros stripped, then the point itself. The test for a
// point ends the loop once it has gone: 8.5000 gives 8.5, and 10.0000 gives 10 and not 1.
QString procenatTekst(Money p)
{
    QString t = p.toString(4);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    return t;
}

} // namespace

// For mPromena below 220 cpIznosRac includes VAT, from 220 on it does not. So 120 with VAT 20
// below 220, and 100 with VAT 20 from 220 on, give the same simple lines: customer 120, VAT 20,
// revenue 100. The two unnamed arguments are not used.
app::KontirIshod Kontir::KnjiziRac(qint32 mProtokol, qint32 mPromena, const QString& mvKontoK, const QDate& mDatum,
                                   const QString& mObjekat, const QString& mPartner, const QString& mDokument,
                                   const QDate& mDospece, const QString&, const QString&, Money cpIznosRac,
                                   Money cpIznosPdv, const QString& cpPutnik)
{
    // The text is shown at the end if posting fails, so one left by an earlier call must not
    // survive into this one.
    m_porukaPosle.clear();
    const app::KontirIshod r = izvrsiClan(QStringLiteral("Kontir.KnjiziRac"), [&]() -> app::KontirIshod {
        // Nothing of an earlier invoice on this object reaches this one.
        m_iznosi.mvRabat = Money();
        // An account of nothing but spaces counts as not given. PoreziRacuniUsluge debits the
        // customer on the account chosen here.
        m_kontoKupca = mvKontoK.trimmed().isEmpty() ? app::konta().KontoKupcizaUsluge : mvKontoK;
        Otvaranje o;
        o.protokol = mProtokol;
        o.promena = mPromena;
        o.datum = mDatum;
        o.dospece = mDospece;
        o.objekat = mObjekat;
        o.partner = mPartner;
        o.dokument = mDokument;
        m_putnik = cpPutnik;
        if (!otvori(o))
            return false;
        m_iznosi.mvProdVred = cpIznosRac;
        m_iznosi.mvPorez = cpIznosPdv;
        // An internal document or partner 0000 counts as posted once it is opened: no lines and no
        // book row are written here.
        if (m_vrsta->Interni() || m_partner == QLatin1String("0000"))
            return true;

        // Both are copied by value before PoreziRacuniUsluge runs, because it overwrites the
        // members they come from.
        const QString partner = m_partner;
        const QString kontoRealizac = m_racuni.KontoRealizac;
        // Fetched while m_partner still holds the invoice's own partner; the head office is looked
        // up from it further down.
        master::Partner& kupac = partnerObjekat(m_partner);
        // The head office stands in for a branch, and a revenue row's account
        // for the location's, in this invoice only.
        const auto vrati = [&] {
            m_partner = partner;
            m_racuni.KontoRealizac = kontoRealizac;
        };
        // False comes back only before a line is posted or an amount in m_iznosi is changed, so
        // the simple lines below still start from the given amounts.
        if (PoreziRacuniUsluge()) {
            vrati();
            return true;
        }

        const app::Konta& k = app::konta();
        const Money P = m_iznosi.mvProdVred, V = m_iznosi.mvPorez, D = m_iznosi.mvRabat;
        const QString opis = m_opis;
        const QString sediste = kupac.Partner2();
        // The head office takes the place of the partner on the lines and the book row that
        // follow, until vrati puts the partner back. The description, on the customer line alone,
        // names the partner the invoice was made out to.
        if (!sediste.isEmpty() && sediste != kupac.partner()) {
            m_partner = sediste;
            m_opis = kupac.NazivPartnera();
        }
        // The lines balance in both ranges. With VAT 20 and discount 10, an amount of 120 below
        // 220 or of 100 from 220 on debits the customer 110 and the discount 10, against credits
        // of VAT 20 and revenue 100.
        UpisStavke(k.KontoKupcizaUsluge, mPromena < 220 ? P - D : P - D + V, Money());
        m_opis = opis;
        UpisStavke(k.KontoPorez, Money(), V);
        if (m_vrsta->KnjigaPDV()) {
            app::UpisIraPodaci p;
            p.tip = 1;
            p.status = 1;
            p.datum = m_datumNaloga;
            p.dospece = m_valuta;
            p.dokument = m_dokument;
            p.partner = m_partner;
            p.objekat = m_objekat;
            // From 220 on the amount is before VAT: the base is the amount
            // less the discount, never less the VAT a second time.
            p.osnovica = mPromena < 220 ? P - D - V : P - D;
            p.porez = V;
            p.protokol = m_protokol;
            upisIra(p);
        }
        // Revenue is without VAT but before the discount, which is debited separately: to
        // KontoRealizacF under OpcijaPelva, otherwise on the revenue line itself.
        const Money R = mPromena < 220 ? P - V : P;
        if (app::opcije().OpcijaPelva) {
            UpisStavke(m_racuni.KontoRealizac, Money(), R);
            UpisStavke(m_racuni.KontoRealizacF, D, Money());
        } else {
            UpisStavke(m_racuni.KontoRealizac, D, R);
        }
        vrati();
        return true;
    });
    // The dialog opens only after izvrsiClan has returned, so the posting does not stand waiting
    // for the user. Other failures leave the text empty and reach the caller through the result
    // alone.
    if (r.neuspeh() && !m_porukaPosle.isEmpty())
        MojModul::PrikaziPoruku(m_porukaPosle, MsgCritical);
    m_porukaPosle.clear();
    return r;
}

// A failure leaves as an exception instead of a return value, so callers need no check: control
// comes back to them only when the row was accepted.
void Kontir::upisIra(const app::UpisIraPodaci& p)
{
    std::unique_ptr<app::KnjigePDV> k = app::KnjigePDV::napravi();
    if (!k)
        neuspeh(QStringLiteral("Knjiga izlaznih računa nije dostupna: dokument nije proknjižen."));
    const app::KontirIshod r = k->UpisIra(con(), p);
    // The number, text and SQL state are carried over unchanged, so the book's own error is the
    // one reported.
    if (r.neuspeh())
        throw Neuspeh{r.broj, r.tekst, r.sqlState};
}

// Accounts come from the view's rows and amounts from PdvDokumenta, joined by tariff. The result
// is false only when the invoice header can't be read or found. On true, m_partner may be the head
// office and KontoRealizac the last revenue row's account; the caller must put both back.
bool Kontir::PoreziRacuniUsluge()
{
    ado::Connection& c = con();
    const app::Konta& k = app::konta();
    const app::Opcije& op = app::opcije();
    m_opis.clear();
    const QString sufiks = m_kontaPoObjektima ? BrojcanaSifra(m_objekat) : QString();

    QList<QSqlRecord> glava;
    // The protocol serves only to find Broj, the key for the header, the views and the final
    // update.
    if (!redovi::procitaj(c, QStringLiteral("SELECT Broj, Protokol FROM RacunU0 WHERE Protokol = ?"), {m_protokol},
                          glava)
        || glava.isEmpty())
        return false;
    const QVariant broj = glava.first().value(0);
    // The fields are read by position below, so the order of this column list must not change.
    if (!redovi::procitaj(c, QStringLiteral("SELECT Broj, Protokol, TipkPDV, TipuPDV, Promena, Opis FROM RacunU0 "
                                            "WHERE Broj = ?"),
                          {broj}, glava)
        || glava.isEmpty())
        return false;
    // A null reads as 0. With TipkPDV 0 the VAT goes to the tariff's KontoR and no output-book row
    // is written.
    const int tipkPdv = glava.first().value(2).toInt();
    const int tipuPdv = glava.first().value(3).toInt();
    const QString tekstRacuna = glava.first().value(5).isNull() ? QString() : glava.first().value(5).toString();

    master::Partner& kupac = partnerObjekat(m_partner);
    const QString sediste = kupac.Partner2();
    if (!sediste.isEmpty() && sediste != kupac.partner())
        m_partner = sediste;

    // The year picks the form of the views: 2012 the old one, 2013 to 2020 the next, and from 2021
    // the fiscal one, but only if the Fiskalizacija table exists. A year that is blank or not a
    // number reads as 0 and takes the old form.
    const int godina = app::appState().Godina.trimmed().toInt();
    db::OblikUsluga oblik = godina < 2013 ? db::OblikUsluga::Stari : db::OblikUsluga::Od2013;
    if (godina >= 2021 && MojModul::PostojiTabela(QStringLiteral("Fiskalizacija"), &c))
        oblik = db::OblikUsluga::Fiskalni;
    const bool fiskalni = oblik == db::OblikUsluga::Fiskalni;
    const QString pogledPoreza = db::pogledPorezaUsluga(oblik);

    // The views of every form are made here when missing, the fiscal ones
    // too: a database can have been fiscalised after its last upgrade.
    db::napraviPogledUsluga(c, oblik, pogledPoreza);
    QList<QSqlRecord> porezi;
    // Checked after the attempt to make the view, so that a missing view is reported by name and
    // not as a failed read.
    if (!db::catalogHasRelation(c, pogledPoreza, db::RelationKind::TableOrView)) {
        m_porukaPosle = QStringLiteral("Nije ispravno otvorena procedura za knjizenje racuna za usluge (nedostaje upit %1)!")
                            .arg(pogledPoreza);
        neuspeh(m_porukaPosle);
    }
    if (!redovi::procitaj(c, QStringLiteral("SELECT * FROM %1 WHERE Broj = ?").arg(pogledPoreza), {broj}, porezi)) {
        m_porukaPosle = QStringLiteral("Nije ispravno otvorena procedura za knjizenje racuna za usluge!");
        neuspeh(m_porukaPosle);
    }
    // The invoice exists but has no tariff rows: true is returned with nothing posted, and the
    // caller does not write its simple lines either.
    if (porezi.isEmpty())
        return true;
    // Bases, discounts and VAT by the document VAT rule, from the lines
    // themselves: the view gives each tariff's accounts and rate.
    const auto dokument = db::PdvDokumenta::procitaj(c, QStringLiteral("RacunU"), broj.toInt(), {}, {}, {},
                                                     app::ceneUsluga());
    if (!dokument)
        neuspehBaze(QStringLiteral("Račun nije pročitan"));

    Money osnovica, rabat, pdv, osnovica0, rabat0, nePodl, oslob, nulta, osnovicaNs, pdvNs, osnovicaSs, pdvSs,
        klijentOsnovica, klijentPdv;
    QSet<QString> tarife;
    for (const QSqlRecord& r : porezi) {
        const QString tarifa = redovi::tekst(r, QStringLiteral("Tarifa"));
        // A tariff whose lines have two rates has two rows; the rule gave
        // its amounts once.
        if (tarife.contains(tarifa))
            continue;
        tarife.insert(tarifa);
        const Money osnov = dokument->osnovicaTarife(tarifa);
        const Money rabatIz = dokument->rabatTarife(tarifa);
        const Money rIzn = dokument->porezTarife(tarifa);
        // The VAT amount decides here, not the rate. Such a base stays out of the taxed total and
        // gets no VAT line, and it goes into exactly one of three groups, so oslob, nulta and
        // nePodl add up to osnovica0.
        if (rIzn.isZero()) {
            osnovica0 += osnov;
            rabat0 += rabatIz;
            if (tarifa == QLatin1String("08"))
                oslob += osnov;
            else if (tarifa == QLatin1String("09"))
                nulta += osnov;
            else
                nePodl += osnov;
            continue;
        }
        osnovica += osnov;
        rabat += rabatIz;
        pdv += rIzn;
        QString konto;
        // The location suffix is added only on the KontoR_VP side, both to the tariff's own
        // account and to the substitute, which is KontoPorez followed by 0.
        if (tipkPdv == 0) {
            konto = redovi::tekst(r, QStringLiteral("KontoR"));
        } else {
            konto = redovi::tekst(r, QStringLiteral("KontoR_VP"));
            if (konto.isEmpty())
                konto = k.KontoPorez + QLatin1Char('0');
            konto += sufiks;
        }
        const Money iznos = r2(rIzn);
        const Money stopa = redovi::iznos(r, QStringLiteral("Republicki"));
        // A rate of 8 goes to the Ns sums and exactly 15 to the Ss sums; 10 or 20 goes to neither
        // and is held only in the totals.
        if (stopa < Money::fromInt(10)) {
            osnovicaNs += r2(osnov);
            pdvNs += iznos;
        } else if (stopa == Money::fromInt(15)) {
            osnovicaSs += r2(osnov);
            pdvSs += iznos;
        }
        if (op.OpcijaKuf
            && (tarifa == QLatin1String("10") || tarifa == QLatin1String("11") || tarifa == QLatin1String("12")
                || tarifa == QLatin1String("13"))) {
            klijentOsnovica += osnov - rabatIz;
            klijentPdv += iznos;
        }
        if (!op.MDobro) {
            UpisStavke(konto, Money(), iznos);
            continue;
        }
        // The commission is rounded and the rest found by subtraction, so the two lines always add
        // up to the VAT. At 8.5 percent, VAT of 200.00 splits into 17.00 and 183.00.
        const Money provizija = r2(iznos.multipliedBy(op.MDobroProcenat).dividedBy(Money::fromInt(100)));
        m_opis = procenatTekst(op.MDobroProcenat) + QStringLiteral("% na ")
                 + iznos.toString(2, QLocale().decimalPoint().at(0));
        UpisStavke(konto, Money(), iznos - provizija);
        UpisStavke(op.MDobroProvizijaKonto, Money(), provizija);
    }
    m_iznosi.mvPorez = pdv;

    m_opis = tekstRacuna;
    // The base is already after discount. A taxed base of 100, VAT 20 and an untaxed base of 50
    // charge the customer 170, which the VAT and revenue lines have to match.
    UpisStavke(m_kontoKupca, osnovica + pdv + osnovica0, Money());
    m_opis.clear();

    const QString stavke = db::pogledStavkiUsluga(oblik);
    const QString pogledRealizacije = db::pogledRealizacijeUsluga(oblik);
    // A row without an account takes the one in force, the location's at
    // the first row: rows without one come first on both databases (the
    // server sorts an empty value last by itself).
    QString sql;
    if (op.OpcijaPelva)
        sql = QStringLiteral("SELECT Racun.Broj, Racun.Konto, Racun.Objekat, Sum(Racun.Iznos) AS Iznos, Sum(RabatIz) AS "
                             "RabatIz, Sum(Racun.IznosSaPDV) as IznosSaPDv, Sum(Racun.IznosPoreza) as IznosPoreza "
                             "FROM %1 as Racun Where Broj = ? GROUP BY Racun.Broj, Racun.Konto, Racun.Objekat "
                             "ORDER BY COALESCE(Racun.Konto, ''), COALESCE(Racun.Objekat, '')")
                  .arg(stavke);
    else
        sql = QStringLiteral("SELECT * FROM %1 WHERE Broj = ? ORDER BY COALESCE(Konto, ''), "
                             "COALESCE(Objekat, '')").arg(pogledRealizacije);
    QList<QSqlRecord> prihodi;
    bool procitano = redovi::procitaj(c, sql, {broj}, prihodi);
    // A failed read may only mean that the view is missing, so it is made and the read tried once
    // more. A second failure falls through to the lines from the totals.
    if (!procitano) {
        db::napraviPogledUsluga(c, oblik, op.OpcijaPelva ? stavke : pogledRealizacije);
        procitano = redovi::procitaj(c, sql, {broj}, prihodi);
    }
    if (!procitano || prihodi.isEmpty()) {
        if (!op.OpcijaPelva) {
            UpisStavke(m_racuni.KontoRealizac, rabat, osnovica + rabat);
            if (!osnovica0.isZero())
                UpisStavke(m_racuni.KontoRealizac0, rabat0, osnovica0 + rabat0);
        } else {
            // Revenue is credited with VAT and before discount, and the VAT is debited back. Base
            // 100, discount 10 and VAT 20 give credit 130 and debit 20 here, then debit 10 on
            // KontoRealizacF, net 100.
            UpisStavke(m_racuni.KontoRealizac, pdv, osnovica + rabat + pdv);
            UpisStavke(m_racuni.KontoRealizacF, rabat, Money());
            if (!osnovica0.isZero()) {
                UpisStavke(m_racuni.KontoRealizac0, Money(), osnovica0 + rabat0);
                UpisStavke(m_racuni.KontoRabat0, rabat0, Money());
            }
        }
    } else {
        // Each row's revenue as its lines give it; the rows together must
        // come to the invoice's base by the rule, which the customer line
        // carries, and the cent or so between them goes on the largest row.
        // The account in force passes from row to row, as the lines below take it.
        const auto prihodReda = [&](const QSqlRecord& r, QString& kontoUSili) {
            const Money iznos = redovi::iznos(r, QStringLiteral("Iznos"));
            const QString konto = redovi::tekst(r, QStringLiteral("Konto"));
            if (!konto.isEmpty())
                kontoUSili = konto;
            if (op.OpcijaPelva)
                return redovi::iznos(r, QStringLiteral("IznosSaPDV")) - redovi::iznos(r, QStringLiteral("IznosPoreza"));
            // The fiscal view's Iznos is before the discount, the older ones' after it: 110 with
            // discount 10 and plain 100 both count as 100. Accounts starting with 5 are posted at
            // Iznos itself, so nothing is taken off for them.
            return fiskalni && !kontoUSili.startsWith(QLatin1Char('5'))
                       ? iznos - redovi::iznos(r, QStringLiteral("RabatIz"))
                       : iznos;
        };
        const auto apsolutno = [](Money m) { return m.units() < 0 ? -m : m; };
        Money zbirRedova, najveciIznos;
        int najveci = 0;
        // A local copy, because this first pass only measures; the posting pass below must start
        // from the same account.
        QString kontoUSili = m_racuni.KontoRealizac;
        for (int i = 0; i < prihodi.size(); ++i) {
            const Money p = prihodReda(prihodi[i], kontoUSili);
            zbirRedova += p;
            // Size is compared without sign, so a large negative row can be chosen, and among
            // equal rows the first one stays.
            if (i == 0 || apsolutno(p) > najveciIznos) {
                najveci = i;
                najveciIznos = apsolutno(p);
            }
        }
        // With a base of 100.00 and three rows of 33.33 the difference is 0.01, and the first row
        // is posted as 33.34.
        const Money razlika = osnovica + osnovica0 - zbirRedova;

        const QString objekat = m_objekat;
        for (int i = 0; i < prihodi.size(); ++i) {
            const QSqlRecord& r = prihodi[i];
            const Money ostatak = i == najveci ? razlika : Money();
            const QString obj = redovi::tekst(r, QStringLiteral("Objekat"));
            // A row without a location takes the invoice's, not the previous row's, unlike the
            // account, which carries over.
            m_objekat = obj.isEmpty() ? objekat : obj;
            const QString konto = redovi::tekst(r, QStringLiteral("Konto"));
            if (!konto.isEmpty())
                m_racuni.KontoRealizac = konto;
            m_opis = m_partner;
            const Money iznos = redovi::iznos(r, QStringLiteral("Iznos")) + ostatak;
            const Money rabatIz = redovi::iznos(r, QStringLiteral("RabatIz"));
            m_iznosi.mvRabat = rabatIz;
            if (op.OpcijaPelva) {
                // The amount with VAT is after the discount: the discount
                // debited beside the VAT is credited back with it.
                UpisStavke(m_racuni.KontoRealizac, redovi::iznos(r, QStringLiteral("IznosPoreza")) + rabatIz,
                           redovi::iznos(r, QStringLiteral("IznosSaPDV")) + rabatIz + ostatak);
                continue;
            }
            const Money prihod = fiskalni ? iznos : iznos + rabatIz;
            // These accounts are reduced by a negative debit instead of a credit, and the row's
            // discount gets no entry of its own on them.
            if (m_racuni.KontoRealizac.startsWith(QLatin1Char('5')))
                UpisStavke(m_racuni.KontoRealizac, -iznos, Money());
            else
                UpisStavke(m_racuni.KontoRealizac, rabatIz, prihod);
            if (m_racuni.KontoObj.startsWith(QLatin1Char('9'))) {
                UpisStavke(m_racuni.KontoRealizacF, rabatIz, prihod);
                UpisStavke(m_racuni.Konto9, iznos, Money());
            }
        }
        // The book row below must carry the invoice's location, not the last revenue row's.
        m_objekat = objekat;
    }

    const Money ukupno = osnovica + pdv + osnovica0;
    // The header receives the same total the customer was charged, whichever way the revenue lines
    // were made.
    izvrsi(QStringLiteral("UPDATE RacunU0 SET Iznos = ? WHERE Broj = ?"), {QVariant::fromValue(ukupno), broj});

    if (tipkPdv != 0) {
        app::UpisIraPodaci p;
        p.tip = quint8(tipkPdv);
        p.status = quint8(tipuPdv);
        p.datum = m_datumNaloga;
        p.dospece = m_valuta;
        p.dokument = m_dokument;
        p.partner = m_partner;
        p.objekat = m_objekat;
        // This base covers all taxed rates, and the Ns and Ss columns are parts of it: 1000 at 20
        // percent and 200 at 8 give 1200 here and 200 in osnovicaNs.
        p.osnovica = osnovica;
        p.osnovica0 = osnovica0;
        p.porez = pdv;
        p.protokol = m_protokol;
        p.osnovicaNs = osnovicaNs;
        p.porezNs = pdvNs;
        p.nePodl = nePodl;
        p.oslob = oslob;
        p.nulta = nulta;
        p.klijentOsnovica = klijentOsnovica;
        p.klijentPdv = klijentPdv;
        p.osnovicaSs = osnovicaSs;
        p.porezSs = pdvSs;
        upisIra(p);
    }
    return true;
}

} // namespace vrk::ledger
