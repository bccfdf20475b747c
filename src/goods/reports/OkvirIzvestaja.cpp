// The shared frame: controls, opening, the location scope, the date boxes,
// record buttons, keys, printing through the report window and closing.
#include "goods/reports/OkvirIzvestaja.h"
#include "db/ErrorReport.h"

#include "core/launch/RunControls.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

namespace vrk::goods {

namespace {

void uIzvestaj(const OkvirIzvestaja::Stampa& s)
{
    auto* w = new reports::frmIzvestaji;
    // The preview may render the rows again: they live as long as the window.
    auto podaci = s.podaci;
    QObject::connect(w, &QObject::destroyed, [podaci] {});
    w->UslovDokumenta = s.uslov;
    for (const auto& p : s.parametri)
        w->ParametarDodaj(p.first, p.second);
    if (s.kontrola)
        s.kontrola(w->vsr());
    w->Prikaz(s.izvestaj, podaci.get(), QString(), s.xml, false, false, 0);
    w->otpusti();
}

OkvirIzvestaja::Stampac& stampac()
{
    static OkvirIzvestaja::Stampac s = uIzvestaj;
    return s;
}

QPushButton* dugme(QWidget* roditelj, const QString& natpis, const QString& ime)
{
    auto* b = new QPushButton(natpis, roditelj);
    b->setObjectName(ime);
    b->setAutoDefault(false);
    return b;
}

} // namespace

void OkvirIzvestaja::postaviStampac(Stampac s)
{
    stampac() = s ? std::move(s) : Stampac(uIzvestaj);
}

OkvirIzvestaja::OkvirIzvestaja(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    panel = new QGridLayout(Picture1);
    panel->setContentsMargins(4, 4, 4, 4);
    l->addWidget(Picture1);

    const char* opcije[4] = {"&Svi objekti", "&Objekat", "Svi &Magacini", "Sve &Prodavnice"};
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(opcije[i]), Picture1);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    Option1[1]->setChecked(true);
    txtObjekat = new QLineEdit(Picture1);
    txtObjekat->setObjectName(QStringLiteral("txtObjekat"));
    cboObjekat = new QComboBox(Picture1);
    cboObjekat->setObjectName(QStringLiteral("cboObjekat"));
    panel->addWidget(Option1[0], 0, 0);
    panel->addWidget(Option1[2], 0, 1);
    panel->addWidget(Option1[3], 0, 2);
    panel->addWidget(Option1[1], 1, 0);
    panel->addWidget(txtObjekat, 1, 1);
    panel->addWidget(cboObjekat, 1, 2);
    auto* period = new QLabel(QStringLiteral("Za period od - do"), Picture1);
    period->setAlignment(Qt::AlignCenter);
    panel->addWidget(period, 0, 4, 1, 2);
    for (int i = 0; i < 2; ++i) {
        txtDatum[i] = new QLineEdit(Picture1);
        txtDatum[i]->setObjectName(QStringLiteral("txtDatum_%1").arg(i));
        panel->addWidget(txtDatum[i], 1, 4 + i);
        QLineEdit* e = txtDatum[i];
        connect(e, &QLineEdit::editingFinished, this, [e] { txtDatum_Validate(e); });
    }
    cmdStampa = dugme(Picture1, QStringLiteral("Štam&pa"), QStringLiteral("cmdStampa"));
    cmdIzbor = dugme(Picture1, QStringLiteral("S&elektuj"), QStringLiteral("cmdIzbor_2"));
    cmdIzbor->setStyleSheet(QStringLiteral("background-color: #00FF00"));
    cmdIzbor->setToolTip(QStringLiteral("Selektuj lager listu po izabranom kriterijumu"));
    cmdCancel = dugme(Picture1, QStringLiteral("&Izlaz (Esc)"), QStringLiteral("cmdCancel"));
    panel->addWidget(cmdStampa, 0, 6);
    panel->addWidget(cmdIzbor, 1, 6);
    panel->addWidget(cmdCancel, 0, 7, 1, 4);
    const char* saveti[4] = {"Prva stavka u pregledu", "Prethodna strana", "Naredna strana", "Poslednja stavka"};
    const char* znaci[4] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        cmdPage[i] = dugme(Picture1, QString::fromLatin1(znaci[i]), QStringLiteral("cmdPage_%1").arg(i));
        cmdPage[i]->setToolTip(QString::fromUtf8(saveti[i]));
        panel->addWidget(cmdPage[i], 1, 7 + i);
        connect(cmdPage[i], &QPushButton::clicked, this, [this, i] { cmdPage_Click(i); });
    }
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    l->addWidget(TabStrip1);
    gridPrikaz = new DataGrid(this);
    gridPrikaz->setObjectName(QStringLiteral("gridPrikaz"));
    gridPrikaz->setAllowAddNew(false);
    gridPrikaz->setAllowDelete(false);
    gridPrikaz->setColumnFooters(true);
    gridPrikaz->hide();
    connect(gridPrikaz, &DataGrid::beforeColUpdate, this,
            [](int, const QVariant&, const QVariant&, bool* cancel) { *cancel = true; });
    l->addWidget(gridPrikaz, 1);

    // A click on the tab already shown runs it again.
    connect(TabStrip1, &QTabBar::currentChanged, this, &OkvirIzvestaja::TabStrip1_Click);
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i >= 0 && i == TabStrip1->currentIndex())
            TabStrip1_Click(i);
    });
    connect(cmdIzbor, &QPushButton::clicked, this, [this] { Ucitaj(); });
    connect(cmdCancel, &QPushButton::clicked, this, &OkvirIzvestaja::cmdCancel_Click);
    connect(txtObjekat, &QLineEdit::editingFinished, this, &OkvirIzvestaja::txtObjekat_Validate);
    qApp->installEventFilter(this);
}

