/*
 * Gives forms their shared keyboard and font behaviour: filtering of number keys, one program
 * font, and Enter that moves on like Tab. Ordinary controls get an event filter that turns Enter
 * into Tab, while a grid is served by a key handler on the form that ends in PosaljiTab. Both font
 * and filter reach just the controls that exist at the time of the call, so the form has to be
 * built first.
 */
#include "ui/util/MojModulForme.h"
#include "platform/grid/DataGrid.h"
#include "platform/shell/SendKeys.h"
#include "platform/widgets/FormKeys.h"
#include "platform/widgets/MaskedLineEdit.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

namespace MojModul {

// Changes its argument: "7" (55) stays and gives true, "a" (97) becomes 0 and gives false. Codes
// below 32, such as Backspace and Enter, pass untouched.
bool FiltrirajBrojeve(int& keyAscii)
{
    if (keyAscii < 32)
        return true;
    static const QString allowed = QStringLiteral("0123456789/*-.,");
    // QChar holds 16 bits, so the range is tested before the conversion.
    if (keyAscii < 0x10000 && allowed.contains(QChar(keyAscii)))
        return true;
    keyAscii = 0;
    return false;
}

// An empty name means that the controls keep the font they have.
QString ImeFontaZaJezik(int language)
{
    switch (QLocale::Language(language)) {
    case QLocale::Serbian: case QLocale::Croatian: case QLocale::Bosnian: case QLocale::Latvian:
        return QString();
    default:
        return QStringLiteral("Tahoma");
    }
}

QString ImeFontaPrograma()
{
    // Worked out once, so a later change of the system language has no effect until the next
    // start.
    static const QString name = ImeFontaZaJezik(QLocale::system().language());
    return name;
}

namespace {
bool takesProgramFont(QWidget* w)
{
    // Masked edit boxes, buttons, frames and pictures keep their faces.
    if (qobject_cast<vrk::MaskedLineEdit*>(w))
        return false;
    if (qobject_cast<vrk::DataGrid*>(w))
        return true;
    if (vrk::DataGrid::fromWidget(w))
        return false; // the grid's inner parts follow the grid
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)
        || qobject_cast<QLabel*>(w) || qobject_cast<QListView*>(w) || qobject_cast<QComboBox*>(w)
        || qobject_cast<QCheckBox*>(w);
}

void applyName(QWidget* w, const QString& name)
{
    QFont f = w->font();
    f.setFamily(name);
    w->setFont(f);
}
}

void PostaviFontForme(QWidget* form)
{
    if (!form)
        return;
    const QString name = ImeFontaPrograma();
    // The character set is Unicode throughout; only the face changes.
    if (name.isEmpty())
        return;
    const auto children = form->findChildren<QWidget*>();
    // Controls of other kinds keep their faces: pin them before the form's
    // font changes, since Qt would pass it on to them.
    for (QWidget* w : children)
        if (!takesProgramFont(w) && !vrk::DataGrid::fromWidget(w->parentWidget()))
            applyName(w, w->font().family());
    applyName(form, name);
    // Set on each control as well, since one with a family of its own would not take the form's.
    for (QWidget* w : children)
        if (takesProgramFont(w))
            applyName(w, name);
}

namespace {
class EnterKaoTabFilter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(event);
        // Enter on the number pad carries the keypad modifier, which is therefore ignored; with
        // Shift, Ctrl or Alt the key is left alone.
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // A combo box whose list is open takes Enter as the choice.
        if (auto* combo = qobject_cast<QComboBox*>(watched); combo && combo->view()->isVisible())
            return false;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // The Tab passes through this same filter, which lets it by because it is not Enter.
        // Returning true then keeps the Enter from the control.
        QCoreApplication::sendEvent(watched, &tab);
        return true;
    }
};

bool takesEnterAsTab(QWidget* w)
{
    if (vrk::DataGrid::fromWidget(w) || qobject_cast<vrk::DataGrid*>(w))
        return false;
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)
        || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QListView*>(w);
}
}

void EnterKaoTab(QWidget* form)
{
    if (!form)
        return;
    // The form owns the filter, so it lives as long as the form does.
    auto* filter = new EnterKaoTabFilter(form);
    for (QWidget* w : form->findChildren<QWidget*>())
        if (takesEnterAsTab(w))
            w->installEventFilter(filter);
}

void EnterKaoTabUGridu(QWidget* form, QWidget* grid)
{
    if (!form || !grid)
        return;
    // The handler may outlast the grid; the guarded pointer then turns null and Enter passes
    // through.
    QPointer<QWidget> g = grid;
    vrk::installFormKeyHandler(form, [g](QWidget* kontrola, QKeyEvent* e) {
        if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || !g || !g->isAncestorOf(kontrola))
            return false;
        PosaljiTab();
        return true;
    });
}

void PosaljiTab()
{
    // Pending events run first, so the Tab goes by the focus they leave. They may run other
    // handlers, so callers should not count on unchanged state afterwards.
    QCoreApplication::processEvents();
    if (vrk::shell::sendKeys(QStringLiteral("{TAB}"), true))
        return;
    // No focused control in an active window: move within the window that
    // last had the focus.
    if (QWidget* w = QApplication::focusWidget())
        w->nextInFocusChain()->setFocus(Qt::TabFocusReason);
}

bool PosaljiTastereShell(const QString& keys, bool wait)
{
    return vrk::shell::sendKeys(keys, wait);
}

} // namespace MojModul
