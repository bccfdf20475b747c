// The runs of the ledger report dialog: the print buttons copy the fields
// into the ledger object and run the selected tab's report into the
// dialog's grids or a report window of "Finansijsko.xml"; the statement
// buttons of the open-item tab.
#include "ledger/reports/forms/frmFinIzvestaj.h"
#include "ledger/reports/forms/frmFinIzvestajKontrole.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/IosMotor.h"
#include "db/ErrorReport.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "ledger/Finansijsko.h"
#include "ledger/modFinansijsko.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "reports/engine/Document.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportSection.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/StampaTabele.h"

#include <QtCore/QLocale>
#include <QtWidgets/QApplication>

namespace vrk::ledger {

namespace {

// Every window opened here gets this file name in Prikaz together with the name of the report to
// run from it.
const QString kFajl = QStringLiteral("Finansijsko.xml");

// Text that does not read as a date becomes an invalid QDate, never an error: callers test
// isValid() and choose their own fallback.
QDate datum(const QLineEdit* e)
{
    return MojModul::ProcitajUnetiDatum(e->text().trimmed()).value_or(QDate());
}

// Anything that is not wholly an integer counts as 0: "12" gives 12, while "", "12a" and "3.5"
// give 0.
int ceo(const QString& t)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Accepts a decimal point and rounds to the nearest whole number: "2.4" gives 2 and "2.5" gives 3.
// Text that is no number, such as "" or "2,5", gives 0.
int zaokruzen(const QString& t)
{
    return qRound(t.trimmed().toDouble());
}

// The statements' date filter: items on or after the period start, unless
// the period starts on 1 January.
QString filterIos(const QDate& od)
{
    // Only day and month are compared, so 1 January of any year means no filter; an invalid date
    // means the same. Callers take the empty string as "no limit".
    if (!od.isValid() || (od.day() == 1 && od.month() == 1))
        return {};
    // The English locale fixes the month name whatever the system language is: 5 March 2024 gives
    // Datum >= #05 Mar 2024#.
    return QStringLiteral("Datum >= #%1#").arg(QLocale(QLocale::English).toString(od, QStringLiteral("dd MMM yyyy")));
}

// Gives the caller a statement engine of its own, or null after the user has been told that it is
// unavailable. Callers therefore just return on null, without a second message.
std::unique_ptr<app::IosMotor> ios()
{
    auto m = app::napraviMotor<app::IosMotor>(app::IosMotor::ime());
    if (!m)
        MojModul::PrikaziPoruku(app::porukaNedostupno());
    return m;
}

} // namespace

// Shows the error and changes no state: Zakljucni and Specif reset m_fin->Greska themselves after
// calling it, so that the error is not reported again by a later run.
void frmFinIzvestaj::greskaSelekcije(const QString& naslov, qint64 broj, const QString& opis)
{
    showMessage(QStringLiteral("Greska u selektovanju podataka, %1\r\n%2").arg(broj).arg(opis), MsgInformation, naslov);
}

// With zadrzi false the window is released here and the result is a null pointer. With zadrzi true
// the caller may go on working with the window and must call otpusti() itself; it must still test
// the pointer, since the window can be gone by then.
QPointer<reports::frmIzvestaji> frmFinIzvestaj::stampaj(const QString& izvestaj, ado::Recordset* rs,
                                                       const QString& naslov, const QString& uslov, bool zadrzi,
                                                       const QStringList& prazna)
{
    // The window has no parent, and the QPointer turns null if it is deleted while Prikaz runs.
    QPointer<reports::frmIzvestaji> w = new reports::frmIzvestaji;
    w->NaslovDokumenta = naslov;
    w->UslovDokumenta = uslov;
    // Each name goes in as a parameter with an empty value; Zakljucni uses this for d1 when the
    // rows have no partner column.
    for (const QString& polje : prazna)
        w->ParametarDodaj(polje, QString());
    // The hook comes after the title, condition and parameters and before Prikaz, so it sees them
    // filled in and nothing here overwrites what it sets.
    if (auto& p = pripremaIzvestaja())
        p(*w);
    w->Prikaz(izvestaj, rs, QString(), kFajl, false, false, 0);
    if (!zadrzi && w) {
        w->otpusti();
        return {};
    }
    return w;
}

// ---- print buttons -------------------------------------------------------------------

void frmFinIzvestaj::periodIzPolja()
{
    const QDate od = datum(c->txtDatum[0]), do_ = datum(c->txtDatum[1]);
    // A start or end that is not a valid date leaves the ledger object's previous date in force
    // instead of clearing it.
    if (od.isValid())
        m_fin->setOdDat(QDateTime(od, QTime()));
    if (do_.isValid())
        m_fin->setDoDat(QDateTime(do_, QTime()));
    const QDate val = datum(c->txtDoValute);
    // The due date, unlike the period, is set on every call: without a valid entry it becomes 31
    // December 2099, so a limit from an earlier run does not linger.
    m_fin->setDoValute(QDateTime(val.isValid() ? val : QDate(2099, 12, 31), QTime()));
}

// Index 1 sends the result to the grids, any other index to a report. The fields are copied before
// the switch because the runs read most of their conditions from m_fin, not from the controls.
void frmFinIzvestaj::cmdPrint_Click(int index)
{
    periodIzPolja();
    m_fin->setRj(c->txtRj[0]->text());
    m_fin->setRjDo(c->txtRj[2]->text());
    m_fin->setPutnik(c->txtRj[1]->text());
    m_fin->setTipPart(ceo(c->txtPartP[0]->text()));
    m_fin->setKategPart(c->txtPartP[1]->text());
    m_bTabela = index == 1;
    // The dates are read back from the ledger object, after periodIzPolja, so the text names the
    // period actually in force even when a field was not accepted.
    m_sOpisPerioda = QStringLiteral("Period od %1 do %2")
                         .arg(MojModul::FormatDatum(m_fin->odDat()), MojModul::FormatDatum(m_fin->DoDat()));
    // An empty field keeps the far default date out of the description.
    if (!c->txtDoValute->text().isEmpty())
        m_sOpisPerioda += QStringLiteral(" do valute ") + MojModul::FormatDatum(m_fin->DoValute());
    // m_iTab counts from 1, while the report number given to Prikaz counts from 0.
    switch (m_iTab) {
    case 1: Kartica(); break;
    case 2: KarticaKD(); break;
    case 3:
        Specif();
        // The runs return no outcome, so the button appears after the breakdown even if nothing
        // was found; the same holds for the statements below.
        c->cmdK->show();
        break;
    case 4: Zakljucni(); break;
    case 5:
        IOS();
        c->cmdK->show();
        break;
    case 6: Dnevnik(); break;
    // The balances have no run of their own: what is already in m_grid1 is printed, under the
    // typed title, whichever print button was pressed.
    case 7: MojModulGrid::StampajTabelu(m_grid1, c->txtNaslov->text(), true, 0, QString()); break;
    default: break;
    }
}

// ---- trial balance ---------------------------------------------------------------------

void frmFinIzvestaj::Zakljucni()
{
    const int nivo = zaokruzen(c->txtNivo->text());
    QString klasa = c->txtKlasa->text();
    int tip = 0;
    // The first checked button gives the type, 0 to 3; with none checked it stays 0.
    for (int i = 0; i < 4; ++i)
        if (c->optnKlase[std::size_t(i)]->isChecked()) {
            tip = i;
            break;
        }
    const auto& o = c->OpcijeZakljucni;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Options 8 and 9 count only while their boxes are enabled, so a tick left in a disabled box
    // has no effect. Level and group are rounded numbers, and an empty field passes 0.
    const bool ok = m_fin->ZakljucniList(nivo, o[0]->isChecked(), tip, klasa, {}, {}, o[4]->isChecked(),
                                         o[5]->isChecked(), zaokruzen(c->txtGrupe->text()), c->txtRj[0]->text(),
                                         o[6]->isChecked(), o[7]->isChecked(), c->txtRj[2]->text(),
                                         o[8]->isChecked() && o[8]->isEnabled(), o[9]->isChecked() && o[9]->isEnabled());
    // The cursor is restored before the outcome is looked at, because the code below leaves by
    // several returns and may open a message box.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // A false result has two meanings: with an error number the selection failed, with number
        // 0 it ran but the conditions selected nothing.
        if (m_fin->Greska.Broj != 0) {
            greskaSelekcije(QStringLiteral("Zakljucni list"), m_fin->Greska.Broj, m_fin->Greska.Opis);
            m_fin->Greska = {};
            return;
        }
        showMessage(QStringLiteral("Proverite parametre, nista nije selektovano"), MsgInformation);
        return;
    }
    // The result stays the dialog's; the ledger object gives it up.
    ado::Recordset* r = m_fin->Recordset();
    // Without a recordset the result becomes null, which the column tests for Rj and Partner below
    // check first.
    m_rsIzv = r ? r->clone() : nullptr;
    if (m_bTabela) {
        PrikaziTabelu(m_rsIzv.get(), m_sNaslovIzvestaja);
        return;
    }
    // The unit is added to a local copy, so m_sOpisPerioda stays as cmdPrint_Click built it.
    QString uslov = m_sOpisPerioda;
    if (!c->txtRj[0]->text().isEmpty())
        uslov += QStringLiteral("  poslovnica ") + c->txtRj[0]->text();
    const bool bruto = o[0]->isChecked();
    // The unit reports group by the unit, which the result carries only
    // when it is analytic by unit as well.
    const bool poRj = o[7]->isChecked() && m_rsIzv && m_rsIzv->field(QStringLiteral("Rj")).index() >= 0;
    // Gross and unit together choose one of four reports. If the unit option is ticked but the
    // rows have no Rj column, the report without units is used: gross then gives "Bruto bilans",
    // not "Bruto bilans RJ".
    const QString ime = poRj ? (bruto ? QStringLiteral("Bruto bilans RJ") : QStringLiteral("Zakljucni list RJ"))
                                          : (bruto ? QStringLiteral("Bruto bilans") : QStringLiteral("Zakljucni list"));
    // Below the full level the result sums whole accounts and has no
    // partner column: the report's partner prints empty instead of
    // stopping on a name the rows do not have.
    QStringList prazna;
    if (m_rsIzv && m_rsIzv->field(QStringLiteral("Partner")).index() < 0)
        prazna << QStringLiteral("d1");
    // The window is kept (zadrzi is true) because its sections may have to be switched and the
    // report rendered again below.
    QPointer<reports::frmIzvestaji> w = stampaj(ime, m_rsIzv.get(), m_sNaslovIzvestaja, uslov, true, prazna);
    if (!w)
        return;
    reports::Report* r2 = w->vsr();
    if (w->naSta != 5 && r2) {
        // Set only by the steps that hide a section. With option 1 ticked and options 2 and 3
        // clear it stays false, and the first rendering stands.
        bool ponovo = false;
        // A section that the chosen report does not have is skipped, so the same steps serve all
        // four reports.
        auto sekcija = [r2](const char* ime, bool vidljiva) {
            if (reports::ReportSection* s = r2->section(QLatin1String(ime)))
                s->visible = vidljiva;
        };
        if (!o[1]->isChecked()) {
            sekcija("dnoGrupa", false);
            ponovo = true;
        } else {
            sekcija("dnoGrupa", true);
        }
        // This must come after the option 1 step, because it overrides it: with both ticked,
        // dnoGrupa is first shown and then hidden again.
        if (o[2]->isChecked()) {
            sekcija("Detail", false);
            sekcija("dnoGrupa", false);
            ponovo = true;
        }
        if (o[3]->isChecked()) {
            sekcija("Detail", false);
            sekcija("dnoKlasa", false);
            ponovo = true;
        }
        if (ponovo && w->document()) {
            // The first rendering has already gone through the rows, so the recordset returns to
            // its start before it is handed over again. The document is emptied so that the new
            // pages replace the old ones.
            m_rsIzv->moveFirst();
            r2->setRecordset(m_rsIzv.get());
            reports::Document& doc = *w->document();
            doc.clear();
            r2->render(doc);
            w->prikaziDokument();
        }
    }
    // Balances the zadrzi request above; it is reached whether or not the report was rendered
    // again.
    w->otpusti();
}

