#pragma once
// The configuration record of the open firm: code lengths and masks of
// articles and partners, barcodes, letterhead, default location, the
// archive-copy interval.  Rows of OpcijeVrk in the system database, one per
// configuration name; a missing row is made from the template table Opcije.

#include <QtCore/QString>

namespace vrk::app {

struct Konfiguracija
{
    QString MaskaArtikal = QStringLiteral(">&&&&&&");
    QString MaskaArtikalOpcija;
    QString MaskaArtikalIz;
    bool Barkod = false;
    qint16 Memorandum = 0;
    qint16 DuzinaSifre = 0;
    qint16 DuzinaPartner = 0;
    bool DajNule = false;
    bool DajNulePartner = false;
    qint16 ArtikalBarkodSifra = 0;
    qint16 Opcija1 = 0;
    QString PodrazumevaniObjekat;
};

Konfiguracija& konfiguracija();

} // namespace vrk::app

namespace Module1 {

// Loads the configuration `ime` (empty: the firm's configuration, else
// "vrk"; the name used is given back when OpcijeVrk exists) and checks the
// default location against the working database.  False when the
// configuration could not be read at all.
bool UcitajKonfiguraciju(QString& ime);

// Before another firm or year is loaded: every value the previous firm's
// configuration, options and accounts set goes back to its initial value.
void OcistiPodatkeFirme();

} // namespace Module1
