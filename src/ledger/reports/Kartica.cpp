// Ledger cards: the card of an account (and partner) or of a range of them,
// the customer or supplier card of a partner over the accounts kept by
// partner, and the whole ledger of the customers account in the browser.
// The cards open in the background: the first rows are there on return,
// the rest arrive while the event loop runs.
#include "ledger/Finansijsko.h"
#include "ledger/Konto.h"
#include "ledger/reports/KarticaProcedure.h"
#include "ledger/reports/UsloviIzvestaja.h"

#include "core/registry/Forme.h"
#include "core/schema/Konta.h"
#include "db/ConnectionHelpers.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/partners/Partner.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace vrk::ledger {

namespace {

constexpr int kPrviRedovi = 200;

std::unique_ptr<ado::Recordset> otvoriUPozadini(const UslovSql& u, ado::Connection& con)
{
    auto rs = std::make_unique<ado::Recordset>();
    rs->setFetchSlice(50);
    if (!rs->openAsync(u.tekst, con, ado::LockType::ReadOnly, kPrviRedovi, u.vrednosti))
        return nullptr;
    // The first rows are read before the caller gets the card; the rest
    // follow while its event loop runs.
    while (rs->isFetching() && rs->recordCount() == 0)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return rs;
}

// The rows a card routine returned, in a recordset of the card's columns.
std::unique_ptr<ado::Recordset> karticaIzRedova(QSqlQuery& q)
{
    auto rs = std::make_unique<ado::Recordset>();
    const QList<KarticaProcedure::Kolona>& kolone = KarticaProcedure::kolone();
    for (const KarticaProcedure::Kolona& k : kolone)
        rs->appendField(k.ime, k.tip, k.velicina);
    if (!rs->open())
        return nullptr;
    const int n = qMin(int(kolone.size()), q.record().count());
    while (q.next()) {
        rs->addNew();
        for (int i = 0; i < n; ++i) {
            const QVariant v = q.value(i);
            if (v.isNull())
                continue;
            switch (ado::DataType(kolone[i].tip)) {
            case ado::DataType::Currency:
                rs->setValue(i, QVariant::fromValue(MojModul::ProcitajIznos(v).value_or(Money())));
                break;
            case ado::DataType::DBDate:
                rs->setValue(i, MojModul::NzDatum(v));
                break;
            case ado::DataType::Integer:
                rs->setValue(i, MojModul::NzCeo(v));
                break;
            default:
                rs->setValue(i, v.toString());
            }
        }
        (void)rs->update();  // a row held in memory only
    }
    if (rs->recordCount() > 0)
        rs->moveFirst();
    return rs;
}

} // namespace

