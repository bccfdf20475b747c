// The invoice posting control as the invoice forms' menu runs it: the
// parameters asked in the generic dialog, the search, and the findings
// drawn as a document in a report window of their own.
#include "invoicing/engine/Faktura.h"
#include "invoicing/engine/KontrolaFaktura.h"

#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "reports/engine/TableDocument.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/frmDialog.h"

#include <QtCore/QDateTime>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

namespace vrk::invoicing {

namespace {

// The location field is preset with six blanks. Stripped here they become the empty text, which
// the search takes as all locations; leading blanks stay.
QString bezBlankovaDesno(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// The control's lists as printed: a fixed-pitch face, "Courier New CE"
// where the system has it.
QString fontKontrole()
{
    const QString trazeni = QStringLiteral("Courier New CE");
    if (QFontDatabase::hasFamily(trazeni))
        return trazeni;
    // The fallback is the system's own fixed-pitch font, so the columns of figures still line up.
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

// Returns without a message when there is no shared connection, the database is not PostgreSQL or
// the procedure does not exist; the question is asked only after these tests.
void stavkePoArtiklima()
{
    ado::Connection* c = db::runState().conBaza;
    if (!c || c->dialect() != ado::Dialect::Postgres
        || !MojModul::PostojiProcedura(QStringLiteral("VPKontrolaFaktureKartice"), c))
        return;
    if (showMessage(QStringLiteral("Kontrola knjiženja po stavkama artikala"), MsgYesNo | MsgQuestion) != MsgYes)
        return;
    // Executed before either of the two sources below is read; if it fails, nothing is printed.
    ado::Command cmd(c, QStringLiteral("dbo.VPKontrolaFaktureKartice"), ado::CommandType::StoredProcedure);
    if (!cmd.execute()) {
        MojModul::PrijaviGresku(QStringLiteral("KontrolaFaktura"), 0, c->lastErrorText(), true, true);
        return;
    }
    // The two lists are printed in this order, and a source that cannot be opened ends the run, so
    // a failure on the first also skips the second.
    for (const auto& [izvor, naslov] :
         {std::pair{QStringLiteral("SELECT * FROM RacuniVP1"),
                    QStringLiteral("Kontrola Fakture - Kartice robnog (po dokumentima)")},
          std::pair{QStringLiteral("SELECT * FROM VPKontrolaFakturaPoArtiklima"),
                    QStringLiteral("Kontrola Fakture - Kartice robnog (po artiklima)")}}) {
        ado::Recordset rs;
        if (!rs.open(izvor, *c)) {
            MojModul::PrijaviGresku(QStringLiteral("KontrolaFaktura"), 0, c->lastErrorText(), true, true);
            return;
        }
        MojModul::StampajRecordset(&rs, naslov, true, 1);
    }
}

} // namespace

// The search finishes before the report window is created, so a cancelled dialog or a failed
// search leaves no empty window behind.
void Faktura::KontrolaFaktura()
{
    const QString format = app::opcije().FormatDatuma;
    // The first four characters of Godina give the year: "2024" presets 1 January 2024. Text that
    // is not a number gives year 0, which QDate treats as invalid, and the start date is then left
    // empty.
    const QDate pocetak(app::appState().Godina.left(4).toInt(), 1, 1);
    // The answers are read back by position, rows 0 to 3 and element 1 of each, so a new or moved
    // row must be matched in the assignments below.
    frmDialog::Tekst tekst = {
        {QStringLiteral("Objekat:"), QStringLiteral("      "), 6,
         QStringLiteral("Unesite šifru objekta ili ostavite prazno ako želite sve objekte")},
        {QStringLiteral("Od Datuma:"), pocetak.isValid() ? pocetak.toString(format) : QString(), 10,
         QStringLiteral("Unesite početni datum"), QStringLiteral("DATETIME;dd.MM.yyyy")},
        {QStringLiteral("Do Datuma:"), QDate::currentDate().toString(format), 10, QStringLiteral("Unesite krajnji datum"),
         QStringLiteral("DATETIME;dd.MM.yyyy")},
        {QStringLiteral("Odstupanje:"), QStringLiteral("0.02"), 4, QStringLiteral("Dozvoljeno odstupanje u iznosu")}};
    ParametriKontrole p;
    {
        // The inner block destroys the dialog before the search starts.
        frmDialog dlg;
        dlg.Prikaz(tekst, QStringLiteral("Kontrola knjiženja faktura"),
                   m_racunUsluge ? QStringLiteral("Kontrola knjiženja u finansijsko i IRA")
                                 : QStringLiteral("Kontrola knjiženja u finansijsko, TK, URA i robno"));
        if (!dlg.bOk)
            return;
        p.objekat = bezBlankovaDesno(tekst[0][1].toString());
        p.odDatuma = bezBlankovaDesno(tekst[1][1].toString());
        p.doDatuma = bezBlankovaDesno(tekst[2][1].toString());
        p.odstupanje = bezBlankovaDesno(tekst[3][1].toString());
    }
    // Lets the closed dialog disappear from the screen before the search blocks the event loop.
    QCoreApplication::processEvents();
    // The shared connection is preferred and the form's own one is the fallback; with neither, the
    // control ends silently.
    ado::Connection* c = db::runState().conBaza;
    if (!c)
        c = m_konekcija;
    if (!c)
        return;
    NalaziKontrole n;
    QString greska;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = kontrolisiFakture(*c, m_racunUsluge, p, n, &greska);
    // Override cursors are stacked, so this must run on success and on failure alike, which is why
    // it stands before the test of ok.
    QApplication::restoreOverrideCursor();
    QCoreApplication::processEvents();
    if (!ok) {
        MojModul::PrijaviGresku(QStringLiteral("KontrolaFaktura"), 0, greska, true, true);
        return;
    }

    auto* f = new reports::frmIzvestaji;
    // The window has no parent and deletes itself on closing, so nothing here may delete it.
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->NaslovDokumenta = QStringLiteral("Pregled nepravilno knjizenih Faktura");
    f->setWindowTitle(QStringLiteral("Izvestaji - ") + f->NaslovDokumenta);
    f->show();
    reports::TableDocument& d = f->dokument();
    d.font.name = fontKontrole();
    d.font.size = 8;
    d.headerFont.name = d.font.name;
    d.headerFont.size = 8;
    d.header = QStringLiteral("Pregled nepravilno knjiženih faktura ");
    d.footer = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + QLatin1Char('|')
               + app::appState().NazivFirme;
    d.start();
    // The format, the heading and the rows must agree on nine columns. The heading's single blank
    // between two bars is a column too, the unused one at index 6.
    d.addTable(d.table(kontrola::kFormat1, kontrola::kZaglavlje1.split(QLatin1Char('|')), n.nedostaje));
    d.paragraph(QStringLiteral("Razlike u iznosima Fakture - IRA"));
    d.addTable(d.table(kontrola::kFormat2, kontrola::kZaglavlje2.split(QLatin1Char('|')), n.razlike));
    d.end();
    f->prikaziDokument();
    m_kontrolaProzor = f;

    // Reached only after a successful search. Unlike the search, it works on the shared connection
    // alone.
    stavkePoArtiklima();
}

} // namespace vrk::invoicing
