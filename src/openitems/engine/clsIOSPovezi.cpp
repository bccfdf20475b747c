// Links between invoices and payments changed by hand or in bulk: the
// marked invoices and payments linked, every open payment of a partner
// range distributed over its open invoices, one document unlinked, all
// payment records of an account deleted, and the paid flags of the
// documents set from the records.  Each runs in one transaction on the
// object's connection: a failure is reported and leaves it as it was.
#include "openitems/engine/clsIOS.h"

#include "core/schema/Konta.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "ledger/Konto.h"
#include "ledger/modFinansijsko.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlQuery>
#include <algorithm>

namespace vrk::openitems {

namespace {

// Visual Basic message box values: the flags are added into one number, here 4 + 32 + 256 = 292
// for a question whose second button is the default, and 7 is the answer No.
constexpr int vbYesNo = 4, vbQuestion = 32, vbDefaultButton2 = 256, vbNo = 7;

// Put before a customer payment's document while it is tied to no invoice. povezi and vratiUplatu
// must use the same mark, or an unlinked payment would not meet its open rest.
const QString kNeuparena = QStringLiteral("xxxxx");

// The width a payment record's document is cut to: the ledger's document
// width, or the payment table's column where an older layout has it
// narrower.  The link cuts the unlinked rest to it and the unlink cuts
// the payment's name to it, so an unlinked payment finds its rest again.
int sirinaDokumentaUplate(ado::Connection& con, const QString& tab, int duzinaDok)
{
    // The condition 1 = 0 returns no rows; the query is opened for the column's declared size
    // alone.
    ado::Recordset rs;
    int duzina = duzinaDok;
    if (rs.open(QStringLiteral("SELECT Dokument FROM %1 WHERE 1 = 0").arg(tab), con, ado::CursorType::ForwardOnly,
                ado::LockType::ReadOnly)
        && rs.fieldCount() > 0) {
        const int kolona = rs.field(0).definedSize();
        // Only a narrower column counts: a ledger width of 20 with a column of 15 gives 15, while
        // a size of 0 or a wider column leaves 20.
        if (kolona > 0 && kolona < duzina)
            duzina = kolona;
    }
    // A failed look at the column falls back to the ledger width, and its error is cleared so that
    // a later report does not show it.
    con.clearErrors();
    return duzina;
}

// An invoice line copied out of the list: iznos is its amount on the invoice side, uplata what was
// paid on it before this link.
struct Racun
{
    qint64 dnevnik = 0;
    QString partner, dokument;
    QVariant datum, valuta;
    Money iznos, uplata;
};

// A payment record. ios is the key of the record itself and dnevnik the ledger line it came from;
// after a split several records share one dnevnik.
struct Uplata
{
    qint64 ios = 0, dnevnik = 0;
    QString dokument;
    QVariant datum;
    Money iznos;
};

// The rows under the bookmarks, in the recordset's order.
QList<qint64> uRedu(const ado::Recordset& rs, const ado::Bookmarks& markeri)
{
    QList<qint64> pozicije;
    for (ado::Bookmark b : markeri) {
        // A bookmark without a position in the recordset is dropped and a repeated one counts
        // once, so a row marked twice is not linked twice.
        const qint64 p = rs.positionOf(b);
        if (p >= 0 && !pozicije.contains(p))
            pozicije << p;
    }
    // The order matters to povezi, which takes a surplus off the last payment.
    std::sort(pozicije.begin(), pozicije.end());
    return pozicije;
}

// Reads a field by row position without moving the recordset's current row. A column the recordset
// does not have gives an invalid QVariant, which the callers turn into zero or empty text.
QVariant polje(const ado::Recordset& rs, qint64 pozicija, const QString& ime)
{
    const int k = rs.field(ime).index();
    return k < 0 ? QVariant() : rs.valueAt(pozicija, k);
}

} // namespace

// Returns the document when it fits into m_zatvaraNa characters; otherwise it returns an empty
// string and leaves the reason in m_odbijenaVeza. With m_zatvaraNa at 5, F000001 would be cut to
// F0000, so it is refused and the message asks for at least 7. An empty document also comes back
// empty, but without a reason set.
QString clsIOS::kljucVeze(const QString& dokument)
{
    // The statements, the lists and the unlinking find a record by the
    // invoice's whole number: a record kept under its first characters
    // only would close the invoice in the ledger while every view still
    // showed it open, and "F0000" would stand for F000001 to F000009.
    const QString kljuc = dokument.left(m_zatvaraNa);
    if (kljuc == dokument)
        return kljuc;
    m_odbijenaVeza = QStringLiteral("Račun %1 ima %2 znakova, a zatvaranje je na %3 (%4), što važi za više računa. "
                                    "Veza nije upisana: povećajte \"Zatvaranje na\" na najmanje %2.")
                         .arg(dokument)
                         .arg(dokument.size())
                         .arg(m_zatvaraNa)
                         .arg(kljuc);
    return QString();
}

// A link refused for its key is told as such, once the transaction is gone.
bool clsIOS::prijaviOdbijenuVezu()
{
    if (m_odbijenaVeza.isEmpty())
        return false;
    // The text is copied and cleared before the dialog, so the same refusal is not told again.
    // True tells the caller to leave out the general error report.
    const QString tekst = m_odbijenaVeza;
    m_odbijenaVeza.clear();
    MojModul::PrikaziPoruku(tekst, 0, QStringLiteral("IOS"));
    return true;
}

// Holds the transaction around povezi and afterwards brings the invoice list up to date. pcRacuni
// is the open total of the marked invoices and pcUplate the total of the marked payments; with
// either at zero nothing is linked.
bool clsIOS::Povezi(const ado::Bookmarks& markeriRn, const ado::Bookmarks& markeriUpl, Money pcRacuni, Money pcUplate)
{
    if (pcRacuni.isZero() || pcUplate.isZero() || !con)
        return false;
    // A refusal left from an earlier call would otherwise be shown in place of this call's error.
    m_odbijenaVeza.clear();
    ado::Transaction tr(*con);
    if (!tr.isActive() || !povezi(markeriRn, markeriUpl, pcRacuni, pcUplate) || !tr.commit()) {
        // The error text is read before the rollback, and the user is told after it, so no
        // transaction stays open behind the message.
        const QString tekst = con->lastErrorText();
        tr.rollback();
        if (!prijaviOdbijenuVezu())
            MojModul::PrijaviGresku(QStringLiteral("IOS.Povezi"), 0, tekst, true, true, con);
        // The list may hold a record the rollback took back.
        if (rsUpl && rsUpl->isOpen())
            rsUpl->requery();
        return false;
    }
    // The invoice list shows the paid amounts, flags and rests just
    // written; the caller's position stays.
    if (m_ostaciUcitani && !procitajOstatke(nullptr))
        con->clearErrors();
    if (m_rs && m_rs->isOpen()) {
        // Refreshing moves the list to the marked rows, so the position is noted first. It is one
        // of three: on a row, past the end, or neither, in which case the list goes to its first
        // row.
        const bool naRedu = !m_rs->eof() && !m_rs->bof();
        const bool naKraju = m_rs->eof();
        const ado::Bookmark mesto = naRedu ? m_rs->bookmark() : 0;
        // Only the marked invoices are read again, since the rest of the list was not part of the
        // link.
        for (ado::Bookmark b : markeriRn)
            if (m_rs->setBookmark(b))
                m_rs->resync();
        // The position past the end has no bookmark and is reached again by stepping on from the
        // last row.
        if (naRedu)
            m_rs->setBookmark(mesto);
        else if (naKraju && m_rs->moveLast())
            m_rs->moveNext();
        else
            m_rs->moveFirst();
        // The link is already committed, so an error from refreshing the view must not stay behind
        // as if the link had failed.
        m_rs->clearError();
    }
    return false;
}

// Writes the link itself, without a transaction of its own: Povezi and ZatvoriSve each hold one
// around it. True also covers the cases where there is nothing to link; false means the caller has
// to roll back.
bool clsIOS::povezi(const ado::Bookmarks& markeriRn, const ado::Bookmarks& markeriUpl, Money pcRacuni, Money pcUplate)
{
    if (pcRacuni.isZero() || pcUplate.isZero())
        return true;
    if (!rsUpl || !rsUpl->isOpen() || !m_rs || !m_rs->isOpen())
        return true;
    const QString rac = kolonaRacuna(), tab = tabelaUplata();

    // Both selections are copied into plain structures before the first write, so the amounts
    // worked with below do not shift while the tables change.
    QList<Racun> racuni;
    for (qint64 p : uRedu(*m_rs, markeriRn)) {
        Racun r;
        r.dnevnik = polje(*m_rs, p, QStringLiteral("Dnevnik")).toLongLong();
        r.partner = MojModul::NzTekst(polje(*m_rs, p, QStringLiteral("Partner")));
        r.dokument = MojModul::NzTekst(polje(*m_rs, p, QStringLiteral("Dokument")));
        r.datum = polje(*m_rs, p, QStringLiteral("Datum"));
        r.valuta = polje(*m_rs, p, QStringLiteral("Valuta"));
        r.iznos = MojModul::NzIznos(polje(*m_rs, p, rac));
        r.uplata = MojModul::NzIznos(polje(*m_rs, p, QStringLiteral("Uplata")));
        racuni << r;
    }
    QList<Uplata> uplate;
    for (qint64 p : uRedu(*rsUpl, markeriUpl)) {
        Uplata u;
        u.ios = polje(*rsUpl, p, QStringLiteral("IOS")).toLongLong();
        u.dnevnik = polje(*rsUpl, p, QStringLiteral("Dnevnik")).toLongLong();
        u.dokument = MojModul::NzTekst(polje(*rsUpl, p, QStringLiteral("Dokument")));
        u.datum = polje(*rsUpl, p, QStringLiteral("Datum"));
        u.iznos = MojModul::NzIznos(polje(*rsUpl, p, QStringLiteral("Iznos")));
        uplate << u;
    }
    // Several invoices with several payments give no single way to divide the amounts, so that
    // combination is left as it is, without an error.
    if (racuni.isEmpty() || uplate.isEmpty() || (racuni.size() > 1 && uplate.size() > 1))
        return true;

    // The payment table's document column may be narrower than the ledger's.
    const int duzina = sirinaDokumentaUplate(*con, tab, m_duzinaDok);

    // The record's key is appended as the last parameter, so the values in v must follow the order
    // of the placeholders in postavi.
    auto zapis = [&](const Uplata& u, const QString& postavi, const QVariantList& v) {
        QVariantList p = v;
        p << u.ios;
        return con->execute(QStringLiteral("UPDATE %1 SET %2 WHERE IOS = ?").arg(tab, postavi), p);
    };
    // An invalid zatv leaves the closed flag as it stands and writes the paid amount alone.
    auto racun = [&](const Racun& r, const Money& uplata, const QVariant& zatv) {
        if (zatv.isValid())
            return con->execute(QStringLiteral("UPDATE Promet SET Uplata = ?, Zatv = ? WHERE Dnevnik = ?"),
                                {QVariant::fromValue(uplata), zatv, r.dnevnik});
        return con->execute(QStringLiteral("UPDATE Promet SET Uplata = ? WHERE Dnevnik = ?"),
                            {QVariant::fromValue(uplata), r.dnevnik});
    };
    // Reaches every record of the partner under this document, including parts linked earlier, so
    // a part payment with status 3 turns to 1 when the last part closes the invoice.
    auto statusDokumenta = [&](const QString& partner, const QString& dok, int status) {
        return con->execute(QStringLiteral("UPDATE %1 SET Status = ? WHERE Partner = ? AND Dokument = ?").arg(tab),
                            {status, partner, dok});
    };

    if (racuni.size() == 1) {
        const Racun& r = racuni.first();
        const QVariant valuta = r.valuta.isNull() ? r.datum : r.valuta;
        // The key is checked before the first write, so a refused link has changed nothing yet.
        const QString kljuc = kljucVeze(r.dokument);
        if (kljuc.isEmpty())
            return false;
        m_partner = r.partner;
        if (uplate.size() == 1) {
            const Uplata& u = uplate.first();
            // Equal amounts close the invoice, and Uplata becomes the whole invoice amount. For an
            // invoice of 100 with 40 already paid, both totals are 60 and Uplata goes to 100.
            if (pcRacuni == pcUplate)
                return zapis(u, QStringLiteral("Dokument = ?, Valuta = ?, Status = 1"), {kljuc, valuta})
                       && racun(r, r.iznos, 1);
            // A smaller payment is added to what was paid: 100 with 40 paid and a payment of 30
            // gives 70, status 3, and an unchanged Zatv.
            if (pcRacuni > pcUplate)
                return zapis(u, QStringLiteral("Dokument = ?, Valuta = ?, Status = 3"), {kljuc, valuta})
                       && racun(r, r.uplata + pcUplate, QVariant());
            // The payment is the larger: it stays as the unlinked rest and
            // a new record carries the linked part.
            QString ostatak = u.dokument;
            // The mark is added only if it is not there yet, because this record may itself be the
            // rest of an earlier split.
            if (bKupci && !ostatak.startsWith(kNeuparena))
                ostatak = kNeuparena + u' ' + ostatak;
            // A payment of 100 against an open 60 is split: this record keeps 40 with status 0,
            // and a new one with the same Dnevnik carries 60 with status 1. The shared Dnevnik is
            // what lets vratiUplatu join the two again.
            return zapis(u, QStringLiteral("Iznos = ?, Dokument = ?, Status = 0"),
                         {QVariant::fromValue(pcUplate - pcRacuni), ostatak.left(duzina)})
                   && DodajUplatu(r.partner, kljuc, pcRacuni, u.datum, valuta, u.dnevnik, 1) != 0
                   && racun(r, r.iznos, 1);
        }
        // Several payments on one invoice: they all take its number and due date first, and their
        // status follows once the totals have been compared.
        for (const Uplata& u : uplate)
            if (!zapis(u, QStringLiteral("Dokument = ?, Valuta = ?"), {kljuc, valuta}))
                return false;
        const Uplata& poslednja = uplate.last();
        if (pcRacuni == pcUplate)
            return racun(r, r.iznos, 1) && statusDokumenta(r.partner, kljuc, 1);
        if (pcUplate > pcRacuni) {
            // Payments of 50 and 30 against an open 60 leave a surplus of 20: the last record
            // drops from 30 to 10, and a new open record takes the 20.
            const Money visak = pcUplate - pcRacuni;
            const QString dok = bKupci ? kNeuparena + u' ' + kljuc : kljuc;
            // The status is set before the surplus is added. On the suppliers' side the surplus
            // bears the same document, so in the reverse order its status 0 would be overwritten
            // with 1.
            return zapis(poslednja, QStringLiteral("Iznos = ?"), {QVariant::fromValue(poslednja.iznos - visak)})
                   && racun(r, r.iznos, 1) && statusDokumenta(r.partner, kljuc, 1)
                   && DodajUplatu(r.partner, dok, visak, poslednja.datum, valuta, poslednja.dnevnik, 0) != 0;
        }
        // The payments together do not reach the open amount, so they count as parts with status 3
        // and the invoice stays open.
        return statusDokumenta(r.partner, kljuc, 3) && racun(r, r.uplata + pcUplate, 0);
    }

    // One payment over several invoices.
    const Uplata& u = uplate.first();
    const bool jednako = pcRacuni == pcUplate;
    // What the invoices do not use remains on the payment's own record as open: 500 over invoices
    // of 200 and 150 leaves 150.
    if (!jednako
        && !zapis(u, QStringLiteral("Iznos = ?, Status = 0"), {QVariant::fromValue(pcUplate - pcRacuni)}))
        return false;
    // Each invoice gets its own record for its open amount, all with the Dnevnik of the one
    // payment. A missing due date is filled from the invoice date, in the ledger too.
    for (const Racun& r : racuni) {
        QVariant valuta = r.valuta;
        if (valuta.isNull()) {
            valuta = r.datum;
            if (!con->execute(QStringLiteral("UPDATE Promet SET Valuta = Datum WHERE Dnevnik = ?"), {r.dnevnik}))
                return false;
        }
        if (DodajUplatu(r.partner, r.dokument, otvorenoLinije(r.dnevnik, r.iznos - r.uplata), u.datum, valuta, u.dnevnik, 1) == 0
            || !racun(r, r.iznos, jednako ? 1 : 0))
            return false;
    }
    // With equal totals the new records replace the payment's record completely; leaving it would
    // count the payment twice. Otherwise it holds the rest and stays.
    return !jednako || con->execute(QStringLiteral("DELETE FROM %1 WHERE IOS = ?").arg(tab), {u.ios});
}

// Goes through the partners from m_partner to m_partner2 and spreads their open payments over the
// listed invoices. The transaction is opened for each partner, so a failure stops the run but
// keeps the partners already committed.
void clsIOS::ZatvoriSve()
{
    if (!con)
        return;
    m_odbijenaVeza.clear();
    // With no upper bound given, the range is the one partner.
    if (m_partner2.isEmpty())
        m_partner2 = m_partner;
    // The codes are read in full before the loop, because the loop writes each partner into
    // m_partner, which is also the lower bound of the range.
    QStringList partneri;
    {
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT DISTINCT Partner FROM Promet WHERE Konto = ? AND Partner BETWEEN ? AND ? "
                                    "ORDER BY Partner"),
                     *con, ado::CursorType::Static, ado::LockType::ReadOnly, {m_konto, m_partner, m_partner2})) {
            MojModul::PrijaviGresku(QStringLiteral("IOS.ZatvoriSve"), 0, con->lastErrorText(), true, true, con);
            return;
        }
        for (; !rs.eof(); rs.moveNext())
            partneri << rs.value(0).toString();
    }
    if (partneri.isEmpty())
        return;
    const QString rac = kolonaRacuna();
    for (const QString& sifra : partneri) {
        m_partner = sifra;
        emit Poruka(QStringLiteral("Obrada partnera: ") + sifra);
        QCoreApplication::processEvents();
        // The code below relies on m_rs holding this partner's invoices and rsUpl the payments
        // after this call.
        if (!Ios1())
            break;
        QCoreApplication::processEvents();
        // The invoices as listed; the list itself is not changed by the links.
        struct Stavka
        {
            ado::Bookmark marker;
            Money otvoreno;
        };
        // Open amounts are taken once, before the first link, and rounded to two decimals with
        // halves going to the even digit, so 0.125 counts as 0.12.
        QList<Stavka> stavke;
        for (m_rs->moveFirst(); !m_rs->eof(); m_rs->moveNext())
            stavke << Stavka{m_rs->bookmark(),
                             otvorenoLinije(m_rs->value(QStringLiteral("Dnevnik")).toLongLong(),
                                            (MojModul::NzIznos(m_rs->value(rac))
                                             - MojModul::NzIznos(m_rs->value(QStringLiteral("Uplata"))))
                                                .rounded(2, Rounding::HalfEven))};
        pokaziNapredak(int(stavke.size()) + 1);

        ado::Transaction tr(*con);
        bool ok = tr.isActive();
        // gotov means there is nothing left to link, either no invoices or no more payments, and
        // is kept apart from ok, which means a failure.
        bool gotov = stavke.isEmpty();
        for (const Stavka& s : stavke) {
            if (!ok || gotov)
                break;
            // Stays zero when there are no payments, and the invoice is then passed over.
            Money otvoreno;
            if (!rsUpl->eof() || rsUpl->recordCount() > 0)
                otvoreno = s.otvoreno;
            ado::Bookmarks uzete;
            Money ukupno;
            if (otvoreno > Money()) {
                // Takes payments in order until they cover the open amount. For 100 open and
                // payments of 60, 30 and 50 it takes all three, 140 in total, and povezi leaves 40
                // open. The last one taken is thus larger than the surplus cut from it.
                for (rsUpl->moveFirst(); !rsUpl->eof() && ukupno < otvoreno; rsUpl->moveNext()) {
                    uzete << rsUpl->bookmark();
                    ukupno += MojModul::NzIznos(rsUpl->value(QStringLiteral("Iznos")));
                }
            }
            // An invoice with a negative open amount takes no payments, so ukupno stays zero and
            // no link is tried.
            if (!otvoreno.isZero() && !ukupno.isZero()) {
                ok = povezi({s.marker}, uzete, otvoreno, ukupno);
                QCoreApplication::processEvents();
            }
            // The next invoice must see the records as povezi left them; without the requery it
            // could take a payment that is already used.
            ok = ok && rsUpl->requery();
            if (ok && rsUpl->recordCount() == 0)
                gotov = true;
            // The bar was set up for a number of steps known beforehand; if it reaches its end
            // early it is extended by 100 instead of running over.
            if (pbPuniIos) {
                if (pbPuniIos->Value() == pbPuniIos->Max())
                    pbPuniIos->setMax(pbPuniIos->Max() + 100);
                pbPuniIos->setValue(pbPuniIos->Value() + 1);
            }
        }
        if (ok && !gotov)
            ok = ProveriRnUplZa(QString());
        // The text is saved, then the transaction rolled back, then the message shown, as in
        // Povezi; a refused key replaces the general report.
        if (!ok || !tr.commit()) {
            const QString tekst = con->lastErrorText();
            tr.rollback();
            if (!prijaviOdbijenuVezu())
                MojModul::PrijaviGresku(QStringLiteral("IOS.ZatvoriSve"), 0, tekst, true, true, con);
            break;
        }
    }
    emit Poruka(QStringLiteral("Završena obrada"));
    sakrijNapredak();
    con->clearErrors();
}

