// The header side of the journal-order form: moving between orders and
// loading their lines, the totals in the footers, the header fields and the
// number of a new order, deleting orders, the navigator's actions and
// errors, the all-lines view and the options panel.
#include "ledger/forms/frmFin.h"

#include <QtCore/QSignalBlocker>
#include "ledger/forms/frmFinStavkeNaloga.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/DocumentNumbers.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/ZakljucanoBrisanje.h"
#include "db/Vrednosti.h"
#include "ledger/Finansijsko.h"
#include "ledger/KnjizenjeNaloga.h"
#include "ledger/NoviNalog.h"
#include "ledger/modFinansijsko.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/util/SearchModule.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

namespace vrk::ledger {

namespace {

const QColor kSvetloCrvena(0xFF, 0x80, 0x80);

QString kodStavke(const QString& tekst)
{
    return tekst.section(u' ', 0, 0).trimmed();
}

// A date as the user types it in a header: day and month (the year is the
// current one, as the system completes it), or a whole date.
std::optional<QDate> procitajDatum(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const char* f : {"d.M", "d/M", "d.M.", "d/M/"}) {
        const QDate d = QDate::fromString(t + QLatin1String("|") + QString::number(QDate::currentDate().year()),
                                          QLatin1String(f) + QLatin1String("|yyyy"));
        if (d.isValid())
            return d;
    }
    if (const auto d = MojModul::ProcitajDatum(t))
        return d->date();
    return std::nullopt;
}

} // namespace

bool frmFin::noviRed() const
{
    return rs0 && rs0->isOpen() && !rs0->bof() && !rs0->eof()
           && (rs0->editMode() == ado::EditMode::Add || (rs0->status() & ado::RecordNew));
}

QString frmFin::tekuciNalog() const
{
    ado::Recordset* rs = rs0 ? rs0.get() : rs1.get();
    if (!rs || !rs->isOpen() || rs->bof() || rs->eof())
        return QString();
    return MojModul::NzTekst(rs->value(QStringLiteral("Nalog"))).trimmed();
}

// ---- A. current header changed ---------------------------------------------------------------

void frmFin::zatvoriStavke()
{
    grdStavke->setModel(nullptr);
    if (navStavke->recordset() == rs1.get())
        navStavke->setRecordset(nullptr);
    if (rs1 && rs1->isOpen())
        rs1->close();
}

QString frmFin::upitStavki(bool saRedosledom) const
{
    const QString naziv = KontoAnalitike.isEmpty()
                              ? QStringLiteral("CASE WHEN P.NazivFirme IS NULL THEN K.Opis "
                                               "ELSE P.NazivFirme || ' / ' || K.Opis END")
                              : QStringLiteral("COALESCE(P.NazivFirme, '') || ' ' || K.Opis");
    QString sql = QStringLiteral("SELECT Prom.*, %1 AS Naziv, P.Partner AS KDPartner, K.Konto AS KPKonto "
                                 "FROM %2 AS Prom LEFT JOIN Partneri AS P ON P.Partner = Prom.Partner "
                                 "LEFT JOIN KontniPlan AS K ON K.Konto = Prom.Konto ")
                      .arg(naziv, kanonskaTabela());
    if (saRedosledom) {
        sql += QStringLiteral("WHERE Prom.Nalog = ?");
        if (!KontoAnalitike.isEmpty())
            sql += QStringLiteral(" AND Prom.Konto = ?");
        sql += QStringLiteral(" ORDER BY Prom.RedBroj");
    } else {
        sql += QStringLiteral("WHERE Prom.Nalog = ? AND Prom.RedBroj = ?");
    }
    return sql;
}

void frmFin::rs0_MoveComplete()
{
    if (!rs0 || !rs0->isOpen() || !bUcitan)
        return;
    // The lines wait for the end of the header fetch: the server answers
    // one statement of a connection at a time.
    if (rs0->isFetching())
        return;
    pratiStatusNaloga();
    postaviNaziveZbira();
    if (rs0->bof() || rs0->eof()) {
        zatvoriStavke();
        return;
    }
    if (Navigator->formMode() == RecordNavigator::EntryMode || noviRed())
        return;
    ucitajStavke();
}

