/*
 * Takes a shop's takings in a modal dialog and books them with one call to UpisPazara. Prikaz
 * first makes sure the discount column exists, then Otvori fills the shop list and the dialog
 * runs. The boxes under eventFilter are checked and reformatted as the focus leaves them, yet Upis
 * parses the text again and trusts no earlier check. A successful write resets the amounts and
 * payment dates but keeps the day, the shop and the descriptions for the next entry.
 */
#include "retail/books/frmPazar.h"
#include "platform/widgets/IznosUPolju.h"
#include "db/SirinaObjekta.h"

#include "core/launch/RunControls.h"
#include "core/settings/Konfiguracija.h"
#include "db/ConnectionHelpers.h"
#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "retail/books/KnjigeTrgovine.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::retail {

namespace {

const QString kIznosFormat = QStringLiteral("#,##0.00");

// Goes through double for display only; the amounts to be booked are parsed from the box text by
// procitajIznos.
QString prikazIznosa(Money m)
{
    return MojModul::PoravnajBroj(m.toDouble(), kIznosFormat, 0).trimmed();
}

} // namespace

frmPazar::frmPazar(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPazar"));
    setWindowTitle(QStringLiteral("Unos pazara u trgovačku knjigu i knjiženje u blagajnu"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    napraviKontrole();
}

frmPazar::~frmPazar()
{
    // The boxes are deleted by the base class after this destructor. A focus change on the way
    // would otherwise still run the checks, which write into other boxes.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->removeEventFilter(this);
}

// Row i means the same kind of takings in all the box arrays, and Upis copies them to PazarUnos by
// that index. A changed order of rows here changes what is booked.
void frmPazar::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    auto* gore = new QHBoxLayout;
    auto* lDatum = new QLabel(QStringLiteral("&Datum:"), this);
    m_txtDatum = new QLineEdit(this);
    m_txtDatum->setObjectName(QStringLiteral("txtDatum"));
    lDatum->setBuddy(m_txtDatum);
    gore->addWidget(lDatum);
    gore->addWidget(m_txtDatum);
    auto* okvir = new QGroupBox(QStringLiteral("Objekat "), this);
    auto* ok = new QHBoxLayout(okvir);
    auto* lObj = new QLabel(QStringLiteral("&Objekat:"), okvir);
    m_txtObjekat = new QLineEdit(okvir);
    m_txtObjekat->setObjectName(QStringLiteral("txtObjekat"));
    m_txtObjekat->setMaxLength(db::kSirinaObjekta);
    m_cboObjekat = new QComboBox(okvir);
    m_cboObjekat->setObjectName(QStringLiteral("cboObjekat"));
    lObj->setBuddy(m_cboObjekat);
    ok->addWidget(lObj);
    ok->addWidget(m_txtObjekat);
    ok->addWidget(m_cboObjekat, 1);
    m_cmdCancel = new QPushButton(QStringLiteral("&Izlaz (Esc)"), okvir);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // An auto-default button is clicked by Enter when it has the focus. Switched off, Enter
    // reaches keyPressEvent and moves on instead.
    m_cmdCancel->setAutoDefault(false);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    ok->addWidget(m_cmdCancel);
    gore->addWidget(okvir, 1);
    glavni->addLayout(gore);

    auto* tabela = new QGridLayout;
    const char* kolone[] = {"Iznos:", "Opis:", "Uplata:", "Datum upl.:", "Popust:"};
    for (int k = 0; k < 5; ++k)
        tabela->addWidget(new QLabel(QString::fromUtf8(kolone[k]), this), 0, k + 1);
    const char* redovi[] = {"Pazar &Gotovina:", "&Račun/čekovi:", "R&eprezentacija:", "O&stalo:"};
    const char* opisi[] = {"PAZAR GOTOVINA", "RAČUN ", "Reprezentacija", ""};
    const char* saveti[] = {"Iznos pazara u gotovom novcu koji se uplaćuje na žiro račun",
                            "Iznos pazara - realizacije ostvarene preko računa koji će biti uplaćen na žiro račun:",
                            "Iznos robe koja je uzeta za potrebe firme ili data gratis po nalogu vlasnika",
                            "Iznos robe koja je uzeta za potrebe firme ili data gratis po nalogu vlasnika"};
    // Makes a table box already watched by eventFilter, which decides by array membership what
    // kind of box it is.
    const auto polje = [this](const QString& ime, const QString& tekst) {
        auto* e = new QLineEdit(tekst, this);
        e->setObjectName(ime);
        e->installEventFilter(this);
        return e;
    };
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromUtf8(redovi[i]), this);
        tabela->addWidget(l, i + 1, 0);
        m_txtPazar[size_t(i)] = polje(QStringLiteral("txtPazar_%1").arg(i), QStringLiteral("0"));
        vrk::decimalniZarez(m_txtPazar[size_t(i)]);
        m_txtPazar[size_t(i)]->setToolTip(QString::fromUtf8(saveti[i]));
        l->setBuddy(m_txtPazar[size_t(i)]);
        tabela->addWidget(m_txtPazar[size_t(i)], i + 1, 1);
        m_txtOpis[size_t(i)] = polje(QStringLiteral("txtOpis_%1").arg(i), QString::fromUtf8(opisi[i]));
        tabela->addWidget(m_txtOpis[size_t(i)], i + 1, 2);
        // Only the first two rows, cash and invoices or cheques, have a payment and its date, so
        // loops over those arrays stop at 2.
        if (i < 2) {
            m_txtUplata[size_t(i)] = polje(QStringLiteral("txtUplata_%1").arg(i), QStringLiteral("0"));
            vrk::decimalniZarez(m_txtUplata[size_t(i)]);
            tabela->addWidget(m_txtUplata[size_t(i)], i + 1, 3);
            m_txtDatumUpl[size_t(i)] = polje(QStringLiteral("txtDatumUpl_%1").arg(i), QString());
            tabela->addWidget(m_txtDatumUpl[size_t(i)], i + 1, 4);
        }
        m_txtPopust[size_t(i)] = polje(QStringLiteral("txtPopust_%1").arg(i), QStringLiteral("0"));
        vrk::decimalniZarez(m_txtPopust[size_t(i)]);
        tabela->addWidget(m_txtPopust[size_t(i)], i + 1, 5);
    }
    glavni->addLayout(tabela);
    m_cmdUpis = new QPushButton(QStringLiteral("&Upis"), this);
    m_cmdUpis->setObjectName(QStringLiteral("cmdUpis"));
    // As with the exit button, Enter on this one moves the focus and does not write the takings.
    m_cmdUpis->setAutoDefault(false);
    connect(m_cmdUpis, &QPushButton::clicked, this, [this] { Upis(); });
    glavni->addWidget(m_cmdUpis, 0, Qt::AlignRight);
    // The date box was not made by polje, so its filter is installed separately; the shop box gets
    // none.
    m_txtDatum->installEventFilter(this);
}

