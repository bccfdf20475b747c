// Stand-in for the outside warehouse system, which shares the presale
// database with the WMS form and reports its progress in the same rows.
// The program never starts it; a flow that needs the warehouse's side runs
// it:
//
//   vrkwms preuzmi <OrderID> /baza:<connection>
//       takes an order sent to the warehouse: status 1 becomes 2;
//   vrkwms obradi <OrderID> [<Sifra>=<quantity> ...] /baza:<connection>
//       reports it picked: status 2 becomes 3, each line's Kolicina the
//       picked quantity (the ordered quantity when not given);
//   vrkwms uvezi <OrderID> /status:<0|5> /partner:<code> /objekat:<code>
//       /putnik:<code> /centar:<n> /firma:<n> [<Sifra>=<quantity>:<price>:<rate> ...]
//       /baza:<connection>
//       writes a field order as the import does, in status 0 (for the
//       warehouse system) or 5 (not for it).
//
// The connection text names no password: the password comes from the
// user's credentials file, as for the program.  A status is moved only
// where the row still holds the one expected, and a refused step writes
// nothing.  Every run is logged with its arguments and its result; the exit
// code is 0 for a step made, 1 for a refusal or an error, 2 for a command
// it does not know.
#include "companions/support/CompanionLog.h"
#include "core/session/OpenConnection.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/core/Money.h"
#include "platform/shell/PrivateFiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtSql/QSqlQuery>

