/*
 * Offers the sizes of one size type as rows for a base item and creates an item for each ticked
 * row. Pripremi reads the whole size catalogue once, and PrikaziVelicine works out the rows of the
 * chosen type from it without reading the catalogue again. Grid row r and redovi[r] describe the
 * same size, which is how cmdKreiraj_Click finds the ticks, so the two must be cleared and filled
 * together. Creation uses the shared item object, and done points that back at the base item.
 */
#include "master/items/frmVelicine.h"

#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "master/items/VelicinePodaci.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

namespace vrk::master {

struct frmVelicine::Stanje
{
    // Sizes of all types as read by Pripremi; the choice of a type leaves it as it is.
    QList<velicine::Velicina> sve;
    // Rows of the type now shown, in grid order.
    QList<velicine::Red> redovi;
};

namespace {

const QString kIzvor = QStringLiteral("Velicine");

} // namespace

frmVelicine::frmVelicine(QWidget* parent) : QDialog(parent), m_s(std::make_unique<Stanje>())
{
    setObjectName(QStringLiteral("frmVelicine"));
    setWindowTitle(QStringLiteral("Kreiranja artikala po veličinama"));
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Tip Veličine:"), this), 0, 0);
    m_cboTipVel = new QComboBox(this);
    m_cboTipVel->setObjectName(QStringLiteral("cboTipVel"));
    l->addWidget(m_cboTipVel, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("Osnovni Artikal:"), this), 1, 0);
    m_lblArtikal = new QLabel(this);
    m_lblArtikal->setObjectName(QStringLiteral("lblArtikal"));
    l->addWidget(m_lblArtikal, 1, 1);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    l->addWidget(m_grid, 2, 0, 1, 2);
    m_cmdKreiraj = new QPushButton(QStringLiteral("Kreiraj Artikle"), this);
    m_cmdKreiraj->setObjectName(QStringLiteral("cmdKreiraj"));
    m_cmdKreiraj->setAutoDefault(false);
    l->addWidget(m_cmdKreiraj, 3, 1);
    // activated comes only from the user's choice, not from setCurrentIndex, so Pripremi has to
    // call PrikaziVelicine itself.
    connect(m_cboTipVel, &QComboBox::activated, this,
            [this](int) { PrikaziVelicine(m_cboTipVel->currentText()); });
    connect(m_cmdKreiraj, &QPushButton::clicked, this, &frmVelicine::cmdKreiraj_Click);
    PripremiTabelu();
}

// Defined here, where Stanje is complete, because unique_ptr needs the full type to delete it.
frmVelicine::~frmVelicine() = default;

// Empties the rows and the grid in one step to keep their indexes matched. QTableWidget::clear
// removes the headers too, so they are written again.
void frmVelicine::PripremiTabelu()
{
    m_s->redovi.clear();
    m_grid->clear();
    m_grid->setRowCount(0);
    m_grid->setColumnCount(4);
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("Velicina"), QStringLiteral("Selektuj"), QStringLiteral("Sifra"), QStringLiteral("Šifra Artikla")});
}

bool frmVelicine::Pripremi(const QString& sArtikal0, const QString& sTipVel)
{
    m_osnovni = sArtikal0;
    m_prefiks = velicine::Prefiks(sArtikal0);
    PripremiTabelu();
    ado::Connection* con = db::runState().conBaza;
    QStringList tipovi;
    QString why;
    if (!con || !velicine::UcitajKatalog(*con, tipovi, m_s->sve, why)) {
        // The connection is shared with other code, so the errors of the failed read are cleared
        // from it before false is returned.
        if (con)
            con->clearErrors();
        return false;
    }
    m_cboTipVel->clear();
    m_cboTipVel->addItems(tipovi);
    m_lblArtikal->setText(m_prefiks);
    // An unknown type gives -1: the combo box then has no selection and the table stays empty
    // until the user picks a type.
    const int i = int(tipovi.indexOf(sTipVel));
    m_cboTipVel->setCurrentIndex(i);
    if (i >= 0)
        PrikaziVelicine(sTipVel);
    return true;
}

bool frmVelicine::Prikaz(const QString& sArtikal0, const QString& sTipVel)
{
    if (!Pripremi(sArtikal0, sTipVel))
        return false;
    exec();
    return true;
}

void frmVelicine::PrikaziVelicine(const QString& tip)
{
    PripremiTabelu();
    clsArtikal* a = napraviCArtikal();
    // Without an item object the rows cannot be worked out; the table stays empty with its
    // headers.
    if (!a)
        return;
    m_s->redovi = velicine::Redovi(m_s->sve, tip, m_prefiks, *a);
    m_grid->setRowCount(int(m_s->redovi.size()));
    for (int r = 0; r < m_s->redovi.size(); ++r) {
        const velicine::Red& red = m_s->redovi.at(r);
        auto zakljucana = [](const QString& t) {
            auto* it = new QTableWidgetItem(t);
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            return it;
        };
        m_grid->setItem(r, 0, zakljucana(red.velicina));
        auto* izbor = new QTableWidgetItem;
        // A row with selektuj 2 gets no check state and no checkable flag, so the user cannot tick
        // it.
        if (red.selektuj == 2) {
            // An existing variant is shown and never made again.
            izbor->setFlags(Qt::ItemIsEnabled);
            izbor->setText(QStringLiteral("2"));
        } else {
            izbor->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            izbor->setCheckState(Qt::Unchecked);
        }
        m_grid->setItem(r, 1, izbor);
        m_grid->setItem(r, 2, zakljucana(QString::number(red.sifra)));
        m_grid->setItem(r, 3, zakljucana(red.artikal));
    }
}

void frmVelicine::cmdKreiraj_Click()
{
    // Works on a copy, so the ticks do not alter the stored rows. A ticked row becomes 1, an
    // existing variant keeps 2 and an unticked row keeps the value it had.
    QList<velicine::Red> redovi = m_s->redovi;
    for (int r = 0; r < redovi.size(); ++r)
        if (redovi[r].selektuj != 2 && m_grid->item(r, 1) && m_grid->item(r, 1)->checkState() == Qt::Checked)
            redovi[r].selektuj = 1;
    ado::Connection* con = db::runState().conBaza;
    clsArtikal* a = napraviCArtikal();
    if (con && a) {
        QString why;
        QStringList greske;
        // Messages gathered during creation and the reason for a failed call are joined into one
        // report, one per line.
        if (!velicine::Kreiraj(*con, *a, m_osnovni, m_cboTipVel->currentText(), redovi, nullptr, &greske, why))
            greske << why;
        if (!greske.isEmpty())
            MojModul::PrijaviGresku(kIzvor, 0, greske.join(u'\n'), true, true, con);
    }
    accept();
}

// accept and reject both end here, so the base item is restored however the dialog is closed. Code
// 00123 becomes 123, and a text that is not a number becomes 0.
void frmVelicine::done(int r)
{
    // The item form goes on with its own item in the shared object.
    if (clsArtikal* a = cArtikal())
        a->setSifra(m_osnovni.toInt());
    QDialog::done(r);
}

} // namespace vrk::master
