/*
 * Brings one payroll order from an XML rowset into tPrometBr and tPromet. UveziNalogPlata asks for
 * the file and hands its path to UveziNalogPlataIzFajla, which builds an Uvoz and catches the
 * GreskaUvoza its steps throw. izvrsi runs the checks in a fixed order, because later ones rely on
 * the column positions, on the header values taken from the first row, and on the key sets and
 * totals gathered while walking the lines. A refused check shows its own message and yields an
 * empty order number, while a failed database call or an out-of-range number throws instead.
 * Tables are changed only from upisi, inside one transaction.
 */
#include "exchange/payroll/UvozNalogaPlata.h"

#include "core/session/AppState.h"
#include "core/settings/SettingsFiles.h"
#include "db/SirinaTeksta.h"
#include "exchange/payroll/modUvozPlata.h"
#include "ledger/AutomatskiNalog.h"
#include "platform/ado/Connection.h"
#include "platform/ado/XmlRowset.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/settings/Registry.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

using namespace modUvozPlata;
using vrk::Money;

namespace {

const QString kNaslov = QStringLiteral("Uvoz naloga plata");
const QString kNistaNijeUpisano = QStringLiteral("Ništa nije upisano.");
const QString kRed = QStringLiteral("\r\n");
// The columns a file must have. provjeriKolone splits this text at the commas and looks each piece
// up as it stands, so a space after a comma would become part of a column name.
const QString kKolone = QStringLiteral(
    "PIBFirme,Nalog,Vrsta,DatumNaloga,RedBroj,Konto,Partner,Dokument,Datum,Promena,Opis,Duguje,Potrazuje,Protokol");

QString iznos(Money m) { return vrk::VbFormat::money(m, QStringLiteral("#,##0.00")); }

// One import: the file's rows and what the checks collected of them.
class Uvoz
{
public:
    Uvoz(vrk::ado::Connection& con, bool mozeBrisati) : m_con(con), m_mozeBrisati(mozeBrisati) {}

    // The || chain stops at the first check that returns false, and that check has already told
    // the user why. The order matters: provjeriKolone fills m_polje for v(), provjeriZaglavlje
    // sets what provjeriStavke compares with, and provjeriStavke gathers what provjeriFirmu and
    // provjeriSifre test.
    QString izvrsi(const QString& putanja)
    {
        if (!otvori(putanja) || !provjeriKolone() || !provjeriZaglavlje() || !provjeriStavke() || !provjeriFirmu()
            || !provjeriSifre() || !provjeriSirine())
            return QString();
        return upisi();
    }

private:
    vrk::ado::Connection& m_con;
    const bool m_mozeBrisati;
    vrk::ado::XmlRowset m_rs;
    // Column name to its position in m_rs, filled by provjeriKolone; v() finds nothing before
    // that.
    QHash<QString, int> m_polje;
    // m_nalog and m_pib come from the first row, and provjeriStavke holds the other rows to them.
    // m_opisVrste is used only in the closing message and may stay empty.
    QString m_nalog, m_pib, m_opisVrste;
    qint16 m_vrsta = 0;
    qint32 m_protokol = 0;
    QDateTime m_datum;
    // Distinct keys gathered from the rows. The first three are looked up in the code lists by
    // provjeriSifre; m_redovi only detects a line number that occurs twice.
    SkupKljuceva m_konta = NoviSkup(), m_radnici = NoviSkup(), m_vrste = NoviSkup(), m_redovi = NoviSkup();
    // Sums of the line amounts after each was rounded to two decimals, so they match what
    // upisiStavku writes.
    Money m_duguje, m_potrazuje;
    int m_stavki = 0;

    // Reads a field by column name. A name not in m_polje gives position -1, for which
    // VrijednostPolja returns an empty value rather than failing.
    QVariant v(int red, const char* ime) const
    {
        return VrijednostPolja(m_rs, red, m_polje.value(QString::fromLatin1(ime), -1));
    }
    // Returns false so a check can warn and refuse in one statement. The texts passed in end with
    // a space, because the closing sentence is appended directly.
    static bool odbij(const QString& tekst)
    {
        Upozori(tekst + kNistaNijeUpisano);
        return false;
    }

