// The open-items window's menus, buttons, prints and grid edits: what it
// hands to the engine and the due date it writes back into the invoice and
// goods-ledger headers.
#include "openitems/forms/frmIOSNovi.h"

#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "ledger/Konto.h"
#include "master/partners/Partner.h"
#include "openitems/engine/clsIOS.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

namespace vrk::openitems {

namespace {

// The number predPromenu posts to the grid after a due-date edit. porukaMreze treats every other
// number as a sign that the filter may have changed, so the two uses must not share a value.
constexpr int kPorukaValute = 2;

// True only for an open list whose cursor stands on a row. The tests run left to right, so a null
// or closed list is turned away before its cursor is asked about.
bool naRedu(const ado::Recordset* rs) { return rs && rs->isOpen() && !rs->bof() && !rs->eof(); }

// Reads the row under the list's own cursor, while status() reads the row the grid stands on.
// Column names match regardless of case. An unknown column and a missing row both give an empty
// string, so the caller cannot tell them from an empty value.
QString tekst(const ado::Recordset* rs, const QString& ime)
{
    if (!naRedu(rs))
        return QString();
    for (int i = 0; i < rs->fieldCount(); ++i)
        if (rs->field(i).name().compare(ime, Qt::CaseInsensitive) == 0)
            return MojModul::NzTekst(rs->value(i));
    return QString();
}

// The status of the row the grid stands on (NULL counts as 0).
int status(const ado::Recordset* rs, const DataGrid* g)
{
    if (!rs || !rs->isOpen() || g->currentRow() < 0)
        return 0;
    // The grid row is turned into a position in the list through its bookmark, because the order
    // of the grid need not be that of the list. The value is then read by position and the list's
    // cursor is not needed.
    const qint64 p = rs->positionOf(g->bookmark(g->currentRow()).toLongLong());
    // A negative position, for a bookmark the list does not know, ends the loop before its first
    // pass and the row counts as status 0.
    for (int i = 0; p >= 0 && i < rs->fieldCount(); ++i)
        if (rs->field(i).name().compare(QLatin1String("Status"), Qt::CaseInsensitive) == 0)
            return int(MojModul::NzCeo(rs->valueAt(p, i)));
    return 0;
}

// Shows the wait cursor for as long as the object lives. Qt stacks override cursors, so each one
// set must be restored once; the destructor does that on every way out of the block, exceptions
// included.
struct Pokazivac
{
    Pokazivac() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Pokazivac() { QApplication::restoreOverrideCursor(); }
};

// Only an explicit Yes gives true; any other result of the box counts as a refusal.
bool pitanje(const QString& t, const QString& naslov = QStringLiteral("IOS"))
{
    return MojModul::PrikaziPoruku(t, MsgYesNo | MsgQuestion, naslov) == MsgYes;
}

// Counts the payment records of an account over both payment tables, so 3 rows in UplateKup and 2
// in UplateDob give 5. An empty partner counts the whole account, and no connection gives 0.
qint64 brojUplata(ado::Connection* c, const QString& konto, const QString& partner)
{
    if (!c)
        return 0;
    qint64 n = 0;
    for (const char* t : {"UplateKup", "UplateDob"}) {
        // Only the table name goes into the statement text, and it comes from the fixed list
        // above; the account and the partner are bound as values.
        QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Konto = ?").arg(QLatin1String(t));
        QVariantList p{konto};
        // The list of values grows together with the statement: one marker for the account, and a
        // second marker and value only when a partner is given. The two must stay equal in number
        // and order.
        if (!partner.isEmpty()) {
            sql += QStringLiteral(" AND Partner = ?");
            p << partner;
        }
        n += MojModul::NzCeo(c->scalar(sql, p));
    }
    c->clearErrors();
    return n;
}

} // namespace

// ---- menu "Stavke" -----------------------------------------------------------------

void frmIOSNovi::mnuIOS_Click(int index)
{
    if (!m_ios)
        return;
    postaviNapredak();
    // Both texts are copied before the switch, since some cases clear the boxes or let the engine
    // work for a while. The cases below thus keep to the account and partner that stood there at
    // the click.
    const QString konto = txtIos[0]->text(), partner = txtIos[1]->text();
    switch (index) {
    case 0: {
        txtIos[0]->clear();
        txtIos[1]->clear();
        cboKonto->setFocus();
        // The shared account object is used if there is one and is made on first need; if neither
        // works, the boxes stay empty and nothing opens.
        ledger::Konto* k = ledger::cKonto();
        if (!k)
            k = ledger::napraviCKonto();
        if (k)
            k->KontniPlan();
        break;
    }
    case 2: rucnoZatvaranje(); break;
    case 3: {
        // The count is taken before and after the call, and the message appears only if it fell.
        // With 5 records before and 5 after, as when nothing was deleted, the user is told
        // nothing; with 0 before, the second count is not even run.
        const qint64 pre = brojUplata(m_ios->con, konto, partner);
        QString k = konto;
        m_ios->BrisiUplate(k, partner);
        if (pre > 0 && brojUplata(m_ios->con, konto, partner) < pre)
            MojModul::PrikaziPoruku(QStringLiteral("Izbrisane uplate i sva zatvaranja za selektovanog partnera. Ponovo "
                                                   "uradite upciju - Inicijalno Kreiraj uplate pa probajte ponovo sa "
                                                   "zatvaranjem"),
                                    MsgInformation);
        break;
    }
    case 4:
        m_ios->KreirajUpl(konto, partner);
        MojModul::PrikaziPoruku(QStringLiteral("Završeno kreiranje uplata i zatvaranje po broju dokumenta"),
                                MsgInformation);
        break;
    case 5:
        if (izabraniPrikaz() != QLatin1String("sve"))
            izaberiPrikaz(QStringLiteral("sve"));
        // The check works on the "sve" view chosen above, so it is left out when that view has no
        // open list.
        if (m_rs0 && m_rs0->isOpen()) {
            if (m_ios->Partner() != partner)
                m_ios->setPartner(partner);
            m_ios->ProveriUpl(0);
        }
        break;
    case 6: m_ios->KontrolaRacuna(); break;
    case 7:
        if (pitanje(QStringLiteral("Ažutiranje statusa uplata i iznosa uplata na karticama za jednog partnera")))
            m_ios->ProveriRnUpl(QString());
        break;
    case 8:
        if (pitanje(QStringLiteral("Ažutiranje statusa uplata i iznosa uplata na karticama za SVE PARTNERE")))
            m_ios->ProveriRnUplSve(false);
        break;
    case 9:
        if (pitanje(QStringLiteral("Pregled i Ažutiranje nepravilnih uplata za SVE PARTNERE")))
            m_ios->RavnotezaKarticaUplate();
        break;
    case 11:
        if (pitanje(QStringLiteral("Povezivanje svih uplata za izabrani opseg partnera na kontu ") + konto
                        + QStringLiteral("\n Ovo znači da će sve uplate biti raspoređene na račune sortirane prema "
                                         "datumu."),
                    QString())) {
            // The pass reads each partner's lists through the engine: the
            // grid lets go of the shown rows first.
            zatvoriListu();
            // The range is set on the engine before the pass and once more after it, so that
            // ProveriRnUplSve covers the same partners whichever one ZatvoriSve stopped at.
            m_ios->setPartner(partner);
            m_ios->setPartner2(txtIos[2]->text());
            m_ios->ZatvoriSve();
            m_ios->setPartner(partner);
            m_ios->setPartner2(txtIos[2]->text());
            m_ios->ProveriRnUplSve(true);
        }
        break;
    case 12:
        MojModul::PrikaziPoruku(QStringLiteral("Ova opcija je isključena zbog mogućnosti grešaka!"), MsgCritical);
        break;
    case 14: {
        // The end of the old range is emptied, so it cannot remain beside a newly chosen first
        // partner.
        txtIos[2]->clear();
        txtIos[1]->setFocus();
        master::Partner* p = master::cPartner();
        if (!p)
            p = master::napraviCPartner();
        // The browser itself drops the chosen code into the focused box
        // tagged "Partner": here box 1, which has just taken the focus.
        if (p)
            p->Trazi(QString());
        break;
    }
    default: break;
    }
}

void frmIOSNovi::rucnoZatvaranje()
{
    // Both ends of the range become the current partner, so the view read at the end covers that
    // partner alone.
    txtIos[1]->setText(TekuciPartner);
    txtIos[2]->setText(TekuciPartner);
    // The matching windows read the engine's lists anew: the grid lets go
    // of the shown rows first.
    zatvoriListu();
    if (izabraniPrikaz() == QLatin1String("kart")) {
        m_ios->RucnoZatvaranjeKart(txtIos[0]->text(), TekuciPartner, TekuciDokument);
    } else {
        {
            // With its signals blocked, the tab bar changes without setting off the handlers of a
            // tab change; the list was just released and must not be read again before the
            // matching window opens.
            const QSignalBlocker b(tbsOpcije);
            tbsOpcije->setCurrentIndex(0);
        }
        m_ios->RucnoZatvaranje(txtIos[0]->text(), TekuciPartner);
        zatvoriListu();
    }
    // Shows the result of the matching. The ledger card stays the selected view, while from any
    // other view the window ends on the first tab.
    PrikaziSel();
}

// ---- menu "Izveštaji" ----------------------------------------------------------------

void frmIOSNovi::mnuIzv_Click(int index)
{
    if (!m_ios)
        return;
    switch (index) {
    case 0:
        // Narrows the range to its first partner: boxes 1 and 2 holding "100" and "200" become
        // "100" and "100". The view is read again before printing because StampajIOS passes no
        // partner and relies on what the engine holds. Case 2 prints the range as it stands.
        txtIos[2]->setText(txtIos[1]->text());
        PrikaziSel();
        StampajIOS();
        break;
    case 1:
        txtIos[2]->setText(txtIos[1]->text());
        PrikaziSel();
        StampajOpomene();
        break;
    case 2:
        PrikaziSel();
        StampajIOS();
        break;
    case 4:
        izaberiPrikaz(QStringLiteral("zatv"));
        StampajIOS();
        break;
    case 5:
        izaberiPrikaz(QStringLiteral("upl"));
        StampajIOS();
        break;
    case 7: m_ios->Specifikacija(txtIos[1]->text(), txtIos[2]->text()); break;
    case 8: m_ios->CeshFlow(txtIos[1]->text(), txtIos[2]->text()); break;
    case 9: kompenzacija(); break;
    case 10: Saberi(false); break;
    case 11: Saberi(true); break;
    default: break;
    }
}

// ---- buttons -----------------------------------------------------------------------

void frmIOSNovi::cmdIOS_Click(int index)
{
    if (!m_ios)
        return;
    postaviNapredak();
    QString konto = txtIos[0]->text();
    switch (index) {
    case 0: stampa(); break;
    case 1: rucnoZatvaranje(); break;
    case 2: Saberi(false); break;
    // Returns at once, so the progress bar below is not touched after the window has been closed.
    case 3: close(); return;
    case 4: StampajOpomene(); break;
    case 5: OtvoriDokument(); break;
    case 6: m_ios->AzurirajVeze(konto, txtIos[1]->text()); break;
    case 7: m_ios->Specifikacija(txtIos[1]->text(), txtIos[2]->text()); break;
    case 8: kompenzacija(); break;
    case 9: m_ios->CeshFlow(txtIos[1]->text(), txtIos[2]->text()); break;
    case 10: Saberi(true); break;
    case 11:
        PrikaziSel();
        if (grdIOS->isEnabled() && grdIOS->isVisible())
            grdIOS->setFocus();
        break;
    default: break;
    }
    pbBar->hide();
}

void frmIOSNovi::kompenzacija()
{
    // The proposal reads the lists anew through the engine: the grid lets
    // go of the shown rows first.
    zatvoriListu();
    const QString konto = m_ios->Konto();
    const int zatvaraNa = m_ios->ZatvaraNa();
    m_ios->Kompenzacija(txtIos[1]->text());
    // It reads the customers' and then the suppliers' account; the next
    // display is again of the account and match length of the filter.
    if (m_ios->Konto() != konto) {
        // The match length is set after the account, so the saved value has the last word whatever
        // the change of account did to it.
        m_ios->setKonto(konto);
        m_ios->setZatvaraNa(zatvaraNa);
    }
    // The list was released above, so the grid stays hidden until a view is read again.
    grdIOS->hide();
}

void frmIOSNovi::stampa()
{
    // The caption of the button decides what is printed: this exact text means the engine's
    // statement, any other a plain print of the list. A change of the caption elsewhere must be
    // matched here.
    if (cmdIOS[0]->text() == QStringLiteral("Štampa IOS-a")) {
        StampajIOS();
        return;
    }
    if (!m_rs0 || !m_rs0->isOpen() || m_rs0->recordCount() == 0)
        return;
    // Printing starts from the first row, which also moves the list's cursor away from the row the
    // user was on.
    m_rs0->moveFirst();
    // In a tab's text the & marks the shortcut letter, so it is removed from the title.
    const QString naslov = QStringLiteral("IOS ") + tbsOpcije->tabText(tbsOpcije->currentIndex()).remove(u'&')
                           + txtIos[1]->text() + QLatin1Char(' ') + txtIos[2]->text() + QLatin1Char(' ')
                           + txtIos[4]->text();
    MojModul::StampajRecordset(m_rs0, naslov, true, 2);
}

void frmIOSNovi::StampajIOS()
{
    // The object needs a name: an unnamed one would be destroyed at the end of this statement, and
    // the wait cursor would be gone before the print began.
    const Pokazivac p;
    if (m_ios)
        m_ios->Stampa(QString());
}

void frmIOSNovi::StampajOpomene()
{
    const Pokazivac p;
    if (m_ios)
        m_ios->StampaOpomene();
}

void frmIOSNovi::OtvoriDokument()
{
    if (!naRedu(m_rs0) || !m_ios)
        return;
    // Document and partner are copied out before the engine is touched, so a change of partner
    // cannot alter which document the question names and BrisiVeze receives.
    const QString dok = tekst(m_rs0, QStringLiteral("Dokument"));
    const QString partner = tekst(m_rs0, QStringLiteral("Partner"));
    // BrisiVeze is given only the document, so the engine must already stand on the partner of the
    // row. It stays on that partner even if the question is declined.
    if (partner != m_ios->Partner())
        m_ios->setPartner(partner);
    if (MojModul::PrikaziPoruku(
            QStringLiteral("Da li ste sigurni da želite brisanje veze fakture i uplata - otvaranje dokumenta: ") + dok,
            MsgYesNo | MsgQuestion, QStringLiteral("IOS"))
        != MsgNo)
        m_ios->BrisiVeze(dok);
}

// ---- grid edits ------------------------------------------------------------------------

void frmIOSNovi::pripremiMenjanje(int kolona, bool* odbij)
{
    // Esc from now on cancels cell edits instead of closing the window.
    m_escVezan = false;
    // Columns 1 and 9, the latter the due date, are locked once the row has a status other than 0.
    // The flag is only ever raised here, never lowered, so a refusal made earlier stands.
    if ((kolona == 9 || kolona == 1) && status(m_rs0, grdIOS) != 0)
        *odbij = true;
}

// Runs before a changed cell is accepted. For the due date it checks the value and remembers the
// posting key and the new date; the headers are written later, from porukaMreze.
void frmIOSNovi::predPromenu(int kolona, const QVariant& staro, const QVariant& novo, bool* odbij)
{
    Q_UNUSED(staro);
    if (kolona != 9)
        return;
    // A value that already is a date is taken as it is, and other input is read as typed text.
    // Typing "abc" gives no valid date and is not empty, so the edit is refused below.
    QDate d = novo.typeId() == QMetaType::QDate ? novo.toDate() : QDate();
    if (!d.isValid() && !MojModul::JePrazno(novo))
        d = MojModul::ProcitajUnetiDatum(novo.toString()).value_or(QDate());
    if (!d.isValid()) {
        // An emptied due date is stored as nothing; anything else that is
        // not a date keeps the old value.
        if (!MojModul::JePrazno(novo) && !novo.toString().trimmed().isEmpty())
            *odbij = true;
        return;
    }
    // Column 12 holds the posting key of the row. It is read through the grid's view model, so the
    // row number is the one the user sees even when the rows are sorted or filtered.
    const QString kljuc = grdIOS->viewModel()
                              ->index(grdIOS->currentRow(), 12)
                              .data(Qt::EditRole)
                              .toString()
                              .trimmed();
    // An empty key, 0 or text that is not a number (which converts to 0) means there is no header
    // to update. The edit of the cell itself is still accepted.
    if (kljuc.isEmpty() || kljuc.toLongLong() == 0)
        return;
    ProtokolIzmene = kljuc.toLongLong();
    NovaValuta = d;
    // The rest waits for a message because the new value is not yet in the row; porukaMreze first
    // commits the row and then asks about the headers.
    grdIOS->postMessage(kPorukaValute);
}

void frmIOSNovi::porukaMreze(int poruka)
{
    if (poruka != kPorukaValute) {
        // The filter bar's tool narrows the rows on its own message, after
        // this one: the totals follow once it has.
        if (grdIOS->filterBar())
            QTimer::singleShot(0, this, [this] { Saberi(false); });
        return;
    }
    if (!m_rs0)
        return;
    // The row is stored before the question, so a No leaves the new date in the open item and only
    // the two headers unchanged.
    grdIOS->commitRow();
    if (MojModul::PrikaziPoruku(QStringLiteral("Ažuriranje valute u fakturisanju i robnom knjigovodstvu"),
                                MsgYesNo | MsgQuestion, QStringLiteral("Izmena valute"))
        == MsgYes) {
        // The result is not needed here, as AzurirajValutu reports a failure itself.
        AzurirajValutu(ProtokolIzmene, NovaValuta);
        grdIOS->setFocus();
    }
}

bool frmIOSNovi::AzurirajValutu(qint64 protokol, const QDate& valuta)
{
    ado::Connection* c = m_ios ? m_ios->con : nullptr;
    if (!c)
        return false;
    // Older errors are cleared so that the text read after a failure belongs to this write.
    c->clearErrors();
    ado::Transaction tr(*c);
    // Each step runs only if the one before it succeeded, with the commit last. If the update of
    // Robno fails, the commit is not reached and the rollback below also takes back the change in
    // Racun0.
    const bool ok = tr.isActive()
                    && c->execute(QStringLiteral("UPDATE Racun0 SET Valuta = ? WHERE Protokol = ?"), {valuta, protokol})
                    && c->execute(QStringLiteral("UPDATE Robno SET Dospece = ? WHERE Protokol = ?"), {valuta, protokol})
                    && tr.commit();
    if (ok)
        return true;
    // The error text is saved before the rollback, which talks to the same connection and could
    // replace it.
    const QString opis = c->lastErrorText();
    tr.rollback();
    MojModul::PrijaviGresku(QStringLiteral("IOS.AzurirajValutu"), 0, opis, true, true, c);
    c->clearErrors();
    return false;
}

void frmIOSNovi::predBrisanje(bool* odbij)
{
    // Only a payment record with a status other than 0 is held back; in the other views this check
    // refuses nothing.
    if (izabraniPrikaz() != QLatin1String("upl") || status(m_rs0, grdIOS) == 0)
        return;
    MojModul::PrikaziPoruku(QStringLiteral("Uplata je vezana za neki racun!!! Prvo morate prekinuti ovu vezu pa onda "
                                           "izbrisite uplatu"),
                            MsgCritical, QStringLiteral("Brisanje uplate"));
    // Button 5 runs OtvoriDokument, which removes the links between invoice and payments, so the
    // focus lands on the step the message asks for.
    if (cmdIOS[5]->isEnabled() && cmdIOS[5]->isVisible())
        cmdIOS[5]->setFocus();
    *odbij = true;
}

} // namespace vrk::openitems
