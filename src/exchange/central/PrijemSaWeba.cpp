#include "exchange/central/PrijemSaWeba.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/session/OpenConnection.h"
#include "core/session/modPrs.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "db/ErrorReport.h"
#include "db/SirinaTeksta.h"
#include "db/TableColumns.h"
#include "db/Tekst.h"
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
                r << q.value(i);
            m_zaglavlja.push_back(std::move(r));
        }
        return true;
    }

    // A web value as the working database's column takes it: nothing when
    // it does not fit (not a number, an impossible date, a text too long).
    // Days stay days.
    struct Kolona
    {
        int tip = 202;
        int sirina = 0;
    };
    static QHash<QString, Kolona> kolone(ado::Connection& con, const QString& tabela)
    {
        QHash<QString, Kolona> out;
        for (const db::TableColumn& k : db::tableColumns(con, tabela))
            out.insert(k.name.toUpper(), {k.type, k.length});
        return out;
    }
    static bool uKolonu(const Kolona& k, bool dan, QVariant& v, QString* zasto)
    {
        const std::optional<QVariant> y = MojModul::VrednostZaKolonu(k.tip, v);
        if (!y) {
            *zasto = QStringLiteral("vrednost „%1” nije ispravna").arg(MojModul::VidljiviZnaci(v.toString()));
            return false;
        }
        if (k.sirina > 0 && y->typeId() == QMetaType::QString && y->toString().size() > k.sirina) {
            *zasto = QStringLiteral("tekst je duži od %1 znakova").arg(k.sirina);
            return false;
        }
        v = dan && !y->isNull() ? QVariant(MojModul::NzDatum(*y)) : *y;
        return true;
    }
    static QString naziv(const Red& r)
    {
        const QString dok = MojModul::VidljiviZnaci(MojModul::NzTekst(r[1]).trimmed());
        const QString broj = MojModul::VidljiviZnaci(MojModul::NzTekst(r[0]).trimmed());
        if (dok.isEmpty())
            return broj.isEmpty() ? QStringLiteral("bez broja") : QStringLiteral("broj ") + broj;
        return broj.isEmpty() ? dok : QStringLiteral("%1 (broj %2)").arg(dok, broj);
    }

    // The whole set is checked before anything is written: every value of
    // the type of the working database's column, a number and a date, a
    // document number without control characters, each costing once, with
    // lines, locations, partners and items that this book holds.  A costing
    // number this book has already for another document is refused too.
    // The same document already here (an earlier receipt whose web marks
    // were lost) is not copied again, only marked.
    bool proveri()
    {
        m_ovde.assign(m_zaglavlja.size(), false);
        m_stavke.assign(m_zaglavlja.size(), {});
        const QStringList kz = imena(kZaglavlje), ks = imena(kStavke);
        const QHash<QString, Kolona> tz = kolone(m_lokal, QStringLiteral("KalkMP0")),
                                     ts = kolone(m_lokal, QStringLiteral("KalkMP"));
        const qsizetype iObjekat = kz.indexOf(QStringLiteral("Objekat"));
        const qsizetype iUObjekat = kz.indexOf(QStringLiteral("U_Objekat"));
        const qsizetype iDatum = kz.indexOf(QStringLiteral("Datum"));
        const QList<qsizetype> partneri{kz.indexOf(QStringLiteral("Partner")), kz.indexOf(QStringLiteral("DobavljacZtr"))};
        const qsizetype iSifra = ks.indexOf(QStringLiteral("Sifra")), iRedBroj = ks.indexOf(QStringLiteral("RedBroj"));
        QHash<QString, QString> poznati;
        QSet<QString> poznatiPartneri;
        QSet<qint64> poznatiArtikli;
        QHash<qint64, QString> brojevi;
        for (size_t n = 0; n < m_zaglavlja.size(); ++n) {
            Red& r = m_zaglavlja[n];
            const QString ime = naziv(r);
            if (MojModul::JePrazno(r[0]) || MojModul::NzTekst(r[0]).trimmed().isEmpty())
                return greska(QStringLiteral("Kalkulacija %1 nema broj.").arg(ime));
            if (MojModul::ImaKontrolniZnak(MojModul::NzTekst(r[1])))
                return greska(QStringLiteral("Kalkulacija %1: broj dokumenta ima nedozvoljen znak.").arg(ime));
            for (qsizetype i = 0; i < kz.size(); ++i) {
                QString zasto;
                if (!uKolonu(tz.value(kz[i].toUpper()), kDatumi.contains(kz[i]), r[i], &zasto))
                    return greska(QStringLiteral("Kalkulacija %1, polje %2: %3.").arg(ime, kz[i], zasto));
            }
            if (r[iDatum].isNull())
                return greska(QStringLiteral("Kalkulacija %1 nema datum.").arg(ime));
            const qint64 broj = r[0].toLongLong();
            if (brojevi.contains(broj))
                return greska(QStringLiteral("Kalkulacija broj %1 se na Web-u nalazi dva puta (%2 i %3).")
                                  .arg(QString::number(broj), brojevi.value(broj), ime));
            brojevi.insert(broj, ime);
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
            for (qsizetype i : partneri) {
                const QString kod = MojModul::NzTekst(r[i]);
                if (kod.isEmpty() || poznatiPartneri.contains(kod))
                    continue;
                const QVariant ima =
                    m_lokal.scalar(QStringLiteral("SELECT COUNT(*) FROM Partneri WHERE Partner = ?"), {kod});
                if (!ima.isValid())
                    return greska(m_lokal);
                if (ima.toInt() < 1)
                    return greska(QStringLiteral("Kalkulacija %1, polje %2: partner %3 ne postoji u šifarniku "
                                                 "partnera.")
                                      .arg(ime, kz[i], MojModul::VidljiviZnaci(kod)));
                poznatiPartneri.insert(kod);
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
                continue;
            }
            // The lines, read and checked now: nothing is written for a
            // costing whose lines would not all come.
            QSqlQuery sq;
            if (!m_web.select(sq,
                              QStringLiteral("SELECT %1 FROM KalkMP WHERE Broj = ? ORDER BY RedBroj")
                                  .arg(ks.join(QStringLiteral(", "))),
                              {r[0]}))
                return greska(m_web);
            QSet<qint64> redovi, sifre;
            while (sq.next()) {
                Red v;
                for (int i = 0; i < ks.size(); ++i)
                    v << sq.value(i);
                const QString rb = MojModul::VidljiviZnaci(MojModul::NzTekst(v[iRedBroj]));
                for (qsizetype i = 0; i < ks.size(); ++i) {
                    QString zasto;
                    if (!uKolonu(ts.value(ks[i].toUpper()), false, v[i], &zasto))
                        return greska(QStringLiteral("Kalkulacija %1, stavka %2, polje %3: %4.").arg(ime, rb, ks[i], zasto));
                }
                if (v[iRedBroj].isNull() || redovi.contains(v[iRedBroj].toLongLong()))
                    return greska(QStringLiteral("Kalkulacija %1, stavka %2: redni broj stavke nije ispravan ili se "
                                                 "ponavlja.")
                                      .arg(ime, rb));
                redovi.insert(v[iRedBroj].toLongLong());
                if (v[iSifra].isNull())
                    return greska(QStringLiteral("Kalkulacija %1, stavka %2 nema šifru artikla.").arg(ime, rb));
                const qint64 sifra = v[iSifra].toLongLong();
                if (sifre.contains(sifra))
                    return greska(QStringLiteral("Kalkulacija %1, stavka %2: artikal %3 je već na drugoj stavci.")
                                      .arg(ime, rb, QString::number(sifra)));
                sifre.insert(sifra);
                if (!poznatiArtikli.contains(sifra)) {
                    const QVariant ima = m_lokal.scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli WHERE Sifra = ?"),
                                                        {sifra});
                    if (!ima.isValid())
                        return greska(m_lokal);
                    if (ima.toInt() < 1)
                        return greska(QStringLiteral("Kalkulacija %1, stavka %2: artikal %3 ne postoji u šifarniku "
                                                     "artikala.")
                                          .arg(ime, rb, QString::number(sifra)));
                    poznatiArtikli.insert(sifra);
                }
                v[0] = r[0];
                m_stavke[n].push_back(std::move(v));
            }
            if (m_stavke[n].empty())
                return greska(QStringLiteral("Kalkulacija %1 nema stavki.").arg(ime));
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
        const QStringList kolone = imena(kStavke) << QStringLiteral("Knjizeno") << QStringLiteral("Protokol")
                                                  << QStringLiteral("Operater") << QStringLiteral("SysDatum");
        const QString sql = upis(QStringLiteral("KalkMP"), kolone);
        const qint16 korisnik = app::appState().KorisnikId;
        for (size_t n = 0; n < m_zaglavlja.size(); ++n) {
            if (m_ovde[n])
                continue;
            for (const Red& s : m_stavke[n]) {
                Red v = s;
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
        // Exactly the costings of the set: one that another workstation
        // took meanwhile would otherwise be here twice.
        for (size_t i = 0; i < m_zaglavlja.size(); ++i) {
            qint64 promenjeno = 0;
            if (!m_web.execute(QStringLiteral("UPDATE KalkMP0 SET Status = ? WHERE Broj = ? AND Status = ?"),
                               {staro + 1, m_zaglavlja[i][0], staro}, &promenjeno))
                return greska(m_web);
            if (promenjeno != 1)
                return greska(QStringLiteral("Kalkulacija %1 je u međuvremenu primljena na drugom mestu. Ništa nije "
                                             "primljeno.")
                                  .arg(naziv(m_zaglavlja[i])));
            if (m_ovde[i])
                continue;
            // A line the web gained since it was read would never come:
            // the costing is marked only as it was copied.
            const QVariant n = m_web.scalar(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = ?"),
                                            {m_zaglavlja[i][0]});
            if (!n.isValid())
                return greska(m_web);
            if (n.toLongLong() != qint64(m_stavke[i].size()))
                return greska(QStringLiteral("Kalkulaciji %1 su se u međuvremenu promenile stavke na Web-u. Ništa nije "
                                             "primljeno.")
                                  .arg(naziv(m_zaglavlja[i])));
        }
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
    // The lines of each costing to copy, checked, in RedBroj order.
    std::vector<std::vector<Red>> m_stavke;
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
