// Line entry in the goods document's lines grid: a new line's keys and
// number, the stock check of an output quantity, the prices derived from
// the typed ones and the prices a line must have before it is written, the
// database's refusals, the grid's keys and the search among the lines.
#include "goods/documents/frmRobno.h"
#include "goods/posting/UlazKojiSkida.h"
#include "goods/posting/clsRobno.h"

#include "core/launch/RunControls.h"
#include "core/session/clsUser.h"
#include "core/settings/Konfiguracija.h"
#include "db/NextNumbers.h"
#include "db/Vrednosti.h"
#include "master/doctypes/Promene.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/grid/UnosArtikla.h"
#include "platform/core/VbFormat.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

namespace vrk::goods {

namespace {

// Messages the form posts to its own lines grid.
constexpr int kPorukaKolicina = 2;
constexpr int kPorukaNovaStavka = 11;

// Numbers the grid gives a refused row (the database's duplicate key).
constexpr int kDupliranKljuc = 2601;

bool prazno(const QVariant& v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// A cell as currency (an empty cell is 0).
Money iznos(const QVariant& v)
{
    return MojModul::ZaokruziIznos(v, 4);
}

double broj(const QVariant& v)
{
    return prazno(v) ? 0.0 : v.toDouble();
}

void status(const QString& tekst)
{
    app::statusText(tekst);
}

} // namespace

// ---- helpers -----------------------------------------------------------------

DataGridColumn* frmRobno::kolonaStavke(int polozaj) const
{
    return grdStavke ? grdStavke->column(polozaj) : nullptr;
}

QVariant frmRobno::celija(int polozaj) const
{
    const DataGridColumn* c = kolonaStavke(polozaj);
    return c ? c->value() : QVariant();
}

QVariant frmRobno::celija(const QString& polje) const
{
    const DataGridColumn* c = grdStavke ? grdStavke->column(polje) : nullptr;
    return c ? c->value() : QVariant();
}

namespace {

// Through the grid, so that the row is written as typed ones are; a column
// locked against typing still takes the program's value.
bool upisi(DataGridColumn* c, const QVariant& v)
{
    if (!c)
        return false;
    const bool zakljucana = c->isLocked();
    if (zakljucana)
        c->setLocked(false);
    const bool ok = c->setValue(v);
    if (zakljucana)
        c->setLocked(true);
    return ok;
}

} // namespace

bool frmRobno::postaviCeliju(int polozaj, const QVariant& v)
{
    return upisi(kolonaStavke(polozaj), v);
}

bool frmRobno::postaviCeliju(const QString& polje, const QVariant& v)
{
    return upisi(grdStavke ? grdStavke->column(polje) : nullptr, v);
}

qint32 frmRobno::protokolDokumenta() const
{
    return rs0 && !rs0->bof() && !rs0->eof() ? rs0->value(QStringLiteral("Protokol")).toInt() : 0;
}

QString frmRobno::objekatDokumenta() const
{
    if (!rs0 || rs0->bof() || rs0->eof())
        return QString();
    const QVariant o = rs0->value(QStringLiteral("Objekat"));
    return o.isNull() ? QString() : o.toString();
}

master::clsArtikal* frmRobno::artikalStavke()
{
    // Its working location and date are the document's (set as the lines are read).
    return master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
}

void frmRobno::ucitajArtikalStavke()
{
    master::clsArtikal* a = artikalStavke();
    const qint32 sifra = celija(QStringLiteral("Sifra")).toInt();
    if (a && sifra > 0 && sifra != a->Sifra()) {
        a->setSifra(sifra);
        a->Stanje(QString());
    }
}

QLineEdit* frmRobno::poljeArtikla() const
{
    return findChild<QLineEdit*>(QStringLiteral("txtArtikal"));
}

void frmRobno::sakrijUnosArtikla()
{
    QLineEdit* txt = poljeArtikla();
    if (txt && txt->isVisible())
        Module1::SakrijUnosArtikla(this);
}

// ---- wiring ------------------------------------------------------------------------

void frmRobno::PoveziStavke()
{
    // The in-grid entry boxes, laid over the article and name cells.
    if (!poljeArtikla()) {
        auto* txt = new MaskedLineEdit(this);
        txt->setObjectName(QStringLiteral("txtArtikal"));
        txt->hide();
    }
    // The article finder hands its choice back into the box so marked.
    poljeArtikla()->setProperty("Tag", QStringLiteral("Artikal"));
    if (!findChild<QLineEdit*>(QStringLiteral("mskNaziv"))) {
        auto* naziv = new QLineEdit(this);
        naziv->setObjectName(QStringLiteral("mskNaziv"));
        naziv->setReadOnly(true);
        naziv->setFocusPolicy(Qt::NoFocus);
        naziv->hide();
    }
    // The item lookup writes no tariff into this grid: the code entry does.
    grdStavke->setProperty("Tag", QStringLiteral("Robno"));
    // A line the checks refuse stays as typed until it is corrected or
    // abandoned with Esc.
    grdStavke->setKeepRefusedRow(true);

    DataGrid* g = grdStavke;
    connect(g, &DataGrid::beforeColEdit, this,
            [this](int k, int t, bool* c) { grdStavke_BeforeColEdit(k, t, c); });
    connect(g, &DataGrid::beforeColUpdate, this, [this](int k, const QVariant& s, const QVariant& n, bool* c) {
        grdStavke_BeforeColUpdate(k, s, n, c);
    });
    connect(g, &DataGrid::afterColUpdate, this, [this](int k) { grdStavke_AfterColUpdate(k); });
    connect(g, &DataGrid::beforeUpdate, this, [this](bool* c) { grdStavke_BeforeUpdate(c); });
    connect(g, &DataGrid::afterUpdate, this, [this] {
        stavkeKnjizenogPosleUpisa();
        grdStavke_AfterUpdate();
    });
    connect(g, &DataGrid::afterDelete, this, [this] {
        stavkeKnjizenogPosleUpisa();
        grdStavke_AfterUpdate();
    });
    connect(g, &DataGrid::newRowStarted, this, [this] { grdStavke->postMessage(kPorukaNovaStavka); });
    connect(g, &DataGrid::postEvent, this, [this](int p) { grdStavke_PostEvent(p); });
    connect(g, &DataGrid::rowColChanged, this, [this](int r, int k) { grdStavke_RowColChange(r, k); });
    connect(g, &DataGrid::error, this,
            [this](int n, bool* p, const QString& s) { grdStavke_Error(n, p, s); });
    connect(g, &DataGrid::keyPressed, this, [this](QKeyEvent* e, bool* p) { grdStavke_KeyDown(e, p); });
    connect(g, &DataGrid::lostFocus, this, [this] { grdStavke_Validate(); });
    PoveziUnosArtikla();
}

// ---- grid events -------------------------------------------------------------------

void frmRobno::grdStavke_BeforeColEdit(int kolona, int taster, bool* odustani)
{
    if (kolona == 0) {
        // The code is never typed into the cell: the entry box takes it.
        *odustani = true;
        if (taster == '*') {
            // As F3 does on the grid.
            QLineEdit* txt = poljeArtikla();
            if (txt && txt->isVisible() && txt->isEnabled())
                txt->setFocus();
            else
                Module1::PrikaziUnosArtikla(this, 0, false);
        } else if (taster != 2) {
            Module1::PrikaziUnosArtikla(this, taster, false);
        }
        return;
    }
    if (!grdStavke->isEditing() && celija(QStringLiteral("Sifra")).toInt() > 0)
        ucitajArtikalStavke();
}

void frmRobno::grdStavke_BeforeColUpdate(int kolona, const QVariant&, const QVariant& nova, bool* odustani)
{
    if (kolona == iKolProdCena) {
        odbijCenuPrenosa(nova, odustani);
        return;
    }
    if (kolona != iKolKolicina || bUlaz)
        return;
    ucitajArtikalStavke();
    master::clsArtikal* a = artikalStavke();
    if (!a || a->TipCene() != 1)
        return;
    // A quantity changed on a line already written passes.
    const bool dodaje = grdStavke->isNewRowCurrent() || (rs1 && rs1->editMode() == ado::EditMode::Add);
    if (!dodaje)
        return;
    const Money kolicina = MojModul::ZaokruziIznos(nova, 3);
    if (kolicina > Money::fromDouble(a->Zalihe)) {
        QApplication::beep();
        QApplication::beep();
        status(QStringLiteral("Nemate dovoljno na zalihama, zalihe su ") + VbFormat::number(a->Zalihe, QString()));
        *odustani = true;
    }
}

void frmRobno::odbijCenuPrenosa(const QVariant& nova, bool* odustani)
{
    // At a location kept at selling prices the selling price typed is the
    // price the line moves the goods at.  A transfer whose other side would
    // take them in at another price than the one it keeps the item at is
    // refused here, where the price is typed: the cell keeps the value, to
    // be mended or dropped with Esc, and the line is never written so.
    const qint32 sifra = celija(QStringLiteral("Sifra")).toInt();
    if (sifra <= 0 || !conRobno)
        return;
    ucitajArtikalStavke();
    master::clsArtikal* a = artikalStavke();
    if (!a || a->TipCene() != 0)
        return;
    const QVariantMap stavka{{QStringLiteral("cena"), nova},
                             {QStringLiteral("nabcena"), celija(iKolNabCena)},
                             {QStringLiteral("ulaz"), bUlaz ? broj(celija(iKolKolicina)) : 0.0}};
    const QString razlog = razlikaCenePrijema(
        sifra, stavka,
        MojModul::NzTekst(celija(QStringLiteral("Artikal"))).trimmed() + u' '
            + MojModul::NzTekst(celija(QStringLiteral("Naziv"))).trimmed());
    if (razlog.isEmpty())
        return;
    QApplication::beep();
    status(razlog);
    *odustani = true;
    // Said in a box while the value is handed over, once; a cell left by a
    // press of the mouse is told on the status line alone, since a box
    // would swallow the click (a button, the window's close), and the way
    // out hands the value over again.
    if (QGuiApplication::mouseButtons() == Qt::NoButton)
        MojModul::PrikaziPoruku(QStringLiteral("Nepravilan unos\n") + razlog, MsgOkOnly, QStringLiteral("Robno"));
}

void frmRobno::grdStavke_AfterColUpdate(int kolona)
{
    if (kolona == 0) {
        QLineEdit* txt = poljeArtikla();
        if (txt && txt->isVisible())
            pratiRedUnosaArtikla();
        return;
    }
    if (kolona == iKolKolicina && bUlaz && skidaSaZaliha(cPromena ? cPromena->Promena() : mPromena)
        && broj(celija(iKolKolicina)) > 0) {
        // A write-off or a return to the supplier takes goods off the
        // location whatever sign its quantity is typed with, as its costing
        // does.  Only a typed quantity turns: a storno's lines give their
        // goods back and keep their sign when another cell is changed.
        postaviCeliju(iKolKolicina, -broj(celija(iKolKolicina)));
        return;
    }
    if (kolona != iKolRabat && !(iKolPlanCena > 0 && kolona == iKolPlanCena))
        return;
    if (prazno(celija(iKolRabat)))
        postaviCeliju(iKolRabat, 0);
    if (!(bMarevanka && bUlaz) || iKolPlanCena <= 0)
        return;
    const double kolicina = broj(celija(iKolKolicina));
    if (kolicina == 0)
        return;
    const Money vrednost = iznos(celija(iKolPlanCena)).multipliedBy(kolicina);
    const Money rabat = MojModul::ZaokruziIznos(celija(iKolRabat), 0);
    const Money umanjena = vrednost.multipliedBy(1.0 - rabat.toDouble() / 100.0);
    const Money nabavna = Money::fromDouble(umanjena.toDouble() / kolicina).rounded(iDecNabCena, Rounding::HalfEven);
    postaviCeliju(iKolNabCena, QVariant::fromValue(nabavna));
}

void frmRobno::grdStavke_BeforeUpdate(bool* odustani)
{
    ucitajArtikalStavke();
    master::clsArtikal* a = artikalStavke();
    if (prazno(celija(iKolKolicina)))
        postaviCeliju(iKolKolicina, 0);
    if (prazno(celija(iKolProdCena)))
        postaviCeliju(iKolProdCena, 0);
    if (prazno(celija(iKolNabCena)))
        postaviCeliju(iKolNabCena, 0);
    if (clsUser* u = app::cUser())
        u->SetUser(nullptr, grdStavke);

    const double kolicina = broj(celija(iKolKolicina));
    const int dec = iDecNabCena;
    const int tipCene = a ? a->TipCene() : -1;
    const qint32 promena = cPromena ? cPromena->Promena() : mPromena;
    auto odbij = [&](int kolona, const QString& tekst) {
        grdStavke->setCurrentColumn(kolona);
        QApplication::beep();
        status(tekst);
        *odustani = true;
        // The grid reports a refused line as its data error 0.
        QMetaObject::invokeMethod(
            this,
            [this] {
                bool prikazi = true;
                grdStavke_Error(0, &prikazi, QString());
            },
            Qt::QueuedConnection);
    };
    auto prodajnaObavezna = [&] {
        if (kolicina != 0 && iznos(celija(iKolProdCena)).isZero()) {
            odbij(iKolProdCena, QStringLiteral("Morate uneti prodajnu cenu"));
            return false;
        }
        postaviCeliju(iKolCena, QVariant::fromValue(iznos(celija(iKolProdCena))));
        return true;
    };
    auto saPdv = [&](Money nabavna) {
        return nabavna.multipliedBy(1.0 + broj(celija(iKolStopa)) / 100.0, dec);
    };

    // A transfer between warehouses brings its goods in at the purchase
    // price its pair takes them off the sending location at: another price
    // would leave the purchase value the one gives up apart from what the
    // other takes, and the sender's margin account apart from its stock.
    // A storno, or its original changed after it, takes the price the
    // other one's pair moved the item at, so that the two still cancel.
    if (bUlaz && promena == 127 && conRobno) {
        const QString posiljalac = txtObjekat1->text().trimmed();
        bool poVezi = false;
        const Money p = nabavnaUPrenosu(celija(QStringLiteral("Sifra")).toInt(), &poVezi);
        if (!p.isZero() && p != iznos(celija(iKolNabCena))) {
            postaviCeliju(iKolNabCena, QVariant::fromValue(p));
            const QString cena = VbFormat::number(p.toDouble(), QStringLiteral("#,##0.00##"));
            status(poVezi ? QStringLiteral("Nabavna cena u prenosu je cena po kojoj je povezani dokument (original "
                                           "ili njegov storno) pomerio robu u objektu %1: %2")
                                .arg(posiljalac, cena)
                          : QStringLiteral("Nabavna cena u prenosu je prosečna nabavna cena objekta %1: %2")
                                .arg(posiljalac, cena));
        }
    }

    // A write-off takes its goods off at the location's own average purchase
    // price, the one its stock and account carry: a price typed over it
    // would move the location's purchase value by what the goods never cost.
    if (bUlaz && otpis(promena) && conRobno && kolicina < 0) {
        const Money p = cenaPrenosa(*conRobno, objekatDokumenta(), celija(QStringLiteral("Sifra")).toInt());
        if (!p.isZero() && p != iznos(celija(iKolNabCena))) {
            postaviCeliju(iKolNabCena, QVariant::fromValue(p));
            status(QStringLiteral("Otpis skida robu po prosečnoj nabavnoj ceni objekta %1: %2")
                       .arg(objekatDokumenta(), VbFormat::number(p.toDouble(), QStringLiteral("#,##0.00##"))));
        }
    }

    bool kaoKnjizena = false;
    if (bUlaz) {
        if (tipCene == 1) {
            const Money p = MojModul::ZaokruziIznos(celija(iKolNabCena), dec);
            if (kolicina != 0 && iznos(celija(iKolNabCena)).isZero()) {
                odbij(iKolNabCena, QStringLiteral("Morate uneti nabavnu cenu"));
                return;
            }
            Money cena = p;
            if (kolicina != 0) {
                const Money zavisni = MojModul::ZaokruziIznos(celija(QStringLiteral("IznosUlaz")), 0);
                cena = (p + Money::fromDouble(zavisni.toDouble() / kolicina)).rounded(dec, Rounding::HalfEven);
            }
            if (promena == 145)
                postaviCeliju(QStringLiteral("NC"), celija(QStringLiteral("PlanCena")));
            else if (promena == 133 && a)
                cena = a->NabCena(txtObjekat1->text().trimmed(), 0);
            postaviCeliju(iKolCena, QVariant::fromValue(cena));
            if (bMarevanka)
                postaviCeliju(iKolProdCena, QVariant::fromValue(saPdv(iznos(celija(iKolNabCena)))));
        } else if (tipCene == 0 && !prodajnaObavezna()) {
            return;
        }
        if (tipCene == 0) {
            Money knjizena;
            const QString nivelacija = izmenaPosleNivelacije(celija(QStringLiteral("Sifra")).toInt(), kolicina,
                                                             iznos(celija(iKolCena)), &knjizena);
            if (!nivelacija.isEmpty()) {
                odbij(iKolKolicina, nivelacija);
                return;
            }
            // Written as it was posted: the levelling priced it since, and
            // the price held is no longer its own to be weighed against.  A
            // write-off or a return keeps the price it took the goods off at.
            kaoKnjizena = !knjizena.isZero();
            if (kaoKnjizena && skidaSaZaliha(promena))
                postaviCeliju(iKolCena, QVariant::fromValue(knjizena));
            // A write-off or a return takes its goods off the stock, as an
            // output does: at the one price the location holds the item at,
            // whatever selling price the line carries.
            if (!kaoKnjizena && skidaSaZaliha(promena) && kolicina < 0 && conRobno) {
                const Money p = cenaZaliheIzlaza(*conRobno, objekatDokumenta(), celija(QStringLiteral("Sifra")).toInt());
                if (!p.isZero() && p != iznos(celija(iKolCena))) {
                    postaviCeliju(iKolCena, QVariant::fromValue(p));
                    status(QStringLiteral("%1 skida robu sa zaliha po ceni objekta %2: %3")
                               .arg(otpis(promena) ? QStringLiteral("Otpis") : QStringLiteral("Povrat"),
                                    objekatDokumenta(), VbFormat::number(p.toDouble(), QStringLiteral("#,##0.00##"))));
                }
            }
        }
    } else {
        if (tipCene == 1) {
            Money nabavna = iznos(celija(iKolNabCena));
            if (a && (nabavna.isZero() || nabavna > iznos(celija(iKolProdCena))))
                nabavna = a->NabCena(QString(), 0);
            if (promena == 227 && a)
                nabavna = a->NabCena(txtObjekat->text().trimmed(), 0);
            postaviCeliju(iKolNabCena, QVariant::fromValue(nabavna));
            postaviCeliju(iKolCena, QVariant::fromValue(nabavna));
            postaviCeliju(iKolProdCena, QVariant::fromValue(bMarevanka ? saPdv(nabavna) : nabavna));
        } else if (tipCene == 0) {
            if (!prodajnaObavezna())
                return;
            // A location kept at selling prices holds every piece of an item
            // at one price: its goods leave the stock at it, whatever they
            // are sold at (the selling price stays the line's).
            Money p = conRobno ? cenaZaliheIzlaza(*conRobno, objekatDokumenta(), celija(QStringLiteral("Sifra")).toInt())
                               : Money();
            // A line posted before a levelling of its item keeps the price
            // it took the goods off at, or is refused if its quantity moves.
            Money knjizena;
            const QString nivelacija =
                izmenaPosleNivelacije(celija(QStringLiteral("Sifra")).toInt(), kolicina, p, &knjizena);
            if (!nivelacija.isEmpty()) {
                odbij(iKolKolicina, nivelacija);
                return;
            }
            if (!knjizena.isZero())
                p = knjizena;
            if (!p.isZero() && p != iznos(celija(iKolCena))) {
                postaviCeliju(iKolCena, QVariant::fromValue(p));
                status(QStringLiteral("Izlaz skida robu sa zaliha po ceni objekta %1: %2")
                           .arg(objekatDokumenta(), VbFormat::number(p.toDouble(), QStringLiteral("#,##0.00##"))));
            }
        }
    }

    // A transfer's pair moves the item at the other location: a levelling
    // there since the posting holds its lines as one here holds the
    // document's own.
    if (const QString par = parPosleNivelacije(protokolDokumenta(), celija(QStringLiteral("Sifra")).toInt(), kolicina);
        !par.isEmpty()) {
        odbij(iKolKolicina, par);
        return;
    }

    // A transfer's price against the price the receiving location keeps
    // the item at: told as the line is written, before it reaches the stock.
    const qint32 sifra = celija(QStringLiteral("Sifra")).toInt();
    if (sifra > 0 && !kaoKnjizena) {
        const QVariantMap stavka{{QStringLiteral("cena"), celija(iKolCena)},
                                 {QStringLiteral("nabcena"), celija(iKolNabCena)},
                                 {QStringLiteral("ulaz"), bUlaz ? kolicina : 0.0}};
        const QString razlog = razlikaCenePrijema(
            sifra, stavka,
            MojModul::NzTekst(celija(QStringLiteral("Artikal"))).trimmed() + u' '
                + MojModul::NzTekst(celija(QStringLiteral("Naziv"))).trimmed());
        if (!razlog.isEmpty()) {
            odbij(iKolProdCena, razlog);
            return;
        }
    }
    // The database keys lines by number only: a second line of an article
    // is refused here, and the grid goes to the line that has it.
    if (sifra > 0 && rs1 && rs1->isOpen()) {
        // The line being written is the grid's current row, wherever the
        // recordset stands.
        const ado::Bookmark ovaj = grdStavke->bookmark(grdStavke->currentRow()).toLongLong();
        const int kolSifra = rs1->field(QStringLiteral("Sifra")).index();
        for (qint64 p = 0; kolSifra >= 0 && p < rs1->recordCount(); ++p) {
            if (rs1->bookmarkAt(p) == ovaj || rs1->valueAt(p, kolSifra).toInt() != sifra)
                continue;
            const ado::Bookmark prvi = rs1->bookmarkAt(p);
            *odustani = true;
            QMetaObject::invokeMethod(
                this,
                [this, prvi] {
                    grdStavke->cancelEdit();
                    if (rs1 && rs1->editMode() != ado::EditMode::None)
                        rs1->cancelUpdate();
                    if (rs1)
                        rs1->setBookmark(prvi);
                    MojModul::PrikaziPoruku(QStringLiteral("Dupliranje artikala u DOKUMENTU nije dozvoljeno"),
                                            MsgInformation);
                    grdStavke->setFocus();
                },
                Qt::QueuedConnection);
            return;
        }
    }
}

void frmRobno::grdStavke_AfterUpdate()
{
    PrikaziZbirove();
    sakrijUnosArtikla();
}

void frmRobno::grdStavke_PostEvent(int poruka)
{
    if (poruka == kPorukaKolicina) {
        grdStavke->setFocus();
        grdStavke->setCurrentColumn(iKolKolicina);
        return;
    }
    if (poruka != kPorukaNovaStavka || !rs1 || !rs1->isOpen() || rs1->editMode() != ado::EditMode::Add)
        return;
    postaviCeliju(QStringLiteral("Protokol"), protokolDokumenta());
    if (prazno(celija(QStringLiteral("RedBroj")))) {
        mRedBroj = rs1->recordCount() == 1 ? 1 : MojModul::DajSledeciRedBroj(*rs1, protokolDokumenta());
        postaviCeliju(QStringLiteral("RedBroj"), mRedBroj);
    }
    postaviCeliju(QStringLiteral("Objekat"), objekatDokumenta());
}

void frmRobno::grdStavke_RowColChange(int, int)
{
    if (!grdStavke->isNewRowCurrent())
        return;
    if (grdStavke->currentColumn() != 0)
        grdStavke->setCurrentColumn(0);
    sakrijUnosArtikla();
}

void frmRobno::grdStavke_Error(int broj, bool* prikazi, const QString&)
{
    // A line of a document posted meanwhile under the lock: the window says
    // so and shows the posted lines again.
    if (stavkeKnjizenogOdbijene()) {
        *prikazi = false;
        return;
    }
    if (broj == 0) {
        *prikazi = false;
        MojModul::PrikaziPoruku(QStringLiteral("Nepravilan unos\n") + (app::statusPanel() ? app::statusPanel()->text() : QString()),
                                MsgOkOnly, QStringLiteral("Robno"));
        grdStavke->setFocus();
        status(QString());
        return;
    }
    if (broj != kDupliranKljuc || !rs1 || !rs1->isOpen())
        return;
    // The line number was taken meanwhile: the line gets the next free one
    // and stays in the grid to be written again.
    *prikazi = false;
    const qint32 zauzet = MojModul::NzCeo(celija(QStringLiteral("RedBroj")));
    mRedBroj = MojModul::DajSledeciRedBroj(*rs1, protokolDokumenta());
    postaviCeliju(QStringLiteral("Protokol"), protokolDokumenta());
    postaviCeliju(QStringLiteral("RedBroj"), mRedBroj);
    app::javiZauzetBrojStavke(zauzet, mRedBroj);
}

void frmRobno::grdStavke_KeyDown(QKeyEvent* e, bool* progutaj)
{
    const Qt::KeyboardModifiers mod = e->modifiers() & ~Qt::KeypadModifier;
    // A character typed on the article cell opens the code box, on a written
    // line as on the new one (the item's code is not a column of the line).
    const QString znak = e->text();
    if (grdStavke->currentColumn() == 0 && !grdStavke->isEditing() && !znak.isEmpty() && znak.at(0).isPrint()
        && !(mod & (Qt::ControlModifier | Qt::AltModifier))
        && (grdStavke->isNewRowCurrent() ? grdStavke->allowAddNew() : grdStavke->allowUpdate())) {
        *progutaj = true;
        bool odustani = false;
        grdStavke_BeforeColEdit(0, znak.at(0).unicode(), &odustani);
        return;
    }
    switch (e->key()) {
    case Qt::Key_F9:
        RekapitulacijaDokumenta();
        return;
    case Qt::Key_F11:
        MojModulGrid::PostaviFontKontrole(grdStavke, true);
        return;
    case Qt::Key_B:
        if (mod == Qt::ControlModifier && app::konfiguracija().Barkod) {
            *progutaj = true;
            PromeniKolonuArtikla();
        }
        return;
    case Qt::Key_F:
        if (mod == Qt::ControlModifier) {
            *progutaj = true;
            TraziArtikal();
        }
        return;
    case Qt::Key_Escape:
        *progutaj = true;
        OdustaniOdStavke();
        return;
    default:
        return;
    }
}

void frmRobno::grdStavke_Validate()
{
    // The focus going into the entry boxes is the entry itself at work.
    QWidget* fokus = QApplication::focusWidget();
    if (fokus && (fokus->objectName() == QLatin1String("txtArtikal") || fokus->objectName() == QLatin1String("mskNaziv")))
        return;
    sakrijUnosArtikla();
}

// ---- keys ----------------------------------------------------------------------------

void frmRobno::PromeniKolonuArtikla()
{
    DataGridColumn* c = kolonaStavke(0);
    if (!c)
        return;
    auto& k = app::konfiguracija();
    if (c->caption() == QLatin1String("Barkod")) {
        c->setCaption(QStringLiteral("Sifra"));
        c->setDataField(QStringLiteral("Sifra"));
        c->setWidth(900);
        k.ArtikalBarkodSifra = 2;
    } else {
        c->setCaption(QStringLiteral("Barkod"));
        c->setDataField(QStringLiteral("Barkod"));
        c->setWidth(1495);
        k.ArtikalBarkodSifra = 1;
    }
    c->setEditMask(QString());
    c->setNumberFormat(QString());
}

void frmRobno::OdustaniOdStavke()
{
    const bool bilaIzmena = grdStavke->isRowChanged() || grdStavke->isEditing();
    grdStavke->cancelEdit();
    if (rs1 && rs1->isOpen() && !rs1->bof() && !rs1->eof() && rs1->editMode() != ado::EditMode::None)
        rs1->cancelUpdate();
    sakrijUnosArtikla();
    if (bilaIzmena)
        grdStavke->setFocus();
    else if (Navigator)
        Navigator->setFocus();
}

void frmRobno::TraziArtikal()
{
    QString tekst;
    if (!MessageService::instance().inputText(QStringLiteral("Traženje artikla"), QStringLiteral("Traženje"), tekst)
        || tekst.isEmpty())
        return;
    if (!rs1 || !rs1->isOpen() || rs1->recordCount() <= 0)
        return;
    const ado::Bookmark bio = rs1->bof() || rs1->eof() ? 0 : rs1->bookmark();
    // The text is matched as it stands: the criterion's wildcards are not
    // the user's.
    const int kol = rs1->field(QStringLiteral("Artikal")).index();
    qint64 nadjen = -1;
    for (qint64 p = 0; kol >= 0 && p < rs1->recordCount() && nadjen < 0; ++p)
        if (rs1->valueAt(p, kol).toString().startsWith(tekst, Qt::CaseInsensitive))
            nadjen = p;
    if (nadjen < 0) {
        if (bio)
            rs1->setBookmark(bio);
        return;
    }
    rs1->setAbsolutePosition(nadjen + 1);
    grdStavke->setFocus();
    const QList<int> oznaceni = grdStavke->selectedRows();
    if (!oznaceni.isEmpty())
        grdStavke->view()->selectionModel()->select(grdStavke->viewModel()->index(oznaceni.first(), 0),
                                                    QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    grdStavke->view()->viewport()->update();
    grdStavke->selectRow(int(nadjen));
}

} // namespace vrk::goods
