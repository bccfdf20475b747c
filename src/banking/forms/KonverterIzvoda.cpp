/*
 * Turns PDF and HTM statements into XML files of the statements folder. The run over the download
 * folder only writes files, for the E-mon file choice to list afterwards, while a file picked
 * elsewhere goes straight on to UcitajXmlIzvod. Both go through konvertuj, whose Ishod tells apart
 * a converter that did not run, a document that is no statement and a statement that failed.
 * Reasons go to a log in the statements folder, and messages wait until caption and pointer are
 * restored. The user guide is opened separately, from a copy on disk.
 */
#include "banking/forms/KonverterIzvoda.h"

#include "banking/engine/FolderIzvoda.h"
#include "banking/engine/IzvodEBanke.h"
#include "banking/forms/CitaciIzvoda.h"
#include "banking/forms/frmEBanka.h"
#include "banking/readers/PdfHtmIzvod.h"
#include "core/registry/GlavniProzor.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/SettingsFiles.h"
#include "platform/dialogs/MessageService.h"
#include "platform/settings/Registry.h"
#include "platform/shell/DesktopOpener.h"
#include "platform/shell/Workstation.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTextStream>
#include <QtCore/QUrl>
#include <QtWidgets/QApplication>

namespace vrk::banking {

namespace {

const QString kNaslov = QStringLiteral("V-adizu");
const QString kNl = QStringLiteral("\r\n");

void upozori(const QString& tekst)
{
    showMessage(tekst, MsgExclamation, kNaslov);
}

// The caption and the pointer while the converter works, given back on
// every path.
class Zauzet
{
public:
    // The old caption is saved in the initialiser list, before the body replaces it.
    Zauzet(frmEBanka& w, const QString& natpis) : m_w(w), m_natpis(w.windowTitle())
    {
        w.setWindowTitle(natpis);
        // Override cursors are stacked, so this call needs exactly one restore, which the
        // destructor makes. The object is therefore kept in a block of its own that ends before a
        // message is shown.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Painted at once, because the conversion runs in this same thread and holds up the event
        // loop until it is done.
        w.repaint();
    }
    ~Zauzet()
    {
        QApplication::restoreOverrideCursor();
        m_w.setWindowTitle(m_natpis);
    }
    void zadrziNatpis() { m_natpis = m_w.windowTitle(); }

private:
    frmEBanka& m_w;
    QString m_natpis;
};

QString logKonvertera()
{
    // The computer's name keeps workstations that share the statements folder out of each other's
    // log.
    return FolderIzvoda() + QStringLiteral("/konverter_") + shell::computerName() + QStringLiteral(".log");
}

void upisiULog(const QString& fajl, const QString& razlog)
{
    QFile f(logKonvertera());
    // A log that cannot be opened is passed over silently, so that it does not stop the
    // conversion.
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream(&f) << QDateTime::currentDateTime().toString(Qt::ISODate) << ' ' << fajl << ": " << razlog << '\n';
}

} // namespace

int CuvajPdfDana()
{
    // The leading digits; a text that begins with none is 0.
    const QString t = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Izvodi"),
                                            QStringLiteral("CuvajPdfDana"), QStringLiteral("60"))
                          .trimmed();
    // At most six digits are taken, so toInt cannot overflow: "30 dana" gives 30, "1234567" gives
    // 123456, and "-5" gives 0 because the text before the first digit is not skipped.
    int n = 0;
    while (n < t.size() && n < 6 && t[n].unicode() >= '0' && t[n].unicode() <= '9')
        ++n;
    return t.left(n).toInt();
}

