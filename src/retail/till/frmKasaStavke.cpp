// The lines of the till window: the article entry box over the article
// cell (scale barcodes included), the defaults and the stock warning as a
// cell is accepted, the completion of a row before it is written, the keys
// of the grid, the stock of the current line's item and the totals.
#include "retail/till/frmKasa.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "master/barcodes/VagaBarkod.h"
#include "master/items/DataGridLinija.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/grid/UnosArtikla.h"

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <functional>

namespace vrk::retail {

namespace {

constexpr int kPorukaArtikal = 2;
constexpr int kPorukaUpisan = 100;

// Totals in the program's money format, as the grid's cells show amounts.
QString iznos2(const Money& m)
{
    return VbFormat::money(m.rounded(2, Rounding::HalfEven), QStringLiteral("#,##0.00"));
}

// The till accepts the scale prefixes of the shop's own scales.
const QStringList& prefiksiVage()
{
    static const QStringList p{QStringLiteral("20"), QStringLiteral("27"), QStringLiteral("28"), QStringLiteral("29")};
    return p;
}

} // namespace

// A line being entered stands in the lines recordset once the grid has
// begun it; before that a value goes in through the grid's column, which
// begins the line.
QVariant frmKasa::celija(const QString& polje) const
{
    if (Rs1 && Rs1->isOpen() && (Rs1->editMode() != ado::EditMode::None || (!Rs1->bof() && !Rs1->eof())))
        return Rs1->value(polje);
    for (int i = 0; i < grdStavke->columnCount(); ++i)
        if (grdStavke->column(i)->dataField().compare(polje, Qt::CaseInsensitive) == 0)
            return grdStavke->column(i)->value();
    return QVariant();
}

void frmKasa::upisi(const QString& polje, const QVariant& v)
{
    const bool bio = m_upisujem;
    m_upisujem = true;
    if (!Rs1 || !Rs1->isOpen() || Rs1->editMode() == ado::EditMode::None)
        for (int i = 0; i < grdStavke->columnCount(); ++i)
            if (grdStavke->column(i)->dataField().compare(polje, Qt::CaseInsensitive) == 0) {
                grdStavke->column(i)->setValue(v);
                break;
            }
    if (Rs1 && Rs1->isOpen() && Rs1->editMode() != ado::EditMode::None)
        Rs1->setValue(polje, v);
    m_upisujem = bio;
}

bool frmKasa::txtArtikal_Validate()
{
    if (!txtArtikal->isVisible())
        return true;
    // What the box holds belongs to the line it was opened for.
    if (!Module1::UnosArtiklaNaSvomRedu(this)) {
        Module1::OdbaciUnosArtikla(this);
        return true;
    }
    master::clsArtikal* art = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    const QString tekst = txtArtikal->text();
    if (tekst.isEmpty()) {
        Module1::SakrijUnosArtikla(this);
        return true;
    }
    // Left with the line's own code: its quantity and price stay.
    if (Module1::ZadrziArtikalReda(this, m_pod.unosNaziva ? 1 : 3, m_pod.unosNaziva))
        return true;
    if (!art)
        return false;
    const master::VagaBarkod vaga = master::citajVagaBarkod(tekst, prefiksiVage());
    master::DataGridLinija linija(grdStavke);
    const bool nadjen = art->UnetArtikal(vaga.sifra, mskNaziv, &linija, false);
    if (!nadjen)
        return false;
    Module1::UnosArtiklaPrihvacen(this);
    // The item's id goes into the line also where the grid keeps its column hidden.
    if (MojModul::NzCeo(celija(QStringLiteral("Sifra"))) != art->Sifra())
        upisi(QStringLiteral("Sifra"), art->Sifra());
    PrikaziZalihe(false);
    if (vaga.vaga)
        upisi(QStringLiteral("Kolicina"), vaga.kolicina);
    upisi(QStringLiteral("Tarifa"), art->Tarifa());
    upisi(QStringLiteral("Stopa"), double(art->StopaZb()));
    if (m_pod.unosNaziva) {
        if (MojModul::NzTekst(celija(QStringLiteral("Naziv"))).isEmpty())
            upisi(QStringLiteral("Naziv"), art->NazivArtikla);
        if (MojModul::NzTekst(celija(QStringLiteral("Jm"))).isEmpty())
            upisi(QStringLiteral("Jm"), art->JM());
        Module1::SakrijUnosArtikla(this);
        grdStavke->setCurrentColumn(1);
        return true;
    }
    // The boxes go back over the current row keeping what they show, the
    // code typed and the item's name, until the row is saved or abandoned:
    // the row's own cells get them only at the save.
    if (txtArtikal->isVisible())
        Module1::PomeriUnosArtikla(this);
    return true;
}

void frmKasa::grdStavke_BeforeColEdit(int column, int key, bool* cancel)
{
    // A warning belongs to the value it was said of, not to the next one.
    m_upozorenoNaZalihe = false;
    if (column == 0) {
        if (cancel)
            *cancel = true;
        Module1::PrikaziUnosArtikla(this, key, false);
        if (key == '*')
            mnuSif_Click(0);
        return;
    }
    if (grdStavke->isEditing() || !Rs1 || !Rs1->isOpen() || Rs1->bof() || Rs1->eof())
        return;
    const qint32 sifra = MojModul::NzCeo(Rs1->value(QStringLiteral("Sifra")));
    if (sifra > 0) {
        if (master::clsArtikal* a = master::cArtikal())
            a->setSifra(sifra);
        if (column == 3)
            PrikaziZalihe(true);
    }
}

namespace {

// Runs `posao` once the mouse button held now is let go and its click has
// been delivered.
void posleKlika(QObject* vlasnik, std::function<void()> posao)
{
    class Pustanje : public QObject
    {
    public:
        Pustanje(QObject* vlasnik, std::function<void()> posao) : QObject(vlasnik), m_posao(std::move(posao))
        {
            qApp->installEventFilter(this);
            // A release that never comes here (the button let go elsewhere)
            // does not keep the word back for long.
            QTimer::singleShot(3000, this, [this] { pokreni(); });
        }

    protected:
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonRelease)
                QTimer::singleShot(0, this, [this] { pokreni(); });
            return false;
        }

