/*
 * Runs a modal dialog that takes lines from earlier costings, invoices or delivery notes and
 * writes them as a new costing, or adds them to an existing one. Prikaz chooses the connection,
 * table and mode, and Korak then steers PrikaziKorak through three steps: list source lines in
 * grid, copy the selected ones to xStavke for editing under a proposed header, and write them.
 * Modes 3, 4 and 5 run the first step themselves before the dialog appears. Hiding the dialog ends
 * exec, after which Prikaz acts on bOdustao and lBrojNoveKalk, so these must be set before hide().
 */
#include "costing/wizard/frmKalkWizard.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "core/settings/Konfiguracija.h"
#include "core/util/FormUtilities.h"
#include "core/schema/Konta.h"
#include "core/session/FirmYearConnections.h"
#include "core/settings/IniVrednost.h"
#include "costing/documents/frmKalkMp.h"
#include "costing/engine/KalkWizardUpis.h"
#include "db/DocumentNumbers.h"
#include "db/ErrorReport.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::costing {

namespace {

// The box gets no event filter here; napravi installs it for all line edits at once when the form
// is complete.
QLineEdit* polje(QWidget* roditelj, const QString& ime, const QString& savet = QString())
{
    auto* e = new QLineEdit(roditelj);
    e->setObjectName(ime);
    e->setToolTip(savet);
    return e;
}

// Gives an empty string when the value yields no valid date, so a box stays blank instead of
// showing a false date. With no format set in the options, 5 March 2024 reads 05.03.2024.
QString datumTekst(const QVariant& v)
{
    const QDate d = MojModul::NzDatum(v);
    return d.isValid() ? d.toString(app::opcije().FormatDatuma.isEmpty() ? QStringLiteral("dd.MM.yyyy")
                                                                          : app::opcije().FormatDatuma)
                       : QString();
}

// Ties go to the even digit: 2.345 shows as 2.34 and 2.355 as 2.36. Sums are meant to be finished
// as Money before they get here, so that rounding happens once.
QString iznosTekst(Money m)
{
    return m.rounded(2, Rounding::HalfEven).toString(2);
}

const QString kTooltipFakture =
    QStringLiteral("Ako Vam trebaju kalkulacije na osnovu izlaznih dokumenata koje su rađene za interni prenos");

} // namespace

// Only the widgets exist after construction. The connection, table and mode arrive with Prikaz,
// and methods such as PredloziZaglavlje use conKalkWizard without a check, so they must not run
// before it.
frmKalkWizard::frmKalkWizard(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKalkWizard"));
    setWindowTitle(QStringLiteral("Kreiranje kalkulacija / kopiranje"));
    napravi();
}

// The grids are child widgets and are deleted by the base class, after this class's own members.
// They must let go of the models first, or they would point at objects already destroyed.
frmKalkWizard::~frmKalkWizard()
{
    zatvoriSkupove();
}

