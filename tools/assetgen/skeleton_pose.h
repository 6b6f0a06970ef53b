// Evaluates a skeleton recipe at a moment of one animation, the way the
// engine will: linear keys (or stepped), rotations in degrees counter-
// clockwise, y up. Used to preview animations without the engine.
#pragma once

#include <cairo.h>

#include <string>

#include "tools/assetgen/skeleton.h"

namespace assetgen {

// Draws the posed skeleton with its origin at (cx, cy) of the context.
void draw_skeleton_pose(cairo_t* cr, const SkeletonRecipe& skeleton, const std::string& animation, double time,
                        double cx, double cy);

}  // namespace assetgen
