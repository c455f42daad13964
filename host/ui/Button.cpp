#include "host/ui/Button.h"

#include <algorithm>

#include "host/core/Engine.h"

namespace st {

void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  // A handler may add or remove listeners; the click runs the list as it was.
  const std::vector<OperationRef> handlers = onClick;
  for (const OperationRef& handler : handlers)
    if (!handler.Invoke())
      engine().log().Write("Button \"" + object().path() + "\": onClick could not call " +
                           handler.operation + " (its target is gone or has no such operation)");
}

void Button::AddListener(OperationRef listener) { onClick.push_back(std::move(listener)); }

void Button::RemoveListener(const OperationRef& listener) {
  std::erase_if(onClick, [&](const OperationRef& handler) {
    return handler.target == listener.target && handler.operation == listener.operation;
  });
}

}  // namespace st
