/*
 * Drives a modal dialog that copies journal orders to another firm's bookkeeping, writes them to a
 * zip package, or reads them in from one. The fields are checked as they are left, and that check
 * alone sets the target code and opens its connection; postaviStanja then decides which buttons
 * apply. A copy or a send reads the fields through izbor, while a receive takes its orders from
 * the unpacked files. Copy and receive both run kopirajNaloge with a different source and target
 * and end in zavrsi; a send ends on its own. The wait cursor is confined to inner blocks, so it is
 * gone before a message appears.
 */
#include "exchange/forms/frmFinKopiNalog.h"

#include "core/session/AppState.h"
#include "core/session/FirmYearConnections.h"
#include "core/session/KnjigovodstvaKorisnika.h"
#include "core/settings/IzvozniFolder.h"
#include "core/settings/Opcije.h"
#include "core/util/ModZipUnzip.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/UserFolders.h"
#include "db/Vrednosti.h"
#include "exchange/orders/IzvorNaloga.h"
#include "exchange/orders/KopiranjeNaloga.h"
#include "exchange/orders/PaketNaloga.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "platform/shell/PrivateFiles.h"
#include "platform/widgets/LeaveCheck.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"
#include "ui/util/PonudaKnjigovodstava.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::exchange {

namespace {

const QString kNaslovKopiranja = QStringLiteral("Kopiranje naloga");
const QString kUpozorenjeBrisanja = QStringLiteral(
    "Ako je uključena opcija za brisanje onda će svi nalozi koji se %1 biti prethodno izbrisani pa tek onda preneti u "
    "originalnom obliku!");

QString bezZavrsnihRazmaka(const QString& s)
{
    // Only trailing blanks go; leading ones count as part of the order number, so "  15 " becomes
    // "  15" and reaches the range condition like that.
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// The three journal table pairs, spelt as the catalog has them.
QString kanonskaTabela(const QString& t)
{
    // The whole name must match, so " promet " gives "Promet" and "TPROMET" gives "tPromet".
    for (const char* ime : {"Promet", "Nalog", "tPromet"})
        if (t.trimmed().compare(QLatin1String(ime), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(ime);
    // A blank name falls back to Promet. An unknown one yields an empty string, which copy, send
    // and receive each test for before they touch a table.
    return t.trimmed().isEmpty() ? QStringLiteral("Promet") : QString();
}

// Ties the wait cursor to a scope. Qt keeps override cursors on a stack, so each set needs its own
// restore, and the destructor gives it on an early return or an exception too.
class Cekanje
{
public:
    Cekanje() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Cekanje() { QGuiApplication::restoreOverrideCursor(); }
};

QString krajPoruke(const IshodKopiranja& i)
{
    // With nothing left out the end message gets no addition; otherwise the skipped orders are
    // listed, separated by commas.
    if (i.izostavljeni.isEmpty())
        return QString();
    return QStringLiteral("Nisu preneti nalozi: %1.").arg(i.izostavljeni.join(QStringLiteral(", ")));
}

} // namespace

frmFinKopiNalog::frmFinKopiNalog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFinKopiNalog"));
    setWindowTitle(QStringLiteral("Kopiranje/Slanje ili prijem finansijskih naloga"));
    auto* g = new QGridLayout;
    // Index i is the field's identity throughout: 0 target code, 1 and 2 number range, 3 and 4
    // date range, 5 kinds. Text1_Validate and izbor rely on these positions.
    const char* natpisi[6] = {"Na knjigovodstvo", "Od broja naloga", "do", "Od datuma naloga", "do", "Tipovi naloga"};
    for (int i = 0; i < 6; ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        auto* l = new QLabel(QString::fromUtf8(natpisi[i]), this);
        l->setBuddy(Text1[i]);
        // Row 2 stays free for the "ili" label between the two ranges. Field 4, for example, lands
        // in row 3 with its label in column 2 and its edit in column 3.
        const int red = i == 0 ? 0 : (i <= 2 ? 1 : (i <= 4 ? 3 : 4));
        const int kolona = (i == 2 || i == 4) ? 2 : 0;
        g->addWidget(l, red, kolona);
        g->addWidget(Text1[i], red, kolona + 1);
        // The index is captured by value because the loop variable is gone when the signal
        // arrives; the answer goes back through the pointer the signal carries.
        connect(LeaveCheck::of(Text1[i]), &LeaveCheck::validate, this, [this, i](bool* cancel) {
            bool c = false;
            Text1_Validate(i, c);
            *cancel = c;
        });
    }
    g->addWidget(new QLabel(QStringLiteral("ili"), this), 2, 1);
    Text1[5]->setToolTip(QStringLiteral("Unesite tipove naloga koje kopirate razdvojene zarezom (npr: 10,11,25,26)"));
    Check1 = new QCheckBox(QStringLiteral("Prvo izbriši naloge ako postoje u ciljnom knjigovodstvu"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    // Deletion is on unless the user clears the box; copy and receive read it at the moment they
    // start, and a send ignores it.
    Check1->setChecked(true);
    g->addWidget(Check1, 5, 0, 1, 4);

    picKomande = new QWidget(this);
    picKomande->setObjectName(QStringLiteral("picKomande"));
    auto* h = new QHBoxLayout(picKomande);
    cmdKopi = new QPushButton(QStringLiteral("Kopiraj"), picKomande);
    cmdKopi->setObjectName(QStringLiteral("cmdKopi"));
    cmdKopi->setEnabled(false);
    cmdIzlaz = new QPushButton(QStringLiteral("Odustani"), picKomande);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    // A click on it leaves without the fields' checks: the form can always
    // be closed, whatever its fields hold.
    cmdIzlaz->setFocusPolicy(Qt::TabFocus);
    cmdPrenos[0] = new QPushButton(QStringLiteral("&Slanje"), picKomande);
    cmdPrenos[0]->setToolTip(QStringLiteral("Export naloga u transportni fajl za slanje putem e-maila ili flesh diska"));
    cmdPrenos[1] = new QPushButton(QStringLiteral("&Prijem"), picKomande);
    cmdPrenos[1]->setToolTip(
        QStringLiteral("Prijem naloga iz transportnog fajla koji ste primili putem e-maila ili flash diska"));
    for (int i = 0; i < 2; ++i) {
        cmdPrenos[i]->setObjectName(QStringLiteral("cmdPrenos_%1").arg(i));
        connect(cmdPrenos[i], &QPushButton::clicked, this, [this, i] { cmdPrenos_Click(i); });
    }
    for (QPushButton* b : {cmdKopi, cmdIzlaz, cmdPrenos[0], cmdPrenos[1]}) {
        // In a QDialog an auto-default button would react to Enter pressed in a field, which could
        // start a command while the user is still typing.
        b->setAutoDefault(false);
        h->addWidget(b);
    }
    connect(cmdKopi, &QPushButton::clicked, this, &frmFinKopiNalog::cmdKopi_Click);
    connect(cmdIzlaz, &QPushButton::clicked, this, &QDialog::reject);

    pb0 = new QProgressBar(this);
    pb0->setObjectName(QStringLiteral("pb0"));
    pb1 = new QProgressBar(this);
    pb1->setObjectName(QStringLiteral("pb1"));
    // Both bars stay hidden until work begins: pocniRad shows pb1, and pb0 appears with the first
    // progress report for an order.
    pb0->hide();
    pb1->hide();

    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(picKomande);
    v->addWidget(pb1);
    v->addWidget(pb0);

    // Each widget is chained to its successor, so the eleven entries make ten links; a new field
    // has to be inserted here at its place in the order.
    QWidget* redom[] = {Text1[0], Text1[1], Text1[2], Text1[3], Text1[4], Text1[5],
                        Check1,   cmdKopi,  cmdIzlaz, cmdPrenos[0], cmdPrenos[1]};
    for (size_t i = 0; i + 1 < std::size(redom); ++i)
        setTabOrder(redom[i], redom[i + 1]);
    MojModul::EnterKaoTab(this);
    // Has to come after the widgets are built, since it reads the edits and sets the buttons. The
    // target code is still empty here, so the package buttons start visible and the copy button
    // disabled.
    postaviStanja();
}

// Defined here because the header only forward-declares ado::Connection, and destroying the
// unique_ptr to it needs the complete type.
frmFinKopiNalog::~frmFinKopiNalog() = default;

void frmFinKopiNalog::pripremi(const QString& nalog, const QString& tabela)
{
    m_tabela = kanonskaTabela(tabela);
    MojModul::PonudiKnjigovodstva(Text1[0], app::appState().SifraFirme);
    // The same number in both fields makes a range of exactly one order, which the user can then
    // widen.
    Text1[1]->setText(nalog);
    Text1[2]->setText(nalog);
    postaviStanja();
}

void frmFinKopiNalog::Prikaz(const QString& nalog, const QString& tabela)
{
    pripremi(nalog, tabela);
    exec();
}

bool frmFinKopiNalog::imaCilj() const { return m_cilj && m_cilj->isOpen(); }

// Compares the code stored when field 0 was last left, not the text now in it. Blanks at the ends
// and case are ignored, and an empty code counts as the own firm.
bool frmFinKopiNalog::drugaFirma() const
{
    const QString s = m_sifraCilja.trimmed();
    return !s.isEmpty() && s.compare(app::appState().SifraFirme.trimmed(), Qt::CaseInsensitive) != 0;
}

void frmFinKopiNalog::postaviStanja()
{
    // Only the start of a range counts: a number or date typed just into a "do" field does not
    // enable copying.
    const bool odabrano = !Text1[1]->text().trimmed().isEmpty() || !Text1[3]->text().trimmed().isEmpty();
    cmdKopi->setEnabled(odabrano && drugaFirma() && imaCilj());
    // The package buttons follow the code alone, so they disappear for another firm even when its
    // database could not be opened.
    for (QPushButton* b : cmdPrenos)
        b->setVisible(!drugaFirma());
}

void frmFinKopiNalog::Text1_Validate(int i, bool& cancel)
{
    // Applies to whichever field is being left: without a starting number or date the focus is
    // held, and for field 0 the new target code is not taken over yet.
    if (Text1[1]->text().trimmed().isEmpty() && Text1[3]->text().trimmed().isEmpty()) {
        cmdKopi->setEnabled(false);
        cancel = true;
        return;
    }
    if (i == 0) {
        m_sifraCilja = Text1[0]->text().trimmed();
        // The own firm or an empty code opens nothing. A connection opened earlier stays in
        // m_cilj, but postaviStanja keeps copying off because drugaFirma is false.
        if (drugaFirma())
            OtvoriCiljnoKnjigovodstvo();
    } else if ((i == 1 || i == 2) && !bezZavrsnihRazmaka(Text1[i]->text()).isEmpty()) {
        // A number entered last wins over the dates, and a valid date below wins over the numbers,
        // so the two ranges are not left filled side by side.
        Text1[3]->clear();
        Text1[4]->clear();
    } else if ((i == 3 || i == 4) && !bezZavrsnihRazmaka(Text1[i]->text()).isEmpty()) {
        const auto d = MojModul::ProcitajUnetiDatum(Text1[i]->text().trimmed());
        if (!d) {
            cancel = true;
            return;
        }
        // The date is written back in the configured format, so the user sees how the input was
        // understood; izbor later parses this text again.
        Text1[i]->setText(d->toString(app::opcije().FormatDatuma));
        Text1[1]->clear();
        Text1[2]->clear();
    }
    postaviStanja();
}

void frmFinKopiNalog::OtvoriCiljnoKnjigovodstvo()
{
    // Leaving the field again with an unchanged code keeps the open connection instead of opening
    // the database once more.
    if (imaCilj() && m_sifraOtvorenog == m_sifraCilja)
        return;
    // The old target is dropped before the rights check, so when the new code is refused or fails
    // to open, imaCilj is false and a copy cannot go to the previously chosen firm.
    m_cilj.reset();
    m_sifraOtvorenog.clear();
    if (!MojModul::ProveriPravoNaKnjigovodstvo(m_sifraCilja))
        return;
    bool ok = false;
    // An exception while opening is treated like a false result, so both lead to the same message
    // and neither leaves the form's event handler.
    try {
        ok = MojModul::OtvoriBazuGodine(m_cilj, m_sifraCilja);
    } catch (...) {
        ok = false;
    }
    if (!ok || !imaCilj()) {
        // Must be read before the reset below, because the reason for a refusal is taken from the
        // connection itself.
        const QString odbijeno = MojModul::OdbijenPristup(m_cilj);
        m_cilj.reset();
        MojModul::PrikaziPoruku(
            odbijeno.isEmpty() ? QStringLiteral("Baza podataka za knjigovodstvo %1 nemoza da se otvori").arg(m_sifraCilja)
                               : odbijeno,
            MsgOkOnly);
        return;
    }
    // Recorded only after a successful open; the early return at the top depends on this code
    // belonging to the connection in m_cilj.
    m_sifraOtvorenog = m_sifraCilja;
}

bool frmFinKopiNalog::izbor(IzborNaloga& r, const QString& oznaka) const
{
    r.odBroja = bezZavrsnihRazmaka(Text1[1]->text());
    r.doBroja = bezZavrsnihRazmaka(Text1[2]->text());
    // A missing upper number means a single order: "100" and an empty field select 100 to 100.
    if (r.doBroja.isEmpty())
        r.doBroja = r.odBroja;
    // Without a starting number a lone upper number is discarded and the dates decide. A missing
    // or unreadable end date takes the start date, so one date selects one day.
    if (!r.poBroju()) {
        r.odBroja.clear();
        r.doBroja.clear();
        r.odDatuma = MojModul::ProcitajUnetiDatum(Text1[3]->text().trimmed()).value_or(QDate());
        r.doDatuma = MojModul::ProcitajUnetiDatum(Text1[4]->text().trimmed()).value_or(r.odDatuma);
    }
    QString pogresno;
    const auto vrste = procitajVrste(Text1[5]->text(), &pogresno);
    // An empty kinds field is valid and means no restriction by kind; only an item that is not a
    // whole number ends up here.
    if (!vrste) {
        MojModul::PrijaviGresku(oznaka, 13,
                                QStringLiteral("Tipovi naloga nisu ispravni (\"%1\" nije cio broj): unesite cijele brojeve "
                                               "razdvojene zarezom. Ništa nije preneto.")
                                    .arg(pogresno),
                                true, true);
        return false;
    }
    r.vrste = *vrste;
    if (r.prazan()) {
        MojModul::PrijaviGresku(oznaka, 0, QStringLiteral("Unesite broj ili datum naloga od kojeg se nalozi prenose."),
                                true, true);
        return false;
    }
    return true;
}

// Called once the questions that can still be cancelled are over. The buttons are disabled and
// hidden because napredak processes events during the run, and a click handled there could start a
// second run inside the first.
void frmFinKopiNalog::pocniRad()
{
    picKomande->setEnabled(false);
    picKomande->hide();
    pb1->setValue(0);
    pb1->show();
}

// One callback serves two bars. A non-negative first argument moves the order bar, so (3, 20, 0,
// 0) shows 3 of 20; a negative one moves the line bar, so (-1, 0, 50, 400) shows 50 of 400.
void frmFinKopiNalog::napredak(int nalog, int naloga, int stavka, int stavki)
{
    if (nalog >= 0) {
        pb0->show();
        pb0->setMaximum(naloga);
        pb0->setValue(nalog);
    } else {
        pb1->setMaximum(stavki);
        pb1->setValue(stavka);
    }
    // The run blocks the event loop, so without this call the bars would not repaint until it
    // ends.
    QCoreApplication::processEvents();
}

void frmFinKopiNalog::cmdKopi_Click()
{
    if (MojModul::PrikaziPoruku(QStringLiteral("Kopiranje naloga na knjigovodstvo ") + m_sifraCilja
                                    + QStringLiteral("\r\n") + kUpozorenjeBrisanja.arg(QStringLiteral("kopiraju")),
                                MsgYesNo | MsgQuestion, kNaslovKopiranja)
        != MsgYes)
        return;
    const QString oznaka = QStringLiteral("KopiranjeNaloga");
    IzborNaloga izb;
    ado::Connection* izvor = db::runState().conBaza;
    // Checked before pocniRad, so a bad selection leaves the buttons in place and the user can
    // correct the fields.
    if (!izbor(izb, oznaka))
        return;
    if (!izvor || !imaCilj() || m_tabela.isEmpty()) {
        MojModul::PrijaviGresku(oznaka, 0, QStringLiteral("Knjigovodstvo za kopiranje nije otvoreno."), true, true);
        return;
    }
    pocniRad();
    IshodKopiranja i;
    {
        // This block also bounds the source: when it closes, the source's line query on the open
        // bookkeeping is released along with the cursor, before zavrsi shows messages.
        Cekanje c;
        IzvorKnjigovodstvo src(*izvor, m_tabela, izb);
        PodesavanjaKopiranja p;
        p.tabela = m_tabela;
        p.brisi = Check1->isChecked();
        // The target gets the same selection as the source, with the whole last day included,
        // since izb keeps the default of doKrajaDana.
        p.ciljniIzbor = izb;
        p.napredak = [this](int a, int b, int c, int d) { napredak(a, b, c, d); };
        i = kopirajNaloge(src, *m_cilj, p);
    }
    zavrsi(i, oznaka, QStringLiteral("Nijedan nalog ne odgovara izboru. Ništa nije kopirano."),
           QStringLiteral("Ništa nije kopirano: "), QStringLiteral("Završeno kopiranje naloga. "));
}

void frmFinKopiNalog::zavrsi(const IshodKopiranja& i, const QString& oznaka, const QString& prazno,
                             const QString& neuspjeh, const QString& kraj)
{
    // An empty selection is tested before success, so it gets its own text instead of the failure
    // prefix with the error from the run.
    if (i.praznIzbor) {
        MojModul::PrijaviGresku(oznaka, 0, prazno, true, true);
        return;
    }
    if (!i.uspjeh) {
        MojModul::PrijaviGresku(oznaka, -1, neuspjeh + i.greska, true, true);
        return;
    }
    // Notes gathered during the run come first, one box each, and the closing message with the
    // skipped orders follows.
    for (const QString& p : i.poruke)
        MojModul::PrikaziPoruku(p, MsgInformation);
    MojModul::PrikaziPoruku(kraj + krajPoruke(i), MsgInformation, QStringLiteral("Finansijsko"));
    pb0->hide();
    pb1->hide();
    hide();
    // Ends the exec started by Prikaz. The two early returns above do not get here, so after an
    // empty or failed run the dialog remains open.
    accept();
}

void frmFinKopiNalog::cmdPrenos_Click(int i)
{
    if (i == 0)
        SlanjeNaloga();
    else
        PrijemNaloga();
}

void frmFinKopiNalog::SlanjeNaloga()
{
    const QString oznaka = QStringLiteral("SlanjeNaloga");
    ado::Connection* con = db::runState().conBaza;
    IzborNaloga izb;
    // Set before izbor, which fills in the ranges and kinds but leaves this flag alone.
    izb.doKrajaDana = false;
    if (!izbor(izb, oznaka))
        return;
    pocniRad();
    if (!con || m_tabela.isEmpty()) {
        MojModul::PrijaviGresku(oznaka, 0, QStringLiteral("Knjigovodstvo nije otvoreno."), true, true);
        return;
    }
    std::optional<QStringList> fajlovi;
    QString zasto;
    {
        Cekanje c;
        // The package files are written to the transfer folder first, and the archive name is
        // asked for only once they exist; a failure returns nullopt with the reason in zasto.
        fajlovi = napisiFajlovePaketa(*con, m_tabela, izb, db::defaultTransferFolder(), &zasto);
    }
    if (!fajlovi) {
        MojModul::PrijaviGresku(oznaka, -1, QStringLiteral("Paket nije napravljen: ") + zasto, true, true);
        return;
    }
    const QString arhiva = MessageService::instance().fileName(
        QStringLiteral("Pakovanje naloga u ZIP arhivu za prenos"),
        podrazumijevaniPaket(app::IzvozniFolder(), QDate::currentDate()), QStringLiteral("Zip Files (*.zip)"), true);
    // An empty name means no archive was chosen: packing is skipped, no message appears, and the
    // dialog still closes.
    if (!arhiva.isEmpty() && ModZipUnzip::SpakujNovu(arhiva, *fajlovi))
        MojModul::PrikaziPoruku(QStringLiteral("Podaci spakovani u paket ") + QDir::toNativeSeparators(arhiva),
                                MsgInformation);
    pb1->hide();
    hide();
    accept();
}

void frmFinKopiNalog::PrijemNaloga()
{
    const QString oznaka = QStringLiteral("PrijemNaloga");
    if (MojModul::PrikaziPoruku(QStringLiteral("Prijem naloga\r\n") + kUpozorenjeBrisanja.arg(QStringLiteral("primaju")),
                                MsgYesNo | MsgQuestion, kNaslovKopiranja)
        != MsgYes)
        return;
    const QString folder = QDir::cleanPath(db::defaultTransferFolder());
    // The folder has to exist before the file dialog opens in it and before the temporary folder
    // is created beneath it.
    if (!shell::makePrivateFolder(folder)) {
        MojModul::PrikaziPoruku(QStringLiteral("Za prenos je potrebno da postoji folder %1   ovaj fodler nije moguće "
                                               "kreirati zbog ograničenja windows-a")
                                    .arg(QDir::toNativeSeparators(folder)),
                                MsgCritical);
        return;
    }
    const QString arhiva = MessageService::instance().fileName(QStringLiteral("Prijem naloga"), folder,
                                                               QStringLiteral("Zip Files (*.zip)"), false);
    if (arhiva.isEmpty())
        return;
    // A fresh folder of its own: nothing another run left there is read.
    QTemporaryDir privatni(QDir(folder).filePath(QStringLiteral("prijem-XXXXXX")));
    // isValid comes first, because without a created folder there is no path to unpack into.
    // QTemporaryDir removes the folder and the unpacked files when this method returns, whichever
    // way it does.
    if (!privatni.isValid() || !ModZipUnzip::Raspakuj(arhiva, privatni.path())) {
        MojModul::PrikaziPoruku(QStringLiteral("Paket nije pravilno raspakovan iz ZipFajla"), MsgCritical);
        return;
    }
    ado::Connection* con = db::runState().conBaza;
    pocniRad();
    OdbijenPaket razlog;
    std::optional<SadrzajPaketa> paket;
    {
        Cekanje c;
        paket = procitajPaket(privatni.path(), &razlog);
    }
    if (!paket) {
        // A package without its headers gets the message about folder rights; any other refusal is
        // reported with the reason procitajPaket gave.
        if (razlog.nemaZaglavlja)
            MojModul::PrikaziPoruku(QStringLiteral("Nalozi nisu pravilno preneti zbog toga što veravatno nemate pravo "
                                                   "pristupa folderu %1")
                                        .arg(QDir::toNativeSeparators(folder)),
                                    MsgExclamation);
        else
            MojModul::PrijaviGresku(oznaka, -1, razlog.poruka, true, true);
        return;
    }
    if (!con || m_tabela.isEmpty()) {
        MojModul::PrijaviGresku(oznaka, 0, QStringLiteral("Knjigovodstvo nije otvoreno."), true, true);
        return;
    }
    IshodKopiranja i;
    {
        Cekanje c;
        // The roles are reversed compared with a copy: the package is the source and the open
        // bookkeeping the target. No target selection is set, as the orders come from the file and
        // not from the form's fields.
        IzvorPaket src(paket->zaglavlja, paket->stavke, paket->konta);
        PodesavanjaKopiranja p;
        p.tabela = m_tabela;
        p.brisi = Check1->isChecked();
        p.napredak = [this](int a, int b, int c, int d) { napredak(a, b, c, d); };
        i = kopirajNaloge(src, *con, p);
    }
    zavrsi(i, oznaka, QStringLiteral("Paket nema nijedan nalog. Ništa nije primljeno."),
           QStringLiteral("Ništa nije primljeno: "), QStringLiteral("Završeno prijem naloga. "));
}

} // namespace vrk::exchange
