// Glyphs out: every role's file of a table of strips against the cell's own
// drawing, nearest and smooth scales pixel by pixel, sheets frame by frame
// against the files, the names, and the run on disk (clashes, bad files,
// files there already, a stop). PNG files are read back with Qt's reader,
// which no code of the export uses.
#include "core/images/glyph_export.h"
#include "core/images/glyph_export_run.h"
#include "core/images/png_encoder.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/bmp_writer.h"
#include "support/folder_tree.h"
#include "support/glyph_art.h"

namespace pixmoor {
namespace {

// Character art is encoded as bitmap files in a temporary folder, exported by GlyphExportRun, and
// the resulting PNG files are read back and compared with what drawButtonCell paints or with each
// other. A run takes two steps, plan and then write, and reports problems line by line through a
// callback. Scaling, naming, sheet layout, the sheet index and the PNG encoder are also called
// directly, without a run. Each test that needs files makes its own folder, so the tests share
// nothing but constants.
constexpr Rgb kMagenta = rgb(255, 0, 255);
constexpr Rgb kOlive = rgb(128, 128, 0);

// The classic highlight and shadow equal the legend's white and grey, so pictures show them as 'w'
// and 'g' rather than 'H' and 'S'.
const glyph_art::Legend& palette()
{
    static const glyph_art::Legend colours = glyph_art::legend({
        {'m', kMagenta}, {'o', kOlive}, {'F', kClassicButtonColors.face},
        {'H', kClassicButtonColors.highlight}, {'S', kClassicButtonColors.shadow},
    });
    return colours;
}

// A glyph file in `format` of the art, and the pixels it decodes to.
bmp::File glyphFile(const std::vector<std::string>& rows, bmp::Format format)
{
    // The palette is filled in order of first appearance: "mkm" gives the palette m, k and the
    // indexes 0, 1, 0. All rows must be as long as the first, and the art may use no more letters
    // than the format can index, two for 1 bit.
    bmp::Picture picture;
    picture.height = int(rows.size());
    picture.width = int(rows[0].size());
    std::string letters;
    for (const std::string& row : rows) {
        for (const char c : row) {
            std::size_t at = letters.find(c);
            if (at == std::string::npos) {
                at = letters.size();
                letters += c;
                picture.palette.push_back(palette().at(c));
            }
            picture.index.push_back(std::uint8_t(at));
        }
    }
    return bmp::encode(picture, format);
}

Bitmap decodedOf(const bmp::File& file, int width, int height)
{
    Bitmap b;
    b.width = width;
    b.height = height;
    // The encoder's own record of the decoded pixels is used, not the art's colours, because a
    // format with fewer bits a channel, such as 16 bits, may not hold a colour exactly.
    b.pixels = file.expected;
    return b;
}

// A PNG file as 0xAARRGGBB pixels, colour not premultiplied; empty when
// it does not read.
CellPicture readPng(const std::string& path)
{
    QImage image;
    CellPicture picture;
    // A failed read leaves width 0, which the callers' size checks then catch. The format is named
    // so that no other image type is accepted.
    if (!image.load(QFile::decodeName(QByteArray::fromStdString(path)), "PNG"))
        return picture;
    image = image.convertToFormat(QImage::Format_ARGB32);
    picture.width = image.width();
    picture.height = image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            picture.pixels.push_back(image.pixel(x, y));
    return picture;
}

bool exists(const std::string& path)
{
    return QFile::exists(QFile::decodeName(QByteArray::fromStdString(path)));
}

// Runs an export of glyphs into folder (made first) and gives what it told.
std::vector<std::string> exportInto(const std::string& folder, const std::vector<ExportGlyph>& glyphs,
                                    const ExportChoices& choices = {}, const ImageCountRule& rule = {},
                                    bool replace = false)
{
    // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns nothing. An
    // empty string from makeFolders means success.
    EXPECT_EQ(makeFolders(folder), "");
    std::vector<std::string> told;
    GlyphExportRun run(folder, glyphs, choices, rule);
    const auto tell = [&told](const std::string& line) { told.push_back(line); };
    // True means that the run was not stopped, not that each glyph was written: a file that cannot
    // be read is told in a line and the run goes on. Lines of both steps land in the same list, in
    // order.
    EXPECT_TRUE(run.plan({}, tell));
    EXPECT_TRUE(run.write(replace, {}, tell));
    return told;
}

std::string show(const CellPicture& p)
{
    return glyph_art::picture(palette(), p.width, p.height, [&p](int x, int y) -> std::optional<Rgb> {
        const std::uint32_t v = p.raw(x, y);
        if ((v >> 24) == 0)
            return std::nullopt;
        // A partly transparent pixel gets a colour without a letter, so that it cannot pass for an
        // opaque one in a comparison.
        if ((v >> 24) != 0xFF)
            return Rgb(0x123456);  // shown as '?'
        return Rgb(v & 0xFFFFFF);
    });
}

// What the cell draws for `role` where its image lies, as a picture of the
// image's size: the cell is made wide enough that no frame touches the
// image, and pointed at in the pressed and selected looks so that no
// checkerboard lies under it.
CellPicture cellImage(const Bitmap& glyph, int imageCount, ButtonLook role)
{
    const int w = glyph.width / imageCount;
    const int h = glyph.height;
    // Four more than the longer side leaves room for the border and the shift. An image 6 wide
    // gets a cell of 10 and starts at 1 + (8 - 6 + 1) div 2 = 2, covering columns 2 to 7, or 3 to
    // 8 when sunken; the border lies in columns 0 and 9.
    const int side = std::max(w, h) + 4;
    const bool sunken = role == ButtonLook::Pressed || role == ButtonLook::Selected;
    const CellPicture cell = drawButtonCell(glyph, imageCount, role, sunken, side, side, kClassicButtonColors);
    // Part of the cell's rules: centred in the cell less its border, one
    // pixel further right and down when sunken.
    const int left = 1 + (side - 2 - w + 1) / 2 + (sunken ? 1 : 0);
    const int top = 1 + (side - 2 - h + 1) / 2 + (sunken ? 1 : 0);
    CellPicture out;
    out.width = w;
    out.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.pixels.push_back(cell.raw(left + x, top + y));
    return out;
}

struct Strip {
    const char* what;
    bmp::Format format;
    int imageCount;  // what Auto makes of it
    std::vector<std::string> rows;
};

// Each strip has another file format, so decoding is covered along with the cutting. In the strip
// of 22 columns, four images take 22 div 4 = 5 each and the last two columns, all 'y', belong to
// no image.
const Strip kStrips[] = {
    {"one image, 4 bits, black lines on white", bmp::Format::Bits4, 1,
     {"wwwwww", "wkkkkw", "wkwwkw", "wkkwkw", "wwwkkw", "wwwwww"}},
    {"two images, 1 bit", bmp::Format::Bits1, 2,
     {"wwkkwwwwkkww", "wkkkkwwkkkkw", "kkwwkkkkwwkk", "wkkkkwwkkkkw", "wwkkwwwwkkww"}},
    {"three images, RLE8, grey and white in the disabled image", bmp::Format::Rle8, 3,
     {"mmrrmmggwwmmmbbmmm", "mrrrrmgwwgmmbbbbmm", "mmrrmmggwwmmmbbmmm"}},
    {"four images, 24 bits, the key colour inside the glyph", bmp::Format::Bits24, 4,
     {"mmmmwwwwoooommmm", "mrmrwkwkobobmymy", "mrrrwkkkobbbmyyy", "mmmmwwwwoooommmm"}},
    {"wider than four images, 32 bits with fields", bmp::Format::Bits32Fields, 4,
     {"occcoorrroobbboogggoyy", "oycyoorkroobkbooggkoyy", "occcoorrroobbboogggoyy"}},
    {"two images, 16 bits", bmp::Format::Bits16, 2, {"mkkmmggm", "kwwkgwwg", "mkkmmggm"}},
    {"four images, 8 bits", bmp::Format::Bits8, 4, {"kwgrkwgrkwgrkwgr", "wgrkwgrkwgrkwgrk", "ykgwykgwykgwykgw"}},
    {"one image, RLE4, no black", bmp::Format::Rle4, 1, {"rrbb", "rbbr", "bbrr"}},
    {"one image wider than high, OS/2 core 8 bits", bmp::Format::Core8, 1, {"kkwwkkww", "wkkwwkkw"}},
};

TEST(GlyphExport, EachRoleFileIsWhatTheCellDrawsWithClassicColours)
{
    for (const Strip& strip : kStrips) {
        SCOPED_TRACE(strip.what);
        FolderTree tree;
        const bmp::File file = glyphFile(strip.rows, strip.format);
        tree.write("Glyph.BMP", file.bytes);
        const Bitmap glyph = decodedOf(file, int(strip.rows[0].size()), int(strip.rows.size()));
        // The wide strip is cut as the grid's Auto cuts it; the last one is
        // given one image, as the grid's "1" does.
        const ImageCountRule rule = [&strip](int, int) { return strip.imageCount; };
        // The rule returns the table's count whatever size it is asked about; the strip of 18 x 3
        // is cut in three although 18 div 3 is 6. The upper-case ending of the source must not
        // show in the names looked up below.
        EXPECT_TRUE(exportInto(tree.at("out"), {{tree.dir(), "Glyph.BMP"}}, {}, rule).empty());
        std::size_t files = 0;
        for (const ButtonLook role : kExportRoles) {
            const std::string path = tree.at("out/" + exportFileName("Glyph", role, {}));
            SCOPED_TRACE(path);
            // A role the count does not provide must leave no file at all, rather than a copy of
            // the image the cell would fall back on.
            if (!hasRole(strip.imageCount, role)) {
                EXPECT_FALSE(exists(path));
                continue;
            }
            ++files;
            const CellPicture written = readPng(path);
            const CellPicture expected = cellImage(glyph, strip.imageCount, role);
            ASSERT_EQ(written.width, glyph.width / strip.imageCount);
            ASSERT_EQ(written.height, glyph.height);
            EXPECT_EQ(show(written), show(expected));
            // Exactly: opaque with the cell's colour, or transparent through.
            for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
                // The letters above make a readable failure but are not exact: two different
                // colours without a letter both show as '?'. The raw values settle it, alpha
                // included.
                ASSERT_EQ(written.pixels[i], expected.pixels[i] ? expected.pixels[i] : 0u) << i;
            }
        }
        // Counting the folder's entries catches any file beyond the expected roles, such as a
        // leftover temporary one.
        EXPECT_EQ(namesIn(tree.at("out")).size(), files);
    }
}

TEST(GlyphExport, DisabledOfOneImageIsTheEmbossedSilhouette)
{
    // Black lines on white: the lines in shadow (g), their highlight (w)
    // copy one to the lower right, the white ground and the red left out.
    const Bitmap glyph = glyph_art::art(palette(), {"wwwww", "wkkrw", "wkwww", "wwwww"});
    // Black at (1,1), (2,1) and (1,2) keeps its place in shadow and throws highlight on (2,2),
    // (3,2) and (2,3). Red at (3,1) is not black, so it leaves no trace.
    EXPECT_EQ(show(roleImage(glyph, 1, ButtonLook::Disabled)), glyph_art::lines({
                                                                   ".....",
                                                                   ".gg..",
                                                                   ".gww.",
                                                                   "..w..",
                                                               }));
}

TEST(GlyphExport, NamesScalesAndSizes)
{
    // One ending is taken off, in any case, so "a.bmp.bmp" keeps its first. The up role and scale
    // 1 add nothing to the name. The byte 0xE9 must pass through unchanged although it is not
    // valid UTF-8 here.
    struct Name { const char* file; ButtonLook role; int hundredths; const char* expected; };
    const Name names[] = {
        {"open.bmp", ButtonLook::Up, 100, "open.png"},
        {"Open.BMP", ButtonLook::Disabled, 150, "Open-disabled@1.5x.png"},
        {"x.Bmp", ButtonLook::Pressed, 125, "x-pressed@1.25x.png"},
        {"a.bmp.bmp", ButtonLook::Selected, 200, "a.bmp-selected@2x.png"},
        {"noending", ButtonLook::Up, 400, "noending@4x.png"},
        {"-dash \xe9t\xe9.bmp", ButtonLook::Up, 100, "-dash \xe9t\xe9.png"},
    };
    for (const Name& n : names) {
        EXPECT_EQ(exportFileName(exportBaseName(n.file), n.role, {n.hundredths}), n.expected) << n.file;
    }

    // A null text marks input that must be refused. The range runs from 0.25 to 16, both included,
    // with at most two decimals and digits on both sides of the point; a closing 'x' is allowed, a
    // space or a comma is not.
    struct Scale { const char* text; int hundredths; const char* shown; };
    const Scale scales[] = {
        {"1", 100, "1"}, {"2", 200, "2"}, {"1.5", 150, "1.5"}, {"1.25", 125, "1.25"}, {"2.0", 200, "2"},
        {"1.50", 150, "1.5"}, {"3x", 300, "3"}, {"0.25", 25, "0.25"}, {"16", 1600, "16"}, {"1.05", 105, "1.05"},
        {"0", 0, nullptr}, {"0.2", 0, nullptr}, {"16.01", 0, nullptr}, {"1.125", 0, nullptr}, {"", 0, nullptr},
        {"-2", 0, nullptr}, {"1.", 0, nullptr}, {".5", 0, nullptr}, {"1,5", 0, nullptr}, {"2 ", 0, nullptr},
        {"99999999", 0, nullptr},
    };
    for (const Scale& s : scales) {
        const std::optional<ExportScale> scale = parseScale(s.text);
        ASSERT_EQ(scale.has_value(), s.shown != nullptr) << s.text;
        if (scale) {
            EXPECT_EQ(scale->hundredths, s.hundredths) << s.text;
            EXPECT_EQ(scaleText(*scale), s.shown) << s.text;
        }
    }

    // Half up, exactly as the decimal says.
    struct Side { int side, hundredths; long long expected; };
    // 15 at 1.5 is 22.5 and becomes 23; 15 at 1.25 is 18.75 and becomes 19. 1 at 0.25 would round
    // to 0, but a side is never less than 1.
    const Side sides[] = {{16, 125, 20}, {15, 125, 19}, {15, 150, 23}, {13, 150, 20}, {16, 175, 28},
                          {17, 250, 43}, {1, 25, 1}, {2, 25, 1}, {6, 25, 2}, {4096, 1600, 65536}};
    for (const Side& s : sides) {
        EXPECT_EQ(scaledSide(s.side, {s.hundredths}), s.expected) << s.side << " at " << s.hundredths;
    }
}

TEST(GlyphExport, NearestScalesTakeTheSourcePixelUnderEachCentre)
{
    const Bitmap glyph = glyph_art::art(palette(), {"mrgbyk", "cmwmom", "kyrbcm", "mmmmmm", "ogrmbk"});
    const CellPicture source = roleImage(glyph, 1, ButtonLook::Up);
    for (const int hundredths : {25, 50, 100, 125, 150, 175, 200, 250, 300, 400}) {
        SCOPED_TRACE(hundredths);
        // The rounded sides, not the nominal scale, decide which pixel is taken: 6 columns at 1.25
        // make 7.5, so 8, and each output column then spans 6/8 of a source column.
        const int w = int(scaledSide(source.width, {hundredths}));
        const int h = int(scaledSide(source.height, {hundredths}));
        const CellPicture scaled = scaledPicture(source, w, h, ExportScaling::Nearest);
        ASSERT_EQ(scaled.width, w);
        ASSERT_EQ(scaled.height, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // A centre on the line between two pixels takes the right or lower one: at 0.5 the
                // 6 columns become 3, and column 0 has its centre at 0.5 * 6 / 3 = 1.0, which is
                // source column 1.
                const int sx = int(std::floor((x + 0.5) * source.width / w));
                const int sy = int(std::floor((y + 0.5) * source.height / h));
                ASSERT_EQ(scaled.raw(x, y), source.raw(sx, sy)) << x << "," << y;
                // At whole multiples each source pixel must become an even square block, which
                // plain integer division states independently of the centre formula.
                if (hundredths % 100 == 0) {
                    ASSERT_EQ(scaled.raw(x, y), source.raw(x / (hundredths / 100), y / (hundredths / 100)));
                }
            }
        }
    }
}

