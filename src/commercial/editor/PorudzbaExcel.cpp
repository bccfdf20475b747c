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

constexpr int kA = 1, kD = 4, kG = 7;
constexpr int kRedNaslova = 10;

// A column the record does not have is no value at all: what it feeds is
// left out, a guard on it counts as false.
std::optional<QVariant> kolona(const ado::Recordset& rs, const char* ime)
{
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

struct Tekstovi
{
    QString naslov, kupac, adresa, opis;
};

Tekstovi tekstovi(Vrsta v, const ado::Recordset& z)
{
    Tekstovi t;
    if (v == Vrsta::W) {
        if (const auto d = kolona(z, "Dokument"))
            t.naslov = QStringLiteral("Porudžba br. ") + MojModul::NzTekst(*d);
        const auto partner = kolona(z, "Partner"), naziv = kolona(z, "NazivFirme");
        if (partner && naziv)
            t.kupac = MojModul::NzTekst(*partner) + u' ' + bezRepa(MojModul::NzTekst(*naziv));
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
QList<PoljePredloska> poljaPredloska(Vrsta v, const ado::Recordset& z, const Tekstovi& t)
{
    QList<PoljePredloska> polja;
    auto dodaj = [&](const char* ime, const char* izvor) {
        const auto k = kolona(z, izvor);
        if (neprazno(k))
            polja << PoljePredloska{QString::fromLatin1(ime), *k};
    };
    if (v == Vrsta::W) {
        polja << PoljePredloska{QStringLiteral("naslov"), QStringLiteral("Porudžba")};
        dodaj("firma", "NazivFirme");
        dodaj("adresa", "Ulica");
    } else {
        if (neprazno(kolona(z, "Naslov")))
            polja << PoljePredloska{QStringLiteral("naslov"), t.naslov};
        dodaj("firma", "firma");
        dodaj("adresa", "Adresa");
        dodaj("opis", "Opis");
    }
    return polja;
}

void nacrtajZaglavlje(XlsxRadniList& l, Vrsta v, const ado::Recordset& z, const Tekstovi& t)
{
    const app::AppState& s = app::appState();
    l.spoji({1, kA, 1, kG});
    l.upisi(1, kA, s.NazivFirme);
    XlsxStil firma;
    firma.velicina = 24;
    firma.bold = true;
    l.stil({1, kA, 1, kG}, firma);
    l.spoji({2, kA, 2, kG});
    l.upisi(2, kA, s.MestoFirme + u',' + s.AdresaFirme);

    XlsxStil kupac;
    kupac.horizontalno = Horizontalno::Desno;
    kupac.vertikalno = Vertikalno::Dole;
    kupac.prelom = false;
    kupac.font = QStringLiteral("Arial");
    kupac.velicina = 12;
    kupac.bold = true;
    l.stil({4, kA, 4, kG}, kupac);
    l.spoji({4, kA, 4, kG});
    l.upisi(4, kA, t.kupac);
    kupac.velicina = 10;
    kupac.bold = false;
    l.stil({5, kA, 5, kG}, kupac);
    l.spoji({5, kA, 5, kG});
    l.upisi(5, kA, t.adresa);
    // The customer stands between two heavy rules on the right half.
    l.linija({4, kD, 5, kG}, Ivica::Gornja, Linija::Srednja);
    l.linija({4, kD, 5, kG}, Ivica::Donja, Linija::Srednja);

    if (!t.naslov.isEmpty()) {
        l.upisi(6, kA, t.naslov);
        XlsxStil veliko;
        veliko.velicina = 18;
        l.stil(Opseg::celija(6, kA), veliko);
    }
    l.upisi(7, kA, QStringLiteral("Broj: ") + tekst(kolona(z, "Dokument")) + QStringLiteral(" datum:")
                       + MojModul::FormatDatum(kolona(z, "Datum").value_or(QVariant())));
    if (v == Vrsta::P && !t.opis.isEmpty()) {
        l.upisi(8, kA, t.opis);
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
    if (MojModul::JePrazno(v))
        return {};
    bool ok = false;
    const double d = MojModul::NzTekst(v).trimmed().toDouble(&ok);
    if (!ok)
        return v;
    const qint64 n = std::llround(d);
    const QString broj = QString::number(std::llabs(n)).rightJustified(cifara, u'0');
    return n < 0 ? QStringLiteral("-") + broj : broj;
}

// The lines from row 11 on; the row below the last line back.
int upisiStavke(XlsxRadniList& l, Vrsta v, ado::Recordset* stavke)
{
    const QStringList naslovi{QStringLiteral("Artikal"), QStringLiteral("Sifra"), QStringLiteral("Barkod"),
                              QStringLiteral("Naziv Artikla"), QStringLiteral("Jm"), QStringLiteral("Kolicina")};
    for (int k = 0; k < naslovi.size(); ++k)
        l.upisi(kRedNaslova, k + 1, naslovi.at(k));
    if (v == Vrsta::P)
        l.upisi(kRedNaslova, kG, QStringLiteral("#Pak"));
    int red = kRedNaslova + 1;
    if (!stavke || !stavke->isOpen())
        return red;
    XlsxStil kodTekst;
    kodTekst.format = QStringLiteral("@");
    const char* kolicina = v == Vrsta::W ? "Poruceno" : "Kolicina";
    for (stavke->moveFirst(); !stavke->eof(); stavke->moveNext(), ++red) {
        if (const auto a = kolona(*stavke, "Artikal")) {
            l.stil(Opseg::celija(red, 1), kodTekst);
            l.upisi(red, 1, sifraArtikla(*a, v == Vrsta::W ? 6 : 8));
        }
        if (const auto s = kolona(*stavke, "Sifra"))
            l.upisi(red, 2, kaoBroj(*s));
        if (const auto b = kolona(*stavke, "Barkod")) {
            l.stil(Opseg::celija(red, 3), kodTekst);
            l.upisi(red, 3, MojModul::NzTekst(*b) + u'-');
        }
        if (const auto n = kolona(*stavke, "Naziv"))
            l.upisi(red, 4, bezRepa(MojModul::NzTekst(*n)));
        if (const auto j = kolona(*stavke, "Jm"))
            l.upisi(red, 5, *j);
        if (const auto k = kolona(*stavke, kolicina))
            l.upisi(red, 6, kaoBroj(*k));
        if (v == Vrsta::P)
            if (const auto p = kolona(*stavke, "Paketa"))
                l.upisi(red, kG, kaoBroj(*p));
    }
    return red;
}

} // namespace

void porudzbaNaList(XlsxRadniList& l, Vrsta v, const ado::Recordset& z, ado::Recordset* stavke,
                    const QString& predlozak, const QString& izvor)
{
    const Tekstovi t = tekstovi(v, z);
    if (!QFileInfo::exists(predlozak) || !preuzmiZaglavlje(l, predlozak, poljaPredloska(v, z, t), izvor))
        nacrtajZaglavlje(l, v, z, t);

    const int e = upisiStavke(l, v, stavke);   // the empty row closing the grid
    l.prilagodiSirine(2, kD);
    l.prilagodiSirine(kG, kG);
    l.mreza({kRedNaslova, kA, e, kG}, Linija::Tanka);
    l.linija({e, kA, e, kG}, Ivica::Gornja, Linija::Srednja);
    l.upisi(e + 2, kA, app::appState().MestoFirme + u','
                           + MojModul::FormatDatum(kolona(z, "Datum").value_or(QVariant())));
}

} // namespace vrk::commercial
