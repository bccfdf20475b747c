// The frame of the VAT-book posting: checks, remembered accounts, the
// selection, the order header and line numbers, rows posted before, the
// row marks and the line writer.  The rules of the rows are in
// KnjizenjeUlaza.cpp (received invoices) and KnjizenjeIzlaza.cpp (issued).
#include "ledger/vatposting/KnjizenjeKnjigaPDV.h"

#include "core/settings/IniVrednost.h"
#include "db/ErrorReport.h"
#include "db/NumberingLock.h"
#include "db/RunState.h"
#include "db/SirinaTeksta.h"
#include "ledger/AutomatskiNalog.h"
#include "ledger/Finansijsko.h"
#include "ledger/vatposting/KontaKnjizenjaPDV.h"
#include "ledger/vatposting/RedKnjige.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>

#include <limits>

namespace vrk::ledger {

namespace {

// The bound applies to line numbers and to freshly built row keys. Keys are computed in 64 bits
// and compared with it before they are narrowed to qint32.
constexpr qint64 kNajveciKljuc = std::numeric_limits<qint32>::max();

QString tabelaKnjige(bool bUra)
{
    return bUra ? QStringLiteral("ura") : QStringLiteral("ira");
}

} // namespace

KnjizenjeKnjigaPDV::KnjizenjeKnjigaPDV(const PodaciKnjizenjaPDV& podaci) : m_p(podaci) {}

KnjizenjeKnjigaPDV::~KnjizenjeKnjigaPDV() = default;

// "5.3.24" gives 5 March 2024. Text that does not match gives a null date, and text that matches
// but names no real day, such as 31.2.2024, gives an invalid one, so callers test isValid() for
// both.
QDate KnjizenjeKnjigaPDV::CitajDatum(const QString& tekst)
{
    // Day, month and year in that order, whatever separates them; a year of
    // two digits is of this century.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})[./-](\\d{1,2})[./-](\\d{2}|\\d{4})\\.?\\s*$"));
    const QRegularExpressionMatch m = re.match(tekst);
    if (!m.hasMatch())
        return {};
    int godina = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        godina += 2000;
    return QDate(godina, m.captured(2).toInt(), m.captured(1).toInt());
}

QString KnjizenjeKnjigaPDV::PisiDatum(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// Leaves the row by exception; Knjizi() catches it and undoes the whole run, not just this row.
// The prefix comes from m_redBrojKnjige, which knjiziRedove() sets at the start of each row.
void KnjizenjeKnjigaPDV::greskaReda(const QString& tekst) const
{
    throw Prekid{QStringLiteral("Red. broj %1: %2").arg(m_redBrojKnjige).arg(tekst)};
}

void KnjizenjeKnjigaPDV::greskaBaze(ado::Connection& c, const QString& gde) const
{
    throw Prekid{gde + QStringLiteral(": ") + c.lastErrorText()};
}

// Checks run first, then one transaction covers every selected row, and message boxes appear only
// outside it. Prekid is the single way out of the nested steps: it carries the text to report and
// is caught here.
KrajKnjizenjaPDV KnjizenjeKnjigaPDV::Knjizi()
{
    m_proknjizeno = false;
    QString spojeno;
    for (const QString& u : m_p.uslov)
        spojeno += u;
    // The four boxes are joined before trimming, so boxes holding only spaces count as no
    // condition. Without this stop a blank form would select the whole book kind.
    if (spojeno.trimmed().isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Morate izabrati uslov za knjiženje po rednom broju ili po datumu"),
                                MsgInformation);
        return KrajKnjizenjaPDV::NemaUslova;
    }
    const auto prijavi = [](const QString& tekst) {
        MojModul::PrijaviGresku(QStringLiteral("frmKnjiziURA.cmdKnjizi"), 0, tekstGreske() + tekst, true, true);
        return KrajKnjizenjaPDV::Greska;
    };
    // Runs ahead of the remembered accounts and the transaction, so refused input leaves settings
    // and database as they were.
    try {
        proveriUlaz();
    } catch (const Prekid& p) {
        return prijavi(p.tekst);
    }
    // Remembered before anything is posted, and kept when the posting fails.
    if (m_p.zapamtiKonta)
        zapamtiKonta();

    m_con = db::runState().conBaza;
    if (!m_con)
        return prijavi(QStringLiteral("radna baza nije otvorena."));
    ado::Connection& c = *m_con;
    // The ledger object that rewrites the totals of an order a row leaves
    // is made first: it opens a connection of its own and may store its
    // settings, which would wait on this run's write lock.
    if (m_p.premesti) {
        QString zasto;
        m_fin = Finansijsko::napravi(&zasto);
        if (!m_fin)
            return prijavi(zasto);
    }
    bool izabrano = false;
    {
        // The block bounds the lifetime of the transaction object; the messages for an empty
        // selection and for a finished run come after it has ended.
        ado::Transaction t(c);
        try {
            if (!t.isActive())
                greskaBaze(c, QStringLiteral("knjiženje nije moguće započeti"));
            // Two workstations posting into one order must not take the
            // same line numbers.
            if (!db::lockNumbering(c))
                greskaBaze(c, QStringLiteral("knjiženje je zauzeto na drugom računaru"));
            // izabrano stays false when the selection is empty. Nothing has been written in that
            // case, so both the header total and the commit are passed over.
            knjiziRedove(c, izabrano);
            // Summed after the last row, so that the header covers the lines removed and added by
            // the whole run.
            if (izabrano && !zbirZaglavljaNaloga(c, QStringLiteral("tPrometBr"), m_p.brojNaloga))
                greskaBaze(c, QStringLiteral("zbir zaglavlja naloga nije upisan"));
            if (izabrano && !t.commit())
                greskaBaze(c, QStringLiteral("knjiženje nije završeno"));
        } catch (const Prekid& p) {
            // Rolled back before the report, so that the transaction is not held while the message
            // is on the screen.
            t.rollback();
            // UpisStavke() may already have set this for a line that the rollback has just
            // removed.
            m_proknjizeno = false;
            m_fin.reset();
            return prijavi(p.tekst);
        }
    }
    m_fin.reset();
    if (!izabrano) {
        MojModul::PrikaziPoruku(QStringLiteral("Svi računi su već proknjiženi, ako želite ponovo da ih knjižite onda "
                                               "morate deselektovati opciju za knjiženje samo novih računa"),
                                MsgInformation);
        return KrajKnjizenjaPDV::NistaIzabrano;
    }
    // Stays false when every selected row was skipped or gave only zero amounts; the run then ends
    // as Zavrseno without a message.
    if (m_proknjizeno) {
        // What the order holds, read back from it, and where it goes next.
        const QString pocetak = QStringLiteral("Računi su proknjizeni u nalog br. ");
        // The posting is already committed here. A failed read of the totals only shortens the
        // message to the order number, and its errors are cleared so that they do not linger on
        // the connection.
        const auto zbir = procitajZbirNaloga(c, QStringLiteral("tPrometBr"), m_p.brojNaloga);
        c.clearErrors();
        MojModul::PrikaziPoruku(zbir ? porukaONalogu(pocetak, m_p.brojNaloga, *zbir, QStringLiteral("tPrometBr"))
                                     : pocetak + m_p.brojNaloga,
                                MsgInformation);
    }
    return KrajKnjizenjaPDV::Zavrseno;
}

// Besides checking, it fills m_datumNaloga and m_promena, which the header and the lines use
// later. The four condition texts are only tested here; uslov() converts them again without
// checking.
void KnjizenjeKnjigaPDV::proveriUlaz()
{
    // The number is stored in the books' six-character Nalog column.
    if (m_p.brojNaloga.isEmpty() || m_p.brojNaloga.size() > 6)
        throw Prekid{QStringLiteral("Broj naloga mora imati od 1 do 6 znakova.")};
    m_datumNaloga = CitajDatum(m_p.datumNaloga);
    if (!m_datumNaloga.isValid())
        throw Prekid{QStringLiteral("datum naloga \"%1\" nije ispravan.").arg(m_p.datumNaloga)};
    bool ok = false;
    // Read as a number with a decimal point and then truncated, so "30.7" is stored as 30 while
    // "30,7" is refused. The upper limit is that of a signed 16-bit integer.
    const double vrsta = m_p.vrstaNaloga.trimmed().toDouble(&ok);
    if (!ok || vrsta < 0 || vrsta > 32767)
        throw Prekid{QStringLiteral("vrsta naloga \"%1\" nije broj.").arg(m_p.vrstaNaloga)};
    m_promena = qint32(vrsta);
    for (int i = 0; i < 2; ++i) {
        // An empty bound is allowed and leaves that side of the range open. toInt() also refuses a
        // number too large for an int.
        const QString t = m_p.uslov[size_t(i)].trimmed();
        if (!t.isEmpty()) {
            t.toInt(&ok);
            if (!ok)
                throw Prekid{QStringLiteral("redni broj \"%1\" nije broj.").arg(t)};
        }
    }
    for (int i = 2; i < 4; ++i) {
        const QString t = m_p.uslov[size_t(i)].trimmed();
        if (!t.isEmpty() && !CitajDatum(t).isValid())
            throw Prekid{QStringLiteral("datum \"%1\" nije ispravan.").arg(t)};
    }
}

// Writes all sixteen accounts whichever book is posted, but the order type only under the key of
// the current book. The texts are stored as typed, outside the transaction.
void KnjizenjeKnjigaPDV::zapamtiKonta()
{
    const QString sekcija = QStringLiteral("Konta");
    for (const KontoKnjizenjaPDV& k : kontaKnjizenjaPDV())
        MojModul::IniVrednost(QStringLiteral("WRITE"), sekcija, QLatin1String(k.kljuc), m_p.konto[size_t(k.polje)]);
    MojModul::IniVrednost(QStringLiteral("WRITE"), sekcija, kljucVrsteNaloga(m_p.bUra), m_p.vrstaNaloga);
}

// Appends one value for each question mark, in the same order, after whatever the list already
// holds. A first serial number of 10 with only new rows gives "RedBroj >= ? AND (Protokol = 0 OR
// Protokol IS NULL)" and adds the value 10.
QString KnjizenjeKnjigaPDV::uslov(QVariantList& vrednosti) const
{
    const auto tekst = [&](int i) { return m_p.uslov[size_t(i)].trimmed(); };
    QString u;
    // A date range replaces the serial range.
    if (!tekst(2).isEmpty() || !tekst(3).isEmpty()) {
        if (!tekst(2).isEmpty() && !tekst(3).isEmpty()) {
            u = QStringLiteral("(Datum BETWEEN ? AND ?)");
            vrednosti << CitajDatum(tekst(2)) << CitajDatum(tekst(3));
        } else if (!tekst(2).isEmpty()) {
            u = QStringLiteral("Datum >= ?");
            vrednosti << CitajDatum(tekst(2));
        } else {
            u = QStringLiteral("Datum <= ?");
            vrednosti << CitajDatum(tekst(3));
        }
    } else if (!tekst(0).isEmpty() && !tekst(1).isEmpty()) {
        u = QStringLiteral("RedBroj BETWEEN ? AND ?");
        vrednosti << tekst(0).toInt() << tekst(1).toInt();
    } else if (!tekst(0).isEmpty()) {
        u = QStringLiteral("RedBroj >= ?");
        vrednosti << tekst(0).toInt();
    } else if (!tekst(1).isEmpty()) {
        u = QStringLiteral("RedBroj <= ?");
        vrednosti << tekst(1).toInt();
    }
    // The parentheses matter: AND binds tighter than OR, so without them each row with a null
    // Protokol would be selected, whatever its book kind or range.
    if (m_p.samoNovi)
        u += (u.isEmpty() ? QString() : QStringLiteral(" AND ")) + QStringLiteral("(Protokol = 0 OR Protokol IS NULL)");
    return u;
}

// For each row it settles the key, clears or moves earlier lines, posts the new ones and marks the
// row. It must run inside the caller's transaction, because a failure half-way leaves earlier rows
// already written.
void KnjizenjeKnjigaPDV::knjiziRedove(ado::Connection& c, bool& izabrano)
{
    const QString tabela = tabelaKnjige(m_p.bUra);
    // The book kind goes first because "Tip = ?" stands before the condition that uslov() adds.
    QVariantList vrednosti{m_p.tipKnjige};
    const QString u = uslov(vrednosti);
    // The rows are read completely and the query is closed before the loop, which updates the same
    // book table. Ordering by RedBroj also fixes the order in which lines are numbered.
    QList<QSqlRecord> redovi;
    QSqlRecord kolone;
    {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT * FROM %1 WHERE Konto IS NOT NULL AND Tip = ?%2 ORDER BY RedBroj")
                             .arg(tabela, u.isEmpty() ? QString() : QStringLiteral(" AND ") + u),
                      vrednosti))
            greskaBaze(c, QStringLiteral("knjigu nije moguće pročitati"));
        kolone = q.record();
        while (q.next())
            redovi << q.record();
    }
    izabrano = !redovi.isEmpty();
    if (!izabrano)
        return;
    // These columns do not exist in every database, so their presence is taken once from the
    // result's column list. m_imaProgramId also decides which table a split cost is read from.
    m_imaNS = kolone.indexOf(QStringLiteral("OsnovicaNS")) >= 0;
    m_imaSS = kolone.indexOf(QStringLiteral("OsnovicaSS")) >= 0;
    m_imaProgramId = kolone.indexOf(QStringLiteral("ProgramId")) >= 0;

    if (!dodajZaglavljeNaloga(c, QStringLiteral("tPrometBr"), m_p.brojNaloga, m_datumNaloga, m_promena))
        greskaBaze(c, QStringLiteral("zaglavlje naloga nije upisano"));

    const std::optional<qint32> m = najveciRedBrojNaloga(c, QStringLiteral("tPromet"), m_p.brojNaloga);
    if (!m)
        greskaBaze(c, QStringLiteral("redni brojevi naloga nisu pročitani"));
    m_brojac = *m;

    for (const QSqlRecord& rec : redovi) {
        const Red r(rec);
        m_redBrojKnjige = qint32(r.ceo(QStringLiteral("RedBroj")));
        // Null and zero both mean a row not posted yet. Any other value is the key its lines
        // carry, and it is kept when the row is posted again.
        qint64 protokol = r.jeNull(QStringLiteral("Protokol")) ? 0 : r.ceo(QStringLiteral("Protokol"));
        if (protokol != 0) {
            const QString stari = r.t(QStringLiteral("Nalog"));
            if (stari == m_p.brojNaloga) {
                // Both conditions are needed: the order number alone would also remove the lines
                // of other rows in the same order.
                if (!c.execute(QStringLiteral("DELETE FROM tPromet WHERE Nalog = ? AND Protokol = ?"),
                               {m_p.brojNaloga, protokol}))
                    greskaBaze(c, QStringLiteral("ranije stavke nisu obrisane"));
            } else if (!m_p.premesti) {
                // The row keeps its old order, key and lines, and no line number is used up.
                continue;
            } else {
                // A row its document wrote carries the document's key: its
                // lines were posted with the document and stay there.
                if (stari.isEmpty() && imaStavkeDokumenta(c, qint32(protokol)))
                    continue;
                premesti(c, stari, qint32(protokol));
            }
        } else {
            const qint64 tip = r.ceo(QStringLiteral("Tip"));
            const qint64 record = r.ceo(QStringLiteral("Record"));
            // The key is built from book, kind and record: kind 2, record 150 gives 860000150 for
            // a received invoice and 1000000150 for an issued one. Kind takes part because rows of
            // different kinds are posted by separate runs.
            protokol = m_p.bUra ? 800000000 + tip * 30000000 + record : 900000000 + tip * 50000000 + record;
            // The kind alone can exceed the limit: for issued invoices kind 25 already gives
            // 2150000000, above 2147483647.
            if (protokol > kNajveciKljuc || protokol < -kNajveciKljuc)
                greskaReda(QStringLiteral("ključ knjiženja je izvan opsega celih brojeva."));
        }
        // UpisStavke() stamps this on every line of the row, and the mark below stores the same
        // value, so a later run can find the lines through the row.
        m_protokol = qint32(protokol);
        if (m_brojac >= kNajveciKljuc)
            greskaReda(QStringLiteral("redni broj stavke je izvan opsega."));
        // The number of the row's first line is taken here. knjiziUlaz() uses m_brojac as it
        // stands for the supplier line and calls sledeci() only for the lines after it.
        ++m_brojac;
        // The option to post by invoice date has effect only for received invoices; the other rows
        // keep the book date.
        if (m_p.bUra && m_p.datumFakture) {
            m_datumStavke = r.d(QStringLiteral("DatumFakture"));
            if (!m_datumStavke.isValid())
                greskaReda(QStringLiteral("nema datuma računa."));
        } else {
            m_datumStavke = r.d(QStringLiteral("Datum"));
        }
        if (m_p.bUra) {
            knjiziUlaz(r);
        } else {
            knjiziKupca(r);
            knjiziPrihod(r);
        }
        // Written after the row's lines but in the same transaction, so mark and lines appear
        // together. A received row whose amounts are all zero is marked too, although no line was
        // stored.
        if (!c.execute(QStringLiteral("UPDATE %1 SET Nalog = ?, Protokol = ? WHERE Record = ?").arg(tabela),
                       {m_p.brojNaloga, m_protokol, r.v(QStringLiteral("Record"))}))
            greskaBaze(c, QStringLiteral("oznaka knjiženja nije upisana"));
    }
}

