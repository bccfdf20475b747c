// The invoice's lines edited in the item grid: the article cell hands over
// to the article entry box, the other cells are checked as they are taken
// (numbers, tariff, the stock on invoices) and carry their amounts, prices
// and discount amounts; a line written gets its invoice, number, operator
// and amount; the quantity cells are coloured by stock; an abandoned line
// is dropped.
#include "invoicing/documents/frmFaktura.h"
#include "db/ErrorReport.h"
#include "db/OdbijenUpisStavke.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/session/clsUser.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/NextNumbers.h"
#include "db/PdvDokumenta.h"
#include "db/Vrednosti.h"
#include "master/barcodes/VagaBarkod.h"
#include "master/items/DataGridLinija.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "platform/navigator/RecordNavigator.h"
#include "invoicing/discounts/clsRabati.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "platform/core/RoundHalfEven.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridStil.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/grid/UnosArtikla.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <optional>

namespace vrk::invoicing {

namespace {

// The code typed into the article box, without the prompt characters its
// code mask shows in the places not typed yet.
QString kodIzKutije(const QLineEdit* kutija)
{
    if (const auto* m = qobject_cast<const MaskedLineEdit*>(kutija))
        return m->clipText();
    return kutija->text();
}

// The box shows the article's stored code, through its mask when it has one.
void postaviKod(QLineEdit* kutija, const QString& kod)
{
    if (auto* m = qobject_cast<MaskedLineEdit*>(kutija))
        m->setValue(kod);
    else
        kutija->setText(kod);
}

namespace kol {
constexpr int Artikal = 0, Kolicina = 3, Rabat = 4, RabatEx = 5, Cena = 6, IznosRabata = 7, Tarifa = 8, Stopa = 10,
              CenaSaPdv = 11, Iznos = 12, Opis = 13, Broj = 14, RedBroj = 16, Sifra = 17, Zalihe = 19, Akciza = 21;
}

// The number a cell holds: a number value, or text in either decimal
// style; nothing for empty text or text that is no number.
std::optional<Money> broj(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    if (v.typeId() == qMetaTypeId<Money>())
        return v.value<Money>();
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().isEmpty() ? std::nullopt : Money::parse(v.toString().trimmed());
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<Money>(Money::fromDouble(d)) : std::nullopt;
}

// A cell with nothing in it: no value, or empty text.
bool prazno(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    return v.typeId() == QMetaType::QString && v.toString().isEmpty();
}

// rate / 100 kept to four decimals, as the price with VAT is figured.
Money faktorStope(Money stopa) { return Money::fromInt(1) + stopa.dividedBy(Money::fromInt(100)); }

const QColor kZelena(0x00, 0xFF, 0x00);
const QColor kCijan(0x00, 0xFF, 0xFF);
const QColor kCrvena(0xFF, 0x00, 0x00);  // lBojaUpozorenja

} // namespace

// ---- cells of the current line ---------------------------------------------------

QVariant frmFaktura::celija(int k) const
{
    return k < grdStavke->columnCount() ? grdStavke->column(k)->value() : QVariant();
}

bool frmFaktura::postaviCeliju(int k, const QVariant& v)
{
    // A derived value goes straight into the line's row: it is no edit of
    // the user's, so no cell check runs on it and a locked cell takes it.
    if (k >= grdStavke->columnCount() || !Rs1 || !Rs1->isOpen())
        return false;
    const QString polje = grdStavke->column(k)->dataField();
    const int i = polje.isEmpty() ? -1 : Rs1->fields().indexOf(polje);
    const int red = grdStavke->currentRow();
    if (i < 0 || red < 0 || red >= grdStavke->rowCount())
        return false;
    QVariant x = v;
    // Quantities, discounts and rates are plain numbers in the table.
    if (x.typeId() == qMetaTypeId<Money>() && Rs1->field(i).type() != 6)
        x = x.value<Money>().toDouble();
    return Rs1->setValueAt(red, i, x);
}

// ---- the start of editing ---------------------------------------------------------

void frmFaktura::grdStavke_BeforeColEdit(int k, int taster, bool* cancel)
{
    if (k == kol::Artikal) {
        if (!grdStavke->allowAddNew() || !grdStavke->allowUpdate())
            return;
        // The article is typed into the entry box over the cell.
        *cancel = true;
        Module1::PrikaziUnosArtikla(this, taster == '*' ? 0 : taster, bUsluge);
        if (taster == '*' && txtArtikal) {
            txtArtikal->setFocus();
            QCoreApplication::postEvent(txtArtikal, new QKeyEvent(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier));
        }
        return;
    }
    if (bUsluge || grdStavke->isRowChanged() || !cArt)
        return;
    const qint32 sifra = MojModul::NzCeo(celija(kol::Sifra));
    if (sifra > 0)
        cArt->setSifra(sifra);
    if (k == kol::Kolicina) {
        cArt->Stanje();
        ZapisiStanjeStavke(QStringLiteral("N"));
        grdStavke->column(kol::Kolicina)->setFooterText(VbFormat::number(cArt->Zalihe, QString()));
    }
}

// ---- the stock check --------------------------------------------------------------

bool frmFaktura::ProveriZaliheStavke(double kolicina)
{
    const app::Opcije& o = app::opcije();
    const double zalihe = cArt ? cArt->Zalihe : 0;
    bool manjak = false;
    if (o.OpcijaDelmir) {
        if (kolicina <= 0) {
            app::statusText(QStringLiteral(" "));
            return true;
        }
        manjak = lPromena == 225 && kolicina > zalihe;
    } else if (!o.OpcijaPelva) {
        manjak = lPromena == 225 && kolicina > zalihe;
    } else {
        return true;
    }
    if (!manjak) {
        app::statusText(QStringLiteral(" "));
        return true;
    }
    const bool zabrana = o.Zabrana || bZabranaMinus;
    if (zabrana)
        MojModul::PrikaziPoruku(QStringLiteral("Nemate dovoljno na zalihama, zabranjeno je izdavanje robe bez zaliha"), 16);
    else
        MojModul::PrikaziPoruku(QStringLiteral("Nemate dovoljno na zalihama"), 0);
    grdStavke->setFocus();
    app::statusText(QStringLiteral("Na zalihama imate ") + VbFormat::number(zalihe, QString()));
    return !zabrana;
}

// ---- cell checks ------------------------------------------------------------------

void frmFaktura::grdStavke_BeforeColUpdate(int k, const QVariant& nova, bool* cancel)
{
    m_vrednostCelije.reset();
    auto vrednost = [&](int c) { return c == k ? nova : celija(c); };
    switch (k) {
    case kol::Kolicina:
    case kol::Cena: {
        // Empty cells get their starting values, the edited one too.
        QVariant nov = nova;
        if (prazno(nov)) {
            nov = k == kol::Cena ? QVariant::fromValue(Money()) : QVariant(cArt ? cArt->Pakovanje : 0.0);
            m_vrednostCelije = nov;
        }
        if (k != kol::Cena && prazno(celija(kol::Cena)))
            postaviCeliju(kol::Cena, QVariant::fromValue(Money()));
        if (k != kol::Kolicina && prazno(celija(kol::Kolicina)))
            postaviCeliju(kol::Kolicina, cArt ? cArt->Pakovanje : 0.0);
        if (prazno(celija(kol::Rabat)))
            postaviCeliju(kol::Rabat, 0.0);
        if (bRabatEx1 && prazno(celija(kol::RabatEx)))
            postaviCeliju(kol::RabatEx, 0.0);
        const std::optional<Money> v = broj(nov);
        if (!v) {
            *cancel = true;
            m_vrednostCelije.reset();
            return;
        }
        const bool kolicinaRobe = k == kol::Kolicina && !bUsluge;
        if (kolicinaRobe && !ProveriZaliheStavke(v->toDouble())) {
            *cancel = true;
            m_vrednostCelije.reset();
            return;
        }
        const Money kolicina = k == kol::Kolicina ? *v : broj(celija(kol::Kolicina)).value_or(Money());
        const Money cena = k == kol::Cena ? *v : broj(celija(kol::Cena)).value_or(Money());
        Money iznos = broj(celija(kol::Iznos)).value_or(Money());
        if (!kolicina.isZero()) {
            iznos = cena.multipliedBy(kolicina);
            postaviCeliju(kol::Iznos, QVariant::fromValue(iznos));
            if (cArt && cArt->bAkciza)
                postaviCeliju(kol::Akciza, QVariant::fromValue(cArt->Akciza()));
        }
        if (!kolicinaRobe) {
            const Money stopa = broj(celija(kol::Stopa)).value_or(Money());
            postaviCeliju(kol::CenaSaPdv, QVariant::fromValue(cena.multipliedBy(faktorStope(stopa))));
        }
        const Money rabat = broj(celija(kol::Rabat)).value_or(Money());
        if (bRabatIznos && !rabat.isZero())
            postaviCeliju(kol::IznosRabata,
                          QVariant::fromValue(iznos.multipliedBy(rabat).dividedBy(Money::fromInt(100)).rounded(
                              2, Rounding::HalfEven)));
        return;
    }
    case kol::Rabat: {
        const std::optional<Money> r = broj(nova);
        if (!r) {
            *cancel = true;
            return;
        }
        if (bRabatIznos) {
            const Money iznos = broj(celija(kol::Iznos)).value_or(Money());
            postaviCeliju(kol::IznosRabata, QVariant::fromValue(db::rabatStavke(iznos, *r)));
        }
        return;
    }
    case kol::RabatEx:
        if (!broj(nova))
            *cancel = true;
        return;
    case kol::IznosRabata: {
        const std::optional<Money> ir = broj(nova);
        if (!ir) {
            *cancel = true;
            return;
        }
        const Money iznos = broj(vrednost(kol::Iznos)).value_or(Money());
        if (bRabatIznos && !iznos.isZero()) {
            bool ok = false;
            const Money r = ir->multipliedBy(Money::fromInt(100)).dividedBy(iznos, &ok);
            if (ok)
                postaviCeliju(kol::Rabat, r.rounded(2, Rounding::HalfEven).toDouble());
        }
        return;
    }
    case kol::Tarifa: {
        if (!cArt)
            return;
        cArt->setTarifa(nova.toString());
        if (!cArt->TarifaIspravna()) {
            *cancel = true;
            return;
        }
        postaviCeliju(kol::Stopa, double(cArt->StopaZb()));
        return;
    }
    case kol::CenaSaPdv: {
        const std::optional<Money> c = broj(nova);
        if (!c) {
            *cancel = true;
            return;
        }
        const Money stopa = broj(celija(kol::Stopa)).value_or(Money());
        bool ok = false;
        const Money cena = c->dividedBy(faktorStope(stopa), &ok);
        if (ok)
            postaviCeliju(kol::Cena, QVariant::fromValue(cena));
        return;
    }
    default:
        return;
    }
}

void frmFaktura::grdStavke_AfterColUpdate(int k)
{
    // A starting value the check put in place of the empty one typed.
    if (!m_vrednostCelije)
        return;
    const QVariant v = *m_vrednostCelije;
    m_vrednostCelije.reset();
    postaviCeliju(k, v);
}

// ---- the line written ---------------------------------------------------------------

bool frmFaktura::zapisStavke()
{
    if (bPonistavanje || !zaglavljeNaRedu())
        return true;
    // The lines have no key on the article: a new goods line of an article
    // the invoice already holds is not written but goes to the duplicate
    // rules once the grid has let it go.
    if (!bUsluge && Rs1 && Rs1->editMode() == ado::EditMode::Add) {
        const qint32 sifra = MojModul::NzCeo(celija(kol::Sifra));
        if (sifra > 0 && postoji_artikal(QString::number(sifra))) {
            m_odbijenaStavka = std::make_pair(sifra, MojModul::NzBroj(celija(kol::Kolicina)));
            grdStavke->postMessage(211);
            return false;
        }
    }
    postaviCeliju(kol::Broj, MojModul::NzCeo(rs0->value(QStringLiteral("Broj"))));
    if (MojModul::NzCeo(celija(kol::RedBroj)) == 0)
        postaviCeliju(kol::RedBroj, ++lRedBr);
    // The line is stamped with the user who wrote it; the row Rs1 stands on
    // is the grid's current line after the cells above.
    if (app::cUser() && Rs1 && Rs1->isOpen())
        app::cUser()->SetUser(Rs1.get());
    const std::optional<Money> kolicina = broj(celija(kol::Kolicina)), cena = broj(celija(kol::Cena));
    if (kolicina && cena)
        postaviCeliju(kol::Iznos, QVariant::fromValue(cena->multipliedBy(*kolicina)));
    if (bRabatIznos) {
        const std::optional<Money> rabat = broj(celija(kol::Rabat)), ir = broj(celija(kol::IznosRabata)),
                                   iznos = broj(celija(kol::Iznos));
        if (rabat && ir && iznos && ir->isZero() && !rabat->isZero())
            postaviCeliju(kol::IznosRabata, QVariant::fromValue(db::rabatStavke(*iznos, *rabat)));
    }
    return true;
}

void frmFaktura::grdStavke_AfterUpdate()
{
    stavkeKnjizenogPosleUpisa();
    grdStavkeZbir();
    if (txtArtikal && txtArtikal->isVisible())
        Module1::SakrijUnosArtikla(this);
}

void frmFaktura::grdStavke_Error(int broj, bool* prikazi, const QString& sqlState)
{
    if (broj == 0) {
        *prikazi = false;
        return;
    }
    // A line of an invoice posted meanwhile under the lock: the window says
    // so and shows the posted lines again.
    if (stavkeKnjizenogOdbijene()) {
        *prikazi = false;
        return;
    }
    // Another line of the same invoice took the key: the duplicate rules
    // add this line's quantity to the line that holds the article.
    if (broj == -1605 || broj == 2601 || broj == 2627 || sqlState == QLatin1String("23000")) {
        *prikazi = false;
        grdStavke->postMessage(211);
    }
}

// ---- the description --------------------------------------------------------------

void frmFaktura::UnosOpisaStavke()
{
    // The description is a change of the line: only where lines may change.
    // The column bound to it is the description column of goods, the name
    // column of services.
    if (!grdStavke->allowUpdate() || grdStavke->currentRow() < 0 || grdStavke->isNewRowCurrent())
        return;
    int opis = -1;
    for (int i = 0; i < grdStavke->columnCount() && opis < 0; ++i)
        if (grdStavke->column(i)->dataField().compare(QLatin1String("Opis"), Qt::CaseInsensitive) == 0)
            opis = i;
    if (opis < 0)
        return;
    const QString stari = MojModul::NzTekst(celija(opis));
    QString odgovor = stari;
    MessageService::instance().inputText(QStringLiteral("Unesite opis stavke fakture"), QStringLiteral("Fakturisanje"),
                                         odgovor);
    while (odgovor.endsWith(u' '))
        odgovor.chop(1);
    if (!odgovor.isEmpty() && odgovor != stari)
        grdStavke->column(opis)->setValue(odgovor);
    grdStavke->setFocus();
}

// ---- the stock status and the quantity colours ----------------------------------------

void frmFaktura::ZapisiStanjeStavke(const QString& slovo)
{
    const int red = grdStavke->currentRow();
    if (red < 0 || red >= grdStavke->rowCount() || grdStavke->isNewRowCurrent() || !cArt)
        return;
    const QVariant oznaka = grdStavke->bookmark(red);
    if (!oznaka.isValid() || oznaka.isNull())
        return;
    ArrayModel& x = *xStanjeStavki;
    int i = -1;
    for (int r = x.lowerBound(1); r <= x.upperBound(1); ++r)
        if (x.value(r, 1) == oznaka) {
            i = r;
            break;
        }
    if (i < 0) {
        const bool prviPrazan = x.count(1) == 1 && x.value(x.lowerBound(1), 1).isNull();
        if (!prviPrazan)
            x.appendRows(1);
        i = x.upperBound(1);
    }
    x.setValue(i, 1, oznaka);
    x.setValue(i, 2, slovo);
    const qint32 sifra = MojModul::NzCeo(celija(kol::Sifra));
    if (sifra != cArt->Sifra()) {
        cArt->setSifra(sifra);
        cArt->Stanje();
    }
    double stanje = cArt->Zalihe;
    // A posted quantity has already left the stock.
    if (zaglavljeNaRedu() && MojModul::NzDaNe(rs0->value(QStringLiteral("Knjizeno"))))
        stanje += MojModul::NzBroj(celija(kol::Kolicina));
    x.setValue(i, 3, stanje);
}

void frmFaktura::postaviBojeKolicine()
{
    postaviStilCelije(grdStavke, [this](const QVariant& oznaka, int k, StanjeCelije stanje, StilCelije& stil) {
        // The current cell keeps the grid's own look.
        const bool tekucaCelija = stanje == StanjeCelije::Tekuci && grdStavke->currentColumn() == kol::Kolicina;
        if (k != kol::Kolicina || bUsluge || tekucaCelija || oznaka.isNull() || !oznaka.isValid())
            return false;
        const int red = grdStavke->rowOfBookmark(oznaka);
        const QAbstractItemModel* m = grdStavke->viewModel();
        if (red < 0 || !m)
            return false;
        const double kolicina = roundHalfEven(MojModul::NzBroj(m->index(red, kol::Kolicina).data(Qt::EditRole)), 2);
        const double zalihe = roundHalfEven(MojModul::NzBroj(m->index(red, kol::Zalihe).data(Qt::EditRole)), 2);
        const bool knjizen = zaglavljeNaRedu() && MojModul::NzDaNe(rs0->value(QStringLiteral("Knjizeno")));
        const bool manjak = knjizen ? kolicina > zalihe + kolicina : kolicina > zalihe;
        if (manjak) {
            stil.pozadina = kCrvena;
            return true;
        }
        const ArrayModel& x = *xStanjeStavki;
        for (int r = x.lowerBound(1); r <= x.upperBound(1); ++r)
            if (x.value(r, 1) == oznaka) {
                const QString slovo = x.value(r, 2).toString();
                if (slovo == QLatin1String("Z"))
                    stil.pozadina = kZelena;
                else if (slovo == QLatin1String("R"))
                    stil.pozadina = kCijan;
                else
                    return false;
                return true;
            }
        return false;
    });
}

// ---- an article entered twice ----------------------------------------------------------

void frmFaktura::grdStavke_PostEvent(int poruka)
{
    switch (poruka) {
    case 1:
        grdStavke->commitRow();
        return;
    case 2: {
        // The article is in the line: on to its quantity (or name).
        grdStavke->setFocus();
        if (MojModul::NzBroj(celija(kol::Kolicina)) == 0)
            postaviCeliju(kol::Kolicina, cArt && cArt->Zalihe > 0 ? 1.0 : 0.0);
        if (bUsluge) {
            grdStavke->setCurrentColumn(1);
            if (mskNaziv)
                grdStavke->column(1)->setValue(mskNaziv->text());
        } else {
            grdStavke->setCurrentColumn(kol::Kolicina);
        }
        return;
    }
    case 27:
        PonistiStavku();
        return;
    case 333:
        // On to the empty new row for the next line.
        grdStavke->setFocus();
        grdStavke->setCurrentRow(grdStavke->rowCount());
        grdStavke->setCurrentColumn(kol::Kolicina);
        return;
    case 211:
        break;
    default:
        return;
    }
    // The line refused: the one the check before the write kept, or the
    // row the database would not take.
    qint32 sifra = 0;
    double kolicina = 0;
    if (m_odbijenaStavka) {
        sifra = m_odbijenaStavka->first;
        kolicina = m_odbijenaStavka->second;
        m_odbijenaStavka.reset();
    } else {
        sifra = MojModul::NzCeo(celija(kol::Sifra));
        kolicina = MojModul::NzBroj(celija(kol::Kolicina));
    }
    ObradiDupliArtikal(sifra, kolicina);
}

bool frmFaktura::SpojiSkeniraniArtikal()
{
    if (!Rs1 || !Rs1->isOpen() || !cArt || !txtArtikal)
        return false;
    const QString tekst = kodIzKutije(txtArtikal);
    if (tekst.size() > 6)
        cArt->setBarkod(tekst);
    else
        cArt->setArtikal(tekst);
    if (cArt->Sifra() == 0)
        return false;
    ado::Bookmark nadjen = 0;
    {
        std::unique_ptr<ado::Recordset> k = Rs1->clone(ado::LockType::ReadOnly);
        if (!k || !k->setFilter(QStringLiteral("Sifra = %1").arg(cArt->Sifra())) || !k->moveFirst() || k->eof())
            return false;
        nadjen = k->bookmark();
    }
    if (!Rs1->setBookmark(nadjen))
        return false;
    const double zalihe = MojModul::NzIznos(Rs1->value(QStringLiteral("Zalihe"))).toDouble();
    const double naLiniji = MojModul::NzBroj(Rs1->value(QStringLiteral("Kolicina")));
    QString poruka = QStringLiteral("Artikal: ") + cArt->NazivArtikla + QStringLiteral(" zalihe: ")
                     + VbFormat::number(zalihe, QString()) + QStringLiteral(" na unetih ")
                     + VbFormat::number(naLiniji, QString());
    app::statusText(poruka);
    grdStavke->setCurrentColumn(kol::Kolicina);
    grdStavke->setCurrentRow(int(Rs1->absolutePosition()) - 1);
    ZapisiStanjeStavke(QStringLiteral("Z"));
    const bool ima = zalihe > 0;
    const double nova = ima ? naLiniji + 1 : naLiniji;
    // The scan is the line's quantity at once; its amount follows.
    const Money iznos = MojModul::NzIznos(Rs1->value(QStringLiteral("Cena"))).multipliedBy(Money::fromDouble(nova));
    if (!Rs1->setValue(QStringLiteral("Kolicina"), nova) || !Rs1->setValue(QStringLiteral("Iznos"), QVariant::fromValue(iznos))
        || !Rs1->update()) {
        db::prijaviOdbijenUpisStavke(*Rs1, QStringLiteral("Količina nije dodata"));
        grdStavke->setFocus();
        grdStavke->setCurrentRow(grdStavke->rowCount());
        grdStavkeZbir();
        return true;
    }
    grdStavke->setFocus();
    grdStavke->setCurrentColumn(kol::Kolicina);
    if (zalihe < nova)
        ZapisiStanjeStavke(QStringLiteral("R"));
    app::statusText(poruka + QStringLiteral(" dodata količina: ") + (ima ? QStringLiteral("1") : QStringLiteral("0")));
    // On to the empty new row for the next scan.
    grdStavke->setCurrentRow(grdStavke->rowCount());
    grdStavkeZbir();
    return true;
}

void frmFaktura::ObradiDupliArtikal(qint32 sifra, double kolicina)
{
    if (!Rs1 || !Rs1->isOpen())
        return;
    // The line of the article already there, never the one being added.
    const ado::Bookmark novi = Rs1->editMode() == ado::EditMode::Add ? Rs1->bookmark() : ado::Bookmark(0);
    ado::Bookmark nadjen = 0;
    {
        std::unique_ptr<ado::Recordset> k = Rs1->clone(ado::LockType::ReadOnly);
        if (k && k->setFilter(QStringLiteral("Sifra = %1").arg(sifra)))
            for (bool ok = k->moveFirst(); ok && !k->eof(); ok = k->moveNext())
                if (k->bookmark() != novi) {
                    nadjen = k->bookmark();
                    break;
                }
    }
    if (!nadjen) {
        // Only the line number was taken: the next one, and the user writes
        // the line again.
        const qint32 zauzet = MojModul::NzCeo(celija(kol::RedBroj));
        lRedBr = MojModul::DajSledeciRedBroj(*Rs1, lBrojRacuna);
        postaviCeliju(kol::RedBroj, lRedBr);
        app::javiZauzetBrojStavke(zauzet, lRedBr);
        return;
    }
    // The line being entered goes before its quantity moves, so the
    // quantity is counted once.
    grdStavke->setCurrentColumn(kol::Rabat);
    grdStavke->setCurrentColumn(kol::Kolicina);
    PonistiStavku();
    if (!Rs1->setBookmark(nadjen))
        return;
    const int red = int(Rs1->absolutePosition()) - 1;
    grdStavke->setCurrentRow(red);
    ZapisiStanjeStavke(QStringLiteral("Z"));
    const double naLiniji = MojModul::NzBroj(Rs1->value(QStringLiteral("Kolicina")));
    const double ukupno = naLiniji + kolicina;
    auto upisi = [this](double nova, int decimala) {
        const Money cena = MojModul::NzIznos(Rs1->value(QStringLiteral("Cena")));
        const Money iznos = cena.multipliedBy(Money::fromDouble(nova)).rounded(decimala, Rounding::HalfEven);
        return Rs1->setValue(QStringLiteral("Kolicina"), nova) && Rs1->setValue(QStringLiteral("Iznos"), QVariant::fromValue(iznos))
               && Rs1->update();
    };
    const QString tekst = app::statusPanel() ? app::statusPanel()->text() : QString();
    if (app::konfiguracija().ArtikalBarkodSifra == 1) {
        if (!upisi(ukupno, 4)) {
            db::prijaviOdbijenUpisStavke(*Rs1, QStringLiteral("Količina nije dodata"));
            grdStavke->setFocus();
            grdStavkeZbir();
            return;
        }
        grdStavke->setFocus();
        if (cArt && cArt->Zalihe < ukupno)
            ZapisiStanjeStavke(QStringLiteral("R"));
        app::statusText(tekst + QStringLiteral(" dodata količina:") + VbFormat::number(kolicina, QString()));
        // On to the empty new row for the next scan.
        grdStavke->setCurrentRow(grdStavke->rowCount());
        grdStavkeZbir();
        return;
    }
    const int odgovor = MojModul::PrikaziPoruku(
        QStringLiteral("Dupliranje artikala u kalkulaciji nije dozvoljeno, da li želite dodavanje unete količine (")
            + VbFormat::number(kolicina, QString()) + QStringLiteral(") na već unetu stavku"),
        MsgYesNo | MsgQuestion | MsgDefaultButton2, QStringLiteral("Kalkulacije"));
    grdStavke->setFocus();
    if (odgovor == MsgYes) {
        if (!upisi(ukupno, 3))
            db::prijaviOdbijenUpisStavke(*Rs1, QStringLiteral("Količina nije dodata"));
        grdStavke->setFocus();
        grdStavkeZbir();
    } else {
        app::statusText(tekst + QStringLiteral(" UNELI STE KOLIČINU: ") + VbFormat::number(kolicina, QString())
                        + QStringLiteral(" ako želite da dodate na postojeću količinu (")
                        + VbFormat::number(naLiniji, QString()) + QStringLiteral(") onda kucajte: ")
                        + VbFormat::number(ukupno, QString()));
    }
    grdStavke->setCurrentColumn(kol::Kolicina);
}

// ---- leaving the article entry box -------------------------------------------------

bool frmFaktura::txtArtikal_Validate()
{
    if (!cArt)
        cArt = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    if (!cArt || !txtArtikal || !txtArtikal->isVisible())
        return true;
    // What the box holds belongs to the line it was opened for.
    if (!Module1::UnosArtiklaNaSvomRedu(this)) {
        Module1::OdbaciUnosArtikla(this);
        return true;
    }
    const QString tekst = kodIzKutije(txtArtikal);
    // A box under an edit mask shows its literals when nothing was typed.
    if (std::none_of(tekst.cbegin(), tekst.cend(), [](QChar c) { return c.isLetterOrNumber(); })) {
        // Nothing typed: the boxes go once the focus has gone where the user
        // sent it (a focused box that is hidden hands the focus on itself).
        QTimer::singleShot(0, this, [this] {
            if (!txtArtikal || txtArtikal->hasFocus())
                return;
            txtArtikal->clear();
            txtArtikal->hide();
            if (mskNaziv) {
                mskNaziv->clear();
                mskNaziv->hide();
            }
        });
        return true;
    }
    // Left with the line's own code: its quantity, discount and prices stay.
    if (Module1::ZadrziArtikalReda(this, kol::Kolicina, false))
        return true;
    const bool barkod = app::konfiguracija().ArtikalBarkodSifra == 1;
    // A scan of an article already on the invoice went onto its line.
    if (barkod && SpojiSkeniraniArtikal()) {
        Module1::SakrijUnosArtikla(this);
        return true;
    }
    const master::VagaBarkod vaga = master::citajVagaBarkod(tekst, {QStringLiteral("27"), QStringLiteral("28"), QStringLiteral("29")});
    master::DataGridLinija linija(grdStavke);
    if (!cArt->UnetArtikal(vaga.sifra, mskNaziv, &linija, false, txtObjekat->text())) {
        if (cArt->Zalihe <= 0 && lPromena == 225) {
            const QString t = cArt->Zalihe == 0 ? QStringLiteral("Nema Ništa na zalihama")
                                                : QStringLiteral("Nema dovoljno na zalihama stanje na lageru je ")
                                                      + VbFormat::number(cArt->Zalihe, QStringLiteral("0.00"));
            app::statusText(t);
            MojModul::PrikaziPoruku(t + QStringLiteral(", zabranjeno je izdavanje robe bez zaliha"), 16);
        }
        Module1::PomeriUnosArtikla(this);
        return false;
    }
    const QString format = QStringLiteral("0.00");
    lblStanje1[0]->setText(VbFormat::number(cArt->Zalihe, format));
    lblStanje1[1]->setText(VbFormat::number(cArt->Rezervacija, format));
    lblStanje1[2]->setText(VbFormat::money(cArt->cena, format));
    if (app::konfiguracija().ArtikalBarkodSifra == 0)
        postaviKod(txtArtikal, cArt->Artikal());
    Module1::UnosArtiklaPrihvacen(this);
    const app::Opcije& o = app::opcije();
    if (o.OpcijaDelmir && cArt->Zalihe <= 0 && lPromena == 225) {
        if (o.Zabrana || bZabranaMinus)
            postaviCeliju(kol::Kolicina, 0.0);
        app::statusText(QStringLiteral("Nema ništa na zalihama"));
    }
    if (cRabat) {
        cRabat->setSifra(cArt->Sifra());
        postaviCeliju(kol::Rabat, cRabat->Rabat().toDouble());
    }
    if (zaglavljeNaRedu()) {
        postaviCeliju(9, MojModul::NzDaNe(rs0->value(QStringLiteral("SaPorezom"))) ? 1 : 0);
        const int tipu = MojModul::NzCeo(rs0->value(QStringLiteral("TipuPDV")));
        // Outside VAT: no tariff and no rate on the line, so its price with
        // VAT is its price.
        if (tipu == 3 || tipu == 4) {
            postaviCeliju(kol::Tarifa, QStringLiteral("0"));
            postaviCeliju(kol::Stopa, 0.0);
        }
        const Money cena = MojModul::NzIznos(celija(kol::Cena));
        const double stopa = MojModul::NzBroj(celija(kol::Stopa));
        postaviCeliju(kol::CenaSaPdv, QVariant::fromValue(cena.multipliedBy(stopa / 100.0 + 1.0)));
    }
    if (bRabatIznos)
        postaviCeliju(kol::IznosRabata, QVariant::fromValue(Money()));
    if (vaga.vaga)
        postaviCeliju(kol::Kolicina, vaga.kolicina);
    if (bLot && cArt->bLot)
        postaviCeliju(20, cArt->Lot());
    // The boxes stay over the line they filled.
    Module1::PomeriUnosArtikla(this);
    if (barkod) {
        grdStavke->setFocus();
        // The scanned line is written and the grid goes on to a new one.
        if (bBarkodNoviRed && grdStavke->commitRow())
            grdStavke->setCurrentRow(grdStavke->rowCount());
    }
    return true;
}

// ---- keys of the item grid -----------------------------------------------------------

void frmFaktura::promeniRezimSifre(int rezim)
{
    struct Rezim { int broj; const char* naslov; const char* polje; int sirina; };
    const Rezim rezimi[] = {{1, "Barkod", "Barkod", 1680}, {3, "SKU", "SifraKodDobavljaca", 1680}, {2, "Sifra", "Sifra", 950}};
    const Rezim* trazeni = &rezimi[2];
    for (const Rezim& r : rezimi)
        if (r.broj == rezim)
            trazeni = &r;
    // The same key again goes back to the article id.
    if (grdStavke->column(kol::Artikal)->caption() == QLatin1String(trazeni->naslov))
        trazeni = &rezimi[2];
    DataGridColumn* c = grdStavke->column(kol::Artikal);
    c->setCaption(QLatin1String(trazeni->naslov));
    c->setDataField(QLatin1String(trazeni->polje));
    c->setEditMask(QString());
    c->setNumberFormat(QString());
    c->setWidth(trazeni->sirina);
    app::konfiguracija().ArtikalBarkodSifra = qint16(trazeni->broj);
    if (txtArtikal) {
        if (auto* m = qobject_cast<MaskedLineEdit*>(txtArtikal))
            m->setMask(QString());
        txtArtikal->setInputMask(QString());
        txtArtikal->setMaxLength(13);
    }
    Module1::SakrijUnosArtikla(this);
}

void frmFaktura::grdStavke_KeyDown(QKeyEvent* e, bool* progutaj)
{
    const bool ctrl = e->modifiers() == Qt::ControlModifier;
    // The row is written with what its cell editor still holds.
    auto upisiRed = [this] {
        if (grdStavke->commitPendingEdit() && Rs1 && Rs1->isOpen() && Rs1->editMode() != ado::EditMode::None)
            if (!Rs1->update())
                MojModul::PrijaviGresku(QStringLiteral("frmFakturaStavke"), Rs1->lastError().number, Rs1->lastError().description, true, true);
    };
    switch (e->key()) {
    case Qt::Key_F9:
        grdStavkeZbir();
        *progutaj = true;
        return;
    case Qt::Key_F11:
        MojModulGrid::PostaviFontKontrole(grdStavke, true);
        *progutaj = true;
        return;
    case Qt::Key_Down:
        if (!grdStavke->allowAddNew() && grdStavke->allowUpdate() && grdStavke->isRowChanged() && Rs1
            && Rs1->recordCount() == 1)
            upisiRed();
        return;
    case Qt::Key_S:
        if (ctrl && grdStavke->allowUpdate() && grdStavke->isRowChanged() && Rs1 && Rs1->recordCount() == 1) {
            upisiRed();
            *progutaj = true;
        }
        return;
    case Qt::Key_B:
        if (ctrl && app::konfiguracija().Barkod) {
            *progutaj = true;
            promeniRezimSifre(1);
        }
        return;
    case Qt::Key_D:
        if (ctrl) {
            *progutaj = true;
            promeniRezimSifre(3);
        }
        return;
    case Qt::Key_Plus:
        // The keypad's plus opens the quick entry; a typed "+" never reaches a cell.
        *progutaj = true;
        if (e->modifiers() & Qt::KeypadModifier)
            OtvoriUnosStavki();
        return;
    case Qt::Key_Escape:
        grdStavke_Esc();
        return;
    default:
        return;
    }
}

void frmFaktura::grdStavke_RowColChange(int, int prethodnaKolona)
{
    if (grdStavke->isNewRowCurrent()) {
        grdStavke->setCurrentColumn(kol::Artikal);
        if (txtArtikal && txtArtikal->isVisible())
            Module1::SakrijUnosArtikla(this);
        for (int i : {0, 1, 2, 7})
            if (lblStanje1[size_t(i)])
                lblStanje1[size_t(i)]->clear();
    }
    if (grdStavke->currentColumn() == kol::Artikal && txtArtikal && txtArtikal->isVisible()) {
        txtArtikal->setFocus();
    } else if (prethodnaKolona == kol::Kolicina) {
        // The article object follows the line just left.
        const QVariant sifra = celija(kol::Sifra);
        const bool usluzni = cObjekat && cObjekat->Tip() == 5;
        if (!usluzni && cArt && !prazno(sifra) && MojModul::NzCeo(sifra) != cArt->Sifra())
            cArt->setSifra(MojModul::NzCeo(sifra));
    } else if (!grdStavke->allowAddNew() && (prethodnaKolona == kol::Rabat || prethodnaKolona == kol::RabatEx)
               && grdStavke->isRowChanged()) {
        grdStavke->postMessage(1);
    }
}

bool frmFaktura::grdStavke_Esc()
{
    // Esc drops what the line had pending.  A line or cell being changed
    // keeps the focus in the grid; otherwise the form's Esc takes it to the
    // navigator.
    const bool menjano = grdStavke->isEditing() || grdStavke->isRowChanged();
    grdStavke->cancelEdit();
    if (Rs1 && Rs1->isOpen() && !Rs1->bof() && !Rs1->eof() && Rs1->editMode() != ado::EditMode::None)
        Rs1->cancelUpdate();
    Module1::SakrijUnosArtikla(this);
    if (menjano)
        QTimer::singleShot(0, grdStavke, [g = grdStavke] { g->setFocus(); });
    return false;
}

QVariant frmFaktura::cenaSaPdvStavke(int red) const
{
    const QAbstractItemModel* m = grdStavke->viewModel();
    if (!m || red < 0)
        return {};
    const QVariant stopa = m->index(red, kol::Stopa).data(Qt::EditRole);
    const QVariant cena = m->index(red, kol::Cena).data(Qt::EditRole);
    if (stopa.isNull() || !stopa.isValid() || cena.isNull() || !cena.isValid())
        return QStringLiteral("greska");
    const Money c = MojModul::NzIznos(cena);
    const double s = MojModul::NzBroj(stopa);
    return QVariant::fromValue(c.multipliedBy(1.0 + s / 100.0).rounded(app::opcije().OpcijaPluva ? 2 : 3, Rounding::HalfEven));
}

void frmFaktura::grid_KeyDown(QKeyEvent* e, bool* progutaj)
{
    // The keypad's "*" marks the invoice and goes on to the next.
    if (e->key() != Qt::Key_Asterisk || !(e->modifiers() & Qt::KeypadModifier))
        return;
    *progutaj = true;
    if (!rs0 || !rs0->isOpen() || rs0->eof())
        return;
    const int red = grid->currentRow();
    if (red < 0 || red >= grid->rowCount())
        return;
    grid->selectRow(red, true);
    rs0->moveNext();
}

// ---- the line abandoned -------------------------------------------------------------

void frmFaktura::PonistiStavku()
{
    bPonistavanje = true;
    if (Rs1 && Rs1->isOpen() && grdStavke->currentRow() >= 0 && grdStavke->currentRow() < grdStavke->rowCount()) {
        if (prazno(celija(kol::Kolicina)))
            postaviCeliju(kol::Kolicina, 1.0);
        if (prazno(celija(kol::Rabat)))
            postaviCeliju(kol::Rabat, 0.0);
        if (prazno(celija(kol::Cena)))
            postaviCeliju(kol::Cena, QVariant::fromValue(Money()));
    }
    grdStavke->cancelEdit();
    if (Rs1 && Rs1->isOpen() && Rs1->recordCount() > 0 && !Rs1->bof() && !Rs1->eof()
        && Rs1->editMode() != ado::EditMode::None) {
        StatusRsa(Rs1.get());
        Rs1->cancelUpdate();
    }
    if (txtArtikal && txtArtikal->isVisible())
        Module1::SakrijUnosArtikla(this);
    bPonistavanje = false;
}

void frmFaktura::StatusGrida(DataGrid* g)
{
    // Reads every column of the current row and keeps nothing.
    if (!g)
        return;
    for (int i = 0; i < g->columnCount(); ++i) {
        const DataGridColumn* c = g->column(i);
        (void)c->dataField();
        (void)c->value();
        (void)c->text();
    }
}

void frmFaktura::StatusRsa(ado::Recordset* rs)
{
    if (!rs || !rs->isOpen() || rs->bof() || rs->eof())
        return;
    const ado::Fields polja = rs->fields();
    for (int i = 0; i < polja.count(); ++i)
        (void)rs->value(polja.at(i).name());
}

} // namespace vrk::invoicing
