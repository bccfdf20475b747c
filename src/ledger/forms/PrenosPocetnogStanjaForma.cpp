// The opening-balance transfer as the year-end menu starts it: the input
// dialog, the two year databases opened from the system database, the
// questions and messages of the run.
#include "ledger/forms/modFinansijskoForme.h"

#include "core/session/AppState.h"
#include "core/session/KnjigovodstvaKorisnika.h"
#include "core/session/FirmYearConnections.h"
#include "db/RunState.h"
#include "ledger/years/PrenosPocetnogStanja.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/dialogs/frmDialog.h"

#include <QtGui/QGuiApplication>

namespace modFinansijsko {
using namespace vrk;

namespace {

QString bezVodecih(int godina) { return QString::number(godina); }

// The hourglass while the run works; the normal pointer whatever the end.
struct Pescanik
{
    Pescanik() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Pescanik() { QGuiApplication::restoreOverrideCursor(); }
};

// The finishing message; an order out of balance is said with it, since
// nothing in the new year shows the gap otherwise.
void zavrseno(const QString& dodatak = {})
{
    MojModul::PrikaziPoruku(QStringLiteral("Završen prenos početnog stanja") + dodatak, MsgInformation);
}

// Revenue and expense are not carried over: when the old year's were not
// closed into the result first, the order of the balances lacks their
// balance.  The orders of customers and suppliers alone, or of open items,
// carry one side by design: nothing is said of them.
QString neravnoteza(ado::Connection& cilj, ado::Connection& radna, const ledger::PrenosPocetnogStanja& p)
{
    if (p.vrsta != ledger::VrstaPrenosa::GlavnaKnjiga)
        return {};
    const std::optional<ledger::ZbirPocetnogNaloga> z = ledger::zbirNaloga(cilj, radna, p.nalog);
    if (!z || z->duguje == z->potrazuje)
        return {};
    const Money razlika = z->duguje > z->potrazuje ? z->duguje - z->potrazuje : z->potrazuje - z->duguje;
    const QString f = QStringLiteral("#,##0.00");
    return QStringLiteral("\nNalog %1 nije u ravnoteži: duguje %2, potražuje %3, razlika %4.\n"
                          "Zatvorite prihode i rashode godine %5 sa \"Zatvaranje prihoda i rashoda\", "
                          "pa ponovo pokrenite prenos.")
        .arg(p.nalog, VbFormat::money(z->duguje, f), VbFormat::money(z->potrazuje, f), VbFormat::money(razlika, f),
             p.saGodine);
}

} // namespace

void PrenesiPocetnoStanje()
{
    const auto& s = app::appState();
    frmDialog::Tekst tekst = {
        {QStringLiteral("Šifra knjigovodstva:"), s.SifraFirme, 10,
         QStringLiteral("Unesite šifru knjigovodstva za koje prenosite pocetno stanje")},
        {QStringLiteral("Sa Godine:"), bezVodecih(s.Godina.trimmed().toInt() - 1), 4,
         QStringLiteral("Poslovna godina sa koje se prenosi")},
        {QStringLiteral("Na Godinu:"), s.Godina, 4, QStringLiteral("Poslovna godina na koju se prenosi")},
        {QStringLiteral("Prenos Stanja:"),
         QStringLiteral("ComboBox|Glavna Knjiga;Stanje Kupci i dobavljači;Otvorene stavke Kupci - Dobavljači"), 0,
         QStringLiteral("Izbor vrste prenosa pocetnog stanja")},
        {QStringLiteral("Nalog Pocetnog stanja:"), QStringLiteral("000000"), 6,
         QStringLiteral("Broj naloga za prenos početnog stanja")}};
    bool ok = false;
    {
        frmDialog dlg;
        dlg.Prikaz(tekst, QStringLiteral("Prenos početnog stanja po bilansu"), QString());
        ok = dlg.bOk;
    }
    // A cancelled dialog transferred nothing: nothing is reported as done.
    if (!ok)
        return;
    const QString firma = tekst[0][1].toString().trimmed();
    ledger::PrenosPocetnogStanja p;
    p.saGodine = tekst[1][1].toString().trimmed();
    p.naGodinu = tekst[2][1].toString().trimmed();
    p.vrsta = ledger::VrstaPrenosa(qBound(0, tekst[3][2].toInt(), 2));
    p.nalog = tekst[4][1].toString();

    // A firm the user may not open is told as such, not as a year whose
    // database does not open.
    if (!MojModul::ProveriPravoNaKnjigovodstvo(firma))
        return;
    auto nijeOtvorena = [&](const QString& godina) {
        MojModul::PrikaziPoruku(QStringLiteral("Nije moguće otvaranje baze za knjigovodstvo ") + firma
                                    + QStringLiteral(" godina ") + godina,
                                MsgInformation);
    };
    std::unique_ptr<ado::Connection> izvor, cilj;
    if (!MojModul::OtvoriBazuGodine(izvor, firma, p.saGodine) || !izvor) {
        nijeOtvorena(p.saGodine);
        return;
    }
    if (!MojModul::OtvoriBazuGodine(cilj, firma, p.naGodinu) || !cilj) {
        nijeOtvorena(p.naGodinu);
        return;
    }
    ado::Connection* radna = db::runState().conBaza;
    if (!radna) {
        MojModul::PrikaziPoruku(QStringLiteral("Radna baza nije otvorena."), MsgCritical);
        return;
    }

    ledger::PrenosRazgovor r;
    r.ponistiRaniji = [](const QString& pitanje) {
        return MojModul::PrikaziPoruku(pitanje, MsgYesNo, QStringLiteral("Prenos PS")) != MsgNo;
    };
    r.poruka = [](const QString& t, bool kriticna) {
        MojModul::PrikaziPoruku(t, kriticna ? MsgCritical : MsgInformation);
    };
    QString greska;
    ledger::IshodPrenosa ishod;
    {
        Pescanik pescanik;
        ishod = ledger::prenesiPocetnoStanje(*izvor, *cilj, *radna, p, r, &greska);
    }
    switch (ishod) {
    case ledger::IshodPrenosa::Preneto:
        zavrseno(neravnoteza(*cilj, *radna, p));
        break;
    case ledger::IshodPrenosa::Odustao:
        // The user kept the earlier order: nothing was transferred.
        break;
    case ledger::IshodPrenosa::NemaKontaIos:
        break;
    case ledger::IshodPrenosa::Greska:
        MojModul::PrikaziPoruku(QStringLiteral("Prenos početnog stanja nije urađen: ") + greska, MsgCritical,
                                QStringLiteral("Prenos PS"));
        break;
    }
    // The shared partner object starts afresh after the transfer.
    if (ishod == ledger::IshodPrenosa::Preneto || ishod == ledger::IshodPrenosa::Odustao)
        master::napraviCPartner();
}

} // namespace modFinansijsko
