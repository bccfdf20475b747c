// The invoice form's document menu, master-data shortcuts and command
// buttons: most hand the current invoice (or the ones selected in the list)
// to the invoice engine or to a companion program; printing, posting, the
// hand-over to the till and one discount for all lines are done here.
#include "invoicing/documents/frmFaktura.h"

#include "db/StavkeKnjizenog.h"

#include "core/launch/Kasa.h"
#include "core/launch/PrateciProgrami.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/StanjeArtikla.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "db/StavkeKnjizenog.h"
#include "db/Vrednosti.h"
#include "goods/modRobno.h"
#include "invoicing/engine/Faktura.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/grid/UnosArtikla.h"

#include <QtCore/QDate>
#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace vrk::invoicing {

namespace {

// The member of the engine each entry of the document menu runs, and
// whether the print number is set first; entries of the form's own are
// handled before the table is read.
struct ClanMenija
{
    const char* ime;
    bool brojStampe;
};

const ClanMenija* clanMenija(int index)
{
    static const QHash<int, ClanMenija> clanovi{
        {1, {"Storno", false}},
        {3, {"FaktureDet", false}},
        {4, {"FaktureSetup", false}},
        {6, {"FakturisiOtp", false}},
        {7, {"NapraviKalkMp", false}},
        {8, {"KopijaFakt", false}},
        {9, {"FPovrat", false}},
        {10, {"FAsort", false}},
        {11, {"KopirajNaKnjF", false}},
        {12, {"KontrolaFaktura", false}},
        {16, {"KreirajIzPorudzbe", false}},
        {18, {"NapraviKonsignaciju", false}},
        {20, {"Ambalaza", false}},
        {21, {"StampaOtprOmra", true}},
        {22, {"StampaOtprKalkMPOmra", true}},
        {29, {"StampaPotvrdeMeso", true}},
        {31, {"KnjiznoOdobrenje", true}},
        {32, {"StampaZapisHasap", true}},
        {33, {"SpecifikacijaOtpremnica", false}},
    };
    const auto it = clanovi.constFind(index);
    return it == clanovi.constEnd() ? nullptr : &it.value();
}

void pokreni(Faktura& f, const QString& clan, const QVariant& arg)
{
    static const QHash<QString, std::function<void(Faktura&, const QVariant&)>> clanovi{
        {QStringLiteral("Storno"), [](Faktura& f, const QVariant&) { f.Storno(); }},
        {QStringLiteral("FaktureDet"), [](Faktura& f, const QVariant&) { f.FaktureDet(); }},
        {QStringLiteral("FaktureSetup"), [](Faktura& f, const QVariant&) { f.FaktureSetup(); }},
        {QStringLiteral("FakturisiOtp"), [](Faktura& f, const QVariant&) { f.FakturisiOtp(); }},
        {QStringLiteral("NapraviKalkMp"), [](Faktura& f, const QVariant&) { f.NapraviKalkMp(); }},
        {QStringLiteral("KopijaFakt"), [](Faktura& f, const QVariant&) { f.KopijaFakt(); }},
        {QStringLiteral("FPovrat"), [](Faktura& f, const QVariant&) { f.FPovrat(); }},
        {QStringLiteral("FAsort"), [](Faktura& f, const QVariant&) { f.FAsort(); }},
        {QStringLiteral("KopirajNaKnjF"), [](Faktura& f, const QVariant& a) { f.KopirajNaKnjF(a.toString()); }},
        {QStringLiteral("KontrolaFaktura"), [](Faktura& f, const QVariant&) { f.KontrolaFaktura(); }},
        {QStringLiteral("KreirajIzPorudzbe"), [](Faktura& f, const QVariant&) { f.KreirajIzPorudzbe(); }},
        {QStringLiteral("NapraviKonsignaciju"), [](Faktura& f, const QVariant&) { f.NapraviKonsignaciju(); }},
        {QStringLiteral("Ambalaza"), [](Faktura& f, const QVariant&) { f.Ambalaza(); }},
        {QStringLiteral("StampaOtprOmra"), [](Faktura& f, const QVariant&) { f.StampaOtprOmra(); }},
        {QStringLiteral("StampaOtprKalkMPOmra"), [](Faktura& f, const QVariant&) { f.StampaOtprKalkMPOmra(); }},
        {QStringLiteral("StampaPotvrdeMeso"), [](Faktura& f, const QVariant&) { f.StampaPotvrdeMeso(); }},
        {QStringLiteral("KnjiznoOdobrenje"), [](Faktura& f, const QVariant&) { f.KnjiznoOdobrenje(); }},
        {QStringLiteral("StampaZapisHasap"), [](Faktura& f, const QVariant& a) { f.StampaZapisHasap(a.toDate()); }},
        {QStringLiteral("SpecifikacijaOtpremnica"),
         [](Faktura& f, const QVariant& a) { f.SpecifikacijaOtpremnica(a.toString()); }},
        {QStringLiteral("Stampa"), [](Faktura& f, const QVariant&) { f.Stampa(); }},
        {QStringLiteral("Knjizi"),
         [](Faktura& f, const QVariant& a) {
             QList<qint32> brojevi;
             for (const QVariant& b : a.toList())
                 brojevi << b.toInt();
             f.Knjizi(brojevi);
         }},
        {QStringLiteral("ExportUExcel"), [](Faktura& f, const QVariant& a) { f.ExportUExcel(a.toBool()); }},
    };
    if (const auto it = clanovi.constFind(clan); it != clanovi.constEnd())
        (*it)(f, arg);
}

// The grid holds the focus itself or through its view.
bool aktivna(QWidget* fokus, QWidget* kontrola)
{
    return fokus && (fokus == kontrola || kontrola->isAncestorOf(fokus));
}

bool imaRedova(const ado::Recordset* rs)
{
    return rs && rs->isOpen() && rs->recordCount() > 0 && !rs->eof() && !rs->bof();
}

} // namespace

