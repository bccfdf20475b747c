/*
 * Two entry dialogs share the helpers below and follow one course: Prikaz fills and locks the
 * known parts, the code box follows what is typed, and Upis hands the boxes to
 * PodgrupeStablo::UpisiPodgrupu on the shared connection. A dialog is accepted only when that call
 * succeeds, so the caller can tell a saved row from a cancelled one by the dialog's result.
 */
#include "master/items/frmPodgrupeUnos.h"

#include "db/RunState.h"
#include "master/items/PodgrupeStablo.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::master {

namespace {

// The length limit holds for setText as well as for typing: a longer value put in from code is cut
// to duzina characters.
QLineEdit* polje(QWidget* roditelj, QFormLayout* forma, const QString& ime, const QString& labela, int duzina)
{
    auto* e = new QLineEdit(roditelj);
    e->setObjectName(ime);
    e->setMaxLength(duzina);
    forma->addRow(labela, e);
    return e;
}

// A locked box also leaves the Tab order. Read-only stops the user but not setText, so a locked
// code box can still be filled from code.
void zakljucaj(QLineEdit* e, bool da)
{
    e->setReadOnly(da);
    e->setFocusPolicy(da ? Qt::NoFocus : Qt::StrongFocus);
}

void podebljaj(QLineEdit* e)
{
    QFont f = e->font();
    f.setBold(true);
    e->setFont(f);
}

// The two buttons under the boxes.
void dugmad(QDialog* d, QVBoxLayout* l, const std::function<void()>& upis)
{
    auto* red = new QHBoxLayout;
    auto* u = new QPushButton(QStringLiteral("Upis"), d);
    u->setObjectName(QStringLiteral("cmdUpis"));
    // With autoDefault off on both buttons, Enter in a box does not press either of them.
    u->setAutoDefault(false);
    auto* c = new QPushButton(QStringLiteral("Izlaz"), d);
    c->setObjectName(QStringLiteral("cmdCancel"));
    c->setAutoDefault(false);
    red->addStretch(1);
    red->addWidget(u);
    red->addWidget(c);
    l->addLayout(red);
    QObject::connect(u, &QPushButton::clicked, d, upis);
    QObject::connect(c, &QPushButton::clicked, d, &QDialog::reject);
}

// exec returns after the dialog closes, show at once; a non-modal caller must keep the dialog
// alive itself.
void pokazi(QDialog* d, bool modalno)
{
    if (modalno)
        d->exec();
    else
        d->show();
}

} // namespace

frmRobneGrupeUnos::frmRobneGrupeUnos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRobneGrupeUnos"));
    setWindowTitle(QStringLiteral("Unos Robnih Grupa"));
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    m_txtGrupa = polje(this, f, QStringLiteral("txtGrupa"), QStringLiteral("Grupa"), 2);
    m_txtPodgrupa = polje(this, f, QStringLiteral("txtPodgrupa"), QStringLiteral("Robna Grupa"), 8);
    podebljaj(m_txtPodgrupa);
    m_txtNaziv = polje(this, f, QStringLiteral("txtNaziv"), QStringLiteral("Naziv"), 50);
    l->addLayout(f);
    dugmad(this, l, [this] { Upis(); });
    // The link runs one way. Typing group 12 puts 12 in the code, which the user may extend to
    // 1205; changing the group afterwards starts the code over.
    connect(m_txtGrupa, &QLineEdit::textChanged, m_txtPodgrupa, &QLineEdit::setText);
}

void frmRobneGrupeUnos::Prikaz(const QString& pGrupa, bool modalno)
{
    m_txtGrupa->setText(pGrupa);
    zakljucaj(m_txtGrupa, !pGrupa.isEmpty());
    // Set explicitly because textChanged stays silent when the group text is the same as before,
    // and the code would then keep its earlier ending.
    m_txtPodgrupa->setText(pGrupa);
    pokazi(this, modalno);
}

void frmRobneGrupeUnos::Upis()
{
    if (m_txtNaziv->text().isEmpty()) {
        m_txtNaziv->setFocus();
        return;
    }
    ado::Connection* con = db::runState().conBaza;
    // The empty first argument stands for the brand, which this dialog does not have. Without a
    // connection nothing is written and the dialog stays open.
    if (con && PodgrupeStablo::UpisiPodgrupu(*con, QString(), m_txtGrupa->text(), m_txtPodgrupa->text(),
                                             m_txtNaziv->text()))
        accept();
}

frmPodgrupeUnos::frmPodgrupeUnos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPodgrupeUnos"));
    setWindowTitle(QStringLiteral("Unos podgrupa"));
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    m_txtBrend = polje(this, f, QStringLiteral("txtBrend"), QStringLiteral("Brend"), 3);
    zakljucaj(m_txtBrend, true);
    m_txtGrupa = polje(this, f, QStringLiteral("txtGrupa"), QStringLiteral("Grupa"), 2);
    m_txtPodgr = polje(this, f, QStringLiteral("txtPodgr"), QStringLiteral("Podgr."), 2);
    m_txtPodgrupa = polje(this, f, QStringLiteral("txtPodgrupa"), QStringLiteral("Podgrupa"), 8);
    zakljucaj(m_txtPodgrupa, true);
    podebljaj(m_txtPodgrupa);
    m_txtNaziv = polje(this, f, QStringLiteral("txtNaziv"), QStringLiteral("Naziv"), 50);
    l->addLayout(f);
    dugmad(this, l, [this] { Upis(); });
    connect(m_txtGrupa, &QLineEdit::textChanged, this, &frmPodgrupeUnos::sastaviSifru);
    connect(m_txtPodgr, &QLineEdit::textChanged, this, &frmPodgrupeUnos::sastaviSifru);
}

// Brand ABC, group 12 and subgroup 05 give ABC1205. The parts are limited to 3, 2 and 2
// characters, so the code has at most 7 and fits the box of 8.
void frmPodgrupeUnos::sastaviSifru()
{
    m_txtPodgrupa->setText(m_txtBrend->text() + m_txtGrupa->text() + m_txtPodgr->text());
}

void frmPodgrupeUnos::Prikaz(const QString& pBrend, const QString& pGrupa, bool modalno)
{
    // The brand goes in first: its box is not connected to sastaviSifru, while setting the group
    // runs it and reads the brand.
    m_txtBrend->setText(pBrend);
    m_txtGrupa->setText(pGrupa);
    zakljucaj(m_txtGrupa, !pGrupa.isEmpty());
    m_txtPodgrupa->setText(pBrend + pGrupa);
    pokazi(this, modalno);
}

void frmPodgrupeUnos::Upis()
{
    // An empty name is the one thing checked here; the cursor goes to that box and nothing is
    // sent.
    if (m_txtNaziv->text().isEmpty()) {
        m_txtNaziv->setFocus();
        return;
    }
    ado::Connection* con = db::runState().conBaza;
    if (con && PodgrupeStablo::UpisiPodgrupu(*con, m_txtBrend->text(), m_txtGrupa->text(), m_txtPodgrupa->text(),
                                             m_txtNaziv->text()))
        accept();
}

} // namespace vrk::master
