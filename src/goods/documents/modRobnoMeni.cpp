/*
 * Turns the index of a clicked menu item into the opening of a form. The functions pick a
 * registered form name and an argument list by index, and most send them through forma to the form
 * registry; a few items run a procedure instead. registrujMeni enters these functions in the same
 * registry under names that begin with "modRobno.", so it must run before a menu calls them by
 * name. No state is kept here: options, firm name and database type are read at each call.
 */
#include "goods/documents/modRobnoMeni.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "goods/modRobno.h"

#include <QtWidgets/QWidget>

namespace modRobno {

namespace {

using vrk::app::otvoriFormu;

// The arguments are matched by position, so their order is a contract with the form registered
// under the name. The result is dropped; a caller that needs the opened form uses otvoriFormu
// itself.
void forma(const char* ime, const QVariantList& a = {}, bool modalno = false)
{
    otvoriFormu(QString::fromLatin1(ime), a, modalno);
}

// The goods document form: a type and a location kind, no number, no key.
void robno(qint32 promena, qint32 tip)
{
    forma("frmRobno", {promena, tip, QString(), 0});
}

void faktura(qint32 promena)
{
    forma("frmFaktura.Prikaz", {promena});
}

void kalkulacija(qint32 promena)
{
    forma("frmKalkMp", {promena});
}

// The option is read on each click, so a change applies from the next menu choice.
bool omra()
{
    return vrk::app::opcije().OpcijaOmra;
}

bool omraWms()
{
    return vrk::app::opcije().OpcijaOmraWMS;
}

// A caption the form gets after it opened.
void naslov(const vrk::app::Ishod& i, const QString& tekst)
{
    // The cast gives null when no form came back or when it is not a widget, and the caption is
    // then left alone.
    if (auto* w = qobject_cast<QWidget*>(i.forma))
        w->setWindowTitle(tekst);
}

} // namespace

// The numbers are menu positions, not document types. Positions 3, 5 and 14 have no case and do
// nothing, so adding a menu item must not shift the others.
void OtvoriDokumentUlazIzlaz(qint16 Index)
{
    switch (Index) {
    case 0: kalkulacija(127); break;
    case 1: kalkulacija(129); break;
    case 2: kalkulacija(128); break;
    case 4: forma("frmOtpis"); break;
    case 6: faktura(224); break;
    case 7: faktura(222); break;
    case 8: kalkulacija(137); break;
    // The only form in this menu opened modally.
    case 9: forma("frmFaktWizard", {0, QVariant()}, true); break;
    case 10: kalkulacija(130); break;
    case 11: robno(207, 2); break;
    case 12: forma("frmZapisnik.ZapisnikKalk"); break;
    case 13: kalkulacija(134); break;
    case 15: faktura(235); break;
    case 16: faktura(232); break;
    case 17: faktura(234); break;
    case 18: faktura(230); break;
    case 19: faktura(231); break;
    case 20: kalkulacija(122); break;
    default: break;
    }
}

void OtvoriKnjiguVP(qint16 Index)
{
    switch (Index) {
    case 0: forma("frmK_TK", {2}); break;
    case 1: forma("frmK_TK", {5}); break;
    case 2: forma("frmK_Rashod"); break;
    // The main window passes 3 for its fourth item, the giro-account book.
    case 3:
    case 4: forma("frmK_ZR"); break;
    default: break;
    }
}

void OtvoriProizvodnju(qint16 Index)
{
    switch (Index) {
    // Opened directly because kalkulacija passes the type alone, while this item also needs the
    // fourth argument.
    case 0: forma("frmKalkMp", {125, QString(), 0, 51}); break;
    case 2: forma("frmRNalogDan"); break;
    case 3: robno(122, 53); break;
    case 4: robno(241, 51); break;
    case 5: robno(0, 51); break;
    case 7: forma("frmRNalog"); break;
    case 8: forma("frmRNalogZbirni"); break;
    case 9: forma("frmSastav"); break;
    case 11: forma("frmFaktura.Prikaz", {225, QStringLiteral("Racun"), QString(), 0, 0}); break;
    default: break;
    }
}

// The robno calls here all pass location kind 2, where those in OtvoriProizvodnju pass 51 or 53.
void OtvoriMaterijalno(qint16 Index)
{
    switch (Index) {
    case 0: robno(121, 2); break;
    case 1: robno(133, 2); break;
    case 2: forma("frmKalkMp", {105, QString(), 0, 0}); break;
    case 3: forma("frmKalkMp", {107, QString(), 0, 0}); break;
    case 4: robno(131, 2); break;
    case 6: robno(227, 2); break;
    case 7: robno(233, 2); break;
    case 8: robno(232, 2); break;
    case 9: robno(0, 2); break;
    case 11: forma("frmPopis", {120}); break;
    case 12: forma("frmPopis", {124}); break;
    case 13: forma("frmPopis", {223}); break;
    default: break;
    }
}

void OtvoriDokumentRobnog(qint16 Index)
{
    switch (Index) {
    case 0: robno(121, 2); break;
    case 3: robno(221, 2); break;
    case 4: robno(222, 2); break;
    case 5: robno(225, 2); break;
    case 6: robno(227, 2); break;
    case 8: {
        // Starts empty and is dropped after the call, so whatever the call leaves in it is not
        // used.
        QString objekat;
        AzururajNabCeneMagacina(objekat);
        break;
    }
    // This item and the one before it run a procedure directly and do not go through the form
    // registry.
    case 9: KnjiziNabVrMagacina(); break;
    case 11: robno(0, 2); break;
    default: break;
    }
}

void OtvoriPopisNivelaciju(qint16 Index)
{
    switch (Index) {
    case 0: forma("frmPopis", {120}); break;
    case 1: forma("frmPopis", {124}); break;
    case 3: forma("frmPopis", {123}); break;
    default: break;
    }
}

void OtvoriKalkulacijuRobnog(qint16 Index)
{
    // The position in the table is the menu index and the types are not in numeric order: index 2
    // gives 126 and index 3 gives 129. The bounds test must follow the length of the table.
    static const qint32 tipovi[] = {125, 127, 126, 129, 128};
    if (Index >= 0 && Index < 5)
        robno(tipovi[Index], 2);
}

void OtvoriRobno(qint16 Index)
{
    switch (Index) {
    case 0: kalkulacija(125); break;
    // Decided by the firm's name in any letter case, unlike OtvoriKomercijalu, which asks the
    // option through omra().
    case 2:
        // The blank after the prefix is part of the test.
        if (vrk::app::appState().NazivFirme.toUpper().startsWith(QLatin1String("OMRA ")))
            forma(omraWms() ? "frmPorudzbaPrsWMS" : "frmPorudzbaPrs");
        else
            forma("frmPorudzbaKup");
        break;
    case 3: faktura(224); break;
    case 4: faktura(222); break;
    case 5: faktura(226); break;
    // The setting for F7 also decides this item: the exact text "OTPREMNICE" gives type 222, any
    // other value 225.
    case 6: faktura(vrk::app::opcije().TasterF7 == QLatin1String("OTPREMNICE") ? 222 : 225); break;
    default: break;
    }
}

void OtvoriIzvestajRobnog(qint16 Index, bool bMaterijalno)
{
    switch (Index) {
    case 0: forma("frmLager"); break;
    case 1: forma(vrk::db::runState().TipBaze == 1 ? "frmKartica" : "frmKarticaSql"); break;
    case 2:
        // A separator in the material menu.
        if (!bMaterijalno)
            forma("frmProdaja");
        break;
    // The flag is passed inverted: the form gets false from the material menu and true from the
    // other one.
    case 3: forma("frmIzvMp", {!bMaterijalno}); break;
    case 4: forma("frmRobnoRek"); break;
    case 5: forma("frmRobnoRekRuc"); break;
    case 6: forma("frmIzvRekF"); break;
    default: break;
    }
}

void OtvoriKomercijalu(qint16 Index)
{
    switch (Index) {
    case 0: forma("frmLager"); break;
    case 1: forma("frmProdaja"); break;
    case 2: forma("frmVRKReport"); break;
    case 3: forma("frmIzvRekF"); break;
    case 4: forma("frmPregledPrometa"); break;
    // Three outcomes: without the omra option the offer form opens, with both options the WMS
    // order form, and with omra alone nothing. The next item differs in that last case and opens
    // frmPorudzbaPrs.
    case 6:
        if (!omra())
            forma("frmPonuda");
        else if (omraWms())
            forma("frmPorudzbaPrsWMS");
        break;
    case 7:
        if (omra())
            forma(omraWms() ? "frmPorudzbaPrsWMS" : "frmPorudzbaPrs");
        else
            forma("frmPorudzbaKup");
        break;
    // The type travels as a 16-bit value here and as an int in the other calls; toInt reads 224
    // from either.
    case 8: forma("frmFaktura.Prikaz", {QVariant::fromValue(qint16(224))}); break;
    case 10: forma("frmPorudzba"); break;
    case 11:
        if (omra())
            forma("frmPrijemNajava");
        break;
    case 12: forma("frmZapisnik.ZapisnikKalk"); break;
    default: break;
    }
}

void OtvoriIzvestajFinansijskog(qint16 Index)
{
    switch (Index) {
    case 0: forma("frmFinKartica.KarticaKD"); break;
    case 1: forma("frmIOSNovi"); break;
    // otvoriFormu is called directly because naslov needs the form it returns. This item and the
    // next open the same form, and the third argument, true, is what sets the second one apart.
    case 2: naslov(otvoriFormu(QStringLiteral("frmFinIzvestaj"), {2, true}), QStringLiteral("Specifikacija Kupaca")); break;
    case 3:
        naslov(otvoriFormu(QStringLiteral("frmFinIzvestaj"), {2, true, true}), QStringLiteral("Specifikacija Dobavljača"));
        break;
    case 4: forma("frmFinKartica.KarticaKD", {true}); break;
    default: break;
    }
}

void OtvoriSupervizor(qint16 Index)
{
    switch (Index) {
    case 0: forma("frmRabati"); break;
    case 1: forma("frmRutnaMapa"); break;
    case 2: forma("frmPutniciArt"); break;
    case 3:
        // A registered name need not stand for a form; the entries made by registrujMeni are
        // procedures too.
        if (omra())
            forma("MojModul.PrikaziAkcije");
        break;
    default: break;
    }
}

// A type of 0 stands for the default: 0 opens type 225, while 222 is passed on as 222.
void OtvoriFakturisanje(qint32 Promena)
{
    forma("frmFaktura.Prikaz", {Promena == 0 ? 225 : Promena, QStringLiteral("Racun"), QString(), 0, 0});
}

void OtvoriFakturuUsluga(qint32 Promena)
{
    // The presence of the table picks the form at each call. Both forms get the same arguments, so
    // their argument order has to stay alike.
    const bool efi = MojModul::PostojiTabela(QStringLiteral("Fiskalizacija"));
    forma(efi ? "frmFakturaUslugeEfi" : "frmFakturaUsluge",
          {Promena == 0 ? 229 : Promena, QStringLiteral("RacunU"), QString(), 0});
}

void OtvoriAmbalazu(qint16 Index)
{
    // Only 0 is told apart; any other index, negative ones included, opens the second form.
    if (Index == 0)
        forma("frmAmbal");
    else
        forma("frmAmbal0.Sifarnik");
}

// Does nothing, but is registered like the rest, so a menu item bound to this name finds an entry.
void IgnorisiMeni(qint16 Index)
{
    Q_UNUSED(Index);
}

void registrujMeni()
{
    using Jedan = void (*)(qint16);
    // Holds only functions that take a single qint16. Those with another signature are registered
    // one by one below the loop.
    const std::pair<const char*, Jedan> meniji[] = {
        {"OtvoriDokumentUlazIzlaz", OtvoriDokumentUlazIzlaz},
        {"OtvoriKnjiguVP", OtvoriKnjiguVP},
        {"OtvoriProizvodnju", OtvoriProizvodnju},
        {"OtvoriMaterijalno", OtvoriMaterijalno},
        {"OtvoriDokumentRobnog", OtvoriDokumentRobnog},
        {"OtvoriPopisNivelaciju", OtvoriPopisNivelaciju},
        {"OtvoriKalkulacijuRobnog", OtvoriKalkulacijuRobnog},
        {"OtvoriRobno", OtvoriRobno},
        {"OtvoriKomercijalu", OtvoriKomercijalu},
        {"OtvoriIzvestajFinansijskog", OtvoriIzvestajFinansijskog},
        {"OtvoriSupervizor", OtvoriSupervizor},
        {"OtvoriAmbalazu", OtvoriAmbalazu},
        {"IgnorisiMeni", IgnorisiMeni},
    };
    // The function pointer is captured by value, because the table is gone when registrujMeni
    // returns while the registered lambda is called later.
    for (const auto& [ime, f] : meniji)
        vrk::app::registrujFormu(QStringLiteral("modRobno.") + QLatin1String(ime), [f](const QVariantList& a, bool) {
            // QList::value gives an invalid QVariant for a missing argument and toInt makes it 0,
            // so a call without arguments acts as the first menu item.
            f(qint16(a.value(0).toInt()));
            // The answer is ok whatever the function did, even for an index without a case.
            return vrk::app::Ishod::ok();
        });
    // A missing second argument reads as false, which is the menu variant that does offer
    // frmProdaja.
    vrk::app::registrujFormu(QStringLiteral("modRobno.OtvoriIzvestajRobnog"), [](const QVariantList& a, bool) {
        OtvoriIzvestajRobnog(qint16(a.value(0).toInt()), a.value(1).toBool());
        return vrk::app::Ishod::ok();
    });
    // Here the argument is a document type, not an index, and stays 32 bits wide. Left out, it
    // becomes 0 and so the default type 225.
    vrk::app::registrujFormu(QStringLiteral("modRobno.OtvoriFakturisanje"), [](const QVariantList& a, bool) {
        OtvoriFakturisanje(a.value(0).toInt());
        return vrk::app::Ishod::ok();
    });
    vrk::app::registrujFormu(QStringLiteral("modRobno.OtvoriFakturuUsluga"), [](const QVariantList& a, bool) {
        OtvoriFakturuUsluga(a.value(0).toInt());
        return vrk::app::Ishod::ok();
    });
}

} // namespace modRobno
