#include "cli/CliDesigner.h"

namespace spinnaroo {

void TCliDesigner::ReadSettings()
{
    gs = FOptions.Settings;
    // A fixed key makes the same arguments give the same bytes every time.
    if (FOptions.Key)
        gs.TranCol = *FOptions.Key;
    else
        DrawKeyColour();
}

void TCliDesigner::FrameDone(int Done, int Total)
{
    if (FFrameDone)
        FFrameDone(Done, Total);
}

} // namespace spinnaroo
