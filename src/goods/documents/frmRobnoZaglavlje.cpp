// The header of a goods document: its boxes in the frame's rows, bound to
// the header list by field name, and the checks each box makes when it is
// left.  A refused value keeps the focus in its box and says why in the
// status bar; no check opens a message box.
#include "goods/documents/frmRobno.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "core/util/FormUtilities.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <functional>

namespace vrk::goods {

namespace {

const char* const kStatus = "StatusText";
const QColor kBojaFokusa(192, 255, 255);

const QString kFormatDatuma = QStringLiteral("Nepravilan format datuma (kucajte dd/mm tj. razmak ili tacku izmedju "
                                             "dana i meseca)");

// Focus, leaving and keys of the header's controls, handed to the form.
class PracenjeZaglavlja : public QObject
{
public:
    std::function<void(QWidget*)> dobio, izgubio;
    std::function<bool(QWidget*, QKeyEvent*)> taster;
    std::function<void(QWidget*)> dvoklik;
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* w = qobject_cast<QWidget*>(o);
        switch (e->type()) {
        case QEvent::FocusIn:
            if (dobio)
                dobio(w);
            break;
        case QEvent::FocusOut:
            if (izgubio && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason
                && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
                izgubio(w);
            break;
        case QEvent::KeyPress:
            if (taster && taster(w, static_cast<QKeyEvent*>(e)))
                return true;
            break;
        case QEvent::MouseButtonDblClick:
            if (dvoklik)
                dvoklik(w);
            break;
        default: break;
        }
        return QObject::eventFilter(o, e);
    }
};

void obojiPozadinu(QWidget* w, const QColor& boja)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, boja);
    w->setPalette(p);
}

} // namespace