void frmFin::ucitajStavke()
{
    const QString nalog = tekuciNalog();
    if (!rs1)
        rs1 = std::make_unique<ado::Recordset>();
    if (rs1->isOpen()) {
        if (grdStavke->isEditing())
            grdStavke->cancelEdit();
        if (!rs1->bof() && !rs1->eof() && rs1->editMode() != ado::EditMode::None)
            rs1->cancelUpdate();
        grdStavke->setModel(nullptr);
        rs1->close();
    }
    QVariantList p{nalog};
    if (!KontoAnalitike.isEmpty())
        p << KontoAnalitike;
    rs1->setUpdateResync(ado::ResyncAll);
    if (!rs1->open(upitStavki(true), *KonekcijaFin, ado::CursorType::Static, ado::LockType::Optimistic, p))
        return;
    rs1->setUniqueTable(kanonskaTabela());
    rs1->setResyncCommand(upitStavki(false));

    // Lines are added and changed in the item dialog of the ledger object.
    if (!navStavke->hasEntryForm())
        navStavke->setEntryForm([this](ado::Recordset* rs, bool nova) {
            if (auto* d = qobject_cast<frmFinStavkeNaloga*>(frmStavka.data()))
                d->Prikaz(rs, nova);
        });
    if (navStavke->recordset() != rs1.get())
        navStavke->setRecordset(rs1.get());
    if (!rs1->bof() && !rs1->eof() && rs1->editMode() != ado::EditMode::None)
        rs1->cancelUpdate();

    PoslednjiDatum = MojModul::NzDatum(rs0->value(QStringLiteral("DatumNaloga")));
    PoslednjiDokument.clear();
    PoslednjaRj.clear();

    Fin->rsPromet = rs1.get();
    Fin->setBrojNaloga(nalog);
    Fin->setDatumNaloga(PoslednjiDatum);
    const int vrsta = MojModul::NzCeo(rs0->value(QStringLiteral("Vrsta")));
    Fin->setVrstaNaloga(qint16(vrsta));
    if (rsVrstePromena && rsVrstePromena->isOpen() && rsVrstePromena->recordCount() > 0)
        rsVrstePromena->find(QStringLiteral("Promena = %1").arg(vrsta), 0, ado::SearchDirection::Forward,
                             ado::FindStart::First);
    {
        const QSignalBlocker b(cboVrsta);
        cboVrsta->setCurrentIndex(SearchModule::TraziUListi(cboVrsta, QString::number(vrsta) + u' ', -1, false));
    }
    cmdKopirajNalog->setEnabled(rs1->recordCount() > 0);

    m_modelStavki = std::make_unique<ado::RecordsetModel>(rs1.get());
    grdStavke->setModel(m_modelStavki.get());
    postaviIzvod();
    if (!KontoAnalitike.isEmpty())
        grdStavke->column(2)->setAllowFocus(false);
    if (bUcitan)
        PrikaziZbirNaloga();
    if (bKontrolaRavnoteze)
        OznaciNeravnotezu();
}

void frmFin::postaviIzvod()
{
    if (!bIzvod || !rs0 || !rs0->isOpen() || rs0->bof() || rs0->eof())
        return;
    const bool vidljiv = MojModul::NzCeo(rs0->value(QStringLiteral("Vrsta"))) < 20;
    if (grdStavke->column(12)->isVisible() != vidljiv) {
        grdStavke->column(12)->setVisible(vidljiv);
        RasporediKolone();
    }
}

// The totals of the header row shown on the single-order tab.
void frmFin::postaviNaziveZbira()
{
    const bool naRedu = rs0 && rs0->isOpen() && !rs0->bof() && !rs0->eof();
    const char* kolone[] = {"UkupnoDuguje", "UkupnoPotrazuje", "Saldo"};
    for (int i = 0; i < 3; ++i)
        lblNalogBr[i]->setText(naRedu ? VbFormat::money(MojModul::NzIznos(rs0->value(QLatin1String(kolone[i]))),
                                                         QStringLiteral("#,##0.00"))
                                      : QString());
    const QSignalBlocker b(chkKnjizen);
    if (naRedu)
        chkKnjizen->setText(chkKnjizen->isChecked() ? QStringLiteral("Zatvoren") : QStringLiteral("Otvoren"));
}

// ---- B. header rows fetched -----------------------------------------------------------------