// Stacks both views in one layout: Frame1 with grid for choosing, Frame2 with gridUnos for
// editing. PrikaziUnos later switches between them by visibility alone, so nothing is rebuilt
// between steps.
void frmKalkWizard::napravi()
{
    auto* glavni = new QVBoxLayout(this);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g1 = new QGridLayout(Frame1);
    const auto labela = [this](QWidget* roditelj, const QString& ime, const QString& tekst) {
        auto* l = new QLabel(tekst, roditelj);
        l->setObjectName(ime);
        return l;
    };
    Label1[0] = labela(Frame1, QStringLiteral("Label1_0"), QStringLiteral("Kalkulacije od dobavljača"));
    txtDobavljac = polje(Frame1, QStringLiteral("txtDobavljac"));
    lblPartner[0] = labela(Frame1, QStringLiteral("lblPartner_0"), QString());
    Label1[1] = labela(Frame1, QStringLiteral("Label1_1"), QStringLiteral("ili Po fakturama od broja"));
    Label1[3] = labela(Frame1, QStringLiteral("Label1_3"), QStringLiteral("ili Po fakturama za datum"));
    for (int i = 0; i < 4; ++i)
        txtFaktura[i] = polje(Frame1, QStringLiteral("txtFaktura_%1").arg(i), kTooltipFakture);
    lblKnj = labela(Frame1, QStringLiteral("lblKnj"), QStringLiteral("iz Knjigovodstva"));
    txtKnj = polje(Frame1, QStringLiteral("txtKnj"),
                   QStringLiteral("Kreiranje kalkulacija iz nekog drugog knjigovodstva (pravi kalkulacije za aktivnog "
                                  "korisnija na osnovu proknjiženih faktura na nekom drugom knjigovodstvu)"));
    Label2 = labela(Frame1, QStringLiteral("Label2"), QStringLiteral("Za Objekat:"));
    txtObjekat0 = polje(Frame1, QStringLiteral("txtObjekat0"),
                        QStringLiteral("Objekat za koji se kreira kalkulacija da bi se cene pravilno upisale"));
    cmdSelekt = new QPushButton(QStringLiteral("&Prikaz"), Frame1);
    cmdSelekt->setObjectName(QStringLiteral("cmdSelekt"));
    cmdSelekt->setToolTip(QStringLiteral("Prikaz dokumenata koji zadovoljavaju dati kriterijum"));
    cmdStavka[0] = new QPushButton(QStringLiteral("&Selektuj"), Frame1);
    cmdStavka[0]->setObjectName(QStringLiteral("cmdStavka_0"));
    cmdStavka[0]->setToolTip(QStringLiteral("Selektovanje stavke koja se dodaje za prenos u novu kalkulaciju"));
    cmdStavka[1] = new QPushButton(QStringLiteral("&Sve"), Frame1);
    cmdStavka[1]->setObjectName(QStringLiteral("cmdStavka_1"));
    cmdStavka[1]->setToolTip(QStringLiteral("Selektovanje sve stavke"));
    g1->addWidget(Label1[0], 0, 0);
    g1->addWidget(txtDobavljac, 0, 1);
    g1->addWidget(lblPartner[0], 0, 2, 1, 2);
    g1->addWidget(Label1[1], 1, 0);
    g1->addWidget(txtFaktura[0], 1, 1);
    g1->addWidget(txtFaktura[1], 1, 2);
    g1->addWidget(Label1[3], 2, 0);
    g1->addWidget(txtFaktura[2], 2, 1);
    g1->addWidget(txtFaktura[3], 2, 2);
    g1->addWidget(lblKnj, 3, 0);
    g1->addWidget(txtKnj, 3, 1);
    g1->addWidget(Label2, 4, 0);
    g1->addWidget(txtObjekat0, 4, 1);
    g1->addWidget(cmdSelekt, 0, 4);
    g1->addWidget(cmdStavka[0], 1, 4);
    g1->addWidget(cmdStavka[1], 2, 4);
    glavni->addWidget(Frame1);

    gridZaglavlje = new DataGrid(this);
    gridZaglavlje->setObjectName(QStringLiteral("gridZaglavlje"));
    gridZaglavlje->setAllowUpdate(false);
    gridZaglavlje->hide();
    glavni->addWidget(gridZaglavlje);
    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAllowUpdate(false);
    // Several rows are taken over at once.
    grid->setMultiSelect(2);
    glavni->addWidget(grid, 1);

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* g2 = new QGridLayout(Frame2);
    static const char* const natpisi[9] = {"Kalkulacija br.", "Datum:", "Dospeće:", "Dobavljač:", "Po fakturi:",
                                           "Datum:", "Iznos:", "Iznos ulaznog PDV-a:", "Iznos ul PDV-a NS:"};
    static const char* const saveti[9] = {
        "Broj kalkulacije. Preporucujemo da se ovaj broj ne ispravlja da ne bi doslo do poremecaja u redosledu",
        "Datum kalkulacije ",
        "Dospece placanja racuna.",
        "Sifra dobavljaca * za izbor iz liste, F4 uobicajeno trazenje ili unos.",
        "Broj fakture od dobavljaca. Ako nemate fakturu onda unesite broj dokumenta po kom je stigla roba.",
        "Datum fakture od dobavljaca",
        "Fakturni iznos robe po kalkulaciji.",
        "Iznos ulaznog PDV-a na fakturi dobavljača",
        "Iznos ulaznog PDV-a na fakturi dobavljača"};
    // Nine label and box pairs fill five rows, then continue in the next pair of columns. For i =
    // 7 the label lands in row 2, column 2, and the box in column 3. Row 4 of that second pair
    // stays free and takes txtZaglP below.
    for (int i = 0; i < 9; ++i) {
        txtZagl[i] = polje(Frame2, QStringLiteral("txtZagl_%1").arg(i), QString::fromUtf8(saveti[i]));
        g2->addWidget(labela(Frame2, QStringLiteral("lblZagl_%1").arg(i), QString::fromUtf8(natpisi[i])), i % 5,
                      (i / 5) * 2);
        g2->addWidget(txtZagl[i], i % 5, (i / 5) * 2 + 1);
    }
    lblPartner[1] = labela(Frame2, QStringLiteral("lblPartner_1"), QString());
    g2->addWidget(lblPartner[1], 3, 4);
    txtZaglP = polje(Frame2, QStringLiteral("txtZaglP"), QStringLiteral("Fakturni iznos robe po kalkulaciji."));
    txtZaglP->setReadOnly(true);
    g2->addWidget(labela(Frame2, QStringLiteral("lblZaglP"), QStringLiteral("Prodajna Vr:")), 4, 2);
    g2->addWidget(txtZaglP, 4, 3);
    txtObjekat = polje(Frame2, QStringLiteral("txtObjekat"),
                       QStringLiteral("Sifra objekta. Za unos novog broja kalkulacije za ovaj objekat pritisnite "
                                      "taster INSERT"));
    txtObjekat->setText(QStringLiteral("999"));
    txtObjekat1 = polje(Frame2, QStringLiteral("txtObjekat1"), QStringLiteral("Sifra objekta iz kog se prenosi roba."));
    txtObjekat1->setText(QStringLiteral("999"));
    g2->addWidget(labela(Frame2, QStringLiteral("lblObjekat"), QStringLiteral("Objekat:")), 0, 4);
    g2->addWidget(txtObjekat, 0, 5);
    lblObjekat1 = labela(Frame2, QStringLiteral("lblObjekat1"), QStringLiteral("Iz Objekta:"));
    g2->addWidget(lblObjekat1, 1, 4);
    g2->addWidget(txtObjekat1, 1, 5);
    chkNabCeneFazno = new QCheckBox(QStringLiteral("Nabavne &Cene sa porezom"), Frame2);
    chkNabCeneFazno->setObjectName(QStringLiteral("chkNabCeneFazno"));
    chkNabCeneFazno->setToolTip(QStringLiteral("Ako je selektovano onda su nabavne cene sa porezom (alkohol, kafa, "
                                               "cigare...) ako nije onda su nab.cene bez poreza"));
    chkKasa = new QCheckBox(QStringLiteral("Napravi i račun MP"), Frame2);
    chkKasa->setObjectName(QStringLiteral("chkKasa"));
    chkKasa->hide();
    cmdMinus = new QPushButton(QStringLiteral("Količine * -1"), Frame2);
    cmdMinus->setObjectName(QStringLiteral("cmdMinus"));
    cmdMinus->setToolTip(QStringLiteral("Pomnoži sve količine u kalkulaciji sa -1"));
    g2->addWidget(chkNabCeneFazno, 2, 5);
    g2->addWidget(chkKasa, 3, 5);
    g2->addWidget(cmdMinus, 4, 5);
    Frame2->hide();
    glavni->addWidget(Frame2);

    // Owned by the dialog and not by a recordset, so the edited lines survive zatvoriSkupove. It
    // is bound to gridUnos later, in PodesiKoloneUnosa, when its columns are known.
    xStavke = new ArrayModel(this);
    gridUnos = new DataGrid(this);
    gridUnos->setObjectName(QStringLiteral("gridUnos"));
    gridUnos->hide();
    glavni->addWidget(gridUnos, 1);

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* dugmad = new QHBoxLayout(Picture1);
    cmdIzlaz = new QPushButton(QStringLiteral("&Izlaz (Esc)"), Picture1);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    cmdIzlaz->setToolTip(QStringLiteral("Izlaz bez kreiranja kalkulacije"));
    cmdPrev = new QPushButton(QStringLiteral("<< &Nazad"), Picture1);
    cmdPrev->setObjectName(QStringLiteral("cmdPrev"));
    cmdNext = new QPushButton(QStringLiteral("&Dalje >>"), Picture1);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    // Push buttons in a QDialog are auto-default, so Enter could otherwise press one of these and
    // leave the form or start the write.
    for (QPushButton* b : {cmdIzlaz, cmdPrev, cmdNext})
        b->setAutoDefault(false);
    dugmad->addWidget(cmdIzlaz);
    dugmad->addStretch();
    dugmad->addWidget(cmdPrev);
    dugmad->addWidget(cmdNext);
    glavni->addWidget(Picture1);

    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdPrev, &QPushButton::clicked, this, [this] { cmdPrev_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { cmdIzlaz_Click(); });
    connect(cmdSelekt, &QPushButton::clicked, this, [this] { cmdSelekt_Click(); });
    connect(cmdMinus, &QPushButton::clicked, this, [this] { cmdMinus_Click(); });
    // The index is captured by value because the loop variable is gone by the time a click
    // arrives.
    for (int i = 0; i < 2; ++i)
        connect(cmdStavka[i], &QPushButton::clicked, this, [this, i] { cmdStavka_Click(i); });
    // The line list no longer matches a changed supplier.
    connect(txtDobavljac, &QLineEdit::textEdited, this, [this] {
        // textEdited comes from typing and not from setText, so filling the box in Prikaz leaves
        // the list alone. The model is dropped as well as the grid hidden, because PrikaziUnos
        // shows the grid again whenever it still has a model.
        if (grid->isVisible()) {
            grid->setModel(nullptr);
            grid->hide();
        }
    });
    // Has to stay after the last box is created: findChildren sees just the line edits that exist
    // now, and a box added later would miss the Enter handling and the leave checks.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->installEventFilter(this);
}

