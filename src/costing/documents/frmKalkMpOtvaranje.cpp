// Opening the editor for one document type: mode, rights, header layout of
// the type, the list, and the costing to show first.
#include "costing/documents/frmKalkMp.h"

#include "core/launch/RunControls.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "core/util/StopaPdv.h"
#include "costing/engine/Kalkulacija.h"
#include "goods/posting/PrenosBezPosiljaoca.h"
#include "db/ConnectionHelpers.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "master/doctypes/Promene.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/Twips.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/MojModulGrid.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QScreen>
#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>

namespace vrk::costing {

namespace {

// Takes a document type number and turns it into a filled, positioned editor window. Prikaz loads
// the type, lets it choose the table and the header fields, and hands the window's connection to
// the costing engine, whose location objects then fill the header boxes. The order carries weight:
// postaviPrava builds its key from Tabela0 and lPromena, and PostaviKolonuMarze reads the location
// that ObjekatIni prepared. bSpreman is false from the first step until the list stands on its
// costing. A step that gives up closes the window through zatvoriIzPrograma and returns false.
const QString kGreskaOtvaranja = QStringLiteral("Greška u otvaranju kalkulacije: ");

} // namespace

// A Protokol0 other than 0 wins over BrojDok; with neither, the position comes from the list
// itself. The three reference parameters are read here and not written. A result of false means
// the window has already been told to close, so the caller must not go on with it.
bool frmKalkMp::Prikaz(qint32& parPromena, QString& BrojDok, qint32& Protokol0, qint32 mTipObj)
{
    bSpreman = false;
    if (!MojModul::OtvoriRadnuBazu())
        MojModul::PrikaziPoruku(QStringLiteral("Baza podataka nije pravilno otvorena"), 16);

    conn1 = std::make_unique<ado::Connection>();
    conn1->open(db::runState().KonekcijaBaze);
    lPromena = parPromena;
    if (!master::cPartner())
        master::napraviCPartner();

    cPromene = std::make_unique<master::Promene>(conn1.get());
    cPromene->setPromena(lPromena);
    // The limit is 122: type 121 is loaded with 10, type 122 with 12. Tip() is read back further
    // down to choose between KalkMP and Kalk.
    cPromene->setTip(lPromena < 122 ? 10 : 12);
    // A built-in type the load has just inserted is read on the second load.
    if (!cPromene->PromenaOK())
        cPromene->setPromena(lPromena);
    if (!cPromene->PromenaOK()) {
        // An empty error text means the query itself worked and the type is simply not there;
        // otherwise the database's own words are shown.
        const QString opis = conn1->lastErrorText();
        // A type the table lacks is named, so the user knows what to add.
        if (opis.isEmpty())
            MojModul::PrikaziPoruku(master::Promene::porukaNemaVrste(lPromena), 16);
        else
            MojModul::PrikaziPoruku(kGreskaOtvaranja + QStringLiteral("\r\n") + opis + QStringLiteral("\r\n-1"), 0);
        zatvoriIzPrograma();
        return false;
    }
    sNazivPromene = cPromene->Naziv();
    if (!cPromene->Interni()) {
        master::Partner* partner = master::cPartner();
        if (!partner) {
            MojModul::PrikaziPoruku(QStringLiteral("Baza podataka nije pravilno otvorena"), 16);
            zatvoriIzPrograma();
            return false;
        }
        // The partner list is shared with other windows. oslobodiResurse sets the filter back to 1
        // under the same Interni() condition, so the two places must change together.
        partner->setFilter(3);
    }

    sU_Objekat = app::konfiguracija().PodrazumevaniObjekat;
    const QDateTime sada = QDateTime::currentDateTime();
    // The moment is taken once, so the three rates belong to the same instant. They go into the
    // program-wide options, not into this window, and follow today's date rather than that of a
    // document.
    app::opcije().Stopa = Module1::DajStopuPdv(QStringLiteral("P1"), sada);
    app::opcije().Stopa2 = Module1::DajStopuPdv(QStringLiteral("P2"), sada);
    app::opcije().Stopa3 = Module1::DajStopuPdv(QStringLiteral("P5"), sada);

    if (cPromene->Tip() == 10) {
        Tabela0 = QStringLiteral("KalkMP");
        setWindowTitle(QStringLiteral("Maloprodaja - ") + cPromene->Naziv());
    } else {
        Tabela0 = QStringLiteral("Kalk");
        setWindowTitle(QStringLiteral("Veleprodaja - ") + cPromene->Naziv());
    }
    // Keeps the first word and its space: "Ulazna kalkulacija" gives "Ulazna br.". A name without
    // a space gives -1, so left(0) is empty and the label reads just "br.".
    const int razmak = sNazivPromene.indexOf(u' ');
    Label1[0]->setText(sNazivPromene.left(razmak + 1) + QStringLiteral("br."));

    // The engine is made once and kept when Prikaz runs again on the same window; the later run
    // changes its type and connection.
    if (!cKalk) {
        GreskaKalkulacije g;
        cKalk = Kalkulacija::napravi(&g);
        if (!cKalk) {
            // Every refusal of the opening is said here, once.
            MojModul::PrikaziPoruku(kGreskaOtvaranja + QStringLiteral("\r\n") + g.opis + QStringLiteral("\r\n")
                                        + QString::number(g.broj),
                                    0);
            zatvoriIzPrograma();
            return false;
        }
        cKalk->setTip(lPromena);
        if (!cKalk->conKalk)
            cKalk->conKalk = conn1.get();
    } else {
        cKalk->setTip(lPromena);
        // The engine keeps working on the window's current connection.
        cKalk->conKalk = conn1.get();
    }
    // Belongs to the engine's working set, which is why oslobodiResurse clears it before cKalk
    // goes.
    oArtikal = cKalk->kArtikal();

    cmdExtra1[3]->setVisible(app::prekidaci().Ambalaza);
    const QString popis = app::opcije().VrkPopisPCPutanja;
    // The button needs both a configured path and a file that exists there at the time of opening.
    cmdExtra1[4]->setVisible(!popis.isEmpty() && QFileInfo::exists(popis));

    sNaslovKmSat = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Kalkulacije"), QStringLiteral("KmSat"));
    // A missing caption becomes "Km" and is written back, so the setting is there to be edited at
    // the next opening.
    if (sNaslovKmSat.isEmpty()) {
        sNaslovKmSat = QStringLiteral("Km");
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Kalkulacije"), QStringLiteral("KmSat"),
                              sNaslovKmSat);
    }

