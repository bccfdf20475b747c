#include "ledger/years/PrenosPocetnogStanja.h"

#include "core/launch/RunControls.h"
#include "core/registry/IosMotor.h"
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "db/SirinaTeksta.h"
#include "db/Vrednosti.h"
#include "ledger/Finansijsko.h"
#include "ledger/Konto.h"
#include "ledger/years/PrazniBazu.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtSql/QSqlQuery>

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
    Prenos(ado::Connection& izvor, ado::Connection& cilj, const PrenosPocetnogStanja& p, const PrenosRazgovor& r)
        : m_izvor(izvor), m_cilj(cilj), m_p(p), m_r(r),
          m_datum(QDate(p.naGodinu.trimmed().toInt(), 1, 1))
    {
    }

    IshodPrenosa izvrsi(QString& greska)
    {
        if (!m_datum.isValid() || p().saGodine.trimmed().toInt() <= 0) {
            greska = QStringLiteral("Godina nije ispravna.");
            return IshodPrenosa::Greska;
        }
        // Whatever opens a connection of its own to the working database is
        // made before the order's transaction begins: on SQLite it would
        // wait on the transaction's own write lock (the target is the working
        // database when the new year is the open one).  The trial balance is
        // read first for the same reason.
        QString why;
        std::unique_ptr<Finansijsko> fin = Finansijsko::napravi(&why);
        if (!fin) {
            greska = why;
            return IshodPrenosa::Greska;
        }
        std::unique_ptr<app::IosMotor> ios;
        if (p().vrsta == VrstaPrenosa::OtvoreneStavke) {
            ios = app::napraviMotor<app::IosMotor>(app::IosMotor::ime());
            if (!ios) {
                greska = QStringLiteral("Otvorene stavke nisu dostupne u ovom programu.");
                return IshodPrenosa::Greska;
            }
        } else if (!zakljucniList(*fin, greska)) {
            return IshodPrenosa::Greska;
        }
        // The target's own column widths: a longer code or document of the
        // source would be refused by a server and kept whole by SQLite.
        m_sirinaPartnera = db::sirinaTeksta(m_cilj, QStringLiteral("Promet"), QStringLiteral("Partner"));
        m_sirinaDokumenta = db::sirinaTeksta(m_cilj, QStringLiteral("Promet"), QStringLiteral("Dokument"));
        m_sirinaOpisaKonta = db::sirinaTeksta(m_cilj, QStringLiteral("KontniPlan"), QStringLiteral("Opis"));

        // The question about an earlier order is asked before the order's
        // transaction begins, so that nobody waits on it while the user
        // answers; the earlier order goes inside the transaction.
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
        ado::Transaction tr(m_cilj);
        if (!tr.isActive()) {
            greska = tekstGreske(m_cilj, QStringLiteral("Transakcija nije započeta"));
            return IshodPrenosa::Greska;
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
        IshodPrenosa ishod =
            p().vrsta == VrstaPrenosa::OtvoreneStavke ? otvoreneStavke(*ios, greska) : stanja(*fin, greska);
        if (ishod == IshodPrenosa::Greska)
            return ishod;
        if (ishod == IshodPrenosa::Preneto && !zakljuci(*fin, greska))
            return IshodPrenosa::Greska;
        if (!tr.commit()) {
            greska = tekstGreske(m_cilj, QStringLiteral("Nalog početnog stanja nije upisan"));
            return IshodPrenosa::Greska;
        }
        return ishod;
    }

private:
    const PrenosPocetnogStanja& p() const { return m_p; }

    bool zakljucniList(Finansijsko& fin, QString& greska)
    {
        fin.setConnectString(m_izvor.connectionString());
        fin.setOdDat(QDateTime(QDate(1999, 1, 1), QTime()));
        fin.setDoDat(QDateTime(QDate(p().saGodine.trimmed().toInt(), 12, 31), QTime()));
        QString klasa;
        // Account and partner, one pair of columns, classes below 9, opening
        // and closing entries included.
        if (!fin.ZakljucniList(10, true, 1, klasa, {}, {}, true, true, 4) || !fin.Recordset()) {
            greska = QStringLiteral("Zaključni list godine %1 nema nijednog reda.").arg(p().saGodine);
            return false;
        }
        return true;
    }

    // The header's totals, line count and posted flag from its lines, as
    // every posted order has them, on the order's own connection.
    bool zakljuci(Finansijsko& fin, QString& greska)
    {
        fin.Tabela0 = QStringLiteral("Promet");
        fin.setBrojNaloga(p().nalog);
        fin.Zakljuci(&m_cilj);
        const QVariant stavki = m_cilj.scalar(QStringLiteral("SELECT Stavki FROM PrometBr WHERE Nalog = ?"), {p().nalog});
        if (m_cilj.isRollbackOnly() || !stavki.isValid() || MojModul::NzCeo(stavki) != m_redBroj) {
            greska = tekstGreske(m_cilj, QStringLiteral("Zbirovi naloga početnog stanja nisu upisani"));
            return false;
        }
        return true;
    }

    static QString skrati(const QString& t, int sirina) { return sirina > 0 ? t.left(sirina) : t; }

    bool upisi(const Linija& l, QString& greska)
    {
        const QString partner = skrati(bezBlankovaDesno(l.partner), m_sirinaPartnera);
        const QVariant valuta = l.valuta.isValid() ? l.valuta : QVariant(m_datum);
        if (!m_cilj.execute(QStringLiteral("INSERT INTO Promet (Nalog, Promena, RedBroj, Konto, Partner, Dokument, "
                                           "Datum, Valuta, Opis, Duguje, Potrazuje) "
                                           "VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {p().nalog, ++m_redBroj, l.konto, partner.isEmpty() ? QVariant() : QVariant(partner),
                             skrati(l.dokument, m_sirinaDokumenta), m_datum, valuta, QStringLiteral("Početno stanje"),
                             QVariant::fromValue(naDve(l.duguje)), QVariant::fromValue(naDve(l.potrazuje))})) {
            greska = tekstGreske(m_cilj, QStringLiteral("Stavka %1 (konto %2) nije upisana").arg(m_redBroj).arg(l.konto));
            return false;
        }
        return true;
    }

    // ---- balances ------------------------------------------------------------

    // The chart rows by account code with trailing blanks removed.
    static bool procitajKontni(ado::Connection& c, QHash<QString, QVariantList>& out, QString& greska)
    {
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT Konto, Opis, Analitika, Kupci, ZiroRacun FROM KontniPlan ORDER BY Konto"),
                     c, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly)) {
            greska = tekstGreske(c, QStringLiteral("Kontni plan nije pročitan"));
            return false;
        }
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
        // The accounts the target year's chart lacks come from the source
        // year's chart, in the order's transaction.
        QHash<QString, QVariantList> izvorni, ciljni;
        if (!procitajKontni(m_izvor, izvorni, greska) || !procitajKontni(m_cilj, ciljni, greska))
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
            // The target's chart gets every account of the balance, even one
            // whose balance is zero or whose class is not carried over.
            if (!ciljni.contains(kljuc) && izvorni.contains(kljuc)) {
                const QVariantList r = izvorni.value(kljuc);
                const QString opis = skrati(MojModul::NzTekst(r[1]), m_sirinaOpisaKonta);
                if (!m_cilj.execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, ZiroRacun) "
                                                   "VALUES (?, ?, ?, ?, ?)"),
                                    {r[0], opis, r[2], r[3], r[4]})) {
                    greska = tekstGreske(m_cilj, QStringLiteral("Konto %1 nije dodat u kontni plan").arg(kljuc));
                    return IshodPrenosa::Greska;
                }
                ciljni.insert(kljuc, r);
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

    IshodPrenosa otvoreneStavke(app::IosMotor& iosMotor, QString& greska)
    {
        app::IosMotor* ios = &iosMotor;
        ios->postaviKonekciju(&m_izvor);
        ios->setKonto(app::konta().KontoKupci);
        ios->setDatum(QStringLiteral("31/12/") + p().saGodine.trimmed());
        ios->setValuta(QStringLiteral("31/12/2030"));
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
            // The statement runs over a range of partner codes compared as
            // text: the account's own first and last code take in every
            // partner, whatever letters or length the codes have.
            QString od, doPartnera;
            if (!rasponPartnera(k.konto, od, doPartnera, greska))
                return IshodPrenosa::Greska;
            ios->setPartner(od);
            ios->setPartner2(doPartnera);
            if (!ios->Ios2(QString(), QString())) {
                greska = tekstGreske(m_izvor, QStringLiteral("Otvorene stavke konta %1 nisu pročitane").arg(k.konto));
                return IshodPrenosa::Greska;
            }
            ado::Recordset* rs = ios->Recordset();
            const int pre = m_redBroj;
            const auto nistaPreneto = [&]() -> bool {
                // An account that holds unpaid documents of a partner in debt
                // and carries none of them: the statement missed them, and
                // a new year opened without them would lose them.
                const std::optional<qint64> neplacenih = neplaceneStavke(k.konto, k.kupci, greska);
                if (!neplacenih)
                    return false;
                if (*neplacenih > 0) {
                    greska = QStringLiteral("Na kontu %1 ima %2 neplaćenih stavki partnera sa otvorenim saldom, a "
                                            "nijedna nije preneta; prenos nije urađen.")
                                 .arg(k.konto)
                                 .arg(*neplacenih);
                    return false;
                }
                return true;
            };
            if (!rs || rs->recordCount() <= 0) {
                if (!nistaPreneto())
                    return IshodPrenosa::Greska;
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
                // The bar repaints; the user's input waits, since anything
                // it wrote now would join the order's open transaction.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
            if (m_redBroj == pre && !nistaPreneto())
                return IshodPrenosa::Greska;
        }
        return IshodPrenosa::Preneto;
    }

    // The first and the last partner code of the account's lines in the
    // source year; an account without partners gives an empty range.  A
    // last code longer than the statement's partner field is raised in its
    // last kept place, so that the cut code still ends the range after it.
    bool rasponPartnera(const QString& konto, QString& od, QString& doPartnera, QString& greska)
    {
        QSqlQuery q;
        if (!m_izvor.select(q, QStringLiteral("SELECT MIN(Partner), MAX(Partner) FROM Promet WHERE Konto = ? "
                                              "AND Partner IS NOT NULL"),
                            {konto})
            || !q.next()) {
            greska = tekstGreske(m_izvor, QStringLiteral("Partneri konta %1 nisu pročitani").arg(konto));
            return false;
        }
        od = q.value(0).toString();
        doPartnera = q.value(1).toString();
        const int duzina = app::konfiguracija().DuzinaPartner > 0 ? app::konfiguracija().DuzinaPartner : 6;
        if (doPartnera.size() > duzina) {
            doPartnera.truncate(duzina);
            doPartnera[duzina - 1] = QChar(doPartnera.at(duzina - 1).unicode() + 1);
        }
        return true;
    }

    // The account's unpaid documents (invoice side not zero, not closed,
    // dated in the source year, due by the end of 2030 or without a due
    // date) of the partners whose balance on it is at least 0.5.
    std::optional<qint64> neplaceneStavke(const QString& konto, bool kupci, QString& greska)
    {
        const QString kolona = kupci ? QStringLiteral("Duguje") : QStringLiteral("Potrazuje");
        const QVariant n = m_izvor.scalar(
            QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Konto = ? AND %1 <> 0 AND COALESCE(Zatv, 0) = 0 "
                           "AND Datum < ? AND (Valuta IS NULL OR Valuta < ?) AND Partner IN (SELECT Partner FROM "
                           "Promet WHERE Konto = ? AND Partner IS NOT NULL GROUP BY Partner "
                           "HAVING ABS(SUM(Duguje) - SUM(Potrazuje)) >= 0.5)")
                .arg(kolona),
            {konto, QDate(p().saGodine.trimmed().toInt() + 1, 1, 1), QDate(2031, 1, 1), konto});
        if (!n.isValid()) {
            greska = tekstGreske(m_izvor, QStringLiteral("Stavke konta %1 nisu pročitane").arg(konto));
            return std::nullopt;
        }
        return n.toLongLong();
    }

    ado::Connection& m_izvor;
    ado::Connection& m_cilj;
    const PrenosPocetnogStanja& m_p;
    const PrenosRazgovor& m_r;
    const QDate m_datum;
    int m_redBroj = 0;
    int m_sirinaPartnera = 0;
    int m_sirinaDokumenta = 0;
    int m_sirinaOpisaKonta = 0;
};

} // namespace

