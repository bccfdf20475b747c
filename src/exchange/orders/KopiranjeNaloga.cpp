#include "exchange/orders/KopiranjeNaloga.h"

#include "db/NextNumbers.h"
#include "db/SirinaTeksta.h"
#include "exchange/orders/IzvorNaloga.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QSet>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace vrk::exchange {

namespace {

const QStringList kZaglavlje{QStringLiteral("Nalog"),        QStringLiteral("Vrsta"),
                             QStringLiteral("DatumNaloga"),  QStringLiteral("UkupnoDuguje"),
                             QStringLiteral("UkupnoPotrazuje"), QStringLiteral("Stavki"),
                             QStringLiteral("Knjizeno")};
// The target numbers Dnevnik itself; the other keys and open-item marks
// belong to the source's own documents and payments.
const QStringList kNePrenose{QStringLiteral("Dnevnik"), QStringLiteral("Protokol"), QStringLiteral("Ios"),
                             QStringLiteral("Uplata"), QStringLiteral("Zatv")};

struct Odbijeno
{
    QString poruka;
};

struct Fatalno
{
    QString poruka;
};

// Statements prepared once per text for the run.
class Naredbe
{
public:
    explicit Naredbe(ado::Connection& con) : m_con(con) {}

    // False with the mapped error when the database refused.
    bool izvrsi(const QString& sql, const QVariantList& v, ado::AdoError* greska)
    {
        auto it = m_upiti.find(sql);
        if (it == m_upiti.end()) {
            QSqlQuery q(m_con.database());
            if (!q.prepare(sql)) {
                *greska = ado::AdoError::fromSqlError(q.lastError(), m_con.dialect());
                return false;
            }
            it = m_upiti.insert(sql, q);
        }
        return izvrsi(*it, v, greska);
    }

    // The same for a statement the caller keeps under its own key, made
    // by `tekst` the first time.
    bool izvrsi(quint64 kljuc, const std::function<QString()>& tekst, const QVariantList& v, ado::AdoError* greska)
    {
        auto it = m_poKljucu.find(kljuc);
        if (it == m_poKljucu.end()) {
            QSqlQuery q(m_con.database());
            if (!q.prepare(tekst())) {
                *greska = ado::AdoError::fromSqlError(q.lastError(), m_con.dialect());
                return false;
            }
            it = m_poKljucu.insert(kljuc, q);
        }
        return izvrsi(*it, v, greska);
    }

    bool izvrsi(QSqlQuery& q, const QVariantList& v, ado::AdoError* greska)
    {
        for (int i = 0; i < v.size(); ++i)
            q.bindValue(i, m_con.toDbValue(v[i]));
        if (!q.exec()) {
            *greska = ado::AdoError::fromSqlError(q.lastError(), m_con.dialect());
            q.finish();
            return false;
        }
        q.finish();
        return true;
    }

    void obavezno(const QString& sql, const QVariantList& v)
    {
        ado::AdoError g;
        if (!izvrsi(sql, v, &g))
            throw Fatalno{g.description};
    }

private:
    ado::Connection& m_con;
    QHash<QString, QSqlQuery> m_upiti;
    QHash<quint64, QSqlQuery> m_poKljucu;
};

// Integrity and data errors refuse the line; anything else (a lost
// connection, a missing table) ends the run.  The embedded database names
// every constraint it enforces (keys, references, checks, triggers) by one
// primary code.
bool odbijenaStavka(const ado::AdoError& g, ado::Dialect d)
{
    if (d == ado::Dialect::Sqlite && (g.nativeCode.toInt() & 0xff) == 19)
        return true;
    return g.kind == ado::ErrorKind::DuplicateKey || g.kind == ado::ErrorKind::ValueTooLong
           || g.sqlState.startsWith(QLatin1String("23")) || g.sqlState.startsWith(QLatin1String("22"));
}

QString znakovi(qsizetype n)
{
    QStringList z;
    for (qsizetype i = 0; i < n; ++i)
        z << QStringLiteral("?");
    return z.join(QStringLiteral(", "));
}

class Kopija
{
public:
    Kopija(IzvorNaloga& izvor, ado::Connection& cilj, const PodesavanjaKopiranja& p)
        : m_izvor(izvor), m_cilj(cilj), m_p(p), m_naredbe(cilj)
    {
    }