void frmRobno::napraviZaglavlje()
{
    auto* g = new QGridLayout(Frame1);
    auto natpis = [this](const QString& t) { return new QLabel(t, Frame1); };
    auto natpisProm = [this, &natpis](const QString& t) { return lblProm.append(natpis(t)), lblProm.last(); };
    auto natpisPdv = [this, &natpis](const QString& t) { return lblPDV.append(natpis(t)), lblPDV.last(); };
    auto polje = [this](const QString& ime, const QString& kolona, const QString& status = QString()) {
        auto* e = new QLineEdit(Frame1);
        e->setObjectName(ime);
        if (!kolona.isEmpty())
            e->setProperty("DataField", kolona);
        e->setProperty(kStatus, status);
        return e;
    };
    const struct
    {
        int i;
        const char* kolona;
        const char* status;
    } zagl[] = {
        {0, "Dokument", ""},
        {1, "Datum", ""},
        {2, "DatumFakture", ""},
        {3, "Partner", ""},
        {4, "BrFakture", "Broj fakture dobavljača"},
        {5, "Dospece", ""},
        {6, "Iznos", "Fakturni iznos robe po (sa PDV)."},
        {7, "IznosPDV", "Iznos PDV koji je iskazan na ulaznom računu"},
        {8, "TipkPDV", "Tip knjige ulaznih računa za PDV"},
        {9, "TipuPDV", "Način unosa računa u knjigu ulaznih računa (U-RAČ) za PDV (odbija se ili ne ulazni pretporez)"},
        {10, "StopaPDV", "Stopa ulaznog PDV-a ako je bez PDV onda 0"},
        {11, "PIB", "PIB Dobavljača"},
        {12, "RegBroj", "PDV Registracioni broj dobavljača/kupca"},
        {13, "IznosPDV2", "Iznos PDV koji je iskazan na ulaznom računu"},
        {14, "StopaPDV2", "Niža Stopa ulaznog PDV-a ako je bez PDV onda 0"},
        {15, "Putnik", ""},
    };
    for (const auto& z : zagl)
        txtZagl[z.i] = polje(QStringLiteral("txtZagl_%1").arg(z.i), QLatin1String(z.kolona), QString::fromUtf8(z.status));
    for (int i : {6, 7, 10, 13, 14})
        txtZagl[i]->setAlignment(Qt::AlignRight);
    txtZagl[10]->setMaxLength(2);
    txtZagl[14]->setMaxLength(2);
    txtObjekat1 = polje(QStringLiteral("txtObjekat1"), QStringLiteral("u_Objekat"),
                        QStringLiteral("Šifra objekta u/iz kojeg se prenosi roba"));
    txtObjekat1->setText(QStringLiteral("999"));
    cboObjekat1 = new QComboBox(Frame1);
    cboObjekat1->setObjectName(QStringLiteral("cboObjekat1"));
    txtOpis = polje(QStringLiteral("txtOpis"), QStringLiteral("Opis"));
    txtRNalog = polje(QStringLiteral("txtRNalog"), QStringLiteral("RNalog"));
    for (int i = 0; i < 2; ++i) {
        lblDobavljac[i] = new QLabel(Frame1);
        lblDobavljac[i]->setObjectName(QStringLiteral("lblDobavljac_%1").arg(i));
    }
    lblDobavljac[1]->hide();
    cboPlacanje = new QComboBox(Frame1);
    cboPlacanje->setObjectName(QStringLiteral("cboPlacanje"));
    cboPlacanje->setProperty(kStatus, QStringLiteral("Način plaćanja - izaberite sa strelicama gore dole."));
    const QStringList stavkePdv[2] = {
        {QStringLiteral("0. Ne unosi se u knjigu"), QStringLiteral("1. Primljeni proizvodi i usluge"),
         QStringLiteral("2. Dati avansi"), QStringLiteral("3. Vlastita potrošnja"), QStringLiteral("4. Uvozne dažbine"),
         QStringLiteral("5. Otkup od poljoprivrednika")},
        {QStringLiteral("0. Ne unosi se u knjigu"), QStringLiteral("1. Može se odbiti pretporez"),
         QStringLiteral("2. NE može se odbiti pretporez")}};
    const QString statusPdv[2] = {
        QStringLiteral("Tip knjige izlaznih računa (izaberite iz liste ili strelicama gore/dole)"),
        QStringLiteral("Način unosa u knjigu U-RAČ 1- PDV se može odbiti, 2- PDV se NE može odbiti")};
    for (int i = 0; i < 2; ++i) {
        cboPdv[i] = new QComboBox(Frame1);
        cboPdv[i]->setObjectName(QStringLiteral("cboPdv_%1").arg(i));
        cboPdv[i]->addItems(stavkePdv[i]);
        cboPdv[i]->setProperty(kStatus, statusPdv[i]);
    }

    // Rows as the form shows them.
    g->addWidget(natpis(QStringLiteral("Dokument:")), 0, 0);
    g->addWidget(txtZagl[0], 0, 1);
    g->addWidget(natpis(QStringLiteral("Datum:")), 0, 2);
    g->addWidget(txtZagl[1], 0, 3);
    g->addWidget((lbluObjekat = natpis(QStringLiteral("U objekat:"))), 0, 4);
    g->addWidget(txtObjekat1, 0, 5);
    g->addWidget(cboObjekat1, 0, 6);
    g->addWidget(natpisPdv(QStringLiteral("Radnik:")), 0, 7);
    g->addWidget(txtZagl[15], 0, 8);
    g->addWidget(natpis(QStringLiteral("Opis:")), 1, 0);
    g->addWidget(txtOpis, 1, 1, 1, 5);
    g->addWidget(natpis(QStringLiteral("Radni Nalog:")), 1, 6);
    g->addWidget(txtRNalog, 1, 7, 1, 2);
    g->addWidget(natpisProm(QStringLiteral("Partner:")), 2, 0);
    g->addWidget(txtZagl[3], 2, 1);
    g->addWidget(lblDobavljac[0], 2, 2, 1, 4);
    g->addWidget(lblDobavljac[1], 2, 2, 1, 4);
    g->addWidget(natpisProm(QStringLiteral("Plaćanje")), 2, 6);
    g->addWidget(cboPlacanje, 2, 7, 1, 2);
    g->addWidget(natpisProm(QStringLiteral("Po fakturi:")), 3, 0);
    g->addWidget(txtZagl[4], 3, 1);
    g->addWidget(natpisProm(QStringLiteral("Datum:")), 3, 2);
    g->addWidget(txtZagl[2], 3, 3);
    g->addWidget(natpisProm(QStringLiteral("Dospece:")), 3, 4);
    g->addWidget(txtZagl[5], 3, 5);
    g->addWidget(natpisProm(QStringLiteral("I&znos:")), 3, 6);
    g->addWidget(txtZagl[6], 3, 7);
    g->addWidget(natpisPdv(QStringLiteral("Tip knjige PDV:")), 4, 0);
    g->addWidget(txtZagl[8], 4, 1);
    g->addWidget(cboPdv[0], 4, 2, 1, 2);
    g->addWidget(natpisPdv(QStringLiteral("PIB:")), 4, 4);
    g->addWidget(txtZagl[11], 4, 5);
    g->addWidget(natpisPdv(QStringLiteral("Iznos &PDV:")), 4, 6);
    g->addWidget(txtZagl[7], 4, 7);
    g->addWidget(natpisPdv(QStringLiteral("Po stopi")), 3, 8);
    g->addWidget(txtZagl[10], 4, 8);
    g->addWidget(natpisPdv(QStringLiteral("Način unosa:")), 5, 0);
    g->addWidget(txtZagl[9], 5, 1);
    g->addWidget(cboPdv[1], 5, 2, 1, 2);
    g->addWidget(natpisPdv(QStringLiteral("PDV:")), 5, 4);
    g->addWidget(txtZagl[12], 5, 5);
    g->addWidget(natpisPdv(QStringLiteral("Iznos PDV NS:")), 5, 6);
    g->addWidget(txtZagl[13], 5, 7);
    g->addWidget(txtZagl[14], 5, 8);

    // The two amount captions carry access keys to their boxes.
    for (QLabel* l : std::as_const(lblProm) + lblPDV) {
        if (l->text() == QLatin1String("I&znos:"))
            l->setBuddy(txtZagl[6]);
        else if (l->text() == QLatin1String("Iznos &PDV:"))
            l->setBuddy(txtZagl[7]);
    }

    // The number comes from the new-document defaults, the payment kind
    // from the document; the date decides the VAT-book controls.
    lbluObjekat->setObjectName(QStringLiteral("lbluObjekat"));
    for (int i = 0; i < lblProm.size(); ++i)
        lblProm[i]->setObjectName(QStringLiteral("lblProm_%1").arg(i));
    for (int i = 0; i < lblPDV.size(); ++i)
        lblPDV[i]->setObjectName(QStringLiteral("lblPDV_%1").arg(i));

    txtZagl[0]->setEnabled(false);
    cboPlacanje->setEnabled(false);
    omoguciKnjigePdv(false);

    QList<QWidget*> red{txtZagl[0], txtZagl[1], txtObjekat1, cboObjekat1, txtZagl[15], txtOpis, txtRNalog,
                        txtZagl[3], txtZagl[4], txtZagl[2], txtZagl[5], cboPlacanje, txtZagl[6], txtZagl[7],
                        txtZagl[10], txtZagl[13], txtZagl[14], txtZagl[8], cboPdv[0], txtZagl[9], cboPdv[1],
                        txtZagl[11], txtZagl[12]};
    for (int i = 1; i < red.size(); ++i)
        QWidget::setTabOrder(red[i - 1], red[i]);

    auto* p = new PracenjeZaglavlja(this);
    const auto indeks = [this](QWidget* w) {
        for (int i = 0; i < 16; ++i)
            if (txtZagl[i] == w)
                return i;
        return -1;
    };
    p->dobio = [this, indeks](QWidget* w) {
        if (const int i = indeks(w); i >= 0) {
            txtZagl_GotFocus(i);
        } else {
            obojiPozadinu(w, kBojaFokusa);
            app::statusText(w->property(kStatus).toString());
            MojModul::OznaciTekst(w, false);
        }
        // Back in a refused box the user reads why it holds, not its help.
        if (m_odbijenoPolje == w && !m_razlogOdbijanja.isEmpty())
            app::statusText(m_razlogOdbijanja);
        m_odbijenoPolje = nullptr;
    };
    p->izgubio = [this, indeks](QWidget* w) {
        // A box the focus only passed through on its way back to a refused
        // one was never worked in: it is not checked, or the two would take
        // the focus from each other for ever.
        if (m_odbijenoPolje && m_odbijenoPolje != w) {
            obojiPozadinu(w, Qt::white);
            return;
        }
        m_razlogOdbijanja.clear();
        m_odbijanjeUPoruci = false;
        bool ok = true;
        if (const int i = indeks(w); i >= 0)
            ok = txtZagl_Validate(i);
        else if (w == txtRNalog)
            ok = txtRNalog_Validate();
        else if (w == cboPdv[0] || w == cboPdv[1])
            cboPdv_Validate(w == cboPdv[1] ? 1 : 0);
        if (ok) {
            obojiPozadinu(w, Qt::white);
            return;
        }
        // The refused box takes the focus back once the move has ended; a
        // reason the user could not see on the box itself is told first, so
        // that nothing typed meanwhile lands in the wrong box unseen.
        const QString razlog = m_razlogOdbijanja;
        const bool uPoruci = m_odbijanjeUPoruci;
        m_odbijenoPolje = w;
        QTimer::singleShot(0, w, [this, w, razlog, uPoruci] {
            if (uPoruci)
                MojModul::PrikaziPoruku(razlog, MsgExclamation);
            m_razlogOdbijanja = razlog;
            m_odbijenoPolje = w;
            w->setFocus();
            // The passing box has let the focus go by now (or the window
            // is not active and no box lost it): from here every box that
            // is left is checked again, whether or not this one could
            // take the focus back.
            if (m_odbijenoPolje && !razlog.isEmpty())
                app::statusText(razlog);
            m_odbijenoPolje = nullptr;
        });
    };
    p->taster = [this](QWidget* w, QKeyEvent* k) {
        if (w == txtZagl[3] && k->key() == Qt::Key_F4) {
            txtZagl_DblClick(3);
            return true;
        }
        return false;
    };
    p->dvoklik = [this, indeks](QWidget* w) {
        if (const int i = indeks(w); i >= 0)
            txtZagl_DblClick(i);
    };
    for (QWidget* w : red)
        w->installEventFilter(p);
    for (int i : {8, 9, 3})
        connect(txtZagl[i], &QLineEdit::textChanged, this, [this, i] { txtZagl_Change(i); });

    auto* o = new PracenjeZaglavlja(this);
    o->dvoklik = [this](QWidget*) { txtObjekat_DblClick(); };
    o->izgubio = [this](QWidget*) {
        if (!txtObjekat_Validate())
            QTimer::singleShot(0, txtObjekat, [this] { txtObjekat->setFocus(); });
    };
    txtObjekat->installEventFilter(o);
    connect(txtObjekat, &QLineEdit::textChanged, this, [this] { txtObjekat_Change(); });
}