// Turns one linked record back into an open payment. It looks up the payment's own document in the
// ledger, then either joins the record to an open rest of the same payment or gives it that
// document back. It runs inside the transaction of BrisiVeze.
bool clsIOS::vratiUplatu(qint64 ios, const QVariant& dnevnik)
{
    // A record that still bore the invoice's number would go on counting as
    // that invoice's payment in every statement: it becomes again the open
    // payment it was before the link, under its payment's own document
    // (marked as unlinked on the customers' side), and joins the open rest
    // of the same payment where one is left.
    if (dnevnik.isNull())
        return true;
    const QString tab = tabelaUplata();
    QSqlQuery q;
    if (!con->select(q, QStringLiteral("SELECT Dokument FROM Promet WHERE Dnevnik = ?"), {dnevnik}))
        return false;
    // With the ledger line gone there is no document to restore, so the record is left as it is
    // and this does not count as a failure.
    if (!q.next())
        return true;
    const QString placeno = MojModul::NzTekst(q.value(0)).trimmed();
    // The query object is used again below, so its first result is released here.
    q.finish();
    // Builds the document exactly as povezi names an open rest, mark first and then the cut: U-17
    // becomes "xxxxx U-17" for a customer. A different width here would keep the search below from
    // finding the rest.
    const QString dok =
        ((bKupci ? kNeuparena + u' ' : QString()) + placeno).left(sirinaDokumentaUplate(*con, tab, m_duzinaDok));
    // z is the record being released and o an open record of the same payment. BrisiVeze has
    // already set z to status 0, so the test on different IOS keeps z from being joined to itself.
    if (!con->select(q,
                     QStringLiteral("SELECT o.IOS, o.Iznos, z.Iznos FROM %1 o, %1 z WHERE z.IOS = ? AND o.Partner = z.Partner "
                                    "AND o.Konto = z.Konto AND o.Dnevnik = z.Dnevnik AND o.Status = 0 AND o.Dokument = ? "
                                    "AND o.IOS <> z.IOS ORDER BY o.IOS")
                         .arg(tab),
                     {ios, dok}))
        return false;
    if (!q.next())
        return con->execute(QStringLiteral("UPDATE %1 SET Dokument = ? WHERE IOS = ?").arg(tab), {dok, ios});
    // The amounts are added on the older rest and the released record is deleted: 40 left open and
    // 60 released become one open payment of 100.
    const qint64 ostatak = q.value(0).toLongLong();
    const Money iznos = MojModul::NzIznos(q.value(1)) + MojModul::NzIznos(q.value(2));
    return con->execute(QStringLiteral("UPDATE %1 SET Iznos = ? WHERE IOS = ?").arg(tab), {QVariant::fromValue(iznos), ostatak})
           && con->execute(QStringLiteral("DELETE FROM %1 WHERE IOS = ?").arg(tab), {ios});
}

