#include "retail/field/TerenskiProzor.h"

#include "db/PuniListu.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "retail/field/TerenskeTabele.h"
#include "ui/util/MojModulForme.h"
#include "ui/util/SearchModule.h"

#include <QtCore/QTimer>
#include <QtGui/QTextCursor>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace vrk::retail {

namespace {

void boja(QWidget* e, const QColor& c)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Base, c);
    e->setPalette(p);
}

// A several-line box holds at most `granica` characters, as a one-line box
// with its length limit does: what goes past is cut at once.
void ograniciVise(QPlainTextEdit* e, int granica)
{
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [e, granica] {
        const QString t = e->toPlainText();
        if (t.size() <= granica)
            return;
        QTextCursor c = e->textCursor();
        const int pos = std::min(c.position(), granica);
        e->setPlainText(t.left(granica));
        c = e->textCursor();
        c.setPosition(pos);
        e->setTextCursor(c);
    });
}

} // namespace

TerenskiProzor::TerenskiProzor(const QString& ime, int polja, QWidget* parent) : QWidget(parent)
{
    setObjectName(ime);
    setWindowTitle(QStringLiteral("Dnevni izveštaj o radu na terenu"));
    Text1.resize(size_t(polja), nullptr);
}

TerenskiProzor::~TerenskiProzor()
{
    if (grdStavke)
        grdStavke->setModel(nullptr);
    m_model.reset();
    m_lista.reset();
}

void TerenskiProzor::polje(int indeks, const QString& natpis, int granica, QWidget* okvir, QGridLayout* l, int red,
                           int kolona, Redovi redovi)
{
    auto* lab = new QLabel(natpis, okvir);
    QWidget* e = nullptr;
    if (redovi == Redovi::Vise) {
        auto* v = new QPlainTextEdit(okvir);
        v->setTabChangesFocus(true);
        v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setFixedHeight(v->fontMetrics().lineSpacing() * 3 + 2 * v->frameWidth() + 8);
        if (granica > 0)
            ograniciVise(v, granica);
        e = v;
        lab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    } else {
        auto* j = new QLineEdit(okvir);
        if (granica > 0)
            j->setMaxLength(granica);
        e = j;
    }
    e->setObjectName(QStringLiteral("Text1_%1").arg(indeks));
    lab->setBuddy(e);
    l->addWidget(lab, red, kolona);
    l->addWidget(e, red, kolona + 1);
    e->installEventFilter(this);
    Text1[size_t(indeks)] = e;
}

QString TerenskiProzor::tekst(int indeks) const
{
    QWidget* w = Text1[size_t(indeks)];
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* v = qobject_cast<QPlainTextEdit*>(w))
        return v->toPlainText();
    return {};
}

void TerenskiProzor::postaviTekst(int indeks, const QString& tekst)
{
    QWidget* w = Text1[size_t(indeks)];
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(tekst);
    else if (auto* v = qobject_cast<QPlainTextEdit*>(w))
        v->setPlainText(tekst);
}

void TerenskiProzor::zavrsi(QWidget* okvirKupca, QGridLayout* l, int red)
{
    const char* natpisi[] = {"Naziv:", "Mjesto:", "Adresa:", "Kontakt osoba:", "Mobilni telefon:"};
    for (int i = 0; i < 5; ++i) {
        auto* e = new QLineEdit(okvirKupca);
        e->setObjectName(QStringLiteral("txtKupac_%1").arg(i));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        l->addWidget(new QLabel(QString::fromUtf8(natpisi[i]), okvirKupca), red + i, 0);
        l->addWidget(e, red + i, 1, 1, 3);
        txtKupac.push_back(e);
    }
    cboPutnik = new QComboBox(Text1[TerenPutnik]->parentWidget());
    cboPutnik->setObjectName(QStringLiteral("cboPutnik"));
    cboPutnik->setToolTip(QStringLiteral("Putnici ili Serviseri"));
    cboKateg = new QComboBox(Text1[TerenTip]->parentWidget());
    cboKateg->setObjectName(QStringLiteral("cboKateg"));
    cboKateg->setToolTip(QStringLiteral("Kategorija Kupca"));
    for (auto [box, cbo] : {std::pair{qobject_cast<QLineEdit*>(Text1[TerenPutnik]), cboPutnik},
                            std::pair{qobject_cast<QLineEdit*>(Text1[TerenTip]), cboKateg}}) {
        if (auto* g = qobject_cast<QGridLayout*>(box->parentWidget()->layout())) {
            int r = 0, k = 0, rs = 0, ks = 0;
            g->getItemPosition(g->indexOf(box), &r, &k, &rs, &ks);
            g->addWidget(cbo, r, k + 1);
        }
        connect(box, &QLineEdit::textChanged, this, [this, box, cbo] { uskladi(box, cbo); });
        connect(cbo, &QComboBox::activated, this, [this, box, cbo] { izListe(cbo, box); });
        QWidget::setTabOrder(box, cbo);
    }
    grdStavke = new DataGrid(this);
    grdStavke->setObjectName(QStringLiteral("grdStavke"));
    grdStavke->setAllowUpdate(false);
    grdStavke->setAllowAddNew(false);
    grdStavke->setAllowDelete(true);
    grdStavke->hide();
    cmdIzlaz->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] {
        postaviTekst(TerenPutnik, QString());
        cmdDodaj->setEnabled(false);
        okvir()->hide();
    });
    MojModul::EnterKaoTab(this);
}

// The main window's frame around the window when it has one.
QWidget* TerenskiProzor::okvir()
{
    QWidget* p = parentWidget();
    return p && p->inherits("QMdiSubWindow") ? p : this;
}

