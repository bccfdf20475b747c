/*
 * Builds a fixed-size dialog whose picture and three labels act as links. The constructor reads
 * the addresses once and keeps the target of each link in a tag array that shares its index with
 * the label array. Clicks on the labels and the picture arrive through the event filter, which
 * turns the clicked widget into an index; the link opener then looks up the tag and hands it to
 * the desktop. Underlining works across two handlers: the filter switches it on, and mouse
 * movement over the dialog itself switches it off.
 */
#include "app/frmAbout.h"

#include "core/settings/IniTyped.h"
#include "core/launch/ProgramInfo.h"
#include "app/frmSplash.h"
#include "platform/dialogs/MessageService.h"
#include "platform/shell/DesktopOpener.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QEvent>
#include <QtCore/QUrl>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
const QString kOpsti = QStringLiteral("Opsti");
}

QString frmAbout::adresaSajta()
{
    return vrk::app::iniText(kOpsti, QStringLiteral("PodrskaWeb"), QStringLiteral("https://www.merolit.example"));
}

QString frmAbout::adresaPodrske()
{
    return vrk::app::iniText(kOpsti, QStringLiteral("PodrskaHost"), QStringLiteral("https://podrska.merolit.example"));
}

QString frmAbout::emailPodrske()
{
    return vrk::app::iniText(kOpsti, QStringLiteral("PodrskaEmail"), QStringLiteral("podrska@merolit.example"));
}

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("O Programu"));
    // Without tracking, move events come only while a button is held, and mouseMoveEvent could not
    // clear the underline on plain hovering.
    setMouseTracking(true);

    m_slika = new QLabel(this);
    m_slika->setObjectName(QStringLiteral("Image1"));
    m_slika->setPixmap(frmSplash::slika());
    m_slika->setCursor(Qt::PointingHandCursor);
    // A plain QLabel has no clicked signal, so the picture and the links report their mouse events
    // through this dialog's eventFilter.
    m_slika->installEventFilter(this);
    auto* title = new QLabel(vrk::app::programTitle(), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPointSizeF(tf.pointSizeF() * 1.5);
    title->setFont(tf);
    auto* version = new QLabel(QStringLiteral("Verzija ") + vrk::app::programVersion(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* description = new QLabel(vrk::app::programComments(), this);
    description->setObjectName(QStringLiteral("lblDescription"));
    description->setWordWrap(true);

    const QString email = emailPodrske();
    m_tag[0] = adresaSajta();
    m_tag[1] = QStringLiteral("mailto:") + email;
    m_tag[2] = adresaPodrske() + QStringLiteral("/Podrska");
    // Captions and tags differ on purpose: link 1 shows the bare e-mail while its tag carries the
    // "mailto:" scheme, and link 2 shows a phrase instead of its address.
    const QString captions[3] = {m_tag[0], email, QStringLiteral("Preuzmi - VrkPodrška")};
    for (int i = 0; i < 3; ++i) {
        m_web[i] = new QLabel(captions[i], this);
        m_web[i]->setObjectName(QStringLiteral("lblWeb_%1").arg(i));
        m_web[i]->setStyleSheet(QStringLiteral("color: green;"));
        m_web[i]->setCursor(Qt::PointingHandCursor);
        m_web[i]->installEventFilter(this);
    }
    m_web[1]->setToolTip(QStringLiteral("Pošalji email sa pitanjem u Merolit"));
    m_web[2]->setToolTip(QStringLiteral("Preuzmite program za udaljeni pristup Vašem računaru"));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* sysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(sysInfo, &QPushButton::clicked, this, [this] { sistemskeInformacije(); });

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(version);
    text->addWidget(description);
    for (QLabel* l : m_web)
        text->addWidget(l);
    text->addStretch();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(sysInfo);
    buttons->addStretch();
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_slika, 0, 0, 1, 2);
    layout->addLayout(text, 1, 0);
    layout->addLayout(buttons, 1, 1);

    MojModul::PostaviFontForme(this);
    // Bold is set after the form-wide font call, so that call cannot undo it; each label keeps the
    // rest of its font.
    for (QLabel* l : m_web) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    // Comes last because the size hint depends on the final fonts and texts; a font changed later
    // would not resize the dialog.
    setFixedSize(sizeHint());
}

QString frmAbout::tag(int index) const
{
    // An index outside 0 to 2 gives an empty string instead of reading past the array; tag(3), for
    // example, is empty.
    return index >= 0 && index < 3 ? m_tag[index] : QString();
}

void frmAbout::otvoriLink(int index)
{
    // The message below appears only when the desktop call reports failure; the dialog stays open
    // either way.
    if (vrk::shell::openWithDesktop(QUrl(tag(index))))
        return;
    vrk::showMessage(QStringLiteral("Greška kod otvaranja web browser-a (proverite da li imate instaliran internet "
                                    "explorer)?"),
                     vrk::MsgExclamation, QStringLiteral("Otvaranje URL-a"));
}

void frmAbout::sistemskeInformacije()
{
    // There is no system information tool to start here.
    vrk::showMessage(QStringLiteral("System Information Is Unavailable At This Time"), vrk::MsgOkOnly,
                     vrk::app::programTitle());
}

void frmAbout::podvuci(int index, bool on)
{
    // Works on a copy, since a widget's font changes only through setFont. The index is not
    // checked here, so callers must pass 0 to 2.
    QFont f = m_web[index]->font();
    f.setUnderline(on);
    m_web[index]->setFont(f);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on release, whichever button it was. Returning true ends the event here, so the label
    // does not handle it as well.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_slika) {
            // The picture shares link 0, which is also why entering the picture underlines that
            // label.
            otvoriLink(0);
            return true;
        }
        for (int i = 0; i < 3; ++i)
            if (watched == m_web[i]) {
                otvoriLink(i);
                return true;
            }
    }
    if (event->type() == QEvent::Enter && watched == m_slika)
        podvuci(0, true);
    // The Enter event is passed on after the underline is set, so the label still gets its normal
    // handling.
    return QDialog::eventFilter(watched, event);
}

void frmAbout::mouseMoveEvent(QMouseEvent* event)
{
    // Runs when the pointer moves over the dialog's own surface, for instance after leaving the
    // picture; hovering inside the picture does not come here, so the underline lasts while the
    // pointer rests there.
    podvuci(0, false);
    podvuci(1, false);
    QDialog::mouseMoveEvent(event);
}
