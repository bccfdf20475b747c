/*
 * Builds the common editor window and keeps it in one of two states: browsing, where a completed
 * move of the recordset refills the panel, and entry, where the panel is enabled and the grid is
 * off. Button clicks go through komanda, which calls the hooks of the derived editor and changes
 * the state with pocniUnos and zavrsiUnos. postaviListu joins a recordset, which this class does
 * not own, to a model that it does own, so a derived editor must unbind the list before its
 * recordset is destroyed.
 */
#include "ledger/balance/forms/OkvirListePanela.h"

#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::ledger {

namespace {

const QColor kFokus(0xC0, 0xFF, 0xFF);

} // namespace

OkvirListePanela::OkvirListePanela(const QString& ime, const QString& naslov, const QString& imePanela,
                                   QWidget* parent)
    : QWidget(parent)
{
    setObjectName(ime);
    setWindowTitle(naslov);
    auto* glavni = new QVBoxLayout(this);
    m_vrh = new QVBoxLayout;
    glavni->addLayout(m_vrh);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setAllowUpdate(false);
    glavni->addWidget(m_grid, 1);
    m_panel = new QWidget(this);
    m_panel->setObjectName(imePanela);
    m_panel->setEnabled(false);
    glavni->addWidget(m_panel);

    auto* dno = new QHBoxLayout;
    glavni->addLayout(dno);
    const char* strane[4][2] = {{"|<", "Prva stavka u pregledu"}, {"<", "Prethodna strana"},
                                {">", "Naredna strana"}, {">|", "Poslednja stavka"}};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QLatin1String(strane[i][0]), this);
        b->setObjectName(QStringLiteral("cmdPage_%1").arg(i));
        b->setToolTip(QLatin1String(strane[i][1]));
        dno->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { strana(i); });
    }
    m_picUnos = new QWidget(this);
    m_picUnos->setObjectName(QStringLiteral("picUnos"));
    m_picOK = new QWidget(this);
    m_picOK->setObjectName(QStringLiteral("picOK"));
    m_picOK->setVisible(false);
    auto* unos = new QHBoxLayout(m_picUnos);
    auto* ok = new QHBoxLayout(m_picOK);
    unos->setContentsMargins(0, 0, 0, 0);
    ok->setContentsMargins(0, 0, 0, 0);
    const char* natpisi[5] = {"&Unos", "Iz&mjena", "&Brisanje", "&Upis", "&Prekid"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(natpisi[i]), i < 3 ? m_picUnos : m_picOK);
        b->setObjectName(QStringLiteral("comKomande_%1").arg(i));
        (i < 3 ? unos : ok)->addWidget(b);
        m_komande[size_t(i)] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { komanda(i); });
    }
    dno->addStretch(1);
    dno->addWidget(m_picUnos);
    dno->addWidget(m_picOK);
    auto* izlaz = new QPushButton(QStringLiteral("&Izlaz"), this);
    izlaz->setObjectName(QStringLiteral("comIzlaz"));
    dno->addWidget(izlaz);
    connect(izlaz, &QPushButton::clicked, this, [this] { close(); });
}

OkvirListePanela::~OkvirListePanela()
{
    // The QWidget base deletes the child widgets after the members are gone, so the grid must drop
    // m_model before it is destroyed.
    m_grid->setModel(nullptr);
}

void OkvirListePanela::postaviListu(ado::Recordset* rs)
{
    // The order matters: the old list's signals are cut while it still exists, the grid lets go of
    // the model, and then the model is destroyed.
    if (m_lista)
        disconnect(m_lista, nullptr, this, nullptr);
    m_grid->setModel(nullptr);
    m_model.reset();
    m_lista = rs;
    if (!rs)
        return;
    m_model = std::make_unique<ado::RecordsetModel>(rs);
    m_grid->clearColumns();
    m_grid->setModel(m_model.get());
    connect(rs, &ado::Recordset::moveComplete, this, [this] { redPomeren(); });
    // The recordset may already stand on a row from before the connection was made, so that row is
    // shown by hand.
    redPomeren();
}

void OkvirListePanela::redPomeren()
{
    // A move during an entry must not overwrite what is being typed, and at bof, eof or in a
    // closed list there is no row to read.
    if (!m_unos && m_lista && m_lista->isOpen() && !m_lista->eof() && !m_lista->bof())
        prikaziRed();
}