// Decides between the KalkMP0 and Kalk0 tables and is passed on to the line layout and to the
// writer, so strTabelaKalk must be set before the first search.
bool frmKalkWizard::mp() const
{
    return strTabelaKalk.compare(QLatin1String("KALKMP"), Qt::CaseInsensitive) == 0;
}

RasporedStavki frmKalkWizard::raspored() const
{
    return RasporedStavki{mp()};
}

// Reads the boxes afresh at each call. KreirajKalk calls it again after the write, which works
// because the Frame1 boxes keep their text while hidden. A date that can't be read becomes a null
// QDate and not an error.
KriterijumStavki frmKalkWizard::kriterijum() const
{
    KriterijumStavki k;
    k.dobavljac = txtDobavljac->text();
    k.odBroja = txtFaktura[0]->text();
    k.doBroja = txtFaktura[1]->text();
    const auto dat = [](const QString& t) {
        const std::optional<QDate> d = MojModul::ProcitajUnetiDatum(t.trimmed());
        return d ? *d : QDate();
    };
    k.odDatuma = dat(txtFaktura[2]->text());
    k.doDatuma = dat(txtFaktura[3]->text());
    // Also true when both date boxes are empty, so it says something about the period only
    // together with doDatuma.
    k.samoDrugiDatum = txtFaktura[2]->text().trimmed().isEmpty();
    return k;
}

// ---- showing ---------------------------------------------------------------------------------------------