bool frmRobno::uUnosu() const
{
    return Navigator && Navigator->formMode() == RecordNavigator::EntryMode && rs0 && rs0->isOpen() && !rs0->bof()
           && !rs0->eof();
}

bool frmRobno::noviRed() const
{
    return uUnosu() && (rs0->editMode() == ado::EditMode::Add || (rs0->status() & ado::RecordNew));
}

void frmRobno::postaviPolje(const QString& kolona, const QVariant& vrednost, QLineEdit* polje)
{
    if (uUnosu())
        rs0->setValue(kolona, vrednost);
    if (polje) {
        const QSignalBlocker b(polje);
        polje->setText(vrednost.typeId() == QMetaType::QDate ? vrednost.toDate().toString(QStringLiteral("dd.MM.yyyy"))
                                                              : vrednost.toString());
    }
}

void frmRobno::omoguciKnjigePdv(bool omoguci)
{
    for (QWidget* w : {static_cast<QWidget*>(txtZagl[8]), static_cast<QWidget*>(txtZagl[9]),
                       static_cast<QWidget*>(cboPdv[0]), static_cast<QWidget*>(cboPdv[1])})
        w->setEnabled(omoguci);
}

void frmRobno::txtZagl_GotFocus(int index)
{
    QLineEdit* e = txtZagl[index];
    obojiPozadinu(e, kBojaFokusa);
    app::statusText(e->property(kStatus).toString());
    // Suppliers' invoices of these types usually carry the document's number.
    if (index == 4 && (mPromena == 106 || mPromena == 107 || mPromena == 110 || mPromena == 127) && uUnosu()
        && rs0->value(QStringLiteral("BrFakture")).isNull() && e->text().isEmpty())
        postaviPolje(QStringLiteral("BrFakture"), rs0->value(QStringLiteral("Dokument")), e);
    MojModul::OznaciTekst(e, false);
}

