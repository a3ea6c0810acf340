#pragma once
// Plays an Ogg Theora video (a path in the content folder, e.g. "video/intro.ogv") in its object's
// rect on a canvas, drawn with the user interface in its draw order. The picture fills the rect
// with its shape kept; the bands left over are black.
//
//   {"type": "VideoPlayer", "clip": "video/intro.ogv", "playOnAwake": true, "isLooping": false}
//
// Playback runs on real (unscaled) frame time, so it goes on while the game is paused, at the
// video's own frame rate: a slow frame skips pictures, a fast one holds the current picture. Frames
// are decoded on the main thread as their time comes, and turned into pixels only when drawn or
// asked for, so headless runs play videos to their end at the right time without drawing them.
// A missing, damaged or cut-short file, or one without Theora video, is logged once and ends at
// once: whoever waits for the end is never left waiting.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

class SpriteCache;

class VideoPlayer : public Graphic {
    ENGINE_COMPONENT(VideoPlayer, Graphic)
  public:
    std::string clip;         ///< content path of the video file
    bool playOnAwake = true;  ///< starts from the beginning whenever the component is enabled
    bool isLooping = false;   ///< restarts at the end instead of ending

    VideoPlayer();

    void Play();  // from the start, or on from where Pause left it
    void Pause();
    void Stop();  // back to the start
    bool IsPlaying() const { return state_ == State::Playing; }
    double Time() const { return time_; }  // seconds into the video
    double Length() const;                 // seconds; 0 until the file is open, or when it cannot be
    // The open video, or null.
    const VideoInfo* Info() const { return decoder_ ? &decoder_->Info() : nullptr; }

    struct Frame {
        int width = 0, height = 0;
        int64_t index = -1;         // the video's frame number, from 0
        std::vector<uint8_t> rgba;  // rows top first
    };
    // The picture showing now, converted on first asking; null before anything was decoded.
    const Frame* CurrentFrame();

    // Called when the video reaches its end (never while it loops), or at once when it cannot play.
    int AddEndListener(std::function<void()> listener);
    void RemoveEndListener(int id);

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void BuildMesh(const UiBuildContext& context, const RectTransform& rect) override;

    static void Describe(TypeBuilder<VideoPlayer>& t);

  private:
    enum class State { Stopped, Playing, Paused };
    bool EnsureOpen();
    void Advance(double seconds);
    bool DecodeUpTo(int64_t frame);
    void Fail(const std::string& why);
    void End();
    void ForgetPicture();
    void ReleasePicture();

    std::unique_ptr<VideoDecoder> decoder_;
    std::string openedClip_;  // what decoder_ (or the failure) is for
    bool failed_ = false;
    State state_ = State::Stopped;
    bool endDue_ = false;     // the end is told at the next update, after everyone has subscribed
    bool rewindDue_ = false;  // the decoder is past the start
    double time_ = 0.0;
    Frame frame_;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListener_ = 1;
    SpriteCache* pictures_ = nullptr;  // where the picture is drawn from, once drawn
    int pictureId_ = -1;
    int64_t pictureFrame_ = -1;
};

}  // namespace engine