std::unique_ptr<ado::Recordset> Finansijsko::Kartica(const QString& sKonto, const QString& sPartner,
                                                     const QString& SKONTO1_, const QString& SPARTNER1_,
                                                     const QDate& dOdd, const QDate& dDod)
{
    if (dOdd.isValid())
        setOdDat(QDateTime(dOdd, QTime()));
    if (dDod.isValid())
        setDoDat(QDateTime(dDod, QTime()));
    QString SKONTO1 = SKONTO1_, SPARTNER1 = SPARTNER1_;
    bool jedna = SKONTO1.isEmpty();
    if (jedna) {
        SKONTO1 = sKonto;
        SPARTNER1 = sPartner;
    }
    if (SPARTNER1.isEmpty())
        SPARTNER1 = sPartner;
    if (SKONTO1 == sKonto && SPARTNER1 == sPartner)
        jedna = true;

    UslovSql uslovi;
    UsloviIzvestaja::period(uslovi, QStringLiteral(" AND "), m_odDat, m_doDat);
    UsloviIzvestaja::valuta(uslovi, m_doValute, !m_strDoValute.isEmpty());
    UsloviIzvestaja::objekat(uslovi, m_rj, m_rjDo, bjeProfitniCentar, m_objektiPC, true);
    UsloviIzvestaja::putnikKartica(uslovi, m_putnik);
    UsloviIzvestaja::ruta(uslovi, m_ruta);

    setKonto(sKonto);
    setPartner(sPartner);
    NaslovKartice = QStringLiteral("Kartica ") + sKonto + QLatin1Char(' ') + sPartner + QStringLiteral(" - ")
                    + m_konto->NazivKonta();
    if (m_konto->Analitika() && m_partner)
        NaslovKartice += QStringLiteral(" - ") + m_partner->NazivPartnera();

    // The database-side card of a customers or suppliers account up to the due-date limit.
    const bool kupci = m_konto->Kupci();
    if (!m_strDoValute.isEmpty() && m_konto->Analitika() && (kupci || m_konto->Dobavljaci())
        && ado::ProcedureRegistry::contains(QStringLiteral("KarticaKupacaVal"))) {
        ado::Command cmd(m_con.get(),
                         kupci ? QStringLiteral("dbo.KarticaKupacaVal") : QStringLiteral("dbo.KarticaDobavljacaVal"),
                         ado::CommandType::StoredProcedure);
        MojModul::BrisiParametre(cmd);
        const int t = int(ado::DataType::VarWChar);
        MojModul::ParamAdd(cmd, t, sKonto, QStringLiteral("@Konto"), 10);
        MojModul::ParamAdd(cmd, t, sPartner, QStringLiteral("@Partner"), 8);
        MojModul::ParamAdd(cmd, t, m_doDat.toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("@DoDatuma"), 20);
        MojModul::ParamAdd(cmd, t, m_doValute.toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("@DoValute"),
                           20);
        QSqlQuery q;
        if (!cmd.select(q))
            return nullptr;
        return karticaIzRedova(q);
    }

    UslovSql upit;
    upit.dodaj(KarticaProcedure::kolonePrometa() + QStringLiteral(" FROM ") + KarticaProcedure::izvor());
    if (jedna) {
        upit.dodaj(QStringLiteral(" WHERE Promet.Konto = ?"), {sKonto});
        if (!sPartner.isEmpty())
            upit.dodaj(QStringLiteral(" AND Promet.Partner = ?"), {sPartner});
    } else {
        upit.dodaj(QStringLiteral(" WHERE (Promet.Konto BETWEEN ? AND ?)"), {sKonto, SKONTO1});
        if (!sPartner.isEmpty())
            upit.dodaj(QStringLiteral(" AND (Promet.Partner BETWEEN ? AND ?)"), {sPartner, SPARTNER1});
    }
    upit.dodaj(uslovi);
    upit.dodaj(KarticaProcedure::poredak());
    return otvoriUPozadini(upit, *m_con);
}

