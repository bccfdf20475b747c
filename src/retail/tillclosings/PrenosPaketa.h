#pragma once
// The installed data-transfer component of this program: it receives the
// shops' till sales packages from the web database into the working
// database (PrimiProdajuPOS).  The exchange with a central office (costings,
// stock lists, FTP) belongs to no program here: those members say so and
// answer false.

#include "platform/components/PrenosPodataka.h"

#include "retail/tillclosings/PrijemPaketa.h"

namespace vrk::retail {

class PrenosPaketa : public components::PrenosPodataka
{
    Q_OBJECT
public:
    using PrenosPodataka::PrenosPodataka;

    bool installed() const override { return true; }

    // True when the package's documents are in the working database (the
    // connection ConnString names; the open working one when it is that).
    bool PrimiProdajuPOS(const QString& paket) override;

    bool PrimiSaFtp(bool zastavica, const QString& fajl) override;
    bool PosaljiFajlFtp(const QString& fajl) override;
    bool PrimiLagerExcel() override;
    bool PosaljiKalkulacijeUCentralu(const QString& odBroja, const QString& objekat, const QString& doBroja,
                                     const QString& datum, bool sve) override;
    bool PosaljiKalkulaciju(const QString& odBroja, const QString& objekat, const QString& doBroja,
                            const QString& datum, bool sve, bool kreditniRejting) override;
    bool PrijemKalkulacija(const QString& objekat, const QString& datum) override;
    bool SetujFtp() override;
    bool Prijem() override;
    bool Slanje() override;

    // What the last PrimiProdajuPOS found.
    const paketi::IshodPrijema& poslednjiIshod() const { return m_ishod; }

    // "Razmena sa centralom (<član>) nije dostupna na ovom računaru."
    static QString porukaCentrale(const QString& clan);

private:
    bool centrala(const char* clan);
    paketi::IshodPrijema m_ishod;
};

// The component's factory under its ProgID.
void registrujPrenosPaketa();

} // namespace vrk::retail
