// Every window of the demo's menus with a document's lines, while another
// workstation works in the same document: a document with a line typed by
// keys, its lines opened again, and meanwhile the other workstation (its
// own connection to the same books) stores a further line into it and
// changes the quantity of the first.  As "Stavke" closes the lines, the
// grid shows the document's lines as stored: the totals beside it are read
// from the document as stored, and the lines must add up to them.
#include "testsupport/TestMain.h"
#include "PrviDanProgram.h"
#include "ProzoriSaStavkama.h"

#include "core/schema/Konta.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtSql/QSqlIndex>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <optional>

namespace tst_stavkedrugestanice_detail {

namespace sp = prozorisastavkama;

// The rows of a table, each by the text of its values.
QMap<QString, QSqlRecord> zapisi(vrk::ado::Connection& c, const QString& tabela)
{
    QMap<QString, QSqlRecord> out;
    QSqlQuery q;
    if (!c.select(q, QStringLiteral("SELECT * FROM ") + tabela))
        return out;
    while (q.next()) {
        QStringList r;
        for (int k = 0; k < q.record().count(); ++k)
            r << q.value(k).toString();
        out.insert(r.join(u'|'), q.record());
    }
    return out;
}

// A value as both sides show it: a number to the ten-thousandth.
QString tekst(const QVariant& v)
{
    if (const std::optional<vrk::Money> iznos = MojModul::ProcitajIznos(v))
        return iznos->toString(4);
    return v.toString().trimmed();
}

// What the other workstation did to the document, and what is then stored.
struct DrugaStanica
{
    QStringList kljuc;          // the lines' primary key
    QString kolicina;           // the column the first line's 7 was typed into
    QStringList dokument;       // the key's columns that name the document
    QList<QVariant> vrednostiDokumenta;
    QString greska;
};

// The query of another article's (asset's) code than the line's, for a
// column that holds one; empty for any other column.
QString drugaSifra(vrk::ado::Connection& c, const QString& kolona, const QVariant& v)
{
    if (v.isNull())
        return {};
    if (kolona.compare(QLatin1String("Sifra"), Qt::CaseInsensitive) == 0
        && c.scalar(QStringLiteral("SELECT COUNT(*) FROM Artikli WHERE Sifra <> ?"), {v}).toInt() > 0)
        return QStringLiteral("SELECT MIN(Sifra) FROM Artikli WHERE Sifra <> ?");
    if (kolona.compare(QLatin1String("InvBroj"), Qt::CaseInsensitive) == 0
        && c.scalar(QStringLiteral("SELECT COUNT(*) FROM Osn WHERE InvBroj <> ?"), {v}).toInt() > 0)
        return QStringLiteral("SELECT MIN(InvBroj) FROM Osn WHERE InvBroj <> ?");
    return {};
}

// The other workstation, on its own connection: a copy of the line stored
// under the next key, and the first line's quantity changed from 7 to 9.
DrugaStanica radi(vrk::ado::Connection& c, const QString& tabela, const QSqlRecord& prva)
{
    DrugaStanica d;
    // The server's catalog keeps the names it was given unquoted in lower case.
    QSqlIndex pk = c.primaryIndex(tabela);
    if (pk.isEmpty())
        pk = c.primaryIndex(tabela.toLower());
    for (int i = 0; i < pk.count(); ++i)
        d.kljuc << pk.fieldName(i);
    // A lines table keyed by a unique index instead: the document's number
    // and the line's.
    for (const char* dokument : {"Broj", "Nalog", "Protokol"})
        if (d.kljuc.isEmpty() && prva.contains(QLatin1String(dokument)) && prva.contains(QStringLiteral("RedBroj")))
            d.kljuc = QStringList{QLatin1String(dokument), QStringLiteral("RedBroj")};
    if (d.kljuc.isEmpty()) {
        d.greska = QStringLiteral("tabela nema primarni ključ");
        return d;
    }
    for (int i = 0; i + 1 < d.kljuc.size(); ++i) {
        d.dokument << d.kljuc[i];
        d.vrednostiDokumenta << prva.value(d.kljuc[i]);
    }
    for (int k = 0; k < prva.count() && d.kolicina.isEmpty(); ++k)
        if (!d.kljuc.contains(prva.fieldName(k), Qt::CaseInsensitive) && tekst(prva.value(k)) == tekst(7))
            d.kolicina = prva.fieldName(k);
    // The copy under the next key: a counter of the table's own (a key of
    // one column) is left to the table; a line number goes on from the
    // document's largest.
    const QString poslednji = d.kljuc.last();
    QStringList kolone, mesta;
    QVariantList vrednosti;
    for (int k = 0; k < prva.count(); ++k) {
        const QString ime = prva.fieldName(k);
        if (ime.compare(poslednji, Qt::CaseInsensitive) == 0) {
            if (d.kljuc.size() == 1)
                continue;
            QString uslov;
            for (const QString& dk : d.dokument)
                uslov += (uslov.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + dk
                         + QStringLiteral(" = ?");
            vrednosti << c.scalar(QStringLiteral("SELECT MAX(%1) + 1 FROM %2").arg(ime, tabela) + uslov,
                                  d.vrednostiDokumenta);
        } else if (const QString drugi = drugaSifra(c, ime, prva.value(k)); !drugi.isEmpty()) {
            // A document holds an article (an asset) once: the other
            // workstation's line is of another one.
            vrednosti << c.scalar(drugi, {prva.value(k)});
        } else {
            vrednosti << prva.value(k);
        }
        kolone << ime;
        mesta << QStringLiteral("?");
    }
    if (!c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(tabela, kolone.join(QStringLiteral(", ")), mesta.join(QStringLiteral(", "))),
                   vrednosti)) {
        d.greska = QStringLiteral("druga stanica nije upisala stavku: ") + c.lastErrorText();
        return d;
    }
    if (!d.kolicina.isEmpty()) {
        QStringList uslov;
        QVariantList v{9};
        for (const QString& k : d.kljuc) {
            uslov << k + QStringLiteral(" = ?");
            v << prva.value(k);
        }
        if (!c.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ").arg(tabela, d.kolicina)
                           + uslov.join(QStringLiteral(" AND ")),
                       v))
            d.greska = QStringLiteral("druga stanica nije izmenila stavku: ") + c.lastErrorText();
    }
    return d;
}

