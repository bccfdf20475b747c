// The pieces and packages dialogs of a costing line.
#include "costing/dialogs/frmKalkKomad.h"

#include "core/registry/Forme.h"
#include "core/util/FormUtilities.h"
#include "master/items/clsArtikal.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/Twips.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace vrk::costing {

namespace {

// The current row's cell of the column with the caption, as the grid shows it.
QString tekstCelije(DataGrid* g, const QString& naslov)
{
    // Captions are compared without regard to case and the first match wins. The text comes from
    // the display role, so it carries the grid's number format and not the raw value.
    for (int k = 0; k < g->columnCount(); ++k)
        if (g->column(k)->caption().compare(naslov, Qt::CaseInsensitive) == 0) {
            QAbstractItemModel* m = g->viewModel();
            return m ? m->index(g->currentRow(), k).data(Qt::DisplayRole).toString() : QString();
        }
    // An unknown caption gives an empty text, which vrednost later reads as 0.
    return QString();
}

QString kaoTekst(Money m) { return QString::number(m.toDouble(), 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$"))); }

} // namespace

// Builds both variants; the public constructors of frmKalkKomad and frmKalkKomadPak only choose
// the flag. Fields are known everywhere by their index in txtKom, not by their place on the
// screen.
frmKalkKomad::frmKalkKomad(bool paket, QWidget* parent) : QDialog(parent), m_paket(paket)
{
    m_p.paket = paket;
    setObjectName(paket ? QStringLiteral("frmKalkKomadPak") : QStringLiteral("frmKalkKomad"));
    setWindowTitle(QStringLiteral("Pretvaranje iz kilograma u komade"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixelsX(7560), twipsToPixelsY(2370));

    auto* okvir = new QGroupBox(QStringLiteral("Artikal"), this);
    auto* ol = new QHBoxLayout(okvir);
    for (int i = 0; i < 3; ++i) {
        lblNaziv[i] = new QLabel(QStringLiteral("."), okvir);
        lblNaziv[i]->setObjectName(QStringLiteral("lblNaziv_%1").arg(i));
    }
    QFont b = lblNaziv[0]->font();
    b.setBold(true);
    lblNaziv[0]->setFont(b);
    ol->addWidget(lblNaziv[0], 1);
    ol->addWidget(lblNaziv[1]);
    ol->addWidget(new QLabel(QStringLiteral("Barkod:"), okvir));
    ol->addWidget(lblNaziv[2]);

    // The order of this list is the screen and tab order, while i is the index in txtKom: 0, 1, 5,
    // 2, 3, 4 for pieces and 0, 1, 5, 3, 4 for packages.
    struct Polje { int i; QString natpis; QString tekst; };
    QList<Polje> polja{{0, QStringLiteral("Količina:"), QStringLiteral("0.000")},
                       {1, paket ? QStringLiteral("Ukupan iznos:") : QStringLiteral("X  Cijena:"), QStringLiteral("0.0000")},
                       {5, paket ? QStringLiteral("Pakovanje") : QStringLiteral("komada u 1 flaši"), QStringLiteral("0")}};
    // In the package dialog txtKom[2] stays null, so code that reaches fields by a variable index
    // has to test the pointer.
    if (!paket)
        polja << Polje{2, QStringLiteral("grama u 1 komadu"), QStringLiteral("0")};
    polja << Polje{3, QStringLiteral("= Komada:"), QStringLiteral("0.000")}
          << Polje{4, QStringLiteral("Cijena po komadu:"), QStringLiteral("0.0000")};
    auto* gl = new QGridLayout;
    int red = 0;
    QWidget* prethodni = nullptr;
    for (const Polje& p : polja) {
        auto* t = new QLineEdit(p.tekst, this);
        t->setObjectName(QStringLiteral("txtKom_%1").arg(p.i));
        t->setAlignment(Qt::AlignRight);
        t->installEventFilter(this);
        txtKom[p.i] = t;
        auto* l = new QLabel(p.natpis, this);
        if (p.i == 4) {
            l->setFont(b);
            t->setFont(b);
        }
        // Three label and field pairs go in a row: the fifth entry (red = 4) lands in row 1,
        // columns 2 and 3.
        gl->addWidget(l, red / 3, (red % 3) * 2);
        gl->addWidget(t, red / 3, (red % 3) * 2 + 1);
        ++red;
        if (prethodni)
            setTabOrder(prethodni, t);
        prethodni = t;
        // Copies every change of text into the calculation, including texts set by Prikaz. The
        // starting text was set before this connection, so it does not pass through here. The
        // index is captured by value because p ends with the loop.
        connect(t, &QLineEdit::textChanged, this, [this, i = p.i] {
            const Money v = vrednost(i);
            switch (i) {
            case 0: m_p.q = v; break;
            case 1: m_p.v = v; break;
            case 2: m_p.g = v; break;
            case 3: m_p.n = v; break;
            case 4: m_p.c = v; break;
            default: m_p.p = v; break;
            }
        });
    }
    OKButton = new QPushButton(QStringLiteral("&Upis"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Odustani"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Auto-default buttons would answer Enter in a dialog; here Enter moves to the next field
    // instead.
    for (QPushButton* d : {OKButton, CancelButton})
        d->setAutoDefault(false);
    setTabOrder(prethodni, OKButton);
    setTabOrder(OKButton, CancelButton);
    auto* dugmad = new QHBoxLayout;
    dugmad->addStretch();
    dugmad->addWidget(OKButton);
    dugmad->addWidget(CancelButton);
    auto* l = new QVBoxLayout(this);
    l->addWidget(okvir);
    l->addLayout(gl);
    l->addLayout(dugmad);

    connect(OKButton, &QPushButton::clicked, this, [this] {
        // Only marks the answer as confirmed. Hiding the dialog ends exec() in Prikaz, which then
        // reads the fields.
        m_potvrda = true;
        hide();
    });
    connect(CancelButton, &QPushButton::clicked, this, &frmKalkKomad::reject);
}

frmKalkKomad::~frmKalkKomad() = default;

// Accepts a decimal comma as well as a point, so "12,5" and "12.5" give the same value. A field
// this variant does not have counts as 0.
Money frmKalkKomad::vrednost(int i) const
{
    if (!txtKom[i])
        return Money();
    QString s = txtKom[i]->text().trimmed();
    s.replace(u',', u'.');
    // Text that is no number counts as 0.
    return Money::parse(s).value_or(Money());
}

bool frmKalkKomad::napusti(int i)
{
    if (!txtKom[i])
        return true;
    txtKom[i]->setStyleSheet(QString());
    // Quantity, price or amount, pieces and price per piece may not be left at zero; grams (2) and
    // field 5 may. The values in m_p are already current, since each text change updates them.
    if ((i == 0 && m_p.q.isZero()) || (i == 1 && m_p.v.isZero()) || (i == 3 && m_p.n.isZero())
        || (i == 4 && m_p.c.isZero()))
        return false;
    // The price per piece is the last result, so a typed one stands and nothing is recomputed from
    // it.
    if (i == 4)
        return true;
    m_p.posle(i);
    // The texts below are rounded to four decimals. With signals on, textChanged would write the
    // rounded values back over the exact ones in m_p.
    const QSignalBlocker b3(txtKom[3]);
    const QSignalBlocker b4(txtKom[4]);
    txtKom[3]->setText(kaoTekst(m_p.n));
    txtKom[4]->setText(kaoTekst(m_p.c));
    return true;
}

bool frmKalkKomad::eventFilter(QObject* o, QEvent* e)
{
    const auto it = std::find(txtKom.begin(), txtKom.end(), o);
    if (it == txtKom.end() || !*it)
        return QDialog::eventFilter(o, e);
    const int i = int(it - txtKom.begin());
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter acts like Tab. The focus change sends FocusOut to this field, so napusti runs
            // for it as well.
            focusNextChild();
            return true;
        }
    } else if (e->type() == QEvent::FocusIn) {
        MojModul::OznaciTekst(*it, true);
    } else if (e->type() == QEvent::FocusOut && isVisible()) {
        // The focus is still on its way to another widget here, so taking it back is queued until
        // that change has finished.
        if (!napusti(i))
            QMetaObject::invokeMethod(*it, [w = *it] { w->setFocus(); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(o, e);
}

void frmKalkKomad::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // With a price already taken from the grid, the user starts at field 5 and skips the two
    // filled fields.
    if (!m_p.v.isZero())
        txtKom[5]->setFocus();
}

// Escape, the close box and the cancel button all end here. Without the confirmation Prikaz leaves
// both answers at 0.
void frmKalkKomad::reject()
{
    m_potvrda = false;
    hide();
}

void frmKalkKomad::Prikaz(DataGrid* g)
{
    // Cleared before the checks, so each early return hands back zeros and not the answers of an
    // earlier call.
    Kolicina = Money();
    Cijena = Money();
    m_potvrda = false;
    if (!g || !g->allowUpdate() || g->currentRow() < 0 || !(g->isEditing() || g->isRowChanged()))
        return;
    txtKom[0]->setText(tekstCelije(g, QStringLiteral("Kolicina")));
    txtKom[1]->setText(tekstCelije(g, QStringLiteral("Fakturna Cijena")));
    if (master::clsArtikal* a = master::cArtikal()) {
        lblNaziv[0]->setText(a->NazivArtikla);
        lblNaziv[1]->setText(a->Artikal());
        lblNaziv[2]->setText(a->Barkod());
        if (txtKom[2])
            txtKom[2]->setText(QString::number(a->Grama()));
        // Filling the fields computes nothing yet: pieces and price per piece appear when a field
        // is left and napusti runs.
        txtKom[5]->setText(QString::number(a->Pakovanje));
    }
    // Beside the current line, its right edge at the column before the quantity.
    if (QTableView* v = g->view()) {
        const QRect r = v->visualRect(v->model()->index(g->currentRow(), 0));
        const QPoint p = v->viewport()->mapToGlobal(r.topLeft());
        // The dialog stands just below the row and ends where the first column begins. With that
        // column at x = 400 and a width of 504 the result would be -104, which is raised to 0.
        move(std::max(0, p.x() - width()), p.y() + r.height());
    }
    exec();
    if (m_potvrda) {
        // The answers are read from the texts, so computed values arrive with the four decimals
        // the user saw.
        Kolicina = vrednost(3);
        Cijena = vrednost(4);
    }
}

void frmKalkKomad::registruj()
{
    // Argument: the items grid standing on the line.  The answers are read
    // from the dialog before the event loop runs again, which then frees it.
    for (bool paket : {false, true})
        app::registrujFormu(paket ? QStringLiteral("frmKalkKomadPak") : QStringLiteral("frmKalkKomad"),
                            [paket](const QVariantList& a, bool) {
                                frmKalkKomad* d = paket ? new frmKalkKomadPak : new frmKalkKomad;
                                // An argument that is not a DataGrid becomes null here, and Prikaz
                                // then returns at once with zeros.
                                d->Prikaz(qobject_cast<DataGrid*>(a.value(0).value<QObject*>()));
                                d->deleteLater();
                                app::Ishod i;
                                i.forma = d;
                                return i;
                            });
}

} // namespace vrk::costing
