// The standard document types of a new firm-year: every type the menus,
// forms and postings open or post, with the journal kind it posts under.
// The rows that a goods load inserts by itself in an older database (the
// built-in and the material types) are marked here, so that both paths
// write the very same row.  A new feature that opens a type of its own adds
// the type to this table.
#include "db/template/WorkingTemplate.h"

#include "platform/ado/Connection.h"

namespace vrk::db::templates {

namespace {

using U = StandardnaPromena::Ugradnja;

// Journal kinds of the automatic orders.
constexpr int kPocetno = 0;
constexpr int kUlazneFakture = 30;
constexpr int kIzlazneFakture = 25;
constexpr int kVeleprodaja = 26;
constexpr int kMaloprodaja = 28;

// clang-format off
const StandardnaPromena kPromene[] = {
    // Journal types: the kinds of journal orders, typed or automatic.
    {0, "", "Početno stanje", 0, 6, "PS", 0, 0, 0, 1, "Nalog početnog stanja", 0, U::Nova},
    {10, "", "Izvodi banke", 10, 6, "IZ", 0, 0, 0, 1, "Izvod banke", 0, U::Nova},
    {20, "", "Blagajna", 20, 6, "BL", 0, 0, 0, 1, "Nalog blagajne", 0, U::Nova},
    {25, "", "Izlazne fakture", 25, 6, "IF", 0, 0, 0, 1, "Knjiženje izlaznih faktura", 0, U::Nova},
    {26, "", "Veleprodaja", 26, 6, "VP", 0, 0, 0, 1, "Knjiženje dokumenata veleprodaje", 0, U::Nova},
    {28, "", "Maloprodaja", 28, 6, "MP", 0, 0, 0, 1, "Knjiženje dokumenata maloprodaje", 0, U::Nova},
    // The shops' daily takings are posted under an order kind of their own.
    {29, "", "Pazari", 29, 6, "PZ", 0, 0, 0, 1, "Knjiženje dnevnih pazara", 0, U::Nova},
    {30, "", "Ulazne fakture", 30, 6, "UF", 0, 0, 0, 1, "Knjiženje ulaznih faktura", 0, U::Nova},
    {31, "", "Materijal ulaz", 31, 6, "MU", 0, 0, 0, 1, "Knjiženje ulaza materijala", 0, U::Nova},
    {32, "", "Materijal izlaz", 32, 6, "MI", 0, 0, 0, 1, "Knjiženje izlaza materijala", 0, U::Nova},
    {40, "", "Nalog za knjiženje", 40, 6, "NK", 0, 0, 0, 1, "Nalog za knjiženje", 0, U::Nova},
    {55, "", "Ostala knjiženja", 55, 6, "OK", 0, 0, 0, 1, "Ostala automatska knjiženja", 0, U::Nova},

    // Goods inputs.
    {100, "U", "Popis MP", kPocetno, 7, "PS", 1, 0, 0, 1, "Početni popis Maloprodaje", 1, U::Ugradjena},
    {101, "U", "Ulaz MP bez kalk.", kMaloprodaja, 7, "UM", 1, 1, 1, 0, "Ulaz u prodavnicu bez kalkulacije", 1, U::Nova},
    {103, "U", "Nivelacija MP", kMaloprodaja, 7, "NM", 1, 0, 1, 1, "Nivelacija cena u maloprodaji", 1, U::Nova},
    {104, "U", "Popis MP redovni", kMaloprodaja, 7, "PM", 1, 0, 1, 1, "Redovan popis maloprodaje", 1, U::Nova},
    {105, "U", "Kalkulacija MP", kMaloprodaja, 7, "KMP", 1, 1, 1, 0, "Kalkulacija MP od dobavljača", 1, U::Nova},
    {106, "U", "Kalk. MP diskont", kMaloprodaja, 7, "DK", 1, 0, 1, 1, "Kalkulacija MP za Diskont", 0, U::Ugradjena},
    {107, "U", "Kalk. MP iz magacina", kMaloprodaja, 7, "KM", 1, 0, 1, 1, "Kalkulacija MP iz magacina", 1, U::Nova},
    {108, "U", "Otpis MP", kMaloprodaja, 7, "OM", 1, 0, 1, 1, "Otpis robe, rashod u maloprodaji", 1, U::Nova},
    {109, "U", "Povrat dobavljaču MP", kMaloprodaja, 7, "PDM", 1, 1, 1, 0, "Povrat robe dobavljaču iz prodavnice", 1, U::Nova},
    {110, "U", "Prenos MP u MP", kMaloprodaja, 7, "PR", 1, 0, 1, 1, "Prenos u drugi objekat maloprodaje", 1, U::Nova},
    {111, "U", "Prenos MP u magacin", kMaloprodaja, 7, "PRM", 1, 0, 1, 1, "Prenos iz prodavnice u magacin", 1, U::Nova},
    {114, "U", "Kalk. MP reklasacija", kMaloprodaja, 9, "RE", 1, 0, 1, 1, "Kalkulacija MP za reklasaciju", 1, U::Ugradjena},
    {120, "U", "Popis VP", kPocetno, 7, "PSV", 1, 0, 0, 1, "Početni popis veleprodaje", 1, U::Nova},
    {121, "U", "Ulaz robe", kUlazneFakture, 7, "UL", 1, 1, 1, 0, "Prijemnica robe od dobavljača", 1, U::Nova},
    {122, "U", "Primopredajnica", kPocetno, 7, "PP", 0, 0, 0, 1, "Primopredjanica u magacin gotovih proizvoda", 1, U::Ugradjena},
    {123, "U", "Nivelacija VP", kVeleprodaja, 7, "NV", 1, 0, 1, 1, "Nivelacija cena u veleprodaji", 1, U::Nova},
    {124, "U", "Popis VP redovni", kVeleprodaja, 7, "PV", 1, 0, 1, 1, "Redovan popis veleprodaje", 1, U::Nova},
    {125, "U", "Kalkulacija VP", kUlazneFakture, 7, "KV", 1, 1, 1, 0, "Kalkulacija veleprodajnih cena", 1, U::Nova},
    {126, "U", "Uvozna kalkulacija", kUlazneFakture, 7, "UK", 1, 1, 1, 0, "Uvozna kalkulacija", 1, U::Nova},
    {127, "U", "Kalk. VP iz magacina", kVeleprodaja, 7, "KVM", 1, 0, 1, 1, "Kalkulacija VP iz magacina", 1, U::Nova},
    {128, "U", "Otpis VP", kVeleprodaja, 7, "OV", 1, 0, 1, 1, "Otpis robe, rashod u veleprodaji", 1, U::Nova},
    {129, "U", "Povrat dobavljaču VP", kUlazneFakture, 7, "PDV", 1, 1, 1, 0, "Povrat robe dobavljaču iz magacina", 1, U::Nova},
    {130, "U", "Dostavnica kalk.", kVeleprodaja, 7, "DKM", 1, 0, 1, 1, "Dostavnica u drugi magacin (kalkulacija)", 1, U::Nova},
    {131, "U", "Povrat sa potr. mesta", kVeleprodaja, 7, "PPM", 0, 0, 1, 1, "Povrat sa potrošačkog mesta", 1, U::Nova},
    {133, "U", "Prijemnica interna", kVeleprodaja, 7, "PI", 0, 0, 1, 1, "Prijemnica iz magacina (interna)", 1, U::Nova},
    {134, "U", "Kalk. VP reklasacija", kVeleprodaja, 9, "RV", 1, 0, 1, 1, "Kalkulacija VP za reklasaciju", 1, U::Ugradjena},
    {135, "U", "Zapisnik", kPocetno, 7, "Z", 0, 0, 1, 0, "Zapisnik o prijemu robe", 1, U::Ugradjena},
    // The delivery into another warehouse typed at the sender is a transfer
    // between warehouses, as 127 and 130: posted to the ledger under their
    // kind, with no supplier.  Without a kind its goods would move with no
    // order while the type says it is for the ledger.
    {137, "U", "Dostavnica int", kVeleprodaja, 7, "D/", 0, 0, 1, 1, "Dostavnica (minus ulaz)", 1, U::Ugradjena},
    {140, "U", "Popis materijala", kPocetno, 7, "PsM", 0, 0, 0, 0, "Popis / pocetno stanje materijala", 1, U::Materijal},
    {141, "U", "Prijemnica", 31, 7, "PM", 0, 1, 1, 0, "Prijemnica materijala", 1, U::Materijal},
    {142, "U", "Prijemnica-utrosak", 31, 7, "PU", 0, 1, 1, 0, "Prijemnica - utrosak materijala", 1, U::Materijal},
    {145, "U", "Kalk. Nab.Cijena", 31, 7, "NC", 0, 1, 1, 0, "Kalkulacija nabavnih cena materijala", 1, U::Materijal},
    {147, "U", "Prenos materijala", 31, 7, "PM", 0, 0, 1, 1, "Interni prenos iz/u magacin", 1, U::Materijal},

    // Goods outputs.
    // The till's own types: its retail invoice (the type of a new till
    // document), the paragon block and the delivery to another location.
    // The retail invoice to a named buyer is posted by the till itself, so
    // it writes its own row of the output book; the walk-in buyer's and the
    // paragon block reach the book with the day's takings.
    {205, "I", "Račun MP", kMaloprodaja, 7, "RM", 1, 1, 1, 0, "Račun maloprodaje", 1, U::Nova},
    {206, "I", "Paragon blok", kMaloprodaja, 7, "PB", 1, 0, 1, 0, "Paragon blok maloprodaje", 1, U::Nova},
    {210, "I", "Dostavnica MP", kMaloprodaja, 7, "DS", 1, 0, 1, 1, "Dostavnica u drugi objekat", 1, U::Nova},
    {207, "I", "Otpremnica za MP", kMaloprodaja, 7, "", 1, 0, 1, 1, "Otpremnica za prodavnicu", 1, U::Ugradjena},
    {211, "I", "POS Račun/ček", kPocetno, 7, "", 1, 0, 0, 0, "Račun-ček sa POS sistema", 1, U::Ugradjena},
    {212, "I", "POS Gotovina", kPocetno, 7, "", 1, 0, 0, 0, "Gotovina sa POS sistema", 1, U::Ugradjena},
    {213, "I", "POS Kartice", kPocetno, 7, "", 1, 0, 0, 0, "Kartice sa POS sistema", 1, U::Ugradjena},
    {214, "I", "POS Kredit", kPocetno, 7, "", 1, 0, 0, 0, "Kredit sa POS sistema", 1, U::Ugradjena},
    {221, "I", "Izlaz robe", kIzlazneFakture, 7, "IZ", 1, 1, 1, 0, "Izlaz robe", 1, U::Nova},
    {222, "I", "Otpremnica", kPocetno, 7, "OT", 0, 0, 0, 0, "Otpremnica", 1, U::Nova},
    {223, "I", "Popis manjak", kVeleprodaja, 7, "PMN", 1, 0, 1, 1, "Manjak po popisu", 1, U::Nova},
    {224, "I", "Profaktura", kPocetno, 7, "PF", 0, 0, 0, 0, "Profaktura", 0, U::Nova},
    {225, "I", "Faktura", kIzlazneFakture, 7, "F", 1, 1, 1, 0, "Faktura", 1, U::Nova},
    {226, "I", "Otpremnica diskont", kIzlazneFakture, 7, "Do", 0, 0, 1, 1, "Otpremnica diskont", 1, U::Ugradjena},
    {227, "I", "Otpremnica/prenos ", kVeleprodaja, 7, "", 1, 0, 1, 1, "Otpremnica prenos u drugi magacin", 1, U::Ugradjena},
    {229, "I", "Faktura usluga", kIzlazneFakture, 7, "FU", 0, 1, 1, 0, "Faktura usluga", 0, U::Nova},
    {230, "I", "Faktura zbirna", kIzlazneFakture, 7, "FZ", 1, 1, 1, 0, "Zbirna faktura po otpremnicama", 1, U::Nova},
    {231, "I", "Povrat robe", kIzlazneFakture, 7, "PK", 1, 1, 1, 0, "Povrat robe", 1, U::Nova},
    {232, "I", "Rashod", kVeleprodaja, 7, "RA", 1, 0, 1, 1, "Rashod robe", 1, U::Nova},
    {233, "I", "Izlaz u drugi objekat", kVeleprodaja, 7, "IO", 1, 0, 1, 1, "Izlaz u drugi objekat", 1, U::Nova},
    {234, "I", "Izlaz promo materijala", kVeleprodaja, 7, "PRO", 1, 0, 1, 1, "Izlaz promo materijala", 1, U::Nova},
    {235, "I", "Manjak robe", kVeleprodaja, 7, "MR", 1, 0, 1, 1, "Zapisnik o manjku robe", 1, U::Nova},
    // The service form's advance invoice and credit note; the form inserts them into an older book.
    {238, "I", "Avansni Račun", kIzlazneFakture, 6, "AR", 0, 1, 1, 0, "Avansni Račun", 0, U::Ugradjena},
    {239, "I", "Knjižno odobrenje", kIzlazneFakture, 6, "Ko", 0, 1, 1, 0, "Knjizno odobrenje", 0, U::Ugradjena},
    {241, "I", "Utrosak", 32, 7, "UT", 0, 0, 1, 1, "Utrosak materijala", 1, U::Materijal},
    {242, "I", "Utrosak/Prijemnica", 32, 7, "UP", 0, 0, 1, 1, "Utrosak/Prijemnica materijala zajedno", 1, U::Materijal},
    {243, "I", "Otpis materijala", 32, 7, "OM", 0, 0, 1, 1, "Otpis materijala", 1, U::Materijal},
    {247, "I", "Dostavnica materijala", 32, 7, "DM", 0, 0, 1, 1, "Dostavnica Interni prenos u magacin", 1, U::Materijal},

    // Write-off records: internal outputs outside the ledger until the user
    // gives a type a journal kind; those with the VAT-book flag start their
    // records with VAT on.  501 to 505 share one numbering, 506 and 507 another.
    {501, "I", "Otpis Robe", 0, 7, "RA-", 0, 0, 0, 1, "istekao rok", 1, U::Nova},
    {502, "I", "Rashod robe - kalo", 0, 7, "RA-", 0, 0, 0, 1, "dozvoljen kalo / lom", 1, U::Nova},
    {503, "I", "Rashod Robe", 0, 7, "RA-", 0, 1, 0, 1, "kalo/lom veci od dozvoljenog", 1, U::Nova},
    {504, "I", "Manjak Robe", 0, 7, "RA-", 0, 1, 0, 1, "na teret pravnog lica", 1, U::Nova},
    {505, "I", "Manjak Robe / računopolagač", 0, 7, "RA-", 0, 1, 0, 1, "na teret računopolagača", 1, U::Nova},
    {506, "I", "Reprezentacija", 0, 7, "RE-", 0, 1, 0, 1, "reprezentacija", 1, U::Nova},
    {507, "I", "Reklama/marketing", 0, 7, "RE-", 0, 1, 0, 1, "marketing", 1, U::Nova},
};
// clang-format on

// Where a new book posts a type that an older book's row keeps out of the
// ledger.  The finished-goods receipt of a work order goes to the ledger
// under the kind of the order's requisitions: the product comes into its
// stock at the order's whole value, costs included, and only the receipt's
// posting carries the costs into the finished-goods account, so with the
// receipt kept out a work order with costs could not be posted at all.  An
// older book keeps the row it holds (a goods load inserts the row above).
struct UNovimKnjigama
{
    int promena;
    int vrstaNaloga;
    int kFinansijsko;
};
constexpr UNovimKnjigama kNoveKnjige[] = {
    {122, 32, 1},
};

} // namespace

QList<StandardnaPromena> standardneVrstePromena()
{
    return QList<StandardnaPromena>(std::begin(kPromene), std::end(kPromene));
}

QList<StandardnaPromena> vrstePromenaNovihKnjiga()
{
    QList<StandardnaPromena> out = standardneVrstePromena();
    for (StandardnaPromena& r : out)
        for (const UNovimKnjigama& n : kNoveKnjige)
            if (r.promena == n.promena) {
                r.vrstaNaloga = n.vrstaNaloga;
                r.kFinansijsko = n.kFinansijsko;
            }
    return out;
}

const StandardnaPromena* standardnaPromena(int promena)
{
    for (const StandardnaPromena& p : kPromene)
        if (p.promena == promena)
            return &p;
    return nullptr;
}

} // namespace vrk::db::templates

