// The main window's menu tree, its commands through a recording registry
// of forms, and the menus and right flags by the user's rights.
#include "testsupport/TestMain.h"
#include "app/frmMain.h"
#include "app/menu/MeniPoPravima.h"
#include "app/menu/MeniStablo.h"
#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "testsupport/ScriptedMessageService.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

using namespace vrk::app;

namespace {

// The tree as the design gives it: indentation is nesting, "[keys]" a
// shortcut, "{skriveno}", "{iskljuceno}" and "{stiklirano}" the start state.
const char* const kStablo = R"(
mnuFin0 &Finansijsko
  mnuFin_0 &1. Knjiženje naloga
  mnuFin_1 &2. Glavna knjiga
  mnuFin_2 &3. Kupci
  mnuFin_3 &4. Dobavljači
  mnuFin_4 &5. Automatski nalozi
  mnuFin_5 &Blagajna
    mnuBlag_0 &1. Blagajnički dnevnik
    mnuBlag_1 &2. Blagajnička Uplatnica
    mnuBlag_2 &3. Blagajnička Isplatnica
  mnuFin_7 -
  mnuFin_8 &6. Izveštaji
    mnuIzvestaj_0 &1. Kartica glavne knjige [Shift+F6]
    mnuIzvestaj_1 &2. Kartica poslovnog partnera
    mnuIzvestaj_2 &3. Specifikacija konta [Ctrl+F6]
    mnuIzvestaj_3 &4. Zaključni list
    mnuIzvestaj_4 &5. IOS štampa (izvod otvorenih stavki)
    mnuIzvestaj_5 &6. Dnevnik
    mnuCashFlow &Cash Flow {skriveno}
  mnuFin_9 Fakturisanje usluga/Knj.Odobrenja
  mnuBilansi0 &7. Bilansi
    mnuAOP_0 &1. Bilansni Izveštaji
    mnuAOP_1 &2. Definisanje AOP-a
    mnuAOP_2 &3. Definisanje bilansnih izveštaja
    mnuAOP_3 -
    mnuAOP_4 &4. Prijava poreza na dobit - Obrazac PD 
  mnuIOS0 &8. IOS - pregled zatvaranje
  mnuZav &9. Završna knjiženja
    mnuZatv_0 &1. Zatvaranje prihoda i rashoda
    mnuZatv_1 -
    mnuZatv_2 &2. Otvaranje knjiga za novu godinu
    mnuZatv_3 &3. Prenos početnog stanja iz prethodne godine
    mnuZatv_4 &4. Prenos sa konta na konto
    mnuZatv_5 -
    mnuZatv_6 &5. Preknjižavanje na NOVI Kontni Plan
    mnuZatv_7 -
    mnuZatv_8 &6. Prijava poreza na dobit - Obrazac PD 
  mnuKP &7. Kontni plan [F6]
  mnuPromeneFin &8. Vrste promena
  mnuOs0 &Osnovna Sredstva
    mnuOs_0 &1. Knjiga Inventara
    mnuOs_1 &2. Dokumenti Osnovnih Sredstava
    mnuOs_2 -
    mnuOs_3 &3. Obračun amortizacije
    mnuOs_4 &4. Izveštaji
    mnuOs_5 &5. Popis
  mnuEBank &Učitavanje izvoda [Ctrl+E]
  mnuKontrolaKnjiga &Kontrola knjiga
mnuRobno0 &Robno
  mnuRobno_0 &1. Kalkulacija robe VP
  mnuRobno_1 -
  mnuRobno_2 &Porudžbe kupaca {skriveno}
  mnuRobno_3 &Profakture [Ctrl+F7] {skriveno}
  mnuRobno_4 &Otpremnice {skriveno}
  mnuRobno_5 Dostavnica za &Poslovnu jedinicu [Ctrl+Shift+F7] {skriveno}
  mnuRobno_6 &2. Fakturisanje [F7]
  mnuRobno_7 -
  mnuRobno_8 &3. Dokumenti ulaz/izlaz
    mnuRobDok_0 &1. Kalkulacija iz Magacina
    mnuRobDok_1 &2. Povrat robe dobavljaču
    mnuRobDok_2 &3. Rashod (stari) {skriveno}
    mnuRobDok_3 - {skriveno}
    mnuRobDok_4 &4. Zapisnik o Manjku / reprezentacija...
    mnuRobDok_5 -
    mnuRobDok_6 &5. Profaktura
    mnuRobDok_7 &6. Otpremnica
    mnuRobDok_8 &7. Dostavnica u drugi magacin Kalkulacija (-)
    mnuRobDok_9 &8. Povratnica kupca
    mnuRobDok_10 &9. Dostavnica u drugi magacin
    mnuRobDok_11 &0. Dostavnica u prodavnicu
    mnuRobDok_12 &Zapisnik o prijemu robe
    mnuRobDok_13 &Reklasacija
    mnuRobDok_14 -
    mnuRobDok_15 &Manjak robe
    mnuRobDok_16 R&ashod
    mnuRobDok_17 Izlaz &Promo Materijala
    mnuRobDok_18 Fakture Zbirna
    mnuRobDok_19 Povrat robe
    mnuRobDok_20 Prijemnica &Gotovih proizvoda
  mnuRobno_9 &4. Dokumenti robnog
    mnuRobD_0 &1. Ulaz robe
    mnuRobD_1 &2. Kalkulacije
      mnuRobK_0 &1. Kalkulacija VP
      mnuRobK_1 &2. Kalkulacija iz magacina
      mnuRobK_2 &3. Uvozna kalkulacija
      mnuRobK_3 &4. Povrat robe dobavljaču
      mnuRobK_4 &5. Otpis robe
    mnuRobD_2 -
    mnuRobD_3 &3. Izlaz robe
    mnuRobD_4 &4. Otpremnica
    mnuRobD_5 &5. Racun
    mnuRobD_6 &6. Interni izlaz (u drugi objekat)
    mnuRobD_7 -
    mnuRobD_8 &7. Ažuriranje Nabavnih cena
    mnuRobD_9 &8. Knjiži Nabavnu vr. / Razduženje Magacina u Finansijsko
    mnuRobD_10 -
    mnuRobD_11 &9. Robno
  mnuRobno_10 &8. Proizvodnja {skriveno} {iskljuceno}
  mnuRobno_11 &6. Popis i nivelacije
    mnuRobPopis_0 &1. Popis (početno stanje)
    mnuRobPopis_1 &2. Popis u toku godine
    mnuRobPopis_2 -
    mnuRobPopis_3 &3. Nivelacije
  mnuRobno_12 -
  mnuRobno_13 &7. Izveštaji
    mnuIzvRobno_0 &1. Lager lista
    mnuIzvRobno_1 &2. Kartica artikla (stanje magacina)
    mnuIzvRobno_2 &3. Pregled prodaje
    mnuIzvRobno_3 &4. Rekapitulacija kalkulacija VP
    mnuIzvRobno_4 &5. Rekapitulacija robnog
    mnuIzvRobno_5 &6. Pregled Razlike u cijeni
    mnuIzvRobno_6 &7. Rekapitulacija Faktura/otpremnica
  mnuRobno_14 &8. Knjige
    mnuKnjVP_0 &1. Evidencija Trgovine na Veliko (EV)
    mnuKnjVP_1 &2. Evidencija Trgovinskih usluga (ETU)
    mnuKnjVP_2 &3. Troškovi (evidencija)
    mnuKnjVP_4 &4. Knjiga Žiro Računa
  mnuRobno_15 &Ambalaža
    mnuAmbal_0 &1. Evidencija ambalaže
    mnuAmbal_1 &2. Šifarnik ambalaže
  mnuOmra0 Omra {skriveno} {iskljuceno}
    mnuOmra_1 &2. Slanje Faktura u Centralu {iskljuceno}
mnuProizv0 Pr&oizvodnja
  mnuProizv_0 &1. Kalkulacija nabavnih cijena materijala
  mnuProizv_1 -
  mnuProizv_2 &2. Radni nalozi za dan / pregled otvaranje
  mnuProizv_3 &3. Primopredajnica gotovih proizvoda
  mnuProizv_4 &4. Utrošak materijala
  mnuProizv_5 &5. Dokumenti Materijalnog
  mnuProizv_6 -
  mnuProizv_7 &6. Radni nalog
  mnuProizv_8 &7. Radni nalog zbirni
  mnuProizv_9 &8. Normativ materijala
  mnuProizv_10 -
  mnuProizv_11 &9. Fakturisanje gotovih proizvoda
mnuKomerc0 &Voridudavev
  mnuIzvKomerc_0 &1. Lager lista
  mnuIzvKomerc_1 &2. Pregled prodaje
  mnuIzvKomerc_2 &3. Vrk Report
  mnuIzvKomerc_3 &4. Rekapitulacija Faktura/otpremnica
  mnuIzvKomerc_4 &5. Pregled prometa magacina
  mnuIzvKomerc_5 -
  mnuIzvKomerc_6 &6. Ponuda
  mnuIzvKomerc_7 &7. Porudžba kupca
  mnuIzvKomerc_8 &8. Profaktura
  mnuIzvKomerc_9 -
  mnuIzvKomerc_10 &Trebovanje robe od dobavljača
  mnuIzvKomerc_11 &Najava prijema robe za magacin
  mnuIzvKomerc_12 &Zapisnik o prijemu robe
  mnuIzvKomerc_13 -
  mnuIzvKomerc_14 &9. Izveštaji iz Finansijskog
    mnuIzvKomercF_0 &1. Kartica kupca
    mnuIzvKomercF_1 &2. Otvorene stavke IOS
    mnuIzvKomercF_2 &3. Specifikacija kupaca
    mnuIzvKomercF_3 &4. Specifikacija dobavljača
    mnuIzvKomercF_4 &5. Kartica dobavljača
  mnuIzvKomerc_15 &Supervizor
    mnuIzvKomercS_0 &1. Rabatna politika
    mnuIzvKomercS_1 &2. Rutna Mapa
    mnuIzvKomercS_2 &3. Asortiman robe za prodaju
    mnuIzvKomercS_3 &4. Akcije / Extra Rabati {skriveno} {iskljuceno}
  mnuBlokadaDeblokada &Blokada / Deblokada Kupaca
  mnuTerenskiKom Terenski izveštaj - komercijalisti
  mnuTerenskiServis Terenski izveštaj - serviseri
mnuMP0 &Maloprodaja
  mnuMP_0 &1. Kalkulacije MP
  mnuMP_1 &2. Ulazni dokumenti
    mnuKalkM_0 &1. Kalkulacija iz magacina
    mnuKalkM_1 &2. Kalkulacija za Diskont
    mnuKalkM_2 &3. Povrat robe dobavljaču
    mnuKalkM_3 &4. Prenos u drugi objekat MP
    mnuKalkM_4 &5. Prenos iz prodavnice u magacin
    mnuKalkM_5 &6. Otpis robe, rashod
    mnuKalkM_6 &7. Reklasacija
    mnuKalkM_7 -
    mnuKalkM_8 &8. Ulaz bez kalkulacije
    mnuKalkM_9 &9. Robno MP
  mnuMP_2 -
  mnuMP_3 &3. Kasa (Fakture maloprodaja) [F8]
  mnuMP_4 &4. Unos pazara (finansijski)
  mnuMP_5 &5. Popis
    mnuPopMp_0 &1. Popis Početno stanje
    mnuPopMp_1 &2. Redovan Popis
  mnuMP_6 &6. Nivelacije
  mnuMP_7 &7. Izveštaji
    mnuIzvMP_0 &1. Lager Lista
    mnuIzvMP_1 &2. Karica artikla (Stanje magacina)
    mnuIzvMP_2 &3. Pregled Prodaje
    mnuIzvMP_3 &4. Pregled Prodaje POS
    mnuIzvMP_4 &5. Pregled i knjiženje pazara
    mnuIzvMP_5 &6. Rekapitulacije kalkulacija
    mnuIzvMP_6 &7. Rekapitulacija robnog prometa
    mnuIzvMP_7 Izračunaj pros. nabavne cijene
  mnuMP_8 &Zaključi kasu
  mnuMP_9 &8. Knjige
    mnuKnjige_0 &1. Trgovačka knjiga
    mnuKnjige_1 &2. Komision
    mnuKnjige_2 &3. Knjige za radnje
      mnuKnjigeMP_0 &1. Poslovna knjiga PK-1
      mnuKnjigeMP_1 -
      mnuKnjigeMP_2 &2. Knjiga prihoda
      mnuKnjigeMP_3 &3. Knjiga rashoda
      mnuKnjigeMP_4 &4. Knjiga Žiro Računa
      mnuKnjigeMP_5 - {skriveno}
      mnuKnjigeMP_6 &5. Evidencija nabavke komisione robe (KR) {skriveno}
      mnuKnjigeMP_7 &6. Evidencija prodaje komisione robe (KR-1) {skriveno}
      mnuKnjigeMP_8 &7. Unos artikala u komision {skriveno}
      mnuKnjigeMP_9 - {skriveno}
      mnuKnjigeMP_10 &8. Knjiga Šanka {skriveno}
    mnuKnjige_3 &4. Unos Pazara sa Kase
    mnufll -
    mnuVeresija_0 Knjiga &Ulaznih Računa (&Dobavljači)
    mnuVeresija_1 Knjiga Izlaznih Računa (&Kupci)
  mnuMP_10 &9. Supermarket
    mnuMP1_0 &1. Prenos Kasa/Vaga/Unitech
    mnuMP1_1 &2. Prijem prodaje iz marketa
    mnuMP1_2 -
    mnuMP1_3 &3. Prijem kalkulacija iz centrale
    mnuMP1_4 &4. Slanje kalkulacija u Prodavnice
    mnuMP1_5 -
    mnuMP1_6 &5. Prijemnice iz marketa
    mnuMP1_7 &6. Trebovanja iz marketa
    mnuMP1_8 -
    mnuMP1_9 &0. VRK Prenos podataka
mnuMat0 M&aterijalno
  mnuMatKalkNC &0. Kalkulacija nabavnih cijena / ulaz u magacin
  mnuMat_0 &1. Prijemnica u Magacin (od dobavljača)
  mnuMat_1 &2. Prijemnica iz Magacina (interni)
  mnuMat_2 &3. Kalkulacija MP (od dobavljača)
  mnuMat_3 &4. Kalkulacija MP (iz magacina)
  mnuMat_4 &5. Povrat sa potrošačkog mjesta
  mnuMat_5 -
  mnuMat_6 &6. Utrošak po potrošačkim mjestima
  mnuMat_7 Izlaz u drugi objekat
  mnuMat_8 &7. Rashod
  mnuMat_9 &8. Pregled mat. dokumenata
  mnuMat_10 -
  mnuMat_11 Popis - Početno stanje
  mnuMat_12 &Popis
  mnuMat_13 Popis - Mesečni
  mnuMat_14 -
  mnuMat_15 &9. Izveštaji
    mnuMatI_0 &1. Lager Lista
    mnuMatI_1 &2. Stanje Magacina
    mnuMatI_2 -
    mnuMatI_3 &3. Rekapitulacija kalkulacija
    mnuMatI_4 &4. Rekapitulacija Ulaza/Izlaza
mnuPdv0 &PDV
  mnuURAC_0 &1. U-RAČ za primljene proizvode i usluge
  mnuURAC_1 &2. U-RAČ za date avanse
  mnuURAC_2 &3. U-RAČ za vlastitu potrošnju
  mnuURAC_3 &4. U-RAČ za uvozne dažbine
  mnuURAC_4 &5. U-RAČ za otkup poljoprivrednih proizvoda
  mnuURAC_5 &6. U-RAČ za usluge inostranih lica
  mnuURAC_6 &U-RAČ za robu sa markicom (0%)
  mnuURAC_7 -
  mnuIRAC_0 &7. I-RAČ za isporuke proizvoda i usluga
  mnuIRAC_1 &8. I-RAČ za primljene avanse
  mnuIRAC_2 &9. I-RAČ za vlastitu potrošnju
  mnuIRAC_3 I-RAČ za uličnu prodaju
  mnuIRAC_4 -
  mnuPDVI_0 &0. Mjesečna prijava za obračun PDV (PR-PDV-2)
mnuSifarnici &Sifarnici
  mnuSif_0 &1. Unos Artikala
  mnuSif_1 &2. Unos Poslovnih Partnera
  mnuSif_2 &3. Objekti
  mnuSif_3 &4. Tarife poreza
  mnuSif_4 &5. Kategorije artikala
  mnuSif_5 &6. Vrste promena
  mnuSif_6 &7. Rutna mapa {skriveno}
  mnuSif_7 &8. Komercijalisti (putnici)
  mnuSif_8 &9. Asortimani proizvoda
  mnuSif_9 &0. Asortiman/Cenovnik  Dobavljača
  mnuSif_10 Podgrupe artikala
  mnuSif_11 Cenovnik artikala {iskljuceno}
  mnuSif_12 Sastavnica / Normativ
  mnuTrt -
  mnuStanje Traženje &Artikala (stanje) [F3]
  mnuPartneri Traženje &Poslovnih partnera [F4]
  mnuSifbl -
  mnuVirman &Virmani
  mnuOvl &Ovlašćenja
mnuOpcije0 S&ystem
  mnuPrint0 Stampa
    mnuFilePrintPreview Pregled pre stampe {stiklirano}
    mnuFilePageSetup Podesi &Stampac
    mnuFilePrint &Stampa...
    mnuFont Izbor Fonta...
    mnuSQLu Sql Uput u Bazu podataka [Ctrl+Shift+F4]
  mnuTabela0 Tabela
    mnuTabelaA_0 Vrh Tabele [Ctrl+F1]
    mnuTabelaA_1 Dno Tabele [Ctrl+F2]
    mnuTabelaA_2 Brisanje reda [Ctrl+T]
    mnuTabelaA_3 Filter [Ctrl+F]
    mnuTabelaA_4 Traži [Ctrl+L]
    mnuTabelaA_5 -
    mnuTabelaA_6 Sortiraj
    mnuTabelaA_7 Sortiraj unazad
    mnuTabelaA_8 -
    mnuTabelaA_9 Štampa
    mnuTabelaA_10 Export u Excel [Ctrl+F5]
    mnuTabelaA_11 Export u OpenOffice Calc
    mnuTabelaA_12 Export u HTML
    mnuTabelaA_13 Selektuj ...
    mnuTabelaA_14 Kopiraj selektovane ćelije
  mnuViewBar0 -
  mnuDigitron &Digitron [F5]
  mnuImenik Telefonski imenik
  mnuFiler3 -
  mnuBroj Brojaci
    mnuBrojac_0 Brojac po tabelama
    mnuBrojac_1 Brojac po objektima i vrsti promene
    mnuBrojac_2 Opsti brojac za tabele
  mnuViewToolbar Traka sa a&latom {stiklirano}
  mnuViewStatusBar Status &Bar {stiklirano}
  mnuUcitajArtikleStart Učitaj Artikle na startu programa
  mnuUcitajPartnereStart Učitaj Partner na startu programa
  mnuFiller2 -
  mnuAdmin &Administator
    mnuUsers Korisnici &sistema
    mnuViewOptions &Opcije programa...
    mnuPravila Lite verzija programa
    mnuImport Import podataka {skriveno}
    mnuServis Servis baze podataka
    mnuSQL &SQL Upiti [Ctrl+Shift+F5]
    mnuPeriodAdm &Aktiviranje Perioda
  mnuKompres K&ompresija Baze Podataka
  mnuSnimi Snimanje podataka (Backup)
  mnuSnimiWs Snimanje podataka na ovaj kompjuter
  mnuOpenDatabase Izbor knjigovodstva... [F12]
  mnuExportImport_0 Prenos podataka ...
  mnuExportImport_1 Prenos podataka na drugo knjigovodstvo
mnuWindow Prozori
  mnuWindowCascade &Kaskadno
  mnuWindowTileHorizontal &Horizontalni prikaz
  mnuWindowTileVertical &Verticalni prikaz
  mnuWindowArrangeIcons &Aranziraj Icone
  mnuWindowCloseAll &Zatvori sve prozore
mnuHelp &Pomoc
  mnuHelpContents &Sadrzaj
  mnuHelpBar0 -
  mnuHelpAbout &O programu
  mnuHelp11 -
  mnuAzurirajSve &Ažuriraj sve programe
  mnuTeamViewer &Pozovi podršku
mnuFileExit &Izlaz iz programa
  mnuExit_0 &Izlaz iz programa
  mnuExit_1 -
  mnuExit_2 &Restartuj računar
  mnuExit_3 Isključi računar (Shut Down)
  mnuExit_4 -
  mnuExit_5 &Prijava korisnika
)";

