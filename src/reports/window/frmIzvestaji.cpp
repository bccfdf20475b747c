/*
 * Shows a print document in a preview window and sends it to a printer. The window owns one
 * Document that is used from two sides: m_vp writes tables and text into it, and the preview
 * widget vp displays it. PrintTable and PrintRecordset follow the same path: check for a printer,
 * show the window if asked, set up the page, start, write, end, then hand the document to the
 * preview and perhaps print it. stampaj does the printing, through either an installed function or
 * QPrinter. The MojModul functions at the end wrap this for callers who have no window, and they
 * also decide how long the window lives.
 */
#include "reports/window/frmIzvestaji.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/ProzorNapred.h"
#include "reports/engine/Document.h"
#include "reports/engine/ReportPrinting.h"
#include "reports/engine/TableDocument.h"
#include "reports/preview/PreviewWidget.h"
#include "reports/window/TabeleZaStampu.h"
#include "reports/window/frmIzvestajiStanje.h"
#include "reports/window/frmPrint.h"
#include "reports/engine/Report.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/StampaTabele.h"

#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::reports {

namespace {

// One function shared by all windows, created empty on first use. While it is empty, printing goes
// through QPrinter.
frmIzvestaji::Stampac& ugradjeniStampac()
{
    static frmIzvestaji::Stampac s;
    return s;
}

constexpr int kVbOkOnly = 0;

} // namespace

QString porukaNemaStampaca()
{
    return QStringLiteral("Ni jedan štampač nije instaliran. Da bi štampali prvo morate instalirati barem jedan štampač");
}

// m_vp is built over *m_doc, so what is written through it ends up in the document that
// prikaziDokument() gives to the preview.
frmIzvestaji::frmIzvestaji(QWidget* parent)
    : QWidget(parent), m_doc(std::make_shared<Document>()), m_vp(std::make_unique<TableDocument>(*m_doc)),
      d(std::make_unique<Imenovani>())
{
    setObjectName(QStringLiteral("frmIzvestaji"));
    setWindowTitle(QStringLiteral("Izvestaji"));

    auto* picVrh = new QWidget(this);
    picVrh->setObjectName(QStringLiteral("picVrh"));
    auto* vrh = new QHBoxLayout(picVrh);
    vrh->setContentsMargins(4, 2, 4, 2);
    cmdPrint = new QToolButton(picVrh);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setText(QStringLiteral("&Stampa"));
    cmdPrint->setToolButtonStyle(Qt::ToolButtonTextOnly);
    vrh->addWidget(cmdPrint);
    connect(cmdPrint, &QToolButton::clicked, this, [this] { Stampaj(); });
    // The position in this array is the argument PromeniZum gets, so the order of the entries
    // matters.
    static const char* const zum[3][2] = {{"+", "Uvećaj pogled"}, {"-", "Smanji pogled"}, {"*", "Smesti celu stranu po širini"}};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QToolButton(picVrh);
        b->setObjectName(QStringLiteral("cmdZoom_%1").arg(i));
        b->setText(QString::fromUtf8(zum[i][0]));
        b->setToolTip(QString::fromUtf8(zum[i][1]));
        vrh->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, i] { PromeniZum(i); });
        d->cmdZoom[i] = b;
    }
    vrh->addSpacing(8);
    // Here too the index is what counts: it is passed to PomeriStranu as the kind of move.
    static const char* const strane[4][2] = {
        {"|<", "Prva strana u pregledu"}, {"<", "Prethodna strana"}, {">", "Naredna strana"}, {">|", "Poslednja strana"}};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(picVrh);
        b->setObjectName(QStringLiteral("cmdPage_%1").arg(i));
        b->setText(QString::fromUtf8(strane[i][0]));
        b->setToolTip(QString::fromUtf8(strane[i][1]));
        vrh->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, i] { PomeriStranu(i); });
        d->cmdPage[i] = b;
    }
    vrh->addStretch(1);
    cmdStop = new QToolButton(picVrh);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdStop->setText(QStringLiteral("&Izlaz"));
    vrh->addWidget(cmdStop);
    connect(cmdStop, &QToolButton::clicked, this, [this] { izlaz(); });

    vp = new PreviewWidget(this);
    vp->setObjectName(QStringLiteral("vp"));
    vp->installEventFilter(this);
    // In a Qt scroll area mouse and wheel events go to the viewport and not to the widget itself,
    // so both are filtered.
    vp->viewport()->installEventFilter(this);
    connect(vp, &PreviewWidget::pageChanged, this, [this] { osveziStranu(); });
    connect(vp, &PreviewWidget::zoomChanged, this, [this] { osveziZum(); });
    // The buttons are filtered as well, so this window also sees the events that arrive while one
    // of them has the focus.
    for (QWidget* w : {static_cast<QWidget*>(cmdPrint), static_cast<QWidget*>(d->cmdZoom[0]),
                       static_cast<QWidget*>(d->cmdZoom[1]), static_cast<QWidget*>(d->cmdZoom[2]),
                       static_cast<QWidget*>(d->cmdPage[0]), static_cast<QWidget*>(d->cmdPage[1]),
                       static_cast<QWidget*>(d->cmdPage[2]), static_cast<QWidget*>(d->cmdPage[3])})
        w->installEventFilter(this);

    sbPreview = new QStatusBar(this);
    sbPreview->setObjectName(QStringLiteral("sbPreview"));
    sbPreview->setSizeGripEnabled(false);
    // The array counts from 0, but the object names and panel() count from 1. Only the first panel
    // stretches; the other two take the room their text needs.
    for (int i = 0; i < 3; ++i) {
        m_panel[i] = new QLabel(sbPreview);
        m_panel[i]->setObjectName(QStringLiteral("panel%1").arg(i + 1));
        m_panel[i]->installEventFilter(this);
        sbPreview->addWidget(m_panel[i], i == 0 ? 1 : 0);
    }

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    napraviMeni();
    l->setMenuBar(m_meni);
    l->addWidget(picVrh);
    l->addWidget(vp, 1);
    l->addWidget(sbPreview);
    // Never smaller than 6700 x 3500 twips.
    setMinimumSize(6700 / 15, 3500 / 15);
    resize(900, 700);
}

