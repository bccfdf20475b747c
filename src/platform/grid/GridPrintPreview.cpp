/*
 * Shows a grid's printout in a dialog and prints it, whole or in part, or saves it as PDF. The
 * GridPrinter does the drawing for the screen, the paper and the PDF alike, and supplies the
 * numbered menu texts and the error text. One QPrinter serves both the preview and printing, so a
 * page setup made here affects both. The menu and the toolbar lead to the same few methods and
 * preview calls.
 */
#include "platform/grid/GridPrintPreview.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/GridPrinter.h"

#include <QtGui/QAction>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

namespace vrk {

// The GridPrinter is kept as a plain pointer and is used by nearly every action, so it must
// outlive the dialog.
GridPrintPreview::GridPrintPreview(GridPrinter* gp, QWidget* parent)
    : QDialog(parent), m_gridPrinter(gp), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("GridPrintPreview"));
    setWindowTitle(gp->previewCaption());
    GridPrinter::setupPrinter(*m_printer);
    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(QStringLiteral("preview"));
    // The preview holds no pages of its own making: whenever it needs them it asks here, and the
    // grid is printed into its printer.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { m_gridPrinter->print(*p); });

    auto* bar = new QMenuBar(this);
    // The number picks the caption through menuText; the object name stays the same whatever that
    // caption says.
    auto add = [this](QMenu* menu, int number, const char* name, auto slot) {
        QAction* a = menu->addAction(text(number));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* file = bar->addMenu(text(0));
    file->setObjectName(QStringLiteral("mnuStampa"));
    // The setup dialog changes the shared printer directly, but the pages on screen were laid out
    // for the old settings and must be drawn again.
    add(file, 30, "mnuPodesi", [this] {
        QPageSetupDialog d(m_printer.get(), this);
        if (d.exec() == QDialog::Accepted)
            m_preview->updatePreview();
    });
    add(file, 29, "mnuSnimi", [this] { saveAs(); });
    file->addSeparator();
    add(file, 1, "mnuStampaj", [this] { printWithDialog(1, -1); });
    add(file, 11, "mnuOdredjene", [this] { choosePages(); });
    // The current page is read when the action fires, so on page 4 this prints from 4 to 4.
    add(file, 12, "mnuTrenutna", [this] { printWithDialog(m_preview->currentPage(), m_preview->currentPage()); });
    file->addSeparator();
    add(file, 2, "mnuIzlaz", [this] { accept(); });
    QMenu* view = bar->addMenu(text(3));
    view->setObjectName(QStringLiteral("mnuPregled"));
    add(view, 4, "mnuUvecaj", [this] { m_preview->zoomIn(); });
    add(view, 5, "mnuSmanji", [this] { m_preview->zoomOut(); });
    add(view, 6, "mnuCelaStrana", [this] { m_preview->fitInView(); });
    add(view, 57, "mnuSirina", [this] { m_preview->fitToWidth(); });
    view->addSeparator();
    add(view, 7, "mnuPrva", [this] { m_preview->setCurrentPage(1); });
    add(view, 8, "mnuPrethodna", [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    add(view, 9, "mnuNaredna", [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    add(view, 10, "mnuZadnja", [this] { m_preview->setCurrentPage(m_preview->pageCount()); });

    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("alati"));
    // Buttons carry fixed short labels, and the numbered text becomes their tooltip.
    auto tool = [this, tools](int number, const char* name, const QString& label, auto slot) {
        QAction* a = tools->addAction(label);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(text(number));
        connect(a, &QAction::triggered, this, slot);
    };
    tool(17, "tbStampa", QStringLiteral("Štampa"), [this] { printWithDialog(1, -1); });
    tool(18, "tbUvecaj", QStringLiteral("+"), [this] { m_preview->zoomIn(); });
    tool(19, "tbSmanji", QStringLiteral("-"), [this] { m_preview->zoomOut(); });
    tool(20, "tbCelaStrana", QStringLiteral("[ ]"), [this] { m_preview->fitInView(); });
    tool(55, "tbSirina", QStringLiteral("[<>]"), [this] { m_preview->fitToWidth(); });
    auto* zoom = new QComboBox(tools);
    zoom->setObjectName(QStringLiteral("tbFaktor"));
    zoom->setToolTip(text(21));
    for (int z : {50, 75, 100, 150, 200})
        zoom->addItem(QStringLiteral("%1%").arg(z), z);
    // Index 2 is the 100 entry. Only the displayed choice is set here; the preview's zoom is not
    // touched.
    zoom->setCurrentIndex(2);
    // The activated signal comes from a user's choice, not from setCurrentIndex. The stored
    // percentage becomes a factor: 150 gives 1.5.
    connect(zoom, &QComboBox::activated, this, [this, zoom](int i) { m_preview->setZoomFactor(zoom->itemData(i).toInt() / 100.0); });
    tools->addWidget(zoom);
    tool(22, "tbPrva", QStringLiteral("|<"), [this] { m_preview->setCurrentPage(1); });
    tool(23, "tbPrethodna", QStringLiteral("<"), [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    auto* page = new QSpinBox(tools);
    page->setObjectName(QStringLiteral("tbTrenutna"));
    page->setToolTip(text(26));
    page->setMinimum(1);
    connect(page, &QSpinBox::valueChanged, m_preview, &QPrintPreviewWidget::setCurrentPage);
    // Keeps the page box in step when the preview changes by other means, such as the navigation
    // buttons. The maximum must be set before the value, or a page above the old maximum would be
    // cut down to it. With no pages the maximum stays 1, not below the minimum.
    connect(m_preview, &QPrintPreviewWidget::previewChanged, page, [this, page] {
        page->setMaximum(std::max(1, m_preview->pageCount()));
        page->setValue(m_preview->currentPage());
    });
    tools->addWidget(page);
    tool(24, "tbNaredna", QStringLiteral(">"), [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    tool(25, "tbZadnja", QStringLiteral(">|"), [this] { m_preview->setCurrentPage(m_preview->pageCount()); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(bar);
    layout->addWidget(tools);
    layout->addWidget(m_preview);
    // The size the window returns to when it is opened maximized and then restored.
    resize(900, 700);
    if (gp->previewMaximized())
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Defined here, where QPrinter is a complete type, as deleting it through the unique_ptr requires.
GridPrintPreview::~GridPrintPreview() = default;

QString GridPrintPreview::text(int number) const
{
    return m_gridPrinter->menuText(number);
}

// Prints on the preview's own printer, so the chosen page setup applies.
bool GridPrintPreview::printPages(int from, int to)
{
    return m_gridPrinter->printPages(*m_printer, from, to);
}

// The dialog's choices go into the shared printer, while the page range is the caller's and is not
// read back from the dialog. Cancelling ends quietly; only a failed print shows a message.
void GridPrintPreview::printWithDialog(int from, int to)
{
    QPrintDialog d(m_printer.get(), this);
    if (d.exec() != QDialog::Accepted)
        return;
    if (!printPages(from, to))
        showMessage(m_gridPrinter->lastError(), MsgExclamation);
}

void GridPrintPreview::choosePages()
{
    QDialog d(this);
    d.setWindowTitle(text(13));
    auto* form = new QFormLayout(&d);
    form->addRow(new QLabel(text(14), &d));
    auto* od = new QSpinBox(&d);
    auto* doStrane = new QSpinBox(&d);
    // Both boxes accept only pages the preview has, or just 1 when it has none.
    for (QSpinBox* s : {od, doStrane})
        s->setRange(1, std::max(1, m_preview->pageCount()));
    // Both boxes start at the ends of the range, so accepting at once covers the whole document.
    doStrane->setValue(doStrane->maximum());
    form->addRow(QStringLiteral("Od strane"), od);
    form->addRow(QStringLiteral("Do strane"), doStrane);
    auto* buttons = new QDialogButtonBox(&d);
    buttons->addButton(text(15), QDialogButtonBox::AcceptRole);
    buttons->addButton(text(16), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    form->addRow(buttons);
    // The two ends may be entered in either order: 7 and 3 print pages 3 to 7. The printer dialog
    // still follows.
    if (d.exec() == QDialog::Accepted)
        printWithDialog(std::min(od->value(), doStrane->value()), std::max(od->value(), doStrane->value()));
}

void GridPrintPreview::saveAs()
{
    // The menu caption doubles as the dialog's title, without its mnemonic mark.
    const QString file = MessageService::instance().fileName(text(29).remove(QLatin1Char('&')), QString(),
                                                             QStringLiteral("PDF (*.pdf)"), true);
    if (file.isEmpty())
        return;
    // A separate printer takes the PDF settings, so the shared one keeps its output target for
    // later printing.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(file);
    // Copies paper size, orientation and margins from the shared printer, so that the PDF follows
    // the page setup made in the preview.
    pdf.setPageLayout(m_printer->pageLayout());
    if (!m_gridPrinter->print(pdf))
        showMessage(m_gridPrinter->lastError(), MsgExclamation);
}

} // namespace vrk