// One expected menu entry, as parsed from the table by stablo() and compared with the real action
// in tree(). The defaults describe an entry with no marks, visible, enabled and unchecked, so a
// mark in the table only has to state a deviation.
struct Stavka
{
    QString ime, roditelj, natpis, precica;
    bool vidljiva = true, omogucena = true, stiklirana = false;
};

// Turns the indented table into a flat list in table order, each entry carrying its parent's name.
// The nesting comes from a stack of open ancestors, so parents must stand above their children.
// Sibling order is kept because tree() compares it with the order of the actions in the real
// menus.
QList<Stavka> stablo()
{
    QList<Stavka> out;
    // Holds the path from the top level down to the last entry read, with indentation growing
    // strictly from bottom to top.
    QList<std::pair<int, QString>> put; // indentation, name
    // The raw literal starts with a line break, so the split gives an empty first piece; skipping
    // empty parts drops it. Lines are not trimmed, because a few captions, such as that of
    // mnuAOP_4, end in a space that belongs to the expected text.
    const QStringList redovi = QString::fromUtf8(kStablo).split(u'\n', Qt::SkipEmptyParts);
    // Matches one mark at the very end of the text together with the space before it. The anchor
    // keeps brackets inside a caption out of reach, and group 1 holds the mark without its space.
    static const QRegularExpression oznaka(QStringLiteral(R"( (\[[^\]]+\]|\{[a-z]+\})$)"));
    for (QString red : redovi) {
        // The indentation is the length lost by removing the leading spaces. The removal works on
        // a copy because remove() changes the string it is called on, and red is still needed
        // whole for the cut on the next line.
        const int uvlaka = int(red.size() - QString(red).remove(QRegularExpression(QStringLiteral("^ +"))).size());
        red = red.mid(uvlaka);
        Stavka s;
        // The name runs up to the first space, and just one space is skipped after it. For "mnuTrt
        // -" that gives the name mnuTrt and the caption "-", which tree() takes as the sign of a
        // separator.
        s.ime = red.section(u' ', 0, 0);
        QString ostatak = red.mid(s.ime.size() + 1);
        // Marks are peeled off from the right, one per round, until the text no longer ends in
        // one. "&8. Proizvodnja {skriveno} {iskljuceno}" loses {iskljuceno} first, then
        // {skriveno}, and leaves "&8. Proizvodnja". The pattern has to be matched again each time
        // since the end of the text moves.
        for (QRegularExpressionMatch m = oznaka.match(ostatak); m.hasMatch(); m = oznaka.match(ostatak)) {
            const QString o = m.captured(1);
            // A shortcut loses its two brackets here: "[F7]" is 4 characters long, so mid(1, 2)
            // gives "F7". Whatever is neither a shortcut nor one of the two named marks falls to
            // the last branch and counts as checked, so a misspelt mark in the table would set
            // that flag.
            if (o.startsWith(u'['))
                s.precica = o.mid(1, o.size() - 2);
            else if (o == u"{skriveno}")
                s.vidljiva = false;
            else if (o == u"{iskljuceno}")
                s.omogucena = false;
            else
                s.stiklirana = true;
            // Cuts by the length of the whole match, not of group 1, so that the space before the
            // mark goes too. For " [F7]" that is 5 characters; cutting 4 would leave a trailing
            // space and the caption comparison would fail.
            ostatak.chop(m.capturedLength(0));
        }
        s.natpis = ostatak;
        // Drops entries at the same or a deeper indentation, leaving the parent on top. When
        // mnuFin_7 arrives with indentation 2, the stack holds mnuFin0 (0), mnuFin_5 (2) and
        // mnuBlag_2 (4); the last two go and mnuFin0 becomes the parent. With > in place of >= a
        // sibling would be taken for the parent.
        while (!put.isEmpty() && put.last().first >= uvlaka)
            put.removeLast();
        // An empty stack means a top-level entry. "mnuBar" is no name from the table but a marker
        // that tree() maps to the window's menu bar.
        s.roditelj = put.isEmpty() ? QStringLiteral("mnuBar") : put.last().second;
        put.append({uvlaka, s.ime});
        out << s;
    }
    return out;
}

