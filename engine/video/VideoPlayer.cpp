#include "engine/video/VideoPlayer.h"

#include <cmath>

#include "engine/core/AssetFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Frame times add up in steps of a float; a hair of tolerance so that a video of 0.5 s ends after
// exactly 0.5 s of frames.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& t) {
    t.Field("clip", &VideoPlayer::clip);
    t.Field("playOnAwake", &VideoPlayer::playOnAwake);
    t.Field("isLooping", &VideoPlayer::isLooping);
    t.Message("Play", &VideoPlayer::Play);
    t.Message("Pause", &VideoPlayer::Pause);
    t.Message("Stop", &VideoPlayer::Stop);
}

VideoPlayer::VideoPlayer() {
    raycastTarget = false;  // a picture to watch, not to press
}

double VideoPlayer::Length() const {
    return decoder_ ? decoder_->Info().Length() : 0.0;
}

bool VideoPlayer::EnsureOpen() {
    if (openedClip_ == clip && (decoder_ || failed_)) return !failed_;
    decoder_.reset();
    frame_ = {};
    failed_ = false;
    rewindDue_ = false;
    openedClip_ = clip;
    std::string error;
    if (auto bytes = ReadAssetFile(GetWorld().ContentRoot(), clip, "video", error))
        decoder_ = VideoDecoder::Open(std::move(*bytes), error);
    if (!decoder_) {
        failed_ = true;
        LogError("[Video] {}: {}", clip.empty() ? "(no clip)" : clip, error);
    }
    return !failed_;
}

void VideoPlayer::Play() {
    if (state_ == State::Playing) return;
    if (!EnsureOpen()) {
        // Ends at once, but tells it at the next update, so a subscriber made this frame hears it.
        state_ = State::Stopped;
        endDue_ = true;
        return;
    }
    if (state_ == State::Stopped) {
        time_ = 0.0;
        if (rewindDue_) {
            std::string error;
            if (!decoder_->Rewind(error)) return Fail(error);
            rewindDue_ = false;
            ForgetPicture();
        }
        if (!DecodeUpTo(0)) return;
    }
    state_ = State::Playing;
}

void VideoPlayer::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void VideoPlayer::Stop() {
    state_ = State::Stopped;
    time_ = 0.0;
    endDue_ = false;
    if (decoder_ && decoder_->FrameIndex() >= 0) rewindDue_ = true;
}