TEST(GlyphExport, SmoothScalesTakeNoKeyColourAndStayClearAroundTheGlyph)
{
    // Black and green on a magenta key, a hole of the key inside: any key
    // colour mixed in shows as red or blue.
    const Bitmap glyph = glyph_art::art(palette(), {
                                                       "mmmmmmmmmm",
                                                       "mmmmmmmmmm",
                                                       "mmmkkkkmmm",
                                                       "mmmkmmemmm",
                                                       "mmmeeeemmm",
                                                       "mmmmmmmmmm",
                                                       "mmmmmmmmmm",
                                                   });
    const CellPicture source = roleImage(glyph, 1, ButtonLook::Up);
    for (const int hundredths : {50, 125, 150, 175, 200, 250, 300, 400}) {
        SCOPED_TRACE(hundredths);
        const int w = int(scaledSide(source.width, {hundredths}));
        const int h = int(scaledSide(source.height, {hundredths}));
        const CellPicture scaled = scaledPicture(source, w, h, ExportScaling::Smooth);
        int blended = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = scaled.raw(x, y);
                const std::uint32_t alpha = p >> 24;
                if (alpha != 0) {
                    // The mask covers red and blue, which both black and green lack, while magenta
                    // has them in full.
                    ASSERT_EQ(p & 0xFF00FFu, 0u) << "key colour at " << x << "," << y;
                    blended += alpha != 0xFF;
                } else {
                    // A clear pixel must be zero in its colour bits too, not just in alpha.
                    ASSERT_EQ(p, 0u) << x << "," << y;
                }
                // No opaque source pixel within one source pixel (or one
                // output pixel, when smaller) of its centre: fully clear.
                const double radius = std::max(1.0, 100.0 / hundredths);
                // Taking off 0.5 puts the centre of source pixel n at n itself, so distances can
                // be measured against sx and sy. At scale 2, output column 0 lies at 0.5 / 2 - 0.5
                // = -0.25.
                const double cx = (x + 0.5) * source.width / w - 0.5;
                const double cy = (y + 0.5) * source.height / h - 0.5;
                bool near = false;
                for (int sy = 0; sy < source.height; ++sy)
                    for (int sx = 0; sx < source.width; ++sx)
                        near |= source.painted(sx, sy) && std::abs(sx - cx) < radius && std::abs(sy - cy) < radius;
                if (!near) {
                    ASSERT_EQ(alpha, 0u) << x << "," << y;
                }
            }
        }
        // Without this count a nearest scale would pass too, since it mixes in no key colour and
        // stays just as clear around the glyph.
        EXPECT_GT(blended, 0) << "a smooth scale blends its edges";
    }

    // A picture with no transparency stays opaque and its one colour.
    CellPicture green;
    // The corner as well as the middle must stay opaque: what lies beyond the picture's edge may
    // not fade it.
    green.width = green.height = 3;
    green.pixels.assign(9, 0xFF00FF00u);
    const CellPicture scaled = scaledPicture(green, 5, 5, ExportScaling::Smooth);
    EXPECT_EQ(scaled.raw(0, 0), 0xFF00FF00u);
    EXPECT_EQ(scaled.raw(2, 2), 0xFF00FF00u);
}

