// The journal-line writer of the posting object: whether a line is written
// at all, its rounding, number, partner, due date and cost centre by the
// account's flags in the chart of accounts.
#include "ledger/posting/Kontir.h"

#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/session/FakturaOtvorena.h"
#include "core/settings/Konfiguracija.h"
#include "platform/ado/Connection.h"

namespace vrk::ledger {

namespace {

constexpr int kDuzinaKonta = 10;
constexpr int kDuzinaOpisa = 50;

bool jeBroj(const QString& t)
{
    bool ok = false;
    t.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

void Kontir::PostaviKonto(const QString& konto)
{
    m_konto = konto;
    procitajKontniPlan();
    const auto it = m_kontniPlan->constFind(konto.trimmed());
    m_zastavice = it == m_kontniPlan->constEnd() ? Zastavice{} : *it;
}

QString Kontir::BrojcanaSifra(const QString& sifra)
{
    if (sifra.isEmpty())
        return QString();
    // The default location posts to the accounts themselves, its VAT as
    // its stock and revenue: no suffix.
    if (sifra.trimmed().compare(app::konfiguracija().PodrazumevaniObjekat.trimmed(), Qt::CaseInsensitive) == 0)
        return QString();
    if (jeBroj(sifra))
        return sifra;
    // The stock account of the location whose code is asked for, which may
    // already carry the location's suffix.
    QString kontoObj;
    if (sifra == m_objekat) {
        kontoObj = m_racuni.KontoObj;
    } else {
        const Racuni sacuvani = m_racuni;
        const QString sacuvanObjekat = m_objekat;
        ucitajObjekat(sifra);
        kontoObj = m_racuni.KontoObj;
        m_racuni = sacuvani;
        m_objekat = sacuvanObjekat;
    }
    if (kontoObj.size() > 4)
        return kontoObj.mid(4);
    return QString::number(int(sifra.at(0).unicode()) - 64) + sifra.mid(1);
}

QString Kontir::odakleKonto(const QString* konto) const
{
    // Each location account falls back to a setting when its field is empty.
    static const struct
    {
        QString Racuni::*value;
        const char *polje, *kljuc;
    } objekta[] = {
        {&Racuni::KontoObj, "Konto", "KontoMagacin / KontoProdavnica"},
        {&Racuni::KontoRuc, "Ruc", "KontoMarzaVP / KontoMarzaMP"},
        {&Racuni::KontoRealizac, "Realizac", "KontoRealizacija"},
        {&Racuni::KontoRealizacNs, "RealizacijaNs", "KontoRealizacijaNs"},
        {&Racuni::KontoRealizacSs, "RealizacijaSs", "KontoRealizacijaSs"},
        {&Racuni::KontoRealizac0, "Realizacija0", "KontoRealizacija"},
        {&Racuni::KontoRabat, "Rabat", "KontoRabat"},
        {&Racuni::KontoRabatNs, "RabatNs", "KontoRabatNs"},
        {&Racuni::KontoRabatSs, "RabatSs", "KontoRabatSs"},
        {&Racuni::KontoRabat0, "Rabat0", "KontoRabat0"},
        {&Racuni::KontoRabatEx, "RabatEx", "KontoRabat"},
        {&Racuni::KontoRabatExNs, "RabatExNs", "KontoRabatNs"},
        {&Racuni::KontoRabatEx0, "RabatEx0", "KontoRabat0"},
        {&Racuni::KontoRealizacF, "RealizacF", "KontoRealizacijaF"},
        {&Racuni::KontoTrosak, "Trosak", "KontoTrosak"},
        {&Racuni::Konto9, "Preuz9", nullptr},
    };
    const std::pair<const Racuni*, QString> lokacije[] = {{&m_racuni, m_objekat}, {&m_uRacuni, m_uObjekat}};
    for (const auto& [r, sifra] : lokacije)
        for (const auto& o : objekta)
            if (&(r->*o.value) == konto)
                return o.kljuc ? QStringLiteral("polje %1 objekta %2 (%3)")
                                     .arg(QLatin1String(o.polje), sifra, QLatin1String(o.kljuc))
                               : QStringLiteral("polje %1 objekta %2").arg(QLatin1String(o.polje), sifra);
    const QString ime = app::imeKonta(app::konta(), konto);
    return ime.isEmpty() ? QStringLiteral("konto koji nije zadat") : ime;
}

void Kontir::UpisStavke(const QString& konto, Money duguje, Money potrazuje, const QString& rj)
{
    if (konto.isEmpty()) {
        // The line cannot be written; the order then does not balance, and
        // the posting says which setting or field left it without an account.
        duguje = duguje.rounded(2, Rounding::HalfEven);
        potrazuje = potrazuje.rounded(2, Rounding::HalfEven);
        if (duguje.isZero() && potrazuje.isZero())
            return;
        const QString odakle = odakleKonto(&konto);
        if (!m_bezKonta.contains(odakle))
            m_bezKonta << odakle;
        m_razlikaBezKonta += potrazuje - duguje;
        m_bezKontaDokumenta += potrazuje - duguje;
        return;
    }
    if (duguje.isZero() && potrazuje.isZero())
        return;
    // An account made of a chart account and a location's suffix is never
    // cut: a cut one is another account, or none.
    if (konto.trimmed().size() > kDuzinaKonta)
        neuspeh(QStringLiteral("Konto %1 objekta %2 je duži od %3 znakova.")
                    .arg(konto.trimmed(), rj.isEmpty() ? m_objekat : rj)
                    .arg(kDuzinaKonta));
    PostaviKonto(konto);
    const qint32 redBroj = ++m_zadnjiRb;
    duguje = duguje.rounded(2, Rounding::HalfEven);
    potrazuje = potrazuje.rounded(2, Rounding::HalfEven);
    // The number stays taken: the order's numbers get a gap.
    if (duguje.isZero() && potrazuje.isZero())
        return;

    QVariant partner;   // NULL
    QVariant valuta;    // NULL
    if (m_zastavice.analitika && m_zastavice.objekti) {
        partner = m_racuni.AnalitikaP;
    } else if (m_zastavice.analitika) {
        partner = rj.isEmpty() ? m_partner : m_racuni.AnalitikaP;
        if (m_valuta.isValid() && m_valuta != QDate(1899, 12, 30))
            valuta = m_valuta;
        else
            valuta = QVariant(QMetaType::fromType<QDate>());
    } else if (m_zastavice.objekti) {
        partner = m_racuni.AnalitikaP;
    }
    if (partner.isNull())
        partner = QVariant(QMetaType::fromType<QString>());
    else
        partner = partner.toString();   // an empty code is written as empty text
    if (valuta.isNull())
        valuta = QVariant(QMetaType::fromType<QDate>());

    if (m_opis.size() > kDuzinaOpisa)
        m_opis = m_opis.left(kDuzinaOpisa);

    QString kolone = QStringLiteral("Nalog, RedBroj, Konto, Partner, Promena, Dokument, Duguje, Potrazuje, Protokol, "
                                    "Datum, Valuta, Opis, RJ, Operater");
    QString mesta = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?");
    QVariantList v{m_brojNaloga,
                   redBroj,
                   konto.trimmed(),
                   partner,
                   m_vrstaNaloga,
                   m_dokument,
                   QVariant::fromValue(duguje),
                   QVariant::fromValue(potrazuje),
                   m_protokol,
                   m_datumNaloga,
                   valuta,
                   m_opis,
                   rj.isEmpty() ? m_objekat : rj,
                   app::appState().KorisnikId};
    // The sales representative only while an invoice is being entered.
    if (app::FakturaOtvorena()) {
        kolone += QStringLiteral(", Putnik");
        mesta += QStringLiteral(", ?");
        v << (m_putnik.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(m_putnik));
    }
    izvrsi(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_tabela0, kolone, mesta), v);
    m_sumaDuguje += duguje;
    m_sumaPotrazuje += potrazuje;
}

void Kontir::UpisZaokruzenja(const QString& konto, const QString& naziv)
{
    const Money razlika = m_sumaDuguje - m_sumaPotrazuje - m_bezKontaDokumenta;
    if (razlika.isZero())
        return;
    m_opis = QStringLiteral("zaokr.") + naziv;
    UpisStavke(konto, Money(), razlika);
}

} // namespace vrk::ledger