OkvirIzvestaja::~OkvirIzvestaja()
{
    qApp->removeEventFilter(this);
    gridPrikaz->setModel(nullptr);
    // Closing the window takes the focus from a box, which then reports its
    // edit as finished: the window being destroyed must not hear it.
    for (QObject* dete : findChildren<QObject*>())
        QObject::disconnect(dete, nullptr, this, nullptr);
}

bool OkvirIzvestaja::CitajMarevanka(bool& vrednost)
{
    const QString t = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"), QStringLiteral("Marevanka"))
                          .trimmed();
    vrednost = false;
    if (t.isEmpty()) {
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("Marevanka"),
                              QStringLiteral("0"));
        return true;
    }
    bool broj = false;
    const double d = t.toDouble(&broj);
    if (broj) {
        vrednost = d != 0;
        return true;
    }
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        vrednost = true;
        return true;
    }
    return t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
}

bool OkvirIzvestaja::OtvoriOkvir(int tipObjekta)
{
    MojModul::PostaviFontForme(this);
    MojModulGrid::PostaviFontKontrole(gridPrikaz, false);
    if (!CitajMarevanka(bMarevanka)) {
        MojModul::PrikaziPoruku(MojModul::SaRecimaVeze(QStringLiteral("Nepravilno otvaranje izveštaja"), db::runState().conBaza), 0);
        return false;
    }
    cObjekat = std::make_unique<master::Objekat>(db::runState().conBaza);
    cObjekat->setTip(tipObjekta);
    if (!cObjekat->ObjekatIni(cboObjekat, txtObjekat, 0))
        return false;
    Option1[1]->setChecked(true);
    txtObjekat->setText(app::konfiguracija().PodrazumevaniObjekat);
    return true;
}

void OkvirIzvestaja::txtDatum_Validate(QLineEdit* box)
{
    const QString t = box->text().trimmed();
    if (t.isEmpty())
        return;
    const std::optional<QDate> d = MojModul::ProcitajUnetiDatum(t);
    box->setText(d ? d->toString(app::opcije().FormatDatuma) : QString());
}

void OkvirIzvestaja::txtObjekat_Validate()
{
    if (!txtObjekat->text().trimmed().isEmpty())
        Option1[1]->setChecked(true);
}

