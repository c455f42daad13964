// AdUnitHandle: an SDK object's hold on its unit in the engine's ad sandbox; the unit goes when
// the handle does. Reads as empty once the sandbox is gone.
#pragma once

#include <string>
#include <utility>

#include "host/ads/SandboxAdNetwork.h"

namespace st::ads {

class AdUnitHandle {
 public:
  AdUnitHandle(Engine& engine, std::string network, AdFormat format, std::string unitId,
               AdUnitEvents events)
      : sandbox_(&SandboxAdNetwork::Of(engine)) {
    id_ = sandbox_->CreateUnit(std::move(network), format, std::move(unitId), std::move(events));
  }
  ~AdUnitHandle() {
    if (SandboxAdNetwork* sandbox = sandbox_.get()) sandbox->ReleaseUnit(id_);
  }
  AdUnitHandle(const AdUnitHandle&) = delete;
  AdUnitHandle& operator=(const AdUnitHandle&) = delete;

  SandboxAdNetwork* sandbox() const { return sandbox_.get(); }
  AdUnitId id() const { return id_; }
  void Load() const {
    if (SandboxAdNetwork* sandbox = sandbox_.get()) sandbox->Load(id_);
  }
  bool IsLoaded() const { return sandbox_ && sandbox_->IsLoaded(id_); }
  bool Show() const { return sandbox_ && sandbox_->Show(id_); }

 private:
  Ref<SandboxAdNetwork> sandbox_;
  AdUnitId id_ = 0;
};

}  // namespace st::ads
