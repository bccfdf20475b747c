// The receiving editor's lines: the grid's columns, the lines of the header
// shown, what a line gets when it is written and the line search.
#include "commercial/receiving/UrednikPrijema.h"

#include "commercial/editor/OkvirUrednika.h"
#include "core/registry/StanjeArtikla.h"
#include "core/launch/RunControls.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/ConnectionHelpers.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/grid/UnosArtikla.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace vrk::commercial {

namespace urednik_prijema_stavke {

constexpr int kPorukaUpis = 1;
constexpr int kPorukaArtikal = 2;
constexpr int kPorukaPrekid = 27;

} // namespace urednik_prijema_stavke

// Positions matter as much as titles: column 0 is the item in grdStavke_BeforeColEdit, and column
// 4, SifKodDob, is where the announcement window's artikalPreuzet goes next. Najavljeno comes
// after the first six, so positions 0 to 5 are the same for both kinds of document; new columns
// belong behind those.
QList<KolonaStavke> koloneStavkiPrijema(bool najava)
{
    enum { L = 0, R = 1, C = 2 };
    auto kolona = [](const char* naslov, const char* polje, int sirina, int poravnanje, bool ulaz = true,
                     const QString& format = QString()) {
        KolonaStavke k;
        k.naslov = QString::fromUtf8(naslov);
        k.polje = QLatin1String(polje);
        k.sirina = sirina;
        k.poravnanje = poravnanje;
        k.ulaz = ulaz;
        k.samoCitanje = !ulaz;
        k.format = format;
        return k;
    };
    // ulaz is switched off only after kolona has run, so samoCitanje stays false here: the user
    // does not see the column, while grdStavke_BeforeUpdate still writes the header's key into
    // Broj.
    auto skrivena = [&](const char* naslov, const char* polje) {
        KolonaStavke k = kolona(naslov, polje, 0, L);
        k.prikazana = false;
        k.ulaz = false;
        k.promenljivaSirina = false;
        return k;
    };
    const QString cena = app::opcije().FormatPrCena.isEmpty() ? QStringLiteral("#,##0.00") : app::opcije().FormatPrCena;
    const QString rabat = QStringLiteral("0.00");
    QList<KolonaStavke> out{kolona("Artikal", "Sifra", 1100, L),      kolona("Naziv Artikla", "Naziv", 2100, L, false),
                            kolona("Jm", "Jm", 490, C, false),          kolona("Barkod", "Barkod", 960, L),
                            kolona("SifKodDob", "SKU", 960, L),         kolona("Kolicina", "Kolicina", 975, R, !najava)};
    if (najava)
        out << kolona("Najavljeno", "Najavljeno", 975, R);
    out << kolona("Cijena", "Cena", 1100, R, true, cena) << kolona("Rabat", "Rabat", 720, R, true, rabat);
    // Both branches title the hidden key column Broj although the field differs, Broj or PrijemID,
    // because grdStavke_BeforeUpdate looks it up by that title.
    if (najava)
        out << kolona("Rabat Ex", "RabatEx", 720, R, true, rabat) << skrivena("Broj", "Broj");
    else
        out << skrivena("Broj", "PrijemID") << skrivena("RedBroj", "PrijemStID");
    return out;
}

// ---- the grid's columns ---------------------------------------------------------------------------

void UrednikPrijema::PostaviKoloneStavki()
{
    grdStavke->setVisible(false);
    korak([&] {
        // Numeric item ids from here on, for the whole program.
        if (!m_oblik.kolone.isEmpty())
            app::konfiguracija().ArtikalBarkodSifra = 2;
        postaviKoloneStavki(grdStavke, m_oblik.kolone);
    });
}

// ---- the header shown --------------------------------------------------------------------------------

void UrednikPrijema::rs0_MoveComplete()
{
    // The steps below depend on their order: the key is set before otvoriStavke and PrikaziUkupno
    // use it, and the shared item object exists before the announcement window's posleUcitavanja
    // gives it the header's location.
    if (!naZaglavlju()) {
        app::statusText(m_oblik.nemaZaglavlja);
        return;
    }
    if (rs0->status() & ado::RecordDeleted) {
        if (rs0->recordCount() == 0)
            app::statusText(m_oblik.nemaVise);
        return;
    }
    // A header not saved yet has no key; its lines are those of no document.
    const QVariant kljuc = rs0->value(m_oblik.kljucZaglavlja);
    tekuciKljuc = kljuc.isNull() ? 1 : kljuc.toInt();
    const QVariant status = rs0->value(QStringLiteral("Status"));
    if (!status.isNull())
        prikaziStatus(MojModul::NzCeo(status));
    otvoriStavke();
    if (!master::cArtikal())
        master::napraviCArtikal();
    posleUcitavanja();
    PrikaziUkupno();
    if (rs1) {
        m_modelStavki = std::make_unique<ado::RecordsetModel>(rs1.get());
        grdStavke->setModel(m_modelStavki.get());
    }
    app::statusText(QString());
}