// ---- cards ----------------------------------------------------------------------------

void frmFinIzvestaj::Kartica()
{
    // Dropping the old result first means that a run which finds nothing cannot leave an earlier
    // card behind as the current one.
    m_rsIzv.reset();
    // IOSKartica empties both units in the ledger object, so they are set again here for a call
    // that does not come through cmdPrint_Click.
    m_fin->setRj(c->txtRj[0]->text());
    m_fin->setRjDo(c->txtRj[2]->text());
    // With the box ticked only the first account and partner are passed; otherwise the second pair
    // goes with them.
    if (c->chkKartica1[0]->isChecked())
        m_rsIzv = m_fin->Kartica(c->txtKonto[0]->text(), c->txtPartner[0]->text());
    else
        m_rsIzv = m_fin->Kartica(c->txtKonto[0]->text(), c->txtPartner[0]->text(), c->txtKonto[1]->text(),
                                 c->txtPartner[1]->text());
    if (!m_rsIzv) {
        MojModul::PrikaziPoruku(QStringLiteral("Ne postoji promet na ovom kontu"));
        return;
    }
    // The table and the report both read the whole card.
    while (m_rsIzv->isFetching())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (m_bTabela) {
        // The count is final here because fetching has ended. A null result was told in a message
        // box above; an empty one only writes to the status line and leaves the grid as it was.
        if (m_rsIzv->recordCount() == 0) {
            app::statusText(QStringLiteral("Nema prometa na izabranom kontu"));
            return;
        }
        m_rsIzv->moveFirst();
        PrikaziKarticu();
        return;
    }
    stampaj(QStringLiteral("Finansijska kartica"), m_rsIzv.get(), m_sNaslovIzvestaja, m_sOpisPerioda);
}

