/*
 * Synthesizes one sound, encodes it as Ogg with a serial derived from its path, then lists it in
 * the manifest.
 */
#include "tools/assetgen/sound_table.h"

#include "tools/assetgen/ogg_writer.h"

namespace assetgen {

void write_sound(const SoundRecipe& sound, const std::filesystem::path& out_dir, Manifest& manifest) {
  const Pcm pcm = sound.synth();
  write_ogg(pcm, out_dir / sound.path, ogg_serial_for(sound.path));
  manifest.add_file(sound.path);
}

}  // namespace assetgen
