/*
 * Builds one layout and turns it into either a question with up to three buttons or a text entry.
 * A setup method fills in the texts and gives each button in use its answer code as the "Tag"
 * property; exec then runs the dialog and m_answer holds the outcome. Mouse clicks, letter keys,
 * Enter in the text and Esc go through click, which reads the code from the Tag, while closing the
 * window gives 0. Setup must come before exec, because the constructor sets no tags and shows only
 * the first button.
 */
#include "ui/dialogs/MsgBoxYu.h"
#include "platform/dialogs/QtMessageService.h"
#include "platform/widgets/Twips.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

using vrk::twipsToPixelsX;
using vrk::twipsToPixelsY;

namespace {
// Positions are given in twips, 1440 to the inch, and converted here in one place; at 96 dpi 1440
// twips are 96 pixels.
QRect twips(int left, int top, int width, int height)
{
    return QRect(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height));
}

// Captions shown when the caller gives none, by answer code 1 to 7.
const char* const DefaultCaptions[8] = {"", "U redu", "Odustani", "Prekini", "Ponovi", "Ignorisi", "Da", "Ne"};

// Answer codes of buttons 0, 1, 2 for the button sets 0 to 5 (0: not used).
const int SetCodes[6][3] = {{1, 0, 0}, {1, 2, 0}, {3, 4, 5}, {6, 7, 2}, {6, 7, 0}, {4, 2, 0}};

const QColor Background(0xFF, 0xE0, 0xC0);
const QColor FooterColour(0xC0, 0x40, 0x00);
}

// Without a parent the box belongs to the application's box owner. The window flags ask for a
// title bar only, with no close button.
MsgBoxYu::MsgBoxYu(QWidget* parent)
    : QDialog(parent ? parent : vrk::boxOwner(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("MsgBoxYu"));
    setModal(true);
    setFixedSize(twipsToPixelsX(6585), twipsToPixelsY(3390));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Background);
    setPalette(pal);

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("imgIkona"));
    m_image->setGeometry(twips(120, 0, 735, 615));
    m_image->setAlignment(Qt::AlignCenter);

    m_prompt = new QLabel(this);
    m_prompt->setObjectName(QStringLiteral("lblPrompt"));
    m_prompt->setGeometry(twips(360, 600, 4455, 2415));
    m_prompt->setFrameShape(QFrame::Box);
    m_prompt->setWordWrap(true);
    m_prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_prompt->setAutoFillBackground(true);
    QPalette pp = m_prompt->palette();
    pp.setColor(QPalette::Window, pp.color(QPalette::Base));
    m_prompt->setPalette(pp);
    QFont pf(QStringLiteral("Verdana"));
    pf.setPointSizeF(9.75);
    m_prompt->setFont(pf);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtTekst"));
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont tf = m_text->font();
    tf.setPointSizeF(9.75);
    m_text->setFont(tf);
    m_text->hide();
    // Loading the proposal also fires this signal; m_input is still false then, so it does not
    // count as an edit.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        // Any edit makes "U redu" available and becomes the result.
        if (m_input) {
            m_buttons[0]->setEnabled(true);
            m_typed = m_text->toPlainText();
        }
    });

    const char* captions[3] = {"Da", "Ne", "Odustani"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), this);
        b->setObjectName(QStringLiteral("Button_%1").arg(i));
        b->setGeometry(twips(5040, 600 + 480 * i, 1455, 375));
        b->setAutoDefault(true);
        b->setVisible(i == 0);
        // Lets the letter keys work while a button has the focus. The text field is not filtered
        // here, so letters can be typed there.
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { click(i); });
        m_buttons[i] = b;
    }

    auto* line = new QFrame(this);
    // The line and the footer are kept because prostorZaPoruku moves them when the box grows.
    m_line = line;
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::VLine);
    line->setGeometry(twips(4920, 0, 45, 3240));

    auto* footer = new QLabel(QApplication::applicationDisplayName(), this);
    m_footer = footer;
    footer->setObjectName(QStringLiteral("Label1"));
    footer->setGeometry(twips(0, 3120, 6615, 255));
    footer->setAlignment(Qt::AlignCenter);
    footer->setAutoFillBackground(true);
    QPalette fp = footer->palette();
    fp.setColor(QPalette::Window, FooterColour);
    fp.setColor(QPalette::WindowText, Qt::white);
    footer->setPalette(fp);
    QFont ff = footer->font();
    ff.setBold(true);
    footer->setFont(ff);
    showIcon(4);
}

// Gives null outside 0 to 2. A style can name a default button beyond the third, so showEvent
// tests the result.
QPushButton* MsgBoxYu::button(int index) const
{
    return index >= 0 && index < 3 ? m_buttons[index] : nullptr;
}

void MsgBoxYu::setTitle(const QString& title)
{
    setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
}

