/*
 * Makes backup copies of the databases, from a dialog and from a direct command. In the dialog,
 * Ucitaj fills in the drives and the working database's path, and cmdSnimi_Click runs Arhiviraj,
 * which checks the user's right, copies into the archive folder and then packs those copies or
 * takes them to the chosen disk. SnimiNaOvajKompjuter needs no dialog: it copies the working
 * database into a local folder, through SQLite's backup for TipBaze 1 and through pg_dump
 * otherwise. Both rely on the shared run state for the connection and its text, and SQLite copies
 * are taken while the database stays open.
 */
#include "app/administration/frmBackup.h"

#include "app/GlavniTajmer.h"
#include "core/launch/PokreniFajl.h"
#include "core/session/AppState.h"
#include "core/session/Credentials.h"
#include "core/session/KnjigovodstvaKorisnika.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/AppPaths.h"
#include "core/settings/IniVrednost.h"
#include "core/util/ModZipUnzip.h"
#include "db/RunState.h"
#include "db/SqliteKopija.h"
#include "db/basItemExist.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/dialogs/MessageService.h"
#include "platform/shell/PrivateFiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kKopiranjeNeispravno = QStringLiteral("Kopiranje podataka nije ispravno");

// For TipBaze 1 the path comes from the connection text, the file really in use. Other types, or a
// text that names no file, fall back to ImeBaze.
QString putanjaRadneBaze()
{
    const auto& run = vrk::db::runState();
    if (run.TipBaze == 1) {
        const QString f = vrk::ado::ConnectionSpec::parse(run.KonekcijaBaze).database;
        if (!f.isEmpty())
            return QDir::cleanPath(f);
    }
    return vrk::app::appState().ImeBaze;
}

bool istiFajl(const QString& a, const QString& b)
{
    // canonicalFilePath resolves links and ".." but is empty for a file that does not exist. The
    // test for empty keeps two missing files from counting as the same one.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// A database file copied through SQLite's online backup: the working one on
// the working connection (so rows committed a moment ago are in), any other
// on a short connection of its own.
bool kopirajBazu(const QString& fajl, const QString& cilj, QString* greska)
{
    auto& run = vrk::db::runState();
    if (run.conBaza && run.conBaza->isOpen() && istiFajl(fajl, putanjaRadneBaze()))
        return vrk::db::kopirajSqliteBazu(*run.conBaza, cilj, greska);
    // Looked for before opening, because SQLite by default creates a missing file and the backup
    // would then be an empty database.
    if (!QFileInfo(fajl).isFile()) {
        if (greska)
            *greska = QStringLiteral("nema fajla ") + fajl;
        return false;
    }
    vrk::ado::ConnectionSpec spec;
    spec.dialect = vrk::ado::Dialect::Sqlite;
    spec.database = fajl;
    vrk::ado::Connection con;
    if (!con.open(spec)) {
        if (greska)
            *greska = con.lastErrorText();
        return false;
    }
    return vrk::db::kopirajSqliteBazu(con, cilj, greska);
}

bool kopirajFajl(const QString& izvor, const QString& cilj)
{
    // QFile::copy does not overwrite, so an earlier file of that name has to go first. The copy
    // counts as done only when it could be made private as well.
    QFile::remove(cilj);
    return QFile::copy(izvor, cilj) && vrk::shell::makePrivate(cilj);
}

// A key for comparing paths. A missing file has no canonical path, so its cleaned absolute path is
// used; an empty key would make all missing files equal.
QString kanonski(const QString& fajl)
{
    const QString c = QFileInfo(fajl).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QFileInfo(fajl).absoluteFilePath()) : c;
}

// The books this user may archive: the working one and every year of the
// firms he may open, never the system database with every user's password
// hash.  Compared as files, whatever way a path to them is typed.
QSet<QString> bazeKorisnika()
{
    QSet<QString> njegove{kanonski(putanjaRadneBaze())};
    for (const QString& b : MojModul::BazeKorisnika())
        if (!b.isEmpty())
            njegove.insert(kanonski(b));
    // Taken out last, so the system database is left out even when it is the working one or
    // appears in the user's list.
    njegove.remove(kanonski(vrk::ado::ConnectionSpec::parse(vrk::db::runState().SisKonekcija).database));
    return njegove;
}

// A superuser archives any file he names; anybody else only his books.
bool smeArhivirati(const QFileInfo& baza)
{
    return vrk::app::prava().PravoSuperuser || bazeKorisnika().contains(kanonski(baza.absoluteFilePath()));
}

