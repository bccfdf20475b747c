// Every window of the demo's menus with a document's lines: the grid
// shows the stored lines of the document the header shows at every move of
// the header, and none while the header is changed ("Izmena" closes them;
// "Upis" and "Odustani" show them again).  A new document with a line typed
// by keys, then by the mouse and keys in turn: "Izmena" and "Odustani",
// "Izmena" and "Upis", the navigator's arrows, the list's keys, and where
// the window posts, "Knjiži" twice with "Izmena" after it.  Never another
// document's lines.
#include "testsupport/TestMain.h"
#include "PrviDanProgram.h"
#include "ProzoriSaStavkama.h"

#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/GridSource.h"
#include "testsupport/books/KnjigeSeSlazu.h"

#include <QtCore/QSet>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <optional>

namespace tst_stavkeuzzaglavlje_detail {

namespace sp = prozorisastavkama;

// A value as both sides show it: a number to the ten-thousandth.
QString tekst(const QVariant& v)
{
    if (const std::optional<vrk::Money> iznos = MojModul::ProcitajIznos(v))
        return iznos->toString(4);
    return v.toString().trimmed();
}

// The column of the header that names its document in the lines' table.
QString kljucDokumenta(vrk::ado::Recordset* glava, const QStringList& koloneStavki)
{
    for (const char* k : {"Broj", "Nalog", "Protokol"})
        if (glava->fields().contains(QLatin1String(k))
            && koloneStavki.contains(QLatin1String(k), Qt::CaseInsensitive))
            return QLatin1String(k);
    return {};
}

// What tells the lines apart, and what the user typed into them.
QStringList koloneUporedjivanja(const QStringList& koloneStavki)
{
    QStringList out;
    for (const char* k : {"RedBroj", "Sifra", "Kolicina", "InvBroj", "Ulaz", "Izlaz"})
        if (koloneStavki.contains(QLatin1String(k), Qt::CaseInsensitive))
            out << QLatin1String(k);
    return out;
}

// The lines the grid holds, each by the columns given, sorted.
QStringList uGridu(vrk::DataGrid* d, const QStringList& kolone)
{
    QStringList out;
    vrk::ado::Recordset* rs = vrk::gridsource::recordsetOf(d->model());
    if (!rs || !rs->isOpen())
        return out;
    const std::unique_ptr<vrk::ado::Recordset> r = rs->clone(vrk::ado::LockType::ReadOnly);
    for (bool ok = r->moveFirst(); ok && !r->eof(); ok = r->moveNext()) {
        QStringList red;
        for (const QString& k : kolone)
            red << (r->fields().contains(k) ? tekst(r->value(k)) : QString());
        out << red.join(u'|');
    }
    out.sort();
    return out;
}

// The lines stored for the document, by the same columns.
QStringList sacuvane(const QString& tabela, const QString& kljuc, const QVariant& dokument, const QStringList& kolone)
{
    QStringList out;
    QSqlQuery q;
    if (!vrk::db::runState().conBaza->select(
            q, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(kolone.join(u','), tabela, kljuc), {dokument}))
        return {QStringLiteral("nije pročitano: ") + vrk::db::runState().conBaza->lastErrorText()};
    while (q.next()) {
        QStringList red;
        for (int k = 0; k < kolone.size(); ++k)
            red << tekst(q.value(k));
        out << red.join(u'|');
    }
    out.sort();
    return out;
}

// The window's posting button, beside its navigator.
QPushButton* knjizi(QWidget* forma)
{
    for (QPushButton* b : forma->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&Knjiži") && b->isVisible() && b->isEnabled())
            return b;
    return nullptr;
}

// The list of the navigator's own documents, where the window shows one.
vrk::DataGrid* listaDokumenata(vrk::RecordNavigator* nav)
{
    for (vrk::DataGrid* g : nav->linesGrids())
        if (vrk::gridsource::recordsetOf(g->model()) == nav->recordset() && g->isVisible() && g->isEnabled())
            return g;
    return nullptr;
}

} // namespace tst_stavkeuzzaglavlje_detail

using namespace tst_stavkeuzzaglavlje_detail;

class TstStavkeUzZaglavlje : public QObject
{
    Q_OBJECT

    prvidan::Program m_p;

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase() { m_p.pripremi(); }
    void init() { PRVIDAN_POKRENI(m_p); }
    void cleanup() { m_p.zatvori(); }

