/*
 * Builds a modal dialog of labelled fields from rows of values and writes what the user entered
 * back into the same rows. Prikaz() runs the whole path: pripremi() creates the widgets, exec()
 * waits, upisi() copies the results. The lists of labels, texts, combos and shown flags grow
 * together, so one index means the same row in each of them. The event filter moves between fields
 * on Enter and holds the user in a date field without a date; pressOk() checks the dates once more
 * before accepting.
 */
#include "ui/dialogs/frmDialog.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/widgets/Twips.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using vrk::twipsToPixelsX;
using vrk::twipsToPixelsY;

namespace {
// Positions and sizes in this dialog are in twips, 1440 to an inch; across and down are converted
// separately because the screen resolution may differ.
QRect twips(int left, int top, int width, int height)
{
    return QRect(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height));
}

void setBackground(QWidget* w, const QColor& c)
{
    // Without this a plain child widget would not paint the palette colour set below.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

constexpr int RowStep = 340;
constexpr int FormWidth = 6705;
constexpr int FormHeight = 1785;
constexpr int TopHeight = 615;
constexpr int BottomHeight = 735;
}

frmDialog::frmDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDialog"));
    setWindowTitle(QStringLiteral("Izaberite opcije"));
    setModal(true);
    setBackground(this, QColor(0xFF, 0xE0, 0xC0));

    m_top = new QWidget(this);
    m_top->setObjectName(QStringLiteral("picVrh"));
    setBackground(m_top, QColor(0xFF, 0xC0, 0x80));

    m_bottom = new QWidget(this);
    m_bottom->setObjectName(QStringLiteral("picDno"));
    setBackground(m_bottom, QColor(0xE0, 0xE0, 0xE0));
    m_opis = new QLabel(m_bottom);
    m_opis->setObjectName(QStringLiteral("Opis"));
    m_opis->setGeometry(twips(0, 120, 6015, 495));
    m_opis->setWordWrap(true);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setGeometry(twips(5400, 120, 1215, 375));
    m_cancel = new QPushButton(QStringLiteral("Izlaz"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_cancel->setGeometry(twips(5400, 600, 1215, 375));
    // No default button: Enter moves to the next field.
    for (QPushButton* b : {m_ok, m_cancel}) {
        b->setAutoDefault(false);
        // The buttons pass through the filter too, so Enter on them is handled as in a field and
        // does not press them.
        b->installEventFilter(this);
    }
    connect(m_ok, &QPushButton::clicked, this, &frmDialog::pressOk);
    connect(m_cancel, &QPushButton::clicked, this, &frmDialog::reject);
}

bool frmDialog::isListRow(const QVariantList& row)
{
    return row.size() > 1 && row.at(1).toString().startsWith(QLatin1String("ComboBox"));
}

bool frmDialog::pripremi(const Tekst& tekst, const QString& fCaption, const QString& fOpis)
{
    // A row holds the label, the value or list, the length, the tooltip and optionally the kind.
    // Every row is checked for the first four before any widget is made, so a refused call leaves
    // the dialog empty. The lists are not cleared here, so a dialog is prepared once.
    if (tekst.isEmpty())
        return false;
    for (const QVariantList& row : tekst)
        if (row.size() < 4)
            return false;
    // The first row decides whether kinds are used at all; a later row of only four values then
    // has an empty kind.
    const bool hasKind = tekst.first().size() >= 5;
    int topHeight = TopHeight;
    m_formHeight = FormHeight;
    int labelTop = 120;
    for (int i = 0; i < tekst.size(); ++i) {
        const QVariantList& row = tekst.at(i);
        const bool shown = i == 0 || row.at(0).isValid();
        auto* label = new QLabel(m_top);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (i > 0)
            labelTop += RowStep; // every row takes its step, shown or not
        label->setGeometry(twips(0, labelTop, 2415, 255));
        label->setText(row.at(0).toString());
        m_labels << label;
        m_shown << row.at(0).isValid();
        // Both heights grow with each further shown row: three shown rows give 615 + 2 * 340 =
        // 1295 for the upper part and 1785 + 680 = 2465 for the form.
        if (i > 0 && shown) {
            topHeight += RowStep;
            m_formHeight += RowStep;
        }
        // Row 0 is always a text field, even if its value looks like a list.
        if (i > 0 && isListRow(row)) {
            auto* combo = new QComboBox(m_top);
            combo->setObjectName(QStringLiteral("Combo1_%1").arg(i));
            combo->setEditable(false);
            combo->setGeometry(twips(2520, labelTop, 2655, 315));
            combo->setVisible(shown);
            // Skips the eight letters of the prefix and one separator: "ComboBox:A;B" leaves
            // "A;B".
            if (shown)
                puniCombo(combo, row.at(1).toString().mid(9));
            if (row.at(3).isValid())
                combo->setToolTip(row.at(3).toString());
            combo->installEventFilter(this);
            m_combos << combo;
            // The empty place keeps m_texts and m_combos in step with the row numbers.
            m_texts << nullptr;
            continue;
        }
        auto* edit = new QLineEdit(m_top);
        edit->setObjectName(QStringLiteral("Text1_%1").arg(i));
        const int length = row.at(2).toInt();
        if (length > 0)
            edit->setMaxLength(length);
        // Row 0 is as wide as its length asks; later rows at least 300 twips.
        const int width = i == 0 ? 140 * length : std::max(300, 140 * length);
        // In later rows a length of 2 would give 280 twips and is raised to 300; a length of 10
        // gives 1400.
        edit->setGeometry(twips(2520, labelTop, width, 285));
        edit->setVisible(shown);
        if (hasKind) {
            const QString kind = row.size() > 4 ? row.at(4).toString() : QString();
            // The kind travels with the widget, where isDateField() reads it.
            edit->setProperty("Tag", kind);
            if (kind.startsWith(QLatin1String("DATETIME")))
                edit->setMaxLength(10);
        }
        // Set after the maximum length, which cuts the text: in a date field a value of 19
        // characters keeps its first 10.
        edit->setText(row.at(1).toString());
        if (row.at(3).isValid())
            edit->setToolTip(row.at(3).toString());
        edit->installEventFilter(this);
        m_texts << edit;
        m_combos << nullptr;
    }
    m_top->setGeometry(twips(0, 120, 5295, topHeight));
    if (!fCaption.isEmpty())
        setWindowTitle(fCaption);
    m_opisText = fOpis;
    m_opis->setText(fOpis);
    // Without a description the strip stays hidden, and the event filter then puts no tooltips
    // into it.
    m_bottom->setVisible(!fOpis.isEmpty());
    m_bottom->setGeometry(twips(0, m_formHeight - BottomHeight, FormWidth, BottomHeight));
    setFixedSize(twipsToPixelsX(FormWidth), twipsToPixelsY(m_formHeight));
    setTabOrder(m_ok, m_cancel);
    return true;
}

void frmDialog::puniCombo(QComboBox* combo, const QString& items)
{
    combo->clear();
    // An empty list leaves the combo without a choice, with index -1.
    if (items.isEmpty())
        return;
    combo->addItems(items.split(QLatin1Char(';')));
    combo->setCurrentIndex(0);
}

void frmDialog::upisi(Tekst& tekst) const
{
    // Only rows that were shown are written back, whatever the button.
    for (int i = 0; i < tekst.size() && i < m_labels.size(); ++i) {
        if (!m_shown.at(i))
            continue;
        QVariantList& row = tekst[i];
        if (QComboBox* combo = m_combos.at(i)) {
            // A list row gets both the chosen text and its index, which replaces the third value:
            // choosing B from "A;B" writes "B" and 1. A text row keeps its length.
            row[1] = combo->currentText();
            row[2] = combo->currentIndex();
        } else if (QLineEdit* edit = m_texts.at(i)) {
            row[1] = edit->text();
        }
    }
}

bool frmDialog::Prikaz(Tekst& tekst, const QString& fCaption, const QString& fOpis)
{
    // False means the dialog was never shown and tekst is unchanged.
    if (!pripremi(tekst, fCaption, fOpis))
        return false;
    if (!m_texts.isEmpty() && m_texts.first())
        m_texts.first()->setFocus();
    exec();
    // Also runs after "Izlaz" or Esc, so true only means the dialog was shown; bOk tells how it
    // was closed.
    upisi(tekst);
    return true;
}

bool frmDialog::isDateField(const QLineEdit* edit) const
{
    // Accepts null, which the event filter passes for buttons and combos.
    return edit && edit->property("Tag").toString().startsWith(QLatin1String("DATETIME"));
}

bool frmDialog::validateDate(QLineEdit* edit)
{
    // Text that cannot be read as a date stays as typed. A date that can be read is rewritten in
    // the program's own format, so the field may change even when the dialog does not close.
    const auto date = MojModul::ProcitajDatum(edit->text().trimmed());
    if (!date)
        return false;
    edit->setText(MojModul::FormatDatum(QVariant(date->date()), vrk::db::runState().FormatDatuma));
    return true;
}

void frmDialog::pressOk()
{
    // A date field that holds no date keeps the focus; the dialog stays.
    for (QLineEdit* edit : m_texts) {
        // Date fields in hidden rows are passed over, since the user could not correct them.
        if (edit && edit->isVisibleTo(this) && isDateField(edit) && !validateDate(edit)) {
            edit->setFocus();
            return;
        }
    }
    bOk = true;
    done(QDialog::Accepted);
}

void frmDialog::reject()
{
    // Set before the base class ends the dialog, so the flag is already right when exec() returns.
    bOk = false;
    QDialog::reject();
}

bool frmDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool leaves = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab
            || key == Qt::Key_Backtab;
        // The check comes before the key is acted on, so neither Enter nor Tab gets out of a field
        // without a valid date.
        if (leaves && isDateField(edit) && !validateDate(edit))
            return true; // the date field keeps the focus
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter is swallowed after this, so it does not reach the field or button as well.
            MojModul::PosaljiTab();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (edit) {
            // Delayed to the next turn of the event loop, because a mouse click that brings the
            // focus would otherwise clear the selection. With edit as context the call is dropped
            // if the field is gone.
            QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
            if (!edit->toolTip().isEmpty() && m_bottom->isVisibleTo(this))
                m_opis->setText(edit->toolTip());
        }
        break;
    case QEvent::FocusOut:
        // Leaving a date field with the mouse: back into it when it holds no
        // date (Esc and "Izlaz" still close the dialog).
        if (edit && isDateField(edit) && !m_refocusing && !validateDate(edit)) {
            // While the focus is leaving, its new owner is not settled yet. One turn later it is
            // known whether the dialog has closed or "Izlaz" was chosen, and only otherwise does
            // the focus return.
            QTimer::singleShot(0, edit, [this, edit] {
                if (!isVisible() || m_cancel->hasFocus())
                    return;
                m_refocusing = true;
                edit->setFocus();
                m_refocusing = false;
            });
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
