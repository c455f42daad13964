/*
 * Finds fields and operations by exact name in a linear scan; the first match wins.
 */
#include "host/reflect/TypeInfo.h"

namespace st {

// The result points into the vector, so adding fields can invalidate it.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const FieldInfo& field : fields)
    if (field.name == fieldName) return &field;
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
  for (const OperationInfo& operation : operations)
    if (operation.name == operationName) return &operation;
  return nullptr;
}

}  // namespace st
