/*
 * Builds the whole menu bar of the main window and answers questions about its items. Each part of
 * the tree is built by its own function through Gradilac, which names each menu and action and
 * marks array elements with their array name and index. Those names tie the tree to the code that
 * runs commands and sets rights, so changing a name or an index here changes what a click does or
 * which right applies. Shortcuts for array elements and the starting states are set by name, so
 * they must come after the items are built. At the end, nizStavke, indeksStavke and stavkaDostupna
 * read the marks and states back from an action.
 */
#include "app/menu/MeniStablo.h"

#include <QtGui/QAction>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <initializer_list>

namespace vrk::app {

namespace {

// Dynamic properties that only array elements carry; nizStavke and indeksStavke read them, and an
// action without them is a plain item.
const char* const kNiz = "vrkNiz";
const char* const kIndeks = "vrkIndeks";

// The captions hold letters such as č, š and ž as UTF-8, so reading them as Latin-1 would garble
// them.
QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// One element of an array as the design lists it: index, caption, and
// whether it opens a submenu.  An index the design leaves out has no row.
struct Element
{
    int indeks;
    const char* natpis;
    // True makes the element a menu of its own, which niz returns to the caller to be filled;
    // false makes it a plain action or a separator.
    bool podmeni = false;
};

// A helper that lives only while the tree is being built. The pointers are borrowed: the menus and
// actions belong to Qt's object tree under the window and stay after the helper is gone.
class Gradilac
{
public:
    explicit Gradilac(QMainWindow* w) : m_w(w), m_bar(w->menuBar()) {}

    // Top menus stand on the bar in the order in which this is called.
    QMenu* vrh(const char* ime, const char* natpis)
    {
        QMenu* m = m_bar->addMenu(t(natpis));
        imenuj(m, t(ime));
        return m;
    }

    // Adds a named submenu at the end of u. It is not an array element, so it carries no index.
    QMenu* podmeni(QMenu* u, const char* ime, const char* natpis)
    {
        QMenu* m = u->addMenu(t(natpis));
        imenuj(m, t(ime));
        return m;
    }

    // Adds one plain item at the end of u. The caption "-" gives a separator, which still gets its
    // name.
    QAction* stavka(QMenu* u, const char* ime, const char* natpis, const char* precica = nullptr)
    {
        return dodaj(u, t(ime), t(natpis), precica);
    }

    // The elements of an array; answers the submenus by index.
    QHash<int, QMenu*> niz(QMenu* u, const char* ime, std::initializer_list<Element> elementi)
    {
        // Holds only the elements marked as submenus. Callers index it directly, and asking for
        // another index would give a null menu that the next niz would then use, so the number in
        // pod[8] must match a row with true.
        QHash<int, QMenu*> pod;
        for (const Element& e : elementi) {
            // Element 5 of mnuFin is named mnuFin_5; the rights code builds the same name to find
            // it.
            const QString n = t(ime) + u'_' + QString::number(e.indeks);
            if (e.podmeni) {
                QMenu* m = u->addMenu(t(e.natpis));
                imenuj(m, n);
                // The marks go on the action that opens the submenu, so a submenu element can be
                // hidden or disabled like any other element.
                oznaci(m->menuAction(), t(ime), e.indeks);
                pod.insert(e.indeks, m);
            } else {
                oznaci(dodaj(u, n, t(e.natpis), nullptr), t(ime), e.indeks);
            }
        }
        return pod;
    }

    // Searches the whole object tree under the window and gives null when no action has the name.
    // The callers below use the result unchecked, so the names they pass must already be built.
    QAction* a(const QString& ime) const { return m_w->findChild<QAction*>(ime); }

    // Gives a shortcut to an item that already exists. It serves the array elements, since niz
    // creates them without one.
    void precica(const char* ime, const char* kljuc)
    {
        QAction* x = a(t(ime));
        x->setShortcut(QKeySequence(t(kljuc)));
        // Attaches the shortcut to the window and not just to the menu. The window thereby becomes
        // one of the action's associated objects, which stavkaDostupna has to step over.
        m_w->addAction(x);
    }

    // Takes full object names, with the index for an array element, and works for separators as
    // well.
    void skriveno(std::initializer_list<const char*> imena)
    {
        for (const char* i : imena)
            a(t(i))->setVisible(false);
    }

    void iskljuceno(std::initializer_list<const char*> imena)
    {
        for (const char* i : imena)
            a(t(i))->setEnabled(false);
    }

