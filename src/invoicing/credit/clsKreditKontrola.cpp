/*
 * Decides whether a customer may get goods on credit, at a level taken from the settings: by
 * summing the ledger live, or by reading one row of a blocking list, local or remote.
 * proveriKredit picks the method, which fills the object's amounts and returns True for a refusal;
 * tekstBlokade then turns the same object into the message. A check that fails also refuses, with
 * its reason in Greska, so the amounts should be read together with that text.
 */
#include "invoicing/credit/clsKreditKontrola.h"

#include "core/schema/Konta.h"
#include "core/session/OpenConnection.h"
#include "core/session/modPrs.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "db/ConnectionHelpers.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/partners/Partner.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"

#include <QtSql/QSqlQuery>

namespace vrk::invoicing {

namespace {

// How far the overdue balance may exceed the limit before the customer is refused.
const Money kTolerancijaIznosa = Money::fromInt(5);

QString greska(const QString& sta, const ado::Connection* con)
{
    const QString razlog = con ? con->lastErrorText() : QString();
    return razlog.isEmpty() ? sta : sta + QStringLiteral(": ") + razlog;
}

Money iznos(const QVariant& v)
{
    return MojModul::NzIznos(v);
}

// A date text as the routine takes it: empty stays empty, a text that is
// no date becomes the fallback day.
QString datumTekst(const QString& tekst, const QDate& inace)
{
    if (tekst.isEmpty())
        return QString();
    const auto d = MojModul::ProcitajDatum(tekst);
    const QDate dan = d && d->date().isValid() ? d->date() : inace;
    return dan.toString(QStringLiteral("yyyy-MM-dd"));
}

// Days of grace, subtracted from a day to get the due-date limit. With 14 days and 20 March the
// limit is 6 March, and only debit due before 6 March counts as overdue.
int tolerancija()
{
    return app::prekidaci().KreditTolerancija;
}

} // namespace

clsKreditKontrola::clsKreditKontrola(ado::Connection* con) : m_con(con ? con : db::runState().conBaza) {}

// The list look-ups call this first, so a refusal that reads no row shows zero amounts and not
// those of an earlier customer.
void clsKreditKontrola::ponisti()
{
    Duguje = Potrazuje = DugujeUValuti = SaldoUk = Saldo = Limit = Money();
    Blokiran = false;
    Greska.clear();
}

// The names cross over between table and object: column UDuguje (whole debit) goes to Duguje,
// while column Duguje (debit due) goes to DugujeUValuti. In the same way USaldo becomes SaldoUk.
void clsKreditKontrola::izReda(const ado::Recordset& red)
{
    Duguje = iznos(red.value(QStringLiteral("UDuguje")));
    Potrazuje = iznos(red.value(QStringLiteral("Potrazuje")));
    DugujeUValuti = iznos(red.value(QStringLiteral("Duguje")));
    SaldoUk = iznos(red.value(QStringLiteral("USaldo")));
    Saldo = iznos(red.value(QStringLiteral("Saldo")));
    Blokiran = MojModul::NzDaNe(red.value(QStringLiteral("Blokiran")));
    Limit = iznos(red.value(QStringLiteral("Limit")));
}

// Works through the shared partner object, which supplies the head partner and the limit, and sums
// Promet directly without the blocking list. The verdict is the return value alone; Blokiran is
// not set here.
bool clsKreditKontrola::StanjeKupca(const QString& konto, QString& partner, const QDate& doDatuma,
                                    const QDate& doValute)
{
    Greska.clear();
    const QString trazeni = partner;
    master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
    if (!p || !m_con || !m_con->ensureOpen()) {
        Greska = QStringLiteral("Stanje kupca nije moguće proveriti: nema veze sa bazom podataka");
        Duguje = Potrazuje = Money();
        return true;
    }
    // The partner is loaded again only when the shared object stands on another code or holds no
    // name.
    if (p->partner() != trazeni || p->NazivPartnera().isEmpty())
        p->setPartner(trazeni);
    // A customer whose name stays empty after loading is looked up under the code that was asked
    // for.
    QString sifra = p->NazivPartnera().isEmpty() ? trazeni : p->partner();
    const QString glavni = p->Partner2();
    // A branch is replaced by its head partner: if customer 105 has Partner2 100, the ledger rows
    // and the limit of 100 are used and the caller's variable becomes 100. Just one step is taken;
    // the head's own Partner2 is not followed.
    if (!glavni.isEmpty()) {
        sifra = glavni;
        p->setPartner(sifra);
    }
    partner = sifra;

    QString uslov = QStringLiteral("Konto = ?");
    QVariantList vrednosti{konto};
    if (!sifra.isEmpty()) {
        uslov += QStringLiteral(" AND Partner = ?");
        vrednosti << sifra;
    }
    QSqlQuery q;
    if (!m_con->select(q, QStringLiteral("SELECT SUM(Duguje), SUM(Potrazuje) FROM Promet WHERE ") + uslov
                              + QStringLiteral(" AND Datum <= ?"),
                       vrednosti + QVariantList{doDatuma})) {
        Greska = greska(QStringLiteral("Stanje kupca nije moguće proveriti"), m_con);
        Duguje = Potrazuje = Money();
        return true;
    }
    // SUM without GROUP BY returns one row even when nothing matches, so two nulls are the sign of
    // no ledger rows. Such a customer passes before any limit is compared.
    if (!q.next() || (q.value(0).isNull() && q.value(1).isNull())) {
        Duguje = Potrazuje = Money();
        return false;
    }
    Duguje = iznos(q.value(0));
    Potrazuje = iznos(q.value(1));
    SaldoUk = Duguje - Potrazuje;
    q.finish();

    DugujeUValuti = Money();
    if (!sifra.isEmpty()) {
        const QVariant due = m_con->scalar(QStringLiteral("SELECT SUM(Duguje) FROM Promet WHERE Konto = ? AND "
                                                          "Partner = ? AND Valuta < ?"),
                                           {konto, sifra, doValute});
        // An invalid value alone is not taken as a failure; there must also be an error on the
        // connection. Otherwise the due debit goes through iznos like any other amount.
        if (!due.isValid() && !m_con->errors().isEmpty()) {
            Greska = greska(QStringLiteral("Stanje kupca nije moguće proveriti"), m_con);
            Duguje = Potrazuje = Money();
            return true;
        }
        DugujeUValuti = iznos(due);
    }
    Saldo = DugujeUValuti - Potrazuje;
    // The limit has to be read before the shared object is moved back, or a branch would be
    // measured against its own limit and not the head partner's.
    Limit = p->Limit();
    if (p->partner() != trazeni)
        p->setPartner(trazeni);
    // Due debit 1200 less 300 paid is 900. With a limit of 895 the excess is exactly 5 and the
    // customer passes; with 894 it is 6 and the customer is refused.
    return Saldo - Limit > kTolerancijaIznosa;
}

// The code is looked up as given, with no step to a head partner, and the stored flag decides; the
// limit is only loaded for display.
bool clsKreditKontrola::ProveriKupca(const QString& partner)
{
    ponisti();
    if (!m_con || !m_con->ensureOpen()) {
        Greska = QStringLiteral("Blokada kupca nije moguće proveriti: nema veze sa bazom podataka");
        return true;
    }
    // Only a missing table triggers a build. An existing list is used as it stands, however old
    // its sums are.
    if (!MojModul::PostojiTabela(QStringLiteral("KupciBlokada"), m_con)) {
        const QDate danas = QDate::currentDate();
        if (!NapraviSpecifikaciju(danas.toString(QStringLiteral("yyyy-MM-dd")),
                                  danas.addDays(-tolerancija()).toString(QStringLiteral("yyyy-MM-dd")))) {
            Greska = greska(QStringLiteral("Lista blokiranih kupaca nije napravljena"), m_con);
            return true;
        }
    }
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT * FROM KupciBlokada WHERE Partner = ?"), *m_con, ado::CursorType::Static,
                 ado::LockType::ReadOnly, {partner})) {
        Greska = greska(QStringLiteral("Blokada kupca nije moguće proveriti"), m_con);
        return true;
    }
    // A customer missing from the list is not cleared for credit.
    if (rs.eof())
        return true;
    izReda(rs);
    return Blokiran;
}

