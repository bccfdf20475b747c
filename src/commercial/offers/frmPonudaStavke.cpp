// The editor's line entry: the article typed into the box over the grid,
// the numbers and tariff a line takes when it is written, the quantity
// from packages and the offer's line amount, the grid's keys, the search
// of a line by article code, the code-mode switch and Escape.
#include "commercial/offers/frmPonuda.h"

#include "commercial/editor/OkvirUrednika.h"
#include "commercial/offers/UpisBroja.h"
#include "core/launch/RunControls.h"
#include "core/registry/StanjeArtikla.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/NextNumbers.h"
#include "db/Vrednosti.h"
#include "master/items/DataGridLinija.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/RoundHalfEven.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/UnosArtikla.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

namespace vrk::commercial::ponude {

namespace {

constexpr int kPorukaUpis = 1;
constexpr int kPorukaPaketa = 2;
constexpr int kPorukaKolicina = 4;
constexpr int kPorukaUpisPonude = 11;
constexpr int kPorukaPrekid = 27;

constexpr int kKolonaSifra = 3;
constexpr int kKolonaPakovanje = 4;
constexpr int kKolonaPaketa = 5;
constexpr int kKolonaKolicina = 6;
constexpr int kKolonaCena = 7;

// An empty cell: no value, or a text of blanks.
bool prazna(const QVariant& v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// A cell's text as a number: empty counts as 0 (and says so).
Money iznosCelije(const QVariant& v, bool* prazno = nullptr)
{
    const bool nema = prazna(v);
    if (prazno)
        *prazno = nema;
    return nema ? Money() : MojModul::NzIznos(v);
}

// "*" stands for any run of characters, everything else for itself.
QRegularExpression uzorakPretrage(const QString& tekst)
{
    QStringList delovi;
    for (const QString& d : tekst.split(u'*'))
        delovi << QRegularExpression::escape(d);
    return QRegularExpression(delovi.join(QStringLiteral(".*")), QRegularExpression::CaseInsensitiveOption);
}

} // namespace

// ---- the article box ----------------------------------------------------------------------------

bool frmPonuda::txtArtikal_Validate()
{
    master::clsArtikal* art = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    if (!txtArtikal->isVisible())
        return true;
    const QString kucano = txtArtikal->clipText().trimmed();
    if (kucano.isEmpty()) {
        Module1::SakrijUnosArtikla(this);
        return true;
    }
    // Left with the line's own code: the line keeps what was typed on it.
    if (Module1::ZadrziArtikalReda(this, kKolonaPaketa, false))
        return true;
    if (!art)
        return false;
    master::DataGridLinija linija(grdStavke);
    const bool prihvacen = art->UnetArtikal(kucano, mskNaziv, &linija, false);
    // The look-up writes the article's stock under the quantity column; the
    // offer's footers carry its total alone (the stock stays in the status
    // bar), so no footer shows a figure that is not the column's sum.
    if (DataGridColumn* kolicina = grdStavke->column(kKolonaKolicina))
        kolicina->setFooterText(QString());
    if (prihvacen && app::konfiguracija().ArtikalBarkodSifra == 0)
        txtArtikal->setText(art->Artikal());
    if (prihvacen)
        Module1::UnosArtiklaPrihvacen(this);
    grdStavke->setCurrentColumn(kKolonaPaketa);
    return prihvacen;
}

// ---- grid events ----------------------------------------------------------------------------------

void frmPonuda::grdStavke_RowColChange(int prosliRed, int proslaKolona)
{
    Q_UNUSED(prosliRed);
    if (grdStavke->isNewRowCurrent()) {
        if (QAbstractItemModel* m = grdStavke->view()->model())
            grdStavke->view()->scrollTo(m->index(grdStavke->currentRow(), 0));
        grdStavke->setCurrentColumn(0);
        app::statusText(QStringLiteral("Unesite šifru artikla ili pritisnite * (zvezdicu) ili F3 za prikaz šifarnika"));
        return;
    }
    if (proslaKolona < 2)
        return;
    app::statusText(QString());
    if (m_dokument == Dokument::Porudzba)
        grdStavke->postMessage(kPorukaKolicina);
}

void frmPonuda::grdStavke_BeforeColEdit(int kolona, int taster, bool* odustani)
{
    if (kolona != 0 || !grdStavke->allowUpdate() || !grdStavke->allowDelete())
        return;
    *odustani = true;
    unosArtiklaTasterom(this, txtArtikal, taster);
}

void frmPonuda::grdStavke_OnAddNew()
{
    // A proposal: the write takes the line number again.
    if (DataGridColumn* c = grdStavke->column(QStringLiteral("Broj")))
        c->setValue(lBroj);
    qint32 red = rs1 ? MojModul::DajSledeciRedBroj(*rs1, lBroj) : 0;
    if (conForma)
        conForma->clearErrors();
    if (DataGridColumn* c = grdStavke->column(QStringLiteral("RedBroj")))
        c->setValue(std::max(1, red));
}

void frmPonuda::grdStavke_BeforeColUpdate(int kolona, const QVariant& nova)
{
    if (m_dokument != Dokument::Ponuda)
        return;
    if (kolona != kKolonaPaketa && kolona != kKolonaKolicina && kolona != kKolonaCena)
        return;
    try {
        auto celija = [&](int k, bool* prazno = nullptr) {
            return iznosCelije(k == kolona ? nova : grdStavke->column(k)->value(), prazno);
        };
        if (kolona == kKolonaPaketa) {
            const Money kolicina = celija(kKolonaPaketa).multipliedBy(velicinaPakovanja());
            grdStavke->column(kKolonaKolicina)->setValue(QVariant::fromValue(kolicina));
        }
        bool bezCene = false;
        const Money cena = celija(kKolonaCena, &bezCene);
        if (bezCene)
            return;
        const Money kolicina = kolona == kKolonaPaketa
                                   ? MojModul::NzIznos(grdStavke->column(kKolonaKolicina)->value())
                                   : celija(kKolonaKolicina);
        if (DataGridColumn* iznos = grdStavke->column(QStringLiteral("Iznos")))
            iznos->setValue(QVariant::fromValue(cena.multipliedBy(kolicina)));
    } catch (...) {
    }
}

double frmPonuda::velicinaPakovanja() const
{
    const QVariant celija = grdStavke->column(kKolonaPakovanje)->value();
    if (!prazna(celija))
        return MojModul::NzBroj(celija);
    // A line not yet written shows no size: its article's own counts.
    const qint32 artikal = MojModul::NzCeo(grdStavke->column(kKolonaSifra)->value());
    if (artikal == 0 || !conForma)
        return 0;
    return MojModul::NzBroj(conForma->scalar(QStringLiteral("SELECT Pakovanje FROM Artikli WHERE Sifra = ?"), {artikal}));
}

void frmPonuda::tarifaStavke()
{
    // Offers and supplier orders are priced at the general rate: every line
    // is written with tariff P1 and the general rate in force at its write,
    // whatever its article's own tariff.
    grdStavke->column(QStringLiteral("Tarifa"))->setValue(QStringLiteral("P1"));
    grdStavke->column(QStringLiteral("Stopa"))->setValue(app::opcije().Stopa.toDouble());
}

void frmPonuda::grdStavke_BeforeUpdate(bool* odustani)
{
    if (txtArtikal->isVisible())
        Module1::SakrijUnosArtikla(this);
    tarifaStavke();
    m_upisStavke.reset();
    const bool nova = rs1 && rs1->editMode() == ado::EditMode::Add;
    DataGridColumn* redBroj = grdStavke->column(QStringLiteral("RedBroj"));
    if ((nova || redBroj->value().isNull()) && conForma) {
        // Another workstation may have written the proposed number since.
        dovrsiCitanje();
        m_upisStavke = std::make_unique<UpisBroja>(*conForma);
        const qint32 red = m_upisStavke->uzmiRedBroj(m_dokument, lBroj);
        if (red <= 0) {
            m_upisStavke.reset();
            conForma->clearErrors();
            *odustani = true;
            MojModul::PrikaziPoruku(kBezBroja, MsgOkOnly);
            return;
        }
        grdStavke->column(QStringLiteral("Broj"))->setValue(lBroj);
        redBroj->setValue(red);
        // A write that never comes leaves no lock behind.
        QMetaObject::invokeMethod(this, [this] { m_upisStavke.reset(); }, Qt::QueuedConnection);
    }
    grdStavke->postMessage(m_dokument == Dokument::Ponuda ? kPorukaUpisPonude : kPorukaUpis);
}

void frmPonuda::grdStavke_AfterUpdate()
{
    if (m_upisStavke) {
        m_upisStavke->zavrsi();
        m_upisStavke.reset();
    }
    if (txtArtikal->isVisible())
        Module1::SakrijUnosArtikla(this);
    grdStavke->postMessage(kPorukaUpis);
}

void frmPonuda::grdStavke_Error()
{
    // The refused line takes its number back with it.
    m_upisStavke.reset();
    QMetaObject::invokeMethod(this, [this] {
        if (rs1 && rs1->isOpen() && rs1->editMode() != ado::EditMode::None)
            rs1->cancelUpdate();
        grdStavke->cancelEdit();
        PrikaziUkupno();
    }, Qt::QueuedConnection);
}

void frmPonuda::grdStavke_KeyDown(QKeyEvent* e, bool* proguta)
{
    korak([&] { tasteriStavki(this, grdStavke, txtArtikal, e, proguta, kPorukaPrekid, [this] { TraziArtikal(); }); });
}

void frmPonuda::dopuniKljuceve()
{
    DataGridColumn* broj = grdStavke->column(QStringLiteral("Broj"));
    DataGridColumn* red = grdStavke->column(QStringLiteral("RedBroj"));
    if (!broj || !red || (grdStavke->isNewRowCurrent() && !grdStavke->isRowChanged()))
        return;
    if (broj->value().isNull())
        broj->setValue(lBroj);
    if (red->value().isNull() && rs1) {
        const qint32 sledeci = MojModul::DajSledeciRedBroj(*rs1, lBroj);
        if (conForma)
            conForma->clearErrors();
        red->setValue(std::max(1, sledeci));
    }
}

void frmPonuda::kolicinaIzPaketa()
{
    if (!grdStavke->isRowChanged() && !grdStavke->isEditing())
        return;
    const double velicina = roundHalfEven(velicinaPakovanja(), 0);
    if (velicina == 0)
        return;
    bool prazno = false;
    const Money paketa = iznosCelije(grdStavke->column(kKolonaPaketa)->value(), &prazno);
    DataGridColumn* kolicina = grdStavke->column(kKolonaKolicina);
    if (prazno)
        kolicina->setValue(QVariant());
    else
        kolicina->setValue(QVariant::fromValue(paketa.multipliedBy(velicina)));
}

void frmPonuda::grdStavke_PostEvent(int poruka)
{
    try {
        switch (poruka) {
        case kPorukaUpis:
            if (m_dokument == Dokument::Porudzba)
                dopuniKljuceve();
            grdStavke->commitRow();
            if (m_dokument == Dokument::Ponuda)
                PrikaziUkupno();
            return;
        case kPorukaUpisPonude:
            grdStavke->commitRow();
            return;
        case kPorukaPaketa:
            grdStavke->setFocus();
            if (m_dokument == Dokument::Porudzba)
                dopuniKljuceve();
            grdStavke->setCurrentColumn(kKolonaPaketa);
            return;
        case kPorukaKolicina:
            if (m_dokument != Dokument::Porudzba)
                return;
            dopuniKljuceve();
            kolicinaIzPaketa();
            return;
        case kPorukaPrekid:
            odbaciStavku(this, grdStavke, rs1.get(), Navigator);
            return;
        default:
            return;
        }
    } catch (...) {
    }
}

// ---- the line search and the code mode -----------------------------------------------------------

void frmPonuda::TraziArtikal()
{
    const QString tekst = MojModul::UnesiTekst(QStringLiteral("Traženje artikla"), QStringLiteral("Traženje"));
    if (tekst.isEmpty() || !rs1 || !rs1->isOpen())
        return;
    const QRegularExpression uzorak = uzorakPretrage(tekst);
    std::unique_ptr<ado::Recordset> kopija = rs1->clone();
    if (!kopija)
        return;
    int nadjen = -1;
    int red = 0;
    for (kopija->moveFirst(); !kopija->eof(); kopija->moveNext(), ++red)
        if (uzorak.match(MojModul::NzTekst(kopija->value(QStringLiteral("Artikal")))).hasMatch()) {
            nadjen = red;
            break;
        }
    // No line found: the current line stays.
    if (nadjen < 0)
        return;
    izaberiNadjenuStavku(grdStavke, nadjen);
}

} // namespace vrk::commercial::ponude
