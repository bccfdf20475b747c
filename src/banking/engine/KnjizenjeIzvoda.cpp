/*
 * Takes a statement that has been read through its checks and questions into a posted order.
 * KnjiziIzvod settles the statement's account, warns about gaps and lines without an account, has
 * an order type chosen, rebuilds the lines and opens the posting dialog. It then asks the database
 * whether an order appeared, and only if so are the type and the rules remembered and the file
 * archived. Writing giro accounts to the chart and the partners is a separate step in one
 * transaction. Lookups clear the connection's errors after a failed read, because that step judges
 * its writes by the connection's last error.
 */
#include "banking/engine/KnjizenjeIzvoda.h"

#include "banking/engine/Banke.h"
#include "banking/engine/EBankaBaza.h"
#include "banking/engine/FolderIzvoda.h"
#include "banking/engine/IzvodEBanke.h"
#include "core/registry/Forme.h"
#include "core/schema/Konta.h"
#include "db/ErrorReport.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/modPorukeSr.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtSql/QSqlQuery>
#include <cmath>

namespace vrk::banking {

namespace {

const QString kNl = QStringLiteral("\r\n");
const QString kNaslov = QStringLiteral("V-adizu");

// The first value of a one-parameter lookup on the chart, trimmed.
std::optional<QString> izKontnogPlana(ado::Connection& con, const QString& kolona, const QString& konto)
{
    // The column name becomes part of the SQL, as a parameter cannot stand for a column. Callers
    // must pass a fixed name, never text the user typed.
    Komanda k = NovaKomanda(con, QStringLiteral("SELECT %1 FROM KontniPlan WHERE Konto = ?").arg(kolona));
    DodajParametar(k, konto.trimmed(), 10);
    QSqlQuery q;
    // Three outcomes are kept apart: nullopt when the query failed, an empty string when there is
    // no such row or its value is empty, and otherwise the value. PostojiKonto and UpisiZiroRacune
    // depend on the first differing from the second.
    if (!k.otvori(q)) {
        con.clearErrors();
        return std::nullopt;
    }
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

int poruka(const QString& tekst, int dugmad)
{
    return modPorukeSr::PrikaziPorukuSr(tekst, dugmad, kNaslov);
}

// Decides where UpisiZiroRacune puts a line's giro account: for these accounts it belongs to the
// partner, for others to the chart row. The comparison is exact, so the argument must already be
// trimmed.
bool jeKontoPartnera(const QString& konto)
{
    const app::Konta& k = app::konta();
    return konto == k.KontoDobavljaci || konto == k.KontoKupci || konto == k.KontoKupcizaUsluge;
}

void prijavi(const QString& izvor, const QString& opis, const ado::Connection* con = nullptr)
{
    MojModul::PrijaviGresku(izvor, 0, opis, true, false, con);
}

} // namespace

// ---------------------------------------------------------------- own account

bool PostojiKonto(ado::Connection& con, const QString& konto)
{
    if (konto.trimmed().isEmpty())
        return false;
    const auto k = izKontnogPlana(con, QStringLiteral("Konto"), konto);
    // A chart that cannot be read does not stop the posting.
    return !k || !k->isEmpty();
}

QString NazivKonta(ado::Connection& con, const QString& konto)
{
    return izKontnogPlana(con, QStringLiteral("Opis"), konto).value_or(QString());
}

QString ZiroRacunKonta(ado::Connection& con, const QString& konto)
{
    // An unreadable chart and an unset giro account both come back empty here. UpisiZiroRacune has
    // to tell them apart and therefore calls izKontnogPlana itself.
    return izKontnogPlana(con, QStringLiteral("ZiroRacun"), konto).value_or(QString());
}

bool PrebaciRacunNaKonto(ado::Connection& con, const QString& racun, const QString& konto)
{
    // Overwrites whatever giro account the chart row holds, so callers settle first that this is
    // wanted: IzaberiKontoZiro comes here when the number is the same in another notation or the
    // user said yes.
    Komanda k = NovaKomanda(con, QStringLiteral("UPDATE KontniPlan SET ZiroRacun = ? WHERE Konto = ?"));
    DodajParametar(k, racun, 20);
    DodajParametar(k, konto.trimmed(), 10);
    if (k.izvrsi())
        return true;
    prijavi(QStringLiteral("PrebaciRacunNaKonto"), con.lastErrorText(), &con);
    con.clearErrors();
    return false;
}

StanjeKonta PrikaziKontoIzvoda(ado::Connection& con, const QString& tekst, bool izvodPrikazan)
{
    StanjeKonta s;
    const QString k = tekst.trimmed();
    // With no statement shown the default state goes back, so an empty field is not marked red
    // before there is anything to post.
    if (!izvodPrikazan)
        return s;
    if (k.isEmpty()) {
        s.crveno = true;
        s.natpis = QStringLiteral("nije izabran – F6");
    } else if (PostojiKonto(con, k)) {
        s.natpis = NazivKonta(con, k);
    } else {
        s.crveno = true;
        s.natpis = QStringLiteral("ne postoji – F6");
    }
    return s;
}

// ---------------------------------------------------------------- earlier postings

int ZadnjiProknjizeniIzvod(ado::Connection& con, const QString& konto, qint64 broj, QString* nalog)
{
    int zadnji = 0;
    QString n;
    // Cleared before the first return, so the caller never keeps an order number from an earlier
    // call when 0 comes back.
    if (nalog)
        nalog->clear();
    if (konto.trimmed().isEmpty())
        return 0;
    // Both tables feed one maximum. On equal numbers the first one found stays, so the order
    // number from Nalog wins over the one from Promet.
    for (const QString& tabela : {QStringLiteral("Nalog"), QStringLiteral("Promet")}) {
        Komanda k = NovaKomanda(con, QStringLiteral("SELECT Izvod, Nalog FROM %1 WHERE Konto = ? AND Izvod IS NOT "
                                                    "NULL AND Izvod <> ''")
                                         .arg(tabela));
        DodajParametar(k, konto, 10);
        QSqlQuery q;
        if (!k.otvori(q)) {
            con.clearErrors();
            return 0;
        }
        while (q.next()) {
            // Izvod is read as text, and text that is not a number converts to 0, which never
            // beats zadnji. The statement being posted is left out: with 12, 14 and 15 in the
            // tables and broj 15, the result is 14.
            const qint64 i = std::llround(q.value(0).toString().trimmed().toDouble());
            if (i != broj && i > zadnji) {
                zadnji = int(i);
                n = q.value(1).toString().trimmed();
            }
        }
    }
    if (nalog)
        *nalog = n;
    return zadnji;
}

QString NadjiNalogUTabeli(ado::Connection& con, const QString& tabela, const QString& konto, qint64 broj)
{
    // The table name goes into the SQL text, so only these three names are let through; any other
    // gives an empty result without a query.
    static const QStringList tabele = {QStringLiteral("Nalog"), QStringLiteral("Promet"), QStringLiteral("tPromet")};
    if (!tabele.contains(tabela))
        return {};
    Komanda k = NovaKomanda(con, QStringLiteral("SELECT Nalog FROM %1 WHERE Konto = ? AND Izvod = ?").arg(tabela));
    DodajParametar(k, konto, 10);
    DodajParametar(k, QString::number(broj), 10);
    QSqlQuery q;
    if (!k.otvori(q)) {
        con.clearErrors();
        return {};
    }
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

QString NadjiProknjizenNalog(ado::Connection& con, const QString& konto, qint64 broj)
{
    const QString k = konto.trimmed();
    if (k.isEmpty() || broj == 0)
        return {};
    // The first table that knows the statement decides, and the later ones are not asked.
    for (const QString& t : {QStringLiteral("Nalog"), QStringLiteral("Promet"), QStringLiteral("tPromet")}) {
        const QString n = NadjiNalogUTabeli(con, t, k, broj);
        if (!n.isEmpty())
            return n;
    }
    return {};
}

QString NadjiNalogIzvoda(ado::Connection& con, const QString& konto, qint64 broj, const QDateTime& od)
{
    // The time limit separates an order written by the posting just made from an older one with
    // the same statement number, which would otherwise pass for success.
    Komanda k = NovaKomanda(con, QStringLiteral("SELECT Nalog FROM Nalog WHERE Konto = ? AND Izvod = ? AND "
                                                "DatumDnevnika >= ?"));
    DodajParametar(k, konto, 10);
    DodajParametar(k, QString::number(broj), 10);
    k.parametri << od;
    QSqlQuery q;
    if (!k.otvori(q)) {
        con.clearErrors();
        // Only a failed query falls back to the search without a time. A query that runs and finds
        // nothing gives an empty string, which KnjiziIzvod takes as not posted.
        return NadjiProknjizenNalog(con, konto, broj);
    }
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

QDateTime VrijemeBaze(ado::Connection& con)
{
    QSqlQuery q;
    const QString sql = JeAccessBaza(con) ? QStringLiteral("SELECT datetime('now', 'localtime')")
                                          : QStringLiteral("SELECT LOCALTIMESTAMP(0)");
    if (con.select(q, sql) && q.next()) {
        const QVariant v = q.value(0);
        // SQLite's datetime returns text such as "2024-05-06 10:00:05", which is parsed here; a
        // driver that delivers a real date-time is taken as it is. If neither gives a valid time,
        // the workstation's clock serves below.
        QDateTime t = v.typeId() == QMetaType::QDateTime
                          ? v.toDateTime()
                          : QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (t.isValid())
            return t;
    }
    con.clearErrors();
    return QDateTime::currentDateTime();
}

QString PorukaPraznine(const QString& konto, int zadnji, qint64 broj)
{
    // With nothing posted before, no gap can be told. With 14 as the last, 15 gives no message, 16
    // reports that 15 is not posted, and 18 reports 15 to 17. A number below the last one is no
    // gap either.
    if (zadnji <= 0 || broj <= zadnji + 1)
        return {};
    QString t = QStringLiteral("Zadnji proknjiženi izvod za konto ") + konto + QStringLiteral(" je br. ")
                + QString::number(zadnji) + QStringLiteral(", a ovo je br. ") + QString::number(broj) + u'.' + kNl;
    if (broj == zadnji + 2)
        t += QStringLiteral("Izvod br. ") + QString::number(zadnji + 1) + QStringLiteral(" nije proknjižen.");
    else
        t += QStringLiteral("Izvodi br. ") + QString::number(zadnji + 1) + QStringLiteral(" do ")
             + QString::number(broj - 1) + QStringLiteral(" nisu proknjiženi.");
    return t + kNl + kNl + QStringLiteral("Da li ipak želite da knjižite?");
}

QString FrazaBezKonta(int broj)
{
    // Serbian number agreement goes by the last digit, except in the teens: 1 and 21 take the
    // first form, 2 to 4 and 22 the second, while 11, 12 to 14 and 5 take the third.
    const int d = broj % 10;
    const int dd = broj % 100;
    if (d == 1 && dd != 11)
        return QStringLiteral(" stavka nema konto i biće proknjižena na 0000.");
    if (d >= 2 && d <= 4 && (dd < 12 || dd > 14))
        return QStringLiteral(" stavke nemaju konto i biće proknjižene na 0000.");
    return QStringLiteral(" stavki nema konto i biće proknjižene na 0000.");
}

void ArhivirajProknjizen(const QString& fajl)
{
    const QFileInfo fi(fajl);
    if (fi.suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) != 0 || !fi.exists())
        return;
    // Only a file lying directly in the statements folder is moved; one opened from elsewhere
    // stays where the user keeps it.
    const QString folder = SkiniKosuCrtu(FolderIzvoda());
    if (QDir::cleanPath(fi.absolutePath()).compare(QDir::cleanPath(folder), Qt::CaseInsensitive) != 0)
        return;
    const QString cilj = folder + QStringLiteral("/Proknjizeni");
    const QString novi = cilj + u'/' + fi.fileName();
    // QFile::rename does not overwrite, so an archived file of the same name is removed first. A
    // failure at any link is reported only, because the posting is already done and must stand.
    if (!QDir().mkpath(cilj) || (QFile::exists(novi) && !QFile::remove(novi)) || !QFile::rename(fajl, novi))
        prijavi(QStringLiteral("ArhivirajProknjizen"),
                QStringLiteral("Izvod ") + fajl + QStringLiteral(" nije premješten u ") + cilj);
}

// ---------------------------------------------------------------- posting

std::function<bool()>& KnjizenjeIzvoda::kvarUpisaZaTest()
{
    // One function object for the whole run, returned by reference so that it can be assigned.
    // While it is empty nothing changes; when set and returning false, UpisiZiroRacune behaves as
    // if a write had failed and rolls back.
    static std::function<bool()> f;
    return f;
}

KnjizenjeIzvoda::KnjizenjeIzvoda(ado::Connection& con, IzvodEBanke& izvod) : m_con(con), m_iz(izvod), m_vrste(con)
{
    // The default way to pick an account, held in a member so that it can be replaced. It
    // remembers the chart form it got and hands it to the next opening, and it captures this, so
    // it must not outlive the object.
    izaberiKonto = [this]() {
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmKontniPlan"),
                                              {QVariant(), QVariant::fromValue<void*>(nullptr),
                                               QVariant::fromValue<QObject*>(m_kontniPlan.data())},
                                              true);
        if (i.forma)
            m_kontniPlan = i.forma;
        return i.tekst.trimmed();
    };
}

void KnjizenjeIzvoda::ProvjeriTabele()
{
    m_vrste.ProvjeriTabeluRacuna();
    m_vrste.ProvjeriKolonuZiroRacun();
}

QString KnjizenjeIzvoda::racun() const
{
    return m_iz.imaIzvod() ? m_iz.rsIzvod0()->value(QStringLiteral("ZiroRacun")).toString().trimmed() : QString();
}

QString KnjizenjeIzvoda::vezaniRacun() const
{
    // Empty when the chart of order types has no giro column. IzaberiVrstuZaIzvod then skips its
    // comparisons with the account a type is bound to.
    return m_vrste.kolonaPostoji() ? VrsteNalogaIzvoda::NormalizujRacun(racun()) : QString();
}

QString KnjizenjeIzvoda::IzaberiKontoZiro(const QString& z)
{
    if (!IzvodEBanke::JeZiroRacun(z))
        return {};
    if (poruka(QStringLiteral("Račun ") + z + NazivBankeUZagradi(z)
                   + QStringLiteral(" nije vezan ni za jedan konto ove firme.") + kNl + kNl
                   + QStringLiteral("Izaberite konto žiro računa."),
               MsgOkCancel | MsgInformation)
        != MsgOk)
        return {};
    const QString k = izaberiKonto ? izaberiKonto().trimmed() : QString();
    if (k.isEmpty())
        return {};
    // The WHERE clause takes the account only if it has no giro account yet, so check and write
    // are one statement. The row count tells the outcome: more than 0 means linked, 0 means that
    // the row holds something already or was not found.
    Komanda u = NovaKomanda(m_con, QStringLiteral("UPDATE KontniPlan SET ZiroRacun = ? WHERE Konto = ? AND "
                                                  "(ZiroRacun IS NULL OR ZiroRacun = '')"));
    DodajParametar(u, z, 20);
    DodajParametar(u, k, 10);
    qint64 redova = 0;
    if (!u.izvrsi(&redova)) {
        prijavi(QStringLiteral("IzaberiKontoZiro"), m_con.lastErrorText(), &m_con);
        m_con.clearErrors();
        // The link could not be saved, but the user's choice still holds for this statement.
        return k;
    }
    if (redova > 0)
        return k;
    const QString s = ZiroRacunKonta(m_con, k);
    const QString n = VrsteNalogaIzvoda::NormalizujRacun(z);
    // The same number in another notation is no conflict, so it is rewritten as the statement has
    // it without asking.
    if (!n.isEmpty() && VrsteNalogaIzvoda::NormalizujRacun(s) == n) {
        PrebaciRacunNaKonto(m_con, z, k);
        return k;
    }
    // Both answers end in the chosen account; they differ only in whether the chart link moves. No
    // is the default button, since Yes takes the link away from the earlier giro account.
    if (poruka(QStringLiteral("Konto ") + k + QStringLiteral(" je vezan za račun ") + s + u'.' + kNl
                   + QStringLiteral("Da li da od sada konto ") + k + QStringLiteral(" važi za račun ") + z
                   + QStringLiteral("?") + kNl + kNl + QStringLiteral("Da – račun ") + s
                   + QStringLiteral(" više neće biti vezan ni za jedan konto.") + kNl
                   + QStringLiteral("Ne – izvod se knjiži na konto ") + k + QStringLiteral(" samo ovaj put."),
               MsgYesNo | MsgQuestion | MsgDefaultButton2)
        == MsgYes)
        PrebaciRacunNaKonto(m_con, z, k);
    return k;
}

QString KnjizenjeIzvoda::otvoriDijalog(const QString& tekst, qint64 broj, int prijedlog, const QString& zadnji)
{
    const QString r = racun();
    const app::Ishod i = app::otvoriFormu(QStringLiteral("frmEBankaVrsta"),
                                          {tekst, NazivBanke(r), OznakaBanke(r), broj, prijedlog, zadnji,
                                           vezaniRacun()},
                                          true);
    // A cancelled dialog gives an empty text, which callers turn into 0 with toInt; 0 stands for
    // no type throughout these methods.
    return i.uspeh ? i.tekst : QString();
}

int KnjizenjeIzvoda::IzaberiVrstuZaIzvod(const QString& konto, qint64 broj, int zadnji, const QString& nalogZadnjeg)
{
    const QString r = racun();
    const QString normalni = VrsteNalogaIzvoda::NormalizujRacun(r);
    const QString vezani = vezaniRacun();
    const QString banka = NazivBankeUZagradi(r);
    m_vrste.setRacunIzvoda(r);
    int t = m_vrste.ZapamcenaVrsta(normalni);

    QString zadnjiTekst;
    if (zadnji <= 0)
        zadnjiTekst = QStringLiteral("Sa ovog računa nema drugih proknjiženih izvoda u ovoj godini.");
    else
        zadnjiTekst = QStringLiteral("Zadnji proknjiženi izvod sa ovog računa: br. ") + QString::number(zadnji)
                      + (nalogZadnjeg.isEmpty() ? QString() : QStringLiteral(" (nalog ") + nalogZadnjeg + u')')
                      + u'.';
    QString tekst = QStringLiteral("Izvodi računa ") + r + banka + QStringLiteral(" još nisu knjiženi kroz E-banku.")
                    + kNl
                    + QStringLiteral("Izaberite vrstu naloga. Program će je zapamtiti za ovaj račun "
                                     "(Finansijsko > Vrste promena).");
    // A remembered type is tried silently. The dialog opens only when none is remembered or a pass
    // below has refused the type.
    bool pitaj = t == 0;
    for (int pokusaj = 0; pokusaj < 3; ++pokusaj) {
        if (pitaj) {
            if (t == 0) {
                // The proposal comes from the type used most for this account and, failing that,
                // from the bank's name.
                t = m_vrste.NajcescaVrstaZaKonto(konto);
                if (t == 0)
                    t = m_vrste.VrstaPoNazivuBanke(KljucBanke(r));
            }
            // A proposal already bound to another giro account is dropped, so the dialog does not
            // suggest a type that belongs to a different account.
            if (!vezani.isEmpty() && t > 0) {
                const QString rv = m_vrste.RacunVrste(t);
                if (!rv.isEmpty() && rv != vezani)
                    t = 0;
            }
            t = otvoriDijalog(tekst, broj, t, zadnjiTekst).toInt();
            if (t == 0)
                return 0;
            const int m = m_vrste.NajcescaVrstaZaKonto(konto);
            // Choosing something other than the account's usual type has to be confirmed, but only
            // if the usual type could serve this giro account: it is unbound, bound to this very
            // account, or bindings are not kept.
            if (m > 0 && m != t) {
                const QString rm = m_vrste.RacunVrste(m);
                if ((vezani.isEmpty() || rm.isEmpty() || rm == vezani)
                    && !m_vrste.PotvrdiPromjenuVrste(normalni, m, t, kNaslov))
                    return 0;
            }
        }
        QString prefiks;
        int duzina = 0;
        // Without a prefix and a length no order number can be formed, so there is nothing to test
        // for a clash and the type is accepted.
        if (!m_vrste.OznakaIDuzinaVrste(t, prefiks, duzina))
            return t;
        const QString razlog = m_vrste.ProvjeriVrstuZaIzvod(t, vezani, broj);
        if (!razlog.isEmpty()) {
            poruka(razlog, MsgOkOnly | MsgExclamation);
            tekst = QStringLiteral("Vrsta naloga ") + QString::number(t)
                    + QStringLiteral(" ne može za ovaj izvod (vidi poruku).") + kNl
                    + QStringLiteral("Izaberite drugu vrstu naloga za račun ") + r + banka + u'.';
        } else {
            // The order number follows from the type and the statement number, so two accounts
            // sharing a type can meet in one order. KontoIzvodaUNalogu names the other account in
            // that case, and the type is refused, since posting would delete that account's
            // statement from the order.
            const QString o = VrsteNalogaIzvoda::BrojNalogaZaIzvod(prefiks, duzina, broj);
            const QString j = m_vrste.KontoIzvodaUNalogu(o, konto);
            if (j.isEmpty())
                return t;
            poruka(QStringLiteral("Nalog ") + o + QStringLiteral(" već sadrži izvod sa konta ") + j + u'.' + kNl
                       + QStringLiteral("Kad bi se ovaj izvod proknjižio u isti nalog, izvod sa konta ") + j
                       + QStringLiteral(" bio bi obrisan iz naloga.") + kNl + kNl
                       + QStringLiteral("Izaberite drugu vrstu naloga za račun ") + r + u'.',
                   MsgOkOnly | MsgExclamation);
            tekst = QStringLiteral("Nalog ") + o + QStringLiteral(" je zauzet izvodom sa konta ") + j + u'.' + kNl
                    + QStringLiteral("Izaberite drugu vrstu naloga za račun ") + r + banka + u'.';
        }
        // The refused type stays in t as the next proposal, and the new text explains the refusal.
        // After three refused passes the method gives up with 0 and nothing is posted.
        pitaj = true;
    }
    return 0;
}

void KnjizenjeIzvoda::PromijeniVrstuNaloga(const QString& kontoTekst)
{
    if (!m_iz.imaIzvod())
        return;
    const QString r = racun();
    const QString normalni = VrsteNalogaIzvoda::NormalizujRacun(r);
    const QString banka = NazivBankeUZagradi(r);
    // The type is remembered under the normalised account, so without one there is no key to save
    // it by.
    if (normalni.isEmpty()) {
        poruka(QStringLiteral("Račun izvoda (") + r
                   + QStringLiteral(") nije prepoznat, pa se vrsta naloga ne može vezati za njega."),
               MsgOkOnly | MsgExclamation);
        return;
    }
    const QString k = kontoTekst.trimmed();
    const qint64 n = m_iz.rsIzvod0()->value(QStringLiteral("Izvod")).toLongLong();
    m_vrste.setRacunIzvoda(r);
    const int s = m_vrste.ZapamcenaVrsta(normalni);
    int p = s;
    if (p == 0 && !k.isEmpty())
        p = m_vrste.NajcescaVrstaZaKonto(k);
    if (p == 0)
        p = m_vrste.VrstaPoNazivuBanke(KljucBanke(r));
    // Only a guessed type is dropped for being bound to another account; the remembered one, where
    // p equals s, is shown as it is.
    if (p > 0 && p != s && m_vrste.kolonaPostoji()) {
        const QString rv = m_vrste.RacunVrste(p);
        if (!rv.isEmpty() && rv != normalni)
            p = 0;
    }
    QString tekst = QStringLiteral("Vrsta naloga za izvode računa ") + r + banka + u'.' + kNl;
    if (s > 0) {
        QString prefiks;
        int duzina = 0;
        m_vrste.OznakaIDuzinaVrste(s, prefiks, duzina);
        tekst += QStringLiteral("Sada: vrsta ") + QString::number(s)
                 + (prefiks.isEmpty() ? QString() : QStringLiteral(" (") + prefiks + u')') + QStringLiteral(". ");
    } else {
        tekst += QStringLiteral("Vrsta još nije izabrana. ");
    }
    tekst += QStringLiteral("Izbor važi od sljedećeg knjiženja; proknjiženi izvodi ostaju u svojim nalozima.");
    const int c = otvoriDijalog(tekst, n, p, QString()).toInt();
    // Saved only when something was chosen, it differs from the remembered type and the user
    // confirms. Cancelling gives 0 and leaves the old choice.
    if (c != 0 && c != s && m_vrste.PotvrdiPromjenuVrste(normalni, s, c, kNaslov))
        m_vrste.ZapamtiVrstu(normalni, c);
}

QString KnjizenjeIzvoda::PrikaziVrstuNaDugmetu()
{
    const QString osnovni = QStringLiteral("&Vrsta naloga");
    if (!m_iz.imaIzvod())
        return osnovni;
    m_vrste.setRacunIzvoda(racun());
    const int t = m_vrste.ZapamcenaVrsta(VrsteNalogaIzvoda::NormalizujRacun(racun()));
    // The second line of the caption shows the state: a note while no type is remembered, else the
    // type's number, followed by its prefix if it has one.
    if (t <= 0)
        return osnovni + u'\n' + QStringLiteral("(nije izabrana)");
    QString prefiks;
    int duzina = 0;
    m_vrste.OznakaIDuzinaVrste(t, prefiks, duzina);
    return osnovni + u'\n' + QString::number(t)
           + (prefiks.isEmpty() ? QString() : QStringLiteral("  ·  ") + prefiks);
}

bool KnjizenjeIzvoda::UpisiZiroRacune(bool posle)
{
    // Only what goes wrong here decides whether the writes stay.
    m_con.clearErrors();
    // The chart's accounts that take the statement's bank account: asked
    // about before the transaction begins, so that nobody waits on the chart
    // while the user answers.  A later line of the same account is asked
    // against what the answers before it leave in the chart.
    QList<QPair<QString, QString>> uKontniPlan;
    if (!posle) {
        QHash<QString, QString> posleOdgovora;
        for (int r = 0; r < m_iz.brojStavki(); ++r) {
            const QString a = m_iz.tekst(r, IzvodEBanke::kKonto).trimmed();
            const QString z = m_iz.tekst(r, IzvodEBanke::kZiroRacun).trimmed();
            // Collective accounts are left out here and in the partner pass, because such a giro
            // account does not identify one payer.
            if (!IzvodEBanke::JeZiroRacun(z) || m_iz.JeZbirnaStavka(r))
                continue;
            if (a == QLatin1String("9999") || a.isEmpty() || jeKontoPartnera(a))
                continue;
            QString s;
            if (const auto i = posleOdgovora.constFind(a); i != posleOdgovora.cend()) {
                s = *i;
            } else {
                const auto u = izKontnogPlana(m_con, QStringLiteral("ZiroRacun"), a);
                // The lookup gives an empty text for a missing row too. Without PostojiKonto an
                // account not in the chart would look like one with no giro account and be queued
                // for an update.
                if (!u || !PostojiKonto(m_con, a))
                    continue;
                s = *u;
            }
            // An empty chart value is filled without a question, an equal one needs nothing, a
            // different one is asked about. If an account starts empty and its lines carry X and
            // then Y, X is queued silently and the user is asked about Y, since s is X by then.
            if (s.isEmpty()
                || (s != z
                    && poruka(QStringLiteral("Promijenjena je veza između konta ") + a + QStringLiteral(" i žiro računa ")
                                  + z + kNl + QStringLiteral("Želite li da ažurirate žiro račun u kontnom planu?"),
                              MsgYesNo | MsgQuestion)
                           == MsgYes)) {
                uKontniPlan << qMakePair(a, z);
                s = z;
            }
            posleOdgovora.insert(a, s);
        }
        // Failed reads of the question pass must not count as failed writes: the partner loop
        // below stops, and the transaction rolls back, on any error left on the connection.
        m_con.clearErrors();
    }
    ado::Transaction tx(m_con);
    for (const auto& [a, z] : uKontniPlan) {
        Komanda u = NovaKomanda(m_con, QStringLiteral("UPDATE KontniPlan SET ZiroRacun = ? WHERE Konto = ?"));
        DodajParametar(u, z, 20);
        DodajParametar(u, a, 10);
        // Leaving the loop is enough: the error stays on the connection, so the partner loop does
        // not start and the check after it rolls back.
        if (!u.izvrsi())
            break;
    }
    // A partner object of its own: it takes each account as it writes it,
    // and one that a rolled-back write left holding an account the database
    // does not keep goes with it.
    const std::unique_ptr<master::Partner> vlastiti = master::Partner::napravi();
    master::Partner* partner = vlastiti.get();
    for (int r = 0; r < m_iz.brojStavki() && m_con.lastErrorKind() == ado::ErrorKind::None; ++r) {
        const QString a = m_iz.tekst(r, IzvodEBanke::kKonto).trimmed();
        const QString z = m_iz.tekst(r, IzvodEBanke::kZiroRacun).trimmed();
        if (!IzvodEBanke::JeZiroRacun(z) || m_iz.JeZbirnaStavka(r))
            continue;
        if (a == QLatin1String("9999") || a.isEmpty() || !jeKontoPartnera(a))
            continue;
        const QString p = m_iz.tekst(r, IzvodEBanke::kPartner).trimmed();
        if (p.isEmpty() || !partner)
            continue;
        partner->setPartner(p);
        // An empty name means the partner was not found, so nothing is written for it. Giro
        // accounts beginning with 9 are not given to partners at all.
        if (partner->NazivPartnera().isEmpty() || z.startsWith(u'9'))
            continue;
        // With posle only a partner without a giro account gets one; without it the statement's
        // account replaces the one held.
        if (partner->ZiroRacun().isEmpty() || !posle)
            partner->setZiroRacun(z);
    }
    const bool kvar = kvarUpisaZaTest() && !kvarUpisaZaTest()();
    // The order matters: commit is tried only when neither the test hook nor an earlier write
    // reported a failure.
    if (kvar || m_con.lastErrorKind() != ado::ErrorKind::None || !tx.commit()) {
        // The error text is taken before the rollback, so the report describes the failed write.
        const QString opis = kvar ? QStringLiteral("Žiro računi nisu upisani.") : m_con.lastErrorText();
        tx.rollback();
        prijavi(QStringLiteral("UpisiZiroRacune"), opis, &m_con);
        m_con.clearErrors();
        return false;
    }
    // The run's shared partner object reads the accounts now kept.
    if (master::Partner* deljeni = master::cPartner()) {
        // Refresh is followed by setPartner so that the shared object stands on the same partner
        // as before, for whoever is using it.
        const QString drzan = deljeni->partner();
        deljeni->Refresh(drzan);
        if (!drzan.isEmpty())
            deljeni->setPartner(drzan);
    }
    return true;
}

KnjizenjeIzvoda::Rezultat KnjizenjeIzvoda::KnjiziIzvod(const QString& kontoTekst, const QString& fajl)
{
    Rezultat rez;
    if (!m_iz.imaIzvod())
        return rez;
    ado::Recordset& z = *m_iz.rsIzvod0();
    z.moveFirst();
    const QString t = kontoTekst.trimmed();
    // The account in the window wins over the one read with the statement. It must be in the
    // header row before the dialog opens, because the dialog receives that recordset and not the
    // text.
    if (t != z.value(QStringLiteral("Konto")).toString().trimmed()) {
        z.setValue(QStringLiteral("Konto"), t);
        if (!z.update()) {
            poruka(QStringLiteral("Konto žiro računa nije upisan u izvod, pa izvod nije proknjižen.") + kNl
                       + m_con.lastErrorText(),
                   MsgOkOnly | MsgExclamation);
            return rez;
        }
    }
    const QString k = z.value(QStringLiteral("Konto")).toString().trimmed();
    if (!PostojiKonto(m_con, k)) {
        poruka(QStringLiteral("Konto žiro računa ")
                   + (k.isEmpty() ? QStringLiteral("nije izabran")
                                  : k + QStringLiteral(" ne postoji u kontnom planu ove firme"))
                   + QStringLiteral(", pa izvod nije proknjižen.") + kNl + kNl
                   + QStringLiteral("Polje „Konto žiro računa” je gore desno, pored dugmeta „Knjiži izvod”, i označeno "
                                    "je crvenom bojom.")
                   + kNl
                   + QStringLiteral("Stanite na njega i pritisnite F6 da izaberete konto, ili prvo otvorite konto u "
                                    "kontnom planu."),
               MsgOkOnly | MsgExclamation);
        rez.fokusNaKonto = true;
        return rez;
    }
    const qint64 n = z.value(QStringLiteral("Izvod")).toLongLong();
    QString q;
    // q receives the order of the last posted statement and goes on to IzaberiVrstuZaIzvod, which
    // shows it in the dialog.
    const int zadnji = ZadnjiProknjizeniIzvod(m_con, k, n, &q);
    const QString praznina = PorukaPraznine(k, zadnji, n);
    if (!praznina.isEmpty() && poruka(praznina, MsgYesNo | MsgQuestion | MsgDefaultButton2) != MsgYes)
        return rez;
    int bez = 0;
    for (int r = 0; r < m_iz.brojStavki(); ++r) {
        const QString a = m_iz.tekst(r, IzvodEBanke::kKonto).trimmed();
        // Empty and "0000" count alike, since ObnoviStavke turns an empty account into "0000".
        if (a.isEmpty() || a == QLatin1String("0000"))
            ++bez;
    }
    if (bez > 0
        && poruka(QString::number(bez) + FrazaBezKonta(bez) + kNl + kNl + QStringLiteral("Da li ipak želite da knjižite?"),
                  MsgYesNo | MsgQuestion | MsgDefaultButton2)
               != MsgYes)
        return rez;
    const int vrsta = IzaberiVrstuZaIzvod(k, n, zadnji, q);
    if (vrsta == 0)
        return rez;
    // The lines are rebuilt from the grid only after the last question, so a cancelled posting
    // leaves rsStavke untouched, while a confirmed one carries the user's corrections.
    if (!m_iz.ObnoviStavke()) {
        MojModul::PrijaviGresku(QStringLiteral("KnjiziIzvod"), 0, QStringLiteral("Stavke izvoda nisu pripremljene."),
                                true, true);
        return rez;
    }
    // The lines take their time from the database's clock, which a
    // workstation's own clock may not agree with.
    const QDateTime od = VrijemeBaze(m_con).addSecs(-2);
    // The recordsets travel as bare pointers and stay owned by m_iz, so the statement must not be
    // reset while the dialog is open. The dialog's result is not used; the search below decides
    // whether the posting happened.
    app::otvoriFormu(QStringLiteral("frmBlagajnaFin.PrikazIzvod"),
                     {QVariant::fromValue<void*>(m_iz.rsIzvod0()), QVariant::fromValue<void*>(m_iz.rsStavke()),
                      QString::number(vrsta)},
                     true);
    const QString o = NadjiNalogIzvoda(m_con, k, n, od);
    // No order found means the user gave up or the posting failed, so nothing is learned and the
    // file stays where it is.
    if (o.isEmpty())
        return rez;

    m_vrste.setRacunIzvoda(racun());
    // The type is learned from the order that was really made, not from the number passed to the
    // dialog.
    m_vrste.ZapamtiVrstuIzNaloga(k, o);
    const QList<StavkaIzvoda> stavke = m_iz.ZaUcenje();
    m_iz.pravila().setRacunIzvoda(racun());
    m_iz.pravila().SnimiPravila(stavke);
    m_iz.pravila().SnimiKontaPoRacunu(stavke);
    // The payers' giro accounts reach the partners only when the user asks
    // for it with "Upiši žiro račune": a posting changes no partner.
    ArhivirajProknjizen(fajl);

    rez.proknjizen = true;
    rez.nalog = o;
    rez.status = QStringLiteral("Proknjižen u nalog ") + o + u'.';
    // Whether the file moved is seen from the disk, as ArhivirajProknjizen returns nothing and
    // leaves some files in place; the sentence appears only if the old path is gone.
    if (!fajl.isEmpty() && !FajlPostoji(fajl))
        rez.status += QStringLiteral(" Fajl je premješten u folder Proknjizeni.");
    return rez;
}

} // namespace vrk::banking
