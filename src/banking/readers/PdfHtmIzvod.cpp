/*
 * Turns a statement saved as PDF or HTML into plain lines, and those lines into an XML statement.
 * TekstDokumenta picks the route by the file's extension: PDF goes through the external pdftotext,
 * anything else through a QTextDocument. Both routes deliver one line per item row, with columns
 * apart by a tab or by at least two blanks, and IzvodIzTeksta relies on that. It reads the
 * labelled values above the column headings, then the items below them, and releases the XML only
 * when the balances agree.
 */
#include "banking/readers/PdfHtmIzvod.h"

#include "banking/readers/SlaganjeIzvoda.h"

#include "banking/readers/UpisIzvoda.h"
#include "banking/readers/ZapisFiksneDuzine.h"
#include "platform/core/LegacyText.h"
#include "platform/core/Money.h"
#include "platform/shell/RunAndWait.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamWriter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFrame>
#include <QtGui/QTextTable>

namespace vrk::banking {

namespace {

// The forms the banks' documents use: day and month of one or two digits,
// apart by dots or by slashes ("5.3.2024", "15/03/2024").
const QRegularExpression& oblikDatuma()
{
    // The \2 asks for the same separator both times, so 5.3/2024 does not match.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})([./])(\\d{1,2})\\2(\\d{4})$"));
    return re;
}

// An invalid QDate stands for every failure, whether the text has another shape or names a day
// that does not exist: 31.2.2024 fits the pattern, but QDate turns it down.
QDate datumTeksta(const QString& t)
{
    const QRegularExpressionMatch m = oblikDatuma().match(t.trimmed());
    if (!m.hasMatch())
        return QDate();
    return QDate(m.captured(4).toInt(), m.captured(3).toInt(), m.captured(1).toInt());
}

// "1.234,56" and "-12,5"; nullopt for anything else.
std::optional<Money> iznosTeksta(const QString& t)
{
    // The first form wants dots between full groups of three, the second has no dots at all. So
    // 1.234 is a whole number above a thousand, while 1.23 and 1,234.56 are refused.
    static const QRegularExpression re(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*(,\\d{1,2})?$|^-?\\d+(,\\d{1,2})?$"));
    const QString s = t.trimmed();
    if (!re.match(s).hasMatch())
        return std::nullopt;
    // The dots must go before the comma becomes one, or the decimal point would be removed with
    // them: 1.234,56 turns into 1234.56.
    return Money::parse(QString(s).remove(u'.').replace(u',', u'.'));
}

// Finds the label anywhere in the line, in any letter case. From "Izvod br.: 12   Datum: 5.3.2024"
// the first label gives 12 and the second 5.3.2024. Empty text means the label is missing or has
// nothing behind it.
QString vrijednost(const QString& linija, const QString& oznaka)
{
    const int i = linija.indexOf(oznaka, 0, Qt::CaseInsensitive);
    if (i < 0)
        return QString();
    // The value runs to the next gap of two blanks, when another label follows.
    QString v = linija.mid(i + oznaka.size()).trimmed();
    const int g = v.indexOf(QRegularExpression(QStringLiteral("\\s{2,}|\\t")));
    // The text is already trimmed, so a gap cannot be at 0; -1 means there is none and the whole
    // rest is the value.
    return g > 0 ? v.left(g) : v;
}

QString iznosXml(const Money& m)
{
    return m.rounded(2, Rounding::HalfEven).toString(2);
}

void bloka(const QTextBlock& b, QStringList& linije)
{
    linije << b.text();
}

// Walks the document in reading order, goes down into plain frames and makes one line of each
// table row.
void okvir(QTextFrame* f, QStringList& linije)
{
    for (QTextFrame::iterator it = f->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* dijete = it.currentFrame()) {
            if (auto* t = qobject_cast<QTextTable*>(dijete)) {
                for (int r = 0; r < t->rows(); ++r) {
                    QStringList celije;
                    for (int c = 0; c < t->columns(); ++c) {
                        // A merged cell is returned for each position it covers, so its text
                        // repeats and the row keeps its full number of columns.
                        const QTextTableCell cel = t->cellAt(r, c);
                        QStringList u;
                        for (QTextFrame::iterator ci = cel.begin(); !ci.atEnd(); ++ci)
                            if (ci.currentBlock().isValid())
                                u << ci.currentBlock().text().trimmed();
                        // Paragraphs of one cell are joined by a blank, since a line break would
                        // tear the item apart. An empty cell still adds an empty part and so keeps
                        // its tab.
                        celije << u.join(u' ');
                    }
                    linije << celije.join(u'\t');
                }
            } else {
                okvir(dijete, linije);
            }
        } else if (it.currentBlock().isValid()) {
            bloka(it.currentBlock(), linije);
        }
    }
}

} // namespace

// Returns a reference, so a caller can put another search in place for the whole program. The
// default gives empty text when pdftotext is not on the executable path.
std::function<QString()>& nadjiKonverterFn()
{
    static std::function<QString()> f = [] { return QStandardPaths::findExecutable(QStringLiteral("pdftotext")); };
    return f;
}

QString NadjiKonverter()
{
    // Empty text means there is no converter. The test also covers a function that was set to
    // nothing, because calling an empty std::function throws.
    return nadjiKonverterFn() ? nadjiKonverterFn()() : QString();
}

QString OpisKonvertera()
{
    return QStringLiteral("Nedostaje program pdftotext (paket poppler-utils).");
}

// ok and xml are set only at the very end; each earlier return leaves a reason in razlog.
PretvoreniIzvod IzvodIzTeksta(const QString& tekst)
{
    PretvoreniIzvod p;
    // pdftotext ends a page with a form feed, so that becomes a line end. The row numbers in
    // messages count the lines as split here.
    const QStringList linije = QString(tekst).replace(u'\r', QString()).replace(u'\f', u'\n').split(u'\n');
    QString racun, broj, pib, vlasnik;
    QDate datum;
    std::optional<Money> prStanje, novoStanje;
    // Stays -1 until the column headings are found. The search for labels stops there, so a label
    // inside an item's text cannot pass for a header value.
    int zaglavlje = -1;
    static const QRegularExpression naslovi(
        QStringLiteral("^\\s*Datum\\s+Ra[čc]un\\s+Naziv\\s+Svrha\\s+Isplata\\s+Uplata\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    for (int i = 0; i < linije.size() && zaglavlje < 0; ++i) {
        const QString& l = linije[i];
        if (naslovi.match(QString(l).replace(u'\t', u' ')).hasMatch()) {
            zaglavlje = i;
            break;
        }
        // The first value that is not empty wins, so a repeated label further down changes
        // nothing.
        if (QString v = vrijednost(l, QStringLiteral("Račun:")); !v.isEmpty() && racun.isEmpty())
            racun = v;
        if (QString v = vrijednost(l, QStringLiteral("Izvod br.:")); !v.isEmpty() && broj.isEmpty())
            broj = v;
        // For a balance the first value that parses wins: text that is no amount leaves the
        // optional empty, and a later line can still fill it. The date works the same way.
        if (QString v = vrijednost(l, QStringLiteral("Prethodno stanje:")); !v.isEmpty() && !prStanje)
            prStanje = iznosTeksta(v);
        if (QString v = vrijednost(l, QStringLiteral("Novo stanje:")); !v.isEmpty() && !novoStanje)
            novoStanje = iznosTeksta(v);
        if (QString v = vrijednost(l, QStringLiteral("PIB:")); !v.isEmpty() && pib.isEmpty())
            pib = v;
        if (QString v = vrijednost(l, QStringLiteral("Vlasnik:")); !v.isEmpty() && vlasnik.isEmpty())
            vlasnik = v;
        // The search ignores case, so a line such as "Stanje na datum: 1.3.2024" would otherwise
        // give its date to the statement.
        if (!l.contains(QStringLiteral("stanje"), Qt::CaseInsensitive))
            if (QString v = vrijednost(l, QStringLiteral("Datum:")); !v.isEmpty() && !datum.isValid())
                datum = datumTeksta(v);
    }
    if (zaglavlje < 0) {
        p.razlog = QStringLiteral("u dokumentu nema zaglavlja kolona stavki (Datum, Račun, Naziv, Svrha, Isplata, "
                                  "Uplata), pa to nije izvod");
        return p;
    }
    // Set before the checks that follow, so a caller can tell a statement with a bad header or
    // item from a document that is no statement at all.
    p.izvod = true;
    // An account written 123-0000000012345-67 leaves 3 + 13 + 2 = 18 digits. Comparing the codes
    // admits only 0 to 9, where QChar::isDigit would also accept digits of other scripts.
    const QString cifreRacuna = QString(racun).remove(u'-').remove(u' ');
    if (cifreRacuna.size() != 18 || !std::all_of(cifreRacuna.begin(), cifreRacuna.end(), [](QChar c) {
            return c.unicode() >= '0' && c.unicode() <= '9';
        })) {
        p.razlog = QStringLiteral("nema ispravnog računa izvoda (red „Račun:”)");
        return p;
    }
    if (!CijeliBroj(broj)) {
        p.razlog = QStringLiteral("nema broja izvoda (red „Izvod br.:”)");
        return p;
    }
    if (!datum.isValid()) {
        p.razlog = QStringLiteral("nema datuma izvoda (red „Datum:”)");
        return p;
    }
    if (!prStanje || !novoStanje) {
        p.razlog = QStringLiteral("nema prethodnog ili novog stanja (redovi „Prethodno stanje:” i „Novo stanje:”)");
        return p;
    }
    // p.pib gets the digits alone, while the PID element below keeps the number as the document
    // writes it.
    p.pib = SamoCifre(pib);

    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("izvod"));
    w.writeStartElement(QStringLiteral("stmtrs"));
    w.writeTextElement(QStringLiteral("stmtnumber"), broj.trimmed());
    w.writeTextElement(QStringLiteral("acctid"), cifreRacuna);
    // availbal holds the new balance with the statement's date, and ledgerbal the previous
    // balance.
    w.writeStartElement(QStringLiteral("availbal"));
    w.writeTextElement(QStringLiteral("dtasof"), datum.toString(Qt::ISODate));
    w.writeTextElement(QStringLiteral("balamt"), iznosXml(*novoStanje));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("ledgerbal"));
    w.writeTextElement(QStringLiteral("balamt"), iznosXml(*prStanje));
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("extension"));
    if (!pib.isEmpty())
        w.writeTextElement(QStringLiteral("PID"), pib.trimmed());
    if (!vlasnik.isEmpty())
        w.writeTextElement(QStringLiteral("companyname"), vlasnik.trimmed());
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("trnlist"));
    // The single tab has to come first in the pattern: two tabs around an empty cell then count as
    // two separators, where \s{2,} would swallow both and lose a column.
    static const QRegularExpression razmak(QStringLiteral("\\t|\\s{2,}"));
    static const QRegularExpression pocetakDatuma(QStringLiteral("^\\s*\\d{1,2}([./])\\d{1,2}\\1\\d{4}(\\s|$)"));
    ZbirStavki zbir;
    for (int i = zaglavlje + 1; i < linije.size(); ++i) {
        const QString& l = linije[i];
        // An item is known by the full date at its start; other lines below the headings are
        // passed over without a message.
        if (!pocetakDatuma.match(l).hasMatch())
            continue;
        const QStringList c = l.trimmed().split(razmak);
        // The line and the reason go into one arg call, which fills both places in a single pass.
        // In chained calls a "%3" inside the statement's own text would be taken for a
        // placeholder.
        const auto los = [&](const QString& zasto) {
            p.razlog = QStringLiteral("red %1 („%2”): %3").arg(i + 1).arg(l.trimmed(), zasto);
            return p;
        };
        // In text from a PDF an empty column is only a wider gap, so the row yields five parts and
        // is refused instead of being read with shifted columns.
        if (c.size() != 6)
            return los(QStringLiteral("stavka nema šest kolona"));
        const QDate d = datumTeksta(c[0]);
        const std::optional<Money> isplata = iznosTeksta(c[4]);
        const std::optional<Money> uplata = iznosTeksta(c[5]);
        if (!d.isValid())
            return los(QStringLiteral("datum nije ispravan"));
        if (!isplata || !uplata)
            return los(QStringLiteral("iznos nije ispravan"));
        // trnamt holds one amount and benefit its direction, so one side must be zero. With 0,00
        // on both sides the item is written as a credit of zero.
        if (!isplata->isZero() && !uplata->isZero())
            return los(QStringLiteral("stavka ima i isplatu i uplatu"));
        zbir.dodaj(*uplata, *isplata, !isplata->isZero());
        w.writeStartElement(QStringLiteral("stmttrn"));
        w.writeTextElement(QStringLiteral("benefit"), isplata->isZero() ? QStringLiteral("credit")
                                                                         : QStringLiteral("debit"));
        w.writeTextElement(QStringLiteral("trnamt"), iznosXml(isplata->isZero() ? *uplata : *isplata));
        w.writeTextElement(QStringLiteral("dtavail"), d.toString(Qt::ISODate));
        w.writeStartElement(QStringLiteral("payeeinfo"));
        w.writeTextElement(QStringLiteral("name"), c[2]);
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("payeeaccountinfo"));
        w.writeTextElement(QStringLiteral("acctid"), c[1]);
        w.writeEndElement();
        w.writeTextElement(QStringLiteral("purpose"), c[3]);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    // A line missed, cut or given twice shows in the balance: a statement
    // whose lines do not give its closing balance to the cent is not read
    // whole.
    BrojkeZaglavlja brojke;
    // Only the two balances are filled in, since no counts or turnovers are read from the text.
    // From 100,00 with 50,00 paid in and 30,00 paid out, the new balance has to be 120,00.
    brojke.prStanje = *prStanje;
    brojke.stanje = *novoStanje;
    p.razlog = RazlikaZaglavljaIStavki(brojke, zbir);
    if (!p.razlog.isEmpty())
        return p;
    p.xml = xml;
    p.ok = true;
    return p;
}

