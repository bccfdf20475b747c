#include "ledger/cashdesk/KnjizenjeBlagajne.h"

#include "db/ErrorReport.h"
#include "db/NumberingLock.h"
#include "db/SirinaTeksta.h"
#include "db/Vrednosti.h"
#include "ledger/AutomatskiNalog.h"
#include "ledger/cashdesk/ZatvaranjeUplata.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <optional>

namespace vrk::ledger::blagajna {

namespace {

const QString kNaslov = QStringLiteral("Blagajna");
const QString kNaslovIzvoda = QStringLiteral("Izvod");

QString bezRepa(const QString& t)
{
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1).isSpace())
        --n;
    return t.left(n);
}

// The failure message: the caption, the error's number and, on the next
// line, what the database said; the whole report goes to the error log.
void prijaviNeuspeh(ado::Connection& con, const QString& naslovPoruke, const QString& izvor)
{
    QString broj, opis;
    if (!con.errors().isEmpty()) {
        const ado::AdoError& e = con.errors().first();
        broj = !e.nativeCode.isEmpty() ? e.nativeCode : e.sqlState;
        opis = e.description;
    }
    if (broj.isEmpty())
        broj = QStringLiteral("0");
    MojModul::PrijaviGresku(izvor, broj.toInt(), opis, true, false, &con);
    // "Not posted" only when the server said so: a posting whose answer was
    // lost may stand.
    const bool nepoznato = con.outcomeUnknown();
    const QString naslov = nepoznato ? QStringLiteral("Nije poznato da li je knjiženje sačuvano: ") : naslovPoruke;
    // A lost connection is told in its own words, which say what to do; its
    // state code stays in the error log.
    const bool veza = !con.errors().isEmpty() && con.errors().first().kind == ado::ErrorKind::LostConnection;
    if (veza && !opis.isEmpty()) {
        showMessage(naslov + (nepoznato ? QString() : QStringLiteral("\n")) + opis, MsgCritical, kNaslov);
        return;
    }
    showMessage(naslov + broj + (opis.isEmpty() ? QString() : QStringLiteral("\n") + opis), MsgCritical,
                kNaslov);
}

std::optional<qint64> broj(ado::Connection& con, const QString& sql, const QVariantList& p)
{
    con.clearErrors();
    const QVariant v = con.scalar(sql, p);
    if (!con.errors().isEmpty())
        return std::nullopt;
    return v.isNull() || !v.isValid() ? 0 : v.toLongLong();
}

// The success message names the order as it was read back after the
// commit: a posting whose order cannot be found is no success.
IshodKnjizenja javiNalog(ado::Connection& con, const QString& pocetak, const QString& nalog,
                         const QString& tabelaZaglavlja, const QString& naslov, const QString& neuspeh,
                         const QString& izvor)
{
    con.clearErrors();
    const auto zbir = procitajZbirNaloga(con, tabelaZaglavlja, nalog);
    if (!zbir && !con.errors().isEmpty()) {
        // The posting was committed; only its reading back failed (the
        // connection went with it): it is posted, and said so.
        const QString razlog = con.lastErrorText();
        con.clearErrors();
        showMessage(pocetak + nalog + QStringLiteral(" (zbir naloga nije pročitan: %1)").arg(razlog), MsgInformation,
                    naslov);
        return IshodKnjizenja::Proknjizeno;
    }
    if (!zbir || zbir->stavki == 0) {
        if (con.errors().isEmpty()) {
            ado::AdoError e;
            e.description = QStringLiteral("Nalog %1 nije pronađen posle knjiženja.").arg(nalog);
            con.addError(e);
        }
        prijaviNeuspeh(con, neuspeh, izvor);
        return IshodKnjizenja::Greska;
    }
    showMessage(porukaONalogu(pocetak, nalog, *zbir, tabelaZaglavlja), MsgInformation, naslov);
    return IshodKnjizenja::Proknjizeno;
}

// A posting repeated after its answer was lost, which the server had
// committed: nothing was posted again, and the user reads that first.
QString vecSacuvano(const ado::Connection& con)
{
    return con.alreadySaved() ? con.lastErrorText() + QLatin1Char('\n') : QString();
}

