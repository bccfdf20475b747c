// Printing the orders on pre-printed forms through a dot-matrix printer,
// with the layout of their fields kept in the settings; printing them
// through reports; and their export for the e-banking program.
#include "banking/forms/frmVirman.h"

#include "core/settings/IniVrednost.h"
#include "db/UserFolders.h"
#include "banking/engine/IzvestajVirmana.h"
#include "banking/engine/IzvozNaloga.h"
#include "platform/core/FormatMarks.h"
#include "reports/window/frmIzvestaji.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

namespace vrk::banking {

namespace {

const QString kSekcija = QStringLiteral("Virman");

// Reads one setting through IniVrednost. The layout code treats an empty answer as "nothing
// stored" and puts its own default in its place.
QString ini(const QString& sekcija, const QString& kljuc)
{
    return MojModul::IniVrednost(QStringLiteral("GET"), sekcija, kljuc);
}

void upisiIni(const QString& sekcija, const QString& kljuc, const QString& vrednost)
{
    MojModul::IniVrednost(QStringLiteral("WRITE"), sekcija, kljuc, vrednost);
}

// A stored layout value as a 16-bit whole number; false when it is none.
bool ceoBroj(const QString& t, int& n)
{
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    // Text that toInt cannot read and numbers outside the 16-bit range are refused alike: "abc"
    // fails in toInt, "70000" at the upper bound. On refusal n keeps what it held, so the caller
    // decides what stands instead.
    if (!ok || v < -32768 || v > 32767)
        return false;
    n = v;
    return true;
}

// Null and invalid count as not marked. Anything that converts to a number is marked when it is
// not zero, so -1 and 1 both mark an order; text that is no number is left to QVariant's own
// reading as a boolean.
bool obelezen(const QVariant& ok)
{
    if (ok.isNull() || !ok.isValid())
        return false;
    bool broj = false;
    const double d = ok.toDouble(&broj);
    return broj ? d != 0 : ok.toBool();
}

} // namespace

// ---- layout ------------------------------------------------------------------------------------

void frmVirman::OsnovniRaspored()
{
    // Each entry of the key table pairs a member of RasporedVirmana (polje, a pointer to member)
    // with the index of its box in txtVirman (kutija). Walking the table sets the working layout
    // and the boxes together. Nothing is stored here; that takes ZapamtiRaspored.
    const RasporedVirmana o = osnovniRaspored();
    const KljucRasporeda* k = kljuceviRasporeda();
    for (int i = 0; i < kBrojKljucevaRasporeda; ++i) {
        raspored.*k[i].polje = o.*k[i].polje;
        txtVirman[k[i].kutija]->setText(QString::number(raspored.*k[i].polje));
    }
    chkEject->setChecked(false);
    chkBold->setChecked(false);
}

// A key with nothing stored gets the default of its table entry. A stored text that is no 16-bit
// number is skipped, and the working layout keeps the value it had.
void frmVirman::UcitajRaspored()
{
    const KljucRasporeda* k = kljuceviRasporeda();
    for (int i = 0; i < kBrojKljucevaRasporeda; ++i) {
        QString t = ini(kSekcija, QLatin1String(k[i].kljuc));
        if (t.isEmpty())
            t = QString::number(k[i].podrazumevano);
        int n = 0;
        if (ceoBroj(t, n))
            raspored.*k[i].polje = n;
    }
    // The two flags live in the check boxes, not in the layout table, so they are read separately.
    // Nothing stored means unticked, any number but zero means ticked, and an unreadable text
    // leaves the box as it is.
    const char* zastavice[2] = {"Eject", "Bold"};
    QCheckBox* kutije[2] = {chkEject, chkBold};
    for (int i = 0; i < 2; ++i) {
        QString t = ini(kSekcija, QLatin1String(zastavice[i]));
        if (t.isEmpty())
            t = QStringLiteral("0");
        int n = 0;
        if (ceoBroj(t, n))
            kutije[i]->setChecked(n != 0);
    }
    // The boxes are filled last and from the layout, not from the stored text, so they show the
    // number really in use even where a stored text was refused.
    for (int i = 0; i < kBrojKljucevaRasporeda; ++i)
        txtVirman[k[i].kutija]->setText(QString::number(raspored.*k[i].polje));
}

// Stores the working layout, not the text of the boxes: a change typed into txtVirman is saved
// only once it has reached raspored. The flags come straight from the check boxes, as "1" or "0",
// which UcitajRaspored reads back as not zero or zero.
void frmVirman::ZapamtiRaspored()
{
    const KljucRasporeda* k = kljuceviRasporeda();
    for (int i = 0; i < kBrojKljucevaRasporeda; ++i)
        upisiIni(kSekcija, QLatin1String(k[i].kljuc), QString::number(raspored.*k[i].polje));
    upisiIni(kSekcija, QStringLiteral("Eject"), chkEject->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    upisiIni(kSekcija, QStringLiteral("Bold"), chkBold->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---- matrix printing -----------------------------------------------------------------------------

void frmVirman::StampajNaMatricni()
{
    // A copy, because the number of leading lines may shrink during the run while the layout's own
    // RedPrvi must stay as set.
    int vodece = raspored.RedPrvi;
    const ImenaStampaca imena = imenaStampaca();
    const bool epson = imaEpson(imena.trenutni, imena.instalirani);

    std::unique_ptr<IzlazMatricnog> izlaz;
    // Index 2 prints to a text file in the program folder and index 1 takes the port stored under
    // PortLPT2. Any other index, also -1 for no selection, falls to PortLPT1.
    const int port = cboLpt->currentIndex();
    if (port == 2)
        izlaz = std::make_unique<IzlazMatricnog>(IzlazMatricnog::Vrsta::Fajl,
                                                 QDir(db::programFolder()).filePath(QStringLiteral("Virmani.txt")));
    else
        izlaz = IzlazMatricnog::zaPort(ini(kSekcija, port == 1 ? QStringLiteral("PortLPT2") : QStringLiteral("PortLPT1")));
    auto nijeSpreman = [] {
        MojModul::PrikaziPoruku(QStringLiteral("Stampac nije spreman ili ste izabrali pogresan port (probajte LPT1: ili "
                                               "LPT2:), izlazim iz stampe"),
                                16, QStringLiteral("Stampa"));
    };
    // zaPort may yield no output at all, so the pointer is tested before it is opened. The list
    // has not been moved yet, so leaving here needs no repositioning.
    if (!izlaz || !izlaz->otvori()) {
        nijeSpreman();
        return;
    }

    ado::Recordset* rs = rs0.get();
    const bool imaRedova = rs && rs->isOpen() && !rs->bof() && !rs->eof();
    const ado::Bookmark pozicija = imaRedova ? rs->bookmark() : ado::Bookmark();

    const bool pojedinacni = optPapir[0]->isChecked();
    // For the first form size on single sheets nothing may follow the order, neither blank lines
    // nor a form feed. This changes the window's working layout and check box, so a later
    // ZapamtiRaspored would store the changed values.
    if (optVelicina[0]->isChecked() && pojedinacni) {
        raspored.RedZadnji = 0;
        chkEject->setChecked(false);
    }
    // Read only after the block above, which may have just cleared the box; the setup sequence and
    // the end of each order must work from the same value.
    const bool eject = chkEject->isChecked();
    const QByteArray podesavanje = sekvencaPodesavanja(epson, eject, chkBold->isChecked());
    const bool jedan = optStampa[0]->isChecked();
    // The setup sequence goes out once, in front of the first leading line of the run. With three
    // leading lines the first order sends the sequence, then two lines holding a blank; later
    // orders send blanks only.
    bool prvaVodeca = true;

    // The run goes forward from the current order and passes over those not marked; orders above
    // the current one are not visited.
    while (imaRedova && !rs->eof()) {
        if (!obelezen(rs->value(QStringLiteral("OK")))) {
            rs->moveNext();
            continue;
        }
        for (int i = 0; i < vodece; ++i) {
            izlaz->pisi((prvaVodeca ? podesavanje : QByteArray(" ")) + "\r\n");
            prvaVodeca = false;
        }
        // The callback reads the columns from the list's current row, so the lines must be built
        // before moveNext.
        izlaz->pisi(linijeNaloga([rs](const QString& kolona) { return rs->value(kolona); }, raspored));
        // The paper is moved past the order either by a form feed or by RedZadnji empty lines,
        // never by both.
        if (eject)
            izlaz->pisi("\x0c\r\n");
        else
            for (int i = 0; i < raspored.RedZadnji; ++i)
                izlaz->pisi("\r\n");
        // Leaves with the output still open; the closing after the loop then ends this single job
        // and reports its failure.
        if (jedan)
            break;
        // Every order is a job of its own; a job the printer refused ends
        // the run with the port's message.
        if (!izlaz->zatvori()) {
            nijeSpreman();
            return;
        }
        if (pojedinacni) {
            // The job is already closed here, so stopping leaves no half-written order behind.
            // Style 1 offers OK and Cancel, and 2 is the answer for Cancel.
            if (MojModul::PrikaziPoruku(QStringLiteral("Ubacite papir i pritisnite Enter, za prekid stampe pritisnite ESC"),
                                        1, QStringLiteral("Stampa virmana"))
                == 2)
                return;
        } else if (optPapir[1]->isChecked()) {
            // On the other paper each following order starts with one leading line less, down to
            // none: a RedPrvi of 3 gives 3, 2, 1, 0, 0 for five orders.
            vodece = std::max(0, vodece - 1);
        }
        // Reopened before moving on, so the next order finds an open output. After the last one it
        // is this fresh opening that the closing below the loop ends.
        if (!izlaz->otvori()) {
            nijeSpreman();
            return;
        }
        rs->moveNext();
    }
    if (imaRedova)
        rs->setBookmark(pozicija);
    if (!izlaz->zatvori()) {
        nijeSpreman();
        return;
    }
    MojModul::PrikaziPoruku(QStringLiteral("Virmani poslati na stampac, sacekajte stampu"), 0);
}

// ---- reports and export -------------------------------------------------------------------------

namespace {
frmVirman::PrijemIzvestaja& prijemIzvestaja()
{
    // A function-local static is built at its first use, so it does not depend on the order in
    // which other statics are set up. While empty it tests false, and StampajIzvestaj then shows
    // the report itself.
    static frmVirman::PrijemIzvestaja p;
    return p;
}

// A margin box as millimetres: the workstation's decimal mark or a point.
bool margina(const QString& t, float& mm)
{
    QString s = t.trimmed();
    // toFloat reads only a point as decimal mark. Where the workstation uses a comma, "12,5"
    // becomes "12.5" and is read as 12.5. If the reading fails, mm keeps its value.
    s.replace(FormatMarks::defaults().decimal, u'.');
    bool ok = false;
    const float v = s.toFloat(&ok);
    if (ok)
        mm = v;
    return ok;
}

// The reverse of margina: 12.5 is written with the workstation's decimal mark, so the stored text
// looks the way the user would type it.
QString marginaTekst(float mm)
{
    QString t = QString::number(double(mm));
    t.replace(u'.', FormatMarks::defaults().decimal);
    return t;
}
} // namespace

void frmVirman::postaviPrijemIzvestaja(PrijemIzvestaja prijem)
{
    prijemIzvestaja() = std::move(prijem);
}

void frmVirman::StampajIzvestaj()
{
    // Both boxes are read into copies first. If the second is no number, the first has not yet
    // changed the window's margins or the settings.
    float mere[2] = {margine[0], margine[1]};
    for (int i = 0; i < 2; ++i) {
        if (!margina(txtMargine[i]->text(), mere[i])) {
            MojModul::PrikaziPoruku(QStringLiteral("Margina mora biti broj (u milimetrima)."), 48,
                                    QStringLiteral("Stampa"));
            txtMargine[i]->setFocus();
            return;
        }
    }
    // The margins are written only when one of them differs from those in use, and then as a pair.
    if (mere[0] != margine[0] || mere[1] != margine[1]) {
        margine[0] = mere[0];
        margine[1] = mere[1];
        upisiIni(QStringLiteral("VirmanMargine"), QStringLiteral("Leva"), marginaTekst(margine[0]));
        upisiIni(QStringLiteral("VirmanMargine"), QStringLiteral("Vrh"), marginaTekst(margine[1]));
    }
    const bool pojedinacni = optPapir[0]->isChecked();
    // Stays 0, the first size, when no size button is chosen.
    int velicina = 0;
    for (int i = 0; i < 4; ++i)
        if (optVelicina[i]->isChecked())
            velicina = i;
    upisiIni(kSekcija, QStringLiteral("Papir"), pojedinacni ? QStringLiteral("0") : QStringLiteral("1"));
    upisiIni(kSekcija, QStringLiteral("Velicina"), QString::number(velicina));

    const StranaVirmana s = stranaVirmana(pojedinacni, velicina, margine[0], margine[1], lomre());
    auto* r = new reports::frmIzvestaji;
    if (s.svojaVelicina) {
        r->setPaperSize(256);
        r->setPageWidth(11520);
    }
    r->setMarginLeft(s.leva);
    r->setMarginTop(s.vrh);
    if (s.visina) {
        // The margins must be set before the detail height, which reads them back from the window.
        // With margins of 300 and 200 there, the detail of size 0 becomes 5760 - 500 - 15 = 5245;
        // other sizes take the height stranaVirmana worked out.
        r->setMarginBottom(s.donja);
        // The detail of the one-order paper fits between the margins as
        // the window keeps them.
        r->setDetalj(velicina == 0 ? 5760 - (r->MarginTop() + r->MarginBottom()) - 15 : s.detalj);
        r->setPageHeight(s.visinaStrane);
    }
    auto prikazi = [&](ado::Recordset* lista, const QString& filter) {
        if (prijemIzvestaja())
            prijemIzvestaja()(*r, s.izvestaj, lista, filter, s.xmlFajl);
        else
            r->Prikaz(s.izvestaj, lista, filter, s.xmlFajl, false, true, 0);
    };
    ado::Recordset* rs = rs0.get();
    if (optStampa[0]->isChecked()) {
        // The current order, marked or not; an empty list prints nothing.
        if (rs && rs->isOpen() && !rs->bof() && !rs->eof())
            prikazi(rs, QStringLiteral("ID = ") + QString::number(rs->value(QStringLiteral("ID")).toLongLong()));
    } else if (rs && rs->isOpen()) {
        // The marked orders are filtered on a clone, so the list behind the window keeps its own
        // filter. The clone already holds only the marked rows, hence the empty filter handed to
        // prikazi. If cloning or filtering fails, nothing is shown.
        std::unique_ptr<ado::Recordset> kopija = rs->clone();
        if (kopija && kopija->setFilter(QStringLiteral("Ok <> 0")))
            prikazi(kopija.get(), QString());
        if (kopija)
            kopija->close();
    }
    // The report window is not deleted here; this function ends its hold on it with otpusti, also
    // when nothing was shown.
    r->otpusti();
}
void frmVirman::IzveziNaloge()
{
    const QDir program(db::programFolder());
    const QString sablon = program.filePath(QStringLiteral("pmtorderrq.tmpl"));
    // Checked before anything is asked or created: without the template the export cannot be made,
    // so the user is not troubled for a file name.
    if (!QFileInfo::exists(sablon)) {
        MojModul::PrikaziPoruku(QStringLiteral("Ne postoji šablon za slanje virmana. Tražite instrukcijo od Merolit (")
                                    + QDir::toNativeSeparators(sablon),
                                0);
        return;
    }
    const QString folder = QStringLiteral("NaloziZaFxClient");
    program.mkpath(folder);
    // The suggestion carries day and month, for example "Nalozi 05.03" on 5 March. The extension
    // is not part of it, but is added to whatever name is confirmed.
    QString ime = QDir(program.filePath(folder)).filePath(QStringLiteral("Nalozi ")
                                                        + QDate::currentDate().toString(QStringLiteral("dd.MM")));
    if (!MessageService::instance().inputText(QStringLiteral("Unesite tačnu pitanju fajla za izvoz naloga"),
                                              QStringLiteral("Izvoz naloga u FX Client"), ime)) {
        MojModul::PrikaziPoruku(QStringLiteral("Izvoz naloga je prekinut, fajl nije napisan."), 64,
                                QStringLiteral("E-Banking"));
        return;
    }
    const QString izlaz = ime + QStringLiteral(".xml");

    // The marked orders in the list's order; the list comes back where it stood.
    QList<QVariantMap> nalozi;
    ado::Recordset* rs = rs0.get();
    if (rs && rs->isOpen() && rs->recordCount() > 0) {
        // -1 stands for "no current row"; the list is then left on its first row.
        const ado::Bookmark pozicija = !rs->bof() && !rs->eof() ? rs->bookmark() : ado::Bookmark(-1);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            if (!obelezen(rs->value(QStringLiteral("OK"))))
                continue;
            // Each order is copied out by column name, so the export works on plain values and no
            // longer depends on where the list stands.
            QVariantMap n;
            for (int i = 0; i < rs->fieldCount(); ++i)
                n.insert(rs->field(i).name(), rs->value(i));
            nalozi << n;
        }
        if (pozicija >= 0)
            rs->setBookmark(pozicija);
        else
            rs->moveFirst();
    }

    QFile ulaz(sablon);
    const QByteArray sadrzaj = ulaz.open(QIODevice::ReadOnly) ? ulaz.readAll() : QByteArray();
    const IzvozNaloga batch = napraviIzvozNaloga(sadrzaj, QDir::toNativeSeparators(sablon), nalozi);
    // Any error text stops the export before the target is opened, so an earlier file of that name
    // stays untouched.
    if (!batch.greska.isEmpty()) {
        MojModul::PrikaziPoruku(batch.greska, 16, QStringLiteral("E-Banking"));
        return;
    }
    // QSaveFile writes to a temporary file and puts it in place of the target only at commit. A
    // failed or short write therefore never leaves half an export under the chosen name.
    QSaveFile fajl(izlaz);
    if (!fajl.open(QIODevice::WriteOnly) || fajl.write(batch.xml) != batch.xml.size() || !fajl.commit()) {
        MojModul::PrikaziPoruku(QStringLiteral("Fajl ") + QDir::toNativeSeparators(izlaz)
                                    + QStringLiteral(" nije moguće napisati: ") + fajl.errorString(),
                                16, QStringLiteral("E-Banking"));
        return;
    }
    MojModul::PrikaziPoruku(QStringLiteral("Završen izvoz naloga. Izvezeno ") + QString::number(batch.broj)
                                + QStringLiteral(" naloga. \nOtvorite OfficeBanking program i importujte naloge"),
                            64 + 1, QStringLiteral("E-Banking"));
}

} // namespace vrk::banking
