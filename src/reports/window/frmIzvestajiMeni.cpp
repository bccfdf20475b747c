// The preview's commands: zoom and pages, the two menus, keys, printer
// set-up, saving and opening, the report's data in the browse window, and
// finding a text.
#include "core/launch/PodrskaIAzuriranje.h"
#include "core/settings/IzvozniFolder.h"
#include "db/ErrorReport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/PreviewFile.h"
#include "reports/engine/Report.h"
#include "reports/preview/PreviewWidget.h"
#include "reports/window/frmIzvestajiStanje.h"
#include "reports/window/frmPdf.h"
#include "core/launch/PokreniFajl.h"
#include "ui/dialogs/frmBrows.h"

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtGui/QKeyEvent>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolButton>

#include <cmath>
#include <stdexcept>

namespace vrk::reports {

namespace {

// Joins the name to the export folder; whether such a file exists is not checked. An empty name
// gives the folder itself as the proposal.
QString predlog(const QString& ime)
{
    return QDir(vrk::app::IzvozniFolder()).filePath(ime);
}

// An input box as the commands use it: empty after Cancel.
QString pitaj(const QString& prompt, const QString& naslov, const QString& predlozeno)
{
    // The variable carries the proposal into the box and the answer out of it. Callers cannot tell
    // Cancel from a box left empty: both arrive as an empty string.
    QString odgovor = predlozeno;
    if (!MessageService::instance().inputText(prompt, naslov, odgovor))
        return {};
    return odgovor;
}

} // namespace

// Builds both menus from tables whose row number is the command's index, so the order of the rows
// is part of the behaviour: a row added or moved also changes what the handlers mnuPrint,
// PromeniZum and PomeriStranu receive. The actions are kept in d so that other methods can enable
// or disable them. Needs cmdPrint only when a command is triggered, not while the menus are built.
void frmIzvestaji::napraviMeni()
{
    m_meni = new QMenuBar(this);
    m_meni->setObjectName(QStringLiteral("meni"));
    d->mnuPrint0 = m_meni->addMenu(QStringLiteral("Stampa"));
    d->mnuPrint0->setObjectName(QStringLiteral("mnuPrint0"));
    // Separators take up indices too: rows 2 and 9 are lines, so "&Izlaz" is row 10 and reaches
    // mnuPrint(10), which closes the window. Dropping a separator would shift each later command
    // to the wrong case.
    static const char* const stampa[11][2] = {{"P&odesi stampac", ""},
                                              {"Stam&pa", "Ctrl+P"},
                                              {"-", ""},
                                              {"Snimi kao RTF - &Word dokument", ""},
                                              {"Snimi kao PDF - &Acrobat dokument", ""},
                                              {"Snimi kao HTML - web stranu za internet", ""},
                                              {"Snimi kao Excel dokumen", "Ctrl+E"},
                                              {"Snimi izveštaj", "Ctrl+S"},
                                              {"Otvori izveštaj", "Ctrl+O"},
                                              {"-", ""},
                                              {"&Izlaz", "Ctrl+I"}};
    for (int i = 0; i < 11; ++i) {
        const QString tekst = QString::fromUtf8(stampa[i][0]);
        QAction* a = tekst == QLatin1String("-") ? d->mnuPrint0->addSeparator() : d->mnuPrint0->addAction(tekst);
        a->setObjectName(QStringLiteral("mnuPrint_%1").arg(i));
        // An empty second column means no shortcut; testing the first character is enough to see
        // it.
        if (*stampa[i][1])
            a->setShortcut(QKeySequence(QString::fromLatin1(stampa[i][1])));
        a->setShortcutContext(Qt::WindowShortcut);
        // The index is captured by value, since the loop variable is gone by the time the action
        // is triggered.
        connect(a, &QAction::triggered, this, [this, i] { mnuPrint(i); });
        d->mnuPrint[i] = a;
    }

    d->mnuView0 = m_meni->addMenu(QStringLiteral("Pogled"));
    d->mnuView0->setObjectName(QStringLiteral("mnuView0"));
    d->mnuStampa = d->mnuView0->addAction(QStringLiteral("&0. Stampa"));
    d->mnuStampa->setObjectName(QStringLiteral("mnuStampa"));
    // Follows the state of the print button, so the menu cannot start printing while the button is
    // disabled.
    connect(d->mnuStampa, &QAction::triggered, this, [this] {
        if (cmdPrint->isEnabled())
            Stampaj();
    });
    d->mnuView0->addSeparator()->setObjectName(QStringLiteral("mnuFill2"));
    static const char* const pogled[4] = {"&Uvecaj  ( + )", "&Smanji   (  - )", "Smesti u pro&zor  ( * )",
                                          "Proizvoljan po&gled ..."};
    // Rows 0 to 2 are the kinds PromeniZum understands (in, out, fit the page); row 3 asks for a
    // percentage instead.
    for (int i = 0; i < 4; ++i) {
        QAction* a = d->mnuView0->addAction(QString::fromUtf8(pogled[i]));
        a->setObjectName(QStringLiteral("mnuView_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] {
            if (i < 3)
                PromeniZum(i);
            else
                IzaberiZum();
        });
        d->mnuView[i] = a;
    }
    d->mnuView0->addSeparator();
    static const char* const strane[6][2] = {{"Pr&va strana", "F8"},
                                             {"&Prethodna strana  (PageUp)", ""},
                                             {"&Naredna strana   (PageDown)", ""},
                                             {"Za&dnja strana", "F9"},
                                             {"&Idi na stranu ...", ""},
                                             {"Kalkulator", "F5"}};
    // Rows 0 to 3 match the indices of PomeriStranu and its buttons; 4 asks for a page number and
    // 5 starts the calculator, so those two are never disabled by moving through the pages.
    for (int i = 0; i < 6; ++i) {
        QAction* a = d->mnuView0->addAction(QString::fromUtf8(strane[i][0]));
        a->setObjectName(QStringLiteral("mnuPage_%1").arg(i));
        if (*strane[i][1])
            a->setShortcut(QKeySequence(QString::fromLatin1(strane[i][1])));
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, [this, i] {
            if (i < 4)
                PomeriStranu(i);
            else if (i == 4)
                IzaberiStranu();
            else
                MojModul::PokreniKalkulator();
        });
        d->mnuPage[i] = a;
    }
    d->mnuTrazi = d->mnuView0->addAction(QStringLiteral("Traži tekst u dokumentu"));
    d->mnuTrazi->setObjectName(QStringLiteral("mnuTrazi"));
    d->mnuTrazi->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    d->mnuTrazi->setShortcutContext(Qt::WindowShortcut);
    connect(d->mnuTrazi, &QAction::triggered, this, [this] { Trazi(); });
    // Shortcuts work while the window is active, menu bar or not.
    addActions(d->mnuPrint0->actions());
    addActions(d->mnuView0->actions());
}

