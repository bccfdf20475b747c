// The header boxes of the service-invoice form as they are entered and
// left: the partner check and what the head takes over from the partner,
// the days of credit, the VAT book fields, the tax numbers written back to
// the partner, the salesman; the location box and list with the document
// number they give a new head; the item-code box over the line grid.
#include "invoicing/service/frmFakturaUsluge.h"

#include "core/launch/RunControls.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/DocumentNumbers.h"
#include "db/Vrednosti.h"
#include "master/barcodes/VagaBarkod.h"
#include "master/items/DataGridLinija.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/LeaveCheck.h"
#include "ui/grid/UnosArtikla.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

#include <cmath>

namespace vrk::invoicing {

namespace {

const QString kNeispravanPartner = QStringLiteral("Neispravna šifra poslovnog partnera, F4 za prikaz i traženje");

master::Partner* partner()
{
    return master::cPartner() ? master::cPartner() : master::napraviCPartner();
}

// The partner of the partner box loaded; an unknown one keeps the focus in
// the box with the status text.
bool poznatPartner(master::Partner* p, QLineEdit* box, bool* Cancel)
{
    if (!p)
        return false;
    p->setPartner(box->text().trimmed());
    if (!p->NazivPartnera().isEmpty())
        return true;
    app::statusText(kNeispravanPartner);
    *Cancel = true;
    return false;
}

} // namespace

QString kodArtiklaZaPretragu(const QString& tekst)
{
    // An in-store EAN-13 (prefix and item number, then a weight and the
    // check digit) is looked up by its first seven characters.
    return master::citajVagaBarkod(tekst, {QStringLiteral("27"), QStringLiteral("28"), QStringLiteral("29")}).sifra;
}

int daniIzTeksta(const QString& tekst)
{
    // The leading number of the text; a fraction counts by its whole days.
    const QString t = tekst.trimmed();
    qsizetype n = 0;
    while (n < t.size() && (t.at(n).isDigit() || ((t.at(n) == u'.' || t.at(n) == u',') && n > 0)))
        ++n;
    return int(std::floor(QString(t.left(n)).replace(u',', u'.').toDouble()));
}

void frmFakturaUsluge::poveziPolja()
{
    for (int i = 0; i < int(txtZagl.size()); ++i) {
        // What is typed into the partner and days boxes acts; the VAT lists
        // follow their boxes however they change.
        if (i == 1 || i == 4)
            connect(txtZagl[size_t(i)], &QLineEdit::textEdited, this, [this, i] { txtZagl_Change(i); });
        else if (i == 7 || i == 8)
            connect(txtZagl[size_t(i)], &QLineEdit::textChanged, this, [this, i] { txtZagl_Change(i); });
        connect(LeaveCheck::of(txtZagl[size_t(i)]), &LeaveCheck::validate, this,
                [this, i](bool* odbij) { txtZagl_Validate(i, odbij); });
    }
    connect(LeaveCheck::of(txtObjekat), &LeaveCheck::validate, this, [this](bool* odbij) { txtObjekat_Validate(odbij); });
    connect(txtObjekat, &QLineEdit::textChanged, this, [this] { txtObjekat_Change(); });
    // After the location object has put the chosen code into its box.
    connect(cboObjekat, &QComboBox::activated, this, [this](int) { cboObjekat_Validate(); }, Qt::QueuedConnection);
    connect(LeaveCheck::of(txtArtikal), &LeaveCheck::validate, this, [this](bool* odbij) { txtArtikal_Validate(odbij); });
}

// ---- header boxes ------------------------------------------------------------------

void frmFakturaUsluge::txtZagl_Change(int Index)
{
    QLineEdit* box = txtZagl[size_t(Index)];
    if (!box->isEnabled() || !rs0 || !rs0->isOpen() || rs0->eof())
        return;
    switch (Index) {
    case 1:
        if (box->text().contains(u'*') && !m_traziPartnera) {
            // The partner search; the choice replaces the text.
            m_traziPartnera = true;
            master::Partner* p = partner();
            const QString bez = QString(box->text()).remove(u'*');
            if (p) {
                p->Trazi(bez);
                box->setText(p->NazivPartnera().isEmpty() ? bez : p->partner());
            }
            m_traziPartnera = false;
        }
        return;
    case 4: {
        if (!zaglavljeNaRedu() || Navigator->formMode() != RecordNavigator::EntryMode || box->text().trimmed().isEmpty())
            return;
        const auto datum = MojModul::ProcitajUnetiDatum(mskDatum[0]->text());
        const QDate d = datum && datum->isValid() ? *datum : MojModul::NzDatum(polje(QStringLiteral("Datum")));
        if (d.isValid())
            postaviPolje(QStringLiteral("Valuta"), d.addDays(daniIzTeksta(box->text())));
        return;
    }
    case 7:
    case 8: {
        QComboBox* c = cboPdv[size_t(Index - 7)];
        bool ok = false;
        const int pol = box->text().trimmed().isEmpty() ? 0 : box->text().trimmed().toInt(&ok);
        if ((ok || box->text().trimmed().isEmpty()) && pol >= 0 && pol < c->count()) {
            const QSignalBlocker b(c);
            c->setCurrentIndex(pol);
        }
        return;
    }
    default: return;
    }
}

void frmFakturaUsluge::txtZagl_GotFocus(int Index)
{
    app::statusText(Index == 0 ? QString() : txtZagl[size_t(Index)]->toolTip());
    txtZagl[size_t(Index)]->selectAll();
}

void frmFakturaUsluge::txtZagl_Validate(int Index, bool* Cancel)
{
    if (Navigator->formMode() != RecordNavigator::EntryMode || !zaglavljeNaRedu())
        return;
    master::Partner* p = partner();
    switch (Index) {
    case 1: {
        if (!poznatPartner(p, txtZagl[1], Cancel))
            return;
        const QString sifra = p->partner();
        const QString centrala = p->Partner2();
        postaviPolje(QStringLiteral("Partner"), sifra);
        lblKupac[1]->setText(centrala.isEmpty() ? p->NazivPartnera()
                                                : p->NazivPartnera() + QStringLiteral(" Knjiži se na: ") + centrala);
        if (bImaPartnerGk)
            postaviPolje(QStringLiteral("PartnerGk"), centrala.isEmpty() ? sifra : centrala);
        if (app::opcije().PdvAktivan) {
            txtZagl[9]->setText(p->PIB());
            txtZagl[10]->setText(p->PDVReg());
        }
        postaviPolje(QStringLiteral("Ugovor"), p->Ugovor());
        // A partner without a contract date leaves the head's as it was.
        if (p->DatumUgovora().isValid() && p->DatumUgovora() != master::Partner::nultiDatum())
            postaviPolje(QStringLiteral("DatumUgovora"), p->DatumUgovora());
        postaviPolje(QStringLiteral("Konto"), p->KontoK());
        if (noviRed()) {
            const int dana = p->Rok() == 0 ? 15 : p->Rok();
            postaviPolje(QStringLiteral("Dana"), dana);
            const QDate d = MojModul::NzDatum(polje(QStringLiteral("Datum")));
            if (d.isValid())
                postaviPolje(QStringLiteral("Valuta"), d.addDays(dana));
        }
        return;
    }
    case 7:
    case 8: {
        const auto datum = MojModul::ProcitajUnetiDatum(mskDatum[0]->text());
        if (!app::opcije().PdvAktivan || (datum && datum->isValid() && *datum < app::opcije().DatumPocetkaPdv)) {
            postaviPolje(QStringLiteral("TipkPDV"), 0);
            postaviPolje(QStringLiteral("TipuPDV"), 0);
            cboPdv[0]->setEnabled(false);
            cboPdv[1]->setEnabled(false);
            return;
        }
        postaviPolje(QStringLiteral("SaPorezom"), 1);
        const QString t = txtZagl[size_t(Index)]->text().trimmed();
        if (t.isEmpty() || t == QLatin1String("0"))
            postaviPolje(Index == 7 ? QStringLiteral("TipkPDV") : QStringLiteral("TipuPDV"), 1);
        return;
    }
    case 9:
    case 10: {
        if (!poznatPartner(p, txtZagl[1], Cancel))
            return;
        // The partner master follows what is typed on the invoice; an
        // emptied box writes nothing.
        const QString t = txtZagl[size_t(Index)]->text().trimmed();
        if (t.isEmpty())
            return;
        if (Index == 9 && t != p->PIB())
            p->setPIB(t);
        else if (Index == 10 && t != p->PDVReg())
            p->setPDVReg(t);
        return;
    }
    case 11: {
        if (!app::opcije().OpcijaOmra)
            return;
        const QString kod = txtZagl[11]->text();
        bool nadjen = false;
        if (rsPutnici && rsPutnici->isOpen() && rsPutnici->recordCount() > 0)
            for (rsPutnici->moveFirst(); !rsPutnici->eof() && !nadjen; rsPutnici->moveNext())
                if (MojModul::NzTekst(rsPutnici->value(QStringLiteral("Putnik"))) == kod) {
                    nadjen = true;
                    lblPutnik->setText(MojModul::NzTekst(rsPutnici->value(QStringLiteral("Ime"))));
                }
        if (!nadjen) {
            lblPutnik->setText(QStringLiteral("!!Putnik ne postoji!!!"));
            *Cancel = true;
        }
        return;
    }
    default: return;
    }
}

// ---- the location --------------------------------------------------------------

QVariant frmFakturaUsluge::NoviZapis(const ado::Recordset* rs) const
{
    if (!rs || !rs->isOpen() || rs->recordCount() <= 0 || rs->editMode() != ado::EditMode::Add)
        return {};
    return true;
}

void frmFakturaUsluge::txtObjekat_Change()
{
    // Everything happens when the box is left.
}

void frmFakturaUsluge::txtObjekat_Validate(bool* Cancel)
{
    if (!rs0 || !rs0->isOpen() || !cObjekat)
        return;
    cObjekat->setObjekat(txtObjekat->text());
    if (!cObjekat->ObjekatOk) {
        *Cancel = true;
        return;
    }
    const bool novi = NoviZapis(rs0.get()).toBool();
    if (novi && app::opcije().OpcijaOmra)
        postaviPolje(QStringLiteral("Dokument"), DajBroj());
    if (!novi || !app::opcije().BrojacObjekatPrefix)
        return;
    postaviPolje(QStringLiteral("Dokument"), brojNovogDokumenta());
}

void frmFakturaUsluge::cboObjekat_Validate()
{
    if (!NoviZapis(rs0.get()).toBool() || !app::opcije().BrojacObjekatPrefix || !cObjekat
        || txtObjekat->text() == cObjekat->objekat())
        return;
    cObjekat->setObjekat(txtObjekat->text());
    if (cObjekat->BrojacObjekat())
        postaviPolje(QStringLiteral("Dokument"), brojDokumenta());
}

// ---- the item code over the lines ------------------------------------------------

void frmFakturaUsluge::txtArtikal_Validate(bool* Cancel)
{
    master::clsArtikal* a = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    if (!txtArtikal->isVisible() || !a)
        return;
    // What the box holds belongs to the line it was opened for.
    if (!Module1::UnosArtiklaNaSvomRedu(this)) {
        Module1::OdbaciUnosArtikla(this);
        return;
    }
    const QString tekst = txtArtikal->text();
    if (tekst.isEmpty()) {
        Module1::SakrijUnosArtikla(this);
        return;
    }
    // Left with the line's own code: its quantity and price stay.
    if (Module1::ZadrziArtikalReda(this, 3, true))
        return;
    master::DataGridLinija linija(grdStavke);
    const bool prihvacen = a->UnetArtikal(kodArtiklaZaPretragu(tekst), mskNaziv, &linija, false, QString());
    if (!prihvacen) {
        *Cancel = true;
    } else if (app::konfiguracija().ArtikalBarkodSifra == 0) {
        txtArtikal->setText(a->Artikal());
    }
    if (prihvacen)
        Module1::UnosArtiklaPrihvacen(this);
    if (txtArtikal->isVisible())
        Module1::PomeriUnosArtikla(this);
    if (!prihvacen)
        return;
    grdStavke->setCurrentColumn(0);
    Module1::SakrijUnosArtikla(this);
    grdStavke->view()->setFocus();
    grdStavke->setCurrentColumn(3);
    grdStavke->postMessage(11);
}

} // namespace vrk::invoicing
