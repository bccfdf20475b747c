/*
 * Holds an imported bank statement and proposes an account and partner for its lines.
 * PripremiIzvod and NapraviStavke come first, because DodajZaglavlje and PostaviStavku write into
 * the recordsets and the array they create. Later changes go to the array only, until ObnoviStavke
 * rebuilds the line recordset from it. ObradiZbirneRacune marks lines on collective accounts and
 * hands them to PrimijeniPravilo, which looks by name and description instead of by account. The
 * lists NaucenKonto, IzvorKonta and ZbirniRed run parallel to the array rows.
 */
#include "banking/engine/IzvodEBanke.h"

#include "banking/engine/EBankaBaza.h"
#include "banking/engine/VrsteNalogaIzvoda.h"
#include "platform/ado/Connection.h"
#include "core/schema/Konta.h"
#include "db/ErrorReport.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/ArrayModel.h"

#include <QtCore/QDate>

namespace vrk::banking {

namespace {

using ado::DataType;

void polje(ado::Recordset& rs, const char* ime, DataType tip, int velicina = 0)
{
    rs.appendField(QString::fromLatin1(ime), int(tip), velicina);
}

// Lines on these accounts need a partner as well; BojaReda shows them red without one.
bool jeKontoPartnera(const QString& konto)
{
    const app::Konta& k = app::konta();
    return konto == k.KontoKupci || konto == k.KontoKupcizaUsluge || konto == k.KontoDobavljaci;
}

// Per counter-party account whether its lines carry two or more payer
// names; made once per pass instead of comparing every line with every
// other one.
QHash<QString, bool> viseNaziva(const IzvodEBanke& iz)
{
    // The first name key seen for an account is the yardstick. Keys A, A, B on one account set its
    // flag at the third line, and nothing clears it again.
    QHash<QString, QString> prvi;
    QHash<QString, bool> vise;
    for (int r = 0; r < iz.brojStavki(); ++r) {
        const QString racun = iz.tekst(r, IzvodEBanke::kZiroRacun).trimmed();
        if (racun.isEmpty())
            continue;
        const QString kljuc = ZbirniRacuni::KljucNaziva(iz.tekst(r, IzvodEBanke::kNaziv));
        const auto it = prvi.constFind(racun);
        if (it == prvi.constEnd()) {
            prvi.insert(racun, kljuc);
            vise.insert(racun, false);
        } else if (*it != kljuc) {
            vise[racun] = true;
        }
    }
    return vise;
}

// JeZbirnaStavka with the names counted beforehand.
bool jeZbirna(IzvodEBanke& iz, int red, const QHash<QString, bool>& vise)
{
    const QString racun = iz.tekst(red, IzvodEBanke::kZiroRacun).trimmed();
    // A status of 1 or 2 decides alone; the names in the statement count only when neither is
    // recorded. JeZbirnaStavka keeps the same rule, so the two must change together.
    const int status = iz.zbirni().StatusZbirnogRacuna(VrsteNalogaIzvoda::NormalizujRacun(racun));
    if (status == 1)
        return true;
    if (status == 2 || racun.isEmpty())
        return false;
    return vise.value(racun);
}

bool bezKonta(const QString& konto)
{
    const QString k = konto.trimmed();
    return k.isEmpty() || k == QLatin1String("0000");
}

} // namespace

IzvodEBanke::IzvodEBanke(ado::Connection& con) : m_con(con), m_racuni(con), m_pravila(con) {}

// Defined here, where the recordset and array types are complete, as deleting them requires.
IzvodEBanke::~IzvodEBanke() = default;

// Builds both recordsets from nothing, so rows of a statement read earlier are gone. The text
// widths given here are the ones DodajZaglavlje cuts its values to.
void IzvodEBanke::PripremiIzvod()
{
    m_rsIzvod0 = std::make_unique<ado::Recordset>();
    ado::Recordset& z = *m_rsIzvod0;
    polje(z, "Broj", DataType::Integer);
    polje(z, "Banka", DataType::WChar, 3);
    polje(z, "Konto", DataType::WChar, 10);
    polje(z, "ZiroRacun", DataType::WChar, 20);
    polje(z, "Naziv", DataType::VarWChar, 90);
    polje(z, "Izvod", DataType::Integer);
    polje(z, "Datum", DataType::Date);
    polje(z, "PrStanje", DataType::Currency);
    polje(z, "PrometUplata", DataType::Currency);
    polje(z, "PrometIsplata", DataType::Currency);
    polje(z, "Stanje", DataType::Currency);
    polje(z, "BrUplata", DataType::Integer);
    polje(z, "BrIsplata", DataType::Integer);
    z.open();

    m_rsStavke = std::make_unique<ado::Recordset>();
    ado::Recordset& s = *m_rsStavke;
    polje(s, "Broj", DataType::Integer);
    // Holds the zero-based row of the array, which ties a record to its line.
    polje(s, "RedBroj", DataType::Integer);
    polje(s, "Konto", DataType::WChar, 10);
    polje(s, "Partner", DataType::WChar, 8);
    polje(s, "Naziv", DataType::VarWChar, 50);
    polje(s, "ZiroRacun", DataType::VarWChar, 20);
    polje(s, "Uplata", DataType::Currency);
    polje(s, "Isplata", DataType::Currency);
    polje(s, "Dokument", DataType::VarWChar, 25);
    polje(s, "Opis", DataType::VarWChar, 50);
    polje(s, "Datum", DataType::Date);
    polje(s, "Izvod", DataType::Integer);
    polje(s, "PozivZ", DataType::VarWChar, 25);
    polje(s, "SifPl", DataType::VarWChar, 3);
    s.open();

    m_racuni.reset();
}

void IzvodEBanke::NapraviStavke(int n)
{
    m_stavke = std::make_unique<ArrayModel>();
    // The bounds are inclusive: three lines give rows 0 to 2.
    m_stavke->redim(0, n - 1, 0, kBrojKolona - 1);
    NaucenKonto = QStringList();
    IzvorKonta = QStringList();
    ZbirniRed = QList<bool>();
    // The lists start over together with the array, or marks of the previous statement would fall
    // on lines of the new one.
    for (int i = 0; i < n; ++i) {
        NaucenKonto << QString();
        IzvorKonta << QString();
        ZbirniRed << false;
    }
    BrojNaucenih = 0;
    BrojDrugihFirmi = 0;
}

void IzvodEBanke::DodajZaglavlje(const QString& banka, const QString& konto, const QString& ziroRacun,
                                 const QString& naziv, qint32 izvod, const QDate& datum, const Money& prStanje,
                                 const Money& prometUplata, const Money& prometIsplata, const Money& stanje,
                                 qint32 brUplata, qint32 brIsplata)
{
    ado::Recordset& z = *m_rsIzvod0;
    z.addNew();
    // Texts are cut to their field widths so that a long name does not cost the whole header.
    z.setValue(QStringLiteral("Banka"), banka.left(3));
    z.setValue(QStringLiteral("Konto"), konto.trimmed().left(10));
    z.setValue(QStringLiteral("ZiroRacun"), ziroRacun.trimmed().left(20));
    z.setValue(QStringLiteral("Naziv"), naziv.trimmed().left(90));
    z.setValue(QStringLiteral("Izvod"), izvod);
    z.setValue(QStringLiteral("Datum"), datum);
    z.setValue(QStringLiteral("PrStanje"), prStanje.toDouble());
    z.setValue(QStringLiteral("PrometUplata"), prometUplata.toDouble());
    z.setValue(QStringLiteral("PrometIsplata"), prometIsplata.toDouble());
    z.setValue(QStringLiteral("Stanje"), stanje.toDouble());
    z.setValue(QStringLiteral("BrUplata"), brUplata);
    z.setValue(QStringLiteral("BrIsplata"), brIsplata);
    // A refused header is reported here and not returned; the caller gets no result to test.
    if (!z.update())
        MojModul::PrijaviGresku(QStringLiteral("IzvodEBanke"), z.lastError().number, z.lastError().description, true, true);
}

void IzvodEBanke::PostaviStavku(int red, const QString& konto, const QString& partner, const QString& naziv,
                                const QString& ziroRacun, const Money& uplata, const Money& isplata,
                                const QString& dokument, const QString& opis, const QVariant& datum,
                                const QString& sifPl, const QString& pozivZ, qint32 izvod)
{
    // The position in this list is the column number in the array, so the order must follow the
    // column constants and the length must be kBrojKolona. A new column needs its value here too.
    const QVariantList v = {konto.trimmed(), partner.trimmed(), naziv.trimmed(), ziroRacun.trimmed(),
                            uplata.toDouble(), isplata.toDouble(), dokument.trimmed(), opis.trimmed(), datum,
                            sifPl.trimmed(), pozivZ.trimmed(), izvod};
    for (int c = 0; c < kBrojKolona; ++c)
        m_stavke->setValue(red, c, v[c]);
    ado::Recordset& s = *m_rsStavke;
    s.addNew();
    // These names match the first nine values by position. The remaining three are set by name,
    // because their order differs.
    const QStringList imena = {QStringLiteral("Konto"), QStringLiteral("Partner"), QStringLiteral("Naziv"),
                               QStringLiteral("ZiroRacun"), QStringLiteral("Uplata"), QStringLiteral("Isplata"),
                               QStringLiteral("Dokument"), QStringLiteral("Opis"), QStringLiteral("Datum")};
    s.setValue(QStringLiteral("Broj"), 1);
    s.setValue(QStringLiteral("RedBroj"), red);
    for (int c = 0; c < imena.size(); ++c)
        s.setValue(imena[c], v[c]);
    s.setValue(QStringLiteral("Izvod"), izvod);
    s.setValue(QStringLiteral("PozivZ"), v[kPozivZ]);
    s.setValue(QStringLiteral("SifPl"), v[kSifPl]);
    if (!s.update())
        MojModul::PrijaviGresku(QStringLiteral("IzvodEBanke"), s.lastError().number, s.lastError().description, true, true);
}

// Replaces the recordset's lines with what the array holds now, including accounts the user or the
// rules have changed. The old rows are deleted first, so a false result can leave the recordset
// empty or partly filled.
bool IzvodEBanke::ObnoviStavke()
{
    if (!m_rsStavke || !m_stavke)
        return false;
    ado::Recordset& s = *m_rsStavke;
    if (!s.isOpen() && !s.open())
        return false;
    // The deletion is skipped for an empty recordset, where there is no row to delete and a
    // failure would end the rebuild.
    if (s.recordCount() > 0 && !s.deleteRow(ado::Affect::All))
        return false;
    const QStringList imena = {QStringLiteral("Konto"), QStringLiteral("Partner"), QStringLiteral("Naziv"),
                               QStringLiteral("ZiroRacun"), QStringLiteral("Uplata"), QStringLiteral("Isplata"),
                               QStringLiteral("Dokument"), QStringLiteral("Opis"), QStringLiteral("Datum")};
    for (int r = 0; r < brojStavki(); ++r) {
        if (!s.addNew())
            return false;
        s.setValue(QStringLiteral("Broj"), 1);
        s.setValue(QStringLiteral("RedBroj"), r);
        for (int c = 0; c < imena.size(); ++c) {
            QVariant v = m_stavke->value(r, c);
            // A blank account is stored as "0000", the same mark the matching uses for a line
            // without an account. The array itself keeps its blank.
            if (c == kKonto && v.toString().trimmed().isEmpty())
                v = QStringLiteral("0000");
            else if (c == kKonto || c == kPartner)
                v = v.toString().trimmed();
            if (!s.setValue(imena[c], v))
                return false;
        }
        s.setValue(QStringLiteral("Izvod"), m_stavke->value(r, kIzvod));
        s.setValue(QStringLiteral("PozivZ"), m_stavke->value(r, kPozivZ));
        s.setValue(QStringLiteral("SifPl"), m_stavke->value(r, kSifPl));
        if (!s.update())
            return false;
    }
    // Readers start at the first line. The result is not tested, so a statement without lines
    // still counts as rebuilt.
    s.moveFirst();
    return true;
}

bool IzvodEBanke::imaIzvod() const
{
    return m_rsIzvod0 && m_rsIzvod0->isOpen() && m_rsIzvod0->recordCount() > 0;
}

// Gives 0 before NapraviStavke, so loops over the lines simply do not run.
int IzvodEBanke::brojStavki() const
{
    return m_stavke ? m_stavke->count(1) : 0;
}

QString IzvodEBanke::tekst(int red, int kolona) const
{
    return m_stavke ? m_stavke->value(red, kolona).toString() : QString();
}

void IzvodEBanke::postavi(int red, int kolona, const QVariant& v)
{
    if (m_stavke)
        m_stavke->setValue(red, kolona, v);
}

bool IzvodEBanke::JeZiroRacun(const QString& tekst)
{
    return PravilaEBanke::JeZiroRacun(tekst.trimmed());
}

// Compares the learned account with the one now in the line. The mark therefore lapses by itself
// when another account is entered, and holds again when the learned one is put back.
bool IzvodEBanke::JeNaucenKonto(int red, const QString& konto) const
{
    if (red < 0 || red >= NaucenKonto.size())
        return false;
    const QString n = NaucenKonto.at(red);
    return !n.isEmpty() && n == konto.trimmed();
}

bool IzvodEBanke::JeZbirniRed(int red) const
{
    return red >= 0 && red < ZbirniRed.size() && ZbirniRed.at(red);
}

// Looks only at whether the amount is other than zero, so a negative one, such as a reversal, is a
// receipt too. The test is made on a Money value and not on the raw double.
bool IzvodEBanke::JeUplata(int red) const
{
    return !Money::fromDouble(m_stavke ? m_stavke->value(red, kUplata).toDouble() : 0).isZero();
}

// Answers for a single line from the names as they stand now, by scanning the others. With no
// recorded status, two lines on one account under different names are both collective; a lone line
// is not.
bool IzvodEBanke::JeZbirnaStavka(int red)
{
    if (red < 0 || red >= brojStavki())
        return false;
    const QString racun = tekst(red, kZiroRacun).trimmed();
    const QString r18 = VrsteNalogaIzvoda::NormalizujRacun(racun);
    const int status = m_zbirni.StatusZbirnogRacuna(r18);
    if (status == 1)
        return true;
    if (status == 2 || racun.isEmpty())
        return false;
    const QString kljuc = ZbirniRacuni::KljucNaziva(tekst(red, kNaziv));
    for (int i = 0; i < brojStavki(); ++i)
        if (i != red && tekst(i, kZiroRacun).trimmed() == racun
            && ZbirniRacuni::KljucNaziva(tekst(i, kNaziv)) != kljuc)
            return true;
    return false;
}

// The checks for missing data come before the learned mark: a learned customer account without a
// partner stays red, not blue. A partner of "000000" counts as none.
IzvodEBanke::Boja IzvodEBanke::BojaReda(int red) const
{
    const QString konto = tekst(red, kKonto);
    const QString partner = tekst(red, kPartner);
    if (konto.isEmpty() || konto == QLatin1String("0000"))
        return Crvena;
    if (jeKontoPartnera(konto) && (partner.isEmpty() || partner == QLatin1String("000000")))
        return Crvena;
    return JeNaucenKonto(red, konto) ? Plava : Zelena;
}

// Counts from the lines as they are now. BrojNaucenih only grows as rules are applied, so it does
// not drop when the user replaces a learned account.
IzvodEBanke::Brojevi IzvodEBanke::Prebroji() const
{
    Brojevi b;
    for (int r = 0; r < brojStavki(); ++r) {
        const QString konto = tekst(r, kKonto);
        if (bezKonta(konto))
            ++b.bezKonta;
        else if (JeNaucenKonto(r, konto))
            ++b.naucenih;
    }
    return b;
}

QString IzvodEBanke::TekstPravila(int naucenih) const
{
    QString t = QStringLiteral(" Konto po ranijem knjiženju: ") + QString::number(naucenih);
    // The bracket appears only when rules of other firms were used: 5 learned with 2 from
    // elsewhere reads "5 (drugih firmi: 2)".
    if (BrojDrugihFirmi > 0)
        t += QStringLiteral(" (drugih firmi: ") + QString::number(BrojDrugihFirmi) + u')';
    return t + QStringLiteral(" – provjerite plave redove ");
}

QString IzvodEBanke::TekstBezKonta(int bezKonta)
{
    return QStringLiteral(" Bez konta: ") + QString::number(bezKonta) + u' ';
}

// Lengthens the lists to the number of lines and never shortens them, so existing marks keep their
// rows. Methods that write by index call it first, because writing past the end of a QList is not
// allowed.
void IzvodEBanke::rasiListe()
{
    const int n = brojStavki();
    while (NaucenKonto.size() < n)
        NaucenKonto << QString();
    while (IzvorKonta.size() < n)
        IzvorKonta << QString();
    while (ZbirniRed.size() < n)
        ZbirniRed << false;
}

void IzvodEBanke::ObradiZbirneRacune()
{
    if (!m_stavke)
        return;
    const int n = brojStavki();
    if (n == 0) {
        ZbirniRed = {false};
        return;
    }
    m_zbirni.UcitajZbirneRacune();
    // Learning comes first, so an account seen under two payer names in
    // this very statement is already collective when the lines are marked.
    for (int r = 0; r < n; ++r)
        m_zbirni.ZapamtiNazivRacuna(VrsteNalogaIzvoda::NormalizujRacun(tekst(r, kZiroRacun).trimmed()),
                                    ZbirniRacuni::KljucNaziva(tekst(r, kNaziv)));
    // A fresh list drops the marks of an earlier pass; rasiListe then brings the other two lists
    // to length.
    ZbirniRed = QList<bool>(n, false);
    rasiListe();
    const QHash<QString, bool> vise = viseNaziva(*this);
    for (int r = 0; r < n; ++r) {
        // A line without an account cannot be collective and keeps the account and partner it came
        // with.
        if (tekst(r, kZiroRacun).trimmed().isEmpty())
            continue;
        ZbirniRed[r] = jeZbirna(*this, r, vise);
        if (ZbirniRed[r])
            PrimijeniPravilo(r);
    }
}

void IzvodEBanke::PrimijeniPravilo(int red)
{
    rasiListe();
    // A line that still carries its learned account is left alone, so a repeated pass neither
    // searches again nor counts it twice.
    if (JeNaucenKonto(red, tekst(red, kKonto)))
        return;
    QString konto, partner;
    IzvorPredloga izvor;
    if (m_pravila.TraziPravilo(tekst(red, kNaziv), tekst(red, kOpis), JeUplata(red), konto, partner, &izvor)) {
        postavi(red, kKonto, konto);
        postavi(red, kPartner, partner);
        // Kept trimmed, because JeNaucenKonto compares it with trimmed text.
        NaucenKonto[red] = konto.trimmed();
        IzvorKonta[red] = izvor.tekst();
        ++BrojNaucenih;
        // Refers to the search just made, so it is read before another line is looked up.
        if (m_pravila.izDrugihFirmi())
            ++BrojDrugihFirmi;
        return;
    }
    // The partner found by the collective account is never the payer.
    postavi(red, kKonto, QStringLiteral("0000"));
    postavi(red, kPartner, QString());
    // With "0000" in the line and no learned mark, BojaReda shows it red for the user to fill in.
    NaucenKonto[red].clear();
}

// Matches a line afresh once its account is no longer collective. The order is the partner owning
// the account, then a rule for the account, then the account's general match, and last the rule by
// name and description.
void IzvodEBanke::PonoviUparivanje(int red)
{
    rasiListe();
    const QString racun = tekst(red, kZiroRacun).trimmed();
    const bool uplata = JeUplata(red);
    const bool ziro = JeZiroRacun(racun);
    // Text that is no giro account gets the "no partner" value, which skips both lookups by
    // account and leaves only PrimijeniPravilo.
    const QString partner = ziro ? m_racuni.PartnerPoZiroRacunu(racun) : QStringLiteral("000000");
    QString konto;
    QString noviPartner;
    if (!partner.isEmpty() && partner != QLatin1String("000000")) {
        // Money received goes to the customers' account, money paid out to the suppliers'.
        konto = uplata ? app::konta().KontoKupci : app::konta().KontoDobavljaci;
        noviPartner = partner;
    } else if (ziro) {
        // Here only the account is found; noviPartner stays empty, so a partner left from the
        // earlier match is removed below.
        konto = m_pravila.TraziKontoPoRacunu(racun, uplata, tekst(red, kOpis));
        if (konto.isEmpty())
            konto = m_racuni.KontoPoZiroRacunu(racun);
    }
    if (!konto.isEmpty() && konto != QLatin1String("0000")) {
        postavi(red, kKonto, konto);
        postavi(red, kPartner, noviPartner);
        // Clearing the mark keeps a match by account from showing as learned by name, even if both
        // give the same account.
        NaucenKonto[red].clear();
        return;
    }
    // The line is emptied before the rule is tried, or PrimijeniPravilo could take it for already
    // learned and return at once.
    postavi(red, kKonto, QStringLiteral("0000"));
    postavi(red, kPartner, QString());
    NaucenKonto[red].clear();
    PrimijeniPravilo(red);
}

IzvodEBanke::StavkaMenija IzvodEBanke::MeniZbirnog(int red)
{
    StavkaMenija m;
    const QString racun = tekst(red, kZiroRacun).trimmed();
    const QString r18 = VrsteNalogaIzvoda::NormalizujRacun(racun);
    // An account of 18 characters that does not begin with 8 can be switched. The other branches
    // set only the caption, which says why the choice is not offered.
    if (r18.size() == 18 && !r18.startsWith(u'8')) {
        m.natpis = QStringLiteral("Zbirni račun banke: ") + racun;
        m.omogucen = m_zbirni.spreman();
        m.oznacen = JeZbirniRed(red);
    } else if (r18.size() == 18) {
        m.natpis = QStringLiteral("Zbirni račun banke: ") + racun + QStringLiteral(" (račun države nikad nije zbirni)");
    } else {
        m.natpis = QStringLiteral("Zbirni račun banke (stavka nema žiro račun)");
    }
    return m;
}

// Records the user's choice and applies it to the lines at once. bioOznacen is the state before
// the click: a marked account is stored as 2, not collective, and an unmarked one as 1,
// collective.
bool IzvodEBanke::PromijeniZbirni(int red, bool bioOznacen)
{
    const QString r18 = VrsteNalogaIzvoda::NormalizujRacun(tekst(red, kZiroRacun).trimmed());
    if (r18.isEmpty())
        return false;
    if (!m_zbirni.SnimiRucnoZbirni(r18, bioOznacen ? 2 : 1)) {
        // The system database may itself be what failed, so the message has a text of its own for
        // a null connection.
        ado::Connection* sis = DajSisBazu();
        MojModul::PrijaviGresku(QStringLiteral("mnuZbir_Click"), 0,
                                sis ? sis->lastErrorText() : QStringLiteral("Sistemska baza nije dostupna."), true,
                                false, sis);
        // Cleared after the report, so that these errors are not shown again with a later failure.
        if (sis)
            sis->clearErrors();
        return false;
    }
    rasiListe();
    for (int r = 0; r < brojStavki(); ++r) {
        // The choice belongs to the account, so every line with the same normalised account is
        // redone, not just the clicked one.
        if (VrsteNalogaIzvoda::NormalizujRacun(tekst(r, kZiroRacun).trimmed()) != r18)
            continue;
        // Relies on the choice having been saved above, since JeZbirnaStavka asks for the recorded
        // status first.
        ZbirniRed[r] = JeZbirnaStavka(r);
        if (ZbirniRed[r])
            PrimijeniPravilo(r);
        else
            PonoviUparivanje(r);
    }
    return true;
}

// Copies the lines as they stand at the call, with the user's corrections, into records for
// learning.
QList<StavkaIzvoda> IzvodEBanke::ZaUcenje()
{
    QList<StavkaIzvoda> l;
    const QHash<QString, bool> vise = viseNaziva(*this);
    for (int r = 0; r < brojStavki(); ++r) {
        StavkaIzvoda s;
        s.Konto = tekst(r, kKonto).trimmed();
        s.Partner = tekst(r, kPartner).trimmed();
        s.Naziv = tekst(r, kNaziv).trimmed();
        s.Opis = tekst(r, kOpis).trimmed();
        s.ZiroRacun = tekst(r, kZiroRacun).trimmed();
        // The array is used directly because the loop runs only when it exists: brojStavki gives 0
        // without it.
        s.Uplata = Money::fromDouble(m_stavke->value(r, kUplata).toDouble());
        // Worked out anew and not taken from ZbirniRed, so names changed since the marking count.
        s.zbirna = jeZbirna(*this, r, vise);
        l << s;
    }
    return l;
}

} // namespace vrk::banking
