#include "db/KonzolaSql.h"

#include "db/SqlSkripta.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/LegacyText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/dialogs/PorukaUTransakciji.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>

namespace vrk::db {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The number the data access layer gave every error the database reported.
constexpr qint64 kGreskaBaze = -2147217900;

QString prvaRec(const QString& komanda)
{
    static const QRegularExpression razmak(QStringLiteral("[\\s(]"));
    const QString t = komanda.trimmed();
    const qsizetype kraj = t.indexOf(razmak);
    return (kraj < 0 ? t : t.left(kraj)).toUpper();
}

} // namespace

bool jeUpit(const QString& komanda)
{
    const QString rec = prvaRec(komanda);
    return rec == u"SELECT" || rec == u"WITH";
}

bool citajVrq(const QString& putanja, QString& tekst, QString* greska)
{
    QFile f(putanja);
    if (!f.open(QIODevice::ReadOnly)) {
        if (greska)
            *greska = f.errorString();
        return false;
    }
    tekst = decodeLegacyText(f.readAll());
    return true;
}

bool snimiVrq(const QString& putanja, const QString& tekst, QString* greska)
{
    // Lines end in CR LF whatever the text box gave; one more ends the file.
    QString t = tekst;
    t.replace(kCrLf, QStringLiteral("\n"));
    t.replace(u'\n', kCrLf);
    t += kCrLf;
    bool celo = true;
    QByteArray bajtovi = encodeCp1250(t, &celo);
    if (!celo)
        bajtovi = t.toUtf8();
    QSaveFile f(putanja);
    if (!f.open(QIODevice::WriteOnly) || f.write(bajtovi) != bajtovi.size() || !f.commit()) {
        if (greska)
            *greska = f.errorString();
        return false;
    }
    return true;
}

KonzolaSql::KonzolaSql(std::unique_ptr<ado::Connection> conBsql, QObject* parent)
    : QObject(parent), m_con(std::move(conBsql))
{
    // A console command waits as long as it takes.
    m_con->setCommandTimeout(0);
}

KonzolaSql::~KonzolaSql()
{
    m_rs0.reset();
    if (m_con && m_con->inTransaction())
        m_con->rollbackTrans();
}

int KonzolaSql::NivoTransakcije() const
{
    return m_con && m_con->inTransaction() ? 1 : 0;
}

bool KonzolaSql::dohvata() const
{
    return m_rs0 && m_rs0->isFetching();
}

void KonzolaSql::zaustavi()
{
    if (m_rs0 && m_rs0->isFetching())
        m_rs0->cancelFetch();
}

void KonzolaSql::zavrsiTransakciju(bool upis)
{
    if (!m_con->inTransaction())
        return;
    if (upis) {
        if (m_con->commitTrans()) {
            emit poruka(QStringLiteral("CommitTransComplete") + kCrLf);
            return;
        }
        // A commit the database refused leaves nothing written: say so.
        prijaviGresku(QStringLiteral("COMMIT"));
        return;
    }
    m_con->rollbackTrans();
    emit poruka(QStringLiteral("RollBack transakcije"));
}

void KonzolaSql::pitajOtvorenu()
{
    if (!m_con->inTransaction())
        return;
    int odgovor = MsgNo;
    {
        // The console's own question about the user's transaction.
        PitanjeOKorisnikovojTransakciji pitanje;
        odgovor = showMessage(QStringLiteral("Postoji otvorena transakcija. Da li da uradim Commit Trans - da "
                                             "upišem podatke u bazu"),
                              MsgYesNo | MsgQuestion);
    }
    zavrsiTransakciju(odgovor == MsgYes);
}

void KonzolaSql::prijaviGresku(const QString& komanda)
{
    QString tekst = QString::number(kGreskaBaze) + u' ';
    const auto& greske = m_con->errors();
    tekst += (greske.isEmpty() ? QStringLiteral("Greška baze podataka.") : greske.first().description) + kCrLf;
    for (const auto& g : greske)
        tekst += g.sqlState + QStringLiteral(" br ") + g.nativeCode + QStringLiteral(": ") + g.description + kCrLf;
    for (const auto& g : greske)
        emit poruka(g.description + QStringLiteral(" Greška ") + g.sqlState + kCrLf);
    if (m_con->inTransaction()) {
        m_con->rollbackTrans();
        emit poruka(QStringLiteral("RollBack transakcije"));
    }
    showMessage(QStringLiteral("Greska u upitu: ") + tekst + kCrLf + QStringLiteral("Komanda:") + komanda);
    m_con->clearErrors();
}

void KonzolaSql::samoCitanje(bool da)
{
    // A query runs outside any transaction, so one that writes after all (a
    // WITH that updates) would be written without a question: while its rows
    // are read the session refuses writes, and the refusal is reported.
    const bool pg = m_con->dialect() == ado::Dialect::Postgres;
    const QString sql = pg ? (da ? QStringLiteral("SET default_transaction_read_only = on")
                                 : QStringLiteral("SET default_transaction_read_only = off"))
                           : (da ? QStringLiteral("PRAGMA query_only = ON") : QStringLiteral("PRAGMA query_only = OFF"));
    const ado::AdoErrors greske = m_con->errors();
    // A switch the database does not take changes nothing of the rule: the
    // console runs a query outside any transaction all the same.
    (void)m_con->execute(sql);
    m_con->clearErrors();
    for (const auto& g : greske)
        m_con->addError(g);
}