void frmFaktura::mnuRac_Click(int Index)
{
    if (Index < 0 || Index >= int(mnuRac.size()) || mnuRac[size_t(Index)]->isSeparator())
        return;
    // The menu is closed while a document is edited and an entry may be
    // switched off by the menu right: a call from elsewhere obeys the same.
    if (Navigator->formMode() != RecordNavigator::BrowseMode || !mnuRacun->isEnabled()
        || !mnuRac[size_t(Index)]->isEnabled() || !mnuRac[size_t(Index)]->isVisible())
        return;
    Faktura* f = pripremiCFakturu();
    auto clan = [this, f](const QString& ime, const QVariant& arg = {}) {
        if (pozivClana)
            pozivClana(*f, ime, arg);
        else
            pokreni(*f, ime, arg);
    };
    switch (Index) {
    case 0: StampajRacun(); return;
    case 13: UpisRabata(); return;
    case 15: StampaDeklaracija(); return;
    case 17: ZapisnikODostavi(); return;
    case 23:
        if (app::opcije().OpcijaOmra)
            ZbirneFaktureZaMesec();
        else
            NapraviFaktureZaPeriod();
        return;
    case 24: UvozSaTerminala(); return;
    case 26: PosaljiNaKasu(); return;
    case 28: PosaljiRacun(); return;
    case 30: ZbirnaOtpremnicaDiskont(); return;
    default: break;
    }
    const ClanMenija* c = clanMenija(Index);
    if (!c)
        return;
    if (c->brojStampe) {
        lPovratniBroj = lBrojRacuna;
        f->setRacunBr(lBrojRacuna);
    }
    QVariant arg;
    if (Index == 11)
        arg = txtZagl[0]->text();
    else if (Index == 32)
        arg = imaRedova(rs0.get()) ? rs0->value(QStringLiteral("Datum")).toDate() : QDate();
    else if (Index == 33)
        arg = imaRedova(rs0.get()) ? MojModul::NzTekst(rs0->value(QStringLiteral("Dokument"))) : QString();
    clan(QString::fromLatin1(c->ime), arg);
}

void frmFaktura::mnuSif_Click(int Index)
{
    switch (Index) {
    case 0: {
        if (aktivna(focusWidget(), grdStavke) && grdStavke->allowAddNew() && grdStavke->allowUpdate()
            && grdStavke->currentColumn() == 0) {
            if (!(txtArtikal->isEnabled() && txtArtikal->isVisible()))
                Module1::PrikaziUnosArtikla(this, 0, bUsluge);
            txtArtikal->setFocus();
        }
        Module1::PrikaziStanjeArtikla(QVariant(), lPromena == 225 ? txtObjekat->text() : QString());
        return;
    }
    case 1:
        if (auto* p = master::cPartner() ? master::cPartner() : master::napraviCPartner())
            p->Trazi(QString());
        return;
    case 3:
        if (auto* p = master::cPartner() ? master::cPartner() : master::napraviCPartner())
            p->Prikaz(QString());
        return;
    case 4: {
        QWidget* fokus = focusWidget();
        if (aktivna(fokus, grid))
            MojModulGrid::UkljuciFilterGrida(false, grid, rs0.get());
        else if (aktivna(fokus, grdStavke))
            MojModulGrid::UkljuciFilterGrida(false, grdStavke, Rs1.get());
        else
            app::otvoriFormu(QStringLiteral("frmTrazenje"), {QVariant::fromValue(static_cast<QObject*>(this))}, true);
        return;
    }
    default: return;
    }
}