void frmRobno::txtZagl_Change(int index)
{
    if (index == 3) {
        if (txtZagl[3]->text().contains(u'*'))
            izaberiPartnera();
        return;
    }
    if (index != 8 && index != 9)
        return;
    // The list follows the number typed; a number it does not hold leaves it.
    QComboBox* lista = cboPdv[index == 9 ? 1 : 0];
    const QString t = txtZagl[index]->text().trimmed();
    bool ok = true;
    const int n = t.isEmpty() ? 0 : t.toInt(&ok);
    if (ok && n >= 0 && n < lista->count())
        lista->setCurrentIndex(n);
}

void frmRobno::cboPdv_Validate(int index)
{
    if (index < 0 || index > 1)
        return;
    QLineEdit* par = txtZagl[index == 1 ? 9 : 8];
    bool ok = false;
    const int broj = par->text().trimmed().toInt(&ok);
    if (ok && broj == cboPdv[index]->currentIndex())
        return;
    postaviPolje(index == 1 ? QStringLiteral("TipuPDV") : QStringLiteral("TipkPDV"), cboPdv[index]->currentIndex(),
                 par);
}

void frmRobno::txtZagl_DblClick(int index)
{
    if (index == 3 && Navigator->formMode() == RecordNavigator::EntryMode)
        izaberiPartnera();
}

