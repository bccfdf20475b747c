/*
 * Builds the modal dialog of row-selection criteria, guards its two date fields while the user
 * moves about, and turns the typed criteria into one recordset condition. The buttons set bSelekt
 * and bFilter and hide the dialog, which ends exec() and leaves the fields for the caller to read.
 * Dates are checked with procitajDatum(), the same reader uslovSelekcije() uses later, so a text
 * the field accepts is one the condition can read.
 */
#include "ui/grid/frmGridSelekt.h"
#include "db/Formatiranje.h"
#include "ui/grid/GridFilter.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
// The null test matters because Text1 starts out as null pointers, which a null object would
// otherwise match.
bool jeDatumskoPolje(const frmGridSelekt* f, const QObject* o)
{
    return o && (o == f->Text1[0] || o == f->Text1[3]);
}
}

frmGridSelekt::frmGridSelekt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGridSelekt"));
    setWindowTitle(QStringLiteral("Višestruka selekcija u tabeli"));
    setModal(true);
    auto* picture = new QFrame(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    auto* grid = new QGridLayout(picture);
    // Top to bottom: first date, last date, location, document.
    const struct { int index; const char* label; int width; } polja[] = {
        {0, "Od Datuma", 110}, {3, "Do Datuma", 110}, {1, "Objekat", 60}, {2, "Dokument", 160}};
    int red = 0;
    // The index ties the label, the object names and the Text1 slot together, while red is just
    // the layout row: "Do Datuma" stands second but fills Text1[3].
    for (const auto& p : polja) {
        auto* label = new QLabel(QString::fromUtf8(p.label), picture);
        label->setObjectName(QStringLiteral("Label1_%1").arg(p.index));
        auto* edit = new QLineEdit(picture);
        edit->setObjectName(QStringLiteral("Text1_%1").arg(p.index));
        edit->setFixedWidth(p.width);
        edit->installEventFilter(this);
        label->setBuddy(edit);
        Text1[p.index] = edit;
        grid->addWidget(label, red, 0);
        grid->addWidget(edit, red, 1, Qt::AlignLeft);
        ++red;
    }
    chkKnj = new QCheckBox(QStringLiteral("Za knjiženje"), picture);
    chkKnj->setObjectName(QStringLiteral("chkKnj"));
    chkKnj->setToolTip(QStringLiteral("Selektuju se samo dokumenti koji nisu proknjiženi"));
    chkKnj->installEventFilter(this);
    grid->addWidget(chkKnj, red, 1);

    auto* izlaz = new QPushButton(QStringLiteral("&Izlaz"), this);
    izlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    auto* selektuj = new QPushButton(QStringLiteral("Selektuj"), this);
    selektuj->setObjectName(QStringLiteral("Command1"));
    auto* filter = new QPushButton(QStringLiteral("&Filter"), this);
    filter->setObjectName(QStringLiteral("cmdFilter"));
    for (QPushButton* b : {izlaz, selektuj, filter}) {
        // An autoDefault button would be pressed by Enter in a QDialog; here Enter moves on like
        // Tab.
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    auto* dugmad = new QHBoxLayout;
    dugmad->addWidget(izlaz);
    dugmad->addWidget(selektuj);
    dugmad->addWidget(filter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(dugmad);

    // Each button sets both flags, so at most one is true whichever was pressed before.
    connect(selektuj, &QPushButton::clicked, this, [this] {
        bSelekt = true;
        bFilter = false;
        hide();
    });
    connect(filter, &QPushButton::clicked, this, [this] {
        bFilter = true;
        bSelekt = false;
        hide();
    });
    connect(izlaz, &QPushButton::clicked, this, [this] {
        bSelekt = bFilter = false;
        hide();
    });
}

// An empty field passes, as a date may be left out.
bool frmGridSelekt::datumIspravan(QLineEdit* e) const
{
    const QString t = e->text().trimmed();
    return t.isEmpty() || vrk::grid::procitajDatum(t).isValid();
}

bool frmGridSelekt::eventFilter(QObject* watched, QEvent* event)
{
    // Null for the check box and the buttons; it is used only where datum is true, and that
    // implies a QLineEdit.
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const bool datum = jeDatumskoPolje(this, watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool napusta = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab
                             || key == Qt::Key_Backtab;
        // Swallowing the key stops the focus change before it starts, so a date left by keyboard
        // is checked here and not on FocusOut.
        if (napusta && datum && !datumIspravan(edit))
            return true; // the date field keeps the focus
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            MojModul::PosaljiTab();
            return true;
        }
        break;
    }
    case QEvent::FocusOut:
        if (!datum)
            break;
        if (datumIspravan(edit)) {
            // A readable date is rewritten in the common format; an empty field reads as invalid
            // and stays empty.
            const QDate d = vrk::grid::procitajDatum(edit->text());
            if (d.isValid())
                edit->setText(MojModul::FormatDatum(QVariant(d)));
        } else if (!m_vracanje) {
            // Left with the mouse: back into the field ("&Izlaz" still leaves).
            QTimer::singleShot(0, edit, [this, edit] {
                // By the time the event loop runs this, the focus change is complete and
                // focusWidget() is the new holder, so a move to the exit button can be told apart.
                if (!isVisible() || (focusWidget() && focusWidget()->objectName() == QLatin1String("cmdIzlaz")))
                    return;
                // setFocus() sends FocusOut to the widget now holding the focus. If that is the
                // other date field with an unreadable date, the flag stops it from claiming the
                // focus back in turn.
                m_vracanje = true;
                edit->setFocus();
                m_vracanje = false;
            });
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

namespace vrk::grid {

// Each criterion adds a part ending in "and ", and the last such ending is cut off, so the parts
// can come in any combination.
QString uslovSelekcije(const QString& odDatuma, const QString& doDatuma, const QString& objekat,
                       const QString& dokument, bool zaKnjizenje)
{
    QString w;
    if (!objekat.isEmpty())
        w += QStringLiteral("Objekat = ") + kriterijumTekst(objekat) + QStringLiteral(" and ");
    // An unreadable or empty first date drops the date part, as does an unreadable last date. From
    // 1 March 2024 with no last date gives Datum >=#2024-03-01# and Datum <#2024-03-02#, that
    // single day.
    const QDate od = procitajDatum(odDatuma);
    if (od.isValid()) {
        // Dates with a time of day belong to their whole day.
        const QDate d = doDatuma.trimmed().isEmpty() ? od : procitajDatum(doDatuma);
        if (d.isValid())
            w += QStringLiteral(" Datum >=") + kriterijumDatum(od) + QStringLiteral(" and Datum <")
                 + kriterijumDatum(d.addDays(1)) + QStringLiteral(" and ");
    }
    if (!dokument.isEmpty())
        w += QStringLiteral(" Dokument Like ") + kriterijumTekst(dokument + QLatin1Char('%')) + QStringLiteral(" and ");
    if (zaKnjizenje)
        w += QStringLiteral(" Knjizeno = 0 and ");
    if (w.isEmpty())
        return w;
    // Four characters are "and "; the space before it stays at the end of the condition.
    w.chop(4);
    return w;
}

} // namespace vrk::grid
