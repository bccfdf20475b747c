// The article code typed in the box over a line's article cell: checked as
// the focus leaves the box; an accepted code fills the line (the item, the
// prices proposed for the document's direction and type, tariff, VAT and
// the line's keys) and the grid goes on to the quantity; a refused one
// keeps the focus in the box and offers the entry of a new article.
#include "goods/documents/frmRobno.h"
#include "goods/posting/UlazKojiSkida.h"
#include "goods/posting/clsRobno.h"

#include "core/launch/RunControls.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/NextNumbers.h"
#include "db/Vrednosti.h"
#include "master/doctypes/Promene.h"
#include "master/items/DataGridLinija.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/LeaveCheck.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/UnosArtikla.h"
#include "platform/core/VbFormat.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <utility>

namespace vrk::goods {

namespace {

constexpr int kPorukaKolicina = 2;

QString tekstPolja(const QLineEdit* txt)
{
    if (const auto* m = qobject_cast<const MaskedLineEdit*>(txt))
        return m->clipText().trimmed().isEmpty() ? QString() : m->value().trimmed();
    return txt->text().trimmed();
}

QVariant novac(Money m)
{
    return QVariant::fromValue(m);
}

} // namespace

void frmRobno::PoveziUnosArtikla()
{
    QLineEdit* txt = poljeArtikla();
    if (!txt)
        return;
    connect(LeaveCheck::of(txt), &LeaveCheck::validate, this, [this](bool* odustani) {
        *odustani = !txtArtikal_Validate();
    });
}

void frmRobno::pratiRedUnosaArtikla()
{
    // The boxes keep their left edge and follow the current row.
    QLineEdit* txt = poljeArtikla();
    auto* naziv = findChild<QLineEdit*>(QStringLiteral("mskNaziv"));
    for (auto [box, kolona] : {std::pair<QLineEdit*, int>{txt, 0}, std::pair<QLineEdit*, int>{naziv, 1}}) {
        if (!box || !box->parentWidget() || kolona >= grdStavke->columnCount())
            continue;
        const QRect celija = grdStavke->cellRect(grdStavke->currentRow(), kolona);
        if (!celija.isValid())
            continue;
        const QPoint gore = box->parentWidget()->mapFromGlobal(grdStavke->mapToGlobal(celija.topLeft()));
        box->setGeometry(box->x(), gore.y(), celija.width(), grdStavke->rowHeight());
    }
}

bool frmRobno::txtArtikal_Validate()
{
    master::clsArtikal* a = artikalStavke();
    QLineEdit* txt = poljeArtikla();
    if (!a || !txt || !txt->isVisible())
        return true;
    // What the box holds belongs to the line it was opened for.
    if (!Module1::UnosArtiklaNaSvomRedu(this)) {
        Module1::OdbaciUnosArtikla(this);
        return true;
    }
    const QString kod = tekstPolja(txt);
    if (kod.isEmpty()) {
        Module1::SakrijUnosArtikla(this);
        return true;
    }
    // Left with the line's own code: its quantity and prices stay.
    if (Module1::ZadrziArtikalReda(this, iKolKolicina, false))
        return true;
    auto* naziv = findChild<QLineEdit*>(QStringLiteral("mskNaziv"));
    master::DataGridLinija linija(grdStavke);
    if (!a->UnetArtikal(kod, naziv, &linija, true, QString())) {
        if (kod.size() > 7 && app::konfiguracija().ArtikalBarkodSifra == 1) {
            a->Prikaz(QStringLiteral("+") + kod, a->Recordset());
        } else if (MojModul::PrikaziPoruku(
                       QStringLiteral("Pogrešna šifra, da li želite unos novog artikla (za prikaz šifarnika pritisnite (F3))"),
                       MsgYesNo, QStringLiteral("Pogrešna šifra"))
                   == MsgYes) {
            a->Prikaz(QStringLiteral("+++"), a->Recordset());
        }
        app::statusText(
            QStringLiteral("Artikal koji ste uneli ne postoji u šifarniku unesite potrebne podatke za ovaj artikal"));
        return false;
    }
    if (a->Sifra() == 0) {
        QApplication::beep();
        app::statusText(QStringLiteral("Neispravna šifra artikla, F3 za prikaz i traženje"));
        return false;
    }
    Module1::UnosArtiklaPrihvacen(this);
    PredloziStavke(a);
    return true;
}

void frmRobno::PredloziStavke(master::clsArtikal* a)
{
    postaviCeliju(QStringLiteral("Sifra"), a->Sifra());
    const bool imaStanje = a->Stanje(QString());
    const qint32 promena = mPromena;
    const bool imaFakturnu = iKolPlanCena > 0 && grdStavke->column(iKolPlanCena)
                             && grdStavke->column(iKolPlanCena)->dataField().compare(QLatin1String("PlanCena"), Qt::CaseInsensitive) == 0;
    auto prosek = [a] { return a->NabCena(QString(), 0); };
    auto prosekDrugog = [this, a] { return a->NabCena(txtObjekat1->text().trimmed(), 0); };
    // The location's own average purchase price: its stock's purchase value
    // over its quantity, as its stock and account carry it (a walk of its
    // card would count a stornoed input and its storno at two prices).
    auto prosekObjekta = [this, a] {
        const Money p = conRobno ? cenaPrenosa(*conRobno, objekatDokumenta(), a->Sifra()) : Money();
        return p.isZero() ? a->NabCena(objekatDokumenta(), 0) : p;
    };

    if (!imaStanje) {
        if (!bUlaz)
            app::statusText(QStringLiteral("Ne postoji ulaz za ovaj artikal"));
        if (bUlaz)
            postaviCeliju(iKolNabCena, novac(Money()));
        postaviCeliju(iKolCena, novac(Money()));
        postaviCeliju(iKolProdCena, novac(Money()));
        postaviCeliju(iKolRabat, 0);
        if (imaFakturnu)
            postaviCeliju(iKolPlanCena, novac(Money()));
        if (promena == 133) {
            const Money p = prosekDrugog();
            postaviCeliju(iKolNabCena, novac(p));
            postaviCeliju(iKolCena, novac(p));
            postaviCeliju(iKolProdCena, novac(p));
        }
    } else if (bUlaz) {
        if (promena == 131 || promena == 133) {
            const Money p = promena == 131 ? prosek() : prosekDrugog();
            postaviCeliju(iKolNabCena, novac(p));
            // A location kept at selling prices takes the sender's goods in at
            // the price it keeps the item at: another would reprice what it
            // holds with no levelling.
            const bool svojaCena = promena == 133 && a->TipCene() == 0 && !a->cena.isZero();
            postaviCeliju(iKolCena, novac(svojaCena ? a->cena : p));
            postaviCeliju(iKolProdCena, novac(promena == 131 || svojaCena ? a->cena : p));
        } else if (otpis(promena)) {
            // A write-off takes its goods off at the location's own purchase
            // price, the one its stock and account carry.
            const Money p = prosekObjekta();
            postaviCeliju(iKolNabCena, novac(p.isZero() ? a->ZadnjaNabCena : p));
            postaviCeliju(iKolProdCena, novac(a->cena));
        } else {
            postaviCeliju(iKolNabCena, novac(a->ZadnjaNabCena));
            postaviCeliju(iKolProdCena, novac(a->cena));
        }
        postaviCeliju(iKolRabat, 0);
        if (imaFakturnu)
            postaviCeliju(iKolPlanCena, novac(a->FakCena));
    } else {
        const Money p = prosekObjekta();
        postaviCeliju(iKolNabCena, novac(p));
        postaviCeliju(iKolCena, novac(a->TipCene() == 1 ? p : a->cena));
        postaviCeliju(iKolProdCena, novac(a->cena));
    }

    if (bUlaz && promena == 127)
        PredloziPrenos(a, imaStanje);

    postaviCeliju(QStringLiteral("Tarifa"), a->Tarifa());
    const double stopaArtikla = double(a->StopaZb());

    mZalihe = imaStanje ? a->Zalihe : 0;
    if (imaStanje)
        app::statusText(QStringLiteral("Zalihe ") + VbFormat::number(mZalihe, QString()));
    if (DataGridColumn* k = kolonaStavke(iKolKolicina))
        k->setFooterText(VbFormat::number(mZalihe, QString()));

    if (app::opcije().PdvAktivan) {
        if (cPromena && cPromena->Interni()) {
            postaviCeliju(iKolStopa, bMarevanka ? stopaArtikla : 0.0);
            postaviCeliju(QStringLiteral("Porez"), 0);
        } else {
            const QVariant tipu = rs0 ? rs0->value(QStringLiteral("TipuPDV")) : QVariant();
            postaviCeliju(QStringLiteral("Porez"), tipu.isNull() ? QVariant(0) : tipu);
            const QVariant zaglavlje = rs0 ? rs0->value(QStringLiteral("StopaPDV")) : QVariant();
            // The header's rate may come as money or as a number.
            const double stopaZaglavlja = MojModul::ZaokruziIznos(zaglavlje, 4).toDouble();
            postaviCeliju(iKolStopa, stopaZaglavlja != 0 && stopaArtikla != 0 ? stopaZaglavlja : stopaArtikla);
        }
    }

    postaviCeliju(QStringLiteral("Objekat"), objekatDokumenta());
    postaviCeliju(QStringLiteral("Protokol"), protokolDokumenta());
    const QVariant rb = celija(QStringLiteral("RedBroj"));
    if ((!rb.isValid() || rb.isNull() || rb.toString().trimmed().isEmpty()) && rs1) {
        mRedBroj = MojModul::DajSledeciRedBroj(*rs1, protokolDokumenta());
        postaviCeliju(QStringLiteral("RedBroj"), mRedBroj);
    }

    grdStavke->setFocus();
    grdStavke->setCurrentColumn(iKolKolicina);
    grdStavke->postMessage(kPorukaKolicina);
    if (QLineEdit* txt = poljeArtikla(); txt && txt->isVisible())
        pratiRedUnosaArtikla();
}

// A transfer between warehouses brings its goods in at the price the
// sending location gives them at, the one its pair takes them off at: its
// average purchase price; the selling price is this location's own where it
// has one, else the sender's, as the warehouse costing proposes them.
void frmRobno::PredloziPrenos(master::clsArtikal* a, bool imaStanje)
{
    const QString posiljalac = txtObjekat1->text().trimmed();
    if (posiljalac.isEmpty() || !conRobno)
        return;
    const Money nabavna = nabavnaUPrenosu(a->Sifra());
    if (!nabavna.isZero())
        postaviCeliju(iKolNabCena, novac(nabavna));
    Money prodajna = imaStanje ? a->cena : Money();
    if (prodajna.isZero()) {
        // The shared item object is read at the sender, then back here.
        a->Stanje(posiljalac);
        prodajna = a->cena;
        a->Stanje(QString());
    }
    if (!prodajna.isZero())
        postaviCeliju(iKolProdCena, novac(prodajna));
}

} // namespace vrk::goods