void frmFin::rs0_FetchComplete()
{
    if (!rs0 || !rs0->isOpen())
        return;
    if (rs0->recordCount() <= 0) {
        if (!bPravoUnosa)
            Navigator->cancelEdit();
        Navigator->setFormMode(RecordNavigator::BrowseMode);
        zatvoriStavke();
        PrikaziZbirNaloga();
        return;
    }
    if (Navigator->formMode() == RecordNavigator::EntryMode)
        return;
    if (!TrazeniNalog.isEmpty()) {
        const int k = rs0->field(QStringLiteral("Nalog")).index();
        qint64 nadjen = -1;
        for (qint64 p = 0; p < rs0->recordCount() && nadjen < 0; ++p)
            if (MojModul::NzTekst(rs0->valueAt(p, k)).trimmed() == TrazeniNalog.trimmed())
                nadjen = p;
        if (nadjen >= 0)
            rs0->setAbsolutePosition(nadjen + 1);
        else
            rs0->moveFirst();
    } else {
        rs0->moveLast();
        if (Navigator->formMode() == RecordNavigator::BrowseMode)
            Navigator->setFocus();
    }
}

// ---- C. order totals ---------------------------------------------------------------------------

void frmFin::PrikaziZbirNaloga()
{
    const QString nalog = tekuciNalog();
    Money d, p;
    if (KonekcijaFin && !nalog.isEmpty()) {
        ado::Recordset rs;
        if (rs.open(QStringLiteral("SELECT SUM(Duguje), SUM(Potrazuje) FROM %1 WHERE Nalog = ?").arg(kanonskaTabela()),
                    *KonekcijaFin, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {nalog})
            && !rs.eof() && !rs.isNull(rs.field(0).name())) {
            d = MojModul::NzIznos(rs.value(0));
            p = MojModul::NzIznos(rs.value(1));
        }
    }
    const QString f = QStringLiteral("#,##0.00");
    grdStavke->column(10)->setFooterText(VbFormat::money(d, f));
    grdStavke->column(11)->setFooterText(VbFormat::money(p, f));
    // The difference of an unbalanced order is named beside the totals,
    // under the description, never as a figure under the date.
    grdStavke->column(9)->setFooterText(QString());
    grdStavke->column(8)->setFooterText(d == p ? QString()
                                               : QStringLiteral("Razlika: ") + VbFormat::money(d - p, f));
    if (d != p) {
        grdStavke->column(10)->setFooterBackColor(kSvetloCrvena);
        grdStavke->column(11)->setFooterBackColor(kSvetloCrvena);
    } else if (grdStavke->column(10)->footerBackColor() == kSvetloCrvena) {
        grdStavke->column(10)->setFooterBackColor(QColor());
        grdStavke->column(11)->setFooterBackColor(QColor());
    }
}

// ---- D. new order, type and number ----------------------------------------------------------------

void frmFin::brojNovogNaloga(const QString& vrsta)
{
    bool ok = false;
    const int v = vrsta.trimmed().toInt(&ok);
    if (!ok || !noviRed())
        return;
    bool upis = false;
    qint32 broj = 0;
    const QString nalog = MojModul::DajBrojDokumenta(v, QString(), *KonekcijaFin, upis, broj, rs0.get(), false);
    rs0->setValue(QStringLiteral("Nalog"), nalog);
    txtZagl[1]->setText(nalog);
    m_predlozeniNalog = nalog;
}

