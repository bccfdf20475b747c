// The editor's "&Nivelacije" menu: the generators of levellings with their
// dialogs, the copy into the price list, the levelling prints and the
// shelf labels of the document shown.
#include "goods/count/Nivelacije.h"
#include "goods/count/StampaNivelacije.h"
#include "goods/count/frmPopis.h"

#include "core/session/AppState.h"
#include "core/session/OpcijeStampe.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/dialogs/frmDialog.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <cmath>

namespace vrk::goods {

namespace {

const QString kNivelacije = QStringLiteral("Nivelacije");
const QString kCenovnik = QStringLiteral("Cenovnik");

// The dialog's rows as typed, right-trimmed; empty when it was not confirmed.
std::optional<QStringList> pitaj(QWidget* roditelj, frmDialog::Tekst t, const QString& naslov, const QString& opis)
{
    frmDialog d(roditelj);
    d.Prikaz(t, naslov, opis);
    if (!d.bOk)
        return std::nullopt;
    // Answers keep the order of the dialog's rows, so callers address them by row number. Only
    // trailing blanks go here: "P1  " becomes "P1", while leading blanks stay and callers trim
    // again where they matter.
    QStringList v;
    for (const QVariantList& red : t) {
        QString s = red.value(1).toString();
        while (!s.isEmpty() && s.back().isSpace())
            s.chop(1);
        v << s;
    }
    // Handles events still queued, such as the repaint of the form the dialog covered, before the
    // caller starts its database work.
    QApplication::processEvents();
    return v;
}

// Only a lone D counts as yes, in either case and with blanks around it. "N", an empty row and a
// whole word such as "Da" all count as no.
bool da(const QString& odgovor)
{
    return odgovor.trimmed().toUpper() == QLatin1String("D");
}

// A number of the dialog, or the refusal naming its row; a whole one up to
// najvise when najvise is given (a rounding, a category).
std::optional<double> procitaj(const frmDialog::Tekst& t, const QStringList& v, int red, int najvise = -1)
{
    const auto b = broj(v.value(red));
    // Without najvise a parsed number passes as it is, fractions and negatives included. With
    // najvise at 10, 0, 2 and 10 pass, while -1, 2.5 and 11 are refused.
    if (b && (najvise < 0 || (*b >= 0 && *b <= najvise && *b == std::floor(*b))))
        return b;
    // The caption in column 0 of the row tells the user which answer was refused. The callers then
    // give up the whole action; the dialog is not shown again.
    MojModul::PrikaziPoruku(QStringLiteral("Neispravan unos: ") + t[red][0].toString(), MsgExclamation);
    return std::nullopt;
}

// The old and the new rate (rows 1 and 2), the percentage and the
// rounding (the row given and the next) of a VAT-change dialog.
std::optional<PromenaStope> stope(const frmDialog::Tekst& t, const QStringList& v, int redProcenta)
{
    // Each row is read only when the one before it was accepted, so the user gets at most one
    // refusal. A value in d therefore means that all four are there, which is what the
    // dereferences below rely on.
    const auto stara = procitaj(t, v, 1);
    const auto nova = stara ? procitaj(t, v, 2) : std::nullopt;
    const auto p = nova ? procitaj(t, v, redProcenta) : std::nullopt;
    const auto d = p ? procitaj(t, v, redProcenta + 1, 10) : std::nullopt;
    if (!d)
        return std::nullopt;
    // Only these four fields come from the rows that the VAT-change dialogs share. The other
    // fields of PromenaStope keep their defaults unless the caller sets them afterwards.
    PromenaStope u;
    u.staraStopa = *stara;
    u.novaStopa = *nova;
    u.procenat = *p;
    u.zaokruzenje = int(*d);
    return u;
}

// A generator's outcome: a refusal is told, a failure goes to the error report.
void prijavi(const char* izvor, const PopisKnjige::Rezultat& r, ado::Connection* con)
{
    // An empty text means there is nothing to tell, whatever the outcome. A text that comes with
    // an outcome other than Greska or Odustao is not shown either.
    if (r.tekst.isEmpty())
        return;
    if (r.ishod == PopisKnjige::Ishod::Greska)
        MojModul::PrijaviGresku(QLatin1String(izvor), 0, r.tekst, true, true, con);
    else if (r.ishod == PopisKnjige::Ishod::Odustao)
        MojModul::PrikaziPoruku(r.tekst, MsgInformation);
}

// The row set a report reads lives as long as the report window.
std::shared_ptr<ado::Recordset> podaci(ado::Connection& con, const QString& sql, int broj, reports::frmIzvestaji* w)
{
    // The document number is bound as the query's parameter. When the open fails the result is
    // null and the connection's errors are left in place, so a caller that wants their text must
    // read it before clearing them.
    auto rs = std::make_shared<ado::Recordset>();
    if (!rs->open(sql, con, ado::CursorType::Static, ado::LockType::ReadOnly, {broj}))
        return nullptr;
    // The empty lambda does its work by what it captures: its copy of the shared pointer lives in
    // the connection, which goes away with w. Without it the row set would be freed when the
    // calling method returns, while the report was given only the raw pointer.
    QObject::connect(w, &QObject::destroyed, [rs] {});
    return rs;
}

} // namespace

// The index is the item's position in the menu, so the cases must stay in step with the menu's
// order. Without a current header no item does anything, since the actions work on the document
// shown.
void frmPopis::mnuNivel_Click(int indeks)
{
    if (!naRedu())
        return;
    switch (indeks) {
    case 0: AutomatskaNivelacija(); break;
    case 1:
        // The text asks for a new levelling with its date already set because
        // NivelacijaNaProdajneCene takes the date from the header and, unlike the two generators
        // with dialogs, does not itself test for existing lines before it starts.
        if (MojModul::PrikaziPoruku(
                QStringLiteral("Nivelacija na poslednje prodajne cene znaci svodjenje vrednosti kartica na poslednje prodajne "
                               "cene, ovo se radi ako se nivelacije po ulazima i izlazima ne rade automatski. PRE PUŠTANJA "
                               "OVE OPCIJE OTVORITE NOVU NIVELACIJU I DAJTE DATUM POD KOJIM SE RADI"),
                MsgYesNo, kNivelacije)
            != MsgNo)
            NivelacijaNaProdajneCene();
        break;
    case 2: NivelacijaZaPromenuStope(); break;
    case 3: StampaNivelacijePdv(); break;
    case 4: AzurirajTarifePoreza(); break;
    case 5: Etikete(); break;
    case 6: EtiketeSaBarkodom(); break;
    case 7: PrepisCenaUCenovnik(); break;
    default: break;
    }
}

void frmPopis::AutomatskaNivelacija()
{
    Nivelacije n(*m_con, m_vrsta.tabela);
    // Two sources are asked, the form's own imaStavki() and the generator's answer for this
    // document number. A yes from either refuses the run, before any dialog is shown.
    if (imaStavki() || n.imaStavki(lBrojDokumenta)) {
        MojModul::PrikaziPoruku(QStringLiteral("Morate otvoriti novu nivelaciju (ne sme imati stavki u sebi)"), MsgInformation);
        return;
    }
    // Column 0 is the caption and column 1 the default that the user's answer replaces. The code
    // below reads the answers by position, 0 to 8, so a row added or moved here means changing
    // those numbers too.
    const frmDialog::Tekst t{
        {QStringLiteral("Od artikla:"), QString(), 10, QStringLiteral("Od kog artikla radite nivelaciju")},
        {QStringLiteral("Do artikla:"), QString(), 10, QStringLiteral("Do kog artikla radite nivelaciju")},
        {QStringLiteral("Tarifa:"), QStringLiteral("P1"), 2, QStringLiteral("Ili svi artikli sa tarifom poreza ")},
        {QStringLiteral("Kategorija:"), QString(), 5, QStringLiteral("Kategorija artikala prema kategorizaciji")},
        {QStringLiteral("Procenat:"), 0, 8, QStringLiteral("Procenat za nivelaciju (+ ili -)")},
        {QStringLiteral("Zaokruženje:"), 2, 2, QStringLiteral("Na kolko decimala se zaokružuje prodajna cijena")},
        {QStringLiteral("Na MP Cenu:"), QStringLiteral("N"), 1, QStringLiteral("Nivelacija na poslednju MP Cenu iz Kalkulacija VP")},
        {QStringLiteral("Samo sa zalihama:"), QStringLiteral("N"), 1, QStringLiteral("Nivelacija samo artikala koji imaju zalihe")},
        {QStringLiteral("Samo povećane:"), QStringLiteral("N"), 1, QStringLiteral("Nivelacija samo cena koje su povećane")}};
    const auto v = pitaj(this, t, QStringLiteral("Auto nivelacija za sve artikle"), QStringLiteral("Nivelacija za sve artikle"));
    if (!v)
        return;
    AutoNivelacija u;
    u.odArtikla = v->at(0).trimmed();
    u.doArtikla = v->at(1).trimmed();
    u.tarifa = v->at(2).trimmed();
    // The category is optional: a blank row leaves the field at its default instead of being
    // refused as a bad number. Anything typed must be a whole number from 0 to 99999.
    if (!v->at(3).trimmed().isEmpty()) {
        const auto k = procitaj(t, *v, 3, 99999);
        if (!k)
            return;
        u.kategorija = int(*k);
    }
    // The percentage has no upper limit passed, so it may be negative or a fraction: -5 or 2.5 are
    // both accepted. The rounding must be a whole number from 0 to 10.
    const auto p = procitaj(t, *v, 4);
    const auto d = p ? procitaj(t, *v, 5, 10) : std::nullopt;
    if (!p || !d)
        return;
    u.procenat = *p;
    u.zaokruzenje = int(*d);
    u.naMpCenu = da(v->at(6));
    u.saZalihama = da(v->at(7));
    u.samoPovecanje = da(v->at(8));
    // A zero percentage leaves nothing to do unless the prices come from the last retail price.
    // The method ends here quietly, before the lines are closed, so the grid stays as it was.
    if (u.procenat == 0 && !u.naMpCenu)
        return;
    // The lines are closed before the generator runs, and a line still being edited is cancelled
    // with them. From here on each path must reach osveziStavke() at the end, also after a refusal
    // or an error, or the grid would stay without its lines.
    zatvoriStavke();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PopisKnjige::Rezultat r = n.Automatska(lBrojDokumenta, txtObjekat->text().trimmed(), u, app::appState().KorisnikId);
    QApplication::restoreOverrideCursor();
    // A refusal with a text is shown here as critical, where prijavi() would show it as plain
    // information. Every other outcome goes on to prijavi(), which stays silent when the text is
    // empty.
    if (r.ishod == PopisKnjige::Ishod::Odustao && !r.tekst.isEmpty())
        MojModul::PrikaziPoruku(r.tekst, MsgCritical);
    else
        prijavi("AutomatskaNivelacija", r, m_con.get());
    osveziStavke();
}

void frmPopis::NivelacijaNaProdajneCene()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    zatvoriStavke();
    Nivelacije n(*m_con, m_vrsta.tabela);
    // Location and date come from the header's record, not from the boxes on the form. Closing the
    // lines above touches only their own row set, so the header is still the current one.
    const PopisKnjige::Rezultat r = n.NaProdajneCene(lBrojDokumenta, MojModul::NzTekst(m_rs0->value(QStringLiteral("Objekat"))).trimmed(),
                                                    m_rs0->value(QStringLiteral("Datum")).toDate());
    // The wait cursor is taken off before the outcome is told, so a message box does not appear
    // under it. Override cursors stack in Qt, so each one set needs exactly one restore.
    QApplication::restoreOverrideCursor();
    prijavi("NivelacijaNaProdajneCene", r, m_con.get());
    osveziStavke();
}