void frmKalkWizard::Prikaz(int tip, QObject* fKalk0, const QString& sDostavnica, const QString& sParPartner0,
                           const QVariant& dParDatum0, const QString& strUObjekat, const QString& strIzObjekta)
{
    // There are two ways in. With an editor the wizard borrows its connection and takes defaults
    // from its current row; without one it opens its own connection and accepts modes 3, 4 and 5.
    // An early return means that the dialog was never shown.
    Korak = 1;
    strPartner0 = sParPartner0;
    dDatum0 = dParDatum0;
    Tip = tip;
    auto* editor = qobject_cast<frmKalkMp*>(fKalk0);
    // The cast gives null both for a missing object and for one of another type, so either leads
    // to the stand-alone branch.
    if (!editor) {
        m_svojaKonekcija = std::make_unique<ado::Connection>();
        if (!m_svojaKonekcija->open(db::runState().KonekcijaBaze))
            return;
        // conKalkWizard is a plain pointer that owns nothing in either branch. Here
        // m_svojaKonekcija keeps the connection alive as long as the form; in the other branch the
        // editor does, so it must outlive the wizard.
        conKalkWizard = m_svojaKonekcija.get();
        txtDobavljac->clear();
        // The boxes' placeholder store "999" is no store: the mode's
        // defaults fill them when they are empty.
        txtObjekat->clear();
        txtObjekat1->clear();
        if (Tip == 3) {
            strTabelaKalk = QStringLiteral("KALKMP");
            txtFaktura[0]->setText(sDostavnica);
            lPromenaKalk = 105;
        } else if (Tip == 4) {
            strTabelaKalk = QStringLiteral("KALKMP");
            txtFaktura[0]->setText(sDostavnica);
            lPromenaKalk = 107;
            // The receiving store given by the caller wins, and the option decides between the two
            // defaults only when none is given. PrikaziUnos later fills the box only if it is
            // empty, so this value stays.
            txtObjekat->setText(!strUObjekat.isEmpty()            ? strUObjekat
                                : app::opcije().OpcijaOmra ? QStringLiteral("50")
                                                           : QStringLiteral("1"));
            if (!strIzObjekta.isEmpty())
                txtObjekat1->setText(strIzObjekta);
            if (!app::opcije().OpcijaOmra) {
                chkKasa->show();
                chkKasa->setChecked(true);
            }
        } else if (Tip == 5) {
            strTabelaKalk = QStringLiteral("KALK");
            txtFaktura[0]->setText(sDostavnica);
            lPromenaKalk = 127;
            chkKasa->hide();
            chkKasa->setChecked(false);
        } else {
            return;
        }
    } else {
        frmKalk = editor;
        conKalkWizard = editor->conn1.get();
        if (!conKalkWizard || !editor->rs0)
            return;
        txtDobavljac->setText(editor->txtZagl[3] ? editor->txtZagl[3]->text() : QString());
        strTabelaKalk = editor->Tabela0.toUpper();
        lPromenaKalk = editor->lPromena;
        ado::Recordset& rs = *editor->rs0;
        const bool naRedu = rs.isOpen() && !rs.bof() && !rs.eof();
        // With the editor's list closed, empty or off its ends, each field reads as a null value
        // instead of touching a row that isn't there.
        const auto v = [&](const char* ime) { return naRedu ? rs.value(QLatin1String(ime)) : QVariant(); };
        txtObjekat0->setText(MojModul::NzTekst(v("Objekat")));
        txtObjekat->setText(txtObjekat0->text());
        iTipUPDV = MojModul::NzCeo(v("TipuPDV"));
        iTipKPDV = MojModul::NzCeo(v("TipkPDV"));
        cStopaPDV = MojModul::NzIznos(v("StopaPDV"));
        cStopaPDV2 = MojModul::NzIznos(v("StopaPDV2"));
        // The year is compared as text, which orders four-digit years correctly: \"2025\" is
        // greater than \"2024\". The StopaPDV3 column is read for those later years alone.
        if (app::appState().Godina > QLatin1String("2024"))
            cStopaPDV3 = MojModul::NzIznos(v("StopaPDV3"));
        dDospeceKalk = v("Dospece");
        dDatumFaktureKalk = v("DatumFakture");
        // Tells the end of this method to move the waiting editor to the new costing instead of
        // opening another form.
        bIzEditora = true;
    }
    // Upper bounds of -1 leave no rows and no columns. Step 2 relies on this, since it takes a
    // column count of zero to mean that no lines were loaded yet.
    xStavke->redim(0, -1, 0, -1);

    if (Tip == 1) {
        setWindowTitle(QStringLiteral("Kopiranje kalkulacija od dobavljača"));
        if (app::opcije().OpcijaSorvinaj)
            for (QWidget* w : {static_cast<QWidget*>(Label1[3]), static_cast<QWidget*>(txtFaktura[1]),
                               static_cast<QWidget*>(txtFaktura[2]), static_cast<QWidget*>(txtFaktura[3])})
                w->hide();
        // Mode 1 stops here with the selection view and waits for the user to search and select.
        PrikaziUnos(false);
    } else {
        setWindowTitle(Tip == 5 ? QStringLiteral("Prenos robe iz magacina na konsignaciju")
                                : QStringLiteral("Kalkulacija na osnovu dostavnice/otpremnice"));
        txtKnj->hide();
        lblKnj->hide();
        gridZaglavlje->hide();
        PrikaziUnos(false);
        if (Tip == 3)
            StavkeIzlaza();
        else if (Tip == 4)
            StavkeDostavniceSaRabatom();
        else
            StavkeDostavnice();
        // Lines brought in by the caller carry no offer to delete delivery notes. Going back to
        // step 1 runs cmdSelekt_Click, which can set the flag again.
        bBrisiOtpremnice = false;
        // Selects all rows and steps on, so the user first sees the filled header. If the search
        // found nothing, step 2 shows its message and puts Korak back to 1, and the dialog then
        // opens on the selection view.
        cmdStavka_Click(1);
        cmdNext_Click();
    }
    // Against the right edge of the screen, as tall as it leaves room.
    if (QScreen* ekran = QGuiApplication::primaryScreen()) {
        // Never shrinks the form below its present height. With 1040 pixels available and a 40
        // pixel button bar, the target height is 1040 - 40 - 8 = 992.
        const QRect r = ekran->availableGeometry();
        resize(width(), std::max(height(), r.height() - Picture1->sizeHint().height() - 8));
        move(r.right() - width() - 8, r.top());
    }
    // Blocks until the dialog is hidden, by the exit button, by Esc or after a successful write.
    // Everything below works on the result.
    exec();
    if (bOdustao)
        return;
    // Opened from an editor, the wizard never opens a second one; without a new number the
    // editor's list is left where it was.
    if (bIzEditora) {
        if (lBrojNoveKalk >= 1)
            pozicionirajEditor();
        return;
    }
    if (lBrojNoveKalk < 1)
        return;
    // Just mode 5 asks before opening the result. Because of the short-circuit, modes 3 and 4 go
    // straight to the costing form.
    if (Tip == 5
        && MojModul::PrikaziPoruku(QStringLiteral("Napravljena je kalkulacija iz Magacina br. ") + strDokumentKalk
                                       + QStringLiteral("\nDa li želite da otvorim kalkilaciju da bi je proknjižili"),
                                   MsgYesNo, QStringLiteral("Prenos na konsignaciju"))
               != MsgYes)
        return;
    app::otvoriFormu(QStringLiteral("frmKalkMp"), {lPromenaKalk, strDokumentKalk, 0, 0});
}

// Rereads the editor's list, since its recordset was opened before the new costing existed, then
// looks for the number from the first row on. If the number isn't in that list, the editor ends up
// on the last row.
void frmKalkWizard::pozicionirajEditor()
{
    frmKalkMp* e = frmKalk;
    if (!e || !e->rs0)
        return;
    // The editor's list holds the new costing and stands on it.
    e->rs0->requery();
    e->rs0->moveFirst();
    if (!e->rs0->find(QStringLiteral("Broj = ") + QString::number(lBrojNoveKalk)))
        e->rs0->moveLast();
    if (e->rs0->eof())
        e->rs0->moveLast();
}

// Lets other modules open the wizard by name, without knowing the class. Prikaz is modal, so the
// result is already settled when the lambda hands the form back.
void frmKalkWizard::registruj()
{
    app::registrujFormu(QStringLiteral("frmKalkWizard.Prikaz"), [](const QVariantList& a, bool) {
        // Arguments go by position, and those left out become invalid variants, which read as 0,
        // null or empty text. A call with no arguments gives Tip 0 and no editor, so Prikaz
        // returns without showing the dialog.
        auto arg = [&a](int i) { return i < a.size() ? a[i] : QVariant(); };
        auto* f = new frmKalkWizard;
        f->Prikaz(arg(0).toInt(), arg(1).value<QObject*>(), arg(2).toString(), arg(3).toString(), arg(4),
                  arg(5).toString(), arg(6).toString());
        // The caller reads the answers before the event loop runs again,
        // which then frees the form (a caller may free it at once).
        f->hide();
        f->deleteLater();
        app::Ishod i;
        i.forma = f;
        return i;
    });
}

// ---- steps -----------------------------------------------------------------------------------------------