bool frmFin::sacuvajNoviNalog()
{
    ledger::NoviNalog n;
    n.tabela = kanonskaTabela() + QStringLiteral("Br");
    n.predlozen = m_predlozeniNalog;
    const ledger::IshodNaloga ishod = ledger::upisiNoviNalog(*KonekcijaFin, *rs0, n);
    if (ishod == ledger::IshodNaloga::Upisan) {
        m_predlozeniNalog.clear();
        if (n.promenjen) {
            txtZagl[1]->setText(n.nalog);
            MojModul::PrikaziPoruku(ledger::porukaPromenjenogNaloga(n.predlozen, n.nalog), MsgInformation,
                                    QStringLiteral("Upis naloga"));
        }
        // The save before, whose answer was lost, had stood.
        if (!n.greska.isEmpty())
            MojModul::PrikaziPoruku(n.greska, MsgInformation, QStringLiteral("Upis naloga"));
        return true;
    }
    switch (ishod) {
    case ledger::IshodNaloga::Zauzet:
        MojModul::PrikaziPoruku(ledger::porukaZauzetogNaloga(n.nalog), MsgExclamation, QStringLiteral("Upis naloga"));
        break;
    case ledger::IshodNaloga::BezBroja:
        MojModul::PrikaziPoruku(QStringLiteral("Broj naloga nije moguće dodeliti. Pokušajte ponovo da upišete nalog."),
                                MsgExclamation, QStringLiteral("Upis naloga"));
        break;
    default:
        MojModul::PrikaziPoruku(QStringLiteral("Greška u pristupu ili manipulaciji podacima. ") + n.greska, 0);
        break;
    }
    // After whatever the click on "Upis" queued (leaving the date box sends
    // the focus to the navigator): the number is what is to be typed again.
    QMetaObject::invokeMethod(
        txtZagl[1],
        [e = txtZagl[1]] {
            e->setFocus();
            e->selectAll();
        },
        Qt::QueuedConnection);
    return false;
}

void frmFin::txtZagl_Change(int i)
{
    if (i != 0)
        return;
    const QString t = txtZagl[0]->text();
    if (t.contains(u'*')) {
        cboVrsta->setFocus();
        return;
    }
    QWidget* aktivna = QApplication::focusWidget();
    if (aktivna != txtZagl[0] && aktivna != txtZagl[1] && aktivna != txtZagl[2])
        return;
    const QString kod = t.trimmed();
    int nadjen = -1;
    for (int k = 0; k < cboVrsta->count() && nadjen < 0; ++k)
        if (cboVrsta->itemText(k).startsWith(kod + u' '))
            nadjen = k;
    cboVrsta->setCurrentIndex(nadjen);
}

void frmFin::cboVrsta_Click()
{
    if (Navigator->formMode() != RecordNavigator::EntryMode || !noviRed() || cboVrsta->currentIndex() < 0)
        return;
    const QString kod = kodStavke(cboVrsta->currentText());
    if (kod.isEmpty())
        return;
    // The kind picked is the order's, whether or not the list is left
    // before "Upis".
    cboVrsta_Validate();
    brojNovogNaloga(kod);
}

void frmFin::cboVrsta_Validate()
{
    if (cboVrsta->currentIndex() < 0 || !rs0 || rs0->bof() || rs0->eof())
        return;
    const QString kod = kodStavke(cboVrsta->currentText());
    if (kod != txtZagl[0]->text().trimmed()) {
        rs0->setValue(QStringLiteral("Vrsta"), kod.toInt());
        txtZagl[0]->setText(kod);
    }
}

bool frmFin::txtZagl_Validate(int i)
{
    if (Navigator->formMode() != RecordNavigator::EntryMode)
        return true;
    if (i == 0) {
        if (txtZagl[0]->text().trimmed().isEmpty())
            return false;
        if (noviRed())
            brojNovogNaloga(txtZagl[0]->text());
    }
    if (i == 1 && !proveriBrojNovogNaloga())
        return false;
    if (i == 2) {
        if (!proveriDatumNaloga())
            return false;
        // After the date the header is done: the navigator saves it.  Not
        // when the focus has gone back to another header box meanwhile (the
        // user going back to correct it, or a refused number asking for
        // another): what is typed there must reach that box.
        QMetaObject::invokeMethod(
            Navigator,
            [this] {
                QWidget* f = QApplication::focusWidget();
                if (f != txtZagl[0] && f != txtZagl[1])
                    Navigator->setFocus();
            },
            Qt::QueuedConnection);
    }
    if (rs0 && !rs0->bof() && !rs0->eof() && (rs0->status() & ado::RecordConcurrencyViolation))
        return false;
    return true;
}

// A number typed over the proposal of a new order is refused as the box is
// left, in the words its save would refuse it with.  The proposal itself is
// one no order held when it was given; one taken since is replaced at the
// save.  A header opened for change keeps its own number.
bool frmFin::proveriBrojNovogNaloga()
{
    if (!noviRed() || !KonekcijaFin || m_odustaje)
        return true;
    const QString nalog = txtZagl[1]->text().trimmed();
    if (nalog.isEmpty() || nalog == m_predlozeniNalog.trimmed())
        return true;
    if (!ledger::brojNalogaZauzet(*KonekcijaFin, kanonskaTabela() + QStringLiteral("Br"), nalog))
        return true;
    MojModul::PrikaziPoruku(ledger::porukaZauzetogNaloga(nalog), MsgExclamation, QStringLiteral("Upis naloga"));
    return false;
}

