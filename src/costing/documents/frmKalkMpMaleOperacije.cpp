// The editor's small operations: the day's remainder list, the copy of a
// wholesale costing's lines, the copy wizard, labels and packaging, the
// control of unposted costings, barcodes, prices into the price list and a
// reclassification from a bill of materials.  Each is also reachable by its
// name, as the operations menu calls it.
#include "costing/documents/frmKalkMp.h"

#include "core/launch/PrateciProgrami.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/OperacijeKalkulacije.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "goods/ModStr.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/Twips.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/dialogs/frmDialog.h"

#include <QtCore/QPointer>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>

namespace vrk::costing {

namespace {

// The dialog writes the user's entry back into the second element of each row. A row or element
// that does not exist gives an empty string, not a failure.
QString polje(const frmDialog::Tekst& t, int red)
{
    return t.value(red).value(1).toString();
}

// Has to be asked before a field is read: it is false for a null, closed or empty recordset and
// for one moved past either end.
bool naRedu(const ado::Recordset* rs)
{
    return rs && rs->isOpen() && !rs->bof() && !rs->eof();
}

// Prefers the program's shared connection over the editor's own. The result is null when neither
// exists, so callers test it.
ado::Connection* radnaVeza(ado::Connection* rezerva)
{
    return db::runState().conBaza ? db::runState().conBaza : rezerva;
}

// The report's recordset lives with the window, which keeps showing it.
void prikaziIzvestaj(ado::Connection& con, const UpitSaVrednostima& upit, const QString& izvestaj,
                     const QString& naslov, const QString& uslov)
{
    // The recordset is made a child of the window, so deleting the window on a failed opening
    // frees both.
    auto* w = new reports::frmIzvestaji;
    auto* rs = new ado::Recordset(w);
    if (!rs->open(upit.sql, con, ado::CursorType::Static, ado::LockType::ReadOnly, upit.vrednosti)) {
        // The text is copied first, because clearing the errors would leave nothing to report.
        const QString opis = con.lastErrorText();
        con.clearErrors();
        delete w;
        MojModul::PrijaviGresku(QStringLiteral("KalkMp.PopisOstatkaVP"), -1, opis, true, true);
        return;
    }
    w->NaslovDokumenta = naslov;
    w->UslovDokumenta = uslov;
    w->Prikaz(izvestaj, rs, QString(), QStringLiteral("Robno.xml"), false, false, 0);
    w->otpusti();
}

// The picker's component rows: its recordset, or rows handed over as maps.
QList<QVariantMap> redoviSastava(const QVariant& v)
{
    // Both sources end as maps with the keys Sifra, Kolicina and NabCena. The values are copies,
    // so the caller may delete the picker afterwards.
    QList<QVariantMap> redovi;
    // The cast gives null for anything that is not a recordset, and the value is then read as a
    // list.
    if (auto* rs = qobject_cast<ado::Recordset*>(v.value<QObject*>())) {
        if (!rs->isOpen() || rs->recordCount() == 0)
            return redovi;
        // The picker may have left its recordset on any row, so the reading starts from the first.
        rs->moveFirst();
        for (; !rs->eof(); rs->moveNext())
            redovi << QVariantMap{{QStringLiteral("Sifra"), rs->value(QStringLiteral("Sifra"))},
                                  {QStringLiteral("Kolicina"), rs->value(QStringLiteral("Kolicina"))},
                                  {QStringLiteral("NabCena"), rs->value(QStringLiteral("NabCena"))}};
        return redovi;
    }
    for (const QVariant& r : v.toList())
        redovi << r.toMap();
    return redovi;
}

} // namespace

void frmKalkMp::PopisOstatkaVP()
{
    // The current costing only proposes the date and location; with no current row both fields
    // start empty and the user types them.
    const bool red = naRedu(rs0.get());
    const QString datum =
        red ? MojModul::FormatDatum(rs0->value(QStringLiteral("Datum")), db::runState().FormatDatuma) : QString();
    const QString objekat = red ? MojModul::NzTekst(rs0->value(QStringLiteral("Objekat"))) : QString();
    frmDialog::Tekst t = {
        {QStringLiteral("Datum kalkulacija:"), datum, 8,
         QStringLiteral("Unesite datum kalkulacija za koje tražite spisak u magacinu"), QStringLiteral("DATETIME")},
        {QStringLiteral("Objekat:"), objekat, 6, QStringLiteral("Unesite šifru objekta")}};
    {
        // The inner block destroys the dialog before the report window opens.
        frmDialog dlg(this);
        dlg.Prikaz(t, QStringLiteral("Popis ostatka robe"),
                   QStringLiteral("Popis ostatka robe od raspodele po objektima. Svi ulazi u magacin za izabrani dan "
                                  "umanjeni za izlaze u maloprodaje i fakture kupcima"));
        if (!dlg.bOk)
            return;
    }
    if (!conn1)
        return;
    const QString dan = polje(t, 0), sifra = polje(t, 1);
    prikaziIzvestaj(*conn1, UpitPopisOstatka(sifra, dan), QStringLiteral("Popisna Lista sa MPC"),
                    QStringLiteral("Popis ostatka na VP"),
                    QStringLiteral("Objekat ") + sifra + QStringLiteral(" na dan: ") + dan);
}

// Fills the open costing, lBroj, from a warehouse costing that the user names by its document
// number. The copying is done by a stored procedure, so its presence is checked before anything is
// looked up.
void frmKalkMp::KalkIzMagacina()
{
    frmDialog::Tekst t = {{QStringLiteral("Broj kalkulacije:"), QString(), 10,
                           QStringLiteral("Unesite Broj kalkulacije koju prenosite iz magacina")}};
    {
        frmDialog dlg(this);
        dlg.Prikaz(t, QStringLiteral("Kopiranje kalkulacije iz magacina u MP"),
                   QStringLiteral("Kopiraju se sve stake ulaznog dokument u magacin i prenose u otvoreni dokument "
                                  "maloprodaje"));
        if (!dlg.bOk)
            return;
    }
    if (!ado::ProcedureRegistry::contains(QStringLiteral("KalkMPizKalk"))) {
        MojModul::PrikaziPoruku(QStringLiteral("Ne postoji procedura: KalkMPizKalk"), MsgCritical);
        return;
    }
    ado::Connection* con = radnaVeza(conn1.get());
    if (!con)
        return;
    const QString broj = polje(t, 0);
    // The user types Dokument, while the procedure needs Broj. When several costings carry the
    // same document number, the lowest Broj wins: of 12 and 40 it takes 12.
    const QVariant izvor =
        con->scalar(QStringLiteral("SELECT Broj FROM Kalk0 WHERE Dokument = ? ORDER BY Broj"), {broj});
    // A failed query ends here too, so its errors are cleared and do not turn up in a later
    // report.
    if (izvor.isNull()) {
        con->clearErrors();
        app::statusText(QStringLiteral("Ne postoji Kalkulacija ") + broj);
        return;
    }
    ado::Command cmd(con, QStringLiteral("dbo.KalkMPizKalk"), ado::CommandType::StoredProcedure);
    // The two keys are easy to swap: @Broj is the costing that receives the lines, @BrojKalk the
    // one they come from.
    MojModul::ParamAdd(cmd, int(ado::DataType::Integer), lBroj, QStringLiteral("@Broj"));
    MojModul::ParamAdd(cmd, int(ado::DataType::Integer), izvor.toInt(), QStringLiteral("@BrojKalk"));
    if (!cmd.execute()) {
        MojModul::PrijaviGresku(QStringLiteral("KalkIzMagacina"), -1, con->lastErrorText(), true, true, con);
        con->clearErrors();
        return;
    }
    // Reached only after a successful copy, to show the header again.
    OsveziZaglavlje();
}

void frmKalkMp::KopijaDokumenta()
{
    // The wizard receives this editor itself, not a costing number, so the editor has to stay open
    // while the wizard uses it.
    app::otvoriFormu(QStringLiteral("frmKalkWizard.Prikaz"), {1, QVariant::fromValue<QObject*>(this)}, true);
}

void frmKalkMp::StampaEtiketa()
{
    // Label printing ends silently on any failure.
    app::pokusajFormu(QStringLiteral("frmEtiketeVRK.Prikaz"),
                      {QVariant::fromValue(static_cast<QObject*>(rs0.get())), Tabela0}, true);
}

void frmKalkMp::AmbalazaDokumenta()
{
    // The form is given the live list recordset, standing on the current costing and still owned
    // by the editor. The outcome is ignored, as with the labels.
    app::pokusajFormu(QStringLiteral("frmAmbal0"), {QVariant::fromValue(static_cast<QObject*>(rs0.get()))}, true);
}

// Switches the line grid between its place under the header and a taller one that covers most of
// the header. The button's text is the only record of the state: > means the grid is in its normal
// place.
void frmKalkMp::UvecajStavke()
{
    QWidget* panel = picOkvir[1];
    QPushButton* dugme = cmdExtra1[0];
    if (!panel || !Frame1 || !grdStavke || !dugme)
        return;
    // The width stays in pixels while the height is turned into twips, the unit of the constants
    // below.
    const int sirina = panel->width();
    const int visina = pixelsToTwipsY(panel->height());
    if (dugme->text() == QLatin1String(">")) {
        dugme->setText(QStringLiteral("<"));
        // With a panel 6000 twips high the grid gets 6000 - 900 = 5100. A panel lower than 900
        // gives 0, never a negative height.
        grdStavke->setGeometry(0, Frame1->y() + twipsToPixelsY(860), sirina, twipsToPixelsY(qMax(0, visina - 900)));
    } else {
        dugme->setText(QStringLiteral(">"));
        const int okvir = pixelsToTwipsY(Frame1->height());
        // For a panel of 6000 and a header of 2500 twips the height is 3440. The absolute value
        // keeps it from going negative when the header is the taller: 2000 against 2500 gives 560.
        grdStavke->setGeometry(0, Frame1->height(), sirina, twipsToPixelsY(qAbs(visina - okvir - 60)));
    }
}

void frmKalkMp::ImportKalkulacije()
{
    if (!rs0 || !rs0->isOpen() || rs0->recordCount() == 0 || !naRedu(rs0.get()))
        return;
    const int promena = MojModul::NzCeo(rs0->value(QStringLiteral("Promena")));
    // Only these two types offer the choice; the others go straight on to the terminal's program.
    // The captions QrCode and Terminal stand on the Yes and No buttons.
    if (promena == 125 || promena == 105) {
        const int izbor =
            MojModul::PrikaziPoruku(QStringLiteral("Da li radite import sa QrCode ili Terminala?"), MsgYesNoCancel,
                                    QStringLiteral("Import kalkulacije"), QStringLiteral("QrCode;Terminal"));
        if (izbor == MsgYes) {
            // The scanner is told the kind of costing and its location in one text: type 125 at
            // location 3 gives VP;1;3, type 105 gives MP;1;3.
            MojModul::SkenirajQrKod((promena == 125 ? QStringLiteral("VP;1;") : QStringLiteral("MP;1;"))
                                    + MojModul::NzTekst(rs0->value(QStringLiteral("Objekat"))));
            return;
        }
        // Cancel, or closing the box, ends the import; only the Terminal button goes on.
        if (izbor != MsgNo)
            return;
    }
    // A posted costing must not receive new lines from the terminal.
    if (!MojModul::NzDaNe(rs0->value(QStringLiteral("Knjizeno"))))
        MojModul::PokreniProgramZaPopis(lBroj, qint16(promena));
}

// Yes, captioned Filter, replaces the list with the unposted costings; No, captioned Izveštaj,
// opens the report of wrongly posted ones and leaves the list alone.
void frmKalkMp::KontrolaKalk()
{
    const int izbor = MojModul::PrikaziPoruku(
        QStringLiteral("Da postavim filter na neproknjižene kalkulacije ili da prikažem izveštaj o nepravilno "
                       "proknjiženim kalkulacijama"),
        MsgYesNoCancel, QStringLiteral("Kontrola kalkulacija"), QStringLiteral("Filter;Izveštaj"));
    if (izbor != MsgYes && izbor != MsgNo)
        return;
    // The override cursor is a stack in Qt, so each way out below has to restore it exactly once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (izbor == MsgNo) {
        QApplication::restoreOverrideCursor();
        // Types from 122 up are wholesale, the same border the line grid uses to pick its columns.
        KontrolaKnjizenjaKalk(lPromena >= 122);
        return;
    }
    // A header being edited keeps the list as it is.
    if (!rs0 || !conn1 || (rs0->isOpen() && rs0->editMode() != ado::EditMode::None)) {
        QApplication::restoreOverrideCursor();
        return;
    }
    const QString upit = UpitNeproknjizenihKalkulacija(Tabela0, lPromena);
    // Nothing may still show the rows about to be replaced.
    Navigator->setRecordset(nullptr);
    // Remembered before the model is dropped, because a new model is built only if the table was
    // in use.
    const bool tabela = grid->model() != nullptr;
    grid->setModel(nullptr);
    m_modelLista.reset();
    zatvoriStavke();
    // The same object is closed and opened again, so its moveComplete connection, made when the
    // list was read, still holds.
    if (rs0->isOpen())
        rs0->close();
    const bool otvoreno = rs0->open(upit, *conn1, ado::CursorType::Static, ado::LockType::Optimistic);
    QApplication::restoreOverrideCursor();
    if (!otvoreno) {
        MojModul::PrijaviGresku(QStringLiteral("KalkMp.KontrolaKalk"), -1, conn1->lastErrorText(), true, true);
        conn1->clearErrors();
        return;
    }
    // As in the ordinary list, changes of a row go to the header table alone.
    rs0->setUniqueTable(Tabela0 + QLatin1Char('0'));
    if (tabela) {
        m_modelLista = std::make_unique<ado::RecordsetModel>(rs0.get());
        grid->setModel(m_modelLista.get());
    }
    Navigator->setRecordset(rs0.get());
    Navigator->refresh();
    setWindowTitle(QStringLiteral("Kalkulacije koje nisu proknjizene ili su sa greskom"));
    // The title and the shown costing follow the new rows, since the costing shown before may not
    // be among them.
    PonovoPrikaziTekucu();
}