void OkvirListePanela::enterKaoTab(QWidget* w)
{
    m_enter << w;
    w->installEventFilter(this);
}

void OkvirListePanela::bojaFokusa(QLineEdit* e)
{
    enterKaoTab(e);
}

void OkvirListePanela::odbijenUpis(ado::Recordset& rs)
{
    // The text is copied first, so that nothing cancelUpdate does to the last error can change it.
    const QString razlog = QStringLiteral("Zapis nije upisan: ") + rs.lastError().description;
    rs.cancelUpdate();
    showMessage(razlog, MsgExclamation);
    if (QWidget* w = prvoPolje())
        w->setFocus(Qt::OtherFocusReason);
}

// The index is the button's place in natpisi. For example, 1 on an empty list shows the message
// and stays in browsing, while 1 on a row starts an entry with m_novi false.
void OkvirListePanela::komanda(int i)
{
    switch (i) {
    case 0:
        ocistiPanel();
        pocniUnos(true);
        break;
    case 1:
    case 2:
        if (!m_lista || !m_lista->isOpen() || m_lista->eof() || m_lista->bof()) {
            showMessage(QStringLiteral("Nema ni jednog zapisa. Nemozete nista mjenjati ili brisati!"), MsgOkOnly);
            return;
        }
        if (i == 1)
            pocniUnos(false);
        else
            obrisi();
        break;
    case 3:
        // When upisi answers false the entry stays open with the typed values.
        if (upisi())
            zavrsiUnos();
        break;
    case 4:
        // The entry must end first, because redPomeren does nothing while m_unos is set; it then
        // puts the stored values of the current row back into the panel.
        zavrsiUnos();
        redPomeren();
        break;
    }
}

void OkvirListePanela::pocniUnos(bool novi)
{
    m_novi = novi;
    m_unos = true;
    // The panel is enabled before the focus is set below, since a disabled widget cannot take it.
    m_panel->setEnabled(true);
    m_picUnos->setVisible(false);
    m_picOK->setVisible(true);
    m_grid->setEnabled(false);
    if (QWidget* w = prvoPolje())
        w->setFocus(Qt::OtherFocusReason);
}

void OkvirListePanela::zavrsiUnos()
{
    m_unos = false;
    m_panel->setEnabled(false);
    m_picOK->setVisible(false);
    m_picUnos->setVisible(true);
    m_grid->setEnabled(true);
    m_komande[0]->setFocus(Qt::OtherFocusReason);
}

void OkvirListePanela::strana(int i)
{
    if (!m_lista || !m_lista->isOpen() || m_unos)
        return;
    switch (i) {
    case 0: m_lista->moveFirst(); break;
    case 1:
        // Moves by one row. From the first row the step ends at bof, and moveFirst brings the list
        // back, so that a current row remains.
        m_lista->movePrevious();
        if (m_lista->bof())
            m_lista->moveFirst();
        break;
    case 2:
        m_lista->moveNext();
        if (m_lista->eof())
            m_lista->moveLast();
        break;
    case 3: m_lista->moveLast(); break;
    }
    // An error left by a move is dropped here, so that later code does not take it for its own.
    m_lista->clearError();
}

void OkvirListePanela::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (m_unos)
            komanda(4);
        else
            close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void OkvirListePanela::closeEvent(QCloseEvent* e)
{
    // The flag keeps a second close from repeating the hook. zatvaranje runs before the list is
    // unbound, because an editor may still read its current row there.
    if (!m_zatvoren) {
        m_zatvoren = true;
        zatvaranje();
        postaviListu(nullptr);
    }
    QWidget::closeEvent(e);
}

bool OkvirListePanela::eventFilter(QObject* o, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !m_enter.contains(w))
        return QWidget::eventFilter(o, e);
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            MojModul::PosaljiTab();
            // Answering true stops the key here, so the control does not handle Enter as well.
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            // Esc goes straight to the form's handler, which cancels the entry or closes the
            // window, and the control never sees it.
            keyPressEvent(k);
            return true;
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(w);
               edit && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, e->type() == QEvent::FocusIn ? kFokus : QColor(Qt::white));
        edit->setPalette(p);
    }
    return QWidget::eventFilter(o, e);
}

} // namespace vrk::ledger
