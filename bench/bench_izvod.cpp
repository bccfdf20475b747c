// The XML statement reader on a large statement: 10,000 lines of a seeded
// generator against 50,000 partners with their giro accounts and 20,000
// learned rules of the firm.
//   statement_read_10k_s   the file parsed, each line matched (partner by
//                          account, learned account per account, learned
//                          rule) and the collective pass (goal: under 5 s
//                          on SQLite); its ratio is to the parsing and the
//                          statement record without any lookup;
//   statement_learn_10k_s  what a posting of it teaches, saved: the rules
//                          and the accounts per giro account (goal: under
//                          5 s on SQLite).
// SQLite always, PostgreSQL when VRK_TEST_PG names a server.

#include "BenchFigures.h"
#include "banking/engine/EBankaBaza.h"
#include "banking/engine/IzvodEBanke.h"
#include "banking/readers/UpisIzvoda.h"
#include "banking/readers/XmlIzvod.h"
#include "banking/tests/EBankaFixture.h"

#include <QtCore/QRandomGenerator>
#include <QtWidgets/QApplication>
#include <cstdio>

using namespace vrk;
using namespace vrk::banking;

namespace {

constexpr quint32 Seed = 2024;
constexpr int Lines = 10000;
constexpr int Partners = 50000;
constexpr int Rules = 20000;

QString racun(int i)
{
    return QStringLiteral("520-%1-%2").arg(100000 + i).arg(i % 90 + 10);
}

QString naziv(int i)
{
    return QStringLiteral("Partner %1 doo").arg(i);
}

bool ubaci(ado::Connection& c, const QString& pocetak, const QStringList& redovi, const QVariantList& v, int poRedu)
{
    // Many rows a statement, so the seeding does not dominate the run.
    const int uKomadu = 400;
    for (int i = 0; i < redovi.size(); i += uKomadu) {
        const int n = std::min<int>(uKomadu, int(redovi.size()) - i);
        if (!c.execute(pocetak + redovi.mid(i, n).join(u','), v.mid(i * poRedu, n * poRedu)))
            return false;
    }
    return true;
}

bool seed(test::EBankaFixture& f)
{
    QStringList r;
    QVariantList v;
    for (int i = 0; i < Partners; ++i) {
        r << QStringLiteral("(?, ?, ?)");
        v << QString::number(i).rightJustified(6, u'0') << naziv(i) << racun(i);
    }
    if (!ubaci(f.con(), QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, ZiroRacun) VALUES "), r, v, 3))
        return false;
    for (int k = 0; k < 200; ++k)
        if (!f.konto(QString::number(5000 + k)))
            return false;
    IzvodEBanke iz(f.con());
    iz.pravila().ProvjeriTabeluPravila();
    iz.pravila().ProvjeriTabeluKontaPoRacunu();
    if (!iz.pravila().pravilaSpremna())
        return false;
    r.clear();
    v.clear();
    const QString firma = KljucFirme(QStringLiteral("510-12345-67"));
    const QDateTime sada = QDateTime::currentDateTime();
    for (int i = 0; i < Rules; ++i) {
        r << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)");
        v << firma << QStringLiteral("DOBAVLJAC %1").arg(i) << QStringLiteral("I") << QStringLiteral("USLUGE")
          << QString::number(5000 + i % 200) << QVariant(QMetaType::fromType<QString>()) << 3 << sada;
    }
    return ubaci(f.sis(),
                 QStringLiteral("INSERT INTO EBankaPravila (Firma, Naziv, Smjer, Svrha, Konto, Partner, BrojPrimjena, "
                                "Azurirano) VALUES "),
                 r, v, 8);
}

QByteArray statement()
{
    QRandomGenerator g(Seed);
    QString s;
    // The closing balance the lines give: the reader takes no other.
    qint64 stanje = 0;
    for (int i = 0; i < Lines; ++i) {
        const int vrsta = int(g.bounded(3));
        const int p = int(g.bounded(Partners));
        QString acct, name, purpose = QStringLiteral("Usluge za mart");
        if (vrsta == 0) {
            acct = racun(p);  // a known partner
            name = naziv(p);
        } else if (vrsta == 1) {
            acct = QStringLiteral("530%1%2").arg(p, 13, 10, QLatin1Char('0')).arg(i % 90 + 10);  // nobody's
            name = QStringLiteral("Dobavljac %1").arg(int(g.bounded(Rules)));
        } else {
            acct = QStringLiteral("ME25540000000000%1").arg(p, 6, 10, QLatin1Char('0'));
            name = QStringLiteral("Kupac %1").arg(p);
        }
        const qint64 cijeli = g.bounded(100000), stotinke = g.bounded(100);
        stanje += (vrsta == 1 ? -1 : 1) * (cijeli * 100 + stotinke);
        s += QStringLiteral("<t><benefit>%1</benefit><trnamt>%2.%3</trnamt><dtavail>2024-03-15</dtavail>"
                            "<payeeinfo><name>%4</name></payeeinfo><payeeaccountinfo><acctid>%5</acctid>"
                            "</payeeaccountinfo><purpose>%6</purpose></t>\n")
                 .arg(vrsta == 1 ? QStringLiteral("debit") : QStringLiteral("credit"))
                 .arg(cijeli)
                 .arg(stotinke, 2, 10, QLatin1Char('0'))
                 .arg(name, acct, purpose);
    }
    const QString zaglavlje = QStringLiteral("<doc><stmtrs><stmtnumber>1</stmtnumber><acctid>510-0000000012345-67</acctid>"
                                             "<availbal><dtasof>2024-03-15</dtasof><balamt>%1</balamt></availbal>"
                                             "<ledgerbal><balamt>0</balamt></ledgerbal></stmtrs><trnlist>\n")
                                  .arg(Money::fromUnits(stanje * (Money::Scale / 100)).toString(2));
    return (zaglavlje + s + QStringLiteral("</trnlist></doc>")).toUtf8();
}

int run(int dialect, const char* ime)
{
    test::EBankaFixture f;
    if (!f.open(dialect)) {
        std::printf("%s: skipped (database not available)\n", ime);
        return 0;
    }
    if (!seed(f)) {
        std::fprintf(stderr, "%s: seeding failed: %s %s\n", ime, qPrintable(f.con().lastErrorText()),
                     qPrintable(f.sis().lastErrorText()));
        return 1;
    }
    const QByteArray x = statement();
    const std::string d = dialect == 3 ? "_pg" : "";

    IzvodEBanke iz(f.con());
    iz.pravila().ProvjeriTabeluPravila();
    iz.pravila().ProvjeriTabeluKontaPoRacunu();
    iz.zbirni().ProvjeriTabeluZbirnih();
    bench::Stopwatch t;
    const ProcitaniIzvod p = CitajXmlIzvod(x, QStringLiteral("bench.xml"), {});
    if (!p.ok) {
        std::fprintf(stderr, "%s: %s\n", ime, qPrintable(p.greska));
        return 1;
    }
    const bench::Lap parsiranje = t.lap();
    iz.PripremiIzvod();
    UpisiXmlIzvod(iz, p, QStringLiteral("2410"));
    const bench::Lap citanje = t.lap();
    // The same lines into the record without any lookup: what the record
    // itself costs.  With the parsing it is the baseline of the read.
    bench::Lap zapis;
    {
        IzvodEBanke prazan(f.con());
        bench::Stopwatch s;
        prazan.PripremiIzvod();
        prazan.NapraviStavke(int(p.stavke.size()));
        for (int r = 0; r < p.stavke.size(); ++r) {
            const StavkaCitaca& x = p.stavke[r];
            prazan.PostaviStavku(r, QString(), QString(), x.naziv, x.racunTekst, x.uplata, x.isplata, x.dokument,
                                 x.opis, x.datum, x.sifPl, QString(), 1);
        }
        zapis = s.lap();
        std::printf("%s: parsing %.2f s, the record alone %.2f s\n", ime, parsiranje.wallS, zapis.wallS);
    }
    std::printf("%s: %d lines read and matched in %.2f s (%d by learned rules)\n", ime, iz.brojStavki(),
                citanje.wallS, iz.BrojNaucenih);
    bench::figure("statement_read_10k_s" + d, citanje.wallS, "s");
    bench::figure("statement_read_10k_cpu_s" + d, citanje.cpuS, "s");
    bench::ratio("statement_read_10k_ratio" + d, citanje.wallS, parsiranje.wallS + zapis.wallS);

    // The user's corrections: every line gets an account before posting.
    for (int r = 0; r < iz.brojStavki(); ++r)
        if (iz.tekst(r, IzvodEBanke::kKonto).trimmed().isEmpty()
            || iz.tekst(r, IzvodEBanke::kKonto).trimmed() == QLatin1String("0000"))
            iz.postavi(r, IzvodEBanke::kKonto, QString::number(5000 + r % 200));
    t.restart();
    const QList<StavkaIzvoda> stavke = iz.ZaUcenje();
    iz.pravila().SnimiPravila(stavke);
    iz.pravila().SnimiKontaPoRacunu(stavke);
    const bench::Lap ucenje = t.lap();
    std::printf("%s: learning saved in %.2f s\n", ime, ucenje.wallS);
    bench::figure("statement_learn_10k_s" + d, ucenje.wallS, "s");
    bench::figure("statement_learn_10k_cpu_s" + d, ucenje.cpuS, "s");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int rc = run(1, "sqlite");
    if (!test::postgresServerSpec().isEmpty())
        rc |= run(3, "postgres");
    return rc;
}
