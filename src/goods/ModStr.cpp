#include "goods/ModStr.h"

#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/TradeBookNumbers.h"
#include "platform/ado/Connection.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/frmDialog.h"

#include <QtSql/QSqlQuery>

namespace ModStr {

qint32 RedBrTrgKnjige(const QString& objekat, vrk::ado::Connection& con, qint32 protokol)
{
    if (objekat.isEmpty())
        return 1;
    if (protokol != 0) {
        const QVariant v = con.scalar(QStringLiteral("SELECT RedBroj FROM TrgKnjiga WHERE Objekat = ? AND Protokol = ?"),
                                      {objekat, protokol});
        if (v.isValid())
            return v.isNull() ? 1 : v.toInt() + 1;
        if (!con.errors().isEmpty())
            return 1;
    }
    const QVariant v = con.scalar(QStringLiteral("SELECT MAX(RedBroj) FROM TrgKnjiga WHERE Objekat = ?"), {objekat});
    if (!v.isValid() || v.isNull())
        return 1;
    return v.toInt() + 1;
}

qint32 RedBrTrgKnjige(const QString& objekat, const vrk::ado::Recordset* rs, qint32 protokol)
{
    vrk::ado::Connection* con = rs ? rs->activeConnection() : nullptr;
    if (!con)
        con = vrk::db::runState().conBaza;
    if (!con || !con->isOpen())
        return 1;
    return RedBrTrgKnjige(objekat, *con, protokol);
}

bool PrenumerTrgKnjige(const QString& objekat, vrk::ado::Connection& con)
{
    // An empty code would number every location: not what the caller of
    // one location's book asked for.
    if (objekat.isEmpty())
        return true;
    return vrk::db::prenumerTrgKnjige(con, objekat);
}

bool PrenumerTrgKnjige(const QString& objekat)
{
    vrk::ado::Connection* con = vrk::db::runState().conBaza;
    return con && con->isOpen() && PrenumerTrgKnjige(objekat, *con);
}

bool KontrolaKnjizenjaLista(vrk::ado::Connection& con, bool veleprodaja, const QString& objekat, const QDate& od,
                            const QDate& doDatuma, vrk::ado::Recordset& lista)
{
    const QStringList kolone = {QStringLiteral("Objekat"), QStringLiteral("Dokument"), QStringLiteral("Datum"),
                                QStringLiteral("Partner"), QStringLiteral("Protokol"), QStringLiteral("Fin"),
                                QStringLiteral("TK"),      QStringLiteral("Robno"),    QStringLiteral("Ura")};
    if (lista.isOpen())
        lista.close();
    for (const QString& k : kolone)
        lista.appendField(k, 202, 50);
    if (!lista.open())
        return false;

    QString uslov = QStringLiteral(" WHERE k.Knjizeno <> 0");
    QVariantList vrednosti;
    if (!objekat.trimmed().isEmpty()) {
        uslov += QStringLiteral(" AND k.Objekat = ?");
        vrednosti << objekat.trimmed();
    }
    if (od.isValid()) {
        // Both bounds are whole days.
        uslov += QStringLiteral(" AND k.Datum >= ? AND k.Datum < ?");
        vrednosti << od << (doDatuma.isValid() ? doDatuma : QDate::currentDate()).addDays(1);
    }
    const QString izvor = veleprodaja ? QStringLiteral("Kalk0") : QStringLiteral("KalkMP0");
    struct Prolaz
    {
        const char* knjiga;
        const char* kolona;
        bool samoSaPdv;
    };
    QList<Prolaz> prolazi = {{"Promet", "Fin", false}};
    if (!veleprodaja)
        prolazi << Prolaz{"TrgKnjiga", "TK", false};
    prolazi << Prolaz{"Robno", "Robno", false} << Prolaz{"ura", "Ura", true};

    bool prvi = true;
    for (const Prolaz& p : prolazi) {
        const QString sql = QStringLiteral("SELECT k.Objekat, k.Dokument, k.Datum, k.Partner, k.Protokol FROM ") + izvor
                            + QStringLiteral(" k") + uslov + (p.samoSaPdv ? QStringLiteral(" AND k.TipkPDV > 0") : QString())
                            + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 b WHERE b.Protokol = k.Protokol)")
                                  .arg(QLatin1String(p.knjiga))
                            + QStringLiteral(" ORDER BY k.Objekat, k.Dokument");
        QSqlQuery q;
        if (!con.select(q, sql, vrednosti))
            return false;
        while (q.next()) {
            const QString dokument = q.value(1).isNull() ? QString() : q.value(1).toString();
            bool nadjen = false;
            if (!prvi && lista.recordCount() > 0) {
                lista.moveFirst();
                for (; !lista.eof(); lista.moveNext())
                    if (lista.value(QStringLiteral("Dokument")).toString() == dokument) {
                        nadjen = true;
                        break;
                    }
            }
            if (!nadjen)
                lista.addNew();
            lista.setValue(QStringLiteral("Objekat"), q.value(0).isNull() ? QString() : q.value(0).toString());
            lista.setValue(QStringLiteral("Dokument"), dokument);
            lista.setValue(QStringLiteral("Datum"), MojModul::FormatDatum(q.value(2), vrk::db::runState().FormatDatuma));
            lista.setValue(QStringLiteral("Partner"), q.value(3).isNull() ? QString() : q.value(3).toString());
            lista.setValue(QStringLiteral("Protokol"), q.value(4).isNull() ? QString() : q.value(4).toString());
            lista.setValue(QLatin1String(p.kolona), QStringLiteral("X"));
            lista.update();
        }
        prvi = false;
    }
    if (lista.recordCount() > 0)
        lista.moveFirst();
    return true;
}

