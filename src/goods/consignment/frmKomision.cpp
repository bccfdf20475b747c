/*
 * Lets the user page through consignments and edit the items of the current one, on top of the
 * shared frame KomisionOkvir. The constructor lays out fields, buttons and grid columns; OtvoriDB
 * then opens the headers into m_rs0, and otvoriStavke opens the lines of one header into m_rs1.
 * The database work is left to the komision functions, which hand back an error text on failure.
 * The fill, the stock list and the sales reports act on the current header row and do nothing
 * without one.
 */
#include "goods/consignment/frmKomision.h"

#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "goods/consignment/KomisionPodaci.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace vrk::goods {

namespace km = komision;

frmKomision::frmKomision(QWidget* parent)
    : KomisionOkvir(QStringLiteral("Definisanje komisionara i artikala po komisionarima"), 4, parent)
{
    setObjectName(QStringLiteral("frmKomision"));
    m_oznakaGreske = QStringLiteral("frmKomision.rs0_MoveComplete");
    polje(0, QStringLiteral("Komision"), QStringLiteral("Komision"), 0, 0);
    polje(1, QStringLiteral("Dobavljac"), QStringLiteral("Partner"), 1, 0);
    polje(2, QStringLiteral("Od datuma"), QStringLiteral("OdDatuma"), 2, 0);
    polje(3, QStringLiteral("Period za odjeve"), QStringLiteral("Period"), 3, 0);
    m_zaglavlje->addWidget(lblNaziv, 1, 2);
    m_zaglavlje->setColumnStretch(2, 1);

    const char* const natpisi[] = {"Prepiši cijene", "&Lager lista"};
    const char* const savet[] = {"Prepiši nabavne cijene sa ulaznih kalkulacija za ovog dobavljača",
                                 "Štampaj lager listu za artikle sa ovog komisiona"};
    for (int i = 0; i < 2; ++i) {
        cmdLager[i] = new QPushButton(QString::fromUtf8(natpisi[i]), this);
        cmdLager[i]->setObjectName(QStringLiteral("cmdLager_%1").arg(i));
        cmdLager[i]->setToolTip(QString::fromUtf8(savet[i]));
        m_dugmad->addWidget(cmdLager[i]);
    }
    cmdOdjave = new QPushButton(QStringLiteral("&Odjave"), this);
    cmdOdjave->setObjectName(QStringLiteral("cmdOdjave"));
    m_dugmad->addWidget(cmdOdjave);
    connect(cmdLager[0], &QPushButton::clicked, this, &frmKomision::PrepisiCene);
    connect(cmdLager[1], &QPushButton::clicked, this, &frmKomision::StampajLager);
    connect(cmdOdjave, &QPushButton::clicked, this, &frmKomision::Odjave);

    // The third entry is the number format; where it is empty, as for Sifra, none is set.
    const char* const kolone[][3] = {{"Komision", "Komision", ""}, {"Sifra", "Sifra", ""},
                                     {"Artikal", "Artikal", ""},   {"Naziv", "Naziv", ""},
                                     {"NabCena", "NabCena", "0.000"}, {"Rabat", "Rabat", "0.00"}};
    for (const auto& k : kolone) {
        DataGridColumn* c = grdStavke->addColumn(QLatin1String(k[0]), QLatin1String(k[1]));
        if (*k[2])
            c->setNumberFormat(QLatin1String(k[2]));
    }
    // The consignment and the item's code and name come with the line; the
    // cursor goes from the item on to the price agreed.
    for (int i : {0, 2, 3})
        grdStavke->column(i)->setLocked(true);
    for (int i : {2, 3})
        grdStavke->column(i)->setAllowFocus(false);
    // The consignment has no print of its own; its stock list has a button.
    Navigator->setAllowPrint(false);
    osveziOdjave();
}

frmKomision::~frmKomision() = default;

// The data is opened before the window is shown, and the result of OtvoriDB is not looked at:
// after a failed opening the window still appears, without data, and the return value is true.
bool frmKomision::Prikaz()
{
    auto* f = new frmKomision;
    MojModul::PostaviFontForme(f);
    f->OtvoriDB();
    app::prikaziFormu(f);
    f->postavi();
    return true;
}

void frmKomision::registruj()
{
    app::registrujFormu(QStringLiteral("frmKomision"), [](const QVariantList&, bool) {
        // Checked at each opening rather than at registration, because a book may be opened long
        // after the entry is made.
        if (!db::runState().conBaza)
            return app::Ishod::greska(0, QStringLiteral("Nije otvorena nijedna baza."));
        frmKomision::Prikaz();
        return app::Ishod::ok();
    });
}