namespace {

// Not a mere test: a missing folder is created on the way. The empty path is turned away first.
bool folderDostupan(const QString& folder)
{
    return !folder.isEmpty() && QDir().mkpath(folder) && QFileInfo(folder).isWritable();
}

// The flags are read together: ok means that the XML is written, izvod without ok means a
// statement that failed, and neither means a foreign document or one without text. xml can be
// filled although ok is false, when the writing failed, so check ok before using it.
struct Ishod
{
    bool ok = false;
    bool izvod = false;   // the document is a statement at all
    bool nijePokrenut = false;  // the converter program did not start or finish
    QString razlog;
    QString xml;          // the written statement's path
};

// One document converted into the statements folder.
Ishod konvertuj(const QString& konverter, const QString& fajl, const QString& folder)
{
    Ishod i;
    QString razlog;
    const QString tekst = TekstDokumenta(konverter, fajl, &razlog, &i.nijePokrenut);
    if (tekst.isEmpty()) {
        i.razlog = razlog.isEmpty() ? QStringLiteral("dokument nema teksta") : razlog;
        return i;
    }
    const PretvoreniIzvod p = IzvodIzTeksta(tekst);
    i.izvod = p.izvod;
    if (!p.ok) {
        i.razlog = p.razlog;
        return i;
    }
    i.xml = QDir(folder).filePath(ImeXmlIzvoda(fajl, p.pib));
    // Opening for writing empties an existing file, so a statement converted again under the same
    // name replaces the former XML. Fewer bytes taken than the statement has counts as a failure.
    QFile f(i.xml);
    if (!f.open(QIODevice::WriteOnly) || f.write(p.xml) != p.xml.size()) {
        i.razlog = QStringLiteral("XML izvod nije upisan u ") + i.xml;
        return i;
    }
    i.ok = true;
    return i;
}

// Sources kept longer than the days asked are removed; 0 (or a setting
// that is no number) keeps them.
void ocistiSacuvane(const QString& folderPdf, int dana)
{
    if (dana <= 0)
        return;
    // Age is judged by the file's modification time: with 60 days, a file last changed 61 days ago
    // goes and one of 59 days stays. Files of any type directly in the folder are covered, its
    // sub-folders are not.
    const QDateTime granica = QDateTime::currentDateTime().addDays(-dana);
    const QDir d(folderPdf);
    for (const QFileInfo& fi : d.entryInfoList(QDir::Files))
        if (fi.lastModified() < granica)
            QFile::remove(fi.absoluteFilePath());
}

} // namespace

void KonvertujPdfIzvode(frmEBanka& w)
{
    const QString konverter = NadjiKonverter();
    if (konverter.isEmpty())
        return;
    const QString folder = FolderIzvoda();
    QStringList neuspjeli;
    QString nePokrenut;
    {
        Zauzet z(w, QStringLiteral("E-Banka / Konvertujem PDF izvode..."));
        if (!folderDostupan(folder)) {
            // A null name stands for the missing folder. Names from a directory listing are not
            // null, so the test after the block can tell this mark from a failed document.
            neuspjeli << QString();
        } else {
            const QString folderPdf = folder + QStringLiteral("/PDF");
            QDir().mkpath(folderPdf);
            const QString preuzimanja = folderPreuzimanja()();
            const QDir d(preuzimanja);
            // An empty path would make QDir list the current directory, hence the guard.
            const QStringList dokumenti = preuzimanja.isEmpty()
                                              ? QStringList()
                                              : d.entryList({QStringLiteral("*.pdf"), QStringLiteral("*.PDF"),
                                                             QStringLiteral("*.htm"), QStringLiteral("*.html"),
                                                             QStringLiteral("*.HTM"), QStringLiteral("*.HTML")},
                                                            QDir::Files);
            for (const QString& ime : dokumenti) {
                const Ishod i = konvertuj(konverter, d.filePath(ime), folder);
                // Statements converted before this point stay converted, and the clearing of old
                // sources still runs after the break.
                if (i.nijePokrenut) {
                    // The program itself fails: no use trying the others.
                    nePokrenut = i.razlog;
                    break;
                }
                if (i.ok) {
                    const QString cilj = QDir(folderPdf).filePath(ime);
                    // QFile::rename does not overwrite, so an older source of the same name is
                    // removed first. The move also keeps the document from being converted again
                    // at the next import; if it fails, that is only logged, since the XML is
                    // already there.
                    QFile::remove(cilj);
                    if (!QFile::rename(d.filePath(ime), cilj))
                        upisiULog(d.filePath(ime), QStringLiteral("konvertovan, ali nije premješten u ") + folderPdf);
                } else if (i.izvod) {
                    // A document that is no statement at all is not ours
                    // to report; a statement not read whole is.
                    upisiULog(d.filePath(ime), i.razlog);
                    neuspjeli << ime;
                }
            }
            ocistiSacuvane(folderPdf, CuvajPdfDana());
        }
    }
    // One message at most is shown. A converter that did not run comes first, and documents that
    // failed before it are then found in the log alone.
    if (!nePokrenut.isEmpty())
        upozori(QStringLiteral("Konverter PDF izvoda nije pokrenut: ") + nePokrenut);
    else if (neuspjeli.size() == 1 && neuspjeli.first().isNull())
        upozori(QStringLiteral("Folder izvoda ") + folder + QStringLiteral(" nije dostupan.") + kNl
                + QStringLiteral("Provjerite da li je mrežni disk povezan."));
    else if (!neuspjeli.isEmpty())
        upozori(QStringLiteral("Neki izvodi nisu konvertovani.") + kNl + QStringLiteral("Razlog je upisan u: ")
                + logKonvertera());
}

