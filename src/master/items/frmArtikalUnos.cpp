/*
 * Takes one item's code, quantity and prices and leaves them in the public f fields for the
 * caller. Unos resets the amounts and runs the dialog; finishing the code box calls potvrdiSifru,
 * which looks the code up in the shared item object, fills the price boxes and enables the OK
 * button, and OK parses the boxes into the fields. Cancel and Escape empty fArtikal instead, the
 * sign for the caller's loop to stop. Both ways go through hide, which also ends exec, so the same
 * object can be shown again.
 */
#include "master/items/frmArtikalUnos.h"

#include "core/settings/Konfiguracija.h"
#include "master/items/clsArtikal.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::master {

namespace {

QString tekst(const Money& m)
{
    // Four decimals where the price has them, at least two.
    QString s = m.toString(4);
    // The point and two digits make 3 characters, where the loop stops: 12.5000 becomes 12.50,
    // 12.3450 becomes 12.345 and 8.0000 becomes 8.00.
    while (s.endsWith(u'0') && s.indexOf(u'.') >= 0 && s.size() - s.indexOf(u'.') > 3)
        s.chop(1);
    return s;
}

} // namespace

frmArtikalUnos::frmArtikalUnos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmArtikalUnos"));
    setWindowTitle(QStringLiteral("Unos artikla"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* l = new QGridLayout(this);
    for (int i = 0; i < 4; ++i) {
        m_text[i] = new QLineEdit(this);
        m_text[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        m_text[i]->installEventFilter(this);
        if (i > 0)
            m_text[i]->setAlignment(Qt::AlignRight);
    }
    QFont f = m_text[0]->font();
    f.setBold(true);
    m_text[0]->setFont(f);
    m_text[1]->setFont(f);
    l->addWidget(new QLabel(QStringLiteral("&Artikal:"), this), 0, 0);
    l->addWidget(m_text[0], 0, 1);
    m_lblNaziv = new QLabel(this);
    m_lblNaziv->setObjectName(QStringLiteral("lblNaziv"));
    m_lblNaziv->setFont(f);
    m_lblNaziv->setWordWrap(true);
    l->addWidget(m_lblNaziv, 0, 2, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("&Količina:"), this), 1, 0);
    l->addWidget(m_text[1], 1, 1);
    l->addWidget(new QLabel(QStringLiteral("Nabavna &Cena:"), this), 2, 1);
    l->addWidget(new QLabel(QStringLiteral("&Prodajna Cena:"), this), 2, 2);
    l->addWidget(m_text[2], 3, 1);
    l->addWidget(m_text[3], 3, 2);
    auto* dugmad = new QVBoxLayout;
    m_ok = new QPushButton(QStringLiteral("Prihvati"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    // Return must not press a button, since keyPressEvent uses it to move to the next field.
    m_ok->setAutoDefault(false);
    m_cancel = new QPushButton(QStringLiteral("Odustani"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_cancel->setAutoDefault(false);
    dugmad->addWidget(m_ok);
    dugmad->addWidget(m_cancel);
    dugmad->addStretch();
    l->addLayout(dugmad, 0, 4, 4, 1);
    connect(m_ok, &QPushButton::clicked, this, &frmArtikalUnos::OKButton_Click);
    connect(m_cancel, &QPushButton::clicked, this, &frmArtikalUnos::CancelButton_Click);
    connect(m_text[0], &QLineEdit::editingFinished, this, &frmArtikalUnos::potvrdiSifru);

    if (clsArtikal* a = napraviCArtikal())
        a->setObjekat(app::konfiguracija().PodrazumevaniObjekat);
    m_text[0]->setText(fArtikal);
    m_text[0]->selectAll();
}

void frmArtikalUnos::pripremi()
{
    // The amounts of the previous item go; the code stays in its box, selected so that typing
    // replaces it.
    fKolicina = fCena = fCena1 = fNabCena = Money();
    for (int i = 1; i < 4; ++i)
        m_text[i]->clear();
    m_text[0]->setFocus();
    m_text[0]->selectAll();
}

void frmArtikalUnos::Unos()
{
    pripremi();
    exec();
}

void frmArtikalUnos::potvrdiSifru()
{
    clsArtikal* a = cArtikal();
    if (a)
        a->setArtikal(m_text[0]->text());
    if (!a || a->Sifra() == 0) {
        m_lblNaziv->clear();
        m_ok->setEnabled(false);
        return;
    }
    m_text[0]->setText(a->Artikal());
    m_lblNaziv->setText(a->NazivArtikla);
    m_text[2]->setText(tekst(a->ZadnjaNabCena));
    m_text[3]->setText(tekst(a->PrCena));
    // When Stanje returns true, the proposed selling price is cena instead of PrCena.
    if (a->Stanje()) {
        m_text[2]->setText(tekst(a->ZadnjaNabCena));
        m_text[3]->setText(tekst(a->cena));
    }
    fSifra = a->Sifra();
    fArtikal = m_text[0]->text();
    m_ok->setEnabled(true);
}

void frmArtikalUnos::OKButton_Click()
{
    // The boxes are read in order; the first that is no number ends the
    // reading and the rest stay 0.
    Money* cilj[] = {&fKolicina, &fCena, &fCena1};
    // Box i + 1 belongs to target i. With quantity 5, an unreadable purchase price and selling
    // price 10, fKolicina becomes 5 and the loop ends before the 10 is read; the prices keep the
    // zeros pripremi gave them.
    for (int i = 0; i < 3; ++i) {
        const std::optional<Money> v = Money::parse(m_text[i + 1]->text().trimmed());
        if (!v)
            break;
        *cilj[i] = *v;
        if (i == 1)
            fNabCena = fCena;
    }
    m_text[0]->setFocus();
    hide();
}

void frmArtikalUnos::CancelButton_Click()
{
    fArtikal.clear();
    hide();
}

void frmArtikalUnos::reject()
{
    // Escape and the window's close button arrive here, so they too must empty fArtikal.
    CancelButton_Click();
    QDialog::reject();
}

bool frmArtikalUnos::eventFilter(QObject* o, QEvent* e)
{
    // A mouse click places the cursor after the focus arrives and would undo a selection made at
    // once, so the selection waits for the next turn of the event loop.
    if (e->type() == QEvent::FocusIn)
        if (auto* t = qobject_cast<QLineEdit*>(o))
            QTimer::singleShot(0, t, &QLineEdit::selectAll);
    if (e->type() == QEvent::KeyPress && o == m_text[0] && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
        // The item master with an empty code, to search for an item.
        if (clsArtikal* a = cArtikal())
            a->Prikaz(QString());
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void frmArtikalUnos::keyPressEvent(QKeyEvent* e)
{
    // A line edit passes Return on after its editingFinished signal, so the code has been looked
    // up by the time the focus moves.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_PageDown) {
        m_ok->setFocus();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace vrk::master
