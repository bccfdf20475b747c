#pragma once
// Compaction component "CompMDB.Compact" for an embedded database file.

#include "platform/components/Component.h"

namespace vrk::components {

class CompactMdb : public Component
{
    Q_OBJECT
    Q_PROPERTY(QString imeBaze MEMBER imeBaze)
public:
    static inline const QString ProgId = QStringLiteral("CompMDB.Compact");
    using Component::Component;

    QString nijeInstalirano() const override;

    // Path of the database file; the caller closes its connections first.
    QString imeBaze;
    // Compacts the file; false when it was left as it was.
    Q_INVOKABLE virtual bool Otvori();
};

} // namespace vrk::components