bool pitajZaTudjeStavke(const QString& nalog, const QString& ciji)
{
    const QString pitanje = QStringLiteral("Nalog %1 sadrži stavke koje nije knjižio %2; knjiženje ih briše. Nastaviti?")
                                .arg(nalog, ciji);
    return showMessage(pitanje, MsgYesNo | MsgQuestion | MsgDefaultButton2, kNaslov) == MsgYes;
}

// The condition on a line's description that marks it as the journal's
// own: "Blagajna br.7" alone or followed by a blank.
const QString kSvojOpis = QStringLiteral("(COALESCE(Opis, '') = ? OR SUBSTR(COALESCE(Opis, ''), 1, ?) = ?)");

QVariantList svojOpis(qint32 dnevnik)
{
    const QString opis = opisDnevnika(dnevnik);
    const QString saRazmakom = opis + QLatin1Char(' ');
    return {opis, qint32(saRazmakom.size()), saRazmakom};
}

struct Uplatnica
{
    qint32 redBroj = 0;
    QVariant konto;
    QString partner, rj, opis;
    qint32 promena = 0;
    qint32 brojPromene = 0;
    QDate datum;
    Money uplata, isplata;
};

bool citajUplatnice(ado::Connection& con, qint32 broj, QList<Uplatnica>& out)
{
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT RedBroj, Konto, Partner, RJ, Opis, Promena, BrojPromene, Datum, Uplata, "
                                "Isplata FROM Blagajne WHERE Broj = ? ORDER BY RedBroj"),
                 con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {broj}))
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        Uplatnica u;
        u.redBroj = MojModul::NzCeo(rs.value(0));
        u.konto = rs.value(1);
        u.partner = MojModul::NzTekst(rs.value(2));
        u.rj = MojModul::NzTekst(rs.value(3));
        u.opis = MojModul::NzTekst(rs.value(4));
        u.promena = MojModul::NzCeo(rs.value(5));
        u.brojPromene = MojModul::NzCeo(rs.value(6));
        u.datum = MojModul::NzDatum(rs.value(7));
        u.uplata = MojModul::NzIznos(rs.value(8));
        u.isplata = MojModul::NzIznos(rs.value(9));
        out << u;
    }
    return true;
}

QString nemaIznosa(const QString& nalog)
{
    return QStringLiteral("Nema iznosa za knjiženje; nalog %1 nije napravljen.").arg(nalog);
}

bool proveriNalog(const NalogKnjizenja& n)
{
    if (n.nalog.trimmed().isEmpty()) {
        showMessage(QStringLiteral("Broj naloga nije unet."), MsgExclamation, kNaslov);
        return false;
    }
    if (!n.datum.isValid()) {
        showMessage(QStringLiteral("Datum naloga nije ispravan."), MsgExclamation, kNaslov);
        return false;
    }
    return true;
}

} // namespace

qint32 celaVrsta(const QString& vrsta, qint32 zaNeBroj)
{
    bool ok = false;
    const double v = vrsta.trimmed().toDouble(&ok);
    if (!ok || v < -2147483648.0 || v > 2147483647.0)
        return zaNeBroj;
    return qint32(v);
}

QString opisDnevnika(qint32 dnevnik)
{
    return QStringLiteral("Blagajna br.") + QString::number(dnevnik);
}

QString brojNalogaPoDnevniku(qint32 vrsta, qint32 dnevnik)
{
    return QString::number(vrsta).rightJustified(2, QLatin1Char('0'))
           + (QStringLiteral("0000") + QString::number(dnevnik)).right(4);
}

QString brojNalogaIzvoda(const QString& prefiks, int duzina, qint32 izvod)
{
    if (prefiks.size() >= duzina)
        return {};
    return (prefiks + QString::number(izvod).rightJustified(duzina - prefiks.size(), QLatin1Char('0'))).left(duzina);
}