// True checks wholesale, false retail. The check shows its own result with this window as parent;
// only a failure is reported here.
void frmKalkMp::KontrolaKnjizenjaKalk(bool veleprodaja)
{
    ado::Connection* con = radnaVeza(conn1.get());
    if (!con)
        return;
    if (!ModStr::KontrolaKnjizenjaKalk(veleprodaja, con, this)) {
        MojModul::PrijaviGresku(QStringLiteral("KalkMp.KontrolaKalk"), -1, con->lastErrorText(), true, true);
        con->clearErrors();
    }
}

// Needs at least one loaded line. The form works on the editor's own line recordset; the document
// number is passed empty when the list stands on no row.
void frmKalkMp::UnosBarkodova()
{
    if (!rs1 || !rs1->isOpen() || rs1->recordCount() == 0)
        return;
    const QString dokument = naRedu(rs0.get()) ? MojModul::NzTekst(rs0->value(QStringLiteral("Dokument"))) : QString();
    app::otvoriFormu(QStringLiteral("frmKalkBarkod"), {lBroj, QVariant::fromValue(static_cast<QObject*>(rs1)), dokument},
                     true);
}

// The checks go from cheap to final: the user's right, then the location's price list, then two
// confirmations. Nothing is written before all of them pass.
void frmKalkMp::PrepisCenaUCenovnik()
{
    const QString naslov = QStringLiteral("Cenovnik");
    if (!app::imaPravo(QStringLiteral("CeneVP"), 4)) {
        MojModul::PrikaziPoruku(QStringLiteral("Nemate pravo za upis u cenovnik"), MsgExclamation, naslov);
        return;
    }
    master::Objekat* objekat = cKalk ? cKalk->cObj.get() : nullptr;
    // A missing location gives an empty list name and so returns below, which is why objekat can
    // be used later without another test.
    const QString cenovnik = objekat ? objekat->CenovnikID().trimmed() : QString();
    if (cenovnik.isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Ovaj objekat nema cenovnik"), MsgExclamation, naslov);
        return;
    }
    // Both questions have No as the default button, and the second is asked only after a Yes to
    // the first, so pressing Enter by habit changes no prices.
    if (MojModul::PrikaziPoruku(QStringLiteral("Prepis prodajnih cena sa kalkulacije u cenovnik, ovo radite samo ako ste "
                                               "na poslednjoj kalkulaciji!!!"),
                                MsgYesNo | MsgQuestion | MsgDefaultButton2, naslov)
            != MsgYes
        || MojModul::PrikaziPoruku(
               QStringLiteral("Prepis prodajnih cena sa kalkulacije u cenovnik, da li ste 100% sigurni"),
               MsgYesNo | MsgQuestion | MsgDefaultButton2, naslov)
               != MsgYes)
        return;
    ado::Connection* con = radnaVeza(conn1.get());
    if (!con)
        return;
    // Only a warehouse writes its prices with VAT, and only into a list kept
    // with VAT.
    const bool saPdv = objekat->Tip() == 2 && CenovnikSaPdv(*con, cenovnik);
    // Errors left by the VAT test must not be reported as errors of the copying that follows.
    con->clearErrors();
    // The result carries two counts, prices changed and prices added, which the closing message
    // shows.
    const PrepisCena p = PrepisiCeneUCenovnik(*con, Tabela0, lBroj, cenovnik, saPdv);
    if (!p.uspeh) {
        MojModul::PrijaviGresku(QStringLiteral("PrepisCenaUCenovnik"), -1, con->lastErrorText(), true, true, con);
        con->clearErrors();
        return;
    }
    MojModul::PrikaziPoruku(QStringLiteral("Završen prepis cena u cenovnik - Izmenjenih Cena: ")
                                + QString::number(p.izmenjeno) + QStringLiteral(" Novih Cena: ")
                                + QString::number(p.novo),
                            MsgInformation, naslov);
}