void frmPopis::NivelacijaZaPromenuStope()
{
    if (app::appState().Godina.trimmed() < QLatin1String("2013")) {
        MojModul::PrikaziPoruku(QStringLiteral("Ovo možete raditi samo u 2013 godini"), MsgInformation);
        return;
    }
    Nivelacije n(*m_con, m_vrsta.tabela);
    if (imaStavki() || n.imaStavki(lBrojDokumenta)) {
        MojModul::PrikaziPoruku(QStringLiteral("Morate otvoriti novu nivelaciju (nesme imati stavki u sebi)"), MsgInformation);
        return;
    }
    const bool vp = m_vrsta.tabela == QLatin1String("Nivel");
    // The 1.6807 follows from the two default rates: a price of 119 with 19% VAT becomes 121 with
    // 21%, and 2 / 119 is 1.6807%. If other rates are typed, the percentage is not worked out
    // again; the one in its row is used.
    const frmDialog::Tekst t{
        {QStringLiteral("Povećanje cena:"), QStringLiteral("N"), 2, QStringLiteral("Da li povećavate cene ili ostavljate iste")},
        {QStringLiteral("Stara stopa:"), QStringLiteral("19"), 2, QStringLiteral("Stara stopa poreza 19%")},
        {QStringLiteral("Nova Stopa:"), QStringLiteral("21"), 2, QStringLiteral("Nova stopa poreza ")},
        {QStringLiteral("Tarifa Poreza:"), QStringLiteral("P1"), 2, QStringLiteral("Svi artikli sa tarifom poreza ")},
        {QStringLiteral("Procenat:"), vp ? QStringLiteral("1.6807") : QStringLiteral("0"), 8,
         QStringLiteral("Procenat za nivelaciju 0 ako ne menjate cene, 1.6807 ako povećavate cene samo za PDV")},
        {QStringLiteral("Zaokruženje:"), 2, 2, QStringLiteral("Na kolko decimala se zaokružuje prodajna cijena")},
        {QStringLiteral("Količine sa Lagera:"), QStringLiteral("D"), 2,
         QStringLiteral("Ovde stavite N samo u slučaju da želite da uradite finansijsku nivelaciju kao jednu stavku")}};
    const auto v = pitaj(this, t, QStringLiteral("Nivelacija za promenu tarife poreza"),
                         QStringLiteral("Nivelacija za sve artikle po tarifi"));
    if (!v)
        return;
    // Row 4 holds the percentage and row 5 the rounding, because the tariff stands at row 3 in
    // this dialog. The tariff and the answer about stock quantities are not read by stope() and
    // are added below.
    auto u = stope(t, *v, 4);
    if (!u)
        return;
    u->tarifa = v->at(3).trimmed();
    u->saLagera = da(v->at(6));
    zatvoriStavke();
    const PopisKnjige::Rezultat r = n.ZaPromenuStope(lBrojDokumenta, txtObjekat->text().trimmed(), *u);
    prijavi("NivelacijaZaPromenuStope", r, m_con.get());
    // The header's mark as well as the lines: the print reads it.
    ponovoNa(lBrojDokumenta);
}