// Records every form the menus open.
struct Otvaranje
{
    // The name under which the form was registered, so one recorder can serve several forms and
    // still tell which one was opened.
    QString ime;
    // The arguments as the handler received them; their number and order count in the comparisons
    // as well as their values.
    QVariantList argumenti;
    // Whether the menu asked for the form to be opened modally, taken from the handler's second
    // parameter.
    bool modalno = false;
};

// Stands in for real forms: it registers a handler under each given name that notes the call and
// opens nothing. The handlers keep a pointer to this object, so it has to stay in place while they
// are registered, and its destructor takes them out of the registry again.
class Snimac
{
public:
    // Each handler captures its own copy of the name, because the loop variable is gone by the
    // time a menu item fires. It answers Ishod::ok(), so the menu has no failure to report and a
    // test can also check that no message appeared.
    explicit Snimac(const QStringList& imena) : m_imena(imena)
    {
        for (const QString& i : imena)
            registrujFormu(i, [this, i](const QVariantList& a, bool m) {
                otvoreno << Otvaranje{i, a, m};
                return Ishod::ok();
            });
    }
    // Unregisters by name, not by handler. If a test has meanwhile registered another handler
    // under one of these names, as nothingOrMessage() does with modRobno.OtvoriRobno, that one is
    // removed here as well.
    ~Snimac()
    {
        for (const QString& i : m_imena)
            odjaviFormu(i);
    }
    // The calls in the order they came. Nothing clears the list, so a test that triggers several
    // items counts on the running total.
    QList<Otvaranje> otvoreno;

private:
    // Kept so that the destructor knows which names to release.
    QStringList m_imena;
};