void frmRobno::izaberiPartnera()
{
    master::Partner* p = master::napraviCPartner();
    if (!p)
        return;
    p->Trazi(QString());
    if (p->NazivPartnera().isEmpty()) {
        // Nothing chosen: the "*" is not a code.
        const QSignalBlocker b(txtZagl[3]);
        txtZagl[3]->setText(txtZagl[3]->text().remove(u'*'));
        return;
    }
    upisiPartnera();
}

void frmRobno::prikaziNazivPartnera(bool upisan)
{
    // The partner's name stands beside its code: an internal type shows no
    // partner row, and a name left there would stand under the header
    // alone (an internal transfer's partner is the firm's own "Interni
    // prenos"), squeezing the boxes above it.
    const bool partner = !(cPromena && cPromena->Interni());
    lblDobavljac[0]->setVisible(partner && !upisan);
    lblDobavljac[1]->setVisible(partner && upisan);
}

void frmRobno::upisiPartnera()
{
    master::Partner* p = master::cPartner();
    lblDobavljac[1]->setText(p->NazivPartnera());
    prikaziNazivPartnera(true);
    postaviPolje(QStringLiteral("Partner"), p->partner(), txtZagl[3]);
    const QSignalBlocker b11(txtZagl[11]), b12(txtZagl[12]);
    txtZagl[11]->setText(p->PIB());
    txtZagl[12]->setText(p->PDVReg());
}

void frmRobno::Navigator_BeforeSave(bool* odbij)
{
    // A click on "Upis" leaves no box: the date box that has the focus gets
    // the check of leaving it, as does any date box whose text the check
    // would not take (the document date outside the working year, a text
    // that is no date); a refused one keeps the box and stores nothing, so
    // the database never sees a date it cannot read.  The invoice's and the
    // due date may be left empty, as a header saved without them always
    // could.
    for (const int i : {1, 2, 5}) {
        QLineEdit* e = txtZagl[i];
        const QString t = e->text().trimmed();
        if (i != 1 && t.isEmpty())
            continue;
        const auto d = MojModul::ProcitajUnetiDatum(t);
        const bool prima = i == 1 ? d && QString::number(d->year()) == app::appState().Godina.left(4) : d.has_value();
        if ((prima && !e->hasFocus()) || txtZagl_Validate(i))
            continue;
        *odbij = true;
        e->setFocus();
        return;
    }
}