void frmPopis::PrepisPopisaUNivelaciju()
{
    if (app::appState().Godina.trimmed() != QLatin1String("2018")) {
        MojModul::PrikaziPoruku(QStringLiteral("Ovo možete raditi samo u 2018 godini"), MsgInformation);
        return;
    }
    // The condition is the reverse of the one in the generators: this document is the source of
    // the copy, so it must already have lines.
    if (!imaStavki()) {
        MojModul::PrikaziPoruku(
            QStringLiteral("Morate uneti popis pa onda kreirati nivelaciju (popis mora imati stavke u sebi)"), MsgInformation);
        return;
    }
    // The retail test only chooses the default percentage in the dialog. It is not handed to the
    // copy, which gets the document number and the answers.
    const bool mp = nivelacijaIzPopisaJeMaloprodajna(MojModul::NzCeo(m_rs0->value(QStringLiteral("Promena"))));
    const frmDialog::Tekst t{
        {QStringLiteral("Povećanje cena:"), QStringLiteral("N"), 2, QStringLiteral("Da li povećavate cene ili ostavljate iste")},
        {QStringLiteral("Stara stopa:"), QStringLiteral("19"), 2, QStringLiteral("Stara stopa poreza 19%")},
        {QStringLiteral("Nova Stopa:"), QStringLiteral("21"), 2, QStringLiteral("Nova stopa poreza ")},
        {QStringLiteral("Procenat:"), mp ? QStringLiteral("1.6807") : QStringLiteral("0"), 8,
         QStringLiteral("Procenat za nivelaciju 0 ako ne menjate cene, 1.6807 ako povećavate cene samo za PDV")},
        {QStringLiteral("Zaokruženje:"), 2, 2, QStringLiteral("Na kolko decimala se zaokružuje prodajna cijena")}};
    const auto v = pitaj(this, t, QStringLiteral("Prepis popisa u Nivelaciju za promenu tarife poreza"),
                         QStringLiteral("Nivelacija za sve artikle po tarifi P1"));
    if (!v)
        return;
    // There is no tariff row here, so the percentage is at row 3 and the rounding at row 4. The
    // tariff and the stock flag of PromenaStope stay at their defaults.
    const auto u = stope(t, *v, 3);
    if (!u)
        return;
    NivelacijaIzPopisa nov;
    // The goods:: prefix is needed: inside this method the bare name would find the method itself
    // and not the free function that does the copy. nov is read only after success, for the number
    // of the new document.
    const PopisKnjige::Rezultat r = goods::PrepisPopisaUNivelaciju(*m_con, lBrojDokumenta, *u, &nov);
    if (r.ok())
        MojModul::PrikaziPoruku(QStringLiteral("Kreirana nivelacija za promenu stope PDV-a broj: ") + nov.dokument,
                                MsgInformation);
    else
        prijavi("PrepisPopisaUNivelaciju", r, m_con.get());
    osveziStavke();
}

