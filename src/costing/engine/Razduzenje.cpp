// Writing the discharge of a transfer costing: header and lines copied from
// the transfer by column rules, numbered when new, in one transaction with
// the recomputation of its lines.
#include "costing/engine/Razduzenje.h"

#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KopijaKalkulacije.h"
#include "db/Counters.h"
#include "db/DocumentNumbers.h"
#include "db/ErrorReport.h"
#include "db/NextNumbers.h"
#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace vrk::costing {

namespace {

struct Prenos
{
    qint32 promena = 0;
    QString dokument, objekat, uObjekat;
    QDate datum;
};

// The discharge's own columns; the rest repeat the transfer.
QString pravilo(const QString& ime, const QString& gore, bool zaglavlje, qint32 novi)
{
    if (gore == QLatin1String("BROJ"))
        return QString::number(novi);
    if (gore == QLatin1String("PROTOKOL") || gore == QLatin1String("KNJIZENO"))
        return QStringLiteral("0");
    if (zaglavlje) {
        if (gore == QLatin1String("DOKUMENT") || gore == QLatin1String("OBJEKAT") || gore == QLatin1String("U_OBJEKAT")
            || gore == QLatin1String("BRFAKTURE"))
            return QStringLiteral("?");
        if (gore == QLatin1String("FAKTURAZTR"))
            return QStringLiteral("'PRENOS'");
        if (gore == QLatin1String("IZNOS"))
            return ime + QStringLiteral(" * -1");
    } else if (gore == QLatin1String("KOLICINA") || gore == QLatin1String("KOMADA")) {
        return ime + QStringLiteral(" * -1");
    }
    return ime;
}

// The values of the header's "?" in column order.
QVariantList vrednostiZaglavlja(ado::Connection& con, const QString& tabela, const QString& dokument,
                                const Prenos& p, qint32 broj)
{
    QVariantList out;
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabela)))
        return out;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) {
        const QString gore = r.fieldName(i).toUpper();
        if (gore == QLatin1String("DOKUMENT"))
            out << dokument;
        else if (gore == QLatin1String("OBJEKAT"))
            out << p.uObjekat;
        else if (gore == QLatin1String("U_OBJEKAT"))
            out << p.objekat;
        else if (gore == QLatin1String("BRFAKTURE"))
            out << p.dokument;
    }
    out << broj;
    return out;
}

} // namespace

