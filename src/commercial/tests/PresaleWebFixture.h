#pragma once
// The presale form's two databases: the presale tables in the working book
// (PorudzbeFixture) with their day view, and the salesmen's web database
// beside it with the remote tables and theirs.  The settings point the form
// at both; the rows of the field devices are written by the helpers.

#include "commercial/tests/PorudzbeFixture.h"

#include "commercial/presale/frmPorudzbaPrs.h"
#include "core/session/modPrs.h"
#include "db/template/WebTables.h"
#include "ui/dialogs/frmStatus.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>

namespace vrk::test {

struct PresaleWebFixture : PorudzbeFixture
{
    std::unique_ptr<TestDatabase> web;
    int dijalekt = 0;

    // A test class's pair of databases, made again only for another
    // dialect, emptied of orders for each case; false (and no fixture)
    // when the dialect is not available here.
    static bool zaSlucaj(std::unique_ptr<PresaleWebFixture>& f, int dialect)
    {
        if (!f || f->dijalekt != dialect) {
            f.reset();
            f = std::make_unique<PresaleWebFixture>();
            if (!f->pripremiObe(dialect)) {
                f.reset();
                return false;
            }
            f->dijalekt = dialect;
        }
        f->podesi(QStringLiteral("2"));
        f->panel.tekst.clear();
        return f->isprazni();
    }
    // The form opened anew as the menu opens it, active.
    static commercial::frmPorudzbaPrs* otvori(QPointer<commercial::frmPorudzbaPrs>& forma)
    {
        delete forma.data();
        forma = commercial::frmPorudzbaPrs::Prikaz();
        if (forma)
            QApplication::setActiveWindow(forma);
        return forma;
    }

    bool pripremiObe(int dialect)
    {
        if (!open(dialect) || !pripremiKnjige())
            return false;
        web = TestDatabase::create(dialect);
        if (!web)
            return false;
        for (const db::TableDef& t : db::templates::webTables())
            if (!db::createTableIfMissing(web->connection(), t))
                return false;
        if (!db::templates::kreirajKupciZaDan(web->connection(), true) || !db::templates::kreirajKupciZaDan(con(), false))
            return false;
        return web->connection().execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES "
                                                        "('0001', 'abc prodaja'), ('0002', 'Beta')"));
    }
    // What a new opening of the form reads: the centre, both connections.
    void podesi(const QString& centar)
    {
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), MojModul::DajPrefiksSekcije() + QStringLiteral("Presale"),
                                     QStringLiteral("Centar"), centar);
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Presale"), QStringLiteral("BazaPrs"),
                              database->spec());
        app::WebKonekcija() = web->spec();
    }
    // Every order of both sides gone, for the next case.
    bool isprazni()
    {
        messages.clear();
        for (ado::Connection* c : {&con(), &web->connection()})
            if (!c->execute(QStringLiteral("DELETE FROM Porudzbe")) || !c->execute(QStringLiteral("DELETE FROM Porudzbe0")))
                return false;
        return con().execute(QStringLiteral("DELETE FROM Promet"));
    }

    // A head on a side (the web database unless told), dated today.
    bool glava(qint64 id, const QVariant& status, ado::Connection* c = nullptr, const QString& putnik = QStringLiteral("007"),
               const QString& partner = QStringLiteral("0001"), const QString& faktura = QString())
    {
        ado::Connection& k = c ? *c : web->connection();
        const bool ok = k.execute(
            QStringLiteral("INSERT INTO Porudzbe0 (OrderID, Dokument, Datum, Valuta, DatumPorudzbe, SysDatum, Partner, "
                           "Putnik, Status, Faktura) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, QString::number(id), QDate::currentDate(), QDate::currentDate().addDays(7), QDate::currentDate(),
             QDateTime(QDate::currentDate(), QTime(8, 30)), partner, putnik,
             status.isValid() ? status : QVariant(QMetaType::fromType<int>()),
             faktura.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(faktura)});
        if (!ok)
            qWarning("%s", qPrintable(k.lastErrorText()));
        return ok;
    }
    // A line; on the presale side the ordered quantity is the one given.
    bool linija(qint64 id, int sifra, const char* kolicina, const char* cijena, ado::Connection* c = nullptr,
                const char* rabat = "0", const char* stopa = "21", const char* rabatEx = "0")
    {
        ado::Connection& k = c ? *c : web->connection();
        auto m = [](const char* t) { return QVariant::fromValue(*Money::parse(QLatin1String(t))); };
        const bool ok = k.execute(QStringLiteral("INSERT INTO Porudzbe (OrderID, Sifra, Kolicina, Poruceno, Cijena, Rabat, "
                                                 "RabatEx, Stopa) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                  {id, sifra, m(kolicina), m(kolicina), m(cijena), m(rabat), m(rabatEx), m(stopa)});
        if (!ok)
            qWarning("%s", qPrintable(k.lastErrorText()));
        return ok;
    }
    QString webRed(const QString& sql, const QVariantList& v = {}) { return red(sql, v, &web->connection()); }

    // The status window the last receipt opened, nullptr when none.
    static frmStatus* prozorStatusa()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<frmStatus*>(w); s && s->isVisible())
                return s;
        return nullptr;
    }
    static void zatvoriStatuse()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmStatus*>(w))
                delete w;
    }
};

} // namespace vrk::test
