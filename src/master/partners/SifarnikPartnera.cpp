/*
 * Runs a list dialog whose answer is set by a subclass. The subclass binds its list through
 * otvoriListu; the grid and the search box then work on the same recordset, whose current row is
 * the choice. Button clicks go through OKButton_Click, which calls izabrano or odustao before
 * hiding, so the answer is in place when the caller's exec returns. The recordset stays the
 * caller's and must outlive the binding, while the model over it is owned here.
 */
#include "master/partners/SifarnikPartnera.h"

#include "master/partners/PretragaListe.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtGui/QPalette>
#include <QtWidgets/QTableView>

namespace vrk::master {

namespace {

void oboji(DataGrid* g, unsigned rgb)
{
    QPalette p = g->view()->palette();
    p.setColor(QPalette::Base, QColor::fromRgb(rgb));
    g->view()->setPalette(p);
}

} // namespace

SifarnikPartnera::SifarnikPartnera(const QStringList& dugmad, QWidget* parent) : QDialog(parent)
{
    m_raspored = new QVBoxLayout(this);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    oboji(m_grid, kBojaZakljucano);
    m_raspored->addWidget(m_grid, 1);
    auto* red = new QHBoxLayout;
    for (int i = 0; i < dugmad.size(); ++i) {
        // A left-out button still takes its place in m_dugmad as a null pointer, so that positions
        // match the indexes of OKButton_Click: captions "A", "", "C" give buttons 0 and 2, and
        // dugme(1) is null.
        QPushButton* b = nullptr;
        if (!dugmad.at(i).isEmpty()) {
            b = new QPushButton(dugmad.at(i), this);
            b->setObjectName(QStringLiteral("OKButton_%1").arg(i));
            b->setAutoDefault(false);
            red->addWidget(b);
            connect(b, &QPushButton::clicked, this, [this, i] { OKButton_Click(i); });
            if (i == 1)
                b->setToolTip(QStringLiteral("Dozvoli izmene ili unos"));
        }
        m_dugmad << b;
    }
    m_raspored->addLayout(red);
    connect(m_grid, &DataGrid::keyPressed, this, [this](QKeyEvent* e, bool* progutaj) {
        // Enter goes on to the choose button, except while a cell is being edited, where the
        // editor needs the key.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !m_grid->isEditing()) {
            *progutaj = true;
            if (QPushButton* b = dugme(0))
                b->setFocus();
        }
    });
}

SifarnikPartnera::~SifarnikPartnera()
{
    // The grid is a child widget and is destroyed after the members, so it must let go of m_model
    // first.
    m_grid->setModel(nullptr);
}

QPushButton* SifarnikPartnera::dugme(int indeks) const
{
    return m_dugmad.value(indeks);
}

void SifarnikPartnera::poveziListu(ado::Recordset* rs, const QList<QPair<QString, QString>>& kolone)
{
    // Assigning m_model destroys the previous model, so the grid is detached from it beforehand.
    m_grid->setModel(nullptr);
    m_rs = rs;
    m_model = std::make_unique<ado::RecordsetModel>(rs);
    m_grid->setModel(m_model.get());
    m_grid->clearColumns();
    // A column the list lacks is left out instead of being shown empty.
    for (const auto& k : kolone)
        if (rs->field(k.second).isValid())
            m_grid->addColumn(k.first, k.second);
}

bool SifarnikPartnera::otvoriListu(ado::Recordset* rs, const QList<QPair<QString, QString>>& kolone)
{
    if (!rs || !rs->isOpen())
        return false;
    poveziListu(rs, kolone);
    return true;
}

QLineEdit* SifarnikPartnera::dodajPretragu(const QString& ime, const QString& kolona)
{
    m_pretraga = new QLineEdit(this);
    m_pretraga->setObjectName(ime);
    m_pretraga->installEventFilter(this);
    m_raspored->insertWidget(0, m_pretraga);
    connect(m_pretraga, &QLineEdit::textChanged, this,
            [this, kolona](const QString& t) { traziPocetak(m_rs, kolona, t); });
    return m_pretraga;
}

bool SifarnikPartnera::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_pretraga && m_pretraga && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Down || k == Qt::Key_Return || k == Qt::Key_Enter) {
            m_grid->setFocus();
            return true;
        }
        if (k == Qt::Key_PageDown) {
            if (QPushButton* b = dugme(0))
                b->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void SifarnikPartnera::OKButton_Click(int indeks)
{
    switch (indeks) {
    case 0:
        // Without a current row there is nothing to choose, and the dialog stays open.
        if (!m_rs || !m_rs->isOpen() || m_rs->bof() || m_rs->eof())
            return;
        izabrano();
        hide();
        break;
    case 1:
        dozvoliIzmene();
        break;
    case 2:
        odustao();
        hide();
        break;
    case 3:
        treceDugme();
        break;
    default:
        break;
    }
}

void SifarnikPartnera::dozvoliIzmene()
{
    const bool dozvoli = !m_grid->allowUpdate();
    m_grid->setAllowUpdate(dozvoli);
    oboji(m_grid, dozvoli ? kBojaIzmene : kBojaZakljucano);
    m_grid->view()->viewport()->update();
}

// OKButton_Click sets the answer and hides; the base call then gives the dialog its Rejected
// result.
void SifarnikPartnera::reject()
{
    // Esc is the leave button.
    OKButton_Click(2);
    QDialog::reject();
}

} // namespace vrk::master
