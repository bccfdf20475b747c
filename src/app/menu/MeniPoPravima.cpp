/*
 * Shows, hides, enables and disables the items of the main window according to a rights check that
 * takes a key and a level. Each run first puts the touched items back to their saved starting
 * state, then sets the user's flags, the settings common to both kinds of user, and last those of
 * a superuser or an ordinary user. A missing item or another failure is thrown as Prekid and leads
 * to the restricted state. The starting states are kept as properties on the actions themselves,
 * so they outlive the short-lived object that does the work and serve the next login.
 */
#include "app/menu/MeniPoPravima.h"

#include "app/Module1.h"
#include "app/frmMain.h"
#include "core/launch/ProgramInfo.h"
#include "core/schema/RadnaBaza.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/SystemDatabase.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtGui/QAction>
#include <QtWidgets/QLabel>

namespace vrk::app {

namespace {

// Names of the dynamic properties that hold an item's starting state. An item without the property
// was never changed by the rights in that respect, and the reset leaves it alone.
const char* const kPocetnoVidljivo = "vrkPravaPocetnoVidljivo";
const char* const kPocetnoOmoguceno = "vrkPravaPocetnoOmoguceno";

// Any failure on the way: the window goes to its restricted state.
struct Prekid
{
};

// Does the work of one call. It keeps references to the window and to the rights check, so both
// must outlive it; podesiMeniPoPravima uses it as a temporary, which meets that.
class Podesavanje
{
public:
    Podesavanje(frmMain& g, const ProveraPrava& p) : m_g(g), m_p(p) {}

    // The order matters: reset, flags, common settings, then the branch for the kind of user.
    // Where two steps set the same item, the later one decides.
    void izvrsi()
    {
        // Every item starts from the state it had before any user's rights,
        // so nothing of the user before (a superuser's opened item, a
        // limited user's closed one) stays for the one logging in now.
        for (QAction* x : m_g.findChildren<QAction*>()) {
            // Visibility and the enabled state are saved separately, so an item the rights have
            // only hidden gets just its visibility back.
            if (const QVariant v = x->property(kPocetnoVidljivo); v.isValid())
                x->setVisible(v.toBool());
            if (const QVariant v = x->property(kPocetnoOmoguceno); v.isValid())
                x->setEnabled(v.toBool());
        }
        try {
            // An empty check must be caught before the first call to it, and it takes the same way
            // out as any other failure.
            if (!m_p)
                throw Prekid{};
            // The same flags the login set, now for the firm just opened.
            postaviPrava(m_p);
            // This has to follow postaviPrava, because prekidacCena may raise two of the flags
            // that were just set, and setting them afterwards would undo that.
            uvod();
            if (prava().PravoSuperuser)
                superuser();
            else
                obican();
        } catch (const Prekid&) {
            ograniceno();
        }
        // The SQL console and the counters are administration.
        const QAction* adm = m_g.akcija(QStringLiteral("mnuAdmin"));
        // This runs after all three outcomes, restricted included, so these items follow whatever
        // mnuAdmin ended up as. The lookups use akcija and not a, since a Prekid thrown here would
        // no longer be caught. If mnuAdmin is not found, the answer is no.
        const bool admin = adm && adm->isEnabled();
        for (const char* i : {"mnuSQL", "mnuSQLu", "mnuBroj"})
            if (QAction* x = m_g.akcija(QString::fromLatin1(i)))
                omoguceno(x, admin);
    }

private:
    // Level 1 is assumed when none is given; the same key can be asked at several levels, as
    // Sifarnici and Artikli are.
    bool pravo(const char* kljuc, int nivo = 1) { return m_p(QString::fromUtf8(kljuc), nivo); }

    // The strict lookup: a name the window does not have ends the whole run in the restricted
    // state. Renaming or removing an item in the menu tree therefore means changing its name here
    // too.
    QAction* a(const QString& ime)
    {
        QAction* x = m_g.akcija(ime);
        if (!x)
            throw Prekid{};
        return x;
    }
    QAction* a(const char* ime) { return a(QString::fromLatin1(ime)); }
    // Builds the object name of an array element, so mnuFin with 1 becomes mnuFin_1, the form in
    // which the menu builder names it.
    QAction* a(const char* niz, int i) { return a(QString::fromLatin1(niz) + u'_' + QString::number(i)); }

    // The state an item had before the rights first set it is kept on it.
    static void vidljivo(QAction* x, bool v)
    {
        // Saved only the first time. A visible item that one user's rights hide keeps true here,
        // and a second call does not overwrite it with false, so the next login can show it again.
        if (!x->property(kPocetnoVidljivo).isValid())
            x->setProperty(kPocetnoVidljivo, x->isVisible());
        x->setVisible(v);
    }
    static void omoguceno(QAction* x, bool v)
    {
        if (!x->property(kPocetnoOmoguceno).isValid())
            x->setProperty(kPocetnoOmoguceno, x->isEnabled());
        x->setEnabled(v);
    }
    static void oba(QAction* x, bool v)
    {
        vidljivo(x, v);
        omoguceno(x, v);
    }