    // Opening and parsing share one error text, and an empty text means success. That is why a
    // parser that fails without giving a reason gets a stock one here; otherwise its failure would
    // pass for a good read.
    bool otvori(const QString& putanja)
    {
        QFile f(putanja);
        QString greska;
        if (!f.open(QIODevice::ReadOnly))
            greska = f.errorString();
        else if (!m_rs.read(f, &greska) && greska.isEmpty())
            greska = QStringLiteral("fajl nije zapis redova");
        if (!greska.isEmpty()) {
            Upozori(QStringLiteral("Fajl nije nalog plata iz platforme ili je oštećen.") + kRed + kRed
                    + QStringLiteral("Tehnički detalj: ") + greska);
            return false;
        }
        return true;
    }

    bool provjeriKolone()
    {
        for (const QString& k : kKolone.split(u',')) {
            if (!ImaKolonu(m_rs, k)) {
                Upozori(QStringLiteral("Fajl nije nalog plata iz platforme ili je oštećen (nema kolonu %1).").arg(k));
                return false;
            }
            // Positions are kept by the names in kKolone, so the order of the columns in the file
            // does not matter.
            m_polje.insert(k, m_rs.indexOf(k));
        }
        // The header is read from row 0, so a file with the right columns but no rows has to be
        // refused before provjeriZaglavlje.
        if (m_rs.rows.isEmpty())
            return odbij(QStringLiteral("Fajl nema nijednu stavku. "));
        return true;
    }

    // The file has no separate header record: the order's number, type, date, firm and protocol
    // repeat on the lines, and the first line supplies them. A type outside the 16-bit range, such
    // as 40000, throws from CeoBroj16 instead of returning false.
    bool provjeriZaglavlje()
    {
        m_nalog = TekstPolja(v(0, "Nalog"));
        m_pib = TekstPolja(v(0, "PIBFirme"));
        m_vrsta = CeoBroj16(v(0, "Vrsta"));
        m_protokol = CeoBroj32(v(0, "Protokol"));
        const auto datum = DatumPolja(v(0, "DatumNaloga"));
        if (m_nalog.isEmpty() || !datum || !JeProtokolPlata(m_protokol))
            return odbij(QStringLiteral("Fajl nije nalog plata iz platforme ili je oštećen (nema broj naloga, datum "
                                        "naloga ili protokol plata). "));
        m_datum = *datum;
        // The order's own type goes into the same set as the types of its lines, so one lookup in
        // VrstePromena covers both.
        m_vrste.dodaj(QString::number(m_vrsta));
        return true;
    }

    // Walks the rows once, both checking them and collecting the keys and totals for the later
    // checks. It stops at the first bad row, so the sets and sums are complete only when it
    // returns true.
    bool provjeriStavke()
    {
        for (int r = 0; r < m_rs.rows.size(); ++r) {
            // The number and the firm's PIB are compared as trimmed text, exactly and with regard
            // to case; the type and protocol as numbers, and the date through IstiDatum, so two
            // ways of writing the same date still match.
            if (TekstPolja(v(r, "Nalog")) != m_nalog || CeoBroj16(v(r, "Vrsta")) != m_vrsta
                || TekstPolja(v(r, "PIBFirme")) != m_pib || CeoBroj32(v(r, "Protokol")) != m_protokol
                || !IstiDatum(v(r, "DatumNaloga"), m_datum))
                return odbij(QStringLiteral("Stavke u fajlu nemaju isti broj naloga, vrstu, datum naloga, PIB firme i "
                                            "protokol. Fajl nije ispravan. "));
            // A missing or unreadable line number comes back as 0 and is caught by the test below
            // 1. Gaps are accepted: 1, 2, 5 passes, while 1, 2, 2 is refused at the third row.
            const qint32 rb = CeoBroj32(v(r, "RedBroj"));
            if (rb < 1 || m_redovi.sadrzi(QString::number(rb)))
                return odbij(QStringLiteral("Redni broj stavke %1 nije ispravan ili se ponavlja. Fajl nije ispravan. ")
                                 .arg(rb));
            m_redovi.dodaj(QString::number(rb));
            const QString konto = TekstPolja(v(r, "Konto"));
            if (konto.isEmpty() || !DatumPolja(v(r, "Datum")))
                return odbij(QStringLiteral("Stavka %1 nema konto ili datum. Fajl nije ispravan. ").arg(rb));
            m_konta.dodaj(konto);
            const QString partner = TekstPolja(v(r, "Partner"));
            // A line without a partner is allowed. Adding the empty text to the set would make
            // provjeriSifre look for a partner with an empty code.
            if (!partner.isEmpty())
                m_radnici.dodaj(partner);
            m_vrste.dodaj(QString::number(CeoBroj32(v(r, "Promena"))));
            m_duguje += IznosPolja(v(r, "Duguje"));
            m_potrazuje += IznosPolja(v(r, "Potrazuje"));
            ++m_stavki;
        }
        return true;
    }

