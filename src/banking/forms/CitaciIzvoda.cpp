/*
 * Takes a bank statement from the file choice into the statement window: path, bytes, parsed
 * statement, labels, statement record, grid. The readers with a file choice empty FajlIzvoda
 * first, so a cancelled choice leaves no file name while the statement on screen stays. Once a
 * path is chosen, novIzvod renews the record before the file is opened; a failure after that must
 * also clear the window through OcistiPrikazIzvoda. Fixed-width formats share their display steps,
 * while XML statements pass checks of owner, account and earlier posting. txtKonto must be settled
 * before the record is written, because its text is handed to the writing functions.
 */
#include "banking/forms/CitaciIzvoda.h"

#include "banking/engine/FolderIzvoda.h"
#include "banking/engine/IzvodEBanke.h"
#include "banking/engine/KnjizenjeIzvoda.h"
#include "banking/engine/Banke.h"
#include "banking/forms/KonverterIzvoda.h"
#include "banking/forms/frmEBanka.h"
#include "banking/readers/CitaciTeksta.h"
#include "banking/readers/UpisIzvoda.h"
#include "banking/readers/XmlIzvod.h"
#include "core/session/AppState.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace vrk::banking {

namespace {

const QString kNaslov = QStringLiteral("V-adizu");

// For display only: the amount passes through a double here, while sums are added up in Money.
QString iznos(const Money& m)
{
    return MojModul::PoravnajBroj(m.toDouble(), QStringLiteral("#,##0.00"), 0);
}

// In the options' date format, as every other date of the program.
QString datum(const QDate& d)
{
    return MojModul::FormatDatum(d);
}

// False means the file could not be opened, and sadrzaj is then left as it was. An empty file is a
// success with no bytes, so it is up to the parser to refuse it.
bool procitaj(const QString& putanja, QByteArray& sadrzaj)
{
    QFile f(putanja);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    sadrzaj = f.readAll();
    return true;
}

void nePostoji()
{
    showMessage(QStringLiteral("Fajl koji ste izabrali ne postoji"), MsgInformation);
}

// The chosen file is gone: the statement record was already made anew, so
// the statement shown before goes too and cannot be posted from an empty
// record.
void nePostoji(frmEBanka& w)
{
    nePostoji();
    OcistiPrikazIzvoda(w);
}

// A refused file: told, and nothing of it stays in the window.
void odbij(frmEBanka& w, const ProcitaniIzvod& p)
{
    showMessage(p.greska, MsgCritical);
    w.izvod().PripremiIzvod();
    OcistiPrikazIzvoda(w);
}

// Runs before the file is opened, so path, record and caption belong to the new file even when
// reading it then fails. The callers therefore clear the window on failure instead of going back
// to the former statement.
void novIzvod(frmEBanka& w, const QString& putanja)
{
    w.FajlIzvoda = putanja;
    w.izvod().PripremiIzvod();
    w.setWindowTitle(QStringLiteral("E-Banka / Import izvoda: ") + putanja);
}

// The own account's ledger account into the box when the chart ties one.
void kontoRacuna(frmEBanka& w, const QString& ziroRacun)
{
    const QString k = w.izvod().racuni().KontoPoZiroRacunu(ziroRacun);
    // When no ledger account is tied, the box keeps its text, and the statement is written with
    // that account.
    if (!k.isEmpty())
        w.txtKonto->setText(k);
}

// The labels of a fixed-width statement: number, date, turnovers, balance
// and, where the format has them, the counts.
void prikaziZaglavlje(frmEBanka& w, const ZaglavljeCitaca& z)
{
    w.fraIzvod->setTitle(QStringLiteral("Račun: ") + z.ziroRacun);
    w.lblIzvod[0]->setText(QStringLiteral("Izvod br.: ") + z.izvodTekst);
    w.lblIzvod[1]->setText(QStringLiteral("Datum: ") + datum(z.datum));
    w.lblIzvod[2]->setText(QStringLiteral("Zaduženja: ") + iznos(z.prometUplata));
    w.lblIzvod[3]->setText(QStringLiteral("Odobrenja: ") + iznos(z.prometIsplata));
    w.lblIzvod[4]->setText(QStringLiteral("Stanje: ") + iznos(z.stanje));
    // The count labels are written in both cases; otherwise the counts of the statement shown
    // before would stay beside the new totals.
    w.lblIzvod[5]->setText(z.imaBrojeve ? QStringLiteral("(%1)").arg(z.brUplata) : QString());
    w.lblIzvod[6]->setText(z.imaBrojeve ? QStringLiteral("(%1)").arg(z.brIsplata) : QString());
}

// The common end of the fixed-width readers. The header is taken only after ok is checked, the
// account is put in the box before UpisiFiksniIzvod reads it from there, and the grid comes last
// because PrikaziStavke gets nothing but the window and needs the record already written.
void prikaziFiksni(frmEBanka& w, const ProcitaniIzvod& p)
{
    if (!p.ok) {
        odbij(w, p);
        return;
    }
    const ZaglavljeCitaca& z = p.zaglavlje();
    kontoRacuna(w, z.ziroRacun);
    prikaziZaglavlje(w, z);
    UpisiFiksniIzvod(w.izvod(), p, w.txtKonto->text());
    w.PrikaziStavke();
}

// An empty result means that nothing was chosen, and the callers then return without touching the
// statement shown. pocetni counts the filter entries from 0.
QString procitajIzbor(const QString& naslov, const QString& folder, const QString& filter, int pocetni = 0)
{
    return MessageService::instance().fileName(naslov, folder, filter, false, pocetni);
}

} // namespace