// The column check comes before the dialog opens, so a book lacking the discount column is
// extended before anything is entered.
void frmPazar::Prikaz()
{
    ProveriKolonuPopust();
    if (!Otvori())
        return;
    exec();
}

bool frmPazar::Otvori()
{
    m_txtDatum->setText(MojModul::FormatDatum(QDate::currentDate()));
    // The default shop is in the box only while ObjekatIni runs; it is cleared again below.
    m_txtObjekat->setText(app::konfiguracija().PodrazumevaniObjekat);
    m_objekat = std::make_unique<master::Objekat>();
    m_objekat->setTip(3);
    if (!m_objekat->ObjekatIni(m_cboObjekat, m_txtObjekat, 0)) {
        reject();
        return false;
    }
    // The user picks the shop.
    m_txtObjekat->clear();
    return true;
}

void frmPazar::ProveriKolonuPopust()
{
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    QSqlQuery q;
    // Only whether the statement runs matters: finding no rows is still success and proves that
    // the column exists.
    if (con->select(q, QStringLiteral("SELECT Popust FROM TrgKnjiga WHERE Protokol = -6")))
        return;
    // Only a missing column is cured here. Another error, or a failed cure, falls through to the
    // message.
    if (con->lastErrorKind() == ado::ErrorKind::MissingColumn) {
        con->clearErrors();
        // The update runs only if the column was added. It writes 0 into the rows already in the
        // book, so they do not depend on how the database applies the default.
        if (con->execute(db::addColumnSql(QStringLiteral("TrgKnjiga"), db::ColumnDef::money(QStringLiteral("Popust")).byDefault(0),
                                          con->dialect()))
            && con->execute(QStringLiteral("UPDATE TrgKnjiga SET Popust = 0")))
            return;
    }
    MojModul::PrikaziPoruku(QStringLiteral("Struktura trgovačke knjige nije dobra"), MsgCritical);
}

