/*
 * Turns key presses into a running calculation. Buttons and keyboard end in the same methods:
 * cifra and zarez edit the display text, and operacija reads that text back as a number, applies
 * the operator that was waiting and stores the new one. m_lastInput tells whether the next digit
 * continues a number or begins one, m_opCount how many operands are ready, and m_pending which
 * operator waits for its second operand. The number being typed exists only as display text, so
 * whatever writes there must leave text that can be read back.
 */
#include "ui/dialogs/Calculator.h"
#include "platform/core/FormatMarks.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/widgets/Twips.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
// The index is shared by the menu actions, their object names and izaberiFormat. The first six
// captions also serve as patterns for the tape, so changing one changes the output.
const char* const FormatCaptions[7] = {"0.", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000.."};
// operacija compares these texts, so they are operator codes as well as captions. The order fixes
// the object names and the places in the key grid, with "=" at index 4.
const char* const OperatorCaptions[5] = {"/", "+", "X", "-", "="};
// Fourteen characters, the width dodajUListu pads numbers to, so the rule lines up with the
// figures.
const QString Equals14 = QStringLiteral("==============");
}

Calculator::Calculator(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Calculator"));
    setWindowTitle(QStringLiteral("mini Kalkulator"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
    setPalette(pal);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    // Set before the keys are made, because the decimal key and the first display text are built
    // from it.
    m_sep = vrk::FormatMarks::defaults().decimal;

    auto* menuBar = new QMenuBar(this);
    QMenu* digitron = menuBar->addMenu(QStringLiteral("&Digitron"));
    QAction* exit = digitron->addAction(QStringLiteral("Izlaz"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    QMenu* format = menuBar->addMenu(QStringLiteral("Format"));
    for (int i = 0; i < 7; ++i) {
        QAction* a = format->addAction(QString::fromLatin1(FormatCaptions[i]));
        a->setObjectName(QStringLiteral("mnuFormat_%1").arg(i));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { izaberiFormat(i); });
        m_formats << a;
    }

    m_display = new QLabel(this);
    m_display->setObjectName(QStringLiteral("Displej"));
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setFrameShape(QFrame::Box);
    m_display->setAutoFillBackground(true);
    QPalette dp = m_display->palette();
    dp.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    dp.setColor(QPalette::WindowText, Qt::black);
    m_display->setPalette(dp);
    QFont df(QStringLiteral("MS Sans Serif"));
    df.setPointSizeF(13.5);
    df.setBold(true);
    m_display->setFont(df);
    m_display->setFixedSize(vrk::twipsToPixelsX(3000), vrk::twipsToPixelsY(495));

    auto* keys = new QGridLayout;
    auto makeKey = [this](const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Clicking a key leaves the focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(vrk::twipsToPixelsX(480), vrk::twipsToPixelsY(480));
        return b;
    };
    QPushButton* number[10];
    for (int d = 0; d < 10; ++d) {
        number[d] = makeKey(QString::number(d), QStringLiteral("Number_%1").arg(d));
        connect(number[d], &QPushButton::clicked, this, [this, d] { cifra(d); });
    }
    QPushButton* op[5];
    for (int i = 0; i < 5; ++i) {
        op[i] = makeKey(QString::fromLatin1(OperatorCaptions[i]), QStringLiteral("Operator_%1").arg(i));
        const QString caption = op[i]->text();
        connect(op[i], &QPushButton::clicked, this, [this, caption] { operacija(caption); });
    }
    m_equals = op[4];
    QPushButton* cancel = makeKey(QStringLiteral("C"), QStringLiteral("Cancel"));
    connect(cancel, &QPushButton::clicked, this, &Calculator::brisiSve);
    QPushButton* cancelEntry = makeKey(QStringLiteral("CE"), QStringLiteral("CancelEntry"));
    connect(cancelEntry, &QPushButton::clicked, this, &Calculator::brisiUnos);
    m_decimalKey = makeKey(QString(m_sep), QStringLiteral("Zarez"));
    connect(m_decimalKey, &QPushButton::clicked, this, &Calculator::zarez);
    QPushButton* percent = makeKey(QStringLiteral("%"), QStringLiteral("Percent"));
    connect(percent, &QPushButton::clicked, this, &Calculator::procenat);

    keys->addWidget(number[7], 0, 0); keys->addWidget(number[8], 0, 1); keys->addWidget(number[9], 0, 2);
    keys->addWidget(cancel, 0, 3); keys->addWidget(cancelEntry, 0, 4);
    keys->addWidget(number[4], 1, 0); keys->addWidget(number[5], 1, 1); keys->addWidget(number[6], 1, 2);
    keys->addWidget(op[1], 1, 3); keys->addWidget(op[3], 1, 4);
    keys->addWidget(number[1], 2, 0); keys->addWidget(number[2], 2, 1); keys->addWidget(number[3], 2, 2);
    keys->addWidget(op[2], 2, 3); keys->addWidget(op[0], 2, 4);
    keys->addWidget(number[0], 3, 0, 1, 2); keys->addWidget(m_decimalKey, 3, 2);
    keys->addWidget(op[4], 3, 3); keys->addWidget(percent, 3, 4);

    m_tape = new QListWidget(this);
    m_tape->setObjectName(QStringLiteral("lista"));
    QFont tf(QStringLiteral("Courier New"));
    tf.setStyleHint(QFont::Monospace);
    tf.setPointSizeF(11.25);
    m_tape->setFont(tf);
    m_tape->setMinimumWidth(vrk::twipsToPixelsX(2595));
    // A click on the tape turns the display red for the rest of the run.
    connect(m_tape, &QListWidget::itemClicked, this, [this] {
        QPalette p = m_display->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        m_display->setPalette(p);
    });

    auto* left = new QVBoxLayout;
    left->addWidget(m_display);
    left->addLayout(keys);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(m_tape);
    auto* outer = new QVBoxLayout(this);
    outer->setMenuBar(menuBar);
    outer->addLayout(body);

    // The window sees every key first.
    const auto children = findChildren<QWidget*>();
    // Without the filter a focused child such as the tape would get the key first and could use it
    // for its own navigation. Only widgets existing at this point are covered; a child added later
    // needs the filter too.
    for (QWidget* w : children)
        w->installEventFilter(this);
    // Comes last because it ticks a format action and writes to the display and the decimal key,
    // which must exist by then.
    ucitaj();
}

Calculator* Calculator::podrazumevani()
{
    // The QPointer turns null by itself when the closed window is deleted, which is how the test
    // below notices that a new one is needed.
    static QPointer<Calculator> shared;
    if (!shared) {
        shared = new Calculator;
        shared->setAttribute(Qt::WA_DeleteOnClose);
    }
    return shared;
}

QString Calculator::displej() const { return m_display->text(); }

QStringList Calculator::traka() const
{
    QStringList out;
    for (int i = 0; i < m_tape->count(); ++i)
        out << m_tape->item(i)->text();
    return out;
}

// Resets the entry state and puts the tape format back to two decimals. The tape and the operands
// are not touched here; brisiSve clears them itself.
void Calculator::ucitaj()
{
    m_decimal = false;
    m_opCount = 0;
    m_lastInput = QStringLiteral("NONE");
    m_pending = QStringLiteral(" ");
    izaberiFormat(2);
    setDisplay(QStringLiteral("0") + m_sep);
    m_decimalKey->setText(QString(m_sep));
}

void Calculator::setDisplay(const QString& text) { m_display->setText(text); }

double Calculator::displayNumber() const
{
    QString t = m_display->text();
    t.replace(m_sep, QLatin1Char('.'));
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    // A lone minus or an emptied display counts as zero.
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

// Fifteen significant digits hide binary rounding, so 0.1 + 0.2 shows as 0.3. A whole result has
// no trailing separator, unlike a typed whole number.
QString Calculator::numberText(double value) const
{
    QString s = QString::number(value, 'g', 15);
    s.replace(QLatin1Char('.'), m_sep);
    return s;
}

// Builds the number as text. With a point as separator, the keys 1, 2, separator, 5 show "1.",
// "12.", "12." and "12.5".
void Calculator::cifra(int digit)
{
    QString d = m_display->text();
    // After anything but a digit or separator a new number starts. The bare separator stands for
    // an empty whole part, so the first digit gives "7." and not "07.".
    if (m_lastInput != QLatin1String("NUMS")) {
        d = QString(m_sep);
        m_decimal = false;
    }
    if (m_decimal) {
        d += QString::number(digit);
    } else {
        // Backspace may have removed the separator; "12" followed by 3 still becomes "123.".
        if (!d.contains(m_sep))
            d += m_sep;
        // Digits grow to the left of the separator.
        d = d.left(d.indexOf(m_sep)) + QString::number(digit) + m_sep;
    }
    // The minus that was on display went away with the old text, so it is put back in front of the
    // first digit.
    if (m_lastInput == QLatin1String("NEG"))
        d.prepend(QLatin1Char('-'));
    setDisplay(d);
    m_lastInput = QStringLiteral("NUMS");
}

// A typed whole number already ends in the separator, so its text stays and only the place of the
// next digits changes. With no number begun, a zero is supplied, and NUMS makes the next digit
// append to it.
void Calculator::zarez()
{
    if (m_lastInput == QLatin1String("NEG"))
        setDisplay(QStringLiteral("-0") + m_sep);
    else if (m_lastInput != QLatin1String("NUMS"))
        setDisplay(QStringLiteral("0") + m_sep);
    m_decimal = true;
    m_lastInput = QStringLiteral("NUMS");
}

// Drops only the number being typed. The first operand, the waiting operator and the count stay,
// so 5 + 3 CE 4 = gives 9.
void Calculator::brisiUnos()
{
    setDisplay(QStringLiteral("0") + m_sep);
    m_decimal = false;
    m_lastInput = QStringLiteral("CE");
}

void Calculator::brisiSve()
{
    setDisplay(QStringLiteral("0") + m_sep);
    m_tape->clear();
    m_first = 0;
    m_second = 0;
    ucitaj();
}

// Replaces the waiting operator by "%", which operacija carries out as a multiplication: for 200 X
// 10 % = the display turns to 0.1 and the result is 20. The operand is counted here because
// m_lastInput is no longer NUMS, so operacija will not count it.
void Calculator::procenat()
{
    setDisplay(numberText(displayNumber() / 100.0));
    m_lastInput = QStringLiteral("Ops");
    m_pending = QStringLiteral("%");
    m_decimal = true;
    ++m_opCount;
}

// Expects an index from 0 to 6. Each action's tick is set explicitly, so exactly one stays on even
// when the user picks the ticked one again. Lines already on the tape are plain text and keep
// their old format.
void Calculator::izaberiFormat(int index)
{
    for (int i = 0; i < m_formats.size(); ++i)
        m_formats[i]->setChecked(i == index);
    m_tapeFormat = index == 6 ? QString() : QString::fromLatin1(FormatCaptions[index]);
}

void Calculator::dodajLiniju(const QString& line)
{
    m_tape->addItem(line);
}

// Pads the number to 14 characters so that the operator signs stand in one column of the
// fixed-width font. A longer number is not cut; it pushes its sign to the right.
void Calculator::dodajUListu(double value, const QString& suffix)
{
    const QString text = vrk::VbFormat::number(value, m_tapeFormat);
    dodajLiniju(text.rightJustified(14, QLatin1Char(' ')) + suffix);
}

// Applies the operator stored by the previous call, then stores c for the next one. For 2 + 3 X 4
// =, "+" stores 2, "X" makes it 5 and "=" makes it 20. The tape shows every operand with the key
// pressed after it, not the one applied to it.
void Calculator::operacija(const QString& c)
{
    m_displayAtOp = m_display->text();
    // Only a freshly typed number is a new operand. An operator pressed straight after another one
    // therefore replaces it without calculating.
    if (m_lastInput == QLatin1String("NUMS"))
        ++m_opCount;
    const bool isEquals = c == QLatin1String("=");
    auto closeWithEquals = [this] {
        dodajLiniju(Equals14);
        dodajUListu(m_first, QStringLiteral("="));
    };
    if (m_opCount == 0) {
        // With no operand yet, a minus is the sign of the first number.
        if (c == QLatin1String("-") && m_lastInput != QLatin1String("NEG")) {
            setDisplay(QLatin1Char('-') + m_display->text());
            m_lastInput = QStringLiteral("NEG");
        }
    } else if (m_opCount == 1) {
        m_first = displayNumber();
        // Right after another operator a minus is a sign too: 5 X - 3 = gives -15. After a typed
        // number or after "=" it subtracts.
        if (c == QLatin1String("-") && m_lastInput != QLatin1String("NUMS") && m_pending != QLatin1String("=")) {
            // A negative second operand begins.
            setDisplay(QStringLiteral("-"));
            m_lastInput = QStringLiteral("NEG");
        } else if (!isEquals) {
            dodajUListu(m_first, c);
        } else if (m_pending != QLatin1String("=")) {
            // Skipped when "=" was the last operator, so the total is not printed twice.
            closeWithEquals();
        }
    } else if (m_opCount == 2) {
        QString at = m_displayAtOp;
        at.replace(m_sep, QLatin1Char('.'));
        if (at.endsWith(QLatin1Char('.')))
            at.chop(1);
        m_second = at.toDouble();
        const QString& p = m_pending;
        if (p == QLatin1String("+") || p == QLatin1String("-") || p == QLatin1String("X")
            || p == QLatin1String("%")) {
            if (p == QLatin1String("+"))
                m_first += m_second;
            else if (p == QLatin1String("-"))
                m_first -= m_second;
            else
                m_first *= m_second; // "%" has already divided the second by 100
            dodajUListu(m_second, c);
        } else if (p == QLatin1String("/")) {
            if (m_second == 0) {
                // The first operand stays as it was and the zero is not printed on the tape.
                vrk::showMessage(QStringLiteral("Deljenje sa nulom"), vrk::MsgExclamation, QStringLiteral("Kalkulator"));
            } else {
                m_first /= m_second;
                dodajUListu(m_second, c);
            }
        } else if (p == QLatin1String("=")) {
            // A number typed after "=" starts a new calculation, so the old result is discarded.
            m_first = m_second;
            dodajUListu(m_first, c);
        }
        if (isEquals)
            closeWithEquals();
        setDisplay(numberText(m_first));
        // The result now counts as the first operand, ready for the next operator.
        m_opCount = 1;
    }
    if (m_tape->count() > 0)
        m_tape->setCurrentRow(m_tape->count() - 1);
    // While a sign is being entered the earlier operator must keep waiting; storing "-" here would
    // turn 5 X -3 into a subtraction.
    if (m_lastInput != QLatin1String("NEG")) {
        m_lastInput = QStringLiteral("OPS");
        m_pending = c;
    }
}

// Returns true when the key is used up, false when it should go on to the widget's own handling.
bool Calculator::handleKey(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Backspace: {
        QString d = m_display->text();
        d.chop(1);
        setDisplay(d);
        return true;
    }
    case Qt::Key_Delete:
        setDisplay(QStringLiteral("0"));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is the "=" key (a second "=" right after one changes nothing).
        m_equals->setFocus();
        operacija(QStringLiteral("="));
        return true;
    case Qt::Key_Escape:
        // Esc clears first and closes only from the cleared display, so after "12." it takes two
        // presses. A calculated zero shows without the separator and is cleared first too.
        if (m_display->text() == QStringLiteral("0") + m_sep)
            close();
        else
            brisiSve();
        return true;
    default:
        break;
    }
    const QString t = e->text();
    if (t.isEmpty())
        return false; // shift, arrows: not characters
    const QChar ch = t.at(0);
    // isDigit also accepts digits of other scripts, hence the limit to ASCII.
    if (ch.isDigit() && ch.unicode() < 128) {
        cifra(ch.digitValue());
    } else if (ch == QLatin1Char(',') || ch == QLatin1Char('.')) {
        zarez();
    } else if (ch == QLatin1Char('C') || ch == QLatin1Char('c')) {
        brisiUnos();
    } else if (ch == QLatin1Char('%')) {
        procenat();
    } else if (ch == QLatin1Char('/') || ch == QLatin1Char('+') || ch == QLatin1Char('-') || ch == QLatin1Char('=')) {
        operacija(QString(ch));
    } else if (ch == QLatin1Char('*')) {
        // The multiplication key is known to operacija by its caption.
        operacija(QStringLiteral("X"));
    } else {
        QApplication::beep();
    }
    return true; // every character is consumed
}

bool Calculator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Reached when the window itself has the focus, or when a child passes an unused key up. A key
// that handleKey refuses has changed nothing, so offering it twice does no harm.
void Calculator::keyPressEvent(QKeyEvent* event)
{
    if (!handleKey(event))
        QWidget::keyPressEvent(event);
}