void frmFinIzvestaj::KarticaKD()
{
    const bool kupci = c->chkKupci->isChecked(), dob = c->chkDob->isChecked();
    m_rsIzv.reset();
    // With box 1 ticked the second partner is passed empty, whatever its field holds.
    m_rsIzv = m_fin->KarticaKD(c->txtPartner[2]->text(),
                               c->chkKartica1[1]->isChecked() ? QString() : c->txtPartner[3]->text(), kupci, dob, {},
                               {}, c->chkKartica1[3]->isChecked());
    if (m_rsIzv)
        while (m_rsIzv->isFetching())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Unlike in Kartica, a null result and one without rows end the same way, for the table and
    // for the report.
    if (!m_rsIzv || m_rsIzv->recordCount() == 0) {
        MojModul::PrikaziPoruku(QStringLiteral("Ne postoji promet na ovom kontu"));
        return;
    }
    if (m_bTabela) {
        m_rsIzv->moveFirst();
        PrikaziKarticu();
        return;
    }
    // Box 2 changes only the layout; the rows are the same for both reports.
    stampaj(c->chkKartica1[2]->isChecked() ? QStringLiteral("Kartica KDPs") : QStringLiteral("Kartica KD"),
            m_rsIzv.get(), m_sNaslovIzvestaja, m_sOpisPerioda);
}

