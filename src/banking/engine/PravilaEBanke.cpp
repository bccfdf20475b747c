/*
 * Learns from posted statement lines which ledger account and partner they went to, and proposes
 * the same for later lines. Rules by payer name and accounts by giro account live in two tables of
 * the system database, each keyed also by firm, direction and purpose. The table checks must
 * succeed first, because lookups and saves return at once while their ready flag is false. Lookups
 * and saves build their keys with the same helpers, and m_racunIzvoda takes part in the firm key,
 * so it has to be set before either. Proposals are checked against the chart of accounts in the
 * working database.
 */
#include "banking/engine/PravilaEBanke.h"

#include "banking/engine/EBankaBaza.h"
#include "banking/engine/VrsteNalogaIzvoda.h"
#include "core/schema/Konta.h"
#include "core/schema/SystemSchema.h"
#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "platform/ado/Connection.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>

namespace vrk::banking {

namespace {

// Partner code that counts as no partner when rules are saved.
const QString kBezPartnera = QStringLiteral("000000");
// A firm with neither a tax number nor the statement's own account has no
// key: its rows would mix with every other such firm's.
const QString kBezKljuca = QStringLiteral("Firma nema PIB, a izvod nema žiro račun: naučeno se ne čuva.");

// The letter is part of the stored key, so changing it would leave the rows already saved unfound.
QString smjer(bool uplata)
{
    return uplata ? QStringLiteral("U") : QStringLiteral("I");
}

// Digits are dropped so that a changing document number does not make a new purpose: "Uplata po
// fakturi 123/24" and "Uplata po fakturi 7/25" both give "UPLATA PO FAKTURI". A purpose with no
// letters becomes "-", which keeps the key column filled and still matches itself.
QString kljucSvrhe(const QString& svrha)
{
    const QString k = PravilaEBanke::NormalizujTekst(svrha, 3, 40, false);
    return k.isEmpty() ? QStringLiteral("-") : k;
}

// Names keep their digits, unlike purposes. An empty result means the line can be neither learned
// nor looked up by name.
QString kljucNaziva(const QString& naziv)
{
    return PravilaEBanke::NormalizujTekst(naziv, 6, 50, true);
}

// Expects a trimmed account; lines with these values teach nothing.
bool bezKonta(const QString& konto)
{
    return konto.isEmpty() || konto == QLatin1String("0000") || konto == QLatin1String("9999");
}

// The cut matches the width of 100 given to the two review columns in pripremi.
QString zaPregled(const QString& tekst)
{
    return tekst.trimmed().left(100);
}

void prijavi(const QString& izvor, const ado::Connection* con)
{
    // Must run before clearErrors() or a rollback, since the text comes from the connection's last
    // error. A null connection means that the system database could not be had.
    const QString opis = con ? con->lastErrorText() : QString();
    MojModul::PrijaviGresku(izvor, 0, opis.isEmpty() ? QStringLiteral("Sistemska baza nije dostupna.") : opis, true,
                            false, con);
}

// Is the account in the chart?  -1 when the chart cannot be read.
int uKontnomPlanu(ado::Connection& con, const QString& konto)
{
    Komanda k = NovaKomanda(con, QStringLiteral("SELECT Konto FROM KontniPlan WHERE Konto = ?"));
    DodajParametar(k, konto, 10);
    QSqlQuery q;
    if (!k.otvori(q)) {
        // The failure is cleared and answered with -1, which the callers treat differently:
        // TraziPravilo then proposes nothing, TraziKontoPoRacunu still does.
        con.clearErrors();
        return -1;
    }
    return q.next() ? 1 : 0;
}

// Makes the table (or what an older one lacks) and the two review columns;
// answers whether the table is ready, *kolone whether both columns are there.
bool pripremi(const db::TableDef& tabela, const QString& izvor, bool* kolone)
{
    *kolone = false;
    ado::Connection* sis = DajSisBazu();
    if (!sis) {
        prijavi(izvor, nullptr);
        return false;
    }
    if (!db::ensureTable(*sis, tabela)) {
        prijavi(izvor, sis);
        sis->clearErrors();
        return false;
    }
    // Both columns are attempted even if the first fails. A missing one does not stop the
    // learning; it only turns off the writing of the review texts.
    const bool naziv = DodajKolonu(*sis, tabela.name(), QStringLiteral("NazivIzvoda"), 100);
    const bool svrha = DodajKolonu(*sis, tabela.name(), QStringLiteral("SvrhaIzvoda"), 100);
    *kolone = naziv && svrha;
    return true;
}

} // namespace

// Turns free text into a key of capital words parted by single blanks. "Firma-Test d.o.o. 2" gives
// "FIRMA TEST DOO 2" with digits and "FIRMA TEST DOO" without. Saved keys depend on these rules,
// so a change here makes earlier rows unreachable.
QString PravilaEBanke::NormalizujTekst(const QString& tekst, int najviseRijeci, int najviseZnakova, bool cifre)
{
    // Capitals come first because the letter test below knows no small letters and would turn them
    // into blanks.
    const QString gornja = tekst.toUpper();
    QString s;
    s.reserve(gornja.size());
    for (const QChar c : gornja) {
        // These characters vanish without leaving a blank, so "D.O.O." and "DOO" are one word;
        // other signs part words, so "A-B" becomes "A B".
        if (c == QLatin1Char('.') || c == QLatin1Char('"') || c == QLatin1Char('\'') || c.unicode() == 0)
            continue;
        // Besides A to Z only the five listed letters count. Another accented letter becomes a
        // blank and splits its word, as "KÖLN" gives "K LN".
        const bool slovo = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QChar(0x010C) /* Č */
                           || c == QChar(0x0106) /* Ć */ || c == QChar(0x0160) /* Š */ || c == QChar(0x017D) /* Ž */
                           || c == QChar(0x0110) /* Đ */;
        const bool cifra = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        s += (slovo || (cifre && cifra)) ? c : QLatin1Char(' ');
    }
    const QStringList rijeci = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Words are limited first, then characters, so the second cut can fall inside a word. Negative
    // limits count as zero.
    return rijeci.mid(0, qMax(najviseRijeci, 0)).join(QLatin1Char(' ')).left(qMax(najviseZnakova, 0));
}

bool PravilaEBanke::JeZiroRacun(const QString& racun)
{
    // "123-4567-89" fits and "123-4567-8" does not. The middle part only has to begin with a
    // digit, and blanks are refused separately because .* would accept them.
    static const QRegularExpression oblik(QStringLiteral("^[0-9]{3}-[0-9].*-[0-9]{2}$"));
    return !racun.contains(QLatin1Char(' ')) && oblik.match(racun).hasMatch();
}

bool PravilaEBanke::jeKontoPartnera(const QString& konto) const
{
    const auto& k = app::konta();
    // Settings left blank are skipped; otherwise an empty konto would pass for a partner's
    // account.
    for (const QString& kp : {k.KontoKupci, k.KontoDobavljaci, k.KontoKupcizaUsluge})
        if (!kp.trimmed().isEmpty() && konto == kp.trimmed())
            return true;
    return false;
}

void PravilaEBanke::ProvjeriTabeluPravila()
{
    m_pravilaSpremna = pripremi(app::SystemSchema::eBankaPravila(), QStringLiteral("ProvjeriTabeluPravila"),
                                &m_kolonePravila);
}

void PravilaEBanke::ProvjeriTabeluKontaPoRacunu()
{
    m_kontaSpremna = pripremi(app::SystemSchema::eBankaKontaPoRacunu(), QStringLiteral("ProvjeriTabeluKontaPoRacunu"),
                              &m_koloneKonta);
}

// Tries the firm's own rules first and, when they give no account, what other firms have learned.
// The output arguments and *izvor are written only on success. m_drugeFirme is set anew by each
// call and stays true only when the proposal came from other firms.
bool PravilaEBanke::TraziPravilo(const QString& naziv, const QString& svrha, bool uplata, QString& kontoIzlaz,
                                 QString& partnerIzlaz, IzvorPredloga* izvor)
{
    m_drugeFirme = false;
    if (!m_pravilaSpremna)
        return false;
    const QString kNaziv = kljucNaziva(naziv);
    if (kNaziv.isEmpty())
        return false;
    const QString kSvrha = kljucSvrhe(svrha);
    const QString firma = KljucFirme(m_racunIzvoda);
    ado::Connection* sis = firma.isEmpty() ? nullptr : DajSisBazu();
    if (!sis)
        return false;

    IzvorPredloga iz;
    QString konto, partner;
    {
        // The purpose is not in the condition, so one query serves both the exact match and the
        // fallback. The order puts the most used rule first, then the most recent.
        Komanda k = NovaKomanda(*sis, QStringLiteral("SELECT Id, Konto, Partner, Svrha FROM EBankaPravila WHERE "
                                                     "Firma = ? AND Naziv = ? AND Smjer = ? "
                                                     "ORDER BY BrojPrimjena DESC, Azurirano DESC, Id DESC"));
        DodajParametar(k, firma, 20);
        DodajParametar(k, kNaziv, 50);
        DodajParametar(k, smjer(uplata), 1);
        QSqlQuery q;
        if (!k.otvori(q)) {
            sis->clearErrors();
            return false;
        }
        bool prvi = true;
        while (q.next()) {
            const bool ista = q.value(3).toString() == kSvrha;
            // The first row is taken provisionally and an exact purpose replaces it. With purposes
            // A, B and C used 9, 4 and 2 times, a search for B first takes A, then B, and stops; a
            // search for D keeps A with tacno false.
            if (prvi || ista) {
                konto = q.value(1).toString().trimmed();
                partner = q.value(2).toString().trimmed();
                iz.vrsta = IzvorPredloga::Vrsta::VlastitoPravilo;
                iz.id = q.value(0).toLongLong();
                iz.tacno = ista;
            }
            prvi = false;
            if (ista)
                break;
        }
    }
    if (konto.isEmpty()) {
        // Here the purpose must match exactly, and only rules without a partner count. Saving
        // looks for an existing row with the same key before it inserts, so a row stands for one
        // firm and COUNT(*) gives the number of firms.
        Komanda k = NovaKomanda(*sis, QStringLiteral("SELECT Konto, COUNT(*) AS Firmi FROM EBankaPravila WHERE "
                                                     "Firma <> ? AND Naziv = ? AND Smjer = ? AND Svrha = ? AND "
                                                     "Partner IS NULL GROUP BY Konto ORDER BY COUNT(*) DESC, Konto"));
        DodajParametar(k, firma, 20);
        DodajParametar(k, kNaziv, 50);
        DodajParametar(k, smjer(uplata), 1);
        DodajParametar(k, kSvrha, 40);
        QSqlQuery q;
        if (!k.otvori(q)) {
            sis->clearErrors();
            return false;
        }
        if (q.next()) {
            const QString prviKonto = q.value(0).toString().trimmed();
            const int prviBroj = q.value(1).toInt();
            // Without a second group the count is 0, so two firms that agree are enough, while a
            // single firm is not. Three against two decides for the three; two against two gives
            // nothing.
            const int drugiBroj = q.next() ? q.value(1).toInt() : 0;
            // A tie between the two largest groups decides nothing.
            if (prviBroj >= 2 && drugiBroj < prviBroj) {
                konto = prviKonto;
                partner.clear();
                m_drugeFirme = true;
                // Starts from an empty source so that no id of an own rule without an account is
                // carried over.
                iz = IzvorPredloga{};
                iz.vrsta = IzvorPredloga::Vrsta::DrugeFirme;
                iz.broj = prviBroj;
            }
        }
    }
    // Only a clear yes from the chart will do: a missing account and an unreadable chart both end
    // without a proposal.
    if (konto.isEmpty() || uKontnomPlanu(m_con, konto) != 1) {
        m_drugeFirme = false;
        return false;
    }
    if (!partner.isEmpty()) {
        Komanda k = NovaKomanda(m_con, QStringLiteral("SELECT Partner FROM Partneri WHERE Partner = ?"));
        DodajParametar(k, partner, 10);
        QSqlQuery q;
        if (!k.otvori(q)) {
            m_con.clearErrors();
            m_drugeFirme = false;
            return false;
        }
        // A partner no longer in Partneri is dropped, but the account is still proposed. A failed
        // query, by contrast, gives up the whole proposal.
        if (!q.next())
            partner.clear();
    }
    kontoIzlaz = konto;
    partnerIzlaz = partner;
    if (izvor)
        *izvor = iz;
    return true;
}

// Runs inside the caller's transaction; false tells SnimiPravila to roll back the lines already
// written too. Lines that teach nothing are passed over and do not count as failures.
bool PravilaEBanke::snimiPravila(ado::Connection& sis, const QList<StavkaIzvoda>& stavke)
{
    const QString firma = KljucFirme(m_racunIzvoda);
    for (const StavkaIzvoda& s : stavke) {
        const QString konto = s.Konto.trimmed();
        QString partner = s.Partner.trimmed();
        if (partner == kBezPartnera)
            partner.clear();
        const QString kNaziv = kljucNaziva(s.Naziv);
        const QString kSvrha = kljucSvrhe(s.Opis);
        // The direction comes from Uplata alone: a zero there makes the line an outgoing one.
        const QString sm = smjer(!s.Uplata.isZero());
        if (bezKonta(konto) || kNaziv.isEmpty())
            continue;
        // A partner's account without a partner teaches nothing.
        if (jeKontoPartnera(konto) && partner.isEmpty())
            continue;
        // A null value rather than empty text, because the vote among other firms selects its rows
        // by Partner IS NULL.
        const QVariant partnerVr = partner.isEmpty() ? QVariant() : QVariant(partner);

        Komanda trazi = NovaKomanda(sis, QStringLiteral("SELECT Id, Konto, Partner FROM EBankaPravila WHERE Firma = ? "
                                                        "AND Naziv = ? AND Smjer = ? AND Svrha = ?"));
        DodajParametar(trazi, firma, 20);
        DodajParametar(trazi, kNaziv, 50);
        DodajParametar(trazi, sm, 1);
        DodajParametar(trazi, kSvrha, 40);
        // Zero stands for no row found and leads to the INSERT below.
        qint64 id = 0;
        QString stariKonto, stariPartner;
        {
            QSqlQuery q;
            if (!trazi.otvori(q))
                return false;
            if (q.next()) {
                id = q.value(0).toLongLong();
                stariKonto = q.value(1).toString().trimmed();
                stariPartner = q.value(2).toString().trimmed();
            }
        }
        Komanda k;
        // Three cases: a new key starts at 1, the same account and partner add 1, and a different
        // posting overwrites the rule. A rule used 5 times goes to 6 when confirmed, but back to 1
        // when its account changes. Two lines with the same key in one statement insert the rule
        // and then raise it to 2.
        if (id == 0) {
            k = NovaKomanda(sis, QStringLiteral("INSERT INTO EBankaPravila (Firma, Naziv, Smjer, Svrha, Konto, Partner, "
                                                "BrojPrimjena, Azurirano) VALUES (?, ?, ?, ?, ?, ?, 1, ?)"));
            DodajParametar(k, firma, 20);
            DodajParametar(k, kNaziv, 50);
            DodajParametar(k, sm, 1);
            DodajParametar(k, kSvrha, 40);
            DodajParametar(k, konto, 10);
            DodajParametar(k, partnerVr, 8);
            DodajParametarVremena(k);
        } else if (stariKonto != konto || stariPartner != partner) {
            // A changed posting starts the count anew.
            k = NovaKomanda(sis, QStringLiteral("UPDATE EBankaPravila SET Konto = ?, Partner = ?, BrojPrimjena = 1, "
                                                "Azurirano = ? WHERE Id = ?"));
            DodajParametar(k, konto, 10);
            DodajParametar(k, partnerVr, 8);
            DodajParametarVremena(k);
            DodajParametarCijeli(k, id);
        } else {
            k = NovaKomanda(sis, QStringLiteral("UPDATE EBankaPravila SET BrojPrimjena = BrojPrimjena + 1, "
                                                "Azurirano = ? WHERE Id = ?"));
            DodajParametarVremena(k);
            DodajParametarCijeli(k, id);
        }
        if (!k.izvrsi())
            return false;
        // The row is found by its key and not by Id, since after an INSERT the new Id is not known
        // here. The texts are those of the latest line, in their original wording, beside the
        // normalized key.
        if (m_kolonePravila) {
            Komanda p = NovaKomanda(sis, QStringLiteral("UPDATE EBankaPravila SET NazivIzvoda = ?, SvrhaIzvoda = ? "
                                                        "WHERE Firma = ? AND Naziv = ? AND Smjer = ? AND Svrha = ?"));
            DodajParametar(p, zaPregled(s.Naziv), 100);
            DodajParametar(p, zaPregled(s.Opis), 100);
            DodajParametar(p, firma, 20);
            DodajParametar(p, kNaziv, 50);
            DodajParametar(p, sm, 1);
            DodajParametar(p, kSvrha, 40);
            if (!p.izvrsi())
                return false;
        }
    }
    return true;
}

void PravilaEBanke::SnimiPravila(const QList<StavkaIzvoda>& stavke)
{
    // Returns silently, as pripremi has already reported a table it could not make ready.
    if (!m_pravilaSpremna)
        return;
    if (KljucFirme(m_racunIzvoda).isEmpty()) {
        MojModul::PrijaviGresku(QStringLiteral("SnimiPravila"), 0, kBezKljuca, true, false);
        return;
    }
    ado::Connection* sis = DajSisBazu();
    if (!sis) {
        prijavi(QStringLiteral("SnimiPravila"), nullptr);
        return;
    }
    ado::Transaction tx(*sis);
    // The order matters: nothing is written without an active transaction, and only a successful
    // commit leaves without a report.
    if (tx.isActive() && snimiPravila(*sis, stavke) && tx.commit())
        return;
    // The report comes before the rollback and clearErrors(), while the connection still holds the
    // error text.
    prijavi(QStringLiteral("SnimiPravila"), sis);
    tx.rollback();
    sis->clearErrors();
}

// Proposes an account from the other side's giro account, preferring a row with the same purpose.
// An empty result means no proposal, and *izvor is then left untouched.
QString PravilaEBanke::TraziKontoPoRacunu(const QString& racunTekst, bool uplata, const QString& svrha,
                                          IzvorPredloga* izvor)
{
    if (!m_kontaSpremna)
        return QString();
    // The same normalizing as in snimiKonta, so differently written forms of a number can meet in
    // one key.
    const QString racun = VrsteNalogaIzvoda::NormalizujRacun(racunTekst);
    if (racun.isEmpty())
        return QString();
    const QString kSvrha = kljucSvrhe(svrha);
    ado::Connection* sis = KljucFirme(m_racunIzvoda).isEmpty() ? nullptr : DajSisBazu();
    if (!sis)
        return QString();
    Komanda k = NovaKomanda(*sis, QStringLiteral("SELECT Id, Konto, Svrha FROM EBankaKontaPoRacunu WHERE Firma = ? "
                                                 "AND ZiroRacun = ? AND Smjer = ? "
                                                 "ORDER BY BrojPrimjena DESC, Azurirano DESC, Id DESC"));
    DodajParametar(k, KljucFirme(m_racunIzvoda), 20);
    DodajParametar(k, racun, 18);
    DodajParametar(k, smjer(uplata), 1);
    QSqlQuery q;
    if (!k.otvori(q)) {
        sis->clearErrors();
        return QString();
    }
    int redova = 0;
    QString prvi, rezultat;
    bool razliciti = false;
    IzvorPredloga iz;
    iz.vrsta = IzvorPredloga::Vrsta::KontoPoRacunu;
    iz.racun = VrsteNalogaIzvoda::PrikazRacuna(racun);
    // There is no early exit, because the fallback needs the number of rows and whether they
    // agree. The first row with the right purpose stays chosen, and thanks to the order it is the
    // most used one.
    while (q.next()) {
        const QString konto = q.value(1).toString().trimmed();
        if (redova == 0)
            prvi = konto;
        else if (konto != prvi)
            razliciti = true;
        ++redova;
        if (rezultat.isEmpty() && q.value(2).toString() == kSvrha) {
            rezultat = konto;
            iz.tacno = true;
            iz.id = q.value(0).toLongLong();
        }
    }
    if (rezultat.isEmpty()) {
        // Without the purpose only an account every row agrees on will do.
        if (redova < 2 || razliciti)
            return QString();
        rezultat = prvi;
        iz.broj = redova;
    }
    // Only a clear no from the chart rejects the account; when the chart cannot be read (-1) the
    // proposal stands, unlike in TraziPravilo.
    if (rezultat.isEmpty() || uKontnomPlanu(m_con, rezultat) == 0)
        return QString();
    if (izvor)
        *izvor = iz;
    return rezultat;
}

// Works like snimiPravila, with the giro account in place of the name, and likewise leaves the
// rollback to its caller.
bool PravilaEBanke::snimiKonta(ado::Connection& sis, const QList<StavkaIzvoda>& stavke)
{
    const QString firma = KljucFirme(m_racunIzvoda);
    const QString svoj = VrsteNalogaIzvoda::NormalizujRacun(m_racunIzvoda);
    for (const StavkaIzvoda& s : stavke) {
        const QString konto = s.Konto.trimmed();
        // Partners' accounts are left out altogether here, as this table has no partner to go with
        // them. Lines marked zbirna are passed over too.
        if (bezKonta(konto) || jeKontoPartnera(konto) || s.zbirna)
            continue;
        const QString prikaz = s.ZiroRacun.trimmed();
        if (!JeZiroRacun(prikaz))
            continue;
        const QString racun = VrsteNalogaIzvoda::NormalizujRacun(prikaz);
        // The statement's own account is skipped: it says nothing about the other side.
        if (racun.isEmpty() || racun == svoj)
            continue;
        const QString kSvrha = kljucSvrhe(s.Opis);
        const QString sm = smjer(!s.Uplata.isZero());

        Komanda trazi = NovaKomanda(sis, QStringLiteral("SELECT Id, Konto FROM EBankaKontaPoRacunu WHERE Firma = ? "
                                                        "AND ZiroRacun = ? AND Smjer = ? AND Svrha = ?"));
        DodajParametar(trazi, firma, 20);
        DodajParametar(trazi, racun, 18);
        DodajParametar(trazi, sm, 1);
        DodajParametar(trazi, kSvrha, 40);
        qint64 id = 0;
        QString stari;
        {
            QSqlQuery q;
            if (!trazi.otvori(q))
                return false;
            if (q.next()) {
                id = q.value(0).toLongLong();
                stari = q.value(1).toString().trimmed();
            }
        }
        Komanda k;
        // Same three cases as for the rules. The restart at 1 also matters for lookups, which sort
        // by this count, so a corrected account has to earn its place again.
        if (id == 0) {
            k = NovaKomanda(sis, QStringLiteral("INSERT INTO EBankaKontaPoRacunu (Firma, ZiroRacun, Smjer, Svrha, Konto, "
                                                "BrojPrimjena, Azurirano) VALUES (?, ?, ?, ?, ?, 1, ?)"));
            DodajParametar(k, firma, 20);
            DodajParametar(k, racun, 18);
            DodajParametar(k, sm, 1);
            DodajParametar(k, kSvrha, 40);
            DodajParametar(k, konto, 10);
            DodajParametarVremena(k);
        } else if (stari != konto) {
            k = NovaKomanda(sis, QStringLiteral("UPDATE EBankaKontaPoRacunu SET Konto = ?, BrojPrimjena = 1, "
                                                "Azurirano = ? WHERE Id = ?"));
            DodajParametar(k, konto, 10);
            DodajParametarVremena(k);
            DodajParametarCijeli(k, id);
        } else {
            k = NovaKomanda(sis, QStringLiteral("UPDATE EBankaKontaPoRacunu SET BrojPrimjena = BrojPrimjena + 1, "
                                                "Azurirano = ? WHERE Id = ?"));
            DodajParametarVremena(k);
            DodajParametarCijeli(k, id);
        }
        if (!k.izvrsi())
            return false;
        // Runs after the row surely exists, whether inserted or updated, and finds it by the full
        // key.
        if (m_koloneKonta) {
            Komanda p = NovaKomanda(sis, QStringLiteral("UPDATE EBankaKontaPoRacunu SET NazivIzvoda = ?, "
                                                        "SvrhaIzvoda = ? WHERE Firma = ? AND ZiroRacun = ? AND "
                                                        "Smjer = ? AND Svrha = ?"));
            DodajParametar(p, zaPregled(s.Naziv), 100);
            DodajParametar(p, zaPregled(s.Opis), 100);
            DodajParametar(p, firma, 20);
            DodajParametar(p, racun, 18);
            DodajParametar(p, sm, 1);
            DodajParametar(p, kSvrha, 40);
            if (!p.izvrsi())
                return false;
        }
    }
    return true;
}

void PravilaEBanke::SnimiKontaPoRacunu(const QList<StavkaIzvoda>& stavke)
{
    if (!m_kontaSpremna)
        return;
    // Without a firm key nothing is written, and the user's posting is not affected by it here:
    // the method reports and returns no result.
    if (KljucFirme(m_racunIzvoda).isEmpty()) {
        MojModul::PrijaviGresku(QStringLiteral("SnimiKontaPoRacunu"), 0, kBezKljuca, true, false);
        return;
    }
    ado::Connection* sis = DajSisBazu();
    if (!sis) {
        prijavi(QStringLiteral("SnimiKontaPoRacunu"), nullptr);
        return;
    }
    // A transaction separate from the one in SnimiPravila, so a failure here does not undo rules
    // already committed there. Within it the lines are saved together or not at all.
    ado::Transaction tx(*sis);
    if (tx.isActive() && snimiKonta(*sis, stavke) && tx.commit())
        return;
    // As in SnimiPravila, the error text must be read before it is cleared.
    prijavi(QStringLiteral("SnimiKontaPoRacunu"), sis);
    tx.rollback();
    sis->clearErrors();
}

} // namespace vrk::banking
