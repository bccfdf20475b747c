// The lager list's choice lists: the item code shown, the groups and the
// categories (code, name, code), and the locations with the three groups
// in front, each remembered in colObjekti in list order.
#include "goods/views/frmLager.h"

#include "core/settings/Konfiguracija.h"
#include "db/PuniListu.h"
#include "db/RunState.h"
#include "platform/ado/Recordset.h"
#include "ui/util/ListeArtikala.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace vrk::goods {

// Fills the choice lists that opcije reads by index. The first row of the group and category lists
// stands for all of them.
void frmLager::PuniListe()
{
    {
        // Clearing, adding and selecting would each signal a change; the blocker holds them back,
        // and cboArt_Click runs once below when the list is complete.
        const QSignalBlocker b(cboArt);
        cboArt->clear();
        for (const char* t : {"Artikal", "Barkod", "Šifra", "Šifra kod dobavljača", "Kataloški broj",
                              "Šifra + Kataloški broj", "Šifra + Barkod", "Artikal + Barkod", "Šifra + Artikal + Barkod"})
            cboArt->addItem(QString::fromUtf8(t));
        // The list has nine entries, so settings 0 to 8 are taken as they are; -1 or 9 falls back
        // to the first.
        const int mod = app::konfiguracija().ArtikalBarkodSifra;
        cboArt->setCurrentIndex(mod >= 0 && mod < cboArt->count() ? mod : 0);
    }
    cboArt_Click();
    const QStringList polja{QStringLiteral("Kategorija"), QStringLiteral("Ime"), QStringLiteral("Kategorija")};
    MojModul::PuniNivoKategorija(cboKat[1], 4, QStringLiteral("Sve kategorije"), polja);
    MojModul::PuniNivoKategorija(cboKat[0], 2, QStringLiteral("Sve grupe"), polja);
}

void frmLager::PuniObjekte()
{
    {
        const QSignalBlocker b(cboObj);
        cboObj->clear();
    }
    colObjekti.clear();
    objektiVP.clear();
    objektiMP.clear();
    // The three entries in front also put a "-1" into colObjekti, so that row n of cboObj matches
    // colObjekti[n]. The first real location is row 3 in both.
    for (const char* t : {"SVI OBJEKTI", "VELEPRODAJA", "MALOPRODAJA"}) {
        const QSignalBlocker b(cboObj);
        cboObj->addItem(QString::fromLatin1(t));
        colObjekti << QStringLiteral("-1");
    }
    int izabran = -1;
    ado::Recordset rs;
    if (rs.open(QStringLiteral("SELECT Objekat, Naziv, Tip FROM Objekat WHERE Tip = 2 OR Tip = 3 ORDER BY Objekat"),
                *db::runState().conBaza, ado::CursorType::Static, ado::LockType::ReadOnly)) {
        const QString podrazumevani = app::konfiguracija().PodrazumevaniObjekat;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString kod = rs.value(QStringLiteral("Objekat")).toString();
            {
                const QSignalBlocker b(cboObj);
                cboObj->addItem(kod + u' ' + rs.value(QStringLiteral("Naziv")).toString());
            }
            // Must follow each addItem to keep the two in step. The query admits types 2 and 3
            // only, so whatever is not 2 below is type 3.
            colObjekti << kod;
            if (kod == podrazumevani)
                izabran = cboObj->count() - 1;
            (rs.value(QStringLiteral("Tip")).toInt() == 2 ? objektiVP : objektiMP) << kod;
        }
    }
    // Called even when the query failed; the two lists are then empty.
    upit->postaviObjekte(objektiVP, objektiMP);
    const QSignalBlocker b(cboObj);
    // Stays -1, with nothing selected, when the default location is not among the rows. Signals
    // are still blocked here, hence the direct call of cboObj_Click.
    cboObj->setCurrentIndex(izabran);
    // Choosing the default location writes its code into the location field.
    if (izabran >= 0)
        cboObj_Click();
}

int frmLager::TipObjekta(const QString& sObjekat)
{
    return LagerLista::TipObjekta(*db::runState().conBaza, sObjekat);
}

} // namespace vrk::goods