    twMeni->clear();
    PuniMeni();

    if (cPromene->Interni()) {
        if (goods::imaDrugiObjekat(lPromena)) {
            txtObjekat1->show();
            Label1[3]->show();
            cboObjekat1->show();
            // A plain pointer into the engine, which keeps ownership; it is set to null before the
            // engine is released. The location type is set before ObjekatIni: 0 for 110, 2 for
            // 111, while other types keep what the engine's object already has.
            cObjekat1 = cKalk->cObj1.get();
            if (lPromena == 110)
                cObjekat1->setTip(0);
            else if (lPromena == 111)
                cObjekat1->setTip(2);
            if (lPromena == 137)
                Label1[3]->setText(QStringLiteral("U Objekat:"));
            cObjekat1->ObjekatIni(cboObjekat1, txtObjekat1, 0);
        }
        for (QWidget* w : {static_cast<QWidget*>(txtZagl[2]), static_cast<QWidget*>(Label1[7]),
                           static_cast<QWidget*>(txtZagl[3]), static_cast<QWidget*>(Label1[2]),
                           static_cast<QWidget*>(lblDobavljac), static_cast<QWidget*>(cboPlacanje)})
            w->hide();
        Label1[5]->setText(QStringLiteral("otpremnica br."));
        SakrijPdvPolja();
    }
    MojModul::PostaviFontForme(this);

