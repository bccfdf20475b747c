/*
 * Builds the text of a payment order and delivers it to a file, a device or a print queue.
 * linijeNaloga fetches the order's columns through a callback, places them by the layout numbers
 * in the local line builder and returns finished bytes. The caller opens an IzlazMatricnog, passes
 * it those bytes and closes it; for a queue nothing is sent before the close. The column numbers
 * rest on one key table, from which the standard layout is also filled.
 */
#include "banking/engine/MatricniVirman.h"

#include "db/Vrednosti.h"
#include "platform/core/LegacyText.h"
#include "platform/core/VbFormat.h"
#include "platform/shell/RunAndWait.h"

#include <QtCore/QDateTime>
#include <QtPrintSupport/QPrinterInfo>

namespace vrk::banking {

namespace {

using R = RasporedVirmana;
// The two values of a row can differ: Red331 is 46 when its key is missing but 53 in
// osnovniRaspored. Keep the row count equal to the array size, since a row left out would be
// zero-filled and osnovniRaspored would write through a null member pointer.
const KljucRasporeda kKljucevi[kBrojKljucevaRasporeda] = {
    {"Red31", 4, 4, 20, &R::Red31},           {"Red331", 46, 53, 28, &R::Red331},
    {"Red1331", 46, 53, 29, &R::Red1331},     {"Red537", 46, 48, 30, &R::Red537},
    {"Red541", 54, 53, 31, &R::Red541},       {"Red79", 4, 4, 22, &R::Red79},
    {"Red857", 72, 75, 32, &R::Red857},       {"RedIzn", 56, 53, 33, &R::RedIzn},
    {"Red1537", 46, 48, 35, &R::Red1537},     {"Red1840", 54, 55, 34, &R::Red1840},
    {"Red00", 4, 4, 23, &R::Red00},           {"RedPrvi", 0, 1, 39, &R::RedPrvi},
    {"RedZadnji", 2, 6, 40, &R::RedZadnji},   {"RedDatumVal", 49, 60, 38, &R::RedDatumVal},
};

// Lines built field by field: a field starts at its column; a line that
// already reaches the column is ended and the field goes one line down.
class Linije
{
public:
    // Columns count from 1, and smaller values are raised to 1. With 10 characters in the line and
    // column 53, 42 blanks are added and the text starts at position 53; a line of 52 characters
    // needs none, one of 53 is ended first.
    void polje(const QString& tekst, int kolona)
    {
        kolona = std::max(kolona, 1);
        if (m_red.size() >= kolona)
            kraj();
        m_red += QString(kolona - 1 - m_red.size(), u' ');
        m_red += tekst;
    }
    void tekst(const QString& t) { m_red += t; }
    void kraj()
    {
        // Encoding waits until the line ends, so columns are counted in characters. izlaz()
        // returns ended lines only; text after the last kraj() is not in it.
        m_izlaz += encodeCp1250(m_red);
        m_izlaz += "\r\n";
        m_red.clear();
    }
    QByteArray izlaz() const { return m_izlaz; }

private:
    QString m_red;
    QByteArray m_izlaz;
};

QString tekst(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

QString sirina(const QString& t, int n)
{
    return t.left(n).leftJustified(n, u' ');
}

QString datum(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    QDate d = v.toDate();
    if (!d.isValid())
        d = v.toDateTime().date();
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

std::function<ImenaStampaca()>& izvorImena()
{
    static std::function<ImenaStampaca()> f;
    return f;
}

} // namespace

const KljucRasporeda* kljuceviRasporeda()
{
    return kKljucevi;
}

RasporedVirmana osnovniRaspored()
{
    RasporedVirmana r;
    for (const KljucRasporeda& k : kKljucevi)
        r.*k.polje = k.osnovno;
    return r;
}

QByteArray sekvencaPodesavanja(bool epson, bool eject, bool bold)
{
    QByteArray s;
    if (!epson)
        return s;
    // The literals are split because C and E are hex digits: written together, they would be read
    // as part of the \x1b escape.
    if (eject)
        s += QByteArray("\x1b" "C\x18", 3);
    if (bold)
        s += QByteArray("\x1b" "P" "\x1b" "x0" "\x1b" "E");
    return s;
}

QByteArray linijeNaloga(const std::function<QVariant(const QString&)>& polje, const RasporedVirmana& r)
{
    auto t = [&](const char* kolona) { return tekst(polje(QLatin1String(kolona))); };
    Linije l;
    l.polje(t("Zr"), r.Red331);
    l.kraj();
    l.kraj();
    l.polje(t("vfirma"), r.Red31);
    l.kraj();
    const QString firma1 = t("vFirma1");
    // Without vFirma1 the seat moves up into this line and the next one gets a single blank, so
    // the order keeps its number of lines.
    l.polje(firma1.isEmpty() ? t("sediste") : firma1, r.Red79);
    l.polje(t("sifra21"), r.Red537);
    l.polje(t("sifra22"), r.Red541);
    l.kraj();
    if (firma1.isEmpty())
        l.tekst(QStringLiteral(" "));
    else
        l.polje(t("sediste"), r.Red79);
    l.kraj();
    l.kraj();
    const Money iznos = MojModul::NzIznos(polje(QStringLiteral("Iznos")));
    // A zero or negative amount leaves out both the amount and sifra1, but the line is still ended
    // so that the rest stays in place.
    if (iznos > Money()) {
        l.polje(u'=' + VbFormat::money(iznos, QStringLiteral("#,##0.00")) + u'=', r.RedIzn);
        l.polje(t("sifra1"), r.Red857);
    }
    l.kraj();
    // Cutting to 35 characters keeps room for fields further right: from column 4 the text ends at
    // position 38, well before column 53.
    l.polje(sirina(t("opis1"), 35), r.Red79);
    l.kraj();
    l.polje(sirina(t("opis2"), 35), r.Red00);
    // An empty field prints no text; it only pads the line with blanks up to the column.
    l.polje(QString(), r.RedIzn);
    l.kraj();
    l.polje(sirina(t("opis3"), 35), r.Red00);
    l.polje(sirina(t("ziro"), 20), r.Red1331);
    l.kraj();
    l.kraj();
    l.kraj();
    l.polje(sirina(t("naz1"), 35), r.Red00);
    l.polje(t("s_poziv1"), r.Red1537);
    l.polje(t("s_poziv2"), r.Red541);
    l.kraj();
    l.polje(t("naz2"), r.Red00);
    l.kraj();
    l.polje(t("mest1"), r.Red00);
    l.kraj();
    l.polje(datum(polje(QStringLiteral("DatValuta"))), r.RedDatumVal);
    l.kraj();
    l.kraj();
    QString mesto = t("mesto");
    while (mesto.endsWith(u' '))
        mesto.chop(1);
    l.polje(mesto + QStringLiteral(",  ") + datum(polje(QStringLiteral("dat_up"))), r.Red1840);
    l.kraj();
    return l.izlaz();
}

bool imaEpson(const QString& trenutni, const QStringList& instalirani)
{
    const QString e = QStringLiteral("EPSON");
    if (trenutni.toUpper().contains(e))
        return true;
    for (const QString& ime : instalirani)
        if (ime.toUpper().contains(e))
            return true;
    return false;
}

ImenaStampaca imenaStampaca()
{
    // An installed source wins; installing an empty function brings back the system's names.
    if (izvorImena())
        return izvorImena()();
    return {QPrinterInfo::defaultPrinterName(), QPrinterInfo::availablePrinterNames()};
}

void postaviImenaStampaca(std::function<ImenaStampaca()> izvor)
{
    izvorImena() = std::move(izvor);
}

// ---- targets -----------------------------------------------------------------------------------

IzlazMatricnog::IzlazMatricnog(Vrsta vrsta, QString cilj) : m_vrsta(vrsta), m_cilj(std::move(cilj)) {}

IzlazMatricnog::~IzlazMatricnog()
{
    // A queue job that was not closed with zatvori() is dropped here, not printed.
    if (m_otvoren && m_vrsta != Vrsta::Red)
        m_fajl.close();
}

std::unique_ptr<IzlazMatricnog> IzlazMatricnog::zaPort(const QString& podesavanje)
{
    const QString p = podesavanje.trimmed();
    if (p.isEmpty())
        return nullptr;
    return std::make_unique<IzlazMatricnog>(p.startsWith(u'/') ? Vrsta::Uredjaj : Vrsta::Red, p);
}

bool IzlazMatricnog::otvori()
{
    if (m_otvoren)
        zatvori();
    m_posao.clear();
    if (m_vrsta == Vrsta::Red) {
        // Opening a queue cannot fail; a wrong queue name shows only in the result of zatvori().
        m_otvoren = true;
        return true;
    }
    m_fajl.setFileName(m_cilj);
    // A device takes what comes; the file keeps the whole run.
    QIODevice::OpenMode mode = QIODevice::WriteOnly;
    // Only the first successful opening truncates the file. After a failed one m_prviPut stays
    // set, so the next attempt still starts the file afresh.
    if (m_vrsta == Vrsta::Fajl && m_prviPut)
        mode |= QIODevice::Truncate;
    else
        mode |= QIODevice::Append;
    if (!m_fajl.open(mode))
        return false;
    m_prviPut = false;
    m_otvoren = true;
    return true;
}

void IzlazMatricnog::pisi(const QByteArray& bajtovi)
{
    if (!m_otvoren)
        return;
    if (m_vrsta == Vrsta::Red)
        m_posao += bajtovi;
    else
        m_fajl.write(bajtovi);
}

bool IzlazMatricnog::zatvori()
{
    if (!m_otvoren)
        return true;
    m_otvoren = false;
    if (m_vrsta != Vrsta::Red) {
        // The error is read before close(), which can reset it; pisi() itself reports nothing.
        const bool ok = m_fajl.error() == QFileDevice::NoError;
        m_fajl.close();
        return ok;
    }
    // An empty job (nothing was marked) need not reach the queue.
    if (m_posao.isEmpty())
        return true;
    shell::RunRequest zahtev;
    zahtev.program = QStringLiteral("lp");
    zahtev.arguments = {QStringLiteral("-d"), m_cilj, QStringLiteral("-o"), QStringLiteral("raw")};
    zahtev.input = m_posao;
    // The job is forgotten whatever lp answers, so a failed one is not sent again with the next.
    m_posao.clear();
    return shell::runAndWait(zahtev) == 0;
}

} // namespace vrk::banking