// Gives a reference to the one stored function, so assigning to it changes the folder for every
// later caller. Hence the double brackets at the calls: the first pair fetches the function, the
// second runs it. An empty path is taken as no download folder.
std::function<QString()>& folderPreuzimanja()
{
    static std::function<QString()> f = [] {
        return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    };
    return f;
}

void UcitajIzvod(frmEBanka& w, int tip)
{
    switch (tip) {
    case 1: UcitajHalkomIzvod(w); break;
    case 3: UcitajEmonIzvod(w); break;
    case 4: UcitajHipotekarnaIzvod(w); break;
    default: UcitajCkbIzvod(w); break;
    }
}

// Clears the items and the display but does not renew the record's header; callers that may hold a
// half-read statement call PripremiIzvod first. FajlIzvoda and the account box are not reset here.
void OcistiPrikazIzvoda(frmEBanka& w)
{
    IzvodEBanke& iz = w.izvod();
    w.fraIzvod->hide();
    iz.NapraviStavke(0);
    // The grid as a window opened afresh shows it: no columns of an empty
    // table numbered 0 to 11.
    w.grdStavke->setModel(nullptr);
    w.grdStavke->clearColumns();
    w.OmoguciKomande(false);
    // Both lists go back to one blank entry at index 0, so nothing noted for the rows of the
    // former statement is carried over to the next.
    iz.NaucenKonto = QStringList{QString()};
    iz.ZbirniRed = QList<bool>{false};
    w.lblStatus->clear();
    w.PrikaziKontoIzvoda();
    w.OsvjeziStatus();
}