TEST(GlyphExport, SheetsHoldEveryFileFrameByFrame)
{
    FolderTree tree;
    // The first and last glyphs hold one image and give only up and disabled files. The strips of
    // 9 x 3 and 12 x 3 are cut in three and four, so that the pressed and selected roles have
    // files as well. The last glyph's other height makes the frames uneven.
    const std::vector<std::vector<std::string>> arts = {
        {"mkkkm", "kwwwk", "mkkkm"},
        {"mrmmbmmem", "rrrbbbeee", "mrmmbmmem"},
        {"mymmcmmomkkm", "yyycccoookkk", "mymmcmmomkkm"},
        {"rrrrrr", "rbbbbr", "rbbbbr", "rbbbbr", "rbbbbr", "rrrrrr"},
    };
    std::vector<ExportGlyph> glyphs;
    for (std::size_t i = 0; i < arts.size(); ++i) {
        const std::string name = "g" + std::to_string(i) + ".bmp";
        tree.write(name, glyphFile(arts[i], bmp::Format::Bits24).bytes);
        glyphs.push_back({tree.dir(), name});
    }
    ExportChoices choices;
    choices.scales = {{100}, {150}, {200}};
    EXPECT_TRUE(exportInto(tree.at("files"), glyphs, choices).empty());
    // The same choices are used again with only the sheet name added, so the two folders hold the
    // same pictures and frame keys can be looked up as file names.
    choices.sheet = "icons";
    EXPECT_TRUE(exportInto(tree.at("sheets"), glyphs, choices).empty());

    std::set<std::string> framed;
    std::size_t sheets = 0;
    for (const std::string& name : namesIn(tree.at("sheets"))) {
        // The length is tested first because size() - 5 would wrap around for a shorter name.
        // Sheets are reached through their index, whose meta names the picture.
        if (name.size() < 5 || name.substr(name.size() - 5) != ".json")
            continue;
        SCOPED_TRACE(name);
        ++sheets;
        QFile file(QString::fromStdString(tree.at("sheets/" + name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonParseError error;
        const QJsonObject index = QJsonDocument::fromJson(file.readAll(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        const QJsonObject meta = index["meta"].toObject();
        const std::string image = meta["image"].toString().toStdString();
        EXPECT_EQ(image, name.substr(0, name.size() - 5) + ".png");
        const CellPicture sheet = readPng(tree.at("sheets/" + image));
        EXPECT_EQ(meta["size"].toObject()["w"].toInt(), sheet.width);
        EXPECT_EQ(meta["size"].toObject()["h"].toInt(), sheet.height);
        const std::size_t at = image.find('@');
        EXPECT_EQ(meta["scale"].toString().toStdString(),
                  at == std::string::npos ? "1" : image.substr(at + 1, image.size() - at - 6));
        std::vector<bool> inFrame(sheet.pixels.size(), false);
        const QJsonObject frames = index["frames"].toObject();
        for (auto it = frames.begin(); it != frames.end(); ++it) {
            const std::string key = it.key().toStdString();
            framed.insert(key);
            const QJsonObject frame = it.value().toObject()["frame"].toObject();
            const int fx = frame["x"].toInt(), fy = frame["y"].toInt();
            const CellPicture own = readPng(tree.at("files/" + key));
            ASSERT_EQ(frame["w"].toInt(), own.width) << key;
            ASSERT_EQ(frame["h"].toInt(), own.height) << key;
            for (int y = 0; y < own.height; ++y) {
                for (int x = 0; x < own.width; ++x) {
                    ASSERT_EQ(sheet.raw(fx + x, fy + y), own.raw(x, y)) << key << " at " << x << "," << y;
                    inFrame[std::size_t(fy + y) * std::size_t(sheet.width) + std::size_t(fx + x)] = true;
                }
            }
        }
        // Gaps and unused corners must be fully clear, so that a frame cut slightly too wide shows
        // nothing of a neighbour.
        for (std::size_t i = 0; i < sheet.pixels.size(); ++i)
            if (!inFrame[i]) {
                ASSERT_EQ(sheet.pixels[i], 0u) << "outside every frame, pixel " << i;
            }
    }
    // One sheet a role and scale, each file of the export in one of them.
    EXPECT_EQ(sheets, 4u * 3u);
    const std::vector<std::string> files = namesIn(tree.at("files"));
    EXPECT_EQ(framed, std::set<std::string>(files.begin(), files.end()));
}

TEST(GlyphExport, SheetLayoutKeepsFramesApartAndBounded)
{
    // One frame of another shape among a hundred, so that the rows cannot come out right by
    // assuming equal sizes.
    std::vector<std::pair<int, int>> sizes(100, {16, 16});
    sizes[7] = {40, 10};
    const std::optional<SheetLayout> layout = layoutSheet(sizes);
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->frames.size(), sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const SheetFrame& a = layout->frames[i];
        EXPECT_LE(a.x + a.width, layout->width);
        EXPECT_LE(a.y + a.height, layout->height);
        for (std::size_t j = 0; j < i; ++j) {
            const SheetFrame& b = layout->frames[j];
            // Two frames are apart when the gap separates them along at least one axis; each pair
            // is tested once.
            const bool apart = a.x >= b.x + b.width + kSheetGap || b.x >= a.x + a.width + kSheetGap ||
                               a.y >= b.y + b.height + kSheetGap || b.y >= a.y + a.height + kSheetGap;
            ASSERT_TRUE(apart) << i << " and " << j;
        }
    }
    EXPECT_LT(layout->width, 2 * layout->height + 40) << "about square";
    // The first is refused for a single frame that is too wide. In the second no frame is large,
    // but together they need 70000 * 128 * 128 = 1,146,880,000 pixels before any gap.
    EXPECT_FALSE(layoutSheet({{kMaxSheetSide + 1, 1}}));
    EXPECT_FALSE(layoutSheet(std::vector<std::pair<int, int>>(70000, {128, 128})));
}

TEST(GlyphExport, SheetIndexKeepsNameBytesAndEscapesWhatJsonMust)
{
    SheetLayout layout;
    layout.width = 3;
    layout.height = 1;
    layout.frames = {{0, 0, 1, 1}, {2, 0, 1, 1}};
    const std::string text = sheetIndex(layout, {"a\"b\\c.png", "\xe9\x01.png"}, "s.png", {150});
    EXPECT_NE(text.find("\"a\\\"b\\\\c.png\": {\"frame\": {\"x\":0,\"y\":0,\"w\":1,\"h\":1}"), std::string::npos) << text;
    EXPECT_NE(text.find("\"\xe9\\u0001.png\": {\"frame\": {\"x\":2,\"y\":0,\"w\":1,\"h\":1}"), std::string::npos) << text;
    EXPECT_NE(text.find("\"image\": \"s.png\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"size\": {\"w\":3,\"h\":1}, \"scale\": \"1.5\""), std::string::npos) << text;
}

TEST(GlyphExportRun, ClashingNamesBadFilesAndEmptyOnesAreToldAndTheRestWritten)
{
    FolderTree tree;
    const std::vector<uint8_t> good = glyphFile({"mkm", "kwk", "mkm"}, bmp::Format::Bits24).bytes;
    tree.write("x.bmp", good);
    tree.write("x.BMP", good);
    tree.write("x-disabled.bmp", good);
    tree.write("bad.bmp", std::string("BMnot a bitmap at all"));
    tree.write("empty.bmp", std::string());
    tree.write("y.bmp", good);
    // The glyph listed first keeps a disputed name. x.bmp holds one image and so claims x.png and
    // x-disabled.png, which shuts out both x.BMP and x-disabled.bmp. A clash drops the whole
    // glyph: no x-disabled-disabled.png appears in the folder either.
    const std::vector<std::string> told = exportInto(
        tree.at("out"), {{tree.dir(), "x.bmp"}, {tree.dir(), "x.BMP"}, {tree.dir(), "x-disabled.bmp"},
                         {tree.dir(), "bad.bmp"}, {tree.dir(), "empty.bmp"}, {tree.dir(), "missing.bmp"},
                         {tree.dir(), "y.bmp"}});
    ASSERT_EQ(told.size(), 5u);
    EXPECT_EQ(told[0], tree.dir() + "x.BMP: not exported: x.png is the file of " + tree.dir() + "x.bmp");
    EXPECT_EQ(told[1], tree.dir() + "x-disabled.bmp: not exported: x-disabled.png is the file of " + tree.dir() + "x.bmp");
    // rfind from position 0 tests how the line starts, which leaves the decoder's further detail
    // open.
    EXPECT_EQ(told[2].rfind(tree.dir() + "bad.bmp: Bitmap image is not valid", 0), 0u) << told[2];
    EXPECT_EQ(told[3], tree.dir() + "empty.bmp: holds no image to export");
    EXPECT_EQ(told[4], tree.dir() + "missing.bmp: Cannot open file " + tree.dir() + "missing.bmp");
    EXPECT_EQ(namesIn(tree.at("out")),
              (std::vector<std::string>{"x-disabled.png", "x.png", "y-disabled.png", "y.png"}));
}

TEST(GlyphExportRun, FilesThereAlreadyAreNamedAndKeptWithoutLeaveToReplace)
{
    FolderTree tree;
    tree.write("a.bmp", glyphFile({"mkkm", "kwwk", "mkkm"}, bmp::Format::Bits24).bytes);
    tree.makeFolder("out");
    tree.write("out/a.png", std::string("mine"));
    GlyphExportRun run(tree.at("out"), {{tree.dir(), "a.bmp"}}, {}, {});
    std::vector<std::string> told;
    const auto tell = [&told](const std::string& line) { told.push_back(line); };
    ASSERT_TRUE(run.plan({}, tell));
    EXPECT_EQ(run.existing(), std::vector<std::string>{"a.png"});
    // One image at one scale makes two files, up and disabled; only the first exists when the plan
    // is made.
    EXPECT_EQ(run.plannedFiles(), 2u);
    // One more appears after the plan: neither is replaced.
    tree.write("out/a-disabled.png", std::string("mine too"));
    // The check for a file in the way is made again while writing, so the one that appeared since
    // the plan is kept as well. The run still returns true.
    ASSERT_TRUE(run.write(false, {}, tell));
    EXPECT_EQ(run.written(), 0u);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], tree.at("out/a.png") + ": there already; left as it is");
    EXPECT_EQ(namesIn(tree.at("out")), (std::vector<std::string>{"a-disabled.png", "a.png"}));
    QFile mine(QString::fromStdString(tree.at("out/a.png")));
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), QByteArray("mine"));
    // With leave, both are replaced by whole PNG files.
    ASSERT_TRUE(run.write(true, {}, tell));
    // The same plan is written a second time, with no new call to plan.
    EXPECT_EQ(run.written(), 2u);
    EXPECT_EQ(readPng(tree.at("out/a.png")).width, 4);
    EXPECT_EQ(readPng(tree.at("out/a-disabled.png")).width, 4);
}

