// Stand-in for the till program.  It takes a command on its command line
// when started and, while its window is open, one command line at a time
// from "komanda_gax.txt" in its folder (the folder it runs in), deleting
// the file once the command is done.  It holds its lock file for as long
// as it runs, which is how the program knows it is running; a second start
// finds the lock held, logs its command as refused and ends.
#include "core/launch/Kasa.h"
#include "companions/support/CompanionLog.h"
#include "companions/support/OznakaKase.h"
#include "core/launch/PrateciProgramiVeza.h"
#include "platform/ado/Connection.h"
#include "platform/shell/CommandLine.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QLockFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPlainTextEdit>

using namespace vrk::companions;

namespace {

const QString kProgram = QStringLiteral("vrkpos");

bool isCommand(const QString& a)
{
    return a.startsWith(u'/') && a.size() > 1;
}

bool isTillCommand(const QString& a)
{
    static const QStringList known{QStringLiteral("/FIOKA"), QStringLiteral("/DEPOZIT"), QStringLiteral("/ZREPORT"),
                                   QStringLiteral("/IZLAZ0"), QStringLiteral("/RACUN0")};
    return known.contains(a, Qt::CaseInsensitive);
}

// "/O" is followed by the user: a quoted name arrives as one "/Name
// Surname" argument, an unquoted one as loose words up to the command.
QJsonObject procitaj(const QStringList& args)
{
    QJsonObject out;
    qsizetype i = 0;
    if (!args.isEmpty() && args[0].compare(QStringLiteral("/O"), Qt::CaseInsensitive) == 0) {
        i = 1;
        QStringList ime;
        if (i < args.size() && isCommand(args[i]) && !isTillCommand(args[i])) {
            ime << args[i].mid(1);
            ++i;
        } else {
            while (i < args.size() && !isCommand(args[i]))
                ime << args[i++];
        }
        out.insert(QStringLiteral("korisnik"), ime.join(u' '));
    }
    out.insert(QStringLiteral("komanda"), QJsonArray::fromStringList(args.mid(i)));
    return out;
}

class Kasa : public QMainWindow
{
public:
    Kasa()
    {
        setWindowTitle(QStringLiteral("VrkPos - [Kasa]"));
        m_dnevnik = new QPlainTextEdit(this);
        m_dnevnik->setReadOnly(true);
        setCentralWidget(m_dnevnik);
        resize(640, 400);
        connect(&m_tajmer, &QTimer::timeout, this, [this] { citajKomandniFajl(); });
        m_tajmer.start(100);
    }

    void izvrsi(const QStringList& args, const QString& izvor, const QString& linija = QString())
    {
        QJsonObject log = procitaj(args);
        log.insert(QStringLiteral("izvor"), izvor);
        if (!linija.isNull())
            log.insert(QStringLiteral("linija"), linija);
        log.insert(QStringLiteral("rezultat"), QStringLiteral("izvrseno"));
        oznaciRacun(log);
        writeLog(kProgram, args, log);
        m_dnevnik->appendPlainText(izvor + QStringLiteral(": ") + args.join(u' '));
    }

private:
    // A till document's receipt "printed": the document is marked sent in
    // the working database the program published, and the outcome logged.
    static void oznaciRacun(QJsonObject& log)
    {
        const QJsonArray k = log.value(QStringLiteral("komanda")).toArray();
        if (k.size() != 2 || k[0].toString().compare(QStringLiteral("/IZLAZ0"), Qt::CaseInsensitive) != 0)
            return;
        bool ok = false;
        const qint32 broj = k[1].toString().mid(1).toInt(&ok);
        if (!ok) {
            log.insert(QStringLiteral("rezultat"), QStringLiteral("neispravan broj"));
            return;
        }
        vrk::ado::Connection c;
        QString greska, oznaka;
        if (!vrk::app::openPublishedWorkingDatabase(c, &greska)) {
            log.insert(QStringLiteral("rezultat"), QStringLiteral("greska"));
            log.insert(QStringLiteral("greska"), greska);
            return;
        }
        const IshodOznake i = oznaciPoslatoNaKasu(c, broj, QDateTime::currentDateTime(), &oznaka, &greska);
        log.insert(QStringLiteral("rezultat"), tekstIshoda(i));
        if (i == IshodOznake::Oznacen)
            log.insert(QStringLiteral("TekstPre"), oznaka);
        if (i == IshodOznake::Greska)
            log.insert(QStringLiteral("greska"), greska);
    }

    void citajKomandniFajl()
    {
        QFile f(QString::fromUtf16(vrk::app::kKomandniFajlKase));
        if (!f.exists() || !f.open(QIODevice::ReadOnly))
            return;
        const QString linija = QString::fromUtf8(f.readLine()).trimmed();
        f.close();
        izvrsi(vrk::shell::splitCommandLine(linija), QString::fromUtf16(vrk::app::kKomandniFajlKase), linija);
        // Done: the file goes, so the next command finds none.
        f.remove();
    }

    QPlainTextEdit* m_dnevnik;
    QTimer m_tajmer;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(kProgram);
    const QStringList args = app.arguments().mid(1);
    QLockFile brava(QDir::current().filePath(QString::fromUtf16(vrk::app::kBravaKase)));
    brava.setStaleLockTime(0);
    if (!brava.tryLock(0)) {
        writeLog(kProgram, args, {{QStringLiteral("rezultat"), QStringLiteral("vec pokrenut")}});
        return 1;
    }
    Kasa kasa;
    if (!args.isEmpty())
        kasa.izvrsi(args, QStringLiteral("komandna linija"));
    kasa.show();
    return app.exec();
}
