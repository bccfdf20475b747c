/*
 * Checks the giro account and the mark that a user enters for a journal type before they are
 * stored. ProveriRacun and ProveriOznaku bring the texts to one form, look for conflicts in
 * VrstePromena and count the statements already posted, and return a decision holding a warning,
 * questions for the user or a note that a query failed. They change nothing in the database. The
 * lookups share one convention: a code or count above 0 is a finding, 0 means none, and -1 means
 * the query could not run, with the reason in why.
 */
#include "master/doctypes/ZiroRacunVrste.h"

#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <cmath>
#include <set>

namespace vrk::master::ZiroRacunVrste {

namespace {

const QString kNl = QStringLiteral("\r\n");

// The singular form goes with 1 alone: "1 izvod", but "3 izvoda" and "21 izvoda".
QString brojIzvoda(int n)
{
    return QString::number(n) + (n == 1 ? QStringLiteral(" izvod") : QStringLiteral(" izvoda"));
}

// A lookup that cannot run: -1 with the database's reason.
int greska(ado::Connection& con, QString& why)
{
    // Never leaves why empty, so the warning built from it has some text to show.
    why = con.lastErrorText();
    if (why.isEmpty())
        why = QStringLiteral("upit nije izvršen");
    return -1;
}

} // namespace

// Gives exactly 18 digits or an empty text, so accounts written differently can be compared as
// plain strings. For 520-12345-67 the middle part is filled to 13 digits, which gives
// 520000000001234567.
QString Normalizuj(const QString& tekst)
{
    // Spaces go and letters become capitals before the test below, so an IBAN written in groups or
    // in small letters is recognised. Dropping the country letters and the two check digits leaves
    // 22 - 4 = 18 characters.
    QString t = tekst.trimmed().remove(QLatin1Char(' ')).toUpper();
    if (t.startsWith(QLatin1String("ME")) && t.size() == 22)
        t = t.mid(4);
    QString r;
    const QStringList delovi = t.split(QLatin1Char('-'));
    if (delovi.size() == 3 && delovi[0].size() == 3 && delovi[1].size() >= 1 && delovi[1].size() <= 13
        && delovi[2].size() == 2) {
        r = delovi[0] + delovi[1].rightJustified(13, QLatin1Char('0')) + delovi[2];
    } else {
        // Text that is not in three parts of the right lengths keeps just its digits, whatever
        // separates them. Nothing is filled up here, so all 18 digits must have been written.
        for (const QChar ch : t)
            if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
                r += ch;
    }
    if (r.size() != 18)
        return QString();
    // Needed for the three-part branch, which checks lengths but not characters: 52A-1-67 also
    // comes to 18 characters and is refused here.
    for (const QChar ch : r)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return QString();
    return r;
}

// Shortens only an account already in the 18-digit form; any other text comes back unchanged, so
// it can be shown as it was entered.
QString Prikaz(const QString& racun)
{
    if (racun.size() != 18 || Normalizuj(racun) != racun)
        return racun;
    QString broj = racun.mid(3, 13);
    // Removes the filling zeros of the middle part but keeps one digit, so a part of nothing but
    // zeros shows as 0.
    while (broj.size() > 1 && broj.startsWith(QLatin1Char('0')))
        broj.remove(0, 1);
    return racun.left(3) + QLatin1Char('-') + broj + QLatin1Char('-') + racun.right(2);
}

// Expects racun already normalised. The stored accounts may be in any writing, so each is
// normalised here instead of being compared in SQL. The type being edited is left out, and with
// several matches the lowest code is returned because of the sort order.
int VrstaSaRacunom(ado::Connection& con, const QString& racun, int promena, QString& why)
{
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT Promena, ZiroRacun FROM VrstePromena WHERE Promena > 0 AND "
                                      "Promena < 100 AND ZiroRacun IS NOT NULL ORDER BY Promena")))
        return greska(con, why);
    while (q.next()) {
        const int p = q.value(0).toInt();
        if (p != promena && Normalizuj(q.value(1).toString()) == racun)
            return p;
    }
    return 0;
}

// Finds another journal type with the same mark, ignoring case and outer blanks, that is tied to a
// different account. Rows without a readable account do not count, and two empty marks are equal.
// The mark matters because the order numbers of statements are built from it.
int VrstaSaOznakom(ado::Connection& con, const QString& oznaka, const QString& racun, int promena, QString& why)
{
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT Promena, Prefiks, ZiroRacun FROM VrstePromena WHERE Promena > 0 AND "
                                      "Promena < 100 AND ZiroRacun IS NOT NULL ORDER BY Promena")))
        return greska(con, why);
    const QString trazena = oznaka.trimmed();
    while (q.next()) {
        const int p = q.value(0).toInt();
        const QString r = Normalizuj(q.value(2).toString());
        if (p != promena && !r.isEmpty() && r != racun
            && q.value(1).toString().trimmed().compare(trazena, Qt::CaseInsensitive) == 0)
            return p;
    }
    return 0;
}

