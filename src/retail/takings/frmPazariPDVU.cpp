/*
 * Builds and runs a modal dialog that collects a till's closing figures as text; nothing here
 * computes or stores them. The constructor creates the boxes from one table of amounts, Otvori
 * fills in the date, store and till, and Prikaz adds the modal loop. One event filter watches the
 * date, till and amount boxes: it selects a box's text on entry and tidies a date or an amount on
 * leaving. Closing only hides the dialog, so the boxes keep their text, and bOk tells the caller
 * whether the entry was confirmed.
 */
#include "retail/takings/frmPazariPDVU.h"
#include "db/SirinaObjekta.h"

#include "core/settings/Opcije.h"
#include "db/Formatiranje.h"
#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "platform/widgets/IznosUPolju.h"
#include "retail/books/frmPazar.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::retail {

// Static, so one function serves every instance; while it is empty, Prikaz runs the real modal
// loop.
std::function<void(frmPazariPDVU&)> frmPazariPDVU::odgovor;

namespace {

// One row of the amount grid. indeks is the box's slot in m_txtPazar and m_lblPazar, not its place
// on the screen: the fourth row has indeks 8. Each value must be unique and below kBrojIznosa.
struct Iznos
{
    int indeks;
    const char* natpis;
    const char* savet;
    // An empty string still makes a blank read-only box. Slots 6 and 7 need nullptr because Otvori
    // hides just their amount box and label, and a description box would stay behind alone.
    const char* opis;  // nullptr: no description box
};

// Screen order of the amount boxes (also their tab order).
const Iznos kIznosi[] = {
    {0, "Ukupan pazar:", "Ukupan iznos pazara na zaključenju (gotovina i kredit zajedno)", "sa PDV-om"},
    {1, "Porez ukupno Viša stopa:", "Iznos PDV-a na zaključenju", "sa Keša i računa"},
    {4, "Porez ukupno Niža stopa:", "Iznos PDV-a na zaključenju", "sa Keša i računa"},
    {8, "Porez ukupno Srednja stopa:", "Iznos PDV-a po srednjoj stopi na zaključenju", "sa Keša i računa"},
    {2, "Iznos Kredit - faktura:", "Iznos koji je kucan na kredit", "sa PDV-om"},
    {3, "PDV na fakturama VS:", "Pdv iskazan na fakturama", ""},
    {5, "PDV na fakturama NS:", "Pdv iskazan na fakturama", ""},
    {9, "PDV na fakturama SS:", "Pdv po srednjoj stopi iskazan na fakturama", ""},
    {6, "Popust:", "Pdv iskazan na fakturama", nullptr},
    {7, "Povrati - storno po zapisniku:", "Pdv iskazan na fakturama", nullptr},
};

// Half-even rounding sends a tie to the even digit: 0,125 shows as 0,12 and 0,135 as 0,14.
QString prikaz(Money m)
{
    return vrk::tekstIznosa(m.rounded(2, Rounding::HalfEven));
}

} // namespace

frmPazariPDVU::frmPazariPDVU(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPazariPDVU"));
    setWindowTitle(QStringLiteral("Pazari - Unos"));
    setModal(true);
    napraviKontrole();
}

// The base class deletes the child boxes after this class's own members are gone. Taking the
// filter off first keeps their last focus events from coming back here.
frmPazariPDVU::~frmPazariPDVU()
{
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->removeEventFilter(this);
}