// Opens its own connection for the one look-up and does not use m_con, so it can answer without
// the working database. The remote table needs the same column names as KupciBlokada, since izReda
// reads both.
bool clsKreditKontrola::ProveriKupcaWeb(const QString& partner)
{
    ponisti();
    const QString veza = app::WebKonekcija();
    if (veza.trimmed().isEmpty()) {
        Greska = QStringLiteral("Veza sa bazom komercijalista nije podešena");
        return true;
    }
    ado::Connection web;
    if (!app::openSideBook(web, veza)) {
        Greska = greska(QStringLiteral("Baza komercijalista nije dostupna"), &web);
        return true;
    }
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT * FROM KupciSpec WHERE Partner = ?"), web, ado::CursorType::Static,
                 ado::LockType::ReadOnly, {partner})) {
        Greska = greska(QStringLiteral("Blokada kupca nije moguće proveriti u bazi komercijalista"), &web);
        return true;
    }
    if (rs.eof())
        return false;
    izReda(rs);
    return Blokiran;
}

bool clsKreditKontrola::NapraviSpecifikaciju(const QString& datum, const QString& valuta)
{
    if (!m_con)
        return false;
    const QDate danas = QDate::currentDate();
    ado::Command cmd(m_con, QStringLiteral("dbo.StanjeKupaca"), ado::CommandType::StoredProcedure);
    // An empty text is passed on as it is, and the routine reads it as no bound on that date.
    MojModul::ParamAdd(cmd, 202, datumTekst(datum, danas), QStringLiteral("@DoDatuma"), 20);
    MojModul::ParamAdd(cmd, 202, datumTekst(valuta, danas.addDays(-tolerancija())), QStringLiteral("@DoValute"), 20);
    return cmd.execute();
}

