// The record's lines: loaded at every move of the headers, the grid's
// columns, the item typed into the box over the code cell with its prices,
// the VAT step, the line completed before it is written, the grid's keys
// and posted messages, the code column's toggle and the search for a line.
#include "goods/writeoff/frmOtpis.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/Formatiranje.h"
#include "db/NextNumbers.h"
#include "db/Vrednosti.h"
#include "goods/posting/clsRobno.h"
#include "master/items/DataGridLinija.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/LeaveCheck.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/grid/UnosArtikla.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

namespace vrk::goods {

namespace {

enum Kolona {
    kArtikal = 0, kNaziv, kJm, kSifra, kKolicina, kNabCena, kCena, kIznos, kBroj, kRedBroj, kStopa, kTarifa, kPorez,
    kIznosPoreza
};

enum Poruka { kUpis = 1, kPorezKolone = 4, kPorezKoda = 5, kEscape = 27 };

const QString kPrompt = QStringLiteral("Unesite šifru artikla ili pritisnite * (zvezdicu) ili F3 za prikaz šifarnika");

Money novac(const QVariant& v)
{
    return MojModul::NzIznos(v);
}

// A LIKE pattern that finds the text anywhere, its own wildcards taken
// literally (escaped with "\").
QString uzorakSadrzi(const QString& tekst)
{
    QString t = tekst;
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return u'%' + t + u'%';
}

} // namespace

// ---- loading ---------------------------------------------------------------------------

bool frmOtpis::naRedu() const
{
    return m_rs0->isOpen() && !m_rs0->bof() && !m_rs0->eof() && m_rs0->recordCount() > 0;
}

void frmOtpis::zatvoriStavke()
{
    grdStavke->setModel(nullptr);
    m_model1.reset();
    if (m_rs1->isOpen()) {
        if (m_rs1->recordCount() > 0 && m_rs1->editMode() != ado::EditMode::None)
            m_rs1->cancelUpdate();
        m_rs1->close();
    }
}

void frmOtpis::rs0_MoveComplete()
{
    if (!bSpreman || !naRedu() || m_rs0->editMode() == ado::EditMode::Add)
        return;
    lBrojDokumenta = MojModul::NzCeo(m_rs0->value(QStringLiteral("Broj")), 1);
    if (lBrojDokumenta == 0)
        lBrojDokumenta = 1;
    zatvoriStavke();
    mPromena = MojModul::NzCeo(m_rs0->value(QStringLiteral("Promena")), kPrvaVrstaOtpisa);
    if (mPromena != 0) {
        const int i = cboPromena->findData(mPromena);
        if (i >= 0 && i != cboPromena->currentIndex())
            cboPromena->setCurrentIndex(i);
    }
    master::clsArtikal* a = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    QString objekat = MojModul::NzTekst(m_rs0->value(QStringLiteral("Objekat"))).trimmed();
    if (objekat.isEmpty())
        objekat = app::konfiguracija().PodrazumevaniObjekat;
    if (a && a->Objekat() != objekat)
        a->setObjekat(objekat);
    const QDate datum = MojModul::NzDatum(m_rs0->value(QStringLiteral("Datum")));
    if (a)
        a->mDod = datum.isValid() ? datum : QDate::currentDate();
    const QString sql = QStringLiteral(
        "SELECT Otpis.*, Artikli.Artikal, Artikli.Barkod, Artikli.NazivArtikla AS Naziv, Artikli.ISBN AS KatBroj, "
        "Artikli.JM, Artikli.Pakovanje, Artikli.Sifra AS ASifra FROM Otpis LEFT JOIN Artikli ON Otpis.Sifra = "
        "Artikli.Sifra WHERE Otpis.Broj = ?");
    m_rs1->setUpdateResync(ado::ResyncAll);
    if (!m_rs1->open(sql + QStringLiteral(" ORDER BY Otpis.RedBroj"), *m_con, ado::CursorType::Static,
                     ado::LockType::Optimistic, {lBrojDokumenta})) {
        m_con->clearErrors();
        return;
    }
    m_rs1->setUniqueTable(QStringLiteral("Otpis"));
    // A written line is read back by its key alone (document, line number),
    // so it shows its item's code and name at once.
    m_rs1->setResyncCommand(sql + QStringLiteral(" AND Otpis.RedBroj = ?"));
    m_model1 = std::make_unique<ado::RecordsetModel>(m_rs1.get());
    grdStavke->setModel(m_model1.get());
    if (grdStavke->columnCount() == 0 || grdStavke->column(0)->caption() != QLatin1String("Artikal"))
        PodesiKoloneStavki();
    omoguci();
    ZbirStavki();
}

void frmOtpis::PodesiKoloneStavki()
{
    grdStavke->hide();
    grdStavke->clearColumns();
    const auto& o = app::opcije();
    DataGridColumn* artikal = grdStavke->addColumn(QStringLiteral("Artikal"));
    artikal->setWidth(1100);
    MojModulGrid::PostaviKolonuArtikla(artikal, false);
    struct Postavka
    {
        const char* natpis;
        const char* polje;
        int sirina;  // -1: the grid's own
        int poravnanje;
        QString format;
        bool vidljiva, zakljucana;
    };
    const QString dve = QStringLiteral("#,##0.00");
    const Postavka p[] = {
        {"Naziv Artikla", "Naziv", 2400, DataGridColumn::Left, {}, true, true},
        {"Jm", "Jm", 490, DataGridColumn::Center, {}, true, true},
        {"Sifra", "Sifra", 840, DataGridColumn::Left, {}, false, true},
        {"Kolicina", "Kolicina", 1200, DataGridColumn::Right, dve, true, false},
        // The purchase price keeps its four decimals: its own format shows them.
        {"Nabavna Cijena", "NabCena", 975, DataGridColumn::Right, o.FormatNabCena, true, false},
        {"Prodajna Cijena", "Cena", 975, DataGridColumn::Right, o.FormatPrCena, true, false},
        {"Iznos", "Iznos", 945, DataGridColumn::Right, dve, true, true},
        {"Broj", "Broj", 0, DataGridColumn::Left, {}, false, true},
        {"RedBroj", "RedBroj", 0, DataGridColumn::Left, {}, false, true},
        {"Stopa", "Stopa", -1, DataGridColumn::Left, {}, false, true},
        {"Tarifa", "Tarifa", -1, DataGridColumn::Left, {}, false, true},
        {"Porez", "Porez", -1, DataGridColumn::Left, {}, false, true},
        {"IznosPoreza", "IznosPoreza", -1, DataGridColumn::Left, {}, false, true},
    };
    for (const Postavka& s : p) {
        DataGridColumn* c = grdStavke->addColumn(QString::fromUtf8(s.natpis), QLatin1String(s.polje));
        if (s.sirina >= 0)
            c->setWidth(s.sirina);
        c->setAlignment(s.poravnanje);
        c->setNumberFormat(s.format);
        c->setVisible(s.vidljiva);
        c->setLocked(s.zakljucana);
        if (!s.vidljiva)
            c->setAllowFocus(false);
    }
    grdStavke->setAllowAddNew(false);
    grdStavke->setAllowDelete(false);
    grdStavke->setAllowUpdate(false);
    grdStavke->setColumnFooters(true);
    grdStavke->show();
    rasporedi();
}

void frmOtpis::ZbirStavki()
{
    if (grdStavke->columnCount() < 4 || !m_podaci)
        return;
    const std::optional<ZbiroviOtpisa> z = m_podaci->zbirovi(lBrojDokumenta);
    if (!z) {
        m_con->clearErrors();
        grdStavke->column(kIznos)->setFooterText(QStringLiteral("???"));
        return;
    }
    const auto tekst = [](Money m) { return VbFormat::money(m.rounded(2, Rounding::HalfEven), QStringLiteral("#,##0.00")); };
    // The quantities of the stored lines, as their column shows them: the
    // stock of an item the lookup wrote there stays only while its line is
    // being typed.
    grdStavke->column(kKolicina)->setFooterText(VbFormat::number(z->kolicina, QStringLiteral("#,##0.00")));
    grdStavke->column(kNabCena)->setFooterText(tekst(z->nabavna));
    grdStavke->column(kCena)->setFooterText(tekst(z->prodajna));
    grdStavke->column(kIznos)->setFooterText(tekst(z->iznos));
}

// ---- wiring ----------------------------------------------------------------------------

void frmOtpis::poveziStavke()
{
    grdStavke->setProperty("Tag", QStringLiteral("Otpis"));
    DataGrid* g = grdStavke;
    connect(g, &DataGrid::beforeColEdit, this, [this](int k, int t, bool* c) { BeforeColEdit(k, t, c); });
    connect(g, &DataGrid::newRowStarted, this, [this] { NovaLinija(); });
    connect(g, &DataGrid::beforeUpdate, this, [this](bool* c) { BeforeUpdate(c); });
    connect(g, &DataGrid::afterUpdate, this, [this] { AfterUpdate(); });
    connect(g, &DataGrid::afterDelete, this, [this] { AfterUpdate(); });
    connect(g, &DataGrid::postEvent, this, [this](int p) { PostEvent(p); });
    // The amount follows a typed quantity or price at once: Enter in a cell
    // may write the line before it is left.
    connect(g, &DataGrid::afterColUpdate, this, [this](int k) {
        if (k == kKolicina || k == kCena)
            postaviCeliju(kIznos, QVariant::fromValue(db::iznosStavke(novac(celija(kKolicina)), novac(celija(kCena)))));
    });
    connect(g, &DataGrid::rowColChanged, this, [this](int r, int k) { RowColChange(r, k); });
    connect(g, &DataGrid::keyPressed, this, [this](QKeyEvent* e, bool* p) { KeyDown(e, p); });
    connect(LeaveCheck::of(txtArtikal), &LeaveCheck::validate, this,
            [this](bool* odustani) { *odustani = !txtArtikal_Validate(); });
}

QVariant frmOtpis::celija(int kolona) const
{
    const DataGridColumn* c = kolona < grdStavke->columnCount() ? grdStavke->column(kolona) : nullptr;
    return c ? c->value() : QVariant();
}

bool frmOtpis::postaviCeliju(int kolona, const QVariant& v)
{
    DataGridColumn* c = kolona < grdStavke->columnCount() ? grdStavke->column(kolona) : nullptr;
    if (!c || c->dataField().isEmpty())
        return false;
    // A column locked against typing still takes the program's value.
    const bool zakljucana = c->isLocked();
    c->setLocked(false);
    const bool ok = c->setValue(v);
    c->setLocked(zakljucana);
    return ok;
}

// ---- entry -----------------------------------------------------------------------------

void frmOtpis::BeforeColEdit(int kolona, int taster, bool* odustani)
{
    if (kolona != kArtikal || !grdStavke->allowUpdate() || !grdStavke->allowDelete())
        return;
    *odustani = true;
    Module1::PrikaziUnosArtikla(this, taster == '*' ? 0 : taster, false);
    if (taster == '*') {
        txtArtikal->setFocus();
        QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        QApplication::sendEvent(txtArtikal, &f3);
    }
}

void frmOtpis::NovaLinija()
{
    postaviCeliju(kBroj, lBrojDokumenta);
    if (MojModul::NzCeo(celija(kRedBroj)) == 0)
        postaviCeliju(kRedBroj, MojModul::DajSledeciRedBroj(*m_con, QStringLiteral("Otpis"), lBrojDokumenta));
}

bool frmOtpis::txtArtikal_Validate()
{
    if (!txtArtikal->isVisible())
        return true;
    // What the box holds belongs to the line it was opened for.
    if (!Module1::UnosArtiklaNaSvomRedu(this)) {
        Module1::OdbaciUnosArtikla(this);
        return true;
    }
    master::clsArtikal* a = master::cArtikal() ? master::cArtikal() : master::napraviCArtikal();
    const QString kod = txtArtikal->clipText().trimmed().isEmpty() ? QString() : txtArtikal->value().trimmed();
    if (kod.isEmpty()) {
        Module1::SakrijUnosArtikla(this);
        return true;
    }
    // Left with the line's own code: its quantity and prices stay.
    if (Module1::ZadrziArtikalReda(this, kKolicina, false))
        return true;
    if (!a)
        return false;
    if (MojModul::NzCeo(celija(kBroj)) == 0)
        NovaLinija();
    master::DataGridLinija linija(grdStavke);
    if (!a->UnetArtikal(kod, mskNaziv, &linija, false, QString()) || a->Sifra() == 0)
        return false;
    postaviCeliju(kSifra, a->Sifra());
    if (app::konfiguracija().ArtikalBarkodSifra == 0)
        txtArtikal->setValue(a->Artikal());
    Module1::UnosArtiklaPrihvacen(this);
    // The record's location's own average purchase price, the one its
    // stock and account carry (an average over every location would take
    // another location's purchase price off this one's stock); where the
    // location holds none, the average over every location up to the
    // record's date.  As the purchase-price format shows it: the line's
    // value is the price the user sees, so its amount and the footer
    // agree with it.
    const QString format = app::opcije().FormatNabCena;
    const int decimala = MojModul::DajBrojDecimala(format.isEmpty() ? QStringLiteral("#,##0.00") : format);
    QString objekat = MojModul::NzTekst(m_rs0->value(QStringLiteral("Objekat"))).trimmed();
    if (objekat.isEmpty())
        objekat = app::konfiguracija().PodrazumevaniObjekat;
    const Money svoja = goods::cenaPrenosa(*m_con, objekat, a->Sifra());
    const Money nab = (svoja > Money() ? svoja : a->NabCena(QString(), 0)).rounded(decimala, Rounding::HalfEven);
    postaviCeliju(kNabCena, QVariant::fromValue(nab));
    if (a->TipCene() == 1)
        postaviCeliju(kCena, QVariant::fromValue(nab));
    // The code and the item's name stay over the line until it is written
    // or abandoned: its own cells show them only from the save on.
    grdStavke->setCurrentColumn(kKolicina);
    Module1::PomeriUnosArtikla(this);
    grdStavke->setFocus();
    return true;
}

void frmOtpis::BeforeUpdate(bool*)
{
    if (txtArtikal->isVisible())
        Module1::SakrijUnosArtikla(this);
    if (!m_rs1->isOpen())
        return;
    if (MojModul::NzCeo(celija(kBroj)) == 0)
        NovaLinija();
    // The amount the footers add up: quantity × price, to the cent.
    postaviCeliju(kIznos, QVariant::fromValue(db::iznosStavke(novac(celija(kKolicina)), novac(celija(kCena)))));
    if (naRedu() && MojModul::NzCeo(m_rs0->value(QStringLiteral("SaPorezom"))) != 0)
        PorezStavke();
    // Who wrote the line, in a hidden column of its own.
    DataGridColumn* operater = grdStavke->column(QStringLiteral("Operater"));
    if (!operater) {
        operater = grdStavke->addColumn(QStringLiteral("Operater"), QStringLiteral("Operater"));
        operater->setWidth(0);
        operater->setVisible(false);
        operater->setAllowFocus(false);
    }
    postaviCeliju(operater->index(), int(app::appState().KorisnikId));
    grdStavke->postMessage(kUpis);
}

void frmOtpis::AfterUpdate()
{
    if (txtArtikal->isVisible())
        Module1::SakrijUnosArtikla(this);
    grdStavke->postMessage(kUpis);
}

// The line's VAT as it shows it: its item's tariff and rate, and quantity ×
// price × rate, kept to four decimals (the record's VAT is taken per rate).
void frmOtpis::PorezStavke()
{
    master::clsArtikal* a = master::cArtikal();
    const int sifra = MojModul::NzCeo(celija(kSifra));
    if (!a || sifra <= 0)
        return;
    if (a->Sifra() != sifra)
        a->setSifra(sifra);
    if (a->Sifra() == 0)
        return;
    const Money stopa = Money::fromDouble(double(a->StopaZb()));
    const Money porez = novac(celija(kCena))
                            .multipliedBy(MojModul::NzBroj(celija(kKolicina)), 4)
                            .multipliedBy(stopa.toDouble() / 100.0, 4);
    const auto postavi = [this](int k, const QVariant& v, bool novacJe) {
        const QVariant stara = celija(k);
        const bool ista = novacJe ? novac(stara) == v.value<Money>() : stara.toString() == v.toString();
        if (!ista)
            postaviCeliju(k, v);
    };
    postavi(kTarifa, a->Tarifa(), false);
    postavi(kStopa, stopa.toDouble(), false);
    postavi(kPorez, 1, false);
    postavi(kIznosPoreza, QVariant::fromValue(porez), true);
}

void frmOtpis::RowColChange(int, int kolona)
{
    if (grdStavke->isNewRowCurrent()) {
        if (grdStavke->currentColumn() != kArtikal)
            grdStavke->setCurrentColumn(kArtikal);
        app::statusText(kPrompt);
        return;
    }
    if (kolona >= 2) {
        app::statusText(QString());
        grdStavke->postMessage(kPorezKolone);
    } else if (!grdStavke->isRowChanged()) {
        grdStavke->postMessage(kPorezKoda);
    }
}

void frmOtpis::PostEvent(int poruka)
{
    switch (poruka) {
    case kUpis:
        grdStavke->commitRow();
        if (!m_podaci->osveziIznos(lBrojDokumenta))
            m_con->clearErrors();
        ZbirStavki();
        break;
    case kPorezKolone:
    case kPorezKoda:
        if (!naRedu() || !m_rs1->isOpen() || m_rs1->recordCount() == 0 || grdStavke->isNewRowCurrent())
            return;
        if (MojModul::NzCeo(m_rs0->value(QStringLiteral("SaPorezom"))) != 0)
            PorezStavke();
        break;
    case kEscape: {
        const bool izmena = grdStavke->isRowChanged() || grdStavke->isEditing();
        ponistiStavku();
        if (izmena)
            grdStavke->setFocus();
        else
            Navigator->setFocus();
        break;
    }
    default: break;
    }
}

void frmOtpis::ponistiStavku()
{
    grdStavke->cancelEdit();
    if (m_rs1->isOpen() && m_rs1->recordCount() > 0 && !m_rs1->bof() && !m_rs1->eof()
        && m_rs1->editMode() != ado::EditMode::None)
        m_rs1->cancelUpdate();
    if (txtArtikal->isVisible())
        Module1::SakrijUnosArtikla(this);
}

void frmOtpis::KeyDown(QKeyEvent* e, bool* progutan)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (e->key() == Qt::Key_Escape) {
        *progutan = true;
        // Decided before the message: by then the cell editor is gone.
        const bool izmena = grdStavke->isRowChanged() || grdStavke->isEditing();
        ponistiStavku();
        if (izmena)
            grdStavke->setFocus();
        else
            Navigator->setFocus();
    } else if (e->text() == QLatin1String("+") && !ctrl) {
        *progutan = true;
    } else if (ctrl && e->key() == Qt::Key_F) {
        *progutan = true;
        TraziArtikal();
    } else if (ctrl && e->key() == Qt::Key_B) {
        *progutan = true;
        prebaciKodKolonu();
    }
}