bool KontrolaKnjizenjaKalk(bool veleprodaja, vrk::ado::Connection* con, QWidget* roditelj)
{
    const QString format = vrk::db::runState().FormatDatuma;
    const QDate danas = QDate::currentDate();
    frmDialog::Tekst t = {
        {QStringLiteral("Objekat:"), QStringLiteral("      "), 6,
         QStringLiteral("Unesite šifru objekta ili ostavite prazno ako želite sve objekte")},
        {QStringLiteral("Od Datuma:"), MojModul::FormatDatum(QDate(danas.year(), 1, 1), format), 10,
         QStringLiteral("Unesite početni datum"), QStringLiteral("DATETIME;dd.MM.yyyy")},
        {QStringLiteral("Do Datuma:"), MojModul::FormatDatum(danas, format), 10, QStringLiteral("Unesite krajnji datum"),
         QStringLiteral("DATETIME;dd.MM.yyyy")}};
    {
        frmDialog dlg(roditelj);
        dlg.Prikaz(t, QStringLiteral("Kontrola knjiženja kalkulacija"),
                   QStringLiteral("Kontrola knjiženja u finansijsko, TK, URA i robno"));
        if (!dlg.bOk)
            return true;
    }
    if (!con)
        con = vrk::db::runState().conBaza;
    if (!con)
        return true;
    const auto polje = [&t](int red) { return t.value(red).value(1).toString().trimmed(); };
    const std::optional<QDate> od = MojModul::ProcitajUnetiDatum(polje(1));
    const std::optional<QDate> doDatuma = MojModul::ProcitajUnetiDatum(polje(2));
    auto* w = new vrk::reports::frmIzvestaji;
    auto* lista = new vrk::ado::Recordset(w);
    if (!KontrolaKnjizenjaLista(*con, veleprodaja, polje(0), od.value_or(QDate()), doDatuma.value_or(QDate()),
                                *lista)) {
        delete w;
        return false;
    }
    // One title for both kinds, as the listing has always been filed.
    w->NaslovDokumenta = QStringLiteral("Pregled nepravilno knjizenih kalkulacija maloprodaje");
    w->UslovDokumenta = QStringLiteral("Pregled nepravilno knjiženih kalkulacija ")
                        + (veleprodaja ? QStringLiteral("Veleprodaje") : QStringLiteral("Maloprodaje"));
    w->Prikaz(QStringLiteral("Kontrola knjiženja kalkulacija"), lista, QString(), QStringLiteral("Robno.xml"), false,
              false, 0);
    w->otpusti();
    return true;
}

} // namespace ModStr
