/*
 * Pays out expGain in Start to the StatusC of the player set in the scene or, if none is set, of
 * the object tagged "Player"; without a StatusC it logs and gives nothing.
 */
#include "game/combat/GainEXPC.h"

#include "game/status/StatusC.h"
#include "host/core/Engine.h"

void GainEXPC::Describe(st::Fields<GainEXPC>& f) {
  f.Field("expGain", &GainEXPC::expGain).Field("player", &GainEXPC::player);
}

void GainEXPC::Start() {
  if (!player) player = engine().FindWithTag("Player");
  StatusC* status = player ? player->GetComponent<StatusC>() : nullptr;
  if (!status) {
    engine().log().Write("GainEXPC on " + object().path() +
                         " finds no player with a StatusC to give experience to");
    return;
  }
  status->gainEXP(expGain);
}
