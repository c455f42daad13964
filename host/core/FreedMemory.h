// FreedMemory: hands the heap's free pages back to the system, where the C library keeps them
// otherwise. Called after a scene load, which frees the old scene and the parsed scene file at
// once; the game's steady frames free too little to be worth it.
#pragma once

namespace st {

void ReturnFreedMemory();

}  // namespace st
