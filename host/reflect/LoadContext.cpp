/*
 * Joins the open field steps into a path and raises load errors that leave that path behind.
 */
#include "host/reflect/LoadContext.h"

namespace st {

void LoadContext::Fail(const std::string& message) {
  // Saved before the throw, because unwinding destroys the FieldScopes, which pop their steps.
  failedField = FieldPath();
  throw LoadError(message);
}

std::string LoadContext::FieldPath() const {
  std::string path;
  for (const std::string& step : fieldPath) {
    if (!path.empty() && step.front() != '[') path += '.';
    path += step;
  }
  return path;
}

}  // namespace st
