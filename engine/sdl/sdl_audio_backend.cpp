/*
 * Opens one SDL2_mixer device and plays effects on its channels and music on its separate music
 * stream. The constructor is private, so open() is the way in: it hands out an object only once
 * SDL audio and the device are up, and the destructor takes both down again. Effects go through
 * chunk(), a cache by path shared by preload_effect, play_effect and unload_effect. Volumes are
 * kept as 0 to 1 and turned into mixer steps when they are applied.
 */
#include "engine/sdl/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine {

namespace {

constexpr int kMixChannels = 24;

// Rounds to the nearest step of MIX_MAX_VOLUME, which is 128: 0.5 gives 64, and 1.7 is clamped
// first and gives 128.
int mixer_volume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

bool sound_output_may_exist() {
  // A driver chosen by hand is always tried.
  if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver && *driver) return true;
  if (const char* pulse = std::getenv("PULSE_SERVER"); pulse && *pulse) return true;
  // With an error code passed in, exists reports a path it cannot look at as false instead of
  // throwing.
  std::error_code ec;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    const std::filesystem::path dir(runtime);
    if (std::filesystem::exists(dir / "pulse" / "native", ec) || std::filesystem::exists(dir / "pipewire-0", ec))
      return true;
  }
  // A sound card's playback device.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec)) {
    const std::string name = entry.path().filename().string();
    // ALSA names a playback device like pcmC0D0p and a capture device with a final c, so a machine
    // with only a microphone does not count. The prefix test comes first, so back() is not called
    // on an empty name.
    if (name.rfind("pcm", 0) == 0 && name.back() == 'p') return true;
  }
  return false;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
  // Without a sound server or card the probe would only fill the terminal
  // with the audio library's complaints; the game plays silently instead.
  if (!sound_output_may_exist()) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // No object exists yet whose destructor would undo the set-up, so it is undone here.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kMixChannels);
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend() {
  // Playback stops before the sounds are freed, and they are freed while the mixer is still open.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [path, chunk] : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& full_path) {
  auto it = chunks_.find(full_path);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* loaded = Mix_LoadWAV(full_path.c_str());  // decodes Ogg Vorbis as well
  // A failed load is stored as null too, so the file is not tried again until unload_effect drops
  // the entry.
  chunks_.emplace(full_path, loaded);
  return loaded;
}

void SdlAudioBackend::preload_effect(const std::string& full_path) { chunk(full_path); }

void SdlAudioBackend::unload_effect(const std::string& full_path) {
  auto it = chunks_.find(full_path);
  if (it == chunks_.end()) return;
  if (it->second) {
    // Mix_AllocateChannels(-1) only reports the channel count. Channels that hold this chunk are
    // halted before its samples go away.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
      if (Mix_GetChunk(channel) == it->second) Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(it->second);
  }
  chunks_.erase(it);
}

void SdlAudioBackend::play_effect(const std::string& full_path, bool loop, float pitch, float pan, float gain) {
  (void)pitch;
  Mix_Chunk* sound = chunk(full_path);
  if (!sound) return;
  // The channel is chosen first so its volume and panning are set before the
  // first samples are mixed; when all are busy the oldest sound gives way.
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) channel = Mix_GroupOldest(-1);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  Mix_Volume(channel, mixer_volume(effects_volume_ * gain));
  pan = std::clamp(pan, -1.0f, 1.0f);
  // Panning only lowers the far side: 0 keeps both at 255, while 0.5 gives 128 on the left and 255
  // on the right.
  auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
  auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
  Mix_SetPanning(channel, left, right);
  Mix_PlayChannel(channel, sound, loop ? -1 : 0);
}

void SdlAudioBackend::stop_all_effects() { Mix_HaltChannel(-1); }

void SdlAudioBackend::set_effects_volume(float volume) {
  effects_volume_ = std::clamp(volume, 0.0f, 1.0f);
  Mix_Volume(-1, mixer_volume(effects_volume_));
}

void SdlAudioBackend::play_music(const std::string& full_path, bool loop) {
  // Frees the previous track and clears the pause flag, so a new track does not start out reported
  // as paused.
  stop_music();
  music_ = Mix_LoadMUS(full_path.c_str());
  if (!music_) return;
  Mix_VolumeMusic(mixer_volume(music_volume_));
  if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
}

void SdlAudioBackend::stop_music() {
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  music_paused_ = false;
}

void SdlAudioBackend::pause_music() {
  if (!music_) return;
  Mix_PauseMusic();
  music_paused_ = true;
}

void SdlAudioBackend::resume_music() {
  if (!music_) return;
  Mix_ResumeMusic();
  music_paused_ = false;
}

void SdlAudioBackend::set_music_volume(float volume) {
  music_volume_ = std::clamp(volume, 0.0f, 1.0f);
  Mix_VolumeMusic(mixer_volume(music_volume_));
}

// Mix_PlayingMusic stays nonzero while music is paused, hence the separate flag. A track that has
// run out keeps music_ set but reports 0 there.
bool SdlAudioBackend::is_music_playing() const { return music_ && !music_paused_ && Mix_PlayingMusic() != 0; }

}  // namespace engine