    cObjekat = cKalk->cObj.get();
    // The caller's location type wins when it is not 0. Otherwise type 110 asks for 3 and type 127
    // for 2.
    cObjekat->setTip(mTipObj != 0 ? mTipObj : (lPromena >= 122 ? 2 : 3));
    if (!cObjekat->ObjekatIni(cboObjekat, txtObjekat, 0)) {
        zatvoriIzPrograma();
        return false;
    }

    // Must follow the choice of Tabela0, from which the name of the right is built.
    postaviPrava();
    cmdUpis->setVisible(bNivo2);
    Navigator->setPermissions(bNivo4, bNivo2, bNivo2);
    // The offset in twips grows with each missing level: 715 without level 4, 1430 without level
    // 2, 2145 without both. The button is placed from the fixed xUpis, not from where it stands,
    // so opening again does not push it further left.
    int pomak = 0;
    if (!bNivo4)
        pomak += 715;
    if (!bNivo2)
        pomak += 1430;
    cmdUpis->move(xUpis - twipsToPixelsX(pomak), cmdUpis->y());

    if (!OtvoriKalkulacije()) {
        zatvoriIzPrograma();
        return false;
    }

    // From here a failure ends the opening with one message.
    auto prekini = [this](const QString& opis, qint64 broj) {
        MojModul::PrikaziPoruku(kGreskaOtvaranja + QStringLiteral("\r\n") + opis + QStringLiteral("\r\n")
                                    + QString::number(broj),
                                0);
        zatvoriIzPrograma();
        return false;
    };
    {
        // The condition 1 = 0 brings no rows but still the column list, which is enough to learn
        // whether this table has the optional KmSat and Opis columns.
        ado::Recordset proba;
        if (!proba.open(QStringLiteral("SELECT * FROM ") + Tabela0 + QStringLiteral(" WHERE 1 = 0"), *conn1))
            return prekini(conn1->lastErrorText(), proba.lastError().number);
        bPostojiKmSat = MojModul::PostojiPolje(&proba, QStringLiteral("KmSat"));
        bPostojiOpis = MojModul::PostojiPolje(&proba, QStringLiteral("Opis"));
    }

    // A window of its own opens as wide as its button row, as far as the
    // screen allows (not the two thirds a window gets by default).
    if (isWindow() && !isVisible() && !testAttribute(Qt::WA_Resized))
        if (const QScreen* ekran = screen())
            resize(sizeHint().boundedTo(ekran->availableGeometry().size()));
    show();
    MojModulGrid::PostaviFontKontrole(grdStavke, false);

    // Told once the window is complete, so that no later step of the opening
    // replaces the text.
    bool nijePronadjen = false;
    if (Protokol0 != 0) {
        if (!rs0->find(QStringLiteral("Protokol = %1").arg(Protokol0), 0, ado::SearchDirection::Forward,
                       ado::FindStart::First)) {
            nijePronadjen = true;
            // A row being added or edited is left alone, since moving off it would disturb the
            // entry; an empty list has no last row to go to.
            if (rs0->editMode() == ado::EditMode::None && rs0->recordCount() > 0)
                rs0->moveLast();
        }
    } else if (!BrojDok.isEmpty()) {
        QString d = BrojDok;
        // An apostrophe is doubled so that it does not end the quoted text: 12'A is searched as
        // 12''A.
        d.replace(u'\'', QStringLiteral("''"));
        rs0->find(QStringLiteral("Dokument = '%1'").arg(d), 0, ado::SearchDirection::Forward, ado::FindStart::First);
        if (rs0->bof() || rs0->eof()) {
            nijePronadjen = true;
            if (rs0->editMode() == ado::EditMode::None && rs0->recordCount() > 0)
                rs0->moveLast();
        }
    } else if (rs0->recordCount() == 1 && rs0->editMode() == ado::EditMode::None) {
        // A lone costing is shown at once. With several, the position left by OtvoriKalkulacije
        // stays.
        rs0->moveFirst();
    }

