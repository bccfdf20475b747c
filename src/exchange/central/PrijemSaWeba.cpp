#include "exchange/central/PrijemSaWeba.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/session/OpenConnection.h"
#include "core/session/modPrs.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "master/locations/ProveraObjekta.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QSet>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <algorithm>
#include <memory>
#include <vector>

namespace vrk::exchange::central {

namespace prijemsaweba_detail {

constexpr int kGreskaBaze = -2147467259;
const QString kTag = QStringLiteral("PrijemSaWeba");

// The columns copied from the web rows, in the order they are written; the
// local values follow them (Knjizeno, Protokol, SysDatum for the header;
// Knjizeno, Protokol, Operater, SysDatum for the lines).
const char* const kZaglavlje[] = {"Broj",     "Dokument",  "Datum",    "Partner",      "BrFakture", "DatumFakture",
                                  "Dospece",  "Objekat",   "U_Objekat", "Komision",    "Iznos",     "IznosZtr",
                                  "DobavljacZtr", "FakturaZtr", "konto1", "Promena",    "CeneFazno", "Placanje",
                                  "TipkPDV",  "TipuPDV",   "IznosPDV", "StopaPDV",     "Operater",  "Placeno",
                                  "Opis",     "StopaPDV2", "IznosPDV2"};
const char* const kStavke[] = {"Broj",     "RedBroj", "Sifra",  "Tarifa",     "Kolicina", "Gramaza", "Komada", "FakCena",
                               "Rabat",    "MarzaPr", "ZavTrosak", "ZavTrosakPr", "NabCena", "Marza", "Cena", "Taksa",
                               "PrCenaKom", "Stopa",  "Republicki", "r_izn",   "pdr_izn", "StopaPDV", "NCena"};
const QSet<QString> kDatumi = {QStringLiteral("Datum"), QStringLiteral("DatumFakture"), QStringLiteral("Dospece")};

template <size_t N>
QStringList imena(const char* const (&kolone)[N])
{
    QStringList out;
    for (const char* k : kolone)
        out << QLatin1String(k);
    return out;
}

QString upis(const QString& tabela, const QStringList& kolone)
{
    QStringList mesta;
    for (qsizetype i = 0; i < kolone.size(); ++i)
        mesta << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, kolone.join(QStringLiteral(", ")),
                                                                mesta.join(QStringLiteral(", ")));
}

// A web value as the working database takes it: days as dates, the rest as read.
QVariant vrednost(const QString& kolona, const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QVariant();
    if (kDatumi.contains(kolona)) {
        const std::optional<QDateTime> d = MojModul::ProcitajDatum(v);
        return d ? QVariant(d->date()) : QVariant();
    }
    return v;
}

using Red = QVariantList;

// The waiting headers of the role, in Broj order.
QString uslov(bool centrala)
{
    return centrala ? QStringLiteral("Status = 1") : QStringLiteral("Status = 0 AND Objekat = ?");
}

QVariantList parametri(bool centrala, const QString& uloga)
{
    return centrala ? QVariantList{} : QVariantList{uloga};
}

class Prijem
{
public:
    Prijem(ado::Connection& lokal, ado::Connection& web, const QString& uloga, const StatusPrijema& status)
        : m_lokal(lokal), m_web(web), m_uloga(uloga), m_centrala(uloga == QString::fromUtf16(kCentrala)),
          m_status(status)
    {
    }

    bool prebroj(int* broj)
    {
        const QVariant n = m_web.scalar(QStringLiteral("SELECT COUNT(*) FROM KalkMP0 WHERE ") + uslov(m_centrala),
                                        parametri(m_centrala, m_uloga));
        if (!n.isValid()) {
            greska(m_web);
            return prijavi();
        }
        *broj = n.toInt();
        return true;
    }

