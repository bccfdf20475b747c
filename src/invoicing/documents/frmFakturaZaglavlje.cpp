// The header boxes of the invoice form: what each shows in the status bar
// when it gets the focus, what a change of its text sets going and the
// check made when the user leaves it.  The partner brings its name, tax
// numbers, salesman, delivery place, ledger partner, payment days and price
// list and is checked for credit; the dates set the due date, the VAT book
// kinds and the rates; the location gives a new document its number.
//
// Boxes are checked only while a header is being added or changed: leaving
// a box of a row that is only browsed never changes it.  A refusal keeps the
// focus and says why in the status bar; only the working year and the
// credit check show a message box.
#include "invoicing/documents/frmFaktura.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "core/util/FormUtilities.h"
#include "core/util/StopaPdv.h"
#include "db/DocumentNumbers.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/dialogs/MessageService.h"
#include "platform/widgets/LeaveCheck.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <functional>

namespace vrk::invoicing {

namespace {

const char* const kStatusZaglavlja[15] = {
    "Broj dokumenta (računa, predračuna ...) autamacki se generiše i nije ga potrebno unositi. Ako se Unose sopstveni "
    "brojevi možete poremetiti redosled.",
    "Šifra kupca - za izbor iz šifarnika pritisnite * ili F4",
    "Mjesto isporuke",
    "Šifra komercijaliste ako se prodaja vrši preko njih.",
    "Broj dana odloženog plaćanja. Ako je avans onda stavite 0. Ovo automacki izračunava valutu (datum dospeća).",
    "Adresa isporuke",
    "Opis dokumenta",
    "Tip knjige izlaznih računa za PDV",
    "Način unosa računa u knjigu izlaznih računa (I-RAČ) za PDV",
    "PIB (MBR ili JMBR) kupca",
    "PDV registracioni broj",
    "Unesite šifru vozila koje prevozi robu.",
    "Unesite broj porudžbe koja je prethodno uneta za ovog kupca. Ostavite prazno ako se radi bez ugovorene "
    "porudžbe.",
    "",
    "Šifra kupca u glavnoj knjizi (na koga se knjiži)",
};

const QString kNeispravanPartner = QStringLiteral("Neispravna šifra poslovnog partnera, F4 za prikaz i traženje");

// Runs f whenever the watched control gets the focus.
class NaFokus : public QObject
{
public:
    NaFokus(QWidget* kontrola, std::function<void()> f) : QObject(kontrola), m_f(std::move(f))
    {
        kontrola->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            m_f();
        return false;
    }

private:
    std::function<void()> m_f;
};

QString bezRepa(const QString& t)
{
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1).isSpace())
        --n;
    return t.left(n);
}

// The row of a client-side list whose column equals the text exactly; the
// list stands on it.  A list that is missing or closed finds nothing.
bool nadjiURedu(ado::Recordset* rs, const QString& kolona, const QString& tekst)
{
    if (!rs || !rs->isOpen() || rs->recordCount() <= 0 || !rs->moveFirst())
        return false;
    for (; !rs->eof(); rs->moveNext())
        if (MojModul::NzTekst(rs->value(kolona)) == tekst)
            return true;
    return false;
}

} // namespace