namespace vrk::db {

bool upisiVrstuPromene(ado::Connection& con, const templates::StandardnaPromena& r)
{
    const QVariant ima = con.scalar(QStringLiteral("SELECT COUNT(*) FROM VrstePromena WHERE Promena = ?"), {r.promena});
    if (!ima.isValid())
        return false;
    if (ima.toLongLong() > 0)
        return true;
    // Goods types name their report-definition file, journal types none:
    // the same values the table's upgrades give older rows.
    const bool robna = r.promena >= 100;
    return con.execute(QStringLiteral("INSERT INTO VrstePromena (Promena, UI, OpisPromene, VrstaNaloga, Broj, Duzina, "
                                      "Prefiks, KnjigaTK, KnjigaPDV, KFinansijsko, Interni, OpisDokumenta, Zalihe, "
                                      "OsnovnaPromena, XmlFajl, Tip29) "
                                      "VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, 0)"),
                       {r.promena, QString::fromUtf8(r.ui), QString::fromUtf8(r.opis), r.vrstaNaloga, r.duzina,
                        QString::fromUtf8(r.prefiks), r.knjigaTk, r.knjigaPdv, r.kFinansijsko, r.interni,
                        QString::fromUtf8(r.opisDokumenta), r.zalihe,
                        robna ? QStringLiteral("robno.xml") : QString()});
}

} // namespace vrk::db