// Looks for the key in any order and stops at the first table that has it. COUNT returns a row
// even when nothing matches, so an invalid value means the read failed and must not pass for zero.
bool KnjizenjeKnjigaPDV::imaStavkeDokumenta(ado::Connection& c, qint32 protokol)
{
    for (const char* t : {"tPromet", "Nalog", "Promet"}) {
        const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Protokol = ?").arg(QLatin1String(t)),
                                    {protokol});
        if (!n.isValid())
            greskaBaze(c, QStringLiteral("stavke dokumenta nisu pročitane"));
        if (n.toInt() > 0)
            return true;
    }
    return false;
}

// Removes the row's lines from its old order; the caller then posts them into the new one under
// the same key. Called only when m_p.premesti is set, which is also when Knjizi() creates m_fin.
void KnjizenjeKnjigaPDV::premesti(ado::Connection& c, const QString& stariNalog, qint32 protokol)
{
    for (const char* t : {"Nalog", "Promet", "tPromet"})
        if (!c.execute(QStringLiteral("DELETE FROM %1 WHERE Nalog = ? AND Protokol = ?").arg(QLatin1String(t)),
                       {stariNalog, protokol}))
            greskaBaze(c, QStringLiteral("stavke starog naloga nisu obrisane"));
    // With no old order number there is no order whose totals would need rewriting.
    if (stariNalog.isEmpty())
        return;
    // The old order's totals follow the lines that left it.
    m_fin->setBrojNaloga(stariNalog);
    for (const char* t : {"Nalog", "Promet", "tPromet"}) {
        m_fin->Tabela0 = QLatin1String(t);
        // Success is judged by the error list after the call, so an error left from an earlier
        // statement would otherwise abort the run.
        c.clearErrors();
        m_fin->Zakljuci(&c);
        if (!c.errors().isEmpty())
            greskaBaze(c, QStringLiteral("zbir starog naloga nije upisan"));
    }
}

