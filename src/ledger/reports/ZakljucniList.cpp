// The trial balance: the database sums the period's lines by key and kind
// of entry in one grouped query; the program walks the groups once, keeps
// opening entries apart from turnover and names each row from the chart and
// the partner list, both read once per run.
#include "ledger/Finansijsko.h"
#include "ledger/Konto.h"
#include "ledger/reports/UsloviIzvestaja.h"

#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "master/partners/Partner.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>

namespace vrk::ledger {

namespace {

// Partner names by code, read once on the working connection.
QHash<QString, QString> naziviPartnera()
{
    // Without a connection, or when the query fails, the list stays empty, and the rows then show
    // the partner's code with no name. Codes are trimmed here and again at lookup, so padded codes
    // still match.
    QHash<QString, QString> out;
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return out;
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT Partner, NazivFirme FROM Partneri"), *con, ado::CursorType::ForwardOnly,
                 ado::LockType::ReadOnly))
        return out;
    for (; !rs.eof(); rs.moveNext())
        out.insert(MojModul::NzTekst(rs.value(0)).trimmed(), MojModul::NzTekst(rs.value(1)));
    return out;
}

// An amount that cannot be read counts as zero.
Money iznos(const QVariant& v) { return MojModul::ProcitajIznos(v).value_or(Money()); }

// What makes one row of the trial balance. Parts not asked for stay empty and so are equal in all
// groups. The kind of entry is left out on purpose: groups that differ only by it add up in the
// same row.
struct Kljuc
{
    QString konto, partner, rj, kupac, program;
    bool operator==(const Kljuc&) const = default;
};

} // namespace