// "All databases" of the data folder as this user may have them: a
// superuser's are all of them; anybody else's are his books among them.
QList<QFileInfo> bazeZaArhivu(const QFileInfo& baza)
{
    // Only *.db files directly in the folder of the given database are considered, in order of
    // name; subfolders are not searched.
    const auto fajlovi = QDir(baza.absolutePath()).entryInfoList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
    if (vrk::app::prava().PravoSuperuser)
        return fajlovi;
    const QSet<QString> njegove = bazeKorisnika();
    QList<QFileInfo> r;
    for (const QFileInfo& f : fajlovi)
        if (njegove.contains(kanonski(f.absoluteFilePath())))
            r << f;
    return r;
}

} // namespace

frmBackup::frmBackup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(QStringLiteral("Arhiviranje podataka"));
    auto* glavni = new QVBoxLayout(this);
    const char* natpisi[3] = {"&1. Na disketu a: (1.44 MB)", "&2. Na lokalni hard disk radne stanice",
                              "&3. Na ZIP ili FLASH disk"};
    const char* saveti[3] = {"Podaci se snimaju na Flopy disketu a:",
                             "Podaci se snimaju na lokalni hard disk C: u folder C:\\ARHIVA",
                             "Podaci se snimaju na disk koji izaberete iz liste diskova"};
    for (int i = 0; i < 3; ++i) {
        m_optPutanja[i] = new QRadioButton(QString::fromUtf8(natpisi[i]), this);
        m_optPutanja[i]->setObjectName(QStringLiteral("optPutanja_%1").arg(i));
        m_optPutanja[i]->setToolTip(QString::fromUtf8(saveti[i]));
        glavni->addWidget(m_optPutanja[i]);
        connect(m_optPutanja[i], &QRadioButton::toggled, this, [this] { promenaOdredista(); });
    }
    // No computer of ours has a floppy drive: shown, never chosen.
    m_optPutanja[0]->setEnabled(false);
    // This fires toggled, and so promenaOdredista, before the drive list below has been created;
    // that is why the slot tests m_drive1.
    m_optPutanja[1]->setChecked(true);
    m_drive1 = new QComboBox(this);
    m_drive1->setObjectName(QStringLiteral("Drive1"));
    glavni->addWidget(m_drive1);
    m_chkZipuj = new QCheckBox(QStringLiteral("Pakuj sa VRKZip"), this);
    m_chkZipuj->setObjectName(QStringLiteral("chkZipuj"));
    m_chkZipuj->setToolTip(QStringLiteral("Ako je potvrdjeno podaci ce biti snimljeni na izabranu destinaciju u "
                                          "obliku ZIP arhive koja ce biti kreirana pomocu WinZip arhivera"));
    m_chkZipuj->setChecked(true);
    glavni->addWidget(m_chkZipuj);
    m_chkSve = new QCheckBox(QStringLiteral("Sve baze podataka (za sve korisnike)"), this);
    m_chkSve->setObjectName(QStringLiteral("chkSve"));
    m_chkSve->setToolTip(QStringLiteral("Ako se selektuje onda se pakuju sve baze podataka iz foldera sa podacima "
                                        "tj. snimaju se podaci za sva otvorena knjigovodstva"));
    glavni->addWidget(m_chkSve);
    auto* baza = new QHBoxLayout;
    baza->addWidget(new QLabel(QStringLiteral("Baza podataka:"), this));
    m_txtBaza = new QLineEdit(this);
    m_txtBaza->setObjectName(QStringLiteral("txtBaza"));
    m_txtBaza->setToolTip(QStringLiteral("Putanja i puno ime baze podataka koja se snima"));
    baza->addWidget(m_txtBaza, 1);
    glavni->addLayout(baza);
    auto* label2 = new QLabel(QStringLiteral("Snimanje možete raditi ako niste više puta otvarali program i ako niko "
                                             "na mreži (ako su računari umreženi) ne radi sa ovim programom!!!"),
                              this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setWordWrap(true);
    label2->setStyleSheet(QStringLiteral("color: red;"));
    glavni->addWidget(label2);
    auto* dugmad = new QHBoxLayout;
    auto* snimi = new QPushButton(QStringLiteral("&Snimi"), this);
    snimi->setObjectName(QStringLiteral("cmdSnimi"));
    auto* odustani = new QPushButton(QStringLiteral("Odustani"), this);
    odustani->setObjectName(QStringLiteral("cmdOdustani"));
    dugmad->addStretch();
    dugmad->addWidget(snimi);
    dugmad->addWidget(odustani);
    glavni->addLayout(dugmad);
    connect(snimi, &QPushButton::clicked, this, &frmBackup::cmdSnimi_Click);
    // Esc is the dialog's own reject: it closes as "Odustani" does.
    connect(odustani, &QPushButton::clicked, this, &QDialog::reject);
    // Called again now that the drive list exists, so that it starts disabled while the local disk
    // is the choice.
    promenaOdredista();
}