void frmFaktura::poveziZaglavlje()
{
    for (int i = 0; i < 15; ++i) {
        QLineEdit* box = txtZagl[size_t(i)];
        box->setToolTip(QString::fromUtf8(kStatusZaglavlja[i]));
        new NaFokus(box, [this, i] { txtZagl_GotFocus(i); });
        connect(LeaveCheck::of(box), &LeaveCheck::validate, this, [this, i](bool* odbij) {
            if (zaglavljeUUnosu())
                *odbij = !txtZagl_Validate(i);
        });
    }
    // "*" is looked for in what the user types; the days, the book kinds
    // follow every change, the navigator's showing of a row included.
    for (int i : {1, 3})
        connect(txtZagl[size_t(i)], &QLineEdit::textEdited, this, [this, i] { txtZagl_Change(i); });
    for (int i : {4, 7, 8})
        connect(txtZagl[size_t(i)], &QLineEdit::textChanged, this, [this, i] { txtZagl_Change(i); });
    for (int i = 0; i < 2; ++i) {
        new NaFokus(mskDatum[size_t(i)], [this, i] { mskDatum_GotFocus(i); });
        connect(LeaveCheck::of(mskDatum[size_t(i)]), &LeaveCheck::validate, this, [this, i](bool* odbij) {
            if (zaglavljeUUnosu())
                *odbij = !mskDatum_Validate(i);
        });
        connect(LeaveCheck::of(cboPdv[size_t(i)]), &LeaveCheck::validate, this, [this, i](bool* odbij) {
            if (zaglavljeUUnosu())
                *odbij = !cboPdv_Validate(i);
        });
        new NaFokus(chkZagl[size_t(i)], [this, i] { chkZagl_GotFocus(i); });
    }
    cboPdv[0]->setToolTip(QStringLiteral("Tip knjige izlaznih računa (izaberite iz liste ili strelicama gore/dole)"));
    cboPdv[1]->setToolTip(QStringLiteral("Način unosa u knjigu I-RAČ"));
    if (cboPdv[0]->count() == 0)
        cboPdv[0]->addItems({QStringLiteral("0. Ne unosi se u knjigu"), QStringLiteral("1. Isporuke proizvoda i usluga"),
                             QStringLiteral("2. Primljeni avansi"), QStringLiteral("3. Vlastita potrošnja")});
    if (cboPdv[1]->count() == 0)
        cboPdv[1]->addItems({QStringLiteral("0. Ne unosi se u knjigu"), QStringLiteral("1. Oporezivo poreski obveznici"),
                             QStringLiteral("2. Oporezivo krajnja potrošnja"),
                             QStringLiteral("3. Ne podleže oporezivanju"),
                             QStringLiteral("4. Oslobođeno PDV 0% stopa")});
    for (QComboBox* c : cboPdv)
        c->setCurrentIndex(-1);
    cboPlacanje->setToolTip(QStringLiteral("Način plaćanja - izaberite sa strelicama gore dole."));
    new NaFokus(cboPlacanje, [this] { cboPlacanje_GotFocus(); });
    chkZagl[0]->setToolTip(QStringLiteral("Ako se unose cijene sa PDV obavezno uključiti"));
    chkZagl[1]->setToolTip(QStringLiteral("Ako se roba daje iz veleprodaje po maloprodajnim cenama ovde stoji marker "
                                          "(pritisnite razmak ili kliknite mišem)"));
    connect(LeaveCheck::of(chkZagl[1]), &LeaveCheck::validate, this, [this](bool* odbij) {
        if (zaglavljeUUnosu())
            *odbij = !chkZagl_Validate(1);
    });

    // The location box also serves as the list's filter, so its check runs
    // while browsing too; what it writes it writes only into a new row.
    txtObjekat->setToolTip(QStringLiteral("Šifra objekta iz koga se izdaje roba."));
    connect(txtObjekat, &QLineEdit::textEdited, this, [this] { m_unetTekstObjekta = true; });
    connect(txtObjekat, &QLineEdit::textChanged, this, [this] {
        const bool otkucano = m_unetTekstObjekta;
        m_unetTekstObjekta = false;
        if (!otkucano)
            txtObjekat_Change();
    });
    connect(LeaveCheck::of(txtObjekat), &LeaveCheck::validate, this,
            [this](bool* odbij) { *odbij = !txtObjekat_Validate(); });
    connect(LeaveCheck::of(cboObjekat), &LeaveCheck::validate, this,
            [this](bool* odbij) { *odbij = !cboObjekat_Validate(); });
}

bool frmFaktura::zaglavljeUUnosu() const
{
    return Navigator && Navigator->formMode() == RecordNavigator::EntryMode && rs0 && rs0->isOpen() && !rs0->bof()
           && !rs0->eof();
}

bool frmFaktura::noviRed() const
{
    return rs0 && rs0->isOpen() && rs0->editMode() == ado::EditMode::Add;
}

