// The print options dialog of a costing.
#include "costing/dialogs/frmKalkStampa.h"

#include "core/session/AppState.h"
#include "core/session/OpcijeStampe.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/SettingsFiles.h"
#include "platform/settings/Registry.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::costing {

namespace {

// Form_Load reads these three value names and cmdStampa_Click writes them, under the program's
// name and sekcija(); after renaming one, the next load falls back to its default.
const QString kIzborSifre = QStringLiteral("IDNaKalk");
const QString kNabCene = QStringLiteral("PrikaziNabCene");
const QString kCeneNaOtpremnici = QStringLiteral("PrikaziCeneNaOtpremnici");

// Form_Load compares the stored text with exactly "1", so any other text counts as unticked.
QString daNe(bool v)
{
    return v ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

frmKalkStampa::frmKalkStampa(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKalkStampa"));
    setWindowTitle(QStringLiteral("Štampa kalkulacija"));
    setModal(true);
    // A small fixed window in the middle of its owner: no minimise or
    // maximise box and no entry of its own in the task bar.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // A caption's position is the index of its box in chkKnjizi, and the rest of the code picks
    // boxes by that number, so a caption inserted in the middle shifts the meaning of those after
    // it.
    static const char* const natpisi[] = {"Knjiženje &dokumenta",
                                          "Knjiženje samo u &finansijsko",
                                          "Štampa po širini papira (&Landscape)",
                                          "&1. Štampa dokumenta",
                                          "&2. Štampa otpremnice/dostavnice",
                                          "Prikaži &Nabavne Cene",
                                          "Prikaži &Cene na otpremnici"};
    auto* l = new QVBoxLayout(this);
    for (int i = 0; i < 7; ++i) {
        chkKnjizi[i] = new QCheckBox(QString::fromUtf8(natpisi[i]), this);
        chkKnjizi[i]->setObjectName(QStringLiteral("chkKnjizi_%1").arg(i));
        l->addWidget(chkKnjizi[i]);
    }
    chkKnjizi[1]->hide();
    chkKnjizi[3]->setChecked(true);
    chkKnjizi[6]->hide();
    // Box 4 starts unticked, hence the hide() above; from then on box 6 follows it. Hiding keeps
    // its tick, so cmdStampa_Click stores its state even when it is out of sight.
    connect(chkKnjizi[4], &QCheckBox::toggled, chkKnjizi[6], &QWidget::setVisible);

    auto* izbor = new QGridLayout;
    lblSort = new QLabel(QStringLiteral("Redosled:"), this);
    cboSort = new QComboBox(this);
    cboSort->setObjectName(QStringLiteral("cboSort"));
    cboSort->addItems({QStringLiteral("Redni Broj"), QStringLiteral("Šifra"), QStringLiteral("Artikal"),
                       QStringLiteral("Barkod")});
    auto* lblSifra = new QLabel(QStringLiteral("ID Artikla"), this);
    cboSifra = new QComboBox(this);
    cboSifra->setObjectName(QStringLiteral("cboSifra"));
    // The position chosen here is what IDArtikla returns and what is stored between prints, so
    // reordering the entries would change the meaning of values already saved.
    cboSifra->addItems({QStringLiteral("Artikal"), QStringLiteral("Barkod"), QStringLiteral("Šifra"),
                        QStringLiteral("Šifra Kod Dobavljaca")});
    izbor->addWidget(lblSort, 0, 0);
    izbor->addWidget(cboSort, 0, 1);
    izbor->addWidget(lblSifra, 1, 0);
    izbor->addWidget(cboSifra, 1, 1);
    l->addLayout(izbor);

    cmdStampa = new QPushButton(QStringLiteral("Štam&pa"), this);
    cmdStampa->setObjectName(QStringLiteral("cmdStampa"));
    cmdStampa->setDefault(true);
    cmdZatvori = new QPushButton(QStringLiteral("&Zatvori"), this);
    cmdZatvori->setObjectName(QStringLiteral("cmdZatvori"));
    auto* dugmad = new QHBoxLayout;
    dugmad->addStretch();
    dugmad->addWidget(cmdStampa);
    dugmad->addWidget(cmdZatvori);
    l->addLayout(dugmad);
    connect(cmdStampa, &QPushButton::clicked, this, &frmKalkStampa::cmdStampa_Click);
    connect(cmdZatvori, &QPushButton::clicked, this, &frmKalkStampa::cmdZatvori_Click);
    // The caller may read the order before printing, so it follows every change.
    connect(cboSort, &QComboBox::currentIndexChanged, this, [this](int i) { intRedosled = i; });

    // Runs last because it sets the boxes and combos without checking that they exist.
    Form_Load();
    // The window keeps to its layout's size hint, so it grows and shrinks as box 6 comes and goes.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

frmKalkStampa::~frmKalkStampa() = default;

void frmKalkStampa::Form_Load()
{
    const settings::Registry reg = app::userRegistry();
    const QString prog = app::imePrograma();
    const int sifra = reg.value(prog, sekcija(), kIzborSifre, QStringLiteral("0")).toInt();
    // Text that is no number has become 0 by now, and an index outside the list falls back to 0
    // too: with four entries a stored 3 is kept, a stored 4 gives 0.
    cboSifra->setCurrentIndex(sifra >= 0 && sifra < cboSifra->count() ? sifra : 0);
    cboSort->setCurrentIndex(0);
    if (app::prekidaci().Pumpa)
        chkKnjizi[2]->setChecked(true);
    // The stored ticks count only for a user with this right; with nothing stored yet, both boxes
    // start ticked.
    if (app::prava().PravoNabavneCene) {
        chkKnjizi[5]->setChecked(reg.value(prog, sekcija(), kNabCene, QStringLiteral("1")) == QLatin1String("1"));
        chkKnjizi[6]->setChecked(reg.value(prog, sekcija(), kCeneNaOtpremnici, QStringLiteral("1"))
                                 == QLatin1String("1"));
    } else {
        chkKnjizi[5]->setChecked(false);
        chkKnjizi[5]->setEnabled(false);
        // The delivery note then shows its prices unless the user unticks them.
        chkKnjizi[6]->setChecked(true);
    }
}

// hide() ends a modal exec() without setting an accepted result, so the caller has to look at bOk.
// The dialog object survives, with its boxes still readable.
void frmKalkStampa::cmdStampa_Click()
{
    bOk = true;
    IDArtikla = cboSifra->currentIndex();
    intRedosled = cboSort->currentIndex();
    app::opcijeStampe().PrikaziNabavneCene = chkKnjizi[5]->isChecked();
    settings::Registry reg = app::userRegistry();
    const QString prog = app::imePrograma();
    reg.setValue(prog, sekcija(), kIzborSifre, QString::number(IDArtikla));
    reg.setValue(prog, sekcija(), kNabCene, daNe(chkKnjizi[5]->isChecked()));
    reg.setValue(prog, sekcija(), kCeneNaOtpremnici, daNe(chkKnjizi[6]->isChecked()));
    hide();
}

// Nothing is stored and IDArtikla keeps its earlier value, but intRedosled has already followed
// the combo, so it stands for a confirmed choice only together with bOk.
void frmKalkStampa::cmdZatvori_Click()
{
    bOk = false;
    hide();
}

} // namespace vrk::costing
