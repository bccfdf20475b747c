/*
 * Moves a read statement into the statement record and settles whether it belongs to the open
 * firm. UpisiFiksniIzvod and UpisiXmlIzvod both enter the header rows, hand the statement's
 * account to the rules, make the rows, fill them by index and finish with the collective accounts.
 * They differ in how a line gets its account: the first takes one combined proposal, the second
 * tries several sources in turn and stops at a usable one. ProvjeriVlasnikaIzvoda decides by tax
 * number, else by the account looked up through FirmaZaRacun, else by asking the user.
 */
#include "banking/readers/UpisIzvoda.h"

#include "banking/readers/SlaganjeIzvoda.h"

#include "banking/engine/IzvodEBanke.h"
#include "banking/engine/VrsteNalogaIzvoda.h"
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "db/ZiroRacun.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "db/RunState.h"
#include "banking/engine/EBankaBaza.h"
#include "platform/dialogs/MessageService.h"

namespace vrk::banking {

namespace {

// The partner code that stands for no partner; bezPartnera treats it the same as an empty one.
const QString kNema = QStringLiteral("000000");

// Both an empty account and the placeholder "0000" count as none, so a line may carry either until
// a source gives a real one.
bool bezKonta(const QString& k)
{
    return k.trimmed().isEmpty() || k.trimmed() == QLatin1String("0000");
}

bool bezPartnera(const QString& p)
{
    return p.trimmed().isEmpty() || p.trimmed() == kNema;
}

// A file with several header records gives as many rows, all under the same ledger account; the
// first three characters of the short account go in as a value of their own.
void zaglavlja(IzvodEBanke& iz, const ProcitaniIzvod& p, const QString& konto)
{
    for (const ZaglavljeCitaca& z : p.zaglavlja)
        iz.DodajZaglavlje(z.ziroRacun.left(3), konto, z.ziroRacun, z.naziv, z.izvod, z.datum, z.prStanje,
                          z.prometUplata, z.prometIsplata, z.stanje, z.brUplata, z.brIsplata);
}

} // namespace

// Leading zeros go because the same tax number may be written with or without them: "02345678" and
// "2345678" both give "2345678".
QString SamoCifre(const QString& tekst)
{
    QString c;
    for (const QChar ch : tekst)
        if (ch.unicode() >= '0' && ch.unicode() <= '9')
            c += ch;
    while (c.startsWith(u'0'))
        c.remove(0, 1);
    return c;
}

// Precondition: racun18 is already normalised, since the stored values are normalised before the
// comparison and it is not.
QString FirmaZaRacun(ado::Connection* sis, const QString& racun18, QString* naziv)
{
    if (racun18.isEmpty() || !sis)
        return {};
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT * FROM Firma"), *sis, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly)) {
        // A table that cannot be read answers like an account that was not found; the connection's
        // errors are cleared so they do not linger for later callers.
        sis->clearErrors();
        return {};
    }
    // The account columns are picked by name prefix once, before the rows, so a further
    // "ZIRORACUN…" column is searched without a change here.
    QList<int> kolone;
    for (int i = 0; i < rs.fieldCount(); ++i)
        if (rs.field(i).name().startsWith(QLatin1String("ZIRORACUN"), Qt::CaseInsensitive))
            kolone << i;
    const QString otvorena = app::appState().SifraFirme.trimmed();
    QString nadjena;
    for (; !rs.eof(); rs.moveNext()) {
        for (int i : kolone) {
            if (VrsteNalogaIzvoda::NormalizujRacun(rs.value(i).toString()) != racun18)
                continue;
            const QString sifra = rs.value(QStringLiteral("Sifra")).toString().trimmed();
            // The first match is kept unless the open firm also has the account. With firms 01 and
            // 05 both holding it and 05 open, 01 is taken first and 05 then replaces it, name
            // included; this is why the search does not stop at the first match.
            if (sifra == otvorena || nadjena.isEmpty()) {
                nadjena = sifra;
                if (naziv)
                    *naziv = rs.value(QStringLiteral("Firma")).toString().trimmed();
            }
        }
    }
    return nadjena;
}

