// The item lines of the service-invoice form: a typed code or barcode
// resolved in the item lookup, the line filled from its item, the numbers
// of new lines, and the arithmetic between quantity, price, price with VAT
// and amount.  Handlers that need the grid's data changed after the current
// event post a message to the grid (10: fill the line, 11: number it).
#include "invoicing/service/frmFakturaUsluge.h"

#include "core/launch/RunControls.h"
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/CeneUsluga.h"
#include "core/settings/Opcije.h"
#include "core/util/StopaPdv.h"
#include "db/Vrednosti.h"
#include "invoicing/discounts/clsRabati.h"
#include "invoicing/service/StavkaUsluge.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtWidgets/QTableView>

namespace vrk::invoicing {

namespace {

const QString kNulaCena = QStringLiteral("Stavka sa cenom 0 se ne upisuje.");

namespace kol {
constexpr int Sifra = 0, Naziv = 1, Kolicina = 3, Popust = 4, Cena = 5, Tarifa = 6, Porez = 7, Stopa = 8,
              CenaSaPdv = 9, Iznos = 10, Objekat = 11, Konto = 12, Broj = 14, RedBroj = 15, Operater = 16,
              SifraArtikla = 17;
}

bool prazno(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return true;
    // An amount has no text of its own to test.
    if (v.typeId() == qMetaTypeId<Money>())
        return false;
    return v.toString().trimmed().isEmpty();
}

std::optional<Money> broj(const QVariant& v)
{
    if (prazno(v))
        return std::nullopt;
    if (v.typeId() == qMetaTypeId<Money>())
        return v.value<Money>();
    bool ok = false;
    const double d = QString(v.toString()).replace(u',', u'.').toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return Money::fromDouble(d);
}

// The first row of the lookup whose column holds the value.
bool nadji(ado::Recordset* rs, const QString& kolona, const QString& vrednost)
{
    if (!rs || !rs->isOpen() || rs->recordCount() == 0)
        return false;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        if (MojModul::NzTekst(rs->value(kolona)) == vrednost)
            return true;
    return false;
}

} // namespace

QVariant frmFakturaUsluge::celija(int k) const
{
    return k < grdStavke->columnCount() ? grdStavke->column(k)->value() : QVariant();
}

void frmFakturaUsluge::postaviCeliju(int k, const QVariant& v)
{
    // A derived value goes straight into the line's row: it is no edit of
    // the user's, so no cell check runs on it and a locked cell takes it.
    if (k >= grdStavke->columnCount() || !rs1 || !rs1->isOpen())
        return;
    const QString polje = grdStavke->column(k)->dataField();
    const int i = polje.isEmpty() ? -1 : rs1->fields().indexOf(polje);
    const int red = grdStavke->currentRow();
    if (i < 0 || red < 0 || red >= grdStavke->rowCount())
        return;
    QVariant x = v;
    if (x.typeId() == qMetaTypeId<Money>() && rs1->field(i).type() != 6)
        x = x.value<Money>().toDouble();
    rs1->setValueAt(red, i, x);
}

double frmFakturaUsluge::kolicinaPodrazumevana() const
{
    return app::opcije().OpcijaOmra && lPromena == 239 ? -1.0 : 1.0;
}

void frmFakturaUsluge::grdStavke_BeforeColEdit(int k)
{
    if (k == kol::Sifra || bTip229 || grdStavke->isEditing())
        return;
    const QString sifra = MojModul::NzTekst(celija(kol::SifraArtikla));
    if (sifra.toInt() > 0)
        nadji(rsArtikli.get(), QStringLiteral("Sifra"), sifra);
}

void frmFakturaUsluge::grdStavke_BeforeColUpdate(int k, const QVariant& nova, bool* cancel)
{
    m_zamena.reset();
    auto vrednost = [&](int c) { return c == k ? nova : celija(c); };
    const double stopa = broj(celija(kol::Stopa)).value_or(Money()).toDouble();
    switch (k) {
    case kol::Sifra: {
        // A new code: the line's tariff is the item's again until one is typed.
        m_redUkucaneTarife = -1;
        // A long text may be a barcode: the line then takes the item's code.
        const QString tekst = nova.toString().trimmed();
        if (tekst.size() >= 8 && nadji(rsArtikli.get(), QStringLiteral("Barkod"), tekst))
            m_zamena = rsArtikli->value(QStringLiteral("Artikal"));
        else
            nadji(rsArtikli.get(), QStringLiteral("Artikal"), tekst);
        break;
    }
    case kol::Kolicina:
    case kol::Cena: {
        if (prazno(vrednost(kol::Cena)))
            k == kol::Cena ? void(m_zamena = QVariant::fromValue(Money())) : postaviCeliju(kol::Cena, QVariant::fromValue(Money()));
        if (prazno(vrednost(kol::Kolicina)))
            k == kol::Kolicina ? void(m_zamena = kolicinaPodrazumevana())
                               : postaviCeliju(kol::Kolicina, kolicinaPodrazumevana());
        if (prazno(celija(kol::Popust)))
            postaviCeliju(kol::Popust, 0.0);
        const double kolicina = broj(vrednost(kol::Kolicina)).value_or(Money::fromDouble(kolicinaPodrazumevana())).toDouble();
        const Money cena = broj(vrednost(kol::Cena)).value_or(Money());
        if (kolicina != 0.0)
            postaviCeliju(kol::Iznos, QVariant::fromValue(usluge::iznosCelije(kolicina, cena)));
        if (k == kol::Cena)
            postaviCeliju(kol::CenaSaPdv, QVariant::fromValue(usluge::cenaSaPdv(cena, stopa, 4)));
        break;
    }
    case kol::Tarifa: {
        // A typed tariff takes its own rate on the document's date; one the
        // book does not know is refused.
        const QDate datum = MojModul::NzDatum(polje(QStringLiteral("Datum")));
        const std::optional<double> s = usluge::stopaTarife(*conn1, nova.toString(), datum);
        if (!s) {
            app::statusText(QStringLiteral("Tarifa %1 ne postoji u šifarniku tarifa.").arg(nova.toString().trimmed()));
            *cancel = true;
            break;
        }
        stopaPromenjena(*s);
        break;
    }
    case kol::CenaSaPdv: {
        if (prazno(celija(kol::Popust)))
            postaviCeliju(kol::Popust, 0.0);
        const Money cena = usluge::cenaBezPdv(broj(nova).value_or(Money()), stopa);
        postaviCeliju(kol::Cena, QVariant::fromValue(cena));
        const double kolicina = broj(celija(kol::Kolicina)).value_or(Money()).toDouble();
        postaviCeliju(kol::Iznos, QVariant::fromValue(usluge::iznosCelije(kolicina, cena)));
        break;
    }
    default: break;
    }
}

void frmFakturaUsluge::stopaPromenjena(double stopa)
{
    // The tariff typed into this line stays when the line is filled again.
    m_redUkucaneTarife = grdStavke->currentRow();
    primeniStopu(stopa);
}

void frmFakturaUsluge::primeniStopu(double stopa)
{
    postaviCeliju(kol::Stopa, stopa);
    // A line with no price yet has nothing to carry over.
    const std::optional<Money> cena = broj(celija(kol::Cena));
    if (!cena)
        return;
    postaviCeliju(kol::CenaSaPdv, QVariant::fromValue(usluge::cenaSaPdv(*cena, stopa, 4)));
    const std::optional<Money> kolicina = broj(celija(kol::Kolicina));
    if (kolicina && !kolicina->isZero())
        postaviCeliju(kol::Iznos, QVariant::fromValue(usluge::iznosCelije(kolicina->toDouble(), *cena)));
}

void frmFakturaUsluge::grdStavke_AfterColUpdate(int k)
{
    if (m_zamena) {
        const QVariant v = *m_zamena;
        m_zamena.reset();
        postaviCeliju(k, v);
    }
    if (k == kol::Sifra)
        grdStavke->postMessage(10);
}

void frmFakturaUsluge::grdStavke_PostEvent(int poruka)
{
    if (poruka == 10)
        popuniStavku();
    else if (poruka == 11)
        brojStavke(true);
    else if (poruka == 211)
        ProveriDupliArtikal();
    else if (poruka == 27)
        PonistiIzmeneStavke();
}

void frmFakturaUsluge::brojStavke(bool izPoruke11)
{
    postaviCeliju(kol::Broj, izPoruke11 ? lBroj : MojModul::NzCeo(polje(QStringLiteral("Broj"))));
    const QVariant rb = celija(kol::RedBroj);
    if (!prazno(rb) && (izPoruke11 || rb.toInt() != 0))
        return;
    const qint32 novi = izPoruke11 && rs1 && rs1->recordCount() == 1 ? 1 : lRedBroj + 1;
    lRedBroj = novi;
    postaviCeliju(kol::RedBroj, novi);
}

void frmFakturaUsluge::popuniStavku()
{
    // 1-2: the line's document and number, after the saved lines.
    if (prazno(celija(kol::Broj)))
        postaviCeliju(kol::Broj, lBroj);
    const QVariant rb = celija(kol::RedBroj);
    if (prazno(rb) || rb.toInt() == 0) {
        const QVariant max = conn1->scalar(QStringLiteral("SELECT MAX(RedBroj) FROM %1 WHERE Broj = ?").arg(Tabela0),
                                           {lBroj});
        if (!max.isValid() && conn1->lastErrorKind() != ado::ErrorKind::None)
            return;
        lRedBroj = MojModul::NzCeo(max) + 1;
        postaviCeliju(kol::RedBroj, lRedBroj);
    }
    // 3-4
    postaviCeliju(kol::Operater, app::appState().KorisnikId);
    postaviCeliju(kol::Porez, 1);
    if (prazno(celija(kol::Kolicina)))
        postaviCeliju(kol::Kolicina, kolicinaPodrazumevana());
    // 5-6: a code no item has keeps what was typed, its tariff too; a line
    // without a typed tariff takes the general one.  The price with VAT
    // follows the rate either way.
    if (!nadji(rsArtikli.get(), QStringLiteral("Artikal"), MojModul::NzTekst(celija(kol::Sifra)))) {
        if (m_redUkucaneTarife == grdStavke->currentRow() && !prazno(celija(kol::Tarifa)))
            return;
        postaviCeliju(kol::Tarifa, QStringLiteral("P1"));
        primeniStopu(app::opcije().Stopa.toDouble());
        return;
    }
    // 7
    const qint32 sifra = MojModul::NzCeo(rsArtikli->value(QStringLiteral("Sifra")));
    postaviCeliju(kol::SifraArtikla, sifra);
    const QString tarifa = MojModul::NzTekst(rsArtikli->value(QStringLiteral("Tarifa")));
    postaviCeliju(kol::Tarifa, tarifa);
    const QDate datum = MojModul::NzDatum(polje(QStringLiteral("Datum")));
    const double stopa = Module1::DajStopuPdv(tarifa, QDateTime(datum, QTime(0, 0))).toDouble();
    postaviCeliju(kol::Stopa, stopa);
    const Money cena = broj(rsArtikli->value(QStringLiteral("Cena"))).value_or(Money());
    if (cena != Money()) {
        postaviCeliju(kol::Cena, QVariant::fromValue(cena));
        postaviCeliju(kol::CenaSaPdv,
                      QVariant::fromValue(app::opcije().OpcijaKuf ? cena : usluge::cenaSaPdv(cena, stopa, 3)));
    } else if (prazno(celija(kol::Cena))) {
        postaviCeliju(kol::Cena, QVariant::fromValue(Money()));
        postaviCeliju(kol::CenaSaPdv, QVariant::fromValue(Money()));
    }
    postaviCeliju(kol::Naziv, MojModul::NzTekst(rsArtikli->value(QStringLiteral("NazivArtikla"))));
    const QString kontoArtikla = MojModul::NzTekst(rsArtikli->value(QStringLiteral("Konto")));
    const QString kontoObjekta = cObjekat ? cObjekat->KontoRealizac : QString();
    QString konto;
    if (app::opcije().OpcijaOmra) {
        if (cRabat) {
            cRabat->setSifra(sifra);
            postaviCeliju(kol::Popust, cRabat->Rabat().toDouble());
        }
        konto = app::konta().KontoAkcijskiRabat;
        if (lPromena == 237)
            konto = !kontoArtikla.isEmpty() ? kontoArtikla
                                            : (!kontoObjekta.isEmpty() ? kontoObjekta : app::konta().KontoAkcijskiRabat);
    } else {
        konto = !kontoArtikla.isEmpty() ? kontoArtikla
                                        : (!kontoObjekta.isEmpty() ? kontoObjekta : app::konta().KontoRealizacija);
    }
    postaviCeliju(kol::Konto, konto);
    postaviCeliju(kol::Objekat, MojModul::NzTekst(polje(QStringLiteral("Objekat"))));
}

void frmFakturaUsluge::grdStavke_BeforeUpdate(bool* cancel)
{
    brojStavke(false);
    if (prazno(celija(kol::Cena)))
        postaviCeliju(kol::Cena, QVariant::fromValue(Money()));
    postaviCeliju(kol::Operater, app::appState().KorisnikId);
    double kolicina = broj(celija(kol::Kolicina)).value_or(Money()).toDouble();
    const Money cena = broj(celija(kol::Cena)).value_or(Money());
    // A credit note's line takes back what was sold, whatever sign was
    // typed: a line that would raise the debt and the VAT gets its
    // quantity turned.
    if (lPromena == 239 && usluge::iznosReda(kolicina, cena) > Money()) {
        kolicina = -kolicina;
        postaviCeliju(kol::Kolicina, kolicina);
    }
    postaviCeliju(kol::Iznos, QVariant::fromValue(usluge::iznosReda(kolicina, cena)));
    // Where the price with VAT is no cell of the grid (every type but 229),
    // the line still carries it: the totals, the print and the posting
    // count a line by it, and one left at 0 would be left out of them.
    if (app::ceneUslugaSaPdv() && grdStavke->column(kol::CenaSaPdv)->dataField().isEmpty() && rs1 && rs1->isOpen()) {
        const int i = rs1->fields().indexOf(QStringLiteral("CenaSaPdv"));
        const int red = grdStavke->currentRow();
        const double stopa = broj(celija(kol::Stopa)).value_or(Money()).toDouble();
        if (i >= 0 && red >= 0 && red < grdStavke->rowCount()) {
            QVariant saPdv = QVariant::fromValue(usluge::cenaSaPdv(cena, stopa, 4));
            if (rs1->field(i).type() != 6)
                saPdv = saPdv.value<Money>().toDouble();
            rs1->setValueAt(red, i, saPdv);
        }
    }
    // A line priced at 0 is not written.
    if (!rs1_WillChangeRecord()) {
        *cancel = true;
        app::statusText(kNulaCena);
    }
}

void frmFakturaUsluge::grdStavke_AfterUpdate()
{
    skiniOdbijanjeReda();
    ZbirDokumenta();
}

void frmFakturaUsluge::skiniOdbijanjeReda()
{
    // The refusal speaks of a line being typed: once that line is written,
    // the lines are closed or another document is shown, it holds no more.
    app::clearStatusText(kNulaCena);
}

void frmFakturaUsluge::napraviRsStavki()
{
    rs1 = std::make_unique<ado::Recordset>();
    // After the write has ended, once however many writes came together.
    connect(rs1.get(), &ado::Recordset::recordChangeComplete, this, [this] {
        if (m_zbirNaCekanju)
            return;
        m_zbirNaCekanju = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_zbirNaCekanju = false;
                if (rs1 && rs1->isOpen())
                    ZbirDokumenta();
            },
            Qt::QueuedConnection);
    });
}

