// What the invoice object does while its report renders: at the start the
// print options, the packaging and VAT sub-reports, a page per document of
// a selection and the amount in words; per detail line the stock marker of
// a line that takes the whole stock.
#include "invoicing/engine/Faktura.h"

#include "core/session/AppState.h"
#include "core/session/SerijskaObrada.h"
#include "core/settings/CeneUsluga.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/PdvDokumenta.h"
#include "db/RunState.h"
#include "platform/ado/Recordset.h"
#include "reports/engine/Lexer.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "reports/engine/ReportSection.h"
#include "reports/engine/Value.h"

#include <cmath>

namespace vrk::invoicing {

namespace {

// The footer of the first group: it closes one document of the layout.
constexpr int kSekcijaDokumenta = 6;

int godina()
{
    return app::appState().Godina.trimmed().toInt();
}

} // namespace

void Faktura::vsrPocetak()
{
    reports::Report* r = m_vsr.data();
    if (!r)
        return;
    UcitajOpcijeuVsr(r);

    // A service line is described by its own text, the one its window
    // shows; a line typed without an article has no article name at all.
    if (m_racunUsluge)
        if (reports::ReportField* naziv = r->field(QStringLiteral("Naziv"));
            naziv && naziv->isCalculated() && naziv->text().compare(QLatin1String("NazivArtikla"), Qt::CaseInsensitive) == 0)
            naziv->setText(QStringLiteral("=IIf(Nz(OpisArtikla, \"\") = \"\", NazivArtikla, OpisArtikla)"));

    // A layout that lacks the packaging sub-report ends the adjustments here.
    if (app::prekidaci().Ambalaza && !m_racunUsluge) {
        reports::ReportField* amb = r->field(QStringLiteral("SubreportAmbal"));
        if (!amb || !amb->subreport())
            return;
        amb->visible = m_imaAmbalazu;
        amb->subreport()->setConnection(db::runState().conBaza);
    }

    reports::ReportSection* s = r->section(kSekcijaDokumenta);
    if (s && app::SerijskaObrada())
        s->pageBreak = reports::PageBreak::After;
    if (s && s->scriptText().isEmpty()) {
        try {
            s->setScript(FormirajSlovimaSkript());
        } catch (const reports::SyntaxError&) {
        }
    }

    reports::ReportField* rek = r->field(QStringLiteral("Subreport"));
    if (rek && rek->subreport()) {
        const bool fiskal21 = godina() >= 2021 && m_fiskalizacija;
        QString izvor;
        if (m_racunUsluge) {
            if (fiskal21)
                izvor = QStringLiteral("SELECT * From PorezRacuniUslPDV21 as Racun Where ");
            else if (godina() >= 2013)
                izvor = QStringLiteral("SELECT * From PorezRacuniUslPDV2 as Racun Where ");
            else
                izvor = QStringLiteral("SELECT * From PorezRacuniUslPDV as Racun Where ");
        } else {
            izvor = fiskal21 ? QStringLiteral("Select * From RacuniRekPDV21 Where ")
                             : QStringLiteral("Select * From RacuniRekPDV Where ");
        }
        rek->subreport()->setRecordSource(izvor + m_uslovBroj);
    }
}

void Faktura::vsrZbirDokumenta(int sekcija)
{
    reports::Report* r = m_vsr.data();
    ado::Connection* c = m_konekcija ? m_konekcija : db::runState().conBaza;
    if (!r || !c || sekcija != kSekcijaDokumenta)
        return;
    // Goods lines in Racun, service lines in RacunU; other tables keep the
    // layout's own sums.
    const QString tabela = m_racunUsluge ? QStringLiteral("RacunU") : QStringLiteral("Racun");
    if (m_tabela.compare(tabela, Qt::CaseInsensitive) != 0)
        return;
    const char* const imena[] = {"FUkupno", "FRabat", "FPorez", "FSvega"};
    if (m_izrazZbira.isEmpty())
        for (const char* ime : imena)
            if (reports::ReportField* f = r->field(QString::fromLatin1(ime)))
                m_izrazZbira << std::make_pair(QString::fromLatin1(ime), f->text());
    for (const auto& [ime, izraz] : m_izrazZbira)
        if (reports::ReportField* f = r->field(ime))
            f->setText(izraz);

    reports::ReportField* fBroj = r->field(QStringLiteral("lblBroj"));
    if (!fBroj)
        return;
    bool ok = false;
    // The detail's number field still holds the document's last line.
    const qint32 broj = fBroj->value().toVariant().toInt(&ok);
    if (!ok)
        return;
    const bool iznosRabata =
        !m_racunUsluge && MojModul::PostojiPolje(db::catalogColumns(*c, tabela), QStringLiteral("IznosRabata"));
    const auto d = db::PdvDokumenta::procitaj(*c, tabela, broj, iznosRabata ? QStringLiteral("IznosRabata") : QString(),
                                              {}, {}, m_racunUsluge ? app::ceneUsluga() : db::CeneDokumenta::BezPdv);
    if (!d || d->prazan())
        return;
    // The totals become literals of the footer's fields before the section's
    // script (the amount in words reads FSvega) and its fields are worked out.
    const Money zbirovi[] = {d->iznos(), d->rabat(), d->porez(), d->ukupno()};
    for (int i = 0; i < 4; ++i)
        if (reports::ReportField* f = r->field(QString::fromLatin1(imena[i]))) {
            f->setText(QLatin1Char('=') + zbirovi[i].toString(2));
            f->setCalculated(true);
        }
}

void Faktura::vsrFormatSekcije(int sekcija)
{
    if (!app::opcije().OpcijaOmra)
        return;
    reports::Report* r = m_vsr.data();
    if (!r)
        return;
    reports::ReportField* marker = r->field(QStringLiteral("lblMarkerZal"));
    auto sakrij = [marker] {
        if (marker)
            marker->visible = false;
    };
    reports::ReportField* fBroj = r->field(QStringLiteral("lblBroj"));
    reports::ReportField* fRed = r->field(QStringLiteral("lblRedBroj"));
    if (!fBroj) {
        sakrij();
        return;
    }
    bool ok = false;
    const qint32 broj = fBroj->value().toVariant().toInt(&ok);
    if (!ok) {
        sakrij();
        return;
    }
    ado::Recordset* z = m_rsZalihe.get();
    if (sekcija != 0 || !z || !z->isOpen())
        return;
    const QString filter = QStringLiteral("Broj = %1").arg(broj);
    if (z->eof() || z->value(QStringLiteral("Broj")).toInt() != broj) {
        z->clearFilter();
        z->setFilter(filter);
    }
    if (!fRed) {
        sakrij();
        return;
    }
    const QVariant red = fRed->value().toVariant();
    const qint32 redBroj = red.toInt(&ok);
    if (!ok) {
        sakrij();
        return;
    }
    if (z->eof() || z->value(QStringLiteral("RedBroj")).toInt() != redBroj) {
        z->moveFirst();
        if (!z->find(QStringLiteral("RedBroj = %1").arg(redBroj), 0, ado::SearchDirection::Forward,
                     ado::FindStart::Current))
            return;
    }
    if (marker)
        marker->visible = z->value(QStringLiteral("Kolicina")).toDouble() >= z->value(QStringLiteral("Zalihe")).toDouble();
    z->moveNext();
    if (z->eof() && z->recordCount() > 0)
        z->moveLast();
}

} // namespace vrk::invoicing
