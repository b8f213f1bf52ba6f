// A page's loader reading glyphs through the pread of read_replacement.cpp:
// reads that return a few bytes at a time, that fail with EINTR first, or
// that find the file rewritten since the last one. A glyph decodes as the
// whole file, or as one version of a file that changed, or is refused with
// StreamReadError; never as a mix or a part taken for the whole.
#include "read_replacement.h"

#include "core/images/bitmap_file_loader.h"
#include "core/text/errors.h"
#include "support/bmp_writer.h"
#include "support/folder_tree.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace {

using short_read::Reads;

constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();
const std::string kName = "glyph.bmp";

// Every pixel of one seed's glyph differs from the same pixel of another's
// (any two seeds below 256), so bytes of one version in another show.
bmp::File glyph(int width, int height, int seed, bmp::Format format = bmp::Format::Bits24)
{
    bmp::Picture picture{width, height, {}, {}};
    for (int i = 0; i < 256; ++i)
        picture.palette.push_back(pixmoor::rgb(std::uint8_t(i), std::uint8_t(i * 3), std::uint8_t(255 - i)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.index.push_back(std::uint8_t(x * 3 + y * 5 + seed * 17));
    return bmp::encode(picture, format);
}

class ShortReads : public ::testing::Test, protected FolderTree {
protected:
    void put(const bmp::File& file) { write(kName, file.bytes); }
    // As a page does, with a loader of its own: its buffer starts at 64 KiB.
    pixmoor::Bitmap load() { return pixmoor::BitmapFileLoader(dir()).load(kName); }
};

// ------------------------------------------------------- reads in pieces

struct Pieces {
    std::size_t most;
    bool interrupt;
};

void PrintTo(const Pieces& pieces, std::ostream* out)
{
    *out << "reads of at most " << pieces.most << " bytes" << (pieces.interrupt ? ", each after EINTR" : "");
}

class ReadInPieces : public ShortReads, public ::testing::WithParamInterface<Pieces> {};

// A glyph the size of most, and one larger than the buffer a loader starts
// with.
TEST_P(ReadInPieces, DecodesAsTheWholeFile)
{
    const Pieces pieces = GetParam();
    for (const bmp::File& file : {glyph(16, 16, 1, bmp::Format::Bits8), glyph(160, 160, 2)}) {
        SCOPED_TRACE(file.bytes.size());
        put(file);
        Reads reads({pieces.most, pieces.interrupt, {}});
        EXPECT_EQ(load().pixels, file.expected);
        EXPECT_GE(std::size_t(reads.count()), file.bytes.size() / pieces.most);
    }
}

INSTANTIATE_TEST_SUITE_P(, ReadInPieces,
                         ::testing::Values(Pieces{1, false}, Pieces{7, false}, Pieces{100, false},
                                           Pieces{7, true}),
                         [](const ::testing::TestParamInfo<Pieces>& info) {
                             return "Of" + std::to_string(info.param.most) +
                                    (info.param.interrupt ? "AfterEintr" : "");
                         });

// ------------------------------------------------------- a changing file

// The file is rewritten once, before read k, for every k the load makes.
TEST_F(ShortReads, AFileRewrittenBetweenReadsIsReadAsOneVersionOrRefused)
{
    const struct {
        const char* what;
        bmp::File before, after;
        std::size_t most;
    } changes[] = {
        {"same size", glyph(16, 16, 1), glyph(16, 16, 2), 100},
        {"grows", glyph(16, 16, 1), glyph(24, 24, 2), 100},
        {"shrinks", glyph(16, 16, 1), glyph(8, 8, 2), 100},
        {"shrinks below one read", glyph(16, 16, 1), glyph(2, 2, 2), 100},
        {"larger than the first buffer, whole reads", glyph(160, 160, 1), glyph(160, 160, 2), kWhole},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        put(change.before);
        int unchanged;
        {
            Reads reads({change.most, false, {}});
            ASSERT_EQ(load().pixels, change.before.expected);
            unchanged = reads.count();
        }
        for (int k = 1; k <= unchanged; ++k) {
            put(change.before);
            Reads reads({change.most, false, [&](int read) {
                             if (read == k)
                                 put(change.after);
                         }});
            try {
                const auto pixels = load().pixels;
                EXPECT_TRUE(pixels == change.before.expected || pixels == change.after.expected)
                    << "rewritten before read " << k << " of " << unchanged << ": a mix";
            } catch (const pixmoor::StreamReadError&) {
            } catch (const pixmoor::Error& e) {
                ADD_FAILURE() << "rewritten before read " << k << ": " << e.what();
            }
        }
    }
}

// A new version before every read, each more than one read returns: no
// read gets a version whole, so none can be had, and the loader must give up.
TEST_F(ShortReads, AFileThatNeverSettlesIsRefused)
{
    put(glyph(16, 16, 0));
    Reads reads({100, false, [&](int read) { put(glyph(16, 16, read % 256)); }});
    EXPECT_THROW(load(), pixmoor::StreamReadError);
}

}  // namespace
