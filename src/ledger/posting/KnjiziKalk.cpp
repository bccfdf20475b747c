// Posting of costings: the receiving location's stock, the dependent costs,
// the supplier (or the issuing location of an internal costing), the input
// and retail VAT by tariff, the margin and a rounding line.
#include "ledger/posting/Kontir.h"
#include "ledger/posting/Redovi.h"

#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "db/Vrednosti.h"
#include "master/doctypes/Promene.h"
#include "platform/ado/Connection.h"

#include <array>
#include <optional>

namespace vrk::ledger {

namespace {

using redovi::r2;

// Below this type a costing is a retail one (KalkMP0/KalkMP); from it on a
// wholesale one (Kalk0/Kalk), as the costing engine keeps them.
constexpr qint32 kPrvaVeleprodajna = 122;

QString iliKonto(const QString& konto, const QString& zamena)
{
    return konto.isEmpty() ? zamena + QLatin1Char('0') : konto;
}

// The supplier's VAT of a tariff row: the header's amount goes to the first
// row of its class only; further rows of the class take their own lines'
// input VAT, so the header amount is never posted twice.
struct PorezDobavljaca
{
    Money dob, dob2, dob3;
    bool uzet1 = false, uzet2 = false, uzet5 = false;

    Money za(const QString& tarifa, Money prenOsnovni)
    {
        if (bool* uzet = klasa(tarifa); uzet && !*uzet) {
            *uzet = true;
            return iznosKlase(tarifa);
        }
        return r2(prenOsnovni);
    }
    // The header's amount of the row's class when no row took it yet: a
    // row whose lines carry no input VAT of their own (lines stored before
    // their VAT was) still stands for its rate's VAT on the supplier's
    // invoice, which the input book holds, so it must not fall to the margin.
    Money ostatak(const QString& tarifa)
    {
        bool* uzet = klasa(tarifa);
        if (!uzet || *uzet)
            return Money();
        *uzet = true;
        return iznosKlase(tarifa);
    }

private:
    bool* klasa(const QString& tarifa)
    {
        if (tarifa.left(2) == QLatin1String("P1"))
            return &uzet1;
        if (tarifa == QLatin1String("P2"))
            return &uzet2;
        if (tarifa == QLatin1String("P5"))
            return &uzet5;
        return nullptr;
    }
    Money iznosKlase(const QString& tarifa) const
    {
        return tarifa.left(2) == QLatin1String("P1") ? dob : tarifa == QLatin1String("P2") ? dob2 : dob3;
    }
};

} // namespace

std::optional<Money> Kontir::vrednostLinija(qint32 protokol)
{
    const QVariant v = con().scalar(
        QStringLiteral("SELECT round_he(SUM(round_he(COALESCE(Ulaz, 0) * COALESCE(Cena, 0), 4) + COALESCE(IznosUlaz, 0) "
                       "- round_he(COALESCE(Izlaz, 0) * COALESCE(Cena, 0), 4) - COALESCE(IznosIzlaz, 0)), 2) "
                       "FROM RobnoStavke WHERE Protokol = ?"),
        {protokol});
    if (!v.isValid() || v.isNull()) {
        con().clearErrors();
        return std::nullopt;
    }
    return MojModul::ZaokruziIznos(v, 2);
}

std::optional<Money> Kontir::vrednostParnog(qint32 protokol)
{
    const QVariant j = con().scalar(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {protokol});
    if (!j.isValid() || j.isNull() || j.toInt() == 0 || j.toInt() == protokol) {
        con().clearErrors();
        return std::nullopt;
    }
    const std::optional<Money> v = vrednostLinija(j.toInt());
    if (!v)
        return std::nullopt;
    return -*v;
}

app::KontirIshod Kontir::KnjiziKalk(qint32 mProtokol, qint32 mPromena, Money pProdVred, Money pNabVred, Money pPorez,
                                    Money pRabat, Money pZTR, Money pMarza, Money pMarzaF, Money pPorezDob,
                                    Money pPorezDob2, Money pPorezDob3, const QDate& mDatum, const QString& mObjekat,
                                    const QString& mPartner, const QString& mDokument, const QDate& mDospece,
                                    const QString& mFaktura, const QString& mU_Objekat, qint16 miTipkPDV,
                                    const QDate& mDatumFakture)
{
    return izvrsiClan(QStringLiteral("Kontir.KnjiziKalk"), [&]() -> app::KontirIshod {
        // The other location belongs to this costing only: an internal costing
        // without one must not credit the location of an earlier costing.
        if (mU_Objekat.isEmpty()) {
            m_uObjekat.clear();
            m_uRacuni = Racuni{};
        }
        Otvaranje o;
        o.protokol = mProtokol;
        o.promena = mPromena;
        o.datum = mDatum;
        o.dospece = mDospece;
        o.objekat = mObjekat;
        o.uObjekat = mU_Objekat;
        o.partner = mPartner;
        o.dokument = mDokument;
        o.trazeKFinansijsko = false;
        o.brojPoDokumentu = true;
        if (!otvori(o))
            return false;
        m_datumFakture = mDatumFakture.isValid() && mDatumFakture != QDate(1899, 12, 30) ? mDatumFakture
                                                                                          : m_datumNaloga;

        m_iznosi.mvProdVred = pProdVred;
        m_iznosi.mvNabVred = pNabVred;
        m_iznosi.mvPorez = pPorez;
        m_iznosi.mvRabat = pRabat;
        m_iznosi.mvRUC = pMarza;
        m_iznosi.mvRUCf = pMarzaF;
        m_iznosi.mvZTR = pZTR;
        m_iznosi.mvPorezDob = pPorezDob;
        m_iznosi.mvPorezDob2 = pPorezDob2;
        m_porezDob3 = pPorezDob3;

        const app::Konta& k = app::konta();
        const app::Opcije& op = app::opcije();
        const QString naziv = m_vrsta->Naziv();
        const Money porezDob = pPorezDob + pPorezDob2 + pPorezDob3;
        Money M = r2(pProdVred - pNabVred - pPorez + porezDob - pZTR);

        if (!m_vrsta->Interni()) {
            m_opis = QStringLiteral("Rn: ") + mFaktura;
            if (m_racuni.TipCeneObj == 0)
                UpisStavke(m_racuni.KontoObj, pProdVred, Money());
            else
                UpisStavke(m_racuni.KontoObj, pNabVred - porezDob + pZTR, Money());
            if (miTipkPDV == 4)
                ZavisniTroskovi();
            if (!pZTR.isZero() && miTipkPDV != 4)
                UpisStavke(k.KontoZavTrosak, Money(), pZTR);
            m_opis = naziv + QStringLiteral(": ") + m_dokument;
            const QString dokument = m_dokument;
            m_dokument = mFaktura;
            if (miTipkPDV != 4)
                UpisStavke(k.KontoDobavljaci, Money(), pNabVred);
            m_dokument = dokument;
            m_opis = QStringLiteral("Rn:") + mFaktura + QLatin1Char(' ') + naziv;
        } else {
            m_opis = QStringLiteral("Otp: ") + mFaktura;
            // A location kept at purchase prices takes the goods at the
            // purchase prices its lines carry (to the cent, as the costing's
            // lines round them), the rounding to the costing's own total
            // going to the rounding line below.
            Money zaduzenje = m_racuni.TipCeneObj == 0 ? pProdVred : pNabVred;
            if (m_racuni.TipCeneObj != 0)
                if (const std::optional<Money> l = vrednostLinija(mProtokol))
                    zaduzenje = *l;
            UpisStavke(m_racuni.KontoObj, zaduzenje, Money());
            if (!m_uObjekat.isEmpty()) {
                const QString analitika = m_racuni.AnalitikaP;
                m_racuni.AnalitikaP = m_uRacuni.AnalitikaP;
                // The other location's lines are its own: they carry its
                // code as their cost centre, not the receiving location's.
                m_objekat = m_uObjekat;
                Racuni& u = m_uRacuni;
                const QString prelazni = prelazniKonto(u.KontoObj);
                const auto rabatUMarzu = [&] {
                    if (!pRabat.isZero()) {
                        UpisStavke(u.KontoRuc, Money(), -pRabat);
                        M += pRabat;
                    }
                };
                // Out of a shop a transfer goes through the transit account,
                // which the shop's own discharge clears; a delivery out of a
                // warehouse gives its goods here, as every other transfer does.
                if (mPromena == 110 || (mPromena == 130 && u.Tip == 3)) {
                    UpisStavke(prelazni, Money(), pNabVred);
                } else if (op.OpcijaPelva) {
                    UpisStavke(u.KontoObj, Money(), pNabVred);
                    UpisStavke(u.KontoObj + QStringLiteral("99"), -pNabVred, -pNabVred);
                    if (!pRabat.isZero()) {
                        UpisStavke(u.KontoRealizacF + QLatin1Char('1'), pRabat, Money());
                        M += pRabat;
                    }
                } else if (op.PrenosUlaz && mPromena == 127) {
                    UpisStavke(u.KontoObj, -pNabVred, Money());
                    rabatUMarzu();
                } else if ((m_objekat == QLatin1String("50") && op.OpcijaOmra && mPromena == 107) || mPromena == 106) {
                    UpisStavke(prelazni, Money(), pNabVred);
                    rabatUMarzu();
                } else if (op.KnjiziPrenoseOdvojeno) {
                    if (u.Konto9.isEmpty())
                        u.Konto9 = prelazni;
                    if (mPromena == 111) {
                        if (op.OpcijaKorvena)
                            u.Konto9 = prelazni;
                        UpisStavke(u.Konto9, -pNabVred, Money());
                    } else {
                        UpisStavke(u.Konto9, Money(), pNabVred);
                    }
                } else {
                    // A location kept at selling prices gives its goods at the
                    // value its paired lines take off its stock; what lies
                    // between that and the purchase value the receiving side
                    // takes was its margin.
                    const std::optional<Money> dato = u.TipCeneObj == 0 ? vrednostParnog(mProtokol) : std::nullopt;
                    if (dato && *dato != pNabVred) {
                        UpisStavke(u.KontoObj, Money(), *dato);
                        UpisStavke(u.KontoRuc, *dato - pNabVred, Money());
                    } else {
                        UpisStavke(u.KontoObj, Money(), pNabVred);
                    }
                    rabatUMarzu();
                }
                m_objekat = mObjekat.isEmpty() ? m_objekat : mObjekat;
                m_racuni.AnalitikaP = analitika;
            } else if (mPromena == 122) {
                UpisStavke(m_racuni.Konto9, Money(), pNabVred);
            } else {
                UpisStavke(m_racuni.Konto9, -pNabVred, Money());
            }
        }

        // An import's input VAT is the customs' and the forwarder's, which
        // its dependent-cost rows post and the input book holds: the
        // tariffs write none of their own, or it would be counted twice.
        const bool uvoz = miTipkPDV == 4;
        const bool tarife = mPromena < kPrvaVeleprodajna ? PoreziKalkMP(pPorezDob, pPorezDob2, pPorezDob3, uvoz)
                                                         : PoreziKalk(pPorezDob, pPorezDob2, pPorezDob3, uvoz);
        if (!tarife) {
            UpisStavke(k.KontoPorezUkalk, Money(), pPorez);
            if (!uvoz) {
                UpisStavke(k.KontoPorezPrenet, pPorezDob, Money());
                UpisStavke(k.KontoPorezPrenetNs, pPorezDob2, Money());
                if (app::appState().Godina.trimmed() >= QLatin1String("2025") && !pPorezDob3.isZero())
                    UpisStavke(k.KontoPorezPrenetSs, pPorezDob3, Money());
            }
        }
        if (m_racuni.TipCeneObj == 0)
            UpisStavke(m_racuni.KontoRuc, Money(), M);
        UpisZaokruzenja(m_racuni.KontoRuc, naziv);
        return true;
    });
}

QString Kontir::sufiksPorezaKalkulacije()
{
    return m_kontaPoObjektima && m_racuni.AnalitikaP.isEmpty() ? BrojcanaSifra(m_objekat) : QString();
}

QStringList Kontir::KontaPorezaKalkulacije(const QString& objekat)
{
    const app::Konta& k = app::konta();
    ucitajObjekat(objekat);
    const QString S = sufiksPorezaKalkulacije();
    // Read outside any posting: no savepoint to read under.
    QSqlQuery q;
    if (!con().select(q, QStringLiteral("SELECT KontoR_MP, KontoR_Prenet, KontoR_VP FROM Tarife ORDER BY Tarifa")))
        return {};
    QList<std::array<QString, 3>> rows;
    while (q.next())
        rows.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
    QStringList konta;
    const auto dodaj = [&konta](const QString& konto) {
        if (!konto.trimmed().isEmpty() && !konta.contains(konto))
            konta << konto;
    };
    for (const auto& r : rows) {
        dodaj(iliKonto(r[1], k.KontoPorezPrenet) + S);
        dodaj(iliKonto(r[0], k.KontoPorezUkalk) + S);
        dodaj(iliKonto(r[2], k.KontoPorezUkalkVP) + S);
    }
    return konta;
}

bool Kontir::PoreziKalkMP(Money PorezDob, Money PorezDob2, Money PorezDob3, bool uvoz)
{
    const app::Konta& k = app::konta();
    const app::Opcije& op = app::opcije();
    const QString S = sufiksPorezaKalkulacije();
    bool F = false;
    QString D = m_dokument;
    if (m_promena == 110 && D.startsWith(QLatin1Char('-')))
        D = D.mid(1);

    // Two costings may share a number: the key picks the one posted.
    ado::Connection& c = con();
    QList<QSqlRecord> proba;
    if (!redovi::procitaj(c, QStringLiteral("SELECT Protokol FROM KalkMP0 WHERE Protokol = ?"), {m_protokol}, proba))
        return false;
    const bool kljuc = !proba.isEmpty();
    const QString sql = QStringLiteral(
        "SELECT KalkMp.Tarifa, Tarife.KontoR_MP AS KontoR_Mp, SUM(KalkMp.r_izn) AS Osnovni, "
        "SUM(KalkMp.pdr_izn) AS PrenOsnovni, "
        "SUM(KalkMp.Kolicina * KalkMp.FakCena * (1 - COALESCE(KalkMp.Rabat, 0) / 100)) AS OsnovicaUlaz, "
        "SUM(KalkMp.Kolicina * KalkMp.Cena) AS PrVrednost, Tarife.KontoR_Prenet, Tarife.KontoR_VP, "
        "Tarife.KontoR_KOM, Tarife.KontoO_KOM, KalkMP0.CeneFazno "
        "FROM (KalkMP KalkMp INNER JOIN KalkMP0 ON KalkMp.Broj = KalkMP0.Broj) "
        "INNER JOIN Tarife ON KalkMp.Tarifa = Tarife.Tarifa WHERE KalkMP0.%1 = ? "
        "GROUP BY KalkMP0.Dokument, KalkMp.Tarifa, Tarife.KontoR_MP, Tarife.KontoR_Prenet, Tarife.KontoR_VP, "
        "Tarife.KontoR_KOM, Tarife.KontoO_KOM, KalkMP0.CeneFazno ORDER BY KalkMp.Tarifa")
                            .arg(kljuc ? QStringLiteral("Protokol") : QStringLiteral("Dokument"));
    QList<QSqlRecord> rows;
    if (!redovi::procitaj(c, sql, {kljuc ? QVariant(m_protokol) : QVariant(D)}, rows) || rows.isEmpty())
        return false;

    PorezDobavljaca pd{PorezDob, PorezDob2, PorezDob3};
    struct Red
    {
        QString tarifa, kontoMp, kontoPrenet, kontoVp, kontoKom, kontoOKom;
        Money osnovni, prenOsnovni, osnovicaUlaz, prVrednost, prenos;
        bool ceneFazno = false, ulazniPorez = false;
    };
    QList<Red> red;
    for (const QSqlRecord& r : rows) {
        Red x;
        x.tarifa = redovi::tekst(r, QStringLiteral("Tarifa"));
        x.kontoMp = redovi::tekst(r, QStringLiteral("KontoR_Mp"));
        x.kontoPrenet = redovi::tekst(r, QStringLiteral("KontoR_Prenet"));
        x.kontoVp = redovi::tekst(r, QStringLiteral("KontoR_VP"));
        x.kontoKom = redovi::tekst(r, QStringLiteral("KontoR_KOM"));
        x.kontoOKom = redovi::tekst(r, QStringLiteral("KontoO_KOM"));
        x.osnovni = redovi::iznos(r, QStringLiteral("Osnovni"));
        x.prenOsnovni = redovi::iznos(r, QStringLiteral("PrenOsnovni"));
        x.osnovicaUlaz = redovi::iznos(r, QStringLiteral("OsnovicaUlaz"));
        x.prVrednost = redovi::iznos(r, QStringLiteral("PrVrednost"));
        x.ceneFazno = redovi::da(r, QStringLiteral("CeneFazno"));
        red << x;
    }
    if (!uvoz) {
        for (Red& x : red)
            if (!x.prenOsnovni.isZero()) {
                x.prenos = pd.za(x.tarifa, x.prenOsnovni);
                x.ulazniPorez = true;
            }
        for (Red& x : red)
            if (x.prenOsnovni.isZero())
                if (const Money T = pd.ostatak(x.tarifa); !T.isZero()) {
                    x.prenos = T;
                    x.ulazniPorez = true;
                }
    }

    // The input bases of the three VAT tariffs, kept for the off-balance lines.
    Money ulaz1, ulaz2, ulaz5;
    bool ima1 = false, ima2 = false, ima5 = false;
    for (Red& x : red) {
        if (x.ulazniPorez)
            UpisStavke(iliKonto(x.kontoPrenet, k.KontoPorezPrenet) + S, x.prenos, Money());
        if (!x.prenOsnovni.isZero()) {
            const Money osnovica = x.ceneFazno ? x.osnovicaUlaz - x.prenOsnovni : x.osnovicaUlaz;
            if (x.tarifa.left(2) == QLatin1String("P1")) {
                ulaz1 = osnovica;
                ima1 = true;
            } else if (x.tarifa == QLatin1String("P2")) {
                ulaz2 = osnovica;
                ima2 = true;
            } else if (x.tarifa == QLatin1String("P5")) {
                ulaz5 = osnovica;
                ima5 = true;
            }
        }
        if (!m_uObjekat.isEmpty()) {
            const QString S2 = m_racuni.AnalitikaP.isEmpty() ? BrojcanaSifra(m_uObjekat) : QString();
            if (op.CeneAlkoholMpKalk)
                F = true;
            if (!x.prenos.isZero()) {
                UpisStavke(iliKonto(x.kontoPrenet, k.KontoPorezPrenet) + S2, Money(), x.prenos);
                if (F)
                    UpisStavke(iliKonto(x.kontoVp, k.KontoPorezUkalkVP) + S2, x.prenos, Money());
            }
        }
    }
    for (const Red& x : red)
        if (!x.osnovni.isZero())
            UpisStavke(iliKonto(x.kontoMp, k.KontoPorezUkalk) + S, Money(), r2(x.osnovni));

    if (op.OpcijaPelva) {
        Money zbir;
        for (const Red& x : red) {
            if (x.kontoKom.isEmpty())
                continue;
            Money osnovica = x.osnovicaUlaz;
            if (x.tarifa.left(2) == QLatin1String("P1"))
                osnovica = ima1 ? ulaz1 : Money();
            else if (x.tarifa == QLatin1String("P2"))
                osnovica = ima2 ? ulaz2 : Money();
            else if (x.tarifa == QLatin1String("P5"))
                osnovica = ima5 ? ulaz5 : Money();
            const Money iznos = r2(osnovica);
            UpisStavke(x.kontoKom, iznos, Money());
            zbir += iznos;
        }
        if (!zbir.isZero())
            UpisStavke(k.KontoPorezUlazOsnovice, Money(), zbir);
        zbir = Money();
        for (const Red& x : red) {
            if (x.kontoOKom.isEmpty())
                continue;
            const Money iznos = r2(x.prVrednost - x.osnovni);
            UpisStavke(x.kontoOKom, iznos, Money());
            zbir += iznos;
        }
        if (!zbir.isZero())
            UpisStavke(k.KontoPorezOsnovice, Money(), zbir);
    }
    return true;
}

bool Kontir::PoreziKalk(Money PorezDob, Money PorezDob2, Money PorezDob3, bool uvoz)
{
    const app::Konta& k = app::konta();
    const QString S = sufiksPorezaKalkulacije();
    const bool F = app::opcije().CeneAlkoholMpKalk;

    ado::Connection& c = con();
    // The posted costing by its key, as in the retail member: a costing
    // whose lines do not carry the key yet is still never read together
    // with another of the same number.
    QList<QSqlRecord> proba;
    if (!redovi::procitaj(c, QStringLiteral("SELECT Protokol FROM Kalk0 WHERE Protokol = ? UNION ALL "
                                            "SELECT Protokol FROM Kalk WHERE Protokol = ?"),
                          {m_protokol, m_protokol}, proba))
        return false;
    const bool kljuc = !proba.isEmpty();
    const QString sql = QStringLiteral(
        "SELECT KalkMp.Tarifa, SUM(KalkMp.r_izn) AS Osnovni, Tarife.KontoR_VP, SUM(KalkMp.pdr_izn) AS PrenOsnovni, "
        "Tarife.KontoR_Prenet, Tarife.Fazni FROM (Kalk KalkMp INNER JOIN Kalk0 KalkMP0 ON KalkMp.Broj = KalkMP0.Broj) "
        "INNER JOIN Tarife ON KalkMp.Tarifa = Tarife.Tarifa WHERE KalkMP0.%1 = ? "
        "GROUP BY KalkMp.Tarifa, Tarife.KontoR_VP, Tarife.KontoR_Prenet, Tarife.Fazni, KalkMP0.%1 "
        "ORDER BY KalkMp.Tarifa")
                            .arg(kljuc ? QStringLiteral("Protokol") : QStringLiteral("Dokument"));
    QList<QSqlRecord> rows;
    if (!redovi::procitaj(c, sql, {kljuc ? QVariant(m_protokol) : QVariant(m_dokument)}, rows) || rows.isEmpty())
        return false;

    PorezDobavljaca pd{PorezDob, PorezDob2, PorezDob3};
    // The supplier's VAT of each phased tariff, in the rows' order.
    QList<Money> ulazni(rows.size());
    if (!uvoz) {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const Money pren = redovi::iznos(rows[i], QStringLiteral("PrenOsnovni"));
            if (redovi::da(rows[i], QStringLiteral("Fazni")) && !pren.isZero())
                ulazni[i] = pd.za(redovi::tekst(rows[i], QStringLiteral("Tarifa")), pren);
        }
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (redovi::da(rows[i], QStringLiteral("Fazni"))
                && redovi::iznos(rows[i], QStringLiteral("PrenOsnovni")).isZero())
                ulazni[i] = pd.ostatak(redovi::tekst(rows[i], QStringLiteral("Tarifa")));
    }
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (!ulazni[i].isZero())
            UpisStavke(iliKonto(redovi::tekst(rows[i], QStringLiteral("KontoR_Prenet")), k.KontoPorezPrenet) + S,
                       ulazni[i], Money());
    if (F) {
        if (redovi::tekst(rows.first(), QStringLiteral("KontoR_VP")).isEmpty()) {
            UpisStavke(k.KontoPorezUkalkVP + QLatin1Char('0'), Money(), m_iznosi.mvPorezDob);
        } else {
            for (const QSqlRecord& r : rows) {
                const Money pren = redovi::iznos(r, QStringLiteral("PrenOsnovni"));
                if (!pren.isZero())
                    UpisStavke(iliKonto(redovi::tekst(r, QStringLiteral("KontoR_VP")), k.KontoPorezUkalkVP) + S,
                               Money(), r2(pren));
            }
        }
    }
    return true;
}

} // namespace vrk::ledger
