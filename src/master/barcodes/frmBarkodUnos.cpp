/*
 * Finds an item by code, name or barcode in the caller's recordset and, in the entry dialog,
 * writes a barcode to it. frmBarkodUnos1 is the search dialog built on the same class: m_trazenje
 * picks the look and the behaviour, and the answer is left in BarkodText and SifraText. The
 * current row of m_rs is the shared state: a hit by any search moves it, and the boxes are filled
 * from it. Barcodes are looked up in a clone, so a miss leaves that row alone. Pripremi must
 * succeed before any search, because it sets the recordset and makes the clone.
 */
#include "master/barcodes/frmBarkodUnos.h"

#include "core/util/FormUtilities.h"
#include "master/barcodes/Art3xPodaci.h"
#include "master/barcodes/modBarKod.h"
#include "master/barcodes/modBarKodSkener.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/serial/KomPort.h"
#include "platform/widgets/FormKeys.h"
#include "platform/widgets/LeaveCheck.h"
#include "platform/widgets/Twips.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolTip>

namespace vrk::master {

namespace {

const QString kPogresnaSifra = QStringLiteral("Pogresna sifra artikla");
// The lamp is green when the scanner port opened or a scanned barcode is free, red when the port
// did not open or the barcode is taken.
const QColor kZelena(0, 192, 0);
const QColor kCrvena(255, 0, 0);

QRect tw(int x, int y, int w, int h)
{
    return QRect(twipsToPixelsX(x), twipsToPixelsY(y), twipsToPixelsX(w), twipsToPixelsY(h));
}

} // namespace

frmBarkodUnos::frmBarkodUnos(QWidget* parent) : frmBarkodUnos(false, parent) {}

// frmBarkodUnos1 passes true for trazenje; the static_casts to that class rest on it, so an object
// of another class must not pass it.
frmBarkodUnos::frmBarkodUnos(bool trazenje, QWidget* parent) : QDialog(parent), m_trazenje(trazenje)
{
    napravi();
}

frmBarkodUnos::~frmBarkodUnos()
{
    // The clone is the dialog's own to close; the recordset in m_rs belongs to the caller and is
    // left open.
    zatvoriKlon();
    if (m_kom)
        modBarKod::ZatvoriSkener(*m_kom);
}

// Builds both dialogs. The search one takes 14 characters in the barcode box instead of 13, hides
// the list of entered codes and does not search while typing.
void frmBarkodUnos::napravi()
{
    setObjectName(m_trazenje ? QStringLiteral("frmBarkodUnos1") : QStringLiteral("frmBarkodUnos"));
    setWindowTitle(m_trazenje ? QStringLiteral("Traženje artikla po Barkodu") : QStringLiteral("Unos Barkoda za artikal"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixelsX(8490), twipsToPixelsY(2445));

    QFont slova(QStringLiteral("MS Sans Serif"), 12);
    QFont dugmad(QStringLiteral("MS Sans Serif"));
    dugmad.setPointSizeF(9.75);
    const QColor pozadina = m_trazenje ? QColor(0xE0, 0xE0, 0xE0) : QColor(0xC0, 0xFF, 0xC0);

    auto* okvir = new QFrame(this);
    okvir->setObjectName(QStringLiteral("Frame1"));
    okvir->setGeometry(tw(60, 0, 6840, 2040));
    okvir->setAutoFillBackground(true);
    QPalette po = okvir->palette();
    po.setColor(QPalette::Window, pozadina);
    okvir->setPalette(po);

    auto kutija = [&](const char* ime, const char* natpis, QRect r) {
        auto* l = new QLabel(QString::fromUtf8(natpis), okvir);
        l->setFont(slova);
        // The box rectangle r is already in pixels, so the label is converted on its own and then
        // moved down by r.y() to stand level.
        l->setGeometry(tw(120, 0, 1000, 375).translated(0, r.y()));
        auto* e = new QLineEdit(okvir);
        e->setObjectName(QString::fromLatin1(ime));
        e->setFont(slova);
        e->setGeometry(r);
        l->setBuddy(e);
        return e;
    };
    m_txtNaziv = kutija("txtNaziv", "Naziv", tw(1200, 240, 5415, 375));
    m_txtSifra = kutija("txtSifra", "Sifra", tw(1200, 840, 1815, 375));
    m_txtBarkod = kutija("txtBarkod", "Barcod", tw(1200, 1440, 2655, 375));
    m_txtBarkod->setMaxLength(m_trazenje ? 14 : 13);
    for (QLineEdit* e : {m_txtNaziv, m_txtSifra}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
        e->setPalette(p);
        e->installEventFilter(this);
    }
    m_status = new QLabel(okvir);
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setGeometry(tw(3960, 1440, 375, 375));
    m_image = new QLabel(okvir);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setGeometry(tw(4440, 1440, 480, 375));
    m_cboBarkod = new QComboBox(okvir);
    m_cboBarkod->setObjectName(QStringLiteral("cboBarkod"));
    m_cboBarkod->setGeometry(tw(5040, 1440, 1575, 375));
    m_cboBarkod->setVisible(!m_trazenje);
    postaviStatus(kCrvena);

    m_ok = new QPushButton(m_trazenje ? QStringLiteral("&Prihvati") : QStringLiteral("&Upis"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setGeometry(tw(6960, 240, 1455, 375));
    m_cancel = new QPushButton(QStringLiteral("&Izlaz (Esc)"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_cancel->setGeometry(tw(6960, 840, 1455, 375));
    for (QPushButton* b : {m_ok, m_cancel}) {
        b->setFont(dugmad);
        // Keeps Enter from pressing a button, since Form_KeyPress uses it as Tab.
        b->setAutoDefault(false);
    }
    m_sb1 = new QStatusBar(this);
    m_sb1->setObjectName(QStringLiteral("sb1"));
    m_sb1->setSizeGripEnabled(false);
    m_sb1->setGeometry(0, height() - twipsToPixelsY(330), width(), twipsToPixelsY(330));
    setTabOrder(m_txtNaziv, m_txtSifra);
    setTabOrder(m_txtSifra, m_txtBarkod);
    setTabOrder(m_txtBarkod, m_ok);
    setTabOrder(m_ok, m_cancel);
    MojModul::PostaviFontForme(this);

    m_kom = new KomPort(this);
    m_kom->setObjectName(QStringLiteral("Kom1"));
    connect(m_kom, &KomPort::onComm, this, [this] {
        modBarKod::ObradiDogadjaj(*m_kom, {[this](const QString& b) { PrimiBarkod(b); },
                                           [this](const QString& t) { status(t); }});
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (m_trazenje)
            static_cast<frmBarkodUnos1*>(this)->Prihvati();
        else
            OKButton_Click();
    });
    connect(m_cancel, &QPushButton::clicked, this, &frmBarkodUnos::CancelButton_Click);
    if (!m_trazenje) {
        connect(m_txtSifra, &QLineEdit::textChanged, this, &frmBarkodUnos::txtSifra_Change);
        connect(m_txtNaziv, &QLineEdit::textChanged, this, &frmBarkodUnos::txtNaziv_Change);
    }
    connect(LeaveCheck::of(m_txtSifra), &LeaveCheck::validate, this,
            [this](bool* cancel) { *cancel = !txtSifra_Validate(); });
    connect(LeaveCheck::of(m_txtNaziv), &LeaveCheck::validate, this,
            [this](bool* cancel) { *cancel = !txtNaziv_Validate(); });
    connect(LeaveCheck::of(m_txtBarkod), &LeaveCheck::validate, this,
            [this](bool* cancel) { *cancel = !txtBarkod_Validate(); });
    installFormKeyHandler(this, [this](QWidget*, QKeyEvent* e) { return Form_KeyPress(e); });
}

QString frmBarkodUnos::statusTekst() const
{
    return m_sb1->currentMessage();
}

void frmBarkodUnos::status(const QString& tekst)
{
    if (tekst.isEmpty())
        m_sb1->clearMessage();
    else
        m_sb1->showMessage(tekst);
}

void frmBarkodUnos::postaviStatus(const QColor& c)
{
    m_boja = c;
    // A radius of half the width makes the label round, so its geometry must be set before the
    // first call.
    m_status->setStyleSheet(QStringLiteral("background-color: %1; border-radius: %2px;")
                                .arg(c.name())
                                .arg(m_status->width() / 2));
}

bool frmBarkodUnos::imaTekuci() const
{
    // False also after a failed search by code or name, since izaKraja leaves the set at eof.
    return m_rs && m_rs->isOpen() && !m_rs->eof() && !m_rs->bof();
}

QString frmBarkodUnos::tekuci(const char* kolona) const
{
    return imaTekuci() ? m_rs->value(QString::fromLatin1(kolona)).toString() : QString();
}

namespace {

// The first row from the top whose column satisfies the test; -1 for none.
template<typename Test>
qint64 prvi(const ado::Recordset& rs, const QString& kolona, Test test)
{
    const int k = rs.fields().indexOf(kolona);
    if (k < 0)
        return -1;
    for (qint64 p = 1; p <= rs.recordCount(); ++p)
        if (test(rs.valueAt(p - 1, k)))
            return p;
    return -1;
}

void izaKraja(ado::Recordset& rs)
{
    // Stepping past the last row leaves no current row, so a later write cannot land on the item
    // found before. An empty set has no last row to step from.
    if (rs.recordCount() > 0) {
        rs.moveLast();
        rs.moveNext();
    }
}

} // namespace

bool frmBarkodUnos::nadjiSifru(const QString& sifra)
{
    if (!m_rs || !m_rs->isOpen())
        return false;
    const qint64 p = prvi(*m_rs, QStringLiteral("Artikal"), [&](const QVariant& v) { return v.toString() == sifra; });
    if (p < 0) {
        izaKraja(*m_rs);
        return false;
    }
    return m_rs->setAbsolutePosition(p);
}

bool frmBarkodUnos::nadjiNaziv(const QString& pocetak)
{
    if (!m_rs || !m_rs->isOpen())
        return false;
    const qint64 p = prvi(*m_rs, QStringLiteral("NazivArtikla"), [&](const QVariant& v) {
        // Matches the beginning without regard to case: "mle" finds "Mleko 1L". The first row in
        // the set's own order wins.
        return v.toString().startsWith(pocetak, Qt::CaseInsensitive);
    });
    if (p < 0) {
        izaKraja(*m_rs);
        return false;
    }
    return m_rs->setAbsolutePosition(p);
}

bool frmBarkodUnos::nadjiBarkod(const QString& barkod)
{
    if (!m_klon || !m_klon->isOpen())
        return false;
    const qint64 p = prvi(*m_klon, QStringLiteral("Barkod"), [&](const QVariant& v) {
        // A null barcode would read as "" and match an empty search text.
        return !v.isNull() && v.toString() == barkod;
    });
    if (p < 0)
        return false;
    m_klon->setAbsolutePosition(p);
    // The clone shares its bookmarks with m_rs, so this puts m_rs on the item that owns the
    // barcode, for the messages that name it.
    m_rs->setBookmark(m_klon->bookmark());
    return true;
}

void frmBarkodUnos::zatvoriKlon()
{
    if (m_klon && m_klon->isOpen())
        m_klon->close();
    m_klon.reset();
}

void frmBarkodUnos::otvoriSkener()
{
    postaviStatus(modBarKod::OtvoriSkener(*m_kom) ? kZelena : kCrvena);
}

bool frmBarkodUnos::Pripremi(ado::Recordset* rs, const QString& sArtikal)
{
    // Only the pointer is kept: the recordset must stay alive as long as the dialog uses it.
    m_rs = rs;
    if (!m_rs || !m_rs->isOpen())
        return false;
    m_klon = m_rs->clone();
    if (!m_klon)
        return false;
    if (!sArtikal.isEmpty()) {
        m_txtSifra->setText(sArtikal);
        NadjiArtikal();
    }
    otvoriSkener();
    m_cboBarkod->clear();
    return true;
}

void frmBarkodUnos::Prikaz(ado::Recordset* rs, const QString& sArtikal)
{
    if (Pripremi(rs, sArtikal))
        exec();
    zatvoriKlon();
}

bool frmBarkodUnos::NadjiArtikal()
{
    if (!nadjiSifru(m_txtSifra->text())) {
        status(kPogresnaSifra);
        return false;
    }
    m_txtBarkod->setText(tekuci("Barkod"));
    m_txtNaziv->setText(tekuci("NazivArtikla"));
    return true;
}

void frmBarkodUnos::txtSifra_Change()
{
    const QString t = m_txtSifra->text();
    // A search starts from the 8th character; shorter text only clears the status line.
    if (t.size() < 8) {
        status(QString());
        return;
    }
    // Ignores text set by the program while another widget has the focus, which would otherwise
    // move the current row behind the user's back.
    QWidget* aktivan = QApplication::focusWidget();
    if (aktivan && aktivan != m_txtSifra)
        return;
    status(nadjiSifru(t) ? tekuci("NazivArtikla") : kPogresnaSifra);
}

bool frmBarkodUnos::txtSifra_Validate()
{
    if (m_txtSifra->text().trimmed().isEmpty())
        return true;
    if (!nadjiSifru(m_txtSifra->text())) {
        status(kPogresnaSifra);
        // An unknown code holds the focus in the entry dialog (false) but not in the search one,
        // where name or barcode may still find the item.
        return m_trazenje;
    }
    m_txtBarkod->setText(tekuci("Barkod"));
    m_txtNaziv->setText(tekuci("NazivArtikla"));
    status(tekuci("NazivArtikla"));
    return true;
}

void frmBarkodUnos::txtNaziv_Change()
{
    const QString t = m_txtNaziv->text();
    if (t.isEmpty()) {
        status(QString());
        return;
    }
    QWidget* aktivan = QApplication::focusWidget();
    if (aktivan && aktivan != m_txtNaziv)
        return;
    // Moves m_rs to the first name that fits; in this dialog txtNaziv_Validate later takes that
    // row over without searching again.
    if (nadjiNaziv(t))
        status(tekuci("Artikal") + u' ' + tekuci("NazivArtikla") + QStringLiteral(" / barkod: ") + tekuci("Barkod"));
    else
        status(QString());
}

bool frmBarkodUnos::txtNaziv_Validate()
{
    const QString t = m_txtNaziv->text();
    // The search dialog has no search while typing, so it looks the name up here. A miss empties
    // the code and the barcode but lets the focus go.
    if (m_trazenje) {
        if (t.isEmpty())
            return true;
        if (nadjiNaziv(t)) {
            m_txtSifra->setText(tekuci("Artikal"));
            m_txtBarkod->setText(tekuci("Barkod"));
        } else {
            m_txtSifra->clear();
            m_txtBarkod->clear();
        }
        return true;
    }
    if (t.isEmpty() || !imaTekuci()) {
        status(QString());
        return true;
    }
    // Both values are read before the boxes are filled, because setting the code fires
    // txtSifra_Change, which can move m_rs to another row.
    const QString sifra = tekuci("Artikal");
    const QString barkod = tekuci("Barkod");
    status(sifra + QStringLiteral(" - barkod: ") + barkod);
    m_txtSifra->setText(sifra);
    m_txtBarkod->setText(barkod);
    return true;
}

bool frmBarkodUnos::txtBarkod_Validate()
{
    const QString b = m_txtBarkod->text();
    // An emptied box is a valid entry: OKButton_Click then stores null and so removes the item's
    // barcode.
    if (b.trimmed().isEmpty()) {
        status(QStringLiteral("Ponistavanje barkoda"));
        return true;
    }
    if (m_trazenje) {
        static_cast<frmBarkodUnos1*>(this)->NadjiPoBarkodu();
        return true;
    }
    m_cboBarkod->addItem(b);
    if (!nadjiBarkod(b)) {
        status(QString());
        return true;
    }
    status(QStringLiteral("Ovaj Barkod je unet na artiklu ") + tekuci("Artikal") + u' ' + tekuci("NazivArtikla"));
    return false;
}

// A scan is checked at once by ProveriBarkod, which sets the lamp, and the focus then goes on to
// the button.
void frmBarkodUnos::PrimiBarkod(const QString& barkod)
{
    m_poslednjiSken = barkod;
    m_cboBarkod->addItem(barkod);
    m_txtBarkod->setText(barkod);
    ProveriBarkod();
    m_ok->setFocus();
}

void frmBarkodUnos::ProveriBarkod()
{
    const QString b = m_txtBarkod->text();
    if (b.trimmed().isEmpty())
        return;
    if (!nadjiBarkod(b)) {
        postaviStatus(kZelena);
        status(QString());
        return;
    }
    status(QStringLiteral("Barkod je unet na art.") + tekuci("Artikal") + u' ' + tekuci("NazivArtikla"));
    postaviStatus(kCrvena);
}

void frmBarkodUnos::OKButton_Click()
{
    if (imaTekuci() && tekuci("Artikal") != m_txtSifra->text())
        NadjiArtikal();
    if (!imaTekuci()) {
        status(QStringLiteral("Greska kod upisa barkoda"));
    } else {
        const QString b = m_txtBarkod->text();
        if (!b.isEmpty()) {
            // A miss leaves m_rs on the item to be written, which is what the next check and the
            // write rely on; a hit moves it to the owner and ends here.
            if (nadjiBarkod(b)) {
                status(QStringLiteral("Ovaj Barkod je unet na artiklu ") + tekuci("Artikal") + u' '
                       + tekuci("NazivArtikla"));
                return;
            }
            // One barcode belongs to one item: another item's additional one too.
            if (ado::Connection* con = m_rs->activeConnection(); con && con->ensureOpen())
                if (const auto v = art3x::DrugiVlasnik(*con, b, tekuci("Artikal"))) {
                    status(QStringLiteral("Ovaj Barkod je unet na artiklu ") + v->artikal + u' ' + v->naziv);
                    return;
                }
            if (!modBarKod::JeIspravanBarkod(b)) {
                ++m_bipova;
                QApplication::beep();
                ++m_bipova;
                QApplication::beep();
                m_txtBarkod->setFocus();
                status(QStringLiteral("Barkod ") + b
                       + QStringLiteral(" nije ispravan. Ponovo ga očitajte. Ispravan Barkod po ovom ocitanom je ")
                       + modBarKod::PredlozeniBarkod(b));
                return;
            }
        }
        // An emptied box is stored as null, not as "". update() is called only while the set is
        // still in edit mode after setValue.
        const bool upisano = m_rs->setValue(QStringLiteral("Barkod"), b.isEmpty() ? QVariant() : QVariant(b))
                             && (m_rs->editMode() == ado::EditMode::None || m_rs->update());
        if (!upisano) {
            // The reason is read before cancelUpdate, which may replace the last error.
            const QString razlog = m_rs->lastError().description;
            m_rs->cancelUpdate();
            if (ado::Connection* con = m_rs->activeConnection())
                con->clearErrors();
            showMessage(QStringLiteral("Greska kod upisa barkoda") + u'\n' + razlog, MsgExclamation);
        } else {
            // Clearing the name fires txtNaziv_Change, which empties the status line, so the
            // success message has to come after it.
            m_txtBarkod->clear();
            m_txtNaziv->clear();
            status(QStringLiteral("Barkod ") + tekuci("Barkod") + QStringLiteral(" upisan na artikal ")
                   + tekuci("Artikal"));
        }
    }
    // Reached after a write, a failed write and a missing row alike, so the next code can be typed
    // over the old; the refusals above return earlier and keep the barcode.
    m_txtSifra->selectAll();
    m_txtSifra->setFocus();
}

void frmBarkodUnos::CancelButton_Click()
{
    // BarkodText outlives one showing of the dialog, so a cancelled search clears what an earlier
    // acceptance left there.
    if (m_trazenje)
        static_cast<frmBarkodUnos1*>(this)->BarkodText.clear();
    hide();
    done(QDialog::Rejected);
}

bool frmBarkodUnos::Form_KeyPress(QKeyEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        MojModul::PosaljiTab();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        CancelButton_Click();
        return true;
    }
    return false;
}

bool frmBarkodUnos::eventFilter(QObject* o, QEvent* e)
{
    // Selects the text on entering the code or name box; the event still goes to the base class,
    // so the box gets its focus as usual.
    if (e->type() == QEvent::FocusIn && (o == m_txtSifra || o == m_txtNaziv))
        MojModul::OznaciTekst(static_cast<QWidget*>(o), false);
    return QDialog::eventFilter(o, e);
}

// ---- the search dialog ------------------------------------------------------

frmBarkodUnos1::frmBarkodUnos1(QWidget* parent) : frmBarkodUnos(true, parent) {}

bool frmBarkodUnos1::Pripremi(ado::Recordset* rs, const QString& sArtikal)
{
    return frmBarkodUnos::Pripremi(rs, sArtikal);
}

void frmBarkodUnos1::Prikaz(ado::Recordset* rs, const QString& sArtikal, bool bNevidljiv)
{
    if (!Pripremi(rs, sArtikal)) {
        zatvoriKlon();
        return;
    }
    if (bNevidljiv) {
        // Hidden, it still follows the scanner: the clone stays until unload.
        show();
        hide();
        return;
    }
    exec();
    zatvoriKlon();
}

// Fills code and name from the barcode. A blank box changes nothing, while an unknown barcode
// empties both, so they do not show an item that the barcode is not on.
void frmBarkodUnos1::NadjiPoBarkodu()
{
    const QString b = m_txtBarkod->text();
    if (b.trimmed().isEmpty())
        return;
    if (!nadjiBarkod(b)) {
        m_txtSifra->clear();
        m_txtNaziv->clear();
        return;
    }
    m_txtSifra->setText(tekuci("Artikal"));
    m_txtNaziv->setText(tekuci("NazivArtikla"));
}

void frmBarkodUnos1::PrimiBarkod(const QString& barkod)
{
    m_poslednjiSken = barkod;
    m_txtBarkod->setText(barkod);
    NadjiPoBarkodu();
    // A hidden dialog still looks the scan up but takes no focus.
    if (m_ok->isVisible() && m_ok->isEnabled() && isVisible())
        m_ok->setFocus();
}

void frmBarkodUnos1::Prihvati()
{
    // The caller reads the answer from BarkodText and SifraText after the dialog closes. SifraText
    // comes from the column Sifra, not from Artikal, which the code box shows; without a current
    // row it keeps its former value.
    BarkodText = m_txtBarkod->text();
    if (imaTekuci())
        SifraText = m_rs->value(QStringLiteral("Sifra"));
    hide();
    done(QDialog::Accepted);
}

} // namespace vrk::master
