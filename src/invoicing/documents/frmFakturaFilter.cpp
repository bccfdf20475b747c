/*
 * Asks the user for the conditions that narrow the list of invoices and keeps the answers in
 * members for the caller to read. Prikaz fills the boxes through Pripremi, runs the dialog modally
 * and returns when it closes. The caller must look at bPrekid first: when it is true the user gave
 * up and the texts were not taken over. The date box is checked when it is left and again on
 * acceptance, and the keyboard is steered by one event filter shared by the boxes and buttons.
 */
#include "invoicing/documents/frmFakturaFilter.h"

#include "core/util/FormUtilities.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::invoicing {

// Tries the formats in turn and returns the first valid reading, or an invalid date when none
// fits, also for empty text. "5.3.24" fails with the four-digit year, is read as 1924 by "d.M.yy"
// and becomes 5 March 2024 by adding 100 years.
QDate datumIzTeksta(const QString& tekst)
{
    const QString t = tekst.trimmed();
    for (const char* f : {"d.M.yyyy", "d.M.yy", "d/M/yyyy", "d-M-yyyy", "d.M.yyyy."}) {
        QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid()) {
            // A two-digit year is of this century, as the short date reads it.
            if (QLatin1String(f) == QLatin1String("d.M.yy") && d.year() < 2000)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

frmFakturaFilter::frmFakturaFilter(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFakturaFilter"));
    setWindowTitle(QStringLiteral("Unesite uslov za prikaz Faktura"));
    setModal(true);
    auto* okvir = new QGroupBox(this);
    auto* g = new QGridLayout(okvir);
    const QFont tahoma(QStringLiteral("Tahoma"));
    const char* natpisi[5] = {"&Kupac:", "Od &datuma:", "&Objekat:", "&Centar:", "&Putnik:"};
    // The addresses of the members let the loop store each new box in its own member; the three
    // arrays must keep the same order.
    QLineEdit** polja[5] = {&txtPartner, &txtDatum, &txtObjekat, &txtCentar, &txtPutnik};
    const char* imena[5] = {"txtPartner", "txtDatum", "txtObjekat", "txtCentar", "txtPutnik"};
    for (int i = 0; i < 5; ++i) {
        auto* e = new QLineEdit(okvir);
        e->setObjectName(QLatin1String(imena[i]));
        e->setFont(tahoma);
        auto* l = new QLabel(QString::fromUtf8(natpisi[i]), okvir);
        l->setFont(tahoma);
        l->setBuddy(e);
        g->addWidget(l, i, 0);
        g->addWidget(e, i, 1);
        e->installEventFilter(this);
        *polja[i] = e;
    }
    lblTekst = new QLabel(okvir);
    lblTekst->setObjectName(QStringLiteral("lblTekst"));
    g->addWidget(lblTekst, 5, 0, 1, 2);
    OKButton = new QPushButton(QStringLiteral("Prihvati (PageDown)"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Odustani (Esc)"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Without this, Enter in a box could press a button; here it has to move to the next box
    // instead.
    OKButton->setAutoDefault(false);
    CancelButton->setAutoDefault(false);
    OKButton->installEventFilter(this);
    CancelButton->installEventFilter(this);
    auto* dugmad = new QVBoxLayout;
    dugmad->addWidget(OKButton);
    dugmad->addWidget(CancelButton);
    dugmad->addStretch();
    auto* l = new QHBoxLayout(this);
    l->addWidget(okvir, 1);
    l->addLayout(dugmad);
    // This chain is also the path Enter follows, since the event filter moves on with
    // focusNextChild.
    setTabOrder(txtPartner, txtDatum);
    setTabOrder(txtDatum, txtObjekat);
    setTabOrder(txtObjekat, txtCentar);
    setTabOrder(txtCentar, txtPutnik);
    setTabOrder(txtPutnik, OKButton);
    setTabOrder(OKButton, CancelButton);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

void frmFakturaFilter::Pripremi(const QVariant& odDatuma, const QString& partner, const QString& objekat,
                                const QString& putnik, const QString& centar)
{
    QDate d = odDatuma.toDate();
    if (!d.isValid() && odDatuma.typeId() == QMetaType::QDateTime)
        d = odDatuma.toDateTime().date();
    // Without a valid date the box is cleared, but OdDatuma keeps its earlier value.
    if (d.isValid()) {
        OdDatuma = d;
        txtDatum->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
    } else {
        txtDatum->clear();
    }
    txtObjekat->setText(objekat);
    txtPartner->setText(partner);
    txtPutnik->setText(putnik);
    txtCentar->setText(centar);
    lblTekst->setText(QStringLiteral("Unesite uslov za prikaz faktura"));
    // Clears a cancel left from an earlier showing of the same dialog.
    bPrekid = false;
}

void frmFakturaFilter::Prikaz(const QVariant& odDatuma, const QString& partner, const QString& objekat,
                              const QString& putnik, const QString& centar)
{
    Pripremi(odDatuma, partner, objekat, putnik, centar);
    txtPartner->setFocus();
    exec();
    if (bPrekid)
        return;
    // An empty date keeps the first date the list had.
    const QDate d = datumIzTeksta(txtDatum->text());
    if (d.isValid())
        OdDatuma = d;
    // OKButton_Click has already stored these texts. sPutnik is not set again here and keeps the
    // value from there.
    sPartner = txtPartner->text();
    sObjekat = txtObjekat->text();
    sCentarObj = txtCentar->text();
}

void frmFakturaFilter::OKButton_Click()
{
    if (!txtDatum_Validate()) {
        txtDatum->setFocus();
        return;
    }
    sObjekat = txtObjekat->text();
    sPutnik = txtPutnik->text();
    sPartner = txtPartner->text();
    sCentarObj = txtCentar->text();
    bPrekid = false;
    accept();
}

void frmFakturaFilter::CancelButton_Click()
{
    // Set before the dialog closes, because Prikaz reads it as soon as exec returns.
    bPrekid = true;
    // The base method is named explicitly: a plain reject() would come back here through the
    // override and never end.
    QDialog::reject();
}

// Esc arrives here, so it counts as a cancel just like the button.
void frmFakturaFilter::reject()
{
    CancelButton_Click();
}

void frmFakturaFilter::closeEvent(QCloseEvent* event)
{
    // The close box cancels, so the caller never reads half-typed values.
    if (result() != QDialog::Accepted)
        bPrekid = true;
    QDialog::closeEvent(event);
}

// An empty box passes. A readable date is rewritten in one form, so "5/3/2024" becomes
// "05.03.2024"; an unreadable text is left as typed.
bool frmFakturaFilter::txtDatum_Validate()
{
    const QString t = txtDatum->text().trimmed();
    if (t.isEmpty())
        return true;
    const QDate d = datumIzTeksta(t);
    if (!d.isValid())
        return false;
    txtDatum->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
    return true;
}

// PageDown moves to the accept button without pressing it, and Enter in a box moves on; neither
// leaves the date box while its text is no date. When focus is lost another way, the return is
// queued, because the focus change is still under way.
bool frmFakturaFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_PageDown) {
            if (watched == txtDatum && !txtDatum_Validate())
                return true;
            OKButton->setFocus();
            return true;
        }
        // Enter on a button is not caught here and goes on to the base class.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && qobject_cast<QLineEdit*>(watched)) {
            if (watched == txtDatum && !txtDatum_Validate())
                return true;
            focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        auto* e = qobject_cast<QLineEdit*>(watched);
        if (e)
            MojModul::OznaciTekst(e, e != txtDatum);
    } else if (event->type() == QEvent::FocusOut && watched == txtDatum) {
        // A text that is no date keeps the focus in the field.
        if (!txtDatum_Validate())
            QMetaObject::invokeMethod(txtDatum, [this] { txtDatum->setFocus(); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vrk::invoicing
