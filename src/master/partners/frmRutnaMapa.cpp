#include "master/partners/frmRutnaMapa.h"

#include "core/launch/RunControls.h"
#include "core/util/FormUtilities.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::master {

namespace {

const QString kOsnova = QStringLiteral(
    "SELECT RutnaMapa.Putnik, Putnici.Ime, RutnaMapa.Ruta, Rute.NazivRute, RutnaMapa.Partner, Partneri.NazivFirme, "
    "Partneri.Mesto, RutnaMapa.Aktivan FROM RutnaMapa LEFT OUTER JOIN Rute ON RutnaMapa.Ruta = Rute.Ruta "
    "LEFT OUTER JOIN Partneri ON RutnaMapa.Partner = Partneri.Partner LEFT OUTER JOIN Putnici ON "
    "RutnaMapa.Putnik = Putnici.Putnik");

// The first row of the list whose column holds the value; the list stands on it.
bool nadji(ado::Recordset* rs, const QString& kolona, const QVariant& v)
{
    const int k = rs->field(kolona).index();
    for (qint64 p = 0; k >= 0 && p < rs->recordCount(); ++p)
        if (rs->valueAt(p, k).toString() == v.toString())
            return rs->setAbsolutePosition(p + 1);
    return false;
}

} // namespace

frmRutnaMapa::frmRutnaMapa(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRutnaMapa"));
    setWindowTitle(QStringLiteral("Rutna Mapa"));
    auto* panelW = new QWidget(this);
    panelW->setObjectName(QStringLiteral("Picture1"));
    auto* panel = new QGridLayout(panelW);
    const QString natpisi[3] = {QStringLiteral("Šifra PRS:"), QStringLiteral("Šifra Rute:"), QStringLiteral("Šifra kupca:")};
    for (int i = 0; i < 3; ++i) {
        m_text[i] = new QLineEdit(panelW);
        m_text[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        m_text[i]->installEventFilter(this);
        m_ime[i] = new QLabel(panelW);
        m_ime[i]->setObjectName(QStringLiteral("lblIme_%1").arg(i));
        panel->addWidget(new QLabel(natpisi[i], panelW), i, 0);
        panel->addWidget(m_text[i], i, 1);
        panel->addWidget(m_ime[i], i, 2);
    }
    cmdDodaj = new QPushButton(QStringLiteral("&Dodaj"), panelW);
    cmdDodaj->setObjectName(QStringLiteral("cmdDodaj"));
    cmdDodaj->setToolTip(QStringLiteral("Dodaj kupca na rutu"));
    auto* cmdBazaWeb = new QPushButton(QStringLiteral("&Baza putnika"), panelW);
    cmdBazaWeb->setObjectName(QStringLiteral("cmdBazaWeb"));
    cmdBazaWeb->setToolTip(QStringLiteral("Otvori Web bazu odakle presaleri vuču svoje podatke. Kad ovde promeniš nešto "
                                          "putnici odmah dobijaju podatak na svoj terminal."));
    // What the web database should be is not settled: the button stays off.
    cmdBazaWeb->setEnabled(false);
    auto* cmdIzlaz = new QPushButton(QStringLiteral("&Izlaz"), panelW);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    panel->addWidget(cmdDodaj, 0, 3);
    panel->addWidget(cmdBazaWeb, 1, 3);
    panel->addWidget(cmdIzlaz, 2, 3);
    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAllowAddNew(false);
    grid->setAllowDelete(false);
    grid->setAllowUpdate(true);
    auto* l = new QVBoxLayout(this);
    l->addWidget(panelW);
    l->addWidget(grid, 1);
    connect(cmdDodaj, &QPushButton::clicked, this, &frmRutnaMapa::Dodaj);
    connect(cmdIzlaz, &QPushButton::clicked, this, &QWidget::close);
}

frmRutnaMapa::~frmRutnaMapa()
{
    grid->setModel(nullptr);
}

bool frmRutnaMapa::otvoriSifarnike()
{
    m_putnici = std::make_unique<ado::Recordset>();
    m_rute = std::make_unique<ado::Recordset>();
    return m_putnici->open(QStringLiteral("SELECT * FROM Putnici ORDER BY Putnik"), *m_con)
           && m_rute->open(QStringLiteral("SELECT * FROM Rute ORDER BY Ruta"), *m_con);
}

bool frmRutnaMapa::otvori()
{
    m_con = db::runState().conBaza;
    m_kupci = std::make_unique<ado::Recordset>();
    if (!m_con || !otvoriSifarnike()
        || !m_kupci->open(QStringLiteral("SELECT Partner, NazivFirme, Mesto, Ulica FROM Partneri WHERE Kupac <> 0 "
                                         "ORDER BY Partner"),
                          *m_con)) {
        MojModul::PrijaviGresku(QStringLiteral("RutnaMapa.Prikaz"), 0,
                                m_con ? m_con->lastErrorText() : QStringLiteral("Nema veze sa bazom podataka"), true,
                                false);
        return false;
    }
    cmdDodaj->setEnabled(false);
    return true;
}

bool frmRutnaMapa::Prikaz()
{
    if (!otvori())
        return false;
    setAttribute(Qt::WA_DeleteOnClose);
    app::prikaziMaksimizovano(*this);
    return true;
}

bool frmRutnaMapa::Text1_Validate(int indeks)
{
    cmdDodaj->setEnabled(false);
    const QString t = m_text[indeks]->text();
    if (indeks == 0 || indeks == 1) {
        if (t.isEmpty()) {
            m_ime[indeks]->clear();
            if (indeks == 0)
                m_filterPutnik.clear();
            else
                m_filterRuta = -1;
        } else {
            bool broj = true;
            const int ruta = t.toInt(&broj);
            const bool nadjen = indeks == 0 ? nadji(m_putnici.get(), QStringLiteral("Putnik"), t)
                                            : broj && nadji(m_rute.get(), QStringLiteral("Ruta"), ruta);
            if (!nadjen) {
                app::statusText(indeks == 0 ? QStringLiteral("Neispravna šifra PRS")
                                            : QStringLiteral("Neispravna šifra Rute"));
                m_ime[indeks]->clear();
                return false;
            }
            if (indeks == 0) {
                m_ime[0]->setText(m_putnici->value(QStringLiteral("Ime")).toString());
                m_filterPutnik = t;
            } else {
                m_ime[1]->setText(m_rute->value(QStringLiteral("NazivRute")).toString());
                m_filterRuta = ruta;
            }
        }
        OsveziListu();
        return true;
    }
    if (t.isEmpty()) {
        m_ime[2]->clear();
        return true;
    }
    if (!nadji(m_kupci.get(), QStringLiteral("Partner"), t)) {
        m_ime[2]->clear();
        app::statusText(QStringLiteral("Neispravna šifra Kupca"));
        return false;
    }
    m_ime[2]->setText(m_kupci->value(QStringLiteral("NazivFirme")).toString());
    if (!m_text[0]->text().isEmpty() && !m_text[1]->text().isEmpty()) {
        if (!m_rs0 || !nadji(m_rs0.get(), QStringLiteral("Partner"), t)) {
            cmdDodaj->setEnabled(true);
            cmdDodaj->setFocus();
        }
    }
    return true;
}

void frmRutnaMapa::OsveziListu()
{
    QStringList uslovi;
    QVariantList vrednosti;
    if (!m_filterPutnik.isEmpty()) {
        uslovi << QStringLiteral("RutnaMapa.Putnik = ?");
        vrednosti << m_filterPutnik;
    }
    if (m_filterRuta >= 0) {
        uslovi << QStringLiteral("RutnaMapa.Ruta = ?");
        vrednosti << m_filterRuta;
    }
    grid->setModel(nullptr);
    m_model.reset();
    m_rs0.reset();
    otvoriSifarnike();
    if (uslovi.isEmpty())
        return;
    m_rs0 = std::make_unique<ado::Recordset>();
    if (!m_rs0->open(kOsnova + QStringLiteral(" WHERE ") + uslovi.join(QStringLiteral(" AND "))
                         + QStringLiteral(" ORDER BY RutnaMapa.Putnik, RutnaMapa.Ruta, RutnaMapa.Partner"),
                     *m_con, ado::CursorType::Static, ado::LockType::Optimistic, vrednosti)) {
        MojModul::PrijaviGresku(QStringLiteral("RutnaMapa.Prikaz"), 0, m_con->lastErrorText(), true, false);
        m_rs0.reset();
        return;
    }
    // Changes in the grid go to the route map itself.
    m_rs0->setUniqueTable(QStringLiteral("RutnaMapa"));
    m_model = std::make_unique<ado::RecordsetModel>(m_rs0.get());
    grid->setModel(m_model.get());
    grid->clearColumns();
    const QList<QPair<QString, QString>> kolone = {
        {QStringLiteral("PRS"), QStringLiteral("Putnik")},     {QStringLiteral("Ime"), QStringLiteral("Ime")},
        {QStringLiteral("Ruta"), QStringLiteral("Ruta")},      {QStringLiteral("Naziv Rute"), QStringLiteral("NazivRute")},
        {QStringLiteral("Partner"), QStringLiteral("Partner")}, {QStringLiteral("Naziv Kupca"), QStringLiteral("NazivFirme")},
        {QStringLiteral("Mesto"), QStringLiteral("Mesto")},    {QStringLiteral("Aktivan"), QStringLiteral("Aktivan")}};
    for (const auto& k : kolone)
        grid->addColumn(k.first, k.second);
}

void frmRutnaMapa::Dodaj()
{
    bool broj = false;
    const int ruta = m_text[1]->text().toInt(&broj);
    if (!broj
        || !m_con->execute(QStringLiteral("INSERT INTO RutnaMapa (Putnik, Ruta, Partner) VALUES (?, ?, ?)"),
                           {m_text[0]->text(), ruta, m_text[2]->text()})) {
        MojModul::PrijaviGresku(QStringLiteral("RutnaMapa.Dodaj"), 0, m_con->lastErrorText(), true, true);
        return;
    }
    OsveziListu();
    if (m_rs0)
        nadji(m_rs0.get(), QStringLiteral("Partner"), m_text[2]->text());
    cmdDodaj->setEnabled(false);
    m_text[2]->setFocus();
}

bool frmRutnaMapa::eventFilter(QObject* o, QEvent* e)
{
    for (int i = 0; i < 3; ++i) {
        if (o != m_text[i])
            continue;
        if (e->type() == QEvent::FocusIn) {
            MojModul::OznaciTekst(m_text[i], true);
        } else if (e->type() == QEvent::FocusOut) {
            m_text[i]->setPalette(QPalette());
            const auto razlog = static_cast<QFocusEvent*>(e)->reason();
            if (razlog != Qt::PopupFocusReason && razlog != Qt::ActiveWindowFocusReason && !Text1_Validate(i)) {
                QLineEdit* edit = m_text[i];
                QMetaObject::invokeMethod(edit, [edit] { edit->setFocus(); }, Qt::QueuedConnection);
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

void frmRutnaMapa::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        MojModul::PosaljiTab();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace vrk::master