void UcitajHalkomIzvod(frmEBanka& w)
{
    w.FajlIzvoda.clear();
    const QString izabran = procitajIzbor(QStringLiteral("Izaberite tekstualni fajl sa izvodom"), w.PutanjaIzvoda,
                                          QStringLiteral("Tekst fajl izvoda (*.txt)|*.txt"));
    if (izabran.isEmpty())
        return;
    // The main file, not the file picked, becomes FajlIzvoda, and the cover's name is derived from
    // it.
    const QString glavni = HalkomGlavniFajl(izabran);
    novIzvod(w, glavni);
    const QString naslovna = HalkomNaslovniFajl(glavni);
    QByteArray g, n;
    if (!procitaj(glavni, g)) {
        nePostoji(w);
        return;
    }
    // The cover's name is written in either case beside the main file.
    QString putNaslovne = naslovna;
    if (!QFileInfo::exists(putNaslovne)) {
        // The last four characters, the extension, are cut off: "abc.txt" gives "abc_COV.TXT".
        // This matters where file names are case-sensitive.
        const QString velika = glavni.left(glavni.size() - 4) + QStringLiteral("_COV.TXT");
        if (QFileInfo::exists(velika))
            putNaslovne = velika;
    }
    // The result is ignored on purpose of the flow: without a cover n stays empty, and CitajHalkom
    // is called all the same and decides through ok.
    procitaj(putNaslovne, n);
    prikaziFiksni(w, CitajHalkom(g, n, glavni, putNaslovne));
}

QStringList PremjestiIzPreuzimanja(const QString& preuzimanja, const QString& folderIzvoda)
{
    QStringList neuspjeli;
    // The target folder is not created here; when it is missing, nothing is moved and nothing is
    // reported as failed.
    if (preuzimanja.isEmpty() || folderIzvoda.isEmpty() || !QDir(folderIzvoda).exists())
        return neuspjeli;
    const QDir d(preuzimanja);
    const auto premjesti = [&](const QString& ime) {
        const QString cilj = QDir(folderIzvoda).filePath(ime);
        // QFile::copy does not overwrite, so an earlier file of the same name has to go first; the
        // newly downloaded one takes its place.
        QFile::remove(cilj);
        // A file that was copied but could not be removed from the download folder is reported
        // too. It then lies in both folders, and the next call replaces the copy.
        if (!QFile::copy(d.filePath(ime), cilj) || !QFile::remove(d.filePath(ime)))
            neuspjeli << d.filePath(ime);
    };
    for (const QString& ime : d.entryList({QStringLiteral("*.zap")}, QDir::Files))
        premjesti(ime);
    for (const QString& ime : d.entryList({QStringLiteral("*.izv")}, QDir::Files))
        if (ime.size() < 100)
            premjesti(ime);
    return neuspjeli;
}

void UcitajHipotekarnaIzvod(frmEBanka& w)
{
    w.FajlIzvoda.clear();
    w.PostaviPutanjuIzvoda();
    // The move comes before the file choice so that fresh downloads are already listed in it.
    // Files left behind are told to the user, but the import goes on.
    if (!w.PutanjaIzvoda.isEmpty()) {
        const QStringList ostali = PremjestiIzPreuzimanja(folderPreuzimanja()(), w.PutanjaIzvoda);
        if (!ostali.isEmpty())
            showMessage(QStringLiteral("Ovi fajlovi nisu premješteni iz foldera preuzimanja u folder izvoda:\r\n")
                            + ostali.join(QStringLiteral("\r\n")),
                        MsgExclamation, kNaslov);
    }
    const QString izabran = procitajIzbor(QStringLiteral("Izaberite tekstualni fajl sa izvodom"), w.PutanjaIzvoda,
                                          QStringLiteral("Tekst fajl izvoda (*.izv)|*.izv|(*.zap)|*.zap"));
    if (izabran.isEmpty())
        return;
    novIzvod(w, izabran);
    QByteArray s;
    if (!procitaj(izabran, s)) {
        nePostoji(w);
        return;
    }
    prikaziFiksni(w, CitajHipotekarnu(s, izabran));
}

void UcitajCkbIzvod(frmEBanka& w)
{
    w.FajlIzvoda.clear();
    const QString izabran = procitajIzbor(QStringLiteral("Izaberite tekstualni fajl sa izvodom"), w.PutanjaIzvoda,
                                          QStringLiteral("Tekst fajl izvoda (*.txt)|*.txt"));
    if (izabran.isEmpty())
        return;
    novIzvod(w, izabran);
    QByteArray s;
    if (!procitaj(izabran, s)) {
        nePostoji(w);
        return;
    }
    prikaziFiksni(w, CitajCkb(s, izabran));
}

