/*
 * Gives Qt's standard dialogs Serbian texts through Qt's translator mechanism.
 * postaviSrpskeDijaloge first tries a qtbase translation from Qt's own translations folder and,
 * when none can be loaded and installed, installs a PrevodilacDijaloga in its place. That
 * translator answers lookups from one table of English and Serbian pairs, shared by all its
 * instances. The application object must exist before the call, because it becomes the owner of
 * the installed translator.
 */
#include "platform/dialogs/SrpskiDijalozi.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>

namespace vrk {

namespace {

// Qt's texts of its standard dialogs, the same in every context they
// appear in; the program's own texts are Serbian already and never pass
// through a translation.
const QHash<QString, QString>& tekstovi()
{
    // Built at the first call and not changed afterwards, so the returned reference can be used
    // without copying the table.
    static const QHash<QString, QString> t = [] {
        // The lookup compares whole strings, so the English side must equal Qt's source text
        // exactly, ampersands and line breaks included. "&OK" and "OK" are therefore separate
        // keys, giving "&U redu" and "U redu". In the Serbian text & marks the shortcut letter,
        // and %1 must be kept for Qt to fill in.
        const char* parovi[][2] = {
            // Buttons of message, input and every other dialog.
            {"OK", "U redu"}, {"&OK", "&U redu"}, {"Cancel", "Otkaži"}, {"&Cancel", "&Otkaži"},
            {"Yes", "Da"}, {"&Yes", "&Da"}, {"No", "Ne"}, {"&No", "&Ne"}, {"Apply", "Primeni"},
            {"Close", "Zatvori"}, {"&Close", "&Zatvori"}, {"Open", "Otvori"}, {"&Open", "&Otvori"},
            {"Save", "Snimi"}, {"&Save", "&Snimi"}, {"Help", "Pomoć"}, {"Reset", "Vrati"},
            {"Abort", "Prekini"}, {"Retry", "Ponovi"}, {"Ignore", "Zanemari"}, {"Discard", "Odbaci"},
            {"Yes to &All", "Da za &sve"}, {"N&o to All", "N&e za sve"}, {"Save All", "Snimi sve"},
            {"Restore Defaults", "Podrazumevano"}, {"Show Details...", "Detalji..."},
            {"Hide Details...", "Sakrij detalje..."},
            // The file dialog.
            {"Look in:", "Traži u:"}, {"File &name:", "&Naziv fajla:"}, {"File name:", "Naziv fajla:"},
            {"Files of type:", "Vrsta fajlova:"}, {"&Choose", "&Izaberi"}, {"Save As", "Snimi kao"},
            {"Back", "Nazad"}, {"Forward", "Napred"}, {"Parent Directory", "Nadređeni folder"},
            {"Create New Folder", "Novi folder"}, {"List View", "Spisak"}, {"Detail View", "Detalji"},
            {"Directory:", "Folder:"}, {"Directories", "Folderi"}, {"All Files (*)", "Svi fajlovi (*)"},
            {"Name", "Naziv"}, {"Size", "Veličina"}, {"Type", "Vrsta"}, {"Kind", "Vrsta"},
            {"Date Modified", "Izmenjen"}, {"My Computer", "Računar"}, {"Computer", "Računar"},
            {"New Folder", "Novi folder"}, {"&New Folder", "&Novi folder"}, {"&Delete", "&Obriši"},
            {"&Rename", "&Preimenuj"}, {"Show &hidden files", "Prikaži &skrivene fajlove"},
            {"Recent Places", "Skorašnja mesta"}, {"File", "Fajl"}, {"File Folder", "Folder"},
            {"Folder", "Folder"}, {"Drive", "Disk"}, {"Unknown", "Nepoznato"},
            {"%1 already exists.\nDo you want to replace it?", "%1 već postoji.\nDa li želite da ga zamenite?"},
            // The font dialog.
            {"Select Font", "Izbor fonta"}, {"&Font", "&Font"}, {"Font st&yle", "&Stil fonta"},
            {"&Size", "&Veličina"}, {"Effects", "Efekti"}, {"Stri&keout", "&Precrtano"},
            {"&Underline", "P&odvučeno"}, {"Sample", "Primer"}, {"Wr&iting System", "&Pismo"},
            // The print and page dialogs.
            {"Print", "Štampa"}, {"&Print", "Š&tampaj"}, {"Printer", "Štampač"}, {"&Name:", "&Naziv:"},
            {"P&roperties", "&Osobine"}, {"Location:", "Lokacija:"}, {"Preview", "Pregled"},
            {"Type:", "Vrsta:"}, {"Output &file:", "Izlazni &fajl:"}, {"Print range", "Opseg štampe"},
            {"Print all", "Sve strane"}, {"Pages from", "Strane od"}, {"to", "do"}, {"Selection", "Izbor"},
            {"Current Page", "Tekuća strana"}, {"Copies", "Primerci"}, {"Copies:", "Broj primeraka:"},
            {"Collate", "Po kompletima"}, {"Reverse", "Obrnutim redom"}, {"Options", "Opcije"},
            {"Color Mode", "Boja"}, {"Color", "U boji"}, {"Grayscale", "Crno-belo"},
            {"Duplex Printing", "Dvostrana štampa"}, {"None", "Nema"}, {"Long side", "Po dužoj ivici"},
            {"Short side", "Po kraćoj ivici"}, {"Print to File (PDF)", "Štampa u fajl (PDF)"},
            {"Local file", "Lokalni fajl"}, {"Page Setup", "Podešavanje strane"}, {"Paper", "Papir"},
            {"Page size:", "Veličina strane:"}, {"Width:", "Širina:"}, {"Height:", "Visina:"},
            {"Paper source:", "Izvor papira:"}, {"Orientation", "Orijentacija"}, {"Portrait", "Uspravno"},
            {"Landscape", "Položeno"}, {"Reverse landscape", "Položeno obrnuto"},
            {"Reverse portrait", "Uspravno obrnuto"}, {"Margins", "Margine"}, {"top margin", "gornja margina"},
            {"left margin", "leva margina"}, {"right margin", "desna margina"},
            {"bottom margin", "donja margina"}, {"Units:", "Jedinice:"}, {"Custom", "Po meri"},
            {"Page Layout", "Raspored strane"}, {"Pages per sheet:", "Strana po listu:"},
            {"Page order:", "Redosled strana:"}, {"Print Preview", "Pregled pred štampu"},
            // Input boxes.
            {"Enter a value:", "Unesite vrednost:"},
        };
        QHash<QString, QString> h;
        // Both sides are decoded as UTF-8, which letters such as ž and š need. A key listed twice
        // would keep its later text, since insert replaces.
        for (const auto& p : parovi)
            h.insert(QString::fromUtf8(p[0]), QString::fromUtf8(p[1]));
        return h;
    }();
    return t;
}

class PrevodilacDijaloga : public QTranslator
{
public:
    using QTranslator::QTranslator;
    // A QTranslator that has loaded no file reports itself empty, and Qt does not send the
    // language change event for an empty translator. This one has its texts in the table, so it
    // must answer false.
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char* = nullptr, int = -1) const override
    {
        // A text outside the table gives a null string, on which Qt asks the next translator and
        // in the end shows the source text. "Cancel" thus becomes "Otkaži", while an unlisted
        // caption stays as it was.
        return tekstovi().value(QString::fromUtf8(source));
    }
};

} // namespace

// Only creates the translator; it has no effect until installed. The parent deletes it, and with a
// null parent that falls to the caller.
QTranslator* noviPrevodilacDijaloga(QCoreApplication* parent)
{
    return new PrevodilacDijaloga(parent);
}

bool postaviSrpskeDijaloge(QCoreApplication* app)
{
    // With no application nothing is installed, so false here does not mean that the program's
    // texts are in use.
    if (!app)
        return false;
    auto* qt = new QTranslator(app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The two names are tried in order and the first that both loads and installs ends the search.
    for (const QString& jezik : {QStringLiteral("sr_Latn"), QStringLiteral("sr@latin")})
        if (qt->load(QStringLiteral("qtbase_") + jezik, folder) && QCoreApplication::installTranslator(qt))
            return true;
    // The application would otherwise keep this unused translator until it is itself destroyed.
    delete qt;
    QCoreApplication::installTranslator(noviPrevodilacDijaloga(app));
    return false;
}

} // namespace vrk
