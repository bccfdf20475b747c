// The editor's print action: print through the invoice layouts, mail the
// document's sheet, or show the sheet; and the sheet itself.
#include "commercial/offers/frmPonuda.h"

#include "commercial/editor/StampaPorudzbe.h"
#include "commercial/offers/PonudaExcel.h"
#include "commercial/offers/StampaPonude.h"
#include "core/launch/PokreniFajl.h"
#include "core/launch/RunControls.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/PdvDokumenta.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportField.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmOpc.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/export/PredlozakZaglavlja.h"
#include "ui/export/XlsxRadniList.h"

#include <QtCore/QDir>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>

namespace vrk::commercial::ponude {

namespace {

const QString kNaslovPonude = QStringLiteral("Ponuda");
const QString kNaslovPorudzbe = QStringLiteral("Porudžbe od dobavljača");

// "Štampa" (true) or, after the second question, the mail or the sheet.
enum class Izbor { Stampa, Mail, Excel };

// MsgYes alone decides both questions: Yes to the first means printing and the second is never
// asked, Yes to the second means the mail, and every other answer ends in the sheet.
Izbor izbor(Dokument d)
{
    const bool ponuda = d == Dokument::Ponuda;
    const QString naslov = ponuda ? kNaslovPonude : kNaslovPorudzbe;
    if (MojModul::PrikaziPoruku(ponuda ? QStringLiteral("Štampa ponude ili export u Excel")
                                       : QStringLiteral("Štampa porudžbe ili export u Excel"),
                                MsgYesNoCancel, naslov, QStringLiteral("Štampa;Excel"))
        == MsgYes)
        return Izbor::Stampa;
    return MojModul::PrikaziPoruku(QStringLiteral("Slanje mail-a ili prikaz excel fajla?"), MsgYesNoCancel, naslov,
                                   QStringLiteral("Mail;Excel"))
                   == MsgYes
               ? Izbor::Mail
               : Izbor::Excel;
}

} // namespace

// True only on a stored header: no recordset, a closed or empty one, a cursor off either end and a
// header still being added all give false. The callers read rs0's fields without further checks
// once this has passed.
bool frmPonuda::naZaglavlju() const
{
    return rs0 && rs0->isOpen() && !rs0->bof() && !rs0->eof() && rs0->editMode() != ado::EditMode::Add;
}

// Both print actions end in the same routine; what gets printed follows m_dokument, not the action
// that was called.
void frmPonuda::StampaPonude()
{
    stampajIliIzvezi();
}

void frmPonuda::StampaPorudzbe()
{
    stampajIliIzvezi();
}

void frmPonuda::stampajIliIzvezi()
{
    // Cleared before anything can return, so m_izvestaj stays empty on every path that prints
    // nothing; stampaj sets it again.
    m_izvestaj.clear();
    if (!naZaglavlju())
        return;
    switch (izbor(m_dokument)) {
    case Izbor::Mail:
        posalji();
        return;
    case Izbor::Excel:
        PunudaUExcel(false);
        return;
    case Izbor::Stampa:
        break;
    }
    const bool ponuda = m_dokument == Dokument::Ponuda;
    // The offer's columns as the options dialog shows them, one character
    // a box; the supplier order has one layout.
    QString prikaz;
    if (ponuda) {
        reports::frmOpc opcije(this);
        opcije.Prikaz();
        if (!opcije.bModalResult)
            return;
        // The position in the string is the number of the box: with only boxes 0 and 2 checked the
        // result is "101000". A supplier order leaves the string empty, and stampaj then passes no
        // LPrikaz.
        for (int i = 0; i < 6; ++i)
            prikaz += opcije.chk(i)->isChecked() ? u'1' : u'0';
    }
    ado::Connection* c = db::runState().conBaza;
    if (!c)
        return;
    auto podaci = std::make_unique<ado::Recordset>();
    // The header's Broj is bound as the query's parameter, so only a current row in rs0 can be
    // printed; naZaglavlju has made sure of one.
    if (!podaci->open(upitStampe(m_dokument, app::opcije().Stopa), *c, ado::CursorType::Static, ado::LockType::ReadOnly,
                      {rs0->value(QStringLiteral("Broj"))})) {
        // The error text is read from the connection, so the report has to come before
        // clearErrors.
        MojModul::PrijaviGresku(ponuda ? QStringLiteral("frmPonuda.StampaPonude") : QStringLiteral("frmPorudzba.StampaPorudzbe"),
                                0, c->lastErrorText(), true, true);
        c->clearErrors();
        return;
    }
    stampaj(std::move(podaci), ponuda ? izvestajPonude(prikaz) : QStringLiteral("Narudzba"),
            ponuda ? QStringLiteral("K") : QStringLiteral("D"), prikaz);
}

// Takes over the data. It stays owned here while the report loads and shows, and passes to the
// window only if that is still visible afterwards; otherwise it is freed on return.
void frmPonuda::stampaj(std::unique_ptr<ado::Recordset> podaci, const QString& izvestaj, const QString& lblKD,
                        const QString& prikaz)
{
    auto* w = new reports::frmIzvestaji();
    w->NaslovDokumenta = MojModul::NzTekst(rs0->value(QStringLiteral("Naslov")));
    w->ParametarDodaj(QStringLiteral("lblKD"), lblKD);
    if (!prikaz.isEmpty())
        w->ParametarDodaj(QStringLiteral("LPrikaz"), prikaz);
    const QString xml = QStringLiteral("Fakture.xml");
    w->Ucitaj(izvestaj, podaci.get(), QString(), xml, false);
    // The layout's fields can be changed only between Ucitaj, which loads it, and Prikaz, which
    // shows it. A supplier order skips this and goes out as loaded.
    if (m_dokument == Dokument::Ponuda && w->bUcitan && w->vsr()) {
        bezPodizvestajaFakture(*w->vsr());
        zbiroviUIzvestaj(*w, pdvStampe(*podaci));
        // The barcode layout is the delivery note's, titled as one: an
        // offer without a title of its own is still titled an offer.
        if (w->NaslovDokumenta.isEmpty())
            if (reports::ReportField* f = w->vsr()->field(QStringLiteral("NaslovDokumenta")))
                f->setText(kNaslovPonude);
    }
    m_izvestaj = izvestaj;
    w->Prikaz(izvestaj, podaci.get(), QString(), xml, false, false, 0);
    // The preview keeps reading the data while it lives.
    if (w->isVisible())
        podaci.release()->setParent(w);
    w->otpusti();
}

// The user attaches the sheet by hand, so the status text names the same path that
// PunudaUExcel(true) writes to. If the sheet can't be written, the message still opens, only
// without that hint.
void frmPonuda::posalji()
{
    if (PunudaUExcel(true))
        app::statusText(QStringLiteral("Priložite poruci fajl ") + QDir::toNativeSeparators(fajlZaSlanje(m_dokument)));
    // The message opens to no one yet: the user addresses it.
    MojModul::PokreniFajl(linkZaSlanje(m_dokument), QString(), MojModul::ProzorNormalan);
}

// Both modes build the same sheet. With bSnimi it is written to the fixed path used for mailing,
// without it the sheet is exported under the document's name and opened. True means that a file
// was made.
bool frmPonuda::PunudaUExcel(bool bSnimi)
{
    if (!naZaglavlju())
        return false;
    // Qt stacks override cursors, so each one set needs exactly one restore; the destructor gives
    // it on every return below.
    struct Kursor
    {
        Kursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
        ~Kursor() { QGuiApplication::restoreOverrideCursor(); }
    } kursor;
    const QString izvor = oblikDokumenta().forma + QStringLiteral(".PunudaUExcel");
    // The lines are read through a clone: the grid keeps its row.
    std::unique_ptr<ado::Recordset> stavke = rs1 && rs1->isOpen() ? rs1->clone() : nullptr;
    // Stays empty for an offer. For a supplier order it is handed to ponudaNaList to turn an
    // article code into the supplier's own code. It works on the article object that
    // master::cArtikal() gives out and does not put back the code that was set there before.
    std::function<QString(qint32)> sifraDobavljaca;
    if (m_dokument == Dokument::Porudzba)
        sifraDobavljaca = [](qint32 sifra) {
            master::clsArtikal* a = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
            if (!a)
                return QString();
            a->setSifra(sifra);
            return a->SifraKodDobavljaca();
        };
    izvoz::XlsxRadniList l;
    ponudaNaList(l, m_dokument, *rs0, stavke.get(), predlozakDokumenta(m_dokument), izvor, sifraDobavljaca);
    if (!bSnimi) {
        // The name is the kind followed by the header's Dokument: an offer with Dokument 15
        // becomes "Ponuda15". An empty result from the export counts as failure.
        const QString ime = (m_dokument == Dokument::Ponuda ? QStringLiteral("Ponuda") : QStringLiteral("Porudzba"))
                            + MojModul::NzTekst(rs0->value(QStringLiteral("Dokument")));
        return !izvoz::izveziIOtvori(l, ime, izvor).isEmpty();
    }
    QString greska;
    if (zapisiNaMesto(l, fajlZaSlanje(m_dokument), &greska))
        return true;
    MojModul::PrijaviGresku(izvor, 0, greska, true, false);
    vrk::showMessage(QStringLiteral("Excel nije instaliran ili ga je sad nemoguce otvoriti"), vrk::MsgInformation);
    return false;
}

} // namespace vrk::commercial::ponude
