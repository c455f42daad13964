/*
 * Turns fed input, inspector edits and screen changes into JSON lines and appends them to a
 * recording frame by frame. Open writes the header, Add and AddSet queue lines in pending_ for the
 * frame about to run, and FrameRan counts that frame and writes them out. Between writes the file
 * position rests on the closing brackets, so new lines overwrite them and a fresh closing follows.
 * The destructor adds the end event and closes the file.
 */
#include "app/InputRecorder.h"

#include "host/core/Engine.h"
#include "host/prefs/Prefs.h"
#include "host/reflect/Fields.h"

namespace st {

namespace {

using OrderedJson = nlohmann::ordered_json;

// Closes the list and the file's object; written after every frame and written over by the
// next frame's events.
constexpr std::string_view kClosing = "\n]}\n";

Json PointJson(Vec2 point) { return Json::array({FloatJson(point.x), FloatJson(point.y)}); }

}  // namespace

Result<std::unique_ptr<InputRecorder>> InputRecorder::Open(const std::filesystem::path& file,
                                                           const RecordedStart& start) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return Error{file.string() + ": cannot write the recording"};
  OrderedJson header;
  if (start.seed) header["seed"] = *start.seed;
  header["dt"] = *start.dt;
  // The recorder gets the same size as the header, so FrameRan compares the first frame with what
  // the file says.
  const Vec2 screen = start.screen.value_or(Vec2{1280, 720});
  header["screen"] = {screen.x, screen.y};
  if (start.scene) header["scene"] = *start.scene;
  if (start.argument) header["arg"] = *start.argument;
  header["prefs"] = start.prefs.is_object() ? start.prefs : Json::object();
  std::string text = "{\n";
  for (const auto& [key, value] : header.items()) text += "\"" + key + "\": " + value.dump() + ",\n";
  text += "\"events\": [";
  // From here the recorder owns out, so the error return below closes it through the destructor.
  std::unique_ptr<InputRecorder> recorder(new InputRecorder(file, out, *start.dt, screen));
  std::fputs(text.c_str(), out);
  std::fwrite(kClosing.data(), 1, kClosing.size(), out);
  if (std::fflush(out) != 0) return Error{file.string() + ": cannot write the recording"};
  std::fseek(out, -static_cast<long>(kClosing.size()), SEEK_CUR);
  return recorder;
}

// The end event takes framesRun_, not the next frame: after 60 frames of 1/60 s it says 1. The
// error of this last write is dropped.
InputRecorder::~InputRecorder() {
  // The end of the play, so that a replay runs its last frames too.
  Note(framesRun_, {{"end", true}});
  (void)WritePending();
  std::fseek(file_, 0, SEEK_END);
  std::fclose(file_);
}

Json InputRecorder::PrefsJson(Engine& engine) {
  Json prefs = Json::object();
  for (const Prefs::Entry& entry : engine.prefs().List()) {
    switch (entry.type) {
      case Prefs::Entry::Type::Int: prefs[entry.key] = entry.i; break;
      case Prefs::Entry::Type::Float: prefs[entry.key] = FloatJson(entry.f); break;
      case Prefs::Entry::Type::String: prefs[entry.key] = entry.s; break;
    }
  }
  return prefs;
}

void InputRecorder::Note(Json event) {
  // The runner feeds an event before the first frame whose unscaled time reaches its t: the
  // frame about to run is number framesRun_ + 1, at (framesRun_ + 1) * dt.
  Note(framesRun_ + 1, std::move(event));
}

void InputRecorder::Note(uint64_t frame, Json event) {
  OrderedJson line;
  // With framesRun_ at 29 and dt_ 1/60, input noted now is for frame 30 and gets t 0.5.
  // Multiplying the count keeps rounding errors from adding up.
  line["t"] = static_cast<double>(frame) * dt_;
  for (auto& [key, value] : event.items()) line[key] = value;
  pending_.push_back(line.dump());
}

void InputRecorder::Add(const FedInput& fed) {
  using Kind = FedInput::Kind;
  switch (fed.kind) {
    case Kind::Key: Note({{"key", fed.text}, {"down", fed.down}}); return;
    case Kind::Text: Note({{"text", fed.text}}); return;
    case Kind::Pointer: Note({{"pointer", PointJson(fed.point)}}); return;
    case Kind::MouseMotion: Note({{"mouse", PointJson(fed.point)}}); return;
    case Kind::Scroll: Note({{"scroll", FloatJson(fed.point.y)}}); return;
    case Kind::Press:
    case Kind::Release:
      Note({{fed.kind == Kind::Press ? "press" : "release", PointJson(fed.point)},
            {"mouseButton", fed.button}});
      return;
    case Kind::TouchDown: Note({{"touch", fed.finger}, {"phase", "down"}, {"at", PointJson(fed.point)}}); return;
    case Kind::TouchMove: Note({{"touch", fed.finger}, {"phase", "move"}, {"at", PointJson(fed.point)}}); return;
    case Kind::TouchUp: Note({{"touch", fed.finger}, {"phase", "up"}}); return;
  }
}

void InputRecorder::AddSet(const std::string& path, const Json& value) {
  Note({{"set", path}, {"value", value}});
}

Result<void> InputRecorder::FrameRan(Vec2 screen) {
  // The window set this size before the frame, after its events.
  if (screen != screen_) {
    // Noted before the count rises, so its t is that of the frame just run.
    screen_ = screen;
    Note({{"screen", PointJson(screen)}});
  }
  ++framesRun_;
  return WritePending();
}

Result<void> InputRecorder::WritePending() {
  if (pending_.empty()) return {};
  for (const std::string& line : pending_) {
    std::fputs(first_ ? "\n" : ",\n", file_);
    std::fputs(line.c_str(), file_);
    first_ = false;
  }
  // Cleared even if the write fails: these lines are not tried again.
  pending_.clear();
  // The events are longer than the four bytes they overwrite, so nothing of the old closing is
  // left behind them.
  std::fwrite(kClosing.data(), 1, kClosing.size(), file_);
  const bool written = std::fflush(file_) == 0;
  std::fseek(file_, -static_cast<long>(kClosing.size()), SEEK_CUR);
  if (!written) return Error{path_.string() + ": cannot write the recording"};
  return {};
}

}  // namespace st