bool ProvjeriVlasnikaIzvoda(const QString& pid, const QString& companyName, const QString& ziroRacun)
{
    const app::AppState& a = app::appState();
    const QString nazivFirme = a.NazivFirme.trimmed();
    const QString pibFirme = a.PibFirme.trimmed();
    const QString P = pid.trimmed();
    const QString C = companyName.trimmed();
    const QString nl = QStringLiteral("\r\n");
    // The second button, No, is the default, so a hasty Enter does not load another firm's
    // statement.
    const auto pitaj = [](const QString& tekst, int ikona) {
        return showMessage(tekst, MsgYesNo | ikona | MsgDefaultButton2, QStringLiteral("V-adizu")) == MsgYes;
    };
    // A tax number on the statement settles the matter without a look at the account. It is
    // compared by digits, so blanks or dashes in either number do not matter.
    if (!P.isEmpty()) {
        if (pibFirme.isEmpty() || SamoCifre(P) == SamoCifre(pibFirme))
            return true;
        return pitaj(QStringLiteral("Izvod nije od ove firme.") + nl + nl + QStringLiteral("Na izvodu:  ") + C
                         + QStringLiteral(", PIB ") + P + nl + QStringLiteral("Otvorena firma:  ") + nazivFirme
                         + QStringLiteral(", PIB ") + pibFirme + nl + nl
                         + QStringLiteral("Ako je izvod ipak od ove firme, provjerite PIB u matičnim podacima firme.")
                         + nl + nl + QStringLiteral("Da li ipak želite da učitate izvod?"),
                     MsgExclamation);
    }
    // Without a tax number there are three outcomes: the account is the open firm's, it is another
    // firm's, or nobody has it. The last also covers a system table that could not be read, and
    // leads to the milder question at the end.
    QString n;
    const QString f = FirmaZaRacun(DajSisBazu(), VrsteNalogaIzvoda::NormalizujRacun(ziroRacun), &n);
    if (!f.isEmpty() && f == a.SifraFirme.trimmed())
        return true;
    if (!f.isEmpty())
        return pitaj(QStringLiteral("Izvod nije od ove firme.") + nl + nl + QStringLiteral("Račun sa izvoda ") + ziroRacun
                         + QStringLiteral(" upisan je kod firme ") + n + QStringLiteral(" (") + f + QStringLiteral(").")
                         + nl + QStringLiteral("Otvorena firma:  ") + nazivFirme + nl + nl
                         + QStringLiteral("Da li ipak želite da učitate izvod?"),
                     MsgExclamation);
    return pitaj(QStringLiteral("Na izvodu nema PIB-a, pa program ne zna čiji je.") + nl + nl
                     + QStringLiteral("Na izvodu:  ") + C + QStringLiteral(", račun ") + ziroRacun + nl
                     + QStringLiteral("Otvorena firma:  ") + nazivFirme + nl + nl
                     + QStringLiteral("Ako je ovo račun ove firme, upišite ga u matične podatke firme (žiro račun).")
                     + nl + QStringLiteral("Tada program više neće pitati.") + nl + nl
                     + QStringLiteral("Da li je ovo izvod ove firme?"),
                 MsgQuestion);
}

void UpisiFiksniIzvod(IzvodEBanke& iz, const ProcitaniIzvod& p, const QString& konto)
{
    zaglavlja(iz, p, konto);
    const ZaglavljeCitaca& z = p.zaglavlje();
    iz.pravila().setRacunIzvoda(z.ziroRacun);
    // The rows are made for all the lines first, because the loop then fills them by index.
    iz.NapraviStavke(int(p.stavke.size()));
    for (int r = 0; r < p.stavke.size(); ++r) {
        const StavkaCitaca& s = p.stavke[r];
        const RacuniPartnera::Dodjela d = iz.racuni().DodijeliPartnerIKonto(s.racun, s.uplata);
        iz.PostaviStavku(r, d.Konto, d.Partner, s.naziv, d.ZiroRacun, s.uplata, s.isplata, s.dokument, s.opis,
                         s.datum, s.sifPl, s.pozivZ, z.izvod);
        iz.IzvorKonta[r] = d.izvor.vrsta == IzvorPredloga::Vrsta::Nema ? QString() : d.izvor.tekst();
    }
    // Runs after the loop, when all the lines have their partner and account.
    iz.ObradiZbirneRacune();
}