    // Checks that the order belongs to the open firm and year and that its sides balance.
    bool provjeriFirmu()
    {
        const auto& s = vrk::app::appState();
        const QString firma = SamoCifre(s.PibFirme);
        // Tested before the comparison, because a firm without a PIB and a file without one would
        // both reduce to empty text and count as equal.
        if (firma.isEmpty())
            return odbij(QStringLiteral("Otvorena firma nema upisan PIB (Matični podaci firme), pa se ne može provjeriti "
                                        "da je nalog za nju. Upišite PIB, pa ponovite uvoz. "));
        // Both sides are reduced to digits without leading zeros, so "0123 45" and "12345" are the
        // same number. The message shows them as they were entered.
        if (SamoCifre(m_pib) != firma)
            return odbij(QStringLiteral("Ovaj nalog je za drugu firmu (PIB %1). Otvorena je firma %2 (PIB %3). ")
                             .arg(m_pib, s.NazivFirme.trimmed(), s.PibFirme.trimmed()));
        const int godina = m_datum.date().year();
        if (godina != s.Godina.trimmed().toInt())
            return odbij(QStringLiteral("Nalog je za %1. godinu, a otvoreno je knjigovodstvo za %2. godinu. Otvorite "
                                        "knjigovodstvo za %1. godinu, pa ponovite uvoz. ")
                             .arg(godina)
                             .arg(s.Godina.trimmed()));
        // The sign is dropped so that an excess on either side counts alike. A difference below
        // the limit is let through, and one equal to it is already refused.
        const Money razlika = m_duguje - m_potrazuje;
        if ((razlika < Money() ? -razlika : razlika) >= Money::fromUnits(100))
            return odbij(QStringLiteral("Nalog nije u ravnoteži (duguje %1, potražuje %2). ")
                             .arg(iznos(m_duguje), iznos(m_potrazuje)));
        return true;
    }

    // Looks up types, accounts and partners in that order and reports only the first list with
    // gaps. Each message names the missing keys, so the user can open them and repeat the import.
    bool provjeriSifre()
    {
        // The types are kept as text in the set; the last argument has them turned back into
        // numbers for comparison with the Promena column.
        QString nema = NepostojeciKljucevi(m_con, QStringLiteral("SELECT Count(*) FROM VrstePromena WHERE Promena = ?"),
                                           m_vrste, true);
        if (!nema.isEmpty())
            return odbij(QStringLiteral("Vrsta naloga %1 ne postoji u šifarniku vrsta naloga ovog knjigovodstva. U "
                                        "platformi plata podesite vrstu naloga koju ova firma koristi za vorad (ili je "
                                        "otvorite u VrkPro-u), pa ponovite uvoz. ")
                             .arg(nema));
        m_opisVrste = OpisVrsteNaloga(m_con, m_vrsta);
        nema = NepostojeciKljucevi(m_con, QStringLiteral("SELECT Count(*) FROM KontniPlan WHERE Konto = ?"), m_konta,
                                   false);
        if (!nema.isEmpty())
            return odbij(QStringLiteral("Ova konta ne postoje u kontnom planu: %1. Otvorite ih, pa ponovite uvoz. ")
                             .arg(nema));
        nema = NepostojeciKljucevi(m_con, QStringLiteral("SELECT Count(*) FROM Partneri WHERE Partner = ?"), m_radnici,
                                   false);
        if (!nema.isEmpty())
            return odbij(QStringLiteral("Ovi radnici nemaju šifru partnera u VrkPro-u: %1. Otvorite partnere sa tim "
                                        "šiframa, pa ponovite uvoz. ")
                             .arg(nema));
        return true;
    }

