// Sound through SDL2_mixer: effects are decoded once and kept by path, music
// streams from its file.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Whether a sound server or a playback device is there to be opened.
bool sound_output_may_exist();

class SdlAudioBackend : public AudioBackend {
 public:
  // Null when no audio device can be opened; the caller keeps a silent backend.
  static std::unique_ptr<SdlAudioBackend> open();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  void preload_effect(const std::string& full_path) override;
  void unload_effect(const std::string& full_path) override;
  // Pitch is not supported by the mixer and is ignored.
  void play_effect(const std::string& full_path, bool loop, float pitch, float pan, float gain) override;
  void stop_all_effects() override;
  void set_effects_volume(float volume) override;
  void play_music(const std::string& full_path, bool loop) override;
  void stop_music() override;
  void pause_music() override;
  void resume_music() override;
  void set_music_volume(float volume) override;
  bool is_music_playing() const override;

  bool is_effect_loaded(const std::string& full_path) const { return chunks_.count(full_path) != 0; }

 private:
  SdlAudioBackend() = default;
  Mix_Chunk* chunk(const std::string& full_path);

  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: the file could not be decoded
  Mix_Music* music_ = nullptr;
  float effects_volume_ = 1;
  float music_volume_ = 1;
  bool music_paused_ = false;
};

}  // namespace engine