// Returns true once the finished table has been handed to setRecordset(), and false when Tabela0
// is not Promet, a database step fails or no lines are found. Valid dates passed in are stored in
// the object and stay there.
bool Finansijsko::ZakljucniList(int Nivo, bool bBilans, int iTip, QString& sKlasa, const QDate& dOdd,
                                const QDate& dDod, bool bPStanje, bool bZakKnj, int iGrupe, const QString& sRJ,
                                bool bPoRj, bool bPoRjPosebno, const QString& sRjDo, bool bPoKupcima,
                                bool bPoProgramina)
{
    // Drops the working recordset on each way out, early returns included. The finished table
    // lives on as the clone handed over at the end.
    struct Oslobodi
    {
        Finansijsko* f;
        ~Oslobodi() { f->rsIzvestaj.reset(); }
    } oslobodi{this};

    if (m_konto)
        m_konto->OtvoriSve(false);
    if (dOdd.isValid())
        setOdDat(QDateTime(dOdd, QTime()));
    if (dDod.isValid())
        setDoDat(QDateTime(dDod, QTime()));
    // The period condition names the general ledger itself.
    if (Tabela0.compare(QLatin1String("Promet"), Qt::CaseInsensitive) != 0)
        return false;
    // Level 10 and above means whole accounts split by partner; below that, accounts are cut to
    // their first n digits.
    const bool nivo10 = Nivo >= 10;
    const int n = nivo10 ? 10 : qMax(Nivo, 0);
    const bool posebno = bPoRj && bPoRjPosebno;

    // Another year's database: the sums come from there, the names from the working one.
    if (!m_connectString.isEmpty() && m_connectString != m_con->connectionString()) {
        // The cached column names belong to the old database and are dropped with its connection;
        // otherwise PrometImaKolonu() would answer for the wrong ledger.
        m_con->close();
        m_kolonePrometa.reset();
        if (!m_con->open(m_connectString))
            return false;
    }
    // Grouping by customer code or program needs both the request and the column. The result gets
    // its field on the request alone, and the field stays empty if the ledger has no such column.
    const bool kupci = bPoKupcima && PrometImaKolonu(QStringLiteral("KupacSifra"));
    const bool programi = bPoProgramina && PrometImaKolonu(QStringLiteral("ProgramId"));

    UslovSql uslov;
    UsloviIzvestaja::period(uslov, QStringLiteral(" WHERE "), m_odDat, m_doDat);
    // 1 takes the classes below 9, 2 takes class 9, 3 takes the class in sKlasa; other values add
    // no condition. An empty sKlasa is set to 2 in the caller's variable as well.
    if (iTip == 3) {
        if (sKlasa.isEmpty())
            sKlasa = QStringLiteral("2");
        uslov.dodaj(QStringLiteral(" AND substr(Konto, 1, 1) = ?"), {sKlasa});
    } else if (iTip == 1) {
        uslov.dodaj(QStringLiteral(" AND substr(Konto, 1, 1) < '9'"));
    } else if (iTip == 2) {
        uslov.dodaj(QStringLiteral(" AND substr(Konto, 1, 1) = '9'"));
    }
    UsloviIzvestaja::objekat(uslov, sRJ, sRjDo, bjeProfitniCentar, m_objektiPC, false);
    if (PrometImaKolonu(QStringLiteral("KupacSifra")))
        UsloviIzvestaja::kupacSifra(uslov, m_kupacSifra, false);
    if (PrometImaKolonu(QStringLiteral("ProgramId")))
        UsloviIzvestaja::program(uslov, m_programId, false);
    // A line without a kind is turnover, neither opening nor closing.
    if (!bPStanje)
        uslov.dodaj(QStringLiteral(" AND COALESCE(Promena, -1) <> 0"));
    // Kinds above 94 are left out. In SQL a comparison with NULL is not true, so without COALESCE
    // a line without a kind would drop out; as -1 it passes both this test and the one for kind 0.
    if (!bZakKnj)
        uslov.dodaj(QStringLiteral(" AND COALESCE(Promena, -1) <= 94"));

    // Key columns: (expression, name); missing texts group as empty ones.
    QList<std::pair<QString, QString>> kljucevi;
    // At level 3 the accounts 2040 and 2041 both fall under 204.
    const QString kontoIzraz = nivo10 ? QStringLiteral("Konto") : QStringLiteral("substr(Konto, 1, %1)").arg(n);
    if (posebno) {
        // Class and unit lead the key here, so the sorting keeps all accounts of one unit together
        // within a class. Otherwise the unit follows the account.
        kljucevi << std::pair{QStringLiteral("substr(Konto, 1, 1)"), QStringLiteral("Klasa")}
                 << std::pair{QStringLiteral("COALESCE(RJ, '')"), QStringLiteral("RJ")};
    }
    kljucevi << std::pair{kontoIzraz, QStringLiteral("Konto")};
    if (nivo10)
        kljucevi << std::pair{QStringLiteral("COALESCE(Partner, '')"), QStringLiteral("Partner")};
    if (bPoRj && !posebno)
        kljucevi << std::pair{QStringLiteral("COALESCE(RJ, '')"), QStringLiteral("RJ")};
    if (kupci)
        kljucevi << std::pair{QStringLiteral("COALESCE(KupacSifra, '')"), QStringLiteral("KupacSifra")};
    if (programi)
        kljucevi << std::pair{QStringLiteral("ProgramId"), QStringLiteral("ProgramId")};
    // Last in the key, so the groups that belong to one report row come one after another and a
    // single walk can add them up.
    kljucevi << std::pair{QStringLiteral("Promena"), QStringLiteral("Promena")};
    QStringList kolone, grupe, poredak;
    for (const auto& [izraz, ime] : kljucevi) {
        // Grouping and sorting repeat the expression instead of using its name, because a name
        // such as Konto is also that of the uncut column.
        kolone << (izraz == ime ? izraz : izraz + QStringLiteral(" AS ") + ime);
        grupe << izraz;
        // Missing values sort first on both databases.
        poredak << izraz + QStringLiteral(" NULLS FIRST");
    }
    // All four parts go into one arg() call, which fills the places in one pass and does not look
    // for markers inside the inserted text.
    const QString sql = QStringLiteral("SELECT %1, SUM(Duguje) AS Duguje, SUM(Potrazuje) AS Potrazuje FROM Promet%2 "
                                       "GROUP BY %3 ORDER BY %4")
                            .arg(kolone.join(QStringLiteral(", ")), uslov.tekst, grupe.join(QStringLiteral(", ")),
                                 poredak.join(QStringLiteral(", ")));
    ado::Recordset grupa;
    if (!grupa.open(sql, *m_con, ado::CursorType::Static, ado::LockType::ReadOnly, uslov.vrednosti))
        return false;
    QCoreApplication::processEvents();
    // The static cursor gives the row count, and the loop below reads the groups by index.
    const qint64 redova = grupa.recordCount();
    if (redova <= 0)
        return false;

    // The result, its fields in the report's positions.
    rsIzvestaj = std::make_unique<ado::Recordset>();
    ado::Recordset& r = *rsIzvestaj;
    const int tekst = int(ado::DataType::VarWChar), novac = int(ado::DataType::Currency);
    // The order of these fields matters: the loop writes some amounts by counting on from
    // PocDuguje and Duguje, and readers of the report may rely on positions.
    r.appendField(QStringLiteral("Klasa"), tekst, 1);
    if (posebno)
        r.appendField(QStringLiteral("Rj"), tekst, 6);
    r.appendField(QStringLiteral("Grupa"), tekst, qMax(iGrupe, 1));
    r.appendField(QStringLiteral("Konto"), tekst, qMax(n, 1));
    if (nivo10)
        r.appendField(QStringLiteral("Partner"), tekst, 8);
    if (bPoRj && !posebno)
        r.appendField(QStringLiteral("Rj"), tekst, 6);
    if (bPoKupcima)
        r.appendField(QStringLiteral("Kupac"), tekst, 8);
    if (bPoProgramina)
        r.appendField(QStringLiteral("Program"), tekst, 6);
    r.appendField(QStringLiteral("Naziv"), tekst, 40);
    if (!bBilans) {
        r.appendField(QStringLiteral("PocDuguje"), novac);
        r.appendField(QStringLiteral("PocPotrazuje"), novac);
    }
    r.appendField(QStringLiteral("Duguje"), novac);
    r.appendField(QStringLiteral("Potrazuje"), novac);
    if (!bBilans) {
        r.appendField(QStringLiteral("UkDuguje"), novac);
        r.appendField(QStringLiteral("UkPotrazuje"), novac);
    }
    r.appendField(QStringLiteral("SaldoDuguje"), novac);
    r.appendField(QStringLiteral("SaldoPotrazuje"), novac);
    if (!r.open())
        return false;

    QHash<QString, QString> partneri;
    if (nivo10) {
        if (!m_partner)
            m_partner = master::Partner::napravi();
        partneri = naziviPartnera();
        QCoreApplication::processEvents();
    }

    // Column positions are looked up once before the loop; -1 marks a column that is not in the
    // query, and tekstKolone returns an empty text for it.
    auto kol = [&grupa](const char* ime) { return grupa.field(QLatin1String(ime)).index(); };
    const int cKonto = kol("Konto"), cPromena = kol("Promena"), cDug = kol("Duguje"), cPot = kol("Potrazuje");
    const int cPartner = nivo10 ? kol("Partner") : -1, cRj = bPoRj ? kol("RJ") : -1;
    const int cKupac = kupci ? kol("KupacSifra") : -1, cProgram = programi ? kol("ProgramId") : -1;
    auto tekstKolone = [&grupa](qint64 i, int c) { return c < 0 ? QString() : MojModul::NzTekst(grupa.valueAt(i, c)); };

    const int fPocD = bBilans ? -1 : r.field(QStringLiteral("PocDuguje")).index();
    const int fDug = r.field(QStringLiteral("Duguje")).index();
    // Looked up by name, because the gross balance has no UkDuguje and UkPotrazuje, so its balance
    // fields come two places earlier.
    const int fSaldoD = r.field(QStringLiteral("SaldoDuguje")).index();
    Kljuc tekuci;
    Money tekD, tekP, pocD, pocP, prD, prP;
    bool imaRed = false;
    // Writes the collected sums into the row begun last. It runs when the key changes and once
    // after the loop; before the first row there is nothing to write.
    auto upisi = [&] {
        if (!imaRed)
            return;
        if (!bBilans) {
            r.setValue(fPocD, QVariant::fromValue(pocD));
            r.setValue(fPocD + 1, QVariant::fromValue(pocP));
            r.setValue(fDug + 2, QVariant::fromValue(tekD));
            r.setValue(fDug + 3, QVariant::fromValue(tekP));
        }
        r.setValue(fDug, QVariant::fromValue(prD));
        r.setValue(fDug + 1, QVariant::fromValue(prP));
        // Only one side of the balance is filled. Opening debit 100, turnover debit 50 and credit
        // 30 give totals of 150 and 30, so SaldoDuguje is 120 and SaldoPotrazuje 0. Equal totals
        // leave both at 0.
        const Money saldo = tekD - tekP;
        r.setValue(fSaldoD, QVariant::fromValue(tekD > tekP ? saldo : Money()));
        r.setValue(fSaldoD + 1, QVariant::fromValue(tekP > tekD ? -saldo : Money()));
        (void)r.update();  // a row held in memory only
    };
    for (qint64 i = 0; i < redova; ++i) {
        Kljuc k{tekstKolone(i, cKonto), tekstKolone(i, cPartner), tekstKolone(i, cRj), tekstKolone(i, cKupac),
                tekstKolone(i, cProgram)};
        // A new key starts a new row, and the sums of the previous one must be written before they
        // are cleared.
        if (!imaRed || !(k == tekuci)) {
            upisi();
            tekuci = k;
            imaRed = true;
            tekD = tekP = pocD = pocP = prD = prP = Money();
            r.addNew();
            r.setValue(QStringLiteral("Klasa"), k.konto.left(1));
            r.setValue(QStringLiteral("Grupa"), k.konto.left(qMax(iGrupe, 1)));
            r.setValue(QStringLiteral("Konto"), k.konto);
            if (bPoRj)
                r.setValue(QStringLiteral("Rj"), k.rj);
            if (bPoKupcima)
                r.setValue(QStringLiteral("Kupac"), k.kupac);
            if (bPoProgramina)
                r.setValue(QStringLiteral("Program"), k.program);
            QString naziv;
            // On an analytic account the name is the partner's code, a dash and the partner's
            // name; on others it is the account's own name and the partner field stays empty.
            if (nivo10) {
                m_konto->setKonto(k.konto);
                if (m_konto->Analitika()) {
                    const QString p = k.partner.trimmed();
                    naziv = p + QLatin1Char('-') + partneri.value(p);
                    r.setValue(QStringLiteral("Partner"), p);
                } else {
                    naziv = m_konto->NazivKonta();
                    r.setValue(QStringLiteral("Partner"), QString());
                }
            } else {
                m_konto->setKontoTr(k.konto);
                naziv = m_konto->NazivKonta();
            }
            // Cut to the width of the Naziv field.
            r.setValue(QStringLiteral("Naziv"), naziv.left(40));
        }
        const Money d = iznos(grupa.valueAt(i, cDug)), p = iznos(grupa.valueAt(i, cPot));
        tekD += d;
        tekP += p;
        // Kind 0 goes to the opening columns and all else, a missing kind included, to turnover.
        // The gross balance has no opening columns, so there kind 0 is added to turnover.
        if (bBilans || grupa.valueAt(i, cPromena).isNull() || grupa.valueAt(i, cPromena).toInt() != 0) {
            prD += d;
            prP += p;
        } else {
            pocD += d;
            pocP += p;
        }
    }
    // The last row has no key change after it to trigger the write.
    upisi();
    grupa.close();
    auto rezultat = r.clone();
    if (!rezultat)
        return false;
    rezultat->moveFirst();
    setRecordset(std::move(rezultat));
    return true;
}

// Tells whether the ledger table of the database open on m_con has the column, ignoring case. The
// names are read on the first question and kept until ZakljucniList() switches databases, so
// repeated questions cost no query.
bool Finansijsko::PrometImaKolonu(const QString& kolona)
{
    if (!m_kolonePrometa)
        m_kolonePrometa = db::catalogColumns(*m_con, QStringLiteral("Promet"));
    for (const QString& k : *m_kolonePrometa)
        if (k.compare(kolona, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace vrk::ledger