    // The embedded database would keep a text longer than its column while
    // the server refuses it: both refuse it here, before anything is written.
    bool provjeriSirine()
    {
        const int sirinaNaloga = vrk::db::sirinaTeksta(m_con, QStringLiteral("tPrometBr"), QStringLiteral("Nalog"));
        // A width of zero or less switches the check off for that column. The header table is
        // tested on its own because its Nalog column may be narrower than the one in tPromet.
        if (sirinaNaloga > 0 && m_nalog.size() > sirinaNaloga)
            return odbij(QStringLiteral("Broj naloga: ") + vrk::db::porukaPreduglogTeksta(QStringLiteral("Nalog"),
                                                                                          sirinaNaloga)
                         + u' ');
        // The widths are read once before the rows, not once per row. When one row has two texts
        // that are too long, which of them is reported is not fixed, since a QHash has no set
        // order.
        QHash<QString, int> sirine;
        for (const char* k : {"Nalog", "Konto", "Partner", "Dokument", "Opis"})
            sirine.insert(QString::fromLatin1(k),
                          vrk::db::sirinaTeksta(m_con, QStringLiteral("tPromet"), QString::fromLatin1(k)));
        for (int r = 0; r < m_rs.rows.size(); ++r)
            for (auto it = sirine.cbegin(); it != sirine.cend(); ++it) {
                const QString tekst = TekstPolja(VrijednostPolja(m_rs, r, m_polje.value(it.key())));
                if (it.value() > 0 && tekst.size() > it.value())
                    return odbij(QStringLiteral("Stavka %1: ").arg(CeoBroj32(v(r, "RedBroj")))
                                 + vrk::db::porukaPreduglogTeksta(it.key(), it.value()) + u' ');
            }
        return true;
    }