void VideoPlayer::OnEnable() {
    if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::OnUpdate() {
    if (state_ == State::Playing) Advance(GetWorld().GetTime().UnscaledDeltaTime());
    if (endDue_) {
        endDue_ = false;
        auto listeners = listeners_;  // a listener may remove itself
        for (auto& [id, listener] : listeners) listener();
    }
}

void VideoPlayer::OnDestroy() {
    ReleasePicture();
}

void VideoPlayer::Advance(double seconds) {
    const VideoInfo& info = decoder_->Info();
    const double length = info.Length();
    time_ += seconds;
    if (time_ + kTimeTolerance >= length) {
        if (!isLooping) {
            // The last picture stays up once the video has ended.
            time_ = length;
            if (DecodeUpTo(info.frameCount - 1)) End();
            return;
        }
        time_ = std::fmod(time_ + kTimeTolerance, length);
        std::string error;
        if (!decoder_->Rewind(error)) return Fail(error);
        ForgetPicture();
    }
    // The last frame whose time has come; the ones before it are decoded but never shown.
    auto target = static_cast<int64_t>(std::floor((time_ + kTimeTolerance) * info.framesPerSecond));
    DecodeUpTo(std::min(target, info.frameCount - 1));
}

bool VideoPlayer::DecodeUpTo(int64_t frame) {
    std::string error;
    while (decoder_->FrameIndex() < frame) {
        if (decoder_->DecodeNext(error)) continue;
        // The scan promised this many frames; fewer means the data is bad.
        Fail(error.empty() ? "the video ends before its last frame" : error);
        return false;
    }
    return true;
}

void VideoPlayer::Fail(const std::string& why) {
    LogError("[Video] {}: {}", clip, why);
    decoder_.reset();
    failed_ = true;
    frame_ = {};
    End();
}

void VideoPlayer::End() {
    state_ = State::Stopped;
    rewindDue_ = decoder_ != nullptr;
    endDue_ = true;
}

int VideoPlayer::AddEndListener(std::function<void()> listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void VideoPlayer::RemoveEndListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

const VideoPlayer::Frame* VideoPlayer::CurrentFrame() {
    if (!decoder_ || decoder_->FrameIndex() < 0) return frame_.index >= 0 ? &frame_ : nullptr;
    if (frame_.index != decoder_->FrameIndex()) {
        const VideoInfo& info = decoder_->Info();
        YCbCrPicture picture = decoder_->Picture();
        if (!picture.planes[0].data) return nullptr;
        frame_.width = info.width;
        frame_.height = info.height;
        frame_.rgba.resize(static_cast<size_t>(info.width) * info.height * 4);
        ConvertToRgba(picture, frame_.rgba.data());
        frame_.index = decoder_->FrameIndex();
    }
    return &frame_;
}

// Frame numbers start again after a rewind: what was converted or uploaded is no longer current.
void VideoPlayer::ForgetPicture() {
    frame_.index = -1;
    pictureFrame_ = -1;
}

void VideoPlayer::ReleasePicture() {
    if (pictureId_ < 0) return;
    // The interface's sprites go with its system; only give the picture back while it is there.
    if (UiSystem* ui = UiSystem::Of(GetWorld()); ui && &ui->Sprites() == pictures_)
        pictures_->ReleasePicture(pictureId_);
    pictureId_ = -1;
    pictures_ = nullptr;
    pictureFrame_ = -1;
}

void VideoPlayer::BuildMesh(const UiBuildContext& context, const RectTransform& rectTransform) {
    glm::vec4 drawColor = DrawColor();
    if (drawColor.a <= 0.0f) return;
    UiRect r = rectTransform.Rect().Scaled(context.canvasScale);
    glm::vec2 size = r.Size();
    if (size.x <= 0 || size.y <= 0) return;

    // The picture's box inside the rect: as large as fits with the video's shape.
    glm::vec2 box = size;
    if (const VideoInfo* info = Info()) {
        float aspect = static_cast<float>(info->DisplayAspect());
        if (size.x / size.y > aspect)
            box.x = size.y * aspect;
        else
            box.y = size.x / aspect;
    }
    glm::vec2 p0 = r.min + (size - box) * 0.5f, p1 = p0 + box;
    const glm::vec4 black{0.0f, 0.0f, 0.0f, drawColor.a};
    context.mesh.SetTexture({});
    if (p0.x > r.min.x) {
        context.mesh.Quad(r.min, {p0.x, r.max.y}, {0, 0}, {1, 1}, black);
        context.mesh.Quad({p1.x, r.min.y}, r.max, {0, 0}, {1, 1}, black);
    } else if (p0.y > r.min.y) {
        context.mesh.Quad(r.min, {r.max.x, p0.y}, {0, 0}, {1, 1}, black);
        context.mesh.Quad({r.min.x, p1.y}, r.max, {0, 0}, {1, 1}, black);
    }

    const Frame* frame = CurrentFrame();
    if (!frame) {
        context.mesh.Quad(p0, p1, {0, 0}, {1, 1}, black);
        return;
    }
    if (pictures_ != &context.sprites) {
        ReleasePicture();
        pictures_ = &context.sprites;
        pictureId_ = pictures_->CreatePicture();
    }
    if (pictureFrame_ != frame->index) {
        pictures_->SetPixels(pictureId_, frame->width, frame->height, frame->rgba.data());
        pictureFrame_ = frame->index;
    }
    context.mesh.SetTexture({UiTextureKind::Sprite, pictureId_});
    // Rows are stored top first.
    context.mesh.Quad(p0, p1, {0, 1}, {1, 0}, drawColor);
}

}  // namespace engine