void frmPopis::PrepisCenaUCenovnik()
{
    // The right is tested first, before the location is read or a question is asked. A superuser
    // passes without the CeneVP right being looked up.
    if (!app::prava().PravoSuperuser && !app::imaPravo(QStringLiteral("CeneVP"), 4)) {
        MojModul::PrikaziPoruku(QStringLiteral("Nemate pravo za upis u cenovnik"), MsgExclamation, kCenovnik);
        return;
    }
    // Read afresh: the location's price list may have been set since the
    // editor loaded it.
    master::Objekat objekat;
    objekat.setObjekat(txtObjekat->text().trimmed());
    const QString cenovnik = objekat.CenovnikID().trimmed();
    if (cenovnik.isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Ovaj objekat nema cenovnik"), MsgExclamation, kCenovnik);
        return;
    }
    // Both questions must be answered with yes, and the second is asked only after the first. The
    // default button is the second one, No, so pressing Enter out of habit writes nothing.
    for (const char* pitanje : {"Prepis prodajnih cena sa kalkulacije u cenovnik, ovo radite samo ako ste na poslednjoj "
                                "kalkulaciji!!!",
                                "Prepis prodajnih cena sa kalkulacije u cenovnik, da li ste 100% sigurni"})
        if (MojModul::PrikaziPoruku(QString::fromUtf8(pitanje), MsgYesNo | MsgQuestion | MsgDefaultButton2, kCenovnik) != MsgYes)
            return;
    Nivelacije n(*m_con, m_vrsta.tabela);
    const PopisKnjige::Rezultat r = n.PrepisUCenovnik(lBrojDokumenta, cenovnik);
    // Any outcome but success goes to the error report here, a refusal included, where prijavi()
    // would show a refusal as a message. The lines were not closed, so there is nothing to load
    // again.
    if (!r.ok()) {
        MojModul::PrijaviGresku(QStringLiteral("PrepisCenaUCenovnik"), 0, r.tekst, true, true, m_con.get());
        return;
    }
    MojModul::PrikaziPoruku(QStringLiteral("Završen prepis cena u cenovnik - artikala: ") + QString::number(r.dodato),
                            MsgInformation, kCenovnik);
}

