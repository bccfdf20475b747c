// What the goods document form does around the navigator's actions: the
// rules that refuse a new document, a header change or a delete; the number,
// key and defaults of a new header and the counters it advances when saved;
// the rights on the lines when they are opened; the answer to a database
// error.  A new header's key check, its row and its counters are written in
// one transaction under the numbering lock, so two workstations never keep
// the same key and a refused save leaves nothing behind.
#include "goods/documents/frmRobno.h"

#include "core/launch/RunControls.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/Counters.h"
#include "db/DocumentNumbers.h"
#include "db/ErrorReport.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "goods/documents/frmRobnoIzbor.h"
#include "goods/posting/clsRobno.h"
#include "goods/posting/PrenosBezPosiljaoca.h"
#include "db/Vrednosti.h"
#include "goods/modRobno.h"
#include "master/doctypes/Promene.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QDate>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

namespace vrk::goods {

namespace {

// vbCritical
constexpr int kKriticno = 16;

bool naRedu(const ado::Recordset* rs)
{
    return rs && rs->isOpen() && !rs->bof() && !rs->eof();
}

// A yes/no column read as the header keeps it: a number, a boolean or Null.
bool da(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return v.toDouble() != 0;
}

} // namespace

void frmRobno::Navigator_BeforeAction(int action)
{
    // A save announced earlier that never came to its end is undone first.
    m_upisNovog.reset();
    switch (action) {
    case RecordNavigator::Save:
        if (naRedu(rs0.get()) && cboPlacanje->currentIndex() >= 0)
            rs0->setValue(QStringLiteral("Placanje"), cboPlacanje->currentData());
        if (odbijPrenosUSvojObjekat()) {
            Navigator->cancelAction();
            break;
        }
        if (rs0 && rs0->editMode() == ado::EditMode::Add && !proveriProtokol())
            Navigator->cancelAction();
        break;
    case RecordNavigator::AddNew:
        if (mPromenaPocetna != 0) {
            mPromena = mPromenaPocetna;
            break;
        }
        // A key pressed in the location box is for the box; "Novi" clicked
        // there begins a document.
        if (QWidget* f = QApplication::focusWidget();
            !Navigator->actionByButton() && f && f->objectName().contains(QLatin1String("Objekat"))) {
            Navigator->cancelAction();
            break;
        }
        if (!bPravoUlaz2) {
            Navigator->cancelAction();
            MojModul::PrikaziPoruku(QStringLiteral("Nemate ovlašćenja za unos novih dokumenata"), kKriticno);
            break;
        }
        // The choice starts from the type of the document shown.
        if (naRedu(rs0.get()))
            mPromena = rs0->value(QStringLiteral("Promena")).toInt();
        {
            frmRobnoIzbor izbor(this);
            mPromena = izbor.IzborPromene(mPromena, nullptr, cObjekat ? cObjekat->Tip() : 0);
        }
        if (mPromena == 0)
            Navigator->cancelAction();
        break;
    case RecordNavigator::Edit:
        // Another document's goods document is changed with that document.
        if (odbijTudjiDokument(false)) {
            Navigator->cancelAction();
            break;
        }
        if (!app::prava().PravoSuperuser && app::opcije().Zabrana && bImaKnjizeno && naRedu(rs0.get())
            && da(rs0->value(QStringLiteral("Knjizeno")))) {
            Navigator->cancelAction();
            app::statusText(QStringLiteral("IZMENE PROKNJIŽENIH DOKUMENATA NISU DOZVOLJENE"));
        }
        break;
    case RecordNavigator::Lines:
        // Another document's goods document is changed with that document.
        if (Navigator->formMode() != RecordNavigator::LinesMode && odbijTudjiDokument(false)) {
            Navigator->cancelAction();
            break;
        }
        // Closing the lines closes the document whatever its state: lines
        // changed in a posted document must reach the stock as well.
        // A transfer into its own location stays in line entry: its stock
        // is not rebuilt until the header names another location.
        if (Navigator->formMode() == RecordNavigator::LinesMode) {
            if (odbijPrenosUSvojObjekat()) {
                Navigator->cancelAction();
                break;
            }
            ZakljuciDokument();
        }
        break;
    case RecordNavigator::Delete:
        // The navigator's own delete would look for a row already gone, and
        // the delete right is checked here because the navigator announces
        // the action before it tests its switch.
        Navigator->cancelAction();
        if (bPravoUlaz4 && BrisiDokument())
            ukloniIzListe();
        break;
    case RecordNavigator::Print:
        StampajDokument();
        break;
    default: break;
    }
}

bool frmRobno::odbijPrenosUSvojObjekat()
{
    return odbijDrugiObjekat() || odbijCenuPrijema();
}

bool frmRobno::odbijDrugiObjekat()
{
    if (!naRedu(rs0.get()))
        return false;
    const QString objekat = MojModul::NzTekst(rs0->value(QStringLiteral("Objekat")));
    const QString uObjekat = MojModul::NzTekst(rs0->value(QStringLiteral("U_Objekat")));
    const qint32 promena = MojModul::NzCeo(rs0->value(QStringLiteral("Promena")));
    if (conRobno && prenosIzmedjuMagacina(*conRobno, promena, objekat, uObjekat)) {
        MojModul::PrikaziPoruku(porukaPrenosIzmedjuMagacina(objekat, uObjekat), kKriticno);
        return true;
    }
    // A shop keeps its goods at selling prices with VAT and holds their
    // margin and VAT on its own accounts, which only the retail costing
    // from a warehouse works out: an output into another location would
    // bring them in at the sender's value and leave the sender's margin
    // behind.  Goods go into a shop by that costing.
    if (promena == 233 && conRobno && !uObjekat.isEmpty()) {
        master::Objekat drugi(conRobno.get());
        drugi.setObjekat(uObjekat);
        if (drugi.ObjekatOk && drugi.Tip() == 3) {
            MojModul::PrikaziPoruku(
                QStringLiteral("Objekat %1 je prodavnica: robu iz objekta %2 u prodavnicu prenosi \"Kalkulacija MP iz "
                               "magacina\" (vrsta 107), upisana u prodavnici %1, koja sama izdaje robu iz objekta %2. "
                               "U polje \"U Objekat\" upišite magacin u koji se roba prenosi.")
                    .arg(uObjekat, objekat),
                kKriticno);
            return true;
        }
    }
    // A return from a shop typed here would take nothing off the shop's
    // stock while its posting credits the shop's account: goods come back
    // from a shop by its own transfer costing, which makes this receipt.
    if (promena == 131 && conRobno && !uObjekat.isEmpty()) {
        master::Objekat drugi(conRobno.get());
        drugi.setObjekat(uObjekat);
        if (drugi.ObjekatOk && drugi.Tip() == 3) {
            MojModul::PrikaziPoruku(
                QStringLiteral("Objekat %1 je prodavnica: robu iz prodavnice u objekat %2 prenosi \"Prenos iz prodavnice "
                               "u magacin\" (vrsta 111), upisan u prodavnici %1, koji sam pravi ovaj prijem. U polje "
                               "\"Iz Objekta\" upišite potrošačko mesto sa kojeg se roba vraća.")
                    .arg(uObjekat, objekat),
                kKriticno);
            return true;
        }
    }
    const bool bezDrugog = uObjekat.isEmpty() && imaDrugiObjekat(promena);
    if (!bezDrugog && !prenosUSvojObjekat(objekat, uObjekat))
        return false;
    // The type's own flag tells a transfer; another document may name its
    // location there without moving goods.  The box is shown only for it.
    master::Promene vrsta(conRobno.get());
    vrsta.setPromena(promena);
    if (!vrsta.PromenaOK() || !vrsta.Interni())
        return false;
    if (bezDrugog) {
        MojModul::PrikaziPoruku(porukaPrenosBezDrugogObjekta(promena, MojModul::NzTekst(rs0->value(QStringLiteral("Dokument")))),
                                kKriticno);
        // The box the message names takes the focus where it can be typed.
        if (txtObjekat1->isVisible() && txtObjekat1->isEnabled() && Navigator->formMode() == RecordNavigator::EntryMode)
            txtObjekat1->setFocus();
        return true;
    }
    // The box is captioned by the form's side (PostaviZaglavlje).
    MojModul::PrikaziPoruku(porukaPrenosUSvojObjekat(objekat, bUlaz), kKriticno);
    return true;
}

bool frmRobno::proveriProtokol()
{
    if (!conRobno)
        return false;
    m_upisNovog = std::make_unique<ado::Transaction>(*conRobno);
    if (!m_upisNovog->isActive() || !db::lockNumbering(*conRobno)) {
        MojModul::PrijaviGresku(QStringLiteral("frmRobno.BeforeAction"), 0,
                                QStringLiteral("Dokument nije upisan, brojač protokola je zauzet"), true, true,
                                conRobno.get());
        m_upisNovog.reset();
        return false;
    }
    // Another workstation may have saved the same key since this row was added.
    if (mProtokol <= 0 || MojModul::PostojiProtokol(mProtokol, conRobno.get())) {
        const qint32 slobodan = MojModul::MaxProtokol(conRobno.get());
        if (slobodan <= 0) {
            m_upisNovog.reset();
            return false;
        }
        mProtokol = slobodan;
        rs0->setValue(QStringLiteral("Protokol"), mProtokol);
    }
    return true;
}

void frmRobno::upisiBrojace()
{
    const qint32 promena = rs0 ? rs0->value(QStringLiteral("Promena")).toInt() : mPromena;
    const QString kolona = promena < 200 ? QStringLiteral("Ulaz") : QStringLiteral("Izlaz");
    if (!conRobno)
        return;
    bool ok = MojModul::DajBrojacAutoincrement(QStringLiteral("Protokol"), *conRobno, true, mProtokol) > 0
              && MojModul::DajBrojacAutoincrement(kolona, *conRobno, true, 0) > 0;
    if (m_upisNovog)
        ok = ok && m_upisNovog->commit();
    m_upisNovog.reset();
    if (ok)
        return;
    // The header went back with the counters: the list shows what is stored.
    MojModul::PrijaviGresku(QStringLiteral("frmRobno.AfterAction"), 0, QStringLiteral("Dokument nije upisan"), true,
                            true, conRobno.get());
    rs0->requery();
    if (rs0->recordCount() > 0)
        rs0->moveLast();
}

void frmRobno::noviDokument()
{
    const auto& op = app::opcije();
    bool upis = false;
    qint32 broj = 0;
    mProtokol = MojModul::DajBrojacAutoincrement(QStringLiteral("Protokol"), *conRobno, false, 0);
    const QString dokument = MojModul::DajBrojDokumenta(mPromena, QString(), *conRobno, upis, broj, rs0.get(), true);
    auto postavi = [this](const char* kolona, const QVariant& v) { rs0->setValue(QLatin1String(kolona), v); };
    postavi("Dokument", dokument);
    postavi("Datum", QDate::currentDate());
    postavi("Objekat", txtObjekat->text().trimmed());
    postavi("Broj", mProtokol);
    postavi("Protokol", mProtokol);
    postavi("BrFakture", QVariant());
    postavi("DatumFakture", QVariant());
    postavi("U_Objekat", QVariant());
    postavi("Promena", mPromena);
    postavi("Partner", QStringLiteral("0000"));
    postavi("Iznos", QVariant::fromValue(Money()));
    postavi("IznosPDV", QVariant::fromValue(Money()));
    postavi("IznosPDV2", QVariant::fromValue(Money()));
    if (op.PdvAktivan) {
        postavi("StopaPDV", QVariant::fromValue(op.Stopa));
        postavi("StopaPDV2", QVariant::fromValue(op.Stopa2));
        postavi("TipuPDV", 0);
        postavi("TipkPDV", 0);
    }
    Navigator->showCurrentRow();
}

void frmRobno::zatvoriStavke()
{
    grdStavke->setModel(nullptr);
    m_modelStavke.reset();
    ocistiZbirove();
    if (rs1 && rs1->isOpen())
        rs1->close();
}

void frmRobno::ponoviRed()
{
    if (naRedu(rs0.get()))
        rs0_MoveComplete();
}

void frmRobno::dozvoleStavki()
{
    const bool superuser = app::prava().PravoSuperuser;
    const bool zabrana = app::opcije().Zabrana;
    bool uFinansijskom = false;
    if (!superuser && naRedu(rs0.get())) {
        bool greska = false;
        // A ledger that cannot be read counts as posted: nothing is opened on a guess.
        uFinansijskom = modRobno::PostojiUFinansijskom(rs0->value(QStringLiteral("Protokol")).toInt(), &greska)
                        || greska;
    }
    const bool knjizen = bImaKnjizeno && naRedu(rs0.get()) && da(rs0->value(QStringLiteral("Knjizeno")));
    bool dozvoljeno = true;
    if (zabrana && !superuser && uFinansijskom) {
        dozvoljeno = false;
        QApplication::beep();
        app::statusText(QStringLiteral("DOKUMENT JE ZAKLJUCEN I NISU DOZVOLJENE NIKAKVE IZMENE"));
    } else if (zabrana && !superuser && knjizen) {
        dozvoljeno = false;
    }
    // Where the rules leave the permissions as they were, the rights give
    // them: the column layout has switched them off, so that a superuser
    // could otherwise never add a line.
    grdStavke->setAllowAddNew(dozvoljeno && bPravoUlaz2);
    grdStavke->setAllowUpdate(dozvoljeno && bPravoUlaz3);
    grdStavke->setAllowDelete(dozvoljeno && bPravoUlaz4);
}

void frmRobno::vezaBrojevaPartnera(bool vezani)
{
    // The partner's numbers come from the partner table through the list's
    // join: shown while browsing, typed freely while a header is entered.
    if (vezani) {
        txtZagl[11]->clear();
        txtZagl[12]->clear();
        Navigator->bindControl(txtZagl[11], QStringLiteral("PIB"));
        Navigator->bindControl(txtZagl[12], QStringLiteral("RegBroj"));
    } else {
        Navigator->unbindControl(txtZagl[11]);
        Navigator->unbindControl(txtZagl[12]);
    }
}

void frmRobno::Navigator_AfterAction(int action)
{
    // The list's tab while a document is entered or its lines are open would
    // show the list under them, and a click there would leave the line
    // being typed: the tabs wait for browsing, as in the other documents.
    tbsOpcije->setEnabled(Navigator->formMode() == RecordNavigator::BrowseMode);
    prikaziNazivPartnera(false);
    switch (action) {
    case RecordNavigator::Save: {
        vezaBrojevaPartnera(true);
        const bool bioNov = bNoviDokument;
        if (bNoviDokument)
            upisiBrojace();
        bNoviDokument = false;
        ponoviRed();
        // The other location's side of a delivery note typed alone: told in
        // a box when the document is first saved, on the status line after.
        if (const QString n = napomenaDrugeStrane(); !n.isEmpty()) {
            app::statusText(n);
            if (bioNov)
                MojModul::PrikaziPoruku(n, MsgOkOnly | MsgInformation);
        }
        break;
    }
    case RecordNavigator::Cancel:
        m_upisNovog.reset();
        vezaBrojevaPartnera(true);
        bNoviDokument = false;
        ponoviRed();
        break;
    case RecordNavigator::AddNew:
        bNoviDokument = true;
        if (!rs0 || rs0->editMode() == ado::EditMode::None)
            return;
        if (cPromena)
            cPromena->setPromena(mPromena);
        vezaBrojevaPartnera(false);
        PostaviZaglavlje();
        noviDokument();
        zatvoriStavke();
        prikaziNazivPartnera(true);
        // The name label of a new partner may add a row the header was not
        // laid out for: laid out again, no box is squeezed below its text.
        visinaZaglavlja();
        // The new document starts at its number, or where the header's tab
        // order goes on from it when the number is not to be typed.
        for (QWidget* w : {static_cast<QWidget*>(txtZagl[0]), static_cast<QWidget*>(txtZagl[1])})
            if (w && w->isVisible() && w->isEnabled()) {
                w->setFocus();
                break;
            }
        break;
    case RecordNavigator::Edit:
        vezaBrojevaPartnera(false);
        zatvoriStavke();
        break;
    case RecordNavigator::Lines:
        if (Navigator->formMode() == RecordNavigator::LinesMode) {
            zapamtiArtikle();
            dozvoleStavki();
        } else {
            // Closed lines are read only again until they are opened.
            grdStavke->setAllowAddNew(false);
            grdStavke->setAllowUpdate(false);
            grdStavke->setAllowDelete(false);
            ponoviRed();
        }
        break;
    default: break;
    }

    const bool pregled = Navigator->formMode() == RecordNavigator::BrowseMode;
    if (pregled && action != RecordNavigator::Cancel && promenaReda() == 233)
        KopijaDokumentauUlaz();
    // A transfer typed here as its receipt gets its sending side the same
    // way, in whichever window it is typed or changed (the one that lists
    // every type as well).
    if (pregled && action != RecordNavigator::Cancel && action != RecordNavigator::Delete
        && (promenaReda() == 127 || promenaReda() == 133))
        ParniIzlazPrenosa();
    // A saved kitchen dispatch gets its copy in the other bookkeeping; the
    // copy checks the type the form was opened for itself.
    if (pregled && (action == RecordNavigator::Save || action == RecordNavigator::AddNew))
        KopijaDokumentau05();
    cmdKnjizi->setEnabled(pregled && naRedu(rs0.get()));
    cmdZtr->setEnabled(pregled);
    // A document saved at another location than the list's stays in view.
    if (pregled && action == RecordNavigator::Save)
        pratiDokumentUListi();
}

void frmRobno::Navigator_ActionError(const QString& code, const QString& description)
{
    // Whatever the failed action wrote in the save's transaction goes back.
    m_upisNovog.reset();
    // The server answers a broken rule with 42000; our databases report a
    // duplicate or missing key with 23000.
    if (code == QLatin1String("42000") || code == QLatin1String("23000"))
        MojModul::PrikaziPoruku(QStringLiteral("Baza podataka vraća grešku ograničenja: ") + description);
    else
        MojModul::PrikaziPoruku(QStringLiteral("Greska ") + code + u' ' + description, kKriticno);
}

} // namespace vrk::goods
