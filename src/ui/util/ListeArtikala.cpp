/*
 * Fills filter lists from the database and names a supplier by its code. The simple lists go
 * through CitajListu, which runs the query on the shared connection and calls back for each row.
 * The supplier recordset belongs to the caller: OtvoriDobavljace has to open it before
 * NazivDobavljaca can find a name in it.
 */
#include "ui/util/ListeArtikala.h"

#include "db/PuniListu.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>

namespace MojModul {

// A query without rows still returns true; false means that there is no connection or that the
// select failed.
bool CitajListu(const QString& sql, const std::function<void(QSqlQuery&)>& red)
{
    vrk::ado::Connection* con = vrk::db::runState().conBaza;
    if (!con)
        return false;
    QSqlQuery q;
    if (!con->select(q, sql)) {
        con->clearErrors();
        return false;
    }
    while (q.next())
        red(q);
    return true;
}

void PuniNivoKategorija(QComboBox* box, int nivo, const QString& sve, const QStringList& polja)
{
    box->clear();
    if (vrk::ado::Connection* con = vrk::db::runState().conBaza) {
        vrk::ado::Recordset rs;
        if (rs.open(QStringLiteral("SELECT * FROM Kategorije WHERE Nivo = ? ORDER BY Kategorija"), *con,
                    vrk::ado::CursorType::Static, vrk::ado::LockType::ReadOnly, {nivo}))
            PuniListu(box, QStringLiteral("Kategorija"), &rs, 0, polja);
        else
            con->clearErrors();
    }
    // Put in last and chosen explicitly, so the list has its first entry even without a
    // connection.
    box->insertItem(0, sve, 0);
    box->setCurrentIndex(0);
}

void OtvoriDobavljace(std::unique_ptr<vrk::ado::Recordset>& rs, vrk::ado::Connection& con)
{
    // The object is made once and then reopened, so a pointer to it stays valid when the suppliers
    // are read again.
    if (!rs)
        rs = std::make_unique<vrk::ado::Recordset>();
    if (rs->isOpen())
        rs->close();
    rs->open(QStringLiteral("SELECT * FROM Partneri WHERE EXISTS (SELECT Dobavljac FROM Artikli "
                            "WHERE Partneri.Partner = Artikli.Dobavljac) ORDER BY Partner"),
             con, vrk::ado::CursorType::Static, vrk::ado::LockType::ReadOnly);
}

QString NazivDobavljaca(const vrk::ado::Recordset* rs, const QString& sifra)
{
    if (sifra.isEmpty())
        return QStringLiteral("Svi dobavljači");
    if (rs && rs->isOpen()) {
        const int p = int(rs->fields().indexOf(QStringLiteral("Partner")));
        const int n = int(rs->fields().indexOf(QStringLiteral("NazivFirme")));
        // Codes are compared as text, so a typed "012" does not find a partner whose code reads
        // "12".
        for (qint64 i = 0; i < rs->recordCount(); ++i)
            if (rs->valueAt(i, p).toString() == sifra)
                return rs->valueAt(i, n).toString();
    }
    return QStringLiteral("Neispravna šifra poslovnog partnera, F4 za prikaz i traženje");
}

bool PuniListeKupaca(QComboBox* tip, QComboBox* kanal, QComboBox* bonitet)
{
    // All three are emptied before the first query, so a failure part way leaves no entries from
    // an earlier filling.
    tip->clear();
    kanal->clear();
    bonitet->clear();
    tip->addItem(QStringLiteral("Svi"), 0);
    bool ok = CitajListu(QStringLiteral("SELECT * from PartneriTipovi order by Tip"), [tip](QSqlQuery& q) {
        tip->addItem(q.value(QStringLiteral("TipPartnera")).toString(), q.value(QStringLiteral("Tip")));
    });
    // Once ok is false the remaining queries are not run. The entries of kanal carry no item data;
    // their code is only in the text after " - ".
    ok = ok && CitajListu(QStringLiteral("SELECT * from PartKateg order by Kategorija"), [kanal](QSqlQuery& q) {
        kanal->addItem(q.value(QStringLiteral("Naziv")).toString() + QStringLiteral(" - ")
                       + q.value(QStringLiteral("Kategorija")).toString());
    });
    return ok && CitajListu(QStringLiteral("SELECT * from PartBonitet order by Bonitet"), [bonitet](QSqlQuery& q) {
        bonitet->addItem(q.value(QStringLiteral("Naziv")).toString(), q.value(QStringLiteral("Bonitet")));
    });
}

void PuniMestaIPutnike(QComboBox* mesto, QComboBox* putnik)
{
    mesto->clear();
    mesto->addItem(QStringLiteral("[SVA MESTA]"));
    CitajListu(QStringLiteral("select distinct mesto From Partneri Order by Mesto"), [mesto](QSqlQuery& q) {
        // Partners without a place give one null row, which would otherwise show as a blank entry.
        if (!q.value(0).isNull())
            mesto->addItem(q.value(0).toString());
    });
    putnik->clear();
    putnik->addItem(QStringLiteral("[SVI KOMERCIJALISTI]"));
    CitajListu(QStringLiteral("Select Putnik, Ime from Putnici Order by Putnik"), [putnik](QSqlQuery& q) {
        if (!q.value(0).isNull())
            putnik->addItem(q.value(0).toString().trimmed() + u' ' + q.value(1).toString());
    });
}

} // namespace MojModul
