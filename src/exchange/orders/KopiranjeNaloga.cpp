/*
 * Copies orders from a source into the target's line table and its header table, inside one
 * transaction on the target. pripremi reads the target's columns, accounts and order numbers once;
 * kopirajNalog then takes each header, has provjeriNalog check the whole order and work out the
 * values, and writes them under a savepoint. Two exception types carry the decisions: Odbijeno
 * leaves out one order and the run goes on, Fatalno ends the run and discards its result. The sets
 * of known accounts and orders are shared by these steps and must follow what the database holds,
 * also after a savepoint is rolled back.
 */
#include "exchange/orders/KopiranjeNaloga.h"

#include "db/NextNumbers.h"
#include "db/SirinaTeksta.h"
#include "db/TableColumns.h"
#include "db/Tekst.h"
#include "db/Vrednosti.h"
#include "exchange/orders/IzvorNaloga.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/PreparedStatement.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QSet>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <map>
#include <memory>

namespace vrk::exchange {

namespace {

// The order here is the order of the INSERT's columns, and provjeriNalog builds the values by
// walking the same list, so a column added here reaches both at once.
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
        if (it == m_upiti.end())
            it = m_upiti.emplace(sql, std::make_unique<ado::PreparedStatement>(m_con, sql)).first;
        return izvrsi(*it->second, v, greska);
    }

    // The same for a statement the caller keeps under its own key, made
    // by `tekst` the first time.
    bool izvrsi(quint64 kljuc, const std::function<QString()>& tekst, const QVariantList& v, ado::AdoError* greska)
    {
        // Only the key is compared, so one key must stand for one SQL text for the life of this
        // object; a different text under a known key would be ignored and the old statement run.
        auto it = m_poKljucu.find(kljuc);
        if (it == m_poKljucu.end())
            it = m_poKljucu.emplace(kljuc, std::make_unique<ado::PreparedStatement>(m_con, tekst())).first;
        return izvrsi(*it->second, v, greska);
    }

    // Takes the connection's first error when it lists one, since its kind and codes decide
    // between leaving out an order and ending the run; with an empty list just the text is known
    // and the kind becomes Other.
    bool izvrsi(ado::PreparedStatement& q, const QVariantList& v, ado::AdoError* greska)
    {
        if (q.run(v))
            return true;
        *greska = m_con.errors().isEmpty() ? ado::AdoError::make(ado::ErrorKind::Other, m_con.lastErrorText())
                                           : m_con.errors().first();
        return false;
    }

    void obavezno(const QString& sql, const QVariantList& v)
    {
        ado::AdoError g;
        if (!izvrsi(sql, v, &g))
            throw Fatalno{g.description};
    }

private:
    ado::Connection& m_con;
    std::map<QString, std::unique_ptr<ado::PreparedStatement>> m_upiti;
    std::map<quint64, std::unique_ptr<ado::PreparedStatement>> m_poKljucu;
};

// Integrity and data errors refuse the line; anything else (a lost
// connection, a missing table) ends the run.  The embedded database names
// every constraint it enforces (keys, references, checks, triggers) by one
// primary code.
bool odbijenaStavka(const ado::AdoError& g, ado::Dialect d)
{
    // SQLite's extended codes keep the primary code in the low byte, so 2067 (a unique constraint)
    // gives 2067 & 0xff = 19, as does 1555 (a primary key).
    if (d == ado::Dialect::Sqlite && (g.nativeCode.toInt() & 0xff) == 19)
        return true;
    // SQLSTATE class 23 covers integrity violations and class 22 data exceptions, so the first two
    // characters suffice: 23505 and 22001 both count as a refusal of the line.
    return g.kind == ado::ErrorKind::DuplicateKey || g.kind == ado::ErrorKind::ValueTooLong
           || g.sqlState.startsWith(QLatin1String("23")) || g.sqlState.startsWith(QLatin1String("22"));
}

// An amount of a header as the message shows it.
QString kaoIznos(const QVariant& v)
{
    if (const std::optional<Money> m = MojModul::ProcitajIznos(v))
        return m->toString(2, u',');
    return MojModul::VidljiviZnaci(v.toString());
}

QString znakovi(qsizetype n)
{
    QStringList z;
    for (qsizetype i = 0; i < n; ++i)
        z << QStringLiteral("?");
    return z.join(QStringLiteral(", "));
}

