// The storno of a posted costing: a new, unposted costing that repeats the
// header and the lines with amounts and quantities negated and prices kept.
// Header and lines are one transaction; the number comes first from the
// costing counter in its own short transaction, so a failed storno uses it
// up but leaves nothing else behind.
#include "costing/engine/BrisanjeKalkulacije.h"
#include "costing/engine/KopijaKalkulacije.h"

#include "db/Counters.h"
#include "db/NextNumbers.h"
#include "db/Savepoint.h"
#include "db/Vrednosti.h"
#include "goods/posting/VezaStorna.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtSql/QSqlQuery>

namespace vrk::costing {

namespace {

// Placeholders of the copy statement, filled per storno and per line.
const QString kNoviBroj = QStringLiteral("{NOVI_BROJ}");
const QString kNoviRedBroj = QStringLiteral("{NOVI_RB}");

// The line number a repeated write falls back to when a line key is taken.
constexpr qint32 kRezervniRedBroj = 999;

// Columns are matched as the lists read: the upper-cased name occurring
// anywhere in the list text.
bool uListi(const QString& ime, const char* lista)
{
    return QLatin1String(lista).contains(ime);
}

} // namespace

QString BrisanjeKalkulacije::naredbaKopije(const QString& tabela, bool zaglavlje, qint32 storniraProtokol)
{
    const QString veza = goods::kolonaVezeStorna().toUpper();
    // The rules are tested in order; the first that fits decides.
    const PraviloKolone pravilo = [zaglavlje, veza, storniraProtokol](const QString& ime, const QString& gore) -> QString {
        if (zaglavlje && gore == QLatin1String("BROJ"))
            return kNoviBroj;
        // The storno names the posting it reverses, so that its posting
        // puts back what that one moved, at the prices it moved it.
        if (zaglavlje && gore == veza)
            return QString::number(storniraProtokol);
        if (zaglavlje && gore == QLatin1String("DOKUMENT"))
            return QStringLiteral("?");
        if (zaglavlje && (uListi(gore, "IZNOS, IZNOSPDV, IZNOSPDV2") || gore == QLatin1String("IZNOSPDV3")))
            return ime + QStringLiteral(" * -1");
        if (!zaglavlje && gore == QLatin1String("REDBROJ"))
            return kNoviRedBroj;
        if (!zaglavlje && gore == QLatin1String("BROJ"))
            return kNoviBroj;
        if (!zaglavlje
            && uListi(gore, "KOLICINA, MARZA, ZAVTROSAK, R_IZN, S_IZN, Z_IZN, O_IZN, PDR_IZN, PDS_IZN, PDZ_IZN, PDO_IZN"))
            return ime + QStringLiteral(" * -1");
        if (uListi(gore, "PROTOKOL, KNJIZENO"))
            return QStringLiteral("0");
        return ime;
    };
    return costing::naredbaKopije(m_con, tabela, pravilo,
                                  zaglavlje ? QStringLiteral("Broj = ?") : QStringLiteral("Broj = ? AND RedBroj = ?"));
}

qint32 BrisanjeKalkulacije::StornirajKalkulaciju(qint32 broj)
{
    m_noviBroj = 0;
    const QString uvod = QStringLiteral("Greška u STORNIRANJU Kalkulacije, ");
    const QString zaglavlje = db::checkedTable(m_con, m_tabela0 + u'0');
    QVariant dokument;
    qint32 protokol = 0;
    if (!zaglavlje.isEmpty()) {
        QSqlQuery q;
        if (m_con.select(q, QStringLiteral("SELECT Dokument, Protokol FROM %1 WHERE Broj = ?").arg(zaglavlje), {broj})
            && q.next()) {
            dokument = q.value(0);
            protokol = MojModul::NzCeo(q.value(1));
        }
    }
    if (!dokument.isValid()) {
        prijaviGresku(uvod, QStringLiteral("\r\n"));
        return 0;
    }
    if (odbijenaProtivstavka(dokument.toString().trimmed(), protokol))
        return 0;
    // The counter's proposal skips numbers already in use (a counter row
    // made just now starts at the highest one); storing it keeps it taken.
    qint32 poslednji = 0;
    qint32 novi = MojModul::DajBrojacTabele(m_tabela0, m_con, false, poslednji, QStringLiteral("BROJ"));
    if (novi > 0)
        novi = MojModul::DajBrojacTabele(m_tabela0, m_con, true, novi);
    if (novi <= 0) {
        prijaviGresku(uvod, QStringLiteral("\r\n"));
        return 0;
    }
    if (!upisiStorno(broj, novi, dokumentStorna(dokument.toString().trimmed()), protokol)) {
        prijaviGresku(uvod, QStringLiteral("\r\n"));
        return 0;
    }
    m_noviBroj = novi;
    MojModul::PrikaziPoruku(
        QStringLiteral("Dokument storna morate odštampati i proknjižiti da bi se originalni dokument anulirao"),
        MsgOkOnly);
    return novi;
}

bool BrisanjeKalkulacije::upisiStorno(qint32 stari, qint32 novi, const QString& dokument, qint32 protokol)
{
    const QString zaglavlje = db::checkedTable(m_con, m_tabela0 + u'0');
    const QString stavke = db::checkedTable(m_con, m_tabela0);
    if (stavke.isEmpty())
        return false;
    const QString kopijaZaglavlja = naredbaKopije(zaglavlje, true, protokol);
    const QString kopijaStavke = naredbaKopije(stavke, false);
    if (kopijaZaglavlja.isEmpty() || kopijaStavke.isEmpty())
        return false;

    ado::Transaction tr(m_con);
    if (!tr.isActive())
        return false;
    const QString nb = QString::number(novi);
    if (!m_con.execute(QString(kopijaZaglavlja).replace(kNoviBroj, nb), {dokument, stari})) {
        tr.rollback();
        return false;
    }
    // The old lines in their order; the storno numbers them anew from 1.
    QList<qint32> stariRedovi;
    {
        QSqlQuery q;
        if (!m_con.select(q, QStringLiteral("SELECT RedBroj FROM %1 WHERE Broj = ? ORDER BY RedBroj").arg(stavke),
                          {stari})) {
            tr.rollback();
            return false;
        }
        while (q.next())
            stariRedovi << q.value(0).toInt();
    }
    const QString upit = QString(kopijaStavke).replace(kNoviBroj, nb);
    qint32 redBroj = 1;
    bool ponovljeno = false;
    for (qint32 stariRb : stariRedovi) {
        if (upisiStavkuStorna(upit, stari, stariRb, redBroj)) {
            ++redBroj;
            continue;
        }
        // A line key already taken (lines left behind under this number) is
        // tried once more under the spare number; the rest follow on from it.
        if (ponovljeno || m_con.lastErrorKind() != ado::ErrorKind::DuplicateKey) {
            tr.rollback();
            return false;
        }
        ponovljeno = true;
        m_con.clearErrors();
        redBroj = kRezervniRedBroj;
        if (!upisiStavkuStorna(upit, stari, stariRb, redBroj)) {
            tr.rollback();
            return false;
        }
        ++redBroj;
    }
    // The receipt record goes over with its lines' signs turned, so that
    // the storno's posting puts back what the record moved as well; a
    // record never posted moved nothing and is not carried over.
    const QString zapisnik = db::checkedTable(m_con, m_tabela0 + u'Z');
    m_con.clearErrors();
    bool zapisnikProknjizen = false;
    if (!zapisnik.isEmpty()) {
        const QString oznaka =
            MojModul::NzTekst(m_con.scalar(QStringLiteral("SELECT Dokument FROM %1 WHERE Broj = ?").arg(zaglavlje), {stari}))
            + QStringLiteral("/Z");
        zapisnikProknjizen =
            MojModul::NzCeo(m_con.scalar(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 135 AND Dokument = ?"),
                                         {oznaka}))
            > 0;
    }
    if (!m_con.errors().isEmpty()) {
        tr.rollback();
        return false;
    }
    // Rows left under the storno's number are no part of it.
    if (!zapisnik.isEmpty() && !m_con.execute(QStringLiteral("DELETE FROM %1 WHERE Broj = ?").arg(zapisnik), {novi})) {
        tr.rollback();
        return false;
    }
    if (zapisnikProknjizen
        && !m_con.execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, Manjak, Cena, "
                                         "Razlog) SELECT ?, RedBroj, Sifra, -Kolicina, -Primljeno, -Visak, -Manjak, Cena, "
                                         "Razlog FROM %1 WHERE Broj = ?")
                              .arg(zapisnik),
                          {novi, stari})) {
        tr.rollback();
        return false;
    }
    if (!tr.commit()) {
        tr.rollback();
        return false;
    }
    return true;
}

bool BrisanjeKalkulacije::upisiStavkuStorna(const QString& upit, qint32 stari, qint32 stariRb, qint32 noviRb)
{
    // A failed insert must not end the whole transaction on the server.
    db::Savepoint sp(m_con);
    if (!sp.isActive())
        return false;
    if (!m_con.execute(QString(upit).replace(kNoviRedBroj, QString::number(noviRb)), {stari, stariRb})) {
        const ado::AdoErrors greske = m_con.errors();
        sp.rollback();
        m_con.clearErrors();
        for (const ado::AdoError& e : greske)
            m_con.addError(e);
        return false;
    }
    return sp.release();
}

} // namespace vrk::costing
