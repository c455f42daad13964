// DataFolder: files the app keeps in its persistent data folder (Engine::dataFolder()), named by
// plain file names only. A name taken from outside (the end of a web address) is first reduced
// to a safe plain name, and a name that cannot be made safe is refused, so nothing is ever
// written or read outside the folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Result.h"

namespace st {

class Engine;

// The safe plain file name for `name`: the part after the last "/" or "\", with any "?query" or
// "#fragment" dropped and every character other than letters, digits, ".", "-" and "_" turned
// into "_". None for what is left empty, made of dots only, longer than 255 bytes, or a device
// name the system reserves (CON, NUL, COM1... with any extension).
std::optional<std::string> SafeFileName(std::string_view name);

// Writes through a temporary file and a rename, so a link of that name is replaced, never
// followed. Refuses a name that is not already a safe plain name.
Result<void> WriteDataFile(const Engine& engine, const std::string& name,
                           const std::vector<unsigned char>& bytes);
// The file's bytes; an error when it is missing or the name is not a safe plain name.
Result<std::vector<unsigned char>> ReadDataFile(const Engine& engine, const std::string& name);
bool DataFileExists(const Engine& engine, const std::string& name);

}  // namespace st