void frmKalkWizard::PrikaziKorak()
{
    // Callers set Korak first and this method makes the form match it. Step 2 may refuse and set
    // Korak back to 1, so the value can differ after the call.
    switch (Korak) {
    case 1:
        gridZaglavlje->hide();
        // The search must come before PrikaziUnos(false), which shows the grid only if it has a
        // model by then.
        cmdSelekt_Click();
        PrikaziUnos(false);
        cmdNext->setText(QStringLiteral("&Dalje >>"));
        break;
    case 2: {
        // Lines taken over earlier are enough to go on: after a return from step 2, xStavke still
        // has its columns, so the user may continue without selecting anything again.
        if (grid->selectedRows().isEmpty() && xStavke->count(2) == 0) {
            Korak = 1;
            MojModul::PrikaziPoruku(
                QStringLiteral("Selektujte artikle koji se prenose u novu kalkulaciju (kad ste u tabeli sa artiklima "
                               "pritisnite Shift i idite strelicom na dole ili gore ili držite Ctrl pa selektujte "
                               "mišem jednu po jednu stavku)"),
                MsgInformation);
            return;
        }
        wRs0 = std::make_unique<ado::Recordset>();
        wRs0->open(QStringLiteral("SELECT * FROM %1 WHERE Promena = ? ORDER BY Broj")
                       .arg(mp() ? QStringLiteral("KalkMP0") : QStringLiteral("Kalk0")),
                   *conKalkWizard, ado::CursorType::Static, ado::LockType::ReadOnly, {lPromenaKalk});
        // Clears what this read may have left on the shared connection, so that a later
        // lastErrorText doesn't report an old error.
        conKalkWizard->clearErrors();
        // The lines have to be in xStavke before the input view is shown, because PrikaziUnos
        // takes the columns from it and sums its rows for the header.
        UcitajIzabraneStavke();
        PrikaziUnos(true);
        cmdNext->setText(QStringLiteral("&Kreiraj"));
        break;
    }
    default:
        // A declined question or a failed write returns with the dialog still open and Korak at 3,
        // so the same button tries again.
        KreirajKalk();
        cmdNext->setText(QStringLiteral("&Kreiraj"));
        break;
    }
}

// Steps run 1 to 2 to 3 and stay at 3, which makes a repeated click at the end another attempt to
// write.
void frmKalkWizard::cmdNext_Click()
{
    Korak = std::min(Korak + 1, 3);
    cmdPrev->setEnabled(true);
    PrikaziKorak();
}

// From 3 this leads to 2, where the selected rows are taken over again. From 1 the value would be
// 0, so it is set back to 1 and the button is disabled, while the search still runs once more.
void frmKalkWizard::cmdPrev_Click()
{
    --Korak;
    if (Korak <= 0) {
        Korak = 1;
        cmdPrev->setEnabled(false);
    }
    PrikaziKorak();
}

// Sets the flag before hiding, because hide() ends exec and Prikaz checks the flag right after.
void frmKalkWizard::cmdIzlaz_Click()
{
    bOdustao = true;
    hide();
}

// QDialog calls this on Esc. Sending it through the exit button's code makes sure that Prikaz sees
// the user giving up.
void frmKalkWizard::reject()
{
    cmdIzlaz_Click();
}

void frmKalkWizard::closeEvent(QCloseEvent* dogadjaj)
{
    // Closing by the window frame before anything was written counts as giving up. The base
    // handler then calls reject() for a visible dialog.
    bOdustao = bOdustao || lBrojNoveKalk < 1;
    zatvoriSkupove();
    QDialog::closeEvent(dogadjaj);
}

// The order matters: grids drop the models, the models are destroyed, and only then are the
// recordsets closed. It runs after a write, on close and in the destructor, so each step has to
// cope with being repeated. rsStavke stays allocated but closed, which is why UcitajIzabraneStavke
// also tests isOpen().
void frmKalkWizard::zatvoriSkupove()
{
    if (grid)
        grid->setModel(nullptr);
    if (gridZaglavlje)
        gridZaglavlje->setModel(nullptr);
    m_modelStavke.reset();
    m_modelZaglavlja.reset();
    if (rsStavke)
        rsStavke->close();
    if (wRs0)
        wRs0->close();
}

// Picks one source from the filled boxes. A supplier counts only while the first number and the
// first date are empty; after that a date goes before a number, so with both filled the number
// doesn't choose the source.
void frmKalkWizard::cmdSelekt_Click()
{
    const QString broj = txtFaktura[0]->text();
    if (txtFaktura[2]->text().isEmpty() && broj.isEmpty() && !txtDobavljac->text().isEmpty()) {
        KalkulacijeDobavljaca();
        return;
    }
    if (!txtFaktura[2]->text().isEmpty() || !txtFaktura[3]->text().isEmpty()) {
        StavkeRacunaPoDatumu();
    } else {
        // The text of the number alone decides which kind of document is searched.
        switch (izvori::vrstaBroja(broj)) {
        case izvori::VrstaBroja::Otpremnica:
            StavkeOtpremnica();
            // Remembered until the write, after which KreirajKalk offers to delete these delivery
            // notes.
            bBrisiOtpremnice = true;
            break;
        case izvori::VrstaBroja::Izlaz:
            StavkeIzlaza();
            bBrisiOtpremnice = false;
            break;
        case izvori::VrstaBroja::Racun:
            StavkeRacunaPoBroju();
            break;
        }
    }
    // On the way back from step 2 the search runs while Frame1 is still hidden and disabled, so
    // the button can't take the focus then.
    if (cmdStavka[0]->isEnabled() && cmdStavka[0]->isVisible())
        cmdStavka[0]->setFocus();
}

// Column 2 of the lines is the quantity. Empty cells stay empty instead of becoming zero, and a
// second click restores the sign: 5, -5, 5. PredloziZaglavlje, which sums the header amounts, is
// not called from here.
void frmKalkWizard::cmdMinus_Click()
{
    for (int r = 0; r < xStavke->count(1); ++r) {
        const QVariant k = xStavke->value(r, 2);
        if (!MojModul::JePrazno(k))
            xStavke->setValue(r, 2, -MojModul::NzBroj(k));
    }
}

// Index 1 selects all rows; otherwise the current row is selected and the next becomes current, so
// repeated clicks walk down the list.
void frmKalkWizard::cmdStavka_Click(int index)
{
    const int n = grid->rowCount();
    if (n <= 0)
        return;
    if (index == 1) {
        for (int r = 0; r < n; ++r)
            grid->selectRow(r, true);
        if (cmdNext->isVisible())
            cmdNext->setFocus();
        return;
    }
    // No current row is reported as a negative index, and the first row is then taken. With 3 rows
    // and row 2 current, there is no next row and the focus goes to the button for the next step.
    const int r = std::max(0, grid->currentRow());
    grid->selectRow(r, true);
    if (r + 1 < n)
        grid->setCurrentRow(r + 1);
    else
        cmdNext->setFocus();
}

// ---- the two views ---------------------------------------------------------------------------------------

