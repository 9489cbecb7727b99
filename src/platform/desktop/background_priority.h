#pragma once

namespace Desktop {

// Puts the calling thread below the frame loop and the driver's raster threads, for work the frames
// must not wait on: on two cores it takes what they leave idle.
void LowerThisThreadsPriority();

}  // namespace Desktop
