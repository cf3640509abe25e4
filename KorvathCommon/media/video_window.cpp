/*
 * Plays a Theora video held whole in memory. The file image is fed in chunks through NextPage, the
 * first Theora stream among the beginning-of-stream pages is kept, and its three headers are read
 * and checked before the decoder is made. Advance pulls packets and decodes until a frame's time
 * reaches the target, adjusting the decoder's post-processing level by how far ahead the frames
 * run. At the end of the data it starts over by rewinding the read position and resetting the sync
 * layer, the stream and the granule position. The writers turn the last decoded planes into ARGB
 * pixels of a locked texture, so OpenBytes must come first, then Advance, then a writer; mPage,
 * mPacket and mReadPosition are shared by header reading and playback.
 */
#include "media/video_window.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "app/file_object.h"
#include "app/log.h"

namespace {

// Raised by SetUpDecoder for each decoder it makes and lowered by Release when it frees one;
// GetLiveDecoders reports it.
long gLiveDecoders = 0;

// Larger files are not read at all.
constexpr size_t kMaxFileBytes = 256u * 1024u * 1024u;

int Clamp255(int value) {
    return std::clamp(value, 0, 255);
}

} // namespace

// Example: y 16, cb and cr 128 give luma 9535, and 9535 >> 13 is 1 for each channel; y 235 gives
// 9535 * 220 = 2097700, >> 13 is 256, clamped to 255.
TRgb ConvertYCbCr(int y, int cb, int cr) {
    const int luma = 9535 * (y - 15);
    const int r = (luma + 13074 * (cr - 128)) >> 13;
    const int g = (luma - 3203 * (cb - 128) - 6660 * (cr - 128)) >> 13;
    const int b = (luma + 16531 * (cb - 128)) >> 13;
    return TRgb{static_cast<uint8_t>(Clamp255(r)), static_cast<uint8_t>(Clamp255(g)),
                static_cast<uint8_t>(Clamp255(b))};
}

long TVideoWindow::GetLiveDecoders() {
    return gLiveDecoders;
}

// The sync, info and comment states are set up here so that Release can clear them whatever Open
// did.
TVideoWindow::TVideoWindow() {
    ogg_sync_init(&mSync);
    th_info_init(&mInfo);
    th_comment_init(&mComment);
}

TVideoWindow::~TVideoWindow() {
    Release();
}

// Each pointer is nulled after freeing, and the live-decoder count falls only when a decoder was
// really freed.
void TVideoWindow::Release() {
    if (mDecoder != nullptr) {
        th_decode_free(mDecoder);
        mDecoder = nullptr;
        --gLiveDecoders;
    }
    if (mSetup != nullptr) {
        th_setup_free(mSetup);
        mSetup = nullptr;
    }
    if (mHasStream) {
        ogg_stream_clear(&mStream);
        mHasStream = false;
    }
    ogg_sync_clear(&mSync);
    th_info_clear(&mInfo);
    th_comment_clear(&mComment);
    mFileImage.clear();
    mAlphaMap.clear();
    mMask.Reset();
}

// A failure to open or read gives 0 without touching the decoder state; files above kMaxFileBytes
// are not read.
float TVideoWindow::Open(const std::string& file) {
    TFileObject input;
    if (!input.Open(file, false)) {
        LogDebug("TVideoWindow : error opening file %s", file.c_str());
        return 0;
    }
    std::string bytes;
    if (!ReadOpenFile(input, bytes, kMaxFileBytes)) {
        return 0;
    }
    input.Close();
    return OpenBytes(file, std::move(bytes));
}

// mPlaying starts true and only ParseHeaders or SetUpDecoder clears it, so reaching the division
// means CheckFormat accepted a nonzero denominator; e.g. 30000/1001 gives about 29.97.
float TVideoWindow::OpenBytes(const std::string& name, std::string bytes) {
    mFileName = name;
    mFileImage = std::move(bytes);
    ParseHeaders();
    if (!mPlaying) {
        return 0;
    }
    return static_cast<float>(mInfo.fps_numerator) / static_cast<float>(mInfo.fps_denominator);
}

