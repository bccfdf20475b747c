// The copy engine behind storno, copies and the invoicing of delivery
// notes: a new head made column by column from its source, and the source's
// lines added to a new or an existing document.  Every caller runs it in
// one transaction under the numbering lock, so a failure leaves no head, no
// line and no counter change behind.
#include "invoicing/engine/FakturaKopija.h"

#include "core/session/AppState.h"
#include "core/session/clsUser.h"
#include "db/Counters.h"
#include "db/NextNumbers.h"
#include "db/Savepoint.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QDateTime>

namespace vrk::invoicing {

namespace {

bool sirovo(int tip)
{
    // Raw bytes cannot be copied as values: adBinary, adVarBinary, adLongVarBinary.
    return tip == 128 || tip == 204 || tip == 205;
}

// The sign changes within the value's own kind: Money stays Money and so exact, integers become
// 64-bit, and anything else goes through double. Null stays null, so an empty amount does not turn
// into 0.
QVariant negiraj(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return v;
    if (v.typeId() == qMetaTypeId<Money>())
        return QVariant::fromValue(-v.value<Money>());
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return -v.toLongLong();
    return -v.toDouble();
}

// The user object comes first; the id in the application state serves when there is none.
qint32 korisnik()
{
    if (::clsUser* u = app::cUser())
        return u->UserId();
    return app::appState().KorisnikId;
}

} // namespace

// Gives 0 when the counter cannot be read, which kopiraj treats as failure.
qint32 Faktura::noviBrojGlave()
{
    ado::Connection& c = *m_konekcija;
    qint32 najveci = 0;
    // Called with false here; kopiraj makes the same call with true once the head is in the table.
    qint32 n = MojModul::DajBrojacTabele(m_tabela0, c, false, najveci, QStringLiteral("BROJ"));
    if (n <= 0)
        return 0;
    // The counter can lag behind the table. A number already taken is replaced by the next one
    // determined from the table itself.
    if (MojModul::PostojiBroj(c, m_tabela0, n))
        n = MojModul::DajSledeciBroj(c, m_tabela0);
    return n;
}

// With novaGlava the order is number, head, counter, lines. Without it k.cilj must already name
// the existing document that receives the lines.
bool Faktura::kopiraj(Kopija& k)
{
    if (k.novaGlava) {
        k.cilj = noviBrojGlave();
        if (k.cilj <= 0)
            return k.neuspeh(*m_konekcija);
        if (!kopirajGlavu(k))
            return false;
        // A copy is passed, so k.cilj stays the number the head was inserted with, which the lines
        // need.
        qint32 broj = k.cilj;
        if (MojModul::DajBrojacTabele(m_tabela0, *m_konekcija, true, broj) <= 0)
            return k.neuspeh(*m_konekcija);
    }
    // A corrective document gets its head only; no lines are taken over from the source.
    if (k.vrsta == Kopija::Vrsta::Korektivni)
        return true;
    return kopirajRedove(k);
}

// Goes through the columns the table really has, so a column not named below is copied with its
// value. The tests run in order and the first match decides.
bool Faktura::kopirajGlavu(Kopija& k)
{
    ado::Connection& c = *m_konekcija;
    ado::Recordset izvor;
    if (!izvor.open(QStringLiteral("SELECT * FROM %1 WHERE Broj = ?").arg(m_tabela0), c, ado::CursorType::Static,
                    ado::LockType::ReadOnly, {k.izvor})
        || izvor.eof())
        return k.neuspeh(c, QStringLiteral("Izvorni dokument nije pronađen"));

    // True for the corrective kind as well, not just for a storno.
    const bool storno = k.vrsta != Kopija::Vrsta::Kopija;
    const QDateTime sada = QDateTime::currentDateTime();
    QStringList kolone;
    QVariantList vrednosti;
    QVariant ikof;
    bool imaIkofRef = false;
    // Names and values are paired by position in the INSERT, so both lists must grow together.
    auto upisi = [&](const QString& ime, const QVariant& v) {
        kolone << ime;
        vrednosti << v;
    };
    for (int i = 0; i < izvor.fieldCount(); ++i) {
        const ado::Field f = izvor.field(i);
        const QString ime = f.name();
        const QString u = ime.toUpper();
        const QVariant v = f.value();
        if (u == QLatin1String("IKOFREF"))
            imaIkofRef = true;
        // The caller's replacements win over all the rules below, even for Broj. Their keys must
        // be in upper case, because the lookup uses the upper-case name.
        if (k.zamene.contains(u)) {
            upisi(ime, k.zamene.value(u));
            continue;
        }
        if (u == QLatin1String("BROJ")) {
            upisi(ime, k.cilj);
        } else if (u == QLatin1String("DOKUMENT")) {
            // Cut to the column's width: 12 characters in a column of 10 keep the first 10. A
            // width of 0 means unknown and nothing is cut.
            upisi(ime, f.definedSize() > 0 ? k.dokument.left(f.definedSize()) : k.dokument);
        } else if (u == QLatin1String("OPERATER")) {
            upisi(ime, storno ? qint32(app::appState().KorisnikId) : korisnik());
        } else if (u == QLatin1String("ORDERID") || u == QLatin1String("PROTOKOL") || u == QLatin1String("KNJIZENO")
                   || u == QLatin1String("BROJNOCASH")) {
            // The new document starts as not posted. The posting control skips heads whose
            // Knjizeno or Protokol is 0, so it does not report this one yet.
            upisi(ime, 0);
        } else if (u == QLatin1String("SYSDATUM")) {
            upisi(ime, sada);
        } else if (storno && u == QLatin1String("DATUM")) {
            upisi(ime, k.datum);
        } else if (storno && u == QLatin1String("VALUTA")) {
            // The due date is counted again from the new date with the source's days: 10 March and
            // Dana 15 give 25 March.
            upisi(ime, k.datum.addDays(MojModul::NzCeo(izvor.value(QStringLiteral("Dana")))));
        } else if (storno && u == QLatin1String("OPIS")) {
            upisi(ime, izvor.value(QStringLiteral("Dokument")));
        } else if (storno && u == QLatin1String("TEKSTPRE")) {
            // The added text has 18 characters, so with the limit of 30 it fits whole only after
            // at most 12 characters of the source's text.
            upisi(ime, (MojModul::NzTekst(v) + QStringLiteral(" Korekcija računa ")).left(30));
        } else if (storno && QStringLiteral("IZNOS").contains(u)) {
            upisi(ime, 0);
        } else if (u == QLatin1String("IKOF")) {
            // A storno or corrective invoice refers to its source by the
            // source's fiscal code; a copy carries no fiscal code at all.
            ikof = v;
        } else if (u == QLatin1String("JIKR") || u == QLatin1String("QRCODE") || u == QLatin1String("IKOFREF")
                   || u == QLatin1String("TCRCODE") || u == QLatin1String("OPERATERCODE") || u == QLatin1String("BUCODE")
                   || u == QLatin1String("DATUMFISKAL") || u == QLatin1String("INVNUM") || sirovo(f.type())) {
            // The new document carries no fiscal codes of its own.
        } else {
            upisi(ime, v);
        }
    }
    // Written after the loop because the order of the columns is not known: IkofRef may come
    // before Ikof. A source without a code leaves the column out of the INSERT.
    if (storno && imaIkofRef && !ikof.isNull()) {
        kolone << QStringLiteral("IkofRef");
        vrednosti << ikof;
    }
    QStringList mesta;
    for (int i = 0; i < kolone.size(); ++i)
        mesta << QStringLiteral("?");
    if (!c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_tabela0, kolone.join(u','), mesta.join(u',')),
                   vrednosti))
        return k.neuspeh(c);
    return true;
}