frmBackup::~frmBackup() = default;

QString frmBackup::folderArhive()
{
    // The archive folder is the one GlavniTajmer answers, so a change of place is made there and
    // not in this dialog.
    return vrk::app::GlavniTajmer::folderArhive();
}

void frmBackup::promenaOdredista()
{
    if (m_drive1)
        m_drive1->setEnabled(m_optPutanja[2]->isChecked());
}

// Fills the dialog from the current state; without this call the drive list and the database path
// stay empty. A flash disk that is found switches the destination to the third option.
void frmBackup::Ucitaj()
{
    // The working connection, the user and the audit stay: the copy is taken
    // from the open database, and the user works on afterwards.
    m_drive1->clear();
    const auto diskovi = basItemExist::SpisakDiskova();
    for (const auto& d : diskovi)
        if (d.tip == 2)
            m_drive1->addItem(d.koren);
    const QString fles = basItemExist::NadjiFlesDisk();
    if (!fles.isEmpty()) {
        // findText answers -1 for a disk that is not in the list. The list then has no selection,
        // and Arhiviraj treats the empty text as no disk chosen.
        m_drive1->setCurrentIndex(m_drive1->findText(fles));
        m_optPutanja[2]->setChecked(true);
    }
    m_txtBaza->setText(putanjaRadneBaze());
    promenaOdredista();
}

// The dialog is hidden while the copying runs and is accepted whatever Arhiviraj answers, so its
// result code does not tell whether the backup succeeded; Arhiviraj shows the messages.
void frmBackup::cmdSnimi_Click()
{
    hide();
    Arhiviraj();
    accept();
}

