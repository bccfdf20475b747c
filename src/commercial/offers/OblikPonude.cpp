/*
 * Supplies the table names, texts and SQL for both documents from one record each. The two records
 * are filled once, and oblik() hands out the one asked for; the query builders take their table
 * names from it. The line query and its resync query grow from the same unfiltered select, so a
 * line read again has the same columns as in the first read. Nothing here opens a connection: the
 * callers get text, with question marks where they must supply key values.
 */
#include "commercial/offers/OblikPonude.h"

namespace vrk::commercial::ponude {

namespace {

OblikPonude napraviPonudu()
{
    OblikPonude o;
    o.forma = QStringLiteral("frmPonuda");
    o.naslovForme = QStringLiteral("Unos i štampa Ponuda");
    o.zaglavlja = QStringLiteral("Ponuda0");
    o.stavke = QStringLiteral("Ponuda");
    o.naslov = QStringLiteral("Ponuda");
    o.prefiks = QStringLiteral("PO-");
    o.probaKolone = QStringLiteral("Tarifa");
    o.porukaKreirane = QStringLiteral(
        "Odgovarajuce tabele za unos ponuda kreirane, molimo vas izadjite iz maske za unos i ponovo udjite.");
    o.porukaNisu = QStringLiteral(
        "Tabele za unos ponuda nisu pravilno kreirane, molimo vas izadjite iz maske za unos i ponovo udjite.");
    o.tagGreske = QStringLiteral("Ponuda.OtvoriDB");
    o.tekstGreske = QStringLiteral("Greska u pristupu podacima kod otvaranja ponuda, ");
    return o;
}

OblikPonude napraviPorudzbu()
{
    OblikPonude o;
    o.forma = QStringLiteral("frmPorudzba");
    o.naslovForme = QStringLiteral("Unos i štampa Trebovanja od dobavljača");
    o.zaglavlja = QStringLiteral("Porudzba0");
    o.stavke = QStringLiteral("Porudzba");
    o.naslov = QStringLiteral("Porudzba");
    o.prefiks = QStringLiteral("NA-");
    o.probaKolone = QStringLiteral("Stopa");
    o.porukaKreirane = QStringLiteral(
        "Odgovarajuće tabele za unos Porudžbi kreirane, molimo vas izadjite iz maske za unos i ponovo udjite.");
    o.porukaNisu = QStringLiteral(
        "Tabele za unos Porudzba nisu pravilno kreirane, molimo vas izadjite iz maske za unos i ponovo udjite.");
    o.tagGreske = QStringLiteral("Porudzba.OtvoriDB");
    o.tekstGreske = QStringLiteral("Greska u pristupu podacima kod otvaranja Porudzba, ");
    return o;
}

// The left join keeps a line whose article is not in Artikli; its article columns are then null.
// The article's own Sifra is renamed ASifra because the line table brings a Sifra too.
QString upitBezFiltera(Dokument d)
{
    const QString t = oblik(d).stavke;
    QString artikli = QStringLiteral("Artikli.Artikal, Artikli.Sifra as ASifra, Artikli.Barkod, ");
    if (d == Dokument::Porudzba)
        artikli += QStringLiteral("Artikli.SifraKodDobavljaca, Artikli.NazivArtikla as Naziv, Artikli.ISBN as KatBroj, ");
    else
        artikli += QStringLiteral("Artikli.NazivArtikla as Naziv, ");
    artikli += QStringLiteral("Artikli.JM, Artikli.Pakovanje");
    return QStringLiteral("Select %1.*, %2 from %1 Left Join Artikli on %1.Sifra = Artikli.Sifra").arg(t, artikli);
}

} // namespace

const OblikPonude& oblik(Dokument d)
{
    // Both records are built on the first call and live until the program ends, so the returned
    // references may be kept.
    static const OblikPonude ponuda = napraviPonudu();
    static const OblikPonude porudzba = napraviPorudzbu();
    return d == Dokument::Ponuda ? ponuda : porudzba;
}

QString upitZaglavlja(Dokument d)
{
    return QStringLiteral("Select * from %1 Order by Dokument").arg(oblik(d).zaglavlja);
}

QString resyncZaglavlja(Dokument d)
{
    // The single parameter is the header's Broj.
    return QStringLiteral("Select * from %1 WHERE %1.Broj = ? ").arg(oblik(d).zaglavlja);
}

QString upitStavki(Dokument d, qint32 broj)
{
    QString upit = upitBezFiltera(d) + QStringLiteral(" Where %1.Broj = %2").arg(oblik(d).stavke).arg(broj);
    // The table name is written out here, so it must agree with the one set in napraviPorudzbu().
    if (d == Dokument::Porudzba)
        upit += QStringLiteral(" Order by Porudzba.RedBroj");
    return upit;
}

QString resyncStavki(Dokument d, qint32 broj)
{
    const QString t = oblik(d).stavke;
    // The document number is already in the text; the two parameters are Broj and then RedBroj, in
    // that order.
    return upitBezFiltera(d) + QStringLiteral(" Where %1.Broj = %2 AND %1.Broj = ? and %1.RedBroj = ? ").arg(t).arg(broj);
}

QString oznakaDokumenta(Dokument d, qint32 broj)
{
    // Four is a minimum width: 7 becomes 0007, and a longer number is not cut.
    return oblik(d).prefiks + QStringLiteral("%1").arg(broj, 4, 10, QLatin1Char('0'));
}

} // namespace vrk::commercial::ponude
