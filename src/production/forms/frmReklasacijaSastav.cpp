/*
 * Builds a modal dialog that breaks a composite article into its components and compares the
 * quantities typed against them with the composite's own amount. Leaving the code field resolves
 * the article through the shared item object and enables the button that loads the composition.
 * Loading copies the query result into an in-memory recordset and prices each component from the
 * purchase price typed above. Editing a cell sums the rows again and colours the totals red where
 * they drift from the header figures. Both closing buttons only set a flag and hide the dialog, so
 * the caller can still read the results.
 */
#include "production/forms/frmReklasacijaSastav.h"

#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/widgets/IznosUPolju.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::production {

namespace {

// A typed amount; what is not a number counts as 0.
Money iznosTeksta(const QString& tekst)
{
    QString t = tekst.trimmed();
    t.remove(QLatin1Char(' '));
    // A lone decimal comma becomes a point: "1 234,5" loses its space and is parsed as 1234.5.
    // Text holding both a comma and a point goes to the parser unchanged.
    if (t.contains(QLatin1Char(',')) && !t.contains(QLatin1Char('.')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    return Money::parse(t).value_or(Money());
}

} // namespace

frmReklasacijaSastav::frmReklasacijaSastav(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReklasacijaSastav"));
    setWindowTitle(QStringLiteral("Reklasacija na osnovu sastavnice"));
    setModal(true);

    Frame1 = new QGroupBox(QStringLiteral("Reklasacija za artikal"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(Frame1);
    txtArtikalSifra = new QLineEdit(Frame1);
    txtArtikalSifra->setObjectName(QStringLiteral("txtArtikalSifra"));
    const char* natpisi[3] = {"Količina", "Nabavna Cena", "Iznos:"};
    g->addWidget(new QLabel(QStringLiteral("Šifra"), Frame1), 0, 0);
    g->addWidget(txtArtikalSifra, 1, 0);
    // The boxes start as children of the dialog. The layout of Frame1 takes over 0 to 2 (quantity,
    // price, amount), while 3 and 4 stay in the bottom row as the totals of the lines.
    for (int i = 0; i < 5; ++i) {
        txtArtikal[i] = new QLineEdit(this);
        txtArtikal[i]->setObjectName(QStringLiteral("txtArtikal_%1").arg(i));
        txtArtikal[i]->installEventFilter(this);
        if (i >= 2)
            txtArtikal[i]->setAlignment(Qt::AlignRight);
    }
    for (int i = 0; i < 3; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(natpisi[i]), Frame1), 0, i + 1);
        g->addWidget(txtArtikal[i], 1, i + 1);
    }
    btnPrikaz = new QPushButton(QStringLiteral("Prikaz"), Frame1);
    btnPrikaz->setObjectName(QStringLiteral("btnPrikaz"));
    // Stays off until txtArtikalSifra_Validate has found an article, because the query needs its
    // code.
    btnPrikaz->setEnabled(false);
    g->addWidget(btnPrikaz, 1, 4);
    txtArtikalSifra->installEventFilter(this);

    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    const std::pair<const char*, const char*> kolone[] = {{"Sifra", "Šifra"},        {"NazivArtikla", "Naziv"},
                                                          {"Jm", "Jm"},              {"Koeficijent", "Koeficijent"},
                                                          {"Kolicina", "Količina"},  {"NabCena", "Nab. Cijena"}};
    for (const auto& [polje, natpis] : kolone) {
        DataGridColumn* c = grid->addColumn(QString::fromUtf8(natpis), QLatin1String(polje));
        const QString p = QLatin1String(polje);
        // Only the quantity and the unit can be typed; the coefficient and the price come from the
        // composition.
        c->setLocked(p != QLatin1String("Kolicina") && p != QLatin1String("Jm"));
    }
    grid->column(3)->setNumberFormat(QStringLiteral("0.00"));
    grid->column(5)->setNumberFormat(QStringLiteral("0.0000"));
    grid->setAllowAddNew(false);
    grid->setAllowDelete(false);
    grid->setAllowUpdate(true);
    connect(grid, &DataGrid::afterColUpdate, this, [this](int) { SaberiStavke(); });

    txtArtikal[3]->setToolTip(QStringLiteral("Ukupan iznbos stavki"));
    txtArtikal[4]->setToolTip(QStringLiteral("Zbir količine stavki sastavnice"));
    OKButton = new QPushButton(QStringLiteral("Kreiraj"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Odustani"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // A push button in a QDialog is auto-default unless told otherwise, and would then be pressed
    // by Enter when focused. With this off, the key reaches keyPressEvent and moves the focus on.
    OKButton->setAutoDefault(false);
    CancelButton->setAutoDefault(false);
    btnPrikaz->setAutoDefault(false);

    auto* dno = new QHBoxLayout;
    dno->addWidget(txtArtikal[3]);
    dno->addWidget(txtArtikal[4]);
    dno->addStretch();
    dno->addWidget(OKButton);
    dno->addWidget(CancelButton);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame1);
    v->addWidget(grid, 1);
    v->addLayout(dno);

    connect(btnPrikaz, &QPushButton::clicked, this, &frmReklasacijaSastav::PrikaziSastavnicu);
    // Hiding the dialog ends the exec() in Prikaz but destroys nothing, so bOk, the amounts and
    // the recordset remain readable for the caller.
    connect(OKButton, &QPushButton::clicked, this, [this] {
        bOk = true;
        hide();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        bOk = false;
        hide();
    });
    setTabOrder(txtArtikalSifra, txtArtikal[0]);
    setTabOrder(txtArtikal[0], txtArtikal[1]);
    setTabOrder(txtArtikal[1], txtArtikal[2]);
    setTabOrder(txtArtikal[2], btnPrikaz);
    setTabOrder(btnPrikaz, grid);
    setTabOrder(grid, OKButton);
    setTabOrder(OKButton, CancelButton);
}

// Defined here because the unique_ptr members need the complete Recordset and RecordsetModel
// types, which the header only declares.
frmReklasacijaSastav::~frmReklasacijaSastav() = default;

// The conversion to QObject* needs the full Recordset type, so it cannot be inline in the header.
// The result is null until a composition has been loaded, and the dialog keeps ownership.
QObject* frmReklasacijaSastav::rsSastavObjekat() const
{
    return m_rsSastav.get();
}

// Makes the shared item object if there is none yet, then blocks in exec() until the dialog is
// hidden.
void frmReklasacijaSastav::Prikaz(qint32, bool)
{
    if (!master::cArtikal())
        master::napraviCArtikal();
    txtArtikalSifra->setFocus();
    exec();
}

bool frmReklasacijaSastav::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (auto* t = qobject_cast<QLineEdit*>(o))
            t->selectAll();
    } else if (e->type() == QEvent::FocusOut) {
        // Only an empty code fails the check and pulls the focus back. A code that finds no
        // article lets the user move on with the display button disabled.
        if (o == txtArtikalSifra) {
            if (!txtArtikalSifra_Validate())
                txtArtikalSifra->setFocus();
        } else {
            for (int i = 0; i < 5; ++i)
                if (o == txtArtikal[i])
                    txtArtikal_LostFocus(i);
        }
    }
    return QDialog::eventFilter(o, e);
}

// Enter moves on as Tab does; the window has no default button.
void frmReklasacijaSastav::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Chooses the lookup by the form of the text. "1234" is a number shorter than 13 characters and
// goes to setSifra; any text of exactly 13 characters goes to setBarkod, even one such as
// "0000000001234" that would fit an integer; the rest goes to setArtikal, including digits too
// large for 32 bits. A Sifra() of 0 afterwards means nothing was found.
bool frmReklasacijaSastav::txtArtikalSifra_Validate()
{
    const QString t = txtArtikalSifra->text();
    if (t.isEmpty())
        return false;
    master::clsArtikal* a = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    if (!a)
        return true;
    bool broj = false;
    const qint32 id = t.toInt(&broj);
    if (broj && t.size() < 13)
        a->setSifra(id);
    else if (t.size() == 13)
        a->setBarkod(t);
    else
        a->setArtikal(t);
    if (a->Sifra() != 0) {
        lSifraSast = a->Sifra();
        btnPrikaz->setEnabled(true);
    } else {
        btnPrikaz->setEnabled(false);
    }
    return true;
}

// Reads the box just left if it is the quantity or the price, then computes the amount again
// whichever box it was, so a figure typed into the amount box is overwritten. A quantity of 3 at
// 2,5 gives 7.50.
void frmReklasacijaSastav::txtArtikal_LostFocus(int index)
{
    if (index == 0)
        curKolicina = iznosTeksta(txtArtikal[0]->text());
    else if (index == 1)
        curNabCena = iznosTeksta(txtArtikal[1]->text());
    curIznos = curKolicina.multipliedBy(curNabCena, 2);
    txtArtikal[2]->setText(tekstIznosa(curIznos.rounded(2, Rounding::HalfEven)));
}

// Replaces the list with the composition of lSifraSast. The left join keeps a component that has
// no item row, and lines with a zero coefficient are left out. A failed query clears the
// connection's errors and leaves the earlier list on show.
void frmReklasacijaSastav::PrikaziSastavnicu()
{
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    QSqlQuery q;
    if (!con->select(q, QStringLiteral("SELECT SastavSt.SifraSastav, Artikli.NazivArtikla, Artikli.Jm, "
                                       "SastavSt.Koeficijent, SastavSt.Cena "
                                       "FROM (SastavSt INNER JOIN Sastav ON SastavSt.Sifra = Sastav.Sifra) "
                                       "LEFT JOIN Artikli ON SastavSt.SifraSastav = Artikli.Sifra "
                                       "WHERE SastavSt.Koeficijent <> 0 AND Sastav.Sifra = ? "
                                       "ORDER BY SastavSt.SifraSastav"),
                     {lSifraSast})) {
        con->clearErrors();
        return;
    }
    // The list lives in memory only: what is set and typed is never written.
    auto rs = std::make_unique<ado::Recordset>();
    rs->appendField(QStringLiteral("Sifra"), int(ado::DataType::Integer));
    rs->appendField(QStringLiteral("NazivArtikla"), int(ado::DataType::VarWChar), 100);
    rs->appendField(QStringLiteral("Jm"), int(ado::DataType::VarWChar), 10);
    rs->appendField(QStringLiteral("Koeficijent"), int(ado::DataType::Currency));
    rs->appendField(QStringLiteral("Kolicina"), int(ado::DataType::Currency));
    rs->appendField(QStringLiteral("NabCena"), int(ado::DataType::Currency));
    rs->appendField(QStringLiteral("Cena"), int(ado::DataType::Currency));
    rs->open();
    while (q.next()) {
        const Money k = MojModul::ZaokruziIznos(q.value(3), 4);
        rs->addNew();
        rs->setValue(QStringLiteral("Sifra"), MojModul::NzCeo(q.value(0)));
        rs->setValue(QStringLiteral("NazivArtikla"), MojModul::NzTekst(q.value(1)));
        rs->setValue(QStringLiteral("Jm"), MojModul::NzTekst(q.value(2)));
        rs->setValue(QStringLiteral("Koeficijent"), QVariant::fromValue(k));
        rs->setValue(QStringLiteral("Kolicina"), QVariant::fromValue(Money()));
        // The component's price is its coefficient times the composite's price: 0.25 of 12 gives
        // 3.0000. It is fixed at loading, so a price changed above needs another press of the
        // display button to reach the rows.
        rs->setValue(QStringLiteral("NabCena"), QVariant::fromValue(k.multipliedBy(curNabCena, 4)));
        rs->setValue(QStringLiteral("Cena"), QVariant::fromValue(MojModul::NzIznos(q.value(4))));
        (void)rs->update();  // a row held in memory only
    }
    if (rs->recordCount() > 0)
        rs->moveFirst();
    // The model holds a bare pointer to the recordset, so the grid lets go of the model and the
    // model is destroyed before the old recordset is replaced.
    grid->setModel(nullptr);
    m_model.reset();
    m_rsSastav = std::move(rs);
    m_model = std::make_unique<ado::RecordsetModel>(m_rsSastav.get());
    grid->setModel(m_model.get());
    SaberiStavke();
}

// Sums price times quantity and the quantities themselves: 2 at 3.0000 and 1 at 1.5000 give an
// amount of 7.50 and a quantity of 3. With no list loaded both totals are zero.
void frmReklasacijaSastav::SaberiStavke()
{
    Money iznos, kolicina;
    if (m_rsSastav && m_rsSastav->isOpen()) {
        // Walking a clone leaves the current row of the grid's own recordset where the user is
        // working.
        const std::unique_ptr<ado::Recordset> kopija = m_rsSastav->clone();
        for (kopija->moveFirst(); !kopija->eof(); kopija->moveNext()) {
            const Money k = MojModul::ZaokruziIznos(kopija->value(QStringLiteral("Kolicina")), 4);
            iznos += MojModul::ZaokruziIznos(kopija->value(QStringLiteral("NabCena")), 4).multipliedBy(k, 4);
            kolicina += k;
        }
    }
    curIznosSt = iznos.rounded(2, Rounding::HalfEven);
    txtArtikal[3]->setText(tekstIznosa(curIznosSt.rounded(2, Rounding::HalfEven)));
    txtArtikal[4]->setText(kolicina.rounded(2, Rounding::HalfEven).toString(2));
    // The amount box is never recoloured, so its background serves as the normal colour to return
    // to.
    const QString normalno = txtArtikal[2]->palette().color(QPalette::Base).name();
    const auto boja = [&](QLineEdit* t, bool crveno) {
        QPalette p = t->palette();
        p.setColor(QPalette::Base, crveno ? QColor(Qt::red) : QColor(normalno));
        t->setPalette(p);
    };
    // The quantity tolerance is five times that of the amount, 500 units against 100, and a
    // difference exactly equal to the tolerance still passes. Both directions are tested because
    // the subtraction keeps its sign.
    const Money cent = Money::fromUnits(100);
    const Money pet = Money::fromUnits(500);
    boja(txtArtikal[3], (curIznos - curIznosSt) > cent || (curIznosSt - curIznos) > cent);
    boja(txtArtikal[4], (curKolicina - kolicina) > pet || (kolicina - curKolicina) > pet);
}

} // namespace vrk::production