// Each width is looked up once and kept for the life of the object, since every stored line asks
// for five of them. m_con must already be set. UpisStavke() takes a width of zero or less as no
// limit.
int KnjizenjeKnjigaPDV::sirina(const QString& kolona)
{
    auto it = m_sirine.constFind(kolona);
    if (it == m_sirine.constEnd())
        it = m_sirine.insert(kolona, db::sirinaTeksta(*m_con, QStringLiteral("tPromet"), kolona));
    return it.value();
}

// Adds one line to tPromet with the order number, type and key of the current run and row. RedBroj
// is the caller's, so calls must pass a fresh number each time.
void KnjizenjeKnjigaPDV::UpisStavke(qint32 RedBroj, const QString& Konto, const QString& Partner, const QString& RJ,
                                    const QString& Dokument, const QString& OpisReda, const QDate& Datum, Money Duguje,
                                    Money Potrazuje, const QDate& Valuta, const QVariant* KupacSifra,
                                    const QVariant* ProgramId)
{
    // Comes before the account checks, so an account box may stay empty as long as its amount is
    // zero. The caller has already taken the line number, which leaves a gap in the order.
    if (Duguje.isZero() && Potrazuje.isZero())
        return;
    // Texts are measured against their columns on both databases alike: the
    // line's description, a note from the book, is cut to its column; a
    // code or a document number that does not fit refuses the row.
    const int sirinaOpisa = sirina(QStringLiteral("Opis"));
    const QString Opis = sirinaOpisa > 0 ? OpisReda.left(sirinaOpisa) : OpisReda;
    const std::pair<const char*, const QString*> kodovi[] = {
        {"Konto", &Konto}, {"Partner", &Partner}, {"RJ", &RJ}, {"Dokument", &Dokument}};
    for (const auto& [kolona, tekst] : kodovi) {
        const int s = sirina(QLatin1String(kolona));
        // Cutting a code would post the line to a different account, partner or document, so the
        // row is refused with the column's name and width.
        if (s > 0 && tekst->size() > s)
            greskaReda(db::porukaPreduglogTeksta(QLatin1String(kolona), s));
    }
    // An amount without an account would leave the order out of balance
    // with nowhere to correct it.
    if (Konto.trimmed().isEmpty() || Konto.trimmed() == QLatin1String("*"))
        greskaReda(QStringLiteral("nema konta."));
    StavkaNaloga st;
    st.Nalog = m_p.brojNaloga;
    st.RedBroj = RedBroj;
    st.Datum = Datum;
    st.Konto = Konto;
    st.Dokument = Dokument;
    st.Duguje = Duguje;
    st.Potrazuje = Potrazuje;
    st.Promena = m_promena;
    st.Protokol = m_protokol;
    // RJ is passed on even when empty, while the other optional columns are passed only when they
    // hold something.
    st.ostalo << qMakePair(QStringLiteral("RJ"), QVariant(RJ));
    if (!Partner.isEmpty())
        st.ostalo << qMakePair(QStringLiteral("Partner"), QVariant(Partner));
    if (!Opis.isEmpty())
        st.ostalo << qMakePair(QStringLiteral("Opis"), QVariant(Opis));
    if (Valuta.isValid())
        st.ostalo << qMakePair(QStringLiteral("Valuta"), QVariant(Valuta));
    // A null pointer means the book has no such columns. ProgramId is considered only together
    // with KupacSifra, though an empty customer does not hold back a filled programme.
    if (KupacSifra) {
        if (!MojModul::NzTekst(*KupacSifra).isEmpty())
            st.ostalo << qMakePair(QStringLiteral("KupacSifra"), QVariant(MojModul::NzTekst(*KupacSifra)));
        if (ProgramId && !MojModul::JePrazno(*ProgramId))
            st.ostalo << qMakePair(QStringLiteral("ProgramId"), *ProgramId);
    }
    if (!upisiStavkuNaloga(*m_con, QStringLiteral("tPromet"), st))
        greskaBaze(*m_con, QStringLiteral("Red. broj %1: stavka naloga nije upisana").arg(m_redBrojKnjige));
    // Set only after a stored line; the closing message depends on it.
    m_proknjizeno = true;
}

} // namespace vrk::ledger