void frmFaktura::postaviPolje(const QString& kolona, const QVariant& vrednost)
{
    if (!rs0 || !rs0->isOpen() || rs0->bof() || rs0->eof() || !rs0->field(kolona).isValid())
        return;
    if (!rs0->setValue(kolona, vrednost))
        return;
    // The box of the column shows what the row holds, so the navigator's
    // save writes the same value again.
    const QVariant v = rs0->value(kolona);
    QString tekst;
    if (const auto d = MojModul::ProcitajDatum(v); (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) && d)
        tekst = d->date().toString(QStringLiteral("dd.MM.yyyy"));
    else
        tekst = MojModul::NzTekst(v);
    auto naziv = [&kolona](QWidget* w) {
        return w->property("DataField").toString().compare(kolona, Qt::CaseInsensitive) == 0;
    };
    for (QLineEdit* e : txtZagl)
        if (naziv(e))
            e->setText(tekst);
    if (kolona.compare(QLatin1String("PartnerGk"), Qt::CaseInsensitive) == 0)
        txtZagl[14]->setText(tekst);
    for (QLineEdit* e : mskDatum)
        if (naziv(e))
            e->setText(tekst);
    for (QCheckBox* c : chkZagl)
        if (naziv(c))
            c->setChecked(MojModul::NzDaNe(v));
}

// ---- focus --------------------------------------------------------------------

void frmFaktura::txtZagl_GotFocus(int Index)
{
    QLineEdit* box = txtZagl[size_t(Index)];
    app::statusText(box->toolTip());
    // A fiscalised invoice keeps the number and the customer it was
    // reported with.
    if (bFiskalizovano && (Index == 0 || Index == 1))
        box->setReadOnly(true);
    if (!box->isReadOnly())
        MojModul::OznaciTekst(box, false);
}

void frmFaktura::mskDatum_GotFocus(int Index)
{
    QLineEdit* box = mskDatum[size_t(Index)];
    box->setSelection(0, int(box->text().size()));
    if (Index == 0 && bFiskalizovano)
        box->setReadOnly(true);
}

void frmFaktura::cboPlacanje_GotFocus() { app::statusText(cboPlacanje->toolTip()); }

void frmFaktura::chkZagl_GotFocus(int Index) { app::statusText(chkZagl[size_t(Index)]->toolTip()); }

// ---- change -------------------------------------------------------------------

void frmFaktura::txtZagl_Change(int Index)
{
    QLineEdit* box = txtZagl[size_t(Index)];
    if (!box->isEnabled() || !rs0 || !rs0->isOpen() || rs0->eof())
        return;
    const QString tekst = box->text();
    switch (Index) {
    case 1:
        // The partner search of the menu; it writes the chosen code back.
        if (tekst.contains(u'*') && zaglavljeUUnosu())
            mnuSif[1]->trigger();
        break;
    case 3:
        if (tekst.contains(u'*') && zaglavljeUUnosu())
            lblPutnik_Click();
        break;
    case 4: {
        if (rs0->bof() || !zaglavljeUUnosu() || tekst.trimmed().isEmpty())
            return;
        const auto datum = MojModul::ProcitajUnetiDatum(mskDatum[0]->text());
        bool ok = false;
        const int dana = tekst.trimmed().toInt(&ok);
        if (datum && ok)
            postaviPolje(QStringLiteral("Valuta"), datum->addDays(dana));
        break;
    }
    case 7:
    case 8: {
        QComboBox* lista = cboPdv[size_t(Index - 7)];
        bool ok = true;
        const int n = tekst.trimmed().isEmpty() ? 0 : tekst.trimmed().toInt(&ok);
        // A number outside the list leaves the list as it was.
        if (ok && n >= 0 && n < lista->count())
            lista->setCurrentIndex(n);
        break;
    }
    default:
        break;
    }
}

// ---- leaving ------------------------------------------------------------------