QString TekstIzHtm(const QByteArray& html)
{
    // A bank's page saved in the Central European code page reads as such;
    // valid UTF-8 as UTF-8.
    QTextDocument d;
    // setHtml takes text and not bytes, so the decoding has to be done before it.
    d.setHtml(decodeLegacyText(html));
    QStringList linije;
    okvir(d.rootFrame(), linije);
    return linije.join(u'\n');
}

// Both pointers may be null. They are written only on failure, so a caller must give nijePokrenut
// a starting value.
QString TekstIzPdf(const QString& konverter, const QString& pdf, QString* razlog, bool* nijePokrenut)
{
    // The directory and the converted text are removed when dir goes out of scope, so the file is
    // read before the return.
    QTemporaryDir dir;
    const QString izlaz = dir.filePath(QStringLiteral("izvod.txt"));
    shell::RunRequest r;
    r.program = konverter;
    // -layout keeps the columns apart by runs of blanks, without which the items could not be
    // split; -enc UTF-8 matches the fromUtf8 below.
    r.arguments = {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, izlaz};
    const int kod = shell::runAndWait(r);
    QFile f(izlaz);
    // A zero exit code is not enough: the output must also open. In that case the message shows
    // code 0 and nijePokrenut becomes false, as only -1 means the program did not start or finish.
    if (kod != 0 || !f.open(QIODevice::ReadOnly)) {
        if (razlog)
            *razlog = kod == -1 ? QStringLiteral("program %1 se nije pokrenuo ili nije završio rad").arg(konverter)
                                : QStringLiteral("PDF nije pročitan (pdftotext, kod %1)").arg(kod);
        if (nijePokrenut)
            *nijePokrenut = kod == -1;
        return QString();
    }
    return QString::fromUtf8(f.readAll());
}

// The extension alone decides, in any letter case, and whatever is not pdf is read as HTML. Empty
// text can also come from a document without text, so the reason in razlog is what marks a
// failure.
QString TekstDokumenta(const QString& konverter, const QString& fajl, QString* razlog, bool* nijePokrenut)
{
    const QString ext = QFileInfo(fajl).suffix().toLower();
    if (ext == QLatin1String("pdf"))
        return TekstIzPdf(konverter, fajl, razlog, nijePokrenut);
    QFile f(fajl);
    if (!f.open(QIODevice::ReadOnly)) {
        if (razlog)
            *razlog = QStringLiteral("fajl se ne može pročitati");
        return QString();
    }
    return TekstIzHtm(f.readAll());
}

QString ImeXmlIzvoda(const QString& izvor, const QString& pib)
{
    // Drops the folder and only the last extension: "izvod.05.pdf" with PIB 123 gives
    // "izvod.05_PIB123.xml".
    return QFileInfo(izvor).completeBaseName()
           + (pib.isEmpty() ? QStringLiteral("_PIBnepoznat.xml") : QStringLiteral("_PIB") + pib + QStringLiteral(".xml"));
}

} // namespace vrk::banking