    private:
        void pokreni()
        {
            if (!m_posao)
                return;
            qApp->removeEventFilter(this);
            auto posao = std::move(m_posao);
            m_posao = nullptr;
            deleteLater();
            posao();
        }
        std::function<void()> m_posao;
    };
    new Pustanje(vlasnik, std::move(posao));
}

} // namespace

void frmKasa::grdStavke_BeforeColUpdate(int column, const QVariant&, const QVariant& newValue, bool*)
{
    if (!Rs1 || !Rs1->isOpen() || m_upisujem)
        return;
    if (celija(QStringLiteral("OKup")).isNull())
        upisi(QStringLiteral("OKup"), 1);
    if (column == 3 || column == 4) {
        if (celija(QStringLiteral("Cena")).isNull())
            upisi(QStringLiteral("Cena"), QVariant::fromValue(Money()));
        if (column != 3 && celija(QStringLiteral("Kolicina")).isNull())
            upisi(QStringLiteral("Kolicina"), 1);
        if (column != 4 && celija(QStringLiteral("Rabat")).isNull())
            upisi(QStringLiteral("Rabat"), 0);
    }
    if (column != 3)
        return;
    const master::clsArtikal* a = master::cArtikal();
    const Money zalihe = a ? Money::fromDouble(a->Zalihe) : Money();
    const Money kolicina = MojModul::NzIznos(newValue);
    if (kolicina > zalihe) {
        QApplication::beep();
        m_upozorenoNaZalihe = true;
        app::statusText(QStringLiteral("Na zalihama imate ") + VbFormat::money(zalihe, QString()));
        // The cell left by a press of the mouse (on "Knjiži", another line):
        // a box shown before the button is let go would take that click, so
        // it comes right after the click.
        const auto upozori = [this] {
            MojModul::PrikaziPoruku(QStringLiteral("Nemate dovoljno na zalihama"), MsgOkOnly);
            grdStavke->setFocus();
        };
        if (QGuiApplication::mouseButtons() != Qt::NoButton)
            posleKlika(this, upozori);
        else
            upozori();
    } else {
        app::statusText(QStringLiteral(" "));
    }
}

void frmKasa::grdStavke_BeforeUpdate(bool* cancel)
{
    if (!Rs1 || !Rs1->isOpen())
        return;
    // A line without a price is never written.
    if (MojModul::NzIznos(celija(QStringLiteral("Cena"))).isZero()) {
        if (cancel)
            *cancel = true;
        return;
    }
    // Nor one of a sale whose day's takings were posted since the lines opened.
    if (!kasa::danDozvoljava(kasa::stanjeDokumenta(*con, m_broj), kasa::Radnja::Izmena)) {
        if (cancel)
            *cancel = true;
        return;
    }
    upisi(QStringLiteral("Broj"), m_broj);
    if (MojModul::NzCeo(celija(QStringLiteral("RedBroj"))) == 0)
        upisi(QStringLiteral("RedBroj"), ++m_poslednjiRedBroj);
    if (celija(QStringLiteral("OKup")).isNull())
        upisi(QStringLiteral("OKup"), 1);
    if (celija(QStringLiteral("Kolicina")).isNull())
        upisi(QStringLiteral("Kolicina"), 1);
    if (celija(QStringLiteral("Rabat")).isNull())
        upisi(QStringLiteral("Rabat"), 0);
    upisi(QStringLiteral("Iznos"),
          QVariant::fromValue(kasa::iznosStavke(MojModul::NzBroj(celija(QStringLiteral("Kolicina"))),
                                                MojModul::NzIznos(celija(QStringLiteral("Cena"))))));
    upisi(QStringLiteral("Operater"), int(app::appState().KorisnikId));
    grdStavke->postMessage(kPorukaUpisan);
}

