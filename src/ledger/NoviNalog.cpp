#include "ledger/NoviNalog.h"

#include "db/DocumentNumbers.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

namespace vrk::ledger {

QString porukaPromenjenogNaloga(const QString& predlozen, const QString& nalog)
{
    return QStringLiteral("Predloženi broj naloga %1 je u međuvremenu zauzet.\n"
                          "Nalog je upisan pod brojem %2.")
        .arg(predlozen, nalog);
}

QString porukaZauzetogNaloga(const QString& nalog)
{
    return QStringLiteral("Nalog broj %1 već postoji. Upišite drugi broj naloga.").arg(nalog);
}

bool brojNalogaZauzet(ado::Connection& con, const QString& tabela, const QString& nalog)
{
    return MojModul::PostojiNalog(con, tabela, nalog.trimmed());
}

IshodNaloga upisiNoviNalog(ado::Connection& con, ado::Recordset& rs0, NoviNalog& n)
{
    const QVariant bio = rs0.value(QStringLiteral("Nalog"));
    const QString kucan = MojModul::NzTekst(bio).trimmed();
    const int vrsta = MojModul::NzCeo(rs0.value(QStringLiteral("Vrsta")));
    // A number other than the proposal was typed by the user.
    const bool rucno = kucan != n.predlozen.trimmed();
    n.nalog = kucan;
    n.promenjen = false;
    n.greska.clear();
    auto vrati = [&](IshodNaloga ishod, ado::Transaction& tr, const QString& greska = QString()) {
        tr.rollback();
        rs0.setValue(QStringLiteral("Nalog"), bio);
        n.greska = greska;
        return ishod;
    };
    // A writer that does not take the lock (a package being received) can
    // still take the number between the check and the insert: the save is
    // then tried again.
    for (int pokusaj = 0; pokusaj < 5; ++pokusaj) {
        ado::Transaction tr(con);
        if (!tr.isActive() && con.alreadySaved()) {
            // The save before, whose answer was lost, stood: the order is in
            // the books once, under the number it was written with.
            n.nalog = MojModul::NzTekst(rs0.value(QStringLiteral("Nalog"))).trimmed();
            n.promenjen = n.nalog != kucan;
            n.greska = con.lastErrorText();
            return IshodNaloga::Upisan;
        }
        if (!tr.isActive() || !db::lockNumbering(con))
            return vrati(IshodNaloga::Greska, tr, con.lastErrorText());
        QString nalog = kucan;
        // Typed or proposed, the number is one neither the orders being
        // typed nor the posted ones hold: a posted order's lines are never
        // joined by a new order's.
        if (brojNalogaZauzet(con, n.tabela, nalog)) {
            if (rucno) {
                n.nalog = nalog;
                return vrati(IshodNaloga::Zauzet, tr);
            }
            bool upis = false;
            qint32 b = 0;
            nalog = MojModul::DajBrojDokumenta(vrsta, QString(), con, upis, b, n.tabela, true);
            if (nalog.isEmpty() || brojNalogaZauzet(con, n.tabela, nalog))
                return vrati(IshodNaloga::BezBroja, tr);
        }
        if (!rs0.setValue(QStringLiteral("Nalog"), nalog))
            return vrati(IshodNaloga::Greska, tr, rs0.lastError().description);
        if (!rs0.update()) {
            if (rs0.lastError().sqlState == QStringLiteral("23000")) {
                if (rucno) {
                    n.nalog = nalog;
                    return vrati(IshodNaloga::Zauzet, tr);
                }
                tr.rollback();
                continue;
            }
            return vrati(IshodNaloga::Greska, tr, rs0.lastError().description);
        }
        if (!tr.commit()) {
            n.greska = con.lastErrorText();
            return IshodNaloga::Greska;
        }
        n.nalog = nalog;
        n.promenjen = nalog != kucan;
        return IshodNaloga::Upisan;
    }
    n.nalog = kucan;
    rs0.setValue(QStringLiteral("Nalog"), bio);
    return IshodNaloga::BezBroja;
}

} // namespace vrk::ledger
