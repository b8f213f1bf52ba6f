// The PNG encoder: the signature, one IHDR, the pixels as IDAT chunks of at
// most kChunkBytes, and IEND. Rows are stored unfiltered (filter type 0):
// glyphs are runs of a few flat colours, which the compressor takes as well
// as any filtered form, and it keeps the encoder as cheap as the file it
// writes.
#include "core/images/png_encoder.h"

#include <zlib.h>

#include <cstring>
#include <new>
#include <stdexcept>

#include "core/text/errors.h"

namespace pixmoor {

namespace {

// A limit on each chunk's data only: the length, type and checksum add 12 bytes to it.
constexpr std::size_t kChunkBytes = 1 << 16;
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Highest byte first, as PNG wants its numbers: a width of 300 (0x0000012C) goes out as 00 00 01
// 2C.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(std::uint8_t(value >> 24));
    out.push_back(std::uint8_t(value >> 16));
    out.push_back(std::uint8_t(value >> 8));
    out.push_back(std::uint8_t(value));
}

void putChunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data, std::size_t size)
{
    putU32(out, std::uint32_t(size));
    // Kept as an index, not a pointer, because the inserts below may reallocate out.
    const std::size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0)
        out.insert(out.end(), data, data + size);
    // The checksum covers the type and the data but not the length, hence size + 4 bytes from the
    // type on.
    const uLong crc = crc32(0, out.data() + at, uInt(size + 4));
    putU32(out, std::uint32_t(crc));
}

void checkSize(int width, int height)
{
    if (width < 1 || height < 1 || width > kMaxPngSide || height > kMaxPngSide)
        throw std::invalid_argument("PNG picture side out of range");
}

// One row as stored, from pixels in the 0xAARRGGBB layout.
void storeRow(const std::uint32_t* pixels, int width, std::uint8_t* to)
{
    *to++ = 0;  // filter type: none
    for (int x = 0; x < width; ++x) {
        const std::uint32_t p = pixels[x];
        // Alpha moves from the top byte to the end: 0x80FF4020 is stored as FF 40 20 80.
        to[0] = std::uint8_t(p >> 16);
        to[1] = std::uint8_t(p >> 8);
        to[2] = std::uint8_t(p);
        to[3] = std::uint8_t(p >> 24);
        to += 4;
    }
}

}  // namespace

struct PngEncoder::Stream {
    // Zeroed because deflateInit reads the allocator fields, where null selects zlib's own
    // allocator.
    z_stream z{};
};

PngEncoder::PngEncoder() : stream_(std::make_unique<Stream>())
{
    if (deflateInit(&stream_->z, Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::bad_alloc();
}

// Defined here, where Stream is complete, as the unique_ptr needs it to be for deletion.
PngEncoder::~PngEncoder()
{
    deflateEnd(&stream_->z);
}

void PngEncoder::start(int width, int height, std::vector<std::uint8_t>& out)
{
    checkSize(width, height);
    // Resetting keeps the compressor's memory but drops its state, so a picture left unfinished
    // does not leak into this one.
    if (deflateReset(&stream_->z) != Z_OK)
        throw Error("The PNG compressor could not be reset");
    // Later calls append through this pointer, so the vector must stay alive and in place until
    // finish().
    out_ = &out;
    width_ = width;
    rowsLeft_ = height;
    pending_.clear();
    row_.resize(1 + std::size_t(width) * 4);

    out.insert(out.end(), std::begin(kSignature), std::end(kSignature));
    std::vector<std::uint8_t> header;
    putU32(header, std::uint32_t(width));
    putU32(header, std::uint32_t(height));
    header.push_back(8);  // bits a channel
    header.push_back(6);  // colour and alpha
    header.push_back(0);  // deflate
    header.push_back(0);  // the one filter method
    header.push_back(0);  // not interlaced
    putChunk(out, "IHDR", header.data(), header.size());
}

void PngEncoder::addRows(const std::uint32_t* pixels, int rows)
{
    if (rows < 0 || rows > rowsLeft_)
        throw std::invalid_argument("more PNG rows than the picture has");
    for (int y = 0; y < rows; ++y) {
        storeRow(pixels + std::size_t(y) * std::size_t(width_), width_, row_.data());
        --rowsLeft_;
        compress(row_.data(), row_.size(), false);
    }
}

void PngEncoder::finish()
{
    if (rowsLeft_ != 0)
        throw std::invalid_argument("fewer PNG rows than the picture has");
    // No new input, but the compressor may still hold back bytes of earlier rows; finishing drains
    // them and closes the stream.
    compress(nullptr, 0, true);
    flushChunk();
    putChunk(*out_, "IEND", nullptr, 0);
    out_ = nullptr;
}

void PngEncoder::encode(const std::uint32_t* pixels, int width, int height, std::vector<std::uint8_t>& out)
{
    out.clear();
    start(width, height, out);
    // Whole, the rows go to the compressor in one call.
    const std::size_t stride = 1 + std::size_t(width) * 4;
    // The row buffer is borrowed for the whole picture; the next start() sizes it back to one row.
    std::vector<std::uint8_t>& rows = row_;
    rows.resize(stride * std::size_t(height));
    for (int y = 0; y < height; ++y)
        storeRow(pixels + std::size_t(y) * std::size_t(width), width, rows.data() + std::size_t(y) * stride);
    // addRows() is bypassed here, so the count start() set is cleared by hand.
    rowsLeft_ = 0;
    compress(rows.data(), rows.size(), true);
    flushChunk();
    putChunk(out, "IEND", nullptr, 0);
    out_ = nullptr;
}

void PngEncoder::compress(const std::uint8_t* bytes, std::size_t size, bool last)
{
    z_stream& z = stream_->z;
    z.next_in = const_cast<Bytef*>(bytes);
    z.avail_in = uInt(size);
    for (;;) {
        // With no input left the bound may be small, so the floor guarantees a useful output space
        // on each pass.
        const std::size_t room = std::max<std::size_t>(deflateBound(&z, uLong(z.avail_in)), 64);
        const std::size_t at = pending_.size();
        pending_.resize(at + room);
        z.next_out = pending_.data() + at;
        z.avail_out = uInt(room);
        const int result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        // Cuts off the part of the room that deflate left unused.
        pending_.resize(pending_.size() - z.avail_out);
        if (result == Z_STREAM_ERROR)
            throw Error("The PNG compressor failed");
        if (pending_.size() >= kChunkBytes)
            flushChunk();
        // Without last, a completely filled output may mean more is waiting, so the loop also
        // needs spare room before it stops. With last, only Z_STREAM_END proves the stream is
        // complete.
        if (last ? result == Z_STREAM_END : (z.avail_in == 0 && z.avail_out != 0))
            break;
    }
}

void PngEncoder::flushChunk()
{
    std::size_t at = 0;
    while (at < pending_.size()) {
        // 150000 pending bytes become chunks of 65536, 65536 and 18928.
        const std::size_t size = std::min(kChunkBytes, pending_.size() - at);
        putChunk(*out_, "IDAT", pending_.data() + at, size);
        at += size;
    }
    pending_.clear();
}

}  // namespace pixmoor
