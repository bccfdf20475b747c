/*
 * Takes a source and a target account, each with an optional partner, and hands them to
 * preknjiziPromet, which moves the turnover. Focus drives the work: eventFilter runs a check when
 * a box is left, and the checks fill in the account names, enable the transfer button or send the
 * focus elsewhere. A target missing from the chart takes a detour through the name box, where
 * txtNaziv_LostFocus can insert it into KontniPlan before the account box is checked again. The
 * checks share one lookup object, m_konto, so each sets its account there before reading KontoOk.
 */
#include "ledger/forms/frmSaKonta.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "db/RunState.h"
#include "ledger/Konto.h"
#include "ledger/closing/PreknjizavanjeKonta.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace vrk::ledger {

frmSaKonta::frmSaKonta(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSaKonta"));
    setWindowTitle(QStringLiteral("Preknjižavanje  prometa sa konta na konto glavne knjige"));
    setModal(true);
    // The checks test this pointer before use; without it an account is refused and no new one can
    // be added.
    m_konto = Konto::napravi();

    auto* g = new QGridLayout(this);
    auto* upozorenje = new QLabel(
        QStringLiteral("PAŽNJA! PAŽNJA! Ova operacija je vrlo osetljiva i radi se samo u slučaju izmene Kontnog "
                       "plana.  Ovu operaciju radite isključivo u prisustvu Vašeg finansijskog rukovodioca!"),
        this);
    upozorenje->setObjectName(QStringLiteral("lblUpozorenje"));
    upozorenje->setWordWrap(true);
    upozorenje->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    g->addWidget(upozorenje, 0, 0, 1, 4);

    QFont bold = font();
    bold.setBold(true);
    // Boxes are made through this helper because it installs the event filter. A box without the
    // filter would get neither the Enter handling nor the check on leaving.
    const auto kutija = [&](const QString& ime, const QString& savet) {
        auto* t = new QLineEdit(this);
        t->setObjectName(ime);
        t->setToolTip(savet);
        t->installEventFilter(this);
        return t;
    };
    const char* kontoSaveti[] = {"Unesite konto sa kog preknjižavate promet", "Konto na koje preknjižavate promet"};
    const char* partnerSaveti[] = {"Unesite šifru poslovnog partnera sa kog preknjižavate",
                                   "Unesite šifru poslovnog partnera na kog preknjižavate"};
    const char* kontoNatpisi[] = {"&Sa konta", "&Na konto"};
    const char* partnerNatpisi[] = {"Sa partnera", "na partnera"};
    // Throughout the class, index 0 is the side the turnover leaves and index 1 the side it goes
    // to.
    for (int i = 0; i < 2; ++i) {
        m_txtKonto[size_t(i)] = kutija(QStringLiteral("txtKonto_%1").arg(i), QString::fromUtf8(kontoSaveti[i]));
        m_txtKonto[size_t(i)]->setMaxLength(10);
        m_txtKonto[size_t(i)]->setFont(bold);
        m_txtAnalitika[size_t(i)] =
            kutija(QStringLiteral("txtAnalitika_%1").arg(i), QString::fromUtf8(partnerSaveti[i]));
        m_txtAnalitika[size_t(i)]->setMaxLength(10);
        m_txtAnalitika[size_t(i)]->setFont(bold);
        // Partner boxes stay disabled and out of the Tab chain until Check1_Click opens them, so
        // their check for an empty code does not hold up a plain account transfer.
        m_txtAnalitika[size_t(i)]->setEnabled(false);
        m_txtAnalitika[size_t(i)]->setFocusPolicy(Qt::NoFocus);
        auto* l = new QLabel(QString::fromUtf8(kontoNatpisi[i]), this);
        l->setBuddy(m_txtKonto[size_t(i)]);
        g->addWidget(l, 1 + i, 0);
        g->addWidget(m_txtKonto[size_t(i)], 1 + i, 1);
        g->addWidget(new QLabel(QString::fromUtf8(partnerNatpisi[i]), this), 1 + i, 2);
        g->addWidget(m_txtAnalitika[size_t(i)], 1 + i, 3);
    }
    m_txtNaziv[0] = kutija(QStringLiteral("txtNaziv_0"),
                           QStringLiteral("Naziv konta (ovo konto mora postajati u kontnom planu i mora imate promet)"));
    m_txtNaziv[0]->setStyleSheet(QStringLiteral("background-color: #ffe0c0"));
    // Neither Tab nor the mouse can enter this box, since its text comes from
    // txtKonto_Validate(0).
    m_txtNaziv[0]->setFocusPolicy(Qt::NoFocus);
    m_txtNaziv[1] = kutija(QStringLiteral("txtNaziv_1"),
                           QStringLiteral("Naziv konta na koji se prenosi promet, ako ne postoji otvoreno u kontnom "
                                          "planu onda unesite naziv i biće otvoreno u KP"));
    m_txtNaziv[1]->setStyleSheet(QStringLiteral("background-color: #ffffc0"));
    g->addWidget(m_txtNaziv[0], 3, 0, 1, 2);
    g->addWidget(m_txtNaziv[1], 3, 2, 1, 2);

    m_check1 = new QCheckBox(QStringLiteral("Preknjiži analitike partnera"), this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setToolTip(QStringLiteral("Uključi preknjižavanje i analitike partnera"));
    g->addWidget(m_check1, 4, 0, 1, 2);
    m_cmdPrenos = new QPushButton(QStringLiteral("&Preknjiži"), this);
    m_cmdPrenos->setObjectName(QStringLiteral("cmdPrenos"));
    // Enabled in one place, txtKonto_Validate(1), once the target is in the chart and differs from
    // the source.
    m_cmdPrenos->setEnabled(false);
    m_cmdPrenos->setAutoDefault(false);
    m_command1 = new QPushButton(QStringLiteral("(Esc) &Odustani"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setAutoDefault(false);
    g->addWidget(m_cmdPrenos, 4, 2);
    g->addWidget(m_command1, 4, 3);

    connect(m_check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(m_cmdPrenos, &QPushButton::clicked, this, [this] { cmdPrenos_Click(); });
    connect(m_command1, &QPushButton::clicked, this, &QDialog::reject);
    // Enter follows this chain too, because eventFilter turns it into focusNextChild. Disabled
    // partner boxes are stepped over.
    setTabOrder(m_txtKonto[0], m_txtAnalitika[0]);
    setTabOrder(m_txtAnalitika[0], m_txtKonto[1]);
    setTabOrder(m_txtKonto[1], m_txtAnalitika[1]);
    setTabOrder(m_txtAnalitika[1], m_txtNaziv[1]);
    setTabOrder(m_txtNaziv[1], m_cmdPrenos);
    setTabOrder(m_cmdPrenos, m_command1);
    setTabOrder(m_command1, m_check1);
}

frmSaKonta::~frmSaKonta() = default;

void frmSaKonta::registruj()
{
    app::registrujFormu(QStringLiteral("frmSaKonta"), [](const QVariantList&, bool) {
        // The dialog lives on the stack and exec blocks, so ok is returned after closing, whether
        // or not anything was moved.
        frmSaKonta f(QApplication::activeWindow());
        f.exec();
        return app::Ishod::ok();
    });
}

void frmSaKonta::status(const QString& tekst)
{
    if (app::StatusPanel* p = app::statusPanel())
        p->setText(tekst);
}

// Checks the account and sets up what depends on it: the name, whether the name can be edited and,
// for the target, the transfer button. False makes eventFilter put the focus back.
bool frmSaKonta::txtKonto_Validate(int i)
{
    const QString tekst = m_txtKonto[size_t(i)]->text().trimmed();
    if (tekst.isEmpty()) {
        status(QStringLiteral("Morate uneti konto"));
        return false;
    }
    if (!m_konto)
        return false;
    m_konto->setKonto(tekst);
    if (m_konto->KontoOk) {
        m_txtNaziv[size_t(i)]->setText(m_konto->NazivKonta());
        // The name of an existing account comes from the chart and is locked; the branch for an
        // unknown target unlocks it.
        m_txtNaziv[size_t(i)]->setReadOnly(true);
        if (i == 0)
            return true;
        // Account and partner are compared joined, so one account with two partners is a valid
        // move: 2040 with 11 against 2040 with 12 gives 204011 and 204012.
        const QString sa = m_txtKonto[0]->text() + m_txtAnalitika[0]->text();
        const QString na = m_txtKonto[1]->text() + m_txtAnalitika[1]->text();
        if (sa != na) {
            m_cmdPrenos->setEnabled(true);
            return true;
        }
        status(QStringLiteral("Morate uneti različita konta jer nema svrhe ovo što sad stoji"));
        return false;
    }
    // The source must already exist, as its turnover is what gets moved. The target may be new.
    if (i == 0) {
        status(QStringLiteral("Konto ne postoji u KP"));
        return false;
    }
    status(QStringLiteral("Konto ne postoji u KP,  unesite naziv konta koji će se upisati u Kontni plan"));
    // Returns true although the account is unknown: on false, eventFilter would pull the focus
    // back from the name box. The button is not enabled here; that waits for the check after the
    // insert.
    m_txtNaziv[1]->setReadOnly(false);
    m_txtNaziv[1]->setFocus();
    return true;
}

void frmSaKonta::txtNaziv_LostFocus(int i)
{
    // Goes on only for the target with a name typed in. An account found in the chart ends it
    // below without a question, so passing through the box is harmless.
    if (i != 1 || m_txtNaziv[1]->text().trimmed().isEmpty() || !m_konto)
        return;
    const QString konto = m_txtKonto[1]->text().trimmed();
    m_konto->setKonto(konto);
    if (m_konto->KontoOk)
        return;
    if (showMessage(QStringLiteral("Upis konta") + konto + QStringLiteral(" u kontni plan"), MsgYesNo | MsgQuestion,
                    QStringLiteral("NOVI KONTO"))
        == MsgYes) {
        // Added active: the chart's lookups see only active accounts, and
        // the account check that follows must find it.
        ado::Connection* con = db::runState().conBaza;
        if (con
            && con->execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Aktivan) VALUES (?, ?, 1)"),
                            {konto, m_txtNaziv[1]->text()})) {
            // Rereads the lookup's rows so that the new account is among them when the account box
            // is checked again.
            if (ado::Recordset* rs = m_konto->Recordset())
                rs->requery();
        } else if (con) {
            showMessage(QStringLiteral("Konto nije upisan u kontni plan: ") + con->lastErrorText(), MsgCritical);
        }
    }
    // Reached after Yes, No and a failed insert alike. Leaving the account box then runs
    // txtKonto_Validate(1), which decides whether the button opens.
    m_txtKonto[1]->setFocus();
}

bool frmSaKonta::txtAnalitika_Validate(int i)
{
    if (m_txtAnalitika[size_t(i)]->text().trimmed().isEmpty()) {
        status(QStringLiteral("Morate uneti šifru partnera"));
        return false;
    }
    return true;
}

void frmSaKonta::Check1_Click()
{
    // Connected to clicked, which setChecked does not emit, so code that ticks the box itself must
    // also call this method.
    const bool on = m_check1->isChecked();
    for (QLineEdit* t : m_txtAnalitika) {
        t->setEnabled(on);
        t->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    }
    if (on)
        m_txtAnalitika[0]->setFocus();
}

void frmSaKonta::cmdPrenos_Click()
{
    // The boxes are copied once, so both questions and the transfer use the same values.
    Preknjizavanje p{m_txtKonto[0]->text(), m_txtAnalitika[0]->text(), m_txtKonto[1]->text(),
                     m_txtAnalitika[1]->text(), m_check1->isChecked()};
    // With the button disabled again, the target has to pass its check once more before another
    // transfer.
    const auto kraj = [this] {
        m_txtKonto[0]->setFocus();
        m_cmdPrenos->setEnabled(false);
    };
    if (MojModul::PrikaziPoruku(QStringLiteral("Preknjižavanje prometa sa Konta: ") + p.saKonta + QStringLiteral(" ")
                                    + p.saPartnera + QStringLiteral(" na konto ") + p.naKonto + QStringLiteral(" ")
                                    + p.naPartnera,
                                MsgYesNo, QStringLiteral("GLAVNA KNJIGA"))
        != MsgYes) {
        kraj();
        return;
    }
    if (p.analitika) {
        // Leaves without kraj, so the button stays enabled and the user can fill in the partner
        // and press it again.
        for (int i = 0; i < 2; ++i)
            if ((i == 0 ? p.saPartnera : p.naPartnera).trimmed().isEmpty()) {
                m_txtAnalitika[size_t(i)]->setFocus();
                showMessage(QStringLiteral("Morate uneti šifu partnera, ili ako ne žeilte preknjižavanje analitiko "
                                           "onda isključite prekidač za analitiku"),
                            MsgInformation);
                return;
            }
    }
    ado::Connection* con = db::runState().conBaza;
    if (!con) {
        kraj();
        return;
    }
    QString greska;
    // The callback gets the number of lines and asks a second time; true means OK was pressed.
    // Outcomes other than no turnover and an error pass without a message.
    const IshodPreknjizavanja ishod = preknjiziPromet(
        *con, p,
        [&](qint64 n) {
            return MojModul::PrikaziPoruku(QStringLiteral("Upis preknjižavanja ") + QString::number(n)
                                               + QStringLiteral(" stavki na konto ") + p.naKonto,
                                           MsgOkCancel, QStringLiteral("GLAVNA KNJIGA"))
                   == MsgOk;
        },
        &greska);
    if (ishod == IshodPreknjizavanja::NemaPrometa)
        showMessage(QStringLiteral("Nema prometa na kontu sa koga ste hteli preknjižavanje"));
    else if (ishod == IshodPreknjizavanja::Greska)
        showMessage(QStringLiteral("Preknjižavanje nije urađeno: ") + greska, MsgCritical);
    kraj();
}

bool frmSaKonta::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter acts as Tab and is consumed, so the dialog does not see it as a key for its
            // buttons.
            focusNextChild();
            return true;
        }
    } else if (e->type() == QEvent::FocusIn) {
        // Selecting the whole account lets typing replace it at once.
        for (QLineEdit* t : m_txtKonto)
            if (o == t)
                t->selectAll();
    } else if (e->type() == QEvent::FocusOut && !m_proveraUToku) {
        // A refused box takes the focus back.
        m_proveraUToku = true;
        // The checks move the focus and may open message boxes, which causes further FocusOut
        // events. The flag makes those pass unchecked, otherwise one check would start another
        // inside itself.
        for (int i = 0; i < 2; ++i) {
            if (o == m_txtKonto[size_t(i)] && !txtKonto_Validate(i))
                m_txtKonto[size_t(i)]->setFocus();
            else if (o == m_txtAnalitika[size_t(i)] && !txtAnalitika_Validate(i))
                m_txtAnalitika[size_t(i)]->setFocus();
            else if (o == m_txtNaziv[size_t(i)])
                txtNaziv_LostFocus(i);
        }
        m_proveraUToku = false;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace vrk::ledger
