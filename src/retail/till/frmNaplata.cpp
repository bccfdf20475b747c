/*
 * Takes the payment for a till bill in a modal dialog and hands back the code of the chosen
 * payment kind. pripremi resets the dialog for a bill; typing in a tendered box goes to m_iz and
 * comes back as change through prikaziKusur. Leaving an amount box goes from eventFilter to
 * napusti, which reads the boxes back into m_iz, so texts and m_iz must be kept in step both ways.
 * m_rezultat gets a code only from OKButton, and cancelling sets it to 0.
 */
#include "retail/till/frmNaplata.h"

#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace vrk::retail {

frmNaplata::frmNaplata(ado::Connection* con, QWidget* parent) : QDialog(parent), m_con(con)
{
    setObjectName(QStringLiteral("frmNaplata"));
    setWindowTitle(QStringLiteral("Naplata računa"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setModal(true);

    auto* g = new QGridLayout(this);
    cboPlacanje = new QComboBox(this);
    cboPlacanje->setObjectName(QStringLiteral("cboPlacanje"));
    lblValuta2 = new QLabel(this);
    lblValuta2->setObjectName(QStringLiteral("lblValuta2"));
    for (int i = 0; i < 3; ++i) {
        txtKesh[i] = new QLineEdit(QStringLiteral("0,00"), this);
        txtKesh[i]->setObjectName(QStringLiteral("txtKesh_%1").arg(i));
        txtKesh2[i] = new QLineEdit(QStringLiteral("0,00"), this);
        txtKesh2[i]->setObjectName(QStringLiteral("txtKesh2_%1").arg(i));
        for (QLineEdit* e : {txtKesh[i], txtKesh2[i]}) {
            e->setAlignment(Qt::AlignRight);
            e->setReadOnly(i != 0);
        }
    }
    g->addWidget(lblValuta2, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Iznos računa:"), this), 1, 0);
    g->addWidget(txtKesh[1], 1, 1);
    g->addWidget(txtKesh2[1], 1, 2);
    g->addWidget(cboPlacanje, 2, 0);
    g->addWidget(txtKesh[0], 2, 1);
    g->addWidget(txtKesh2[0], 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Kusur:"), this), 3, 0);
    g->addWidget(txtKesh[2], 3, 1);
    g->addWidget(txtKesh2[2], 3, 2);
    OKButton = new QPushButton(QStringLiteral(" Naplati"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setAutoDefault(false);
    CancelButton = new QPushButton(QStringLiteral("Esc - zatvori"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);
    g->addWidget(OKButton, 4, 1);
    g->addWidget(CancelButton, 4, 2);
    setTabOrder(cboPlacanje, txtKesh[0]);
    setTabOrder(txtKesh[0], txtKesh2[0]);
    setTabOrder(txtKesh2[0], OKButton);
    setTabOrder(OKButton, CancelButton);

    // Reaches only the children that exist by now, so this loop has to stay after the last widget
    // is made: one added later would miss the key and focus handling of eventFilter.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    // textEdited fires for the user's typing and not for setText, so the amounts that pripremi and
    // napusti write do not come back here as input.
    connect(txtKesh[0], &QLineEdit::textEdited, this, [this](const QString& t) {
        m_iz.unetoT(kasa::procitajIznos(t));
        prikaziKusur();
    });
    connect(txtKesh2[0], &QLineEdit::textEdited, this, [this](const QString& t) {
        m_iz.unetoT2(kasa::procitajIznos(t), kasa::procitajIznos(txtKesh2[1]->text()).value_or(Money()));
        prikaziKusur();
    });
    // A payment needs its kind.
    connect(cboPlacanje, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int i) { OKButton->setEnabled(i >= 0); });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        if (cboPlacanje->currentIndex() < 0)
            return;
        m_rezultat = cboPlacanje->currentData().toInt();
        done(QDialog::Accepted);
    });
    connect(CancelButton, &QPushButton::clicked, this, &frmNaplata::reject);
}

frmNaplata::~frmNaplata() = default;

void frmNaplata::ucitajVrste()
{
    if (m_vrsteUcitane)
        return;
    ado::Connection* c = db::runState().conBaza && db::runState().conBaza->ensureOpen() ? db::runState().conBaza : m_con;
    if (!c)
        return;
    QSqlQuery q;
    if (!c->select(q, QStringLiteral("SELECT Placanje, VrstaPlacanja FROM Placanje ORDER BY Placanje")))
        return;
    while (q.next())
        cboPlacanje->addItem(q.value(1).toString(), q.value(0).toInt());
    // Set only after a successful read: a failed select leaves it false and the next pripremi
    // tries again, while a second run after success would add the kinds twice.
    m_vrsteUcitane = true;
}

void frmNaplata::pripremi(Money iznos)
{
    ucitajVrste();
    // Kind 1 is the starting choice when it is in the list. With codes 2 and 5 findData gives -1
    // and index 0 is taken; with an empty list the index is -1.
    const int jedan = cboPlacanje->findData(1);
    cboPlacanje->setCurrentIndex(jedan >= 0 ? jedan : (cboPlacanje->count() > 0 ? 0 : -1));
    // Set by hand because currentIndexChanged is silent when the index stays the same, as with an
    // empty list at -1.
    OKButton->setEnabled(cboPlacanje->currentIndex() >= 0);

    const double kurs = app::opcije().Kurs;
    // A rate of 1, 0 or below hides the second currency, and m_iz is then started with 1.0 instead
    // of that rate.
    const bool druga = kurs != 1.0 && kurs > 0;
    lblValuta2->setText(QStringLiteral("Iznos ") + app::opcije().DrugaValuta);
    lblValuta2->setVisible(druga);
    for (QLineEdit* e : txtKesh2)
        e->setVisible(druga);

    m_rezultat = 0;
    m_iz.pocni(iznos, druga ? kurs : 1.0);
    txtKesh[0]->setText(kasa::tekstIznosa(m_iz.T));
    txtKesh2[0]->setText(kasa::tekstIznosa(m_iz.T2));
    txtKesh[1]->setText(kasa::tekstIznosa(m_iz.B));
    txtKesh2[1]->setText(kasa::tekstIznosa(m_iz.B2));
    prikaziKusur();
}

int frmNaplata::Naplata(Money iznos)
{
    pripremi(iznos);
    txtKesh[0]->setFocus();
    exec();
    return m_rezultat;
}

void frmNaplata::prikaziKusur()
{
    txtKesh[2]->setText(kasa::tekstIznosa(m_iz.C));
    txtKesh2[2]->setText(kasa::tekstIznosa(m_iz.C2));
}

void frmNaplata::procitajSve()
{
    auto v = [](QLineEdit* e) { return kasa::procitajIznos(e->text()).value_or(Money()); };
    m_iz.T = v(txtKesh[0]);
    m_iz.B = v(txtKesh[1]);
    m_iz.C = v(txtKesh[2]);
    m_iz.T2 = v(txtKesh2[0]);
    m_iz.B2 = v(txtKesh2[1]);
    m_iz.C2 = v(txtKesh2[2]);
}

void frmNaplata::napusti(QLineEdit* polje)
{
    if (!kasa::procitajIznos(polje->text())) {
        polje->setText(QStringLiteral("0"));
        // The "0" put in a tendered box counts as typed: the change follows it.
        if (polje == txtKesh[0])
            m_iz.unetoT(Money());
        else if (polje == txtKesh2[0])
            m_iz.unetoT2(Money(), kasa::procitajIznos(txtKesh2[1]->text()).value_or(Money()));
        // procitajSve below takes the change from its boxes, so the new change must be shown
        // first; otherwise the old text would overwrite it in m_iz.
        if (polje == txtKesh[0] || polje == txtKesh2[0])
            prikaziKusur();
    }
    procitajSve();
    using P = kasa::IznosiNaplate::Polje;
    // The value of the box just left is carried to its counterpart in the other currency. The
    // tendered boxes have no branch, as their effect on the change was worked out while typing or
    // just above.
    if (polje == txtKesh[2]) {
        m_iz.napusteno(P::Kusur);
        txtKesh2[2]->setText(kasa::tekstIznosa(m_iz.C2));
    } else if (polje == txtKesh2[2]) {
        m_iz.napusteno(P::Kusur2);
        txtKesh[2]->setText(kasa::tekstIznosa(m_iz.C));
    } else if (polje == txtKesh[1]) {
        m_iz.napusteno(P::Racun);
        txtKesh2[1]->setText(kasa::tekstIznosa(m_iz.B2));
    } else if (polje == txtKesh2[1]) {
        m_iz.napusteno(P::Racun2);
        txtKesh[1]->setText(kasa::tekstIznosa(m_iz.B));
    }
}

bool frmNaplata::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    const bool iznos = e && (std::find(std::begin(txtKesh), std::end(txtKesh), e) != std::end(txtKesh)
                             || std::find(std::begin(txtKesh2), std::end(txtKesh2), e) != std::end(txtKesh2));
    // Queued so that the selection is made after the event that brought the focus; a mouse press
    // would otherwise clear it at once.
    if (iznos && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(e, &QLineEdit::selectAll, Qt::QueuedConnection);
    else if (iznos && event->type() == QEvent::FocusOut)
        napusti(e);
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        // Keys without text, such as arrows, and control characters below 32, such as Backspace,
        // pass through. From 32 up only digits and / * - . , do: 7 reaches the widget, a letter or
        // a space is swallowed.
        const QString t = k->text();
        if (!t.isEmpty() && t.at(0).unicode() >= 32
            && !QStringLiteral("0123456789/*-.,").contains(t.at(0)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmNaplata::reject()
{
    m_rezultat = 0;
    QDialog::reject();
}

void frmNaplata::closeEvent(QCloseEvent* event)
{
    // Closing by the window's own button counts as not paid; a dialog already accepted keeps its
    // code.
    if (result() != QDialog::Accepted)
        m_rezultat = 0;
    QDialog::closeEvent(event);
}

} // namespace vrk::retail