qint32 drugiDnevnikUNalogu(ado::Connection& con, const QString& nalog, qint32 dnevnik)
{
    static const QRegularExpression broj(QStringLiteral("^Blagajna br\\.(\\d+)(\\s|$)"));
    QVariantList p{nalog};
    p << svojOpis(dnevnik);
    for (const char* tabela : {"tPromet", "Promet"}) {
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT Opis FROM %1 WHERE Nalog = ? AND Opis LIKE 'Blagajna br.%' AND NOT %2 "
                                    "ORDER BY RedBroj")
                         .arg(QLatin1String(tabela), kSvojOpis),
                     con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, p)) {
            con.clearErrors();
            continue;
        }
        for (; !rs.eof(); rs.moveNext()) {
            const QRegularExpressionMatch m = broj.match(MojModul::NzTekst(rs.value(0)));
            if (m.hasMatch() && m.captured(1).toInt() != dnevnik)
                return m.captured(1).toInt();
        }
    }
    return 0;
}

// ---------------------------------------------------------------- line writer

UpisStavke::UpisStavke(ado::Connection& con, const QString& tabela, const QString& nalog)
    : m_con(con), m_tabela(tabela), m_nalog(nalog), m_sirinaDokumenta(db::sirinaTeksta(con, tabela, QStringLiteral("Dokument")))
{
}

bool UpisStavke::operator()(qint32 redBroj, const QString& konto, const QString& partner, const QString& rj,
                            const QString& dokument, const QString& opis, const QDate& datum, qint32 vrsta,
                            Money duguje, Money potrazuje, qint32 protokol, const QDate& valuta, qint32 izvod)
{
    if (duguje.isZero() && potrazuje.isZero())
        return true;
    StavkaNaloga s;
    s.Nalog = m_nalog;
    s.RedBroj = redBroj;
    s.Datum = datum;
    s.Konto = bezRepa(konto);
    if (s.Konto.isEmpty())
        s.Konto = QStringLiteral("999");
    s.Dokument = bezRepa(m_sirinaDokumenta > 0 ? dokument.left(m_sirinaDokumenta) : dokument);
    // A missing document is written as empty text, not as NULL.
    if (s.Dokument.isNull())
        s.Dokument = QStringLiteral("");
    s.Duguje = duguje;
    s.Potrazuje = potrazuje;
    s.Promena = vrsta;
    s.Protokol = protokol;
    s.ostalo << qMakePair(QStringLiteral("RJ"), QVariant(rj.trimmed().isEmpty() ? QStringLiteral("000") : rj));
    if (!bezRepa(partner).isEmpty())
        s.ostalo << qMakePair(QStringLiteral("Partner"), QVariant(bezRepa(partner)));
    if (!opis.isEmpty())
        s.ostalo << qMakePair(QStringLiteral("Opis"), QVariant(opis));
    if (valuta.isValid())
        s.ostalo << qMakePair(QStringLiteral("Valuta"), QVariant(valuta));
    // The statement import finds its posting by this number as text.
    if (izvod != 0)
        s.ostalo << qMakePair(QStringLiteral("Izvod"), QVariant(QString::number(izvod)));
    if (!upisiStavkuNaloga(m_con, m_tabela, s))
        return false;
    ++m_upisano;
    m_duguje += duguje;
    m_potrazuje += potrazuje;
    return true;
}

// ---------------------------------------------------------------- journal

std::optional<ZaglavljeDnevnika> procitajZaglavljeDnevnika(ado::Connection& con, qint32 broj)
{
    con.clearErrors();
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT Broj, Dnevnik, Blagajna, DoDatuma, PrometUplata, PrometIsplata FROM Blagajne0 "
                                "WHERE Broj = ?"),
                 con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {broj})
        || rs.eof())
        return std::nullopt;
    ZaglavljeDnevnika z;
    z.broj = MojModul::NzCeo(rs.value(0));
    z.dnevnik = MojModul::NzCeo(rs.value(1));
    z.blagajna = MojModul::NzTekst(rs.value(2));
    z.doDatuma = MojModul::NzDatum(rs.value(3));
    z.prometUplata = MojModul::NzIznos(rs.value(4));
    z.prometIsplata = MojModul::NzIznos(rs.value(5));
    return z;
}