// Keeps feeding bytes until the sync layer yields a whole page; a 10000-byte image goes in as
// 4096, 4096 and 1808. False means the data ended before a full page.
bool TVideoWindow::NextPage() {
    while (ogg_sync_pageout(&mSync, &mPage) != 1) {
        if (mReadPosition >= mFileImage.size()) {
            return false;
        }
        const uint32_t count = std::min<uint32_t>(static_cast<uint32_t>(mFileImage.size()) - mReadPosition, kChunkSize);
        char* buffer = ogg_sync_buffer(&mSync, count);
        if (buffer == nullptr) {
            return false;
        }
        std::memcpy(buffer, mFileImage.data() + mReadPosition, count);
        ogg_sync_wrote(&mSync, count);
        mReadPosition += count;
    }
    return true;
}

void TVideoWindow::ParseHeaders() {
    // The beginning-of-stream pages come first; the first stream that answers as Theora is kept.
    const bool more = FindTheoraStream();
    // A false from FindTheoraStream means the data ended among the beginning-of-stream pages, so
    // nothing would follow the headers.
    if (!more || !mHasStream) {
        mPlaying = false;
        return;
    }
    // mPage already holds the first page after the beginning-of-stream pages; libogg's
    // ogg_stream_pagein refuses a page with another serial number.
    ogg_stream_pagein(&mStream, &mPage);
    if (!ReadRemainingHeaders() || !CheckFormat()) {
        mPlaying = false;
        return;
    }
    SetUpDecoder();
}

// Each beginning-of-stream page gets a trial stream whose first packet is tried as a Theora
// identification header. Only the first success is kept and the loop runs on to the first page
// that is not a beginning-of-stream page.
bool TVideoWindow::FindTheoraStream() {
    bool more = NextPage();
    while (more && ogg_page_bos(&mPage) != 0) {
        ogg_stream_state candidate;
        ogg_stream_init(&candidate, ogg_page_serialno(&mPage));
        ogg_stream_pagein(&candidate, &mPage);
        ogg_packet packet;
        // mHasStream is tested before th_decode_headerin, so a second Theora stream never feeds
        // its header into mInfo.
        if (ogg_stream_packetout(&candidate, &packet) == 1 && !mHasStream &&
            th_decode_headerin(&mInfo, &mComment, &mSetup, &packet) >= 0) {
            // The struct copy hands the trial stream's buffers to mStream, which is why the trial
            // stream is not cleared on this path.
            mStream = candidate;
            mHasStream = true;
            mHeadersRead = 1;
        } else {
            ogg_stream_clear(&candidate);
        }
        more = NextPage();
    }
    return more;
}

// A negative packet result is a hole in the stream and ends the reading; a zero result asks for
// another page, and pages of other streams are skipped.
bool TVideoWindow::ReadRemainingHeaders() {
    while (mHeadersRead < 3) {
        const int result = ogg_stream_packetout(&mStream, &mPacket);
        if (result > 0) {
            // A picture before the last header ends the reading. A header the decoder refuses still counts:
            // a broken comment changes nothing, and without its setup the decoder is not made.
            if (th_decode_headerin(&mInfo, &mComment, &mSetup, &mPacket) == 0) {
                return false;
            }
            ++mHeadersRead;
        } else if (result < 0) {
            return false;
        } else {
            if (!NextPage()) {
                return false;
            }
            if (ogg_page_serialno(&mPage) == mStream.serialno) {
                ogg_stream_pagein(&mStream, &mPage);
            }
        }
    }
    return true;
}

