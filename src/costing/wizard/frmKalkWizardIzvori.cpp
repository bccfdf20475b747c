// The wizard's sources: each search fills the line list from one kind of
// document; the statements are the engine's, the connection the wizard's
// own, the other bookkeeping's or a second one to the working database.
#include "costing/wizard/frmKalkWizard.h"

#include "core/session/FirmYearConnections.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>

namespace vrk::costing {

// Fills the wizard's line list from one kind of source document at a time. A search gets its
// statement and bound values from izvori, picks a connection and passes both to otvoriStavke,
// which replaces rsStavke, its model and the grid columns. The supplier's costings go one level
// deeper: they fill gridZaglavlje from wRs0, and the current header there decides which lines are
// loaded. Models hold plain pointers to their recordsets, so a list is taken down from the grid
// inwards before a new one is opened.
bool frmKalkWizard::otvoriStavke(const UpitStavki& u, ado::Connection& c)
{
    // The grid lets go of the model and the model goes before its recordset. Replacing rsStavke
    // first would leave both pointing at a destroyed object.
    grid->setModel(nullptr);
    m_modelStavke.reset();
    rsStavke = std::make_unique<ado::Recordset>();
    if (!rsStavke->open(u.sql, c, ado::CursorType::Static, ado::LockType::ReadOnly, u.vrednosti)) {
        MojModul::PrijaviGresku(QStringLiteral("frmKalkWizard"), 0, c.lastErrorText(), true, true);
        c.clearErrors();
        return false;
    }
    // The rate that splits the input VAT: the copied line's own, else the line's tax rate.
    iKolonaPDV = u.kolonaPdv;
    m_naziviKolona.clear();
    for (int i = 0; i < rsStavke->fieldCount(); ++i)
        m_naziviKolona << rsStavke->field(i).name();
    m_modelStavke = std::make_unique<ado::RecordsetModel>(rsStavke.get());
    grid->setModel(m_modelStavke.get());
    grid->retrieveFields();
    // While Frame2 is visible the grid is filled but not shown, so a reload does not bring the
    // source list up over that panel.
    if (!Frame2->isVisible())
        grid->show();
    FormatirajStavke();
    return true;
}

void frmKalkWizard::FormatirajStavke()
{
    // A negative alignment leaves the column's own alignment alone. The result tells whether the
    // column exists, which the chained test below uses to stop early.
    const auto format = [this](const char* ime, int sirina, int poravnanje) {
        DataGridColumn* c = grid->column(QLatin1String(ime));
        if (!c)
            return false;
        c->setWidth(sirina);
        if (poravnanje >= 0)
            c->setAlignment(poravnanje);
        return true;
    };
    // The first missing column ends the formatting.
    if (!format("NazivArtikla", 3000, -1) || !format("Kolicina", 760, 1) || !format("FakCena", 760, 1)
        || !format("Rabat", 550, -1) || !format("Cena", 760, -1))
        return;
    // The result is ignored here, so a source without PrCenaKom still keeps the widths set above.
    if (mp())
        format("PrCenaKom", 760, -1);
}

void frmKalkWizard::KalkulacijeDobavljaca()
{
    gridZaglavlje->setModel(nullptr);
    m_modelZaglavlja.reset();
    const UpitStavki u = izvori::kalkulacijeDobavljaca(mp(), txtDobavljac->text());
    wRs0 = std::make_unique<ado::Recordset>();
    if (!wRs0->open(u.sql, *conKalkWizard, ado::CursorType::Static, ado::LockType::ReadOnly, u.vrednosti)) {
        MojModul::PrijaviGresku(QStringLiteral("frmKalkWizard"), 0, conKalkWizard->lastErrorText(), true, true);
        conKalkWizard->clearErrors();
        return;
    }
    // The connection belongs to the recordset and ends with it when the next search replaces wRs0.
    // The Korak test keeps a header move in step 2 from replacing the lines that were already
    // chosen from.
    connect(wRs0.get(), &ado::Recordset::moveComplete, this, [this] {
        if (Korak == 1 && wRs0 && !wRs0->bof() && !wRs0->eof())
            StavkeKalkulacije();
    });
    m_modelZaglavlja = std::make_unique<ado::RecordsetModel>(wRs0.get());
    gridZaglavlje->setModel(m_modelZaglavlja.get());
    gridZaglavlje->retrieveFields();
    for (const char* ime : {"Datum", "BrFakture", "Iznos"})
        if (DataGridColumn* c = gridZaglavlje->column(QLatin1String(ime)))
            c->setWidth(920);
    gridZaglavlje->show();
    // The handler was connected after the open, so the lines of the first header are loaded by
    // hand. A supplier without costings skips this.
    if (!wRs0->bof() && !wRs0->eof())
        StavkeKalkulacije();
}

void frmKalkWizard::StavkeKalkulacije()
{
    if (!wRs0 || wRs0->bof() || wRs0->eof())
        return;
    const UpitStavki u = izvori::stavkeKalkulacije(mp(), MojModul::NzCeo(wRs0->value(QStringLiteral("Broj"))));
    otvoriStavke(u, *conKalkWizard);
}

bool frmKalkWizard::otvoriDruguBazu()
{
    conDrugaBaza.reset();
    if (!MojModul::OtvoriBazuGodine(conDrugaBaza, txtKnj->text()) || !conDrugaBaza) {
        // A firm the user may not open is said to be his refusal, not a
        // database that is missing.
        const QString odbijeno = MojModul::OdbijenPristup(conDrugaBaza);
        // The refusal text is read from the connection just before, so this reset must stay after
        // it.
        conDrugaBaza.reset();
        MojModul::PrikaziPoruku(odbijeno.isEmpty() ? izvori::porukaDrugeBaze(txtKnj->text()) : odbijeno,
                                MsgInformation);
        return false;
    }
    return true;
}

void frmKalkWizard::StavkeRacunaPoDatumu()
{
    QString cenaSaStanja = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Diskont"),
                                                 QStringLiteral("CenaSaStanja"));
    // An empty setting counts as "0" and is written back, so the next read finds an explicit
    // value.
    if (cenaSaStanja.isEmpty()) {
        cenaSaStanja = QStringLiteral("0");
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Diskont"), QStringLiteral("CenaSaStanja"),
                              cenaSaStanja);
    }
    OpcijeIzvora o;
    o.ceneAlkoholMpKalk = app::opcije().CeneAlkoholMpKalk;
    o.sorvinaj = app::opcije().OpcijaSorvinaj;
    o.cenaSaStanja = MojModul::NzDaNe(cenaSaStanja);
    const QString knj = txtKnj->text();
    // The list is replaced before the other bookkeeping is opened.
    grid->setModel(nullptr);
    m_modelStavke.reset();
    rsStavke.reset();
    ado::Connection* c = conKalkWizard;
    if (!knj.trimmed().isEmpty()) {
        // On failure the list stays empty and rsStavke null, because both were dropped above.
        if (!otvoriDruguBazu())
            return;
        c = conDrugaBaza.get();
    }
    otvoriStavke(izvori::stavkeRacunaPoDatumu(mp(), kriterijum(), knj, o), *c);
}