    // Settles conflicts with orders already present, then replaces and writes. The lookups and the
    // question to the user come before the transaction, so none is held open while a dialog waits
    // for an answer.
    QString upisi()
    {
        const int mjesec = MjesecProtokola(m_protokol);
        // An order number may be reused only by the same protocol. If it already holds lines of
        // another month or of another kind of order, the import would mix the two, so it stops
        // here for the automatic orders and just below for the ledger.
        if (const auto p = DrugiProtokolNaloga(m_con, QStringLiteral("tPromet"), m_nalog, m_protokol))
            return odbijC(QStringLiteral("U automatskim nalozima već postoji nalog ") + m_nalog + OpisDrugogProtokola(*p));
        if (const auto p = DrugiProtokolNaloga(m_con, QStringLiteral("Promet"), m_nalog, m_protokol))
            return odbijC(QStringLiteral("U glavnoj knjizi već postoji nalog ") + m_nalog + OpisDrugogProtokola(*p));
        // Searches by protocol, not by number: an earlier import of the same month is found even
        // if it carried a different order number.
        const QString ranije = NaloziSaProtokolom(m_con, QStringLiteral("tPromet"), m_protokol);
        if (!ranije.isEmpty()) {
            const QString uvod = QStringLiteral("Vorad za %1. mjesec već postoje u automatskim nalozima (nalog %2)")
                                     .arg(mjesec)
                                     .arg(ranije);
            if (!m_mozeBrisati) {
                Upozori(uvod + QStringLiteral(", a nemate pravo brisanja automatskih naloga, pa ih uvoz ne može "
                                              "zamijeniti. ")
                        + kNistaNijeUpisano);
                return QString();
            }
            // The wait cursor is taken off while the question is on screen and put back if the
            // work goes on. Any answer but yes ends the import with nothing changed.
            VratiKursor();
            if (MojModul::PrikaziPoruku(uvod + u'.' + kRed + kRed + QStringLiteral("Zamijeniti ih novom verzijom?"),
                                        vrk::MsgYesNo | vrk::MsgQuestion, kNaslov)
                != vrk::MsgYes)
                return QString();
            PokaziCekanje();
        }
        // Orders of this month already in the ledger do not stop the import; they only add a
        // warning to the closing message.
        const QString uKnjizi = NaloziSaProtokolom(m_con, QStringLiteral("Promet"), m_protokol);

        vrk::ado::Transaction t(m_con);
        // The import must own its transaction, otherwise the deletes and inserts below could not
        // be undone as one. Every failure from here to the commit throws, and leaving the scope
        // without a commit rolls the work back.
        if (!t.ownsTransaction())
            throw GreskaUvoza(-1, m_con.lastErrorText().isEmpty() ? QStringLiteral("transakcija nije započeta")
                                                                  : m_con.lastErrorText());
        // Deletes a header only when no line in tPromet carries its number any more. An old order
        // that also holds lines of another protocol therefore keeps its header.
        const QString brisiZaglavlje =
            QStringLiteral("DELETE FROM tPrometBr WHERE Nalog = ? AND Nalog NOT IN (SELECT Nalog FROM tPromet)");
        if (!ranije.isEmpty()) {
            // The lines go first; with them still in place the NOT IN condition would spare their
            // headers. The split relies on the ", " with which NaloziSaProtokolom joins the
            // numbers.
            IzvrsiKomandu(m_con, QStringLiteral("DELETE FROM tPromet WHERE Protokol = ?"), {QVariant(qint64(m_protokol))});
            for (const QString& n : ranije.split(QStringLiteral(", ")))
                IzvrsiKomandu(m_con, brisiZaglavlje, {n});
        }
        // A header left without lines under the new number would not show up in the lookups above,
        // which read only the line tables. It is removed here so that the insert does not meet a
        // second header with the same number.
        IzvrsiKomandu(m_con, brisiZaglavlje, {m_nalog});
        // Goes to the connection directly, not through IzvrsiKomandu, which would turn the date
        // into a whole number.
        if (!m_con.execute(QStringLiteral("INSERT INTO tPrometBr (Nalog, Vrsta, DatumNaloga) VALUES (?, ?, ?)"),
                           {m_nalog, int(m_vrsta), m_datum.date()}))
            throw GreskaUvoza(-1, m_con.lastErrorText());
        for (int r = 0; r < m_rs.rows.size(); ++r)
            upisiStavku(r);
        // The header says what its lines hold, as every automatic order's does.
        if (!vrk::ledger::zbirZaglavljaNaloga(m_con, QStringLiteral("tPrometBr"), m_nalog))
            throw GreskaUvoza(-1, m_con.lastErrorText());
        if (!t.commit())
            throw GreskaUvoza(-1, m_con.lastErrorText());
        VratiKursor();

        QString poruka = QStringLiteral("Nalog %1 (vrsta %2%3) primljen: %4 %5, duguje %6, potražuje %7.")
                             .arg(m_nalog)
                             .arg(m_vrsta)
                             .arg(m_opisVrste.isEmpty() ? QString() : u' ' + m_opisVrste)
                             .arg(m_stavki)
                             .arg(RijecStavka(m_stavki), iznos(m_duguje), iznos(m_potrazuje))
                         + kRed + QStringLiteral("Proknjižite ga dugmetom „Knjiži”.");
        if (!uKnjizi.isEmpty())
            poruka += kRed + kRed
                      + QStringLiteral("Vorad za %1. mjesec su već proknjižene (nalog %2 u glavnoj knjizi). ")
                            .arg(mjesec)
                            .arg(uKnjizi)
                      + QStringLiteral("Kad kliknete „Knjiži”, stara verzija u glavnoj knjizi biće zamijenjena.");
        MojModul::PrikaziPoruku(poruka, vrk::MsgInformation, kNaslov);
        // provjeriZaglavlje refused an empty number, so a non-empty result reliably means the
        // order was committed.
        return m_nalog;
    }

    // The counterpart of odbij for upisi, which returns an order number instead of a bool: it
    // warns and gives back the empty result.
    static QString odbijC(const QString& tekst)
    {
        Upozori(tekst + QStringLiteral(" Uvoz je prekinut. ") + kNistaNijeUpisano);
        return QString();
    }