void frmKalkWizard::PrikaziUnos(bool v)
{
    // True shows the header and editable lines, false the selection view. gridZaglavlje is only
    // ever hidden here; showing it is left to other code.
    for (DataGrid* g : {grid, gridZaglavlje}) {
        g->setEnabled(!v);
        if (v)
            g->hide();
    }
    // Without a model there is nothing to choose from, so the grid stays as it is.
    if (!v && grid->model())
        grid->show();
    Frame1->setEnabled(!v);
    Frame1->setVisible(!v);
    Frame2->setVisible(v);
    gridUnos->setVisible(v);
    if (!v)
        return;
    // Binds the lines before anything is proposed for the header.
    PodesiKoloneUnosa();
    switch (Tip) {
    case 3:
        // Takes three characters starting at the fourth: a partner code 6600123 gives 012. A
        // shorter code gives fewer characters or an empty box.
        txtObjekat->setText(strPartner0.mid(3, 3));
        txtObjekat1->hide();
        lblObjekat1->hide();
        txtObjekat1->clear();
        break;
    case 4:
    case 5:
        if (txtObjekat->text().isEmpty())
            txtObjekat->setText(Tip == 4 ? QStringLiteral("1") : QStringLiteral("010"));
        txtObjekat1->show();
        lblObjekat1->show();
        // The default goes in only when the box is empty, so a store passed to Prikaz or typed
        // earlier is kept.
        if (txtObjekat1->text().isEmpty())
            txtObjekat1->setText(app::konfiguracija().PodrazumevaniObjekat);
        break;
    default:
        txtObjekat->setText(txtObjekat0->text());
        if (frmKalk && frmKalk->txtObjekat1) {
            // isHidden() tells whether the editor's box itself was hidden. isVisible() would also
            // be false when just a parent or the whole editor isn't on screen.
            txtObjekat1->setVisible(!frmKalk->txtObjekat1->isHidden());
            lblObjekat1->setVisible(!frmKalk->txtObjekat1->isHidden());
            txtObjekat1->setText(frmKalk->txtObjekat1->text());
        }
        break;
    }
    // In modes 3 to 5 this first runs before exec, when nothing is visible yet, and the focus is
    // then left alone.
    if (txtObjekat->isVisible())
        txtObjekat->setFocus();
    PredloziZaglavlje();
}

// The model is taken off, renamed and attached again so that retrieveFields builds the columns
// from the new names and not from the previous lines.
void frmKalkWizard::PodesiKoloneUnosa()
{
    gridUnos->setModel(nullptr);
    xStavke->setColumnNames(m_naziviKolona);
    gridUnos->setModel(xStavke);
    gridUnos->retrieveFields();
    static const QString zakljucane = QStringLiteral("Artikal,NazivArtikla,Sifra,Tarifa,Stopa");
    for (int i = 0; i < gridUnos->columnCount(); ++i) {
        DataGridColumn* c = gridUnos->column(i);
        // Both grids have the same column order, because xStavke is copied field by field from the
        // source recordset. Widths and alignment can therefore be taken over by index.
        if (DataGridColumn* izvor = grid->column(i)) {
            c->setWidth(izvor->width());
            c->setAlignment(izvor->alignment());
        }
        // This is a substring test on the whole list, so part of a listed name would match too. An
        // empty caption is ruled out first because contains() is true for empty text, which would
        // lock the column.
        const bool zakljucana = !c->caption().isEmpty() && zakljucane.contains(c->caption());
        c->setLocked(zakljucana);
        // Artikal can't be edited but still takes the focus, unlike the other locked columns.
        c->setAllowFocus(!zakljucana || c->caption() == QLatin1String("Artikal"));
    }
}

// Clears all nine header boxes and fills them again from the mode and the lines. It runs on
// entering step 2 and on Insert, so values typed by hand are replaced. The store chosen below
// decides in which series the number is sought.
void frmKalkWizard::PredloziZaglavlje()
{
    for (QLineEdit* e : txtZagl)
        e->clear();
    QString objekat;
    switch (Tip) {
    case 1:
        objekat = txtObjekat->text();
        break;
    case 3:
        txtObjekat->setText(strPartner0.mid(3, 3));
        // Till deliveries are numbered in store 1's series, whatever store receives them.
        objekat = QStringLiteral("1");
        break;
    case 4:
    case 5:
        if (txtObjekat->text().isEmpty())
            txtObjekat->setText(Tip == 4 ? QStringLiteral("1") : QStringLiteral("010"));
        objekat = txtObjekat->text();
        break;
    // A mode outside these four keeps the header blank, to be filled in by hand.
    default:
        return;
    }
    // The call needs both variables, but only the returned text is used. The number is a proposal,
    // and KreirajKalk checks again whether it is taken.
    bool upis = false;
    qint32 b = 0;
    const QString predlog = MojModul::DajBrojDokumenta(lPromenaKalk, objekat, *conKalkWizard, upis, b,
                                                       mp() ? QStringLiteral("KalkMP0") : QStringLiteral("Kalk0"),
                                                       false);
    conKalkWizard->clearErrors();
    txtZagl[0]->setText(predlog);
    if (Tip == 1) {
        // With no invoice number given, the costing's own proposed number stands in for it.
        txtZagl[4]->setText(txtFaktura[0]->text().isEmpty() ? predlog : txtFaktura[0]->text());
        txtZagl[3]->setText(txtDobavljac->text());
        txtZagl[1]->setText(datumTekst(QDate::currentDate()));
        txtZagl[2]->setText(datumTekst(dDospeceKalk));
        txtZagl[5]->setText(datumTekst(dDatumFaktureKalk));
    } else {
        txtZagl[4]->setText(txtFaktura[0]->text());
        txtZagl[3]->setText(QStringLiteral("6600"));
        // The costing date, due date and invoice date all start from the date the caller passed.
        for (int i : {1, 2, 5})
            txtZagl[i]->setText(datumTekst(dDatum0));
    }
    prikaziPartnera(txtZagl[3]->text());

    // The supplier box must be filled by now, because whether the partner is internal is an input
    // to the sums.
    const ZbirWizarda z = saberiStavke(redoviUnosa(), raspored(), iKolonaPDV, interniPartner(txtZagl[3]->text()));
    txtZaglP->setText(iznosTekst(z.prodajna));
    txtZagl[6]->setText(iznosTekst(z.faktura));
    txtZagl[7]->setText(iznosTekst(z.pdvOpsti));
    txtZagl[8]->setText(iznosTekst(z.pdvNizi));
    // Example: goods 1000, discount 100, tax 180 and 0. Mode 4 shows 1000 - 100 = 900.00, mode 1
    // adds the tax and shows 1080.00, and the other modes keep 1000.00. The subtraction is done
    // before rounding.
    if (Tip == 4)
        txtZagl[6]->setText(iznosTekst(z.faktura - z.rabat));
    else if (Tip == 1)
        txtZagl[6]->setText(iznosTekst(z.faktura - z.rabat + z.pdvOpsti + z.pdvNizi));
}

