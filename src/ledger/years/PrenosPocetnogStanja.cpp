#include "ledger/years/PrenosPocetnogStanja.h"

#include "core/launch/RunControls.h"
#include "core/registry/IosMotor.h"
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "db/Vrednosti.h"
#include "ledger/Finansijsko.h"
#include "ledger/Konto.h"
#include "ledger/years/PrazniBazu.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QHash>

namespace vrk::ledger {

namespace {

QString bezBlankovaDesno(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

Money iznos(const QVariant& v) { return MojModul::ProcitajIznos(v).value_or(Money()); }
Money naDve(Money m) { return m.rounded(2, Rounding::HalfEven); }

QString tekstGreske(ado::Connection& c, const QString& sta)
{
    const QString db = c.lastErrorText();
    return db.isEmpty() ? sta : sta + QStringLiteral(": ") + db;
}

// The main window's progress bar, when one is bound: the maximum grows to
// the row count + 1 as soon as a row passes it.
struct Napredak
{
    app::ProgresBar* bar = app::progresBar();
    void pokazi()
    {
        if (bar)
            bar->setVisible(true);
    }
    void red(int pozicija, int redova)
    {
        if (!bar)
            return;
        if (bar->max() < pozicija)
            bar->setMax(redova + 1);
        bar->setValue(pozicija);
    }
    ~Napredak()
    {
        if (bar)
            bar->setVisible(false);
    }
};

// One line of the opening order.
struct Linija
{
    QString konto, partner, dokument;
    QVariant valuta;
    Money duguje, potrazuje;
};

class Prenos
{
public:
    Prenos(ado::Connection& izvor, ado::Connection& cilj, ado::Connection& radna, const PrenosPocetnogStanja& p,
           const PrenosRazgovor& r)
        : m_izvor(izvor), m_cilj(cilj), m_radna(radna), m_p(p), m_r(r),
          m_datum(QDate(p.naGodinu.trimmed().toInt(), 1, 1))
    {
    }

    IshodPrenosa izvrsi(QString& greska)
    {
        if (!m_datum.isValid() || p().saGodine.trimmed().toInt() <= 0) {
            greska = QStringLiteral("Godina nije ispravna.");
            return IshodPrenosa::Greska;
        }
        // The trial balance is read before the order's transaction begins,
        // so that its own reads never wait on the order's write lock.
        std::unique_ptr<Finansijsko> fin;
        if (p().vrsta != VrstaPrenosa::OtvoreneStavke && !zakljucniList(fin, greska))
            return IshodPrenosa::Greska;

        ado::Transaction tr(m_cilj);
        if (!tr.isActive()) {
            greska = tekstGreske(m_cilj, QStringLiteral("Transakcija nije započeta"));
            return IshodPrenosa::Greska;
        }
        const QVariant ranijih =
            m_cilj.scalar(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = ?"), {p().nalog});
        if (!ranijih.isValid()) {
            greska = tekstGreske(m_cilj, QStringLiteral("Nalog početnog stanja nije pročitan"));
            return IshodPrenosa::Greska;
        }
        if (ranijih.toLongLong() > 0) {
            const QString pitanje = QStringLiteral("Postoji nalog pocetnog stanja ") + p().nalog
                                    + QStringLiteral(" Da li da ga ponistim pa preko njega prenesem ponovo stanje "
                                                     "iz godine ")
                                    + p().saGodine;
            if (m_r.ponistiRaniji && !m_r.ponistiRaniji(pitanje))
                return IshodPrenosa::Odustao;
        }
        // A header left without lines holds nothing: it goes with the lines.
        if (!m_cilj.execute(QStringLiteral("DELETE FROM Promet WHERE Nalog = ?"), {p().nalog})
            || !m_cilj.execute(QStringLiteral("DELETE FROM PrometBr WHERE Nalog = ?"), {p().nalog})) {
            greska = tekstGreske(m_cilj, QStringLiteral("Raniji nalog početnog stanja nije obrisan"));
            return IshodPrenosa::Greska;
        }
        if (!m_cilj.execute(QStringLiteral("INSERT INTO PrometBr (Nalog, Vrsta, DatumNaloga) VALUES (?, 0, ?)"),
                            {p().nalog, m_datum})) {
            greska = tekstGreske(m_cilj, QStringLiteral("Zaglavlje naloga početnog stanja nije upisano"));
            return IshodPrenosa::Greska;
        }
        IshodPrenosa ishod = p().vrsta == VrstaPrenosa::OtvoreneStavke ? otvoreneStavke(greska) : stanja(*fin, greska);
        if (ishod == IshodPrenosa::Greska)
            return ishod;
        if (!tr.commit()) {
            greska = tekstGreske(m_cilj, QStringLiteral("Nalog početnog stanja nije upisan"));
            return IshodPrenosa::Greska;
        }
        return ishod;
    }

private:
    const PrenosPocetnogStanja& p() const { return m_p; }

    bool zakljucniList(std::unique_ptr<Finansijsko>& fin, QString& greska)
    {
        QString why;
        fin = Finansijsko::napravi(&why);
        if (!fin) {
            greska = why;
            return false;
        }
        fin->setConnectString(m_izvor.connectionString());
        fin->setOdDat(QDateTime(QDate(1999, 1, 1), QTime()));
        fin->setDoDat(QDateTime(QDate(p().saGodine.trimmed().toInt(), 12, 31), QTime()));
        QString klasa;
        // Account and partner, one pair of columns, classes below 9, opening
        // and closing entries included.
        if (!fin->ZakljucniList(10, true, 1, klasa, {}, {}, true, true, 4) || !fin->Recordset()) {
            greska = QStringLiteral("Zaključni list godine %1 nema nijednog reda.").arg(p().saGodine);
            return false;
        }
        return true;
    }

    bool upisi(const Linija& l, QString& greska)
    {
        const QString partner = bezBlankovaDesno(l.partner);
        const QVariant valuta = l.valuta.isValid() ? l.valuta : QVariant(m_datum);
        if (!m_cilj.execute(QStringLiteral("INSERT INTO Promet (Nalog, Promena, RedBroj, Konto, Partner, Dokument, "
                                           "Datum, Valuta, Opis, Duguje, Potrazuje) "
                                           "VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {p().nalog, ++m_redBroj, l.konto, partner.isEmpty() ? QVariant() : QVariant(partner),
                             l.dokument, m_datum, valuta, QStringLiteral("Početno stanje"),
                             QVariant::fromValue(naDve(l.duguje)), QVariant::fromValue(naDve(l.potrazuje))})) {
            greska = tekstGreske(m_cilj, QStringLiteral("Stavka %1 (konto %2) nije upisana").arg(m_redBroj).arg(l.konto));
            return false;
        }
        return true;
    }

    // ---- balances ------------------------------------------------------------

    // The chart rows by account code with trailing blanks removed.
    static bool procitajKontni(ado::Connection& c, QHash<QString, QVariantList>& out, int* opisSirina,
                               QString& greska)
    {
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT Konto, Opis, Analitika, Kupci, ZiroRacun FROM KontniPlan ORDER BY Konto"),
                     c, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly)) {
            greska = tekstGreske(c, QStringLiteral("Kontni plan nije pročitan"));
            return false;
        }
        if (opisSirina)
            *opisSirina = rs.field(QStringLiteral("Opis")).definedSize();
        for (; !rs.eof(); rs.moveNext()) {
            const QString k = bezBlankovaDesno(MojModul::NzTekst(rs.value(0)));
            if (!out.contains(k))
                out.insert(k, {rs.value(0), rs.value(1), rs.value(2), rs.value(3), rs.value(4)});
        }
        return true;
    }

    IshodPrenosa stanja(Finansijsko& fin, QString& greska)
    {
        ado::Recordset& rs = *fin.Recordset();
        QHash<QString, QVariantList> izvorni, radni;
        int opisSirina = 0;
        if (!procitajKontni(m_izvor, izvorni, nullptr, greska) || !procitajKontni(m_radna, radni, &opisSirina, greska))
            return IshodPrenosa::Greska;
        const bool noviKP = app::appState().NoviKontniPlan;
        const QString kupci3 = app::konta().KontoKupci.left(3);
        const QString dobav3 = app::konta().KontoDobavljaci.left(3);
        const bool samoKupciDobavljaci = p().vrsta == VrstaPrenosa::KupciDobavljaci;

        Napredak napredak;
        napredak.pokazi();
        const int redova = int(rs.recordCount());
        int pozicija = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            napredak.red(++pozicija, redova);
            const QString konto = MojModul::NzTekst(rs.value(QStringLiteral("Konto")));
            const QString kljuc = bezBlankovaDesno(konto);
            // The working chart gets every account of the balance, even one
            // whose balance is zero or whose class is not carried over.
            if (!radni.contains(kljuc) && izvorni.contains(kljuc)) {
                QVariantList r = izvorni.value(kljuc);
                QString opis = MojModul::NzTekst(r[1]);
                if (opisSirina > 0)
                    opis = opis.left(opisSirina);
                if (!m_radna.execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, ZiroRacun) "
                                                    "VALUES (?, ?, ?, ?, ?)"),
                                     {r[0], opis, r[2], r[3], r[4]})) {
                    greska = tekstGreske(m_radna, QStringLiteral("Konto %1 nije dodat u kontni plan").arg(kljuc));
                    return IshodPrenosa::Greska;
                }
                radni.insert(kljuc, r);
            }
            const Money saldoD = iznos(rs.value(QStringLiteral("SaldoDuguje")));
            const Money saldoP = iznos(rs.value(QStringLiteral("SaldoPotrazuje")));
            if (saldoD.isZero() && saldoP.isZero())
                continue;
            const QChar klasa = konto.isEmpty() ? QChar() : konto.at(0);
            if (klasa == u'6' || klasa == u'7' || klasa == u'9' || (noviKP && klasa == u'5'))
                continue;
            if (samoKupciDobavljaci) {
                fin.setKonto(konto);
                const Konto* k = fin.cKonto();
                if (!k || !k->KontoOk || !k->Analitika() || !(k->Kupci() || k->Dobavljaci()))
                    continue;
            }
            Linija l;
            l.konto = konto;
            l.partner = MojModul::NzTekst(rs.value(QStringLiteral("Partner")));
            l.dokument = bezBlankovaDesno(l.partner).isEmpty() ? QStringLiteral("PO BILANSU") : QStringLiteral("0000");
            const Money dug = iznos(rs.value(QStringLiteral("Duguje")));
            const Money pot = iznos(rs.value(QStringLiteral("Potrazuje")));
            const QString prefiks = konto.left(3);
            // Customers keep their side even when a partner is in credit
            // (a negative debit), suppliers theirs the other way round.
            if (!kupci3.isEmpty() && prefiks == kupci3) {
                l.duguje = dug - pot;
            } else if (!dobav3.isEmpty() && prefiks == dobav3) {
                l.potrazuje = pot - dug;
            } else {
                l.duguje = saldoD;
                l.potrazuje = saldoP;
            }
            if (!upisi(l, greska))
                return IshodPrenosa::Greska;
        }
        return IshodPrenosa::Preneto;
    }

    // ---- open items ------------------------------------------------------------

    IshodPrenosa otvoreneStavke(QString& greska)
    {
        auto ios = app::napraviMotor<app::IosMotor>(app::IosMotor::ime());
        if (!ios) {
            greska = QStringLiteral("Otvorene stavke nisu dostupne u ovom programu.");
            return IshodPrenosa::Greska;
        }
        ios->postaviKonekciju(&m_izvor);
        ios->setKonto(app::konta().KontoKupci);
        ios->setDatum(QStringLiteral("31/12/") + p().saGodine.trimmed());
        ios->setValuta(QStringLiteral("31/12/2030"));
        ios->setPartner(QStringLiteral("0"));
        ios->setPartner2(QStringLiteral("9999"));
        // Every document passes, closed or not: the balance test below decides.
        ios->setTolerancija(Money::fromInt(-100000000));

        struct KontoIos
        {
            QString konto;
            bool kupci = false;
        };
        QList<KontoIos> konta;
        {
            ado::Recordset rs;
            if (!rs.open(QStringLiteral("SELECT Konto, Opis, Kupci, Dobavljaci FROM KontniPlan WHERE IosAktivan <> 0 "
                                        "ORDER BY Konto"),
                         m_izvor, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly)) {
                greska = tekstGreske(m_izvor, QStringLiteral("Kontni plan godine %1 nije pročitan").arg(p().saGodine));
                return IshodPrenosa::Greska;
            }
            for (; !rs.eof(); rs.moveNext())
                konta.append({MojModul::NzTekst(rs.value(0)), rs.value(2).toInt() != 0});
        }
        if (konta.isEmpty()) {
            if (m_r.poruka)
                m_r.poruka(QStringLiteral("IMATE PROBLEM, NEMA NI JEDNOG KONTA KOJE MOZE DA IMA OTVORENE STAVKE"), true);
            return IshodPrenosa::NemaKontaIos;
        }

        Napredak napredak;
        napredak.pokazi();
        for (const KontoIos& k : konta) {
            ios->setKonto(k.konto);
            if (!ios->Ios2(QString(), QString())) {
                greska = tekstGreske(m_izvor, QStringLiteral("Otvorene stavke konta %1 nisu pročitane").arg(k.konto));
                return IshodPrenosa::Greska;
            }
            ado::Recordset* rs = ios->Recordset();
            if (!rs || rs->recordCount() <= 0) {
                if (m_r.poruka)
                    m_r.poruka(QStringLiteral("Nama otvorenih stavki za prenos na kontu ") + k.konto, false);
                continue;
            }
            // The partners' whole balances on the account, every date of the
            // source year: a balance under 0.5 carries no open item over.
            QHash<QString, std::pair<Money, Money>> salda;
            {
                ado::Recordset s;
                if (!s.open(QStringLiteral("SELECT Partner, SUM(Duguje) AS dug, SUM(Potrazuje) AS pot FROM Promet "
                                           "WHERE Konto = ? GROUP BY Konto, Partner"),
                            m_izvor, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {k.konto})) {
                    greska = tekstGreske(m_izvor, QStringLiteral("Salda konta %1 nisu pročitana").arg(k.konto));
                    return IshodPrenosa::Greska;
                }
                for (; !s.eof(); s.moveNext())
                    salda.insert(MojModul::NzTekst(s.value(0)), {iznos(s.value(1)), iznos(s.value(2))});
            }
            const int redova = int(rs->recordCount());
            int pozicija = 0;
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                napredak.red(++pozicija, redova);
                const Money dug = iznos(rs->value(QStringLiteral("Duguje")));
                const Money pot = iznos(rs->value(QStringLiteral("Potrazuje")));
                if ((dug.isZero() && pot.isZero()) || (dug - pot).isZero())
                    continue;
                const QString partner = MojModul::NzTekst(rs->value(QStringLiteral("Partner")));
                const auto s = salda.constFind(partner);
                if (s == salda.constEnd())
                    continue;
                const Money razlika = s->first - s->second;
                if ((s->first.isZero() && s->second.isZero())
                    || (razlika < Money() ? -razlika : razlika) < Money::fromUnits(Money::Scale / 2))
                    continue;
                Linija l;
                l.konto = MojModul::NzTekst(rs->value(QStringLiteral("Konto")));
                if (l.konto.isEmpty())
                    l.konto = k.konto;
                l.partner = partner;
                l.dokument = MojModul::NzTekst(rs->value(QStringLiteral("Dokument")));
                const QVariant valuta = rs->value(QStringLiteral("Valuta"));
                l.valuta = valuta.isNull() ? QVariant(QMetaType(QMetaType::QDate)) : valuta;
                if (k.kupci)
                    l.duguje = dug - pot;
                else
                    l.potrazuje = pot - dug;
                if (!upisi(l, greska))
                    return IshodPrenosa::Greska;
                QCoreApplication::processEvents();
            }
        }
        return IshodPrenosa::Preneto;
    }

    ado::Connection& m_izvor;
    ado::Connection& m_cilj;
    ado::Connection& m_radna;
    const PrenosPocetnogStanja& m_p;
    const PrenosRazgovor& m_r;
    const QDate m_datum;
    int m_redBroj = 0;
};

} // namespace

IshodPrenosa prenesiPocetnoStanje(ado::Connection& izvor, ado::Connection& cilj, ado::Connection& radna,
                                  const PrenosPocetnogStanja& p, const PrenosRazgovor& razgovor, QString* greska)
{
    // The target may be the open working database itself: one connection
    // then writes the chart and the order, in the same transaction.
    ado::Connection& c = PrazniBazu::istaBaza(cilj.connectionString(), radna.connectionString()) ? radna : cilj;
    QString g;
    Prenos prenos(izvor, c, radna, p, razgovor);
    const IshodPrenosa ishod = prenos.izvrsi(g);
    if (greska)
        *greska = g;
    return ishod;
}

} // namespace vrk::ledger