    // Inserts one row of the file into tPromet. The column list varies with the optional fields,
    // so names and values are built side by side and must stay in the same order and equal in
    // number.
    void upisiStavku(int r)
    {
        QStringList kolone{QStringLiteral("Nalog"),    QStringLiteral("RedBroj"), QStringLiteral("RJ"),
                           QStringLiteral("Konto"),    QStringLiteral("Dokument"), QStringLiteral("Datum"),
                           QStringLiteral("Promena"),  QStringLiteral("Duguje"),  QStringLiteral("Potrazuje"),
                           QStringLiteral("Protokol")};
        // The optional always holds a date here, because provjeriStavke refused rows whose Datum
        // could not be read.
        const QDateTime datum = *DatumPolja(v(r, "Datum"));
        // A time of exactly midnight is taken as no time at all: 2024-03-05 00:00 is passed as a
        // plain date, while 2024-03-05 08:30 keeps its time.
        QVariantList vrijednosti{m_nalog,
                                 CeoBroj32(v(r, "RedBroj")),
                                 QStringLiteral(""),
                                 TekstPolja(v(r, "Konto")),
                                 QStringLiteral("") + TekstPolja(v(r, "Dokument")),
                                 datum.time() == QTime(0, 0) ? QVariant(datum.date()) : QVariant(datum),
                                 CeoBroj32(v(r, "Promena")),
                                 QVariant::fromValue(IznosPolja(v(r, "Duguje"))),
                                 QVariant::fromValue(IznosPolja(v(r, "Potrazuje"))),
                                 m_protokol};
        // An empty partner or description leaves its column without a value.
        for (const char* k : {"Partner", "Opis"}) {
            // The column is left out of the INSERT when the text is empty, so name and value are
            // appended together or not at all.
            const QString t = TekstPolja(v(r, k));
            if (!t.isEmpty()) {
                kolone << QString::fromLatin1(k);
                vrijednosti << t;
            }
        }
        QStringList znakovi;
        for (qsizetype i = 0; i < kolone.size(); ++i)
            znakovi << QStringLiteral("?");
        // Only column names fixed in this method are put into the statement; values from the file
        // travel as parameters. IzvrsiKomandu would not do here, since it would reduce amounts and
        // dates to whole numbers.
        if (!m_con.execute(QStringLiteral("INSERT INTO tPromet (%1) VALUES (%2)")
                               .arg(kolone.join(QStringLiteral(", ")), znakovi.join(QStringLiteral(", "))),
                           vrijednosti))
            throw GreskaUvoza(-1, m_con.lastErrorText());
    }
};

} // namespace

namespace modFinansijsko {

// Runs the import under the wait cursor and turns a thrown GreskaUvoza into a message and an empty
// result. The Uvoz lives inside the try block, so its transaction is over before the message
// appears.
QString UveziNalogPlataIzFajla(vrk::ado::Connection& con, const QString& putanja, bool mozeBrisati)
{
    if (putanja.isEmpty())
        return QString();
    PokaziCekanje();
    QString rezultat;
    try {
        Uvoz u(con, mozeBrisati);
        rezultat = u.izvrsi(putanja);
    } catch (const GreskaUvoza& g) {
        // The transaction, when begun, was rolled back as it went.
        VratiKursor();
        MojModul::PrikaziPoruku(QStringLiteral("Uvoz nije uspio. ") + kNistaNijeUpisano + kRed + kRed
                                    + QStringLiteral("Tehnički detalj: %1 %2").arg(g.broj).arg(g.opis),
                                vrk::MsgCritical, kNaslov);
        rezultat.clear();
    }
    // Does nothing when a message has already restored the cursor, so each way out may call it.
    VratiKursor();
    return rezultat;
}

QString UveziNalogPlata(vrk::ado::Connection& con, quintptr vlasnik, bool mozeBrisati)
{
    const QString putanja = OdaberiFajlNalogaPlata(vlasnik);
    if (putanja.isEmpty())
        return QString();
    return UveziNalogPlataIzFajla(con, putanja, mozeBrisati);
}

// Asks for the file and remembers its folder. The folder is saved as soon as a file is picked, so
// it is kept even when the import is refused later.
QString OdaberiFajlNalogaPlata(quintptr)
{
    auto registar = vrk::app::userRegistry();
    QString folder = registar.value(QStringLiteral("VrkPro"), QStringLiteral("UvozPlata"), QStringLiteral("Folder"));
    // Covers the first run, when nothing is stored, as well as a remembered folder that has since
    // been removed or disconnected.
    if (folder.isEmpty() || !QFileInfo::exists(folder))
        folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    const QString putanja = vrk::MessageService::instance().fileName(
        QStringLiteral("Odaberite fajl naloga plata iz platforme"), folder,
        QStringLiteral("Nalog plata (*.xml)"), false);
    if (putanja.isEmpty())
        return QString();
    const QString zapamti = QFileInfo(putanja).absolutePath();
    if (!zapamti.isEmpty())
        registar.setValue(QStringLiteral("VrkPro"), QStringLiteral("UvozPlata"), QStringLiteral("Folder"),
                          QDir::toNativeSeparators(zapamti));
    return putanja;
}

// Makes the conversion used by IzvrsiKomandu and OtvoriUpit reachable from the modFinansijsko
// namespace.
QVariantList NapraviKomandu(const QVariantList& vrijednosti) { return NapraviVrijednosti(vrijednosti); }

} // namespace modFinansijsko
