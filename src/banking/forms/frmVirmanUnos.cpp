// The entry behaviour of the order's boxes: the partner box fills the payee
// from the partners and their accounts and takes an open supplier invoice,
// the own account box steps through the firm's accounts, Insert completes
// an account, a reference number or a date, and the box with the focus is
// shown in yellow.  Values go into the order only while it is being entered
// or changed: a browsed order is not written behind the navigator's back.
#include "banking/forms/frmVirman.h"

#include "banking/engine/UnosRacuna.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/IosMotor.h"
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/util/FormUtilities.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "db/ZiroRacun.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace vrk::banking {

namespace {

// Qt tells the main Enter key (Key_Return) from the one on the number pad (Key_Enter); both count
// here.
bool jeEnter(const QKeyEvent* k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

void pozadina(QWidget* w, Qt::GlobalColor c)
{
    // Works on a copy of the widget's own palette, so only the field background changes and the
    // other colours stay.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

} // namespace

// The comparison is made in capitals, so the spelling of the program name in upper or lower case
// does not matter. The answer hides the partner box and also goes into the page setup of the
// printed report.
bool frmVirman::lomre() const
{
    return app::imePrograma().toUpper() == QLatin1String("LOMRE");
}

void frmVirman::upisi(const QString& kolona, const QVariant& vrednost)
{
    // Callers need not check the mode themselves: outside entry, or with no current row, the value
    // is quietly dropped.
    if (!rs0 || !uEntryMode() || rs0->bof() || rs0->eof())
        return;
    // The value goes into the box bound to the column, as if typed there:
    // the navigator writes it with the rest when the order is saved, and a
    // box the user empties again is written empty.
    QLineEdit* e = polje(kolona);
    // A column without a box has nothing to carry its value to the saving, so it is set in the
    // list directly.
    if (!e) {
        rs0->setValue(kolona, vrednost);
        return;
    }
    // The text follows the DataFormat kept on the box, so a date or an amount appears the way the
    // box shows it when bound to the order.
    e->setText(RecordNavigator::boundText(vrednost, e->property("DataFormat").toString()));
}

// ---- the partner box ---------------------------------------------------------------------------

bool frmVirman::otvoriPartnere()
{
    // The partners are read once and kept for later lookups. The member is set only after a
    // successful opening, so whenever it is there it can be used.
    if (m_partneri)
        return true;
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return false;
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(QStringLiteral("SELECT Partner, NazivFirme, Mesto, ZiroRacun FROM Partneri ORDER BY Partner"), *con,
                  ado::CursorType::Static, ado::LockType::ReadOnly))
        return false;
    m_partneri = std::move(rs);
    return true;
}

// Takes the partner box out of use when the partners cannot be read. The flag makes
// txtPartner_Change and IzaberiPartnera turn back at once, so opening the table is not tried again
// with every typed character.
void frmVirman::iskljuciPartnera()
{
    m_partnerIskljucen = true;
    txtPartner->hide();
    txtPartner->setFocusPolicy(Qt::NoFocus);
    txtPartner->setEnabled(false);
}

void frmVirman::txtPartner_Change()
{
    if (lomre()) {
        txtPartner->hide();
        lblPartner->hide();
        return;
    }
    if (m_partnerIskljucen)
        return;
    if (!otvoriPartnere()) {
        iskljuciPartnera();
        return;
    }
    const QString t = txtPartner->text();
    // An asterisk in front asks for the search instead of being a code, so the payee is not filled
    // from this text.
    if (t.startsWith(u'*')) {
        IzaberiPartnera();
        return;
    }
    QString naziv, mesto, racun;
    // Codes under four characters are not looked up. They and unknown codes leave the three texts
    // empty, and the writes below then clear the payee's boxes, so the payee of an earlier code
    // does not stay beside a new one.
    if (t.size() >= 4) {
        // The typed code is compared as a value, never built into a criterion.
        const ado::Bookmark gde = m_partneri->bof() || m_partneri->eof() ? 0 : m_partneri->bookmark();
        for (m_partneri->moveFirst(); !m_partneri->eof(); m_partneri->moveNext()) {
            if (m_partneri->value(0).toString() == t) {
                naziv = m_partneri->value(1).toString();
                mesto = m_partneri->value(2).toString();
                racun = m_partneri->value(3).toString();
                break;
            }
        }
        if (gde)
            m_partneri->setBookmark(gde);
    }
    // The town is cut to the width of its column; a width of zero or less means no cut.
    const int sirinaMesta = sirinaKolone(QStringLiteral("mest1"));
    // The name goes in two lines of 20 characters; the blank where a line
    // is cut belongs to neither, so that the payee is printed, stored and
    // exported without it.
    upisi(QStringLiteral("naz1"), naziv.mid(0, 20).trimmed());
    // "Trgovinsko preduzece Beta" gives "Trgovinsko preduzece" and " Beta", the latter trimmed to
    // "Beta". Whatever lies beyond 40 characters is dropped.
    upisi(QStringLiteral("naz2"), naziv.mid(20, 20).trimmed());
    upisi(QStringLiteral("mest1"), sirinaMesta > 0 ? mesto.left(sirinaMesta) : mesto);
    upisi(QStringLiteral("ziro"), racun);
}

// Reached by F4 and by a leading asterisk, so the box's availability is tested here and not left
// to the callers.
void frmVirman::IzaberiPartnera()
{
    if (lomre() || m_partnerIskljucen || !txtPartner->isEnabled() || txtPartner->isHidden())
        return;
    txtPartner->setFocus();
    if (!otvoriPartnere()) {
        iskljuciPartnera();
        return;
    }
    // The form gets the already open partner list as a plain pointer; m_partneri goes on owning it
    // and must outlive the form.
    const app::Ishod i = app::pokusajFormu(QStringLiteral("frmPartneriTr"),
                                           {QVariant::fromValue<QObject*>(m_partneri.get())}, true);
    // The choice is read from the form before the form is given up for deletion. If the form could
    // not be opened, the choice is empty and the partner box is emptied.
    const QString izbor = i.uspeh && i.forma ? i.forma->property("Partner").toString() : QString();
    if (i.forma)
        i.forma->deleteLater();
    txtPartner->setText(izbor);
}

void frmVirman::UzmiOtvorenuStavku()
{
    auto ios = app::napraviMotor<app::IosMotor>(app::IosMotor::ime());
    if (!ios)
        return;
    // Document and amount are cleared before the choice, so that an empty document afterwards can
    // only mean that nothing was taken.
    ios->setDokument(QString());
    ios->setIznos(Money());
    ios->IzborStavke(app::konta().KontoDobavljaci, txtPartner->text());
    // Closed without a choice: the order stays as it was.
    const QString dokument = ios->Dokument();
    if (dokument.isEmpty())
        return;
    // Cuts a text to the width of its column. The same document number goes into two columns, each
    // with its own limit, so each is cut by itself.
    auto kratko = [this](const QString& kolona, const QString& t) {
        const int n = sirinaKolone(kolona);
        return n > 0 ? t.left(n) : t;
    };
    upisi(QStringLiteral("opis1"), QStringLiteral("Račun za robu"));
    upisi(QStringLiteral("opis2"), kratko(QStringLiteral("opis2"), dokument));
    upisi(QStringLiteral("s_poziv2"), kratko(QStringLiteral("s_poziv2"), dokument));
    upisi(QStringLiteral("Iznos"), QVariant::fromValue(ios->Iznos()));
}

void frmVirman::IzborRacunaPartnera()
{
    const QString partner = txtPartner->text();
    ado::Connection* con = db::runState().conBaza;
    // Without a partner, a connection or an order being entered there is nothing to fill, and the
    // database is not asked.
    if (partner.isEmpty() || !con || !uEntryMode())
        return;
    QSqlQuery q;
    if (!con->select(q, QStringLiteral("SELECT ZiroRacun FROM ZiroR WHERE Partner = ? AND IDBanke < 900 ORDER BY IDBanke"),
                     {partner}))
        return;
    QStringList racuni;
    while (q.next())
        racuni << q.value(0).toString();
    // The query is released before the form below may open and work with the database.
    q.finish();
    // A single account goes only into an empty box, so one already there is kept. With several the
    // user chooses in frmZiro, and that choice replaces what the box holds. No account at all
    // changes nothing.
    if (racuni.size() == 1) {
        if (polje(QStringLiteral("ziro"))->text().isEmpty())
            upisi(QStringLiteral("ziro"), racuni.first());
    } else if (racuni.size() > 1) {
        const app::Ishod i = app::pokusajFormu(QStringLiteral("frmZiro"), {partner, QVariant(), true}, true);
        if (!i.uspeh)
            return;
        const QString racun = i.forma ? i.forma->property("ZiroRacun").toString() : QString();
        if (i.forma)
            i.forma->deleteLater();
        // Written after the form has been released, which is why the account was first copied into
        // a local text.
        upisi(QStringLiteral("ziro"), racun);
    }
}

// ---- accounts ------------------------------------------------------------------------------------

void frmVirman::DopuniZiroRacun()
{
    // The key handler calls this without looking at the mode; outside entry upisi drops the
    // completed number and the box stays as it is.
    upisi(QStringLiteral("ziro"), dopuniKontrolniBroj(polje(QStringLiteral("ziro"))->text()));
}

bool frmVirman::txtZiro_Validate()
{
    const QString t = polje(QStringLiteral("ziro"))->text();
    // Only a filled box in an order being entered is checked. An empty account may be left without
    // a question.
    if (!uEntryMode() || t.isEmpty() || MojModul::JeIspravanZiroRacun(t))
        return true;
    // The second button, No, is the default, so a hasty Enter does not accept a number that failed
    // the check. Only Yes lets the account through.
    return MojModul::PrikaziPoruku(QStringLiteral("Račun ne zadovoljava kontrolu po modulu 97, da ga ipak upišem"),
                                   MsgYesNo + MsgQuestion + MsgDefaultButton2, QStringLiteral("Virmani"))
           == MsgYes;
}

void frmVirman::PomeriSopstveniRacun(int korak)
{
    const QStringList racuni{sopstveni[0], sopstveni[1], sopstveni[2], sopstveni[3]};
    const int p = sledeciSopstveniRacun(racuni, pozicijaRacuna, korak);
    // A negative answer means there is no account to step to; position, box and list then stay as
    // they are.
    if (p < 0)
        return;
    pozicijaRacuna = p;
    upisi(QStringLiteral("Zr"), sopstveni[p]);
    // The entries of cboZR carry the position of their account as data, so the entry is found by
    // that position and not by its place in the list.
    const int i = cboZR->findData(p);
    if (i >= 0)
        cboZR->setCurrentIndex(i);
}

// ---- keys and focus ------------------------------------------------------------------------

bool frmVirman::eventFilter(QObject* watched, QEvent* event)
{
    // For a watched object that is no line edit, e is null and both flags are false; the branches
    // below rely on that.
    auto* e = qobject_cast<QLineEdit*>(watched);
    const bool poljeNaloga = e && (std::find(m_polja.begin(), m_polja.end(), e) != m_polja.end());
    const bool poljeRasporeda = e && std::find(std::begin(txtVirman), std::end(txtVirman), e) != std::end(txtVirman);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        // Enter moves on like Tab in every watched control but the navigator, which receives the
        // key itself.
        if (jeEnter(k) && watched != Navigator) {
            MojModul::PosaljiTab();
            return true;
        }
        if (e == txtPartner) {
            if (k->key() == Qt::Key_F4 && uEntryMode()) {
                IzaberiPartnera();
                return true;
            }
            if (k->key() == Qt::Key_Insert && uEntryMode()) {
                UzmiOtvorenuStavku();
                return true;
            }
        } else if (e && e == polje(QStringLiteral("Zr"))) {
            if (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) {
                PomeriSopstveniRacun(k->key() == Qt::Key_Down ? 1 : -1);
                return true;
            }
        } else if (e && e == polje(QStringLiteral("ziro"))) {
            if (k->key() == Qt::Key_Insert) {
                DopuniZiroRacun();
                return true;
            }
        } else if (k->key() == Qt::Key_Insert && e) {
            // Insert puts the firm's tax number into the two reference boxes and today's date into
            // the two date boxes. Unlike the cases above, the key is not swallowed here but goes
            // on to the base class.
            if (e == polje(QStringLiteral("sifra22")) || e == polje(QStringLiteral("s_poziv2")))
                upisi(e == polje(QStringLiteral("sifra22")) ? QStringLiteral("sifra22") : QStringLiteral("s_poziv2"),
                      app::appState().PibFirme);
            else if (e == polje(QStringLiteral("dat_up")) || e == polje(QStringLiteral("DatValuta")))
                upisi(e == polje(QStringLiteral("dat_up")) ? QStringLiteral("dat_up") : QStringLiteral("DatValuta"),
                      QDate::currentDate());
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(event);
        // While an order is entered, Page Down leads from any watched control to the navigator.
        // The navigator is left out so that it handles the key itself.
        if (k->key() == Qt::Key_PageDown && uEntryMode() && watched != Navigator) {
            Navigator->setFocus();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (watched == fraStampa) {
            fraStampa_DblClick();
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (e == txtPartner) {
            app::statusText(QStringLiteral("Pritisnite F4 za traženje partnera, INS za prikaz otvorenih stavki dobavljača"));
            MojModul::OznaciTekst(e, false);
        } else if (poljeNaloga || poljeRasporeda) {
            pozadina(e, Qt::yellow);
            MojModul::OznaciTekst(e, false);
        }
        break;
    case QEvent::FocusOut:
        // Choosing an account may open a form, which takes the focus and can bring another
        // FocusOut. The flag keeps that from starting a second choice, and also holds back the
        // account check below while the first one runs.
        if (e == txtPartner && !e->text().isEmpty() && !m_uPartneru) {
            m_uPartneru = true;
            IzborRacunaPartnera();
            m_uPartneru = false;
        } else if (poljeNaloga || poljeRasporeda) {
            pozadina(e, Qt::white);
            // The question is a window too and takes the focus, so the same flag stops the check
            // from asking again while its own question is open.
            if (e == polje(QStringLiteral("ziro")) && !m_uPartneru) {
                m_uPartneru = true;
                const bool prima = txtZiro_Validate();
                m_uPartneru = false;
                if (!prima) {
                    // The focus change is still under way here, so the focus is taken back only
                    // after it has finished. With e as the context, the call is dropped if the box
                    // is gone by then.
                    QMetaObject::invokeMethod(e, [e] { e->setFocus(); }, Qt::QueuedConnection);
                    m_ziroOdbijen = true;
                }
            }
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Covers Enter when it reaches the window itself, so it moves on there just as in the watched
// controls.
void frmVirman::keyPressEvent(QKeyEvent* event)
{
    if (jeEnter(event)) {
        MojModul::PosaljiTab();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmVirman::keyReleaseEvent(QKeyEvent* event)
{
    // The same move to the navigator as in eventFilter, for a key release that arrives at the
    // window itself.
    if (event->key() == Qt::Key_PageDown && uEntryMode()) {
        Navigator->setFocus();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

} // namespace vrk::banking
