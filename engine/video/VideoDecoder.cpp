/*
 * Turns an Ogg file held in memory into Theora frames, one packet at a time. Pages are cut from
 * the bytes by a reader, those of the chosen video stream are queued in an Ogg stream state, and
 * the packets taken from it go to the Theora decoder. Opening runs Start, which reads the headers
 * and leaves the stream just before the first frame, then Scan, which walks the file separately to
 * check it and count frames. DecodeNext carries on from where Start stopped, and Rewind gets back
 * there by running Start again.
 */
#include "engine/video/VideoDecoder.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// End and Damaged both stop a caller, but in DecodeNext only Damaged sets an error; End there is
// the normal finish.
enum class PageResult { Page, End, Damaged };

// Feeds the file's bytes to an Ogg sync state a chunk at a time and hands out whole pages.
class PageReader {
  public:
    explicit PageReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) { ogg_sync_init(&sync_); }
    ~PageReader() { ogg_sync_clear(&sync_); }
    PageReader(const PageReader&) = delete;
    PageReader& operator=(const PageReader&) = delete;

    // Asks libogg for a page first and feeds more bytes only when it has none, so buffered pages
    // all come out before End. A 40000-byte file goes in as 16384, 16384 and 7232 bytes. The page
    // points into the sync buffer, so it must be used before the next call.
    PageResult Next(ogg_page& page) {
        for (;;) {
            int r = ogg_sync_pageout(&sync_, &page);
            if (r == 1) return PageResult::Page;
            // Bytes skipped to find a page: a bad checksum, or not Ogg at all.
            if (r < 0) return PageResult::Damaged;
            if (position_ == bytes_.size()) return PageResult::End;
            size_t chunk = std::min<size_t>(16384, bytes_.size() - position_);
            char* buffer = ogg_sync_buffer(&sync_, static_cast<long>(chunk));
            std::memcpy(buffer, bytes_.data() + position_, chunk);
            ogg_sync_wrote(&sync_, static_cast<long>(chunk));
            position_ += chunk;
        }
    }
    // Bytes read but not part of a whole page: the file ends inside one.
    bool HasPartialPage() const { return sync_.fill > sync_.returned; }

  private:
    // A reference, not a copy: the vector must outlive the reader and stay unchanged while it
    // reads.
    const std::vector<uint8_t>& bytes_;
    size_t position_ = 0;
    ogg_sync_state sync_;
};

}  // namespace

