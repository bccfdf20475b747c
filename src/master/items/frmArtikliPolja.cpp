// The item form's field rules: the code proposal, the barcode box with its
// picture, the lists that follow the typed codes and write the user's own
// choice into the item, the supplier and producer checks, the code box's id
// assignment and duplicate test, select on focus.
#include "master/items/frmArtikli.h"

#include "core/launch/RunControls.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "core/util/FormUtilities.h"
#include "master/barcodes/BarkodSlika.h"
#include "master/items/ArtikalSifra.h"
#include "master/items/ArtikliPodaci.h"
#include "master/items/PoljeDogadjaji.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/util/SearchModule.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <cmath>
#include <limits>

namespace vrk::master {

namespace {

// Keeps the boxes, the lists and the current row of the item form in step while an item is
// entered. poveziPolja hooks the rules to the widgets; a rule then reads a box or list, writes the
// column through postavi and refreshes the partner box or list, mostly with its signals blocked so
// that one rule does not set off another. FormirajSifru is where several paths meet: the category
// box, the category list, the code box and the Insert key lead to it, and it reads the box texts,
// so a box must be filled before it is called. The rules share rs0, the navigator's form mode,
// rsKategorije and the bPrisilnaSifra flag. Checks that can refuse an entry return false and give
// the reason in the status panel.
const QString kSvetloCrvena = QStringLiteral("background-color: #FFC0C0;");
const QString kBela = QStringLiteral("background-color: white;");

void status(const QString& tekst)
{
    // Without a status panel the text is simply dropped, so the rules may report from any start-up
    // state.
    if (app::StatusPanel* p = app::statusPanel())
        p->setText(tekst);
}

QString bezZavrsnihBlankova(QString s)
{
    // Takes off only blanks at the end; leading blanks and tabs stay, unlike with trimmed().
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

// In-store codes (scale and price codes) are the shop's own: no check.
bool uProdavnici(const QString& kod)
{
    // Only the first two characters decide, so a code being typed counts as in-store from "27" on,
    // whatever its length.
    return kod.startsWith(QLatin1String("27")) || kod.startsWith(QLatin1String("28"))
           || kod.startsWith(QLatin1String("29"));
}

// The number a text begins with (digits and a "." point); 0 without one.
double brojNaPocetku(const QString& tekst)
{
    // Scans the longest numeric beginning and converts only that: "12.50 kg" gives 12.5 and
    // "1.2.3" stops at the second point and gives 1.2. A sign counts only as the first character.
    // A lone "-" or "." passes the scan but fails the conversion and gives 0.
    const QString s = tekst.trimmed();
    int kraj = 0;
    bool tacka = false;
    while (kraj < s.size()) {
        const QChar c = s.at(kraj);
        if (c.isDigit() || (kraj == 0 && (c == u'-' || c == u'+')) || (c == u'.' && !tacka)) {
            tacka = tacka || c == u'.';
            ++kraj;
        } else {
            break;
        }
    }
    bool ok = false;
    const double v = s.left(kraj).toDouble(&ok);
    return ok ? v : 0.0;
}

// Another item's id than the current one's: a new item has none yet.
QVariant drugaSifra(const QVariant& sifra)
{
    // In SQL a comparison "Sifra <> NULL" is never true, so a null id would make the duplicate
    // search find nothing. The smallest 32-bit number takes its place and lets the other items be
    // compared.
    return sifra.isNull() || !sifra.isValid() ? QVariant(qint64(std::numeric_limits<qint32>::min())) : sifra;
}

} // namespace

int frmArtikli::barkodSimbologija() const
{
    // Gives 0 while the barcode picture does not exist.
    return Barcod1 ? Barcod1->simbologija() : 0;
}

QString frmArtikli::vodeciToken(const QString& stavka)
{
    // List lines begin with their code and a blank: "18 Opis" gives "18". A line without a blank
    // gives an empty text, even if it consists of a code alone, and so does one that begins with a
    // blank; callers must be ready for the empty result.
    const int blanko = int(stavka.indexOf(u' '));
    return blanko < 0 ? QString() : stavka.left(blanko);
}

void frmArtikli::PrikaziBojuIVelicinu(bool butik)
{
    prikazi({QStringLiteral("lblBoja"), QStringLiteral("lblVelicina"), QStringLiteral("txtBoja"),
             QStringLiteral("txtVelicina"), QStringLiteral("cmdVelicine")},
            butik);
}

// ---- code proposal ------------------------------------------------------------

void frmArtikli::FormirajSifru()
{
    // A browsed item is not changed behind the navigator's back.
    if (!m_con || !naRedu() || Navigator->formMode() != RecordNavigator::EntryMode)
        return;
    // Read once before anything is written. Together with bPrisilnaSifra it decides below whether
    // a code may be proposed at all.
    const bool novi = rs0->editMode() == ado::EditMode::Add;
    const QString tekstKategorije = txt(QStringLiteral("txtKategorija"))->text();
    // Column and box are written together. With its signals blocked the box shows the value
    // without running the rules tied to its text changes.
    const auto upisi = [this](const QString& kolona, const QVariant& v, const char* box) {
        postavi(kolona, v);
        if (QLineEdit* e = txt(QLatin1String(box))) {
            const QSignalBlocker b(e);
            e->setText(v.toString());
        }
    };

    // The category's row among the level-4 categories, else the first one;
    // the save of a new item advances the counter of the row it stands on.
    if (!rsKategorije || !rsKategorije->isOpen())
        rsKategorije = artikli::otvoriKategorije(*m_con);
    if (!rsKategorije)
        return;
    // The record set is kept between calls, so the filter is set afresh and the search always
    // starts from the same level-4 rows.
    rsKategorije->clearFilter();
    rsKategorije->setFilter(QStringLiteral("Nivo = 4"));
    if (rsKategorije->recordCount() == 0)
        return;
    // Holds no value when the category text gives no number; the search is then skipped and the
    // first level-4 row is used.
    const auto broj = sifra::brojKategorije(tekstKategorije);
    rsKategorije->moveFirst();
    bool nadjena = false;
    if (broj)
        for (; !rsKategorije->eof(); rsKategorije->moveNext())
            if (rsKategorije->value(QStringLiteral("Kategorija")).toLongLong() == *broj) {
                nadjena = true;
                break;
            }
    if (!nadjena)
        rsKategorije->moveFirst();
    // Copies what the numbering needs from the row found, so the proposal functions need not read
    // the record set's position.
    sifra::KategorijaRed red;
    red.prefiks = rsKategorije->value(QStringLiteral("Prefiks"));
    red.brojac = rsKategorije->value(QStringLiteral("Brojac"));
    red.duzina = rsKategorije->value(QStringLiteral("Duzina"));
    red.autoinc = rsKategorije->value(QStringLiteral("Autoinc")).toBool();

    const app::Opcije& o = app::opcije();
    // With OpcijaSorvinaj on, a category starting with 7 leaves the Butik path: "712" is numbered
    // by its category, while "512" still gets a Butik code.
    const bool butik = o.Butik && !(o.OpcijaSorvinaj && tekstKategorije.startsWith(u'7'));
    const int duzinaSifre = app::konfiguracija().DuzinaSifre;

    // 15-character codes of goods: group, category and serial.
    if (txt(QStringLiteral("txtTip_0"))->text() < QLatin1String("1") && duzinaSifre == 15) {
        // The type was compared as text, so an empty box and "0" come here while "1" and "11" do
        // not. This branch ends the method whether or not a proposal was made: the PLU, scale
        // barcode and id steps below do not run for these items.
        const sifra::Predlog p =
            sifra::grupaIKategorija(*m_con, txt(QStringLiteral("txtTip_1"))->text(), tekstKategorije);
        if (p.uspeh)
            upisi(QStringLiteral("Artikal"), p.artikal, "txtSifra");
        return;
    }
    if (butik) {
        // An item already stored gets a new code only when the user forces it with Insert or the
        // keypad plus; a new item gets one on each call.
        if (bPrisilnaSifra || novi) {
            const sifra::Predlog p = sifra::butik(*m_con, red.prefiks);
            if (!p.uspeh)
                return;
            upisi(QStringLiteral("Artikal"), p.artikal, "txtSifra");
        }
    } else if (red.autoinc && (bPrisilnaSifra || novi)) {
        // Only a group line ending in " +" takes part in the numbering, by its place in the list;
        // -1 stands for no group.
        const int grupa = cboGrupa->currentText().endsWith(QLatin1String(" +")) ? cboGrupa->currentIndex() : -1;
        // The number passed is the one typed, or 0 without one, even when red comes from the first
        // row because no category matched.
        const sifra::Predlog p =
            sifra::poKategoriji(*m_con, red, broj.value_or(0), chkRupa->isChecked(), grupa);
        if (!p.uspeh)
            return;
        // A full category only brings a message; the proposed code is still written below.
        if (p.punaKategorija)
            showMessage(sifra::porukaPuneKategorije(), MsgInformation);
        upisi(QStringLiteral("Artikal"), p.artikal, "txtSifra");
        // With iSifarnik set, a new item's id follows its code. Only when the code yields no id,
        // and ids are not numbered automatically, is the next free one fetched.
        if (novi && iSifarnik != 0) {
            if (const auto id = sifra::sifraIzKoda(p.artikal)) {
                upisi(QStringLiteral("Sifra"), *id, "txtSifra0");
            } else if (!bSifraAutoBroj) {
                const qint32 id2 = artikli::sledeciSlobodanId(*m_con);
                // 0 means that no id was obtained. The method ends here with the code already
                // written and the id column untouched.
                if (id2 == 0)
                    return;
                upisi(QStringLiteral("Sifra"), id2, "txtSifra0");
            }
        }
    }

    // Scale items get their PLU and scale code; any item without a code
    // takes its id in the code length.
    const QVariant id = rs0->value(QStringLiteral("Sifra"));
    // The id was read after the proposals, because they may have just set it. Without an id there
    // is nothing to build the remaining codes from.
    if (app::konfiguracija().Barkod && !id.isNull()) {
        const int tip = cboTip->currentIndex();
        // Also read after the proposals, so a code given above is kept and only a still missing
        // one is made from the id.
        const bool praznaSifra = rs0->isNull(QStringLiteral("Artikal"));
        if (tip >= 1 && tip <= 3) {
            // SledeciPlu comes first because the box is filled from the row's Plu column right
            // after it.
            SledeciPlu();
            if (QLineEdit* e = txt(QStringLiteral("txtPLU"))) {
                const QSignalBlocker b(e);
                e->setText(rs0->value(QStringLiteral("Plu")).toString());
            }
            if (praznaSifra)
                upisi(QStringLiteral("Artikal"), sifra::nule(id.toLongLong(), duzinaSifre), "txtSifra");
            if (rs0->isNull(QStringLiteral("Barkod"))) {
                // Done only for a null barcode, so an existing one is never replaced. The box is
                // set without blocking its signals on purpose of the picture: txtBarkod_Change
                // runs and draws the new code.
                FormirajBarkodVage(*rs0);
                if (QLineEdit* e = txt(QStringLiteral("txtBarkod")))
                    e->setText(rs0->value(QStringLiteral("Barkod")).toString());
            }
        } else if (tip == 0 && praznaSifra) {
            upisi(QStringLiteral("Artikal"), sifra::nule(id.toLongLong(), duzinaSifre), "txtSifra");
        }
    }
    PrikaziBojuIVelicinu(butik);
}

// ---- barcode box ------------------------------------------------------------------

void frmArtikli::txtBarkod_Change()
{
    QLineEdit* box = txt(QStringLiteral("txtBarkod"));
    if (!box || !Barcod1 || !app::konfiguracija().Barkod)
        return;
    const QString tekst = box->text();
    // Leaves before anything is touched: the caption, the picture and the colour of the box stay
    // as they were.
    if (uProdavnici(tekst))
        return;
    QLabel* natpis = lbl(QStringLiteral("lblBarkod"));
    if (tekst.isEmpty()) {
        // Emptying the box writes null at once, without waiting for the box to be left. The entry
        // mode test matters because browsing to an item without a barcode empties the box too, and
        // that must not change the row.
        if (naRedu() && Navigator->formMode() == RecordNavigator::EntryMode && rs0->field(QStringLiteral("Barkod")).isValid()
            && !rs0->isNull(QStringLiteral("Barkod")))
            postavi(QStringLiteral("Barkod"), QVariant());
        box->setStyleSheet(kBela);
        if (natpis)
            natpis->clear();
        Barcod1->setCaption(QString());
        return;
    }
    // isHidden is true only for a box that was itself hidden, not for one on a page that is out of
    // view, so the picture is prepared even while another page shows.
    if (!box->isHidden())
        Barcod1->show();
    // The kind of barcode depends on the text and the Code 128 box, so it is chosen anew at each
    // change, before the caption is set and the rendered code is read.
    Barcod1->setSimbologija(BarkodSlika::simbologijaZa(tekst, chkCode128->isChecked()));
    Barcod1->setCaption(tekst);
    if (natpis)
        natpis->setText(Barcod1->renderovanKod());
    // Pink only tells the user that the rendered code differs from the typed one, as it may
    // halfway through typing. Nothing is corrected here; txtBarkod_Validate does that.
    box->setStyleSheet(Barcod1->renderovanKod() != tekst ? kSvetloCrvena : kBela);
}

void frmArtikli::txtBarkod_GotFocus()
{
    status(QStringLiteral("Barkod artikla. Ako hoćete Vaš barkod pritisnite taster Insert"));
}

bool frmArtikli::txtBarkod_Validate()
{
    QLineEdit* box = txt(QStringLiteral("txtBarkod"));
    if (!box || !Barcod1 || !naRedu())
        return true;
    QString tekst = box->text();
    if (uProdavnici(tekst))
        return true;
    // Blanks alone count as no barcode and are stored as null, not as text.
    if (bezZavrsnihBlankova(tekst).isEmpty()) {
        postavi(QStringLiteral("Barkod"), QVariant());
        box->setStyleSheet(kBela);
        return true;
    }
    Barcod1->setSimbologija(BarkodSlika::simbologijaZa(tekst, chkCode128->isChecked()));
    Barcod1->setCaption(tekst);
    // The rendered code is the measure: empty means the text cannot be drawn, a different text is
    // taken as the correction, and the same text is accepted as typed.
    const QString ispravan = Barcod1->renderovanKod();
    if (ispravan.isEmpty()) {
        if (!tekst.trimmed().isEmpty()) {
            QApplication::beep();
            status(QStringLiteral("Neispravan Barkod, ako unosite barkod mora biti ispravan"));
            box->setStyleSheet(kSvetloCrvena);
            return false;
        }
    } else if (ispravan != tekst) {
        QApplication::beep();
        status(QStringLiteral("Barkod koji ste uneli: ") + tekst + QStringLiteral(" je zamenjen ispravnim barkodom: ")
               + ispravan);
        // Row, box and local text all take the corrected code. Setting the box also redraws the
        // picture through txtBarkod_Change, and the local text must follow so that the search
        // below looks for what is stored.
        postavi(QStringLiteral("Barkod"), ispravan);
        box->setText(ispravan);
        tekst = ispravan;
    } else {
        status(QString());
    }
    // The code as stored is what another item must not have.
    if (m_con) {
        QSqlQuery q;
        q.setForwardOnly(true);
        // The item's own row is left out by its id, else saving an unchanged item would find its
        // own barcode. One hit is enough to refuse.
        if (m_con->select(q, QStringLiteral("SELECT Artikal, NazivArtikla FROM Artikli WHERE Barkod = ? AND Sifra <> ?"),
                          {tekst, drugaSifra(rs0->value(QStringLiteral("Sifra")))})
            && q.next()) {
            status(QStringLiteral("Postoji artikal sa ovim barkodom ..") + q.value(0).toString() + u' '
                   + q.value(1).toString());
            box->setStyleSheet(kSvetloCrvena);
            return false;
        }
    }
    box->setStyleSheet(kBela);
    return true;
}

// ---- lists that follow the boxes ------------------------------------------------

void frmArtikli::txtIdListe_Change(const QString& imeBoxa)
{
    QComboBox* lista = imeBoxa == QLatin1String("txtBrendID")       ? cboBrend
                       : imeBoxa == QLatin1String("txtKolekcijaID") ? cboKolekcija
                       : imeBoxa == QLatin1String("txtSezonaID")    ? cboSezona
                                                                    : nullptr;
    QLineEdit* box = txt(imeBoxa);
    // Without a current row there is no item for the list to follow.
    if (!lista || !box || !rs0 || !rs0->isOpen() || rs0->eof())
        return;
    // These three lists are matched by the id kept with each line, not by the line's text.
    // Selecting by code does not emit activated, so cboLista_Click does not write the value back.
    SearchModule::IzaberiPoItemData(lista, box->text());
}

void frmArtikli::txtListe_Change(const QString& imeBoxa)
{
    QComboBox* lista = imeBoxa == QLatin1String("txtKategorija") ? cboKategorija
                       : imeBoxa == QLatin1String("txtPodgrupa") ? cboPodgrupa
                       : imeBoxa == QLatin1String("txtTarifa")   ? cboTarifa
                                                                 : nullptr;
    QLineEdit* box = txt(imeBoxa);
    if (!lista || !box || !rs0 || !rs0->isOpen() || rs0->eof())
        return;
    const QString tekst = box->text();
    // The blank added at the end closes the code: for "1" the search text is "1 ", with which a
    // line "10 ..." does not begin. Trailing blanks are taken off first, so "1" and "1 " search
    // alike. An empty box gives -1, which clears the choice.
    const int i = tekst.isEmpty() ? -1 : SearchModule::TraziUListi(lista, bezZavrsnihBlankova(tekst) + u' ', -1, false);
    {
        const QSignalBlocker b(lista);
        lista->setCurrentIndex(i);
    }
    // The tariff list's line is the item's tariff; the other lists write
    // only on the user's own choice.
    if (lista == cboTarifa && i >= 0 && naRedu() && Navigator->formMode() == RecordNavigator::EntryMode) {
        // The tariff is written as the list line spells it, not as typed, so trailing blanks from
        // the box do not reach the row.
        const QString kod = vodeciToken(lista->itemText(i));
        if (!kod.isEmpty())
            postavi(QStringLiteral("Tarifa"), kod);
    }
}

bool frmArtikli::txtSifraKljuc_KeyDown(QKeyEvent* e)
{
    // Only the plus of the numeric keypad asks for a code; the plus of the main keyboard stays
    // ordinary text.
    const bool plus = e->key() == Qt::Key_Plus && (e->modifiers() & Qt::KeypadModifier);
    if (e->key() != Qt::Key_Insert && !plus)
        return false;
    // The flag lifts the new-item condition in FormirajSifru for this one call. It is reset here
    // because that method has many early exits; left on, later calls would renumber stored items.
    bPrisilnaSifra = true;
    FormirajSifru();
    bPrisilnaSifra = false;
    return true;
}

void frmArtikli::txtKategorija_Validate()
{
    if (txt(QStringLiteral("txtKategorija"))->text().isEmpty())
        return;
    status(QString());
    // Leaving the category box renumbers only a new item; a stored item keeps its code when its
    // category changes.
    if (naRedu() && rs0->editMode() == ado::EditMode::Add)
        FormirajSifru();
}

void frmArtikli::txtTarifa_Validate()
{
    QLineEdit* box = txt(QStringLiteral("txtTarifa"));
    // Acts only on an empty box, and needs two lines because it takes the second one, index 1, as
    // the default tariff.
    if (!box || !box->text().isEmpty() || cboTarifa->count() < 2)
        return;
    // Setting the index by code does not emit activated, so cboLista_Click does not run and the
    // tariff has to be written below.
    cboTarifa->setCurrentIndex(1);
    const QString kod = vodeciToken(cboTarifa->itemText(1));
    if (!kod.isEmpty() && naRedu() && Navigator->formMode() == RecordNavigator::EntryMode) {
        postavi(QStringLiteral("Tarifa"), kod);
        // The bound box holds the code too, so the save keeps it.
        const QSignalBlocker b(box);
        box->setText(kod);
    }
    cboTarifa->setFocus();
}

// ---- supplier and producer ----------------------------------------------------------

bool frmArtikli::txtDobavljac_Validate(int index)
{
    QLineEdit* box = txt(QStringLiteral("txtDobavljac_%1").arg(index));
    if (!box || (index != 0 && index != 1))
        return true;
    const QString tekst = box->text();
    // An empty supplier or producer is allowed.
    if (bezZavrsnihBlankova(tekst).isEmpty())
        return true;
    otvoriPartnere();
    // With no partners to compare with, any code is accepted.
    if (!rsPartneri || rsPartneri->recordCount() == 0)
        return true;
    const int kPartner = rsPartneri->field(QStringLiteral("Partner")).index();
    const int kNaziv = rsPartneri->field(QStringLiteral("NazivFirme")).index();
    // Reads the rows by number, so the current row of rsPartneri does not move. The comparison is
    // by exact text: "012" does not match "12".
    for (qint64 i = 0; i < rsPartneri->recordCount(); ++i) {
        const QVariant p = rsPartneri->valueAt(i, kPartner);
        if (p.isNull() || p.toString() != tekst)
            continue;
        const QString naziv = rsPartneri->valueAt(i, kNaziv).toString();
        // The supplier's name is only shown, whatever the mode. The producer's name is part of the
        // item, so it is written only during entry, cut to 50 characters in both the row and the
        // box.
        if (index == 0) {
            if (QLabel* l = lbl(QStringLiteral("lblDobavljac_0")))
                l->setText(naziv);
        } else if (naRedu() && Navigator->formMode() == RecordNavigator::EntryMode) {
            postavi(QStringLiteral("ProizvodjacIme"), naziv.left(50));
            if (QLineEdit* ime = txt(QStringLiteral("txtProizvodjacIme"))) {
                const QSignalBlocker b(ime);
                ime->setText(naziv.left(50));
            }
        }
        return true;
    }
    status(QStringLiteral("Pogrešna šifra ") + (index == 0 ? QStringLiteral("dobavljača ") : QStringLiteral("proizvođača "))
           + QStringLiteral(" pritisni F4 za traženje"));
    return false;
}

// ---- code box -----------------------------------------------------------------------

void frmArtikli::txtSifra_GotFocus()
{
    // Proposes a code only while the row has none, so merely entering the box never replaces a
    // code. The proposal comes before the selection, so the proposed text is what gets selected.
    if (naRedu() && rs0->isNull(QStringLiteral("Artikal")))
        FormirajSifru();
    MojModul::OznaciTekst(txt(QStringLiteral("txtSifra")), false);
}

bool frmArtikli::txtSifra_Validate()
{
    QLineEdit* box = txt(QStringLiteral("txtSifra"));
    if (!box || !naRedu() || !m_con)
        return true;
    // The decision is made in pravilaKoda from the typed text and the row's stored id and code;
    // this method only carries out the outcome.
    const sifra::IshodKoda ishod = sifra::pravilaKoda(
        *m_con, box->text(), rs0->value(QStringLiteral("Sifra")), rs0->value(QStringLiteral("Artikal")), iSifarnik != 0,
        bSifraAutoBroj, app::konfiguracija().DuzinaSifre, rs0->editMode() == ado::EditMode::Add);
    // An id or code in the outcome is written before acceptance is looked at, so it reaches the
    // row even when the entry is then refused.
    if (ishod.novaSifra.isValid()) {
        postavi(QStringLiteral("Sifra"), ishod.novaSifra);
        if (QLineEdit* s0 = txt(QStringLiteral("txtSifra0"))) {
            const QSignalBlocker b(s0);
            s0->setText(ishod.novaSifra.toString());
        }
    }
    if (!ishod.noviArtikal.isEmpty()) {
        postavi(QStringLiteral("Artikal"), ishod.noviArtikal);
        const QSignalBlocker b(box);
        box->setText(ishod.noviArtikal);
    }
    if (ishod.prihvacen)
        return true;
    QApplication::beep();
    status(ishod.poruka);
    // A duplicate also opens a message box; other refusals show only in the status panel.
    if (ishod.duplikat)
        showMessage(ishod.poruka, MsgOkOnly | MsgExclamation, QStringLiteral("Sifarnik artikala"));
    return false;
}

void frmArtikli::txtKanal_Validate()
{
    if (bKanal != 0 && naRedu())
        postavi(QStringLiteral("Kanal"), int(bKanal));
}

// ---- the lists' writes ----------------------------------------------------------------

void frmArtikli::cboLista_Click(QComboBox* lista)
{
    // An index of -1 means no line is chosen, and there is nothing to write.
    if (!lista || !naRedu() || Navigator->formMode() != RecordNavigator::EntryMode || lista->currentIndex() < 0)
        return;
    const QString stavka = lista->currentText();
    const QString token = vodeciToken(stavka);
    // The bound box shows what the list wrote, without running its own rule.
    const auto uBox = [this](const char* ime, const QString& tekst) {
        if (QLineEdit* e = txt(QLatin1String(ime))) {
            const QSignalBlocker b(e);
            e->setText(tekst);
        }
    };
    // Whole numbers below two billion in size are stored as integers, others as they are: 12.0
    // becomes 12 and 12.5 stays 12.5.
    const auto broj = [](double v) {
        return v == std::floor(v) && std::fabs(v) < 2e9 ? QVariant(qint64(v)) : QVariant(v);
    };
    if (lista == cboBrend || lista == cboKolekcija || lista == cboSezona) {
        const char* kolona = lista == cboBrend ? "BrendID" : lista == cboKolekcija ? "KolekcijaID" : "SezonaID";
        const char* box = lista == cboBrend ? "txtBrendID" : lista == cboKolekcija ? "txtKolekcijaID" : "txtSezonaID";
        // The id comes from the line's data, not its text; a line without data gives 0.
        const qint32 id = lista->currentData().toInt();
        postavi(QLatin1String(kolona), id);
        uBox(box, QString::number(id));
    } else if (lista == cboHladnjenje) {
        postavi(QStringLiteral("HladId"), broj(brojNaPocetku(token)));
    } else if (lista == cboKategorija) {
        const QVariant v = broj(brojNaPocetku(token));
        postavi(QStringLiteral("Kategorija"), v);
        uBox("txtKategorija", v.toString());
        // Must follow the write to the box: the proposal reads the category from txtKategorija and
        // would otherwise number by the previous one.
        cboKategorija_Validate();
    } else if (lista == cboPodgrupa) {
        // An empty token is written too, which clears the subgroup; the tariff and the group below
        // ignore an empty one.
        postavi(QStringLiteral("Podgrupa"), token);
        uBox("txtPodgrupa", token);
    } else if (lista == cboTarifa) {
        if (!token.isEmpty()) {
            postavi(QStringLiteral("Tarifa"), token);
            uBox("txtTarifa", token);
        }
    } else if (lista == cboGrupa) {
        cboGrupa_Validate();
    } else if (lista == cboTip) {
        cboTip_Validate();
    }
}

void frmArtikli::cboGrupa_Validate()
{
    if (!naRedu() || Navigator->formMode() != RecordNavigator::EntryMode)
        return;
    const QString token = vodeciToken(cboGrupa->currentText());
    if (token.isEmpty())
        return;
    postavi(QStringLiteral("Grupa"), token);
    if (QLineEdit* e = txt(QStringLiteral("txtTip_1"))) {
        const QSignalBlocker b(e);
        e->setText(token);
    }
}

void frmArtikli::cboTip_Validate()
{
    if (!naRedu() || Navigator->formMode() != RecordNavigator::EntryMode || cboTip->currentIndex() < 0)
        return;
    const double v = brojNaPocetku(vodeciToken(cboTip->currentText()));
    // Checked before the cast, because converting a double outside the range of a 16-bit integer
    // is undefined.
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return;
    // "3 Opis" gives 3. A fraction is rounded, with halves going to the even number in the default
    // rounding mode, so 2.5 gives 2.
    const qint16 tip = qint16(std::nearbyint(v));
    // The column depends on the table: bImaTipPr was set at opening from the columns found.
    postavi(bImaTipPr ? QStringLiteral("TipPr") : QStringLiteral("Tip"), int(tip));
    if (QLineEdit* e = txt(QStringLiteral("txtTip_0"))) {
        const QSignalBlocker b(e);
        e->setText(QString::number(tip));
    }
}

void frmArtikli::cboKategorija_Validate()
{
    // A list line ending in " +" marks a category that numbers its items. A stored item is not
    // renumbered by choosing one.
    if (cboKategorija->currentText().endsWith(QLatin1String(" +")) && naRedu()
        && rs0->editMode() == ado::EditMode::Add)
        FormirajSifru();
}

void frmArtikli::cmdKnjige_Click()
{
    for (int i = 0; i < tbsOpcije->count(); ++i)
        if (tbsOpcije->tabData(i).toString() == QLatin1String("Opis"))
            tbsOpcije->setCurrentIndex(i);
    QLineEdit* pisac = txt(QStringLiteral("txtKnjiga_0"));
    // isEnabled is also false when a parent is disabled, and izaberiTab disables the pages it
    // hides, so the tab is chosen before this test.
    if (pisac && pisac->isEnabled())
        pisac->setFocus();
}

// ---- wiring ---------------------------------------------------------------------------

void frmArtikli::poveziPolja()
{
    // Asks the navigator at the moment of the event, so the answer follows each change between
    // browsing and entry.
    const auto uUnosu = [this] { return Navigator->formMode() == RecordNavigator::EntryMode; };
    // Select on focus.
    for (auto it = m_kontrole.cbegin(); it != m_kontrole.cend(); ++it) {
        const QString& ime = it.key();
        auto* e = qobject_cast<QLineEdit*>(it.value());
        if (!e)
            continue;
        if (ime.startsWith(QLatin1String("txtArt_")) || ime.startsWith(QLatin1String("txtDobavljac_"))
            || ime.startsWith(QLatin1String("txtCena_")) || ime == QLatin1String("txtKategorija")
            || ime == QLatin1String("txtTarifa")) {
            auto* d = new PoljeDogadjaji(e, uUnosu);
            // The selection waits for the next turn of the event loop, since the mouse press that
            // brings the focus would place the cursor and undo it. With the box as context, the
            // timer is dropped if the box is destroyed first.
            d->naFokus = [e] { QTimer::singleShot(0, e, [e] { MojModul::OznaciTekst(e, false); }); };
        }
    }

    QLineEdit* barkod = txt(QStringLiteral("txtBarkod"));
    // Every text change passes here, from typing as well as from showing another row, which is why
    // txtBarkod_Change tests the mode before it writes.
    connect(barkod, &QLineEdit::textChanged, this, [this] { txtBarkod_Change(); });
    (new PoljeDogadjaji(barkod, uUnosu))->naFokus = [this] { txtBarkod_GotFocus(); };
    // The Code 128 box changes the kind of barcode for the same text, so the picture is drawn
    // again.
    connect(chkCode128, &QCheckBox::toggled, this, [this] { txtBarkod_Change(); });

    for (const char* ime : {"txtBrendID", "txtKolekcijaID", "txtSezonaID"})
        connect(txt(QLatin1String(ime)), &QLineEdit::textChanged, this,
                [this, ime] { txtIdListe_Change(QLatin1String(ime)); });
    for (const char* ime : {"txtKategorija", "txtPodgrupa", "txtTarifa"})
        connect(txt(QLatin1String(ime)), &QLineEdit::textChanged, this,
                [this, ime] { txtListe_Change(QLatin1String(ime)); });

    auto* kat = new PoljeDogadjaji(txt(QStringLiteral("txtKategorija")), uUnosu);
    kat->naTaster = [this](QKeyEvent* e) { return txtSifraKljuc_KeyDown(e); };
    kat->naIzlaz = [this] {
        // The category rule never refuses, hence the constant true; the code box below hands on
        // its own verdict.
        txtKategorija_Validate();
        return true;
    };
    auto* sif = new PoljeDogadjaji(txt(QStringLiteral("txtSifra")), uUnosu);
    sif->naFokus = [this] { txtSifra_GotFocus(); };
    sif->naTaster = [this](QKeyEvent* e) { return txtSifraKljuc_KeyDown(e); };
    sif->naIzlaz = [this] { return txtSifra_Validate(); };
    (new PoljeDogadjaji(txt(QStringLiteral("txtTarifa")), uUnosu))->naIzlaz = [this] {
        txtTarifa_Validate();
        return true;
    };
    for (int i : {0, 1})
        (new PoljeDogadjaji(txt(QStringLiteral("txtDobavljac_%1").arg(i)), uUnosu))->naIzlaz = [this, i] {
            return txtDobavljac_Validate(i);
        };
    // What the user types into the channel box is a byte or "0"; the text a
    // row brings is only read.
    connect(txt(QStringLiteral("txtArt_10")), &QLineEdit::textEdited, this, [this](const QString& tekst) {
        // textEdited comes only from the user's typing, so the setText below does not call this
        // again. 255 stays, while 256, letters or an emptied box become "0".
        bool broj = false;
        const double v = tekst.trimmed().toDouble(&broj);
        if (!broj || v >= 256)
            txt(QStringLiteral("txtArt_10"))->setText(QStringLiteral("0"));
    });
    (new PoljeDogadjaji(txt(QStringLiteral("txtArt_10")), uUnosu))->naIzlaz = [this] {
        txtKanal_Validate();
        return true;
    };

    // Leaving the category list on a numbering category proposes the new
    // item's code, as leaving the category box does.
    (new PoljeDogadjaji(cboKategorija, uUnosu))->naIzlaz = [this] {
        // The item was already numbered if the line was picked by hand; this also covers a choice
        // reached without activated, and renumbers a new item under the same " +" condition.
        cboKategorija_Validate();
        return true;
    };

    // activated comes only from the user's own choice, never from the
    // record display setting a list by code.
    for (QComboBox* c : {cboBrend, cboKolekcija, cboSezona, cboHladnjenje, cboKategorija, cboPodgrupa, cboTarifa,
                         cboGrupa, cboTip})
        connect(c, &QComboBox::activated, this, [this, c] { cboLista_Click(c); });
}

} // namespace vrk::master