std::unique_ptr<ado::Recordset> Finansijsko::KarticaKD(const QString& sPartner, const QString& SPARTNER1_, bool bKupci,
                                                       bool bDobavljaci, const QDate& dOdd, const QDate& dDod,
                                                       bool bPrethodnoStanje)
{
    if (dOdd.isValid())
        setOdDat(QDateTime(dOdd, QTime()));
    if (dDod.isValid())
        setDoDat(QDateTime(dDod, QTime()));
    const QString SPARTNER1 = SPARTNER1_.isEmpty() ? sPartner : SPARTNER1_;

    UslovSql izbor;
    izbor.dodaj(QStringLiteral(" WHERE KontniPlan.Analitika <> 0"));
    // Both boxes ticked, as the dialog opens: the partner's lines on the
    // customers and the suppliers accounts alike, so that a customer's
    // card is not empty for want of supplier lines.
    if (bDobavljaci && bKupci)
        izbor.dodaj(QStringLiteral(" AND (KontniPlan.Kupci <> 0 OR KontniPlan.Dobavljaci <> 0)"));
    else if (bDobavljaci)
        izbor.dodaj(QStringLiteral(" AND KontniPlan.Dobavljaci <> 0"));
    else if (bKupci)
        izbor.dodaj(QStringLiteral(" AND KontniPlan.Kupci <> 0"));
    if (SPARTNER1 == sPartner)
        izbor.dodaj(QStringLiteral(" AND Promet.Partner = ?"), {sPartner});
    else
        izbor.dodaj(QStringLiteral(" AND (Promet.Partner BETWEEN ? AND ?)"), {sPartner, SPARTNER1});

    UslovSql filteri;
    UsloviIzvestaja::valuta(filteri, m_doValute, !m_strDoValute.isEmpty());
    UsloviIzvestaja::objekat(filteri, m_rj, m_rjDo, bjeProfitniCentar, m_objektiPC, true);
    UsloviIzvestaja::putnikKartica(filteri, m_putnik);
    UsloviIzvestaja::ruta(filteri, m_ruta);

    const QString izvor = QStringLiteral(" FROM (Promet LEFT JOIN KontniPlan ON Promet.Konto = KontniPlan.Konto) "
                                         "LEFT JOIN Partneri ON Promet.Partner = Partneri.Partner");
    // The period's lines lead the union, so that its columns take their
    // types from the ledger's; the order puts each opening row first.
    UslovSql upit;
    upit.dodaj(QStringLiteral("SELECT Promet.Nalog AS Nalog, Promet.Datum AS Datum, Promet.Promena AS VP, "
                              "Promet.Dokument AS Dokument, Promet.Duguje AS Duguje, Promet.Potrazuje AS Potrazuje, "
                              "Promet.Valuta AS Valuta, Promet.Opis AS Opis, Promet.Konto AS Konto, "
                              "Promet.Partner AS Partner, Promet.Izvod AS Izvod, KontniPlan.Opis AS NazivKonta, "
                              "Partneri.NazivFirme AS NazivFirme, Promet.RedBroj AS RedBroj")
               + izvor);
    upit.dodaj(izbor);
    UsloviIzvestaja::period(upit, QStringLiteral(" AND "), m_odDat, m_doDat);
    upit.dodaj(filteri);
    if (bPrethodnoStanje) {
        // One row per account and partner: what stood before the period.
        upit.dodaj(QStringLiteral(" UNION ALL SELECT '' AS Nalog, MAX(Promet.Datum) AS Datum, 0 AS VP, "
                                  "'*** Pr.Stanje ***' AS Dokument, SUM(Promet.Duguje) AS Duguje, "
                                  "SUM(Promet.Potrazuje) AS Potrazuje, MIN(Promet.Valuta) AS Valuta, '' AS Opis, "
                                  "Promet.Konto AS Konto, Promet.Partner AS Partner, NULL AS Izvod, "
                                  "KontniPlan.Opis AS NazivKonta, Partneri.NazivFirme AS NazivFirme, 0 AS RedBroj")
                   + izvor);
        upit.dodaj(izbor);
        UsloviIzvestaja::prePerioda(upit, m_odDat);
        upit.dodaj(filteri);
        upit.dodaj(QStringLiteral(" GROUP BY Promet.Konto, Promet.Partner, KontniPlan.Opis, Partneri.NazivFirme"));
    }
    // The opening row of an account and partner comes before its period's lines.
    upit.dodaj(QStringLiteral(" ORDER BY Partner, Konto, Datum, Nalog, RedBroj"));
    return otvoriUPozadini(upit, *m_con);
}

void Finansijsko::Kartice()
{
    ado::Connection con;
    if (!con.open(db::runState().KonekcijaBaze))
        return;
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(QStringLiteral("SELECT * FROM Promet WHERE Konto = ?"), con, ado::CursorType::Static,
                  ado::LockType::ReadOnly, {app::konta().KontoKupci}))
        return;
    rs->setActiveConnection(nullptr);
    app::otvoriFormu(QStringLiteral("frmBrows"),
                     {QVariant::fromValue<void*>(rs.get()), QStringLiteral("Glavna knjiga")}, true);
}

} // namespace vrk::ledger
