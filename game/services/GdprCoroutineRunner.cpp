/*
 * Runs one consent web check over HTTP: StartCheck sends the request, and its answer goes to
 * Gdpr::CompleteWebCheck, as the body on success or the error text on failure, before the object
 * destroys itself.
 */
#include "game/services/GdprCoroutineRunner.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/platform/PlatformServices.h"
#include "game/services/Gdpr.h"

namespace game {

void GdprCoroutineRunner::StartCheck(std::string url) {
    running_ = true;
    engine::Ref<GdprCoroutineRunner> self = this;
    request_ = platform::Platform().Http().Get(
        url, Gdpr::kTimeoutSeconds, Gdpr::kMaxBodyBytes, [self](const platform::HttpAnswer& answer) {
            GdprCoroutineRunner* runner = self.Get();
            if (!runner || runner->IsDestroyed()) return;
            // Cleared before the destroy below, so OnDestroy does not cancel a request that has
            // already finished.
            runner->running_ = false;
            runner->request_ = 0;
            Gdpr::CompleteWebCheck(answer.Ok(), answer.Ok() ? answer.body : answer.error);
            runner->GetWorld().Destroy(&runner->GetObject());
        });
}

void GdprCoroutineRunner::OnDestroy() {
    if (running_) platform::Platform().Http().Cancel(request_);
    running_ = false;
}

}  // namespace game
