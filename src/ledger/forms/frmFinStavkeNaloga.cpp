/*
 * Edits one ledger line through thirteen text boxes that mirror columns of a caller-owned
 * recordset. pripremi loads the boxes and, for a new line, adds the row; then Prikaz runs the
 * modal loop. Leaving a box sends its text through txtStavke_Validate, which consults the shared
 * Fin object and passes accepted text to upisiPolje, so the pending row is built up box by box
 * before snimi writes it. Saving, cancelling and closing end in zatvori, which drops the borrowed
 * recordset pointer. Fin must be set before pripremi or Prikaz is called, and the recordset must
 * stay alive while the dialog is open.
 */
#include "ledger/forms/frmFinStavkeNaloga.h"

#include "core/session/clsUser.h"
#include "core/settings/Opcije.h"
#include "core/util/FormUtilities.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "ledger/Finansijsko.h"
#include "ledger/Konto.h"
#include "ledger/forms/frmFin.h"
#include "ledger/modFinansijsko.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "platform/dialogs/MessageService.h"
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

namespace vrk::ledger {

namespace {

// The column each box stands for.
const char* const kKolone[13] = {"RedBroj", "Konto",   "Partner", "Opis", "Dokument",      "Datum",    "Duguje",
                                 "Potrazuje", "Valuta", "RJ",      "DatumDnevnika", "Operater", "Promena"};
// These values index both kKolone and txtStavke, so the three must keep one order: bDuguje is 6,
// kKolone[6] is "Duguje" and txtStavke[6] is its box. Adding a column also means changing the
// array sizes and the loops that run to 13.
enum { bRedBroj = 0, bKonto = 1, bPartner = 2, bOpis = 3, bDokument = 4, bDatum = 5, bDuguje = 6, bPotrazuje = 7,
       bValuta = 8, bRJ = 9, bDatumDnevnika = 10, bOperater = 11, bPromena = 12 };

// Raw bytes (binary) are never copied into a new line.
constexpr int kSirovo = 128;

const QString kFormatDatuma = QStringLiteral("dd/MM/yyyy");

// Amounts in the Serbian style: "." between thousands, "," before the cents.
QString iznosTekst(const Money& m)
{
    // The sign comes off before grouping because the loop counts characters: "-123" would
    // otherwise turn into "-.123". Separators go in from the right, so an insertion never shifts a
    // position still to come. With 1234567.89 the whole part has 7 digits, dots go in at 4 and
    // then at 1, and the result is "1.234.567,89".
    QString t = m.toString(2);
    const bool minus = t.startsWith(u'-');
    if (minus)
        t.remove(0, 1);
    QString ceo = t.section(u'.', 0, 0);
    const QString dec = t.section(u'.', 1, 1);
    for (qsizetype i = ceo.size() - 3; i > 0; i -= 3)
        ceo.insert(i, u'.');
    return (minus ? QStringLiteral("-") : QString()) + ceo + u',' + dec;
}

// Reverses iznosTekst: dots are dropped as thousands marks before the comma becomes the decimal
// point, so "1.234,50" is parsed as "1234.50". Swapping the two replacements would delete the
// decimal point too. A dot never counts as a decimal mark here, so "12.50" is read as 1250. Blank
// text gives zero, while text that cannot be parsed gives no value.
std::optional<Money> procitajIznos(QString t)
{
    t = t.trimmed();
    if (t.isEmpty())
        return Money();
    t.remove(u'.');
    t.replace(u',', u'.');
    return Money::parse(t);
}

// The first pattern that yields a valid date wins. The slash and dot patterns all put the day
// first, so 5/3/2024 is 5 March. Blank text matches nothing and gives nullopt, which is why
// upisiPolje deals with an empty box before calling this.
std::optional<QDate> procitajDatum(const QString& tekst)
{
    const QString t = tekst.trimmed();
    for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "d.M.yyyy", "dd.MM.yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

// Besides filling the boxes, this text is what upisiPolje compares a box with to decide whether
// the user changed it. Both uses must go through this one function, or untouched boxes would look
// edited and be written back.
QString prikaz(int polje, const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    switch (polje) {
    case bDuguje:
    case bPotrazuje:
        return iznosTekst(MojModul::NzIznos(v));
    case bDatum:
    case bValuta:
        return MojModul::NzDatum(v).toString(kFormatDatuma);
    case bDatumDnevnika: {
        const QDateTime d = MojModul::NzDatumVreme(v);
        // A stamp that cannot be read as a date and time is shown as the raw value's text, so it
        // is not hidden behind an empty box.
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : v.toString();
    }
    default:
        return v.toString();
    }
}

// Trims the right end only. Text made up of nothing but spaces comes out empty, which is how
// txtStavke_Validate recognises an emptied amount.
QString desnoOdseci(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

} // namespace

frmFinStavkeNaloga::frmFinStavkeNaloga(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFinStavkeNaloga"));
    setWindowTitle(QStringLiteral("Unos stavke naloga"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    napraviKontrole();
}

frmFinStavkeNaloga::~frmFinStavkeNaloga() = default;

void frmFinStavkeNaloga::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(0, 0, 0, 0);
    picStavke = new QWidget(this);
    picStavke->setObjectName(QStringLiteral("picStavke"));
    glavni->addWidget(picStavke);
    // The filter on each box is what drives the dialog: key shortcuts, marking on entry and
    // validation on exit all arrive through eventFilter, not through signals of the boxes.
    for (int i = 0; i < 13; ++i) {
        txtStavke[i] = new QLineEdit(picStavke);
        txtStavke[i]->setObjectName(QStringLiteral("txtStavke_%1").arg(i));
        txtStavke[i]->installEventFilter(this);
    }
    QPalette info = txtStavke[0]->palette();
    info.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
    // These three boxes carry the tooltip background and can be entered by mouse but not with Tab,
    // so ordinary keyboard entry passes them by.
    for (int i : {bRedBroj, bDatumDnevnika, bOperater}) {
        txtStavke[i]->setPalette(info);
        txtStavke[i]->setFocusPolicy(Qt::ClickFocus);
    }
    txtStavke[bOperater]->setReadOnly(true);
    // txtStavke_Validate picks the account, partner and unit checks by this "Tag" property, not by
    // the box index. Changing a tag would silently switch off that box's check.
    txtStavke[bRJ]->setProperty("Tag", QStringLiteral("RJ"));
    txtStavke[bRJ]->setToolTip(QStringLiteral("Šifra poslovne-organizacione jedinice"));
    txtStavke[bKonto]->setProperty("Tag", QStringLiteral("Konto"));
    txtStavke[bKonto]->setToolTip(QStringLiteral("Unesite konto ili pritisnite * ili F6 za prikaz/unos kontnog plana"));
    txtStavke[bPartner]->setProperty("Tag", QStringLiteral("Partner"));
    txtStavke[bPartner]->setToolTip(
        QStringLiteral("Unesite sifru poslovnog partnera ili pritisnite * ili F4 za trazenje ili unos"));
    for (int i : {bKonto, bPartner}) {
        QFont f = txtStavke[i]->font();
        f.setBold(true);
        f.setPointSizeF(11.25);
        txtStavke[i]->setFont(f);
    }
    for (int i : {bDuguje, bPotrazuje}) {
        QFont f = txtStavke[i]->font();
        f.setBold(true);
        f.setPointSizeF(9.75);
        txtStavke[i]->setFont(f);
        txtStavke[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    auto labela = [this](const QString& ime, const QString& tekst) {
        auto* l = new QLabel(tekst, picStavke);
        l->setObjectName(ime);
        return l;
    };
    lblPJ[0] = labela(QStringLiteral("lblPJ_0"), QStringLiteral("Poslovna jedinica"));
    lblPJ[1] = labela(QStringLiteral("lblPJ_1"), QStringLiteral("Vrsta promene"));
    lblPJ[2] = labela(QStringLiteral("lblPJ_2"), QStringLiteral("."));
    lblKonto = labela(QStringLiteral("lblKonto"), QString());
    lblPartner = labela(QStringLiteral("lblPartner"), QString());
    lblOperater = labela(QStringLiteral("lblOperater"), QStringLiteral("Operater"));
    cmdTrazi[0] = new QPushButton(QStringLiteral("..."), picStavke);
    cmdTrazi[0]->setObjectName(QStringLiteral("cmdTrazi_0"));
    cmdTrazi[0]->setToolTip(QStringLiteral("Otvori kontni plan (F6)"));
    cmdTrazi[1] = new QPushButton(QStringLiteral("..."), picStavke);
    cmdTrazi[1]->setObjectName(QStringLiteral("cmdTrazi_1"));
    cmdTrazi[1]->setToolTip(QStringLiteral("Otvori poslovne partnere (F4)"));
    for (QPushButton* b : cmdTrazi) {
        // Without focus of their own, the picker buttons do not pull the focus out of a box merely
        // by being clicked; cmdTrazi_Click decides where it goes.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    cmdKopi = new QPushButton(QStringLiteral("&Kopiraj (+)"), picStavke);
    cmdKopi->setObjectName(QStringLiteral("cmdKopi"));
    OKButton = new QPushButton(QStringLiteral("&Sačuvaj"), picStavke);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("&Poništi"), picStavke);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Auto-default is turned off so that QDialog does not click a button when Enter is pressed in
    // a box. The event filter makes the same shortcuts work while one of these buttons has the
    // focus.
    for (QPushButton* b : {cmdKopi, OKButton, CancelButton}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    const char* okviri[4] = {"Duguje", "Potražuje", "Dokument", "Opis promene"};
    for (int i = 0; i < 4; ++i) {
        Frame1[i] = new QGroupBox(QString::fromUtf8(okviri[i]), picStavke);
        Frame1[i]->setObjectName(QStringLiteral("Frame1_%1").arg(i));
    }

    // Top to bottom: entry time; unit and line number; kind and operator;
    // account; partner; amounts beside the document and the buttons;
    // the description.
    auto* m = new QGridLayout(picStavke);
    auto* label2 = [this] {
        auto* l = new QLabel(QStringLiteral("Sistemski datum i vreme unosa:"), picStavke);
        l->setObjectName(QStringLiteral("Label2_0"));
        return l;
    }();
    m->addWidget(label2, 0, 2);
    m->addWidget(txtStavke[bDatumDnevnika], 0, 3);
    m->addWidget(lblPJ[0], 1, 0);
    auto* pj = new QHBoxLayout;
    pj->addWidget(txtStavke[bRJ]);
    pj->addWidget(lblPJ[2], 1);
    m->addLayout(pj, 1, 1);
    auto* lblRb = new QLabel(QStringLiteral("Redni broj stavke"), picStavke);
    lblRb->setObjectName(QStringLiteral("Label2_1"));
    m->addWidget(lblRb, 1, 2);
    m->addWidget(txtStavke[bRedBroj], 1, 3);
    m->addWidget(lblPJ[1], 2, 0);
    m->addWidget(txtStavke[bPromena], 2, 1);
    m->addWidget(lblOperater, 2, 2);
    m->addWidget(txtStavke[bOperater], 2, 3);
    auto* lk = new QLabel(QStringLiteral("Konto"), picStavke);
    lk->setObjectName(QStringLiteral("Label2_2"));
    m->addWidget(lk, 3, 0);
    auto* k = new QHBoxLayout;
    k->addWidget(txtStavke[bKonto]);
    k->addWidget(cmdTrazi[0]);
    k->addWidget(lblKonto, 1);
    m->addLayout(k, 3, 1, 1, 3);
    auto* lp = new QLabel(QStringLiteral("Partner"), picStavke);
    lp->setObjectName(QStringLiteral("Label2_3"));
    m->addWidget(lp, 4, 0);
    auto* p = new QHBoxLayout;
    p->addWidget(txtStavke[bPartner]);
    p->addWidget(cmdTrazi[1]);
    p->addWidget(lblPartner, 1);
    m->addLayout(p, 4, 1, 1, 3);
    for (int i : {0, 1}) {
        auto* l = new QVBoxLayout(Frame1[i]);
        l->addWidget(txtStavke[i == 0 ? bDuguje : bPotrazuje]);
        m->addWidget(Frame1[i], 5, i);
    }
    auto* dok = new QGridLayout(Frame1[2]);
    const char* dokNatpisi[3] = {"Broj", "Datum", "Valuta"};
    const int dokPolja[3] = {bDokument, bDatum, bValuta};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QLatin1String(dokNatpisi[i]), Frame1[2]);
        l->setObjectName(QStringLiteral("Label2_%1").arg(4 + i));
        dok->addWidget(l, i, 0);
        dok->addWidget(txtStavke[dokPolja[i]], i, 1);
    }
    m->addWidget(Frame1[2], 5, 2);
    auto* dugmad = new QVBoxLayout;
    dugmad->addWidget(cmdKopi);
    dugmad->addWidget(OKButton);
    dugmad->addWidget(CancelButton);
    m->addLayout(dugmad, 5, 3);
    auto* opis = new QVBoxLayout(Frame1[3]);
    opis->addWidget(txtStavke[bOpis]);
    m->addWidget(Frame1[3], 6, 0, 1, 4);

    // Tab order down the boxes, then the buttons.
    const int red[] = {bRJ, bPromena, bKonto, bPartner, bDuguje, bPotrazuje, bOpis, bDokument, bDatum, bValuta};
    // Holds the previous widget of the chain. setTabOrder links two neighbours at a time, so the
    // last box carries over into the button loop and joins both groups.
    QWidget* pre = nullptr;
    for (int i : red) {
        if (pre)
            setTabOrder(pre, txtStavke[i]);
        pre = txtStavke[i];
    }
    for (QWidget* b : {static_cast<QWidget*>(cmdKopi), static_cast<QWidget*>(OKButton),
                       static_cast<QWidget*>(CancelButton)}) {
        setTabOrder(pre, b);
        pre = b;
    }

    connect(OKButton, &QPushButton::clicked, this, &frmFinStavkeNaloga::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmFinStavkeNaloga::CancelButton_Click);
    connect(cmdKopi, &QPushButton::clicked, this, &frmFinStavkeNaloga::cmdKopi_Click);
    connect(cmdTrazi[0], &QPushButton::clicked, this, [this] { cmdTrazi_Click(0); });
    connect(cmdTrazi[1], &QPushButton::clicked, this, [this] { cmdTrazi_Click(1); });
    // Comes last because the size hint depends on the finished layout and its contents.
    setFixedSize(sizeHint());
}

// ---- the row and the boxes -----------------------------------------------------------------------

void frmFinStavkeNaloga::prikaziRed()
{
    // With no current row, which is the case before the first line of an empty order, the boxes
    // are emptied instead of reading values from a missing row.
    const bool naRedu = m_rs && m_rs->isOpen() && !m_rs->bof() && !m_rs->eof();
    for (int i = 0; i < 13; ++i) {
        // Keeps setText from emitting change signals, so filling the boxes from the row is not
        // announced as an edit.
        const QSignalBlocker b(txtStavke[i]);
        txtStavke[i]->setText(naRedu ? prikaz(i, m_rs->value(QLatin1String(kKolone[i]))) : QString());
    }
}

QString frmFinStavkeNaloga::tekstPolja(int index) const
{
    return txtStavke[index]->text();
}

// A box's text into its column, when it says something else than the row.
bool frmFinStavkeNaloga::upisiPolje(int index)
{
    // With no row there is nothing to write and the box counts as accepted. The operator box is
    // skipped because that column is filled through SetUser.
    if (!m_rs || !m_rs->isOpen() || m_rs->bof() || m_rs->eof() || index == bOperater)
        return true;
    const QString kolona = QLatin1String(kKolone[index]);
    const QString tekst = tekstPolja(index);
    // Comparing displayed text keeps an untouched box from starting an edit. A stored 1234.5 shows
    // as "1.234,50"; if the box still says that, the row stays as it is, and OKButton_Click can
    // close without saving when no column was changed.
    if (tekst == prikaz(index, m_rs->value(kolona)))
        return true;
    // Stays an invalid QVariant when a date, number or text box is empty, and that is what the
    // column then receives. Amounts differ: a blank one is parsed as zero.
    QVariant v;
    switch (index) {
    case bDuguje:
    case bPotrazuje: {
        const auto m = procitajIznos(tekst);
        if (!m)
            return false;
        v = QVariant::fromValue(*m);
        break;
    }
    case bDatum:
    case bValuta: {
        if (tekst.trimmed().isEmpty())
            break;
        const auto d = procitajDatum(tekst);
        if (!d)
            return false;
        v = *d;
        break;
    }
    case bDatumDnevnika:
        // Kept as the database stamped it unless a valid moment is typed.
        if (const auto d = MojModul::ProcitajDatum(tekst); d)
            v = *d;
        else
            return true;
        break;
    case bRedBroj:
    case bPromena: {
        if (tekst.trimmed().isEmpty())
            break;
        bool ok = false;
        // The whole text must be an integer, so "12" passes and "12a" is refused.
        const int n = tekst.trimmed().toInt(&ok);
        if (!ok)
            return false;
        v = n;
        break;
    }
    default:
        if (!tekst.isEmpty())
            v = tekst;
        break;
    }
    // The recordset's error is cleared here so that it does not linger into a later save; the
    // caller learns of the refusal from the false result.
    if (!m_rs->setValue(kolona, v)) {
        m_rs->clearError();
        return false;
    }
    return true;
}

// ---- opening ---------------------------------------------------------------------------------------

bool frmFinStavkeNaloga::pripremi(ado::Recordset* FRecordset, bool Nova)
{
    // The checks differ by mode: editing needs a current row, while a new line may start on an
    // empty recordset because PripremiNovuStavku adds the row. When this returns false, Prikaz
    // shows nothing.
    if (!Fin)
        return false;
    m_rs = FRecordset;
    if (!m_rs || !m_rs->isOpen() || (!Nova && (m_rs->bof() || m_rs->eof())))
        return false;
    prikaziRed();
    // The account and partner names come from what Fin currently holds, not from the row. They
    // match an edited line only if Fin already stands on that line's account and partner.
    Konto* k = Fin->cKonto();
    const bool analitika = k && k->Analitika();
    lblKonto->setText(k ? k->NazivKonta() : QString());
    // Only accounts with Analitika take a partner. For the others the box is locked and the
    // partner's name hidden, and txtStavke_Validate repeats this whenever the account is checked.
    txtStavke[bPartner]->setReadOnly(!analitika);
    lblPartner->setVisible(analitika);
    lblPartner->setText(Fin->cPartner() ? Fin->cPartner()->NazivPartnera() : QString());
    // Undoes the lock a previous opening on a fixed account may have left, since the same dialog
    // object can be shown more than once.
    txtStavke[bKonto]->setReadOnly(false);
    txtStavke[bKonto]->setFocusPolicy(Qt::StrongFocus);
    cmdTrazi[1]->setEnabled(true);
    m_nova = Nova;
    if (Nova) {
        PripremiNovuStavku();
        if (!Fin->KontoFilt().isEmpty()) {
            // Opened on one account: every line is on it.
            txtStavke[bKonto]->setReadOnly(true);
            // The account is set in three places: in Fin, in the row and in the box. If box and
            // row differed, upisiPolje would take the difference for an edit.
            txtStavke[bKonto]->setFocusPolicy(Qt::NoFocus);
            Fin->setKonto(Fin->KontoFilt());
            m_rs->setValue(QStringLiteral("Konto"), Fin->KontoFilt());
            txtStavke[bKonto]->setText(Fin->KontoFilt());
            lblKonto->setText(k ? k->NazivKonta() : QString());
            txtStavke[bPartner]->setReadOnly(false);
            lblPartner->setVisible(true);
        }
    }
    const QVariant operater = m_rs->value(QStringLiteral("Operater"));
    if (!operater.isNull()) {
        if (clsUser* u = app::cUser()) {
            u->setUserId(qint16(operater.toInt()));
            lblOperater->setText(QStringLiteral("Operater: ") + u->UserName());
        }
    }
    txtStavke[bRJ]->setFocus();
    return true;
}

void frmFinStavkeNaloga::Prikaz(ado::Recordset* FRecordset, bool Nova)
{
    if (!Fin)
        return;
    // A failed preparation clears m_rs, so the handlers find no recordset and do nothing.
    // Otherwise exec blocks here until zatvori calls done.
    if (!pripremi(FRecordset, Nova)) {
        m_rs = nullptr;
        return;
    }
    exec();
}

void frmFinStavkeNaloga::PripremiNovuStavku()
{
    // Set before addNew so that OK and Cancel treat the row as a new line.
    m_nova = true;
    if (!m_rs->addNew()) {
        m_rs->clearError();
        return;
    }
    // These values go straight into the row, not through the boxes, which is why prikaziRed must
    // follow. Both amounts start at zero rather than null; PoveziStavkuSaIos skips a line in which
    // either one is null.
    m_rs->setValue(QStringLiteral("Nalog"), Fin->BrojNaloga());
    m_rs->setValue(QStringLiteral("RedBroj"), Fin->RedBroj(false));
    m_rs->setValue(QStringLiteral("Datum"), Fin->DatumNaloga());
    m_rs->setValue(QStringLiteral("Duguje"), QVariant::fromValue(Money()));
    m_rs->setValue(QStringLiteral("Potrazuje"), QVariant::fromValue(Money()));
    if (clsUser* u = app::cUser())
        u->SetUser(m_rs);
    prikaziRed();
}

// ---- checks of the boxes ---------------------------------------------------------------------------------

bool frmFinStavkeNaloga::txtStavke_Validate(int index)
{
    // Once zatvori has cleared m_rs, the focus loss caused by closing the window is accepted here
    // without any check.
    if (!Fin || !m_rs)
        return true;
    const QString tag = txtStavke[index]->property("Tag").toString();
    const QString tekst = tekstPolja(index);
    // A refused account does not return at once: the labels and the partner box are still brought
    // into line with it, and only the write at the end is skipped.
    bool prima = true;
    if (tag == QLatin1String("Konto")) {
        if (tekst.trimmed().isEmpty())
            return false;
        // Asks Fin for the account again only when the text differs from the one it holds.
        if (tekst != Fin->konto())
            Fin->setKonto(tekst);
        Konto* k = Fin->cKonto();
        const bool analitika = k && k->Analitika();
        lblKonto->setText(k ? k->NazivKonta() : Konto::nePostoji());
        txtStavke[bPartner]->setReadOnly(!analitika);
        lblPartner->setVisible(analitika);
        if (!k || !k->KontoOk)
            prima = false;
        // An account without partners must not keep the partner of the account it replaces, so the
        // box is cleared and the empty value written to the row immediately.
        if (txtStavke[bPartner]->isReadOnly()) {
            txtStavke[bPartner]->clear();
            upisiPolje(bPartner);
            cmdTrazi[1]->setEnabled(false);
        } else {
            cmdTrazi[1]->setEnabled(true);
        }
    } else if (tag == QLatin1String("Partner")) {
        if (tekst != Fin->partner())
            Fin->setPartner(tekst);
        // A code no partner has leaves the partner object without a name.
        const bool nema = !tekst.trimmed().isEmpty() && Fin->cPartner() && Fin->cPartner()->NazivPartnera().isEmpty();
        // When Fin holds a different code from the one typed, Fin's code replaces the text in the
        // box. An empty code in Fin, or a typed code with no partner name behind it, refuses the
        // box instead.
        if (Fin->partner() != tekst || nema) {
            if (Fin->partner().isEmpty() || nema)
                return false;
            txtStavke[bPartner]->setText(Fin->partner());
        }
        lblPartner->setText(Fin->cPartner() ? Fin->cPartner()->NazivPartnera() : QString());
    } else if (tag == QLatin1String("RJ")) {
        Fin->setRj(tekst);
        lblPJ[2]->setText(Fin->RJNaziv);
        // A unit name beginning with "-!" blocks the box only while ObavezanUnosRj is on. With the
        // option off the code is accepted and the text is simply displayed.
        if (app::opcije().ObavezanUnosRj && Fin->RJNaziv.startsWith(QLatin1String("-!"))) {
            frmFin::zvuk();
            return false;
        }
    } else if ((index == bDuguje || index == bPotrazuje) && desnoOdseci(tekst).isEmpty()) {
        // An emptied amount is 0 on its own side only.
        txtStavke[index]->setText(iznosTekst(Money()));
    }
    // Box text replaced above is read again here, so the row gets the corrected partner code or
    // the zero amount. A value the column refuses also keeps the user in the box.
    if (prima && !upisiPolje(index))
        prima = false;
    return prima;
}

// ---- save, cancel, copy ---------------------------------------------------------------------------------

bool frmFinStavkeNaloga::snimi(const QString& poruka, bool ogranicenjeZasebno)
{
    for (int pokusaj = 0;; ++pokusaj) {
        // A batch recordset needs updateBatch to reach the database; the other lock types write
        // the current row with update.
        const bool ok = m_rs->lockType() == ado::LockType::BatchOptimistic ? m_rs->updateBatch() : m_rs->update();
        if (ok)
            return true;
        const ado::Connection* con = m_rs->activeConnection();
        const ado::AdoError* e = con && !con->errors().isEmpty() ? &con->errors().first() : nullptr;
        // Another workstation took the line number: the next free one, at
        // most three times; any other refusal is told.
        if (e && e->kind == ado::ErrorKind::DuplicateKey && pokusaj < 3 && Fin) {
            // Passes 0, 1 and 2 may each take a new number, so there are at most four writes. A
            // duplicate on the fourth falls through to the message.
            m_rs->setValue(QStringLiteral("RedBroj"), Fin->RedBroj(false));
            continue;
        }
        // Number and description are copied before clearError wipes them.
        const int broj = m_rs->lastError().number;
        const QString opis = m_rs->lastError().description;
        QString tekst;
        if (e) {
            // OKButton_Click asks for the separate wording on state 42000; KopirajStavku passes
            // false and keeps its own opening text.
            const QString pocetak = ogranicenjeZasebno && e->sqlState == QLatin1String("42000")
                                        ? QStringLiteral("Ograničenje u ažuriranju stavke naloga, ")
                                        : poruka;
            tekst = pocetak + QString::number(broj) + QStringLiteral("\r\n status:") + e->sqlState + u' ' + opis;
        } else {
            tekst = poruka + QString::number(broj) + QStringLiteral("\r\n") + opis;
        }
        m_rs->clearError();
        MojModul::PrikaziPoruku(tekst, 0);
        // The dialog stays open after a failed save with the row still current, and redrawing
        // shows what the row now holds, including a line number changed by the retries.
        txtStavke[bKonto]->setFocus();
        prikaziRed();
        return false;
    }
}

void frmFinStavkeNaloga::OKButton_Click()
{
    if (!m_rs || !m_rs->isOpen()) {
        zatvori();
        return;
    }
    if (m_rs->bof() || m_rs->eof()) {
        zatvori();
        return;
    }
    // The box being left is checked first, as leaving it would.
    for (int i = 0; i < 13; ++i)
        if (txtStavke[i]->hasFocus() && !txtStavke_Validate(i))
            return;
    // Picks up boxes whose text has not yet reached the row. It must come before the edit mode is
    // tested, because writing a changed box is what puts the row into edit.
    for (int i = 0; i < 13; ++i)
        upisiPolje(i);
    if (m_rs->editMode() == ado::EditMode::None) {
        zatvori();
        return;
    }
    // A new line with nothing on either side would stay in the order as an
    // empty 0,00 / 0,00 line: it is let go, and the user told when he had
    // begun it.
    if (m_nova && MojModul::NzIznos(m_rs->value(QStringLiteral("Duguje"))).isZero()
        && MojModul::NzIznos(m_rs->value(QStringLiteral("Potrazuje"))).isZero()) {
        // Read before cancelling, because CancelButton_Click discards the row and, through
        // zatvori, sets m_rs to null.
        const bool zapoceta = !MojModul::NzTekst(m_rs->value(QStringLiteral("Konto"))).trimmed().isEmpty();
        CancelButton_Click();
        if (zapoceta)
            MojModul::PrikaziPoruku(QStringLiteral("Stavka nema iznos, pa nije upisana u nalog."), vrk::MsgInformation);
        return;
    }
    // Placed after the zero-amount exit and before the write, so the user data is saved together
    // with the line.
    if (clsUser* u = app::cUser())
        u->SetUser(m_rs);
    if (!snimi(QStringLiteral("Greška u ažuriranju stavke naloga, "), true))
        return;
    // Runs only after a successful save and only for a new or copied line; changing an existing
    // line does not link it again.
    if (m_nova)
        PoveziStavkuSaIos();
    zatvori();
}

void frmFinStavkeNaloga::CancelButton_Click()
{
    // The row edit is dropped first and then, under batch locking, the changes still waiting in
    // the batch. Affect::All covers the whole batch, not just this line.
    if (m_rs && m_rs->isOpen() && !m_rs->bof() && !m_rs->eof() && m_rs->editMode() != ado::EditMode::None) {
        if (!m_rs->cancelUpdate())
            m_rs->clearError();
        if (m_rs->lockType() == ado::LockType::BatchOptimistic && !m_rs->cancelBatch(ado::Affect::All))
            m_rs->clearError();
    }
    // After a new line is abandoned, the shared recordset is left on its last line. m_nova is also
    // true after a copy, so a cancelled copy ends the same way.
    if (m_nova && m_rs && m_rs->isOpen() && m_rs->recordCount() > 0 && !m_rs->eof())
        m_rs->moveLast();
    zatvori();
}

// Escape and the window's close button arrive here in QDialog, so they discard pending changes
// just like the cancel button.
void frmFinStavkeNaloga::reject()
{
    CancelButton_Click();
}

// m_rs is cleared before the window hides, so a focus loss during closing no longer touches the
// row. Saving and cancelling both finish as Accepted, so the dialog's result does not tell them
// apart. Without a visible window, as after a bare pripremi call, done is skipped.
void frmFinStavkeNaloga::zatvori()
{
    m_rs = nullptr;
    if (isVisible())
        done(QDialog::Accepted);
}

// Saves the current line, then adds a new one with its values but zero amounts. The copy itself
// stays pending until OK or the next copy saves it.
bool frmFinStavkeNaloga::KopirajStavku()
{
    if (!m_rs || !Fin || !m_rs->isOpen() || m_rs->bof() || m_rs->eof())
        return false;
    for (int i = 0; i < 13; ++i)
        upisiPolje(i);
    const QString poruka = QStringLiteral("Greška u KOPIRANJU stavke naloga, ");
    // On an account with Analitika the source line is saved and linked before it is left, since
    // the link reads the current row. A failed save stops the copy with the source line still on
    // screen.
    if (Fin->cKonto() && Fin->cKonto()->Analitika()) {
        if (m_rs->editMode() != ado::EditMode::None && !snimi(poruka, false))
            return false;
        PoveziStavkuSaIos();
    }
    if (m_rs->editMode() != ado::EditMode::None && !snimi(poruka, false))
        return false;
    // On the last row the copy takes that row's number plus one, so 7 gives 8. From any other row
    // that number could already be in use, so Fin supplies one.
    const qint32 broj = m_rs->absolutePosition() == m_rs->recordCount()
                            ? MojModul::NzCeo(m_rs->value(QStringLiteral("RedBroj"))) + 1
                            : Fin->RedBroj(false);
    // Only the line table's own columns are copied, nothing of the joined
    // names, and no raw bytes.
    QStringList kolone;
    if (ado::Connection* con = m_rs->activeConnection(); con && !m_rs->baseTable().isEmpty())
        kolone = db::catalogColumns(*con, m_rs->baseTable());
    // Collected before addNew, because afterwards the current row is the empty new one.
    QList<QPair<QString, QVariant>> vrednosti;
    for (int i = 0; i < m_rs->fieldCount(); ++i) {
        const ado::Field f = m_rs->field(i);
        // When the catalogue yields no columns, the name filter is off and every field that is not
        // binary is taken.
        if (f.type() == kSirovo || (!kolone.isEmpty() && !kolone.contains(f.name(), Qt::CaseInsensitive)))
            continue;
        vrednosti << qMakePair(f.name(), m_rs->value(i));
    }
    // Makes OKButton_Click treat the copy as a new line, with the zero-amount check and the link
    // after saving.
    m_nova = true;
    if (!m_rs->addNew()) {
        m_rs->clearError();
        return false;
    }
    // A column that refuses its value is skipped and the copy goes on. The line number and the
    // amounts must be set after this loop, or the copied values would overwrite them.
    for (const auto& [ime, v] : vrednosti)
        if (!m_rs->setValue(ime, v))
            m_rs->clearError();
    m_rs->setValue(QStringLiteral("RedBroj"), broj);
    m_rs->setValue(QStringLiteral("Duguje"), QVariant::fromValue(Money()));
    m_rs->setValue(QStringLiteral("Potrazuje"), QVariant::fromValue(Money()));
    if (clsUser* u = app::cUser())
        u->SetUser(m_rs);
    prikaziRed();
    return true;
}

void frmFinStavkeNaloga::cmdKopi_Click()
{
    KopirajStavku();
    // Runs even when the copy failed, so the user lands on the account either way.
    txtStavke[bKonto]->setFocus();
}

void frmFinStavkeNaloga::PoveziStavkuSaIos()
{
    if (!Fin || !m_rs || m_rs->bof() || m_rs->eof())
        return;
    const QVariant d = m_rs->value(QStringLiteral("Duguje")), p = m_rs->value(QStringLiteral("Potrazuje"));
    if (d.isNull() || p.isNull())
        return;
    const QString partner = MojModul::NzTekst(m_rs->value(QStringLiteral("Partner")));
    // IOSN and IOS are passed the amounts only, so Fin must first stand on the row's partner and
    // account; the copy or the edits may have moved it elsewhere.
    if (partner != Fin->partner())
        Fin->setPartner(partner);
    const QString konto = MojModul::NzTekst(m_rs->value(QStringLiteral("Konto")));
    if (konto != Fin->konto())
        Fin->setKonto(konto);
    // The option chooses between two calls that take the same amounts; just one of them runs for a
    // line.
    if (opcijeIos().IosNovi)
        Fin->IOSN(MojModul::NzIznos(d), MojModul::NzIznos(p), false);
    else
        Fin->IOS(MojModul::NzIznos(d), MojModul::NzIznos(p));
}

// ---- pickers -----------------------------------------------------------------------------------------------

void frmFinStavkeNaloga::cmdTrazi_Click(int index)
{
    // Focus goes to the account box for both buttons. IzaberiPartnera moves it on to the partner
    // box once the search returns.
    txtStavke[bKonto]->setFocus();
    if (index == 0)
        IzaberiKonto();
    else
        IzaberiPartnera();
}

void frmFinStavkeNaloga::IzaberiKonto()
{
    // The chart writes the chosen account into the focused box tagged "Konto".
    if (!Fin || !Fin->cKonto() || txtStavke[bKonto]->isReadOnly())
        return;
    txtStavke[bKonto]->setFocus();
    Fin->cKonto()->KontniPlan();
}

void frmFinStavkeNaloga::IzaberiPartnera()
{
    // The application-wide partner object is preferred, and Fin's is used only when there is none.
    master::Partner* p = master::cPartner();
    if (!p && Fin)
        p = Fin->cPartner();
    if (!p)
        return;
    p->Trazi(QString());
    // Changes just the box. The code reaches Fin and the row when the box is validated on leaving
    // it or on OK.
    txtStavke[bPartner]->setText(p->partner());
    txtStavke[bPartner]->setFocus();
}

// ---- keys and focus ---------------------------------------------------------------------------------------------

bool frmFinStavkeNaloga::eventFilter(QObject* watched, QEvent* event)
{
    // Stays -1 for the three buttons, which share the filter; the focus handling and the
    // box-specific keys below test for that.
    int polje = -1;
    for (int i = 0; i < 13; ++i)
        if (watched == txtStavke[i])
            polje = i;
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter is consumed on the buttons as well, so it calls PosaljiTab there instead of
            // clicking them.
            MojModul::PosaljiTab();
            return true;
        case Qt::Key_PageDown:
            OKButton->setFocus();
            return true;
        case Qt::Key_F6:
            cmdTrazi_Click(0);
            return true;
        case Qt::Key_F4:
            // Focus is set before the search and again after it, so the user ends in the partner
            // box even when IzaberiPartnera returns early.
            txtStavke[bPartner]->setFocus();
            IzaberiPartnera();
            txtStavke[bPartner]->setFocus();
            return true;
        default:
            break;
        }
        const QString t = k->text();
        // Taken in every box, the description included, so a plus sign cannot be typed into this
        // dialog. An asterisk opens a picker in two boxes and is ordinary text in the rest.
        if (t == QLatin1String("+")) {
            cmdKopi_Click();
            return true;
        }
        if (t == QLatin1String("*") && (polje == bKonto || polje == bPartner)) {
            if (polje == bKonto)
                IzaberiKonto();
            else
                IzaberiPartnera();
            return true;
        }
        // Keys that produce no text, such as the arrows, bypass the filter, so moving around in an
        // amount still works.
        if ((polje == bDuguje || polje == bPotrazuje) && !t.isEmpty()) {
            int znak = t.at(0).unicode();
            if (!MojModul::FiltrirajBrojeve(znak))
                return true;
        }
    } else if (polje >= 0 && event->type() == QEvent::FocusIn) {
        MojModul::OznaciTekst(txtStavke[polje], true);
    } else if (polje >= 0 && event->type() == QEvent::FocusOut && !m_uProveri) {
        // Validation can itself cause focus changes; the flag keeps a nested focus loss from
        // starting a second validation inside the first.
        m_uProveri = true;
        const bool prima = txtStavke_Validate(polje);
        m_uProveri = false;
        QPalette pal = txtStavke[polje]->palette();
        pal.setColor(QPalette::Base, Qt::white);
        txtStavke[polje]->setPalette(pal);
        // The refocus is queued because the move to the next widget is still in progress during
        // FocusOut, and an immediate setFocus could be overridden by it. Using the box as context
        // drops the call if the box is destroyed first.
        if (!prima) {
            QLineEdit* e = txtStavke[polje];
            QMetaObject::invokeMethod(e, [e] { e->setFocus(); }, Qt::QueuedConnection);
        }
    }
    // Focus events are passed on, so the line edit still does its own work on entry and exit.
    return QDialog::eventFilter(watched, event);
}

} // namespace vrk::ledger