// Always prints, whatever m_bTabela says, and Saldo only chooses between two layouts of the same
// rows. The period is not read from the fields here: the dates m_fin holds and the last built
// description are used.
void frmFinIzvestaj::IOSKartica(bool Saldo)
{
    m_rsIzv.reset();
    // Units left from an earlier run would otherwise still be set in the ledger object when it
    // builds this card.
    m_fin->setRj(QString());
    m_fin->setRjDo(QString());
    if (c->chkKartica1[0]->isChecked())
        m_rsIzv = m_fin->Kartica(c->txtIosKt->text(), c->txtPartner[0]->text());
    else
        m_rsIzv = m_fin->Kartica(c->txtIosKt->text(), c->txtIOSPartner[0]->text(), c->txtIosKt->text(),
                                 c->txtIOSPartner[1]->text());
    if (!m_rsIzv) {
        MojModul::PrikaziPoruku(QStringLiteral("Ne postoji promet na ovom kontu"));
        return;
    }
    // The rows arrive while events are processed. User input is held back meanwhile, so a click
    // cannot start another run that would replace m_rsIzv under this loop.
    while (m_rsIzv->isFetching())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    stampaj(Saldo ? QStringLiteral("IOSKarticaSaldo") : QStringLiteral("IOSKartica"), m_rsIzv.get(),
            QStringLiteral("Izvod otvorenih stavki - IOS"), m_sOpisPerioda);
}