    void linesShownAtEveryMoveOfTheHeader()
    {
        frmMain* g = Module1::GlavnaForma();
        const QList<QAction*> akcije = sp::sveKomande(g);
        const QString kod = prvidan::jedan(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = 1")).toString();
        QVERIFY(!kod.isEmpty());
        // Each modal window met on the way is closed, as in the walk of
        // every window; the posting's questions take their first answer.
        sp::ZatvaracModalnih zatvarac;
        QStringList greske, obidjeno, preskoceno, proknjizeno;
        QSet<QString> vidjeno;
        g->show();
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g));
        for (QAction* a : akcije) {
            const QString ime = a->objectName();
            if (sp::preskace(ime))
                continue;
            sp::zatvoriSve();
            m_p.poruke->clear();
            QPointer<QWidget> forma = sp::otvori(a);
            if (!forma)
                continue;
            const QString klasa = QString::fromLatin1(forma->metaObject()->className());
            QPointer<vrk::RecordNavigator> nav = sp::navigatorStavki(forma);
            if (!nav)
                continue;
            QToolButton* cmdStavke = nav->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
            const QString gde = ime + u' ' + klasa;
            // The invoicing windows make a document of each type they open
            // for, type its line and post it; every other window is tried on
            // the demo's own documents, its books left as they are.
            const bool fakturisanje = klasa.startsWith(QLatin1String("vrk::invoicing::"));
            if (!fakturisanje && vidjeno.contains(klasa))
                continue;
            auto zaglavlje = [&]() -> vrk::ado::Recordset* {
                vrk::ado::Recordset* h = nav ? nav->recordset() : nullptr;
                return h && h->isOpen() && !h->bof() && !h->eof() ? h : nullptr;
            };
            QVariant nasDokument;
            QString tip;
            vrk::DataGrid* d = nullptr;
            if (fakturisanje) {
                // A new document, its header saved as in the other walks.
                if (QToolButton* novi = sp::dugme(nav, "cmdNovi")) {
                    QTest::mouseClick(novi, Qt::LeftButton);
                    QCoreApplication::processEvents();
                    sp::popuniZaglavlje(forma);
                    if (!sp::upisiZaglavlje(nav)) {
                        preskoceno << gde + QStringLiteral(" (zaglavlje: ") + m_p.tekstovi() + u')';
                        if (QToolButton* odustani = sp::dugme(nav, "cmdOdustani"))
                            QTest::mouseClick(odustani, Qt::LeftButton);
                        QCoreApplication::processEvents();
                        continue;
                    }
                }
                if (vrk::ado::Recordset* h = zaglavlje(); h && h->fields().contains(QStringLiteral("Promena")))
                    tip = h->value(QStringLiteral("Promena")).toString();
                // One window per kind of document it opens for.
                if (vidjeno.contains(klasa + u'/' + tip))
                    continue;
                vidjeno << klasa + u'/' + tip;
                m_p.poruke->clear();
                if (nav->formMode() != vrk::RecordNavigator::LinesMode && cmdStavke->isEnabled()) {
                    QTest::mouseClick(cmdStavke, Qt::LeftButton);
                    QCoreApplication::processEvents();
                }
                for (vrk::DataGrid* x : sp::stavke(nav))
                    if (!d && x->isVisible() && x->isEnabled())
                        d = x;
                if (nav->formMode() != vrk::RecordNavigator::LinesMode || !d) {
                    greske << gde + QStringLiteral(": stavke se ne otvaraju (") + m_p.tekstovi() + u')';
                    continue;
                }
                const sp::OtkucanaLinija linija = sp::kucajLiniju(d, klasa, kod, QStringLiteral("7"));
                if (!linija.otkucana || !linija.greska.isEmpty()) {
                    greske << gde + QStringLiteral(": stavka se ne kuca (") + linija.greska + u')';
                    continue;
                }
                m_p.poruke->clear();
                QTest::mouseClick(cmdStavke, Qt::LeftButton);
                QCoreApplication::processEvents();
                if (nav->formMode() == vrk::RecordNavigator::LinesMode || !zaglavlje()) {
                    greske << gde + QStringLiteral(": stavka nije upisana (") + m_p.tekstovi() + u')';
                    continue;
                }
            } else {
                vidjeno << klasa;
                // The demo's last document of the window.
                if (QToolButton* poslednji = sp::dugme(nav, "cmdPoslednji"))
                    sp::klikDugmeta(poslednji);
                for (vrk::DataGrid* x : sp::stavke(nav))
                    if (!d && vrk::gridsource::recordsetOf(x->model()))
                        d = x;
                if (!zaglavlje() || !d) {
                    preskoceno << gde + QStringLiteral(" (nema dokumenta sa stavkama)");
                    continue;
                }
            }
            const QString tabela = sp::tabelaStavki(d);
            const QStringList koloneStavki = sp::kolone(tabela);
            const QString kljuc = kljucDokumenta(zaglavlje(), koloneStavki);
            const QStringList kolone = koloneUporedjivanja(koloneStavki);
            if (kljuc.isEmpty() || kolone.isEmpty()) {
                preskoceno << gde + QStringLiteral(" (stavke ne imenuju dokument: ") + tabela + u')';
                continue;
            }
            nasDokument = zaglavlje()->value(kljuc);
            if (fakturisanje && sacuvane(tabela, kljuc, nasDokument, kolone).isEmpty()) {
                greske << gde + QStringLiteral(": stavka nije sačuvana (") + m_p.tekstovi() + u')';
                continue;
            }
            const QString naziv = gde + (tip.isEmpty() ? QString() : u'/' + tip);
            obidjeno << naziv;

            // The grid holds the stored lines of the document on screen;
            // while its header is changed, none.
            auto proveri = [&](const QString& korak) {
                for (int i = 0; i < 3; ++i)
                    QCoreApplication::processEvents();
                vrk::ado::Recordset* h = forma ? zaglavlje() : nullptr;
                if (!h)
                    return;
                const QVariant dok = h->value(kljuc);
                const bool menjaSe = nav && nav->formMode() == vrk::RecordNavigator::EntryMode;
                const QStringList stored = menjaSe ? QStringList() : sacuvane(tabela, kljuc, dok, kolone);
                const QStringList shown = uGridu(d, kolone);
                if (stored == shown)
                    return;
                greske << naziv + QStringLiteral(" posle \"") + korak + QStringLiteral("\" (dokument ")
                                                    + dok.toString() + QStringLiteral("): prikazano [")
                                                    + shown.join(QStringLiteral("; ")) + QStringLiteral("], sačuvano [")
                                                    + stored.join(QStringLiteral("; ")) + QStringLiteral("] ")
                                                    + m_p.tekstovi();
            };
            auto klik = [&](const char* dugmeIme, const QString& korak) {
                QToolButton* b = forma && nav ? sp::dugme(nav, dugmeIme) : nullptr;
                if (!b)
                    return false;
                m_p.poruke->clear();
                sp::klikDugmeta(b);
                proveri(korak);
                return true;
            };
            proveri(QStringLiteral("otvaranje"));
            if (klik("cmdIzmena", QStringLiteral("Izmena")))
                klik("cmdOdustani", QStringLiteral("Odustani"));
            if (fakturisanje && klik("cmdIzmena", QStringLiteral("Izmena")) && !klik("cmdUpis", QStringLiteral("Upis")))
                klik("cmdOdustani", QStringLiteral("Odustani"));
            // The arrows of the navigator, each that is enabled.
            for (const char* s : {"cmdPrvi", "cmdSledeci", "cmdPoslednji", "cmdPrethodni", "cmdPoslednji"})
                klik(s, QString::fromLatin1(s));
            // The list's keys, where the window shows its documents' list.
            if (vrk::DataGrid* lista = forma ? listaDokumenata(nav) : nullptr;
                lista && lista->viewModel() && lista->viewModel()->rowCount() > 0) {
                auto* view = lista->findChild<QTableView*>();
                const int red = view && view->currentIndex().isValid() ? view->currentIndex().row() : 0;
                if (prvidan::klikCelije(lista, red, std::max(0, sp::prvaKolona(lista)))) {
                    proveri(QStringLiteral("klik na listu"));
                    for (Qt::Key k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End}) {
                        sp::tipka(k);
                        proveri(QStringLiteral("lista ") + QKeySequence(k).toString());
                    }
                }
            }
            if (!fakturisanje || !forma)
                continue;
            // Back on the document typed (the last arrow took the list's
            // last one), posted twice where the window posts, "Izmena"
            // after each posting.
            if (!zaglavlje() || zaglavlje()->value(kljuc) != nasDokument)
                klik("cmdPoslednji", QStringLiteral("cmdPoslednji"));
            if (!zaglavlje() || zaglavlje()->value(kljuc) != nasDokument) {
                greske << naziv + QStringLiteral(": poslednji dokument nije otkucani");
                continue;
            }
            for (int put = 1; put <= 2 && knjizi(forma); ++put) {
                m_p.poruke->clear();
                QTest::mouseClick(knjizi(forma), Qt::LeftButton);
                for (int i = 0; i < 10; ++i)
                    QCoreApplication::processEvents();
                if (!forma || !nav)
                    break;
                proveri(QStringLiteral("Knjiži %1").arg(put));
                if (put == 1 && zaglavlje() && zaglavlje()->fields().contains(QStringLiteral("Knjizeno")))
                    proknjizeno << naziv + u' ' + zaglavlje()->value(QStringLiteral("Knjizeno")).toString();
                if (klik("cmdIzmena", QStringLiteral("Izmena posle Knjiži %1").arg(put))
                    && nav->formMode() == vrk::RecordNavigator::EntryMode)
                    klik("cmdOdustani", QStringLiteral("Odustani posle Knjiži %1").arg(put));
            }
        }
        sp::zatvoriSve();
        qInfo("%s", qPrintable(QStringLiteral("obidjeno: ") + obidjeno.join(QStringLiteral(", "))));
        qInfo("%s", qPrintable(QStringLiteral("preskoceno: ") + preskoceno.join(QStringLiteral(", "))));
        qInfo("%s", qPrintable(QStringLiteral("proknjizeno: ") + proknjizeno.join(QStringLiteral(", "))));
        for (const QString& e : std::as_const(greske))
            qWarning("%s", qPrintable(e));
        QVERIFY2(greske.isEmpty(), qPrintable(greske.join(u'\n')));
        QVERIFY(vrk::test::knjigeSeSlazu(*vrk::db::runState().conBaza, QStringLiteral("posle obilaska")));
    }
};

VRK_TEST_MAIN(TstStavkeUzZaglavlje)
#include "tst_stavkeuzzaglavlje.moc"
