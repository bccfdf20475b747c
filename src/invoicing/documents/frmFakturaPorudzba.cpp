// The goods of the customer order named in an invoice head: the order
// transfer dialog of the offers subsystem lists the order's lines and the
// user sets how much of each goes into the invoice; each chosen quantity is
// added to the invoice's line of that article or becomes a new line.  All
// of it is one transaction: either every chosen line is in the invoice or
// the invoice is as it was.
//
// The dialog is reached through the form registry as "frmPrenosPon.Prikaz"
// with the arguments location, partner, order number, the invoice's
// connection (void*) and a recordset (QObject*) that the dialog opens with
// its rows; it sets the recordset's property "bModalResult" to true when the
// user confirmed the transfer.
#include "invoicing/documents/frmFaktura.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/util/StopaPdv.h"
#include "db/ErrorReport.h"
#include "db/NextNumbers.h"
#include "db/RunState.h"
#include "db/StavkeKnjizenog.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"

#include <QtCore/QHash>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QLineEdit>

namespace vrk::invoicing {

namespace {

struct StavkaPrenosa
{
    qint32 sifra = 0;
    Money kolicina;
    Money cena;
    Money rabat;
    QString tarifa;
    Money stopa;
};

} // namespace

bool frmFaktura::postoji_artikal(const QString& sSif)
{
    if (!zaglavljeNaRedu() || !conn1 || !conn1->ensureOpen())
        return false;
    const QString stavke = db::checkedTable(*conn1, Tabela0);
    if (stavke.isEmpty())
        return false;
    const QVariant n = conn1->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Broj = ? AND Sifra = ?").arg(stavke),
                                     {MojModul::NzCeo(rs0->value(QStringLiteral("Broj"))), sSif.trimmed().toInt()});
    return n.toInt() > 0;
}