void frmPazariPDVU::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    auto* okvir = new QGroupBox(QStringLiteral("Objekat "), this);
    auto* ok = new QHBoxLayout(okvir);
    auto* lObj = new QLabel(QStringLiteral("&Objekat:"), okvir);
    m_txtObjekat = new QLineEdit(QStringLiteral("999"), okvir);
    m_txtObjekat->setObjectName(QStringLiteral("txtObjekat"));
    m_txtObjekat->setMaxLength(db::kSirinaObjekta);
    m_cboObjekat = new QComboBox(okvir);
    m_cboObjekat->setObjectName(QStringLiteral("cboObjekat"));
    lObj->setBuddy(m_txtObjekat);
    ok->addWidget(lObj);
    ok->addWidget(m_txtObjekat);
    ok->addWidget(m_cboObjekat, 1);
    glavni->addWidget(okvir);

    auto* red = new QHBoxLayout;
    auto* lDatum = new QLabel(QStringLiteral("&Datum:"), this);
    m_txtDatum = new QLineEdit(this);
    m_txtDatum->setObjectName(QStringLiteral("txtDatum"));
    m_txtDatum->installEventFilter(this);
    lDatum->setBuddy(m_txtDatum);
    auto* lKasa = new QLabel(QStringLiteral("&Kasa:"), this);
    m_txtKasa = new QLineEdit(this);
    m_txtKasa->setObjectName(QStringLiteral("txtKasa"));
    m_txtKasa->setMaxLength(3);
    m_txtKasa->installEventFilter(this);
    lKasa->setBuddy(m_txtKasa);
    red->addWidget(lDatum);
    red->addWidget(m_txtDatum);
    red->addWidget(lKasa);
    red->addWidget(m_txtKasa);
    glavni->addLayout(red);

    auto* tabela = new QGridLayout;
    tabela->addWidget(new QLabel(QStringLiteral("Iznos:"), this), 0, 1);
    tabela->addWidget(new QLabel(QStringLiteral("Opis:"), this), 0, 2);
    int r = 1;
    // Start of the tab chain: the till box, then the amounts in screen order, then the confirm
    // button after the loop.
    QWidget* prethodni = m_txtKasa;
    for (const Iznos& z : kIznosi) {
        auto* l = new QLabel(QString::fromUtf8(z.natpis), this);
        auto* e = new QLineEdit(QStringLiteral("0"), this);
        e->setObjectName(QStringLiteral("txtPazar_%1").arg(z.indeks));
        e->setToolTip(QString::fromUtf8(z.savet));
        e->installEventFilter(this);
        vrk::decimalniZarez(e);
        l->setBuddy(e);
        // textEdited fires on typing but not on setText, so writing the 0 does not call this
        // again. The 0 is left selected, so the next digit typed replaces it: clearing the box and
        // typing 5 gives 5, not 05.
        connect(e, &QLineEdit::textEdited, this, [e](const QString& t) {
            if (t.trimmed().isEmpty()) {
                e->setText(QStringLiteral("0"));
                e->selectAll();
            }
        });
        m_txtPazar[size_t(z.indeks)] = e;
        m_lblPazar[size_t(z.indeks)] = l;
        tabela->addWidget(l, r, 0);
        tabela->addWidget(e, r, 1);
        if (z.opis) {
            auto* o = new QLineEdit(QString::fromUtf8(z.opis), this);
            o->setObjectName(QStringLiteral("txtOpis_%1").arg(z.indeks));
            o->setReadOnly(true);
            o->setFocusPolicy(Qt::NoFocus);
            tabela->addWidget(o, r, 2);
        }
        setTabOrder(prethodni, e);
        prethodni = e;
        ++r;
    }
    glavni->addLayout(tabela);

    auto* dugmad = new QHBoxLayout;
    m_cmdOk = new QPushButton(QStringLiteral("&Upis"), this);
    m_cmdOk->setObjectName(QStringLiteral("cmdOk"));
    // Without autoDefault the button does not claim Enter, which keyPressEvent uses to move
    // between the boxes.
    m_cmdOk->setAutoDefault(false);
    connect(m_cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    m_cmdCancel = new QPushButton(QStringLiteral("&Izlaz (Esc)"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setAutoDefault(false);
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    dugmad->addStretch(1);
    dugmad->addWidget(m_cmdOk);
    dugmad->addWidget(m_cmdCancel);
    glavni->addLayout(dugmad);
    setTabOrder(prethodni, m_cmdOk);
}

// On failure the store helper is dropped and the store and till boxes keep their earlier text; the
// date has already been set to today. On success the helper stays owned by the dialog.
bool frmPazariPDVU::Otvori(const QString& objekat, const QString& kasa)
{
    m_txtDatum->setText(MojModul::FormatDatum(QDate::currentDate()));
    m_objekat = std::make_unique<master::Objekat>();
    m_objekat->setTip(3);
    if (!m_objekat->ObjekatIni(m_cboObjekat, m_txtObjekat, 0)) {
        m_objekat.reset();
        return false;
    }
    m_txtObjekat->setText(objekat);
    m_txtKasa->setText(kasa);
    // Discount and returns are kept by one client only; hidden they stay 0.
    const bool ustar = app::opcije().OpcijaUstar;
    for (int i : {6, 7}) {
        m_txtPazar[size_t(i)]->setVisible(ustar);
        m_lblPazar[size_t(i)]->setVisible(ustar);
    }
    return true;
}

// True means the dialog was shown, not that the entry was confirmed: cancelling also returns true,
// so the caller must check bOk. It is cleared first so that a reused dialog does not carry over an
// earlier confirmation.
bool frmPazariPDVU::Prikaz(const QString& objekat, const QString& kasa)
{
    bOk = false;
    if (!Otvori(objekat, kasa))
        return false;
    if (odgovor)
        odgovor(*this);
    else
        exec();
    return true;
}

// bOk is set before hiding, so it already holds when the modal loop ends and the caller goes on.
void frmPazariPDVU::cmdOk_Click()
{
    bOk = true;
    hide();
    if (isModal())
        done(QDialog::Accepted);
}

// Leaves bOk as Prikaz set it, false, which marks the entry as cancelled.
void frmPazariPDVU::cmdCancel_Click()
{
    hide();
    done(QDialog::Rejected);
}

// A readable date is rewritten in the standard format; an unreadable one stays as typed, so the
// user can correct it.
bool frmPazariPDVU::txtDatum_Validate()
{
    const auto d = MojModul::ProcitajUnetiDatum(m_txtDatum->text().trimmed());
    if (!d)
        return false;
    m_txtDatum->setText(MojModul::FormatDatum(*d));
    return true;
}

// Text that does not parse as an amount is left unchanged. index is the slot in m_txtPazar, as
// indeksIznosa returns it.
void frmPazariPDVU::txtPazar_LostFocus(int index)
{
    QLineEdit* e = m_txtPazar[size_t(index)];
    if (const auto m = frmPazar::procitajIznos(e->text()))
        e->setText(prikaz(*m));
}

// Gives -1 for the date and till boxes, which keeps them out of the amount formatting.
int frmPazariPDVU::indeksIznosa(QObject* o) const
{
    for (int i = 0; i < kBrojIznosa; ++i)
        if (m_txtPazar[size_t(i)] == o)
            return i;
    return -1;
}

bool frmPazariPDVU::eventFilter(QObject* o, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(o);
    if (!box)
        return QDialog::eventFilter(o, e);
    const int i = indeksIznosa(o);
    if (e->type() == QEvent::FocusIn) {
        // Queued, because a mouse press that brings the focus also places the cursor afterwards
        // and would undo a selection made at once.
        QMetaObject::invokeMethod(box, [box] { box->selectAll(); }, Qt::QueuedConnection);
    } else if (e->type() == QEvent::FocusOut) {
        if (box == m_txtDatum) {
            // Focus is taken back only once the current focus change has finished, hence the
            // queued call. The visibility test stops a dialog that is already hidden from pulling
            // focus back over a bad date.
            if (!txtDatum_Validate() && isVisible())
                QMetaObject::invokeMethod(box, [box] { box->setFocus(); }, Qt::QueuedConnection);
        } else if (i >= 0) {
            txtPazar_LostFocus(i);
        }
    }
    // The event is passed on, so the box still does its own focus handling.
    return QDialog::eventFilter(o, e);
}

// Line edits leave these keys unhandled, so they arrive here. Enter steps to the next control, and
// Page Down goes straight to the confirm button without pressing it. They return before QDialog's
// handler, where Enter could press a default button.
void frmPazariPDVU::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_PageDown:
        m_cmdOk->setFocus();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextChild();
        return;
    case Qt::Key_Escape:
        cmdCancel_Click();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

} // namespace vrk::retail
