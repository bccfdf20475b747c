// The navigator's actions over the headers: a new header and its numbers,
// the save that takes them under the numbering lock, the deletion of a
// header with its lines, the lock of posted documents, the lines loaded on
// every move of the headers and the totals in the footers of the lines.
#include "goods/count/frmPopis.h"

#include "core/launch/RunControls.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "goods/modRobno.h"
#include "goods/posting/NivelacijaObjekta.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "master/locations/ProveraObjekta.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "platform/core/VbFormat.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

namespace vrk::goods {

namespace {

// Money sums in "#,##0.00", quantities as the sum gives them, both in the
// program's number marks, as the grid's cells show them.
QString format2(Money m)
{
    return VbFormat::money(m.rounded(2, Rounding::HalfEven), QStringLiteral("#,##0.00"));
}

QString kolicina(double k)
{
    return VbFormat::number(k, QString());
}

} // namespace

bool frmPopis::naRedu() const
{
    return m_rs0->isOpen() && !m_rs0->bof() && !m_rs0->eof();
}

void frmPopis::zatvoriStavke()
{
    grdStavke->setModel(nullptr);
    m_model1.reset();
    if (m_rs1->isOpen()) {
        if (m_rs1->editMode() != ado::EditMode::None)
            m_rs1->cancelUpdate();
        m_rs1->close();
    }
}

void frmPopis::rs0_MoveComplete()
{
    if (!bSpreman || !naRedu() || Navigator->formMode() == RecordNavigator::EntryMode
        || m_rs0->editMode() == ado::EditMode::Add)
        return;
    if (m_rs0->editMode() != ado::EditMode::None) {
        zatvoriStavke();
        return;
    }
    const QString objekat = MojModul::NzTekst(m_rs0->value(QStringLiteral("Objekat"))).trimmed();
    if (objekat.compare(m_objekat->objekat(), Qt::CaseInsensitive) != 0)
        m_objekat->setObjekat(objekat);
    // The article boxes put aside with the lines' page were the last
    // count's: they do not come back over another count's lines.
    for (QWidget* okvir : {static_cast<QWidget*>(txtArtikal), static_cast<QWidget*>(mskNaziv)})
        if (okvir && okvir->property("skrivenSaStavkama").toBool())
            okvir->setProperty("skrivenSaStavkama", QVariant());
    zatvoriStavke();
    const qint32 broj = MojModul::NzCeo(m_rs0->value(QStringLiteral("Broj")));
    // What the status bar says of the last count's lines (the stock of the
    // article typed there) is not this count's.
    if (lBrojDokumenta != 0 && broj != lBrojDokumenta)
        app::statusText(QString());
    lBrojDokumenta = broj;
    m_objekatStavki = objekat;
    if (!m_podaci->otvoriStavke(*m_rs1, lBrojDokumenta, bUnosNaziva)) {
        m_con->clearErrors();
        return;
    }
    m_model1 = std::make_unique<ado::RecordsetModel>(m_rs1.get());
    grdStavke->setModel(m_model1.get());
    if (master::clsArtikal* a = master::cArtikal())
        a->setObjekat(objekat);
    PrikaziZbirove();
    cmdUpis->setEnabled(m_rs1->recordCount() > 0);
    if (cmdPOS->isVisible())
        cmdPOS->setEnabled(m_rs1->recordCount() > 0);
    zakljucaj();
}

// The footers of a document without lines; the last line number stays, so a
// new document's first line follows the one shown before.
void frmPopis::prikaziPraznaPodnozja()
{
    if (grdStavke->columnCount() < 11)
        return;
    for (int k : {3, 7, 9})
        grdStavke->column(k)->setFooterText(QStringLiteral("0"));
    for (int k : {4, 5, 6, 8, 10})
        grdStavke->column(k)->setFooterText(format2(Money()));
}

void frmPopis::PrikaziZbirove()
{
    if (!m_podaci || grdStavke->columnCount() < 11)
        return;
    auto podnozje = [this](int kolona, const QString& tekst) {
        if (DataGridColumn* c = grdStavke->column(kolona))
            c->setFooterText(tekst);
    };
    const ZbiroviPopisa z = m_podaci->zbirovi(lBrojDokumenta);
    if (!z.imaStavki) {
        prikaziPraznaPodnozja();
        return;
    }
    mRedBroj = z.lRedBr;
    podnozje(3, kolicina(z.kol));
    podnozje(4, format2(z.uNab));
    podnozje(5, format2(z.uCena));
    podnozje(6, format2(z.uIznos));
    podnozje(7, kolicina(z.kolK));
    podnozje(8, format2(z.uKCena));
    podnozje(9, kolicina(std::round((z.kol - z.kolK) * 1e6) / 1e6));
    podnozje(10, format2(z.uKIznos));
}

void frmPopis::preAkcije(int akcija)
{
    switch (akcija) {
    case RecordNavigator::AddNew:
        if (!m_pravo[2]) {
            Navigator->cancelAction();
            MojModul::PrikaziPoruku(QStringLiteral("Nemate ovlašćenje da unosite novi dokument"), MsgCritical);
        }
        break;
    case RecordNavigator::Save:
        // A count or levelling is kept for a location of the list, or not at
        // all: its lines' stock, prices and books are that location's.
        if (m_rs0->isOpen() && m_rs0->editMode() != ado::EditMode::None) {
            QString poruka;
            // A levelling levels selling prices: a location kept at purchase
            // prices has none to level.
            const bool odbijen = !master::proveriObjekat(*m_con, txtObjekat->text(), &poruka);
            if (!odbijen && !m_vrsta.popis && goods::objekatPoNabavnimCenama(*m_con, txtObjekat->text()))
                poruka = goods::porukaNivelacijePoNabavnim(txtObjekat->text());
            if (odbijen || !poruka.isEmpty()) {
                Navigator->cancelAction();
                MojModul::PrikaziPoruku(poruka, MsgExclamation, windowTitle());
                txtObjekat->setFocus();
                txtObjekat->selectAll();
                return;
            }
        }
        if (m_rs0->isOpen() && m_rs0->editMode() == ado::EditMode::Add) {
            // A location changed since the number was proposed (the save
            // clicked straight from its box) gives its own series first.
            if (txtObjekat->text().trimmed().compare(m_sifraObjekta, Qt::CaseInsensitive) != 0)
                txtZagl_GotFocus();
            // The numbers proposed at "new" may have been taken by another
            // workstation: they are taken again under the lock held to the insert.
            m_upisNovog = std::make_unique<ado::Transaction>(*m_con);
            const auto b = m_upisNovog->isActive()
                               ? m_podaci->uzmiBrojeve(txtObjekat->text().trimmed(), txtZagl[0]->text(), m_rs0.get())
                               : std::nullopt;
            if (!b) {
                const QString razlog = m_con->lastErrorText();
                m_upisNovog.reset();
                Navigator->cancelAction();
                MojModul::PrijaviGresku(QStringLiteral("frmPopis"), 0, QStringLiteral("Broj nije dodeljen: ") + razlog,
                                        true, true, m_con.get());
                return;
            }
            m_rs0->setValue(QStringLiteral("Broj"), b->broj);
            txtZagl[0]->setText(b->dokument);
            m_rs0->setValue(QStringLiteral("Dokument"), b->dokument);
        }
        break;
    case RecordNavigator::Delete: {
        Navigator->cancelAction();
        if (!naRedu() || !m_pravo[4])
            return;
        if (MojModul::PrikaziPoruku(QStringLiteral("Da li želite da obrišete dokument sa svim stavkama?"),
                                    MsgYesNo | MsgQuestion | MsgDefaultButton2, windowTitle())
            != MsgYes)
            return;
        // A posted document already in the general ledger is closed, as its lines are.
        if (MojModul::NzCeo(m_rs0->value(QStringLiteral("Knjizeno"))) != 0 && app::opcije().Zabrana
            && !app::prava().PravoSuperuser
            && modRobno::PostojiUFinansijskom(MojModul::NzCeo(m_rs0->value(QStringLiteral("Protokol"))))) {
            QApplication::beep();
            app::statusText(QStringLiteral("DOKUMENT JE ZAKLJUCEN I NISU DOZVOLJENE NIKAKVE IZMENE"));
            return;
        }
        const qint64 mesto = m_rs0->absolutePosition();
        QString razlog;
        if (!m_podaci->obrisiDokument(MojModul::NzCeo(m_rs0->value(QStringLiteral("Broj"))), &razlog)) {
            MojModul::PrijaviGresku(QStringLiteral("frmPopis"), 0, razlog, true, true, m_con.get());
            return;
        }
        zatvoriStavke();
        m_rs0->requery();
        if (m_rs0->recordCount() > 0)
            m_rs0->setAbsolutePosition(std::clamp<qint64>(mesto, 1, m_rs0->recordCount()));
        else
            prikaziPraznaPodnozja();  // no document left to show its totals
        Navigator->showCurrentRow();
        rs0_MoveComplete();
        break;
    }
    default: break;
    }
}

void frmPopis::posleAkcije(int akcija)
{
    switch (akcija) {
    case RecordNavigator::Save: {
        const bool nov = m_upisNovog != nullptr;
        if (m_upisNovog) {
            if (!m_upisNovog->commit())
                MojModul::PrijaviGresku(QStringLiteral("frmPopis"), 0, m_con->lastErrorText(), true, true, m_con.get());
            m_upisNovog.reset();
        }
        bNovi = false;
        // A header moved to another location: its lines' books, prices and
        // a levelling's quantities were read at the one before.
        if (!nov && naRedu() && m_rs0->editMode() == ado::EditMode::None
            && MojModul::NzCeo(m_rs0->value(QStringLiteral("Broj"))) == lBrojDokumenta) {
            const QString objekat = MojModul::NzTekst(m_rs0->value(QStringLiteral("Objekat"))).trimmed();
            if (objekat.compare(m_objekatStavki, Qt::CaseInsensitive) != 0)
                procitajKnjigeStavki(objekat);
        }
        if (naRedu())
            rs0_MoveComplete();
        break;
    }
    case RecordNavigator::Cancel:
        m_upisNovog.reset();
        bNovi = false;
        if (naRedu() && !(m_rs0->status() & ado::RecordDeleted))
            rs0_MoveComplete();
        break;
    case RecordNavigator::AddNew:
        if (m_rs0->editMode() == ado::EditMode::Add) {
            bNovi = true;
            const int broj = m_podaci->predloziBroj();
            m_rs0->setValue(QStringLiteral("Broj"), broj > 0 ? QVariant(broj) : QVariant());
            m_rs0->setValue(QStringLiteral("Datum"), QDate::currentDate());
            m_rs0->setValue(QStringLiteral("Objekat"), m_sifraObjekta);
            m_rs0->setValue(QStringLiteral("Dokument"), m_podaci->predloziDokument(m_sifraObjekta, m_rs0.get()));
            m_rs0->setValue(QStringLiteral("Popis"), m_vrsta.popis ? 1 : 0);
            m_rs0->setValue(QStringLiteral("Promena"), m_vrsta.promena);
            m_rs0->setValue(QStringLiteral("Knjizeno"), 0);
            m_rs0->setValue(QStringLiteral("Protokol"), 0);
            m_con->clearErrors();
            Navigator->showCurrentRow();
        }
        zatvoriStavke();
        // A new document has no lines yet: nothing of the last one's totals.
        prikaziPraznaPodnozja();
        break;
    case RecordNavigator::Edit: zatvoriStavke(); break;
    case RecordNavigator::Lines: zakljucaj(); break;
    case RecordNavigator::Print:
        if (m_vrsta.popis)
            StampaPopisa(QString());
        else
            StampaNivelacije();
        break;
    default: break;
    }
    const bool pregled = Navigator->formMode() == RecordNavigator::BrowseMode;
    for (QWidget* w : {static_cast<QWidget*>(cmdUpis), static_cast<QWidget*>(tbsOpcije), static_cast<QWidget*>(cmdUnitec)})
        w->setEnabled(pregled);
    if (cmdPOS->isVisible())
        cmdPOS->setEnabled(pregled);
    if (pregled) {
        PreracunajIznose();
        DopuniNaziveStavki();
    }
    zakljucaj();
    m_con->clearErrors();
}

void frmPopis::zakljucaj()
{
    // Lines are typed while a saved header is browsed, by a user who may
    // change the kind's documents.
    const bool stavke = naRedu() && m_rs0->editMode() == ado::EditMode::None && m_rs1->isOpen();
    bool dodaj = stavke && m_pravo[2], menjaj = stavke && m_pravo[2], brisi = stavke && m_pravo[2];
    const bool knjizen = stavke && MojModul::NzCeo(m_rs0->value(QStringLiteral("Knjizeno"))) != 0;
    if (knjizen && app::opcije().Zabrana && !app::prava().PravoSuperuser) {
        const int protokol = MojModul::NzCeo(m_rs0->value(QStringLiteral("Protokol")));
        if (modRobno::PostojiUFinansijskom(protokol)) {
            dodaj = menjaj = brisi = false;
            QApplication::beep();
            app::statusText(QStringLiteral("DOKUMENT JE ZAKLJUCEN I NISU DOZVOLJENE NIKAKVE IZMENE"));
        } else {
            dodaj = m_pravo[2];
            menjaj = m_pravo[3];
            brisi = m_pravo[4];
        }
    }
    grdStavke->setAllowAddNew(dodaj);
    grdStavke->setAllowUpdate(menjaj);
    grdStavke->setAllowDelete(brisi);
}

void frmPopis::PreracunajIznose()
{
    if (!m_vrsta.popis || !m_rs1->isOpen() || !m_podaci)
        return;
    if (m_podaci->PreracunajIznose(lBrojDokumenta, m_objekat->TipCeneObj))
        return;
    m_con->clearErrors();
}

void frmPopis::DopuniNaziveStavki()
{
    if (!bNaziviUStavkama || !m_rs1->isOpen() || !m_podaci)
        return;
    if (!m_podaci->DopuniNaziveStavki())
        m_con->clearErrors();
}

void frmPopis::SastaviPopise()
{
    if (MojModul::PrikaziPoruku(QStringLiteral("Sastavljanje selektovanih popisa"), MsgYesNo | MsgQuestion,
                                QStringLiteral("Popis"))
        != MsgYes)
        return;
    const QVariantList izbor = grid->selBookmarks();
    if (izbor.size() < 2)
        return;
    auto klon = m_rs0->clone();
    int broj[2] = {};
    for (int i = 0; i < 2; ++i) {
        klon->setBookmark(izbor.at(i).toLongLong());
        broj[i] = MojModul::NzCeo(klon->value(QStringLiteral("Broj")));
    }
    klon.reset();
    ado::Command cmd(m_con.get(), QStringLiteral("dbo.PopisSastavi"), ado::CommandType::StoredProcedure);
    cmd.setCommandTimeout(60);
    MojModul::BrisiParametre(cmd);
    MojModul::ParamAdd(cmd, int(ado::DataType::Integer), broj[0]);
    MojModul::ParamAdd(cmd, int(ado::DataType::Integer), broj[1]);
    if (!cmd.execute()) {
        MojModul::PrijaviGresku(QStringLiteral("SastaviPopise"), 0, m_con->lastErrorText(), true, true, m_con.get());
        m_con->clearErrors();
        return;
    }
    MojModul::PrikaziPoruku(QStringLiteral("Popisi sastavljeni, MASKA ĆE BITI ZATVORENA. PONOVO UĐITE U POPIS"),
                            MsgInformation);
    m_izPrograma = true;
    close();
}

} // namespace vrk::goods