// A number outside 1 to 4 shows the information picture, but m_icon and so iconNumber() keep the
// number as given.
void MsgBoxYu::showIcon(int number)
{
    static const QStyle::StandardPixmap pictures[5] = {
        QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion,
        QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxInformation};
    m_icon = number;
    m_image->setPixmap(style()->standardIcon(pictures[number >= 1 && number <= 4 ? number : 4]).pixmap(32, 32));
}

// The order matters: the prompt must be set before its height is measured, and the information
// icon comes before postaviDugmad, which replaces it only when the style names one.
void MsgBoxYu::pripremiPoruku(const QString& prompt, int buttons, const QString& title, const QString& captions)
{
    m_style = buttons;
    m_defaultPos = 0;
    m_input = false;
    // Up to three captions; text after a third ";" is ignored.
    const QStringList parts = captions.split(QLatin1Char(';'));
    // Captions go by position; an absent or empty one leaves the standard caption in place.
    for (int i = 0; i < 3; ++i)
        m_custom[i] = !captions.isEmpty() && i < parts.size() ? parts.at(i) : QString();
    m_prompt->setText(prompt);
    prostorZaPoruku();
    setTitle(title);
    showIcon(4);
    postaviDugmad();
}

void MsgBoxYu::prostorZaPoruku()
{
    // A message longer than the box's frame holds makes the box taller by
    // what it needs, up to the screen: the user reads it whole.  The width,
    // the buttons and a short message's box stay as they are.
    const int visina = twipsToPixelsY(3390), natpis = twipsToPixelsY(2415);
    // The part of the text that does not fit the normal frame. In twips, a text 3000 high exceeds
    // 2415 by 585, so the box grows to 3975 and the footer moves down to 3705.
    int visak = qMax(0, m_prompt->heightForWidth(m_prompt->width()) - natpis);
    if (visak > 0)
        if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
            visak = qBound(0, visak, s->availableGeometry().height() - visina - twipsToPixelsY(600));
    // Sizes start from the normal measures, not the current ones, so a second call does not add
    // the excess twice.
    setFixedSize(width(), visina + visak);
    m_prompt->resize(m_prompt->width(), natpis + visak);
    m_line->resize(m_line->width(), twipsToPixelsY(3240) + visak);
    m_footer->move(m_footer->x(), twipsToPixelsY(3120) + visak);
}