// The lines as the grid's rows hold them (every one read, whatever filter
// shows them), by the columns the stored lines are told apart by.
QStringList uGridu(vrk::ado::Recordset* rs, const QStringList& kolone)
{
    QStringList out;
    const std::unique_ptr<vrk::ado::Recordset> r = rs->clone(vrk::ado::LockType::ReadOnly);
    for (bool ok = r->moveFirst(); ok && !r->eof(); ok = r->moveNext()) {
        QStringList red;
        for (const QString& k : kolone)
            red << tekst(r->value(k));
        out << red.join(u'|');
    }
    out.sort();
    return out;
}

} // namespace tst_stavkedrugestanice_detail

using namespace tst_stavkedrugestanice_detail;

class TstStavkeDrugeStanice : public QObject
{
    Q_OBJECT

    prvidan::Program m_p;

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase() { m_p.pripremi(); }
    void init() { PRVIDAN_POKRENI(m_p); }
    void cleanup() { m_p.zatvori(); }

    void linesOfAnotherWorkstationShowAsTheLinesClose()
    {
        frmMain* g = Module1::GlavnaForma();
        const QList<QAction*> akcije = sp::sveKomande(g);
        const QString kod = prvidan::jedan(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = 1")).toString();
        QVERIFY(!kod.isEmpty());
        vrk::ado::Connection druga;
        QVERIFY2(druga.open(vrk::db::runState().conBaza->spec()), qPrintable(druga.lastErrorText()));
        // Each modal window met on the way is closed, as in the walk of
        // every window.
        sp::ZatvaracModalnih zatvarac;
        QStringList greske, obidjeno, bezUnosa, bezStavke;
        QSet<QString> klase;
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
            if (klase.contains(klasa))
                continue;
            vrk::RecordNavigator* nav = sp::navigatorStavki(forma);
            if (!nav)
                continue;
            QToolButton* cmdStavke = nav->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
            klase.insert(klasa);
            const QString gde = ime + u' ' + klasa;

            // A new document, its header saved as in the list-tab walk.
            if (QToolButton* novi = sp::dugme(nav, "cmdNovi")) {
                QTest::mouseClick(novi, Qt::LeftButton);
                QCoreApplication::processEvents();
                sp::popuniZaglavlje(forma);
                for (int i = 0; i < 2 && nav->formMode() == vrk::RecordNavigator::EntryMode; ++i)
                    if (QToolButton* upis = sp::dugme(nav, "cmdUpis")) {
                        QTest::mouseClick(upis, Qt::LeftButton);
                        QCoreApplication::processEvents();
                    }
                if (nav->formMode() == vrk::RecordNavigator::EntryMode) {
                    bezStavke << klasa + QStringLiteral(" (zaglavlje: ") + m_p.tekstovi() + u')';
                    if (QToolButton* odustani = sp::dugme(nav, "cmdOdustani"))
                        QTest::mouseClick(odustani, Qt::LeftButton);
                    QCoreApplication::processEvents();
                    continue;
                }
            }
            m_p.poruke->clear();
            if (nav->formMode() != vrk::RecordNavigator::LinesMode) {
                if (!cmdStavke->isEnabled()) {
                    bezStavke << klasa + QStringLiteral(" (Stavke nisu dostupne)");
                    continue;
                }
                QTest::mouseClick(cmdStavke, Qt::LeftButton);
                QCoreApplication::processEvents();
            }
            vrk::DataGrid* d = nullptr;
            for (vrk::DataGrid* x : sp::stavke(nav))
                if (!d && x->isVisible() && x->isEnabled())
                    d = x;
            if (nav->formMode() != vrk::RecordNavigator::LinesMode || !d) {
                bezStavke << klasa + QStringLiteral(" (stavke se ne otvaraju: ") + m_p.tekstovi() + u')';
                continue;
            }
            // Lines that come by a window of their own (the cash desk's
            // vouchers) are not typed in the grid: their walk is the cash
            // desk's own test.
            if (!d->allowAddNew() && !d->allowUpdate()) {
                bezUnosa << klasa;
                QTest::mouseClick(cmdStavke, Qt::LeftButton);
                QCoreApplication::processEvents();
                continue;
            }
            const QString tabela = sp::tabelaStavki(d);
            const QMap<QString, QSqlRecord> pre = zapisi(druga, tabela);
            // The line typed by keys as the window's user types it.
            const sp::OtkucanaLinija linija = sp::kucajLiniju(d, klasa, kod, QStringLiteral("7"));
            if (!linija.otkucana) {
                bezStavke << klasa + QStringLiteral(" (nema ćelije za unos)");
                continue;
            }
            if (!linija.greska.isEmpty())
                greske << gde + QStringLiteral(": ") + linija.greska;
            m_p.poruke->clear();
            QTest::mouseClick(cmdStavke, Qt::LeftButton);
            QCoreApplication::processEvents();
            std::optional<QSqlRecord> prva;
            for (const auto& [k, r] : zapisi(druga, tabela).asKeyValueRange())
                if (!pre.contains(k) && !prva)
                    prva = r;
            if (!prva || nav->formMode() == vrk::RecordNavigator::LinesMode) {
                bezStavke << klasa + QStringLiteral(" (stavka nije upisana: ") + m_p.tekstovi() + u')';
                continue;
            }

            // The lines open again; meanwhile the other workstation works.
            QTest::mouseClick(cmdStavke, Qt::LeftButton);
            QCoreApplication::processEvents();
            if (nav->formMode() != vrk::RecordNavigator::LinesMode) {
                greske << gde + QStringLiteral(": stavke se ne otvaraju ponovo (") + m_p.tekstovi() + u')';
                continue;
            }
            const DrugaStanica ds = radi(druga, tabela, *prva);
            if (!ds.greska.isEmpty()) {
                greske << gde + QStringLiteral(": ") + ds.greska;
                continue;
            }
            m_p.poruke->clear();
            QTest::mouseClick(cmdStavke, Qt::LeftButton);
            QCoreApplication::processEvents();
            for (const QMetaObject* m = forma->metaObject(); m && m != &QWidget::staticMetaObject;
                 m = m->superClass())
                obidjeno << QString::fromLatin1(m->className());
            // The document's lines as stored: the new rows of the table
            // that belong to the document of the first line.
            QStringList kolone = ds.kljuc;
            if (!ds.kolicina.isEmpty())
                kolone << ds.kolicina;
            vrk::ado::Recordset* rs = vrk::gridsource::recordsetOf(d->model());
            if (!rs || !rs->isOpen()) {
                greske << gde + QStringLiteral(": stavke se ne vide posle zatvaranja");
                continue;
            }
            QStringList poznate;
            for (const QString& k : std::as_const(kolone))
                if (rs->fields().contains(k))
                    poznate << k;
            QStringList sacuvano;
            for (const auto& [k, r] : zapisi(druga, tabela).asKeyValueRange()) {
                if (pre.contains(k))
                    continue;
                bool istiDokument = true;
                for (int i = 0; i < ds.dokument.size(); ++i)
                    istiDokument = istiDokument && tekst(r.value(ds.dokument[i])) == tekst(ds.vrednostiDokumenta[i]);
                if (!istiDokument)
                    continue;
                QStringList red;
                for (const QString& kol : std::as_const(poznate))
                    red << tekst(r.value(kol));
                sacuvano << red.join(u'|');
            }
            sacuvano.sort();
            const QStringList prikazano = uGridu(rs, poznate);
            if (prikazano != sacuvano)
                greske << gde + QStringLiteral(": prikazano [") + prikazano.join(QStringLiteral("; "))
                              + QStringLiteral("] a sačuvano [") + sacuvano.join(QStringLiteral("; ")) + u']'
                              + QStringLiteral(" (") + poznate.join(u',') + QStringLiteral(") ") + m_p.tekstovi();
        }
        sp::zatvoriSve();
        qInfo("%s", qPrintable(QStringLiteral("obidjeno: ") + obidjeno.join(QStringLiteral(", "))));
        qInfo("%s", qPrintable(QStringLiteral("bez unosa u tabeli: ") + bezUnosa.join(QStringLiteral(", "))));
        qInfo("%s", qPrintable(QStringLiteral("bez stavke: ") + bezStavke.join(QStringLiteral(", "))));
        for (const QString& e : std::as_const(greske))
            qWarning("%s", qPrintable(e));
        QVERIFY2(greske.isEmpty(), qPrintable(greske.join(u'\n')));
        // Every window with lines is walked here, but for those whose lines
        // need what a new demo lacks (a voucher's own window, a product with
        // its norm): their own tests give them a line of another
        // workstation (tst_ledger_cashdesk::TstFrmBlagajna,
        // tst_production::TstFrmRNalog, ::TstFrmRNalogZbirni).  A new
        // window with lines the walk cannot type into shows here.
        QStringList neobidjeno;
        for (const QString& k : std::as_const(klase))
            if (!obidjeno.contains(k))
                neobidjeno << k;
        neobidjeno.sort();
        QCOMPARE(neobidjeno, (QStringList{QStringLiteral("vrk::ledger::frmBlagajna"),
                                          QStringLiteral("vrk::production::frmRNalog"),
                                          QStringLiteral("vrk::production::frmRNalogZbirni")}));
        // The windows named by the trials are among those walked.
        for (const char* k : {"vrk::goods::frmRobno", "vrk::costing::frmKalkMp", "vrk::ledger::frmFin",
                              "vrk::invoicing::frmFaktura", "vrk::invoicing::frmFakturaUsluge",
                              "vrk::retail::frmKasa", "vrk::goods::frmOtpis"})
            QVERIFY2(obidjeno.contains(QLatin1String(k)), k);
    }
};

VRK_TEST_MAIN(TstStavkeDrugeStanice)
#include "tst_stavkedrugestanice.moc"