void frmKalkMp::ReklasacijaIzSastavnice()
{
    // The reclassification writes the whole set of lines itself, so it starts only on a costing
    // without any.
    if (rs1 && rs1->isOpen() && rs1->recordCount() > 0) {
        MojModul::PrikaziPoruku(
            QStringLiteral("Moguće je raditi novu reklasaciju samo za novi dokument koji nema unete stavke"),
            MsgInformation);
        return;
    }
    if (!conn1 || !cKalk)
        return;
    // The picker is told whether the type is 134. It stays alive after closing, so its results can
    // be read from its properties.
    const app::Ishod i = app::pokusajFormu(QStringLiteral("frmReklasacijaSastav"), {lBroj, lPromena == 134}, true);
    if (i.nijeRegistrovano) {
        MojModul::PrikaziPoruku(QStringLiteral("Opcija trenutno nije dostupna"), MsgInformation);
        return;
    }
    // The guarded pointer becomes null if the form has already been destroyed, and deleting null
    // does nothing.
    QPointer<QObject> birac = i.forma;
    if (!birac || !birac->property("bOk").toBool()) {
        delete birac.data();
        return;
    }
    // The composite is the item the picker left in the shared item cache.
    master::clsArtikal* artikal = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    // Kept apart because the loop below sets the same cached item to each component in turn.
    const qint32 sastavSifra = artikal ? artikal->Sifra() : 0;
    const Money kolicina = MojModul::NzIznos(birac->property("curKolicina"));
    const Money cena = MojModul::NzIznos(birac->property("curNabCena"));
    // The rows, like the quantity and price above, are copied out before the picker is deleted on
    // the next line.
    const QList<QVariantMap> redovi = redoviSastava(birac->property("rsSastav"));
    delete birac.data();

    bool upisano = true;
    if (!redovi.isEmpty() && artikal) {
        StavkaReklasacije sastav;
        // The item has to be set before its tariff, rate and code are read, since these belong to
        // whichever item is current.
        artikal->setSifra(sastavSifra);
        sastav.sifra = sastavSifra;
        // The composite is written with the opposite sign to its parts: 5 pieces taken apart give
        // a line of -5, and the components come in with their own quantities.
        sastav.kolicina = -kolicina.toDouble();
        sastav.fakCena = sastav.cena = cena;
        sastav.tarifa = artikal->Tarifa();
        sastav.stopa = artikal->StopaZb();
        sastav.artikal = artikal->Artikal();
        QList<StavkaReklasacije> delovi;
        for (const QVariantMap& r : redovi) {
            StavkaReklasacije d;
            d.kolicina = MojModul::NzBroj(r.value(QStringLiteral("Kolicina")));
            // A component without a quantity gives no line, and the shared item is not even set to
            // it.
            if (d.kolicina == 0)
                continue;
            d.sifra = MojModul::NzCeo(r.value(QStringLiteral("Sifra")));
            artikal->setSifra(d.sifra);
            d.fakCena = MojModul::NzIznos(r.value(QStringLiteral("NabCena")));
            // The price list wins when it holds a price other than zero; otherwise the purchase
            // price is used. With 100 as purchase price, a list price of 120 gives 120, and a
            // missing or zero one gives 100.
            d.cena = artikal->CenaPostojiUCenovniku() && !artikal->cena.isZero() ? artikal->cena : d.fakCena;
            d.tarifa = artikal->Tarifa();
            d.stopa = artikal->StopaZb();
            d.artikal = artikal->Artikal();
            delovi << d;
        }
        // The open lines are closed before the table under them is written.
        zatvoriStavke();
        // The composite and its components are handed over in one call, so there is one result to
        // test for the whole set.
        upisano = UpisiReklasaciju(*conn1, Tabela0, lBroj, sastav, delovi);
        if (!upisano) {
            MojModul::PrijaviGresku(QStringLiteral("KalkMp.ReklasacijaIzSastavnice"), -1, conn1->lastErrorText(), true,
                                    true, conn1.get());
            conn1->clearErrors();
        }
    }
    // Runs after a failed write as well, because the lines were closed above and have to be shown
    // again.
    PonovoPrikaziTekucu();
    // The costing is recalculated only if the write did not fail; with no component rows nothing
    // was written and it still runs. A message appears only when the engine holds an error.
    if (upisano && cKalk->setBroj(lBroj) && !cKalk->UpdateAll(true) && cKalk->greska().postoji())
        MojModul::PrikaziPoruku(cKalk->greska().opis);
    // Shown a second time because the recalculation may have changed what the first showing read.
    PonovoPrikaziTekucu();
}