    // Steps after the user's yes: the set read and checked, copied in a
    // local transaction while a web transaction marks it received; the
    // local commit goes first.  A failure before it leaves both sides as
    // they were; a web commit that fails after it leaves costings here that
    // the web still offers, which the next receipt recognises and only
    // marks.  Every failure is reported once both transactions are over.
    bool izvrsi(bool prikaziOdmah, const QString& zavrsna, int* primljeno)
    {
        if (!procitajZaglavlja() || !proveri())
            return prijavi();
        if (prikaziOdmah && m_status.prikazi)
            m_status.prikazi();
        bool ok = false;
        {
            ado::Transaction tr(m_lokal);
            ado::Transaction trWeb(m_web);
            ok = (tr.isActive() || greska(m_lokal)) && (trWeb.isActive() || greska(m_web)) && upisiZaglavlja()
                 && upisiStavke();
            if (ok)
                linija(zavrsna);
            ok = ok && oznaci() && (tr.commit() || greska(m_lokal)) && (trWeb.commit() || greska(m_web));
        }
        if (!ok)
            return prijavi();
        *primljeno = int(std::count(m_ovde.begin(), m_ovde.end(), false));
        return true;
    }

private:
    bool procitajZaglavlja()
    {
        QSqlQuery q;
        if (!m_web.select(q,
                          QStringLiteral("SELECT %1 FROM KalkMP0 WHERE %2 ORDER BY Broj")
                              .arg(imena(kZaglavlje).join(QStringLiteral(", ")), uslov(m_centrala)),
                          parametri(m_centrala, m_uloga)))
            return greska(m_web);
        const QStringList kolone = imena(kZaglavlje);
        while (q.next()) {
            Red r;
            for (int i = 0; i < kolone.size(); ++i)
                r << vrednost(kolone[i], q.value(i));
            m_zaglavlja.push_back(std::move(r));
        }
        return true;
    }

    // Nothing is written for a set that names a location this book lacks or
    // a costing number it has already for another document.  The same
    // document already here (an earlier receipt whose web marks were lost)
    // is not copied again, only marked.
    bool proveri()
    {
        m_ovde.assign(m_zaglavlja.size(), false);
        size_t n = 0;
        const qsizetype iObjekat = imena(kZaglavlje).indexOf(QStringLiteral("Objekat"));
        const qsizetype iUObjekat = imena(kZaglavlje).indexOf(QStringLiteral("U_Objekat"));
        QHash<QString, QString> poznati;
        for (Red& r : m_zaglavlja) {
            for (qsizetype i : {iObjekat, iUObjekat}) {
                const QString kod = MojModul::NzTekst(r[i]).trimmed();
                if (i == iUObjekat && kod.isEmpty())
                    continue;
                if (!poznati.contains(kod)) {
                    QString poruka, uBazi;
                    if (!master::proveriObjekat(m_lokal, kod, &poruka, &uBazi))
                        return greska(poruka);
                    poznati.insert(kod, uBazi);
                }
                r[i] = poznati.value(kod);
            }
            QSqlQuery q;
            if (!m_lokal.select(q, QStringLiteral("SELECT Dokument, Objekat, Datum FROM KalkMP0 WHERE Broj = ?"), {r[0]}))
                return greska(m_lokal);
            if (q.next()) {
                const bool isti = q.value(0).toString() == MojModul::NzTekst(r[1])
                                  && q.value(1).toString() == MojModul::NzTekst(r[iObjekat])
                                  && MojModul::NzDatum(q.value(2)) == MojModul::NzDatum(r[2]);
                q = QSqlQuery();
                bool ok = isti;
                if (isti) {
                    const QVariant lokalno =
                        m_lokal.scalar(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = ?"), {r[0]});
                    const QVariant web = m_web.scalar(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = ?"), {r[0]});
                    if (!lokalno.isValid())
                        return greska(m_lokal);
                    if (!web.isValid())
                        return greska(m_web);
                    ok = lokalno.toInt() == web.toInt();
                }
                if (!ok)
                    return greska(QStringLiteral("Kalkulacija broj %1 (%2) već postoji u lokalnoj bazi podataka.")
                                      .arg(MojModul::NzTekst(r[0]), MojModul::NzTekst(r[1])));
                m_ovde[n] = true;
            }
            ++n;
        }
        return true;
    }

    bool upisiZaglavlja()
    {
        const QStringList kolone = imena(kZaglavlje)
                                   << QStringLiteral("Knjizeno") << QStringLiteral("Protokol") << QStringLiteral("SysDatum");
        const QString sql = upis(QStringLiteral("KalkMP0"), kolone);
        for (size_t n = 0; n < m_zaglavlja.size(); ++n) {
            if (m_ovde[n])
                continue;
            const Red& z = m_zaglavlja[n];
            QString red = QStringLiteral("Kalkulacija: ") + MojModul::NzTekst(z[1]) + QStringLiteral(" dobavljač: ")
                          + MojModul::NzTekst(z[3]);
            linija(red);
            Red v = z;
            v << 0 << 0 << QDateTime::currentDateTime();
            if (!m_lokal.execute(sql, v))
                return greska(m_lokal);
        }
        return true;
    }

    bool upisiStavke()
    {
        linija(QStringLiteral("Momenat prenosim stavke kalkulacija ..."));
        const QStringList web = imena(kStavke);
        const QStringList kolone = QStringList(web) << QStringLiteral("Knjizeno") << QStringLiteral("Protokol")
                                                    << QStringLiteral("Operater") << QStringLiteral("SysDatum");
        const QString sql = upis(QStringLiteral("KalkMP"), kolone);
        const QString izbor = QStringLiteral("SELECT %1 FROM KalkMP WHERE Broj = ? ORDER BY RedBroj")
                                  .arg(web.join(QStringLiteral(", ")));
        const qint16 korisnik = app::appState().KorisnikId;
        for (size_t n = 0; n < m_zaglavlja.size(); ++n) {
            if (m_ovde[n])
                continue;
            const Red& z = m_zaglavlja[n];
            QSqlQuery q;
            if (!m_web.select(q, izbor, {z[0]}))
                return greska(m_web);
            while (q.next()) {
                Red v;
                for (int i = 0; i < web.size(); ++i)
                    v << q.value(i);
                v << 0 << 0 << int(korisnik) << QDateTime::currentDateTime();
                if (!m_lokal.execute(sql, v))
                    return greska(m_lokal);
            }
            QCoreApplication::processEvents();
        }
        return true;
    }

    // Inside the caller's web transaction.
    bool oznaci()
    {
        const int staro = m_centrala ? 1 : 0;
        for (size_t i = 0; i < m_zaglavlja.size(); ++i)
            if (!m_web.execute(QStringLiteral("UPDATE KalkMP0 SET Status = ? WHERE Broj = ? AND Status = ?"),
                               {staro + 1, m_zaglavlja[i][0], staro}))
                return greska(m_web);
        return true;
    }

    void linija(const QString& tekst)
    {
        if (m_status.linija)
            m_status.linija(tekst);
        QCoreApplication::processEvents();
    }

    // The first failure is kept and reported by prijavi() once no
    // transaction is open, so no other workstation waits on the box.
    bool greska(const ado::Connection& con)
    {
        if (m_greska.isEmpty())
            m_greska = con.lastErrorText();
        return false;
    }
    bool greska(const QString& tekst)
    {
        if (m_greska.isEmpty())
            m_greska = tekst;
        return false;
    }
    bool prijavi()
    {
        MojModul::PrijaviGresku(kTag, kGreskaBaze, m_greska, true, true);
        m_greska.clear();
        return false;
    }

    ado::Connection& m_lokal;
    ado::Connection& m_web;
    QString m_uloga;
    bool m_centrala;
    const StatusPrijema& m_status;
    std::vector<Red> m_zaglavlja;
    // Which of m_zaglavlja this book holds already.
    std::vector<bool> m_ovde;
    QString m_greska;
};

} // namespace prijemsaweba_detail

QString ulogaIzPodesavanja()
{
    QString uloga = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("WebBaza"), QStringLiteral("Centar"));
    if (uloga.isEmpty()) {
        uloga = app::konfiguracija().PodrazumevaniObjekat;
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("WebBaza"), QStringLiteral("Centar"), uloga);
    }
    return uloga;
}