void frmIzvestaji::osveziStranu()
{
    // Reads the page and the count from the preview itself, for example "Strana 2 od 5", so it has
    // to run after the page has changed, not before.
    postaviPanel(2, QStringLiteral("Strana %1 od %2").arg(vp->page()).arg(vp->pageCount()));
}

void frmIzvestaji::osveziZum()
{
    // Rounds to two decimals for display only: a zoom of 66.666 becomes 6666.6, then 6667, and
    // shows as 66.67. The preview keeps its exact zoom.
    const double z = std::round(vp->zoom() * 100.0) / 100.0;
    postaviPanel(3, QStringLiteral("Pogled ") + QString::number(z) + QLatin1Char('%'));
}

// The kind comes from the menu row or from the keys + - * in eventFilter. An unknown kind changes
// nothing but still refreshes the panel.
void frmIzvestaji::PromeniZum(int kind)
{
    switch (kind) {
    case 0: vp->zoomIn(); break;
    case 1: vp->zoomOut(); break;
    case 2: vp->setZoomMode(PreviewWidget::ZoomMode::FitPage); break;
    default: break;
    }
    osveziZum();
}

// Moves the preview and keeps the toolbar buttons and menu items for the same four moves in step.
// All four are enabled first, then the pair that leads nowhere is switched off, so a state left by
// the previous move never lingers.
void frmIzvestaji::PomeriStranu(int index)
{
    auto omoguci = [this](int i, bool da) {
        d->cmdPage[i]->setEnabled(da);
        d->mnuPage[i]->setEnabled(da);
    };
    for (int i = 0; i < 4; ++i)
        omoguci(i, true);
    switch (index) {
    case 0:
        vp->firstPage();
        omoguci(0, false), omoguci(1, false);
        break;
    case 1:
        // The page is compared after the move: from page 2 the step back lands on 1, and both
        // "first" and "previous" go off. From page 3 it lands on 2 and all four stay on.
        vp->previousPage();
        if (vp->page() <= 1)
            omoguci(0, false), omoguci(1, false);
        break;
    case 2:
        vp->nextPage();
        if (vp->page() >= vp->pageCount())
            omoguci(2, false), omoguci(3, false);
        break;
    case 3:
        vp->lastPage();
        omoguci(2, false), omoguci(3, false);
        break;
    default: break;
    }
    osveziStranu();
}