frmIzvestaji::~frmIzvestaji()
{
    // A report still running is told to stop before the window's members are destroyed.
    if (d->izvestaj && d->izvestaj->isBusy())
        d->izvestaj->cancel();
}

// Replaces the printing function for every window at once. Passing an empty one brings back
// printing through QPrinter.
void frmIzvestaji::postaviStampac(Stampac stampac)
{
    ugradjeniStampac() = std::move(stampac);
}

// An installed function counts as a printer, so the system is not asked in that case.
bool frmIzvestaji::imaStampac()
{
    return bool(ugradjeniStampac()) || hasPrinter();
}

TableDocument& frmIzvestaji::dokument()
{
    return *m_vp;
}

QString frmIzvestaji::imeIzvestaja() const
{
    return m_imeIzvestaja;
}

void frmIzvestaji::setImeIzvestaja(const QString& ime)
{
    m_imeIzvestaja = ime;
}

// Panels are numbered 1 to 3; any other number gives an empty string.
QString frmIzvestaji::panel(int broj) const
{
    return broj >= 1 && broj <= 3 ? m_panel[broj - 1]->text() : QString();
}

// A number outside 1 to 3 is ignored.
void frmIzvestaji::postaviPanel(int broj, const QString& tekst)
{
    if (broj >= 1 && broj <= 3)
        m_panel[broj - 1]->setText(tekst);
}

// Call it after the document has been ended. It goes to the first page and refreshes the page and
// zoom displays directly, without relying on the preview's signals.
void frmIzvestaji::prikaziDokument()
{
    vp->setDocument(m_doc);
    vp->firstPage();
    osveziStranu();
    osveziZum();
}

// The modality is chosen only while the window is hidden, because Qt does not apply a change to a
// window already on screen until it is hidden and shown again.
bool frmIzvestaji::prikazi()
{
    // Opened from a modal dialog the preview would take no clicks until the
    // dialog closed: there it is modal itself, above the dialog; anywhere
    // else it is not.
    if (!isVisible())
        setWindowModality(vrk::otvorenModalniDijalog(this) ? Qt::ApplicationModal : Qt::NonModal);
    show();
    vrk::prozorNapred(this);
    return isVisible();
}