    void stiklirano(std::initializer_list<const char*> imena)
    {
        for (const char* i : imena) {
            // Checkable has to come first, because only a checkable action can be checked.
            a(t(i))->setCheckable(true);
            a(t(i))->setChecked(true);
        }
    }

private:
    void imenuj(QMenu* m, const QString& ime)
    {
        m->setObjectName(ime);
        // The menu and the action that opens it share one name. A search by type tells them apart,
        // and it is the action that the rights code hides or disables.
        m->menuAction()->setObjectName(ime);
    }

    static void oznaci(QAction* x, const QString& niz, int indeks)
    {
        x->setProperty(kNiz, niz);
        x->setProperty(kIndeks, indeks);
    }

    QAction* dodaj(QMenu* u, const QString& ime, const QString& natpis, const char* precica)
    {
        // A separator is an action too and receives its name on the next line, which is how
        // stanjePriPokretanju can hide mnuRobDok_3.
        QAction* x = natpis == u"-" ? u->addSeparator() : u->addAction(natpis);
        x->setObjectName(ime);
        // Null means no shortcut. With one, the action is also added to the window, as in precica.
        if (precica) {
            x->setShortcut(QKeySequence(t(precica)));
            m_w->addAction(x);
        }
        return x;
    }

    QMainWindow* m_w;
    QMenuBar* m_bar;
};

void finansijsko(Gradilac& g)
{
    QMenu* fin = g.vrh("mnuFin0", "&Finansijsko");
    // The numbers in the captions are only text: the item shown as 6 has index 8. Commands and
    // rights go by the index, so a caption can be changed freely, while a new index needs changes
    // there as well. Index 6 is left out.
    auto pod = g.niz(fin, "mnuFin",
                     {{0, "&1. Knjiženje naloga"}, {1, "&2. Glavna knjiga"}, {2, "&3. Kupci"},
                      {3, "&4. Dobavljači"}, {4, "&5. Automatski nalozi"}, {5, "&Blagajna", true},
                      {7, "-"}, {8, "&6. Izveštaji", true}, {9, "Fakturisanje usluga/Knj.Odobrenja"}});
    g.niz(pod[5], "mnuBlag",
          {{0, "&1. Blagajnički dnevnik"}, {1, "&2. Blagajnička Uplatnica"}, {2, "&3. Blagajnička Isplatnica"}});
    g.niz(pod[8], "mnuIzvestaj",
          {{0, "&1. Kartica glavne knjige"}, {1, "&2. Kartica poslovnog partnera"}, {2, "&3. Specifikacija konta"},
           {3, "&4. Zaključni list"}, {4, "&5. IOS štampa (izvod otvorenih stavki)"}, {5, "&6. Dnevnik"}});
    // A plain item placed after the six array elements of the same submenu; its command is found
    // by its own name and not by an index.
    g.stavka(pod[8], "mnuCashFlow", "&Cash Flow");
    // Items appear in the order of the calls, so from here on the entries follow the elements of
    // mnuFin.
    QMenu* bil = g.podmeni(fin, "mnuBilansi0", "&7. Bilansi");
    g.niz(bil, "mnuAOP",
          {{0, "&1. Bilansni Izveštaji"}, {1, "&2. Definisanje AOP-a"}, {2, "&3. Definisanje bilansnih izveštaja"},
           {3, "-"}, {4, "&4. Prijava poreza na dobit - Obrazac PD "}});
    g.stavka(fin, "mnuIOS0", "&8. IOS - pregled zatvaranje");
    QMenu* zav = g.podmeni(fin, "mnuZav", "&9. Završna knjiženja");
    g.niz(zav, "mnuZatv",
          {{0, "&1. Zatvaranje prihoda i rashoda"}, {1, "-"}, {2, "&2. Otvaranje knjiga za novu godinu"},
           {3, "&3. Prenos početnog stanja iz prethodne godine"}, {4, "&4. Prenos sa konta na konto"}, {5, "-"},
           {6, "&5. Preknjižavanje na NOVI Kontni Plan"}, {7, "-"},
           {8, "&6. Prijava poreza na dobit - Obrazac PD "}});
    // A plain item takes its shortcut directly; array elements get theirs through precica at the
    // end of the function.
    g.stavka(fin, "mnuKP", "&7. Kontni plan", "F6");
    g.stavka(fin, "mnuPromeneFin", "&8. Vrste promena");
    QMenu* os = g.podmeni(fin, "mnuOs0", "&Osnovna Sredstva");
    g.niz(os, "mnuOs",
          {{0, "&1. Knjiga Inventara"}, {1, "&2. Dokumenti Osnovnih Sredstava"}, {2, "-"},
           {3, "&3. Obračun amortizacije"}, {4, "&4. Izveštaji"}, {5, "&5. Popis"}});
    g.stavka(fin, "mnuEBank", "&Učitavanje izvoda", "Ctrl+E");
    g.stavka(fin, "mnuKontrolaKnjiga", "&Kontrola knjiga");
    // Must follow the niz that creates mnuIzvestaj, since the item is looked up by name.
    g.precica("mnuIzvestaj_0", "Shift+F6");
    g.precica("mnuIzvestaj_2", "Ctrl+F6");
}

void robno(Gradilac& g)
{
    QMenu* rob = g.vrh("mnuRobno0", "&Robno");
    // Seven of these elements open submenus: 8, 9, 11, 13, 14 and 15 are filled below. Rights are
    // set on single indexes of this array, so moving an entry to another index would also move its
    // right.
    auto pod = g.niz(rob, "mnuRobno",
                     {{0, "&1. Kalkulacija robe VP"}, {1, "-"}, {2, "&Porudžbe kupaca"}, {3, "&Profakture"},
                      {4, "&Otpremnice"}, {5, "Dostavnica za &Poslovnu jedinicu"}, {6, "&2. Fakturisanje"},
                      {7, "-"}, {8, "&3. Dokumenti ulaz/izlaz", true}, {9, "&4. Dokumenti robnog", true},
                      {10, "&8. Proizvodnja"}, {11, "&6. Popis i nivelacije", true}, {12, "-"},
                      {13, "&7. Izveštaji", true}, {14, "&8. Knjige", true}, {15, "&Ambalaža", true}});
    g.niz(pod[8], "mnuRobDok",
          {{0, "&1. Kalkulacija iz Magacina"}, {1, "&2. Povrat robe dobavljaču"}, {2, "&3. Rashod (stari)"},
           {3, "-"}, {4, "&4. Zapisnik o Manjku / reprezentacija..."}, {5, "-"}, {6, "&5. Profaktura"},
           {7, "&6. Otpremnica"}, {8, "&7. Dostavnica u drugi magacin Kalkulacija (-)"}, {9, "&8. Povratnica kupca"},
           {10, "&9. Dostavnica u drugi magacin"}, {11, "&0. Dostavnica u prodavnicu"},
           {12, "&Zapisnik o prijemu robe"}, {13, "&Reklasacija"}, {14, "-"}, {15, "&Manjak robe"}, {16, "R&ashod"},
           {17, "Izlaz &Promo Materijala"}, {18, "Fakture Zbirna"}, {19, "Povrat robe"},
           {20, "Prijemnica &Gotovih proizvoda"}});
    // The result is kept because element 1 is itself a submenu, which makes a third level:
    // mnuRobno_9, then mnuRobD_1, then the elements of mnuRobK.
    auto robD = g.niz(pod[9], "mnuRobD",
                      {{0, "&1. Ulaz robe"}, {1, "&2. Kalkulacije", true}, {2, "-"}, {3, "&3. Izlaz robe"},
                       {4, "&4. Otpremnica"}, {5, "&5. Racun"}, {6, "&6. Interni izlaz (u drugi objekat)"}, {7, "-"},
                       {8, "&7. Ažuriranje Nabavnih cena"},
                       {9, "&8. Knjiži Nabavnu vr. / Razduženje Magacina u Finansijsko"}, {10, "-"},
                       {11, "&9. Robno"}});
    g.niz(robD[1], "mnuRobK",
          {{0, "&1. Kalkulacija VP"}, {1, "&2. Kalkulacija iz magacina"}, {2, "&3. Uvozna kalkulacija"},
           {3, "&4. Povrat robe dobavljaču"}, {4, "&5. Otpis robe"}});
    g.niz(pod[11], "mnuRobPopis",
          {{0, "&1. Popis (početno stanje)"}, {1, "&2. Popis u toku godine"}, {2, "-"}, {3, "&3. Nivelacije"}});
    g.niz(pod[13], "mnuIzvRobno",
          {{0, "&1. Lager lista"}, {1, "&2. Kartica artikla (stanje magacina)"}, {2, "&3. Pregled prodaje"},
           {3, "&4. Rekapitulacija kalkulacija VP"}, {4, "&5. Rekapitulacija robnog"},
           {5, "&6. Pregled Razlike u cijeni"}, {6, "&7. Rekapitulacija Faktura/otpremnica"}});
    // Index 3 is left out, so the last book has index 4, and its command turns that into book 3.
    g.niz(pod[14], "mnuKnjVP",
          {{0, "&1. Evidencija Trgovine na Veliko (EV)"}, {1, "&2. Evidencija Trgovinskih usluga (ETU)"},
           {2, "&3. Troškovi (evidencija)"}, {4, "&4. Knjiga Žiro Računa"}});
    g.niz(pod[15], "mnuAmbal", {{0, "&1. Evidencija ambalaže"}, {1, "&2. Šifarnik ambalaže"}});
    QMenu* omra = g.podmeni(rob, "mnuOmra0", "Omra");
    // The array starts at index 1, and its command runs for exactly that index.
    g.niz(omra, "mnuOmra", {{1, "&2. Slanje Faktura u Centralu"}});
    g.precica("mnuRobno_6", "F7");
    // Elements 3 and 5 are hidden at the start. Their shortcuts run nothing until the rights show
    // the items, because izvrsiStavku refuses a hidden one.
    g.precica("mnuRobno_3", "Ctrl+F7");
    g.precica("mnuRobno_5", "Ctrl+Shift+F7");
}

void proizvodnjaIKomercijala(Gradilac& g)
{
    QMenu* pr = g.vrh("mnuProizv0", "Pr&oizvodnja");
    // Elements 1, 6 and 10 are separators and count in the numbering, so the index passed to the
    // dispatcher is the position in the list and not the number in the caption.
    g.niz(pr, "mnuProizv",
          {{0, "&1. Kalkulacija nabavnih cijena materijala"}, {1, "-"},
           {2, "&2. Radni nalozi za dan / pregled otvaranje"}, {3, "&3. Primopredajnica gotovih proizvoda"},
           {4, "&4. Utrošak materijala"}, {5, "&5. Dokumenti Materijalnog"}, {6, "-"}, {7, "&6. Radni nalog"},
           {8, "&7. Radni nalog zbirni"}, {9, "&8. Normativ materijala"}, {10, "-"},
           {11, "&9. Fakturisanje gotovih proizvoda"}});

    QMenu* kom = g.vrh("mnuKomerc0", "&Voridudavev");
    // The rights code addresses elements 6, 7, 10 and 11 by number, and 14 and 15 are the two
    // submenus filled below.
    auto pod = g.niz(kom, "mnuIzvKomerc",
                     {{0, "&1. Lager lista"}, {1, "&2. Pregled prodaje"}, {2, "&3. Vrk Report"},
                      {3, "&4. Rekapitulacija Faktura/otpremnica"}, {4, "&5. Pregled prometa magacina"}, {5, "-"},
                      {6, "&6. Ponuda"}, {7, "&7. Porudžba kupca"}, {8, "&8. Profaktura"}, {9, "-"},
                      {10, "&Trebovanje robe od dobavljača"}, {11, "&Najava prijema robe za magacin"},
                      {12, "&Zapisnik o prijemu robe"}, {13, "-"}, {14, "&9. Izveštaji iz Finansijskog", true},
                      {15, "&Supervizor", true}});
    g.niz(pod[14], "mnuIzvKomercF",
          {{0, "&1. Kartica kupca"}, {1, "&2. Otvorene stavke IOS"}, {2, "&3. Specifikacija kupaca"},
           {3, "&4. Specifikacija dobavljača"}, {4, "&5. Kartica dobavljača"}});
    g.niz(pod[15], "mnuIzvKomercS",
          {{0, "&1. Rabatna politika"}, {1, "&2. Rutna Mapa"}, {2, "&3. Asortiman robe za prodaju"},
           {3, "&4. Akcije / Extra Rabati"}});
    // These three are plain items added after the array, each with a command under its own name.
    g.stavka(kom, "mnuBlokadaDeblokada", "&Blokada / Deblokada Kupaca");
    g.stavka(kom, "mnuTerenskiKom", "Terenski izveštaj - komercijalisti");
    g.stavka(kom, "mnuTerenskiServis", "Terenski izveštaj - serviseri");
}

void maloprodaja(Gradilac& g)
{
    QMenu* mp = g.vrh("mnuMP0", "&Maloprodaja");
    // Only 1, 5, 7, 9 and 10 are menus. Element 3 stays a plain action and receives F8 at the end
    // of the function.
    auto pod = g.niz(mp, "mnuMP",
                     {{0, "&1. Kalkulacije MP"}, {1, "&2. Ulazni dokumenti", true}, {2, "-"},
                      {3, "&3. Kasa (Fakture maloprodaja)", false}, {4, "&4. Unos pazara (finansijski)"},
                      {5, "&5. Popis", true}, {6, "&6. Nivelacije"}, {7, "&7. Izveštaji", true},
                      {8, "&Zaključi kasu"}, {9, "&8. Knjige", true}, {10, "&9. Supermarket", true}});
    // Elements 8 and 9 have rights of their own in the code for ordinary users, apart from the
    // right on the submenu itself, which is element 1 of mnuMP.
    g.niz(pod[1], "mnuKalkM",
          {{0, "&1. Kalkulacija iz magacina"}, {1, "&2. Kalkulacija za Diskont"}, {2, "&3. Povrat robe dobavljaču"},
           {3, "&4. Prenos u drugi objekat MP"}, {4, "&5. Prenos iz prodavnice u magacin"},
           {5, "&6. Otpis robe, rashod"}, {6, "&7. Reklasacija"}, {7, "-"}, {8, "&8. Ulaz bez kalkulacije"},
           {9, "&9. Robno MP"}});
    g.niz(pod[5], "mnuPopMp", {{0, "&1. Popis Početno stanje"}, {1, "&2. Redovan Popis"}});
    g.niz(pod[7], "mnuIzvMP",
          {{0, "&1. Lager Lista"}, {1, "&2. Karica artikla (Stanje magacina)"}, {2, "&3. Pregled Prodaje"},
           {3, "&4. Pregled Prodaje POS"}, {4, "&5. Pregled i knjiženje pazara"}, {5, "&6. Rekapitulacije kalkulacija"},
           {6, "&7. Rekapitulacija robnog prometa"}, {7, "Izračunaj pros. nabavne cijene"}});
    // Kept in knj because element 2 opens one more level, filled by the next call.
    auto knj = g.niz(pod[9], "mnuKnjige",
                     {{0, "&1. Trgovačka knjiga"}, {1, "&2. Komision"}, {2, "&3. Knjige za radnje", true},
                      {3, "&4. Unos Pazara sa Kase"}});
    g.niz(knj[2], "mnuKnjigeMP",
          {{0, "&1. Poslovna knjiga PK-1"}, {1, "-"}, {2, "&2. Knjiga prihoda"}, {3, "&3. Knjiga rashoda"},
           {4, "&4. Knjiga Žiro Računa"}, {5, "-"}, {6, "&5. Evidencija nabavke komisione robe (KR)"},
           {7, "&6. Evidencija prodaje komisione robe (KR-1)"}, {8, "&7. Unos artikala u komision"}, {9, "-"},
           {10, "&8. Knjiga Šanka"}});
    // One menu can hold several arrays: this named separator stands between mnuKnjige and
    // mnuVeresija, both inside element 9 of mnuMP.
    g.stavka(pod[9], "mnufll", "-");
    g.niz(pod[9], "mnuVeresija",
          {{0, "Knjiga &Ulaznih Računa (&Dobavljači)"}, {1, "Knjiga Izlaznih Računa (&Kupci)"}});
    g.niz(pod[10], "mnuMP1",
          {{0, "&1. Prenos Kasa/Vaga/Unitech"}, {1, "&2. Prijem prodaje iz marketa"}, {2, "-"},
           {3, "&3. Prijem kalkulacija iz centrale"}, {4, "&4. Slanje kalkulacija u Prodavnice"}, {5, "-"},
           {6, "&5. Prijemnice iz marketa"}, {7, "&6. Trebovanja iz marketa"}, {8, "-"},
           {9, "&0. VRK Prenos podataka"}});
    g.precica("mnuMP_3", "F8");
}

void materijalnoPdvSifarnici(Gradilac& g)
{
    QMenu* mat = g.vrh("mnuMat0", "M&aterijalno");
    // Added before the array, so it stands first in the menu although its command does not belong
    // to mnuMat.
    g.stavka(mat, "mnuMatKalkNC", "&0. Kalkulacija nabavnih cijena / ulaz u magacin");
    auto pod = g.niz(mat, "mnuMat",
                     {{0, "&1. Prijemnica u Magacin (od dobavljača)"}, {1, "&2. Prijemnica iz Magacina (interni)"},
                      {2, "&3. Kalkulacija MP (od dobavljača)"}, {3, "&4. Kalkulacija MP (iz magacina)"},
                      {4, "&5. Povrat sa potrošačkog mjesta"}, {5, "-"}, {6, "&6. Utrošak po potrošačkim mjestima"},
                      {7, "Izlaz u drugi objekat"}, {8, "&7. Rashod"}, {9, "&8. Pregled mat. dokumenata"}, {10, "-"},
                      {11, "Popis - Početno stanje"}, {12, "&Popis"}, {13, "Popis - Mesečni"}, {14, "-"},
                      {15, "&9. Izveštaji", true}});
    // These reports share their target with those of mnuIzvRobno; the command adds a second
    // argument that tells the two apart.
    g.niz(pod[15], "mnuMatI",
          {{0, "&1. Lager Lista"}, {1, "&2. Stanje Magacina"}, {2, "-"}, {3, "&3. Rekapitulacija kalkulacija"},
           {4, "&4. Rekapitulacija Ulaza/Izlaza"}});

    QMenu* pdv = g.vrh("mnuPdv0", "&PDV");
    // Three arrays share this menu, and each counts from 0, so an index means something only
    // together with its array name. The separators at the ends, mnuURAC_7 and mnuIRAC_4, divide
    // them on the screen.
    g.niz(pdv, "mnuURAC",
          {{0, "&1. U-RAČ za primljene proizvode i usluge"}, {1, "&2. U-RAČ za date avanse"},
           {2, "&3. U-RAČ za vlastitu potrošnju"}, {3, "&4. U-RAČ za uvozne dažbine"},
           {4, "&5. U-RAČ za otkup poljoprivrednih proizvoda"}, {5, "&6. U-RAČ za usluge inostranih lica"},
           {6, "&U-RAČ za robu sa markicom (0%)"}, {7, "-"}});
    g.niz(pdv, "mnuIRAC",
          {{0, "&7. I-RAČ za isporuke proizvoda i usluga"}, {1, "&8. I-RAČ za primljene avanse"},
           {2, "&9. I-RAČ za vlastitu potrošnju"}, {3, "I-RAČ za uličnu prodaju"}, {4, "-"}});
    g.niz(pdv, "mnuPDVI", {{0, "&0. Mjesečna prijava za obračun PDV (PR-PDV-2)"}});

    QMenu* sif = g.vrh("mnuSifarnici", "&Sifarnici");
    // The numbering from 0 to 12 has no gaps, and the rights code relies on that: it loops over 0
    // to 10 and over 2 to 8 with the strict lookup, where one absent element would restrict the
    // whole window.
    g.niz(sif, "mnuSif",
          {{0, "&1. Unos Artikala"}, {1, "&2. Unos Poslovnih Partnera"}, {2, "&3. Objekti"}, {3, "&4. Tarife poreza"},
           {4, "&5. Kategorije artikala"}, {5, "&6. Vrste promena"}, {6, "&7. Rutna mapa"},
           {7, "&8. Komercijalisti (putnici)"}, {8, "&9. Asortimani proizvoda"},
           {9, "&0. Asortiman/Cenovnik  Dobavljača"}, {10, "Podgrupe artikala"}, {11, "Cenovnik artikala"},
           {12, "Sastavnica / Normativ"}});
    g.stavka(sif, "mnuTrt", "-");
    // F3 and F4 belong to plain items, so they are given here directly and need no call to
    // precica.
    g.stavka(sif, "mnuStanje", "Traženje &Artikala (stanje)", "F3");
    g.stavka(sif, "mnuPartneri", "Traženje &Poslovnih partnera", "F4");
    g.stavka(sif, "mnuSifbl", "-");
    g.stavka(sif, "mnuVirman", "&Virmani");
    g.stavka(sif, "mnuOvl", "&Ovlašćenja");
}

void sistem(Gradilac& g)
{
    QMenu* s = g.vrh("mnuOpcije0", "S&ystem");
    QMenu* st = g.podmeni(s, "mnuPrint0", "Stampa");
    g.stavka(st, "mnuFilePrintPreview", "Pregled pre stampe");
    g.stavka(st, "mnuFilePageSetup", "Podesi &Stampac");
    g.stavka(st, "mnuFilePrint", "&Stampa...");
    g.stavka(st, "mnuFont", "Izbor Fonta...");
    // Stands in the print menu, but the rights code enables it together with mnuAdmin, as it does
    // mnuSQL and mnuBroj.
    g.stavka(st, "mnuSQLu", "Sql Uput u Bazu podataka", "Ctrl+Shift+F4");
    QMenu* tab = g.podmeni(s, "mnuTabela0", "Tabela");
    // The index alone tells the table command what to do, so the order of commands in
    // TabelaKomanda and this list must agree.
    g.niz(tab, "mnuTabelaA",
          {{0, "Vrh Tabele"}, {1, "Dno Tabele"}, {2, "Brisanje reda"}, {3, "Filter"}, {4, "Traži"}, {5, "-"},
           {6, "Sortiraj"}, {7, "Sortiraj unazad"}, {8, "-"}, {9, "Štampa"}, {10, "Export u Excel"},
           {11, "Export u OpenOffice Calc"}, {12, "Export u HTML"}, {13, "Selektuj ..."},
           {14, "Kopiraj selektovane ćelije"}});
    g.stavka(s, "mnuViewBar0", "-");
    g.stavka(s, "mnuDigitron", "&Digitron", "F5");
    g.stavka(s, "mnuImenik", "Telefonski imenik");
    g.stavka(s, "mnuFiler3", "-");
    QMenu* br = g.podmeni(s, "mnuBroj", "Brojaci");
    g.niz(br, "mnuBrojac",
          {{0, "Brojac po tabelama"}, {1, "Brojac po objektima i vrsti promene"}, {2, "Opsti brojac za tabele"}});
    g.stavka(s, "mnuViewToolbar", "Traka sa a&latom");
    g.stavka(s, "mnuViewStatusBar", "Status &Bar");
    g.stavka(s, "mnuUcitajArtikleStart", "Učitaj Artikle na startu programa");
    g.stavka(s, "mnuUcitajPartnereStart", "Učitaj Partner na startu programa");
    g.stavka(s, "mnuFiller2", "-");
    // Disabling this one action closes the whole submenu, since stavkaDostupna checks each menu
    // above an item.
    QMenu* adm = g.podmeni(s, "mnuAdmin", "&Administator");
    g.stavka(adm, "mnuUsers", "Korisnici &sistema");
    g.stavka(adm, "mnuViewOptions", "&Opcije programa...");
    g.stavka(adm, "mnuPravila", "Lite verzija programa");
    g.stavka(adm, "mnuImport", "Import podataka");
    g.stavka(adm, "mnuServis", "Servis baze podataka");
    g.stavka(adm, "mnuSQL", "&SQL Upiti", "Ctrl+Shift+F5");
    g.stavka(adm, "mnuPeriodAdm", "&Aktiviranje Perioda");
    g.stavka(s, "mnuKompres", "K&ompresija Baze Podataka");
    g.stavka(s, "mnuSnimi", "Snimanje podataka (Backup)");
    g.stavka(s, "mnuSnimiWs", "Snimanje podataka na ovaj kompjuter");
    QAction* f12 = g.stavka(s, "mnuOpenDatabase", "Izbor knjigovodstva...", "F12");
    // F12 changes the bookkeeping from any window of the program.
    f12->setShortcutContext(Qt::ApplicationShortcut);
    g.niz(s, "mnuExportImport", {{0, "Prenos podataka ..."}, {1, "Prenos podataka na drugo knjigovodstvo"}});

    // The table commands are array elements, so their shortcuts are set here, after mnuTabelaA has
    // been built above.
    g.precica("mnuTabelaA_0", "Ctrl+F1");
    g.precica("mnuTabelaA_1", "Ctrl+F2");
    g.precica("mnuTabelaA_2", "Ctrl+T");
    g.precica("mnuTabelaA_3", "Ctrl+F");
    g.precica("mnuTabelaA_4", "Ctrl+L");
    g.precica("mnuTabelaA_10", "Ctrl+F5");
}

void prozoriPomocIzlaz(Gradilac& g)
{
    // The window list is filled when the menu opens; the fixed items
    // follow it.
    QMenu* w = g.vrh("mnuWindow", "Prozori");
    // The names of these five items also stand in odProzora, which leaves them to the window.
    g.stavka(w, "mnuWindowCascade", "&Kaskadno");
    g.stavka(w, "mnuWindowTileHorizontal", "&Horizontalni prikaz");
    g.stavka(w, "mnuWindowTileVertical", "&Verticalni prikaz");
    g.stavka(w, "mnuWindowArrangeIcons", "&Aranziraj Icone");
    g.stavka(w, "mnuWindowCloseAll", "&Zatvori sve prozore");

    QMenu* h = g.vrh("mnuHelp", "&Pomoc");
    g.stavka(h, "mnuHelpContents", "&Sadrzaj");
    g.stavka(h, "mnuHelpBar0", "-");
    g.stavka(h, "mnuHelpAbout", "&O programu");
    g.stavka(h, "mnuHelp11", "-");
    g.stavka(h, "mnuAzurirajSve", "&Ažuriraj sve programe");
    g.stavka(h, "mnuTeamViewer", "&Pozovi podršku");

    QMenu* x = g.vrh("mnuFileExit", "&Izlaz iz programa");
    // Element 0 is the one izvrsiStavku handles by closing the window; elements 2, 3 and 5 go to
    // the registry with their index.
    g.niz(x, "mnuExit",
          {{0, "&Izlaz iz programa"}, {1, "-"}, {2, "&Restartuj računar"}, {3, "Isključi računar (Shut Down)"},
           {4, "-"}, {5, "&Prijava korisnika"}});
}

void stanjePriPokretanju(Gradilac& g)
{
    // Hidden here is the starting state that the rights code saves before its first change, so a
    // later login begins from it again. Enabling an item does not show it: mnuSif_6 may be enabled
    // by the rights and still stays hidden.
    g.skriveno({"mnuCashFlow", "mnuRobno_2", "mnuRobno_3", "mnuRobno_4", "mnuRobno_5", "mnuRobno_10",
                "mnuRobDok_2", "mnuRobDok_3", "mnuOmra0", "mnuIzvKomercS_3", "mnuKnjigeMP_5", "mnuKnjigeMP_6",
                "mnuKnjigeMP_7", "mnuKnjigeMP_8", "mnuKnjigeMP_9", "mnuKnjigeMP_10", "mnuSif_6", "mnuImport"});
    // Being disabled is separate from being hidden: mnuSif_11 is visible but cannot be clicked
    // until the right to it is found.
    g.iskljuceno({"mnuRobno_10", "mnuOmra0", "mnuOmra_1", "mnuIzvKomercS_3", "mnuSif_11"});
    g.stiklirano({"mnuFilePrintPreview", "mnuViewToolbar", "mnuViewStatusBar"});
    // These two can be ticked but start without a tick, unlike the three above.
    for (const char* i : {"mnuUcitajArtikleStart", "mnuUcitajPartnereStart"})
        g.a(t(i))->setCheckable(true);
}

} // namespace

// Meant to run once for a window. A second call would add another set of menus with the same
// names, and a search by name could no longer tell the two sets apart.
void gradiMeniStablo(QMainWindow* glavna)
{
    glavna->menuBar()->setObjectName(QStringLiteral("mnuBar"));
    // Only the builder goes away at the end of this function; what it built stays with the window.
    Gradilac g(glavna);
    finansijsko(g);
    robno(g);
    proizvodnjaIKomercijala(g);
    maloprodaja(g);
    materijalnoPdvSifarnici(g);
    sistem(g);
    prozoriPomocIzlaz(g);
    // Has to be last, because it looks up items from several of the parts built above and uses
    // them without checking for null.
    stanjePriPokretanju(g);
}

// Gives an empty text both for null and for a plain item; izvrsiStavku then falls back to the
// object name.
QString nizStavke(const QAction* a)
{
    return a ? a->property(kNiz).toString() : QString();
}

int indeksStavke(const QAction* a)
{
    const QVariant v = a ? a->property(kIndeks) : QVariant();
    // Since 0 is a real index, -1 stands for no index, both for null and for a plain item.
    return v.isValid() ? v.toInt() : -1;
}

// Calls itself for each menu above the item. For mnuBlag_0 it checks the item, then mnuFin_5, then
// mnuFin0, whose action sits on the menu bar and in no other menu, and there it answers true. One
// hidden or disabled step makes the whole answer false.
bool stavkaDostupna(const QAction* a)
{
    if (!a || !a->isVisible() || !a->isEnabled())
        return false;
    // Climb through the menus that show the action up to the menu bar.
    const QList<QObject*> gde = a->associatedObjects();
    for (QObject* o : gde) {
        auto* m = qobject_cast<QMenu*>(o);
        // The window and the menu bar are associated objects too, but they are not menus and say
        // nothing about whether the item can be reached.
        if (!m)
            continue;
        // The first menu found decides; the builder places each action in a single menu.
        return stavkaDostupna(m->menuAction());
    }
    // Reached at the top of the tree, and also by an action that is in no menu, for which its own
    // two states are enough.
    return true;
}

} // namespace vrk::app
