/*
 * Loads one location row into public account fields and flags, and builds the location lists for
 * pickers and IN filters. A load runs in layers: setObjekat normalises the code, resets the loaded
 * values to the chart's accounts plus suffix, then citajRed lays the filled columns of the row on
 * top. When a column had to be added to the table, the whole read starts again. The profit
 * centre's members are collected last, because they depend on the centre just read. The pickers
 * share m_tip with the load, so loading a location also changes what PuniListuObjekata lists.
 */
#include "master/locations/Objekat.h"

#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/ConnectionHelpers.h"
#include "db/RunState.h"
#include "db/SqlLiterals.h"
#include "master/Nadogradnja.h"
#include "master/locations/ObjekatNadogradnje.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QRegularExpression>
#include <limits>

namespace vrk::master {

namespace {

// The values are bits of the mask m_pokusaneNadogradnje, so a further upgrade must take the next
// free power of two, 4.
enum Nadogradnje { NadogradnjaPrCentar = 1, NadogradnjaTrecaStopa = 2 };

// Decides whether a code is kept as typed or treated as one with letters, both for upper-casing
// and for the suffix. "01", "-3" and ".5" count as numbers; an empty text and "1e5" do not.
bool jeBroj(const QString& sifra)
{
    static const QRegularExpression broj(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    return broj.match(sifra).hasMatch();
}

// Only the end is stripped; leading blanks stay part of the value.
QString bezRepa(const QString& tekst)
{
    qsizetype n = tekst.size();
    while (n > 0 && tekst.at(n - 1).isSpace())
        --n;
    return tekst.left(n);
}

// A column of the row that is there and holds a value.
bool ima(const ado::Recordset& rs, const char* kolona)
{
    const ado::Field f = rs.field(QLatin1String(kolona));
    return f.isValid() && !f.isNull();
}

// An account (or prefix) column: taken without trailing blanks when it
// holds one; a blank column leaves the default, as an empty account would
// post to no account at all.
void konto(const ado::Recordset& rs, const char* kolona, QString& u)
{
    if (!ima(rs, kolona))
        return;
    const QString v = bezRepa(rs.field(QLatin1String(kolona)).toString());
    if (!v.isEmpty())
        u = v;
}

// A text taken as it is when not Null.
void tekst(const ado::Recordset& rs, const char* kolona, QString& u)
{
    if (ima(rs, kolona))
        u = rs.field(QLatin1String(kolona)).toString();
}

// A text that is empty for Null; a missing column keeps the default.
void tekstIliPrazno(const ado::Recordset& rs, const char* kolona, QString& u)
{
    const ado::Field f = rs.field(QLatin1String(kolona));
    if (f.isValid())
        u = f.isNull() ? QString() : f.toString();
}

// A yes/no column; Null or a value that is no yes/no keeps the default.
void daNe(const ado::Recordset& rs, const char* kolona, bool& u)
{
    if (!ima(rs, kolona))
        return;
    const QVariant v = rs.field(QLatin1String(kolona)).value();
    // Three forms are tried in turn: a real boolean, a number, then the words True and False. A
    // number is yes unless it is zero, so both -1 and 1 give true.
    if (v.typeId() == QMetaType::Bool) {
        u = v.toBool();
        return;
    }
    bool ok = false;
    const double broj = v.toString().trimmed().toDouble(&ok);
    if (ok) {
        u = broj != 0;
        return;
    }
    const QString t = v.toString().trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        u = true;
    else if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        u = false;
}

// A whole number; Null or a value that is no number keeps the default.
void ceoBroj(const ado::Recordset& rs, const char* kolona, qint32& u)
{
    if (!ima(rs, kolona))
        return;
    bool ok = false;
    const double broj = rs.field(QLatin1String(kolona)).value().toString().trimmed().toDouble(&ok);
    // The range is tested before the cast, since converting a double outside the target range is
    // undefined in C++. A fraction is cut off: "3.7" gives 3.
    if (ok && broj >= std::numeric_limits<qint32>::min() && broj <= std::numeric_limits<qint32>::max())
        u = qint32(broj);
}

// Takes the year from the first four characters, so "2025/1" gives 2025. A text that is empty or
// does not start with a number gives 0, which keeps year-dependent upgrades from running.
int radnaGodina()
{
    return app::appState().Godina.trimmed().left(4).toInt();
}

} // namespace

Objekat::Objekat(ado::Connection* con) : m_con(con)
{
    // A new object shows the chart's accounts without any suffix.
    const app::Konta& k = app::konta();
    // Only these accounts are filled before a load; the other account fields stay empty until
    // setObjekat has read something.
    KontoObj = k.KontoMagacin;
    KontoRuc = k.KontoMarzaVP;
    KontoRucF = k.KontoMarzaVPF;
    KontoRealizac = k.KontoRealizacija;
    KontoRealizacF = k.KontoRealizacijaF;
    KontoTrosak = k.KontoTrosak;
}

Objekat::~Objekat() = default;

ado::Connection* Objekat::konekcija() const
{
    // The result can be null when no working connection is set, so callers test it before use.
    return m_con ? m_con : db::runState().conBaza;
}

// The suffix is appended to an account, so it has to be made of digits where the code starts with
// a letter. With code 01, an account 132 becomes 13201; the default location posts to the bare
// account.
QString Objekat::sufiks(const QString& sifra, const QString& podrazumevani)
{
    if (sifra.compare(podrazumevani, Qt::CaseInsensitive) == 0)
        return QString();
    if (jeBroj(sifra))
        return sifra;
    const QString gornja = sifra.toUpper();
    if (gornja.isEmpty())
        return QString();
    // The first letter becomes its place in the alphabet, as 'A' is 65: "B01" gives 66 - 64 = 2,
    // hence "201", and "M1" gives "131". Only the first character is converted.
    return QString::number(int(gornja.at(0).unicode()) - 64) + gornja.mid(1);
}

QList<QPair<QString, QString>> Objekat::kontaObjekta() const
{
    // Pairs each name with the address of its field, so the values are those at the time of the
    // call. They are trimmed in the copy, not in the object.
    const std::pair<const char*, const QString*> konta[] = {
        {"KontoObj", &KontoObj},
        {"KontoRuc", &KontoRuc},
        {"KontoRucF", &KontoRucF},
        {"KontoRealizacF", &KontoRealizacF},
        {"KontoRealizac", &KontoRealizac},
        {"KontoRealizacNs", &KontoRealizacNs},
        {"KontoRealizacSs", &KontoRealizacSs},
        {"KontoRealizac0", &KontoRealizac0},
        {"KontoRabat", &KontoRabat},
        {"KontoRabatNs", &KontoRabatNs},
        {"KontoRabatSs", &KontoRabatSs},
        {"KontoRabat0", &KontoRabat0},
        {"KontoRabatEx", &KontoRabatEx},
        {"KontoRabatExNs", &KontoRabatExNs},
        {"KontoRabatEx0", &KontoRabatEx0},
        {"KontoPrelazniGotovina", &KontoPrelazniGotovina},
        {"KontoPrelazniCek", &KontoPrelazniCek},
        {"KontoPrelazniKartica", &KontoPrelazniKartica},
        {"KontoPrelazniKredit", &KontoPrelazniKredit},
        {"KontoTrosak", &KontoTrosak},
    };
    QList<QPair<QString, QString>> out;
    for (const auto& [ime, konto] : konta)
        out.append({QString::fromLatin1(ime), konto->trimmed()});
    return out;
}

QString Objekat::sifraStavke(const QString& stavka)
{
    const qsizetype razmak = stavka.indexOf(QLatin1Char(' '));
    return razmak < 0 ? stavka : stavka.left(razmak);
}

// Resets what an earlier load may have left, so no value of the former location survives in a
// column the new row leaves blank. The discount and transit accounts take no suffix.
void Objekat::postaviPodrazumevane(const QString& s)
{
    const app::Konta& k = app::konta();
    KontoObj = k.KontoMagacin + s;
    KontoRuc = k.KontoMarzaVP + s;
    KontoRucF = k.KontoMarzaVPF + s;
    KontoRealizacF = k.KontoRealizacijaF + s;
    KontoRealizac = k.KontoRealizacija + s;
    KontoRealizacNs = k.KontoRealizacijaNs + s;
    KontoRealizacSs = k.KontoRealizacijaSs + s;
    // The zero-rate revenue follows the general revenue account, and the
    // extra discounts the plain discount accounts, as the books always had.
    KontoRealizac0 = k.KontoRealizacija + s;
    KontoRabat = k.KontoRabat;
    KontoRabatNs = k.KontoRabatNs;
    KontoRabatSs = k.KontoRabatSs;
    KontoRabat0 = k.KontoRabat0;
    KontoRabatEx = k.KontoRabat;
    KontoRabatExNs = k.KontoRabatNs;
    KontoRabatEx0 = k.KontoRabat0;
    KontoPrelazniGotovina = k.KontoPazariGotovina;
    KontoPrelazniCek = k.KontoPazariCek;
    KontoPrelazniKartica = k.KontoPazariKartica;
    KontoPrelazniKredit = k.KontoPazariKredit;
    KontoTrosak = k.KontoTrosak + s;
    Konto9.clear();
    AnalitikaP.clear();
    TipCeneObj = 0;
    KnjigaTK = true;
    KnjigaPrihoda = false;
    KnjigaRashoda = false;
    Hotel = false;
    KnjigaPK = true;
    Kartice = true;
    Komision = false;
    ObjektiPC.clear();
    m_tip = 2;
    m_naziv = QStringLiteral("?");
    m_cenovnikId.clear();
    // The prefix defaults to the code itself, so m_sifra must be set before this method runs.
    setPrefiks(m_sifra);
    setBrojacObjekat(false);
    m_racunopolagac.clear();
    m_prCentar.clear();
}

void Objekat::setObjekat(const QString& sifra)
{
    // Codes with letters are kept in upper case and an empty code stands for
    // the default location; the same code twice reads nothing.
    const QString podrazumevani = app::konfiguracija().PodrazumevaniObjekat;
    QString nova = sifra;
    if (!jeBroj(nova))
        nova = (nova.isEmpty() ? podrazumevani : nova).toUpper();
    // Testing ObjekatOk as well makes a code whose load failed, or which had no row, be queried
    // again on the next write.
    if (nova == m_sifra && ObjekatOk)
        return;
    m_sifra = nova;
    // The cached IN text belongs to the former type, and for type 60 to the former code, so it
    // cannot outlive the load.
    m_listaIn.clear();
    const QString s = sufiks(m_sifra, podrazumevani);

    ado::Connection* con = konekcija();
    m_pokusaneNadogradnje = 0;
    // A pass repeats only after a successful upgrade, because the open recordset does not have the
    // new column. Each of the two upgrades is tried once, so there are at most three passes.
    for (;;) {
        ado::Recordset rs;
        if (!con || !rs.open(QStringLiteral("SELECT * FROM Objekat WHERE UPPER(Objekat) = ?"), *con,
                             ado::CursorType::Static, ado::LockType::ReadOnly, {m_sifra.toUpper()})) {
            // Nothing was read: the next write of this code must try again.
            ObjekatOk = false;
            return;
        }
        // This comes after the query has opened: a failed read leaves the former accounts in
        // place, while a code without a row ends up with the defaults. In both cases ObjekatOk is
        // false.
        postaviPodrazumevane(s);
        if (rs.eof()) {
            ObjekatOk = false;
            return;
        }
        if (citajRed(rs, s) == Citanje::Ponovo)
            continue;
        break;
    }
    // A location of type 11 is its own profit centre, whatever its PrCentar column says. This must
    // be settled before popuniObjektePC uses the value.
    if (m_tip == 11)
        m_prCentar = m_sifra;
    popuniObjektePC();
    ObjekatOk = true;
}

// Returns Ponovo when the table was changed; everything read so far is then thrown away and read
// again from the defaults.
Objekat::Citanje Objekat::citajRed(ado::Recordset& rs, const QString& s)
{
    const app::Konta& k = app::konta();
    // The type comes first because type 3 switches two default accounts to the retail ones. Done
    // after the Konto and Ruc columns, the switch would overwrite the row's own accounts.
    ceoBroj(rs, "Tip", m_tip);
    if (m_tip == 3) {
        KontoObj = k.KontoProdavnica + s;
        KontoRuc = k.KontoMarzaMP + s;
    }
    konto(rs, "Konto", KontoObj);
    tekst(rs, "Racunopolagac", m_racunopolagac);
    konto(rs, "Ruc", KontoRuc);
    konto(rs, "Realizac", KontoRealizac);
    konto(rs, "Trosak", KontoTrosak);
    konto(rs, "Preuz9", Konto9);
    tekstIliPrazno(rs, "AnalitikaP", AnalitikaP);
    tekstIliPrazno(rs, "CenovnikID", m_cenovnikId);
    tekstIliPrazno(rs, "Naziv", m_naziv);
    daNe(rs, "Kartice", Kartice);
    // Older databases kept the price type as text: those count as selling prices.
    const ado::Field tipCene = rs.field(QStringLiteral("TipCene"));
    if (tipCene.isValid() && !ado::isTextDataType(tipCene.type()))
        ceoBroj(rs, "TipCene", TipCeneObj);
    daNe(rs, "Komision", Komision);
    daNe(rs, "KnjigaTK", KnjigaTK);
    daNe(rs, "KnjigaPrihoda", KnjigaPrihoda);
    daNe(rs, "KnjigaRashoda", KnjigaRashoda);
    daNe(rs, "KnjigaPK", KnjigaPK);
    konto(rs, "RucF", KontoRucF);
    konto(rs, "RealizacF", KontoRealizacF);
    // If the column cannot be added, the load carries on and the profit centre stays empty.
    if (!rs.fields().contains(QStringLiteral("PrCentar"))) {
        if (nadogradi(NadogradnjaPrCentar))
            return Citanje::Ponovo;
    } else {
        tekst(rs, "PrCentar", m_prCentar);
    }
    daNe(rs, "Hotel", Hotel);
    if (rs.fields().contains(QStringLiteral("RealizacijaNs"))) {
        konto(rs, "RealizacijaNs", KontoRealizacNs);
        konto(rs, "Realizacija0", KontoRealizac0);
        konto(rs, "RabatNs", KontoRabatNs);
        konto(rs, "Rabat0", KontoRabat0);
        if (rs.fields().contains(QStringLiteral("Rabat"))) {
            konto(rs, "Rabat", KontoRabat);
            // A blank here keeps the chart's discount account, not the one just read from Rabat:
            // the defaults were set before the row was read.
            konto(rs, "RabatEx", KontoRabatEx);
            konto(rs, "RabatExNs", KontoRabatExNs);
            konto(rs, "RabatEx0", KontoRabatEx0);
        }
    }
    // When these columns are missing they are added only for a working year from 2025 on.
    // Otherwise the chart's accounts stay in force.
    if (rs.fields().contains(QStringLiteral("RealizacijaSs"))) {
        konto(rs, "RealizacijaSs", KontoRealizacSs);
        konto(rs, "RabatSs", KontoRabatSs);
    } else if (radnaGodina() > 2024 && nadogradi(NadogradnjaTrecaStopa)) {
        return Citanje::Ponovo;
    }
    if (rs.fields().contains(QStringLiteral("KontoPrelazniGotovina"))) {
        konto(rs, "KontoPrelazniGotovina", KontoPrelazniGotovina);
        konto(rs, "KontoPrelazniCek", KontoPrelazniCek);
        konto(rs, "KontoPrelazniKartica", KontoPrelazniKartica);
        konto(rs, "KontoPrelazniKredit", KontoPrelazniKredit);
    }
    if (rs.fields().contains(QStringLiteral("Prefiks"))) {
        // A local copy starts from the default, so a blank column leaves the location code as the
        // prefix.
        QString prefiks = m_prefiks;
        konto(rs, "Prefiks", prefiks);
        setPrefiks(prefiks);
        bool poseban = m_brojacObjekat;
        daNe(rs, "BrojacObjekat", poseban);
        setBrojacObjekat(poseban);
    }
    return Citanje::Gotovo;
}

// True means the table has changed and the row must be read again; false means go on without the
// column.
bool Objekat::nadogradi(int koja)
{
    // Each change is tried once per load; one that cannot be made is
    // reported and the load goes on with the defaults.
    if (m_pokusaneNadogradnje & koja)
        return false;
    // Marked before the attempt, so neither a failure nor an upgrade that leaves the column still
    // missing can make the load loop forever.
    m_pokusaneNadogradnje |= koja;
    ado::Connection* con = konekcija();
    if (!con)
        return false;
    const bool prCentar = koja == NadogradnjaPrCentar;
    QString why;
    if (izvrsiNadogradnju(*con, prCentar ? Nadogradnja(ObjekatPrCentar) : Nadogradnja(ObjekatTrecaStopa), why))
        return true;
    prijaviNadogradnju(*con, prCentar ? QStringLiteral("Objekat.PrCentar") : QStringLiteral("Objekat.RealizacijaSs"),
                       why);
    return false;
}

void Objekat::popuniObjektePC()
{
    ObjektiPC.clear();
    if (m_prCentar.isEmpty())
        return;
    ado::Connection* con = konekcija();
    ado::Recordset rs;
    if (!con || !rs.open(QStringLiteral("SELECT Objekat FROM Objekat WHERE UPPER(PrCentar) = ? ORDER BY Objekat"), *con,
                         ado::CursorType::Static, ado::LockType::ReadOnly, {m_prCentar.toUpper()}))
        return;
    // The centre goes first and is skipped among the rows, so it appears once even when it names
    // itself as its centre. Centre 10 with rows 01, 02 and 10 gives '10','01','02'.
    ObjektiPC = MojModul::SqlTekst(m_prCentar);
    for (; !rs.eof(); rs.moveNext()) {
        const QString clan = rs.field(0).toString();
        if (clan.compare(m_prCentar, Qt::CaseInsensitive) != 0)
            ObjektiPC += QLatin1Char(',') + MojModul::SqlTekst(clan);
    }
}

bool Objekat::ViseObjekata()
{
    m_viseObjekata = false;
    ado::Connection* con = konekcija();
    if (!con)
        return false;
    // With a code loaded, the type is read from the table, because setTip may have turned m_tip
    // into a picker filter. A code without a row gives false.
    QVariant tip = m_tip;
    if (!m_sifra.isEmpty()) {
        tip = con->scalar(QStringLiteral("SELECT Tip FROM Objekat WHERE UPPER(Objekat) = ?"), {m_sifra.toUpper()});
        if (!tip.isValid() || tip.isNull())
            return false;
    }
    const QVariant broj = con->scalar(QStringLiteral("SELECT COUNT(*) FROM Objekat WHERE Tip = ?"), {tip.toInt()});
    m_viseObjekata = broj.isValid() && broj.toLongLong() > 1;
    return m_viseObjekata;
}

// ---------------------------------------------------------------- pickers

void Objekat::setTip(qint32 tip)
{
    m_tip = tip;
    // A list that has not been filled yet is left alone, so setting the type before binding the
    // controls costs no query.
    if (tip > 1 && m_lista && m_lista->imaListu() && m_lista->brojStavki() > 0)
        PuniListuObjekata();
}

QString Objekat::ListaObjekataIN()
{
    // Empty also stands for a list without locations, so in that case every call queries again and
    // can still return an empty text.
    if (m_listaIn.isEmpty())
        PuniListuObjekata();
    return m_listaIn;
}

// Translates m_tip into a filter; types without a branch of their own match exactly, and type 0
// lists all locations.
void Objekat::PuniListuObjekata()
{
    QString uslov;
    QVariantList vrednosti;
    if (m_tip == 0) {
    } else if (m_tip == 60) {
        uslov = QStringLiteral("UPPER(Objekat) = ?");
        // Type 60 narrows the list to the loaded location alone.
        vrednosti << m_sifra.toUpper();
    } else if (m_tip == 2 && app::opcije().Pekar) {
        uslov = QStringLiteral("Tip IN (2, 3)");
    } else if (m_tip == 2) {
        uslov = QStringLiteral("Tip IN (2, 51)");
    } else if (m_tip == 4 || (m_tip >= 51 && m_tip <= 53)) {
        // Production lists also show the locations marked for them.
        uslov = QStringLiteral("(Tip = ? OR NP = 'P')");
        vrednosti << m_tip;
    } else if (m_tip >= 6 && m_tip <= 50) {
        // Service locations beside the type five below.
        uslov = QStringLiteral("Tip IN (5, ?)");
        // Types 6 to 50 carry another type raised by five: type 8 lists the locations of types 5
        // and 3.
        vrednosti << m_tip - 5;
    } else {
        uslov = QStringLiteral("Tip = ?");
        vrednosti << m_tip;
    }
    const QString sql = QStringLiteral("SELECT Objekat, Naziv FROM Objekat") +
                        (uslov.isEmpty() ? QString() : QStringLiteral(" WHERE ") + uslov) +
                        QStringLiteral(" ORDER BY Objekat");
    ado::Connection* con = konekcija();
    ado::Recordset rs;
    const bool lista = m_lista && m_lista->imaListu();
    if (!con || !rs.open(sql, *con, ado::CursorType::Static, ado::LockType::ReadOnly, vrednosti)) {
        // Emptied so that the picker does not go on offering locations of the former type.
        if (lista)
            m_lista->isprazni();
        return;
    }
    if (lista)
        m_lista->napuni(rs);
    const QString podrazumevani = app::konfiguracija().PodrazumevaniObjekat;
    QStringList sifre;
    int podrazumevaniRed = -1;
    // Filling the list has used the same recordset, so the second walk starts again from the first
    // row.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString sifra = rs.field(0).toString();
        // The row number serves as the list index below, so the list must keep the rows in the
        // order of the query.
        if (podrazumevaniRed < 0 && sifra == podrazumevani)
            podrazumevaniRed = int(sifre.size());
        sifre << MojModul::SqlTekst(sifra);
    }
    m_listaIn = sifre.join(QLatin1Char(','));
    rs.close();
    // This moves only the combo box: the controls helper writes to the code box on a pick by the
    // user, not on a selection made here.
    if (lista && podrazumevaniRed >= 0)
        m_lista->izaberi(podrazumevaniRed);
}

} // namespace vrk::master
