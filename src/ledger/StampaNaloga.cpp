// The print of one journal order: the statement over the order's header and
// lines with the account and partner names, handed to the report window as
// the report "Nalog" of "Finansijsko.xml".
#include "ledger/KnjizenjeNaloga.h"

#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"

namespace vrk::ledger {

namespace {

void uIzvestaj(const QString& naslov, const QString& uslov, std::shared_ptr<ado::Recordset> rs)
{
    auto* w = new reports::frmIzvestaji;
    // The preview renders the rows again when it saves a file: they live
    // as long as the window.
    QObject::connect(w, &QObject::destroyed, [rs] {});
    w->NaslovDokumenta = naslov;
    w->UslovDokumenta = uslov;
    w->Prikaz(QStringLiteral("Nalog"), rs.get(), QString(), QStringLiteral("Finansijsko.xml"), false, false, 0);
    w->otpusti();
}

KnjizenjeNaloga::Stampac& stampac()
{
    static KnjizenjeNaloga::Stampac s = uIzvestaj;
    return s;
}

} // namespace

void KnjizenjeNaloga::postaviStampac(Stampac s)
{
    stampac() = s ? std::move(s) : Stampac(uIzvestaj);
}

QString KnjizenjeNaloga::UpitStampe(const QString& tabela)
{
    QString t;
    for (const char* ime : {"Promet", "Nalog", "tPromet"})
        if (tabela.compare(QLatin1String(ime), Qt::CaseInsensitive) == 0)
            t = QLatin1String(ime);
    if (t.isEmpty())
        return {};
    // Names and partners joined from the lines' side: a line whose account
    // or partner is not found still prints, with an empty name.
    return QStringLiteral(
               "SELECT PrometBr.Nalog, PrometBr.DatumNaloga, Promet.RedBroj, Promet.Konto, Promet.Partner, "
               "Promet.Dokument, Promet.Opis, Promet.Datum, Promet.Promena, Promet.Duguje, Promet.Potrazuje, "
               "Promet.Rj, KontniPlan.Opis AS NazivKonta, Partneri.NazivFirme "
               "FROM %1Br PrometBr INNER JOIN %1 Promet ON PrometBr.Nalog = Promet.Nalog "
               "LEFT JOIN KontniPlan ON Promet.Konto = KontniPlan.Konto "
               "LEFT JOIN Partneri ON Promet.Partner = Partneri.Partner "
               "WHERE PrometBr.Nalog = ? ORDER BY Promet.RedBroj")
        .arg(t);
}

void KnjizenjeNaloga::StampajNalog(const QString& nalog, const QString& tabela)
{
    const QString sql = UpitStampe(tabela);
    ado::Connection* con = db::runState().conBaza;
    auto rs = std::make_shared<ado::Recordset>();
    if (sql.isEmpty() || !con
        || !rs->open(sql, *con, ado::CursorType::Static, ado::LockType::ReadOnly, {nalog})) {
        MojModul::PrikaziPoruku(QStringLiteral("Greška u otvaranju izveštaja za štampu naloga"), 0);
        return;
    }
    QString uslov = QStringLiteral(" datum naloga ");
    if (!rs->eof()) {
        const QDate d = MojModul::NzDatum(rs->value(QStringLiteral("DatumNaloga")));
        if (d.isValid())
            uslov += d.toString(db::runState().FormatDatuma);
    }
    stampac()(QStringLiteral("Nalog za knjiženje br. "), uslov, std::move(rs));
}

} // namespace vrk::ledger
