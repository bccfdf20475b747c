// What the invoice form does around its navigator's actions: a new head
// takes the defaults and proposed numbers of its type, a save fixes the
// final numbers under the numbering lock in the transaction that writes the
// head and the table counter, a change or delete of a posted invoice is
// checked, the lines are opened with the user's rights and the locks of a
// posted, fiscalised or ordered invoice, and the buttons follow the state.
#include "invoicing/documents/frmFaktura.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/Counters.h"
#include "db/DocumentNumbers.h"
#include "db/ErrorReport.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/SacuvaneStavke.h"
#include "db/Vrednosti.h"
#include "goods/modRobno.h"
#include "invoicing/engine/BrojDiskonta.h"
#include "invoicing/engine/Faktura.h"
#include "invoicing/engine/NovaGlava.h"
#include "master/doctypes/Promene.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <exception>
#include <utility>

namespace vrk::invoicing {

namespace {

const QString kNeispravanBroj = QStringLiteral("Nije pravilno unet broj dokumenta");
const QString kFiskalizovan = QStringLiteral("DOKUMENT JE FISKALIZOVAN I ZAKLJUCEN I NISU DOZVOLJENE IZMJENE");

QString statusPanela()
{
    app::StatusPanel* p = app::statusPanel();
    return p ? p->text() : QString();
}

void izaberi(QComboBox* c, int vrednost)
{
    const int i = c->findData(vrednost);
    c->setCurrentIndex(i);
}

} // namespace

bool frmFaktura::zaglavljeNaRedu() const
{
    return rs0 && rs0->isOpen() && !rs0->bof() && !rs0->eof();
}

// ---- numbers -------------------------------------------------------------------

QString frmFaktura::sufiksPutnika() const
{
    if (!rsPutnici || !rsPutnici->isOpen() || rsPutnici->recordCount() <= 0 || rsPutnici->bof() || rsPutnici->eof()
        || !rsPutnici->field(QStringLiteral("Sufiks")).isValid())
        return {};
    const QVariant s = rsPutnici->value(QStringLiteral("Sufiks"));
    return s.isNull() ? QString() : u'/' + s.toString();
}

QString frmFaktura::brojUSeriji(QString& prefiks)
{
    // The engine numbers on the form's connection; bound once, it is not
    // bound again while the numbering lock is held.
    Faktura* f = cFaktura ? cFaktura.get() : pripremiCFakturu();
    if (!f)
        return {};
    bool prazna = false;
    qint32 tip = lPromena;
    // Numbers of any type count as taken: the head table holds one document
    // under each number.
    const QString broj = f->NoviBroj(prefiks, tip, &prazna, true);
    if (broj.isEmpty())
        return {};
    // The first number of a series carries no salesman's suffix.
    return prazna ? broj : broj + sufiksPutnika();
}

bool frmFaktura::zapamtiBrojac(qint32 broj)
{
    // A table without its counter row gets one started at its highest Broj
    // first, and that call stores the highest, not the number asked: the
    // number is stored again once the row is there.
    qint32 b = broj;
    qint32 upisan = MojModul::DajBrojacTabele(Tabela00, *conn1, true, b, QStringLiteral("BROJ"));
    if (upisan > 0 && upisan != broj) {
        b = broj;
        upisan = MojModul::DajBrojacTabele(Tabela00, *conn1, true, b, QStringLiteral("BROJ"));
    }
    return upisan == broj;
}

QString frmFaktura::DajBrojSaPrefiksom(QString& prefiks)
{
    const int sirina = std::max<int>(cPromene ? cPromene->duzina() : 0, 4);
    prefiks = prefiks.left(3);
    if (prefiks.trimmed().isEmpty()) {
        QString odgovor = cPromene ? cPromene->Prefiks() : QString();
        const bool ok = MessageService::instance().inputText(QStringLiteral("Unesite prefiks za broj dokumenta"),
                                                             QStringLiteral("Broj Dokumenta"), odgovor);
        if (!ok || odgovor.trimmed().isEmpty()) {
            app::statusText(kNeispravanBroj);
            return QStringLiteral("000000000").left(std::min(sirina, 9));
        }
        prefiks = odgovor;
    }
    return brojUSeriji(prefiks);
}

QString frmFaktura::DajBrojDiskonta()
{
    if (!conn1 || !conn1->ensureOpen())
        return {};
    return BrojDiskonta(*conn1, lPromena, app::opcije().OpcijaPluva);
}

// ---- before an action ----------------------------------------------------------------

void frmFaktura::Navigator_PreAkcije(int akcija)
{
    const app::Opcije& o = app::opcije();
    const bool superuser = app::prava().PravoSuperuser;
    switch (akcija) {
    case RecordNavigator::Save: {
        if (!zaglavljeNaRedu())
            return;
        const bool novi = noviRed();
        if (!(novi ? bPravoUnos : bPravoIzmena) && !superuser) {
            app::statusText(novi ? QStringLiteral("Nemate pravo unosa dokumenta")
                                 : QStringLiteral("Nemate pravo izmene dokumenta"));
            Navigator->cancelAction();
            return;
        }
        if (cboPlacanje->currentIndex() >= 0)
            rs0->setValue(QStringLiteral("Placanje"), cboPlacanje->currentData());
        if (o.OpcijaOmra && MojModul::NzCeo(rs0->value(QStringLiteral("Promena"))) == 231
            && cboTipPovrata->currentIndex() >= 0 && rs0->field(QStringLiteral("TipPovrataId")).isValid())
            rs0->setValue(QStringLiteral("TipPovrataId"), cboTipPovrata->currentData());
        const QString godina = app::appState().Godina;
        const QDate datum = MojModul::NzDatum(rs0->value(QStringLiteral("Datum")));
        if (!datum.isValid() || QString::number(datum.year()) != godina) {
            Navigator->cancelAction();
            MojModul::PrikaziPoruku(QStringLiteral("Neispravan datum! Datum mora biti u godini ") + godina,
                                    MsgExclamation, QStringLiteral("Greška kod unosa"));
            return;
        }
        if (novi && !upisiNoviRed())
            Navigator->cancelAction();
        return;
    }
    case RecordNavigator::AddNew: {
        // The location box and list set the list's filter: a new head is
        // not begun from them by a key. "Novi" clicked leaves the keyboard
        // in the box the user typed the location in, and begins one.
        QWidget* fokus = QApplication::focusWidget();
        if (!Navigator->actionByButton() && fokus && fokus->objectName().contains(QLatin1String("Objekat")) && rs0
            && rs0->isOpen())
            Navigator->cancelAction();
        return;
    }
    case RecordNavigator::Edit: {
        if (superuser || !zaglavljeNaRedu())
            return;
        if (bPravoIzmena)
            return;
        // Without the change right nothing is changed; a posted invoice in
        // the ledger says so in its own words.
        if (MojModul::NzDaNe(rs0->value(QStringLiteral("Knjizeno")))
            && modRobno::PostojiUFinansijskom(MojModul::NzCeo(rs0->value(QStringLiteral("Protokol")))))
            app::statusText(QStringLiteral("IZMENE PROKNJIŽENIH DOKUMENATA NISU DOZVOLJENE"));
        else
            app::statusText(QStringLiteral("Nemate pravo izmene dokumenta"));
        Navigator->cancelAction();
        return;
    }
    case RecordNavigator::Delete: {
        if (!zaglavljeNaRedu()) {
            Navigator->cancelAction();
            return;
        }
        if (!bPravoBrisanje && !superuser) {
            app::statusText(QStringLiteral("Nemate pravo brisanja dokumenta"));
            Navigator->cancelAction();
            return;
        }
        Faktura* f = pripremiCFakturu();
        f->setRacunBr(lBrojRacuna);
        m_akcijaOtkazana = false;
        if (!f->BrisiRacun()) {
            const QString t = QStringLiteral("RAČUN NIJE IZBRISAN ZBOG OGRANIČENJA ILI GREŠKE");
            app::statusText(t);
            MojModul::PrikaziPoruku(t, MsgInformation, QStringLiteral("Upozorenje"));
            Navigator->cancelAction();
            return;
        }
        // A storno or a forced deletion has been done by the engine, which
        // stopped the navigator's own deletion.
        if (m_akcijaOtkazana)
            return;
        Navigator->cancelAction();
        brisiRacun();
        return;
    }
    case RecordNavigator::Lines: {
        if (!bPorudzba || Navigator->formMode() == RecordNavigator::LinesMode || !zaglavljeNaRedu())
            return;
        if (MojModul::NzTekst(rs0->value(QStringLiteral("Porudzba"))).isEmpty())
            return;
        if (Rs1 && Rs1->isOpen() && Rs1->recordCount() > 0) {
            const int odgovor = MojModul::PrikaziPoruku(
                QStringLiteral("Da li zelite dodavanje artikala iz porudžbe ili izmenu unetih stavki"), MsgYesNoCancel,
                QStringLiteral("Unos robe sa porudžbe"), QStringLiteral("Porudžbe;Stavke;Odustani"));
            // "Stavke" and "Odustani" open the lines as they are.
            if (odgovor != MsgYes)
                return;
        }
        StavkeIzPorudzbe();
        rs0_MoveComplete();
        return;
    }
    default:
        return;
    }
}

bool frmFaktura::upisiNoviRed()
{
    const app::Opcije& o = app::opcije();
    const bool serije = o.OpcijaOmra || o.OpcijaDelmir;
    // The questions come before the numbering lock, which no one waits on
    // while a box is open.
    if (!KontrolaKredita())
        return false;
    QString dokument = MojModul::NzTekst(rs0->value(QStringLiteral("Dokument")));
    while (dokument.endsWith(u' '))
        dokument.chop(1);
    QString prefiks;
    bool izSerije = false;
    if (dokument.isEmpty() && serije) {
        const QString nule = DajBrojSaPrefiksom(prefiks);
        // The prefix asked for: numbered under the lock below.  No prefix:
        // the zeros stand as the number typed.
        if (!prefiks.trimmed().isEmpty())
            izSerije = true;
        else
            dokument = nule;
    } else if (dokument.size() == 1) {
        prefiks = dokument;
        izSerije = true;
    }
    if (!pripremiCFakturu())
        return false;

    auto neispravanBroj = [] {
        app::statusText(kNeispravanBroj);
        MojModul::PrikaziPoruku(kNeispravanBroj, MsgExclamation, QStringLiteral("Greška kod unosa"));
        return false;
    };
    auto greska = [this] {
        MojModul::PrikaziPoruku(QStringLiteral("Greška u pristupu podacima. ") + conn1->lastErrorText(), 0);
        return false;
    };

    // Broj, Dokument, the head and the table counter: all or nothing,
    // under the lock, so two workstations never take the same numbers.
    // A series number is given under the lock, from its prefix.
    const bool diskont = MojModul::NzDaNe(rs0->value(QStringLiteral("Diskont")));
    if (izSerije)
        rs0->setValue(QStringLiteral("Dokument"), QString());
    else
        rs0->setValue(QStringLiteral("Dokument"), dokument);
    sObjekatDokumenta = MojModul::NzTekst(rs0->value(QStringLiteral("Objekat")));
    bool prviZauzet = true;
    NovaGlava g;
    g.tabela = Tabela00;
    g.sledeciBroj = [&](const QString& zauzet) -> QString {
        if (zauzet.isEmpty()) {
            if (izSerije)
                return brojUSeriji(prefiks);
            bool upis = false;
            qint32 b = 0;
            const QString broj = MojModul::DajBrojDokumenta(lPromena, QString(), *conn1, upis, b, rs0.get(), false);
            return broj.isEmpty() ? broj : broj + sufiksPutnika();
        }
        // A taken number: the next of its series, of the discount numbers,
        // or of the location.
        const bool prvi = std::exchange(prviZauzet, false);
        if (serije) {
            QString p = zauzet.left(1);
            return prvi ? brojUSeriji(p) : QString();
        }
        if (diskont)
            return prvi ? DajBrojDiskonta() : SledeciBrojDiskonta(zauzet);
        QString p = sObjekatDokumenta;
        return prvi ? brojUSeriji(p) : QString();
    };
    switch (upisiNovuGlavu(*conn1, *rs0, g)) {
    case IshodGlave::Upisana:
        lBrojRacuna = g.broj;
        Navigator->showCurrentRow();
        // The save before, whose answer was lost, had stood.
        if (conn1->alreadySaved())
            MojModul::PrikaziPoruku(conn1->lastErrorText(), MsgInformation);
        return true;
    case IshodGlave::BezBroja:
        if (izSerije)
            rs0->setValue(QStringLiteral("Dokument"), prefiks);
        return neispravanBroj();
    case IshodGlave::Odbijena: {
        if (izSerije)
            rs0->setValue(QStringLiteral("Dokument"), prefiks);
        const QString kod = !g.greska.sqlState.isEmpty() ? g.greska.sqlState : QString::number(g.greska.number);
        Navigator_Greska(kod, g.greska.description, QString::number(g.greska.number));
        return false;
    }
    case IshodGlave::Greska:
        break;
    }
    if (izSerije)
        rs0->setValue(QStringLiteral("Dokument"), prefiks);
    if (rs0->editMode() == ado::EditMode::None) {
        // The head is not in the database although the list shows it.
        MojModul::PrijaviGresku(QStringLiteral("frmFaktura.Navigator"), 0,
                                QStringLiteral("Dokument nije upisan. ") + conn1->lastErrorText(), true, true);
        rs0->requery();
        Navigator->setFormMode(RecordNavigator::BrowseMode);
        Navigator->showCurrentRow();
        bNoviDokument = false;
        return false;
    }
    return greska();
}

bool frmFaktura::brisiRacun()
{
    const bool obrisan = obrisiGlavuSaStavkama(*conn1, *rs0, Tabela0);
    if (obrisan)
        Navigator->setFormMode(RecordNavigator::BrowseMode);
    Navigator->showCurrentRow();
    if (obrisan)
        Navigator_PosleAkcije(RecordNavigator::Delete);
    return obrisan;
}

// ---- after an action ----------------------------------------------------------------

void frmFaktura::zatvoriStavke()
{
    if (Rs1 && Rs1->isOpen()) {
        grdStavke->setModel(nullptr);
        m_modelStavke.reset();
        Rs1->close();
    }
}

void frmFaktura::vratiPibPolja()
{
    Navigator->bindControl(txtZagl[9], QStringLiteral("PIB"));
    Navigator->bindControl(txtZagl[10], QStringLiteral("RegBroj"));
}

void frmFaktura::noviRedPodrazumevano()
{
    if (!zaglavljeNaRedu())
        return;
    const app::Opcije& o = app::opcije();
    for (int i : {9, 10}) {
        Navigator->unbindControl(txtZagl[size_t(i)]);
        txtZagl[size_t(i)]->clear();
    }
    lPromena = lPromenaForme;
    qint32 najveci = 0;
    lBrojRacuna = MojModul::DajBrojacTabele(Tabela00, *conn1, false, najveci, QStringLiteral("BROJ"));
    sObjekatDokumenta = !Navigator->isBound(txtObjekat) ? txtObjekat->text() : app::konfiguracija().PodrazumevaniObjekat;
    if (MojModul::PostojiBroj(*conn1, Tabela00, lBrojRacuna))
        lBrojRacuna = MojModul::DajSledeciBroj(*conn1, Tabela00);
    // A box bound to the list shows the new row's empty location.
    const QString objekat = txtObjekat->text().isEmpty() ? sObjekatDokumenta : txtObjekat->text();
    if (cObjekat && objekat != cObjekat->objekat())
        cObjekat->setObjekat(objekat);
    bFiskalizovano = false;

    postaviPolje(QStringLiteral("Dokument"), QString());
    postaviPolje(QStringLiteral("Datum"), danasZaTest.isValid() ? danasZaTest : QDate::currentDate());
    postaviPolje(QStringLiteral("Objekat"), sObjekatDokumenta);
    postaviPolje(QStringLiteral("Broj"), lBrojRacuna);
    postaviPolje(QStringLiteral("Promena"), lPromena);
    postaviPolje(QStringLiteral("Putnik"), o.OpcijaOmra ? QStringLiteral("000") : QStringLiteral("00"));
    postaviPolje(QStringLiteral("Partner"), QStringLiteral("0000"));
    postaviPolje(QStringLiteral("Operater"), int(app::appState().KorisnikId));
    postaviPolje(QStringLiteral("Placeno"), 0);
    postaviPolje(QStringLiteral("Placanje"), 1);
    postaviPolje(QStringLiteral("Diskont"), 0);
    postaviPolje(QStringLiteral("Dana"), 0);
    postaviPolje(QStringLiteral("Iznos"), QVariant::fromValue(Money()));
    if (cArt && cArt->Cenovnik() && !lblCenovnik->isHidden())
        postaviPolje(QStringLiteral("CenovnikID"), cArt->CenovnikID());
    postaviPolje(QStringLiteral("SaPorezom"), 1);
    postaviPolje(QStringLiteral("TipkPDV"), 1);
    postaviPolje(QStringLiteral("TipuPDV"), 1);
    lblKupac[1]->clear();

    const QString sufiks = sufiksPutnika();
    auto brojTipa = [this](const QString& obj, const QString& prefiksObjekta, const QString& dodatak) {
        bool upis = false;
        qint32 b = 0;
        const QString broj = MojModul::DajBrojDokumenta(lPromena, obj, *conn1, upis, b, rs0.get(), false, prefiksObjekta);
        return broj.isEmpty() ? broj : broj + dodatak;
    };
    const bool brojacObjekta = cObjekat && cObjekat->BrojacObjekat() && o.BrojacObjekatPrefix;
    auto poObjektu = [&] {
        return brojacObjekta ? brojTipa(txtObjekat->text(), cObjekat->Prefiks(), sufiks) : brojTipa({}, {}, sufiks);
    };
    auto diskont = [this] {
        postaviPolje(QStringLiteral("Dokument"), DajBrojDiskonta());
        postaviPolje(QStringLiteral("Diskont"), 1);
        postaviPolje(QStringLiteral("Placanje"), 2);
    };
    auto interni = [this](const char* dokument, const char* partner, int tipk, int tipu) {
        if (dokument)
            postaviPolje(QStringLiteral("Dokument"), QLatin1String(dokument));
        // The internal partner as the partner box would take it typed.
        postaviPolje(QStringLiteral("Partner"), master::normalizovanaSifraPartnera(QLatin1String(partner)));
        postaviPolje(QStringLiteral("TipkPDV"), tipk);
        postaviPolje(QStringLiteral("TipuPDV"), tipu);
    };
    if (lPromena == 222) {
        if (o.OpcijaPluva) {
            const int odgovor = MojModul::PrikaziPoruku(QStringLiteral("Unos otprenice za Veleprodaju ili Maloprodaju"),
                                                        MsgYesNo, QStringLiteral("Nova otpremnica"),
                                                        QStringLiteral("Veleprodaja;Maloprodaja"));
            if (odgovor == MsgYes)
                postaviPolje(QStringLiteral("Dokument"),
                             brojTipa(o.BrojacObjekatPrefix ? txtObjekat->text() : QString(), {}, sufiks));
            else
                diskont();
        } else {
            postaviPolje(QStringLiteral("Dokument"), poObjektu());
        }
    } else if (lPromena == 226) {
        if (!o.OpcijaKorvena)
            diskont();
        else
            postaviPolje(QStringLiteral("Dokument"), poObjektu());
    } else if (o.OpcijaOmra || o.OpcijaDelmir) {
        // The final number is given when the head is saved.
        if (o.OpcijaDelmir)
            postaviPolje(QStringLiteral("Dokument"), QStringLiteral("1"));
        if (lPromena == 235)
            interni("M", o.OpcijaOmra ? "4011" : "6601", 3, 1);
        else if (lPromena == 232)
            interni("R", o.OpcijaOmra ? "1120" : "6602", 3, 3);
    } else {
        // A location that numbers its own documents gives its number bare.
        postaviPolje(QStringLiteral("Dokument"), brojacObjekta ? brojTipa(cObjekat->objekat(), cObjekat->Prefiks(), {})
                                                               : brojTipa({}, {}, sufiks));
        if (lPromena == 235)
            interni(nullptr, "6601", 3, 1);
        else if (lPromena == 232)
            interni(nullptr, "6602", 3, 3);
    }
    // The lists show what the row holds: the save takes the payment kind
    // from its list.
    izaberi(cboPlacanje, MojModul::NzCeo(rs0->value(QStringLiteral("Placanje"))));
    for (int i = 0; i < 2; ++i) {
        const int k = MojModul::NzCeo(rs0->value(i == 0 ? QStringLiteral("TipkPDV") : QStringLiteral("TipuPDV")));
        cboPdv[size_t(i)]->setCurrentIndex(k >= 0 && k < cboPdv[size_t(i)]->count() ? k : -1);
    }
    Navigator->showCurrentRow();

    lblKnjizeno->hide();
    lblFiskal->hide();
    bNoviDokument = true;
    zatvoriStavke();
}

void frmFaktura::prethodniDug()
{
    PrikaziStanjeKupca();
    if (curSaldoKupca <= Money() || !zaglavljeNaRedu())
        return;
    const app::Opcije& o = app::opcije();
    const QDate datum = MojModul::NzDatum(rs0->value(QStringLiteral("Datum")));
    QString tekst = QStringLiteral("Vaš prethodni dug na dan ") + datum.toString(o.FormatDatuma) + QStringLiteral(" iznosi: ")
                    + txtStanje[2]->text() + QStringLiteral(" € ");
    if (curSaldoUValuti > Money())
        tekst += QStringLiteral(" dug u valuti: ") + VbFormat::money(curSaldoUValuti, QStringLiteral("0.00"));
    // Written at once: a value left in the row would wait for an update
    // that may never come.
    if (!rs0->setValue(QStringLiteral("TekstPosle"), tekst) || !rs0->update()) {
        const QString opis = rs0->lastError().description;
        rs0->cancelUpdate();
        MojModul::PrikaziPoruku(QStringLiteral("Greska u azuriranju tabele\r\n") + QString::number(rs0->lastError().number)
                                    + u' ' + opis,
                                0);
    }
}

void frmFaktura::zakljucajStavke()
{
    // Every opening starts from the layout and the user's rights: the locks
    // of one invoice are never carried over to the next.
    if (m_kolonePoRasporedu.size() != grdStavke->columnCount()) {
        m_kolonePoRasporedu.clear();
        for (int i = 0; i < grdStavke->columnCount(); ++i)
            m_kolonePoRasporedu << grdStavke->column(i)->isLocked();
    }
    for (int i = 0; i < grdStavke->columnCount(); ++i)
        grdStavke->column(i)->setLocked(m_kolonePoRasporedu.at(i));
    auto dozvole = [this](bool unos, bool brisanje, bool izmena) {
        grdStavke->setAllowAddNew(unos);
        grdStavke->setAllowDelete(brisanje);
        grdStavke->setAllowUpdate(izmena);
    };
    dozvole(bPravoUnos, bPravoBrisanje, bPravoIzmena);
    if (!zaglavljeNaRedu())
        return;
    const app::Opcije& o = app::opcije();
    auto polje = [this](const char* ime) {
        return rs0->field(QLatin1String(ime)).isValid() ? rs0->value(QLatin1String(ime)) : QVariant();
    };

    if (!app::prava().PravoSuperuser && MojModul::NzDaNe(polje("Knjizeno"))) {
        const bool uGlavnoj = modRobno::PostojiUFinansijskom(MojModul::NzCeo(polje("Protokol")));
        // Without Zabrana a posted invoice in the general ledger keeps the
        // user's rights, as does one not yet there.
        if (o.OpcijaDelmir || (o.Zabrana && uGlavnoj)) {
            dozvole(false, false, false);
            QApplication::beep();
            app::statusText(QStringLiteral("DOKUMENT JE ZAKLJUCEN I NISU DOZVOLJENE NIKAKVE IZMENE"));
        }
    }
    if (bJikr) {
        const QVariant jikr = polje("Jikr");
        if (!jikr.isNull() && jikr.toString().size() > 1) {
            dozvole(false, false, bPravoIzmena);
            if (bPravoIzmena) {
                for (int i = 0; i <= 20 && i < grdStavke->columnCount(); ++i)
                    if (grdStavke->column(i)->isVisible())
                        grdStavke->column(i)->setLocked(true);
                // Batch, excise and best-before date stay open on a
                // fiscalised invoice.
                for (int i : {20, 21, 22})
                    if (i < grdStavke->columnCount() && grdStavke->column(i)->isVisible())
                        grdStavke->column(i)->setLocked(false);
            }
            app::statusText(kFiskalizovan);
        } else if (jikr.isNull() && statusPanela() == kFiskalizovan) {
            app::statusText(QString());
        }
    }
    if (bOrderID) {
        const QVariant order = polje("OrderID");
        // Prices may be corrected, the ordered quantities not.  Without an
        // order the quantity keeps what the layout and the locks above gave.
        if (!order.isNull() && lPromena == 225 && MojModul::NzCeo(order) > 0) {
            dozvole(false, false, bPravoIzmena);
            grdStavke->column(3)->setLocked(true);
        }
    }
}

void frmFaktura::dugmadPoStanju()
{
    const int stanje = Navigator->formMode();
    const bool pregled = stanje == RecordNavigator::BrowseMode;
    if (!cmdUpis->isHidden())
        cmdUpis->setEnabled(pregled && !bZakljucano);
    if (!btnImport->isHidden())
        btnImport->setEnabled(pregled);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdUExcel, tbsOpcije, cmdPdf})
        w->setEnabled(pregled);
    mnuFilt0->setEnabled(pregled);
    mnuRacun->setEnabled(pregled);
    if (stanje != RecordNavigator::LinesMode) {
        // Lines are changed only while they are open.
        grdStavke->setAllowAddNew(false);
        grdStavke->setAllowDelete(false);
        grdStavke->setAllowUpdate(false);
    }
    DataGridColumn* porez = grdStavke->column(9);
    porez->setDefaultValue(1);
    porez->setLocked(true);
    porez->setAllowFocus(false);
}