// Unlinks one document of the current partner: first the payments recorded under it, then the
// document's own ledger lines.
void clsIOS::BrisiVeze(const QString& sDok)
{
    if (!con)
        return;
    const QString tab = tabelaUplata();
    ado::Transaction tr(*con);
    bool ok = tr.isActive();
    ado::Recordset zapisi;
    // A static list is used because the loop renames or deletes the very records it walks through.
    ok = ok && zapisi.open(QStringLiteral("SELECT IOS, Dnevnik FROM %1 WHERE Partner = ? AND Dokument = ?").arg(tab), *con,
                           ado::CursorType::Static, ado::LockType::ReadOnly, {m_partner, sDok});
    // For each record the payment's ledger line is opened, then the record gets status 0 and its
    // own date as due date, and then vratiUplatu runs, which may delete it. The update of the
    // record therefore has to come before that call.
    for (; ok && !zapisi.eof(); zapisi.moveNext())
        ok = con->execute(QStringLiteral("UPDATE Promet SET Ios = NULL, Zatv = 0, Uplata = 0 WHERE Dnevnik = ?"),
                          {zapisi.value(1)})
             && con->execute(QStringLiteral("UPDATE %1 SET Status = 0, Valuta = Datum WHERE IOS = ?").arg(tab),
                             {zapisi.value(0)})
             && vratiUplatu(zapisi.value(0).toLongLong(), zapisi.value(1));
    // The invoice is found by its number rather than through the records, so it is opened even
    // when no payment record was left for it.
    ok = ok
         && con->execute(QStringLiteral("UPDATE Promet SET Ios = NULL, Zatv = 0, Uplata = 0 "
                                        "WHERE Konto = ? AND Partner = ? AND Dokument = ?"),
                         {m_konto, m_partner, sDok})
         && ProveriRnUplZa(QString());
    if (!ok || !tr.commit()) {
        const QString tekst = con->lastErrorText();
        tr.rollback();
        MojModul::PrijaviGresku(QStringLiteral("IOS.BrisiVeze"), 0, tekst, true, true, con);
    }
}

