/*
 * Turns one command line into one read or one change of a preferences store. PrefsCommand sorts
 * the arguments into an optional file and a list of words, checks the words and any typed value,
 * and then opens the store, for reading or for editing as the verb demands. A change passes
 * through a setter or DeleteKey and counts as done when Commit reports success. Results go to out
 * and complaints to err, so the output can be piped without error text in it.
 */
#include "app/PrefsCommand.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

#include "app/CommandLine.h"
#include "host/prefs/Prefs.h"

namespace st {
namespace {

using Type = Prefs::Entry::Type;

constexpr std::string_view kUsage =
    "usage: smashtown prefs [--prefs FILE] get KEY | set KEY int|float|string VALUE | list | "
    "delete KEY";

// Returns the exit code as well as printing, so that a caller rejects bad usage in one return
// statement.
int UsageError(std::ostream& err, std::string_view message) {
  err << "smashtown prefs: " << OneLine(message) << '\n' << kUsage << '\n';
  return 2;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The whole text must be the number; out of range fails too.
template <typename T>
std::optional<T> Parse(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  // from_chars skips no leading space and takes no plus sign, so " 7" and "+7" fail. Stopping
  // before the end rejects "12abc", and empty text is an invalid argument.
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::string ValueText(const Prefs::Entry& entry) {
  switch (entry.type) {
    case Type::Int:
      return std::to_string(entry.i);
    case Type::Float: {
      // to_chars without a format gives the shortest text that reads back exactly.
      char text[32];
      // Even a double's shortest text needs no more than 24 characters, so 32 are enough and the
      // error code is not looked at. to_chars writes no terminating null; ptr marks the end.
      return std::string(text, std::to_chars(text, text + sizeof text, entry.f).ptr);
    }
    case Type::String:
      return entry.s;
  }
  return {};
}

std::string_view TypeName(Type type) {
  switch (type) {
    case Type::Int:
      return "int";
    case Type::Float:
      return "float";
    case Type::String:
      return "string";
  }
  return {};
}

}  // namespace

int PrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::filesystem::path file;
  std::vector<std::string_view> words;
  for (size_t n = 0; n < args.size(); ++n) {
    const std::string_view arg = args[n];
    if (IsHelp(arg)) {
      out << kUsage << '\n';
      return 0;
    }
    if (arg == "--prefs") {
      // An empty name is refused because an empty path stands for the default file further down.
      if (n + 1 == args.size() || args[n + 1].empty())
        return UsageError(err, "--prefs needs a FILE");
      file = args[++n];
    } else if (arg.starts_with("--")) {
      // Only two dashes make an option, so -5 goes on to the words and a negative number can be
      // set.
      return UsageError(err, "unknown option " + Quoted(arg));
    } else {
      words.push_back(arg);
    }
  }
  if (words.empty()) return UsageError(err, "missing command");

  const std::string_view verb = words[0];
  if (verb != "get" && verb != "set" && verb != "list" && verb != "delete") {
    return UsageError(err, "unknown command " + Quoted(verb));
  }
  // The verb itself is not counted: `set volume float 0.5` has three operands and so four words.
  const size_t operands = verb == "list" ? 0 : verb == "set" ? 3 : 1;
  if (words.size() != operands + 1) {
    return UsageError(err, "wrong number of arguments for " + std::string(verb));
  }

  // Check the value before opening, so that bad usage leaves the file alone.
  Prefs::Entry entry;
  if (verb == "set") {
    const std::string_view type = words[2], text = words[3];
    if (type == "int") {
      const auto value = Parse<int>(text);
      if (!value) return UsageError(err, Quoted(text) + " is not a 32-bit int");
      entry = {.type = Type::Int, .i = *value};
    } else if (type == "float") {
      const auto value = Parse<float>(text);
      if (!value) return UsageError(err, Quoted(text) + " is not a 32-bit float");
      entry = {.type = Type::Float, .f = *value};
    } else if (type == "string") {
      entry = {.type = Type::String, .s = std::string(text)};
    } else {
      return UsageError(err, "unknown type " + Quoted(type) + " (int, float or string)");
    }
  }

  // Reading creates nothing, not even the folder; a change is refused while a game plays on
  // the store, as the game would write over it.
  const bool reads = verb == "get" || verb == "list";
  auto opened = Prefs::Open(file.empty() ? Prefs::DefaultFile() : file,
                            reads ? Prefs::Access::Read : Prefs::Access::Edit);
  if (!opened.ok()) {
    err << "smashtown prefs: " << OneLine(opened.error()) << '\n';
    return 1;
  }
  Prefs& prefs = **opened;

  if (verb == "list") {
    for (const Prefs::Entry& listed : prefs.List()) {
      out << listed.key << '\t' << TypeName(listed.type) << '\t' << ValueText(listed) << '\n';
    }
    return 0;
  }

  const std::string_view key = words[1];
  if (verb == "set") {
    switch (entry.type) {
      case Type::Int:
        prefs.SetInt(key, entry.i);
        break;
      case Type::Float:
        prefs.SetFloat(key, entry.f);
        break;
      case Type::String:
        prefs.SetString(key, entry.s);
        break;
    }
  } else {
    // get and delete share this lookup, so deleting a key that does not exist is reported with
    // exit code 1.
    const std::optional<Prefs::Entry> found = prefs.Find(key);
    if (!found) {
      err << "smashtown prefs: no key " << OneLine(Quoted(key)) << '\n';
      return 1;
    }
    if (verb == "get") {
      out << ValueText(*found) << '\n';
      return 0;
    }
    prefs.DeleteKey(key);
  }

  // Only set and delete get this far; list and get have returned, so they never write.
  if (auto committed = prefs.Commit(); !committed.ok()) {
    err << "smashtown prefs: " << OneLine(committed.error()) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace st
