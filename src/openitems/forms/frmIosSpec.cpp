/*
 * Shows one computed open-items list in a grid window, in one of two modes. The ageing and
 * due-date entries pass through one shared step that stores the arguments, binds the rows, shows
 * the window, then names the columns and sums the amounts into footers. The offset entry sums the
 * customer and supplier sides and reveals a button that switches the grid between the list and a
 * proposal cut to an amount the user enters. Both modes keep the rows in m_rs, and the grid
 * reaches a record set through a model that is replaced at each switch, so a record set must
 * outlive its model's use.
 */
#include "openitems/forms/frmIosSpec.h"
#include "db/ErrorReport.h"

#include "core/registry/GlavniProzor.h"
#include "db/Formatiranje.h"
#include "db/Vrednosti.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::openitems {

namespace {

// Twips at 96 dots an inch.
int px(int twips) { return twips * 96 / 1440; }

// These names serve both as fields of the offset list and as keys for finding the grid columns
// that carry the two side sums.
const QString kDuguje = QStringLiteral("Duguje");
const QString kPotrazuje = QStringLiteral("Potrazuje");

// Rounding happens on the Money value before it becomes a double, with halves going to the even
// digit: 2.345 gives 2.34 and 2.355 gives 2.36.
QString uFormatu(Money m, const QString& slika)
{
    return MojModul::PoravnajBroj(m.rounded(2, Rounding::HalfEven).toDouble(), slika, 0).trimmed();
}

// An absent or unreadable amount counts as zero.
Money iznos(const ado::Recordset& rs, const QString& polje)
{
    return MojModul::ProcitajIznos(rs.value(polje)).value_or(Money());
}

} // namespace