// ---- prints ----------------------------------------------------------------------------

void frmPopis::StampaNivelacije()
{
    // The navigator's print action calls this method directly, without the test for a current
    // header that the menu makes, so it is made here.
    if (!naRedu())
        return;
    // This print option is shared by the whole program and is set before the branch below, so it
    // also holds for the VAT print when that is reached from here.
    app::opcijeStampe().IzborSifreArtikla = app::konfiguracija().ArtikalBarkodSifra;
    const QDate datum = m_rs0->value(QStringLiteral("Datum")).toDate();
    // The Operater field and the date tell a levelling made for a VAT change from an ordinary one.
    // That is why NivelacijaZaPromenuStope reloads the header and not just the lines.
    if (jeNivelacijaPromeneStope(m_rs0->value(QStringLiteral("Operater")), datum)) {
        StampaNivelacijePdv();
        return;
    }
    const bool vp = tipObjekta() == 2;
    const bool nazivi = bUnosNaziva && m_podaci->imaNazive();
    QString ime = QStringLiteral("Nivelacija VP");
    if (!vp) {
        napraviPorezNivMP();
        ime = QStringLiteral("Nivelacija MP");
        // The fuel question is put only when pitajZaPumpu() allows it for this location, date and
        // switch. Any answer but yes keeps the ordinary retail report.
        if (pitajZaPumpu(MojModul::NzTekst(m_rs0->value(QStringLiteral("Objekat"))), datum, app::prekidaci().Pumpa)
            && MojModul::PrikaziPoruku(QStringLiteral("Štampa nivelacije sa naknadom za gorivo"), MsgYesNo,
                                       QStringLiteral("Pumpa"))
                   == MsgYes)
            ime = QStringLiteral("Nivelacija MPPumpa");
    }
    auto* w = new reports::frmIzvestaji;
    w->bSubreport = true;
    w->NaslovDokumenta = vp ? QStringLiteral("Nivelacija robe VP br.") : QStringLiteral("Nivelacija robe MP br.");
    // The catalog is asked whether Artikli has the Taksa column, and the query is built to match.
    // Errors left by that look-up are cleared before the report's own rows are opened.
    const bool taksa = MojModul::PostojiPolje(db::catalogColumns(*m_con, QStringLiteral("Artikli")), QStringLiteral("Taksa"));
    m_con->clearErrors();
    if (auto rs = podaci(*m_con, upitNivelacije(vp, nazivi, taksa), lBrojDokumenta, w))
        w->Prikaz(ime, rs.get(), QString(), QStringLiteral("Robno.xml"), false);
    m_con->clearErrors();
    w->otpusti();
}

