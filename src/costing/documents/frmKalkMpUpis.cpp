// The record navigator over the header list: a new header's numbers and
// defaults, saving (the internal number confirmed under the numbering lock,
// counter and row in one transaction), leaving, delete requests and the
// errors the database answers.
#include "costing/documents/frmKalkMp.h"

#include "core/schema/Konta.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "costing/engine/Kalkulacija.h"
#include "db/Counters.h"
#include "db/DocumentNumbers.h"
#include "db/ErrorReport.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "master/doctypes/Promene.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/dialogs/MessageService.h"
#include "goods/posting/PrenosBezPosiljaoca.h"
#include "goods/posting/clsRobno.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>

namespace vrk::costing {

void frmKalkMp::Navigator_AfterAction(int action)
{
    lblDobavljac->show();
    lblDobavljac1->hide();
    switch (action) {
    case RecordNavigator::AddNew:
        noviKalkulacija();
        break;
    case RecordNavigator::Save:
        if (bNovi) {
            sObjekat = rs0->value(QStringLiteral("Objekat")).toString();
            qint32 broj = lBroj;
            MojModul::DajBrojacTabele(Tabela0, *conn1, true, broj);
            if (m_upisBroja) {
                // The number and the costing's head stand or go together.
                if (!m_upisBroja->commit())
                    MojModul::PrijaviGresku(QStringLiteral("frmKalkMp.Upis"), 0,
                                            QStringLiteral("Kalkulacija nije upisana: ") + conn1->lastErrorText(), true,
                                            true);
                m_upisBroja.reset();
            }
        }
        bNovi = false;
        if (!rs0->bof() && !rs0->eof())
            rs0->move(0);
        prikaziPartnera();
        break;
    case RecordNavigator::Cancel:
        bNovi = false;
        m_upisBroja.reset();
        if (!rs0->bof() && !rs0->eof())
            rs0->move(0);
        prikaziPartnera();
        break;
    case RecordNavigator::Edit:
        bNovi = false;
        zatvoriStavke();
        break;
    case RecordNavigator::Print:
        StampaKalkulacije();
        break;
    case RecordNavigator::Lines:
        if (Navigator->formMode() == 2)
            UlazUStavke();
        else
            IzlazIzStavki();
        break;
    default:
        break;
    }
    postaviDugmad();
}

void frmKalkMp::noviKalkulacija()
{
    txtZagl[11]->clear();
    txtZagl[12]->clear();
    qint32 najveci = 0;
    lBroj = MojModul::DajBrojacTabele(Tabela0, *conn1, false, najveci);
    lblKnjizeno->hide();
    if (MojModul::PostojiBroj(*rs0, lBroj))
        lBroj = MojModul::DajSledeciBroj(*rs0);
    rs0->setValue(QStringLiteral("Broj"), lBroj);
    rs0->setValue(QStringLiteral("Promena"), lPromena);

    bool upis = false;
    qint32 broj = 0;
    const QString filter = txtObj0->text();
    if (filter.isEmpty()) {
        QString objekat = cObjekat ? cObjekat->objekat() : QString();
        if (objekat.isEmpty())
            objekat = app::konfiguracija().PodrazumevaniObjekat;
        rs0->setValue(QStringLiteral("Dokument"),
                      MojModul::DajBrojDokumenta(lPromena, objekat, *conn1, upis, broj, rs0.get(), false));
    } else {
        rs0->setValue(QStringLiteral("Dokument"),
                      MojModul::DajBrojDokumenta(lPromena, filter, *conn1, upis, broj, rs0.get(), false));
        rs0->setValue(QStringLiteral("Objekat"), filter);
    }

    // Older tables lack some of these columns: a refused value is skipped.
    const bool s06 = cKalk && cKalk->bStruktura06, s25 = cKalk && cKalk->bStruktura25;
    auto upisi = [this](const char* kolona, const QVariant& v) {
        if (rs0->field(QLatin1String(kolona)).isValid())
            rs0->setValue(QLatin1String(kolona), v);
    };
    upisi("IznosPDV", QVariant::fromValue(Money()));
    upisi("StopaPDV", QVariant::fromValue(Money()));
    if (s06) {
        upisi("IznosPDV2", QVariant::fromValue(Money()));
        upisi("StopaPDV2", QVariant::fromValue(Money()));
    }
    if (s25) {
        upisi("IznosPDV3", QVariant::fromValue(Money()));
        upisi("StopaPDV3", QVariant::fromValue(Money()));
    }
    const bool interni = cPromene && cPromene->Interni();
    if (!interni && app::opcije().PdvAktivan) {
        upisi("StopaPDV", QVariant::fromValue(app::opcije().Stopa));
        if (s06)
            upisi("StopaPDV2", QVariant::fromValue(app::opcije().Stopa2));
        if (s25)
            upisi("StopaPDV3", QVariant::fromValue(app::opcije().Stopa3));
    }
    const QDate danas = QDate::currentDate();
    upisi("Datum", danas);
    // The VAT books' kinds the date box gives a date it takes, so that a
    // header left on its proposed date reaches the input book and is
    // posted as a typed one is.
    const bool pdvKnjige = !interni && app::opcije().PdvAktivan && danas >= app::opcije().DatumPocetkaPdv;
    upisi("TipkPDV", pdvKnjige ? 1 : 0);
    upisi("TipuPDV", pdvKnjige ? 1 : 0);
    upisi("Dospece", danas);
    // A supplier's invoice is dated before it arrives; an internal type's
    // delivery note is the firm's own, written for this very transfer: its
    // date is the transfer's (two days back it would fall into the closed
    // year on the first days of January).
    upisi("DatumFakture", interni ? danas : danas.addDays(-2));
    upisi("CeneFazno", app::opcije().CeneAlkoholMpKalk ? 1 : 0);
    upisi("konto1", app::konta().KontoDobavljaci);
    switch (lPromena) {
    case 107: case 127: case 137:
        upisi("konto1", app::konta().KontoMagacin);
        upisi("Partner", QStringLiteral("6600"));
        upisi("U_Objekat", sU_Objekat);
        break;
    case 106:
        upisi("konto1", app::konta().KontoMagacin);
        upisi("Partner", QStringLiteral("0000"));
        upisi("U_Objekat", sU_Objekat);
        break;
    case 110:
        upisi("konto1", app::konta().KontoProdavnica);
        upisi("Partner", QStringLiteral("6630"));
        upisi("U_Objekat", sU_Objekat);
        break;
    default:
        break;
    }
    if ((lPromena == 110 || lPromena == 130) && !txtObjekat1->text().isEmpty()) {
        upis = false;
        broj = 0;
        upisi("BrFakture", MojModul::DajBrojDokumenta(lPromena, txtObjekat1->text(), *conn1, upis, broj, rs0.get(), false));
    }
    bNovi = true;
    zatvoriStavke();
    lblDobavljac->hide();
    lblDobavljac1->show();
    if (cKalk) {
        cKalk->setZavTrosakPr0(0);
        cKalk->setRabat(0);
        cKalk->setMarzaPr0(0);
    }
    Navigator->showCurrentRow();
}

void frmKalkMp::postaviDugmad()
{
    const bool pregled = Navigator->formMode() == RecordNavigator::BrowseMode;
    // An empty list has no costing to post.
    const bool naRedu = rs0 && rs0->isOpen() && !rs0->bof() && !rs0->eof();
    cmdUpis->setEnabled(pregled && !bZakljucana && naRedu);
    tbsOpcije->setEnabled(pregled);
    for (int i = 0; i < 3; ++i)
        cmdExtra1[i]->setEnabled(pregled);
    for (int i = 3; i < 5; ++i)
        if (!cmdExtra1[i]->isHidden())
            cmdExtra1[i]->setEnabled(pregled);
    if (!fraObjekat->isHidden())
        fraObjekat->setEnabled(pregled);
    if (!pregled)
        twMeni->hide();
}


void frmKalkMp::Navigator_BeforeAction(int action)
{
    switch (action) {
    case RecordNavigator::Delete:
        BrisiKalkulaciju();
        return;
    case RecordNavigator::Edit:
        if (odbijenaIzmenaProtivstavke())
            Navigator->cancelAction();
        return;
    case RecordNavigator::Lines:
        if (Navigator->formMode() != RecordNavigator::LinesMode && odbijenaIzmenaProtivstavke()) {
            Navigator->cancelAction();
            return;
        }
        grdStavke->setCurrentColumn(0);
        return;
    case RecordNavigator::Save:
        break;
    case RecordNavigator::Cancel:
        // A header being dropped needs no location: one click on
        // "Odustani" ends the entry, as the user asked.
        return;
    default:
        return;
    }
    if (!rs0 || rs0->bof() || rs0->eof())
        return;
    if (rs0->value(QStringLiteral("Objekat")).toString().isEmpty()) {
        rs0->setValue(QStringLiteral("Objekat"), app::konfiguracija().PodrazumevaniObjekat);
        Navigator->showCurrentRow();
        Navigator->cancelAction();
        return;
    }
    if (action != RecordNavigator::Save)
        return;
    if (cboPlacanje->currentIndex() < 0) {
        MojModul::PrijaviGresku(QStringLiteral("Kalk:PreAzuriraj"), 94, QStringLiteral("Invalid use of Null"), true,
                                true);
        return;
    }
    rs0->setValue(QStringLiteral("Placanje"), cboPlacanje->currentData().toInt());
    // A transfer takes its goods from another location: one that names its
    // own is refused here, before any line is typed into it.
    const qint32 promena = MojModul::NzCeo(rs0->value(QStringLiteral("Promena")), lPromena);
    // The box is shown for the types the book keeps as internal: a
    // transfer that names no sending location would bring its goods from
    // nowhere.
    if (goods::imaDrugiObjekat(promena) && !txtObjekat1->isHidden()
        && MojModul::NzTekst(rs0->value(QStringLiteral("U_Objekat"))).trimmed().isEmpty()) {
        Navigator->cancelAction();
        // The editor types a 111 at the shop that gives the goods: its box
        // lists the warehouses that take them.
        MojModul::PrikaziPoruku(goods::porukaPrenosBezDrugogObjekta(promena, QString(), promena == 111),
                                MsgOkOnly | MsgCritical);
        txtObjekat1->setFocus();
        return;
    }
    // Where the book does not keep the type as internal the box is hidden:
    // a copy of the default location standing there unseen, naming the
    // document's own location, names no other one, and is not the user's
    // to correct.
    if (goods::imaDrugiObjekat(promena) && txtObjekat1->isHidden()
        && goods::prenosUSvojObjekat(MojModul::NzTekst(rs0->value(QStringLiteral("Objekat"))),
                                     MojModul::NzTekst(rs0->value(QStringLiteral("U_Objekat")))))
        rs0->setValue(QStringLiteral("U_Objekat"), QVariant(QMetaType(QMetaType::QString)));
    if (goods::imaDrugiObjekat(promena)
        && goods::prenosUSvojObjekat(MojModul::NzTekst(rs0->value(QStringLiteral("Objekat"))),
                                     MojModul::NzTekst(rs0->value(QStringLiteral("U_Objekat"))))) {
        Navigator->cancelAction();
        // The header captions the other box "U Objekat" only for a 137.
        MojModul::PrikaziPoruku(goods::porukaPrenosUSvojObjekat(MojModul::NzTekst(rs0->value(QStringLiteral("Objekat"))),
                                                                promena != 137,
                                                                goods::drugiObjekatPrimaRobu(promena, promena == 111)),
                                MsgOkOnly | MsgCritical);
        return;
    }
    const QString objekat = MojModul::NzTekst(rs0->value(QStringLiteral("Objekat")));
    const QString uObjekat = MojModul::NzTekst(rs0->value(QStringLiteral("U_Objekat")));
    if (goods::prenosIzmedjuMagacina(*conn1, promena, objekat, uObjekat)) {
        Navigator->cancelAction();
        MojModul::PrikaziPoruku(goods::porukaPrenosIzmedjuMagacina(objekat, uObjekat), MsgOkOnly | MsgCritical);
        return;
    }
    if (cPromene && cPromene->Interni()) {
        QStringList kolone = {QStringLiteral("StopaPDV"), QStringLiteral("IznosPDV")};
        if (cKalk->bStruktura06)
            kolone << QStringLiteral("StopaPDV2") << QStringLiteral("IznosPDV2");
        if (cKalk->bStruktura25)
            kolone << QStringLiteral("StopaPDV3") << QStringLiteral("IznosPDV3");
        for (const QString& k : kolone)
            rs0->setValue(k, QVariant::fromValue(Money()));
        rs0->setValue(QStringLiteral("TipkPDV"), 0);
        rs0->setValue(QStringLiteral("TipuPDV"), 0);
    }
    if (bNovi && !potvrdiBroj()) {
        Navigator->cancelAction();
        return;
    }
    if (cPromene && cPromene->Interni() && !rs0->update()) {
        const auto& e = rs0->lastError();
        m_upisBroja.reset();
        Navigator->cancelAction();
        Navigator_Error(e.sqlState, e.description, QString::number(e.number));
    }
}

bool frmKalkMp::potvrdiBroj()
{
    // Two workstations may have proposed the same number: under the lock,
    // in the transaction the row and the counter are written in, the
    // number is taken again from what is stored now.
    m_upisBroja = std::make_unique<ado::Transaction>(*conn1);
    if (!m_upisBroja->isActive() || !db::lockNumbering(*conn1)) {
        m_upisBroja.reset();
        MojModul::PrikaziPoruku(QStringLiteral("Greška u pristupu podacima.") + conn1->lastErrorText(), 0);
        return false;
    }
    const QString zaglavlje = Tabela0 + QLatin1Char('0');
    qint32 najveci = 0;
    qint32 broj = MojModul::DajBrojacTabele(Tabela0, *conn1, false, najveci);
    if (broj <= 0 || MojModul::PostojiBroj(*conn1, zaglavlje, broj))
        broj = MojModul::DajSledeciBroj(*conn1, zaglavlje);
    if (broj <= 0) {
        m_upisBroja.reset();
        MojModul::PrikaziPoruku(QStringLiteral("Greška u pristupu podacima.") + conn1->lastErrorText(), 0);
        return false;
    }
    if (broj != lBroj) {
        lBroj = broj;
        rs0->setValue(QStringLiteral("Broj"), lBroj);
    }
    return true;
}

void frmKalkMp::Navigator_Error(const QString& code, const QString& description, const QString& cause)
{
    // A refused save leaves nothing counted.
    m_upisBroja.reset();
    if (code == QLatin1String("42000")) {
        MojModul::PrikaziPoruku(QStringLiteral("Baza podataka vraća grešku ograničenja: ") + description, 48);
        return;
    }
    MojModul::PrikaziPoruku(QStringLiteral("Greška u pristupu podacima.") + code + QStringLiteral("\r\n") + description
                                + QStringLiteral("\r\nUzrok greske ") + cause,
                            0);
}

void frmKalkMp::prikaziPartnera()
{
    const bool naRedu = rs0 && !rs0->bof() && !rs0->eof();
    txtZagl[11]->setText(naRedu ? rs0->value(QStringLiteral("PIB")).toString() : QString());
    txtZagl[12]->setText(naRedu ? rs0->value(QStringLiteral("RegBroj")).toString() : QString());
}

} // namespace vrk::costing
