#pragma once
// The input-VAT rate of a costing line: the header's rate for the line's VAT
// group, and none while the invoice does not enter the book of received
// invoices or the header has no rate.

#include <QtCore/QVariant>

namespace vrk::costing {

struct StopeZaglavlja
{
    QVariant tipUpdv;  // how the invoice enters the book; 0 or null: not at all
    QVariant StopaPDV, StopaPDV2, StopaPDV3;
};

// stopa: the line's VAT rate from its tariff; stopa3: the second reduced
// rate of the day.
float StopaUlaznogPdv(const StopeZaglavlja& z, float stopa, double stopa3);

} // namespace vrk::costing