void UpisiXmlIzvod(IzvodEBanke& iz, const ProcitaniIzvod& p, const QString& konto)
{
    const ZaglavljeCitaca& z = p.zaglavlje();
    zaglavlja(iz, p, konto);
    iz.pravila().setRacunIzvoda(z.ziroRacun);
    iz.NapraviStavke(int(p.stavke.size()));
    const app::Konta& k = app::konta();
    for (int r = 0; r < p.stavke.size(); ++r) {
        const StavkaCitaca& s = p.stavke[r];
        const bool uplata = !s.uplata.isZero();
        // The account is tried in its short form; aRacun says whether that form is a giro account
        // at all, and the lookups by account depend on it.
        const QString a = MojModul::SkratiZiroRacun(s.racun.trimmed());
        const bool aRacun = IzvodEBanke::JeZiroRacun(a);
        QString kontoStavke = QStringLiteral("0000");
        QString partner = aRacun ? iz.racuni().PartnerPoZiroRacunu(a) : kNema;
        IzvorPredloga izvor;
        // A partner known by the account comes first: the line goes to the customers' account for
        // money in, to the suppliers' for money out, and the learned accounts are not consulted.
        if (!bezPartnera(partner)) {
            kontoStavke = uplata ? k.KontoKupci : k.KontoDobavljaci;
            izvor.vrsta = IzvorPredloga::Vrsta::PartnerPoRacunu;
        } else {
            partner.clear();
            // The key is the short account, or else the element's own text when that is a giro
            // account; with neither, the search by account is skipped.
            const QString kljuc = aRacun ? a : IzvodEBanke::JeZiroRacun(s.racunTekst) ? s.racunTekst : QString();
            if (!kljuc.isEmpty()) {
                const QString n = iz.pravila().TraziKontoPoRacunu(kljuc, uplata, s.opis, &izvor);
                if (!n.isEmpty())
                    kontoStavke = n;
            }
            // The account tied to the giro account is a fallback, asked when the learned ones gave
            // nothing.
            if (bezKonta(kontoStavke) && aRacun)
                kontoStavke = iz.racuni().KontoPoZiroRacunu(a, &izvor);
        }
        bool naucen = false;
        // The customers' or suppliers' account without a partner does not count as settled, so
        // such a line still goes on to the rules by name and purpose. Another account is enough by
        // itself.
        const bool imaSvoj = !bezKonta(kontoStavke)
                             && ((kontoStavke != k.KontoKupci && kontoStavke != k.KontoDobavljaci) || !bezPartnera(partner));
        if (!imaSvoj) {
            // The rule search works on copies, so when it finds nothing the proposal made above
            // stays as it was.
            QString nk = kontoStavke, np = partner;
            IzvorPredloga iz2;
            if (iz.pravila().TraziPravilo(s.naziv, s.opis, uplata, nk, np, &iz2)) {
                kontoStavke = nk;
                partner = np;
                izvor = iz2;
                naucen = true;
                ++iz.BrojNaucenih;
                // Rules taken from other firms are counted in both totals, so BrojDrugihFirmi is a
                // part of BrojNaucenih.
                if (iz.pravila().izDrugihFirmi())
                    ++iz.BrojDrugihFirmi;
            }
        }
        iz.PostaviStavku(r, kontoStavke, partner, s.naziv, aRacun ? a : s.racunTekst, s.uplata, s.isplata,
                         s.dokument, s.opis, s.datum, s.sifPl, QString(), z.izvod);
        // Filled for lines settled by a rule and not for the other sources, which marks them apart
        // from the rest.
        if (naucen)
            iz.NaucenKonto[r] = kontoStavke.trimmed();
        iz.IzvorKonta[r] = izvor.vrsta == IzvorPredloga::Vrsta::Nema ? QString() : izvor.tekst();
    }
    iz.ObradiZbirneRacune();
}

// Turnovers and counts stay unset, so the shared rule compares the closing balance alone: 100,00 +
// 50,00 − 20,00 agrees with 130,00.
bool StanjeSeSlaze(const ZaglavljeCitaca& z, const Money& uplate, const Money& isplate)
{
    BrojkeZaglavlja b;
    b.prStanje = z.prStanje;
    b.stanje = z.stanje;
    ZbirStavki s;
    s.odobrenja = uplate;
    s.zaduzenja = isplate;
    return RazlikaZaglavljaIStavki(b, s).isEmpty();
}

} // namespace vrk::banking