// ---- account breakdown -------------------------------------------------------------------

void frmFinIzvestaj::Specif()
{
    m_rsIzv.reset();
    m_fin->setPutnik(c->txtRj[1]->text());
    // Cleared before the call so that an error number found afterwards belongs to this run.
    m_fin->Greska = {};
    m_rsIzv = m_fin->Specifikacija(c->txtSpecif->text(), {}, {}, {}, c->txtRj[0]->text(),
                                   c->chkSaSaldom->isChecked(), c->chkPoPj->isChecked(), c->txtRj[2]->text());
    if (!m_rsIzv) {
        // GreskaSpecifikacije is not shown as a failed selection: like a null result without an
        // error, it falls through to the "no turnover" message.
        if (m_fin->Greska.Broj != 0 && m_fin->Greska.Broj != Finansijsko::GreskaSpecifikacije) {
            greskaSelekcije(QStringLiteral("Specifikacija konta"), m_fin->Greska.Broj, m_fin->Greska.Opis);
            m_fin->Greska = {};
            return;
        }
        MojModul::PrikaziPoruku(QStringLiteral("Ne postoji promet na ovom kontu"));
        return;
    }
    if (m_bTabela) {
        PrikaziTabelu(m_rsIzv.get(), m_sNaslovIzvestaja);
        return;
    }
    // The unit report groups by the unit, which partner breakdowns do not carry.
    const bool poRj = c->chkPoPj->isChecked() && m_rsIzv->field(QStringLiteral("Rj")).index() >= 0;
    // The deposits column comes with the partners' breakdowns only.
    const bool menice = c->chkMenice->isChecked() && m_rsIzv->field(QStringLiteral("Depozit")).index() >= 0;
    // The unit report wins: with both boxes ticked and both columns present, "Specifikacija konta
    // RJ" is printed and the deposits report is not.
    const QString ime = poRj     ? QStringLiteral("Specifikacija konta RJ")
                        : menice ? QStringLiteral("Specifikacija kupaca")
                                 : QStringLiteral("Specifikacija konta");
    stampaj(ime, m_rsIzv.get(), m_sNaslovIzvestaja, m_sOpisPerioda);
}

// ---- open-item statements ---------------------------------------------------------------

void frmFinIzvestaj::IOS()
{
    // Two ways to the same statements: the separate engine, which shows or prints its own result,
    // or the ledger object, whose result goes through this dialog's table and report.
    if (opcijeIos().IosNovi) {
        auto m = ios();
        if (!m)
            return;
        // The engine receives the field texts as typed, not the dates already parsed into m_fin.
        m->setKonto(c->txtIosKt->text());
        m->setPartner(c->txtIOSPartner[0]->text());
        m->setPartner2(c->txtIOSPartner[1]->text());
        m->setDatum(c->txtDatum[1]->text());
        m->setValuta(c->txtDoValute->text());
        m->setPutnik(c->txtRj[1]->text());
        if (!m->Ios2(QString(), QString())) {
            MojModul::PrikaziPoruku(QStringLiteral("Nepravilan uslov za prikaz IOS-a"));
            return;
        }
        // The engine is destroyed when this branch returns, so the dialog keeps a clone of its
        // rows.
        m_rsIzv = m->Recordset() ? m->Recordset()->clone() : nullptr;
        // A period from 1 February 2024 gives Datum >= #01 Feb 2024#; one from 1 January gives an
        // empty filter.
        const QString filter = filterIos(datum(c->txtDatum[0]));
        if (m_bTabela)
            m->Prikaz();
        else
            m->Stampa(filter);
        return;
    }
    m_rsIzv.reset();
    m_fin->setKonto(c->txtIosKt->text());
    // An empty or non-numeric txtZatvara is passed as 0.
    const bool ok = m_fin->Ios2(c->txtIosKt->text(), c->txtIOSPartner[0]->text(), c->txtIOSPartner[1]->text(), {}, {},
                                {}, ceo(c->txtZatvara->text()));
    ado::Recordset* r = m_fin->Recordset();
    if (!ok || !r) {
        MojModul::PrikaziPoruku(QStringLiteral("Nepravilan uslov za prikaz IOS-a"));
        return;
    }
    m_rsIzv = r->clone();
    if (m_bTabela) {
        PrikaziTabelu(m_rsIzv.get(), m_sNaslovIzvestaja);
        return;
    }
    stampaj(QStringLiteral("IOS"), m_rsIzv.get(), m_sNaslovIzvestaja, m_sOpisPerioda);
}