IshodKnjizenja KnjiziDnevnik(ado::Connection& con, const NalogKnjizenja& predlog, const ZaglavljeDnevnika& z)
{
    // The order's number may change under the lock below (another journal
    // of the day took the day's order meanwhile).
    NalogKnjizenja n = predlog;
    QString promenjenNalog;
    const QString izvor = QStringLiteral("frmBlagajnaFin.KnjiziDnevnik");
    const QString neuspeh = QStringLiteral("Obracun nije proknjizen, desila se greska:");
    if (!proveriNalog(n))
        return IshodKnjizenja::Odbijeno;
    QList<Uplatnica> uplatnice;
    if (!citajUplatnice(con, z.broj, uplatnice)) {
        prijaviNeuspeh(con, neuspeh, izvor);
        return IshodKnjizenja::Greska;
    }
    // A voucher left without an account would leave its amount out of the
    // order while the journal's sums keep it: the order would not balance.
    for (const Uplatnica& u : uplatnice)
        if (u.konto.isNull() || !u.konto.isValid()) {
            showMessage(QStringLiteral("Stavka dnevnika br. %1 nema konto; dnevnik nije proknjižen.").arg(u.redBroj),
                        MsgExclamation, kNaslov);
            return IshodKnjizenja::Odbijeno;
        }

    // An order without a line would be announced as posted and hold nothing.
    const bool imaIznosa = !z.prometUplata.isZero() || !z.prometIsplata.isZero()
                           || std::any_of(uplatnice.cbegin(), uplatnice.cend(), [](const Uplatnica& u) {
                                  return !u.uplata.isZero() || !u.isplata.isZero();
                              });
    if (!imaIznosa) {
        showMessage(nemaIznosa(n.nalog), MsgExclamation, kNaslov);
        return IshodKnjizenja::Odbijeno;
    }

    // The day's order, free of other journals now: should another
    // workstation's journal take it before this one is posted, this one
    // goes to its own order (below, under the lock).
    const bool poDatumu = n.nalog == n.vrsta.trimmed() + n.datum.toString(QStringLiteral("MMdd"));
    const bool slobodanNalog = poDatumu && drugiDnevnikUNalogu(con, n.nalog, z.dnevnik) == 0;
    QVariantList p{n.nalog};
    p << svojOpis(z.dnevnik);
    qint64 tudjih = 0;
    for (const char* tabela : {"tPromet", "Promet"}) {
        const auto t = broj(con, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Nalog = ? AND NOT %2")
                                     .arg(QLatin1String(tabela), kSvojOpis),
                            p);
        if (!t) {
            prijaviNeuspeh(con, neuspeh, izvor);
            return IshodKnjizenja::Greska;
        }
        tudjih += *t;
    }
    if (tudjih > 0 && !pitajZaTudjeStavke(n.nalog, QStringLiteral("ovaj dnevnik")))
        return IshodKnjizenja::Odustao;

    const qint32 vrsta = celaVrsta(n.vrsta, 8);
    // Set when the lines are written but would not balance: the order is
    // taken back and the user told why, never that it was posted.
    std::optional<std::pair<Money, Money>> neravnoteza;
    ado::Transaction tr(con);
    const auto uspeh = [&]() -> bool {
        if (!tr.isActive())
            return false;
        // Journals posted at once from several workstations into one order
        // take it one after another.  The day's order that another journal
        // took meanwhile is left to it: this journal goes to its own order,
        // as the dialog proposes then.
        if (!db::lockNumbering(con))
            return false;
        if (slobodanNalog && drugiDnevnikUNalogu(con, n.nalog, z.dnevnik) > 0) {
            promenjenNalog = n.nalog;
            n.nalog = brojNalogaPoDnevniku(vrsta, z.dnevnik);
        }
        if (!dodajZaglavljeNaloga(con, QStringLiteral("tPrometBr"), n.nalog, n.datum, vrsta))
            return false;
        const auto ima = broj(con, QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Nalog = ?"), {n.nalog});
        if (!ima)
            return false;
        // Lines continue after the order's earlier ones while the automatic
        // order still holds any; an order only the ledger remembers starts
        // again at 1.
        qint32 c = 0;
        if (*ima > 0) {
            const auto max = najveciRedBrojNaloga(con, QStringLiteral("tPromet"), n.nalog);
            if (!max)
                return false;
            c = *max;
        }
        if (!con.execute(QStringLiteral("DELETE FROM tPromet WHERE Nalog = ?"), {n.nalog})
            || !con.execute(QStringLiteral("DELETE FROM Promet WHERE Nalog = ?"), {n.nalog}))
            return false;
        UpisStavke upis(con, QStringLiteral("tPromet"), n.nalog);
        const QString opis = opisDnevnika(z.dnevnik);
        const QString dokument = QStringLiteral("Dnevnik ") + QString::number(z.dnevnik);
        if (!upis(c + 1, z.blagajna, {}, {}, dokument, opis, z.doDatuma, vrsta, z.prometUplata, {})
            || !upis(c + 2, z.blagajna, {}, {}, dokument, opis, z.doDatuma, vrsta, {}, z.prometIsplata))
            return false;
        qint32 rb = c + 2;
        for (const Uplatnica& u : uplatnice) {
            const QString o = opis + (u.promena == 1 ? QStringLiteral(" Upl.") : QStringLiteral(" Ispl."))
                              + QString::number(u.brojPromene);
            if (!upis(++rb, MojModul::NzTekst(u.konto), u.partner, u.rj, u.opis, o, u.datum, vrsta, u.isplata,
                      u.uplata))
                return false;
        }
        // The order holds only these lines now (the number's earlier ones
        // are gone): the cash lines carry the header's sums, so it balances
        // only when they are the sums of the vouchers posted.
        if (upis.duguje() != upis.potrazuje()) {
            neravnoteza = std::make_pair(upis.duguje(), upis.potrazuje());
            return false;
        }
        return zbirZaglavljaNaloga(con, QStringLiteral("tPrometBr"), n.nalog) && tr.commit();
    }();
    if (neravnoteza) {
        tr.rollback();
        con.clearErrors();
        const auto [dug, pot] = *neravnoteza;
        const Money razlika = dug > pot ? dug - pot : pot - dug;
        const QString f = QStringLiteral("#,##0.00");
        showMessage(QStringLiteral("Dnevnik br. %1 nije proknjižen: nalog %2 ne bi bio u ravnoteži (duguje %3, "
                                   "potražuje %4, razlika %5): zbir uplata i isplata u zaglavlju dnevnika nije "
                                   "zbir njegovih stavki.")
                        .arg(z.dnevnik)
                        .arg(n.nalog, VbFormat::money(dug, f), VbFormat::money(pot, f), VbFormat::money(razlika, f)),
                    MsgExclamation, kNaslov);
        return IshodKnjizenja::Odbijeno;
    }
    if (!uspeh && !con.alreadySaved()) {
        // Told once the transaction is over; the rollback keeps the errors.
        tr.rollback();
        prijaviNeuspeh(con, neuspeh, izvor);
        return IshodKnjizenja::Greska;
    }
    const QString uvod = promenjenNalog.isEmpty()
                             ? QString()
                             : QStringLiteral("Nalog %1 je u međuvremenu dobio drugi dnevnik.\n").arg(promenjenNalog);
    return javiNalog(con, vecSacuvano(con) + uvod + QStringLiteral("Racuni proknjizeni u nalog br."), n.nalog,
                     QStringLiteral("tPrometBr"), kNaslov, neuspeh, izvor);
}

// ---------------------------------------------------------------- statement

IshodKnjizenja KnjiziIzvod(ado::Connection& con, const NalogKnjizenja& n, const ZaglavljeIzvoda& z,
                           const QList<StavkaIzvoda>& stavke)
{
    const QString izvor = QStringLiteral("frmBlagajnaFin.KnjiziIzvod");
    const QString neuspeh = QStringLiteral("Izvod nije proknjizen, desila se greska:");
    if (!proveriNalog(n))
        return IshodKnjizenja::Odbijeno;
    const QString izvod = QString::number(z.izvod);
    const QString konto = bezRepa(z.konto);
    const bool imaIznosa = !z.prometUplata.isZero() || !z.prometIsplata.isZero()
                           || std::any_of(stavke.cbegin(), stavke.cend(), [](const StavkaIzvoda& s) {
                                  return !s.uplata.isZero() || !s.isplata.isZero();
                              });
    if (!imaIznosa) {
        showMessage(nemaIznosa(n.nalog), MsgExclamation, kNaslovIzvoda);
        return IshodKnjizenja::Odbijeno;
    }

    // The order holds this statement when one of its lines is the bank
    // account's line of this statement number; then the lines of that number
    // are the statement's own, any other line is someone else's.
    const auto svojih = broj(con, QStringLiteral("SELECT COUNT(*) FROM Nalog WHERE Nalog = ? AND Konto = ? AND Izvod = ?"),
                             {n.nalog, konto, izvod});
    const auto tudjih =
        svojih && *svojih > 0
            ? broj(con, QStringLiteral("SELECT COUNT(*) FROM Nalog WHERE Nalog = ? AND COALESCE(Izvod, '') <> ?"),
                   {n.nalog, izvod})
            : broj(con, QStringLiteral("SELECT COUNT(*) FROM Nalog WHERE Nalog = ?"), {n.nalog});
    if (!svojih || !tudjih) {
        prijaviNeuspeh(con, neuspeh, izvor);
        return IshodKnjizenja::Greska;
    }
    if (*tudjih > 0 && !pitajZaTudjeStavke(n.nalog, QStringLiteral("ovaj izvod")))
        return IshodKnjizenja::Odustao;

    const qint32 vrsta = celaVrsta(n.vrsta, 10);
    QStringList konta;
    for (const StavkaIzvoda& s : stavke)
        konta << s.konto;
    ZatvaranjeUplata zatvaranje(con, konta);
    ado::Transaction tr(con);
    const auto uspeh = [&]() -> bool {
        if (!tr.isActive())
            return false;
        if (!dodajZaglavljeNaloga(con, QStringLiteral("NalogBr"), n.nalog, n.datum, vrsta))
            return false;
        // The ledger's lines of the number stay, so new lines follow them
        // too, even when the order being entered is empty.
        const auto c = najveciRedBrojNaloga(con, QStringLiteral("Nalog"), n.nalog);
        if (!c)
            return false;
        if (!con.execute(QStringLiteral("DELETE FROM Nalog WHERE Nalog = ?"), {n.nalog}) || !zatvaranje.obrisiVeze(n.nalog))
            return false;
        UpisStavke upis(con, QStringLiteral("Nalog"), n.nalog);
        const QString opis = QStringLiteral("Izvod br.") + izvod;
        if (!upis(*c + 1, konto, {}, {}, izvod, opis, z.datum, vrsta, z.prometIsplata, {}, 0, {}, z.izvod)
            || !upis(*c + 2, konto, {}, {}, izvod, opis, z.datum, vrsta, {}, z.prometUplata, 0, {}, z.izvod))
            return false;
        qint32 rb = *c + 2;
        for (const StavkaIzvoda& s : stavke) {
            const QString o = s.opis.isNull() || !s.opis.isValid() ? QStringLiteral("Izv.") + izvod
                                                                   : MojModul::NzTekst(s.opis);
            if (!upis(++rb, s.konto, s.partner, {}, MojModul::NzTekst(s.dokument), o, s.datum, vrsta, s.isplata,
                      s.uplata, 0, {}, z.izvod)
                || !zatvaranje.povezi(n.nalog, rb, s.konto, s.partner, MojModul::NzTekst(s.dokument), s.datum,
                                      s.isplata, s.uplata))
                return false;
        }
        return zbirZaglavljaNaloga(con, QStringLiteral("NalogBr"), n.nalog) && tr.commit();
    }();
    if (!uspeh && !con.alreadySaved()) {
        // Told once the transaction is over; the rollback keeps the errors.
        tr.rollback();
        prijaviNeuspeh(con, neuspeh, izvor);
        return IshodKnjizenja::Greska;
    }
    return javiNalog(con, vecSacuvano(con) + QStringLiteral("Izvod proknjižen u nalog br."), n.nalog,
                     QStringLiteral("NalogBr"), kNaslovIzvoda, neuspeh, izvor);
}

} // namespace vrk::ledger::blagajna
