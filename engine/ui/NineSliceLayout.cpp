/*
 * Works out by arithmetic alone where the pieces of a stretched picture are cut and placed. Each
 * axis is split on its own into three spans, and the layout then crosses the column spans with the
 * row spans. Nothing is kept between calls.
 */
#include "engine/ui/NineSliceLayout.h"

#include <algorithm>

namespace engine {

namespace {

// The three spans of one axis: cut from the picture and laid out over the box.
struct Spans
{
    float source[3];
    float target[3];
};

Spans splitAxis(float original, float capStart, float middle, float targetLength)
{
    // The middle is clamped to what the first cap leaves, so the last cap cannot go negative: a
    // length of 30 with cap 20 and middle 25 splits into 20, 10 and 0.
    capStart = std::clamp(capStart, 0.f, original);
    middle = std::clamp(middle, 0.f, original - capStart);
    float capEnd = original - capStart - middle;
    Spans spans{{capStart, middle, capEnd}, {capStart, 0, capEnd}};
    float caps = capStart + capEnd;
    if (targetLength >= caps) {
        spans.target[1] = targetLength - caps;
    } else if (caps > 0) {
        // Caps of 10 and 30 in a target of 20 give a shrink of 0.5, so they become 5 and 15. A
        // negative target counts as 0.
        float shrink = std::max(targetLength, 0.f) / caps;
        spans.target[0] = capStart * shrink;
        spans.target[2] = capEnd * shrink;
    }
    return spans;
}

} // namespace

Rect defaultCenterInsets(const Size& original)
{
    return {original.width / 3, original.height / 3, original.width / 3, original.height / 3};
}

NineSlicePieces layoutNineSlice(const Size& original, const Rect& center, const Size& target)
{
    Spans columns = splitAxis(original.width, center.getMinX(), center.size.width, target.width);
    Spans rows = splitAxis(original.height, center.getMinY(), center.size.height, target.height);

    NineSlicePieces pieces;
    float sourceY = 0;
    // Source rows run down from the top while target y runs up, so this starts at the full height
    // and each row hangs below the one before.
    float targetTop = target.height;
    for (int row = 0; row < 3; ++row) {
        float sourceX = 0;
        float targetX = 0;
        float targetHeight = rows.target[row];
        for (int column = 0; column < 3; ++column) {
            NineSlicePiece& piece = pieces[row * 3 + column];
            piece.source = {sourceX, sourceY, columns.source[column], rows.source[row]};
            piece.target = {targetX, targetTop - targetHeight, columns.target[column],
                            targetHeight};
            sourceX += columns.source[column];
            targetX += columns.target[column];
        }
        sourceY += rows.source[row];
        targetTop -= targetHeight;
    }
    return pieces;
}

} // namespace engine
