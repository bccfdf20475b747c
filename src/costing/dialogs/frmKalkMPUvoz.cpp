// The dependent-costs dialog: a table of cost rows over the costing's
// KalkZtr rows, rewritten as a whole on "&Upis".
#include "costing/dialogs/frmKalkMPUvoz.h"

#include "core/registry/Forme.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/core/VbFormat.h"

#include <QtGui/QScreen>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace vrk::costing {

namespace {

enum Kolona { Opis, Iznos, Konto, KontoTrosak, Partner, Dokument, Pdv, BrojKolona };

QString iznosTekst(Money m)
{
    return QString::number(m.toDouble(), 'f', 2);
}

} // namespace

frmKalkMPUvoz::frmKalkMPUvoz(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKalkMPUvoz"));
    setWindowTitle(QStringLiteral("Zavisni troškovi nabavke"));
    setModal(true);
    grid = new QTableWidget(0, BrojKolona, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Opis"), QStringLiteral("Iznos"), QStringLiteral("Konto"),
                                     QStringLiteral("Konto troška"), QStringLiteral("Partner"),
                                     QStringLiteral("Dokument"), QStringLiteral("PDV")});
    grid->horizontalHeader()->setSectionResizeMode(Opis, QHeaderView::Stretch);
    lblIznos = new QLabel(this);
    lblIznos->setObjectName(QStringLiteral("lblZtrIznos"));
    lblProcenat = new QLabel(this);
    lblProcenat->setObjectName(QStringLiteral("lblZtrProcenat"));
    cmdDodaj = new QPushButton(QStringLiteral("&Dodaj trošak"), this);
    cmdDodaj->setObjectName(QStringLiteral("cmdDodaj"));
    cmdBrisi = new QPushButton(QStringLiteral("&Briši trošak"), this);
    cmdBrisi->setObjectName(QStringLiteral("cmdBrisi"));
    cmdUpis = new QPushButton(QStringLiteral("&Upis"), this);
    cmdUpis->setObjectName(QStringLiteral("cmdUpis"));
    cmdPonisti = new QPushButton(QStringLiteral("Poništi"), this);
    cmdPonisti->setObjectName(QStringLiteral("cmdPonisti"));

    auto* zbir = new QHBoxLayout;
    zbir->addWidget(lblIznos);
    zbir->addWidget(lblProcenat);
    zbir->addStretch();
    auto* dugmad = new QHBoxLayout;
    dugmad->addWidget(cmdDodaj);
    dugmad->addWidget(cmdBrisi);
    dugmad->addStretch();
    dugmad->addWidget(cmdUpis);
    dugmad->addWidget(cmdPonisti);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grid);
    l->addLayout(zbir);
    l->addLayout(dugmad);
    resize(760, 320);

    connect(cmdDodaj, &QPushButton::clicked, this, [this] {
        TrosakKalkulacije t;
        t.Partner = m_partner;
        t.Dokument = m_faktura;
        dodajRed(t);
        preracunaj();
    });
    connect(cmdBrisi, &QPushButton::clicked, this, [this] {
        if (grid->currentRow() >= 0)
            grid->removeRow(grid->currentRow());
        preracunaj();
    });
    connect(grid, &QTableWidget::cellChanged, this, [this] { preracunaj(); });
    connect(cmdUpis, &QPushButton::clicked, this, &frmKalkMPUvoz::cmdUpis_Click);
    connect(cmdPonisti, &QPushButton::clicked, this, &frmKalkMPUvoz::cmdPonisti_Click);
}

frmKalkMPUvoz::~frmKalkMPUvoz() = default;

void frmKalkMPUvoz::dodajRed(const TrosakKalkulacije& t)
{
    const QSignalBlocker b(grid);
    const int r = grid->rowCount();
    grid->insertRow(r);
    grid->setItem(r, Opis, new QTableWidgetItem(t.Opis));
    auto* iznos = new QTableWidgetItem(iznosTekst(t.Iznos));
    iznos->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setItem(r, Iznos, iznos);
    grid->setItem(r, Konto, new QTableWidgetItem(t.Konto));
    grid->setItem(r, KontoTrosak, new QTableWidgetItem(t.KontoTrosak));
    grid->setItem(r, Partner, new QTableWidgetItem(t.Partner));
    grid->setItem(r, Dokument, new QTableWidgetItem(t.Dokument));
    auto* pdv = new QTableWidgetItem;
    pdv->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    pdv->setCheckState(t.PDV ? Qt::Checked : Qt::Unchecked);
    grid->setItem(r, Pdv, pdv);
}