void frmIzvestaji::IzaberiStranu()
{
    // There is nothing to choose from with fewer than two pages, and while a report is being
    // produced the number of pages is still changing.
    if ((vsr() && vsr()->isBusy()) || vp->pageCount() < 2)
        return;
    const QString odgovor = pitaj(QStringLiteral("Unesite broj Strane: "), QStringLiteral("Pregled izabrane strane"),
                                  QString::number(vp->page()));
    // An empty answer, as after Cancel, fails the conversion just as text does, so broj stays
    // false and the page is kept.
    bool broj = false;
    const int strana = odgovor.trimmed().toInt(&broj);
    // A page that is not in the document leaves the current one.
    if (broj && strana >= 1 && strana <= vp->pageCount())
        vp->setPage(strana);
    osveziStranu();
}

void frmIzvestaji::IzaberiZum()
{
    if (vsr() && vsr()->isBusy())
        return;
    const QString odgovor = pitaj(QStringLiteral("Unesite % faktora uvećanja pogleda strane"),
                                  QStringLiteral("Pogled strane"), QString::number(qRound(vp->zoom())));
    bool broj = false;
    const double z = QString(odgovor).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&broj);
    // A number outside the preview's limits is pulled to the nearest one instead of being refused.
    // Whatever is not a number, an empty answer included, fits the page width.
    if (broj)
        vp->setZoom(std::clamp(z, vp->zoomMin(), vp->zoomMax()));
    else
        vp->setZoomMode(PreviewWidget::ZoomMode::FitWidth);
    osveziZum();
}

// Single entry for the commands of the first menu. The saving and opening methods report failure
// by throwing, and the catch here turns that into a reported error, so no exception travels on
// into Qt's event handling. A helper called from elsewhere would need its own catch.
void frmIzvestaji::mnuPrint(int index)
{
    try {
        switch (index) {
        case 0: podesiStampac(); break;
        case 1: Stampaj(); break;
        // RTF, HTML and the window's own format share one method, which tells them apart by the
        // same index.
        case 3:
        case 5: snimiKao(index); break;
        case 4: snimiPdf(); break;
        case 6: excel(); break;
        case 7: snimiKao(index); break;
        case 8: otvoriVsp(); break;
        case 10: close(); break;
        default: break;
        }
    } catch (const std::exception& e) {
        MojModul::PrijaviGresku(QStringLiteral("frmIzvestaji.mnuPrint"), 0, QString::fromLocal8Bit(e.what()), false,
                                false);
    }
}

// Lets the user pick a page set-up and produces the named report again in the chosen orientation.
// Only the orientation is taken over from the dialog; paper and margins stay as the report has
// them.
void frmIzvestaji::podesiStampac()
{
    if (m_doc->pageCount() < 1)
        return;
    // A temporary printer that only feeds the dialog; it goes when the method ends.
    QPrinter printer(QPrinter::HighResolution);
    QPageSetupDialog dlg(&printer, this);
    dlg.setWindowTitle(QStringLiteral("Podesavanje stampaca"));
    if (dlg.exec() != QDialog::Accepted)
        return;
    QString greska;
    // The present pages are written to the export folder before they are replaced. If that fails,
    // the exception leaves the report's orientation and the preview untouched.
    if (!PreviewFile::save(*m_doc, predlog(QStringLiteral("Proba.rep")), &greska))
        throw std::runtime_error(greska.toStdString());
    // A plain table has no report behind it and cannot be laid out again, so for it the method
    // ends here.
    if (Report* r = vsr()) {
        r->pageSetup.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
        renderuj(*m_doc);
        prikaziDokument();
    }
}

