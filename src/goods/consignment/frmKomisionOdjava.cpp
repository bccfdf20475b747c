/*
 * Edits and prints the sales reports of one consignment and consignor, which stay fixed while the
 * window is open. Odjava creates the window, opens its data and waits in an event loop of its own
 * until the window is gone. OtvoriDB stores m_komision and m_partner, which then select the
 * headers and are written into new ones. m_nova ties the adding of a report to the save after it,
 * where the fill from sales is offered. Printing filters a copy of the lines and passes it to a
 * replaceable output function.
 */
#include "goods/consignment/frmKomisionOdjava.h"

#include "core/registry/Forme.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "goods/consignment/OdjavaPodaci.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QDate>
#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace vrk::goods {

namespace od = odjava;

namespace {

void uIzvestaj(const frmKomisionOdjava::Stampa& s)
{
    auto* w = new reports::frmIzvestaji;
    // The preview renders the rows again when it saves a file: they live
    // as long as the window.
    auto podaci = s.podaci;
    // The empty lambda does its work by what it captures: its copy of the shared pointer keeps the
    // recordset alive until the connection goes, which happens when the window is destroyed.
    QObject::connect(w, &QObject::destroyed, [podaci] {});
    w->NaslovDokumenta = s.naslov;
    w->UslovDokumenta = s.uslov;
    w->Prikaz(s.izvestaj, podaci.get(), QString(), s.xml, false, false, 0);
    w->otpusti();
}

// Returned by reference, so that postaviStampac can replace the one output function that
// StampajOdjavu calls.
frmKomisionOdjava::Stampac& stampac()
{
    static frmKomisionOdjava::Stampac s = uIzvestaj;
    return s;
}

// 5 March 2024 becomes "05.03.2024"; a value that holds no date becomes an empty string.
QString kratakDatum(const QVariant& v)
{
    const auto d = MojModul::ProcitajDatum(v);
    return d ? d->date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace

frmKomisionOdjava::frmKomisionOdjava(QWidget* parent)
    : KomisionOkvir(QStringLiteral("Odjava komisione/konsignacione robe"), 6, parent)
{
    setObjectName(QStringLiteral("frmKomisionOdjava"));
    m_oznakaGreske = QStringLiteral("Odjava");
    polje(0, QStringLiteral("Komision"), QStringLiteral("Komision"), 0, 0);
    polje(1, QString::fromUtf8("Dobavljač"), QStringLiteral("Partner"), 1, 0);
    polje(2, QStringLiteral("Od datuma"), QStringLiteral("OdDatuma"), 2, 0);
    polje(3, QStringLiteral("Do datuma"), QStringLiteral("DoDatuma"), 3, 0);
    polje(4, QStringLiteral("Odjava br."), QStringLiteral("Odjava"), 0, 3);
    polje(5, QStringLiteral("Datum:"), QStringLiteral("Datum"), 1, 3);
    m_zaglavlje->addWidget(lblNaziv, 1, 2);
    m_zaglavlje->setColumnStretch(2, 1);
    // The consignment and the consignor are those the window was opened for.
    txtAsort[0]->setEnabled(false);
    txtAsort[1]->setEnabled(false);
    for (int i : {2, 3})
        txtAsort[i]->setProperty("DataFormat", QStringLiteral("dd.MM.yy"));
    txtAsort[5]->setProperty("DataFormat", QStringLiteral("dd.MM.yyyy"));

    const char* const kolone[][3] = {{"Broj", "Broj", ""},           {"Sifra", "Sifra", ""},
                                     {"Artikal", "Artikal", ""},     {"Naziv", "Naziv", ""},
                                     {"Kolicina", "Kolicina", "0.00"}, {"NabCena", "NabCena", "0.000"},
                                     {"Rabat", "Rabat", "0.00"}};
    for (const auto& k : kolone) {
        DataGridColumn* c = grdStavke->addColumn(QLatin1String(k[0]), QLatin1String(k[1]));
        if (*k[2])
            c->setNumberFormat(QLatin1String(k[2]));
    }
    // The item's code and name come with the line; the cursor goes from the
    // item on to the quantity sold.
    for (int i : {0, 2, 3})
        grdStavke->column(i)->setLocked(true);
    for (int i : {2, 3})
        grdStavke->column(i)->setAllowFocus(false);
}

frmKomisionOdjava::~frmKomisionOdjava() = default;

// Blocks the caller with a local event loop that ends on the window's destroyed signal, not on its
// closing, so the window has to delete itself when closed. The QPointer turns null if the window
// is already gone after show(); the loop is then not entered, as the signal that ends it would not
// come again.
void frmKomisionOdjava::Odjava(int plKomision, const QString& psPartner)
{
    QPointer<frmKomisionOdjava> f = new frmKomisionOdjava;
    MojModul::PostaviFontForme(f);
    f->OtvoriDB(plKomision, psPartner);
    f->setWindowModality(Qt::ApplicationModal);
    // Placed before it is shown, so the window manager puts its frame there.
    f->postavi();
    f->show();
    QEventLoop petlja;
    connect(f, &QObject::destroyed, &petlja, &QEventLoop::quit);
    if (f)
        petlja.exec();
}

void frmKomisionOdjava::registruj()
{
    app::registrujFormu(QStringLiteral("frmKomisionOdjava.Odjava"), [](const QVariantList& a, bool) {
        if (!db::runState().conBaza)
            return app::Ishod::greska(0, QStringLiteral("Nije otvorena nijedna baza."));
        frmKomisionOdjava::Odjava(MojModul::NzCeo(a.value(0)), MojModul::NzTekst(a.value(1)));
        return app::Ishod::ok();
    });
}

void frmKomisionOdjava::postaviStampac(Stampac s)
{
    stampac() = s ? std::move(s) : Stampac(uIzvestaj);
}

bool frmKomisionOdjava::OtvoriDB(int plKomision, const QString& psPartner)
{
    // Stored before the connection check, because ponovoOtvori passes these same two values back
    // in and a new report is filled from them.
    m_komision = plKomision;
    m_partner = psPartner;
    if (!m_con)
        return false;
    zatvoriPodatke();
    QString why;
    if (!od::PostojeTabele(*m_con) && !od::KreirajTabele(*m_con, why)) {
        MojModul::PrijaviGresku(QStringLiteral("frmKomisionOdjava.KreirajTabele"), 0, why, true, false, m_con);
        return false;
    }
    if (!od::OtvoriZaglavlja(*m_con, m_komision, m_partner, *m_rs0, why)) {
        MojModul::PrijaviGresku(QStringLiteral("Odjava"), 0, why, true, false, m_con);
        return false;
    }
    poveziZaglavlja(kljucZaglavlja());
    return true;
}

int frmKomisionOdjava::sledeciBroj()
{
    return od::SledeciBroj(*m_con);
}

bool frmKomisionOdjava::otvoriStavke(int broj, QString& why)
{
    return od::OtvoriStavke(*m_con, broj, *m_rs1, why);
}

std::optional<KomisionOkvir::Stavka> frmKomisionOdjava::nadjiPoKodu(const QString& kod)
{
    return uStavku(od::NadjiArtikal(*m_con, kod));
}

// The search by id is held to the consignment in m_komision; nadjiPoKodu passes on the code alone.
std::optional<KomisionOkvir::Stavka> frmKomisionOdjava::nadjiPoSifri(qint64 broj)
{
    return uStavku(od::NadjiUKomisionu(*m_con, m_komision, broj));
}

QString frmKomisionOdjava::porukaPogresan() const
{
    return QString::fromUtf8("Pogresan artikal, ili artikal nije uveden u komision ovog dobavljača");
}

QString frmKomisionOdjava::pitanjeBrisanja() const
{
    return QStringLiteral("Brisanje Odjave (ovim se uklanjaju svi artikli iz stavki odjave)");
}

bool frmKomisionOdjava::obrisi(int broj, QString& why)
{
    return od::Obrisi(*m_con, broj, why);
}

// m_nova is set when a record is really being added and survives a print, because both of those
// cases return early. A save or any other action clears it. So add, print, save offers the fill,
// while a second save of the same report does not.
void frmKomisionOdjava::posleAkcije(int akcija)
{
    switch (akcija) {
    case RecordNavigator::AddNew:
        if (m_rs0->editMode() == ado::EditMode::Add) {
            m_rs0->setValue(QStringLiteral("Datum"), QDate::currentDate());
            m_rs0->setValue(QStringLiteral("Komision"), m_komision);
            m_rs0->setValue(QStringLiteral("Partner"), m_partner);
            m_nova = true;
        }
        return;
    case RecordNavigator::Print:
        StampajOdjavu();
        return;
    case RecordNavigator::Save:
        // Only the first save of a new report offers the fill.
        if (m_nova && naRedu()
            && MojModul::PrikaziPoruku(QStringLiteral("Da li da upišem prodaju artikala za ovaj komision u odjavu"),
                                       MsgYesNo | MsgQuestion, QStringLiteral("Odjava"))
                   == MsgYes)
            UpisKomision();
        break;
    default: break;
    }
    m_nova = false;
}

void frmKomisionOdjava::UpisKomision()
{
    if (!naRedu() || m_rs0->editMode() == ado::EditMode::Add || !m_con)
        return;
    // The grid is detached while the lines are rewritten, and rs0_MoveComplete is called on
    // success and failure alike.
    grdStavke->setModel(nullptr);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString why;
    const bool ok = od::UpisKomision(*m_con, brojZaglavlja(), why);
    // Put back before a failure is reported, so that a message does not appear under the wait
    // cursor.
    QGuiApplication::restoreOverrideCursor();
    // The user asked for the fill: a failure is said, not only logged.
    if (!ok)
        MojModul::PrijaviGresku(QStringLiteral("Odjava.UpisKomision"), 0, why, true, true, m_con);
    rs0_MoveComplete();
}

void frmKomisionOdjava::StampajOdjavu()
{
    if (!naRedu() || !m_rs1->isOpen())
        return;
    // The filter goes on a clone, so the grid's own recordset keeps showing all lines. Of the
    // quantities 3, 0 and -2, the lines with 3 and -2 are printed. The shared pointer lets the
    // output function keep the rows after this method has returned.
    std::shared_ptr<ado::Recordset> kopija(m_rs1->clone().release());
    if (!kopija || !kopija->setFilter(QStringLiteral("Kolicina <> 0")))
        return;
    Stampa s;
    s.izvestaj = QStringLiteral("Odjava komision");
    s.xml = QStringLiteral("KnjigeStr.xml");
    // The title carries the report's Odjava number, not Broj, the key that ties header and lines
    // together.
    s.naslov = QStringLiteral("Odjava komisone robe br. ") + MojModul::NzTekst(m_rs0->value(QStringLiteral("Odjava")));
    // Reads like "Dobavljač Dobavljac doo - za period: 01.01.2024 - 31.01.2024"; a missing date
    // leaves its place empty.
    s.uslov = QString::fromUtf8("Dobavljač ") + MojModul::NzTekst(m_rs0->value(QStringLiteral("NazivFirme")))
              + QStringLiteral(" - za period: ") + kratakDatum(m_rs0->value(QStringLiteral("OdDatuma")))
              + QStringLiteral(" - ") + kratakDatum(m_rs0->value(QStringLiteral("DoDatuma")));
    s.podaci = std::move(kopija);
    stampac()(s);
}

} // namespace vrk::goods
