#pragma once
// "Definisanje asortimana proizvoda/usluga": customer assortments, each a
// numbered header with its items, prices and discounts.  The tables are
// made the first time the window is opened on a database without them;
// the window then closes and is opened again.

#include "master/items/AsortimanForma.h"

namespace vrk::master {

class frmAsortiman : public AsortimanForma
{
    Q_OBJECT
public:
    explicit frmAsortiman(QWidget* parent = nullptr);
    ~frmAsortiman() override;

    // Opens the window non-modally; false when it was not shown (tables
    // just made, or no database).
    static bool Prikaz();
    // What loading does: false when the tables were missing (made now, the
    // window is to close) or the headers could not be read.
    bool UcitajAsortimane();

protected:
    bool kopiraj(int izvor, int* novi, QString& why) override;
    bool otvoriStavke(int broj, QString& why) override;
    void ucitaj() override { UcitajAsortimane(); }
    void posleAkcije(int akcija) override;
    int brojZaglavlja() const override;

private:
    void stavkaIzmenjena(int kolona);
    void poruka(int broj);
    void greskaStavke(int broj, bool* prikazi);
};

} // namespace vrk::master
