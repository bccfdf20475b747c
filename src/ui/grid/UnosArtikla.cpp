#include "ui/grid/UnosArtikla.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/ado/Recordset.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

namespace Module1 {

QString KodUnosaArtikla(const QLineEdit* code)
{
    if (!code)
        return {};
    if (const auto* masked = qobject_cast<const vrk::MaskedLineEdit*>(code))
        return masked->clipText().trimmed();
    return code->text().trimmed();
}

namespace {
// Where the entry was shown: the grid's lines, the row, and the form's
// document (the navigator's recordset and its position).
constexpr const char* kModel = "vrkUnosModel";
constexpr const char* kRed = "vrkUnosRed";
constexpr const char* kDokument = "vrkUnosDokument";
constexpr const char* kPozicija = "vrkUnosPozicija";
// The code of the line's own article as the code box shows it, and the
// line it belongs to (the grid's lines and the row).
constexpr const char* kKod = "vrkUnosKod";
constexpr const char* kKodModel = "vrkUnosKodModel";
constexpr const char* kKodRed = "vrkUnosKodRed";

QString kodUKutiji(QLineEdit* code) { return Module1::KodUnosaArtikla(code); }

void zaboraviKod(QLineEdit* code)
{
    code->setProperty(kKod, QVariant());
    code->setProperty(kKodModel, QVariant());
    code->setProperty(kKodRed, QVariant());
}

// The box now holds the code of the current line's article.
void zapamtiKod(QLineEdit* code, vrk::DataGrid* grid, const QString& kod)
{
    if (kod.isEmpty()) {
        zaboraviKod(code);
        return;
    }
    code->setProperty(kKod, kod);
    code->setProperty(kKodModel, QVariant::fromValue<QObject*>(grid->model()));
    code->setProperty(kKodRed, grid->currentRow());
}

// The current line already names its article: a code in its code cell and,
// where the grid shows the article's id apart, an id.
bool redImaArtikal(vrk::DataGrid* grid)
{
    if (grid->column(0)->text().trimmed().isEmpty())
        return false;
    vrk::DataGridColumn* sifra = grid->column(QStringLiteral("Sifra"));
    if (!sifra || sifra == grid->column(0))
        return true;
    bool broj = false;
    const qlonglong id = sifra->value().toLongLong(&broj);
    return broj && id != 0;
}

vrk::RecordNavigator* navigatorOf(QWidget* form)
{
    auto* nav = form->findChild<vrk::RecordNavigator*>(QStringLiteral("Navigator"));
    return nav ? nav : form->findChild<vrk::RecordNavigator*>();
}

QObject* dokumentOf(QWidget* form, qint64* pozicija)
{
    vrk::RecordNavigator* nav = navigatorOf(form);
    vrk::ado::Recordset* rs = nav ? nav->recordset() : nullptr;
    *pozicija = rs && rs->isOpen() && !rs->bof() && !rs->eof() ? rs->absolutePosition() : -1;
    return rs;
}

// Remembers the line the entry is for.
void zapamtiRed(QWidget* form, vrk::DataGrid* grid, QLineEdit* code)
{
    qint64 pozicija = -1;
    QObject* dokument = dokumentOf(form, &pozicija);
    code->setProperty(kModel, QVariant::fromValue<QObject*>(grid->model()));
    code->setProperty(kRed, grid->currentRow());
    code->setProperty(kDokument, QVariant::fromValue<QObject*>(dokument));
    code->setProperty(kPozicija, pozicija);
}

// Once per form: the entry goes when its line does.
void pratiKrajReda(QWidget* form, vrk::DataGrid* grid, QLineEdit* code)
{
    if (code->property("vrkUnosPraceno").toBool())
        return;
    code->setProperty("vrkUnosPraceno", true);
    QPointer<QWidget> f(form);
    auto odbaci = [f] {
        if (f)
            OdbaciUnosArtikla(f);
    };
    if (QAbstractItemModel* m = grid->viewModel())
        QObject::connect(m, &QAbstractItemModel::modelReset, code, odbaci);
    QObject::connect(grid, &vrk::DataGrid::editUndone, code, odbaci);
    QObject::connect(grid, &vrk::DataGrid::keyPressed, code, [odbaci](QKeyEvent* e, bool*) {
        if (e->key() == Qt::Key_Escape)
            odbaci();
    });
    for (vrk::RecordNavigator* nav : form->findChildren<vrk::RecordNavigator*>())
        QObject::connect(nav, &vrk::RecordNavigator::afterAction, code, odbaci);
}

// The cell's rectangle in the coordinates of the box's parent.
QRect cellFor(vrk::DataGrid* grid, int column, QWidget* box, int row = -1)
{
    const QRect cell = grid->cellRect(row >= 0 ? row : grid->currentRow(), column);
    const QWidget* parent = box->parentWidget() ? box->parentWidget() : box;
    return QRect(parent->mapFromGlobal(grid->mapToGlobal(cell.topLeft())), cell.size());
}
}

void PomeriUnosArtikla(QWidget* form)
{
    auto* code = form ? form->findChild<QLineEdit*>(QStringLiteral("txtArtikal")) : nullptr;
    auto* grid = form ? form->findChild<vrk::DataGrid*>(QStringLiteral("grdStavke")) : nullptr;
    if (!code || !grid || code->isHidden() || grid->columnCount() < 1)
        return;
    const int row = grid->currentRow() < 0 ? 0 : grid->currentRow();
    // The entry goes with the boxes onto that line.
    code->setProperty(kRed, row);
    const int rowHeight = grid->rowHeight();
    // Each box stands over its cells and follows them when the grid scrolls
    // sideways; the part of the cells scrolled out of the grid's view is not
    // drawn over the grid's other columns.
    const auto overCells = [&](QWidget* box, int column, int width) {
        QRect cell = cellFor(grid, column, box, row);
        cell.setSize(QSize(width, rowHeight));
        const QWidget* parent = box->parentWidget() ? box->parentWidget() : box;
        QWidget* viewport = grid->view()->viewport();
        const QRect shown(parent->mapFromGlobal(viewport->mapToGlobal(QPoint(0, 0))), viewport->size());
        QRect r = cell.intersected(shown);
        if (r.isEmpty())
            r = QRect(shown.left(), cell.top(), 0, rowHeight);
        box->setGeometry(r.left(), cell.top(), r.width(), rowHeight);
        box->raise();
    };
    overCells(code, 0, grid->view()->columnWidth(0));
    auto* name = form->findChild<QLineEdit*>(QStringLiteral("mskNaziv"));
    if (name && grid->columnCount() > 2)
        overCells(name, 1, grid->view()->columnWidth(1) + grid->view()->columnWidth(2));
}

void PrikaziUnosArtikla(QWidget* form, int keyCode, bool codeOnly)
{
    if (!form)
        return;
    auto* code = form->findChild<QLineEdit*>(QStringLiteral("txtArtikal"));
    if (!code)
        return;
    auto* masked = qobject_cast<vrk::MaskedLineEdit*>(code);
    auto* grid = form->findChild<vrk::DataGrid*>(QStringLiteral("grdStavke"));
    if (!grid || grid->columnCount() < 2 || grid->currentRow() < 0)
        return; // stops quietly where it is
    auto* name = form->findChild<QLineEdit*>(QStringLiteral("mskNaziv"));
    if (!codeOnly && !name)
        return;

    const int rowHeight = grid->rowHeight();
    QRect r = cellFor(grid, 0, code);
    code->setGeometry(r.x(), r.y(), grid->view()->columnWidth(0), rowHeight);
    if (!codeOnly) {
        QRect n = cellFor(grid, 1, name);
        int width = grid->view()->columnWidth(1);
        if (!vrk::app::opcije().OpcijaVask && grid->columnCount() > 2)
            width += grid->view()->columnWidth(2);
        name->setGeometry(n.x(), n.y(), width, rowHeight);
    }

    QString start;
    const QString existing = grid->column(0)->text();
    if (!existing.isEmpty()) {
        start = existing;
        if (!codeOnly)
            name->setText(grid->column(1)->text());
    } else if (keyCode > 0) {
        start = QChar(keyCode);
    }

    const auto& k = vrk::app::konfiguracija();
    if (masked && masked->mask().isEmpty() && k.ArtikalBarkodSifra == 0) {
        // First use: the code mask, kept for the life of the form.
        masked->setMask(k.MaskaArtikal);
        masked->setPromptInclude(false);
        QFont f = masked->font();
        f.setFamily(grid->font().family());
        f.setPointSizeF(grid->font().pointSizeF());
        f.setBold(grid->font().bold());
        masked->setFont(f);
    }

    // Over the grid's cells, which would else cover them, and with them
    // when the grid scrolls sideways.
    if (auto* grid = form->findChild<vrk::DataGrid*>(QStringLiteral("grdStavke"));
        grid && !grid->property("vrkUnosPratiKlizac").toBool()) {
        grid->setProperty("vrkUnosPratiKlizac", true);
        QObject::connect(grid->view()->horizontalScrollBar(), &QScrollBar::valueChanged, form,
                         [form] { PomeriUnosArtikla(form); });
    }
    zapamtiRed(form, grid, code);
    pratiKrajReda(form, grid, code);
    code->setVisible(true);
    code->raise();
    if (!codeOnly) {
        // A name box that takes no typing only shows the line's article: a
        // click on it is meant for the cell beneath (the name's, or the one
        // beside it that the box covers too), so it reaches the grid, which
        // moves its cursor by its own rule and closes the cell being typed;
        // else the click went nowhere and the keys typed next went on into
        // that cell.
        name->setAttribute(Qt::WA_TransparentForMouseEvents,
                           name->isReadOnly() || name->focusPolicy() == Qt::NoFocus);
        name->setVisible(true);
        name->raise();
    }
    code->setFocus();

    if (keyCode == '.')
        start.clear(); // the full stop clears the code
    else if (keyCode == 8)
        start.chop(1);

    const auto napuni = [&](const QString& tekst) {
        if (masked) {
            const QString mask = masked->mask();
            masked->setMask(QString());
            masked->setMask(mask);
            masked->setCursorPosition(0);
            masked->insertTyped(tekst); // the mask takes or refuses each character
            masked->setCursorPosition(int(masked->clipText().size()));
            return;
        }
        code->setText(tekst);
        code->setCursorPosition(int(tekst.size()));
    };
    // The line's own code as the box shows it: leaving the box with it
    // unchanged is no new entry.
    zaboraviKod(code);
    if (!existing.isEmpty() && redImaArtikal(grid)) {
        napuni(existing);
        zapamtiKod(code, grid, kodUKutiji(code));
    }
    if (masked && !start.isEmpty() && (start.at(0).unicode() == 22 || start.at(0).unicode() == 2))
        start.clear();
    napuni(start);
    if (!masked)
        MojModul::PosaljiTastereShell(QStringLiteral("{END}"), false);
}

bool UnosArtiklaNepromenjen(QWidget* form)
{
    auto* code = form ? form->findChild<QLineEdit*>(QStringLiteral("txtArtikal")) : nullptr;
    auto* grid = form ? form->findChild<vrk::DataGrid*>(QStringLiteral("grdStavke")) : nullptr;
    if (!code || !grid || code->isHidden() || !UnosArtiklaNaSvomRedu(form))
        return false;
    const QString kod = code->property(kKod).toString();
    return !kod.isEmpty() && code->property(kKodModel).value<QObject*>() == grid->model()
           && code->property(kKodRed).toInt() == grid->currentRow() && kodUKutiji(code) == kod;
}

bool ZadrziArtikalReda(QWidget* form, int kolona, bool sakrij)
{
    if (!UnosArtiklaNepromenjen(form))
        return false;
    auto* grid = form->findChild<vrk::DataGrid*>(QStringLiteral("grdStavke"));
    if (sakrij)
        SakrijUnosArtikla(form);
    else
        PomeriUnosArtikla(form);
    grid->setFocus();
    if (kolona >= 0 && kolona < grid->columnCount())
        grid->setCurrentColumn(kolona);
    return true;
}

void UnosArtiklaPrihvacen(QWidget* form)
{
    auto* code = form ? form->findChild<QLineEdit*>(QStringLiteral("txtArtikal")) : nullptr;
    auto* grid = form ? form->findChild<vrk::DataGrid*>(QStringLiteral("grdStavke")) : nullptr;
    if (code && grid)
        zapamtiKod(code, grid, kodUKutiji(code));
}

bool UnosArtiklaNaSvomRedu(QWidget* form)
{
    auto* code = form ? form->findChild<QLineEdit*>(QStringLiteral("txtArtikal")) : nullptr;
    auto* grid = form ? form->findChild<vrk::DataGrid*>(QStringLiteral("grdStavke")) : nullptr;
    if (!code || !grid || code->isHidden())
        return false;
    // A form that shows its boxes by itself names no line: it keeps its own rule.
    if (!code->property(kRed).isValid())
        return true;
    qint64 pozicija = -1;
    QObject* dokument = dokumentOf(form, &pozicija);
    return (grid->allowUpdate() || grid->allowAddNew()) && grid->isEnabled()
           && code->property(kModel).value<QObject*>() == grid->model()
           && code->property(kRed).toInt() == grid->currentRow()
           && code->property(kDokument).value<QObject*>() == dokument && code->property(kPozicija).toLongLong() == pozicija;
}

void OdbaciUnosArtikla(QWidget* form)
{
    if (!form)
        return;
    // Emptied before hidden: a check run as the hidden box hands on the
    // focus finds nothing to take.
    if (auto* code = form->findChild<QLineEdit*>(QStringLiteral("txtArtikal")); code && !code->isHidden()) {
        zaboraviKod(code);
        if (auto* masked = qobject_cast<vrk::MaskedLineEdit*>(code)) {
            const QString mask = masked->mask();
            masked->setMask(QString());
            masked->setValue(QString());
            masked->setMask(mask);
        } else {
            code->clear();
        }
        code->hide();
    }
    if (auto* name = form->findChild<QLineEdit*>(QStringLiteral("mskNaziv")); name && !name->isHidden()) {
        name->clear();
        name->hide();
    }
}

void SakrijUnosArtikla(QWidget* form)
{
    if (!form)
        return;
    if (auto* code = form->findChild<QLineEdit*>(QStringLiteral("txtArtikal"))) {
        zaboraviKod(code);
        if (auto* masked = qobject_cast<vrk::MaskedLineEdit*>(code)) {
            const QString mask = masked->mask();
            masked->setMask(QString());
            masked->setValue(QString());
            masked->setMask(mask);
        } else {
            code->clear();
        }
        code->hide();
    }
    if (auto* name = form->findChild<QLineEdit*>(QStringLiteral("mskNaziv"))) {
        name->clear();
        name->hide();
    }
    if (auto* grid = form->findChild<vrk::DataGrid*>(QStringLiteral("grdStavke")))
        grid->setFocus();
}

} // namespace Module1
