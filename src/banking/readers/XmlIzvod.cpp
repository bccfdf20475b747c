/*
 * Reads an XML statement through a DOM tree into a ProcitaniIzvod: header first, then the
 * transactions, then the check of the lines against the header. Header elements are searched in
 * the whole document by a chain of parent names, a transaction's fields inside its own element.
 * Amounts pass through IznosPolja, which is strict about form, and then BrojSPocetka, which does
 * exact decimal arithmetic. The first missing or malformed required value ends the reading with a
 * refusal naming the XML line and the field.
 */
#include "banking/readers/XmlIzvod.h"

#include "banking/readers/SlaganjeIzvoda.h"
#include "banking/readers/ZapisFiksneDuzine.h"
#include "db/ZiroRacun.h"

#include <QtCore/QRegularExpression>
#include <QtXml/QDomDocument>

#include <limits>

namespace vrk::banking {

namespace {

// The first element, in document order, that ends the chain of names.
QDomElement prvi(const QDomDocument& doc, const QStringList& lanac)
{
    // Starts from the elements with the last name and climbs: for "stmtrs/acctid" each acctid is
    // tried until one has stmtrs as its direct parent. What stands above the chain does not
    // matter. A null element means none fits.
    const QDomNodeList svi = doc.elementsByTagName(lanac.last());
    for (int i = 0; i < svi.size(); ++i) {
        QDomNode n = svi.at(i);
        bool ok = true;
        for (int j = lanac.size() - 2; j >= 0 && ok; --j) {
            n = n.parentNode();
            ok = n.isElement() && n.toElement().tagName() == lanac[j];
        }
        if (ok)
            return svi.at(i).toElement();
    }
    return {};
}

QDomElement prvi(const QDomDocument& doc, const QString& put)
{
    return prvi(doc, put.split(u'/'));
}

// Inside a transaction: the first chain of children, depth first.
QDomElement dijete(const QDomElement& od, const QStringList& lanac, int i = 0)
{
    // A branch that lacks the rest of the chain does not end the search: if the first payeeinfo
    // has no name, the next payeeinfo is tried.
    for (QDomElement e = od.firstChildElement(lanac[i]); !e.isNull(); e = e.nextSiblingElement(lanac[i])) {
        if (i == lanac.size() - 1)
            return e;
        const QDomElement d = dijete(e, lanac, i + 1);
        if (!d.isNull())
            return d;
    }
    return {};
}

// The text of the element.  The only control characters XML lets through
// are its white space (a tab, a line end, of a text wrapped over lines):
// each stands as a blank, so none reaches a name or a purpose.
QString tekst(const QDomElement& od, const char* put)
{
    // A missing element gives an empty text, so optional fields need no check by the caller.
    const QDomElement e = dijete(od, QString::fromLatin1(put).split(u'/'));
    QString t = e.isNull() ? QString() : e.text();
    for (QChar& c : t)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return t;
}

// Blanks at the front are kept; those at the end go.
QString bezRepa(QString t)
{
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

QDate datumXml(const QString& t)
{
    // Ten characters hold the date in both forms, so a time after it is ignored:
    // "2024-03-15T10:00" is read as "2024-03-15". Callers must test the result, which is invalid
    // when neither form fits.
    const QString d = t.trimmed().left(10);
    QDate r = QDate::fromString(d, QStringLiteral("yyyy-MM-dd"));
    if (!r.isValid())
        r = QDate::fromString(d, QStringLiteral("dd.MM.yyyy"));
    return r;
}

} // namespace

// Reads the number the text begins with and ignores what follows it: "12.5abc" with two decimals
// gives 12.50. Money is built from ten-thousandths, so decimale must lie between 0 and 4.
std::optional<Money> BrojSPocetka(const QString& tekst, int decimale)
{
    const QString t = tekst.trimmed();
    int i = 0;
    bool minus = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        minus = t[i++] == u'-';
    __int128 cijeli = 0;
    int cifara = 0;
    for (; i < t.size() && t[i].unicode() >= '0' && t[i].unicode() <= '9'; ++i, ++cifara) {
        // The bound leaves room in 128 bits for one more digit and the later scaling by 10000, so
        // a long run of digits is turned down before it can overflow.
        if (cijeli > (__int128(1) << 100))
            return std::nullopt;
        cijeli = cijeli * 10 + (t[i].unicode() - '0');
    }
    QString razlomak;
    if (i < t.size() && t[i] == u'.')
        for (++i; i < t.size() && t[i].unicode() >= '0' && t[i].unicode() <= '9'; ++i)
            razlomak += t[i];
    // A lone sign or dot has no digit and is no number, not zero.
    if (cifara == 0 && razlomak.isEmpty())
        return std::nullopt;
    // Exactly in decimal: the kept digits, then half to even on the rest.
    __int128 v = cijeli;
    for (int d = 0; d < decimale; ++d)
        v = v * 10 + (d < razlomak.size() ? razlomak[d].unicode() - '0' : 0);
    // The first dropped digit decides, and on an exact half the last kept digit does. To two
    // decimals "1.005" stays 1.00 because 100 is even, "1.015" becomes 1.02, and "1.0051" becomes
    // 1.01 because something follows the 5.
    const QString ostatak = razlomak.mid(decimale);
    if (!ostatak.isEmpty()) {
        const int prva = ostatak[0].unicode() - '0';
        const bool ostaloNula = ostatak.mid(1).count(u'0') == ostatak.size() - 1;
        if (prva > 5 || (prva == 5 && (!ostaloNula || v % 2 != 0)))
            ++v;
    }
    // Brings the value to four decimals: 12.50 kept as 1250 becomes 125000 units.
    for (int d = decimale; d < 4; ++d)
        v *= 10;
    // Beyond what the currency type holds: no amount at all.
    if (v > std::numeric_limits<qint64>::max())
        return std::nullopt;
    const Money m = Money::fromUnits(qint64(v));
    return minus ? -m : m;
}

// On failure *zasto holds the reason, so the pointer must not be null; on success it is left
// alone.
std::optional<Money> IznosPolja(const QString& tekst, int sirina, int decimale, QString* zasto)
{
    const QString t = tekst.trimmed();
    if (t.size() > sirina) {
        *zasto = QStringLiteral("„%1” je duži od polja (%2 znakova)").arg(t).arg(sirina);
        return std::nullopt;
    }
    // The whole text must be a number, since BrojSPocetka alone would accept "12abc" as 12. A
    // decimal comma is refused too: "12,50" is not an amount here.
    static const QRegularExpression broj(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    const std::optional<Money> m = broj.match(t).hasMatch() ? BrojSPocetka(t, decimale) : std::nullopt;
    if (!m)
        *zasto = QStringLiteral("„%1” nije iznos").arg(t);
    return m;
}

QString TriZnaka(const QString& broj)
{
    // Short numbers are filled with blanks on the right, "12" becoming "12 ", which is why the
    // refusal message trims the text.
    return broj.left(3).leftJustified(3, u' ');
}

ProcitaniIzvod CitajXmlIzvod(const QByteArray& sadrzaj, const QString& fajl, const PitajBrojIzvoda& pitajBroj)
{
    ProcitaniIzvod p;
    // Tells BrojkeIzvoda, called in the check at the end, to leave the turnovers out of the
    // comparison.
    p.xml = true;
    QDomDocument doc;
    QString poruka;
    int red = 0, kolona = 0;
    if (!doc.setContent(sadrzaj, &poruka, &red, &kolona)) {
        p.greska = PorukaOGresci(fajl, QStringLiteral("XML linija %1").arg(red), QStringLiteral("XML"),
                                 QStringLiteral("nije ispravan XML (%1)").arg(poruka));
        return p;
    }
    const auto odbij = [&](const QDomNode& gdje, const QString& polje, const QString& zasto) {
        const int linija = gdje.isNull() ? 1 : gdje.lineNumber();
        p.greska = PorukaOGresci(fajl, QStringLiteral("XML linija %1").arg(linija), polje, zasto);
        p.ok = false;
        return p;
    };
    // Two layouts are read, and the presence of stmtrs/acctid picks between them. All the header
    // paths below start from this name.
    const QString k = prvi(doc, QStringLiteral("stmtrs/acctid")).isNull() ? QStringLiteral("pmtnotification")
                                                                            : QStringLiteral("stmtrs");
    ZaglavljeCitaca h;
    const QDomElement broj = prvi(doc, k + QStringLiteral("/stmtnumber"));
    // When the file has no number the caller's function is asked for one, if it was given, and the
    // answer goes through the same test as a number from the file.
    h.izvodTekst = TriZnaka(broj.isNull() ? (pitajBroj ? pitajBroj() : QString()) : broj.text());
    const std::optional<qint32> b = CijeliBroj(h.izvodTekst);
    if (!b)
        return odbij(broj, QStringLiteral("stmtnumber"),
                     QStringLiteral("broj izvoda „%1” nije broj").arg(h.izvodTekst.trimmed()));
    h.izvod = *b;

    const QDomElement racun = prvi(doc, k + QStringLiteral("/acctid"));
    if (racun.isNull())
        return odbij(doc.documentElement(), k + QStringLiteral("/acctid"), QStringLiteral("nedostaje"));
    h.racun = racun.text().remove(u'-').trimmed();
    h.ziroRacun = MojModul::SkratiZiroRacun(h.racun);
    const QDomElement datum = prvi(doc, k + QStringLiteral("/availbal/dtasof"));
    if (datum.isNull())
        return odbij(doc.documentElement(), k + QStringLiteral("/availbal/dtasof"), QStringLiteral("nedostaje"));
    h.datum = datumXml(datum.text());
    if (!h.datum.isValid())
        return odbij(datum, QStringLiteral("dtasof"), QStringLiteral("„%1” nije datum").arg(datum.text().trimmed()));
    // Both balances share one set of checks, each path paired with the field it fills. They may
    // have 18 characters and four decimals, the transaction amounts below 13 and two.
    for (const auto& [put, cilj] : {std::pair{QStringLiteral("/availbal/balamt"), &h.stanje},
                                    std::pair{QStringLiteral("/ledgerbal/balamt"), &h.prStanje}}) {
        const QDomElement e = prvi(doc, k + put);
        if (e.isNull())
            return odbij(doc.documentElement(), k + put, QStringLiteral("nedostaje"));
        QString zasto;
        const std::optional<Money> m = IznosPolja(e.text(), 18, 4, &zasto);
        if (!m)
            return odbij(e, k + put, zasto);
        *cilj = *m;
    }
    // Optional: when absent they stay empty, and an empty pid makes ProvjeriVlasnikaIzvoda go by
    // the account.
    p.pid = prvi(doc, QStringLiteral("extension/PID")).text().trimmed();
    p.companyName = prvi(doc, QStringLiteral("extension/companyname")).text().trimmed();

    QDomElement lista = prvi(doc, QStringList{QStringLiteral("trnlist")});
    if (lista.isNull())
        lista = prvi(doc, QStringList{QStringLiteral("stmtlist")});
    if (lista.isNull())
        return odbij(doc.documentElement(), QStringLiteral("trnlist"), QStringLiteral("nema liste transakcija"));

    // A transaction without its value date takes the one before it; the
    // first takes the statement's date.
    QDate valuta = h.datum;
    // Any child element of the list is taken as a transaction whatever its name, so one without a
    // direction or an amount refuses the whole file.
    for (QDomElement t = lista.firstChildElement(); !t.isNull(); t = t.nextSiblingElement()) {
        StavkaCitaca s;
        s.zapis = t.lineNumber();
        const QDomElement smjer = dijete(t, {QStringLiteral("benefit")});
        if (smjer.isNull())
            return odbij(t, QStringLiteral("benefit"), QStringLiteral("nedostaje"));
        const QDomElement iznosE = dijete(t, {QStringLiteral("trnamt")});
        if (iznosE.isNull())
            return odbij(t, QStringLiteral("trnamt"), QStringLiteral("nedostaje"));
        QString zasto;
        const std::optional<Money> iznos = IznosPolja(iznosE.text(), 13, 2, &zasto);
        if (!iznos)
            return odbij(iznosE, QStringLiteral("trnamt"), zasto);
        // The direction in any letter case, blanks around it allowed; any
        // other word would put the payment on the wrong side.
        const QString smjerTekst = smjer.text().trimmed();
        if (smjerTekst.compare(QLatin1String("debit"), Qt::CaseInsensitive) == 0)
            s.odliv = true;
        else if (smjerTekst.compare(QLatin1String("credit"), Qt::CaseInsensitive) != 0)
            return odbij(smjer, QStringLiteral("benefit"),
                         QStringLiteral("smjer „%1” nije ni „debit” ni „credit”").arg(smjerTekst));
        (s.odliv ? s.isplata : s.uplata) = *iznos;
        const QDomElement dt = dijete(t, {QStringLiteral("dtavail")});
        if (!dt.isNull()) {
            valuta = datumXml(dt.text());
            if (!valuta.isValid())
                return odbij(dt, QStringLiteral("dtavail"), QStringLiteral("„%1” nije datum").arg(dt.text().trimmed()));
        }
        s.datum = valuta;
        // Cut to the field's width first and trimmed after, so a blank left at the cut does not
        // stay at the end.
        s.naziv = bezRepa(tekst(t, "payeeinfo/name").left(35));
        const QString r = tekst(t, "payeeaccountinfo/acctid");
        // The account is kept twice: as written, dashes included, and as a field of exactly 18
        // characters. "510-123-45" stays so in racunTekst and becomes "51012345" with ten blanks
        // in racun. UpisiXmlIzvod falls back on the first when the second gives no giro account.
        s.racunTekst = r.trimmed();
        s.racun = QString(r).remove(u'-').left(18).leftJustified(18, u' ');
        s.opis = bezRepa(tekst(t, "purpose").left(35));
        s.sifPl = tekst(t, "purposecode").left(3);
        s.dokument = bezRepa(tekst(t, "payeerefnumber").left(20));
        p.stavke << s;
    }
    // The turnovers shown are summed from the lines, so comparing them with the lines would prove
    // nothing; the closing balance is what tests them.
    for (const StavkaCitaca& s : p.stavke) {
        h.prometUplata += s.isplata;
        h.prometIsplata += s.uplata;
    }
    // The header must be in the list and ok set before the check: BrojkeIzvoda reads the balances
    // from the list, and ProvjeriSlaganje leaves at once when ok is false. After it p may be a
    // refused statement without lines.
    p.zaglavlja << h;
    p.ok = true;
    ProvjeriSlaganje(p, fajl);
    return p;
}

} // namespace vrk::banking