// ---- the line array --------------------------------------------------------------------------------------

QList<QVariantList> frmKalkWizard::redoviUnosa() const
{
    // Returns a copy, so changes to these rows reach the grid only through postaviRedoveUnosa.
    QList<QVariantList> redovi;
    for (int r = 0; r < xStavke->count(1); ++r) {
        QVariantList red;
        for (int c = 0; c < xStavke->count(2); ++c)
            red << xStavke->value(r, c);
        redovi << red;
    }
    return redovi;
}

void frmKalkWizard::postaviRedoveUnosa(const QList<QVariantList>& redovi)
{
    // The first row sets the width for all. Shorter rows are filled up with null values and longer
    // ones are cut. An empty list empties the array, columns included.
    const int kolona = redovi.isEmpty() ? 0 : int(redovi.first().size());
    xStavke->redim(0, int(redovi.size()) - 1, 0, kolona - 1);
    for (int r = 0; r < redovi.size(); ++r)
        for (int c = 0; c < kolona; ++c)
            xStavke->setValue(r, c, redovi[r].value(c));
}

// Replaces xStavke with the selected rows, or keeps its present rows when nothing is selected or
// the source is closed. In both cases the prices are then worked out again.
void frmKalkWizard::UcitajIzabraneStavke()
{
    QList<int> izabrani = grid->selectedRows();
    if (rsStavke && rsStavke->isOpen() && !izabrani.isEmpty()) {
        // The selection may come in the order of clicking; sorting keeps the lines in the order of
        // the source document.
        std::sort(izabrani.begin(), izabrani.end());
        QList<QVariantList> redovi;
        for (int r : izabrani) {
            QVariantList red;
            // A grid row number is used directly as a recordset row, so the grid must show
            // rsStavke in its own order.
            for (int c = 0; c < rsStavke->fieldCount(); ++c)
                red << rsStavke->valueAt(r, c);
            redovi << red;
        }
        postaviRedoveUnosa(redovi);
    }
    QList<QVariantList> redovi = redoviUnosa();
    // When copying costings, quantities are cut to two decimals, 1.234 becoming 1.23. Rows with
    // fewer than three columns and empty quantities are passed over.
    if (Tip == 1)
        for (QVariantList& red : redovi)
            if (red.size() > 2 && !MojModul::JePrazno(red[2]))
                red[2] = MojModul::ZaokruziIznos(red[2], 2).toDouble();
    // Works on the local rows, with the store from txtObjekat0, so the result has to be put back
    // into the array on the next line.
    ceneSaStanja(*conKalkWizard, redovi, raspored(), txtObjekat0->text());
    postaviRedoveUnosa(redovi);
}

// ---- writing ---------------------------------------------------------------------------------------------

void frmKalkWizard::KreirajKalk()
{
    // Writes the costing and ends the dialog. Each early return leaves the form open with its
    // data, so the user can correct something and press the button again.
    strDokumentKalk = txtZagl[0]->text();
    KreiranjeKalk k(*conKalkWizard, mp(), lPromenaKalk);
    // Negative means that the lookup failed, zero that the number is free, and a positive value
    // that such a costing exists and the lines will be added to it.
    const qint32 postojeca = k.postojeca(strDokumentKalk);
    if (postojeca < 0) {
        MojModul::PrijaviGresku(QStringLiteral("KreirajKalk"), 0, conKalkWizard->lastErrorText(), true, true);
        return;
    }
    const QString pitanje = postojeca == 0 ? QStringLiteral("Kreiranje NOVE kalkulacije pod brojem ")
                                           : QStringLiteral("Dodavanje stavki u kalkulaciju pod brojem ");
    // When adding to an existing costing the second button, No, is the default, so a hasty Enter
    // doesn't change that document.
    const int stil = MsgYesNo | MsgQuestion | (postojeca == 0 ? 0 : MsgDefaultButton2);
    if (MojModul::PrikaziPoruku(pitanje + strDokumentKalk, stil, QStringLiteral("Kreiranje kalkulacije")) != MsgYes) {
        strBrojKalk.clear();
        return;
    }
    // Dates and amounts are passed as the text in the boxes; their conversion is left to the
    // writer.
    ZaglavljeKalk z;
    z.dokument = strDokumentKalk;
    z.objekat = txtObjekat->text();
    z.uObjekat = txtObjekat1->text();
    z.datum = txtZagl[1]->text();
    z.dospece = txtZagl[2]->text();
    z.partner = txtZagl[3]->text();
    z.brFakture = txtZagl[4]->text();
    z.datumFakture = txtZagl[5]->text();
    z.iznos = txtZagl[6]->text();
    z.iznosPdv = txtZagl[7]->text();
    z.iznosPdv2 = txtZagl[8]->text();
    z.ceneFazno = chkNabCeneFazno->isChecked();
    z.stopaPdv = cStopaPDV;
    z.stopaPdv2 = cStopaPDV2;
    z.stopaPdv3 = cStopaPDV3;
    z.tipUPdv = iTipUPDV;
    z.tipKPdv = iTipKPDV;
    // The goods posting refuses a header without a way of payment: the
    // costing is paid by its invoice, the editor's first way.
    k.placanje = 1;
    k.sorvinaj = app::opcije().OpcijaSorvinaj;
    k.operater = app::appState().KorisnikId;
    k.kontoDobavljaci = app::konta().KontoDobavljaci;
    k.godina = app::appState().Godina;
    // The lines are read from xStavke now, so edits made in gridUnos and a change of sign are
    // included.
    const IshodKalk ishod = k.upisi(z, redoviUnosa(), iKolonaPDV, postojeca);
    if (!ishod.upisano) {
        MojModul::PrijaviGresku(QStringLiteral("KreirajKalk"), 0, ishod.greska, true, true);
        return;
    }
    // The costing is written at this point even if some items had errors; the user gets their list
    // and the work goes on.
    if (!ishod.greske.isEmpty())
        MojModul::PrikaziPoruku(QStringLiteral("Artikli sa greskom\n") + ishod.greske.join(QLatin1Char('\n')),
                                MsgInformation);
    zatvoriSkupove();
    // Has to be set before hide(), since Prikaz uses it to tell a finished write from none.
    lBrojNoveKalk = ishod.broj;
    if (chkKasa->isChecked())
        NapraviParagonBlok(ishod.broj);
    strBrojKalk = strDokumentKalk;
    if (bBrisiOtpremnice
        && MojModul::PrikaziPoruku(QStringLiteral("Brisanje otpremnica na osnovu kojih je napravljena kalkulacija"),
                                   MsgYesNo)
               == MsgYes) {
        // Deletes over the main connection, by the criterion still standing in the step 1 boxes
        // and not by the selected rows.
        const IshodBrisanja b = brisiOtpremnice(*db::runState().conBaza, kriterijum());
        // Notes already posted in the ledger are a normal refusal and are listed for the user.
        // Other failures go to the error report.
        if (!b.uFinansijskom.isEmpty())
            MojModul::PrikaziPoruku(QStringLiteral("Otpremnice su u finansijskom knjigovodstvu i ne mogu se "
                                                   "obrisati: ")
                                        + b.uFinansijskom.join(QStringLiteral(", ")),
                                    MsgExclamation);
        else if (!b.uspeh)
            MojModul::PrijaviGresku(QStringLiteral("KreirajKalk"), 0, b.greska, true, true);
    }
    hide();
}

