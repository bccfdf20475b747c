#include "testsupport/KontrolaPosleTesta.h"

#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"

#include <QtCore/QByteArray>
#include <QtCore/QFileInfo>
#include <QtCore/QMetaMethod>
#include <QtCore/QSet>
#include <QtTest/QTest>

#include <cstdio>
#include <map>
#include <vector>

namespace vrk::testsupport {

namespace {

struct Izuzetak
{
    QString klasa, funkcija, razlog;
};

// An opt-out of the rows whose sentence begins with `knjiga`; whether the
// check read the books of a function it covers, and whether any difference
// met it.
struct IzuzetakKnjige
{
    QString klasa, funkcija, knjiga, razlog;
    bool citano = false;
    bool pogodjeno = false;
};

struct Stanje
{
    KontrolaKnjiga kontrola = nullptr;
    std::map<const void*, QString> baze; // open test databases
    std::vector<Izuzetak> izuzeci;
    std::vector<IzuzetakKnjige> izuzeciKnjiga;
    QByteArray metoda;                   // the method of the test class running now
    QString izvor;                       // its class (the source file's name)
    QSet<const void*> proverene;         // checked already after this function
    QStringList razlike;                 // found before the function's end
    QSet<QString> specoviBaza;           // every test database made in this run (kljucBaze)
    // The open session's firm-year, where it is none of the test databases.
    ado::Connection* sesija = nullptr;
    QString sesijaSpec;
    bool sesijaProverena = false;        // after this function already
};

Stanje& stanje()
{
    static Stanje s;
    return s;
}

QString klasaIzvora(const char* izvor)
{
    return QFileInfo(QString::fromUtf8(izvor)).completeBaseName();
}

// Which database a connection text names, whatever its form: the same file
// or server database written another way is the same database.
QString kljucBaze(const QString& spec)
{
    const ado::ConnectionSpec c = ado::ConnectionSpec::parse(spec);
    if (c.dialect == ado::Dialect::Sqlite)
        return QStringLiteral("sqlite:") + QFileInfo(c.database).absoluteFilePath();
    return QStringLiteral("%1:%2:%3:%4")
        .arg(int(c.dialect))
        .arg(c.host, QString::number(c.port), c.database.toLower());
}

bool jeTestFunkcija(const QByteArray& ime)
{
    static const QSet<QByteArray> okvir{"initTestCase", "initTestCase_data", "cleanupTestCase", "init", "cleanup"};
    return !ime.isEmpty() && !okvir.contains(ime) && !ime.endsWith("_data");
}

// VRK_KNJIGE_BEZ_IZUZETAKA=1 in the environment: every opt-out is set
// aside for the run, to see what a marked function's books differ in now.
bool bezIzuzetaka()
{
    static const bool bez = qEnvironmentVariableIntValue("VRK_KNJIGE_BEZ_IZUZETAKA") == 1;
    return bez;
}

// The current function's books are checked, unless it opted out or already
// failed (its own failure says more than the books would).
bool proverava()
{
    const Stanje& s = stanje();
    if (!s.kontrola || QTest::currentTestFailed() || !QTest::currentTestFunction()) return false;
    if (bezIzuzetaka()) return true;
    const QString funkcija = QString::fromLatin1(QTest::currentTestFunction());
    for (const Izuzetak& i : s.izuzeci)
        if (i.klasa == s.izvor && (i.funkcija.isEmpty() || i.funkcija == funkcija)) return false;
    for (const IzuzetakKontrole& i : izuzeciIzPrvogPregleda())
        if (s.izvor == QLatin1String(i.klasa) && (!*i.funkcija || funkcija == QLatin1String(i.funkcija)))
            return false;
    return true;
}

void proveri(const QString& spec, const QString& opis, ado::Connection* radna = nullptr)
{
    Stanje& s = stanje();
    const QStringList r = s.kontrola(spec, radna);
    const QString funkcija = QString::fromLatin1(QTest::currentTestFunction());
    std::vector<IzuzetakKnjige*> vaze;
    for (IzuzetakKnjige& i : s.izuzeciKnjiga)
        if (!bezIzuzetaka() && i.klasa == s.izvor && (i.funkcija.isEmpty() || i.funkcija == funkcija)) {
            i.citano = true;
            vaze.push_back(&i);
        }
    for (const QString& razlika : r) {
        bool izuzeta = false;
        for (IzuzetakKnjige* i : vaze)
            if (!i->knjiga.isEmpty() && razlika.startsWith(i->knjiga)) izuzeta = i->pogodjeno = true;
        if (!izuzeta) s.razlike << QStringLiteral("%1: %2").arg(opis, razlika);
    }
}

// The session's firm-year, once per function: the function's own or its
// cleanup's work (a session closed in the next init() was read after the
// function before).
void proveriSesiju()
{
    Stanje& s = stanje();
    if (!s.sesija || s.sesijaProverena) return;
    if (!(jeTestFunkcija(s.metoda) || s.metoda == "cleanup") || !proverava()) return;
    s.sesijaProverena = true;
    proveri(s.sesijaSpec, QStringLiteral("firma-godina sesije"), s.sesija);
}

void prijaviRazlike()
{
    Stanje& s = stanje();
    if (s.razlike.isEmpty()) return;
    const QString poruka =
        QStringLiteral("Knjige se ne slažu posle funkcije (ako se razlikuju namerno, recite to sa "
                       "VRK_KNJIGA_SE_NE_SLAZE, početkom rečenice svakog reda koji se razlikuje i razlogom):\n  %1")
            .arg(s.razlike.join(QStringLiteral("\n  ")));
    s.razlike.clear();
    QTest::qFail(qPrintable(poruka), qPrintable(s.izvor + QStringLiteral(".cpp")), 0);
}

} // namespace

void postaviKontroluKnjiga(KontrolaKnjiga kontrola)
{
    stanje().kontrola = kontrola;
}

void prijaviBazu(const void* kljuc, const QString& spec)
{
    stanje().baze[kljuc] = spec;
    stanje().specoviBaza.insert(kljucBaze(spec));
}

void sesijaOtvorena(ado::Connection& radna, const QString& spec)
{
    Stanje& s = stanje();
    // A session over a test database is read as that database; one that
    // outlives it (a fixture that drops its database first) is not read.
    if (s.specoviBaza.contains(kljucBaze(spec))) {
        s.sesija = nullptr;
        return;
    }
    s.sesija = &radna;
    s.sesijaSpec = spec;
    s.sesijaProverena = false;
}

void sesijaSeZatvara(ado::Connection& radna, const QString&)
{
    Stanje& s = stanje();
    if (s.sesija != &radna) return;
    proveriSesiju();
    s.sesija = nullptr;
}

void odjaviBazu(const void* kljuc)
{
    Stanje& s = stanje();
    const auto it = s.baze.find(kljuc);
    if (it == s.baze.end()) return;
    const QString spec = it->second;
    s.baze.erase(it);
    // Closed by the function itself or its cleanup: read before it goes.
    // Closed in the next init() it was read after the function before.
    const bool uFunkciji = jeTestFunkcija(s.metoda) || s.metoda == "cleanup";
    if (uFunkciji && !s.proverene.contains(kljuc) && proverava()) {
        s.proverene.insert(kljuc);
        proveri(spec, QStringLiteral("baza testa"));
    }
}

void predMetodom(const char* izvor, const QMetaMethod& metoda)
{
    Stanje& s = stanje();
    s.izvor = klasaIzvora(izvor);
    s.metoda = metoda.name();
    if (s.metoda == "init") {
        s.razlike.clear();
        s.proverene.clear();
        s.sesijaProverena = false;
    }
}

void posleMetode(const char* izvor, const QMetaMethod& metoda, bool imaCleanup)
{
    Stanje& s = stanje();
    const QByteArray ime = metoda.name();
    const bool kraj = ime == "cleanup" || (!imaCleanup && jeTestFunkcija(ime));
    if (!kraj) return;
    s.izvor = klasaIzvora(izvor);
    if (proverava()) {
        for (const auto& [kljuc, spec] : s.baze) {
            if (s.proverene.contains(kljuc)) continue;
            proveri(spec, QStringLiteral("baza testa"));
        }
        // Still open: read as the function left it.
        s.metoda = ime;
        proveriSesiju();
        prijaviRazlike();
    }
    s.razlike.clear();
    s.proverene.clear();
    s.sesijaProverena = false;
    s.metoda.clear();
}

int izuzmiOdKontroleKnjiga(const char* izvor, const char* funkcija, const char* razlog)
{
    stanje().izuzeci.push_back(
        {klasaIzvora(izvor), QString::fromLatin1(funkcija), QString::fromUtf8(razlog)});
    return int(stanje().izuzeci.size());
}

int izuzmiKnjiguOdKontrole(const char* izvor, const char* funkcija, const char* knjiga, const char* razlog)
{
    stanje().izuzeciKnjiga.push_back({klasaIzvora(izvor), QString::fromLatin1(funkcija), QString::fromUtf8(knjiga),
                                      QString::fromUtf8(razlog)});
    return int(stanje().izuzeciKnjiga.size());
}

int prijaviNeiskorisceneIzuzetke()
{
    int n = 0;
    if (bezIzuzetaka()) return 0;
    for (const IzuzetakKnjige& i : stanje().izuzeciKnjiga) {
        // Only the ones whose functions ran with the check: a run of a few
        // functions says nothing of the others.
        if (i.klasa != stanje().izvor || i.pogodjeno || (!i.citano && !i.knjiga.isEmpty())) continue;
        ++n;
        const QString zasto = i.knjiga.isEmpty()
                                  ? QStringLiteral("ne imenuje red i ne pogađa nijednu razliku")
                                  : QStringLiteral("ne pogađa nijednu razliku: skinite oznaku ako je uzrok otklonjen");
        std::fprintf(stderr, "WARNING: %s.cpp: VRK_KNJIGA_SE_NE_SLAZE(\"%s\", \"%s\") %s\n",
                     qPrintable(i.klasa), qPrintable(i.funkcija), i.knjiga.toUtf8().constData(),
                     zasto.toUtf8().constData());
    }
    std::fflush(stderr);
    return n;
}

} // namespace vrk::testsupport
