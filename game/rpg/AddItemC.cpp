#include "game/rpg/AddItemC.h"

#include "game/combat/DamagePopupC.h"
#include "game/rpg/InventoryC.h"
#include "host/core/Engine.h"
#include "host/physics/Collider.h"

namespace {

// What both pick-ups do when they first become active. The part taken away is the top of the
// pick-up's hierarchy unless the scene names another (a pick-up kept under a folder object of
// the scene would take the whole folder with it).
void LieDown(st::Component& pickup, float duration, st::Ref<st::SceneObject>& master) {
  if (!master) master = &pickup.transform().root().object();
  if (auto* collider = pickup.GetComponent<st::Collider>()) collider->isTrigger = true;
  if (duration > 0) pickup.engine().Destroy(pickup.object(), duration);
}

// The player's bag when `other` is the player's body (not a trigger volume it carries).
InventoryC* PlayerBag(const st::Collider& other) {
  if (other.isTrigger || !other.object().CompareTag("Player")) return nullptr;
  return other.object().GetComponent<InventoryC>();
}

void Notice(st::Component& pickup, const st::Template& popup, const std::string& text) {
  st::Transform& at = pickup.transform();
  st::SceneObject& shown = pickup.engine().Clone(popup, at.position(), at.rotation());
  if (auto* number = shown.GetComponent<DamagePopupC>()) number->damage = text;
  else
    pickup.engine().log().Write(pickup.object().path() + ": popup " + popup.name() +
                                " has no DamagePopupC to show the notice");
}

}  // namespace

void AddItemC::Describe(st::Fields<AddItemC>& f) {
  f.Field("itemID", &AddItemC::itemID)
      .Field("itemQuantity", &AddItemC::itemQuantity)
      .Field("textPopup", &AddItemC::textPopup)
      .Field("itemType", &AddItemC::itemType)
      .Field("duration", &AddItemC::duration)
      .Field("popup", &AddItemC::popup)
      .Field("master", &AddItemC::master);
}

void AddItemC::Start() { LieDown(*this, duration, master); }

void AddItemC::OnTriggerEnter(st::Collider& other) {
  InventoryC* bag = taken_ ? nullptr : PlayerBag(other);
  if (!bag) return;
  const bool full = itemType == ItType::Usable ? bag->AddItem(itemID, itemQuantity)
                                               : bag->AddEquipment(itemID);
  if (full) return;  // it stays on the ground
  taken_ = true;
  if (popup && !textPopup.empty()) Notice(*this, popup, textPopup);
  engine().Destroy(master ? *master : object());
}

void AddCashC::Describe(st::Fields<AddCashC>& f) {
  f.Field("cashMin", &AddCashC::cashMin)
      .Field("cashMax", &AddCashC::cashMax)
      .Field("duration", &AddCashC::duration)
      .Field("popup", &AddCashC::popup)
      .Field("master", &AddCashC::master);
}

void AddCashC::Start() { LieDown(*this, duration, master); }

void AddCashC::OnTriggerEnter(st::Collider& other) {
  InventoryC* bag = taken_ ? nullptr : PlayerBag(other);
  if (!bag) return;
  taken_ = true;
  const int amount = engine().random().Range(cashMin, cashMax);
  bag->AddCash(amount);
  if (popup) Notice(*this, popup, "Money " + std::to_string(amount));
  engine().Destroy(master ? *master : object());
}