// One run of the copy. It keeps references to the source, the connection and the settings, so all
// three must outlive it, and what pripremi gathers holds for this run alone.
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
            // Lines that would vanish without a word leave their order's
            // header disagreeing with the books: the package is refused.
            if (const QStringList bez = m_izvor.stavkeBezZaglavlja(); !bez.isEmpty())
                throw Fatalno{QStringLiteral("paket ima stavke naloga bez zaglavlja: %1.")
                                  .arg(bez.join(QStringLiteral(", ")))};
            // An empty source isn't an error: uspjeh stays false and greska empty, and praznIzbor
            // is what tells the caller this case from a failure.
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
            // The counts and messages gathered so far speak of orders that don't stay in the
            // target, so the result starts again from its defaults and carries just the error.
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
    // m_kolone, m_sirine, m_tipovi and the value lists from provjeriNalog run in step: index i is
    // the same target column in each.
    QStringList m_kolone;          // the target's line columns that are copied
    bool m_imaProtokol = false;
    QList<int> m_sirine;           // the columns' declared text widths, 0 for none
    QList<int> m_tipovi;           // the columns' data-type codes in the target
    // Positions in m_kolone, not in the source row; -1 means the target has no such column, and
    // provjeriNalog then counts that side as zero.
    int m_iDuguje = -1, m_iPotrazuje = -1;
    QHash<QString, int> m_tipoviZaglavlja;  // upper-case name -> data-type code
    int m_sirinaNaloga = 0;
    // Only the ledger itself must balance and carry headers that agree
    // with their lines: orders being entered and automatic orders may wait
    // unbalanced, their headers summed only when they are closed, and
    // their posting checks both.
    bool m_ravnoteza = false;
    // The name list m_mapa was built for. Holding the shared pointer keeps that list alive, so its
    // address can't come back as another source's list while mapa compares pointers.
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
        QHash<QString, int> tipoviStavki;
        for (const db::TableColumn& k : db::tableColumns(m_cilj, m_p.tabela))
            tipoviStavki.insert(k.name.toUpper(), k.type);
        for (const db::TableColumn& k : db::tableColumns(m_cilj, m_p.tabela + QStringLiteral("Br")))
            m_tipoviZaglavlja.insert(k.name.toUpper(), k.type);
        m_sirinaNaloga = db::sirinaTeksta(m_cilj, m_p.tabela + QStringLiteral("Br"), QStringLiteral("Nalog"));
        m_ravnoteza = m_p.tabela.compare(QLatin1String("Promet"), Qt::CaseInsensitive) == 0;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QString ime = rs.field(i).name();
            // Noted before the skip below: Protokol isn't copied from the source, but upisiStavku
            // must know of it to write 0.
            if (ime.compare(QLatin1String("Protokol"), Qt::CaseInsensitive) == 0)
                m_imaProtokol = true;
            bool izostavi = false;
            for (const QString& n : kNePrenose)
                izostavi = izostavi || ime.compare(n, Qt::CaseInsensitive) == 0;
            if (izostavi)
                continue;
            // Each copied column gets one bit in the 64-bit mask of upisiStavku. The test comes
            // before the append, so at most 63 columns stand at 0 to 62 and a shift stays within
            // the type; columns left out above don't count.
            if (m_kolone.size() >= 63)
                throw Fatalno{QStringLiteral("Tabela %1 ima previše kolona.").arg(m_p.tabela)};
            // The size before the append is the position this column is about to take. With fields
            // Dnevnik, Nalog, RedBroj, Konto, Duguje the first is dropped, so Duguje is field 4
            // but gets m_iDuguje = 3.
            if (ime.compare(QLatin1String("Duguje"), Qt::CaseInsensitive) == 0)
                m_iDuguje = int(m_kolone.size());
            if (ime.compare(QLatin1String("Potrazuje"), Qt::CaseInsensitive) == 0)
                m_iPotrazuje = int(m_kolone.size());
            m_kolone << ime;
            m_sirine << db::sirinaTeksta(m_cilj, m_p.tabela, ime);
            m_tipovi << tipoviStavki.value(ime.toUpper(), 202);
        }
        m_sirinaOpisaKonta = db::sirinaTeksta(m_cilj, QStringLiteral("KontniPlan"), QStringLiteral("Opis"));
        QSqlQuery q;
        if (!m_cilj.select(q, QStringLiteral("SELECT Konto FROM KontniPlan")))
            throw Fatalno{m_cilj.lastErrorText()};
        while (q.next())
            m_ciljnaKonta.insert(q.value(0).toString().trimmed());
        QVariantList v;
        QString sql = QStringLiteral("SELECT Nalog FROM %1").arg(m_zaglavlja);
        // uslov adds its bind values to v, so it must run before the select. With a selection the
        // set knows only orders in that range; one outside it comes to light when the header
        // INSERT hits a duplicate key.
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
        QVariantList glava;
        QList<QVariantList> vrijednosti;
        try {
            glava = provjeriNalog(nalog, zaglavlje, stavke, vrijednosti);
        } catch (const Odbijeno& o) {
            ishod.izostavljeni << nalog;
            ishod.poruke << o.poruka;
            return;
        }
        // An order the target refuses is undone alone, its refusal with it.
        ado::Savepoint tacka(m_cilj);
        if (!tacka.isActive())
            throw Fatalno{m_cilj.lastErrorText()};
        // Accounts inserted for this order. Their rows vanish with the savepoint, so the set
        // remembers which codes to take out of m_ciljnaKonta again.
        QSet<QString> dodataKonta;
        try {
            // The old order is deleted under the savepoint, so it comes back when the new one is
            // refused. Lines go before the header, which keeps a line from pointing at a missing
            // header where the database enforces that.
            if (postoji) {
                m_naredbe.obavezno(QStringLiteral("DELETE FROM %1 WHERE Nalog = ?").arg(m_stavke), {nalog});
                m_naredbe.obavezno(QStringLiteral("DELETE FROM %1 WHERE Nalog = ?").arg(m_zaglavlja), {nalog});
            }
            ado::AdoError g;
            if (!m_naredbe.izvrsi(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(m_zaglavlja, kZaglavlje.join(QStringLiteral(", ")),
                                           znakovi(kZaglavlje.size())),
                                  glava, &g)) {
                if (!odbijenaStavka(g, m_cilj.dialect()))
                    throw Fatalno{g.description};
                // An order of that number outside the compared range (of
                // another date) is the target's own: it is not overwritten.
                if (g.kind == ado::ErrorKind::DuplicateKey)
                    throw Odbijeno{QStringLiteral("Nalog %1 već postoji u knjigovodstvu u koje se kopiraju nalozi, van "
                                                  "izabranog opsega. Nalog %1 nije kopiran.")
                                       .arg(nalog)};
                throw Odbijeno{QStringLiteral("Zaglavlje naloga %1 nije primljeno u knjigovodstvo: %2. Nalog %1 nije "
                                              "kopiran.")
                                   .arg(nalog, g.description)};
            }
            for (int i = 0; i < stavke.size(); ++i) {
                upisiStavku(nalog, stavke[i], vrijednosti[i], dodataKonta);
                // -1 and 0 fill the order part, as just the line count moves here. An order of 25
                // lines reports at 10 and 20.
                if (m_p.napredak && (i + 1) % 10 == 0)
                    m_p.napredak(-1, 0, i + 1, int(stavke.size()));
            }
        } catch (const Odbijeno& o) {
            tacka.rollback();
            // Without this, dodajKonto would take the accounts as present for the next order and
            // its lines would be written on accounts the rollback removed.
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

    // An account a line may be written on: one either chart holds, spelt
    // exactly as the chart spells it.
    bool poznatKonto(const QString& konto)
    {
        // Refused before any lookup, so a code with a trailing space fails even though the chart
        // holds it without one; otherwise the chart and the line would carry two spellings of one
        // account.
        if (konto.isEmpty() || konto != konto.trimmed() || MojModul::ImaKontrolniZnak(konto))
            return false;
        return m_ciljnaKonta.contains(konto) || m_izvor.konto(konto).has_value();
    }

    // The order checked whole before anything of it is written: a number
    // that fits, at least one line, every value of the type of the target's
    // column, every account known, and a ledger order balanced with a header
    // that agrees with its lines.  The values to write come back, each line's
    // in `vrijednosti` (in the order of the copied columns) and the header's
    // as the result, its totals and line count worked out from the lines.
    QVariantList provjeriNalog(const QString& nalog, const Slog& z, const QList<Slog>& stavke,
                               QList<QVariantList>& vrijednosti)
    {
        const QString kraj = QStringLiteral(" Nalog %1 nije kopiran.").arg(MojModul::VidljiviZnaci(nalog));
        if (nalog.trimmed().isEmpty() || MojModul::ImaKontrolniZnak(nalog))
            throw Odbijeno{QStringLiteral("Broj naloga „%1” nije ispravan.").arg(MojModul::VidljiviZnaci(nalog)) + kraj};
        if (m_sirinaNaloga > 0 && nalog.size() > m_sirinaNaloga)
            throw Odbijeno{QStringLiteral("Broj naloga %1 je predugačak: ima %2 znakova, a može imati najviše %3.")
                               .arg(nalog)
                               .arg(nalog.size())
                               .arg(m_sirinaNaloga)
                           + kraj};
        if (stavke.isEmpty())
            throw Odbijeno{QStringLiteral("Nalog %1 nema nijednu stavku.").arg(nalog) + kraj};
        // Two pairs of sums: the exact ones go into the header, those rounded line by line decide
        // the balance. Two debits of 0.125 give 0.25 exactly, but half-even rounding makes each
        // 0.12 and their cent sum 0.24, so a single credit of 0.25 doesn't balance them.
        Money duguje, potrazuje, dugujeNaCent, potrazujeNaCent;
        for (const Slog& s : stavke) {
            // This call also sets m_kontoIzvora, which the account check below and later
            // upisiStavku read.
            const QList<int>& m = mapa(s);
            const QString rb = s.vrijednost(QStringLiteral("RedBroj")).toString();
            QVariantList v;
            v.reserve(m.size());
            for (int i = 0; i < m.size(); ++i) {
                QVariant x = m[i] < 0 ? QVariant() : s.vrijednosti.at(m[i]);
                const std::optional<QVariant> y = MojModul::VrednostZaKolonu(m_tipovi[i], x);
                if (!y)
                    throw Odbijeno{QStringLiteral("Stavka %1 naloga %2: vrijednost „%3” nije ispravna za kolonu %4.")
                                       .arg(rb, nalog, MojModul::VidljiviZnaci(x.toString()),
                                            m[i] < 0 ? m_kolone[i] : s.imena->at(m[i]))
                                   + kraj};
                const int sirina = m_sirine[i];
                if (sirina > 0 && y->typeId() == QMetaType::QString && y->toString().size() > sirina)
                    throw Odbijeno{QStringLiteral("Stavka %1 naloga %2: %3")
                                       .arg(rb, nalog, db::porukaPreduglogTeksta(m_kolone[i], sirina))
                                   + kraj};
                v << *y;
            }
            const QString konto = s.vrijednosti.value(m_kontoIzvora).toString();
            if (!poznatKonto(konto))
                throw Odbijeno{porukaNepostojecegKonta(MojModul::VidljiviZnaci(konto), nalog)};
            const Money d = m_iDuguje < 0 ? Money() : MojModul::NzIznos(v[m_iDuguje]);
            const Money p = m_iPotrazuje < 0 ? Money() : MojModul::NzIznos(v[m_iPotrazuje]);
            duguje += d;
            potrazuje += p;
            dugujeNaCent += d.rounded(2, Rounding::HalfEven);
            potrazujeNaCent += p.rounded(2, Rounding::HalfEven);
            vrijednosti << v;
        }
        // As the posting weighs an order: each line to the cent.
        if (m_ravnoteza && dugujeNaCent != potrazujeNaCent)
            throw Odbijeno{QStringLiteral("Nalog %1 nije u ravnoteži: duguje %2, potražuje %3.")
                               .arg(nalog, dugujeNaCent.toString(2, u','), potrazujeNaCent.toString(2, u','))
                           + kraj};
        // A header without a total is no disagreement, but one that can't be read as an amount is.
        // The exact sum is rounded once: for two lines of 0.125 a header of 0.25 agrees, although
        // the cent sums used for the balance give 0.24.
        const auto razlikuje = [](const QVariant& h, Money zbir) {
            if (h.isNull() || !h.isValid())
                return false;
            const std::optional<Money> m = MojModul::ProcitajIznos(h);
            return !m || m->rounded(2, Rounding::HalfEven) != zbir.rounded(2, Rounding::HalfEven);
        };
        const QVariant hD = z.vrijednost(QStringLiteral("UkupnoDuguje")), hP = z.vrijednost(QStringLiteral("UkupnoPotrazuje")),
                       hS = z.vrijednost(QStringLiteral("Stavki"));
        const std::optional<double> brojStavki = MojModul::ProcitajBroj(hS);
        if (m_ravnoteza
            && (razlikuje(hD, duguje) || razlikuje(hP, potrazuje)
                || (!MojModul::JePrazno(hS) && (!brojStavki || *brojStavki != double(stavke.size())))))
            throw Odbijeno{QStringLiteral("Zaglavlje naloga %1 ne odgovara stavkama: u zaglavlju duguje %2, potražuje "
                                          "%3, stavki %4; u stavkama duguje %5, potražuje %6, stavki %7.")
                               .arg(nalog, kaoIznos(hD), kaoIznos(hP), MojModul::VidljiviZnaci(hS.toString()),
                                    duguje.toString(2, u','),
                                    potrazuje.toString(2, u','), QString::number(stavke.size()))
                           + kraj};
        // Built in the order of kZaglavlje, as the INSERT binds by position. Number, totals and
        // count come from this check; the other columns are taken from the source and converted to
        // the target's types.
        QVariantList glava;
        for (const QString& k : kZaglavlje) {
            if (k == QLatin1String("Nalog")) {
                glava << nalog;
            } else if (k == QLatin1String("UkupnoDuguje")) {
                glava << QVariant::fromValue(duguje);
            } else if (k == QLatin1String("UkupnoPotrazuje")) {
                glava << QVariant::fromValue(potrazuje);
            } else if (k == QLatin1String("Stavki")) {
                glava << int(stavke.size());
            } else {
                const QVariant x = z.vrijednost(k);
                const std::optional<QVariant> y = MojModul::VrednostZaKolonu(m_tipoviZaglavlja.value(k.toUpper(), 202), x);
                if (!y)
                    throw Odbijeno{QStringLiteral("Zaglavlje naloga %1: vrijednost „%2” nije ispravna za kolonu %3.")
                                       .arg(nalog, MojModul::VidljiviZnaci(x.toString()), k)
                                   + kraj};
                glava << *y;
            }
        }
        return glava;
    }

    // Must run before the line that uses the account is written. It does nothing when the target
    // has the account, so repeated codes in an order insert one row.
    void dodajKonto(const QString& konto, QSet<QString>& dodata)
    {
        if (konto.isEmpty() || m_ciljnaKonta.contains(konto))
            return;
        const auto red = m_izvor.konto(konto);
        if (!red)
            return;
        QString opis = red->vrijednost(QStringLiteral("Opis")).toString();
        // A description too long for the target is cut, not refused: with a width of 30, a text of
        // 45 characters keeps its first 30.
        if (m_sirinaOpisaKonta > 0)
            opis = opis.left(m_sirinaOpisaKonta);
        auto daNe = [&](const char* ime) {
            const QVariant x = red->vrijednost(QString::fromLatin1(ime));
            return x.isNull() ? 0 : (x.toBool() ? 1 : 0);
        };
        const QVariant ziro = red->vrijednost(QStringLiteral("ZiroRacun"));
        // A null Opis or ZiroRacun stays null instead of becoming empty text, and a failure here
        // ends the whole run.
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
        // Compares the pointers, not the names, so the check costs little on each line. Rows with
        // another list, even of equal names, just cause the positions to be worked out again.
        if (s.imena != m_mapiranaImena) {
            m_mapiranaImena = s.imena;
            m_mapa.clear();
            for (const QString& k : m_kolone)
                m_mapa << s.indeks(k);
            m_kontoIzvora = s.indeks(QStringLiteral("Konto"));
        }
        return m_mapa;
    }

    void upisiStavku(const QString& nalog, const Slog& s, const QVariantList& vrijednosti, QSet<QString>& dodataKonta)
    {
        const QString konto = s.vrijednosti.value(m_kontoIzvora).toString();
        dodajKonto(konto, dodataKonta);
        // The columns written: those with a value, one bit each.
        quint64 maska = 0;
        QVariantList v;
        v.reserve(vrijednosti.size() + 1);
        for (int i = 0; i < vrijednosti.size(); ++i) {
            const QVariant& x = vrijednosti.at(i);
            // Leaving a null column out of the INSERT lets the target's own default for it apply,
            // which an explicit NULL would not.
            if (x.isNull() || !x.isValid())
                continue;
            // Values in columns 0, 2 and 3 give 1 + 4 + 8 = 13, and lines with the same columns
            // filled share one prepared statement. The 1 is widened first, as shifting a 32-bit
            // int by 32 or more isn't defined.
            maska |= quint64(1) << i;
            v << x;
        }
        // Appended last because tekst names Protokol last; values and columns match by position
        // alone.
        if (m_imaProtokol)
            v << 0;
        // Called only when a mask is met for the first time. The mask suffices as key because the
        // table, m_kolone and m_imaProtokol don't change after pripremi.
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
        throw Odbijeno{QStringLiteral("Stavka %1 naloga %2 nije primljena u knjigovodstvo: %3. Nalog %2 nije kopiran.")
                           .arg(s.vrijednost(QStringLiteral("RedBroj")).toString(), nalog, g.description)};
    }
};

} // namespace

QString porukaNepostojecegKonta(const QString& konto, const QString& nalog)
{
    // Both texts are put in by one pass of the two-argument arg, so a percent sign and digit
    // inside the account isn't taken for the second place. Control characters aren't treated here;
    // provjeriNalog makes those of the account visible before it calls.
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
