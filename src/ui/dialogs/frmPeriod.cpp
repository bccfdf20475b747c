/*
 * Collects two dates and three texts for a report and exposes them as public fields. Prikaz fills
 * the boxes, runs the modal loop and reads the dates back; the print and Excel buttons go through
 * zatvori, which hides the dialog once both dates can be read. The event filter guards the two
 * date boxes while the user moves between them. Hiding ends the modal loop, and bPrekid and bExcel
 * tell which button did it.
 */
#include "ui/dialogs/frmPeriod.h"
#include "db/Formatiranje.h"
#include "ui/grid/GridFilter.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Turns an argument of Prikaz into a date: a date-time loses its time of day, and anything else is
// read as text. An empty value or blank text gives an invalid QDate, which Prikaz shows as an
// empty box.
QDate datumIz(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    return t.isEmpty() ? QDate() : vrk::grid::procitajDatum(t);
}

} // namespace

frmPeriod::frmPeriod(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPeriod"));
    setWindowTitle(QStringLiteral("Unesite period"));
    auto* okvir = new QGroupBox(this);
    okvir->setObjectName(QStringLiteral("Frame1"));
    auto* mreza = new QGridLayout(okvir);
    // The order is shared by the labels, the boxes and the grid rows: Prikaz relabels index 3, and
    // the assignments after the loop name the boxes by the same indexes.
    static const char* const natpisi[5] = {"Od datuma:", "Do datuma:", "Teren:", "Serviser:", "Klijent:"};
    QLineEdit* polja[5] = {};
    for (int i = 0; i < 5; ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(natpisi[i]), okvir);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        polja[i] = new QLineEdit(okvir);
        mreza->addWidget(Label1[i], i, 0);
        mreza->addWidget(polja[i], i, 1);
        Label1[i]->setBuddy(polja[i]);
    }
    txtDatum[0] = polja[0];
    txtDatum[1] = polja[1];
    txtTeren = polja[2];
    txtServis = polja[3];
    txtPartner = polja[4];
    txtDatum[0]->setObjectName(QStringLiteral("txtDatum_0"));
    txtDatum[1]->setObjectName(QStringLiteral("txtDatum_1"));
    txtTeren->setObjectName(QStringLiteral("txtTeren"));
    txtServis->setObjectName(QStringLiteral("txtServis"));
    txtPartner->setObjectName(QStringLiteral("txtPartner"));
    lblTekst = new QLabel(this);
    lblTekst->setObjectName(QStringLiteral("lblTekst"));
    lblTekst->setWordWrap(true);

    auto* stampa = new QPushButton(QStringLiteral("Štam&pa"), this);
    stampa->setObjectName(QStringLiteral("OKButton"));
    auto* excel = new QPushButton(QStringLiteral("&Excel"), this);
    excel->setObjectName(QStringLiteral("cmdExcel"));
    auto* odustani = new QPushButton(QStringLiteral("Odustani"), this);
    odustani->setObjectName(QStringLiteral("CancelButton"));
    auto* dugmad = new QHBoxLayout;
    for (QPushButton* b : {stampa, excel, odustani}) {
        // No button takes Enter by default, since EnterKaoTab is given that key for the whole
        // dialog.
        b->setAutoDefault(false);
        dugmad->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(okvir);
    layout->addWidget(lblTekst);
    layout->addLayout(dugmad);

    for (QLineEdit* e : txtDatum)
        e->installEventFilter(this);
    MojModul::EnterKaoTab(this);

    connect(stampa, &QPushButton::clicked, this, [this] { zatvori(false); });
    connect(excel, &QPushButton::clicked, this, [this] { zatvori(true); });
    connect(odustani, &QPushButton::clicked, this, [this] {
        bPrekid = true;
        hide();
    });
}