void frmFaktura::StavkeIzPorudzbe()
{
    if (!zaglavljeNaRedu() || !conn1 || !conn1->ensureOpen())
        return;
    const QString porudzba = txtZagl[12]->text();
    const QString partner = txtZagl[1]->text();
    ado::Connection* baza = db::runState().conBaza;
    if (porudzba.isEmpty() || partner.isEmpty() || !baza)
        return;
    // No order of that number for that customer: nothing to offer.
    if (MojModul::NzCeo(baza->scalar(
            QStringLiteral("SELECT COUNT(*) FROM PorudzbaKupca0 WHERE Dokument = ? AND Partner = ?"), {porudzba, partner}))
        <= 0)
        return;

    // The lines of a posted, fiscalised or ordered invoice are closed to
    // additions as they would be in the grid; without the entry right too.
    zakljucajStavke();
    const bool smeDodati = grdStavke->allowAddNew() && grdStavke->allowUpdate();
    if (!smeDodati)
        return;

    ado::Recordset prenos;
    const app::Ishod ishod = app::otvoriFormu(
        QStringLiteral("frmPrenosPon.Prikaz"),
        {txtObjekat->text(), partner, porudzba, QVariant::fromValue<void*>(conn1.get()),
         QVariant::fromValue(static_cast<QObject*>(&prenos))},
        true);
    if (!ishod.uspeh || !prenos.isOpen() || !prenos.property("bModalResult").toBool())
        return;

    const qint32 broj = MojModul::NzCeo(rs0->value(QStringLiteral("Broj")));
    const QDateTime datum(MojModul::NzDatum(rs0->value(QStringLiteral("Datum"))), QTime(0, 0));
    // What is chosen, with each article's tariff and that tariff's rate on
    // the invoice's date, read before the lines are written.
    QList<StavkaPrenosa> izabrane;
    QHash<qint32, std::pair<QString, Money>> tarife;
    for (bool ok = prenos.moveFirst(); ok && !prenos.eof(); ok = prenos.moveNext()) {
        StavkaPrenosa s;
        s.kolicina = MojModul::NzIznos(prenos.value(QStringLiteral("Kolicina")));
        if (s.kolicina.isZero())
            continue;
        s.sifra = MojModul::NzCeo(prenos.value(QStringLiteral("Sifra")));
        s.cena = MojModul::NzIznos(prenos.value(QStringLiteral("Cena")));
        s.rabat = MojModul::NzIznos(prenos.value(QStringLiteral("Rabat")));
        auto t = tarife.find(s.sifra);
        if (t == tarife.end()) {
            QString tarifa = MojModul::NzTekst(
                conn1->scalar(QStringLiteral("SELECT Tarifa FROM Artikli WHERE Sifra = ?"), {s.sifra})).trimmed();
            if (tarifa.isEmpty())
                tarifa = QStringLiteral("P1");
            bool stopaOk = true;
            const Money stopa = Module1::DajStopuPdv(tarifa, datum, &stopaOk);
            // The rate lookup has said what failed.
            if (!stopaOk)
                return;
            t = tarife.insert(s.sifra, {tarifa, stopa});
        }
        s.tarifa = t->first;
        s.stopa = t->second;
        izabrane << s;
    }
    prenos.close();
    if (izabrane.isEmpty())
        return;

    const QString stavke = db::checkedTable(*conn1, Tabela0);
    if (stavke.isEmpty())
        return;
    ado::Connection& c = *conn1;
    bool uspeh = false;
    // New lines, and quantities added to lines there: asked of the invoice
    // as stored, with its head held from here to the commit, since another
    // workstation may have posted or fiscalised it while the order was open.
    const QList<ado::RowWrite> izmene{{ado::RowWrite::Kind::Insert, {}},
                                      {ado::RowWrite::Kind::Change, {QStringLiteral("Kolicina"), QStringLiteral("Iznos")}}};
    db::StavkeKnjizenog::Ishod pravilo = db::StavkeKnjizenog::Ishod::Nista;
    {
        ado::Transaction tr(c);
        bool dalje = tr.isActive();
        if (dalje) {
            pravilo = praviloStavki().proveri(c, izmene);
            dalje = pravilo == db::StavkeKnjizenog::Ishod::Nista || pravilo == db::StavkeKnjizenog::Ishod::UKnjizen;
        }
        // New lines number on after the highest line of the invoice, so a
        // gap in the old numbers never makes two lines share one.
        qint32 redBroj = 0;
        if (dalje) {
            const QVariant najveci = c.scalar(QStringLiteral("SELECT MAX(RedBroj) FROM %1 WHERE Broj = ?").arg(stavke), {broj});
            dalje = najveci.isValid();
            redBroj = MojModul::NzCeo(najveci);
        }
        for (const StavkaPrenosa& s : izabrane) {
            if (!dalje)
                break;
            const Money iznos = s.cena.multipliedBy(s.kolicina);
            // Lines written earlier in this pass count as the invoice's.
            if (postoji_artikal(QString::number(s.sifra))) {
                // Price, discount and rate of the line stay as they are.  An
                // article on several lines gets the quantity once, on its
                // first line.
                dalje = c.execute(QStringLiteral("UPDATE %1 SET Kolicina = Kolicina + ?, Iznos = Iznos + ? WHERE Broj = ? "
                                                 "AND RedBroj = (SELECT MIN(RedBroj) FROM %1 WHERE Broj = ? AND Sifra = ?)")
                                      .arg(stavke),
                                  {QVariant::fromValue(s.kolicina), QVariant::fromValue(iznos), broj, broj, s.sifra});
            } else {
                ++redBroj;
                dalje = c.execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Cena, Kolicina, Iznos, Rabat, "
                                                 "Stopa, Tarifa, Porez, Operater) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)")
                                      .arg(stavke),
                                  {broj, redBroj, s.sifra, QVariant::fromValue(s.cena), QVariant::fromValue(s.kolicina),
                                   QVariant::fromValue(iznos), QVariant::fromValue(s.rabat), QVariant::fromValue(s.stopa),
                                   s.tarifa, int(app::appState().KorisnikId)});
            }
        }
        uspeh = dalje && tr.commit();
    }
    if (pravilo == db::StavkeKnjizenog::Ishod::Odbijeno) {
        c.clearErrors();
        stavkeKnjizenogOdbijene();
        return;
    }
    if (uspeh) {
        stavkeKnjizenogPosleUpisa();
        return;
    }
    praviloStavki().uzmiIshod();
    MojModul::PrijaviGresku(QStringLiteral("frmFaktura.StavkeIzPorudzbe"), 0,
                            QStringLiteral("Stavke porudžbe nisu prenete u fakturu: ") + c.lastErrorText(), true, true, &c);
}

} // namespace vrk::invoicing
