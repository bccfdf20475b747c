#pragma once
// The warehouse system's announcements of a year of business: in April and
// in September a supplier's goods announced for the first wholesale
// location, in July a customer's return.  Each is written as the
// announcement window saves it, sent to the warehouse system (the window's
// "Odobreno"), processed there with everything received, and made into its
// document by the working database's routine: the supplier's costing,
// posted by the costing posting, or the customer return, posted by the
// invoice's own.  Each routine dates its document the day it runs; the
// bookkeeper gives it the announcement's day in its own window before
// posting.  The documents are kept apart from the month's lists, and the
// stock they move joins the month's.

#include "NajaveZaKnjige.h"
#include "PrviDanProgram.h"

#include "commercial/receiving/NajavaPresale.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "costing/documents/frmKalkMp.h"
#include "invoicing/documents/frmFaktura.h"

#include <QtCore/QPointer>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>

namespace vrk::test {

struct GodinaNajave
{
    GodinaNajave(KontirFixture& fixture, MesecPoslovanja& mesec, std::unique_ptr<TestDatabase>& presale)
        : f(fixture), m(mesec), prs(presale)
    {
    }

    KontirFixture& f;
    MesecPoslovanja& m;
    // The presale database of the year's presale.
    std::unique_ptr<TestDatabase>& prs;
    struct Najava
    {
        qint32 broj = 0;
        MesecPoslovanja::Dokument dokument;
        QList<int> sifre;
    };
    QList<Najava> kalkulacije, povrati;

    bool pad(const QString& sta) { return m.pad(sta); }

    bool maticni()
    {
        if (!f.izvrsi(vrstaPovrataNajave()))
            return pad(QStringLiteral("Vrsta povrata"));
        commercial::najava::registrujRutineNajave();
        costing::frmKalkMp::registruj();
        invoicing::frmFaktura::registruj();
        return true;
    }

    bool mesec(int mesec)
    {
        if (mesec == 4 || mesec == 9)
            return najava(mesec, false);
        return mesec != 7 || najava(mesec, true);
    }

    // The routines price at today's rates and the year changes one rate at
    // its end, so the announcements hold the items of the other two.
    bool najava(int mesec, bool povrat)
    {
        Najava nj;
        NovaNajava n;
        n.tip = povrat ? 1 : 0;
        n.partner = MesecPoslovanja::sifraPartnera(mesec % m.partnera);
        n.datum = m.dani().last();
        n.objekat = MesecPoslovanja::kObjekti[0];
        n.status = 0;
        n.tarife = {0, 1};
        ado::Connection& p = prs->connection();
        nj.broj = upisiNajavu(p, m, n, &nj.sifre);
        if (!nj.broj)
            return pad(QStringLiteral("Najava %1").arg(mesec));
        if (!commercial::najava::postaviStatusNajave(p, nj.broj, 1) || !obradiNajavuUSkladistu(p, nj.broj))
            return pad(QStringLiteral("Najava %1 u skladištu").arg(mesec));
        const QString tabela = povrat ? QStringLiteral("Racun0") : QStringLiteral("Kalk0");
        const QString dokument =
            povrat ? pozoviRutinuNajave(f.con(), QStringLiteral("PresaleRacunNajava"), nj.broj)
                   : pozoviRutinuNajave(f.con(), QStringLiteral("PresaleKalkIzNajava"), nj.broj,
                                        QStringLiteral("NK-%1").arg(mesec));
        const int broj = f.con()
                             .scalar(QStringLiteral("SELECT Broj FROM %1 WHERE Dokument = ? AND Promena = ?").arg(tabela),
                                     {dokument, povrat ? 231 : 125})
                             .toInt();
        if (dokument.startsWith(u'!') || broj <= 0)
            return pad(QStringLiteral("Dokument najave %1: %2").arg(mesec).arg(dokument));
        if (!uProzoru(povrat, broj, dokument, n.datum))
            return false;
        if (povrat) {
            m.zadnjiRacun = qMax(m.zadnjiRacun, broj);
            if (!m.knjiziRacun(broj))
                return false;
        } else {
            m.zadnjaKalkulacija = qMax(m.zadnjaKalkulacija, broj);
            if (m.pripremiOdgovor)
                m.pripremiOdgovor();
            if (!m.knjiziKalkulaciju(broj, n.objekat))
                return false;
        }
        nj.dokument = {broj, n.datum, n.objekat, n.partner};
        nj.dokument.protokol =
            f.con().scalar(QStringLiteral("SELECT Protokol FROM %1 WHERE Broj = ?").arg(tabela), {broj}).toInt();
        for (int s : std::as_const(nj.sifre))
            m.zaliha[{n.objekat, s}] += 4;
        (povrat ? povrati : kalkulacije) << nj;
        return true;
    }

