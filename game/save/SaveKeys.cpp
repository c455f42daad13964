/*
 * Builds the texts of the store keys by joining a literal with decimal numbers, with no separator
 * between them. RecordKeys::Of picks the form: a save slot goes through the slot functions, while
 * the hand-off record uses its own literal and no slot number.
 */
#include "game/save/SaveKeys.h"

#include <cassert>

#include "host/core/SceneObject.h"

namespace savekeys {

std::string SlotKey(std::string_view literal, int slot) {
  assert(slot >= 0 && slot < kSlots && "a save slot is 0, 1 or 2");
  return std::string(literal) + std::to_string(slot);
}

// The index comes before the slot. Since a slot is one digit, "Item112" can only be element 11 of
// slot 2.
std::string SlotElementKey(std::string_view literal, int index, int slot) {
  assert(slot >= 0 && slot < kSlots && "a save slot is 0, 1 or 2");
  return std::string(literal) + std::to_string(index) + std::to_string(slot);
}

std::string HandOffElementKey(std::string_view literal, int index) {
  return std::string(literal) + std::to_string(index);
}

std::string IndexedKey(std::string_view literal, int index) {
  return std::string(literal) + std::to_string(index);
}

std::string OwnershipKey(const st::SceneObject& creature) { return creature.ToString(); }

std::string RecordKeys::Of(const RecordField& field) const {
  if (isSlot()) return SlotKey(field.slot, slot_);
  // kHealth is such a field, so a caller has to check isSlot() before asking for it.
  assert(!field.handOff.empty() && "the hand-off record does not hold this field");
  return std::string(field.handOff);
}

std::string RecordKeys::Of(const RecordField& field, int index) const {
  if (isSlot()) return SlotElementKey(field.slot, index, slot_);
  assert(!field.handOff.empty() && "the hand-off record does not hold this field");
  return HandOffElementKey(field.handOff, index);
}

}  // namespace savekeys