// Runs after the costing is written and takes its date and store from the header boxes. If no
// receipt results, the costing stays and strBrojParagona is not changed.
void frmKalkWizard::NapraviParagonBlok(qint32 lBroj)
{
    const IshodParagona p =
        napraviParagonBlok(*conKalkWizard, lBroj, app::opcije().OpcijaPluva, txtZagl[1]->text(), txtObjekat->text());
    if (!p.upisano)
        return;
    strBrojParagona = p.dokument;
    MojModul::PrikaziPoruku(QStringLiteral("Napravljen pragon blok br. ") + p.dokument, MsgInformation);
}

// ---- leave checks, focus and keys -------------------------------------------------------------------------

bool frmKalkWizard::txtFaktura_Validate(int index)
{
    // Boxes 0 and 1 hold document numbers and are accepted as typed; 2 and 3 hold dates. An empty
    // date passes, because it means that the period isn't limited on that side.
    if (index < 2)
        return true;
    QLineEdit* e = txtFaktura[index];
    if (e->text().isEmpty())
        return true;
    const std::optional<QDate> d = MojModul::ProcitajUnetiDatum(e->text().trimmed());
    if (!d || !d->isValid())
        return false;
    e->setText(datumTekst(*d));
    return true;
}

// Boxes 1, 2 and 5 are dates and are rewritten in the display format once read. Unlike the search
// dates, an empty box gets no exception and goes to the date reader too. The supplier in box 3
// only refreshes the name.
bool frmKalkWizard::txtZagl_Validate(int index)
{
    if (index == 1 || index == 2 || index == 5) {
        const std::optional<QDate> d = MojModul::ProcitajUnetiDatum(txtZagl[index]->text().trimmed());
        if (!d || !d->isValid())
            return false;
        txtZagl[index]->setText(datumTekst(*d));
    } else if (index == 3) {
        prikaziPartnera(txtZagl[3]->text());
    }
    return true;
}

void frmKalkWizard::txtDobavljac_Validate()
{
    prikaziPartnera(txtDobavljac->text());
}

void frmKalkWizard::prikaziPartnera(const QString& sifra)
{
    // An unknown code shows no name and is not refused.
    QString naziv;
    // Without a connection, the name is simply blank.
    if (ado::Connection* c = conKalkWizard) {
        naziv = MojModul::NzTekst(c->scalar(QStringLiteral("SELECT NazivFirme FROM Partneri WHERE Partner = ?"), {sifra}));
        c->clearErrors();
    }
    // Both views show the same supplier, so the two labels are set together and neither goes stale
    // when the view changes.
    lblPartner[0]->setText(naziv);
    lblPartner[1]->setText(naziv);
}

// Serves all line edits of the form: it selects text on entry, checks on leaving and handles the
// keys. Returning true swallows the event, and all other cases go on to the base class.
bool frmKalkWizard::eventFilter(QObject* objekat, QEvent* dogadjaj)
{
    auto* e = qobject_cast<QLineEdit*>(objekat);
    if (!e)
        return QDialog::eventFilter(objekat, dogadjaj);
    // A box outside the array gives the array's length, so zagl = 9 or fakt = 4 means not found.
    // The comparisons below depend on these sizes.
    const int zagl = int(std::find(std::begin(txtZagl), std::end(txtZagl), e) - std::begin(txtZagl));
    const int fakt = int(std::find(std::begin(txtFaktura), std::end(txtFaktura), e) - std::begin(txtFaktura));
    switch (dogadjaj->type()) {
    case QEvent::FocusIn:
        MojModul::OznaciTekst(e, e != txtKnj && e != txtObjekat0);
        break;
    case QEvent::FocusOut: {
        bool ok = true;
        if (zagl < 9)
            ok = txtZagl_Validate(zagl);
        else if (fakt < 4)
            ok = txtFaktura_Validate(fakt);
        else if (e == txtDobavljac)
            txtDobavljac_Validate();
        if (!ok) {
            // The box keeps the focus and its colour until it holds a date.
            QMetaObject::invokeMethod(e, [e] { e->setFocus(); }, Qt::QueuedConnection);
            break;
        }
        QPalette p = e->palette();
        p.setColor(QPalette::Base, Qt::white);
        e->setPalette(p);
        break;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(dogadjaj);
        // Consumed here so that Enter moves to the next field and doesn't reach the dialog, where
        // it would press the default button.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        // Works from the store, number and date boxes. After changing the store, this is how a
        // number from that store's series is proposed.
        if (k->key() == Qt::Key_Insert && (e == txtObjekat || zagl == 0 || zagl == 1)) {
            PredloziZaglavlje();
            return true;
        }
        // Jumps from any header box straight to the lines.
        if (k->key() == Qt::Key_PageDown && zagl < 9) {
            gridUnos->setFocus();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(objekat, dogadjaj);
}

} // namespace vrk::costing
