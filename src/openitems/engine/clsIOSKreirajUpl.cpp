// Automatic registration of the ledger's payments and closing of the
// invoices they pay, partner by partner, in three passes: same document and
// amount, same amount, same document with combined and partial payments.
// A partner's lines are read once and matched in memory; only the lines
// that changed are written back, all of one partner in one transaction.
#include "openitems/engine/clsIOS.h"

#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "core/schema/Konta.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <vector>

namespace vrk::openitems {

// One ledger line held in memory while a partner is matched. iznos is the amount on the side being
// read, uplata the part of it already paid, and zatv becomes 1 on closing. izmenjen has to be set
// together with a change to the other fields, because the write-back passes over lines without it.
struct clsIOS::Red
{
    qint64 dnevnik = 0;
    QString dokument;
    QVariant datum, valuta;
    Money iznos, uplata;
    int zatv = 0;
    bool izmenjen = false;
};

namespace {

// Reduces a value to its calendar day, so that a payment made at some hour of the due date does
// not compare as a different day. A null gives an invalid QDate, which sorts before every valid
// one.
QDate kaoDatum(const QVariant& v)
{
    return v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

bool ucitaj(ado::Connection& con, const QString& sql, const QVariantList& p, const QString& kolona,
            std::vector<clsIOS::Red>* redovi);

} // namespace

// Closes one payment against one invoice: the current row of rsRac is the invoice, the current row
// of rsUpl1 the payment, cpIznos the amount linked. The member rsUpl must be open as well, since a
// failure has to requery it.
bool clsIOS::Zatvori1(const QString& spDok, Money cpIznos, ado::Recordset* rsRac, ado::Recordset* rsUpl1, int iZatv)
{
    if (!rsRac || !rsUpl || !rsUpl->isOpen() || !rsUpl1 || !con)
        return false;
    // The record and the two lines go together or not at all: a record
    // without its closed lines would count the payment twice.
    ado::Transaction tr(*con);
    if (!tr.isActive())
        return false;
    auto odustani = [&] {
        tr.rollback();
        con->clearErrors();
        // The rollback left the record it took back to be written again:
        // given up here, with the lines' changes.
        for (ado::Recordset* rs : {rsRac, rsUpl1, rsUpl.get()})
            if (rs->editMode() != ado::EditMode::None)
                rs->cancelUpdate();
        // The record set may hold the record the rollback took back.
        rsUpl->requery();
        rsRac->resync();
        rsUpl1->resync();
        return false;
    };
    const QVariant valuta = rsRac->value(QStringLiteral("Valuta"));
    // The two sides are added, so an invoice posted on either side gives its amount as long as the
    // other side is zero or null.
    const Money iznos = MojModul::NzIznos(rsRac->value(QStringLiteral("Duguje")))
                        + MojModul::NzIznos(rsRac->value(QStringLiteral("Potrazuje")));
    Money uplata = MojModul::NzIznos(rsRac->value(QStringLiteral("Uplata")));
    // The paid amount stops at the invoice amount: 100 with 80 paid and 30 more gives 100, not
    // 110. The equality test below relies on this cap to recognise a full payment.
    uplata = uplata + cpIznos > iznos ? iznos : uplata + cpIznos;
    rsRac->setValue(QStringLiteral("Uplata"), QVariant::fromValue(uplata));
    int status = iZatv;
    if (iznos == uplata) {
        rsRac->setValue(QStringLiteral("Zatv"), 1);
        status = 1;
    }
    // The record takes status 1 when the invoice is now fully paid, otherwise the status the
    // caller passed. The line edits are still pending here, so a zero result gives them up
    // together with the transaction.
    if (DodajUplatu(m_partner, spDok, cpIznos, rsUpl1->value(QStringLiteral("Datum")), valuta,
                    rsUpl1->value(QStringLiteral("Dnevnik")).toLongLong(), status)
        == 0)
        return odustani();
    rsUpl1->setValue(QStringLiteral("Zatv"), 1);
    if (!rsRac->update() || !rsUpl1->update() || !tr.commit())
        return odustani();
    // The filter is set after the commit, so the payment just closed drops out and the caller goes
    // on with open payments.
    rsUpl1->setFilter(QStringLiteral("Zatv = 0"));
    return true;
}

// Prepares the schema, opens the payment table in rsUpl and runs kreirajZaPartnera for one partner
// or, with an empty sPart, for all partners of the account. rsUpl lives for the length of the run
// and is released on every path that opened it.
void clsIOS::KreirajUpl(const QString& stKonto, const QString& sPart)
{
    if (!con)
        return;
    // The flag is set only once the column is present or has been added, so a failed attempt is
    // repeated on the next call and a successful one is not.
    if (!m_uplataProverena) {
        if (!db::catalogColumns(*con, QStringLiteral("Promet")).contains(QStringLiteral("Uplata"), Qt::CaseInsensitive)
            && !ModiStruUpl())
            return;
        m_uplataProverena = true;
    }
    // The account given wins, then the one the object already holds, and last the customers'
    // account.
    if (!stKonto.isEmpty())
        setKonto(stKonto);
    else if (m_konto.isEmpty())
        setKonto(app::konta().KontoKupci);
    // A database without the payment records gets them before the first use.
    if (!db::catalogHasRelation(*con, tabelaUplata(), db::RelationKind::Table) && !KreirajStru())
        return;

    // The same condition and parameters serve both queries below, so they cover the same account
    // and partner.
    QString uslov = QStringLiteral("Konto = ?");
    QVariantList p{m_konto};
    if (!sPart.isEmpty()) {
        uslov += QStringLiteral(" AND Partner = ?");
        p << sPart;
    }
    rsUpl = std::make_unique<ado::Recordset>();
    rsUpl->setUpdateResync(15);
    QStringList partneri;
    ado::Recordset lista;
    if (!rsUpl->open(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(tabelaUplata(), uslov), *con,
                     ado::CursorType::Static, ado::LockType::Optimistic, p)
        || !lista.open(QStringLiteral("SELECT DISTINCT Partner FROM Promet WHERE %1 AND Partner IS NOT NULL").arg(uslov),
                       *con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, p)) {
        MojModul::PrijaviGresku(QStringLiteral("IOS.KreirajUpl"), 0, con->lastErrorText(), true, false, con);
        rsUpl.reset();
        return;
    }
    // The partners are copied and the list closed before the work starts. The progress range is
    // then known, and no read cursor stays open across the partners' transactions.
    for (; !lista.eof(); lista.moveNext())
        partneri << lista.value(0).toString();
    lista.close();
    pokaziNapredak(int(partneri.size()) + 2);
    QString poslednji = sPart;
    for (const QString& procitan : std::as_const(partneri)) {
        // The code without trailing spaces goes into m_partner and the messages, while the value
        // as read goes to kreirajZaPartnera, so that its queries compare with what the ledger
        // holds. A code of spaces alone is passed over.
        QString sifra = procitan;
        while (!sifra.isEmpty() && sifra.back().isSpace())
            sifra.chop(1);
        if (!sifra.isEmpty()) {
            poslednji = sifra;
            // Events are processed before the transaction opens and again after it has ended, not
            // while the partner's changes are pending.
            QCoreApplication::processEvents();
            emit Poruka(QStringLiteral("Obrada partnera: ") + sifra);
            m_partner = sifra;
            ado::Transaction tr(*con);
            if (!tr.isActive() || !kreirajZaPartnera(procitan) || !tr.commit()) {
                // The text is taken before the rollback, which could replace it. A failure without
                // a database error is reported by the partner's code.
                const QString tekst = con->lastErrorText();
                tr.rollback();
                MojModul::PrijaviGresku(QStringLiteral("IOS.KreirajUpl"), 0,
                                        tekst.isEmpty() ? QStringLiteral("Obrada partnera ") + sifra : tekst, true,
                                        false, con);
                // The first failure ends the run; partners committed earlier keep their links.
                break;
            }
        }
        korakNapretka();
        QCoreApplication::processEvents();
    }
    sakrijNapredak();
    emit Poruka(QStringLiteral("Završeno kreiranje uplata poslednji obrađeni partner ") + poslednji);
    rsUpl.reset();
}

// Matches one partner inside the transaction its caller holds. False asks that caller to roll
// back, so nothing is undone here.
bool clsIOS::kreirajZaPartnera(const QString& partner)
{
    const QString rac = kolonaRacuna(), upl = kolonaUplate();
    std::vector<Red> racuni, uplate;
    // Invoices are the lines with an amount on the invoice side, payments those on the other side
    // that have no record yet. The NOT EXISTS keeps a second run from registering a payment twice,
    // and the date order lets older lines be matched first.
    if (!ucitaj(*con,
                QStringLiteral("SELECT Dnevnik, Dokument, Datum, Valuta, %1 AS Iznos, Uplata, Zatv FROM Promet "
                               "WHERE Konto = ? AND Partner = ? AND %1 <> 0 ORDER BY Partner, Datum, Dokument, Dnevnik")
                    .arg(rac),
                {m_konto, partner}, rac, &racuni)
        || !ucitaj(*con,
                   QStringLiteral("SELECT Dnevnik, Dokument, Datum, Valuta, %1 AS Iznos, Uplata, Zatv FROM Promet p "
                                  "WHERE Konto = ? AND Partner = ? AND %1 <> 0 AND NOT EXISTS (SELECT 1 FROM %2 u "
                                  "WHERE u.Dnevnik = p.Dnevnik) ORDER BY Konto, Partner, Datum, Dokument, Dnevnik")
                       .arg(upl, tabelaUplata()),
                   {m_konto, partner}, upl, &uplate))
        return false;
    if (uplate.empty())
        return ProveriRnUplZa(QString());

    // On the customers' side the mark comes before the cut: with m_zatvaraNa at 10, F000123
    // becomes "xxxxx F000". On the suppliers' side the same document stays whole.
    auto otvoreniDokument = [this](const QString& dok) {
        return (bKupci ? QStringLiteral("xxxxx ") + dok : dok).left(m_zatvaraNa);
    };
    auto dodajOtvorenu = [&](const Red& u) {
        return DodajUplatu(m_partner, otvoreniDokument(u.dokument), u.iznos, u.datum, u.datum, u.dnevnik, 0) != 0;
    };
    // Without invoices there is nothing to match, so the payments are registered as open, with
    // status 0 and their own date as the due date.
    if (racuni.empty()) {
        for (const Red& u : uplate)
            if (!dodajOtvorenu(u))
                return false;
        return ProveriRnUplZa(QString());
    }

    // After the first closing only open payment lines are searched.
    bool samoOtvorene = false;
    // Returns the first match in date order. The pointer stays valid because uplate no longer
    // grows after loading.
    auto nadji = [&](auto uslov) -> Red* {
        for (Red& u : uplate)
            if ((!samoOtvorene || u.zatv == 0) && uslov(u))
                return &u;
        return nullptr;
    };
    // Does in memory what Zatvori1 does on recordsets, with the same cap and status rule. Only the
    // payment record is written at once; the two lines are marked and wait for the updates at the
    // end.
    auto zatvori = [&](Red& r, Red& u, const QString& dok, Money iznos, int iZatv) {
        const QVariant valuta = r.valuta;
        r.uplata = r.uplata + iznos > r.iznos ? r.iznos : r.uplata + iznos;
        int status = iZatv;
        if (r.iznos == r.uplata) {
            r.zatv = 1;
            status = 1;
        }
        r.izmenjen = true;
        if (DodajUplatu(m_partner, dok, iznos, u.datum, valuta, u.dnevnik, status) == 0)
            return false;
        u.zatv = 1;
        u.izmenjen = true;
        samoOtvorene = true;
        return true;
    };
    auto pre = [](const QVariant& a, const QVariant& b) { return kaoDatum(a) < kaoDatum(b); };

    // Pass 1: the payment carries the invoice's number and its amount.
    for (Red& r : racuni) {
        // A missing due date is replaced by the invoice date before the comparisons, and is
        // written back even if the invoice stays open.
        if (r.valuta.isNull()) {
            r.valuta = r.datum;
            r.izmenjen = true;
        }
        Red* u = nadji([&](const Red& x) { return x.dokument == r.dokument; });
        // A payment made before the due date is not taken here; pass 3, which does not look at
        // dates, can still link it by its number.
        if (!u || u->zatv != 0 || pre(u->datum, r.valuta) || u->iznos != r.iznos)
            continue;
        if (!zatvori(r, *u, r.dokument, u->iznos, 0))
            return false;
    }
    // Pass 2: the amount alone, paid on or after the due date.
    for (Red& r : racuni) {
        if (r.zatv != 0)
            continue;
        Red* u = nadji([&](const Red& x) { return x.iznos == r.iznos; });
        if (!u || pre(u->datum, r.valuta))
            continue;
        // The payment takes over the invoice's number, so pass 3 no longer finds it under its old
        // one, and the ledger receives the new number in the write-back.
        u->dokument = r.dokument;
        if (!zatvori(r, *u, r.dokument, u->iznos, 0))
            return false;
    }
    // Pass 3: the invoice's number, paid at once or in parts.
    for (Red& r : racuni) {
        if (r.zatv != 0)
            continue;
        Red* u = nadji([&](const Red& x) { return x.dokument == r.dokument; });
        if (!u)
            continue;
        // The first payment is smaller than the invoice, so the open payments with this number are
        // added up. For an invoice of 100, payments of 60 and 40 close it, 60 and 30 leave it
        // partly paid with status 3, and 60 and 50 exceed it and stay open.
        if (r.iznos > u->iznos) {
            m_dokument = r.dokument;
            std::vector<Red*> deo;
            Money ukupno;
            for (Red& x : uplate)
                if (x.dokument == r.dokument && x.zatv == 0) {
                    deo.push_back(&x);
                    ukupno += x.iznos;
                }
            if (deo.empty() || ukupno > r.iznos)
                continue;
            const int status = ukupno == r.iznos ? 1 : 3;
            for (Red* x : deo)
                if (!zatvori(r, *x, r.dokument, x->iznos, status))
                    return false;
        } else if (r.iznos == u->iznos) {
            if (!zatvori(r, *u, r.dokument, u->iznos, 0))
                return false;
        }
    }
    // The rest stays open.
    for (const Red& u : uplate) {
        if (u.zatv != 0)
            continue;
        m_datum = kaoDatum(u.datum).toString(db::runState().FormatDatuma);
        if (!dodajOtvorenu(u))
            return false;
    }
    // Lines are written by their Dnevnik key, and only where matching changed them.
    for (const Red& r : racuni)
        if (r.izmenjen
            && !con->execute(QStringLiteral("UPDATE Promet SET Valuta = ?, Uplata = ?, Zatv = ? WHERE Dnevnik = ?"),
                             {r.valuta, QVariant::fromValue(r.uplata), r.zatv, r.dnevnik}))
            return false;
    for (const Red& u : uplate)
        if (u.izmenjen
            && !con->execute(QStringLiteral("UPDATE Promet SET Dokument = ?, Zatv = ? WHERE Dnevnik = ?"),
                             {u.dokument, u.zatv, u.dnevnik}))
            return false;
    return ProveriRnUplZa(QString());
}

namespace {

// Fields are read by position, so a SELECT passed here must keep the order Dnevnik, Dokument,
// Datum, Valuta, amount, Uplata, Zatv. Lines are appended to redovi, and false means the query did
// not open.
bool ucitaj(ado::Connection& con, const QString& sql, const QVariantList& p, const QString&,
            std::vector<clsIOS::Red>* redovi)
{
    ado::Recordset rs;
    if (!rs.open(sql, con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, p))
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        clsIOS::Red r;
        r.dnevnik = rs.value(0).toLongLong();
        r.dokument = rs.value(1).toString();
        r.datum = rs.value(2);
        r.valuta = rs.value(3);
        r.iznos = MojModul::NzIznos(rs.value(4));
        r.uplata = MojModul::NzIznos(rs.value(5));
        r.zatv = rs.value(6).toInt();
        redovi->push_back(r);
    }
    return true;
}

} // namespace

} // namespace vrk::openitems