bool frmKomision::OtvoriDB()
{
    if (!m_con)
        return false;
    // ponovoOtvori comes here with data already open, so the old data is closed before the
    // recordsets are opened again.
    zatvoriPodatke();
    QString why;
    if (!km::PostojeTabele(*m_con)) {
        // An older book gets the tables and the first consignment; a failed
        // creation leaves the window open without data.
        if (!km::KreirajTabele(*m_con, why)) {
            MojModul::PrijaviGresku(QStringLiteral("frmKomision.KreirajTabele"), 0, why, true, false, m_con);
            osveziOdjave();
            return false;
        }
    }
    if (!km::OtvoriZaglavlja(*m_con, *m_rs0, why)) {
        MojModul::PrijaviGresku(QStringLiteral("frmKomision.OtvoriDB"), 0, why, true, false, m_con);
        osveziOdjave();
        return false;
    }
    poveziZaglavlja(kljucZaglavlja());
    osveziOdjave();
    return true;
}

int frmKomision::sledeciBroj()
{
    return km::SledeciBroj(*m_con);
}

bool frmKomision::otvoriStavke(int broj, QString& why)
{
    return km::OtvoriStavke(*m_con, broj, *m_rs1, why);
}

std::optional<KomisionOkvir::Stavka> frmKomision::nadjiPoKodu(const QString& kod)
{
    return uStavku(km::NadjiArtikal(*m_con, kod));
}

std::optional<KomisionOkvir::Stavka> frmKomision::nadjiPoSifri(qint64 broj)
{
    return uStavku(km::NadjiPoSifri(*m_con, broj));
}

QString frmKomision::pitanjeBrisanja() const
{
    return QStringLiteral("Brisanje Komisiona (ovim se uklanjaju svi artikli iz asortimana)");
}

bool frmKomision::obrisi(int broj, QString& why)
{
    return km::Obrisi(*m_con, broj, why);
}

// The question follows every save that leaves a current row, not just the first save of a new
// consignment as in frmKomisionOdjava. The button state is refreshed after any action, since an
// action can change both the row and the mode.
void frmKomision::posleAkcije(int akcija)
{
    if (akcija == RecordNavigator::Save && naRedu()
        && MojModul::PrikaziPoruku(
               QStringLiteral("Da li da upišem artikle koji su dolazili od ovog dobavljača u ovaj komision"),
               MsgYesNo | MsgQuestion)
               == MsgYes)
        PrepisiCene();
    osveziOdjave();
}

void frmKomision::osveziOdjave()
{
    // Reports belong to a consignment number, so the button is off without a current row and in
    // any navigator mode but browsing.
    cmdOdjave->setEnabled(naRedu() && Navigator->formMode() == RecordNavigator::BrowseMode);
}

void frmKomision::PrepisiCene()
{
    // A consignment being entered has no lines to fill yet.
    if (!naRedu() || m_rs0->editMode() == ado::EditMode::Add || !m_con)
        return;
    const int komision = brojZaglavlja();
    const QString partner = MojModul::NzTekst(m_rs0->value(QStringLiteral("Partner")));
    // The grid lets go of the lines while the table beneath them is being filled. rs0_MoveComplete
    // at the end runs after a failure too, since the grid has lost its model either way.
    grdStavke->setModel(nullptr);
    km::Prepis ishod;
    QString why;
    // Items passed over do not make the fill a failure: with preskoceno at 3 a report counts the
    // 3, with 0 nothing is reported.
    if (!km::PrepisiCene(*m_con, komision, partner, &ishod, why))
        MojModul::PrijaviGresku(QStringLiteral("frmKomision.PrepisiCene"), 0, why, true, true, m_con);
    else if (ishod.preskoceno > 0)
        MojModul::PrijaviGresku(QStringLiteral("frmKomision.PrepisiCene"), 0,
                                QStringLiteral("Artikala koji nisu prepisani: %1").arg(ishod.preskoceno), true, false,
                                m_con);
    rs0_MoveComplete();
}

void frmKomision::StampajLager()
{
    if (!naRedu() || !m_con)
        return;
    ado::Recordset rs;
    QString why;
    if (!km::OtvoriLagerListu(*m_con, brojZaglavlja(), rs, why)) {
        MojModul::PrijaviGresku(QStringLiteral("frmKomision.Lager"), 0, why, true, true, m_con);
        return;
    }
    // The print call gets a pointer to this local recordset, so the list is closed only after the
    // call has returned.
    MojModul::StampajRecordset(&rs, QStringLiteral("Lager lista za komision ") + lblNaziv->text(), true, 0);
    rs.close();
}

// Opens the reports by their registered name, so the arguments must keep the order in which that
// entry reads them: number, then partner.
void frmKomision::Odjave()
{
    if (!naRedu())
        return;
    const int komision = brojZaglavlja();
    const QString partner = MojModul::NzTekst(m_rs0->value(QStringLiteral("Partner")));
    // The containing window, or this one if it has no parent, is out of sight while the modal
    // reports run. The opening call returns once they are closed, and the window is then shown
    // again.
    QWidget* prozor = parentWidget() ? parentWidget() : this;
    prozor->hide();
    const app::Ishod i = app::otvoriFormu(QStringLiteral("frmKomisionOdjava.Odjava"), {komision, partner}, true);
    prozor->show();
    if (!i.uspeh && !i.nijeRegistrovano)
        MojModul::PrijaviGresku(QStringLiteral("frmKomision.Odjave"), i.broj, i.tekst, true, true, m_con);
}

} // namespace vrk::goods