// Counts the different journal orders of the type whose description begins with "IZVOD BR", in
// either case. The set joins both tables, so an order found in Nalog and in Promet counts once.
// The last order is the greatest in text order; when a query fails, zadnji is left as it was.
int Izvodi(ado::Connection& con, int promena, QString& zadnji, QString& why)
{
    std::set<QString> nalozi;
    for (const char* tabela : {"Nalog", "Promet"}) {
        QSqlQuery q;
        if (!con.select(q, QStringLiteral("SELECT Nalog FROM %1 WHERE Promena = ? AND UPPER(Opis) LIKE 'IZVOD BR%' "
                                          "GROUP BY Nalog")
                               .arg(QLatin1String(tabela)),
                        {promena}))
            return greska(con, why);
        while (q.next()) {
            // Trimming makes equal orders with different padding one entry, and a blank order
            // number is not counted.
            const QString n = q.value(0).toString().trimmed();
            if (!n.isEmpty())
                nalozi.insert(n);
        }
    }
    zadnji = nalozi.empty() ? QString() : *nalozi.rbegin();
    return int(nalozi.size());
}

// The checks go from the text itself to the queries, and the first obstacle returns at once with a
// warning. An empty decision means the account can be stored without asking. An empty new text
// means the account is being removed: it skips the conflict checks and goes straight to the
// question about posted statements.
Odluka ProveriRacun(ado::Connection& con, int c, const QString& noviTekst, const QString& stariTekst,
                    const QString& oznakaReda)
{
    Odluka o;
    const QString novi = noviTekst.trimmed();
    const QString stari = Normalizuj(stariTekst);
    QString racun;
    QString why;
    if (!novi.isEmpty()) {
        racun = Normalizuj(novi);
        if (racun.isEmpty()) {
            o.upozorenje = QStringLiteral("„") + novi + QStringLiteral("” nije žiro račun.") + kNl
                           + QStringLiteral("Upišite račun firme sa izvoda, npr. 520-12345-67 ili 520-0000000012345-67.");
            return o;
        }
        if (c < 1 || c > 99) {
            o.upozorenje = QStringLiteral("Žiro račun se upisuje samo kod vrsta naloga od 1 do 99.");
            return o;
        }
        // The same account in another writing is no change: 520-12345-67 and 520-0000000012345-67
        // normalise alike, so no query runs and nothing is asked.
        if (racun == stari)
            return o;
        // An account may belong to one journal type only. The failure is tested before the
        // finding, because -1 is an error and not a code.
        const int d = VrstaSaRacunom(con, racun, c, why);
        if (d < 0) {
            o.nijeUspela = true;
            o.upozorenje = why;
            return o;
        }
        if (d > 0) {
            o.upozorenje = QStringLiteral("Račun ") + Prikaz(racun) + QStringLiteral(" je već kod vrste naloga ")
                           + QString::number(d) + QStringLiteral(".") + kNl
                           + QStringLiteral("Jedan račun ima samo jednu vrstu naloga.") + kNl + kNl
                           + QStringLiteral("Prvo obrišite račun kod vrste ") + QString::number(d)
                           + QStringLiteral(", pa ga upišite ovdje.");
            return o;
        }
        const QString oznaka = oznakaReda.trimmed();
        // Two accounts under one mark would number their statements alike and so share journal
        // orders. The mark is the one in the edited row, compared with the marks of the other
        // types.
        const int f = VrstaSaOznakom(con, oznaka, racun, c, why);
        if (f < 0) {
            o.nijeUspela = true;
            o.upozorenje = why;
            return o;
        }
        if (f > 0) {
            o.upozorenje = QStringLiteral("Vrsta ") + QString::number(f) + QStringLiteral(" ima istu oznaku (")
                           + (oznaka.isEmpty() ? QStringLiteral("bez oznake") : oznaka)
                           + QStringLiteral(") i drugi račun, pa bi izvodi oba računa dobili iste brojeve naloga.")
                           + kNl + kNl + QStringLiteral("Prvo promijenite oznaku ove vrste (najviše 3 znaka, npr. HB2).");
            return o;
        }
    }
    // Reached when the account is removed or replaced by another one. An old text that was empty
    // or no account normalises to nothing and raises no question, as there is no earlier account
    // to leave behind.
    if (!stari.isEmpty() && stari != racun) {
        QString zadnji;
        const int n = Izvodi(con, c, zadnji, why);
        if (n < 0) {
            o.nijeUspela = true;
            o.upozorenje = why;
            return o;
        }
        // Posted statements do not forbid the change, they only make it a question; without any,
        // the decision stays empty.
        if (n > 0)
            o.pitanja << QStringLiteral("Na vrstu ") + QString::number(c)
                             + QStringLiteral(" su ove godine proknjiženi izvodi računa ") + Prikaz(stari)
                             + QStringLiteral(" (") + brojIzvoda(n) + QStringLiteral(", zadnji nalog ") + zadnji
                             + QStringLiteral(").") + kNl
                             + (racun.isEmpty()
                                    ? QStringLiteral("Taj račun ostaje bez vrste naloga; pri sljedećem izvodu V-adizu "
                                                     "pita za vrstu.")
                                    : QStringLiteral("Od sljedećeg knjiženja na ovu vrstu idu izvodi računa ")
                                          + Prikaz(racun) + QStringLiteral(", a račun ") + Prikaz(stari)
                                          + QStringLiteral(" ostaje bez vrste."))
                             + kNl + QStringLiteral("Raniji izvodi ostaju u svojim nalozima.") + kNl + kNl
                             + QStringLiteral("Da li ipak želite promjenu?");
    }
    return o;
}