bool frmFin::proveriDatumNaloga()
{
    static const QString format = QStringLiteral("Nepravilan format datuma. Unesite datum u formatu dd/MM gde je dd "
                                                 "datum, kucajte tačku ili kosu crtu pa onda MM je mesec");
    static const QString godina = QStringLiteral("Niste u tekućoj godini");
    const auto d = procitajDatum(txtZagl[2]->text());
    if (!d) {
        app::statusText(format);
        return false;
    }
    if (QString::number(d->year()) != app::appState().Godina.left(4)) {
        app::statusText(godina);
        return false;
    }
    // The date is mended: the reason it was refused for goes.
    if (app::statusPanel() && (app::statusPanel()->text() == format || app::statusPanel()->text() == godina))
        app::statusText(QString());
    txtZagl[2]->setText(d->toString(QStringLiteral("dd.MM.yyyy")));
    return true;
}

void frmFin::Navigator_PreUpisa(bool* odbij)
{
    // A click on "Upis" leaves no box: the date typed last is checked as
    // leaving its box checks it, before the header takes it.
    if (proveriDatumNaloga())
        return;
    *odbij = true;
    txtZagl[2]->setFocus();
}

// ---- E. to H. the header navigator -------------------------------------------------------------------

void frmFin::Navigator_PreAkcije(int akcija)
{
    if (akcija == RecordNavigator::Save) {
        // Only the key reserved a new header's number: it is taken under
        // the lock here, and the navigator's own write then finds the row
        // saved.  A refused header stays in entry as the user typed it.
        if (noviRed() && !sacuvajNoviNalog())
            Navigator->cancelAction();
        return;
    }
    if (akcija == RecordNavigator::Lines) {
        grdStavke->setCurrentColumn(2);
        return;
    }
    if (akcija != RecordNavigator::Delete || !rs0 || rs0->bof() || rs0->eof())
        return;
    const QString nalog = tekuciNalog();
    const bool knjizen = MojModul::NzDaNe(rs0->value(QStringLiteral("Knjizeno")));
    const bool zakljucen = rs1 && rs1->isOpen() && rs1->recordCount() > 0 && knjizen;
    // Every deletion of an order is asked first, as a row of any table is
    // ("Brisanje zapisa iz tabele"); a closed one is asked once more, as its
    // second question says.  A closed order of the general ledger is never
    // deleted on a first word: its one question offers the storno instead.
    if (!(zakljucen && TabelaStavki == QLatin1String("PROMET"))
        && MojModul::PrikaziPoruku(QStringLiteral("Brisanje zapisa iz tabele"), MsgYesNo | MsgQuestion | MsgDefaultButton2,
                                   QStringLiteral("Brisanje naloga"))
               != MsgYes) {
        Navigator->cancelEdit();
        return;
    }
    if (zakljucen) {
        if (TabelaStavki == QLatin1String("PROMET")) {
            const bool tri = app::prava().PravoSuperuser || !app::opcije().Zabrana;
            const int odg = MojModul::PrikaziPoruku(
                QStringLiteral("Nalog iz glavne knjige nije moguce brisati, da li želite da stornirate kompletan nalog"),
                (tri ? 3 : 4) + 16, QStringLiteral("Storno naloga"));
            if (odg == 6) {
                StornirajStavke();
                Navigator->cancelEdit();
                // The storno rewrote the header's totals and line count: the
                // row shown in every view is read again, as after closing.
                grid->setModel(nullptr);
                if (!rs0->resync(ado::Affect::Current))
                    ponovoOtvoriZaglavlja(false);
                if (m_modelZaglavlja && tbsOpcije->currentIndex() == 0)
                    grid->setModel(m_modelZaglavlja.get());
                Navigator->showCurrentRow();
                postaviNaziveZbira();
                pratiStatusNaloga();
                return;
            }
            if (odg != 2) {
                Navigator->cancelEdit();
                return;
            }
        } else {
            const int odg = MojModul::PrikaziPoruku(
                QStringLiteral("Nalog je zaključen pa vas dva puta pitam da li ste sigurni da hoćete da ga brišete"),
                4 + 32, QStringLiteral("Brisanje naloga"));
            if (odg != 6) {
                Navigator->cancelEdit();
                return;
            }
        }
    }
    // The lines go with their header, and with the newer open-item method
    // the payment links of an order being entered too: all in one
    // transaction with the header, so nothing is left half deleted.
    // Only while the header is as this check saw it: another workstation
    // may have posted the order since.
    db::VidjenaGlava g;
    g.tabela = kanonskaTabela() + QStringLiteral("Br");
    g.kljuc = QStringLiteral("Nalog");
    g.vrednost = nalog;
    g.knjizen = knjizen;
    g.kolonaProtokol.clear();
    db::ZakljucanoBrisanje t(*KonekcijaFin, g);
    if (!t.dozvoljeno()) {
        MojModul::PrikaziPoruku(t.razlog(), 48, QStringLiteral("Brisanje naloga"));
        Navigator->cancelEdit();
        if (!rs0->resync())
            ponovoOtvoriZaglavlja(false);
        return;
    }
    bool ok = KonekcijaFin->execute(QStringLiteral("DELETE FROM %1 WHERE Nalog = ?").arg(kanonskaTabela()), {nalog});
    if (ok && opcijeIos().IosNovi && TabelaStavki == QLatin1String("NALOG")
        && MojModul::PostojiTabela(QStringLiteral("UplateK"), KonekcijaFin.get()))
        ok = KonekcijaFin->execute(QStringLiteral("DELETE FROM UplateK WHERE Nalog = ?"), {nalog});
    if (ok)
        ok = KonekcijaFin->execute(QStringLiteral("DELETE FROM %1Br WHERE Nalog = ?").arg(kanonskaTabela()), {nalog});
    if (!ok || !t.commit()) {
        const QString opis = KonekcijaFin->lastErrorText();
        t.rollback();
        MojModul::PrijaviGresku(QStringLiteral("Fin.PreAzuriraj"), 0, opis, true, false);
        Navigator->cancelEdit();
        return;
    }
    // The rows are gone from the database: the navigator's own delete of
    // the header row is replaced by reading the headers again.
    Navigator->cancelEdit();
    zatvoriStavke();
    ponovoOtvoriZaglavlja(false);
}

