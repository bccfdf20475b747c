// Operations of the costing editor headless on both databases: the invoice
// made from the costing shown (one costing or summed), the delivery note
// behind its option, and the receipt record with its print.
#include "testsupport/TestMain.h"
#include "../../tests/KalkulacijaFixture.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/schema/Konta.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/Vrednosti.h"
#include "costing/documents/frmKalkMp.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmPrint.h"
#include "testsupport/StatusPanelZaTest.h"
#include "ui/dialogs/frmDialog.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

using namespace vrk;
using costing::frmKalkMp;

using Status = test::StatusPanelZaTest;

// The record dialog's stand-in: hands back the rows given, or nothing.
class ZapisnikZamena : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList Redovi MEMBER redovi)
    Q_PROPERTY(bool Kreirano MEMBER kreirano)
public:
    // Both fields are exposed as Qt properties, so the receiver can read them by name from a plain
    // QObject without knowing this class. The rows are maps in the shape that red() builds.
    QVariantList redovi;
    // False plays a cancelled dialog: receiptRecord expects the stored record to stay as it is.
    bool kreirano = false;
};


namespace {

// Answers the next parameter dialog: the fields given (null: left as
// offered), then OK or Cancel; the labels and values it showed are kept.
struct Dijalog
{
    // vrednosti follows the field index, so entry 0 is the text of Text1_0. Texts are taken before
    // the answers are typed, which makes them the offered defaults.
    QStringList labele, vrednosti;
    QString naslov;
};
// Call this before the code that opens the dialog, because that code blocks until the dialog
// closes. The record passed in must outlive the dialog, as only its pointer is kept; the answers
// are copied.
void odgovori(Dijalog* zapis, const QStringList& polja, bool ok = true)
{
    // The zero timer fires once the event loop runs again, which is inside the modal dialog's own
    // loop. It is single-shot, so each call answers one dialog.
    QTimer::singleShot(0, [zapis, polja, ok] {
        frmDialog* d = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* x = qobject_cast<frmDialog*>(w); x && x->isVisible())
                d = x;
        // With no visible dialog the answer is spent without effect; a dialog opened later needs a
        // new call.
        if (!d)
            return;
        if (zapis) {
            zapis->naslov = d->windowTitle();
            // The scan stops at the first missing index, so it relies on the fields being numbered
            // from 0 without gaps.
            for (int i = 0; auto* e = d->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i)); ++i)
                zapis->vrednosti << e->text();
        }
        // Only a null string skips a field: QString() keeps the offered text, while an empty but
        // non-null string would clear it. Answers beyond the last field are ignored.
        for (int i = 0; i < polja.size(); ++i)
            if (!polja[i].isNull())
                if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i)))
                    e->setText(polja[i]);
        d->findChild<QPushButton*>(ok ? QStringLiteral("OKButton") : QStringLiteral("CancelButton"))->click();
    });
}

QVariantMap red(int sifra, double kolicina, double primljeno, const QString& razlog = QString())
{
    // The sign decides which column is filled, the other stays 0: 5 ordered and 6 received gives
    // Visak 1, 4 ordered and 1 received gives Manjak 3.
    const double r = primljeno - kolicina;
    return {{QStringLiteral("Sifra"), sifra},          {QStringLiteral("Kolicina"), kolicina},
            {QStringLiteral("Primljeno"), primljeno},  {QStringLiteral("Visak"), r > 0 ? r : 0.0},
            {QStringLiteral("Manjak"), r < 0 ? -r : 0.0}, {QStringLiteral("Cena"), 2.5},
            {QStringLiteral("Razlog"), razlog}};
}

} // namespace

