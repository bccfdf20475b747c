// The batch invoicing of delivery notes.  A note is open for invoicing while
// its Profaktura is empty; once invoiced it carries the invoice's number
// there (the list of notes per invoice reads it), is marked and
// counted as posted as a single invoicing marks its source, and its goods
// posting is undone with the reservations it held.  Lines are copied with
// set statements per invoice, so a month of notes is one short run.
#include "invoicing/engine/FakturisiOtpremnice.h"

#include "core/session/AppState.h"
#include "db/Counters.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "goods/posting/clsRobno.h"
#include "invoicing/engine/Faktura.h"
#include "platform/ado/AdoError.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtSql/QSqlQuery>

namespace vrk::invoicing {

namespace {

const QString kTabela0 = QStringLiteral("Racun0");
const QString kTabela = QStringLiteral("Racun");

// The line columns carried over from the note as they are.
QStringList kolonePrenosa(ado::Connection& c)
{
    static const QStringList sopstvene{QStringLiteral("broj"), QStringLiteral("redbroj"), QStringLiteral("protokol"),
                                       QStringLiteral("knjizeno"), QStringLiteral("sysdatum")};
    QStringList out;
    for (const QString& k : db::catalogColumns(c, kTabela))
        if (!sopstvene.contains(k.toLower()))
            out << k;
    return out;
}

struct Izbor
{
    QString uslov;          // over Racun0 aliased r0
    QVariantList vrednosti;
};

// The notes of the run: delivery notes of the period not invoiced yet, of
// the customer or of the customers of the rating.
Izbor otpremnice(const FakturisanjeOtpremnica& z)
{
    Izbor i;
    i.uslov = QStringLiteral("r0.Promena = 222 AND r0.Datum >= ? AND r0.Datum <= ? "
                             "AND (r0.Profaktura IS NULL OR r0.Profaktura = '')");
    i.vrednosti = {z.odDatuma, z.doDatuma};
    if (!z.kupac.isEmpty()) {
        i.uslov += QStringLiteral(" AND r0.Partner = ?");
        i.vrednosti << z.kupac;
    } else if (z.bonitet) {
        i.uslov += QStringLiteral(" AND r0.Partner IN (SELECT p.Partner FROM Partneri p WHERE p.Bonitet = ?)");
        i.vrednosti << *z.bonitet;
    }
    return i;
}

const QString kCentar = QStringLiteral("COALESCE((SELECT o.PrCentar FROM Objekat o WHERE o.Objekat = r0.Objekat), '')");

struct Grupa
{
    QString partner;
    QString kljuc;     // location, or profit centre
    QString objekat;   // the invoice's location
    int dana = 0;
    Money iznos;
};

bool greska(ado::Connection& c, const QString& tekst)
{
    c.addError(ado::AdoError::make(ado::ErrorKind::Other, tekst));
    return false;
}

// A new head number as every copy of an invoice takes it: the table
// counter, passing over a number already stored.
qint32 noviBroj(ado::Connection& c)
{
    qint32 najveci = 0;
    qint32 n = MojModul::DajBrojacTabele(kTabela0, c, false, najveci, QStringLiteral("BROJ"));
    if (n <= 0)
        return 0;
    if (MojModul::PostojiBroj(c, kTabela0, n))
        n = MojModul::DajSledeciBroj(c, kTabela0);
    return n;
}

// The numbers of a list of ids as SQL text; they come from the database's
// own integer columns.
QString lista(const QList<qint32>& brojevi)
{
    QStringList t;
    t.reserve(brojevi.size());
    for (qint32 b : brojevi)
        t << QString::number(b);
    return t.join(u',');
}

bool fakturisiGrupu(ado::Connection& c, Faktura& numeracija, const FakturisanjeOtpremnica& z, const Izbor& izbor,
                    const Grupa& g, const QStringList& kolone, QString& prefiks, IshodFakturisanja& ishod)
{
    Izbor grupa = izbor;
    grupa.uslov += z.poProfitnomCentru ? QStringLiteral(" AND r0.Partner = ? AND %1 = ?").arg(kCentar)
                                       : QStringLiteral(" AND r0.Partner = ? AND r0.Objekat = ?");
    grupa.vrednosti << g.partner << g.kljuc;

    // The group's notes once; every statement after works on their ids, so
    // each is a lookup by key however many notes the period holds.
    QList<qint32> otpremnice;
    QHash<QString, QList<qint32>> proknjizene;   // by location
    {
        QSqlQuery q;
        if (!c.select(q,
                      QStringLiteral("SELECT r0.Broj, r0.Protokol, r0.Knjizeno, r0.Objekat FROM Racun0 r0 WHERE %1 "
                                     "ORDER BY r0.Datum, r0.Broj")
                          .arg(grupa.uslov),
                      grupa.vrednosti))
            return false;
        while (q.next()) {
            otpremnice << q.value(0).toInt();
            const qint32 protokol = MojModul::NzCeo(q.value(1));
            if (protokol > 0 && MojModul::NzCeo(q.value(2)) != 0)
                proknjizene[MojModul::NzTekst(q.value(3))] << protokol;
        }
    }
    if (otpremnice.isEmpty())
        return true;

    const qint32 broj = noviBroj(c);
    if (broj <= 0)
        return greska(c, QStringLiteral("Broj fakture nije moguće odrediti."));
    qint32 tip = 225;
    const QString dokument = numeracija.NoviBroj(prefiks, tip);
    if (dokument.isEmpty())
        return greska(c, QStringLiteral("Broj fakture za prefiks %1 nije moguće odrediti.").arg(prefiks));

    const QVariant korisnik = qint32(app::appState().KorisnikId);
    // A new invoice enters the book of issued invoices as one typed does.
    if (!c.execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Partner, Objekat, "
                                  "Iznos, Opis, Operater, SysDatum, Knjizeno, Protokol, TipkPDV, TipuPDV) "
                                  "VALUES (?, ?, 225, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 1, 1)"),
                   {broj, dokument, z.datumFakture, z.datumFakture.addDays(g.dana), g.dana, g.partner, g.objekat,
                    QVariant::fromValue(g.iznos), QStringLiteral("Zbirna faktura po otpremnicama"), korisnik,
                    QDateTime::currentDateTime()}))
        return false;
    qint32 upisan = broj;
    if (MojModul::DajBrojacTabele(kTabela0, c, true, upisan) <= 0)
        return greska(c, QStringLiteral("Brojač faktura nije moguće upisati."));

