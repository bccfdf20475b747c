#pragma once
// A worksheet laid out the way one lays out a sheet by hand: values into
// cells, then formats, merges and lines over ranges, each later setting
// overriding an earlier one on the cells it covers, and the page set-up.
// Nothing is written until zapisi(), which turns every cell's combined
// format into the workbook's formats, so a range may be formatted before or
// after its values are written.  Rows and columns count from 1 (A1 is 1, 1).

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <array>
#include <optional>
#include <vector>

namespace vrk::izvoz {

struct Opseg
{
    int red1 = 1, kol1 = 1, red2 = 1, kol2 = 1;
    static Opseg celija(int red, int kol) { return {red, kol, red, kol}; }
    bool sadrzi(int red, int kol) const { return red >= red1 && red <= red2 && kol >= kol1 && kol <= kol2; }
};

// "A", "K", "AA" for the column numbers 1, 11, 27.
QString slovaKolone(int kol);
// "K14" for 14, 11; "A10:K14" for the range.
QString adresa(int red, int kol);
QString adresa(const Opseg& o);
// "$B$3" or "b3" into 3, 2; false when it is no cell address.
bool celijaIzAdrese(const QString& tekst, int* red, int* kol);

enum class Horizontalno { Opste, Levo, Centar, Desno };
enum class Vertikalno { Dole, Centar, Gore };
enum class Linija { Nema, Tanka, Srednja };
enum class Ivica { Leva, Gornja, Donja, Desna, UnutraVertikalno, UnutraHorizontalno };

// Only what is set is applied; the rest of the cell's format stays.
struct XlsxStil
{
    std::optional<QString> font;
    std::optional<double> velicina;
    std::optional<bool> bold;
    std::optional<bool> prelom;          // wrap text
    std::optional<Horizontalno> horizontalno;
    std::optional<Vertikalno> vertikalno;
    std::optional<QString> format;       // number format: "@" text, "#,##0.00", ...
};

class XlsxRadniList
{
public:
    // A number (Money included) is a number, a date a date, anything else
    // text; a null value empties the cell.
    void upisi(int red, int kol, const QVariant& vrednost);
    QVariant vrednost(int red, int kol) const;

    void stil(const Opseg& o, const XlsxStil& s);
    // At least two cells; the value stays that of the top-left one.
    void spoji(const Opseg& o);
    // A line on one edge of the range, or between all its cells.
    void linija(const Opseg& o, Ivica ivica, Linija l);
    // The four edges and every inside border.
    void mreza(const Opseg& o, Linija l);

    // Width in characters of the default font.
    void sirinaKolone(int kol, double sirina);
    // Fits the widths to the longest value of each column (merged cells
    // left out, as a spreadsheet program does).
    void prilagodiSirine(int kol1, int kol2);

    // Margins in inches.
    void margine(double levo, double desno, double gore, double dole);
    void uklopiNaStrane(int sirina, int visina);
    void pejzaz(bool da = true) { m_pejzaz = da; }
    // Rows printed at the top of every page.
    void ponoviRedove(int prvi, int poslednji);
    // A workbook name for the range (a template's fields are found by them).
    void imenuj(const QString& ime, const Opseg& o);

    // Writes a workbook of this one sheet; false and *greska on failure.
    bool zapisi(const QString& putanja, QString* greska = nullptr) const;

    struct Celija
    {
        QVariant vrednost;
        XlsxStil stil;
        Linija ivice[4] = {Linija::Nema, Linija::Nema, Linija::Nema, Linija::Nema};   // left, top, bottom, right
    };

private:
    Celija& celija(int red, int kol);

    QMap<QPair<int, int>, Celija> m_celije;
    std::vector<Opseg> m_spojeno;
    QMap<int, double> m_sirine;
    std::optional<std::array<double, 4>> m_margine;
    int m_stranaSiroko = 0, m_stranaVisoko = 0;
    bool m_pejzaz = false;
    int m_ponoviOd = 0, m_ponoviDo = 0;
    QMap<QString, Opseg> m_imena;
};

} // namespace vrk::izvoz
