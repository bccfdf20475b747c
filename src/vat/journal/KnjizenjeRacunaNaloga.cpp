/*
 * Posts the rows of a VAT book that carry a journal order's number as lines of that order. The two
 * public posting functions differ in the lambda they hand to izvrsi, which turns one book row into
 * lines. izvrsi owns the transaction: it reads the rows, skips those not open for posting, takes
 * the numbering lock before the first new line, stamps a row with its key and then calls the
 * lambda. Knjizenje holds what a run shares, such as the checked table name and the last line
 * number. Failures travel as a thrown Greska, which izvrsi turns into a rollback and a text in the
 * result.
 */
#include "vat/journal/KnjizenjeRacunaNaloga.h"

#include "db/NumberingLock.h"
#include "ledger/AutomatskiNalog.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/core/Money.h"

#include <QtCore/QList>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <limits>
#include <optional>

namespace vrk::vat {

// Each Tip starts 30000000 numbers after the one before: Tip 1 and Record 37 give 830000037. The
// sum is made in 64 bits so that it can be compared with the 32-bit limits before it is used; Tip
// 50 and Record 1 give 2300000001, over 2147483647, so the answer is 0.
qint64 protokolUlaznog(qint64 tip, qint64 record)
{
    const qint64 p = 800000000LL + tip * 30000000LL + record;
    return p > std::numeric_limits<qint32>::max() || p < std::numeric_limits<qint32>::min() ? 0 : p;
}

// Works like the received key with a base of 900000000 and steps of 50000000: Tip 1 and Record 37
// give 950000037. Tip 25 already reaches 2150000001 with Record 1 and gets 0.
qint64 protokolIzlaznog(qint64 tip, qint64 record)
{
    const qint64 p = 900000000LL + tip * 50000000LL + record;
    return p > std::numeric_limits<qint32>::max() || p < std::numeric_limits<qint32>::min() ? 0 : p;
}

namespace {

// Thrown to leave a run from any depth. It does not derive from std::exception, so the handler in
// izvrsi is the one that catches it, and code that throws it has to run inside that try block.
struct Greska
{
    QString opis;
};

// One run: the rows of the order, the next line number and the writer of
// lines, all on the caller's connection inside one transaction.
class Knjizenje
{
public:
    // Keeps references to both arguments, so they must outlive the object. izvrsi creates it on
    // the stack for the length of one run.
    Knjizenje(ado::Connection& con, const NalogKnjizenja& nalog) : m_con(con), m_nalog(nalog) {}

    // The line table is the form's own, one of three fixed names.
    void proveriTabelu()
    {
        // A table name can't be bound as a parameter and is put into the SQL text, so nothing but
        // these three names may get through. The comparison ignores case while the caller's
        // spelling is kept. This has to run before prviRedBroj and pisi, which use m_tabela.
        const QString t = m_nalog.tabelaStavki.toLower();
        if (t == QLatin1String("nalog") || t == QLatin1String("promet") || t == QLatin1String("tpromet"))
            m_tabela = m_nalog.tabelaStavki;
        else
            throw Greska{QStringLiteral("nepoznata tabela stavki naloga.")};
    }

    // The rows are copied into a list before any is changed, so the updates of the same table
    // don't run while a query on it is still being read. Unposted rows share the key 0, so among
    // themselves they come in the order of Record.
    QList<QSqlRecord> redovi(const QString& knjiga)
    {
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT * FROM %1 WHERE Nalog = ? ORDER BY Protokol, Record").arg(knjiga),
                          {m_nalog.nalog}))
            throw Greska{m_con.lastErrorText()};
        QList<QSqlRecord> r;
        while (q.next())
            r.append(q.record());
        return r;
    }

    void prviRedBroj()
    {
        // The lock comes before MAX is read. The other way round, two workstations could read the
        // same last number and both write the next one.
        if (!db::lockNumbering(m_con))
            throw Greska{m_con.lastErrorText()};
        const QVariant v = m_con.scalar(QStringLiteral("SELECT MAX(RedBroj) FROM %1 WHERE Nalog = ?").arg(m_tabela),
                                        {m_nalog.nalog});
        // An empty result can mean an order without lines or a failed query, so the connection's
        // errors are looked at before the value is used. For an order without lines the last
        // number becomes 0 and the first line gets 1.
        if (!m_con.errors().isEmpty() && m_con.lastErrorKind() != ado::ErrorKind::None)
            throw Greska{m_con.lastErrorText()};
        m_redBroj = MojModul::NzCeo(v);
    }