void frmFin::Navigator_PosleAkcije(int akcija)
{
    navStavke->hide();
    cmdRenum->hide();
    cmdUra->hide();
    cmdValuta->hide();
    switch (akcija) {
    case RecordNavigator::Save:
        grdStavke->show();
        postaviNaziveZbira();
        ucitajStavke();
        break;
    case RecordNavigator::Cancel:
        if (rs0 && !rs0->bof() && !rs0->eof() && !(rs0->status() & ado::RecordDeleted))
            rs0->move(0);
        grdStavke->show();
        if (rs0 && !rs0->bof() && !rs0->eof())
            ucitajStavke();
        Navigator->setFocus();
        break;
    case RecordNavigator::AddNew:
        grdStavke->hide();
        rs0->setValue(QStringLiteral("Vrsta"), 0);
        rs0->setValue(QStringLiteral("Nalog"), QString());
        m_predlozeniNalog.clear();
        // The kind of the order before is no choice of this one: picking
        // it from the list again must propose this kind's number, as a
        // window opened anew does.
        {
            const QSignalBlocker tiho(cboVrsta);
            cboVrsta->setCurrentIndex(-1);
        }
        rs0->setValue(QStringLiteral("DatumNaloga"), QDate::currentDate());
        Navigator->showCurrentRow();
        txtZagl[0]->setFocus();
        // Leaving the date typed last hands the focus to the navigator a
        // moment later; the new header's kind comes first.
        QMetaObject::invokeMethod(txtZagl[0], [e = txtZagl[0]] { e->setFocus(); }, Qt::QueuedConnection);
        break;
    case RecordNavigator::Edit:
        grdStavke->hide();
        // An order opened for change keeps its number: its lines are
        // filed under it, and a header renamed here would leave them
        // behind under the old one.
        txtZagl[1]->setReadOnly(true);
        break;
    case RecordNavigator::Lines:
        if (Navigator->formMode() == RecordNavigator::LinesMode) {
            navStavke->show();
            cmdValuta->show();
            cmdRenum->show();
            if (TabelaStavki != QLatin1String("PROMET") && cmdUra->isEnabled())
                cmdUra->show();
            picNazivi->show();
            grdStavke->setAllowAddNew(bPravoUnosa);
            grdStavke->setAllowDelete(bPravoBrisanja);
            grdStavke->setAllowUpdate(bPravoIzmene);
        } else {
            picNazivi->hide();
            grdStavke->setAllowAddNew(false);
            grdStavke->setAllowDelete(false);
            grdStavke->setAllowUpdate(false);
            ZakljuciNalog();
        }
        break;
    case RecordNavigator::Print: {
        const QString n = tekuciNalog();
        if (!n.isEmpty())
            StampajNalog(n, TabelaStavki);
        break;
    }
    case RecordNavigator::ReturnFocus:
        Navigator->setFocus();
        break;
    default:
        break;
    }
    omoguciPoModu();
    pratiStatusNaloga();
}

