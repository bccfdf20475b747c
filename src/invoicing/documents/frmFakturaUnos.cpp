/*
 * Runs a modal dialog in which a code or barcode is looked up, checked and written as an invoice
 * line, then cleared for the next article. Leaving a box calls txtUnos_Validate; ProveriArtikal
 * fills the other boxes, and cmdDodaj_Click writes through a clone of the form's lines. The lookup
 * object is shared: the price, rate and tariff of the new line are read from it when the line is
 * written, not from the boxes. pripremi must succeed before anything else is useful, as it
 * supplies the clone, the invoice number and the discount object. OtvoriUnosStavki locks the
 * form's grid around all this.
 */
#include "invoicing/documents/frmFakturaUnos.h"

#include "core/registry/StanjeArtikla.h"
#include "core/settings/Konfiguracija.h"
#include "core/util/FormUtilities.h"
#include "db/NextNumbers.h"
#include "db/Vrednosti.h"
#include "invoicing/discounts/clsRabati.h"
#include "invoicing/documents/frmFaktura.h"
#include "invoicing/engine/IznosReda.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/dialogs/MessageService.h"
#include "platform/widgets/LeaveCheck.h"
#include "platform/widgets/Twips.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <optional>

namespace vrk::invoicing {

namespace {

// The caption doubles as the state of the first box: txtUnos_Validate and lblUnos_Click test
// whether it starts with "&1", so changing these texts changes the kind of search.
const QString kSifra = QStringLiteral("&1. Šifra");
const QString kArtikal = QStringLiteral("&2. Artikal");

// The number a box holds (either decimal mark); nothing for an empty box or
// one that holds no number.
std::optional<Money> broj(const QString& tekst)
{
    // Empty is kept apart from zero, so each caller picks its own default: 1 for a quantity being
    // added, 0 for a discount.
    if (tekst.trimmed().isEmpty())
        return std::nullopt;
    return Money::parse(tekst.trimmed());
}

// A number in its plain form, as a box shows what it was given.
QString obican(Money m) { return VbFormat::money(m, QString()); }
QString obican(double v) { return obican(Money::fromDouble(v)); }

// The price with the rate on top, to the cent.
Money saPdv(Money cena, double stopa)
{
    // A price of 10.00 at a rate of 20 is multiplied by 1.2 and gives 12.00.
    return cena.multipliedBy(1.0 + stopa / 100.0, 2);
}

} // namespace

frmFakturaUnos::frmFakturaUnos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFakturaUnos"));
    setWindowTitle(QStringLiteral("Unos stavki dokumenta"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    const char* natpisi[8] = {"&1. Šifra", "&Barkod:", "&Količina:", "&Rabat %", "&Naziv", "JM", "PDV %:",
                              "&Extra Rabat %"};
    // Each box gets two hooks: the event filter for keys and focus, and the leave check, where
    // true from txtUnos_Validate refuses the move.
    for (int i = 0; i < 8; ++i) {
        txtUnos[size_t(i)] = new QLineEdit(this);
        txtUnos[size_t(i)]->setObjectName(QStringLiteral("txtUnos_%1").arg(i));
        txtUnos[size_t(i)]->installEventFilter(this);
        lblUnos[size_t(i)] = new QLabel(QString::fromUtf8(natpisi[i]), this);
        lblUnos[size_t(i)]->setObjectName(QStringLiteral("lblUnos_%1").arg(i));
        lblUnos[size_t(i)]->setBuddy(txtUnos[size_t(i)]);
        connect(LeaveCheck::of(txtUnos[size_t(i)]), &LeaveCheck::validate, this,
                [this, i](bool* odbij) { *odbij = txtUnos_Validate(i); });
    }
    // A QLabel has no clicked signal, so the filter catches the mouse press that switches the
    // caption.
    lblUnos[0]->installEventFilter(this);
    QFont debeo = txtUnos[0]->font();
    debeo.setBold(true);
    txtUnos[0]->setFont(debeo);
    // Filled by the lookup: reached by a click only.
    for (int i : {4, 5, 6})
        txtUnos[size_t(i)]->setFocusPolicy(Qt::ClickFocus);

    cmdDodaj = new QPushButton(QStringLiteral("Dodaj"), this);
    cmdDodaj->setObjectName(QStringLiteral("cmdDodaj"));
    cmdPonisti = new QPushButton(QStringLiteral("Poništi"), this);
    cmdPonisti->setObjectName(QStringLiteral("cmdPonisti"));
    cmdF3 = new QPushButton(QStringLiteral("F3"), this);
    cmdF3->setObjectName(QStringLiteral("cmdF3"));
    cmdF3->setToolTip(QStringLiteral("Traženje artikala"));
    cmdF3->setFocusPolicy(Qt::ClickFocus);
    for (QPushButton* d : {cmdDodaj, cmdPonisti, cmdF3}) {
        // Auto-default buttons in a QDialog are pressed by Enter typed in a box; here Enter has to
        // move on instead.
        d->setAutoDefault(false);
        d->installEventFilter(this);
    }
    connect(cmdDodaj, &QPushButton::clicked, this, &frmFakturaUnos::cmdDodaj_Click);
    connect(cmdPonisti, &QPushButton::clicked, this, &frmFakturaUnos::cmdPonisti_Click);
    connect(cmdF3, &QPushButton::clicked, this, &frmFakturaUnos::cmdF3_Click);
    // Since Enter acts as Tab, this chain is the entry path: code, quantity, discount, extra
    // discount, add, cancel and only then the barcode.
    QWidget::setTabOrder(txtUnos[0], txtUnos[2]);
    QWidget::setTabOrder(txtUnos[2], txtUnos[3]);
    QWidget::setTabOrder(txtUnos[3], txtUnos[7]);
    QWidget::setTabOrder(txtUnos[7], cmdDodaj);
    QWidget::setTabOrder(cmdDodaj, cmdPonisti);
    QWidget::setTabOrder(cmdPonisti, txtUnos[1]);

    fraStanje = new QGroupBox(this);
    fraStanje->setObjectName(QStringLiteral("fraStanje"));
    auto* stanje = new QGridLayout(fraStanje);
    // The numbers are slots of lblStanje1. Slots 3 to 6 stay null, so a loop over the panel must
    // name these four and not run through the whole array.
    const std::pair<int, const char*> vrednosti[4] = {{0, "Zalihe:"}, {1, "Rezervacija:"}, {2, "Cijena:"},
                                                      {7, "Cijena sa PDV:"}};
    int red = 0;
    for (const auto& [i, natpis] : vrednosti) {
        auto* lbl = new QLabel(QString::fromUtf8(natpis), fraStanje);
        lbl->setObjectName(QStringLiteral("lblStanje_%1").arg(i));
        lblStanje1[size_t(i)] = new QLabel(fraStanje);
        lblStanje1[size_t(i)]->setObjectName(QStringLiteral("lblStanje1_%1").arg(i));
        lblStanje1[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        stanje->addWidget(lbl, red, 0);
        stanje->addWidget(lblStanje1[size_t(i)], red++, 1);
    }
    // Hidden until a box has been left successfully; while it is hidden Rs1_MoveComplete does
    // nothing.
    fraStanje->hide();

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setFrameShape(QFrame::Panel);
    lblStatus->setFrameShadow(QFrame::Sunken);

    auto* glavni = new QVBoxLayout(this);
    auto* prvi = new QHBoxLayout;
    prvi->addWidget(lblUnos[0]);
    prvi->addWidget(txtUnos[0]);
    prvi->addWidget(cmdF3);
    for (int i : {1, 5, 6}) {
        prvi->addWidget(lblUnos[size_t(i)]);
        prvi->addWidget(txtUnos[size_t(i)]);
    }
    auto* drugi = new QHBoxLayout;
    drugi->addWidget(lblUnos[4]);
    drugi->addWidget(txtUnos[4], 1);
    auto* treci = new QHBoxLayout;
    for (int i : {2, 3, 7}) {
        treci->addWidget(lblUnos[size_t(i)]);
        treci->addWidget(txtUnos[size_t(i)]);
    }
    auto* dole = new QHBoxLayout;
    dole->addWidget(fraStanje);
    dole->addStretch();
    auto* dugmad = new QVBoxLayout;
    dugmad->addWidget(cmdDodaj);
    dugmad->addWidget(cmdPonisti);
    dole->addLayout(dugmad);
    glavni->addLayout(prvi);
    glavni->addLayout(drugi);
    glavni->addLayout(treci);
    glavni->addLayout(dole);
    glavni->addWidget(lblStatus);
    // Comes last because the size hint depends on the finished layout; the window is never smaller
    // than 8000 by 3600 twips.
    setFixedSize(std::max(sizeHint().width(), twipsToPixelsX(8000)), std::max(sizeHint().height(), twipsToPixelsY(3600)));
}

frmFakturaUnos::~frmFakturaUnos() = default;

// Asks isHidden and not isVisible: before the dialog is shown isVisible is false for every box,
// while isHidden already reflects what pripremi set.
bool frmFakturaUnos::rabatExVidljiv() const { return !txtUnos[7]->isHidden(); }

bool frmFakturaUnos::pripremi(ado::Recordset* mvrs1, qint32 mvlBroj, frmFaktura* frmFF)
{
    if (!mvrs1 || !mvrs1->isOpen() || !frmFF)
        return false;
    // The clone has a current row of its own, so moving in it does not move the form's recordset.
    // The dialog owns it.
    m_rs1 = mvrs1->clone(mvrs1->lockType());
    if (!m_rs1)
        return false;
    connect(m_rs1.get(), &ado::Recordset::moveComplete, this, [this](int) { Rs1_MoveComplete(); });
    lBroj = mvlBroj;
    frmF = frmFF;
    // Any value but 0 shows the code caption, including the 1 that a barcode search leaves behind.
    lblUnos[0]->setText(app::konfiguracija().ArtikalBarkodSifra != 0 ? kSifra : kArtikal);
    ObrisiUnos();
    lblUnos[7]->setVisible(frmF->bRabatEx1);
    txtUnos[7]->setVisible(frmF->bRabatEx1);
    // Borrowed from the form, which must outlive the dialog. It may be null, so every use tests it
    // first.
    cRabat = frmF->cRabat.get();
    return true;
}

void frmFakturaUnos::Prikaz(ado::Recordset* mvrs1, qint32 mvlBroj, frmFaktura* frmFF)
{
    // When preparation fails the dialog is not shown at all and the caller gets no message.
    if (!pripremi(mvrs1, mvlBroj, frmFF))
        return;
    txtUnos[0]->setFocus();
    exec();
}

void frmFakturaUnos::ObrisiUnos()
{
    for (QLineEdit* t : txtUnos)
        t->clear();
    if (isVisible())
        txtUnos[0]->setFocus();
    // lSifra keeps the last article after clearing, so the disabled button is what stops it from
    // being added again before a new lookup.
    cmdDodaj->setEnabled(false);
}

bool frmFakturaUnos::ProveriArtikal(int i)
{
    // True means refused, as in txtUnos_Validate. An empty box returns false and may be left
    // without a lookup.
    const QString tekst = txtUnos[size_t(i)]->text();
    if (tekst.isEmpty())
        return false;
    // Created on first use and then shared; cmdDodaj_Click takes the price, rate and tariff from
    // this same object.
    master::clsArtikal* a = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    if (!a)
        return false;
    if (!a->UnetArtikal(tekst, txtUnos[4], nullptr, true)) {
        // Either answer refuses the box; Yes only opens the article list first.
        if (MojModul::PrikaziPoruku(QStringLiteral("Pogrešna šifra, da li želite prikaz šifarnika (F3)"), MsgYesNo,
                                    QStringLiteral("Pogrešna šifra"))
            == MsgYes)
            cmdF3_Click();
        lblStatus->setText(
            QStringLiteral("Artikal koji ste uneli ne postoji u šifarniku unesite potrebne podatke za ovaj artikal"));
        return true;
    }
    // The user typed either the code or the barcode, so both boxes are rewritten from the article
    // found.
    txtUnos[0]->setText(a->Artikal());
    txtUnos[1]->setText(a->Barkod());
    txtUnos[4]->setText(a->NazivArtikla);
    txtUnos[5]->setText(a->JM());
    // The pack size is proposed as the quantity: 12 gives 12, and an article with 0 gives 1.
    txtUnos[2]->setText(a->Pakovanje != 0 ? obican(a->Pakovanje) : QStringLiteral("1"));
    lSifra = a->Sifra();
    if (cRabat && cRabat->bRabati) {
        // Quantity and article are both handed over before the discounts are read.
        cRabat->setKolicina(broj(txtUnos[2]->text()).value_or(Money()));
        cRabat->setSifra(lSifra);
        txtUnos[3]->setText(obican(cRabat->Rabat()));
        // One box holds the sum of two discounts: 2 and 3 are shown, and later stored, as 5.
        if (rabatExVidljiv())
            txtUnos[7]->setText(obican(cRabat->RabatAvans() + cRabat->RabatEx()));
    }
    if (!a->Stanje())
        lblStatus->setText(QStringLiteral("Ne postoji ulaz za ovaj artikal"));
    txtUnos[6]->setText(obican(double(a->StopaZb())));
    // Kept as numbers for the quantity check, because Rs1_MoveComplete can overwrite the panel's
    // labels with another line's stock.
    m_zalihe = a->Zalihe;
    m_rezervacija = a->Rezervacija;
    lblStanje1[2]->setText(obican(a->cena));
    lblStanje1[0]->setText(obican(a->Zalihe));
    lblStanje1[1]->setText(obican(a->Rezervacija));
    lblStanje1[7]->setText(obican(saPdv(a->cena, double(a->StopaZb()))));
    cmdDodaj->setEnabled(true);
    // Only a warning, which replaces any earlier status text: the lookup still succeeds and the
    // button stays enabled.
    if (a->Zalihe <= 0) {
        QApplication::beep();
        lblStatus->setText(QStringLiteral("NEMATE NISTA NA ZALIHAMA ili su zalihe pri kraju..."));
    }
    return false;
}

bool frmFakturaUnos::txtUnos_Validate(int i)
{
    if (i < 0 || i > 7)
        return false;
    // With neither code nor barcode there is nothing to look up, so the barcode box is not left.
    if (i == 1 && txtUnos[0]->text().isEmpty() && txtUnos[1]->text().isEmpty()) {
        lblStatus->setText(QStringLiteral("Unesite šifru ili barkod artikla"));
        return true;
    }
    // An empty box fails here as well as a wrong number; this is what lets the quantity branch
    // below dereference broj without a test.
    if ((i == 2 || i == 3 || i == 7) && !broj(txtUnos[size_t(i)]->text())) {
        QApplication::beep();
        return true;
    }
    bool odbij = false;
    if (i == 0) {
        // Set before the lookup: 2 for code, 0 for article, 1 for barcode. The setting outlives
        // the dialog, and pripremi reads it for the caption next time.
        app::konfiguracija().ArtikalBarkodSifra = lblUnos[0]->text().startsWith(QLatin1String("&1")) ? 2 : 0;
        odbij = ProveriArtikal(0);
    } else if (i == 1) {
        app::konfiguracija().ArtikalBarkodSifra = 1;
        odbij = ProveriArtikal(1);
    } else if (i == 2) {
        // With stock 5 and reservation 2 the limit is 7: a quantity of 7 passes, 8 is refused.
        const Money kolicina = *broj(txtUnos[2]->text());
        // Against what the lookup found at the location, not the panel's text.
        if (kolicina > Money::fromDouble(m_zalihe + m_rezervacija)) {
            MojModul::PrikaziPoruku(QStringLiteral("Nemate dovoljno na zalihama"), MsgCritical | MsgOkOnly);
            odbij = true;
        } else if (cRabat && cRabat->bRabati) {
            // The discount is asked for again with the new quantity, so leaving this box
            // overwrites a discount typed by hand.
            cRabat->setKolicina(kolicina);
            if (cRabat->Sifra() != lSifra)
                cRabat->setSifra(lSifra);
            txtUnos[3]->setText(obican(cRabat->Rabat()));
            if (rabatExVidljiv())
                txtUnos[7]->setText(obican(cRabat->RabatAvans() + cRabat->RabatEx()));
        }
    }
    // Any accepted box opens the panel, even a code box left empty.
    if (!odbij)
        fraStanje->show();
    return odbij;
}

void frmFakturaUnos::cmdDodaj_Click()
{
    if (!m_rs1 || !frmF || lSifra == 0)
        return;
    master::clsArtikal* a = master::cArtikal();
    if (!a)
        return;
    // The search for an existing line runs in a third, read-only clone, so its filter hides no
    // rows from the dialog or the form.
    std::unique_ptr<ado::Recordset> dupli = m_rs1->clone(ado::LockType::ReadOnly);
    const bool duplikat = dupli && dupli->setFilter(QStringLiteral("Sifra = %1").arg(lSifra)) && dupli->recordCount() > 0;
    Money q = broj(txtUnos[2]->text()).value_or(Money::fromInt(1));
    // The lines are changed only as the grid would let them be.
    if (duplikat ? !bIzmena : !bDodavanje) {
        QApplication::beep();
        lblStatus->setText(duplikat ? QStringLiteral("Izmena stavki nije dozvoljena")
                                    : QStringLiteral("Dodavanje stavki nije dozvoljeno"));
        return;
    }
    if (duplikat) {
        QApplication::beep();
        // Bookmarks are exchanged between clones. The move must come before the old quantity is
        // read, or it would be taken from another line.
        m_rs1->setBookmark(dupli->bookmark());
        if (MojModul::PrikaziPoruku(QStringLiteral("Dupliranje artikala u fakturi nije dozvoljeno, da li želite da dodate ")
                                        + obican(q) + QStringLiteral(" na već postojeći artikal"),
                                    MsgYesNo)
            != MsgYes)
            return;
        // A line with 3 and a typed 2 is written back as 5, so the amount below is computed for
        // the whole quantity.
        q += MojModul::NzIznos(m_rs1->value(QStringLiteral("Kolicina")));
    }
    // For an existing line these values replace its old price, rate and discounts too, not just
    // those of the added quantity.
    const Money d = broj(txtUnos[3]->text()).value_or(Money());
    const Money e = broj(txtUnos[7]->text()).value_or(Money());
    const Money s = Money::fromDouble(double(a->StopaZb()));
    const Money p = a->cena;
    const QString t = a->Tarifa();
    // Checked before addNew, so leaving here has no pending row to cancel.
    if (p.isZero()) {
        lblStatus->setText(QStringLiteral("Cena ne može biti 0"));
        QApplication::beep();
        return;
    }
    // The discounts are not passed in; they go into their own columns.
    const Money iznos = iznosReda(p, q);
    // Taken before addNew, while no half-made row is among the lines; an existing line keeps its
    // number.
    const qint32 n = MojModul::DajSledeciRedBroj(*m_rs1, lBroj);
    bool ok = true;
    if (!duplikat)
        ok = m_rs1->addNew() && m_rs1->setValue(QStringLiteral("Broj"), lBroj)
             && m_rs1->setValue(QStringLiteral("RedBroj"), n) && m_rs1->setValue(QStringLiteral("Sifra"), lSifra);
    // The chain stops at the first refused value, and update runs only when all were accepted.
    // RabatEx is left untouched when its box is hidden.
    ok = ok && m_rs1->setValue(QStringLiteral("Kolicina"), q.toDouble())
         && m_rs1->setValue(QStringLiteral("Cena"), QVariant::fromValue(p))
         && m_rs1->setValue(QStringLiteral("Stopa"), s.toDouble()) && m_rs1->setValue(QStringLiteral("Rabat"), d.toDouble())
         && (!rabatExVidljiv() || m_rs1->setValue(QStringLiteral("RabatEx"), e.toDouble()))
         && m_rs1->setValue(QStringLiteral("Iznos"), QVariant::fromValue(iznos))
         && m_rs1->setValue(QStringLiteral("Tarifa"), t) && m_rs1->setValue(QStringLiteral("Porez"), 1) && m_rs1->update();
    if (!ok) {
        // Read before cancelUpdate, so the message describes the step that failed.
        const ado::RecordsetError greska = m_rs1->lastError();
        // A refused line is not left half-made among the invoice's lines.
        m_rs1->cancelUpdate();
        lblStatus->setText(QStringLiteral("Greska ") + QString::number(greska.number) + QStringLiteral(" opis: ")
                           + greska.description);
        return;
    }
    m_rs1->setBookmark(m_rs1->bookmark());
    // Brings the form's own recordset to the line just written, before its totals are
    // recalculated.
    if (frmF->Rs1 && frmF->Rs1->isOpen())
        frmF->Rs1->setBookmark(m_rs1->bookmark());
    frmF->grdStavkeZbir();
    ObrisiUnos();
    txtUnos[0]->setFocus();
}

void frmFakturaUnos::Rs1_MoveComplete()
{
    if (fraStanje->isHidden() || !m_rs1)
        return;
    // Before the first row, after the last or on a deleted one there are no values to read, so the
    // panel keeps what it shows.
    if (m_rs1->bof() || m_rs1->eof() || (m_rs1->status() & ado::RecordDeleted))
        return;
    // If even one of these columns is absent, all four labels are emptied, so old figures do not
    // stand beside another line.
    const QStringList kolone{QStringLiteral("Zalihe"), QStringLiteral("Rezervacija"), QStringLiteral("SCena"),
                             QStringLiteral("Stopa")};
    for (const QString& k : kolone)
        if (!m_rs1->field(k).isValid()) {
            for (int i : {0, 1, 2, 7})
                lblStanje1[size_t(i)]->clear();
            return;
        }
    const QString format = QStringLiteral("0.00");
    const Money cena = MojModul::NzIznos(m_rs1->value(QStringLiteral("SCena")));
    lblStanje1[0]->setText(VbFormat::money(MojModul::NzIznos(m_rs1->value(QStringLiteral("Zalihe"))), format));
    lblStanje1[1]->setText(VbFormat::money(MojModul::NzIznos(m_rs1->value(QStringLiteral("Rezervacija"))), format));
    lblStanje1[2]->setText(VbFormat::money(cena, format));
    lblStanje1[7]->setText(
        VbFormat::money(saPdv(cena, MojModul::NzBroj(m_rs1->value(QStringLiteral("Stopa")))), format));
}

void frmFakturaUnos::lblUnos_Click(int i)
{
    if (i != 0)
        return;
    // Only the caption changes here; the search setting follows when the box is left.
    lblUnos[0]->setText(lblUnos[0]->text().startsWith(QLatin1String("&1")) ? kArtikal : kSifra);
}

void frmFakturaUnos::cmdF3_Click()
{
    txtUnos[0]->setFocus();
    master::clsArtikal* a = master::cArtikal();
    // Before any lookup has created the item object, the location is passed as an empty string.
    Module1::PrikaziStanjeArtikla(QVariant(), a ? a->Objekat() : QString());
}

void frmFakturaUnos::cmdPonisti_Click()
{
    // Works in two steps: with a code entered the first call only clears the boxes, and the next
    // one closes.
    if (!txtUnos[0]->text().isEmpty()) {
        ObrisiUnos();
        return;
    }
    // Must be done() and not reject(): the override of reject() calls this method and would
    // recurse without end.
    done(QDialog::Rejected);
}

// QDialog sends both Esc and the window's close button here, so closing with a code entered clears
// it and leaves the dialog open.
void frmFakturaUnos::reject() { cmdPonisti_Click(); }

bool frmFakturaUnos::eventFilter(QObject* o, QEvent* e)
{
    if (o == lblUnos[0] && e->type() == QEvent::MouseButtonPress) {
        lblUnos_Click(0);
        // Not consumed, so the label still handles the press itself.
        return false;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F3) {
            cmdF3_Click();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // This covers the buttons too: Enter on one moves the focus on, while Space presses
            // it. The Tab sent also sets off the leave check of a box.
            MojModul::PosaljiTab();
            return true;
        }
    } else if (e->type() == QEvent::FocusIn) {
        for (QLineEdit* t : txtUnos)
            if (t == o) {
                MojModul::OznaciTekst(t, true);
                // Entering a box replaces the previous status message with the box's tooltip.
                lblStatus->setText(t->toolTip());
            }
    }
    return QDialog::eventFilter(o, e);
}

// ---- the invoice form's opening ------------------------------------------------------

void frmFaktura::OtvoriUnosStavki()
{
    // Read before the grid is locked below: afterwards the grid answers no to both, so the dialog
    // is given these copies.
    const bool dodavanje = grdStavke->allowAddNew();
    const bool izmena = grdStavke->allowUpdate();
    // Only lines open to additions take the quick entry.
    if (!Rs1 || !Rs1->isOpen() || Navigator->formMode() != RecordNavigator::LinesMode || !dodavanje) {
        QApplication::beep();
        return;
    }
    // The dialog writes to the same lines, so the grid must not edit or add any meanwhile.
    grdStavke->setEnabled(false);
    grdStavke->setAllowAddNew(false);
    grdStavke->setAllowUpdate(false);
    {
        // The inner block destroys the dialog and its clone before the grid is opened again.
        frmFakturaUnos unos(this);
        unos.bDodavanje = dodavanje;
        unos.bIzmena = izmena;
        unos.Prikaz(Rs1.get(), lBrojRacuna, this);
    }
    grdStavke->setEnabled(true);
    // Puts back what was found at the start rather than plain true, since changing lines may have
    // been forbidden.
    grdStavke->setAllowAddNew(dodavanje);
    grdStavke->setAllowUpdate(izmena);
}

} // namespace vrk::invoicing