void frmKalkMp::registrujMaleOperacije()
{
    using Clan = void (frmKalkMp::*)();
    // The names are the keys by which the operations menu finds these methods, so a renamed method
    // keeps its text here unless the menu changes too.
    const std::pair<const char*, Clan> operacije[] = {
        {"frmKalkMp.PopisOstatkaVP", &frmKalkMp::PopisOstatkaVP},
        {"frmKalkMp.KalkIzMagacina", &frmKalkMp::KalkIzMagacina},
        {"frmKalkMp.KopijaDokumenta", &frmKalkMp::KopijaDokumenta},
        {"frmKalkMp.StampaEtiketa", &frmKalkMp::StampaEtiketa},
        {"frmKalkMp.KontrolaKalk", &frmKalkMp::KontrolaKalk},
        {"frmKalkMp.UnosBarkodova", &frmKalkMp::UnosBarkodova},
        {"frmKalkMp.PrepisCenaUCenovnik", &frmKalkMp::PrepisCenaUCenovnik},
        {"frmKalkMp.ReklasacijaIzSastavnice", &frmKalkMp::ReklasacijaIzSastavnice},
        {"frmKalkMp.PrenosSaCarinskog", &frmKalkMp::PrenosSaCarinskog},
        {"frmKalkMp.NapraviNajavu", &frmKalkMp::NapraviNajavu},
        {"frmKalkMp.UtrosakPoKalkulaciji", &frmKalkMp::UtrosakPoKalkulaciji},
        {"frmKalkMp.Reklasacija", &frmKalkMp::Reklasacija},
    };
    for (const auto& [ime, clan] : operacije) {
        const QString naziv = QString::fromLatin1(ime);
        // The name and the member pointer are captured by value, because the registered function
        // is called long after this loop has ended.
        app::registrujFormu(naziv, [naziv, clan](const QVariantList& a, bool) {
            // The caller passes the editor as the first argument. A missing argument or an object
            // of another class gives null and returns an error outcome with the operation's name.
            auto* f = qobject_cast<frmKalkMp*>(a.value(0).value<QObject*>());
            if (!f)
                return app::Ishod::greska(0, naziv + QStringLiteral(": nema kalkulacije"));
            (f->*clan)();
            // Says only that the operation was called: the methods return nothing and report their
            // own failures to the user.
            return app::Ishod::ok();
        });
    }
}

} // namespace vrk::costing