void frmFin::omoguciPoModu()
{
    const bool pregled = Navigator->formMode() == RecordNavigator::BrowseMode;
    tbsOpcije->setEnabled(pregled);
    fraOpcije->setEnabled(pregled);
    for (QPushButton* b : {cmdKnjizi, cmdKopirajNalog, cmdUvozPlata})
        if (!b->isHidden())
            b->setEnabled(pregled && (b != cmdKopirajNalog || (rs1 && rs1->isOpen() && rs1->recordCount() > 0)));
}

void frmFin::Navigator_Greska(const QString& kod, const QString& opis, const QString& broj)
{
    if (kod == QLatin1String("42000"))
        MojModul::PrikaziPoruku(QStringLiteral("Baza podataka vraća grešku ograničenja: ") + opis, 48);
    else
        MojModul::PrikaziPoruku(QStringLiteral("Greška u pristupu ili manipulaciji podacima. ") + kod
                                    + QStringLiteral("\n") + opis + QStringLiteral("\n") + broj,
                                0);
}

void frmFin::ponovoOtvoriZaglavlja(bool naPoslednji)
{
    if (!rs0)
        return;
    if (rs0->isOpen())
        rs0->close();
    // Read at once: the caller stands on a row right after.
    const bool bio = bUcitan;
    bUcitan = false;
    rs0->open(m_izvorRs0, *KonekcijaFin, ado::CursorType::Static, ado::LockType::Optimistic);
    Navigator->setRecordset(rs0.get());
    if (Fin)
        Fin->rsPrometBr = rs0.get();
    if (m_modelZaglavlja)
        m_modelZaglavlja->setRecordset(rs0.get());
    bUcitan = bio;
    if (rs0->recordCount() <= 0) {
        Navigator->setFormMode(RecordNavigator::BrowseMode);
        zatvoriStavke();
        PrikaziZbirNaloga();
        pratiStatusNaloga();
        // No order is shown: the kind of the last one deleted goes with it.
        const QSignalBlocker tiho(cboVrsta);
        cboVrsta->setCurrentIndex(-1);
        return;
    }
    if (naPoslednji)
        rs0->moveLast();
    else
        rs0->moveFirst();
    pratiStatusNaloga();
}

// ---- I. all-lines view --------------------------------------------------------------------------------

