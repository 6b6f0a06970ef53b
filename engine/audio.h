// Sound effects and background music by asset name, played through an
// AudioBackend (silent and recording unless the platform installs one).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/backend.h"

namespace engine {

// Plays nothing; keeps a log of the calls with asset names (full paths under
// the assets root are shortened back to names): "preload snd/1.ogg",
// "unload snd/1.ogg", "play snd/7.ogg" (" loop" appended when looping),
// "stop_effects", "music snd/31.ogg" (" loop" appended when looping),
// "stop_music", "pause_music", "resume_music". Volumes are kept, not logged.
class RecordingAudioBackend : public AudioBackend {
 public:
  void preload_effect(const std::string& full_path) override;
  void unload_effect(const std::string& full_path) override;
  void play_effect(const std::string& full_path, bool loop, float pitch, float pan, float gain) override;
  void stop_all_effects() override;
  void set_effects_volume(float volume) override { effects_volume_ = volume; }
  void play_music(const std::string& full_path, bool loop) override;
  void stop_music() override;
  void pause_music() override;
  void resume_music() override;
  void set_music_volume(float volume) override { music_volume_ = volume; }
  bool is_music_playing() const override { return music_playing_; }

  std::vector<std::string> log() const { return log_; }
  void clear() { log_.clear(); }
  float effects_volume() const { return effects_volume_; }
  float music_volume() const { return music_volume_; }
  const std::string& current_music() const { return music_; }

 private:
  void add(const std::string& verb, const std::string& full_path, bool loop = false);
  std::vector<std::string> log_;
  std::string music_;
  bool music_playing_ = false;
  bool music_paused_ = false;
  float effects_volume_ = 1;
  float music_volume_ = 1;
};

class AudioEngine {
 public:
  static AudioEngine& instance();

  // Not owned; null selects the built-in recording backend.
  void set_backend(AudioBackend* backend);
  AudioBackend& backend();
  RecordingAudioBackend& recording_backend() { return recording_; }

  void preload_effect(const std::string& name);
  void unload_effect(const std::string& name);
  // Returns an id (counting from 1) for the started sound.
  unsigned play_effect(const std::string& name, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
  void stop_all_effects();
  // While muted, effects asked for are not started (the ids still count).
  void set_effects_muted(bool muted) { effects_muted_ = muted; }
  bool effects_muted() const { return effects_muted_; }
  // 0..1
  void set_effects_volume(float volume);
  float effects_volume() const { return effects_volume_; }

  void play_background_music(const std::string& name, bool loop = true);
  void stop_background_music(bool release_data = false);
  void pause_background_music();
  void resume_background_music();
  bool is_background_music_playing();
  void set_background_music_volume(float volume);
  float background_music_volume() const { return music_volume_; }

 private:
  AudioEngine() = default;
  AudioBackend* backend_ = nullptr;
  RecordingAudioBackend recording_;
  unsigned next_id_ = 1;
  bool effects_muted_ = false;
  float effects_volume_ = 1;
  float music_volume_ = 1;
};

}  // namespace engine