// Prints the current document and returns true only if printing went through; a missing printer
// and a cancelled dialog both give false. Panel 1 shows a message meanwhile.
bool frmIzvestaji::stampaj(bool dialog)
{
    if (!imaStampac()) {
        MojModul::PrikaziPoruku(porukaNemaStampaca(), kVbOkOnly);
        return false;
    }
    // Kept so that the panel gets its earlier text back, whatever the outcome.
    const QString pre = panel(1);
    postaviPanel(1, QStringLiteral("Štampa izveštaja u toku, pritisni Esc ili Cancel dugme za prekid"));
    bool ok = false;
    if (ugradjeniStampac()) {
        // The installed function replaces everything in the other branch: it gets the number of
        // copies and the dialog flag, but not the chosen printer name or the economical setting.
        ok = ugradjeniStampac()(*m_doc, d->kopije, dialog);
    } else {
        QPrinter printer(QPrinter::HighResolution);
        // With no printer chosen in frmPrint, QPrinter keeps the system's default one.
        if (!frmPrint::izabraniStampac().isEmpty())
            printer.setPrinterName(frmPrint::izabraniStampac());
        printer.setCopyCount(d->kopije);
        if (d->ekonomicno) {
            // Economical print: draft resolution, no colour.
            printer.setResolution(150);
            printer.setColorMode(QPrinter::GrayScale);
        }
        // Without a dialog nothing can be refused, so printing goes straight on.
        ok = true;
        if (dialog) {
            // The dialog works on the same printer object, so it opens with the values set above
            // and the user's changes replace them.
            QPrintDialog dlg(&printer, this);
            ok = dlg.exec() == QDialog::Accepted;
        }
        if (ok)
            ok = printDocument(*m_doc, printer, nullptr);
    }
    postaviPanel(1, pre);
    return ok;
}

void frmIzvestaji::Stampaj()
{
    stampaj(true);
}

bool frmIzvestaji::stampajBezDijaloga()
{
    return stampaj(false);
}

// Sets the page, header and footer, and has to run before start(). It only ever turns the page to
// landscape; false leaves the orientation as it was.
void frmIzvestaji::pripremiStranu(bool landscape)
{
    // This local d hides the member d for the rest of the method; PrintTable and PrintRecordset do
    // the same.
    TableDocument& d = *m_vp;
    if (landscape)
        d.page.landscape = true;
    d.page.marginTop = 850;
    d.page.marginBottom = 1120;
    d.lineColor = qRgb(190, 190, 190);
    d.header = vrk::app::appState().NazivFirme;
    d.footer = MojModul::NapomenaStampe() + QStringLiteral("||Strana %d");
}

// Builds the whole document from a grid: title, description, blank paragraph, table. Empty texts
// are left out, and a null grid gives a document without a table.
void frmIzvestaji::PrintTable(DataGrid* mTabela, const QString& sNaslov, bool Ekran0, int Orjentacija,
                              const QString& OpisDokumenta)
{
    // Screen and files work without a printer; only printing needs one.
    if (!Ekran0 && !imaStampac()) {
        MojModul::PrikaziPoruku(porukaNemaStampaca(), kVbOkOnly);
        return;
    }
    Ekran = Ekran0;
    m_imeIzvestaja = sNaslov;
    // The window comes up before the document is built, so the progress texts that grid() sets
    // have panels on screen.
    if (Ekran)
        prikazi();
    TableDocument& d = *m_vp;
    // The page turns before the document starts, so the title's page turns too.
    const bool siroka = mTabela && mTabela->columnCount() > 15;
    // columnCount() includes hidden columns. Sixteen columns turn the page even when Orjentacija
    // is 0, fifteen do not.
    pripremiStranu(Orjentacija != 0 || siroka);
    d.font.name = QStringLiteral("Tahoma");
    d.headerFont.name = QStringLiteral("Arial Narrow");
    d.headerFont.size = 8;
    d.font.size = 9;
    d.start();
    // Tells grid() that the document is under way, so it leaves the page orientation alone until
    // end().
    m_zapocet = true;
    if (!sNaslov.isEmpty()) {
        d.font.size = 12;
        d.font.bold = true;
        d.paragraph(sNaslov);
    }
    if (!OpisDokumenta.isEmpty()) {
        d.font.size = 8;
        d.font.bold = false;
        d.paragraph(OpisDokumenta);
    }
    // The font goes back to regular size 9 before the table is added, since the title and the
    // description have changed it.
    d.font.size = 9;
    d.font.bold = false;
    d.paragraph(QString());
    if (mTabela)
        grid(mTabela, false);
    d.end();
    m_zapocet = false;
    prikaziDokument();
    // Without the screen the window was not shown by this call, and the print dialog opens
    // straight away.
    if (!Ekran)
        Stampaj();
}