void OkvirIzvestaja::Option1_Click(int Index)
{
    if (Index == 0)
        txtObjekat->clear();
    else
        txtObjekat->setFocus();
}

QString OkvirIzvestaja::NaslovVrste(int tab) const
{
    return TabStrip1->tabToolTip(tab);
}

void OkvirIzvestaja::TabStrip1_Click(int index)
{
    if (!bUcitan || index < 0)
        return;
    sNaslov = NaslovVrste(index);
    iVrsta = index + 1;
    PreIzbora(iVrsta);
    Ucitaj();
}

void OkvirIzvestaja::PrikaziRezultat(const QString& naslov)
{
    gridPrikaz->setModel(nullptr);
    // The result is read once and kept apart from the database: a cell may
    // be opened as in any grid, and an edit is refused when it would be
    // saved, so the rows always show what the books hold.
    rsRekap->setActiveConnection(nullptr);
    if (rsRekap->baseTable().isEmpty())
        rsRekap->setUniqueTable(QStringLiteral("RobnoSve"));
    gridPrikaz->clearColumns();
    m_model = std::make_unique<ado::RecordsetModel>(rsRekap.get());
    gridPrikaz->setCaption(naslov);
    gridPrikaz->setModel(m_model.get());
    gridPrikaz->show();
}

void OkvirIzvestaja::cmdPage_Click(int Index)
{
    ado::Recordset* rs = rsRekap.get();
    if (!rs || !rs->isOpen())
        return;
    switch (Index) {
    case 0: rs->moveFirst(); break;
    case 1:
        if (rs->bof())
            rs->moveFirst();
        else
            rs->movePrevious();
        break;
    case 2:
        if (rs->eof())
            rs->moveLast();
        else
            rs->moveNext();
        break;
    default: rs->moveLast(); break;
    }
    if (!rs->eof() && !rs->bof())
        gridPrikaz->setCurrentRow(int(rs->absolutePosition() - 1));
}

void OkvirIzvestaja::cmdCancel_Click()
{
    if (gridPrikaz->isEditing()) {
        gridPrikaz->cancelEdit();
        return;
    }
    close();
}

void OkvirIzvestaja::Stampaj(const QString& izvestaj, const QString& uslov,
                             const QList<QPair<QString, QString>>& parametri,
                             std::function<void(reports::Report*)> kontrola)
{
    if (!rsRekap || !rsRekap->isOpen())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Stampa s;
    s.izvestaj = izvestaj;
    s.uslov = uslov;
    s.xml = QStringLiteral("RekRobnog.xml");
    s.parametri = parametri;
    s.kontrola = std::move(kontrola);
    // The report reads its own copy: the grid keeps its current row.
    s.podaci = std::shared_ptr<ado::Recordset>(rsRekap->clone().release());
    stampac()(s);
    if (rsRekap->eof())
        if (app::StatusPanel* p = app::statusPanel())
            p->setText(QStringLiteral("Nema podataka za prikaz"));
    QGuiApplication::restoreOverrideCursor();
}

bool OkvirIzvestaja::eventFilter(QObject* watched, QEvent* event)
{
    // The window sees the keys of its own controls first.
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::KeyPress || !w || w->window() != window() || !isAncestorOf(w) || !isVisible())
        return QWidget::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    const bool uGridu = gridPrikaz->isAncestorOf(w) || w == gridPrikaz;
    switch (e->key()) {
    case Qt::Key_Escape:
        cmdCancel_Click();
        return true;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        if (uGridu)
            return false;
        if (gridPrikaz->isVisible() && gridPrikaz->isEnabled())
            gridPrikaz->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (uGridu)
            return false;
        MojModul::PosaljiTab();
        return true;
    default: return QWidget::eventFilter(watched, event);
    }
}

void OkvirIzvestaja::closeEvent(QCloseEvent* event)
{
    gridPrikaz->setModel(nullptr);
    m_model.reset();
    cObjekat.reset();
    if (rsRekap)
        rsRekap->close();
    QWidget::closeEvent(event);
}

} // namespace vrk::goods