IshodPrijemaWeb primiKalkulacijeSaWeba(ado::Connection& lokal, VrstaPrijema vrsta, QString& uloga,
                                       const StatusPrijema& status)
{
    using namespace prijemsaweba_detail;
    IshodPrijemaWeb ishod;
    if (app::WebKonekcija().isEmpty())
        modPrs::DajBazuWeb();
    auto web = std::make_unique<ado::Connection>();
    if (app::WebKonekcija().isEmpty() || !app::openSideBook(*web, app::WebKonekcija())) {
        showMessage(QStringLiteral("Nije moguće uspostaviti konekciju sa WebBazom podataka"), MsgInformation);
        return ishod;
    }
    if (vrsta == VrstaPrijema::Centrala)
        uloga = ulogaIzPodesavanja();

    Prijem p(lokal, *web, uloga, status);
    int broj = 0;
    if (!p.prebroj(&broj))
        return ishod;
    if (broj < 1) {
        app::statusText(QStringLiteral("Nema novih kalkulacija"));
        ishod.uspeh = true;
        return ishod;
    }
    if (showMessage(QStringLiteral("Prijem %1 Kalkulacija u lokalnu bazu podataka").arg(broj), MsgYesNo | MsgQuestion)
        != MsgYes) {
        ishod.uspeh = true;
        return ishod;
    }
    const bool centar = vrsta == VrstaPrijema::Centrala;
    ishod.uspeh = p.izvrsi(centar, centar ? QStringLiteral("Zavrsen prenos") : QStringLiteral("Zavrsen prenos KALKULACIJA"),
                           &ishod.primljeno);
    return ishod;
}

} // namespace vrk::exchange::central
