#pragma once
// "Definisanje komisionara i artikala po komisionarima": the consignments
// through the record navigator, each with its consignor and assortment;
// the fill from the consignor's items and costings, the stock list of the
// assortment and the consignment's sales reports.

#include "goods/consignment/KomisionOkvir.h"

class QPushButton;

namespace vrk::goods {

class frmKomision : public KomisionOkvir
{
    Q_OBJECT
public:
    explicit frmKomision(QWidget* parent = nullptr);
    ~frmKomision() override;

    // Opens the window in the main window, not modal.
    static bool Prikaz();
    static void registruj();

    // Opens the headers; a book without the tables gets them and opens again.
    bool OtvoriDB();
    // The fill of the current consignment ("Prepiši cijene").
    void PrepisiCene();
    // "&Lager lista": the assortment's stock at location "2" to the screen.
    void StampajLager();
    // "&Odjave": the sales reports of the current consignment, modal.
    void Odjave();

    QPushButton* cmdLager[2] = {};
    QPushButton* cmdOdjave = nullptr;

protected:
    QString kljucZaglavlja() const override { return QStringLiteral("Komision"); }
    QString kljucStavke() const override { return QStringLiteral("Komision"); }
    int sledeciBroj() override;
    bool otvoriStavke(int broj, QString& why) override;
    std::optional<Stavka> nadjiPoKodu(const QString& kod) override;
    std::optional<Stavka> nadjiPoSifri(qint64 broj) override;
    QString porukaPogresan() const override { return QStringLiteral("Pogresan artikal"); }
    QString pitanjeBrisanja() const override;
    QString naslovBrisanja() const override { return QStringLiteral("Komision"); }
    bool obrisi(int broj, QString& why) override;
    void posleAkcije(int akcija) override;
    void ponovoOtvori() override { OtvoriDB(); }

private:
    void osveziOdjave();
};

} // namespace vrk::goods