void TerenskiProzor::Prikaz()
{
    UcitajListe();
    show();
    okvir()->show();
    okvir()->raise();
}

void TerenskiProzor::UcitajListe()
{
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    ado::Recordset rs;
    cboKateg->clear();
    if (!rs.open(QStringLiteral("SELECT * FROM PartKateg ORDER BY Kategorija"), *con)) {
        cboKateg->hide();
        con->clearErrors();
    } else {
        cboKateg->show();
        MojModul::PuniListu(cboKateg, QStringLiteral("Kategorija"), &rs, 0,
                            {QStringLiteral("Kategorija"), QStringLiteral("Naziv")});
        cboKateg->setCurrentIndex(-1);
    }
    rs.close();
    cboPutnik->clear();
    if (rs.open(QStringLiteral("SELECT * FROM Putnici ORDER BY Putnik"), *con))
        MojModul::PuniListu(cboPutnik, QStringLiteral("Putnik"), &rs, 0, {QStringLiteral("Putnik"), QStringLiteral("Ime")});
    else
        con->clearErrors();
    cboPutnik->setCurrentIndex(-1);
    uskladi(qobject_cast<QLineEdit*>(Text1[TerenPutnik]), cboPutnik);
}

// The list follows its box: the first item that begins with the code and
// a blank, none when the box is empty or no item matches.
void TerenskiProzor::uskladi(QLineEdit* box, QComboBox* lista)
{
    QString t = box->text();
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    lista->setCurrentIndex(t.isEmpty() ? -1 : SearchModule::TraziUListi(lista, t + u' ', -1, false));
}

// A pick in the list writes its code back into the box.
void TerenskiProzor::izListe(QComboBox* lista, QLineEdit* box)
{
    const QString t = lista->currentText();
    const qsizetype razmak = t.indexOf(u' ');
    box->setText(razmak < 0 ? QString() : t.left(razmak).trimmed());
    if (lista == cboPutnik)
        prihvati(TerenPutnik);
}

bool TerenskiProzor::proveri(QWidget* box)
{
    for (size_t i = 0; i < Text1.size(); ++i)
        if (Text1[i] == box)
            return prihvati(int(i));
    return true;
}

bool TerenskiProzor::eventFilter(QObject* watched, QEvent* event)
{
    auto* jedan = qobject_cast<QLineEdit*>(watched);
    auto* vise = qobject_cast<QPlainTextEdit*>(watched);
    QWidget* box = jedan ? static_cast<QWidget*>(jedan) : vise;
    if (box) {
        switch (event->type()) {
        case QEvent::FocusIn:
            boja(box, QColor(255, 255, 192));
            if (jedan)
                QTimer::singleShot(0, jedan, [jedan] { jedan->selectAll(); });
            else
                QTimer::singleShot(0, vise, [vise] { vise->selectAll(); });
            break;
        case QEvent::FocusOut: {
            boja(box, Qt::white);
            const auto razlog = static_cast<QFocusEvent*>(event)->reason();
            if (razlog == Qt::MouseFocusReason || razlog == Qt::ShortcutFocusReason)
                if (!proveri(box))
                    QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
            break;
        }
        case QEvent::KeyPress: {
            const auto* ke = static_cast<QKeyEvent*>(event);
            const int k = ke->key();
            if ((k == Qt::Key_Tab || k == Qt::Key_Backtab) && !proveri(box)) {
                QApplication::beep();
                return true;
            }
            // Enter never starts a new line: it moves on, as in every box.
            if (vise && (k == Qt::Key_Return || k == Qt::Key_Enter)
                && (ke->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                focusNextChild();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TerenskiProzor::procitajKupca(const QString& partner)
{
    for (QLineEdit* e : txtKupac)
        e->clear();
    ado::Connection* con = db::runState().conBaza;
    QSqlQuery q;
    if (!con || !con->select(q, QStringLiteral("SELECT NazivFirme, Mesto, Ulica, KontaktOsoba, Mobilni, Kategorija "
                                               "FROM Partneri WHERE Partner = ?"),
                             {partner})
        || !q.next()) {
        if (con)
            con->clearErrors();
        QApplication::beep();
        return false;
    }
    for (int i = 0; i < 5; ++i)
        txtKupac[size_t(i)]->setText(q.value(i).toString());
    m_kategorija = q.value(5).toString();
    postaviTekst(TerenTip, m_kategorija);
    return true;
}

void TerenskiProzor::otvoriListu(const UpitTerena& upit, const QString& tabela)
{
    ado::Connection* con = db::runState().conBaza;
    zatvoriListu();
    if (!con)
        return;
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(upit.sql, *con, ado::CursorType::Static, ado::LockType::Optimistic, upit.parametri)) {
        con->clearErrors();
        return;
    }
    // Deleting a row of the list removes the visit from its own table.
    rs->setUniqueTable(tabela);
    m_lista = std::move(rs);
    pokaziListu();
}

void TerenskiProzor::zatvoriListu()
{
    grdStavke->setModel(nullptr);
    m_model.reset();
    m_lista.reset();
}

void TerenskiProzor::pokaziListu()
{
    grdStavke->setModel(nullptr);
    m_model = std::make_unique<ado::RecordsetModel>(m_lista.get());
    grdStavke->setModel(m_model.get());
    if (m_lista && m_lista->recordCount() > 0)
        grdStavke->show();
}

void TerenskiProzor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void TerenskiProzor::Form_Activate()
{
    if (!isVisible())
        return;
    (tekst(TerenTeren).isEmpty() ? Text1[TerenTeren] : Text1[TerenPutnik])->setFocus(Qt::OtherFocusReason);
}

} // namespace vrk::retail
