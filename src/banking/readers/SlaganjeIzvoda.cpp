/*
 * Reduces a statement to two sets of figures, what its header gives and what its lines add up to,
 * and compares them. BrojkeIzvoda and ZbirIzvoda build the two sets, and RazlikaZaglavljaIStavki
 * answers with the first mismatch as text, an empty text standing for agreement. ProvjeriSlaganje
 * ties them together: it runs on a statement already filled in and puts a refused one in its place
 * when the figures differ.
 */
#include "banking/readers/SlaganjeIzvoda.h"

#include <QtCore/QFileInfo>

namespace vrk::banking {

QString IznosPoruke(const Money& m)
{
    // Dots go in from right to left, so an insertion does not shift the places still to come:
    // "1250,50" has its comma at 4, a dot goes in at 1. Stopping before pocetak keeps "-100,00"
    // from becoming "-.100,00".
    QString t = m.rounded(2, Rounding::HalfEven).toString(2, u',');
    const int zarez = int(t.indexOf(u','));
    const int pocetak = t.startsWith(u'-') ? 1 : 0;
    for (int i = zarez - 3; i > pocetak; i -= 3)
        t.insert(i, u'.');
    return t;
}

void ZbirStavki::dodaj(const Money& uplata, const Money& isplata, bool odliv)
{
    odobrenja += uplata;
    zaduzenja += isplata;
    // The count goes by the direction flag, not the amount, so a debit of zero still counts as a
    // debit.
    ++(odliv ? brZaduzenja : brOdobrenja);
}

QString RazlikaZaglavljaIStavki(const BrojkeZaglavlja& z, const ZbirStavki& s)
{
    const QString uvod = QStringLiteral("stavke se ne slažu sa zaglavljem izvoda: ");
    const auto broj = [&](const char* sta, qint32 zag, qint32 st) {
        return uvod + QStringLiteral("%1 u zaglavlju %2, u stavkama %3").arg(QString::fromUtf8(sta)).arg(zag).arg(st);
    };
    const auto iznos = [&](const char* sta, const Money& zag, const Money& st) {
        return uvod + QStringLiteral("%1 u zaglavlju %2, u stavkama %3")
                          .arg(QString::fromUtf8(sta), IznosPoruke(zag), IznosPoruke(st));
    };
    // The difference is rounded, not the two amounts, so 0,004 passes as equal and 0,01 does not.
    const auto razlicito = [](const Money& a, const Money& b) { return !(a - b).rounded(2, Rounding::HalfEven).isZero(); };
    if (z.brOdobrenja && *z.brOdobrenja != s.brOdobrenja)
        return broj("broj odobrenja", *z.brOdobrenja, s.brOdobrenja);
    if (z.brZaduzenja && *z.brZaduzenja != s.brZaduzenja)
        return broj("broj zaduženja", *z.brZaduzenja, s.brZaduzenja);
    if (z.odobrenja && razlicito(*z.odobrenja, s.odobrenja))
        return iznos("odobrenja", *z.odobrenja, s.odobrenja);
    if (z.zaduzenja && razlicito(*z.zaduzenja, s.zaduzenja))
        return iznos("zaduženja", *z.zaduzenja, s.zaduzenja);
    // Opening 100,00 with credits 50,00 and debits 20,00 must close at 130,00.
    const Money poStavkama = z.prStanje + s.odobrenja - s.zaduzenja;
    if (razlicito(z.stanje, poStavkama))
        return uvod + QStringLiteral("novo stanje u zaglavlju %1, po stavkama %2 (prethodno stanje %3 + odobrenja %4 "
                                     "− zaduženja %5)")
            .arg(IznosPoruke(z.stanje), IznosPoruke(poStavkama), IznosPoruke(z.prStanje), IznosPoruke(s.odobrenja),
                 IznosPoruke(s.zaduzenja));
    return QString();
}

BrojkeZaglavlja BrojkeIzvoda(const ProcitaniIzvod& p)
{
    BrojkeZaglavlja b;
    if (p.zaglavlja.isEmpty())
        return b;
    b.prStanje = p.zaglavlja.constFirst().prStanje;
    b.stanje = p.zaglavlja.constLast().stanje;
    // The XML statement writes no turnovers: its own are its lines'.
    if (p.xml)
        return b;
    // Given a zero value here because the loop adds through the optionals, which must hold
    // something first.
    b.odobrenja = Money();
    b.zaduzenja = Money();
    const bool brojevi = p.zaglavlja.constFirst().imaBrojeve;
    if (brojevi) {
        b.brOdobrenja = 0;
        b.brZaduzenja = 0;
    }
    for (const ZaglavljeCitaca& z : p.zaglavlja) {
        // PrometUplata is the debits ("Zaduženja"), PrometIsplata the credits.
        *b.zaduzenja += z.prometUplata;
        *b.odobrenja += z.prometIsplata;
        if (brojevi) {
            *b.brZaduzenja += z.brUplata;
            *b.brOdobrenja += z.brIsplata;
        }
    }
    return b;
}

ZbirStavki ZbirIzvoda(const ProcitaniIzvod& p)
{
    ZbirStavki s;
    for (const StavkaCitaca& st : p.stavke)
        s.dodaj(st.uplata, st.isplata, st.odliv);
    return s;
}

void ProvjeriSlaganje(ProcitaniIzvod& p, const QString& fajl)
{
    // A statement refused earlier keeps its own reason.
    if (!p.ok)
        return;
    const QString razlika = RazlikaZaglavljaIStavki(BrojkeIzvoda(p), ZbirIzvoda(p));
    if (razlika.isEmpty())
        return;
    // A fresh record has ok false and empty lists, so no line or header of the file outlives the
    // assignment.
    ProcitaniIzvod odbijen;
    odbijen.greska = QStringLiteral("Izvod nije učitan: fajl „%1”: %2.")
                         .arg(QFileInfo(fajl).fileName(), razlika);
    p = odbijen;
}

} // namespace vrk::banking