    // Stamps the row with its key; a row changed meanwhile by another
    // workstation stops the run.
    void oznaci(const QString& knjiga, qint64 record, qint64 protokol)
    {
        qint64 n = 0;
        if (!m_con.execute(QStringLiteral("UPDATE %1 SET Protokol = ? WHERE Record = ? AND Protokol = 0").arg(knjiga),
                           {protokol, record}, &n))
            throw Greska{m_con.lastErrorText()};
        // The UPDATE matches only while Protokol is still 0, so a count of 0 means the row was
        // stamped or removed after redovi() read it.
        if (n != 1)
            throw Greska{QStringLiteral("red knjige %1 je u međuvremenu promenjen.").arg(record)};
    }

    // The callers fill this by position, so the order of the fields matters. Partner and valuta
    // given as {} are stored as null; the customer and supplier lines are the ones that fill them.
    struct Stavka
    {
        QString konto;
        Money duguje, potrazuje;
        QVariant partner, valuta;
    };

    void pisi(const QSqlRecord& r, qint64 protokol, const Stavka& s)
    {
        // Tested before the increment, so a number beyond the 32-bit range is not reached.
        if (m_redBroj >= std::numeric_limits<qint32>::max())
            throw Greska{QStringLiteral("redni broj stavke naloga je prevelik.")};
        ++m_redBroj;
        const QDate datum = MojModul::NzDatum(r.value(QStringLiteral("Datum")));
        // The values must stay in the order of the column list in the INSERT below. Some columns
        // change their name on the way: Objekat goes into RJ, Napomena into Opis and the order's
        // kind into Promena. A missing date is bound as a null that still has the date type.
        const QVariantList v{m_nalog.nalog,
                             m_redBroj,
                             datum.isValid() ? QVariant(datum) : QVariant(QMetaType(QMetaType::QDate)),
                             s.konto,
                             s.partner,
                             MojModul::NzTekst(r.value(QStringLiteral("Dokument"))),
                             s.valuta,
                             QVariant::fromValue(s.duguje),
                             QVariant::fromValue(s.potrazuje),
                             MojModul::NzTekst(r.value(QStringLiteral("Objekat"))),
                             protokol,
                             MojModul::NzTekst(r.value(QStringLiteral("Napomena"))),
                             m_nalog.vrsta};
        if (!m_con.execute(QStringLiteral("INSERT INTO %1 (Nalog, RedBroj, Datum, Konto, Partner, Dokument, Valuta, "
                                          "Duguje, Potrazuje, RJ, Protokol, Opis, Promena) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(m_tabela),
                           v))
            throw Greska{m_con.lastErrorText()};
        ++m_stavki;
    }

    int stavki() const { return m_stavki; }

private:
    ado::Connection& m_con;
    const NalogKnjizenja& m_nalog;
    QString m_tabela;
    // The last number used, not the next free one: pisi raises it before writing.
    qint64 m_redBroj = 0;
    int m_stavki = 0;
};

// An amount read from the row; an empty one stops the run.
Money iznos(const QSqlRecord& r, const char* kolona)
{
    // The optional keeps an empty amount apart from a real 0. Reading empty as 0 would post a
    // wrong split without a word, so the run stops and names the column and the row.
    const std::optional<Money> m = MojModul::ProcitajIznos(r.value(QLatin1String(kolona)));
    if (!m)
        throw Greska{QStringLiteral("prazan iznos %1 u redu knjige %2.")
                         .arg(QLatin1String(kolona))
                         .arg(MojModul::NzTekst(r.value(QStringLiteral("Record"))))};
    return *m;
}

// The rate columns of received invoices are missing in rows older than the
// columns: an empty one counts as 0.
Money iznosIliNula(const QSqlRecord& r, const char* kolona)
{
    return MojModul::ProcitajIznos(r.value(QLatin1String(kolona))).value_or(Money());
}

// A row with an empty key is passed over: oznaci looks for Protokol = 0, which a null doesn't
// match, so such a row would stop the whole run. Rows whose Record is not above 0 are passed over
// too.
bool nijeKnjizen(const QSqlRecord& r)
{
    const QVariant p = r.value(QStringLiteral("Protokol"));
    return !MojModul::JePrazno(p) && p.toLongLong() == 0 && r.value(QStringLiteral("Record")).toLongLong() > 0;
}

// Keeps null as null, where NzTekst alone would make it an empty text.
QVariant tekstIliNull(const QVariant& v)
{
    return v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(MojModul::NzTekst(v));
}

QVariant datumIliNull(const QVariant& v)
{
    const QDate d = MojModul::NzDatum(v);
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// telo is called once per posted row and writes its lines through k. The book's name goes into the
// SQL text, so it must be one of the fixed names given by the two callers below.
template<typename Telo>
IshodKnjizenjaRacuna izvrsi(ado::Connection& con, const NalogKnjizenja& nalog, const QString& knjiga, Telo telo)
{
    IshodKnjizenjaRacuna ishod;
    ado::Transaction t(con);
    if (!t.isActive()) {
        ishod.greska = con.lastErrorText();
        return ishod;
    }
    try {
        Knjizenje k(con, nalog);
        k.proveriTabelu();
        const QList<QSqlRecord> redovi = k.redovi(knjiga);
        bool prvi = true;
        for (const QSqlRecord& r : redovi) {
            if (!nijeKnjizen(r))
                continue;
            // The lock and the last number are taken once, at the first row to post. A run with
            // nothing to post therefore doesn't hold up the numbering.
            if (prvi) {
                k.prviRedBroj();
                prvi = false;
            }
            const qint64 record = r.value(QStringLiteral("Record")).toLongLong();
            const qint64 tip = MojModul::NzCeo(r.value(QStringLiteral("Tip")));
            const qint64 protokol = knjiga == QLatin1String("ura") ? protokolUlaznog(tip, record)
                                                                   : protokolIzlaznog(tip, record);
            // A key of 0 would leave the row looking unposted, and the next run would post it a
            // second time.
            if (protokol == 0)
                throw Greska{QStringLiteral("ključ knjiženja reda %1 je izvan opsega.").arg(record)};
            // The stamp goes first, so a row taken by another workstation stops the run before any
            // of its lines are written.
            k.oznaci(knjiga, record, protokol);
            telo(k, r, protokol);
            ++ishod.redova;
        }
        // The order's header says what its lines now hold.
        const QString zaglavlja = nalog.tabelaStavki + QStringLiteral("Br");
        // Nalog gives the header table NalogBr. When the name is not a known header table this
        // step is skipped and the run goes on. It stands before the commit, so the lines and the
        // header change together.
        if (ishod.redova > 0 && ledger::jeTabelaZaglavlja(zaglavlja)
            && !ledger::uskladiZaglavljeNaloga(con, zaglavlja, nalog.nalog, false))
            throw Greska{con.lastErrorText()};
        if (!t.commit())
            throw Greska{con.lastErrorText()};
        ishod.stavki = k.stavki();
        ishod.uspeh = true;
    } catch (const Greska& g) {
        // The result is made new, because redova may already count rows whose posting has just
        // been undone.
        t.rollback();
        ishod = IshodKnjizenjaRacuna();
        ishod.greska = g.opis;
    }
    return ishod;
}

} // namespace

// Writes the supplier's credit for the total, then the VAT debits, then the cost. A total of 121
// with 21 deductible gives 121 credit, 21 debit and 100 debit.
IshodKnjizenjaRacuna knjiziUlazneRacune(ado::Connection& con, const NalogKnjizenja& nalog,
                                        const KontaRacunaNaloga& konta)
{
    // The order's working year decides this, not the date of the invoice. Up to 2024 PdvSS is not
    // read.
    const bool ss = nalog.godina > 2024;
    return izvrsi(con, nalog, QStringLiteral("ura"), [&](Knjizenje& k, const QSqlRecord& r, qint64 protokol) {
        const Money ukupno = iznos(r, "IznosRn");
        const Money odbi = iznos(r, "PorOdbi");
        const Money neOdbi = iznos(r, "PorNeOdbi");
        using S = Knjizenje::Stavka;
        k.pisi(r, protokol,
               S{MojModul::NzTekst(r.value(QStringLiteral("KontoKD"))), Money(), ukupno,
                 tekstIliNull(r.value(QStringLiteral("Partner"))), datumIliNull(r.value(QStringLiteral("Dospece")))});
        if (!neOdbi.isZero()) {
            // The rate split is not used: the non-deductible VAT passes
            // through the general account and ends in the cost line.
            k.pisi(r, protokol, S{konta.KontoPDV28, neOdbi, Money(), {}, {}});
            k.pisi(r, protokol, S{konta.KontoPDV28, Money(), neOdbi, {}, {}});
            // In this branch the deductible part goes to the general account whole, whatever its
            // rates.
            if (!odbi.isZero())
                k.pisi(r, protokol, S{konta.KontoPDV28, odbi, Money(), {}, {}});
        } else {
            const Money os = iznosIliNula(r, "PdvOS");
            const Money ns = iznosIliNula(r, "PdvNS");
            if (!os.isZero())
                k.pisi(r, protokol, S{konta.KontoPDV28, os, Money(), {}, {}});
            if (!ns.isZero())
                k.pisi(r, protokol, S{konta.KontoPDV287, ns, Money(), {}, {}});
            if (ss) {
                const Money s = iznosIliNula(r, "PdvSS");
                if (!s.isZero())
                    k.pisi(r, protokol, S{konta.KontoPDV2815, s, Money(), {}, {}});
            }
        }
        // Only the deductible VAT is taken off, so the non-deductible part stays in the cost: 121
        // with 21 non-deductible gives 121 here.
        k.pisi(r, protokol, S{MojModul::NzTekst(r.value(QStringLiteral("Konto"))), ukupno - odbi, Money(), {}, {}});
    });
}

// Writes up to four groups of lines in this order: customer, output VAT, revenue and location. The
// options decide which groups appear and which accounts the revenue group uses.
IshodKnjizenjaRacuna knjiziIzlazneRacune(ado::Connection& con, const NalogKnjizenja& nalog,
                                         const KontaRacunaNaloga& konta, const OpcijeIzlaznihRacuna& o,
                                         const KontaObjekta& kontaObjekta)
{
    const bool ss = nalog.godina > 2024;
    return izvrsi(con, nalog, QStringLiteral("ira"), [&](Knjizenje& k, const QSqlRecord& r, qint64 protokol) {
        using S = Knjizenje::Stavka;
        const Money ukupno = iznos(r, "IznosRn");
        // These stay 0 when output VAT is not posted. The helpers below skip zero amounts, so the
        // VAT debits of the retail branch drop out as well.
        Money pdv1, pdv2, pdv3;
        if (o.KnjiziIzlazMPIzlazniPDV) {
            pdv1 = iznos(r, "PorObvez") + iznos(r, "PorPotr");
            pdv2 = iznos(r, "PorObvezNS") + iznos(r, "PorPotrNS");
            if (ss)
                pdv3 = iznos(r, "PorObvezSS") + iznos(r, "PorPotrSS");
        }
        const QString k0 = MojModul::NzTekst(r.value(QStringLiteral("Konto")));
        // The revenue accounts of the lower rates are the row's own account with a digit added:
        // 6020 gives 60207 and 60205.
        const QString k7 = k0 + QLatin1Char('7');
        const QString k5 = k0 + QLatin1Char('5');
        const QVariant partner = r.value(QStringLiteral("Partner"));
        const bool pazar = MojModul::NzTekst(partner).toUpper() == QLatin1String("PAZAR");
        const QVariant kd = r.value(QStringLiteral("KontoKD"));

        // A: the customer, unless the row has an empty account of its own,
        // is takings without one, or is takings under the retail variant.
        const bool kupac = !(!kd.isNull() && MojModul::NzTekst(kd).isEmpty()) && !(pazar && kd.isNull())
                           && !(pazar && o.OpcijaPelva);
        // A null KontoKD means the general customers account, an empty text means no customer
        // line, and a text such as 2040 is used as it is. Takings that do get a line are written
        // without a partner.
        if (kupac)
            k.pisi(r, protokol,
                   S{kd.isNull() ? konta.KontoKupciPdv : MojModul::NzTekst(kd), ukupno, Money(),
                     pazar ? QVariant(QMetaType(QMetaType::QString)) : tekstIliNull(partner),
                     datumIliNull(r.value(QStringLiteral("Dospece")))});
        auto potrazuje = [&](const QString& konto, Money m) {
            if (!m.isZero())
                k.pisi(r, protokol, S{konto, Money(), m, {}, {}});
        };
        auto duguje = [&](const QString& konto, Money m) {
            if (!m.isZero())
                k.pisi(r, protokol, S{konto, m, Money(), {}, {}});
        };
        if (o.KnjiziIzlazMPIzlazniPDV) {
            potrazuje(konta.KontoPDV48, pdv1);
            potrazuje(konta.KontoPorez7, pdv2);
            if (ss)
                potrazuje(konta.KontoPorez15, pdv3);
        }
        if (o.OpcijaPelva) {
            if (pazar) {
                // Takings under the retail variant end here.
                duguje(k0, pdv1);
                duguje(k7, pdv2);
                if (ss)
                    duguje(k5, pdv3);
                // Leaves the lambda for this row, so the location lines below are skipped too. The
                // row is stamped already and still counts as posted.
                return;
            }
            // The total goes in with its VAT and the debits below take the VAT out again: 143.20
            // credit and 21.00 debit on 6020.
            k.pisi(r, protokol, S{k0, Money(), ukupno, {}, {}});
            const bool uk = o.KnjiziIzlazMPUkalkulisaniPDV;
            duguje(uk ? konta.KontoR_MP_OS : k0, pdv1);
            duguje(uk ? konta.KontoR_MP_NS : k7, pdv2);
            if (ss)
                duguje(uk ? konta.KontoR_MP_SS : k5, pdv3);
        } else if (!o.KnjiziIzlazMPIzlazniPDV) {
            k.pisi(r, protokol, S{k0, Money(), ukupno, {}, {}});
        } else {
            const Money osnNS = iznos(r, "OsnovicaNS");
            const Money osnSS = ss ? iznos(r, "OsnovicaSS") : Money();
            // OsnovicaNS and OsnovicaSS hold their VAT. With a total of 143.20, parts of 10.70 and
            // 11.50 and VAT of 21.00, this account gets 100.00, and 10.70 less 0.70 gives 10.00
            // for the next. In 2024 the 11.50 isn't taken off and stays here, giving 111.50.
            potrazuje(k0, ukupno - osnNS - osnSS - iznos(r, "PorObvez") - iznos(r, "PorPotr"));
            potrazuje(k7, osnNS - iznos(r, "PorObvezNS") - iznos(r, "PorPotrNS"));
            if (ss && !osnSS.isZero())
                potrazuje(k5, osnSS - iznos(r, "PorObvezSS") - iznos(r, "PorPotrSS"));
        }
        const QString objekat = MojModul::NzTekst(r.value(QStringLiteral("Objekat")));
        if (o.KnjiziIzlazMPObj && !objekat.isEmpty() && !ukupno.isZero()) {
            QString konto, trosak;
            // When no function was given, the lookup is skipped and both accounts stay empty. An
            // answer of false stops the run and undoes the rows before it as well.
            if (kontaObjekta && !kontaObjekta(objekat, konto, trosak))
                throw Greska{QStringLiteral("konta objekta %1 nisu pročitana.").arg(objekat)};
            // The two lines have the same amount on opposite sides, so they leave the order's
            // balance as it was.
            k.pisi(r, protokol, S{konto, Money(), ukupno, {}, {}});
            k.pisi(r, protokol, S{trosak, ukupno, Money(), {}, {}});
        }
    });
}

} // namespace vrk::vat