bool KonzolaSql::otvoriUpit(const QString& upit)
{
    auto rs = std::make_unique<ado::Recordset>();
    connect(rs.get(), &ado::Recordset::fetchProgress, this, &KonzolaSql::napredak);
    // Writes are allowed again before anyone hears the rows are in (the
    // grid edits them then).
    connect(rs.get(), &ado::Recordset::fetchComplete, this, [this] { samoCitanje(false); });
    connect(rs.get(), &ado::Recordset::fetchComplete, this, &KonzolaSql::dohvatZavrsen);
    samoCitanje(true);
    if (!rs->openAsync(upit, *m_con, ado::LockType::Optimistic, m_parce)) {
        if (m_con->errors().isEmpty())
            m_con->addError(ado::AdoError::make(ado::ErrorKind::Other, rs->lastError().description));
        samoCitanje(false);
        prijaviGresku(upit);
        return false;
    }
    m_rs0 = std::move(rs);
    return true;
}

KonzolaSql::Ishod KonzolaSql::izvrsi(const QString& tekst)
{
    // The rows of the last run go first: a fetch still running is stopped.
    if (m_rs0) {
        const bool citao = m_rs0->isFetching();
        m_rs0.reset();
        if (citao)
            samoCitanje(false);
    }
    m_con->clearErrors();
    const QStringList komande = splitSqlCommands(tekst);
    if (komande.isEmpty() || komande.first().isEmpty())
        return Ishod::Nista;
    // A transaction left open from before is never dropped without asking.
    pitajOtvorenu();

    qint64 ukupno = 0;
    bool izmena = false;
    // Only row commands ran: none of them changed a row, so the
    // transaction holds nothing worth a question.
    bool samoRedovi = true;
    QString upit;
    QStringList preskocene;
    for (const QString& k : komande) {
        if (!upit.isEmpty()) {
            if (!k.isEmpty())
                preskocene << k;
            continue;
        }
        if (k.isEmpty())
            break;
        if (jeUpit(k)) {
            upit = k;
            continue;
        }
        // Changing commands run inside one transaction of the console; a
        // text that starts with a query begins none.
        if (!m_con->inTransaction() && m_con->beginTrans() == ado::BeginResult::Failed) {
            prijaviGresku(k);
            return Ishod::Greska;
        }
        qint64 n = 0;
        if (!m_con->execute(k, {}, &n)) {
            emit poruka(QStringLiteral("0 RecordsAffected") + kCrLf);
            prijaviGresku(k);
            return Ishod::Greska;
        }
        emit poruka(QString::number(n) + QStringLiteral(" RecordsAffected") + kCrLf);
        ukupno += n;
        izmena = true;
        const QString rec = prvaRec(k);
        if (rec != u"UPDATE" && rec != u"DELETE" && rec != u"INSERT")
            samoRedovi = false;
    }
    // The commit questions are the console's own about the transaction the
    // user's commands opened; anything else is told once it is over.
    auto pitaj = [](const QString& tekst) {
        PitanjeOKorisnikovojTransakciji pitanje;
        return showMessage(tekst, MsgYesNo);
    };
    auto preskoceno = [&] {
        if (!preskocene.isEmpty())
            showMessage(QStringLiteral("Posle upita se ostale komande ne izvršavaju. Nisu izvršene:") + kCrLf +
                            preskocene.join(kCrLf),
                        MsgInformation);
    };
    if (!izmena)
        preskoceno();
    if (izmena) {
        if (ukupno >= 1) {
            const int odgovor =
                pitaj(QStringLiteral("Obrada ") + QString::number(ukupno) + QStringLiteral(" zapisa i upis u bazu podataka"));
            zavrsiTransakciju(odgovor == MsgYes);
            preskoceno();
        } else if (m_con->inTransaction() && !samoRedovi) {
            const int odgovor = pitaj(QStringLiteral("Upis transakcije u bazu podataka "));
            zavrsiTransakciju(odgovor == MsgYes);
            preskoceno();
        } else {
            zavrsiTransakciju(false);
            preskoceno();
            showMessage(QStringLiteral("Ni jedan zapis ne ispunjava zadati kriterijum ili je tabela prazna"));
        }
    }
    if (upit.isEmpty())
        return izmena ? Ishod::Izmene : Ishod::Nista;
    return otvoriUpit(upit) ? Ishod::Upit : Ishod::Greska;
}

void KonzolaSql::zatvori()
{
    if (m_rs0) {
        m_rs0->cancelFetch();
        if (m_rs0->isOpen() && m_rs0->editMode() != ado::EditMode::None)
            m_rs0->cancelUpdate();
        m_rs0.reset();
    }
    m_con->clearErrors();
    pitajOtvorenu();
    m_con->close();
}

} // namespace vrk::db
