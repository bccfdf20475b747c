#include "reports/window/frmIzvestaji.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "reports/engine/Document.h"
#include "reports/engine/ReportPrinting.h"
#include "reports/engine/TableDocument.h"
#include "reports/preview/PreviewWidget.h"
#include "reports/window/TabeleZaStampu.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/StampaTabele.h"

#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::reports {

namespace {

frmIzvestaji::Stampac& ugradjeniStampac()
{
    static frmIzvestaji::Stampac s;
    return s;
}

bool stampajPrekoDijaloga(const Document& doc)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dlg(&printer);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    return printDocument(doc, printer, nullptr);
}

constexpr int kVbOkOnly = 0;

} // namespace

QString porukaNemaStampaca()
{
    return QStringLiteral("Ni jedan štampač nije instaliran. Da bi štampali prvo morate instalirati barem jedan štampač");
}

frmIzvestaji::frmIzvestaji(QWidget* parent)
    : QWidget(parent), m_doc(std::make_shared<Document>()), m_vp(std::make_unique<TableDocument>(*m_doc))
{
    setObjectName(QStringLiteral("frmIzvestaji"));
    setWindowTitle(QStringLiteral("Izvestaji"));
    auto* alati = new QToolBar(this);
    cmdPrint = new QToolButton(alati);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setText(QStringLiteral("Štampa"));
    cmdPrint->setToolTip(QStringLiteral("Štampa"));
    alati->addWidget(cmdPrint);
    connect(cmdPrint, &QToolButton::clicked, this, [this] { Stampaj(); });
    vp = new PreviewWidget(this);
    vp->setObjectName(QStringLiteral("vp"));
    sbPreview = new QStatusBar(this);
    sbPreview->setObjectName(QStringLiteral("sbPreview"));
    m_panel1 = new QLabel(sbPreview);
    m_panel1->setObjectName(QStringLiteral("panel1"));
    m_panel2 = new QLabel(sbPreview);
    m_panel2->setObjectName(QStringLiteral("panel2"));
    sbPreview->addWidget(m_panel1, 1);
    sbPreview->addWidget(m_panel2);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(alati);
    l->addWidget(vp, 1);
    l->addWidget(sbPreview);
    resize(900, 700);
}

frmIzvestaji::~frmIzvestaji() = default;

void frmIzvestaji::postaviStampac(Stampac stampac)
{
    ugradjeniStampac() = std::move(stampac);
}

bool frmIzvestaji::imaStampac()
{
    return bool(ugradjeniStampac()) || hasPrinter();
}

TableDocument& frmIzvestaji::dokument()
{
    return *m_vp;
}

QString frmIzvestaji::panel(int broj) const
{
    return broj == 1 ? m_panel1->text() : broj == 2 ? m_panel2->text() : QString();
}

void frmIzvestaji::postaviPanel(int broj, const QString& tekst)
{
    if (broj == 1)
        m_panel1->setText(tekst);
    else if (broj == 2)
        m_panel2->setText(tekst);
}

void frmIzvestaji::prikaziDokument()
{
    vp->setDocument(m_doc);
    vp->firstPage();
}

bool frmIzvestaji::prikazi()
{
    show();
    return isVisible();
}

void frmIzvestaji::Stampaj()
{
    if (!imaStampac()) {
        MojModul::PrikaziPoruku(porukaNemaStampaca(), kVbOkOnly);
        return;
    }
    if (ugradjeniStampac())
        ugradjeniStampac()(*m_doc);
    else
        stampajPrekoDijaloga(*m_doc);
}

void frmIzvestaji::pripremiStranu(bool landscape)
{
    TableDocument& d = *m_vp;
    if (landscape)
        d.page.landscape = true;
    d.page.marginTop = 850;
    d.page.marginBottom = 1120;
    d.lineColor = qRgb(190, 190, 190);
    d.header = vrk::app::appState().NazivFirme;
    d.footer = MojModul::NapomenaStampe() + QStringLiteral("||Strana %d");
}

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
    if (Ekran)
        prikazi();
    TableDocument& d = *m_vp;
    // The page turns before the document starts, so the title's page turns too.
    const bool siroka = mTabela && mTabela->columnCount() > 15;
    pripremiStranu(Orjentacija != 0 || siroka);
    d.font.name = QStringLiteral("Tahoma");
    d.headerFont.name = QStringLiteral("Arial Narrow");
    d.headerFont.size = 8;
    d.font.size = 9;
    d.start();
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
    d.font.size = 9;
    d.font.bold = false;
    d.paragraph(QString());
    if (mTabela)
        grid(mTabela, false);
    d.end();
    m_zapocet = false;
    prikaziDokument();
    if (!Ekran)
        Stampaj();
}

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
    if (rs)
        RenderRecordset(d, *rs, 0);
    d.end();
    m_zapocet = false;
    prikaziDokument();
    if (!Ekran)
        Stampaj();
}

void frmIzvestaji::grid(DataGrid* grd, bool bPortraitOrijentation)
{
    if (!grd)
        return;
    if (grd->columnCount() > 15 && !m_zapocet)
        m_vp->page.landscape = !bPortraitOrijentation;
    postaviPanel(1, QStringLiteral("Sačekajte pretvaram tabelu u izveštaj za štampu ..."));
    grd->moveFirst();
    const GridZaStampu t = procitajGrid(*grd, [this](int n) { postaviPanel(2, QString::number(n)); });
    dodajTabeluGrida(*m_vp, t);
}

void frmIzvestaji::RenderRecordset(TableDocument& vp, ado::Recordset& rs, double maxh)
{
    vrk::reports::RenderRecordset(vp, rs, maxh);
}

void registrujStampuTabela()
{
    MojModulGrid::postaviStampacTabele(&MojModul::StampajTabelu);
}

} // namespace vrk::reports

namespace MojModul {

void StampajTabelu(vrk::DataGrid* tabela, const QString& naslov, bool ekran, int orjentacija,
                   const QString& opisDokumenta)
{
    auto* f = new vrk::reports::frmIzvestaji;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->PrintTable(tabela, naslov, ekran, orjentacija, opisDokumenta);
    // Only a shown window stays; the user closes it.
    if (!f->isVisible())
        delete f;
}

void StampajRecordset(vrk::ado::Recordset* rs, const QString& naslov, bool ekran, int orjentacija)
{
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
    return s.isEmpty() || s == QStringView(kErrorKeyValue) ? podrazumevana : s;
}

} // namespace MojModul
