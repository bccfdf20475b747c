/*
 * Moves the firm's data between the Firma table and the run's firm values in both directions.
 * UcitajFirmu copies the current row of a recordset into those values, then builds the caption
 * from them and passes it to the status handler. KreirajTabeluFirma writes the same values into a
 * working database that has no firm row yet, so the firm should be loaded before it runs.
 */
#include "core/session/FirmRecord.h"

#include "core/session/AppState.h"
#include "core/session/OpenConnection.h"
#include "core/session/StartServices.h"
#include "core/schema/SystemSchema.h"
#include "db/Ddl.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace vrk::app {

// Only the place may be left out; code and year are appended even when empty.
QString naslovKnjigovodstva(const QString& naziv, const QString& mesto, const QString& sifra, const QString& godina)
{
    QString t = naziv;
    if (!mesto.isEmpty())
        t += QStringLiteral(" - ") + mesto;
    return t + u' ' + sifra + QStringLiteral(" / ") + godina;
}

namespace {

// Loads a text column when the recordset has it; false when it does not.
bool load(const ado::Recordset& rs, const char* column, QString& target)
{
    const ado::Field f = rs.field(QString::fromLatin1(column));
    if (!f.isValid())
        return false;
    target = f.isNull() ? QString() : f.toString();
    return true;
}

bool has(const ado::Recordset& rs, const char* column)
{
    return rs.field(QString::fromLatin1(column)).isValid();
}

} // namespace

} // namespace vrk::app

namespace MojModul {

using vrk::app::appState;

// Safe to repeat: an existing table is kept and an existing row is never updated, so later changes
// to the firm's data do not reach the copy through here.
bool KreirajTabeluFirma(vrk::ado::Connection* konekcija)
{
    std::unique_ptr<vrk::ado::Connection> own;
    // The private connection belongs to this call and goes away on return, whichever way it ends.
    if (!konekcija) {
        own = std::make_unique<vrk::ado::Connection>();
        konekcija = own.get();
    }
    // A given connection that is closed and cannot reopen itself is also opened, on the text of
    // KonekcijaBaze.
    if (!konekcija->ensureOpen() && !vrk::app::openWithCredentials(*konekcija, vrk::db::runState().KonekcijaBaze))
        return false;
    if (!vrk::db::createTableIfMissing(*konekcija, vrk::app::SystemSchema::firma(false)))
        return false;
    // An invalid result means the count failed; it must not pass for zero, or a row might be
    // inserted blindly.
    const QVariant rows = konekcija->scalar(QStringLiteral("SELECT COUNT(*) FROM Firma"));
    if (!rows.isValid())
        return false;
    if (rows.toInt() > 0)
        return true;
    auto& s = appState();
    // The new Id is also kept in the run's values, so later code sees the same firm number as the
    // row.
    if (s.IdFirme == 0)
        s.IdFirme = 1;
    // Values bind by position, so a new column needs its place in the column list, the marks and
    // the values alike. The column Firma takes NazivFirme, and Ime takes ImeFirme.
    return konekcija->execute(
        QStringLiteral("INSERT INTO Firma (Id, Sifra, Firma, Ime, Adresa, Mesto, ZiroRacun, Telefon, Slika, "
                       "MaticniBroj, Fax, PIB, SifraPoslovnice, RegBroj, SifraDelatnosti, ZiroRacun1, ZiroRacun2, "
                       "ZiroRacun3, Banka, Banka1, Banka2, Banka3, Direktor, PIBRadnika, Aktivno) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
        {s.IdFirme, s.SifraFirme, s.NazivFirme, s.ImeFirme, s.AdresaFirme, s.MestoFirme, s.ZiroRacunFirme,
         s.TelefonFirme, s.SlikaFirme, s.MaticniBrojFirme, s.FaxFirme, s.PibFirme, s.SifraPoslovniceFirme,
         s.RegBrojFirme, s.SifraDelatnosti, s.ZiroRacun1Firme, s.ZiroRacun2Firme, s.ZiroRacun3Firme, s.BankaFirme,
         s.Banka1Firme, s.Banka2Firme, s.Banka3Firme, s.DirektorFirme, s.PibRadnika});
}

// With no current row it returns at once and the values of the firm loaded before stay in force.
void UcitajFirmu(vrk::ado::Recordset* rs)
{
    using vrk::app::has;
    using vrk::app::load;
    if (!rs || !rs->isOpen() || rs->bof() || rs->eof())
        return;
    auto& s = appState();
    // The default is set before the columns are read, since a table without Konfiguracija would
    // otherwise keep the previous firm's setting.
    s.Konfiguracija = QStringLiteral("vrk");
    // "&=" calls load on each line even after one has failed; "&&" would stop at the first missing
    // column and leave the later values unread.
    bool all = load(*rs, "Firma", s.NazivFirme);
    all &= load(*rs, "Ime", s.ImeFirme);
    all &= load(*rs, "Adresa", s.AdresaFirme);
    all &= load(*rs, "Mesto", s.MestoFirme);
    all &= load(*rs, "ZiroRacun", s.ZiroRacunFirme);
    all &= load(*rs, "Telefon", s.TelefonFirme);
    all &= load(*rs, "Slika", s.SlikaFirme);
    all &= load(*rs, "MaticniBroj", s.MaticniBrojFirme);
    all &= load(*rs, "Fax", s.FaxFirme);
    all &= load(*rs, "PIB", s.PibFirme);
    // An old table without PIB: the registry number serves as the tax number.
    if (!all)
        load(*rs, "MaticniBroj", s.PibFirme);
    load(*rs, "SifraPoslovnice", s.SifraPoslovniceFirme);
    load(*rs, "RegBroj", s.RegBrojFirme);
    load(*rs, "Sifra", s.SifraFirme);
    const vrk::ado::Field id = rs->field(QStringLiteral("Id"));
    // A null Id becomes 0, the value KreirajTabeluFirma replaces by 1.
    if (id.isValid())
        s.IdFirme = id.isNull() ? 0 : id.toInt();
    load(*rs, "SifraDelatnosti", s.SifraDelatnosti);
    // ZiroRacun1 stands for the whole group: without it the extra accounts and the banks are not
    // tried.
    if (has(*rs, "ZiroRacun1")) {
        load(*rs, "ZiroRacun1", s.ZiroRacun1Firme);
        load(*rs, "ZiroRacun2", s.ZiroRacun2Firme);
        load(*rs, "ZiroRacun3", s.ZiroRacun3Firme);
        load(*rs, "Banka", s.BankaFirme);
        load(*rs, "Banka1", s.Banka1Firme);
        load(*rs, "Banka2", s.Banka2Firme);
        load(*rs, "Banka3", s.Banka3Firme);
    }
    if (has(*rs, "Direktor"))
        load(*rs, "Direktor", s.DirektorFirme);
    // A column that exists but is blank would wipe the default set above, so it is put back.
    if (load(*rs, "Konfiguracija", s.Konfiguracija) && s.Konfiguracija.isEmpty())
        s.Konfiguracija = QStringLiteral("vrk");
    if (has(*rs, "PIBRadnika"))
        load(*rs, "PIBRadnika", s.PibRadnika);
    // Has to follow the loads, as it uses their results; the year comes from the run's values, not
    // from the row.
    s.NaslovKnjigovodstva = vrk::app::naslovKnjigovodstva(s.NazivFirme, s.MestoFirme, s.SifraFirme, s.Godina);
    if (const auto& status = vrk::app::startServices().StatusPoruka)
        status(s.NaslovKnjigovodstva);
}

} // namespace MojModul