void UcitajEmonIzvod(frmEBanka& w)
{
    w.FajlIzvoda.clear();
    // Has to come before the file choice, so that statements converted just now can be picked in
    // it.
    KonvertujPdfIzvode(w);
    const QString izabran = procitajIzbor(QStringLiteral("Izaberite izvod"), FolderIzvoda(),
                                          FilterEmonIzvoda(app::appState().PibFirme),
                                          PocetniFilterEmonIzvoda(app::appState().PibFirme));
    if (izabran.isEmpty())
        return;
    novIzvod(w, izabran);
    // Only the ending decides the reader, in either case of letters: "a.XML" goes to the XML
    // reader, any other name is read as E-mon text.
    if (izabran.endsWith(QLatin1String("xml"), Qt::CaseInsensitive)) {
        UcitajXmlIzvod(w);
        return;
    }
    QByteArray s;
    if (!procitaj(izabran, s)) {
        nePostoji(w);
        return;
    }
    const ProcitaniIzvod p = CitajEmonTekst(s, izabran);
    if (p.losFormat) {
        showMessage(p.greska, MsgCritical);
        w.izvod().PripremiIzvod();
        OcistiPrikazIzvoda(w);
        return;
    }
    if (p.ok) {
        // E-mon's text statement shows the new balance and no counts.
        const ZaglavljeCitaca& z = p.zaglavlje();
        kontoRacuna(w, z.ziroRacun);
        prikaziZaglavlje(w, z);
        UpisiFiksniIzvod(w.izvod(), p, w.txtKonto->text());
        w.PrikaziStavke();
        return;
    }
    odbij(w, p);
}

QString FilterEmonIzvoda(const QString& pibFirme)
{
    // The digits 123 give the pattern "*_PIB123.xml;*_PIBnepoznat.xml", so files marked nepoznat
    // are listed with the firm's own. PocetniFilterEmonIzvoda counts on the order of these
    // entries: without digits the XML entry is number 1, with digits the firm's entry is number 0.
    // Change both together.
    const QString n = SamoCifre(pibFirme);
    return n.isEmpty()
                               ? QStringLiteral("Fajl izvoda (*.txt)|*.txt|Xml fajlovi (*.xml)|*.xml")
                               : QStringLiteral("Izvodi ove firme (PIB %1)|*_PIB%1.xml;*_PIBnepoznat.xml|Svi XML izvodi "
                                                "(*.xml)|*.xml|Fajl izvoda (*.txt)|*.txt")
                                     .arg(n);
}

int PocetniFilterEmonIzvoda(const QString& pibFirme)
{
    // Without the firm's tax number its statements cannot be told apart by
    // name: the dialog starts on every XML statement.
    return SamoCifre(pibFirme).isEmpty() ? 1 : 0;
}