void frmFaktura::StampajRacun()
{
    Faktura* f = pripremiCFakturu();
    lPovratniBroj = lBrojRacuna;
    f->setRacunBr(lBrojRacuna);
    if (pozivClana)
        pozivClana(*f, QStringLiteral("Stampa"), {});
    else
        f->Stampa();
}

void frmFaktura::cmdUpis_Click()
{
    if (!Rs1 || !Rs1->isOpen() || Rs1->recordCount() <= 0) {
        cmdUpis->setEnabled(false);
        return;
    }
    // Posting needs the entry right and a document at rest, whatever the
    // button shows.
    if (!bPravoUnos || Navigator->formMode() != RecordNavigator::BrowseMode || !imaRedova(rs0.get()))
        return;
    Faktura* f = pripremiCFakturu();
    lPovratniBroj = lBrojRacuna;
    QVariantList brojevi;
    if (!grid->selBookmarks().isEmpty())
        brojevi = modRobno::DajOznaceneBrojeve(*rs0, *grid);
    if (pozivClana)
        pozivClana(*f, QStringLiteral("Knjizi"), brojevi);
    else
        pokreni(*f, QStringLiteral("Knjizi"), brojevi);
}

// The buttons are off while a document is entered or changed; a call from
// elsewhere waits for the browse state as well.
void frmFaktura::cmdPdf_Click()
{
    if (Navigator->formMode() == RecordNavigator::BrowseMode)
        PosaljiRacun();
}

void frmFaktura::btnImport_Click()
{
    if (Navigator->formMode() == RecordNavigator::BrowseMode)
        UvozSaTerminala();
}

void frmFaktura::PosaljiRacun()
{
    if (!rs0 || !rs0->isOpen() || rs0->recordCount() <= 0 || rs0->eof() || rs0->bof())
        return;
    MojModul::PosaljiDokument(MojModul::NzTekst(rs0->value(QStringLiteral("Dokument"))), QStringLiteral("VP"));
}

void frmFaktura::UvozSaTerminala()
{
    if (!imaRedova(rs0.get()) || MojModul::NzDaNe(rs0->value(QStringLiteral("Knjizeno"))))
        return;
    MojModul::PokreniProgramZaPopis(lBrojRacuna, qint16(lPromena));
}

void frmFaktura::cmdSelektuj_Click()
{
    auto& alat = MojModulGrid::cGrid();
    alat = GridAlat::napravi();
    if (!alat)
        return;
    alat->setRsGrid(rs0.get());
    alat->setGrdTabela(grid);
    alat->MultiSelekt();
}

void frmFaktura::cmdUExcel_Click()
{
    if (!cFaktura || Navigator->formMode() != RecordNavigator::BrowseMode)
        return;
    if (pozivClana)
        pozivClana(*cFaktura, QStringLiteral("ExportUExcel"), false);
    else
        cFaktura->ExportUExcel(false);
}

void frmFaktura::PosaljiNaKasu()
{
    if (!imaRedova(rs0.get()))
        return;
    if (!MojModul::NzDaNe(rs0->value(QStringLiteral("Knjizeno")))) {
        MojModul::PrikaziPoruku(QStringLiteral("Račun prvo morate proknjižiti"), MsgExclamation);
        return;
    }
    if (MojModul::NzTekst(rs0->value(QStringLiteral("TekstPre"))).left(15) == QLatin1String("POSLATO NA KASU")) {
        // The till has issued its receipt: nothing goes to it again, and a
        // duplicate has no way to the till yet, so either answer ends here.
        MojModul::PrikaziPoruku(QStringLiteral("Paragon blok je već poslat na kasu, nije moguće ponovo slanje. Hoćete "
                                               "li štampu duplikata poslednjeg računa"),
                                MsgYesNo | MsgCritical | MsgDefaultButton2, QStringLiteral("Kasa blok"));
        return;
    }
    if (basPrevInst::AktivirajProzorKase(QStringLiteral("VrkPos - [Kasa]")))
        MojModul::PosaljiKomanduKasi(MojModul::KomandaRacunKasi(lBrojRacuna));
    else
        MojModul::PrenesiRacunNaKasu(lBrojRacuna);
}