void frmFinIzvestaj::cmdIOSSt_Click()
{
    // Takes off one override cursor if any is still set; Qt ignores the call when there is none.
    QApplication::restoreOverrideCursor();
    m_rsIzv.reset();
    auto m = ios();
    if (!m)
        return;
    m->setKonto(c->txtIosKt->text());
    m->setPartner(c->txtIOSPartner[0]->text());
    m->setPartner2(c->txtIOSPartner[1]->text());
    m->setDatum(c->txtDatum[1]->text());
    m->setValuta(c->txtDoValute->text());
    // Half of one currency unit, 0.50. Only this button sets a tolerance; the IOS run leaves the
    // engine's own value.
    m->setTolerancija(Money::fromUnits(Money::Scale / 2));
    const bool ok = m->Ios2(QString(), QString());
    // The clone must be taken before the engine is released below, since the recordset is reached
    // through it.
    if (ok && m->Recordset())
        m_rsIzv = m->Recordset()->clone();
    m.reset();
    // m_rsIzv was reset at the start, so this one test covers both a failed selection and a
    // missing recordset.
    if (!m_rsIzv) {
        MojModul::PrikaziPoruku(QStringLiteral("Nepravilan uslov za prikaz IOS-a"));
        return;
    }
    const QString filter = filterIos(datum(c->txtDatum[0]));
    // The filter is set on the dialog's clone and remains on it after the report is printed.
    if (!filter.isEmpty())
        m_rsIzv->setFilter(filter);
    // The window is built here because stampaj can pass parameters only with empty values, and
    // this report needs the letter and the due date.
    QPointer<reports::frmIzvestaji> w = new reports::frmIzvestaji;
    w->NaslovDokumenta = m_sNaslovIzvestaja;
    w->UslovDokumenta = m_sOpisPerioda;
    // The letter is taken from the text field as it stands now, including edits made since it was
    // loaded.
    w->ParametarDodaj(QStringLiteral("lblTekstIOSa"), c->txtIosTekst->toPlainText());
    w->ParametarDodaj(QStringLiteral("lblDoDatuma"), c->txtDoValute->text());
    if (auto& p = pripremaIzvestaja())
        p(*w);
    w->Prikaz(QStringLiteral("IOSn Opomena"), m_rsIzv.get(), QString(), kFajl, false, false, 0);
    if (w)
        w->otpusti();
}

// ---- journal -------------------------------------------------------------------------------