    // Settings shared by superusers and ordinary users. It also fills m_radnja, which obican reads
    // later.
    void uvod()
    {
        const bool radnja = programTitle().toUpper() == u"RADNJA";
        m_radnja = radnja;

        // A user bound to one bookkeeping never chooses another.
        const bool vezan = pravo("F12", 2);
        vidljivo(a("mnuOpenDatabase"), !vezan);
        if (vezan)
            vezanoKnjigovodstvo();

        prekidacCena();

        bool ok = false;
        const int godina = appState().Godina.toInt(&ok);
        // For 2012 the caption is Trgovačka Knjiga, for 2013 Evidencija Trgovine (EM). A year that
        // is not a number gets the second caption as well.
        a("mnuKnjige", 0)->setText(ok && godina < 2013 ? QStringLiteral("Trgovačka Knjiga")
                                                       : QStringLiteral("Evidencija Trgovine (EM)"));

        const bool faktura = pravo("VP Faktura");
        oba(a("mnuRobno", 6), faktura);
        oba(a("mnuRobno", 2), pravo("VP Porudzba"));
        oba(a("mnuRobno", 4), pravo("VP Otpremnica"));
        oba(a("mnuRobno", 5), pravo("VP Otpr. Diskont"));
        vidljivo(a("mnuRobno", 3), pravo("VP Profaktura"));

        // With the option off only the submenu is closed; the mnuIzvKomerc items named here are
        // then not touched by this step.
        if (opcije().OpcijaOmra) {
            oba(a("mnuOmra0"), pravo("OmraMeni"));
            const bool porudzba = pravo("WMSPorudzba");
            omoguceno(a("mnuIzvKomerc", 6), porudzba);
            omoguceno(a("mnuIzvKomerc", 7), porudzba);
            omoguceno(a("mnuIzvKomerc", 11), pravo("WMSNajava"));
        } else {
            oba(a("mnuOmra0"), false);
        }

        vidljivo(a("mnuPdv0"), opcije().PdvAktivan);
    }

    // Opens bookkeeping 01 for the bound user. There are three ways out: a false answer from
    // OtvoriKnj returns quietly and the remaining rights are still set, a database that does not
    // open closes the window, and success puts the firm's name in the title.
    void vezanoKnjigovodstvo()
    {
        auto& s = appState();
        // Set before OtvoriKnj, which is given no firm code in the call.
        s.SifraFirme = QStringLiteral("01");
        if (!MojModul::OtvoriKnj(true))
            return;
        bool kraj = false;
        if (!MojModul::OpenDatabaseVRK(false, kraj)) {
            MojModul::PrikaziPoruku(QStringLiteral("Nije moguce otvoriti bazu podataka za izabranog klijenta "
                                                   "ponovite sa drugom sifrom klijenta"));
            // The run ends by the normal end, without the exit question.
            m_g.IzlazBezPitanja = true;
            m_g.close();
            // Ends the remaining steps of uvod and the user's branch, since there is no open
            // database to set rights for.
            throw Prekid{};
        }
        m_g.setWindowTitle(programTitle() + QStringLiteral(" - ") + s.NazivFirme);
        m_g.prikaziNaslovKnjigovodstva();
    }

    // The price-change switch: missing or off lets everybody change
    // purchase prices; on leaves it to the rights.
    void prekidacCena()
    {
        const QString kljuc = QStringLiteral("UkljuciZabranuCenePromenaNabCene");
        const QString v = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"), kljuc).trimmed();
        bool ukljucena = false;
        // An empty setting is written back as 0, so from then on it stands in the settings as
        // switched off.
        if (v.isEmpty()) {
            MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), kljuc, QStringLiteral("0"));
        } else if (v.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) {
            ukljucena = true;
        } else if (v.compare(QStringLiteral("False"), Qt::CaseInsensitive) != 0) {
            // Besides True and False in any letter case, a number is accepted: 0 is off, 1 or -1
            // is on. Other text, for example da, ends in the restricted state.
            bool broj = false;
            const double d = v.toDouble(&broj);
            if (!broj)
                throw Prekid{};
            ukljucena = d != 0;
        }
        // Switched off, both flags become true whatever the user's rights said; switched on, the
        // values from postaviPrava stay.
        if (!ukljucena) {
            prava().PravoPromenaNabCeneVP = true;
            prava().PravoPromenaNabCeneMP = true;
        }
    }

