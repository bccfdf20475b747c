// The buttons of the VAT return window that reach beyond its row: print,
// the lock of the VAT period, the hand-over to the filing companion and the
// posting into a journal order; and the window's registration.
#include "vat/forms/frmPrPdv2.h"

#include "core/launch/PrateciProgrami.h"
#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/dialogs/frmDialog.h"
#include "vat/forms/frmPrPdv2Izgled.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace vrk::vat {

// Sends each button press through cmdPr_Click to its action and keeps the row in m_rs, the Period
// table and the options in step with one another. Printing, the hand-over and posting all call
// SnimiObracun while there may be unsaved input, because what follows reads stored data. Locking
// writes Period first, then the option in memory, then the row. PosaljiObrazac can run on into
// KnjiziObracun, which prepares the posting, asks for accounts and then posts. The report window
// and the account dialog sit behind replaceable static function objects, so these actions can run
// without real windows.
frmPrPdv2::PrikazIzvestaja frmPrPdv2::prikazIzvestaja = [](const QString& ime, ado::Recordset* podaci) {
    auto* f = new reports::frmIzvestaji;
    f->Prikaz(ime, podaci, QString(), QStringLiteral("DudEdoror.xml"), false, true, 0);
    f->otpusti();
};

// v goes in as the proposed values and comes back as the user's answers. The row order is a
// contract: v[0] is the order date, v[1] the order number, up to v[6] for the credit account.
frmPrPdv2::DijalogZaKnjizenje frmPrPdv2::dijalogKnjizenja = [](DijalogKnjizenja& v) {
    const QString datum = QStringLiteral("DATETIME;dd.MM.yyyy");
    frmDialog::Tekst t = {
        {QStringLiteral("Datum naloga:"), v[0], 10, QStringLiteral("Unesite datum naloga za knjiženje"), datum},
        {QStringLiteral("Broj Naloga:"), v[1], 6, QStringLiteral("Broj naloga"), QString()},
        {QStringLiteral("Dokument:"), v[2], 15, QStringLiteral("Broj dokumenta"), QString()},
        {QStringLiteral("Izlazni PDV:"), v[3], 10, QStringLiteral("Konto za izlazni PDV"), QString()},
        {QStringLiteral("Ulazni PDV:"), v[4], 10, QStringLiteral("Konto za ulazni PDV"), QString()},
        {QStringLiteral("Konto Obaveze:"), v[5], 10, QStringLiteral("Konto obaveze poreza"), QString()},
        {QStringLiteral("Konto Pdv Krdit:"), v[6], 10, QStringLiteral("Konto pdv kredit ako je ulazni veći od izlaznog"),
         QString()}};
    frmDialog d(QApplication::activeWindow());
    d.Prikaz(t, QStringLiteral("Knjiženje obračuna u finansijsko"),
             QStringLiteral("Posle knjiženja nije moguće raditi izmene u obračunu"));
    // A cancelled dialog leaves v as it was, and the caller stops before anything is posted.
    if (!d.bOk)
        return false;
    // Column 1 of each row holds the typed value. The bound of 7 has to match the number of rows
    // built above and the size of v.
    for (int i = 0; i < 7; ++i)
        v[size_t(i)] = t[i][1].toString();
    return true;
};

// The layout decides first, then the year, and within 2013 the month. For example 2013 with month
// 6 gives PRPDV2_06, while 2013 with month 7 gives PRPDV2_13_17.
QString frmPrPdv2::izvestajZa(IzgledPrijave izgled, const QString& godina, const QString& mesec)
{
    if (izgled == IzgledPrijave::Pre2006)
        return QStringLiteral("PRPDV2");
    // The year compared as text, as the paper forms changed.
    if (godina == QLatin1String("2013"))
        return mesec.trimmed().toInt() > 6 ? QStringLiteral("PRPDV2_13_17") : QStringLiteral("PRPDV2_06");
    // Text order equals number order here as long as years have four digits. An empty year sorts
    // before 2013 and so lands on PRPDV2_06.
    if (godina < QLatin1String("2013"))
        return QStringLiteral("PRPDV2_06");
    if (godina < QLatin1String("2018"))
        return QStringLiteral("PRPDV2_13_17");
    // Year 2025 gives PRPDV2_25 for the newest layout, but a window opened with Od2006 stays on
    // PRPDV2_18 however late the year is.
    if (godina < QLatin1String("2025") || izgled == IzgledPrijave::Od2006)
        return QStringLiteral("PRPDV2_18");
    return QStringLiteral("PRPDV2_25");
}