bool frmRobno::txtZagl_Validate(int index)
{
    // While browsing the boxes only show the document.
    if (!uUnosu())
        return true;
    QLineEdit* e = txtZagl[index];
    const QString t = e->text().trimmed();
    const auto odbij = [this](const QString& zasto) {
        app::statusText(zasto);
        m_razlogOdbijanja = zasto;
        return false;
    };
    switch (index) {
    case 0:
        if (uUnosu() && rs0->value(QStringLiteral("BrFakture")).isNull() && txtZagl[4]->text().trimmed().isEmpty())
            postaviPolje(QStringLiteral("BrFakture"), e->text(), txtZagl[4]);
        return true;
    case 1: {
        const auto d = MojModul::ProcitajUnetiDatum(t);
        if (!d)
            return odbij(kFormatDatuma);
        if (QString::number(d->year()) != app::appState().Godina.left(4))
            return odbij(QStringLiteral("Niste u tekućoj godini"));
        postaviPolje(QStringLiteral("Datum"), *d, e);
        const bool pdv = *d >= app::opcije().DatumPocetkaPdv;
        omoguciKnjigePdv(pdv);
        if (!pdv || noviRed()) {
            postaviPolje(QStringLiteral("TipkPDV"), pdv ? 1 : 0, txtZagl[8]);
            postaviPolje(QStringLiteral("TipuPDV"), pdv ? 1 : 0, txtZagl[9]);
            cboPdv[0]->setCurrentIndex(pdv ? 1 : 0);
            cboPdv[1]->setCurrentIndex(pdv ? 1 : 0);
        }
        return true;
    }
    case 2: {
        const auto d = MojModul::ProcitajUnetiDatum(t);
        if (!d)
            return odbij(kFormatDatuma);
        postaviPolje(QStringLiteral("DatumFakture"), *d, e);
        return true;
    }
    case 3: {
        master::Partner* p = master::napraviCPartner();
        if (!p)
            return true;
        p->setPartner(t);
        if (p->NazivPartnera().isEmpty()) {
            QApplication::beep();
            return odbij(QStringLiteral("Ne postoji poslovni partner pritisni * za izbor ili F4 za trazenje"));
        }
        upisiPartnera();
        return true;
    }
    case 4: {
        if (t.isEmpty()) {
            postaviPolje(QStringLiteral("BrFakture"), txtZagl[0]->text(), e);
            return true;
        }
        postaviPolje(QStringLiteral("BrFakture"), e->text());
        if (!conRobno)
            return true;
        // Both texts are bound: a number may hold any character.  The
        // document being edited is not counted against itself, so its own
        // number passes and another document's number does not.
        const qint32 svoj = noviRed() ? 0 : mProtokol;
        const QVariant broj = conRobno->scalar(
            QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Partner = ? AND BrFakture = ? AND Protokol <> ?"),
            {txtZagl[3]->text(), e->text(), svoj});
        conRobno->clearErrors();
        if (broj.isValid() && broj.toInt() > 0) {
            QApplication::beep();
            QApplication::beep();
            // The number looks right to whoever typed it: told in a box.
            m_odbijanjeUPoruci = true;
            return odbij(QStringLiteral("Postoji faktura dobavljaca br.%1, ako radite ispravku stavite neki znak iza "
                                        "broja /-+...")
                             .arg(e->text()));
        }
        return true;
    }
    case 5: {
        if (t.isEmpty() && uUnosu())
            postaviPolje(QStringLiteral("Dospece"), rs0->value(QStringLiteral("Datum")), e);
        const auto d = MojModul::ProcitajUnetiDatum(e->text());
        if (!d)
            return odbij(kFormatDatuma);
        postaviPolje(QStringLiteral("Dospece"), *d, e);
        return true;
    }
    case 8:
    case 9: {
        const auto datum = MojModul::ProcitajUnetiDatum(txtZagl[1]->text());
        if (app::opcije().PdvAktivan && datum && *datum >= app::opcije().DatumPocetkaPdv) {
            if (t.isEmpty())
                postaviPolje(index == 8 ? QStringLiteral("TipkPDV") : QStringLiteral("TipuPDV"), 1, e);
            return true;
        }
        postaviPolje(QStringLiteral("TipkPDV"), 0, txtZagl[8]);
        postaviPolje(QStringLiteral("TipuPDV"), 0, txtZagl[9]);
        cboPdv[0]->setCurrentIndex(0);
        cboPdv[1]->setCurrentIndex(0);
        cboPdv[0]->setEnabled(false);
        cboPdv[1]->setEnabled(false);
        return true;
    }
    case 11:
    case 12: {
        master::Partner* p = master::napraviCPartner();
        if (!p)
            return true;
        p->setPartner(txtZagl[3]->text().trimmed());
        if (p->NazivPartnera().isEmpty())
            return odbij(QStringLiteral("Neispravna šifra poslovnog partnera, F4 za prikaz i traženje"));
        // A corrected tax number goes into the partner master at once.
        if (index == 11 && !t.isEmpty() && t != p->PIB())
            p->setPIB(t.left(13));
        if (index == 12 && !t.isEmpty() && t != p->PDVReg())
            p->setPDVReg(t.left(13));
        return true;
    }
    default: return true;
    }
}