bool frmFaktura::txtZagl_Validate(int Index)
{
    QLineEdit* box = txtZagl[size_t(Index)];
    const QString tekst = box->text();
    master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
    switch (Index) {
    case 1: {
        if (!p)
            return false;
        p->setPartner(tekst.trimmed());
        if (p->NazivPartnera().isEmpty()) {
            app::statusText(kNeispravanPartner);
            return false;
        }
        const QString sifra = p->partner();
        postaviPolje(QStringLiteral("Partner"), sifra);
        box->setText(sifra);
        const QString centrala = p->Partner2();
        lblKupac[1]->setText(centrala.isEmpty() ? p->NazivPartnera()
                                                : p->NazivPartnera() + QStringLiteral(" Knjiži se na: ") + centrala);
        txtZagl[9]->setText(p->PIB());
        txtZagl[10]->setText(p->PDVReg());
        PopustKupca = p->Popust();
        if (!p->Putnik().trimmed().isEmpty())
            postaviPolje(QStringLiteral("Putnik"), p->Putnik().trimmed());
        // What the user typed into a box is the row's value, though the
        // navigator writes it only when the row is saved.
        if (bAdresa && MojModul::NzTekst(rs0->value(QStringLiteral("Mesto"))).isEmpty()
            && txtZagl[2]->text().trimmed().isEmpty()) {
            postaviPolje(QStringLiteral("Mesto"), p->Mesto());
            postaviPolje(QStringLiteral("Adresa"), p->Adresa());
        }
        if (bPartnerGk)
            postaviPolje(QStringLiteral("PartnerGk"), centrala.isEmpty() ? sifra : centrala);
        if (noviRed())
            postaviPolje(QStringLiteral("Dana"), int(p->Rok()));
        // A row without a price list keeps it empty: only older rows have none.
        if (!lblCenovnik->isHidden() && cArt && cArt->Cenovnik() && !p->CenovnikID().isEmpty()) {
            const QVariant sada = rs0->value(QStringLiteral("CenovnikID"));
            const QString uBoksu = txtZagl[13]->text().trimmed();
            if ((!sada.isNull() || !uBoksu.isEmpty()) && (uBoksu.isEmpty() ? MojModul::NzTekst(sada) : uBoksu) != p->CenovnikID())
                postaviPolje(QStringLiteral("CenovnikID"), p->CenovnikID());
        }
        return KreditDozvoljen(sifra, MojModul::NzDatum(rs0->value(QStringLiteral("Datum"))));
    }
    case 3: {
        // With no salesman in the list there is none to pick: the box does
        // not hold the user up.
        if (!rsPutnici || !rsPutnici->isOpen() || rsPutnici->recordCount() <= 0) {
            lblPutnik->clear();
            return true;
        }
        if (!nadjiURedu(rsPutnici.get(), QStringLiteral("Putnik"), tekst)) {
            lblPutnik->setText(QStringLiteral("... Kliknite ovde za trazenje ili pritisnite *"));
            return false;
        }
        lblPutnik->setText(MojModul::NzTekst(rsPutnici->value(QStringLiteral("Ime"))));
        return true;
    }
    case 7:
    case 8: {
        postaviPolje(QStringLiteral("SaPorezom"), 1);
        if (tekst.trimmed().isEmpty() || tekst.trimmed() == QLatin1String("0"))
            postaviPolje(Index == 7 ? QStringLiteral("TipkPDV") : QStringLiteral("TipuPDV"), 1);
        return true;
    }
    case 9:
    case 10: {
        if (!p)
            return false;
        p->setPartner(txtZagl[1]->text().trimmed());
        if (p->NazivPartnera().isEmpty()) {
            app::statusText(kNeispravanPartner);
            return false;
        }
        if (Index == 9 && p->PIB() != tekst)
            p->setPIB(tekst);
        else if (Index == 10 && p->PDVReg() != tekst)
            p->setPDVReg(tekst);
        return true;
    }
    case 11: {
        if (!bVozilo)
            return true;
        const QString sifra = bezRepa(tekst);
        if (sifra.isEmpty()) {
            lblVozi->clear();
            return true;
        }
        if (!nadjiURedu(rsVozila.get(), QStringLiteral("Vozilo"), tekst)) {
            lblVozi->setText(QStringLiteral("... Neispravna šifra vozila"));
            return false;
        }
        lblVozi->setText(MojModul::NzTekst(rsVozila->value(QStringLiteral("Naziv"))));
        return true;
    }
    case 12: {
        if (tekst.isEmpty())
            return true;
        ado::Connection* con = db::runState().conBaza;
        if (!con)
            return false;
        ado::Recordset rs;
        const bool ok = rs.open(QStringLiteral("SELECT Dokument FROM PorudzbaKupca0 WHERE Dokument = ? AND Partner = ?"),
                                *con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly,
                                {tekst, txtZagl[1]->text()});
        const bool nadjena = ok && !rs.eof();
        rs.close();
        return nadjena;
    }
    default:
        return true;
    }
}

