// Locations, document types, tax tariffs, partners and items as a new
// working database holds them.  Columns that the program adds itself to
// older databases (by the opener, the upgrades or the forms) are left to
// those, so that one path makes them everywhere; the location and
// document-type objects add theirs (profit centre, third-rate accounts,
// giro account) to older tables on first use, and new ones have them here.
#include "db/template/WorkingTemplate.h"

#include "db/SirinaPartnera.h"

namespace vrk::db::templates {

namespace {

TableDef objekat()
{
    return TableDef(QStringLiteral("Objekat"))
        .text(QStringLiteral("Objekat"), kSirinaObjekta).notNull()
        .text(QStringLiteral("Naziv"), 50)
        .integer(QStringLiteral("Tip"))
        .integer(QStringLiteral("TipCene"))
        .text(QStringLiteral("Racunopolagac"), 50)
        .text(QStringLiteral("Konto"), 10)
        .text(QStringLiteral("Ruc"), 10)
        .text(QStringLiteral("Realizac"), 10)
        .text(QStringLiteral("Trosak"), 10)
        .text(QStringLiteral("Preuz9"), 10)
        .text(QStringLiteral("RucF"), 10)
        .text(QStringLiteral("RealizacF"), 10)
        .yesNo(QStringLiteral("Kartice"))
        .yesNo(QStringLiteral("Komision"))
        .yesNo(QStringLiteral("KnjigaTK"))
        .yesNo(QStringLiteral("KnjigaPrihoda"))
        .yesNo(QStringLiteral("KnjigaRashoda"))
        .yesNo(QStringLiteral("KnjigaPK"))
        .text(QStringLiteral("KontoPrelazniGotovina"), 10)
        .text(QStringLiteral("KontoPrelazniCek"), 10)
        .text(QStringLiteral("KontoPrelazniKartica"), 10)
        .text(QStringLiteral("KontoPrelazniKredit"), 10)
        .text(QStringLiteral("Prefiks"), 3)
        .yesNo(QStringLiteral("BrojacObjekat"))
        .text(QStringLiteral("PrCentar"), kSirinaObjekta)
        .text(QStringLiteral("NP"), 1)
        .text(QStringLiteral("RealizacijaSs"), 10)
        .text(QStringLiteral("RabatSs"), 10)
        .text(QStringLiteral("RabatExSs"), 10)
        .text(QStringLiteral("CenovnikID"), 10)
        .primaryKey({QStringLiteral("Objekat")});
}

TableDef vrstePromena()
{
    return TableDef(QStringLiteral("VrstePromena"))
        .integer(QStringLiteral("Promena")).notNull()
        .text(QStringLiteral("OpisPromene"), 30)
        .integer(QStringLiteral("VrstaNaloga"))
        .text(QStringLiteral("UI"), 1)
        .text(QStringLiteral("Prefiks"), 3)
        .integer(QStringLiteral("Broj"))
        .integer(QStringLiteral("Duzina"))
        .yesNo(QStringLiteral("KnjigaTK"))
        .yesNo(QStringLiteral("KFinansijsko"))
        .yesNo(QStringLiteral("KnjigaPDV"))
        .yesNo(QStringLiteral("Interni"))
        .integer(QStringLiteral("OsnovnaPromena"))
        .text(QStringLiteral("OpisDokumenta"), 50)
        .integer(QStringLiteral("Zalihe"))
        .text(QStringLiteral("Izvestaj"), 50)
        .text(QStringLiteral("XmlFajl"), 20)
        .yesNo(QStringLiteral("Tip29"))
        .text(QStringLiteral("ZiroRacun"), 30)
        .primaryKey({QStringLiteral("Promena")});
}

TableDef tarife()
{
    return TableDef(QStringLiteral("Tarife"))
        .text(QStringLiteral("Tarifa"), 4).notNull()
        .text(QStringLiteral("NazivTarife"), 50)
        .text(QStringLiteral("TarifaA"), 1)
        .yesNo(QStringLiteral("Fazni"))
        .money(QStringLiteral("ZbirnaStopa"))
        .money(QStringLiteral("Republicki"))
        .text(QStringLiteral("KontoR"), 10)
        .text(QStringLiteral("KontoR_MP"), 10)
        .text(QStringLiteral("KontoR_VP"), 10)
        .text(QStringLiteral("KontoR_Prenet"), 10)
        .text(QStringLiteral("KontoR_KOM"), 10)
        .text(QStringLiteral("KontoO_KOM"), 10)
        .primaryKey({QStringLiteral("Tarifa")});
}

TableDef partneri()
{
    return TableDef(QStringLiteral("Partneri"))
        .text(QStringLiteral("Partner"), kSirinaPartnera).notNull()
        .text(QStringLiteral("NazivFirme"), 100)
        .text(QStringLiteral("Mesto"), 30)
        .text(QStringLiteral("BrojPoste"), 10)
        .text(QStringLiteral("Ulica"), 50)
        .text(QStringLiteral("Broj"), 10)
        .text(QStringLiteral("ZiroRacun"), 30)
        .text(QStringLiteral("Pozivni"), 5)
        .text(QStringLiteral("Telefon"), 30)
        .text(QStringLiteral("Fax"), 30)
        .text(QStringLiteral("Mobilni"), 30)
        .text(QStringLiteral("eMail"), 50)
        .text(QStringLiteral("KontaktOsoba"), 50)
        .text(QStringLiteral("MaticniBroj"), 15)
        .integer(QStringLiteral("Rok"))
        .real(QStringLiteral("Popust"))
        .text(QStringLiteral("Ugovor"), 30)
        .text(QStringLiteral("SifDel"), 6)
        .text(QStringLiteral("PIB"), 13)
        .text(QStringLiteral("Komerc"), 50)
        .text(QStringLiteral("Depozit"), 100)
        .text(QStringLiteral("RegBroj"), 15)
        .text(QStringLiteral("Izjava"), 50)
        .date(QStringLiteral("DatumIzjave"))
        .text(QStringLiteral("Ruta"), 10)
        .integer(QStringLiteral("AsortimanId"))
        .yesNo(QStringLiteral("MobileOrders"))
        .text(QStringLiteral("Putnik1"), 3)
        .primaryKey({QStringLiteral("Partner")})
        .index({QStringLiteral("ZiroRacun")}, QStringLiteral("Partneri_ZiroRacun"));
}

TableDef artikli()
{
    return TableDef(QStringLiteral("Artikli"))
        .integer(QStringLiteral("Sifra")).notNull()
        .text(QStringLiteral("Artikal"), 20)
        .text(QStringLiteral("NazivArtikla"), 50)
        .text(QStringLiteral("Jm"), 10)
        .text(QStringLiteral("Tarifa"), 4)
        .text(QStringLiteral("Barkod"), 20)
        .money(QStringLiteral("Cena"))
        .money(QStringLiteral("NabCena"))
        .money(QStringLiteral("FakCena"))
        .real(QStringLiteral("Rabat"))
        .text(QStringLiteral("Dobavljac"), 6)
        .text(QStringLiteral("SifraKodDobavljaca"), 30)
        .text(QStringLiteral("ISBN"), 30)
        .integer(QStringLiteral("Kategorija"))
        .integer(QStringLiteral("Grupa"))
        .integer(QStringLiteral("Tip"))
        .real(QStringLiteral("Pakovanje"))
        .integer(QStringLiteral("Grama"))
        .real(QStringLiteral("taksa"))
        .text(QStringLiteral("Opis"), 255)
        .integer(QStringLiteral("Plu"))
        .text(QStringLiteral("NazivKasa"), 40)
        .real(QStringLiteral("MinZalihe"))
        .real(QStringLiteral("MaxZalihe"))
        .real(QStringLiteral("Kalo"))
        .text(QStringLiteral("RokTrajanja"), 20)
        .yesNo(QStringLiteral("Decimale"))
        .yesNo(QStringLiteral("Slobodnacena"))
        .yesNo(QStringLiteral("MobileOrders"))
        .text(QStringLiteral("Pisac"), 50)
        .text(QStringLiteral("Izdavac"), 50)
        .text(QStringLiteral("Velicina"), 20)
        .text(QStringLiteral("TipVelicine"), 20)
        .text(QStringLiteral("Boja"), 20)
        .integer(QStringLiteral("SezonaID"))
        .integer(QStringLiteral("KolekcijaID"))
        .integer(QStringLiteral("BrendID"))
        .text(QStringLiteral("Podgrupa"), 8)
        .integer(QStringLiteral("MultiFaktor"))
        .integer(QStringLiteral("Kanal"))
        .integer(QStringLiteral("Status")).notNull().defaultValue(1)
        .money(QStringLiteral("MPCena")).defaultValue(0)
        .text(QStringLiteral("Sastav"), 30)
        .text(QStringLiteral("Zemlja"), 30)
        .text(QStringLiteral("Proizvodjac"), 8)
        .text(QStringLiteral("Slika"), 200)
        .text(QStringLiteral("ProizvodjacIme"), 50)
        .text(QStringLiteral("ZemljaUvoza"), 30)
        .text(QStringLiteral("Brend"), 20)
        .integer(QStringLiteral("PluFP")).defaultValue(0)
        .real(QStringLiteral("Tezina")).defaultValue(0)
        .real(QStringLiteral("NetoTezina")).defaultValue(0)
        .real(QStringLiteral("Zapremina")).defaultValue(0)
        .real(QStringLiteral("TrPak")).defaultValue(0)
        .integer(QStringLiteral("Paleta")).defaultValue(0)
        .real(QStringLiteral("Carina")).defaultValue(0)
        .text(QStringLiteral("Dimenzije"), 30)
        .text(QStringLiteral("Konto"), 10)
        .integer(QStringLiteral("kGrupa"))   // tax depreciation group of a fixed asset
        .primaryKey({QStringLiteral("Sifra")})
        .index({QStringLiteral("Artikal")})
        .index({QStringLiteral("Barkod")});
}

// Brands (up to 3 characters), groups and subgroups of goods: the length
// of the code places a row in the hierarchy. The group entry writes no
// brand, so the brand defaults to empty: NOT NULL alone refused every group.
TableDef podgrupe()
{
    return TableDef(QStringLiteral("Podgrupe"))
        .text(QStringLiteral("Brend"), 3).notNull().defaultValue(QStringLiteral(""))
        .text(QStringLiteral("Grupa"), 2)
        .text(QStringLiteral("Podgrupa"), 8).notNull()
        .text(QStringLiteral("Naziv"), 255)
        .text(QStringLiteral("Dobavljac"), 8)
        .text(QStringLiteral("KategDobavljac"), 8)
        .integer(QStringLiteral("Kategorija"))
        .primaryKey({QStringLiteral("Podgrupa")});
}

// The item category tree: classes, groups, subgroups and categories (levels
// 1 to 4) and the flat lists of brands, seasons and collections (5 to 7) in
// one table, a code unique within its level.  Older databases have a flat
// table of categories; the category editor turns it into this one.
TableDef kategorije()
{
    return TableDef(QStringLiteral("Kategorije"))
        .integer(QStringLiteral("Nivo")).notNull()
        .integer(QStringLiteral("Kategorija")).notNull()
        .text(QStringLiteral("Ime"), 50)
        .integer(QStringLiteral("Klasa"))
        .integer(QStringLiteral("Grupa"))
        .integer(QStringLiteral("PodGrupa"))
        .text(QStringLiteral("Prefiks"), 4)
        .integer(QStringLiteral("Brojac"))
        .integer(QStringLiteral("Duzina"))
        .yesNo(QStringLiteral("Autoinc"))
        .text(QStringLiteral("Tarifa"), 4)
        .primaryKey({QStringLiteral("Nivo"), QStringLiteral("Kategorija")});
}

// Price lists and their prices.  The item object reads them on every
// database, so a new firm-year has them; the price-list form still makes
// them on first use in an older database.
TableDef cenovnici()
{
    return TableDef(QStringLiteral("Cenovnici"))
        .text(QStringLiteral("CenovnikID"), 10).notNull()
        .text(QStringLiteral("Opis"), 30)
        .yesNo(QStringLiteral("Osnovni"))
        .yesNo(QStringLiteral("SaPdv")).defaultValue(0)
        // The chooser lists the lists in the order they were made.
        .timestamp(QStringLiteral("Datum")).notNull().defaultNow()
        .primaryKey({QStringLiteral("CenovnikID")});
}

// The size catalogue: the sizes of each size type, whose codes make the ids
// of an item's size variants.
TableDef velicine()
{
    return TableDef(QStringLiteral("Velicine"))
        .text(QStringLiteral("TipVelicine"), 20).notNull()
        .text(QStringLiteral("Velicina"), 10).notNull()
        .integer(QStringLiteral("Sifra")).notNull()
        .primaryKey({QStringLiteral("TipVelicine"), QStringLiteral("Velicina")});
}

TableDef cenovnik()
{
    return TableDef(QStringLiteral("Cenovnik"))
        .text(QStringLiteral("CenovnikID"), 10).notNull()
        .integer(QStringLiteral("Sifra")).notNull()
        .money(QStringLiteral("Cena"))
        .timestamp(QStringLiteral("sysDatum"))
        .integer(QStringLiteral("Operater"))
        .text(QStringLiteral("Uneo"), 30)
        .timestamp(QStringLiteral("DatumPromene"))
        .text(QStringLiteral("Menjao"), 30)
        .text(QStringLiteral("hostIme"), 30)
        .primaryKey({QStringLiteral("CenovnikID"), QStringLiteral("Sifra")});
}

} // namespace

TableDef partneriTable()
{
    return partneri();
}

TableDef artikliTable()
{
    return artikli();
}

TableDef art3xTable()
{
    // Further barcodes of an item; the barcode is part of the key and so
    // never empty.
    return TableDef(QStringLiteral("Art3x"))
        .text(QStringLiteral("ID"), 10).notNull()
        .text(QStringLiteral("Bar_code"), 14).notNull()
        .text(QStringLiteral("plu_naziv"), 25)
        .text(QStringLiteral("ID_drugi"), 10)
        .primaryKey({QStringLiteral("ID"), QStringLiteral("Bar_code")})
        .primaryKeyName(QStringLiteral("Art3xIndex"));
}

QList<TableDef> masterTables()
{
    return {objekat(), vrstePromena(), tarife(), partneri(), artikli(), podgrupe(), kategorije(), cenovnici(), cenovnik(),
            velicine(), art3xTable()};
}

QList<TemplateRow> masterRows()
{
    // A new firm-year starts with the basic wholesale price list, as an
    // older database gets it when the price-list form first opens there.
    return {{QStringLiteral("Cenovnici"),
             QStringLiteral("INSERT INTO Cenovnici (CenovnikID, Opis, Osnovni, SaPdv) VALUES (?, ?, 1, 0)"),
             {QStringLiteral("VP"), QStringLiteral("Osnovni Cijenovnik VP")}}};
}

} // namespace vrk::db::templates