// Reads an amount typed with either decimal mark. "1.234,50" and "1,234.50" both give 1234.50,
// "12,5" gives 12.5 and "1.234.567" gives 1234567. A single dot counts as the decimal mark, so
// "1.234" stays below two. Blank text gives Money(); nullopt means the text is no number.
std::optional<Money> frmPazar::procitajIznos(const QString& tekst)
{
    QString t = tekst.trimmed();
    t.remove(u' ');
    if (t.isEmpty())
        return Money();
    const qsizetype zarez = t.lastIndexOf(u','), tacka = t.lastIndexOf(u'.');
    if (zarez >= 0 && tacka >= 0) {
        // The later mark separates the decimals, the other groups digits.
        const QChar grupa = zarez > tacka ? u'.' : u',';
        t.remove(grupa);
        t.replace(u',', u'.');
    } else if (zarez >= 0) {
        // Every comma becomes a dot, so "1,234,567" turns into "1.234.567" and is refused by the
        // pattern below.
        t.replace(u',', u'.');
    } else if (t.count(u'.') > 1) {
        t.remove(u'.');
    }
    // The digits are optional on both sides, which lets ".5" and "5." through. A lone "-" or "."
    // would match as well and is refused by hand.
    static const QRegularExpression broj(QStringLiteral("^-?\\d*(\\.\\d*)?$"));
    if (!broj.match(t).hasMatch() || t == QLatin1String("-") || t == QLatin1String("."))
        return std::nullopt;
    return Money::parse(t);
}

// On refusal the text stays as typed, so the user can correct it once the focus returns.
bool frmPazar::iznos_Validate(QLineEdit* box)
{
    const auto m = procitajIznos(box->text());
    if (!m)
        return false;
    box->setText(prikazIznosa(*m));
    return true;
}

// A blank day is refused, unlike a blank payment date. For 31 January the cash payment date
// becomes 1 February.
bool frmPazar::txtDatum_Validate()
{
    const auto d = MojModul::ProcitajUnetiDatum(m_txtDatum->text().trimmed());
    if (m_txtDatum->text().trimmed().isEmpty() || !d)
        return false;
    m_txtDatum->setText(MojModul::FormatDatum(*d));
    // Cash is paid in the next day.
    m_txtDatumUpl[0]->setText(MojModul::FormatDatum(d->addDays(1)));
    return true;
}

// Blank is accepted: a payment date is optional, and Upis then leaves that field of PazarUnos
// unset.
bool frmPazar::txtDatumUpl_Validate(int index)
{
    QLineEdit* e = m_txtDatumUpl[size_t(index)];
    if (e->text().trimmed().isEmpty())
        return true;
    const auto d = MojModul::ProcitajUnetiDatum(e->text().trimmed());
    if (!d)
        return false;
    e->setText(MojModul::FormatDatum(*d));
    return true;
}

