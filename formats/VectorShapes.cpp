/*
 * Copies a shape list, dropping the end disks after each round-ended band or ring segment, so
 * vector formats draw such shapes once.
 */
#include "formats/VectorShapes.h"

namespace spinnaroo {

namespace {

bool HasRoundEnds(const TShapeGeometry& geometry)
{
    if (const auto* band = std::get_if<TBand>(&geometry))
        return band->RoundEnds;
    if (const auto* segment = std::get_if<TRingSegment>(&geometry))
        return segment->RoundEnds;
    return false;
}

} // namespace

TShapeList VectorShapes(const TShapeList& Shapes)
{
    TShapeList shapes;
    for (size_t i = 0; i < Shapes.size(); ++i) {
        shapes.push_back(Shapes[i]);
        // At most two disks right after the shape are skipped; any other shape kind, or the list's
        // end, stops the skipping sooner.
        if (HasRoundEnds(Shapes[i].Geometry))
            for (int end = 0; end < 2 && i + 1 < Shapes.size() && std::holds_alternative<TDisk>(Shapes[i + 1].Geometry); ++end)
                ++i;
    }
    return shapes;
}

} // namespace spinnaroo