// The caller must have set FajlIzvoda and renewed the record, as novIzvod does. The checks that
// can turn the statement away all come before UpisiXmlIzvod, so a statement turned away leaves no
// items in the record.
void UcitajXmlIzvod(frmEBanka& w)
{
    QByteArray s;
    if (!procitaj(w.FajlIzvoda, s)) {
        nePostoji(w);
        return;
    }
    // The reader gets this function as a callback through which the user can be asked for the
    // statement number; the answer is handed back unchecked.
    const ProcitaniIzvod p = CitajXmlIzvod(s, w.FajlIzvoda, [] {
        QString broj;
        MessageService::instance().inputText(QStringLiteral("Unesite broj izvoda"), kNaslov, broj);
        return broj;
    });
    if (!p.ok) {
        odbij(w, p);
        return;
    }
    const ZaglavljeCitaca& z = p.zaglavlje();
    IzvodEBanke& iz = w.izvod();
    w.lblIzvod[0]->setText(QStringLiteral("Izvod br.: ") + z.izvodTekst);
    const QString banka = NazivBanke(z.ziroRacun);
    QString natpis = QStringLiteral("Račun: ") + z.ziroRacun;
    if (!banka.isEmpty())
        natpis += QStringLiteral(" · ") + banka;
    w.fraIzvod->setTitle(natpis);
    // Clearing the display is enough here, without another PripremiIzvod, because nothing of this
    // statement has been written to the record yet.
    if (!ProvjeriVlasnikaIzvoda(p.pid, p.companyName, z.ziroRacun)) {
        OcistiPrikazIzvoda(w);
        return;
    }
    QString konto = iz.racuni().KontoPoZiroRacunu(z.ziroRacun);
    if (konto.isEmpty())
        konto = w.knjizenje().IzaberiKontoZiro(z.ziroRacun);
    // Unlike kontoRacuna, this sets the box even to an empty text, so the account of an earlier
    // statement cannot stay. The search for an earlier posting below reads the box and must
    // follow.
    w.txtKonto->setText(konto);
    w.lblIzvod[1]->setText(QStringLiteral("Datum: ") + datum(z.datum));
    // Without a connection the search is skipped and nalog stays empty, just as when nothing is
    // found.
    QString nalog;
    if (ado::Connection* c = db::runState().conBaza)
        nalog = NadjiProknjizenNalog(*c, w.txtKonto->text(), z.izvod);
    if (!nalog.isEmpty()) {
        const int odg = showMessage(QStringLiteral("Izvod br. ") + z.izvodTekst + QStringLiteral(" (konto ")
                                        + w.txtKonto->text() + QStringLiteral(") je već proknjižen u nalog ") + nalog
                                        + QStringLiteral(".\r\nDa li ipak želite da ga učitate?"),
                                    MsgYesNo | MsgQuestion | MsgDefaultButton2, kNaslov);
        // Any answer but yes drops the statement, and the question starts on the second button, so
        // a hasty Enter does not load it again.
        if (odg != MsgYes) {
            OcistiPrikazIzvoda(w);
            return;
        }
    }
    w.lblIzvod[4]->setText(QStringLiteral("Novo stanje: ") + iznos(z.stanje));
    w.lblIzvod[5]->clear();
    w.lblIzvod[6]->clear();
    UpisiXmlIzvod(iz, p, w.txtKonto->text());
    // The turnovers are added up from the items: payments out of 30 and 20 and one payment in of
    // 100 show 50 as Zaduženja and 100 as Odobrenja.
    Money uplate, isplate;
    for (const StavkaCitaca& st : p.stavke) {
        uplate += st.uplata;
        isplate += st.isplata;
    }
    w.lblIzvod[2]->setText(QStringLiteral("Zaduženja: ") + iznos(isplate));
    w.lblIzvod[3]->setText(QStringLiteral("Odobrenja: ") + iznos(uplate));
    w.lblIzvod[7]->setText(QStringLiteral("Prethodno stanje: ") + iznos(z.prStanje));
    w.lblIzvod[8]->setText(QStringLiteral("Stavki: ") + QString::number(p.stavke.size()));
    if (!p.companyName.isEmpty())
        w.fraIzvod->setTitle(w.fraIzvod->title() + QStringLiteral(" · ") + p.companyName);
    w.PrikaziStavke();
    // The colour is set in both branches because the label keeps its palette from one statement to
    // the next. A filled nalog here means the user chose to load the statement in spite of the
    // earlier posting.
    QPalette pal = w.lblStatus->palette();
    QString status;
    if (!nalog.isEmpty()) {
        pal.setColor(QPalette::WindowText, QColor(192, 0, 0));
        status = QStringLiteral("Već proknjižen u nalog ") + nalog + QStringLiteral(". Novo knjiženje zamjenjuje taj nalog.");
    } else {
        pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
        status = QStringLiteral("Nije proknjižen.");
    }
    w.lblStatus->setPalette(pal);
    w.lblStatus->setText(status);
}

} // namespace vrk::banking
