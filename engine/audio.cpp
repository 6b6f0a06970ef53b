/*
 * Turns asset names into full paths and hands sound requests to the selected backend, or to a
 * built-in one that logs them. AudioEngine keeps the volumes, the mute flag and the id counter
 * itself, so they outlast a change of backend. The recording backend also keeps a playing and a
 * paused flag, which are never both set, so that questions about the music get consistent answers.
 */
#include "engine/audio.h"

#include "engine/file_utils.h"

namespace engine {

// --- RecordingAudioBackend ---------------------------------------------------------

void RecordingAudioBackend::add(const std::string& verb, const std::string& full_path, bool loop) {
  const std::string& root = FileUtils::instance().assets_root();
  std::string name = full_path;
  // The root is cut only where the path begins with it: with root "/a/", "/a/snd/1.ogg" is logged
  // as "snd/1.ogg", while a path elsewhere stays whole.
  if (!root.empty() && name.compare(0, root.size(), root) == 0) name = name.substr(root.size());
  log_.push_back(verb + " " + name + (loop ? " loop" : ""));
}

void RecordingAudioBackend::preload_effect(const std::string& full_path) { add("preload", full_path); }

void RecordingAudioBackend::unload_effect(const std::string& full_path) { add("unload", full_path); }

void RecordingAudioBackend::play_effect(const std::string& full_path, bool loop, float, float, float) {
  add("play", full_path, loop);
}

void RecordingAudioBackend::stop_all_effects() { log_.push_back("stop_effects"); }

void RecordingAudioBackend::play_music(const std::string& full_path, bool loop) {
  add("music", full_path, loop);
  music_ = full_path;
  music_playing_ = true;
  music_paused_ = false;
}

// music_ is left alone, so current_music() still names the last piece after a stop.
void RecordingAudioBackend::stop_music() {
  log_.push_back("stop_music");
  music_playing_ = false;
  music_paused_ = false;
}

void RecordingAudioBackend::pause_music() {
  log_.push_back("pause_music");
  // Only playing music becomes paused; a pause after a stop leaves nothing for resume_music to
  // restart.
  if (music_playing_) {
    music_playing_ = false;
    music_paused_ = true;
  }
}

void RecordingAudioBackend::resume_music() {
  log_.push_back("resume_music");
  if (music_paused_) {
    music_playing_ = true;
    music_paused_ = false;
  }
}

// --- AudioEngine -------------------------------------------------------------------

AudioEngine& AudioEngine::instance() {
  static AudioEngine* engine = new AudioEngine;
  return *engine;
}

void AudioEngine::set_backend(AudioBackend* backend) {
  backend_ = backend;
  // The new backend has not seen earlier volume calls, so the stored values are sent to it. The
  // parameter hides the method of the same name, hence "this->".
  this->backend().set_effects_volume(effects_volume_);
  this->backend().set_music_volume(music_volume_);
}

AudioBackend& AudioEngine::backend() { return backend_ ? *backend_ : recording_; }

namespace {
std::string resolve(const std::string& name) { return FileUtils::instance().full_path_for_filename(name); }
// Holds a volume within 0..1: -0.5 becomes 0 and 1.7 becomes 1.
float unit(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
}  // namespace

void AudioEngine::preload_effect(const std::string& name) { backend().preload_effect(resolve(name)); }

void AudioEngine::unload_effect(const std::string& name) { backend().unload_effect(resolve(name)); }

unsigned AudioEngine::play_effect(const std::string& name, bool loop, float pitch, float pan, float gain) {
  if (!effects_muted_) backend().play_effect(resolve(name), loop, pitch, pan, gain);
  // The id is not passed to the backend; it only numbers the requests.
  return next_id_++;
}

void AudioEngine::stop_all_effects() { backend().stop_all_effects(); }

void AudioEngine::set_effects_volume(float volume) {
  effects_volume_ = unit(volume);
  backend().set_effects_volume(effects_volume_);
}

void AudioEngine::play_background_music(const std::string& name, bool loop) {
  backend().play_music(resolve(name), loop);
}

// The flag has no effect: the music is stopped the same way for either value.
void AudioEngine::stop_background_music(bool) { backend().stop_music(); }

void AudioEngine::pause_background_music() { backend().pause_music(); }

void AudioEngine::resume_background_music() { backend().resume_music(); }

bool AudioEngine::is_background_music_playing() { return backend().is_music_playing(); }

void AudioEngine::set_background_music_volume(float volume) {
  music_volume_ = unit(volume);
  backend().set_music_volume(music_volume_);
}

}  // namespace engine