// The setup data is only needed to make the decoder, so it is freed straight away and nulled for
// Release. Frame duration is the inverse rate, e.g. 1001/30000 is about 0.0334 s; playback starts
// at the highest post-processing level.
void TVideoWindow::SetUpDecoder() {
    mDecoder = th_decode_alloc(&mInfo, mSetup);
    th_setup_free(mSetup);
    mSetup = nullptr;
    if (mDecoder == nullptr) {
        TLogFile::Get()->Printf("TVideoWindow : decoder refused %s", mFileName.c_str());
        mPlaying = false;
        return;
    }
    ++gLiveDecoders;
    mFrameDuration = static_cast<float>(mInfo.fps_denominator) / static_cast<float>(mInfo.fps_numerator);
    mLevel = kMaxLevel;
    SetDecoderLevel();
}

// The shifts map picture columns and rows to chroma samples: with 4:2:0, column 101 reads chroma
// column 50. The picture rectangle is summed in 64 bits so large offsets cannot wrap past the
// frame test.
bool TVideoWindow::CheckFormat() {
    const char* name = mFileName.c_str();
    switch (mInfo.pixel_fmt) {
    case TH_PF_420:
        mChromaShiftX = mChromaShiftY = 1;
        break;
    case TH_PF_422:
        mChromaShiftX = 1;
        mChromaShiftY = 0;
        break;
    case TH_PF_444:
        mChromaShiftX = mChromaShiftY = 0;
        break;
    default:
        TLogFile::Get()->Printf("TVideoWindow : unsupported pixel format %d in %s", static_cast<int>(mInfo.pixel_fmt),
                                name);
        return false;
    }
    if (mInfo.fps_numerator == 0 || mInfo.fps_denominator == 0) {
        TLogFile::Get()->Printf("TVideoWindow : no frame rate in %s", name);
        return false;
    }
    const uint64_t framePixels = static_cast<uint64_t>(mInfo.frame_width) * mInfo.frame_height;
    if (mInfo.pic_width == 0 || mInfo.pic_height == 0 || framePixels > kMaxPixels ||
        mInfo.pic_x + static_cast<uint64_t>(mInfo.pic_width) > mInfo.frame_width ||
        mInfo.pic_y + static_cast<uint64_t>(mInfo.pic_height) > mInfo.frame_height) {
        TLogFile::Get()->Printf("TVideoWindow : picture %ux%u of frame %ux%u refused in %s", mInfo.pic_width,
                                mInfo.pic_height, mInfo.frame_width, mInfo.frame_height, name);
        return false;
    }
    return true;
}

// The level is copied to a local because th_decode_ctl takes a pointer and a size.
void TVideoWindow::SetDecoderLevel() {
    if (mDecoder != nullptr) {
        int level = mLevel;
        th_decode_ctl(mDecoder, TH_DECCTL_SET_PPLEVEL, &level, sizeof(level));
    }
}

// Drains the current page's packets before fetching more pages; any false return also stops
// playing, so callers need not clear mPlaying themselves.
bool TVideoWindow::NextPacket() {
    while (mHasStream) {
        const int result = ogg_stream_packetout(&mStream, &mPacket);
        if (result == 1) {
            return true;
        }
        if (result < 0 || !NextPage()) {
            break;
        }
        if (ogg_page_serialno(&mPage) == mStream.serialno) {
            ogg_stream_pagein(&mStream, &mPage);
        }
    }
    mPlaying = false;
    return false;
}