// Counterpart of ProveriRacun for a change of the mark. Without a readable account in the row, the
// conflict and length checks are skipped, but the question about posted statements is still asked.
// Two questions can come back together, first the one on the length and then the one on posted
// statements.
Odluka ProveriOznaku(ado::Connection& con, int c, const QString& novaTekst, const QString& stara,
                     const QString& racunReda, int duzina)
{
    Odluka o;
    const QString oznaka = novaTekst.trimmed();
    const QString racun = Normalizuj(racunReda);
    QString why;
    if (!racun.isEmpty()) {
        const int e = VrstaSaOznakom(con, oznaka, racun, c, why);
        if (e < 0) {
            o.nijeUspela = true;
            o.upozorenje = why;
            return o;
        }
        if (e > 0) {
            o.upozorenje = QStringLiteral("Oznaku ") + (oznaka.isEmpty() ? QStringLiteral("(bez oznake)") : oznaka)
                           + QStringLiteral(" ima vrsta ") + QString::number(e)
                           + QStringLiteral(", vezana za drugi račun: izvodi bi dobili iste brojeve naloga.") + kNl
                           + QStringLiteral("Upišite drugu oznaku.");
            return o;
        }
        // A length of 0 counts as 6, the same length Promene takes when the column is Null.
        const int g = duzina == 0 ? 6 : duzina;
        // Asks when fewer than 3 digits are left for the statement number. With length 6 the mark
        // HB2 leaves 3 and passes; a mark of 4 characters leaves 2, and the text names 10 to the
        // power of 2, so 100, as the first statement that no longer fits.
        if (g - 3 < oznaka.size())
            o.pitanja << QStringLiteral("Uz oznaku ") + oznaka
                             + QStringLiteral(" za broj izvoda ostaje manje od 3 cifre (broj naloga ima ")
                             + QString::number(g) + QStringLiteral(" znakova).") + kNl
                             + QStringLiteral("Od izvoda br. ")
                             + QString::number(qint64(std::pow(10.0, double(g - oznaka.size()))))
                             + QStringLiteral(" V-adizu neće knjižiti, da dva izvoda ne bi dobila isti nalog.") + kNl
                             + kNl + QStringLiteral("Da li ipak želite ovu oznaku?");
    }
    // A change in case or outer blanks alone is no new mark, in line with the comparison in
    // VrstaSaOznakom. Outside 1 to 99 there are no journal types, so nothing is counted.
    if (oznaka.compare(stara.trimmed(), Qt::CaseInsensitive) != 0 && c >= 1 && c <= 99) {
        QString zadnji;
        const int n = Izvodi(con, c, zadnji, why);
        if (n < 0) {
            o.nijeUspela = true;
            o.upozorenje = why;
            return o;
        }
        // The question is needed because statements posted from now on get numbers with the new
        // mark, while the orders already posted keep the old one.
        if (n > 0)
            o.pitanja << QStringLiteral("Na vrstu ") + QString::number(c)
                             + QStringLiteral(" su ove godine proknjiženi izvodi (") + brojIzvoda(n)
                             + QStringLiteral(", zadnji nalog ") + zadnji + QStringLiteral(").") + kNl
                             + (oznaka.isEmpty()
                                    ? QStringLiteral("Bez oznake sljedeći izvodi dobijaju naloge samo sa brojem izvoda")
                                    : QStringLiteral("Sa oznakom ") + oznaka
                                          + QStringLiteral(" sljedeći izvodi dobijaju naloge ") + oznaka
                                          + QStringLiteral("..."))
                             + QStringLiteral(", a raniji izvodi ostaju u svojim nalozima.") + kNl + kNl
                             + QStringLiteral("Da li ipak želite promjenu?");
    }
    return o;
}

} // namespace vrk::master::ZiroRacunVrste