void frmKalkWizard::StavkeRacunaPoBroju()
{
    if (!txtKnj->text().trimmed().isEmpty()) {
        if (!otvoriDruguBazu())
            return;
    } else {
        // Without another bookkeeping, conDrugaBaza becomes a second connection with the wizard's
        // own spec, so the search below runs on conDrugaBaza in either case.
        conDrugaBaza = std::make_unique<ado::Connection>();
        if (!conDrugaBaza->open(conKalkWizard->spec())) {
            MojModul::PrijaviGresku(QStringLiteral("frmKalkWizard"), 0, conDrugaBaza->lastErrorText(), true, true);
            conDrugaBaza.reset();
            return;
        }
    }
    OpcijeIzvora o;
    o.ceneAlkoholMpKalk = app::opcije().CeneAlkoholMpKalk;
    o.sorvinaj = app::opcije().OpcijaSorvinaj;
    otvoriStavke(izvori::stavkeRacunaPoBroju(mp(), kriterijum(), o), *conDrugaBaza);
}

void frmKalkWizard::StavkeOtpremnica()
{
    // Only the alcohol price option is filled in for this source; the other members of
    // OpcijeIzvora keep their defaults.
    OpcijeIzvora o;
    o.ceneAlkoholMpKalk = app::opcije().CeneAlkoholMpKalk;
    otvoriStavke(izvori::stavkeOtpremnica(mp(), kriterijum(), o), *conKalkWizard);
}

void frmKalkWizard::StavkeIzlaza()
{
    otvoriStavke(izvori::stavkeIzlaza(mp(), kriterijum()), *conKalkWizard);
}

void frmKalkWizard::StavkeDostavniceSaRabatom()
{
    // The document number comes straight from the first invoice box, not through kriterijum().
    otvoriStavke(izvori::stavkeDostavniceSaRabatom(mp(), txtFaktura[0]->text()), *conKalkWizard);
}

void frmKalkWizard::StavkeDostavnice()
{
    otvoriStavke(izvori::stavkeDostavnice(mp(), txtFaktura[0]->text()), *conKalkWizard);
}

} // namespace vrk::costing
