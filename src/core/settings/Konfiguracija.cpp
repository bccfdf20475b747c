#include "core/settings/Konfiguracija.h"
#include "core/session/AppState.h"
#include "core/schema/Konta.h"
#include "core/settings/Opcije.h"
#include "core/launch/RunControls.h"
#include "core/session/StartServices.h"
#include "core/session/SystemConnection.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <cmath>

namespace vrk::app {

Konfiguracija& konfiguracija()
{
    static Konfiguracija k;
    return k;
}

} // namespace vrk::app

namespace Module1 {

using vrk::app::Konfiguracija;

namespace {

// The columns of the row in hand; a column the table lacks leaves its value.
struct Row
{
    QSqlRecord record;
    bool has(const char* name) const { return record.indexOf(QLatin1String(name)) >= 0; }
    QVariant value(const char* name) const { return record.value(QLatin1String(name)); }
    void text(const char* name, QString& target) const
    {
        if (has(name))
            target = value(name).isNull() ? QString() : value(name).toString();
    }
    // A 16-bit whole number: a fraction rounds half to even (6.5 gives 6,
    // 7.5 gives 8); a value that is no number or does not fit in 16 bits
    // cannot be read and leaves the target as it was, and so does an empty
    // column unless the column counts empty as 0.
    void number(const char* name, qint16& target, bool emptyIsZero = false) const
    {
        if (!has(name))
            return;
        const QVariant v = value(name);
        const QString t = v.isNull() ? QString() : v.toString().trimmed();
        if (t.isEmpty()) {
            if (emptyIsZero)
                target = 0;
            return;
        }
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok)
            return;
        const double whole = std::nearbyint(d);  // the default rounding mode sends ties to even
        if (whole < -32768.0 || whole > 32767.0)
            return;
        target = qint16(whole);
    }
    void yesNo(const char* name, bool& target) const
    {
        if (!has(name))
            return;
        const QVariant v = value(name);
        const QString t = v.toString().trimmed();
        target = !v.isNull() && (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t.toDouble() != 0);
    }
};

bool readRow(vrk::ado::Connection& con, const QString& sql, const QVariantList& params, Row& row, bool& found)
{
    QSqlQuery q;
    if (!con.select(q, sql, params))
        return false;
    found = q.next();
    if (found)
        row.record = q.record();
    return true;
}

void checkLocation(Konfiguracija& k)
{
    vrk::ado::Connection* con = vrk::db::runState().conBaza;
    if (!con || !con->ensureOpen())
        return;
    QSqlQuery q;
    if (!con->select(q, QStringLiteral("SELECT Objekat FROM Objekat ORDER BY Objekat")))
        return;
    QStringList codes;
    while (q.next())
        codes << q.value(0).toString();
    if (codes.isEmpty()) {
        vrk::showMessage(QStringLiteral("Ne postoje definisani objekti za knjiženje robnog. Otvorite Šifarnike i unesite bar "
                                        "jedan objekat"),
                         vrk::MsgOkOnly, vrk::app::appState().NaslovAplikacije);
        return;
    }
    if (codes.contains(k.PodrazumevaniObjekat, Qt::CaseInsensitive))
        return;
    k.PodrazumevaniObjekat = codes.first();
    // Added to what the panel shows (the caption of the open bookkeeping),
    // so the user still sees which firm and year he is in.
    if (vrk::app::StatusPanel* panel = vrk::app::statusPanel())
        panel->setText(panel->text()
                       + QStringLiteral(" Pogresna postavka objekata u opcijama programa. Koristi se prvi raspolozivi objekat"));
}

} // namespace

bool UcitajKonfiguraciju(QString& ime)
{
    Konfiguracija& k = vrk::app::konfiguracija();
    k.MaskaArtikal = QStringLiteral(">&&&&&&");
    vrk::app::SystemConnectionUse sys;
    if (!sys)
        return false;
    vrk::ado::Connection& con = *sys.get();
    const bool perFirm = MojModul::PostojiTabela(QStringLiteral("OpcijeVrk"), &con);
    QString sql = QStringLiteral("SELECT * FROM Opcije");
    QVariantList params;
    if (perFirm) {
        if (ime.isEmpty())
            ime = vrk::app::appState().Konfiguracija.isEmpty() ? QStringLiteral("vrk") : vrk::app::appState().Konfiguracija;
        sql = QStringLiteral("SELECT * FROM OpcijeVrk WHERE Konfiguracija = ?");
        params << ime;
    }
    Row row;
    bool found = false;
    if (!readRow(con, sql, params, row, found))
        return false;
    if (perFirm && !found) {
        // A new configuration starts as a copy of the template's first row.
        // Read again below: a row that was not written leaves the defaults.
        (void)con.execute(QStringLiteral("INSERT INTO OpcijeVrk (Konfiguracija, Opis, Objekat, BarKod, artikal_barkod_sifra, "
                                   "DuzinaSifre, DajNule, MaskaArtikal, MaskaArtikalIz, MaskaPartner, DuzinaPartner, "
                                   "DajnulePartner, Kartice, Memorandum) "
                                   "SELECT ?, 'Osnovna Konfiguracija', Objekat, BarKod, artikal_barkod_sifra, DuzinaSifre, "
                                   "DajNule, MaskaArtikal, MaskaArtikalIz, MaskaPartner, DuzinaPartner, DajnulePartner, "
                                   "Kartice, Memorandum FROM Opcije LIMIT 1"),
                    {ime});
        readRow(con, sql, params, row, found);
    }
    if (found) {
        row.text("Objekat", k.PodrazumevaniObjekat);
        row.yesNo("Barkod", k.Barkod);
        row.text("MaskaArtikal", k.MaskaArtikal);
        row.text("MaskaArtikalIz", k.MaskaArtikalIz);
        row.number("Memorandum", k.Memorandum);
        row.number("DuzinaSifre", k.DuzinaSifre);
        row.number("DuzinaPartner", k.DuzinaPartner);
        row.yesNo("DajNule", k.DajNule);
        row.yesNo("DajNulePartner", k.DajNulePartner);
        row.number("artikal_barkod_sifra", k.ArtikalBarkodSifra);
        row.number("opcija1", k.Opcija1, true);
    }
    k.MaskaArtikalOpcija = k.MaskaArtikal;
    if (k.ArtikalBarkodSifra == 1)
        k.MaskaArtikal = QString(13, u'&');
    else if (k.ArtikalBarkodSifra == 2)
        k.MaskaArtikal = QString(8, u'#');
    if (vrk::app::startServices().PrikaziDugmeBarkod)
        vrk::app::startServices().PrikaziDugmeBarkod(k.Barkod);
    checkLocation(k);
    return true;
}

void OcistiPodatkeFirme()
{
    vrk::app::konfiguracija() = Konfiguracija{};
    vrk::app::konta() = vrk::app::Konta{};
    // The number formats belong to the workstation's run, not to the firm.
    auto& o = vrk::app::opcije();
    vrk::app::Opcije fresh;
    fresh.FormatPrCena = o.FormatPrCena;
    fresh.FormatMPCena = o.FormatMPCena;
    fresh.FormatNabCena = o.FormatNabCena;
    fresh.FormatKolicina = o.FormatKolicina;
    o = fresh;
    vrk::app::appState().NoviKontniPlan = false;
}

} // namespace Module1