// Passes are counted and the listener told before the limit test, so the last pass is reported
// too; with mPassLimit 1 the first end of data makes mPasses 1 and stops. Times are zeroed so
// Advance compares the new pass against its own start.
bool TVideoWindow::NextPacketLooping() {
    if (NextPacket()) {
        return true;
    }
    ++mPasses;
    const int framesInPass = mFramesThisPass;
    mFramesThisPass = 0;
    if (mListener != nullptr) {
        mListener->OnLoopFinished(mPasses);
    }
    if (mPassLimit != -1 && mPasses >= mPassLimit) {
        mPlaying = false;
        return false;
    }
    // A pass without a single frame would start over for ever inside one Advance.
    if (framesInPass == 0) {
        TLogFile::Get()->Printf("TVideoWindow : no frame in a pass of %s", mFileName.c_str());
        mPlaying = false;
        return false;
    }
    mReadPosition = 0;
    mLastFrameTime = 0;
    mTargetTime = 0;
    mRestarted = true;
    // The new pass is read as a fresh stream, so its pages are not taken for a hole after the old ones,
    // and the decoder counts its frames from the first again.
    ogg_sync_reset(&mSync);
    ogg_stream_reset(&mStream);
    ogg_int64_t start = 0;
    th_decode_ctl(mDecoder, TH_DECCTL_SET_GRANPOS, &start, sizeof(start));
    if (!NextPacket()) {
        return false;
    }
    mPlaying = true;
    return true;
}

// A pending level change is applied before each packet and only within 0..kMaxLevel. Each frame
// decoded while still behind the target asks for one level less on the next packet, so catching up
// costs less.
bool TVideoWindow::Advance(float targetSeconds) {
    if (!mPlaying) {
        return false;
    }
    mTargetTime = targetSeconds;
    while (NextPacketLooping()) {
        if (mPendingLevel != 0) {
            const int level = mLevel + mPendingLevel;
            if (level >= 0 && level <= kMaxLevel) {
                mLevel = level;
                SetDecoderLevel();
            }
            mPendingLevel = 0;
        }
        // Setting the decoder's granule position from the packet keeps th_granule_time in step
        // with the page's own count.
        if (mPacket.granulepos >= 0) {
            th_decode_ctl(mDecoder, TH_DECCTL_SET_GRANPOS, &mPacket.granulepos, sizeof(mPacket.granulepos));
        }
        ogg_int64_t granule = -1;
        // Any nonzero result, a duplicate frame included, gives no new picture, so the frame
        // counters and time are left alone.
        if (th_decode_packetin(mDecoder, &mPacket, &granule) != 0) {
            continue;
        }
        mFrameDecoded = true;
        ++mDecodedFrames;
        ++mFramesThisPass;
        // A negative granule gives -1, which no target reaches, so decoding goes on to the next
        // packet.
        mLastFrameTime = granule >= 0 ? static_cast<float>(th_granule_time(mDecoder, granule)) : -1.0f;
        // The target is the field: a pass that began inside this call compares with its own start.
        if (mTargetTime <= mLastFrameTime) {
            break;
        }
        if (mLevel > 0) {
            mPendingLevel = -1;
        }
    }
    // Ahead by more than a frame: spend more on post-processing; less than a frame ahead: spend less.
    const float lead = mLastFrameTime - mTargetTime;
    if (lead > mFrameDuration) {
        if (mLevel < kMaxLevel) {
            mPendingLevel = 1;
        }
    } else if (lead < mFrameDuration && mLevel > 0) {
        mPendingLevel = -1;
    }
    return true;
}

uint32_t TVideoWindow::GetFrameWidth() const {
    // In alpha mode the left half holds colour and the right half alpha, so a 640-pixel picture is
    // 320 wide.
    return mAlphaMode ? mInfo.pic_width / 2 : mInfo.pic_width;
}