    // The lines in the order of the notes, numbered from 1.
    const QString ids = lista(otpremnice);
    QStringList izvor;
    for (const QString& k : kolone)
        izvor << QStringLiteral("r.") + k;
    if (!c.execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, %1) SELECT ?, ROW_NUMBER() OVER (ORDER BY r0.Datum, "
                                  "r0.Broj, r.RedBroj), %2 FROM Racun r INNER JOIN Racun0 r0 ON r0.Broj = r.Broj "
                                  "WHERE r.Broj IN (%3)")
                       .arg(kolone.join(QStringLiteral(", ")), izvor.join(QStringLiteral(", ")), ids),
                   {broj}))
        return false;

    // The posted notes' goods posting taken back as their type made it: a
    // note that only reserved releases the reservation, one that moved the
    // stock puts the goods back, so the invoice's own posting takes them
    // once; their goods-ledger rows go with it.
    goods::clsRobno robno;
    robno.setKonekcija(&c);
    for (auto it = proknjizene.cbegin(); it != proknjizene.cend(); ++it)
        for (qint32 protokol : it.value())
            if (!robno.BrisiStanje(protokol, false))
                return greska(c, QStringLiteral("Knjiženje otpremnice (protokol %1) nije moguće poništiti.").arg(protokol));

    if (!c.execute(QStringLiteral("UPDATE Racun0 SET Opis = ?, Profaktura = ?, Knjizeno = 1, Protokol = CASE WHEN "
                                  "Protokol > 0 AND Knjizeno <> 0 THEN -Protokol ELSE Protokol END WHERE Broj IN (%1)")
                       .arg(ids),
                   {QStringLiteral("FAKTURISANO račun br.") + dokument, dokument}))
        return false;
    ++ishod.brojFaktura;
    ishod.brojOtpremnica += int(otpremnice.size());
    ishod.poslednjaFaktura = dokument;
    return true;
}

bool grupe(ado::Connection& c, const FakturisanjeOtpremnica& z, const Izbor& izbor, QList<Grupa>& out)
{
    const QString kljuc = z.poProfitnomCentru ? kCentar : QStringLiteral("COALESCE(r0.Objekat, '')");
    QSqlQuery q;
    if (!c.select(q,
                  QStringLiteral("SELECT r0.Partner, %1, MIN(r0.Objekat), MAX(COALESCE(r0.Dana, 0)), "
                                 "SUM(COALESCE(r0.Iznos, 0)) FROM Racun0 r0 WHERE %2 AND r0.Partner IS NOT NULL "
                                 "GROUP BY r0.Partner, %1 ORDER BY r0.Partner, %1")
                      .arg(kljuc, izbor.uslov),
                  izbor.vrednosti))
        return false;
    while (q.next())
        out << Grupa{MojModul::NzTekst(q.value(0)), MojModul::NzTekst(q.value(1)), MojModul::NzTekst(q.value(2)),
                     MojModul::NzCeo(q.value(3)), MojModul::NzIznos(q.value(4))};
    return true;
}