void frmKasa::grdStavke_AfterUpdate()
{
    PrikaziZbirove();
    cmdUpis->setEnabled(true);
    Module1::SakrijUnosArtikla(this);
}

void frmKasa::grdStavke_PostEvent(int message)
{
    if (message == kPorukaUpisan) {
        // The written line is no longer the posted one.
        if (Rs1 && Rs1->isOpen() && !Rs1->bof() && !Rs1->eof()
            && MojModul::NzDaNe(Rs1->value(QStringLiteral("Knjizeno")))) {
            Rs1->setValue(QStringLiteral("Knjizeno"), 0);
            if (!Rs1->update())
                MojModul::PrijaviGresku(QStringLiteral("frmKasaStavke"), Rs1->lastError().number, Rs1->lastError().description, true, true);
        }
        return;
    }
    if (message != kPorukaArtikal)
        return;
    grdStavke->setFocus();
    if (MojModul::NzBroj(celija(QStringLiteral("Kolicina"))) == 0)
        upisi(QStringLiteral("Kolicina"), 1);
    grdStavke->setCurrentColumn(m_pod.unosNaziva ? 1 : 3);
}

void frmKasa::grdStavke_RowColChange(int, int)
{
    if (grdStavke->isNewRowCurrent()) {
        grdStavke->setCurrentColumn(0);
        grdStavke->column(1)->setFooterText(QString());
        grdStavke->column(3)->setFooterText(QString());
        if (txtArtikal->isVisible())
            Module1::SakrijUnosArtikla(this);
    }
    if (grdStavke->currentColumn() == 0 && txtArtikal->isVisible())
        txtArtikal->setFocus();
}

void frmKasa::grdStavke_KeyPress(QKeyEvent* event, bool* swallow)
{
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    const bool uredjuje = grdStavke->isEditing();
    auto progutaj = [swallow] {
        if (swallow)
            *swallow = true;
    };
    if (keypad && !uredjuje && event->key() == Qt::Key_Asterisk) {
        progutaj();
        grdStavke->selectRow(grdStavke->currentRow(), true);
    } else if (keypad && !uredjuje && event->key() == Qt::Key_Plus) {
        progutaj();
        if (Rs1 && Rs1->isOpen() && !Rs1->bof() && !Rs1->eof()) {
            // The line is read again below and shows the mark as stored.
            (void)con->execute(QStringLiteral("UPDATE Izlaz SET OKup = CASE WHEN OKup <> 0 THEN 0 ELSE 1 END "
                                              "WHERE Broj = ? AND RedBroj = ?"),
                               {m_broj, Rs1->value(QStringLiteral("RedBroj"))});
            Rs1->resync();
        }
        PrikaziZbirove();
    } else if (keypad && !uredjuje && event->key() == Qt::Key_Minus) {
        progutaj();
        PonistiOznake();
    } else if (event->key() == Qt::Key_F9) {
        PrikaziZbirove();
    } else if (event->key() == Qt::Key_F11) {
        progutaj();
        MojModulGrid::PostaviFontKontrole(grdStavke, true);
    } else if (event->key() == Qt::Key_B && (event->modifiers() & Qt::ControlModifier)) {
        if (!app::konfiguracija().Barkod)
            return;
        progutaj();
        DataGridColumn* c = grdStavke->column(0);
        if (c->dataField().compare(QStringLiteral("Barkod"), Qt::CaseInsensitive) != 0) {
            c->setDataField(QStringLiteral("Barkod"));
            c->setCaption(QStringLiteral("Barkod"));
            c->setEditMask(QString());
            c->setNumberFormat(QString());
            c->setWidth(1680);
            app::konfiguracija().ArtikalBarkodSifra = 1;
        } else {
            c->setDataField(QStringLiteral("Artikal"));
            c->setCaption(QStringLiteral("Artikal"));
            c->setEditMask(QString());
            c->setNumberFormat(QString());
            c->setWidth(950);
            app::konfiguracija().ArtikalBarkodSifra = 0;
        }
    } else if (event->key() == Qt::Key_Escape) {
        progutaj();
        const bool bilaIzmena = uredjuje || (Rs1 && Rs1->isOpen() && Rs1->editMode() != ado::EditMode::None);
        grdStavke->cancelEdit();
        if (Rs1 && Rs1->isOpen() && Rs1->editMode() != ado::EditMode::None)
            Rs1->cancelUpdate();
        Module1::SakrijUnosArtikla(this);
        if (bilaIzmena)
            grdStavke->setFocus();
        else
            Navigator->setFocus();
    } else if (event->key() == Qt::Key_F && (event->modifiers() & Qt::ControlModifier)) {
        progutaj();
        TraziStavku();
    } else if (!uredjuje && !keypad
               && (event->text() == QStringLiteral("*") || event->text() == QStringLiteral("+")
                   || (event->text() == QStringLiteral("-") && grdStavke->currentColumn() == 0))) {
        // The main keyboard's "-" as the first key of a number starts the
        // cell with it: a return's quantity keeps its sign.  In the code
        // column it means nothing and is dropped as the other marks are.
        progutaj();
    }
}