// Builds the window for the ageing mode; Komp later swaps the buttons that differ. Captions, the
// com array and the case labels in com_Click share one index order, so a button can't be moved in
// one of them alone.
frmIosSpec::frmIosSpec(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmIosSpec"));
    // Closing deletes the window, so a caller must not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedHeight(px(855));
    const char* natpisi[5] = {"Š&tampa", "&Export u excel", "&Izlaz", "Predlog", "Prošireni izveštaj"};
    for (int i = 0; i < 5; ++i) {
        com[size_t(i)] = new QPushButton(QString::fromUtf8(natpisi[i]), Picture1);
        com[size_t(i)]->setObjectName(QStringLiteral("com_%1").arg(i));
        com[size_t(i)]->setFixedHeight(px(735));
        connect(com[size_t(i)], &QPushButton::clicked, this, [this, i] { com_Click(i); });
    }
    com[3]->setToolTip(QStringLiteral("Predlog moguće kompenzacije"));
    com[4]->setToolTip(QStringLiteral("Štampa izveštaja sa dodatnim podacima o kredit limitu i komercijalnim uslovima"));
    com[3]->hide();
    Label1 = new QLabel(Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSizeF(8.25);
    courier.setBold(true);
    courier.setStyleHint(QFont::Monospace);
    Label1->setFont(courier);
    auto* traka = new QHBoxLayout(Picture1);
    traka->setContentsMargins(4, 2, 4, 2);
    traka->addWidget(com[0]);
    traka->addWidget(com[1]);
    traka->addWidget(com[4]);
    traka->addWidget(Label1);
    traka->addWidget(com[3]);
    // The close button keeps to the right edge.
    traka->addStretch();
    traka->addWidget(com[2]);

    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAllowAddNew(false);
    grid->setAllowDelete(false);
    grid->setAllowUpdate(false);
    auto* glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(0, 0, 0, 0);
    glavni->setSpacing(0);
    glavni->addWidget(Picture1);
    glavni->addWidget(grid, 1);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut has to work while the grid or a button holds the focus, and it clicks the close
    // button so that both ways out take the same path.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, com[2], &QPushButton::click);
}

// Members such as m_rs are destroyed before the QWidget base deletes its children, so without this
// step the grid and the model would for a while outlive the rows they point to.
frmIosSpec::~frmIosSpec()
{
    // The grid lets go of the model before the rows go.
    grid->setModel(nullptr);
}

// The grid gets the new model before the old one is deleted, so it never holds a pointer to a dead
// model. The record set is borrowed: the caller keeps it alive in m_rs or m_predlog.
void frmIosSpec::vezi(ado::Recordset* rs)
{
    auto* stari = m_model;
    m_model = new ado::RecordsetModel(rs, this);
    grid->setModel(m_model);
    delete stari;
}

// The limits and rows must be in place before the last two calls, because RasporedKolona builds
// captions from m_granice and Saberi walks m_rs.
void frmIosSpec::prikazi(std::unique_ptr<ado::Recordset> rs, const QString& odPart, const QString& doPart,
                         const std::array<int, 6>& granice, const QString& naslov, const QString& uslov)
{
    m_odPart = odPart;
    m_doPart = doPart;
    m_granice = granice;
    m_rs = std::move(rs);
    vezi(m_rs.get());
    m_naslov = naslov;
    m_uslov = uslov;
    setWindowTitle(m_naslov);
    app::prikaziFormu(this);
    RasporedKolona();
    Saberi();
}

void frmIosSpec::Prikaz(std::unique_ptr<ado::Recordset> rs, const QString& odPart, const QString& doPart,
                        const std::array<int, 6>& granice, bool, const QString& naslov, const QString& uslov)
{
    prikazi(std::move(rs), odPart, doPart, granice,
            naslov.isEmpty() ? QStringLiteral("Specifikacija dužnika") : naslov, uslov);
}

void frmIosSpec::PrikazCF(std::unique_ptr<ado::Recordset> rs, const QString& odPart, const QString& doPart,
                          const std::array<int, 6>& granice, bool, const QString& naslov, const QString& uslov)
{
    prikazi(std::move(rs), odPart, doPart, granice,
            naslov.isEmpty() ? QStringLiteral("Pregled dospeća računa") : naslov, uslov);
}

// Works by column position: 0 to 3 describe the partner, 4 onwards hold amounts. Each step checks
// the column count, so a list with fewer columns is laid out as far as it goes.
void frmIosSpec::RasporedKolona()
{
    const QColor svetloCijan(192, 255, 255);
    for (int i = 0; i < 4 && i < grid->columnCount(); ++i) {
        grid->column(i)->autoSize();
        grid->column(i)->setBackColor(svetloCijan);
    }
    if (grid->columnCount() > 2)
        grid->column(2)->setWidth(1200);
    for (int i = 4; i < grid->columnCount(); ++i)
        grid->column(i)->setWidth(1000);
    // With limits 30, 60, 90, 120, 150 and 180, columns 9 to 14 read Do 30 up to Do 180, and
    // column 15 repeats the last limit as Preko 180.
    for (int k = 0; k < 6 && 9 + k < grid->columnCount(); ++k)
        grid->column(9 + k)->setCaption(QStringLiteral("Do %1").arg(m_granice[size_t(k)]));
    if (grid->columnCount() > 15)
        grid->column(15)->setCaption(QStringLiteral("Preko %1").arg(m_granice[5]));
}

// Fills m_ukupno, which the workbook's total row reads as well as the footers. An empty list
// leaves twelve zeros and no footers.
void frmIosSpec::Saberi()
{
    m_ukupno.fill(Money());
    if (!m_rs || m_rs->recordCount() == 0)
        return;
    m_rs->moveFirst();
    // Every row, whatever the list's filter or order.
    auto c = m_rs->clone();
    if (!c)
        return;
    c->clearFilter();
    // Amounts start at field 4, so a list of 16 fields gives 12 sums and one of 10 gives 6. With
    // four fields or fewer the inner loop does not run.
    const int n = std::min(12, c->fieldCount() - 4);
    for (bool ima = c->moveFirst(); ima && !c->eof(); c->moveNext())
        for (int i = 0; i < n; ++i)
            if (const std::optional<Money> v = MojModul::ProcitajIznos(c->value(4 + i)))
                m_ukupno[size_t(i)] = m_ukupno[size_t(i)] + *v;
    c.reset();
    grid->setColumnFooters(true);
    for (int i = 0; i < 12 && 4 + i < grid->columnCount(); ++i)
        grid->column(4 + i)->setFooterText(uFormatu(m_ukupno[size_t(i)], QStringLiteral("#,##0.00")));
}

// Takes ownership of the list even when it refuses it. The checks come before the window changes
// mode, so a false return leaves m_komp and the buttons as they were.
bool frmIosSpec::Komp(std::unique_ptr<ado::Recordset> rs, const QString& partner, const QString&, const QString& uslov)
{
    m_odPart = partner;
    m_doPart.clear();
    if (!rs || !rs->isOpen() || rs->recordCount() == 0 || !rs->moveFirst())
        return false;
    m_komp = true;
    com[4]->hide();
    m_rs = std::move(rs);
    SaberiKomp();
    setWindowTitle(QStringLiteral("Pregled moguće kompenzacije "));
    com[3]->show();
    // The partner object is moved to this partner here for its name; the offset print later reads
    // name and address from the same object.
    master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
    if (p && p->partner() != partner)
        p->setPartner(partner);
    m_uslov = uslov;
    const QString naziv = p ? p->NazivPartnera() : QString();
    Label1->setText(partner + u' ' + naziv + QStringLiteral("\r\n") + QStringLiteral("Stanje Kupac: ")
                    + uFormatu(m_d, QStringLiteral("0.00")) + QStringLiteral("\r\n") + QStringLiteral("    Dobavljač: ")
                    + uFormatu(m_p, QStringLiteral("0.00")));
    app::prikaziFormu(this);
    return true;
}

// Binds the grid before footeriKomp looks up columns by name, and ends on the first row because
// the summing loop has run m_rs to its end.
void frmIosSpec::SaberiKomp()
{
    m_d = Money();
    m_p = Money();
    vezi(m_rs.get());
    for (bool ima = m_rs->moveFirst(); ima && !m_rs->eof(); m_rs->moveNext()) {
        m_d = m_d + iznos(*m_rs, kDuguje);
        m_p = m_p + iznos(*m_rs, kPotrazuje);
    }
    footeriKomp();
    m_rs->moveFirst();
}

// The side sums stay those of the opening, whichever view the grid shows.
void frmIosSpec::footeriKomp()
{
    grid->setColumnFooters(true);
    if (DataGridColumn* c = grid->column(kDuguje)) {
        c->setFooterText(uFormatu(m_d, QStringLiteral("#,##0.00")));
        c->setNumberFormat(QStringLiteral("#,##0.00"));
    }
    if (DataGridColumn* c = grid->column(kPotrazuje)) {
        c->setFooterText(uFormatu(m_p, QStringLiteral("#,##0.00")));
        c->setNumberFormat(QStringLiteral("#,##0.00"));
    }
}

void frmIosSpec::com_Click(int index)
{
    switch (index) {
    case 0:
        Stampa();
        break;
    case 1:
        if (!m_komp)
            ExportUExcel();
        break;
    case 2:
        close();
        break;
    case 3:
        Predlog();
        break;
    case 4:
        ProsireniIzvestaj();
        break;
    default:
        break;
    }
}

// The button's caption is the state: it names the view that the next click brings. Going back to
// the list only binds m_rs again, and footeriKomp follows each switch to put the footers on the
// columns.
void frmIosSpec::Predlog()
{
    if (com[3]->text() == QLatin1String("Stanje")) {
        com[3]->setText(QStringLiteral("Predlog"));
        vezi(m_rs.get());
        footeriKomp();
        return;
    }
    com[3]->setText(QStringLiteral("Stanje"));
    if (!m_predlogIzracunat) {
        // A failed or cancelled computation leaves the list on the grid.
        if (!IzracunajPredlog())
            return;
    }
    if (m_predlog) {
        vezi(m_predlog.get());
        footeriKomp();
    }
}

// Works on a clone of the list in three passes: sum both sides to offer an amount, cut each side
// at the amount entered, then drop the emptied rows.
bool frmIosSpec::IzracunajPredlog()
{
    m_predlog = std::shared_ptr<ado::Recordset>(m_rs->clone());
    m_predlogIzracunat = true;
    if (!m_predlog)
        return false;
    ado::Recordset& v = *m_predlog;
    Money D, P;
    for (bool ima = v.moveFirst(); ima && !v.eof(); v.moveNext()) {
        D = D + iznos(v, kDuguje);
        P = P + iznos(v, kPotrazuje);
    }
    // Only the smaller side can be offset in full: with 150 owed by the customer and 90 to the
    // supplier, 90 is offered.
    const Money podrazumevani = D > P ? P : D;
    m_ponudjeno = uFormatu(podrazumevani, QStringLiteral("0.00"));
    QString odgovor = m_ponudjeno;
    if (!MessageService::instance().inputText(QStringLiteral("Unesite iznos za kompenzaciju"),
                                              QStringLiteral("Kompenzacija"), odgovor))
        return false;
    const std::optional<Money> a = Money::parse(odgovor.trimmed());
    if (!a)
        return false;
    const Money A = *a;

    // One row carries a customer invoice and a supplier invoice side by side under different field
    // names. Each side keeps its own running sum and its own cut, so the two can end on different
    // rows.
    struct Strana
    {
        QString iznos, dokument, datum, valuta;
        Money suma;
        bool odsecena = false;
    };
    Strana kupac{kDuguje, QStringLiteral("Dokument"), QStringLiteral("Datum"), QStringLiteral("Valuta")};
    Strana dobavljac{kPotrazuje, QStringLiteral("DDokument"), QStringLiteral("DDatum"), QStringLiteral("DValuta")};
    for (bool ima = v.moveFirst(); ima && !v.eof(); v.moveNext()) {
        for (Strana* s : {&kupac, &dobavljac}) {
            const Money red = iznos(v, s->iznos);
            s->suma = s->suma + red;
            // Invoices that still fit stay whole. For an amount of 100 and invoices of 60, 70 and
            // 20, the sums are 60, 130 and 150: the first stays, the second becomes 100 - (130 -
            // 70) = 40 and is marked as a part, the third is emptied.
            if (!(s->suma > A))
                continue;
            if (s->odsecena) {
                v.setValue(s->iznos, QVariant::fromValue(Money()));
                v.setValue(s->dokument, QVariant());
                v.setValue(s->datum, QVariant());
                v.setValue(s->valuta, QVariant());
            } else {
                // The part of this invoice that fills the amount.
                v.setValue(s->iznos, QVariant::fromValue(A - (s->suma - red)));
                v.setValue(s->dokument, QStringLiteral("Deo ") + MojModul::NzTekst(v.value(s->dokument)));
                s->odsecena = true;
            }
        }
        if (!v.update())
            MojModul::PrijaviGresku(QStringLiteral("frmIosSpec"), v.lastError().number, v.lastError().description, true, true);
    }
    // Rows left with nothing on either side go.
    qint64 i = 1;
    // The index stays put after a deletion, because the following row takes that position: once
    // row 2 of 3 is gone, the former row 3 is read as row 2. The count is therefore read again on
    // each pass.
    while (i <= v.recordCount()) {
        v.setAbsolutePosition(i);
        if ((iznos(v, kDuguje) + iznos(v, kPotrazuje)).isZero()) {
            // Leaving on a refused deletion also keeps the loop from trying the same row forever.
            if (!v.deleteRow())
                return false;
        } else {
            ++i;
        }
    }
    v.moveFirst();
    return true;
}

} // namespace vrk::openitems
