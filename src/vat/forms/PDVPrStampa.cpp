/*
 * Lays out the VAT calculation of a period as a report page and opens it in a preview window. The
 * public entry points at the end choose the one-rate or two-rate layout and pass the date texts to
 * a helper, which creates the window, has StampajObracun fill its document and shows it only on
 * success. The connection comes from the run state and the business year and firm data from the
 * application state, so both must be set beforehand.
 */
#include "vat/forms/PDVPrStampa.h"

#include "core/session/AppState.h"
#include "core/util/StopaPdv.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "reports/engine/TableDocument.h"
#include "reports/window/frmIzvestaji.h"
#include "vat/ObracunPoreza.h"

#include <QtGui/QFontDatabase>

namespace PDVPr {

std::function<QDate()> danasObracuna = [] { return QDate::currentDate(); };

namespace {

using vrk::reports::FontSpec;

// The rate of a tariff on the period's last day; the rate the layout was
// made for when the dated rates are not kept.
int stopa(const QString& tarifa, const QDate& dan, int inace)
{
    if (!MojModul::PostojiTabela(QStringLiteral("TarifeStope")))
        return inace;
    bool ok = false;
    const vrk::Money m = Module1::DajStopuPdv(tarifa, QDateTime(dan, QTime(0, 0)), &ok);
    // A failed lookup or a zero rate gives the fallback. Adding 0.5 before truncation rounds to a
    // whole percent, so 7.5 becomes 8.
    return ok && m != vrk::Money() ? int(m.toDouble() + 0.5) : inace;
}

void prikazi(const QString& od, const QString& doDatuma, bool dvaStope)
{
    auto* f = new vrk::reports::frmIzvestaji;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->Ekran = true;
    if (!StampajObracun(f->dokument(), od, doDatuma, dvaStope)) {
        // The window has not been shown here, so no close event would trigger WA_DeleteOnClose.
        delete f;
        return;
    }
    f->show();
    f->prikaziDokument();
}

} // namespace

bool StampajObracun(vrk::reports::TableDocument& d, const QString& od, const QString& doDatuma, bool dvaStope)
{
    auto* con = vrk::db::runState().conBaza;
    const QString godina = vrk::app::appState().Godina;
    vrk::vat::PeriodObracuna p;
    vrk::vat::SumeObracuna s;
    // The order matters: con is tested before it is dereferenced, and p is filled before CitajSume
    // reads it. A failure returns before anything is written to d.
    if (!con || !vrk::vat::PeriodIzTeksta(od, doDatuma, godina, danasObracuna(), p)
        || !vrk::vat::CitajSume(*con, p, dvaStope, godina, s))
        return false;
    const auto& a = vrk::app::appState();
    // The labels below are padded with spaces to align their colons, which needs a fixed-pitch
    // font.
    const QString fiksni = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    d.page.landscape = false;
    d.page.marginLeft = d.page.marginRight = 567;
    d.font = FontSpec{fiksni, 11, true};
    d.start();
    d.paragraph(QStringLiteral("Poreski obveznik : ") + a.NazivFirme);
    d.font.bold = false;
    d.paragraph(QStringLiteral("Adresa           : ") + a.MestoFirme + QStringLiteral(", ") + a.AdresaFirme);
    d.paragraph(QStringLiteral("Šifra djelatnosti: ") + a.SifraDelatnosti);
    d.paragraph(QStringLiteral("Matični Broj     : ") + a.MaticniBrojFirme);
    d.paragraph(QString());
    d.font = FontSpec{QStringLiteral("Tahoma"), 14, true};
    d.paragraph(QStringLiteral("OBRAČUN POREZA NA DODATU VRIJEDNOST"));
    d.font.size = 10;
    d.paragraph(QStringLiteral("period: ") + od + QLatin1Char(' ') + doDatuma);
    d.paragraph(QString());
    d.font = FontSpec{fiksni, 11, false};
    const QDate dan = p.doDatuma.isValid() ? p.doDatuma : p.od;
    const auto redovi = vrk::vat::RedoviObracuna(s, dvaStope, stopa(QStringLiteral("P1"), dan, 17),
                                                 stopa(QStringLiteral("P2"), dan, 7), stopa(QStringLiteral("P5"), dan, 15));
    for (const auto& r : redovi) {
        d.skip(r.razmakPre);
        d.font.bold = r.bold;
        d.paragraph(r.tekst);
    }
    // The last row may have left the font bold.
    d.font.bold = false;
    d.skip(1425);
    d.font.size = 8;
    d.paragraph(QStringLiteral(". "));
    d.end();
    return true;
}

void StampaObracuna(const QString& od, const QString& doDatuma)
{
    // Compared as text, which matches year order for four-digit years; an empty year sorts first
    // and gets the one-rate layout.
    if (vrk::app::appState().Godina >= QLatin1String("2006")) {
        StampaObracuna2006(od, doDatuma);
        return;
    }
    prikazi(od, doDatuma, false);
}

void StampaObracuna2006(const QString& od, const QString& doDatuma)
{
    prikazi(od, doDatuma, true);
}

} // namespace PDVPr