    // The document opened in its window at its number, "Izmena", its day
    // and its due or value day typed into their boxes, "Upis"; the window
    // closed.  Every other column of the header and of the lines stays as
    // the routine wrote it.
    bool uProzoru(bool povrat, int broj, const QString& dokument, const QDate& datum)
    {
        using namespace prvidan;
        const QString tabela = povrat ? QStringLiteral("Racun0") : QStringLiteral("Kalk0");
        const QString dospece = povrat ? QStringLiteral("Valuta") : QStringLiteral("Dospece");
        const QString ime = tabela + u' ' + dokument + u' ';
        // Each window's opening completes the lines of every document that
        // lack them: the costing's warehouse price, the invoice's price
        // with VAT.
        const QStringList izuzete{QStringLiteral("Datum"), dospece, QStringLiteral("SysDatum"),
                                  QStringLiteral("ProdCenaMag"), QStringLiteral("CenaSaPdv")};
        const QStringList pre = redDokumenta(tabela, broj, izuzete);
        if (pre.isEmpty())
            return pad(ime + QStringLiteral("nije pročitan"));
        f.messages.clear();
        // The bookkeeper has every right; the headless session keeps no
        // user list to ask.
        app::postaviProveruPrava([](const QString&, int) { return true; });
        const app::Ishod i = povrat ? app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"),
                                                       {231, QStringLiteral("Racun"), dokument})
                                    : app::otvoriFormu(QStringLiteral("frmKalkMp"), {125, dokument});
        QPointer<QWidget> w = qobject_cast<QWidget*>(i.forma);
        const auto kraj = [&](const QString& sta) {
            const QString poruke = f.messages.texts().join(u'|');
            if (w)
                w->close();
            // Gone before the posting, as it is once the user moves on.
            (void)QTest::qWaitFor([&] { return w.isNull(); });
            app::postaviProveruPrava({});
            return sta.isEmpty() || pad(ime + sta + u' ' + poruke);
        };
        if (!i.uspeh || !w)
            return kraj(QStringLiteral("se ne otvara: ") + i.tekst);
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            return kraj(QStringLiteral("prozor nije aktivan"));
        // The window stands on the document asked for.
        if (auto* b = dete<QLineEdit>(w, "txtZagl_0"); !b || b->text().trimmed() != dokument)
            return kraj(QStringLiteral("prozor nije na dokumentu"));
        QWidget* nav = dete<QWidget>(w, "Navigator");
        if (!klik(dete<QAbstractButton>(nav, "cmdIzmena")))
            return kraj(QStringLiteral("Izmena"));
        // The invoice's date boxes are masked: the digits alone.
        const QString dan = datum.toString(povrat ? QStringLiteral("ddMMyyyy") : QStringLiteral("dd.MM.yyyy"));
        // The invoice window leaves the value day where it stands when only
        // the date changes: both are typed.
        const QList<const char*> polja = povrat ? QList<const char*>{"mskDatum_0", "mskDatum_1"}
                                                : QList<const char*>{"txtZagl_1", "txtZagl_2"};
        for (const char* box : polja) {
            auto* e = dete<QLineEdit>(w, box);
            if (!klik(e) || QApplication::focusWidget() != e)
                return kraj(QStringLiteral("polje %1").arg(QLatin1String(box)));
            taster(Qt::Key_A, Qt::ControlModifier);
            kucaj(dan);
            taster(Qt::Key_Tab);
            if (QApplication::focusWidget() == e)
                return kraj(QStringLiteral("polje %1 se ne napušta").arg(QLatin1String(box)));
        }
        if (!klik(dete<QAbstractButton>(nav, "cmdUpis")))
            return kraj(QStringLiteral("Upis"));
        if (!f.messages.texts().isEmpty())
            return kraj(QStringLiteral("poruke"));
        for (const QString& kolona : {QStringLiteral("Datum"), dospece})
            if (const QDate d = MojModul::NzDatum(
                    f.con().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Broj = ?").arg(kolona, tabela), {broj}));
                d != datum)
                return kraj(QStringLiteral("%1 je %2").arg(kolona, d.toString(Qt::ISODate)));
        if (const QStringList posle = redDokumenta(tabela, broj, izuzete); posle != pre)
            return kraj(QStringLiteral("promenjeno: %1 -> %2").arg(pre.join(u'\n'), posle.join(u'\n')));
        return kraj(QString());
    }

    // The document's header row and its lines as text, the `izuzete`
    // columns left out; empty when they cannot be read.
    QStringList redDokumenta(const QString& tabela, int broj, const QStringList& izuzete)
    {
        QStringList redovi;
        for (const QString& sql : {QStringLiteral("SELECT * FROM %1 WHERE Broj = ?").arg(tabela),
                                   QStringLiteral("SELECT * FROM %1 WHERE Broj = ? ORDER BY RedBroj").arg(tabela.chopped(1))}) {
            QSqlQuery q;
            if (!f.con().select(q, sql, {broj}))
                return {};
            while (q.next()) {
                QStringList red;
                for (int k = 0; k < q.record().count(); ++k)
                    if (!izuzete.contains(q.record().fieldName(k), Qt::CaseInsensitive))
                        red << q.record().fieldName(k) + u'=' + q.value(k).toString();
                redovi << red.join(u'|');
            }
        }
        return redovi.size() > 1 ? redovi : QStringList();
    }
};

} // namespace vrk::test