QList<TrosakKalkulacije> frmKalkMPUvoz::redovi() const
{
    QList<TrosakKalkulacije> out;
    auto tekst = [this](int r, int c) { return grid->item(r, c) ? grid->item(r, c)->text().trimmed() : QString(); };
    for (int r = 0; r < grid->rowCount(); ++r) {
        TrosakKalkulacije t;
        t.Opis = tekst(r, Opis).left(30);
        // Amounts are typed with either decimal mark.
        t.Iznos = MojModul::ZaokruziIznos(QString(tekst(r, Iznos)).replace(u',', u'.').toDouble(), 2);
        t.Konto = tekst(r, Konto).left(10);
        t.KontoTrosak = tekst(r, KontoTrosak).left(10);
        t.Partner = tekst(r, Partner).left(6);
        t.Dokument = tekst(r, Dokument).left(30);
        t.PDV = grid->item(r, Pdv) && grid->item(r, Pdv)->checkState() == Qt::Checked;
        out << t;
    }
    return out;
}

void frmKalkMPUvoz::preracunaj()
{
    ztrIznos = zbirTroskova(redovi());
    ztrProcenat = float(procenatTroskova(ztrIznos, FakturniIznos));
    lblIznos->setText(QStringLiteral("Ukupno troškova: ") + vrk::VbFormat::money(ztrIznos, QStringLiteral("#,##0.00")));
    lblProcenat->setText(QStringLiteral("Procenat: ") + vrk::VbFormat::number(double(ztrProcenat), QStringLiteral("0.0000")) + u'%');
}

void frmKalkMPUvoz::Prikaz(qint32 broj, qint16 promena, const QString& partner, const QString& faktura)
{
    m_broj = broj;
    m_promena = promena;
    m_partner = partner;
    m_faktura = faktura;
    ztrOK = false;
    grid->setRowCount(0);
    QList<TrosakKalkulacije> postojeci;
    ado::Connection* c = db::runState().conBaza;
    if (c && ucitajTroskove(*c, broj, promena, postojeci))
        for (const TrosakKalkulacije& t : postojeci)
            dodajRed(t);
    else if (c)
        c->clearErrors();
    preracunaj();
    // Low on the screen, so that the costing stays visible above it.
    if (QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        move(r.left() + (r.width() - width()) / 2, r.bottom() - height() - 48);
    }
    exec();
}

void frmKalkMPUvoz::cmdUpis_Click()
{
    preracunaj();
    ado::Connection* c = db::runState().conBaza;
    if (!c || !upisiTroskove(*c, m_broj, m_promena, redovi(), FakturniIznos)) {
        const QString opis = c ? c->lastErrorText() : QString();
        if (c)
            c->clearErrors();
        MojModul::PrijaviGresku(QStringLiteral("frmKalkMPUvoz.Upis"), -1,
                                opis.isEmpty() ? QStringLiteral("Zavisni troškovi nisu upisani.") : opis, true, true);
        return;
    }
    ztrOK = true;
    hide();
}

void frmKalkMPUvoz::cmdPonisti_Click()
{
    ztrProcenat = 0;
    hide();
}

void frmKalkMPUvoz::registruj()
{
    // Arguments: number, type, supplier, supplier invoice and, where the
    // caller has it, the invoice value.  The dialog is handed back for its
    // answers; the caller deletes it.
    app::registrujFormu(QStringLiteral("frmKalkMPUvoz"), [](const QVariantList& a, bool) {
        auto* d = new frmKalkMPUvoz;
        if (a.size() > 4)
            d->FakturniIznos = MojModul::NzIznos(a.at(4));
        d->Prikaz(a.value(0).toInt(), qint16(a.value(1).toInt()), MojModul::NzTekst(a.value(2)),
                  MojModul::NzTekst(a.value(3)));
        app::Ishod i;
        i.forma = d;
        return i;
    });
}

} // namespace vrk::costing