// Besides the luma bounds, the last picture column and row must fall inside the chroma planes:
// 4:2:0, pic_x 0 and width 640 need (639 >> 1) = 319 below chroma width 320. The two chroma planes
// must match, so plane 1's check also covers plane 2.
bool TVideoWindow::GetPlanes(th_ycbcr_buffer planes) const {
    if (mDecoder == nullptr || !mFrameDecoded || th_decode_ycbcr_out(mDecoder, planes) != 0) {
        return false;
    }
    const uint64_t right = static_cast<uint64_t>(mInfo.pic_x) + mInfo.pic_width;
    const uint64_t bottom = static_cast<uint64_t>(mInfo.pic_y) + mInfo.pic_height;
    return planes[0].data != nullptr && planes[1].data != nullptr && planes[2].data != nullptr &&
           right <= static_cast<uint64_t>(planes[0].width) && bottom <= static_cast<uint64_t>(planes[0].height) &&
           ((right - 1) >> mChromaShiftX) < static_cast<uint64_t>(planes[1].width) &&
           ((bottom - 1) >> mChromaShiftY) < static_cast<uint64_t>(planes[1].height) &&
           planes[1].width == planes[2].width && planes[1].height == planes[2].height;
}

void TVideoWindow::ResizeAlphaMap(int value) {
    // Sized by GetFrameWidth, which is why the writers set mAlphaMode before calling this.
    mAlphaMap.assign(mInfo.pic_height, std::vector<int32_t>(GetFrameWidth(), value));
}

namespace {

// Reads the planes at picture coordinates: the picture offset and the chroma subsampling applied.
struct TPlaneReader {
    const th_img_plane* planes;
    uint32_t picX;
    uint32_t picY;
    int shiftX;
    int shiftY;

    // Rows are stepped by the plane's stride in a signed type, so the picture offset is added
    // before indexing.
    int Luma(uint32_t col, uint32_t row) const {
        return planes[0].data[static_cast<ptrdiff_t>(picY + row) * planes[0].stride + (picX + col)];
    }
    // The shift applies to the picture-absolute column: 4:2:0 with picX 2 and col 5 reads chroma
    // column 7 >> 1 = 3.
    int Chroma(int plane, uint32_t col, uint32_t row) const { return ChromaColumn(plane, (picX + col) >> shiftX, row); }
    // A chroma sample by its own column.
    int ChromaColumn(int plane, uint32_t chromaCol, uint32_t row) const {
        const th_img_plane& p = planes[plane];
        return p.data[static_cast<ptrdiff_t>((picY + row) >> shiftY) * p.stride + chromaCol];
    }
};

} // namespace

// mAlphaMode is cleared first so GetFrameWidth gives the full picture width. When there is no
// texture, no frame or no lock, the texture and mFrameWritten stay as they were.
void TVideoWindow::WriteFrameOpaque(const TTextureHandle& texture, bool fillAlphaMap) {
    mAlphaMode = false;
    mAlphaVisible = false;
    th_ycbcr_buffer planes;
    uint32_t* pixels = nullptr;
    int pitch = 0;
    if (!texture || !GetPlanes(planes) || !texture->Lock(pixels, pitch)) {
        return;
    }
    const TPlaneReader reader{planes, mInfo.pic_x, mInfo.pic_y, mChromaShiftX, mChromaShiftY};
    // Never past the texture, whatever size it was made with.
    const uint32_t width = std::min<uint32_t>(GetFrameWidth(), static_cast<uint32_t>(std::max(0, texture->GetWidth())));
    const uint32_t height =
        std::min<uint32_t>(mInfo.pic_height, static_cast<uint32_t>(std::max(0, texture->GetHeight())));
    for (uint32_t row = 0; row < height; ++row) {
        // Pitch is counted in 32-bit pixels, since it steps a uint32_t pointer.
        uint32_t* line = pixels + static_cast<ptrdiff_t>(row) * pitch;
        for (uint32_t col = 0; col < width; ++col) {
            const TRgb rgb =
                ConvertYCbCr(reader.Luma(col, row), reader.Chroma(1, col, row), reader.Chroma(2, col, row));
            // Opaque ARGB: red 1, green 2, blue 3 become 0xFF010203.
            line[col] = 0xFF000000u | static_cast<uint32_t>(rgb.r) << 16 | static_cast<uint32_t>(rgb.g) << 8 | rgb.b;
        }
    }
    if (fillAlphaMap) {
        ResizeAlphaMap(255);
    }
    texture->Unlock();
    mFrameWritten = true;
}