VrstaProvere vrstaProvere(int kreditKontrola, bool presale)
{
    switch (kreditKontrola) {
    case 1: return VrstaProvere::Stanje;
    // Only level 2 treats the two forms differently: a presale order asks the remote list, an
    // invoice the working one. Level 3 sends both to the working list.
    case 2: return presale ? VrstaProvere::ListaWeb : VrstaProvere::Lista;
    case 3: return VrstaProvere::Lista;
    default: return VrstaProvere::Nema;
    }
}

bool proveriKredit(clsKreditKontrola& k, QString& partner, const QDate& datum, bool presale)
{
    switch (vrstaProvere(app::prekidaci().KreditKontrola, presale)) {
    case VrstaProvere::Stanje:
        // The due-date limit counts back from the day being checked, not from today. Of the three
        // checks only this one may change the caller's partner code.
        return k.StanjeKupca(app::konta().KontoKupci, partner, datum, datum.addDays(-tolerancija()));
    case VrstaProvere::Lista: return k.ProveriKupca(partner);
    case VrstaProvere::ListaWeb: return k.ProveriKupcaWeb(partner);
    case VrstaProvere::Nema: break;
    }
    return false;
}

QString tekstBlokade(const clsKreditKontrola& k, VrstaProvere vrsta)
{
    const QString crlf = QStringLiteral("\r\n");
    auto iznos = [](Money m) { return VbFormat::money(m, QStringLiteral("0.00")); };
    // The live check names the limit because paying or raising it lifts the refusal; a list
    // refusal depends on the flag, so the text asks for unblocking instead.
    QString tekst = vrsta == VrstaProvere::Stanje
                        ? QStringLiteral("Kupac Duguje u valuti: ") + iznos(k.Saldo) + crlf
                              + QStringLiteral("Kredit limit za kupca je: ") + iznos(k.Limit) + crlf
                              + QStringLiteral("Ako ipak želite da se roba izda kupac mora platiti dug ili mu se mora "
                                               "dati veći kredit limit!")
                        : QStringLiteral("Kupac je BLOKIRAN Duguje u valuti: ") + iznos(k.Saldo) + crlf
                              + QStringLiteral("Ako ipak želite da se roba izda kupac se mora odblokirati. Pozovite "
                                               "Kontrolora");
    // A check that could not run says why, so the refusal is not taken
    // for the customer's debt.
    if (!k.Greska.isEmpty())
        tekst += crlf + k.Greska;
    return tekst;
}

} // namespace vrk::invoicing
