#include "exchange/transfer/PrenosFaktura.h"

#include "core/settings/IzvozniFolder.h"
#include "db/NumberingLock.h"
#include "db/SirinaTeksta.h"
#include "db/Vrednosti.h"
#include "exchange/transfer/KolonePrenosa.h"
#include "exchange/transfer/KopijaMatica.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/LegacyText.h"
#include "platform/core/Money.h"

#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtCore/QSaveFile>
#include <QtSql/QSqlQuery>

#include <cstdlib>
#include <limits>

namespace vrk::exchange {

namespace {

bool ista(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

int indeks(const QStringList& kolone, const char* ime)
{
    for (int i = 0; i < kolone.size(); ++i)
        if (ista(kolone[i], ime))
            return i;
    return -1;
}

QVariantList red(const ado::Recordset& rs, const QStringList& kolone)
{
    QVariantList r;
    for (const QString& k : kolone)
        r << vrednost(rs, k);
    return r;
}

// A stop of the run: what the user is told.
struct Prekid
{
    QString broj;
    QString opis;
};

Prekid izGreske(const ado::Connection& con, const QString& uvod = QString())
{
    const ado::AdoErrors& e = con.errors();
    const QString broj = e.isEmpty() ? QStringLiteral("-1")
                                     : (e.first().nativeCode.isEmpty() ? e.first().sqlState : e.first().nativeCode);
    return {broj, uvod + con.lastErrorText()};
}

// A service invoice of one line, quantity 1 and no discount, whose header
// amount (an advance's open balance) lies more than 0.1 from its line takes
// the header amount into the line, so that the line and the header agree.
void poravnajJednuStavku(const QStringList& k, QVariantList& v, Money iznos)
{
    const int kol = indeks(k, "Kolicina"), rabat = indeks(k, "Rabat"), saPdv = indeks(k, "CenaSaPdv"),
              cena = indeks(k, "Cena"), stopa = indeks(k, "Stopa"), izn = indeks(k, "Iznos");
    if (kol < 0 || rabat < 0 || saPdv < 0 || cena < 0 || stopa < 0 || izn < 0)
        return;
    const double kolicina = MojModul::NzBroj(v[kol]);
    if (kolicina != 1 || MojModul::NzBroj(v[rabat]) != 0)
        return;
    const Money linija = MojModul::NzIznos(v[saPdv]).multipliedBy(kolicina, 2);
    const Money razlika = iznos - linija;
    if (std::abs(razlika.units()) <= Money::Scale / 10)
        return;
    bool ok = false;
    const Money bezPdv = iznos.dividedBy(Money::fromDouble(1 + MojModul::NzBroj(v[stopa]) / 100), &ok);
    v[saPdv] = QVariant::fromValue(iznos);
    if (ok)
        v[cena] = QVariant::fromValue(bezPdv.rounded(4, Rounding::HalfEven));
    v[izn] = QVariant::fromValue(iznos.multipliedBy(kolicina, 2));
}

const QString kDodata = QStringLiteral("Dodata faktura: ");
const QString kIzmenjena = QStringLiteral("Izmenjena faktura: ");

} // namespace

// The tables of one copy and the columns both sides hold.
struct PrenosFaktura::Tabele
{
    QString zaglavlja;    // Racun0 / RacunU0
    QString stavke;       // Racun / RacunU
    QStringList kZag;     // header columns both hold
    QStringList kSt;      // line columns both hold
};

PrenosFaktura::PrenosFaktura(ado::Connection& izvor, ado::Connection& cilj) : m_izvor(izvor), m_cilj(cilj) {}

void PrenosFaktura::DodajULog(const QString& tekst)
{
    m_log += tekst + QStringLiteral("\r\n");
}

std::optional<qint32> PrenosFaktura::sledeciBroj(const QString& tabela)
{
    QSqlQuery q(m_cilj.database());
    q.setForwardOnly(true);
    if (!m_cilj.select(q, QStringLiteral("SELECT MAX(Broj) FROM %1").arg(tabela)) || !q.next())
        return std::nullopt;
    if (q.value(0).isNull())
        return 1;
    const qint64 n = q.value(0).toLongLong() + 1;
    if (n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(n);
}

std::optional<qint32> PrenosFaktura::BrojFakture()
{
    return sledeciBroj(QStringLiteral("Racun0"));
}

std::optional<qint32> PrenosFaktura::BrojFaktureUsluge()
{
    return sledeciBroj(QStringLiteral("RacunU0"));
}

bool PrenosFaktura::IsMenjano(ado::Recordset& rs, qint64 broj, bool* ok)
{
    if (ok)
        *ok = true;
    QStringList kolone;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString k = rs.field(i).name();
        if (!ista(k, "Broj") && !ista(k, "RedBroj") && !ista(k, "Protokol") && !ista(k, "Knjizeno"))
            kolone << k;
    }
    ado::Recordset cilj;
    if (!cilj.open(QStringLiteral("SELECT * FROM Racun WHERE Broj = ? ORDER BY RedBroj"), m_cilj,
                   ado::CursorType::Static, ado::LockType::ReadOnly, {broj})) {
        if (ok)
            *ok = false;
        return true;
    }
    if (rs.recordCount() != cilj.recordCount())
        return true;
    rs.moveFirst();
    for (; !rs.eof() && !cilj.eof(); rs.moveNext(), cilj.moveNext())
        for (const QString& k : kolone)
            if (razlicito(vrednost(rs, k), vrednost(cilj, k)))
                return true;
    return false;
}

RezultatPrenosa PrenosFaktura::KopirajFakture(const PodesavanjaPrenosa& p)
{
    return kopiraj(p, false);
}

RezultatPrenosa PrenosFaktura::KopirajFaktureUsluge(const PodesavanjaPrenosa& p)
{
    return kopiraj(p, true);
}

RezultatPrenosa PrenosFaktura::kopiraj(const PodesavanjaPrenosa& p, bool usluge)
{
    RezultatPrenosa r;
    m_log = p.pocetak.toString(p.formatDatuma) + QStringLiteral("\r\n");
    m_cilj.clearErrors();
    const auto stani = [&](const Prekid& x) {
        r.ishod = IshodPrenosa::Greska;
        r.brojGreske = x.broj;
        r.greska = x.opis;
        r.greskeCilja = m_cilj.errors();
        return r;
    };

    Tabele t;
    t.zaglavlja = usluge ? QStringLiteral("RacunU0") : QStringLiteral("Racun0");
    t.stavke = usluge ? QStringLiteral("RacunU") : QStringLiteral("Racun");
    const UslovFaktura uslov = usluge ? UslovFaktureUsluge(p.izbor) : UslovFakture(p.izbor);
    const UslovSql upit = upitIzbora(uslov);
    ado::Recordset izbor;
    if (!izbor.open(upit.sql, m_izvor, ado::CursorType::Static, ado::LockType::ReadOnly, upit.vrednosti))
        return stani(izGreske(m_izvor));
    if (izbor.eof()) {
        r.ishod = IshodPrenosa::Prazno;
        return r;
    }
    QHash<qint64, Money> salda;
    if (uslov.otvoreniAvansi && !otvorenaSalda(m_izvor, salda))
        return stani(izGreske(m_izvor));

    t.kZag = zajednickeKolone(m_izvor, m_cilj, t.zaglavlja);
    t.kSt = zajednickeKolone(m_izvor, m_cilj, t.stavke);
    if (indeks(t.kZag, "Broj") < 0 || indeks(t.kZag, "Dokument") < 0 || indeks(t.kSt, "Broj") < 0)
        return stani({QStringLiteral("-1"), QStringLiteral("Tabele %1 i %2 ciljnog knjigovodstva nisu iste kao u "
                                                           "otvorenom knjigovodstvu.")
                                                .arg(t.zaglavlja, t.stavke)});
    const int sirina = db::sirinaTeksta(m_cilj, t.zaglavlja, QStringLiteral("Dokument"));

    ado::Transaction tr(m_cilj);
    if (!tr.isActive() || !db::lockNumbering(m_cilj))
        return stani(izGreske(m_cilj));
    const auto prvi = sledeciBroj(t.zaglavlja);
    if (!prvi)
        return stani(m_cilj.errors().isEmpty()
                         ? Prekid{QStringLiteral("6"), QStringLiteral("Ciljno knjigovodstvo nema slobodnog broja "
                                                                      "fakture (najveći broj je %1).")
                                                           .arg(std::numeric_limits<qint32>::max())}
                         : izGreske(m_cilj));
    qint64 novi = *prvi;

    if (!usluge) {
        QStringList linije;
        if (p.partneri && !KopirajPartnere(m_izvor, m_cilj, uslov, linije))
            return stani(izGreske(m_cilj.errors().isEmpty() ? m_izvor : m_cilj));
        if (p.artikli && !KopirajArtikle(m_izvor, m_cilj, uslov, linije))
            return stani(izGreske(m_cilj.errors().isEmpty() ? m_izvor : m_cilj));
        for (const QString& l : linije)
            DodajULog(l);
    }

    // The target's document numbers, read once.
    QHash<QString, qint64> postoje;
    {
        QSqlQuery q(m_cilj.database());
        q.setForwardOnly(true);
        if (!m_cilj.select(q, QStringLiteral("SELECT Dokument, Broj FROM %1").arg(t.zaglavlja)))
            return stani(izGreske(m_cilj));
        while (q.next())
            if (!q.value(0).isNull() && !postoje.contains(q.value(0).toString()))
                postoje.insert(q.value(0).toString(), q.value(1).toLongLong());
    }

    const qint64 n = izbor.recordCount();
    int i = 0;
    for (izbor.moveFirst(); !izbor.eof(); izbor.moveNext()) {
        ++i;
        if (p.napredak)
            p.napredak(i, int(n));
        const QString izvorniDokument = MojModul::NzTekst(vrednost(izbor, QStringLiteral("Dokument")));
        const QString dokument = p.prefix + izvorniDokument + p.sufix;
        if (sirina > 0 && dokument.size() > sirina)
            return stani({QStringLiteral("-1"), QStringLiteral("Faktura %1: broj dokumenta %2 ne staje u ciljno "
                                                               "knjigovodstvo, %3")
                                                    .arg(izvorniDokument, dokument,
                                                         db::porukaPreduglogTeksta(QStringLiteral("Dokument"), sirina))});
        const qint64 brojIzvora = vrednost(izbor, QStringLiteral("Broj")).toLongLong();
        ado::Recordset stavke;
        if (!stavke.open(QStringLiteral("SELECT * FROM %1 WHERE Broj = ? ORDER BY RedBroj").arg(t.stavke), m_izvor,
                         ado::CursorType::Static, ado::LockType::ReadOnly, {brojIzvora}))
            return stani(izGreske(m_izvor));

        const auto upisiStavke = [&](qint64 broj, const QVariant& knjizeno, const QVariant& protokol,
                                     const std::optional<Money>& iznosZaglavlja) {
            const bool jednaStavka = stavke.recordCount() == 1;
            for (stavke.moveFirst(); !stavke.eof(); stavke.moveNext()) {
                QVariantList v = red(stavke, t.kSt);
                for (int c = 0; c < t.kSt.size(); ++c) {
                    if (ista(t.kSt[c], "Broj"))
                        v[c] = broj;
                    else if (ista(t.kSt[c], "Knjizeno"))
                        v[c] = knjizeno;
                    else if (ista(t.kSt[c], "Protokol"))
                        v[c] = protokol;
                }
                if (iznosZaglavlja && jednaStavka)
                    poravnajJednuStavku(t.kSt, v, *iznosZaglavlja);
                if (!upisiRed(m_cilj, t.stavke, t.kSt, v))
                    return false;
            }
            return true;
        };

        const auto nadjen = postoje.constFind(dokument);
        if (nadjen == postoje.constEnd()) {
            QVariantList v = red(izbor, t.kZag);
            std::optional<Money> iznos;
            if (usluge) {
                iznos = MojModul::NzIznos(vrednost(izbor, QStringLiteral("Iznos")));
                if (uslov.otvoreniAvansi && salda.contains(brojIzvora))
                    iznos = salda.value(brojIzvora);
            }
            for (int c = 0; c < t.kZag.size(); ++c) {
                const QString& k = t.kZag[c];
                if (ista(k, "Broj"))
                    v[c] = novi;
                else if (ista(k, "Dokument"))
                    v[c] = dokument;
                else if (ista(k, "Knjizeno"))
                    v[c] = usluge ? 1 : 0;
                else if (ista(k, "Protokol") || ista(k, "BrojNoCash"))
                    v[c] = 0;
                else if (ista(k, "Iznos") && iznos)
                    v[c] = QVariant::fromValue(*iznos);
            }
            if (!upisiRed(m_cilj, t.zaglavlja, t.kZag, v))
                return stani(izGreske(m_cilj, QStringLiteral("Faktura %1: ").arg(izvorniDokument)));
            DodajULog(kDodata + izvorniDokument);
            postoje.insert(dokument, novi);
            // Goods lines keep the target's default posting key.
            if (!upisiStavke(novi, usluge ? 1 : 0, usluge ? QVariant(0) : QVariant(), iznos))
                return stani(izGreske(m_cilj, QStringLiteral("Faktura %1: ").arg(izvorniDokument)));
            ++novi;
            ++r.novih;
            continue;
        }
        if (usluge)
            continue;   // a service invoice the target holds stays as it is

        // The target's invoice brought up to date.
        const qint64 brojCilja = nadjen.value();
        ado::Recordset staro;
        if (!staro.open(QStringLiteral("SELECT * FROM %1 WHERE Broj = ?").arg(t.zaglavlja), m_cilj,
                        ado::CursorType::Static, ado::LockType::ReadOnly, {brojCilja}) || staro.eof())
            return stani(izGreske(m_cilj));
        QStringList set;
        QVariantList vrednosti;
        bool izmenjena = false;
        for (const QString& k : t.kZag) {
            if (ista(k, "Broj") || ista(k, "Knjizeno") || ista(k, "Protokol") || ista(k, "Dokument"))
                continue;
            const QVariant nova = vrednost(izbor, k);
            if (!razlicito(nova, vrednost(staro, k)))
                continue;
            set << k + QStringLiteral(" = ?");
            vrednosti << nova;
            // A changed location alone is no change of the invoice itself.
            izmenjena = izmenjena || !ista(k, "Objekat");
        }
        bool ok = true;
        const bool stavkeRazlicite = IsMenjano(stavke, brojCilja, &ok);
        if (!ok)
            return stani(izGreske(m_cilj));
        if (stavkeRazlicite) {
            set << QStringLiteral("Knjizeno = ?");
            vrednosti << 0;
            izmenjena = true;
        }
        if (!set.isEmpty()) {
            vrednosti << brojCilja;
            if (!m_cilj.execute(QStringLiteral("UPDATE %1 SET %2 WHERE Broj = ?")
                                    .arg(t.zaglavlja, set.join(QStringLiteral(", "))),
                                vrednosti))
                return stani(izGreske(m_cilj, QStringLiteral("Faktura %1: ").arg(izvorniDokument)));
        }
        if (stavkeRazlicite) {
            if (!m_cilj.execute(QStringLiteral("DELETE FROM %1 WHERE Broj = ?").arg(t.stavke), {brojCilja})
                || !upisiStavke(brojCilja, 0, vrednost(staro, QStringLiteral("Protokol")), std::nullopt))
                return stani(izGreske(m_cilj, QStringLiteral("Faktura %1: ").arg(izvorniDokument)));
        }
        if (izmenjena) {
            DodajULog(kIzmenjena + MojModul::NzTekst(vrednost(staro, QStringLiteral("Dokument"))));
            ++r.izmenjenih;
        }
    }
    if (!tr.commit())
        return stani(izGreske(m_cilj));
    r.ishod = IshodPrenosa::Preneto;
    return r;
}

QString tekstGresaka(const QString& brojGreske, const QString& opis, const ado::AdoErrors& greskeCilja)
{
    QString t = QStringLiteral("Greske : \r");
    int n = 0;
    const auto stavka = [&](const QString& broj, const QString& tekst) {
        t += QStringLiteral("%1. %2  %3\r").arg(++n).arg(broj, tekst);
    };
    stavka(brojGreske, opis);
    for (const ado::AdoError& e : greskeCilja)
        stavka(e.nativeCode.isEmpty() ? e.sqlState : e.nativeCode, e.description);
    return t;
}

QString putanjaLoga()
{
    const QString folder = app::IzvozniFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("prenos.log"));
}

bool ZapisiLog(const QString& putanja, const QString& tekstLoga, QString* why)
{
    QSaveFile f(putanja);
    if (putanja.isEmpty() || !f.open(QIODevice::WriteOnly)
        || f.write(encodeCp1250(QStringLiteral("Pocetak prenosa\r\n") + tekstLoga)) < 0 || !f.commit()) {
        if (why)
            *why = QStringLiteral("Dnevnik prenosa %1 nije moguće upisati: %2")
                       .arg(QDir::toNativeSeparators(putanja), f.errorString());
        return false;
    }
    return true;
}

} // namespace vrk::exchange
