#pragma once
// The receiving windows' databases: a working book with the invoicing
// cases' partners and items (PorudzbeFixture without the presale tables in
// it) and a presale database of its own beside it, which the announcement
// window reaches through the [Presale] BazaPrs setting.  The web server's
// row is stored, so the terminal window's opening asks nothing.

#include "invoicing/tests/InvoicingFixture.h"

#include "commercial/receiving/frmPrijemNajava.h"
#include "commercial/receiving/frmPrijemTerm.h"
#include "core/session/modPrs.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/SettingsFiles.h"
#include "db/template/WorkingTemplate.h"
#include "invoicing/discounts/RabatiTabela.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace vrk::test {

struct PrijemFixture : InvoicingFixture
{
    std::unique_ptr<TestDatabase> presale;
    int dijalekt = -1;

    // A test class's pair of databases, made again only for another
    // dialect; false (and no fixture) when the dialect is not here.
    static bool zaKlasu(std::unique_ptr<PrijemFixture>& f, int dialect)
    {
        if (f && f->dijalekt == dialect) {
            f->messages.clear();
            return true;
        }
        f.reset();
        f = std::make_unique<PrijemFixture>();
        if (!f->pripremi(dialect)) {
            f.reset();
            return false;
        }
        f->dijalekt = dialect;
        return true;
    }

    bool pripremi(int dialect)
    {
        // A copy of the firm-year template, built once per process.
        if (!openWorking(dialect))
            return false;
        if (!pripremiSve() || !invoicing::napraviRabati(con())
            || !db::createTableIfMissing(con(), db::templates::tipPovrataTable()))
            return false;
        presale = TestDatabase::create(dialect);
        if (!presale)
            return false;
        for (const db::TableDef& t : db::templates::presaleTables())
            if (!db::createTableIfMissing(presale->connection(), t))
                return false;
        zaboraviPodesavanja();
        return izvrsi({
            QStringLiteral("UPDATE Artikli SET Cena = 5, JM = 'kom', Pakovanje = 12, Tarifa = 'P1'"),
            QStringLiteral("INSERT INTO TipPovrata (Id, Naziv) VALUES (1, 'Reklamacija'), (2, 'Istek roka')"),
            QStringLiteral("INSERT INTO Cenovnik (CenovnikID, Sifra, Cena) SELECT c.CenovnikID, a.Sifra, 5 FROM "
                           "Cenovnici c, Artikli a WHERE c.Osnovni <> 0"),
            QStringLiteral("CREATE TABLE Serveri (ServerID VARCHAR(10), sServer VARCHAR(100), sUser VARCHAR(50), "
                           "sPassword VARCHAR(50), sFolder VARCHAR(200))"),
            QStringLiteral("INSERT INTO Serveri (ServerID, sServer, sUser, sPassword, sFolder) VALUES "
                           "('SQL', 'localhost', 'SSPI', '', 'web')"),
        }) && presaleIzvrsi({
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('0001', 'abc prodaja'), ('0002', 'Beta')"),
            QStringLiteral("INSERT INTO Magacini (Sifra, Naziv, FirmaId, CentarId) VALUES ('1001', 'Centralni', 10, 1), "
                           "('1031', 'Filijala', 40, 3)"),
        });
    }