// Takes the same steps as PrintTable, but only Orjentacija turns the page; the number of fields
// plays no part. A null recordset leaves just the title.
void frmIzvestaji::PrintRecordset(ado::Recordset* rs, const QString& sNaslov, bool Ekran0, int Orjentacija)
{
    if (!Ekran0 && !imaStampac()) {
        MojModul::PrikaziPoruku(porukaNemaStampaca(), kVbOkOnly);
        return;
    }
    Ekran = Ekran0;
    m_imeIzvestaja = sNaslov;
    if (Ekran)
        prikazi();
    TableDocument& d = *m_vp;
    pripremiStranu(Orjentacija != 0);
    d.font.name = QStringLiteral("Arial");
    d.headerFont.name = QStringLiteral("Arial");
    d.headerFont.size = 7;
    d.font.size = 11;
    d.start();
    m_zapocet = true;
    if (!sNaslov.isEmpty()) {
        d.font.bold = true;
        d.paragraph(sNaslov);
    }
    d.font.size = 7;
    d.font.bold = false;
    d.paragraph(QString());
    // The 0 means that row heights are not limited.
    if (rs)
        RenderRecordset(d, *rs, 0);
    d.end();
    m_zapocet = false;
    prikaziDokument();
    if (!Ekran)
        Stampaj();
}

// Adds a grid to the document, either from PrintTable or for a caller who writes the document step
// by step. The orientation follows bPortraitOrijentation only for grids of more than 15 columns,
// and only while m_zapocet is not set.
void frmIzvestaji::grid(DataGrid* grd, bool bPortraitOrijentation)
{
    if (!grd)
        return;
    if (grd->columnCount() > 15 && !m_zapocet)
        m_vp->page.landscape = !bPortraitOrijentation;
    postaviPanel(1, QStringLiteral("Sačekajte pretvaram tabelu u izveštaj za štampu ..."));
    grd->moveFirst();
    // Panel 2 shows the running count of rows read.
    const GridZaStampu t = procitajGrid(*grd, [this](int n) { postaviPanel(2, QString::number(n)); });
    dodajTabeluGrida(*m_vp, t);
}

void frmIzvestaji::RenderRecordset(TableDocument& vp, ado::Recordset& rs, double maxh)
{
    // The full qualification is required: the bare name would find this member and call it without
    // end.
    vrk::reports::RenderRecordset(vp, rs, maxh);
}

// Until this has been called, the grid module does not have StampajTabelu as its table printer.
void registrujStampuTabela()
{
    MojModulGrid::postaviStampacTabele(&MojModul::StampajTabelu);
}

} // namespace vrk::reports

namespace MojModul {

void StampajTabelu(vrk::DataGrid* tabela, const QString& naslov, bool ekran, int orjentacija,
                   const QString& opisDokumenta)
{
    // The window has no parent. If shown, it deletes itself when the user closes it; if never
    // shown, no close will come, so it is deleted below. That covers direct printing and the early
    // return when there is no printer.
    auto* f = new vrk::reports::frmIzvestaji;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->PrintTable(tabela, naslov, ekran, orjentacija, opisDokumenta);
    // Only a shown window stays; the user closes it.
    if (!f->isVisible())
        delete f;
}

void StampajRecordset(vrk::ado::Recordset* rs, const QString& naslov, bool ekran, int orjentacija)
{
    // The window's lifetime follows the same rule as in StampajTabelu.
    auto* f = new vrk::reports::frmIzvestaji;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->PrintRecordset(rs, naslov, ekran, orjentacija);
    if (!f->isVisible())
        delete f;
}

QString NapomenaStampe()
{
    const QString podrazumevana = QStringLiteral("Odštampano iz knjigovodstvenog programa");
    const QString s = IniVrednost(QStringLiteral("GET"), QStringLiteral("Stampa"), QStringLiteral("NapomenaPodnozja"),
                                  podrazumevana);
    // An empty setting and the error value both fall back to the default text, so storing an empty
    // note does not remove it from the footer.
    return s.isEmpty() || s == QStringView(kErrorKeyValue) ? podrazumevana : s;
}

} // namespace MojModul