bool frmFaktura::mskDatum_Validate(int Index)
{
    const auto procitan = MojModul::ProcitajUnetiDatum(mskDatum[size_t(Index)]->text());
    if (!procitan || !procitan->isValid()) {
        app::statusText(QStringLiteral("Neispravan datum"));
        return false;
    }
    const QDate datum = *procitan;
    if (Index == 1) {
        postaviPolje(QStringLiteral("Valuta"), datum);
        const QDate racun = MojModul::NzDatum(rs0->value(QStringLiteral("Datum")));
        if (racun.isValid())
            postaviPolje(QStringLiteral("Dana"), int(racun.daysTo(datum)));
        return true;
    }
    postaviPolje(QStringLiteral("Datum"), datum);
    if (QString::number(datum.year()) != app::appState().Godina) {
        app::statusText(QStringLiteral("Niste u tekućoj godini"));
        MojModul::PrikaziPoruku(QStringLiteral("Niste u tekućoj godini"), MsgCritical, QStringLiteral("Greška kod unosa"));
        mskDatum[0]->setFocus();
        return false;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{cboPdv[0], cboPdv[1], txtZagl[7], txtZagl[8]})
        w->setEnabled(true);
    if (noviRed()) {
        // The internal transfers get their kinds when they are made.
        if (lPromena != 232 && lPromena != 235) {
            postaviPolje(QStringLiteral("TipkPDV"), 1);
            postaviPolje(QStringLiteral("TipuPDV"), 1);
        }
        postaviPolje(QStringLiteral("SaPorezom"), 1);
    }
    const QDateTime dan(datum, QTime(0, 0));
    bool ok1 = true, ok2 = true, ok3 = true;
    const Money s1 = Module1::DajStopuPdv(QStringLiteral("P1"), dan, &ok1);
    const Money s2 = Module1::DajStopuPdv(QStringLiteral("P2"), dan, &ok2);
    const Money s3 = Module1::DajStopuPdv(QStringLiteral("P5"), dan, &ok3);
    if (ok1)
        app::opcije().Stopa = s1;
    if (ok2)
        app::opcije().Stopa2 = s2;
    if (ok3)
        app::opcije().Stopa3 = s3;
    if (cArt) {
        cArt->mDod = datum;
        cArt->setTarifa(QStringLiteral("P1"));
    }
    return true;
}

bool frmFaktura::cboPdv_Validate(int Index)
{
    QComboBox* lista = cboPdv[size_t(Index)];
    const int pozicija = lista->currentIndex();
    if (pozicija >= 0 && QString::number(pozicija) != txtZagl[size_t(7 + Index)]->text())
        postaviPolje(Index == 0 ? QStringLiteral("TipkPDV") : QStringLiteral("TipuPDV"), pozicija);
    return true;
}

bool frmFaktura::chkZagl_Validate(int Index)
{
    if (Index == 1 && cboPlacanje->count() > 0)
        cboPlacanje->setCurrentIndex(std::min(chkZagl[1]->isChecked() ? 2 : 1, cboPlacanje->count() - 1));
    return true;
}

