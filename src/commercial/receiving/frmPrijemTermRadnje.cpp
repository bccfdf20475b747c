// The terminal-document window's work on its documents: receiving them
// from the web database, the check, approval and cancel of the current
// one, and sending the listed ones to the centre.
#include "commercial/receiving/frmPrijemTerm.h"

#include "commercial/presale/WebBaza.h"
#include "commercial/receiving/OveraPrijema.h"
#include "commercial/receiving/PrijemKalkulacija.h"
#include "commercial/receiving/PrijemSaWeba.h"
#include "commercial/receiving/SlanjePrijema.h"
#include "core/launch/RunControls.h"
#include "core/settings/Opcije.h"
#include "core/session/AppState.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "master/locations/ProveraObjekta.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/dialogs/frmStatus.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace vrk::commercial {

namespace prijem_term_radnje {

// A status window that shows each line as it comes, kept by the caller.
frmStatus* noviStatus(const QString& naslov)
{
    // The window deletes itself when it is closed, so callers keep it in a QPointer. That turns
    // null if the user closes it while the work is still running, and the progress callbacks test
    // it.
    auto* status = new frmStatus();
    status->setAttribute(Qt::WA_DeleteOnClose);
    status->Prikaz(naslov);
    return status;
}

void prijaviLokalno(const QString& izvor, ado::Connection& con)
{
    // The text is read from the connection, so the errors are cleared only after the report.
    MojModul::PrijaviGresku(izvor, 0, con.lastErrorText(), true, true, &con);
    con.clearErrors();
}

} // namespace prijem_term_radnje

void frmPrijemTerm::comPrenos_Click()
{
    if (!conLokal || !conLokal->ensureOpen())
        return;
    std::unique_ptr<ado::Connection> web = OtvoriWebBazu();
    if (!web)
        return;
    PrijemSaWeba prijem(*conLokal, *web, app::opcije().PosFirma);
    // No value means the count failed and the click ends without a message from here. Zero is a
    // real count and goes to the status text.
    const std::optional<int> novih = prijem.brojNovih();
    if (!novih)
        return;
    if (*novih == 0) {
        app::statusText(QStringLiteral("Nema novih prijemnica"));
        return;
    }
    if (MojModul::PrikaziPoruku(QStringLiteral("Prenos %1 prijemnica u lokalnu bazu podataka").arg(*novih),
                                MsgYesNo | MsgQuestion)
        != MsgYes)
        return;
    QPointer<frmStatus> prozor(prijem_term_radnje::noviStatus(QStringLiteral("Prijem prijemnica iz marketa")));
    // The lambda holds prozor by reference, so it may be called only while this method is running.
    prijem.primi([&prozor](const QString& tekst) {
        if (prozor)
            prozor->setText(tekst);
    });
    Navigator->refresh();
}

// Last step shared by check, approval and cancel. A failed write is reported here and leaves the
// caption as it was, so callers just stop on false and must not report it again.
bool frmPrijemTerm::upisiStatus(int status, const char* naslov)
{
    if (!overa::postaviStatus(*conLokal, tekuciKljuc, status)) {
        prijem_term_radnje::prijaviLokalno(QStringLiteral("Prijemnica"), *conLokal);
        return false;
    }
    rs0->resync(ado::Affect::All);
    // The captions are UTF-8 bytes in a const char*, so fromUtf8 is needed to keep letters such as
    // the "š" of "Poništeno".
    labOvjera->setText(QString::fromUtf8(naslov));
    labOvjera->setVisible(true);
    return true;
}

