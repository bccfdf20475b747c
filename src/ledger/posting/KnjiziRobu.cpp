// Posting of goods documents already posted to stock: inputs, outputs and
// goods invoices, internal documents, write-offs and the receipt record of a
// retail costing, with their VAT-book rows.
#include "ledger/posting/Kontir.h"
#include "core/settings/Konfiguracija.h"
#include "ledger/posting/DrugiObjekat.h"
#include "ledger/posting/MarzaIzlaza.h"

#include "core/schema/Konta.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/PdvDokumenta.h"
#include "db/Vrednosti.h"
#include "goods/posting/RazlikaFakture.h"
#include "goods/posting/clsRobno.h"
#include "master/doctypes/Promene.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/core/VbFormat.h"
#include "ledger/posting/Redovi.h"

#include <QtCore/QScopeGuard>

#include <optional>

namespace vrk::ledger {

namespace {

// A write-off's VAT goes to the location's own account, named by its code;
// the default location posts to the account itself, as its stock does.
QString sufiksOtpisa(const QString& objekat)
{
    return objekat.trimmed().compare(app::konfiguracija().PodrazumevaniObjekat.trimmed(), Qt::CaseInsensitive) == 0
               ? QString()
               : objekat;
}

// A write-off's book row holds the base its VAT is of and that VAT rate by
// rate, as the journal's VAT was taken: the reduced rate (below 10 %) and
// the 15 % rate in their own columns, the rest under the general rate, so
// that the book's total is the taxed value with its VAT and the return
// finds each rate's VAT where it belongs.
app::UpisIraPodaci redIraOtpisa(app::UpisIraPodaci p, const db::PdvDokumenta& pdv)
{
    const Money deset = Money::fromInt(10), petnaest = Money::fromInt(15);
    p.osnovica = pdv.osnovica();
    for (const db::PdvDokumenta::Stopa& s : pdv.poStopama()) {
        if (s.stopa < deset) {
            p.osnovicaNs += s.osnovica;
            p.porezNs += s.porez;
        } else if (s.stopa == petnaest) {
            p.osnovicaSs += s.osnovica;
            p.porezSs += s.porez;
        }
    }
    return p;
}


// The supplier's VAT of an input typed on its header, laid on the lines'
// tariffs: each tariff takes its lines' VAT and the one with the most the
// rest, so that the accounts and the book's rates add up to the header.
// Lines with no VAT leave it all on the general rate.
struct PdvTarife
{
    int klasa = 0;  // 0 general, 1 reduced (below 10 %), 2 the 15 % rate
    QString kontoTarife;
    Money osnovica, porez;
};

int klasaStope(Money stopa)
{
    if (stopa < Money::fromInt(10))
        return 1;
    return stopa == Money::fromInt(15) ? 2 : 0;
}

QList<PdvTarife> pdvUlazaPoTarifama(ado::Connection& c, qint32 protokol, Money pdvZaglavlja, bool* procitano)
{
    const QString iznos = QStringLiteral("round_he(s.Ulaz * s.NabCena, 2)");
    const QString osnovica = QStringLiteral("(%1 - round_he(%1 * COALESCE(s.Rabat, 0) / 100, 2))").arg(iznos);
    // A line written without its tariff (a storno written before it carried
    // one) is at its item's, which the closing of the lines gives every line:
    // its VAT goes where its original's went.
    const QString tarifa = QStringLiteral("COALESCE(NULLIF(s.Tarifa, ''), a.Tarifa)");
    QList<QSqlRecord> redovi;
    *procitano = redovi::procitaj(
        c,
        QStringLiteral("SELECT %2 AS Tarifa, s.Stopa, t.KontoR_Prenet, SUM(%1) AS Osnovica FROM RobnoStavke s "
                       "LEFT JOIN Artikli a ON a.Sifra = s.Sifra LEFT JOIN Tarife t ON t.Tarifa = %2 "
                       "WHERE s.Protokol = ? AND COALESCE(s.Porez, 1) <> 0 AND COALESCE(s.Stopa, 0) <> 0 "
                       "GROUP BY %2, s.Stopa, t.KontoR_Prenet ORDER BY 1, s.Stopa")
            .arg(osnovica, tarifa),
        {protokol}, redovi);
    QList<PdvTarife> out;
    if (!*procitano)
        return out;
    Money linije;
    qsizetype najveci = -1;
    for (const QSqlRecord& r : std::as_const(redovi)) {
        db::PdvDokumenta d;
        const Money stopa = redovi::iznos(r, QStringLiteral("Stopa"));
        d.dodaj(QString(), stopa, redovi::iznos(r, QStringLiteral("Osnovica")).rounded(2, Rounding::HalfEven), Money());
        PdvTarife t;
        t.klasa = klasaStope(stopa);
        t.kontoTarife = redovi::tekst(r, QStringLiteral("KontoR_Prenet")).trimmed();
        t.osnovica = d.osnovica();
        t.porez = d.porez();
        linije += t.porez;
        if (!t.porez.isZero() && (najveci < 0 || qAbs(t.porez.toDouble()) > qAbs(out[najveci].porez.toDouble())))
            najveci = out.size();
        out << t;
    }
    if (najveci < 0) {
        PdvTarife t;
        t.porez = pdvZaglavlja;
        return {t};
    }
    out[najveci].porez += pdvZaglavlja - linije;
    return out;
}
} // namespace


namespace {

constexpr qint32 kPrijemnica = 135;   // receipt record of a retail costing
constexpr qint32 kDiskont = 226;
constexpr qint32 kPovratSaPotrosnje = 131;   // return from a point of consumption

} // namespace

app::KontirIshod Kontir::Knjizi(qint32 mProtokol, qint32 mPromena, const QDate& mDatum, const QString& mObjekat,
                                const QString& mPartner, const QString& mDokument, const QDate& mDospece,
                                const QString& mU_Objekat, const QString& mFaktura, Money cpIznosRac,
                                Money cpIznosPdv, const QString& cpPutnik, Money cpIznosPdvNs)
{
    return izvrsiClan(QStringLiteral("Kontir.Knjizi"), [&]() -> app::KontirIshod {
        Otvaranje o;
        o.protokol = mProtokol;
        o.promena = mPromena;
        o.datum = mDatum;
        o.dospece = mDospece;
        o.objekat = mObjekat;
        o.uObjekat = mU_Objekat;
        o.partner = mPartner;
        o.dokument = mDokument;
        m_putnik = cpPutnik;
        if (!otvori(o))
            return false;
        return knjiziRobu(mPromena, mObjekat, mU_Objekat, mFaktura, cpIznosRac, cpIznosPdv, cpIznosPdvNs);
    });
}

app::UpisIraPodaci Kontir::redIra(quint8 tip, Money osnovica, Money porez) const
{
    app::UpisIraPodaci p;
    p.tip = tip;
    p.status = 1;
    p.datum = m_datumNaloga;
    p.dospece = m_valuta;
    p.dokument = m_dokument;
    p.partner = m_partner;
    p.objekat = m_objekat;
    p.osnovica = osnovica;
    p.porez = porez;
    p.protokol = m_protokol;
    return p;
}

QString Kontir::kljucUra(const app::UpisUraPodaci& p)
{
    return QStringLiteral("%1|%2|%3|%4").arg(p.tip).arg(p.protokol).arg(p.faktura, p.partner);
}

bool Kontir::upisUra(const app::UpisUraPodaci& p)
{
    std::unique_ptr<app::KnjigePDV> k = app::KnjigePDV::napravi();
    if (!k)
        neuspeh(QStringLiteral("Knjiga ulaznih računa nije dostupna: dokument nije proknjižen."));
    const QString kljuc = kljucUra(p);
    QString pitanje;
    const app::KontirIshod r = k->UpisUra(con(), p, m_odgovoriUra.value(kljuc, app::OdgovorUra::NijePitano), &pitanje);
    if (r.neuspeh())
        throw Neuspeh{r.broj, r.tekst, r.sqlState};
    if (!pitanje.isEmpty()) {
        m_pitanjeUra = pitanje;
        m_kljucPitanja = kljuc;
        throw Pitanje{};
    }
    return r.proknjizeno();
}

void Kontir::datumiUra(qint32 protokol, const QDate& prijem)
{
    // The book lists an input by the date its invoice bears and the date the
    // goods came in; the book's writer leaves both to the document that
    // knows them.  Books made before the columns existed have neither.
    const QStringList kolone = db::catalogColumns(con(), QStringLiteral("ura"));
    if (!MojModul::PostojiPolje(kolone, QStringLiteral("DatumPrijema"))
        || !MojModul::PostojiPolje(kolone, QStringLiteral("DatumFakture")))
        return;
    QDate faktura = MojModul::NzDatum(con().scalar(QStringLiteral("SELECT MAX(DatumFakture) FROM Robno WHERE Protokol = ?"),
                                             {protokol}));
    if (!faktura.isValid() || faktura == QDate(1899, 12, 30))
        faktura = prijem;
    if (!con().execute(QStringLiteral("UPDATE ura SET DatumPrijema = ?, DatumFakture = ? WHERE Tip = 1 AND Protokol = ?"),
                       {prijem, faktura, protokol}))
        neuspehBaze(QStringLiteral("Knjiga ulaznih računa nije upisana"));
}

app::KontirIshod Kontir::knjiziRobu(qint32 mPromena, const QString& mObjekat, const QString& mU_Objekat,
                                    const QString& mFaktura, Money cpIznosRac, Money cpIznosPdv, Money cpIznosPdvNs)
{
    const app::Opcije& op = app::opcije();
    const app::Konta& k = app::konta();
    m_knjiziVrednostZaliha = op.KnjiziRacunVPObjiNabavna || m_racuni.TipCeneObj != 1;

    // The document's values as the stock posting left them.
    goods::clsRobno robno;
    robno.setKonekcija(&con());
    qint32 protokol = m_protokol;
    qint32 promena = mPromena;
    robno.Zbir(protokol, promena);
    if (robno.ZbirNeuspeo())
        neuspeh(QStringLiteral("Dokument (ključ %1) nije pronađen u robnom knjigovodstvu: nije proknjižen u finansijsko.")
                    .arg(m_protokol));
    const Money PV = robno.mvProdVred(), P = robno.mvPorez(), R = robno.mvRabat(), NV = robno.mvNabVred(),
                ZT = robno.mvZavTr();
    m_iznosi.mvProdVred = PV;
    m_iznosi.mvPorez = P;
    m_iznosi.mvRabat = R;
    m_iznosi.mvNabVred = NV;
    m_iznosi.mvZTR = ZT;

    const QString naziv = m_vrsta->Naziv();
    const bool interni = m_vrsta->Interni();
    const bool knjigaPdv = m_vrsta->KnjigaPDV();
    const Money vrednostZaliha = m_racuni.TipCeneObj == 0 ? PV : NV;

    const auto ulazZalihe = [&]() -> app::KontirIshod {
        if (m_racuni.TipCeneObj == 0) {
            UpisStavke(m_racuni.KontoObj, PV, Money());
            UpisStavke(m_racuni.KontoRuc, Money(), PV - NV + R);
        } else {
            UpisStavke(m_racuni.KontoObj, NV, Money());
            UpisStavke(m_racuni.KontoRuc, Money(), R);
        }
        return true;
    };
    const auto diskont = [&] {
        if (op.OpcijaKorvena) {
            UpisStavke(QStringLiteral("2180") + m_objekat, PV - R, Money());
            UpisStavke(QStringLiteral("1309") + m_objekat, Money(), PV - NV - R);
        } else if (izlaziSkidajuMarzu(m_racuni.TipCeneObj, m_racuni.Tip)) {
            // Out of a warehouse kept at selling prices the goods go on at
            // their purchase value, their margin off its margin account.
            UpisStavke(prelazniKonto(m_racuni.KontoObj), Money(), -NV);
            UpisStavke(m_racuni.KontoRuc, PV - NV, Money());
        } else {
            UpisStavke(prelazniKonto(m_racuni.KontoObj), Money(), -vrednostZaliha);
        }
    };

    // The other location that gives or takes this document's goods; none
    // where the document only names one.
    const QString uObjekat = interni && drugiObjekatBezRobe(mPromena, m_ulaz) ? QString() : mU_Objekat;

    if (m_ulaz) {
        if (interni) {
            if (!uObjekat.isEmpty()) {
                // A delivery out of a location kept at selling prices takes
                // its goods off at the value its paired lines carry there,
                // whatever window made the pair; what lies between that and
                // the purchase value the receiving side takes was that
                // location's margin.  The costing's posting does the same.
                // Beyond the costings' own types only a warehouse's: a
                // shop's prices also hold VAT, which no margin line takes.
                const bool negativniUlaz = mPromena == 110 || mPromena == 130;
                const bool poProdajnim = mPromena == 107 || mPromena == 127
                                             ? m_uRacuni.TipCeneObj == 0
                                             : izlaziSkidajuMarzu(m_uRacuni.TipCeneObj, m_uRacuni.Tip);
                const std::optional<Money> dato =
                    !negativniUlaz && poProdajnim ? vrednostParnog(m_protokol) : std::nullopt;
                // The other location's lines are its own: they carry its
                // code as their cost centre and its analytic code, as the
                // costing's posting writes them, not the receiving
                // location's.
                const auto nazad = qScopeGuard([this, objekat = m_objekat, analitika = m_racuni.AnalitikaP] {
                    m_objekat = objekat;
                    m_racuni.AnalitikaP = analitika;
                });
                m_objekat = m_uObjekat;
                m_racuni.AnalitikaP = m_uRacuni.AnalitikaP;
                if (mPromena == kPovratSaPotrosnje) {
                    // Goods come back from where they were consumed: no stock
                    // there gives them, their consumption is taken back off
                    // that place's expense account, as the consumption put
                    // it there.
                    UpisStavke(m_uRacuni.KontoTrosak, Money(), NV, m_uObjekat);
                } else if (negativniUlaz) {
                    UpisStavke(m_uRacuni.KontoObj, -NV, Money());
                } else if (dato && *dato != NV) {
                    UpisStavke(m_uRacuni.KontoObj, Money(), *dato);
                    UpisStavke(m_uRacuni.KontoRuc, *dato - NV, Money());
                } else {
                    UpisStavke(m_uRacuni.KontoObj, Money(), NV);
                }
            } else if (mPromena == 122) {
                UpisStavke(m_racuni.KontoRealizacF, Money(), NV);
            } else {
                UpisStavke(m_racuni.Konto9, -NV, Money());
            }
            return ulazZalihe();
        }
        if (mPromena == kPrijemnica) {
            m_opis = naziv + QStringLiteral(" po rn.: ") + mFaktura;
            // A location kept at selling prices holds the goods found short
            // or over at its own prices: its stock account moves as its
            // stock does, what lies above their purchase value on its
            // margin account, as an input's, and their purchase value less
            // the rebate on the receipt's account.
            if (m_racuni.TipCeneObj == 0) {
                ulazZalihe();
                UpisStavke(m_racuni.Konto9, R - NV, Money());
                return true;
            }
            UpisStavke(m_racuni.KontoObj, NV, Money());
            UpisStavke(m_racuni.Konto9, -NV, Money());
            return true;
        }
        if (!ZT.isZero()) {
            if (ZavisniTroskovi())
                return ulazZalihe();
            UpisStavke(k.KontoZavTrosak, Money(), ZT);
        }
        m_opis = naziv + QStringLiteral(": ") + m_dokument;
        const QString dokument = m_dokument;
        m_dokument = mFaktura;
        if (!cpIznosRac.isZero()) {
            // The header holds the supplier's invoice as it reads; the
            // lines say which way the goods went.  A return's lines take
            // them back out, so its header is the supplier's credit: the
            // amounts take the lines' sign and the debt and the input VAT
            // go down.
            const Money stavke = NV - R + P;
            if (!stavke.isZero() && (stavke < Money()) != (cpIznosRac < Money())) {
                cpIznosRac = -cpIznosRac;
                cpIznosPdv = -cpIznosPdv;
                cpIznosPdvNs = -cpIznosPdvNs;
            }
            UpisStavke(k.KontoDobavljaci, Money(), cpIznosRac);
            // The VAT on the lines' rates: the general rate on the input
            // VAT account, the others on their tariff's (or the chart's).
            QList<PdvTarife> pdv;
            if (!cpIznosPdv.isZero() && cpIznosPdvNs.isZero()) {
                bool procitano = false;
                pdv = pdvUlazaPoTarifama(con(), m_protokol, cpIznosPdv, &procitano);
                if (!procitano)
                    neuspehBaze(QStringLiteral("Stavke dokumenta nisu pročitane"));
            } else if (!cpIznosPdv.isZero()) {
                PdvTarife t;
                t.porez = cpIznosPdv;
                pdv << t;
            }
            const auto kontoPdv = [&](const PdvTarife& t) {
                QString konto = t.klasa == 0 ? QString()
                                : !t.kontoTarife.isEmpty() && t.kontoTarife != QLatin1String("0")
                                    ? t.kontoTarife
                                    : (t.klasa == 1 ? k.KontoPorezPrenetNs : k.KontoPorezPrenetSs).trimmed();
                if (konto.isEmpty())
                    konto = k.KontoPorezPrenet;
                return konto.isEmpty() ? QString() : konto + mObjekat;
            };
            for (const PdvTarife& t : std::as_const(pdv))
                UpisStavke(kontoPdv(t), t.porez, Money());
            // The input book's row is written once the order is known to
            // balance: a header refused for its lines asks nothing about
            // the book.
            std::optional<app::UpisUraPodaci> uraRed;
            if (knjigaPdv) {
                app::UpisUraPodaci u;
                u.tip = 1;
                u.tip2 = 1;
                u.datum = m_datumNaloga;
                u.datumFakture = m_datumFakture;
                u.dospece = m_valuta;
                u.faktura = m_dokument;
                u.partner = m_partner;
                u.objekat = m_objekat;
                u.iznosRn = cpIznosRac;
                u.porOdbi = cpIznosPdv;
                u.protokol = m_protokol;
                u.pdvNs = cpIznosPdvNs;
                if (cpIznosPdvNs.isZero()) {
                    // The book keeps each rate's VAT in its own column.
                    for (const PdvTarife& t : std::as_const(pdv)) {
                        Money& porez = t.klasa == 0 ? u.pdvOs : t.klasa == 1 ? u.pdvNs : u.pdvSs;
                        Money& osn = t.klasa == 0 ? u.osnovicaOs : t.klasa == 1 ? u.osnovicaNs : u.osnovicaSs;
                        porez += t.porez;
                        osn += t.osnovica;
                    }
                    // The base is the goods' as the order takes them in
                    // (the lines' value less their discount), like each
                    // rate's: a supplier's rounding stays in the invoice's
                    // amount, as it stays on the order's rounding line.
                    if (!cpIznosPdv.isZero())
                        u.osnovica = NV - R;
                }
                uraRed = u;
            }
            m_dokument = dokument;
            m_opis = naziv;
            ulazZalihe();
            // The supplier's invoice and the lines must give one order: a
            // difference within the invoice's own rounding (as the closing
            // lets it pass) is the order's rounding line, as a costing's;
            // a larger one would leave the order out of balance, and the
            // document is not posted until its header or lines are mended.
            const Money razlika = m_sumaDuguje - m_sumaPotrazuje - m_bezKontaDokumenta;
            if (!razlika.isZero()) {
                if (goods::razlikaFaktureUZaokruzenju(razlika)) {
                    UpisZaokruzenja(m_racuni.KontoRuc, naziv);
                } else {
                    const auto novac = [](Money m) { return VbFormat::money(m, QStringLiteral("#,##0.00")); };
                    neuspeh(QStringLiteral("Fakturni iznos %1 (PDV %2) se ne slaže sa stavkama dokumenta %3 (PDV %4); "
                                           "razlika je %5. Nalog ne bi bio u ravnoteži: ispravite zaglavlje ili "
                                           "stavke, pa knjižite dokument.")
                                .arg(novac(cpIznosRac), novac(cpIznosPdv), novac(stavke), novac(P), novac(razlika)));
                }
            }
            if (uraRed && upisUra(*uraRed))
                datumiUra(m_protokol, m_datumNaloga);
            return true;
        }
        UpisStavke(k.KontoDobavljaci, Money(), NV - R);
        m_dokument = dokument;
        m_opis = naziv;
        return ulazZalihe();
    }

    // Outputs.
    if (m_racuni.Tip != 5 && m_knjiziVrednostZaliha)
        UpisStavke(m_racuni.KontoObj, Money(), vrednostZaliha);

    // A warehouse kept at selling prices holds the margin of its goods on
    // its margin account, put there by their input: goods that leave take
    // their margin off it, and what they cost (the expense, the write-off,
    // the transfer account) is their purchase value.  A shop's prices hold
    // VAT, which its own accounts and the takings' discharge carry.
    const bool marzaIzlazi = izlaziSkidajuMarzu(m_racuni.TipCeneObj, m_racuni.Tip);
    const auto protivZaliha = [&](const QString& konto, Money dodatak = Money(), const QString& rj = QString()) {
        if (!marzaIzlazi) {
            UpisStavke(konto, vrednostZaliha + dodatak, Money(), rj);
            return;
        }
        UpisStavke(konto, NV + dodatak, Money(), rj);
        UpisStavke(m_racuni.KontoRuc, PV - NV, Money());
    };

    if (interni) {
        if (m_racuni.Tip == 5)
            return true;
        if (!uObjekat.isEmpty() && (mPromena == 207 || mPromena == 227)
            && !(mPromena == 227 && m_racuni.TipCeneObj == 1)) {
            // A delivery note into another location of the firm: the goods
            // have left this one and are on their way, on its transfer
            // account, until the receiving location's own input takes them;
            // that location's stock account holds only what its stock holds.
            protivZaliha(m_racuni.Konto9.isEmpty() ? prelazniKonto(m_racuni.KontoObj) : m_racuni.Konto9);
        } else if (!uObjekat.isEmpty()) {
            // The lines of this document carry the other location's analytic
            // code; the location's own comes back when the call ends.
            const QString analitika = m_racuni.AnalitikaP;
            m_racuni.AnalitikaP = m_uRacuni.AnalitikaP;
            // A warehouse kept at selling prices takes the goods in at the
            // value its input (the pair this document made there) gives
            // them, and holds what lies above their purchase value on its
            // own margin account, as its stock holds it; the margin the
            // goods had here leaves this location's margin account.
            const std::optional<Money> par = izlaziSkidajuMarzu(m_uRacuni.TipCeneObj, m_uRacuni.Tip)
                                                 ? vrednostParnog(m_protokol)
                                                 : std::nullopt;
            const bool marzaOdlazi = marzaIzlazi && (m_uRacuni.TipCeneObj != 0 || par);
            {
                // ... and its code as their cost centre.
                const auto nazad = qScopeGuard([this, objekat = m_objekat] { m_objekat = objekat; });
                m_objekat = m_uObjekat;
                if (mPromena == 227 && m_racuni.TipCeneObj == 1) {
                    UpisStavke(m_uRacuni.KontoTrosak, NV, Money(), m_uObjekat);
                } else if (marzaIzlazi && m_uRacuni.TipCeneObj != 0) {
                    // One kept at purchase prices takes the goods at their
                    // purchase value; the margin stays behind, and leaves here.
                    UpisStavke(m_uRacuni.KontoObj, NV, Money());
                } else if (par) {
                    // The pair is an input: its value is what it brings in.
                    const Money primljeno = -*par;
                    UpisStavke(m_uRacuni.KontoObj, primljeno, Money());
                    UpisStavke(m_uRacuni.KontoRuc, Money(), primljeno - NV);
                } else {
                    UpisStavke(m_uRacuni.KontoObj, vrednostZaliha, Money());
                }
            }
            m_racuni.AnalitikaP = analitika;
            if (marzaOdlazi)
                UpisStavke(m_racuni.KontoRuc, PV - NV, Money());
        } else if (mPromena > 500) {
            // A location without a transfer account takes its write-offs on
            // its expense account, so that the order keeps both sides.  The
            // goods leave the stock account at the stock's value; the VAT is
            // the record's own, at the prices it was written off at, as its
            // print and the book carry it.
            const Money SP = robno.mvProdajniPorez();
            protivZaliha(m_racuni.Konto9.isEmpty() ? m_racuni.KontoTrosak : m_racuni.Konto9, SP);
            UpisStavke(k.KontoPorez + sufiksOtpisa(m_objekat), Money(), SP);
            if (knjigaPdv)
                upisIra(redIraOtpisa(redIra(3, Money(), SP), robno.mvProdajniPdvPoStopama()));
        } else if (mPromena == kDiskont) {
            diskont();
        } else {
            protivZaliha(m_racuni.KontoTrosak);
        }
        return true;
    }

    if (m_racuni.Tip != 5) {
        if (mPromena == kDiskont)
            diskont();
        else if (m_knjiziVrednostZaliha)
            protivZaliha(m_racuni.KontoTrosak);
    }
    if (m_partner == QLatin1String("0000"))
        return true;
    master::Partner& kupac = partnerObjekat(m_partner);
    const QString opis = m_opis;
    const QString partner = m_partner;
    if (PoreziRacuni()) {
        m_partner = partner;
        return true;
    }
    const QString sediste = kupac.Partner2();
    if (!sediste.isEmpty() && sediste != kupac.partner()) {
        m_partner = sediste;
        m_opis = kupac.NazivPartnera();
    }
    QString kontoKupca = kupac.KontoK();
    if (kontoKupca.trimmed().isEmpty())
        kontoKupca = k.KontoKupci;
    // The buyer is charged, and the revenue taken, at the price the goods
    // were sold at; the stock gave them at its own above.
    const Money SV = robno.mvProdajnaVred(), SR = robno.mvProdajniRabat(), SP = robno.mvProdajniPorez();
    UpisStavke(kontoKupca, mPromena < 220 ? SV - SR : SV - SR + SP, Money());
    m_opis = opis;
    UpisStavke(k.KontoPorez, Money(), SP);
    if (knjigaPdv)
        upisIra(redIra(1, SV - SR - SP, SP));
    const Money prihod = mPromena < 220 ? SV - SP : SV;
    if (op.OpcijaPelva) {
        UpisStavke(m_racuni.KontoRealizac, Money(), prihod);
        UpisStavke(m_racuni.KontoRealizacF, SR, Money());
    } else {
        UpisStavke(m_racuni.KontoRealizac, SR, prihod);
    }
    // The head office stood in for the branch only in this document.
    m_partner = partner;
    return true;
}

} // namespace vrk::ledger