    // No setting stored any more, on the workstation or shared, but the
    // presale database's.
    void zaboraviPodesavanja()
    {
        QFile::remove(app::sharedIniPath());
        QFile::remove(app::localIniPath());
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Presale"), QStringLiteral("BazaPrs"),
                              presale->spec());
    }

    bool presaleIzvrsi(const QStringList& naredbe)
    {
        for (const QString& sql : naredbe)
            if (!presale->connection().execute(sql)) {
                qWarning("%s: %s", qPrintable(sql), qPrintable(presale->connection().lastErrorText()));
                return false;
            }
        return true;
    }
    ado::Connection& prs() { return presale->connection(); }

    // The first row of a query as "a|b|c", amounts to 2 decimals.
    QString red(const QString& sql, const QVariantList& vrednosti = {}, ado::Connection* c = nullptr)
    {
        ado::Recordset rs;
        if (!rs.open(sql, c ? *c : con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, vrednosti) || rs.eof())
            return QStringLiteral("<nema>");
        QStringList out;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.value(i);
            out << (v.isNull()                                ? QStringLiteral("<null>")
                    : v.typeId() == qMetaTypeId<vrk::Money>() ? v.value<vrk::Money>().toString(2)
                                                              : v.toString());
        }
        return out.join(u'|');
    }

    // A terminal document's header and line in the working book.
    bool prijem(int id, const QString& tip, const QVariant& status, const QString& objekat = QStringLiteral("01"))
    {
        const bool ok = con().execute(
            QStringLiteral("INSERT INTO Prijem (PrijemID, Tip, Status, Objekat, Partner, Datum) VALUES (?, ?, ?, ?, "
                           "'0001', ?)"),
            {id, tip, status.isValid() ? status : QVariant(QMetaType::fromType<int>()), objekat, QDate(2025, 3, 1)});
        if (!ok)
            qWarning("%s", qPrintable(con().lastErrorText()));
        return ok;
    }
    bool prijemSt(int id, int red, int sifra, const char* kolicina, const char* cena, const char* rabat)
    {
        auto m = [](const char* t) {
            return t ? QVariant::fromValue(*Money::parse(QLatin1String(t))) : QVariant(QMetaType::fromType<double>());
        };
        const bool ok = con().execute(QStringLiteral("INSERT INTO PrijemSt (PrijemID, PrijemStID, Sifra, Kolicina, Cena, "
                                                     "Rabat) VALUES (?, ?, ?, ?, ?, ?)"),
                                      {id, red, sifra, m(kolicina), m(cena), m(rabat)});
        if (!ok)
            qWarning("%s", qPrintable(con().lastErrorText()));
        return ok;
    }
    // An announcement of the presale database; its Broj back.
    int najava(const QVariant& status, const QString& objekat = QStringLiteral("1001"), int centar = 1, int firma = 10,
               int tip = 0, const QString& partner = QStringLiteral("0001"))
    {
        if (!prs().execute(QStringLiteral("INSERT INTO Najava0 (Dokument, Datum, Objekat, Partner, Tip, TipWms, Centar, "
                                          "FirmaId, Status) VALUES ('1', ?, ?, ?, ?, '0', ?, ?, ?)"),
                           {QDateTime(QDate(2025, 3, 1), QTime()), objekat, partner, tip, centar, firma,
                            status.isValid() ? status : QVariant(QMetaType::fromType<int>())})) {
            qWarning("%s", qPrintable(prs().lastErrorText()));
            return 0;
        }
        return prs().scalar(QStringLiteral("SELECT MAX(Broj) FROM Najava0")).toInt();
    }
    bool najavaSt(int broj, int sifra, double najavljeno, double kolicina)
    {
        return prs().execute(QStringLiteral("INSERT INTO NajavaSt (Broj, Sifra, Najavljeno, Kolicina, Cena) VALUES "
                                            "(?, ?, ?, ?, 5)"),
                             {broj, sifra, najavljeno, kolicina});
    }
    bool isprazni()
    {
        messages.clear();
        return izvrsi({QStringLiteral("DELETE FROM PrijemSt"), QStringLiteral("DELETE FROM Prijem")})
               && presaleIzvrsi({QStringLiteral("DELETE FROM NajavaSt"), QStringLiteral("DELETE FROM Najava0")});
    }

    // The keys of the rows the window's list holds, in order.
    static QList<int> kljucevi(ado::Recordset* rs, const QString& kolona)
    {
        QList<int> out;
        if (!rs || !rs->isOpen())
            return out;
        const int i = rs->fields().indexOf(kolona);
        for (qint64 p = 0; p < rs->recordCount(); ++p)
            out << rs->valueAt(p, i).toInt();
        return out;
    }
    // The status buttons' states in index order: "+" enabled, "-" not.
    static QString dugmad(const commercial::UrednikPrijema* f)
    {
        QString out;
        for (QPushButton* b : f->comOvera)
            out += b->isEnabled() ? u'+' : u'-';
        return out;
    }
    static void klikniNavigator(RecordNavigator* n, const char* dugme)
    {
        auto* b = n->findChild<QToolButton*>(QLatin1String(dugme));
        QVERIFY2(b && b->isEnabled(), dugme);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static void kucaj(const QString& tekst)
    {
        QTest::keyClicks(QApplication::focusWidget(), tekst);
    }
    static void taster(int k, Qt::KeyboardModifiers m = {})
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
    }
    // The lines grid with its adding and changing switched on, as the edge
    // cases of line entry need them, and the focus in it.
    static void dozvoliStavke(DataGrid* g)
    {
        g->setAllowAddNew(true);
        g->setAllowUpdate(true);
        g->setFocus();
    }
    // Replaces what the focused box holds with the text typed.
    static void zameni(const QString& tekst)
    {
        QWidget* w = QApplication::focusWidget();
        QTest::keySequence(w, QKeySequence::SelectAll);
        QTest::keyClick(w, Qt::Key_Backspace);
        QTest::keyClicks(w, tekst);
    }
    // Types into a box and leaves it with Tab, as a user does.
    static void upisiIIzadji(QWidget* kutija, const QString& tekst)
    {
        kutija->setFocus();
        QTest::keySequence(kutija, QKeySequence::SelectAll);
        QTest::keyClick(kutija, Qt::Key_Backspace);
        QTest::keyClicks(kutija, tekst);
        QTest::keyClick(kutija, Qt::Key_Tab);
    }
};

} // namespace vrk::test