// A security component that answers from a table and notes what it was asked.
struct Prava
{
    // Levels are matched exactly, not as a scale: a grant stored as "F12/2" does not answer a
    // question for "F12/1".
    QSet<QString> dato; // "key/level"
    // Filled by the function from provera() for refused questions too, which lets a test prove
    // that a right was asked, or that it was not.
    QStringList pitano;
    // Adds a grant that functions already handed out see at once, since they read this same table.
    // The default level 1 suits most of the rights here; SUPERUSER and Admin are granted at 4 and
    // F12 at 2.
    void daj(const QString& kljuc, int nivo = 1) { dato.insert(kljuc + u'/' + QString::number(nivo)); }
    // The returned function points back to this object instead of copying the table, so the object
    // must outlive every use of the function. That is also why a grant made after the call still
    // counts.
    ProveraPrava provera()
    {
        return [this](const QString& k, int n) {
            pitano << k + u'/' + QString::number(n);
            return dato.contains(k + u'/' + QString::number(n));
        };
    }
};

} // namespace

// Every test function builds its own frmMain, while the state the menus depend on lies in global
// objects that init() puts back to their defaults. The tests for rights feed podesiMeniPoPravima()
// with a Prava table, and those for commands trigger items while a Snimac is registered. Qt Test
// runs init() and cleanup() around each data row as well, so rows do not share that state.
class TestMainMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    // Created anew for each run, so shown() starts empty and a check for no message covers that
    // run alone.
    std::unique_ptr<vrk::test::ScriptedMessageService> poruke;

    // Reads the action's own flag, not whether the menu above it can be seen. The name must exist
    // in the window, since the result of akcija() is used without a check.
    bool vidljiva(frmMain& g, const char* ime) { return g.akcija(QString::fromLatin1(ime))->isVisible(); }
    // False may mean disabled or merely hidden, because a hidden action also reads as disabled.
    // Tests that need to tell the two apart ask vidljiva() too.
    bool omogucena(frmMain& g, const char* ime) { return g.akcija(QString::fromLatin1(ime))->isEnabled(); }