class TstFrmKalkMpOperacije : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KalkulacijaFixture> f;
    // A member because the application keeps its address from init() until cleanup() sets the
    // pointer back to null.
    Status m_status;
    // Guarded pointers, so a form that has already been destroyed reads as null and is not deleted
    // twice.
    QList<QPointer<frmKalkMp>> m_forme;
    // What the record stand-in is asked and answers.
    QStringList m_pitanZapisnik;
    QVariantList m_zapisnik;
    bool m_kreiraj = false;

    // Opens the editor on a costing of type 105 and returns null if it cannot be shown, which the
    // tests check first.
    frmKalkMp* otvori(const QString& broj = QStringLiteral("K-1"))
    {
        auto* w = new frmKalkMp;
        // Listed before Prikaz() so that cleanup() also frees a form that failed to open.
        m_forme << w;
        qint32 t = 105, p = 0;
        QString b = broj;
        if (!w->Prikaz(t, b, p))
            return nullptr;
        return w;
    }
    // Flattens a result into one string, columns split by | and rows by ; so a test can compare it
    // whole. A failed query gives "?", which keeps it distinct from an empty result.
    QString redovi(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery q;
        if (!f->con().select(q, sql, params))
            return QStringLiteral("?");
        QStringList out;
        while (q.next()) {
            QStringList v;
            for (int i = 0; i < q.record().count(); ++i)
            {
                const QVariant x = q.value(i);
                // Numbers compare by value whatever type the driver gives.
                const bool broj = x.typeId() == QMetaType::Double
                                  || (x.toString().contains(u'.') && x.toString().toDouble() != 0);
                // Null is tested first, since a null number would otherwise print as 0. A text
                // such as "5.00" becomes "5", while text with a dot that does not parse as a
                // number converts to 0 and is kept as it is.
                v << (x.isNull() ? QStringLiteral("null") : broj ? QString::number(x.toDouble()) : x.toString());
            }
            out << v.join(u'|');
        }
        return out.join(u';');
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    // Runs before each test and each database row, so every test starts from a newly built fixture
    // and freshly set application globals.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::KalkulacijaFixture>();
        if (!f->open(dialect)) {
            // Released before QSKIP because that macro returns from the function.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremi());
        // Names the tables that the operations write and the tests read back.
        QVERIFY(f->radnaKalkulacija({QStringLiteral("Racun0"), QStringLiteral("Racun"), QStringLiteral("KalkMPZ")}));
        // Types 225 and 226 are the ones the invoice and the delivery note are stored under.
        // Prefix F, length 4 and last number 0 give the offered number F001, the length counting
        // the prefix. Costing K-2 gets a header but no lines, for costingWithoutLines().
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, Zalihe, "
                                          "Interni, KnjigaTK, KnjigaPDV, KFinansijsko, Prefiks, Duzina, Broj) VALUES "
                                          "(225, 'Faktura', 20, 'I', 1, 0, 0, 0, 0, 'F', 4, 0)"),
                           QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, Zalihe, "
                                          "Interni, KnjigaTK, KnjigaPDV, KFinansijsko, Prefiks, Duzina, Broj) VALUES "
                                          "(226, 'Dostavnica', 20, 'I', 1, 0, 0, 0, 0, 'D', 4, 0)"),
                           QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, "
                                          "Partner, IznosZtr) VALUES (2, 105, 'K-2', '2025-03-11', '02', '01', "
                                          "'0001', 0)")}));
        app::appState().Godina = QStringLiteral("2025");
        // The same location that the finished invoice is expected to carry.
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("02");
        app::konfiguracija().DuzinaPartner = 4;
        app::konta().KontoDobavljaci = QStringLiteral("4330");
        app::prava().PravoSuperuser = true;
        app::postaviProveruPrava({});
        // The panel is reset on the next line, so messages of an earlier test do not remain in it.
        app::statusPanel() = &m_status;
        m_status = Status{};
        master::oslobodiCPartner();
        m_pitanZapisnik.clear();
        // Takes the place of the record dialog under its registered name. The lambda holds this
        // object, and cleanup() unregisters it.
        app::registrujFormu(QStringLiteral("frmZapisnik.Prikaz"), [this](const QVariantList& a, bool modalno) {
            // Notes the first two arguments and whether the call was modal, for example
            // "1|KalkMP|modal".
            m_pitanZapisnik << a.value(0).toString() + u'|' + a.value(1).toString()
                                   + (modalno ? QStringLiteral("|modal") : QString());
            auto* z = new ZapisnikZamena;
            z->redovi = m_zapisnik;
            z->kreirano = m_kreiraj;
            app::Ishod i;
            i.forma = z;
            return i;
        });
    }
    // Windows go first, while the database and the globals they may use still exist; the fixture
    // is released last.
    void cleanup()
    {
        for (const QPointer<frmKalkMp>& w : m_forme)
            delete w.data();
        m_forme.clear();
        // A report window may take windows of its own with it.
        QList<QPointer<QWidget>> izvestaji;
        // Collected first and deleted afterwards, so that no window is destroyed while the list of
        // top-level widgets is being walked.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<reports::frmIzvestaji*>(w))
                izvestaji << w;
        for (const QPointer<QWidget>& w : izvestaji)
            delete w.data();
        app::odjaviFormu(QStringLiteral("frmZapisnik.Prikaz"));
        // The option is global and only some tests turn it on, so it is put back here for the next
        // test.
        app::opcije().OpcijaKorvena = false;
        master::oslobodiCPartner();
        app::statusPanel() = nullptr;
        app::prava() = app::PravaKorisnika{};
        f.reset();
    }

    void invoiceOfTheCostingShown()
    {
        frmKalkMp* w = otvori();
        QVERIFY(w);
        Dijalog d;
        // Both answers are queued before ExportUFakturu(), which returns only after the message
        // and the dialog are done.
        f->messages.answer(MsgYes); // "Jedna"
        odgovori(&d, {QStringLiteral("0001"), QStringLiteral("F-1")});
        w->ExportUFakturu();
        const auto& s = f->messages.shown();
        QCOMPARE(s.first().text, QStringLiteral("Da li radite fakturu na osnovu kalkulacije br.K-1 ili na osnovu vise "
                                                "kalkulacija zbirno"));
        QCOMPARE(s.first().captions, QStringLiteral("Jedna;Zbirno"));
        QCOMPARE(d.naslov, QStringLiteral("Fakturisanje po ulazu"));
        // The offered number is the type's next, not taken.
        QCOMPARE(d.vrednosti, (QStringList{QString(), QStringLiteral("F001")}));
        QCOMPARE(f->messages.last().text, QStringLiteral("Račun br. F-1 kreiran."));
        QCOMPARE(redovi(QStringLiteral("SELECT Promena, Partner, Objekat, Putnik FROM Racun0")),
                 QStringLiteral("225|0001|02|00"));
        // The invoice takes the costing's date, not the current day. NzDatum evens out what the
        // two drivers return.
        QCOMPARE(MojModul::NzDatum(f->con().scalar(QStringLiteral("SELECT Datum FROM Racun0"))), QDate(2025, 3, 10));
        QCOMPARE(redovi(QStringLiteral("SELECT RedBroj, Sifra, Kolicina, Tarifa FROM Racun ORDER BY RedBroj")),
                 QStringLiteral("1|1|5|P1;2|2|3|P1"));
    }

    // Covers both ways out: Cancel at the first question, then Cancel in the parameter dialog
    // although its fields were filled in.
    void cancelWritesNothing()
    {
        frmKalkMp* w = otvori();
        QVERIFY(w);
        f->messages.answer(MsgCancel);
        w->ExportUFakturu();
        f->messages.answer(MsgYes);
        odgovori(nullptr, {QStringLiteral("0001"), QStringLiteral("F-1")}, false);
        w->ExportUFakturu();
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM Racun0")).toInt(), 0);
        // One question per attempt and no confirmation message after either.
        QCOMPARE(f->messages.shown().size(), 2);
    }

    void summedOverLocationsStartingWithTheTypedText()
    {
        QVERIFY(f->kalkulacija(QStringLiteral("KalkMP"), 3, 105, QDate(2025, 3, 10), QStringLiteral("01"),
                               {{2, 100, 0, 0, 150}}));
        // Location "12" contains no leading 0. If it slipped through the filter, its 7 pieces
        // would raise item 1 from 7 to 14.
        QVERIFY(f->kalkulacija(QStringLiteral("KalkMP"), 4, 105, QDate(2025, 3, 10), QStringLiteral("12"),
                               {{7, 100, 0, 0, 150}}));
        frmKalkMp* w = otvori();
        QVERIFY(w);
        Dijalog d;
        f->messages.answer(MsgNo); // "Zbirno"
        // The first four fields define the range and keep their offered values; the partner and
        // the invoice number are the fifth and sixth.
        odgovori(&d, {QString(), QString(), QString(), QString(), QStringLiteral("0001"), QStringLiteral("Z-1")});
        w->ExportUFakturu();
        QCOMPARE(d.naslov, QStringLiteral("Izaberite Opseg"));
        QCOMPARE(d.vrednosti.mid(0, 2), (QStringList{QStringLiteral("10.03.2025"), QStringLiteral("0")}));
        QCOMPARE(f->messages.last().text, QStringLiteral("Račun br. Z-1 kreiran."));
        // Costings 1 and 3 ("02", "01"), not 4 ("12"): item 1 at 130.68 and
        // 150 weighs 5 and 2.
        QCOMPARE(redovi(QStringLiteral("SELECT Sifra, Kolicina, Cena FROM Racun ORDER BY RedBroj")),
                 QStringLiteral("1|7|136.2;2|3|13.91"));
    }

    void nothingSelected()
    {
        frmKalkMp* w = otvori();
        QVERIFY(w);
        f->messages.answer(MsgNo);
        // The second field is the start of the location code, and no location here begins with 9.
        odgovori(nullptr, {QString(), QStringLiteral("9"), QString(), QString(), QStringLiteral("0001"),
                           QStringLiteral("Z-1")});
        w->ExportUFakturu();
        QCOMPARE(f->messages.last().text, QStringLiteral("Ništa nije selektovano, uslov za izbor je pogrešan"));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM Racun0")).toInt(), 0);
    }

    void costingWithoutLines()
    {
        frmKalkMp* w = otvori(QStringLiteral("K-2"));
        QVERIFY(w);
        w->ExportUFakturu();
        // The whole list is compared, which proves that the missing lines are reported before any
        // question is asked.
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Nema stavki dokumenta za fakturisanje")});
        // Also through the delivery-note branch of the option.
        app::opcije().OpcijaKorvena = true;
        // Clears the message from the first attempt, as the next comparison again covers the full
        // list.
        f->messages.clear();
        f->messages.answer(MsgNo); // "Dostavnica"
        w->ExportUFakturu();
        QCOMPARE(f->messages.texts(),
                 (QStringList{QStringLiteral("Da li radite fakturu ili dostavnicu?"),
                              QStringLiteral("Nema stavki dokumenta za fakturisanje")}));
        QCOMPARE(f->messages.shown().first().captions, QStringLiteral("Faktura;Dostavnica"));
    }

    void deliveryNote()
    {
        app::opcije().OpcijaKorvena = true;
        frmKalkMp* w = otvori();
        QVERIFY(w);
        Dijalog d;
        // Answers are used in the order given: first the kind of document, then the confirmation.
        f->messages.answer(MsgNo);  // "Dostavnica"
        f->messages.answer(MsgYes); // "Da"
        // The null first field keeps the offered partner "0000", which must then be the one
        // stored.
        odgovori(&d, {QString(), QStringLiteral("D-7")});
        w->ExportUFakturu();
        QCOMPARE(f->messages.shown().at(1).text,
                 QStringLiteral("Da li radite dostavnicu u poslovnu jedinicu na osnovu kalkulacije br.K-1 ?"));
        QCOMPARE(f->messages.shown().at(1).captions, QStringLiteral("Da;Ne"));
        QCOMPARE(d.naslov, QStringLiteral("Dostavnica za poslovnu jedinicu po ulazu"));
        QCOMPARE(d.vrednosti.value(0), QStringLiteral("0000"));
        QCOMPARE(redovi(QStringLiteral("SELECT Promena, Dokument, Partner FROM Racun0")),
                 QStringLiteral("226|D-7|0000"));
    }

    void receiptRecord()
    {
        frmKalkMp* w = otvori();
        QVERIFY(w);
        // An old record for item 9, which is in none of the rows used below, so it shows whether
        // the record was kept or cleared.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KalkMPZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, "
                                          "Manjak, Cena) VALUES (1, 1, 9, 1, 0, 0, 1, 1)")}));
        // Cancel: nothing written, nothing asked.
        m_kreiraj = false;
        w->Zapisnik();
        // The record is asked for by the costing's internal number and its table name, not by the
        // document number K-1.
        QCOMPARE(m_pitanZapisnik, QStringList{QStringLiteral("1|KalkMP|modal")});
        QCOMPARE(f->messages.shown().size(), 0);
        // No difference and no reason: the old record is cleared, nothing asked.
        m_kreiraj = true;
        m_zapisnik = {red(1, 5, 5), red(2, 3, 3)};
        w->Zapisnik();
        QCOMPARE(redovi(QStringLiteral("SELECT RedBroj, Sifra FROM KalkMPZ")), QString());
        QCOMPARE(f->messages.shown().size(), 0);
        // A surplus on the first line, a shortage on the third: rows 1 and 2.
        m_zapisnik = {red(1, 5, 6, QStringLiteral("O'Brien")), red(2, 3, 3), red(2, 4, 1)};
        f->messages.answer(MsgYes);
        // The report's output dialog: the report it is for is noted, then
        // the dialog is closed.
        QString izvestaj;
        // Repeats instead of firing once, because the print dialog appears only after the record
        // is saved and the question answered. The ticks are delivered by the dialog's own event
        // loop.
        auto* t = new QTimer(this);
        t->setInterval(5);
        connect(t, &QTimer::timeout, this, [t, &izvestaj] {
            if (auto* d = qobject_cast<reports::frmPrint*>(QApplication::activeModalWidget())) {
                // Stopped before closing, so the dialog is handled once.
                t->stop();
                // The report window is looked up while the dialog is still open, since the name
                // must be read from a living window.
                for (QWidget* x : QApplication::topLevelWidgets())
                    if (auto* r = qobject_cast<reports::frmIzvestaji*>(x))
                        izvestaj = r->imeIzvestaja();
                d->close();
            }
        });
        t->start();
        w->Zapisnik();
        // Ends the polling even if no dialog came; the name then stays empty and the last
        // comparison fails. The timer must not outlive this function, as it refers to a local
        // string.
        t->stop();
        delete t;
        QCOMPARE(redovi(QStringLiteral("SELECT RedBroj, Sifra, Kolicina, Primljeno, Visak, Manjak, Razlog FROM KalkMPZ "
                                       "ORDER BY RedBroj")),
                 QStringLiteral("1|1|5|6|1|0|O'Brien;2|2|4|1|0|3|null"));
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Kreiran je zapisnik o prijemu robe. Da li želite štampu zapisnika?"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Zapisnik"));
        QCOMPARE(izvestaj, QStringLiteral("ZapisnikPrijema"));
    }
};

VRK_TEST_MAIN(TstFrmKalkMpOperacije)
#include "tst_frmkalkmpoperacije.moc"