// Takes the style number apart from the top: multiples of 256 give the default button counted from
// 0, multiples of 16 the icon, and the rest the button set. For 292 that is position 1, then 36
// gives icon 2, and 4 gives the buttons "Da" and "Ne".
void MsgBoxYu::postaviDugmad()
{
    int codes[3] = {1, 0, 0};
    int icon = 0;
    int v = m_style;
    if (v != 0) {
        // The limit ends the loop for a remainder that is no button set: 6 % 16 stays 6 and would
        // repeat forever. The single "U redu" button then remains.
        for (int guard = 0; guard < 8; ++guard) {
            if (v >= 0 && v <= 5)
                for (int i = 0; i < 3; ++i)
                    codes[i] = SetCodes[v][i];
            if (v > 256) {
                m_defaultPos = v / 256;
                v %= 256;
            } else if (v <= 5) {
                break;
            } else {
                icon = v / 16;
                v %= 16;
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = m_buttons[i];
        b->setProperty("Tag", codes[i] ? QString::number(codes[i]) : QString());
        // An unused button is skipped, not hidden. It is invisible only because the constructor
        // left it so, which is why an instance serves one question.
        if (!codes[i])
            continue;
        b->setVisible(true);
        b->setEnabled(true);
        // A caption of the caller's own changes the text only; the answer code still comes from
        // the button set.
        b->setText(m_custom[i].isEmpty() ? QString::fromUtf8(DefaultCaptions[codes[i]]) : m_custom[i]);
        // The last button shown is the one Esc presses.
        m_cancelButton = i;
    }
    if (icon >= 1)
        showIcon(icon);
}

// Divides the prompt's frame between the question and the text field, and uses the first two
// buttons with codes 1 and 2.
void MsgBoxYu::pripremiUnos(const QString& prompt, const QString& title, const QString& defaultText,
                            bool predlogJeOdgovor)
{
    m_predlogJeOdgovor = predlogJeOdgovor;
    m_default = defaultText;
    // Pressing "U redu" without an edit must return the proposal, so it counts as typed from the
    // start.
    m_typed = defaultText;
    m_style = 1;
    m_defaultPos = 0;
    // Copied first, because the prompt is resized below while the text field is still placed from
    // the old frame.
    const QRect p = m_prompt->geometry();
    // Two lines for the prompt, more when a long one (a path) needs them,
    // leaving the answer box a few lines of its own.
    m_prompt->setFrameShape(QFrame::NoFrame);
    m_prompt->setAutoFillBackground(false);
    m_prompt->setText(prompt);
    // The prompt gets between 600 and 1515 twips of the 2415, so at least 900 remain for the
    // answer.
    const int cut = qBound(twipsToPixelsY(600), m_prompt->heightForWidth(p.width()), p.height() - twipsToPixelsY(900));
    m_text->setGeometry(p.left(), p.top() + cut, p.width(), p.height() - cut);
    m_prompt->setGeometry(p.left(), p.top(), p.width(), cut);
    m_text->setPlainText(defaultText);
    m_text->show();
    // Set only after the proposal is loaded; from here on a change of the text is the user's.
    m_input = true;

    m_buttons[0]->setVisible(true);
    m_buttons[0]->setText(QStringLiteral("U redu"));
    m_buttons[0]->setProperty("Tag", QStringLiteral("1"));
    m_buttons[0]->setEnabled(predlogJeOdgovor);
    // Only in this mode does Enter in the text finish the box; otherwise it starts a new line
    // there.
    if (predlogJeOdgovor)
        m_text->installEventFilter(this);
    m_buttons[1]->setVisible(true);
    m_buttons[1]->setText(QStringLiteral("Odustani"));
    m_buttons[1]->setProperty("Tag", QStringLiteral("2"));
    m_buttons[1]->setEnabled(true);
    m_buttons[2]->setVisible(false);
    m_buttons[2]->setProperty("Tag", QString());
    m_cancelButton = 1;

    setTitle(title);
    showIcon(4);
}

// Any outcome but code 1 gives the proposal back. A caller that must tell cancelling from
// accepting it unchanged has to look at answer().
QString MsgBoxYu::typedResult() const
{
    return m_answer == 1 ? m_typed : m_default;
}

int MsgBoxYu::Prikaz(const QString& prompt, int buttons, const QString& title, const QString& captions)
{
    pripremiPoruku(prompt, buttons, title, captions);
    exec();
    return m_answer;
}

QString MsgBoxYu::Unos(const QString& prompt, const QString& title, const QString& defaultText,
                       bool predlogJeOdgovor)
{
    pripremiUnos(prompt, title, defaultText, predlogJeOdgovor);
    exec();
    return typedResult();
}

void MsgBoxYu::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Activation: the default button takes the focus (Enter presses it);
    // when it cannot, the input field does with its text selected.
    // A proposal that is an answer stands selected in its field, so that
    // the user may type over it or take it with Enter.
    QPushButton* def = button(m_defaultPos);
    // def is not tested here because pripremiUnos sets position 0, which exists.
    if (m_input && m_predlogJeOdgovor && m_text->isEnabled()) {
        def->setDefault(true);
        m_text->selectAll();
        m_text->setFocus();
    } else if (def && def->isVisibleTo(this) && def->isEnabled()) {
        // For an input box whose "U redu" still waits for an edit this branch is passed over, and
        // the text field gets the focus.
        def->setDefault(true);
        def->setFocus();
    } else if (m_text->isVisibleTo(this) && m_text->isEnabled()) {
        m_text->selectAll();
        m_text->setFocus();
    }
}

bool MsgBoxYu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text) {
        // The text is one answer, not lines: Enter presses "U redu".
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                click(0);
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt's codes for A to Z equal the capital letters, so typing n or N finds "Ne". The first
        // match wins: with "Prekini" and "Ponovi" shown, P presses "Prekini".
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            // A letter clicks the first shown button whose caption starts with it.
            for (int i = 0; i < 3; ++i) {
                // An access-key mark does not count as the first character.
                QString caption = m_buttons[i]->text();
                if (caption.startsWith(QLatin1Char('&')))
                    caption.remove(0, 1);
                if (m_buttons[i]->isVisibleTo(this) && !caption.isEmpty() && caption.at(0).unicode() == key) {
                    click(i);
                    return true;
                }
            }
            // A letter that fits no caption is used up as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The disabled state is checked here because the keyboard paths call this directly, without the
// button's own blocking. Cancelling buttons end with Accepted too, so exec's result says only that
// a button was used; the code in m_answer tells which one.
void MsgBoxYu::click(int index)
{
    QPushButton* b = m_buttons[index];
    if (!b->isEnabled())
        return;
    m_answer = b->property("Tag").toString().toInt();
    done(QDialog::Accepted);
}

void MsgBoxYu::reject()
{
    // Esc presses the cancel button.
    if (m_cancelButton >= 0 && m_buttons[m_cancelButton]->isEnabled()) {
        // The box answers with that button's code: with "Da" and "Ne" shown, Esc gives 7 like
        // "Ne". click ends in done, not in reject, so this does not call itself again.
        click(m_cancelButton);
        return;
    }
    // Reached when no cancel button has been set up or it is disabled.
    m_answer = 0;
    QDialog::reject();
}

// Does not call QDialog::closeEvent, because that calls reject, which would press the cancel
// button and report its code instead of 0.
void MsgBoxYu::closeEvent(QCloseEvent* event)
{
    // Closed without a button: no answer.
    m_answer = 0;
    done(QDialog::Rejected);
    event->accept();
}