void frmPopis::StampaNivelacijePdv()
{
    if (!naRedu())
        return;
    const bool vp = tipObjekta() == 2;
    const bool nazivi = bUnosNaziva && m_podaci->imaNazive();
    const QString pogled = pogledPdv(vp);
    // The VAT view for this kind of location is used when the database has it; otherwise the same
    // report, NivelacijaPdv, is fed by a query built here for the kind and for the typed names.
    const QString sql = db::catalogHasRelation(*m_con, pogled, db::RelationKind::View) ? upitPogledaPdv(pogled)
                                                                                       : upitNivelacijePdv(vp, nazivi);
    m_con->clearErrors();
    if (!vp)
        napraviPorezNivMP();
    auto* w = new reports::frmIzvestaji;
    w->bSubreport = !vp;
    w->NaslovDokumenta = vp ? QStringLiteral("Nivelacija VP br.") : QStringLiteral("Nivelacija robe MP br.");
    if (auto rs = podaci(*m_con, sql, lBrojDokumenta, w))
        w->Prikaz(QStringLiteral("NivelacijaPdv"), rs.get(), QString(), QStringLiteral("Nivelacije.xml"), false);
    m_con->clearErrors();
    w->otpusti();
}

void frmPopis::napraviPorezNivMP()
{
    // The retail prints read the VAT view of levellings: made when missing,
    // a failure to make it leaves the print to go on.
    ado::Recordset test;
    // The select is only a probe: whether it opens matters, not the rows it gives. Any failure to
    // open counts as a missing view and leads to the attempt to create it.
    if (!test.open(QStringLiteral("SELECT * FROM PorezNivMP WHERE Broj = 0"), *m_con, ado::CursorType::ForwardOnly,
                   ado::LockType::ReadOnly)) {
        m_con->clearErrors();
        KreirajPorezNivMP(m_con.get());
    }
    test.close();
    m_con->clearErrors();
}

void frmPopis::Etikete()
{
    if (!naRedu())
        return;
    auto* w = new reports::frmIzvestaji;
    const auto rs = podaci(*m_con, upitEtiketa(m_vrsta.tabela, m_vrsta.promena, app::opcije().MPCena), lBrojDokumenta, w);
    if (!rs) {
        // The error text is copied before clearErrors(), which would otherwise leave nothing to
        // report. The connection is then not passed to PrijaviGresku, as its errors are already
        // gone.
        const QString tekst = m_con->lastErrorText();
        m_con->clearErrors();
        // The window was never shown and podaci() attached nothing to it on failure, so it is
        // deleted directly here instead of being let go through otpusti() as after a print.
        delete w;
        MojModul::PrijaviGresku(QStringLiteral("Popis.Etikete"), 0, tekst, true, true);
        return;
    }
    // The parameters are set before Prikaz(), so the firm and the shop are there when the labels
    // are shown.
    w->ParametarDodaj(QStringLiteral("lblFirma"), app::appState().NazivFirme);
    w->ParametarDodaj(QStringLiteral("lblProdavnica"), txtObjekat->text());
    w->Prikaz(izvestajEtiketa(m_vrsta.promena), rs.get(), QString(), QStringLiteral("Etiketen.xml"), false);
    w->otpusti();
}

} // namespace vrk::goods