void UcitajIzDrugogFoldera(frmEBanka& w)
{
    settings::Registry reg = app::userRegistry();
    QString start = reg.value(QStringLiteral("VrkPro"), QStringLiteral("Izvodi"), QStringLiteral("DrugiFolder"));
    if (start.isEmpty())
        start = QDir::homePath() + QStringLiteral("/Documents");
    const QString fajl = MessageService::instance().fileName(
        QStringLiteral("Izaberite izvod (PDF, HTM ili XML)"), start,
        QStringLiteral("Izvodi (*.pdf;*.htm;*.html;*.xml)|*.pdf;*.htm;*.html;*.xml"), false);
    if (fajl.isEmpty())
        return;
    // Stored right after the choice, so the folder is remembered even when the conversion fails.
    reg.setValue(QStringLiteral("VrkPro"), QStringLiteral("Izvodi"), QStringLiteral("DrugiFolder"),
                 QFileInfo(fajl).absolutePath());
    QString xml = fajl;
    if (!fajl.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive)) {
        const bool pdf = fajl.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
        const QString konverter = NadjiKonverter();
        // Only a PDF is stopped by a missing converter; an HTM file goes on with an empty program
        // path.
        if (pdf && konverter.isEmpty()) {
            upozori(QStringLiteral("Konverter PDF izvoda nije instaliran.") + kNl + OpisKonvertera());
            return;
        }
        const QString folder = FolderIzvoda();
        Ishod i;
        {
            Zauzet z(w, QStringLiteral("E-Banka / Konvertujem ") + QFileInfo(fajl).fileName() + QStringLiteral("..."));
            if (!folderDostupan(folder)) {
                i.razlog.clear();
            } else {
                i = konvertuj(konverter, fajl, folder);
                if (!i.ok)
                    upisiULog(fajl, i.razlog);
            }
        }
        // Tested again once the pointer is restored, so that the message does not appear under the
        // wait cursor. Without this, the untouched Ishod would be reported below as a failed
        // conversion with no reason.
        if (!folderDostupan(folder)) {
            upozori(QStringLiteral("Folder izvoda ") + folder + QStringLiteral(" nije dostupan.") + kNl
                    + QStringLiteral("Provjerite da li je mrežni disk povezan."));
            return;
        }
        // Must precede the test of ok, which is false as well when the converter gave no text.
        if (i.nijePokrenut) {
            upozori(QStringLiteral("Konverter PDF izvoda nije pokrenut: ") + i.razlog);
            return;
        }
        if (!i.ok) {
            upozori(QStringLiteral("Izvod nije konvertovan:") + kNl + i.razlog);
            return;
        }
        xml = i.xml;
    }
    // UcitajXmlIzvod takes its path from FajlIzvoda and expects a renewed record, so these steps
    // do here what novIzvod does for the other readers.
    w.FajlIzvoda = xml;
    w.izvod().PripremiIzvod();
    w.setWindowTitle(QStringLiteral("E-Banka / Import izvoda: ") + xml);
    UcitajXmlIzvod(w);
    // UcitajXmlIzvod returns nothing that tells a shown statement from a refused one, so the
    // record is asked.
    if (w.izvod().imaIzvod())
        w.OmoguciKomande(true);
}

void PrikaziUputstvo(frmEBanka&)
{
    // The guide ships inside the program; the desktop opens a copy of it.
    QFile izvor(QStringLiteral(":/izvestaji/Uputstvo_E-banka.html"));
    // The user's name in the path keeps people who share a temporary folder from writing over each
    // other's copy. An existing copy is overwritten at every call, so it matches the guide inside
    // the program.
    const QString folder = QDir::tempPath() + QStringLiteral("/vrk-") + shell::userName();
    const QString put = folder + QStringLiteral("/Uputstvo_E-banka.html");
    if (!izvor.open(QIODevice::ReadOnly)) {
        upozori(QStringLiteral("Uputstvo nije pronađeno:") + kNl + izvor.fileName() + kNl
                + QStringLiteral("Stiže uz konverter izvoda. Pozovite podršku."));
        return;
    }
    QFile cilj(put);
    if (!QDir().mkpath(folder) || !cilj.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || cilj.write(izvor.readAll()) < 0) {
        upozori(QStringLiteral("Uputstvo nije otvoreno: ") + cilj.errorString());
        return;
    }
    // Closed before it is handed over, so that the buffered text is on disk when the other program
    // reads it.
    cilj.close();
    if (!shell::openWithDesktop(QUrl::fromLocalFile(put)))
        upozori(QStringLiteral("Uputstvo nije otvoreno: nema programa za HTML."));
}

} // namespace vrk::banking