bool datum(const ado::ProcedureCall& call, const char* ime, QDate& out)
{
    const QString tekst = call.value(QLatin1String(ime)).toString().trimmed();
    out = QDate::fromString(tekst, QStringLiteral("yyyy-MM-dd"));
    if (out.isValid())
        return true;
    return greska(call.connection, QStringLiteral("Parametar %1 nije ispravan datum: \"%2\".")
                                       .arg(QLatin1String(ime), tekst));
}

bool parametri(const ado::ProcedureCall& call, FakturisanjeOtpremnica& z)
{
    if (!datum(call, "@DatumPar", z.odDatuma) || !datum(call, "@DatumDoPar", z.doDatuma)
        || !datum(call, "@DatumFakture", z.datumFakture))
        return false;
    z.prefiks = call.value(QStringLiteral("@Prefix")).toString().trimmed();
    z.kupac = call.value(QStringLiteral("@Kupac")).toString().trimmed();
    return true;
}

bool odgovor(ado::ProcedureCall& call, const IshodFakturisanja& i, const QVariant& dokument)
{
    if (!call.rows)
        return true;
    return call.select(QStringLiteral("SELECT CAST(? AS INTEGER) AS BrojFaktura, CAST(? AS INTEGER) AS BrojOtpremnica, "
                                      "CAST(? AS VARCHAR(30)) AS Dokument"),
                       {i.brojFaktura, i.brojOtpremnica, dokument});
}

QVariant dokumentOdgovora(const IshodFakturisanja& i)
{
    return i.poslednjaFaktura.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(i.poslednjaFaktura);
}

} // namespace

bool FakturisiOtpremnice(ado::Connection& c, const FakturisanjeOtpremnica& z, IshodFakturisanja& ishod)
{
    ishod = {};
    const Izbor izbor = otpremnice(z);
    const QStringList kolone = kolonePrenosa(c);
    if (kolone.isEmpty())
        return greska(c, QStringLiteral("Tabela stavki faktura nije pronađena."));

    // The invoice engine numbers in the prefix's series; it is handed the
    // connection for that only and lets go of it before it is released.
    Faktura numeracija;
    numeracija.Ini(nullptr, &c, nullptr, nullptr, kTabela);
    struct Pusti
    {
        Faktura& f;
        ~Pusti() { f.Ini(nullptr, nullptr, nullptr, nullptr, kTabela); }
    } pusti{numeracija};

    ado::Transaction tr(c);
    if (!tr.isActive() || !db::lockNumbering(c))
        return false;
    QList<Grupa> lista;
    if (!grupe(c, z, izbor, lista))
        return false;
    QString prefiks = z.prefiks;
    IshodFakturisanja rad;
    for (const Grupa& g : std::as_const(lista))
        if (!fakturisiGrupu(c, numeracija, z, izbor, g, kolone, prefiks, rad)) {
            tr.rollback();
            return false;
        }
    if (!tr.commit())
        return false;
    ishod = rad;
    return true;
}

void registrujFakturisanjeOtpremnica()
{
    ado::ProcedureRegistry::add(QStringLiteral("FakturisiOtpremnice"), [](ado::ProcedureCall& call) {
        FakturisanjeOtpremnica z;
        IshodFakturisanja i;
        bool ok = parametri(call, z);
        if (ok) {
            bool jeBroj = false;
            const int b = call.value(QStringLiteral("@Bonitet")).toString().trimmed().toInt(&jeBroj);
            if (z.kupac.isEmpty() && jeBroj)
                z.bonitet = b;
            ok = FakturisiOtpremnice(call.connection, z, i);
        }
        // The caller reads a failure from the answer itself.
        return odgovor(call, i, ok ? dokumentOdgovora(i) : QVariant(QStringLiteral("greska")));
    });
    ado::ProcedureRegistry::add(QStringLiteral("FakturisiZbirno"), [](ado::ProcedureCall& call) {
        FakturisanjeOtpremnica z;
        z.poProfitnomCentru = true;
        IshodFakturisanja i;
        if (!parametri(call, z) || !FakturisiOtpremnice(call.connection, z, i))
            return false;
        return odgovor(call, i, dokumentOdgovora(i));
    });
}

} // namespace vrk::invoicing