// Replaces the lines with those of tekuciKljuc. rs1 gets the new recordset in the last statement
// only, so a missing connection or a failed query leaves the grid without a model.
void UrednikPrijema::otvoriStavke()
{
    // Taken down from the outside in: the model was built on a plain pointer to the recordset and
    // the grid on one to the model, so closing rs1 first would leave them pointing at a recordset
    // that is gone.
    grdStavke->setModel(nullptr);
    m_modelStavki.reset();
    MojModul::ZatvoriRecordset(rs1);
    ado::Connection* con = konekcija();
    if (!con)
        return;
    auto rs = std::make_unique<ado::Recordset>();
    rs->setUpdateResync(15);
    // The key is the form's own number, never typed text.
    const QString upit = m_oblik.upitStavki + QString::number(tekuciKljuc);
    if (!rs->open(upit, *con, ado::CursorType::Static, ado::LockType::Optimistic)) {
        con->clearErrors();
        return;
    }
    // The query joins the lines with other tables, so the recordset is told which one its updates
    // go to. The resync command is the same query narrowed to one line: for announcement 57 it
    // ends in "NajavaSt.Broj = 57 AND NajavaSt.Id = ? ".
    rs->setUniqueTable(m_oblik.tabelaStavki);
    rs->setResyncCommand(upit + m_oblik.kljucStavke);
    rs1 = std::move(rs);
}

// ---- grid events ------------------------------------------------------------------------------------

void UrednikPrijema::grdStavke_BeforeColEdit(int kolona, int taster, bool* odustani)
{
    if (kolona != 0 || !grdStavke->allowUpdate() || !grdStavke->allowAddNew())
        return;
    *odustani = true;
    unosArtiklaTasterom(this, txtArtikal, taster);
}

void UrednikPrijema::grdStavke_RowColChange(int prosliRed, int proslaKolona)
{
    Q_UNUSED(prosliRed);
    // A new line starts at the item, so the cursor goes to column 0 and the hint is shown. On
    // other lines the text is cleared when the cursor comes from column 2 or later; coming from 0
    // or 1 it stays.
    if (grdStavke->isNewRowCurrent()) {
        grdStavke->view()->scrollTo(grdStavke->view()->model()->index(grdStavke->currentRow(), 0));
        grdStavke->setCurrentColumn(0);
        app::statusText(QStringLiteral("Unesite šifru artikla ili pritisnite * (zvezdicu) ili F3 za prikaz šifarnika"));
    } else if (proslaKolona >= 2) {
        app::statusText(QString());
    }
}

void UrednikPrijema::grdStavke_BeforeUpdate(bool* odustani)
{
    Q_UNUSED(odustani);  // a line is never stopped here
    if (txtArtikal->isVisible())
        Module1::SakrijUnosArtikla(this);
    // The line gets its link to the header here, from tekuciKljuc. predUpisomStavke comes after it
    // and fills in what the window itself wants set before the row is written.
    if (DataGridColumn* c = grdStavke->column(QStringLiteral("Broj")))
        c->setValue(tekuciKljuc);
    predUpisomStavke();
    grdStavke->postMessage(urednik_prijema_stavke::kPorukaUpis);
}

void UrednikPrijema::grdStavke_AfterUpdate()
{
    if (txtArtikal->isVisible())
        Module1::SakrijUnosArtikla(this);
    grdStavke->postMessage(urednik_prijema_stavke::kPorukaUpis);
}

void UrednikPrijema::grdStavke_PostEvent(int poruka)
{
    switch (poruka) {
    // The row is committed before the totals are taken, because the announcement window sums the
    // lines in the database and would miss one still held in the grid. Both update events post
    // this message instead of doing the work themselves.
    case urednik_prijema_stavke::kPorukaUpis:
        grdStavke->commitRow();
        PrikaziUkupno();
        return;
    case urednik_prijema_stavke::kPorukaArtikal:
        artikalPreuzet();
        return;
    case urednik_prijema_stavke::kPorukaPrekid:
        odbaciStavku(this, grdStavke, rs1.get(), Navigator);
        return;
    default:
        return;
    }
}

// Goes to the first matching line from the top, without regard to case; the same text searched
// again stops at the same line. Typing 12 finds item 4125 as well as a name with 12 in it.
void UrednikPrijema::TraziArtikal()
{
    const QString tekst = MojModul::UnesiTekst(QStringLiteral("Traženje artikla"), QStringLiteral("Traženje"));
    if (tekst.isEmpty() || !rs1 || !rs1->isOpen() || rs1->recordCount() == 0)
        return;
    // The lines carry no article code of their own: the search matches the
    // item id or the item's name, as the typed text stands.
    const int sifra = rs1->fields().indexOf(QStringLiteral("Sifra"));
    const int naziv = rs1->fields().indexOf(QStringLiteral("Naziv"));
    qint64 nadjen = -1;
    for (qint64 p = 0; p < rs1->recordCount() && nadjen < 0; ++p) {
        const QString s = sifra >= 0 ? MojModul::NzTekst(rs1->valueAt(p, sifra)) : QString();
        const QString n = naziv >= 0 ? MojModul::NzTekst(rs1->valueAt(p, naziv)) : QString();
        if (s.contains(tekst, Qt::CaseInsensitive) || n.contains(tekst, Qt::CaseInsensitive))
            nadjen = p;
    }
    if (nadjen < 0)
        return;
    izaberiNadjenuStavku(grdStavke, int(nadjen));
}

} // namespace vrk::commercial