// The alpha map starts at 0 here, and mAlphaVisible can only turn true when a mask is set.
void TVideoWindow::WriteFrameWithAlpha(const TTextureHandle& texture, bool fillAlphaMap) {
    mAlphaMode = true;
    mAlphaVisible = false;
    th_ycbcr_buffer planes;
    uint32_t* pixels = nullptr;
    int pitch = 0;
    if (!texture || !GetPlanes(planes) || !texture->Lock(pixels, pitch)) {
        return;
    }
    const TPlaneReader reader{planes, mInfo.pic_x, mInfo.pic_y, mChromaShiftX, mChromaShiftY};
    const uint32_t frameWidth = GetFrameWidth();
    const uint32_t width = std::min<uint32_t>(frameWidth, static_cast<uint32_t>(std::max(0, texture->GetWidth())));
    const uint32_t height =
        std::min<uint32_t>(mInfo.pic_height, static_cast<uint32_t>(std::max(0, texture->GetHeight())));
    if (fillAlphaMap) {
        ResizeAlphaMap(0);
    }
    const TTexture* mask = mMask.Get();
    const int maskWidth = mask != nullptr ? mask->GetWidth() : 0;
    const int maskHeight = mask != nullptr ? mask->GetHeight() : 0;
    for (uint32_t row = 0; row < height; ++row) {
        uint32_t* line = pixels + static_cast<ptrdiff_t>(row) * pitch;
        for (uint32_t col = 0; col < width; ++col) {
            const TRgb rgb =
                ConvertYCbCr(reader.Luma(col, row), reader.Chroma(1, col, row), reader.Chroma(2, col, row));
            // The alpha is the red of the right-half pixel: its luma, and the Cr of the colour pixel's column
            // moved on by half the frame width in chroma columns.
            const uint32_t alphaChroma = ((mInfo.pic_x + col) >> mChromaShiftX) + (frameWidth >> mChromaShiftX);
            // With 4:2:0, pic_x 0 and frameWidth 320, column 10 reads luma column 330 and chroma
            // column 5 + 160 = 165; red uses no Cb, so the 128 passed changes nothing.
            int alpha =
                ConvertYCbCr(reader.Luma(col + frameWidth, row), 128, reader.ChromaColumn(2, alphaChroma, row)).r;
            // Outside the mask the pixel is hidden; inside, the mask's alpha cuts it, e.g. alpha
            // 200 under mask alpha 51 becomes 200 * 204 / 255 = 160, and mask alpha 255 gives 0.
            if (mask != nullptr) {
                const int u = static_cast<int>(col) + mMaskOffsetX, v = static_cast<int>(row) + mMaskOffsetY;
                if (u < 0 || v < 0 || u >= maskWidth || v >= maskHeight) {
                    alpha = 0;
                } else {
                    alpha = static_cast<int>(static_cast<float>(alpha) *
                                             static_cast<float>(255 - mask->GetAlphaAt(u, v)) / 255.0f);
                }
                if (alpha > 0) {
                    mAlphaVisible = true;
                }
            }
            line[col] = static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(rgb.r) << 16 |
                        static_cast<uint32_t>(rgb.g) << 8 | rgb.b;
            if (fillAlphaMap) {
                mAlphaMap[row][col] = alpha;
            }
        }
    }
    texture->Unlock();
    mFrameWritten = true;
}

// Each row's own length is checked, so a map never filled, or one of another size, reads as 0.
int TVideoWindow::AlphaAt(int col, int row) const {
    if (row < 0 || col < 0 || static_cast<size_t>(row) >= mAlphaMap.size() ||
        static_cast<size_t>(col) >= mAlphaMap[static_cast<size_t>(row)].size()) {
        return 0;
    }
    return mAlphaMap[static_cast<size_t>(row)][static_cast<size_t>(col)];
}
