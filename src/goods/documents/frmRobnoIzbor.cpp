/*
 * Runs a modal choice over one recordset of document types, whose current row is what the grid
 * shows and what OK returns. Preparation opens the recordset if needed, filters it by location
 * kind and direction, and seeks the starting code. From then on the text box and the grid drive
 * each other: typing moves the row, moving the row in the grid rewrites the text, and a flag stops
 * the two from calling each other in a loop. Closing passes through done(), which lifts the
 * filter, so the choice has to be read before that.
 */
#include "goods/documents/frmRobnoIzbor.h"

#include "core/util/FormUtilities.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/Twips.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace vrk::goods {

namespace {

// The types a location of the kind may start: inputs from the lower bound,
// outputs above it (so 200, and 220 or 240 for the kinds that own the
// range below, are never offered).
QString filterVrsta(qint32 tipObjekta, bool ulaz)
{
    // The default branch sets no upper bound on outputs, so 245 is offered there, while kind 3
    // stops at 219.
    switch (tipObjekta) {
    case 2:
    case 51:
        return ulaz ? QStringLiteral("Promena >= 120 AND Promena < 140") : QStringLiteral("Promena > 220 AND Promena < 240");
    case 3:
        return ulaz ? QStringLiteral("Promena >= 100 AND Promena < 120") : QStringLiteral("Promena > 200 AND Promena < 220");
    case 4:
    case 52:
        return ulaz ? QStringLiteral("Promena >= 140 AND Promena < 160") : QStringLiteral("Promena > 240 AND Promena < 260");
    default:
        return ulaz ? QStringLiteral("Promena >= 100 AND Promena < 200") : QStringLiteral("Promena > 200");
    }
}

// The whole number a code begins with, 0 when it begins with none.
qint32 broj(const QString& tekst)
{
    // Reading stops at the first character that is not a digit: "12a" gives 12, "a12" gives 0.
    qint32 n = 0;
    for (QChar c : tekst.trimmed()) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

} // namespace

frmRobnoIzbor::frmRobnoIzbor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRobnoIzbor"));
    setWindowTitle(QStringLiteral("Izaberite vrstu dokumenta"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixelsX(6030), twipsToPixelsY(3375));

    auto* l = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Šifra promene"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setToolTip(QStringLiteral("Unesite šifru promene ili je selektujte iz tabele"));
    QFont f = Text1->font();
    f.setBold(true);
    f.setPointSizeF(9.75);
    Text1->setFont(f);
    optUI[0] = new QRadioButton(QStringLiteral("&Ulaz"), this);
    optUI[1] = new QRadioButton(QStringLiteral("&Izlaz"), this);
    Tabela = new DataGrid(this);
    Tabela->setObjectName(QStringLiteral("Tabela"));
    Tabela->setAllowAddNew(false);
    Tabela->setAllowUpdate(false);
    Tabela->setAllowDelete(false);
    OKButton = new QPushButton(QStringLiteral("U redu"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Odustani"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Enter moves on like Tab; the buttons answer only to a click or space.
    OKButton->setAutoDefault(false);
    CancelButton->setAutoDefault(false);

    l->addWidget(Label1, 0, 0);
    l->addWidget(Text1, 0, 1);
    for (int i = 0; i < 2; ++i) {
        optUI[i]->setObjectName(QStringLiteral("optUI_%1").arg(i));
        l->addWidget(optUI[i], 0, 2 + i);
        // clicked comes from the user's action and not from setChecked(), so code that switches a
        // button itself must call optUI_Click() as well, or the filter stays on the other
        // direction.
        connect(optUI[i], &QRadioButton::clicked, this, [this, i] { optUI_Click(i); });
    }
    l->addWidget(Tabela, 1, 0, 1, 4);
    auto* dugmad = new QHBoxLayout;
    dugmad->addStretch(1);
    dugmad->addWidget(OKButton);
    dugmad->addWidget(CancelButton);
    l->addLayout(dugmad, 2, 0, 1, 4);

    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(Tabela, &DataGrid::rowColChanged, this, [this] { Tabela_RowChange(); });
    Text1->installEventFilter(this);
    // Runs after the widgets are built and takes in nested children, such as the inner widgets of
    // the grid, because the key event goes to whichever of them has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != Text1)
            w->installEventFilter(this);
}

frmRobnoIzbor::~frmRobnoIzbor()
{
    // The grid is a child widget, deleted by the base class after this class's members. It lets go
    // of the model here, before m_model and the recordset under it are destroyed.
    Tabela->setModel(nullptr);
}

bool frmRobnoIzbor::Pripremi(qint32 lokPromena, ado::Recordset* mRs, qint32 mTipObj)
{
    m_rs = mRs;
    if (!m_rs) {
        m_vlastiti = std::make_unique<ado::Recordset>();
        m_rs = m_vlastiti.get();
    }
    mTipObjekta = mTipObj;
    // A list the caller passes in closed is opened here too; one already open is used with the
    // rows it has.
    if (!m_rs->isOpen()) {
        ado::Connection* baza = db::runState().conBaza;
        if (!baza
            || !m_rs->open(QStringLiteral("Select * From VrstePromena Where Promena >= 100 Order By Promena"), *baza,
                           ado::CursorType::Static, ado::LockType::ReadOnly))
            return false;
    }
    mIzabranaPromena = lokPromena;

    Tabela->clearColumns();
    Tabela->addColumn(QStringLiteral("Promena"), QStringLiteral("Promena"));
    // The caller's list may come without this field, and then the grid shows the codes alone.
    if (m_rs->fields().contains(QStringLiteral("OpisPromene")))
        Tabela->addColumn(QStringLiteral("Opis"), QStringLiteral("OpisPromene"));
    m_model = std::make_unique<ado::RecordsetModel>(m_rs);
    Tabela->setModel(m_model.get());

    // The first digit picks the direction: 120 starts on the inputs, 220 on the outputs, and so
    // does 0.
    const int i = QString::number(mIzabranaPromena).startsWith(u'1') ? 0 : 1;
    optUI[i]->setChecked(true);
    optUI_Click(i);
    Text1->setText(QString::number(mIzabranaPromena));
    // Setting the same text does not count as a change.
    Text1_Change();
    return true;
}

qint32 frmRobnoIzbor::IzborPromene(qint32 lokPromena, ado::Recordset* mRs, qint32 mTipObj)
{
    if (!Pripremi(lokPromena, mRs, mTipObj))
        return 0;
    // The result of exec() is not needed: OK and Cancel leave their answer in mIzabranaPromena.
    exec();
    return mIzabranaPromena;
}

void frmRobnoIzbor::optUI_Click(int index)
{
    if (!m_rs || !m_rs->isOpen())
        return;
    m_rs->clearFilter();
    m_rs->setFilter(filterVrsta(mTipObjekta, index == 0));
}

bool frmRobnoIzbor::tabelaImaFokus() const
{
    QWidget* fokus = QApplication::focusWidget();
    // The focus may sit on a widget inside the grid rather than on the grid itself.
    return fokus && (fokus == Tabela || Tabela->isAncestorOf(fokus));
}

void frmRobnoIzbor::upisiUKodove(const QVariant& promena)
{
    // A changed text fires Text1_Change() at once; inside a search m_uPretrazi makes that call
    // return.
    Text1->setText(promena.isNull() ? QString() : QString::number(promena.toInt()));
}

void frmRobnoIzbor::Text1_Change()
{
    if (m_uPretrazi || !m_rs || !m_rs->isOpen())
        return;
    const QString tekst = Text1->text();
    if (tekst.trimmed().isEmpty())
        return;
    // Codes of goods documents begin with 1, 2 or 3.
    const QChar prvi = tekst.at(0);
    if (prvi.isDigit() && prvi.digitValue() > 3) {
        // Clearing calls this method again, which returns on the empty text, so mIzabranaPromena
        // keeps its earlier value.
        Text1->clear();
        return;
    }
    // Held until the end, because both setText() and the row moved by find() would otherwise come
    // back into these handlers.
    m_uPretrazi = true;
    // With the focus in the grid the row leads and the text follows; otherwise the typed code
    // leads.
    if (tabelaImaFokus()) {
        if (!m_rs->bof() && !m_rs->eof())
            upisiUKodove(m_rs->value(QStringLiteral("Promena")));
    } else {
        const int i = prvi == u'1' ? 0 : 1;
        if (!optUI[i]->isChecked()) {
            optUI[i]->setChecked(true);
            optUI_Click(i);
        }
        const bool naRedu = !m_rs->bof() && !m_rs->eof();
        const ado::Bookmark zapamcen = naRedu ? m_rs->bookmark() : ado::Bookmark();
        // Seeks the first code not below the typed one, so a partial code already moves the row:
        // for kind 2, "12" passes the filter's lower bound and stops on the first input listed,
        // while the text stays "12" for further typing.
        if (!m_rs->find(QStringLiteral("Promena >= %1").arg(broj(tekst)), 0, ado::SearchDirection::Forward,
                        ado::FindStart::First)) {
            // Nothing that high is listed, as with 150 for kind 3, whose inputs end below 120. The
            // earlier row returns, its code replaces the typed one, and the selection lets the
            // next key overwrite it.
            if (naRedu)
                m_rs->setBookmark(zapamcen);
            if (!m_rs->bof() && !m_rs->eof())
                upisiUKodove(m_rs->value(QStringLiteral("Promena")));
            Text1->selectAll();
        }
    }
    // May hold a partial code such as 12 for now; OK replaces it with the code of the row.
    mIzabranaPromena = broj(Text1->text());
    m_uPretrazi = false;
}

void frmRobnoIzbor::Tabela_RowChange()
{
    // Rows moved by a search while the user types are ignored, or they would overwrite the
    // unfinished code.
    if (m_uPretrazi || !tabelaImaFokus() || !m_rs || m_rs->bof() || m_rs->eof())
        return;
    upisiUKodove(m_rs->value(QStringLiteral("Promena")));
}

void frmRobnoIzbor::OKButton_Click()
{
    // An empty list offers nothing to choose: the new document is given up.
    mIzabranaPromena = m_rs && m_rs->isOpen() && !m_rs->bof() && !m_rs->eof()
                           ? m_rs->value(QStringLiteral("Promena")).toInt()
                           : 0;
    accept();
}

void frmRobnoIzbor::CancelButton_Click()
{
    // Set before reject(), since IzborPromene() reads it as soon as the dialog closes.
    mIzabranaPromena = 0;
    reject();
}

void frmRobnoIzbor::done(int r)
{
    // The caller gets its list back whole, on the row the user left.
    if (m_rs && m_rs->isOpen()) {
        // The row is remembered before the filter goes, as lifting it can move the current row; an
        // empty list has none to return to.
        const bool naRedu = !m_rs->bof() && !m_rs->eof();
        const ado::Bookmark red = naRedu ? m_rs->bookmark() : ado::Bookmark();
        m_rs->clearFilter();
        if (naRedu)
            m_rs->setBookmark(red);
    }
    QDialog::done(r);
}

void frmRobnoIzbor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // The base class would only reject, leaving the last code in mIzabranaPromena instead of
        // 0.
        CancelButton_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmRobnoIzbor::eventFilter(QObject* watched, QEvent* event)
{
    // Does not return, so the text box still receives its focus event.
    if (event->type() == QEvent::FocusIn && watched == Text1)
        MojModul::OznaciTekst(Text1, false);
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Returning true consumes the key, so Enter on a button moves the focus and does not press
        // it.
        MojModul::PosaljiTab();
        return true;
    case Qt::Key_PageDown:
        OKButton->setFocus();
        return true;
    case Qt::Key_Escape:
        CancelButton_Click();
        return true;
    default:
        break;
    }
    // Keys that carry no text, such as the arrows, skip the digit check; a character it turns down
    // never reaches the text box.
    if (watched == Text1 && !k->text().isEmpty()) {
        int znak = k->text().at(0).unicode();
        if (!MojModul::FiltrirajBrojeve(znak))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vrk::goods
