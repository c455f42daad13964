/*
 * Sits between the window and the game: input passes the inspector first, then the recorder, and
 * after each frame the recording, the reloader and the inspector take their turn in that order.
 * selectOnLoad_ holds a path still to be selected, set by the constructor or a reload and tried
 * again after each frame. The window, engine and recorder are only borrowed and must outlive this
 * object.
 */
#include "app/LevelTools.h"

#include "host/core/Engine.h"
#include "host/render/Renderer.h"
#include "host/render/Window.h"

namespace st {

LevelTools::LevelTools(Engine& engine, Window* window, LevelToolsOptions options)
    : engine_(engine), window_(window), options_(std::move(options)) {
  if (window_ || options_.inspect) inspector_ = std::make_unique<Inspector>(engine_);
  if (options_.watch) reloader_ = std::make_unique<SceneReloader>(engine_);
  if (options_.inspect) {
    inspector_->SetOpen(true);
    selectOnLoad_ = *options_.inspect;
    if (SceneObject* object = engine_.FindByPath(selectOnLoad_)) {
      inspector_->model().Select(object);
      selectOnLoad_.clear();
    } else {
      engine_.log().Write("Inspector: no object \"" + selectOnLoad_ + "\" in " + engine_.sceneName() +
                          "; it is selected when it appears");
    }
  }
  if (inspector_ && options_.recorder)
    inspector_->onEdit = [recorder = options_.recorder](const InspectorEdit& edit) {
      recorder->AddSet(edit.path, edit.value);
    };
  if (!window_) return;
  window_->SetListener([this](const FedInput& fed) {
    // What Take turns down stops here and is not recorded.
    if (inspector_ && !inspector_->Take(fed)) return false;
    if (options_.recorder) options_.recorder->Add(fed);
    return true;
  });
}

LevelTools::~LevelTools() {
  // The listener holds this, so it has to go before the object does.
  if (window_) window_->SetListener({});
}

Result<void> LevelTools::FrameRan() {
  Result<void> recorded;
  if (options_.recorder) recorded = options_.recorder->FrameRan(engine_.screenSize());
  if (reloader_) {
    // The selected object comes back from the reloaded file by its path.
    const uint64_t reloads = reloader_->reloads();
    // The path is copied before the reloader runs; the pointer is not used after that.
    SceneObject* selected = inspector_ ? inspector_->model().selected() : nullptr;
    const std::string path = selected ? selected->path() : std::string();
    reloader_->FrameRan();
    if (reloader_->reloads() != reloads) {
      if (!path.empty()) selectOnLoad_ = path;
      reloaded_ = "Reloaded " + engine_.sceneName();
      // Counted down from this same call on: the notice shows for 119 frames and is cleared in the
      // 120th, later if an error holds up the count.
      reloadedFrames_ = kReloadedFrames;
    }
  }
  if (inspector_) {
    if (!selectOnLoad_.empty())
      if (SceneObject* object = engine_.FindByPath(selectOnLoad_)) {
        inspector_->model().Select(object);
        selectOnLoad_.clear();
      }
    if (reloader_ && !reloader_->error().empty()) inspector_->SetNotice(reloader_->error());
    else if (reloadedFrames_ > 0 && --reloadedFrames_ > 0) inspector_->SetNotice(reloaded_, false);
    else if (!inspector_->notice().empty()) inspector_->SetNotice({});
    inspector_->FrameRan();
    if (window_) window_->SetCursorFree(inspector_->open());
  }
  return recorded;
}

void LevelTools::Draw(Renderer& renderer) {
  if (inspector_) renderer.DrawOverlay(inspector_->drawList());
}

}  // namespace st