// Index 3 writes RTF, 5 HTML and 7 the preview format. The extension is added here, so the user
// enters a bare name: "Faktura" with index 3 becomes "Faktura.rtf".
void frmIzvestaji::snimiKao(int index)
{
    const QString odgovor = pitaj(QStringLiteral("Unesite ime datoteke u koju se snima izveštaj"),
                                  QStringLiteral("Snimanje izveštaja"), predlog(m_imeIzvestaja));
    if (odgovor.isEmpty())
        return;
    QString greska;
    bool ok = false;
    // The preview format stores the very document on screen; nothing is rendered again.
    if (index == 7) {
        ok = PreviewFile::save(*m_doc, odgovor + QStringLiteral(".vsp"), &greska);
    } else {
        // A named report is rendered again for the file; a plain table is
        // written as it is shown.
        Document novi;
        // The pointer may be turned to novi, which therefore has to live in this block until the
        // writer has finished. When rendering does not complete, the method leaves without writing
        // a file.
        const Document* doc = m_doc.get();
        if (vsr()) {
            if (!renderuj(novi))
                return;
            doc = &novi;
        }
        ok = index == 3 ? writeRtf(*doc, odgovor + QStringLiteral(".rtf"), &greska)
                        : writeHtml(*doc, odgovor + QStringLiteral(".htm"), &greska);
    }
    if (!ok)
        throw std::runtime_error(greska.toStdString());
}

// The dialog asks for the file and does the export; false means there is nothing to announce.
// ImeFajla and OtvoriPosle are read from it afterwards, so it must stay alive to the end of the
// method.
void frmIzvestaji::snimiPdf()
{
    frmPdf f(this);
    if (!f.Prikaz(predlog(m_imeIzvestaja), this))
        return;
    // The file is named first; a system with no program for it says so after.
    showMessage(QStringLiteral("Izveštaj izvezen u fajl: ") + f.ImeFajla, MsgInformation);
    if (f.OtvoriPosle)
        MojModul::PokreniFajl(f.ImeFajla, QString(), MojModul::ProzorNormalan);
}

void frmIzvestaji::otvoriVsp()
{
    const QString odgovor = pitaj(QStringLiteral("Unesite ime datoteke iz koje učitavate izveštaj"),
                                  QStringLiteral("Otvaranje izveštaja"), predlog(m_imeIzvestaja + QStringLiteral(".vsp")));
    if (odgovor.isEmpty())
        return;
    // Read into a new document: a file that cannot be read leaves the shown one.
    Document novi;
    QString greska;
    if (!PreviewFile::load(novi, odgovor, &greska))
        throw std::runtime_error(greska.toStdString());
    *m_doc = std::move(novi);
    // The contents were moved into the existing object rather than the pointer replaced, so
    // whoever holds the pointer from document() sees the opened pages too.
    prikaziDokument();
}

// Passes the report's data to the browse window. The recordset already bound to the report is used
// when there is one; otherwise a read-only one is opened from the report's source over its
// connection.
void frmIzvestaji::excel()
{
    Report* r = vsr();
    ado::Recordset* rs = r ? r->recordset() : nullptr;
    std::unique_ptr<ado::Recordset> vlastiti;
    if (!rs) {
        const QString izvor = r ? r->recordSource() : QString();
        // The order of the tests matters: without a report the source is empty, so the first half
        // is true and r is not followed in the second.
        if (izvor.trimmed().isEmpty() || !r->connection()) {
            showMessage(QStringLiteral("Nije moguce izvoziti ovaj izvestaj"));
            return;
        }
        vlastiti = std::make_unique<ado::Recordset>();
        if (!vlastiti->open(izvor, *r->connection(), ado::CursorType::Static, ado::LockType::ReadOnly))
            throw std::runtime_error("izvor podataka izveštaja se ne može otvoriti");
        // The report's filter is repeated on the new recordset, so that the rows match those of
        // the report instead of the whole source.
        if (!r->filter.isEmpty())
            vlastiti->setFilter(r->filter);
        // vlastiti owns the recordset and closes its life with the method, while rs only points at
        // it. It is declared before the browse window, so it is destroyed after it.
        rs = vlastiti.get();
    }
    frmBrows b(this);
    b.Prikaz(rs, NaslovDokumenta);
}