void frmPrijemTerm::comOvera_Click(int index)
{
    if (!naZaglavlju() || !conLokal)
        return;
    // The lambda is the cancel step that ponistenBezStavki may use. When it returns true the
    // document counts as cancelled for having no lines, and the work of the clicked button is
    // skipped whichever index it was.
    if (ponistenBezStavki([this] { return upisiStatus(99, "Poništeno"); },
                          QStringLiteral("Prijemnica je poništena jer nema ni jedan artikal u stavkama")))
        return;
    // Index 0 checks, 1 approves, 2 cancels and 3 makes the costing. A declined question or a
    // refused approval returns at once and so passes over the rs0_MoveComplete at the end.
    switch (index) {
    case 0:
        if (MojModul::PrikaziPoruku(QStringLiteral("Provjera cijena po prijemnici (upis trenutnih nabavnih cijena ako "
                                                   "nijesu unijete preko terminala)"),
                                    MsgYesNo, QStringLiteral("Prijemnica"))
            != MsgYes)
            return;
        proveri();
        break;
    case 1:
        if (!odobri())
            return;
        break;
    case 2:
        if (MojModul::PrikaziPoruku(QStringLiteral("Zabrana prijema robe po prijemnici (storno prijemnice)"), MsgYesNo,
                                    QStringLiteral("Prijemnica"))
            != MsgYes)
            return;
        ponisti();
        break;
    case 3:
        Fakturisi();
        Navigator->refresh();
        break;
    default:
        break;
    }
    rs0_MoveComplete();
}

void frmPrijemTerm::Fakturisi()
{
    if (!naZaglavlju())
        return;
    if (MojModul::NzTekst(zaglavlje(QStringLiteral("Partner"))).trimmed().isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Nije uneta šifra dobavljača"), MsgInformation);
        return;
    }
    // The costing is written where the books are, with the receipt's mark.
    ado::Connection* con = db::runState().conBaza ? db::runState().conBaza : conLokal.get();
    prijem::KalkulacijaPrijema kalk(*con, tekuciKljuc);
    // There are three outcomes: no value is a database error, an empty text means no costing
    // exists yet, and a filled one is the number of the earlier costing, which the user must agree
    // to add to.
    const std::optional<QString> ranija = kalk.postojeca();
    if (!ranija) {
        prijem_term_radnje::prijaviLokalno(QStringLiteral("Fakturisi"), *con);
        return;
    }
    if (!ranija->isEmpty()
        && MojModul::PrikaziPoruku(QStringLiteral("Po prijemnici broj %1 već postoji kalkulacija br. %2. Napraviti novu "
                                                  "kalkulaciju?")
                                       .arg(tekuciKljuc)
                                       .arg(*ranija),
                                   MsgYesNo | MsgQuestion)
               != MsgYes)
        return;
    // The question about deleting existing lines is passed as a callback, so napravi decides
    // whether it is put at all. False means the user declined.
    const prijem::IshodKalkPrijema ishod = kalk.napravi(app::appState().KorisnikId, [] {
        return MojModul::PrikaziPoruku(QStringLiteral("Brisanje postojecih stavki prije prenosa?"), MsgYesNo,
                                       QStringLiteral("Izbor"))
               == MsgYes;
    });
    // Clearing here loses no reason, because the message below takes its text from ishod.greska
    // and not from the connection.
    con->clearErrors();
    if (!ishod.upisano) {
        MojModul::PrikaziPoruku(ishod.greska, MsgInformation);
        return;
    }
    MojModul::PrikaziPoruku(QStringLiteral("Kreirana kalkulacija br. ") + ishod.dokument, MsgInformation);
}

void frmPrijemTerm::SpojiDupleStavke()
{
    if (!conLokal)
        return;
    // A failed merge is reported but does not end the method: rs0_MoveComplete runs either way.
    if (!overa::SpojiDupleStavke(*conLokal, tekuciKljuc))
        prijem_term_radnje::prijaviLokalno(QStringLiteral("SpojiDupleStavke"), *conLokal);
    rs0_MoveComplete();
}