void frmPeriod::Prikaz(const QVariant& parOdDatuma, const QVariant& parDoDatuma, const QString& sTeren0,
                       const QString& sServiser0, const QString& sTekst, bool bDeveloper)
{
    const QVariant par[2] = {parOdDatuma, parDoDatuma};
    QDate* rez[2] = {&OdDatuma, &doDatuma};
    for (int i = 0; i < 2; ++i) {
        const QDate d = datumIz(par[i]);
        // An argument without a valid date clears its box but leaves the public date field as it
        // was.
        if (d.isValid()) {
            *rez[i] = d;
            txtDatum[i]->setText(MojModul::FormatDatum(QVariant(d)));
        } else {
            txtDatum[i]->clear();
        }
    }
    txtServis->setText(sServiser0);
    txtTeren->setText(sTeren0);
    txtPartner->clear();
    // An empty text keeps whatever the label already shows.
    if (!sTekst.isEmpty())
        lblTekst->setText(sTekst);
    if (bDeveloper)
        Label1[3]->setText(QStringLiteral("Developer:"));
    exec();
    // After a cancel the results are not read from the boxes: the date fields keep what was set
    // before the loop.
    if (bPrekid)
        return;
    // The user may have edited the boxes, so the dates are read again from their text.
    OdDatuma = vrk::grid::procitajDatum(txtDatum[0]->text());
    doDatuma = vrk::grid::procitajDatum(txtDatum[1]->text());
    sPartner = txtPartner->text();
}

// Stops at the first box without a date, puts the focus there and selects its text, so the user
// sees which one is wanted. Blanks around the date do not count.
bool frmPeriod::datumiUneseni()
{
    for (QLineEdit* e : txtDatum) {
        if (!vrk::grid::procitajDatum(e->text().trimmed()).isValid()) {
            e->setFocus();
            e->selectAll();
            return false;
        }
    }
    return true;
}

void frmPeriod::zatvori(bool excel)
{
    // The report needs both dates: without them the dialog stays.
    if (!datumiUneseni())
        return;
    sTeren = txtTeren->text();
    sServiser = txtServis->text();
    sPartner = txtPartner->text();
    // Clears the mark a cancel in an earlier showing may have left; Prikaz would otherwise return
    // before reading the dates.
    bPrekid = false;
    if (excel)
        bExcel = true;
    hide();
}

bool frmPeriod::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (!e || (e != txtDatum[0] && e != txtDatum[1]))
        return QDialog::eventFilter(watched, event);
    // Reads the box at the moment of the call, so the key and the focus branches both judge the
    // current text.
    auto ispravan = [e] { return vrk::grid::procitajDatum(e->text().trimmed()).isValid(); };
    switch (event->type()) {
    case QEvent::FocusIn:
        // Deferred to the next turn of the event loop, because the mouse press that brought the
        // focus would clear a selection made now.
        QTimer::singleShot(0, e, [e] { e->selectAll(); });
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !ispravan())
            return true; // the box keeps the focus until it holds a date
        break;
    }
    case QEvent::FocusOut:
        if (ispravan()) {
            // A readable date is rewritten in one form, so 5 March 2024 ends as 05.03.2024.
            e->setText(vrk::grid::procitajDatum(e->text().trimmed()).toString(QStringLiteral("dd.MM.yyyy")));
        } else if (!m_vracanje) {
            // Left with the mouse: back into the box, unless to cancel.
            QTimer::singleShot(0, e, [this, e] {
                // By now the new focus is settled. Hiding the dialog also takes the focus away,
                // and then there is nothing to return to; the cancel button must stay reachable
                // with a bad date.
                if (!isVisible() || (focusWidget() && focusWidget()->objectName() == QLatin1String("CancelButton")))
                    return;
                // setFocus sends a focus-out to the box being left. If that is the other date box
                // and it holds no date either, it would ask for the focus back and the two would
                // take turns without end; the flag stops that.
                m_vracanje = true;
                e->setFocus();
                m_vracanje = false;
            });
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
