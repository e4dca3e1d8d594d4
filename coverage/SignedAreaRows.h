#pragma once
// Exact areas: each shape's outline (arcs flattened to within 1/500 of a
// pixel) is summed into the pixels it covers by signed area, row by row, as
// font rasterisers do. Shapes that meet edge to edge add up with no seam;
// where shapes overlap, the sums count both, so the rasteriser measures
// those places by sampling instead.
#include "coverage/CoverageTape.h"

#include <vector>

namespace spinnaroo::coverage {

class TSignedAreaRows {
public:
    TSignedAreaRows(int width, int height);
    // `shape` is the `index`th of its list.
    void AddShape(const TShape& shape, uint32_t index);
    // Adds the terms of row y to `tape`, cells 0 to width + 1 (an edge on the
    // right border adds one past it); rows are asked for from the top down.
    void Row(int y, TCoverageTape& tape);

private:
    struct TEdge {
        double X0, Y0, X1, Y1; // Y0 < Y1
        double DxDy;
        uint32_t Shape;
        float Sign; // by the edge's direction and the outline's orientation
    };

    void AddLoop(const std::vector<TPointF>& loop, uint32_t shape, float sign);
    void AddEdge(TPointF from, TPointF to, uint32_t shape, float sign);
    void AccumulateEdge(const TEdge& edge, int y, TCoverageTape& tape) const;

    // An edge's place in the order of their tops: sorting these small keys
    // instead of the edges moves a fraction of the bytes.
    struct TEdgeTop {
        double Y0;
        size_t Edge;
    };

    int FWidth;
    int FHeight;
    std::vector<TEdge> FEdges;
    std::vector<std::vector<TPointF>> FLoops; // the outline of the shape being added
    std::vector<TEdgeTop> FByTop;
    bool FSorted = false;
    size_t FNextEdge = 0;
    std::vector<size_t> FActive; // indices into FEdges
};

} // namespace spinnaroo::coverage
