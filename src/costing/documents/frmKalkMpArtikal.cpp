// The article code typed into the entry box over a line: checked as the box
// is left.  An accepted code fills the line; a refused one keeps the focus
// in the box and offers the article list for a new article, or says that
// the sending location of a transfer has nothing to give.
#include "costing/documents/frmKalkMp.h"

#include "costing/documents/CelijeGrida.h"
#include "costing/engine/ArtikalStavke.h"
#include "costing/engine/IzmenaKoloneStavke.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KoloneStavki.h"

#include "core/launch/RunControls.h"
#include "core/settings/Konfiguracija.h"
#include "db/Vrednosti.h"
#include "master/items/DataGridLinija.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/UnosArtikla.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <algorithm>

namespace vrk::costing {

namespace {

constexpr int kPorukaPrekid = 27;
constexpr int kPorukaArtikal = 2;

} // namespace

QString frmKalkMp::objekatZaglavlja() const
{
    return rs0 && rs0->isOpen() && !rs0->bof() && !rs0->eof() ? MojModul::NzTekst(rs0->value(QStringLiteral("Objekat")))
                                                                 : QString();
}

bool frmKalkMp::txtArtikal_Validate()
{
    // The lookup may move the focus itself: that leaving is part of this check.
    if (m_proveraArtikla)
        return true;
    struct Provera
    {
        bool& u;
        explicit Provera(bool& b) : u(b) { u = true; }
        ~Provera() { u = false; }
    } provera(m_proveraArtikla);
    curPakovanje = Money();
    bZadrziUnosArtikla = false;
    if (!oArtikal && cKalk)
        oArtikal = cKalk->kArtikal();
    if (!oArtikal)
        oArtikal = master::napraviCArtikal();
    if (!oArtikal || !cKalk || !txtArtikal)
        return true;
    const QString objekat = objekatZaglavlja();
    if (oArtikal->Objekat() != objekat)
        oArtikal->setObjekat(objekat);
    if (!txtArtikal->isVisible())
        return true;
    // What the box holds belongs to the line it was opened for.
    if (!Module1::UnosArtiklaNaSvomRedu(this)) {
        Module1::OdbaciUnosArtikla(this);
        return true;
    }
    // Only what was typed: the prompts the code mask shows in the places
    // not typed yet are no part of a code typed short.  A box left with no
    // letter or digit in it (on the new row the cursor went to after a
    // line) holds no code at all.
    const QString kucano = Module1::KodUnosaArtikla(txtArtikal);
    if (std::none_of(kucano.cbegin(), kucano.cend(), [](QChar c) { return c.isLetterOrNumber(); })) {
        Module1::SakrijUnosArtikla(this);
        return true;
    }
    // Left with the line's own code: nothing to look up or fill again; the
    // boxes stay over the line as after its lookup (unless the name is typed
    // in its own cell), its code and name shown until the line is written.
    if (Module1::ZadrziArtikalReda(this, -1, cKalk->bUnosNaziva))
        return true;
    // Receipts from suppliers are taken whatever the stock; a transfer
    // looks at the location it comes from.
    bool bezStanja = false;
    QString zaObjekat;
    if (lPromena == 105 || lPromena == 125)
        bezStanja = true;
    else if (lPromena == 107 && txtObjekat1)
        zaObjekat = txtObjekat1->text();
    master::DataGridLinija linija(grdStavke);
    // What the lookup writes into the line is no edit of the user's.
    m_kucaPravilo = true;
    const bool prihvacen = oArtikal->UnetArtikal(kucano, mskNaziv, &linija, bezStanja, zaObjekat);
    m_kucaPravilo = false;
    if (!prihvacen)
        return artikalOdbijen(kucano);
    Module1::UnosArtiklaPrihvacen(this);
    prihvatiArtikal(kucano);
    return true;
}

bool frmKalkMp::artikalOdbijen(const QString& kucano)
{
    const int nacin = app::konfiguracija().ArtikalBarkodSifra;
    if (kucano.size() > 7 && nacin == 1) {
        // A barcode nobody knows yet: straight to a new article with it.
        oArtikal->Prikaz(QStringLiteral("+") + kucano);
    } else if (oArtikal->Sifra() != 0) {
        if (lPromena == 107 && txtObjekat1 && !txtObjekat1->text().isEmpty()) {
            QString poruka;
            if (oArtikal->Zalihe == 0)
                poruka = QStringLiteral("Pogrešan artikal, artikal nema ulaz u objektu iz koga prenostite");
            else if (oArtikal->Zalihe < 0)
                poruka = QStringLiteral("Pogrešan artikal, nemate na zalihama ništa za prenos");
            if (!poruka.isEmpty()) {
                MojModul::PrikaziPoruku(poruka, MsgOkOnly, QStringLiteral("Pogrešna šifra"));
                app::statusText(poruka);
            }
            bZadrziUnosArtikla = true;
            grdStavke->postMessage(kPorukaPrekid);
            txtArtikal->setFocus();
        }
        return false;
    } else {
        const int odgovor = MojModul::PrikaziPoruku(
            QStringLiteral("Pogrešna šifra, da li želite unos novog artikla (za prikaz šifarnika pritisnite (F3))"),
            MsgYesNo, QStringLiteral("Pogrešna šifra"));
        if (odgovor == MsgYes)
            oArtikal->Prikaz(QStringLiteral("+++"));
    }
    app::statusText(
        QStringLiteral("Artikal koji ste uneli ne postoji u šifarniku unesite potrebne podatke za ovaj artikal"));
    return false;
}

void frmKalkMp::prihvatiArtikal(const QString& kucano)
{
    const QString objekat = objekatZaglavlja();
    if (oArtikal->Objekat() != objekat)
        oArtikal->setObjekat(objekat);
    ZaglavljeArtikla z;
    z.Objekat = objekat;
    if (rs0 && !rs0->bof() && !rs0->eof()) {
        auto polje = [this](const char* ime) {
            const QString n = QString::fromLatin1(ime);
            return rs0->fields().contains(n) ? rs0->value(n) : QVariant();
        };
        z.stope = {polje("TipuPDV"), polje("StopaPDV"), polje("StopaPDV2"), polje("StopaPDV3")};
        z.Knjizeno = polje("Knjizeno");
    }
    z.objekatPrenosa = txtObjekat ? txtObjekat->text() : QString();
    z.imaRed = !grdStavke->isNewRowCurrent() || (rs1 && rs1->editMode() == ado::EditMode::Add);
    auto c = celijeStavke();
    const PrihvacenArtikal r = PopuniStavkuArtikla(*cKalk, c, usloviStavke(), z, kucano);
    curPakovanje = Money::fromDouble(r.pakovanje);
    if (r.podnozjeKolicine)
        grdStavke->column(kolona::Kolicina)->setFooterText(r.kolicinaPodnozje);
    if (r.zvuk)
        QApplication::beep();
    if (!r.status.isEmpty())
        app::statusText(r.status);
    if (cKalk->bUnosNaziva) {
        Module1::SakrijUnosArtikla(this);
        grdStavke->setCurrentColumn(kolona::Naziv);
    }
    grdStavke->postMessage(kPorukaArtikal);
}

} // namespace vrk::costing