// Works in stages: the right to the file, the copies in the archive folder, then the packing or
// the disk. Later stages use the finished copies and not the live databases. A failure in a later
// stage leaves the copies already made in the archive folder, and true is returned only when no
// stage reported a failure.
bool frmBackup::Arhiviraj()
{
    const QString arhiva = folderArhive();
    // The folder that holds the archive folder: for "/data/Arhiva" it is "/data". The
    // single-database ZIP for the local disk goes there.
    const QString s = QFileInfo(arhiva).absolutePath();
    const QFileInfo baza(m_txtBaza->text().trimmed());
    // Only the last suffix is dropped: "firma.2024.db" gives "firma.2024".
    const QString n = baza.completeBaseName();
    // Day and month without the year: 5 March gives "05-03", so next year's archive of that day
    // has the same name and replaces this one.
    const QString d = QDate::currentDate().toString(QStringLiteral("dd-MM"));
    // Numbered from 1 like the captions, while the buttons are indexed from 0: button 2 is
    // destination 3.
    const int odrediste = m_optPutanja[2]->isChecked() ? 3 : m_optPutanja[0]->isChecked() ? 1 : 2;
    const QString disk = m_drive1->currentText();
    const bool sve = m_chkSve->isChecked();

    // The typed path is the user's to change: another firm's book or the
    // system database is refused before anything is written.
    if (!smeArhivirati(baza)) {
        vrk::showMessage(QStringLiteral("Nemate pravo da arhivirate bazu %1.").arg(m_txtBaza->text().trimmed()),
                         vrk::MsgExclamation);
        return false;
    }
    QString greska;
    QStringList kopije;
    bool ok = vrk::shell::makePrivateFolder(arhiva);
    if (ok && sve) {
        // One failed copy does not stop the others, yet it makes the whole run fail before any
        // packing.
        for (const QFileInfo& f : bazeZaArhivu(baza)) {
            const QString cilj = QDir(arhiva).filePath(f.fileName());
            if (kopirajBazu(f.absoluteFilePath(), cilj, &greska))
                kopije << cilj;
            else
                ok = false;
        }
        // No database to copy, for instance when none in the folder is this user's, is a failure
        // and not an empty success.
        ok = ok && !kopije.isEmpty();
    } else if (ok) {
        // A single database gets a name of its own in the archive folder: "firma.db" becomes
        // "firma_Kopija.db". Copies of all databases keep their file names.
        const QString cilj = QDir(arhiva).filePath(n + QStringLiteral("_Kopija.db"));
        ok = kopirajBazu(baza.absoluteFilePath(), cilj, &greska);
        if (ok)
            kopije << cilj;
    }
    if (!ok) {
        vrk::showMessage(kKopiranjeNeispravno + (greska.isEmpty() ? QString() : QStringLiteral(": ") + greska));
        return false;
    }

    QStringList neuspeli;
    if (m_chkZipuj->isChecked()) {
        QString nz = n;
        nz.remove(u' ');
        const QString dnevna = QDir(arhiva).filePath(QStringLiteral("arhiv") + d + QStringLiteral(".zip"));
        // Removed once, before the loop, since all copies go to this one name. A second run on the
        // same day therefore starts the day's archive anew.
        QFile::remove(dnevna);
        for (const QString& k : std::as_const(kopije))
            if (!ModZipUnzip::Spakuj(dnevna, k))
                return false;  // Spakuj has said why
        // The second archive depends on the choices. One database "Moja firma" goes to
        // Arh_Mojafirma.zip, beside the archive folder for destination 2 or on the disk for
        // destination 3. All databases on a disk go to a name with the date, such as
        // Arh_05-03.zip. For all databases with destination 2 the name stays empty and the daily
        // archive is the only one.
        QString cilj;
        if (!sve && odrediste == 2)
            cilj = QDir(s).filePath(QStringLiteral("Arh_") + nz + QStringLiteral(".zip"));
        else if (odrediste == 3 && !disk.isEmpty())
            cilj = QDir(disk).filePath(QStringLiteral("Arh_") + (sve ? d : nz) + QStringLiteral(".zip"));
        if (!cilj.isEmpty())
            for (const QString& k : std::as_const(kopije))
                if (!ModZipUnzip::Spakuj(cilj, k))
                    return false;
    } else if (!sve && odrediste == 3 && !disk.isEmpty()) {
        // A plain file copy is enough here, because the source is the finished copy and not the
        // database in use. The list has exactly one entry, as a failed single copy has already
        // returned. Spaces in the name are kept, unlike in the ZIP names.
        const QString cilj = QDir(disk).filePath(QStringLiteral("Arh_") + n + QStringLiteral(".db"));
        if (!kopirajFajl(kopije.first(), cilj))
            neuspeli << cilj;
    }
    // Told only now, after the copies and the daily archive are made; those remain in the archive
    // folder.
    if (odrediste == 3 && disk.isEmpty())
        neuspeli << QStringLiteral("(disk nije izabran)");
    if (!neuspeli.isEmpty()) {
        vrk::showMessage(kKopiranjeNeispravno + QStringLiteral(": ") + neuspeli.join(QStringLiteral(", ")),
                         vrk::MsgCritical);
        return false;
    }
    vrk::showMessage(QStringLiteral("Završeno arhiviranje podataka, podaci se nalaze u folderu ") + arhiva,
                     vrk::MsgInformation);
    return true;
}

void frmBackup::PrikazSQL()
{
    const auto& run = vrk::db::runState();
    // For any other database type the command ends without a message.
    if (run.TipBaze != 3)
        return;
    // The administration program of this workstation, when one is set up.
    const QString program = MojModul::LokalniIniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"),
                                                         QStringLiteral("ProgramAdministracijeBaze"))
                                .trimmed();
    if (!program.isEmpty() && QFileInfo(program).isFile()) {
        // The program is handed the database name alone, without the rest of the connection text.
        const QString ime = vrk::ado::ConnectionSpec::parse(run.KonekcijaBaze).database;
        MojModul::PokreniFajl(program, QString(), MojModul::ProzorNormalan, {ime});
        return;
    }
    vrk::showMessage(QStringLiteral("Na ovoj radnoj stanici nije instaliran program za administriranje SQL server "
                                    "baze podataka"),
                     vrk::MsgInformation);
}

