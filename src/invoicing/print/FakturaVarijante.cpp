// The print variants of the goods-invoice list: delivery notes in the
// client layout (split by article code) or as a retail-price costing, the
// meat certificate, the credit note and the HACCP record of goods.  They
// only print: nothing is posted, fiscalised or marked; a document changes
// only through what the user edits in the pre-print dialog.
#include "invoicing/engine/Faktura.h"
#include "invoicing/engine/FakturaForma.h"

#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/SerijskaObrada.h"
#include "core/settings/IniVrednost.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "reports/window/frmIzvestaji.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>

namespace vrk::invoicing {

namespace {

const QString kIzvor = QStringLiteral("Faktura.Stampa");
const QString kOpsti = QStringLiteral("Opsti");

QString nzTekst(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

QString datumTekst(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    const QDate d = MojModul::NzDatum(v);
    return d.isValid() ? QLocale().toString(d, QLocale::ShortFormat) : v.toString();
}

// A setting's text as a truth value: True/False, or a number (not 0 is
// true); any other text is false.
bool istina(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    bool broj = false;
    const double d = QLocale::c().toDouble(t, &broj);
    return broj && d != 0;
}

} // namespace

struct Faktura::Varijanta
{
    QString report;
    QString naslov;
    QString pogled = QStringLiteral("RacuniSviVP");
    // The certificate reads its own line view where the database has one.
    bool pogledPotvrde = false;
    // One printout per row condition, each only when it has rows.
    QStringList redovi = {QString()};
    // "po otpremnici br. ..." / "po profakturi br. ..." from the head on screen.
    bool referenca = false;
    bool subreport = false;
};

void Faktura::stampajVarijantu(const Varijanta& v)
{
    if (!vezan())
        return;
    ado::Connection& c = *m_konekcija;
    // 1-2
    m_report = v.report;
    const bool ekran = app::pregledPreStampe();

    // 3: one document with the dialog, or the list's selection without it.
    const QList<qint32> oznaceni = m_forma ? m_forma->oznaceniBrojevi() : QList<qint32>();
    bool kopija = false;
    QString naslov;
    if (oznaceni.isEmpty()) {
        app::SerijskaObrada() = false;
        const app::Ishod i = app::otvoriFormu(
            QStringLiteral("frmFakturaDet"),
            {m_racunBr, QVariant::fromValue(static_cast<QObject*>(m_rs0)), v.naslov, m_engleski, false, false, false,
             false, false},
            true);
        QObject* f = i.uspeh ? i.forma : nullptr;
        const bool ok = f && f->property("OK").toBool();
        if (f) {
            kopija = f->property("bKopija").toBool();
            naslov = f->property("Naslov").toString();
        }
        m_instrukcija.clear();
        if (i.forma)
            i.forma->deleteLater();
        if (!ok)
            return;
    } else {
        app::SerijskaObrada() = true;
    }

    // 4: the condition, for the data and for the report events.
    QString uslov;
    if (oznaceni.isEmpty()) {
        uslov = QStringLiteral(" RacuniSvi.Broj = ") + QString::number(m_racunBr);
        m_uslovBroj = QStringLiteral(" Broj = ") + QString::number(m_racunBr);
    } else {
        QStringList l;
        for (qint32 b : oznaceni)
            l << QString::number(b);
        uslov = QStringLiteral(" RacuniSvi.Broj In (") + l.join(u',') + u')';
        m_uslovBroj = QStringLiteral(" Broj In (") + l.join(u',') + u')';
    }
    QString pogled = v.pogled;
    if (v.pogledPotvrde && db::catalogHasRelation(c, QStringLiteral("RacuniSviVpPotvrda"), db::RelationKind::View))
        pogled = QStringLiteral("RacuniSviVpPotvrda");

    // The reference line comes from the head on screen, in a selection too.
    QString referenca;
    if (v.referenca && naRedu()) {
        const QString otp = nzTekst(glava(QStringLiteral("Otpremnica")));
        const QString prof = nzTekst(glava(QStringLiteral("Profaktura")));
        if (!otp.isEmpty())
            referenca = QStringLiteral("po otpremnici br. ") + otp + QStringLiteral(" od ")
                        + datumTekst(glava(QStringLiteral("DatumOtpremnice")));
        else if (!prof.isEmpty())
            referenca = QStringLiteral("po profakturi br. ") + prof + QStringLiteral(" od ")
                        + datumTekst(glava(QStringLiteral("DatumProfakture")));
    }

    // The VAT recapitulation of the layouts reads the fiscal view when the
    // invoice is fiscalised.
    napraviRekapitulacijuPdv21(c);

    // 6: no stock shortage is marked on these printouts.
    m_rsZalihe = std::make_unique<ado::Recordset>();

    for (int k = 0; k < v.redovi.size(); ++k) {
        // 5
        const QString sql = QStringLiteral("Select RacuniSvi.* From %1 as RacuniSvi Where %2%3 order by Broj, RedBroj")
                                .arg(pogled, uslov, v.redovi[k]);
        auto podaci = std::make_unique<ado::Recordset>();
        c.clearErrors();
        if (!podaci->open(sql, c, ado::CursorType::Static, ado::LockType::ReadOnly)) {
            if (k == 0 && !c.errors().isEmpty()) {
                const ado::AdoError e = c.errors().first();
                MojModul::PrijaviGresku(kIzvor, e.nativeCode.toInt(), e.description, true, true);
            }
            c.clearErrors();
            return;
        }
        // 8: an empty printout is neither made nor reported.
        if (podaci->bof() && podaci->eof())
            continue;
        // 7
        auto* w = new reports::frmIzvestaji;
        m_prozorStampe = w;
        w->NaslovDokumenta = naslov;
        w->ZiroRacuni.clear();
        if (!referenca.isEmpty())
            w->UslovDokumenta = referenca;
        w->Ekran = ekran;
        w->bSubreport = v.subreport;
        // Loaded first so that this object hears the report's events from
        // the first rendering on.
        w->Ucitaj(v.report, podaci.get(), QString(), m_faktureXml, kopija);
        if (w->bUcitan) {
            setVsr(w->vsr());
            w->Prikaz(v.report, podaci.get(), QString(), m_faktureXml, kopija, false, m_opcije.Kopija);
        }
        // The data lives as long as the window that may still read it.
        podaci.release()->setParent(w);
        w->otpusti();
    }

    // 9: the list stays on its document.
    m_engleski = false;
    m_robno.reset();
    (void)c.ensureOpen(db::runState().KonekcijaBaze);
    if (m_rs0->isOpen()) {
        if (!m_rs0->bof() && !m_rs0->eof())
            m_rs0->setBookmark(m_rs0->bookmark());
    } else {
        qint32 b = m_racunBr;
        emit PostaviBroj(b);
        emit OtvoriBazu();
    }
}

void Faktura::StampaOtprOmra()
{
    Varijanta v;
    v.report = QStringLiteral("Faktura 1 OmraOtp");
    v.naslov = QStringLiteral("Otpremnica br.");
    // Every line in exactly one printout: a line without a code goes with
    // the codes below 200000.
    v.redovi = {QStringLiteral(" and (Artikal < '200000' or Artikal is null)"), QStringLiteral(" and Artikal >= '200000'")};
    v.referenca = true;
    stampajVarijantu(v);
}

void Faktura::StampaOtprKalkMPOmra()
{
    Varijanta v;
    v.report = QStringLiteral("OtpremnicaVP KalkulacijaMP");
    v.naslov = QStringLiteral("Kalkulacija Cijena na malo po Otpremnici br.");
    v.pogled = QStringLiteral("RacuniSviVPzaMP");
    v.referenca = true;
    stampajVarijantu(v);
}

void Faktura::StampaPotvrdeMeso()
{
    bool ddr = false;
    const QString d = MojModul::IniVrednost(QStringLiteral("GET"), kOpsti, QStringLiteral("Ddr"));
    if (d.isEmpty())
        MojModul::IniVrednost(QStringLiteral("WRITE"), kOpsti, QStringLiteral("Ddr"), QStringLiteral("0"));
    else
        ddr = istina(d);
    QString report = MojModul::IniVrednost(QStringLiteral("GET"), kOpsti, QStringLiteral("PotvrdaMeso"));
    if (report.isEmpty()) {
        report = ddr ? QStringLiteral("PotvrdaMesoDDR") : QStringLiteral("PotvrdaSvezeMeso");
        MojModul::IniVrednost(QStringLiteral("WRITE"), kOpsti, QStringLiteral("PotvrdaMeso"), report);
    }
    Varijanta v;
    v.report = report;
    v.naslov = ddr ? QStringLiteral("Potvrda o ispravnosti proizvoda od mesa - prijemna lista")
                   : QStringLiteral("Potvrda o ispravnosti mesnih proizvoda");
    v.pogledPotvrde = true;
    stampajVarijantu(v);
}

void Faktura::KnjiznoOdobrenje()
{
    Varijanta v;
    v.report = QStringLiteral("KnjiznoOdobrenje");
    v.naslov = QStringLiteral("Knjižno odobrenje");
    v.subreport = true;
    stampajVarijantu(v);
}

void Faktura::StampaZapisHasap(const QDate& datum)
{
    auto* w = new reports::frmIzvestaji;
    w->Prikaz(QStringLiteral("ZapisRobeHasap"), nullptr,
              QStringLiteral("Datum = '") + datum.toString(QStringLiteral("yyyy-MM-dd")) + u'\'', m_faktureXml, false,
              false, 1);
    w->otpusti();
}

} // namespace vrk::invoicing