struct VideoDecoder::State {
    explicit State(const std::vector<uint8_t>& bytes) : pages(bytes) {
        th_info_init(&info);
        th_comment_init(&comment);
    }
    ~State() {
        if (decoder) th_decode_free(decoder);
        if (setup) th_setup_free(setup);
        // The stream state is uninitialised until a Theora stream is found, so clearing it without
        // this check would free garbage pointers.
        if (haveStream) ogg_stream_clear(&stream);
        th_comment_clear(&comment);
        th_info_clear(&info);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    PageReader pages;
    ogg_stream_state stream;
    bool haveStream = false;
    int serial = 0;
    th_info info;
    th_comment comment;
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
};

VideoDecoder::VideoDecoder(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(std::vector<uint8_t> bytes, std::string& error) {
    error.clear();
    if (bytes.empty()) {
        error = "the file is empty";
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<VideoDecoder> video(new VideoDecoder(std::move(bytes)));
    // Start must come first, since Scan picks out the video's pages by the serial number it finds.
    if (!video->Start(error) || !video->Scan(error)) return nullptr;
    return video;
}

// Reads up to the Theora headers and makes the decoder.
bool VideoDecoder::Start(std::string& error) {
    state_ = std::make_unique<State>(bytes_);
    frame_ = -1;
    State& s = *state_;
    int headers = 0;
    bool anyPage = false;
    ogg_page page;
    while (headers < 3) {
        PageResult r = s.pages.Next(page);
        if (r != PageResult::Page) {
            // When no page was ever read, the leading mark tells a damaged Ogg file from one of
            // another kind.
            const bool oggMark = bytes_.size() >= 4 && std::memcmp(bytes_.data(), "OggS", 4) == 0;
            if (!anyPage && !oggMark)
                error = "not an Ogg file";
            else if (r == PageResult::Damaged)
                error = "damaged Ogg data in the headers";
            else if (!s.haveStream)
                error = "no Theora video stream in the file";
            else
                error = "the Theora headers are incomplete";
            return false;
        }
        anyPage = true;
        if (ogg_page_bos(&page)) {
            // Only the first Theora stream is played; streams that begin after it are passed over.
            if (s.haveStream) continue;
            // The first packet of a stream says what it holds; anything but Theora is skipped.
            ogg_stream_state probe;
            ogg_stream_init(&probe, ogg_page_serialno(&page));
            ogg_packet packet;
            if (ogg_stream_pagein(&probe, &page) == 0 && ogg_stream_packetout(&probe, &packet) == 1 &&
                th_decode_headerin(&s.info, &s.comment, &s.setup, &packet) > 0) {
                s.stream = probe;  // its buffers go with it; `probe` is not cleared
                s.haveStream = true;
                s.serial = ogg_page_serialno(&page);
                headers = 1;
            } else {
                ogg_stream_clear(&probe);
            }
            continue;
        }
        if (!s.haveStream || ogg_page_serialno(&page) != s.serial) continue;
        ogg_stream_pagein(&s.stream, &page);
        ogg_packet packet;
        // Stops at the third header even if the page holds more packets; those stay queued as the
        // first frames for DecodeNext. A result of 0 from th_decode_headerin means frame data came
        // too early, which is refused as well.
        while (headers < 3) {
            int got = ogg_stream_packetout(&s.stream, &packet);
            if (got == 0) break;
            if (got < 0 || th_decode_headerin(&s.info, &s.comment, &s.setup, &packet) <= 0) {
                error = "damaged Theora headers";
                return false;
            }
            ++headers;
        }
    }

    const th_info& ti = s.info;
    // The coded frame is made of whole 16-pixel blocks, so it may be larger than the picture: one
    // 4096 wide starting at x = 8 needs 4112.
    if (ti.pic_width == 0 || ti.pic_height == 0 || ti.pic_width > kMaxSide || ti.pic_height > kMaxSide ||
        ti.frame_width > kMaxSide + 16 || ti.frame_height > kMaxSide + 16) {
        error = "unsupported picture size";
        return false;
    }
    if (ti.pic_x + ti.pic_width > ti.frame_width || ti.pic_y + ti.pic_height > ti.frame_height) {
        error = "the picture lies outside the coded frame";
        return false;
    }
    if (ti.fps_numerator == 0 || ti.fps_denominator == 0) {
        error = "no frame rate in the Theora headers";
        return false;
    }
    if (ti.pixel_fmt != TH_PF_420 && ti.pixel_fmt != TH_PF_422 && ti.pixel_fmt != TH_PF_444) {
        error = "unsupported Theora pixel format";
        return false;
    }
    s.decoder = th_decode_alloc(&s.info, s.setup);
    if (!s.decoder) {
        error = "the Theora decoder refused the headers";
        return false;
    }
    info_.width = static_cast<int>(ti.pic_width);
    info_.height = static_cast<int>(ti.pic_height);
    // The rate is a fraction: 30000 over 1001 gives about 29.97.
    info_.framesPerSecond = static_cast<double>(ti.fps_numerator) / ti.fps_denominator;
    // A zero in either part means the file leaves the aspect unspecified, so pixels are taken as
    // square.
    info_.pixelAspect = ti.aspect_numerator > 0 && ti.aspect_denominator > 0
                            ? static_cast<double>(ti.aspect_numerator) / ti.aspect_denominator
                            : 1.0;
    // Shifts halve the chroma size: 4:2:0 gives 1 and 1, 4:2:2 gives 1 and 0, 4:4:4 gives 0 and 0.
    info_.chromaShiftX = ti.pixel_fmt == TH_PF_444 ? 0 : 1;
    info_.chromaShiftY = ti.pixel_fmt == TH_PF_420 ? 1 : 0;
    return true;
}

// Walks every page once: checksums (the sync layer refuses bad ones), the video stream's page
// sequence and end-of-stream mark, and its packets: one a frame after the three headers.
bool VideoDecoder::Scan(std::string& error) {
    // A reader and stream of its own, so the playback position in state_ stays just after the
    // headers.
    PageReader pages(bytes_);
    ogg_stream_state stream;
    ogg_stream_init(&stream, state_->serial);
    ogg_page page;
    ogg_packet packet;
    int64_t packets = 0;
    long expectedPage = 0;
    bool ended = false;
    for (;;) {
        PageResult r = pages.Next(page);
        if (r == PageResult::Damaged) error = "damaged Ogg data";
        if (r != PageResult::Page) break;
        if (ogg_page_serialno(&page) != state_->serial) continue;
        // Page numbers run from 0 within a stream, so a gap or a repeat shows up as a mismatch.
        if (ogg_page_pageno(&page) != expectedPage++) {
            error = "pages of the video are missing";
            break;
        }
        ogg_stream_pagein(&stream, &page);
        int got;
        while ((got = ogg_stream_packetout(&stream, &packet)) == 1) ++packets;
        if (got < 0) {
            error = "video data is missing";
            break;
        }
        if (ogg_page_eos(&page)) ended = true;
    }
    ogg_stream_clear(&stream);
    if (!error.empty()) return false;
    // A cut inside a page leaves a partial page; a cut exactly between pages leaves none, but then
    // the end-of-stream mark was never seen.
    if (pages.HasPartialPage() || !ended) {
        error = "the file is cut short";
        return false;
    }
    // The three headers were counted too: 303 packets make 300 frames.
    info_.frameCount = packets - 3;
    if (info_.frameCount <= 0) {
        error = "the video has no frames";
        return false;
    }
    return true;
}

// Takes a queued packet if there is one and reads further pages only when the queue runs dry, as a
// page can hold several packets and a packet can span pages.
bool VideoDecoder::DecodeNext(std::string& error) {
    error.clear();
    State& s = *state_;
    if (!s.decoder) return false;
    ogg_packet packet;
    for (;;) {
        int got = ogg_stream_packetout(&s.stream, &packet);
        if (got == 1) {
            int r = th_decode_packetin(s.decoder, &packet, nullptr);
            // TH_DUPFRAME means the packet repeats the previous picture; it still counts as a
            // frame, which keeps the numbering in step with frameCount.
            if (r != 0 && r != TH_DUPFRAME) {
                error = "a damaged frame";
                return false;
            }
            // Frames are numbered by their place in the file, as the scan counted them.
            ++frame_;
            return true;
        }
        if (got < 0) {
            error = "video data is missing";
            return false;
        }
        ogg_page page;
        PageResult r = s.pages.Next(page);
        if (r == PageResult::End) return false;
        if (r == PageResult::Damaged) {
            error = "damaged Ogg data";
            return false;
        }
        if (ogg_page_serialno(&page) == s.serial) ogg_stream_pagein(&s.stream, &page);
    }
}

// Returns a default picture when nothing has been decoded. Otherwise the planes point into the
// decoder's own memory and cover the whole coded frame, with the visible part given by the offset
// and size.
YCbCrPicture VideoDecoder::Picture() {
    YCbCrPicture picture;
    if (!state_ || !state_->decoder || frame_ < 0) return picture;
    th_ycbcr_buffer buffer;
    if (th_decode_ycbcr_out(state_->decoder, buffer) != 0) return picture;
    for (int i = 0; i < 3; ++i)
        picture.planes[i] = {buffer[i].width, buffer[i].height, buffer[i].stride, buffer[i].data};
    picture.pictureX = static_cast<int>(state_->info.pic_x);
    picture.pictureY = static_cast<int>(state_->info.pic_y);
    picture.pictureWidth = info_.width;
    picture.pictureHeight = info_.height;
    picture.chromaShiftX = info_.chromaShiftX;
    picture.chromaShiftY = info_.chromaShiftY;
    return picture;
}

// Replaces the whole State, which frees the old decoder and the planes Picture handed out. The
// bytes were checked on opening, so they are not scanned again, and the saved info, frame count
// included, is put back even if Start fails.
bool VideoDecoder::Rewind(std::string& error) {
    VideoInfo info = info_;
    bool ok = Start(error);
    info_ = info;
    return ok;
}

}  // namespace engine