void frmFaktura::UpisRabata()
{
    if (!bPravoIzmena || !imaRedova(rs0.get()))
        return;
    if (!Rs1 || !Rs1->isOpen() || Rs1->recordCount() <= 0 || !conn1)
        return;
    // The discount is a change of every line's Rabat, under the same rule
    // as a change in the grid: an invoice whose lines are locked is told so
    // before the user is asked for a discount.
    const QList<ado::RowWrite> izmena{{ado::RowWrite::Kind::Change, {QStringLiteral("Rabat")}}};
    if (!stavkeSmejuUnapred(izmena))
        return;
    QString odgovor = QStringLiteral("0");
    const bool ok = MessageService::instance().inputText(
        QStringLiteral("Unesite procenat rabata koji važi za sve stavke"), QStringLiteral("Rabati"), odgovor);
    QString t = odgovor.trimmed();
    t.replace(u',', u'.');
    const std::optional<Money> rabat = ok && !t.isEmpty() ? Money::parse(t) : std::nullopt;
    if (!rabat) {
        rs0_MoveComplete();
        return;
    }
    if (rabat->isZero())
        return;
    // Every line the invoice shows, or none: the lines are written by key in
    // one transaction and read again from the database afterwards.  The
    // head is held by that transaction from before the first line, so no
    // posting or fiscalisation of another workstation comes in between.
    const std::unique_ptr<ado::Recordset> redovi = Rs1->clone();
    bool uspeh = false;
    db::StavkeKnjizenog::Ishod ishod = db::StavkeKnjizenog::Ishod::Nista;
    {
        ado::Transaction tr(*conn1);
        uspeh = tr.isActive();
        if (uspeh) {
            ishod = praviloStavki().proveri(*conn1, izmena);
            uspeh = ishod == db::StavkeKnjizenog::Ishod::Nista || ishod == db::StavkeKnjizenog::Ishod::UKnjizen;
        }
        for (redovi->moveFirst(); uspeh && !redovi->eof(); redovi->moveNext())
            uspeh = conn1->execute(QStringLiteral("UPDATE %1 SET Rabat = ? WHERE Broj = ? AND RedBroj = ?").arg(Tabela0),
                                   {rabat->toDouble(), redovi->value(QStringLiteral("Broj")),
                                    redovi->value(QStringLiteral("RedBroj"))});
        if (uspeh)
            uspeh = tr.commit();
        else
            tr.rollback();
    }
    // Refused: nothing written, told as the grid tells it, the invoice
    // shown again as stored.
    if (ishod == db::StavkeKnjizenog::Ishod::Odbijeno) {
        conn1->clearErrors();
        stavkeKnjizenogOdbijene();
        return;
    }
    if (!uspeh) {
        praviloStavki().uzmiIshod();
        const QString opis = conn1->lastErrorText();
        conn1->clearErrors();
        MojModul::PrikaziPoruku(QStringLiteral("Rabat nije upisan ni na jednu stavku.\n") + opis, MsgCritical,
                                QStringLiteral("Rabati"));
    }
    // The invoice shown again, its lines and totals read from the database.
    rs0_MoveComplete();
    // A posted invoice that may change now differs from its postings.
    if (uspeh)
        stavkeKnjizenogPosleUpisa();
}

void frmFaktura::StampaDeklaracija()
{
    app::otvoriFormu(QStringLiteral("frmEtiketeVRK.Prikaz"),
                     {QVariant::fromValue(static_cast<QObject*>(rs0.get())), QStringLiteral("Racun")}, true);
}

void frmFaktura::UnosIzAsortimana()
{
    if (MojModul::PrikaziPoruku(QStringLiteral("Unos robe iz asortimana"), MsgYesNo) != MsgYes)
        return;
    Faktura* f = pripremiCFakturu();
    if (pozivClana)
        pozivClana(*f, QStringLiteral("FAsort"), {});
    else
        f->FAsort();
}

void frmFaktura::ZbirnaOtpremnicaDiskont() { MojModul::PokreniIzvestajOtpremnice(); }

} // namespace vrk::invoicing