void frmFinIzvestaj::Dnevnik()
{
    // The connection of the running program is used when there is one, otherwise the ledger
    // object's own.
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        con = &m_fin->conFin();
    // Any text in the first date field selects by date and ignores the order numbers, even if that
    // text is not a valid date.
    const bool poDatumu = !c->txtDnevnik[2]->text().trimmed().isEmpty();
    QString sql;
    QVariantList v;
    // The left joins keep postings whose account or partner is not found in its table; their names
    // then come back null.
    if (!poDatumu) {
        // Order numbers are text: the range is compared as text, ends included.
        sql = QStringLiteral(
            "SELECT PrometBr.Nalog, PrometBr.DatumNaloga, Promet.RedBroj, Promet.Konto, Promet.Partner, "
            "Promet.Dokument, Promet.Rj, Promet.Opis, Promet.Datum, Promet.Promena, Promet.Duguje, Promet.Potrazuje, "
            "KontniPlan.Opis AS NazivKonta, Partneri.NazivFirme "
            "FROM ((PrometBr INNER JOIN Promet ON PrometBr.Nalog = Promet.Nalog) "
            "LEFT JOIN KontniPlan ON KontniPlan.Konto = Promet.Konto) "
            "LEFT JOIN Partneri ON Partneri.Partner = Promet.Partner "
            "WHERE (PrometBr.Nalog BETWEEN ? AND ?) ORDER BY Promet.Nalog, Promet.RedBroj");
        // Text order differs from number order: the range "1" to "20" takes in "10" and "100" but
        // not "9".
        v = {c->txtDnevnik[0]->text(), c->txtDnevnik[1]->text()};
    } else {
        // Whole days, of the posting date or of the journal time: a date
        // that is not one selects nothing.
        const QDate od = datum(c->txtDnevnik[2]);
        // An empty end field means the single start day.
        const QDate do_ = c->txtDnevnik[3]->text().trimmed().isEmpty() ? od : datum(c->txtDnevnik[3]);
        // The column name is one of two fixed strings, so it can be put into the SQL text; the
        // dates themselves are bound as parameters.
        const QString kolona = c->optDnevnik[1]->isChecked() ? QStringLiteral("Promet.DatumDnevnika")
                                                             : QStringLiteral("Promet.Datum");
        sql = QStringLiteral("SELECT PrometBr.Nalog, PrometBr.DatumNaloga, Promet.RedBroj, Promet.Datum, "
                             "Promet.Dokument, Promet.Promena, Promet.Konto, Promet.Partner, Promet.Rj, Promet.Opis, "
                             "Promet.Duguje, Promet.Potrazuje FROM Promet, PrometBr WHERE (%1 >= ? AND %1 < ?) "
                             "AND Promet.Nalog = PrometBr.Nalog ORDER BY PrometBr.Nalog, Promet.RedBroj")
                  .arg(kolona);
        // The end is the following midnight, exclusive: for 31 March the limit is 1 April 00:00,
        // so a posting at 23:59 on the 31st is included. Null parameters make both comparisons
        // unknown, which is how an invalid date selects no rows.
        if (od.isValid() && do_.isValid())
            v = {QDateTime(od, QTime()), QDateTime(do_.addDays(1), QTime())};
        else
            v = {QVariant(QMetaType(QMetaType::QDateTime)), QVariant(QMetaType(QMetaType::QDateTime))};
    }
    // Opened in a local recordset first, so a failed query leaves the previous journal in
    // m_rsDnevnik. The journal has its own member and does not disturb m_rsIzv.
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(sql, *con, ado::CursorType::Static, ado::LockType::ReadOnly, v)) {
        MojModul::PrijaviGresku(QStringLiteral("finIzvestaj.Dnevnik"), rs->lastError().number,
                                rs->lastError().description, true, true);
        return;
    }
    m_rsDnevnik = std::move(rs);
    if (m_bTabela) {
        PrikaziTabelu(m_rsDnevnik.get(), m_sNaslovIzvestaja);
        return;
    }
    // Each report matches its query: only the selection by order number brings the account and
    // partner names, and it prints as "Nalog" without a condition text.
    if (poDatumu)
        stampaj(QStringLiteral("DNEVNIK"), m_rsDnevnik.get(), m_sNaslovIzvestaja,
                QStringLiteral("Datum dnevnika ") + c->txtDnevnik[2]->text());
    else
        stampaj(QStringLiteral("Nalog"), m_rsDnevnik.get(), QStringLiteral("Nalog za knjiženje"), QString());
}

} // namespace vrk::ledger