    IshodKopiranja izvrsi()
    {
        IshodKopiranja ishod;
        try {
            pripremi();
            QList<Slog> zaglavlja;
            QString zasto;
            if (!m_izvor.zaglavlja(zaglavlja, &zasto))
                throw Fatalno{zasto};
            if (zaglavlja.isEmpty()) {
                ishod.praznIzbor = true;
                return ishod;
            }
            ado::Transaction t(m_cilj);
            if (!t.isActive())
                throw Fatalno{m_cilj.lastErrorText()};
            for (int i = 0; i < zaglavlja.size(); ++i) {
                kopirajNalog(zaglavlja[i], ishod);
                if (m_p.napredak)
                    m_p.napredak(i + 1, int(zaglavlja.size()), 0, 0);
            }
            if (!t.commit())
                throw Fatalno{m_cilj.lastErrorText()};
            ishod.uspjeh = true;
        } catch (const Fatalno& f) {
            ishod = IshodKopiranja{};
            ishod.greska = f.poruka.isEmpty() ? QStringLiteral("Greška baze podataka.") : f.poruka;
        }
        return ishod;
    }

private:
    IzvorNaloga& m_izvor;
    ado::Connection& m_cilj;
    const PodesavanjaKopiranja& m_p;
    Naredbe m_naredbe;
    QString m_stavke, m_zaglavlja;
    QStringList m_kolone;          // the target's line columns that are copied
    bool m_imaProtokol = false;
    QList<int> m_sirine;           // the columns' declared text widths, 0 for none
    std::shared_ptr<const QStringList> m_mapiranaImena;
    QList<int> m_mapa;
    int m_kontoIzvora = -1;
    int m_sirinaOpisaKonta = 0;
    QSet<QString> m_ciljnaKonta, m_ciljniNalozi;