namespace MojModul {

// The workstation's FolderBackup setting; blank or missing, it is "Backup" under the user's data
// folder.
QString folderLokalneKopije()
{
    const QString f =
        LokalniIniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"), QStringLiteral("FolderBackup")).trimmed();
    return f.isEmpty() ? QDir(vrk::app::userDataFolder()).filePath(QStringLiteral("Backup")) : f;
}

namespace {

// pg_dump of the working database into the file, as its own process with
// its arguments as a list; the password comes from the credentials file,
// never from the command line.
bool dumpBaze(const QString& cilj, int& broj, QString& greska)
{
    // broj and greska go into the caller's message: 2 when pg_dump is not found, 1 when it would
    // not start, otherwise its own exit code with what it wrote to standard error.
    const auto spec = vrk::ado::ConnectionSpec::parse(vrk::db::runState().KonekcijaBaze);
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (program.isEmpty()) {
        broj = 2;
        greska = QStringLiteral("program pg_dump nije instaliran na ovom računaru");
        return false;
    }
    // With --no-password pg_dump fails at once when the password file has no match; it would
    // otherwise wait for an answer nobody can type. The custom format is restored with pg_restore,
    // not run as an SQL script.
    QStringList arg{QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                    QStringLiteral("--file=") + cilj};
    // Host, port and user are passed only when the connection text has them; for the rest pg_dump
    // applies its own defaults.
    if (!spec.host.isEmpty())
        arg << QStringLiteral("--host=") + spec.host;
    if (spec.port > 0)
        arg << QStringLiteral("--port=") + QString::number(spec.port);
    if (!spec.user.isEmpty())
        arg << QStringLiteral("--username=") + spec.user;
    arg << QStringLiteral("--dbname=") + spec.database;
    QProcess p;
    // The inherited environment is kept and one variable is added: PGPASSFILE tells the PostgreSQL
    // client library which file to look the password up in.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSFILE"), vrk::app::CredentialStore::defaultPath());
    p.setProcessEnvironment(env);
    p.start(program, arg);
    if (!p.waitForStarted()) {
        broj = 1;
        greska = p.errorString();
        return false;
    }
    // The window stays alive while the server writes the copy.  The end may
    // be taken by the event loop, after which waitForFinished answers false
    // for ever: the state says when the program has ended.
    while (p.state() != QProcess::NotRunning && !p.waitForFinished(200))
        QCoreApplication::processEvents();
    // A crash counts as a failure as well as a non-zero exit code. The file is removed, so a
    // partly written copy is not left looking like a backup.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        broj = p.exitCode();
        greska = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        QFile::remove(cilj);
        return false;
    }
    return true;
}

} // namespace

// Copies the working database into the local folder and tells the user the result either way. Each
// branch leaves its reason in greska; broj stays 0 for failures outside pg_dump, so the message
// then shows 0 before the text.
bool SnimiNaOvajKompjuter()
{
    const auto& run = vrk::db::runState();
    const QString folder = folderLokalneKopije();
    int broj = 0;
    QString greska;
    bool ok = vrk::shell::makePrivateFolder(folder);
    if (!ok) {
        greska = QStringLiteral("folder ") + folder + QStringLiteral(" nije moguće napraviti");
    } else if (run.TipBaze == 1) {
        // The name carries the firm's code and no date: firm "01" is copied to Backup01.db on
        // every run.
        const QString cilj =
            QDir(folder).filePath(QStringLiteral("Backup") + vrk::app::appState().SifraFirme + QStringLiteral(".db"));
        // With no connection object the copy is not tried and greska stays empty, so a failure
        // without a text is reported as the working database not being open.
        ok = run.conBaza && vrk::db::kopirajSqliteBazu(*run.conBaza, cilj, &greska);
        if (!ok && greska.isEmpty())
            greska = QStringLiteral("radna baza nije otvorena");
    } else {
        const QString ime = vrk::ado::ConnectionSpec::parse(run.KonekcijaBaze).database;
        const QString cilj = QDir(folder).filePath(ime + QStringLiteral("bak"));
        // Made private before the server's copy is written into it.
        QFile::remove(cilj);
        vrk::shell::createPrivateFile(cilj);
        // The rights are set again on the finished file, and only after a successful dump, since a
        // failed one may have removed it.
        ok = dumpBaze(cilj, broj, greska) && vrk::shell::makePrivate(cilj);
    }
    if (!ok) {
        vrk::showMessage(QStringLiteral("Snimanje podataka nije uspelo, desila se greška: ") + QString::number(broj) +
                             u' ' + greska,
                         vrk::MsgCritical);
        return false;
    }
    vrk::showMessage(QStringLiteral("Završeno snimanje podataka podaci se nalaze u folderu ") + folder,
                     vrk::MsgInformation);
    return true;
}

} // namespace MojModul