    // Most settings here are fixed or follow the module switches, yet three rights are still
    // asked: Voridudavev, CeneVP at level 3 and DUDEdoror. Items not named here keep the state
    // from the reset and from uvod.
    void superuser()
    {
        const auto& m = prekidaci();
        omoguceno(a("mnuAdmin"), true);
        for (int i = 0; i <= 10; ++i)
            omoguceno(a("mnuSif", i), true);
        vidljivo(a("mnuFin0"), m.Fin);
        omoguceno(a("mnuFin", 1), true);
        for (int i : {0, 8, 9, 6})
            omoguceno(a("mnuRobno", i), true);
        vidljivo(a("mnuMat0"), m.Mat);
        vidljivo(a("mnuRobno0"), m.Rob);
        vidljivo(a("mnuKomerc0"), m.Rob && pravo("Voridudavev"));
        omoguceno(a("mnuMP", 0), true);
        omoguceno(a("mnuMP", 1), true);
        vidljivo(a("mnuMP0"), m.MP);
        omoguceno(a("mnuSif", 11), pravo("CeneVP", 3));
        vidljivo(a("mnuPdv0"), pravo("DUDEdoror"));
    }

    // Each element of an array in the range, separators left alone.
    void omoguciNiz(const char* niz, int od, int doIndeksa, bool v)
    {
        for (int i = od; i <= doIndeksa; ++i) {
            // Uses the lenient lookup, so a gap in the numbering is skipped and does not throw.
            // For mnuRobDok from 0 to 5, elements 3 and 5 are separators and only 0, 1, 2 and 4
            // are set.
            QAction* x = m_g.akcija(QString::fromLatin1(niz) + u'_' + QString::number(i));
            if (x && x->text() != u"-" && !x->isSeparator())
                omoguceno(x, v);
        }
    }

    // Asks a right for nearly each item. Whatever is not named here keeps the state from the reset
    // and from uvod.
    void obican()
    {
        omoguceno(a("mnuAdmin"), pravo("Admin", 4));
        omoguceno(a("mnuKalkM", 8), pravo("Ulaz robe"));
        omoguceno(a("mnuMP", 0), pravo("MP Kalk"));
        const bool kalkMagacin = pravo("MP KalkMagacin");
        omoguceno(a("mnuMP", 1), kalkMagacin);
        // Hidden for each ordinary user, with no right asked; superuser leaves this item alone.
        vidljivo(a("mnuMP", 8), false);
        omoguceno(a("mnuKalkM", 9), kalkMagacin);
        omoguceno(a("mnuRobno", 0), pravo("VP Kalk"));
        omoguceno(a("mnuRobno", 11), pravo("VP Popis"));
        omoguceno(a("mnuRobPopis", 3), pravo("VP Nivel"));
        const bool proizvodnja = pravo("Proizvodnja");
        omoguceno(a("mnuRobno", 10), proizvodnja);
        omoguceno(a("mnuProizv0"), proizvodnja);
        omoguceno(a("mnuRobno", 14), pravo("VP Knjige"));
        omoguceno(a("mnuRobno", 9), pravo("Ulaz robe"));
        omoguciNiz("mnuRobDok", 0, 5, pravo("VP KalkMagacin"));
        const bool izvestaji = pravo("IzvestajiRobno");
        omoguciNiz("mnuIzvRobno", 2, 6, izvestaji);
        omoguciNiz("mnuIzvKomerc", 10, 11, izvestaji);
        const bool rabat = pravo("RabatnaPolitika");
        omoguceno(a("mnuIzvKomercS", 0), rabat);
        omoguceno(a("mnuIzvKomercS", 3), rabat);
        vidljivo(a("mnuKomerc0"), pravo("Voridudavev"));
        vidljivo(a("mnuSifarnici"), pravo("Sifarnici"));
        // This can only take away: with level 2 the items keep the state they have. It must come
        // before the Artikli lines, which set item 4 again. A user without Sifarnici 2 but with
        // Artikli 2 ends with item 4 enabled and items 2, 3 and 5 to 8 disabled.
        if (!pravo("Sifarnici", 2))
            for (int i = 2; i <= 8; ++i)
                omoguceno(a("mnuSif", i), false);
        omoguceno(a("mnuSif", 0), pravo("Artikli"));
        const bool artikli2 = pravo("Artikli", 2);
        omoguceno(a("mnuSif", 4), artikli2);
        omoguceno(a("mnuSif", 9), artikli2);
        omoguceno(a("mnuSif", 11), pravo("CeneVP", 3));
        omoguceno(a("mnuSif", 1), pravo("Partneri"));
        vidljivo(a("mnuVirman"), pravo("Virmani"));
        finansijsko();
        vidljivo(a("mnuPdv0"), pravo("DUDEdoror"));
        // When the program title is RADNJA this menu stays hidden, and the right is not asked.
        vidljivo(a("mnuRobno0"), m_radnja ? false : pravo("Robno"));
        maloprodaja();
        vidljivo(a("mnuMat0"), pravo("Materijalno"));
    }