private slots:
    // Gives each run an empty home folder and default globals, so that settings written by one
    // test, such as the price switch, do not reach the next one.
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        // The folder must exist before this point because both paths are built from it. They have
        // to be set before the code under test looks for its data or settings.
        qputenv("XDG_DATA_HOME", home->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home->filePath(QStringLiteral("config")).toLocal8Bit());
        // The run state is replaced whole before PutBaze is set; the other way round the fresh
        // object would wipe the path. The folder is then created, since the new temporary home is
        // empty.
        vrk::db::runState() = vrk::db::RunState{};
        vrk::db::runState().PutBaze = home->filePath(QStringLiteral("data/vrk"));
        QDir().mkpath(vrk::db::runState().PutBaze);
        appState() = AppState{};
        opcije() = Opcije{};
        prekidaci() = ModulskiPrekidaci{};
        prava() = PravaKorisnika{};
        // An empty function means that no rights check is installed. A test that needs one, such
        // as nothingOrMessage(), installs its own.
        postaviProveruPrava({});
        // The home folder has just changed, so settings remembered from the previous run must not
        // answer for the new one.
        resetIniTableCache();
        poruke = std::make_unique<vrk::test::ScriptedMessageService>();
    }
    // The rights check goes first: it may still point to a Prava that was local to the finished
    // test. The temporary folder goes last, as releasing it deletes it from disk.
    void cleanup()
    {
        postaviProveruPrava({});
        poruke.reset();
        home.reset();
    }

    // Every menu holds exactly its items, in order, with caption, shortcut,
    // array index and start state.
    void tree()
    {
        // No rights are applied in this test, so what is compared is the state the window has
        // straight after construction.
        frmMain g;
        const QList<Stavka> ocekivano = stablo();
        // Groups the child names under their parent. Appending in table order keeps the siblings
        // in the order in which the menu must show them.
        QMap<QString, QStringList> deca;
        for (const Stavka& s : ocekivano)
            deca[s.roditelj] << s.ime;
        for (auto it = deca.cbegin(); it != deca.cend(); ++it) {
            QList<QAction*> akcije;
            if (it.key() == u"mnuBar")
                akcije = g.menuBar()->actions();
            else {
                // A submenu is looked up by object name, so its QMenu has to carry the same name
                // as the item that opens it, for example mnuFin_5. The check that follows returns
                // from the test before a null menu could be used.
                QMenu* m = g.findChild<QMenu*>(it.key());
                QVERIFY2(m, qPrintable(it.key()));
                akcije = m->actions();
            }
            // Whole lists of names are compared, so a missing, an extra and a misplaced item each
            // fail the test. Separators take part too, which is why they have names in the table.
            QStringList imena;
            for (QAction* a : akcije)
                imena << a->objectName();
            QCOMPARE(imena, it.value());
        }
        // The second pass checks the properties of each entry. It goes through akcija(), which
        // also shows that the names in the table can be looked up there.
        for (const Stavka& s : ocekivano) {
            QAction* a = g.akcija(s.ime);
            QVERIFY2(a, qPrintable(s.ime));
            if (s.natpis == u"-")
                QVERIFY2(a->isSeparator(), qPrintable(s.ime));
            else
                QCOMPARE(a->text(), s.natpis);
            // An entry without a shortcut gives an empty key sequence, so this also fails if the
            // window assigns a shortcut that the table does not list.
            QCOMPARE(a->shortcut(), QKeySequence(s.precica));
            QVERIFY2(a->isVisible() == s.vidljiva, qPrintable(s.ime));
            // A hidden action also reads as disabled.
            QVERIFY2(a->isEnabled() == (s.omogucena && s.vidljiva), qPrintable(s.ime));
            // An action that cannot be checked reads as unchecked, so ordinary items pass with the
            // default false.
            QVERIFY2(a->isChecked() == s.stiklirana, qPrintable(s.ime));
            // The array name and index come from the last underscore: "mnuRobDok_10" gives
            // "mnuRobDok" and 10. Position in the menu would not do, because arrays may have gaps,
            // as mnuKnjVP does between 2 and 4, or start at 1, as mnuOmra does.
            const qsizetype crta = s.ime.lastIndexOf(u'_');
            if (crta > 0) {
                QCOMPARE(nizStavke(a), s.ime.left(crta));
                QCOMPARE(indeksStavke(a), s.ime.mid(crta + 1).toInt());
            } else {
                // Names without an underscore, such as mnuKP, belong to no array, and -1 marks
                // that.
                QCOMPARE(indeksStavke(a), -1);
            }
        }
    }

    // Each row names an item, the working year and the call expected from it. Rows were chosen
    // where the argument is not simply the item's index, where the year picks the form, or where
    // the form is modal.
    void commands_data()
    {
        QTest::addColumn<QString>("stavka");
        QTest::addColumn<QString>("godina");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QVariantList>("argumenti");
        QTest::addColumn<bool>("modalno");
        const QString g = QStringLiteral("2024");
        // Shortens the rows below. The modal flag defaults to false, so the rows that expect a
        // modal form stand out by their last argument.
        auto red = [&](const char* naziv, const char* stavka, const QString& godina, const char* forma,
                       const QVariantList& a, bool m = false) {
            QTest::newRow(naziv) << QString::fromLatin1(stavka) << godina << QString::fromLatin1(forma) << a << m;
        };
        red("robno 6", "mnuRobno_6", g, "modRobno.OtvoriRobno", {6});
        // Item 4 must pass 3, because the array has no item 3, while item 1 in the next row passes
        // 1. Handing over the bare index would satisfy that row but not this one.
        red("giro book", "mnuKnjVP_4", g, "modRobno.OtvoriKnjiguVP", {3});
        red("trade book", "mnuKnjVP_1", g, "modRobno.OtvoriKnjiguVP", {1});
        red("material costing", "mnuMatKalkNC", g, "frmKalkMp", {125, QString(), 0, 2});
        // The four rows pin the edges between the forms: 2005 still gets the first, 2006 and 2024
        // get the second and 2025 the third. A comparison shifted by one year would fail one of
        // them.
        red("vat return 2005", "mnuPDVI_0", QStringLiteral("2005"), "frmPrPdv2", {}, true);
        red("vat return 2006", "mnuPDVI_0", QStringLiteral("2006"), "frmPrPdv2_06", {}, true);
        red("vat return 2024", "mnuPDVI_0", QStringLiteral("2024"), "frmPrPdv2_06", {}, true);
        red("vat return 2025", "mnuPDVI_0", QStringLiteral("2025"), "frmPrPdv2_25", {}, true);
        red("entry without costing", "mnuKalkM_8", g, "frmRobno", {101, 3, QString(), 0});
        red("retail goods", "mnuKalkM_9", g, "frmRobno", {0, 3, QString(), 0});
        red("discount costing", "mnuKalkM_1", g, "frmKalkMp", {106, QString(), 0, 0});
        // The same item opens another form from 2013 on; the two neighbouring years hold that
        // edge.
        red("subgroups 2012", "mnuSif_10", QStringLiteral("2012"), "frmArtPodgrupe", {});
        red("goods groups 2013", "mnuSif_10", QStringLiteral("2013"), "frmArtRobneGrupe", {});
        red("travellers", "mnuSif_7", g, "frmPutnici", {}, true);
        // The books are counted from 1 and the items from 0, so mnuURAC_3 passes 4 and mnuIRAC_0
        // passes 1.
        red("input book", "mnuURAC_3", g, "frmK_URAC", {4});
        red("output book", "mnuIRAC_0", g, "frmK_IRAC", {1});
        red("cash book", "mnuBlag_2", g, "modFinansijsko.OtvoriBlagajnu", {2});
        red("ledger card", "mnuIzvestaj_0", g, "modFinansijsko.OtvoriFinKarticu", {});
        red("ledger report", "mnuIzvestaj_3", g, "modFinansijsko.OtvoriIzvestajFin", {3});
        // Goods and material reports share one name. The first argument is the item's index, and
        // the second tells them apart: false from the goods menu, true from the material one.
        red("goods report", "mnuIzvRobno_2", g, "modRobno.OtvoriIzvestajRobnog", {2, false});
        red("material report", "mnuMatI_3", g, "modRobno.OtvoriIzvestajRobnog", {3, true});
        red("retail costing", "mnuMP_0", g, "frmKalkMp", {105});
        // Both counts open the same form and differ only in the number passed, 104 for item 1 and
        // 100 for item 0, so mixing up the two items would show here.
        red("regular count", "mnuPopMp_1", g, "frmPopis", {104});
        red("opening count", "mnuPopMp_0", g, "frmPopis", {100});
        red("trade book retail", "mnuKnjige_0", g, "frmK_TK", {3});
        red("market receipts", "mnuMP1_6", g, "frmPrijemTerm", {true});
        red("customer blocking", "mnuBlokadaDeblokada", g, "frmKupciBlokada", {});
        red("payment orders", "mnuVirman", g, "frmVirman", {});
        red("transfer", "mnuExportImport_1", g, "frmPrenosF", {false, false, QString()}, true);
        // The exchange form opens on the default location, with no costing number.
        konfiguracija().PodrazumevaniObjekat = QStringLiteral("07");
        // Qt Test calls this data function once, before the first init(), so the location set
        // above has to last until this row runs. It does as long as init() leaves konfiguracija()
        // alone; resetting it there would make this expectation fail.
        red("chain exchange", "mnuExportImport_0", g, "frmWebSync", {QStringLiteral("07"), QString()}, true);
        // Commands of the main window itself go through the same registry, under names beginning
        // with "frmMain.". An item outside an array passes no arguments, while an array item
        // passes its index, here 5.
        red("system command", "mnuSnimiWs", g, "frmMain.mnuSnimiWs", {});
        red("exit array", "mnuExit_5", g, "frmMain.mnuExit", {5});
    }

    // Each item hands the right arguments to the right name.
    void commands()
    {
        QFETCH(QString, stavka);
        QFETCH(QString, godina);
        QFETCH(QString, forma);
        QFETCH(QVariantList, argumenti);
        QFETCH(bool, modalno);
        frmMain g;
        // Set after the window is built, so the rows that depend on the year pass only if the item
        // reads it when triggered and not at construction.
        appState().Godina = godina;
        // Just the expected name is registered. If the item asked for another form, nothing would
        // be recorded and the count below would be 0.
        Snimac s({forma});
        g.akcija(stavka)->trigger();
        // Must come before the element is read: QCOMPARE leaves the function on failure, so index
        // 0 is not touched when the list is empty.
        QCOMPARE(s.otvoreno.size(), 1);
        QCOMPARE(s.otvoreno[0].ime, forma);
        QCOMPARE(s.otvoreno[0].argumenti, argumenti);
        QCOMPARE(s.otvoreno[0].modalno, modalno);
        QVERIFY(poruke->shown().isEmpty());
    }

    void nothingOrMessage()
    {
        frmMain g;
        // These names are registered so that a wrongly opened form would be noticed. The till form
        // is used again further down.
        Snimac s({QStringLiteral("frmKasaKraj"), QStringLiteral("frmK_TK"), QStringLiteral("modRobno.OtvoriRobno")});
        // Separators and items that only open a submenu do nothing.
        g.akcija(QStringLiteral("mnuRobno_1"))->trigger();
        g.akcija(QStringLiteral("mnuRobno_8"))->trigger();
        // These three are ordinary leaves with captions, neither separators nor submenus.
        // Triggering them must still open nothing and, unlike an item whose form is unregistered,
        // must not bring up a message.
        g.akcija(QStringLiteral("mnuKnjigeMP_0"))->trigger();
        g.akcija(QStringLiteral("mnuVeresija_1"))->trigger();
        g.akcija(QStringLiteral("mnuMP1_1"))->trigger();
        QVERIFY(s.otvoreno.isEmpty());
        QVERIFY(poruke->shown().isEmpty());

        // Closing the till asks the right even of a superuser, and without
        // it nothing happens.
        Prava p;
        // The table is empty, so this check answers no to each question and simply keeps a list of
        // them.
        postaviProveruPrava(p.provera());
        prava().PravoSuperuser = false;
        g.akcija(QStringLiteral("mnuMP_8"))->trigger();
        QVERIFY(s.otvoreno.isEmpty());
        QVERIFY(poruke->shown().isEmpty());
        // The check still refuses, so the form opens on the strength of this flag alone. The two
        // equal entries in pitano show that the question was put both times, before and after the
        // flag was raised.
        prava().PravoSuperuser = true;
        g.akcija(QStringLiteral("mnuMP_8"))->trigger();
        QCOMPARE(p.pitano, (QStringList{QStringLiteral("SefProdavnice/1"), QStringLiteral("SefProdavnice/1")}));
        QCOMPARE(s.otvoreno.size(), 1);
        QVERIFY(s.otvoreno[0].modalno);

        // An unregistered form has the message; a failing one its number and text.
        g.akcija(QStringLiteral("mnuCashFlow"))->setVisible(true);
        // The item starts hidden in the tree and is shown first, so that its hidden state cannot
        // be the reason for the outcome. No form is registered for it, which leads to the message.
        g.akcija(QStringLiteral("mnuCashFlow"))->trigger();
        QCOMPARE(poruke->last().text, QStringLiteral("Opcija trenutno nije dostupna u ovoj verziji programa."));
        QCOMPARE(poruke->last().style, int(vrk::MsgInformation));
        QCOMPARE(poruke->last().title, QStringLiteral("Vrk Pro"));
        // Takes the place of the recorder's handler under the same name, so the next trigger fails
        // instead of being noted. The message then joins its fixed text with the number 91 and the
        // text "Nema objekta".
        registrujFormu(QStringLiteral("modRobno.OtvoriRobno"),
                       [](const QVariantList&, bool) { return Ishod::greska(91, QStringLiteral("Nema objekta")); });
        g.akcija(QStringLiteral("mnuRobno_0"))->trigger();
        QCOMPARE(poruke->last().text, QStringLiteral("Nepravilno otvaranje stavke menija 91 Nema objekta"));

        // A code list without its table says so.
        registrujFormu(QStringLiteral("frmTarife"), [](const QVariantList&, bool) {
            return Ishod::greska(-2147217865, QStringLiteral("no such table: Tarife"), QStringLiteral("42S02"));
        });
        // The failure carries a number and a text like the one before, yet the user gets a
        // sentence about the missing table instead of both. The difference lies in the third value
        // of the result, the SQL state 42S02.
        g.akcija(QStringLiteral("mnuSif_3"))->trigger();
        QCOMPARE(poruke->last().text,
                 QStringLiteral("Opcija trenutno nije dostupna jer u bazi podataka ne postoji potrebna tabela šifarnika"));
        // This name is not on the recorder's list, so its destructor would leave the handler
        // registered for later tests.
        odjaviFormu(QStringLiteral("frmTarife"));
    }

    // The superuser's top menus follow the module switches.
    void superuser()
    {
        frmMain g;
        // The financial right is granted below, so a hidden mnuFin0 can only come from this
        // switch: for a superuser the module switch outweighs the right.
        prekidaci().Fin = false;
        prekidaci().Rob = true;
        Prava p;
        p.daj(QStringLiteral("SUPERUSER"), 4);
        p.daj(QStringLiteral("Finansijsko"));
        podesiMeniPoPravima(g, p.provera());
        QVERIFY(!vidljiva(g, "mnuFin0"));
        QVERIFY(vidljiva(g, "mnuRobno0"));
        // Being a superuser is not enough for this menu. It stays hidden until its own right
        // "Voridudavev" is granted, as the second pass shows.
        QVERIFY(!vidljiva(g, "mnuKomerc0"));
        QVERIFY(omogucena(g, "mnuAdmin"));
        QVERIFY(omogucena(g, "mnuSQL") && omogucena(g, "mnuSQLu") && omogucena(g, "mnuBroj"));
        // The purchase price rights come with the superuser role, without a grant in the table.
        // The retail price right below does not; restricted() has to grant "CeneMP" to get it.
        QVERIFY(prava().PravoSuperuser && prava().PravoNabavneCene && prava().PravoPromenaNabCeneVP);
        QVERIFY(!prava().PravoCeneMP);
        p.daj(QStringLiteral("Voridudavev"));
        podesiMeniPoPravima(g, p.provera());
        QVERIFY(vidljiva(g, "mnuKomerc0"));
        // Without Rob the right is not even asked.
        prekidaci().Rob = false;
        // Forgets the questions of the first two passes, which did ask for "Voridudavev";
        // otherwise the last check would find those old entries.
        p.pitano.clear();
        podesiMeniPoPravima(g, p.provera());
        QVERIFY(!vidljiva(g, "mnuKomerc0"));
        QVERIFY(!vidljiva(g, "mnuRobno0"));
        QVERIFY(!p.pitano.contains(QStringLiteral("Voridudavev/1")));
    }

    // A user without "Finansijsko" sees neither the menu nor the till
    // button, and the nine financial items keep what they had.
    void regularUser()
    {
        frmMain g;
        // The two items get opposite states on purpose, although the rights for both are granted
        // below. If the pass wrote them anyway, mnuKP would become enabled and the check would
        // fail.
        g.akcija(QStringLiteral("mnuKP"))->setEnabled(false);
        g.akcija(QStringLiteral("mnuFin_2"))->setEnabled(true);
        Prava p;
        p.daj(QStringLiteral("Robno"));
        p.daj(QStringLiteral("FinKD"));
        p.daj(QStringLiteral("FinKontniPlan"));
        podesiMeniPoPravima(g, p.provera());
        QVERIFY(!vidljiva(g, "mnuFin0"));
        QVERIFY(!vidljiva(g, "Kasa"));
        QVERIFY(!omogucena(g, "mnuKP"));
        QVERIFY(omogucena(g, "mnuFin_2"));
        // Shows that the single rights are not even looked up while the right to the whole menu is
        // missing.
        QVERIFY(!p.pitano.contains(QStringLiteral("FinKD/1")));
        QVERIFY(vidljiva(g, "mnuRobno0"));
        QVERIFY(!omogucena(g, "mnuAdmin"));
        QVERIFY(!omogucena(g, "mnuSQL") && !omogucena(g, "mnuSQLu") && !omogucena(g, "mnuBroj"));
        QVERIFY(!vidljiva(g, "mnuMP_8"));

        // "Sifarnici" at level 1 shows the code lists' menu with the
        // composition entry open to it.
        p.daj(QStringLiteral("Sifarnici"));
        podesiMeniPoPravima(g, p.provera());
        QVERIFY(vidljiva(g, "mnuSifarnici") && omogucena(g, "mnuSif_12"));
        // The right to the menu does not open all of its items: this one stays disabled while
        // mnuSif_12 next to it in the same menu is enabled.
        QVERIFY(!omogucena(g, "mnuSif_2"));

        // With the right the nine follow their own rights.
        p.daj(QStringLiteral("Finansijsko"));
        podesiMeniPoPravima(g, p.provera());
        QVERIFY(vidljiva(g, "mnuFin0") && vidljiva(g, "Kasa"));
        QVERIFY(omogucena(g, "mnuKP") && omogucena(g, "mnuFin_2") && omogucena(g, "mnuFin_3"));
        // These items were enabled at the start and kept that through the earlier passes, so
        // finding them disabled proves that this pass now sets them.
        QVERIFY(!omogucena(g, "mnuFin_4") && !omogucena(g, "mnuEBank") && !omogucena(g, "mnuOs0"));
        // The books check reads the whole ledger: the general ledger's right.
        QVERIFY(!omogucena(g, "mnuKontrolaKnjiga"));
        // One grant opens two items: the general ledger itself and the books check.
        p.daj(QStringLiteral("Glavna knjiga"));
        podesiMeniPoPravima(g, p.provera());
        QVERIFY(omogucena(g, "mnuKontrolaKnjiga") && omogucena(g, "mnuFin_1"));

        // The shop edition never shows goods to a regular user.
        appState().NaslovAplikacije = QStringLiteral("radnja");
        // "Robno" is still granted and made the menu visible earlier in this test, so the title
        // alone hides it now.
        podesiMeniPoPravima(g, p.provera());
        QVERIFY(!vidljiva(g, "mnuRobno0"));
    }

    // The null text of the first row stands for a setting that was never written, as opposed to
    // "0" in the second. Both must end the same way, with the ban off and "0" read back.
    void priceSwitch_data()
    {
        QTest::addColumn<QString>("prekidac");
        QTest::addColumn<bool>("pravoVP");
        QTest::addColumn<bool>("ocekivanoVP");
        QTest::addColumn<QString>("upisano");
        QTest::newRow("missing") << QString() << false << true << QStringLiteral("0");
        QTest::newRow("off") << QStringLiteral("0") << false << true << QStringLiteral("0");
        QTest::newRow("on, no right") << QStringLiteral("1") << false << false << QStringLiteral("1");
        QTest::newRow("on, right") << QStringLiteral("1") << true << true << QStringLiteral("1");
    }

    void priceSwitch()
    {
        QFETCH(QString, prekidac);
        QFETCH(bool, pravoVP);
        QFETCH(bool, ocekivanoVP);
        QFETCH(QString, upisano);
        const QString kljuc = QStringLiteral("UkljuciZabranuCenePromenaNabCene");
        // Written before the rights are applied, since that pass is what reads it. For the
        // "missing" row nothing is written, so the case of an absent key is really met.
        if (!prekidac.isEmpty())
            MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), kljuc, prekidac);
        frmMain g;
        Prava p;
        if (pravoVP)
            p.daj(QStringLiteral("CenePromenaNabCeneVP"));
        podesiMeniPoPravima(g, p.provera());
        QCOMPARE(prava().PravoPromenaNabCeneVP, ocekivanoVP);
        // With the ban on, the retail flag is false even in the row that grants the VP right, as
        // that grant covers only the VP flag. A null text differs from "1", so the "missing" row
        // expects true here.
        QCOMPARE(prava().PravoPromenaNabCeneMP, prekidac != u"1");
        // Read after the pass, to show that it leaves the stored choice as it was, and that an
        // absent setting reads as "0".
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"), kljuc), upisano);
    }

    void booksCaptionAndF12()
    {
        frmMain g;
        Prava p;
        // The caption changes between 2012 and 2013, and the same window is passed through twice,
        // so the text must be set on each pass. Neither result equals the caption the item has at
        // the start, "&1. Trgovačka knjiga".
        appState().Godina = QStringLiteral("2012");
        podesiMeniPoPravima(g, p.provera());
        QCOMPARE(g.akcija(QStringLiteral("mnuKnjige_0"))->text(), QStringLiteral("Trgovačka Knjiga"));
        QVERIFY(vidljiva(g, "mnuOpenDatabase"));
        appState().Godina = QStringLiteral("2013");
        // A user bound to his bookkeeping loses F12; the choice he cannot
        // make here ends nothing.
        p.daj(QStringLiteral("F12"), 2);
        // This right works in reverse: holding it at level 2 takes the item away, while the first
        // pass, without it, left the item visible.
        podesiMeniPoPravima(g, p.provera());
        QCOMPARE(g.akcija(QStringLiteral("mnuKnjige_0"))->text(), QStringLiteral("Evidencija Trgovine (EM)"));
        QVERIFY(!vidljiva(g, "mnuOpenDatabase"));
        QVERIFY(p.pitano.contains(QStringLiteral("F12/2")));
    }

    // Without a security component only "Robno" stays, its main items
    // disabled, and no right survives the last user.
    void restricted()
    {
        frmMain g;
        Prava p;
        p.daj(QStringLiteral("SUPERUSER"), 4);
        p.daj(QStringLiteral("CeneMP"));
        // All four modules are on and the user is a superuser, so the first pass opens as much as
        // it can. That gives the restricted pass something to take back.
        prekidaci().Fin = prekidaci().Mat = prekidaci().MP = prekidaci().Rob = true;
        podesiMeniPoPravima(g, p.provera());
        QVERIFY(prava().PravoSuperuser && prava().PravoCeneMP);
        QVERIFY(vidljiva(g, "mnuFin0") && vidljiva(g, "mnuMat0") && vidljiva(g, "mnuMP0"));

        // An empty function stands for the absent security component. The window and the global
        // flags still hold the previous user's state, which this pass has to overwrite.
        podesiMeniPoPravima(g, {});
        for (const char* m : {"mnuFin0", "mnuKomerc0", "mnuMP0", "mnuMat0"})
            QVERIFY2(!vidljiva(g, m), m);
        QVERIFY(vidljiva(g, "mnuRobno0"));
        for (const char* i : {"mnuRobno_0", "mnuRobno_6", "mnuRobno_8", "mnuRobno_9", "mnuAdmin", "mnuSQL"})
            QVERIFY2(!omogucena(g, i), i);
        // The last flag matters most here: with a check present and the ban off it would be true
        // for anyone, as priceSwitch() shows, so false proves that restriction does not rest on
        // that setting.
        QVERIFY(!prava().PravoSuperuser && !prava().PravoCeneMP && !prava().PravoNabavneCene
                && !prava().PravoPromenaNabCeneVP && !prava().PravoPromenaNabCeneMP);

        // A switch text that is no yes or no is a failure: restricted too.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"),
                              QStringLiteral("UkljuciZabranuCenePromenaNabCene"), QStringLiteral("mozda"));
        // The table still grants SUPERUSER at level 4, and the same call opened everything at the
        // start of this test. The unreadable setting is the one thing that differs, and it keeps
        // the flags and menus closed.
        podesiMeniPoPravima(g, p.provera());
        QVERIFY(!prava().PravoSuperuser);
        QVERIFY(!vidljiva(g, "mnuFin0"));
    }

    // A shortcut works only while its item and every menu above it are
    // open to the user.
    void shortcuts()
    {
        frmMain g;
        Snimac s({QStringLiteral("modRobno.OtvoriRobno"), QStringLiteral("frmMain.mnuSQLu")});
        // Qt delivers shortcuts to the active window, so the test waits for activation; without it
        // the key presses could go nowhere and the checks for no opening would pass for the wrong
        // reason.
        g.show();
        QVERIFY(QTest::qWaitForWindowActive(&g));
        // The first press, before any rights are applied, proves that the shortcut works at all.
        // The later checks that the count stays at 1 rely on it.
        QTest::keyClick(&g, Qt::Key_F7);
        QCOMPARE(s.otvoreno.size(), 1);
        QCOMPARE(s.otvoreno[0].argumenti, QVariantList{6});

        Prava p;
        p.daj(QStringLiteral("Robno"));
        podesiMeniPoPravima(g, p.provera()); // no "VP Faktura": item hidden
        QTest::keyClick(&g, Qt::Key_F7);
        QCOMPARE(s.otvoreno.size(), 1);

        p.daj(QStringLiteral("VP Faktura"));
        // The item is now open to the user, so just the hidden menu above it can stop the key.
        // That menu is hidden after this pass because the pass itself would show it again, "Robno"
        // being granted.
        podesiMeniPoPravima(g, p.provera());
        g.akcija(QStringLiteral("mnuRobno0"))->setVisible(false); // the menu above
        QTest::keyClick(&g, Qt::Key_F7);
        QCOMPARE(s.otvoreno.size(), 1);

        // No "Admin": the SQL items follow the administration menu.
        QTest::keyClick(&g, Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(s.otvoreno.size(), 1);
        // The item for these keys sits in the print menu, not under administration, yet it opens
        // with the "Admin" right at level 4. The same keys did nothing a moment ago, so the right
        // is what made the difference.
        p.daj(QStringLiteral("Admin"), 4);
        podesiMeniPoPravima(g, p.provera());
        QTest::keyClick(&g, Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(s.otvoreno.size(), 2);
        QCOMPARE(s.otvoreno[1].ime, QStringLiteral("frmMain.mnuSQLu"));
    }
};

// The test class declares Q_OBJECT inside a .cpp file, so the code that moc generates for it has
// to be included here, after the class is complete; without it the program would not link.
VRK_TEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