IshodPrenosa prenesiPocetnoStanje(ado::Connection& izvor, ado::Connection& cilj, ado::Connection& radna,
                                  const PrenosPocetnogStanja& p, const PrenosRazgovor& razgovor, QString* greska)
{
    // The target may be the open working database itself: one connection
    // then writes the chart and the order, in the same transaction.
    ado::Connection& c = PrazniBazu::istaBaza(cilj.connectionString(), radna.connectionString()) ? radna : cilj;
    QString g;
    Prenos prenos(izvor, c, p, razgovor);
    const IshodPrenosa ishod = prenos.izvrsi(g);
    if (greska)
        *greska = g;
    return ishod;
}

std::optional<ZbirPocetnogNaloga> zbirNaloga(ado::Connection& cilj, ado::Connection& radna, const QString& nalog)
{
    ado::Connection& c = PrazniBazu::istaBaza(cilj.connectionString(), radna.connectionString()) ? radna : cilj;
    QSqlQuery q;
    if (!c.select(q, QStringLiteral("SELECT SUM(Duguje), SUM(Potrazuje) FROM Promet WHERE Nalog = ?"), {nalog})
        || !q.next())
        return std::nullopt;
    return ZbirPocetnogNaloga{iznos(q.value(0)), iznos(q.value(1))};
}

} // namespace vrk::ledger