void frmOtpis::prebaciKodKolonu()
{
    auto& k = app::konfiguracija();
    if (!k.Barkod || grdStavke->columnCount() == 0)
        return;
    QCoreApplication::processEvents();
    DataGridColumn* c = grdStavke->column(kArtikal);
    const bool naBarkod = c->caption() != QLatin1String("Barkod");
    c->setDataField(naBarkod ? QStringLiteral("Barkod") : QStringLiteral("Sifra"));
    c->setCaption(naBarkod ? QStringLiteral("Barkod") : QStringLiteral("Sifra"));
    c->setEditMask(QString());
    c->setNumberFormat(QString());
    c->setWidth(naBarkod ? 1680 : 950);
    k.ArtikalBarkodSifra = naBarkod ? 1 : 2;
    txtArtikal->setMask(QString());
    Module1::SakrijUnosArtikla(this);
    rasporedi();
}

void frmOtpis::TraziArtikal()
{
    QString tekst;
    if (!MessageService::instance().inputText(QStringLiteral("Traženje artikla"), QStringLiteral("Traženje"), tekst)
        || tekst.trimmed().isEmpty() || !m_rs1->isOpen())
        return;
    // The lines whose item code holds the text, first by line number.
    const QVariant red = m_con->scalar(QStringLiteral("SELECT MIN(Otpis.RedBroj) FROM Otpis INNER JOIN Artikli ON "
                                                      "Otpis.Sifra = Artikli.Sifra WHERE Otpis.Broj = ? AND "
                                                      "Artikli.Artikal LIKE ? ESCAPE '\\'"),
                                       {lBrojDokumenta, uzorakSadrzi(tekst.trimmed())});
    m_con->clearErrors();
    if (red.isNull() || !red.isValid())
        return;
    const int polje = m_rs1->field(QStringLiteral("RedBroj")).index();
    for (qint64 p = 0; p < m_rs1->recordCount(); ++p)
        if (MojModul::NzCeo(m_rs1->valueAt(p, polje)) == red.toInt()) {
            grdStavke->setFocus();
            grdStavke->view()->clearSelection();
            grdStavke->setCurrentRow(int(p));
            grdStavke->selectRow(int(p), false);
            return;
        }
}

} // namespace vrk::goods