void frmKasa::PrikaziZalihe(bool bPonovoUcitaj)
{
    master::clsArtikal* a = master::cArtikal();
    if (!Rs1 || !Rs1->isOpen() || Rs1->bof() || Rs1->eof() || !a
        || MojModul::NzCeo(Rs1->value(QStringLiteral("Sifra"))) == 0) {
        grdStavke->column(1)->setFooterText(QString());
        return;
    }
    const qint32 sifra = MojModul::NzCeo(Rs1->value(QStringLiteral("Sifra")));
    if (bPonovoUcitaj) {
        a->setSifra(sifra);
        a->Stanje();
    }
    const QVariant knjizeno = polje(QStringLiteral("Knjizeno"));
    // Null counts as posted here: only a document known unposted holds back its own lines.
    const bool oduzmi = !knjizeno.isNull() && !MojModul::NzDaNe(knjizeno);
    const Money stanje = kasa::stanjeStavke(*con, m_broj, sifra, Money::fromDouble(a->Zalihe), !oduzmi);
    grdStavke->column(1)->setFooterText(QStringLiteral("Stanje: ") + VbFormat::money(stanje, QStringLiteral("0.00")));
}

void frmKasa::PrikaziZbirove()
{
    if (!con)
        return;
    if (!kasa::izracunajZbirove(*con, m_broj, m_zbir)) {
        grdStavke->column(6)->setFooterText(QStringLiteral("???"));
        lblZbir->setText(QStringLiteral("???"));
        return;
    }
    grdStavke->column(6)->setFooterText(iznos2(m_zbir.oznaceniNeto));
    grdStavke->column(4)->setFooterText(iznos2(m_zbir.oznaceniRabat));
    grdStavke->column(5)->setFooterText(iznos2(m_zbir.oznaceniBruto));
    fSvega->show();
    lblZbir1->setText(iznos2(m_zbir.oznaceniNeto));
    m_poslednjiRedBroj = m_zbir.poslednjiRedBroj;
    lblZbir->setText(iznos2(m_zbir.ukupno));
    lblZbir->setVisible(!m_pod.zabranaCena);
}

void frmKasa::PonistiOznake()
{
    if (!Rs1 || !Rs1->isOpen() || Rs1->bof() || Rs1->eof())
        return;
    grdStavke->setModel(nullptr);
    if (!Rs1->update())
        MojModul::PrijaviGresku(QStringLiteral("frmKasaStavke"), Rs1->lastError().number, Rs1->lastError().description, true, true);
    kasa::ponistiOznake(*con, m_broj);
    otvoriStavke();
    PrikaziZbirove();
    if (Rs1 && Rs1->recordCount() > 0)
        Rs1->moveLast();
}

void frmKasa::TraziStavku()
{
    const QString tekst = MojModul::UnesiTekst(QStringLiteral("Traženje artikla"), QStringLiteral("Traženje"));
    grdStavke->setFocus();
    if (tekst.isEmpty() || !Rs1 || !Rs1->isOpen() || Rs1->recordCount() == 0)
        return;
    const qint64 bio = Rs1->absolutePosition();
    for (Rs1->moveFirst(); !Rs1->eof(); Rs1->moveNext())
        if (MojModul::NzTekst(Rs1->value(QStringLiteral("Artikal"))).startsWith(tekst)) {
            const QList<int> oznaceni = grdStavke->selectedRows();
            if (!oznaceni.isEmpty())
                grdStavke->selectRow(oznaceni.first(), false);
            grdStavke->selectRow(grdStavke->currentRow(), true);
            return;
        }
    Rs1->setAbsolutePosition(bio);
}

} // namespace vrk::retail