void frmPrPdv2::cmdPr_Click(int index)
{
    // A layout may lack some buttons, so an index that is in range but has no button in this
    // layout is ignored as well.
    if (index < 0 || index >= kBrojDugmadi || !m_obrazac->dugmad[size_t(index)])
        return;
    switch (index) {
    case 0: StampajObrazac(); break;
    case 1: reject(); break;
    case 2: PrebaciPanel(); break;
    case 3: SnimiObracun(); break;
    case 4: BrisiObracun(); break;
    case 5: PosaljiObrazac(); break;
    case 6: KnjiziObracun(); break;
    case 7: ZakljuciPeriod(); break;
    default: break;
    }
}

void frmPrPdv2::PrebaciPanel()
{
    // Read before anything changes, since all the lines below depend on it. isHidden reports the
    // panel's own flag, where isVisible would also be false whenever the window around it is not
    // shown.
    const bool firma = m_picPodaciFirme->isHidden();
    m_picPodaciFirme->setVisible(firma);
    m_picPodaciFirme->setEnabled(firma);
    m_picObracun->setVisible(!firma);
    m_picObracun->setEnabled(!firma);
    // The caption names the panel that the next press brings up, not the one on view now.
    m_cmdPr[2]->setText(firma ? QStringLiteral("obracun") : QStringLiteral("Firma"));
}

void frmPrPdv2::StampajObrazac()
{
    // The save has to come before the query below, because the report takes its data from pdvobr
    // and not from the boxes.
    SnimiObracun();
    hide();
    const QString godina = m_txtZagl[1]->text(), mesec = m_txtZagl[0]->text();
    std::unique_ptr<ado::Recordset> podaci;
    ado::Connection* con = db::runState().conBaza;
    if (m_rs && m_rs->isOpen() && con) {
        podaci = std::make_unique<ado::Recordset>();
        if (!podaci->open(QStringLiteral("SELECT * FROM pdvobr WHERE Godina = ? AND Mesec = ?"), *con,
                          ado::CursorType::Static, ado::LockType::ReadOnly, {godina, mesec})) {
            // When the query fails the report is still called, with a null recordset, and the
            // connection is left without a pending error.
            con->clearErrors();
            podaci.reset();
        }
    }
    // The recordset stays owned here and is closed right after the call, so a replacement for
    // prikazIzvestaja must not keep the pointer.
    prikazIzvestaja(izvestajZa(m_izgled, godina, mesec), podaci.get());
    MojModul::ZatvoriRecordset(podaci);
    // The window comes back; the newer layouts show the working year again.
    m_ponovo = m_uPrikazu;
    if (!m_uPrikazu && m_obrazac->novije)
        m_txtZagl[1]->setText(app::appState().Godina);
}

void frmPrPdv2::ZakljuciPeriod()
{
    auto& o = app::opcije();
    ado::Connection* con = db::runState().conBaza;
    if (!m_obrazac->novije || !o.Zakljucaj || !con)
        return;
    const QString godina = app::appState().Godina.left(4);
    // The first day of the following month. Year 2025 with month 3 gives 1 April 2025, and month
    // 12 gives 1 January 2026 while the Period row updated is still that of 2025.
    const QDate d = QDate(godina.toInt(), m_txtZagl[0]->text().trimmed().toInt(), 1).addMonths(1);
    // A month that is not a number from 1 to 12 makes the date invalid, and addMonths keeps it
    // invalid, so nothing is written.
    if (!d.isValid())
        return;
    qint64 redova = 0;
    // Success needs exactly one changed row. Zero rows without a database error means that the
    // year has no Period row, which gets its own wording.
    if (!con->execute(QStringLiteral("UPDATE Period SET PdvDatumDo = ? WHERE Godina = ?"),
                      {QDateTime(d, QTime(0, 0)), godina.toInt()}, &redova)
        || redova != 1) {
        // Nothing is locked: neither the period nor the return.
        const QString razlog = redova == 0 && con->lastErrorText().isEmpty()
                                   ? QStringLiteral("nema perioda za godinu %1.").arg(godina)
                                   : con->lastErrorText();
        MojModul::PrijaviGresku(QStringLiteral("PrPdv2:ZakljuciPeriod"), -2147217900,
                                QStringLiteral("Poreski period nije zaključen: ") + razlog, true, true, con);
        con->clearErrors();
        return;
    }
    // The option follows only once the database has accepted the date, so memory does not claim a
    // lock that was not stored.
    o.PdvDatumDo = d;
    if (naRedu()) {
        // The column may be absent, or be Boolean or numeric, so the value written follows the
        // type found.
        const ado::Field f = m_rs->field(QStringLiteral("Zakljucen"));
        if (f.isValid())
            m_rs->setValue(QStringLiteral("Zakljucen"),
                           f.type() == int(ado::DataType::Boolean) ? QVariant(true) : QVariant(1));
    }
    // The stored date is the first of the next month, so one day is taken off: 1 April is
    // announced as 31.03.
    MojModul::PrikaziPoruku(QStringLiteral("Zaključano - sada možete knjižiti samo datume posle ")
                                + d.addDays(-1).toString(QStringLiteral("dd.MM.yyyy")),
                            MsgOkOnly);
}

