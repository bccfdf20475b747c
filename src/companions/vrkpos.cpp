// Stand-in for the till program.  It takes a command on its command line
// when started and, while its window is open, one command line at a time
// from "komanda_gax.txt" in its folder (the folder it runs in), deleting
// the file once the command is read.  It holds its lock file for as long
// as it runs, which is how the program knows it is running; a second start
// finds the lock held, logs its command as refused and ends.
//
// No fiscal printer is connected here: every command is answered with a
// window that says so and what the till would have done, nothing is
// printed and no document is marked as sent, and the till ends when the
// user closes that window.
#include "core/launch/Kasa.h"
#include "companions/support/CompanionLog.h"
#include "platform/shell/CommandLine.h"
#include "platform/shell/PrivateFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QLockFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

using namespace vrk::companions;

namespace {

const QString kProgram = QStringLiteral("vrkpos");
const QString kNaslov = QStringLiteral("VrkPos - [Kasa]");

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

// What the till would have done with the command, in the user's words.
QString opisKomande(const QJsonArray& k)
{
    const QString ime = k.isEmpty() ? QString() : k[0].toString().toUpper();
    const QString broj = k.size() > 1 ? k[1].toString().mid(k[1].toString().startsWith(u'/') ? 1 : 0) : QString();
    if (ime == u"/IZLAZ0")
        return QStringLiteral("odštampala fiskalni račun za dokument kase broj %1 i označila ga kao poslat").arg(broj);
    if (ime == u"/RACUN0")
        return QStringLiteral("odštampala fiskalni račun za fakturu broj %1").arg(broj);
    if (ime == u"/FIOKA")
        return QStringLiteral("otvorila fioku kase");
    if (ime == u"/DEPOZIT")
        return QStringLiteral("upisala depozit u fiskalni štampač");
    if (ime == u"/ZREPORT")
        return QStringLiteral("odštampala dnevni izveštaj (Z) fiskalnog štampača");
    QStringList reci;
    for (const auto& v : k)
        reci << v.toString();
    return reci.isEmpty() ? QString() : QStringLiteral("izvršila komandu \"%1\"").arg(reci.join(u' '));
}

class Kasa : public QMessageBox
{
public:
    Kasa()
    {
        setWindowTitle(kNaslov);
        setIcon(QMessageBox::Warning);
        setStandardButtons(QMessageBox::Ok);
        setText(QStringLiteral("Fiskalni štampač nije povezan sa ovim računarom."));
        // Closing the answer ends the till; the lock goes with it.
        connect(this, &QMessageBox::finished, qApp, &QCoreApplication::quit);
        connect(&m_tajmer, &QTimer::timeout, this, [this] { citajKomandniFajl(); });
        m_tajmer.start(100);
    }

    void izvrsi(const QStringList& args, const QString& izvor, const QString& linija = QString())
    {
        QJsonObject log = procitaj(args);
        log.insert(QStringLiteral("izvor"), izvor);
        if (!linija.isNull())
            log.insert(QStringLiteral("linija"), linija);
        const QString opis = opisKomande(log.value(QStringLiteral("komanda")).toArray());
        const QString odgovor = opis.isEmpty()
                                    ? QStringLiteral("Fiskalni štampač nije povezan sa ovim računarom.")
                                    : QStringLiteral("Fiskalni štampač nije povezan sa ovim računarom. Kasa bi sada %1; "
                                                     "ništa od toga nije urađeno.")
                                          .arg(opis);
        log.insert(QStringLiteral("rezultat"), QStringLiteral("stampac nije povezan"));
        log.insert(QStringLiteral("odgovor"), odgovor);
        writeLog(kProgram, args, log);
        m_odgovori << odgovor;
        setText(m_odgovori.join(QStringLiteral("\n\n")));
    }

private:
    void citajKomandniFajl()
    {
        QFile f(QString::fromUtf16(vrk::app::kKomandniFajlKase));
        if (!f.exists() || !f.open(QIODevice::ReadOnly))
            return;
        const QString linija = QString::fromUtf8(f.readLine()).trimmed();
        f.close();
        izvrsi(vrk::shell::splitCommandLine(linija), QString::fromUtf16(vrk::app::kKomandniFajlKase), linija);
        // Read: the file goes, so the program does not take the command for
        // one left undone.
        f.remove();
    }

    QStringList m_odgovori;
    QTimer m_tajmer;
};

} // namespace

int main(int argc, char* argv[])
{
    vrk::shell::setPrivateFileCreationMask();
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