bool frmRobno::objekatVezan() const
{
    return txtObjekat->property("DataField").toString() == QLatin1String("Objekat");
}

void frmRobno::objekatIzabran(const QString& kod)
{
    mObjekat = kod;
    if (objekatVezan())
        return;
    if (uUnosu()) {
        rs0->setValue(QStringLiteral("Objekat"), kod);
        return;
    }
    OtvoriDokumente();
    UcitajStavke();
}

void frmRobno::prosiriListuObjekata(const QString& kod)
{
    // Browsing, a location of another kind than the list holds is taken as
    // it is: the list widens to every location, as a double click on the
    // box widens it, so that the box's own check on leaving finds the code
    // too.  A document being entered keeps the window's kind.
    if (kod.isEmpty() || !cObjekat || cObjekat->Tip() == 0 || uUnosu())
        return;
    const auto mesto = [this, &kod] {
        for (int i = 0; i < cboObjekat->count(); ++i)
            if (cboObjekat->itemText(i).section(u' ', 0, 0).trimmed().compare(kod, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    if (mesto() >= 0)
        return;
    master::Objekat provera(conRobno.get());
    provera.setObjekat(kod);
    if (!provera.ObjekatOk)
        return;
    cObjekat->setTip(0);
    cObjekat->PuniListuObjekata();
    cboObjekat->setCurrentIndex(mesto());
}

void frmRobno::txtObjekat_Change()
{
    if (bUcitano && QApplication::focusWidget() == txtObjekat)
        prosiriListuObjekata(txtObjekat->text().trimmed());
    // A location chosen in the list (or shown by the bound box) counts at
    // once; what the user types counts when the box is left.
    if (!bUcitano || QApplication::focusWidget() == txtObjekat || !rs0 || !rs0->isOpen()
        || cboObjekat->currentIndex() < 0)
        return;
    const QString kod = txtObjekat->text().trimmed();
    if (kod == mObjekat)
        return;
    // Only a location the list knows is taken: a half-typed code waits for
    // the box to be left.
    if (!objekatVezan()) {
        master::Objekat provera(conRobno.get());
        provera.setObjekat(kod);
        if (kod.isEmpty() || !provera.ObjekatOk)
            return;
    }
    objekatIzabran(kod);
}

bool frmRobno::txtObjekat_Validate()
{
    if (!rs0 || !rs0->isOpen() || !cObjekat)
        return true;
    const QString kod = txtObjekat->text().trimmed();
    master::Objekat provera(conRobno.get());
    if (!kod.isEmpty())
        provera.setObjekat(kod);
    if (!kod.isEmpty() && provera.ObjekatOk) {
        prosiriListuObjekata(kod);
        cObjekat->setObjekat(kod);
        if (kod != mObjekat || uUnosu())
            objekatIzabran(kod);
        return true;
    }
    if (kod.isEmpty() && Navigator->formMode() != RecordNavigator::EntryMode) {
        // No location: every location is listed and the box shows each
        // document's own while browsing.
        mObjekat.clear();
        OtvoriDokumente();
        UcitajStavke();
        txtObjekat->setProperty("DataField", QStringLiteral("Objekat"));
        Navigator->bindControl(txtObjekat, QStringLiteral("Objekat"));
        return true;
    }
    return false;
}

void frmRobno::txtObjekat_DblClick()
{
    if (!cObjekat || cObjekat->Tip() == 0)
        return;
    cObjekat->setTip(0);
    cObjekat->PuniListuObjekata();
}

bool frmRobno::txtRNalog_Validate()
{
    if ((mPromena != 122 && mPromena != 241) || !uUnosu())
        return true;
    const QString kod = txtRNalog->text().trimmed();
    ado::Connection* baza = db::runState().conBaza;
    bool otvoren = false;
    if (!kod.isEmpty() && baza) {
        const QVariant n =
            baza->scalar(QStringLiteral("SELECT COUNT(*) FROM RNalog WHERE RNalog = ? AND Status = 0"), {kod});
        otvoren = n.isValid() && n.toInt() > 0;
        baza->clearErrors();
    }
    if (otvoren)
        return true;
    app::statusText(QStringLiteral("Radni nalog br. %1 nije otvoren").arg(kod));
    return false;
}

} // namespace vrk::goods