TEST(GlyphExportRun, AStopLeavesOnlyWholeFiles)
{
    for (const bool sheet : {false, true}) {
        SCOPED_TRACE(sheet ? "sheets" : "files");
        FolderTree tree;
        std::vector<ExportGlyph> glyphs;
        for (int i = 0; i < 20; ++i) {
            const std::string name = "g" + std::to_string(i) + ".bmp";
            tree.write(name, glyphFile({"mkkm", "kwwk", "mkkm"}, bmp::Format::Bits24).bytes);
            glyphs.push_back({tree.dir(), name});
        }
        ExportChoices choices;
        choices.scales = {{100}, {300}};
        if (sheet)
            choices.sheet = "s";
        ASSERT_EQ(makeFolders(tree.at("out")), "");
        GlyphExportRun run(tree.at("out"), glyphs, choices, {});
        ASSERT_TRUE(run.plan({}, {}));
        std::size_t asked = 0;
        // The callback answers false at its 25th call, and write then returns false. With 20
        // glyphs, two roles and two scales there are 80 single files to write, so the stop falls
        // in the middle of the work.
        EXPECT_FALSE(run.write(false, [&asked](std::size_t, std::size_t) { return ++asked < 25; }, {}));
        const std::vector<std::string> names = namesIn(tree.at("out"));
        // written() must match the folder exactly, indexes included when sheets are made; neither
        // a hidden file nor a ".part" file may be left behind.
        EXPECT_EQ(names.size(), run.written());
        for (const std::string& name : names) {
            EXPECT_EQ(name.find(".part"), std::string::npos) << name;
            EXPECT_EQ(name[0] == '.', false) << name;
            if (name.size() > 4 && name.substr(name.size() - 4) == ".png") {
                EXPECT_GT(readPng(tree.at("out/" + name)).width, 0) << name;
            }
        }
    }
}

