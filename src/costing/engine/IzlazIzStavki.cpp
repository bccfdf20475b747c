/*
 * Reconciles the invoice amount and VAT in a costing's header with the totals of its lines. The
 * header is first read into a plain structure; IzlazIzStavki then works out either header values
 * to write or messages to show, without touching the recordset, and UpisiZaglavljeStavki carries
 * the values out. RazlikaIznosaFakture makes the amount comparison alone, through the same helper,
 * so both paths share its tolerances and wording.
 */
#include "costing/engine/IzlazIzStavki.h"

#include "costing/engine/Kalkulacija.h"

#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "db/Vrednosti.h"
#include "goods/posting/RazlikaFakture.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"

namespace vrk::costing {

namespace {

Money aps(Money m) { return m < Money() ? -m : m; }
Money dve(Money m) { return m.rounded(2, Rounding::HalfEven); }
QString tekst(Money m) { return VbFormat::money(m, QString()); }
QString dveDecimale(Money m) { return VbFormat::money(m, QStringLiteral("0.00")); }

const QString kNekompletan =
    QStringLiteral("Dokument nije kompletiran ili niste uneli fakturnu vrednost u zaglavlje kalkulacije. ");
const QString kNeKnjizi = QStringLiteral("Dokument se ne moze knjiziti dok se ovo ne ispravi! ");
const QString kRed = QStringLiteral("\r\n");

QString porukaA(Money stavke, Money iznos)
{
    return kNekompletan + kNeKnjizi + kRed + QStringLiteral("Iznos unetih stavki: ") + tekst(stavke) + kRed
           + QStringLiteral("Iznos unetog računa: ") + tekst(iznos);
}

// The invoice figure shown here is the net one, after VAT was taken off, so it can differ from the
// amount typed in the header.
QString porukaB(Money stavke, Money neto)
{
    return kNekompletan + kRed + kNeKnjizi + kRed + QStringLiteral("Iznos unetih stavki: ") + tekst(stavke) + kRed
           + QStringLiteral("Iznos unetog računa: ") + tekst(neto);
}

QString porukaPdv(const char* stopa, Money zaglavlje, Money stavke)
{
    return QStringLiteral("Iznos ulaznog PDV PO %1 (").arg(QString::fromUtf8(stopa)) + dveDecimale(zaglavlje)
           + QStringLiteral(") koji ste uneli u fakturi ne odgovara iznosu ulaznog PDV po stavkama kalkulacije (")
           + dveDecimale(stavke) + QStringLiteral(")!");
}

// Both the program switch and location 1 are needed; such a costing gets the wider tolerance of 15
// and has the engine's tax total deducted.
bool pumpaObjekta(const ZaglavljeStavki& z) { return app::prekidaci().Pumpa && z.Objekat == QLatin1String("1"); }

// The invoice amount against the lines' invoice value: message A or B, or
// nothing when they agree within the tolerance.
QString razlikaIznosa(const ZaglavljeStavki& z, Money iznos, const Kalkulacija& k, bool triStope)
{
    // Both sides are net of rebate: the lines' invoice value less their rebate is what the header
    // has to match.
    const Money stavke = k.IznosFaktura0 - k.IznosRabat;
    // With this flag the header amount is compared as it stands, with no VAT taken off.
    if (z.CeneFazno)
        return !goods::razlikaFaktureUZaokruzenju(iznos - stavke) ? porukaA(stavke, iznos) : QString();
    const bool pumpa = pumpaObjekta(z);
    const Money t = pumpa ? Money::fromInt(15) : goods::kZaokruzenjeFakture;
    Money neto;
    // The pump case goes before the rate count and deducts only the first VAT amount and the tax.
    // An amount of 1250 with VAT 200 and tax 50 leaves 1000.
    if (pumpa)
        neto = iznos - z.IznosPDV - k.IznosTakse;
    else if (triStope)
        neto = iznos - (z.IznosPDV + z.IznosPDV2 + z.IznosPDV3);
    else
        neto = iznos - (z.IznosPDV + z.IznosPDV2);
    // The limit itself still passes: at a tolerance of 15, a net of 1000 agrees with lines of 985
    // but not with lines of 984.
    return aps(neto - stavke) > t ? porukaB(stavke, neto) : QString();
}

// The VAT messages come before the amount message, and one costing can gather several. VAT at the
// third rate has no message of its own; it counts only in the amount comparison.
void uporedi(const ZaglavljeStavki& z, Money iznos, const Kalkulacija& k, IshodIzlaza& r)
{
    if (!z.CeneFazno) {
        const Money t = pumpaObjekta(z) ? Money::fromInt(15) : goods::kZaokruzenjeFakture;
        const app::Opcije& o = app::opcije();
        // The comparison starts the day after the configured date, as the date itself does not
        // pass the strict test.
        if (o.PdvAktivan && z.Datum > o.DatumPocetkaPdv && aps(z.IznosPDV - k.IznosPorezDob) > t)
            r.poruke << porukaPdv("OPŠTOJ STOPI", z.IznosPDV, k.IznosPorezDob);
        if (o.PdvAktivan && z.Datum > o.DatumPdv2006 && aps(z.IznosPDV2 - k.IznosPorezDob2) > t)
            r.poruke << porukaPdv("SNIUžENOJ STOPI", z.IznosPDV2, k.IznosPorezDob2);
    }
    const QString razlika = razlikaIznosa(z, iznos, k, k.bStruktura25);
    if (!razlika.isEmpty())
        r.poruke << razlika;
}

} // namespace

ZaglavljeStavki ProcitajZaglavljeStavki(const ado::Recordset& rs0)
{
    ZaglavljeStavki z;
    // A column the header table lacks reads as an empty value, so tables with fewer VAT columns go
    // through the same code.
    auto polje = [&rs0](const char* ime) {
        const QString n = QString::fromLatin1(ime);
        return rs0.fields().contains(n) ? rs0.value(n) : QVariant();
    };
    // Kept raw, unlike the other amounts, because a value that cannot be read as an amount ends
    // the check while a zero has the header filled from the lines.
    z.Iznos = polje("Iznos");
    z.IznosPDV = MojModul::NzIznos(polje("IznosPDV"));
    z.IznosPDV2 = MojModul::NzIznos(polje("IznosPDV2"));
    z.IznosPDV3 = MojModul::NzIznos(polje("IznosPDV3"));
    z.CeneFazno = MojModul::NzDaNe(polje("CeneFazno"));
    z.Objekat = MojModul::NzTekst(polje("Objekat"));
    z.Datum = MojModul::NzDatum(polje("Datum"));
    return z;
}

// The result holds changes or messages, never both; it holds neither when the header amount cannot
// be read or when everything agrees.
IshodIzlaza IzlazIzStavki(const ZaglavljeStavki& z, const Kalkulacija& k, bool interni)
{
    IshodIzlaza r;
    auto upisi = [&r](const char* ime, const QVariant& v) { r.izmene.append({QString::fromLatin1(ime), v}); };
    auto novac = [](Money m) { return QVariant::fromValue(m); };
    if (interni) {
        // Goods moved between the firm's own locations carry no VAT.
        upisi("Iznos", novac(dve(k.IznosFaktura0)));
        upisi("StopaPDV", novac(Money()));
        upisi("IznosPDV", novac(Money()));
        // The second and third rate columns are named only when the engine's structure flags say
        // they are in use.
        if (k.bStruktura06) {
            upisi("StopaPDV2", novac(Money()));
            upisi("IznosPDV2", novac(Money()));
        }
        if (k.bStruktura25) {
            upisi("StopaPDV3", novac(Money()));
            upisi("IznosPDV3", novac(Money()));
        }
        upisi("TipkPDV", 0);
        upisi("TipuPDV", 0);
        return r;
    }
    const std::optional<Money> iznos = MojModul::ProcitajIznos(z.Iznos);
    if (!iznos)
        return r;
    // Zero counts as an amount not entered, so the line totals are copied instead of compared.
    // Only the amount is rounded here, to two decimals with halves going to the even digit: 10.125
    // becomes 10.12.
    if (iznos->isZero()) {
        upisi("Iznos", novac(dve(k.IznosFaktura)));
        upisi("IznosPDV", novac(k.IznosPorezDob));
        if (k.bStruktura06)
            upisi("IznosPDV2", novac(k.IznosPorezDob2));
        if (k.bStruktura25)
            upisi("IznosPDV3", novac(k.IznosPorezDob3));
        return r;
    }
    uporedi(z, *iznos, k, r);
    return r;
}

// An empty text means there is nothing to report, which also covers internal costings and headers
// whose amount is unreadable or zero.
QString RazlikaIznosaFakture(const ZaglavljeStavki& z, const Kalkulacija& k, bool interni)
{
    if (interni)
        return QString();
    const std::optional<Money> iznos = MojModul::ProcitajIznos(z.Iznos);
    if (!iznos || iznos->isZero())
        return QString();
    // A header that carries VAT at the third rate has it taken off its
    // amount, whatever year the engine was bound for.
    return razlikaIznosa(z, *iznos, k, k.bStruktura25 || !z.IznosPDV3.isZero());
}

bool UpisiZaglavljeStavki(ado::Recordset& rs0, const IshodIzlaza& ishod)
{
    // No changes counts as success, so a caller may pass on a result that holds only messages.
    if (ishod.izmene.isEmpty())
        return true;
    // Columns the recordset lacks are skipped. One refused value cancels the edit of the whole
    // row, so the header is not saved with only some of its amounts.
    for (const auto& [ime, v] : ishod.izmene)
        if (rs0.fields().contains(ime) && !rs0.setValue(ime, v)) {
            rs0.cancelUpdate();
            return false;
        }
    // A list kept in batch mode sends the header at once: the amounts
    // filled here must not wait for a later batch that may never come.
    if (rs0.update()
        && (rs0.lockType() != ado::LockType::BatchOptimistic || rs0.updateBatch(ado::Affect::Current)))
        return true;
    // Reached when either the update or the batch send fails; the pending edit is dropped before
    // the failure is returned.
    rs0.cancelUpdate();
    return false;
}

} // namespace vrk::costing
