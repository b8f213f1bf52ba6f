// PNG files of pictures with an alpha channel: 8 bits a channel, colour and
// alpha (colour type 6), written from pixels in the 0xAARRGGBB layout a
// CellPicture holds (colour not premultiplied), row 0 at the top. The one
// encoder of every picture the program writes as a file, so a whole picture
// and a sprite sheet streamed row by row come out alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace pixmoor {

// A side beyond this is not written: PNG allows 2^31 - 1, but every caller
// bounds its pictures far below.
inline constexpr int kMaxPngSide = 1 << 20;

class PngEncoder {
public:
    // The compressor's state is made once and kept from picture to picture,
    // which for small glyphs costs more than compressing them.
    PngEncoder();
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // The whole file of a width x height picture into out (replacing what
    // it held). Throws std::invalid_argument for a side outside 1 to
    // kMaxPngSide or a pixel count that does not match.
    void encode(const std::uint32_t* pixels, int width, int height, std::vector<std::uint8_t>& out);

    // The same, a few rows at a time: start() puts the file's head into
    // out, each addRows() appends what is ready of the compressed pixels,
    // and finish() the rest and the file's end. The caller may take the
    // bytes out of `out` (and clear it) between calls. Exactly `height`
    // rows must be added before finish().
    void start(int width, int height, std::vector<std::uint8_t>& out);
    void addRows(const std::uint32_t* pixels, int rows);
    void finish();

private:
    void compress(const std::uint8_t* bytes, std::size_t size, bool last);
    void flushChunk();

    struct Stream;
    std::unique_ptr<Stream> stream_;
    std::vector<std::uint8_t>* out_ = nullptr;
    std::vector<std::uint8_t> row_;      // one row as stored: a filter byte, then R, G, B, A
    std::vector<std::uint8_t> pending_;  // compressed bytes not yet in a chunk
    int width_ = 0;
    int rowsLeft_ = 0;
};

}  // namespace pixmoor