// Deletes the payment records of an account, or of one partner in it, and opens the ledger lines
// again. An empty sKonto is filled with the customers' account, and the caller sees that value
// through the reference.
void clsIOS::BrisiUplate(QString& sKonto, const QString& sPart)
{
    if (!con)
        return;
    // The question comes before the transaction, so none is held open while the user decides. The
    // second button is the default.
    if (MojModul::PrikaziPoruku(QStringLiteral("Brisanje svih zatvaranja računa briše stavke uplata i otvara sve "
                                               "stavke, kasnije možete ponovo pustiti automatsko zatvaranje i ponovo "
                                               "odraditi ručno povezivanje stavki.\nDA LI STE SIGURNI DA ŽELITE BRISANJE"),
                                vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Brisanje IOS-a"))
        == vbNo)
        return;
    if (sKonto.isEmpty())
        sKonto = app::konta().KontoKupci;
    // Customers or suppliers is decided from the account passed in, not from bKupci, because
    // sKonto may differ from the object's account. If both apply, customers win; an account that
    // is not valid is neither.
    bool kupci = false, dobavljaci = false;
    ledger::Konto* k = ledger::cKonto();
    if (!k)
        k = ledger::napraviCKonto();
    if (k) {
        k->setKonto(sKonto);
        kupci = k->KontoOk && k->Kupci();
        dobavljaci = k->KontoOk && !kupci && k->Dobavljaci();
    }
    // The document tables are narrowed by partner alone, so this condition is kept apart from the
    // one with the account used for the payment tables and the ledger.
    const bool zaPartnera = !sPart.isEmpty();
    const QString uslov = zaPartnera ? QStringLiteral(" WHERE Partner = ?") : QString();
    const QVariantList p = zaPartnera ? QVariantList{sPart} : QVariantList{};

    ado::Transaction tr(*con);
    bool ok = tr.isActive();
    // A document table without its paid flag is passed over; the rest goes on.
    auto zastavica = [&](const QString& tabela, const QString& kolona) {
        // A savepoint surrounds the update, so a failed one can be taken back without losing the
        // work done before it. ok then stays true; it turns false only when the savepoint itself
        // cannot be set or released.
        if (!ok)
            return false;
        ado::Savepoint sp(*con);
        if (!sp.isActive())
            return ok = false;
        if (con->execute(QStringLiteral("UPDATE %1 SET %2 = 0%3").arg(tabela, kolona, uslov), p))
            return ok = sp.release();
        sp.rollback();
        return ok;
    };
    QVariantList kp{sKonto};
    if (zaPartnera)
        kp << sPart;
    const QString kUslov = zaPartnera ? QStringLiteral("Konto = ? AND Partner = ?") : QStringLiteral("Konto = ?");
    // The account's kind chooses the payment table and the document tables whose paid flags are
    // cleared. For an account of neither kind only the ledger lines below are reset.
    if (kupci) {
        ok = ok && con->execute(QStringLiteral("DELETE FROM UplateKup WHERE ") + kUslov, kp);
        zastavica(QStringLiteral("Racun0"), QStringLiteral("Placeno"));
        zastavica(QStringLiteral("ira"), QStringLiteral("Placen"));
        zastavica(QStringLiteral("Izlaz0"), QStringLiteral("Placeno"));
    } else if (dobavljaci) {
        ok = ok && con->execute(QStringLiteral("DELETE FROM UplateDob WHERE ") + kUslov, kp);
        zastavica(QStringLiteral("ura"), QStringLiteral("Placen"));
        zastavica(QStringLiteral("Kalk0"), QStringLiteral("Placeno"));
        zastavica(QStringLiteral("KalkMp0"), QStringLiteral("Placeno"));
    }
    ok = ok && con->execute(QStringLiteral("UPDATE Promet SET Ios = NULL, Uplata = 0, Zatv = 0 WHERE ") + kUslov, kp);
    if (!ok || !tr.commit()) {
        const QString tekst = con->lastErrorText();
        tr.rollback();
        MojModul::PrijaviGresku(QStringLiteral("IOS.BrisiUplate"), 0, tekst, true, true, con);
    }
    // An update passed over by its savepoint may have left an error behind although the whole
    // succeeded, so it is cleared at the end.
    con->clearErrors();
}

// Rebuilds the paid flags from the payment records: they are first cleared, then set where a
// record with status 1 names the document. An empty sKonto takes the object's own account and is
// passed back to the caller.
void clsIOS::AzurirajVeze(QString& sKonto, const QString& sPart)
{
    if (!con)
        return;
    if (sKonto.isEmpty())
        sKonto = m_konto;
    const QString tab = tabelaUplata();
    const bool zaPartnera = !sPart.isEmpty();
    // One document table with its paid flag column and the column holding the number that payment
    // records refer to. That column differs: BrFakture in Kalk0 and KalkMp0, Dokument in the
    // others.
    struct Dokumenti
    {
        const char* tabela;
        const char* zastavica;
        const char* dokument;
    };
    const QList<Dokumenti> tabele = bKupci ? QList<Dokumenti>{{"Racun0", "Placeno", "Dokument"},
                                                              {"Izlaz0", "Placeno", "Dokument"},
                                                              {"ira", "Placen", "Dokument"}}
                                           : QList<Dokumenti>{{"Kalk0", "Placeno", "BrFakture"},
                                                              {"KalkMp0", "Placeno", "BrFakture"},
                                                              {"ura", "Placen", "Dokument"}};
    ado::Transaction tr(*con);
    bool ok = tr.isActive();
    for (const Dokumenti& d : tabele) {
        if (!ok)
            break;
        // The names are put into the SQL text because identifiers cannot be bound as parameters;
        // they come from the fixed list above.
        const QString t = QString::fromLatin1(d.tabela), z = QString::fromLatin1(d.zastavica),
                      dok = QString::fromLatin1(d.dokument);
        // A kind of document this database does not keep has no flags to set.
        if (!db::catalogHasRelation(*con, t, db::RelationKind::Table))
            continue;
        QString uslov;
        QVariantList p;
        if (zaPartnera) {
            uslov = QStringLiteral(" WHERE Partner = ?");
            p << sPart;
        }
        // Clearing comes first, so a document whose link was removed loses its flag. With a
        // partner given, both updates are limited to that partner's documents.
        ok = con->execute(QStringLiteral("UPDATE %1 SET %2 = 0%3").arg(t, z, uslov), p);
        // A link stores the document whole or by its first ZatvaraNa characters.
        QVariantList p1{sKonto, m_zatvaraNa};
        if (zaPartnera)
            p1 << sPart;
        // The parameters follow the placeholders in the text: account, cut length, then partner.
        // With m_zatvaraNa at 5, document F000001 is marked paid by a record under F000001 or
        // under F0000.
        ok = ok
             && con->execute(QStringLiteral("UPDATE %1 SET %2 = 1 WHERE EXISTS (SELECT 1 FROM %4 u WHERE u.Konto = ? "
                                            "AND u.Status = 1 AND (u.Dokument = %1.%3 OR u.Dokument = "
                                            "substr(%1.%3, 1, ?)))%5")
                                 .arg(t, z, dok, tab, zaPartnera ? QStringLiteral(" AND Partner = ?") : QString()),
                             p1);
    }
    // One failed table undoes the flags of the tables before it too, so the documents are not left
    // half updated.
    if (!ok || !tr.commit()) {
        const QString tekst = con->lastErrorText();
        tr.rollback();
        MojModul::PrijaviGresku(QStringLiteral("IOS.AzurirajVeze"), 0, tekst, true, true, con);
    }
}

} // namespace vrk::openitems