    void finansijsko()
    {
        const bool fin = pravo("Finansijsko");
        vidljivo(a("mnuFin0"), fin);
        vidljivo(a("Kasa"), fin);
        // With the top menu hidden its items need no settings of their own, because stavkaDostupna
        // refuses an item under a hidden menu, even when it is called by its shortcut.
        if (!fin)
            return;
        omoguceno(a("mnuFin", 1), pravo("Glavna knjiga"));
        const bool kd = pravo("FinKD");
        omoguceno(a("mnuFin", 2), kd);
        omoguceno(a("mnuFin", 3), kd);
        omoguceno(a("mnuFin", 4), pravo("FinAutoNalozi"));
        omoguceno(a("mnuFin", 5), pravo("FinBlagajna"));
        omoguceno(a("mnuFin", 8), pravo("FinIzvestaji"));
        omoguceno(a("mnuFin", 9), pravo("FinFakture"));
        omoguceno(a("mnuKP"), pravo("FinKontniPlan"));
        omoguceno(a("mnuOs0"), pravo("FinOS"));
        omoguceno(a("mnuEBank"), pravo("FinEBank"));
        // The books check reads every book of the year: the general ledger's right.
        omoguceno(a("mnuKontrolaKnjiga"), pravo("Glavna knjiga"));
    }

    void maloprodaja()
    {
        const bool mp = pravo("Maloprodaja");
        vidljivo(a("mnuMP0"), mp);
        // As in finansijsko, the hidden menu closes what lies under it. Items 0, 1 and 8 of this
        // array were already set in obican.
        if (!mp)
            return;
        omoguceno(a("mnuMP", 3), pravo("MP Faktura"));
        omoguceno(a("mnuMP", 5), pravo("MP Popis"));
        omoguceno(a("mnuMP", 6), pravo("MP Nivel"));
        omoguceno(a("mnuMP", 4), pravo("MP Pazar"));
        omoguceno(a("mnuMP", 9), pravo("MP Knjige"));
        omoguceno(a("mnuMP", 7), pravo("MP Izvestaji"));
    }

    // Each setting on its own: an item that is missing skips only itself.
    void ograniceno()
    {
        // The right flags go back to their defaults too, so no flag raised before the failure
        // remains.
        prava() = PravaKorisnika{};
        // For both numbers -1 means leave as it is, 0 means no and 1 means yes. The lookup is
        // akcija, because this runs inside the catch handler and a new Prekid would leave izvrsi.
        auto postavi = [this](const QString& ime, int vidljiv, int omogucen) {
            if (QAction* x = m_g.akcija(ime)) {
                if (vidljiv >= 0)
                    vidljivo(x, vidljiv != 0);
                if (omogucen >= 0)
                    omoguceno(x, omogucen != 0);
            }
        };
        postavi(QStringLiteral("mnuAdmin"), -1, 0);
        for (int i = 0; i <= 5; ++i)
            postavi(QStringLiteral("mnuSif_%1").arg(i), -1, 0);
        postavi(QStringLiteral("mnuMP_0"), -1, 0);
        postavi(QStringLiteral("mnuMP_1"), -1, 0);
        postavi(QStringLiteral("mnuMP0"), 0, -1);
        for (int i : {0, 8, 9})
            postavi(QStringLiteral("mnuRobno_%1").arg(i), -1, 0);
        postavi(QStringLiteral("mnuKomerc0"), 0, -1);
        postavi(QStringLiteral("mnuMat0"), 0, -1);
        postavi(QStringLiteral("mnuRobno_6"), -1, 0);
        // The only top menu that is explicitly shown in this state; its elements 0, 6, 8 and 9 are
        // closed above.
        postavi(QStringLiteral("mnuRobno0"), 1, -1);
        postavi(QStringLiteral("mnuFin_1"), -1, 0);
        postavi(QStringLiteral("mnuFin0"), 0, -1);
    }

    frmMain& m_g;
    const ProveraPrava& m_p;
    // Written by uvod and read by obican, so uvod has to run first.
    bool m_radnja = false;
};

} // namespace

void podesiMeniPoPravima(frmMain& glavna, const ProveraPrava& prava)
{
    Podesavanje(glavna, prava).izvrsi();
}

} // namespace vrk::app

namespace Module1 {

// Does nothing while there is no main window. It can be called again after each login or change of
// firm, because each run starts with the reset.
void PodesiMeniPoPravima()
{
    frmMain* g = GlavnaForma();
    if (!g)
        return;
    vrk::app::podesiMeniPoPravima(*g, vrk::app::proveraPrava());
}

} // namespace Module1