// k.redBroj must hold the first line number on entry. It moves on with each line and keeps its
// value afterwards, so another source copied with the same k continues the numbering. A source
// without lines counts as success.
bool Faktura::kopirajRedove(Kopija& k)
{
    ado::Connection& c = *m_konekcija;
    ado::Recordset izvor;
    if (!izvor.open(QStringLiteral("SELECT * FROM %1 WHERE Broj = ? ORDER BY RedBroj").arg(m_tabela), c,
                    ado::CursorType::Static, ado::LockType::ReadOnly, {k.izvor}))
        return k.neuspeh(c);

    const bool storno = k.vrsta != Kopija::Vrsta::Kopija;
    const QDateTime sada = QDateTime::currentDateTime();
    static const QString kKnjizenje = QStringLiteral("PROTOKOL, KNJIZENO");
    for (; !izvor.eof(); izvor.moveNext()) {
        QStringList kolone;
        QVariantList vrednosti;
        // The position of the line number within vrednosti, not the number itself; -1 when the
        // table has no such column.
        int redBroj = -1;
        for (int i = 0; i < izvor.fieldCount(); ++i) {
            const ado::Field f = izvor.field(i);
            const QString ime = f.name();
            const QString u = ime.toUpper();
            const QVariant v = f.value();
            QVariant nova;
            if (u == QLatin1String("REDBROJ")) {
                redBroj = int(kolone.size());
                nova = k.redBroj;
            } else if (u == QLatin1String("BROJ")) {
                nova = k.cilj;
            } else if (storno && (u == QLatin1String("KOLICINA") || u == QLatin1String("IZNOS"))) {
                // Kolicina 3 and Iznos 30.00 become -3 and -30.00, while CenaSaPDV keeps its sign.
                nova = negiraj(v);
            } else if (!storno && u == QLatin1String("OPERATER")) {
                nova = qint32(app::appState().KorisnikId);
            } else if (kKnjizenje.contains(u)) {
                nova = 0;
            } else if (u == QLatin1String("SYSDATUM")) {
                nova = sada;
            } else if (sirovo(f.type()) || u == QLatin1String("IZNOSRABAT") || u == QLatin1String("IZNOSRABATEX")
                       || u == QLatin1String("IZNOSPDV") || u == QLatin1String("IZNOSSAPDV")
                       || (!storno && u == QLatin1String("CENASAPDV"))) {
                // Skipped before both appends below, so names and values stay paired; the database
                // decides what these columns hold.
                continue;
            } else {
                nova = v;
            }
            kolone << ime;
            vrednosti << nova;
        }
        QStringList mesta;
        for (int i = 0; i < kolone.size(); ++i)
            mesta << QStringLiteral("?");
        const QString sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_tabela, kolone.join(u','), mesta.join(u','));
        // A line number taken meanwhile gives way to the document's next
        // free one; the same conflict three times ends the copy.
        bool upisan = false;
        // pokusaj runs from 0 to 3: at most four inserts, with a new line number before the
        // second, third and fourth.
        for (int pokusaj = 0; pokusaj <= 3 && !upisan; ++pokusaj) {
            // On PostgreSQL a failed statement blocks the rest of its transaction. The savepoint
            // confines the failure to this one insert, so the lines copied before it survive.
            db::Savepoint sp(c);
            if (!sp.isActive())
                return k.neuspeh(c);
            if (c.execute(sql, vrednosti)) {
                upisan = sp.release();
                if (!upisan)
                    return k.neuspeh(c);
                break;
            }
            // Only a duplicate key can be cured by another number, and only if the table has a
            // line number column.
            if (c.lastErrorKind() != ado::ErrorKind::DuplicateKey || redBroj < 0 || pokusaj == 3)
                return k.neuspeh(c);
            // The rollback must come before the next query, which would otherwise run in the
            // failed transaction. The SQL text is reused, since just one bound value changes.
            sp.rollback();
            vrednosti[redBroj] = MojModul::DajSledeciRedBroj(c, m_tabela, k.cilj);
        }
        ++k.redBroj;
    }
    return true;
}

// Returns false in all cases, so callers can return its result directly. A given text takes
// precedence over the connection's errors, and broj is then left as it was.
bool Faktura::Kopija::neuspeh(ado::Connection& c, const QString& tekst)
{
    if (!tekst.isEmpty()) {
        opis = tekst;
    } else if (!c.errors().isEmpty()) {
        const ado::AdoError& e = c.errors().constFirst();
        opis = e.description;
        // A code made of digits, such as 23505, is kept as a number; one containing letters gives
        // 0.
        broj = e.nativeCode.toInt();
    } else {
        opis = QStringLiteral("Nepoznata greška");
    }
    return false;
}

} // namespace vrk::invoicing
