// The navigator's actions over the records: a new record's defaults and
// numbers, the save that takes them under the numbering lock, the deletion
// with the un-posting, what may be used in which mode, the posting and the
// printed record.
#include "goods/writeoff/frmOtpis.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/SacuvaneStavke.h"
#include "db/Vrednosti.h"
#include "master/doctypes/Promene.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

namespace vrk::goods {

namespace {

void uIzvestaj(const frmOtpis::Stampa& s, std::shared_ptr<ado::Recordset> rs)
{
    auto* w = new reports::frmIzvestaji;
    // The preview renders the rows again when it saves a file: they live
    // as long as the window.
    QObject::connect(w, &QObject::destroyed, [rs] {});
    w->NaslovDokumenta = s.naslov;
    for (const auto& p : s.parametri)
        w->ParametarDodaj(p.first, p.second);
    w->Prikaz(s.izvestaj, rs.get(), QString(), QStringLiteral("Robno.xml"), false, false, 0);
    w->otpusti();
}

frmOtpis::Stampac& stampac()
{
    static frmOtpis::Stampac s = uIzvestaj;
    return s;
}

QString iznos2(Money m)
{
    return QLocale(QLocale::English).toString(m.rounded(2, Rounding::HalfEven).toDouble(), 'f', 2);
}

} // namespace

void frmOtpis::postaviStampac(Stampac s)
{
    stampac() = s ? std::move(s) : Stampac(uIzvestaj);
}

void frmOtpis::preAkcije(int akcija)
{
    switch (akcija) {
    case RecordNavigator::Save:
        if (!sacuvaj())
            Navigator->cancelAction();
        break;
    case RecordNavigator::Delete:
        // The form deletes the record itself, with its posting, in one go.
        Navigator->cancelAction();
        obrisi();
        break;
    default: break;
    }
}

void frmOtpis::posleAkcije(int akcija)
{
    switch (akcija) {
    case RecordNavigator::AddNew: noviZapis(); break;
    case RecordNavigator::Save: {
        if (m_upisNovog) {
            if (!m_upisNovog->commit())
                MojModul::PrijaviGresku(QStringLiteral("frmOtpis"), 0, m_con->lastErrorText(), true, true, m_con.get());
            m_upisNovog.reset();
        }
        // The lines follow the saved header only once the headers move onto it.
        ponovoNaZapis(MojModul::NzCeo(m_rs0->value(QStringLiteral("Broj"))));
        break;
    }
    case RecordNavigator::Cancel:
        m_upisNovog.reset();
        if (naRedu() && !(m_rs0->status() & ado::RecordDeleted))
            rs0_MoveComplete();
        break;
    case RecordNavigator::Edit: zatvoriStavke(); break;
    case RecordNavigator::Lines:
        // Lines another workstation stored into this record, or changed,
        // while its lines were open here are in the totals, read from the
        // record as stored: the grid reads them too.
        if (Navigator->formMode() != RecordNavigator::LinesMode && naRedu() && m_rs1->isOpen()
            && m_rs1->editMode() == ado::EditMode::None
            && !db::stavkeKaoSacuvane(*m_con, *m_rs1,
                                      {QStringLiteral("Otpis"),
                                       {{QStringLiteral("Broj"), lBrojDokumenta}},
                                       {QStringLiteral("RedBroj"), QStringLiteral("Sifra"), QStringLiteral("Kolicina"),
                                        QStringLiteral("Cena"), QStringLiteral("Iznos")}}))
            rs0_MoveComplete();
        // Closed, the footers give the stored lines' sums, not the stock of
        // the last item typed.  Each line's save wrote the header's amount:
        // the header is read again as stored, so that a change of it made
        // here next is weighed against that amount and not taken for
        // another user's change.
        if (Navigator->formMode() != RecordNavigator::LinesMode) {
            if (naRedu() && m_rs0->editMode() == ado::EditMode::None && !m_rs0->resync())
                m_con->clearErrors();
            ZbirStavki();
        }
        break;
    case RecordNavigator::Print: StampajZapisnik(); break;
    default: break;
    }
    omoguci();
    m_con->clearErrors();
}

void frmOtpis::noviZapis()
{
    if (m_rs0->editMode() != ado::EditMode::Add)
        return;
    zatvoriStavke();
    mPromena = kPrvaVrstaOtpisa;
    master::Promene p(m_con.get());
    p.setPromena(kPrvaVrstaOtpisa);
    m_rs0->setValue(QStringLiteral("Broj"), m_podaci->predloziBroj());
    m_rs0->setValue(QStringLiteral("Datum"), QDate::currentDate());
    m_rs0->setValue(QStringLiteral("Knjizeno"), 0);
    m_rs0->setValue(QStringLiteral("Opis"), QString());
    m_rs0->setValue(QStringLiteral("SaPorezom"), p.KnjigaPDV() ? 1 : 0);
    m_rs0->setValue(QStringLiteral("Promena"), kPrvaVrstaOtpisa);
    m_rs0->setValue(QStringLiteral("Dokument"), m_podaci->predloziDokument(kPrvaVrstaOtpisa));
    m_rs0->setValue(QStringLiteral("Objekat"), app::konfiguracija().PodrazumevaniObjekat);
    m_con->clearErrors();
    const int i = cboPromena->findData(kPrvaVrstaOtpisa);
    if (i >= 0)
        cboPromena->setCurrentIndex(i);
    Navigator->showCurrentRow();
}

bool frmOtpis::sacuvaj()
{
    if (!m_rs0->isOpen())
        return false;
    const int izbor = cboPromena->currentIndex();
    if (izbor >= 0)
        m_rs0->setValue(QStringLiteral("Promena"), cboPromena->itemData(izbor).toInt());
    m_rs0->setValue(QStringLiteral("Operater"), int(app::appState().KorisnikId));
    if (m_rs0->editMode() != ado::EditMode::Add) {
        // The header's amount is its lines' amounts as they are stored now.
        if (const auto z = m_podaci->zbirovi(MojModul::NzCeo(m_rs0->value(QStringLiteral("Broj")))))
            m_rs0->setValue(QStringLiteral("Iznos"), QVariant::fromValue(z->iznos));
        m_con->clearErrors();
        return true;
    }
    // The numbers proposed at "new" may have been taken by another
    // workstation meanwhile: they are checked again under the lock, held
    // until the header is written.
    m_upisNovog = std::make_unique<ado::Transaction>(*m_con);
    const auto b = m_upisNovog->isActive()
                       ? m_podaci->uzmiBrojeve(MojModul::NzCeo(m_rs0->value(QStringLiteral("Broj"))),
                                               MojModul::NzCeo(m_rs0->value(QStringLiteral("Promena")), kPrvaVrstaOtpisa),
                                               txtZagl[0]->text())
                       : std::nullopt;
    if (!b) {
        const QString razlog = m_con->lastErrorText();
        m_upisNovog.reset();
        MojModul::PrijaviGresku(QStringLiteral("frmOtpis"), 0, QStringLiteral("Broj nije dodeljen: ") + razlog, true, true,
                                m_con.get());
        return false;
    }
    m_rs0->setValue(QStringLiteral("Broj"), b->broj);
    m_rs0->setValue(QStringLiteral("Dokument"), b->dokument);
    txtZagl[0]->setText(b->dokument);
    return true;
}

void frmOtpis::obrisi()
{
    if (!naRedu() || m_rs0->editMode() != ado::EditMode::None)
        return;
    if (MojModul::PrikaziPoruku(QStringLiteral("Brisanje dokumenta"), MsgYesNo | MsgQuestion) != MsgYes)
        return;
    const qint32 broj = MojModul::NzCeo(m_rs0->value(QStringLiteral("Broj")));
    const qint64 mesto = m_rs0->absolutePosition();
    const IshodOtpisa i = m_podaci->Obrisi(broj);
    if (!i.uspeh()) {
        MojModul::PrijaviGresku(QStringLiteral("frmOtpis.Brisanje"), 0, i.razlog, true, true);
        m_con->clearErrors();
        return;
    }
    if (!i.status.isEmpty())
        app::statusText(i.status);
    zatvoriStavke();
    m_rs0->requery();
    if (m_rs0->recordCount() > 0)
        m_rs0->setAbsolutePosition(std::clamp<qint64>(mesto, 1, m_rs0->recordCount()));
    Navigator->showCurrentRow();
    rs0_MoveComplete();
    omoguci();
}

void frmOtpis::ponovoNaZapis(qint32 broj)
{
    zatvoriStavke();
    m_rs0->requery();
    for (m_rs0->moveFirst(); !m_rs0->eof(); m_rs0->moveNext())
        if (MojModul::NzCeo(m_rs0->value(QStringLiteral("Broj"))) == broj)
            break;
    if (m_rs0->eof() && m_rs0->recordCount() > 0)
        m_rs0->moveLast();
    Navigator->showCurrentRow();
    rs0_MoveComplete();
}

void frmOtpis::omoguci()
{
    const bool pregled = Navigator->formMode() == RecordNavigator::BrowseMode;
    cmdUpis->setEnabled(pregled);
    tbsOpcije->setEnabled(pregled);
    // Lines are typed while the navigator has the record's lines open.
    const bool stavke = Navigator->formMode() == RecordNavigator::LinesMode && naRedu()
                        && m_rs0->editMode() == ado::EditMode::None && m_rs1->isOpen();
    grdStavke->setAllowAddNew(stavke);
    grdStavke->setAllowUpdate(stavke);
    grdStavke->setAllowDelete(stavke);
}

void frmOtpis::cmdUpis_Click()
{
    if (!m_rs1->isOpen() || m_rs1->recordCount() == 0) {
        MojModul::PrikaziPoruku(QStringLiteral("Dokument nema stavki pa ga nije moguće knjižiti"), MsgInformation);
        return;
    }
    if (MojModul::PrikaziPoruku(QStringLiteral("Knjiženje dokumenta"), MsgYesNo | MsgQuestion) != MsgYes)
        return;
    const qint32 broj = lBrojDokumenta;
    const IshodOtpisa i = m_podaci->Knjizi(broj);
    switch (i.stanje) {
    case IshodOtpisa::NemaStavki:
        MojModul::PrikaziPoruku(QStringLiteral("Dokument nema stavki pa ga nije moguće knjižiti"), MsgInformation);
        return;
    case IshodOtpisa::Greska:
        MojModul::PrijaviGresku(QStringLiteral("frmOtpis.Knjizi"), 0, i.razlog, true, true);
        m_con->clearErrors();
        break;
    case IshodOtpisa::Uspeh: app::statusText(i.status); break;
    }
    // The record shows its posting key and flag again (or what it kept).
    ponovoNaZapis(broj);
    omoguci();
}

void frmOtpis::StampajZapisnik()
{
    if (!naRedu())
        return;
    const qint32 broj = MojModul::NzCeo(m_rs0->value(QStringLiteral("Broj")));
    ado::Connection* c = db::runState().conBaza ? db::runState().conBaza : m_con.get();
    auto rs = std::make_shared<ado::Recordset>();
    if (!rs->open(OtpisPodaci::stampaSql(), *c, ado::CursorType::Static, ado::LockType::ReadOnly, {broj})) {
        MojModul::PrijaviGresku(QStringLiteral("frmOtpis.StampajZapisnik"), 0, c->lastErrorText(), true, true, c);
        c->clearErrors();
        return;
    }
    Stampa s;
    s.izvestaj = QStringLiteral("Rashod");
    s.naslov = cboPromena->currentText();
    const QString objekat = m_objekat ? m_objekat->Naziv() : QStringLiteral("?");
    const QString racunopolagac = m_objekat ? m_objekat->Racunopolagac().trimmed() : QString();
    s.parametri.append({QStringLiteral("lblObjekat"), objekat});
    s.parametri.append({QStringLiteral("lblRacunopolagac"), racunopolagac.isEmpty() ? objekat : racunopolagac});
    // The record's VAT by the document rule, as its posting takes it.
    OtpisPodaci podaci(*c);
    if (const std::optional<db::PdvDokumenta> p = podaci.pdv(broj)) {
        s.parametri.append({QStringLiteral("lblOsnovica"), iznos2(p->osnovica())});
        s.parametri.append({QStringLiteral("lblPdv"), iznos2(p->porez())});
    }
    c->clearErrors();
    stampac()(s, rs);
}

} // namespace vrk::goods