namespace {

struct Stavka
{
    qint32 sifra = 0;
    QString kolicina;
    QString cijena;
    QString stopa;
};

struct Zahtev
{
    QString komanda;
    qint32 orderId = 0;
    QMap<QString, QString> opcije;  // "/ime:vrednost", by lower-case name
    QList<Stavka> stavke;
    QString greska;
};

Zahtev procitaj(const QStringList& args)
{
    Zahtev z;
    z.komanda = args.value(0).toLower();
    bool ok = false;
    z.orderId = args.value(1).toInt(&ok);
    if (!ok)
        z.greska = QStringLiteral("broj porudžbe nije zadat");
    for (const QString& a : args.mid(2)) {
        if (a.startsWith(u'/')) {
            const qsizetype i = a.indexOf(u':');
            if (i > 1)
                z.opcije.insert(a.mid(1, i - 1).toLower(), a.mid(i + 1));
            continue;
        }
        const QStringList delovi = a.section(u'=', 1).split(u':');
        Stavka s;
        s.sifra = a.section(u'=', 0, 0).toInt(&ok);
        s.kolicina = delovi.value(0);
        s.cijena = delovi.value(1);
        s.stopa = delovi.value(2);
        if (!ok || !a.contains(u'=') || !vrk::Money::parse(s.kolicina))
            z.greska = QStringLiteral("neispravna stavka: ") + a;
        z.stavke << s;
    }
    return z;
}

QVariant novac(const QString& t)
{
    const std::optional<vrk::Money> m = vrk::Money::parse(t);
    return m ? QVariant::fromValue(*m) : QVariant::fromValue(vrk::Money());
}

// Moves the status from `od` to `na`, with the lines' writes, in one
// transaction; false with the reason.
bool pomeri(vrk::ado::Connection& c, const Zahtev& z, int od, int na, QString* greska)
{
    vrk::ado::Transaction t(c);
    qint64 n = 0;
    if (!t.isActive()
        || !c.execute(QStringLiteral("UPDATE Porudzbe0 SET Status = ? WHERE OrderID = ? AND Status = ?"),
                      {na, z.orderId, od}, &n)) {
        *greska = c.lastErrorText();
        return false;
    }
    if (n == 0) {
        *greska = QStringLiteral("porudžba nije u statusu %1").arg(od);
        return false;
    }
    if (z.komanda == QLatin1String("obradi")) {
        if (!c.execute(QStringLiteral("UPDATE Porudzbe SET Kolicina = Poruceno WHERE OrderID = ?"), {z.orderId})) {
            *greska = c.lastErrorText();
            return false;
        }
        for (const Stavka& s : z.stavke) {
            if (!c.execute(QStringLiteral("UPDATE Porudzbe SET Kolicina = ? WHERE OrderID = ? AND Sifra = ?"),
                           {novac(s.kolicina), z.orderId, s.sifra}, &n)) {
                *greska = c.lastErrorText();
                return false;
            }
            if (n == 0) {
                *greska = QStringLiteral("porudžba nema artikal %1").arg(s.sifra);
                return false;
            }
        }
    }
    if (!t.commit()) {
        *greska = c.lastErrorText();
        return false;
    }
    return true;
}

bool uvezi(vrk::ado::Connection& c, const Zahtev& z, QString* greska)
{
    const QString status = z.opcije.value(QStringLiteral("status"));
    if (status != QLatin1String("0") && status != QLatin1String("5")) {
        *greska = QStringLiteral("porudžba sa terena ulazi u statusu 0 ili 5");
        return false;
    }
    auto broj = [&z](const char* ime) {
        bool ok = false;
        const int n = z.opcije.value(QLatin1String(ime)).toInt(&ok);
        return ok ? QVariant(n) : QVariant(QMetaType::fromType<int>());
    };
    vrk::ado::Transaction t(c);
    bool ok = t.isActive()
              && c.execute(QStringLiteral("INSERT INTO Porudzbe0 (OrderID, Dokument, Datum, DatumPorudzbe, Partner, "
                                          "PartnerGk, Putnik, Objekat, Status, Centar, FirmaId, TipWms, Dana, Promena) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'D', 0, 225)"),
                           {z.orderId, QString::number(z.orderId), QDate::currentDate(), QDate::currentDate(),
                            z.opcije.value(QStringLiteral("partner")), z.opcije.value(QStringLiteral("partner")),
                            z.opcije.value(QStringLiteral("putnik")), z.opcije.value(QStringLiteral("objekat")),
                            status.toInt(), broj("centar"), broj("firma")});
    for (const Stavka& s : z.stavke) {
        if (!ok)
            break;
        ok = c.execute(QStringLiteral("INSERT INTO Porudzbe (OrderID, Sifra, Poruceno, Kolicina, Cijena, Stopa) VALUES "
                                      "(?, ?, ?, 0, ?, ?)"),
                       {z.orderId, s.sifra, novac(s.kolicina), novac(s.cijena), novac(s.stopa)});
    }
    ok = ok && t.commit();
    if (!ok)
        *greska = c.lastErrorText();
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    vrk::shell::setPrivateFileCreationMask();
    QCoreApplication app(argc, argv);
    const QString program = QStringLiteral("vrkwms");
    QCoreApplication::setApplicationName(program);
    const QStringList args = app.arguments().mid(1);
    const Zahtev z = procitaj(args);
    QJsonObject log;
    log.insert(QStringLiteral("komanda"), z.komanda);
    log.insert(QStringLiteral("porudzba"), z.orderId);
    auto kraj = [&](const QString& rezultat, const QString& greska, int kod) {
        log.insert(QStringLiteral("rezultat"), rezultat);
        if (!greska.isEmpty())
            log.insert(QStringLiteral("greska"), greska);
        vrk::companions::writeLog(program, args, log);
        return kod;
    };
    static const QStringList komande{QStringLiteral("preuzmi"), QStringLiteral("obradi"), QStringLiteral("uvezi")};
    if (!komande.contains(z.komanda))
        return kraj(QStringLiteral("nepoznata komanda"), QString(), 2);
    if (!z.greska.isEmpty())
        return kraj(QStringLiteral("odbijeno"), z.greska, 1);
    const QString baza = z.opcije.value(QStringLiteral("baza"));
    vrk::ado::Connection c;
    QString nespremna;
    if (baza.isEmpty() || !vrk::app::openSideBook(c, baza, &nespremna))
        return kraj(QStringLiteral("greska"), QStringLiteral("baza porudžbi se ne otvara: ") + c.lastErrorText(), 1);
    // Amounts read from a book whose decimals would not divide exactly could be wrong.
    if (!nespremna.isEmpty())
        return kraj(QStringLiteral("greska"), QStringLiteral("baza porudžbi nije pripremljena: ") + nespremna, 1);
    QString greska;
    bool ok = false;
    if (z.komanda == QLatin1String("preuzmi"))
        ok = pomeri(c, z, 1, 2, &greska);
    else if (z.komanda == QLatin1String("obradi"))
        ok = pomeri(c, z, 2, 3, &greska);
    else
        ok = uvezi(c, z, &greska);
    return ok ? kraj(QStringLiteral("urađeno"), QString(), 0) : kraj(QStringLiteral("odbijeno"), greska, 1);
}