void frmIzvestaji::Trazi()
{
    const QString tekst = pitaj(QStringLiteral("Unesite tekst koji tražite u dokumentu"), QStringLiteral("Traženje"),
                                QString());
    if (tekst.isEmpty())
        return;
    // Focus goes back to the preview, so the keys handled in eventFilter work right after the
    // search.
    vp->setFocus();
    if (vp->findAndMark(tekst) <= 0)
        showMessage(QStringLiteral("Tekst '") + tekst + QStringLiteral("' nije pronađen u ovom dokumentu."),
                    MsgInformation);
    // Refreshed whether or not the text was found, as a search can leave another page in view.
    osveziStranu();
}

// One button with two roles: while a report is being produced it only cancels it and the window
// stays; otherwise it closes the window.
void frmIzvestaji::izlaz()
{
    cmdStop->setText(QStringLiteral("Izlaz"));
    if (vsr() && vsr()->isBusy())
        vsr()->cancel();
    else
        close();
}

void frmIzvestaji::closeEvent(QCloseEvent* event)
{
    // Rendering is told to stop first, because the values it may still read are emptied below.
    if (vsr() && vsr()->isBusy())
        vsr()->cancel();
    // Emptying the names makes all slots free again, so a later report in this window does not
    // inherit the old values; they must be given again.
    for (int i = 0; i < Imenovani::BrojParametara; ++i) {
        d->parIme[size_t(i)].clear();
        d->parVrednost[size_t(i)].clear();
        d->parIznos[size_t(i)].clear();
    }
    // When Prikaz is waiting in its own event loop, this is what lets it go on. Without it the
    // window would vanish and the caller would never get control back.
    if (d->modalno)
        d->modalno->quit();
    QWidget::closeEvent(event);
}

void frmIzvestaji::keyPressEvent(QKeyEvent* event)
{
    // A key reaching the window itself stops a report being produced.
    if (vsr() && vsr()->isBusy()) {
        vsr()->cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Handles events of the watched widgets before they do: keys and the context menu in the preview,
// clicks on the status panels, and focus on the buttons. True means the event is used up, false
// passes it to the widget.
bool frmIzvestaji::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == vp && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // While a report is being produced the preview gets no keys at all; Escape alone has an
        // effect and cancels.
        if (vsr() && vsr()->isBusy()) {
            if (k->key() == Qt::Key_Escape) {
                cmdStop->setText(QStringLiteral("&Izlaz"));
                vsr()->cancel();
            }
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        // The typed character is compared, not the key code, so + - * work from the main keys and
        // the numeric pad alike.
        const QString t = k->text();
        if (t == QLatin1String("S") || t == QLatin1String("s")) {
            Stampaj();
            return true;
        }
        if (t == QLatin1String("+") || t == QLatin1String("-") || t == QLatin1String("*")) {
            PromeniZum(t == QLatin1String("+") ? 0 : t == QLatin1String("-") ? 1 : 2);
            return true;
        }
        // Other keys, such as those for paging, go on to the preview.
        return false;
    }
    if (watched == vp->viewport() && event->type() == QEvent::ContextMenu) {
        QApplication::processEvents();
        d->mnuView0->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // The array counts from 0 and the panel numbers from 1: m_panel[1] is panel 2 with the
        // page, m_panel[2] is panel 3 with the zoom.
        if (watched == m_panel[1]) {
            IzaberiStranu();
            return true;
        }
        if (watched == m_panel[2]) {
            IzaberiZum();
            return true;
        }
    }
    // Only puts a hint in the message panel; the event itself continues to the button.
    if (event->type() == QEvent::FocusIn) {
        if (watched == cmdPrint)
            postaviPanel(1, QStringLiteral("Štampa dokumenta"));
        else if (auto* b = qobject_cast<QToolButton*>(watched))
            postaviPanel(1, b->toolTip());
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vrk::reports