void frmFaktura::Navigator_PosleAkcije(int akcija)
{
    grdStavke->setEnabled(true);
    try {
        switch (akcija) {
        case RecordNavigator::AddNew:
            noviRedPodrazumevano();
            // The footer is the new document's, which has no lines yet, not
            // the one shown before it.
            grdStavkeZbir();
            break;
        case RecordNavigator::Save:
            vratiPibPolja();
            // The counter was stored with the head, under the lock.
            bNoviDokument = false;
            if (zaglavljeNaRedu())
                rs0_MoveComplete();
            // Said over the invoice shown again with its lines.
            javiIzmenuKnjizeneGlave();
            if (app::opcije().PrethodniDug)
                prethodniDug();
            if (app::opcije().Pekar && (!Rs1 || !Rs1->isOpen() || Rs1->recordCount() == 0))
                UnosIzAsortimana();
            break;
        case RecordNavigator::Cancel:
            m_knjizenaGlava.clear();
            bNoviDokument = false;
            vratiPibPolja();
            if (!zaglavljeNaRedu() || (rs0->status() & ado::RecordDeleted))
                break;
            if (rs0->recordCount() < 2)
                rs0->requery();
            else
                rs0_MoveComplete();
            break;
        case RecordNavigator::Edit: {
            zapamtiKnjizenuGlavu();
            const QString pib = txtZagl[9]->text();
            const QString reg = txtZagl[10]->text();
            Navigator->unbindControl(txtZagl[9]);
            Navigator->unbindControl(txtZagl[10]);
            txtZagl[9]->setText(pib);
            txtZagl[10]->setText(reg);
            if (zaglavljeNaRedu() && rs0->value(QStringLiteral("Objekat")).toString() != txtObjekat->text())
                postaviPolje(QStringLiteral("Objekat"), txtObjekat->text());
            zatvoriStavke();
            break;
        }
        case RecordNavigator::Lines: {
            const int stanje = Navigator->formMode();
            if (stanje == RecordNavigator::LinesMode)
                zakljucajStavke();
            // The current article's stock and prices belong to the open
            // lines; the invoice's totals beside them stay in view.
            fraStanje->setVisible(!bUsluge);
            for (QLabel* l : {lblStanje[0], lblStanje[1], lblStanje[2], lblStatus, lblStanje1[0], lblStanje1[1],
                              lblStanje1[2], lblStanje1[7]}) {
                // The totals keep their place on the right meanwhile.
                QSizePolicy p = l->sizePolicy();
                p.setRetainSizeWhenHidden(true);
                l->setSizePolicy(p);
                l->setVisible(stanje == RecordNavigator::LinesMode);
            }
            // Lines another workstation stored into this invoice, or changed,
            // while its lines were open here are in the totals, read from the
            // invoice as stored: the grid reads them too, so that the lines
            // it shows add up to the totals under them.
            if (stanje == RecordNavigator::BrowseMode && zaglavljeNaRedu() && Rs1 && Rs1->isOpen()
                && Rs1->editMode() == ado::EditMode::None
                && !db::stavkeKaoSacuvane(*conn1, *Rs1, db::checkedTable(*conn1, Tabela0),
                                          MojModul::NzCeo(rs0->value(QStringLiteral("Broj")))))
                rs0_MoveComplete();
            if (stanje == RecordNavigator::BrowseMode && bNabavnaCena) {
                AzurirajNabCene();
            } else if (zaglavljeNaRedu()) {
                if (cArt && cArt->Cenovnik() && !lblCenovnik->isHidden())
                    cArt->setCenovnikID(MojModul::NzTekst(rs0->value(QStringLiteral("CenovnikID"))));
                if (app::opcije().OpcijaDelmir && stanje == RecordNavigator::BrowseMode
                    && MojModul::NzCeo(rs0->value(QStringLiteral("Promena"))) == 225 && !grdStavke->column(8)->isVisible())
                    ProveriTarife();
            }
            break;
        }
        case RecordNavigator::Print:
            StampajRacun();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        MojModul::PrikaziPoruku(QStringLiteral("Greska u azuriranju tabele\r\n0 ") + QString::fromLocal8Bit(e.what()), 0);
    }
    dugmadPoStanju();
}

void frmFaktura::Navigator_Greska(const QString& kod, const QString& opis, const QString& uzrok)
{
    if (kod == QLatin1String("23000") || kod == QLatin1String("3022")) {
        // Another workstation took the number: the counter moves past it.
        lBrojRacuna = MojModul::DajSledeciBroj(*conn1, Tabela00);
        if (lBrojRacuna > 0)
            zapamtiBrojac(lBrojRacuna);
        MojModul::PrikaziPoruku(QStringLiteral("Prethodni dokument nije pravilno upisan. Ponovite unos novog dokumenta."), 0);
        return;
    }
    if (kod == QLatin1String("42000")) {
        MojModul::PrikaziPoruku(QStringLiteral("Baza podataka vraća grešku ograničenja: ") + opis, 0);
        return;
    }
    MojModul::PrijaviGresku(QStringLiteral("frmFaktura.Navigator"), uzrok.toInt(),
                            QStringLiteral("Greska u pristupu podacima. \r\n") + opis + QStringLiteral("\r\nUzrok greske ")
                                + uzrok,
                            true, true);
}

} // namespace vrk::invoicing