// Collects and checks all the input before the first write, so a bad value returns false with
// nothing booked and the boxes untouched. Needs Otvori to have run, which creates m_objekat.
bool frmPazar::Upis()
{
    ado::Connection* con = db::runState().conBaza;
    // Reports the text and returns false, so each check can end the method in one statement.
    const auto greska = [&](const QString& tekst) {
        MojModul::PrijaviGresku(QStringLiteral("frmPazar.Upis"), 0, tekst, true, false, con);
        return false;
    };
    if (!con)
        return greska(QStringLiteral("Baza podataka nije trenutno dostupna!"));
    PazarUnos p;
    p.objekat = m_txtObjekat->text().trimmed();
    const auto datum = MojModul::ProcitajUnetiDatum(m_txtDatum->text().trimmed());
    if (!datum)
        return greska(QStringLiteral("Neispravan datum: ") + m_txtDatum->text());
    p.datum = *datum;
    // The store must be set first: KnjigaTK is read from the object for the shop just typed.
    m_objekat->setObjekat(p.objekat);
    p.knjigaTK = m_objekat->KnjigaTK;
    for (int i = 0; i < 4; ++i) {
        const auto iznos = procitajIznos(m_txtPazar[size_t(i)]->text());
        const auto popust = procitajIznos(m_txtPopust[size_t(i)]->text());
        if (!iznos || !popust)
            return greska(QStringLiteral("Neispravan iznos"));
        p.iznos[size_t(i)] = *iznos;
        p.popust[size_t(i)] = *popust;
        p.opis[size_t(i)] = m_txtOpis[size_t(i)]->text();
    }
    for (int i = 0; i < 2; ++i) {
        const auto uplata = procitajIznos(m_txtUplata[size_t(i)]->text());
        if (!uplata)
            return greska(QStringLiteral("Neispravan iznos uplate"));
        p.uplata[size_t(i)] = *uplata;
        const QString t = m_txtDatumUpl[size_t(i)]->text().trimmed();
        if (!t.isEmpty()) {
            const auto d = MojModul::ProcitajUnetiDatum(t);
            if (!d)
                return greska(QStringLiteral("Neispravan datum uplate: ") + t);
            p.datumUplate[size_t(i)] = *d;
        }
    }
    if (!UpisPazara(*con, p))
        return greska(con->lastErrorText());
    // Zeroed only after a successful write, so a second press does not book the same takings
    // again.
    for (QLineEdit* e : m_txtPazar)
        e->setText(QStringLiteral("0"));
    for (QLineEdit* e : m_txtPopust)
        e->setText(QStringLiteral("0"));
    for (int i = 0; i < 2; ++i) {
        m_txtUplata[size_t(i)]->setText(QStringLiteral("0"));
        // The cash date is filled in again when the focus next leaves the date box.
        m_txtDatumUpl[size_t(i)]->clear();
    }
    if (app::StatusPanel* s = app::statusPanel())
        s->setText(QStringLiteral("Pazar za objekat ") + p.objekat + QStringLiteral(" upisan u knjige"));
    m_txtObjekat->setFocus();
    return true;
}

// Handles three moments for the watched boxes: select on entry, restrict keys, check on leaving.
// Returning true swallows the event; otherwise it goes on to the box.
bool frmPazar::eventFilter(QObject* o, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(o);
    if (!box)
        return QDialog::eventFilter(o, e);
    const bool jeOpis = std::find(m_txtOpis.begin(), m_txtOpis.end(), box) != m_txtOpis.end();
    const bool jeDatumUpl = std::find(m_txtDatumUpl.begin(), m_txtDatumUpl.end(), box) != m_txtDatumUpl.end();
    // Amounts are found by exclusion, covering takings, payments and discounts. A new kind of box
    // given this filter counts as an amount until it is excluded here.
    const bool jeIznos = box != m_txtDatum && !jeOpis && !jeDatumUpl;
    if (e->type() == QEvent::FocusIn && (box == m_txtDatum || jeIznos)) {
        // With the old value selected, the first key typed replaces it, such as the starting 0.
        box->selectAll();
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Insert puts in today's date; the payment date follows only when the focus leaves.
        if (box == m_txtDatum && k->key() == Qt::Key_Insert) {
            box->setText(MojModul::FormatDatum(QDate::currentDate()));
            return true;
        }
        // Keys without printable text, such as Backspace or the arrows, pass. Pasted text is not
        // stopped by this, so the check on leaving is still needed.
        if (jeIznos && !k->text().isEmpty() && k->text().at(0).isPrint()
            && !QStringLiteral("0123456789/*-.,").contains(k->text().at(0)))
            return true;
    } else if (e->type() == QEvent::FocusOut) {
        bool dobro = true;
        if (box == m_txtDatum)
            dobro = txtDatum_Validate();
        else if (jeDatumUpl)
            dobro = txtDatumUpl_Validate(int(std::find(m_txtDatumUpl.begin(), m_txtDatumUpl.end(), box) - m_txtDatumUpl.begin()));
        else if (jeIznos)
            dobro = iznos_Validate(box);
        // The focus is still moving during FocusOut, so the return to the box is queued until that
        // is over. With the dialog hidden the focus is not pulled back, and the call lapses if the
        // box is deleted first.
        if (!dobro && isVisible())
            QMetaObject::invokeMethod(box, [box] { box->setFocus(); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(o, e);
}

void frmPazar::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_PageDown:
        // Page Down only moves to the write button; the user still has to press it.
        m_cmdUpis->setFocus();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextChild();
        return;
    default:
        // Other keys keep the dialog's usual handling, so Esc still rejects it.
        QDialog::keyPressEvent(e);
    }
}

} // namespace vrk::retail