void frmFin::PrikaziSveStavke()
{
    Navigator->setPermissions(false, false, false);
    Navigator->setAllowMove(false);
    Navigator->setAllowPrint(false);
    Navigator->setAllowLines(false);
    Navigator->setRecordset(nullptr);
    grid->setModel(nullptr);
    m_modelZaglavlja.reset();
    if (Fin)
        Fin->rsPrometBr = nullptr;
    rs0.reset();
    grdStavke->setModel(nullptr);
    navStavke->setRecordset(nullptr);
    if (rs1->isOpen())
        rs1->close();

    auto& alat = MojModulGrid::cGrid();
    alat = GridAlat::napravi();
    setCursor(Qt::WaitCursor);
    grdStavke->hide();
    bUcitan = false;
    rs1->setUniqueTable(QString());
    rs1->setResyncCommand(QString());
    rs1->setFetchSlice(kOdsecakCitanja);
    rs1->openAsync(QStringLiteral("SELECT * FROM %1 ORDER BY Nalog, RedBroj").arg(kanonskaTabela()), *KonekcijaFin,
                   ado::LockType::Optimistic);
    setCursor(Qt::ArrowCursor);

    picOkvir[3]->layout()->addWidget(grdStavke);
    picOkvir[3]->layout()->addWidget(picNazivi);
    picNazivi->show();
    grdStavke->column(0)->setVisible(true);
    grdStavke->show();
    m_modelStavki = std::make_unique<ado::RecordsetModel>(rs1.get());
    grdStavke->setModel(m_modelStavki.get());
    if (alat) {
        alat->setRsGrid(rs1.get());
        alat->setGrdTabela(grdStavke);
        alat->FilterBar();
    }
    grdStavke->column(10)->setFooterText(QString());
    grdStavke->column(11)->setFooterText(QString());
    grdStavke->column(5)->setVisible(false);
    grdStavke->setAllowAddNew(false);
    grdStavke->setAllowDelete(bPravoBrisanja);
    grdStavke->setAllowUpdate(bPravoIzmene);
    // The totals follow the order of the current line.
    connect(rs1.get(), &ado::Recordset::moveComplete, this, [this] {
        if (bUcitan && !rs0 && rs1 && !rs1->isFetching())
            PrikaziZbirNaloga();
    });
    connect(rs1.get(), &ado::Recordset::fetchComplete, this, [this] {
        if (!rs0 && rs1 && rs1->recordCount() > 0)
            PrikaziZbirNaloga();
    });
    grdStavke->setFocus();
    bUcitan = true;
    tbsOpcije->setEnabled(false);
    // No order is shown by itself here: the word about one goes.
    pratiStatusNaloga();
}

// ---- J. and K. the closed box and the options panel ------------------------------------------------

void frmFin::chkKnjizen_Click()
{
    chkKnjizen->setText(chkKnjizen->isChecked() ? QStringLiteral("Zatvoren") : QStringLiteral("Otvoren"));
}

void frmFin::chkOpcije_Validate(int i)
{
    const bool da = chkOpcije[i]->checkState() != Qt::Unchecked;
    switch (i) {
    case 0: bRjPrikaz = Fin->bRjPrikaz = da; break;
    case 1: bIzvod = Fin->bIzvod = da; break;
    case 2: bPazar = Fin->bPazar = da; break;
    case 3: bIos = Fin->bIos = da; break;
    case 4: opcijeIos().IosNovi = Fin->bIosNovi = da; break;
    case 5: bPazarSamoUplate = Fin->bPazarSamoUplate = da; break;
    default: return;
    }
    Fin->OpcijeFinSnimi();
}

bool frmFin::txtOpcije_Validate(int i)
{
    const QString t = txtOpcije[i]->text();
    if (t.trimmed().isEmpty())
        return false;
    switch (i) {
    case 0: jeIzvod = Fin->jeIzvod = t; break;
    case 1: jePazar = Fin->jePazar = t; break;
    case 2:
    case 3: {
        // A closing length is a whole number of characters; anything else
        // keeps the focus, as an empty box does.
        bool ok = false;
        const int n = t.trimmed().toInt(&ok);
        if (!ok || n < 0 || n > 32767)
            return false;
        if (i == 2)
            opcijeIos().IosZatvaraKupci = Fin->ZatvaraKupci = qint16(n);
        else
            opcijeIos().IosZatvaraDobav = Fin->ZatvaraDobav = qint16(n);
        break;
    }
    case 4:
    case 5: {
        const QString v = t.trimmed();
        (i == 4 ? VrstaNaloga30 : VrstaNaloga25) = v;
        (i == 4 ? KontaPdv.VrstaNaloga30 : KontaPdv.VrstaNaloga25) = v;
        setProperty("KontaPdv", QVariant::fromValue(KontaPdv));
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Konta"),
                              i == 4 ? QStringLiteral("VrstaNaloga30") : QStringLiteral("VrstaNaloga25"), v);
        break;
    }
    default: return true;
    }
    Fin->OpcijeFinSnimi();
    return true;
}

} // namespace vrk::ledger
