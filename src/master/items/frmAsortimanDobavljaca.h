#pragma once
// "Asortimana proizvoda dobavljača": the lists of articles each supplier
// offers, with the supplier's own codes, prices, tariff, unit, pack and
// weight.  Lines come only from copying an assortment; the window changes
// and deletes them.

#include "master/items/AsortimanForma.h"

namespace vrk::master {

class frmAsortimanDobavljaca : public AsortimanForma
{
    Q_OBJECT
public:
    explicit frmAsortimanDobavljaca(QWidget* parent = nullptr);
    ~frmAsortimanDobavljaca() override;

    // Opens the window non-modally; false when it could not be opened.
    static bool Prikaz();
    // Reads the headers, making the tables on first use; false when the
    // window stays without data.
    bool OtvoriAsortimane();

protected:
    bool kopiraj(int izvor, int* novi, QString& why) override;
    bool otvoriStavke(int broj, QString& why) override;
    void ucitaj() override { OtvoriAsortimane(); }
    bool praznoDozvoljeno(int i) const override { return i == 0; }
    int brojZaglavlja() const override;

private:
    void rs1_FieldChangeComplete();
    void stavkaIzmenjena(int kolona);
    void poruka(int broj);
    void greskaStavke(int broj, bool* prikazi);
    bool dopuniZaglavlje();
};

} // namespace vrk::master