void frmPrPdv2::PosaljiObrazac()
{
    // Saved first, so that the file holds what the window shows.
    SnimiObracun();
    // An answer other than Yes stops here, with the save above already made.
    if (MojModul::PrikaziPoruku(QStringLiteral("Snimanje obrasca u XML za slanje u poresku"), MsgYesNo,
                                QStringLiteral("Snimanje PDV prijave"))
        != MsgYes)
        return;
    MojModul::PosaljiPdvObrazac(m_txtZagl[1]->text(), m_txtZagl[0]->text());
    if (app::opcije().KnjiziObracunPdva)
        KnjiziObracun();
}

void frmPrPdv2::KnjiziObracun()
{
    ado::Connection* con = db::runState().conBaza;
    if (!imaSkup() || !con || !m_obrazac->dugmad[6])
        return;
    if (imaIzmena()) {
        SnimiObracun();
        // What the window shows could not be stored: nothing is posted.
        if (imaIzmena())
            return;
    }
    // Values saved by other workstations, before the return is marked.
    if (m_obrazac->ponovoCitaPreKnjizenja && naRedu() && !imaIzmena() && !m_rs->resync(ado::Affect::All))
        m_rs->clearError();
    prikaziRed();
    KnjizenjeObracunaPdv k(*con, m_izgled, app::appState().Godina, m_txtZagl[0]->text());
    // Pripremi must succeed before ponuda is asked for the values that the dialog proposes.
    if (!k.Pripremi())
        return;
    DijalogKnjizenja d = k.ponuda();
    if (!dijalogKnjizenja(d))
        return;
    // Any other outcome leaves the shown row unmarked.
    if (k.KnjiziObracun(d) != KrajKnjizenjaObracuna::Proknjizeno)
        return;
    // The posting locked the stored row; the shown one follows, and its
    // save stamps who posted it.
    if (naRedu() && !imaIzmena() && m_rs->value(QStringLiteral("ID")).toInt() == k.izvor().Id) {
        // Reached only when the shown row has the ID of the return just posted. The resync fetches
        // what the posting wrote before the row is changed again.
        if (!m_rs->resync(ado::Affect::Current))
            m_rs->clearError();
        const ado::Field f = m_rs->field(QStringLiteral("Zakljucen"));
        m_rs->setValue(QStringLiteral("Zakljucen"),
                       f.type() == int(ado::DataType::Boolean) ? QVariant(true) : QVariant(1));
        SnimiObracun();
    }
    prikaziRed();
}

void registrujPrijavuPdv()
{
    const auto forma = [](IzgledPrijave izgled) {
        // izgled is captured by value because the opener runs long after this function has
        // returned. The window is a local object, so it is gone once Prikaz returns.
        return [izgled](const QVariantList&, bool) {
            // The oldest form shows over the main window, the newer ones
            // as windows of their own.
            frmPrPdv2 f(izgled, izgled == IzgledPrijave::Pre2006 ? QApplication::activeWindow() : nullptr);
            f.Prikaz();
            return app::Ishod::ok();
        };
    };
    app::registrujFormu(QStringLiteral("frmPrPdv2_25"), forma(IzgledPrijave::Od2025));
    app::registrujFormu(QStringLiteral("frmPrPdv2_06"), forma(IzgledPrijave::Od2006));
    app::registrujFormu(QStringLiteral("frmPrPdv2"), forma(IzgledPrijave::Pre2006));
}

} // namespace vrk::vat
