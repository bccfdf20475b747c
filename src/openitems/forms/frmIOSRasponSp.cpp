/*
 * Asks for six day limits in a modal dialog and hands back a strictly increasing set. Prikaz fills
 * the boxes, runs the dialog until it is hidden and copies m_granice out only when bOk was set.
 * The OK button goes through procitajGranice, which converts the boxes with uCeo, refuses what
 * does not fit and lifts limits that do not grow, so only a full set reaches m_granice. Cancel,
 * Escape and the window's close button leave bOk false and the caller's values untouched.
 */
#include "openitems/forms/frmIOSRasponSp.h"

#include "core/util/FormUtilities.h"
#include "platform/core/Money.h"
#include "platform/dialogs/MessageService.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::openitems {

namespace {

constexpr int kMin = -32768;
constexpr int kMax = 32767;

// A box's text as a whole day count in the 16-bit range: either decimal
// mark, a fraction rounded to the nearest whole, halves to the even one.
std::optional<int> uCeo(const QString& tekst)
{
    const std::optional<Money> m = Money::parse(tekst.trimmed());
    if (!m)
        return std::nullopt;
    // Rounding comes first, so the division by Scale leaves no remainder: 30.5 gives 30 and 31.5
    // gives 32. The range is checked on the 64-bit value, before the narrowing to int could hide
    // an overflow.
    const int64_t ceo = m->rounded(0, Rounding::HalfEven).units() / Money::Scale;
    if (ceo < kMin || ceo > kMax)
        return std::nullopt;
    return int(ceo);
}

} // namespace

frmIOSRasponSp::frmIOSRasponSp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmIOSRasponSp"));
    setWindowTitle(QStringLiteral("Raspon u danima za specifikaciju"));
    auto* mreza = new QGridLayout;
    const QFont verdana(QStringLiteral("Verdana"));
    for (int i = 0; i < 6; ++i) {
        auto* l = new QLabel(QStringLiteral("%1. Presek na").arg(i + 1), this);
        l->setFont(verdana);
        Text1[size_t(i)] = new QLineEdit(this);
        Text1[size_t(i)]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[size_t(i)]->setAlignment(Qt::AlignRight);
        Text1[size_t(i)]->setMaximumWidth(80);
        // The filter selects the box's text on focus and turns Enter into a step to the next
        // field.
        Text1[size_t(i)]->installEventFilter(this);
        mreza->addWidget(l, i, 0);
        mreza->addWidget(Text1[size_t(i)], i, 1);
    }
    mreza->addWidget(new QLabel(QStringLiteral("dana"), this), 0, 2);
    OKButton = new QPushButton(QStringLiteral("U redu"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Odustani"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Enter moves on; neither button is pressed by it.
    for (QPushButton* b : {OKButton, CancelButton}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->installEventFilter(this);
    }
    auto* dugmad = new QVBoxLayout;
    dugmad->addWidget(OKButton);
    dugmad->addWidget(CancelButton);
    dugmad->addStretch();
    auto* glavni = new QHBoxLayout(this);
    glavni->addLayout(mreza);
    glavni->addLayout(dugmad);
    setLayout(glavni);
    // Box 1, box 2, the buttons, then boxes 3 to 6.
    setTabOrder(Text1[0], Text1[1]);
    // Each call puts its second widget right behind its first, so the chain is built from front to
    // back; focusNextChild in the event filter follows it.
    setTabOrder(Text1[1], OKButton);
    setTabOrder(OKButton, CancelButton);
    setTabOrder(CancelButton, Text1[2]);
    setTabOrder(Text1[2], Text1[3]);
    setTabOrder(Text1[3], Text1[4]);
    setTabOrder(Text1[4], Text1[5]);
    connect(OKButton, &QPushButton::clicked, this, &frmIOSRasponSp::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmIOSRasponSp::CancelButton_Click);
    setFixedSize(sizeHint());
}

void frmIOSRasponSp::Prikaz(std::array<int, 6>& granice)
{
    for (int i = 0; i < 6; ++i)
        Text1[size_t(i)]->setText(QString::number(granice[size_t(i)]));
    // Cleared before the dialog runs, so that closing the window by its title bar counts as a
    // refusal and a confirmation from an earlier call is forgotten.
    bOk = false;
    Text1[0]->setFocus();
    exec();
    if (bOk)
        granice = m_granice;
}

void frmIOSRasponSp::Prikaz(int& iDan1, int& iDan2, int& iDan3, int& iDan4, int& iDan5, int& iDan6)
{
    std::array<int, 6> g{iDan1, iDan2, iDan3, iDan4, iDan5, iDan6};
    Prikaz(g);
    if (!bOk)
        return;
    iDan1 = g[0];
    iDan2 = g[1];
    iDan3 = g[2];
    iDan4 = g[3];
    iDan5 = g[4];
    iDan6 = g[5];
}

std::optional<std::array<int, 6>> frmIOSRasponSp::procitajGranice() const
{
    std::array<int, 6> g{};
    for (int i = 0; i < 6; ++i) {
        const std::optional<int> v = uCeo(Text1[size_t(i)]->text());
        if (!v) {
            showMessage(QStringLiteral("%1. presek mora biti ceo broj dana od %2 do %3.").arg(i + 1).arg(kMin).arg(kMax),
                        MsgExclamation);
            Text1[size_t(i)]->setFocus();
            return std::nullopt;
        }
        g[size_t(i)] = *v;
    }
    // Each limit lies past the one before it.
    for (int k = 0; k < 5; ++k) {
        // The loop runs upwards because a lifted limit is then compared with the next one: 30, 30,
        // 20, 90, 120, 150 becomes 30, 31, 32, 90, 120, 150. Limits already in order are left
        // alone.
        if (g[size_t(k)] < g[size_t(k + 1)])
            continue;
        // A limit of 32767 leaves no room for a larger one after it, so the focus goes to that
        // limit, the one to lower.
        if (g[size_t(k)] >= kMax) {
            showMessage(QStringLiteral("%1. presek mora biti veći od %2. preseka, a %2. presek već ima najviše %3 dana.")
                            .arg(k + 2)
                            .arg(k + 1)
                            .arg(kMax),
                        MsgExclamation);
            Text1[size_t(k)]->setFocus();
            return std::nullopt;
        }
        g[size_t(k + 1)] = g[size_t(k)] + 1;
    }
    return g;
}

void frmIOSRasponSp::OKButton_Click()
{
    const std::optional<std::array<int, 6>> g = procitajGranice();
    if (!g)
        return;
    // m_granice carries the result to Prikaz because the boxes still show what was typed, without
    // the lifting.
    m_granice = *g;
    bOk = true;
    hide();
}

void frmIOSRasponSp::CancelButton_Click()
{
    bOk = false;
    hide();
}

bool frmIOSRasponSp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            MojModul::OznaciTekst(box, true);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if (key == Qt::Key_Escape) {
            CancelButton->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vrk::openitems