namespace {

// The discharge written; obnova: for the posting of the transfer, inside
// its transaction, so it shows nothing and rewrites a posted discharge too.
qint32 napraviRazduzenje(ado::Connection& con, const QString& tabela0, qint32 broj, bool obnova)
{
    const QString zaglavlje = db::checkedTable(con, tabela0 + u'0');
    const QString stavke = db::checkedTable(con, tabela0);
    auto prijavi = [&con, obnova](const QString& opis) {
        if (obnova) {
            // The posting says why once its transaction is undone.
            if (con.errors().isEmpty())
                con.addError(ado::AdoError::make(ado::ErrorKind::Other, opis));
            return 0;
        }
        const QString tekst = con.lastErrorText().isEmpty() ? opis : con.lastErrorText();
        con.clearErrors();
        MojModul::PrijaviGresku(QStringLiteral("frmKalkMp.KreirajRazduzenje"), -1, tekst, true, true);
        return 0;
    };
    Prenos p;
    QString brFakture;
    {
        QSqlQuery q;
        if (zaglavlje.isEmpty() || stavke.isEmpty()
            || !con.select(q,
                           QStringLiteral("SELECT Promena, Dokument, Objekat, U_Objekat, Datum, BrFakture, FakturaZtr FROM %1 "
                                          "WHERE Broj = ?")
                               .arg(zaglavlje),
                           {broj})
            || !q.next())
            return prijavi(QStringLiteral("Ne postoji kalkulacija prenosa."));
        p.promena = q.value(0).toInt();
        p.dokument = MojModul::NzTekst(q.value(1));
        p.objekat = MojModul::NzTekst(q.value(2));
        p.uObjekat = MojModul::NzTekst(q.value(3));
        p.datum = q.value(4).toDate();
        brFakture = MojModul::NzTekst(q.value(5));
        // A discharge is never discharged in its turn.
        if (MojModul::NzTekst(q.value(6)) == QLatin1String("PRENOS")) {
            if (!obnova)
                MojModul::PrikaziPoruku(QStringLiteral("Nije dozvoljena komanda"), MsgInformation);
            return 0;
        }
    }

    // The engine that recomputes the discharge; it also says whether item
    // names are typed into costings and whether the sending location keeps
    // stock cards, which decide where the prices come from.
    GreskaKalkulacije g;
    std::unique_ptr<Kalkulacija> k = Kalkulacija::napravi(&g);
    if (k && k->setTip(p.promena)) {
        k->conKalk = &con;
        k->setObjekat(p.uObjekat);
        k->setU_Objekat(p.objekat);
    } else {
        k.reset();
    }
    const bool ceneSaStanja = k && !k->bUnosNaziva && k->cObj && k->cObj->Kartice;

    ado::Transaction tr(con);
    if (!tr.isActive())
        return prijavi(QStringLiteral("Transakcija nije otvorena."));
    qint32 novi = 0;
    QString dokument;
    {
        QSqlQuery q;
        if (!con.select(q,
                        QStringLiteral("SELECT Broj, Dokument, Knjizeno FROM %1 WHERE Objekat = ? AND BrFakture = ? "
                                       "AND Promena = ? AND Broj <> ? ORDER BY Broj")
                            .arg(zaglavlje),
                        {p.uObjekat, p.dokument, p.promena, broj}))
            return prijavi(QString());
        if (q.next()) {
            novi = q.value(0).toInt();
            dokument = MojModul::NzTekst(q.value(1));
            // A posted discharge is in the books: rewriting it apart from its
            // transfer would leave them describing another document.  Posted
            // again with its transfer, it is rewritten from the transfer's
            // lines, so that both sides post the same goods.
            if (!obnova && MojModul::NzDaNe(q.value(2))) {
                tr.rollback();
                MojModul::PrikaziPoruku(QStringLiteral("Kalkulacija razduženja br: ") + dokument
                                            + QStringLiteral(" je već proknjižena i nije ponovo napravljena."),
                                        MsgOkOnly, QStringLiteral("Prenos robe"));
                return novi;
            }
        }
    }
    bool ok = true;
    if (novi != 0) {
        ok = con.execute(QStringLiteral("DELETE FROM %1 WHERE Broj = ?").arg(stavke), {novi})
             && con.execute(QStringLiteral("DELETE FROM %1 WHERE Broj = ?").arg(zaglavlje), {novi});
    } else {
        qint32 poslednji = 0;
        novi = MojModul::DajBrojacTabele(tabela0, con, false, poslednji, QStringLiteral("BROJ"));
        // The counter skips numbers its lines use; a header without lines
        // must not be taken over either.
        if (novi > 0) {
            const QVariant najveci = con.scalar(QStringLiteral("SELECT MAX(Broj) FROM %1").arg(zaglavlje));
            if (!najveci.isNull() && najveci.toInt() >= novi)
                novi = najveci.toInt() + 1;
            novi = MojModul::DajBrojacTabele(tabela0, con, true, novi);
        }
        // The discharge carries the number the transfer names as the sending
        // location's document, unless that location already has a document
        // of the type numbered like the transfer, or holds the named number
        // itself (a storno repeats its original's): then its next free
        // number, the counter left as it is.  Two documents of one location
        // under one number would post as one, the later over the earlier.
        // A transfer naming no document lends its own number.
        auto drzi = [&](const QString& d) {
            return novi > 0 ? con.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Objekat = ? AND Dokument = ? "
                                                        "AND Promena = ?")
                                             .arg(zaglavlje),
                                         {p.uObjekat, d, p.promena})
                            : QVariant();
        };
        const QVariant zauzet = drzi(p.dokument);
        const QVariant zauzetNaveden = brFakture.isEmpty() ? QVariant(0) : drzi(brFakture);
        if (!zauzet.isValid() || !zauzetNaveden.isValid()) {
            ok = false;
        } else if (zauzet.toInt() > 0 || zauzetNaveden.toInt() > 0) {
            bool upis = false;
            qint32 n = 0;
            dokument = MojModul::DajBrojDokumenta(p.promena, p.uObjekat, con, upis, n, tabela0 + u'0', false);
        } else {
            dokument = brFakture.isEmpty() ? p.dokument : brFakture;
        }
        ok = ok && novi > 0 && !dokument.isEmpty();
    }
    const QString kopijaZaglavlja = naredbaKopije(
        con, zaglavlje, [novi](const QString& i, const QString& g) { return pravilo(i, g, true, novi); },
        QStringLiteral("Broj = ?"));
    const QString kopijaStavki = naredbaKopije(
        con, stavke, [novi](const QString& i, const QString& g) { return pravilo(i, g, false, novi); },
        QStringLiteral("Broj = ? ORDER BY RedBroj"));
    ok = ok && !kopijaZaglavlja.isEmpty() && !kopijaStavki.isEmpty()
         && con.execute(kopijaZaglavlja, vrednostiZaglavlja(con, zaglavlje, dokument, p, broj))
         && con.execute(kopijaStavki, {broj})
         // The transfer names its discharge.
         && con.execute(QStringLiteral("UPDATE %1 SET BrFakture = ? WHERE Broj = ?").arg(zaglavlje), {dokument, broj});
    // The sending shop's current selling prices, where it has the item.
    if (ok && ceneSaStanja)
        ok = con.execute(QStringLiteral("UPDATE %1 SET Cena = (SELECT s.Cena FROM Stanje s WHERE s.Objekat = ? AND "
                                        "s.Sifra = %1.Sifra) WHERE Broj = ? AND EXISTS (SELECT 1 FROM Stanje s "
                                        "WHERE s.Objekat = ? AND s.Sifra = %1.Sifra AND s.Cena IS NOT NULL AND "
                                        "(%1.Cena IS NULL OR s.Cena <> %1.Cena))")
                             .arg(stavke),
                         {p.uObjekat, novi, p.uObjekat});

    if (!ok || !tr.commit()) {
        const ado::AdoErrors e = con.errors();
        tr.rollback();
        for (const ado::AdoError& x : e)
            con.addError(x);
        return prijavi(QStringLiteral("Kalkulacija razduženja nije napravljena."));
    }

    // The engine reads what it needs as it goes and rewrites the lines all
    // or nothing itself; a failure leaves the discharge with the prices
    // written above.
    if (k) {
        const bool vezan = k->setBroj(novi);
        k->setDatum(p.datum);
        k->setKnjizeno(false);
        if (!vezan || !k->UpdateAll(true))
            g = k->greska();
    }
    if (g.postoji() && obnova)
        return prijavi(QStringLiteral("Cene razduženja nisu preračunate: ") + g.opis);
    if (obnova)
        return novi;
    if (g.postoji()) {
        con.clearErrors();
        MojModul::PrijaviGresku(QStringLiteral("frmKalkMp.KreirajRazduzenje"), int(g.broj),
                                QStringLiteral("Cene razduženja nisu preračunate: ") + g.opis, true, true);
    }
    MojModul::PrikaziPoruku(QStringLiteral("Odštampajte i proknjižite dokument kojim se razdužuje objekat iz kog "
                                           "prenosite robu, kalkulacija br: ")
                                + dokument,
                            MsgOkOnly | MsgInformation, QStringLiteral("Prenos robe"));
    return novi;
}

} // namespace

qint32 KreirajRazduzenje(ado::Connection& con, const QString& tabela0, qint32 broj)
{
    return napraviRazduzenje(con, tabela0, broj, false);
}

qint32 ObnoviRazduzenje(ado::Connection& con, const QString& tabela0, qint32 broj)
{
    return napraviRazduzenje(con, tabela0, broj, true);
}

} // namespace vrk::costing
