/*
 * Feeds the image's parser through a read-ahead buffer: the constructor parses the opening blocks,
 * and NextFrame frees the last frame before parsing one more.
 */
#include "gif/FrameByFrameReader.h"

namespace spinnaroo {

TFrameByFrameReader::TFrameByFrameReader(TGIFImage& image, TStream& stream) : FImage(image)
{
    FImage.ResetImage();
    const int32_t count = TGIFImage::ReadableCount(stream);
    // FBuffer stays empty and FEnded keeps its true default, so NextFrame returns null at once.
    if (count == 0)
        return;
    FBuffer.emplace(stream, count);
    FEnded = !FImage.ParseOpening(*FBuffer, FBlockByte);
    if (FEnded)
        FBuffer->Finish();
}

TGIFFrame* TFrameByFrameReader::NextFrame()
{
    FImage.FreeFrames();
    if (FEnded)
        return nullptr;
    if (FImage.ParseNextFrame(*FBuffer, FBlockByte, TGIFImage::kbLastControlAndComment))
        return FImage.Frames(0);
    FEnded = true;
    FBuffer->Finish();
    return nullptr;
}

} // namespace spinnaroo