TEST(PngEncoder, WholeAndRowByRowReadBackExactly)
{
    // The fixed seed gives the same noise on every run, since the standard defines this
    // generator's sequence.
    std::mt19937 random(7);
    const int w = 301, h = 203;  // noise: several IDAT chunks
    std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h));
    for (std::uint32_t& p : pixels) {
        p = random();
        if ((p >> 24) < 0x40)
            p = 0;  // transparent pixels as an export holds them
        else
            p |= 0xFF000000u;
    }
    PngEncoder encoder;
    FolderTree tree;
    std::vector<std::uint8_t> whole;
    encoder.encode(pixels.data(), w, h, whole);
    std::vector<std::uint8_t> streamed;
    // One encoder does both jobs, so start must not carry over anything from encode. The output
    // buffer is handed over here only, and has to live until finish.
    encoder.start(w, h, streamed);
    // 203 rows in steps of 17 make eleven full blocks and a last one of 16, where min keeps the
    // encoder from reading past the pixels.
    for (int y = 0; y < h; y += 17)
        encoder.addRows(pixels.data() + std::size_t(y) * std::size_t(w), std::min(17, h - y));
    encoder.finish();
    for (const auto* bytes : {&whole, &streamed}) {
        const std::string path = tree.write("p.png", *bytes);
        const CellPicture read = readPng(path);
        ASSERT_EQ(read.width, w);
        ASSERT_EQ(read.height, h);
        EXPECT_TRUE(read.pixels == pixels);
    }
    EXPECT_THROW(encoder.encode(pixels.data(), 0, 1, whole), std::invalid_argument);
}

}  // namespace
}  // namespace pixmoor