void frmPrijemTerm::proveri()
{
    // Prices come from the location's stock: a location the book does not
    // know would price from none, or from another's.
    QString poruka;
    if (!master::proveriObjekat(*conLokal, MojModul::NzTekst(zaglavlje(QStringLiteral("Objekat"))), &poruka)) {
        // The reason is already in poruka. The connection's own errors are dropped so that a later
        // report does not pick them up.
        conLokal->clearErrors();
        MojModul::PrikaziPoruku(poruka, MsgCritical);
        return;
    }
    // Lines of one item are joined first, so that proveriCene works on the merged lines. A failed
    // merge does not stop the check.
    SpojiDupleStavke();
    const std::optional<QString> nalazi =
        overa::proveriCene(*conLokal, tekuciKljuc, MojModul::NzTekst(zaglavlje(QStringLiteral("Objekat"))));
    if (!nalazi) {
        prijem_term_radnje::prijaviLokalno(QStringLiteral("Prijemnica"), *conLokal);
        return;
    }
    // Findings are shown but do not block the document. With or without them the status goes to 2,
    // and odobri then raises it to 3 if the partner is known.
    if (!nalazi->isEmpty())
        MojModul::UnesiTekst(QStringLiteral("Postoje nepravilnosti u prijemnica"), QStringLiteral("Prijemnica"), *nalazi);
    else
        MojModul::PrikaziPoruku(QStringLiteral("Prijemnica provjerena. "), MsgInformation);
    if (!upisiStatus(2, "Provjereno"))
        return;
    odobri();
}

// Reached from proveri and directly from button 1, so a document can be approved without status 2
// before it. The one condition tested here is a known partner.
bool frmPrijemTerm::odobri()
{
    if (!overa::poznatPartner(*conLokal, MojModul::NzTekst(zaglavlje(QStringLiteral("Partner"))))) {
        conLokal->clearErrors();
        MojModul::PrikaziPoruku(QStringLiteral("Nije ispravna šifra kupca"), MsgCritical);
        return false;
    }
    if (!upisiStatus(3, "Odobreno"))
        return false;
    // The costing is the usual next step, so its button gets the focus, but only when it is able
    // to take it.
    if (comOvera[3]->isEnabled() && comOvera[3]->isVisible())
        comOvera[3]->setFocus();
    return true;
}

void frmPrijemTerm::ponisti()
{
    if (upisiStatus(99, "Poništeno"))
        MojModul::PrikaziPoruku(QStringLiteral("Prijemnica Poništena. Po dokumentu nije moguće praviti kalkulaciju."),
                                MsgInformation);
}

void frmPrijemTerm::PosaljiUCentralu()
{
    if (!rs0 || !rs0->isOpen() || rs0->recordCount() <= 0) {
        MojModul::PrikaziPoruku(QStringLiteral("Nema dokumenata za slanje"), MsgInformation);
        return;
    }
    if (MojModul::PrikaziPoruku(QStringLiteral("Slanje svih dokumenata u centralu"), MsgYesNo | MsgQuestion) != MsgYes)
        return;
    // The numbers are copied out before the web connection is opened, so the sending works on a
    // fixed list and not on rs0.
    QList<qint32> dokumenti;
    const int kolona = rs0->fields().indexOf(QStringLiteral("PrijemID"));
    for (qint64 p = 0; p < rs0->recordCount(); ++p)
        dokumenti << rs0->valueAt(p, kolona).toInt();
    std::unique_ptr<ado::Connection> web = OtvoriWebBazu();
    if (!web)
        return;
    SlanjePrijema slanje(*conLokal, *web, app::opcije().PosFirma);
    QPointer<frmStatus> prozor(prijem_term_radnje::noviStatus(QStringLiteral("Slanje prijemnica u centralu")));
    // The progress bar may be absent, which is why each use below tests the pointer.
    app::ProgresBar* napredak = app::progresBar();
    if (napredak) {
        napredak->setVisible(true);
        napredak->setMax(int(dokumenti.size()));
    }
    const bool ok = slanje.posalji(
        dokumenti,
        [&prozor](const QString& tekst) {
            if (prozor)
                prozor->setText(tekst);
        },
        [napredak](int uradjeno) {
            if (napredak)
                napredak->setValue(uradjeno);
        });
    // The documents are marked as sent only after posalji succeeded, because || does not evaluate
    // its right side once ok is false. Either failure is reported with the local connection's
    // text, and the bar is hidden and the list refreshed in both cases.
    if (!ok || !slanje.oznaciPoslate())
        prijem_term_radnje::prijaviLokalno(QStringLiteral("PosaljiUCentralu"), *conLokal);
    if (napredak && napredak->isVisible())
        napredak->setVisible(false);
    Navigator->refresh();
}

} // namespace vrk::commercial