    void pripremi()
    {
        m_stavke = db::checkedTable(m_cilj, m_p.tabela);
        m_zaglavlja = db::checkedTable(m_cilj, m_p.tabela + QStringLiteral("Br"));
        if (m_stavke.isEmpty() || m_zaglavlja.isEmpty())
            throw Fatalno{QStringLiteral("Tabele %1 i %1Br ne postoje u knjigovodstvu u koje se kopiraju nalozi.")
                              .arg(m_p.tabela)};
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(m_stavke), m_cilj))
            throw Fatalno{m_cilj.lastErrorText()};
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QString ime = rs.field(i).name();
            if (ime.compare(QLatin1String("Protokol"), Qt::CaseInsensitive) == 0)
                m_imaProtokol = true;
            bool izostavi = false;
            for (const QString& n : kNePrenose)
                izostavi = izostavi || ime.compare(n, Qt::CaseInsensitive) == 0;
            if (izostavi)
                continue;
            if (m_kolone.size() >= 63)
                throw Fatalno{QStringLiteral("Tabela %1 ima previše kolona.").arg(m_p.tabela)};
            m_kolone << ime;
            m_sirine << db::sirinaTeksta(m_cilj, m_p.tabela, ime);
        }
        m_sirinaOpisaKonta = db::sirinaTeksta(m_cilj, QStringLiteral("KontniPlan"), QStringLiteral("Opis"));
        QSqlQuery q;
        if (!m_cilj.select(q, QStringLiteral("SELECT Konto FROM KontniPlan")))
            throw Fatalno{m_cilj.lastErrorText()};
        while (q.next())
            m_ciljnaKonta.insert(q.value(0).toString().trimmed());
        QVariantList v;
        QString sql = QStringLiteral("SELECT Nalog FROM %1").arg(m_zaglavlja);
        if (m_p.ciljniIzbor && !m_p.ciljniIzbor->prazan())
            sql += QStringLiteral(" WHERE ") + m_p.ciljniIzbor->uslov(v, false);
        if (!m_cilj.select(q, sql, v))
            throw Fatalno{m_cilj.lastErrorText()};
        while (q.next())
            m_ciljniNalozi.insert(q.value(0).toString());
    }

    void kopirajNalog(const Slog& zaglavlje, IshodKopiranja& ishod)
    {
        const QString nalog = zaglavlje.vrijednost(QStringLiteral("Nalog")).toString();
        const bool postoji = m_ciljniNalozi.contains(nalog);
        if (postoji && !m_p.brisi) {
            ++ishod.preskoceno;
            return;
        }
        QList<Slog> stavke;
        QString zasto;
        if (!m_izvor.stavke(nalog, stavke, &zasto))
            throw Fatalno{zasto};
        // An order the target refuses is undone alone, its refusal with it.
        ado::Savepoint tacka(m_cilj);
        if (!tacka.isActive())
            throw Fatalno{m_cilj.lastErrorText()};
        QSet<QString> dodataKonta;
        try {
            if (postoji) {
                m_naredbe.obavezno(QStringLiteral("DELETE FROM %1 WHERE Nalog = ?").arg(m_stavke), {nalog});
                m_naredbe.obavezno(QStringLiteral("DELETE FROM %1 WHERE Nalog = ?").arg(m_zaglavlja), {nalog});
            }
            QVariantList v;
            for (const QString& k : kZaglavlje)
                v << zaglavlje.vrijednost(k);
            ado::AdoError g;
            if (!m_naredbe.izvrsi(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(m_zaglavlja, kZaglavlje.join(QStringLiteral(", ")),
                                           znakovi(kZaglavlje.size())),
                                  v, &g)) {
                // An order of that number outside the compared range (of
                // another date) is the target's own: it is not overwritten.
                if (!odbijenaStavka(g, m_cilj.dialect()))
                    throw Fatalno{g.description};
                throw Odbijeno{QStringLiteral("Nalog %1 već postoji u knjigovodstvu u koje se kopiraju nalozi, van "
                                              "izabranog opsega. Nalog %1 nije kopiran.")
                                   .arg(nalog)};
            }
            for (int i = 0; i < stavke.size(); ++i) {
                upisiStavku(nalog, stavke[i], dodataKonta);
                if (m_p.napredak && (i + 1) % 10 == 0)
                    m_p.napredak(-1, 0, i + 1, int(stavke.size()));
            }
        } catch (const Odbijeno& o) {
            tacka.rollback();
            for (const QString& k : dodataKonta)
                m_ciljnaKonta.remove(k);
            ishod.izostavljeni << nalog;
            ishod.poruke << o.poruka;
            return;
        }
        if (!tacka.release())
            throw Fatalno{m_cilj.lastErrorText()};
        m_ciljniNalozi.insert(nalog);
        ++ishod.kopirano;
    }

    void dodajKonto(const QString& konto, QSet<QString>& dodata)
    {
        if (konto.isEmpty() || m_ciljnaKonta.contains(konto))
            return;
        const auto red = m_izvor.konto(konto);
        if (!red)
            return;
        QString opis = red->vrijednost(QStringLiteral("Opis")).toString();
        if (m_sirinaOpisaKonta > 0)
            opis = opis.left(m_sirinaOpisaKonta);
        auto daNe = [&](const char* ime) {
            const QVariant x = red->vrijednost(QString::fromLatin1(ime));
            return x.isNull() ? 0 : (x.toBool() ? 1 : 0);
        };
        const QVariant ziro = red->vrijednost(QStringLiteral("ZiroRacun"));
        m_naredbe.obavezno(
            QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, ZiroRacun) VALUES (?, ?, ?, ?, ?)"),
            {red->vrijednost(QStringLiteral("Konto")).toString().trimmed(),
             red->vrijednost(QStringLiteral("Opis")).isNull() ? QVariant() : QVariant(opis), daNe("Analitika"),
             daNe("Kupci"), ziro.isNull() ? QVariant() : QVariant(ziro.toString())});
        m_ciljnaKonta.insert(konto);
        dodata.insert(konto);
    }

    // Where each copied target column stands in the source's rows; the rows
    // of one source share their names, so it is found once.
    const QList<int>& mapa(const Slog& s)
    {
        if (s.imena != m_mapiranaImena) {
            m_mapiranaImena = s.imena;
            m_mapa.clear();
            for (const QString& k : m_kolone)
                m_mapa << s.indeks(k);
            m_kontoIzvora = s.indeks(QStringLiteral("Konto"));
        }
        return m_mapa;
    }

    void upisiStavku(const QString& nalog, const Slog& s, QSet<QString>& dodataKonta)
    {
        const QList<int>& m = mapa(s);
        const QString konto = s.vrijednosti.value(m_kontoIzvora).toString().trimmed();
        dodajKonto(konto, dodataKonta);
        // The columns written: those with a value, one bit each.
        quint64 maska = 0;
        QVariantList v;
        v.reserve(m.size() + 1);
        for (int i = 0; i < m.size(); ++i) {
            if (m[i] < 0)
                continue;
            const QVariant& x = s.vrijednosti.at(m[i]);
            if (x.isNull() || !x.isValid())
                continue;
            const int sirina = m_sirine[i];
            if (sirina > 0 && x.typeId() == QMetaType::QString && x.toString().size() > sirina)
                throw Odbijeno{QStringLiteral("Stavka %1 naloga %2: %3 Nalog %2 nije kopiran.")
                                   .arg(s.vrijednost(QStringLiteral("RedBroj")).toString(), nalog,
                                        db::porukaPreduglogTeksta(m_kolone[i], sirina))};
            maska |= quint64(1) << i;
            v << x;
        }
        if (m_imaProtokol)
            v << 0;
        auto tekst = [&] {
            QStringList kolone;
            for (int i = 0; i < m_kolone.size(); ++i)
                if (maska & (quint64(1) << i))
                    kolone << m_kolone[i];
            if (m_imaProtokol)
                kolone << QStringLiteral("Protokol");
            return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(m_stavke, kolone.join(QStringLiteral(", ")), znakovi(kolone.size()));
        };
        ado::AdoError g;
        if (m_naredbe.izvrsi(maska, tekst, v, &g))
            return;
        if (!odbijenaStavka(g, m_cilj.dialect()))
            throw Fatalno{g.description};
        if (!m_izvor.konto(konto))
            throw Odbijeno{porukaNepostojecegKonta(konto, nalog)};
        throw Odbijeno{QStringLiteral("Stavka %1 naloga %2 nije primljena u knjigovodstvo: %3. Nalog %2 nije kopiran.")
                           .arg(s.vrijednost(QStringLiteral("RedBroj")).toString(), nalog, g.description)};
    }
};

} // namespace

QString porukaNepostojecegKonta(const QString& konto, const QString& nalog)
{
    return QStringLiteral("Konto %1 ne postoji u kontnom planu u knjigovodstvu u koje se kopiraju nalozi. Nalog %2 "
                          "nije kopiran.")
        .arg(konto, nalog);
}

IshodKopiranja kopirajNaloge(IzvorNaloga& izvor, ado::Connection& cilj, const PodesavanjaKopiranja& p)
{
    Kopija k(izvor, cilj, p);
    return k.izvrsi();
}

} // namespace vrk::exchange
