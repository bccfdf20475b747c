/*
 * Builds a batch of payment orders by parsing a skeleton, copying its first order once per row and
 * filling the copy by element name. The checks run before the first copy: the skeleton must parse,
 * its pattern must have room for the fields and each row must have a date, so a refusal returns a
 * reason and no XML. Elements whose name is not handled keep the pattern's content. The finished
 * tree is turned to bytes by the encoding the skeleton declares. A second function puts the
 * shipped skeleton into a folder.
 */
#include "banking/engine/IzvozNaloga.h"

#include "db/Vrednosti.h"
#include "db/ZiroRacun.h"
#include "platform/core/LegacyText.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QRegularExpression>
#include <QtXml/QDomDocument>

namespace vrk::banking {

namespace {

QString tekst(const QVariantMap& n, const char* kolona)
{
    // QVariantMap finds keys by exact case, so the map is walked to let "ziro" match a column
    // delivered as "Ziro". A missing column and a null both give an empty text.
    for (auto it = n.begin(); it != n.end(); ++it)
        if (it.key().compare(QLatin1String(kolona), Qt::CaseInsensitive) == 0)
            return it.value().isNull() || !it.value().isValid() ? QString() : it.value().toString();
    return QString();
}

QVariant vrednost(const QVariantMap& n, const char* kolona)
{
    // Same search, but the raw value is kept, so a null date stays null and datum can refuse it.
    for (auto it = n.begin(); it != n.end(); ++it)
        if (it.key().compare(QLatin1String(kolona), Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

// The node's whole content becomes the text.
void postavi(QDomNode cvor, const QString& t)
{
    // The child of an info element may be bare text; its value is then replaced directly, since a
    // text node takes no children.
    if (cvor.isText() || cvor.isCDATASection()) {
        cvor.setNodeValue(t);
        return;
    }
    while (!cvor.firstChild().isNull())
        cvor.removeChild(cvor.firstChild());
    if (!t.isEmpty())
        cvor.appendChild(cvor.ownerDocument().createTextNode(t));
}

// The child nodes an info element needs, in order.
bool imaDecu(const QDomNode& pattern, const char* ime, int potrebno)
{
    // An absent element passes. Only one that is present with too few children fails, because the
    // fill would then address a null node and the field would be lost.
    for (QDomNode c = pattern.firstChild(); !c.isNull(); c = c.nextSibling())
        if (c.nodeName() == QLatin1String(ime) && c.childNodes().count() < potrebno)
            return false;
    return true;
}

QDate datum(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QDate();
    QDate d = v.toDate();
    return d.isValid() ? d : v.toDateTime().date();
}

} // namespace

IzvozNaloga napraviIzvozNaloga(const QByteArray& sablon, const QString& sablonIme, const QList<QVariantMap>& nalozi)
{
    IzvozNaloga r;
    QDomDocument doc;
    QString poruka;
    int red = 0, kolona = 0;
    if (!doc.setContent(sablon, &poruka, &red, &kolona)) {
        r.greska = QStringLiteral("Šablon %1 nije ispravan (red %2, kolona %3: %4).")
                       .arg(sablonIme)
                       .arg(red)
                       .arg(kolona)
                       .arg(poruka);
        return r;
    }
    QDomElement koren = doc.documentElement();
    const QDomNode pattern = koren.firstChild();
    const struct
    {
        const char* ime;
        int deca;
    } info[] = {{"companyinfo", 2}, {"payeecompanyinfo", 2}, {"accountinfo", 1}, {"payeeaccountinfo", 1}};
    // The first child must be the order itself: a comment placed before it makes the skeleton
    // refused.
    bool ispravan = pattern.isElement();
    for (const auto& i : info)
        ispravan = ispravan && imaDecu(pattern, i.ime, i.deca);
    if (!ispravan) {
        r.greska = QStringLiteral("Šablon %1 nema nalog sa podacima o platiocu i primaocu (companyinfo, accountinfo, "
                                  "payeecompanyinfo, payeeaccountinfo).")
                       .arg(sablonIme);
        return r;
    }
    // All dates are checked before any order is copied, so one bad row stops the batch while broj
    // is still 0.
    for (const QVariantMap& n : nalozi) {
        if (!datum(vrednost(n, "dat_up")).isValid()) {
            r.greska = QStringLiteral("Virman ID %1 nema datum; izvoz naloga nije urađen.").arg(tekst(n, "ID"));
            return r;
        }
    }

    for (const QVariantMap& n : nalozi) {
        QDomNode kopija = pattern.cloneNode(true);
        const QString ziro = tekst(n, "ziro");
        const QString model = tekst(n, "s_poziv1");
        for (QDomNode c = kopija.firstChild(); !c.isNull(); c = c.nextSibling()) {
            const QString ime = c.nodeName();
            auto je = [&ime](const char* s) { return ime == QLatin1String(s); };
            if (je("companyinfo")) {
                postavi(c.childNodes().at(0), tekst(n, "vfirma"));
                postavi(c.childNodes().at(1), tekst(n, "sediste"));
            } else if (je("accountinfo")) {
                postavi(c.childNodes().at(0), MojModul::FormatirajZiroRacun(tekst(n, "Zr")));
            } else if (je("payeecompanyinfo")) {
                postavi(c.childNodes().at(0), tekst(n, "naz1"));
                postavi(c.childNodes().at(1), tekst(n, "mest1"));
            } else if (je("payeeaccountinfo")) {
                postavi(c.childNodes().at(0), MojModul::FormatirajZiroRacun(ziro));
            } else if (je("trntype")) {
                postavi(c, QStringLiteral("ibank.payment.pp3"));
            } else if (je("trnamt")) {
                // The client reads a point and two decimals.
                postavi(c, MojModul::NzIznos(vrednost(n, "Iznos")).toString(2));
            } else if (je("dtdue")) {
                postavi(c, datum(vrednost(n, "dat_up")).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00"));
            } else if (je("purpose")) {
                postavi(c, tekst(n, "opis1") + tekst(n, "opis2") + tekst(n, "opis3"));
            } else if (je("purposecode")) {
                postavi(c, tekst(n, "sifra1"));
            } else if (je("curdef")) {
                postavi(c, QStringLiteral("EUR"));
            } else if (je("refmodel")) {
                postavi(c, tekst(n, "sifra21"));
            } else if (je("refnumber")) {
                postavi(c, tekst(n, "sifra22"));
            } else if (je("payeerefmodel")) {
                postavi(c, model);
            } else if (je("payeerefnumber")) {
                postavi(c, tekst(n, "s_poziv2"));
            } else if (je("urgency")) {
                // Only an order to an account starting with 820- under model 18 is marked RTGS;
                // any other keeps the urgency text of the pattern.
                if (ziro.startsWith(QLatin1String("820-")) && model == QLatin1String("18"))
                    postavi(c, QStringLiteral("RTGS"));
            }
        }
        koren.appendChild(kopija);
        ++r.broj;
    }
    // The copies were appended at the end, so the pattern is still the first child and goes now.
    // With root children pattern and X and two orders, the result is X, order 1, order 2.
    koren.removeChild(koren.firstChild());

    // The skeleton's declared encoding is kept.
    const QString izlaz = doc.toString(2);
    QString kodiranje;
    const QDomNode prvi = doc.firstChild();
    // Qt's DOM hands over the XML declaration as a leading processing instruction whose data holds
    // the encoding. Without one kodiranje stays empty and UTF-8 is written, which is XML's
    // default.
    if (prvi.isProcessingInstruction()) {
        static const QRegularExpression re(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
        kodiranje = re.match(prvi.toProcessingInstruction().data()).captured(1).toLower();
    }
    if (kodiranje == QLatin1String("windows-1250"))
        r.xml = encodeCp1250(izlaz);
    else if (kodiranje == QLatin1String("iso-8859-1"))
        r.xml = izlaz.toLatin1();
    else
        r.xml = izlaz.toUtf8();
    return r;
}

bool instalirajSablonNaloga(const QString& folder)
{
    // A skeleton already there is left alone, so changes made to it survive.
    const QString cilj = QDir(folder).filePath(QStringLiteral("pmtorderrq.tmpl"));
    if (QFileInfo::exists(cilj))
        return true;
    QDir().mkpath(folder);
    QFile izvor(QStringLiteral(":/banking/pmtorderrq.tmpl"));
    QSaveFile f(cilj);
    // QSaveFile replaces the target only at commit, and the chain reaches commit only after both
    // files opened and the write succeeded, so a failure leaves no half-written skeleton.
    return izvor.open(QIODevice::ReadOnly) && f.open(QIODevice::WriteOnly) && f.write(izvor.readAll()) >= 0
           && f.commit();
}

} // namespace vrk::banking
