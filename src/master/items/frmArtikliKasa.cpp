// The item form's till names, PLU numbers and in-store scale barcodes: the
// menu commands and buttons that reach the rules of ArtikliKasa.

#include "master/items/frmArtikli.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "db/BitString.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "master/items/ArtikalNabavnaCena.h"
#include "master/items/clsArtikal.h"
#include "core/settings/Konfiguracija.h"
#include "master/barcodes/frmBarkodUnos.h"
#include "master/barcodes/modBarKod.h"
#include "master/items/frmArtSlike.h"
#include "master/items/PoljeDogadjaji.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QCheckBox>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <cmath>

namespace vrk::master {

namespace {

// Restores the pointer however the run ends.
struct PokazivacCekanja
{
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. Tying the pair
    // to a scope keeps them balanced on an early return or an exception too.
    PokazivacCekanja() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~PokazivacCekanja() { QGuiApplication::restoreOverrideCursor(); }
};

// The Down key in the subgroup box opens the explorer.
class StrelicaDole : public QObject
{
public:
    // The filter only stores the action; it watches nothing until the caller passes it to
    // installEventFilter. The parent given here decides when it is deleted.
    StrelicaDole(QObject* roditelj, std::function<void()> akcija) : QObject(roditelj), m_akcija(std::move(akcija)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Only a plain Down counts. With Shift, Ctrl or Alt held, the key goes on to the box as
        // usual.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down
            && static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier) {
            m_akcija();
            // True ends the event here, so the box does not also handle the key that opened the
            // explorer.
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_akcija;
};

// Ctrl+F toggles the grid's filter bar; the key still reaches the grid.
class CtrlF : public QObject
{
public:
    CtrlF(QObject* roditelj, std::function<void()> akcija) : QObject(roditelj), m_akcija(std::move(akcija)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            // The modifiers are compared for equality, so Ctrl+Shift+F does not toggle the bar.
            if (k->key() == Qt::Key_F && k->modifiers() == Qt::ControlModifier)
                m_akcija();
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_akcija;
};

// A box's leave rule while an item is entered: a refused leave takes the
// focus back to the box.  Insert released in the box runs its own action.
class PravilaPolja : public QObject
{
public:
    // provera returns true when the focus may leave. insert may be left out, and then the Insert
    // key is not looked at. The box becomes the parent, so the filter is deleted with it and
    // nobody has to keep the pointer returned by new.
    PravilaPolja(QLineEdit* box, const RecordNavigator* nav, std::function<bool()> provera,
                 std::function<void()> insert = {})
        : QObject(box), m_nav(nav), m_provera(std::move(provera)), m_insert(std::move(insert))
    {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The constructor accepts only a QLineEdit as parent, which is what makes this cast valid.
        // Moving the filter to another parent would break it.
        auto* box = static_cast<QLineEdit*>(parent());
        // This runs in any form mode, not just during entry, so the action itself must check that
        // there is a current row. The event still goes on to the box afterwards.
        if (e->type() == QEvent::KeyRelease && m_insert && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Insert)
            m_insert();
        if (e->type() == QEvent::FocusOut && m_nav->formMode() == RecordNavigator::EntryMode) {
            // A context menu or a switch to another window also takes the focus, but the user has
            // not finished with the box, so neither runs the check. The check stands last in the
            // condition because it has effects of its own: it writes status texts, colours the box
            // and may fill the till name.
            const auto razlog = static_cast<QFocusEvent*>(e)->reason();
            // The mark tells the box's focus rule that this is no new arrival.
            if (razlog != Qt::PopupFocusReason && razlog != Qt::ActiveWindowFocusReason && !m_provera())
                QTimer::singleShot(0, box, [box] {
                    // The zero timer runs this after the present focus change has ended; taking
                    // the focus back inside FocusOut would collide with the widget that is just
                    // receiving it. With the box as context, the call is dropped if the box is
                    // destroyed first. The mark is set before setFocus because FocusIn can arrive
                    // during that call.
                    box->setProperty(kVracenFokus, true);
                    box->setFocus();
                });
        }
        return QObject::eventFilter(o, e);
    }

private:
    const RecordNavigator* m_nav;
    std::function<bool()> m_provera;
    std::function<void()> m_insert;
};

// The two duplicate checks below share these colours: light red when another item holds the value,
// white once the value is accepted.
const QString kSvetloCrvena = QStringLiteral("background-color: #FFC0C0;");
const QString kBela = QStringLiteral("background-color: white;");

// Without a status panel the text is dropped, so callers need no test of their own.
void status(const QString& tekst)
{
    if (app::StatusPanel* p = app::statusPanel())
        p->setText(tekst);
}

// Another item's id than the current one's: a new item has none yet.
QVariant drugaSifra(const QVariant& sifra)
{
    // In SQL a comparison with NULL is never true, so "Sifra <> NULL" would hide every duplicate
    // from a new item. The smallest 32-bit number, -2147483648, is bound instead; it differs from
    // any ordinary id, so all the rows are compared.
    return sifra.isNull() || !sifra.isValid() ? QVariant(qint64(std::numeric_limits<qint32>::min())) : sifra;
}

} // namespace

// False makes PravilaPolja bring the focus back. Only an empty name or one made of blanks is
// refused; a form without the box counts as accepted.
bool frmArtikli::txtNaziv_Validate()
{
    QLineEdit* box = txt(QStringLiteral("txtNaziv"));
    if (!box)
        return true;
    if (box->text().trimmed().isEmpty()) {
        status(QStringLiteral("Naziv artikla se mora uneti"));
        return false;
    }
    // The till name follows the item name only while a new item is being added. On a saved item
    // this would replace a till name that may have been entered separately.
    if (app::prekidaci().Supermarket && naRedu() && rs0->editMode() == ado::EditMode::Add) {
        // Zero asks NazivZaKasu to take the width from the definition of the NazivKasa column.
        int sirina = 0;
        const QString naziv = NazivZaKasu(box->text(), sirina, QString());
        postavi(QStringLiteral("NazivKasa"), naziv);
        if (QLineEdit* k = txt(QStringLiteral("txtNazivKasa")))
            k->setText(naziv);
    }
    return true;
}

// The check asks the database and not the loaded list, so rows outside the list count too. The
// item's own id is excluded, since a saved item would otherwise be refused for its own till name.
bool frmArtikli::txtNazivKasa_Validate()
{
    QLineEdit* box = txt(QStringLiteral("txtNazivKasa"));
    if (!box || !m_con)
        return true;
    // An empty till name is refused too when another item has it.
    const QVariant sifra = naRedu() ? rs0->value(QStringLiteral("Sifra")) : QVariant();
    QSqlQuery q;
    q.setForwardOnly(true);
    if (m_con->select(q, QStringLiteral("SELECT Artikal, NazivArtikla FROM Artikli WHERE NazivKasa = ? AND Sifra <> ?"),
                      {box->text(), drugaSifra(sifra)})
        && q.next()) {
        status(QStringLiteral("Postoji artikal sa ovim nazivom za kasu ..") + q.value(0).toString() + u' '
               + q.value(1).toString());
        QApplication::beep();
        QApplication::beep();
        box->setStyleSheet(kSvetloCrvena);
        return false;
    }
    box->setStyleSheet(kBela);
    status(QString());
    return true;
}

// Empty text and a single 0 both mean that the item has no number. They skip the range and the
// duplicate check, so many items may have them at once.
bool frmArtikli::txtPluFp_Validate()
{
    QLineEdit* box = txt(QStringLiteral("txtPluFp"));
    if (!box || !m_con)
        return true;
    QString tekst = box->text();
    while (tekst.endsWith(u' '))
        tekst.chop(1);
    if (tekst.isEmpty() || tekst == QLatin1String("0"))
        return true;
    bool broj = false;
    // A comma is turned into a point so that the C locale can read it: "12,4" becomes 12.4 and
    // then 12. Text that is not a number leaves broj false and is refused below.
    const double v = QLocale::c().toDouble(QString(tekst).replace(u',', u'.').trimmed(), &broj);
    // Rounding comes before the range test, so 0.5 becomes 0 and is refused, 1.5 and 2.5 both
    // become 2, and 60000.4 passes as 60000.
    const double ceo = broj ? std::nearbyint(v) : 0;   // half to even in the default rounding mode
    if (!broj || ceo < 1 || ceo > 60000) {
        status(QStringLiteral("Plu za Fiskalni štampač mora biti broj veći od 1 a manji od 60000"));
        return false;
    }
    const QVariant sifra = naRedu() ? rs0->value(QStringLiteral("Sifra")) : QVariant();
    QSqlQuery q;
    q.setForwardOnly(true);
    if (m_con->select(q, QStringLiteral("SELECT Artikal, NazivArtikla FROM Artikli WHERE PluFp = ? AND Sifra <> ?"),
                      {qint64(ceo), drugaSifra(sifra)})
        && q.next()) {
        status(QStringLiteral("Postoji artikal sa ovim PLU-om za FP..") + q.value(0).toString() + u' '
               + q.value(1).toString());
        box->setStyleSheet(kSvetloCrvena);
        return false;
    }
    box->setStyleSheet(kBela);
    return true;
}

// Two kinds of code are made here. Types 1 to 3, with barcodes switched on, get a scale code,
// which may replace the one already in the row. Any other item gets a code built from its id, and
// only while its box is empty.
void frmArtikli::txtBarkod_Insert()
{
    if (!naRedu() || !cboTip)
        return;
    const int tip = cboTip->currentIndex();
    if (tip >= 1 && tip <= 3 && app::konfiguracija().Barkod) {
        // The PLU is settled before the scale code is formed, because the code is made from the
        // row as it stands. A null or zero PLU is replaced by the next one first.
        const QVariant plu = rs0->value(QStringLiteral("Plu"));
        if (plu.isNull() || plu.toLongLong() == 0)
            SledeciPlu();
        FormirajBarkodVage(*rs0);
    } else {
        QLineEdit* box = txt(QStringLiteral("txtBarkod"));
        if (box && !box->text().isEmpty())
            return;
        // A fixed 60, the id padded to eight digits and four zeros are cut to twelve characters.
        // Id 123 gives 60, 00000123 and 0000, which becomes 600000012300. An id of nine or ten
        // digits is kept whole and takes the place of trailing zeros.
        const qint64 sifra = rs0->value(QStringLiteral("Sifra")).toLongLong();
        const QString telo = (QStringLiteral("60") + QStringLiteral("%1").arg(sifra, 8, 10, QChar(u'0'))
                              + QStringLiteral("0000"))
                                 .left(12);
        // A negative id puts a minus sign into the text. The pattern stops it before a check digit
        // is worked out, and the barcode stays empty.
        static const QRegularExpression cifre(QStringLiteral("^[0-9]{12}$"));
        if (!cifre.match(telo).hasMatch())
            return;
        postavi(QStringLiteral("Barkod"), telo + modBarKod::KontrolnaCifra(telo));
    }
    // The bound box shows what the row now holds.
    if (QLineEdit* box = txt(QStringLiteral("txtBarkod")))
        box->setText(rs0->value(QStringLiteral("Barkod")).toString());
}

void frmArtikli::cmdTrazi0_Click()
{
    if (!rs0 || !rs0->isOpen())
        return;
    // A pending change of a new or an existing item ends the command here, before the other form
    // is opened.
    if (rs0->editMode() != ado::EditMode::None) {
        showMessage(QStringLiteral("Dodatne barkodove možete unositi tek kad upišete trenutne izmene na ovom artiklu. "
                                   "Pritisnite dugme UPIS pa onda ponovo pritisnite dugme za unos dodtnih barkodova. "
                                   "Izvinite ali ovako mora :)"),
                    MsgOkOnly);
        return;
    }
    // The position is noted before the other form opens and set again when the call returns, so
    // the user is back on the same item even if rs0 was moved meanwhile.
    const auto oznaka = rs0->bookmark();
    const auto tekst = [this](const char* ime) {
        const QLineEdit* e = txt(QLatin1String(ime));
        return e ? e->text() : QString();
    };
    app::pokusajFormu(QStringLiteral("frmArt3x"), {tekst("txtSifra"), tekst("txtBarkod"), tekst("txtNaziv")}, true);
    rs0->setBookmark(oznaka);
}

void frmArtikli::cmdStanje_Click()
{
    // Only a saved item has a balance.
    if (!naRedu())
        return;
    const QVariant sifra = rs0->value(QStringLiteral("Sifra"));
    const QString artikal = rs0->value(QStringLiteral("Artikal")).toString();
    const QString naziv = rs0->value(QStringLiteral("NazivArtikla")).toString();
    // An item being added may have no id yet. The balance form is given all three values, so the
    // button does nothing while one of them is missing.
    if (sifra.isNull() || sifra.toString().isEmpty() || artikal.isEmpty() || naziv.isEmpty())
        return;
    app::pokusajFormu(QStringLiteral("frmArtikliStanje"), {sifra.toInt(), artikal, naziv}, true);
}

void frmArtikli::cmdVelicine_Click()
{
    if (!naRedu())
        return;
    app::pokusajFormu(QStringLiteral("frmVelicine"),
                      {rs0->value(QStringLiteral("Sifra")).toString(), rs0->value(QStringLiteral("TipVelicine")).toString()},
                      true);
}

void frmArtikli::cmdExtra_Click()
{
    // popup returns at once, without waiting for a choice; the commands run later, from the
    // signals of the menu's actions.
    if (!mnuArtikal || !cmdExtra)
        return;
    // Its left edge at the button's, its top just below the button (30 twips, 2 pixels).
    mnuArtikal->popup(cmdExtra->mapToGlobal(QPoint(0, cmdExtra->height() + 2)));
}

// Each double click flips the grid between read-only and direct changes. The grid's own flag is
// the only record of the state, and the window title follows it.
void frmArtikli::grid_DblClick()
{
    if (!m_grid)
        return;
    const bool dozvoljeno = !m_grid->allowUpdate();
    m_grid->setAllowUpdate(dozvoljeno);
    if (dozvoljeno) {
        // The lock is set at each opening, so the first column stays read-only while the others
        // accept changes.
        if (DataGridColumn* prva = m_grid->column(0))
            prva->setLocked(true);
        setWindowTitle(QStringLiteral("Artikli - dozvoljene izmene direktno u tabeli"));
    } else {
        setWindowTitle(QStringLiteral("Artikli"));
    }
}

void frmArtikli::grid_FilterBar()
{
    if (m_grid)
        m_grid->setFilterBar(!m_grid->filterBar());
}

void frmArtikli::mnuCenovnik_Click()
{
    const QLineEdit* sifra = txt(QStringLiteral("txtSifra"));
    // The code is taken from the box and not from the row, so the price list opens for what the
    // user sees.
    app::pokusajFormu(QStringLiteral("frmCenovnik"), {sifra ? sifra->text() : QString()}, true);
}

// The index picks both the box and the column: 0 is Cena, 1 is FakCena and 2 is Rabat. A blank box
// is stored as 0 for each of them. Only index 2 goes on to derive NabCena, from the price, the
// rate of the tariff and the rebate.
void frmArtikli::txtCena_Validate(int index)
{
    if (!naRedu() || Navigator->formMode() == RecordNavigator::BrowseMode)
        return;
    static const char* const kolone[3] = {"Cena", "FakCena", "Rabat"};
    QLineEdit* box = txt(QStringLiteral("txtCena_%1").arg(index));
    if (!box || index < 0 || index > 2)
        return;
    const QString tekst = box->text();
    if (tekst.trimmed().isEmpty()) {
        // The bound box shows the 0 too, so the save does not write it empty.
        postavi(QLatin1String(kolone[index]), 0);
        box->setText(QStringLiteral("0"));
        return;
    }
    if (index != 2)
        return;
    // Both amounts are rounded to two decimals before they are used. A rebate of zero or less
    // leaves NabCena as it is.
    const Money rabat = MojModul::ZaokruziIznos(QVariant(tekst), 2);
    if (rabat <= Money())
        return;
    const QLineEdit* cenaBox = txt(QStringLiteral("txtCena_0"));
    const Money cena = MojModul::ZaokruziIznos(QVariant(cenaBox ? cenaBox->text() : QString()), 2);
    clsArtikal* a = cArtikal();
    if (!a)
        return;
    const QLineEdit* tarifa = txt(QStringLiteral("txtTarifa"));
    // The tariff must be set first, because StopaZb is read from the same object right after it. A
    // float rate of 7.7 widened to double is about 7.6999998; printed with seven significant
    // digits it is 7.7 again.
    a->setTarifa(tarifa ? tarifa->text() : QString());
    // The rate as its decimal text: a float rate of 7.5 or 21 is exact, and
    // the text keeps its digits out of binary fractions.
    const Money stopa = Money::parse(QString::number(double(a->StopaZb()), 'g', 7)).value_or(Money());
    postavi(QStringLiteral("NabCena"), artikli::nabavnaIzRabata(cena, stopa, rabat).toDouble());
}

void frmArtikli::IzaberiPodgrupu()
{
    QLineEdit* box = txt(QStringLiteral("txtPodgrupa"));
    const QString sada = box ? box->text() : QString();
    // The year is compared as text, which orders four-digit years as numbers would: "2012" opens
    // frmArtPodgrupe, "2013" opens frmArtRobneGrupe.
    const QString ime = app::appState().Godina < QLatin1String("2013") ? QStringLiteral("frmArtPodgrupe")
                                                                       : QStringLiteral("frmArtRobneGrupe");
    // The explorer hands the chosen code back through this object.
    QObject povratak;
    // The property starts with the present code, so closing the form without a choice changes
    // nothing. povratak lives on the stack, so the opened form must have finished with it when
    // otvoriFormu returns.
    povratak.setProperty("Podgrupa", sada);
    app::otvoriFormu(ime, {sada, QVariant::fromValue<QObject*>(&povratak)}, true);
    // While browsing, the explorer can be opened for a look, but the choice is not taken over.
    if (Navigator->formMode() == RecordNavigator::BrowseMode)
        return;
    const QString izabrana = povratak.property("Podgrupa").toString();
    if (izabrana != sada && naRedu()) {
        postavi(QStringLiteral("Podgrupa"), izabrana);
        if (box)
            box->setText(izabrana);
    }
}

void frmArtikli::PrikaziSliku()
{
    if (!naRedu())
        return;
    frmArtSlike slike(this);
    slike.Prikaz(rs0->value(QStringLiteral("Sifra")).toInt(), rs0);
}

// iSirina works both ways: 0 asks for the defined size of NazivKasa, which the caller then finds
// in it, and any other value is used as given. If the row set has no such column, it stays 0.
// Without a connection the result is a null string.
QString frmArtikli::NazivZaKasu(const QString& sNaziv, int& iSirina, const QString& sPrefiks)
{
    if (iSirina == 0 && rs0 && rs0->field(QStringLiteral("NazivKasa")).isValid())
        iSirina = rs0->field(QStringLiteral("NazivKasa")).definedSize();
    if (!m_con)
        return QString();
    const QVariant sifra = naRedu() ? rs0->value(QStringLiteral("Sifra")) : QVariant();
    return kasa::nazivZaKasu(*m_con, sNaziv, iSirina, sPrefiks, sifra);
}

void frmArtikli::PrepisPlu()
{
    if (!m_con)
        return;
    int sirina = 0;
    if (rs0 && rs0->field(QStringLiteral("NazivKasa")).isValid())
        sirina = rs0->field(QStringLiteral("NazivKasa")).definedSize();
    QString greska;
    bool uspeh = false;
    {
        // The inner block ends the wait pointer before either of the messages below is shown.
        PokazivacCekanja cekanje;
        uspeh = kasa::prepisPlu(*m_con, sirina, &greska);
    }
    if (!uspeh) {
        MojModul::PrijaviGresku(QStringLiteral("frmArtikli.PrepisPlu"), 0, greska, true, true, m_con);
        return;
    }
    // The form shows the new names at once: its list is read again, back on
    // the item it stood on, unless an item is being changed.
    if (naRedu() && rs0->editMode() == ado::EditMode::None && rs0->pendingCount() == 0) {
        // Reading the list again loses the position, so the id is noted first and then looked up
        // among the new rows.
        const QVariant sifra = rs0->value(QStringLiteral("Sifra"));
        if (rs0->requery() && rs0->recordCount() > 0) {
            const int kolona = rs0->field(QStringLiteral("Sifra")).index();
            bool nadjen = false;
            // valueAt counts rows from 0 and setAbsolutePosition from 1, so row 0 is position 1.
            // The loop stops at the first match to which the move succeeds.
            for (qint64 i = 0; i < rs0->recordCount() && !nadjen; ++i)
                nadjen = rs0->valueAt(i, kolona) == sifra && rs0->setAbsolutePosition(i + 1);
            // The item may be gone from the list by now; the form then stands on the first row.
            if (!nadjen)
                rs0->moveFirst();
        }
    }
    showMessage(QStringLiteral("Završen upis naziva za kasu"), MsgOkOnly);
}

void frmArtikli::UnosBarkodova()
{
    frmBarkodUnos dlg(this);
    dlg.Prikaz(rs0, QString());
}

// The type selected in the list, not the one stored in the row, decides which number is fetched.
// An invalid result leaves both the row and the box unchanged.
void frmArtikli::SledeciPlu()
{
    if (!m_con || !naRedu() || !cboTip)
        return;
    const QVariant v = kasa::sledeciPlu(*m_con, cboTip->currentIndex());
    if (!v.isValid())
        return;
    postavi(QStringLiteral("Plu"), v);
    // The bound box shows the new number (and the save keeps it).
    if (QLineEdit* e = txt(QStringLiteral("txtPLU"))) {
        // The row already has the number, so the box's signals are held back while its text is
        // brought in line.
        const QSignalBlocker b(e);
        e->setText(v.toString());
    }
}

void frmArtikli::SledeciPluFp()
{
    if (!m_con || !naRedu())
        return;
    // Unlike in SledeciPlu, the item type is not passed, so this number does not depend on it.
    const QVariant v = kasa::sledeciPluFp(*m_con);
    if (!v.isValid())
        return;
    postavi(QStringLiteral("PluFp"), v);
    if (QLineEdit* e = txt(QStringLiteral("txtPluFp"))) {
        const QSignalBlocker b(e);
        e->setText(v.toString());
    }
}

void frmArtikli::FormirajBarkodVage(ado::Recordset& rs)
{
    // The settings are read again at each call, so a changed setting applies to the next code
    // without reopening the form.
    m_vaga.ucitaj();
    if (!rs.isOpen() || rs.bof() || rs.eof())
        return;
    const QString polje = m_vaga.polje.trimmed();
    // A setting that names no column of the item forms no code.
    if (!rs.field(polje).isValid() || (m_con && !kasa::jeKolonaArtikla(*m_con, polje)))
        return;
    // There are more outcomes than a finished code. BezIzvora reports that the source value is
    // missing, Formiran stores the code, and any other outcome leaves the barcode as it was.
    const kasa::BarkodVage b = kasa::formirajBarkod(m_vaga, rs.value(polje), rs.value(QStringLiteral("Tip")));
    if (b.ishod == kasa::BarkodVage::BezIzvora) {
        if (app::StatusPanel* p = app::statusPanel())
            p->setText(kasa::porukaBezIzvora());
        return;
    }
    if (b.ishod == kasa::BarkodVage::Formiran)
        rs.setValue(QStringLiteral("Barkod"), b.barkod);
}

void frmArtikli::UpisBarkodovaZaVage()
{
    if (!m_con)
        return;
    // Every scale item's barcode is rewritten: the right to change the item
    // master is asked first.
    if (!app::prava().PravoSuperuser && !app::imaPravo(QStringLiteral("Artikli"), 4)) {
        showMessage(QStringLiteral("Nemate pravo izmene šifarnika artikala."), MsgExclamation);
        return;
    }
    // Refused items are gathered during the run and shown after it, so no message box interrupts
    // the writing. If the run fails, the error is reported and this list is not shown.
    QStringList odbijeni;
    QString greska;
    bool uspeh = false;
    {
        PokazivacCekanja cekanje;
        uspeh = kasa::upisBarkodovaZaVage(
            *m_con, m_vaga,
            [&](const QString& artikal, const QString& naziv) { odbijeni << kasa::porukaDuplikata(artikal, naziv); },
            &greska);
    }
    if (!uspeh) {
        MojModul::PrijaviGresku(QStringLiteral("frmArtikli.UpisBarkodovaZaVage"), 0, greska, true, true, m_con);
        return;
    }
    for (const QString& poruka : odbijeni)
        showMessage(poruka, MsgCritical);
    showMessage(QStringLiteral("Zavrseno formiranje barkodova za vage"), MsgInformation);
}

// Text that does not fit a byte becomes 0: " 5 " gives 5, while "256", "-1" and an empty text give
// 0.
quint8 frmArtikli::kanalIzTeksta(const QString& tekst)
{
    bool ok = false;
    const int v = tekst.trimmed().toInt(&ok);
    return ok && v >= 0 && v <= 255 ? quint8(v) : quint8(0);
}

void frmArtikli::KanalIzPolja()
{
    bKanal = 0;
    QString bitovi;
    // Each digit goes in front of the earlier ones, so box 0 ends up on the right as the lowest
    // bit. Boxes 0 and 2 checked give 00000101, which is 5. A missing box counts as 0.
    for (int i = 0; i < 8; ++i) {
        auto* c = findChild<QCheckBox*>(QStringLiteral("chkKanal_%1").arg(i));
        bitovi.prepend(c && c->checkState() != Qt::Unchecked ? u'1' : u'0');
    }
    if (QLabel* l = lbl(QStringLiteral("lblKanal_0")))
        l->setText(bitovi);
    bKanal = ModSQLBuild::BinarniUBroj(bitovi);
    if (QLabel* l = lbl(QStringLiteral("lblKanal_1")))
        l->setText(QString::number(bKanal));
}

// The reverse of KanalIzPolja: bKanal must be set before the call, and both labels and the check
// boxes are drawn from it.
void frmArtikli::KanalUPolja()
{
    if (QLabel* l = lbl(QStringLiteral("lblKanal_1")))
        l->setText(QString::number(bKanal));
    const QString bitovi = ModSQLBuild::BrojUBinarni(bKanal);
    if (QLabel* l = lbl(QStringLiteral("lblKanal_0")))
        l->setText(bitovi);
    // Box i belongs to digit 7 - i, so the text must have eight digits; 00000101 checks boxes 0
    // and 2. setChecked does not emit clicked, so the handler from poveziPravila is not started by
    // this loop.
    for (int i = 0; i < 8; ++i)
        if (auto* c = findChild<QCheckBox*>(QStringLiteral("chkKanal_%1").arg(i)))
            c->setChecked(bitovi.at(7 - i) == u'1');
}

// Call this once, after the controls, the menu and the grid exist: several pointers are used
// without a test, and a second call would attach the handlers twice. Boxes looked up by name may
// be absent.
void frmArtikli::poveziPravila()
{
    // A click rebuilds the byte and writes it into the channel box, whose
    // own change then stores it with the item being entered.
    for (int i = 0; i < 8; ++i)
        if (auto* c = findChild<QCheckBox*>(QStringLiteral("chkKanal_%1").arg(i)))
            connect(c, &QCheckBox::clicked, this, [this] {
                KanalIzPolja();
                if (QLineEdit* t = txt(QStringLiteral("txtArt_10"))) {
                    // Without the blocker, textChanged would work out the same byte again and
                    // redraw the check boxes. The row is written directly below, and only outside
                    // browse mode.
                    const QSignalBlocker b(t);
                    t->setText(QString::number(bKanal));
                }
                if (naRedu() && Navigator->formMode() != RecordNavigator::BrowseMode)
                    postavi(QStringLiteral("Kanal"), int(bKanal));
            });
    // editingFinished comes both with Enter and on leaving the box, so the rule can run more than
    // once for one entry.
    for (int i = 0; i < 3; ++i)
        if (QLineEdit* c = txt(QStringLiteral("txtCena_%1").arg(i)))
            connect(c, &QLineEdit::editingFinished, this, [this, i] { txtCena_Validate(i); });
    if (QLineEdit* n = txt(QStringLiteral("txtNaziv")))
        new PravilaPolja(n, Navigator, [this] { return txtNaziv_Validate(); });
    if (QLineEdit* k = txt(QStringLiteral("txtNazivKasa")))
        new PravilaPolja(k, Navigator, [this] { return txtNazivKasa_Validate(); });
    if (QLineEdit* fp = txt(QStringLiteral("txtPluFp")))
        new PravilaPolja(fp, Navigator, [this] { return txtPluFp_Validate(); }, [this] { SledeciPluFp(); });
    connect(m_grid, &DataGrid::doubleClicked, this, [this] { grid_DblClick(); });
    connect(mnuCenovnik, &QAction::triggered, this, [this] { mnuCenovnik_Click(); });
    m_grid->installEventFilter(new CtrlF(m_grid, [this] { grid_FilterBar(); }));
    connect(cmdTrazi[0], &QPushButton::clicked, this, [this] { cmdTrazi0_Click(); });
    connect(cmdStanje, &QPushButton::clicked, this, [this] { cmdStanje_Click(); });
    connect(cmdVelicine, &QPushButton::clicked, this, [this] { cmdVelicine_Click(); });
    connect(cmdExtra, &QPushButton::clicked, this, [this] { cmdExtra_Click(); });
    if (QLineEdit* b = txt(QStringLiteral("txtBarkod")))
        new PravilaPolja(b, Navigator, [this] { return txtBarkod_Validate(); }, [this] { txtBarkod_Insert(); });
    if (QLineEdit* p = txt(QStringLiteral("txtPodgrupa")))
        p->installEventFilter(new StrelicaDole(p, [this] { IzaberiPodgrupu(); }));
    // textChanged also fires when the text is set by code, so the check boxes follow the box when
    // its content is replaced and not only when the user types.
    if (QLineEdit* t = txt(QStringLiteral("txtArt_10")))
        connect(t, &QLineEdit::textChanged, this, [this](const QString& tekst) {
            bKanal = kanalIzTeksta(tekst);
            KanalUPolja();
        });
}

} // namespace vrk::master
