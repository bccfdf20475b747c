// The lager list's print and exports: the report the options choose with
// the title of the chosen filters and the mask of the chosen columns, the
// blank count list, the HTML and spreadsheet exports and the till.
#include "goods/views/frmLager.h"

#include "core/launch/ArtikliNaKasu.h"
#include "core/launch/ProgramInfo.h"
#include "core/registry/Forme.h"
#include "core/session/OpcijeStampe.h"
#include "core/settings/SettingsFiles.h"
#include "db/UserFolders.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/settings/Registry.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/GridHtml.h"
#include "ui/grid/clsGrid.h"

#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>

namespace vrk::goods {

namespace {

// The default printer: opens a report window on the prepared rows. cmdStampa_Click and the blank
// count list reach it through stampac, so another function can take its place.
void uIzvestaj(const frmLager::Stampa& s)
{
    auto* w = new reports::frmIzvestaji;
    // The preview renders the rows again when it saves a file: they live
    // as long as the window.
    auto podaci = s.podaci;
    // The empty lambda exists for its captured copy of the shared pointer; Qt drops the capture
    // together with the connection when the window is destroyed.
    QObject::connect(w, &QObject::destroyed, [podaci] {});
    w->UslovDokumenta = s.uslov;
    // The blank count list never sets vidljivo, so it stays null there and the report gets no such
    // parameter.
    if (!s.vidljivo.isNull())
        w->ParametarDodaj(QStringLiteral("Vidljivo"), s.vidljivo);
    w->Prikaz(s.izvestaj, podaci.get(), QString(), QStringLiteral("Robno.xml"), false, false, 0);
    w->otpusti();
}

// Held as a local static, so it is created on first use and does not depend on the order in which
// global objects are initialised.
frmLager::Stampac& stampac()
{
    static frmLager::Stampac s = uIzvestaj;
    return s;
}

const QString kSekcija = QStringLiteral("Lager");
const QString kHtml = QStringLiteral("HtmlFajl");

} // namespace

// Passing an empty function brings the default report window back.
void frmLager::postaviStampac(Stampac s)
{
    stampac() = s ? std::move(s) : Stampac(uIzvestaj);
}

// Builds the title from the controls as they are now, not from the options of the last query:
// filters changed since then appear in the title although the rows have not changed.
QString frmLager::NaslovStampe() const
{
    QString t = QStringLiteral("Za objekat: ") + cboObj->currentText() + u' ';
    // The typed code must equal a code of the list exactly; spaces around it are ignored only when
    // testing for blank. If either column is missing, indexOf gives -1 and the loop does not
    // start.
    if (!txtDobavljac->text().trimmed().isEmpty() && rsDobavljaci && rsDobavljaci->isOpen()) {
        // The supplier part only for a supplier of the list.
        const int kol = rsDobavljaci->fields().indexOf(QStringLiteral("Partner"));
        const int ime = rsDobavljaci->fields().indexOf(QStringLiteral("NazivFirme"));
        for (qint64 i = 0; kol >= 0 && ime >= 0 && i < rsDobavljaci->recordCount(); ++i)
            if (rsDobavljaci->valueAt(i, kol).toString() == txtDobavljac->text()) {
                const QString naziv = rsDobavljaci->valueAt(i, ime).toString();
                t += QStringLiteral(", Dobavljac: ") + txtDobavljac->text() + u' ' + naziv;
                break;
            }
    }
    if (!txtPorizvodjac->text().trimmed().isEmpty())
        t += QStringLiteral(", Proizvodjac: ") + txtPorizvodjac->text();
    if (cboKat[0]->currentIndex() > 0)
        t += QStringLiteral(" Grupa: ") + cboKat[0]->currentText();
    if (cboKat[1]->currentIndex() > 0)
        t += QStringLiteral(", Kategorija: ") + cboKat[1]->currentText();
    // Either end of the range may stand alone: with only the first field set to 100 the title says
    // "artikli od 100". The second name is doA because "do" is a C++ keyword.
    const bool od = !txtArt[0]->text().trimmed().isEmpty();
    const bool doA = !txtArt[1]->text().trimmed().isEmpty();
    if (od && doA)
        t += QStringLiteral(" artikli od ") + txtArt[0]->text() + QStringLiteral(" do ") + txtArt[1]->text();
    else if (od)
        t += QStringLiteral(" artikli od ") + txtArt[0]->text();
    else if (doA)
        t += QStringLiteral(" artikli do ") + txtArt[1]->text();
    if (chkDan->isChecked())
        t += QStringLiteral(" na dan: ") + QLocale().toString(DTPicker1->date(), QLocale::ShortFormat);
    return t;
}

// Packs the check boxes into one number, bit i for column i: columns 0 and 2 give 1 + 4, so "5".
QString frmLager::Vidljivo() const
{
    int maska = 0;
    for (int i = 0; i < 8; ++i)
        if (chkKolone[i]->isChecked())
            maska += 1 << i;
    return maska ? QString::number(maska) : QStringLiteral("");
}

// The first matching option wins, so the order of the tests matters. With the price list and the
// day both checked, the price list is printed; the report by location has no variant without
// groups, and the tariff option counts only when groups are kept.
QString frmLager::IzvestajStampe() const
{
    const bool bezGrupa = chkNeGrupe->isChecked();
    if (chkCijenik->isChecked())
        return bezGrupa ? QStringLiteral("Lager cijenikN") : QStringLiteral("Lager cijenik");
    if (chkPoObj->isChecked())
        return QStringLiteral("Lager lista po objektima");
    if (chkDan->isChecked())
        return bezGrupa ? QStringLiteral("Lager listaN Stanje") : QStringLiteral("Lager lista Stanje");
    if (bezGrupa)
        return QStringLiteral("Lager listaN");
    if (chkLagerTarife->isChecked())
        return QStringLiteral("Lager lista po Tarifama");
    return QStringLiteral("Lager lista");
}

void frmLager::cmdStampa_Click()
{
    if (!rsStanje || !rsStanje->isOpen())
        return;
    Stampa s;
    s.uslov = NaslovStampe();
    s.vidljivo = Vidljivo();
    // The report options are shared by the whole program, so this has to be set before the report
    // starts. With nothing selected the index is -1, which becomes 0.
    app::opcijeStampe().IzborSifreArtikla = qint16(std::max(0, cboArt->currentIndex()));
    s.izvestaj = IzvestajStampe();
    // A clone has its own current row, so the report can walk through the rows without moving the
    // position in the list.
    s.podaci = std::shared_ptr<ado::Recordset>(rsStanje->clone());
    if (s.podaci)
        s.podaci->moveFirst();
    stampac()(s);
}

// The stored path wins over the default in the user's folder, but a value of nothing but spaces
// counts as not set.
QString frmLager::HtmlFajl()
{
    const QString podrazumevani = QDir(db::perUserDataFolder()).filePath(QStringLiteral("Lager.htm"));
    const QString f = app::userRegistry().value(app::programTitle(), kSekcija, kHtml, podrazumevani).trimmed();
    return f.isEmpty() ? podrazumevani : f;
}

// Returns the path written, or a null string when writing failed; the message appears only on
// success.
QString frmLager::ExportHtml()
{
    gridStanje->setCaption(QStringLiteral("Lager lista za objekat ") + Text1->text());
    const QString fajl = HtmlFajl();
    // Writing a file does not create its folders, and the path from the settings may name one that
    // does not exist yet.
    QDir().mkpath(QFileInfo(fajl).absolutePath());
    if (!grid::zapisiHtmlTabele(gridStanje, fajl))
        return QString();
    showMessage(QStringLiteral("Lager lista exportovana u fajl ") + QDir::toNativeSeparators(fajl), MsgOkOnly);
    return fajl;
}

// Index is the button's position in cmdExtra; 6 is the till button that cmdIzbor_Click enables or
// hides. Unknown indexes do nothing.
void frmLager::cmdExtra_Click(int Index)
{
    switch (Index) {
    case 0: {
        if (!rsStanje || !rsStanje->isOpen())
            return;
        Stampa s;
        s.izvestaj = QStringLiteral("Popisna Lista Blanko");
        s.uslov = QStringLiteral("Objekat ") + Text1->text();
        // Unlike cmdStampa_Click this shares the list's own recordset, so moveFirst also moves the
        // list's current row. The shared pointer keeps the rows alive if a new selection replaces
        // rsStanje.
        s.podaci = rsStanje;
        rsStanje->moveFirst();
        stampac()(s);
        break;
    }
    case 1: ExportHtml(); break;
    case 2: {
        // The main window's grid tools act on this list from now on.
        MojModulGrid::cGrid() = std::make_unique<clsGrid>();
        // The tool needs its grid and recordset before the export is called.
        if (GridAlat* g = MojModulGrid::cGrid().get()) {
            g->setGrdTabela(gridStanje);
            g->setRsGrid(rsStanje.get());
            g->ExportUExcel(QStringLiteral("Lager lista za objekat ") + Text1->text());
        }
        break;
    }
    case 3: {
        // The card of the current row's item at its location; a merged list
        // or a row without stock has no card to show.
        if (!rsStanje || !rsStanje->isOpen() || rsStanje->bof() || rsStanje->eof())
            return;
        // Grid rows count from 0 and recordset positions from 1, so row 4 is position 5. Without a
        // current grid row the recordset stays where it is.
        const int red = gridStanje->currentRow();
        if (red >= 0)
            rsStanje->setAbsolutePosition(red + 1);
        // The test for null comes last, after the field is known to exist. A card needs both an
        // item and a location, so a list without "Objekat" stops here.
        if (!rsStanje->fields().contains(QStringLiteral("Objekat")) || !rsStanje->fields().contains(QStringLiteral("Zalihe"))
            || rsStanje->isNull(QStringLiteral("Zalihe")))
            return;
        app::otvoriFormu(QStringLiteral("frmKartica.Prikaz"), {rsStanje->value(QStringLiteral("Artikal")).toString(),
                                                               rsStanje->value(QStringLiteral("Objekat")).toString()});
        break;
    }
    case 4: close(); break;
    case 5: PrikaziSkloniOpcije(); break;
    case 6: Module1::PosaljiArtikleNaKasu(Text1->text()); break;
    default: break;
    }
}

} // namespace vrk::goods
