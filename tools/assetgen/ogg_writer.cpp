/*
 * Turns interleaved float samples into an Ogg Vorbis stream held in memory, and through write_ogg
 * into a file. encode_ogg drives one VorbisEncoder in a fixed order: headers, then chunks of
 * samples, then an empty feed that ends the stream. Inside, libvorbis makes packets, libogg
 * gathers them into pages, and finished pages are appended to one byte vector. The stream serial
 * is always passed in, never drawn at random, which keeps the output repeatable.
 */
#include "tools/assetgen/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

#include "tools/assetgen/canvas.h"

namespace assetgen {
namespace {

// The page only points into buffers owned by the Ogg stream, so its bytes are copied before the
// next libogg call can reuse them.
void append_page(std::vector<unsigned char>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Owns the libvorbis encoder state for one stream.
class VorbisEncoder {
 public:
  VorbisEncoder(int channels, float quality, uint32_t serial) {
    vorbis_info_init(&info_);
    if (vorbis_encode_init_vbr(&info_, channels, kSampleRate, quality) != 0) {
      // A constructor that throws gets no destructor call, so the one structure initialised so far
      // is cleared by hand.
      vorbis_info_clear(&info_);
      throw std::runtime_error("vorbis encoder refused the settings");
    }
    vorbis_comment_init(&comment_);
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, static_cast<int>(serial));
  }
  ~VorbisEncoder() {
    // Teardown runs in reverse order of setup, because the block refers to the dsp state and the
    // dsp state to the info.
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  VorbisEncoder(const VorbisEncoder&) = delete;
  VorbisEncoder& operator=(const VorbisEncoder&) = delete;

  void write_headers(std::vector<unsigned char>& out) {
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &id);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    // The audio must start on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) append_page(out, page);
  }

  // Feeds frames (interleaved); zero frames marks the end of the stream.
  void feed(const float* samples, int frames, int channels, std::vector<unsigned char>& out) {
    // libvorbis wants one array per channel, so frames are de-interleaved: in stereo, frame 3 of
    // the right channel is samples[3 * 2 + 1]. With zero frames nothing is copied, and samples may
    // be null.
    if (frames > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp_, frames);
      for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) buffer[c][i] = samples[i * channels + c];
      }
    }
    vorbis_analysis_wrote(&dsp_, frames);
    drain(out);
  }

 private:
  void drain(std::vector<unsigned char>& out) {
    // One feed can complete several blocks or none; samples short of a block stay inside libvorbis
    // until a later call.
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
        ogg_stream_packetin(&stream_, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream_, &page) != 0) {
          append_page(out, page);
          if (ogg_page_eos(&page)) return;
        }
      }
    }
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
};

}  // namespace

std::vector<unsigned char> encode_ogg(const Pcm& pcm, uint32_t serial, float quality) {
  if (pcm.channels < 1 || pcm.channels > 2) throw std::runtime_error("only mono and stereo sounds are encoded");
  std::vector<unsigned char> out;
  VorbisEncoder encoder(pcm.channels, quality, serial);
  encoder.write_headers(out);
  const int chunk = 4096;
  const size_t frames = pcm.frames();
  // For 10000 frames the feeds are 4096, 4096 and 1808. The offset counts samples, so the second
  // stereo chunk starts at 8192.
  for (size_t done = 0; done < frames; done += chunk) {
    const int n = static_cast<int>(std::min<size_t>(chunk, frames - done));
    encoder.feed(pcm.samples.data() + done * pcm.channels, n, pcm.channels, out);
  }
  encoder.feed(nullptr, 0, pcm.channels, out);
  return out;
}

uint32_t ogg_serial_for(const std::string& name) {
  // FNV-1a: stable across runs and platforms.
  uint32_t hash = 2166136261u;
  // Reading bytes as unsigned gives non-ASCII names the same hash whether or not plain char is
  // signed.
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  // Clearing the top bit keeps the serial non-negative when the encoder casts it to int.
  return hash & 0x7fffffffu;
}

void write_ogg(const Pcm& pcm, const std::filesystem::path& path, uint32_t serial) {
  const std::vector<unsigned char> bytes = encode_ogg(pcm, serial);
  write_file(path, bytes.data(), bytes.size());
}

}  // namespace assetgen
