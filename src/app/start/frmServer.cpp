/*
 * Edits the workstation's database server settings and saves them once the required boxes pass
 * their checks. The constructor loads the current values, and the event filter then follows the
 * focus: it shows each field's hint in lblStatus, runs validate when a text box is left and sends
 * the focus back if the box is refused. cmdOk_Click repeats the required checks before
 * SnimiParametre saves. m_refused ties these steps together by keeping a refusal's reason from
 * being overwritten by the next hint.
 */
#include "app/start/frmServer.h"

#include "core/settings/AppPaths.h"
#include "core/session/ServerSetup.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

// Boxes by their index: 0 drive letter, 1 server, 2 path, 3 database server.
enum { Slovo = 0, Server = 1, Putanja = 2, SqlServer = 3 };

const char* const kModeHint = "Selektujte Lokal ako kompjuter radi bez mreže, Mreža ako je baza podataka na "
                              "mrežnom serveru";

} // namespace

frmServer::frmServer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmServer"));
    setWindowTitle(QStringLiteral("Parametri servera baze podataka"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* frame = new QGroupBox(QStringLiteral("Parametri baze podataka"));
    frame->setObjectName(QStringLiteral("Frame3"));
    optLokalna = new QRadioButton(QStringLiteral("&Lokalna"));
    optLokalna->setObjectName(QStringLiteral("optMreza(1)"));
    optMrezna = new QRadioButton(QStringLiteral("&Mrežna"));
    optMrezna->setObjectName(QStringLiteral("optMreza(0)"));
    for (QRadioButton* o : {optLokalna, optMrezna})
        o->setStatusTip(QString::fromUtf8(kModeHint));

    struct Box { int label; const char* caption; const char* hint; };
    // The order must follow the enum above, because the loop index also picks the txtServer
    // element. The label numbers differ on purpose from the box numbers: txtServer(0) belongs to
    // lblServer(1), and txtServer(1) to lblServer(0).
    const Box boxes[4] = {
        {1, "Slovo servera", "Slovo koje sa dodeljuje mrežnom disku servera baze podataka"},
        {0, "Ime Servera", "Ime kompjutera na kom je baza podataka"},
        {2, "Putanja baze", "Putanja na kojoj se nalazi ACCEASS baza podataka"},
        {3, "Ime SQL Servera", "Ime kompjutera na kom je baza podataka"},
    };
    auto* grid = new QGridLayout(frame);
    grid->addWidget(optLokalna, 0, 0);
    grid->addWidget(optMrezna, 0, 1);
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromUtf8(boxes[i].caption));
        label->setObjectName(QStringLiteral("lblServer(%1)").arg(boxes[i].label));
        txtServer[i] = new QLineEdit;
        txtServer[i]->setObjectName(QStringLiteral("txtServer(%1)").arg(i));
        txtServer[i]->setToolTip(QString::fromUtf8(boxes[i].hint));
        txtServer[i]->setStatusTip(QString::fromUtf8(boxes[i].hint));
        txtServer[i]->installEventFilter(this);
        label->setBuddy(txtServer[i]);
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(txtServer[i], i + 1, 1);
        // There are no drive letters here: the letter is kept as stored, not asked.
        if (i == Slovo) {
            label->hide();
            txtServer[i]->hide();
        }
    }
    // Set before the stored value is loaded, so a longer text would be cut too: "F:" would become
    // "F".
    txtServer[Slovo]->setMaxLength(1);
    for (QRadioButton* o : {optLokalna, optMrezna})
        o->installEventFilter(this);

    auto* cmdOk = new QPushButton(QStringLiteral("U redu"));
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    auto* cmdCancel = new QPushButton(QStringLiteral("Odustani"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    lblStatus = new QLabel;
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAlignment(Qt::AlignCenter);
    lblStatus->setWordWrap(true);
    lblStatus->setAutoFillBackground(true);
    lblStatus->setStyleSheet(QStringLiteral("background-color: #FFD8A8;"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->addWidget(lblStatus);

    // Loaded before toggled is connected, so opening the dialog does not run optMrezaChanged and
    // an empty stored path stays empty. That is why the server box is enabled or disabled by hand
    // here.
    const vrk::app::ServerParameters p = vrk::app::currentServerParameters();
    txtServer[Slovo]->setText(p.SlovoServera);
    txtServer[Server]->setText(p.ImeServera);
    txtServer[Putanja]->setText(p.PutBaze);
    txtServer[SqlServer]->setText(p.ImeSQLServera);
    (p.Mreza ? optMrezna : optLokalna)->setChecked(true);
    txtServer[Server]->setEnabled(p.Mreza);

    // One connection covers both directions: the radio buttons exclude each other, so choosing
    // optLokalna also toggles optMrezna.
    connect(optMrezna, &QRadioButton::toggled, this, [this] { optMrezaChanged(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmServer::optMrezaChanged()
{
    // Once the path holds text, switching modes changes no text. If network mode proposed "SERVER"
    // and a folder, going back to local keeps both and only disables the server box.
    const bool network = optMrezna->isChecked();
    // Nothing stored yet: propose where things usually are.
    if (txtServer[Putanja]->text().trimmed().isEmpty()) {
        txtServer[Server]->setText(network ? QStringLiteral("SERVER") : QString());
        txtServer[Putanja]->setText(vrk::app::defaultSharedDataFolder());
    }
    txtServer[Server]->setEnabled(network);
}

QString frmServer::validate(QLineEdit* box)
{
    // Local mode accepts every box as it is, without even changing it to upper case. In network
    // mode "sql01" becomes "SQL01", and only the server name and the path can be refused for being
    // blank.
    if (!optMrezna->isChecked())
        return QString();
    if (box == txtServer[SqlServer] || box == txtServer[Slovo]) {
        box->setText(box->text().toUpper());
        return QString();
    }
    if (box == txtServer[Server]) {
        box->setText(box->text().toUpper());
        if (box->text().trimmed().isEmpty())
            return QStringLiteral("Morate uneti ime kompjutera koji je server baze podataka");
    } else if (box == txtServer[Putanja]) {
        if (box->text().trimmed().isEmpty())
            return QStringLiteral("Morate uneti putanju do baze podataka (\\Program Files\\Vrk)");
    }
    return QString();
}

bool frmServer::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && event->type() == QEvent::FocusIn) {
        // While a refusal is pending, focus reaching another widget leaves the reason on display.
        // When the refused box gets the focus back, the mark is cleared but the text stays; the
        // next widget to get the focus shows its hint again.
        if (!m_refused)
            lblStatus->setText(widget->statusTip());
        else if (widget == m_refused)
            m_refused = nullptr;
    } else if (event->type() == QEvent::FocusOut) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        const auto* fe = static_cast<QFocusEvent*>(event);
        // Switching to another window or opening a popup such as the context menu does not count
        // as leaving the box.
        if (box && fe->reason() != Qt::ActiveWindowFocusReason && fe->reason() != Qt::PopupFocusReason) {
            const QString why = validate(box);
            if (!why.isEmpty()) {
                lblStatus->setText(why);
                m_refused = box;
                // The box keeps the focus until it is right.
                QTimer::singleShot(0, box, [box] { box->setFocus(); });
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmServer::keyPressEvent(QKeyEvent* event)
{
    // Enter in a text box moves to the next field; QDialog would press the default button instead.
    // Other keys, Escape included, keep their usual effect.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmServer::cmdOk_Click()
{
    // A box that never had the focus has not been checked yet, so both boxes that can be refused
    // are checked again here.
    for (QLineEdit* box : {txtServer[Server], txtServer[Putanja]}) {
        const QString why = validate(box);
        if (!why.isEmpty()) {
            lblStatus->setText(why);
            // If the box already has the focus, setFocus sends no FocusIn to clear the mark, and
            // the status line would stay stuck on this reason. Otherwise the coming FocusIn clears
            // it.
            m_refused = box->hasFocus() ? nullptr : box;
            box->setFocus();
            return;
        }
    }
    SnimiParametre();
    accept();
}

void frmServer::SnimiParametre()
{
    // Starts from a new struct, not from the loaded one, so a field added to ServerParameters must
    // be set here or it is saved with its default. The hidden drive letter is written back for the
    // same reason.
    vrk::app::ServerParameters p;
    p.Mreza = optMrezna->isChecked();
    p.SlovoServera = txtServer[Slovo]->text();
    p.ImeServera = txtServer[Server]->text();
    p.ImeSQLServera = txtServer[SqlServer]->text().trimmed();
    p.PutBaze = txtServer[Putanja]->text().trimmed();
    vrk::app::saveServerParameters(p);
}