bool frmFaktura::txtZagl_KeyDown(int Index, QKeyEvent* e)
{
    if (Index != 12 || (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter))
        return false;
    IzaberiPorudzbu();
    // The order box is then left as a Tab leaves it, with its check.
    MojModul::PosaljiTab();
    return true;
}

void frmFaktura::IzaberiPorudzbu()
{
    if (txtZagl[1]->text().trimmed().isEmpty() || !txtZagl[12]->text().trimmed().isEmpty())
        return;
    const app::Ishod i = app::otvoriFormu(QStringLiteral("frmPorPart"), {txtZagl[1]->text()}, true);
    const QString dokument = i.forma ? i.forma->property("sDokument").toString() : QString();
    txtZagl[12]->setText(dokument);
    if (i.forma)
        i.forma->deleteLater();
}

// ---- location -----------------------------------------------------------------

void frmFaktura::brojPoObjektu()
{
    const bool svoj = cObjekat->BrojacObjekat();
    bool upis = false;
    qint32 broj = 0;
    const QString dokument = MojModul::DajBrojDokumenta(lPromena, svoj ? cObjekat->objekat() : QString(), *conn1, upis,
                                                        broj, rs0.get(), false, svoj ? cObjekat->Prefiks() : QString());
    // No number found leaves the one the row has: the save numbers it.
    if (!dokument.isEmpty())
        postaviPolje(QStringLiteral("Dokument"), dokument);
}

bool frmFaktura::txtObjekat_Validate()
{
    if (!rs0 || !rs0->isOpen() || !cObjekat)
        return true;
    cObjekat->setObjekat(txtObjekat->text());
    if (!cObjekat->ObjekatOk) {
        app::statusText(QStringLiteral("Neispravna sifra objekta"));
        return false;
    }
    bNabavnaCena = cObjekat->TipCeneObj == 1;
    if (cArt)
        cArt->setObjekat(txtObjekat->text());
    const bool novi = zaglavljeUUnosu() && noviRed();
    if (novi && !lblCenovnik->isHidden() && cArt && cArt->Cenovnik()
        && MojModul::NzTekst(rs0->value(QStringLiteral("CenovnikID"))).isEmpty() && txtZagl[13]->text().trimmed().isEmpty())
        postaviPolje(QStringLiteral("CenovnikID"), cObjekat->CenovnikID());
    // The list of one location follows it; a header being entered is not
    // thrown away for that.
    if ((mnuFilt[2]->isChecked() || mnuFilt[3]->isChecked()) && !zaglavljeUUnosu() && !Navigator->isBound(txtObjekat)) {
        OtvoriTabele();
        return true;
    }
    if (!novi || rs0->recordCount() <= 0)
        return true;
    if (txtObjekat->text() != cObjekat->objekat())
        cObjekat->setObjekat(txtObjekat->text());
    if (!app::opcije().BrojacObjekatPrefix)
        return true;
    brojPoObjektu();
    return true;
}

void frmFaktura::txtObjekat_Change()
{
    if (!rs0 || !rs0->isOpen() || cboObjekat->currentIndex() < 0)
        return;
    QWidget* fokus = QApplication::focusWidget();
    if (!fokus || fokus == txtObjekat || zaglavljeUUnosu())
        return;
    // A box bound to the column only follows the row the navigator shows;
    // the list is reopened for the box as a filter alone.
    if (Navigator->isBound(txtObjekat))
        return;
    if (mnuFilt[2]->isChecked() || mnuFilt[3]->isChecked())
        OtvoriTabele();
}

bool frmFaktura::cboObjekat_Validate()
{
    if (!rs0 || !rs0->isOpen() || rs0->recordCount() <= 0 || !zaglavljeUUnosu() || !noviRed()
        || !app::opcije().BrojacObjekatPrefix || !cObjekat)
        return true;
    if (txtObjekat->text() == cObjekat->objekat())
        return true;
    cObjekat->setObjekat(txtObjekat->text());
    if (cObjekat->ObjekatOk && cObjekat->BrojacObjekat())
        brojPoObjektu();
    return true;
}

} // namespace vrk::invoicing
