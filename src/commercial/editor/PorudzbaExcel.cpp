/*
 * Writes an order and its lines onto a spreadsheet sheet. dokumentNaList gathers the header texts,
 * takes the header from a template file or draws one when that fails, then writes the lines,
 * closes the grid and puts place and date below. OblikLista carries what differs between the
 * forms, and oblikLista fills it for an order. Columns are read through kolona, so a record
 * without one leaves a gap instead of failing. The lines recordset is walked from its first record
 * and is left at its end.
 */
#include "commercial/editor/PorudzbaExcel.h"

#include "core/session/AppState.h"
#include "db/Formatiranje.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "ui/export/PredlozakZaglavlja.h"
#include "ui/export/XlsxRadniList.h"

#include <QtCore/QFileInfo>
#include <cmath>
#include <optional>

namespace vrk::commercial {

namespace {

using namespace vrk::izvoz;

// Column numbers count from 1, so A is 1 and G is 7. Headings stand in row 10 and the lines follow
// from row 11.
constexpr int kA = 1, kD = 4, kG = 7;
constexpr int kRedNaslova = 10;

// A column the record does not have is no value at all: what it feeds is
// left out, a guard on it counts as false.
std::optional<QVariant> kolona(const ado::Recordset& rs, const char* ime)
{
    // A column that exists but is null still gives a filled optional; poljaPredloska and nacrtaj
    // rely on telling that apart from a missing column.
    const QString i = QString::fromLatin1(ime);
    if (!rs.fields().contains(i))
        return std::nullopt;
    return rs.value(i);
}

QString tekst(const std::optional<QVariant>& v)
{
    return v ? MojModul::NzTekst(*v) : QString();
}

QString bezRepa(QString s)
{
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

bool neprazno(const std::optional<QVariant>& v)
{
    return v && !MojModul::NzTekst(*v).isEmpty();
}

// Header texts ready for drawing. An empty one means its source was missing or empty, or, for
// `opis`, that the form goes by partner.
struct Tekstovi
{
    QString naslov, kupac, adresa, opis;
};

Tekstovi tekstovi(const OblikLista& o, const ado::Recordset& z)
{
    Tekstovi t;
    if (o.poPartneru) {
        if (const auto d = kolona(z, "Dokument"))
            t.naslov = QStringLiteral("Porudžba br. ") + MojModul::NzTekst(*d);
        // Both columns must exist or the text stays empty. Partner 15 with "Alfa  " gives "15
        // Alfa".
        const auto partner = kolona(z, "Partner"), naziv = kolona(z, "NazivFirme");
        if (partner && naziv)
            t.kupac = MojModul::NzTekst(*partner) + u' ' + bezRepa(MojModul::NzTekst(*naziv));
        // Only trailing spaces go: a town "Bor" with an empty street gives "Bor -".
        const auto mesto = kolona(z, "Mesto"), ulica = kolona(z, "Ulica");
        if (mesto && ulica)
            t.adresa = bezRepa(MojModul::NzTekst(*mesto) + QStringLiteral(" - ") + MojModul::NzTekst(*ulica));
    } else {
        t.naslov = tekst(kolona(z, "Naslov"));
        t.kupac = bezRepa(tekst(kolona(z, "firma")));
        t.adresa = bezRepa(tekst(kolona(z, "Adresa")));
        t.opis = tekst(kolona(z, "Opis"));
    }
    return t;
}

// The template's names get the column values as they are held.
QList<PoljePredloska> poljaPredloska(const OblikLista& o, const ado::Recordset& z, const Tekstovi& t)
{
    QList<PoljePredloska> polja;
    auto dodaj = [&](const char* ime, const char* izvor) {
        const auto k = kolona(z, izvor);
        if (neprazno(k))
            polja << PoljePredloska{QString::fromLatin1(ime), *k};
    };
    if (o.poPartneru) {
        polja << PoljePredloska{QStringLiteral("naslov"), QStringLiteral("Porudžba")};
        dodaj("firma", "NazivFirme");
        dodaj("adresa", "Ulica");
    } else {
        const auto naslov = kolona(z, "Naslov");
        // Three cases: a filled title is passed on; an empty one adds no field; a missing column
        // adds the name with an empty value, but only under bezKolonaPrazno.
        if (neprazno(naslov))
            polja << PoljePredloska{QStringLiteral("naslov"), t.naslov};
        else if (!naslov && o.bezKolonaPrazno)
            polja << PoljePredloska{QStringLiteral("naslov"), QVariant()};
        dodaj("firma", "firma");
        dodaj("adresa", "Adresa");
        dodaj("opis", "Opis");
    }
    return polja;
}

void nacrtaj(XlsxRadniList& l, const OblikLista& o, const ado::Recordset& z, const Tekstovi& t)
{
    const app::AppState& s = app::appState();
    NacrtanoZaglavlje n;
    n.poslednjaKolona = kG;
    // The customer stands between two heavy rules on the right half.
    n.prvaKolonaOkvira = kD;
    n.firma = s.NazivFirme;
    n.adresaFirme = s.MestoFirme + u',' + s.AdresaFirme;
    n.kupac = t.kupac;
    n.adresaKupca = t.adresa;
    n.naslov = t.naslov;
    n.red7 = QStringLiteral("Broj: ") + tekst(kolona(z, "Dokument")) + QStringLiteral(" datum:")
             + MojModul::FormatDatum(kolona(z, "Datum").value_or(QVariant()));
    // Without this switch the note is not handed to the drawing, even if the record has one.
    if (o.opis)
        n.opis = t.opis;
    nacrtajZaglavlje(l, n);
    // A header without the note column still gets the note's row laid out.
    if (o.opis && o.bezKolonaPrazno && !kolona(z, "Opis")) {
        XlsxStil prelom;
        prelom.prelom = true;
        l.stil({8, kA, 8, kG}, prelom);
        l.spoji({8, kA, 8, kG});
    }
}

// The item code with at least `cifara` digits where it is a number, a text
// either way so the zeros stay; anything else as it is.
QVariant sifraArtikla(const QVariant& v, int cifara)
{
    // With 8 digits "1234" becomes "00001234", a nine-digit code stays whole, "A12" is returned
    // unchanged and an empty code gives an empty value.
    if (MojModul::JePrazno(v))
        return {};
    bool ok = false;
    const double d = MojModul::NzTekst(v).trimmed().toDouble(&ok);
    if (!ok)
        return v;
    // Decimals are rounded to a whole number. The zeros are added to the absolute value, so with 6
    // digits -12 becomes "-000012" and not zeros before the minus.
    const qint64 n = std::llround(d);
    const QString broj = QString::number(std::llabs(n)).rightJustified(cifara, u'0');
    return n < 0 ? QStringLiteral("-") + broj : broj;
}

// The lines from row 11 on; the row below the last line back.
int upisiStavke(XlsxRadniList& l, const OblikLista& o, ado::Recordset* stavke)
{
    const QStringList naslovi{QStringLiteral("Artikal"), QStringLiteral("Sifra"), QStringLiteral("Barkod"),
                              QStringLiteral("Naziv Artikla"), QStringLiteral("Jm"), QStringLiteral("Kolicina")};
    for (int k = 0; k < naslovi.size(); ++k)
        l.upisi(kRedNaslova, k + 1, naslovi.at(k));
    if (o.paketi)
        l.upisi(kRedNaslova, kG, QStringLiteral("#Pak"));
    // Without an open recordset row 11 comes back, and the grid closes right under the headings.
    int red = kRedNaslova + 1;
    if (!stavke || !stavke->isOpen())
        return red;
    // "@" is the spreadsheet's text format; it keeps leading zeros and long codes from being shown
    // as numbers.
    XlsxStil kodTekst;
    kodTekst.format = QStringLiteral("@");
    // Held in a variable for the whole loop, because constData points into it; a pointer into a
    // temporary would dangle.
    const QByteArray kolicina = o.kolicina.toLatin1();
    // The row advances with the record, so a line with missing columns still takes up its own row.
    for (stavke->moveFirst(); !stavke->eof(); stavke->moveNext(), ++red) {
        if (const auto a = kolona(*stavke, "Artikal")) {
            l.stil(Opseg::celija(red, 1), kodTekst);
            l.upisi(red, 1, sifraArtikla(*a, o.cifreArtikla));
        }
        if (const auto s = kolona(*stavke, "Sifra"))
            l.upisi(red, 2, kaoBroj(*s));
        if (const auto b = kolona(*stavke, "Barkod")) {
            l.stil(Opseg::celija(red, 3), kodTekst);
            // The dash is added to each barcode, an empty one included: "8600123" is written as
            // "8600123-".
            l.upisi(red, 3, MojModul::NzTekst(*b) + u'-');
        }
        if (const auto n = kolona(*stavke, "Naziv"))
            l.upisi(red, 4, bezRepa(MojModul::NzTekst(*n)));
        if (const auto j = kolona(*stavke, "Jm"))
            l.upisi(red, 5, *j);
        if (const auto k = kolona(*stavke, kolicina.constData()))
            l.upisi(red, 6, kaoBroj(*k));
        if (o.paketi)
            if (const auto p = kolona(*stavke, "Paketa"))
                l.upisi(red, kG, kaoBroj(*p));
    }
    return red;
}

} // namespace

OblikLista oblikLista(Vrsta v)
{
    OblikLista o;
    // Only W goes by partner, with six-digit codes and the quantity from "Poruceno"; only P has
    // the pack column and the note. bezKolonaPrazno is not set here and keeps its default.
    o.poPartneru = v == Vrsta::W;
    o.cifreArtikla = v == Vrsta::W ? 6 : 8;
    o.kolicina = v == Vrsta::W ? QStringLiteral("Poruceno") : QStringLiteral("Kolicina");
    o.paketi = v == Vrsta::P;
    o.opis = v == Vrsta::P;
    return o;
}

void porudzbaNaList(XlsxRadniList& l, Vrsta v, const ado::Recordset& z, ado::Recordset* stavke,
                    const QString& predlozak, const QString& izvor)
{
    dokumentNaList(l, oblikLista(v), z, stavke, predlozak, izvor);
}

void dokumentNaList(XlsxRadniList& l, const OblikLista& o, const ado::Recordset& z, ado::Recordset* stavke,
                    const QString& predlozak, const QString& izvor)
{
    const Tekstovi t = tekstovi(o, z);
    // The header is drawn when the template does not exist or preuzmiZaglavlje answers false. The
    // texts are made beforehand because both ways use them.
    if (!QFileInfo::exists(predlozak) || !preuzmiZaglavlje(l, predlozak, poljaPredloska(o, z, t), izvor))
        nacrtaj(l, o, z, t);

    // Three lines fill rows 11 to 13, so `e` is 14 and place and date land in row 16.
    const int e = upisiStavke(l, o, stavke);   // the empty row closing the grid
    // Fitted after the lines are in, as the widths depend on the contents; A, E and F are not
    // fitted here.
    l.prilagodiSirine(2, kD);
    l.prilagodiSirine(kG, kG);
    l.mreza({kRedNaslova, kA, e, kG}, Linija::Tanka);
    // Drawn after the thin grid, so that the medium line replaces the top edge of the closing row.
    l.linija({e, kA, e, kG}, Ivica::Gornja, Linija::Srednja);
    l.upisi(e + 2, kA, app::appState().MestoFirme + u','
                           + MojModul::FormatDatum(kolona(z, "Datum").value_or(QVariant())));
}

} // namespace vrk::commercial
