// The editor's menus of count tools and of the line table, the posting
// button and the reload onto the posted document.
#include "goods/count/frmPopis.h"
#include "goods/count/PopisKnjige.h"

#include "core/launch/PodrskaIAzuriranje.h"
#include "core/launch/RunControls.h"
#include "core/registry/StanjeArtikla.h"
#include "core/session/AppState.h"
#include "core/session/FirmYearConnections.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "core/util/FormUtilities.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "goods/modRobno.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/dialogs/frmBrows.h"
#include "ui/grid/MojModulGrid.h"
#include "platform/ado/RecordsetModel.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

namespace vrk::goods {

namespace {

const QString kPopis = QStringLiteral("Popis");

// Anything other than an explicit Yes counts as a refusal, so a tool guarded by this question does
// not start when the box is answered No.
bool da(const QString& pitanje)
{
    return MojModul::PrikaziPoruku(pitanje, MsgYesNo | MsgQuestion, kPopis) == MsgYes;
}

// A tool's failure goes to the error report under its name; a refusal is
// only told.
void prijavi(const char* izvor, const PopisKnjige::Rezultat& r, ado::Connection* con)
{
    // Both conditions must hold: an outcome of Greska and a text to report. Other outcomes pass
    // through silently, so a caller that wants a refusal shown must show it itself, as
    // PopisIzProsleGodine does for Odustao.
    if (r.ishod == PopisKnjige::Ishod::Greska && !r.tekst.isEmpty())
        MojModul::PrijaviGresku(QLatin1String(izvor), 0, r.tekst, true, true, con);
}

} // namespace

bool frmPopis::upisiOtkucanuStavku()
{
    // With no line pending the answer is true without touching the grid. Otherwise the answer is
    // that of the commit, and false means the caller must stop, because the typed line is still
    // not among the written ones.
    return !grdStavke->hasPendingLine() || grdStavke->commitPendingEdit();
}

bool frmPopis::imaStavki() const
{
    // The open test comes first so that the count is asked only of an open recordset. A closed one
    // counts as having no lines.
    return m_rs1->isOpen() && m_rs1->recordCount() > 0;
}

void frmPopis::osveziStavke()
{
    // The light reload: it keeps the connection and the header list and rereads just the lines.
    // Off a row there is no document to read for, so nothing happens. Use ponovoNa when the
    // headers must be read again too.
    if (!naRedu())
        return;
    // A move by no rows reads the document's lines again.
    rs0_MoveComplete();
}

void frmPopis::ponovoNa(int broj)
{
    // A new connection and new recordsets: the editor shows what the
    // books now hold.
    if (!OtvoriDokumente())
        return;
    // The navigator is handed a plain pointer while the form owns the recordset, so it has to be
    // given the new one after every reopening, before anything moves through it.
    Navigator->setRecordset(m_rs0.get());
    Navigator->setKeyColumn(QStringLiteral("Dokument"));
    // The search starts from the first row. If the number is not in the list, the editor stands on
    // the last document instead. With an empty list both moves are skipped, but the step below
    // still runs.
    if (m_rs0->recordCount() > 0) {
        m_rs0->moveFirst();
        if (!m_rs0->find(QStringLiteral("Broj = %1").arg(broj)))
            m_rs0->moveLast();
    }
    rs0_MoveComplete();
    // The tab is recognised by its stored data, not its position, so reordering tabs does not
    // break this. The list gets its model here just when its tab is the one showing; cmdUpis_Click
    // relies on this after taking the model away.
    if (tbsOpcije->tabData(tbsOpcije->currentIndex()).toString() == QLatin1String("Tabela") && m_model0)
        grid->setModel(m_model0.get());
}

// ---- "Popis" -------------------------------------------------------------------------

void frmPopis::mnuPopis_Click(int indeks)
{
    // Merging two counts needs none of the list's rows; carrying last
    // year's stock says itself what it needs when there is no count.
    if (!naRedu() && indeks != 2 && indeks != 9)
        return;
    // The indices match the menu items. 6 and 12 have no case and fall through to the default,
    // which does nothing.
    switch (indeks) {
    case 0:
        if (da(imaStavki() ? QStringLiteral("Ažuriranje kolona količina po knjigama tako da ove količine budu jednake "
                                            "stanju na dan popisa za uneti popis")
                           : QStringLiteral("Novi popis sa lager liste, ovim se prethodno unete stavke brisu iz popisne liste")))
            NoviPopisSaStanja();
        break;
    case 1:
        if (!imaStavki()) {
            MojModul::PrikaziPoruku(
                QStringLiteral("Nemate unetih stavki popisa. Ova opcija je moguća samo ako je popis već unet"), 0);
            break;
        }
        if (da(QStringLiteral("Ažuriranje kolone količina po knjigama tako da ove količine budu jednake stanju na dan "
                              "popisa za uneti popis")))
            AzurirajKolicinePoKnjigama();
        break;
    case 2:
        // Two or more selected documents mean a merge. With one or none selected, the same item
        // shows a summary of the current count instead. The row is tested again below because the
        // check at the top lets this index through without one.
        if (grid->selBookmarks().size() > 1) {
            SastaviPopise();
            break;
        }
        if (naRedu()) {
            // The count per item, as a look at what was counted where.
            ado::Recordset rs;
            // Price is part of the grouping, so an item counted at two prices gives two rows.
            // Lines of 3 and 2 pieces at 100 and 4 at 120 show as 5 and 4, not as 9.
            if (rs.open(QStringLiteral("SELECT Sifra, Cena, KCena, SUM(Kolicina) AS Popis FROM Popis WHERE Broj = ? "
                                       "GROUP BY Sifra, Cena, KCena ORDER BY Sifra"),
                        *m_con, ado::CursorType::Static, ado::LockType::ReadOnly, {lBrojDokumenta})
                && rs.recordCount() > 0) {
                frmBrows b(this);
                b.Prikaz(&rs, QStringLiteral("Pregled popisa po artiklima"));
            }
            // A failed or empty query shows nothing. Its errors are cleared because the tools work
            // on this same connection and would otherwise find them there.
            m_con->clearErrors();
        }
        break;
    case 3:
        if (da(QStringLiteral("Ažuriranje količina za višestruki unos artikala i preračunavanje razlika za knjiženje")))
            SrediKolicine();
        break;
    case 4:
        if (da(QStringLiteral("Ažuriranje količina po popisu sa količinama na stanju (popis sa lagera bez razlika)")))
            UpisKolicinaSaStanja();
        break;
    case 5:
        if (da(QStringLiteral("Ažuriranje tarifa poreza iz šifarnika artikala")))
            AzurirajTarifePoreza();
        break;
    case 7: {
        // Cancel stops the print; either other answer is passed on as it is, and StampaBlankoListe
        // works from it.
        const int odgovor = MojModul::PrikaziPoruku(
            QStringLiteral("Štampa blanko popisne liste sa količinama artikala na stanju ili bez količina"), MsgYesNoCancel,
            kPopis, QStringLiteral("Sa stanjem;Bez stanja"));
        if (odgovor != MsgCancel)
            StampaBlankoListe(odgovor);
        break;
    }
    case 8: Etikete(); break;
    case 9: PopisIzProsleGodine(); break;
    case 10:
        if (MojModul::PrikaziPoruku(QStringLiteral("Brisanje svih artikala kojih nema na popisu i nemaju stanje po knjigama"),
                                    MsgYesNo)
            == MsgYes)
            BrisiStavkeBezStanja();
        break;
    case 11: PrepisPopisaUNivelaciju(); break;
    case 13: EtiketeSaBarkodom(); break;
    default: break;
    }
}

void frmPopis::NoviPopisSaStanja()
{
    int grupa = 0;
    QString odgovor = QStringLiteral("0");
    if (!MessageService::instance().inputText(
            QStringLiteral("Unesite grupu artikala za koji pravite popis / ili ostavite 0 ako radite sve artikle"), kPopis,
            odgovor))
        return;
    // A blank or non-numeric answer ends the tool quietly before anything is changed. The offered
    // 0 is a valid number and stands for all items.
    bool ok = false;
    grupa = odgovor.trimmed().toInt(&ok);
    if (!ok)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PopisKnjige k(*m_con);
    // The question is put while the tool is running, so the wait cursor is lifted for it and set
    // again afterwards. Qt stacks override cursors: each set needs its own restore, and the single
    // restore after the call balances only because this pair cancels out.
    const auto pitaj = [] {
        QApplication::restoreOverrideCursor();
        const bool d = da(QStringLiteral("Početni popis sa svim artiklima iz šifarnika"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return d;
    };
    const PopisKnjige::Rezultat r = k.NoviPopisSaStanja(lBrojDokumenta, grupa, pitaj, app::opcije().OpcijaOmra);
    QApplication::restoreOverrideCursor();
    if (!r.ok() && !r.tekst.isEmpty())
        MojModul::PrikaziPoruku(r.tekst, 0);
    // Runs after a failure as well, so the grid shows whatever the tool left in the tables rather
    // than the lines from before it.
    ponovoNa(lBrojDokumenta);
    grdStavke->setFocus();
}

void frmPopis::AzurirajKolicinePoKnjigama()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PopisKnjige k(*m_con);
    const PopisKnjige::Rezultat r = k.AzurirajKolicinePoKnjigama(lBrojDokumenta);
    QApplication::restoreOverrideCursor();
    // Three endings: a posted count is refused and nothing is reread; any other failure shows its
    // text and rereads the lines; success reopens the whole list on the same document.
    if (r.ishod == PopisKnjige::Ishod::Proknjizen) {
        MojModul::PrikaziPoruku(r.tekst, MsgCritical);
        return;
    }
    if (!r.ok()) {
        MojModul::PrikaziPoruku(r.tekst, 0);
        osveziStavke();
        return;
    }
    ponovoNa(lBrojDokumenta);
    MojModul::PrikaziPoruku(QStringLiteral("Ažuriranje završeno"), MsgInformation);
}

void frmPopis::PopisIzProsleGodine()
{
    if (imaStavki()) {
        MojModul::PrikaziPoruku(QStringLiteral("Popisna lista mora biti prazna tj. ne sme imati unetih artikala"),
                                MsgInformation);
        return;
    }
    if (!naRedu()) {
        MojModul::PrikaziPoruku(
            QStringLiteral("Popisna lista mora imati uneto zaglavlje tj. datum, objekat i broj dokumenta - popisa"),
            MsgInformation);
        return;
    }
    const QString godina = app::appState().Godina.trimmed();
    if (godina == QLatin1String("2003")) {
        MojModul::PrikaziPoruku(QStringLiteral("Popis možete prepisivati samo ako ste u knjigovodstvu nove godine. Pritisnite "
                                               "F12 pa izaberite knjigovodstvo i unesite novu godinu 2004"),
                                MsgInformation);
        return;
    }
    // The year is kept as text, so it goes through a number and back: "2005" gives "2004".
    const QString prosla = QString::number(godina.toInt() - 1);
    std::unique_ptr<ado::Connection> stara;
    // The order matters: the pointer is tested before it is dereferenced to open the connection.
    // Any of the three failing ends the tool before the current count is touched.
    if (!MojModul::OtvoriBazuGodine(stara, app::appState().SifraFirme, prosla) || !stara || !stara->ensureOpen()) {
        MojModul::PrikaziPoruku(QStringLiteral("Podaci za godinu ") + prosla + QStringLiteral(" nemogu da se procitaju"),
                                MsgCritical);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PopisKnjige k(*m_con);
    const PopisKnjige::Rezultat r = k.PopisIzProsleGodine(lBrojDokumenta, *stara);
    QApplication::restoreOverrideCursor();
    // Last year's connection belongs to this method and is needed just for the copying, so it is
    // closed before any message waits on the user.
    stara->close();
    if (r.ishod == PopisKnjige::Ishod::Odustao)
        MojModul::PrikaziPoruku(r.tekst, MsgInformation);
    else
        prijavi("PopisIzProsleGodine", r, m_con.get());
    ponovoNa(lBrojDokumenta);
    grdStavke->setFocus();
}

void frmPopis::AzurirajTarifePoreza()
{
    if (!naRedu())
        return;
    PopisKnjige k(*m_con);
    // The table comes from the kind of document, so this works on levellings as well as counts.
    // The location is taken from the header box as it stands now, not from the recordset.
    prijavi("AzurirajTarifePoreza", k.AzurirajTarifePoreza(m_vrsta.tabela, lBrojDokumenta, txtObjekat->text().trimmed()),
            m_con.get());
    osveziStavke();
}

void frmPopis::BrisiStavkeBezStanja()
{
    PopisKnjige k(*m_con);
    prijavi("BrisiStavkeBezStanja", k.BrisiStavkeBezStanja(lBrojDokumenta), m_con.get());
    osveziStavke();
}

void frmPopis::SrediKolicine()
{
    PopisKnjige k(*m_con);
    const PopisKnjige::Rezultat r = k.SrediKolicine(lBrojDokumenta);
    // Odustao leaves the grid as it is, without a message or a reread.
    if (r.ishod == PopisKnjige::Ishod::Odustao)
        return;
    if (!r.ok()) {
        prijavi("SrediKolicine", r, m_con.get());
        osveziStavke();
        return;
    }
    // Book quantities are refreshed once the repeated entries have been settled. This call also
    // shows the closing message, so none is given here.
    AzurirajKolicinePoKnjigama();
    // Still needed after the call above, which returns without rereading when it finds the count
    // posted; the grid would then keep the lines from before SrediKolicine.
    osveziStavke();
}

void frmPopis::UpisKolicinaSaStanja()
{
    PopisKnjige k(*m_con);
    // The location object is used without a test, so it must already be loaded when this tool is
    // started.
    prijavi("UpisKolicinaSaStanja", k.UpisKolicinaSaStanja(lBrojDokumenta, m_objekat->TipCeneObj), m_con.get());
    osveziStavke();
}

// ---- "&Tabela" -----------------------------------------------------------------------

void frmPopis::mnuNav_Click(int indeks)
{
    // Read before any dialog opens. The stock and partner lookups take the focus away, and it is
    // given back to the entry controls just when the lines were being edited.
    const bool uIzmeni = Navigator->formMode() == RecordNavigator::LinesMode;
    switch (indeks) {
    case 0:
        if (m_rs1->isOpen() && m_rs1->recordCount() > 0) {
            m_rs1->moveFirst();
            // The recordset and the grid each have a current row, so both are moved to keep them
            // on the same line.
            grdStavke->setCurrentRow(0);
        }
        break;
    case 1: MojModulGrid::UkljuciFilterGridaTrazi(grdStavke, m_rs1.get()); break;
    case 3:
        if (m_rs1->isOpen() && m_rs1->recordCount() > 0) {
            m_rs1->moveLast();
            // Grid rows count from 0: with 25 lines the last one is row 24.
            grdStavke->setCurrentRow(int(m_rs1->recordCount()) - 1);
        }
        break;
    case 5:
        // The lines are edited while the saved header is browsed: the grid
        // allows deleting exactly when its lines may be changed.
        if (grdStavke->allowDelete() && !grdStavke->isEditing())
            grdStavke->deleteCurrentRow();
        break;
    case 7:
        Module1::PrikaziStanjeArtikla(QVariant(), QString(), true);
        if (uIzmeni)
            txtArtikal->setFocus();
        break;
    case 8:
        if (master::Partner* p = master::napraviCPartner())
            p->Trazi();
        if (uIzmeni)
            grdStavke->setFocus();
        break;
    case 9: MojModul::PokreniKalkulator(); break;
    case 10: {
        bUnosNaziva = !bUnosNaziva;
        // The action is looked up by object name. If it is not found, the switch still works and
        // just the check mark is left alone.
        if (QAction* a = mnuTabela->findChild<QAction*>(QStringLiteral("mnuNav_10")))
            a->setChecked(bUnosNaziva);
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), QStringLiteral("MPKalk"), QStringLiteral("unos_naziva_mpkalk"),
                                     bUnosNaziva);
        const int broj = lBrojDokumenta;
        ponovoNa(broj);
        // Columns are laid out after the reload, on the reopened recordset and with the new value
        // of bUnosNaziva.
        PostaviKoloneStavki();
        grdStavke->show();
        break;
    }
    default: break;
    }
}

// ---- posting ---------------------------------------------------------------------------

void frmPopis::cmdUpis_Click()
{
    // The line being typed is written first: the posting reads the lines
    // from the books, and the window reads them again after it, so a line
    // left unwritten would be passed over by the posting and then lost.
    if (!upisiOtkucanuStavku())
        return;
    if (!imaStavki()) {
        cmdUpis->setEnabled(false);
        return;
    }
    if (!naRedu())
        return;
    // Posting again is blocked when all four hold: the document is posted, the ban is switched on,
    // the user is no superuser, and its Protokol is found in the financial books. The lookup
    // stands last, so it is made just when the first three are met. Otherwise a posted document
    // may go through again after the confirmation.
    const bool knjizen = MojModul::NzCeo(m_rs0->value(QStringLiteral("Knjizeno"))) != 0;
    if (knjizen && app::opcije().Zabrana && !app::prava().PravoSuperuser
        && modRobno::PostojiUFinansijskom(MojModul::NzCeo(m_rs0->value(QStringLiteral("Protokol"))))) {
        app::statusText(QStringLiteral("DOKUMENT JE ZAKLJUČEN I NIJE DOZVOLJENO PONOVNO KNJIŽENJE"));
        return;
    }
    if (MojModul::PrikaziPoruku(QStringLiteral("Jeste li sigurni da želite knjiženje? Popis ili nivelaciju ne bi trebalo "
                                               "knjižiti više puta jer mogu da izazovu probleme sa prodajnim odnosno "
                                               "nabavnim cenama"),
                                MsgYesNo | MsgQuestion, QStringLiteral("Knjiženje"))
        != MsgYes)
        return;
    // Taken now because the reload at the end replaces the header recordset and needs the number
    // to find the document again.
    const int broj = MojModul::NzCeo(m_rs0->value(QStringLiteral("Broj")));
    PopisKnjige k(*m_con);
    if (m_vrsta.popis) {
        // Differences counted against books that still miss documents of
        // the day would be wrong.
        const QDate datum = m_rs0->value(QStringLiteral("Datum")).toDate();
        const PopisKnjige::Neproknjizeni n = k.neproknjizeniDo(MojModul::NzTekst(m_rs0->value(QStringLiteral("Objekat"))).trimmed(), datum);
        // One unposted document of either sort is enough to ask: 2 till and 0 invoices still
        // brings the question. No is the default button, so pressing Enter does not post.
        if ((n.kasa > 0 || n.fakture > 0)
            && MojModul::PrikaziPoruku(QStringLiteral("Na objektu ima neproknjiženih dokumenata do datuma popisa (kasa: %1, "
                                                      "fakture: %2). Razlike po popisu neće biti tačne dok se ne proknjiže. "
                                                      "Da li ipak knjižite popis?")
                                           .arg(n.kasa)
                                           .arg(n.fakture),
                                       MsgYesNo | MsgQuestion | MsgDefaultButton2, QStringLiteral("Knjiženje"))
                   != MsgYes)
            return;
    }
    // The document list lets go of its model before the posting and the reload that follows, so it
    // does not draw from recordsets being replaced. ponovoNa attaches the model again if the
    // list's tab is showing.
    grid->setModel(nullptr);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A levelling also needs its table name, since that depends on the kind; a count is identified
    // by its number alone.
    const PopisKnjige::Rezultat r = m_vrsta.popis ? k.KnjiziPopis(broj) : k.KnjiziNivelaciju(m_vrsta.tabela, broj);
    QApplication::restoreOverrideCursor();
    if (r.ok())
        MojModul::PrikaziPoruku(m_vrsta.popis ? QStringLiteral("Završeno knjiženje popisa u robno. Razlike po popisu morate "
                                                               "ručno knjižiti u finansijsko!")
                                              : QStringLiteral("Završeno knjiženje nivelacije. "),
                                MsgInformation);
    else if (!r.tekst.isEmpty())
        MojModul::PrikaziPoruku(r.tekst, MsgCritical, QStringLiteral("Knjiženje"));
    // Every recordset is read again, so the editor shows what the books hold.
    ponovoNa(broj);
}

} // namespace vrk::goods
