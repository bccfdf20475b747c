#pragma once
// The partners and items a user enters first in a new firm-year, with no
// account of their own: a supplier and a customer, coffee, bread and oil.

#include <QtCore/QStringList>

namespace vrk::test {

inline QStringList pocetniSifarnici()
{
    return {QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) VALUES ('000001', 'Dobavljac', "
                           "'Podgorica', '02000001')"),
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) VALUES ('000002', 'Kupac', 'Budva', "
                           "'02000002')"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena, NabCena, FakCena, "
                           "MPCena, Tip, Status) VALUES (1, '000001', 'Kafa', 'kom', 'P1', 3.5, 2.8, 2.8, 4.24, 0, 1)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena, NabCena, FakCena, "
                           "MPCena, Tip, Status) VALUES (2, '000002', 'Hleb', 'kom', 'P2', 0.8, 0.6, 0.6, 0.86, 0, 1)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena, NabCena, FakCena, "
                           "MPCena, Tip, Status) VALUES (3, '000003', 'Ulje', 'kom', 'P5', 2, 1.6, 1.6, 2.3, 0, 1)")};
}

} // namespace vrk::test