    tbsOpcije->setCurrentIndex(1);
    picOkvir[1]->show();
    Frame1->show();
    twMeni->hide();
    // isHidden() is true for a box hidden explicitly, as the internal types do above, and not
    // merely because its page or window is not on screen. Such a box gets its first entry, with 0
    // as its data.
    if (cboPlacanje->isHidden() && cboPlacanje->count() > 0) {
        cboPlacanje->setCurrentIndex(0);
        cboPlacanje->setItemData(0, 0);
    }
    bSpreman = true;
    cmdExtra1[2]->setVisible(app::prekidaci().Rob);

    // Goes to the row it already stands on, now that bSpreman is true. An empty list or a row in
    // entry is skipped.
    if (!rs0->bof() && !rs0->eof() && rs0->editMode() == ado::EditMode::None)
        rs0->setBookmark(rs0->bookmark());
    if (Navigator->formMode() == RecordNavigator::BrowseMode)
        Navigator->setFocus();
    else
        txtObjekat->setFocus();
    if (!BrojDok.isEmpty() && !rs0->bof() && !rs0->eof())
        rs0->move(0);

    // The box accepts as many characters as the column holds, so a long number is stopped while
    // typing. A size of 0 or less counts as unknown and gives 32767.
    txtZagl[0]->setMaxLength(rs0->field(QStringLiteral("Dokument")).definedSize() > 0
                                 ? rs0->field(QStringLiteral("Dokument")).definedSize()
                                 : 32767);
    txtZagl[4]->setMaxLength(rs0->field(QStringLiteral("BrFakture")).definedSize() > 0
                                 ? rs0->field(QStringLiteral("BrFakture")).definedSize()
                                 : 32767);

    QString greska;
    // The window is already visible here, so a failure takes it off the screen again after the
    // message.
    if (!obezbediKoloneStavki(&greska))
        return prekini(greska, -1);
    // Comes before Form_Resize, which gives the name column what the visible columns leave over. A
    // margin column hidden afterwards would still have been counted.
    PostaviKolonuMarze();
    // The lines now have their columns: the name column takes its width.
    Form_Resize();
    if (nijePronadjen)
        app::statusText(QStringLiteral("Traženi dokument nije pronađen"));
    return true;
}

// Sets the three levels that decide which navigator and save buttons are offered. A superuser gets
// them all; others are asked under a key made of table and type: Kalk with 127 gives "VP
// KalkMagacin", KalkMP with 106 gives "MP KalkMagacin", KalkMP with 110 gives "MP Kalk".
void frmKalkMp::postaviPrava()
{
    // Cleared first, so a ban from an earlier type does not stay and a superuser is left without
    // one.
    bZabranaMinus = false;
    if (app::prava().PravoSuperuser) {
        bNivo4 = bNivo3 = bNivo2 = true;
        return;
    }
    QString kljuc;
    if (Tabela0.toUpper() == QLatin1String("KALK"))
        kljuc = lPromena == 127 ? QStringLiteral("VP KalkMagacin") : QStringLiteral("VP Kalk");
    else
        kljuc = (lPromena == 106 || lPromena == 107) ? QStringLiteral("MP KalkMagacin") : QStringLiteral("MP Kalk");
    bNivo4 = app::imaPravo(kljuc, 4);
    bNivo3 = app::imaPravo(kljuc, 3);
    bNivo2 = app::imaPravo(kljuc, 2);
    if (lPromena == 106 || lPromena == 107)
        bZabranaMinus = app::imaPravo(QStringLiteral("VP ZabranaMinus"), 2);
}

// Works one way: it hides the margin column and does not show it again. It needs the line columns
// and the location in place, and does nothing when either is missing.
void frmKalkMp::PostaviKolonuMarze()
{
    if (!grdStavke || grdStavke->columnCount() < 3 || !cObjekat)
        return;
    // Two cases hide the margin: location type 51, or a hotel location of type 2 whose price type
    // is 1.
    const bool nabavne = cObjekat->Tip() == 51 || (cObjekat->Hotel && cObjekat->TipCeneObj == 1 && cObjekat->Tip() == 2);
    DataGridColumn* marza = grdStavke->column(QStringLiteral("MarzaPr"));
    if (nabavne && marza && marza->isVisible())
        marza->setVisible(false);
}

} // namespace vrk::costing
