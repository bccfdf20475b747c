#pragma once
// The balance definitions package: the report list, the positions and
// their layout (Bilansi, AOP, AOPBilans) as three rowset files in one zip
// archive, written from one book and read into another; and the set-up of
// the four balance tables from their declarations.  The files are made in
// the definitions folder, a setting ([Opsti] "BilansiFolder" of this
// workstation) under the per-user data folder by default.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::ledger {

class clsAOP
{
public:
    explicit clsAOP(ado::Connection& con) : m_con(con) {}

    // Both report by message box.
    void ExportAOP(const QString& sFile);
    void ImportAOP(const QString& sFile);
    // Makes Bilansi, AOP, AOPBilans and Bilans; where Bilansi exists it asks
    // first, and No leaves every table as it was.
    void KreirajStrukturu_AOPTabela();

    // The definitions folder, made when missing; empty when it cannot be.
    static QString folderDefinicija();

private:
    bool izvezi(const QString& folder, const QString& sFile);
    bool uvezi(const QString& folder, QString* greska);
    ado::Connection& m_con;
};

} // namespace vrk::ledger