void frmFakturaUsluge::grdStavke_RowColChange(int prethodniRed, int prethodnaKolona)
{
    if (grdStavke->isNewRowCurrent()) {
        // Keys reach the new line at its code; a click types where it was
        // clicked (the service's name may come first).
        if (!m_klikUStavkama) {
            grdStavke->setCurrentColumn(kol::Sifra);
            // The mark goes with the cursor: what is typed next lands
            // where the user sees it.
            if (QTableView* v = grdStavke->view(); v->currentIndex().isValid())
                v->setCurrentIndex(v->currentIndex());
        }
        m_redUkucaneTarife = -1;
        return;
    }
    // Only the line whose code cell was left is filled from its item: a
    // move from the code cell of one line onto another line leaves that
    // line as it was written.
    if (prethodnaKolona == kol::Sifra && prethodniRed == grdStavke->currentRow() && prazno(celija(kol::Naziv))) {
        grdStavke->postMessage(10);
        return;
    }
    if (prethodnaKolona == kol::Kolicina) {
        const qint32 sifra = MojModul::NzCeo(celija(kol::SifraArtikla));
        master::clsArtikal* a = master::cArtikal();
        if (sifra > 0 && a && a->Sifra() != sifra) {
            a->setSifra(sifra);
            if (app::opcije().OpcijaOmra && lPromena == 239) {
                const double q = broj(celija(kol::Kolicina)).value_or(Money()).toDouble();
                postaviCeliju(kol::Kolicina, -std::abs(q));
            }
        }
    }
}

QVariant frmFakturaUsluge::cenaSaPdvReda(int red) const
{
    if (!rs1 || !rs1->isOpen() || red < 0 || red >= rs1->recordCount())
        return {};
    const QVariant stopa = rs1->valueAt(red, rs1->fields().indexOf(QStringLiteral("Stopa")));
    const QVariant cena = rs1->valueAt(red, rs1->fields().indexOf(QStringLiteral("Cena")));
    if (stopa.isNull() || cena.isNull())
        return QStringLiteral("greska");
    return QVariant::fromValue(usluge::cenaSaPdv(broj(cena).value_or(Money()), stopa.toDouble(), 2));
}

} // namespace vrk::invoicing
