// The export of the ageing or due-date list to a workbook and the prints of
// the list and of the offset proposal.  Neither changes the window's state.
#include "openitems/forms/frmIosSpec.h"

#include "core/launch/PokreniFajl.h"
#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/settings/IzvozniFolder.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/export/XlsxRadniList.h"
#include "ui/grid/ooGrid.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <optional>
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>

namespace vrk::openitems {

using namespace vrk::izvoz;

namespace {

// Columns count from 1, so these are the sheet's letters A, D, E and P. The three rows above the
// header belong to the title block.
constexpr int kA = 1, kD = 4, kE = 5, kP = 16;
constexpr int kRedZaglavlja = 4;

// Holds the one replaceable writer for all windows. It is created on first use with the writer
// that saves the sheet itself.
frmIosSpec::PisacXlsx& pisac()
{
    static frmIosSpec::PisacXlsx p = [](const XlsxRadniList& l, const QString& putanja, QString* greska) {
        return l.zapisi(putanja, greska);
    };
    return p;
}

// Amounts go to the sheet as numbers to the cent, halves to the even one.
QVariant naCent(const QVariant& v)
{
    // An absent or unreadable amount gives an empty cell here, not a zero.
    const std::optional<Money> m = MojModul::ProcitajIznos(v);
    if (!m)
        return QVariant();
    return m->rounded(2, Rounding::HalfEven).toDouble();
}

// Ties the wait cursor to a scope, so that each early return restores it. Qt stacks override
// cursors, so each set needs exactly one restore.
struct Pokazivac
{
    Pokazivac() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Pokazivac() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// An empty function brings the default writer back, so the holder never contains one that can't be
// called.
void frmIosSpec::postaviPisacXlsx(PisacXlsx p)
{
    pisac() = p ? std::move(p) : PisacXlsx([](const XlsxRadniList& l, const QString& putanja, QString* greska) {
        return l.zapisi(putanja, greska);
    });
}

// Lays out the sheet from the window's stored state alone: title, header, one row per partner,
// then the totals that Saberi left in m_ukupno. The variable r always stands on the next row to
// write, and after the loop it is the total row.
void frmIosSpec::napraviList(XlsxRadniList& l, bool dodatni) const
{
    l.pejzaz(true);
    // The header row is repeated on each printed page.
    l.ponoviRedove(kRedZaglavlja, kRedZaglavlja);
    // The title block, centred both ways.
    XlsxStil naslov;
    naslov.horizontalno = Horizontalno::Centar;
    naslov.vertikalno = Vertikalno::Centar;
    naslov.prelom = false;
    naslov.velicina = 18;
    l.stil({1, kA, 3, kP}, naslov);
    l.spoji({1, kA, 3, kP});
    l.upisi(1, kA, QStringLiteral("Specifikacija"));
    l.upisi(2, kA, m_uslov);

    l.sirinaKolone(1, 7);
    l.sirinaKolone(2, 30);
    l.sirinaKolone(3, 10);
    for (int k = kD; k <= kP; ++k)
        l.sirinaKolone(k, 8);

    const QStringList zaglavlje{QStringLiteral("Partner"),   QStringLiteral("Naziv firme"), QStringLiteral("Mjesto"),
                                QStringLiteral("Telefon"),   QStringLiteral("Duguje"),      QStringLiteral("Potrazuje"),
                                QStringLiteral("Saldo"),     QStringLiteral("Nedospjelo"),  QStringLiteral("Dospjelo")};
    for (int k = 0; k < zaglavlje.size(); ++k)
        l.upisi(kRedZaglavlja, k + 1, zaglavlje[k]);
    // Columns 10 to 15 take the six limits, and column 16 repeats the last one as the open-ended
    // class: with 180 as the last limit, Do 180 is followed by Preko 180.
    for (int k = 0; k < 6; ++k)
        l.upisi(kRedZaglavlja, 10 + k, QStringLiteral("Do %1").arg(m_granice[size_t(k)]));
    l.upisi(kRedZaglavlja, kP, QStringLiteral("Preko %1").arg(m_granice[5]));
    l.linija({kRedZaglavlja, kA, kRedZaglavlja, kP}, Ivica::Donja, Linija::Srednja);
    l.linija({kRedZaglavlja, kA, kRedZaglavlja, kP}, Ivica::Gornja, Linija::Srednja);

    int r = kRedZaglavlja + 1;
    // The answer about commercial terms changes only the spacing: with it, three partners stand on
    // rows 5, 7 and 9 with the total on 11; without it, on 5, 6 and 7 with the total on 8.
    const int korak = dodatni ? 2 : 1;
    const bool ima = m_rs && m_rs->isOpen() && m_rs->recordCount() > 0;
    if (ima) {
        // Every row, whatever the list's filter or order.
        auto c = m_rs->clone();
        if (c) {
            c->clearFilter();
            const int polja = std::min(16, c->fieldCount());
            for (bool dalje = c->moveFirst(); dalje && !c->eof(); c->moveNext()) {
                for (int i = 1; i <= polja; ++i) {
                    const QVariant v = c->value(i - 1);
                    // The partner code is written as text, so a code such as 0012 keeps its
                    // leading zeros. Fields 2 to 4 go in as they are, and from the fifth on they
                    // are amounts.
                    if (i == 1)
                        l.upisi(r, i, v.isNull() ? QVariant() : QVariant(MojModul::NzTekst(v)));
                    else if (i <= 4)
                        l.upisi(r, i, v);
                    else
                        l.upisi(r, i, naCent(v));
                }
                r += korak;
            }
        }
    }
    // Column formats over the header, the data and the total row: the
    // partner codes as text, everything at 8 points.
    const int kraj = ima ? r : kRedZaglavlja;
    XlsxStil sitno;
    sitno.velicina = 8;
    l.stil({kRedZaglavlja, kA, kraj, kP}, sitno);
    XlsxStil tekst;
    tekst.format = QStringLiteral("@");
    l.stil({kRedZaglavlja, kA, kraj, kA}, tekst);
    if (!ima)
        return;
    l.linija({r, kA, r, kP}, Ivica::Gornja, Linija::Srednja);
    l.upisi(r, kD, QStringLiteral("UKUPNO:"));
    // Each total is rounded once, from the unrounded sum, so it can differ by a cent from the
    // cells above it: two amounts of 0.005 show as 0.00 each but total 0.01.
    for (int i = 0; i < 12; ++i)
        l.upisi(r, kE + i, m_ukupno[size_t(i)].rounded(2, Rounding::HalfEven).toDouble());
}

// Tries the workbook first and falls back to exporting the grid when there is no folder or the
// writer fails. The offset list is refused here too, because the method is public and can be
// called without the button.
void frmIosSpec::ExportUExcel()
{
    if (m_komp)
        return;
    // No is the default button, so pressing Enter exports without the extra spacing.
    const bool dodatni = showMessage(QStringLiteral("Export dodatnih komercijalnih uslova za partnere"),
                                     MsgYesNo | MsgDefaultButton2)
                         == MsgYes;
    // An optional lets the wait cursor end before the scope does: it must be gone by the time the
    // file is opened or a message waits for an answer.
    std::optional<Pokazivac> pokazivac(std::in_place);
    XlsxRadniList l;
    napraviList(l, dodatni);
    const QString folder = app::IzvozniFolder();
    QString greska;
    QString cilj;
    bool ok = !folder.isEmpty();
    if (ok) {
        // Every export its own file: one still open in the spreadsheet
        // program is never written over.
        cilj = QDir(folder).filePath(QStringLiteral("Specifikacija")
                                     + QDateTime::currentDateTime().toString(QStringLiteral("_yyyyMMdd_hhmmss_zzz"))
                                     + QStringLiteral(".xlsx"));
        ok = pisac()(l, cilj, &greska);
    }
    pokazivac.reset();
    if (ok) {
        MojModul::OtvoriIzvezeniFajl(cilj);
        return;
    }
    // The workbook could not be made: the grid as a spreadsheet document.
    ooGrid oo;
    // This path takes the grid itself, not the sheet built above. The message appears when the
    // other program is absent and also when its export fails.
    if (!oo.ooPostoji() || !oo.ExportToOo(grid, QStringLiteral("Specifikacija")))
        showMessage(QStringLiteral("Excel nije instaliran ili ga je sad nemoguce otvoriti"), MsgInformation);
}

void frmIosSpec::Stampa() { stampaj(m_komp ? QStringLiteral("Kompenzacija") : QStringLiteral("Specifikacija")); }

void frmIosSpec::ProsireniIzvestaj()
{
    if (!m_komp)
        stampaj(QStringLiteral("SpecifikacijaZARN"));
}

// One routine serves three reports: the mode decides which parameters are filled, and the name
// passed in selects the layout. The wait cursor lasts until the report has been handed its data.
void frmIosSpec::stampaj(const QString& izvestaj)
{
    if (!m_rs || !m_rs->isOpen())
        return;
    Pokazivac pokazivac;
    auto* w = new reports::frmIzvestaji;
    if (m_komp) {
        w->NaslovDokumenta = QStringLiteral("Predlog međusobnog prebijanja - kompenzacije");
        master::Partner* p = master::cPartner();
        if (p)
            w->ParametarDodaj(QStringLiteral("lblNazivFirme"), p->NazivPartnera());
        // A partner field that cannot be read leaves its parameter out.
        ado::Recordset* prs = p ? p->Recordset() : nullptr;
        // Address fields are read only while the partner's record set stands on a row; otherwise
        // the report gets the name without them.
        const bool naRedu = prs && prs->isOpen() && !prs->eof() && !prs->bof();
        const std::pair<const char*, const char*> polja[] = {{"lblUlica", "Ulica"},         {"lblMesto", "Mesto"},
                                                             {"lblBrojPoste", "BrojPoste"}, {"lblPib", "PIB"},
                                                             {"lblZR", "ZiroRacun"}};
        for (const auto& [parametar, polje] : polja)
            if (naRedu && prs->field(QLatin1String(polje)).isValid())
                w->ParametarDodaj(QLatin1String(parametar), MojModul::NzTekst(prs->value(QLatin1String(polje))));
        const app::AppState& f = app::appState();
        w->ParametarDodaj(QStringLiteral("lblpNazivFirme"), f.NazivFirme);
        w->ParametarDodaj(QStringLiteral("lblpUlica"), f.AdresaFirme);
        w->ParametarDodaj(QStringLiteral("lblpMesto"), f.MestoFirme);
        w->ParametarDodaj(QStringLiteral("lblpBrojPoste"), 0);
        w->ParametarDodaj(QStringLiteral("lblpPib"), f.PibFirme);
        w->ParametarDodaj(QStringLiteral("lblpZR"), f.ZiroRacunFirme);
    } else {
        w->NaslovDokumenta = m_naslov;
        // Only the first two limits are passed on: 30 and 60 give Do 30, Do 60 and Preko 60.
        w->ParametarDodaj(QStringLiteral("lblDo30"), QStringLiteral("Do %1").arg(m_granice[0]));
        w->ParametarDodaj(QStringLiteral("lblDo60"), QStringLiteral("Do %1").arg(m_granice[1]));
        w->ParametarDodaj(QStringLiteral("lblPreko60"), QStringLiteral("Preko %1").arg(m_granice[1]));
        // The caller's own condition text wins; the partner range is spelled out only when there
        // is none, and with neither the report's condition is not set.
        if (!m_uslov.isEmpty())
            w->UslovDokumenta = m_uslov;
        else if (!m_odPart.isEmpty())
            w->UslovDokumenta = QStringLiteral("od partnera: ") + m_odPart + QStringLiteral(" do ") + m_doPart;
    }
    // The report reads its own cursor over the rows the list shows, in the
    // list's order; the rows live as long as the report window.
    std::shared_ptr<ado::Recordset> podaci(m_rs->clone());
    if (podaci) {
        if (m_rs->hasFilter())
            podaci->setFilter(m_rs->filter());
        if (!m_rs->sort().isEmpty())
            podaci->setSort(m_rs->sort());
        // The handler's body is empty on purpose: its captured copy of podaci keeps the rows alive
        // until the report window is destroyed. Without it they would go when this method returns,
        // while the report still holds the plain pointer.
        QObject::connect(w, &QObject::destroyed, [podaci] {});
    }
    w->Prikaz(izvestaj, podaci.get(), QString(), QStringLiteral("Finansijsko.xml"), false, false, 0);
    // An empty list still opens its report; the status line only tells the user why it has no
    // rows.
    if (m_rs->recordCount() == 0)
        app::statusText(QStringLiteral("Nema podataka za prikaz"));
    w->otpusti();
}

} // namespace vrk::openitems
